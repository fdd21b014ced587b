// The documents of a project against the reference server: the project's and its
// sub-projects' documents of every type are listed (its parent's are not), a stock
// voucher with moves in and out stands twice, and the type list narrows the search; the
// detailed search of each row opens its type's list restricted to the project: the cash and
// bank queries, the repair-order search, the supplier and buyer order lists, the stock
// movements and the new and used vehicle deals.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "finance/common/financemodule.h"
#include "finance/desks/bankquery.h"
#include "finance/desks/cashquery.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/projects/projectdocuments.h"
#include "fleet/projects/projects.h"
#include "parts/common/partsmodule.h"
#include "parts/documents/buyorders/buyorder.h"
#include "parts/master/moves/movelist.h"
#include "parts/supply/suporderlist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/search/wkfsearch.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/usedcard/ucarform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <algorithm>

namespace {

using namespace qiro::fleet;

// Fixture that seeds through plain SQL and reads results back through the project window's own
// query. In the tests the rows are inserted before login and before the windows are built, so the
// searches under test find them already stored.
class ProjectDocumentsTest : public choosertest::ChooserSessionTest
{
protected:
    // Inserts a project with status 2 and returns its id for the documents to refer to. A top
    // project passes NullProjectId() as its parent; a sub-project needs the id returned for its
    // parent, so chains are built from the top down. The name goes between quotes as it is and
    // must hold no apostrophe.
    QString newProject(const QString &name, const QString &parent)
    {
        // QUuid writes its hex digits in lower case. Upper case gives the id one fixed spelling,
        // which matters because a test later compares the id a query window sends with this text
        // exactly.
        const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        serverSql(
            QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, proj_status) values "
                           "('%1', '%2', '%3', 2)")
                .arg(id, name, parent));
        return id;
    }
    // Turns the found rows into texts of type number, document number, net amount and type name,
    // parted by single blanks. The walk moves the window's own query cursor and ends with Eof set;
    // it does not put back the row that was current before.
    static QStringList rows(Tproject_details_frm &w)
    {
        QStringList out;
        TZRpcClientDBQuery &q = *w.q_item;
        // QString::number writes a double with six significant digits and no trailing zeros, so
        // 3000.0 becomes "3000". Seeded net amounts should stay below a million, since 1000000.0
        // would come out as "1e+06".
        for (q.First(); !q.Eof(); q.Next())
            out.append(q.FieldByName(QStringLiteral("ITEMTYPE"))->AsString() + u' ' +
                       q.FieldByName(QStringLiteral("ITEMNAME"))->AsString() + u' ' +
                       QString::number(q.FieldByName(QStringLiteral("NETTO"))->AsFloat()) + u' ' +
                       q.FieldByName(QStringLiteral("TYPENAME"))->AsString());
        return out;
    }
    // A member rather than a local, so the language file is in place before the test body starts
    // and until after its windows are gone. The expected type names, such as Munkalapok, are in
    // that language.
    choosertest::LanguageFileScope language{0};
};

