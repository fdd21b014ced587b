// The journal lists against the reference server as the demo accountant, on tray documents
// and postings this case seeds: the journal's date checks, a bank kind's debit lines with
// their counter accounts in the print, an invoice's lines written to a workbook; the
// chronological list's debit/credit pairs (one row per title pair of an invoice), one
// window at a time, and the posting window opened on a row's document.

#include "accountingsession.h"
#include "qtwait.h"
#include "textprinters.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/journallists.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "office/workbookfile.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QFile>
#include <QScopeGuard>

namespace {

// Prepares a fresh partner, an invoice with three posting lines and a bank document with two for
// each case, and replaces the printer backend while the case runs.
class JournalLists : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before anything is seeded.
        if (HasFatalFailure())
            return;
        // Set() hands back the backend it replaces, which TearDown needs to restore.
        m_previousPrinters = TPrinterBackend::Set(&printers);
        // Days of a month no seeded posting lies in, in the working year.
        const QDate today = qiro::ClockToday();
        day = QDate(today.year(), 2, 11);
        const QString d = accountingtest::SqlDay(day);
        // The partner comes first because the invoice header, the bank line and the postings all
        // refer to its id 97701.
        serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, country_iso_kod) "
                                 "values (97701, 'Napló Teszt Kft.', 'Szeged', 'HU')"));
        serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                 "knyvcim_id, t_szlafej_bizszama, t_szlafej_iktatszam) values ('001.97711', '001', 'K', "
                                 "97701, 'NT-1', 'IK-97711')"));
        serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, t_btorzs_telephely, "
                                 "knyvcim_id, t_btorzs_osszeg) values ('001.97721', '001.97720', '001', 97701, 1270)"));
        // The invoice: the customer's debit (title SV) against revenue and VAT; the bank line:
        // the bank's debit against the customer's credit.
        const QString sv = serverValue(QStringLiteral("select k_jogc_id from fix_jogcimek where kod = 'SV'"));
        // The debit of 1270 equals the two credits below, 1000 and 270. It is the only one of the
        // five lines with a title id.
        post(97731, "T", 1270, "3110", "NT-1", d, "'001.97711'", "null", sv, "S");
        post(97732, "K", 1000, "9110", "NT-1", d, "'001.97711'", "null", "null", "S");
        post(97733, "K", 270, "4670", "NT-1", d, "'001.97711'", "null", "null", "S");
        post(97741, "T", 1270, "3840", "BK-1", d, "null", "'001.97721'", "null", "B");
        post(97742, "K", 1270, "3110", "BK-1", d, "null", "'001.97721'", "null", "B");
        // Discards what the seeding sent, so a case starts with an empty record of requests.
        takeSent();
    }
    // The replacement backend is a member of this fixture, so it has to be taken out of use before
    // the fixture is destroyed.
    void TearDown() override
    {
        TPrinterBackend::Set(m_previousPrinters);
        AccountingSession::TearDown();
    }
    // The invoice, bank and title arguments go into the statement unquoted: the caller passes
    // either null or a complete SQL literal, such as '001.97711' with its quotes.
    void post(int id, const char *side, int amount, const char *account, const char *number, const QString &d,
              const char *invoice, const char *bank, const QString &title, const char *kind)
    {
        // Each arg() call fills the lowest placeholders still open: the id %1, side and number %2
        // and %3, the amount %4, and the last call %5 to %11. Reordering the calls would put
        // values into the wrong columns. The bank header id is derived: null without a bank line,
        // otherwise 001.97720.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id, "
                                 "dim12_k_jogc_id, bizonylattipus, t_szlafej_id, t_btorzs_id, t_bankfej_id) values (%1, "
                                 "'%2', '%3', %4, 'K', '%5', '%6', '001', 97701, %7, '%8', %9, %10, %11)")
                      .arg(id)
                      .arg(QLatin1String(side), QLatin1String(number))
                      .arg(amount)
                      .arg(QLatin1String(account), d, title, QLatin1String(kind), QLatin1String(invoice),
                           QLatin1String(bank),
                           QLatin1String(bank) == QLatin1String("null") ? QStringLiteral("null")
                                                                        : QStringLiteral("'001.97720'")));
    }
    // Enters the date by keyboard, so the edit's own parsing takes part; 11 February is typed as
    // the year followed by 0211. The assertion shows the text if the edit understood something
    // else, but it ends only this helper, not the calling case.
    static void typeDate(TZDateEdit *edit, const QDate &value)
    {
        edit->setFocus();
        // Selecting the old text first makes the typed digits replace it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        ASSERT_EQ(qiro::ToOptionalQDate(edit->Date()), value) << edit->text().toStdString();
    }

    // Set in SetUp. Both seeded documents are posted on this day, and the cases build their date
    // ranges around it.
    QDate day;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
};

} // namespace

