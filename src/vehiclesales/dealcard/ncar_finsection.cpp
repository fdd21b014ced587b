// The financing page's rules: the credit amount, the own contribution and the commission
// recomputed from the field the user finished, and the financier of an invoiced deal kept
// unless the user may change it.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarfinancing.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

// Returns true when the change is refused, after a message and after the edit has been put back,
// so a caller has to stop on true. The rule is asked with the stored deal state, the sales type
// now selected and the user's right to edit financial data.
bool TfrmNcar::FinancierChangeRefused()
{
    if (qiro::vhc::NcarFinancierChangeAllowed(StoredDealState(), rgrpSALES_TYPE->ItemIndex(),
                                              HasRight(QStringLiteral("ncar_edit_financial_data"), false)))
        return false;
    AppMessageDlg(GetLangText(2204263, QStringLiteral("Számlázott gépkocsi finanszírozója nem módosítható!")), mtWarning,
                  mbOK);
    // The stored financier is shown again.
    const QScopedValueRollback<bool> loading(FLoading, true);
    // FindField() may find no such column. The edit then goes back to id 0 and an empty text, the
    // same state as a deal without a financier.
    const TField *id = qryData->FindField(QStringLiteral("FINANCIER_ID"));
    const TField *name = qryData->FindField(QStringLiteral("FINANCIER_NAME"));
    cmbeFINANCIER->SetCustomValue(id ? id->AsInteger() : 0);
    cmbeFINANCIER->setText(name ? name->AsString() : QString());
    return true;
}

// m_salesTypeOption holds the last accepted option. A click is measured against it, put back to it
// on refusal, and becomes it at the end once every check has passed.
void TfrmNcar::rgrpSALES_TYPEClick()
{
    const int option = rgrpSALES_TYPE->ItemIndex();
    // While the card loads, the option is only noted as the new baseline. Without this, the first
    // real click would be compared with the option of the deal shown before.
    if (FLoading) {
        m_salesTypeOption = option;
        return;
    }
    if (option == m_salesTypeOption)
        return;
    if (!qiro::vhc::NcarSalesTypeChangeAllowed(CanModify, HasRight(QStringLiteral("ncar_edit_financial_data"), false),
                                               m_salesTypeOption, option)) {
        // The language texts can carry a line break as the two characters backslash and n, which
        // are turned into real breaks here. trimmed() drops breaks left at either end.
        QString text = GetLangText(2200002, QString()) + u'\n' + GetLangText(2200004, QString());
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        AppMessageDlg(text.trimmed(), mtWarning, mbOK);
        const QScopedValueRollback<bool> loading(FLoading, true);
        // FLoading is set for this step, so a change signal raised by it takes the loading branch
        // above and stores the option that is already there, with no second message.
        rgrpSALES_TYPE->SetItemIndex(m_salesTypeOption);
        return;
    }
    // Only a leasing is managed by the dealer itself.
    if (chk_vehicle_leasing_own_managed->isChecked() && option != 1)
        chk_vehicle_leasing_own_managed->setChecked(false);
    // Going to option 0 drops the financing data, but only below stored state 6. A deal in state 5
    // with a credit of 1000 is cleared, while the same deal in state 6 keeps its amounts.
    if (option == 0 && StoredDealState() < 6 &&
        (cmbeFINANCIER->CustomValue().toInt() > 0 || cueFIN_CREDIT_AMOUNT->Value() != 0))
        ClearFinancingFields();
    setFieldsEnabledState();
    if (cmbeFINANCIER->CustomValue().toInt() == 0 && option != 0)
        cmbeFINANCIER->setFocus();
    m_salesTypeOption = option;
    // Asked after setFieldsEnabledState(), so the group's new state counts. The fields are marked
    // as changed only if the group is still enabled.
    if (rgrpSALES_TYPE->isEnabled())
        for (int position : {1, 121, 120, 254})
            MarkFieldChanged(position);
    // A financed sale keeps an existing commission claim in line, never proposes one.
    if (option != 0 && cmbeFINANCIER->CustomValue().toInt() > 0)
        SyncCommissionClaim(cmbeFINANCIER->CustomValue().toInt(), cmbeFINANCIER->text(), true,
                            cueFIN_COMMISSION_AMOUNT->Value(), QStringLiteral("vhc_claim_type_fin_comm"));
}

