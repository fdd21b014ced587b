// The customer and its contact on the deal card: chosen through the partner chooser,
// refused once the deal is no longer free, the contact linked to the customer.

#include "vehiclesales/dealcard/ncarform.h"

#include "vehiclesales/common/partnerfacts.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <utility>
#include <tuple>
#include <QHBoxLayout>

// Reads the deal state from the loaded row, not from the controls, so unsaved edits on the card
// don't affect it. A closed dataset, an empty one or a missing CUSTOMER_STATUS field gives 0,
// which the partner handlers treat as a deal whose buyer may still change.
int TfrmNcar::StoredDealState() const
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return 0;
    const TField *state = qryData->FindField(QStringLiteral("CUSTOMER_STATUS"));
    return state ? state->AsInteger() : 0;
}

namespace {

// Shows the stored customer and contact again after a refused change.
void ncarRestorePartners(TfrmNcar *w)
{
    // With FLoading raised, ceCustomerChange and ceCustomer_contactChange return at once.
    // Otherwise putting the texts back would count as an edit, and the contact's handler would
    // zero its id. Only the texts are restored here; a caller that has let the id change must
    // reset it itself.
    const QScopedValueRollback<bool> loading(w->FLoading, true);
    const TField *name = w->qryData->FindField(QStringLiteral("CUSTOMER_NAME"));
    const TField *contact = w->qryData->FindField(QStringLiteral("CUSTOMER_CONTACT_NAME"));
    w->ceCustomer->setText(name ? name->AsString() : QString());
    w->ceCustomer_contact->setText(contact ? contact->AsString() : QString());
}

} // namespace

// Runs the chooser first and checks the deal state afterwards, so a contracted deal's partner can
// still be looked up and only a different choice is refused. Cancelling, or choosing the same
// partner again, skips the change block but still refreshes the sale direction, the consents, the
// focus and the buttons.
void TfrmNcar::ceCustomerButtonClick()
{
    if (m_choosingPartner)
        return;
    // Held until the method returns, so a focus change caused by the chooser or by a message can't
    // make ceCustomerExit open a second chooser over this one.
    const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
    const int before = ceCustomer->CustomValue().toInt();
    int chosen = before;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int preset = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 ? 50 : 0;
    {
        // The chooser may write the edit while it works, and FLoading keeps ceCustomerChange from
        // taking that as typing and clearing the buyer. The block must end before
        // CheckCustomerFleet, because cbFleetClick ignores clicks while FLoading is set.
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (!ChooseCustomer(chosen, ceCustomer, mCustomer, btnCustomerEvents, true, true, preset, 0, true, true, true))
            chosen = before;
    }
    if (chosen != before) {
        if (StoredDealState() != 0) {
            AppMessageDlg(GetLangText(1008385, QStringLiteral("Szerződött gépkocsi vevője nem módosítható!")),
                          mtWarning, mbOK);
            // The chooser was given the edit, the memo and the events button, so all of them are
            // set back: first the id, then the stored texts, then the partner display for the old
            // id.
            ceCustomer->SetCustomValue(before);
            ncarRestorePartners(this);
            DisplayCustomer(before, 0, nullptr, mCustomer, btnCustomerEvents);
            return;
        }
        // The id has to be in the edit before the steps below, since CheckCustomerFleet reads the
        // buyer from ceCustomer and not from a parameter.
        ceCustomer->SetCustomValue(chosen);
        MarkFieldChanged(1);
        CheckCustomerFleet();
        setFieldsEnabledState();
        // A dealer buyer's invoices are not rounded.
        if (!cbKerekit->isHidden() && cbKerekit->isEnabled())
            cbKerekit->setChecked(CustomerDealerTypeLinks(chosen) == 0);
        // The retail partner follows the buyer.
        if (auto *retail = findChild<TZComboEdit *>(QStringLiteral("aRETAIL_CUS"))) {
            {
                const QScopedValueRollback<bool> loading(FLoading, true);
                retail->setText(ceCustomer->text());
                retail->SetCustomValue(chosen);
            }
            MarkFieldChanged(303);
        }
    }
    // The sale direction of the invoiced partner: a leased vehicle's financier, else the buyer.
    if (chosen != 0)
        CheckSaleDirection();
    // The consents are the chosen buyer's (or its contact's).
    LoadDealMessageRequests();
    if (chosen != 0 && ceCustomer_contact->isEnabled())
        ceCustomer_contact->setFocus();
    else if (ceCustomer->isEnabled())
        ceCustomer->setFocus();
    // Comes last because button visibility depends on the id and the enabled state settled above.
    AdjustCustomerButtons();
}

