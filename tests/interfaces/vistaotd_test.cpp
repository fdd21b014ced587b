// The Ford VISTA order-to-delivery query against the reference server: the search with
// its filters as named values (deleted records only with a version or "Deleted"), the
// details with the live interface data, the WLTP values of a record, and the copy of a
// record onto a new-vehicle card's editors by the card's rules.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateutils.h"
#include "controls/zdialogs.h"
#include "controls/zgrid.h"
#include "exchange/jobs/edifactjobs.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/vistarules.h"
#include "vehicles/register/vhcwltp.h"
#include "interfaces/ford/vista/vistacompare.h"
#include "interfaces/ford/vista/vistaotd.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/onmodal.h"

#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using choosertest::OnModal;

TEST(VistaRules, FiltersAreNamedValuesAndDeletedRecordsNeedAVersionOrTheBox)
{
    qiro::ford::TVistaSearchFilter f;
    f.vin = QStringLiteral("wf0' or 1=1 --");
    qiro::ford::TVistaSearchSql s = qiro::ford::VistaSearchSql(f);
    EXPECT_FALSE(s.sql.contains(QStringLiteral("1=1")));
    ASSERT_EQ(s.params.size(), 1);
    EXPECT_EQ(s.params.first().second.toString(), QStringLiteral("WF0' OR 1=1 --"));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("v.deleted is null")));
    f.orbitVersion = QStringLiteral("2");
    EXPECT_FALSE(qiro::ford::VistaSearchSql(f).sql.contains(QStringLiteral("v.deleted is null")));
    f.orbitVersion.clear();
    f.deletedToo = true;
    EXPECT_FALSE(qiro::ford::VistaSearchSql(f).sql.contains(QStringLiteral("v.deleted is null")));
    f.unpairedOnly = true;
    f.dateTo = QDate(2026, 5, 31);
    s = qiro::ford::VistaSearchSql(f);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("o.orbitnumber is null")));
    // The upper bound takes the whole day.
    QDate upper;
    for (const auto &[name, value] : s.params)
        if (name == u"date_to")
            upper = value.toDateTime().date();
    EXPECT_EQ(upper, QDate(2026, 6, 1));
    EXPECT_EQ(qiro::ford::VistaEngineNumber(QStringLiteral("WF0FXXWPMFRA41992")), QStringLiteral("RA41992"));
    EXPECT_EQ(qiro::ford::VistaEngineNumber(QStringLiteral("WF0FXXWPMFRA4199")), QString());
    EXPECT_EQ(qiro::ford::VistaEngineNumber(QStringLiteral("WF0FXXWPMFRA419920")), QString());
    const qiro::NamedValueDocument latest =
        qiro::documentOf(qiro::ford::VistaInterfaceRequest(QStringLiteral("ORB-1"), QStringLiteral("0")));
    EXPECT_EQ(latest.name(1), QStringLiteral("latest"));
}

class VistaOtdQuery : public choosertest::ChooserSessionTest
{
protected:
    // What the server holds before the session reads its parameters.
    virtual void beforeLogin() {}
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        beforeLogin();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        const QString day = qiro::ClockToday().addDays(-5).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const QString eta = qiro::ClockToday().addDays(20).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        serverSql(QStringLiteral("insert into vistaotd (vistaotd_id, orbitnumber, orderversion, documentdate, vin, "
                                 "dealerordernumber, statuscode, build_details, etadate, wltp_co2_overall, "
                                 "wltp_fe_low, co2_source, deleted, marketcode, orderversiondate) values "
                                 "(41996, 'ORB-T41996', '1', '%1', null, 'T4199', '100', 'FOCUS,1.0', null, 120, 6.4, "
                                 "'C', null, 'HU', '%1'), "
                                 "(41997, 'ORB-T41996', '2', '%1', 'WF0TESTVIN0041997', 'T4199', '400', "
                                 "'FOCUS,1.0,TÉLI CSOMAG', '%2', 118, 6.2, 'W', null, 'HU', '%1'), "
                                 "(41998, 'ORB-T41998', '1', '%1', null, 'T4200', '100', 'PUMA', null, 0, 0, null, "
                                 "'Y', 'HU', '%1')")
                      .arg(day, eta));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from vistaotd where vistaotd_id in (41996, 41997, 41998)"));
        ChooserSessionTest::TearDown();
    }
    static void type(QLineEdit *e, const QString &text)
    {
        e->clear();
        QTest::keyClicks(e, text);
    }
};

