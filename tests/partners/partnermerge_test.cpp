// Partner merge against the reference server: the register's merge dialog driven by
// keys moves every reference of the merged partner in one server transaction, a
// failure half-way leaves everything as it was, and the refusals of the dialog.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "partners/partnermerge.h"
#include "rpc/rpcdataset.h"

#include <QPlainTextEdit>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Where the demo data and the test point at a partner, by table and column.
const std::pair<const char *, const char *> pmtReferences[] = {
    {"invoice", "cus_id"}, {"customer_gdpr_data", "partner_id"}, {"cus_link", "cus_id"}};

} // namespace

class PartnerMergeTest : public PartnerRegisterTest
{
protected:
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        // References of Kiss Márta (112) in tables of several areas.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id) values (9601, 1, 'KSZ', 112)"));
        serverSql(QStringLiteral("insert into customer_gdpr_data (id, partner_id, controller_id) values (9601, 112, 1)"));
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id) values (9601, 112)"));
    }

    int references(const char *table, const char *column, int cusId)
    {
        return serverValue(QStringLiteral("select count(*) from %1 where %2 = %3")
                               .arg(QLatin1String(table), QLatin1String(column))
                               .arg(cusId))
            .toInt();
    }
};

TEST_F(PartnerMergeTest, TheDialogMergesThePickedPartnerIntoTheCurrentOneWithEveryReference)
{
    std::map<QString, int> targetBefore;
    for (const auto &[table, column] : pmtReferences) {
        ASSERT_GT(references(table, column, 112), 0) << table;
        targetBefore[QString::fromLatin1(table)] = references(table, column, 101);
    }
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->CurrentCusId, 101) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w->b_customer_abridgement->isEnabled());

    dialogs.answerNext(mrYes); // the irreversible merge is confirmed
    choosertest::OnModal<Tcus_abridgement_frm> merge([](Tcus_abridgement_frm *d) {
        EXPECT_EQ(d->TargetCusId, 101);
        EXPECT_TRUE(d->ceTargetCustomer->text().contains(QStringLiteral("Kovács Péter")));
        d->ceSourceCustomer->setFocus();
        // Alt+Down on the name put in the edit opens the chooser; its single hit is taken.
        // (Typed, its first letters would open the chooser on their own.)
        d->ceSourceCustomer->setText(QStringLiteral("kiss m"));
        pressKey(d->ceSourceCustomer, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(d->SourceCusId, 112);
        EXPECT_TRUE(d->mSourceCustomer->toPlainText().contains(QStringLiteral("Vác")));
        click(d->bOk);
        if (d->isVisible())
            d->reject();
    });
    click(w->b_customer_abridgement);
    ASSERT_TRUE(merge.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("visszavonhatatlan")))
        << dialogs.messages().join(u'|').toStdString();

    for (const auto &[table, column] : pmtReferences) {
        EXPECT_EQ(references(table, column, 112), 0) << table;
        EXPECT_GT(references(table, column, 101), targetBefore[QString::fromLatin1(table)]) << table;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from customer where cus_id = 112")), QStringLiteral("y"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select regi_cus_name || ' > ' || uj_cus_name from cus_osszevez "
                                         "where regi_cus_id = 112 and uj_cus_id = 101")),
              QStringLiteral("Kiss Márta > Kovács Péter"));
    // The merge names the site it was made at (the session's), not a partner's site.
    EXPECT_EQ(serverValue(QStringLiteral("select record_create_site_code from cus_osszevez where regi_cus_id = 112")),
              serverValue(QStringLiteral("select code from site where site_id = %1").arg(dm->CurrentSiteId())));
    // The partner's own versions stay with it: documents keep their version ids.
    EXPECT_GT(serverValue(QStringLiteral("select count(*) from cus_history where cus_id = 112")).toInt(), 0);
}

TEST_F(PartnerMergeTest, AFailureHalfWayLeavesNothingMerged)
{
    // A table the merge reaches after the data-protection rows refuses the new partner.
    serverSql(QStringLiteral("create table merge_probe (cus_id integer check (cus_id <> 101))"));
    serverSql(QStringLiteral("insert into merge_probe values (112)"));
    Tcus_abridgement_frm d;
    d.TargetCusId = 101;
    d.SourceCusId = 112;
    dialogs.answerNext(mrYes);
    EXPECT_ANY_THROW(d.bOkClick());
    for (const auto &[table, column] : pmtReferences)
        EXPECT_GT(references(table, column, 112), 0) << table;
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from customer where cus_id = 112")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez where regi_cus_id = 112")), QStringLiteral("0"));
}

