// The partner register's classification, relation, licence, flag, vehicle-code and
// attachment criteria against the reference server: each control set on its page gives
// its condition in the statement that reaches the server, the server runs it and the
// partners it finds; the choosers of later areas answer through their hooks; a saved
// set keeps the lists' keys and the choosers' ids.

#include "partnerregisterfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zextctrls.h"
#include "qtwait.h"

#include "admin/worker.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"

#include <QScopeGuard>
#include <QTabWidget>

namespace {

using qiro::partners::TPartnerSearchHooks;
using qiro::partners::TVehicleCodeKind;
using qiro::test::click;
using qiro::test::typeText;

// Types into an edit as a user would.
void ccType(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    typeText(edit, text);
}

// A chooser's answer: the text shown and the id kept, as its button leaves them.
void ccChosen(TZComboEdit *edit, const QString &text, int id)
{
    // The text goes in before the id. Typing into such an edit drops its custom value, as the
    // model field shows further down, so an id set first could be lost when the text changes.
    edit->setText(text);
    edit->SetCustomValue(id);
}

// Restores a hook the test replaced.
template <class Hook> class CcHookGuard
{
public:
    // The old hook is copied into m_previous while the members are initialised, before the body
    // overwrites it. Both parameters deduce the same Hook, so a caller wraps its lambda in the
    // hook's own function type; a bare lambda would not deduce.
    CcHookGuard(Hook &hook, Hook value) : m_hook(hook), m_previous(hook) { m_hook = std::move(value); }
    ~CcHookGuard() { m_hook = m_previous; }

private:
    // Held by reference, so the hook must outlive the guard. The tests pass the references that
    // TPartnerSearchHooks hands out.
    Hook &m_hook;
    Hook m_previous;
};

} // namespace

// Adds rows of its own to the fixture's database and a search helper. The tests drive the page's
// controls, then read the statement sent, the names found and the recorded dialogs.
class PartnerCriteriaTest : public PartnerRegisterTest
{
protected:
    // The rows the criteria find, in this test's copy of the database: Autóház Kelet Kft.
    // is a fleet customer with an employee contact, a field of activity and a contract
    // discount; Müller Autoteile GmbH is in the company group; Nagy Gábor e.v. pays KATA;
    // Kiss Márta is a doctor.
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        // A client separate from the window's session. It needs the port of the running server, so
        // the base SetUp comes first.
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        // Rows that others refer to come first: discount head 7801 before the discount under it,
        // payment method 7801 before the two partners that get it. Link 7802 is marked deleted on
        // purpose, so that searching for activity 3 has a link it must not find.
        for (const char *sql :
             {"INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (104, 3, NULL)",
              "INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (111, 2, NULL)",
              "INSERT INTO cus_tree (id, cus_contact_type_id, cus_1, cus_2, deleted) VALUES (7801, 2, 104, "
              "107, NULL)",
              "INSERT INTO link_activity (id, cus_id, activity_id, deleted) VALUES (7801, 104, 1, NULL)",
              "INSERT INTO link_activity (id, cus_id, activity_id, deleted) VALUES (7802, 105, 3, 'y')",
              "INSERT INTO versioned_data (versioned_data_id, table_id, record_id, data_type_id, data_value, "
              "valid_from) VALUES (7801, 'CUSTOMER', 103, 2, 'y', TO_DATE('2024-01-01', 'YYYY-MM-DD'))",
              "INSERT INTO discount_head (discount_head_id, code) VALUES (7801, 'CONTRACT')",
              "INSERT INTO discount (discount_id, discount_head_id, artgroup_id, cus_id, sell_discount) "
              "VALUES (7801, 7801, 2, 104, 12)",
              "UPDATE customer SET cus_title_id = 1 WHERE cus_id = 112",
              // A payment method of this test's own, so other areas' partners never pay by it.
              "INSERT INTO paytype (paytype_id, ptype_type, description, def_deadline) VALUES (7801, 2, "
              "'Teszt átutalás 45 nap', 45)",
              "UPDATE customer SET def_paytype_id = 7801 WHERE cus_id IN (104, 111)"}) {
            const QJsonObject reply = admin.seedSql(QString::fromUtf8(sql));
            // A fatal failure here stops the seeding at the first refused statement, and the test
            // body is then not run, so no search is judged on half the rows.
            ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << sql << " "
                                                                    << qiro::test::errorMessage(reply).toStdString();
        }
    }

    // Runs the search (answering the too-few-criteria question with "search anyway")
    // and gives the names found.
    QStringList search(TfrmCustomer *w)
    {
        // The answer must be in place before the click, because the question comes up while the
        // click is handled. It goes back to mrOk straight after, so later messages in the test are
        // not answered with No.
        dialogs.setDefaultAnswer(mrNo);
        click(w->btn_search);
        dialogs.setDefaultAnswer(mrOk);
        // A dataset that is not active means that no result was opened. The recorded dialogs are
        // printed then, as a message shown there may tell why.
        EXPECT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
        return column(QStringLiteral("Név"));
    }
};

