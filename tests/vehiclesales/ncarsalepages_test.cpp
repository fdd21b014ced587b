// The deal card's sale pages filled from the reference server: the media, discount,
// financing, insurance, contract, invoicing, hand-over, reservation and repurchase pages
// of a deal, the rules that derive boxes and visibility from the row, and the deposit
// amounts by the deal's state and its deposit invoices.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "qtwait.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "base/datetext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncaraccounting.h"
#include "vehiclesales/dealcard/ncarfinancing.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest/QTest>

#include <functional>

namespace {

class NcarSalePages : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16931, 'Szekszárdi Vevő Kft.'), "
                                 "(16932, 'Tolna Lízing Zrt.'), (16933, 'Paksi Biztosító Zrt.'), "
                                 "(16934, 'Bátaszéki Végfelhasználó')"));
        // A contracted deal with every page filled.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, media_advertising, media_web_interest_customer, "
            "media_others_memo, discount_percentage_dealer, discount_price_dealer_br, discount_price_full_br, "
            "fleet, fleet_code, action_id, financier_id, sales_type, fin_credit_amount, fin_duration, "
            "fin_currency_id, end_user_customer_id, fleet_company_sales, export_type, precontract_number, "
            "precontract_date, contract_number, contract_date, vhc_cancellation_reason_id, contract_memo, "
            "invoice_round_gk_cus, ins_tpi_new_entrant, ins_tpi_insurer_id, ins_tpi_curr_bonus_class_id, "
            "ins_tpi_amount_per_year, ins_casco_built_in_casco, ins_casco_payment_freq_id, "
            "release_final_review_usr_id, release_final_review_date, release_schedule_usr_id, release_schedule_date, "
            "release_planned_date, reserving_usr_id, reserving_date, repurchase_flag, repurchase_amount, "
            "deposit_price_br, vhc_comp_compensation_price) values (16930, '16930', 'NSP-16930', 'new', 1, 1, 3, "
            "16931, 2, 'y', 'y', 'Rádióhirdetés', 3, 432000, 432000, 'y', 'FL-16930', 12, 16932, 2, 9000000, 60, 1, "
            "16934, 'y', 2, 'ESZ-16930', '2025-03-01 00:00:00', 'SZ-16930', '2025-03-05 14:30:00', 1, "
            "'Téli gumi az árban', NULL, 'y', 16933, 3, 68400, 'y', 2, 3, NULL, 2, '2025-03-21 00:00:00', "
            "'2025-03-28 00:00:00', 2, '2025-03-03 10:15:00', 'y', 11500000, 1500000, 800000)"));
        // Bare deals for the deposit amounts: contracted, contracted with a financier,
        // invoiced, and a free deal with nothing set.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, financier_id, factory_status_id, deposit_price_br, "
            "invoice_round_gk_cus) values (16935, '16935', 'NSD-16935', 'new', 1, 1, 3, 16931, NULL, 2, 700000, 1), "
            "(16936, '16936', 'NSD-16936', 'new', 1, 1, 3, 16931, 16932, 2, 700000, 0), "
            "(16937, '16937', 'NSD-16937', 'new', 1, 1, 4, 16931, NULL, 2, 700000, NULL), "
            "(16938, '16938', 'NSD-16938', 'new', 1, 1, 0, NULL, NULL, 2, 700000, NULL)"));
        // Deposit invoices: 500 to the buyer of 16935; 300 to the buyer and 200 to the
        // financier of 16936; 400 to the buyer of the invoiced 16937.
        deposit(16941, "NSD-16935", 16931, 500);
        deposit(16942, "NSD-16936", 16931, 300);
        deposit(16943, "NSD-16936", 16932, 200);
        deposit(16944, "NSD-16937", 16931, 400);
    }
    // A deposit invoice of the order to the partner.
    static void deposit(int id, const char *order, int customer, int gross)
    {
        {
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                     "create_date, currency_id, rate, order_no) values (%1, 85, %2, 'ELO/%1', "
                                     "'2025-03-10 00:00:00', '2025-03-10 00:00:00', 1, 1, '%3')")
                          .arg(id)
                          .arg(customer)
                          .arg(QLatin1String(order)));
            serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value) "
                                     "values (%1, %1, 13, 1, %2, 0)")
                          .arg(id)
                          .arg(gross));
        }
    }
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        login();
        SetIsSuperUser(true);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    // Opens the card on one deal, runs the check on it and closes it.
    void onDeal(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        bool checked = false;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(order), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
};

TEST_F(NcarSalePages, EveryPageShowsTheDealsRowInItsControls)
{
    onDeal("NSP-16930", [](TfrmNcar *w) {
        // Media: flags, their link buttons, the memo.
        EXPECT_TRUE(w->cbMEDIA_ADVERTISING->isChecked());
        EXPECT_TRUE(w->btnMediaAdvertisingAdd->isEnabled());
        EXPECT_TRUE(w->btnMediaAdvertisingDel->isEnabled());
        EXPECT_FALSE(w->cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
        EXPECT_FALSE(w->btnMediaCustomerRecommendationAdd->isEnabled());
        EXPECT_TRUE(w->cbMEDIA_WEB_INTEREST_CUSTOMER->isChecked());
        EXPECT_FALSE(w->cbMEDIA_OTHERS->isChecked());
        EXPECT_EQ(w->mMEDIA_OTHERS_MEMO->toPlainText(), QStringLiteral("Rádióhirdetés"));
        // Discounts: the percentage in both edits, the action's name and its box.
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_DEALER_NE->Value(), 3);
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_DEALER_BR->Value(), 3);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_BR->Value(), 432000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FULL_BR->Value(), 432000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FLEET_NE->Value(), 0);
        EXPECT_EQ(w->eFleetCode->text(), QStringLiteral("FL-16930"));
        EXPECT_TRUE(w->cbFleet->isChecked());
        EXPECT_EQ(w->ceACTION->text(), QStringLiteral("Téli gumi akció"));
        EXPECT_EQ(w->ceACTION->CustomValue().toInt(), 12);
        EXPECT_TRUE(w->cbAction->isChecked());
        // Financing: partners by name and key, the sales type as its item.
        EXPECT_EQ(w->cmbeFINANCIER->text(), QStringLiteral("Tolna Lízing Zrt."));
        EXPECT_EQ(w->cmbeFINANCIER->CustomValue().toInt(), 16932);
        EXPECT_EQ(w->cmbeFINANCIER_CONTACT->CustomValue().toInt(), 0);
        EXPECT_EQ(w->rgrpSALES_TYPE->ItemIndex(), 2);
        EXPECT_EQ(w->rgrpSALES_TYPE->Items().value(2), QStringLiteral("Hitel"));
        EXPECT_EQ(w->cueFIN_CREDIT_AMOUNT->Value(), 9000000);
        EXPECT_EQ(w->cueFIN_DURATION->Value(), 60);
        EXPECT_EQ(w->dblcmbFIN_CURRENCY->currentData().toInt(), 1);
        EXPECT_EQ(w->cmbe_end_user_customer->text(), QStringLiteral("Bátaszéki Végfelhasználó"));
        EXPECT_TRUE(w->chk_fleet_company_sales->isChecked());
        EXPECT_FALSE(w->chk_vehicle_leasing_own_managed->isChecked());
        // Contract: the direction, both captions, the memo and the withdrawal reason in
        // both combos with their labels.
        EXPECT_EQ(w->dblcmbExportType->currentText(), QStringLiteral("EU adószámos"));
        EXPECT_EQ(w->gLabelEloszerz->text(), QStringLiteral("ESZ-16930,  ") + qiro::ShortDateText(QDate(2025, 3, 1)));
        EXPECT_EQ(w->gLabelVegszerz->text(), QStringLiteral("SZ-16930,  ") + qiro::ShortDateText(QDate(2025, 3, 5)) +
                                                 u' ' + qiro::LongTimeText(QTime(14, 30)));
        EXPECT_EQ(w->contr_memo->toPlainText(), QStringLiteral("Téli gumi az árban"));
        EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON->text(), QStringLiteral("Túl drága"));
        EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT->CustomValue().toInt(), 1);
        EXPECT_FALSE(w->cmbeVHC_CANCELLATION_REASON->isHidden());
        EXPECT_FALSE(w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT->isHidden());
        EXPECT_FALSE(w->lbVHC_CANCELLATION_REASON->isHidden());
        EXPECT_FALSE(w->lbVHC_CANCELLATION_REASON_PRECONTRACT->isHidden());
        // Without the importer functions the partners' users stay empty.
        EXPECT_TRUE(w->cmbePreContractDealerUsrID->text().isEmpty());
        // Invoicing: the financed amount, the trade-in amount, rounding for a null flag.
        EXPECT_EQ(w->ceFINANCED_PRICE_BR_FOR_DEPOSIT->Value(), 9000000);
        EXPECT_EQ(w->ceINCLUSION_PRICE_BR->Value(), 800000);
        EXPECT_TRUE(w->cbKerekit->isChecked());
        // Insurance.
        EXPECT_TRUE(w->rbtnINS_TPI_NEW_ENTRANT->isChecked());
        EXPECT_FALSE(w->rbtnINS_TPI_OLD_ENTRANT->isChecked());
        EXPECT_EQ(w->cmbeINS_TPI_INSURER->text(), QStringLiteral("Paksi Biztosító Zrt."));
        EXPECT_EQ(w->dblcmbINS_TPI_CURR_BONUS_CLASS->currentData().toInt(), 3);
        EXPECT_EQ(w->dblcmbINS_TPI_PREV_BONUS_CLASS->currentIndex(), 0);
        EXPECT_EQ(w->cueINS_TPI_AMOUNT_PER_YEAR->Value(), 68400);
        EXPECT_TRUE(w->rbtnINS_CASCO_BUILT_IN_CASCO->isChecked());
        EXPECT_FALSE(w->rbtnINS_CASCO_NO_CASCO->isChecked());
        EXPECT_EQ(w->dblcmbINS_CASCO_PAYMENT_FREQ->currentText(), QStringLiteral("Negyedéves"));
        // Hand-over: a reviewer without a date is no review; a schedule with both is.
        EXPECT_EQ(w->cmbeRELEASE_FINAL_REVIEW_USR->CustomValue().toInt(), 3);
        EXPECT_FALSE(w->cbRELEASE_FINAL_REVIEW->isChecked());
        EXPECT_TRUE(w->cbRELEASE_SCHEDULE->isChecked());
        EXPECT_EQ(qiro::ToQDateTime(w->deRELEASE_PLANNED_DATE_SALES->Date()).date(), QDate(2025, 3, 28));
        EXPECT_EQ(w->deRELEASE_DATE_SALES->Date(), NoDate);
        // Reservation: the moment with its time.
        EXPECT_EQ(w->e_RESERVING_DATE->text(),
                  qiro::ShortDateText(QDate(2025, 3, 3)) + u' ' + qiro::LongTimeText(QTime(10, 15)));
        EXPECT_EQ(w->de_RESERVING_DATE_TO->Date(), NoDate);
        // Repurchase.
        EXPECT_TRUE(w->chk_repurchase->isChecked());
        EXPECT_EQ(w->cue_repurchase_amount->Value(), 11500000);
        // Loading marked nothing.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
}

