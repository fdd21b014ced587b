// The deal card's partner and user fields of the sale, follow-up and purchase pages: the
// button chooses a record, an edit of the text drops the chosen key, and leaving a field
// with typed but unchosen text runs the chooser with that text (a single hit is taken).

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/childnames.h"
#include "controls/controlhelpers.h"
#include "admin/worker.h"
#include "masterdata/registers/ksh.h"
#include "vehicles/basictypes/basictypes.h"
#include "controls/zcomboedit.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QScopedValueRollback>

namespace {

// Register: a code table's chooser on the key and the typed text.
enum class TNcarLookupKind { Customer, Worker, Register };

struct TNcarLookup
{
    const char *control;
    TNcarLookupKind kind;
    int preset; // customer kind or worker group
    int position;
    int (*choose)(QWidget *, int, QString &) = nullptr;
    // The worker group for a used vehicle's deal, -1 when it is the same as preset.
    int usedPreset = -1;
    // Whether typing marks the position too; false: only a choice does, so a typed text
    // left unchosen does not overwrite the stored record.
    bool typingMarks = true;
};

// The code-table choosers in one shape: the owner (the card), the current key and the
// name (in: the typed text); the chosen key, 0 when none.
int nlFuel(QWidget *, int id, QString &name)
{
    return ChooseFuel(id, name, false, false, false);
}

int nlKsh(QWidget *, int id, QString &name)
{
    int kind = 0;
    QString kindName, number, description;
    const int chosen = ChooseKshNumber(id, false, false, false, kind, kindName, number, description);
    if (chosen > 0)
        name = QStringList{kindName, number, description}.join(QStringLiteral(", "));
    return chosen;
}

int nlCancellationReason(QWidget *owner, int id, QString &name)
{
    return TVehicleSalesServices::ChooseVhcCancellationReason(owner, id, name, false);
}

// The users of the importer connection for the card's buyer.
int nlDealerPartnerUser(QWidget *owner, int, QString &name)
{
    auto *card = qobject_cast<TfrmNcar *>(owner);
    return TVehicleSalesServices::ChooseDealerPartnerUser(owner, card ? card->ceCustomer->CustomValue().toInt() : 0,
                                                          name);
}

const TNcarLookup kNcarLookups[] = {
    {"cmbeFINANCIER", TNcarLookupKind::Customer, 70, 121},
    {"cmbeFINANCIER_CONTACT", TNcarLookupKind::Customer, 0, 122},
    {"cmbeINS_TPI_INSURER", TNcarLookupKind::Customer, 60, 146},
    {"cmbeINS_TPI_PREV_INSURER", TNcarLookupKind::Customer, 60, 147},
    {"cmbeINS_CASCO_INSURER", TNcarLookupKind::Customer, 60, 163},
    {"cmbe_end_user_customer", TNcarLookupKind::Customer, 0, 242},
    {"cmbe_driver_customer", TNcarLookupKind::Customer, 0, 243},
    {"aDLR_REPORT_CUSTOMER", TNcarLookupKind::Customer, 0, 114},
    {"aElado", TNcarLookupKind::Customer, 0, 260},
    {"aElado_contact", TNcarLookupKind::Customer, 0, 261},
    {"aRETAIL_CUS", TNcarLookupKind::Customer, 0, 303},
    {"cmbeRELEASE_FINAL_REVIEW_USR", TNcarLookupKind::Worker, 0, 177},
    {"cmbeRELEASE_SCHEDULE_USR", TNcarLookupKind::Worker, 0, 179},
    {"cmbe_decommissioning_usr_id", TNcarLookupKind::Worker, 0, 275},
    {"cmbe_EMPLOYEE_USE_USR_ID", TNcarLookupKind::Worker, 0, 265},
    {"cmbeCONDITION_SURVEYING_USR", TNcarLookupKind::Worker, 0, 283},
    {"cmbePURCHASE_USR", TNcarLookupKind::Worker, 0, 282},
    {"cmbeADMINISTRATOR_USR", TNcarLookupKind::Worker, 8, 43},
    // The ordering responsible of a used vehicle is chosen from its buyers' group.
    {"ceORDERING_RESPONSIBLE_USR", TNcarLookupKind::Worker, 11, 44, nullptr, 14},
    {"ceNCAR_FINANCE_TYPE", TNcarLookupKind::Register, 0, 50, &TVehicleSalesServices::ChooseNcarFinanceType},
    {"e_bmi_category", TNcarLookupKind::Register, 0, 296, &TVehicleSalesServices::ChooseNcarBmiModelCategory},
    {"cmbeFUEL", TNcarLookupKind::Register, 0, 72, &nlFuel},
    {"cmbeKSH", TNcarLookupKind::Register, 0, 263, &nlKsh, -1, false},
    {"cmbeVHC_CANCELLATION_REASON", TNcarLookupKind::Register, 0, 205, &nlCancellationReason},
    {"cmbeVHC_CANCELLATION_REASON_PRECONTRACT", TNcarLookupKind::Register, 0, 205, &nlCancellationReason},
    {"cmbePreContractDealerUsrID", TNcarLookupKind::Register, 0, 240, &nlDealerPartnerUser},
    {"cmbeContractDealerUsrID", TNcarLookupKind::Register, 0, 241, &nlDealerPartnerUser},
    // The reserving user is sent by the reservation step itself: no position.
    {"ce_RESERVING_USR", TNcarLookupKind::Worker, 0, 0},
};

} // namespace

