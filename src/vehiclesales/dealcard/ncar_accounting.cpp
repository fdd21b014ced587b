// The deal card's used-vehicle purchase page and the customer settlement page with the
// amount the buyer still has to pay.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbgrid.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/amounts.h"
#include "invoicing/other/purchasevoucher.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncaraccounting.h"
#include "vehiclesales/core/ncarchanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QPlainTextEdit>

using namespace ncarload;

namespace {

// A user's name by id, the row's name when the register has none.
void paUserNameKey(TZComboEdit *edit, const TDataSet *set, const char *name, const char *key, bool withKey)
{
    // The name comes from the register when the id is positive and Tdata_mod exists. Otherwise the
    // name stored in the row is shown, so an id of 0 with the row name "Kis" shows "Kis".
    const int id = nsValue(set, key).toInt();
    const QString stored = nsValue(set, name).toString();
    QString text = stored;
    // text starts out as the stored name, and the same name goes in as the lookup's fallback, so
    // each path leaves something usable to show.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && id > 0)
        dm->GetUserNameById(id, stored, text);
    edit->setText(text);
    // With withKey false the edit shows a name but its custom value is not touched, so nothing may
    // read the id of such a field from the edit. The employee-use and decommissioning users are
    // loaded this way.
    if (withKey)
        edit->SetCustomValue(id);
}

qiro::Decimal paAmount(TZCurrencyEdit *edit)
{
    // The edits hold doubles; amounts are turned into decimals before they are added, so that
    // binary rounding errors do not pile up in a total.
    return qiro::Decimal::FromDouble(edit->Value());
}

} // namespace