// The captions a user reads beside the fields of the repurchase and insurance pages and
// over the lists of the financing documents the deal does not miss and of its media.
TEST_F(NcarSalePages, TheRepurchaseInsuranceMissingDocumentAndMediaFieldsCarryTheirCaptions)
{
    const struct
    {
        const char *control;
        const char *caption;
    } labels[] = {{"de_repurchase_date", "Visszavásárlás időpontja"},
                  {"cue_repurchase_amount", "Visszavásárlási összeg"},
                  {"mem_repurchase_memo", "Visszavásárlási megjegyzés"},
                  {"mINS_MEMO", "Biztosítás megjegyzés"}};
    QStringList shown, expected, headers;
    onDeal("NSP-16930", [&](TfrmNcar *w) {
        const QList<QLabel *> all = w->findChildren<QLabel *>();
        for (const auto &l : labels) {
            QString text;
            for (QLabel *label : all)
                if (label->buddy() && label->buddy()->objectName() == QLatin1String(l.control))
                    text = label->text();
            shown << QLatin1String(l.control) + u'=' + text;
        }
        for (const char *name : {"gridFinancingMissingDocNotRelated", "gridMediaAdvertising",
                                 "gridMediaCustomerRecommendation"}) {
            auto *grid = w->findChild<TZcxGrid *>(QLatin1String(name));
            ASSERT_NE(grid, nullptr) << name;
            auto *view = qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
            ASSERT_NE(view, nullptr) << name;
            headers << view->model()->headerData(0, Qt::Horizontal).toString();
        }
    });
    for (const auto &l : labels)
        expected << QLatin1String(l.control) + u'=' + QString::fromUtf8(l.caption);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Meglévő / Nem szükséges tételek"),
                                    QStringLiteral("Hirdetés megnevezés"), QStringLiteral("Ügyfél név")}));
}