void TfrmNcar::connectLookups()
{
    const TZChildNames names(this);
    for (const TNcarLookup &lookup : kNcarLookups) {
        auto *edit = names.find<TZComboEdit *>(lookup.control);
        if (!edit)
            continue;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit, lookup] {
            if (m_choosingPartner)
                return;
            const QScopedValueRollback<bool> choosing(m_choosingPartner, true);
            const int before = edit->CustomValue().toInt();
            int chosen = 0;
            QString name;
            {
                const QScopedValueRollback<bool> loading(FLoading, true);
                if (lookup.kind == TNcarLookupKind::Customer) {
                    chosen = before;
                    QPlainTextEdit *memo = edit == aElado ? aMemoElado : nullptr;
                    if (!ChooseCustomer(chosen, edit, memo, nullptr, true, true, lookup.preset))
                        chosen = before;
                } else if (lookup.kind == TNcarLookupKind::Register) {
                    name = edit->text();
                    chosen = lookup.choose(this, before, name);
                    if (chosen > 0)
                        edit->setText(name);
                } else {
                    const bool used = qryData->Active() && qryData->FindField(QStringLiteral("NEW_USED_FLAG")) &&
                                      qryData->FieldByName(QStringLiteral("NEW_USED_FLAG"))->AsString() == u"used";
                    const int group = used && lookup.usedPreset >= 0 ? lookup.usedPreset : lookup.preset;
                    chosen = ChooseWorker(group, edit->text(), false, false, &name, nullptr, nullptr, true,
                                          false, 0, QString());
                    if (chosen > 0)
                        edit->setText(name);
                }
            }
            // The financing follows whatever the chooser left, a new financier or the old one.
            if (edit == cmbeFINANCIER) {
                if (chosen > 0 && chosen != before) {
                    if (FinancierChangeRefused())
                        return;
                    MarkFieldChanged(lookup.position);
                    edit->SetCustomValue(chosen);
                    setFieldsEnabledState();
                }
                FinancierChosen();
                return;
            }
            if (chosen <= 0 || chosen == before)
                return;
            edit->SetCustomValue(chosen);
            // The pre-contract's and the contract's cancellation reason are one value: the
            // reason chosen on either page shows on both.
            if (edit == cmbeVHC_CANCELLATION_REASON_PRECONTRACT || edit == cmbeVHC_CANCELLATION_REASON) {
                TZComboEdit *twin = edit == cmbeVHC_CANCELLATION_REASON
                                        ? cmbeVHC_CANCELLATION_REASON_PRECONTRACT
                                        : cmbeVHC_CANCELLATION_REASON;
                const QScopedValueRollback<bool> loading(FLoading, true);
                twin->setText(edit->text());
                twin->SetCustomValue(chosen);
            }
            if (lookup.position > 0)
                MarkFieldChanged(lookup.position);
            // A contact chosen for its partner is linked to it.
            const auto link = [&](TZComboEdit *partner) {
                int typeId = 0;
                QString typeName;
                EnsureCustomerContactLink(partner->CustomValue().toInt(), chosen, partner->text(), edit->text(),
                                          typeId, typeName);
            };
            if (edit == cmbeFINANCIER_CONTACT)
                link(cmbeFINANCIER);
            else if (edit == aElado_contact)
                link(aElado);
            // The seller's contact is open exactly while a seller is chosen.
            if (edit == aElado) {
                SoftEnableControl(true, aElado_contact);
                UpdatePurchaseVoucherButtons();
            }
        });
        connect(edit, &QLineEdit::textEdited, this, [this, edit, lookup] {
            if (FLoading)
                return;
            if (edit == cmbeFINANCIER && FinancierChangeRefused())
                return;
            edit->SetCustomValue(0);
            // The two cancellation reasons are one value: a typed reason in either leaves
            // no key behind in the other, so no stale reason is saved with the new text.
            if (edit == cmbeVHC_CANCELLATION_REASON || edit == cmbeVHC_CANCELLATION_REASON_PRECONTRACT) {
                cmbeVHC_CANCELLATION_REASON->SetCustomValue(0);
                cmbeVHC_CANCELLATION_REASON_PRECONTRACT->SetCustomValue(0);
            }
            if (lookup.position > 0 && lookup.typingMarks)
                MarkFieldChanged(lookup.position);
            // Without a financier its contact goes and the financing waits for a new one.
            if (edit == cmbeFINANCIER) {
                cmbeFINANCIER_CONTACT->clear();
                cmbeFINANCIER_CONTACT->SetCustomValue(0);
                EnableFinancingFields(false);
            }
            if (edit == aElado) {
                aMemoElado->clear();
                aElado_contact->clear();
                SoftEnableControl(false, aElado_contact);
                UpdatePurchaseVoucherButtons();
            }
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_choosingPartner && !FLoading && edit->CustomValue().toInt() == 0 &&
                !edit->text().trimmed().isEmpty())
                edit->ClickButton();
        });
    }
    connectLocatorAndProjectLookups();
}

