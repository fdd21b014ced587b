// The similar-vehicle criteria and the configurator (GO) sessions of the deal under the
// cursor. "Hasonló járművek" puts the deal's configuration into the search criteria without
// searching. The GO button's menu is built
// from the deal's named-value document, and a chosen session runs with it (with the factory
// order numbers of all selected deals when several are selected); the search runs again
// after a session that reports success.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcgomenu.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QScopeGuard>

void TfrmNcar::buildGoFunctionsButton()
{
    btn_SearchSimilar = new TZButton(GetLangText(0, QStringLiteral("Hasonló járművek")), pnlSearchBaseButtons);
    btn_SearchSimilar->setObjectName(QStringLiteral("btn_SearchSimilar"));
    connect(btn_SearchSimilar, &QAbstractButton::clicked, this, [this] { btn_SearchSimilarClick(); });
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

void TfrmNcar::btn_SearchSimilarClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    const QString deal = SelectedBasicDataId();
    struct TLevel
    {
        TZComboEdit *edit;
        const char *id, *text;
    };
    const TLevel levels[] = {{cmbeModel_Search, "MODEL_ID", "GET_CAR_MODEL_DESC(MODEL_ID)"},
                             {cmbeType_Search, "CAR_TYPE_ID", "GET_CAR_TYPE_DESC(CAR_TYPE_ID)"},
                             {cmbeDesign_Search, "DESIGN_ID", "GET_CAR_DESIGN_DESC(DESIGN_ID)"},
                             {cmbeMotortype_Search, "NCAR_MOTORTYPE_ID", "GET_CAR_MOTORTYPE_DESC(NCAR_MOTORTYPE_ID)"}};
    QVariant value;
    // A deal the server does not know leaves the criteria as they are.
    if (!ReadVehicleOrderField(deal, QStringLiteral("MODEL_ID"), QStringLiteral("MODEL_ID"), value))
        return;
    for (const TLevel &level : levels) {
        QVariant id, text;
        ReadVehicleOrderField(deal, QLatin1String(level.id), QStringLiteral("ID"), id);
        ReadVehicleOrderField(deal, QLatin1String(level.text), QStringLiteral("TEXT"), text);
        level.edit->setText(text.toString());
        level.edit->SetCustomValue(id.isNull() ? QVariant() : QVariant(id.toInt()));
    }
    QVariant colour;
    ReadVehicleOrderField(deal, QStringLiteral("GET_CAR_COLOR_DESC(BASIC_DATA_ID)"), QStringLiteral("COLOUR"), colour);
    eColour_Search->setText(colour.toString());
    cmbeModelYear_Search->clear();
    cmbeModelYear_Search->SetCustomValue(QVariant());
    eOwnOrderNumber_Search->clear();
}
