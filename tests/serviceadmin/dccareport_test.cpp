// The DCAA key-figure report: the figures from typed inputs and the server's outputs,
// the detail statements cut from their library, and the window against the reference
// server: the month's figures, its refusals, the print and export it hands on and the
// documents behind a figure.

#include "../repairorder/workformfixture.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "framework/sqlbuilders.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/dccadetails.h"
#include "serviceadmin/core/dccafigures.h"
#include "serviceadmin/reports/dccareport.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QMap>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// Checks the report at three depths: the figure calculation on hand-made values, the cutting of
// detail statements from a commented library, and the window against seeded orders and documents.
// A window test sets the month, types the inputs and runs the list, which fills one memory table
// for the workshop and one for the parts. It then focuses a figure's row and switches to the
// details page, which opens the statement belonging to that row's code. The order matters, because
// changing a filter empties the figures and a details page follows the row focused before the
// switch. Figures are looked up by their printed number, not by position.
double figure(const QList<TDccaFigure> &rows, const char *number)
{
    for (const TDccaFigure &f : rows)
        if (f.number == QLatin1String(number))
            return f.value;
    // A missing number fails the test without stopping it, and the -1 makes the caller's
    // comparison fail visibly too.
    ADD_FAILURE() << "no figure " << number;
    return -1;
}

TEST(DccaFigures, WorkshopRatiosRoundEachStepAndDivideByZeroAsZero)
{
    TDccaInputs in;
    in.workdays = 21;
    in.workshops = 1;
    in.bays = 4;
    in.indirect = 2.5;
    in.hours = 160;
    in.margin = 1;
    // The sold hours are not among the outputs given, so the figures that divide by them meet a
    // zero divisor.
    QVariantMap out{{"l_4_1dolg", 10}, {"l_5_jav_gkdb", 100}, {"l_8_1_prodtime", 120}};
    const QList<TDccaFigure> rows = DccaWorkshopFigures(in, out);
    ASSERT_EQ(rows.size(), 29);
    // 10 direct workers from the server plus the typed 2.5 indirect ones; the next figure is the
    // direct share, 10 / 12.5 = 80 percent.
    EXPECT_DOUBLE_EQ(figure(rows, "4"), 12.5);
    EXPECT_DOUBLE_EQ(figure(rows, "4.3"), 80);
    // No hours sold: the shares and per-head figures are 0, not a division fault.
    for (const char *n : {"7", "9", "10", "21", "22"})
        EXPECT_DOUBLE_EQ(figure(rows, n), 0) << n;
    // 100 / 21 = 4.76, then / 4 = 1.19 (not 100 / 84 = 1.1905 rounded once).
    EXPECT_DOUBLE_EQ(figure(rows, "11"), 1.19);
    // 160 typed hours less 120 productive ones leave 40, and 120 of 160 is the 75 percent checked
    // next.
    EXPECT_DOUBLE_EQ(figure(rows, "8.2"), 40);
    EXPECT_DOUBLE_EQ(figure(rows, "19"), 75);
    // Typed figures have no code, computed ones "c", the others their output.
    EXPECT_EQ(rows[0].code, QString());
    EXPECT_EQ(rows[3].code, QStringLiteral("c"));
    EXPECT_EQ(rows[4].code, QStringLiteral("l_4_1dolg"));
    // A figure's name may be put together from several language texts, and their order counts:
    // 1012345 comes before 1012344.
    EXPECT_EQ(rows[9].names, (QList<int>{1012346}));
    EXPECT_EQ(rows[16].names, (QList<int>{1012345, 1012344}));
    // The same inputs with a single 0 among them are incomplete, since 0 counts as not typed.
    EXPECT_FALSE(DccaInputsComplete(TDccaInputs{21, 1, 4, 0, 160, 1}));
    EXPECT_TRUE(DccaInputsComplete(in));
}

TEST(DccaFigures, OtherCustomersLeaveTheNamedGroupsOutButTheirShareIsTheServers)
{
    // The six named groups add up to 300 + 100 + 50 + 50 + 20 + 30 = 550 of the 1000 sold. The
    // server's own figure for the others is 250, deliberately different from the remaining 450, so
    // the two sources can be told apart.
    const QVariantMap out{{"p_1_listprice", 1200}, {"p_3_partsum", 1000}, {"p_4_elabe", 700},
                          {"p_6_1_wkf_not_gar", 300}, {"p_7_1_wkf_gar", 100},   {"p_8_1_egyeb", 250},
                          {"p_9_1_markaszerviz", 50},  {"p_10_1_flotta", 50},   {"p_11_1_fuggetlenszerviz", 20},
                          {"p_12_1_viszomtelado", 30}, {"p_17_storecount", 40}, {"p_18_1_aktiv", 30},
                          {"p_24_elfekvo", 10},        {"p_15_store", 400}};
    const QList<TDccaFigure> rows = DccaPartsFigures(out);
    ASSERT_EQ(rows.size(), 37);
    // List price less sales, 1200 - 1000; the next figure is sales less cost, 1000 - 700.
    EXPECT_DOUBLE_EQ(figure(rows, "2"), 200);
    EXPECT_DOUBLE_EQ(figure(rows, "5"), 300);
    // The remainder, 1000 - 550 = 450, and not the server's 250.
    EXPECT_DOUBLE_EQ(figure(rows, "8.1"), 450);
    // This share does use the server's value: 250 / 1000 = 25 percent.
    EXPECT_DOUBLE_EQ(figure(rows, "8.2"), 25);
    EXPECT_DOUBLE_EQ(figure(rows, "6.2"), 30);
    // 40 stocked articles less 30 active ones.
    EXPECT_DOUBLE_EQ(figure(rows, "18.2"), 10);
    // 10 of the 40 articles, as a percentage; the next figure sets the same 10 against the stock
    // value of 400, which is 2.5 percent.
    EXPECT_DOUBLE_EQ(figure(rows, "25.1"), 25);
    EXPECT_DOUBLE_EQ(figure(rows, "25.2"), 2.5);
    EXPECT_DOUBLE_EQ(figure(rows, "13.1"), 0);
}