void TfrmNcar::connectLocatorAndProjectLookups()
{
    // The storage locator, shown twice: a position chosen from the locator register goes
    // into both copies; typing is free (the typed text is the locator) and the copies follow
    // each other by their mirror.
    auto *locator = findChild<TZComboEdit *>(QStringLiteral("aTarolasiLokator"));
    auto *locator2 = findChild<TZComboEdit *>(QStringLiteral("aTarolasiLokator2"));
    for (TZComboEdit *edit : {locator, locator2}) {
        if (!edit)
            continue;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit, locator, locator2] {
            QString text = edit->text();
            if (!TVehicleSalesServices::ChooseStoringPosition(this, text) || FLoading)
                return;
            {
                const QScopedValueRollback<bool> loading(FLoading, true);
                for (TZComboEdit *copy : {locator, locator2})
                    if (copy)
                        copy->setText(text);
            }
            MarkFieldChanged(26);
        });
    }
    // The deal's project, kept by its text key: an edit of the name drops the key, leaving
    // a typed name chooses again.
    if (!e_project)
        return;
    connect(e_project, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString code = e_project->CustomValue().toString(), name;
        if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
            return;
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            e_project->setText(name);
        }
        e_project->SetCustomValue(code);
        if (!FLoading)
            MarkFieldChanged(30);
    });
    connect(e_project, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        e_project->SetCustomValue(QString());
        MarkFieldChanged(30);
    });
    connect(e_project, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && e_project->CustomValue().toString().isEmpty() && !e_project->text().trimmed().isEmpty())
            e_project->ClickButton();
    });
}
