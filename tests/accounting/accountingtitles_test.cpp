// The accounting titles register as the demo accountant, on titles the cases seed
// themselves (ids 966...): the list by kind and validity with its display columns,
// deleting refused for a parent and restoring, modification's checks, and the picker.

#include "accountingsession.h"

#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/titleeditor.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the titles register through its real windows and checks what it lists, what it writes to
// the database and what it says in dialogs. SetUp seeds five titles of different kind, validity
// and status; onRegister opens the register, lets a case work in it and closes it; title reads a
// column back from the server, past the window's own data. A window opened by a click or a key is
// answered by an OnModal handler, which has to exist before the action that opens it. Answers to
// message boxes are queued in dialogs in the same way, ahead of the key or click.
class AccountingTitles : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here; without the return the SQL below would run on a session that was not set up.
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        const QDate today = qiro::ClockToday();
        // The rows differ in what the cases look at. 966001 and 966001B are parent and child;
        // 966002 is of kind G with two ledger accounts; 966003 was valid until yesterday; 966004
        // has status N, which means deleted, where E means live.
        serverSql(QStringLiteral(
                      "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, beki_tipus, "
                      "k_jogc_fkvszam, k_jogc_fkvszam_k, alternativ_enabled, k_alternativ_enabled, status, "
                      "valid_date_to) values "
                      "('966001', 'Teszt A szülő', 'S', 'K', '311', null, 'N', 'Y', 'E', null), "
                      "('966001B', 'Teszt B gyerek', 'S', 'K', '311', null, 'N', 'N', 'E', null), "
                      "('966002', 'Teszt C változat', 'G', 'K', '467', '468', 'N', 'N', 'E', null), "
                      "('966003', 'Teszt D lejárt', 'S', 'B', '911', null, 'N', 'N', 'E', '%1'), "
                      "('966004', 'Teszt E törölt', 'S', 'B', '911', null, 'N', 'N', 'N', null)")
                      .arg(accountingtest::SqlDay(today.addDays(-1))));
        takeSent();
    }
    void onRegister(const std::function<void(Tfrm_Jogcimek_Karb *)> &check)
    {
        // An ASSERT failing inside check leaves only check, so the close still runs and the modal
        // window cannot stay open and hang the test.
        qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
        // If the register never opened, the handler's expectations never ran and the case would
        // pass empty. The messages collected so far are printed because a refusal to open would be
        // among them.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // A null column reads as '-', so an expectation can tell null from an empty text. The column
    // and id become part of the SQL text, so they are meant for literals only.
    QString title(const char *column, const char *id)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from k_jogcimek where k_jogc_id = '%2'")
                               .arg(QLatin1String(column), QLatin1String(id)));
    }
};

TEST_F(AccountingTitles, TheListShowsTheKindValidOnTheDateWithItsDisplayColumns)
{
    // The modification at the end opens the variant window of the vehicle title.
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> variant([](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        // The window is left with reject, so the title stays as seeded; only the way into the
        // window is of interest.
        EXPECT_EQ(e->ebxAzonosito->text(), QStringLiteral("966002"));
        e->reject();
    });
    onRegister([&](Tfrm_Jogcimek_Karb *w) {
        EXPECT_EQ(w->KindLetter(), QStringLiteral("S"));
        // The keys' line below the grid.
        const auto *keys = w->findChild<QLabel *>(QStringLiteral("lblKeys"));
        ASSERT_NE(keys, nullptr);
        EXPECT_FALSE(keys->isHidden());
        // Both positions are taken in the window's coordinates, since the label and the grid may
        // have different parents. A grid at 40 with a height of 300 covers rows 40 to 339, so the
        // label has to start at 340 or lower.
        EXPECT_GT(keys->mapTo(w, QPoint()).y(), w->tv->mapTo(w, QPoint()).y() + w->tv->height() - 1);
        EXPECT_EQ(keys->text(), GetLangText(9001348, QStringLiteral("Ins: új")) + u' ' +
                                    GetLangText(9001357, QStringLiteral("Del: törlés")) + u' ' +
                                    GetLangText(9001358, QStringLiteral("Ctrl+Enter: módosítás")) + u' ' +
                                    GetLangText(9200294, QStringLiteral("Ctrl+E: eseménynapló")) + u' ' +
                                    GetLangText(9200047, QStringLiteral("Esc: kilépés")));
        // LocateBy also makes the row current, and CurrentValue reads from that row; hence ASSERT,
        // as the next values would otherwise come from another title.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001")));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ALTER_JEL")).toString(), QStringLiteral("+"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("FKV_SZAM")).toString(), QStringLiteral("311"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001B")));
        // The child has the mark column as one blank, not as an empty text.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ALTER_JEL")).toString(), QStringLiteral(" "));
        // Valid until yesterday, deleted, or of another kind: not listed.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966003")));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966004")));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966002")));
        w->kindButtons.at(7)->click(); // GK
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966002")));
        // With both accounts present the column joins them with their side letters; the row with
        // only the first account showed a bare 311 above.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("FKV_SZAM")).toString(), QStringLiteral("T-467 - K-468"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("BE_KI")).toString(), GetLangText(9001471, QStringLiteral("Terhelés")));
        // Under "Minden" a modification switches to the row's kind first.
        w->kindButtons.last()->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966002")));
        // Ctrl+Enter opens the variant window prepared at the top of the test, while this handler
        // is still running.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        // The switch from all kinds to G outlasts the rejected window, and the list filled anew
        // must still stand on the same title.
        EXPECT_EQ(w->KindLetter(), QStringLiteral("G"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("K_JOGC_ID")).toString(), QStringLiteral("966002"));
    });
    // Checked outside, because the expectation inside the handler proves nothing if the window
    // never came.
    EXPECT_TRUE(variant.answered());
}

