// The deal card's head and what it saves beyond the sale pages: the gate release, hand-over,
// project and importer memo of a new deal with the vehicle's production month and sale
// date; the purchase type (with the used-vehicle edit right only), margin VAT and fixed
// consignment cost of a used deal.

#include "ncardealsuite.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/other/purchasevoucher.h"
#include "partners/customerform.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/vhcdeposit.h"
#include "vehiclesales/core/ncaramounts.h"
#include "vehiclesales/core/ncartools.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <optional>

namespace {

using choosertest::OnModal;

// Each test inserts its own vehicle orders into the test server's database, opens the deal card on
// one of them, works its controls as a user would, and then reads the rows back with SQL to see
// what was saved. Card values are copied into locals inside the callback, because the card is
// closed before the opening helper returns. Rows go in under ids and order numbers particular to a
// test, since the tests share one database. The tests declared with plain TEST call the
// calculation functions directly and need neither server nor card.
class NcarCardLoad : public ncartest::NcarDealSuite
{
protected:
    // Runs once before the first test of the fixture, so the two vehicles and the project are
    // shared. The base set-up comes first, and the inserts follow it. Vehicle 17301 starts with
    // the production month 2024.11 so that a later change to it can be seen; 17302 has none.
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, product_date) values "
                                 "(17301, 'NCL-CAR-17301', 'WF0NCLCAR00017301', 1, '2024.11'), "
                                 "(17302, 'NCL-CAR-17302', 'WF0NCLCAR00017302', 1, NULL)"));
        serverSql(QStringLiteral("insert into projects (proj_id, proj_name) values ('NCL-PRJ-1', 'Flottacsere 2025')"));
    }
    // Opens the card of the kind on one deal's card page.
    void onKindDeal(const char *order, const char *kind, const std::function<void(TfrmNcar *)> &check)
    {
        // The handler has to be registered before the card is opened, because the opening call
        // returns only after the card is closed. It runs the caller's checks, notes that they ran,
        // and closes the card. The ASSERT on answered() leaves this helper only: the calling test
        // goes on with its locals as they stood, which is why many of those start at values the
        // test does not expect.
        bool checked = false;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(order), 1, 0, true, false, QString::fromLatin1(kind));
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
    // Looks a control up by its object name and its class together. A name that is not found, or
    // that belongs to a control of another class, is reported as a failure with the name, and null
    // is returned; the test itself is not stopped.
    template <class T> static T *child(TfrmNcar *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The control takes the date as the converted start of the day. The queries that check saved
    // dates therefore compare the first ten characters, the year, month and day, and leave the
    // time of day out.
    static void setDate(TfrmNcar *w, const char *name, const QDate &date)
    {
        child<TZDateEdit>(w, name)->SetDate(qiro::ToDateTime(date.startOfDay()));
    }
};

// Two deals are saved: 17301 with a vehicle, where the card's dates must reach the car row as
// well, and 17303 with car_guid NULL, where there is no car row to update and the order must still
// be stored.
TEST_F(NcarCardLoad, TheGateReleaseHandOverProjectAndImporterMemoAreSavedAndTheVehicleFollows)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) values "
                             "(17301, '17301', 'NCL-17301', 'new', 1, 1, 0, 2, 'NCL-CAR-17301'), "
                             "(17303, '17303', 'NCL-17303', 'new', 1, 1, 0, 2, NULL)"));
    bool okEnabled = false;
    onDeal("NCL-17301", [&](TfrmNcar *w) {
        setDate(w, "deGATE_RELEASE_DATE", QDate(2025, 4, 7));
        // The hand-over date of the sale page is the one of the follow-up page.
        setDate(w, "deRELEASE_DATE_SALES", QDate(2025, 5, 12));
        auto *project = child<TZComboEdit>(w, "e_project");
        // The custom value is the key and the text is what the user sees. The query below expects
        // the key, NCL-PRJ-1, in projectguid, so setting the text alone would not meet it.
        project->SetCustomValue(QStringLiteral("NCL-PRJ-1"));
        project->setText(QStringLiteral("Flottacsere 2025"));
        auto *memo = child<QPlainTextEdit>(w, "aDLR_REPORT_expected_release_memo");
        // The spaces at both ends and the line break are deliberate: the memo is expected back
        // character for character, so trimming it or joining its lines on the way to the server
        // fails the comparison.
        memo->setPlainText(QStringLiteral("  csúszik a gyártás\nkét hetet  "));
        okEnabled = w->btn_ok2->isEnabled();
        // The answer is queued before the click because the question is put, and has to be
        // answered, while the click is still being handled. The same order holds wherever a test
        // saves.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_TRUE(okEnabled);
    // Four columns are joined into one value so that a single comparison covers them and a failure
    // shows them side by side. The dialog messages are added to the failure text, since a refused
    // save would explain itself there.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(gate_release_date, 1, 10) || '|' || substr(release_date, 1, "
                                         "10) || '|' || projectguid || '|' || dlr_expected_release_memo from "
                                         "vehicle_order where vehicle_order_id = 17301")),
              QStringLiteral("2025-04-07|2025-05-12|NCL-PRJ-1|  csúszik a gyártás\nkét hetet  "))
        << dialogs.messages().join(u'|').toStdString();
    // The vehicle's production month (no leading zero) and sale date, as a new version.
    EXPECT_EQ(serverValue(QStringLiteral("select product_date || '|' || substr(sale_date, 1, 10) from car where "
                                         "car_guid = 'NCL-CAR-17301' and deleted is null")),
              QStringLiteral("2025.4|2025-05-12"));

    // A deal without its vehicle keeps its gate release date all the same.
    onDeal("NCL-17303", [&](TfrmNcar *w) {
        setDate(w, "deGATE_RELEASE_DATE", QDate(2025, 3, 3));
        dialogs.answerNext(mrYes);
        // The button is read again while the card is still open. After a successful save there is
        // nothing left to store, so it must have gone back to disabled.
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select substr(gate_release_date, 1, 10) from vehicle_order where "
                                         "vehicle_order_id = 17303")),
              QStringLiteral("2025-03-03"))
        << dialogs.messages().join(u'|').toStdString();
}

// The first half changes type, margin VAT and fixed cost with full rights and saves them. The
// second half opens the same deal again and relies on type 2 having been stored by the first, so
// the two halves cannot be swapped.
TEST_F(NcarCardLoad, AUsedDealsPurchaseTypeNeedsTheEditRightAndItsTaxAndFixedCostAreSaved)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid, "
                             "purchase_type, vat_type, consign_fix_price_br) values (17302, '17302', 'NCL-17302', "
                             "'used', 1, 1, 0, 2, 'NCL-CAR-17302', 1, NULL, 15000)"));
    onKindDeal("NCL-17302", "used", [&](TfrmNcar *w) {
        auto *type = child<TZRadioGroup>(w, "aBeszerzesModja");
        EXPECT_EQ(type->ItemIndex(), 1);
        // Margin VAT is for a vehicle bought in.
        EXPECT_FALSE(w->cbKulTax->isEnabled());
        // The type has to change first. The margin VAT box is disabled for the loaded type 1, and
        // a disabled widget ignores the mouse, so a click on it before this one would leave
        // vat_type unset.
        QTest::mouseClick(type->Buttons().at(2), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(w, "cbKulTax"), Qt::LeftButton);
        auto *fixed = child<TZCurrencyEdit>(w, "aJutalekFix");
        fixed->setFocus();
        fixed->SetValue(22500);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // Type 1 became 2, the empty vat_type became 1, and the fixed cost went from 15000 to 22500.
    // All three differ from the inserted row, so a column that was skipped on saving shows up.
    EXPECT_EQ(serverValue(QStringLiteral("select purchase_type || '|' || vat_type || '|' || consign_fix_price_br from "
                                         "vehicle_order where vehicle_order_id = 17302")),
              QStringLiteral("2|1|22500"))
        << dialogs.messages().join(u'|').toStdString();

    // The right withdrawn while the card is open: the stored type comes back and nothing
    // is marked.
    int shown = -1;
    bool okEnabled = true;
    QString said;
    onKindDeal("NCL-17302", "used", [&](TfrmNcar *w) {
        // The rights change after the card has loaded, so the refusal must come from a check made
        // at the moment of the click. The new list holds UCAR_FUNC_VIEW but not UCAR_FUNC_EDIT.
        SetIsSuperUser(false);
        SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,UCAR_FUNC_VIEW,"));
        auto *type = child<TZRadioGroup>(w, "aBeszerzesModja");
        // The message log grows through the whole test. Remembering its length and taking only
        // what follows isolates the messages this one click caused; the same pattern returns in
        // the later tests.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(type->Buttons().at(0), Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        shown = type->ItemIndex();
        okEnabled = w->btn_ok2->isEnabled();
    });
    // The click asked for type 0, yet the group shows the stored 2 again, btn_ok2 stays disabled
    // and a message was given. The query after it confirms that the row was not touched either.
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select purchase_type from vehicle_order where vehicle_order_id = 17302")),
              QStringLiteral("2"));
}