// The financing, insurance, hand-over and used-purchase fields by the captions a user reads
// beside them (or on them, for the boxes).
TEST_F(NcarSalePages, TheFinancingInsuranceHandOverAndPurchaseFieldsCarryTheirCaptions)
{
    const struct
    {
        const char *control;
        const char *caption;
    } fields[] = {{"cmbeFINANCIER", "Finanszírozó"},
                  {"cmbeFINANCIER_CONTACT", "Kapcsolat"},
                  {"dblcmbFIN_CURRENCY", "Devizanem"},
                  {"cueFIN_CREDIT_AMOUNT", "Hitelösszeg"},
                  {"cueFIN_SELF_SOURCE_PERCENT", "Önerő %"},
                  {"cueFIN_SELF_SOURCE_AMOUNT", "Önerő összeg"},
                  {"cueFIN_AMOUNT_PER_MONTH", "Havi díj"},
                  {"cueFIN_DURATION", "Futamidő"},
                  {"cbFIN_MARGIN_ENABLED", "Margin"},
                  {"cueFIN_COMMISSION_PERCENT", "Jutalék %"},
                  {"cueFIN_COMMISSION_AMOUNT", "Jutalék összeg"},
                  {"chk_vehicle_leasing_own_managed", "Ügyfél intézi"},
                  {"mFIN_MEMO", "Finanszírozás megjegyzés"},
                  {"mFIN_MEMO_ADMIN", "Finanszírozás megjegyzés"},
                  {"eFIN_CONTRACT_NUMBER", "Szerződésszám"},
                  {"cbINS_TPI_SELF_CONTRACT", "Ügyfél köti"},
                  {"cmbeINS_TPI_INSURER", "Biztosító"},
                  {"cmbeINS_TPI_PREV_INSURER", "Előzmény biztosító"},
                  {"eINS_TPI_PREV_LIC_PLATE_NUMBER", "Előző frsz."},
                  {"eINS_TPI_PREV_POLICY_NUMBER", "Előző kötvsz."},
                  {"dblcmbINS_TPI_PREV_BONUS_CLASS", "Jelenlegi bónusz"},
                  {"dblcmbINS_TPI_CURR_BONUS_CLASS", "Köthető bónusz"},
                  {"cueINS_TPI_AMOUNT_PER_YEAR", "Éves díj"},
                  {"cueINS_TPI_AMOUNT_INITIAL", "Eseti díj"},
                  {"dblcmbINS_TPI_PAYMENT_TYPE", "Díjfizetés mód"},
                  {"dblcmbINS_TPI_PAYMENT_FREQ", "Díjfizetés ütem"},
                  {"cueINS_TPI_COMMISSION_PERCENT", "Jutalék %"},
                  {"cueINS_TPI_COMMISSION_AMOUNT", "Jutalék összeg"},
                  {"eINS_TPI_CONTRACT_NUMBER", "Kötvényszám"},
                  {"cbINS_TPI_MARGIN_ENABLED", "Margin"},
                  {"cbINS_CASCO_SELF_CONTRACT", "Ügyfél köti"},
                  {"cmbeINS_CASCO_INSURER", "Biztosító"},
                  {"cueINS_CASCO_SELF_SOURCE_PERCENT", "Önrész %"},
                  {"cueINS_CASCO_SELF_SOURCE_AMOUNT", "Önrész min.díj"},
                  {"cueINS_CASCO_AMOUNT_PER_YEAR", "Éves díj"},
                  {"cueINS_CASCO_AMOUNT_INITIAL", "Eseti díj"},
                  {"eINS_CASCO_CONTRACT_NUMBER", "Kötvényszám"},
                  {"cbINS_CASCO_MARGIN_ENABLED", "Margin"},
                  {"cbRELEASE_FINAL_REVIEW", "Átadás előtti ellenőrzés"},
                  {"cbRELEASE_SCHEDULE", "Időpont egyeztetés"},
                  {"deRELEASE_PLANNED_DATE_SALES", "Tervezett átadás dátum"},
                  {"deRELEASE_DATE_SALES", "Tényleges átadás dátum"},
                  {"mRELEASE_MEMO", "Átadás megjegyzés"},
                  {"cuePURCHASE_PRICE", "Beszerzési ár"},
                  {"cuePAYMENT_PRICE", "Kifizetési összeg"},
                  {"cueCREDIT_PRICE", "Hitelösszeg"},
                  {"cueCOMPENSATION_PRICE", "Beszámítási összeg"},
                  {"cueOTHER_PURCHASE_PRICE", "Egyéb ár"},
                  {"cueOTHER_PURCHASE_PRICE_DIFF", "Egyéb különbség"},
                  {"aTervBrAr", "Bruttó eladási ár"},
                  {"aTervMinAr", "Minimális"},
                  {"aJutalekSzLab", "%"},
                  {"aJutalekFix", "Fix költség"},
                  {"aPDIValue", "PDI"},
                  {"chk_repurchase", "Visszavásárlás"}};
    QStringList wrong;
    onDeal("NSP-16930", [&](TfrmNcar *w) {
        const QList<QLabel *> labels = w->findChildren<QLabel *>();
        for (const auto &f : fields) {
            QWidget *control = w->findChild<QWidget *>(QLatin1String(f.control));
            QString text;
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                text = button->text();
            for (QLabel *label : labels)
                if (control && label->buddy() == control)
                    text = label->text();
            text.remove(u'&');
            if (!control || text != QString::fromUtf8(f.caption))
                wrong << QLatin1String(f.control) + u'=' + (control ? text : QStringLiteral("(none)"));
        }
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'|').toStdString();
}

// A double click on the card's button row beside "Változtatás OK" marks every field, so
// that the next save writes the whole card.
TEST_F(NcarSalePages, ADoubleClickOnTheButtonRowMarksEveryFieldAndEnablesOk)
{
    bool okBefore = true, okAfter = false, allMarked = false;
    onDeal("NSP-16930", [&](TfrmNcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        okBefore = w->btn_ok2->isEnabled();
        QIRO_WAIT_TRUE(w->btn_ok2->isVisible(), 5000);
        // The free space just left of the OK button belongs to the row itself.
        const QPoint free(w->btn_ok2->geometry().left() - 2, w->btn_ok2->geometry().center().y());
        QTest::mouseDClick(w->pnlCardButtons, Qt::LeftButton, {}, free);
        okAfter = w->btn_ok2->isEnabled();
        allMarked = true;
        for (int position = 1; position <= 306; ++position)
            allMarked = allMarked && w->FieldChangeFlags.IsMarked(position);
        w->ResetFieldChanges();
    });
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(allMarked);
}

// The cancellation reason is one value shown on the pre-contract and the contract page:
// a reason chosen on either page shows on both.
TEST_F(NcarSalePages, ACancellationReasonChosenOnEitherPageShowsOnBoth)
{
    const struct
    {
        const char *chosenOn;
        int id;
        const char *name;
    } cases[] = {{"cmbeVHC_CANCELLATION_REASON", 17, "Ügyfél visszalépett"},
                 {"cmbeVHC_CANCELLATION_REASON_PRECONTRACT", 18, "Finanszírozás elutasítva"}};
    for (const auto &c : cases) {
        TSlotOverride reasons(TVehicleSalesServices::ChooseVhcCancellationReasonSlot(),
                              [&c](QWidget *, int, QString &name, bool) {
                                  name = QString::fromUtf8(c.name);
                                  return c.id;
                              });
        QStringList shown;
        bool marked = false;
        onDeal("NSP-16930", [&](TfrmNcar *w) {
            auto *edit = w->findChild<TZComboEdit *>(QLatin1String(c.chosenOn));
            ASSERT_NE(edit, nullptr);
            edit->ClickButton();
            for (TZComboEdit *e :
                 {w->cmbeVHC_CANCELLATION_REASON, w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT})
                shown << e->text() + u'/' + e->CustomValue().toString();
            marked = w->FieldChangeFlags.IsMarked(205);
            w->ResetFieldChanges();
        });
        const QString both = QString::fromUtf8(c.name) + u'/' + QString::number(c.id);
        EXPECT_EQ(shown, (QStringList{both, both})) << c.chosenOn;
        EXPECT_TRUE(marked) << c.chosenOn;
    }
}

TEST_F(NcarSalePages, ADealWithoutReasonContractsOrRoundingShowsThemEmptyAndHidden)
{
    onDeal("NSD-16935", [](TfrmNcar *w) {
        EXPECT_TRUE(w->cmbeVHC_CANCELLATION_REASON->isHidden());
        EXPECT_TRUE(w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT->isHidden());
        EXPECT_TRUE(w->lbVHC_CANCELLATION_REASON->isHidden());
        EXPECT_TRUE(w->lbVHC_CANCELLATION_REASON_PRECONTRACT->isHidden());
        // No contract yet: the captions keep their separator alone.
        EXPECT_EQ(w->gLabelEloszerz->text(), QStringLiteral(",  "));
        EXPECT_EQ(w->gLabelVegszerz->text(), QStringLiteral(",  "));
        EXPECT_FALSE(w->cbKerekit->isChecked());
        EXPECT_FALSE(w->cbAction->isChecked());
        EXPECT_FALSE(w->cbMEDIA_ADVERTISING->isChecked());
        EXPECT_FALSE(w->btnMediaAdvertisingAdd->isEnabled());
        EXPECT_EQ(w->rgrpSALES_TYPE->ItemIndex(), 0);
        EXPECT_TRUE(w->e_RESERVING_DATE->text().isEmpty());
        EXPECT_EQ(w->dblcmbExportType->currentIndex(), 0);
        // Ticking a media box opens its link buttons.
        w->cbMEDIA_ADVERTISING->click();
        EXPECT_TRUE(w->btnMediaAdvertisingAdd->isEnabled());
        // Closing saves nothing: a ticked box without an advertisement would be refused.
        w->ResetFieldChanges();
    });
    // 0 rounds as null does.
    onDeal("NSD-16936", [](TfrmNcar *w) { EXPECT_TRUE(w->cbKerekit->isChecked()); });
}

TEST_F(NcarSalePages, TheDepositAmountsFollowTheStateAndTheDepositsIssued)
{
    struct Case
    {
        const char *order;
        double toCustomer, soFar, toPay;
    };
    const Case cases[] = {
        // Issued deposits: nothing more to pay.
        {"NSD-16935", 500, 500, 0},
        // The financier's deposit counts in the deposits so far, not in the buyer's.
        {"NSD-16936", 300, 500, 0},
        // Invoiced: settled on the invoice, all three 0 despite the buyer's deposit.
        {"NSD-16937", 0, 0, 0},
        // No deposit issued yet: the deal's stored deposit is to pay.
        {"NSD-16938", 0, 0, 700000},
    };
    for (const Case &c : cases) {
        onDeal(c.order, [&](TfrmNcar *w) {
            EXPECT_EQ(w->ceCUS_DEPOSIT_FULL_PRICE_BR->Value(), c.toCustomer) << c.order;
            EXPECT_EQ(w->ceDEPOSIT_FULL_PRICE_BR->Value(), c.soFar) << c.order;
            EXPECT_EQ(w->ceDEPOSIT_PRICE_BR->Value(), c.toPay) << c.order;
        });
    }
}

TEST_F(NcarSalePages, ThePartnersUsersOfTheContractsShowOnlyWithTheImporterFunctions)
{
    serverSql(QStringLiteral("update vehicle_order set precontract_dealer_usr_id = 2, contract_dealer_usr_id = 3 "
                             "where vehicle_order_id = 16938"));
    const QString systemType =
        serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'vhc_importer_functions_enabled'"));
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = NULL where code = 'vhc_importer_functions_enabled'"));
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(systemType.isEmpty() ? QStringLiteral("NULL") : systemType));
        serverSql(QStringLiteral("update vehicle_order set precontract_dealer_usr_id = NULL, contract_dealer_usr_id = "
                                 "NULL where vehicle_order_id = 16938"));
    });
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    onDeal("NSD-16938", [](TfrmNcar *w) {
        EXPECT_EQ(w->cmbePreContractDealerUsrID->CustomValue().toInt(), 2);
        EXPECT_FALSE(w->cmbePreContractDealerUsrID->text().isEmpty());
        EXPECT_EQ(w->cmbeContractDealerUsrID->CustomValue().toInt(), 3);
    });
}

