// Every kind of issued invoice of the demo printed both ways a dealership sends it: the
// print run on the prefix's layout (the PDF the browser window shows and prints) and the
// invoice PDF that the e-mail delivery attaches. Both are read back with pdftotext: the
// seller's and the buyer's tax numbers, the bank account, the issuer, a long item name in
// full, and every seeded invoice's lines, VAT per rate and totals against its stored rows.

#include "chooserfixture.h"
#include "documentstestsupport.h"
#include "pdfread.h"
#include "salesinvoices.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "documents/print/invoicedocument.h"
#include "documents/print/invoiceprint.h"
#include "framework/vatreasons.h"
#include "rpc/clientidentity.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace choosertest;

namespace {

class InvoiceKindsTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }

    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        previousShow = InvoiceShowPdfHook();
        InvoiceShowPdfHook() = [this](const QString &file, bool, int, const QString &printer) {
            QFile::remove(shownFile());
            QFile::copy(file, shownFile());
            shownOn = printer;
        };
        ClearInvoiceTempFolder();
        login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    }
    void TearDown() override
    {
        InvoiceShowPdfHook() = previousShow;
        ClearInvoiceTempFolder();
        ChooserSessionTest::TearDown();
    }

    QString shownFile() const { return kept.filePath(QStringLiteral("shown.pdf")); }

    static QString pdfText(const QString &file) { return qiro::test::PdfWordText(file); }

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

    // An invoice of prefix SZ written today (the server's day, after every close) to the
    // partner in the currency at the rate.
    int written(const char *partner, int currency, double rate, const QList<qiro::test::SalesInvoiceLine> &lines,
                const QString &prefix = QStringLiteral("SZ"))
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        QString error;
        const qint64 id = qiro::test::WriteSalesInvoice(admin,
                                                        {770000 + ++vouchers, QString::fromLatin1(partner), currency,
                                                         rate, QStringLiteral("trunc(sysdate)"), 2, lines, prefix},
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
        QStringList lines;
        for (const QString &line : qiro::test::PdfLayoutText(kept.filePath(QStringLiteral("mail.pdf"))).split(u'\n'))
            lines << squeezed(line);
        return lines;
    }
    static bool hasLine(const QStringList &lines, const QString &text)
    {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString &line) { return line.contains(squeezed(text)); });
    }

    int vouchers = 0;
    QString shownOn; // the printer the run named for the shown PDF
    TInvoiceShowPdf previousShow;
    QTemporaryDir kept;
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

