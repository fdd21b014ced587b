// The period work against the reference server as the demo accountant: the missing-documents
// and problem checks with the VAT log of accepted problems and its viewer, the close-date
// window with the VAT periods it closes and reopens, and the year opening. Each case seeds
// its own documents, close dates and VAT periods in a year of its own, relative to the clock.

#include "languagefilescope.h"
#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/accountingcore.h"
#include "accounting/posting/closedatewindow.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/posting/yearopening.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "partners/partnersearchhooks.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using accountingtest::SqlDay;

// Keeps the calls in the order they were sent and returns the first parameter of each as an
// object. A call without parameters still adds an empty object, so the size of the result is the
// number of calls made, and the size checks of the cases can rely on it.
QList<QJsonObject> methodCalls(const QList<accountingtest::Sent> &sent, const QString &method)
{
    QList<QJsonObject> out;
    for (const accountingtest::Sent &s : sent)
        if (s.method == method)
            out << (s.params.isEmpty() ? QJsonObject() : s.params.at(0).toObject());
    return out;
}

// Works in the program's own working year where the window's default dates matter, and in years 30
// or 40 back where a case needs a span that other documents do not reach.
class PeriodChecks : public accountingtest::AccountingSession
{
protected:
    // A tray invoice of the case, dated in the working year.
    void seedInvoice(const QString &table, const QString &id, const QString &number, const QDate &day)
    {
        // The number goes in twice: AQX-0001 becomes the document number and IK-AQX-0001 the
        // filing number. The table is a parameter because the tray table and the staging table
        // (the one with the tmp_ prefix) share these columns. The four texts go in with one call
        // of arg, so a percent sign inside a value would not be taken for a place marker.
        serverSql(QStringLiteral("insert into %1 (t_szlafej_id, t_szlafej_telephely, beki_tipus, t_biz_all_azonosito, "
                                 "t_szlafej_teljdat, t_szlafej_bizszama, t_szlafej_iktatszam) values ('%2', '001', 'K', "
                                 "'N', '%3', '%4', 'IK-%4')")
                      .arg(table, id, SqlDay(day), number));
    }
    int year() const { return KMGlobals().workingYear; }
};

