// Every kind of issued invoice of the demo printed both ways a dealership sends it: the
// print run on the prefix's layout (the PDF the browser window shows and prints) and the
// invoice PDF that the e-mail delivery attaches. Both are read back with pdftotext: the
// seller's and the buyer's tax numbers, the bank account, the issuer, a long item name in
// full, and the gross total of every seeded invoice.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/print/invoicedocument.h"
#include "documents/print/invoiceprint.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

class InvoiceKindsTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }

    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The print run's work folder lies in the temporary folder the shards share.
        previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", ownTmp.path().toUtf8());
        previousShow = InvoiceShowPdfHook();
        InvoiceShowPdfHook() = [this](const QString &file, bool, int, const QString &) {
            QFile::remove(shownFile());
            QFile::copy(file, shownFile());
        };
        ClearInvoiceTempFolder();
        login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    }
    void TearDown() override
    {
        InvoiceShowPdfHook() = previousShow;
        ClearInvoiceTempFolder();
        if (previousTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTmp);
        ChooserSessionTest::TearDown();
    }

    QString shownFile() const { return kept.filePath(QStringLiteral("shown.pdf")); }

    static QString pdfText(const QString &file)
    {
        QStringList out;
        for (const doctest::PdfWord &w : doctest::PdfWords(file))
            out << w.text;
        return out.join(u' ');
    }

    int invoiceId(const QString &number)
    {
        return serverValue(QStringLiteral("select inv_id from invoice where filing_prefix = '%1'").arg(number)).toInt();
    }

    // The text of the layout print and of the delivery's PDF of the invoice.
    QStringList printed(int id)
    {
        QFile::remove(shownFile());
        EXPECT_TRUE(do_print_invoice(id, false, false, false)) << id << ": " << dialogs.messages().join(u'|').toStdString();
        const QString layout = pdfText(shownFile());
        const QString pdf = kept.filePath(QStringLiteral("mail.pdf"));
        QFile::remove(pdf);
        QString error;
        EXPECT_TRUE(InvoicePdf(session.get(), id, pdf, &error)) << id << ": " << error.toStdString();
        return {layout, pdfText(pdf)};
    }

    TInvoiceShowPdf previousShow;
    QTemporaryDir kept;
    QTemporaryDir ownTmp;
    QByteArray previousTmp;
};

} // namespace

TEST_F(InvoiceKindsTest, EveryKindCarriesTheSellersTaxNumberAndAnEuBuyerBothCommunityNumbers)
{
    const struct
    {
        const char *kind, *number;
    } kinds[] = {{"counter", "KSZ-2026/000312"},     {"repair order", "MSZ-2026/014091"},
                 {"quick repair", "GYJ-2026/000001"}, {"new vehicle", "GVSZ-2026/000081"},
                 {"used vehicle", "HGE-2026/000001"}, {"other vehicle", "GSZ-2024/000012"},
                 {"rental", "SZ-2026/035501"},        {"lend deposit", "KBE-2026/000031"},
                 {"sale", "SZ-2026/037101"}};
    for (const auto &k : kinds) {
        const int id = invoiceId(QString::fromLatin1(k.number));
        ASSERT_GT(id, 0) << k.kind;
        const QStringList texts = printed(id);
        for (int way = 0; way < 2; ++way) {
            const QString &text = texts.at(way);
            const char *how = way == 0 ? "layout print" : "delivery PDF";
            EXPECT_TRUE(text.contains(QStringLiteral("12345678-2-41"))) << k.kind << ", " << how << ": " << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("HU12345678"))) << k.kind << ", " << how << ": " << text.toStdString();
            // The site's default bank account.
            EXPECT_TRUE(text.contains(QStringLiteral("11700000-12345678-00000000")))
                << k.kind << ", " << how << ": " << text.toStdString();
        }
    }
    // The Austrian buyer's community tax number stands beside the seller's; the issuer
    // is named.
    const QStringList texts = printed(invoiceId(QStringLiteral("HGE-2026/000001")));
    for (const QString &text : texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("Alpen Autohandel GmbH"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Közösségi adószám: ATU12345678"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Közösségi adószám: HU12345678"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Administrator"))) << text.toStdString();
    }
}

TEST_F(InvoiceKindsTest, ALongItemNameWrapsWithinItsColumnAndIsPrintedWhole)
{
    const QStringList texts = printed(invoiceId(QStringLiteral("GYJ-2026/000001")));
    for (const QString &text : texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("Hűtőrács első, krómozott díszléccel,"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kivitelben, komplett"))) << text.toStdString();
    }
    // In the delivery's PDF the name takes two lines of its column, the next line's name
    // below both.
    const QString pdf = kept.filePath(QStringLiteral("mail.pdf"));
    const QList<doctest::PdfWord> words = doctest::PdfWords(pdf);
    const doctest::PdfWord *first = doctest::FindWord(words, QStringLiteral("Hűtőrács"));
    const doctest::PdfWord *last = doctest::FindWord(words, QStringLiteral("komplett"));
    const doctest::PdfWord *next = doctest::FindWord(words, QStringLiteral("Karosszéria"));
    ASSERT_TRUE(first && last && next) << pdfText(pdf).toStdString();
    EXPECT_GT(last->box.top(), first->box.bottom() - 1);
    EXPECT_LT(last->box.right(), doctest::FindWord(words, QStringLiteral("Menny."))->box.left());
    EXPECT_GT(next->box.top(), last->box.bottom() - 1);
}

TEST_F(InvoiceKindsTest, EverySeededInvoicePrintsItsGrossTotal)
{
    const QString rows = serverValue(QStringLiteral(
        "select group_concat(i.inv_id || ':' || i.filing_prefix || ':' || (nvl(i.curr_netto, nvl(i.inv_value, 0)) + "
        "nvl(i.curr_vat, nvl(i.tax_value, 0))) "
        "|| ':' || nvl(c.dec, 0), '|') from invoice i left join currency c on c.currency_id = nvl(i.currency_id, 1) "
        "where i.filing_prefix is not null and i.inv_type_id in (select inv_type_id from inv_type where in_out = 2)"));
    const QStringList invoices = rows.split(u'|', Qt::SkipEmptyParts);
    ASSERT_GE(invoices.size(), 40) << rows.toStdString();
    // The amounts as printed: blanks (and no-break spaces) between the thousands.
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]"))); };
    for (const QString &line : invoices) {
        const QStringList f = line.split(u':');
        const int id = f.at(0).toInt();
        const double gross = f.at(2).toDouble();
        EXPECT_NE(gross, 0) << f.at(1).toStdString() << " has no amount";
        const QString expected = QString::number(gross, 'f', f.at(3).toInt()).replace(u'.', u',');
        const QStringList texts = printed(id);
        for (int way = 0; way < 2; ++way)
            EXPECT_TRUE(squeezed(texts.at(way)).contains(expected))
                << f.at(1).toStdString() << (way == 0 ? " layout print" : " delivery PDF") << ": " << expected.toStdString()
                << " not in " << texts.at(way).toStdString();
    }
}