// Editing the name by hand breaks its tie to the chosen partner: the id drops to 0 and everything
// derived from the buyer is cleared. ceCustomerExit later opens the chooser for a text that still
// has no id.
void TfrmNcar::ceCustomerChange()
{
    if (FLoading)
        return;
    if (StoredDealState() != 0) {
        AppMessageDlg(GetLangText(1008385, QStringLiteral("Szerződött, foglalt, felfüggesztett gépkocsi vevője nem "
                                                          "módodsítható!")),
                      mtWarning, mbOK);
        // The id hasn't been touched yet at this point, so restoring the texts is enough.
        ncarRestorePartners(this);
        return;
    }
    MarkFieldChanged(1);
    // Read before the id is zeroed, so the enabled states are recalculated only when a buyer is
    // really lost. With id 512, the first edit sees 512 and recalculates; the next edit sees 0 and
    // skips it.
    const int before = ceCustomer->CustomValue().toInt();
    ceCustomer->SetCustomValue(0);
    {
        // ClearBuyerDependants doesn't raise FLoading itself, so its caller does; the handlers of
        // the cleared controls then stay quiet and the marks come from that method alone.
        const QScopedValueRollback<bool> loading(FLoading, true);
        ClearBuyerDependants();
    }
    // Without a buyer the deposit, the contact and the buyer's buttons close.
    if (before != 0)
        setFieldsEnabledState();
}

void TfrmNcar::ClearBuyerDependants()
{
    mCustomer->clear();
    ceCustomer_contact->clear();
    ceCustomer_contact->SetCustomValue(0);
    MarkFieldChanged(2);
    // The end user and the driver went with the buyer, and so did a fleet manager's sale.
    for (TZComboEdit *e : {cmbe_end_user_customer, cmbe_driver_customer}) {
        // Either a text or an id counts as filled, so a typed name that was never resolved is
        // cleared too. An edit that is already empty is not marked as changed.
        if (!e->text().isEmpty() || e->CustomValue().toInt() > 0) {
            e->clear();
            e->SetCustomValue(0);
            MarkFieldChanged(e == cmbe_end_user_customer ? 242 : 243);
        }
    }
    if (chk_fleet_company_sales->isChecked()) {
        chk_fleet_company_sales->setChecked(false);
        MarkFieldChanged(244);
    }
}

// Returns false for an id of 0 or below, when the data module can't be had, or when no row is
// found. The facts are reset first, so after a false result they hold their defaults and nothing
// from an earlier buyer.
bool TfrmNcar::ReadCustomerFleetFacts(int customerId, TNcarFleetFacts &facts)
{
    facts = {};
    if (customerId <= 0 || !EnsureDmVHC())
        return false;
    // This query belongs to the shared data module. It is closed and its parameters replaced
    // before use, so values set by another user of it don't carry over, and it is closed again
    // once the facts are copied out.
    TZRpcClientDBQuery *q = TdmVHC::Instance()->qryCustomer;
    q->Close();
    q->SetParams(qiro::Params());
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pcus_id"), customerId);
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pcusaddresstype_postal"), 2);
    q->Open();
    const bool found = q->RecordCount() > 0;
    if (found) {
        facts.fleetManager = q->FieldByName(QStringLiteral("custype_fleet_sales"))->AsInteger() > 0;
        facts.company = q->FieldByName(QStringLiteral("customer_type_code"))->AsString() == u"T";
        // Any non-empty value in fleet_customer means a fleet discount; the content itself isn't
        // examined.
        facts.fleetDiscount = !q->FieldByName(QStringLiteral("fleet_customer"))->IsNull() &&
                              !q->FieldByName(QStringLiteral("fleet_customer"))->AsString().isEmpty();
        facts.fleetCode = q->FieldByName(QStringLiteral("fleet_code"))->AsString();
    }
    q->Close();
    return found;
}