TEST(DccaDetails, SectionsAreFoundByAnyOfTheirCodesAndDecorationsCut)
{
    // A section starts with a comment line listing its codes, with or without commas and with or
    // without a blank after the dashes, and ends at the semicolon. The part of a column alias
    // after the double underscore is no SQL for the server: it names the column's caption.
    const QStringList library = {
        QStringLiteral("--p_15_store, p_17_storecount"),
        QStringLiteral("select a.art_number s1__art_number,"),
        QStringLiteral(""),
        QStringLiteral("artname(1, a.art_id) s2__artname, a.art_id from article a;"),
        QStringLiteral("-- p_21_1_VOR p_21_2_VOR_count"),
        QStringLiteral("select o.number s1__ordernumber,"),
        QStringLiteral("a.art_number s2__art_number"),
        QStringLiteral("from orders o;"),
        QStringLiteral("--p_20_szervizfok"),
        QStringLiteral("select v.num || ' ' || a.art_number s1__vouchernumber_artnumber,"),
        QStringLiteral("b.num s2__ordernumber"),
        QStringLiteral("from v;"),
    };
    // The first case is found by the second code of its header and loses the blank line and the
    // semicolon. The third keeps its concatenated expression intact, because just the alias is
    // cut. The last three find nothing: "c" occurs inside p_17_storecount and an empty text inside
    // any line, so codes have to match as whole words.
    const struct
    {
        const char *code;
        QStringList lines;
        const char *s1, *s2;
    } cases[] = {
        {"p_17_storecount",
         {"select a.art_number s1,", "artname(1, a.art_id) s2, a.art_id from article a"},
         "art_number",
         "artname"},
        {"p_21_2_VOR_count", {"select o.number s1,", "a.art_number s2", "from orders o"}, "ordernumber", "art_number"},
        {"p_20_szervizfok",
         {"select v.num || ' ' || a.art_number s1,", "b.num s2", "from v"},
         "vouchernumber_artnumber",
         "ordernumber"},
        {"p_19_forgas", {}, "", ""},
        {"c", {}, "", ""},
        {"", {}, "", ""},
    };
    for (const auto &c : cases) {
        const TDccaDetailStatement st = DccaDetailStatement(library, QString::fromLatin1(c.code));
        EXPECT_EQ(st.lines, c.lines) << c.code;
        EXPECT_EQ(st.s1, QLatin1String(c.s1)) << c.code;
        EXPECT_EQ(st.s2, QLatin1String(c.s2)) << c.code;
    }
    // The window's own library has a statement for each workshop output, none for the
    // figures it computes.
    for (const char *code : {"l_4_1dolg", "l_5_jav_gkdb", "l_6_1_gar_hours", "l_6_2_not_gar_hours", "l_8_1_prodtime",
                             "l_12_labours", "l_15_parts"})
        EXPECT_FALSE(DccaDetailStatement(DccaDetailLibrary(), QString::fromLatin1(code)).lines.isEmpty()) << code;
}