// "Lista" with a text file writes the listed titles tab-separated under their captions and
// says so; a file that cannot be made is said and nothing is written.
TEST_F(AccountingTitles, TheListWritesTheTitlesAsATabSeparatedFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("jogcimek.txt"));
    // The subdirectory is never created, so opening this file for writing fails on any platform.
    const QString bad = dir.filePath(QStringLiteral("nincs/jogcimek.txt"));
    for (const QString &path : {good, bad}) {
        // Both passes share one dialogs object; without clearing, the second pass would count the
        // first one's message too.
        dialogs.clear();
        int listed = 0;
        onRegister([&](Tfrm_Jogcimek_Karb *w) {
            // Taken while the register is open, as the window and its query are gone when the file
            // is checked.
            listed = w->q_list->RecordCount();
            qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *d) {
                // The option is expected disabled as the window opens, before the tab-separated
                // output is picked.
                EXPECT_FALSE(d->sorvezeto->isEnabled());
                d->rchk_tabtext->click();
                d->Editsavefile->setText(path);
                QTest::mouseClick(d->bbtnOK, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
            EXPECT_TRUE(options.answered());
        });
        // One message in either pass: the success or the failure, never both. It must be exactly
        // one before first() is read.
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        const QString said = dialogs.messages().first();
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        // The failed pass ends here, since there is no file to read.
        if (path == bad) {
            EXPECT_TRUE(said.contains(QStringLiteral("foglalja"))) << said.toStdString();
            EXPECT_FALSE(QFile::exists(bad));
            continue;
        }
        EXPECT_TRUE(
            said.contains(GetLangText(9200183, QStringLiteral("A szöveg exportállomány elkészült:"))));
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The empty piece after the last line break is skipped, so the line count is the titles
        // plus one line of captions: 12 titles give 13 lines.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), listed + 1);
        EXPECT_EQ(lines.first(), QStringLiteral("Jogcim kód\tMegnevezés\tFkv. szám\tTipus"));
        // The tab in the pattern keeps 966001B out, whose id begins with the same characters.
        const QStringList own = lines.filter(QRegularExpression(QStringLiteral("^966001\t")));
        ASSERT_EQ(own.size(), 1);
        EXPECT_TRUE(own.first().startsWith(QStringLiteral("966001\tTeszt A szülő\t311\t")))
            << own.first().toStdString();
        // The start of the line covers three columns; the count of four shows that the kind
        // follows and that no value brought a tab of its own.
        EXPECT_EQ(own.first().split(u'\t').size(), 4);
    }
}

