// The service invoice list and the service internal voucher list against the reference
// server over September 2032, a month no other case uses: the item-type columns, the
// prefix groups with the cancellations apart, the summaries and the item export.

#include "../documents/documentstestsupport.h"
#include "languagefilescope.h"
#include "pdfread.h"
#include "../repairorder/workformfixture.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/servicelists.h"
#include "serviceadmin/reports/servicelists.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace qiro::serviceadmin;

namespace {

// These checks need neither server nor window: they compare the SQL text the list is built from.
// Each condition appears only when its argument is given, so the empty text and site 0 of the
// second call add nothing. Invoices are filtered by their performance date, vouchers by their
// voucher date.
TEST(ServiceLists, TheFilterTakesTheDocumentsDayAndTheTypeCodeIsQuoted)
{
    EXPECT_EQ(ServiceListFilter(TServiceListKind::Invoices, true, false, QStringLiteral("(b)"), 2),
              QStringLiteral(" and i.perform_date >= :pfrom and (b) and i.site_id = 2"));
    EXPECT_EQ(ServiceListFilter(TServiceListKind::InternalVouchers, false, true, QString(), 0),
              QStringLiteral(" and i.voucher_date <= :pto"));
    // The statement comes back as a list of lines, joined here for searching. The quote in the
    // code A'1 has to be doubled, or it would end the SQL literal early. nvl counts a missing tax
    // as 0, since net plus null would be null and the line would drop out of the sum.
    const QString sql =
        ServiceListDetailSql(TServiceListKind::Invoices, {QStringLiteral("A'1")}, QString(), true, false).join(u'\n');
    EXPECT_TRUE(sql.contains(QStringLiteral("'A''1'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("sum(t.netto + nvl(t.tax_value, 0))")));
}

// Writes a small set of documents with fixed ids in September 2032, prints the lists to PDF and
// looks for the amounts in the extracted text. The expected figures in the cases are sums over the
// rows of SetUp, so a changed amount there has to be followed through all of them.
class ServiceListWindow : public workformtest::WorkformSuite
{
protected:
    // Rows are written with "insert or replace" under fixed ids, so SetUp can run before each case
    // and puts the same data back.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
        const QString s = QString::number(site());
        serverSql(QStringLiteral("insert or replace into customer (cus_id, cus_name) values (14851, 'SL Ügyfél Kft.')"));
        // The payer matters: the vouchers below name no customer, so the partner printed for a
        // voucher with this car is reached through the car.
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer) values (14861, "
                                 "'SL-14861', 'VINSL14861', 14851)"));
        // A service invoice: labour 20000, a part 10000 and a line of no type 1000 in the
        // body shop; its cancellation the next day; a counter invoice and a line of no job
        // that stay out.
        serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, filing_prefix, cus_id, "
                                 "create_date, perform_date, site_id, paytype_id, inv_std_id) values (14851, 2, 'PLS', "
                                 "'PLS-2032/014851', 14851, '2032-09-05 10:00:00', '2032-09-05 00:00:00', %1, 1, null), "
                                 "(14852, 2, 'PLR', 'PLR-2032/014852', 14851, '2032-09-06 10:00:00', '2032-09-06 "
                                 "00:00:00', %1, 1, 14851), (14853, 1, 'PLP', 'PLP-2032/014853', 14851, '2032-09-06 "
                                 "10:00:00', '2032-09-06 00:00:00', %1, 1, null)")
                      .arg(s));
        // Invoice 14851 counts 20000 + 10000 + 1000 = 31000 net and 5400 + 2700 + 270 = 8370 VAT,
        // so 39370 gross. With the cancellation of -20000 and -5400 the month comes to 11000, 2970
        // and 13970. The 99000 line has no job type and the 77000 belongs to the counter invoice;
        // either would be easy to spot in a total it must not reach.
        serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, booked, "
                                 "book_id, quantity, netto, tax_value, tax_id, wjobtype) values (1485101, 14851, 1, 1, 2, "
                                 "null, 1, 20000, 5400, 1, 1), (1485102, 14851, 1, 2, 1, null, 1, 10000, 2700, 1, 1), "
                                 "(1485103, 14851, 1, 3, null, null, 1, 1000, 270, 1, 3), (1485104, 14851, 1, 4, 2, null, "
                                 "1, 99000, 0, 1, null), (1485201, 14852, 1, 1, 2, null, -1, -20000, -5400, 1, 1), "
                                 "(1485301, 14853, 1, 1, 1, null, 1, 77000, 0, 1, 1)"));
        // Internal vouchers: labour 8000 and a part 3000 of the body shop on a warranty
        // voucher of the car, and a cancelling own voucher without car.
        serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, wptype_id, description) values "
                                 "(14851, 'SLG', 3, 'SL garancia'), (14852, 'SLB', 6, 'SL belső')"));
        // The second voucher points to the first through vou_std_id, which makes it the cancelling
        // one, as inv_std_id does for invoice 14852.
        serverSql(QStringLiteral("insert or replace into internal_voucher_head (voucher_id, voucher_prefix, "
                                 "voucher_year, voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, "
                                 "site_id, car_id, vou_std_id) values (14854, 'SLG', 2032, 14854, 14851, '2032-09-07 "
                                 "10:00:00', 2, %1, 14861, null), (14855, 'SLB', 2032, 14855, 14852, '2032-09-08 "
                                 "10:00:00', 2, %1, null, 14854)")
                      .arg(s));
        // The warranty voucher adds up to 8000 + 3000 = 11000, split over job types 1 and 2 so
        // that the payer section has two rows to show. The cancelling voucher takes back only the
        // 8000.
        serverSql(QStringLiteral("insert or replace into internal_voucher_item (item_id, voucher_id, item_no, witemtype, "
                                 "quantity, value, wjobtype) values (1485401, 14854, 1, 2, 1, 8000, 1), (1485402, 14854, "
                                 "2, 1, 1, 3000, 2), (1485501, 14855, 1, 2, -1, -8000, 1)"));
    }

    // Turns the no-break space and the narrow no-break space into plain ones. Either may separate
    // thousands, and a figure from the PDF would otherwise differ from the expected text although
    // both look the same.
    static QString spaced(QString text) { return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' '); }
    // Two decimals whatever the currency; the part after the semicolon is the pattern for negative
    // values.
    static QString number(double v) { return spaced(FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), v)); }
    // The detailed invoice list shows money with the own currency's decimals.
    QString money(double v) const
    {
        // With a currency that has no decimals 31000 is printed without a fraction, so the
        // expected text has to follow the session's currency instead of a fixed pattern.
        return spaced(FormatNumberText(dm->DefaultCurrencyData().currency_decimal != 0
                                           ? QStringLiteral(",##0.00;-,##0.00")
                                           : QStringLiteral(",##0;-,##0"),
                                       v));
    }

    // Returns the first line that contains the part, so a caption that occurs more than once gives
    // its topmost line. Callers cut the text down first when they need a later section.
    static QString lineWith(const QString &text, const QString &part)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(part))
                return line;
        // With no match the result is empty. A check that the line contains something then fails
        // by itself, but a check that it does not contain something would pass, so such callers
        // test for an empty line first.
        return QString();
    }

    // Clicks the button and saves each report it prints as a PDF; their texts.
    QStringList printAll(QAbstractButton *button, int reports)
    {
        // The printer backend and the open-file hook are shared by the whole program, so both are
        // replaced only for this call. The guard puts them back before the local printers object
        // is destroyed, since it is declared after it.
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
        // An empty hook keeps a saved PDF from being opened in a viewer.
        Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
        const auto restore = qScopeGuard([&] {
            TPrinterBackend::Set(previousPrinters);
            Tfrm_choose_printer::OpenFileHook() = previousOpen;
        });
        // The directory and its files are removed when the function returns, so the PDFs are read
        // here and only their texts are handed out.
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < reports; ++i)
            files << dir.filePath(QStringLiteral("list%1.pdf").arg(i));
        int printed = 0;
        // The answers are held by pointer because a running one adds the next to this vector. When
        // the vector grows only the pointers move, while the object whose handler is executing
        // stays where it is.
        std::vector<std::unique_ptr<choosertest::OnModal<Tfrm_choose_printer>>> answers;
        // A named std::function lets the handler call arm again from inside itself. For two
        // reports the first dialog takes list0.pdf, raises printed to 1 and arms the second; that
        // one raises it to 2 and arms no more.
        std::function<void()> arm = [&] {
            answers.push_back(std::make_unique<choosertest::OnModal<Tfrm_choose_printer>>([&](Tfrm_choose_printer *p) {
                p->e_filename->setText(files.value(printed++));
                // The file name has to be set before this click, which saves under it.
                QTest::mouseClick(p->b_pdf, Qt::LeftButton);
                if (printed < reports)
                    arm();
            }));
        };
        // Armed before the click, as the printer dialog is modal and the click does not return
        // until it has been answered.
        arm();
        QTest::mouseClick(button, Qt::LeftButton);
        // Fewer dialogs than expected usually come with a message to the user, so the collected
        // messages are shown with the failure.
        EXPECT_EQ(printed, reports) << dialogs.messages().join(u'|').toStdString();
        QStringList texts;
        for (const QString &file : files) {
            texts << spaced(qiro::test::PdfLayoutText(file));
        }
        return texts;
    }

    static void setSeptember(Tfrmszervl &w)
    {
        // Both ends are set, so the list covers the first to the thirtieth and the rows of SetUp
        // from the 5th to the 8th fall inside.
        w.dattol->SetDate(qiro::ToDateTime(QDate(2032, 9, 1)));
        w.datig->SetDate(qiro::ToDateTime(QDate(2032, 9, 30)));
    }
};