TEST_F(PartnerMergeTest, RefusedMergesSendNothingOrKeepTheDialogOpen)
{
    serverSql(QStringLiteral("update system_params set num_value = 103 where code = 'receipt_customer'"));
    const struct
    {
        int source, target;
        const char *message;
    } cases[] = {
        {101, 101, "azonos"},                 // a partner into itself
        {0, 101, "Nincs kiválasztva összevezetendő"},
        {103, 101, "Nyugtás vevő"},           // the receipt customer, named by its parameter
        {1, 101, "rendszer partnere"},        // a reserved partner: the server refuses
    };
    for (const auto &c : cases) {
        Tcus_abridgement_frm d;
        d.TargetCusId = c.target;
        d.SourceCusId = c.source;
        const int before = int(dialogs.records().size());
        dialogs.answerNext(mrYes);
        d.bOkClick();
        ASSERT_GT(dialogs.records().size(), before) << c.message;
        EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(c.message)))
            << dialogs.messages().last().toStdString();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
    }
    // None of the cases' partners was merged (the demo's own merge rows stand apart).
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez where regi_cus_id in (0, 1, 101, 103) or "
                                         "uj_cus_id in (1, 101)")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer where deleted = 'y' and cus_id in (1, 103)")),
              QStringLiteral("0"));
}

namespace {

// Tables that keep the merged partner's id on purpose: its own record, its versions and
// their addresses (documents keep version ids), the merge log, locks and the change log;
// the partner history is checked on its own below.
const char *const pmtKeptTables[] = {"customer",          "cus_history", "cus_address", "cus_address_details",
                                     "cus_osszevez",      "lock_table",  "mixed_log",   "demo_partner_contact",
                                     "customer_debit",    "customer_history"};

// Columns that name a partner under a name of their own, each given a reference to the
// merged partner by the test.
const std::pair<const char *, const char *> pmtNamedReferences[] = {
    {"cus_tree", "cus_1"},
    {"cus_tree", "cus_2"},
    {"task", "link_customer"},
    {"task_file", "link_customer"},
    {"ziz", "recipient_id"},
    {"invoice", "insurance_id"},
    {"invoice", "agent_id"},
    {"inv_item", "agent_id"},
    {"move_temp_head", "insurance_id"},
    {"move_temp_head", "agent_id"},
    {"car", "owner"},
    {"car", "payer"},
    {"car_insurance", "casco_ins"},
    {"car_insurance", "third_party_ins"},
    {"workform", "payer"},
    {"old_workform", "owner"},
    {"old_workform", "payer"},
    {"work_item", "sup_order_cus"},
    {"prefix", "guar_customer"},
    {"data_controller", "data_controller_id"},
    {"customer", "def_agent_id"}};

bool pmtPartnerColumn(const QString &table, const QString &column)
{
    const QString c = column.toLower();
    if (c == QLatin1String("cus_id") || c == QLatin1String("customer_id") || c == QLatin1String("partner_id") ||
        c == QLatin1String("customer") || c.endsWith(QLatin1String("_cus_id")))
        return true;
    for (const auto &[t, named] : pmtNamedReferences)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0 && c == QLatin1String(named))
            return true;
    return false;
}

} // namespace