// Builds a chain of three levels and searches from the middle one, so that one search shows both
// that the level below is included and that the level above is left out.
TEST_F(ProjectDocumentsTest, TheProjectAndItsSubProjectsDocuments)
{
    const QString parent = newProject(QStringLiteral("Teszt felső"), NullProjectId());
    const QString project = newProject(QStringLiteral("Teszt projekt"), parent);
    const QString sub = newProject(QStringLiteral("Teszt alprojekt"), project);
    // One repair order per level. 35983 hangs on the parent and must be missing from the results
    // below.
    const struct
    {
        int id;
        QString project;
    } orders[] = {{35981, project}, {35982, sub}, {35983, parent}};
    // The id also serves as the serial, which makes the document number predictable: 35981 is
    // shown as TMP/2026/35981. The first arg call fills both places of %1, the second fills the
    // project.
    for (const auto &o : orders)
        serverSql(
            QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, cre_date, payer, "
                           "projectguid) values (%1, 'TMP', 2026, %1, '2026-05-04 10:00:00', 101, '%2')")
                .arg(o.id)
                .arg(o.project));
    // The voucher head carries no project. It belongs to the sub-project only through the moves
    // stored next.
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
        "voucher_date) values (35984, 'TRM', 2026, 35984, 104, '2026-05-04 00:00:00')"));
    // Two moves of one voucher with opposite directions: 2 pieces at 1500 into store type 1, and 1
    // piece at 800 with no target store. They should give net amounts of 3000 and -800.
    serverSql(QStringLiteral(
                  "insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, "
                  "move_date, to_storetype_id, projectguid) values (35985, 35984, 1, 2, 1500, "
                  "'2026-05-04 00:00:00', 1, '%1'), (35986, 35984, 1, 1, 800, '2026-05-04 00:00:00', NULL, "
                  "'%1')")
                  .arg(sub));
    // The insert above names no source store, so the second move gets it here. With a source and
    // no target it counts as outgoing and is listed under type 9 with a negative amount, apart
    // from type 8.
    serverSql(QStringLiteral("update storemove set from_storetype_id = 1 where storemove_id = 35986"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterFleetModule();

    Tproject_details_frm w;
    // Without a project there is nothing to search for, so the button stays disabled until
    // SetProject. That call gets only the id, yet the edit has to show the project's name.
    EXPECT_FALSE(w.b_search->isEnabled());
    w.SetProject(project);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Teszt projekt"));
    ASSERT_TRUE(w.b_search->isEnabled());
    // No type has been touched yet, so the checks the window opens with must already let types 8,
    // 9 and 10 through.
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_item->Active()) << dialogs.messages().join(u'|').toStdString();
    // The whole list is compared, so the order counts as well: by type number, then by document
    // number. The missing 35983 is proved by the same comparison.
    EXPECT_EQ(rows(w), QStringList({QStringLiteral("8 TRM/2026/35984 3000 Készletmozgások"),
                                    QStringLiteral("9 TRM/2026/35984 -800 Készletmozgások"),
                                    QStringLiteral("10 TMP/2026/35981 0 Munkalapok"),
                                    QStringLiteral("10 TMP/2026/35982 0 Munkalapok")}));
    // A finished search disables its button until the criteria change. The check below that it is
    // enabled again matters, because a click on a disabled button does nothing and the old rows
    // would remain.
    EXPECT_FALSE(w.b_search->isEnabled());
    EXPECT_TRUE(w.b_view->isEnabled());

    // Only the repair orders.
    for (int i = 0; i < w.chkbox_itemtype->count(); ++i)
        w.chkbox_itemtype->item(i)->setCheckState(i == 8 ? Qt::Checked : Qt::Unchecked);
    EXPECT_TRUE(w.b_search->isEnabled());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The position in the type list is not the ITEMTYPE: item 8 of the check list yields rows of
    // type 10.
    EXPECT_EQ(rows(w), QStringList({QStringLiteral("10 TMP/2026/35981 0 Munkalapok"),
                                    QStringLiteral("10 TMP/2026/35982 0 Munkalapok")}));
}