// The order starts without a contract number. The first click on the button must create one and
// store it, the second must find it and use it again, and both must ask for a document.
TEST_F(NcarCardLoad, AConsignmentOrderGetsItsContractNumberOnceAndItsDocumentEachTime)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, purchase_type) "
                             "values (16895, '16895', 'NCL-16895', 'used', 1, 1, 0, 2, 1)"));
    // Placed directly after the insert so that the row is removed on each way out of the test,
    // including the early return of the ASSERT on the number of documents.
    const auto cleanup =
        qScopeGuard([] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16895")); });
    QList<TNcarTemplateDocument> documents;
    // For the life of this object the document generator is replaced by a lambda that keeps the
    // request and reports 1. The test can then check what was asked for without a document being
    // produced.
    TSlotOverride generator(TVehicleSalesServices::GenerateNcarTemplateDocumentSlot(),
                            [&](const TNcarTemplateDocument &d) {
                                documents << d;
                                return 1;
                            });
    QString shownFirst, shownSecond;
    onKindDeal("NCL-16895", "used", [&](TfrmNcar *w) {
        // The purchase page is brought to the front first, because the button and the field with
        // the contract number are reached there.
        w->ShowSalePage(w->ts_ucar_purchase);
        QTest::mouseClick(w->BtnMegbizas, Qt::LeftButton);
        shownFirst = w->aBeszerBizSzama->text();
        QTest::mouseClick(w->BtnMegbizas, Qt::LeftButton);
        shownSecond = w->aBeszerBizSzama->text();
    });
    // Nothing in this test clicks btn_ok2, so a number found in the row was written by the
    // contract button itself and not by saving the card.
    const QString stored =
        serverValue(QStringLiteral("select purchase_contract_number from vehicle_order where vehicle_order_id = 16895"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(shownFirst, stored);
    EXPECT_EQ(shownSecond, stored);
    // Fatal on purpose: with another number of documents the loop below would check too few of
    // them or pass over an empty list. Two clicks give two requests, both with the same contract
    // number.
    ASSERT_EQ(documents.size(), 2) << dialogs.messages().join(u'|').toStdString();
    for (const TNcarTemplateDocument &d : documents) {
        EXPECT_EQ(d.basicDataId, QStringLiteral("16895"));
        EXPECT_EQ(d.templateCode, QStringLiteral("ucar_consignation"));
        EXPECT_EQ(d.contractNumber, stored);
    }
}

// The head names the vehicle's class as the class list does: the demo's Focus is a passenger
// car, its Transit a light commercial vehicle.
TEST_F(NcarCardLoad, TheHeadNamesTheVehiclesClass)
{
    // Both orders belong to the demo data, so this test inserts nothing. One vehicle of each class
    // is needed; with a single case a constant text would pass too.
    const struct
    {
        const char *order, *named;
    } cases[] = {{"UJ-2026-1711", "Személygépkocsi"}, {"UJ-2026-1713", "Kishaszonjármű"}};
    for (const auto &c : cases) {
        QString shown;
        // The card is opened anew for each case, so the second name cannot be left over from the
        // first vehicle.
        onDeal(c.order, [&](TfrmNcar *w) { shown = w->ebVehicleClass->text(); });
        EXPECT_EQ(shown.toStdString(), c.named) << c.order;
    }
}

// The stored rate of 0 stands for a daily rate. The sale page has to replace it with the rate of
// the day, 371.25, while the purchase tab goes on showing 0, and both pages must have their daily
// button chosen.
TEST_F(NcarCardLoad, TheHeadShowsEveryPriceTheUpholsteryAndTodaysRateOfADailyForeignCurrency)
{
    // Today's rate of the third currency, newer than any the seed data holds.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (17399, 3, "
                             "trunc(sysdate), 371.25)"));
    // The twelve amounts are all different, so a field bound to the wrong column cannot pass by
    // chance. Their order in the insert is the order in which the card's fields are read below.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, carpet_desc, sell_currency_id, sell_currency_rate, "
        "list_price_base_ne, list_price_base_br, list_price_full_ne, list_price_full_br, sell_price_base_ne, "
        "sell_price_base_br, reg_vat_price_ne, reg_vat_price_br, options_list_price_ne, options_list_price_br, "
        "acc_price_full_ne, acc_price_full_br) values (17304, '17304', 'NCL-17304', 'new', 1, 1, 0, 2, "
        "'Bőr, konyakbarna', 3, 0, 100, 127, 110, 139.7, 105, 133.35, 7, 8, 10, 12.7, 4, 5.08)"));
    QString carpet;
    QList<double> amounts;
    // The starting values are the opposite of what is expected: rates of -1, daily false, fixed
    // true. If the card never opened, the checks after it would fail instead of passing on
    // untouched locals.
    double rate = -1, usedRate = -1;
    bool daily = false, usedDaily = false, usedFixed = true;
    QString usedCurrency;
    onDeal("NCL-17304", [&](TfrmNcar *w) {
        carpet = w->ebCarpet->text();
        for (TZCurrencyEdit *e : {w->ceLIST_PRICE_BASE_NE, w->ceLIST_PRICE_BASE_BR, w->ceLIST_PRICE_FULL_NE,
                                  w->ceLIST_PRICE_FULL_BR, w->ceSELL_PRICE_BASE_NE, w->ceSELL_PRICE_BASE_BR,
                                  w->ceREG_VAT_PRICE_NE, w->ceREG_VAT_PRICE_BR, w->ceOPTIONS_LIST_PRICE_NE,
                                  w->ceOPTIONS_LIST_PRICE_BR, w->ceACCESSORIES_PRICE_FULL_NE,
                                  w->ceACCESSORIES_PRICE_FULL_BR})
            amounts << e->Value();
        rate = w->cueSellCurrencyRate->Value();
        usedRate = w->cueSellCurrencyRateUcar->Value();
        daily = w->rbtnSellCurrencyRateDaily->isChecked();
        usedDaily = w->rbtnSellCurrencyRateDailyUcar->isChecked();
        usedFixed = w->rbtnSellCurrencyRateFixUcar->isChecked();
        usedCurrency = w->dblcmbSellCurrencyUcar->currentText();
        // Loading marked nothing.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
    EXPECT_EQ(carpet, QStringLiteral("Bőr, konyakbarna"));
    // Exact comparison of doubles is in order here, because the amounts are loaded and shown as
    // stored; no arithmetic has been done on them that could change the last digit.
    EXPECT_EQ(amounts, (QList<double>{100, 127, 110, 139.7, 105, 133.35, 7, 8, 10, 12.7, 4, 5.08}));
    EXPECT_DOUBLE_EQ(rate, 371.25);
    // The purchase tab keeps the stored 0 of a daily rate.
    EXPECT_DOUBLE_EQ(usedRate, 0);
    EXPECT_TRUE(daily);
    EXPECT_TRUE(usedDaily);
    EXPECT_FALSE(usedFixed);
    EXPECT_EQ(usedCurrency, serverValue(QStringLiteral("select iso_code from currency where currency_id = 3")));
}

// The used page mirrors the sale page's rate and rate plan. The test follows the mirror at three
// moments: on loading, after a new rate on the sale page, and after a click on the rate plan.
TEST_F(NcarCardLoad, TheUsedPageShowsTheSaleRateAndTheRatePlanGroupGivesItTheSaleButtons)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, sell_currency_id, "
                             "sell_currency_rate) values (44000, '44000', 'NCL-44000', 'new', 1, 1, 0, 2, 3, 395.5)"));
    double loaded = -1, followed = -1;
    bool usedFixedBefore = true, usedFixedAfter = false, usedDailyAfter = true, marked = true;
    onDeal("NCL-44000", [&](TfrmNcar *w) {
        loaded = w->cueSellCurrencyRateUcar->Value();
        // A rate the card puts on the sale page reaches the used page.
        w->cueSellCurrencyRate->SetValue(401.25);
        followed = w->cueSellCurrencyRateUcar->Value();
        // The used page's buttons drifted; a click on the rate plan (here on its disabled
        // "Fix" button, which hands the click to its group) gives them the sale page's.
        w->rbtnSellCurrencyRateDailyUcar->setChecked(true);
        usedFixedBefore = w->rbtnSellCurrencyRateFixUcar->isChecked();
        const QPointF at(4, 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // A click is built by hand from a press and a release. The last arguments differ as
            // they do for a real mouse: while the button goes down it counts as held, and at the
            // release no button is held any more.
            QMouseEvent click(type, at, w->rbtnSellCurrencyRateFix->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->rbtnSellCurrencyRateFix, &click);
        }
        usedFixedAfter = w->rbtnSellCurrencyRateFixUcar->isChecked();
        usedDailyAfter = w->rbtnSellCurrencyRateDailyUcar->isChecked();
        // Read before the reset on the next line, so it tells whether the mirrored rate and
        // buttons counted as edits. The reset then clears any mark before the helper closes the
        // card.
        marked = w->HasFieldChanges();
        w->ResetFieldChanges();
    });
    EXPECT_DOUBLE_EQ(loaded, 395.5);
    EXPECT_DOUBLE_EQ(followed, 401.25);
    EXPECT_FALSE(usedFixedBefore);
    EXPECT_TRUE(usedFixedAfter);
    EXPECT_FALSE(usedDailyAfter);
    // Neither mirror marks a field.
    EXPECT_FALSE(marked);
}

// The rule is tested as a plain function of four inputs. The table pairs the deal's own site with
// a foreign one for most transfer marks, because the site matters for some marks and not for
// others.
TEST(NcarCardMode, TheSiteChoiceTheDealsSiteAndItsTransferMarkGiveTheMode)
{
    struct Case
    {
        bool selector, own;
        const char *transfer;
        QChar current, mode;
    };
    // With the site selector the mode is 0 even for mark 4. Otherwise marks 2 and 5 give 2, and 4
    // gives 4, on either kind of site. Mark 1 gives 1 on the own site but 3 on another; an empty
    // mark or 0 gives 0 and 3 in the same way. Mark 3 keeps the current mode, so 2 stays 2 and 1
    // stays 1. The entry with spaces around the 0 shows that the mark is trimmed before it is
    // compared.
    const Case cases[] = {
        {true, false, "4", u'3', u'0'},  {false, true, "", u'3', u'0'},   {false, true, " 0 ", u'3', u'0'},
        {false, true, "1", u'0', u'1'},  {false, true, "2", u'0', u'2'},  {false, true, "5", u'0', u'2'},
        {false, true, "4", u'0', u'4'},  {false, false, "", u'0', u'3'},  {false, false, "0", u'0', u'3'},
        {false, false, "1", u'0', u'3'}, {false, false, "2", u'0', u'2'}, {false, false, "5", u'3', u'2'},
        {false, false, "4", u'0', u'4'}, {false, true, "3", u'2', u'2'},  {false, false, "3", u'1', u'1'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::NcarCardMode(c.selector, c.own, QString::fromLatin1(c.transfer), c.current), c.mode)
            << c.selector << c.own << c.transfer;
}

// The new or used flag decides first, then the kind, and the present stock type counts for a used
// vehicle alone.
TEST(NcarStockType, ANewVehicleByItsKindAUsedOneKeepsItsOwnStockType)
{
    struct Case
    {
        bool used;
        int kind, stock, expected;
    };
    // A new vehicle of kind 0 gets 11 although its stock type was 15, and kind 2 gets 12. A used
    // one that has 15 keeps it; otherwise kind 0 gives 21 and kinds 1 and 3 give 22, whatever
    // new-vehicle type, such as 11 or 12, it had before.
    const Case cases[] = {{false, 0, 15, 11}, {false, 2, 0, 12}, {true, 0, 15, 15}, {true, 1, 11, 22},
                          {true, 0, 12, 21},  {true, 0, 0, 21},  {true, 3, 0, 22}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::NcarStockTypeForSale(c.used, c.kind, c.stock), c.expected)
            << c.used << ' ' << c.kind << ' ' << c.stock;
}

// Ties the stock type rule to the card: both vehicles have stock type 15 and kind 1, but one deal
// is used and the other new. The used one must stay at 15 and the new one must become 12, in the
// card's field and in the car row.
TEST_F(NcarCardLoad, TheStockTypeForTheSaleIsWrittenToTheVehicleAndTheCodesNeedTheirRight)
{
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, stock_type, fajta, "
                             "radio_number) values (17305, 'NCL-CAR-17305', 'WF0NCLCAR00017305', 1, 15, 1, 'R-305'), "
                             "(17306, 'NCL-CAR-17306', 'WF0NCLCAR00017306', 1, 15, 1, NULL)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) values "
                             "(17305, '17305', 'NCL-17305', 'used', 1, 1, 0, 2, 'NCL-CAR-17305'), (17306, '17306', "
                             "'NCL-17306', 'new', 1, 1, 0, 2, 'NCL-CAR-17306')"));
    int usedType = -1, newType = -1;
    bool codeShown = false;
    onKindDeal("NCL-17305", "used", [&](TfrmNcar *w) {
        // isHidden() reports the control's own setting. isVisible() would also be false when the
        // page that holds the control is not in front, and so could not tell a withheld code from
        // a page that is merely behind another.
        codeShown = !w->findChild<QWidget *>(QStringLiteral("aRadioKod"))->isHidden();
        // Called directly, as the card does not set the stock type by loading. The result is read
        // from FStockType at once, and the save that follows carries it to the car row.
        w->SetStockTypeForSale();
        usedType = w->FStockType;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_TRUE(codeShown);
    EXPECT_EQ(usedType, 15);
    onDeal("NCL-17306", [&](TfrmNcar *w) {
        // Loading the card sets no stock type.
        EXPECT_FALSE(w->FieldChangeFlags.IsMarked(46));
        w->SetStockTypeForSale();
        newType = w->FStockType;
        EXPECT_TRUE(w->btn_ok2->isEnabled());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(newType, 12);
    // The inner query fixes the order by car_guid before the values are joined, so the used
    // vehicle's 15 always comes first. The test on deleted takes the current version of each car
    // row.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(stock_type, '|') from (select stock_type from car where "
                                         "car_guid in ('NCL-CAR-17305', 'NCL-CAR-17306') and deleted is null order "
                                         "by car_guid)")),
              QStringLiteral("15|12"))
        << dialogs.messages().join(u'|').toStdString();

    // A user without the codes right sees none of the vehicle's security codes.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,"));
    bool radioShown = true, keyShown = true, plateShown = false;
    onDeal("NCL-17306", [&](TfrmNcar *w) {
        radioShown = !w->findChild<QWidget *>(QStringLiteral("aRadioKod"))->isHidden();
        keyShown = !w->findChild<QWidget *>(QStringLiteral("aKulcsKod"))->isHidden();
        // The licence plate is the control case: it must stay visible, which shows that the
        // missing right hides the codes and not the vehicle's fields as a whole.
        plateShown = !w->ebLicPlateNumber->isHidden();
    });
    EXPECT_FALSE(radioShown);
    EXPECT_FALSE(keyShown);
    EXPECT_TRUE(plateShown);
}