TEST_F(PeriodChecks, TheMenuFindsTheGapsOfANumberSeriesAndReturnsNothingToAccept)
{
    const QDate day(year(), 3, 10);
    // The two ends of the series lie in different tables, 1 in the tray and 4 in staging. A search
    // that read one table alone would see a single number and find no gap between them.
    seedInvoice(QStringLiteral("talca_szamla_fej"), QStringLiteral("001.TQ1"), QStringLiteral("AQX-0001"), day);
    seedInvoice(QStringLiteral("tmp_talca_szamla_fej"), QStringLiteral("001.TQ4"), QStringLiteral("AQX-0004"),
                day.addDays(3));
    // Serials 1 and 3 leave 2 as the gap. In this table and the next the number is stored in
    // parts, so the missing number has to be put together from prefix, year and serial.
    serverSql(
        QStringLiteral("insert into booking_head (booking_id, booking_prefix, booking_year, booking_serial, "
                       "booking_date) values (97301, 'RQX', %1, 1, '%2'), (97303, 'RQX', %1, 3, '%2')")
            .arg(year())
            .arg(SqlDay(day)));
    // Serials 1 and 4 leave two neighbouring gaps, 2 and 3, which shows that a wider hole is
    // listed number by number and not as one entry.
    serverSql(
        QStringLiteral("insert into gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, "
                       "close_date) values (97311, 'GAQ', %1, 1, '%2'), (97314, 'GAQ', %1, 4, '%2')")
            .arg(year())
            .arg(SqlDay(day)));
    // Here the whole number is one text, KQX-0001, without a year or separate serial, so the
    // expected gap has the short form KQX-0002.
    serverSql(QStringLiteral("insert into kompenzal (id, guid, document_number, customer_id, document_date, "
                             "document_amount) values (97321, '{KQX-1}', 'KQX-0001', 2, '%1', 100), (97323, "
                             "'{KQX-3}', 'KQX-0003', 2, '%1', 100)")
                  .arg(SqlDay(day)));
    // Empties the record of sent calls, so that the counts below start from zero.
    takeSent();
    // The expectations inside the handler prove nothing if the window does not appear. The flag,
    // checked after the opener returns, makes that case fail as well.
    bool ran = false;
    qiro::test::OnModal<TFrm_missing_doc> window([&](TFrm_missing_doc *w) {
        ran = true;
        EXPECT_TRUE(w->TShBizhiany->isVisibleTo(w));
        // Opened from the menu, the window comes without a problem list to accept, so that page is
        // disabled while the missing-number page can be used.
        EXPECT_FALSE(w->TShBizChk->isEnabled());
        EXPECT_EQ(DeskDay(w->edattol), QDate(year(), 1, 1));
        EXPECT_EQ(DeskDay(w->edatig), QDate(year(), 12, 31));
        // The stock and vehicle cost-of-sales bookings and the compensations, numbered apart
        // from the tray: the serials the case left out between its own (series of prefixes
        // sorting first, as the server lists at most a thousand gaps).
        const struct
        {
            int button;
            const char *letter, *name, *first;
            QStringList missing;
        } kinds[] = {
            {5, "R", "Raktár ELÁBÉ", "RQX-", {QStringLiteral("RQX-%1/000002").arg(year())}},
            {6,
             "G",
             "Jármű ELÁBÉ",
             "GAQ-",
             {QStringLiteral("GAQ-%1/000002").arg(year()), QStringLiteral("GAQ-%1/000003").arg(year())}},
            {7, "K", "Kompenzálás", "KQX-", {QStringLiteral("KQX-0002")}}};
        // One search for each kind through the same window. The record of calls is taken inside
        // the loop, so a size of 1 means that this click asked once, with the letter and the name
        // of the button just chosen.
        for (const auto &k : kinds) {
            w->kindButtons.at(k.button)->setChecked(true);
            dialogs.clear();
            QTest::mouseClick(w->keres, Qt::LeftButton);
            const QList<QJsonObject> asked =
                methodCalls(takeSent(), QStringLiteral("acc_document.missing_documents"));
            ASSERT_EQ(asked.size(), 1) << k.letter;
            EXPECT_EQ(asked.at(0).value(QStringLiteral("ptype")).toString(), QLatin1String(k.letter));
            EXPECT_EQ(asked.at(0).value(QStringLiteral("pname")).toString(), QString::fromUtf8(k.name));
            // The server gets the day as year, month and day with dots between them, for example
            // 2024.01.01 for a working year of 2024.
            EXPECT_EQ(asked.at(0).value(QStringLiteral("date_from")).toString(),
                      QStringLiteral("%1.01.01").arg(year()));
            // The answer may also hold gaps of other series, so it is narrowed to the prefix of
            // the case. Despite its name, the field filing_prefix holds the full missing number
            // here, such as RQX-2024/000002.
            QStringList found;
            for (int i = 0; i < w->MissingCount(); ++i)
                if (w->MissingField(i, QStringLiteral("filing_prefix")).startsWith(QLatin1String(k.first)))
                    found << w->MissingField(i, QStringLiteral("filing_prefix"));
            // The lists are compared in order too: for the vehicle bookings serial 2 has to come
            // before serial 3.
            EXPECT_EQ(found, k.missing) << k.letter;
        }
        // The invoices: 2 and 3 are missing between 1 in the tray and 4 still staged (a series
        // sorting before the demo's own, whose numbers leave gaps of more than a thousand).
        w->kindButtons.at(0)->setChecked(true);
        QTest::mouseClick(w->keres, Qt::LeftButton);
        QStringList mine;
        for (int i = 0; i < w->MissingCount(); ++i)
            if (w->MissingField(i, QStringLiteral("filing_prefix")).startsWith(u"AQX-"))
                mine << w->MissingField(i, QStringLiteral("filing_prefix"));
        EXPECT_EQ(mine, (QStringList{QStringLiteral("AQX-0002"), QStringLiteral("AQX-0003")}));
        QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_missing_doc"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    // Leaving a window opened from the menu accepts nothing, so no line may go to the VAT log. The
    // record still holds the invoice search, which is why the count is by method and not of the
    // whole record.
    EXPECT_EQ(methodCalls(takeSent(), QStringLiteral("acc_document.write_to_file")).size(), 0);
}

TEST_F(PeriodChecks, ABookedInvoiceWhoseVatLinesMissTheItemsVatIsListedAsWrongVat)
{
    // Two booked invoices of 1000 + 270 VAT whose postings balance: one with its VAT line of
    // 270, one of 250 (the other 20 on revenue).
    const QDate day(year() - 30, 6, 12);
    // The item line of both invoices carries 270 of VAT (1270 gross less 1000 net). The first
    // posts that same amount, the second posts 250 and so differs from its items by 20.
    const struct
    {
        const char *id, *number;
        int vatLine;
    } invoices[] = {{"001.TQV1", "TQV-0001", 270}, {"001.TQV2", "TQV-0002", 250}};
    // Runs on across both invoices and is not reset, so the six postings get the ids 97401 to
    // 97406 without a clash.
    int line = 0;
    for (const auto &inv : invoices) {
        seedInvoice(QStringLiteral("talca_szamla_fej"), QLatin1String(inv.id), QLatin1String(inv.number),
                    day);
        serverSql(QStringLiteral(
                      "insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, "
                      "fkv_osszeg, netto) values ('%1.1', '%1', 'Munkadíj', 1270, 1000)")
                      .arg(QLatin1String(inv.id)));
        // Debit equals credit in both cases: 1270 = 1000 + 270 for the first and 1270 = 1020 + 250
        // for the second. A check of the balance alone would pass both, so the listing can come
        // only from comparing the VAT line with the items.
        const struct
        {
            const char *side, *account;
            int amount;
        } rows[] = {{"T", "311", 1270}, {"K", "911", 1270 - inv.vatLine}, {"K", "467", inv.vatLine}};
        // The order of the arg calls matters, as each call fills the lowest place markers still
        // open: the id takes 1, the side and number 2 and 3, the amount 4, and the account, day
        // and invoice id 5 to 7. Swapping two calls would put values into the wrong columns.
        for (const auto &r : rows)
            serverSql(QStringLiteral(
                          "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, "
                          "kont_status, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_szlafej_id) "
                          "values (%1, '%2', '%3', %4, 'K', '%5', '%6', 'S', '%7')")
                          .arg(97400 + ++line)
                          .arg(QLatin1String(r.side), QLatin1String(inv.number))
                          .arg(r.amount)
                          .arg(QLatin1String(r.account), SqlDay(day), QLatin1String(inv.id)));
    }
    QStringList listed;
    qiro::test::OnModal<TFrm_missing_doc> window([&](TFrm_missing_doc *w) {
        // The problem list takes several rows at once and shows its footer and grouping box.
        EXPECT_EQ(w->problemView->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_TRUE(w->problemView->OptionsView.GroupByBox());
        // The footer is looked up by its object name and may come back null. The null test stands
        // before the visibility test, so a missing footer fails the expectation and does not crash
        // the test.
        const QWidget *footer = w->problemView->findChild<QWidget *>(QStringLiteral("Footer"));
        EXPECT_TRUE(footer && footer->isVisible());
        // Joins number, state and type into one text, such as TQV-0002/Hibás ÁFA érték/A, so one
        // comparison covers the three fields and also shows that TQV-0001 is absent.
        for (int i = 0; i < w->ProblemCount(); ++i)
            if (w->ProblemField(i, QStringLiteral("biz")).startsWith(u"TQV-"))
                listed << w->ProblemField(i, QStringLiteral("biz")) + u'/' +
                              w->ProblemField(i, QStringLiteral("tmp")) + u'/' +
                              w->ProblemField(i, QStringLiteral("type"));
        // The answer has to be queued before the click, because leaving with problems on the list
        // asks a question while the click is still being handled.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
    });
    CheckMissingDocuments(QStringLiteral("A"), day.addDays(-3), day.addDays(3));
    // Checked before the list is compared, since an empty list could also mean that the window did
    // not open. The dialog texts are added to the failure to show what appeared in its place.
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(listed, QStringList{QStringLiteral("TQV-0002/Hibás ÁFA érték/A")});
}

TEST_F(PeriodChecks, BeforeAVatClosingASpanWithoutProblemsGoesOnWithoutAWindow)
{
    const QDate from(year() - 40, 1, 1);
    bool shown = false;
    // Here the handler is a safeguard: if the window does appear after all, it notes this and
    // rejects it, so the call can return and the case fails on the flag.
    qiro::test::OnModal<TFrm_missing_doc> window([&](TFrm_missing_doc *w) {
        shown = true;
        w->reject();
    }, 1500);
    dialogs.clear();
    // The span is one full calendar month, 1 to 31 January: a month is added to the first day and
    // one day taken off. The result 0 lets the VAT closing go on, as it also does once problems
    // have been accepted.
    EXPECT_EQ(TAccountingServices::CheckMissingDocuments(QStringLiteral("A"), from, from.addMonths(1).addDays(-1)), 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Az ellenőrző program nem talált hibát a megadott időszakban")});
}

TEST_F(PeriodChecks, AcceptedProblemsAreLoggedWithTheUserAndRefusedOnesAreNot)
{
    const QDate day(year(), 5, 14);
    // The invoice is put into staging alone, not into the tray, which is what makes it a problem
    // of type S, a document that did not come over from its module.
    seedInvoice(QStringLiteral("tmp_talca_szamla_fej"), QStringLiteral("001.TQ7"), QStringLiteral("TQP-0007"), day);
    // The program's accounting start-up names the session's accounting clerk.
    StartAccounting(serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'")).toInt());
    // The log is named after the working year and read straight from the file directory of the
    // reference server, so the case checks what was really written and not just that a call was
    // sent.
    const QString log = server.filesDir() + QStringLiteral("/tmp/vat_log%1.txt").arg(year());
    // The refusal runs first and the acceptance second over the same seeded invoice. No returns 1
    // and sends no log line, Yes returns 0 and sends one. The single line found in the file at the
    // end therefore belongs to the second pass.
    const struct
    {
        int answer, result, lines;
    } cases[] = {{mrNo, 1, 0}, {mrYes, 0, 1}};
    for (const auto &c : cases) {
        // Both values start afresh in each pass. If they were kept from the first one, a window
        // that failed to show in the second would still seem to have listed the invoice.
        int problems = 0;
        QString state;
        qiro::test::OnModal<TFrm_missing_doc> window([&](TFrm_missing_doc *w) {
            problems = w->ProblemCount();
            for (int i = 0; i < problems; ++i)
                if (w->ProblemField(i, QStringLiteral("biz")) == u"TQP-0007")
                    state = w->ProblemField(i, QStringLiteral("tmp")) + u'/' + w->ProblemField(i, QStringLiteral("type"));
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
        });
        takeSent();
        EXPECT_EQ(CheckMissingDocuments(QStringLiteral("A"), day.addDays(-3), day.addDays(3)), c.result);
        // At least one and not exactly one, because other documents may have problems in the same
        // seven days. The case's own invoice is checked by its number just below.
        EXPECT_GE(problems, 1);
        EXPECT_EQ(state, QStringLiteral("Modulból nem került át/S"));
        EXPECT_EQ(methodCalls(takeSent(), QStringLiteral("acc_document.write_to_file")).size(), c.lines);
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    // The name is read from the server by the id the program holds, so the expectation follows the
    // clerk set at start-up and no name is written into the test.
    const QString name = serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where "
                                                    "k_ugyi_id = %1")
                                         .arg(km()->AccountingUserId()));
    // With an empty name the comparison below would pass for a log line that names nobody, so the
    // name has to be there first.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("  YES Könyvelő: ") + name)) << lines.at(0).toStdString();
}

// Needs no server session: the viewer gets a path and a mode, and the rule for the name to save
// under is a static function of the window.
TEST(VatLogView, ReadsByModeAndSavesOnlyABareTypedName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("első sor\nmásodik sor\n");
    // Closing flushes the written bytes to the disk. Before that the viewer might read an empty or
    // partial file.
    file.close();
    // The empty mode and the mode "all" must both show the text from its first line. The
    // comparison looks at the start of the text alone, so the line end after the last line does
    // not matter.
    for (const QString &mode : {QString(), QStringLiteral("all")}) {
        Tvat_log_frm view(nullptr);
        ASSERT_TRUE(view.view(path, mode));
        EXPECT_TRUE(view.memoError->toPlainText().startsWith(QStringLiteral("első sor\nmásodik sor")));
        // No name typed: the window closes and nothing is written.
        view.show();
        QTest::mouseClick(view.ZButton1, Qt::LeftButton);
        EXPECT_FALSE(view.isVisible());
    }
    // Checked after both passes, so a file written by either of the two windows would show up here
    // beside the log.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")});
    // An empty path stands for a refused name. Refused are the empty name, names with a slash or a
    // backslash, and the two dots, which would lead out of the directory or name no file in it.
    // copy.txt is a bare name and gets a path.
    const struct
    {
        const char *name;
        bool kept;
    } names[] = {{"copy.txt", true}, {"", false}, {"../copy.txt", false}, {"a\\b.txt", false}, {"..", false}};
    for (const auto &n : names)
        EXPECT_EQ(Tvat_log_frm::SavePath(dir.path(), QString::fromUtf8(n.name)).isEmpty(), !n.kept) << n.name;
}

// Sets up a small calendar in year y that the cases share: April is a closed VAT period, May an
// open one, and the close date of kind 1 stands at 30 April. Cases move that date back into
// April's period, on into May, or past the last period.
class CloseDates : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because the statements below need its session with the
        // server.
        AccountingSession::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone. Without this test
        // the seeding would go on without a working session.
        if (HasFatalFailure())
            return;
        // A year of the case's own, long before any seeded period: April closed, May open.
        // The ledger stands open from that year on: the VAT lists of a closed year or a
        // closed ledger period are declared for good.
        y = qiro::ClockToday().year() - 30;
        // Kind 1 is the kind the window opens with, and its date is the last day of the closed
        // April period, so the two agree at the start.
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 1").arg(SqlDay(QDate(y, 4, 30))));
        // Kinds 6 and 7, the period close and the year close, end with the year before, which
        // leaves the whole of year y open for the ledger.
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type in (6, 7)")
                      .arg(SqlDay(QDate(y - 1, 12, 31))));
        serverSql(QStringLiteral("update acc_year set status = 'E' where status = 'Z'"));
        // The ids 33901 (April, closed) and 33902 (May, open) are the ones the cases expect in the
        // calls for reopening and closing. The two periods join without a gap, so each day from 1
        // April to 31 May belongs to one of them.
        serverSql(QStringLiteral("insert into vat_list_rec (list_id, from_date, to_date, status, check_vat) values "
                                 "(33901, '%1', '%2', 'C', 0), (33902, '%3', '%4', 'O', 0)")
                      .arg(SqlDay(QDate(y, 4, 1)), SqlDay(QDate(y, 4, 30)), SqlDay(QDate(y, 5, 1)),
                           SqlDay(QDate(y, 5, 31))));
        // Drops what the set-up sent, so the cases count just the calls that come from the window.
        takeSent();
    }
    // Opens the window from the menu and runs the step on it.
    void onWindow(const std::function<void(TFrm_CloseDate *)> &step)
    {
        bool ran = false;
        // The step is a function of its own, so a failed ASSERT inside it returns to this handler
        // and the window is still rejected afterwards. Without that the modal call below would not
        // come back.
        qiro::test::OnModal<TFrm_CloseDate> window([&](TFrm_CloseDate *w) {
            ran = true;
            step(w);
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_close_date"), {1}, QStringLiteral("accounting"));
        EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    }
    void setNew(TFrm_CloseDate *w, const QDate &day) { w->Dedit_New_cdate->SetDate(qiro::ToDateTime(day)); }
    // Cuts the stored value to its first ten characters, since the column may also hold a time, as
    // in 00:00:00 after the day. What is left can be compared with an ISO date.
    QString kindDate(int kind)
    {
        return serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = %1").arg(kind));
    }
    int y = 0;
};

TEST_F(CloseDates, TheSameDateAgainIsRefusedAndALaterOneOutsideTheVatPeriodsOnlyWritesTheKind)
{
    onWindow([&](TFrm_CloseDate *w) {
        EXPECT_EQ(w->Kind(), 1);
        EXPECT_EQ(w->OldDate(), QDate(y, 4, 30));
        // The accounting close dates by the kind's name, not its code.
        QStringList kinds;
        for (int row = 0; row < w->kindView->RowCount(); ++row)
            kinds << w->kindView->CellText(row, 1);
        EXPECT_EQ(kinds, (QStringList{QStringLiteral("ÁFA"), QStringLiteral("Főkönyv"), QStringLiteral("Év")}));
        EXPECT_FALSE(w->VatListShown());
        // Read before the refused attempt, so the check at the end, one more than this, also shows
        // that the refusal added nothing to the history.
        const int history = w->HistoryCount();
        dialogs.clear();
        // Pressed without touching the new date: the window starts with the current close date
        // there, so this asks for the same date again and must end in the refusal without a write.
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Ez a zárási dátum már be van állítva!")});
        EXPECT_EQ(methodCalls(takeSent(), QStringLiteral("acc_document.upd_closedate")).size(), 0);

        // One day past the last VAT period date the window knows, so that no VAT period contains
        // it. This is what keeps the case on the plain path, where the kind's date alone is
        // written.
        const QDate later = w->MaxDate().addDays(1);
        setNew(w, later);
        dialogs.clear();
        // The success is said over the window as it now stands: its close date the new one.
        QDate shownWhenTold;
        // Declared ahead of the hook because the hook refers to it, while its value is known only
        // once the setter has returned the hook that was in place.
        qiro::MessageDialogHook previous;
        previous = qiro::SetMessageDialogHook([&](const qiro::MessageDialogRecord &record) -> std::optional<int> {
            if (record.Message == QStringLiteral("A módosítás megtörtént."))
                shownWhenTold = w->OldDate();
            // Passes the message on to the earlier hook, so that the messages are still recorded
            // and the queued answers used. With no earlier hook the answer is OK.
            return previous ? previous(record) : std::optional<int>(mrOk);
        });
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        // The hook refers to local variables of this step, so the earlier one has to be back in
        // place before they go out of scope.
        qiro::SetMessageDialogHook(previous);
        EXPECT_EQ(shownWhenTold, later) << dialogs.messages().join(u'|').toStdString();
        const QList<accountingtest::Sent> sent = takeSent();
        const QList<QJsonObject> writes = methodCalls(sent, QStringLiteral("acc_document.upd_closedate"));
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes.at(0).value(QStringLiteral("pdate_type")).toInt(), 1);
        EXPECT_EQ(writes.at(0).value(QStringLiteral("pdate")).toString(), later.toString(QStringLiteral("yyyy.MM.dd")));
        EXPECT_EQ(writes.at(0).value(QStringLiteral("acc")).toString(), QStringLiteral("y"));
        // Past the last VAT period no period is looked up.
        EXPECT_EQ(methodCalls(sent, QStringLiteral("acc_document.get_vat_close")).size(), 0);
        // The new date has to show in four places: on the server, in the session's own copy, in
        // the window, and as one more line of its history. A change that missed the session's copy
        // would leave the running program working with the old date.
        EXPECT_EQ(kindDate(1), later.toString(Qt::ISODate));
        EXPECT_EQ(Tdata_mod::Instance()->CloseDateOutInv().date(), later);
        EXPECT_EQ(w->OldDate(), later);
        EXPECT_EQ(w->HistoryCount(), history + 1);
    });
}

// The partner card refuses a tax-number change that would move documents of a closed period;
// the date it compares with is the accounting period's close, the later of the period close
// and the year close, as the server holds it at the moment of asking.
TEST_F(CloseDates, ThePartnerCardsClosingDateIsTheLaterOfThePeriodAndYearClose)
{
    const auto &closing = qiro::partners::TPartnerSearchHooks::AccountingClosingDate();
    // An empty hook could not be called below, so the case stops here if nothing has been
    // installed.
    ASSERT_TRUE(bool(closing));
    const QString period = kindDate(6), year = kindDate(7);
    // Runs on leaving the case, also after a failed ASSERT. The time is added back because
    // kindDate cuts it off when the dates are saved.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1 00:00:00' where type = 6").arg(period));
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1 00:00:00' where type = 7").arg(year));
    });
    // In the first pair the period close is the later one (31 May of y against 31 December of the
    // year before), in the second the year close is (31 December of y against 31 January). A hook
    // that read just one of the two kinds would fail one of the pairs.
    const struct
    {
        QDate period, year, expected;
    } cases[] = {{QDate(y, 5, 31), QDate(y - 1, 12, 31), QDate(y, 5, 31)},
                 {QDate(y, 1, 31), QDate(y, 12, 31), QDate(y, 12, 31)}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(SqlDay(c.period)));
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 7").arg(SqlDay(c.year)));
        // The same hook is asked again right after the server's dates have changed, so a date
        // remembered from the first pass would fail the second.
        EXPECT_EQ(closing(), c.expected);
    }
}