// The print stored for an invoice is what the reminders attach: kissa's print of her invoice
// stays stored when nagyb, another printer of the site, prints it again, and his reprint is
// printed all the same, from his own run.
TEST_F(InvoiceKindsTest, AReprintByAnotherPrinterIsPrintedAndLeavesTheStoredPrint)
{
    const int id = invoiceId(QStringLiteral("KSZ-2024/000041"));
    ASSERT_NE(id, 0);
    const auto stored = [&] {
        QFile f(server.filesDir() + QStringLiteral("/invoice/KSZ-2024_000041.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(do_print_invoice(id, false, false, false)) << dialogs.messages().join(u'|').toStdString();
    const QByteArray kissas = stored();
    ASSERT_FALSE(kissas.isEmpty());
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QFile::remove(shownFile());
    EXPECT_TRUE(do_print_invoice(id, false, false, false)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(pdfText(shownFile()).contains(QLatin1String("KSZ-2024/000041")));
    EXPECT_EQ(stored(), kissas) << "another printer's reprint took the stored print's place";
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

TEST_F(InvoiceKindsTest, AStornoAndACreditNoteNameTheInvoiceTheyCorrectTheirKindAndReverseItsVatAtItsRate)
{
    // The cancellation of the open-invoice window keeps each line's VAT rate and part number.
    const int original = invoiceId(QStringLiteral("SZ-2026/037101"));
    ASSERT_GT(original, 0);
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject reply = admin.procedure(
        QStringLiteral("INVOICE_STORNO"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pinv"), QStringLiteral("NUMBER"), original)});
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
    // Both prints, the layout's and the delivery's PDF, carry the one title of what the
    // voucher is, and no other.
    const auto titled = [](const QString &text, const char *title) {
        return text.contains(QString::fromUtf8(title)) && text.count(QStringLiteral("SZÁMLA")) == 1;
    };
    for (const QString &cancelled : printed(storno)) {
        for (const char *text : {"Helyesbített számla: SZ-2026/037101", "27%"})
            EXPECT_TRUE(cancelled.contains(QString::fromUtf8(text))) << text << ": " << cancelled.toStdString();
        EXPECT_TRUE(titled(cancelled, "SZTORNÓ SZÁMLA")) << cancelled.toStdString();
        EXPECT_FALSE(cancelled.contains(QStringLiteral(" 0%"))) << cancelled.toStdString();
    }

    // A credit note made from a line of another invoice of the buyer names that invoice.
    const qint64 line =
        serverValue(QStringLiteral("select min(invitem_id) from inv_item where inv_id = %1 and tax_rate = 27")
                        .arg(invoiceId(QStringLiteral("SZ-2026/00412"))))
            .toLongLong();
    const int credit = written("P00002", 1, 1, {{-1, 180000, 1, QStringLiteral("Visszavét"), line}});
    ASSERT_GT(credit, 0);
    // It corrects the invoice, cancelling none: both prints title it as correcting.
    for (const QString &credited : printed(credit)) {
        EXPECT_TRUE(credited.contains(QStringLiteral("Helyesbített számla: SZ-2026/00412"))) << credited.toStdString();
        EXPECT_TRUE(titled(credited, "HELYESBÍTŐ SZÁMLA")) << credited.toStdString();
        EXPECT_FALSE(credited.contains(QStringLiteral("SZTORNÓ"))) << credited.toStdString();
    }
}

// The invoice window's two ways of taking an invoice back, each printed both ways: its storno
// cancels it and prints as a storno; its correction ("Helyesbítés", the invoice copied with its
// lines credited) names it in its head as the storno does, yet leaves it standing, and prints
// as a correction of it, never as a storno.
TEST_F(InvoiceKindsTest, AStornoPrintsAsAStornoAndACorrectionOfTheInvoiceWindowAsACorrection)
{
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    using qiro::test::RpcTestClient;
    const auto stornoOf = [&](int original) {
        const QJsonObject reply =
            admin.call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pinv"), original},
                                              {QStringLiteral("pstornodat"),
                                               qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd"))}}});
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << qiro::test::errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("STORNOID"))
            .toVariant()
            .toInt();
    };
    const auto correctionOf = [&](int original) {
        const QJsonObject copied = admin.procedure(
            QStringLiteral("READ_INVOICE_STORNO_TEMP"),
            {RpcTestClient::param(QStringLiteral("phead"), QStringLiteral("NUMBER"), original),
             RpcTestClient::param(QStringLiteral("ptemp"), QStringLiteral("NUMBER"), QJsonValue(),
                                  QStringLiteral("OUT")),
             RpcTestClient::param(QStringLiteral("prefixid"), QStringLiteral("NUMBER"), QJsonValue(),
                                  QStringLiteral("OUT"))});
        EXPECT_TRUE(qiro::test::errorMessage(copied).isEmpty())
            << qiro::test::errorMessage(copied).toStdString();
        const QJsonValue outs = copied.value(QStringLiteral("result"));
        const QJsonObject out = outs.isArray() ? outs.toArray().at(0).toObject() : outs.toObject();
        int temp = 0;
        for (auto it = out.begin(); it != out.end(); ++it)
            if (it.key().compare(QStringLiteral("ptemp"), Qt::CaseInsensitive) == 0)
                temp = it.value().toVariant().toInt();
        EXPECT_GT(temp, 0);
        const QJsonObject reply =
            admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pid"), temp},
                                              {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << qiro::test::errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toInt();
    };
    const struct
    {
        const char *what;
        bool storno;
        const char *title, *notTitle;
    } cases[] = {
        {"a storno", true, "SZTORNÓ SZÁMLA", "HELYESBÍTŐ"},
        {"a correction", false, "HELYESBÍTŐ SZÁMLA", "SZTORNÓ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int original = written("P00002", 1, 1, {{1, 10000, 1, QStringLiteral("Olajszűrő")}});
        ASSERT_GT(original, 0);
        const int taken = c.storno ? stornoOf(original) : correctionOf(original);
        ASSERT_GT(taken, 0);
        const QString number =
            serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(original));
        // Both name the invoice in their head; only the storno cancels it.
        EXPECT_EQ(serverValue(QStringLiteral("select inv_std_id from invoice where inv_id = %1").arg(taken))
                      .toInt(),
                  original);
        EXPECT_EQ(serverValue(
                      QStringLiteral("select nvl(inv_st_id, 0) from invoice where inv_id = %1").arg(original))
                          .toInt() == taken,
                  c.storno);
        for (const QString &text : printed(taken)) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.notTitle))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Helyesbített számla: ") + number))
                << text.toStdString();
        }
    }
}

// The workshop's correction of its invoice, taken line by line on the repair order, prints
// as the correction it is and names the invoice it corrects; that invoice, standing, still
// prints as an invoice.
TEST_F(InvoiceKindsTest, TheWorkshopsCorrectionPrintsAsACorrectionOfItsInvoiceWhichStillPrintsAsAnInvoice)
{
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    using qiro::test::RpcTestClient;
    const int original = written("P00002", 1, 1, {{1, 10000, 1, QStringLiteral("Munkadíj")}});
    ASSERT_GT(original, 0);
    // Billed from a repair order.
    serverSql(QStringLiteral("update invoice set wkf_id = (select min(wkf_id) from workform) where inv_id = %1")
                  .arg(original));
    const auto out = [](const QJsonObject &reply, const char *name) {
        const QJsonValue outs = reply.value(QStringLiteral("result"));
        const QJsonObject o = outs.isArray() ? outs.toArray().at(0).toObject() : outs.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value().toVariant().toInt();
        return 0;
    };
    const QJsonObject draft = admin.procedure(
        QStringLiteral("read_wkf_invoice_storno_temp"),
        {RpcTestClient::param(QStringLiteral("phead"), QStringLiteral("NUMBER"), original),
         RpcTestClient::param(QStringLiteral("ps1"), QStringLiteral("VARCHAR2"), QStringLiteral("Helyesbítés")),
         RpcTestClient::param(QStringLiteral("ps2"), QStringLiteral("VARCHAR2"), QStringLiteral("Eredeti")),
         RpcTestClient::param(QStringLiteral("ptemp"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_TRUE(qiro::test::errorMessage(draft).isEmpty()) << qiro::test::errorMessage(draft).toStdString();
    const int head = out(draft, "ptemp");
    ASSERT_GT(head, 0);
    const int line =
        serverValue(QStringLiteral("select min(invitem_id) from inv_item where inv_id = %1").arg(original)).toInt();
    const QJsonObject taken = admin.procedure(
        QStringLiteral("READ_WKF_INV_STORNO_ITEM"),
        {RpcTestClient::param(QStringLiteral("pinvitemid"), QStringLiteral("NUMBER"), line),
         RpcTestClient::param(QStringLiteral("phead"), QStringLiteral("NUMBER"), head),
         RpcTestClient::param(QStringLiteral("prate"), QStringLiteral("NUMBER"), 1),
         RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("NUMBER"), 0),
         RpcTestClient::param(QStringLiteral("ps"), QStringLiteral("VARCHAR2"), QStringLiteral("Eredeti")),
         RpcTestClient::param(QStringLiteral("ptemp"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_TRUE(qiro::test::errorMessage(taken).isEmpty()) << qiro::test::errorMessage(taken).toStdString();
    const QJsonObject reply = admin.call(QStringLiteral("service.wkf_invoice_storno"),
                                         QJsonArray{QJsonObject{{QStringLiteral("ptemphead"), head}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    const int correction =
        reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toVariant().toInt();
    ASSERT_GT(correction, 0);
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(original));
    for (const QString &text : printed(correction)) {
        EXPECT_TRUE(text.contains(QStringLiteral("HELYESBÍTŐ SZÁMLA"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Helyesbített számla: ") + number)) << text.toStdString();
    }
    for (const QString &text : printed(original)) {
        EXPECT_FALSE(text.contains(QStringLiteral("HELYESBÍTŐ"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Helyesbített számla"))) << text.toStdString();
    }
}

namespace {

// One stored line of an invoice: its name and, unless it is a text line, its amounts in
// the invoice's currency.
struct StoredLine
{
    QString name;
    bool priced = false;
    double net = 0, vat = 0, rate = 0;
    QString ground; // why it bears no VAT (its VAT code's exemption or out-of-scope code)
};

// The text without white space (the thousands are grouped with blanks or no-break spaces).
QString ikSqueezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]")));
}

// A printed invoice read back as its cells, in reading order.
class PrintedCells
{
public:
    // An amount matches a cell that shows it rounded to the currency's decimals.
    PrintedCells(const QString &pdf, int decimals)
        : cells(qiro::test::PdfCells(qiro::test::PdfWords(pdf))), tolerance(0.5 * std::pow(10.0, -decimals) + 1e-6)
    {
    }

    // The first cell from "from" on where the name begins (a long name wraps: its first
    // line ends the cell; a long code before it may join the cell) and whose printed line
    // shows every amount given. Its place, or -1.
    int line(const QString &name, const QList<double> &amounts, int from) const
    {
        const QString wanted = ikSqueezed(name);
        for (int i = std::max(from, 0); i < cells.size(); ++i) {
            const QString text = ikSqueezed(cells.at(i).text);
            const qsizetype start = text.indexOf(wanted.left(6));
            if (start < 0)
                continue;
            const QString tail = text.mid(start);
            if ((wanted.startsWith(tail) || tail.startsWith(wanted)) && showsAll(i, amounts))
                return i;
        }
        return -1;
    }

    // The first cell from "from" on whose text ends with the label (a caption before it may
    // join the cell) and whose line shows the amounts.
    int labelled(const QString &label, const QList<double> &amounts, int from) const
    {
        for (int i = std::max(from, 0); i < cells.size(); ++i) {
            const QString text = ikSqueezed(cells.at(i).text);
            if (text.endsWith(label) && (text.size() == label.size() || !text.at(text.size() - label.size() - 1).isDigit()) &&
                showsAll(i, amounts))
                return i;
        }
        return -1;
    }

    // Whether a cell from "from" on shows the amount.
    bool shows(double amount, int from) const
    {
        for (int i = std::max(from, 0); i < cells.size(); ++i)
            if (double v = 0; qiro::test::PdfAmount(cells.at(i).text, v) && std::abs(v - amount) <= tolerance)
                return true;
        return false;
    }

    // The last cell of the printed line the cell stands on.
    int endOfLine(int i) const
    {
        while (i + 1 < cells.size() && qiro::test::SameLine(cells.at(i), cells.at(i + 1)))
            ++i;
        return i;
    }

    // Whether the line below the caption's line fills every caption ("Kelte | Teljesítés |
    // Fizetési határidő | Fizetési mód" above four values).
    bool filledBelow(const QString &caption) const
    {
        for (int i = 0; i < cells.size(); ++i) {
            if (cells.at(i).text != caption)
                continue;
            int first = i;
            while (first > 0 && qiro::test::SameLine(cells.at(first - 1), cells.at(i)))
                --first;
            const int end = endOfLine(i) + 1;
            return end < cells.size() && endOfLine(end) - end == end - 1 - first;
        }
        return false;
    }

    // The amounts the print asks for: beside every caption that begins "Fizetendő" and ends
    // with a colon, in the same cell after it or in the next cell of its line.
    QList<double> asked() const
    {
        QList<double> amounts;
        for (int i = 0; i < cells.size(); ++i) {
            const QString text = cells.at(i).text.trimmed();
            const qsizetype colon = text.indexOf(u':');
            if (!text.startsWith(QStringLiteral("Fizetendő")) || colon < 0)
                continue;
            if (double v = 0; qiro::test::PdfAmount(text.mid(colon + 1), v)) {
                amounts << v;
                continue;
            }
            for (int j = i + 1; j < cells.size() && qiro::test::SameLine(cells.at(i), cells.at(j)); ++j)
                if (double v = 0; qiro::test::PdfAmount(cells.at(j).text, v)) {
                    amounts << v;
                    break;
                }
        }
        return amounts;
    }
    bool near(double a, double b) const { return std::abs(a - b) <= tolerance; }

    // The texts of the cells of the printed line the cell stands on.
    QStringList lineTexts(int i) const
    {
        QStringList texts;
        for (const qiro::test::PdfCell &cell : cells)
            if (i >= 0 && i < cells.size() && qiro::test::SameLine(cell, cells.at(i)))
                texts << cell.text.trimmed();
        return texts;
    }

    // The cells line by line, for a failure's message.
    QString dump() const
    {
        QString out;
        for (int i = 0; i < cells.size(); ++i)
            out += (i > 0 && qiro::test::SameLine(cells.at(i - 1), cells.at(i)) ? QStringLiteral(" | ") : QStringLiteral("\n  ")) +
                   cells.at(i).text;
        return out;
    }

private:
    bool showsAll(int at, const QList<double> &amounts) const
    {
        for (double amount : amounts) {
            bool found = false;
            for (int j = 0; j < cells.size() && !found; ++j)
                if (double v = 0; j != at && qiro::test::SameLine(cells.at(j), cells.at(at)) &&
                                  qiro::test::PdfAmount(cells.at(j).text, v) && std::abs(v - amount) <= tolerance)
                    found = true;
            if (!found)
                return false;
        }
        return true;
    }

    QList<qiro::test::PdfCell> cells;
    double tolerance;
};

} // namespace

TEST_F(InvoiceKindsTest, EverySeededInvoicePrintsEachLineItsVatPerRateAndItsTotals)
{
    // Beside the seeded ones, an invoice of lines exempt (export, EAM) and outside the scope
    // of VAT (ATK) with a line at 27 %.
    ASSERT_GT(written("P00003", 1, 1,
                      {{1, 100000, 5, QStringLiteral("Export alkatrész")},
                       {1, 20000, 41, QStringLiteral("Hatályon kívüli díj")},
                       {1, 10000, 1, QStringLiteral("Szállítási díj")}}),
              0);
    const QString rows = serverValue(QStringLiteral(
        "select group_concat(i.inv_id || char(31) || i.filing_prefix || char(31) || nvl(c.dec, 0) || char(31) || "
        "nvl(i.curr_netto, nvl(i.inv_value, 0)) || char(31) || nvl(i.curr_vat, nvl(i.tax_value, 0)) || char(31) || "
        "nvl(i.to_pay, nvl(i.curr_netto, nvl(i.inv_value, 0)) + nvl(i.curr_vat, nvl(i.tax_value, 0))), char(30)) "
        "from invoice i left join currency c on c.currency_id = nvl(i.currency_id, 1) "
        "where i.filing_prefix is not null and (i.inv_type_id = 15 or i.inv_type_id in "
        "(select inv_type_id from inv_type where in_out = 2))"));
    const QStringList invoices = rows.split(QChar(30), Qt::SkipEmptyParts);
    ASSERT_GE(invoices.size(), 40) << rows.toStdString();
    int labourOrVehicleLines = 0, reasonsMet = 0;
    for (const QString &invoice : invoices) {
        const QStringList f = invoice.split(QChar(31));
        const int id = f.at(0).toInt();
        const QString number = f.at(1);
        const double net = f.at(3).toDouble(), vat = f.at(4).toDouble(), toPay = f.at(5).toDouble();
        // The reasons the lines' VAT codes give for bearing no VAT.
        const QStringList reasonCodes =
            serverValue(QStringLiteral("select group_concat(c, char(30)) from (select distinct nvl(t.vat_exemption, "
                                       "t.out_of_vat) c from inv_item l join taxcode t on t.tax_id = l.tax_id where "
                                       "l.inv_id = %1 and l.lst_hide is null and nvl(t.vat_exemption, t.out_of_vat) "
                                       "is not null)")
                            .arg(id))
                .split(QChar(30), Qt::SkipEmptyParts);
        reasonsMet += int(reasonCodes.size());
        // The lines as they are stored, in their order (a hidden line prints nothing); a line
        // deducting an advance invoice prints as that advance's deduction.
        const QString stored = serverValue(
            QStringLiteral("select group_concat(x, char(30)) from (select case when temptype_id = 20 and "
                           "original_inv_id is not null then 'Levont előleg: ' || (select a.filing_prefix from invoice a "
                           "where a.inv_id = original_inv_id) else nvl(art_name, nvl(memo, '')) end || char(31) || "
                           "(case when temptype_id = 8 or curr_netto is null then '' else curr_netto || char(31) || "
                           "nvl(curr_vat, 0) || char(31) || nvl(tax_rate, '') || char(31) || (select "
                           "nvl(t.vat_exemption, nvl(t.out_of_vat, '')) from taxcode t where t.tax_id = "
                           "inv_item.tax_id) end) x from inv_item "
                           "where inv_id = %1 and lst_hide is null order by item_no, invitem_id)")
                .arg(id));
        QList<StoredLine> lines;
        for (const QString &l : stored.split(QChar(30), Qt::SkipEmptyParts)) {
            const QStringList c = l.split(QChar(31));
            StoredLine line;
            line.name = c.at(0);
            line.priced = c.size() >= 4;
            if (line.priced) {
                line.net = c.at(1).toDouble();
                line.vat = c.at(2).toDouble();
                line.rate = c.at(3).isEmpty() ? -1 : c.at(3).toDouble();
                line.ground = c.value(4);
            }
            lines << line;
        }
        ASSERT_FALSE(lines.isEmpty()) << number.toStdString();
        labourOrVehicleLines += serverValue(QStringLiteral("select count(*) from inv_item where inv_id = %1 and "
                                                           "temptype_id in (2, 9, 10)")
                                                .arg(id))
                                    .toInt();
        // The VAT per rate, as the stored lines add it up; the lines without VAT per ground.
        QMap<QString, std::pair<double, double>> perRate;
        for (const StoredLine &l : lines)
            if (l.priced && l.rate >= 0) {
                const QString label = l.ground.isEmpty() ? QString::number(l.rate) + u'%' : l.ground;
                perRate[label].first += l.net;
                perRate[label].second += l.vat;
            }
        const QStringList texts = printed(id);
        const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
        for (int way = 0; way < 2; ++way) {
            const PrintedCells cells(files[way], f.at(2).toInt());
            QStringList why;
            // Every line in its order, on a printed line of its own with its net and gross.
            int at = 0, last = 0;
            for (const StoredLine &l : lines) {
                if (l.name.trimmed().isEmpty() && !l.priced)
                    continue;
                const int found = cells.line(l.name, l.priced ? QList<double>{l.net, l.net + l.vat} : QList<double>{}, at);
                if (found < 0) {
                    why << QStringLiteral("the line \"%1\" (net %2, gross %3)").arg(l.name).arg(l.net).arg(l.net + l.vat);
                    continue;
                }
                at = found + 1;
                last = cells.endOfLine(found) + 1;
            }
            // Below the lines: each rate with its base and its VAT, and the totals.
            for (auto r = perRate.cbegin(); r != perRate.cend(); ++r)
                if (cells.labelled(r.key(), {r.value().first, r.value().second}, last) < 0)
                    why << QStringLiteral("the rate %1 (base %2, VAT %3)").arg(r.key()).arg(r.value().first).arg(r.value().second);
            for (const auto &[label, amount] : {std::pair{"net total", net}, {"VAT total", vat}, {"gross total", net + vat}})
                if ((amount != 0 || !perRate.isEmpty()) && !cells.shows(amount, last))
                    why << QStringLiteral("the %1 %2").arg(QString::fromLatin1(label)).arg(amount);
            // It asks for what is left to pay, wherever it asks.
            const QList<double> asked = cells.asked();
            if (asked.isEmpty() || std::any_of(asked.cbegin(), asked.cend(), [&](double a) { return !cells.near(a, toPay); })) {
                QStringList figures;
                for (double a : asked)
                    figures << QString::number(a, 'f', 2);
                why << QStringLiteral("the amount to pay %1 (asked: %2)").arg(toPay).arg(figures.join(QStringLiteral(", ")));
            }
            // Each reason for a line without VAT, by its code and its words.
            const QString all = ikSqueezed(cells.dump());
            for (const QString &code : reasonCodes)
                if (!all.contains(ikSqueezed(qiro::VatReasonText(code))))
                    why << QStringLiteral("the reason %1 for bearing no VAT").arg(code);
            // The head names the issue day, the due date and the payment.
            if (way == 0) {
                const QString head = cells.dump();
                for (const char *field : {"Kelte: \\d{4}\\.\\d\\d\\.\\d\\d\\.", "Fizetési határidő: \\d{4}\\.\\d\\d\\.\\d\\d\\.",
                                          "Fizetési mód: \\S"})
                    if (!QRegularExpression(QString::fromUtf8(field)).match(head).hasMatch())
                        why << QStringLiteral("the head's \"%1\"").arg(QString::fromUtf8(field).section(u':', 0, 0));
            } else if (!cells.filledBelow(QStringLiteral("Kelte"))) {
                why << QStringLiteral("a value under the head's captions of the issue day, the due date and the payment");
            }
            EXPECT_TRUE(why.isEmpty()) << number.toStdString() << (way == 0 ? " layout print" : " delivery PDF")
                                       << " lacks " << why.join(QStringLiteral(", ")).toStdString() << " in"
                                       << cells.dump().toStdString();
        }
    }
    // The demo's invoices carry labour and vehicle lines and lines exempt of VAT, which the
    // comparison met.
    EXPECT_GT(labourOrVehicleLines, 5);
    EXPECT_GE(reasonsMet, 3);
}

// Two grounds for bearing no VAT on one invoice (an export exempt, EAM, and a fee outside
// the scope of VAT, ATK) each get a summary row of their own, named by their code as the
// reasons below are, in both prints; each such line names its ground where another line
// names its rate.
TEST_F(InvoiceKindsTest, EachGroundForBearingNoVatHasItsOwnSummaryRowAndItsLinesNameIt)
{
    const int id = written("P00003", 1, 1,
                           {{1, 100000, 5, QStringLiteral("Export alkatrész")},
                            {1, 20000, 41, QStringLiteral("Hatályon kívüli díj")},
                            {1, 10000, 1, QStringLiteral("Szállítási díj")}});
    ASSERT_GT(id, 0);
    printed(id);
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "layout print" : "delivery PDF");
        const PrintedCells cells(files[way], 0);
        const int last = cells.line(QStringLiteral("Szállítási díj"), {10000, 12700}, 0);
        ASSERT_GE(last, 0) << cells.dump().toStdString();
        EXPECT_GE(cells.labelled(QStringLiteral("EAM"), {100000, 0, 100000}, last), 0) << cells.dump().toStdString();
        EXPECT_GE(cells.labelled(QStringLiteral("ATK"), {20000, 0, 20000}, last), 0) << cells.dump().toStdString();
        EXPECT_GE(cells.labelled(QStringLiteral("27%"), {10000, 2700, 12700}, last), 0) << cells.dump().toStdString();
        // No row sums the two grounds.
        EXPECT_LT(cells.labelled(QStringLiteral("0%"), {120000}, last), 0) << cells.dump().toStdString();
        for (const auto &[name, amount, ground] : {std::tuple{"Export alkatrész", 100000.0, "EAM"},
                                                       std::tuple{"Hatályon kívüli díj", 20000.0, "ATK"}}) {
            const int at = cells.line(QString::fromUtf8(name), {amount}, 0);
            ASSERT_GE(at, 0) << name;
            const QStringList texts = cells.lineTexts(at);
            EXPECT_TRUE(texts.contains(QString::fromLatin1(ground))) << name << ": " << texts.join(u'|').toStdString();
            EXPECT_FALSE(texts.contains(QStringLiteral("0%"))) << name << ": " << texts.join(u'|').toStdString();
        }
    }
}

TEST_F(InvoiceKindsTest, TheWorkOrderCopyPrintsTheHeadTheVehicleTheTotalsAndTheVatOfTheInvoice)
{
    const int id = invoiceId(QStringLiteral("MSZ-2026/014091"));
    ASSERT_GT(id, 0);
    QFile::remove(shownFile());
    ASSERT_TRUE(do_print_invoice(id, false, true, false)) << dialogs.messages().join(u'|').toStdString();
    const QString text = pdfText(shownFile());
    for (const char *expected : {"Számla sorszáma: MSZ-2026/014091", "Vevő", "Adószám: 12345678-2-41", "Munkalap:",
                                 "Rendszám:", "Nettó összesen:", "Bruttó összesen:", "ÁFA kulcs", "átvevő", "kiállító"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in " << text.toStdString();
    // The copy's totals are the invoice's.
    EXPECT_TRUE(text.contains(QStringLiteral("34 290"))) << text.toStdString();
}

// The demo's suspension repair was Tóth Péter's work: a workshop that asks for it names
// him beside the labour line on the repair order's copy, never on the invoice itself.
TEST_F(InvoiceKindsTest, TheWorkOrderCopyNamesWhoDidTheLabourWhenTheWorkshopAsks)
{
    const int id = invoiceId(QStringLiteral("MSZ-2026/014091"));
    ASSERT_GT(id, 0);
    ASSERT_EQ(serverValue(QStringLiteral(
                  "select count(*) from system_params where code = 'lab_workers_on_wkfcopy_inv'")),
              QStringLiteral("0"));
    const auto reload = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'lab_workers_on_wkfcopy_inv'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    const struct
    {
        bool flag, copy, named;
    } cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("delete from system_params where code = 'lab_workers_on_wkfcopy_inv'"));
        if (c.flag)
            serverSql(QStringLiteral(
                "insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                "select max(param_id) + 1, 100, 'lab_workers_on_wkfcopy_inv', 'F', 'y', "
                "'lab_workers_on_wkfcopy_inv' from system_params"));
        Tdata_mod::Instance()->ReloadSysParamCache();
        QFile::remove(shownFile());
        ASSERT_TRUE(do_print_invoice(id, false, c.copy, false))
            << dialogs.messages().join(u'|').toStdString();
        const QString text = pdfText(shownFile());
        EXPECT_TRUE(text.contains(QStringLiteral("Futómű javítás"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Futómű javítás (Tóth Péter)")), c.named)
            << c.flag << c.copy << ": " << text.toStdString();
    }
}

namespace {

// The cell's column: its left edge within a few points of the caption's.
bool ikUnder(const qiro::test::PdfCell &cell, const QList<qiro::test::PdfCell> &cells, const QString &caption)
{
    for (const qiro::test::PdfCell &c : cells)
        if (c.text == caption && c.page == cell.page && c.box.top() < cell.box.top())
            return std::abs(c.box.left() - cell.box.left()) < 4;
    return false;
}

} // namespace

TEST_F(InvoiceKindsTest, ThePurchaseVoucherPrintsThePrivateSellerAsSellerAndTheDealershipAsBuyer)
{
    const int id = invoiceId(QStringLiteral("VJ-2026/030103"));
    ASSERT_GT(id, 0);
    const QStringList texts = printed(id);
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(files[way]));
        const auto cell = [&](const QString &text) -> const qiro::test::PdfCell * {
            for (const qiro::test::PdfCell &c : cells)
                if (c.text == text)
                    return &c;
            return nullptr;
        };
        const qiro::test::PdfCell *person = cell(QStringLiteral("Kovács János"));
        const qiro::test::PdfCell *dealer = cell(QStringLiteral("Demo Autóház Kft."));
        ASSERT_TRUE(person && dealer) << way << ": " << texts.at(way).toStdString();
        EXPECT_TRUE(ikUnder(*person, cells, QStringLiteral("Eladó"))) << way << ": " << texts.at(way).toStdString();
        EXPECT_TRUE(ikUnder(*dealer, cells, QStringLiteral("Vevő"))) << way << ": " << texts.at(way).toStdString();
    }
    // The layout print is the voucher's own, with the price to pay.
    EXPECT_TRUE(texts.at(0).contains(QStringLiteral("VÉTELI JEGY"))) << texts.at(0).toStdString();
    EXPECT_TRUE(texts.at(0).contains(QStringLiteral("FORD Kuga Trend felvásárlás"))) << texts.at(0).toStdString();
    EXPECT_TRUE(texts.at(0).contains(QStringLiteral("Fizetendő: 5 400 000"))) << texts.at(0).toStdString();
}

TEST_F(InvoiceKindsTest, TheQuickRepairAsksForTheGrossOfItsLines)
{
    const int id = invoiceId(QStringLiteral("GYJ-2026/000001"));
    ASSERT_GT(id, 0);
    const double gross = serverValue(QStringLiteral("select round(sum(curr_netto + curr_vat)) from inv_item where inv_id = %1 "
                                                    "and curr_netto is not null")
                                         .arg(id))
                             .toDouble();
    EXPECT_EQ(gross, 381000);
    const QStringList texts = printed(id);
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(files[way]));
        double asked = -1;
        for (int i = 0; i + 1 < cells.size(); ++i)
            if (cells.at(i).text == QStringLiteral("Fizetendő:") && qiro::test::SameLine(cells.at(i), cells.at(i + 1)))
                qiro::test::PdfAmount(cells.at(i + 1).text, asked);
        EXPECT_EQ(asked, gross) << way << ": " << texts.at(way).toStdString();
    }
}

// The quick repair's figures are whole forints, as the forint rounds: each line's net and
// VAT, the invoice's totals, which are what its lines come to, and what its customer's
// account holds of it. Its delivery PDF prints a line of one piece with its unit price and
// its net as one figure; a net of -1 234,5 printed beside its rounded -1 235.
TEST_F(InvoiceKindsTest, TheQuickRepairsFiguresAreWholeForintsAndALineOfOnePiecePrintsItsNetAsItsTotal)
{
    const int id = invoiceId(QStringLiteral("GYJ-2026/000001"));
    ASSERT_GT(id, 0);
    struct Line
    {
        QString name;
        double quantity = 0, net = 0, vat = 0;
    };
    QList<Line> lines;
    for (const QString &row :
         serverValue(QStringLiteral("select group_concat(x, char(30)) from (select art_name || char(31) || quantity || "
                                    "char(31) || curr_netto || char(31) || curr_vat x from inv_item where inv_id = %1 "
                                    "and curr_netto <> 0 order by item_no)")
                         .arg(id))
             .split(QChar(30), Qt::SkipEmptyParts)) {
        const QStringList c = row.split(QChar(31));
        ASSERT_EQ(c.size(), 4) << row.toStdString();
        lines << Line{c.at(0), c.at(1).toDouble(), c.at(2).toDouble(), c.at(3).toDouble()};
    }
    ASSERT_GE(lines.size(), 2);
    double net = 0, vat = 0;
    for (const Line &l : lines) {
        EXPECT_EQ(l.net, std::round(l.net)) << l.name.toStdString();
        EXPECT_EQ(l.vat, std::round(l.vat)) << l.name.toStdString();
        net += l.net;
        vat += l.vat;
    }
    const QStringList head =
        serverValue(QStringLiteral("select curr_netto || '|' || curr_vat || '|' || inv_value || '|' || tax_value || '|' "
                                   "|| to_pay || '|' || (select sum(a.cus_debit_amount - a.cus_credit_amount) from "
                                   "customer_account a where a.inv_id = invoice.inv_id and a.document_type_id = 1) "
                                   "from invoice where inv_id = %1")
                        .arg(id))
            .split(u'|');
    ASSERT_EQ(head.size(), 6);
    EXPECT_EQ(head.at(0).toDouble(), net);
    EXPECT_EQ(head.at(1).toDouble(), vat);
    EXPECT_EQ(head.at(2).toDouble(), net);
    EXPECT_EQ(head.at(3).toDouble(), vat);
    EXPECT_EQ(head.at(4).toDouble(), net + vat);
    EXPECT_EQ(head.at(5).toDouble(), net + vat) << "on the customer's account";

    printed(id);
    const QList<qiro::test::PdfCell> cells =
        qiro::test::PdfCells(qiro::test::PdfWords(kept.filePath(QStringLiteral("mail.pdf"))));
    int ofOnePiece = 0;
    for (const Line &l : lines) {
        if (l.quantity != 1)
            continue;
        ++ofOnePiece;
        const QString first = l.name.section(u' ', 0, 0);
        const auto name = std::find_if(cells.cbegin(), cells.cend(),
                                       [&](const qiro::test::PdfCell &c) { return c.text.startsWith(first); });
        ASSERT_NE(name, cells.cend()) << l.name.toStdString();
        QStringList figures;
        int asNet = 0;
        for (const qiro::test::PdfCell &c : cells) {
            double amount = 0;
            if (&c == &*name || !qiro::test::SameLine(c, *name) || c.box.left() < name->box.right() ||
                !qiro::test::PdfAmount(c.text, amount))
                continue;
            figures << c.text;
            asNet += int(amount == l.net);
        }
        // The quantity, the unit price, the net and the gross: the unit price and the net
        // are the same figure.
        EXPECT_GE(asNet, 2) << l.name.toStdString() << ": " << figures.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_GE(ofOnePiece, 1);
}

TEST_F(InvoiceKindsTest, TheEndInvoiceAsksWhatIsLeftAfterTheAdvanceItNamesAndTheAdvanceInvoiceSaysItIsOne)
{
    // Kiss Erzsébet's end invoice: 254 000 gross, 50 000 of it paid by the advance invoice
    // PSZ-2026/000762, 204 000 left to pay.
    const int end = invoiceId(QStringLiteral("PSZ-2026/000763"));
    ASSERT_GT(end, 0);
    const QStringList texts = printed(end);
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        const PrintedCells cells(files[way], 0);
        const QString how = way == 0 ? QStringLiteral("layout print") : QStringLiteral("delivery PDF");
        const QList<double> asked = cells.asked();
        EXPECT_FALSE(asked.isEmpty()) << how.toStdString() << cells.dump().toStdString();
        for (double a : asked)
            EXPECT_EQ(a, 204000) << how.toStdString() << cells.dump().toStdString();
        EXPECT_TRUE(cells.shows(254000, 0)) << how.toStdString() << cells.dump().toStdString();
        // The advance is named with what it took off.
        const QString text = squeezed(texts.at(way));
        EXPECT_TRUE(text.contains(QStringLiteral("Levontelőleg"))) << how.toStdString() << texts.at(way).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("PSZ-2026/000762"))) << how.toStdString() << texts.at(way).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("-50000"))) << how.toStdString() << texts.at(way).toStdString();
    }
    // The layout's caption is in Hungarian alone: the demo prints in Hungarian.
    EXPECT_TRUE(texts.at(0).contains(QStringLiteral("Fizetendő különbözet:"))) << texts.at(0).toStdString();
    EXPECT_FALSE(texts.at(0).contains(QStringLiteral("Difference"))) << texts.at(0).toStdString();

    // The advance invoice and the purchase voucher are titled as what they are, and so is
    // the number the purchase voucher gives.
    const struct
    {
        const char *number, *title, *numbered;
    } titled[] = {{"PSZ-2026/000762", "ELŐLEGSZÁMLA", nullptr},
                  {"VJ-2026/030103", "VÉTELI JEGY", "Sorszám: VJ-2026/030103"}};
    for (const auto &t : titled) {
        const QStringList both = printed(invoiceId(QString::fromLatin1(t.number)));
        for (int way = 0; way < 2; ++way) {
            const QList<qiro::test::PdfCell> cells =
                qiro::test::PdfCells(qiro::test::PdfWords(way == 0 ? shownFile() : kept.filePath(QStringLiteral("mail.pdf"))));
            ASSERT_FALSE(cells.isEmpty()) << t.number;
            // The title is the first thing on the page (a page number may stand beside it).
            const auto title = std::find_if(cells.cbegin(), cells.cend(), [&](const qiro::test::PdfCell &c) {
                return c.text.contains(QString::fromUtf8(t.title)) || c.text == QStringLiteral("SZÁMLA");
            });
            ASSERT_NE(title, cells.cend()) << t.number << " " << way << ": " << both.at(way).toStdString();
            EXPECT_EQ(title->text, QString::fromUtf8(t.title)) << t.number << " " << way << ": " << both.at(way).toStdString();
            if (!t.numbered)
                continue;
            const bool numbered = std::any_of(cells.cbegin(), cells.cend(), [&](const qiro::test::PdfCell &c) {
                return c.text == QString::fromUtf8(t.numbered);
            });
            EXPECT_TRUE(numbered) << t.number << " " << way << ": " << both.at(way).toStdString();
            EXPECT_FALSE(both.at(way).contains(QStringLiteral("Számla sz"))) << t.number << " " << way << ": "
                                                                             << both.at(way).toStdString();
        }
    }
}

TEST_F(InvoiceKindsTest, ASoldVehicleIsNamedByItsChassisNumberAndALabourLineShowsItsRate)
{
    const struct
    {
        const char *number, *text;
    } cases[] = {
        // The used vehicle sold to the Austrian dealer.
        {"HGE-2026/000001", "U5YHN516AHL012345"},
        // Brake pads fitted: 2 hours at 12 000.
        {"MSZ-7301", "Fékbetét csere"},
    };
    for (const auto &c : cases) {
        const int id = invoiceId(QString::fromLatin1(c.number));
        ASSERT_GT(id, 0) << c.number;
        const QStringList texts = printed(id);
        for (int way = 0; way < 2; ++way)
            EXPECT_TRUE(texts.at(way).contains(QString::fromUtf8(c.text)))
                << c.number << (way == 0 ? " layout print: " : " delivery PDF: ") << texts.at(way).toStdString();
    }
    // The labour line's rate stands on its line, between its quantity and its net.
    const QStringList texts = printed(invoiceId(QStringLiteral("MSZ-7301")));
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        const PrintedCells cells(files[way], 0);
        EXPECT_GE(cells.line(QStringLiteral("Fékbetét csere"), {2, 12000, 24000}, 0), 0)
            << (way == 0 ? "layout print" : "delivery PDF") << cells.dump().toStdString();
    }
}

// A vehicle's eight-digit amounts stand in columns of their own on the delivery's PDF: its
// line reads as quantity, unit price, net, VAT rate, VAT and gross, each a figure apart.
TEST_F(InvoiceKindsTest, EightDigitAmountsStandApartInTheDeliveryPdfsColumns)
{
    const int id = invoiceId(QStringLiteral("GKSZ-2025/030901"));
    ASSERT_GT(id, 0);
    printed(id);
    const QList<qiro::test::PdfCell> cells =
        qiro::test::PdfCells(qiro::test::PdfWords(kept.filePath(QStringLiteral("mail.pdf"))));
    const auto name = std::find_if(cells.cbegin(), cells.cend(), [](const qiro::test::PdfCell &c) {
        return c.text.startsWith(QStringLiteral("Ford Focus Titanium"));
    });
    ASSERT_NE(name, cells.cend());
    QList<double> figures;
    for (auto c = std::next(name); c != cells.cend() && qiro::test::SameLine(*name, *c); ++c) {
        double value = 0;
        if (c->text != QStringLiteral("DB")) {
            EXPECT_TRUE(qiro::test::PdfAmount(c->text, value)) << c->text.toStdString();
            figures << value;
        }
    }
    EXPECT_EQ(figures, (QList<double>{1, 11811024, 11811024, 27, 3188976, 15000000}));
    // Between two columns stands at least the height of their figures: more than the blanks
    // that group a figure's thousands.
    for (auto c = std::next(name); c != cells.cend() && qiro::test::SameLine(*name, *c); ++c)
        EXPECT_GE(c->box.left() - std::prev(c)->box.right(), c->box.height())
            << std::prev(c)->text.toStdString() << " | " << c->text.toStdString();
}

// A printer assigned on this computer to the operating-system user the session logged in
// as takes the user's invoices before the computer's own assignment; another user's
// assignment does not apply.
TEST_F(InvoiceKindsTest, ThePrinterAssignedToTheOperatingSystemUserTakesTheInvoiceBeforeTheComputers)
{
    const QString computer = GetWindowsComputerName(), user = GetWindowsUserName();
    ASSERT_FALSE(user.isEmpty());
    serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 3"));
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 3"));
        serverSql(QStringLiteral("insert into printer_assignment values ('DEMO-PC', null, 3, null, 'Számla nyomtató')"));
    });
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 3, null, 'Számla nyomtató')").arg(computer));
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', '%2', 3, null, 'Irodai')").arg(computer, user));
    const int id = invoiceId(QStringLiteral("SZ-2026/037101"));
    const struct
    {
        const char *owner, *printer;
    } cases[] = {{nullptr, "Irodai"}, {"masik.felhasznalo", "Számla nyomtató"}};
    for (const auto &c : cases) {
        if (c.owner)
            serverSql(QStringLiteral("update printer_assignment set os_user = '%1' where os_user is not null")
                          .arg(QString::fromLatin1(c.owner)));
        // The invoice run's printer, and the one a document kind's print asks for.
        shownOn.clear();
        printed(id);
        EXPECT_EQ(shownOn, QString::fromUtf8(c.printer)) << (c.owner ? c.owner : "own user");
        EXPECT_EQ(JsonToStrDef(session->Call(QStringLiteral("ClientSupportInterface.get_akt_printer"),
                                             {computer, user, 3, QString()})),
                  QString::fromUtf8(c.printer))
            << (c.owner ? c.owner : "own user");
    }
}

// A workshop invoice's layout print heads its parts and its labour each under a caption;
// with the job sums asked for, a job's heading carries what its lines come to.
TEST_F(InvoiceKindsTest, AWorkshopInvoiceHeadsItsPartsAndLabourAndAJobCarriesItsSumWhenAskedFor)
{
    const auto cellAt = [](const QList<qiro::test::PdfCell> &cells, const QString &start) {
        for (int i = 0; i < cells.size(); ++i)
            if (cells.at(i).text.startsWith(start))
                return i;
        return -1;
    };
    {
        printed(invoiceId(QStringLiteral("MSZ-7301")));
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(shownFile()));
        const int parts = cellAt(cells, QStringLiteral("Alkatrészek")), pad = cellAt(cells, QStringLiteral("Fékbetét hátsó")),
                  labour = cellAt(cells, QStringLiteral("Munkadíjak")), fitting = cellAt(cells, QStringLiteral("Fékbetét csere"));
        EXPECT_TRUE(parts >= 0 && parts < pad) << PrintedCells(shownFile(), 0).dump().toStdString();
        EXPECT_TRUE(labour >= 0 && labour < fitting) << PrintedCells(shownFile(), 0).dump().toStdString();
    }
    // The brake job of MSZ-7301 billed again under its heading: 16 200 + 24 000 net,
    // 51 054 gross.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, "
        "currency_id, rate, inv_value, tax_value, curr_netto, curr_vat, to_pay, paytype_id, site_id) select 77301, "
        "inv_type_id, prefix, cus_id, 'MSZ-77301', create_date, perform_date, in_out, currency_id, 1, inv_value, tax_value, "
        "curr_netto, curr_vat, to_pay, paytype_id, site_id from invoice where inv_id = 7301"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, menutype, job_id) "
                             "values (7730100, 77301, 8, 0, 'Fékjavítás hátul', 3, 77301)"));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, unit_id, price, curr_price, "
        "netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate, job_id) select invitem_id + 7730100, 77301, "
        "temptype_id, item_no, art_name, quantity, unit_id, price, curr_price, netto, tax_value, curr_netto, curr_vat, "
        "tax_id, tax_rate, 77301 from inv_item where inv_id = 7301"));
    // The demo asks for no job sums: the flag is this case's.
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from system_params where code = 'print_jobsum'")),
              QStringLiteral("0"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) select "
                             "max(param_id) + 1, 100, 'print_jobsum', 'F', 'y', 'print_jobsum' from system_params"));
    Tdata_mod::Instance()->ReloadSysParamCache();
    const auto reload = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'print_jobsum'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    printed(77301);
    const PrintedCells cells(shownFile(), 0);
    EXPECT_GE(cells.line(QStringLiteral("Fékjavítás hátul"), {40200, 51054}, 0), 0) << cells.dump().toStdString();
}