// Works with the calculation functions alone. The conversion is handed in as a function, so the
// rates are fixed in the test and a missing rate can be produced at will.
TEST(NcarAmounts, TheRemainingAndToPaySubtractDepositsFinancingAndTradeInInTheChosenCurrency)
{
    using qiro::vhc::TNcarCurrency;
    // Currency 2 counts 400 home units, currency 9 has no rate; amounts are rounded to the
    // target's decimals.
    const auto rateOf = [](const TNcarCurrency &c) { return c.id == 2 ? 400.0 : c.id == 9 ? 0.0 : 1.0; };
    // Goes through the home unit: the amount times the source rate, divided by the target rate,
    // then rounded to hundredths. So 25000 of currency 2 becomes 10,000,000 of currency 1, and
    // 4000 of currency 1 becomes 10 of currency 2. On a refusal the output is left as it was.
    const qiro::vhc::TNcarConvert convert = [&](double amount, const TNcarCurrency &from, const TNcarCurrency &to,
                                                double &out) {
        if (rateOf(from) == 0 || rateOf(to) == 0)
            return false;
        out = qRound64(amount * rateOf(from) / rateOf(to) * 100) / 100.0;
        return true;
    };
    const TNcarCurrency huf{1, 1, 0}, eur{2, 400, 2}, none{9, 0, 2};
    struct Case
    {
        const char *name;
        int state;
        bool contractDeposits;
        double sale, accessories, deposit, customerDeposit, regTax, financed, inclusion;
        TNcarCurrency sell, chosen;
        bool ok;
        double remaining, toPay;
    };
    // First case: sale, accessories and tax make 10,920,000. Less the full deposit of 1,000,000
    // and the trade-in of 300,000, 9,620,000 remains. To pay takes off the customer's own deposit
    // of 600,000, the financed 4,000,000 and the trade-in: 6,020,000. The two results thus use
    // different deposits, and only the second counts the financing.
    const Case cases[] = {
        {"home currency", 3, false, 10000000, 500000, 1000000, 600000, 420000, 4000000, 300000, huf, huf, true,
         9620000, 6020000},
        {"invoiced: nothing remains", 4, false, 10000000, 0, 1000000, 0, 0, 0, 0, huf, huf, true, 0, 0},
        {"sold in euro, shown in forint, deposits in forint", 1, false, 25000, 0, 400000, 0, 0, 8000, 0, eur, huf,
         true, 9600000, 6800000},
        {"deposits in the contract currency", 2, true, 25000, 0, 1000, 500, 0, 0, 0, eur, huf, true, 9600000,
         9800000},
        {"nothing sold yet: only the tax and the trade-in", 0, false, 0, 0, 1000000, 0, 420000, 0, 20000, huf, huf,
         true, 400000, 400000},
        {"a missing rate fails the whole", 1, false, 25000, 0, 0, 0, 0, 0, 0, none, huf, false, 0, 0},
    };
    // In the euro case 25000 becomes 10,000,000; less the forint deposit of 400,000 it leaves
    // 9,600,000, and less 8000 euro financed, 3,200,000, it leaves 6,800,000 to pay. With deposits
    // in the contract currency, 1000 and 500 euro count as 400,000 and 200,000. With nothing sold
    // the deposit of 1,000,000 is ignored, and 420,000 less 20,000 gives 400,000 for both.
    for (const Case &c : cases) {
        qiro::vhc::TNcarRemainingInput in;
        in.dealState = c.state;
        in.depositsInContractCurrency = c.contractDeposits;
        in.sellBaseGross = c.sale;
        in.accessoriesGross = c.accessories;
        in.depositFull = c.deposit;
        in.customerDepositFull = c.customerDeposit;
        in.regTaxGross = c.regTax;
        in.financedForDeposit = c.financed;
        in.inclusion = c.inclusion;
        in.sellCurrency = c.sell;
        in.regTaxCurrency = huf;
        in.homeCurrency = huf;
        in.chosenCurrency = c.chosen;
        const qiro::vhc::TNcarRemaining r = qiro::vhc::NcarRemainingAmounts(in, convert);
        // The amounts are compared even when the calculation fails: both must then be 0, so a
        // caller never meets a half-finished sum.
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_DOUBLE_EQ(r.remaining, c.remaining) << c.name;
        EXPECT_DOUBLE_EQ(r.toPay, c.toPay) << c.name;
    }

    // The full price: a zero tax needs no rate; a tax in a currency without one fails.
    qiro::vhc::TNcarSellPriceInput price;
    // The same input object is filled step by step and used three times. The first sums are 100.1
    // + 0.2 = 100.3 net and 127.13 + 0.25 = 127.38 gross; the tax currency has no rate, which does
    // not matter while the tax is zero.
    price.sellBaseNet = 100.1;
    price.sellBaseGross = 127.13;
    price.accessoriesNet = 0.2;
    price.accessoriesGross = 0.25;
    price.sellCurrency = eur;
    price.regTaxCurrency = none;
    qiro::vhc::TNcarSellPrice full = qiro::vhc::NcarSellPriceFull(price, convert);
    EXPECT_TRUE(full.ok);
    EXPECT_DOUBLE_EQ(full.net, 100.3);
    EXPECT_DOUBLE_EQ(full.gross, 127.38);
    // A gross tax of 10 is enough to make the missing rate count, even though the net tax is still
    // unset.
    price.regTaxGross = 10;
    EXPECT_FALSE(qiro::vhc::NcarSellPriceFull(price, convert).ok);
    // The tax moves to the home currency, which has a rate: 4000 forint are 10 euro at 400, so
    // both sums grow by 10, to 110.3 and 137.38. The prices set earlier are still in the object.
    price.regTaxCurrency = huf;
    price.regTaxNet = 4000;
    price.regTaxGross = 4000;
    full = qiro::vhc::NcarSellPriceFull(price, convert);
    EXPECT_DOUBLE_EQ(full.net, 110.3);
    EXPECT_DOUBLE_EQ(full.gross, 137.38);
}

