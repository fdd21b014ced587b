// The quotation's fleet-sale parties: the box "sold to a fleet manager", the end user and
// the driver of the vehicle.

#include "vehiclesales/quotation/ncarbiddetail.h"

#include "controls/zcomboedit.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/partnerfacts.h"
#include "controls/zmessagedlg.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>

// Builds the fleet tick, the end user and the driver, and ties them to positions 220, 218 and 219.
// Both partners go through bindPartnerChooser, which keeps a partner's id and its shown name
// together. LoadFleetSaleControls later fills the three from the quotation with the handlers
// muted, and the financing page's ClearFinancing empties them. The tick has a handler of its own
// because the customer's partner group can forbid removing it.
void TfrmNcarBidDetail::buildFleetSaleGroup(QWidget *page)
{
    auto *box = new QGroupBox(nbdText(4300576, "Flotta / Végfelhasználó / Jármű vezető"), page);
    box->setObjectName(QStringLiteral("gbFleetSale"));
    auto *layout = new QGridLayout(box);
    chk_fleet_company_sales = new QCheckBox(nbdText(0, "Flottakezelőnek értékesített"), box);
    chk_fleet_company_sales->setObjectName(QStringLiteral("chk_fleet_company_sales"));
    cmbe_end_user_customer = new TZComboEdit(box);
    cmbe_end_user_customer->setObjectName(QStringLiteral("cmbe_end_user_customer"));
    cmbe_driver_customer = new TZComboEdit(box);
    cmbe_driver_customer->setObjectName(QStringLiteral("cmbe_driver_customer"));
    layout->addWidget(chk_fleet_company_sales, 0, 0, 1, 2);
    layout->addWidget(new QLabel(nbdText(4300578, "Végfelhasználó"), box), 1, 0);
    layout->addWidget(cmbe_end_user_customer, 1, 1);
    layout->addWidget(new QLabel(nbdText(4300579, "Jármű vezető"), box), 2, 0);
    layout->addWidget(cmbe_driver_customer, 2, 1);
    // Only a page with a box layout takes the group in. On a page with another layout, or none,
    // the box is still the page's child but is not placed.
    if (auto *pageLayout = qobject_cast<QBoxLayout *>(page->layout()))
        pageLayout->addWidget(box);
    // clicked rather than toggled, so that loading and clearing the tick do not count as the
    // user's decision.
    connect(chk_fleet_company_sales, &QAbstractButton::clicked, this, [this] { chk_fleet_company_salesClick(true); });
    BindChangeValue(220, [this] { return QVariant(chk_fleet_company_sales->isChecked()); });
    for (const auto &[edit, position] :
         {std::pair{cmbe_end_user_customer, 218}, std::pair{cmbe_driver_customer, 219}}) {
        TZComboEdit *e = edit;
        const int flag = position;
        // The end user and the driver are people the sale is registered for: their kind and
        // their data-protection declaration are checked as they are chosen.
        bindPartnerChooser(e, flag, 0, true);
    }
}

// Ties one partner edit to one change position. A partner counts as chosen only while the edit's
// custom value holds an id: the chooser sets it, typing resets it to 0, and position flag reads
// it. The insurance page uses the same method for its insurers, with another partner kind.
void TfrmNcarBidDetail::bindPartnerChooser(TZComboEdit *e, int flag, int custypeCode, bool partyChecks)
{
    BindChangeValue(flag, [e] { return e->CustomValue(); });
    connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e, flag, custypeCode, partyChecks] {
        int id = e->CustomValue().toInt();
        // Since typing has already reset the id, cancelling after typing goes back to 0 and not to
        // the partner that stood there earlier.
        const int before = id;
        bool chosen = false;
        {
            // The handlers are muted only while the chooser is open; the guard restores the flag
            // at the end of this block.
            const bool wasLoading = FLoading;
            FLoading = true;
            const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
            chosen = ChooseCustomer(id, e, nullptr, nullptr, true, true, custypeCode, 0, false, partyChecks,
                                    partyChecks);
        }
        // A confirmed but unchanged partner is not marked, so looking at the choice causes no
        // save.
        if (chosen && id != before) {
            e->SetCustomValue(id);
            MarkChanged(flag);
        } else if (!chosen) {
            e->SetCustomValue(before);
        }
    });
    // A typed text leaves no partner chosen until one is chosen for it.
    connect(e, &QLineEdit::textEdited, this, [this, e, flag] {
        if (FLoading)
            return;
        MarkChanged(flag);
        e->SetCustomValue(0);
    });
    // A typed name left without its partner has the chooser look it up.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        // The lookup runs in edit mode only, so moving through a quotation that is merely being
        // viewed opens nothing.
        if (!FLoading && FEditMode)
            Tdata_mod::_cmbeExitEvent(e);
    });
}

// Each id is set together with its stored name, so the edits show the names without looking the
// partners up.
void TfrmNcarBidDetail::LoadFleetSaleControls()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *d = qryData.get();
    chk_fleet_company_sales->setChecked(nbdFlag(d, QStringLiteral("FLEET_COMPANY_SALES")));
    cmbe_end_user_customer->SetCustomValue(nbdValue(d, "END_USER_CUSTOMER_ID").toInt());
    cmbe_end_user_customer->setText(nbdValue(d, "END_USER_CUSTOMER_NAME").toString());
    cmbe_driver_customer->SetCustomValue(nbdValue(d, "DRIVER_CUSTOMER_ID").toInt());
    cmbe_driver_customer->setText(nbdValue(d, "DRIVER_CUSTOMER_NAME").toString());
}