TEST(NcarAccounting, ThePayableSetsCreditDepositsAndTradeInAgainstThePriceAndFeesButNotTheDiscounts)
{
    using qiro::Decimal;
    qiro::vhc::TNcarAccountingAmounts a;
    a.sellPriceFull = 15000000;
    a.creditAmount = 9000000;
    a.accessoriesExcluded = 250000;
    a.deposit = 1000000;
    a.tpiInitial = 17100;
    a.cascoInitial = Decimal::FromString(u"26000.50");
    a.officialDues = 46500;
    a.paymentVoucher = 50000;
    a.otherIncomings = 10000;
    a.otherOutgoings = 20000;
    a.propertyTax = 18000;
    a.vehicleDiscount = 432000;
    a.tradeInDiscount = 150000;
    a.accessoryDiscount = 0;
    const auto without = qiro::vhc::SumNcarAccounting(a);
    EXPECT_EQ(without.payable, Decimal::FromString(u"5317600.50"));
    EXPECT_EQ(without.discountTotal, Decimal(582000));
    // A trade-in agreed at 2 000 000 with a debt of 500 000 lowers the payable by 1 500 000.
    a.tradeInAgreed = 2000000;
    a.tradeInCredit = 500000;
    const auto with = qiro::vhc::SumNcarAccounting(a);
    EXPECT_EQ(without.payable - with.payable, Decimal(1500000));
    EXPECT_EQ(with.discountTotal, without.discountTotal);
}

TEST_F(NcarSalePages, AUsedPurchaseShowsItsPricesSellerTaxesAndTheSettlementSumsItsPayable)
{
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, customer_id, financier_id, factory_status_id, planned_price_br, market_price, "
        "purchase_price_br, purchase_contract_number, purchase_type, seller_id, purchase_usr_id, pdi_value, "
        "usage_obligation, usage_obligation_date, related_order_number, trade_in, vat_type, sell_price_full_br, "
        "sell_price_base_br, "
        "fin_credit_amount, acc_price_excluded_br, ins_tpi_amount_initial, ins_casco_amount_initial, "
        "vhc_comp_agreed_price, vhc_comp_credit_price, cus_ac_official_dues_amount, cus_ac_payment_voucher_amount, "
        "cus_ac_other_incomings_amount, cus_ac_other_outgoings_amount, vehicle_property_tax_amount, "
        "discount_price_full_br, vhc_comp_overvaluation_price) values (16939, '16939', 'NSU-16939', 'new', 1, 1, "
        "3, 16931, 16932, 2, 6490000, 6200000, 5800000, 'BESZ-16939', 2, 16934, 3, 30000, 'y', "
        "'2026-06-30 00:00:00', 'NSU-1|NSU-2', 'y', 1, 15000000, 15000000, 9000000, 250000, 17100, 26000, 2000000, 500000, "
        "46500, 50000, 10000, 20000, 18000, 432000, 150000)"));
    deposit(16947, "NSU-16939", 16931, 600000);
    deposit(16948, "NSU-16939", 16932, 400000);
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16949, 100, 'use_ucar_consign_detail', 'F', NULL)"));
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 16949")); });
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const auto depositCalls = [] {
        return procedureCalls(QStringLiteral("VHC_PRICE_PCK.VHC_DEPOSIT_PRICE_FULL")).size();
    };
    onDeal("NSU-16939", [&](TfrmNcar *w) {
        EXPECT_EQ(w->aTervBrAr->Value(), 6490000);
        EXPECT_EQ(w->cueMARKET_PRICE->Value(), 6200000);
        EXPECT_EQ(w->cuePURCHASE_PRICE->Value(), 5800000);
        EXPECT_EQ(w->aBeszerBizSzama->text(), QStringLiteral("BESZ-16939"));
        EXPECT_EQ(w->aBeszerzesModja->ItemIndex(), 2);
        EXPECT_EQ(w->aElado->CustomValue().toInt(), 16934);
        EXPECT_TRUE(w->aElado->text().contains(QStringLiteral("Bátaszéki Végfelhasználó"))) << w->aElado->text().toStdString();
        EXPECT_EQ(w->cmbePURCHASE_USR->CustomValue().toInt(), 3);
        EXPECT_FALSE(w->cmbePURCHASE_USR->text().isEmpty());
        // Without the consignment detail setting the PDI is not filled.
        EXPECT_EQ(w->aPDIValue->Value(), 0);
        EXPECT_TRUE(w->chk_usage_obligation->isChecked());
        EXPECT_EQ(w->lb_related_order_no->toPlainText(), QStringLiteral("NSU-1|NSU-2"));
        EXPECT_TRUE(w->chk_trade_in->isChecked());
        // Margin VAT names the installation's margin VAT code.
        EXPECT_TRUE(w->cbKulTax->isChecked());
        EXPECT_FALSE(w->ebKulTax->text().isEmpty());
        // A market price above the purchase price gives a negative overvaluation.
        w->cueMARKET_PRICE->SetValue(6000000);
        EXPECT_EQ(w->cueOVERVALUATION_PRICE->Value(), -200000);
        w->cueOVERVALUATION_PRICE->SetValue(300000);
        EXPECT_EQ(w->cueMARKET_PRICE->Value(), 5500000);
        // Clearing the holding obligation clears its date and closes it.
        QTest::mouseClick(w->chk_usage_obligation, Qt::LeftButton);
        EXPECT_EQ(w->de_usage_obligation->Date(), NoDate);
        EXPECT_FALSE(w->de_usage_obligation->isEnabled());
        // The settlement: deposits of the buyer and the financier, the discounts beside.
        EXPECT_EQ(w->cueACCOUNTING_DEPOSIT_PRICE_FULL->Value(), 1000000);
        EXPECT_EQ(w->cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL->Value(), 432000);
        EXPECT_EQ(w->cueACCOUNTING_DISCOUNT_PRICE_FULL->Value(), 582000);
        // 15 000 000 - 9 000 000 + 250 000 - 1 000 000 + 17 100 + 26 000 - 2 000 000 + 500 000
        // + 46 500 - 50 000 - 10 000 + 20 000 + 18 000
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), 3817600);
        // The seller's contact is open exactly while a seller is chosen: an edit of the
        // seller's name drops the choice and closes it.
        EXPECT_FALSE(w->aElado_contact->SoftDisabled());
        w->aElado->setFocus();
        w->aElado->end(false);
        QTest::keyClick(w->aElado, Qt::Key_Backspace);
        EXPECT_EQ(w->aElado->CustomValue().toInt(), 0);
        EXPECT_TRUE(w->aElado_contact->SoftDisabled());
        EXPECT_TRUE(w->aElado_contact->isReadOnly());
        w->aElado->selectAll();
        QTest::keyClick(w->aElado, Qt::Key_Delete);
        // The edits above stay unsaved.
        dialogs.answerNext(mrNo);
    });
    // A hidden settlement page asks for no deposits of its own and sums nothing.
    int hiddenCalls = -1, shownCalls = -1;
    double hiddenPayable = -1;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->pcSales->setTabVisible(w->pcSales->indexOf(w->ts_accounting), false);
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NSU-16939"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        s_server->journal(true);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        hiddenCalls = int(depositCalls());
        hiddenPayable = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        w->pcSales->setTabVisible(w->pcSales->indexOf(w->ts_accounting), true);
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        s_server->journal(true);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        shownCalls = int(depositCalls());
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(hiddenCalls, 2);
    EXPECT_EQ(hiddenPayable, 0);
    EXPECT_EQ(shownCalls, 3);
    // With the consignment detail the PDI shows as a cost.
    serverSql(QStringLiteral("update system_params set flag = 'y' where param_id = 16949"));
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    onDeal("NSU-16939", [](TfrmNcar *w) {
        EXPECT_EQ(w->aPDIValue->Value(), -30000);
        EXPECT_EQ(w->FConsignCostDetails.size(), 9);
    });
}