TEST_F(CloseDates, MovingBackIntoAClosedVatPeriodReopensItFirst)
{
    onWindow([&](TFrm_CloseDate *w) {
        // 31 March is the day before the closed April period begins. Going back there from 30
        // April uncovers the whole of that period, so it cannot stay closed.
        setNew(w, QDate(y, 3, 31));
        dialogs.clear();
        // Two questions come one after the other, and the answers are used in the order they are
        // queued: OK to the first and Yes to the second.
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        const QList<accountingtest::Sent> sent = takeSent();
        const QList<QJsonObject> reopen = methodCalls(sent, QStringLiteral("acc_document.set_reopenvat_datas"));
        ASSERT_EQ(reopen.size(), 1) << dialogs.messages().join(u'|').toStdString();
        // Mind the names: pdate_to carries the first day of the period and pdate_from its last, 1
        // and 30 April here. The new close date travels apart from them in pdate_v.
        EXPECT_EQ(reopen.at(0).value(QStringLiteral("pdate_to")).toString(), QStringLiteral("%1.04.01").arg(y));
        EXPECT_EQ(reopen.at(0).value(QStringLiteral("pdate_from")).toString(), QStringLiteral("%1.04.30").arg(y));
        EXPECT_EQ(reopen.at(0).value(QStringLiteral("pdate_v")).toString(), QStringLiteral("%1.03.31").arg(y));
        EXPECT_EQ(reopen.at(0).value(QStringLiteral("plist_id")).toInt(), 33901);
        EXPECT_EQ(serverValue(QStringLiteral("select status from vat_list_rec where list_id = 33901")),
                  QStringLiteral("O"));
        // The reopening moves kind 1 and the VAT kind 5 together to 31 March. The session's own
        // VAT close date must follow, as checked below.
        EXPECT_EQ(kindDate(1), QDate(y, 3, 31).toString(Qt::ISODate));
        EXPECT_EQ(kindDate(5), QDate(y, 3, 31).toString(Qt::ISODate));
        EXPECT_EQ(Tdata_mod::Instance()->CloseDateVat().date(), QDate(y, 3, 31));
    });
}

