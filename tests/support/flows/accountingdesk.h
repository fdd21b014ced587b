#pragma once
// The accountant's work on the day's documents, driven through her windows: the
// pre-posting batch that takes the staging tray over and the posting window that books a
// document. The flows that end in the books share it.

#include "widgets/widgettestsupport.h"

#include <QList>
#include <QString>

class TKMLekerdezesForm;

namespace qiro::test::flows {

// What the pre-posting batch showed of the kinds it was asked to take over.
struct PrePostingRun
{
    bool opened = false, prePostingChosen = false, closed = false;
    // Per kind asked for (the batch's boxes: 0 invoices, 1 cash, 2 bank, ...), the
    // documents the batch counted waiting, and whether its box was enabled and ticked.
    QList<int> waiting;
    QList<bool> ticked;
};

// The batch "Bizonylatok előkontirozása" opened from the menu, pre-posting chosen, the
// given kinds' boxes ticked by the mouse, started, and closed.
PrePostingRun PrePostTheTray(const QList<int> &kinds, MessageDialogRecorder &dialogs);

// The posting window on a document of the tray (its kind letter and head key), booked
// with its page's "Könyvel": true when the window says it booked it.
bool BookInPostingWindow(const QString &kind, const QString &key, MessageDialogRecorder &dialogs);

// What the accountant did on a tray query window opened from the menu ("Tálcára érkezett
// könyveletlen bizonylatok" and a kind): every site ticked by a click on its box,
// "Frissítés", every row selected and booked with "A&ut.kontirozás".
struct TrayBooking
{
    bool opened = false, refreshEnabled = false;
    // The sites ticked, the tray documents the result listed, and what the booking said.
    QStringList sites, listed;
    QString report;
};

// menuEntry: the query window's menu entry (9 the tray's invoices, 11 cash, 12 bank).
TrayBooking BookTheTray(int menuEntry, MessageDialogRecorder &dialogs);
// The same query window opened, its sites ticked and "Frissítés" clicked (r says what it
// showed), for the caller to work on; closed again with CloseTrayQuery.
TKMLekerdezesForm *OpenTrayQuery(int menuEntry, MessageDialogRecorder &dialogs, TrayBooking &r);
void CloseTrayQuery(TKMLekerdezesForm *w, MessageDialogRecorder &dialogs);

} // namespace qiro::test::flows
