// The deal's sale kind (a normal sale, or a sale as a fixed asset through the stock's
// factory status) and its sale direction, which must fit the partner and which the
// server sets on the deal after the card's edits are saved.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/partnerfacts.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QComboBox>
#include <QScopedValueRollback>

using namespace ncarload;

void TfrmNcar::connectSaleKindAndDirection()
{
    connect(btnSellAsAsset, &QPushButton::clicked, this, [this] { btnSellAsAssetClick(); });
    connect(dblcmbExportType, &QComboBox::currentIndexChanged, this, [this] { dblcmbExportTypeKeyValueChanged(); });
}

void TfrmNcar::btnSellAsAssetClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TDataSet *d = qryData.get();
    if (!d->Active() || d->RecordCount() == 0)
        return;
    // Where stock has vouchers of its own, a fixed-asset sale is the vehicle's issue voucher.
    if (dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher"))) {
        TOpenWorkformsCheck check;
        check.owner = this;
        check.origin = 1;
        check.operation = 2;
        check.ownOrderNumber = nsValue(d, "OWN_ORDER_NUMBER").toString();
        check.vehicleGuid = nsValue(d, "BASIC_DATA_ID").toString();
        if (TVehicleSalesServices::CheckOpenWorkforms(check) &&
            TVehicleSalesServices::ShowVehicleIssueVoucher(this, ebOwnOrderNumber->text(), true))
            ReloadDealCard();
        return;
    }
    const int state = StoredDealState();
    const QVariant stock = nsValue(d, "stock_factory_status_id");
    const bool asset = !stock.isNull() && dblcmbFactoryStatus->currentData().toInt() == stock.toInt();
    // Only a free vehicle changes its sale kind.
    if (asset && state == 0) {
        AppMessageDlg(GetLangText(2060633, QStringLiteral("Kérjük, állítsa be a gyári státusz mezőt a kívántra!")),
                      mtInformation, mbOK);
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            NcarSetLookupKey(dblcmbFactoryStatus, QVariant());
        }
        MarkFieldChanged(24);
        dblcmbFactoryStatus->setFocus();
    } else if (asset) {
        AppMessageDlg(GetLangText(2060632, QStringLiteral("Csak szabad státuszú jármű állítható át normál "
                                                          "értékesítésre!")),
                      mtWarning, mbOK);
    } else if (state == 0) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            NcarSetLookupKey(dblcmbFactoryStatus, stock);
        }
        MarkFieldChanged(24);
    } else {
        AppMessageDlg(GetLangText(2060634, QStringLiteral("Csak szabad státuszú jármű állítható át tárgyi eszköz "
                                                          "értékesítésre!")),
                      mtWarning, mbOK);
    }
    SetSellAsAssetCaption();
}

int TfrmNcar::SalesPartner(QString *name) const
{
    // A leased vehicle is sold to its financier.
    const bool financier = cmbeFINANCIER->CustomValue().toInt() > 0 && rgrpSALES_TYPE->ItemIndex() == 1;
    if (name)
        *name = financier ? cmbeFINANCIER->text() : ceCustomer->text();
    return financier ? cmbeFINANCIER->CustomValue().toInt() : ceCustomer->CustomValue().toInt();
}

void TfrmNcar::CheckSaleDirection()
{
    QString name;
    const int partner = SalesPartner(&name);
    // The proposal, when taken, is the program's change: it asks nothing more.
    const QScopedValueRollback<bool> proposing(m_proposingDirection, true);
    ProposePartnerSaleDirection(dblcmbExportType, partner, name);
}

void TfrmNcar::dblcmbExportTypeKeyValueChanged()
{
    const QVariant key = dblcmbExportType->currentData();
    if (FLoading || !key.isValid() || key.toInt() < 0)
        return;
    const QVariant stored = nsValue(qryData.get(), "EXPORT_TYPE");
    const auto restore = [this, stored] {
        const QScopedValueRollback<bool> loading(FLoading, true);
        NcarSetLookupKey(dblcmbExportType, stored);
    };
    if (!stored.isNull() && key.toInt() == stored.toInt())
        return;
    QString name;
    const int partner = SalesPartner(&name);
    if (!CheckSaleDirectionPartner(key.toInt(), partner, name)) {
        restore();
        return;
    }
    if (!m_proposingDirection &&
        AppMessageDlg(GetLangText(2205982, QStringLiteral("FIGYELEM! Ezzel a művelettel a kartonon szereplő "
                                                          "nettó/bruttó értékek megváltozhatnak! Biztosan ezt "
                                                          "akarja?")),
                      mtConfirmation, mbYes | mbNo) != mrYes) {
        restore();
        return;
    }
    // The server prices the deal for the direction from the saved card.
    const bool used = nsValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    if (!SaveCardChanges() ||
        !SetVhcExportType(used ? 2 : 1, key.toInt(), ebVehicleClass->text(), SelectedBasicDataId())) {
        restore();
        return;
    }
    ReloadDealCard();
}
