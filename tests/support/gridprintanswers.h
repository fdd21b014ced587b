#pragma once
// Printing from the grid's export and print window as a user does: "&Nyomtatóra", then the
// print dialog confirmed as it proposes (the chosen printer, every page, one copy).

#include "documents/output/gridexportprint.h"
#include "documents/output/printsetupdialog.h"
#include "widgets/onmodal.h"

#include <QPushButton>
#include <QTest>

namespace qiro::test {

// False when no print dialog came (the print button disabled or hidden).
inline bool PrintFromGridWindow(Tfrm_cxGridExportPrint *d)
{
    OnModal<TPrintSetupDialog> confirm([](TPrintSetupDialog *p) { QTest::mouseClick(p->btnOk, Qt::LeftButton); });
    QTest::mouseClick(d->b_printer, Qt::LeftButton);
    return confirm.answered();
}

} // namespace qiro::test
