// The warranty certificate of a repair: the fixed texts, the repair's values and, in the
// detail form, the invoice's items read from the reference server; the simple form printed
// at once with the dealer's logo beside the site's address and its footer naming the sites
// and showing the makes' pictures, each list sharing the width equally.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/output/printerbackend.h"
#include "documents/output/warrantyprint.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;
using qiro::report::TBandElement;
using qiro::report::TReportItem;

// Adds nothing to ChooserSessionTest but a suite name. Its tests call BuildWarrantyReport and look
// at the report or its exported PDF, while the tests that go through a printer use
// WarrantyPrintAtOnce further down.
class WarrantyPrintTest : public ChooserSessionTest
{
};

// Every form of the certificate is named after its invoice: the print job on the
// printer's queue reads "jotallas" and the invoice number.
TEST_F(WarrantyPrintTest, EachFormIsNamedAfterItsInvoice)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TWarrantyData d;
    d.invoiceNumber = QStringLiteral("SZ-2024/000631");
    d.customerName = QStringLiteral("Nagy Bt.");
    d.completion = QDateTime(QDate(2024, 3, 4), QTime());
    QStringList titles;
    for (const bool rich : {false, true}) {
        d.richText = rich;
        titles << BuildWarrantyReport(d)->Title;
    }
    // Two equal strings are expected, so one comparison checks both that each form gave a title
    // and that richText makes no difference to it.
    EXPECT_EQ(titles, QStringList(2, QStringLiteral("jotallas SZ-2024/000631")));
}

