// The deal card's follow-up, codes and VISTA tabs filled from the reference server: dated
// steps and their done boxes, the production date, the emission standard, the order type,
// the importer's own report, the sell-as-asset caption, the ESBOL group and the VISTA
// record of the vehicle's orbit number.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"

#include "base/datetext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/neighbourservices.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/core/ncarpositions.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QScopeGuard>
#include <QSet>
#include <QtTest/QTest>

#include <tuple>

namespace {

// Exercises the deal card against the reference server: rows go in by SQL, the card is opened
// modally, a callback works its controls as a user would, and the outcome is read from the widgets
// or back from the database. The deals 16960 to 16962 are shared by several tests and not saved by
// those that open them; a test that saves works on a deal inserted for it. Settings are switched
// first, then relogin() is called, then the card is opened. One test uses no server and checks the
// change-position tables against each other.
class NcarFollowUp : public vhcsalestest::VhcSalesSuite
{
protected:
    // The base suite comes first, because serverSql needs the server it works on. The rows are
    // inserted once for the suite, so a test that saved one of these deals would change what the
    // later tests see.
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
        // The production date is stored as text, which is why a word can stand in it. The car of
        // 16960 has its registration data filled, while those of 16961 and 16962 leave most of it
        // NULL, so the card is also loaded from empty columns.
        serverSql(QStringLiteral(
            "insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id, product_date, "
            "exhaust_emission_standard, engine_power_kw, number_of_seats, radio_number) values "
            "(16960, 'NFU-CAR-16960', 'WF0NFUCAR00016960', 'NFU-960', 1, '2019', 'Euro 6', 92.5, 5, 'R-4410'), "
            "(16961, 'NFU-CAR-16961', 'WF0NFUCAR00016961', 'NFU-961', 1, '2019.7', 'euro 6', NULL, NULL, NULL), "
            "(16962, 'NFU-CAR-16962', 'WF0NFUCAR00016962', 'NFU-962', 1, 'tavaly', NULL, NULL, NULL, NULL)"));
        // Factory statuses: 2 is the deal's; the stock and demo statuses vary.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, stock_factory_status_id, demo_factory_status_id, car_guid, "
            "order_type, fin_contract_date, fin_contract_number, order_date, tarolasi_lokator, score, "
            "dlr_customer_status, orbitnumber) values "
            "(16960, '16960', 'NFU-16960', 'new', 1, 1, 3, 2, 1, 2, 'NFU-CAR-16960', 'Flotta', "
            "'2025-02-20 00:00:00', 'MB-16960', '2025-01-08 00:00:00', 'B-12', 82, 2, 'ORB-16960'), "
            "(16961, '16961', 'NFU-16961', 'new', 1, 1, 3, 2, 2, 3, 'NFU-CAR-16961', NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL), "
            "(16962, '16962', 'NFU-16962', 'new', 1, 1, 3, 2, 1, 3, 'NFU-CAR-16962', 'K', NULL, NULL, NULL, NULL, "
            "NULL, 1, NULL)"));
        // The record is tied to a deal by the orbit number alone: ORB-16960 is on deal 16960, and
        // the other two deals have a NULL there and so find no record.
        serverSql(QStringLiteral("insert into vistaotd (vistaotd_id, orbitnumber, vistastatus_id, status_date, vin, "
                                 "dealerordernumber, etadate, build_details) values (16960, 'ORB-16960', 2, "
                                 "'2025-02-01 00:00:00', 'WF0NFUCAR00016960', 'DO-16960', '2025-03-10 00:00:00', "
                                 "'ST-Line, téli csomag')"));
    }
    // Undoes the set-up in reverse: the deal card's services go while the base suite still stands,
    // and the base teardown comes last.
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    // Every test starts from a new login, whatever settings or login the test before it used. A
    // test that switches a setting in its body has to call relogin() once more, since this login
    // came before the switch.
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        relogin();
    }
    // The superuser flag and brand 1 are set again after each login, so a card opened after a
    // relogin in the middle of a test runs under the same user rights and brand as one opened
    // straight after SetUp.
    void relogin()
    {
        login();
        SetIsSuperUser(true);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    // Switches a flag setting on for the test (made under the id where the data has none);
    // a row it made is gone again afterwards, one the demo has keeps its own flag.
    static void flagOn(int id, const char *code)
    {
        // The select yields one row only when no row has the code, so an existing row blocks the
        // insert and its own flag decides, whether on or off. One arg() call fills both places of
        // %2, the inserted code and the code looked for.
        serverSql(
            QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) select %1, "
                           "100, '%2', 'F', 'y' from dual where not exists (select 1 from system_params "
                           "where code = '%2')")
                .arg(id)
                .arg(QLatin1String(code)));
    }
    // Deletes by id and not by code, so a row that was there before under another id stays. Pass
    // the ids given to flagOn; where flagOn inserted nothing, the delete simply matches no row.
    static void flagsOff(const QList<int> &ids)
    {
        for (int id : ids)
            serverSql(QStringLiteral("delete from system_params where param_id = %1").arg(id));
    }
    // Opens the deal, runs the check while the card stands open and closes the card again. A
    // failed ASSERT inside the check returns from the check alone, so the card is still closed and
    // the modal call can return. Code after onDeal in the test runs even when the card did not
    // open, which is why the tests preset their result variables to values that fail.
    void onDeal(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        bool checked = false;
        // The watcher has to exist before the card is shown: the show call does not come back
        // until the card is closed, so nothing placed after it could work the controls.
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            // Closing follows the check, so an answer the check queued last is there for the
            // question about unsaved changes. A check that leaves changes on the card queues mrNo
            // as its last step.
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(order), 1, 0, true, false, QStringLiteral("new"));
        // Tells a card that did not open from a check that did not run. The collected dialog
        // messages are printed, since a refusal shown to the user is the likeliest explanation.
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
    // Turns the edit's NoDate into a null QDate, so a test compares with QDate() to say "empty".
    // The control must exist on the card under this name and type, because the result of findChild
    // is used without a check.
    static QDate dateOf(TfrmNcar *w, const char *name)
    {
        const TDateTime d = w->findChild<TZDateEdit *>(QLatin1String(name))->Date();
        return d == NoDate ? QDate() : qiro::ToQDateTime(d).date();
    }
    static bool boxOf(TfrmNcar *w, const char *name)
    {
        return w->findChild<QCheckBox *>(QLatin1String(name))->isChecked();
    }
    // Looks for the QLineEdit base class, so it serves plain edits and combo edits alike;
    // aTarolasiLokator2, for one, is read here and is a TZComboEdit elsewhere. A control that is
    // no line edit would not be found.
    static QString textOf(TfrmNcar *w, const char *name)
    {
        return w->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
};