// The workshop's cancellation of its invoice prints as the storno it is: its title and the
// invoice it cancels, each part line with its part number and the labour under its heading,
// as the invoice itself printed them.
TEST_F(InvoiceKindsTest, TheWorkshopsCancellationPrintsAsTheStornoOfItsInvoiceWithItsPartNumbersAndLabour)
{
    // MSZ-7301's lines billed again today as the repair order's invoicing writes them: the
    // part under its number, the labour booked under its work item's type.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, vat_date, "
        "deadline_date, in_out, currency_id, rate, inv_value, tax_value, curr_netto, curr_vat, to_pay, gross_value, "
        "paytype_id, site_id, usr_id, print_count, inv_year) select 77302, inv_type_id, prefix, cus_id, 'MSZ-77302', "
        "'%1', '%1', '%1', '%1', 2, 1, 1, inv_value, tax_value, curr_netto, curr_vat, to_pay, gross_value, paytype_id, "
        "site_id, usr_id, 0, %2 from invoice where inv_id = 7301")
                  .arg(qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
                  .arg(qiro::ClockToday().year()));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, quantity, price, "
        "curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate, booked) select invitem_id + 7730200, "
        "77302, case when temptype_id = 1 then 1 else 7 end, item_no, art_id, art_number, art_name, quantity, price, "
        "curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate, case when temptype_id = 1 then 1 else 2 "
        "end from inv_item where inv_id = 7301"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject reply = admin.call(
        QStringLiteral("service.service_inv_storno"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), 77302},
                               {QStringLiteral("pmemo"), QStringLiteral("Téves számla")},
                               {QStringLiteral("pstornodat"), qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd"))},
                               {QStringLiteral("pstorno_vatdat"),
                                qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd"))}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    const int storno =
        reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toVariant().toInt();
    ASSERT_GT(storno, 0);
    const auto cellAt = [](const QList<qiro::test::PdfCell> &cells, const QString &start) {
        for (int i = 0; i < cells.size(); ++i)
            if (cells.at(i).text.startsWith(start))
                return i;
        return -1;
    };
    for (const int id : {77302, storno}) {
        SCOPED_TRACE(id);
        const QStringList both = printed(id);
        ASSERT_EQ(both.size(), 2);
        // The layout names the part by its number.
        EXPECT_TRUE(both.first().contains(QStringLiteral("1K0698451J"))) << both.first().toStdString();
        for (const QString &text : both) {
            EXPECT_FALSE(text.contains(QStringLiteral("HELYESBÍTŐ"))) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("SZTORNÓ SZÁMLA")), id == storno) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Helyesbített számla: MSZ-77302")), id == storno)
                << text.toStdString();
        }
        // The layout heads the labour as labour.
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(shownFile()));
        const int labour = cellAt(cells, QStringLiteral("Munkadíjak")),
                  fitting = cellAt(cells, QStringLiteral("Fékbetét csere"));
        EXPECT_TRUE(labour >= 0 && labour < fitting) << PrintedCells(shownFile(), 0).dump().toStdString();
        EXPECT_LT(cellAt(cells, QStringLiteral("Egyéb tételek")), 0) << PrintedCells(shownFile(), 0).dump().toStdString();
    }
}

