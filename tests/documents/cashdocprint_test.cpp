// Cash document prints against the reference server: the cached document's head and
// items, the copy blocks by kind with their copy names, the fixed number of item rows,
// the receipt and payment texts, the copy-count question, the print marked on the
// server only when printed, and the check for the cash-register print program.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/output/printerbackend.h"
#include "documents/print/cashdocprint.h"
#include "documents/print/invoiceprint.h"
#include "base/jsondoc.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"

#include <QFile>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

const QString cdtReceipt = QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}");
const QString cdtPayment = QStringLiteral("{7C1A0001-0000-4000-8000-000000000002}");

class CashDocumentPrintTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("printed.pdf"));
        previous = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        CopyCountHook() = nullptr;
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    QString printedText()
    {
        QStringList out;
        for (const doctest::PdfWord &w : doctest::PdfWords(printers.file))
            out << w.text;
        QFile::remove(printers.file);
        return out.join(u' ');
    }
    QString printCount(const QString &guid)
    {
        return serverValue(
            QStringLiteral("select print_count from cash_doc_cache where document_guid = '%1'").arg(guid));
    }

    QTemporaryDir dir;
    doctest::PdfPrinters printers;
    TPrinterBackend *previous = nullptr;
};

} // namespace

TEST_F(CashDocumentPrintTest, AReceiptPrintsThreeNamedCopyBlocksWithItsFixedRowsAndIsMarked)
{
    // Hungarian is the default print language here, so the home currency reads "forintot".
    serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'def_lang'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(PrintCashDocument(cdtReceipt, 1, true)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printers.printed.size(), 1);
    const QString text = printedText();
    for (const char *w : {"Bevételi pénztár bizonylat", "PB-2024/000012", "1. pld. Pénztár", "2. pld. Ügyfél",
                          "3. pld. Könyvelés", "Befizető: Dunakanyar Flotta Kft.", "Javítási munkadíj", "Alkatrész",
                          "100 000,00", "127 000,00 HUF", "százhuszonhétezer", "forintot az alábbiak szerint",
                          "Főpénztár", "Szerviz számla kiegyenlítése"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Javítási munkadíj")), 3);
    // A receipt gives no payment instruction; the blank rows after the items print nothing.
    EXPECT_FALSE(text.contains(QStringLiteral("Pénztár fizessen")));
    EXPECT_FALSE(text.contains(QStringLiteral("ERROR")));
    EXPECT_FALSE(text.contains(QStringLiteral("másolat")));
    EXPECT_EQ(printCount(cdtReceipt), QStringLiteral("1"));

    // The reprint marks every copy block as a copy; without a printer nothing is marked.
    ASSERT_TRUE(PrintCashDocument(cdtReceipt, 0, true));
    EXPECT_EQ(printedText().count(QStringLiteral("másolat")), 3);
    EXPECT_EQ(printCount(cdtReceipt), QStringLiteral("2"));
    printers.names.clear();
    EXPECT_FALSE(PrintCashDocument(cdtReceipt, 1, true));
    EXPECT_EQ(printCount(cdtReceipt), QStringLiteral("2"));

    // A document the server does not know prints nothing.
    EXPECT_FALSE(PrintCashDocument(QStringLiteral("{nincs}"), 1, true));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("{nincs}")));
}

