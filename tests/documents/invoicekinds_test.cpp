// Every kind of issued invoice of the demo printed both ways a dealership sends it: the
// print run on the prefix's layout (the PDF the browser window shows and prints) and the
// invoice PDF that the e-mail delivery attaches. Both are read back with pdftotext: the
// seller's and the buyer's tax numbers, the bank account, the issuer, a long item name in
// full, and the gross total of every seeded invoice.

#include "chooserfixture.h"
#include "documentstestsupport.h"
#include "salesinvoices.h"

#include "documents/print/invoicedocument.h"
#include "documents/print/invoiceprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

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

    // An invoice of prefix SZ written on 2026-06-15 to the partner in the currency at the rate.
    int written(const char *partner, int currency, double rate, const QList<qiro::test::SalesInvoiceLine> &lines)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        QString error;
        const qint64 id = qiro::test::WriteSalesInvoice(admin,
                                                        {770000 + ++vouchers, QString::fromLatin1(partner), currency,
                                                         rate, QStringLiteral("'2026-06-15 00:00:00'"), 2, lines},
                                                        &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return int(id);
    }
    // The amounts as printed: blanks (and no-break spaces) between the thousands.
    static QString squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]"))); }

    // The lines of the delivery's PDF last printed, as pdftotext lays them out, each
    // without its blanks.
    QStringList pdfLines()
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), kept.filePath(QStringLiteral("mail.pdf")),
                                              QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        QStringList lines;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            lines << squeezed(line);
        return lines;
    }
    static bool hasLine(const QStringList &lines, const QString &text)
    {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString &line) { return line.contains(squeezed(text)); });
    }

    int vouchers = 0;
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

TEST_F(InvoiceKindsTest, AForeignCurrencyInvoiceAsksForItsGrossAndShowsItsRateItsForintVatAndWhyALineBearsNone)
{
    // To the Austrian dealer at 395.12: 4 × 85.25 EUR of parts supplied within the
    // community (VAT code EUK, exempt as KBAET) and 1.5 × 10.10 EUR of carriage at 27 %.
    const int id = written("P00003", 2, 395.12,
                           {{4, 85.25, 4, QStringLiteral("Alkatrész")}, {1.5, 10.10, 1, QStringLiteral("Szállítási díj")}});
    ASSERT_GT(id, 0);
    const QStringList texts = printed(id);
    const QStringList lines = pdfLines();
    // Both ask for the gross in euros: 341.00 + 15.15 + 4.09 VAT, and print a unit
    // price with its cents and a quantity in the session's number format.
    const QString layout = squeezed(texts.at(0));
    for (const char *text : {"Fizetendő: 360,24 EUR", "Alkatrész 4 85,25 341,00", "Szállítási díj 1,5 10,10 15,15"}) {
        EXPECT_TRUE(layout.contains(squeezed(QString::fromUtf8(text)))) << text << ": " << texts.at(0).toStdString();
        EXPECT_TRUE(hasLine(lines, QString::fromUtf8(text))) << text << ": " << lines.join(u'\n').toStdString();
    }
    for (const QString &text : texts)
        EXPECT_FALSE(squeezed(text).contains(QStringLiteral("142338"))) << text.toStdString();
    // The layout's VAT summary gives each rate's amounts, the rate and the VAT in forints.
    for (const char *text : {"27% 15,15 4,09 19,24", "395,1200", "1 616 HUF"})
        EXPECT_TRUE(layout.contains(squeezed(QString::fromUtf8(text)))) << text << ": " << texts.at(0).toStdString();
    // The delivery's PDF: the rate, the VAT in forints (4.09 × 395.12) and the
    // exemption's reason.
    for (const char *text : {"Árfolyam: 395,12 HUF/EUR", "ÁFA összesen (HUF): 1 616 HUF",
                             "ÁFA összesítő 27% (HUF) 5 986 1 616 7 602",
                             "KBAET: Adómentes Közösségen belüli termékértékesítés, új közlekedési eszköz nélkül"})
        EXPECT_TRUE(hasLine(lines, QString::fromUtf8(text))) << text << ": " << lines.join(u'\n').toStdString();
}

TEST_F(InvoiceKindsTest, AStornoAndACreditNoteNameTheInvoiceTheyCorrectAndReverseItsVatAtItsRate)
{
    // The cancellation of the open-invoice window keeps each line's VAT rate and part number.
    const int original = invoiceId(QStringLiteral("SZ-2026/037101"));
    ASSERT_GT(original, 0);
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject reply = admin.procedure(
        QStringLiteral("INVOICE_STORNO"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pinv"), QStringLiteral("NUMBER"), original),
         qiro::test::RpcTestClient::param(QStringLiteral("pstornodat"), QStringLiteral("CHAR"),
                                          QStringLiteral("2026.06.20"))});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    const int storno = serverValue(QStringLiteral("select inv_st_id from invoice where inv_id = %1").arg(original)).toInt();
    ASSERT_GT(storno, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(art_number, '-') || ':' || tax_rate, ' ') from "
                                         "(select art_number, tax_rate from inv_item where inv_id = %1 order by item_no)")
                              .arg(storno))
                  .toStdString(),
              serverValue(QStringLiteral("select group_concat(nvl(art_number, '-') || ':' || tax_rate, ' ') from "
                                         "(select art_number, tax_rate from inv_item where inv_id = %1 order by item_no)")
                              .arg(original))
                  .toStdString());
    const QString cancelled = printed(storno).at(1);
    for (const char *text : {"SZTORNÓ SZÁMLA", "Helyesbített számla: SZ-2026/037101", "27%"})
        EXPECT_TRUE(cancelled.contains(QString::fromUtf8(text))) << text << ": " << cancelled.toStdString();
    EXPECT_FALSE(cancelled.contains(QStringLiteral(" 0%"))) << cancelled.toStdString();

    // A credit note made from a line of another invoice names that invoice.
    const qint64 line =
        serverValue(QStringLiteral("select min(invitem_id) from inv_item where inv_id = %1 and tax_rate = 27")
                        .arg(invoiceId(QStringLiteral("KSZ-2026/000312"))))
            .toLongLong();
    const int credit = written("P00002", 1, 1, {{-1, 180000, 1, QStringLiteral("Visszavét"), line}});
    ASSERT_GT(credit, 0);
    // Both prints: the layout's banner, and the delivery's PDF.
    for (const QString &credited : printed(credit))
        for (const char *text : {"SZTORNÓ SZÁMLA", "Helyesbített számla: KSZ-2026/000312"})
            EXPECT_TRUE(credited.contains(QString::fromUtf8(text))) << text << ": " << credited.toStdString();
}