// The window is driven from inside its modal handler. Messages, printed texts and the workbook's
// name are collected in locals and mostly checked after the window has closed.
TEST_F(JournalLists, TheJournalChecksItsDatesPrintsAKindAndWritesAWorkbook)
{
    QStringList messages, printed;
    QString workbook;
    const auto previousOpen = GridOpenFileHook();
    // The hook receives the name of the finished workbook, so the case learns which file to read.
    // It captures a local, which is why the guard below must put the previous hook back.
    GridOpenFileHook() = [&](const QString &name) { workbook = name; };
    const auto restore = qScopeGuard([&] { GridOpenFileHook() = previousOpen; });
    qiro::test::OnModal<Tfmrnaplo> window([&](Tfmrnaplo *w) {
        // The conditions start on the year to today.
        const QDate today = qiro::ClockToday();
        EXPECT_EQ(qiro::ToOptionalQDate(w->dattol->Date()).month(), 1);
        EXPECT_EQ(qiro::ToOptionalQDate(w->datig->Date()).isValid(), true);
        EXPECT_EQ(w->cb_kind->currentIndex(), 0);
        // From 15 December to 10 January is under a month, but it crosses the turn of the year,
        // which is what gets refused. The focus then lands on the end date.
        typeDate(w->dattol, QDate(today.year() - 1, 12, 15));
        typeDate(w->datig, QDate(today.year(), 1, 10));
        // Cleared before the click, so that the messages taken afterwards belong to this click
        // alone.
        dialogs.clear();
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        messages << dialogs.messages();
        EXPECT_EQ(w->focusWidget(), w->datig);
        // 1 March to 1 February lies within one year, so it passes the first check and meets the
        // second, for reversed dates. This time the focus goes to the start date.
        typeDate(w->dattol, QDate(today.year(), 3, 1));
        typeDate(w->datig, QDate(today.year(), 2, 1));
        dialogs.clear();
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        messages << dialogs.messages();
        EXPECT_EQ(w->focusWidget(), w->dattol);

        // Bank: only the debit line, with the credit line's account as its counter account.
        typeDate(w->dattol, day.addDays(-1));
        typeDate(w->datig, day.addDays(1));
        // The enum value is used as the index, so the entries of the box have to stand in the
        // order of TJournalKind.
        w->cb_kind->setCurrentIndex(int(TJournalKind::Bank));
        {
            // The inner block ends this handler's life before the next listing. The report is
            // prepared here so that its texts can be read, and the dialog is then cancelled, so
            // nothing is printed from it.
            qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
                p->report->Prepare();
                for (const qiro::report::TReportItem &i : p->report->Items())
                    printed << i.text;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->btnLista, Qt::LeftButton);
            EXPECT_TRUE(print.answered());
        }
        // Of the rows, those of this case's bank document.
        TZRpcClientDBQuery *q = w->teteles();
        QStringList bank;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("KONT_BIZSZAM"))->AsString() == QLatin1String("BK-1"))
                bank << q->FieldByName(QStringLiteral("TART"))->AsString() + u'>' +
                            q->FieldByName(QStringLiteral("KOV"))->AsString();
        // The two bank postings give a single row: 3840 from the debit line, 3110 from the credit
        // line as its counter account.
        EXPECT_EQ(bank, QStringList{QStringLiteral("3840>3110")});
        EXPECT_TRUE(w->Condition().contains(w->cb_kind->currentText()));

        // Outgoing invoices: both sides of every line, into a workbook.
        w->cb_kind->setCurrentIndex(int(TJournalKind::OutgoingInvoices));
        // The same query object is read again after this click, now holding the invoice lines; all
        // three of NT-1 are expected, the debit and both credits.
        QTest::mouseClick(w->btnTabla, Qt::LeftButton);
        int lines = 0;
        for (q->First(); !q->Eof(); q->Next())
            lines += q->FieldByName(QStringLiteral("KONT_BIZSZAM"))->AsString() == QLatin1String("NT-1") ? 1 : 0;
        EXPECT_EQ(lines, 3);
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_naplolist"), {}, QString(), QStringLiteral("Open_naplolist")});
    // Returns only after the handler has rejected the window, so everything collected there is
    // complete from here on.
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered());
    // One message for each refused range, in the order of the clicks.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Csak éven belül lehet lekérdezni!"),
                                     QStringLiteral("A dátumtól mező nem lehet nagyobb mint a dátumig mező!")}));
    for (const char *text : {"BK-1", "3840", "3110", "Napló Teszt Kft."})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << ": " << printed.join(u'|').toStdString();
    // contains() on the list compares whole items, so this says that no printed item consists of
    // the invoice number; the bank kind leaves the invoice out.
    EXPECT_FALSE(printed.contains(QStringLiteral("NT-1")));

    // The name stays empty if the hook was never called, and then there is no file to read or
    // remove.
    ASSERT_FALSE(workbook.isEmpty());
    const auto removeWorkbook = qScopeGuard([&] { QFile::remove(workbook); });
    qiro::office::WorkbookData data;
    qiro::office::ReadWorkbookFile(workbook, data);
    ASSERT_FALSE(data.sheets.empty());
    const qiro::office::WorkbookSheet &sheet = *data.sheets.front();
    // A cell the sheet does not hold reads as an empty text, so the comparisons need no null check
    // of their own.
    const auto cell = [&](int row, int col) {
        const qiro::office::WorkbookCell *c = sheet.Cell(row, col);
        return c ? c->value.toString() : QString();
    };
    EXPECT_EQ(cell(0, 0), QStringLiteral("Iktatószám"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("Bizonylat dátuma"));
    // Every column twenty characters wide.
    for (int col = 0; col < 8; ++col)
        EXPECT_NEAR(sheet.columnWidths.value(col) / qiro::office::WorkbookWidthFactor, 20.0, 0.05) << col;
    // Row 0 holds the headings and row 1 starts empty; the invoice rows are looked for from row 2
    // on.
    EXPECT_TRUE(cell(1, 0).isEmpty());
    // Every row of the invoice, cell by cell: the amount a number the sheet can add, the day
    // a date it can sort (the sheet's day number, days from 1899-12-30), the rest as text.
    QStringList rows;
    for (int row = 2; row < sheet.RowCount(); ++row) {
        if (cell(row, 0) != QLatin1String("IK-97711"))
            continue;
        const qiro::office::WorkbookCell *amount = sheet.Cell(row, 4);
        const qiro::office::WorkbookCell *date = sheet.Cell(row, 7);
        // Both cells are used through their pointers below, so a missing one has to end the case
        // here.
        ASSERT_TRUE(amount && date);
        EXPECT_EQ(amount->value.typeId(), QMetaType::Double) << amount->value.toString().toStdString();
        EXPECT_EQ(date->value.typeId(), QMetaType::Double) << date->value.toString().toStdString();
        // Day number 1 would be 31 December 1899; the stored number, counted the same way, has to
        // give the seeded day.
        EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(date->value.toDouble())), day);
        // The account stands in the third column for a debit and in the fourth for a credit, with
        // the other one empty: "3110||1270" against "||9110|1000".
        rows << QStringList{cell(row, 1), cell(row, 2), cell(row, 3), QString::number(amount->value.toDouble()),
                            cell(row, 5)}
                    .join(u'|');
    }
    // Sorting makes the result independent of the order in the sheet. Digits sort before the bar,
    // so the debit row comes first.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Napló Teszt Kft.|3110||1270|NT-1"),
                                 QStringLiteral("Napló Teszt Kft.||4670|270|NT-1"),
                                 QStringLiteral("Napló Teszt Kft.||9110|1000|NT-1")}))
        << rows.join(u'/').toStdString();
}