// The demo's export invoice EX-2024/000631 on the invoice layout: its parts, its labour and
// its part again, each unit price in the column "Egységár" in the same form, with the
// decimals the layout gives the labour's (the line amounts of a forint invoice have none).
TEST_F(InvoiceKindsTest, APartsAndALabourLineShowTheirUnitPricesAlike)
{
    const int id = invoiceId(QStringLiteral("EX-2024/000631"));
    ASSERT_GT(id, 0);
    const struct
    {
        const char *name;
        double unitPrice, net;
    } lines[] = {{"Olajszűrő", 3500, 14000},
                 {"Időszakos karbantartás munkadíja", 21000, 63000},
                 {"Fékbetét garnitúra, első", 27500, 27500}};
    printed(id);
    const PrintedCells cells(shownFile(), 0);
    const QList<qiro::test::PdfCell> all = qiro::test::PdfCells(qiro::test::PdfWords(shownFile()));
    const auto header = std::find_if(all.cbegin(), all.cend(), [](const qiro::test::PdfCell &c) {
        return c.text == QStringLiteral("Egységár");
    });
    ASSERT_NE(header, all.cend()) << cells.dump().toStdString();
    int at = 0;
    for (const auto &l : lines) {
        SCOPED_TRACE(l.name);
        const int found = cells.line(QString::fromUtf8(l.name), {l.unitPrice, l.net}, at);
        ASSERT_GE(found, 0) << cells.dump().toStdString();
        at = found + 1;
        // The line's cell under the column's caption.
        QStringList prices;
        for (const auto &cell : all)
            if (qiro::test::SameLine(cell, all.at(found)) && cell.box.left() < header->box.right() &&
                cell.box.right() > header->box.left())
                prices << cell.text;
        ASSERT_EQ(prices.size(), 1) << prices.join(u'|').toStdString() << cells.dump().toStdString();
        double shown = 0;
        EXPECT_TRUE(qiro::test::PdfAmount(prices.first(), shown) && shown == l.unitPrice)
            << prices.first().toStdString();
        EXPECT_TRUE(ikSqueezed(prices.first()).endsWith(QStringLiteral(",00"))) << cells.dump().toStdString();
    }
}