TEST_F(VistaOtdQuery, TwoVersionsStayOnTheSearchAndADeletedRecordNeedsItsVersion)
{
    int rows = -1, withDeleted = -1, byVersion = -1;
    QStringList noResult;
    OnModal<TfrmNcarVistaOTD> window([&](TfrmNcarVistaOTD *w) {
        rows = w->qrySearch->RecordCount();
        EXPECT_EQ(w->pages->currentWidget(), w->searchPage);
        type(w->eb_orbit_search, QStringLiteral("orb-t4199%"));
        EXPECT_EQ(w->eb_orbit_search->text(), QStringLiteral("ORB-T4199%"));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        withDeleted = w->qrySearch->RecordCount();
        type(w->eb_orbit_search, QStringLiteral("ORB-T41998"));
        type(w->eb_version_search, QStringLiteral("1"));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        byVersion = w->qrySearch->RecordCount();
        // A changed filter closes the result: the details have nothing to show.
        type(w->eb_version_search, QStringLiteral("9"));
        dialogs.clear();
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        noResult = dialogs.messages();
        EXPECT_EQ(w->pages->currentWidget(), w->searchPage);
        w->reject();
    });
    TVistaQuery request;
    request.orbitNumber = QStringLiteral("orb-t41996");
    TVehicleSalesServices::ShowVistaQuery(request);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(withDeleted, 2);
    EXPECT_EQ(byVersion, 1);
    EXPECT_EQ(noResult, QStringList{QStringLiteral("Nem talált adatot")});
}

TEST_F(VistaOtdQuery, TheImportOpensTheVistaJobsAndSearchesAgainAfterwards)
{
    // The jobs window belongs to the exchange area, registered as the program does.
    RegisterEdifactImportJobs();
    bool jobsShown = false;
    int searches = 0;
    OnModal<TfrmNcarVistaOTD> window([&](TfrmNcarVistaOTD *w) {
        takeSent();
        OnModal<Tserver_jobs_frm> jobs([&](Tserver_jobs_frm *j) {
            jobsShown = true;
            j->reject();
        });
        QTest::mouseClick(w->b_import, Qt::LeftButton);
        for (const auto &sent : takeSent())
            if (QJsonDocument(sent.params).toJson().contains("from vistaotd v"))
                ++searches;
        EXPECT_EQ(w->qrySearch->RecordCount(), 2);
        w->reject();
    });
    TVistaQuery request;
    request.orbitNumber = QStringLiteral("ORB-T41996");
    TVehicleSalesServices::ShowVistaQuery(request);
    EXPECT_TRUE(jobsShown);
    EXPECT_EQ(searches, 1);
}