void TfrmNcar::ApplyEndUserAndDriverDefaults(const TNcarFleetFacts &facts)
{
    const int customer = ceCustomer->CustomValue().toInt();
    if (facts.fleetManager) {
        if (!chk_fleet_company_sales->isChecked()) {
            // FLoading silences the checkbox's own handler, which is why the position is marked
            // explicitly.
            const QScopedValueRollback<bool> loading(FLoading, true);
            chk_fleet_company_sales->setChecked(true);
            MarkFieldChanged(244);
        }
        return;
    }
    const auto copy = [&](TZComboEdit *edit, int position) {
        // Only a missing id is filled, so an end user or driver chosen earlier survives. With
        // buyer 512, end user 77 and no driver, the end user stays 77 and the driver becomes 512,
        // or stays empty if the buyer is a company.
        if (edit->CustomValue().toInt() > 0)
            return;
        const QScopedValueRollback<bool> loading(FLoading, true);
        edit->setText(ceCustomer->text());
        edit->SetCustomValue(customer);
        MarkFieldChanged(position);
    };
    copy(cmbe_end_user_customer, 242);
    if (!facts.company)
        copy(cmbe_driver_customer, 243);
}

// Fills the buyer's defaults, then settles whether the deal is a fleet sale. It needs the new id
// in ceCustomer; without a readable partner it leaves everything as it is.
void TfrmNcar::CheckCustomerFleet()
{
    const int customer = ceCustomer->CustomValue().toInt();
    TNcarFleetFacts facts;
    if (!ReadCustomerFleetFacts(customer, facts))
        return;
    // A fleet manager's deal is a fleet-company sale; another buyer is its own end user and,
    // unless a company, its own driver.
    ApplyEndUserAndDriverDefaults(facts);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool checkFleet = dm && dm->GetSysParamFlag(QStringLiteral("check_fleet"));
    // The fleet question comes up only if the fleet flag was already changed on this card or
    // check_fleet demands it. Otherwise the flag and the fleet code both stay untouched.
    if (!FieldChangeFlags.IsMarked(36) && !checkFleet)
        return;
    QString question;
    // Without check_fleet, a question is asked only when the flag contradicts the buyer: ticked
    // without a discount, or unticked with one. With check_fleet on, one of the two questions is
    // always chosen.
    if (!facts.fleetDiscount && (checkFleet || cbFleet->isChecked()))
        question = GetLangText(1008798, QStringLiteral("A kiválasztott vevőnek nincs flottakedvezménye. Ennek "
                                                       "ellenére flottás értékesítésu a jármű?"));
    else if (facts.fleetDiscount && (checkFleet || !cbFleet->isChecked()))
        question = GetLangText(1008295, QStringLiteral("A kiválasztott vevőnek flottakedvezménye van. Flottás "
                                                       "értékesítésű a jármű?"));
    // The parameter suppresses only the question; the fleet code below is still refreshed.
    if (!question.isEmpty() && !(dm && dm->GetSysParamFlag(QStringLiteral("ncar_no_check_customer_fleet_code")))) {
        // The answer is the wanted state of the flag, so the box is clicked only if it differs:
        // ticked and answered no, it is unticked. A click emits the clicked signal, which
        // setChecked would not.
        const bool fleet = AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes;
        if (fleet != cbFleet->isChecked())
            cbFleet->click();
    }
    // Read after the possible click, so the code matches the final flag; an unticked flag empties
    // it.
    eFleetCode->setText(cbFleet->isChecked() ? facts.fleetCode : QString());
}