TEST_F(WarrantyPrintTest, TheDetailFormListsTheInvoicesItems)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TWarrantyData d;
    // The id leads to the items, while the number, names and amounts below are handed over by the
    // caller. "Olajszűrő" and "OLAJSZ-0451" are set nowhere in d, so finding them in the PDF
    // proves that the rows of invoice 6301 were read from the server.
    d.invoiceId = 6301;
    d.invoiceNumber = QStringLiteral("SZ-2024/000631");
    d.customerName = QStringLiteral("Nagy Bt.");
    d.licencePlate = QStringLiteral("ABC-123");
    d.carType = QStringLiteral("Ford Focus 1.6");
    d.repairCost = 132715;
    d.odometer = 84210;
    d.repairStart = QDateTime(QDate(2024, 3, 1), QTime());
    d.completion = QDateTime(QDate(2024, 3, 4), QTime());
    // Six calendar months after 4 March 2024 is 4 September 2024, which the PDF must show as
    // "2024.09.04.".
    d.warrantyEnd = d.completion.addMonths(6);
    d.withItems = true;
    QTemporaryDir dir;
    const auto report = BuildWarrantyReport(d);
    ASSERT_TRUE(report->ExportPdf(dir.filePath(QStringLiteral("w.pdf"))));
    QStringList words;
    for (const doctest::PdfWord &w : doctest::PdfWords(dir.filePath(QStringLiteral("w.pdf"))))
        words << w.text;
    // The words of a PDF are split at blanks, so a grouped amount is looked for in parts: 132715
    // prints as "132" and "715,00", and 84210 as "84", "210" and "Km". The literals hold accented
    // letters, hence fromUtf8.
    for (const char *w : {"SZ-2024/000631", "ABC-123", "Focus", "132", "715,00", "84", "210", "Km", "2024.09.04.",
                          "Olajszűrő", "OLAJSZ-0451", "keretszerződés", "249/2004", "Autóház"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    // The simple form has neither the car type nor the items.
    d.withItems = false;
    // The car type has its own switch, so clearing withItems is not enough to drop it. The first
    // form showed "Focus" with this switch left at its default.
    d.withCarType = false;
    const auto simple = BuildWarrantyReport(d);
    ASSERT_TRUE(simple->ExportPdf(dir.filePath(QStringLiteral("s.pdf"))));
    QStringList simpleWords;
    for (const doctest::PdfWord &w : doctest::PdfWords(dir.filePath(QStringLiteral("s.pdf"))))
        simpleWords << w.text;
    EXPECT_FALSE(simpleWords.contains(QStringLiteral("Olajszűrő")));
    EXPECT_FALSE(simpleWords.contains(QStringLiteral("Focus")));
    // The plate must still be there, otherwise the two checks for missing words would also pass on
    // a blank page.
    EXPECT_TRUE(simpleWords.contains(QStringLiteral("ABC-123")));
}

// The fixed forms carry the page's number on every page; the detail form's warranty
// paragraph names the maker's warranty conditions, the simple one the makers' in general.
TEST_F(WarrantyPrintTest, EveryPageOfTheFixedFormsIsNumberedAndTheDetailNamesTheMakersConditions)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Enough text rows for the item list to run onto a second page.
    QStringList rows;
    // Gives item ids 99000101 to 99000170. The second arg() fills both places of %2, so row 7 has
    // item number 7 and the memo "Elvégzett munka 7".
    for (int i = 1; i <= 70; ++i)
        rows << QStringLiteral("(%1, 990001, 8, %2, 'Elvégzett munka %2')").arg(99000100 + i).arg(i);
    // The invoice goes in ahead of the items that carry its id, 990001. The same id is set in
    // d.invoiceId below, which is how the detail form finds the seventy rows.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, currency_id, "
                             "site_id) values (990001, 1, 'EX', 6, 'EX-2024/990001', 1, 1)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, memo) values ") +
              rows.join(QStringLiteral(", ")));
    TWarrantyData d;
    d.invoiceId = 990001;
    d.invoiceNumber = QStringLiteral("SZ-2024/000990");
    d.customerName = QStringLiteral("Nagy Bt.");
    d.completion = QDateTime(QDate(2024, 3, 4), QTime());
    QTemporaryDir dir;
    // Both cases use the same invoice. With the items it fills two pages, and without them the
    // seventy rows must have no effect, leaving one page.
    const struct
    {
        bool items;
        QStringList pageNumbers;
        bool namesTheMaker;
    } cases[] = {{true, {QStringLiteral("Lapszám: 1"), QStringLiteral("Lapszám: 2")}, true},
                 {false, {QStringLiteral("Lapszám: 1")}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items ? "detail" : "simple");
        d.withItems = c.items;
        const auto report = BuildWarrantyReport(d);
        ASSERT_TRUE(report->ExportPdf(dir.filePath(QStringLiteral("p.pdf"))));
        QStringList numbers;
        QString paragraph;
        // The items are read after ExportPdf, when they have been placed and know their page.
        // Pages count from 0 while the printed numbers count from 1, so the pairs to expect are
        // "Lapszám: 1@0" and "Lapszám: 2@1"; a right number on the wrong page fails too.
        for (const TReportItem &i : report->Items()) {
            if (i.text.startsWith(QStringLiteral("Lapszám:")))
                numbers << QStringLiteral("%1@%2").arg(i.text).arg(i.page);
            // The decree's number is what marks the warranty paragraph among the texts, as its
            // wording differs between the two forms.
            if (i.text.contains(QStringLiteral("249/2004")))
                paragraph = i.text;
        }
        QStringList expected;
        for (int page = 0; page < c.pageNumbers.size(); ++page)
            expected << QStringLiteral("%1@%2").arg(c.pageNumbers.at(page)).arg(page);
        EXPECT_EQ(numbers, expected);
        // Without this stop a lost paragraph would pass in the simple case, since an empty string
        // does not contain "Ford" either.
        ASSERT_FALSE(paragraph.isEmpty());
        EXPECT_EQ(paragraph.contains(QStringLiteral("Ford")), c.namesTheMaker) << paragraph.toStdString();
    }
}

