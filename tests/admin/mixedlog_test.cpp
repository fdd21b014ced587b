// The change-log viewer over the reference server's change log: the entries of one
// record, of a guid-keyed record or of a whole table in date order, the display of
// changed fields, the user and date filters that empty the list until Search, the
// details, and the refusals (no right, unknown table).

#include "chooserfixture.h"

#include "admin/mixedlog.h"
#include "controls/zbuttons.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "base/programerror.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QPlainTextEdit>

using namespace choosertest;

namespace {

// The cells of a column of the view, top to bottom.
QStringList column(TZcxGridDBTableView *tv, const char *field)
{
    QStringList out;
    // The field must have a column in the view, as the result is used at once. CellText gives what
    // the user reads, so an action comes back as "Felvitel" and not as its code.
    const int c = tv->ColumnByFieldName(QString::fromLatin1(field))->Index();
    for (int row = 0; row < tv->RowCount(); ++row)
        out << tv->CellText(row, c);
    return out;
}

// Each test starts as admin, who may open the log; the test of the missing right logs in again as
// another user.
class MixedLogTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The log queries that reached the server since the last look.
    QList<QJsonArray> logQueries()
    {
        // Taking the sent calls also uses them up, so two looks never report the same query. The
        // first parameter is the SQL text, and the log query is recognised by its from clause:
        // rewording that clause in the program means changing it here too.
        QList<QJsonArray> out;
        for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("db.execute_query")))
            if (p.at(0).toString().contains(QLatin1String("from mixed_log l, site s, cus_link c, terminal t")))
                out << p;
        return out;
    }
};

TEST(MixedLogDisplay, ReformatsChangedFieldLinesOfUpdatesAndDeletes)
{
    // A line is cut at its first colon and then at "<>". "WHEN:10:30<>11:00" thus gives the field
    // WHEN with 10:30 and 11:00, and in "a<>b<>c" the third part is dropped. Blank lines
    // disappear, and the action code matches in either case. A line without "<>" stays as it is,
    // which also keeps an already reformatted text from being changed twice. Other actions, such
    // as INS, keep their text.
    const struct
    {
        const char *action;
        const char *text;
        const char *shown;
    } cases[] = {
        {"UPD", "PRICE:100<>120", "Mező: PRICE, Régi érték: 100, Új érték: 120"},
        {"upd", "A:1<>2\n\nB:<>x\r\n", "Mező: A, Régi érték: 1, Új érték: 2\nMező: B, Régi érték: , Új érték: x"},
        {"DEL", "NAME:Cseh korona<>", "Mező: NAME, Régi érték: Cseh korona, Új érték: "},
        {"UPD", "NOTE:a<>b<>c", "Mező: NOTE, Régi érték: a, Új érték: b"},
        {"UPD", "WHEN:10:30<>11:00", "Mező: WHEN, Régi érték: 10:30, Új érték: 11:00"},
        {"UPD", ":x", ":x"},
        {"UPD", "no colon here", "no colon here"},
        {"UPD", "Mező: A, Régi érték: 1, Új érték: 2", "Mező: A, Régi érték: 1, Új érték: 2"},
        {"INS", "CODE:X<>Y", "CODE:X<>Y"},
        {"XYZ", "CODE:X<>Y", "CODE:X<>Y"},
    };
    // The expected texts hold Hungarian letters, so the literals are read as UTF-8; Latin-1 would
    // garble them.
    for (const auto &c : cases)
        EXPECT_EQ(MixedLogDisplayText(QString::fromUtf8(c.action), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.shown))
            << c.action << " " << c.text;
}

