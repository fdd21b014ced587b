// The accounting export for outside packages: the rules of a batch (texts, period, file
// name addition, template name), the bytes of the package files, and the batch window
// over the reference server: a month's invoice and payment batched, checked, exported
// and written; an earlier export only written again; each package's files; the
// spreadsheet package's template filled.

#include "chooserfixture.h"
#include "financeprocs.h"
#include "processlocalescope.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/inifile.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/core/uctbatch.h"
#include "finance/core/uctwriters.h"
#include "finance/export/uctexpabra.h"
#include "finance/export/uctexport.h"
#include "office/ovproviders.h"
#include "office/workbookfile.h"
#include "rpc/rpcdataset.h"
#include "textprinters.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace choosertest;
using namespace qiro::finance;

namespace {

TEST(UctBatchRules, TextsPeriodsAndFileNameAdditions)
{
    EXPECT_EQ(UctDocumentKindText(1), QStringLiteral("Faktúra"));
    EXPECT_EQ(UctDocumentKindText(7), QStringLiteral("Zrušená úhrada"));
    EXPECT_EQ(UctDocumentKindText(11), QStringLiteral("11"));
    EXPECT_EQ(UctCheckResultText(1006), QStringLiteral("1006 SQL Chyba"));
    EXPECT_EQ(UctCheckResultText(1012), QStringLiteral("1012 Chybný variabilný symbol"));
    EXPECT_EQ(UctCheckResultText(4242), QStringLiteral("4242"));
    EXPECT_EQ(UctCheckResultText(QVariant()), QString());

    const QString month = QStringLiteral("Obdobie pre dávku musí byť v rámci mesiaca!");
    const struct
    {
        QDate from, to;
        int type;
        QString error;
    } periods[] = {
        {QDate(2027, 1, 1), QDate(2027, 1, 31), 1, QString()},
        {QDate(2027, 1, 31), QDate(2027, 2, 1), 1, month},
        {QDate(2026, 12, 1), QDate(2027, 12, 31), 1, month},
        {QDate(2027, 1, 31), QDate(2027, 2, 1), 2, QString()},
        {QDate(), QDate(2027, 2, 1), 1, QStringLiteral("Zadajte obdobie pre dávku!")},
        {QDate(2027, 2, 1), QDate(), 7, QStringLiteral("Zadajte obdobie pre dávku!")},
    };
    for (const auto &p : periods)
        EXPECT_EQ(UctPeriodError(p.from, p.to, p.type), p.error) << p.from.toString().toStdString();

    UctBatchKinds kinds;
    kinds.invoices = true;
    kinds.invoicePrefixes = QStringLiteral("AB,CD");
    EXPECT_EQ(UctFileNameAddition(kinds), QStringLiteral("ABCD"));
    kinds.invoicePrefixes.clear();
    kinds.internal = kinds.cash = kinds.stock = kinds.compensations = kinds.payments = true;
    EXPECT_EQ(UctFileNameAddition(kinds), QStringLiteral("FaInPoSkKo"));
    EXPECT_EQ(UctFileNameAddition(UctBatchKinds{}), QString());

    const struct
    {
        const char *name;
        bool allowed;
    } names[] = {{"/home/anna/abra.xlsx", true}, {"abra.xls", false}, {"/home/a.b/abra.xlsx", false},
                 {"\"/home/anna/abra sablon.xlsx\"", true}, {"/home/anna/abra", true}};
    for (const auto &n : names)
        EXPECT_EQ(UctTemplateNameAllowed(QString::fromUtf8(n.name)), n.allowed) << n.name;
}

TEST(UctWriters, TheFoxProTableHasItsHeaderPaddedRecordsAndEndByte)
{
    const QString longLine = QString(200, QLatin1Char('x'));
    const QByteArray table = UctUnisoftTable({longLine, QStringLiteral(" 12345678Faktúra")});
    ASSERT_EQ(table.size(), 904 + 2 * 248 + 1);
    EXPECT_EQ(quint8(table.at(0)), 0x30);
    EXPECT_EQ(quint8(table.at(4)), 2);
    EXPECT_EQ(quint8(table.at(5)), 0);
    EXPECT_EQ(quint8(table.at(8)), 0x88);
    EXPECT_EQ(quint8(table.at(9)), 0x03);
    EXPECT_EQ(quint8(table.at(10)), 248);
    EXPECT_EQ(quint8(table.at(29)), 0xC8);
    EXPECT_EQ(quint8(table.at(640)), 0x0D);
    // The eighth field, STR_D, is seven characters long at displacement 61.
    EXPECT_EQ(table.mid(32 + 7 * 32, 5), QByteArray("STR_D"));
    EXPECT_EQ(quint8(table.at(32 + 7 * 32 + 11)), 'C');
    EXPECT_EQ(quint8(table.at(32 + 7 * 32 + 12)), 61);
    EXPECT_EQ(quint8(table.at(32 + 7 * 32 + 16)), 7);
    // The last field ends the record at 248.
    EXPECT_EQ(table.mid(32 + 18 * 32, 3), QByteArray("POZ"));
    EXPECT_EQ(quint8(table.at(32 + 18 * 32 + 12)) + quint8(table.at(32 + 18 * 32 + 16)), 248);
    EXPECT_EQ(table.mid(904, 200), QByteArray(200, 'x'));
    EXPECT_EQ(table.mid(904 + 200, 48), QByteArray(48, ' '));
    // Texts are Windows-1250.
    EXPECT_EQ(table.mid(904 + 248, 16), UnicodeToCp1250(QStringLiteral(" 12345678Faktúra")));
    EXPECT_EQ(quint8(table.at(table.size() - 1)), 0x1A);
    EXPECT_EQ(UctUnisoftTable({}).size(), 905);
}

TEST(UctWriters, SectionedFilesTextFilesAndTheirFolder)
{
    const QStringList lines =
        UctSectionedLines({QStringLiteral("Doklad=UF1")}, QStringLiteral("SRO"), 57,
                          QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.at(0), QStringLiteral("; Export udajov pre uctovnictvo"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Mandant=SRO"));
    EXPECT_EQ(lines.at(5), QStringLiteral("Rok=24"));
    EXPECT_EQ(lines.at(6), QStringLiteral("Cislo=57"));
    // The file's day and time read the same on every machine, whatever its locale, and as its
    // lines write their days.
    for (const char *machine : qiro::test::kMachineLocales) {
        SCOPED_TRACE(machine);
        const qiro::test::ProcessLocaleScope locale(machine);
        ASSERT_TRUE(locale.ok()) << "the machine lacks " << machine;
        const QStringList made =
            UctSectionedLines({QStringLiteral("Doklad=UF1")}, QStringLiteral("SRO"), 57,
                              QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
        ASSERT_EQ(made.size(), 16);
        EXPECT_EQ(made.mid(7, 2), (QStringList{QStringLiteral("Datum=05.03.2024"), QStringLiteral("Cas=14:05:09")}));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString written = folder.filePath(QStringLiteral("sro.txt"));
        UctWriteLines(written, made);
        QFile back(written);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_TRUE(back.readAll().contains("\r\nDatum=05.03.2024\r\nCas=14:05:09\r\n"));
    }
    EXPECT_EQ(lines.mid(9, 3), (QStringList{QStringLiteral(";"), QStringLiteral("[DATA-Start]"), QStringLiteral("Doklad=UF1")}));
    EXPECT_EQ(lines.mid(12), (QStringList{QStringLiteral(";"), QStringLiteral("[DATA-Koniec]"), QStringLiteral(";"),
                                          QStringLiteral("[Koniec]")}));
    EXPECT_EQ(UctVinLine(QStringLiteral("VF1AAA"), QString(60, QLatin1Char('T'))),
              QStringLiteral("VF1AAA;") + QString(50, QLatin1Char('T')));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const QString file = UctExportFilePath(folder, QStringLiteral("sro.txt"));
    UctWriteLines(file, {QStringLiteral("Účet"), QStringLiteral("x")});
    UctWriteLines(file, {QStringLiteral("Dal")});
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("Dal\r\n"));
    UctWriteLines(file, {QStringLiteral("Účet")});
    read.close();
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), UnicodeToCp1250(QStringLiteral("Účet")) + "\r\n");
    for (const char *bad : {"../sro.txt", "a/b.txt", "..", ""})
        EXPECT_THROW(UctExportFilePath(folder, QString::fromLatin1(bad)), qiro::EInOutError) << bad;
    EXPECT_THROW(UctWriteLines(folder + QStringLiteral("missing/sro.txt"), {QStringLiteral("x")}), qiro::EInOutError);
}

class UctExportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterUctExport();
        m_previousPrinters = TPrinterBackend::Set(&printers);
        ASSERT_TRUE(folder.isValid());
        // A month no seeded document lies in: the test's own invoice and payment are all
        // the batch holds.
        const QDate base = qiro::ClockToday().addYears(6);
        from = QDate(base.year(), base.month(), 1);
        to = from.addMonths(1).addDays(-1);
        day = from.addDays(9);
    }

    void setPackage(int type)
    {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'uct_export_type'").arg(type));
        serverSql(QStringLiteral("update system_params set str_value = '%1/' where code in ('uct_export_path', "
                                 "'uct_export_customer_path')")
                      .arg(folder.path()));
    }

    // One invoice of two lines and a payment of it, both on `day` (the n-th of its kind).
    void seedDocuments(int n = 0)
    {
        const QString d = day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const QString number = QStringLiteral("KSZ-%1/99000%2").arg(day.year()).arg(n + 1);
        const QString inv = QString::number(990001 + n);
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                                 "perform_date, deadline_date, paytype_id, car_id) values (%3, 1, 'KSZ', 2, '%1', "
                                 "'%2', '%2', '%2', 1, null)")
                      .arg(number, d, inv));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, quantity, price, "
                                 "netto, tax_value, tax_rate) values (%1, %2, 1, 1, 'Olajcsere', 1, 1, 1000, 1000, 270, 27), "
                                 "(%1 + 1, %2, 1, 2, 'Ablaktörlő lapát', 1, 2, 250, 500, 135, 27), (%1 + 2, %2, 1, 3, "
                                 "'Kedvezmény nélküli sor', 1, 0, 0, 0, 0, 27)")
                      .arg(990011 + 10 * n)
                      .arg(inv));
        serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                                 "document_type_id, document_number, document_date, cus_debit_amount, "
                                 "currency_iso_code) values (%3, '{UX-%3}', 2, 1, 1, '%1', '%2', 1905, 'HUF')")
                      .arg(number, d, inv));
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date) values ('{UXR-%2}', '{UX-%2}', '{UX-%2}', 1905, 1905, "
                                 "'%1')")
                      .arg(d, inv));
    }

    void typeDate(TZDateEdit *edit, const QDate &value)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        ASSERT_EQ(qiro::ToOptionalQDate(edit->Date()), value) << edit->text().toStdString();
    }

    static QStringList column(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
    {
        QStringList out;
        for (int row = 0; row < view->RowCount(); ++row)
            out << rows->ValueAt(view->RowPosition(row), rows->FieldByName(QLatin1String(field))).toString();
        return out;
    }

    static QStringList fileLines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList out = Cp1250ToUnicode(f.readAll()).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // Creates the month's batch of the kinds ticked in the open window.
    void createBatch(TUct_Export_frm *w, std::initializer_list<QCheckBox *> boxes)
    {
        typeDate(w->e_from, from);
        typeDate(w->e_to, to);
        for (QCheckBox *b : boxes)
            if (!b->isChecked())
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QTest::mouseClick(w->b_create, Qt::LeftButton);
    }

    void TearDown() override
    {
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }

    QTemporaryDir folder;
    QDate from, to, day;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
};

} // namespace