TEST_F(CloseDates, ClosingAnOpenPeriodWithoutProblemsClosesItAtTheLastVatDate)
{
    onWindow([&](TFrm_CloseDate *w) {
        // Read before the closing, because the call is expected to carry this date and not the 31
        // May entered in the window.
        const QDate maxdate = w->MaxDate();
        setNew(w, QDate(y, 5, 31));
        dialogs.clear();
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        const QList<accountingtest::Sent> sent = takeSent();
        const QList<QJsonObject> close = methodCalls(sent, QStringLiteral("acc_document.set_vat_datas"));
        ASSERT_EQ(close.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(close.at(0).value(QStringLiteral("pdate")).toString(), maxdate.toString(QStringLiteral("yyyy.MM.dd")));
        // Here the list id travels as text, while the reopening call sends it as a number. A JSON
        // value read as text gives an empty string for a number, so this line also fixes the type.
        EXPECT_EQ(close.at(0).value(QStringLiteral("plist_id")).toString(), QStringLiteral("33902"));
        EXPECT_EQ(close.at(0).value(QStringLiteral("pdate_type")).toInt(), 5);
        EXPECT_EQ(serverValue(QStringLiteral("select status from vat_list_rec where list_id = 33902")),
                  QStringLiteral("C"));
        // The kind itself is not written on this path.
        EXPECT_EQ(methodCalls(sent, QStringLiteral("acc_document.upd_closedate")).size(), 0);
        // After this closing the two sides differ on purpose of the check: kind 1 on the server
        // still has 30 April, while the session's own date already stands at 31 May.
        EXPECT_EQ(kindDate(1), QDate(y, 4, 30).toString(Qt::ISODate));
        EXPECT_EQ(Tdata_mod::Instance()->CloseDateOutInv().date(), QDate(y, 5, 31));
    });
}

// Closing the books' period over a document that waits on the tray, pre-posted and not
// booked, says which and asks; No writes nothing, Yes goes on to the close.
TEST_F(CloseDates, ClosingTheBooksPeriodOverADocumentThatWaitsNamesItAndAsks)
{
    // The books' period close of the case's own year, the seeded one put back afterwards.
    const QString seeded = serverValue(QStringLiteral("select c_date from acc_close_date where type = 6"));
    // Puts back the stored text exactly as it was read, including a time if it has one, since it
    // was selected whole here.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(seeded));
    });
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(SqlDay(QDate(y, 4, 30))));
    // The document lies inside the span to be closed, which runs from 1 to 31 May: the old close
    // is 30 April and the new one 31 May.
    serverSql(QStringLiteral("insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_bizszama, "
                             "t_ptarfej_datum, t_biz_all_azonosito) values ('001.PZ1', '001', 'PZW-1', '%1', 'N')")
                  .arg(SqlDay(QDate(y, 5, 20))));
    // The posting has the status N and refers to the tray document by its id. This is what makes
    // the document pre-posted but not booked, and so one that still waits.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_ptarfej_id) values (9712001, 'T', "
                             "'PZW-1', 700, 'N', '381', '%1', 'P', '001.PZ1')")
                  .arg(SqlDay(QDate(y, 5, 20))));
    onWindow([&](TFrm_CloseDate *w) {
        QRadioButton *period = w->items.at(TFrm_CloseDate::ItemOfKind(6));
        // The click goes near the left edge, where the button's mark is. The centre of a wide
        // radio button can lie beyond its text, where a click does not select it.
        QTest::mouseClick(period, Qt::LeftButton, {}, QPoint(8, period->height() / 2));
        // If the click had missed, the window would still stand at kind 1 and the rest would test
        // another path, so the case stops here.
        ASSERT_EQ(w->Kind(), 6);
        ASSERT_EQ(w->OldDate(), QDate(y, 4, 30));
        setNew(w, QDate(y, 5, 31));
        dialogs.clear();
        dialogs.answerNext(mrNo);
        takeSent();
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        // After No there is exactly one message: the close's own question must not follow, nor any
        // report of success.
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("A lezárandó időszakban 1 könyveletlen "
                                                                       "bizonylat vár a tálcán")))
            << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("PZW-1"))) << dialogs.messages().at(0).toStdString();
        EXPECT_EQ(methodCalls(takeSent(), QStringLiteral("acc_document.upd_closedate")).size(), 0);
        EXPECT_EQ(kindDate(6), QDate(y, 4, 30).toString(Qt::ISODate));
        // Yes, and the close's own question OK: the period closes.
        dialogs.clear();
        // The second attempt in the same window, with the date still entered. The question about
        // the waiting document comes first and the question of the close second, so the answers
        // are queued in that order.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        EXPECT_GE(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(kindDate(6), QDate(y, 5, 31).toString(Qt::ISODate));
    });
}