// Creates the widgets of both pages and then connects them. The load and sum methods below use
// these member pointers without testing them one by one, so the pages must be built before a deal
// is loaded. The connections come after both blocks because their handlers reach widgets of either
// page.
void TfrmNcar::buildPurchaseAndAccountingPages()
{
    {
        TNcarPageBuilder b(pcSales, ts_ucar_purchase, "ts_ucar_purchase", 0, "Beszerzés");
        // The pointer is taken by reference because the builder stores the new edit in the form's
        // member. By value, the member would stay unset and the first load would use a bad
        // pointer.
        const auto amount = [&](TZCurrencyEdit *&edit, const char *name, const char *caption) {
            b.number(edit, name, caption, "#,##0");
        };
        amount(aTervBrAr, "aTervBrAr", "Bruttó eladási ár");
        amount(aTervMinAr, "aTervMinAr", "Minimális");
        amount(aSzerzBrAr, "aSzerzBrAr", "Szerződéses bruttó ár");
        amount(cueMARKET_PRICE, "cueMARKET_PRICE", "Piaci ár");
        amount(cueOVERVALUATION_PRICE, "cueOVERVALUATION_PRICE", "Túlértékelés");
        amount(cueCREDIT_PRICE, "cueCREDIT_PRICE", "Hitelösszeg");
        amount(cuePAYMENT_PRICE, "cuePAYMENT_PRICE", "Kifizetési összeg");
        amount(cueCOMPENSATION_PRICE, "cueCOMPENSATION_PRICE", "Beszámítási összeg");
        amount(cueOTHER_PURCHASE_PRICE, "cueOTHER_PURCHASE_PRICE", "Egyéb ár");
        amount(cueOTHER_PURCHASE_PRICE_DIFF, "cueOTHER_PURCHASE_PRICE_DIFF", "Egyéb különbség");
        amount(cueOTHER_OVERVALUATION_PRICE, "cueOTHER_OVERVALUATION_PRICE", "Egyéb túlértékelés");
        amount(cuePURCHASE_PRICE, "cuePURCHASE_PRICE", "&Beszerzési ár");
        // The sell currency and its rate as the head shows them; a daily rate stays 0 here.
        b.add(dblcmbSellCurrencyUcar, "dblcmbSellCurrencyUcar", "Eladási pénznem");
        // The currency, the rate and the rate kind are display only on this page. They change
        // together through btnModifySellCurrencyClick, which also converts the prices; editing one
        // alone would leave prices in the old currency.
        dblcmbSellCurrencyUcar->setEnabled(false);
        // Rates need four decimals where prices show none: 385.25 appears with the decimals 2500,
        // while the amounts above are shown as whole numbers.
        b.number(cueSellCurrencyRateUcar, "cueSellCurrencyRateUcar", "Árfolyam", ",##0.0000;-,##0.0000");
        cueSellCurrencyRateUcar->SetReadOnly(true);
        // The two radio buttons get a parent of their own because Qt makes radio buttons exclusive
        // among siblings. Placed straight on the page they would share one group with any other
        // radio button there.
        auto *rateKind = new QWidget(b.content());
        auto *rateKindRow = new QHBoxLayout(rateKind);
        rateKindRow->setContentsMargins(0, 0, 0, 0);
        rbtnSellCurrencyRateDailyUcar = new QRadioButton(GetLangText(0, QStringLiteral("Napi árfolyam")), rateKind);
        rbtnSellCurrencyRateDailyUcar->setObjectName(QStringLiteral("rbtnSellCurrencyRateDailyUcar"));
        rbtnSellCurrencyRateFixUcar = new QRadioButton(GetLangText(0, QStringLiteral("Fix árfolyam")), rateKind);
        rbtnSellCurrencyRateFixUcar->setObjectName(QStringLiteral("rbtnSellCurrencyRateFixUcar"));
        for (QRadioButton *r : {rbtnSellCurrencyRateDailyUcar, rbtnSellCurrencyRateFixUcar}) {
            r->setEnabled(false);
            rateKindRow->addWidget(r);
        }
        b.put(rateKind);
        btnModifySellCurrency =
            new TZButton(GetLangText(0, QStringLiteral("Deviza / Árfolyam módosítás")), b.content());
        btnModifySellCurrency->setObjectName(QStringLiteral("btnModifySellCurrency"));
        b.put(btnModifySellCurrency);
        connect(btnModifySellCurrency, &QPushButton::clicked, this, [this] { btnModifySellCurrencyClick(); });
        b.add(aBeszerBizSzama, "aBeszerBizSzama", "Beszerzési bizonylat száma");
        b.add(aBeszerzesDate, "aBeszerzesDate", "Beszerzés dátuma");
        b.add(aBeszerzesModja, "aBeszerzesModja");
        aBeszerzesModja->setTitle(GetLangText(0, QStringLiteral("Beszerzés típusa")));
        // The position of an item is the stored value: LoadPurchaseFields sets the index from
        // PURCHASE_TYPE, and UpdatePurchaseVoucherButtons tests for index 2, the third item.
        // Reordering or inserting items would change the meaning of saved deals.
        aBeszerzesModja->SetItems({GetLangText(0, QStringLiteral("Idegen")), GetLangText(0, QStringLiteral("Bizományos")),
                                   GetLangText(0, QStringLiteral("Megvásárolt"))});
        aBeszerzesModja->SetColumns(3);
        b.add(aElado, "aElado", "&Eladó");
        b.add(aElado_contact, "aElado_contact", "Kapcsolattartó");
        b.memo(aMemoElado, "aMemoElado", "");
        aMemoElado->setReadOnly(true);
        b.add(cmbePURCHASE_USR, "cmbePURCHASE_USR", "Beszerző");
        b.add(deCONDITION_SURVEYING_DATE, "deCONDITION_SURVEYING_DATE", "Állapotfelmérés dátuma");
        b.add(cmbeCONDITION_SURVEYING_USR, "cmbeCONDITION_SURVEYING_USR", "Állapotfelmérő");
        {
            // The fixed cost beside the button of the cost amounts it is made of.
            auto *fix = new QWidget(b.content());
            auto *fixRow = new QHBoxLayout(fix);
            fixRow->setContentsMargins(0, 0, 0, 0);
            aJutalekFix = new TZCurrencyEdit(fix);
            aJutalekFix->setObjectName(QStringLiteral("aJutalekFix"));
            aJutalekFix->SetDisplayFormat(QStringLiteral("#,##0"));
            btnJutalekDetail = new TZButton(QStringLiteral("---"), fix);
            btnJutalekDetail->setObjectName(QStringLiteral("btnJutalekDetail"));
            // Hidden until LoadPurchaseFields has read the system parameter
            // use_ucar_consign_detail, which decides for each load whether the button appears.
            btnJutalekDetail->setVisible(false);
            fixRow->addWidget(aJutalekFix, 1);
            fixRow->addWidget(btnJutalekDetail);
            b.put(fix, "Fix költség");
            // The builder was given the wrapper widget, so the label is pointed at the edit inside
            // it; keyboard access through the label then reaches the field that takes input.
            b.lastLabel->setBuddy(aJutalekFix);
            connect(btnJutalekDetail, &QPushButton::clicked, this, [this] { btnJutalekDetailClick(); });
        }
        b.number(aJutalekSzLab, "aJutalekSzLab", "%", ",##0.00;-,##0.00");
        amount(aPDIValue, "aPDIValue", "PDI");
        amount(aJutalekTSz, "aJutalekTSz", "Jutalék (tervezett)");
        amount(aJutalekTKap, "aJutalekTKap", "Eladó kap: (tervezett)");
        amount(aJutalekMSz, "aJutalekMSz", "Jutalék (minimális)");
        amount(aJutalekMKap, "aJutalekMKap", "Eladó kap: (minimális)");
        amount(aJutalekSSz, "aJutalekSSz", "Jutalék (szerződött)");
        amount(aJutalekSKap, "aJutalekSKap", "Eladó kap: (szerződött)");
        // These six amounts are results, not input. LoadPurchaseFields fills none of them from the
        // row, so a value typed here would have no source to be compared with.
        for (TZCurrencyEdit *worked : {aJutalekTSz, aJutalekTKap, aJutalekMSz, aJutalekMKap, aJutalekSSz, aJutalekSKap})
            worked->SetReadOnly(true);
        b.add(aSzerzFelul, "aSzerzFelul", "Bizományi szerződés felülvizsgálata");
        b.add(cmbe_EMPLOYEE_USE_USR_ID, "cmbe_EMPLOYEE_USE_USR_ID", "Munkavállalói használat");
        b.add(de_EMPLOYEE_USE_FROM, "de_EMPLOYEE_USE_FROM", "Használat kezdete");
        b.add(de_EMPLOYEE_USE_TO, "de_EMPLOYEE_USE_TO", "Használat vége");
        b.add(e_EMPLOYEE_USE_PURPOSE, "e_EMPLOYEE_USE_PURPOSE", "Használat célja");
        b.add(e_EMPLOYEE_USE_DOMAIN, "e_EMPLOYEE_USE_DOMAIN", "Használat területe");
        b.box(chk_usage_obligation, "chk_usage_obligation", 0, "Tartási kötelezettség");
        b.add(de_usage_obligation, "de_usage_obligation", "Tartási kötelezettség vége");
        b.memo(lb_related_order_no, "lb_related_order_no", "Kapcsolódó rendelésszámok");
        lb_related_order_no->setReadOnly(true);
        b.box(chk_trade_in, "chk_trade_in", 0, "Beszámított");
        b.box(chk_decommissioning_flg, "chk_decommissioning_flg", 0, "Forgalomból kivont");
        b.add(cmbe_decommissioning_usr_id, "cmbe_decommissioning_usr_id", "Kivonást intézte");
        b.add(de_decommissioning_from, "de_decommissioning_from", "Kivonás kezdete");
        b.add(de_decommissioning_to, "de_decommissioning_to", "Kivonás vége");
        b.box(cbKulTax, "cbKulTax", 0, "Különbözeti ÁFA");
        b.add(ebKulTax, "ebKulTax", "");
        // The text is the name of the margin VAT code, written by UpdateMarginVatControls whenever
        // the box beside it is evaluated.
        ebKulTax->setReadOnly(true);
        BtnVetelijegy = new TZButton(GetLangText(0, QStringLiteral("Vételi jegy")), b.content());
        BtnVetelijegy->setObjectName(QStringLiteral("BtnVetelijegy"));
        b.put(BtnVetelijegy);
        BtnMegbizas = new TZButton(GetLangText(0, QStringLiteral("Bizományosi megbízás")), b.content());
        BtnMegbizas->setObjectName(QStringLiteral("BtnMegbizas"));
        b.put(BtnMegbizas);
        connect(BtnMegbizas, &QPushButton::clicked, this, [this] { BtnMegbizasClick(); });
        b.add(cmbeTax, "cmbeTax", "ÁFA kód");
        b.add(cmbeKSH, "cmbeKSH", "Statisztikai kód");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_accounting, "ts_accounting", 0, "Elszámolás");
        // Jumps to where the settled discounts and extras are kept.
        btnACCOUNTING_DISCOUNTS = new TZButton(GetLangText(0, QStringLiteral("Engedmények")), b.content());
        btnACCOUNTING_DISCOUNTS->setObjectName(QStringLiteral("btnACCOUNTING_DISCOUNTS"));
        b.put(btnACCOUNTING_DISCOUNTS);
        btnACCOUNTING_EXTRAS = new TZButton(GetLangText(0, QStringLiteral("Extrák")), b.content());
        btnACCOUNTING_EXTRAS->setObjectName(QStringLiteral("btnACCOUNTING_EXTRAS"));
        b.put(btnACCOUNTING_EXTRAS);
        btnACCOUNTING_ACCESSORIES = new TZButton(GetLangText(0, QStringLiteral("Tartozékok")), b.content());
        btnACCOUNTING_ACCESSORIES->setObjectName(QStringLiteral("btnACCOUNTING_ACCESSORIES"));
        b.put(btnACCOUNTING_ACCESSORIES);
        // Every amount of this page starts read-only; the loop after the connections opens the
        // five that are entered here. An amount added later is therefore locked unless it is put
        // in that loop too.
        const auto amount = [&](TZCurrencyEdit *&edit, const char *name, const char *caption) {
            b.number(edit, name, caption, "#,##0");
            // The edit's own read-only state: a plain line-edit one is recomputed away.
            edit->SetReadOnly(true);
        };
        // The sign in a caption tells the user how the amount enters the total, so it has to agree
        // with SumNcarAccounting. By the captions, a price of 5,000,000 with a credit of 3,000,000
        // and dues of 40,000 leaves 2,040,000 to pay.
        amount(cueACCOUNTING_SELL_PRICE_FULL, "cueACCOUNTING_SELL_PRICE_FULL", "Teljes vételár");
        amount(cueACCOUNTING_FIN_CREDIT_AMOUNT, "cueACCOUNTING_FIN_CREDIT_AMOUNT", "Hitelösszeg (-)");
        amount(cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED, "cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED",
               "Külön számlázott tartozék (+)");
        amount(cueACCOUNTING_DEPOSIT_PRICE_FULL, "cueACCOUNTING_DEPOSIT_PRICE_FULL", "Foglaló, előleg (-)");
        amount(cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, "cueACCOUNTING_INS_TPI_AMOUNT_INITIAL", "KGFB eseti díj (+)");
        amount(cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL, "cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL",
               "CASCO eseti díj (+)");
        amount(cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, "cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE",
               "HGK beszámítás kialkudott ár (-)");
        amount(cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL, "cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL",
               "HGK beszámítás tartozás (+)");
        amount(cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, "cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT",
               "Hatósági, eljárási díjak (+)");
        amount(cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT, "cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT",
               "Utalvány (-)");
        amount(cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, "cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT",
               "Egyéb bevétel (-)");
        amount(cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT, "cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT",
               "Egyéb költség (+)");
        amount(cueVEHICLE_PROPERTY_TAX_AMOUNT, "cueVEHICLE_PROPERTY_TAX_AMOUNT", "Vagyonszerzési illeték (+)");
        btnVEHICLE_PROPERTY_TAX_AMOUNT = new TZButton(QStringLiteral("..."), b.content());
        btnVEHICLE_PROPERTY_TAX_AMOUNT->setObjectName(QStringLiteral("btnVEHICLE_PROPERTY_TAX_AMOUNT"));
        btnVEHICLE_PROPERTY_TAX_AMOUNT->setToolTip(GetLangText(0, QStringLiteral("Vagyonszerzési illeték számítás")));
        b.put(btnVEHICLE_PROPERTY_TAX_AMOUNT);
        amount(cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL, "cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL",
               "Jármű engedmények (-)");
        amount(cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL,
               "cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL", "Beszámítási engedmények (-)");
        amount(cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL, "cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL",
               "Tartozék engedmények (-)");
        // This total and the payable one below are written by SumAccounting. They are outputs, so
        // they are left out of the list of terms whose change starts a new sum.
        amount(cueACCOUNTING_DISCOUNT_PRICE_FULL, "cueACCOUNTING_DISCOUNT_PRICE_FULL", "Engedmények mindösszesen (-)");
        amount(cueACCOUNTING_SUM_PAYABLE_AMOUNT, "cueACCOUNTING_SUM_PAYABLE_AMOUNT", "Fizetendő összesen");
        b.finish();
    }
    // The jumps to the pages whose amounts the settlement sums.
    connect(btnACCOUNTING_DISCOUNTS, &QPushButton::clicked, this, [this] {
        // A deal kept by discount items shows them instead of the discount page.
        if (!pcSales->isTabVisible(pcSales->indexOf(ts_discount)) && ts_discount_new) {
            ShowSalePage(ts_discount_new);
            return;
        }
        // Taken also when the discount page is hidden but ts_discount_new does not exist, so the
        // pointer test above decides between the two pages as much as the visibility does.
        ShowSalePage(ts_discount);
        ceDISCOUNT_PRICE_DEALER_BR->setFocus();
    });
    connect(btnACCOUNTING_EXTRAS, &QPushButton::clicked, this, [this] {
        // The extras sit two tab levels deep: the outer sheet is brought forward first, then the
        // inner page, and focus is set last, when the list can be seen. The inner page and the
        // list are tested because either may be absent.
        pctrlCarDataSheets->setCurrentWidget(ts_felszereltsegek);
        if (ts_extras)
            pcEquipment->setCurrentWidget(ts_extras);
        if (tvExtras)
            tvExtras->setFocus();
    });
    connect(btnACCOUNTING_ACCESSORIES, &QPushButton::clicked, this, [this] {
        // Without an accessories page the button does nothing.
        if (!ts_accessories)
            return;
        ShowSalePage(ts_accessories);
        if (tvAccessories)
            tvAccessories->setFocus();
    });
    // The property tax worked out from the deal's vehicle; what the dialog changes of the
    // vehicle stays in the dialog.
    connect(btnVEHICLE_PROPERTY_TAX_AMOUNT, &QPushButton::clicked, this, [this] {
        // The request carries data both ways: the present amount and the vehicle's kind,
        // production date and power go in, and the calculated amount comes back in the same amount
        // member.
        TVhcTaxCalc request;
        request.owner = this;
        request.amount = cueVEHICLE_PROPERTY_TAX_AMOUNT->Value();
        request.vehicleKind = ncarload::nsValue(qryData.get(), "FAJTA").toInt();
        request.productDate = ncarload::nsValue(qryData.get(), "PRODUCT_DATE").toString();
        request.powerKw = ncarload::nsValue(qryData.get(), "ENGINE_POWER_KW").toDouble();
        // The amount is taken over only when the dialog reports success. Writing it changes the
        // edit's text, which starts the new settlement sum through the connection below, so no
        // call to SumAccounting is needed here.
        if (TVehicleSalesServices::CalcPropertyTaxDialog(request))
            cueVEHICLE_PROPERTY_TAX_AMOUNT->SetValue(request.amount);
    });
    // The customer account's own amounts and the property tax are entered here (each marks
    // its position); any change of a settled amount sums the settlement again.
    for (TZCurrencyEdit *entered : {cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT,
                                    cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT,
                                    cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT, cueVEHICLE_PROPERTY_TAX_AMOUNT})
        entered->SetReadOnly(false);
    // These sixteen edits are the same sixteen that SumAccounting reads. A new term has to be
    // added in both places, or the total is either wrong or not refreshed. The two totals must
    // stay out: SumAccounting writes them, and each write would start it again.
    for (TZCurrencyEdit *term :
         {cueACCOUNTING_SELL_PRICE_FULL, cueACCOUNTING_FIN_CREDIT_AMOUNT, cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED,
          cueACCOUNTING_DEPOSIT_PRICE_FULL, cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL,
          cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL,
          cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT,
          cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT,
          cueVEHICLE_PROPERTY_TAX_AMOUNT, cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL,
          cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL, cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL})
        connect(term, &QLineEdit::textChanged, this, [this] {
            // During a load the edits are filled one after another, and a sum at each step would
            // mix amounts of the previous deal with those of the new one. LoadAccountingFields
            // sums once at its end instead.
            if (!FLoading)
                SumAccounting();
        });
}

