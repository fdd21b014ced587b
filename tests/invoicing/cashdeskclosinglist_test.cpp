// The closing list of a cash desk against the reference server: the closing's vouchers
// with their direction, the balances whose two sides agree, the denominations largest
// first, the denominations on a page of their own with pzar_lapd, and the print through
// the opener straight to the default printer or through the print dialog.

#include "chooserfixture.h"
#include "pdfread.h"

#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "invoicing/cashdesk/cashdeskclosinglist.h"
#include "invoicing/invoicingservices.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// Adds nothing to ChooserSessionTest. TEST_F takes the suite name from the fixture class, so this
// gives the closing list tests a suite of their own while login and serverSql come from the base.
class CashDeskClosingListTest : public ChooserSessionTest
{
};

// The texts drawn on each page.
QList<QStringList> clPages(qiro::report::TZBandReport &report)
{
    // The page count and the items are read only after this call. The list gets one entry per page
    // up front, so a page without text still counts in pages.size().
    report.Prepare();
    QList<QStringList> pages(report.PageCount());
    for (const qiro::report::TReportItem &item : report.Items())
        if (item.kind == qiro::report::TBandElement::Text)
            pages[item.page] << item.text;
    // Texts keep the order of Items() within their page; the position comparison of the
    // denominations relies on that. Lines, images and other kinds are left out.
    return pages;
}

// Stands in for the real printers: it offers a single one, at index 0, which is also the default,
// and Print keeps the text instead of putting it on paper.
class ClPrinters : public TPrinterBackend
{
public:
    QStringList printed;
    QStringList Printers() override { return {QStringLiteral("Pénztár")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        const QList<QStringList> pages = clPages(report);
        // One entry per job, so printed.size() counts the print calls. Only the first page is
        // kept, as "Pénztár:text|text|..."; value(0) yields an empty list for a report without
        // pages, where at(0) would assert.
        printed << printer + u':' + pages.value(0).join(u'|');
    }
};

} // namespace

TEST_F(CashDeskClosingListTest, TheListShowsTheClosingsVouchersBalancesAndDenominations)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TpzlistForm list;
    // Set ahead of Load, which adds the closing's day to it: "Főpénztár" becomes "Főpénztár
    // 2024.03.04.".
    list.title = QStringLiteral("Főpénztár");
    list.Load(1, 1);
    list.dayNumberCaption = QStringLiteral("63. sorszámú pénztár forgalom lista");
    // Another closing's and another desk's documents stay out; date order.
    ASSERT_EQ(list.q_tetelek.size(), 3);
    EXPECT_EQ(list.q_tetelek.at(0).number, QStringLiteral("PB-2024/000012"));
    EXPECT_EQ(list.q_tetelek.at(0).direction, QStringLiteral("Bevét"));
    EXPECT_EQ(list.q_tetelek.at(0).partner, QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(list.q_tetelek.at(2).number, QStringLiteral("PK-2024/000004"));
    EXPECT_EQ(list.q_tetelek.at(2).direction, QStringLiteral("Kiadás"));
    // A voucher's amount stands on one side only: this "Kiadás" has 15240 as payment and 0 as
    // receipt.
    EXPECT_DOUBLE_EQ(list.q_tetelek.at(2).payment, 15240);
    EXPECT_DOUBLE_EQ(list.q_tetelek.at(2).receipt, 0);
    EXPECT_EQ(list.title, QStringLiteral("Főpénztár 2024.03.04."));
    ASSERT_EQ(list.q_cimlet.size(), 3);
    EXPECT_DOUBLE_EQ(list.q_cimlet.first().value, 20000);
    EXPECT_DOUBLE_EQ(list.q_cimlet.last().value, 10);

    const auto report = list.Build();
    const QList<QStringList> pages = clPages(*report);
    ASSERT_EQ(pages.size(), 1);
    // contains and count compare whole drawn texts here, not parts of them, so "Lapszám 1" has to
    // be a text item by itself. The amounts group their thousands with a no-break space; an
    // ordinary space would not match.
    const QStringList &p = pages.first();
    for (const char *expected : {"Pénztár zárás", "Főpénztár 2024.03.04.", "63. sorszámú pénztár forgalom lista",
                                 "Lapszám 1", "PB-2024/000013", "Alpen Autohandel GmbH", "Előző napi záró egyenleg",
                                 "Címletbontás", "Pénztáros", "Ellenőr"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(expected))) << expected;
    // Receipts 175 260 + opening 250 000 = payments 15 240 + closing 410 020.
    EXPECT_EQ(p.count(QStringLiteral("425\u00a0260,00")), 2);
    EXPECT_EQ(p.count(QStringLiteral("410\u00a0020,00")), 2); // the closing balance and the footer
    EXPECT_TRUE(p.contains(QStringLiteral("175\u00a0260,00")));
    EXPECT_LT(p.indexOf(QStringLiteral("20\u00a0000,00")), p.indexOf(QStringLiteral("5\u00a0000,00")));
}