namespace {

// Printers that keep what the last print placed on its pages.
class ItemPrinters : public doctest::FakePrinters
{
public:
    QList<TReportItem> items;
    double printableWidth = 0, printableLeft = 0;
    // The base class handles the print first, then the placed items and the printable area are
    // copied out of the report. Copies are kept because the tests read them after the printing
    // function has returned. Each print replaces the values of the one before.
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        FakePrinters::Print(report, printer);
        items = report.Items();
        printableWidth = report.PrintableRect().width();
        printableLeft = report.PrintableRect().left();
    }
};

// Puts its own printers in place of the program's for the length of a test, so that the Print...
// functions can be run whole and their result read from printers.items.
class WarrantyPrintAtOnce : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set returns the backend that was active until now. It is kept for TearDown, because the
        // one set here is a member of the fixture and must not stay active after the fixture is
        // gone.
        previous = TPrinterBackend::Set(&printers);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    // Replaces a system parameter: the old row is deleted first, so a code never has two, and an
    // empty value leaves it with no row at all. The new id is one above the highest in the table,
    // which therefore must have other rows. The program sees the change only after
    // ReloadSysParamCache.
    void setParam(const char *code, const QString &value)
    {
        serverSql(QStringLiteral("delete from system_params where code = '%1'").arg(QLatin1String(code)));
        if (!value.isEmpty())
            serverSql(QStringLiteral(
                          "insert into system_params (param_id, code, str_value) select max(param_id) + 1, "
                          "'%1', '%2' from system_params")
                          .arg(QLatin1String(code), value));
    }
    // Makes a plain picture of the given size and puts it in the server's bmp/ folder under the
    // same name. A failed ASSERT in here ends only this helper, and the calling test goes on.
    void upload(const QString &name, const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(dir.filePath(name)));
        session->GetCopy()->WriteToServer(dir.filePath(name), QStringLiteral("bmp/"), name);
    }
    // An empty text matches every item of the kind. The order of printers.items is kept, and the
    // logo test relies on it when it takes the first picture.
    QList<TReportItem> found(TBandElement::Kind kind, const QString &text = QString()) const
    {
        QList<TReportItem> out;
        for (const TReportItem &i : printers.items)
            if (i.kind == kind && (text.isEmpty() || i.text == text))
                out << i;
        return out;
    }

    QTemporaryDir dir;
    ItemPrinters printers;
    TPrinterBackend *previous = nullptr;
};

} // namespace