// The window over repair orders of March 2031, a month no other case uses.
class DccaReportWindow : public workformtest::WorkformSuite
{
protected:
    // Logging in comes before the seeding, which asks for the current site and brand. The rows are
    // written with "insert or replace" under fixed ids, so running SetUp for a further test
    // overwrites them instead of colliding.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
        seedWorkers();
        // Order 14701 (warranty) and 14702 (customer), opened in February for cars that
        // arrived in March; 4.5 productive hours in March by one worker on both.
        seedOrder(14701, 3, {{2, 2, 8000, 0}});
        seedOrder(14702, 1, {{2, 3, 10000, 0}, {1, 2, 5000, 10}});
        // The times hang on the jobs, whose ids are the order's id times ten: 147010 and 147020. 2
        // + 2.5 hours give the 4.5 expected later.
        serverSql(QStringLiteral("insert or replace into productive_times (pt_id, cus_link_id, job_id, w_start, "
                                 "w_end, hours) values (14701, 14709, 147010, '2031-03-04 08:00:00', '2031-03-04 "
                                 "10:00:00', 2), (14702, 14709, 147020, '2031-03-05 08:00:00', '2031-03-05 10:30:00', "
                                 "2.5)"));
        seedDocuments();
    }

    // The direct workers: 14709 employed since 2030, 14710 left in February, 14711 in a
    // group without a work type. None of them works at a site of the stand-in's users.
    void seedWorkers()
    {
        // The work type decides whether a group's members count as direct workers, so the second
        // group gets none.
        serverSql(QStringLiteral("insert or replace into custype (custype_id, code, description, standard_flag, "
                                 "worktype_id) values (14720, 'DCAW', 'DCAA szerelők', 'D', 1), (14721, 'DCAO', 'DCAA "
                                 "irodisták', 'D', null)"));
        for (int id : {14709, 14710, 14711}) {
            serverSql(QStringLiteral("insert or replace into cus_link (cus_link_id, cus_id, cus_link_name) values "
                                     "(%1, 1, 'DCAA Szerelő %1')")
                          .arg(id));
            // The link takes the worker's own id as its key, which keeps the ids unique without
            // another counter.
            serverSql(QStringLiteral("insert or replace into custype_link (custype_link_id, cus_link_id, custype_id) "
                                     "values (%1, %1, %2)")
                          .arg(id)
                          .arg(id == 14711 ? 14721 : 14720));
            // An open end means still employed. 14710's last day is 28 February, one day before
            // the reported month begins.
            serverSql(QStringLiteral("insert or replace into cus_link_validity_dates (validity_id, cus_link_id, "
                                     "valid_from, valid_to) values (%1, %1, '2030-01-01 00:00:00', %2)")
                          .arg(id)
                          .arg(id == 14710 ? QStringLiteral("'2031-02-28 00:00:00'") : QStringLiteral("null")));
        }
    }

    // The documents the orders were closed with. 14701: a warranty internal voucher with
    // 2 labour hours and a part of 2000 (list 2000). 14702: a service invoice with 3
    // labour hours for 30000, a delivery note with two parts for 9000 (list 5000 each,
    // issued at 3000 each), and an April invoice of one more hour that March leaves out.
    // A counter sale of 500 (list 600) has no repair order.
    void seedDocuments()
    {
        const QString s = QString::number(site());
        // The prefix carries payment type 3, the same as order 14701, and marks the voucher as a
        // warranty one.
        serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, wptype_id, description) "
                                 "values (14790, 'DCG', 3, 'DCAA garancia')"));
        serverSql(QStringLiteral("insert or replace into article (art_id, art_number, art_name) values (14751, "
                                 "'DCA-PART', 'DCAA fékbetét')"));
        serverSql(QStringLiteral("insert or replace into internal_voucher_head (voucher_id, voucher_prefix, "
                                 "voucher_year, voucher_serial, prefix_id, voucher_date, site_id, car_id, wkf_id) values "
                                 "(14701, 'DCG', 2031, 14701, 14790, '2031-03-06 12:00:00', %1, 14701, 14701)")
                      .arg(s));
        // In a voucher item type 2 is labour and 1 a part: 2 x 8000 = 16000 and one part of 2000.
        // The labour row has no article.
        serverSql(QStringLiteral("insert or replace into internal_voucher_item (item_id, voucher_id, item_no, witemtype, "
                                 "art_id, quantity, q_multiplayer, list_price, value) values (1470101, 14701, 1, 2, "
                                 "null, 2, 1, 8000, 16000), (1470102, 14701, 2, 1, 14751, 1, 1, 2000, 2000)"));
        // 14702 and 14703 belong to the same order but to different months, so the month is told
        // by the invoice and not by the order. 14704 has neither car nor order.
        serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
                                 "cus_id, create_date, site_id, car_id, wkf_id) values (14702, 2, 'DCS', 2031, 14702, 2, "
                                 "'2031-03-12 10:00:00', %1, 14702, 14702), (14703, 2, 'DCS', 2031, 14703, 2, "
                                 "'2031-04-02 10:00:00', %1, 14702, 14702), (14704, 1, 'DCP', 2031, 14704, 2, "
                                 "'2031-03-20 10:00:00', %1, null, null)")
                      .arg(s));
        // Here the booked column separates labour (2) from parts (1). The April invoice's hour
        // would raise the sold hours from 3 to 4 if it were counted.
        serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, "
                                 "art_id, quantity, q_multiplayer, list_price, netto) values (1470201, 14702, 1, 1, 2, "
                                 "null, 3, 1, 10000, 30000), (1470301, 14703, 1, 1, 2, null, 1, 1, 10000, 10000), "
                                 "(1470401, 14704, 1, 1, 1, 14751, 1, 1, 600, 500)"));
        serverSql(QStringLiteral("insert or replace into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                                 "shipment_serial, cus_id, shipment_date, create_date, site_id, car_id, wkf_id) values "
                                 "(14702, 'DCL', 2031, 14702, 2, '2031-03-10', '2031-03-10 09:00:00', %1, 14702, 14702)")
                      .arg(s));
        // The stock movement holds the cost: 2 x 3000 = 6000. The delivery note's item points to
        // it by id; the voucher item and the counter sale point to none and so add no cost.
        serverSql(QStringLiteral("insert or replace into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice, movetype_id) values (14751, 14751, 14751, 2, 3000, 4)"));
        // The list value is 2 x 5000 = 10000 and the net 9000, the ten percent discount of the
        // order's own line.
        serverSql(QStringLiteral("insert or replace into shipment_item (sh_item_id, shipment_id, art_number, quantity, "
                                 "workitem_type, art_id, q_multiplayer, list_price, netto, storemove_id) values "
                                 "(1470201, 14702, 'DCA-PART', 2, 1, 14751, 1, 5000, 9000, 14751)"));
    }

    // An order line as it goes into work_item: kind 2 is labour and 1 a part, and the discount is
    // in percent.
    struct Line
    {
        int kind;
        double quantity, price, discount;
    };

    // Derives the other keys from the order's id, the job as id x 10 and the items as id x 100 +
    // n, so 14701 gives job 147010 and item 1470101. Orders do not overlap while they have fewer
    // than 100 lines. The owner and payer are the same customer.
    void seedOrder(int id, int payType, const QList<Line> &lines)
    {
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, brand_id) values "
                                 "(%1, 'DCA-%1', 'VINDCA%1', %2)")
                      .arg(id)
                      .arg(dm->CurrentBrandId()));
        serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                                 "cre_date, arrdate, wkstat_id, wptype_id, worktype_id, payer, owner, site_id, "
                                 "brand_id) values (%1, %1, 'DCA', 2031, %1, '2031-02-27 09:00:00', '2031-03-03 "
                                 "08:30:00', 2, %2, 1, 2, 2, %3, %4)")
                      .arg(id)
                      .arg(payType)
                      .arg(site())
                      .arg(dm->CurrentBrandId()));
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, description, job_status, "
                                 "orign_id, wptype_id) values (%1, %2, 'Szerviz', 'Javítás', 2, 3, %3)")
                      .arg(id * 10)
                      .arg(id)
                      .arg(payType));
        // Counts from 1 and serves both as the end of the item's key and as its position in the
        // job.
        int n = 0;
        for (const Line &l : lines) {
            ++n;
            serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                     "quantity, price, discount, tax_rate, item_no, wkstat_id) values (%1, %2, %3, "
                                     "'Tétel', %4, %5, %6, 27, %7, 2)")
                          .arg(id * 100 + n)
                          .arg(id * 10)
                          .arg(l.kind)
                          .arg(l.quantity)
                          .arg(l.price)
                          .arg(l.discount)
                          .arg(n));
        }
    }

    // Takes in the documents of 6 to 20 March and leaves out the invoice of 2 April. It must run
    // before the list, since the window opens with another month preset.
    static void setMarch(TDCCA_report_frm &w)
    {
        w.dates->SetFromDate(qiro::ToDateTime(QDate(2031, 3, 1)));
        w.dates->SetToDate(qiro::ToDateTime(QDate(2031, 3, 31)));
    }

    // Fills the six figures the list waits for. None may be 0, because that counts as missing. The
    // 2.5 indirect workers are used again in an expectation.
    static void typeInputs(TDCCA_report_frm &w)
    {
        w.ce_workdays->setValue(20);
        w.ce_manufacure->setValue(1);
        w.ce_workplace->setValue(4);
        w.improd_workers->setValue(2.5);
        w.ce_hours->setValue(160);
        w.ce_fedezet->setValue(1000);
    }

    // An inactive table is never read: the loop does not start and the lookup ends as a failure
    // with -1.
    static double value(TZMemTable *t, const char *number)
    {
        for (int i = 0; t->Active() && i < t->RecordCount(); ++i)
            if (t->ValueAt(i, t->FieldByName(QStringLiteral("rownum"))).toString() == QLatin1String(number))
                return t->ValueAt(i, t->FieldByName(QStringLiteral("value"))).toDouble();
        ADD_FAILURE() << "no figure " << number;
        return -1;
    }

    // Unlike the lookup of a value, a missing number is reported by -1 alone and left to the
    // caller. The result is a record position, which has to be translated before it is used as a
    // row of the grid.
    static int rowOf(TZMemTable *t, const char *number)
    {
        for (int i = 0; t->Active() && i < t->RecordCount(); ++i)
            if (t->ValueAt(i, t->FieldByName(QStringLiteral("rownum"))).toString() == QLatin1String(number))
                return i;
        return -1;
    }

    // The sum of a list's column, or its row count when it has no such column.
    static double listTotal(TZRpcClientDBQuery *q, const char *column)
    {
        // FindField gives null for an unknown column, which is how a list without values is
        // recognised.
        TField *field = q->FindField(QLatin1String(column));
        if (!field)
            return q->RecordCount();
        double total = 0;
        for (int i = 0; i < q->RecordCount(); ++i)
            total += q->ValueAt(i, field).toDouble();
        return total;
    }

    // Searches the parameters of the requests the server recorded, as compact JSON text. Later
    // matches overwrite earlier ones, so the last call remains; with no match the object is empty.
    QJsonObject lastCallOf(const QString &procedure)
    {
        QJsonObject found;
        for (const auto &r : s_server->requests()) {
            const QString text = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
            if (text.contains(procedure))
                found = QJsonObject{{"params", QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact))}};
        }
        return found;
    }
};