TEST_F(MixedLogTest, ShowsTheRecordsEntriesInDateOrder)
{
    QStringList dates, users, actions, texts, computers, trans;
    QString title, table, description;
    // Each flag starts at the opposite of what is expected, so it passes only if the callback
    // really read the button.
    bool tranEnabled = false, showEnabled = false, searchEnabled = true;
    OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
        title = w->windowTitle();
        table = w->q_tables()->FieldByName("TABLE_NAME")->AsString();
        description = w->e_description->text();
        dates = column(w->tv, "MIXLOG_CHGDATE");
        users = column(w->tv, "LOGIN_NAME");
        actions = column(w->tv, "ACTION");
        texts = column(w->tv, "CHGDATA_SHOWN");
        computers = column(w->tv, "COMPUTER");
        trans = column(w->tv, "TRAN_ID");
        tranEnabled = w->b_tran->isEnabled();
        showEnabled = w->b_show->isEnabled();
        searchEnabled = w->b_search->isEnabled();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    // The table name is given in lower case here and in upper case in other tests; both find the
    // same table.
    ShowMixedLog(QStringLiteral("system_params"), 5, QStringLiteral("alert_timer_interval - Figyelmeztetések"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(title.startsWith(QStringLiteral("Napló")));
    EXPECT_EQ(table, QStringLiteral("Rendszerparaméterek"));
    EXPECT_EQ(description, QStringLiteral("alert_timer_interval - Figyelmeztetések"));
    EXPECT_EQ(users, (QStringList{"admin(Budapest)", "Kiss Anna", "admin(Győr)", "Nagy Béla"}));
    // Known action codes are shown as words, while CHK has none and appears as the code itself.
    EXPECT_EQ(actions, (QStringList{"Felvitel", "Módosít", "Módosít", "CHK"}));
    // An insert keeps its raw "FIELD:value" lines; only the update in the next entry is rewritten
    // as old and new value.
    EXPECT_EQ(texts.at(0), QStringLiteral("CODE:alert_timer_interval\nNUM_VALUE:30"));
    EXPECT_EQ(texts.at(1), QStringLiteral("Mező: NUM_VALUE, Régi érték: 30, Új érték: 60"));
    EXPECT_EQ(texts.at(3), QStringLiteral("Ellenőrzés: a paraméter értéke rendben"));
    EXPECT_EQ(computers, (QStringList{"DEMO-PC", "DEMO-PC", "", ""}));
    EXPECT_EQ(trans.at(0), QStringLiteral("1201"));
    ASSERT_EQ(dates.size(), 4);
    EXPECT_TRUE(dates.at(0).contains(QStringLiteral("2026"))) << dates.at(0).toStdString();
    // The first entry is current: it has a table and a transaction.
    EXPECT_TRUE(tranEnabled);
    EXPECT_TRUE(showEnabled);
    // The list was already filled on opening, so Search has nothing to do until a filter changes.
    EXPECT_FALSE(searchEnabled);
}

TEST_F(MixedLogTest, AddressesRecordsByIdByGuidOrTheWholeTable)
{
    // An id of 0 with an empty guid means the whole table. For USR_DATA the id 2 alone finds
    // nothing and the guid alone finds only the PHONE entry; given together they also bring the
    // SESSION_TIMEOUT entry, so that one needs both.
    const struct
    {
        const char *name;
        const char *table;
        int id;
        const char *guid;
        QStringList texts;
    } cases[] = {
        {"by id", "TERMINAL", 7, "", {"Mező: CALENDAR_TIME_SCALE, Régi érték: 15, Új érték: 30"}},
        {"whole table", "Currency", 0, "", {"Mező: ISO_CODE, Régi érték: CZK, Új érték: \nMező: NAME, Régi érték: Cseh korona, Új érték: "}},
        {"by guid", "USR_DATA", 0, "6f1f0c2a-0000-4000-8000-000000000002", {"Mező: PHONE, Régi érték: , Új érték: +36 30 555 1234"}},
        // Entries of the guid alone count as well.
        {"by id and guid", "USR_DATA", 2, "6f1f0c2a-0000-4000-8000-000000000002",
         {"Mező: PHONE, Régi érték: , Új érték: +36 30 555 1234",
          "Mező: SESSION_TIMEOUT, Régi érték: 3600, Új érték: 1800"}},
        {"id of a guid-keyed table alone", "USR_DATA", 2, "", {}},
    };
    for (const auto &c : cases) {
        QStringList texts;
        OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
            texts = column(w->tv, "CHGDATA_SHOWN");
            w->reject();
        });
        ShowMixedLog(QString::fromLatin1(c.table), c.id, QString(), QString::fromLatin1(c.guid));
        // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
        EXPECT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST_F(MixedLogTest, ShowsWhatTheServerLoggedOfAChange)
{
    // The change is made by SQL on the server, outside the window, so the new entry can only come
    // from the server's own logging.
    serverSql(QStringLiteral("update terminal set calendar_time_scale = 60 where terminal_id = 7"));
    QStringList users, texts;
    OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
        users = column(w->tv, "LOGIN_NAME");
        texts = column(w->tv, "CHGDATA_SHOWN");
        w->reject();
    });
    ShowMixedLog(QStringLiteral("terminal"), 7, QStringLiteral("DEMO-PC"));
    ASSERT_TRUE(user.answered());
    // The terminal's existing entry, 15 to 30, comes first and the new one, 30 to 60, follows it
    // in date order.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(1), QStringLiteral("Mező: CALENDAR_TIME_SCALE, Régi érték: 30, Új érték: 60"));
    // The administrator's person record names the change.
    EXPECT_EQ(users.at(1), QStringLiteral("Rendszergazda"));
}