// Compares what the card shows with sums that can be done by hand, first for a deal whose
// currencies can all be converted, then for one whose tax cannot.
TEST_F(NcarCardLoad, TheFullPriceAndWhatRemainsAreWorkedOutAndAMissingRateShowsQuestionMarks)
{
    // The currency gets a row of its own but no row in the rate table. That is what makes the
    // second deal's tax of 100 impossible to convert.
    serverSql(QStringLiteral("insert into currency (currency_id, iso_code, name, dec) values (17391, 'PLN', "
                             "'Lengyel zloty', 2)"));
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, sell_currency_id, sell_price_base_ne, sell_price_base_br, "
        "acc_price_full_ne, acc_price_full_br, reg_vat_price_ne, reg_vat_price_br, reg_vat_currency_id, "
        "fin_credit_amount, vhc_comp_compensation_price) values "
        "(17307, '17307', 'NCL-17307', 'new', 1, 1, 1, 2, 1, 11417323, 14500000, 236220, 300000, 420000, 420000, 1, "
        "4000000, 250000), "
        "(17308, '17308', 'NCL-17308', 'new', 1, 1, 1, 2, 1, 11417323, 14500000, 0, 0, 100, 100, 17391, 0, 0)"));
    double net = -1, gross = -1, remaining = -1, toPay = -1;
    QString currency, remainingCurrency, invoiceCurrency;
    QList<double> copies;
    // Nothing is typed here: the amounts have to be worked out by the opening of the card itself.
    onDeal("NCL-17307", [&](TfrmNcar *w) {
        net = w->ceSELL_PRICE_FULL_NE->Value();
        gross = w->ceSELL_PRICE_FULL_BR->Value();
        // The full price shown again on the discount page and on the invoicing page.
        for (const char *copy : {"ceSELL_PRICE_FULL_DISC_NE", "ceSELL_PRICE_FULL_DISC_BR",
                                 "ceSELL_PRICE_FULL_BR_IN_INVOICE"})
            if (auto *edit = child<TZCurrencyEdit>(w, copy))
                copies << edit->Value();
        if (auto *label = w->findChild<QLabel *>(QStringLiteral("lbSELL_PRICE_FULL_BR_CURRENCY_IN_INVOICE")))
            invoiceCurrency = label->text();
        remaining = w->ceMaradvany_BR->Value();
        toPay = w->ceCUSTOMER_TO_PAY_BR->Value();
        currency = w->lbSELL_PRICE_FULL_CURRENCY->text();
        remainingCurrency = w->lbCUSTOMER_TO_PAY_BR_CURRENCY->text();
        // Worked out, not edited: nothing to save.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
    // Net is 11,417,323 + 236,220 + 420,000. Gross is 14,500,000 + 300,000 + 420,000 = 15,220,000.
    // Less the trade-in of 250,000 that leaves 14,970,000, and less the financed 4,000,000 another
    // 10,970,000 to pay. There is no deposit in this row.
    EXPECT_DOUBLE_EQ(net, 12073543);
    EXPECT_DOUBLE_EQ(gross, 15220000);
    EXPECT_DOUBLE_EQ(remaining, 14970000);
    EXPECT_DOUBLE_EQ(toPay, 10970000);
    EXPECT_EQ(currency, QStringLiteral("HUF"));
    EXPECT_EQ(remainingCurrency, QStringLiteral("HUF"));
    // Order as in the loop: the discount page's net and gross, then the invoicing page's gross,
    // which is why the last two are equal.
    EXPECT_EQ(copies, (QList<double>{12073543, 15220000, 15220000}));
    EXPECT_EQ(invoiceCurrency, QStringLiteral("HUF"));

    // A registration tax in a currency with no rate: the amounts fail quietly on opening;
    // a click on the red marks repeats the work and tells what is missing.
    QString failed, failedRemaining;
    bool red = false;
    double failedGross = -1;
    QString said;
    onDeal("NCL-17308", [&](TfrmNcar *w) {
        failed = w->lbSELL_PRICE_FULL_CURRENCY->text();
        failedRemaining = w->lbMaradvany_BR_CURRENCY->text();
        // The colour is read from the label's own palette, so this holds as long as the card marks
        // a failure through the palette's text colour.
        red = w->lbSELL_PRICE_FULL_CURRENCY->palette().color(QPalette::WindowText) == QColor(Qt::red);
        failedGross = w->ceSELL_PRICE_FULL_BR->Value();
        const qsizetype before = dialogs.messages().size();
        // Clicking the label starts the calculation again, this time with messages. The text must
        // name PLN, so that the user learns which currency lacks its rate.
        QTest::mouseClick(w->lbSELL_PRICE_FULL_CURRENCY, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_EQ(failed, QStringLiteral("???"));
    EXPECT_EQ(failedRemaining, QStringLiteral("???"));
    EXPECT_TRUE(red);
    EXPECT_DOUBLE_EQ(failedGross, 0);
    EXPECT_TRUE(said.contains(QStringLiteral("PLN"))) << said.toStdString();
}

// The deal starts as purchase type 2 with a seller, so both the margin VAT box and the voucher
// button are open. Switching to type 1 in the same card must close both at once, without saving or
// loading again.
TEST_F(NcarCardLoad, MarginVatAndThePurchaseVoucherBelongToAVehicleBoughtInFromASeller)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, purchase_type, "
                             "vat_type, seller_id, purchase_price_br) values (17309, '17309', 'NCL-17309', 'used', 1, "
                             "1, 0, 2, 2, 1, 1, 2400000)"));
    bool marginOpen = false, voucherOpen = false, marginAfter = true, voucherAfter = true;
    QString voucherOrder;
    onKindDeal("NCL-17309", "used", [&](TfrmNcar *w) {
        marginOpen = w->cbKulTax->isEnabled();
        voucherOpen = w->BtnVetelijegy->isEnabled();
        // A second modal window opens on top of the card. Its handler is registered inside the
        // card's callback, just before the click that opens it, and closes it again; until then
        // the click does not return.
        OnModal<Tpurchase_voucher_frm> voucher([&](Tpurchase_voucher_frm *v) {
            voucherOrder = v->eOrderNumber->text();
            v->close();
        });
        QTest::mouseClick(w->BtnVetelijegy, Qt::LeftButton);
        EXPECT_TRUE(voucher.answered()) << dialogs.messages().join(u'|').toStdString();
        // A vehicle taken on commission has neither.
        QTest::mouseClick(w->aBeszerzesModja->Buttons().at(1), Qt::LeftButton);
        marginAfter = w->cbKulTax->isEnabled();
        voucherAfter = w->BtnVetelijegy->isEnabled();
    });
    EXPECT_TRUE(marginOpen);
    EXPECT_TRUE(voucherOpen);
    EXPECT_EQ(voucherOrder, QStringLiteral("NCL-17309"));
    EXPECT_FALSE(marginAfter);
    EXPECT_FALSE(voucherAfter);
}

// Three deals for two behaviours: 17310 has a factory number and the importer mark, 17311 belongs
// to site 2, and 17312 is the own site's counterpart on which a click on the site must stay
// silent.
TEST_F(NcarCardLoad, AnImportersCardIsLockedByItsFactoryNumberAndAnotherSitesWarningIsRepeatedOnTheSite)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                             "factory_order_number, importer_indicator) values (17310, '17310', 'NCL-17310', 'new', 1, "
                             "1, 0, 2, 'FOI-17310', 'I'), (17311, '17311', 'NCL-17311', 'new', 1, 2, 0, 2, "
                             "'FOI-17311', NULL), (17312, '17312', 'NCL-17312', 'new', 1, 1, 0, 2, 'FOI-17312', NULL)"));
    QString lockInfo;
    onDeal("NCL-17310", [&](TfrmNcar *) {
        // Has to be read while the card is open, because the lock lasts no longer than the card:
        // the count after closing is expected to be 0.
        lockInfo = serverValue(QStringLiteral("select info from lock_table where table_name = 'VEHICLE_ORDER' and "
                                              "record_id = '17310'"));
    });
    EXPECT_EQ(lockInfo, QStringLiteral("FOI-17310"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where record_id = '17310'")),
              QStringLiteral("0"));

    // The other site's deal, found among every site's deals.
    QString said, ownSaid;
    // This deal is not opened by its order number but found through the card's search. The card is
    // therefore opened with an empty order, and a handler of its own does the searching and the
    // closing.
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NCL-17311"));
        auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
        // Every site in the filter is ticked, since the deal belongs to site 2 and a search among
        // the own site's deals would miss it. Going on to the data page then loads the deal that
        // was found.
        for (int i = 0; i < sites->count(); ++i)
            sites->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // The length of the log is taken after the deal has loaded, so a warning given on loading
        // is not counted; what is compared is the repetition caused by the click.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->lbSite, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_EQ(said, QStringLiteral("Más telephelyen lévő gépkocsi\nAz értékesítéshez folyószámlájának \nátkérése "
                                   "szükséges."));
    // The own site's deal has no warning to repeat.
    onDeal("NCL-17312", [&](TfrmNcar *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->lbSite, Qt::LeftButton);
        ownSaid = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_TRUE(ownSaid.isEmpty()) << ownSaid.toStdString();
}

