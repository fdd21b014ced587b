// The sale tab of the deal card: its pages (media sources, discounts, financing,
// insurance, contract, invoicing, hand-over, reservation, repurchase), their loader and
// the deposit amounts of the invoicing page.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The query must return the columns ID and DESCRIPTION. The row's ID becomes the item's data, by
// which NcarSetLookupKey finds it again.
void NcarFillLookup(QComboBox *combo, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // The blank item counts too, so a list whose query returned no rows is also taken as filled
    // and is not queried again. A later call with another query leaves the items as they are.
    if (combo->count() > 0)
        return;
    // The blank must stay the first item, because NcarSetLookupKey falls back on index 0. Its key
    // of -1 lets a reader tell "nothing chosen" from a real key: the handler of the sale direction
    // ignores negative keys.
    combo->addItem(QString(), -1);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(sql, params))
        combo->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
}

// The list must be filled before this call, or no key is found. Changing the index emits
// currentIndexChanged, so a caller that does not want the change handled as the user's raises
// FLoading around the call.
void NcarSetLookupKey(QComboBox *combo, const QVariant &key)
{
    // Null goes to the blank, and so does a key that is not in the list, for instance that of an
    // entry deleted since. With the keys -1, 1 and 2, key 2 gives index 2, while key 7 gives -1
    // from findData and ends on index 0.
    const int index = key.isNull() ? 0 : combo->findData(key.toInt());
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

using namespace ncarload;

namespace {

// A moment as the user reads it: the short date, then the long time unless it is midnight.
QString nsDateTimeText(const QVariant &value)
{
    const QDateTime at = value.toDateTime();
    // An empty field gives no valid moment and so an empty text.
    if (!at.isValid())
        return QString();
    // Only exactly 00:00 counts as "no time". A value that holds a date alone converts to midnight
    // and is therefore shown as the date alone.
    return qiro::ShortDateText(at.date()) +
           (at.time() == QTime(0, 0) ? QString() : u' ' + qiro::LongTimeText(at.time()));
}

// A contract's caption: its number, a comma, two blanks and its date, the separator kept
// when a part is missing, so the caption reads the same way on every deal.
QString nsContractCaption(const TDataSet *set, const char *number, const char *date)
{
    // A number "A12" without a date gives "A12,  ", and a deal without the contract gives just the
    // comma and the blanks.
    return nsValue(set, number).toString() + QStringLiteral(",  ") + nsDateTimeText(nsValue(set, date));
}

bool nsDateSet(TZDateEdit *edit)
{
    // NoDate is what the edit holds while it is empty.
    return edit->Date() != NoDate;
}

} // namespace

// Creates the controls that LoadSaleFields later fills without testing them for null, so it must
// run before the first load. Object names matter as much as the members here: the margin switches
// find their controls by name.
void TfrmNcar::buildSalePages(QWidget *parent)
{
    ts_sales = new QWidget(parent);
    ts_sales->setObjectName(QStringLiteral("ts_sales"));
    auto *outer = new QVBoxLayout(ts_sales);
    outer->setContentsMargins(0, 0, 0, 0);
    pcSales = new TZPageControl(ts_sales);
    pcSales->setObjectName(QStringLiteral("pcSales"));
    outer->addWidget(pcSales);

    {
        // Each page is built in a block of its own, so that its builder ends with the page and
        // cannot receive controls meant for the next one.
        TNcarPageBuilder b(pcSales, ts_media, "ts_media", 0, "Média");
        // The link list buttons stand beside their box.
        const auto linkButtons = [&](TZButton *&add, const char *addName, TZButton *&del, const char *delName) {
            auto *row = new QWidget(ts_media);
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            add = new TZButton(QStringLiteral("+"), row);
            add->setObjectName(QLatin1String(addName));
            del = new TZButton(QStringLiteral("-"), row);
            del->setObjectName(QLatin1String(delName));
            layout->addWidget(add);
            layout->addWidget(del);
            layout->addStretch();
            // The row goes into the page as one widget, so the two buttons take a single place
            // there.
            b.put(row);
        };
        b.box(cbMEDIA_ADVERTISING, "cbMEDIA_ADVERTISING", 0, "Hirdetés");
        linkButtons(btnMediaAdvertisingAdd, "btnMediaAdvertisingAdd", btnMediaAdvertisingDel, "btnMediaAdvertisingDel");
        b.box(cbMEDIA_CUSTOMER_RECOMMENDATION, "cbMEDIA_CUSTOMER_RECOMMENDATION", 0, "Ügyfél ajánlás");
        linkButtons(btnMediaCustomerRecommendationAdd, "btnMediaCustomerRecommendationAdd",
                    btnMediaCustomerRecommendationDel, "btnMediaCustomerRecommendationDel");
        b.box(cbMEDIA_OTHERS, "cbMEDIA_OTHERS", 0, "Egyéb");
        b.memo(mMEDIA_OTHERS_MEMO, "mMEDIA_OTHERS_MEMO", "");
        b.box(cbMEDIA_EXTERNAL_RECOMMENDATION, "cbMEDIA_EXTERNAL_RECOMMENDATION", 0, "Külső ajánlás");
        b.box(cbMEDIA_RETURNING_CUSTOMER, "cbMEDIA_RETURNING_CUSTOMER", 0, "Visszatérő ügyfél");
        b.box(cbMEDIA_SERVICE_REPAIR_CUSTOMER, "cbMEDIA_SERVICE_REPAIR_CUSTOMER", 0, "Szervizen volt");
        b.box(cbMEDIA_TEST_VEHICLE_PROGRAM, "cbMEDIA_TEST_VEHICLE_PROGRAM", 0, "Tesztautó program");
        b.box(cbMEDIA_INCOMING_CUSTOMER, "cbMEDIA_INCOMING_CUSTOMER", 0, "Betérő ügyfél");
        b.box(cbMEDIA_WEB_INTEREST_CUSTOMER, "cbMEDIA_WEB_INTEREST_CUSTOMER", 0, "WEB-es érdeklődő");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_discount, "ts_discount", 0, "Engedmények");
        b.number(ceDISCOUNT_PERCENTAGE_DEALER_NE, "ceDISCOUNT_PERCENTAGE_DEALER_NE", "Saját engedmény % nettó", "0.00");
        b.number(ceDISCOUNT_PERCENTAGE_DEALER_BR, "ceDISCOUNT_PERCENTAGE_DEALER_BR", "Saját engedmény % bruttó", "0.00");
        b.number(ceDISCOUNT_PRICE_DEALER_NE, "ceDISCOUNT_PRICE_DEALER_NE", "Saját engedmény nettó", "0.00");
        b.number(ceDISCOUNT_PRICE_DEALER_BR, "ceDISCOUNT_PRICE_DEALER_BR", "Saját engedmény bruttó", "0.00");
        b.number(ceDISCOUNT_PERCENTAGE_ACTION_NE, "ceDISCOUNT_PERCENTAGE_ACTION_NE", "Akciós engedmény % nettó", "0.00");
        b.number(ceDISCOUNT_PERCENTAGE_ACTION_BR, "ceDISCOUNT_PERCENTAGE_ACTION_BR", "Akciós engedmény % bruttó", "0.00");
        b.number(ceDISCOUNT_PRICE_ACTION_NE, "ceDISCOUNT_PRICE_ACTION_NE", "Akciós engedmény nettó", "0.00");
        b.number(ceDISCOUNT_PRICE_ACTION_BR, "ceDISCOUNT_PRICE_ACTION_BR", "Akciós engedmény bruttó", "0.00");
        b.number(ceDISCOUNT_PERCENTAGE_FLEET_NE, "ceDISCOUNT_PERCENTAGE_FLEET_NE", "Flotta engedmény % nettó", "0.00");
        b.number(ceDISCOUNT_PERCENTAGE_FLEET_BR, "ceDISCOUNT_PERCENTAGE_FLEET_BR", "Flotta engedmény % bruttó", "0.00");
        b.number(ceDISCOUNT_PRICE_FLEET_NE, "ceDISCOUNT_PRICE_FLEET_NE", "Flotta engedmény nettó", "0.00");
        b.number(ceDISCOUNT_PRICE_FLEET_BR, "ceDISCOUNT_PRICE_FLEET_BR", "Flotta engedmény bruttó", "0.00");
        // The totals are shown in whole units while their parts show two decimals, so the figures
        // may seem not to add up: 10.40 and 10.40 make 20.80, shown as 21.
        b.number(ceDISCOUNT_PRICE_FULL_NE, "ceDISCOUNT_PRICE_FULL_NE", "Összes engedmény nettó", "#,##0");
        b.number(ceDISCOUNT_PRICE_FULL_BR, "ceDISCOUNT_PRICE_FULL_BR", "Összes engedmény bruttó", "#,##0");
        b.add(eFleetCode, "eFleetCode", "Flotta kód");
        b.box(cbFleet, "cbFleet", 0, "Flottás értékesítés");
        // The box has no column of its own on load: LoadSaleFields ticks it when the deal has a
        // marketing action.
        b.box(cbAction, "cbAction", 0, "Akció");
        b.add(ceACTION, "ceACTION", "Marketing akció");
        b.finish();
    }
    {
        TNcarPageBuilder page(pcSales, ts_financing, "ts_financing", 0, "Finanszírozás");
        // How the buyer pays stands in a group of its own: an invoiced deal keeps it only for
        // the financial data right.
        auto *group = new QGroupBox(GetLangText(0, QStringLiteral("Finanszírozás adatok")), page.content());
        group->setObjectName(QStringLiteral("grpb_financing"));
        grpb_financing = group;
        page.wide(group);
        // Two builders work on this page: b fills the group, page fills the page around it. A
        // control added through the wrong one would be closed or left open together with the wrong
        // part.
        TNcarPageBuilder b(group);
        b.add(cmbeFINANCIER, "cmbeFINANCIER", "Finanszírozó");
        b.add(cmbeFINANCIER_CONTACT, "cmbeFINANCIER_CONTACT", "Kapcsolat");
        b.add(rgrpSALES_TYPE, "rgrpSALES_TYPE");
        // The position of an item is the stored value: LoadSaleFields sets the index straight from
        // SALES_TYPE, and SalesPartner takes index 1 as leasing. New items belong at the end,
        // since reordering would change the meaning of stored deals.
        rgrpSALES_TYPE->SetItems({GetLangText(0, QStringLiteral("Készpénz")), GetLangText(0, QStringLiteral("Lízing")),
                                  GetLangText(0, QStringLiteral("Hitel")),
                                  GetLangText(0, QStringLiteral("Tartós bérlet"))});
        rgrpSALES_TYPE->SetColumns(4);
        b.add(dblcmbFIN_CURRENCY, "dblcmbFIN_CURRENCY", "Devizanem");
        b.number(cueFIN_CREDIT_AMOUNT, "cueFIN_CREDIT_AMOUNT", "Hitelösszeg", ",0.00;-,0.00");
        b.number(cueFIN_SELF_SOURCE_PERCENT, "cueFIN_SELF_SOURCE_PERCENT", "Önerő %", "0 %");
        b.number(cueFIN_SELF_SOURCE_AMOUNT, "cueFIN_SELF_SOURCE_AMOUNT", "Önerő összeg", ",0.00;-,0.00");
        b.number(cueFIN_AMOUNT_PER_MONTH, "cueFIN_AMOUNT_PER_MONTH", "Havi díj", ",0.00;-,0.00");
        b.number(cueFIN_DURATION, "cueFIN_DURATION", "Futamidő", "0");
        b.box(chk_vehicle_leasing_own_managed, "chk_vehicle_leasing_own_managed", 0, "Ügyfél intézi");
        b.memo(mFIN_MEMO, "mFIN_MEMO", "Finanszírozás megjegyzés");
        // The dealer's commission from the financier, shown with "Margin" (its claim button
        // joins the panel). It stands beside the group, not in it: an invoiced deal's
        // commission is still settled where the group is closed.
        QCheckBox *margin = nullptr;
        // The pointer is local because the box is found again by its object name, which must match
        // the entry in kMarginGroups.
        page.box(margin, "cbFIN_MARGIN_ENABLED", 0, "Margin");
        pFIN_MARGIN = new QWidget(page.content());
        pFIN_MARGIN->setObjectName(QStringLiteral("pFIN_MARGIN"));
        page.wide(pFIN_MARGIN);
        // The commission edits get a grid inside the panel, so that hiding the panel takes away
        // the whole block at once.
        TNcarPageBuilder commission(pFIN_MARGIN);
        // Without this the panel would add its own margins to those of the page and its rows would
        // stand indented.
        commission.grid()->setContentsMargins(0, 0, 0, 0);
        commission.number(cueFIN_COMMISSION_PERCENT, "cueFIN_COMMISSION_PERCENT", "Jutalék %", "0.00 %");
        commission.number(cueFIN_COMMISSION_AMOUNT, "cueFIN_COMMISSION_AMOUNT", "Jutalék összeg", ",0.00;-,0.00");
        // toggled also fires when the program changes the tick, so the commission edits follow the
        // box on loading as well as on a click.
        connect(margin, &QAbstractButton::toggled, this, [this] { ApplyMarginSwitches(); });
        page.add(cmbe_end_user_customer, "cmbe_end_user_customer", "Végfelhasználó");
        page.add(cmbe_driver_customer, "cmbe_driver_customer", "Gépkocsivezető");
        page.box(chk_fleet_company_sales, "chk_fleet_company_sales", 0, "Flottakezelőnek értékesített");
        page.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_insurance, "ts_insurance", 0, "Biztosítás");
        b.box(cbINS_TPI_SELF_CONTRACT, "cbINS_TPI_SELF_CONTRACT", 0, "Ügyfél köti");
        b.radio(rbtnINS_TPI_NEW_ENTRANT, "rbtnINS_TPI_NEW_ENTRANT", 0, "Új belépő");
        b.radio(rbtnINS_TPI_OLD_ENTRANT, "rbtnINS_TPI_OLD_ENTRANT", 0, "Nem új belépő");
        b.radio(rbtnINS_TPI_PARALLEL, "rbtnINS_TPI_PARALLEL", 0, "Párhuzamos üzemeltetés");
        b.add(cmbeINS_TPI_INSURER, "cmbeINS_TPI_INSURER", "Biztosító");
        b.add(cmbeINS_TPI_PREV_INSURER, "cmbeINS_TPI_PREV_INSURER", "Előzmény biztosító");
        b.add(eINS_TPI_PREV_LIC_PLATE_NUMBER, "eINS_TPI_PREV_LIC_PLATE_NUMBER", "Előző frsz.");
        b.add(eINS_TPI_PREV_POLICY_NUMBER, "eINS_TPI_PREV_POLICY_NUMBER", "Előző kötvsz.");
        b.add(dblcmbINS_TPI_PREV_BONUS_CLASS, "dblcmbINS_TPI_PREV_BONUS_CLASS", "Jelenlegi bónusz");
        b.add(dblcmbINS_TPI_CURR_BONUS_CLASS, "dblcmbINS_TPI_CURR_BONUS_CLASS", "Köthető bónusz");
        b.number(cueINS_TPI_AMOUNT_PER_YEAR, "cueINS_TPI_AMOUNT_PER_YEAR", "Éves díj", ",0.00;-,0.00");
        b.number(cueINS_TPI_AMOUNT_INITIAL, "cueINS_TPI_AMOUNT_INITIAL", "Eseti díj", ",0.00;-,0.00");
        b.add(dblcmbINS_TPI_PAYMENT_TYPE, "dblcmbINS_TPI_PAYMENT_TYPE", "Díjfizetés mód");
        b.add(dblcmbINS_TPI_PAYMENT_FREQ, "dblcmbINS_TPI_PAYMENT_FREQ", "Díjfizetés ütem");
        // The insurance commissions have no panel around them. ApplyMarginSwitches hides their
        // edits and labels one by one.
        QCheckBox *tpiMargin = nullptr;
        b.box(tpiMargin, "cbINS_TPI_MARGIN_ENABLED", 0, "Margin");
        connect(tpiMargin, &QAbstractButton::toggled, this, [this] { ApplyMarginSwitches(); });
        b.number(cueINS_TPI_COMMISSION_PERCENT, "cueINS_TPI_COMMISSION_PERCENT", "Jutalék %", "0.00 %");
        b.number(cueINS_TPI_COMMISSION_AMOUNT, "cueINS_TPI_COMMISSION_AMOUNT", "Jutalék összeg", ",0.00;-,0.00");
        b.box(cbINS_CASCO_SELF_CONTRACT, "cbINS_CASCO_SELF_CONTRACT", 0, "Ügyfél köti");
        b.radio(rbtnINS_CASCO_NO_CASCO, "rbtnINS_CASCO_NO_CASCO", 0, "NO CASCO");
        b.radio(rbtnINS_CASCO_BUILT_IN_CASCO, "rbtnINS_CASCO_BUILT_IN_CASCO", 0, "Beépített CASCO");
        b.add(cmbeINS_CASCO_INSURER, "cmbeINS_CASCO_INSURER", "Biztosító");
        b.number(cueINS_CASCO_SELF_SOURCE_PERCENT, "cueINS_CASCO_SELF_SOURCE_PERCENT", "Önrész %", "0 %");
        b.number(cueINS_CASCO_SELF_SOURCE_AMOUNT, "cueINS_CASCO_SELF_SOURCE_AMOUNT", "Önrész min.díj",
                 ",0.00;-,0.00");
        b.add(dblcmbINS_CASCO_PREV_BONUS_CLASS, "dblcmbINS_CASCO_PREV_BONUS_CLASS", "Jelenlegi bónusz");
        b.add(dblcmbINS_CASCO_CURR_BONUS_CLASS, "dblcmbINS_CASCO_CURR_BONUS_CLASS", "Köthető bónusz");
        b.number(cueINS_CASCO_AMOUNT_PER_YEAR, "cueINS_CASCO_AMOUNT_PER_YEAR", "Éves díj", ",0.00;-,0.00");
        b.number(cueINS_CASCO_AMOUNT_INITIAL, "cueINS_CASCO_AMOUNT_INITIAL", "Eseti díj", ",0.00;-,0.00");
        b.add(dblcmbINS_CASCO_PAYMENT_TYPE, "dblcmbINS_CASCO_PAYMENT_TYPE", "Díjfizetés mód");
        b.add(dblcmbINS_CASCO_PAYMENT_FREQ, "dblcmbINS_CASCO_PAYMENT_FREQ", "Díjfizetés ütem");
        QCheckBox *cascoMargin = nullptr;
        b.box(cascoMargin, "cbINS_CASCO_MARGIN_ENABLED", 0, "Margin");
        connect(cascoMargin, &QAbstractButton::toggled, this, [this] { ApplyMarginSwitches(); });
        b.number(cueINS_CASCO_COMMISSION_PERCENT, "cueINS_CASCO_COMMISSION_PERCENT", "Jutalék %", "0.00 %");
        b.number(cueINS_CASCO_COMMISSION_AMOUNT, "cueINS_CASCO_COMMISSION_AMOUNT", "Jutalék összeg", ",0.00;-,0.00");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_contract, "ts_contract", 0, "Szerződés");
        b.add(dblcmbExportType, "dblcmbExportType", "Értékesítés iránya");
        b.box(cbBRUTTO_CONTRACT_INDICATOR, "cbBRUTTO_CONTRACT_INDICATOR", 0, "Bruttó szerződés");
        b.add(gLabelEloszerz, "gLabelEloszerz", "Előszerződés");
        b.add(cmbeVHC_CANCELLATION_REASON_PRECONTRACT, "cmbeVHC_CANCELLATION_REASON_PRECONTRACT", "Elállás oka");
        // lastLabel holds the label of the latest add, so it must be taken before the next control
        // is added. It is kept because LoadSaleFields shows and hides it together with its edit.
        lbVHC_CANCELLATION_REASON_PRECONTRACT = b.lastLabel;
        lbVHC_CANCELLATION_REASON_PRECONTRACT->setObjectName(QStringLiteral("lbVHC_CANCELLATION_REASON_PRECONTRACT"));
        b.add(gLabelVegszerz, "gLabelVegszerz", "Végszerződés");
        b.add(cmbeVHC_CANCELLATION_REASON, "cmbeVHC_CANCELLATION_REASON", "Elállás oka");
        lbVHC_CANCELLATION_REASON = b.lastLabel;
        lbVHC_CANCELLATION_REASON->setObjectName(QStringLiteral("lbVHC_CANCELLATION_REASON"));
        b.add(cmbePreContractDealerUsrID, "cmbePreContractDealerUsrID", "Előszerződés partner felhasználó");
        // No member is kept for this label; its object name is the way to reach it later.
        b.lastLabel->setObjectName(QStringLiteral("lPreContractDealerUsrID"));
        b.add(cmbeContractDealerUsrID, "cmbeContractDealerUsrID", "Szerződés partner felhasználó");
        b.lastLabel->setObjectName(QStringLiteral("lContractDealerUsrID"));
        b.memo(contr_memo, "contr_memo", "Megjegyzés");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_invoice, "ts_invoice", 0, "Számlázás");
        b.number(ceSELL_PRICE_FULL_BR_IN_INVOICE, "ceSELL_PRICE_FULL_BR_IN_INVOICE", "Mindösszesen bruttó",
                 "#,##0.00");
        // The user cannot type over the invoice total here.
        ceSELL_PRICE_FULL_BR_IN_INVOICE->SetReadOnly(true);
        b.number(ceFINANCED_PRICE_BR_FOR_DEPOSIT, "ceFINANCED_PRICE_BR_FOR_DEPOSIT", "Finanszírozott összeg",
                 ",0.00;-,0.00");
        b.number(ceCUS_DEPOSIT_FULL_PRICE_BR, "ceCUS_DEPOSIT_FULL_PRICE_BR", "Vevőnek kiállított előlegek",
                 ",0.00;-,0.00");
        b.number(ceDEPOSIT_FULL_PRICE_BR, "ceDEPOSIT_FULL_PRICE_BR", "Eddig kiállított előlegek", ",0.00;-,0.00");
        // The deposit still to pay is the head's deposit edit, kept where the prices stand.
        b.box(chbDepositInContractCurrency, "chbDepositInContractCurrency", 0, "Előleg a szerződés pénznemében");
        // While the box is hidden, LoadDepositAmounts treats it as not ticked, whatever its state.
        chbDepositInContractCurrency->setVisible(false);
        b.number(ceINCLUSION_PRICE_BR, "ceINCLUSION_PRICE_BR", "HGK beszámítási összeg", "#,##0.00");
        b.box(cbKerekit, "cbKerekit", 0, "Számlák végösszegének kerekítése");
        b.memo(mINVOICING_MEMO, "mINVOICING_MEMO", "Megjegyzés");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_release, "ts_release", 0, "Átadás");
        b.box(cbRELEASE_FINAL_REVIEW, "cbRELEASE_FINAL_REVIEW", 0, "Átadás előtti ellenőrzés");
        b.add(cmbeRELEASE_FINAL_REVIEW_USR, "cmbeRELEASE_FINAL_REVIEW_USR", "Ellenőrizte");
        b.add(deRELEASE_FINAL_REVIEW_DATE, "deRELEASE_FINAL_REVIEW_DATE", "Ellenőrzés dátuma");
        b.box(cbRELEASE_SCHEDULE, "cbRELEASE_SCHEDULE", 0, "Időpont egyeztetés");
        b.add(cmbeRELEASE_SCHEDULE_USR, "cmbeRELEASE_SCHEDULE_USR", "Egyeztette");
        b.add(deRELEASE_SCHEDULE_DATE, "deRELEASE_SCHEDULE_DATE", "Egyeztetés dátuma");
        b.add(deRELEASE_PLANNED_DATE_SALES, "deRELEASE_PLANNED_DATE_SALES", "Tervezett átadás dátum");
        b.add(deRELEASE_DATE_SALES, "deRELEASE_DATE_SALES", "Tényleges átadás dátum");
        b.box(chk_welcome_package, "chk_welcome_package", 0, "Üdvözlő csomag");
        b.memo(mRELEASE_MEMO, "mRELEASE_MEMO", "Átadás megjegyzés");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_reserve, "ts_reserve", 0, "Foglalás");
        b.add(ce_RESERVING_USR, "ce_RESERVING_USR", "Foglaló");
        b.add(e_RESERVING_DATE, "e_RESERVING_DATE", "Foglalás dátuma");
        // The text is composed by nsDateTimeText for reading only and is not meant to be parsed
        // back.
        e_RESERVING_DATE->setReadOnly(true);
        b.add(de_RESERVING_DATE_FROM, "de_RESERVING_DATE_FROM", "Foglalás kezdete");
        b.add(de_RESERVING_DATE_TO, "de_RESERVING_DATE_TO", "Foglalás vége");
        b.memo(m_reserve_memo, "m_reserve_memo", "Megjegyzés");
        b.finish();
    }
    {
        TNcarPageBuilder b(pcSales, ts_repurchase, "ts_repurchase", 0, "Visszavásárlás");
        b.box(chk_repurchase, "chk_repurchase", 0, "Visszavásárlás");
        b.add(de_repurchase_date, "de_repurchase_date", "Visszavásárlás időpontja");
        b.number(cue_repurchase_amount, "cue_repurchase_amount", "Visszavásárlási összeg", "#,##0.00");
        b.memo(mem_repurchase_memo, "mem_repurchase_memo", "Visszavásárlási megjegyzés");
        b.finish();
    }

    buildPurchaseAndAccountingPages();

    // The media link buttons follow their box.
    connect(cbMEDIA_ADVERTISING, &QCheckBox::toggled, this, [this](bool on) {
        // The recommendation buttons below follow their own box in the same way; the two pairs do
        // not affect each other.
        btnMediaAdvertisingAdd->setEnabled(on);
        btnMediaAdvertisingDel->setEnabled(on);
    });
    connect(cbMEDIA_CUSTOMER_RECOMMENDATION, &QCheckBox::toggled, this, [this](bool on) {
        btnMediaCustomerRecommendationAdd->setEnabled(on);
        btnMediaCustomerRecommendationDel->setEnabled(on);
    });
    // toggled is not emitted for the state a box starts with, so the buttons must be disabled here
    // to match the boxes, which start without a tick.
    for (TZButton *b : {btnMediaAdvertisingAdd, btnMediaAdvertisingDel, btnMediaCustomerRecommendationAdd,
                        btnMediaCustomerRecommendationDel})
        b->setEnabled(false);
    // clicked comes from the user, not from setChecked, so ticking the box in code does not reload
    // the amounts.
    connect(chbDepositInContractCurrency, &QCheckBox::clicked, this, [this] {
        if (FLoading)
            return;
        // The deposits are read again in the chosen currency first, then labels and formats change
        // to it, and the remaining amounts are worked out last, from the new figures.
        LoadDepositAmounts();
        SetCurrencyLabels();
        SetPriceFormats();
        RecalcRemainingAmounts(false);
    });
}