// Unlike the journal, this window is not modal: the opener returns while it stays open, and the
// case drives it directly.
TEST_F(JournalLists, TheChronologicalListPairsDebitsAndCreditsAndOpensThePosting)
{
    QList<TPostingWindowRequest> opened;
    const auto previousSlot = TAccountingServices::ShowPostingSlot();
    // Stands in for the posting window: it records the request and reports success, so the case
    // can check what would have been opened.
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    };
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previousSlot; });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_idosoros"), {}, QString(), QStringLiteral("Open_idosoros")});
    TModuleOpeners::Run(nullptr, command);
    Tfrm_idosoros *w = ShowChronologicalList();
    ASSERT_TRUE(w);
    // Declared after the slot's guard and therefore run before it, so the window is closed while
    // the replacement slot is still in place. It also covers an early exit by a failed assertion.
    const auto closeWindow = qScopeGuard([&] { w->close(); });
    // The second opening brings the same window forward.
    TModuleOpeners::Run(nullptr, command);
    // The same pointer shows that the second opening made no new window.
    EXPECT_EQ(ShowChronologicalList(), w);
    EXPECT_FALSE(w->isModal());
    // Start and end are the same day, so the postings are found only if both limits are inclusive.
    typeDate(w->dattol, day);
    typeDate(w->datig, day);
    QTest::mouseClick(w->btnKereses, Qt::LeftButton);
    TZRpcClientDBQuery *q = w->qryBizonylatok();
    QStringList rows;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("KONT_BIZSZAM"))->AsString().endsWith(QLatin1String("-1")) &&
            q->FieldByName(QStringLiteral("KNYVCIM_NEV"))->AsString() == QStringLiteral("Napló Teszt Kft."))
            rows << q->FieldByName(QStringLiteral("T_FKV_SZAM"))->AsString() + u'>' +
                    q->FieldByName(QStringLiteral("K_FKV_SZAM"))->AsString() + u':' +
                    QString::number(q->FieldByName(QStringLiteral("T_OSSZEG"))->AsFloat(), 'f', 0);
    rows.sort();
    // The invoice's customer debit against each of its credit lines, with the credit's
    // amount; the bank's debit against the customer's credit.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("3110>4670:270"), QStringLiteral("3110>9110:1000"),
                                 QStringLiteral("3840>3110:1270")}));

    // "Kontír" on the bank row opens the posting of its bank document.
    for (int row = 0; row < w->tv->RowCount(); ++row)
        if (q->ValueAt(w->tv->RowPosition(row), q->FieldByName(QStringLiteral("T_FKV_SZAM"))).toString() ==
            QStringLiteral("3840"))
            w->tv->SetFocusedRowIndex(row);
    // The loop has left the focus on the last row whose debit account is 3840, and the button
    // works from the focused row.
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    // Checked before at(0) is used, which needs at least one element; exactly one also rules out a
    // second request from the same click.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("B"));
    // The key is the id of the bank document's header, not that of its line, 001.97721.
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.97720"));
    EXPECT_FALSE(opened.at(0).readOnly);
}

// Checks the choice of document without a server: the ids are passed in directly, and the position
// of the first one that counts decides the kind.
TEST(JournalDocuments, TheFirstHeaderNamesTheDocument)
{
    EXPECT_EQ(PostingDocumentOf(QStringLiteral("001.1"), QString(), QStringLiteral("001.2"), QString(), QString(),
                                QString())
                  .kind,
              QStringLiteral("S"));
    // The second argument, "9", does not name a document by itself. The third one decides, ahead
    // of the filled fourth, giving kind P and id 001.2.
    const TPostingDocumentRef cash =
        PostingDocumentOf(QString(), QStringLiteral("9"), QStringLiteral("001.2"), QStringLiteral("001.3"), QString(),
                          QString());
    EXPECT_EQ(cash.kind + cash.id, QStringLiteral("P001.2"));
    // An opening item has no header: own miscellaneous with an empty id.
    const TPostingDocumentRef opening = PostingDocumentOf(QString(), QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(opening.kind, QStringLiteral("V"));
    EXPECT_TRUE(opening.id.isEmpty());
}