// Opens the three shared deals one after the other for the values that differ between them, then
// the fullest one again for the rest. Nothing is edited, so the card also has to close without a
// change to save.
TEST_F(NcarFollowUp, TheFollowUpPagesShowTheDealsStepsRulesAndCodes)
{
    // A dealer's installation without the importer's report, ESBOL and VISTA.
    const qiro::test::FlagSetting importer(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"),
                                           false);
    const qiro::test::FlagSetting esbol(s_server->port(), QStringLiteral("active_esbol_interface"), false);
    const qiro::test::FlagSetting vista(s_server->port(), QStringLiteral("show_VISTA"), false);
    // SetUp logged in before the three settings were switched off, so the login is repeated to
    // have the card opened under them.
    relogin();
    // What the card has to show for one deal. A null date means an empty date edit; the emission
    // standard and the order type are list indexes, where -1 is no selection. The order type list
    // has an entry 0 for a deal without an order type, so there an empty column gives 0 and not
    // -1.
    struct Case
    {
        const char *order;
        bool yearOnly;
        QDate produced;
        int emission, orderType;
        const char *sellAs;
    };
    // The caption follows from comparing the factory status, 2 on all three deals, with the two
    // other statuses. Deal 16960 has stock 1 and demo 2, so demo matches; 16961 has stock 2 and
    // demo 3, so stock matches; 16962 has stock 1 and demo 3, so neither does and the caption is
    // the one for a normal vehicle.
    const Case cases[] = {
        // A year alone; the emission standard as written; "Flotta" by its first letter; the
        // factory status is the demo status.
        {"NFU-16960", true, QDate(2019, 1, 1), 5, 1, "Értékesítés demo autóként"},
        // A year and a month; another letter case is no standard; no order type; the
        // factory status is the stock status.
        {"NFU-16961", false, QDate(2019, 7, 1), -1, 0, "Értékesítés tárgyi eszközként"},
        // An unreadable production date (no point: read as a year) shows no date; "K" the
        // stock order; a third status.
        {"NFU-16962", true, QDate(), -1, 2, "Értékesítés normál járműként"},
    };
    // The card is opened anew for each deal, so no value of one deal can stand in for a value the
    // next one fails to load. The order number is added to each expectation, as the loop would
    // otherwise hide which deal failed.
    for (const Case &c : cases) {
        onDeal(c.order, [&](TfrmNcar *w) {
            EXPECT_EQ(w->cb_product_date_only_year->isChecked(), c.yearOnly) << c.order;
            // A year alone is shown as the first of January and a year with a month as the first
            // of that month: "2019" gives 2019-01-01 and "2019.7" gives 2019-07-01. The check box
            // tells the two kinds apart.
            const TDateTime produced = w->dePRODUCT_DATE->Date();
            EXPECT_EQ(produced == NoDate ? QDate() : qiro::ToQDateTime(produced).date(), c.produced) << c.order;
            EXPECT_EQ(w->cmbEXHAUST_EMISSION_STANDARD->currentIndex(), c.emission) << c.order;
            EXPECT_EQ(w->aRendelesTipus->ItemIndex(), c.orderType) << c.order;
            EXPECT_EQ(w->btnSellAsAsset->text(), QString::fromUtf8(c.sellAs)) << c.order;
        });
    }
    onDeal("NFU-16960", [](TfrmNcar *w) {
        // A dated step with its date is done; one without is not.
        EXPECT_EQ(dateOf(w, "deFIN_CONTRACT_DATE"), QDate(2025, 2, 20));
        // The boxes have no column in the inserted row; their state comes from the date. The
        // contract date is filled, so its box is ticked, while the date of sending to the
        // financier is NULL and its box stays empty.
        EXPECT_TRUE(boxOf(w, "cbFIN_CONTRACT_DATE"));
        EXPECT_FALSE(boxOf(w, "cbFIN_SEND_TO_FINANCIER_DATE"));
        EXPECT_EQ(dateOf(w, "deFIN_SEND_TO_FINANCIER_DATE"), QDate());
        EXPECT_EQ(dateOf(w, "deORDER_DATE"), QDate(2025, 1, 8));
        EXPECT_TRUE(boxOf(w, "cbORDER_DATE"));
        EXPECT_EQ(textOf(w, "eFIN_CONTRACT_NUMBER"), QStringLiteral("MB-16960"));
        // The vehicle's registration data and codes.
        EXPECT_EQ(w->findChild<TZCurrencyEdit *>(QStringLiteral("cueENGINE_POWER_KW"))->Value(), 92.5);
        EXPECT_EQ(w->findChild<TZCurrencyEdit *>(QStringLiteral("cueNUMBER_OF_SEATS"))->Value(), 5);
        EXPECT_EQ(textOf(w, "aRadioKod"), QStringLiteral("R-4410"));
        // The storage locator stands in both of its edits.
        EXPECT_EQ(textOf(w, "aTarolasiLokator"), QStringLiteral("B-12"));
        EXPECT_EQ(textOf(w, "aTarolasiLokator2"), QStringLiteral("B-12"));
        // This is the order's own key, which the row holds as vehicle_order_id and as
        // basic_data_id, and not the car_guid NFU-CAR-16960 that links the order to its car.
        EXPECT_EQ(textOf(w, "ebGUID"), QStringLiteral("16960"));
        EXPECT_EQ(w->findChild<TZCurrencyEdit *>(QStringLiteral("cueScore"))->Value(), 82);
        // The vehicle tracking's VISTA status of the orbit number.
        EXPECT_EQ(textOf(w, "eVISTA_STATUS_DESC"), QStringLiteral("Gyártásban"));
        // The status text and its date are filled although show_VISTA is off; the setting governs
        // the record fields such as e_VISTA_Vin, expected empty below. The expected text is built
        // with ShortDateText, so the test does not depend on how a short date is written.
        EXPECT_EQ(textOf(w, "e_lastvistadate"), qiro::ShortDateText(QDate(2025, 2, 1)));
        // Without the settings: no importer report, no ESBOL group, no VISTA record.
        EXPECT_EQ(w->aDLR_REPORT_customer_status->ItemIndex(), -1);
        // isHidden() is asked because it tells whether the group itself was hidden. isVisible()
        // would also be false for a shown group that lies on a page not in front.
        EXPECT_TRUE(w->grpbFordESBOLReg->isHidden());
        EXPECT_TRUE(textOf(w, "e_VISTA_Vin").isEmpty());
        // Loading fills many controls by code, and none of that may count as an edit: the OK
        // button stays disabled until the user changes something.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
    });
}