// A customer whose facts cannot be read counts as no fleet manager. The facts are looked at only
// after a successful read.
bool TfrmNcarBidDetail::CustomerIsFleetManager()
{
    TfrmNcar::TNcarFleetFacts facts;
    return TfrmNcar::ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts) && facts.fleetManager;
}

// Guards the removal of the tick. When clicked arrives the box has already changed, so isChecked()
// is the new state. Ticking is accepted at once, and so is a call that does not come from the
// user. The customer is read only when the user unticks, and a fleet manager's tick is then put
// back with nothing marked.
void TfrmNcarBidDetail::chk_fleet_company_salesClick(bool byUser)
{
    if (FLoading)
        return;
    if (!byUser || chk_fleet_company_sales->isChecked() || !CustomerIsFleetManager()) {
        MarkChanged(220);
        return;
    }
    AppMessageDlg(nbdText(4300575, "Figyelem, a partner \"Flottakezelő\" partner csoportba tartozik, ezért a "
                                   "\"Flottakezelőnek értékesített\" tulajdonság nem módosítható!"),
                  mtWarning, mbOK);
    const bool wasLoading = FLoading;
    FLoading = true;
    chk_fleet_company_sales->setChecked(true);
    FLoading = wasLoading;
}

// The signal is connected after the list is filled, so the selection made by filling does not
// start a change of direction.
void TfrmNcarBidDetail::buildSaleDirection(QGridLayout *grid, int row)
{
    QWidget *group = grid->parentWidget();
    dblcmbExportType = new QComboBox(group);
    dblcmbExportType->setObjectName(QStringLiteral("dblcmbExportType"));
    NcarFillLookup(dblcmbExportType, QStringLiteral("select item_id id, description from code_list where list_name = "
                                                    ":list and deleted is null order by item_id"),
                   {{QStringLiteral("list"), QStringLiteral("export_type")}});
    grid->addWidget(new QLabel(nbdText(2205973, "Értékesítés iránya"), group), row, 0);
    grid->addWidget(dblcmbExportType, row, 1);
    connect(dblcmbExportType, &QComboBox::currentIndexChanged, this, [this] { dblcmbExportTypeKeyValueChanged(); });
}

void TfrmNcarBidDetail::LoadSaleDirection()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    // An unknown or missing direction gives index -1, which leaves the box without a selection.
    // currentIndexChanged also fires for changes made by code, hence the muting around it.
    const int index = dblcmbExportType->findData(nbdValue(qryData.get(), "EXPORT_TYPE").toInt());
    dblcmbExportType->setCurrentIndex(index);
    FLoading = wasLoading;
}

// FLoading is not set here, so an accepted suggestion goes through the same checks and
// confirmation as a direction chosen by hand.
void TfrmNcarBidDetail::SuggestExportType()
{
    // A yes turns the direction, which runs its own change.
    ProposePartnerSaleDirection(dblcmbExportType, ceCustomer->CustomValue().toInt(), ceCustomer->text());
}

// Carries out a change of direction, which is stored at once and not with the later save. The
// partner check, the user's confirmation, the saving of pending edits and the server's change
// follow in that order, and a failure at any of them turns the box back.
void TfrmNcarBidDetail::dblcmbExportTypeKeyValueChanged()
{
    // A box without a selection has no data and gives 0, which is not treated as a choice.
    const int type = dblcmbExportType->currentData().toInt();
    if (FLoading || type == 0)
        return;
    // The former direction is taken from the loaded row, because the box already shows the new
    // one.
    const int old = nbdValue(qryData.get(), "EXPORT_TYPE").toInt();
    // Turning the box back raises the same signal again, so it is muted to keep from asking twice.
    const auto revert = [this, old] {
        const bool wasLoading = FLoading;
        FLoading = true;
        dblcmbExportType->setCurrentIndex(dblcmbExportType->findData(old));
        FLoading = wasLoading;
    };
    if (type == old)
        return;
    if (!CheckSaleDirectionPartner(type, ceCustomer->CustomValue().toInt(), ceCustomer->text())) {
        revert();
        return;
    }
    if (AppMessageDlg(nbdText(2205982, "FIGYELEM! Ezzel a művelettel a kartonon szereplő nettó/bruttó értékek "
                                       "megváltozhatnak! Biztosan ezt akarja?"),
                      mtConfirmation, mbYes | mbNo) != mrYes) {
        revert();
        return;
    }
    // Pending edits are saved first because the reload below replaces the controls' contents. If
    // that save fails, the direction is not sent at all.
    if (!SaveChangedFields() ||
        !SetVhcExportType(1, type, nbdValue(qryData.get(), "FAJTA_STR").toString(),
                          nbdValue(qryData.get(), "BASIC_DATA_ID").toString())) {
        revert();
        return;
    }
    // The server priced the vehicle for the new direction: everything is read again.
    const bool editMode = FEditMode;
    ReloadAllData();
    ShowBid(true);
    RefreshAccountingFromServer();
    // The mode from before the reload is put back, so a user who was editing can go on, and
    // ApplyEditState then sets the controls to match it.
    FEditMode = editMode;
    ApplyEditState();
}