TEST_F(CashDeskClosingListTest, DenominationsOnANewPageAndThePrintThroughTheOpener)
{
    // Written before the login and the load, so that the session under test already finds the
    // flag; the assertion after Load confirms that it arrived.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'pzar_lapd'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TpzlistForm list;
    list.Load(1, 1);
    ASSERT_TRUE(list.denominationsOnNewPage);
    // pages holds its own copies of the texts and does not need the report after this statement.
    const QList<QStringList> pages = clPages(*list.Build());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Címletbontás")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Címletbontás")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Lapszám 2")));

    RegisterInvoicingModule();
    ClPrinters printers;
    // Set returns the backend it replaces, which is kept for putting back after the second opener
    // call.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Without the printer choice the list goes straight to the default printer.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintCashDeskClosingList"),
                                     {1, 1, 63, false, QStringLiteral("Főpénztár")}, QStringLiteral("invoicing")));
    ASSERT_EQ(printers.printed.size(), 1);
    // The prefix is written by ClPrinters::Print from the printer name it was given, so it shows
    // which printer the opener chose.
    EXPECT_TRUE(printers.printed.first().startsWith(QStringLiteral("Pénztár:")));
    // The 63 handed to the opener comes out as the caption's day number.
    EXPECT_TRUE(printers.printed.first().contains(QStringLiteral("63. sorszámú pénztár forgalom lista")));
    // With it, the print dialog opens first.
    bool dialog = false;
    // Registered before the opener is called, because the modal dialog holds up that call until it
    // is answered.
    OnModal<Tfrm_choose_printer> choose([&](Tfrm_choose_printer *w) {
        dialog = true;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("PrintCashDeskClosingList"),
                         {1, 1, 63, true, QStringLiteral("Főpénztár")}, QStringLiteral("invoicing"));
    TPrinterBackend::Set(previous);
    EXPECT_TRUE(dialog);
    // Still the one job from the first call: cancelling the dialog prints nothing.
    EXPECT_EQ(printers.printed.size(), 1);
}

TEST_F(CashDeskClosingListTest, ThePdfReadsTheSessionsDatesAndNamesTheSiteNotTheServer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TpzlistForm list;
    list.title = QStringLiteral("Főpénztár");
    list.Load(1, 1);
    ASSERT_EQ(list.q_tetelek.size(), 3);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zaras.pdf"));
    const auto report = list.Build();
    // Goes through a real file, read back as text, so the checks below see what the PDF itself
    // carries rather than the report's items. The temporary directory removes the file when the
    // test ends.
    report->ExportPdf(file);
    const QString text = qiro::test::PdfLayoutText(file);
    ASSERT_TRUE(text.contains(QStringLiteral("Pénztár zárás"))) << text.toStdString();
    // Every voucher's day as the session writes it, never as the server sends it.
    static const QRegularExpression iso(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"));
    // Would catch a day such as 2024-03-04 anywhere in the text. A voucher number like
    // PB-2024/000012 does not match, as a slash follows its year.
    EXPECT_FALSE(text.contains(iso)) << text.toStdString();
    for (const TpzlistForm::TVoucher &v : list.q_tetelek) {
        // Anchored at both ends, so the field must be the day alone with its closing dot, as in
        // "2024.03.04.", with no time after it.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}\\.$")).match(v.date).hasMatch())
            << v.date.toStdString();
        EXPECT_TRUE(text.contains(v.date)) << v.date.toStdString();
    }
    const QString server = Tdata_mod::Instance()->SystemData().server_name;
    // Every string contains the empty one, so without a server name the next check would fail for
    // the wrong reason.
    ASSERT_FALSE(server.isEmpty());
    EXPECT_FALSE(text.contains(server)) << "the header names the site: " << text.toStdString();
    EXPECT_TRUE(text.contains(Tdata_mod::Instance()->OwnSiteData().name)) << text.toStdString();
}