TEST(CloseDateRules, ItemsSkipTheVatKindAndVatRowsAreColouredByState)
{
    // The position in the list is the item and the value is the kind. Kind 5 is left out, so from
    // there on the two drift apart: item 3 is kind 4, but item 4 is kind 6.
    const int kinds[] = {1, 2, 3, 4, 6, 7};
    for (int item = 0; item < 6; ++item) {
        EXPECT_EQ(TFrm_CloseDate::KindOfItem(item), kinds[item]);
        EXPECT_EQ(TFrm_CloseDate::ItemOfKind(kinds[item]), item);
    }
    // The VAT kind has no radio button, and -1 tells a caller so. It must not be used as an index
    // into the buttons.
    EXPECT_EQ(TFrm_CloseDate::ItemOfKind(5), -1);
    // The four rows differ in few places. With an open period, filling the second argument turns
    // red into pale green. With a closed one, a last argument of 2 gives pale red and 0 gives an
    // invalid colour, which means the row is not painted specially.
    EXPECT_EQ(TFrm_CloseDate::VatRowColour(1, QString(), QStringLiteral("O"), 0), QColor(0xFF, 0x50, 0x50));
    EXPECT_EQ(TFrm_CloseDate::VatRowColour(1, QStringLiteral("2565"), QStringLiteral("O"), 0), QColor(0xCD, 0xFF, 0xCD));
    EXPECT_EQ(TFrm_CloseDate::VatRowColour(0, QString(), QStringLiteral("C"), 2), QColor(0xFF, 0xCD, 0xCD));
    EXPECT_FALSE(TFrm_CloseDate::VatRowColour(0, QString(), QStringLiteral("C"), 0).isValid());
}

// The problem documents by their type, in the colours the list paints them: a faulty
// posting red, an unbooked document yellow, a document left in its module purple.
TEST(ProblemDocumentRules, EachProblemTypeHasItsColour)
{
    // Type A, the type the wrong VAT of TQV-0002 is listed with above, has no colour of its own:
    // the default QColor is an invalid one, and equality with it shows that none was given.
    const struct
    {
        const char *type;
        QColor colour;
    } cases[] = {
        {"M", QColor(255, 80, 80)}, {"T", QColor(255, 255, 0)}, {"S", QColor(153, 50, 204)}, {"A", QColor()}};
    for (const auto &c : cases)
        EXPECT_EQ(TFrm_missing_doc::ProblemColour(QLatin1String(c.type)), c.colour) << c.type;
}

class YearOpening : public accountingtest::AccountingSession
{
protected:
    // This window is not modal, so it is looked for among the top-level widgets once the opener
    // has returned. Hidden ones are passed over, as a closed window may still exist. The result is
    // null if none was opened, and the cases test for that.
    TFrm_FkvNyitas *open()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_OpenFkv"), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFrm_FkvNyitas *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // Starts a run: the check list continued, the question answered Yes.
    void start(TFrm_FkvNyitas *w)
    {
        // This object has to live until the click below has been handled, as the check list opens
        // modally inside that click. Accepting the list lets the run go on.
        qiro::test::OnModal<Tfrm_analitikusfkv> list([](Tfrm_analitikusfkv *l) { l->accept(); });
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->Btn_start, Qt::LeftButton);
    }
};

TEST_F(YearOpening, TheOptionsMakeTheModeAndFlagAndNoOptionCallsNothing)
{
    TFrm_FkvNyitas *w = open();
    ASSERT_TRUE(w);
    // Decides two expectations: whether the customer account box can be seen, and whether the flag
    // is sent at all further down.
    const bool hidden = w->CzOrSk();
    EXPECT_EQ(w->Chb_CustomerAccount->isVisibleTo(w), !hidden);
    w->EditAktev->setValue(qiro::ClockToday().year() - 20);
    takeSent();
    // Neither option is chosen yet, so even with the check list accepted and the question answered
    // Yes the run must stop at the message and send no opening call.
    start(w);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nincs kiválasztva nyitási lehetőség!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(methodCalls(takeSent(), QStringLiteral("accounting.write_cus_account_closing")).size(), 0);

    // The first option alone gives mode 1, both together give mode 3. The flag y goes with the
    // second option, where the window shows the customer account box.
    const struct
    {
        bool other, current;
        int mode;
        const char *flag;
    } cases[] = {{true, false, 1, ""}, {true, true, 3, "y"}};
    for (const auto &c : cases) {
        // A click turns the box over, so it is made only when the state differs from the wanted
        // one. In the second pass the first box is already set and is left alone.
        if (w->ChbfkvNyitas->isChecked() != c.other)
            w->ChbfkvNyitas->click();
        if (w->Chb_Folysnyit->isChecked() != c.current)
            w->Chb_Folysnyit->click();
        start(w);
        QList<accountingtest::Sent> sent = takeSent();
        QJsonArray params;
        for (const accountingtest::Sent &s : sent)
            if (s.method == u"accounting.write_cus_account_closing")
                params = s.params;
        // The array stays empty if no such call was sent, so this one test covers both a missing
        // call and a wrong number of parameters.
        ASSERT_EQ(params.size(), 4) << dialogs.messages().join(u'|').toStdString();
        // The call carries the year that is being closed off, one less than the year to open:
        // opening 2005 sends 2004.
        EXPECT_EQ(params.at(0).toInteger(), w->YearToOpen() - 1);
        EXPECT_EQ(params.at(1).toInt(), c.mode);
        // Where the box is hidden the flag must be empty whatever the case says. A null QString
        // equals an empty one, so both forms of no flag pass.
        EXPECT_EQ(params.at(2).toString(), hidden ? QString() : QString::fromLatin1(c.flag));
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("A főkönyvi év nyitása megtörtént.")));
    }
    w->close();
}