// Takes one of three paths by stored state. States other than 3, 4 and 5 also adjust the discount
// fields; 4 and 5 ask for confirmation first; 3 goes straight to updating the code and the mark.
void TfrmNcar::cbFleetClick()
{
    if (FLoading)
        return;
    const int state = StoredDealState();
    // Reads the partner afresh at each call and gives an empty code when the flag is off or the
    // partner can't be read.
    const auto fleetCode = [this] {
        TNcarFleetFacts facts;
        return cbFleet->isChecked() && ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts)
                   ? facts.fleetCode
                   : QString();
    };
    if (state != 3 && state != 4 && state != 5) {
        MarkFieldChanged(36);
        const QScopedValueRollback<bool> loading(FLoading, true);
        eFleetCode->setText(fleetCode());
        const TField *ownSite = qryData->Active() ? qryData->FindField(QStringLiteral("OWNSITE")) : nullptr;
        // The fleet discount fields open only with the flag ticked, a non-null OWNSITE and a card
        // mode other than '2'.
        const bool discounts = cbFleet->isChecked() && ownSite && !ownSite->IsNull() && FCardMode != u'2';
        for (QWidget *w : {static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_FLEET_NE),
                           static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_FLEET_BR),
                           static_cast<QWidget *>(ceDISCOUNT_PRICE_FLEET_NE),
                           static_cast<QWidget *>(ceDISCOUNT_PRICE_FLEET_BR)})
            w->setEnabled(discounts);
        if (discounts && ceDISCOUNT_PERCENTAGE_FLEET_NE->isVisible())
            ceDISCOUNT_PERCENTAGE_FLEET_NE->setFocus();
        // A dropped fleet discount goes through its gross handler, so the discount chain,
        // the prices and the save follow; set quietly it would stay stored.
        if (!cbFleet->isChecked() && ceDISCOUNT_PRICE_FLEET_BR->Value() > 0) {
            ceDISCOUNT_PRICE_FLEET_BR->SetValue(0);
            // The zero is set while FLoading is still on, then FLoading is lowered just for the
            // explicit handler call. The nested rollbacks restore it in reverse order: to true
            // here, then to its value on entry.
            const QScopedValueRollback<bool> editing(FLoading, false);
            BR_DiscountChangeEvent(ceDISCOUNT_PRICE_FLEET_BR);
            MarkFieldChanged(49);
        }
        return;
    }
    // An invoiced or handed-over deal's final invoice changes its cost centre with the flag.
    if (state == 4 || state == 5) {
        const QString question =
            GetLangText(2204310, QStringLiteral("Figyelem, ezzel a művelettel a gépkocsi végszámlájának költséghelye "
                                                "módosul, emiatt feladódik a könyvelésre is.")) +
            u'\n' + GetLangText(2204311, QStringLiteral("Biztosan ezt szeretné tenni?"));
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes) {
            const QScopedValueRollback<bool> loading(FLoading, true);
            // The box has already flipped when this handler runs, so refusing means flipping it
            // back. Returning here leaves the code and the change mark alone.
            cbFleet->setChecked(!cbFleet->isChecked());
            return;
        }
    }
    // The fleet code's own change marks the position.
    eFleetCode->setText(fleetCode());
    MarkFieldChanged(36);
}