// The counterpart of the test with the settings off: the same deal 16960 now shows the importer's
// report, the ESBOL group and the VISTA record, and 16962 shows what remains for a deal without an
// orbit number.
TEST_F(NcarFollowUp, TheImporterReportESBOLAndVISTAFollowTheirSettings)
{
    // Set up before the rows are made, so they are removed however the test ends, an early return
    // included. The ids must be the two given to flagOn below.
    const auto restore = qScopeGuard([] { flagsOff({16972, 16973}); });
    const qiro::test::FlagSetting importerOn(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), true);
    flagOn(16972, "active_esbol_interface");
    flagOn(16973, "show_VISTA");
    relogin();
    onDeal("NFU-16960", [](TfrmNcar *w) {
        // The importer's report: status 2 is "Szerződéses", its dates copied.
        EXPECT_EQ(w->aDLR_REPORT_customer_status->ItemIndex(), 1);
        EXPECT_EQ(w->aDLR_REPORT_customer_status->Items().value(1), QStringLiteral("Szerződéses"));
        // No importer order date was inserted for this deal; the date shown is its order_date
        // taken over.
        EXPECT_EQ(dateOf(w, "deIMP_ORDER_DATE"), QDate(2025, 1, 8));
        EXPECT_FALSE(w->grpbFordESBOLReg->isHidden());
        EXPECT_EQ(textOf(w, "e_VISTA_Vin"), QStringLiteral("WF0NFUCAR00016960"));
        EXPECT_EQ(textOf(w, "e_VISTA_DEALERORDERNUMBER"), QStringLiteral("DO-16960"));
        EXPECT_EQ(textOf(w, "e_VISTA_ETADATE"), qiro::ShortDateText(QDate(2025, 3, 10)));
        EXPECT_EQ(w->statuslabel->text(), QStringLiteral("Gyártásban"));
        EXPECT_EQ(w->findChild<QPlainTextEdit *>(QStringLiteral("mem_VISTA_BUILD_DETAILS"))->toPlainText(),
                  QStringLiteral("ST-Line, téli csomag"));
        // The order query of the orbit number has its tab.
        EXPECT_TRUE(w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(w->ts_vista_wers)));
    });
    // Status 1 is the stock; a deal without an orbit number reads no VISTA record and
    // offers no order query, though its VISTA tab stands.
    onDeal("NFU-16962", [](TfrmNcar *w) {
        // This deal has the dealer report status 1 and a NULL orbit number, so the report is
        // filled while the VISTA fields stay empty.
        EXPECT_EQ(w->aDLR_REPORT_customer_status->ItemIndex(), 0);
        EXPECT_TRUE(textOf(w, "e_VISTA_Vin").isEmpty());
        // isTabVisible() asks whether the tab is offered at all, not whether its page is in front.
        // The VISTA tab depends on the setting alone and stays; the order query's tab also needs
        // an orbit number and is gone.
        EXPECT_TRUE(w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(w->grpbVISTA)));
        EXPECT_FALSE(w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(w->ts_vista_wers)));
    });
}

// Checks which rows reach the four small lists of a deal, and that moving to another deal on the
// same open card reads them again and does not keep those of the first.
TEST_F(NcarFollowUp, TheSmallListsHoldTheDealsLinksAndTheMissingDocumentsItStillMayAskFor)
{
    // Document types of this test: linked, deleted after its link, linked only through a
    // deleted link, linked only to a used deal of the same key.
    serverSql(QStringLiteral("insert into financing_missing_doc (id, code, deleted) values (16981, 'NFU1', NULL), "
                             "(16982, 'NFU2', 'y'), (16983, 'NFU3', NULL), (16984, 'NFU4', NULL)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FINANCING_MISSING_DOC', 1, 16981, 'NFU jövedelem'), ('FINANCING_MISSING_DOC', 1, "
                             "16982, 'NFU törölt'), ('FINANCING_MISSING_DOC', 1, 16983, 'NFU lakcím'), "
                             "('FINANCING_MISSING_DOC', 1, 16984, 'NFU bankszámla')"));
    // With the types above, each link gives one case for the new deal 16960. Type 16981 is linked,
    // so it belongs to the related list. Type 16982 is itself deleted and appears in neither list.
    // The link of 16983 is deleted, and that of 16984 belongs to the used deal with the same key,
    // so both types can still be asked for.
    serverSql(QStringLiteral("insert into financing_missing_doc_link (id, financing_missing_doc_id, "
                             "ncar_basic_data_id, ucar_basic_data_id, deleted) values (16981, 16981, '16960', NULL, "
                             "NULL), (16982, 16982, '16960', NULL, NULL), (16983, 16983, '16960', NULL, 'y'), "
                             "(16984, 16984, NULL, '16960', NULL)"));
    // The media entry with id 1 is not inserted here; it comes from the server's own data, and the
    // description expected for it is the one named in the filter below.
    serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, action_source_id, ncar_basic_data_id) "
                             "values (16981, 1, 2, '16960')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16985, 'Ajánló Aladár')"));
    serverSql(QStringLiteral("insert into media_cust_recomm_link (id, cus_id, ncar_basic_data_id) values (16981, 16985, "
                             "'16960')"));
    // Collects the descriptions this test knows, in the order of the list. The lists may also hold
    // entries from the server's own data, which the filter drops so that the exact comparisons
    // hold. A null or closed table, or one without the field, gives an empty list and no crash.
    const auto descriptions = [](TZMemTable *t) {
        QStringList out;
        if (!t || !t->Active())
            return out;
        const TField *f = t->FindField(QStringLiteral("description"));
        for (int i = 0; f && i < t->RecordCount(); ++i) {
            const QString d = t->ValueAt(i, f).toString();
            if (d.startsWith(QStringLiteral("NFU")) || d.startsWith(QStringLiteral("Ajánló")) ||
                d == u"Újsághirdetés")
                out << d;
        }
        return out;
    };
    QStringList linked, notLinked, media, recommended, otherDealLinked;
    // The card is opened here without an order number and the deal reached through the search,
    // because the test has to go from one deal to the next while the card stays open, which onDeal
    // cannot do.
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The text is the common beginning of NFU-16960, NFU-16961 and NFU-16962, so the result
        // grid has more than one row to step through.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NFU-169"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        TdmVHC *vhc = TdmVHC::Instance();
        // The lists are copied at once, because TdmVHC holds one set of tables that the next deal
        // opened on the card fills again.
        linked = descriptions(vhc->mdFinancingMissingDocRelated);
        notLinked = descriptions(vhc->mdFinancingMissingDocNotRelated);
        media = descriptions(vhc->mdMediaAdvertising);
        recommended = descriptions(vhc->mdMediaCustomerRecommendation);
        // Another deal reads its own lists.
        QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        // The grid needs the focus to take the Down key, which moves from the first deal found to
        // the next; btnDatas then opens the deal of the current row.
        w->tvSearch->setFocus();
        QTest::keyClick(w->tvSearch, Qt::Key_Down);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // The links were inserted for deal 16960 alone, so any known entry left in these lists
        // would come from the deal before. Both lists are joined, as a single leftover in either
        // is enough to fail.
        otherDealLinked = descriptions(vhc->mdFinancingMissingDocRelated) + descriptions(vhc->mdMediaAdvertising);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(linked, QStringList{QStringLiteral("NFU jövedelem")});
    // Holds the type whose link is deleted and the one linked to a used deal, in this order. The
    // deleted type is absent, though nothing in the related list takes its place.
    EXPECT_EQ(notLinked, (QStringList{QStringLiteral("NFU lakcím"), QStringLiteral("NFU bankszámla")}));
    EXPECT_EQ(media, QStringList{QStringLiteral("Újsághirdetés")});
    EXPECT_EQ(recommended, QStringList{QStringLiteral("Ajánló Aladár")});
    EXPECT_TRUE(otherDealLinked.isEmpty()) << otherDealLinked.join(u'|').toStdString();
}

