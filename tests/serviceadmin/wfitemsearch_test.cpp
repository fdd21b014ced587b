// The repair-order item statistics: the statement built from filters, fields, sums and
// counts on its own, and the window against the reference server: what it runs, what
// the grid shows with its footer sums, and the refusals.

#include "../base/testlanguagesource.h"
#include "../repairorder/workformfixture.h"
#include "qtwait.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsservices.h"
#include "framework/gridengine.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/wfitemcore.h"
#include "serviceadmin/search/wfitemsearch.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "workshop/laboursearch.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// One line of a built statement without its indentation. A number beyond the end gives an empty
// text instead of a failure, so a test that expects blank lines has to check the number of lines
// as well.
QString line(const TWfItemStatement &st, int n)
{
    return st.lines.value(n).trimmed();
}

// The index of an entry is its identity: the tests and the search input choose output fields by
// number, such as 0 for the repair-order number. The window chooses by text, so every text must
// lead back to its own index.
TEST(WfItemCore, CatalogueHasSeventyDistinctEntries)
{
    // The loop reads indexes up to 69, so a shorter catalogue has to end the test here.
    ASSERT_EQ(WfItemFields().size(), size_t(70));
    QSet<QString> texts, fields;
    for (int i = 0; i < 70; ++i) {
        EXPECT_FALSE(WfItemFieldText(i).isEmpty()) << i;
        texts.insert(WfItemFieldText(i));
        fields.insert(QString::fromLatin1(WfItemFields()[size_t(i)].field));
        EXPECT_EQ(WfItemFieldByText(WfItemFieldText(i)), i);
    }
    // A set keeps equal values once, so a duplicate text or field name would leave fewer than 70
    // entries.
    EXPECT_EQ(texts.size(), 70);
    EXPECT_EQ(fields.size(), 70);
}

// Walks through the whole layout of a statement. An outer query over workform is joined to an
// inner one named x: the inner query does the filtering and yields order ids, the outer one reads
// the columns to show. The other tests rely on these line numbers.
TEST(WfItemCore, RepairOrdersOfACreationDateGroupedByNumber)
{
    TWfItemSearchInput in;
    in.fields = {0};
    in.creFrom = QDate(2026, 12, 1);
    const TWfItemStatement st = BuildWfItemStatement(in);
    ASSERT_EQ(st.result, TWfItemStatement::Ready);
    // Checked before the single lines, because the helper returns an empty text for a line that
    // does not exist and the blank lines expected below would then prove nothing.
    ASSERT_EQ(st.lines.size(), 22);
    // Tells whether a filter narrows the result. Without one the window asks before it runs the
    // statement.
    EXPECT_TRUE(st.hasCondition);
    EXPECT_TRUE(st.view);
    // With no sum or count there is nothing to aggregate, so the outer list is made distinct and
    // has no comma after its last column.
    EXPECT_EQ(line(st, 1), QStringLiteral("distinct wkf.wkf_id, prefix_str(wkf.wkf_prefix, wkf.wkf_year, "
                                          "wkf.wkf_serial) wkf_number"));
    EXPECT_EQ(line(st, 2), QString());
    EXPECT_EQ(line(st, 3), QStringLiteral("from workform wkf,"));
    EXPECT_EQ(line(st, 4), QStringLiteral("(select"));
    EXPECT_EQ(line(st, 5), QStringLiteral("w.wkf_id"));
    EXPECT_EQ(line(st, 7), QStringLiteral("workform w"));
    EXPECT_EQ(line(st, 8), QString());
    EXPECT_EQ(line(st, 9), QString());
    EXPECT_EQ(line(st, 10), QStringLiteral("where"));
    EXPECT_TRUE(line(st, 11).startsWith(QStringLiteral("w.cre_date >= to_date(")))
        << line(st, 11).toStdString();
    EXPECT_EQ(line(st, 15), QStringLiteral("where wkf.wkf_id = x.wkf_id"));
    EXPECT_EQ(line(st, 16),
              QStringLiteral("group by wkf.wkf_prefix,wkf.wkf_year, wkf.wkf_serial,wkf.wkf_id"));
    ASSERT_EQ(st.columns.size(), 1);
    EXPECT_EQ(st.columns.first().field, QStringLiteral("wkf_number"));
}

// A sum needs data below the repair order, so the inner query also takes in jobs and work items.
// The filter stays on the inner side and the aggregate over x on the outer.
TEST(WfItemCore, QuantityOfOneItemTypeJoinsJobsAndItemsOuter)
{
    TWfItemSearchInput in;
    in.fields = {0};
    in.quantity = true;
    in.itemTypes = {1};
    const TWfItemStatement st = BuildWfItemStatement(in);
    ASSERT_EQ(st.result, TWfItemStatement::Ready);
    EXPECT_EQ(line(st, 2), QStringLiteral("sum(x.quantity) quantity"));
    // With aggregates the outer list keeps its comma and is not distinct.
    EXPECT_TRUE(line(st, 1).endsWith(u',')) << line(st, 1).toStdString();
    EXPECT_FALSE(line(st, 1).startsWith(QStringLiteral("distinct")));
    // Each table line carries the comma for the next one; a missing or extra comma here would make
    // the statement invalid.
    EXPECT_EQ(line(st, 7), QStringLiteral("workform w,"));
    EXPECT_EQ(line(st, 8), QStringLiteral("job j,"));
    EXPECT_EQ(line(st, 9), QStringLiteral("work_item i"));
    // The three lines are joined because only the order of the conditions matters: order to job,
    // job to item, then the item type. The (+) marks an outer join in Oracle's notation, which
    // keeps an order without jobs or items in the join itself.
    const QString where = line(st, 11) + u' ' + line(st, 12) + u' ' + line(st, 13);
    const qsizetype wj = where.indexOf(QStringLiteral("w.wkf_id = j.wkf_id(+)"));
    const qsizetype ji = where.indexOf(QStringLiteral("j.job_id = i.job_id(+)"));
    const qsizetype it = where.indexOf(QStringLiteral("i.witype_id = 1"));
    EXPECT_TRUE(wj >= 0 && ji > wj && it > ji) << where.toStdString();
    ASSERT_EQ(st.columns.size(), 2);
    // The flag marks the column as one to be added up, which the window's footer and group sums
    // build on.
    EXPECT_TRUE(st.columns[1].sum);
}

// Small inputs, one rule each, all without a server. Inputs are often changed and built again,
// which works because a statement is made afresh from the input each time.
TEST(WfItemCore, RulesOfCountsStatusesVoucherKindsAndRefusals)
{
    // A count makes the inner query distinct.
    TWfItemSearchInput count;
    count.fields = {1};
    count.counts = 0;
    count.plate = QStringLiteral("AB'C");
    const TWfItemStatement counted = BuildWfItemStatement(count);
    // Joins repeat an order once per matching row. The distinct inner list brings it back to one
    // row, so the outer count does not count the same order twice.
    EXPECT_TRUE(line(counted, 5).startsWith(QStringLiteral("distinct "))) << line(counted, 5).toStdString();
    EXPECT_TRUE(line(counted, 2).contains(QStringLiteral("count(x.wkf_id) wkfcount")));
    // A typed apostrophe is doubled; the plate brings the vehicle table in.
    EXPECT_TRUE(counted.sql().contains(QStringLiteral("c.lic_plate_num like 'AB''C%'")))
        << counted.sql().toStdString();
    // The vehicle table is listed in front of workform and only because a filter needs it; the
    // statement of a creation date alone has no car in this line.
    EXPECT_EQ(line(counted, 7), QStringLiteral("car c,workform w"));

    // Status 7 alone is the reserved term; with others the two are or-ed.
    TWfItemSearchInput status;
    status.fields = {0};
    status.statuses = {7};
    // Status 7 is not compared with the stored status. It is worked out from a status of at most 4
    // together with the reserved check, so it can never appear in a plain list of numbers.
    EXPECT_TRUE(line(BuildWfItemStatement(status), 11)
                    .startsWith(QStringLiteral("w.wkstat_id <= 4 and "
                                               "wk_status_reserved")));
    status.statuses = {3, 7};
    // From {3, 7} only 3 goes into the list and 7 becomes the second half of an or. The bracket
    // around both keeps the or from loosening the conditions that follow.
    EXPECT_TRUE(BuildWfItemStatement(status).sql().contains(
        QStringLiteral("( w.wkstat_id in(3) or  w.wkstat_id <= 4")));

    // With a bill-date range the pay types choose the voucher kinds; no kind selects nothing.
    EXPECT_EQ(WfVoucherKinds({5}).customer, true);
    EXPECT_EQ(WfVoucherKinds({5}).internal3 && WfVoucherKinds({5}).internal6, true);
    EXPECT_EQ(WfVoucherKinds({5}).delivery, false);
    TWfItemSearchInput bill;
    bill.fields = {0};
    bill.voucherFrom = QDate(2026, 11, 1);
    bill.payTypes = {2};
    // Pay type 2 chooses delivery notes, so the orders are looked up in shipment_head and not in
    // invoice. The pay type is used up by that choice and must not appear again as a condition on
    // the job.
    const QString billSql = BuildWfItemStatement(bill).sql();
    EXPECT_FALSE(billSql.contains(QStringLiteral("j.wptype_id = 2")));
    EXPECT_TRUE(billSql.contains(QStringLiteral("select wkf_id from shipment_head")));
    EXPECT_FALSE(billSql.contains(QStringLiteral("from invoice")));
    bill.payTypes = {8};
    // Pay type 8 has no voucher kind. The condition turns into one that is never true, since
    // leaving it out would select every order and an empty list in brackets is not valid SQL.
    EXPECT_TRUE(BuildWfItemStatement(bill).sql().contains(QStringLiteral("1 = 0")));
    EXPECT_FALSE(BuildWfItemStatement(bill).sql().contains(QStringLiteral("in ()")));

    // The end-voucher number gets the pay type only with the pay-type field.
    TWfItemSearchInput vouchers;
    vouchers.fields = {0, 13};
    EXPECT_TRUE(
        BuildWfItemStatement(vouchers).sql().contains(QStringLiteral("null,Null, Null) end_inv_voucher")))
        << BuildWfItemStatement(vouchers).sql().toStdString();
    // With the pay-type field shown, each row stands for one pay type and the voucher lookup gets
    // it from x. Without it the lookup above receives null and covers the order as a whole.
    vouchers.fields = {16, 13};
    EXPECT_TRUE(
        BuildWfItemStatement(vouchers).sql().contains(QStringLiteral("x.wptype_id, Null) end_inv_voucher")));

    // The current discount brings revenue and purchase value along.
    TWfItemSearchInput rabbat;
    rabbat.rabbat = true;
    rabbat.revenue = rabbat.purchase = true;
    QStringList fields;
    // The columns come in the order revenue, purchase value, discount, and the grid is built in
    // this order.
    for (const TWfItemColumn &c : BuildWfItemStatement(rabbat).columns)
        fields << c.field;
    EXPECT_EQ(fields, (QStringList{QStringLiteral("arbevetel"), QStringLiteral("elabe"),
                                   QStringLiteral("AKT_RABBAT")}));

    // Refusals: nothing to show, and the worker without one of part and labour.
    TWfItemSearchInput none;
    // With neither a field, a sum nor a count there would be nothing to select, so the builder
    // reports this and the window can show a message.
    EXPECT_EQ(BuildWfItemStatement(none).result, TWfItemStatement::NoOutput);
    TWfItemSearchInput worker;
    // Field 31 is the worker. Parts and labour have different sources for it, so the builder
    // refuses both types together and accepts labour alone, where the name comes from
    // labour_worker.
    worker.fields = {31};
    worker.itemTypes = {1, 2};
    EXPECT_EQ(BuildWfItemStatement(worker).result, TWfItemStatement::NeedItemType);
    worker.itemTypes = {2};
    EXPECT_TRUE(BuildWfItemStatement(worker).sql().contains(QStringLiteral("lw.cus_link_id workerid")));
    EXPECT_TRUE(BuildWfItemStatement(worker).sql().contains(QStringLiteral("labour_worker lw,work_item i")));

    // The same number in both boxes: equal prefix, year and serial.
    TWfItemSearchInput number;
    number.fields = {0};
    number.hasNumber = true;
    // Equal ends become three equalities instead of a range, so only serial 12 of MU in 2026
    // matches.
    number.numberFrom = number.numberTo = TWfNumber{QStringLiteral("MU"), 2026, 12};
    EXPECT_TRUE(BuildWfItemStatement(number).sql().contains(
        QStringLiteral("w.wkf_prefix = 'MU' and w.wkf_year = 2026 and w.wkf_serial = 12")));
    // With a date the years are left out.
    number.creFrom = QDate(2026, 1, 1);
    // A creation date has been added to the same input, and it takes over the job of narrowing by
    // year.
    EXPECT_FALSE(BuildWfItemStatement(number).sql().contains(QStringLiteral("w.wkf_year")));
}

} // namespace