void TfrmNcar::chk_fleet_company_salesClick()
{
    if (FLoading)
        return;
    // A fleet manager's deal stays a fleet-company sale.
    TNcarFleetFacts facts;
    // Only unticking needs the check; the order of the conditions avoids querying the partner when
    // the box is being ticked.
    if (!chk_fleet_company_sales->isChecked() && ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts) &&
        facts.fleetManager) {
        AppMessageDlg(GetLangText(4300575, QStringLiteral("Figyelem, a partner \"Flottakezelő\" partner csoportba "
                                                          "tartozik, ezért a \"Flottakezelőnek értékesített\" "
                                                          "tulajdonság nem módosítható!")),
                      mtWarning, mbOK);
        const QScopedValueRollback<bool> loading(FLoading, true);
        chk_fleet_company_sales->setChecked(true);
        return;
    }
    MarkFieldChanged(244);
}

void TfrmNcar::ceCustomerExit()
{
    // Moving to the cancel button must not open the chooser, or leaving a half-typed name would
    // force a choice before the card could be cancelled.
    if (m_choosingPartner || QApplication::focusWidget() == Btn_Cancel_Panel_Data)
        return;
    if (ceCustomer->ButtonVisible() && ceCustomer->CustomValue().toInt() == 0 &&
        !ceCustomer->text().trimmed().isEmpty())
        ceCustomerButtonClick();
}

void TfrmNcar::ceCustomer_contactButtonClick()
{
    if (m_choosingPartner)
        return;
    const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
    const int before = ceCustomer_contact->CustomValue().toInt();
    int chosen = before;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        Tdata_mod *dm = Tdata_mod::Instance();
        // The buyer is passed to the chooser only when use_customer_contact_type is on; otherwise,
        // or without a data module, 0 is passed.
        const int partner = dm && dm->GetSysParamFlag(QStringLiteral("use_customer_contact_type"))
                                ? ceCustomer->CustomValue().toInt()
                                : 0;
        // The personal-data statement is checked where the importer limits the deal's data.
        if (!ChooseCustomer(chosen, ceCustomer_contact, nullptr, nullptr, true, true, 0, partner, false,
                            !btn_importer_pdp_limitation->isHidden()))
            chosen = before;
    }
    if (chosen != before) {
        ceCustomer_contact->SetCustomValue(chosen);
        MarkFieldChanged(2);
        int typeId = 0;
        QString typeName;
        // Runs only for a changed contact and uses the buyer currently in ceCustomer. The type id
        // and name are not used afterwards.
        EnsureCustomerContactLink(ceCustomer->CustomValue().toInt(), chosen, ceCustomer->text(),
                                  ceCustomer_contact->text(), typeId, typeName);
        // The arrival notices go to the contact person now.
        LoadDealMessageRequests();
    }
    if (ceCustomer_contact->CustomValue().toInt() == 0)
        ceCustomer_contact->setFocus();
    AdjustCustomerButtons();
}

void TfrmNcar::ceCustomer_contactChange()
{
    if (FLoading)
        return;
    // As with the buyer, a typed name no longer stands for the chosen partner, so the id goes and
    // ceCustomer_contactExit can ask for a new choice.
    ceCustomer_contact->SetCustomValue(0);
    MarkFieldChanged(2);
}

void TfrmNcar::ceCustomer_contactExit()
{
    if (!m_choosingPartner && ceCustomer_contact->ButtonVisible() && ceCustomer_contact->CustomValue().toInt() == 0 &&
        !ceCustomer_contact->text().trimmed().isEmpty())
        ceCustomer_contactButtonClick();
    // The consents follow the contact, unless they are being refreshed already.
    if (!m_zizChanging)
        LoadDealMessageRequests();
}

void TfrmNcar::ceSALESMAN_USRButtonClick()
{
    if (m_choosingPartner)
        return;
    const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
    QString name;
    // A used vehicle's salesmen are a worker kind of their own.
    const bool used = qryData->Active() && qryData->FindField(QStringLiteral("NEW_USED_FLAG")) &&
                      qryData->FieldByName(QStringLiteral("NEW_USED_FLAG"))->AsString() == u"used";
    const int chosen = ChooseWorker(used ? 17 : 8, ceSALESMAN_USR->text(), false, false, &name, nullptr, nullptr, true,
                                    false, 0, QString());
    // A result of 0 or below, or the salesman already set, leaves the field and its change mark
    // alone.
    if (chosen > 0 && chosen != ceSALESMAN_USR->CustomValue().toInt() && !FLoading) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceSALESMAN_USR->setText(name);
        }
        ceSALESMAN_USR->SetCustomValue(chosen);
        MarkFieldChanged(42);
    }
}