TEST_F(UctExportTest, AMonthIsBatchedCheckedExportedAndWritten)
{
    setPackage(1);
    seedDocuments();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList steps;
    int exportId = 0;
    OnModal<TUct_Export_frm> window([&](TUct_Export_frm *w) {
        EXPECT_EQ(w->pc->currentWidget(), w->ts_def);
        EXPECT_FALSE(w->pc->isTabVisible(w->pc->indexOf(w->ts_search)));
        // A period across two months is refused before anything is sent.
        typeDate(w->e_from, to);
        typeDate(w->e_to, to.addDays(1));
        takeSent();
        dialogs.clear();
        QTest::mouseClick(w->b_create, Qt::LeftButton);
        steps << dialogs.messages();
        EXPECT_TRUE(ProcedureCalls(takeSent(), QStringLiteral("UCT_PCK.UCT_CREATE_DAVKA")).isEmpty());

        createBatch(w, {w->cb_invo, w->cb_swit});
        EXPECT_EQ(w->pc->currentWidget(), w->ts_data);
        EXPECT_EQ(w->e_file_name->text(), QStringLiteral("*vytvára sa*"));
        const QList<QJsonArray> create = ProcedureCalls(takeSent(), QStringLiteral("UCT_PCK.UCT_CREATE_DAVKA"));
        EXPECT_EQ(ProcedureParam(create, "pExp_INVO"), QStringLiteral("y"));
        EXPECT_EQ(ProcedureParam(create, "pExp_INTV"), QString());
        // Payments stay hidden until asked for.
        EXPECT_EQ(column(w->tv_heads, w->Heads(), "typ_text"), QStringList{QStringLiteral("Faktúra")});
        EXPECT_EQ(column(w->tv_heads, w->Heads(), "error_text"), QStringList{QStringLiteral("Čaká na spracovanie")});
        QTest::mouseClick(w->cb_payments, Qt::LeftButton, {}, QPoint(6, w->cb_payments->height() / 2));
        EXPECT_EQ(column(w->tv_heads, w->Heads(), "typ_text"),
                  (QStringList{QStringLiteral("Faktúra"), QStringLiteral("Úhrada")}));
        // The invoice's pre-posting: the customer, and revenue and VAT of each line that has
        // an amount.
        w->tv_heads->SetFocusedRowIndex(0);
        EXPECT_EQ(column(w->tv_lines, w->Lines(), "code"),
                  (QStringList{QStringLiteral("311000"), QStringLiteral("604000"), QStringLiteral("343020"),
                               QStringLiteral("604000"), QStringLiteral("343020")}));
        EXPECT_EQ(column(w->tv_lines, w->Lines(), "dr").first().toDouble(), 1905.0);
        EXPECT_EQ(column(w->tv_lines, w->Lines(), "tax_rate").at(2).toDouble(), 27.0);
        // The invoice has no variable symbol.
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        EXPECT_EQ(column(w->tv_heads, w->Heads(), "error_text"),
                  (QStringList{QStringLiteral("1012 Chybný variabilný symbol"), QStringLiteral("OK")}));

        dialogs.clear();
        QTest::mouseClick(w->b_export, Qt::LeftButton);
        exportId = w->ExportId();
        steps << dialogs.messages();
        steps << w->e_file_name->text() << w->e_cus_file_name->text() << w->e_creator->text();
        // The exported batch is shown, payments too.
        EXPECT_EQ(column(w->tv_heads, w->Heads(), "typ_text"),
                  (QStringList{QStringLiteral("Faktúra"), QStringLiteral("Úhrada")}));
        EXPECT_EQ(column(w->tv_partners, w->Partners(), "cus_code").size(), 1);
        // The invoice's posting sheet, previewed by default.
        w->tv_heads->SetFocusedRowIndex(0);
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            EXPECT_TRUE(p->b_preview->isDefault());
            p->report->Prepare();
            QStringList texts;
            for (const qiro::report::TReportItem &i : p->report->Items())
                texts << i.text;
            for (const QString &expected :
                 {QStringLiteral("LIKVIDAČNÝ LIST"), QStringLiteral("ROZÚČTOVANIE"), QStringLiteral("311000"),
                  QStringLiteral("343020"), QStringLiteral("KSZ-%1/990001").arg(day.year())})
                EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << ": " << texts.join(u'|').toStdString();
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        dialogs.clear();
        QTest::mouseClick(w->b_voucher, Qt::LeftButton);
        EXPECT_TRUE(print.answered()) << dialogs.messages().join(u'|').toStdString();
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_uct_export"), {}, QString(), QStringLiteral("Open_uct_export")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered());
    ASSERT_GT(exportId, 0);
    const QString number = QStringLiteral("%1").arg(exportId, 4, 10, QLatin1Char('0'));
    const QString documents = folder.path() + QStringLiteral("/uct_") + number + QStringLiteral("_Fa.txt");
    const QString partners = folder.path() + QStringLiteral("/partneri_") + number + QStringLiteral(".txt");
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps.at(0), QStringLiteral("Obdobie pre dávku musí byť v rámci mesiaca!"));
    EXPECT_EQ(steps.at(1), QStringLiteral("Vytvorili sa súbory: \n\r") + documents + QStringLiteral("\n\r") + partners);
    EXPECT_EQ(steps.mid(2, 2), (QStringList{QFileInfo(documents).fileName(), QFileInfo(partners).fileName()}));
    EXPECT_FALSE(steps.at(4).isEmpty());
    EXPECT_EQ(ProcedureParam(ProcedureCalls(takeSent(), QStringLiteral("UCT_PCK.UCT_EXPORT_DAVKA")), "pADD_TO_FILENAME"),
              QStringLiteral("Fa"));

    const QStringList lines = fileLines(documents);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), UctDocumentHeader());
    EXPECT_EQ(lines.at(1).split(u';').size(), UctDocumentHeader().split(u';').size());
    EXPECT_EQ(lines.at(1).split(u';').at(4), QStringLiteral("311000"));
    EXPECT_EQ(lines.at(1).split(u';').at(6), QStringLiteral("1905.00"));
    const QStringList partnerLines = fileLines(partners);
    ASSERT_EQ(partnerLines.size(), 2);
    EXPECT_EQ(partnerLines.at(0), UctPartnerHeader());
    EXPECT_EQ(partnerLines.at(1).split(u';').first(), QStringLiteral("2"));
    // The batch became the export: nothing is left in preparation.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from uct_davka")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from uct_head where export_id = %1").arg(exportId)),
              QStringLiteral("2"));
}