TEST_F(CashDocumentPrintTest, TheCopyCountQuestionLaysOutTheLastBlockOnlyAndZeroPrintsNothing)
{
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'copytext_not_used_cash'"));
    // A payment of a currency desk's kind, with fillér, to see the decimals printed.
    serverSql(
        QStringLiteral("update cash_doc_cache set document_amount = 15240.5, document_amount_curr = 15240.5 "
                       "where document_guid = '%1'")
            .arg(cdtPayment));
    serverSql(
        QStringLiteral("update cash_doc_cache_item set item_amount_f = 15240.5, item_amount_curr_f = 15240.5 "
                       "where document_guid = '%1'")
            .arg(cdtPayment));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<int> asked;
    CopyCountHook() = [&](int start) {
        asked << start;
        return asked.size() == 1 ? 2 : 0;
    };
    ASSERT_TRUE(PrintCashDocument(cdtPayment, 1, true)) << dialogs.messages().join(u'|').toStdString();
    const QString text = printedText();
    // The payment voucher: the payee caption, the payment instruction, the change in words.
    for (const char *w : {"Kiadási pénztár bizonylat", "Átvevő:", "Pénztár fizessen az alábbiak szerint:",
                          "3. pld. Könyvelés", "(másolat)", "Irodaszer", "15 240,50", "tizenötezer-kettőszáznegyven"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1. pld.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Befizető")));
    EXPECT_EQ(text.count(QStringLiteral("Irodaszer")), 1);
    EXPECT_EQ(printCount(cdtPayment), QStringLiteral("2"));

    // Cancelled question: nothing printed, nothing marked; kinds without the question print.
    EXPECT_FALSE(PrintCashDocument(cdtPayment, 2, true));
    EXPECT_EQ(printCount(cdtPayment), QStringLiteral("2"));
    EXPECT_EQ(asked, (QList<int>{2, 2}));
    ASSERT_TRUE(PrintCashDocument(cdtPayment, 3, true));
    const QString two = printedText();
    EXPECT_TRUE(two.contains(QStringLiteral("2. pld."))) << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("3. pld.")));
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(CashDocumentPrintTest, FieldsKindsAndTheRegisterProgram)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Kinds: copy blocks, page breaks, question.
    const struct
    {
        int kind, copies;
        bool noBreaks, asks;
    } kinds[] = {{0, 3, true, false}, {1, 3, false, true}, {2, 1, true, true}, {3, 2, false, false}, {7, 1, true, false}};
    for (const auto &k : kinds) {
        const TCashPrintKind got = CashPrintKindOf(k.kind);
        EXPECT_EQ(got.copiesInReport, k.copies) << k.kind;
        EXPECT_EQ(got.noPageBreaks, k.noBreaks) << k.kind;
        EXPECT_EQ(got.asksCopyCount, k.asks) << k.kind;
    }
    TZRpcClientDBDataset head;
    head.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("cash_document.get_cache_document_datas"), {cdtReceipt}));
    TCashDocumentValues v;
    v.head = &head;
    const struct
    {
        const char *field, *row, *expected;
    } fields[] = {{"NINCS_ILYEN", "penzt_fej", "ERROR"},       {"PTORZS_OSSZEG", "penzt_tet", "0,00"},
                  {"REG_MEMO", "penzt_tet", "ERROR"},          {"CASHIER_IN_OUT_DESC", "penzt_lab", "Befizető:"},
                  {"-nak", "penzt_lab", "által megbízásából kifizetett"}, {"EUR_RATE", "penzt_lab", "395,50"},
                  {"CAPITAL_SOCIAL", "penzt_lab", "3 000 000 Ft"}, {"VALTOPENZ", "penzt_lab", ""},
                  {"PTARFEJ_DATUM", "penzt_fej", "2024.03.04. 10:15:00"}, {"pld.", "penzt_fej", ""}};
    for (const auto &f : fields)
        EXPECT_EQ(ResolveCashDocumentField(v, QString::fromUtf8(f.field), QString::fromLatin1(f.row)),
                  QString::fromUtf8(f.expected))
            << f.field;
    v.pastLastItem = true;
    EXPECT_EQ(ResolveCashDocumentField(v, QStringLiteral("NINCS_ILYEN"), QStringLiteral("penzt_tet")), QStringLiteral(" "));

    // The register program: missing is reported with its path; present starts with the parameters.
    QStringList started;
    auto previousStarter = CashRegisterProgramStarter();
    CashRegisterProgramStarter() = [&](const QString &program, const QStringList &args, const QString &) {
        started << program << args;
        return true;
    };
    EXPECT_FALSE(RunCashRegisterProgram(QString(), dir.path()));
    EXPECT_TRUE(dialogs.messages().last().contains(dir.filePath(QStringLiteral("datprint.exe"))));
    QFile program(dir.filePath(QStringLiteral("datprint.exe")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_TRUE(RunCashRegisterProgram(QString(), dir.path()));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(RunCashRegisterProgram(QStringLiteral("/n \"PB 12\""), dir.path()));
    EXPECT_EQ(started, (QStringList{dir.filePath(QStringLiteral("datprint.exe")), QStringLiteral("/n"),
                                    QStringLiteral("PB 12")}));
    CashRegisterProgramStarter() = previousStarter;
}

// The invoice prints' header texts are the server's master data: an invoice in the
// default print language shows one text, another invoice both.
TEST_F(CashDocumentPrintTest, InvoiceHeaderTextsComeFromTheServerInBothLanguages)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Hungarian is the demo's default print language.
    for (const auto &[language, expected] : {std::pair{"1", "Fizetendő"}, std::pair{"2", "Fizetendő/Payable"}}) {
        TInvoicePrintData d;
        QVariant reply;
        JsonParseVar(QStringLiteral("{\"q_head\": {\"cols\": [{\"name\": \"inv_lang_id\", \"kind\": \"CHAR\", "
                                    "\"size\": 4}], \"rows\": [[\"%1\"]]}}")
                         .arg(QString::fromLatin1(language)),
                     reply);
        d.LoadReply(reply);
        EXPECT_EQ(InvoiceHeaderText(d, 1005544, QStringLiteral("x")), QString::fromUtf8(expected)) << language;
    }
}