// Opens the equipment tab of a new and of a used deal. Besides the extras page, it checks that
// changing the tab alone neither enables OK nor leaves the card in its loading state.
TEST_F(NcarFollowUp, TheEquipmentTabShowsTheExtrasOnlyForNewVehiclesAndTheTabChangeMarksNothing)
{
    // The order number starts with NFH, so the used deal stays out of searches for the NFU deals
    // of the suite.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (16986, "
                             "'16986', 'NFH-16986', 'used', 1, 1, 0, 2)"));
    const auto extrasShown = [](const char *order, const char *kind) {
        // OK and the loading state start at the value that fails, so they pass only if the
        // callback has really read them from the card.
        bool shown = false, okEnabled = true, loadingAfter = true;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QString::fromLatin1(order));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            // Clicks the tab itself, so the change runs as it does for a user. The click goes to
            // the middle of the tab's rectangle, which is given in the coordinates of the tab bar.
            QTabBar *tabs = w->pctrlCarDataSheets->tabBar();
            const QRect equipment = tabs->tabRect(w->pctrlCarDataSheets->indexOf(w->ts_felszereltsegek));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, equipment.center());
            // Both conditions are needed for "shown": the equipment page has to be in front, and
            // the extras have to have a visible tab on its inner page control.
            shown = w->pctrlCarDataSheets->currentWidget() == w->ts_felszereltsegek &&
                    w->pcEquipment->isTabVisible(w->pcEquipment->indexOf(w->ts_extras));
            okEnabled = w->btn_ok2->isEnabled();
            // A loading state left on after the tab change would be a lasting side effect, so it
            // is read after the click and not before.
            loadingAfter = w->FLoading;
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QString::fromLatin1(kind));
        EXPECT_TRUE(card.answered()) << order;
        EXPECT_FALSE(okEnabled) << order;
        EXPECT_FALSE(loadingAfter) << order;
        return shown;
    };
    EXPECT_TRUE(extrasShown("NFU-16960", "new"));
    EXPECT_FALSE(extrasShown("NFH-16986", "used"));
}

// Compares three static tables by their position numbers, without a server or a card: those that
// write an order column, those that write the vehicle, and those that name the control a position
// comes from.
TEST(NcarPositions, EveryPositionHasOneTargetAndEverySourceAColumn)
{
    // The sets gather the positions met so far. The first one is complete only after the first
    // loop, so the order of the loops matters: the two later ones ask it whether a position has a
    // column.
    QSet<int> columns, vehicle, sources;
    for (const auto &p : qiro::vhc::NcarOrderChangePositions()) {
        // Only the used sale's currency writes two columns (its rate and its key), and the
        // consignment's fixed cost its nine cost amounts beside it.
        EXPECT_EQ(columns.contains(p.position),
                  (p.position == 302 && QLatin1String(p.column) == u"SELL_CURRENCY_ID") || p.consignCost)
            << p.position << p.column;
        // Inserted after the check, so contains() above means "met in an earlier row". For
        // position 302 the row of SELL_CURRENCY_ID must therefore follow the other one, and a
        // consignment cost row must follow the row that first uses its position.
        columns.insert(p.position);
        // Positions are counted from 1 and the upper bound is itself a valid position.
        EXPECT_TRUE(p.position >= 1 && p.position <= qiro::vhc::NcarChangePositionCount) << p.position;
    }
    // Only the gate release, the hand-over date and the colour code write a column and the
    // vehicle both.
    for (const auto &p : qiro::vhc::NcarVehicleChangePositions()) {
        // Checked as an equality, so it fails both ways: when another position turns up in both
        // tables, and when 10, 20 or 52 no longer writes an order column.
        EXPECT_EQ(columns.contains(p.position), p.position == 10 || p.position == 20 || p.position == 52)
            << p.position;
        vehicle.insert(p.position);
    }
    for (const auto &s : qiro::vhc::NcarPositionSources()) {
        // A position has at most one source row; further controls that mark it are listed in the
        // markedBy of that row.
        EXPECT_FALSE(sources.contains(s.position)) << s.position;
        sources.insert(s.position);
        // A source whose position had no column would let the user mark a change that no order
        // column receives.
        EXPECT_TRUE(columns.contains(s.position)) << s.position << " has no column";
        // The purchase type, the financier and the stock elimination are marked by their
        // handlers, after their refusals; the full list price, the pre-contract deposit and
        // the used sale's currency by the steps that set them.
        EXPECT_EQ(s.markedBy.isEmpty(), s.position == 258 || s.position == 121 || s.position == 215 ||
                                            s.position == 38 || s.position == 47 || s.position == 302)
            << s.position;
    }
    // Positions never marked stay out.
    for (int never : {31, 78, 79, 80, 87, 99, 113, 210, 214, 259})
        EXPECT_FALSE(columns.contains(never) || vehicle.contains(never) || sources.contains(never)) << never;
}