TEST_F(ProjectDocumentsTest, TheCashAndBankRowsOpenTheirQueriesOnTheProjectsItems)
{
    const QString project = newProject(QStringLiteral("Pénzes projekt"), NullProjectId());
    // The second project supplies the counterexamples. Without its documents an unfiltered query
    // would pass as well as a filtered one.
    const QString other = newProject(QStringLiteral("Másik projekt"), NullProjectId());
    const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
    serverSql(
        QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, opening_value) values "
                       "(35990, 'Projekt pénztár', 1, 1, 0)"));
    // The amounts identify the documents later on, so they must differ from each other and from
    // the bank amounts.
    const struct
    {
        const char *guid, *number;
        QString project;
        int amount;
    } cash[] = {{"{PC-1}", "PPB-35991", project, 4300}, {"{PC-2}", "PPB-35992", other, 900}};
    for (const auto &c : cash) {
        // After %1 and both places of %2 are filled, the last arg call takes the two markers left:
        // the document number for %3 and today's date for %4.
        serverSql(
            QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                           "document_amount, document_amount_curr, create_user_id, cus_id, document_number, "
                           "document_date) values ('%1', 35990, 1, 1, %2, %2, 11001, 2, '%3', '%4 09:00:00')")
                .arg(QLatin1String(c.guid))
                .arg(c.amount)
                .arg(QLatin1String(c.number), today));
        // The project stands on the item, not on the cash document. The new id is the highest one
        // plus 1, so the table must already hold a row: max over an empty table is null. The items
        // go in one statement at a time, so the second sees the first.
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                      "item_amount_curr_f, item_description, guid, item_kind, currency_id, project_guid) "
                      "values ((select max(item_id) + 1 from cash_doc_cache_item), '%1', 1, %2, %2, "
                      "'Projekt tétel', '%1-i', 'J', 1, '%3')")
                      .arg(QLatin1String(c.guid))
                      .arg(c.amount)
                      .arg(c.project));
    }
    serverSql(QStringLiteral(
        "insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza) values "
        "(35993, 'PB', 'Projekt Bank', '11111111-22222222-35993', 1, 1)"));
    serverSql(
        QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number, "
                       "document_number_external, document_date, opening_balance_amount, debit_amount_total, "
                       "credit_amount_total) values (35994, '{PB-1}', 35993, 'PBK-1', 1, '%1', 0, 0, 7700)")
            .arg(today));
    // Both items belong to bank document 35994 but to different projects. A search that merely
    // picked the right documents and showed all their items would bring up 650 too, and the check
    // below would fail.
    serverSql(QStringLiteral(
                  "insert into bank_document_item (id, guid, customer_id, item_amount, in_out, "
                  "bank_document_id, item_no, item_amount_curr, currency_iso_code, memo, projectguid) "
                  "values (35995, '{PBI-1}', 2, 7700, 1, 35994, 1, 7700, 'HUF', 'Projekt átutalás', '%1'), "
                  "(35996, '{PBI-2}', 2, 650, 1, 35994, 2, 650, 'HUF', 'Más átutalás', '%2')")
                  .arg(project, other));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterFleetModule();
    // The queries the rows open are the finance area's.
    RegisterFinanceModule();

    Tproject_details_frm w;
    w.SetProject(project);
    for (int i = 0; i < w.chkbox_itemtype->count(); ++i)
        w.chkbox_itemtype->item(i)->setCheckState(i == 11 || i == 12 ? Qt::Checked : Qt::Unchecked);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_item->Active()) << dialogs.messages().join(u'|').toStdString();
    // Two rows, one cash and one bank, show that the other project's 900 and 650 are already left
    // out here, before a detailed search is opened.
    ASSERT_EQ(w.q_item->RecordCount(), 2) << rows(w).join(u'|').toStdString();

    // Each row's detailed search: the query of its kind, on the project, finding its item only.
    const struct
    {
        int type;
        const char *shown, *other;
    } kinds[] = {{11, "4300", "900"}, {12, "7700", "650"}};
    for (const auto &k : kinds) {
        TZRpcClientDBQuery &q = *w.q_item;
        // Puts the cursor on the row of this type, since the details button works from the current
        // row. Eof is tested first, so no field is read past the end; if no row matches, the loop
        // ends at Eof and the next line reports it.
        for (q.First(); !q.Eof() && q.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() != k.type;)
            q.Next();
        ASSERT_FALSE(q.Eof()) << k.type;
        QString projectShown, projectSent;
        QStringList found;
        // One generic lambda serves both query windows, which share these member names but not a
        // type named here. It copies texts out by reference capture, because the checks run after
        // the window has closed.
        const auto searchItems = [&](auto *query) {
            // Name and id are read before the search is started, so they show what the opening row
            // handed over.
            projectShown = query->e_project->text();
            projectSent = query->Criteria().projectId;
            QTest::mouseClick(query->keresBitBtn, Qt::LeftButton);
            // The amounts of what the search found: documents, and the items shown of them.
            for (TZRpcClientDBDataset *items : {query->q_tetelek(), query->q_tet()}) {
                // A search need not open both data sets; one that is not active has no rows to
                // read.
                if (!items->Active())
                    continue;
                // FindField gives null for a field the data set lacks, so the same loop reads
                // documents and items alike.
                for (items->First(); !items->Eof(); items->Next())
                    for (const char *name : {"document_amount", "item_amount"})
                        if (const TField *f = items->FindField(QLatin1String(name)))
                            found << QString::number(f->AsFloat());
            }
            // Ends the modal window. Until then the click on the details button does not return.
            query->reject();
        };
        bool opened = false;
        // Both handlers must be set up before the click, because the click itself runs the modal
        // window and returns only once it is closed.
        choosertest::OnModal<TpnezForm> cashQuery([&](TpnezForm *query) {
            opened = true;
            searchItems(query);
        });
        choosertest::OnModal<TbnezForm> bankQuery([&](TbnezForm *query) {
            opened = true;
            searchItems(query);
        });
        QTest::mouseClick(w.btn_details, Qt::LeftButton);
        ASSERT_TRUE(opened) << k.type << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(projectShown, QStringLiteral("Pénzes projekt")) << k.type;
        EXPECT_EQ(projectSent, project) << k.type;
        // QStringList::contains compares whole entries, so "900" would not be found inside "4900".
        EXPECT_TRUE(found.contains(QLatin1String(k.shown))) << k.type << found.join(u'|').toStdString();
        EXPECT_FALSE(found.contains(QLatin1String(k.other))) << k.type << found.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
}