// Runs one table of cases on a single window. A case sets one control on a reset page, searches,
// looks for its condition in the statement and, where names are given, compares the partners
// found.
TEST_F(PartnerCriteriaTest, EachControlSendsItsConditionAndTheServerNarrowsTheResult)
{
    // The make filter is checked on a make and a partner of this test's own, so other
    // areas' cars of a make never change what it finds.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (98501, 'ZZKMARKA')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (98501, 'ZZVS Márkás Kft.')"));
    // Owner and payer both point to partner 98501 and the make to brand 98501, so the make filter
    // can reach the partner through this car.
    serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, lic_plate_num, brand_id, owner, payer) "
                             "values (98501, 98501, 'zzvs-make', 'ZZK-001', 98501, 98501, 98501)"));
    TfrmCustomer *w = open();
    const struct
    {
        const char *name;
        std::function<void(TfrmCustomer *)> set;
        // Looked for as a substring once white space is simplified on both sides, so the KATA
        // case's " = 'y'" is searched as "= 'y'". An empty text turns the check round: the
        // statement must then hold no country condition. The loyalty card case types x'1 and
        // expects x''1, the quote doubled inside the SQL literal.
        const char *condition;
        QStringList found; // empty: only that the server ran it
    } cases[] = {
        {"partner group",
         [](TfrmCustomer *f) { f->dbcmb_search_custype->SetKeyValue(3); },
         "AND cusgrp.custype_id = 3",
         {QStringLiteral("Autóház Kelet Kft."), QStringLiteral("Dunakanyar Flotta Kft.")}},
        {"relation type",
         [](TfrmCustomer *f) { f->dbcmb_search_cus_contact_type->SetKeyValue(2); },
         "AND cuslnktype.cus_contact_type_id = 2",
         {QStringLiteral("Autóház Kelet Kft."), QStringLiteral("Horváth Zsófia")}},
        {"field of activity",
         [](TfrmCustomer *f) { f->dbcmb_search_activity->SetKeyValue(1); },
         "AND lnk_act.activity_id = 1",
         {QStringLiteral("Autóház Kelet Kft.")}},
        {"activity of a deleted link",
         [](TfrmCustomer *f) { f->dbcmb_search_activity->SetKeyValue(3); },
         "AND lnk_act.activity_id = 3",
         {QStringLiteral("<none>")}},
        {"payment method",
         [](TfrmCustomer *f) { f->dbcmb_search_paytype->SetKeyValue(7801); },
         "AND cus.def_paytype_id = 7801",
         {QStringLiteral("Autóház Kelet Kft."), QStringLiteral("Müller Autoteile GmbH")}},
        {"title",
         [](TfrmCustomer *f) { f->dbcmb_search_cus_title->SetKeyValue(1); },
         "AND cus.cus_title_id = 1",
         {QStringLiteral("Kiss Márta")}},
        {"creating site",
         [](TfrmCustomer *f) { f->dbc_search_create_site->SetKeyValue(QStringLiteral("002")); },
         "AND cus.RECORD_CREATE_SITE_CODE in ('002')",
         {QStringLiteral("Kováč Ján"), QStringLiteral("Nagy Gábor e.v.")}},
        {"country",
         [](TfrmCustomer *f) { ccChosen(f->sme_search_country, QStringLiteral("CZ"), 5); },
         "AND cus.country_code_id = 5",
         {QStringLiteral("Novák Auto s.r.o.")}},
        {"country typed, not chosen",
         [](TfrmCustomer *f) { f->sme_search_country->setText(QStringLiteral("CZ")); },
         "",
         {}},
        {"linked partner",
         [](TfrmCustomer *f) { ccChosen(f->ce_felettes, QStringLiteral("Autóház Kelet Kft."), 104); },
         "(cus.cus_id = cuslnk.cus_2 and cuslnk.deleted IS NULL and (cuslnk.cus_1 = 104))",
         {QStringLiteral("Horváth Zsófia")}},
        {"created by",
         [](TfrmCustomer *f) { ccType(f->cmbe_search_create_user, QStringLiteral("kiss")); },
         "AND NLS_UPPER(cus.RECORD_CREATE_USER_NAME) LIKE '%'||NLS_UPPER('kiss') || '%'",
         {QStringLiteral("Kováč Ján"), QStringLiteral("Nagy Gábor e.v.")}},
        {"loyalty card",
         [](TfrmCustomer *f) { ccType(f->e_search_cupid_id, QStringLiteral("x'1")); },
         "AND NLS_UPPER(cus.CUPID_ID) LIKE '%'||NLS_UPPER('x''1') || '%'",
         {}},
        {"KATA",
         [](TfrmCustomer *f) { f->rgrp_kata_search->SetItemIndex(1); },
         " = 'y'",
         {QStringLiteral("Nagy Gábor e.v.")}},
        {"contract discount",
         [](TfrmCustomer *f) { click(f->cb_cus_have_contract_discount); },
         "AND GET_COUNT_OF_CONTRACT_DISC_ALL(NULL,cus.cus_id, 1) <> 0",
         {QStringLiteral("Autóház Kelet Kft.")}},
        {"promotional discount",
         [](TfrmCustomer *f) { click(f->cb_cus_have_action_discount); },
         "NVL(dh.code, ' ') <> 'CONTRACT'",
         {}},
        {"stock credit",
         [](TfrmCustomer *f) { click(f->cb_STOCK_CREDIT_AMOUNT_search); },
         "AND NVL(cus.STORE_CREDIT,0) <> 0",
         {QStringLiteral("Autóalkatrész Nagyker Zrt."), QStringLiteral("Autóház Kelet Kft."),
          QStringLiteral("Dunakanyar Flotta Kft."), QStringLiteral("Nagy Gábor e.v."),
          QStringLiteral("Őrségi Fuvarozó Kft.")}},
        {"service credit",
         [](TfrmCustomer *f) { click(f->cb_SERVICE_CREDIT_AMOUNT_search); },
         "AND NVL(cus.SERVICE_CREDIT,0) <> 0",
         {QStringLiteral("Autóalkatrész Nagyker Zrt."), QStringLiteral("Autóház Kelet Kft."),
          QStringLiteral("Müller Autoteile GmbH"), QStringLiteral("Őrségi Fuvarozó Kft.")}},
        {"delivery note without prices",
         [](TfrmCustomer *f) { click(f->cb_SHIPMENT_NOTE_WITHOUT_PRICE_search); },
         "AND cus.shipment_without_price IS NOT NULL",
         {}},
        {"no advance for service orders",
         [](TfrmCustomer *f) { click(f->cb_SERVICE_ADV_PAYMENT_NOT_REQ_search); },
         "AND cus.service_adv_payment_not_req IS NOT NULL",
         {}},
        {"electronic invoice format",
         [](TfrmCustomer *f) { click(f->cb_INVOICE_MAIL_FORMAT_search); },
         "AND cus.invoice_file_format_id IS NOT NULL",
         {}},
        {"make typed",
         [](TfrmCustomer *f) { ccType(f->ce_search_car_brand, QStringLiteral("zzk")); },
         "veh.brand_id IN (SELECT brand_id FROM ncar_brand WHERE UPPER(brand) LIKE UPPER('zzk') || CHR(37))",
         {QStringLiteral("ZZVS Márkás Kft.")}},
        {"colour",
         [](TfrmCustomer *f) { ccType(f->ce_search_car_colour, QStringLiteral("kék")); },
         "AND NLS_UPPER(veh.colour) LIKE NLS_UPPER('kék') || '%'",
         {QStringLiteral("Nagy Bt.")}},
        {"no workshop visit since",
         [](TfrmCustomer *f) {
             // The expected condition stops before the date, so the case does not depend on how
             // the date is written into the statement.
             f->deLastServiceVisit2DateFrom->SetDate(qiro::ToDateTime(QDate(2024, 1, 1)));
         },
         "( GET_COUNT_WKF_BY_CAR_ARRIVED( cus.cus_id, null",
         {}},
        {"attachment of a type: none",
         [](TfrmCustomer *f) {
             // Unchecked is an answer of its own here, not the lack of one: together with type 2
             // it asks for partners whose count of undeleted attachments of that type is 0.
             f->cb_ATTACHMENT_TYPE_EXISTS_search->setCheckState(Qt::Unchecked);
             ccChosen(f->cmbeAttachmentType, QStringLiteral("Forgalmi"), 2);
         },
         "AND 0 = (SELECT COUNT(*) FROM ATTACHMENT att WHERE att.cus_id = cus.cus_id AND att.deleted IS NULL "
         "AND "
         "att.attachment_type_id = 2)",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by the cases. Without the reset the previous case's control would
        // go on narrowing the result, and the names expected here would no longer match.
        w->ResetSearchCriteria();
        c.set(w);
        QStringList found = search(w);
        // Read after the search, since it gives the statement of the latest run. It comes as
        // separate lines, so they are joined before a condition that may span several of them is
        // looked for.
        const QString sql = w->LastSearchSql().join(u'\n').simplified();
        const QString condition = QString::fromUtf8(c.condition).simplified();
        if (condition.isEmpty())
            EXPECT_FALSE(sql.contains(QLatin1String("country_code_id ="))) << sql.toStdString();
        else
            EXPECT_TRUE(sql.contains(condition)) << sql.toStdString();
        if (!c.found.isEmpty()) {
            // A search can list a partner once per joined row, and this table is about who is
            // found, not how often. Sorting goes by character code, which is why "Őrségi Fuvarozó
            // Kft." stands after "Nagy Gábor e.v." in the expected lists.
            found.removeDuplicates();
            found.sort();
            EXPECT_EQ(found, c.found == QStringList{QStringLiteral("<none>")} ? QStringList() : c.found);
        }
    }
}