// Saves the deal twice. The first save also sends an odometer value that the server objects to,
// and the deal must be stored regardless. The second sends no such value, and there the vehicle's
// owner and payer are checked.
TEST_F(NcarCardLoad, ALeasedSalesFinancierIsSavedAndOwnsTheVehicleTheBuyerPaysAndAServerNoticeStopsNothing)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17313, 'Szegedi Gabona Kft.'), "
                             "(17314, 'Alföld Lízing Zrt.')"));
    // The vehicle starts at 5000 km with neither owner nor payer, so both the notice about a lower
    // reading and the later change of the two columns come from the card.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, odometer_reading, owner, "
                             "payer) values (17313, 'NCL-CAR-17313', 'WF0NCLCAR00017313', 1, 5000, NULL, NULL)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid, "
                             "customer_id, financier_id, sales_type, fin_credit_amount) values (17313, '17313', "
                             "'NCL-17313', 'new', 1, 1, 0, 2, 'NCL-CAR-17313', 17313, 17314, 0, 4000000)"));
    QString said;
    onDeal("NCL-17313", [&](TfrmNcar *w) {
        // The sale type goes from 0 to 1. The financier is already in the row, and the query after
        // the save checks that it is still there together with the new type.
        QTest::mouseClick(w->rgrpSALES_TYPE->Buttons().at(1), Qt::LeftButton);
        // A lower odometer than the vehicle's is a notice of the server.
        auto *km = w->findChild<TZCurrencyEdit *>(QStringLiteral("aKmNo"));
        km->setFocus();
        // 4000 is below the stored 5000, which brings the notice; the check looks for this number
        // in the message text.
        km->SetValue(4000);
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_TRUE(said.contains(QStringLiteral("4000"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select sales_type || '|' || financier_id from vehicle_order where "
                                         "vehicle_order_id = 17313")),
              QStringLiteral("1|17314"));

    // With no notice the vehicle takes its owner and payer.
    onDeal("NCL-17313", [&](TfrmNcar *w) {
        // The second choice, type 3, is again a change against the stored 1, so there is something
        // to save.
        QTest::mouseClick(w->rgrpSALES_TYPE->Buttons().at(3), Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // The owner is the financier, 17314, and the payer is the buyer, 17313. Swapping the two would
    // give the same pair of numbers in the other order, which the joined value tells apart.
    EXPECT_EQ(serverValue(QStringLiteral("select owner || '|' || payer from car where car_guid = 'NCL-CAR-17313' and "
                                         "deleted is null")),
              QStringLiteral("17314|17313"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select sales_type from vehicle_order where vehicle_order_id = 17313")),
              QStringLiteral("3"));
}

// Two independent rules are read from the same three cards: whether the factory status can be
// changed, and whether the comparison with the importer's card is offered.
TEST_F(NcarCardLoad, AnInvoicedStockVehicleKeepsItsStatusAndADealersCardIsComparedWithTheImportersOnRequest)
{
    // The two settings are held by objects that live until the end of the test. They are put in
    // place before the login, so the session that opens the cards begins under them.
    const qiro::test::FlagSetting showImporterData(s_server->port(), QStringLiteral("ncar_show_importer_datas"), true);
    // A dealer's installation compares its cards with the importer's; the importer's own does not.
    const qiro::test::FlagSetting dealer(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"),
                                         false);
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                             "stock_factory_status_id, importer_indicator) values "
                             "(17315, '17315', 'NCL-17315', 'new', 1, 1, 4, 1, 1, NULL), "
                             "(17316, '17316', 'NCL-17316', 'new', 1, 1, 3, 1, 1, NULL), "
                             "(17317, '17317', 'NCL-17317', 'new', 1, 1, 4, 2, 1, 'I')"));
    loginDealUser();
    QStringList compared;
    // The comparison window is replaced by a recorder. A quiet request would be written down with
    // a suffix, so the plain ids expected at the end also show that the button asks for the
    // comparison with its messages.
    const TSlotOverride compare(TVehicleSalesServices::ShowImporterCardDifferenceSlot(),
                                [&](QWidget *, const QString &id, bool quiet) {
                                    compared << id + (quiet ? QStringLiteral(" quiet") : QString());
                                    return false;
                                });
    struct Case
    {
        const char *order;
        bool statusOpen, compareShown;
    };
    // 17315 has customer status 4 and factory status 1: its combo is closed. 17316 differs in the
    // customer status, 3, and 17317 in the factory status, 2; either difference opens the combo.
    // 17317 also has the importer mark, and there the button is hidden.
    const Case cases[] = {{"NCL-17315", false, true}, {"NCL-17316", true, true}, {"NCL-17317", true, false}};
    for (const Case &c : cases) {
        // Set to the opposite of the expected values, so a card that never opened fails both
        // checks.
        bool statusOpen = !c.statusOpen, compareShown = !c.compareShown;
        onDeal(c.order, [&](TfrmNcar *w) {
            // Its own state: an invoiced deal's partner group around it is closed as a whole.
            statusOpen = w->dblcmbFactoryStatus->isEnabledTo(w->gbPartner);
            compareShown = !w->btnImporterDif->isHidden();
            if (compareShown)
                QTest::mouseClick(w->btnImporterDif, Qt::LeftButton);
        });
        EXPECT_EQ(statusOpen, c.statusOpen) << c.order;
        EXPECT_EQ(compareShown, c.compareShown) << c.order;
    }
    // One click was made on each card that shows the button, so two ids in this order mean that
    // the third card never asked for a comparison.
    EXPECT_EQ(compared, (QStringList{QStringLiteral("17315"), QStringLiteral("17316")}));
}

// The free deal, 17319, can be switched back and forth; 17320 has customer status 1 and must
// refuse. Both start with factory status 2, and the stock's factory status is 1.
TEST_F(NcarCardLoad, OnlyAFreeDealSwitchesItsSaleKindByTheStocksFactoryStatus)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
                             "stock_factory_status_id) values (17319, '17319', 'NCL-17319', 'new', 1, 1, 0, 2, 1), "
                             "(17320, '17320', 'NCL-17320', 'new', 1, 1, 1, 2, 1)"));
    QString assetCaption, normalCaption, askedToChoose, refused, chosenCaption;
    int assetStatus = -1, clearedStatus = 0, keptStatus = -1;
    onDeal("NCL-17319", [&](TfrmNcar *w) {
        // The first click takes over the stock's factory status 1, and the caption follows. The
        // second click takes it away again and leaves the choice to the user, for which it gives a
        // message.
        QTest::mouseClick(w->btnSellAsAsset, Qt::LeftButton);
        assetStatus = w->dblcmbFactoryStatus->currentData().toInt();
        assetCaption = w->btnSellAsAsset->text();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnSellAsAsset, Qt::LeftButton);
        askedToChoose = dialogs.messages().mid(before).join(u'|');
        clearedStatus = w->dblcmbFactoryStatus->currentIndex();
        normalCaption = w->btnSellAsAsset->text();
        EXPECT_TRUE(w->FieldChangeFlags.IsMarked(24));
        // Closed without saving the switch.
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(assetStatus, 1);
    EXPECT_EQ(assetCaption, QStringLiteral("Értékesítés tárgyi eszközként"));
    EXPECT_EQ(askedToChoose, QStringLiteral("Kérjük, állítsa be a gyári státusz mezőt a kívántra!"));
    // No status chosen: the empty first item.
    EXPECT_EQ(clearedStatus, 0);
    EXPECT_EQ(normalCaption, QStringLiteral("Értékesítés normál járműként"));
    onDeal("NCL-17320", [&](TfrmNcar *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnSellAsAsset, Qt::LeftButton);
        refused = dialogs.messages().mid(before).join(u'|');
        // Read before the combo is changed by the test below, so it shows that the refused click
        // left the status at 2.
        keptStatus = w->dblcmbFactoryStatus->currentData().toInt();
        EXPECT_FALSE(w->btn_ok2->isEnabled());
        // The caption follows a status chosen in the combo.
        w->dblcmbFactoryStatus->setCurrentIndex(w->dblcmbFactoryStatus->findData(1));
        chosenCaption = w->btnSellAsAsset->text();
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(chosenCaption, QStringLiteral("Értékesítés tárgyi eszközként"));
    EXPECT_EQ(refused, QStringLiteral("Csak szabad státuszú jármű állítható át tárgyi eszköz értékesítésre!"));
    EXPECT_EQ(keptStatus, 2);
}

// The stored direction is 5. It is tried against three outcomes in turn: refused by the card,
// declined by the user, and confirmed. After the first two the combo must be back at 5.
TEST_F(NcarCardLoad, ASaleDirectionMustFitThePartnerIsAskedAndIsSetByTheServerAfterTheCardIsSaved)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17321, 'Kiskunsági Agrár Bt.')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id, "
                             "export_type) values (17321, '17321', 'NCL-17321', 'new', 1, 1, 0, 2, 17321, 5)"));
    QString refusal, asked;
    int afterRefusal = -1, afterNo = -1, afterYes = -1;
    onDeal("NCL-17321", [&](TfrmNcar *w) {
        // Selects by the stored value and not by position, so the test does not depend on the
        // order of the list. Changing the index starts the check just as a choice by hand does.
        const auto choose = [w](int type) {
            w->dblcmbExportType->setCurrentIndex(w->dblcmbExportType->findData(type));
        };
        qsizetype before = dialogs.messages().size();
        // A domestic partner with no EU tax number.
        choose(2);
        refusal = dialogs.messages().mid(before).join(u'|');
        afterRefusal = w->dblcmbExportType->currentData().toInt();
        dialogs.answerNext(mrNo);
        choose(1);
        afterNo = w->dblcmbExportType->currentData().toInt();
        // The memo typed meanwhile is saved before the server sets the direction.
        w->aMemo->setPlainText(QStringLiteral("Belföldi értékesítés"));
        // The log is measured again, so the text compared below is the one question of the
        // confirmed choice, without the refusal and the declined question before it.
        before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        choose(1);
        asked = dialogs.messages().mid(before).join(u'|');
        afterYes = w->dblcmbExportType->currentData().toInt();
        // btn_ok2 is not clicked in this test. That it is disabled although a memo was typed shows
        // that the confirmed choice saved the whole card itself.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(afterRefusal, 5);
    EXPECT_EQ(afterNo, 5);
    EXPECT_EQ(asked, QStringLiteral("FIGYELEM! Ezzel a művelettel a kartonon szereplő nettó/bruttó értékek "
                                    "megváltozhatnak! Biztosan ezt akarja?"));
    EXPECT_EQ(afterYes, 1);
    // Reads direction and memo together. If the server had set the direction before the card was
    // saved, the typed memo could be missing here.
    EXPECT_EQ(serverValue(QStringLiteral("select export_type || '|' || megjegyzes from vehicle_order where "
                                         "vehicle_order_id = 17321")),
              QStringLiteral("1|Belföldi értékesítés"))
        << dialogs.messages().join(u'|').toStdString();
}

// Follows one partner's request through ticking, arrival and withdrawal, then checks the two cases
// where no notice is possible. The sending flags of the whole system are changed for this and put
// back at the end.
TEST_F(NcarCardLoad, AnArrivalNoticeIsRequestedForAReachablePartnerAndSentOnceTheVehicleIsAtTheDealer)
{
    // ZIZ sending switched on for the test; e-mail sending is off for it.
    const QString ziz = serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = "
                                                   "'ZIZ_system_enabled'"));
    const QString mail = serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = "
                                                    "'EMail_system_enabled'"));
    const auto setFlags = [](const QString &zizFlag, const QString &mailFlag) {
        const auto value = [](const QString &f) { return f == u"-" ? QStringLiteral("NULL") : u'\'' + f + u'\''; };
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ZIZ_system_enabled'").arg(value(zizFlag)));
        serverSql(
            QStringLiteral("update system_params set flag = %1 where code = 'EMail_system_enabled'").arg(value(mailFlag)));
    };
    setFlags(QStringLiteral("y"), QStringLiteral("-"));
    // The saved flags are captured by reference; they are declared earlier and therefore still
    // exist when this runs at the end of the test.
    const auto restore = qScopeGuard([&] { setFlags(ziz, mail); });
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_mobil) values (17322, 'Makói Hagyma Kft.', "
                             "'+36301234567'), (17323, 'Hódmezővásárhelyi Pék', NULL)"));
    // An old request of a partner who can no longer be reached.
    serverSql(QStringLiteral("insert into ziz_type_lnk (cus_id, ziz_type_id) values (17323, 4)"));
    // 17322 has a partner with a mobile number, 17323 one without. 17324 has the reachable partner
    // again but customer status 5, so a closed box there is due to the deal and not to the
    // partner.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id) "
                             "values (17322, '17322', 'NCL-17322', 'new', 1, 1, 0, 2, 17322), (17323, '17323', "
                             "'NCL-17323', 'new', 1, 1, 0, 2, 17323), (17324, '17324', 'NCL-17324', 'new', 1, 1, 5, 2, "
                             "17322)"));
    loginDealUser();
    // Counts the rows of request type 4 for one partner, straight from the server.
    const auto requests = [](int customer) {
        return serverValue(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = %1 and ziz_type_id = 4")
                               .arg(customer));
    };
    bool boxOpen = false, mailOpen = true, sendBeforeArrival = true, sendAfterArrival = false;
    QString afterTick;
    onDeal("NCL-17322", [&](TfrmNcar *w) {
        boxOpen = w->chk_ziz->isEnabled();
        mailOpen = w->chk_mail->isEnabled();
        QTest::mouseClick(w->chk_ziz, Qt::LeftButton);
        // Asked while the card is open and before anything is saved: the tick writes the request
        // at once.
        afterTick = requests(17322);
        sendBeforeArrival = w->btn_ziz->isEnabled();
        // Filling in the dealer's delivery date stands for the arrival of the vehicle. The same
        // button is read before and after it, with the request already ticked.
        w->findChild<TZDateEdit *>(QStringLiteral("deDEALER_DELIVERY_DATE"))
            ->SetDate(qiro::ToDateTime(QDate(2025, 5, 5).startOfDay()));
        sendAfterArrival = w->btn_ziz->isEnabled();
        // The date is thrown away when the card closes, but the request stays. The next opening
        // needs both: a ticked box, and a vehicle that has not arrived yet.
        dialogs.answerNext(mrNo);
    });
    EXPECT_TRUE(boxOpen);
    EXPECT_FALSE(mailOpen);
    EXPECT_EQ(afterTick, QStringLiteral("1"));
    EXPECT_FALSE(sendBeforeArrival);
    EXPECT_TRUE(sendAfterArrival);

    // The vehicle's arrival reads the partner's requests again: one withdrawn meanwhile at
    // another desk is no longer ticked and sends nothing.
    bool tickedOnOpening = false, tickedOnArrival = true, sendOnArrival = true;
    onDeal("NCL-17322", [&](TfrmNcar *w) {
        tickedOnOpening = w->chk_ziz->isChecked();
        // Removes the row behind the open card's back. The box still shows the tick until the
        // delivery date is set on the next line and makes the card read the requests again.
        serverSql(QStringLiteral("delete from ziz_type_lnk where cus_id = 17322 and ziz_type_id = 4"));
        w->findChild<TZDateEdit *>(QStringLiteral("deDEALER_DELIVERY_DATE"))
            ->SetDate(qiro::ToDateTime(QDate(2025, 5, 6).startOfDay()));
        tickedOnArrival = w->chk_ziz->isChecked();
        sendOnArrival = w->btn_ziz->isEnabled();
        dialogs.answerNext(mrNo);
    });
    EXPECT_TRUE(tickedOnOpening);
    EXPECT_FALSE(tickedOnArrival);
    EXPECT_FALSE(sendOnArrival);

    // The unreachable partner's request is dropped on loading and cannot be ticked again.
    bool ticked = true;
    QString said;
    onDeal("NCL-17323", [&](TfrmNcar *w) {
        // The row inserted for this partner at the start would tick the box; that it is not ticked
        // shows that loading has already dealt with it, and the count after the card confirms that
        // the row is gone.
        EXPECT_FALSE(w->chk_ziz->isChecked());
        const qsizetype before = dialogs.messages().size();
        // Unlike in the parts above, this answer belongs to the click on the next line and not to
        // the closing of the card.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->chk_ziz, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        ticked = w->chk_ziz->isChecked();
    });
    EXPECT_EQ(requests(17323), QStringLiteral("0"));
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(said.isEmpty());
    // A handed-over deal asks for no notice.
    bool handedOverOpen = true;
    onDeal("NCL-17324", [&](TfrmNcar *w) { handedOverOpen = w->chk_ziz->isEnabled(); });
    EXPECT_FALSE(handedOverOpen);
}

