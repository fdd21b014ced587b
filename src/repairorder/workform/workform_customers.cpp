// The payer, owner and ordering customer of a repair order: choosing, typing and leaving
// the three fields, how payer and owner follow each other, and the relation check of the
// ordering customer with its dialog.

#include "repairorder/workform/workform.h"
#include "repairorder/workform/contacttopartner.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "crm/importerpdp.h"
#include "crm/partnercarddialogs.h"
#include "partners/customerselect.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// Each of the three fields runs the same cycle on ids kept in m_state. A change handler drops the
// stored id while the typed text stays, the exit handler finds id 0 with text left and calls the
// button handler, and that one runs ChooseCustomer and stores the result. Payer and owner are then
// copied onto each other through wcCopyCustomer if they were the same before or the other was
// unset. The ordering customer is compared with both on the server, and without a relation the
// user picks the partner that gets the contact. Change and exit handlers return at once while
// m_state.loading is set.
TWorkformState::TMarketingContact wcMarketing(const QVariantMap &party)
{
    TWorkformState::TMarketingContact m;
    m.noMarketingEmail = WfSet(party.value(QStringLiteral("pdp_non_marketing_email")));
    m.noMarketingZiz = WfSet(party.value(QStringLiteral("pdp_non_marketing_ziz")));
    m.mobile = party.value(QStringLiteral("cus_mobil")).toString();
    m.email = party.value(QStringLiteral("main_email")).toString();
    return m;
}

// Copies what is seen of a partner, not the id. The callers store the id after this call, so a
// change handler that reacts to setText cannot leave it at 0. The buttons may be null; their
// palette is copied so that both memo buttons look alike.
void wcCopyCustomer(TZComboEdit *fromEdit, TZMemo *fromMemo, QWidget *fromButton, TZComboEdit *toEdit,
                    TZMemo *toMemo, QWidget *toButton)
{
    toEdit->setText(fromEdit->text());
    toMemo->setPlainText(fromMemo->toPlainText().trimmed());
    if (fromButton && toButton)
        toButton->setPalette(fromButton->palette());
}

} // namespace

// Each button closes the dialog through done() with its own number, which exec() hands to
// ChooseContactPartner. Auto-default is off, so Enter does not pick a partner by accident.
Twkf_contact_to_partner_frm::Twkf_contact_to_partner_frm(const QString &question, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("wkf_contact_to_partner_frm"));
    setWindowTitle(WfText(2212100, "Kapcsolat kiválasztás"));
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel_main"));
    auto *inner = new QVBoxLayout(panel);
    auto *label = new QLabel(question, panel);
    label->setObjectName(QStringLiteral("l_question"));
    label->setWordWrap(true);
    inner->addWidget(label);
    layout->addWidget(panel);
    const struct
    {
        const char *name;
        int id;
        const char *text;
        int result;
    } buttons[] = {{"btn_Payer", 2212101, "Kölcségviselő partnerhez", 1},
                   {"btn_owner", 2212102, "Tulajdonos partnerhez", 2},
                   {"btn_nobody", 2212103, "Egyikhez se", 3}};
    auto *row = new QHBoxLayout;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(WfText(b.id, b.text), this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        // Taken as a plain number because the lambda outlives the local array that b refers to.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
    }
    layout->addLayout(row);
}

int Tworkform_frm::ChooseContactPartner(const QString &question)
{
    Twkf_contact_to_partner_frm dialog(question,
                                       QApplication::activeWindow() ? QApplication::activeWindow() : this);
    const int result = dialog.exec();
    // Escape or closing the window gives QDialog's 0. Button 3 is returned as 3, and the caller
    // treats 0 and 3 alike as no partner.
    return result >= 1 && result <= 3 ? result : 0;
}