namespace {

// Fixture of the window cases. It gives each case a login, the registered module and helpers to
// seed orders, to read the result and to see which searches reached the server.
class WfItemSearchWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        // Registers the opener under the window's name; without it the menu command of the first
        // case would find nothing to run.
        RegisterServiceAdminModule();
    }

    // The session on a make whose labours are a catalogue (FORD): the labour box picks
    // from the catalogue, until the guard goes.
    [[nodiscard]] auto catalogueMake()
    {
        // The current make is read before it is changed, because the guard needs it to put the
        // session back.
        const int id = dm->CurrentBrandId();
        const QString name = dm->CurrentBrandName();
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
        // Confirms that the session now counts as one with a labour catalogue; without this the
        // labour hook of the calling cases would not be the one used.
        EXPECT_TRUE(qiro::workshop::WsSystemHasBrands());
        // The caller must keep the returned guard in a variable. A discarded one would restore the
        // make at once, before the case starts.
        return qScopeGuard([this, id, name] { dm->SetCurrentBrand(id, name); });
    }

    // A repair order of this suite under the prefix "SIS" with one part line (two oil
    // filters at 4500) and one labour line (1.5 hours at 12000, 10 % off).
    void seed(int id, const QString &plate)
    {
        // All keys derive from the one id: the car and the order share it, the job is id x 10, the
        // part line id x 10 + 1 and the labour line id x 10 + 2. Order 14901 has job 149010 and
        // items 149011 and 149012. Other ids passed in must keep these ranges apart. Replacing
        // inserts allow the same id to be seeded again.
        serverSql(
            QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, brand_id) values "
                           "(%1, '%2', 'VINSIS%1', %3)")
                .arg(id)
                .arg(plate)
                .arg(dm->CurrentBrandId()));
        // The creation date is 11 days back from now, so an order lies inside the 30 days the
        // window starts with, whenever the test runs. The id is also the serial, which makes the
        // number of order 14901 read SIS-2026/014901.
        serverSql(QStringLiteral(
                      "insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                      "cre_date, wkstat_id, wptype_id, worktype_id, payer, owner, site_id, brand_id) values "
                      "(%1, %1, 'SIS', 2026, %1, datetime('now', 'start of day', '-11 days', '+9 hours'), 2, 1, "
                      "1, 2, 2, %2, %3)")
                      .arg(id)
                      .arg(site())
                      .arg(dm->CurrentBrandId()));
        serverSql(
            QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, description, job_status, "
                           "orign_id, wptype_id) values (%1, %2, 'Szerviz', 'Olajcsere', 2, 3, 1)")
                .arg(id * 10)
                .arg(id));
        serverSql(
            QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                           "quantity, price, discount, tax_rate, item_no, wkstat_id) values (%1, %2, 1, "
                           "'Olajszűrő', 2, 4500, 0, 27, 1, 2), (%3, %2, 2, 'Olajcsere munkadíj', 1.5, "
                           "12000, 10, 27, 2, 2)")
                .arg(id * 10 + 1)
                .arg(id * 10)
                .arg(id * 10 + 2));
    }

    // Picks the item searches out of everything the server has recorded, by the shape of the
    // statement: an inner select closed by ") x". Queries that fill the lists of the window do not
    // count, so an empty result means that no search was sent.
    QList<QString> sentSql()
    {
        QList<QString> out;
        for (const auto &r : s_server->requests()) {
            const QString text = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
            if (text.contains(QLatin1String("(select")) && text.contains(QLatin1String(") x")))
                out << text;
        }
        return out;
    }

    // Reads a cell by field name. A field missing from the result gives a visible marker, so a
    // text comparison shows that the column is absent and not merely empty.
    static QString cell(TWorkform_item_search_frm &w, int row, const char *field)
    {
        const TField *f = w.q_sum()->FindField(QLatin1String(field));
        return f ? w.q_sum()->ValueAt(row, f).toString() : QStringLiteral("<no field>");
    }
};

// Goes the whole way from the menu command to the printed title: criteria, search, footer,
// grouping and filter text. Two orders are seeded because the group sums only differ from the
// total with more than one row.
TEST_F(WfItemSearchWindow, MenuOpensTheWindowAndTheSearchShowsGroupedSums)
{
    seed(14901, QStringLiteral("SIS-901"));
    seed(14902, QStringLiteral("SIS-902"));
    bool reached = false;
    choosertest::OnModal<TWorkform_item_search_frm> drive([&](TWorkform_item_search_frm *w) {
        reached = true;
        // The creation dates start on the last 30 days; this case looks at its own plates.
        EXPECT_NE(w->de_from_note->Date(), NoDate);
        // The seeded orders are older than today, so with the dates cleared the plate prefix alone
        // decides what is found.
        w->de_from_note->SetDate(NoDate);
        w->de_to_note->SetDate(NoDate);
        w->e_licplate->setText(QStringLiteral("SIS-90"));
        // Fields 0 and 1 are the order number and the plate. Together with the value sum they give
        // the three columns checked below, numbered 0 to 2 in that order.
        w->SetChosenFields({WfItemFieldText(0), WfItemFieldText(1)});
        QTest::mouseClick(w->chk_wkf_value, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(w->q_sum()->Active()) << w->LastSql().toStdString();
        EXPECT_EQ(w->pg_main->currentWidget(), w->ts_datas);
        ASSERT_EQ(w->q_sum()->RecordCount(), 2);
        // 2 x 4500 + 1.5 x 12000 less 10 % = 25200 for each order, rows by number.
        EXPECT_EQ(cell(*w, 0, "WKF_NUMBER"), QStringLiteral("SIS-2026/014901"));
        EXPECT_EQ(cell(*w, 1, "LIC_PLATE_NUM"), QStringLiteral("SIS-902"));
        EXPECT_DOUBLE_EQ(cell(*w, 0, "ITEM_VALUE").toDouble(), 25200.0);
        EXPECT_EQ(w->data_grid->ColumnCount(), 3);
        // The total is 2 x 25200 = 50400. Only the leading digits are looked for, so the check
        // holds with any thousands separator.
        EXPECT_TRUE(w->data_grid->FooterText(2).contains(QStringLiteral("50")))
            << w->data_grid->FooterText(2).toStdString();
        // Grouped by plate, each group row shows its own sum under the value column.
        w->data_grid->GetColumn(1)->SetGroupIndex(0);
        ASSERT_TRUE(w->data_grid->IsGrouped());
        // The group sum must be 25200: it contains 25, and the absence of 50 shows that it is not
        // the grand total of 50400.
        const QString groupSum = w->data_grid->GroupFooterText(0, 2);
        EXPECT_TRUE(groupSum.contains(QStringLiteral("25")) && !groupSum.contains(QStringLiteral("50")))
            << groupSum.toStdString();
        // While a group is folded, its heading row shows the sum as well, so the value is visible
        // without opening it.
        EXPECT_EQ(w->data_grid->model()->index(0, 2).data().toString(), groupSum);
        // Each group closes with a footer row of its own sums, also while it is folded.
        ASSERT_EQ(w->data_grid->RowCount(), 4);
        // Folded, the four rows are heading, footer, heading, footer, which puts the first footer
        // at row 1.
        EXPECT_TRUE(w->data_grid->IsGroupFooterRow(1));
        EXPECT_EQ(w->data_grid->model()->index(1, 2).data().toString(), groupSum);
        w->data_grid->FullExpand();
        // Unfolded, each group has a heading, one order and a footer: rows 0 to 2 for the first
        // plate and 3 to 5 for the second. The footers are therefore rows 2 and 5.
        ASSERT_EQ(w->data_grid->RowCount(), 6);
        EXPECT_FALSE(w->data_grid->IsGroupRow(1));
        EXPECT_TRUE(w->data_grid->IsGroupFooterRow(2) && !w->data_grid->IsGroupFooterRow(3));
        EXPECT_EQ(w->data_grid->model()->index(5, 2).data().toString(),
                  w->data_grid->GroupFooterText(1, 2));
        EXPECT_TRUE(w->btn_view->isEnabled());
        EXPECT_TRUE(w->b_print->isEnabled() && w->b_xls->isEnabled());
        // The print's title names the filters.
        EXPECT_TRUE(w->FilterDescription().contains(QStringLiteral("SIS-90")));
        // Closes the modal window, which lets the menu command below return.
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("TWorkform_item_search_frm"),
                                   {},
                                   QString(),
                                   QStringLiteral("ShowModal(TWorkform_item_search_frm)")});
    // Checked on its own, so a missing registration is reported as such and not only as a window
    // that never appeared.
    EXPECT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("TWorkform_item_search_frm")));
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
}