TEST_F(PartnerMergeTest, AfterTheMergeNoTableButTheKeptOnesNamesTheMergedPartner)
{
    for (const char *sql : {
             "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (9611, 1, 112, 103)",
             "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (9612, 1, 105, 112)",
             // A link between the two partners would tie the remaining one to itself.
             "insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (9613, 1, 101, 112)",
             "insert into task (task_id, task_type_id, subject, link_customer) values (9611, 1, 'Visszahívás', 112)",
             "insert into task_file (task_file_guid, subject, link_customer) values ('merge-9611', 'Panasz', 112)",
             "insert into ziz (id, recipient_id, ziz_text) values (9611, 112, 'Az autója elkészült.')",
             "update invoice set insurance_id = 112, agent_id = 112 where inv_id = 9601",
             "update car set owner = 112, payer = 112 where car_id = (select min(car_id) from car)",
             "insert into car_insurance (car_guid, casco_ins, third_party_ins) values ('merge-9611', 112, 112)",
             "update workform set payer = 112 where wkf_id = (select min(wkf_id) from workform)",
             "insert into data_controller (controller_id, data_controller_id) values (9611, 112)",
             "update work_item set sup_order_cus = 112 where rowid = (select min(rowid) from work_item)",
             "update customer set def_agent_id = 112 where cus_id = 103",
             "insert into move_temp_head (temp_head_id, insurance_id, agent_id) values (9611, 112, 112)",
             "insert into inv_item (invitem_id, inv_id, temptype_id, agent_id) values (9611, 9601, 1, 112)",
             "update old_workform set owner = 112, payer = 112 where old_wkf_id = (select min(old_wkf_id) from "
             "old_workform)",
             "update prefix set guar_customer = 112 where prefix_id = (select min(prefix_id) from prefix)"})
        serverSql(QString::fromUtf8(sql));
    std::map<std::pair<QString, QString>, int> before;
    for (const auto &[table, column] : pmtNamedReferences) {
        ASSERT_GT(references(table, column, 112), 0) << table << "." << column;
        before[{QString::fromLatin1(table), QString::fromLatin1(column)}] = references(table, column, 101);
    }

    Tcus_abridgement_frm d;
    d.TargetCusId = 101;
    d.SourceCusId = 112;
    dialogs.answerNext(mrYes);
    d.bOkClick();
    ASSERT_EQ(serverValue(QStringLiteral("select deleted from customer where cus_id = 112")), QStringLiteral("y"))
        << dialogs.messages().join(u'|').toStdString();

    // Each reference now names the remaining partner (the links between partners are
    // checked row by row below: one between the two is dropped).
    for (const auto &[table, column] : pmtNamedReferences) {
        const int earlier = before[{QString::fromLatin1(table), QString::fromLatin1(column)}];
        if (QLatin1String(table) != QLatin1String("cus_tree")) {
            EXPECT_GT(references(table, column, 101), earlier) << table << "." << column;
        }
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_tree where cus_1 = cus_2")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_tree where id = 9613")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_1 || '-' || cus_2 from cus_tree where id = 9611")),
              QStringLiteral("101-103"));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_1 || '-' || cus_2 from cus_tree where id = 9612")),
              QStringLiteral("105-101"));

    // Every table of the database, whichever area made it.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Every table of the database, whichever area made it, with its columns as a query
    // of it reports them.
    const QJsonArray tables = admin.query(QStringLiteral("select name from sqlite_master where type = 'table' "
                                                         "and name not like 'sqlite%'"))
                                  .value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("rows"))
                                  .toArray();
    ASSERT_GT(tables.size(), 100);
    QStringList kept;
    for (const char *t : pmtKeptTables)
        kept << QString::fromLatin1(t);
    int checked = 0;
    for (const QJsonValue &t : tables) {
        const QString table = t.toArray().at(0).toString();
        if (kept.contains(table, Qt::CaseInsensitive))
            continue;
        const QJsonObject reply = admin.query(QStringLiteral("select * from %1 where 1 = 0").arg(table));
        // The sessions' and logins' tables and the tables of secrets are out of reach of
        // client SQL (and name users or settings only).
        const QString refused = qiro::test::errorMessage(reply);
        if (refused.contains(QLatin1String("authentication data")) || refused.contains(QLatin1String("holds secrets")))
            continue;
        const QJsonArray cols = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("cols")).toArray();
        EXPECT_FALSE(cols.isEmpty()) << table.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
        for (const QJsonValue &c : cols) {
            const QString column = c.toObject().value(QStringLiteral("name")).toString();
            if (!pmtPartnerColumn(table, column))
                continue;
            ++checked;
            EXPECT_EQ(references(table.toLatin1().constData(), column.toLatin1().constData(), 112), 0)
                << table.toStdString() << "." << column.toStdString();
        }
    }
    EXPECT_GT(checked, 50);
    // The merged partner's versions went along; the one its deletion wrote stays its own.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_history where cus_id = 112 and "
                                         "coalesce(deleted, 'n') <> 'y'")),
              QStringLiteral("0"));
    EXPECT_GT(serverValue(QStringLiteral("select count(*) from customer_history where cus_id = 101 and merged = 'Y'"))
                  .toInt(),
              0);
}