// Each handler below works in the same way: amounts() takes a snapshot of the edits, a rule from
// qiro::vhc adjusts it, and show() writes it back. Call this once per form, since a second call
// would connect every handler twice. The helper lambdas are captured by value because the handlers
// outlive this method.
void TfrmNcar::connectFinancing()
{
    connect(rgrpSALES_TYPE, &TZRadioGroup::OnChange, this, [this] { rgrpSALES_TYPEClick(); });
    // Read at each use, so the deal loaded at that moment decides. A missing or null column gives
    // 0 decimals.
    const auto decimals = [this] {
        const TField *f = qryData->FindField(QStringLiteral("SELL_CURRENCY_DEC"));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    const auto amounts = [this] {
        qiro::vhc::TNcarFinancingAmounts f;
        f.sellPrice = ceSELL_PRICE_FULL_BR->Value();
        f.credit = cueFIN_CREDIT_AMOUNT->Value();
        f.selfAmount = cueFIN_SELF_SOURCE_AMOUNT->Value();
        f.selfPercent = cueFIN_SELF_SOURCE_PERCENT->Value();
        f.commission = cueFIN_COMMISSION_AMOUNT->Value();
        f.commissionPercent = cueFIN_COMMISSION_PERCENT->Value();
        return f;
    };
    // All the edits are written under FLoading, so one recomputed field does not start the rule of
    // the next. The inner block ends the guard before the positions are marked.
    const auto show = [this](const qiro::vhc::TNcarFinancingAmounts &f, const QList<int> &positions) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueFIN_CREDIT_AMOUNT->SetValue(f.credit);
            cueFIN_SELF_SOURCE_AMOUNT->SetValue(f.selfAmount);
            cueFIN_SELF_SOURCE_PERCENT->SetValue(f.selfPercent);
            cueFIN_COMMISSION_AMOUNT->SetValue(f.commission);
            cueFIN_COMMISSION_PERCENT->SetValue(f.commissionPercent);
        }
        for (int position : positions)
            MarkFieldChanged(position);
    };
    // A change of the credit or the own contribution also marks 129 and 130, the positions the
    // commission handlers mark.
    const QList<int> creditPositions{123, 124, 125, 129, 130};
    connect(cueFIN_CREDIT_AMOUNT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        {
            // cueACCOUNTING_FIN_CREDIT_AMOUNT takes the credit as it was entered, before the rule
            // runs. ceFINANCED_PRICE_BR_FOR_DEPOSIT is filled from f after the rule.
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueACCOUNTING_FIN_CREDIT_AMOUNT->SetValue(f.credit);
        }
        qiro::vhc::NcarFinancingFromCredit(f, decimals());
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceFINANCED_PRICE_BR_FOR_DEPOSIT->SetValue(f.credit);
        }
        show(f, creditPositions);
        // What the buyer pays follows the financed amount.
        RecalcSalePrices();
        SumAccounting();
    });
    connect(cueFIN_SELF_SOURCE_PERCENT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        qiro::vhc::NcarFinancingFromSelfPercent(f, decimals());
        show(f, creditPositions);
    });
    connect(cueFIN_SELF_SOURCE_AMOUNT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        qiro::vhc::NcarFinancingFromSelfAmount(f, decimals());
        show(f, creditPositions);
    });
    connect(cueFIN_COMMISSION_PERCENT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        qiro::vhc::NcarFinancingFromCommissionPercent(f, decimals());
        show(f, {129, 130});
    });
    // The insurances' commissions, and their one-off premiums on the settlement.
    struct Insurance
    {
        // premium, percent and amount form one group in which each edit recomputes the others.
        // initial and settled are a separate pair, the first being copied into the second.
        TZCurrencyEdit *premium, *percent, *amount, *initial, *settled;
        int premiumPosition, percentPosition, amountPosition;
    };
    const Insurance insurances[] = {
        {cueINS_TPI_AMOUNT_PER_YEAR, cueINS_TPI_COMMISSION_PERCENT, cueINS_TPI_COMMISSION_AMOUNT,
         cueINS_TPI_AMOUNT_INITIAL, cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, 152, 156, 157},
        {cueINS_CASCO_AMOUNT_PER_YEAR, cueINS_CASCO_COMMISSION_PERCENT, cueINS_CASCO_COMMISSION_AMOUNT,
         cueINS_CASCO_AMOUNT_INITIAL, cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL, 168, 172, 173},
    };
    for (const Insurance &ins : insurances) {
        // Marks just the field the user finished, then writes the three values back under
        // FLoading. The rule is a plain function pointer, so one body serves all three edits. ins
        // is captured as a copy, because the insurances array is gone when a handler runs.
        const auto recompute = [=, this](void (*rule)(qiro::vhc::TNcarInsuranceCommission &, int), int position) {
            if (FLoading)
                return;
            MarkFieldChanged(position);
            qiro::vhc::TNcarInsuranceCommission c{ins.premium->Value(), ins.percent->Value(), ins.amount->Value()};
            rule(c, decimals());
            const QScopedValueRollback<bool> loading(FLoading, true);
            ins.premium->SetValue(c.premium);
            ins.percent->SetValue(c.percent);
            ins.amount->SetValue(c.amount);
        };
        connect(ins.premium, &QLineEdit::editingFinished, this,
                [=] { recompute(&qiro::vhc::NcarInsuranceFromPremium, ins.premiumPosition); });
        connect(ins.percent, &QLineEdit::editingFinished, this,
                [=] { recompute(&qiro::vhc::NcarInsuranceFromPercent, ins.percentPosition); });
        // NcarInsuranceFromAmount() takes no decimals, so a lambda without captures adapts it to
        // the signature recompute() expects.
        connect(ins.amount, &QLineEdit::editingFinished, this, [=] {
            recompute([](qiro::vhc::TNcarInsuranceCommission &c, int) { qiro::vhc::NcarInsuranceFromAmount(c); },
                      ins.amountPosition);
        });
        // textChanged also fires when code sets the value, so the FLoading test is what keeps a
        // load from overwriting the settlement. The copy follows each keystroke, unlike the
        // handlers on editingFinished.
        connect(ins.initial, &QLineEdit::textChanged, this, [this, ins] {
            if (FLoading)
                return;
            {
                const QScopedValueRollback<bool> loading(FLoading, true);
                ins.settled->SetValue(ins.initial->Value());
            }
            SumAccounting();
        });
    }

    connect(cueFIN_COMMISSION_AMOUNT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        qiro::vhc::NcarFinancingFromCommissionAmount(f);
        show(f, {129, 130});
    });
}