// An end invoice deducts its advance's base and VAT at each of the advance's rates: its
// stored amounts, its books' VAT lines and both prints charge only what the advance did
// not, so the two invoices together charge the supply's VAT once.
TEST_F(InvoiceKindsTest, TheEndInvoiceDeductsTheAdvancesBaseAndVatPerRateInItsAmountsItsBooksAndBothPrints)
{
    using Line = qiro::test::SalesInvoiceLine;
    const struct
    {
        const char *name;
        QList<Line> advance, supply;
    } cases[] = {
        {"27 %", {{1, 39370, 1, QStringLiteral("Előleg")}}, {{1, 200000, 1, QStringLiteral("Alkatrész")}}},
        // Two lines of 50 001: 13 500 of VAT each, 27 000 in all, one unit less than the VAT
        // of their net together; the end invoice takes back the 27 000.
        {"27 % on two lines",
         {{1, 50001, 1, QStringLiteral("Előleg gépkocsi")}, {1, 50001, 1, QStringLiteral("Előleg tartozék")}},
         {{1, 300000, 1, QStringLiteral("Gépkocsi")}}},
        {"27 % and 5 %",
         {{1, 100000, 1, QStringLiteral("Előleg alkatrész")}, {1, 20000, 3, QStringLiteral("Előleg könyv")}},
         {{1, 300000, 1, QStringLiteral("Alkatrész")}, {1, 50000, 3, QStringLiteral("Kézikönyv")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The advance is a deposit invoice (prefix ESZ): only an advance is deducted.
        const int advance = written("P00002", 1, 1, c.advance, QStringLiteral("ESZ"));
        ASSERT_GT(advance, 0);
        // The stored lines' base and VAT per rate.
        const auto perRate = [this](int id) {
            QMap<int, std::pair<double, double>> rates;
            for (const QString &r : serverValue(QStringLiteral("select group_concat(x, '|') from (select "
                                                               "cast(tax_rate as integer) || ':' || sum(curr_netto) || "
                                                               "':' || sum(curr_vat) x from inv_item where inv_id = %1 "
                                                               "group by tax_rate)")
                                                    .arg(id))
                                        .split(u'|', Qt::SkipEmptyParts))
                rates[r.section(u':', 0, 0).toInt()] = {r.section(u':', 1, 1).toDouble(), r.section(u':', 2, 2).toDouble()};
            return rates;
        };
        const QMap<int, std::pair<double, double>> advanced = perRate(advance);
        double advanceGross = 0;
        for (const auto &[net, vat] : advanced)
            advanceGross += net + vat;
        QList<Line> lines = c.supply;
        lines << Line{1, advanceGross, 1, QStringLiteral("Előleg"), 0, advance};
        const int end = written("P00002", 1, 1, lines);
        ASSERT_GT(end, 0);
        // What the end invoice itself charges, per rate: the supply less the advance.
        QMap<int, std::pair<double, double>> charged;
        double supplyVat = 0;
        for (const Line &l : c.supply) {
            const int rate = l.taxId == 1 ? 27 : 5;
            charged[rate].first += l.price;
            charged[rate].second += std::round(l.price * rate / 100.0);
            supplyVat += std::round(l.price * rate / 100.0);
        }
        double net = 0, vat = 0;
        for (auto it = charged.begin(); it != charged.end(); ++it) {
            ASSERT_TRUE(advanced.contains(it.key())) << it.key();
            it->first -= advanced.value(it.key()).first;
            it->second -= advanced.value(it.key()).second;
            net += it->first;
            vat += it->second;
        }
        EXPECT_EQ(perRate(end), charged);
        EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || ' ' || curr_vat || ' ' || to_pay from invoice where "
                                             "inv_id = %1")
                                  .arg(end))
                      .toStdString(),
                  QStringLiteral("%1 %2 %3").arg(net).arg(vat).arg(net + vat).toStdString());
        EXPECT_DOUBLE_EQ(vat + serverValue(QStringLiteral("select tax_value from invoice where inv_id = %1").arg(advance))
                                   .toDouble(),
                         supplyVat);
        // The books' VAT lines: per VAT code's rate, the VAT the invoice charges.
        QMap<int, double> booked;
        for (const QString &r :
             serverValue(QStringLiteral("select group_concat(x, '|') from (select cast(k.k_afakod_erteke as integer) || "
                                        "':' || sum(t.fkv_osszeg - t.netto) x from tmp_talca_szamla_torzs t join "
                                        "k_afakodok k on k.k_afakod_id = t.k_afakod_id where t.t_szlafej_id like "
                                        "'%.S%1' group by k.k_afakod_erteke)")
                             .arg(end))
                 .split(u'|', Qt::SkipEmptyParts))
            booked[r.section(u':', 0, 0).toInt()] = r.section(u':', 1, 1).toDouble();
        for (auto it = charged.cbegin(); it != charged.cend(); ++it)
            EXPECT_DOUBLE_EQ(booked.value(it.key(), -1), it->second) << it.key() << " %";
        // Both prints: each rate's deduction under the items, each rate's base and VAT in
        // the VAT summary, the VAT total and, once, the amount due.
        const QStringList texts = printed(end);
        const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(way == 0 ? "layout print" : "delivery PDF");
            const PrintedCells cells(files[way], 0);
            int at = 0;
            for (auto it = advanced.cbegin(); it != advanced.cend(); ++it) {
                const int found = cells.line(QStringLiteral("Levont előleg: ") + serverValue(QStringLiteral(
                                                 "select filing_prefix from invoice where inv_id = %1").arg(advance)),
                                             {-it->first, -it->second, -(it->first + it->second)}, 0);
                EXPECT_GE(found, 0) << it.key() << " %" << cells.dump().toStdString();
                at = std::max(at, found + 1);
            }
            for (auto it = charged.cbegin(); it != charged.cend(); ++it)
                EXPECT_GE(cells.labelled(QString::number(it.key()) + u'%', {it->first, it->second, it->first + it->second}, at), 0)
                    << it.key() << " %" << cells.dump().toStdString();
            EXPECT_TRUE(cells.shows(vat, at)) << cells.dump().toStdString();
            EXPECT_EQ(cells.asked(), QList<double>{net + vat}) << cells.dump().toStdString();
        }
    }
}