TEST_F(VistaOtdQuery, OneRecordOpensItsDetailsWithTheLiveDataAndItsWltpValues)
{
    bool wltpShown = false;
    OnModal<TfrmNcarVistaOTD> window([&](TfrmNcarVistaOTD *w) {
        EXPECT_EQ(w->pages->currentWidget(), w->detailsPage);
        EXPECT_EQ(w->fields.value(QStringLiteral("ORBITNUMBER"))->text(), QStringLiteral("ORB-T41996"));
        EXPECT_EQ(w->fields.value(QStringLiteral("VIN"))->text(), QStringLiteral("WF0TESTVIN0041997"));
        EXPECT_EQ(w->fields.value(QStringLiteral("ETADATE"))->text(),
                  qiro::ShortDateText(qiro::ClockToday().addDays(20)));
        EXPECT_TRUE(w->mDetailBuildDetails->toPlainText().contains(QStringLiteral("TÉLI CSOMAG")));
        QTableWidget *order = w->sections.value(QStringLiteral("order"));
        ASSERT_NE(order, nullptr);
        EXPECT_GT(order->rowCount(), 0);
        EXPECT_EQ(w->sections.value(QStringLiteral("options_selected"))->rowCount(), 3);
        // The order and WERS objects of the live data: the version, the dealer, the market.
        const QDate versionDay = qiro::ClockToday().addDays(-5);
        const struct
        {
            const char *member, *shown;
        } objectFields[] = {{"dealerName", "Demo Autóház Kft."},
                            {"versionReason", "A"},
                            {"versionSubReason", "X"},
                            {"orderStatusDescription", "400"},
                            {"marketCode", "HU"},
                            {"catalogueId", "WAEHU"}};
        for (const auto &f : objectFields) {
            QLineEdit *shown = w->interfaceFields.value(QLatin1String(f.member));
            ASSERT_NE(shown, nullptr) << f.member;
            EXPECT_EQ(shown->text(), QString::fromUtf8(f.shown)) << f.member;
            EXPECT_TRUE(shown->isReadOnly()) << f.member;
        }
        EXPECT_TRUE(w->interfaceFields.value(QStringLiteral("versionCreatedTimestamp"))
                        ->text()
                        .startsWith(versionDay.toString(Qt::ISODate)));
        EXPECT_FALSE(w->interfaceFields.value(QStringLiteral("versionReason"))->toolTip().isEmpty());
        OnModal<TfrmVhcWltpInsUpd> wltp([&](TfrmVhcWltpInsUpd *d) {
            wltpShown = true;
            EXPECT_DOUBLE_EQ(d->Value(QStringLiteral("wltp_co2_overall"))->value(), 118.0);
            EXPECT_TRUE(d->rbWltp->isChecked());
            EXPECT_FALSE(d->Value(QStringLiteral("wltp_fe_low"))->isEnabled());
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_wltp, Qt::LeftButton);
        w->reject();
    });
    TVistaQuery request;
    request.vin = QStringLiteral("WF0TESTVIN0041997");
    TVehicleSalesServices::ShowVistaQuery(request);
    EXPECT_TRUE(wltpShown);
    // The live data were asked for the shown record's version.
    bool asked = false;
    for (const auto &sent : takeSent())
        if (sent.method == u"vista.get_vistaotd")
            asked = sent.params.at(0).toObject().value(QStringLiteral("orbitVersion")).toString() == u"2";
    EXPECT_TRUE(asked);
}

TEST(VistaRules, PaymentAndMemberIdsOfAnEcommerceOrder)
{
    using qiro::ford::VistaPaymentText;
    EXPECT_EQ(VistaPaymentText(QStringLiteral("CARD"), QStringLiteral("VISA"), QStringLiteral("4242")),
              QStringLiteral("CARD ( VISA ***4242 )"));
    EXPECT_EQ(VistaPaymentText(QStringLiteral("CARD"), QStringLiteral("VISA"), QString()), QStringLiteral("CARD ( VISA )"));
    EXPECT_EQ(VistaPaymentText(QStringLiteral("TRANSFER"), QString(), QStringLiteral("4242")), QStringLiteral("TRANSFER"));
    EXPECT_EQ(qiro::ford::VistaMemberIds(QStringLiteral("{\"result\": {\"memberIds\": [\"FM1\", \"FM2\"]}}")),
              (QStringList{QStringLiteral("FM1"), QStringLiteral("FM2")}));
    EXPECT_EQ(qiro::ford::VistaMemberIds(QStringLiteral("{\"result\": {\"memberIds\": \"[\\\"A\\\",B]\"}}")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(qiro::ford::VistaMemberIds(QStringLiteral("nem json")).isEmpty());
}

class VistaOtdEcommerce : public VistaOtdQuery
{
protected:
    void beforeLogin() override
    {
        // The eCommerce system is on.
        serverSql(QStringLiteral("insert into system_params (code, params_type, flag, description) select "
                                 "'ford_emp_active', 'F', 'y', 'Ford eCommerce' where not exists (select 1 from "
                                 "system_params where code = 'ford_emp_active')"));
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ford_emp_active'"));
        serverSql(QStringLiteral("insert into ford_emp_order (orbitnumber, answer) values ('ORB-T41996', '{\"entries\": "
                                 "[{\"catalogid\": \"C1\", \"ID\": \"E1\"}, {\"catalogid\": \"C2\", \"ID\": "
                                 "\"E2\"}], \"features\": [{\"entries_id\": \"e1\", \"code\": \"F1\"}, "
                                 "{\"entries_id\": \"E2\", \"code\": \"F2\"}, {\"entries_id\": \"E2\", "
                                 "\"code\": \"F3\"}], \"customer\": {\"name_last\": \"Tóth\", "
                                 "\"cusmemberiddetails\": \"{\\\"result\\\": {\\\"memberIds\\\": "
                                 "[\\\"M1\\\", \\\"M2\\\"]}}\"}, \"emp_obj\": {\"channel\": \"WEB\", "
                                 "\"payment_info\": \"{\\\"type\\\": \\\"CARD\\\", \\\"cardType\\\": "
                                 "\\\"MASTER\\\"}\"}}')"));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from ford_emp_order where orbitnumber = 'ORB-T41996'"));
        VistaOtdQuery::TearDown();
    }
};

TEST_F(VistaOtdEcommerce, TheOrdersEcommerceDataShowWithTheFeaturesOfTheFocusedEntry)
{
    OnModal<TfrmNcarVistaOTD> window([&](TfrmNcarVistaOTD *w) {
        EXPECT_EQ(w->ecommerceFields.value(QStringLiteral("name_last"))->text(), QStringLiteral("Tóth"));
        EXPECT_EQ(w->ecommerceFields.value(QStringLiteral("channel"))->text(), QStringLiteral("WEB"));
        EXPECT_EQ(w->ecommerceFields.value(QStringLiteral("payment"))->text(), QStringLiteral("CARD ( MASTER )"));
        EXPECT_EQ(w->mMemberIds->toPlainText(), QStringLiteral("M1\nM2"));
        // The eCommerce tabs are captioned in the desk's language, as the VISTA tabs are.
        QStringList tabs;
        for (int t = 0; t < w->detailTabs->count(); ++t)
            tabs << w->detailTabs->tabText(t);
        for (const char *caption : {"Vevő jellemzői", "Tételek", "Opciók", "Rendelés", "Wers"})
            EXPECT_TRUE(tabs.contains(QString::fromUtf8(caption))) << caption << " in " << tabs.join(u'|').toStdString();
        for (const char *english : {"Customer properties", "Entries", "Options"})
            EXPECT_FALSE(tabs.contains(QLatin1String(english))) << english;
        QTableWidget *entries = w->ecommerce.value(QStringLiteral("entries"));
        QTableWidget *features = w->ecommerce.value(QStringLiteral("features"));
        ASSERT_EQ(entries->rowCount(), 2);
        ASSERT_EQ(features->rowCount(), 3);
        entries->setCurrentCell(1, 0);
        EXPECT_TRUE(features->isRowHidden(0));
        EXPECT_FALSE(features->isRowHidden(1));
        EXPECT_FALSE(features->isRowHidden(2));
        // The id matches in any letter case.
        entries->setCurrentCell(0, 0);
        EXPECT_FALSE(features->isRowHidden(0));
        EXPECT_TRUE(features->isRowHidden(1));
        w->reject();
    });
    TVistaQuery request;
    request.vin = QStringLiteral("WF0TESTVIN0041997");
    TVehicleSalesServices::ShowVistaQuery(request);
    bool askedLatest = false;
    for (const auto &sent : takeSent())
        if (sent.method == u"ford_emp_Interface.get_ecommerce_data")
            askedLatest = sent.params.at(0).toObject().value(QStringLiteral("latest")).toString() == u"Y";
    EXPECT_TRUE(askedLatest);
}

TEST_F(VistaOtdEcommerce, PropertiesGroupByTypeAndOptionsByPriceCategoryThenFieldName)
{
    serverSql(QStringLiteral("update ford_emp_order set answer = '{\"properties\": [{\"PROPERTY_TYPE\": \"PHONE\", "
                             "\"VALUE\": \"+36 1\"}, {\"PROPERTY_TYPE\": \"ADDRESS\", \"CITY\": \"Győr\"}, "
                             "{\"PROPERTY_TYPE\": \"PHONE\", \"VALUE\": \"+36 2\"}], \"options\": "
                             "[{\"price_category\": \"Extra\", \"field_name\": \"Szín\", \"option_value\": "
                             "\"Kék\"}, {\"price_category\": \"Alap\", \"field_name\": \"Kerék\", "
                             "\"option_value\": \"16\"}, {\"price_category\": \"Extra\", \"field_name\": "
                             "\"Kárpit\", \"option_value\": \"Bőr\"}]}' where orbitnumber = 'ORB-T41996'"));
    const auto rows = [](QTableWidget *t, int valueColumn) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) {
            QTableWidgetItem *first = t->item(r, 0);
            if (first && first->data(Qt::UserRole).toBool())
                out << first->text();
            else
                out << (t->item(r, valueColumn) ? t->item(r, valueColumn)->text() : QString());
        }
        return out;
    };
    QStringList properties, options;
    bool typeHidden = false, categoryHidden = false;
    OnModal<TfrmNcarVistaOTD> window([&](TfrmNcarVistaOTD *w) {
        QTableWidget *p = w->ecommerce.value(QStringLiteral("properties"));
        QTableWidget *o = w->ecommerce.value(QStringLiteral("options"));
        properties = rows(p, 9);
        options = rows(o, 3);
        typeHidden = p->isColumnHidden(0);
        categoryHidden = o->isColumnHidden(0) && o->isColumnHidden(1) && !o->isColumnHidden(3);
        w->reject();
    });
    TVistaQuery request;
    request.vin = QStringLiteral("WF0TESTVIN0041997");
    TVehicleSalesServices::ShowVistaQuery(request);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(properties, (QStringList{QStringLiteral("PROPERTY_TYPE : ADDRESS (1)"), QString(),
                                       QStringLiteral("PROPERTY_TYPE : PHONE (2)"), QStringLiteral("+36 1"),
                                       QStringLiteral("+36 2")}));
    EXPECT_EQ(options, (QStringList{QStringLiteral("price_category : Alap (1)"), QStringLiteral("    field_name : Kerék (1)"),
                                    QStringLiteral("16"), QStringLiteral("price_category : Extra (2)"),
                                    QStringLiteral("    field_name : Kárpit (1)"), QStringLiteral("Bőr"),
                                    QStringLiteral("    field_name : Szín (1)"), QStringLiteral("Kék")}));
    EXPECT_TRUE(typeHidden);
    EXPECT_TRUE(categoryHidden);
}

TEST(VistaCardCopy, EmptyFieldsTakeTheValueLockedOnesStayAndADifferenceIsAsked)
{
    qiro::test::MessageDialogRecorder dialogs(mrNo);
    QWidget card;
    const auto edit = [&card](const char *name, const QString &text, bool readOnly) {
        auto *e = new QLineEdit(text, &card);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    QLineEdit *orbit = edit("e_orbitno", QStringLiteral("ORB-OLD"), true);
    QLineEdit *vin = edit("ebVIN", QString(), false);
    QLineEdit *engine = edit("ebMotorSerialNumber", QStringLiteral("1234567"), false);
    QLineEdit *vistaDate = edit("e_lastvistadate", QStringLiteral("x"), true);
    auto *eta = new TZDateEdit(&card);
    eta->setObjectName(QStringLiteral("deEXPECTED_ARRIVAL_DATE"));
    auto *gate = new TZDateEdit(&card);
    gate->setObjectName(QStringLiteral("deGATE_RELEASE_DATE"));
    gate->setEnabled(false);
    const QDate day = qiro::ClockToday().addDays(3);
    const QList<TVistaCardValue> values{
        {"e_orbitno", QStringLiteral("ORB-NEW"), {}, false, true, 2204790, "(%s) (%s)"},
        {"ebVIN", QStringLiteral("WF0FXXWPMFRA41992"), {}, false, true, 2204793, "(%s) (%s)"},
        {"ebMotorSerialNumber", QStringLiteral("RA41992"), {}, false, true, 2204794, "(%s) (%s)"},
        {"e_lastvistadate", QStringLiteral("2026.12.01."), {}, false, false, 2204792, "(%s) (%s)"},
        {"deEXPECTED_ARRIVAL_DATE", qiro::ShortDateText(day), day, true, false, 2204795, "(%s) (%s)"},
        {"deGATE_RELEASE_DATE", qiro::ShortDateText(day), day, true, false, 2204796, "(%s) (%s)"},
    };
    CopyVistaValuesToCard(&card, 6, values);
    // A read-only ORBIT number of a deal at status 6 stays without a question; the empty
    // VIN and arrival date are taken; the engine number is asked and kept on No; the
    // data date is asked too; a disabled editor is skipped.
    EXPECT_EQ(orbit->text(), QStringLiteral("ORB-OLD"));
    EXPECT_EQ(vin->text(), QStringLiteral("WF0FXXWPMFRA41992"));
    EXPECT_EQ(engine->text(), QStringLiteral("1234567"));
    EXPECT_EQ(vistaDate->text(), QStringLiteral("x"));
    EXPECT_EQ(qiro::ToOptionalQDate(eta->Date()), day);
    EXPECT_EQ(gate->Date(), NoDate);
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("(1234567) (RA41992)"));
    // Below status 6 the locked ORBIT number is offered too; Yes overwrites it.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    CopyVistaValuesToCard(&card, 5, {values.first()});
    EXPECT_EQ(orbit->text(), QStringLiteral("ORB-NEW"));
}

} // namespace