TEST_F(YearOpening, TheCheckListsOpenCurrentAccountItemsOfCustomersWithABalanceOrASettlement)
{
    // A customer account of a year of the case's own, with four customers of the case's own
    // (the settlements of a customer count on all his lines): 1 an
    // invoice and its payment never paired (balance 0, nothing settled), 2 an open invoice,
    // 3 an invoice partly paid by a paired payment, 4 an invoice and a payment of the same
    // amount paired for part of it (balance 0, but settled).
    const int year = qiro::ClockToday().year() - 20;
    // The account and its postings belong to the year before the one entered in the window, since
    // the opening takes over what was left open in the previous year.
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                  "fkv_folyoszamlas) values (97001, '3119', 'Nyitás próba vevők', %1, 'V')")
                  .arg(year - 1));
    // Sides T and K are the debit and the credit of a customer. Customers 1 and 4 both balance to
    // zero; they differ only in the settlement seeded below, and that alone must decide which of
    // them is listed.
    const struct
    {
        int id, customer;
        const char *side;
        int amount;
    } lines[] = {{970011, 97001, "T", 1000}, {970012, 97001, "K", 1000}, {970021, 97002, "T", 500},
                 {970031, 97003, "T", 800},  {970032, 97003, "K", 300},  {970041, 97004, "T", 700},
                 {970042, 97004, "K", 700}};
    for (const auto &l : lines)
        serverSql(QStringLiteral(
                      "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                      "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus) values "
                      "(%1, '%2', 'NYP-%1', %3, 'K', 97001, '3119', '%4-06-30 00:00:00', %5, 'S')")
                      .arg(l.id)
                      .arg(QLatin1String(l.side))
                      .arg(l.amount)
                      .arg(year - 1)
                      .arg(l.customer));
    // The first settlement takes 300 off both lines of customer 3: 800 leaves 500 and 300 leaves
    // nothing, so only the invoice stays open. The second takes 200 off both lines of customer 4,
    // which leaves 500 on the debit and -500 on the credit side.
    serverSql(QStringLiteral(
        "insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
        "kapcsolo_osszeg, kapcsolo_status) values (970091, 970031, 970032, 300, 'E'), (970092, "
        "970041, 970042, 200, 'E')"));
    TFrm_FkvNyitas *w = open();
    ASSERT_TRUE(w);
    w->EditAktev->setValue(year);
    // The run is to stop at the check list and fill the error query, so the box has to be set,
    // whatever state the window opened with.
    if (!w->Chb_nyitasellenor->isChecked())
        w->Chb_nyitasellenor->click();
    dialogs.clear();
    QTest::mouseClick(w->Btn_start, Qt::LeftButton);
    TZRpcClientDBQuery *errors = w->Qry_error();
    // Stops the case if the query was not opened, as the loop below would have no rows to read and
    // the difference would say little about the cause.
    ASSERT_TRUE(errors->Active()) << dialogs.messages().join(u'|').toStdString();
    QStringList listed;
    // The list may hold other accounts as well, so only 3119 is kept, with blanks around the
    // number cut off. A credit remainder comes with a minus sign, as in 970042=-500.
    for (errors->First(); !errors->Eof(); errors->Next())
        if (errors->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed() == u"3119")
            listed << errors->FieldByName(QStringLiteral("KONTID"))->AsString() + u'=' +
                          QString::number(errors->FieldByName(QStringLiteral("O_OSSZEG"))->AsFloat());
    // The order of the rows is not part of what is checked, so the texts are sorted before they
    // are compared.
    listed.sort();
    // The open remainders of customers 2, 3 and 4; customer 1's pair is left out.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("970021=500"), QStringLiteral("970031=500"),
                                   QStringLiteral("970041=500"), QStringLiteral("970042=-500")}));
    w->close();
}

TEST_F(YearOpening, TransfersOfAClosedYearAreRefusedAndTheCloseButtonFollowsTheYears)
{
    TFrm_FkvNyitas *w = open();
    ASSERT_TRUE(w);
    const int closed = w->LastClosedYear();
    ASSERT_GT(closed, 0);
    // With this year entered, the year before it is the last closed one, whose transfers have to
    // be refused.
    w->EditAktev->setValue(closed + 1);
    takeSent();
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_elozoevatvezetes, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Ez az év már le van zárva!"));
    // The message alone would not prove that nothing ran, so the closing procedure must also be
    // absent from the calls. The method is tested first, so the first parameter is read only for a
    // procedure call.
    for (const accountingtest::Sent &s : takeSent())
        EXPECT_FALSE(s.method == u"db.execute_procedure" && s.params.at(0).toString() == u"FKV_ZARAS");
    w->close();
    // When opening 2024, the year before is 2023. It can be closed while 2022 is the last closed
    // year, but not once 2023 itself is closed.
    EXPECT_TRUE(TFrm_FkvNyitas::PreviousYearClosable(2024, 2022));
    EXPECT_FALSE(TFrm_FkvNyitas::PreviousYearClosable(2024, 2023));
}

} // namespace

#include "accounting/posting/prepostingbatch.h"

#include <QProgressBar>
#include <QTimer>

namespace {

// Documents are staged on one distant day and the window's date filter is set to that day, so the
// counters can be compared with exact numbers whatever else the server holds.
class PrePostingBatch : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // The case's documents lie on a day of their own, and the date filter keeps to it:
        // one of an open period, as a closed one takes no document into the books.
        day = qiro::ClockToday().addYears(25);
    }
    // Each kind of document has its own names for the table, the id and the date column, so they
    // are passed in. The state is N unless a case gives another: H marks an incomplete document, K
    // one used for the tray rows.
    void stage(const QString &table, const QString &idColumn, const QString &dateColumn, const QString &id,
               const QString &state = QStringLiteral("N"))
    {
        serverSql(QStringLiteral("insert into %1 (%2, %3, t_biz_all_azonosito) values ('%4', '%5', '%6')")
                      .arg(table, idColumn, dateColumn, id, SqlDay(day), state));
    }
    TFrmFkvBedolg *open()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_fkv_bedolg"), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFrmFkvBedolg *>(w); f && f->isVisible()) {
                // Without the date filter the counters would take in documents of other days. The
                // box is clicked only when it is off, since a click on a set box would clear it.
                if (!f->ChBDate->isChecked())
                    f->ChBDate->click();
                f->DateEdit1->SetDate(qiro::ToDateTime(day));
                f->DateEdit2->SetDate(qiro::ToDateTime(day));
                // Setting the dates in code is not an entry by the user, so the signal that ends
                // an entry is raised by hand for the window to take up the new range.
                emit f->DateEdit2->editingFinished();
                return f;
            }
        return nullptr;
    }
    QDate day;
};

