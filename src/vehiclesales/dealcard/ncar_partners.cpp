// The customer and its contact on the deal card: chosen through the partner chooser,
// refused once the deal is no longer free, the contact linked to the customer.

#include "vehiclesales/dealcard/ncarform.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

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
    const QScopedValueRollback<bool> loading(w->FLoading, true);
    const TField *name = w->qryData->FindField(QStringLiteral("CUSTOMER_NAME"));
    const TField *contact = w->qryData->FindField(QStringLiteral("CUSTOMER_CONTACT_NAME"));
    w->ceCustomer->setText(name ? name->AsString() : QString());
    w->ceCustomer_contact->setText(contact ? contact->AsString() : QString());
}

} // namespace

void TfrmNcar::ceCustomerButtonClick()
{
    if (m_choosingPartner)
        return;
    const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
    const int before = ceCustomer->CustomValue().toInt();
    int chosen = before;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int preset = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 ? 50 : 0;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (!ChooseCustomer(chosen, ceCustomer, mCustomer, nullptr, true, true, preset, 0, true, true, true))
            chosen = before;
    }
    if (chosen != before) {
        if (StoredDealState() != 0) {
            AppMessageDlg(GetLangText(1008385, QStringLiteral("Szerződött gépkocsi vevője nem módosítható!")),
                          mtWarning, mbOK);
            ceCustomer->SetCustomValue(before);
            ncarRestorePartners(this);
            DisplayCustomer(before, 0, nullptr, mCustomer);
            return;
        }
        ceCustomer->SetCustomValue(chosen);
        MarkFieldChanged(1);
    }
    if (chosen != 0 && ceCustomer_contact->isEnabled())
        ceCustomer_contact->setFocus();
    else if (ceCustomer->isEnabled())
        ceCustomer->setFocus();
}

void TfrmNcar::ceCustomerChange()
{
    if (FLoading)
        return;
    if (StoredDealState() != 0) {
        AppMessageDlg(GetLangText(1008385, QStringLiteral("Szerződött, foglalt, felfüggesztett gépkocsi vevője nem "
                                                          "módodsítható!")),
                      mtWarning, mbOK);
        ncarRestorePartners(this);
        return;
    }
    MarkFieldChanged(1);
    ceCustomer->SetCustomValue(0);
    const QScopedValueRollback<bool> loading(FLoading, true);
    mCustomer->clear();
    ceCustomer_contact->clear();
    ceCustomer_contact->SetCustomValue(0);
    MarkFieldChanged(2);
}

void TfrmNcar::ceCustomerExit()
{
    if (m_choosingPartner || QApplication::focusWidget() == Btn_Cancel_Panel_Data)
        return;
    if (ceCustomer->CustomValue().toInt() == 0 && !ceCustomer->text().trimmed().isEmpty())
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
        const int partner = dm && dm->GetSysParamFlag(QStringLiteral("use_customer_contact_type"))
                                ? ceCustomer->CustomValue().toInt()
                                : 0;
        if (!ChooseCustomer(chosen, ceCustomer_contact, nullptr, nullptr, true, true, 0, partner))
            chosen = before;
    }
    if (chosen != before) {
        ceCustomer_contact->SetCustomValue(chosen);
        MarkFieldChanged(2);
        int typeId = 0;
        QString typeName;
        EnsureCustomerContactLink(ceCustomer->CustomValue().toInt(), chosen, ceCustomer->text(),
                                  ceCustomer_contact->text(), typeId, typeName);
    }
    if (ceCustomer_contact->CustomValue().toInt() == 0)
        ceCustomer_contact->setFocus();
}

void TfrmNcar::ceCustomer_contactChange()
{
    if (FLoading)
        return;
    ceCustomer_contact->SetCustomValue(0);
    MarkFieldChanged(2);
}

void TfrmNcar::ceCustomer_contactExit()
{
    if (!m_choosingPartner && ceCustomer_contact->CustomValue().toInt() == 0 && !ceCustomer_contact->text().trimmed().isEmpty())
        ceCustomer_contactButtonClick();
}

void TfrmNcar::ceSALESMAN_USRButtonClick()
{
    if (m_choosingPartner)
        return;
    const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
    QString name;
    const int chosen =
        ChooseWorker(8, ceSALESMAN_USR->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    if (chosen > 0 && chosen != ceSALESMAN_USR->CustomValue().toInt() && !FLoading) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceSALESMAN_USR->setText(name);
        }
        ceSALESMAN_USR->SetCustomValue(chosen);
        MarkFieldChanged(42);
    }
}