TEST_F(DccaReportWindow, TheMonthsFiguresComeFromTheTypedInputsAndTheServer)
{
    bool reached = false;
    // The callback runs while the opener at the end of this test is still waiting for the modal
    // window, so it has to finish by closing the window itself.
    choosertest::OnModal<TDCCA_report_frm> drive([&](TDCCA_report_frm *w) {
        reached = true;
        // The previous month is preset; "Lista" waits for the six required figures.
        EXPECT_EQ(qiro::ToQDate(w->dates->FromDate()).day(), 1);
        EXPECT_FALSE(w->listaBitBtn->isEnabled());
        setMarch(*w);
        typeInputs(*w);
        // The parts figures of a brand take its article group, which the stand-in does
        // not keep: every brand is asked for.
        w->dbc_brand->SetKeyValue(QVariant());
        // One figure back at 0 is enough to disable the button, although the other five are
        // filled.
        w->improd_workers->setValue(0);
        EXPECT_FALSE(w->listaBitBtn->isEnabled());
        w->improd_workers->setValue(2.5);
        ASSERT_TRUE(w->listaBitBtn->isEnabled());
        EXPECT_FALSE(w->b_print_s->isEnabled() || w->b_xls_p->isEnabled());
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        TZMemTable *lab = w->mem_labstat();
        ASSERT_TRUE(lab->Active());
        ASSERT_EQ(lab->RecordCount(), 29);
        // The direct workers and the typed indirect ones.
        EXPECT_DOUBLE_EQ(value(lab, "4"), value(lab, "4.1") + 2.5);
        // Both orders have documents in March, though they were opened in February.
        EXPECT_DOUBLE_EQ(value(lab, "5"), 2);
        // The voucher's 2 warranty hours; the next figure is the invoice's 3, without the April
        // hour.
        EXPECT_DOUBLE_EQ(value(lab, "6.1"), 2);
        EXPECT_DOUBLE_EQ(value(lab, "6.2"), 3);
        // The warranty share of the hours sold: 2 / (2 + 3) = 40 percent.
        EXPECT_DOUBLE_EQ(value(lab, "7"), 40);
        EXPECT_DOUBLE_EQ(value(lab, "8.1"), 4.5);
        // The labour invoiced to the customer; the 16000 of the warranty voucher are not in it.
        EXPECT_DOUBLE_EQ(value(lab, "12"), 30000);
        // Parts on every document of the orders; the April invoice is outside March.
        EXPECT_DOUBLE_EQ(value(lab, "15"), 11000);
        // Parts sold: the orders' documents and the counter sale.
        TZMemTable *parts = w->mem_partstat();
        // 2000 + 9000 + 500 = 11500. The list prices in the next check are 2000 + 10000 + 600 =
        // 12600, and their difference is the 1100 after that.
        EXPECT_DOUBLE_EQ(value(parts, "3"), 11500);
        EXPECT_DOUBLE_EQ(value(parts, "1"), 12600);
        EXPECT_DOUBLE_EQ(value(parts, "2"), 1100);
        // 2 x 3000 from the stock movement; 11500 - 6000 leaves the 5500 checked next.
        EXPECT_DOUBLE_EQ(value(parts, "4"), 6000);
        EXPECT_DOUBLE_EQ(value(parts, "5"), 5500);
        // The same 11500 divided by who paid: 9000 on the customer's order, 2000 on warranty, and
        // the remaining 500 from the counter sale.
        EXPECT_DOUBLE_EQ(value(parts, "6.1"), 9000);
        EXPECT_DOUBLE_EQ(value(parts, "7.1"), 2000);
        EXPECT_DOUBLE_EQ(value(parts, "8.1"), 500);
        // A ratio's unit is joined from two with a slash.
        const QString unit =
            lab->ValueAt(rowOf(lab, "10"), lab->FieldByName(QStringLiteral("megyseg"))).toString();
        EXPECT_TRUE(unit.contains(u'/')) << unit.toStdString();
        EXPECT_TRUE(w->b_print_s->isEnabled() && w->b_xls_s->isEnabled() && w->b_print_p->isEnabled());
        // The class "other" sends -1 and keeps the seeded cars; a class the stand-in's
        // cars are not of finds none. Either change empties the figures first.
        w->dbc_vehicleclass->SetKeyValue(-1);
        EXPECT_FALSE(lab->Active());
        EXPECT_FALSE(w->b_print_s->isEnabled());
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(value(lab, "5"), 2);
        // The result alone cannot show that the class was sent, as it equals the one without a
        // filter, so the recorded request is inspected as well.
        EXPECT_TRUE(lastCallOf(QStringLiteral("DCCA_report")).value("params").toString().contains(
            QStringLiteral("-1")));
        w->dbc_vehicleclass->SetKeyValue(1);
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(value(lab, "5"), 0);
        w->reject();
    });
    // Opens the window the way a menu entry does, by its registered name. The registration was
    // made in SetUp.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_DCCA_report"), {}, QString(), QStringLiteral("Open_DCCA_report")});
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_DCCA_report")));
    // Returns when the callback has rejected the window. The flag afterwards shows that the
    // callback really ran.
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

TEST_F(DccaReportWindow, PrintAndExportNameTheSideAndAFigureOpensItsRepairOrders)
{
    QList<TGridExportPrintArgs> handed;
    // The handler is replaced for the whole program, so the guard puts the previous one back even
    // when a failed assertion leaves the test early.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    QList<int> opened;
    // Records which order would be opened, so no repair order window appears.
    TSlotOverride open(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened << r.workOrderId;
        return false;
    });
    TDCCA_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setMarch(w);
    typeInputs(w);
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    ASSERT_TRUE(w.mem_labstat()->Active());
    QTest::mouseClick(w.b_print_s, Qt::LeftButton);
    QTest::mouseClick(w.b_xls_p, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 2);
    // A button grants just its own action: the workshop print button allows no export, and the
    // parts export button further down allows no print.
    EXPECT_TRUE(handed[0].printAllowed && !handed[0].exportAllowed);
    EXPECT_TRUE(handed[0].title.endsWith(GetLangText(1000079, QStringLiteral("Szerviz"))));
    EXPECT_EQ(handed[0].control, w.cxGrid_labstat);
    EXPECT_EQ(handed[0].orientation, 1);
    // The report's heading begins with the chosen period, written by the same helper the
    // expectation uses.
    EXPECT_TRUE(handed[0].reportTitle.startsWith(DateRangeText(QDate(2031, 3, 1), QDate(2031, 3, 31))))
        << handed[0].reportTitle.toStdString();
    EXPECT_TRUE(!handed[1].printAllowed && handed[1].exportAllowed);
    EXPECT_EQ(handed[1].control, w.cxgrid_partstat);
    // A typed figure has no list: its details page cannot be entered.
    w.tv_labstat->SetFocusedRowIndex(0);
    w.pg_labour->setCurrentIndex(1);
    EXPECT_EQ(w.pg_labour->currentIndex(), 0);
    // A double click on it shows the details page anyway, with nothing listed.
    int shownColumn = 0;
    while (shownColumn < w.tv_labstat->model()->columnCount() && w.tv_labstat->isColumnHidden(shownColumn))
        ++shownColumn;
    const QPoint cell = w.tv_labstat->visualRect(w.tv_labstat->model()->index(0, shownColumn)).center();
    // The single click focuses the row first, as a real double click would.
    QTest::mouseClick(w.tv_labstat->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(w.tv_labstat->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(w.pg_labour->currentIndex(), 1);
    EXPECT_FALSE(w.Q_labdetail()->Active());
    // Back to the figures, because the list is opened by the change to the details page.
    w.pg_labour->setCurrentIndex(0);
    ASSERT_EQ(w.pg_labour->currentIndex(), 0);
    // The other hours sold list the customer order with its hours.
    const int row = rowOf(w.mem_labstat(), "6.2");
    ASSERT_GE(row, 0);
    // The grid may order its rows differently from the table, so the record position is translated
    // into a grid row.
    w.tv_labstat->SetFocusedRowIndex(w.tv_labstat->Engine().indexOfPosition(row));
    w.pg_labour->setCurrentIndex(1);
    ASSERT_EQ(w.pg_labour->currentIndex(), 1);
    TZRpcClientDBQuery *q = w.Q_labdetail();
    ASSERT_TRUE(q->Active());
    // The order's April invoice is outside the period. With it the hours below would be 4 instead
    // of 3.
    ASSERT_EQ(q->RecordCount(), 1);
    // The serial is padded to six digits in the shown number.
    EXPECT_EQ(q->ValueAt(0, q->FindField(QStringLiteral("s1"))).toString(), QStringLiteral("DCA-2031/014702"));
    EXPECT_DOUBLE_EQ(q->ValueAt(0, q->FindField(QStringLiteral("value"))).toDouble(), 3);
    // The caption follows the figure: an order number here, the worker's title when the direct
    // workers are listed below.
    EXPECT_EQ(w.tv_lab_detail->GetColumn(0)->Caption(), GetLangText(1004082, QStringLiteral("Workform number")));
    QTest::mouseClick(w.btn_details, Qt::LeftButton);
    EXPECT_EQ(opened, QList<int>{14702});
    // The direct workers are the employed ones of a work-type group, at the site when one
    // is chosen: the seeded ones work at none.
    const auto workerNames = [&w] {
        QStringList names;
        w.pg_labour->setCurrentIndex(0);
        const int row = rowOf(w.mem_labstat(), "4.1");
        if (row < 0)
            return names;
        w.tv_labstat->SetFocusedRowIndex(w.tv_labstat->Engine().indexOfPosition(row));
        w.pg_labour->setCurrentIndex(1);
        TZRpcClientDBQuery *q = w.Q_labdetail();
        for (int i = 0; q->Active() && i < q->RecordCount(); ++i)
            names << q->ValueAt(i, q->FindField(QStringLiteral("s1"))).toString();
        return names;
    };
    EXPECT_FALSE(workerNames().contains(QStringLiteral("DCAA Szerelő 14709")));
    // An empty site stands for all sites. The figures have to be listed again before the workers'
    // row is looked up.
    w.dbc_site->SetKeyValue(QVariant());
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    const QStringList names = workerNames();
    EXPECT_TRUE(names.contains(QStringLiteral("DCAA Szerelő 14709"))) << names.join(u'|').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("DCAA Szerelő 14710")));
    EXPECT_FALSE(names.contains(QStringLiteral("DCAA Szerelő 14711")));
    EXPECT_EQ(w.tv_lab_detail->GetColumn(0)->Caption(), GetLangText(1003121, QStringLiteral("Dolgozó")));
    // The figure and its list have to follow the same rule, so the count equals the number of
    // names.
    EXPECT_DOUBLE_EQ(value(w.mem_labstat(), "4.1"), names.size());
}