TEST_F(AccountingTitles, AParentTitleIsNotDeletedAndADeletedOneIsRestored)
{
    onRegister([&](Tfrm_Jogcimek_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001")));
        // The question is agreed to, so it is the register that refuses the parent and not the
        // user; the status read from the server stays E.
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(title("status", "966001"), QStringLiteral("E"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001B")));
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // Deleting keeps the row and sets its status to N, which is what makes restoring possible.
        EXPECT_EQ(title("status", "966001B"), QStringLiteral("N"));
        // Deleted titles are left out of the list by default, so 966004 can only be located after
        // this click.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966004")));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(9001350, QStringLiteral("Töröltté tesz")));
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(title("status", "966004"), QStringLiteral("E"));
        // Restoring also leaves this column null, read here as '-'; the status alone would not
        // show that.
        EXPECT_EQ(title("torolt", "966004"), QStringLiteral("-"));
        // The list is read again after the change and has to come back to the restored title, not
        // to its first row.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("K_JOGC_ID")).toString(), QStringLiteral("966004"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("STATUSD")).toString(), QStringLiteral("Y"));
    });
    const QStringList messages = dialogs.messages();
    // Three actions were each confirmed and the parent was refused once, which makes four. The
    // refusal is at 1, right after the parent's own question, and the restoring question is last.
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages.at(1), GetLangText(9660051, QStringLiteral("A jogcímnek vannak aljogcímei, nem törölhető!")));
    EXPECT_EQ(messages.at(3), GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?")));
}

TEST_F(AccountingTitles, ThePickerListsByItsDateAndKindAndFillsTheRecord)
{
    TAccountingTitleChoice request;
    request.title.k_jogc_id = QStringLiteral("96600");
    request.kind = QStringLiteral("Q"); // no such kind: the invoice titles
    request.kindLocked = true;
    // Two days back is still within the validity of 966003, which ended yesterday, so the title
    // missing from today's list appears in this one.
    request.date = qiro::ClockToday().addDays(-2);
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([](Tfrm_Jogcimek_Karb *w) {
        EXPECT_EQ(w->KindLetter(), QStringLiteral("S"));
        // The kind is locked by the request, so the user cannot leave the invoice titles for
        // another kind.
        EXPECT_FALSE(w->kindButtons.first()->isEnabled());
        // Valid on the picker's date; the first title beginning with the id, by name.
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966003")));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001")));
        // The third argument lets the id match by its beginning. 96600 fits 966001, 966001B and
        // 966003 here, and the row it settles on is proved by the id returned below.
        w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("96600"), true);
        // A plain Enter chooses the current title and closes the picker, where Ctrl+Enter would
        // modify it; so the handler needs no close of its own.
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    // The chosen title is written into the request that was passed in, replacing the partial id;
    // the fields below are worth reading only after true.
    ASSERT_TRUE(TAccountingServices::SelectAccountingTitle(request));
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(request.title.k_jogc_id, QStringLiteral("966001"));
    EXPECT_EQ(request.title.name, QStringLiteral("Teszt A szülő"));
    EXPECT_EQ(request.title.typeLetter, QStringLiteral("S"));
    EXPECT_EQ(request.title.side, QStringLiteral("K"));
}