TEST_F(PrePostingBatch, StopEndsTheRunAfterTheDocumentInProgress)
{
    stage(QStringLiteral("tmp_talca_bank_fej"), QStringLiteral("t_bankfej_id"), QStringLiteral("t_bankfej_datum"),
          QStringLiteral("001.BQ1"));
    stage(QStringLiteral("tmp_talca_bank_fej"), QStringLiteral("t_bankfej_id"), QStringLiteral("t_bankfej_datum"),
          QStringLiteral("001.BQ2"));
    TFrmFkvBedolg *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CountersOf(2).total, 2);
    EXPECT_EQ(w->CountersOf(2).remaining, 2);
    // No cash document lies on the day, so its box cannot be chosen. The bank box, which has two
    // documents, can.
    EXPECT_FALSE(w->boxes[1]->isEnabled());
    w->boxes[2]->setChecked(true);
    takeSent();
    // "Sto&p" is pressed while the first document is processed.
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->BtnMegsem, Qt::LeftButton); });
    // The whole run takes place inside this click. The timer set above fires when the run lets
    // events through, so the stop arrives while the first document is being worked on.
    QTest::mouseClick(w->BtnStart, Qt::LeftButton);
    const QList<accountingtest::Sent> sent = takeSent();
    const QList<QJsonObject> moved = procedureCalls(sent, QStringLiteral("tmp_BANK_KONTIROZO"));
    // The document in progress is finished and the second is not begun: one call, for BQ1, with
    // BQ2 still counted as remaining below.
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).value(QStringLiteral("pt_bankfej_id")).toString(), QStringLiteral("001.BQ1"));
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("tmp_CHK_AND_KONTIR")).size(), 0);
    EXPECT_EQ(w->CountersOf(2).total, 2);
    EXPECT_EQ(w->CountersOf(2).remaining, 1);
    // A stopped run also clears the choice of kinds and sets the bar back to zero, so the window
    // is ready for a new start.
    EXPECT_FALSE(w->boxes[2]->isChecked());
    EXPECT_EQ(w->progress->value(), 0);
    w->close();
}

// A finished run fills its progress bar and says what it took over and which document it
// left as incomplete, and why; the automatic mode also books what an earlier run took over
// and names what it booked.
TEST_F(PrePostingBatch, AFinishedRunReportsWhatItDidAndTheAutomaticModeBooksWhatWaits)
{
    stage(QStringLiteral("tmp_talca_penztar_fej"), QStringLiteral("t_ptarfej_id"), QStringLiteral("t_ptarfej_datum"),
          QStringLiteral("001.PR1"));
    stage(QStringLiteral("tmp_talca_penztar_fej"), QStringLiteral("t_ptarfej_id"), QStringLiteral("t_ptarfej_datum"),
          QStringLiteral("001.PR2"), QStringLiteral("H"));
    // Both documents lose their partner, yet only PR2 is reported below. What makes a document
    // incomplete for the batch is its state H; the missing partner and items are then given as the
    // reasons.
    serverSql(QStringLiteral("update tmp_talca_penztar_fej set t_ptarfej_bizszama = 'PRH-' || t_ptarfej_id, knyvcim_id "
                             "= null where t_ptarfej_id in ('001.PR1', '001.PR2')"));
    TFrmFkvBedolg *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->CountersOf(1).total, 2);
    w->boxes[1]->setChecked(true);
    dialogs.clear();
    QTest::mouseClick(w->BtnStart, Qt::LeftButton);
    EXPECT_EQ(w->progress->value(), w->progress->maximum());
    // Two documents make two steps: the one taken over and the one left out both count, so the bar
    // ends full although only one was moved.
    EXPECT_EQ(w->progress->maximum(), 2);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("A feldolgozás befejeződött.\nÁtvett (előkontírozott) "
                                                       "bizonylatok: 1\nHiányos, nem bedolgozott bizonylatok:\n"
                                                       "PRH-001.PR2: hiányzik a partnere, nincs tétele"));

    // Taken over earlier, a balanced cash document of today waits for booking in the tray.
    const QDate today = qiro::ClockToday();
    serverSql(QStringLiteral("insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_bizszama, "
                             "t_ptarfej_datum, t_biz_all_azonosito) values ('001.PW1', '001', 'PRW-1', '%1', 'N')")
                  .arg(SqlDay(today)));
    // Two postings of 5000, debit on 381 and credit on 311, make the document balance. Both have
    // the status N, so they wait for booking.
    for (const auto &[id, side] : {std::pair{9711001, "T"}, std::pair{9711002, "K"}})
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_ptarfej_id) values (%1, '%2', "
                                 "'PRW-1', 5000, 'N', '%3', '%4', 'P', '001.PW1')")
                      .arg(id)
                      .arg(QLatin1String(side), QLatin1String(*side == 'T' ? "381" : "311"), SqlDay(today)));
    // The waiting document is dated today and not on the fixture's distant day, so the filter has
    // to move before it can be counted.
    w->DateEdit1->SetDate(qiro::ToDateTime(today));
    w->DateEdit2->SetDate(qiro::ToDateTime(today));
    emit w->DateEdit2->editingFinished();
    // In the pre-posting mode it is none of the batch's; the automatic mode counts it.
    const int staged = w->CountersOf(1).total;
    QTest::mouseClick(w->rbAutomatic, Qt::LeftButton, {}, QPoint(8, w->rbAutomatic->height() / 2));
    ASSERT_TRUE(w->rbAutomatic->isChecked());
    // One more than in the pre-posting mode. The difference is compared and not a fixed total, as
    // other documents may be staged for today.
    EXPECT_EQ(w->CountersOf(1).total, staged + 1);
    ASSERT_TRUE(w->boxes[1]->isEnabled());
    w->boxes[1]->setChecked(true);
    dialogs.clear();
    {
        // The report speaks the session's language (English here), as every text does.
        choosertest::LanguageFileScope english(1);
        QTest::mouseClick(w->BtnStart, Qt::LeftButton);
    }
    // Joins the statuses of both postings without a separator, so KK means both are booked. A
    // half-booked document would show an N.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_status, '') from fkv_forgalom where t_ptarfej_id = "
                                         "'001.PW1'")),
              QStringLiteral("KK"));
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Processing finished.\nDocuments taken over "
                                                                   "(pre-posted): ")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("\nDocuments booked: 1\n")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("PRW-1"))) << dialogs.messages().at(0).toStdString();
    w->close();
}