// Takes the deal's own fields from qryData and its prices and discounts from qryDataPrices.
// Several controls have no column and are derived from others already filled, so the order of the
// blocks matters: lists before keys, amounts before the boxes and totals that depend on them.
void TfrmNcar::LoadSaleFields()
{
    const TDataSet *d = qryData.get();
    const TDataSet *p = qryDataPrices.get();
    // The look-up lists, filled once.
    NcarFillLookup(dblcmbFIN_CURRENCY, QStringLiteral("select currency_id id, iso_code description from currency "
                                                      "where deleted is null order by currency_id"));
    // The lists come before the keys set further down: in an empty list no key would be found and
    // the deal's stored choice would not show.
    NcarFillLookup(dblcmbExportType, QStringLiteral("select item_id id, description from code_list where list_name = "
                                                    ":list and deleted is null order by item_id"),
                   {{QStringLiteral("list"), QStringLiteral("export_type")}});
    // The name of the list is bound as a parameter, so one query text serves each of the code
    // lists.
    const auto codeList = [](QComboBox *combo, const char *list) {
        NcarFillLookup(combo,
                       QStringLiteral("select item_id id, description from code_list where list_name = :list and "
                                      "deleted is null order by item_id"),
                       {{QStringLiteral("list"), QLatin1String(list)}});
    };
    // The four combos offer the same classes, but each holds its own items, so each runs the query
    // on its first load.
    for (QComboBox *c : {dblcmbINS_TPI_PREV_BONUS_CLASS, dblcmbINS_TPI_CURR_BONUS_CLASS,
                         dblcmbINS_CASCO_PREV_BONUS_CLASS, dblcmbINS_CASCO_CURR_BONUS_CLASS})
        codeList(c, "ins_bonus_class");
    codeList(dblcmbINS_TPI_PAYMENT_TYPE, "ins_payment_type");
    codeList(dblcmbINS_CASCO_PAYMENT_TYPE, "ins_payment_type");
    codeList(dblcmbINS_TPI_PAYMENT_FREQ, "ins_payment_freq");
    codeList(dblcmbINS_CASCO_PAYMENT_FREQ, "ins_payment_freq");

    // Media sources.
    nsFlag(cbMEDIA_ADVERTISING, d, "MEDIA_ADVERTISING");
    // Set here as well as in the toggled handler, which stays silent when the loaded tick equals
    // the one already there.
    btnMediaAdvertisingAdd->setEnabled(cbMEDIA_ADVERTISING->isChecked());
    btnMediaAdvertisingDel->setEnabled(cbMEDIA_ADVERTISING->isChecked());
    nsFlag(cbMEDIA_CUSTOMER_RECOMMENDATION, d, "MEDIA_CUSTOMER_RECOMMENDATION");
    btnMediaCustomerRecommendationAdd->setEnabled(cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
    btnMediaCustomerRecommendationDel->setEnabled(cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
    nsFlag(cbMEDIA_OTHERS, d, "MEDIA_OTHERS");
    nsMemo(mMEDIA_OTHERS_MEMO, d, "MEDIA_OTHERS_MEMO");
    nsFlag(cbMEDIA_EXTERNAL_RECOMMENDATION, d, "MEDIA_EXTERNAL_RECOMMENDATION");
    nsFlag(cbMEDIA_RETURNING_CUSTOMER, d, "MEDIA_RETURNING_CUSTOMER");
    nsFlag(cbMEDIA_SERVICE_REPAIR_CUSTOMER, d, "MEDIA_SERVICE_REPAIR_CUSTOMER");
    nsFlag(cbMEDIA_TEST_VEHICLE_PROGRAM, d, "MEDIA_TEST_VEHICLE_PROGRAM");
    nsFlag(cbMEDIA_INCOMING_CUSTOMER, d, "MEDIA_INCOMING_CUSTOMER");
    nsFlag(cbMEDIA_WEB_INTEREST_CUSTOMER, d, "MEDIA_WEB_INTEREST_CUSTOMER");

    // Discounts: each percentage stands in its net and its gross edit.
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_DEALER_NE, ceDISCOUNT_PERCENTAGE_DEALER_BR})
        nsNumber(e, p, "DISCOUNT_PERCENTAGE_DEALER");
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR})
        nsNumber(e, p, "DISCOUNT_PERCENTAGE_ACTION");
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR})
        nsNumber(e, p, "DISCOUNT_PERCENTAGE_FLEET");
    // The amounts are read as stored, net and gross each from its own column. They are not worked
    // out again from the percentages, so loading cannot shift them by a rounding.
    nsNumber(ceDISCOUNT_PRICE_DEALER_NE, p, "DISCOUNT_PRICE_DEALER_NE");
    nsNumber(ceDISCOUNT_PRICE_DEALER_BR, p, "DISCOUNT_PRICE_DEALER_BR");
    nsNumber(ceDISCOUNT_PRICE_ACTION_NE, p, "DISCOUNT_PRICE_ACTION_NE");
    nsNumber(ceDISCOUNT_PRICE_ACTION_BR, p, "DISCOUNT_PRICE_ACTION_BR");
    nsNumber(ceDISCOUNT_PRICE_FLEET_NE, p, "DISCOUNT_PRICE_FLEET_NE");
    nsNumber(ceDISCOUNT_PRICE_FLEET_BR, p, "DISCOUNT_PRICE_FLEET_BR");
    nsNumber(ceDISCOUNT_PRICE_FULL_NE, p, "DISCOUNT_PRICE_FULL_NE");
    nsNumber(ceDISCOUNT_PRICE_FULL_BR, p, "DISCOUNT_PRICE_FULL_BR");
    nsText(eFleetCode, d, "FLEET_CODE");
    nsFlag(cbFleet, d, "FLEET");
    nsNameKey(ceACTION, d, "ACTION_DESC", "ACTION_ID");
    // Depends on the line above: the tick follows the name just loaded into the action's edit, so
    // a deal without an action clears it.
    cbAction->setChecked(!ceACTION->text().isEmpty());

    // Financing.
    nsNameKey(cmbeFINANCIER, d, "FINANCIER_NAME", "FINANCIER_ID");
    nsNameKey(cmbeFINANCIER_CONTACT, d, "FINANCIER_CONTACT_NAME", "FINANCIER_CONTACT_ID");
    // An empty SALES_TYPE becomes 0 and so selects the first item, "Készpénz".
    rgrpSALES_TYPE->SetItemIndex(nsValue(d, "SALES_TYPE").toInt());
    // Keeps the choice as the control took it over, read back from the control and not from the
    // field.
    m_salesTypeOption = rgrpSALES_TYPE->ItemIndex();
    // Must be loaded before the invoicing block, which copies this edit's value into the financed
    // amount there.
    nsNumber(cueFIN_CREDIT_AMOUNT, d, "FIN_CREDIT_AMOUNT");
    nsNumber(cueFIN_SELF_SOURCE_PERCENT, d, "FIN_SELF_SOURCE_PERCENT");
    nsNumber(cueFIN_SELF_SOURCE_AMOUNT, d, "FIN_SELF_SOURCE_AMOUNT");
    nsNumber(cueFIN_AMOUNT_PER_MONTH, d, "FIN_AMOUNT_PER_MONTH");
    nsNumber(cueFIN_DURATION, d, "FIN_DURATION");
    NcarSetLookupKey(dblcmbFIN_CURRENCY, nsValue(d, "FIN_CURRENCY_ID"));
    nsNumber(cueFIN_COMMISSION_PERCENT, d, "FIN_COMMISSION_PERCENT");
    nsNumber(cueFIN_COMMISSION_AMOUNT, d, "FIN_COMMISSION_AMOUNT");
    nsMemo(mFIN_MEMO, d, "FIN_MEMO");
    nsNameKey(cmbe_end_user_customer, d, "end_user_customer_name", "end_user_customer_id");
    nsNameKey(cmbe_driver_customer, d, "driver_customer_name", "driver_customer_id");
    nsFlag(chk_fleet_company_sales, d, "FLEET_COMPANY_SALES");
    nsFlag(chk_welcome_package, d, "WELCOME_PACKAGE");
    nsFlag(chk_vehicle_leasing_own_managed, d, "VEHICLE_LEASING_OWN_MANAGED");

    // Contract.
    NcarSetLookupKey(dblcmbExportType, nsValue(d, "EXPORT_TYPE"));
    // The captions are composed even when the deal has no contract yet, so the text of the deal
    // shown before does not stay.
    gLabelEloszerz->setText(nsContractCaption(d, "ELOSZERZODES_SZAMA", "ELOSZERZODES_DATE"));
    gLabelVegszerz->setText(nsContractCaption(d, "VEGSZERZODES_SZAMA", "VEGSZERZODES_DATE"));
    nsFlag(cbBRUTTO_CONTRACT_INDICATOR, d, "BRUTTO_CONTRACT_INDICATOR");
    nsMemo(contr_memo, d, "contr_memo");
    nsNameKey(cmbeVHC_CANCELLATION_REASON, d, "VHC_CANCELLATION_REASON_NAME", "VHC_CANCELLATION_REASON_ID");
    // Reads the same two columns as the edit of the final contract, so after a load both edits
    // hold the same reason.
    nsNameKey(cmbeVHC_CANCELLATION_REASON_PRECONTRACT, d, "VHC_CANCELLATION_REASON_NAME",
              "VHC_CANCELLATION_REASON_ID");
    // A withdrawal reason shows itself and its label only when there is one.
    cmbeVHC_CANCELLATION_REASON_PRECONTRACT->setVisible(!cmbeVHC_CANCELLATION_REASON_PRECONTRACT->text().isEmpty());
    // isHidden gives the edit's own flag. isVisible would also be false while the page is not in
    // front, and the label would then disappear although the edit has a reason to show.
    lbVHC_CANCELLATION_REASON_PRECONTRACT->setVisible(!cmbeVHC_CANCELLATION_REASON_PRECONTRACT->isHidden());
    cmbeVHC_CANCELLATION_REASON->setVisible(!cmbeVHC_CANCELLATION_REASON->text().isEmpty());
    lbVHC_CANCELLATION_REASON->setVisible(!cmbeVHC_CANCELLATION_REASON->isHidden());
    // The partner's users of the contracts exist only where the importer works through
    // this system.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both settings must hold. Otherwise the two edits are not filled here and keep what they
    // have.
    if (dm && dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled")) &&
        dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4) {
        nsNameKey(cmbePreContractDealerUsrID, d, "PRECONTRACT_DEALER_USR_NAME", "PRECONTRACT_DEALER_USR_ID");
        nsNameKey(cmbeContractDealerUsrID, d, "CONTRACT_DEALER_USR_NAME", "CONTRACT_DEALER_USR_ID");
    }

    // Invoicing.
    ceFINANCED_PRICE_BR_FOR_DEPOSIT->SetValue(cueFIN_CREDIT_AMOUNT->Value());
    // The deposits depend on the deal's status, customer and financier, all read from the row and
    // not from the edits.
    LoadDepositAmounts();
    nsNumber(ceINCLUSION_PRICE_BR, p, "VHC_COMP_COMPENSATION_PRICE");
    // The tick stands for the value 0: 0 or an empty field ticks the box, any other number clears
    // it. setChecked does not emit clicked, so loading is not taken for the user's choice.
    cbKerekit->setChecked(nsValue(d, "invoice_round_gk_cus").toInt() == 0);
    nsMemo(mINVOICING_MEMO, d, "INVOICING_MEMO");

    // Insurance.
    nsFlag(cbINS_TPI_SELF_CONTRACT, d, "INS_TPI_SELF_CONTRACT");
    nsFlag(rbtnINS_TPI_NEW_ENTRANT, d, "INS_TPI_NEW_ENTRANT");
    nsFlag(rbtnINS_TPI_OLD_ENTRANT, d, "INS_TPI_OLD_ENTRANT");
    nsFlag(rbtnINS_TPI_PARALLEL, d, "INS_TPI_PARALLEL");
    nsNameKey(cmbeINS_TPI_INSURER, d, "INS_TPI_INSURER_NAME", "INS_TPI_INSURER_ID");
    nsNameKey(cmbeINS_TPI_PREV_INSURER, d, "INS_TPI_PREV_INSURER_NAME", "INS_TPI_PREV_INSURER_ID");
    nsText(eINS_TPI_PREV_LIC_PLATE_NUMBER, d, "INS_TPI_PREV_LIC_PLATE_NUMBER");
    nsText(eINS_TPI_PREV_POLICY_NUMBER, d, "INS_TPI_PREV_POLICY_NUMBER");
    NcarSetLookupKey(dblcmbINS_TPI_PREV_BONUS_CLASS, nsValue(d, "INS_TPI_PREV_BONUS_CLASS_ID"));
    NcarSetLookupKey(dblcmbINS_TPI_CURR_BONUS_CLASS, nsValue(d, "INS_TPI_CURR_BONUS_CLASS_ID"));
    nsNumber(cueINS_TPI_AMOUNT_PER_YEAR, d, "INS_TPI_AMOUNT_PER_YEAR");
    nsNumber(cueINS_TPI_AMOUNT_INITIAL, d, "INS_TPI_AMOUNT_INITIAL");
    NcarSetLookupKey(dblcmbINS_TPI_PAYMENT_TYPE, nsValue(d, "INS_TPI_PAYMENT_TYPE_ID"));
    NcarSetLookupKey(dblcmbINS_TPI_PAYMENT_FREQ, nsValue(d, "INS_TPI_PAYMENT_FREQ_ID"));
    nsNumber(cueINS_TPI_COMMISSION_PERCENT, d, "INS_TPI_COMMISSION_PERCENT");
    nsNumber(cueINS_TPI_COMMISSION_AMOUNT, d, "INS_TPI_COMMISSION_AMOUNT");
    nsFlag(cbINS_CASCO_SELF_CONTRACT, d, "INS_CASCO_SELF_CONTRACT");
    nsFlag(rbtnINS_CASCO_NO_CASCO, d, "INS_CASCO_NO_CASCO");
    nsFlag(rbtnINS_CASCO_BUILT_IN_CASCO, d, "INS_CASCO_BUILT_IN_CASCO");
    nsNameKey(cmbeINS_CASCO_INSURER, d, "INS_CASCO_INSURER_NAME", "INS_CASCO_INSURER_ID");
    nsNumber(cueINS_CASCO_SELF_SOURCE_PERCENT, d, "INS_CASCO_SELF_SOURCE_PERCENT");
    nsNumber(cueINS_CASCO_SELF_SOURCE_AMOUNT, d, "INS_CASCO_SELF_SOURCE_AMOUNT");
    NcarSetLookupKey(dblcmbINS_CASCO_PREV_BONUS_CLASS, nsValue(d, "INS_CASCO_PREV_BONUS_CLASS_ID"));
    NcarSetLookupKey(dblcmbINS_CASCO_CURR_BONUS_CLASS, nsValue(d, "INS_CASCO_CURR_BONUS_CLASS_ID"));
    nsNumber(cueINS_CASCO_AMOUNT_PER_YEAR, d, "INS_CASCO_AMOUNT_PER_YEAR");
    nsNumber(cueINS_CASCO_AMOUNT_INITIAL, d, "INS_CASCO_AMOUNT_INITIAL");
    NcarSetLookupKey(dblcmbINS_CASCO_PAYMENT_TYPE, nsValue(d, "INS_CASCO_PAYMENT_TYPE_ID"));
    NcarSetLookupKey(dblcmbINS_CASCO_PAYMENT_FREQ, nsValue(d, "INS_CASCO_PAYMENT_FREQ_ID"));
    nsNumber(cueINS_CASCO_COMMISSION_PERCENT, d, "INS_CASCO_COMMISSION_PERCENT");
    nsNumber(cueINS_CASCO_COMMISSION_AMOUNT, d, "INS_CASCO_COMMISSION_AMOUNT");
    // Must follow both the financing and the insurance blocks: it reads the commission edits, and
    // before they are filled it would judge by the figures of the deal shown before.
    LoadMarginSwitches();

    // Hand-over: a step counts as done only with both its user and its date.
    nsNameKey(cmbeRELEASE_FINAL_REVIEW_USR, d, "RELEASE_FINAL_REVIEW_USR_NAME", "RELEASE_FINAL_REVIEW_USR_ID");
    nsDate(deRELEASE_FINAL_REVIEW_DATE, d, "RELEASE_FINAL_REVIEW_DATE");
    // The tick is worked out from the two edits above, so they must be loaded first. A user
    // without a date, or a date without a user, leaves the box clear.
    cbRELEASE_FINAL_REVIEW->setChecked(cmbeRELEASE_FINAL_REVIEW_USR->CustomValue().toInt() != 0 &&
                                       nsDateSet(deRELEASE_FINAL_REVIEW_DATE));
    nsNameKey(cmbeRELEASE_SCHEDULE_USR, d, "RELEASE_SCHEDULE_USR_NAME", "RELEASE_SCHEDULE_USR_ID");
    nsDate(deRELEASE_SCHEDULE_DATE, d, "RELEASE_SCHEDULE_DATE");
    cbRELEASE_SCHEDULE->setChecked(cmbeRELEASE_SCHEDULE_USR->CustomValue().toInt() != 0 &&
                                   nsDateSet(deRELEASE_SCHEDULE_DATE));
    nsDate(deRELEASE_PLANNED_DATE_SALES, d, "RELEASE_PLANNED_DATE");
    nsDate(deRELEASE_DATE_SALES, d, "RELEASE_DATE");
    nsMemo(mRELEASE_MEMO, d, "RELEASE_MEMO");

    // Reservation: its moment as a short date, with the time unless it is midnight.
    nsNameKey(ce_RESERVING_USR, d, "RESERVING_USR_NAME", "RESERVING_USR_ID");
    nsDate(de_RESERVING_DATE_FROM, d, "RESERVING_DATE_FROM");
    nsDate(de_RESERVING_DATE_TO, d, "RESERVING_DATE_TO");
    e_RESERVING_DATE->setText(nsDateTimeText(nsValue(d, "RESERVING_DATE")));
    nsMemo(m_reserve_memo, d, "RESERVING_MEMO");

    // Repurchase.
    nsFlag(chk_repurchase, d, "repurchase_flag");
    nsDate(de_repurchase_date, d, "repurchase_date");
    nsNumber(cue_repurchase_amount, d, "repurchase_amount");
    nsMemo(mem_repurchase_memo, d, "repurchase_memo");

    // The discount base and the price after discount as the stored discounts leave it.
    const QPair<double, double> base = DiscountBase();
    // The first of the pair is the gross base and the second the net one.
    ceDISCOUNT_PRICE_BASE_BR->SetValue(base.first);
    ceDISCOUNT_PRICE_BASE_NE->SetValue(base.second);
    // Needs the total discounts loaded further up. A gross base of 5 000 000 with a total discount
    // of 300 000 leaves 4 700 000; the net price is worked out from the net figures in the same
    // way, not from the gross result.
    ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->SetValue(base.first - ceDISCOUNT_PRICE_FULL_BR->Value());
    ceLIST_PRICE_FULL_WITH_DISCOUNT_NE->SetValue(base.second - ceDISCOUNT_PRICE_FULL_NE->Value());
}