TEST_F(WfItemSearchWindow, ItemsByTypeWithQuantitiesAndCountsAndTheViewAction)
{
    seed(14911, QStringLiteral("SIS-911"));
    QList<int> opened;
    // Takes the place of the repair-order window for this case and notes the requested id, so the
    // click on View can be checked without another window opening.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened << r.workOrderId;
        return false;
    });
    TWorkform_item_search_frm w;
    w.show();
    // Clicks and key presses need a window that is really on the screen, so each case that creates
    // the window itself waits for this first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-911"));
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    // Field 26 is the item's description. With item type 1 checked only the part line remains, so
    // the single row carries the part's quantity of 2 and not the labour's 1.5.
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(26)});
    QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "ITEM_DESC"), QStringLiteral("Olajszűrő"));
    EXPECT_DOUBLE_EQ(cell(w, 0, "QUANTITY").toDouble(), 2.0);
    // View opens the row's repair order.
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    EXPECT_EQ(opened, QList<int>{14911});

    // The part-information key opens the part search on the row's part number.
    serverSql(QStringLiteral("update work_item set art_id = 1 where witem_id = 149111"));
    // Item 149111 is the part line of order 14911 and now points to article 1. The number is read
    // from the server, so the case does not depend on what the article is called there.
    const QString artNumber = serverValue(QStringLiteral("select art_number from article where art_id = 1"));
    QStringList asked;
    TSlotOverride partInfo(TNeighbourServices::PartInfoSearchHook(),
                           [&asked](const TPartInfoSearchRequest &r) {
                               asked << r.partNumber;
                               return true;
                           });
    // The part number is field 30. The key takes it from the result row, so the field must be
    // among the chosen ones before the search is repeated.
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(30)});
    // The filters can only be used on the criteria page, and each search moves to the result page,
    // so the cases go back before they change anything.
    w.b_back->click();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    QTest::keyClick(w.data_grid, Qt::Key_F12);
    // The key needs one of these rights; if the session lacked both, the comparison below would
    // fail for a reason that has nothing to do with the window.
    ASSERT_TRUE(HasRight(QStringLiteral("part_inf"), false) || HasRight(QStringLiteral("part_edit"), false));
    EXPECT_EQ(asked, QStringList{artNumber});

    // A count unchecks the quantity and counts the items of both kinds.
    w.b_back->click();
    // The type filter must go first, or the count would cover the part line alone.
    w.dbc_itemtype->GetCheckedList()->Clear();
    w.SetChosenFields({WfItemFieldText(0)});
    w.grp_counts->SetItemIndex(2);
    EXPECT_FALSE(w.chk_quantity->isChecked());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    // The order has one part and one labour line, hence 2.
    EXPECT_EQ(cell(w, 0, "ITEMCOUNT").toInt(), 2) << w.LastSql().toStdString();
}

// Three ways for a search to end before it starts, checked on one window. The number of messages
// keeps growing through the case, so it is compared with 1 and then with 2.
TEST_F(WfItemSearchWindow, RefusesNoOutputAsksWithoutConditionAndKeepsTheFilters)
{
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // No field and no sum: a message, nothing runs.
    w.SetChosenFields({});
    // Recording starts only now, so the check for sent searches covers the clicks below and not
    // the opening of the window.
    s_server->journal(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.q_sum()->Active());
    EXPECT_EQ(w.pg_main->currentWidget(), w.ts_criteries);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(sentSql().isEmpty());

    // Without any condition the question comes; Yes leaves the user to add filters.
    w.SetChosenFields({WfItemFieldText(0)});
    // The window opens with creation dates filled in, and these count as a condition. Both must be
    // cleared to reach the question.
    w.de_from_note->SetDate(NoDate);
    w.de_to_note->SetDate(NoDate);
    // The answer has to be waiting before the click, because the question is asked inside it.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(w.q_sum()->Active());
    EXPECT_TRUE(sentSql().isEmpty());

    // A repair-order number the server cannot split ends the search; the text stays.
    w.e_wkfnum_from->setText(QStringLiteral("NINCS/2026/1"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The text is a condition, so no question comes this time. The search ends because the number
    // cannot be taken apart, and the typed text is kept so the user can correct it.
    EXPECT_FALSE(w.q_sum()->Active());
    EXPECT_EQ(w.e_wkfnum_from->text(), QStringLiteral("NINCS/2026/1"));
    EXPECT_TRUE(sentSql().isEmpty());
}

} // namespace

namespace {

// Saves a set of criteria as the user's default in one window and looks for it in a second one.
// The first window is destroyed in between, so the values can only come from the server.
TEST_F(WfItemSearchWindow, TheUsersDefaultCriteriaComeBackOnOpeningAndAfterClearing)
{
    const auto dropSets = [] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 113"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 113"));
    };
    // Cleared before as well as after the case: a set left from an earlier run would otherwise be
    // loaded into the first window and spoil its starting state.
    dropSets();
    const auto cleanup = qScopeGuard(dropSets);
    {
        TWorkform_item_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.e_licplate->setText(QStringLiteral("SIS-9"));
        w.e_item_desc->setText(QStringLiteral("olaj"));
        CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
        w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(26)});
        QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
        w.grp_waiter_indicator->SetItemIndex(1);
        // Last month's close dates from the period dialog, kept as their preset; the
        // creation dates typed by hand keep none.
        w.de_from_note->SetDate(NoDate);
        w.de_to_note->SetDate(NoDate);
        // The preset button may close the dialog by itself, in which case there is no OK left to
        // click; the visibility test covers both ways.
        choosertest::OnModal<TfrmDateInterval> period([](TfrmDateInterval *d) {
            QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.rangeButtons[2], Qt::LeftButton);
        ASSERT_TRUE(period.answered());
        // The chosen preset is remembered beside the dates of its range, here 6 for last month. A
        // range without one reports -1, as the cleared creation dates do.
        EXPECT_EQ(w.RangePreset(2), 6);
        EXPECT_EQ(w.RangePreset(0), -1);
        choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Olajszűrők"));
            // This tick turns a saved set into the one loaded on opening.
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    // A new window starts from the default set, not from the last 30 days.
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.e_licplate->text(), QStringLiteral("SIS-9"));
    // The default set was saved with empty creation dates, and these must win over the window's
    // own start of 30 days back.
    EXPECT_EQ(w.de_from_note->Date(), NoDate);
    const QDate today = qiro::ToQDate(TodayDate());
    // The expected dates are worked out from today, since last month moves on. On 15 December they
    // are 1 November and 30 November, the latter as the first of the next month less one day.
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    EXPECT_EQ(qiro::ToQDate(w.de_from_close->Date()), lastMonth);
    EXPECT_EQ(qiro::ToQDate(w.de_to_close->Date()), lastMonth.addMonths(1).addDays(-1));
    EXPECT_TRUE(w.chk_quantity->isChecked());
    EXPECT_EQ(w.grp_waiter_indicator->ItemIndex(), 1);
    // Filters, ticks, option groups and chosen fields are kept in different controls, so each kind
    // is checked separately after loading.
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_itemtype), QStringList{QStringLiteral("1")});
    EXPECT_EQ(w.ChosenFields(), (QStringList{WfItemFieldText(0), WfItemFieldText(26)}));
    // The description used for printing begins with the name of the loaded set.
    EXPECT_TRUE(w.FilterDescription().startsWith(QStringLiteral("Olajszűrők; ")))
        << w.FilterDescription().toStdString();
    // Clearing brings the default back.
    w.e_licplate->setText(QStringLiteral("MAS-001"));
    w.chk_quantity->setChecked(false);
    // For a user with a default set, clearing does not give an empty page: it loads the set again,
    // so the two changes made just above are undone.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_EQ(w.e_licplate->text(), QStringLiteral("SIS-9"));
    EXPECT_TRUE(w.chk_quantity->isChecked());
    EXPECT_EQ(w.e_item_desc->text(), QStringLiteral("olaj"));
}

} // namespace