// Replaces the choosers with lambdas that record what they were asked. It then checks what the
// fields make of an answer, of a cancelled choice and of a chooser that is not there.
TEST_F(PartnerCriteriaTest, VehicleCodeAndCountyChoosersAnswerThroughTheirHooks)
{
    QList<TVehicleCodeKind> asked;
    QStringList filters;
    // The lambda captures the two lists by reference, so they are declared before the guard and
    // outlive it. The guard has to stay in scope as long as the chooser buttons are clicked.
    const CcHookGuard vehicleGuard(TPartnerSearchHooks::VehicleCode(),
                                   TPartnerSearchHooks::VehicleCodeChooser(
                                       [&](TVehicleCodeKind kind, int id, QString &name) {
                                           asked << kind;
                                           // Recorded before the branches below overwrite name,
                                           // which comes in holding the field's filter text and
                                           // goes out holding the chosen name.
                                           filters << name;
                                           if (kind == TVehicleCodeKind::Model) {
                                               // A name the field must not show: the test expects
                                               // "Ceed", found by the id 3, so a field that took
                                               // the chooser's text would fail.
                                               name = QStringLiteral("ignored");
                                               return 3; // Ceed
                                           }
                                           // Handing back the id that came in, with name
                                           // untouched, is how a chooser reports that nothing was
                                           // picked.
                                           if (kind == TVehicleCodeKind::Design)
                                               return id; // cancelled
                                           name = QStringLiteral("1.6 Duratec");
                                           return 17;
                                       }));
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_car_filters);

    // The model's name is read from the register and matched anywhere in the typed model.
    click(w->cb_substring_search);
    // Nothing has been typed yet, so the chooser gets an empty filter, the first entry checked in
    // filters below.
    click(w->ce_search_car_model->Button());
    EXPECT_EQ(w->ce_search_car_model->text(), QStringLiteral("Ceed"));
    EXPECT_EQ(w->ce_search_car_model->CustomValue().toInt(), 3);
    // One row per matching vehicle: the fleet partner has two of the model; by name.
    EXPECT_EQ(search(w), (QStringList{QStringLiteral("Dunakanyar Flotta Kft."), QStringLiteral("Dunakanyar Flotta Kft."),
                                      QStringLiteral("Nagy Bt.")}));
    // The condition is on the vehicle's model text and not on the id 3, which is why the name has
    // to be in the field before the search.
    EXPECT_TRUE(w->LastSearchSql().join(u'\n').contains(QLatin1String("NLS_UPPER(veh.cartype_desc) LIKE")));
    // Typing forgets the chosen model.
    ccType(w->ce_search_car_model, QStringLiteral("x"));
    EXPECT_FALSE(w->ce_search_car_model->CustomValue().isValid());

    // The engine type is filtered by the typed text; a cancelled chooser leaves the text.
    ccType(w->ce_search_car_motor_type, QStringLiteral(" 1.6 "));
    // The field holds " 1.6 " with blanks round it, while the chooser is expected to get "1.6":
    // the filter is trimmed on its way to the hook.
    click(w->ce_search_car_motor_type->Button());
    EXPECT_EQ(w->ce_search_car_motor_type->text(), QStringLiteral("1.6 Duratec"));
    ccType(w->ce_search_car_design, QStringLiteral("5 aj"));
    click(w->ce_search_car_design->Button());
    EXPECT_EQ(w->ce_search_car_design->text(), QStringLiteral("5 aj"));
    EXPECT_EQ(asked, (QList<TVehicleCodeKind>{TVehicleCodeKind::Model, TVehicleCodeKind::MotorType,
                                              TVehicleCodeKind::Design}));
    // In the order of the clicks. A null QString compares equal to an empty one, so QString()
    // matches the model's empty filter either way.
    EXPECT_EQ(filters, (QStringList{QString(), QStringLiteral("1.6"), QStringLiteral("5 aj")}));

    // Without the CRM area's county chooser the button says so and changes nothing.
    {
        // A default-constructed chooser is an empty function, which stands for an area that has
        // not installed one. The inner scope puts the earlier hook back before the next guard
        // replaces it.
        const CcHookGuard countyGuard(TPartnerSearchHooks::County(), TPartnerSearchHooks::CountyChooser());
        w->pc_search->setCurrentWidget(w->ts_search_complex);
        dialogs.setDefaultAnswer(mrOk);
        // Messages from the earlier steps are still in the list, so the growth by exactly one is
        // what counts. That check is fatal because last() below needs a record to read.
        const int before = int(dialogs.records().size());
        click(w->sme_search_county->Button());
        ASSERT_EQ(int(dialogs.records().size()), before + 1);
        EXPECT_TRUE(dialogs.records().last().Message.contains(QLatin1String("not available")));
        EXPECT_FALSE(w->sme_search_county->CustomValue().isValid());
    }
    // With it, the chooser gets the search country and its answer becomes the criterion.
    int countryAsked = -1;
    const CcHookGuard countyGuard(TPartnerSearchHooks::County(),
                                  TPartnerSearchHooks::CountyChooser(
                                      [&](int, const QString &, QString &name, int countryId) {
                                          countryAsked = countryId;
                                          name = QStringLiteral("Pest");
                                          return 13;
                                      }));
    // Set with its id, because the id is what the county chooser receives: 1 here, and 1 in
    // countryAsked after the click.
    ccChosen(w->sme_search_country, QStringLiteral("HU"), 1);
    click(w->sme_search_county->Button());
    EXPECT_EQ(countryAsked, 1);
    EXPECT_EQ(w->sme_search_county->text(), QStringLiteral("Pest"));
    search(w);
    EXPECT_TRUE(w->LastSearchSql().join(u'\n').contains(QLatin1String("cus.county_id = 13")));
    // The asterisk marks a tab whose page holds criteria, here the country and the county.
    EXPECT_TRUE(w->pc_search->tabText(w->pc_search->indexOf(w->ts_search_complex)).endsWith(u'*'));
}