// Runs on each load of the sale fields and again when the user switches the deposit currency. It
// sets all three deposit edits in either branch, so no amount of an earlier deal or currency
// remains.
void TfrmNcar::LoadDepositAmounts()
{
    const TDataSet *d = qryData.get();
    // An empty status counts as 0 and takes the normal way below. The early return also spares the
    // two deposit look-ups.
    if (nsValue(d, "CUSTOMER_STATUS").toInt() >= 4) {
        // Invoiced and later: the deposits are settled on the invoice.
        ceCUS_DEPOSIT_FULL_PRICE_BR->SetValue(0);
        ceDEPOSIT_FULL_PRICE_BR->SetValue(0);
        ceDEPOSIT_PRICE_BR->SetValue(0);
        return;
    }
    // 0 is passed unless the box is both shown and ticked; then it is the key of the sale
    // currency. Since isHidden is the box's own flag, the result does not depend on which page is
    // in front.
    const int calcCurrency = !chbDepositInContractCurrency->isHidden() && chbDepositInContractCurrency->isChecked()
                                 ? dblcmbSellCurrency->currentData().toInt()
                                 : 0;
    const QString orderNo = nsValue(d, "OWN_ORDER_NUMBER").toString();
    const int customer = nsValue(d, "CUSTOMER_ID").toInt();
    // The two look-ups differ only in the financier: 0 here, the deal's financier in the next one.
    // On a deal without a financier both get the same arguments.
    ceCUS_DEPOSIT_FULL_PRICE_BR->SetValue(GetVhcDepositPriceFull(orderNo, customer, 0, calcCurrency));
    ceDEPOSIT_FULL_PRICE_BR->SetValue(
        GetVhcDepositPriceFull(orderNo, customer, nsValue(d, "FINANCIER_ID").toInt(), calcCurrency));
    // The agreed deposit is shown only until a deposit has been issued; it is not reduced by part
    // payments. With 500 000 agreed, nothing issued shows 500 000, while 200 000 issued shows 0
    // and not 300 000.
    ceDEPOSIT_PRICE_BR->SetValue(ceDEPOSIT_FULL_PRICE_BR->Value() > 0
                                     ? 0.0
                                     : nsValue(qryDataPrices.get(), "DEPOSIT_PRICE_BR").toDouble());
}