TEST_F(NcarSalePages, EditsOnTheSalePagesMarkTheirPositionsAndOnlyThoseColumnsAreSaved)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, invoicing_memo, "
                             "financier_id, fin_credit_amount) values (16929, '16929', 'NSE-16929', 'new', 1, 1, 0, 2, "
                             "'Eredeti számlázási megjegyzés', 16932, 4000000)"));
    bool okAfterLoad = true, okAfterEdit = false;
    QString adminMemo;
    onDeal("NSE-16929", [&](TfrmNcar *w) {
        okAfterLoad = w->btn_ok2->isEnabled();
        qiro::test::ClickInView(w->cbMEDIA_RETURNING_CUSTOMER);
        w->eINS_TPI_PREV_POLICY_NUMBER->setFocus();
        QTest::keyClicks(w->eINS_TPI_PREV_POLICY_NUMBER, QStringLiteral("KGFB-16929"));
        w->dblcmbINS_TPI_CURR_BONUS_CLASS->setCurrentIndex(w->dblcmbINS_TPI_CURR_BONUS_CLASS->findText(QStringLiteral("B05")));
        qiro::test::ClickInView(w->rgrpSALES_TYPE->Buttons().at(3));
        w->mFIN_MEMO->setFocus();
        QTest::keyClicks(w->mFIN_MEMO, QStringLiteral("  Lizingajanlat kerve  "));
        adminMemo = w->findChild<QPlainTextEdit *>(QStringLiteral("mFIN_MEMO_ADMIN"))->toPlainText();
        w->deRELEASE_PLANNED_DATE_SALES->SetDate(qiro::ToDateTime(QDate(2025, 6, 2).startOfDay()));
        w->cue_repurchase_amount->setFocus();
        w->cue_repurchase_amount->SetValue(1250000.5);
        okAfterEdit = w->btn_ok2->isEnabled();
        // Someone else changes the invoicing memo meanwhile: this save must not write it.
        serverSql(QStringLiteral("update vehicle_order set invoicing_memo = 'Másik felhasználó' where "
                                 "vehicle_order_id = 16929"));
        dialogs.answerNext(mrYes);
        qiro::test::ClickInView(w->btn_ok2);
    });
    EXPECT_FALSE(okAfterLoad);
    EXPECT_TRUE(okAfterEdit);
    EXPECT_EQ(adminMemo, QStringLiteral("  Lizingajanlat kerve  "));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select media_returning_customer || '|' || ins_tpi_prev_policy_number || '|' || "
                  "ins_tpi_curr_bonus_class_id || '|' || sales_type || '|' || fin_memo || '|' || "
                  "substr(release_planned_date, 1, 10) || '|' || repurchase_amount || '|' || invoicing_memo || '|' || "
                  "nvl(to_char(fin_duration), '-') || '|' || nvl(media_advertising, '-') from vehicle_order where "
                  "vehicle_order_id = 16929")),
              QStringLiteral("y|KGFB-16929|3|3|Lizingajanlat kerve|2025-06-02|1250000.5|Másik felhasználó|-|-"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarSalePages, WhichSalePagesMayBeEditedFollowsTheStateAndTheFinancingRight)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id, fleet) "
                             "values (16921, '16921', 'NSS-16921', 'new', 1, 1, 1, 16931, 2, 'y'), (16923, '16923', "
                             "'NSS-16923', 'new', 1, 1, 3, 16931, 2, 'y'), (16924, '16924', 'NSS-16924', 'new', 1, 1, "
                             "4, 16931, 2, 'y'), (16925, '16925', 'NSS-16925', 'new', 1, 1, 5, 16931, 2, 'y'), "
                             "(16926, '16926', 'NSS-16926', 'new', 1, 1, 6, 16931, 2, 'y')"));
    struct Case
    {
        const char *order;
        bool allRights;
        bool sales, reserve, discount, financing, margin, contract, fleet;
    };
    const Case cases[] = {
        {"NSS-16921", true, true, true, true, true, true, true, true},
        {"NSS-16923", true, true, false, false, true, true, true, true},
        {"NSS-16924", true, true, false, false, true, true, true, true},
        // Invoiced: the financing only with its right, its commission panel still open.
        {"NSS-16924", false, true, false, false, false, true, true, true},
        {"NSS-16925", true, true, false, false, true, true, false, true},
        // Handed over without the right: the commission closes with the financing.
        {"NSS-16925", false, true, false, false, false, false, false, true},
        // Closed: nothing of the sale tab, the fleet fixed.
        {"NSS-16926", true, false, false, false, true, true, false, false},
    };
    for (const Case &c : cases) {
        SetIsSuperUser(c.allRights);
        SetUserRights(c.allRights ? QString() : QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_FACTORY_DATA_EDIT,"));
        onDeal(c.order, [&](TfrmNcar *w) {
            EXPECT_EQ(w->ts_sales->isEnabled(), c.sales) << c.order;
            EXPECT_EQ(w->ts_reserve->isEnabledTo(w->ts_sales), c.reserve) << c.order;
            EXPECT_EQ(w->ts_discount->isEnabledTo(w->ts_sales), c.discount) << c.order;
            // The page itself stays open: only the group of how the buyer pays closes.
            EXPECT_TRUE(w->ts_financing->isEnabledTo(w->ts_sales)) << c.order;
            EXPECT_EQ(w->grpb_financing->isEnabledTo(w->ts_sales), c.financing) << c.order << " " << c.allRights;
            EXPECT_EQ(w->pFIN_MARGIN->isEnabledTo(w->ts_sales), c.margin) << c.order << " " << c.allRights;
            EXPECT_EQ(w->ts_contract->isEnabledTo(w->ts_sales), c.contract) << c.order;
            EXPECT_EQ(w->cbFleet->isEnabledTo(w->ts_discount), c.fleet) << c.order;
        });
    }
}