// A euro end invoice at 400 deducting its advance: invoiced at 390, the deduction stands at
// the advance's forints, so both prints name the advance's rate on its deduction line; an
// advance of the invoice's own rate names none there.
TEST_F(InvoiceKindsTest, ADeductionAtAnotherRateThanTheInvoicesNamesTheAdvancesRateInBothPrints)
{
    using Line = qiro::test::SalesInvoiceLine;
    const struct
    {
        const char *name;
        double advanceRate;
        bool named;
    } cases[] = {{"an advance at 390", 390, true}, {"an advance at the invoice's 400", 400, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int advance = written("P00002", 2, c.advanceRate, {{1, 1000, 1, QStringLiteral("Előleg")}},
                                    QStringLiteral("ESZ"));
        ASSERT_GT(advance, 0);
        const int end = written("P00002", 2, 400,
                                {{1, 2749.34, 1, QStringLiteral("Alkatrész")},
                                 Line{1, 1270, 1, QStringLiteral("Előleg"), 0, advance}});
        ASSERT_GT(end, 0);
        const QString deduction = squeezed(
            QStringLiteral("Levont előleg: ") +
            serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(advance)));
        printed(end);
        const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(way == 0 ? "layout print" : "delivery PDF");
            const QString layout = qiro::test::PdfLayoutText(files[way]);
            QStringList lines;
            for (const QString &l : layout.split(u'\n'))
                if (squeezed(l).contains(deduction))
                    lines << squeezed(l);
            ASSERT_EQ(lines.size(), 1) << layout.toStdString();
            EXPECT_EQ(lines.first().contains(QStringLiteral("Árfolyam:390,0000")), c.named)
                << lines.first().toStdString();
            EXPECT_FALSE(lines.first().contains(QStringLiteral("400,0000"))) << lines.first().toStdString();
        }
    }
}