namespace {

// No default set exists here, so clearing shows its own rules. It does not reset everything: the
// ticks of the listed sums and the item types go, while the claimed value and the order statuses
// stay.
TEST_F(WfItemSearchWindow, ClearingUnticksEveryValueSumAndKeepsTheStatusList)
{
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // An order status and an item type are both checked beforehand, because clearing must treat
    // the two lists differently.
    CheckComboSelectKeys(w.dbc_wkfstatus, QStringLiteral("2"), QStringLiteral(","), true);
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    for (QCheckBox *box : {w.chk_quantity, w.chk_wkf_value, w.chk_accepted, w.chk_gar_margin, w.chk_claim})
        box->setChecked(true);
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    for (QCheckBox *box : {w.chk_quantity, w.chk_wkf_value, w.chk_accepted, w.chk_gar_margin})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // The claimed value and the repair-order statuses stay as they were; the item types go.
    EXPECT_TRUE(w.chk_claim->isChecked());
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_wkfstatus), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(CheckComboSelectedKeys(w.dbc_itemtype).isEmpty());
}

// Covers two conflicts between chosen fields: the worker field with more than one item type, and
// the productive time field without the job description.
TEST_F(WfItemSearchWindow, WorkerFieldAsksForOneItemTypeAndProductiveTimeNeedsTheJob)
{
    seed(14921, QStringLiteral("SIS-921"));
    // Item 149212 is the labour line of order 14921. The worker's row carries the same 1.5 hours
    // as the item.
    serverSql(QStringLiteral(
        "insert or replace into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
        "(149211, 149212, 1, 1.5)"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-921"));
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(31)});
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1,2"), QStringLiteral(","), true);
    QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
    // Both kinds checked: the question; labour answers and the search starts again.
    {
        // The driver must be set up before the click, because the question appears inside it. The
        // second button of the dialog stands for labour and the third for cancel.
        choosertest::OnModal<Tbigqfrm> ask(
            [](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_TRUE(ask.answered());
    }
    // The answer changes the filter itself: the part type is unchecked, so the search that follows
    // no longer meets the conflict.
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_itemtype), QStringList{QStringLiteral("2")});
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    // Only the labour line is left, so the sum is 1.5 and not 2 + 1.5.
    EXPECT_DOUBLE_EQ(cell(w, 0, "QUANTITY").toDouble(), 1.5);
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("lw.cus_link_id workerid")));

    // Cancel ends the search without a result.
    w.b_back->click();
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1,2"), QStringLiteral(","), true);
    {
        choosertest::OnModal<Tbigqfrm> ask(
            [](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_TRUE(ask.answered());
    }
    // Cancelling leaves no result open and the criteria on screen, with the conflict still in
    // place for the user to solve.
    EXPECT_FALSE(w.q_sum()->Active());
    EXPECT_EQ(w.pg_main->currentWidget(), w.ts_criteries);

    // Productive time without the job description is taken out, with a message.
    const int before = int(dialogs.messages().size());
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(43)});
    // The rules are applied by this call, not by setting the fields, so the test calls it after
    // each change of the list.
    w.verify_fields();
    EXPECT_EQ(w.ChosenFields(), QStringList{WfItemFieldText(0)});
    EXPECT_EQ(int(dialogs.messages().size()), before + 1);
    // The separate tick for productive time is available only while field 43 is not chosen; with
    // the field in the list, below, it is switched off.
    EXPECT_TRUE(w.chk_prodtime->isEnabled());
    w.SetChosenFields({WfItemFieldText(22), WfItemFieldText(43)});
    w.verify_fields();
    EXPECT_EQ(w.ChosenFields().size(), 2);
    EXPECT_FALSE(w.chk_prodtime->isEnabled());
    // The same rule without a window. Productive time cannot stand beside field 23, so {22, 43,
    // 23} becomes {22, 23}. With the flag set it has to go even from {22, 43}, where the window
    // above let it stay.
    EXPECT_EQ(WfItemFieldsWithoutProdtimeConflict({22, 43, 23}, false), (QList<int>{22, 23}));
    EXPECT_EQ(WfItemFieldsWithoutProdtimeConflict({22, 43}, true), QList<int>{22});
}

} // namespace

namespace {

// Bill dates select whole orders through their vouchers, so filters and columns of single items no
// longer fit. The case follows the lock from setting the date to removing it, and then tests the
// export folder.
TEST_F(WfItemSearchWindow, BillDatesLockTheItemFiltersAndAMissingExportFolderIsRefused)
{
    seed(14931, QStringLiteral("SIS-931"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // These three item settings are made first, so that the lock has something to empty.
    w.e_item_desc->setText(QStringLiteral("olaj"));
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
    // A bill date locks the item filters and their item-level fields; the checked pay
    // type then chooses the vouchers that count (1: customer invoices).
    serverSql(
        QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                       "create_date, perform_date, wkf_id) values (14931, 1, 'SISZ', 2, 'SISZ-2026/000931', "
                       "'2026-12-12 10:00:00', '2026-12-12 00:00:00', 14931)"));
    CheckComboSelectKeys(w.dbc_job_paytype, QStringLiteral("1"), QStringLiteral(","), true);
    // The end of the range alone is enough to set the lock.
    w.de_to_inv->SetDate(qiro::ToDateTime(QDate(2026, 12, 31)));
    EXPECT_TRUE(w.ItemFiltersLocked());
    EXPECT_TRUE(w.e_item_desc->text().isEmpty());
    EXPECT_FALSE(w.e_item_desc->isEnabled());
    EXPECT_TRUE(CheckComboSelectedKeys(w.dbc_itemtype).isEmpty());
    EXPECT_FALSE(w.chk_quantity->isChecked());
    EXPECT_FALSE(w.chk_quantity->isEnabled());
    // The item description field is left out of the statement while locked.
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(26)});
    w.e_licplate->setText(QStringLiteral("SIS-931"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    // Field 26 was chosen again after the lock, yet its column must not reach the statement.
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("item_desc")));
    // Pay type 1 stands for customer invoices, so the internal vouchers are not searched.
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("internal_voucher_head")));
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "WKF_NUMBER"), QStringLiteral("SIS-2026/014931"));
    // Without a bill date the lock goes and the item filters can be used again.
    w.de_to_inv->SetDate(NoDate);
    EXPECT_FALSE(w.ItemFiltersLocked());
    EXPECT_TRUE(w.e_item_desc->isEnabled());

    // An export to a folder that does not exist stops before anything runs.
    w.b_back->click();
    w.e_export_filename->setText(QStringLiteral("munkalapok.csv"));
    w.deExportFileDir->setText(QStringLiteral("/nincs/ilyen/konyvtar"));
    // Recording starts after the successful search above, so that one is not counted as sent by
    // the refused export.
    s_server->journal(true);
    const int before = int(dialogs.messages().size());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Exactly one more message than before: the missing folder is reported, and the check comes
    // before the statement is sent.
    EXPECT_EQ(int(dialogs.messages().size()), before + 1);
    EXPECT_TRUE(sentSql().isEmpty());
    EXPECT_EQ(w.pg_main->currentWidget(), w.ts_criteries);
}

} // namespace

namespace {

// A payer can be picked directly or narrowed by group. The case sets both to show which one
// counts, then saves the pick and brings it back without the chooser being used.
TEST_F(WfItemSearchWindow, APickedPayerWinsOverPayerGroupsAndComesBackWithItsSet)
{
    seed(14941, QStringLiteral("SIS-941"));
    seed(14942, QStringLiteral("SIS-942"));
    // The payer stored with the car tells the two orders apart; only 14941 belongs to the customer
    // the chooser returns.
    serverSql(QStringLiteral("update car set payer = 2 where car_id = 14941"));
    serverSql(QStringLiteral("update car set payer = 1 where car_id = 14942"));
    const auto dropSets = [] {
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 113"));
    };
    const auto cleanup = qScopeGuard(dropSets);
    // Stands in for the customer chooser: the returned number 2 is the picked customer and the
    // text is what the box shows.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Kovács Péter");
        return 2;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.de_from_note->SetDate(NoDate);
    w.de_to_note->SetDate(NoDate);
    w.e_licplate->setText(QStringLiteral("SIS-94"));
    emit w.ce_payer->OnButtonClick();
    EXPECT_EQ(w.ce_payer->text(), QStringLiteral("Kovács Péter"));
    CheckComboSelectKeys(w.dbc_payer_type, QStringLiteral("1"), QStringLiteral(","), true);
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(1)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    // Filtering by payer group would need custype_link. Its absence shows that the group was
    // ignored in favour of the picked payer.
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("custype_link")));
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "LIC_PLATE_NUM"), QStringLiteral("SIS-941"));
    // The printed filters name the picked payer under its group caption.
    EXPECT_TRUE(w.FilterDescription().contains(QStringLiteral(": Kovács Péter;")))
        << w.FilterDescription().toStdString();

    // The picked payer is kept in a set and counts again without the chooser.
    choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
        s->e_sscname->setText(QStringLiteral("Kovács autói"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // A set is stored as one row per value under a common ssc_id. The row without a field id is
    // its head and holds the name, which is how the set is found here.
    const QString setId =
        serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null "
                                   "and ssc_field_value = 'Kovács autói'"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    w.b_back->click();
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.ce_payer->text().isEmpty());
    // The loading window is used only as a carrier of the stored values and is never shown. It
    // must have opened the set before the search window can take the criteria from it.
    Tsscload_frm load(&w);
    ASSERT_TRUE(load.open_ssc(setId));
    w.Load_Search_Crit(&load);
    // The text alone would not be enough: the search below must filter by the customer's id again,
    // although the chooser has not been asked a second time.
    EXPECT_FALSE(w.ce_payer->text().isEmpty());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("c.payer = 2")));
}

} // namespace