// Copies the current deal row to the purchase page. FLoading is not set here; a caller has to hold
// it if the values written should not count as user edits, since handlers such as
// aBeszerzesModjaClick test that flag. The last steps read controls filled earlier, so the order
// matters.
void TfrmNcar::LoadPurchaseFields()
{
    const TDataSet *d = qryData.get();
    Tdata_mod *dm = Tdata_mod::Instance();
    nsNumber(aTervBrAr, d, "PLANNED_PRICE_BR");
    nsNumber(aTervMinAr, d, "PLANNED_PRICE_MINIMAL_BR");
    nsNumber(aSzerzBrAr, d, "CONTRACT_PRICE_BR");
    nsNumber(cueMARKET_PRICE, d, "MARKET_PRICE");
    nsNumber(cueOVERVALUATION_PRICE, d, "OVERVALUATION_PRICE");
    nsNumber(cueCREDIT_PRICE, d, "CREDIT_PRICE");
    nsNumber(cuePAYMENT_PRICE, d, "PAYMENT_PRICE");
    nsNumber(cueCOMPENSATION_PRICE, d, "COMPENSATION_PRICE");
    nsNumber(cueOTHER_PURCHASE_PRICE, d, "OTHER_PURCHASE_PRICE");
    nsNumber(cueOTHER_PURCHASE_PRICE_DIFF, d, "OTHER_PURCHASE_PRICE_DIFF");
    nsNumber(cueOTHER_OVERVALUATION_PRICE, d, "OTHER_OVERVALUATION_PRICE");
    nsNumber(cuePURCHASE_PRICE, d, "PURCHASE_PRICE_BR");
    nsText(aBeszerBizSzama, d, "PURCHASE_CONTRACT_NUMBER");
    nsDate(aBeszerzesDate, d, "PURCHASE_DATE");
    // An empty PURCHASE_TYPE converts to 0 and so selects the first item.
    aBeszerzesModja->SetItemIndex(nsValue(d, "PURCHASE_TYPE").toInt());
    // The seller and its contact shown from the partner register.
    const int seller = nsValue(d, "SELLER_ID").toInt();
    // The partner's id is kept as the edit's custom value, separate from the text shown.
    // UpdatePurchaseVoucherButtons and BtnVetelijegyClick read it from there, so it is set even
    // when it is 0, which stands for no seller.
    aElado->SetCustomValue(seller);
    if (seller > 0) {
        DisplayCustomer(seller, 0, aElado, aMemoElado);
    } else {
        // The form is reused from deal to deal, so without a seller the name and the memo of the
        // previous one have to be removed.
        aElado->clear();
        aMemoElado->clear();
    }
    const int sellerContact = nsValue(d, "SELLER_CONTACT_ID").toInt();
    aElado_contact->SetCustomValue(sellerContact);
    if (sellerContact > 0)
        DisplayCustomer(sellerContact, 0, aElado_contact);
    else
        aElado_contact->clear();
    // A contact belongs to a seller, so its field can be used only while there is one.
    SoftEnableControl(seller > 0, aElado_contact);
    paUserNameKey(cmbePURCHASE_USR, d, "PURCHASE_USR_NAME", "PURCHASE_USR_ID", true);
    nsDate(deCONDITION_SURVEYING_DATE, d, "CONDITION_SURVEYING_DATE");
    paUserNameKey(cmbeCONDITION_SURVEYING_USR, d, "CONDITION_SURVEYING_USR_NAME", "CONDITION_SURVEYING_USR_ID", true);
    nsNumber(aJutalekFix, d, "CONSIGN_FIX_PRICE_BR");
    nsNumber(aJutalekSzLab, d, "CONSIGN_COMMISSION_PERCENTAGE");
    // The consignment's cost details only where the installation keeps them.
    const bool costDetails = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    btnJutalekDetail->setVisible(costDetails);
    // Emptied even where cost details are not kept, so that amounts of the deal loaded before
    // cannot remain in the list and be summed again.
    FConsignCostDetails.clear();
    if (costDetails) {
        // The list has no names, only positions: its order is that of NcarConsignCostColumns.
        // Whatever reads or edits FConsignCostDetails has to keep to the same order.
        for (const qiro::vhc::TNcarChangePosition *column : qiro::vhc::NcarConsignCostColumns())
            FConsignCostDetails << nsValue(d, column->column).toDouble();
        // The row holds this value with the opposite sign: a stored -50000 is shown as 50000. Code
        // that writes the field back has to turn the sign again.
        aPDIValue->SetValue(-nsValue(d, "PDI_VALUE").toDouble());
    }
    nsDate(aSzerzFelul, d, "CONSIGN_CONTRACT_REVIEW_DATE");
    paUserNameKey(cmbe_EMPLOYEE_USE_USR_ID, d, "EMPLOYEE_USE_USR_NAME", "EMPLOYEE_USE_USR_ID", false);
    nsDate(de_EMPLOYEE_USE_FROM, d, "EMPLOYEE_USE_FROM");
    nsDate(de_EMPLOYEE_USE_TO, d, "EMPLOYEE_USE_TO");
    nsText(e_EMPLOYEE_USE_PURPOSE, d, "EMPLOYEE_USE_PURPOSE");
    nsText(e_EMPLOYEE_USE_DOMAIN, d, "EMPLOYEE_USE_DOMAIN");
    // Two kinds of flag are read on this page. USAGE_OBLIGATION and DECOMMISSIONING_FLG count as
    // set when they hold any text at all, while tradeIn has to be the letter Y, in either case.
    chk_usage_obligation->setChecked(!nsValue(d, "USAGE_OBLIGATION").toString().isEmpty());
    nsDate(de_usage_obligation, d, "USAGE_OBLIGATION_DATE");
    // The box's own enabled state is part of the test: where the user may not change the box, the
    // date stays locked even though the box is ticked.
    de_usage_obligation->setEnabled(chk_usage_obligation->isEnabled() && chk_usage_obligation->isChecked());
    lb_related_order_no->setPlainText(nsValue(d, "RELATED_ORDER_NUMBER").toString());
    chk_trade_in->setChecked(nsValue(d, "tradeIn").toString().toUpper() == u"Y");
    paUserNameKey(cmbe_decommissioning_usr_id, d, "DECOMMISSIONING_USR_NAME", "DECOMMISSIONING_USR_ID", false);
    chk_decommissioning_flg->setChecked(!nsValue(d, "DECOMMISSIONING_FLG").toString().isEmpty());
    nsDate(de_decommissioning_from, d, "DECOMMISSIONING_FROM");
    nsDate(de_decommissioning_to, d, "DECOMMISSIONING_TO");
    // The default taxes of a used sale (sector 5) of the vehicle's kind, for the tax checks.
    FVehicleKind = nsValue(d, "fajta").toInt();
    // Reset before the lookup, so that without Tdata_mod the tax checks see empty details and not
    // those of the previous vehicle.
    FUsedSaleTaxDetails = {};
    if (dm)
        dm->GetVhcDefaultTaxDetails(5, FVehicleKind, FUsedSaleTaxDetails);
    // VAT_TYPE 1 means margin VAT. The box is set before the two update calls because both read
    // it; the second also needs the purchase type and the seller id loaded above.
    cbKulTax->setChecked(nsValue(d, "VAT_TYPE").toInt() == 1);
    UpdateMarginVatControls();
    UpdatePurchaseVoucherButtons();
    nsNameKey(cmbeTax, d, "SELL_TAX_NAME", "SELL_TAX_ID");
    nsNameKey(cmbeKSH, d, "KSH_NAME", "KSH_ID");
}

