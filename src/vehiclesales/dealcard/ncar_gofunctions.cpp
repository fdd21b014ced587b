// The configurator (GO) sessions of the deal under the cursor: the button's menu is built
// from the deal's named-value document, and a chosen session runs with it (with the factory
// order numbers of all selected deals when several are selected); the search runs again
// after a session that reports success.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "vehiclesales/common/vhcgomenu.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QScopeGuard>

void TfrmNcar::buildGoFunctionsButton()
{
    btnGoFunctions = new TZButton(GetLangText(4300329, QStringLiteral("GO munkamenetek")), pnlSearchBaseButtons);
    btnGoFunctions->setObjectName(QStringLiteral("btnGoFunctions"));
    btnGoFunctions->setToolTip(QStringLiteral("Daimler GO lehetséges munkamenetek"));
    TVhcGoMenu::Attach(
        btnGoFunctions, [this] { return GoDocument(); }, [this](QAction *item) { btnGoFunctionsClick(item); });
}

QVariant TfrmNcar::GoDocument() const
{
    QVariant document;
    JsonNewObject(document);
    // A deal without a factory order number gives an empty document.
    if (!qrySearch->Active() || qrySearch->IsEmpty() || SelectedText("FACTORY_ORDER_NUMBER").isEmpty())
        return document;
    JsonPut(document, QStringLiteral("dealerorderno"), SelectedText("OWN_ORDER_NUMBER"));
    JsonPut(document, QStringLiteral("order_id"), SelectedBasicDataId());
    JsonPut(document, QStringLiteral("order_number"), SelectedText("FACTORY_ORDER_NUMBER"));
    JsonPut(document, QStringLiteral("customer_id"), SelectedText("CUSTOMER_ID").toInt());
    JsonPut(document, QStringLiteral("contact_id"), SelectedText("CUSTOMER_CONTACT_ID").toInt());
    return document;
}

void TfrmNcar::btnGoFunctionsClick(QAction *item)
{
    if (btnGoFunctions->isHidden())
        return;
    const int row = tvSearch->FocusedRowIndex();
    const auto refocus = qScopeGuard([this, row] {
        if (qrySearch->Active() && row >= 0 && row < qrySearch->RecordCount())
            tvSearch->SetFocusedRowIndex(row);
    });
    QVariant document = GoDocument();
    if (tvSearch->SelectedRows().size() > 1) {
        QStringList numbers = SelectedDealValues("FACTORY_ORDER_NUMBER");
        numbers.removeAll(QString());
        JsonPut(document, QStringLiteral("factory_order_numbers"), numbers.join(u'\n'));
    }
    if (TVehicleSalesServices::MercedesGoRunMenuFunction(item, document))
        btn_searchClick();
}
