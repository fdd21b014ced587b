// The missing bank statements: the gap finder, and the window against the reference
// server (the seeded account's statements 1, 2 and 5 miss 3 and 4, the list goes to the
// print dialog; a single statement has no gap and says so).

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/core/statementgaps.h"
#include "finance/desks/missingstatements.h"

#include <QComboBox>
#include <QPushButton>

using namespace choosertest;

// Checks the search for missing statement numbers on two levels. FindMissingStatements is first
// run alone on rows built in memory, with its result flattened to one line of text for comparison.
// The window TFrmhbank is then driven by its buttons over accounts and statements inserted into
// the server, and its list, its report and its message are compared with the same rule. The window
// tests share a fixture that puts its own printer backend in place for each test and gives the
// previous one back afterwards.
TEST(StatementGapTest, NumbersMissingBetweenStatementsOfOneAccount)
{
    // Each pair becomes a row whose bank name comes from the account, so "A" gives "Bank A", and
    // whose serial is stored both as a number and as text.
    const auto rows = [](std::initializer_list<std::pair<const char *, int>> list) {
        QList<TBankStatementRow> out;
        for (const auto &[account, serial] : list)
            out.append({QString::fromLatin1(account), QStringLiteral("Bank ") + QString::fromLatin1(account),
                        serial, QString::number(serial)});
        return out;
    };
    // Writes a gap as bank:missing>following, so "Bank A:3>5" says that 3 is missing before
    // statement 5.
    const auto text = [](const QList<TMissingStatement> &gaps) {
        QStringList parts;
        for (const TMissingStatement &g : gaps)
            parts << QStringLiteral("%1:%2>%3").arg(g.bankName).arg(g.missing).arg(g.following);
        return parts.join(u',');
    };
    // Statements 1, 2 and 5 give one entry for each missing number, and both name 5, the next
    // statement present, not the next number.
    EXPECT_EQ(text(FindMissingStatements(rows({{"A", 1}, {"A", 2}, {"A", 5}}))),
              QStringLiteral("Bank A:3>5,Bank A:4>5"));
    // The step from 7 to 1 crosses from one account to another, so it is no gap.
    EXPECT_EQ(text(FindMissingStatements(rows({{"A", 7}, {"B", 1}}))), QString());
    EXPECT_EQ(text(FindMissingStatements(rows({{"A", 3}}))), QString());
    // B begins at 4, and nothing is reported for 1 to 3: only numbers between two statements of
    // the same account count.
    EXPECT_EQ(text(FindMissingStatements(rows({{"A", 1}, {"A", 3}, {"B", 4}, {"B", 6}}))),
              QStringLiteral("Bank A:2>3,Bank B:5>6"));
    EXPECT_TRUE(FindMissingStatements({}).isEmpty());
}

namespace {

class MsPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

class MissingStatementsWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set hands back the backend it replaces, which TearDown needs.
        m_previous = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        // The backend is a member of the fixture, so the global pointer to it has to be withdrawn
        // before the fixture is destroyed.
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    MsPrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(MissingStatementsWindowTest, TheGapsOfAnAccountGoToThePrintAndASingleStatementHasNone)
{
    // The test leaves the window's dates as they open, so the statements carry the current day to
    // fall within them.
    const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
    serverSql(QStringLiteral(
        "insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza) values "
        "(30098, 'HB', 'Hiány Bank', '11111111-22222222-30098', 1, 1), "
        "(30097, 'EB', 'Egy Bank', '11111111-22222222-30097', 1, 1)"));
    serverSql(QStringLiteral(
                  "insert into bank_document (id, guid, bank_account_id, document_number_external, "
                  "document_date) values (30081, '{H1}', 30098, 1, '%1'), (30082, '{H2}', 30098, 2, '%1'), "
                  "(30083, '{H5}', 30098, 5, '%1'), (30084, '{E1}', 30097, 4, '%1')")
                  .arg(today));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmhbank w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30098));
    bool printDialog = false;
    {
        // The handler must be waiting before the click, because the print dialog is modal and
        // holds up the click until it is closed. Cancelling ends it without a print.
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printDialog = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_list, Qt::LeftButton);
    }
    EXPECT_TRUE(printDialog);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(w.mem_tetel.size(), 2);
    EXPECT_EQ(w.mem_tetel.at(0).missing, 3);
    EXPECT_EQ(w.mem_tetel.at(1).missing, 4);
    EXPECT_EQ(w.mem_tetel.at(1).following, QStringLiteral("5"));
    EXPECT_EQ(w.mem_tetel.at(0).bankName, QStringLiteral("Hiány Bank"));
    // The report is built from the list the click has just filled, and its items are read only
    // after Prepare.
    auto report = w.BuildReport(QString());
    report->Prepare();
    QStringList texts;
    for (const qiro::report::TReportItem &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Hiányzó bankok listája")));
    EXPECT_TRUE(texts.contains(QStringLiteral("4")));

    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30097));
    // Drops earlier messages, so that the count of one below covers this click alone.
    dialogs.clear();
    QTest::mouseClick(w.b_list, Qt::LeftButton);
    // The two gaps of the account listed before must not stay in the list.
    EXPECT_TRUE(w.mem_tetel.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), GetLangText(1005775, QStringLiteral("Nincs hiányzó bankkivonat.")));
}

TEST_F(MissingStatementsWindowTest, TheIntervalButtonOffersTheCurrentMonth)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmhbank w;
    w.show();
    // Both dates are cleared first, so the values compared at the end can only come from the
    // accepted interval.
    w.dattol->SetDate(0);
    w.datig->SetDate(0);
    bool shown = false;
    {
        OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
            shown = true;
            // Accepted untouched, so what reaches the window is the interval the dialog proposes
            // by itself.
            d->accept();
        });
        QTest::mouseClick(w.b_interval, Qt::LeftButton);
    }
    EXPECT_TRUE(shown);
    const QDate today = qiro::ClockNow().date();
    EXPECT_EQ(qiro::ToQDate(w.dattol->Date()), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(qiro::ToQDate(w.datig->Date()), QDate(today.year(), today.month(), today.daysInMonth()));
}