TEST_F(DccaReportWindow, EveryServerFigureOpensItsListAndAReceiptItsVoucher)
{
    // A receipt into stock in March: the received articles list its voucher.
    serverSql(QStringLiteral("insert or replace into article (art_id, art_number, art_name) values (14761, "
                             "'DCA-ART', 'DCAA alkatrész')"));
    serverSql(QStringLiteral("insert or replace into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "voucher_date, site_id) values (14761, 'DCB', 2031, 14761, '2031-03-10 10:00:00', %1)")
                  .arg(site()));
    // Movement type 1 with a target stock and site is a receipt, in contrast to the type 4 used
    // for the sold parts. Two pieces of one article arrive.
    serverSql(QStringLiteral("insert or replace into storemove (storemove_id, voucher_id, art_id, quantity, "
                             "certified_purchprice, movetype_id, to_stock_id, to_site, record_create_date) values "
                             "(14761, 14761, 14761, 2, 1500, 1, 1, %1, '2031-03-10 10:00:00')")
                  .arg(site()));
    QList<int> viewed;
    // Notes the voucher's id, so the viewer does not open.
    TSlotOverride view(TPartsServices::ViewMoveVoucherSlot(), [&viewed](QWidget *, int id) { viewed << id; });
    TDCCA_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setMarch(w);
    typeInputs(w);
    // Parts lists of a brand take its article group; no brand takes every article.
    w.dbc_brand->SetKeyValue(QVariant());
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    // Every workshop figure of the server lists what is behind it.
    TZMemTable *lab = w.mem_labstat();
    // Counts the lists opened. If the figures were missing, the loop would pass without checking
    // anything, and the count afterwards catches that.
    int workshopLists = 0;
    for (int i = 0; lab->Active() && i < lab->RecordCount(); ++i) {
        const QString code = lab->ValueAt(i, lab->FieldByName(QStringLiteral("code"))).toString();
        // Typed figures have no code and computed ones have "c", and neither has a statement
        // behind it.
        if (code.isEmpty() || code == QLatin1String("c"))
            continue;
        // The tab reports a change only when the page differs, so it goes back to the figures
        // before another row is focused.
        w.pg_labour->setCurrentIndex(0);
        w.tv_labstat->SetFocusedRowIndex(w.tv_labstat->Engine().indexOfPosition(i));
        w.pg_labour->setCurrentIndex(1);
        EXPECT_TRUE(w.Q_labdetail()->Active()) << code.toStdString();
        // A list adds up to its figure: its values, or its rows where it has none.
        const double figure = lab->ValueAt(i, lab->FieldByName(QStringLiteral("value"))).toDouble();
        EXPECT_DOUBLE_EQ(listTotal(w.Q_labdetail(), "value"), figure) << code.toStdString();
        ++workshopLists;
    }
    EXPECT_EQ(workshopLists, 7);
    TZMemTable *parts = w.mem_partstat();
    ASSERT_TRUE(parts->Active());
    // The 2 pieces received are one article, so the figure is 1.
    EXPECT_DOUBLE_EQ(value(parts, "22"), 1);
    // The parts grid and its buttons are on the other tab, which must be in front before the
    // button there can be clicked.
    w.pg->setCurrentWidget(w.ts_parts);
    int lists = 0;
    for (int i = 0; i < parts->RecordCount(); ++i) {
        const QString code = parts->ValueAt(i, parts->FieldByName(QStringLiteral("code"))).toString();
        // p_19_forgas is passed over like the typed and computed figures, so the count of 21 at
        // the end does not include it.
        if (code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("p_19_forgas"))
            continue;
        w.pg_parts->setCurrentIndex(0);
        w.tv_part_stat->SetFocusedRowIndex(w.tv_part_stat->Engine().indexOfPosition(i));
        w.pg_parts->setCurrentIndex(1);
        EXPECT_EQ(w.pg_parts->currentIndex(), 1) << code.toStdString();
        EXPECT_TRUE(w.q_partsdetail()->Active()) << code.toStdString();
        ++lists;
        // The sales lists add up to their figures, each in its own column.
        static const struct
        {
            const char *code, *column;
        } sums[] = {{"p_1_listprice", "listprice"}, {"p_3_partsum", "value"},   {"p_4_elabe", "elabe"},
                    {"p_6_1_wkf_not_gar", "value"}, {"p_7_1_wkf_gar", "value"}};
        for (const auto &sum : sums)
            if (code == QLatin1String(sum.code)) {
                EXPECT_DOUBLE_EQ(listTotal(w.q_partsdetail(), sum.column),
                                 parts->ValueAt(i, parts->FieldByName(QStringLiteral("value"))).toDouble())
                    << sum.code;
            }
        // What follows concerns the received articles alone, the figure with a voucher to open.
        if (code != QLatin1String("p_22_bevett"))
            continue;
        TZRpcClientDBQuery *q = w.q_partsdetail();
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->ValueAt(0, q->FindField(QStringLiteral("s2"))).toString(), QStringLiteral("DCA-ART"));
        EXPECT_EQ(w.tv_partsdetail->GetColumn(1)->Caption(), GetLangText(1000389, QStringLiteral("Cikkszám")));
        // Pressed once in the whole loop while the receipt is listed, so exactly one voucher id is
        // expected at the end.
        QTest::mouseClick(w.ZBitBtn2, Qt::LeftButton);
    }
    EXPECT_EQ(lists, 21);
    EXPECT_EQ(viewed, QList<int>{14761});
}