namespace {

// The commission groups of the financing and the two insurances, each behind its "Margin" box.
struct TNcarMarginGroup
{
    // These are object names and not pointers, so the table can be constant and can name claim
    // buttons that are created elsewhere or not at all.
    const char *box, *percent, *amount, *claim;
};
// The names must match those given in buildSalePages letter for letter. The compiler does not
// notice a difference: a box that is not found counts as not ticked and its group stays hidden. A
// further group needs a row here and a toggled connection to ApplyMarginSwitches.
const TNcarMarginGroup kMarginGroups[] = {
    {"cbFIN_MARGIN_ENABLED", "cueFIN_COMMISSION_PERCENT", "cueFIN_COMMISSION_AMOUNT", "btnClaimFinance"},
    {"cbINS_TPI_MARGIN_ENABLED", "cueINS_TPI_COMMISSION_PERCENT", "cueINS_TPI_COMMISSION_AMOUNT",
     "btnClaimInsuranceThirdParty"},
    {"cbINS_CASCO_MARGIN_ENABLED", "cueINS_CASCO_COMMISSION_PERCENT", "cueINS_CASCO_COMMISSION_AMOUNT",
     "btnClaimInsuranceCasco"},
};

} // namespace

// The boxes have no column of their own. Their ticks are derived from the commission edits, which
// must be loaded by then.
void TfrmNcar::LoadMarginSwitches()
{
    // A deal with a commission shows it.
    for (const TNcarMarginGroup &g : kMarginGroups) {
        auto *box = Named<QCheckBox>(g.box);
        auto *percent = Named<TZCurrencyEdit>(g.percent);
        auto *amount = Named<TZCurrencyEdit>(g.amount);
        // Either figure is enough: 0 percent with an amount of 15 000 ticks the box, and only 0 in
        // both clears it. A group with a control missing is left as it is.
        if (box && percent && amount)
            box->setChecked(percent->Value() != 0 || amount->Value() != 0);
    }
    // Needed although the boxes are connected to the same method: a box whose tick does not change
    // emits nothing. On a first deal without commissions the edits would otherwise stay visible
    // beside an empty box.
    ApplyMarginSwitches();
}

