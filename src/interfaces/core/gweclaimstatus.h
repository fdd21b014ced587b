#pragma once
// The moves of an importer warranty repair between its statuses as the claim window offers
// them: 0 being written, 1 returned to the dealer, 2 sent to the importer, 3 ready for the
// warranty system, 4 sent to the manufacturer, 5 closed. The importer's warranty
// administrator (access mode 1) moves a repair every way the window knows; a dealer (2)
// only sends a written or returned repair to the importer.

#include <QString>

namespace qiro::interfaces {

struct TGweStatusButtons
{
    bool upVisible = false, downVisible = false, closeWithoutGweVisible = false, saveVisible = false;
    QString upCaption, downCaption;
    // The status each button moves to; -1 where it does nothing.
    int upTo = -1, downTo = -1;
};

TGweStatusButtons GweStatusButtons(int status, int accessMode);
// "Zapisuje sa" .. "Ukončená".
QString GweStatusText(int status);
// The question before a move; empty for a move the window does not make.
QString GweMoveQuestion(int from, int to, bool withoutGwe = false);

} // namespace qiro::interfaces
