// Fields of the deal card tied to others: the used-vehicle purchase prices kept in their
// differences, dates shown twice, and the holding obligation's date.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScopedValueRollback>

void TfrmNcar::connectFieldRules()
{
    // The purchase prices: the overvaluation is what the purchase price is above the market.
    connect(cueMARKET_PRICE, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        const QScopedValueRollback<bool> loading(FLoading, true);
        cueOVERVALUATION_PRICE->SetValue(cuePURCHASE_PRICE->Value() - cueMARKET_PRICE->Value());
        cueOTHER_OVERVALUATION_PRICE->SetValue(cueOTHER_PURCHASE_PRICE->Value() - cueMARKET_PRICE->Value());
        MarkFieldChanged(288);
        MarkFieldChanged(294);
    });
    connect(cueOVERVALUATION_PRICE, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        const QScopedValueRollback<bool> loading(FLoading, true);
        cueMARKET_PRICE->SetValue(cuePURCHASE_PRICE->Value() - cueOVERVALUATION_PRICE->Value());
        MarkFieldChanged(287);
    });
    connect(cueOTHER_PURCHASE_PRICE, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        const QScopedValueRollback<bool> loading(FLoading, true);
        cueOTHER_PURCHASE_PRICE_DIFF->SetValue(cuePURCHASE_PRICE->Value() - cueOTHER_PURCHASE_PRICE->Value());
        cueOTHER_OVERVALUATION_PRICE->SetValue(cueOTHER_PURCHASE_PRICE->Value() - cueMARKET_PRICE->Value());
        MarkFieldChanged(293);
        MarkFieldChanged(294);
    });

    connect(aBeszerzesModja, &TZRadioGroup::OnChange, this, [this] { aBeszerzesModjaClick(); });
    connect(cbKulTax, &QAbstractButton::toggled, this, [this] {
        if (FLoading)
            return;
        UpdateMarginVatControls();
        UpdatePurchaseVoucherButtons();
    });
    connect(BtnVetelijegy, &QPushButton::clicked, this, [this] { BtnVetelijegyClick(); });

    // Dates shown twice.
    const auto mirror = [this](const char *from, const char *to) {
        auto *source = findChild<TZDateEdit *>(QLatin1String(from));
        auto *target = findChild<TZDateEdit *>(QLatin1String(to));
        connect(source, &QLineEdit::textChanged, this, [this, source, target] {
            if (FLoading)
                return;
            const QScopedValueRollback<bool> loading(FLoading, true);
            target->SetDate(source->Date());
        });
    };
    mirror("deFIRST_REGISTRATION_DATE", "deFirstInstalld");
    mirror("aDLR_REPORT_INVOICE_DATE", "deIMP_DEALER_INVOICE_DATE");

    // The holding obligation's date only with its box; clearing the box clears the date.
    connect(chk_usage_obligation, &QAbstractButton::clicked, this, [this] {
        if (FLoading)
            return;
        MarkFieldChanged(270);
        if (!chk_usage_obligation->isChecked()) {
            de_usage_obligation->SetDate(NoDate);
            MarkFieldChanged(271);
        }
        de_usage_obligation->setEnabled(chk_usage_obligation->isEnabled() && chk_usage_obligation->isChecked());
    });
}