namespace {

// Warranty sums come from claimed jobs, so asking for them changes the inner query as well as the
// columns. The second half checks the filter for accepted jobs, with no sum involved.
TEST(WfItemCore, WarrantySumsNarrowToClaimedJobsAndSplitWithTheMercedesCost)
{
    TWfItemSearchInput in;
    in.fields = {0};
    in.accepted = true;
    in.margin = true;
    // The split adds columns for parts, labour and other beside each total, and the next flag adds
    // a fourth for cost.
    in.split = true;
    in.mercedes = true;
    in.guarFrom = QDate(2026, 12, 1);
    const TWfItemStatement st = BuildWfItemStatement(in);
    const QString sql = st.sql();
    // The inner query holds values per job, so rows repeated by the joins must be folded or the
    // sums would count a job more than once.
    EXPECT_TRUE(line(st, 4).contains(QStringLiteral("distinct"))) << line(st, 4).toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("job_accepted(j.job_id, 'D') accept_cost")));
    // The margin is the accepted value less the invoiced value, so both must be present in x even
    // if only the margin is shown.
    EXPECT_TRUE(sql.contains(QStringLiteral("SUM(x.accept_value) - sum(x.inv_value) gar_margin")));
    EXPECT_TRUE(sql.contains(QStringLiteral("from guar_temp_head gh, guar_temp_item gi")));
    EXPECT_TRUE(sql.contains(QStringLiteral("gh.voucher_date >= to_date(")));
    // The invoiced value comes per job, the margin needs it though its own column is off.
    EXPECT_TRUE(sql.contains(QStringLiteral("from work_item i where i.job_id = j.job_id ) inv_value")));
    QStringList fields;
    for (const TWfItemColumn &c : st.columns)
        fields << c.field;
    // Each sum is followed by its own split: one number column, then total, part, labour, other
    // and cost for the accepted value, and the same five for the margin. The invoiced value is
    // used in the calculation but has no column.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("wkf_number"), QStringLiteral("accept_value"),
                                   QStringLiteral("accept_part"), QStringLiteral("accept_lab"),
                                   QStringLiteral("accept_other"), QStringLiteral("accept_cost"),
                                   QStringLiteral("gar_margin"), QStringLiteral("gar_margin_part"),
                                   QStringLiteral("gar_margin_lab"), QStringLiteral("gar_margin_other"),
                                   QStringLiteral("gar_margin_cost")}));
    // Only accepted warranty jobs.
    TWfItemSearchInput only;
    only.fields = {0};
    only.onlyAccepted = true;
    const QString onlySql = BuildWfItemStatement(only).sql();
    // Two conditions work together: the job must have an accepted amount other than zero and must
    // occur among the claimed items.
    EXPECT_TRUE(onlySql.contains(QStringLiteral("job_accepted(j.job_id, '') <> 0")));
    EXPECT_TRUE(onlySql.contains(QStringLiteral("j.job_id in (select distinct job_id from guar_temp_item)")));
}

// Ticking the box changes other filters, so pay type, bill date and revenue are set first to
// conflict with it.
TEST_F(WfItemSearchWindow, OnlyAcceptedWarrantyJobsTurnToWarrantyPayTypesWithoutBillDates)
{
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CheckComboSelectKeys(w.dbc_job_paytype, QStringLiteral("1"), QStringLiteral(","), true);
    w.de_form_inv->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
    QTest::mouseClick(w.chk_arbevetel, Qt::LeftButton);
    QTest::mouseClick(w.chk_only_accepted, Qt::LeftButton);
    // The expected pay types are 3 and 5, but only as far as the list of this server offers them;
    // a key missing from the list cannot be checked.
    QStringList expected;
    for (const QString &key : {QStringLiteral("3"), QStringLiteral("5")})
        if (TDataSet *rows = w.dbc_job_paytype->ListDataSet();
            rows && rows->Locate(QStringLiteral("ID"), key.toInt(), 0))
            expected << key;
    // Guards the comparison below, which would prove nothing if the list had neither key.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_job_paytype), expected);
    EXPECT_EQ(w.de_form_inv->Date(), NoDate);
    // The revenue sum goes together with the bill date, as both contradict a search for accepted
    // warranty jobs.
    EXPECT_FALSE(w.chk_arbevetel->isChecked());
    // Off again: the claim dates are emptied.
    w.de_from_guarreq->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
    QTest::mouseClick(w.chk_only_accepted, Qt::LeftButton);
    EXPECT_EQ(w.de_from_guarreq->Date(), NoDate);
}

// A description longer than its column wraps, and its row grows to show it whole.
TEST_F(WfItemSearchWindow, RowsGrowToShowALongDescriptionWhole)
{
    seed(14992, QStringLiteral("SIS-992"));
    serverSql(QStringLiteral("update work_item set description = 'Olajszűrő cseréje a gyártó előírása szerint, "
                             "a régi szűrő és a tömítés ártalmatlanításával együtt' where witem_id = 149921"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-992"));
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(26)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    // The row is given its height after the search has returned, so the check waits for up to five
    // seconds. More than two text lines high means that the description was wrapped and not cut
    // off.
    QIRO_WAIT_TRUE(w.data_grid->rowHeight(0) > 2 * w.fontMetrics().height(), 5000);
}

// A chosen OWS field asks for warranty jobs as the warranty check boxes do, and the split of
// the sums gives way to text in the part and subcontractor boxes as it does to the lists.
TEST_F(WfItemSearchWindow, AChosenOwsFieldTurnsToWarrantyAndTypedBoxesDropTheSplit)
{
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.de_form_inv->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
    QTest::mouseClick(w.chk_arbevetel, Qt::LeftButton);
    ASSERT_TRUE(w.chk_arbevetel->isChecked());
    // The three OWS fields must behave alike, so each is chosen and taken out again in turn.
    for (int ows : {47, 48, 49}) {
        SCOPED_TRACE(ows);
        w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(ows)});
        w.verify_fields();
        EXPECT_TRUE(w.p_guarreq_date->isEnabled());
        EXPECT_FALSE(w.chk_arbevetel->isChecked());
        EXPECT_EQ(w.de_form_inv->Date(), NoDate);
        // Only pay type 3 is asked for, since the list may or may not offer the other warranty
        // type.
        EXPECT_TRUE(CheckComboSelectedKeys(w.dbc_job_paytype).contains(QStringLiteral("3")));
        w.de_from_guarreq->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
        w.SetChosenFields({WfItemFieldText(0)});
        // With the field gone, the warranty dates are both locked and emptied, so that a hidden
        // date cannot go on narrowing later searches.
        w.verify_fields();
        EXPECT_FALSE(w.p_guarreq_date->isEnabled());
        EXPECT_EQ(w.de_from_guarreq->Date(), NoDate);
    }

    // The boxes are of different classes, and a braced list needs one common type, hence the
    // casts.
    for (QLineEdit *box : {static_cast<QLineEdit *>(w.ce_part), static_cast<QLineEdit *>(w.ce_alv),
                           static_cast<QLineEdit *>(w.ce_alv_inv)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Filled as a chooser fills it, not typed, so only the split's own check can clear it.
        box->setText(QStringLiteral("X1"));
        // The click ticks the box and the window's own check takes the tick back at once, because
        // the box above has text. After it is emptied the same click holds.
        QTest::mouseClick(w.chk_part_labour, Qt::LeftButton);
        EXPECT_FALSE(w.chk_part_labour->isChecked());
        box->clear();
        QTest::mouseClick(w.chk_part_labour, Qt::LeftButton);
        EXPECT_TRUE(w.chk_part_labour->isChecked());
        // Leaves the split off again, so the next box starts from the same state.
        QTest::mouseClick(w.chk_part_labour, Qt::LeftButton);
    }
    // Typing a labour code drops the claimed value as typing a part or subcontractor does.
    for (QLineEdit *box : {static_cast<QLineEdit *>(w.e_labour), static_cast<QLineEdit *>(w.ce_part),
                           static_cast<QLineEdit *>(w.ce_alv)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        w.chk_claim->setChecked(true);
        // Typed key by key, since it is typing that drops the claimed value; the tick is set anew
        // for each box.
        QTest::keyClicks(box, QStringLiteral("K"));
        EXPECT_FALSE(w.chk_claim->isChecked());
        box->clear();
    }
    // With one item type the warranty margin and the accepted value cannot be ticked; without
    // one they can.
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    for (QCheckBox *box : {w.chk_gar_margin, w.chk_accepted}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A real click is used, so that the handler runs and can undo the tick.
        box->click();
        EXPECT_FALSE(box->isChecked());
    }
    // Emptying the item types lifts the refusal without any further step.
    w.dbc_itemtype->GetCheckedList()->Clear();
    w.chk_gar_margin->click();
    EXPECT_TRUE(w.chk_gar_margin->isChecked());
}

} // namespace

namespace {

// Collects rules between filters in the window, followed by the article, part and subcontractor
// conditions of the statement alone.
TEST_F(WfItemSearchWindow, FilterRulesPairStatusesGateTheWorkersAndDropTheSplit)
{
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Closed (9) brings its second state (18) along.
    CheckComboSelectKeys(w.dbc_wkfstatus, QStringLiteral("9"), QStringLiteral(","), true);
    // The keys are checked by a helper, so the change is announced by hand to make the window
    // apply its rule for the list.
    emit w.dbc_wkfstatus->OnKeyValueChanged(w.dbc_wkfstatus);
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_wkfstatus),
              (QStringList{QStringLiteral("9"), QStringLiteral("18")}));
    // Both part and labour: no worker filter.
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1,2"), QStringLiteral(","), true);
    emit w.dbc_itemtype->OnKeyValueChanged(w.dbc_itemtype);
    EXPECT_FALSE(w.dbc_worker_group->isEnabled());
    // The list is emptied before labour is checked alone, so that the part key from above cannot
    // remain.
    w.dbc_itemtype->GetCheckedList()->Clear();
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("2"), QStringLiteral(","), true);
    emit w.dbc_itemtype->OnKeyValueChanged(w.dbc_itemtype);
    EXPECT_TRUE(w.dbc_worker_group->isEnabled());
    // An item-level filter cannot be split into parts, labour and other.
    w.chk_part_labour->setChecked(true);
    // The focus goes to the box first, and the text is typed and not set, because the split is
    // dropped in answer to the user's typing.
    w.e_item_desc->setFocus();
    QTest::keyClicks(w.e_item_desc, QStringLiteral("olaj"));
    EXPECT_FALSE(w.chk_part_labour->isChecked());

    // The article group brings the article table; the invoicing part number is quoted.
    TWfItemSearchInput in;
    in.fields = {0};
    // An article group is a property of the article, so the statement must join article to the
    // items for it.
    in.artgroupId = 5;
    in.invPartShown = true;
    in.invPartnumber = QStringLiteral("O'1");
    const QString sql = BuildWfItemStatement(in).sql();
    EXPECT_TRUE(sql.contains(QStringLiteral("a.artgroup_id = 5"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("article a,work_item i")));
    EXPECT_TRUE(sql.contains(QStringLiteral("a.art_id(+) = i.art_id")));
    // The value matches as a beginning, and its apostrophe is doubled: O'1 becomes 'O''1%'.
    EXPECT_TRUE(sql.contains(QStringLiteral("i.inv_partnumber like 'O''1%'")));
    in.partId = 77;
    // A single part is narrower than its group, so the group condition disappears once a part id
    // is given.
    EXPECT_FALSE(BuildWfItemStatement(in).sql().contains(QStringLiteral("a.artgroup_id")));
    EXPECT_TRUE(BuildWfItemStatement(in).sql().contains(QStringLiteral("i.art_id = 77")));
    in.alvId = 12;
    EXPECT_TRUE(BuildWfItemStatement(in).sql().contains(
        QStringLiteral("witem_alvcus(I.witem_id, I.witype_id ),'nls_sort = ")));
    // The function returns the subcontractors of an item as text, so the id is looked for inside
    // it. The condition on type 4 limits this to subcontracted items.
    EXPECT_TRUE(BuildWfItemStatement(in).sql().contains(QStringLiteral("like '%12%' and i.witype_id = 4")));
}