namespace {

class VistaCardComparison : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        const QString day = qiro::ClockToday().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, cartype_desc) values "
                                 "(41901, '{T-CAR-41901}', 'WF0TESTVIN0041901', 'Focus'), "
                                 "(41902, '{T-CAR-41902}', 'WF0TESTVIN0041902', 'Puma'), "
                                 "(41903, '{T-CAR-41903}', null, 'Kuga')"));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, factory_order_number, car_guid, order_date, customer_status) values "
                                 "(41901, '41901', 'T-41901', 'new', 'F41901', '{T-CAR-41901}', '%1', 1), "
                                 "(41902, '41902', 'T-41902', 'new', 'F41902', '{T-CAR-41902}', '%1', 1), "
                                 "(41903, '41903', 'T-41903', 'new', 'F41903', '{T-CAR-41903}', '%1', 1)")
                      .arg(day));
        // One ORBIT number on two records that each match one deal; a record whose VIN
        // differs from its deal's; one for the deal without a VIN.
        serverSql(QStringLiteral("insert into vistaotd (vistaotd_id, orbitnumber, orderversion, documentdate, vin, "
                                 "dealerordernumber) values "
                                 "(41901, 'ORB-TX', '1', '%1', 'WF0TESTVIN0041901', 'F41901'), "
                                 "(41902, 'ORB-TX', '2', '%1', 'WF0TESTVIN0041902', 'F41902'), "
                                 "(41903, 'ORB-TZ', '1', '%1', 'WF0TESTVIN0049999', 'F41902'), "
                                 "(41904, 'ORB-TY', '1', '%1', 'WF0TESTVIN0048888', 'F41903')")
                      .arg(day));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from vistaotd where vistaotd_id between 41901 and 41904"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 41901 and 41903"));
        serverSql(QStringLiteral("delete from car where car_id between 41901 and 41903"));
        ChooserSessionTest::TearDown();
    }
    // The listed pairs of the test's own deals, "order/ORBIT".
    static QStringList pairs(TfrmNcarVistaOTDCompare *w)
    {
        QStringList out;
        if (!w->qrySearch->Active())
            return out;
        for (w->qrySearch->First(); !w->qrySearch->Eof(); w->qrySearch->Next()) {
            const QString order = w->qrySearch->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString();
            if (order.startsWith(QStringLiteral("T-419")))
                out << order + u'/' + w->qrySearch->FieldByName(QStringLiteral("ORBITNUMBER"))->AsString();
        }
        w->qrySearch->First();
        return out;
    }
    // Selects the rows whose order number passes, as a user's Ctrl+clicks would.
    static void selectRows(TfrmNcarVistaOTDCompare *w, const std::function<bool(const QString &)> &pass)
    {
        w->tvSearch->ClearSelection();
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            if (pass(w->tvSearch->CellText(row, 0)))
                w->tvSearch->selectionModel()->select(w->tvSearch->model()->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(VistaCardComparison, TwoRowsOfOneOrbitNumberLinkTheFirstAndRefuseTheSecond)
{
    QStringList listed, differentVin, messages;
    OnModal<TfrmNcarVistaOTDCompare> window([&](TfrmNcarVistaOTDCompare *w) {
        EXPECT_FALSE(w->btnLink->isEnabled());
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        listed = pairs(w);
        ASSERT_TRUE(w->btnLink->isEnabled());
        selectRows(w, [](const QString &order) { return order.startsWith(u"T-419"); });
        dialogs.clear();
        QTest::mouseClick(w->btnLink, Qt::LeftButton);
        messages = dialogs.messages();
        // The basis "same factory order number, different VIN": a deal without a VIN is not listed.
        QTest::mouseClick(w->basis.at(4), Qt::LeftButton, {}, QPoint(6, w->basis.at(4)->height() / 2));
        EXPECT_FALSE(w->btnLink->isEnabled());
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        differentVin = pairs(w);
        w->reject();
    });
    ShowVistaCardComparison(nullptr);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T-41901/ORB-TX"), QStringLiteral("T-41902/ORB-TX")}));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.first(), QStringLiteral("A \"ORB-TX\" orbitszámot más karton(ok)ra (\"T-41901\") is berögzítették már!"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(own_order_number || '=' || coalesce(orbitnumber, '-'), "
                                         "'|') from (select own_order_number, orbitnumber from vehicle_order where "
                                         "vehicle_order_id between 41901 and 41903 order by 1)")),
              QStringLiteral("T-41901=ORB-TX|T-41902=-|T-41903=-"));
    // The linked deal is left out unless "Összerendeltek is." is ticked.
    EXPECT_EQ(differentVin, QStringList{QStringLiteral("T-41902/ORB-TZ")});
}

