#pragma once
// The price files of the dealer's older parts system from the imported Ford price list
// (supplier_ref_temp): fohar.dbf and dealer.dbf, FPRICEEX.DAT and STRAUSS.TXT in one
// folder, texts in the DOS code page.

#include <QDate>
#include <QString>

#include <functional>

namespace qiro::ford {

// What the run shows on its window: the phase, the rows done of all, a message.
struct TFordPriceExportView
{
    std::function<void(const QString &)> phase;
    std::function<void(int maximum, int position)> progress;
    std::function<void(const QString &)> message;
};

// False when nothing was written (no folder) or the run was stopped; a failure of the
// tables or files ends the run with its error, the files closed.
bool ExportFordPriceFiles(const QString &folder, const QDate &validity, const TFordPriceExportView &view);
// Ends a running export before its next row.
void StopFordPriceFiles();

} // namespace qiro::ford