// The position table names its controls as strings, so a renamed control would still compile.
// Opening the card and looking up each name finds it; the lookup by QWidget accepts a control of
// any kind.
TEST_F(NcarFollowUp, EveryControlOfThePositionTableIsOnTheCard)
{
    onDeal("NFU-16960", [](TfrmNcar *w) {
        for (const auto &s : qiro::vhc::NcarPositionSources()) {
            EXPECT_NE(w->findChild<QWidget *>(QLatin1String(s.control)), nullptr) << s.control;
            for (const char *name : s.markedBy)
                EXPECT_NE(w->findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
        }
    });
}

// Edits four values of the car, saves the deal and reads the car row, since these fields live on
// the vehicle and not on the order.
TEST_F(NcarFollowUp, TheVehiclesRegistrationDataAndCodesAreSavedThroughTheVehicleUpdate)
{
    // Each starting value differs from the one expected after the save: 70 becomes 96, R-OLD
    // becomes R-16990, K-OLD is cleared and 2021.3 becomes 2021.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, product_date, engine_power_kw, "
                             "radio_number, key_number) values (16990, 'NFU-CAR-16990', 'WF0NFUCAR00016990', 1, "
                             "'2021.3', 70, 'R-OLD', 'K-OLD')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid) values "
                             "(16990, '16990', 'NFV-16990', 'new', 1, 1, 0, 2, 'NFU-CAR-16990')"));
    onDeal("NFV-16990", [this](TfrmNcar *w) {
        auto *power = w->findChild<TZCurrencyEdit *>(QStringLiteral("cueENGINE_POWER_KW"));
        power->setFocus();
        power->SetValue(96);
        auto *radio = w->findChild<TZEdit *>(QStringLiteral("aRadioKod"));
        radio->setFocus();
        // The old text is selected so that typing replaces it; otherwise the new code would be
        // mixed with R-OLD.
        radio->selectAll();
        QTest::keyClicks(radio, QStringLiteral("R-16990"));
        // The key code emptied is cleared on the vehicle.
        auto *key = w->findChild<TZEdit *>(QStringLiteral("aKulcsKod"));
        key->setFocus();
        key->selectAll();
        QTest::keyClick(key, Qt::Key_Delete);
        // Only the year of the production date.
        QTest::mouseClick(w->cb_product_date_only_year, Qt::LeftButton);
        EXPECT_TRUE(w->btn_ok2->isEnabled());
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // The brackets make an empty key code visible in the joined text, and trim lets a code stored
    // as blanks count as empty too. Only the row not marked as deleted is read.
    EXPECT_EQ(serverValue(QStringLiteral("select engine_power_kw || '|' || radio_number || '|' || '[' || trim(key_number) || "
                                         "']' || '|' || product_date from car where car_guid = 'NFU-CAR-16990' and "
                                         "deleted is null")),
              QStringLiteral("96|R-16990|[]|2021"))
        << dialogs.messages().join(u'|').toStdString();
}

// Replaces the choosers by functions that answer at once, picks a locator and a project, saves,
// and then edits the project's name without saving.
TEST_F(NcarFollowUp, TheStorageLocatorAndTheProjectAreChosenByTheirButtonsAndSaved)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, tarolasi_lokator) "
                             "values (16888, '16888', 'NFL-16888', 'new', 1, 1, 0, 2, 'A-01')"));
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16888")); });
    QString locatorAsked;
    // The text goes both ways: on entry it holds the locator the card shows, kept to be checked
    // against A-01, and on return the position chosen. Returning true stands for a choice made.
    // The override must outlive the card, so it is declared before onDeal.
    const TSlotOverride positions(TVehicleSalesServices::ChooseStoringPositionSlot(), [&](QWidget *, QString &text) {
        locatorAsked = text;
        text = QStringLiteral("C-07");
        return true;
    });
    const TSlotOverride projects(TNeighbourServices::SelectProjectForSearchSlot(),
                                 [](QWidget *, QString &code, QString &name) {
                                     code = QStringLiteral("P-16888");
                                     name = QStringLiteral("Flotta projekt 2025");
                                     return true;
                                 });
    // The order stores the project's key and not its name, so the name belonging to a key is
    // answered here as well; any other key gives an empty name.
    const TSlotOverride projectNames(TNeighbourServices::GetProjectNameSlot(), [](const QString &guid) {
        return guid == u"P-16888" ? QStringLiteral("Flotta projekt 2025") : QString();
    });
    // The key starts as "x" and not empty, because empty is what the test expects after typing.
    QString copies, project, projectKey, keyAfterTyping = QStringLiteral("x");
    bool okBefore = true, okAfterTyping = false;
    onDeal("NFL-16888", [&](TfrmNcar *w) {
        okBefore = w->btn_ok2->isEnabled();
        // The second copy's button: the chosen position goes into both.
        auto *second = w->findChild<TZComboEdit *>(QStringLiteral("aTarolasiLokator2"));
        ASSERT_NE(second, nullptr);
        // The button of the second copy is used on purpose: the first copy can only show C-07 if
        // the choice is carried over to it.
        QTest::mouseClick(second->Button(), Qt::LeftButton);
        copies = textOf(w, "aTarolasiLokator") + u'|' + textOf(w, "aTarolasiLokator2");
        QTest::mouseClick(w->e_project->Button(), Qt::LeftButton);
        // The edit shows the name while its custom value holds the key, and it is the key that
        // ends up in projectguid.
        project = w->e_project->text();
        projectKey = w->e_project->CustomValue().toString();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // An edit of the project's name drops its key and waits to be saved.
        w->activateWindow();
        w->e_project->setFocus();
        // Puts the cursor at the end and drops any selection, so Backspace removes one letter and
        // leaves a name that no longer belongs to the key.
        w->e_project->end(false);
        QTest::keyClick(w->e_project, Qt::Key_Backspace);
        keyAfterTyping = w->e_project->CustomValue().toString();
        okAfterTyping = w->btn_ok2->isEnabled();
        // Answers the question about the unsaved name when onDeal closes the card. With the edit
        // refused, the project saved before has to remain on the order.
        dialogs.answerNext(mrNo);
    });
    EXPECT_FALSE(okBefore);
    EXPECT_EQ(locatorAsked, QStringLiteral("A-01"));
    EXPECT_EQ(copies, QStringLiteral("C-07|C-07"));
    EXPECT_EQ(project, QStringLiteral("Flotta projekt 2025"));
    EXPECT_EQ(projectKey, QStringLiteral("P-16888"));
    EXPECT_TRUE(keyAfterTyping.isEmpty());
    EXPECT_TRUE(okAfterTyping);
    // Read after the card is closed, so it proves two things: the choices were saved, and the
    // later edit that cleared the key was not.
    EXPECT_EQ(serverValue(QStringLiteral("select tarolasi_lokator || '|' || projectguid from vehicle_order where "
                                         "vehicle_order_id = 16888")),
              QStringLiteral("C-07|P-16888"))
        << dialogs.messages().join(u'|').toStdString();
}