// A picked part filters by its id, while the box only shows a text for it. Once the user edits the
// text, the two no longer belong together and the id must be dropped.
TEST_F(WfItemSearchWindow, APickedPartFindsItsItemsUntilTheTextIsEdited)
{
    seed(14951, QStringLiteral("SIS-951"));
    // Ties the part line of order 14951 to article 1, the article the chooser below returns.
    serverSql(QStringLiteral("update work_item set art_id = 1 where witem_id = 149511"));
    // The first call picks the part; later ones (leaving the edited box) are cancelled.
    int calls = 0;
    TSlotOverride chooser(TPartsServices::SearchArticleIntoEditSlot(), [&calls](TArticleIntoEdit &r) {
        // Leaving an edited box opens the chooser again. Answering that call as cancelled keeps
        // the part from being picked anew and covering up the effect of the edit.
        if (calls++ > 0)
            return false;
        r.articleId = 1;
        r.edit->setText(QStringLiteral("CIKK-1 Olajszűrő"));
        return true;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-951"));
    emit w.ce_part->OnButtonClick();
    EXPECT_EQ(w.ce_part->text(), QStringLiteral("CIKK-1 Olajszűrő"));
    {
        // On the item tab the part-information key asks for the picked part's number.
        QStringList asked;
        TSlotOverride partInfo(TNeighbourServices::PartInfoSearchHook(),
                               [&asked](const TPartInfoSearchRequest &r) {
                                   asked << r.partNumber;
                                   return true;
                               });
        w.pg_felt->setCurrentWidget(w.ts_item);
        QTest::keyClick(w.ce_part, Qt::Key_F12);
        // The box shows number and name; only the number, the part before the space, is handed on.
        EXPECT_EQ(asked, QStringList{QStringLiteral("CIKK-1")});
        // Elsewhere on the criteria page it asks for none.
        w.pg_felt->setCurrentWidget(w.ts_wkf);
        QTest::keyClick(w.e_licplate, Qt::Key_F12);
        EXPECT_EQ(asked, (QStringList{QStringLiteral("CIKK-1"), QString()}));
        // Goes back to the item tab, because the part box is focused and typed in later and must
        // be visible for that.
        w.pg_felt->setCurrentWidget(w.ts_item);
    }
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(26)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    // The filter uses the article's id, not the text in the box.
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("i.art_id = 1")));
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "ITEM_DESC"), QStringLiteral("Olajszűrő"));
    // Typing in the box drops the picked part.
    w.b_back->click();
    w.ce_part->setFocus();
    // A single typed character is enough to give up the picked part.
    QTest::keyClicks(w.ce_part, QStringLiteral("x"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("i.art_id")));
}

} // namespace

