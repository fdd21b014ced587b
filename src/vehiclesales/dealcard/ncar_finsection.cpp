// The financing page's rules: the credit amount, the own contribution and the commission
// recomputed from the field the user finished, and the financier of an invoiced deal kept
// unless the user may change it.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarfinancing.h"

#include "base/langtext.h"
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

bool TfrmNcar::FinancierChangeRefused()
{
    if (qiro::vhc::NcarFinancierChangeAllowed(StoredDealState(), rgrpSALES_TYPE->ItemIndex(),
                                              HasRight(QStringLiteral("ncar_edit_financial_data"), false)))
        return false;
    AppMessageDlg(GetLangText(2204263, QStringLiteral("Számlázott gépkocsi finanszírozója nem módosítható!")), mtWarning,
                  mbOK);
    // The stored financier is shown again.
    const QScopedValueRollback<bool> loading(FLoading, true);
    const TField *id = qryData->FindField(QStringLiteral("FINANCIER_ID"));
    const TField *name = qryData->FindField(QStringLiteral("FINANCIER_NAME"));
    cmbeFINANCIER->SetCustomValue(id ? id->AsInteger() : 0);
    cmbeFINANCIER->setText(name ? name->AsString() : QString());
    return true;
}

void TfrmNcar::connectFinancing()
{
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
    const QList<int> creditPositions{123, 124, 125, 129, 130};
    connect(cueFIN_CREDIT_AMOUNT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueACCOUNTING_FIN_CREDIT_AMOUNT->SetValue(f.credit);
        }
        qiro::vhc::NcarFinancingFromCredit(f, decimals());
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceFINANCED_PRICE_BR_FOR_DEPOSIT->SetValue(f.credit);
        }
        show(f, creditPositions);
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
    connect(cueFIN_COMMISSION_AMOUNT, &QLineEdit::editingFinished, this, [=, this] {
        if (FLoading)
            return;
        qiro::vhc::TNcarFinancingAmounts f = amounts();
        qiro::vhc::NcarFinancingFromCommissionAmount(f);
        show(f, {129, 130});
    });
}