TEST_F(NcarSalePages, TheEnabledStateFollowsTheDealsStateTheCardModeAndTheBuyer)
{
    // Deals of this test: closed, in transfer to another dealer, reserved, pre-contracted,
    // suspended, free without a buyer, and a free one of the other site.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, customer_id, factory_status_id, transfered_to_other_dealer, fleet) values "
        "(16880, '16880', 'NSE-16880', 'new', 1, 1, 6, 16931, 2, NULL, 'y'), "
        "(16881, '16881', 'NSE-16881', 'new', 1, 1, 0, 16931, 2, '2', NULL), "
        "(16882, '16882', 'NSE-16882', 'new', 1, 1, 1, 16931, 2, NULL, 'y'), "
        "(16883, '16883', 'NSE-16883', 'new', 1, 1, 2, 16931, 2, NULL, NULL), "
        "(16884, '16884', 'NSE-16884', 'new', 1, 1, 90, 16931, 2, NULL, NULL), "
        "(16885, '16885', 'NSE-16885', 'new', 1, 1, 0, NULL, 2, NULL, NULL), "
        "(16886, '16886', 'NSE-16886', 'new', 1, 2, 0, NULL, 2, NULL, NULL)"));
    // The deal state is changed by hand where the setting allows it.
    const QString param = QStringLiteral("ncar_cus_stat_man_edit_enabled");
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (16880, 100, "
                             "'ncar_cus_stat_man_edit_enabled', 'F', 'y')"));
    Tdata_mod::Instance()->GetSysParamFlag(param, 0, 0, true);
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from system_params where param_id = 16880"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 16880 and 16886"));
        Tdata_mod::Instance()->GetSysParamFlag(param, 0, 0, true);
    });
    struct Case
    {
        const char *order;
        bool sales, memo, otherData, financeType, locator, salesman, customer, contact, state, fleet, deposit;
    };
    const Case cases[] = {
        // Closed: nothing, not even the state for a user with every right.
        {"NSE-16880", false, false, false, false, false, false, false, false, false, false, false},
        // In transfer: the other data, the memo and the stock finance type only.
        {"NSE-16881", false, true, true, true, true, false, false, false, false, false, false},
        // Reserved: the buyer still changes.
        {"NSE-16882", true, true, true, true, true, true, true, true, true, true, true},
        // Pre-contracted: the buyer is fixed, its contact still changes until the contract.
        {"NSE-16883", true, true, true, true, true, true, false, true, true, true, true},
        // Suspended: the sale and the partners close, the memo, other data and locator stay open.
        {"NSE-16884", false, true, true, true, true, false, false, false, false, false, false},
        // No buyer: no deposit to pay, no contact.
        {"NSE-16885", true, true, true, true, true, true, true, false, true, true, false},
        // Another site's deal: nothing.
        {"NSE-16886", false, false, false, false, false, false, false, false, false, false, false},
    };
    const auto open = [](const QWidget *w) {
        for (const QWidget *p = w; p; p = p->parentWidget())
            if (!p->isEnabled())
                return false;
        return true;
    };
    for (const Case &c : cases) {
        onDeal(c.order, [&](TfrmNcar *w) {
            const auto named = [w](const char *name) { return w->findChild<QWidget *>(QLatin1String(name)); };
            EXPECT_EQ(open(w->ts_sales), c.sales) << c.order;
            EXPECT_EQ(open(w->aMemo), c.memo) << c.order;
            EXPECT_EQ(open(w->ts_codes), c.otherData) << c.order;
            EXPECT_EQ(open(named("ceNCAR_FINANCE_TYPE")), c.financeType) << c.order;
            EXPECT_EQ(open(named("aTarolasiLokator")), c.locator) << c.order;
            EXPECT_EQ(open(w->ceSALESMAN_USR), c.salesman) << c.order;
            EXPECT_EQ(open(w->ceCustomer), c.customer) << c.order;
            EXPECT_EQ(open(w->ceCustomer_contact), c.contact) << c.order;
            EXPECT_EQ(open(w->dblcmbCustomerStatus), c.state) << c.order;
            EXPECT_EQ(open(w->cbFleet), c.fleet) << c.order;
            EXPECT_EQ(open(w->ceDEPOSIT_PRICE_BR), c.deposit) << c.order;
        });
    }
}

TEST_F(NcarSalePages, AnUntickedFleetSaleDropsItsDiscountAndATypedBuyerClosesWhatNeedsOne)
{
    // A free fleet sale of this test with a fleet discount of 200 000 on a list price of 10 000 000.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, customer_id, factory_status_id, fleet, list_price_full_ne, list_price_full_br, "
        "discount_percentage_fleet, discount_price_fleet_ne, discount_price_fleet_br, discount_price_full_ne, "
        "discount_price_full_br) values (16887, '16887', 'NSF-16887', 'new', 1, 1, 0, 16931, 2, 'y', 10000000, "
        "10000000, 2, 200000, 200000, 200000, 200000)"));
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16887")); });
    double shownDiscount = -1, shownTotal = -1;
    bool depositWithBuyer = false, contactWithBuyer = false, depositTyped = true, contactTyped = true;
    int keyTyped = -1;
    onDeal("NSF-16887", [&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_discount);
        w->activateWindow();
        ASSERT_TRUE(w->cbFleet->isChecked());
        QTest::mouseClick(w->cbFleet, Qt::LeftButton, {}, QPoint(4, 4));
        shownDiscount = w->ceDISCOUNT_PRICE_FLEET_BR->Value();
        shownTotal = w->ceDISCOUNT_PRICE_FULL_BR->Value();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // Typing into the chosen buyer drops it: the deposit and the contact need one.
        depositWithBuyer = w->ceDEPOSIT_PRICE_BR->isEnabled();
        contactWithBuyer = w->ceCustomer_contact->isEnabled();
        w->ceCustomer->setFocus();
        w->ceCustomer->end(false);
        QTest::keyClick(w->ceCustomer, Qt::Key_Backspace);
        keyTyped = w->ceCustomer->CustomValue().toInt();
        depositTyped = w->ceDEPOSIT_PRICE_BR->isEnabled();
        contactTyped = w->ceCustomer_contact->isEnabled();
        // Closed without saving the typed buyer.
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(shownDiscount, 0);
    EXPECT_EQ(shownTotal, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(fleet, '-') || '|' || discount_price_fleet_br || '|' || "
                                         "discount_percentage_fleet || '|' || customer_id from vehicle_order where "
                                         "vehicle_order_id = 16887")),
              QStringLiteral("-|0|0|16931"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(depositWithBuyer);
    EXPECT_TRUE(contactWithBuyer);
    EXPECT_EQ(keyTyped, 0);
    EXPECT_FALSE(depositTyped);
    EXPECT_FALSE(contactTyped);
}