TEST_F(ServiceListWindow, TheInvoiceListPrintsItsTypesPrefixesCancellationsAndSummary)
{
    bool reached = false;
    // The handler runs while TModuleOpeners::Run further down is still inside the modal window. It
    // therefore has to be set up before that call, and everything tested on the window happens in
    // here.
    choosertest::OnModal<Tfrmszervl> drive([&](Tfrmszervl *w) {
        reached = true;
        EXPECT_FALSE(w->nyito->isChecked());
        setSeptember(*w);
        // Without details only the summary prints.
        QStringList texts = printAll(w->listaBitBtn, 1);
        // Ends the handler if a text is missing, as the next lines index the list.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(GetLangText(1005519, QStringLiteral("Szerviz számlák összesítése"))));
        // The VAT section: net 11000, VAT 2970, gross 13970.
        const QString vatTotal = lineWith(texts[0].mid(texts[0].indexOf(GetLangText(1005521, QString()))),
                                          GetLangText(1004103, QStringLiteral("Összesen:")));
        EXPECT_TRUE(vatTotal.contains(number(11000)) && vatTotal.contains(number(2970)) &&
                    vatTotal.contains(number(13970)))
            << texts[0].toStdString();
        // The details: the type columns, the prefix groups and the cancellation line.
        w->nyito->setChecked(true);
        // With the details on, the itemised list prints first and the summary second, so texts[0]
        // is now the list and no longer the summary.
        texts = printAll(w->listaBitBtn, 2);
        ASSERT_EQ(texts.size(), 2);
        // Only types that occur on the listed documents get a column. The line without a type adds
        // none, yet its 1000 is still printed on the invoice's row, as the next check shows.
        EXPECT_EQ(w->LastTypes(), (QStringList{"A1", "A2"}));
        const QString invoice = lineWith(texts[0], QStringLiteral("PLS-2032/014851"));
        // In this order: the net total, the part, the labour, the line of no type, and the VAT of
        // 5400 + 2700 + 270.
        for (double v : {31000.0, 10000.0, 20000.0, 1000.0, 8370.0})
            EXPECT_TRUE(invoice.contains(money(v))) << v << " " << invoice.toStdString();
        EXPECT_TRUE(invoice.contains(QStringLiteral("SL Ügyfél Kft.")));
        EXPECT_FALSE(texts[0].contains(QStringLiteral("PLP-2032/014853")));
        const QString cancelled = lineWith(texts[0], GetLangText(1005514, QStringLiteral("Ebből stornók összesen:")));
        EXPECT_TRUE(cancelled.contains(money(-20000))) << cancelled.toStdString();
        const QString total = lineWith(texts[0], GetLangText(1004103, QStringLiteral("Összesen:")));
        // 31000 for the invoice less the 20000 cancelled; the cancellation line above is a part of
        // this total, not an addition to it.
        EXPECT_TRUE(total.contains(money(11000))) << total.toStdString();
        // Gross: the invoice is 39370 and the cancellation -25400.
        w->brutt->setChecked(true);
        texts = printAll(w->listaBitBtn, 2);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(lineWith(texts[0], QStringLiteral("PLS-2032/014851")).contains(money(39370))) << texts[0].toStdString();
        // Closes the modal window, which lets the opener below return.
        w->reject();
    });
    TMenuCommand command;
    // The window is opened by its call name, the way a menu command would do it, so the opener is
    // tested along with the list.
    command.calls.append(TMenuCall{QStringLiteral("Open_szerv_list"), {}, QString(), QStringLiteral("Open_szerv_list")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

// A handler of the test's own takes the place of the export dialog and notes what it is given.
// Query and grid are read inside the handler, at the moment of the hand-over, and compared after
// the click has returned.
TEST_F(ServiceListWindow, TheExportHandsTheDocumentsWithTheirTypeColumns)
{
    QList<TGridExportPrintArgs> handed;
    QList<double> totals;
    // What the handed grid shows: the money cells of each column and the footer's sums.
    bool footer = false;
    QMap<QString, QStringList> cells;
    QMap<QString, QString> sums;
    Tfrmszervl w;
    const GridExportPrintHandler previous = SetGridExportPrintHandler([&](const TGridExportPrintArgs &a) {
        handed << a;
        TZRpcClientDBQuery *q = w.q_szamlak();
        // The query still holds one record per document here: 31000 for the invoice and -20000 for
        // its cancellation.
        for (int i = 0; i < q->RecordCount(); ++i)
            totals << q->ValueAt(i, q->FindField(QStringLiteral("snetto"))).toDouble();
        auto *view = qobject_cast<TZcxGridDBTableView *>(w.datagrid->ActiveView());
        // Stops the handler when the active view is of another kind, since the pointer is used
        // right below.
        ASSERT_NE(view, nullptr);
        footer = view->OptionsView.Footer;
        // SNETTO is the document's total, SNETTO0 the amount without a type, and the other two
        // belong to the types found.
        for (const char *field : {"SNETTO", "SNETTO0", "SNETTO1", "SNETTO2"}) {
            TZcxGridDBColumn *column = view->ColumnByFieldName(QLatin1String(field));
            ASSERT_NE(column, nullptr) << field;
            for (int r = 0; r < view->RowCount(); ++r)
                cells[QLatin1String(field)] << spaced(view->CellText(r, column->Index()));
            sums[QLatin1String(field)] = spaced(view->FooterText(column->Index()));
        }
    });
    // The handler refers to the window and to the local lists, so the previous one is put back
    // before any of them is destroyed.
    const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setSeptember(w);
    w.b_xls->click();
    // Checked first, as the lines below read handed[0].
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(!handed[0].printAllowed && handed[0].exportAllowed);
    EXPECT_EQ(handed[0].control, w.datagrid);
    // Sorted because the order of the documents is not what is tested here.
    std::sort(totals.begin(), totals.end());
    EXPECT_EQ(totals, (QList<double>{-20000, 31000}));
    // Every money column in the money format, summed in the footer.
    EXPECT_TRUE(footer);
    EXPECT_TRUE(cells[QStringLiteral("SNETTO")].contains(number(31000))) << cells[QStringLiteral("SNETTO")].join(u'|').toStdString();
    EXPECT_EQ(sums[QStringLiteral("SNETTO")], number(11000));
    // The single line without a type; the cancellation has none, so nothing is taken off.
    EXPECT_EQ(sums[QStringLiteral("SNETTO0")], number(1000));
    // Labour 20000 and its cancellation, the part 10000: the type columns of the two.
    const QStringList typeCells = cells[QStringLiteral("SNETTO1")] + cells[QStringLiteral("SNETTO2")];
    for (double v : {20000.0, -20000.0, 10000.0})
        EXPECT_TRUE(typeCells.contains(number(v))) << v << ": " << typeCells.join(u'|').toStdString();
    // Labour gives 20000 - 20000 = 0 and the part 10000. Both lists are sorted as text, so they
    // match whichever column holds which type.
    QStringList typeSums{sums[QStringLiteral("SNETTO1")], sums[QStringLiteral("SNETTO2")]};
    typeSums.sort();
    QStringList expected{number(0), number(10000)};
    expected.sort();
    EXPECT_EQ(typeSums, expected);
}

TEST_F(ServiceListWindow, TheInternalVoucherListShowsThePayerOfTheCarAndThePayerTypes)
{
    // The captions as a user reads them.
    choosertest::LanguageFileScope language(0);
    bool reached = false;
    choosertest::OnModal<Tservice_internal_vouchers_frm> drive([&](Tservice_internal_vouchers_frm *w) {
        reached = true;
        // This window has no gross box, so the pointer stays null and must not be used here as in
        // the invoice case.
        EXPECT_EQ(w->brutt, nullptr);
        setSeptember(*w);
        w->nyito->setChecked(true);
        const QStringList texts = printAll(w->listaBitBtn, 2);
        ASSERT_EQ(texts.size(), 2);
        // The list's title is its own, not the window's caption.
        EXPECT_FALSE(lineWith(texts[0], QStringLiteral("Szerviz belső bizonylatok listája")).isEmpty())
            << texts[0].toStdString();
        // 8000 + 3000 = 11000 on one row, with the customer who pays for the car as the partner.
        const QString warranty = lineWith(texts[0], QStringLiteral("SLG-2032/014854"));
        EXPECT_TRUE(warranty.contains(QStringLiteral("SL Ügyfél Kft.")) && warranty.contains(number(11000)))
            << warranty.toStdString();
        // The voucher without car lists with no partner.
        const QString own = lineWith(texts[0], QStringLiteral("SLB-2032/014855"));
        // Needed before the next check, which an empty line would pass without the voucher being
        // listed at all.
        EXPECT_FALSE(own.isEmpty());
        EXPECT_FALSE(own.contains(QStringLiteral("SL Ügyfél")));
        EXPECT_TRUE(lineWith(texts[0], GetLangText(1005514, QStringLiteral("Ebből stornók összesen:")))
                        .contains(number(-8000)));
        // The payer section: the warranty's two job types on two rows.
        const QString payers = texts[1].mid(texts[1].indexOf(QStringLiteral("Bizonylat típusa szerinti bontás")));
        // Counts lines, not amounts: 8000 of job type 1 and 3000 of job type 2 have to stand on
        // separate ones, as a single row with both would count once.
        int warrantyRows = 0;
        for (const QString &line : payers.split(u'\n'))
            if (line.contains(number(8000)) || line.contains(number(3000)))
                ++warrantyRows;
        EXPECT_GE(warrantyRows, 2) << payers.toStdString();
        // The type section is headed by the work types' own names, the payer section by
        // the two workshops whatever the work types are called.
        const QString kind1 = serverValue(QStringLiteral("select description from params_name where table_id = "
                                                         "'WORK_TYPE' and record_id = 1 and lang_id = %1")
                                              .arg(qiro::workshop::WsLangId()));
        const QString mechanics = GetLangText(1003773, QStringLiteral("Szerelő műhely"));
        const QString bodyShop = GetLangText(1003768, QStringLiteral("Karosszéria műhely"));
        // Every text contains the empty string, so without a name the searches below would prove
        // nothing.
        ASSERT_FALSE(kind1.isEmpty());
        // The two sections can be told apart only while the work type is named differently from
        // the workshop.
        ASSERT_NE(kind1, mechanics);
        // The payer section runs from its heading to the end of the text, so cutting off its
        // length leaves what is printed before it, where the type section stands.
        EXPECT_TRUE(texts[1].left(texts[1].size() - payers.size()).contains(kind1)) << texts[1].toStdString();
        EXPECT_TRUE(payers.contains(mechanics) && payers.contains(bodyShop)) << payers.toStdString();
        EXPECT_FALSE(payers.contains(kind1)) << payers.toStdString();
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_szerv_list_1"), {}, QString(), QStringLiteral("Open_szerv_list_1")});
    TModuleOpeners::Run(nullptr, command);
    // Shows that the window really came up and was handled; without this a call name that opens
    // nothing would leave all the checks in the handler unrun and the case would still pass.
    EXPECT_TRUE(drive.answered());
    EXPECT_TRUE(reached);
}

} // namespace