// Covers two things on a used deal: the payment that is worked out from the purchase price and its
// other parts, and the stock elimination mark, once with the rights and once without.
TEST_F(NcarCardLoad, AUsedPurchasesPaymentFollowsItsPartsAndTakingItOutOfStockNeedsItsRights)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, purchase_price_br, "
                             "compensation_price, credit_price, payment_price) values (17325, '17325', 'NCL-17325', "
                             "'used', 1, 1, 0, 2, 3000000, 0, 0, 3000000), (17326, '17326', 'NCL-17326', 'used', 1, 1, "
                             "0, 2, NULL, NULL, NULL, NULL)"));
    double payment = -1;
    onKindDeal("NCL-17325", "used", [&](TfrmNcar *w) {
        w->cueCOMPENSATION_PRICE->setFocus();
        w->cueCOMPENSATION_PRICE->SetValue(1200000);
        w->cueCREDIT_PRICE->setFocus();
        w->cueCREDIT_PRICE->SetValue(450000.5);
        // 3,000,000 less the trade-in of 1,200,000 and the credit of 450,000.5 leaves 1,349,999.5.
        // The half forint makes sure that the fraction survives both the calculation and the save.
        payment = w->cuePAYMENT_PRICE->Value();
        auto *eliminated = child<QCheckBox>(w, "cbSTOCK_ELIMINATION_INDICATOR");
        QTest::mouseClick(eliminated, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(payment, 1349999.5);
    // The payment was never entered, only worked out, yet it must be stored with the two parts
    // that were; the mark is stored as the letter y.
    EXPECT_EQ(serverValue(QStringLiteral("select compensation_price || '|' || credit_price || '|' || payment_price || "
                                         "'|' || stock_elimination_indicator from vehicle_order where "
                                         "vehicle_order_id = 17325")),
              QStringLiteral("1200000|450000.5|1349999.5|y"))
        << dialogs.messages().join(u'|').toStdString();

    // Without the rights the tick is undone and nothing is marked.
    bool ticked = true, marked = true;
    QString said;
    onKindDeal("NCL-17326", "used", [&](TfrmNcar *w) {
        SetIsSuperUser(false);
        // The list includes both UCAR_FUNC_EDIT and NCAR_STOCK_ELIMINATION and the tick is still
        // refused, so these two together are not enough.
        SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,UCAR_FUNC_EDIT,NCAR_STOCK_ELIMINATION,"));
        auto *eliminated = child<QCheckBox>(w, "cbSTOCK_ELIMINATION_INDICATOR");
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(eliminated, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        // Read from the box after the click: the refusal has to take the tick back, as well as
        // leave the field unmarked.
        ticked = eliminated->isChecked();
        marked = w->FieldChangeFlags.IsMarked(215);
    });
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(marked);
    EXPECT_FALSE(said.isEmpty());
}

// Starts from a sale price of 5,000,000 and enters one amount that raises the sum and one that
// lowers it, without saving in between. The jumps then have to reach the right page, the right
// inner page and the right control.
TEST_F(NcarCardLoad, TheSettlementTakesTheCustomerAccountsAmountsSumsThemAtOnceAndJumpsToItsDiscountsAndExtras)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, sell_price_full_br, "
                             "sell_price_base_br) values (17327, '17327', 'NCL-17327', 'new', 1, 1, 0, 2, 5000000, "
                             "5000000)"));
    double before = -1, after = -1;
    bool entered = false;
    onDeal("NCL-17327", [&](TfrmNcar *w) {
        before = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        // The customer account's amount must be open for typing while the sum is closed, since the
        // sum is the result of the other amounts.
        entered = !w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT->isReadOnly() &&
                  w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->isReadOnly();
        w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT->setFocus();
        w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT->SetValue(46500);
        w->cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT->setFocus();
        w->cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT->SetValue(50000);
        // Official dues add and the payment voucher takes off: 5,000,000 + 46,500 - 50,000 =
        // 4,996,500. Reading it here shows that it follows the fields at once.
        after = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        // The settlement's jumps: the discounts with the dealer discount in focus, the extras.
        QTest::mouseClick(w->btnACCOUNTING_DISCOUNTS, Qt::LeftButton);
        EXPECT_EQ(w->pctrlCarDataSheets->currentWidget(), w->ts_sales);
        EXPECT_EQ(w->pcSales->currentWidget(), w->ts_discount);
        // focusWidget() of the window gives the control that last received the focus inside it.
        // That works even when the test's window is not the active one on the desktop.
        EXPECT_EQ(w->focusWidget(), w->ceDISCOUNT_PRICE_DEALER_BR);
        QTest::mouseClick(w->btnACCOUNTING_EXTRAS, Qt::LeftButton);
        EXPECT_EQ(w->pctrlCarDataSheets->currentWidget(), w->ts_felszereltsegek);
        EXPECT_EQ(w->pcEquipment->currentWidget(), w->ts_extras);
        EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->tvExtras));
        QTest::mouseClick(w->btnACCOUNTING_ACCESSORIES, Qt::LeftButton);
        EXPECT_EQ(w->pctrlCarDataSheets->currentWidget(), w->ts_sales);
        EXPECT_EQ(w->pcSales->currentWidget(), w->ts_accessories);
        EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->tvAccessories));
        // The jumps must not lose the two amounts entered before them; they are saved only now,
        // from a different page.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_TRUE(entered);
    EXPECT_DOUBLE_EQ(before, 5000000);
    EXPECT_DOUBLE_EQ(after, 4996500);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_ac_official_dues_amount || '|' || cus_ac_payment_voucher_amount "
                                         "from vehicle_order where vehicle_order_id = 17327")),
              QStringLiteral("46500|50000"))
        << dialogs.messages().join(u'|').toStdString();
}

// Both windows that the card would open are replaced by recorders, so the test sees what the card
// passes to them and decides what comes back.
TEST_F(NcarCardLoad, ThePropertyTaxIsWorkedOutFromTheVehicleAndSavedAndTheESBOLWindowOpensOnTheDeal)
{
    // Keeps the interface setting on until the end of the test. The card shows the registration
    // group only if it was on when the card opened, so this stands before everything else.
    const auto esbolOn = flagSetting(16892, "active_esbol_interface");
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, product_date, engine_power_kw, "
                             "fajta) values (16892, 'NCL-CAR-16892', 'WF0NCLCAR00016892', 1, '2022', 110, '1')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) values "
                             "(16892, '16892', 'NCL-16892', 'new', 1, 1, 0, 2, 'NCL-CAR-16892')"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16892"));
        serverSql(QStringLiteral("delete from car where car_guid = 'NCL-CAR-16892'"));
    });
    TVhcTaxCalc asked;
    // The request is copied before the amount is filled in, so what is checked later is the card's
    // own input. Returning true with 187500 stands for a confirmed calculation.
    TSlotOverride tax(TVehicleSalesServices::CalcPropertyTaxDialogSlot(), [&](TVhcTaxCalc &request) {
        asked = request;
        request.amount = 187500;
        return true;
    });
    QStringList esbol;
    // Writes down each opening as four entries. A second opening, or one with other arguments,
    // would change the list that is compared as a whole.
    TSlotOverride registration(TVehicleSalesServices::ShowFordEsbolRegistrationSlot(),
                               [&](QWidget *, const QString &kind, const QString &first, const QString &second,
                                   int flag) { esbol << kind << first << second << QString::number(flag); });
    double sumBefore = -1, sumAfter = -1;
    bool esbolShown = false;
    onDeal("NCL-16892", [&](TfrmNcar *w) {
        sumBefore = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        QTest::mouseClick(w->btnVEHICLE_PROPERTY_TAX_AMOUNT, Qt::LeftButton);
        sumAfter = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        esbolShown = !w->grpbFordESBOLReg->isHidden();
        // The button sits on an inner page, so the outer page is chosen first and the inner one
        // after it before the click.
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_koordinalas);
        w->pcFollowUp->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("ts_others")));
        QTest::mouseClick(w->btnFordESBOLReg, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(asked.vehicleKind, 1);
    EXPECT_EQ(asked.productDate, QStringLiteral("2022"));
    EXPECT_DOUBLE_EQ(asked.powerKw, 110);
    // Taken as a difference, so the check does not depend on what else makes up the payable sum of
    // this deal.
    EXPECT_DOUBLE_EQ(sumAfter - sumBefore, 187500);
    EXPECT_TRUE(esbolShown);
    EXPECT_EQ(esbol, (QStringList{QStringLiteral("ESBOL"), QStringLiteral("16892"), QString(), QStringLiteral("0")}));
    EXPECT_EQ(serverValue(QStringLiteral("select vehicle_property_tax_amount from vehicle_order where "
                                         "vehicle_order_id = 16892")),
              QStringLiteral("187500"))
        << dialogs.messages().join(u'|').toStdString();
}