TEST_F(MixedLogTest, FiltersEmptyTheListUntilSearch)
{
    QStringList userList, afterChange, byUser, byDate;
    bool searchAfterChange = false;
    QString summary;
    QList<QJsonArray> sent;
    OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
        for (w->q_user()->First(); !w->q_user()->Eof(); w->q_user()->Next())
            userList << w->q_user()->FieldByName("USERNAME")->AsString();
        // Drops the queries sent while opening, so that only those caused by the filters are
        // counted below.
        takeSent();
        w->dbc_user->SelectKeyValue(QStringLiteral("Kiss Anna"));
        afterChange = column(w->tv, "LOGIN_NAME");
        searchAfterChange = w->b_search->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        byUser = column(w->tv, "ACTION");
        // Taken before the second search. Exactly one query here shows that choosing a user only
        // empties the list, and that the server is asked when Search is pressed.
        sent = logQueries();
        // An empty key lifts the user filter; otherwise the date search would still be limited to
        // Kiss Anna.
        w->dbc_user->SelectKeyValue(QVariant());
        w->de_date->SetFromDate(qiro::ToDateTime(QDate(2026, 4, 1)));
        w->de_date->SetToDate(qiro::ToDateTime(QDate(2026, 4, 14)));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        byDate = column(w->tv, "LOGIN_NAME");
        summary = w->FilterSummary();
        w->reject();
    });
    ShowMixedLog(QStringLiteral("SYSTEM_PARAMS"), 5, QStringLiteral("alert_timer_interval"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(userList, (QStringList{"Kiss Anna", "Nagy Béla", "admin(Budapest)", "admin(Győr)"}));
    EXPECT_TRUE(afterChange.isEmpty());
    EXPECT_TRUE(searchAfterChange);
    EXPECT_EQ(byUser, QStringList{"Módosít"});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(QJsonDocument(sent.at(0)).toJson().contains("Kiss Anna"));
    // The whole last day counts.
    EXPECT_EQ(byDate, QStringList{"admin(Győr)"});
    // The summary names only the filters in force, so the user cleared before the second search is
    // absent.
    EXPECT_EQ(summary, QStringLiteral("Megnevezés: alert_timer_interval Dátum: 2026.04.01. - 2026.04.14."));
}

TEST_F(MixedLogTest, DetailsShowTheCurrentEntry)
{
    QStringList shown;
    // The details open from within the log window's callback, so both answers must be in place
    // before ShowMixedLog. Accepting the details lets the click on b_show return, and only then
    // can the log window be closed.
    OnModal<Tmixed_log_show_frm> details([&](Tmixed_log_show_frm *d) {
        shown = {d->ebx_datatable->text(), d->ebx_user->text(), d->ebx_history_type->text(),
                 d->e_computer->text(), d->e_ipaddress->text(), d->memo->toPlainText()};
        d->accept();
    });
    OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
        // Moves from the first entry to the second, so the details must follow the current row and
        // not simply show the first one.
        QTest::keyClick(w->tv, Qt::Key_Down);
        QTest::mouseClick(w->b_show, Qt::LeftButton);
        w->reject();
    });
    ShowMixedLog(QStringLiteral("SYSTEM_PARAMS"), 5, QString());
    ASSERT_TRUE(details.answered());
    EXPECT_EQ(shown, (QStringList{"Rendszerparaméterek", "Kiss Anna", "Módosít", "DEMO-PC", "10.0.0.7",
                                  "Mező: NUM_VALUE, Régi érték: 30, Új érték: 60"}));
}