// Follows a criteria set on a round trip: controls to stored values, back to controls, and from
// there into the statement. A key or id lost on the way shows up in one of the three checks.
TEST_F(PartnerCriteriaTest, ASavedSetKeepsTheListsKeysAndTheChoosersIds)
{
    TfrmCustomer *w = open();
    CheckComboSelectKeys(w->dbcmb_search_custype, "2,3", ",", true);
    CheckComboSelectKeys(w->dbc_search_cus_site, "001", ",", false);
    ccChosen(w->sme_search_country, QStringLiteral("HU"), 1);
    ccType(w->ce_search_car_colour, QStringLiteral("Kék"));
    click(w->cb_VEHICLE_CREDIT_AMOUNT_search);
    const QString setId = saveCriteriaSet(QStringLiteral("Flotta es ceg"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    EXPECT_EQ(storedCriterion(setId, 330), QStringLiteral("2,3"));
    EXPECT_EQ(storedCriterion(setId, 543), QStringLiteral("001"));
    // The country takes two entries, its text under 390 and its id under 410. The text alone would
    // not bring the filter back, since a search uses the id.
    EXPECT_EQ(storedCriterion(setId, 390), QStringLiteral("HU"));
    EXPECT_EQ(storedCriterion(setId, 410), QStringLiteral("1"));
    EXPECT_EQ(storedCriterion(setId, 480), QStringLiteral("Kék"));
    EXPECT_EQ(storedCriterion(setId, 644), QStringLiteral("Y"));

    // Clearing the criteria returns to the user's default set: the same criteria again.
    click(w->btnDeleteFilter);
    EXPECT_EQ(CheckComboSelectedKeys(w->dbcmb_search_custype), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(CheckComboSelectedKeys(w->dbc_search_cus_site), QStringList{QStringLiteral("001")});
    EXPECT_EQ(w->sme_search_country->text(), QStringLiteral("HU"));
    // The id has to return with the text: the first test shows that "CZ" without an id puts no
    // country condition into the statement.
    EXPECT_EQ(w->sme_search_country->CustomValue().toInt(), 1);
    EXPECT_TRUE(w->cb_VEHICLE_CREDIT_AMOUNT_search->isChecked());
    search(w);
    const QString sql = w->LastSearchSql().join(u'\n').simplified();
    // Two keys give an IN list, where the single key 3 in the first test gives "= 3".
    EXPECT_TRUE(sql.contains(QLatin1String("cusgrp.custype_id IN (2,3)"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QLatin1String("cus.country_code_id = 1")));
    EXPECT_TRUE(sql.contains(QLatin1String("NVL(cus.AUTO_CREDIT,0) <> 0")));
}

// Clearing the criteria sets "Résznév szerint" as the installation asks.
TEST_F(PartnerCriteriaTest, ClearingTakesTheSubstringSearchFromTheInstallation)
{
    // Both settings are tried, so a button that always left the box in one fixed state would fail
    // one of the rounds.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'cus_search_width_def_substring'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null")));
        // Logs in again after the update, so that the window opened next belongs to a session
        // begun with the new setting.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = open();
        // Put in the opposite state first. If the box already stood as expected, a click that did
        // nothing would pass unnoticed.
        w->cb_substring_search->setChecked(!on);
        click(w->btnDeleteFilter);
        EXPECT_EQ(w->cb_substring_search->isChecked(), on);
        window.reset();
    }
}

TEST_F(PartnerCriteriaTest, TheDataProtectionAndValidationBoxesSayWhatTheyFilter)
{
    TfrmCustomer *w = open();
    const struct
    {
        const char *box, *caption;
    } named[] = {{"cb_PDP_STATEMENT_EXISTS_search", "Nyilatkozott"},
                 {"cb_PDP_MARKETING_EMAIL_search", "Marketing kommunikáció - E-mail"},
                 {"chk_valid_non_valid_chars", "Érvénytelen karaktert tartalmaz"},
                 {"chk_valid_non_valid_company_type_syntax", "Érvénytelen társasági forma jelölés"},
                 {"chk_online_tax_number_validation_done", "Online adószám validálás megtörtént"}};
    for (const auto &n : named) {
        auto *box = w->findChild<TZCheckBox *>(QLatin1String(n.box));
        // Fatal, because box is dereferenced on the next line; the message names the box that was
        // not found.
        ASSERT_NE(box, nullptr) << n.box;
        EXPECT_EQ(box->text(), QString::fromUtf8(n.caption));
    }
    // No box of the two pages shows its technical name, and no two say the same.
    QStringList captions;
    // The caption list spans both pages, so a text used once on each page counts as a repeat too.
    for (QWidget *page : {w->ts_search_pdp_filters, w->ts_search_validation_filters})
        for (TZCheckBox *box : page->findChildren<TZCheckBox *>()) {
            EXPECT_FALSE(box->text().contains(u'_')) << box->objectName().toStdString();
            EXPECT_FALSE(captions.contains(box->text())) << box->text().toStdString();
            captions << box->text();
        }
}

TEST_F(PartnerCriteriaTest, TheSearchPostcodeAndCityAreChosenAndAHomePostcodeTakesDigitsOnly)
{
    TPartnerSearchHooks::PostcodeChooser postcode = [](TPartnerPostcode &p, bool) {
        p.postcode = QStringLiteral("6720");
        p.city = QStringLiteral("Szeged");
        return true;
    };
    // After the swap the local variable holds the previous hook. The scope guard swaps the two
    // back on leaving, even after a fatal failure, and finds postcode still alive because it was
    // declared earlier.
    std::swap(postcode, TPartnerSearchHooks::Postcode());
    const auto restore = qScopeGuard([&] { std::swap(postcode, TPartnerSearchHooks::Postcode()); });
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_complex);
    w->sme_search_postcode->ClickButton();
    EXPECT_EQ(w->sme_search_postcode->text(), QStringLiteral("6720"));
    // Emptied first, because choosing a postcode may have filled in the city as well. "Szeged"
    // then has to come from this field's own button.
    w->sme_search_domiciliation->clear();
    w->sme_search_domiciliation->ClickButton();
    EXPECT_EQ(w->sme_search_domiciliation->text(), QStringLiteral("Szeged"));
    // Typed by hand in a Hungarian installation: a letter goes, four digits go on to the city.
    w->sme_search_postcode->clear();
    w->sme_search_postcode->setFocus();
    // Key by key: 1 stays, a is dropped, then 1, 1 and 7 give "1117". The fourth digit moves the
    // focus on without a Tab.
    typeText(w->sme_search_postcode, QStringLiteral("1a117"));
    EXPECT_EQ(w->sme_search_postcode->text(), QStringLiteral("1117"));
    EXPECT_TRUE(w->sme_search_domiciliation->hasFocus());
}

// A manager's or a linked partner's name typed without choosing is chosen on leaving the
// field: the chooser opens on the typed text and the choice comes with its id.
TEST_F(PartnerCriteriaTest, ANameTypedIntoTheManagerOrLinkedPartnerIsChosenOnLeaving)
{
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_complex);
    const auto typeAndLeave = [](TZComboEdit *edit, const char *typed) {
        ASSERT_TRUE(edit->isVisible());
        // Leaving the field is what starts the choice, and focus changes are dependable only in an
        // active window.
        ASSERT_TRUE(qiro::test::showAndActivate(edit->window()));
        edit->setFocus();
        typeText(edit, QString::fromUtf8(typed));
        // An unset custom value reads as 0, which shows that the typed name has no id before the
        // field is left.
        EXPECT_EQ(edit->CustomValue().toInt(), 0);
        qiro::test::pressKey(edit, Qt::Key_Tab);
    };
    {
        // Set up before the Tab key, because the modal chooser opens while that key is being
        // handled. Return takes the row that the tree stands on, so the test relies on the typed
        // name having led there.
        choosertest::OnModal<Tworker_frm> workers([](Tworker_frm *f) {
            f->tv_worker->setFocus();
            qiro::test::pressKey(f->tv_worker, Qt::Key_Return);
        });
        typeAndLeave(w->ce_search_admin, "Tóth");
        EXPECT_TRUE(workers.answered());
    }
    EXPECT_EQ(w->ce_search_admin->text(), QStringLiteral("Tóth Péter"));
    EXPECT_EQ(w->ce_search_admin->CustomValue().toInt(), 4);
    // Kiss Márta alone matches: the chooser takes her without showing its list.
    typeAndLeave(w->ce_felettes, "Kiss M");
    // Checked by contained text, as the field may show more than the name; the id 112 below
    // settles who was chosen.
    EXPECT_TRUE(w->ce_felettes->text().contains(QStringLiteral("Kiss Márta"))) << w->ce_felettes->text().toStdString();
    EXPECT_EQ(w->ce_felettes->CustomValue().toInt(), 112) << dialogs.messages().join(u'|').toStdString();
}

// A vehicle count that is not a whole number is refused as the field is left, and the
// focus goes back to it; a whole number passes.
TEST_F(PartnerCriteriaTest, AVehicleCountThatIsNotAWholeNumberIsRefusedOnLeaving)
{
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_car_filters);
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    const struct
    {
        const char *typed;
        bool refused;
    } cases[] = {{"2a", true}, {"3", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const qsizetype before = dialogs.messages().size();
        w->e_gknum_from->setFocus();
        // The refused "2a" is still in the field when the second case starts. Selecting it lets
        // "3" replace it; otherwise the field could end up with both texts and be refused again.
        w->e_gknum_from->selectAll();
        typeText(w->e_gknum_from, QString::fromLatin1(c.typed));
        qiro::test::pressKey(w->e_gknum_from, Qt::Key_Tab);
        // Compares just the messages added by this case, so the refusal of "2a" does not count
        // against "3", which must add none.
        EXPECT_EQ(dialogs.messages().mid(before),
                  c.refused ? QStringList{QStringLiteral("Bad Number !")} : QStringList{});
        if (c.refused) {
            // The focus may come back after the key press has returned, so the test waits up to
            // 5000 ms for it.
            QIRO_WAIT_TRUE(w->e_gknum_from->hasFocus(), 5000);
        }
    }
}

// Clearing the criteria closes the result, and the buttons bound to its rows go off with it.
TEST_F(PartnerCriteriaTest, ClearingTheCriteriaTurnsTheResultsButtonsOff)
{
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    QWidget *const rowBound[] = {w->b_customer_xls, w->b_customer_list, w->b_customer_delete,
                                 w->b_customer_inactivate, w->b_customer_update, w->b_customer_show};
    // The buttons must be on beforehand, or finding them off after clearing would prove nothing.
    // Hence the focused row and the fatal check.
    for (QWidget *b : rowBound)
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    ASSERT_TRUE(w->mi_envelop->isEnabled());
    click(w->btnDeleteFilter);
    EXPECT_FALSE(w->qrySearch()->Active());
    for (QWidget *b : rowBound)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->mi_envelop->isEnabled());
    EXPECT_FALSE(w->mi_cus_group_link->isEnabled());
}
