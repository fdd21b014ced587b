// Fields of the deal card tied to others: the used-vehicle purchase prices kept in their
// differences, dates shown twice, and the holding obligation's date.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/decimal.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>

void TfrmNcar::grpbSellCurrencyRateClick()
{
    // Exclusive buttons are unticked by ticking the other one; with neither ticked on the
    // sale page both go, the exclusion lifted for the time.
    const std::pair<QRadioButton *, QRadioButton *> pairs[] = {
        {rbtnSellCurrencyRateDaily, rbtnSellCurrencyRateDailyUcar},
        {rbtnSellCurrencyRateFix, rbtnSellCurrencyRateFixUcar}};
    bool any = false;
    for (const auto &[sale, used] : pairs)
        if (sale->isChecked()) {
            used->setChecked(true);
            any = true;
        }
    if (any)
        return;
    for (const auto &[sale, used] : pairs) {
        used->setAutoExclusive(false);
        used->setChecked(false);
        used->setAutoExclusive(true);
    }
}

void TfrmNcar::connectFieldRules()
{
    // The used page shows the sale's rate, also while loading; a daily rate (stored as 0)
    // stays 0 there while the sale page shows the rate of the day in its place.
    connect(cueSellCurrencyRate, &QLineEdit::textChanged, this, [this] {
        if (!m_showingDailyRate)
            cueSellCurrencyRateUcar->SetValue(cueSellCurrencyRate->Value());
    });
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

    // The planned sale price of a used vehicle is its list price: the base (net by the
    // sale's VAT unless the margin is taxed) and the full price with the options.
    connect(aTervBrAr, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            ceLIST_PRICE_BASE_BR->SetValue(aTervBrAr->Value());
        }
        MarkFieldChanged(285);
        TakeListPriceBase(aTervBrAr->Value());
    });
    // The reported date is the card's reporting date, its box ticked exactly when set.
    {
        auto *reported = findChild<TZDateEdit *>(QStringLiteral("aDLR_REPORT_REPORTING_DATE"));
        auto *reporting = findChild<TZDateEdit *>(QStringLiteral("deREPORTING_DATE"));
        auto *reportingBox = findChild<QCheckBox *>(QStringLiteral("cbREPORTING_DATE"));
        connect(reported, &QLineEdit::textChanged, this, [this, reported, reporting, reportingBox] {
            if (FLoading || m_copyingTwin)
                return;
            // The reporting date marks its own position as a change of its own.
            const QScopedValueRollback<bool> copying(m_copyingTwin, true);
            reporting->SetDate(reported->Date());
            reportingBox->setChecked(reported->Date() != NoDate);
        });
    }

    // What is paid out to the seller leaves the rest of the purchase price to the trade-in.
    connect(cuePAYMENT_PRICE, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        const qiro::Decimal compensation = qiro::Decimal::FromDouble(cuePURCHASE_PRICE->Value()) -
                                           qiro::Decimal::FromDouble(cuePAYMENT_PRICE->Value()) -
                                           qiro::Decimal::FromDouble(cueCREDIT_PRICE->Value());
        if (compensation == qiro::Decimal::FromDouble(cueCOMPENSATION_PRICE->Value()))
            return;
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueCOMPENSATION_PRICE->SetValue(compensation.ToDouble());
        }
        // The trade-in worked out is the deal's as well.
        MarkFieldChanged(291);
    });
    connect(cuePURCHASE_PRICE, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cueOTHER_PURCHASE_PRICE_DIFF->SetValue((qiro::Decimal::FromDouble(cuePURCHASE_PRICE->Value()) -
                                                    qiro::Decimal::FromDouble(cueOTHER_PURCHASE_PRICE->Value()))
                                                       .ToDouble());
        }
        MarkFieldChanged(293);
    });
    // The consignment commission follows the prices and its terms as each is left.
    for (TZCurrencyEdit *term : {cuePURCHASE_PRICE, aTervBrAr, aTervMinAr, aJutalekFix, aJutalekSzLab, aSzerzBrAr})
        connect(term, &QLineEdit::editingFinished, this, [this] { aJutalekSzLabExit(); });
    // The site's code beside its name; the sale's currency on the used-vehicle page too.
    connect(dblcmbSiteName, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading)
            return;
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select code from site where site_id = :id"), {{QStringLiteral("id"), dblcmbSiteName->currentData()}});
        ebSiteCode->setText(rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("CODE")).toString());
    });
    connect(dblcmbSellCurrency, &QComboBox::currentIndexChanged, this, [this] {
        dblcmbSellCurrencyUcar->setCurrentIndex(qMax(0, dblcmbSellCurrencyUcar->findData(dblcmbSellCurrency->currentData())));
    });
    // A repurchase given up takes its date, amount and memo with it.
    connect(chk_repurchase, &QAbstractButton::clicked, this, [this] {
        if (FLoading)
            return;
        if (!chk_repurchase->isChecked()) {
            de_repurchase_date->SetDate(NoDate);
            cue_repurchase_amount->SetValue(0);
            mem_repurchase_memo->clear();
        }
        for (QWidget *w : {static_cast<QWidget *>(de_repurchase_date), static_cast<QWidget *>(cue_repurchase_amount),
                           static_cast<QWidget *>(mem_repurchase_memo)})
            w->setEnabled(chk_repurchase->isEnabled() && chk_repurchase->isChecked());
    });

    connect(aBeszerzesModja, &TZRadioGroup::OnChange, this, [this] { aBeszerzesModjaClick(); });
    connect(cbKulTax, &QAbstractButton::toggled, this, [this] {
        if (FLoading)
            return;
        UpdateMarginVatControls();
        UpdatePurchaseVoucherButtons();
    });
    connect(BtnVetelijegy, &QPushButton::clicked, this, [this] { BtnVetelijegyClick(); });

    // A used vehicle's payment is its purchase price less the trade-in and the credit; the
    // payment marks its own position as it changes.
    for (TZCurrencyEdit *part : {cueCOMPENSATION_PRICE, cueCREDIT_PRICE})
        connect(part, &QLineEdit::textChanged, this, [this] {
            if (FLoading)
                return;
            cuePAYMENT_PRICE->SetValue(
                (qiro::Decimal::FromDouble(cuePURCHASE_PRICE->Value()) -
                 qiro::Decimal::FromDouble(cueCOMPENSATION_PRICE->Value()) -
                 qiro::Decimal::FromDouble(cueCREDIT_PRICE->Value()))
                    .ToDouble());
        });
    // Taking a vehicle out of stock needs the stock-elimination rights.
    auto *eliminated = findChild<QCheckBox *>(QStringLiteral("cbSTOCK_ELIMINATION_INDICATOR"));
    connect(eliminated, &QAbstractButton::clicked, this, [this, eliminated] {
        if (FLoading)
            return;
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool allowed = dm && (!rgSearchUCAR->isChecked() || dm->CheckRight(QStringLiteral("ucar_stock_elimination"))) &&
                             dm->CheckRight(QStringLiteral("ncar_stock_elimination"));
        if (allowed) {
            MarkFieldChanged(215);
            return;
        }
        const QScopedValueRollback<bool> loading(FLoading, true);
        eliminated->setChecked(!eliminated->isChecked());
    });
    // The sale kind's caption follows the factory status.
    connect(dblcmbFactoryStatus, &QComboBox::currentIndexChanged, this, [this] {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!FLoading && !(dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher"))))
            SetSellAsAssetCaption();
    });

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

void TfrmNcar::aJutalekSzLabExit()
{
    // Runs also while the card loads: the commission is shown, not saved.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = ncarload::nsValue(qryData.get(), "SELL_CURRENCY_DEC").toInt();
    const qiro::Decimal percent = qiro::Decimal::FromDouble(aJutalekSzLab->Value());
    const qiro::Decimal fixed = qiro::Decimal::FromDouble(aJutalekFix->Value());
    // The PDI is shown as a cost (negative); the seller gets its amount less.
    const qiro::Decimal pdi = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"))
                                  ? qiro::Decimal::FromDouble(std::fabs(aPDIValue->Value()))
                                  : qiro::Decimal();
    const QScopedValueRollback<bool> loading(FLoading, true);
    const std::pair<TZCurrencyEdit *, std::pair<TZCurrencyEdit *, TZCurrencyEdit *>> rows[] = {
        {aTervBrAr, {aJutalekTSz, aJutalekTKap}},
        {aTervMinAr, {aJutalekMSz, aJutalekMKap}},
        {aSzerzBrAr, {aJutalekSSz, aJutalekSKap}},
    };
    for (const auto &[price, worked] : rows) {
        const qiro::Decimal gross = qiro::Decimal::FromDouble(price->Value());
        const qiro::Decimal commission = qiro::Decimal::FromDouble(
            Tdata_mod::RoundDecimals(decimals, (gross * percent / qiro::Decimal::FromDouble(100)).ToDouble()));
        worked.first->SetValue(commission.ToDouble());
        worked.second->SetValue((gross - commission - fixed - pdi).ToDouble());
    }
}