TEST_F(NcarSalePages, APartnerTypedOnTheSalePagesIsFoundOnLeavingAndSavedByItsKey)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (16927, "
                             "'16927', 'NSL-16927', 'new', 1, 1, 0, 2)"));
    int chosen = -1, afterEdit = -1;
    QString shown;
    onDeal("NSL-16927", [&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_financing);
        w->activateWindow();
        w->cmbe_driver_customer->setFocus();
        // The name goes in at once, as pasted: typed letter by letter, its first letters
        // would open the chooser on their own before the field is left.
        w->cmbe_driver_customer->insert(QStringLiteral("Tolna"));
        // Leaving the field runs the chooser with the text; the single hit is taken.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->cmbe_driver_customer, &leave);
        chosen = w->cmbe_driver_customer->CustomValue().toInt();
        shown = w->cmbe_driver_customer->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // An edit of the chosen name drops its key until it is chosen again.
        w->cmbe_driver_customer->setFocus();
        QTest::keyClick(w->cmbe_driver_customer, Qt::Key_Backspace);
        afterEdit = w->cmbe_driver_customer->CustomValue().toInt();
        // Closing with that edit unsaved: not saved.
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(chosen, 16932) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Tolna Lízing Zrt."))) << shown.toStdString();
    EXPECT_EQ(afterEdit, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select driver_customer_id from vehicle_order where vehicle_order_id = 16927")),
              QStringLiteral("16932"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarSalePages, AHandOverStepIsDoneWithItsUserAndDateAndTickingFillsBoth)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                             "release_schedule_usr_id, release_schedule_date) values (16919, '16919', 'NSH-16919', "
                             "'new', 1, 1, 3, 2, 2, '2025-03-21 00:00:00')"));
    const QDate today =
        QDate::fromString(serverValue(QStringLiteral("select substr(sysdate, 1, 10)")), QStringLiteral("yyyy-MM-dd"));
    int reviewer = -1;
    QDate reviewed;
    QString scheduleUser = QStringLiteral("?");
    bool scheduleDone = true;
    onDeal("NSH-16919", [&](TfrmNcar *w) {
        EXPECT_TRUE(w->cbRELEASE_SCHEDULE->isChecked());
        // Ticking an empty step fills in the logged-in user and the server's day.
        QTest::mouseClick(w->cbRELEASE_FINAL_REVIEW, Qt::LeftButton);
        reviewer = w->cmbeRELEASE_FINAL_REVIEW_USR->CustomValue().toInt();
        const TDateTime d = w->deRELEASE_FINAL_REVIEW_DATE->Date();
        reviewed = d == NoDate ? QDate() : qiro::ToQDateTime(d).date();
        // Clearing the date of a done step clears its user and unticks it.
        w->deRELEASE_SCHEDULE_DATE->SetDate(NoDate);
        scheduleUser = w->cmbeRELEASE_SCHEDULE_USR->text();
        scheduleDone = w->cbRELEASE_SCHEDULE->isChecked();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(reviewer, dm->LoggedUserData().id);
    EXPECT_EQ(reviewed, today);
    EXPECT_TRUE(scheduleUser.isEmpty());
    EXPECT_FALSE(scheduleDone);
    EXPECT_EQ(serverValue(QStringLiteral("select release_final_review_usr_id || '|' || substr(release_final_review_date, "
                                         "1, 10) || '|' || nvl(to_char(release_schedule_usr_id), '-') || '|' || "
                                         "nvl(release_schedule_date, '-') from vehicle_order where vehicle_order_id = "
                                         "16919")),
              QString::number(dm->LoggedUserData().id) + u'|' + today.toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral("|-|-"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST(NcarFinancing, CreditOwnContributionAndCommissionsFollowTheFieldEdited)
{
    using qiro::vhc::TNcarFinancingAmounts;
    TNcarFinancingAmounts f;
    f.sellPrice = 10000000;
    f.credit = 8000000;
    f.commissionPercent = 1.5;
    qiro::vhc::NcarFinancingFromCredit(f, 0);
    EXPECT_EQ(f.selfAmount, 2000000);
    EXPECT_EQ(f.selfPercent, 20);
    EXPECT_EQ(f.commission, 120000);
    // A negative credit is taken as its amount.
    f.credit = -8000000;
    qiro::vhc::NcarFinancingFromCredit(f, 0);
    EXPECT_EQ(f.credit, 8000000);
    // 25 % of 9 999 999 rounds to whole forints.
    TNcarFinancingAmounts g;
    g.sellPrice = 9999999;
    g.selfPercent = 25;
    qiro::vhc::NcarFinancingFromSelfPercent(g, 0);
    EXPECT_EQ(g.selfAmount, 2500000);
    EXPECT_EQ(g.credit, 7499999);
    EXPECT_EQ(g.commission, 0);
    // Without a sell price the contribution and the credit stay.
    TNcarFinancingAmounts h;
    h.credit = 500;
    h.selfAmount = 70;
    qiro::vhc::NcarFinancingFromSelfAmount(h, 2);
    EXPECT_EQ(h.credit, 500);
    // The commission's sign is dropped; its percent follows the amount, 0 without credit.
    h.commissionPercent = -5;
    qiro::vhc::NcarFinancingFromCommissionPercent(h, 2);
    EXPECT_EQ(h.commissionPercent, 5);
    EXPECT_EQ(h.commission, 25);
    h.commission = -50;
    qiro::vhc::NcarFinancingFromCommissionAmount(h);
    EXPECT_EQ(h.commissionPercent, 10);
    h.credit = 0;
    qiro::vhc::NcarFinancingFromCommissionAmount(h);
    EXPECT_EQ(h.commissionPercent, 0);
    // The commission is worked out on the exact amounts: 4.1 % of 1 000 005 is 41 000.205,
    // which rounds up to the cent (its binary neighbour would round down).
    TNcarFinancingAmounts exact;
    exact.credit = 1000005;
    exact.commissionPercent = 4.1;
    qiro::vhc::NcarFinancingFromCredit(exact, 2);
    EXPECT_EQ(exact.commission, 41000.21);
    exact.commission = 0;
    qiro::vhc::NcarFinancingFromCommissionPercent(exact, 2);
    EXPECT_EQ(exact.commission, 41000.21);
    // An insurance's commission: 7.5 % of 123 456 in forints; no premium, no percent.
    qiro::vhc::TNcarInsuranceCommission ins{123456, 7.5, 0};
    qiro::vhc::NcarInsuranceFromPercent(ins, 0);
    EXPECT_EQ(ins.amount, 9259);
    ins = {-123456, 7.5, 0};
    qiro::vhc::NcarInsuranceFromPremium(ins, 0);
    EXPECT_EQ(ins.premium, 123456);
    EXPECT_EQ(ins.amount, 9259);
    ins = {0, 3, 10000};
    qiro::vhc::NcarInsuranceFromAmount(ins);
    EXPECT_EQ(ins.percent, 0);
    ins = {0, 3, 10000};
    qiro::vhc::NcarInsuranceFromPremium(ins, 0);
    EXPECT_EQ(ins.amount, 0);
    struct Case
    {
        int state, salesType;
        bool right, allowed;
    };
    const Case cases[] = {{3, 1, false, true}, {4, 2, true, true}, {4, 1, true, false}, {5, 3, true, false},
                          {4, 0, false, false}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::NcarFinancierChangeAllowed(c.state, c.salesType, c.right), c.allowed)
            << c.state << " " << c.salesType << " " << c.right;
}

TEST_F(NcarSalePages, AnInvoicedLeasedDealsFinancierStaysAndTheCreditSetsTheContribution)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, customer_id, financier_id, "
                             "factory_status_id, sales_type, sell_price_full_br, sell_price_base_br, fin_commission_percent, "
                             "sell_currency_id, list_price_base_br, list_price_full_br) values (16917, '16917', "
                             "'NSF-16917', 'new', 1, 1, 4, 16931, 16932, 2, 1, 10000000, 10000000, 1.5, 1, 10000000, "
                             "10000000), (16918, '16918', 'NSF-16918', 'new', 1, 1, 0, 16931, 16932, 2, 2, 10000000, "
                             "10000000, 1.5, 1, 10000000, 10000000)"));
    // A leased deal's financier stays once invoiced, even for a user with the financing right.
    QString refusal, shown;
    int key = 0;
    onDeal("NSF-16917", [&](TfrmNcar *w) {
        const qsizetype before = dialogs.messages().size();
        w->cmbeFINANCIER->setFocus();
        QTest::keyClick(w->cmbeFINANCIER, Qt::Key_X);
        refusal = dialogs.messages().mid(before).join(u'|');
        shown = w->cmbeFINANCIER->text();
        key = w->cmbeFINANCIER->CustomValue().toInt();
    });
    EXPECT_EQ(refusal, QStringLiteral("Számlázott gépkocsi finanszírozója nem módosítható!"));
    EXPECT_EQ(shown, QStringLiteral("Tolna Lízing Zrt."));
    EXPECT_EQ(key, 16932);
    // A credit sale with its financier: saved once the amount is in.
    double self = -1, percent = -1, commission = -1, financed = -1, tpiCommission = -1, settledTpi = -1;
    double toPayBefore = -1, toPayAfter = -1;
    onDeal("NSF-16918", [&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_financing);
        toPayBefore = w->ceCUSTOMER_TO_PAY_BR->Value();
        w->cueFIN_CREDIT_AMOUNT->setFocus();
        w->cueFIN_CREDIT_AMOUNT->SetValue(8000000);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->cueFIN_CREDIT_AMOUNT, &leave);
        self = w->cueFIN_SELF_SOURCE_AMOUNT->Value();
        percent = w->cueFIN_SELF_SOURCE_PERCENT->Value();
        commission = w->cueFIN_COMMISSION_AMOUNT->Value();
        financed = w->ceFINANCED_PRICE_BR_FOR_DEPOSIT->Value();
        toPayAfter = w->ceCUSTOMER_TO_PAY_BR->Value();
        // The compulsory insurance's premium gives its commission; its one-off premium
        // goes to the settlement.
        w->cueINS_TPI_COMMISSION_PERCENT->SetValue(7.5);
        w->cueINS_TPI_AMOUNT_PER_YEAR->SetValue(123456);
        QApplication::sendEvent(w->cueINS_TPI_AMOUNT_PER_YEAR, &leave);
        tpiCommission = w->cueINS_TPI_COMMISSION_AMOUNT->Value();
        w->cueINS_TPI_AMOUNT_INITIAL->SetValue(17100);
        settledTpi = w->cueACCOUNTING_INS_TPI_AMOUNT_INITIAL->Value();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(self, 2000000);
    EXPECT_EQ(percent, 20);
    EXPECT_EQ(commission, 120000);
    EXPECT_EQ(financed, 8000000);
    // What the buyer pays leaves the financed amount to the financier.
    EXPECT_EQ(toPayBefore - toPayAfter, 8000000);
    EXPECT_EQ(tpiCommission, 9259);
    EXPECT_EQ(settledTpi, 17100);
    EXPECT_EQ(serverValue(QStringLiteral("select fin_credit_amount || '|' || fin_self_source_amount || '|' || "
                                         "fin_self_source_percent || '|' || fin_commission_amount from vehicle_order "
                                         "where vehicle_order_id = 16918")),
              QStringLiteral("8000000|2000000|20|120000"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarSalePages, ASaveIsRefusedOnTheSalePageThatLacksWhatTheSaleNeedsAndKeepsTheEdits)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmNcar *)> edit;
        QString refusal;
        QWidget *TfrmNcar::*page;
    };
    const Case cases[] = {
        {"a fleet manager's sale without its end user",
         [](TfrmNcar *w) { w->chk_fleet_company_sales->click(); },
         QStringLiteral("Ha a jármű flottakezelőnek értékesített, akkor a végfelhasználó megadása kötelező!"),
         &TfrmNcar::ts_financing},
        {"a leased sale without financier and amount",
         [](TfrmNcar *w) { QTest::mouseClick(w->rgrpSALES_TYPE->Buttons().at(1), Qt::LeftButton); },
         QStringLiteral("Nem adta meg a finanszírozót!\nNem adta meg a finanszírozott összeget!"),
         &TfrmNcar::ts_financing},
        {"an action discount without its action",
         [](TfrmNcar *w) {
             QTest::mouseClick(w->cbMEDIA_RETURNING_CUSTOMER, Qt::LeftButton, {}, QPoint(4, 4));
             w->ceDISCOUNT_PRICE_ACTION_BR->SetValue(150000);
         },
         QStringLiteral("Ha akciós engedményt szeretne megadni, kérem válasszon marketing akciót!"),
         &TfrmNcar::ts_discount},
        {"advertising ticked without an advertisement",
         [](TfrmNcar *w) { QTest::mouseClick(w->cbMEDIA_ADVERTISING, Qt::LeftButton, {}, QPoint(4, 4)); },
         QStringLiteral("Ha a \"Hirdetés\" be van jelölve, kérem válasszon legalább egy hirdetést!"),
         &TfrmNcar::ts_media},
    };
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id) "
                             "values (16920, '16920', 'NSC-16920', 'new', 1, 1, 0, 16931, 2)"));
    for (const Case &c : cases) {
        QString said;
        bool keptEdits = false, onPage = false;
        onDeal("NSC-16920", [&](TfrmNcar *w) {
            c.edit(w);
            const qsizetype before = dialogs.messages().size();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
            said = dialogs.messages().mid(before).join(u'|');
            keptEdits = w->btn_ok2->isEnabled() && w->HasFieldChanges();
            onPage = w->pctrlCarDataSheets->currentWidget() == w->ts_sales &&
                     w->pcSales->currentWidget() == w->*c.page;
            // The refused edits are dropped so that closing asks nothing.
            w->ResetFieldChanges();
        });
        EXPECT_EQ(said, QStringLiteral("Valóban véglegesíti a változásokat?|") + c.refusal) << c.name;
        EXPECT_TRUE(keptEdits) << c.name;
        EXPECT_TRUE(onPage) << c.name;
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(sales_type), '-') || nvl(fleet_company_sales, '-') || "
                                             "nvl(media_advertising, '-') || nvl(media_returning_customer, '-') from "
                                             "vehicle_order where vehicle_order_id = 16920")),
                  QStringLiteral("----"))
            << c.name;
    }
}

} // namespace