// A counter sale counts under the dealer type its invoice was made with; an invoice
// without one takes the customer's (none here: the sale is "other").
TEST_F(DccaReportWindow, ACounterSaleCountsUnderTheDealerTypeOfItsInvoice)
{
    serverSql(QStringLiteral("update invoice set custype_dealer_flag = 'M' where inv_id = 14704"));
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, "
                             "create_date, site_id, custype_dealer_flag) values (14705, 7, 'DCP', 2031, 14705, 2, "
                             "'2031-03-21 10:00:00', %1, '')")
                  .arg(site()));
    serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, art_id, "
                             "quantity, q_multiplayer, list_price, netto) values (1470501, 14705, 1, 1, 1, 14751, 1, 1, "
                             "400, 300)"));
    // SetUp writes its own rows anew but knows nothing of 14705. Left on the server, its 300 would
    // raise the parts sold in the other tests from 11500 to 11800. The guard clears the rows even
    // when an assertion ends the test early; the items go before their invoice.
    const auto drop = qScopeGuard([] {
        serverSql(QStringLiteral("delete from inv_item where inv_id = 14705"));
        serverSql(QStringLiteral("delete from invoice where inv_id = 14705"));
        serverSql(QStringLiteral("update invoice set custype_dealer_flag = null where inv_id = 14704"));
    });
    TDCCA_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setMarch(w);
    typeInputs(w);
    w.dbc_brand->SetKeyValue(QVariant());
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    TZMemTable *parts = w.mem_partstat();
    // Figure 9.1 is just the way into the list: its rows carry a column for each group of
    // customers, so both invoices can be read in one place.
    const int row = rowOf(parts, "9.1");
    ASSERT_GE(row, 0);
    w.pg->setCurrentWidget(w.ts_parts);
    w.tv_part_stat->SetFocusedRowIndex(w.tv_part_stat->Engine().indexOfPosition(row));
    w.pg_parts->setCurrentIndex(1);
    TZRpcClientDBQuery *q = w.q_partsdetail();
    ASSERT_TRUE(q->Active());
    // Keyed by invoice, so the comparison does not depend on the order of the rows.
    QMap<int, QPair<double, double>> byInvoice; // other, contracted workshops
    for (int i = 0; i < q->RecordCount(); ++i)
        byInvoice.insert(q->ValueAt(i, q->FindField(QStringLiteral("inv_id"))).toInt(),
                         {q->ValueAt(i, q->FindField(QStringLiteral("value"))).toDouble(),
                          q->ValueAt(i, q->FindField(QStringLiteral("markaszerviz"))).toDouble()});
    // An amount stands in one column and is 0 in the other: the 500 with flag 'M' under the
    // contracted workshops, the 300 without a flag under the others. Comparing whole maps also
    // proves that the documents of the repair orders are not listed.
    const QMap<int, QPair<double, double>> expected{{14704, {0, 500}}, {14705, {300, 0}}};
    EXPECT_EQ(byInvoice, expected);
}