void Tworkform_frm::ce_payerButtonClick()
{
    if (m_state.status == 12 || m_state.status == 19)
        return;
    // Pending changes of a stored order are written before the choice, because picking the payer
    // as read reads the whole order again below. If writing fails, the choice is not offered and
    // the payer stays.
    if ((m_state.baseDataChanged || m_state.accessoriesChanged) && m_state.workOrderId > 0 &&
        m_state.payerIdAsRead != 0 && !write_workform())
        return;
    const int before = m_state.payerId;
    int chosen = m_state.payerId;
    const bool picked =
        ChooseCustomer(chosen, ce_payer, m_payer, btn_payer_memo, true, true, 0, 0, true, true);
    // Going back to the stored payer restores the order from the server. With 7 as read and 9
    // chosen since, picking 7 again comes here.
    if (picked && m_state.workOrderId > 0 && chosen == m_state.payerIdAsRead)
        read_workform(QVariant());
    if (picked && chosen != before && chosen > 0) {
        m_state.payerId = chosen;
        // Without a car the new payer does not count as a change of the base data. With one, the
        // flag makes the next click on the payer's button write a stored order first.
        if (m_state.carId > 0)
            m_state.baseDataChanged = true;
        const QVariantMap party = PartyBaseData(chosen);
        m_state.payerMemo = party.value(QStringLiteral("memo")).toString();
        SetAlertFont(btn_payer_memo, !m_state.payerMemo.trimmed().isEmpty());
        m_state.payerVersion = party.value(QStringLiteral("cus_ver")).toInt();
        m_state.euPartner = WfSet(party.value(QStringLiteral("eu")));
        const QString iso = party.value(QStringLiteral("iso_code")).toString();
        // A partner without a country code is not taken as foreign; only a known code that differs
        // from the default country's is.
        m_state.foreignPartner = !iso.isEmpty() && iso != WfDm()->DefaultCountryData().country_code_iso_code;
        m_state.taxStockPlace = party.value(QStringLiteral("tax_stock_place")).toString();
        m_state.groupTaxNumber = party.value(QStringLiteral("group_tax_number")).toString();
        m_state.payerMarketing = wcMarketing(party);
        const int payType = party.value(QStringLiteral("def_paytype_id")).toInt();
        // The partner's pay type is taken over only if the prefix leaves it free, the partner has
        // one and it differs from the present one. The deadline comes with it, so when the pay
        // type stays, the deadline stays too.
        if (!m_state.prefixFixesPayType && payType != 0 && payType != m_state.payerPayType) {
            m_state.suppressAfterScroll = true;
            m_state.payerPayType = payType;
            m_state.payerDeadline = party.value(QStringLiteral("cus_deadline")).toInt();
            cdb_payer_paytype->SetKeyValue(payType);
            m_state.suppressAfterScroll = false;
        }
        if (WfDm()->GetSysParamFlag(QStringLiteral("credit_warning_workform")) &&
            party.value(QStringLiteral("ptype_type")).toInt() == 2)
            customercredit();
        if (party.value(QStringLiteral("export_type")).toInt() > 0)
            dbc_export_type->SetKeyValue(party.value(QStringLiteral("export_type")));
        // The owner follows a payer it was the same as, or an empty one.
        if (m_state.ownerId == 0 || m_state.ownerId == before) {
            // The comparison uses the payer from before the choice. With payer 7 and owner 7,
            // choosing 9 makes both 9; with owner 5 the owner stays 5. The version needs no second
            // query since both are now the same partner.
            wcCopyCustomer(ce_payer, m_payer, btn_payer_memo, ce_owner, m_owner, btn_owner_memo);
            m_state.ownerId = chosen;
            m_state.ownerVersion = m_state.payerVersion;
        }
    } else if (m_state.payerId > 0) {
        // Reached when the choice was cancelled or brought no new partner. An unset owner still
        // gets the payer's id, and an order not stored yet reads its car again.
        if (m_state.ownerId == 0)
            m_state.ownerId = m_state.payerId;
        if (m_state.workOrderId <= 0 && m_state.carId > 0)
            read_car(0);
    }
    EnableOrderCustomerField();
}

void Tworkform_frm::ce_ownerButtonClick()
{
    // The old id is kept apart because it decides later whether the payer was the same partner and
    // has to follow.
    const int before = m_state.ownerId;
    int chosen = m_state.ownerId;
    const bool picked = ChooseCustomer(chosen, ce_owner, m_owner, btn_owner_memo);
    if (picked && m_state.workOrderId > 0 && chosen == m_state.ownerIdAsRead)
        read_workform(QVariant());
    if (picked && chosen != before && chosen > 0) {
        m_state.ownerId = chosen;
        if (m_state.carId > 0)
            m_state.baseDataChanged = true;
        const QVariantMap party = PartyBaseData(chosen);
        m_state.ownerMemo = party.value(QStringLiteral("memo")).toString();
        SetAlertFont(btn_owner_memo, !m_state.ownerMemo.trimmed().isEmpty());
        m_state.ownerVersion = party.value(QStringLiteral("cus_ver")).toInt();
        // The payer follows an owner it was the same as, or an empty one.
        if (m_state.payerId == 0 || m_state.payerId == before) {
            // The mirror of the payer's rule: with payer 0 or payer equal to the old owner,
            // choosing 12 as owner makes 12 the payer too. A payer that already differed is left
            // alone.
            wcCopyCustomer(ce_owner, m_owner, btn_owner_memo, ce_payer, m_payer, btn_payer_memo);
            m_state.payerId = chosen;
        }
    }
    EnableOrderCustomerField();
}