// Goes through all the groups whichever box was switched, so it can be called at any time after
// the pages are built. It changes visibility only: the figures stay in the edits when their group
// is hidden.
void TfrmNcar::ApplyMarginSwitches()
{
    // Gathered once for all the groups, from the whole form, because a label need not share its
    // edit's parent.
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (const TNcarMarginGroup &g : kMarginGroups) {
        auto *box = Named<QCheckBox>(g.box);
        // A box that is not found counts as not ticked, so its edits are hidden.
        const bool shown = box && box->isChecked();
        QList<QWidget *> parts;
        // Names without a widget are passed over, so a group works without its claim button.
        for (const char *name : {g.percent, g.amount, g.claim})
            if (QWidget *w = Named<QWidget>(name))
                parts << w;
        // A label belongs to a group through its buddy. One without a buddy is not found here and
        // would stay on the page when its edit is hidden.
        for (QLabel *label : labels)
            if (label->buddy() && parts.contains(label->buddy()))
                parts << label;
        for (QWidget *w : parts)
            w->setVisible(shown);
        // Only the financing group has a panel of its own. Hiding just its contents would leave an
        // empty panel in the page's layout. qstrcmp compares the text, since two equal literals
        // need not share an address.
        if (qstrcmp(g.box, "cbFIN_MARGIN_ENABLED") == 0 && pFIN_MARGIN)
            pFIN_MARGIN->setVisible(shown);
    }
}