// The typed figures are required: an empty (0) one is marked, a typed one is not, and the
// window says which is missing when asked to save nothing empty.
TEST_F(DccaReportWindow, TheTypedFiguresAreMarkedRequiredWhileEmpty)
{
    TDCCA_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The bytes are in the order blue, green, red: B0, B0, FF, which is a light red.
    const QColor empty = qiro::ColorFromBGR(0xB0B0FF);
    // The six figures the list waits for and the two that start with a default.
    const QList<QAbstractSpinBox *> typed{w.ce_workdays,  w.ce_manufacure, w.ce_workplace,    w.improd_workers,
                                          w.ce_hours,     w.ce_fedezet,    w.ce_hospice_days, w.ce_forgas};
    for (QAbstractSpinBox *box : typed) {
        // Names the box in the failure text, since the checks below are the same for all eight.
        SCOPED_TRACE(box->objectName().toStdString());
        TZCustomRequiredField *mark = GetRequiredField(box);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->Required());
    }
    // The two with a default start filled; the others start empty.
    EXPECT_EQ(w.ce_hospice_days->palette().color(QPalette::Base), QApplication::palette(w.ce_hospice_days).color(QPalette::Base));
    EXPECT_EQ(w.ce_workdays->palette().color(QPalette::Base), empty);
    w.ce_workdays->setFocus();
    // Selecting the 0 first makes the typed digits replace it instead of being added to it.
    w.ce_workdays->selectAll();
    QTest::keyClicks(w.ce_workdays, QStringLiteral("21"));
    EXPECT_EQ(w.ce_workdays->value(), 21);
    // The mark goes as soon as a value is typed, while the box still has the focus.
    EXPECT_EQ(w.ce_workdays->palette().color(QPalette::Base), QApplication::palette(w.ce_workdays).color(QPalette::Base));
    // The search goes on to the next empty figure once the work days are filled.
    EXPECT_EQ(FindEmptyRequiredControl(&w), w.ce_manufacure);
    w.close();
}

TEST_F(DccaReportWindow, CancelKeepsThePartsListsLayoutForTheNextOpening)
{
    {
        // The inner block destroys the first window before the second is built, so what the second
        // one shows comes from the stored layout.
        TDCCA_report_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.tv_part_stat->GetColumn(3)->SetVisible(false);
        auto *cancel = w.findChild<TZButton *>(QStringLiteral("b_cancel_p"));
        ASSERT_NE(cancel, nullptr);
        // The button is on the parts tab and can be clicked once that tab is in front.
        w.pg->setCurrentWidget(w.ts_parts);
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    TDCCA_report_frm again;
    // Checked before the window is shown: the layout is already applied when the window is
    // constructed.
    EXPECT_FALSE(again.tv_part_stat->GetColumn(3)->Visible());
    // Put back for the other cases.
    again.tv_part_stat->GetColumn(3)->SetVisible(true);
    // Shown and closed again so that the column made visible goes back into the stored layout.
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    again.close();
}

} // namespace