TEST_F(WarrantyPrintAtOnce, TheSimpleFormShowsTheLogoAndAFooterOfSitesAndMakesOnlyWhereTheDealerSetsThem)
{
    upload(QStringLiteral("dealerlogo.png"), QSize(60, 30));
    upload(QStringLiteral("makeford.png"), QSize(40, 20));
    upload(QStringLiteral("makemazda.png"), QSize(40, 20));
    // Runs on early exits by ASSERT as well, so the parameters do not reach later tests. The cache
    // is reloaded last, after the rows are gone.
    const auto restore = qScopeGuard([this] {
        for (const char *code : {"own_logo", "jotallas_footer_sites", "jotallas_footer_brands"})
            setParam(code, QString());
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    const QString siteName = Tdata_mod::Instance()->OwnSiteData().name;
    ASSERT_FALSE(siteName.isEmpty());
    const QStringList sites = {QStringLiteral("Győri telephely"), QStringLiteral("Budai telephely"),
                               QStringLiteral("Debreceni telephely")};
    // The picture count includes the logo: one logo and two makes give 3 in the second case. The
    // third case sets less than the second, so anything left over from it would show up as extra
    // labels or pictures.
    const struct
    {
        const char *logo, *sites, *brands;
        int siteLabels, pictures;
    } cases[] = {{"", "", "", 0, 0},
                 {"dealerlogo.png", "Győri telephely;Budai telephely;Debreceni telephely",
                  "makeford.png;makemazda.png", 3, 3},
                 {"", "Győri telephely", "", 1, 0}};
    for (const auto &c : cases) {
        setParam("own_logo", QString::fromUtf8(c.logo));
        setParam("jotallas_footer_sites", QString::fromUtf8(c.sites));
        setParam("jotallas_footer_brands", QString::fromUtf8(c.brands));
        Tdata_mod::Instance()->ReloadSysParamCache();
        // Emptied before each print, so that a call that prints nothing is caught below instead of
        // the previous case's items being checked again.
        printers.items.clear();
        PrintWarrantyCertificate(QStringLiteral("MSZ-2026/014091"), QStringLiteral("Kovács János"),
                                 QStringLiteral("ABC-123"), 34290, 48210,
                                 QDateTime(QDate(2026, 12, 4), QTime()), true);
        ASSERT_FALSE(printers.items.isEmpty()) << c.sites;
        const double width = printers.printableWidth, left = printers.printableLeft;
        // The site labels share the footer's width, each centred in its part.
        QList<TReportItem> labels;
        // All three names are searched for in each case, so a count of 1 also proves that the
        // other two sites are absent.
        for (const QString &s : sites)
            labels << found(TBandElement::Text, s);
        ASSERT_EQ(labels.size(), c.siteLabels) << c.sites;
        for (int i = 0; i < labels.size(); ++i) {
            // The shares are whole numbers. With a width of 718 and three sites each label is 239
            // wide and they start 0, 239 and 478 from the left edge; the tolerance of 1 takes up
            // the rounding. With no labels the loop does not run, so there is no division by zero.
            EXPECT_NEAR(labels.at(i).rect.left(), left + i * int(width) / c.siteLabels, 1.0)
                << c.sites << " " << i;
            EXPECT_NEAR(labels.at(i).rect.width(), int(width) / c.siteLabels, 1.0) << c.sites << " " << i;
        }
        const QList<TReportItem> pictures = found(TBandElement::Picture);
        ASSERT_EQ(pictures.size(), c.pictures) << c.sites;
        // The site's address starts at the left edge, or beside the logo.
        TReportItem memo;
        // The line break after the name tells the address block from a text that holds the name
        // alone.
        for (const TReportItem &i : printers.items)
            if (i.kind == TBandElement::Text && i.text.startsWith(siteName + QLatin1Char('\n')))
                memo = i;
        ASSERT_FALSE(memo.text.isEmpty()) << c.sites;
        if (*c.logo) {
            // The logo is placed before the footer, so it comes first and the makes follow from
            // index 1. Two makes share the row, hence half the width each.
            const TReportItem &logo = pictures.first();
            EXPECT_NEAR(memo.rect.left(), logo.rect.right() + 10, 1.5);
            // The makes' pictures share the footer's lower row.
            for (int i = 1; i < pictures.size(); ++i)
                EXPECT_NEAR(pictures.at(i).rect.width(), int(width) / 2, 1.0);
        } else {
            EXPECT_NEAR(memo.rect.left(), left, 0.5);
        }
    }
}

// The rich-text forms: the warranty card's head on top in its height, the values below it
// at their offsets, the body under them in its height (after the items in the detail
// form); a missing body file leaves an empty body of that height, and no site data shows.
TEST_F(WarrantyPrintAtOnce, TheRichTextFormsPlaceTheValuesBetweenTheCardsHeadAndBody)
{
    TZCopy *copy = session->GetCopy();
    // The file is closed before the upload so that all its bytes are on disk when the copy reads
    // them.
    const auto put = [&](const char *name, const QByteArray &rtf) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        file.close();
        copy->WriteToServer(file.fileName(), QStringLiteral("rtf/"), QString::fromLatin1(name));
    };
    put("jotallas_head.rtf", QByteArrayLiteral("{\\rtf1\\ansi Fejlec szovege\\par}"));
    put("jotallas_body.rtf", QByteArrayLiteral("{\\rtf1\\ansi Torzs szovege\\par}"));
    // The heights differ from the 120 and 480 that the guard puts back, so a form that ignored the
    // table would fail the height checks.
    serverSql(QStringLiteral("update jotalas_rtf set rtf_height = case sor when 1 then 150 else 200 end"));
    // Each file is looked for before it is removed, as the test itself deletes the body file on
    // the way.
    const auto restore = qScopeGuard([&] {
        for (const char *name : {"rtf/jotallas_head.rtf", "rtf/jotallas_body.rtf"})
            if (copy->ExistsOnServer(QString::fromLatin1(name)))
                copy->RemoveFromServer(QString::fromLatin1(name));
        serverSql(
            QStringLiteral("update jotalas_rtf set rtf_height = case sor when 1 then 120 else 480 end"));
    });
    const QString siteName = Tdata_mod::Instance()->OwnSiteData().name;
    const QDateTime start(QDate(2024, 3, 1), QTime()), done(QDate(2024, 3, 4), QTime());
    // Gives the top of the first text that begins with the prefix, or -1 when there is none. A
    // result below 0 therefore means "not printed".
    const auto textTop = [&](const QString &prefix) {
        for (const TReportItem &i : printers.items)
            if (i.kind == TBandElement::Text && i.text.startsWith(prefix))
                return i.rect.top();
        return -1.0;
    };
    const struct
    {
        bool detail, bodyFile;
    } cases[] = {{false, true}, {false, false}, {true, true}};
    for (const auto &c : cases) {
        if (!c.bodyFile && copy->ExistsOnServer(QStringLiteral("rtf/jotallas_body.rtf")))
            copy->RemoveFromServer(QStringLiteral("rtf/jotallas_body.rtf"));
        printers.items.clear();
        if (c.detail)
            PrintWarrantyCertificateRtfDetail(
                6301, QStringLiteral("SZ-2024/000631"), QStringLiteral("Nagy Bt."), QStringLiteral("ABC-123"),
                QStringLiteral("Ford Focus"), 132715, 84210, start, done, done.addMonths(6), true);
        else
            PrintWarrantyCertificateRtf(QStringLiteral("SZ-2024/000631"), QStringLiteral("Nagy Bt."),
                                        QStringLiteral("ABC-123"), QStringLiteral("Ford Focus"), 132715,
                                        84210, start, done, done.addMonths(6), true);
        // The head comes first and the body second. All offsets below are measured from the head's
        // top, so the page margin does not matter.
        const QList<TReportItem> rich = found(TBandElement::RichText);
        ASSERT_EQ(rich.size(), 2) << c.detail << c.bodyFile;
        const double top = rich.at(0).rect.top();
        EXPECT_NEAR(rich.at(0).rect.height(), 150, 0.5);
        EXPECT_NEAR(rich.at(1).rect.height(), 200, 0.5);
        // The label sits 2 lower than its value in the same row. With the head's top at 40 and its
        // height of 150, the label is at 213 and the plate at 211.
        EXPECT_NEAR(textTop(QStringLiteral("Gépkocsi rendszáma:")), top + 150 + 23, 0.5);
        EXPECT_NEAR(textTop(QStringLiteral("ABC-123")), top + 150 + 21, 0.5);
        EXPECT_NEAR(textTop(QStringLiteral("Jótállás határideje:")), top + 150 + 103, 0.5);
        if (c.detail) {
            EXPECT_NEAR(textTop(QStringLiteral("Elvégzett munkák")), top + 150 + 123, 0.5);
            // Must stop here: a missing item gives -1, and the body would then count as being
            // below it.
            ASSERT_GT(textTop(QStringLiteral("Olajszűrő")), 0);
            EXPECT_GT(rich.at(1).rect.top(), textTop(QStringLiteral("Olajszűrő")));
        } else {
            // In the simple form the body follows the values at a fixed offset, with or without
            // its file. In the detail form its place depends on the items, so only the order is
            // checked there.
            EXPECT_NEAR(rich.at(1).rect.top(), top + 150 + 121, 0.5);
        }
        EXPECT_LT(textTop(siteName + QLatin1Char('\n')), 0) << "no site data";
    }
}