// The same deal is opened twice: first without the setting for cost details, then with it. The
// commission terms do not change in between, so the two results differ by the PDI value alone.
TEST_F(NcarCardLoad, AConsignmentsCommissionAndTheSellersShareFollowTheTermsAndThePaymentLeavesTheTradeIn)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, purchase_price_br, "
                             "compensation_price, credit_price, payment_price, planned_price_br, "
                             "planned_price_minimal_br, consign_commission_percentage, consign_fix_price_br, "
                             "sell_currency_id, pdi_value) values (16630, '16630', 'NCL-16630', 'used', 1, 1, 0, 2, "
                             "3000000, 0, 500000, 2500000, 4000000, 3600000, 10, 50000, 1, 20000)"));
    // Pressing Return in the percentage field makes the card work out the shares. They are written
    // with no decimals in plain notation, because the default format of QString::number() would
    // turn 3550000 into an exponent form.
    const auto shares = [](TfrmNcar *w) {
        QTest::keyClick(w->aJutalekSzLab, Qt::Key_Return);
        return QStringList{QString::number(w->aJutalekTSz->Value(), 'f', 0),
                           QString::number(w->aJutalekTKap->Value(), 'f', 0),
                           QString::number(w->aJutalekMSz->Value(), 'f', 0),
                           QString::number(w->aJutalekMKap->Value(), 'f', 0)}
            .join(u'|');
    };
    QString plain, compensation;
    onKindDeal("NCL-16630", "used", [&](TfrmNcar *w) {
        w->aJutalekSzLab->setFocus();
        plain = shares(w);
        // The seller is paid a million of the three: the trade-in takes the rest.
        w->cuePAYMENT_PRICE->setFocus();
        // Everything is selected first, so the typed digits replace the loaded 2500000 and are not
        // added to it. Real key presses are used, as the trade-in has to follow what the user
        // types.
        w->cuePAYMENT_PRICE->selectAll();
        QTest::keyClicks(w->cuePAYMENT_PRICE, QStringLiteral("1000000"));
        compensation = QString::number(w->cueCOMPENSATION_PRICE->Value(), 'f', 0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // Ten per cent of the planned 4,000,000 is 400,000; less that and the fixed 50,000 the seller
    // gets 3,550,000. From the minimum price of 3,600,000 it is 360,000 and 3,190,000.
    EXPECT_EQ(plain, QStringLiteral("400000|3550000|360000|3190000"));
    // The purchase price of 3,000,000 less the credit of 500,000 and the payment of 1,000,000. The
    // credit keeps its value; the trade-in is the part that gives way.
    EXPECT_EQ(compensation, QStringLiteral("1500000"));
    EXPECT_EQ(serverValue(QStringLiteral("select payment_price || '|' || compensation_price from vehicle_order where "
                                         "vehicle_order_id = 16630")),
              QStringLiteral("1000000|1500000"))
        << dialogs.messages().join(u'|').toStdString();
    // Where the consignment keeps its cost details the PDI is the seller's cost too.
    const auto detail = flagSetting(16631, "use_ucar_consign_detail");
    QString withPdi;
    onKindDeal("NCL-16630", "used", [&](TfrmNcar *w) {
        w->aJutalekSzLab->setFocus();
        withPdi = shares(w);
    });
    // The PDI of 20,000 comes off both of the seller's shares, 3,530,000 and 3,170,000, while the
    // commissions stay as they were.
    EXPECT_EQ(withPdi, QStringLiteral("400000|3530000|360000|3170000"));
}

// Goes through the button that opens the cost details: hidden without the setting, then confirmed
// without a change, then with one. The stored fixed cost of 50,000 is the sum of the 20,000 and
// 30,000 in the row.
TEST_F(NcarCardLoad, AConsignmentsCostDetailsMakeItsFixedCostAndAreSavedWithIt)
{
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
        "new_used_flag, brand_id, site_id, customer_status, factory_status_id, planned_price_br, "
        "planned_price_minimal_br, consign_commission_percentage, consign_fix_price_br, "
        "consign_insurance_price_br, consign_transport_price_br, consign_parking_price_br, "
        "sell_currency_id, pdi_value) values (16634, '16634', 'NCL-16634', 'used', 1, 1, 0, 2, "
        "4000000, 3600000, 10, 50000, 20000, 30000, NULL, 1, 0)"));
    const auto stored = [] {
        return serverValue(
            QStringLiteral("select consign_fix_price_br || '|' || consign_insurance_price_br || '|' || "
                           "consign_transport_price_br || '|' || coalesce(consign_parking_price_br, "
                           "'-') from vehicle_order where vehicle_order_id = 16634"));
    };
    // Without the setting the card keeps no cost amounts and offers none.
    bool hiddenWithout = false;
    onKindDeal("NCL-16634", "used",
               [&](TfrmNcar *w) { hiddenWithout = child<TZButton>(w, "btnJutalekDetail")->isHidden(); });
    EXPECT_TRUE(hiddenWithout);

    const auto detail = flagSetting(16635, "use_ucar_consign_detail");
    QList<double> offered;
    bool change = false;
    // Plays the cost window. It notes the amounts it was given before it changes any, and confirms
    // in either case; the flag, captured by reference, is turned on between the two clicks to make
    // the second one a real change.
    TSlotOverride costs(TVehicleSalesServices::EditConsignmentCostsSlot(), [&](TConsignmentCosts &c) {
        offered = {c.insurance, c.transport, c.parking};
        if (change)
            c.parking = 15000;
        return true;
    });
    bool shown = false, markedUnchanged = true, marked = false;
    double fixed = 0, sellerGets = 0;
    onKindDeal("NCL-16634", "used", [&](TfrmNcar *w) {
        auto *button = child<TZButton>(w, "btnJutalekDetail");
        shown = !button->isHidden();
        // Confirmed without a change: nothing to save.
        QTest::mouseClick(button, Qt::LeftButton);
        // Confirming is not in itself an edit: with the same three amounts returned the card must
        // stay unmarked.
        markedUnchanged = w->btn_ok2->isEnabled();
        change = true;
        QTest::mouseClick(button, Qt::LeftButton);
        marked = w->btn_ok2->isEnabled();
        fixed = w->aJutalekFix->Value();
        sellerGets = w->aJutalekTKap->Value();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
    // The parking cost is NULL in the row and reaches the window as 0. The second click notes the
    // same amounts again, since the new parking cost is set after they are noted.
    EXPECT_EQ(offered, (QList<double>{20000, 30000, 0}));
    EXPECT_FALSE(markedUnchanged);
    EXPECT_TRUE(marked);
    // 20,000 + 30,000 + 15,000. The fixed cost is built from the three details and is not the old
    // 50,000 with something added.
    EXPECT_DOUBLE_EQ(fixed, 65000);
    // The commission follows the new fixed cost: 4,000,000 - 400,000 - 65,000.
    EXPECT_DOUBLE_EQ(sellerGets, 3535000);
    EXPECT_EQ(stored(), QStringLiteral("65000|20000|30000|15000"))
        << dialogs.messages().join(u'|').toStdString();
}

// Checks the rounding by itself, without a card, at both numbers of decimals that the card tests
// meet.
TEST(NcarDeposit, APercentageOfTheFullPriceIsRoundedHalfAwayFromZeroToTheCurrencysDecimals)
{
    struct Case
    {
        double price, percent;
        int decimals;
        double deposit;
    };
    // Ten per cent of 1234567 is 123456.7: it stays so with two decimals and becomes 123457 with
    // none. 1000.05 gives 100.005, a tie that goes up to 100.01. 0.5 per cent of 999999 is
    // 4999.995 and becomes 5000. A price of 0 gives 0 whatever the percentage.
    const Case cases[] = {{1234567, 10, 0, 123457}, {1234567, 10, 2, 123456.7}, {1000.05, 10, 2, 100.01},
                          {1000.05, 10, 0, 100},    {0, 25, 0, 0},           {999999, 0.5, 0, 5000}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(qiro::vhc::NcarDepositFromPercent(c.price, c.percent, c.decimals), c.deposit)
            << c.price << ' ' << c.percent << ' ' << c.decimals;
}

// The two ways to a deposit in the home currency, worked out by the button and typed by hand, each
// on a deal of its own. Both start from a stored 0.
TEST_F(NcarCardLoad, TheDepositIsWorkedOutFromItsPercentageOrTypedAndSavedWhenItChanged)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id, "
                             "sell_currency_id, sell_price_base_br, deposit_price_br) values (17328, '17328', "
                             "'NCL-17328', 'new', 1, 1, 0, 2, 1, 1, 1234567, 0), (17329, '17329', 'NCL-17329', 'new', "
                             "1, 1, 0, 2, 1, 1, 2000000, 0)"));
    double worked = -1;
    onDeal("NCL-17328", [&](TfrmNcar *w) {
        // Leaving the deposit untouched marks nothing.
        w->ceDEPOSIT_PRICE_BR->setFocus();
        w->ceDEPOSIT_PRICE_PERCENT->setFocus();
        EXPECT_FALSE(w->FieldChangeFlags.IsMarked(32));
        w->ceDEPOSIT_PRICE_PERCENT->SetValue(10);
        // In the home currency the click puts the result straight into the field: ten per cent of
        // 1,234,567, rounded to whole forints.
        QTest::mouseClick(w->btnCALC_DEPOSIT_PRICE, Qt::LeftButton);
        worked = w->ceDEPOSIT_PRICE_BR->Value();
        // A sale in the home currency has no deposit invoices of another currency to offset.
        EXPECT_FALSE(w->btnShowVehicleDepositInvoices->isVisibleTo(w));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(worked, 123457);
    onDeal("NCL-17329", [&](TfrmNcar *w) {
        w->ceDEPOSIT_PRICE_BR->setFocus();
        w->ceDEPOSIT_PRICE_BR->selectAll();
        QTest::keyClicks(w->ceDEPOSIT_PRICE_BR, QStringLiteral("300000"));
        // Leaving the field with Tab ends the typing before the save is clicked, so the amount is
        // taken over as it would be for a user.
        QTest::keyClick(w->ceDEPOSIT_PRICE_BR, Qt::Key_Tab);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(deposit_price_br, '|') from (select deposit_price_br "
                                         "from vehicle_order where vehicle_order_id in (17328, 17329) order by "
                                         "vehicle_order_id)")),
              QStringLiteral("123457|300000"))
        << dialogs.messages().join(u'|').toStdString();
}

// With a foreign sale currency the same button opens a window in place of filling the field. It is
// cancelled first and confirmed afterwards in the same card, so the cancelled round must leave
// nothing behind.
TEST_F(NcarCardLoad, AForeignDepositIsWorkedOutInItsWindowAndTheOffsetInvoicesOpenForTheDeal)
{
    // A euro deal at a fixed rate of 400 with a financier.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id, "
                             "financier_id, sell_currency_id, sell_currency_rate, sell_price_base_br, deposit_price_br) "
                             "values (16610, '16610', 'NCL-16610', 'new', 1, 1, 0, 2, 1, 2, 2, 400, 25000, 0)"));
    TVhcDepositInvoices asked;
    int invoiceWindows = 0;
    // Keeps the last request and counts the openings, so that a window opened twice is noticed as
    // well.
    const TSlotOverride invoices(TVehicleSalesServices::ShowVhcDepositInvoicesSlot(),
                                 [&](const TVhcDepositInvoices &request) {
                                     asked = request;
                                     ++invoiceWindows;
                                 });
    double shownInWindow = -1, windowRate = -1, cancelled = -1, taken = -1, full = 0;
    onDeal("NCL-16610", [&](TfrmNcar *w) {
        // The full price is taken from the card because the expected deposit is worked out from it
        // after the card is closed.
        full = w->ceSELL_PRICE_FULL_BR->Value();
        w->ceDEPOSIT_PRICE_PERCENT->SetValue(10);
        // Cancelled: the deposit stays and nothing is marked.
        {
            // The handler lives within its own block, so it is gone before the second one for the
            // same window class is registered.
            choosertest::OnModal<TfrmVhcDeposit> window([&](TfrmVhcDeposit *f) {
                shownInWindow = f->cueDepositInContractedCurrency->Value();
                windowRate = f->cueCurrencyRate->Value();
                QTest::mouseClick(f->btnCancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->btnCALC_DEPOSIT_PRICE, Qt::LeftButton);
            EXPECT_TRUE(window.answered());
        }
        cancelled = w->ceDEPOSIT_PRICE_BR->Value();
        EXPECT_FALSE(w->FieldChangeFlags.IsMarked(32));
        // Confirmed with a rounder amount: that is the deposit.
        {
            choosertest::OnModal<TfrmVhcDeposit> window([](TfrmVhcDeposit *f) {
                f->cueDepositInContractedCurrency->setFocus();
                f->cueDepositInContractedCurrency->selectAll();
                // Typed over the proposed amount. The value taken must be the one left in the
                // window and not the percentage of the price.
                QTest::keyClicks(f->cueDepositInContractedCurrency, QStringLiteral("2600"));
                QTest::mouseClick(f->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->btnCALC_DEPOSIT_PRICE, Qt::LeftButton);
            EXPECT_TRUE(window.answered());
        }
        taken = w->ceDEPOSIT_PRICE_BR->Value();
        EXPECT_TRUE(w->FieldChangeFlags.IsMarked(32));
        // The invoices to offset are offered for a sale in another currency.
        EXPECT_TRUE(w->btnShowVehicleDepositInvoices->isVisibleTo(w));
        QTest::mouseClick(w->btnShowVehicleDepositInvoices, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // If the price had stayed 0, the proposed deposit and the expected one would both be 0 and the
    // next comparison would pass without meaning anything.
    ASSERT_GT(full, 0);
    EXPECT_DOUBLE_EQ(shownInWindow, qiro::vhc::NcarDepositFromPercent(full, 10, 2));
    EXPECT_DOUBLE_EQ(windowRate, 400);
    EXPECT_DOUBLE_EQ(cancelled, 0);
    EXPECT_DOUBLE_EQ(taken, 2600);
    EXPECT_EQ(serverValue(QStringLiteral("select deposit_price_br from vehicle_order where vehicle_order_id = 16610")),
              QStringLiteral("2600"))
        << dialogs.messages().join(u'|').toStdString();
    // Fatal, because the request checked below is filled in only by the window's opening. The
    // request must name the deal's buyer 1, its financier 2 and the sale currency 2.
    ASSERT_EQ(invoiceWindows, 1);
    EXPECT_EQ(asked.ownOrderNumber, QStringLiteral("NCL-16610"));
    EXPECT_EQ(asked.customerId, 1);
    EXPECT_EQ(asked.financierId, 2);
    EXPECT_EQ(asked.calculationCurrencyId, 2);
}

// The step is tested as a function of the number of pages, the current page, the direction and a
// test for shown pages, so no tab control is needed.
TEST(NcarPageArrows, TheArrowsWrapRoundAndSkipHiddenTabs)
{
    // Pages 1 and 3 of five hide their tabs.
    const auto shown = [](int i) { return i != 1 && i != 3; };
    struct Case
    {
        int current;
        bool forward;
        int expected;
    };
    // Forward the steps go 0, 2, 4 and back to 0; backward they go 0, 4, 2, 0. Pages 1 and 3 are
    // passed over in both directions.
    const Case cases[] = {{0, true, 2}, {2, true, 4}, {4, true, 0}, {0, false, 4}, {4, false, 2}, {2, false, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::NcarSteppedPage(5, c.current, c.forward, shown), c.expected)
            << c.current << ' ' << c.forward;
    // With no other tab shown the page stays.
    EXPECT_EQ(qiro::vhc::NcarSteppedPage(3, 1, true, [](int i) { return i == 1; }), 1);
    // With no pages at all the result is the current 0, so an empty control needs no special
    // treatment by the caller.
    EXPECT_EQ(qiro::vhc::NcarSteppedPage(0, 0, true, shown), 0);
}

// Brings the stepping rule to the real sale pages, where the hidden tabs depend on the kind of
// deal.
TEST_F(NcarCardLoad, TheSalePagesArrowStepsToTheNextShownPageAndFromTheLastToTheFirst)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (17330, "
                             "'17330', 'NCL-17330', 'new', 1, 1, 0, 2)"));
    QStringList visited;
    onDeal("NCL-17330", [&](TfrmNcar *w) {
        auto *next = w->findChild<QToolButton *>(QStringLiteral("imgSalesNext"));
        // Leaves the callback only, not the test. The check for an empty list at the end then
        // fails as well, since no page was visited.
        ASSERT_NE(next, nullptr);
        w->pcSales->setCurrentIndex(0);
        // One click more than there are pages. However many tabs are hidden, this is at least one
        // full round and goes past the last page.
        for (int i = 0; i < w->pcSales->count() + 1; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            visited << w->pcSales->currentWidget()->objectName();
            EXPECT_TRUE(w->pcSales->isTabVisible(w->pcSales->currentIndex())) << visited.last().toStdString();
        }
        int shown = 0;
        for (int i = 0; i < w->pcSales->count(); ++i)
            shown += w->pcSales->isTabVisible(i) ? 1 : 0;
        // Once round the shown pages lands on the first page again.
        EXPECT_EQ(visited.at(shown - 1), w->pcSales->widget(0)->objectName());
        // The new deal's purchase page is hidden and never reached.
        EXPECT_FALSE(visited.contains(QStringLiteral("ts_ucar_purchase")));
    });
    EXPECT_FALSE(visited.isEmpty());
}

// Two deals with the same buyer differ in the customer status: 2 offers the button, 0 does not.
// The button must open the partner window and leave the deal as it is.
TEST_F(NcarCardLoad, AFixedBuyerIsLookedAtByItsButtonWhichChangesNothing)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17331, 'Kalocsai Paprika Zrt.')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id) "
                             "values (17331, '17331', 'NCL-17331', 'new', 1, 1, 2, 2, 17331), (17333, '17333', "
                             "'NCL-17333', 'new', 1, 1, 0, 2, 17331)"));
    bool buttonShown = false, contactButtonShown = true, chooserOpened = false;
    int keyAfter = 0;
    onDeal("NCL-17331", [&](TfrmNcar *w) {
        buttonShown = !w->btnCustomer->isHidden();
        contactButtonShown = !w->btnCustomer_contact->isHidden();
        // The window is left by reject(), as a user who only looks would do; the buyer's key is
        // read afterwards to show that it is still 17331.
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            chooserOpened = true;
            c->reject();
        });
        QTest::mouseClick(w->btnCustomer, Qt::LeftButton);
        keyAfter = w->ceCustomer->CustomValue().toInt();
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
    EXPECT_TRUE(buttonShown);
    EXPECT_FALSE(contactButtonShown);
    EXPECT_TRUE(chooserOpened);
    EXPECT_EQ(keyAfter, 17331);
    // A free deal's buyer is edited in place: no button.
    bool freeButton = true;
    onDeal("NCL-17333", [&](TfrmNcar *w) { freeButton = !w->btnCustomer->isHidden(); });
    EXPECT_FALSE(freeButton);
}

} // namespace