// The storno of an end invoice gives its deduction back: the layout print shows what its
// deduction lines hold, given back, with one sign (never "--"), and both it and the
// delivery's PDF tell the given-back amounts as such, not as an advance taken off.
TEST_F(InvoiceKindsTest, TheStornoOfAnEndInvoicePrintsItsDeductionGivenBackWithOneSign)
{
    using Line = qiro::test::SalesInvoiceLine;
    const int advance =
        written("P00002", 1, 1, {{1, 120001, 1, QStringLiteral("Előleg")}}, QStringLiteral("ESZ"));
    ASSERT_GT(advance, 0);
    const int end = written("P00002", 1, 1,
                            {{1, 300000, 1, QStringLiteral("Alkatrész")},
                             Line{1, 152401, 1, QStringLiteral("Előleg"), 0, advance}});
    ASSERT_GT(end, 0);
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject reply =
        admin.call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                   QJsonArray{QJsonObject{{QStringLiteral("pinv"), end},
                                          {QStringLiteral("pstornodat"),
                                           qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd"))}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    const int storno = reply.value(QStringLiteral("result"))
                           .toObject()
                           .value(QStringLiteral("STORNOID"))
                           .toVariant()
                           .toInt();
    ASSERT_GT(storno, 0);
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(advance));
    printed(storno);
    const auto linesNaming = [&](const QString &file) {
        QStringList lines;
        for (const QString &l : qiro::test::PdfLayoutText(file).split(u'\n'))
            if (squeezed(l).contains(number))
                lines << squeezed(l);
        return lines;
    };
    const QStringList layout = linesNaming(shownFile());
    ASSERT_EQ(layout.size(), 1) << qiro::test::PdfLayoutText(shownFile()).toStdString();
    EXPECT_FALSE(layout.first().contains(QStringLiteral("--"))) << layout.first().toStdString();
    EXPECT_TRUE(layout.first().endsWith(QStringLiteral("120001") + QStringLiteral("32400") +
                                        QStringLiteral("152401")))
        << layout.first().toStdString();
    // Both prints tell what is given back by one caption.
    EXPECT_TRUE(layout.first().startsWith(squeezed(QStringLiteral("Levont előleg visszaírása: ")) + number))
        << layout.first().toStdString();
    const QStringList mail = linesNaming(kept.filePath(QStringLiteral("mail.pdf")));
    ASSERT_EQ(mail.size(), 1) << mail.join(u'\n').toStdString();
    EXPECT_FALSE(mail.first().contains(squeezed(QStringLiteral("Levont előleg:"))))
        << mail.first().toStdString();
    EXPECT_TRUE(mail.first().startsWith(squeezed(QStringLiteral("Levont előleg visszaírása: ")) + number))
        << mail.first().toStdString();
    EXPECT_FALSE(QString(mail.first()).remove(number).contains(u'-')) << mail.first().toStdString();
}

// The demo's end invoice PSZ-2026/000763 takes its advance PSZ-2026/000762 off in base and
// VAT: stored, in the VAT summary of both prints and in the VAT total.
TEST_F(InvoiceKindsTest, TheDemosEndInvoiceChargesTheVatTheAdvanceDidNot)
{
    const int end = invoiceId(QStringLiteral("PSZ-2026/000763")), advance = invoiceId(QStringLiteral("PSZ-2026/000762"));
    ASSERT_GT(end, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(inv_value || '/' || tax_value || '/' || to_pay, ' ') from "
                                         "(select * from invoice where inv_id in (%1, %2) order by inv_id)")
                              .arg(advance)
                              .arg(end)),
              QStringLiteral("39370/10630/50000 160630/43370/204000"));
    printed(end);
    const QString files[2] = {shownFile(), kept.filePath(QStringLiteral("mail.pdf"))};
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "layout print" : "delivery PDF");
        const PrintedCells cells(files[way], 0);
        const int deduction = cells.line(QStringLiteral("Levont előleg: PSZ-2026/000762"), {-39370, -10630, -50000}, 0);
        EXPECT_GE(deduction, 0) << cells.dump().toStdString();
        EXPECT_GE(cells.labelled(QStringLiteral("27%"), {160630, 43370, 204000}, deduction), 0) << cells.dump().toStdString();
        EXPECT_TRUE(cells.shows(43370, deduction)) << cells.dump().toStdString();
        // The supply's own VAT stands on its line alone.
        EXPECT_FALSE(cells.shows(54000, deduction)) << cells.dump().toStdString();
        EXPECT_EQ(cells.asked(), QList<double>{204000}) << cells.dump().toStdString();
    }
}

