// The labour performance list per worker: its conditions and payer block on their own,
// and the window against the reference server over April 2032, a month no other case
// uses: the printed list per worker and prefix with its summaries, the empty period, the
// worker group and the item export.

#include "../documents/documentstestsupport.h"
#include "pdfread.h"
#include "../repairorder/workformfixture.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/perflist.h"
#include "serviceadmin/reports/perflistworker.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// Checks the SQL pieces as text, with no server. A given worker decides alone and the group is
// ignored; with neither there is no condition.
TEST(PerfList, AWorkerWinsOverHisGroupAndThePrefixIsQuoted)
{
    EXPECT_EQ(PerfListWorkerCondition(14801, 14820), QStringLiteral(" and l.cus_link_id = 14801"));
    EXPECT_EQ(PerfListWorkerCondition(0, 14820),
              QStringLiteral(" and is_cus_link_in_custype( l.cus_link_id, 14820) <> 0"));
    EXPECT_TRUE(PerfListWorkerCondition(0, 0).isEmpty());
    // Only the ends given are bound; vouchers go by their day, the others by creation.
    const TPerfListFilters f = PerfListFilters(false, true, QStringLiteral("(x)"), 3);
    // With the start date off there is no lower bound and just :pto remains. The extra condition
    // is placed as it was given, and the site closes the list.
    EXPECT_EQ(f.invoice, QStringLiteral(" and i.create_date <= :pto and (x) and i.site_id = 3"));
    EXPECT_EQ(f.voucher, QStringLiteral(" and i.voucher_date <= :pto and (x) and i.site_id = 3"));
    // Nothing given leaves the filter empty, with no stray "and".
    EXPECT_TRUE(PerfListFilters(false, false, QString(), 0).invoice.isEmpty());
    // A quote inside a prefix has to be doubled, or it would end the SQL text early.
    const QString sql = PerfListDetailSql({QStringLiteral("O'B")}, QString(), f).join(u'\n');
    EXPECT_TRUE(sql.contains(QStringLiteral("w.wkf_prefix = 'O''B'"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("ido1")));
}

TEST(PerfList, ThePayerBlockTakesItsFivePayerTypesAndTotalsThem)
{
    // Makes six different figures from one base, so a mixed-up column shows. Base 1 gives 1, 10,
    // 2, 20, 3 and 30.
    const auto row = [](int type, double base) {
        return QVariantMap{{"WPTYPE_ID", type}, {"IDO1", base},     {"FT1", base * 10}, {"IDO2", base + 1},
                           {"FT2", base * 20},  {"IDO", base * 2 + 1}, {"FT", base * 30}};
    };
    // The rows come out of order and include type 5 with a large base of 100, which would stand
    // out in any total it slipped into.
    const QList<TPerfPayerRow> block = PerfListPayerBlock({row(1, 1), row(2, 2), row(5, 100), row(4, 3), row(7, 4)});
    ASSERT_EQ(block.size(), 6);
    // The block has a fixed order of its own, whatever the order of the input; type 0 is the
    // closing total.
    const QList<int> order{1, 4, 3, 6, 7, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(block.at(i).payType, order.at(i));
    // Types 1 and 2 are the customer's; 5 adds nothing.
    EXPECT_DOUBLE_EQ(block.at(0).values[0], 3);
    // The second figure adds types 1 and 2 as well: 10 + 20 = 30.
    EXPECT_DOUBLE_EQ(block.at(0).values[1], 30);
    // Payer type 3 has no input row and still keeps its place, with zeros.
    EXPECT_DOUBLE_EQ(block.at(2).values[0], 0);
    // The total is 1 + 2 + 3 + 4 = 10, without the 100 of type 5.
    EXPECT_DOUBLE_EQ(block.at(5).values[0], 1 + 2 + 3 + 4);
    EXPECT_DOUBLE_EQ(block.at(5).values[5], 30 * (1 + 2 + 3 + 4));
}

// With payer type columns the block has seven rows, as type 9 stands before the total. The 5 hours
// of type 2 appear neither under the customer nor in the total, which stays at 2.
TEST(PerfList, ThePayerListKeepsPayerNineAndLeavesTypeTwoOutOfItsBlock)
{
    const QList<TPerfPayerRow> block = PerfListPayerBlock(
        {QVariantMap{{"WPTYPE_ID", 2}, {"IDO", 5.0}}, QVariantMap{{"WPTYPE_ID", 9}, {"IDO", 2.0}}},
        TPerfListColumns::PayerType);
    ASSERT_EQ(block.size(), 7);
    EXPECT_EQ(block.at(5).payType, 9);
    EXPECT_DOUBLE_EQ(block.at(5).values[4], 2);
    EXPECT_DOUBLE_EQ(block.at(0).values[4], 0);
    EXPECT_DOUBLE_EQ(block.last().values[4], 2);
    EXPECT_EQ(PerfReceptionistCondition(14801), QStringLiteral(" and w.advisor = 14801"));
    EXPECT_TRUE(PerfReceptionistCondition(0).isEmpty());
    // In this form the group is matched by a subselect on custype_link, not by the server function
    // used for the prefix list.
    EXPECT_EQ(PerfListWorkerCondition(0, 14820, TPerfListColumns::PayerType),
              QStringLiteral(" and l.cus_link_id in (select cus_link_id from custype_link where custype_id = 14820)"));
}

// Seeds workers, repair orders and April 2032 vouchers under fixed ids, and offers the steps the
// tests share: set the period, print through the dialog, and read the PDF text or the ruled lines
// back. The rows go in with "insert or replace", so a repeated SetUp ends in the same state. The
// tests for July and August add their vouchers to the workers and repair orders made here, so
// changing these ids or payers touches them too.
class PerfListWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
        // The vouchers must belong to the session's own site and the cars to its brand, so both
        // are asked for and not fixed.
        const QString s = QString::number(site()), b = QString::number(dm->CurrentBrandId());
        serverSql(QStringLiteral("insert or replace into custype (custype_id, code, description, standard_flag, "
                                 "worktype_id) values (14820, 'PLSZ', 'PL szerelők', 'D', 1)"));
        serverSql(QStringLiteral("insert or replace into cus_link (cus_link_id, cus_id, cus_link_name, nls_name) values "
                                 "(14801, 1, 'PL Kovács Gábor', 'PL KOVACS GABOR'), (14802, 1, 'PL Németh Ádám', "
                                 "'PL NEMETH ADAM')"));
        // The second worker alone joins group 14820; the group filter test relies on the first
        // being left out.
        serverSql(QStringLiteral("insert or replace into custype_link (custype_link_id, cus_link_id, custype_id) values "
                                 "(14802, 14802, 14820)"));
        // Prefix PLG carries payer type 3, which puts its voucher into the warranty row of the
        // block.
        serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, wptype_id, description) values "
                                 "(14830, 'PLG', 3, 'PL garancia')"));
        // Three repair orders of three prefixes.
        for (const auto &[id, prefix] : {std::pair{14811, "PLA"}, std::pair{14812, "PLB"}, std::pair{14813, "PLC"}}) {
            // The car has the id of its repair order, and the plate follows from it: order 14811
            // has plate PL-14811.
            serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, brand_id) values "
                                     "(%1, 'PL-%1', 'VINPL%1', %2)")
                          .arg(id)
                          .arg(b));
            // The first arg fills %1 in all its places; the three-text arg after it fills %2 to %4
            // in one pass.
            serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, "
                                     "wkf_serial, cre_date, wkstat_id, site_id, brand_id) values (%1, %1, '%2', 2032, %1, "
                                     "'2032-04-01 08:00:00', 12, %3, %4)")
                          .arg(id)
                          .arg(QLatin1String(prefix), s, b));
        }
        // PLA: an invoice of 4 hours for 40000 shared 1 : 3, and an insurer's invoice of one
        // hour for 8000 by the first worker; a May invoice outside the month.
        serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, filing_prefix, "
                                 "create_date, site_id, wkf_id, insurance_id) values (14821, 2, 'PLS', 'PLS-2032/000001', "
                                 "'2032-04-05 10:00:00', %1, 14811, null), (14822, 2, 'PLS', 'PLS-2032/000002', "
                                 "'2032-04-06 10:00:00', %1, 14811, 1), (14825, 2, 'PLS', 'PLS-2032/000003', "
                                 "'2032-05-02 10:00:00', %1, 14811, null)")
                      .arg(s));
        // Item ids are the invoice id followed by 01. The May item of 5 hours for 50000 is there
        // to change the totals visibly if the date filter lets it in.
        serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, "
                                 "quantity, q_multiplayer, price, netto, wjobtype, cat_id) values (1482101, 14821, 1, 1, "
                                 "2, 4, 1, 10000, 40000, 1, 1), (1482201, 14822, 1, 1, 2, 1, 1, 8000, 8000, 1, 2), "
                                 "(1482501, 14825, 1, 1, 2, 5, 1, 10000, 50000, 1, 1)"));
        // PLB: a warranty internal voucher of 2 hours for 16000 in the body shop.
        serverSql(QStringLiteral("insert or replace into internal_voucher_head (voucher_id, voucher_prefix, "
                                 "voucher_year, voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, "
                                 "site_id, wkf_id) values (14823, 'PLG', 2032, 14823, 14830, '2032-04-07 10:00:00', 2, %1, "
                                 "14812)")
                      .arg(s));
        serverSql(QStringLiteral("insert or replace into internal_voucher_item (item_id, voucher_id, item_no, witemtype, "
                                 "quantity, q_multiplayer, price, value, wjobtype, cat_id) values (1482301, 14823, 1, 2, "
                                 "2, 1, 8000, 16000, 3, 1)"));
        // PLC: a delivery note of one free hour, 12000 at list price.
        serverSql(QStringLiteral("insert or replace into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                                 "shipment_serial, create_date, site_id, wkf_id) values (14824, 'PLL', 2032, 14824, "
                                 "'2032-04-08 10:00:00', %1, 14813)")
                      .arg(s));
        // Price and net value are 0 and the list price is 12000, so the hour counts at once but
        // the money appears only with the list price box ticked.
        serverSql(QStringLiteral("insert or replace into shipment_item (sh_item_id, shipment_id, art_number, quantity, "
                                 "workitem_type, q_multiplayer, price, netto, list_price, wjobtype, cat_id) values "
                                 "(1482401, 14824, 'PL-MUNKA', 1, 2, 1, 0, 0, 12000, 1, 1)"));
        // Each row ties a worker's hours to one item through exactly one of the last three
        // columns. Invoice item 1482101 has 1 and 3 hours, so its 40000 splits into 10000 and
        // 30000. The April rows add up to 1 + 3 + 1 + 2 + 1 = 8 hours.
        serverSql(QStringLiteral("insert or replace into labour_worker (labour_worker_id, witem_id, cus_link_id, "
                                 "inv_time, invitem_id, intvitem_id, shitem_id) values (14821, 0, 14801, 1, 1482101, "
                                 "null, null), (14822, 0, 14802, 3, 1482101, null, null), (14823, 0, 14801, 1, 1482201, "
                                 "null, null), (14824, 0, 14801, 2, null, 1482301, null), (14825, 0, 14802, 1, null, "
                                 "null, 1482401), (14826, 0, 14801, 5, 1482501, null, null)"));
    }

    // Sets both ends, the first and the last day of the month the seeded vouchers are in.
    static void setApril(Tfrmml &w)
    {
        w.dattol->SetDate(qiro::ToDateTime(QDate(2032, 4, 1)));
        w.datig->SetDate(qiro::ToDateTime(QDate(2032, 4, 30)));
    }

    // Prints the list into a PDF and gives its text, blanks of every kind as spaces.
    QString printedText(Tfrmml &w)
    {
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        // Declared after the fake printers, so the earlier backend is back in place before they
        // are destroyed.
        const auto restore = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
        // The folder is removed when this goes out of scope, so the PDF must be read before the
        // method returns.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ml.pdf"));
        // Set up before the click, because printing waits in this dialog until it is answered.
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            d->e_filename->setText(pdf);
            QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        // When the dialog did not appear, the messages shown instead explain the failure.
        EXPECT_TRUE(answer.answered()) << dialogs.messages().join(u'|').toStdString();
        return spaced(qiro::test::PdfLayoutText(pdf));
    }

    // Prepares the list's report in the print dialog and gives the lines it draws, each as
    // the texts of the printed row right under it, joined by "|".
    QStringList printedRules(Tfrmml &w)
    {
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
        QStringList rules;
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            using qiro::report::TBandElement;
            using qiro::report::TReportItem;
            // The items exist after the report is laid out, so it is prepared here without
            // printing.
            d->report->Prepare();
            const QList<TReportItem> &items = d->report->Items();
            for (const TReportItem &line : items) {
                if (line.kind != TBandElement::Line)
                    continue;
                // -1 means that no text has been found yet. The loop looks for the smallest top
                // edge at or below the rule on the same page: with a rule at 100 and texts at 102,
                // 102 and 115 it stops at 102.
                double top = -1;
                for (const TReportItem &t : items)
                    if (t.kind == TBandElement::Text && t.page == line.page && t.rect.top() >= line.rect.top() &&
                        !t.text.isEmpty() && (top < 0 || t.rect.top() < top))
                        top = t.rect.top();
                QStringList row;
                // Comparing the edges for equality works because top was copied from one of these
                // items; texts of one row share it.
                for (const TReportItem &t : items)
                    if (t.kind == TBandElement::Text && t.page == line.page && t.rect.top() == top && !t.text.isEmpty())
                        row << t.text;
                // A rule with no text under it gives an empty entry, so it still counts in the
                // number of rules.
                rules << row.join(u'|');
            }
            // Cancelled, as the layout was all that was needed; this also lets the click below
            // return.
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        EXPECT_TRUE(answer.answered()) << dialogs.messages().join(u'|').toStdString();
        return rules;
    }

    // Formatted numbers may use a no-break or narrow no-break space between thousands. Both sides
    // of a comparison go through here, so the kind of blank does not matter.
    static QString spaced(QString text)
    {
        return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    }

    // Formats an expected figure as the list prints it, two decimals and grouped thousands, so
    // that it can be looked for in the text.
    static QString number(double v) { return spaced(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), v)); }

    // Gives the first line holding the part, or an empty text when there is none, on which the
    // checks that follow fail.
    static QString lineWith(const QString &text, const QString &part)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(part))
                return line;
        return QString();
    }

    // The line a row head begins.
    static QString rowOf(const QString &text, const QString &head)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.trimmed().startsWith(head))
                return line;
        return QString();
    }

    // Reads the caption stored on the server for an id, so the tests do not repeat its wording.
    static QString lingual(const char *table, int id)
    {
        QString text;
        Tdata_mod::Instance()->GetLingualText(QLatin1String(table), id, 0, QString(), false, text);
        return text;
    }
};