// Covers both directions between a step's box and its date: the box sets or clears the date, and
// the date sets or clears the box.
TEST_F(NcarFollowUp, ADatedStepsBoxStampsTodayOrClearsItsDateAndTheDateTicksItsBox)
{
    // The order date and the contract date start filled, so their boxes open ticked and a single
    // click unticks the one of the contract. The confirmation and closing dates start empty.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, order_date, "
                             "fin_contract_date) values (16991, '16991', 'NFD-16991', 'new', 1, 1, 0, 2, "
                             "'2025-01-08 00:00:00', '2025-02-20 00:00:00')"));
    // Today is asked from the server, as the card stamps the server's date; the clock of the test
    // machine could be on another day.
    const QDate today =
        QDate::fromString(serverValue(QStringLiteral("select substr(sysdate, 1, 10)")), QStringLiteral("yyyy-MM-dd"));
    QDate stamped, kept, impOrder;
    bool boxAfterClear = true;
    onDeal("NFD-16991", [&](TfrmNcar *w) {
        // Ticked: today's date from the server.
        QTest::mouseClick(w->findChild<QCheckBox *>(QStringLiteral("cbCONFIRMATION_DATE")), Qt::LeftButton);
        stamped = dateOf(w, "deCONFIRMATION_DATE");
        // Unticked: the date goes.
        QTest::mouseClick(w->findChild<QCheckBox *>(QStringLiteral("cbFIN_CONTRACT_DATE")), Qt::LeftButton);
        // A date typed before is kept when its box is ticked.
        w->findChild<TZDateEdit *>(QStringLiteral("deCLOSING_DATE"))
            ->SetDate(qiro::ToDateTime(QDate(2025, 9, 1).startOfDay()));
        kept = dateOf(w, "deCLOSING_DATE");
        // Clearing the order date by hand unticks its box and its importer twin follows.
        w->findChild<TZDateEdit *>(QStringLiteral("deORDER_DATE"))->SetDate(NoDate);
        boxAfterClear = boxOf(w, "cbORDER_DATE");
        impOrder = dateOf(w, "deIMP_ORDER_DATE");
        EXPECT_TRUE(boxOf(w, "cbCLOSING_DATE"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(stamped, today);
    EXPECT_EQ(kept, QDate(2025, 9, 1));
    EXPECT_FALSE(boxAfterClear);
    EXPECT_EQ(impOrder, QDate());
    // nvl turns an emptied date into "-", so the joined text shows which of the four was cleared:
    // the confirmation is today, the contract and order dates are gone and the closing date is the
    // one typed.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(confirmation_date, 1, 10) || '|' || nvl(fin_contract_date, '-') "
                                         "|| '|' || nvl(order_date, '-') || '|' || substr(closing_date, 1, 10) from "
                                         "vehicle_order where vehicle_order_id = 16991")),
              today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|-|-|2025-09-01"))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

// Some steps have a second date edit elsewhere on the card. One twin is filled by a box and saved
// to a column of its own; the other is typed into and has to keep the box of the dates group
// right.
TEST_F(NcarFollowUp, ADatedStepsTwinTakesItsDateAsAChangeOfItsOwnAndKeepsTheBoxInStep)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                             "(16992, '16992', 'NFD-16992', 'new', 1, 1, 0, 2)"));
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16992")); });
    const QDate today =
        QDate::fromString(serverValue(QStringLiteral("select substr(sysdate, 1, 10)")), QStringLiteral("yyyy-MM-dd"));
    QDate reported;
    // Preset to the opposite of what is expected, so a callback that did not run cannot pass.
    bool plannedBox = false, plannedBoxCleared = true;
    onDeal("NFD-16992", [&](TfrmNcar *w) {
        // The reporting date ticked: the dealer report's date shows it and is saved with it.
        QTest::mouseClick(w->findChild<QCheckBox *>(QStringLiteral("cbREPORTING_DATE")), Qt::LeftButton);
        reported = dateOf(w, "aDLR_REPORT_REPORTING_DATE");
        // The planned hand-over typed on the sales page ticks the dates group's box.
        w->deRELEASE_PLANNED_DATE_SALES->SetDate(qiro::ToDateTime(QDate(2025, 10, 6).startOfDay()));
        plannedBox = boxOf(w, "cbRELEASE_PLANNED_DATE");
        w->deRELEASE_PLANNED_DATE_SALES->SetDate(NoDate);
        plannedBoxCleared = boxOf(w, "cbRELEASE_PLANNED_DATE");
        // Another day than the first one typed, so the saved value shows that the last entry
        // counts and not the one cleared in between.
        w->deRELEASE_PLANNED_DATE_SALES->SetDate(qiro::ToDateTime(QDate(2025, 10, 7).startOfDay()));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(reported, today);
    EXPECT_TRUE(plannedBox);
    EXPECT_FALSE(plannedBoxCleared);
    // The reporting date is expected twice, once in its own column and once in that of the dealer
    // report, though a single box was ticked.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(reporting_date, 1, 10) || '|' || "
                                         "nvl(substr(dlr_report_reporting_date, 1, 10), '-') || '|' || "
                                         "substr(release_planned_date, 1, 10) from vehicle_order where "
                                         "vehicle_order_id = 16992")),
              today.toString(QStringLiteral("yyyy-MM-dd")) + u'|' + today.toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral("|2025-10-07"))
        << dialogs.messages().join(u'|').toStdString();
}