TEST_F(UctExportTest, ThePrePostingIsInEachDocumentsOwnCurrency)
{
    // A home invoice and a euro invoice of 100 + 27 at 400: each head in its currency, each
    // line's home and currency amounts.
    setPackage(1);
    seedDocuments();
    const QString d = day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                  "perform_date, deadline_date, paytype_id, currency_id, rate, variable_symbol) values "
                  "(990101, 1, 'KSZ', 2, 'KSZ-%2/990101', '%1', '%1', '%1', 1, 2, 400, '990101')")
                  .arg(d)
                  .arg(day.year()));
    serverSql(
        QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, "
                       "quantity, price, netto, tax_value, curr_netto, curr_vat, tax_rate) values (990111, "
                       "990101, 1, 1, 'Szervizcsomag', 1, 1, 100, 40000, 10800, 100, 27, 27)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int exportId = 0;
    OnModal<TUct_Export_frm> window([&](TUct_Export_frm *w) {
        createBatch(w, {w->cb_invo});
        QTest::mouseClick(w->b_export, Qt::LeftButton);
        exportId = w->ExportId();
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_uct_export"), {}, QString(), QStringLiteral("Open_uct_export")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(ref_vou_head_id || ':' || currency_name, ' ') from (select "
                  "ref_vou_head_id, currency_name from uct_head where ref_vou_head_id in (990001, "
                  "990101) and ref_vou_type_id = 1 order by ref_vou_head_id)")),
              QStringLiteral("990001:HUF 990101:EUR"));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(l, ' ') from (select a.code || '=' || cast(i.dr + i.cr as "
                  "integer) || '/' || cast(i.dr_dev + i.cr_dev as integer) l from uct_item i join "
                  "uct_head h on h.id = i.head_id join uct_account a on a.id = i.account_id where "
                  "h.ref_vou_head_id = 990101 and h.ref_vou_type_id = 1 order by i.id)")),
              QStringLiteral("311000=50800/127 604000=40000/100 343020=10800/27"));
    // The written lines name the document's currency.
    ASSERT_GT(exportId, 0);
    const QString number = QStringLiteral("%1").arg(exportId, 4, 10, QLatin1Char('0'));
    QMap<QString, int> linesOf;
    for (const QString &line :
         fileLines(folder.path() + QStringLiteral("/uct_") + number + QStringLiteral("_Fa.txt")).mid(1))
        ++linesOf[line.split(u';').value(12)];
    // The home invoice's customer and its two lines' revenue and VAT; the euro invoice's three.
    EXPECT_EQ(linesOf, (QMap<QString, int>{{QStringLiteral("HUF"), 5}, {QStringLiteral("EUR"), 3}}));
}