namespace {

// The boxes show code and name after a pick, but only the code may go into the statement. Text
// typed by the user is searched as it stands.
TEST_F(WfItemSearchWindow, PickedLabourAndMenuCodesCountAsCodesTypedTextsAsTyped)
{
    // Kept in a variable for the whole case; the make is put back when it goes out of scope.
    const auto make = catalogueMake();
    // The first call picks; the chooser opened on leaving the typed box is cancelled.
    int calls = 0;
    TSlotOverride labour(TWorkshopServices::LabourCodeHook(), [&calls](TLabourCodeRequest &r) {
        if (calls++ > 0)
            return false;
        // The hook hands back code and description separately, and the window puts them together
        // for display.
        r.code = QStringLiteral("OLAJ01");
        r.description = QStringLiteral("Olajcsere");
        return true;
    });
    TSlotOverride fcj(TWorkshopServices::FcjMenuJobHook(), [](TFcjMenuJobRequest &r) {
        r.fcjId = 5;
        r.code = QStringLiteral("S02"); // the demo's menu 5
        return true;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    emit w.e_labour->OnButtonClick();
    emit w.ce_fcj->OnButtonClick();
    EXPECT_EQ(w.e_labour->text(), QStringLiteral("OLAJ01 Olajcsere"));
    w.SetChosenFields({WfItemFieldText(0)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Had the whole text of the box been used, the pattern would contain the name as well and
    // match no code.
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like 'OLAJ01%'"))) << w.LastSql().toStdString();
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like 'S02%'")));
    // The box shows the menu's code and name.
    EXPECT_TRUE(w.ce_fcj->text().startsWith(QStringLiteral("S02 "))) << w.ce_fcj->text().toStdString();
    // A typed text replaces the picked code.
    w.b_back->click();
    // The box is emptied by the program and then typed in, so the text that counts is fek alone.
    // It is searched in capitals as 'FEK%'.
    w.e_labour->clear();
    w.e_labour->setFocus();
    QTest::keyClicks(w.e_labour, QStringLiteral("fek"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like 'FEK%'"))) << w.LastSql().toStdString();
    // The code picked first must not survive beside the typed one.
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("OLAJ01")));
}

} // namespace

namespace {

// The make of the session decides where a labour is picked from. This case takes the make without
// a catalogue and checks that the catalogue's hook is not called.
TEST_F(WfItemSearchWindow, AMakeWithAFlatLabourListPicksFromTheLabourSearch)
{
    // KIA keeps its labours as a flat list: its session searches them, the catalogue
    // stays shut.
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    const int brandId = dm->CurrentBrandId();
    const QString brandName = dm->CurrentBrandName();
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    // Restores the session's make even if an assertion ends the case, since the data module is
    // shared.
    const auto restoreBrand = qScopeGuard([&] { dm->SetCurrentBrand(brandId, brandName); });
    bool catalogue = false;
    TSlotOverride labour(TWorkshopServices::LabourCodeHook(), [&catalogue](TLabourCodeRequest &) {
        // Reached only if the window asks the catalogue after all; the flag is checked once the
        // pick is done.
        catalogue = true;
        return false;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QString typed, code, name;
    choosertest::OnModal<Tlabour_search_frm> pick([&](Tlabour_search_frm *s) {
        typed = s->e_code->text();
        // More than one row shows that the list was opened unfiltered, as the empty box asks for.
        ASSERT_GT(s->RowCount(), 1);
        code = s->Current(QStringLiteral("CODE")).toString();
        name = s->Current(QStringLiteral("DESCRIPTION")).toString();
        s->b_ok->click();
    });
    // An empty box lists the make's labours.
    emit w.e_labour->OnButtonClick();
    ASSERT_TRUE(pick.answered());
    EXPECT_FALSE(catalogue);
    EXPECT_EQ(typed, QString());
    ASSERT_FALSE(code.isEmpty());
    // The trim covers a labour without a description, where the joined text would end in a space.
    EXPECT_EQ(w.e_labour->text(), (code + u' ' + name).trimmed());
    w.SetChosenFields({WfItemFieldText(0)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like '") + code.toUpper() + QStringLiteral("%'")))
        << w.LastSql().toStdString();
    // Cancelled, the search keeps the pick.
    choosertest::OnModal<Tlabour_search_frm> cancel([](Tlabour_search_frm *s) { s->reject(); });
    w.b_back->click();
    // The second opening is cancelled, and neither the text nor the pick behind it may change.
    emit w.e_labour->OnButtonClick();
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(w.e_labour->text(), (code + u' ' + name).trimmed());
}

// The value of issued parts comes from the store movements and not from the item's price, so it
// only makes sense for parts. The case checks the calculation and when the controls are available.
TEST_F(WfItemSearchWindow, PartIssuesAtTheCertifiedPriceWithinTheStoreMovementDates)
{
    seed(14961, QStringLiteral("SIS-961"));
    // Two filters issued for the part line on 3 December at 3100 each, one more in
    // November that the dates leave out.
    serverSql(QStringLiteral("insert or replace into storemove (storemove_id, voucher_id, art_id, quantity, "
                             "certified_purchprice, movetype_id, witem_id, to_cus_link_id, move_date) values "
                             "(149611, 14961, 1, 2, 3100, 19, 149611, 1, '2026-12-03 10:15:00'), "
                             "(149612, 14961, 1, 1, 3100, 19, 149611, 1, '2026-11-20 09:00:00')"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Off at first, because no item type is checked yet.
    EXPECT_FALSE(w.chk_parts_value->isEnabled());
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("1"), QStringLiteral(","), true);
    emit w.dbc_itemtype->OnKeyValueChanged(w.dbc_itemtype);
    ASSERT_TRUE(w.chk_parts_value->isEnabled());
    ASSERT_TRUE(w.p_movedate->isEnabled());
    w.e_licplate->setText(QStringLiteral("SIS-961"));
    // December only, which leaves out the third filter issued on 20 November.
    w.de_from_storemove->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
    w.de_to_storemove->SetDate(qiro::ToDateTime(QDate(2026, 12, 31)));
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(32)});
    QTest::mouseClick(w.chk_parts_value, Qt::LeftButton);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    // 2 x 3100 = 6200. With the November movement it would be 9300, and from the item's own price
    // of 4500 it would be 9000.
    EXPECT_DOUBLE_EQ(cell(w, 0, "STM_VALUE").toDouble(), 6200.0);
    EXPECT_EQ(cell(w, 0, "MOVE_DATE"), QStringLiteral("2026.12.03. 10:15"));
    // Labour as well: no store movements.
    CheckComboSelectKeys(w.dbc_itemtype, QStringLiteral("2"), QStringLiteral(","), true);
    // Parts and labour are now both checked, so the tick is taken back and the movement dates are
    // locked.
    emit w.dbc_itemtype->OnKeyValueChanged(w.dbc_itemtype);
    EXPECT_FALSE(w.chk_parts_value->isChecked());
    EXPECT_FALSE(w.p_movedate->isEnabled());
}

} // namespace

namespace {

// Two orders share the plate prefix and only one has a job of the campaign, so a single row proves
// that the campaign did the narrowing.
TEST_F(WfItemSearchWindow, JobsOfACampaignWithTheCampaignField)
{
    seed(14971, QStringLiteral("SIS-971"));
    seed(14972, QStringLiteral("SIS-972"));
    // Job 149710 belongs to order 14971, following the numbering of the seed.
    serverSql(QStringLiteral("update job set campaign_code = 'KAMP-FEK-26' where job_id = 149710"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-97"));
    CheckComboSelectKeys(w.cdb_campaign, QStringLiteral("KAMP-FEK-26"), QStringLiteral(","), false);
    // Stops the case when the list does not offer the campaign, since the search would then run
    // without this filter.
    ASSERT_EQ(CheckComboSelectedKeys(w.cdb_campaign), QStringList{QStringLiteral("KAMP-FEK-26")});
    w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(44)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("j.campaign_code = 'KAMP-FEK-26'")));
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "WKF_NUMBER"), QStringLiteral("SIS-2026/014971"));
    // The code is stored with the job; the text shown comes from the campaign's own data on the
    // server.
    EXPECT_EQ(cell(w, 0, "CAMPAIGN_DESC"), QStringLiteral("Fékcső csere visszahívás"));
}

} // namespace

namespace {

// An invoice picked from the search is turned into its number, and the items are matched by that.
// The pick also fills in the subcontractor, and the two are treated differently when the criteria
// are cleared.
TEST_F(WfItemSearchWindow, APickedSubcontractorInvoiceIsMatchedByItsNumber)
{
    serverSql(
        QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                       "inv_year, inv_serial, create_date, perform_date) values (14981, 12, 'ALV', 2, "
                       "'BE-981', 2026, 981, '2026-12-05 10:00:00', '2026-12-05 00:00:00')"));
    // Asks the server to put the number together, so the expected text follows its own format.
    const QString number =
        serverValue(QStringLiteral("select prefix_str(inv_prefix, inv_year, inv_serial) from "
                                   "invoice where inv_id = 14981"));
    QList<int> types;
    TSlotOverride search(TNeighbourServices::InvoiceHeaderSearchHook(), [&types](TInvoiceSearchRequest &r) {
        // Notes which kinds of invoice the window asks for. Their order is compared too.
        types = r.invoiceTypes;
        r.chosen = {14981};
        return true;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    emit w.ce_alv_inv->OnButtonClick();
    EXPECT_EQ(types, (QList<int>{12, 8, 5, 13, 7}));
    EXPECT_EQ(w.ce_alv_inv->text(), QStringLiteral("BE-981 - ") + number);
    // The invoice's partner becomes the subcontractor.
    EXPECT_FALSE(w.ce_alv->text().isEmpty());
    w.SetChosenFields({WfItemFieldText(0)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("witem_alv_inv(I.witem_id, I.witype_id),'nls_sort = ")))
        << w.LastSql().toStdString();
    // The number is compared in capitals and may stand anywhere in the text that the function
    // returns for an item.
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like '%") + number.toUpper() + QStringLiteral("%'")));
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("witem_alvcus(I.witem_id, I.witype_id ),'nls_sort = ")));
    // Clearing the criteria keeps the invoice box, and with it the invoice picked there.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    // Clearing empties the subcontractor but leaves the invoice, and the next search must still
    // filter by it. The box and the statement are therefore checked separately.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.ce_alv->text().isEmpty());
    EXPECT_EQ(w.ce_alv_inv->text(), QStringLiteral("BE-981 - ") + number);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_TRUE(w.LastSql().contains(QStringLiteral("like '%") + number.toUpper() + QStringLiteral("%'")))
        << w.LastSql().toStdString();
}

} // namespace

namespace {

// Productive hours can be shown in two ways: as field 43 with a row for each stretch of work, or
// as one sum for the repair order through the tick. The two exclude each other, so the case runs
// them one after the other.
TEST_F(WfItemSearchWindow, ProductiveTimesPerJobAndTheRepairOrdersProductiveHours)
{
    seed(14991, QStringLiteral("SIS-991"));
    serverSql(QStringLiteral(
        "insert or replace into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, "
        "hours) values (149911, 1, 149910, '2026-12-10 09:00:00', '2026-12-10 10:30:00', 1.5), "
        "(149912, 1, 149910, '2026-12-10 13:00:00', '2026-12-10 14:00:00', 1)"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-991"));
    // One row per job and productive time, the hours summed in the footer.
    w.SetChosenFields({WfItemFieldText(22), WfItemFieldText(43)});
    // The job description is chosen along with it, so field 43 is allowed to stay.
    w.verify_fields();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 2);
    EXPECT_EQ(cell(w, 0, "JOB_DESC"), QStringLiteral("Olajcsere"));
    // 1.5 + 1 = 2.5 hours. Both decimal signs are accepted, because the text depends on the number
    // format in use.
    EXPECT_TRUE(w.data_grid->FooterText(1).contains(QStringLiteral("2,50")) ||
                w.data_grid->FooterText(1).contains(QStringLiteral("2.50")))
        << w.data_grid->FooterText(1).toStdString();
    // The repair order's productive hours beside its number.
    w.b_back->click();
    w.SetChosenFields({WfItemFieldText(0)});
    // The rules must be applied again after field 43 is taken out; that is what makes the tick
    // available.
    w.verify_fields();
    ASSERT_TRUE(w.chk_prodtime->isEnabled());
    w.chk_prodtime->setChecked(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    // The sum for the order is the same 2.5 in a single row, so its two items do not multiply the
    // hours.
    EXPECT_DOUBLE_EQ(cell(w, 0, "PRODTIME").toDouble(), 2.5);
}

} // namespace

namespace {

// Subcontracted work is an item of type 4 whose partner and invoice are kept in external_divide.
// The case finds it by a typed invoice number, with no pick from the invoice search.
TEST_F(WfItemSearchWindow, SubcontractedItemsByTheirSubcontractorAndInvoice)
{
    seed(14981, QStringLiteral("SIS-981"));
    // A third item of order 14981's job, with the next free number after the two seeded ones.
    serverSql(QStringLiteral(
        "insert or replace into work_item (witem_id, job_id, witype_id, description, quantity, "
        "price, discount, tax_rate, item_no, wkstat_id) values (149813, 149810, 4, 'Fényezés', 1, "
        "80000, 0, 27, 3, 2)"));
    serverSql(
        QStringLiteral("insert or replace into external_divide (ext_div_id, alv_cus, invoice_number, value, "
                       "witem_id) values (149813, 2, 'FENY-77', 80000, 149813)"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_licplate->setText(QStringLiteral("SIS-981"));
    // Typed in small letters while the stored number is in capitals, so the match must not depend
    // on case.
    w.ce_alv_inv->setText(QStringLiteral("feny-77"));
    w.SetChosenFields({WfItemFieldText(26), WfItemFieldText(29)});
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sum()->Active()) << w.LastSql().toStdString();
    // The part and labour lines of the same order have no such invoice and must be left out.
    ASSERT_EQ(w.q_sum()->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "ITEM_DESC"), QStringLiteral("Fényezés"));
    EXPECT_FALSE(cell(w, 0, "ALVNAME").isEmpty());
}

} // namespace

namespace {

// Text typed into a look-up box has no id behind it, so the chooser is asked when the user leaves
// the box. The case counts these calls to show when they happen and when they must not.
TEST_F(WfItemSearchWindow, TypedBoxesChooseOnLeavingAndDeleteEmptiesTheLookups)
{
    const auto make = catalogueMake();
    // Both hooks write into the same list, which records the order of the calls as well as their
    // number.
    QStringList asked;
    TSlotOverride customer(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("Teszt Ügyfél");
        return 2;
    });
    TSlotOverride labour(TWorkshopServices::LabourCodeHook(), [&asked](TLabourCodeRequest &r) {
        asked << QStringLiteral("labour:") + r.code;
        r.code = QStringLiteral("OLAJ01");
        r.labourId = 77;
        return true;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Towards Close nothing opens; elsewhere the typed payer and labour are chosen once.
    w.ce_payer->setFocus();
    w.ce_payer->setText(QStringLiteral("tesz"));
    // The user who is about to close the window should not be stopped by a chooser, so moving to
    // this button asks nothing.
    w.btn_close->setFocus();
    EXPECT_TRUE(asked.isEmpty());
    w.ce_payer->setFocus();
    // Leaving towards an ordinary box asks for the payer typed earlier; the skipped question is
    // only put off.
    w.e_licplate->setFocus();
    w.e_labour->setFocus();
    QTest::keyClicks(w.e_labour, QStringLiteral("ol"));
    w.e_licplate->setFocus();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("tesz"), QStringLiteral("labour:ol")}));
    // Both boxes now hold a pick and have not been edited since, so passing through them again
    // must not ask.
    w.ce_payer->setFocus();
    w.e_labour->setFocus();
    w.e_licplate->setFocus();
    EXPECT_EQ(asked.size(), 2);

    // Delete empties a look-up; the vehicle class means none (-1).
    w.dbc_foreman->SetKeyValue(3);
    // The key acts on the focused look-up, so the focus has to be set first.
    w.dbc_foreman->setFocus();
    QTest::keyClick(w.dbc_foreman, Qt::Key_Delete);
    EXPECT_TRUE(LookupValueIsEmpty(w.dbc_foreman));
    w.dblcmbVehicleClass->setFocus();
    QTest::keyClick(w.dblcmbVehicleClass, Qt::Key_Delete);
    // For this list, no choice is stored as -1 and not as an empty value, because 0 is a class of
    // its own.
    EXPECT_EQ(w.dblcmbVehicleClass->KeyValue().toInt(), -1);
}

// The vehicle class narrows the search to the cars of that class; class 0 is the passenger
// car, a class like the others, and only no choice leaves every class in.
TEST_F(WfItemSearchWindow, TheVehicleClassNarrowsTheSearchFromThePassengerCarOn)
{
    const struct
    {
        QVariant key;
        const char *condition; // none: no class condition
    } cases[] = {{0, " and c.fajta = 0"}, {1, " and c.fajta = 1"}, {-1, nullptr}};
    // Each key gets a new window, so nothing from the previous search can remain. The plate is the
    // same throughout, which gives even the case without a class a condition and keeps the
    // question away.
    for (const auto &c : cases) {
        TWorkform_item_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.de_from_note->SetDate(NoDate);
        w.de_to_note->SetDate(NoDate);
        w.e_licplate->setText(QStringLiteral("SIS-90"));
        w.SetChosenFields({WfItemFieldText(0), WfItemFieldText(1)});
        w.dblcmbVehicleClass->SetKeyValue(c.key);
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        const QString sql = w.LastSql();
        ASSERT_FALSE(sql.isEmpty()) << c.key.toInt();
        // Looking for the column name in the last case makes sure that -1 does not reach the
        // statement as a class number.
        if (c.condition)
            EXPECT_TRUE(sql.contains(QLatin1String(c.condition))) << c.key.toInt() << ": " << sql.toStdString();
        else
            EXPECT_FALSE(sql.contains(QStringLiteral("c.fajta ="))) << sql.toStdString();
    }
}

// Extends the lock to the picked part, the article group and the warranty values. Each is filled
// first, so that emptying and locking can be seen separately.
TEST_F(WfItemSearchWindow, BillDatesEmptyAndLockEveryItemFilterAndTheWarrantyValues)
{
    TSlotOverride chooser(TPartsServices::SearchArticleIntoEditSlot(), [](TArticleIntoEdit &r) {
        r.articleId = 1;
        r.edit->setText(QStringLiteral("CIKK-1 Olajszűrő"));
        return true;
    });
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    emit w.ce_part->OnButtonClick();
    ASSERT_TRUE(w.dbc_artgroup->ListSource() && w.dbc_artgroup->ListSource()->DataSet());
    TDataSet *groups = w.dbc_artgroup->ListSource()->DataSet();
    ASSERT_GT(groups->RecordCount(), 0);
    const TField *groupKey = groups->FindField(w.dbc_artgroup->KeyField());
    ASSERT_TRUE(groupKey);
    // Takes the first group the list offers, so the case does not depend on a certain id.
    w.dbc_artgroup->SetKeyValue(groups->ValueAt(0, groupKey));
    ASSERT_FALSE(LookupValueIsEmpty(w.dbc_artgroup));
    w.chk_accepted->setChecked(true);
    // This time the start of the range sets the lock, and everything filled above must be gone
    // right after it.
    w.de_form_inv->SetDate(qiro::ToDateTime(QDate(2026, 12, 1)));
    ASSERT_TRUE(w.ItemFiltersLocked());
    EXPECT_TRUE(w.ce_part->text().isEmpty());
    EXPECT_TRUE(LookupValueIsEmpty(w.dbc_artgroup));
    EXPECT_FALSE(w.chk_accepted->isChecked());
    // The widgets have different classes, so the list is typed as QWidget pointers to allow one
    // loop.
    for (QWidget *locked : std::initializer_list<QWidget *>{w.dbc_artgroup, w.ce_part, w.ce_inv_partnumber,
                                                             w.dbc_oradij, w.dbc_invbook, w.dbc_skill,
                                                             w.chk_accepted, w.chk_gar_margin})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // The part picked before does not come back into the statement.
    w.de_form_inv->SetDate(NoDate);
    EXPECT_FALSE(w.ItemFiltersLocked());
    EXPECT_TRUE(w.ce_part->isEnabled() && w.chk_accepted->isEnabled());
    w.SetChosenFields({WfItemFieldText(0)});
    w.e_licplate->setText(QStringLiteral("SIS-9"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The lock emptied the text of the box; the id behind it must have gone too, or an invisible
    // part would still narrow the search.
    EXPECT_FALSE(w.LastSql().contains(QStringLiteral("i.art_id")));
}

// A saved set must hold the ids behind picked values as well as their codes, or a loaded set could
// only search by text. The second half deals with Escape and the grid's filter.
TEST_F(WfItemSearchWindow, SavedSetsKeepThePickedLabourAndMenuIdsAndEscapeGoesBackFirst)
{
    const auto make = catalogueMake();
    const auto dropSets = [] { serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 113")); };
    dropSets();
    const auto cleanup = qScopeGuard(dropSets);
    TSlotOverride labour(TWorkshopServices::LabourCodeHook(), [](TLabourCodeRequest &r) {
        r.code = QStringLiteral("OLAJ01");
        r.labourId = 77;
        return true;
    });
    TSlotOverride fcj(TWorkshopServices::FcjMenuJobHook(), [](TFcjMenuJobRequest &r) {
        r.fcjId = 5;
        r.code = QStringLiteral("S02"); // the demo's menu 5
        return true;
    });
    seed(14961, QStringLiteral("SIS-961"));
    TWorkform_item_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    emit w.e_labour->OnButtonClick();
    emit w.ce_fcj->OnButtonClick();
    // An article group of the list, kept under both of its keys.
    const TDataSet *groups = w.dbc_artgroup->ListSource() ? w.dbc_artgroup->ListSource()->DataSet() : nullptr;
    // The case needs at least one article group to save and restore.
    ASSERT_TRUE(groups && groups->Active() && groups->RecordCount() > 0);
    const QString group = groups->ValueAt(0, groups->FindField(QStringLiteral("ARTGROUP_ID"))).toString();
    w.dbc_artgroup->SetKeyValue(group.toInt());
    choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
        s->e_sscname->setText(QStringLiteral("Olajcsere menü"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Reads one stored value of the set by its field id. The case starts with no sets for this
    // form, so the id alone is enough to find it.
    const auto stored = [](int key) {
        return serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 113 "
                                          "and ssc_field_id = %1")
                               .arg(key));
    };
    // Labour and menu each take two entries, the id and the code: 210 and 220 for the labour, 240
    // and 250 for the menu. The article group is written twice, under 280 and 450.
    EXPECT_EQ(stored(210), QStringLiteral("77"));
    EXPECT_EQ(stored(220), QStringLiteral("OLAJ01"));
    EXPECT_EQ(stored(240), QStringLiteral("5"));
    EXPECT_EQ(stored(250), QStringLiteral("S02"));
    EXPECT_EQ(stored(280), group);
    EXPECT_EQ(stored(450), group);
    // A set that holds the group under its first key only still brings it back.
    const QString setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null "
                                                     "and ssc_field_value = 'Olajcsere menü'"));
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 113 and ssc_field_id = 450"));
    // Emptied first, so the group found after loading can only have come from the set.
    w.dbc_artgroup->SetKeyValue(QVariant());
    {
        Tsscload_frm load(&w);
        ASSERT_TRUE(load.open_ssc(setId));
        w.Load_Search_Crit(&load);
    }
    // With key 450 deleted, the value must have been read from 280.
    EXPECT_EQ(w.dbc_artgroup->KeyValue().toString(), group);

    // Clearing switches the grid's filter off; Escape on the result goes back to the
    // criteria, and only there closes the window.
    w.e_licplate->setText(QStringLiteral("SIS-961"));
    w.SetChosenFields({WfItemFieldText(0)});
    // The picked labour and menu would be added to the search, so they are emptied to leave the
    // plate as the filter.
    w.e_labour->clear();
    w.ce_fcj->clear();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.pg_main->currentWidget(), w.ts_datas) << w.LastSql().toStdString();
    // A filter of the grid works on the loaded rows and is separate from the criteria. It is set
    // here so that clearing has something to switch off.
    w.data_grid->SetFilterConditions(
        {qiro::grid::FilterCondition{QStringLiteral("WKF_NUMBER"), qiro::grid::FilterCondition::NotBlank, QVariant()}});
    ASSERT_FALSE(w.data_grid->FilterConditions().empty());
    // On the result page Escape only goes back, so a user does not lose the window and its
    // criteria by pressing it once.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.pg_main->currentWidget(), w.ts_criteries);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.data_grid->FilterConditions().empty());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