// Compares two lookups on one page: typing in cmbeKSH leaves OK disabled, while typing in cmbeFUEL
// enables it.
TEST_F(NcarFollowUp, TypingInTheStatisticalNumberDropsItsKeyButMarksNothingUntilOneIsChosen)
{
    bool marked = true, otherMarked = false;
    int key = -1;
    onDeal("NFU-16961", [&](TfrmNcar *w) {
        auto *ksh = w->findChild<TZComboEdit *>(QStringLiteral("cmbeKSH"));
        ASSERT_NE(ksh, nullptr);
        // Gives the edit a key without going through its chooser, so there is something for the
        // typing to drop: 7 before the letter, and 0 after it, as an empty value converts to 0.
        ksh->SetCustomValue(7);
        ksh->setFocus();
        ksh->end(false);
        QTest::keyClick(ksh, Qt::Key_A);
        key = ksh->CustomValue().toInt();
        marked = w->btn_ok2->isEnabled();
        // Emptied again, leaving the field asks no chooser.
        ksh->selectAll();
        QTest::keyClick(ksh, Qt::Key_Delete);
        // Another lookup of the page marks its position as it is typed in.
        auto *fuel = w->findChild<TZComboEdit *>(QStringLiteral("cmbeFUEL"));
        fuel->setFocus();
        fuel->end(false);
        QTest::keyClick(fuel, Qt::Key_B);
        otherMarked = w->btn_ok2->isEnabled();
        // The letter is removed again so that the fuel field is not left with a text that matches
        // no entry; the deal stays marked as changed all the same, hence the mrNo.
        fuel->selectAll();
        QTest::keyClick(fuel, Qt::Key_Delete);
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(otherMarked);
}

// Sets one period through the interval dialog and opens another only to cancel it, then saves, so
// the saved row shows both the accepted and the untouched dates.
TEST_F(NcarFollowUp, AnImporterProgrammesPeriodIsChosenAsAnIntervalAndSaved)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, demo_date_from) "
                             "values (16640, '16640', 'NFP-16640', 'new', 1, 1, 0, 2, '2026-03-01 00:00:00')"));
    QDate shownFrom, keptFrom;
    onDeal("NFP-16640", [&](TfrmNcar *w) {
        // A second modal dialog above the card: its watcher is made before the button is clicked,
        // for the same reason as the card's own.
        choosertest::OnModal<TfrmDateInterval> showroom([](TfrmDateInterval *d) {
            d->medFrom->SetDate(qiro::ToDateTime(QDate(2026, 4, 1)));
            d->medTo->SetDate(qiro::ToDateTime(QDate(2026, 6, 30)));
            d->btnOKClick();
        });
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("aSHOWROOM_DATE")), Qt::LeftButton);
        EXPECT_TRUE(showroom.answered());
        shownFrom = qiro::ToQDate(w->findChild<TZDateEdit *>(QStringLiteral("aSHOWROOM_DATE_FROM"))->Date());
        // The dialog opens on the dates already set and keeps them when cancelled.
        choosertest::OnModal<TfrmDateInterval> demo([&](TfrmDateInterval *d) {
            // The demo period has only its start filled; the dialog must open with that date, read
            // here before it is cancelled.
            keptFrom = qiro::ToQDate(d->medFrom->Date());
            d->btnCancel->click();
        });
        QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("aDEMO_DATE")), Qt::LeftButton);
        EXPECT_TRUE(demo.answered());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(shownFrom, QDate(2026, 4, 1));
    EXPECT_EQ(keptFrom, QDate(2026, 3, 1));
    // The showroom period arrives in its two columns from one dialog, and the cancelled dialog
    // leaves the demo start at its inserted value.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(showroom_date_from, 1, 10) || '|' || substr(showroom_date_to, "
                                         "1, 10) || '|' || substr(demo_date_from, 1, 10) from vehicle_order where "
                                         "vehicle_order_id = 16640")),
              QStringLiteral("2026-04-01|2026-06-30|2026-03-01"))
        << dialogs.messages().join(u'|').toStdString();
}

namespace {

// Workers of the deal head: one ordering responsible of new vehicles, one buyer of used
// ones (both found by the same typed text) and a clerk among the new-vehicle salespeople,
// the group the administrator is chosen from.
class NcarHeadWorkers : public NcarFollowUp
{
protected:
    // Hides the static set-up of the class it derives from, so it has to call that one itself to
    // get its rows and the registered module; the teardown is inherited.
    static void SetUpTestSuite()
    {
        NcarFollowUp::SetUpTestSuite();
        // Each worker gets a user and a customer link under the same id, and a membership that
        // ties the link to the group number. The first two names both begin with "Rendel" but are
        // in different groups, so only the group can decide between them.
        for (const auto &[id, name, group] : {std::tuple{44801, "Rendelő Rozália", 37011},
                                              std::tuple{44802, "Rendelő Rudolf", 37014},
                                              std::tuple{44803, "Ügyintéző Ödön", 37008}}) {
            serverSql(QStringLiteral("insert into users (user_id, username, password_hash, displayname, enabled) "
                                     "values (%1, 'hw%1', 'x', '%2', 1)")
                          .arg(id)
                          .arg(QString::fromUtf8(name)));
            serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, enabled) "
                                     "values (%1, 1, '%2', hungstr('%2'), 'y')")
                          .arg(id)
                          .arg(QString::fromUtf8(name)));
            if (group > 0)
                serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                                         "(%1, %1, %2)")
                              .arg(id)
                              .arg(group));
        }
        // A free deal for each case, so none sees another's edits.
        for (int id : {44810, 44820, 44830}) {
            // The id completes each value: for 44810 the chassis number is WF0NHWCAR00044810,
            // seventeen characters long, and the guid NHW-CAR-44810 is what the order below refers
            // to.
            serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, product_date) values "
                                     "(%1, 'NHW-CAR-%1', 'WF0NHWCAR000%1', 1, '2023.6')")
                          .arg(id));
            serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                     "new_used_flag, brand_id, site_id, customer_status, factory_status_id, car_guid, "
                                     "factory_order_number) values (%1, '%1', 'NHW-%1', 'new', 1, 1, 0, 2, "
                                     "'NHW-CAR-%1', 'GY-%1')")
                          .arg(id));
        }
    }
    // Types the text into the edit and leaves it, as a user tabbing on does.
    static void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // The focus-out event is sent by hand, so the edit's leave handling runs at once and does
        // not depend on which window the system has in front. sendEvent does not take over the
        // event, so it can live on the stack.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &leave);
    }
};

} // namespace