TEST_F(UctExportTest, AnEarlierExportIsOnlyWrittenAgain)
{
    setPackage(1);
    serverSql(QStringLiteral("insert into uct_export (id, file_name, cus_file_name, exp_date, fromdate, todate, usr_id) "
                             "values (990001, 'uct_vlastny.txt', 'partneri_vlastny.txt', sysdate, sysdate, sysdate, 1)"));
    serverSql(QStringLiteral("insert into uct_head (id, export_id, ref_vou_head_id, ref_vou_type_id, ref_vou_number, "
                             "vou_number, boo_date, cus_id) values (990001, 990001, 77, 2, 'BEL-2026/000077', "
                             "'UI26990001', sysdate, 2)"));
    serverSql(QStringLiteral("insert into uct_item (id, head_id, item_type_id, account_id, dr, cr, memo) values (990001, "
                             "990001, 1, 10, 150, 0, 'Belső felhasználás')"));
    serverSql(QStringLiteral("insert into uct_exp_lines (item_id, line, line_type, export_id, line_number) values "
                             "(990001, 'UI;UI26990001;;548000;150.00', '1', 990001, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<TUct_Export_frm> window([&](TUct_Export_frm *w) {
        QTest::mouseClick(w->b_exported, Qt::LeftButton);
        EXPECT_EQ(w->pc->currentWidget(), w->ts_search);
        EXPECT_FALSE(w->b_check->isVisible());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const int row = column(w->tv_exports, w->Exports(), "file_name").indexOf(QStringLiteral("uct_vlastny.txt"));
        ASSERT_GE(row, 0);
        w->tv_exports->SetFocusedRowIndex(row);
        QTest::mouseClick(w->b_contents, Qt::LeftButton);
        EXPECT_EQ(w->pc->currentWidget(), w->ts_data);
        seen << w->e_file_name->text() << column(w->tv_heads, w->Heads(), "ref_vou_number");
        seen << column(w->tv_heads, w->Heads(), "typ_text");
        takeSent();
        dialogs.clear();
        QTest::mouseClick(w->b_export, Qt::LeftButton);
        seen << dialogs.messages();
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_uct_export"), {}, QString(), QStringLiteral("Open_uct_export")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered());
    const QString documents = folder.path() + QStringLiteral("/uct_vlastny.txt");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("uct_vlastny.txt"), QStringLiteral("BEL-2026/000077"),
                                 QStringLiteral("Interný doklad"),
                                 // No partner lines and no VINs: only the document file.
                                 QStringLiteral("Vytvorili sa súbory: \n\r") + documents}))
        << seen.join(u'|').toStdString();
    EXPECT_EQ(fileLines(documents), (QStringList{UctDocumentHeader(), QStringLiteral("UI;UI26990001;;548000;150.00")}));
    // Nothing was exported.
    const QList<Sent> sent = takeSent();
    for (const char *procedure : {"UCT_PCK.UCT_EXPORT_DAVKA", "UCT_PCK.UCT_CREATE_DAVKA"})
        EXPECT_TRUE(ProcedureCalls(sent, QString::fromLatin1(procedure)).isEmpty()) << procedure;
}