// A single leftover is enough to go on to the clearing. With no contact and all amounts at 0, a
// name still standing in cmbeFINANCIER leads there.
void TfrmNcar::FinancierCleared()
{
    // Nothing to clear on a deal that was never financed.
    if (cmbeFINANCIER_CONTACT->CustomValue().toInt() <= 0 && cueFIN_CREDIT_AMOUNT->Value() == 0 &&
        cueFIN_SELF_SOURCE_AMOUNT->Value() == 0 && cueFIN_COMMISSION_AMOUNT->Value() == 0 &&
        cmbeFINANCIER->text().isEmpty())
        return;
    ClearFinancingFields();
    cmbeFINANCIER->setFocus();
}

// Id 0 means no financier and goes to FinancierCleared(). Otherwise an empty, editable credit
// amount gets a proposal, and the enabled state and the sale direction are brought up to date.
void TfrmNcar::FinancierChosen()
{
    if (cmbeFINANCIER->CustomValue().toInt() == 0) {
        FinancierCleared();
        return;
    }
    // The first financier of a deal finances what the buyer has still to pay.
    if (!cueFIN_CREDIT_AMOUNT->isReadOnly() && cueFIN_CREDIT_AMOUNT->Value() == 0) {
        // With a sell price of 10,000,000 and 7,500,000 in ceMaradvany_BR, the credit becomes
        // 7,500,000, the own contribution 2,500,000 and its share 25.00 percent.
        const qiro::Decimal sellPrice = qiro::Decimal::FromDouble(ceSELL_PRICE_FULL_BR->Value());
        const qiro::Decimal credit = qiro::Decimal::FromDouble(ceMaradvany_BR->Value());
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueFIN_CREDIT_AMOUNT->SetValue(credit.ToDouble());
            // A sell price of 0 would be the divisor of the percentage. The credit is then set
            // alone and the own contribution stays as it is.
            if (!sellPrice.IsZero()) {
                const qiro::Decimal own = sellPrice - credit;
                cueFIN_SELF_SOURCE_AMOUNT->SetValue(own.ToDouble());
                cueFIN_SELF_SOURCE_PERCENT->SetValue(
                    Tdata_mod::RoundDecimals(2, own.ToDouble() / sellPrice.ToDouble() * 100));
            }
        }
        for (int position : {123, 124, 125})
            MarkFieldChanged(position);
        cueFIN_CREDIT_AMOUNT->setFocus();
    }
    // Asks for an id above 0, so a negative id, which passes the zero test at the top, gets the
    // financing fields disabled.
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
    CheckSaleDirection();
}