// The end invoice's amount due stands once, after the deduction that explains it, and
// no bar is drawn through its caption or its amount.
TEST_F(InvoiceKindsTest, TheEndInvoicesAmountDueStandsOnceAfterItsDeductionAndReadsClear)
{
    printed(invoiceId(QStringLiteral("PSZ-2026/000763")));
    const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(shownFile()));
    const qiro::test::PdfCell *deduction = nullptr, *due = nullptr;
    int dues = 0;
    for (const qiro::test::PdfCell &c : cells) {
        if (!deduction && c.text.startsWith(QStringLiteral("Levont előleg: PSZ-2026/000762")))
            deduction = &c;
        if (c.text.startsWith(QStringLiteral("Fizetendő"))) {
            due = &c;
            ++dues;
        }
    }
    ASSERT_TRUE(deduction && due) << PrintedCells(shownFile(), 0).dump().toStdString();
    EXPECT_EQ(dues, 1) << PrintedCells(shownFile(), 0).dump().toStdString();
    EXPECT_GT(due->box.top(), deduction->box.bottom());
    const qiro::test::PdfPageImage page = qiro::test::PdfPageGray(shownFile(), due->page);
    ASSERT_GT(page.width, 0);
    // The caption's line, from its left edge to the page's right margin.
    const QRectF row(due->box.left(), due->box.top(), page.width / page.pixelsPerPoint - due->box.left() - 30,
                     due->box.height());
    EXPECT_LT(qiro::test::PdfDarkestRowShare(page, row), 0.6) << due->text.toStdString();
}