// Every value of every row of a list, one text per row.
QStringList listed(const TDataSet *rows)
{
    QStringList out;
    // A missing or unopened data set gives an empty list, which then fails the check for the
    // project's own document instead of crashing.
    if (!rows || !rows->Active())
        return out;
    // Walking the rows moves the cursor, which a const data set does not allow. The data itself is
    // left unchanged.
    auto *set = const_cast<TDataSet *>(rows);
    for (set->First(); !set->Eof(); set->Next()) {
        QStringList values;
        for (int i = 0; i < set->FieldCount(); ++i)
            values << set->Fields(i)->AsString();
        out << values.join(u'|');
    }
    return out;
}

// Looks for the number anywhere in a row's joined text, so it does not matter which column holds
// it. An empty list gives false, so a check that a number is absent means something only beside
// one that another is present.
bool anyHas(const QStringList &rows, const QString &number)
{
    return std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return row.contains(number); });
}

TEST_F(ProjectDocumentsTest, EachRowsDetailedSearchListsTheProjectsDocumentsOfItsType)
{
    const QString project = newProject(QStringLiteral("Részletes projekt"), NullProjectId());
    const QString other = newProject(QStringLiteral("Idegen projekt"), NullProjectId());
    // Dated today: the lists open on the recent documents.
    const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
    // One document of each type for the project (numbers 36101...) and one for another
    // project (36201...): the list of the type shows the first and not the second.
    for (const auto &[base, guid] : {std::pair{36100, project}, std::pair{36200, other}}) {
        // The same number is the key in several tables and the serial of the documents: 36101 for
        // the project, 36201 for the other one.
        const QString id = QString::number(base + 1), g = guid;
        serverSql(
            QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, cre_date, payer, "
                           "site_id, projectguid) values (%1, 'PRW', 2026, %1, '%3 10:00:00', 101, 1, "
                           "'%2')")
                .arg(id, g, today));
        serverSql(QStringLiteral(
                      "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                      "order_serial, order_state_id, cus_id, site_id) values (%1, 'SZR', 2026, %1, 20, "
                      "104, 1)")
                      .arg(id));
        // As with the buyer orders below, the project is stored on the order line and the head has
        // none, so the list has to reach it through the lines.
        serverSql(
            QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                           "art_id, ordered_quantity, complete_quantity, order_price, order_state_id, "
                           "order_date, projectguid) values (%1, %1, 1, 1, 2, 0, 1000, 20, "
                           "'%3 00:00:00', '%2')")
                .arg(id, g, today));
        serverSql(QStringLiteral(
                      "insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                      "order_year, order_serial, order_state_id) values (%1, 101, 1, 'VR', 2026, %1, "
                      "10)")
                      .arg(id));
        serverSql(
            QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                           "ordered_quantity, order_price, order_state_id, order_date, projectguid) values "
                           "(%1, %1, 1, 1, 2, 1500, 10, '%3 00:00:00', '%2')")
                .arg(id, g, today));
        serverSql(
            QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                           "cus_id, voucher_date) values (%1, 'PRM', 2026, %1, 104, '%2 00:00:00')")
                .arg(id, today));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice, move_date, to_storetype_id, to_site, movetype_id, "
                                 "projectguid) values (%1, %1, 1, 2, 1500, '%3 00:00:00', 1, 1, 4, '%2')")
                      .arg(id, g, today));
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_status, contract_date, projectguid) "
                           "values (%1, '%1', 'PRN-%1', 'new', 1, 1, 0, '%3 00:00:00', '%2')")
                .arg(id, g, today));
        // New and used deals share the vehicle_order table, so the used one needs an id of its
        // own: 36102 beside 36101.
        const QString used = QString::number(base + 2);
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, brand_id) values (%1, "
                                 "'PRC-%1', 'PRC-%1', 1)")
                      .arg(used));
        // Points to the car stored just before by its guid, PRC-36102. A used deal is dated by its
        // purchase date, the new one above by its contract date.
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_status, purchase_date, projectguid, "
                           "car_guid) values (%1, '%1', 'PRU-%1', 'used', 1, 1, 0, '%3 00:00:00', '%2', "
                           "'PRC-%1')")
                .arg(used, g, today));
    }
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetIsSuperUser(true);
    // Brand 1 is the brand_id of the seeded cars and vehicle orders.
    Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("FORD"));
    RegisterFleetModule();
    // The lists behind the rows belong to other areas: orders and stock moves to parts, repair
    // orders to service administration, the deals to vehicle sales.
    RegisterPartsModule();
    RegisterServiceAdminModule();
    RegisterVehicleSalesModule();

    // Per check item of the type list: the list its rows open, searched, and what it shows.
    const struct
    {
        // Index in the type list, not the ITEMTYPE of the rows. mine is the number as the project
        // window shows it; theirs is a text that must not occur in the opened list.
        int check;
        const char *mine, *theirs;
    } kinds[] = {
        {5, "SZR/2026/36101", "36201"}, {6, "VR/2026/36101", "36201"}, {7, "PRM/2026/36101", "36201"},
        {8, "PRW/2026/36101", "36201"}, {9, "PRN-36101", "PRN-36201"}, {10, "PRU-36102", "PRU-36202"},
    };
    // Each kind on its own, so that one failing kind does not hide the next.
    const auto check = [&](const auto &k) {
        // Names the kind in each failure message. A failed ASSERT inside the lambda leaves just
        // the lambda, so the loop at the end still goes on to the next kind.
        SCOPED_TRACE(k.check);
        Tproject_details_frm w;
        w.SetProject(project);
        for (int i = 0; i < w.chkbox_itemtype->count(); ++i)
            w.chkbox_itemtype->item(i)->setCheckState(i == k.check ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_TRUE(w.q_item->Active()) << dialogs.messages().join(u'|').toStdString();
        // Must come before the next check, which takes the first row and needs one to exist.
        ASSERT_GE(w.q_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(rows(w).first().contains(QLatin1String(k.mine))) << rows(w).join(u'|').toStdString();

        QStringList shown;
        QString projectShown;
        bool opened = false;
        // Six handlers wait, one per window class, and the row decides which window opens. Each
        // copies the project name and the rows out as text before it rejects, since the window's
        // data is not to be used after that.
        choosertest::OnModal<Tworkform_search_frm> repairOrders([&](Tworkform_search_frm *list) {
            opened = true;
            projectShown = list->e_project->text();
            QTest::mouseClick(list->btn_search, Qt::LeftButton);
            shown = listed(list->q_wkf());
            list->reject();
        });
        choosertest::OnModal<Tsuporder_frm> supplierOrders([&](Tsuporder_frm *list) {
            opened = true;
            projectShown = list->e_project->text();
            QTest::mouseClick(list->b_search, Qt::LeftButton);
            shown = listed(list->Rows());
            list->reject();
        });
        choosertest::OnModal<Tbuyorder_frm> buyerOrders([&](Tbuyorder_frm *list) {
            opened = true;
            projectShown = list->e_project->text();
            QTest::mouseClick(list->b_search, Qt::LeftButton);
            shown = listed(list->q_mem());
            list->reject();
        });
        choosertest::OnModal<Tmovelist_frm> moves([&](Tmovelist_frm *list) {
            opened = true;
            projectShown = list->e_project->text();
            QTest::mouseClick(list->b_search, Qt::LeftButton);
            shown = listed(list->q_sum());
            list->reject();
        });
        // No search is started here: the rows are read as the window opens, so it must have
        // searched for the project by itself. The project edit is looked up by its name among the
        // search filters.
        choosertest::OnModal<TfrmNcar> deals([&](TfrmNcar *list) {
            opened = true;
            projectShown = list->SearchFilter<TZComboEdit>("e_project_search")->text();
            shown = listed(list->qrySearch.get());
            list->reject();
        });
        choosertest::OnModal<TfrmUcar> usedCars([&](TfrmUcar *list) {
            opened = true;
            projectShown = list->e_project_search->text();
            list->RunUsedVehicleSearch();
            // SearchValue takes no row number and reads the focused row, so the focus has to move
            // before each read.
            for (int r = 0; r < list->SearchRowCount(); ++r) {
                list->tvSearch->SetFocusedRowIndex(r);
                shown << list->SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
            }
            list->reject();
        });
        QTest::mouseClick(w.btn_details, Qt::LeftButton);
        ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(projectShown, QStringLiteral("Részletes projekt"));
        // The part after the last slash: "SZR/2026/36101" gives "36101", while "PRN-36101" has no
        // slash and stays whole. Lists that keep prefix, year and serial in separate columns can
        // be checked this way too.
        const QString mine = QString::fromLatin1(k.mine).section(u'/', -1);
        EXPECT_TRUE(anyHas(shown, mine))
            << shown.join(u'\n').toStdString() << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(anyHas(shown, QLatin1String(k.theirs))) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    };
    for (const auto &k : kinds)
        check(k);
}

} // namespace