// Types part of a name into two worker fields, and expects the key of the worker found to be set,
// marked as a change and saved.
TEST_F(NcarHeadWorkers, TheAdministratorAndTheOrderingResponsibleAreChosenByTypingAndSavedByTheirKeys)
{
    int responsible = -1, administrator = -1;
    bool marked = false;
    onDeal("NHW-44810", [&](TfrmNcar *w) {
        w->activateWindow();
        // A new vehicle's ordering responsible comes from its group only: one of the two.
        typeAndLeave(w->ceORDERING_RESPONSIBLE_USR, QStringLiteral("Rendel"));
        responsible = w->ceORDERING_RESPONSIBLE_USR->CustomValue().toInt();
        // The search ignores accents.
        typeAndLeave(w->cmbeADMINISTRATOR_USR, QStringLiteral("Ugyintezo O"));
        administrator = w->cmbeADMINISTRATOR_USR->CustomValue().toInt();
        // The two positions must be marked one by one, since OK is enabled by either of them.
        marked = w->FieldChangeFlags.IsMarked(43) && w->FieldChangeFlags.IsMarked(44) && w->btn_ok2->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(responsible, 44801) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(administrator, 44803);
    EXPECT_TRUE(marked);
    EXPECT_EQ(serverValue(QStringLiteral("select ordering_responsible_usr_id || '|' || administrator_usr_id from "
                                         "vehicle_order where vehicle_order_id = 44810")),
              QStringLiteral("44801|44803"))
        << dialogs.messages().join(u'|').toStdString();
}

// Typing a new chassis number and leaving the field fills the place of manufacture and, once
// saved, replaces the production date 2023.6 of the car with 2005.03.
TEST_F(NcarHeadWorkers, ALeftVinNamesThePlaceOfManufactureAndDatesTheVehicleByItsMonth)
{
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update vehicle_order set manufacture_location = NULL where vehicle_order_id = 44820"));
    });
    const qiro::test::FlagSetting importerOn(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), true);
    relogin();
    QString place;
    onDeal("NHW-44820", [&](TfrmNcar *w) {
        w->activateWindow();
        typeAndLeave(w->ebVIN, QStringLiteral("WF05XXGCDA5M44810"));
        // Read before the save, so it shows that leaving the field is enough to fill the place.
        place = textOf(w, "aMANUFACTURE_LOCATION");
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_EQ(place, QStringLiteral("SAARLOUIS (GERMANY)"));
    EXPECT_EQ(serverValue(QStringLiteral("select vin_number || '|' || product_date from car where car_guid = "
                                         "'NHW-CAR-44820' and deleted is null")),
              QStringLiteral("WF05XXGCDA5M44810|2005.03"))
        << dialogs.messages().join(u'|').toStdString();
    // The place is a column of the order while the number and date are on the car, so a second
    // query is needed.
    EXPECT_EQ(serverValue(QStringLiteral("select manufacture_location from vehicle_order where vehicle_order_id = "
                                         "44820")),
              QStringLiteral("SAARLOUIS (GERMANY)"));
}

// One click per step, with the preferred key taken away each time: first the orbit number, then
// the chassis number, then the factory order number is what is left to ask by.
TEST_F(NcarHeadWorkers, VistaDataAreAskedByTheOrbitNumberElseTheVinElseTheFactoryOrder)
{
    const auto restore = qScopeGuard([] { flagsOff({44831}); });
    flagOn(44831, "show_VISTA");
    relogin();
    QList<TVistaQuery> queries;
    TSlotOverride vista(TVehicleSalesServices::ShowVistaQuerySlot(), [&queries](const TVistaQuery &q) { queries << q; });
    onDeal("NHW-44830", [&](TfrmNcar *w) {
        // The page is brought to the front first, as the button is not visible, and could not be
        // clicked by a user, while another page covers it.
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_vista);
        ASSERT_TRUE(w->vistaadat->isVisible());
        w->e_orbitno->setText(QStringLiteral("ORB-44830"));
        QTest::mouseClick(w->vistaadat, Qt::LeftButton);
        w->e_orbitno->clear();
        QTest::mouseClick(w->vistaadat, Qt::LeftButton);
        // Two blanks and not an empty text: a chassis number of blanks has to count as none.
        w->ebVIN->setText(QStringLiteral("  "));
        QTest::mouseClick(w->vistaadat, Qt::LeftButton);
        dialogs.answerNext(mrNo);
    });
    // Stops the test when a query is absent, because at() below must not be given an index beyond
    // the list.
    ASSERT_EQ(queries.size(), 3) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(queries.at(0).orbitNumber, QStringLiteral("ORB-44830"));
    // A query carries just the key it is asked by; the others stay empty even when the card has
    // them, as it does here.
    EXPECT_TRUE(queries.at(0).vin.isEmpty() && queries.at(0).factoryOrderNumber.isEmpty());
    EXPECT_EQ(queries.at(1).vin, QStringLiteral("WF0NHWCAR00044830"));
    EXPECT_TRUE(queries.at(1).orbitNumber.isEmpty() && queries.at(1).factoryOrderNumber.isEmpty());
    EXPECT_EQ(queries.at(2).factoryOrderNumber, QStringLiteral("GY-44830"));
    EXPECT_TRUE(queries.at(2).vin.isEmpty());
}

// The count is taken before and after a click on the tab, with a row inserted by SQL in between
// that the card cannot know of without reading again.
TEST_F(NcarFollowUp, EnteringTheEquipmentTabReadsTheDealsAccessoriesAgain)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (44850, "
                             "'44850', 'NFA-44850', 'new', 1, 1, 0, 2)"));
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, sell_price_ne, "
                             "sell_price_br, chk_szamlara) values (44851, '44850', 'Csomagtértálca', 10000, 12700, 1)"));
    int before = -1, after = -1;
    onDeal("NFA-44850", [&](TfrmNcar *w) {
        TZRpcClientDBQuery *accessories = TdmVHC::Instance()->qryAccessories;
        // Opening the card has already read the accessories, which is why one row is there before
        // the tab is entered.
        before = accessories->RecordCount();
        // Another workplace adds an accessory while the card stands open.
        serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, sell_price_ne, "
                                 "sell_price_br, chk_szamlara) values (44852, '44850', 'Vonóhorog', 150000, 190500, "
                                 "1)"));
        QTabBar *tabs = w->pctrlCarDataSheets->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(w->pctrlCarDataSheets->indexOf(w->ts_felszereltsegek)).center());
        after = accessories->RecordCount();
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 2);
}

// Opens the equipment tab and compares the price of the one extra as the grid writes it with the
// number as it was stored.
TEST_F(NcarFollowUp, TheExtrasAmountsAreShownInTheAmountFormatOnceTheirListOpens)
{
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (44860, "
                             "'44860', 'NFE-44860', 'new', 1, 1, 0, 2)"));
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name, options_code, sell_price_ne, sell_price_br) values (44861, 44860, 'E', "
                             "'Panorámatető', 'PT1', 1234567.5, 1567900.75)"));
    QString shown, format;
    onDeal("NFE-44860", [&](TfrmNcar *w) {
        QTabBar *tabs = w->pctrlCarDataSheets->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(w->pctrlCarDataSheets->indexOf(w->ts_felszereltsegek)).center());
        // The column is found by its field name, as its place in the grid may change. The deal has
        // a single extra, so its price is in row 0.
        for (int i = 0; i < w->tvExtras->ColumnCount(); ++i)
            if (w->tvExtras->Columns(i)->FieldName() == u"SELL_PRICE_NE") {
                shown = w->tvExtras->CellText(0, i);
                format = w->tvExtras->Columns(i)->DisplayFormat;
            }
    });
    // Also fails when no column has the field name, since the format then stays empty.
    EXPECT_FALSE(format.isEmpty());
    // Grouped as an amount, not the bare number.
    EXPECT_NE(shown, QStringLiteral("1234567.5"));
    // The separators are left open, as the test does not fix how thousands are grouped; the first
    // digit and the difference from the bare number are enough.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("1"))) << shown.toStdString();
}