TEST_F(UctExportTest, EachPackageWritesItsOwnFiles)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        int type;
        QStringList files; // "%1": the export's number in four digits
    } packages[] = {
        {2, {QStringLiteral("FA%1.DBF")}},
        {3, {QStringLiteral("sro.txt"), QStringLiteral("srs.txt")}},
        {5, {QStringLiteral("FVIMP.TXT"), QStringLiteral("FVPOLIMP.TXT"), QStringLiteral("FVUHRIMP.TXT"),
             QStringLiteral("ADRES.TXT")}},
        {6, {QStringLiteral("kros_%1.txt")}},
    };
    int n = 0;
    for (const auto &p : packages) {
        // An exported invoice is not batched again: each package gets one of its own.
        seedDocuments(n++);
        setPackage(p.type);
        dm->GetSysParamInt(QStringLiteral("uct_export_type"), 0, 0, true);
        int exportId = 0;
        OnModal<TUct_Export_frm> window([&](TUct_Export_frm *w) {
            createBatch(w, {w->cb_invo});
            QTest::mouseClick(w->b_export, Qt::LeftButton);
            exportId = w->ExportId();
            w->reject();
        });
        ShowUctExport();
        ASSERT_TRUE(window.answered()) << p.type;
        ASSERT_GT(exportId, 0) << p.type;
        const QString number = QStringLiteral("%1").arg(exportId, 4, 10, QLatin1Char('0'));
        for (const QString &name : p.files) {
            const QString path = folder.path() + u'/' + QString(name).replace(QStringLiteral("%1"), number);
            EXPECT_TRUE(QFile::exists(path)) << p.type << " " << path.toStdString();
        }
        if (p.type == 2) {
            // The invoice's five posting lines, one record each.
            QFile f(folder.path() + QStringLiteral("/FA") + number + QStringLiteral(".DBF"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(quint8(bytes.at(4)), 5);
            EXPECT_EQ(bytes.size(), 904 + 5 * 248 + 1);
        }
        if (p.type == 3) {
            const QStringList sro = fileLines(folder.path() + QStringLiteral("/sro.txt"));
            EXPECT_EQ(sro.value(6), QStringLiteral("Cislo=%1").arg(exportId));
            EXPECT_EQ(sro.size(), 15 + 5);
        }
    }
}

TEST_F(UctExportTest, TheSpreadsheetPackageFillsTheTemplate)
{
    setPackage(4);
    seedDocuments();
    // An internal voucher taking a part from the store: the stock sheet's movement.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "voucher_date, cus_id) values (990101, 'BEL', %1, 101, '%2', 2)")
                  .arg(day.year())
                  .arg(day.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "price, value) values (990111, 990101, 1, 'Fékbetét', 1, 300, 300)"));
    // A template whose sheet still holds ten rows of an earlier export.
    const QString workbook = folder.path() + QStringLiteral("/abra.xlsx");
    {
        qiro::office::WorkbookData data;
        qiro::office::WorkbookSheet *sheet = data.AddSheet(QStringLiteral("Data"));
        sheet->CellRef(0, 0).value = QStringLiteral("Doklad");
        for (int row = 1; row <= 10; ++row)
            for (int col = 0; col < 3; ++col)
                sheet->CellRef(row, col).value = QStringLiteral("régi %1").arg(row);
        data.AddSheet(QStringLiteral("QIRO_SKLAD"))->CellRef(0, 0).value = QStringLiteral("Doklad");
        qiro::office::WriteWorkbookFile(data, workbook);
    }
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList messages;
    OnModal<TUct_Export_frm> window([&](TUct_Export_frm *w) {
        OnModal<Tuct_exp_abra_frm> abra([&](Tuct_exp_abra_frm *a) {
            a->Provider->SetOfficeKind(ovWorkbookFile);
            // The name rule is checked before anything is opened.
            a->e_file->setText(folder.path() + QStringLiteral("/abra.xls"));
            dialogs.clear();
            QTest::mouseClick(a->b_start, Qt::LeftButton);
            messages << dialogs.messages();
            a->e_file->setText(workbook);
            dialogs.clear();
            QTest::mouseClick(a->b_start, Qt::LeftButton);
            messages << dialogs.messages();
            a->reject();
        });
        createBatch(w, {w->cb_invo, w->cb_intv});
        QTest::mouseClick(w->b_export, Qt::LeftButton);
        EXPECT_TRUE(abra.answered());
        w->reject();
    });
    ShowUctExport();
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.at(0), GetLangText(1008661, QStringLiteral("Hibás fájlkiterjesztés!")));
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("XLS_FNAMES"), QStringLiteral("uct_exp_abra"), QString()), workbook);

    qiro::office::WorkbookData data;
    qiro::office::ReadWorkbookFile(workbook, data);
    const qiro::office::WorkbookSheet *sheet = data.SheetByName(QStringLiteral("Data"));
    ASSERT_TRUE(sheet);
    const auto cell = [&](int row, int col) {
        const qiro::office::WorkbookCell *c = sheet->Cell(row, col);
        return c ? c->value.toString() : QString();
    };
    EXPECT_EQ(cell(0, 0), QStringLiteral("Doklad"));
    // Both lines share rate, cost centre, account and booking code: one row with their sums.
    const QString number = QStringLiteral("KSZ-%1/990001").arg(day.year());
    EXPECT_EQ(cell(1, 0), number);
    EXPECT_EQ(cell(1, 3), QStringLiteral("W"));
    EXPECT_EQ(cell(1, 5), number.mid(4));
    EXPECT_EQ(cell(1, 8), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 18).toDouble(), 1500.0);
    EXPECT_EQ(cell(1, 20).toDouble(), 405.0);
    EXPECT_EQ(cell(1, 44).toDouble(), 1905.0);
    EXPECT_EQ(cell(1, 55), QStringLiteral("604000"));
    const QString voucher = QStringLiteral("BEL-%1/000101").arg(day.year());
    EXPECT_EQ(cell(2, 0), voucher);
    EXPECT_EQ(cell(2, 18).toDouble(), 300.0);
    EXPECT_EQ(cell(2, 20).toDouble(), 0.0);
    EXPECT_EQ(cell(2, 55), QStringLiteral("548000"));
    // The old rows are gone, up to and including the first empty one.
    for (int row = 3; row <= 11; ++row)
        EXPECT_TRUE(cell(row, 0).isEmpty() && cell(row, 2).isEmpty()) << row;

    // The stock sheet: the voucher's two sides of the movement, its number split after
    // four characters, the cost centres "003" when none, the source voucher.
    const qiro::office::WorkbookSheet *stock = data.SheetByName(QStringLiteral("QIRO_SKLAD"));
    ASSERT_TRUE(stock);
    QStringList row;
    for (int col = 0; col <= 7; ++col)
        row << (stock->Cell(1, col) ? stock->Cell(1, col)->value.toString() : QString());
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row.at(2).toDouble(), 300.0);
    EXPECT_EQ(row.mid(3, 4), (QStringList{QStringLiteral("548000"), QStringLiteral("132000"), QStringLiteral("003"),
                                         QStringLiteral("003")}));
    EXPECT_EQ(row.at(0) + row.at(1), serverValue(QStringLiteral("select vou_number from uct_head where "
                                                                "ref_vou_type_id = 2 and ref_vou_head_id = 990101")));
    EXPECT_EQ(row.at(0).size(), 4);
    EXPECT_EQ(stock->Cell(2, 0) ? stock->Cell(2, 0)->value.toString() : QString(), QString());
}