void Tworkform_frm::ce_orderButtonClick()
{
    int chosen = m_state.orderCustomerId;
    // The personal-data statement is asked while the importer limits the order's data.
    const bool picked = ChooseCustomer(chosen, ce_order, m_order, nullptr, true, true, 0, 0, false,
                                       btn_importer_pdp_limitation->isVisible());
    if (!picked)
        return;
    // The choice is kept however the relation check goes: it is the order's contact.
    m_state.orderCustomerId = chosen;
    // The relation check needs all three partners. If one is unset, the choice is kept and nothing
    // is asked.
    if (chosen <= 0 || m_state.payerId <= 0 || m_state.ownerId <= 0)
        return;
    m_state.orderMarketing = wcMarketing(PartyBaseData(chosen));
    TZRpcClientDBDataset relations;
    relations.LoadJsonResult(WfCall(QStringLiteral("service.get_vhc_cusorder_relation"),
                                    {chosen, m_state.payerId, m_state.ownerId}));
    // Any row means that a relation is already recorded, so the user is not troubled.
    if (WfHasRows(&relations))
        return;
    int partner = 0;
    // When payer and owner are one partner there is nothing to choose between, so a yes or no is
    // enough and the three-button dialog is left out.
    if (m_state.payerId == m_state.ownerId) {
        if (WfAskYesNo(WfFormat(
                2204256, "Figyelem! \"%s\" még nem szerepel \"%s\" kapcsolatai között. Hozzárendeli most?",
                {ce_order->text(), ce_payer->text()})))
            partner = m_state.payerId;
    } else {
        const int answer = ChooseContactPartner(WfFormat(
            2002981,
            "Figyelem! \"%s\" még nem szerepel \"%s\" (kölcségviselő) se a \"%s\" (tulajdonos) kapcsolatai "
            "között. Hozzárendeli most?",
            {ce_order->text(), ce_payer->text(), ce_owner->text()}));
        // Answer 1 gives the payer, 2 the owner, and 3 or a closed dialog gives 0, which skips the
        // contact editor.
        partner = answer == 1 ? m_state.payerId : answer == 2 ? m_state.ownerId : 0;
    }
    if (partner > 0) {
        int relation = 0, type = 0;
        QString typeText;
        EditCusContact(relation, WfLangId(), 0, 0, type, typeText, partner, partner, chosen, false, false,
                       false, this);
    }
}

void Tworkform_frm::ce_payerChange()
{
    if (m_state.loading)
        return;
    // Typing forgets the chosen partner but keeps what is typed: leaving the field
    // searches it.
    ClearCustomerSelection(m_state.payerId, nullptr, m_payer, btn_payer_memo);
    ce_payer->SetCustomValue(0);
    // The ordering customer goes with the payer, id and text alike, since it was chosen and
    // checked against the payer that is now forgotten.
    ClearCustomerSelection(m_state.orderCustomerId, ce_order, m_order, nullptr);
    ce_order->clear();
    EnableOrderCustomerField();
}

void Tworkform_frm::ce_ownerChange()
{
    if (m_state.loading)
        return;
    // Passing no edit keeps the typed text for ce_ownerExit to search. The ordering customer is
    // not touched here, unlike when the payer is typed over.
    ClearCustomerSelection(m_state.ownerId, nullptr, m_owner, btn_owner_memo);
    ce_owner->SetCustomValue(0);
}

void Tworkform_frm::ce_orderChange()
{
    if (m_state.loading)
        return;
    ClearCustomerSelection(m_state.orderCustomerId, nullptr, m_order, nullptr);
    ce_order->SetCustomValue(0);
}

void Tworkform_frm::ce_payerExit()
{
    // Moving to BitBtn5 must not open the partner search, and neither must a field that loses the
    // focus because it was disabled.
    if (m_state.loading || ce_payer->SoftDisabled() || focusWidget() == BitBtn5 || !ce_payer->isEnabled())
        return;
    // Only text without an id is searched. A field left untouched keeps its id and an emptied one
    // has no text, so neither opens the chooser.
    if (m_state.payerId == 0 && !ce_payer->text().trimmed().isEmpty())
        ce_payerButtonClick();
    if (!m_state.suppressAfterScroll)
        show_ziz_options();
}

void Tworkform_frm::ce_ownerExit()
{
    if (m_state.loading || ce_owner->SoftDisabled() || focusWidget() == BitBtn5)
        return;
    if (m_state.ownerId == 0 && !ce_owner->text().trimmed().isEmpty())
        ce_ownerButtonClick();
}

void Tworkform_frm::ce_orderExit()
{
    if (m_state.loading || ce_order->SoftDisabled() || focusWidget() == BitBtn5)
        return;
    // Runs the same path as the button, so a typed ordering customer passes the relation check
    // too.
    if (m_state.orderCustomerId == 0 && !ce_order->text().trimmed().isEmpty())
        ce_orderButtonClick();
    if (!m_state.suppressAfterScroll)
        show_ziz_options();
}

void Tworkform_frm::btn_importer_pdp_limitationClick()
{
    importerPdpLimitation(false);
}

void Tworkform_frm::importerPdpLimitation(bool onlyWhenMissing)
{
    // The repair order is named by its number, or by its prefix while it has none.
    TPdpDocRef refs[pdpRefCount];
    refs[pdpRepairOrder].text = e_wkf_number->text().trimmed();
    refs[pdpRepairOrder].key = m_state.workOrderId;
    // The last argument is true when the form is not open for change.
    ShowImporterPdpLimitation(refs, onlyWhenMissing, !m_state.modify);
}