// Opens the window by its menu command, prints April and checks figures that follow from the
// seeded rows, first at the values charged and then with free labour at list price.
TEST_F(PerfListWindow, TheMonthPrintsPerWorkerAndPrefixWithItsSummaries)
{
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    // Keeps the finished PDF from being opened by another program. The hook is shared, hence the
    // guard that puts the old one back.
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] { Tfrm_choose_printer::OpenFileHook() = previousPdfOpen; });
    bool reached = false;
    // Must exist before the command is run at the end, since that call does not return until the
    // window is closed.
    choosertest::OnModal<Tfrmml> drive([&](Tfrmml *w) {
        reached = true;
        // Today's date on both ends, hours only, detailed.
        EXPECT_EQ(w->dattol->Date(), w->datig->Date());
        EXPECT_EQ(w->ora_ft->ItemIndex(), 0);
        EXPECT_TRUE(w->reszl->isChecked());
        setApril(*w);
        // Choice 2 prints hours and money together; 0 is hours alone and 1 money alone.
        w->ora_ft->SetItemIndex(2);
        // Adds the rows per labour category, which is where the text "Általános munkadíj" below
        // comes from.
        w->ZCheckBox1->setChecked(true);
        const QString text = printedText(*w);
        // Filled by the printing above, so it has to be read after it.
        EXPECT_EQ(w->LastPrefixes(), (QStringList{"PLA", "PLB", "PLC"}));
        // The prefix list heads its category rows with no rule, detailed or not.
        EXPECT_EQ(printedRules(*w), QStringList());
        for (const char *shown : {"PL Kovács Gábor", "PL Németh Ádám", "PLS-2032/000001", "PLG-2032/014823",
                                  "PLL-2032/014824", "PL-14811", "Általános munkadíj"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
        // The May invoice stays out.
        EXPECT_FALSE(text.contains(QStringLiteral("PLS-2032/000003")));
        // The shared item: a quarter and three quarters of its hours and value.
        const QString shared = lineWith(text, QStringLiteral("PLS-2032/000001"));
        // The invoice stands under both workers and this is the first of its lines, so either
        // share may be found, depending on who is printed first.
        EXPECT_TRUE(shared.contains(number(1)) || shared.contains(number(3))) << shared.toStdString();
        // The grand total: 8 hours for 64000, the free hour counted at nothing.
        const QString total = GetLangText(1004836, QStringLiteral("Összesen"));
        // 40000 + 8000 + 16000 + 0 for the four April vouchers.
        EXPECT_TRUE(text.contains(number(64000))) << text.toStdString();
        EXPECT_TRUE(text.contains(number(8))) << text.toStdString();
        // The insurer's row: one hour for 8000 in the mechanics.
        const QString insurer = rowOf(text, lingual("WORKFORM_PAYTYPE", 4));
        EXPECT_TRUE(insurer.contains(number(8000)) && insurer.contains(number(1))) << insurer.toStdString();
        // The warranty row: two body-shop hours for 16000.
        const QString warranty = rowOf(text, lingual("WORKFORM_PAYTYPE", 3));
        EXPECT_TRUE(warranty.contains(number(16000)) && warranty.contains(number(2))) << warranty.toStdString();
        // Free labour at list price adds the delivery note's 12000.
        w->chk_listprice->setChecked(true);
        const QString listed = printedText(*w);
        // The 64000 from before plus the 12000 of the delivery note.
        EXPECT_TRUE(listed.contains(number(76000))) << listed.toStdString();
        EXPECT_FALSE(total.isEmpty());
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_ml_list"), {}, QString(), QStringLiteral("Open_ml_list")});
    // Checked first, so that a missing registration is reported as such and not as a window that
    // never came.
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_ml_list")));
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

// Uses one window for three periods and filters in turn, so each step has to undo what the next
// must not inherit.
TEST_F(PerfListWindow, AnEmptyMonthPrintsNothingAndAGroupKeepsItsWorkers)
{
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] { Tfrm_choose_printer::OpenFileHook() = previousPdfOpen; });
    Tfrmml w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.dattol->SetDate(qiro::ToDateTime(QDate(2032, 6, 1)));
    w.datig->SetDate(qiro::ToDateTime(QDate(2032, 6, 30)));
    // Messages shown earlier are left out of the count by taking only those after this point.
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    const QStringList shown = dialogs.messages().mid(before);
    // Exactly one message. No answer to a print dialog is prepared here, so one opening in an
    // empty period would have nothing to close it.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.first().contains(GetLangText(1002276, QString()))) << shown.first().toStdString();
    // The group's worker alone, in money.
    setApril(w);
    w.cb_worktype->SetKeyValue(14820);
    w.ora_ft->SetItemIndex(1);
    const QString text = printedText(w);
    // The condition in the SQL shows that the server did the filtering, not the printing.
    EXPECT_TRUE(w.LastDetailSql().join(u'\n').contains(QStringLiteral("is_cus_link_in_custype( l.cus_link_id, 14820)")));
    EXPECT_TRUE(text.contains(QStringLiteral("PL Németh Ádám")));
    EXPECT_FALSE(text.contains(QStringLiteral("PL Kovács Gábor")));
    // Three quarters of 40000; the second worker's other item, the free hour, adds nothing in
    // money.
    EXPECT_TRUE(text.contains(number(30000))) << text.toStdString();
    // An empty end leaves the period open: the May invoice comes in.
    w.cb_worktype->SetKeyValue(QVariant());
    // The group has to be cleared as well: the May invoice belongs to the first worker, who is not
    // in it.
    w.datig->SetDate(NoDate);
    const QString open = printedText(w);
    EXPECT_TRUE(open.contains(QStringLiteral("PLS-2032/000003"))) << open.toStdString();
}

// Takes the place of the export dialog and notes the grid while it is handed over, then opens the
// query again to look at single rows by their key.
TEST_F(PerfListWindow, TheItemExportListsEveryWorkerOfEveryLabourItem)
{
    QList<TGridExportPrintArgs> handed;
    int rows = -1;
    QStringList prices;
    bool footer = false;
    double hours = 0;
    QString hoursSum;
    Tfrmml w;
    // Everything that needs the filled grid is read inside the handler, because the query is
    // closed once it returns.
    const GridExportPrintHandler previous = SetGridExportPrintHandler([&](const TGridExportPrintArgs &a) {
        handed << a;
        rows = w.q_xls()->RecordCount();
        // The unit prices as the handed grid shows them.
        if (TZcxGridDBColumn *price = w.tv_xls->ColumnByFieldName(QStringLiteral("PRICE")))
            for (int r = 0; r < w.tv_xls->RowCount(); ++r)
                prices << w.tv_xls->CellText(r, price->Index());
        // The footer sums the workers' hours.
        footer = w.tv_xls->OptionsView.Footer;
        // The hours are added up from the records themselves, to compare the footer with a sum of
        // the test's own.
        if (TZcxGridDBColumn *time = w.tv_xls->ColumnByFieldName(QStringLiteral("TIME"))) {
            TZRpcClientDBQuery *q = w.q_xls();
            for (int i = 0; i < q->RecordCount(); ++i)
                hours += q->ValueAt(i, q->FindField(QStringLiteral("time"))).toDouble();
            hoursSum = w.tv_xls->FooterText(time->Index());
        }
    });
    // Declared after the window and the locals the handler refers to, so the handler is gone
    // before they are.
    const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setApril(w);
    w.ZButton3->click();
    ASSERT_EQ(handed.size(), 1);
    // This hand-over is for export alone; printing must be off.
    EXPECT_TRUE(!handed[0].printAllowed && handed[0].exportAllowed);
    EXPECT_EQ(handed[0].control, w.datagrid);
    // Five worker rows lie in April. Item 1482101 counts twice, once per worker, and the May row
    // is left out.
    EXPECT_EQ(rows, 5);
    // Unit prices in the money format, two decimals with thousands grouped.
    EXPECT_TRUE(prices.contains(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 10000)))
        << prices.join(u'|').toStdString();
    // The list is searched for a whole cell, so this fails when a price is shown as a bare,
    // ungrouped number.
    EXPECT_FALSE(prices.contains(QStringLiteral("10000"))) << prices.join(u'|').toStdString();
    EXPECT_TRUE(footer);
    EXPECT_GT(hours, 0);
    EXPECT_EQ(hoursSum, FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), hours));
    // The query is closed after the dialog; run it again to read the rows.
    w.q_xls()->Open();
    TZRpcClientDBQuery *q = w.q_xls();
    // Looks a row up by its key: a letter for the kind of item (i invoice, t internal voucher, s
    // delivery note), the item id, a dash and the worker. -1 means that there is no such row.
    const auto find = [q](const QString &id, const char *field) {
        for (int i = 0; i < q->RecordCount(); ++i)
            if (q->ValueAt(i, q->FindField(QStringLiteral("norma_id"))).toString() == id)
                return q->ValueAt(i, q->FindField(QLatin1String(field))).toDouble();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(find(QStringLiteral("i1482101-14801"), "time"), 1);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("i1482101-14802"), "time"), 3);
    // The price stays that of a full unit for each worker; the sharing shows in the hours alone.
    EXPECT_DOUBLE_EQ(find(QStringLiteral("i1482101-14802"), "price"), 10000);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("t1482301-14801"), "time"), 2);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("s1482401-14802"), "price"), 0);
    // Not found, as the item belongs to the May invoice.
    EXPECT_DOUBLE_EQ(find(QStringLiteral("i1482501-14801"), "time"), -1);
}