TEST_F(VistaCardComparison, UnlinkingClearsThePairingWithoutAskingWhoCarriesIt)
{
    serverSql(QStringLiteral("update vehicle_order set orbitnumber = 'ORB-TX' where vehicle_order_id = 41901"));
    QStringList messages;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exported = dir.filePath(QStringLiteral("parok.txt"));
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    OnModal<TfrmNcarVistaOTDCompare> window([&](TfrmNcarVistaOTDCompare *w) {
        w->cbLinkedToo->setChecked(true);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        OnModal<TZSaveDialog> save([&](TZSaveDialog *d) {
            // Typed as a user would: the name field takes the whole path.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(exported);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        takeSent();
        selectRows(w, [](const QString &order) { return order == u"T-41901"; });
        dialogs.clear();
        QTest::mouseClick(w->btnUnlink, Qt::LeftButton);
        messages = dialogs.messages();
        w->reject();
    });
    ShowVistaCardComparison(nullptr);
    qiro::SetUrlOpener(previous);
    EXPECT_EQ(messages, QStringList{QStringLiteral("A kijelölt karton(ok) Szétkapcsolása sikeresen befejeződött!")});
    // The result went to the text file with TABs between its columns, and the file was opened.
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("T-41901\tORB-TX"))) << text.toStdString();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(exported)});
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(orbitnumber, '-') from vehicle_order where vehicle_order_id = 41901")),
              QStringLiteral("-"));
    for (const auto &sent : takeSent())
        EXPECT_FALSE(QJsonDocument(sent.params).toJson().contains("GET_NCAR_ORDERNO_BY_ORBIT"));
}

} // namespace