// One deal is shown under the four combinations of the two settings, so the vehicle's data stay
// the same and each difference in the text comes from the settings.
TEST_F(NcarCardLoad, TheEngineTypeShowsTheGearAndTheDriveTheSettingsAddUnderTheirCaptions)
{
    serverSql(QStringLiteral("insert into ncar_motortype (ncar_motortype_id, brand_id, motortype) values (44840, 1, "
                             "'1.5 EcoBoost')"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, gear, drive) values (44840, "
                             "'NCL-CAR-44840', 'WF0NCLCAR00044840', 1, 'Automata', 'Elsőkerék')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid, "
                             "ncar_motortype_id) values (44840, '44840', 'NCL-44840', 'new', 1, 1, 0, 2, "
                             "'NCL-CAR-44840', 44840)"));
    struct Case
    {
        bool gear, drive;
        const char *engine, *label;
    } const cases[] = {
        {true, false, "1.5 EcoBoost - Automata", "Motortípus - Kerékhajtás"},
        {false, true, "1.5 EcoBoost - Elsőkerék", "Motortípus - Sebességváltó"},
        {true, true, "1.5 EcoBoost - Automata - Elsőkerék", "Motortípus - Kerékhajtás - Sebességváltó"},
        {false, false, "1.5 EcoBoost", "Motortípus"},
    };
    for (const Case &c : cases) {
        // The setting is switched on only for the cases that need it and is held for one pass of
        // the loop. The last case expects the bare engine type, so whatever the earlier cases
        // switched on must be undone by then.
        const auto gear = c.gear ? std::optional(flagSetting(44841, "use_gear")) : std::nullopt;
        const auto drive = c.drive ? std::optional(flagSetting(44842, "use_drive")) : std::nullopt;
        // Logs in again in each pass, after the settings are in place, so the card is opened by a
        // session that began under this case's settings.
        loginDealUser();
        QString engine, label;
        onDeal("NCL-44840", [&](TfrmNcar *w) {
            engine = w->ebMotorType->text();
            label = w->lbMotorType->text();
        });
        EXPECT_EQ(engine, QString::fromUtf8(c.engine)) << c.gear << c.drive;
        EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.gear << c.drive;
    }
}