TEST_F(MixedLogTest, TransactionButtonOpensTheTransactionLogOfTheEntry)
{
    QVariantList opened;
    // Receives the call under the name the button uses, so the arguments can be checked without a
    // real transaction log opening.
    TModuleOpeners::Register(QStringLiteral("ShowTransactionsLog"), [&](QWidget *, const QVariantList &args) {
        opened = args;
        return true;
    });
    bool disabledWithoutTran = true;
    OnModal<Tmixed_log_frm> user([&](Tmixed_log_frm *w) {
        QTest::keyClick(w->tv, Qt::Key_Down);
        QTest::mouseClick(w->b_tran, Qt::LeftButton);
        // Two more steps lead from the second entry to the fourth, which belongs to no
        // transaction.
        QTest::keyClick(w->tv, Qt::Key_Down);
        QTest::keyClick(w->tv, Qt::Key_Down);
        disabledWithoutTran = !w->b_tran->isEnabled(); // tran_id 0
        w->reject();
    });
    ShowMixedLog(QStringLiteral("SYSTEM_PARAMS"), 5, QString());
    // Done before the first ASSERT, which may leave the test early: the opener refers to a local
    // variable and must not stay registered after it is gone.
    TModuleOpeners::Unregister(QStringLiteral("ShowTransactionsLog"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(opened, QVariantList{1288});
    EXPECT_TRUE(disabledWithoutTran);
}

TEST_F(MixedLogTest, UnknownTableIsAProgrammerError)
{
    // The program-error box, as the program shows it.
    const qiro::ProgramErrorHandler previous = qiro::setProgramErrorHandler([](const QString &message) {
        // Sends the error through the ordinary message box, where the fixture records it in
        // dialogs.
        AppMessageDlg(message, mtError, mbOK);
    });
    // Should a log window open after all, this closes it, so the test fails on answered() instead
    // of hanging in the modal window.
    OnModal<Tmixed_log_frm> never([](Tmixed_log_frm *w) { w->reject(); }, 300);
    ShowMixedLog(QStringLiteral("no_such_table"), 1, QString());
    // The handler is shared by the whole program, so the previous one is put back before anything
    // is checked.
    qiro::setProgramErrorHandler(previous);
    EXPECT_FALSE(never.answered());
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("Mixed_log programmer error: table name \"%\" is not in \"TABLES\" !")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(MixedLogTest, WithoutTheRightNothingOpens)
{
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    OnModal<Tmixed_log_frm> never([](Tmixed_log_frm *w) { w->reject(); }, 300);
    ShowMixedLog(QStringLiteral("SYSTEM_PARAMS"), 5, QString());
    EXPECT_FALSE(never.answered());
    // The refusal comes before any reading: not even the log query is sent.
    EXPECT_TRUE(logQueries().isEmpty());
    // Must be an ASSERT, since last() on an empty list is not allowed.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Nincsen jogosultsága")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