// A title's modification in its window and its deletion and restoring each leave an entry
// in the titles' change log, which "Eseménynapló" (and Ctrl+E) prints for the period: the
// current title's entries, or every title's, with or without the data entries; a second
// line of the entry carries the flags set.
TEST_F(AccountingTitles, TheEventLogPrintsTheChangesOfTheCurrentTitleOrOfEvery)
{
    qiro::test::TextPrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // Declared after printers and so run before it is destroyed: the old backend is back in place
    // before the pointer to the local one would dangle.
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    const QDate today = qiro::ClockToday();
    serverSql(QStringLiteral("update k_jogcimek set no_konyv = 'Y' where k_jogc_id = '966001'"));
    // Two entries of 966002 are written directly: a data entry of today and a modification two
    // years old. The old one lies before the first of January of this year, so no run may print
    // it.
    serverSql(QStringLiteral("insert into k_jogcim_log (k_jogc_id, megnev, fkvszam, tipus, technikai, status, muvelet, "
                             "datetime, k_ugyi_id) values ('966002', 'Teszt C felvitel', '467', 'G', 'N', 'E', 'I', "
                             "'%1', 12), ('966002', 'Teszt C régi', '467', 'G', 'N', 'E', 'U', '%2', 12)")
                  .arg(accountingtest::SqlDay(today), accountingtest::SqlDay(today.addYears(-2))));
    struct Run
    {
        bool noDataEntry, all;
        QStringList shown, hidden;
    };
    // The first run prints only the current title, with data entries. The second prints all titles
    // but drops data entries, so the new entry of 966002 goes missing. The third prints all with
    // data entries, so that entry appears with the name of its operation.
    const QList<Run> runs{
        {false, false, {QStringLiteral("Teszt A új név"), QStringLiteral("Y")}, {QStringLiteral("Teszt C felvitel"), QStringLiteral("Teszt B gyerek")}},
        {true, true, {QStringLiteral("Teszt A új név"), QStringLiteral("Teszt B gyerek")},
         {QStringLiteral("Teszt C felvitel"), QStringLiteral("Teszt C régi")}},
        {false, true, {QStringLiteral("Teszt C felvitel"), GetLangText(9001401, QStringLiteral("Felvitel"))}, {QStringLiteral("Teszt C régi")}}};
    onRegister([&](Tfrm_Jogcimek_Karb *w) {
        EXPECT_FALSE(w->b_log->isHidden());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001B")));
        dialogs.answerNext(mrOk);
        // The child is deleted first and the parent modified after it, which gives the log two
        // entries in a known order for the last check.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        ASSERT_EQ(title("status", "966001B"), QStringLiteral("N"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001")));
        qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
            e->ebxMegnevezes->setText(QStringLiteral("Teszt A új név"));
            QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(editor.answered());
        ASSERT_EQ(title("k_jogc_megnevezes", "966001"), QStringLiteral("Teszt A új név"))
            << dialogs.messages().join(u'|').toStdString();
        // The first run prints the current title's entries only, so the grid must stand on 966001
        // again after the modification.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966001")));
        for (const Run &run : runs) {
            QStringList printed;
            // Three windows follow one another from a single key press, so all three handlers are
            // set up before it.
            qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *f) {
                EXPECT_EQ(qiro::ToOptionalQDate(f->medFrom->Date()), QDate(today.year(), 1, 1));
                EXPECT_EQ(qiro::ToOptionalQDate(f->medTo->Date()), QDate(today.year(), 12, 31));
                QTest::mouseClick(f->btnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
                EXPECT_FALSE(f->mind->isHidden());
                EXPECT_FALSE(f->ossz->isHidden());
                // The boxes are set and not clicked, so the outcome does not depend on the state
                // in which the window opened.
                f->mind->setChecked(run.noDataEntry);
                f->ossz->setChecked(run.all);
                QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
                // Prepare lays the report out and the texts are read from its items; the print
                // window is then cancelled, so nothing is printed.
                p->report->Prepare();
                for (const qiro::report::TReportItem &i : p->report->Items())
                    printed << i.text;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            });
            QTest::keyClick(w->tv, Qt::Key_E, Qt::ControlModifier);
            // The last window of the chain is the one required; the flags of the other two tell in
            // the output how far the chain came.
            ASSERT_TRUE(print.answered()) << period.answered() << options.answered()
                                          << dialogs.messages().join(u'|').toStdString();
            // The headings must be there in each run. The list is searched for whole items, so a
            // text counts only when it stands alone in a field, as the flag Y of the first run
            // does.
            for (const char *head : {"Azonosító", "Művelet dátuma", "Nem könyvelendő jogcím", "system"})
                EXPECT_TRUE(printed.contains(QString::fromUtf8(head))) << head;
            for (const QString &shown : run.shown)
                EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << " " << printed.join(u'|').toStdString();
            for (const QString &hidden : run.hidden)
                EXPECT_FALSE(printed.contains(hidden)) << hidden.toStdString();
        }
    });
    // The inner select sorts by id before the texts are joined, so the order is that of the
    // changes. Each change left one entry with user 12, and printing the log added none.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(k_jogc_id || '/' || muvelet || '/' || status || '/' || "
                                         "nvl(k_ugyi_id, '-'), ' ') from (select * from k_jogcim_log where k_jogc_id "
                                         "like '966001%' order by id)")),
              QStringLiteral("966001B/U/N/12 966001/U/E/12"));
}

} // namespace