TEST_F(PrePostingBatch, InvoicesInTheTrayAreNotOfferedAgainOtherKindsAreAndEmptyHeadsGo)
{
    // SQ1 lies in staging and in the tray under the same id, while SQ2 is staged only but
    // incomplete. PQ1 repeats the pair for cash, where the outcome differs, and EQ1 is a head
    // without any items.
    stage(QStringLiteral("tmp_talca_szamla_fej"), QStringLiteral("t_szlafej_id"), QStringLiteral("t_szlafej_teljdat"),
          QStringLiteral("001.SQ1"));
    stage(QStringLiteral("talca_szamla_fej"), QStringLiteral("t_szlafej_id"), QStringLiteral("t_szlafej_teljdat"),
          QStringLiteral("001.SQ1"), QStringLiteral("K"));
    stage(QStringLiteral("tmp_talca_szamla_fej"), QStringLiteral("t_szlafej_id"), QStringLiteral("t_szlafej_teljdat"),
          QStringLiteral("001.SQ2"), QStringLiteral("H"));
    stage(QStringLiteral("tmp_talca_penztar_fej"), QStringLiteral("t_ptarfej_id"), QStringLiteral("t_ptarfej_datum"),
          QStringLiteral("001.PQ1"));
    stage(QStringLiteral("talca_penztar_fej"), QStringLiteral("t_ptarfej_id"), QStringLiteral("t_ptarfej_datum"),
          QStringLiteral("001.PQ1"), QStringLiteral("K"));
    stage(QStringLiteral("tmp_talca_egyeb_fej"), QStringLiteral("t_egyebfej_id"), QStringLiteral("t_egyebfej_datum"),
          QStringLiteral("001.EQ1"));
    TFrmFkvBedolg *w = open();
    ASSERT_TRUE(w);
    // The invoice already in the tray still counts in the total; it is told apart by the counter
    // of documents that came again.
    EXPECT_EQ(w->CountersOf(0).total, 2);
    EXPECT_EQ(w->CountersOf(0).again, 1);
    EXPECT_EQ(w->CountersOf(0).incomplete, 1);
    EXPECT_EQ(w->CountersOf(1).again, 1);
    for (int k : {0, 1, 4})
        w->boxes[k]->setChecked(true);
    w->rbAutomatic->setChecked(true);
    takeSent();
    QTest::mouseClick(w->BtnStart, Qt::LeftButton);
    const QList<accountingtest::Sent> sent = takeSent();
    QStringList invoices;
    // Being incomplete does not keep SQ2 from being offered to the procedure, but being in the
    // tray already keeps SQ1 out. For cash, PQ1 is offered although the tray holds it.
    for (const QJsonObject &c : procedureCalls(sent, QStringLiteral("tmp_SZAMLA_KONTIROZO")))
        invoices << c.value(QStringLiteral("pt_szlafej_id")).toString();
    EXPECT_FALSE(invoices.contains(QStringLiteral("001.SQ1")));
    EXPECT_TRUE(invoices.contains(QStringLiteral("001.SQ2")));
    QStringList cash;
    for (const QJsonObject &c : procedureCalls(sent, QStringLiteral("tmp_PENZTAR_KONTIROZO")))
        cash << c.value(QStringLiteral("pt_ptarfej_id")).toString();
    EXPECT_EQ(cash, QStringList{QStringLiteral("001.PQ1")});
    QStringList booked;
    // Joins kind and id, as in P:001.PQ1, because the booking procedure serves several kinds and
    // an id alone would not say which one was booked.
    for (const QJsonObject &c : procedureCalls(sent, QStringLiteral("tmp_CHK_AND_KONTIR")))
        booked << c.value(QStringLiteral("pbiztipus")).toString() + u':' + c.value(QStringLiteral("pbizid")).toString();
    EXPECT_TRUE(booked.contains(QStringLiteral("P:001.PQ1"))) << booked.join(u' ').toStdString();
    // A miscellaneous head without items is not sent for posting. The run removes it from staging,
    // as the count of 0 below shows.
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("tmp_EGYEB_KONTIROZO")).size(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_egyeb_fej where t_egyebfej_id = '001.EQ1'")),
              QStringLiteral("0"));
    // The incomplete invoice stays staged; the cash document moved.
    EXPECT_EQ(w->CountersOf(0).remaining, 2);
    EXPECT_EQ(w->CountersOf(0).incomplete, 1);
    EXPECT_EQ(w->CountersOf(1).remaining, 0);
    w->close();
}

TEST_F(PrePostingBatch, WithoutAnyOfItsRightsNothingOpens)
{
    // A right can come directly to the user or through a function group, so both are deleted. A
    // leftover in either table could still open the window.
    for (const char *right : {"konyvfunc_konyvelest_ellenoriz", "konyvfunc_autkont_futhat", "konyvfunc_elokont_futhat"}) {
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = '%1'").arg(QLatin1String(right)));
        serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = '%1'")
                      .arg(QLatin1String(right)));
    }
    // Logs in again after the deletion, so that the session starts with the reduced rights.
    loginAccountant();
    dialogs.clear();
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_fkv_bedolg"), {}, QStringLiteral("accounting"));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFrmFkvBedolg *>(w) && w->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(PrePostingBatch, TheFinderTakesTheGreatestMatchingIdAndRefusesNoHit)
{
    // Both numbers, PQF-001.PQ7 and PQF-001.PQ9, match the text searched for, so the finder has to
    // choose between them, and the greater id must win.
    for (const char *id : {"001.PQ7", "001.PQ9"})
        serverSql(QStringLiteral("insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_bizszama, "
                                 "t_ptarfej_datum) values ('%1', '001', 'PQF-%1', '%2')")
                      .arg(QLatin1String(id), SqlDay(day)));
    TPostingDocumentSearch search;
    search.kind = QStringLiteral("P");
    search.siteCode = QStringLiteral("001");
    search.year = day.year();
    search.documentNumber = QStringLiteral("pqf");
    bool ran = false;
    qiro::test::OnModal<TFrm_egybizkont> finder([&](TFrm_egybizkont *d) {
        ran = true;
        // The search was given in small letters and the field shows capitals. The rows for the
        // filing number and the bank account stay hidden, as a cash document uses neither here.
        EXPECT_EQ(d->eNumber->text(), QStringLiteral("PQF"));
        EXPECT_FALSE(d->filingRow->isVisibleTo(d));
        EXPECT_FALSE(d->bankRow->isVisibleTo(d));
        // A number without a match gives the message and leaves the window open, so the user can
        // correct it. The second click, with the right number, then ends the dialog.
        d->eNumber->setText(QStringLiteral("PQX"));
        dialogs.clear();
        QTest::mouseClick(d->ZButton2, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs ilyen bizonylat!")});
        EXPECT_TRUE(d->isVisible());
        d->eNumber->setText(QStringLiteral("PQF"));
        QTest::mouseClick(d->ZButton2, Qt::LeftButton);
    });
    EXPECT_TRUE(TAccountingServices::FindPostingDocument(search));
    EXPECT_TRUE(ran);
    // The search object is filled in place: it gets the id that was found, while the kind stays P
    // and no bank account is set.
    EXPECT_EQ(search.documentId, QStringLiteral("001.PQ9"));
    EXPECT_EQ(search.kind, QStringLiteral("P"));
    EXPECT_EQ(search.bankAccountId, 0);

    // A miscellaneous document given by its id shows the id as its number.
    TPostingDocumentSearch misc;
    misc.kind = QStringLiteral("E");
    misc.documentId = QStringLiteral("001.EQ5");
    qiro::test::OnModal<TFrm_egybizkont> shown([&](TFrm_egybizkont *d) {
        EXPECT_EQ(d->eNumber->text(), QStringLiteral("001.EQ5"));
        d->reject();
    });
    // Rejecting the window makes the call return false and leaves the kind as it was given.
    EXPECT_FALSE(TAccountingServices::FindPostingDocument(misc));
    EXPECT_EQ(misc.kind, QStringLiteral("E"));
    // An unknown letter falls back to the first item, 0, and not to an error value, so the result
    // can be used as a position in the list.
    EXPECT_EQ(TFrm_egybizkont::ItemOfLetter(QStringLiteral("x")), 0);
    EXPECT_EQ(TFrm_egybizkont::ItemOfLetter(QStringLiteral("L")), 3);
}

} // namespace