// Here the columns are payer types instead of prefixes, and a voucher whose prefix prints the
// selling price counts at its invoiced value.
TEST_F(PerfListWindow, ThePayerListHasAColumnPerPayerTypeAndValuesSoldVouchersAtTheirInvoicedValue)
{
    // July: a customer invoice of 2 hours for 20000 and a delivery note of one hour for
    // 3000 beside a line of no quantity, both by the first worker; an internal voucher of
    // an own prefix that prints the selling price, one hour for 5000 invoiced at 9000, by
    // the second.
    const QString s = QString::number(site());
    // Payer type 6 with print_sellprice set: the first decides the column, the second which value
    // is taken.
    serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, wptype_id, print_sellprice, "
                             "description) values (14831, 'PLE', 6, 'y', 'PL eladási áras')"));
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, filing_prefix, create_date, "
                             "site_id, wkf_id) values (14831, 2, 'PLS', 'PLS-2032/000031', '2032-07-05 10:00:00', %1, "
                             "14811)")
                  .arg(s));
    serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, "
                             "quantity, q_multiplayer, price, netto, wjobtype, cat_id) values (1483101, 14831, 1, 1, 2, 2, "
                             "1, 10000, 20000, 1, 1)"));
    serverSql(QStringLiteral("insert or replace into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, site_id, wkf_id) values "
                             "(14832, 'PLE', 2032, 14832, 14831, '2032-07-06 10:00:00', 2, %1, 14812)")
                  .arg(s));
    // The value is 5000 and the invoiced net 9000; the two differ so that the printed figure tells
    // which one was used.
    serverSql(QStringLiteral("insert or replace into internal_voucher_item (item_id, voucher_id, item_no, witemtype, "
                             "quantity, q_multiplayer, price, value, inv_netto, wjobtype, cat_id) values (1483201, "
                             "14832, 1, 2, 1, 1, 5000, 5000, 9000, 1, 1)"));
    serverSql(QStringLiteral("insert or replace into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, create_date, site_id, wkf_id) values (14833, 'PLL', 2032, 14833, "
                             "'2032-07-07 10:00:00', %1, 14813)")
                  .arg(s));
    // The second line has quantity 0 but keeps its price of 3000, and below it even gets an hour
    // from a worker. It must still add nothing.
    serverSql(QStringLiteral("insert or replace into shipment_item (sh_item_id, shipment_id, art_number, quantity, "
                             "workitem_type, q_multiplayer, price, netto, wjobtype, cat_id) values (1483301, 14833, "
                             "'PL-MUNKA', 1, 2, 1, 3000, 3000, 1, 1), (1483302, 14833, 'PL-MUNKA', 0, 2, 1, 3000, 0, 1, "
                             "1)"));
    serverSql(QStringLiteral("insert or replace into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time, "
                             "invitem_id, intvitem_id, shitem_id) values (14831, 0, 14801, 2, 1483101, null, null), "
                             "(14832, 0, 14802, 1, null, 1483201, null), (14833, 0, 14801, 1, null, null, 1483301), "
                             "(14834, 0, 14801, 1, null, null, 1483302)"));
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] { Tfrm_choose_printer::OpenFileHook() = previousPdfOpen; });
    bool reached = false;
    choosertest::OnModal<Tmllist1_frm> drive([&](Tmllist1_frm *w) {
        reached = true;
        // This window has no item export, so the pointer to its button is null and must not be
        // used.
        EXPECT_EQ(w->ZButton3, nullptr);
        w->dattol->SetDate(qiro::ToDateTime(QDate(2032, 7, 1)));
        w->datig->SetDate(qiro::ToDateTime(QDate(2032, 7, 31)));
        w->ora_ft->SetItemIndex(2);
        const QString text = printedText(*w);
        // In this list the method gives payer types: 1 for the invoice and the delivery note, 6
        // for the internal voucher.
        EXPECT_EQ(w->LastPrefixes(), (QStringList{"1", "6"}));
        EXPECT_TRUE(text.contains(GetLangText(1001422, QStringLiteral("Munkalap szám"))));
        // The head line is found by its total caption, and the payer names must stand in that same
        // line as column heads.
        const QString head = lineWith(text, GetLangText(1004836, QStringLiteral("Összesen")));
        EXPECT_TRUE(head.contains(lingual("WORKFORM_PAYTYPE", 1)) && head.contains(lingual("WORKFORM_PAYTYPE", 6)))
            << head.toStdString();
        // The sold voucher at 9000, not its 5000; the line of no quantity adds nothing.
        const QString sold = lineWith(text, QStringLiteral("PLE-2032/014832"));
        EXPECT_TRUE(sold.contains(number(1))) << sold.toStdString();
        EXPECT_TRUE(text.contains(number(9000))) << text.toStdString();
        EXPECT_FALSE(text.contains(number(5000))) << text.toStdString();
        // 20000 for the invoice, 3000 for the delivery note and 9000 for the internal voucher.
        EXPECT_TRUE(text.contains(number(32000))) << text.toStdString();
        // The block: the customer's invoice, and the delivery note only where it is the
        // own site's; the own voucher at 9000.
        const bool ownSite = serverValue(QStringLiteral("select site_id from qiro_self_site")) == QString::number(site());
        const QString customer = rowOf(text, lingual("WORKFORM_PAYTYPE", 1));
        // With the own site it is 20000 + 3000 over 2 + 1 hours; otherwise the invoice alone
        // remains, 20000 over 2 hours.
        EXPECT_TRUE(customer.contains(number(ownSite ? 23000 : 20000)) && customer.contains(number(ownSite ? 3 : 2)))
            << customer.toStdString();
        const QString own = rowOf(text, lingual("WORKFORM_PAYTYPE", 6));
        EXPECT_TRUE(own.contains(number(9000))) << own.toStdString();
        // With the labour categories, the detailed payer list rules off each worker's
        // categories; the summary list draws no rule.
        w->ZCheckBox1->setChecked(true);
        const QStringList rules = printedRules(*w);
        // One rule for each of the two workers. The test stops here on any other number, as the
        // loop below reads both entries.
        ASSERT_EQ(rules.size(), 2) << rules.join(u'\n').toStdString();
        // Each rule stands right above the worker's first category row.
        const QStringList workers{QStringLiteral("PL Kovács Gábor"), QStringLiteral("PL Németh Ádám")};
        for (int i = 0; i < 2; ++i) {
            const QStringList row = rules.at(i).split(u'|');
            // The first text of the row must be the worker's name and the category must be in the
            // same row, which places the rule above the first category and not further down.
            EXPECT_TRUE(row.value(0) == workers.at(i) && row.contains(lingual("LABOUR_CATEGORY", 1)))
                << rules.at(i).toStdString();
        }
        w->reszl->setChecked(false);
        EXPECT_EQ(printedRules(*w), QStringList());
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_ml_list_1"), {}, QString(), QStringLiteral("Open_ml_list_1")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

TEST_F(PerfListWindow, TheReceptionistsAreThoseOfTheSessionsBrandUntilAnotherSiteIsChosen)
{
    const int brand = dm->CurrentBrandId();
    // Brand 0 stands for every brand in the second lookup, so the two lookups can be told apart
    // only while the session's brand is another number.
    ASSERT_GT(brand, 0) << "the suite's session works under a brand";
    Tmllist2_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Gives the name of the list behind the field, or an empty text while it has none.
    const auto listed = [&w] { return w.cb_worker->ListSource() ? w.cb_worker->ListSource()->Name : QString(); };
    // The lookup's name carries what it asked the server for: brand, filter and site.
    EXPECT_EQ(listed(), Tbase_datas_modul::LookupKey(QStringLiteral("get_foremen"), brand, QString(), site(), QVariant()));
    // Someone is chosen beforehand, so the empty value at the end shows that the change of site
    // cleared it.
    w.cb_worker->SetKeyValue(14801);
    // Another site lists the receptionists of every brand there, and no one is chosen.
    w.dbc_site->SetKeyValue(site() + 1);
    EXPECT_EQ(listed(), Tbase_datas_modul::LookupKey(QStringLiteral("get_foremen"), 0, QString(), site() + 1, QVariant()));
    EXPECT_TRUE(w.cb_worker->KeyValue().isNull());
}

// Checks the third list, which goes by the receptionist of the repair order and not by the worker
// who did the job. It is printed without and then with details from the same window.
TEST_F(PerfListWindow, TheReceptionistListCountsTheVouchersOfHisRepairOrdersPerPayerType)
{
    // August: the first worker receives PLA, the second PLC. PLA is invoiced to an insurer
    // (2 labour hours for 18000 listed at 20000, a part for 5000 listed at 6000) and has an
    // own internal voucher (an hour for 7000 listed at 8000); PLC a delivery note (an hour
    // for 9000 at its list price).
    const QString s = QString::number(site());
    // Changes repair orders made in SetUp. They are replaced there without an advisor, so the
    // setting does not carry over to the next test.
    serverSql(QStringLiteral("update workform set advisor = 14801 where wkf_id = 14811"));
    serverSql(QStringLiteral("update workform set advisor = 14802 where wkf_id = 14813"));
    // PLN names payer type 6, while PLS and PLL name none. Their vouchers land elsewhere: the
    // insurer's invoice under 4 and the delivery note under 1.
    serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, wptype_id, description) values "
                             "(14841, 'PLN', 6, 'PL belső'), (14842, 'PLS', null, 'PL számla'), (14843, 'PLL', null, "
                             "'PL szállítólevél')"));
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
                             "filing_prefix, create_date, site_id, wkf_id, insurance_id) values (14841, 2, 'PLS', 2032, "
                             "14841, 'PLS-2032/014841', '2032-08-05 10:00:00', %1, 14811, 1)")
                  .arg(s));
    // The labour line is 2 hours listed at 10000 and sold for 18000, a discount of 2000; the part
    // is listed at 6000 and sold for 5000, a discount of 1000.
    serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, "
                             "quantity, q_multiplayer, list_price, netto) values (1484101, 14841, 1, 1, 2, 2, 1, 10000, "
                             "18000), (1484102, 14841, 1, 2, 1, 1, 1, 6000, 5000)"));
    serverSql(QStringLiteral("insert or replace into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, site_id, wkf_id) values "
                             "(14842, 'PLN', 2032, 14842, 14841, '2032-08-06 10:00:00', 5, %1, 14811)")
                  .arg(s));
    // Listed at 8000 and valued at 7000, which brings a further 1000 of labour discount.
    serverSql(QStringLiteral("insert or replace into internal_voucher_item (item_id, voucher_id, item_no, witemtype, "
                             "quantity, q_multiplayer, list_price, value) values (1484201, 14842, 1, 2, 1, 1, 8000, "
                             "7000)"));
    serverSql(QStringLiteral("insert or replace into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, create_date, site_id, wkf_id) values (14843, 'PLL', 2032, 14843, "
                             "'2032-08-07 10:00:00', %1, 14813)")
                  .arg(s));
    serverSql(QStringLiteral("insert or replace into shipment_item (sh_item_id, shipment_id, art_number, quantity, "
                             "workitem_type, q_multiplayer, list_price, netto) values (1484301, 14843, 'PL-MUNKA', 1, 2, "
                             "1, 9000, 9000)"));
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] { Tfrm_choose_printer::OpenFileHook() = previousPdfOpen; });
    bool reached = false;
    choosertest::OnModal<Tmllist2_frm> drive([&](Tmllist2_frm *w) {
        reached = true;
        // Unlike the first list, this one starts as a summary.
        EXPECT_FALSE(w->reszl->isChecked());
        // The choice of hours or money and the worker group have no place in this list and are
        // hidden.
        EXPECT_TRUE(w->ora_ft->isHidden() && w->cb_worktype->isHidden());
        w->dattol->SetDate(qiro::ToDateTime(QDate(2032, 8, 1)));
        w->datig->SetDate(qiro::ToDateTime(QDate(2032, 8, 31)));
        const QString summary = printedText(*w);
        // Payer types again, not prefixes: delivery note, insurer and internal voucher.
        EXPECT_EQ(w->LastPrefixes(), (QStringList{"1", "4", "6"}));
        EXPECT_TRUE(summary.contains(QStringLiteral("PL Kovács Gábor")) && summary.contains(QStringLiteral("PL Németh Ádám")));
        // Without details no voucher row prints.
        EXPECT_FALSE(summary.contains(QStringLiteral("PLS-2032/014841"))) << summary.toStdString();
        // The grand total's lines are the last of their kind: three vouchers, four hours,
        // 34000 of labour and 3000 of labour discount.
        const auto last = [&summary](const char *caption) {
            QString found;
            for (const QString &line : summary.split(u'\n'))
                if (line.contains(QString::fromUtf8(caption)))
                    found = line;
            return found;
        };
        // The total stands at the right end of its line; comparing the end keeps the figures of
        // the payer columns out of the check.
        const auto endsWith = [](const QString &line, const QString &value) {
            return line.trimmed().endsWith(value);
        };
        // Counts and amounts print without decimals here, while hours keep two.
        const auto whole = [](double v) { return spaced(FormatNumberText(QStringLiteral(",##0;-,##0"), v)); };
        EXPECT_TRUE(endsWith(last("Bizonylat"), whole(3))) << last("Bizonylat").toStdString();
        // 2 hours on the invoice, 1 on the internal voucher and 1 on the delivery note.
        EXPECT_TRUE(endsWith(last("Munkaóra"), number(4))) << last("Munkaóra").toStdString();
        QString labour;
        // The lines at list price and for the discount begin with the same word and are passed
        // over; the last one left is the grand total of labour.
        for (const QString &line : summary.split(u'\n'))
            if (line.trimmed().startsWith(QStringLiteral("Munkadíj ")) && !line.contains(QStringLiteral("listaáron")) &&
                !line.contains(QStringLiteral("engedmény")))
                labour = line;
        // 18000 + 7000 + 9000.
        EXPECT_TRUE(endsWith(labour, whole(34000))) << labour.toStdString();
        // 2000 from the invoice and 1000 from the internal voucher; the delivery note is at list
        // price and gives none.
        EXPECT_TRUE(endsWith(last("Munkadíj engedmény"), whole(3000))) << last("Munkadíj engedmény").toStdString();
        EXPECT_TRUE(endsWith(last("Alkatrész engedmény"), whole(1000))) << last("Alkatrész engedmény").toStdString();
        // With details each voucher prints with its plate.
        w->reszl->setChecked(true);
        const QString detailed = printedText(*w);
        // Number and plate must be in the same line, which ties the voucher to the car of its
        // repair order.
        EXPECT_TRUE(lineWith(detailed, QStringLiteral("PLS-2032/014841")).contains(QStringLiteral("PL-14811")));
        EXPECT_TRUE(lineWith(detailed, QStringLiteral("PLL-2032/014843")).contains(QStringLiteral("PL-14813")));
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_ml_list_2"), {}, QString(), QStringLiteral("Open_ml_list_2")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

} // namespace
