// The used-vehicle card's profit-analysis page: the analysis of the card's deal,
// embedded once and refreshed on every entry.

#include "vehiclesales/usedcard/ucarform.h"

#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/usedcard/vhcprofit.h"

#include <QVBoxLayout>

// Shows the profit analysis for the focused search row, opening the record query if it is closed
// and creating the embedded frame on the first entry.
void TfrmUcar::PageMerlegShow()
{
    ShowBasicDataPanels(true);
    if (!qryData->Active())
        OpenUcarRecordQuery();
    if (!gl_profit_frame) {
        auto *layout = PageMerleg->layout() ? PageMerleg->layout() : new QVBoxLayout(PageMerleg);
        layout->setContentsMargins(0, 0, 0, 0);
        gl_profit_frame = new Tvhc_profit_frame(PageMerleg);
        gl_profit_frame->hcar_flag = QStringLiteral("U");
        layout->addWidget(gl_profit_frame);
        gl_profit_frame->show();
    }
    // Set before each reload, because the frame is kept while the focused row may change.
    gl_profit_frame->own_order_number = SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    // An Exception from the reload is reported here, so the header below still gets filled.
    try {
        gl_profit_frame->reload_versions();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    ShowBasicDataHeader(true);
}