TEST_F(NcarSalePages, TheFirstFinancierFinancesWhatIsLeftToPayAndItsCommissionShowsWithTheMargin)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, customer_id, factory_status_id, "
                             "sales_type, sell_price_full_br, sell_price_base_br, sell_currency_id) values (16620, "
                             "'16620', 'NSF-16620', 'new', 1, 1, 0, 16931, 2, 2, 10000000, 10000000, 1)"));
    double remaining = -1, full = -1, credit = -1, self = -1;
    bool enabledBefore = true, enabledAfter = false, commissionHidden = false, commissionShown = false;
    onDeal("NSF-16620", [&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_financing);
        remaining = w->ceMaradvany_BR->Value();
        full = w->ceSELL_PRICE_FULL_BR->Value();
        enabledBefore = w->cueFIN_CREDIT_AMOUNT->isEnabled();
        commissionHidden = !w->cueFIN_COMMISSION_PERCENT->isVisibleTo(w);
        // The name entered is found without a list. It goes in at once, as pasted: typed,
        // its first letters would open the chooser on their own.
        w->cmbeFINANCIER->setFocus();
        w->cmbeFINANCIER->insert(QStringLiteral("Tolna L"));
        QTest::keyClick(w->cmbeFINANCIER, Qt::Key_Return);
        EXPECT_EQ(w->cmbeFINANCIER->CustomValue().toInt(), 16932);
        credit = w->cueFIN_CREDIT_AMOUNT->Value();
        self = w->cueFIN_SELF_SOURCE_AMOUNT->Value();
        enabledAfter = w->cueFIN_CREDIT_AMOUNT->isEnabled();
        auto *margin = w->findChild<QCheckBox *>(QStringLiteral("cbFIN_MARGIN_ENABLED"));
        QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(6, margin->height() / 2));
        commissionShown = w->cueFIN_COMMISSION_PERCENT->isVisibleTo(w);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    ASSERT_GT(remaining, 0);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    EXPECT_DOUBLE_EQ(credit, remaining);
    EXPECT_DOUBLE_EQ(self, full - remaining);
    EXPECT_TRUE(commissionHidden);
    EXPECT_TRUE(commissionShown);
    EXPECT_EQ(serverValue(QStringLiteral("select financier_id || '|' || fin_credit_amount from vehicle_order where "
                                         "vehicle_order_id = 16620")),
              QStringLiteral("16932|") + QString::number(remaining, 'f', 0))
        << dialogs.messages().join(u'|').toStdString();
    // Editing the financier's name drops its contact and holds the financing until one is chosen.
    serverSql(QStringLiteral("update vehicle_order set financier_contact_id = 16933 where vehicle_order_id = 16620"));
    QString contact = QStringLiteral("?");
    bool creditOpen = true;
    onDeal("NSF-16620", [&](TfrmNcar *w) {
        w->cmbeFINANCIER->setFocus();
        QTest::keyClick(w->cmbeFINANCIER, Qt::Key_Backspace);
        contact = w->cmbeFINANCIER_CONTACT->text();
        creditOpen = w->cueFIN_CREDIT_AMOUNT->isEnabled();
        // Closed without saving.
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(contact, QString());
    EXPECT_FALSE(creditOpen);
}