// Shows or clears the name beside the margin VAT box. It reads only the box and the system
// parameters, so it can be called after any change of the box.
void TfrmNcar::UpdateMarginVatControls()
{
    // Margin VAT names the installation's margin VAT code.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (cbKulTax->isChecked() && dm) {
        QString name;
        // The system parameter gives the code's number, and the name is looked up under it among
        // the TAXCODE texts. Only the name is shown; the number is not kept in the edit.
        dm->GetLingualText(QStringLiteral("TAXCODE"), dm->GetSysParamInt(QStringLiteral("default_margin_vat_code")), 0,
                           QString(), false, name);
        ebKulTax->setText(name);
    } else {
        ebKulTax->clear();
    }
}

// Sets only what can be used, never the values. It has to run again whenever the purchase type,
// the margin VAT box or the seller changes, as it depends on all three.
void TfrmNcar::UpdatePurchaseVoucherButtons()
{
    // Margin VAT and the purchase voucher belong to a vehicle bought in ("Megvásárolt").
    Tdata_mod *dm = Tdata_mod::Instance();
    // Index 2 is the third item of the purchase types. A user without the editing right gets the
    // same result as a deal of another type: both the box and the button are off.
    const bool bought = HasRight(QStringLiteral("ucar_func_edit"), false) && aBeszerzesModja->ItemIndex() == 2;
    cbKulTax->setEnabled(bought);
    // Three things must hold together: a bought vehicle, a seller, and either margin VAT or the
    // parameter that allows the voucher without it. With type 2, seller 17 and the box unticked,
    // the button depends on the parameter alone.
    BtnVetelijegy->setEnabled(
        bought &&
        (cbKulTax->isChecked() || (dm && dm->GetSysParamFlag(QStringLiteral("hgk_purchase_ticket_difference_VAT")))) &&
        aElado->CustomValue().toInt() != 0);
}