// Moves each edit into a new cell widget that takes its old place in the layout, with the hidden
// button to its right. The parent must already have a layout containing the edit.
void TfrmNcar::buildCustomerButtons()
{
    // A fixed buyer or contact is still looked at (and its sale direction proposed) by a
    // small button beside its edit.
    for (auto [edit, button, name] : {std::tuple{ceCustomer, &btnCustomer, "btnCustomer"},
                                      std::tuple{ceCustomer_contact, &btnCustomer_contact, "btnCustomer_contact"}}) {
        QWidget *parent = edit->parentWidget();
        auto *cell = new QWidget(parent);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        *button = new TZButton(QStringLiteral("..."), cell);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setMaximumWidth(30);
        (*button)->setVisible(false);
        // replaceWidget hands back the layout item of the removed widget, and the caller owns it.
        // Deleting it frees only that item; the edit lives on and is moved into the cell by
        // addWidget below.
        delete parent->layout()->replaceWidget(edit, cell);
        cell->setLayout(row);
        row->addWidget(edit, 1);
        row->addWidget(*button);
    }
    connect(btnCustomer, &QPushButton::clicked, this, [this] { btnCustomerClick(); });
    connect(btnCustomer_contact, &QPushButton::clicked, this, [this] { btnCustomer_contactClick(); });
}

void TfrmNcar::AdjustCustomerButtons()
{
    // The small button appears only where the edit itself can't be used and a partner is set.
    // buildCustomerButtons must have run before, since both buttons are dereferenced here.
    for (auto [edit, button] : {std::pair{ceCustomer, btnCustomer}, std::pair{ceCustomer_contact, btnCustomer_contact}})
        button->setVisible((edit->isReadOnly() || !edit->isEnabled()) && edit->CustomValue().toInt() != 0);
}

void TfrmNcar::btnCustomerClick()
{
    const int before = ceCustomer->CustomValue().toInt();
    if (before == 0)
        return;
    int chosen = before;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (!ChooseCustomer(chosen, ceCustomer, mCustomer, btnCustomerEvents, true, true, 0, 0, true, true, true))
            chosen = before;
    }
    // The fixed partner may be viewed in any state; only a different choice on a deal that is not
    // free is refused and rolled back.
    if (chosen != before && StoredDealState() != 0) {
        AppMessageDlg(GetLangText(1008385, QStringLiteral("Szerződött, foglalt, felfüggesztett gépkocsi vevője nem "
                                                          "módodsítható!")),
                      mtWarning, mbOK);
        ceCustomer->SetCustomValue(before);
        ncarRestorePartners(this);
        DisplayCustomer(before, 0, nullptr, mCustomer, btnCustomerEvents);
        return;
    }
    // Reached after a cancelled chooser as well, so looking at the buyer is enough to check the
    // sale direction, as long as the stored state is below 4.
    if (StoredDealState() < 4)
        CheckSaleDirection();
}

void TfrmNcar::btnCustomer_contactClick()
{
    int contact = ceCustomer_contact->CustomValue().toInt();
    if (contact == 0)
        return;
    // The chooser works on a local copy of the id and its result is dropped, so this method stores
    // no new contact. FLoading keeps a rewritten text from clearing the id through
    // ceCustomer_contactChange.
    const QScopedValueRollback<bool> loading(FLoading, true);
    ChooseCustomer(contact, ceCustomer_contact, nullptr, nullptr, true, true, 0, ceCustomer->CustomValue().toInt(),
                   false, false);
}