void TfrmNcar::BtnVetelijegyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The same choice between the box and the parameter as the one that enables the button, tested
    // again before anything is saved.
    if (!cbKulTax->isChecked() && !(dm && dm->GetSysParamFlag(QStringLiteral("hgk_purchase_ticket_difference_VAT"))))
        return;
    // The voucher is made from the saved deal.
    if (btn_ok2->isEnabled()) {
        // aButtonOKClick gives no result to test here, so the outcome is read from the state it
        // leaves: changes still pending mean the save did not go through, and no voucher may be
        // made from figures that are not stored.
        aButtonOKClick();
        if (HasFieldChanges())
            return;
    }
    // With no status selected, -1 is passed on, which keeps "nothing chosen" apart from a status
    // whose number is 0.
    const int status = dblcmbCustomerStatus->currentIndex() < 0 ? -1 : dblcmbCustomerStatus->currentData().toInt();
    if (!ShowPurchaseVoucher(SelectedText("OWN_ORDER_NUMBER"), aElado->CustomValue().toInt(), status,
                             cuePURCHASE_PRICE->Value(), this))
        return;
    // The written voucher's figures: the purchase price, its number and date.
    FReloadDeal = true;
    LoadDealDataSets();
    FReloadDeal = false;
    // The row is fetched after the reload, so that it is the fresh one. Only the three fields the
    // voucher writes are refreshed, with FLoading set so that they are not taken for edits by the
    // user.
    const TDataSet *d = qryData.get();
    const QScopedValueRollback<bool> loading(FLoading, true);
    nsNumber(cuePURCHASE_PRICE, d, "PURCHASE_PRICE_BR");
    nsText(aBeszerBizSzama, d, "PURCHASE_CONTRACT_NUMBER");
    nsDate(aBeszerzesDate, d, "PURCHASE_DATE");
}

// Runs in a fixed order: save, get or make the contract number, generate the document, and save
// again only if the number is new. Stopping at the save or at the number leaves no document
// behind.
void TfrmNcar::BtnMegbizasClick()
{
    // The order is made from the saved deal; a new contract number is saved with it.
    if (!SaveCardChanges())
        return;
    const QString deal = SelectedBasicDataId();
    // A number made of spaces counts as none, so a new one is made for it.
    QString number = aBeszerBizSzama->text().trimmed();
    const bool made = number.isEmpty();
    if (made) {
        // On success number holds the new contract number; on failure the method ends before a
        // document without a number could be generated.
        if (!MakeUcarConsignContract(deal, number))
            return;
        aBeszerBizSzama->setText(number);
    }
    TNcarTemplateDocument document;
    document.basicDataId = deal;
    document.templateCode = QStringLiteral("ucar_consignation");
    document.title = BtnMegbizas->text();
    document.contractNumber = number;
    TVehicleSalesServices::GenerateNcarTemplateDocument(document);
    // The first save ran before the number was in its field, so a new one needs a second save. A
    // number that was already there was covered by the first.
    if (made)
        SaveCardChanges();
}

void TfrmNcar::aBeszerzesModjaClick()
{
    // Setting the index from code during a load is not a choice by the user, so it must neither
    // mark the deal changed nor check rights.
    if (FLoading)
        return;
    // Only a user who edits used vehicles changes how the vehicle was bought; the option
    // stored with the deal comes back otherwise.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("ucar_func_edit"))) {
        // FLoading is raised while the stored option is put back, so that if this selection calls
        // the handler again, it returns at its first test.
        const QScopedValueRollback<bool> loading(FLoading, true);
        aBeszerzesModja->SetItemIndex(nsValue(qryData.get(), "PURCHASE_TYPE").toInt());
        return;
    }
    // Reached only for a permitted change by the user. The mark registers it, and the two updates
    // then follow the new type, for instance enabling the margin VAT box when index 2 was chosen.
    MarkFieldChanged(258);
    UpdateMarginVatControls();
    UpdatePurchaseVoucherButtons();
}

// The pointer tests come first, so the question can be asked before the pages exist; the answer is
// then no.
bool TfrmNcar::AccountingShown() const
{
    return pcSales && ts_accounting && pcSales->isTabVisible(pcSales->indexOf(ts_accounting));
}

// Fills the settlement from three sources: the deal row, the price row and the discount page. The
// deposit comes from a separate call, by order number, customer and financier.
void TfrmNcar::LoadAccountingFields()
{
    // A hidden settlement page asks the server for nothing.
    if (!AccountingShown())
        return;
    const TDataSet *d = qryData.get();
    const TDataSet *p = qryDataPrices.get();
    nsNumber(cueACCOUNTING_SELL_PRICE_FULL, p, "SELL_PRICE_FULL_BR");
    nsNumber(cueACCOUNTING_FIN_CREDIT_AMOUNT, p, "FIN_CREDIT_AMOUNT");
    nsNumber(cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED, p, "ACC_PRICE_EXCLUDED_BR");
    cueACCOUNTING_DEPOSIT_PRICE_FULL->SetValue(GetVhcDepositPriceFull(nsValue(d, "OWN_ORDER_NUMBER").toString(),
                                                                      nsValue(d, "CUSTOMER_ID").toInt(),
                                                                      nsValue(d, "FINANCIER_ID").toInt(), 0));
    nsNumber(cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, d, "INS_TPI_AMOUNT_INITIAL");
    nsNumber(cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL, d, "INS_CASCO_AMOUNT_INITIAL");
    nsNumber(cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, p, "VHC_COMP_AGREED_PRICE");
    nsNumber(cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL, p, "VHC_COMP_CREDIT_PRICE");
    nsNumber(cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, d, "CUS_AC_OFFICIAL_DUES_AMOUNT");
    nsNumber(cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT, d, "CUS_AC_PAYMENT_VOUCHER_AMOUNT");
    nsNumber(cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, d, "CUS_AC_OTHER_INCOMINGS_AMOUNT");
    nsNumber(cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT, d, "CUS_AC_OTHER_OUTGOINGS_AMOUNT");
    nsNumber(cueVEHICLE_PROPERTY_TAX_AMOUNT, d, "VEHICLE_PROPERTY_TAX_AMOUNT");
    // Read from the edit of the discount page, not from a row, so that page has to be loaded
    // before this method runs or the discount of the previous deal would be settled.
    cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL->SetValue(ceDISCOUNT_PRICE_FULL_BR->Value());
    nsNumber(cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL, p, "VHC_COMP_OVERVALUATION_PRICE");
    cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL->SetValue(0);
    // Called directly because the change handlers keep silent while FLoading is set, and because
    // an amount equal to the previous deal's changes no text and would start no sum.
    SumAccounting();
}

// Works from what the edits show and not from the rows, so amounts typed but not yet saved count
// at once. FLoading is not tested here, which lets LoadAccountingFields call it during a load.
void TfrmNcar::SumAccounting()
{
    if (!AccountingShown())
        return;
    qiro::vhc::TNcarAccountingAmounts a;
    a.sellPriceFull = paAmount(cueACCOUNTING_SELL_PRICE_FULL);
    a.creditAmount = paAmount(cueACCOUNTING_FIN_CREDIT_AMOUNT);
    a.accessoriesExcluded = paAmount(cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED);
    a.deposit = paAmount(cueACCOUNTING_DEPOSIT_PRICE_FULL);
    a.tpiInitial = paAmount(cueACCOUNTING_INS_TPI_AMOUNT_INITIAL);
    a.cascoInitial = paAmount(cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL);
    a.tradeInAgreed = paAmount(cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE);
    a.tradeInCredit = paAmount(cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL);
    a.officialDues = paAmount(cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT);
    a.paymentVoucher = paAmount(cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT);
    a.otherIncomings = paAmount(cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT);
    a.otherOutgoings = paAmount(cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT);
    a.propertyTax = paAmount(cueVEHICLE_PROPERTY_TAX_AMOUNT);
    a.vehicleDiscount = paAmount(cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL);
    a.tradeInDiscount = paAmount(cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL);
    a.accessoryDiscount = paAmount(cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL);
    // The rule of what is added and what is deducted is kept in SumNcarAccounting; this method
    // only carries the amounts there and the two totals back.
    const qiro::vhc::TNcarAccountingSums sums = qiro::vhc::SumNcarAccounting(a);
    cueACCOUNTING_DISCOUNT_PRICE_FULL->SetValue(sums.discountTotal.ToDouble());
    cueACCOUNTING_SUM_PAYABLE_AMOUNT->SetValue(sums.payable.ToDouble());
}

void TfrmNcar::btnModifySellCurrencyClick()
{
    int currency = dblcmbSellCurrencyUcar->currentData().toInt();
    double rate = cueSellCurrencyRateUcar->Value();
    bool daily = rbtnSellCurrencyRateDailyUcar->isChecked();
    // The dialog writes into the variables it is given, so the old values are copied first. They
    // decide whether anything changed, and the old rate is needed to convert the prices back.
    const int oldCurrency = currency;
    const double oldRate = rate;
    const bool oldDaily = daily;
    if (!EditVhcCurrencyRate(currency, rate, daily) ||
        (currency == oldCurrency && rate == oldRate && daily == oldDaily))
        return;
    // The used sale's prices go back to the home currency at the old rate, then out at the new.
    TZCurrencyEdit *const prices[] = {aTervBrAr, aTervMinAr, aSzerzBrAr};
    // All three home amounts are worked out before any control changes, while the edits still hold
    // prices at the old rate.
    double local[3];
    // A rate of 0 means no conversion. Going from 0 to 400, the shown price is itself the home
    // amount and is converted once, at 400; going from 400 to 0, it is converted back at 400 and
    // left so.
    for (int i = 0; i < 3; ++i)
        local[i] = oldRate == 0 ? prices[i]->Value() : ConvertFromCurrency(prices[i]->Value(), oldRate);
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The head and this page each show the currency and the rate, so both sets are written
        // together. A currency missing from a list gives -1 from findData, which qMax turns into
        // the first entry.
        for (QComboBox *combo : {dblcmbSellCurrency, dblcmbSellCurrencyUcar})
            combo->setCurrentIndex(qMax(0, combo->findData(currency)));
        for (TZCurrencyEdit *edit : {cueSellCurrencyRate, cueSellCurrencyRateUcar})
            edit->SetValue(rate);
        rbtnSellCurrencyRateDaily->setChecked(daily);
        rbtnSellCurrencyRateFix->setChecked(!daily);
        rbtnSellCurrencyRateDailyUcar->setChecked(daily);
        rbtnSellCurrencyRateFixUcar->setChecked(!daily);
        // A foreign sale is kept to two decimals.
        if (qryData && qryData->Active() && qryData->RecordCount() > 0) {
            // The field is optional in the row; where it does not exist, the rest of the change
            // goes on without it.
            if (TField *decimals = qryData->FindField(QStringLiteral("SELL_CURRENCY_DEC"))) {
                qryData->Edit();
                decimals->SetValue(2);
                qryData->Post();
            }
        }
        SetCurrencyLabels();
        SetPriceFormats();
        // The prices are written after the formats are set for the new currency, so they are shown
        // in the right form from the start.
        for (int i = 0; i < 3; ++i)
            prices[i]->SetValue(rate == 0 ? local[i] : ConvertToCurrency(local[i], rate));
        RecalcRemainingAmounts(true);
    }
    // One mark stands for the whole change of currency, rate and kind. It comes after the block,
    // when FLoading has its earlier value again.
    MarkFieldChanged(302);
}

void TfrmNcar::btnJutalekDetailClick()
{
    if (!TVehicleSalesServices::EditConsignmentCostList(this, FConsignCostDetails))
        return;
    // Added as decimals: costs of 12000, 3500 and 500 give exactly 16000, and fractions such as
    // 0.1 and 0.2 give 0.3 without a binary remainder.
    qiro::Decimal sum;
    for (double amount : FConsignCostDetails)
        sum = sum + qiro::Decimal::FromDouble(amount);
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The fixed cost is replaced by the sum of its details, whatever was typed there before.
        // An empty list gives 0.
        aJutalekFix->SetValue(sum.ToDouble());
    }
    // The sum was written under FLoading, so the change is marked here by hand, and the percentage
    // field's exit handler is called as if the user had just left that field.
    MarkFieldChanged(279);
    aJutalekSzLabExit();
}
