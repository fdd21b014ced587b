// The accounting query window: its fixed tables (modes, kind types, flags, rights, the
// save and delete rules, technical columns, the value-level statement) as tables of
// cases, and the window against the reference server: the menu's modes on their
// built-in definitions, the kind's buttons, the dimension tree with its paging and quick
// search, criteria sent at once and listed with "vagy" and "kivéve", columns, the result
// over rows this case posts, and saving, overwriting and loading definitions with the
// refusals of the save dialog.

#include "base/datetext.h"
#include "accountingsession.h"
#include "querylevelrows.h"
#include "languagefilescope.h"
#include "base/datetext.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmquerymodes.h"
#include "accounting/dialogs/kmdateedit.h"
#include "framework/appevents.h"
#include "framework/ui/tvxdatamodule.h"
#include "accounting/ledger/konyveletlen.h"
#include "accounting/posting/prepostingbatch.h"
#include "accounting/reports/kmlekerdezes.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"
#include "masterdata/register/masterregister.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "parts/common/partsservices.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"
#include "shownerrors.h"
#include "xlsxread.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QRandomGenerator>
#include <QScrollBar>

namespace {

using namespace kmquery;
using accountingtest::Sent;

// The numbers 101 to 105 have a key and the sync panel, 107 has a key without the panel, and 0 to
// 8 show no panel. The numbers 0, 6 and 106 give an empty key, so a caller has to be ready for a
// mode without a definition of its own.
TEST(AccountingQueryRules, ModesKeysAndSyncPanels)
{
    struct Case
    {
        int mode;
        const char *key;
        bool sync;
    } cases[] = {{101, "RTSZ", true}, {102, "RTBE", true}, {103, "RTPT", true}, {104, "RTBA", true},
                 {105, "RTVE", true}, {107, "RTSV", false}, {0, "", false},    {1, "RKSZ", false},
                 {2, "RKBE", false},  {3, "RKPT", false},  {4, "RKBA", false}, {5, "RKVE", false},
                 {7, "RKSV", false},  {8, "RKNV", false},  {6, "", false},     {106, "", false}};
    for (const Case &c : cases) {
        // c.key is a C string, and EXPECT_EQ on two C strings would compare their addresses.
        // Turning both sides into QString compares the text.
        EXPECT_EQ(QString::fromLatin1(QueryMode(c.mode).key), QString::fromLatin1(c.key)) << c.mode;
        EXPECT_EQ(QueryMode(c.mode).syncPanel, c.sync) << c.mode;
    }
    // The types come as one text, quoted one by one and parted by commas. The sync panel passes
    // such a text on as it is: for mode 101 the request carries 'INVOICE' with its quotes.
    EXPECT_EQ(QString::fromLatin1(QueryMode(105).syncTypes),
              QStringLiteral("'COMPENSATE','GK_ELABE','MISC_DOCUMENT','STOCKCHANGE','STOCKVOUCHER'"));
    // A number without an entry answers with the record of mode 0 instead of failing, so the
    // result can be read without a check beforehand.
    EXPECT_EQ(QueryMode(6).mode, 0);
}

// Two ways lead to a mode, from the kind of a loaded definition and from the menu entry. They meet
// in the window: menu entry 9 gives mode 101, whose built-in definition has kind 14, and kind 14
// gives 101 again.
TEST(AccountingQueryRules, MainTypesAndMenuEntries)
{
    // Pairs of kind and expected mode. The two numberings do not run in step: 14 gives 101, but 15
    // gives 103 and 17 gives 102. Kinds 8, 2 and 19 give 0, although menu entry 8 does open mode 7
    // on kind 8, so this mapping is not the reverse of the menu's.
    const int mainTypes[][2] = {{4, 1},    {5, 3},    {6, 4},    {7, 2},    {9, 5},  {10, 8}, {14, 101},
                                {15, 103}, {16, 104}, {17, 102}, {18, 105}, {8, 0},  {2, 0},  {19, 0}};
    for (const auto &m : mainTypes)
        EXPECT_EQ(ModeOfMainType(m[0]), m[1]) << m[0];
    // Pairs of menu entry and expected mode. Entry 1 gives 0, a mode in its own right without a
    // built-in definition, so an entry outside the menu, such as 0 or 15, has to answer with -1 to
    // be told apart from it.
    const int entries[][2] = {{1, 0},   {2, 8},    {3, 1},    {4, 2},    {5, 3},    {6, 4},  {7, 5},
                              {8, 7},   {9, 101},  {10, 102}, {11, 103}, {12, 104}, {13, 105},
                              {14, 107}, {0, -1}, {15, -1}};
    for (const auto &e : entries)
        EXPECT_EQ(ModeOfMenuEntry(e[0]), e[1]) << e[0];
}

TEST(AccountingQueryRules, FlagsAndRights)
{
    // The positions count from 1: S stands at 1, y at 2, N at 3, Y at 5, four blanks follow and
    // the last Y is at 10. Small and capital y both mean yes.
    const QString flags = QStringLiteral("SyNnY    Y");
    EXPECT_EQ(KindLetter(flags), QChar(u'S'));
    EXPECT_TRUE(KindFlag(flags, 2));
    EXPECT_FALSE(KindFlag(flags, 3));
    EXPECT_TRUE(KindFlag(flags, 5));
    EXPECT_TRUE(KindFlag(flags, 10));
    // Positions outside the text, 11 behind its end and 0 before its start, read as no instead of
    // failing, so a short flag text is allowed.
    EXPECT_FALSE(KindFlag(flags, 11));
    EXPECT_FALSE(KindFlag(flags, 0));
    // Without a kind the flags are twenty blanks and not an empty text, so the kind's letter is a
    // blank rather than a null character. The window shows the same value when a user query is
    // opened.
    EXPECT_EQ(BlankKindFlags().size(), 20);
    EXPECT_EQ(KindLetter(BlankKindFlags()), QChar(u' '));
    // These kinds share one posting right. The test of the popups takes this right away from the
    // user to see the commands of kind 4 go.
    for (int type : {2, 4, 9, 14, 18})
        EXPECT_EQ(KindRights(type).post, QStringLiteral("konyvfunc_szla_kontirozhat")) << type;
    EXPECT_EQ(KindRights(10).view, QStringLiteral("konyvfunc_nyito_tetelek_lek"));
    // A kind without an entry of its own has neither a posting nor a viewing right, so both names
    // are empty. A caller has to treat an empty name as a case of its own.
    for (int type : {0, 1, 3, 11, 13, 19})
        EXPECT_TRUE(KindRights(type).post.isEmpty() && KindRights(type).view.isEmpty()) << type;
}

// The verdict depends on the typed title, on the saved definition found under it and on the site.
// The rules are checked here without a dialog or a server; the save and load dialogs are tested
// against the server further down.
TEST(AccountingQueryRules, SaveAndDeleteVerdicts)
{
    // The values are the id, the title, the system key and whether the definition may be changed.
    // An empty system key marks a user's own definition.
    const TSavedQuery own{QStringLiteral("1"), QStringLiteral("Saját"), QString(), true};
    const TSavedQuery fixed{QStringLiteral("2"), QStringLiteral("Zárt"), QString(), false};
    const TSavedQuery builtIn{QStringLiteral("3"), QStringLiteral("Rendszer"), QStringLiteral("RKSZ"), true};
    // A title of blanks counts as empty. A definition closed to changes is refused even at the
    // second site, while a system key is refused at site 001 and may be overwritten at the other
    // one. The pointer is null where no saved definition has the title, and it refers to the three
    // objects above.
    struct Case
    {
        QString title;
        const TSavedQuery *found;
        QString site;
        TSaveVerdict verdict;
    } cases[] = {
        {QStringLiteral("   "), nullptr, QStringLiteral("001"), TSaveVerdict::EmptyTitle},
        {QStringLiteral("Új"), nullptr, QStringLiteral("001"), TSaveVerdict::New},
        {QStringLiteral("Saját"), &own, QStringLiteral("001"), TSaveVerdict::Overwrite},
        {QStringLiteral("Zárt"), &fixed, QStringLiteral("ZENTHO1"), TSaveVerdict::NotModifiable},
        {QStringLiteral("Rendszer"), &builtIn, QStringLiteral("001"), TSaveVerdict::BuiltIn},
        {QStringLiteral("Rendszer"), &builtIn, QStringLiteral("ZENTHO1"), TSaveVerdict::Overwrite},
    };
    // The verdicts are compared as whole numbers, so that a failure prints values that can be
    // looked up.
    for (const Case &c : cases)
        EXPECT_EQ(int(SaveVerdict(c.title, c.found, c.site)), int(c.verdict)) << c.title.toStdString();
    // Deleting follows the same two conditions as overwriting: the definition must be open to
    // changes, and a system key stands in the way except at the second site.
    EXPECT_FALSE(DeleteRefused(own, QStringLiteral("001")));
    EXPECT_TRUE(DeleteRefused(fixed, QStringLiteral("ZENTHO1")));
    EXPECT_TRUE(DeleteRefused(builtIn, QStringLiteral("001")));
    EXPECT_FALSE(DeleteRefused(builtIn, QStringLiteral("ZENTHO1")));
}

TEST(AccountingQueryRules, TechnicalColumnsAndValueLevel)
{
    // The name of the document id is written in small letters here, while the result carries it in
    // capitals, so the comparison must not depend on the case.
    for (const char *name : {"GRSORX", "kakuk_id_oszlop", "REPLACE_ID", "TETEL_ID", "DATEGR"})
        EXPECT_TRUE(IsTechnicalColumn(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(IsTechnicalColumn(QStringLiteral("C0")));
    TDimenzioLeiroRec dim;
    dim.WT = QStringLiteral("FKV_FORGALOM");
    dim.WO = QStringLiteral("kont_bizszam");
    dim.IT = u'C';
    QString sql;
    // For a descriptor of this type the statement trims the column's value and leaves out the rows
    // where it is null, so the tree gets no empty entry from missing values.
    ASSERT_TRUE(ValueLevelSql(dim, sql));
    EXPECT_TRUE(sql.contains(QStringLiteral("rtrim(kont_bizszam) as id"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("from FKV_FORGALOM where kont_bizszam is not null")));
    // Table and column names become part of the statement's text, as they cannot be bound as
    // parameters. A name with more in it than a plain name is therefore refused, and the text left
    // by the earlier successful call is emptied, so that no caller runs it by mistake.
    dim.WO = QStringLiteral("kont_bizszam) from dual; --");
    EXPECT_FALSE(ValueLevelSql(dim, sql));
    EXPECT_TRUE(sql.isEmpty());
}

// The server delivers the result's statement in three texts, and the filter of the kind has to be
// worked into them without changing anything else. The expected texts include the exact blanks,
// since the filter is put directly behind the keyword.
TEST(AccountingQueryRules, KindFiltersGoBehindEveryWhere)
{
    // There are two forms of one filter. Behind a WHERE already there it must end with "and", as
    // the old condition follows it; where there is none, the second form brings its own WHERE and
    // closes the text.
    const QString posted = QStringLiteral(
        " fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and fkv_forgalom.kont_status ='K' and ");
    const QString postedTail = QStringLiteral(
        " where fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and fkv_forgalom.kont_status ='K'");
    // The first record is rewritten by the call and then compared with the second. The letter is
    // that of the kind, as KindLetter reads it from the flags.
    struct Case
    {
        TResultTexts in;
        QChar letter;
        TResultTexts out;
    } cases[] = {
        // A subquery's keyword the server marks stays free of the filter and reads WHERE.
        {{QStringLiteral("select a, (select 1 from x w2here y = 1)"), QStringLiteral(" from fkv_forgalom"),
          QStringLiteral(" Where b = 1")},
         u'S',
         {QStringLiteral("select a, (select 1 from x where y = 1)"), QStringLiteral(" from fkv_forgalom"),
          QStringLiteral(" Where") + posted + QStringLiteral(" b = 1")}},
        // Without any WHERE the condition closes the last non-empty text.
        {{QStringLiteral("select a"), QStringLiteral(" from fkv_forgalom"), QString()},
         u'B',
         {QStringLiteral("select a"), QStringLiteral(" from fkv_forgalom") + postedTail, QString()}},
        {{QStringLiteral("select a from fkv_forgalom"), QString(), QString()},
         u'S',
         {QStringLiteral("select a from fkv_forgalom") + postedTail, QString(), QString()}},
        // Kind 'T' takes no condition at all; the marked keyword is still mended.
        {{QStringLiteral("select a"), QStringLiteral(" from x W2HERE b = 1"), QString()},
         u'T',
         {QStringLiteral("select a"), QStringLiteral(" from x WHERE b = 1"), QString()}},
    };
    // The loop takes a changeable reference because the call works on c.in itself. The three texts
    // are compared one by one, so a filter that lands in the wrong text fails as well as a missing
    // one.
    for (Case &c : cases) {
        InsertPostedFilter(c.in, c.letter);
        EXPECT_EQ(c.in.select, c.out.select);
        EXPECT_EQ(c.in.from, c.out.from);
        EXPECT_EQ(c.in.where, c.out.where);
    }
    // Two WHEREs of one text both take the filter.
    TResultTexts two{QStringLiteral("select 1"), QStringLiteral(" from a where x in (select y from b where z = 1)"),
                     QString()};
    InsertPostedFilter(two, u'S');
    // The status condition occurs once in a filter, so two occurrences mean two filters: one
    // behind the outer WHERE and one behind that of the subquery. Without the second, the subquery
    // would still read rows that are not posted.
    EXPECT_EQ(two.from.count(QStringLiteral("kont_status ='K'")), 2);

    // The opening items' filter asks for the document type N where the posted one asks for the
    // status K. It ends with "and" for the same reason.
    const QString opening =
        QStringLiteral(" fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and fkv_forgalom.bizonylattipus ='N' and ");
    TResultTexts inSelect{QStringLiteral("select a where b = 1 where c = 2"), QStringLiteral(" from x where d = 1"),
                          QString()};
    // Unlike the posted filter this one goes in once. With a WHERE in the select text it stands
    // behind the first one there, together with a further status condition; the second WHERE of
    // that text and the one in the from text stay as they were.
    InsertOpeningFilter(inSelect);
    EXPECT_EQ(inSelect.select, QStringLiteral("select a where") + opening + QStringLiteral("kont_status <>'V' and   b = 1 where c = 2"));
    EXPECT_EQ(inSelect.from, QStringLiteral(" from x where d = 1"));
    TResultTexts inWhere{QStringLiteral("select a"), QStringLiteral(" from x"), QStringLiteral(" where d = 1")};
    // With the WHERE in the where text the filter is put there, without the further status
    // condition of the select text.
    InsertOpeningFilter(inWhere);
    EXPECT_EQ(inWhere.where, QStringLiteral(" where") + opening + QStringLiteral(" d = 1"));
    TResultTexts none{QStringLiteral("select a"), QStringLiteral(" from x"), QString()};
    // With no WHERE at all the condition closes the from text, the last one that is not empty, and
    // brings its own keyword.
    InsertOpeningFilter(none);
    EXPECT_EQ(none.from, QStringLiteral(" from x where fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null "
                                        "and fkv_forgalom.bizonylattipus ='N' "));
}

// Which summaries can be chosen depends on the one a column has now, and which are shown depends
// on whether it holds dates. The window's menu and the header popup rest on these two sets of
// answers.
TEST(AccountingQueryRules, SummaryCommandsByType)
{
    // The flags behind type and date say which commands are enabled. With a monthly summary, M,
    // the yearly and daily ones and the removal remain; with a plain one, F, the removal alone. A
    // blank type has nothing to remove.
    struct Case
    {
        char type;
        bool date;
        bool plain, yearly, monthly, daily, remove;
    } cases[] = {{' ', false, true, true, true, true, false}, {' ', true, true, true, true, true, false},
                 {'D', true, false, true, true, false, true},  {'F', false, false, false, false, false, true},
                 {'M', true, false, true, false, true, true},  {'Y', true, false, false, true, true, true}};
    for (const Case &c : cases) {
        const TSummaryCommands s = SummaryCommands(QChar(c.type), c.date);
        EXPECT_EQ(s.plain, c.plain) << c.type;
        EXPECT_EQ(s.yearly, c.yearly) << c.type;
        EXPECT_EQ(s.monthly, c.monthly) << c.type;
        EXPECT_EQ(s.daily, c.daily) << c.type;
        EXPECT_EQ(s.remove, c.remove) << c.type;
        // Showing is decided by the date flag alone. The plain command of an unsummarised date
        // column is therefore enabled but not shown, as the second row of the table has it.
        EXPECT_EQ(s.showPlain, !c.date) << c.type;
        EXPECT_EQ(s.showDates, c.date) << c.type;
    }
}

// The window exists once and is reached through Instance(). The helpers put rows straight into the
// server's tables and steer the tree by keys and search. Those that use ASSERT end only themselves
// when it fails, so a case has to look at HasFatalFailure() after calling them before it goes on.
class AccountingQueries : public accountingtest::AccountingSession
{
protected:
    // A window left open would still have its changed definition, and closing it would ask about
    // saving; No is set as the standing answer for that. The instance does not have to be gone
    // when close() returns, so its end is awaited before the session below it is taken down.
    void TearDown() override
    {
        if (TKMLekerdezesForm *w = TKMLekerdezesForm::Instance()) {
            dialogs.setDefaultAnswer(mrNo);
            w->close();
            QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);
        }
        AccountingSession::TearDown();
    }
    // Goes through the same named opener as the menu, so entry 9 asks for "Open_KMLekerdezes_9".
    // With the window already open the same object comes back in the new mode. The result is null
    // if no window came up, which the cases check first.
    TKMLekerdezesForm *openEntry(int entry)
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMLekerdezes_%1").arg(entry), {},
                             QStringLiteral("accounting"));
        return TKMLekerdezesForm::Instance();
    }
    // Posted invoice items with a document number of this case's own.
    QString postItems(const QString &status, int count)
    {
        // A random six-digit number with the year of the session's clock, for example
        // Q123456/2026, keeps these rows apart from those already in the database, so that a
        // criterion on the number finds this case's rows alone.
        const QString number = QStringLiteral("Q%1/%2").arg(QRandomGenerator::global()->bounded(100000, 999999))
                                   .arg(qiro::ClockToday().year());
        // The amounts rise by a thousand: a count of 3 gives 1000, 2000 and 3000. Each id is taken
        // from the table within the insert itself, so several calls in one case do not get in each
        // other's way.
        for (int i = 0; i < count; ++i)
            serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, "
                                     "kont_status, dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select "
                                     "max(kont_id) + 1 from fkv_forgalom), 'T', '%1', %2, '%3', '311', '001', 'S')")
                          .arg(number)
                          .arg(1000 * (i + 1))
                          .arg(status));
        return number;
    }
    // A received invoice waiting on the tray: its head and one item per amount.
    void trayInvoice(const QString &id, const QString &number, const QDate &day, const QList<int> &amounts)
    {
        // The head goes into the staging tables, not into the turnover table that postItems fills,
        // which is why the two helpers feed different kinds of the window.
        serverSql(QStringLiteral("insert into tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                 "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, k_ugyi_id) "
                                 "values ('%1', '001', 'K', 'N', 1, '%2', '%3', 1)")
                      .arg(id, accountingtest::SqlDay(day), number));
        // The items are numbered behind the head's id, so head 001.QT1 gets 001.QT1.1, 001.QT1.2
        // and so on. The result shows one row per item, and an invoice given no amounts would have
        // a head without rows.
        for (int i = 0; i < amounts.size(); ++i)
            serverSql(QStringLiteral("insert into tmp_talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, "
                                     "t_sztorzs_megnevezes, k_jogc_id, fkv_osszeg, k_afakod_id) values ('%1.%2', '%1', "
                                     "'Alkatrész', '913001', %3, 1)")
                          .arg(id)
                          .arg(i + 1)
                          .arg(amounts.at(i)));
    }
    // A number of this case's own for waiting documents.
    static QString waitingNumber()
    {
        // The letters QT keep these numbers apart from those of postItems, where a digit follows
        // the Q.
        return QStringLiteral("QT%1/%2").arg(QRandomGenerator::global()->bounded(100000, 999999))
            .arg(qiro::ClockToday().year());
    }
    // Looks for the end of the trimmed text, since a row's text is more than the bare name. The
    // first match counts, and the index runs from the top of the list, path rows included; -1
    // means that the name is not on the page shown.
    static int rowOf(TKMLekerdezesForm *w, const QString &text)
    {
        for (int i = 0; i < w->lbDim->count(); ++i)
            if (w->lbDim->item(i)->text().trimmed().endsWith(text))
                return i;
        return -1;
    }
    // A copy of the criteria list as it stands, so that a case can keep it and compare it after
    // the window has changed.
    static QStringList whereLines(TKMLekerdezesForm *w)
    {
        QStringList out;
        for (int i = 0; i < w->lbWhere->count(); ++i)
            out << w->lbWhere->item(i)->text();
        return out;
    }
    // Opens the dimension of the open kind by its name.
    void openDimension(TKMLekerdezesForm *w, const QString &name)
    {
        const int row = rowOf(w, name);
        // A missing name stops the helper here. Without that, row -1 would be made current and the
        // key would go to whatever the list does with it.
        ASSERT_GE(row, 0) << name.toStdString();
        w->lbDim->setCurrentRow(row);
        QTest::keyClick(w->lbDim, Qt::Key_Right);
    }
    // Picks a value of the open dimension by quick search and selects it with Insert.
    void selectValue(TKMLekerdezesForm *w, const QString &value, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     Qt::Key key = Qt::Key_Insert)
    {
        // Typing adds to what is in the box, so the last search is cleared first. The search moves
        // the list to the closest row, which need not be the value wanted; both asserts make sure
        // that a value and not a path row is current before the key goes to it.
        w->edSearch->clear();
        QTest::keyClicks(w->edSearch, value);
        ASSERT_GE(w->lbDim->currentRow(), w->PathCount());
        ASSERT_EQ(w->Rows().at(w->lbDim->currentRow()).value, value);
        // The key goes to the list, not to the search box. Insert selects the value, Delete takes
        // the choice back, and with Ctrl an Insert takes the whole branch.
        QTest::keyClick(w->lbDim, key, mods);
    }
    int resultRows(TKMLekerdezesForm *w) const
    {
        // A result that is not open gives -1, so a query that has not run can be told from one
        // that ran and found nothing.
        return w->Result()->Active() ? w->Result()->RecordCount() : -1;
    }
};

// One window is led through three menu entries. It has to take over mode, key, kind, buttons and
// title with each, and leave nothing of the entry before.
TEST_F(AccountingQueries, MenuModesOpenOneWindowOnTheirBuiltInDefinitions)
{
    TKMLekerdezesForm *w = openEntry(9);
    ASSERT_NE(w, nullptr);
    // With the sync panel and every command shown it still fits a small screen.
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSizeHint().height(), 768);
    EXPECT_EQ(w->Mode(), 101);
    EXPECT_EQ(w->ModeKey(), QStringLiteral("RTSZ"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lekérdezések - Tálcára érkezett számlák"));
    // isVisibleTo(w) tells whether the panel would show if the window did, so the answer does not
    // hang on the window being on the screen.
    EXPECT_TRUE(w->pnlSync->isVisibleTo(w));
    EXPECT_EQ(w->KindType(), 14);
    // The path down to the kind stays at the top; the kind's dimensions follow.
    ASSERT_EQ(w->PathCount(), 2);
    EXPECT_EQ(w->Rows().at(0).name, QStringLiteral("Tálcára érkezett könyveletlen bizonylatok"));
    EXPECT_EQ(w->Rows().at(1).name, QStringLiteral("Számlák"));
    // Rows 0 and 1 are the path, so a dimension of the kind can stand at row 2 at the earliest.
    EXPECT_GE(rowOf(w, QStringLiteral("Bizonylatszám")), 2);
    // The tray invoices may be posted and posted automatically, not entered anew.
    EXPECT_TRUE(w->btnKontir->isVisibleTo(w));
    EXPECT_TRUE(w->btnAutKontir->isVisibleTo(w));
    EXPECT_FALSE(w->btnUjFelvitel->isVisibleTo(w));
    const QString reportId = w->ReportId();
    // The expected id is read from the server by the system key, so the case does not depend on
    // the number the definition has there.
    EXPECT_EQ(reportId, serverValue(QStringLiteral("select riport_fej_id from rip_report where zentho_id = 'RTSZ'")));
    const QList<Sent> sent = takeSent();
    // The built-in definition is loaded once by opening. A second call would mean that the window
    // read it twice.
    ASSERT_EQ(procedureCalls(sent, QStringLiteral("RIP.LOAD")).size(), 1);
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("RIP.LOAD")).first().value(QStringLiteral("PRIPORTFEJID")).toVariant().toString(),
              reportId);

    // A second entry brings the same window forward on its own mode.
    EXPECT_EQ(openEntry(8), w);
    // Menu entry 8 stands for mode 7. The pointer compared above shows that it is the same window,
    // so what follows checks that the tray's settings are gone: no sync panel, a new entry
    // offered, automatic posting not.
    EXPECT_EQ(w->Mode(), 7);
    EXPECT_EQ(w->ModeKey(), QStringLiteral("RKSV"));
    EXPECT_FALSE(w->pnlSync->isVisibleTo(w));
    EXPECT_EQ(w->KindType(), 8);
    EXPECT_TRUE(w->btnUjFelvitel->isVisibleTo(w));
    EXPECT_FALSE(w->btnAutKontir->isVisibleTo(w));

    // The user queries load nothing; clearing leaves no kind and blank flags.
    EXPECT_EQ(openEntry(1), w);
    // Mode 0 has no key and therefore no definition to load. Title, kind, flags and buttons must
    // fall back to their empty state.
    EXPECT_TRUE(w->ModeKey().isEmpty());
    EXPECT_EQ(w->KindType(), 0);
    EXPECT_EQ(w->KindFlags(), BlankKindFlags());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lekérdezések"));
    EXPECT_FALSE(w->btnKontir->isVisibleTo(w));
    EXPECT_FALSE(w->btnLekerdezes->isVisibleTo(w));
    // An empty set of criteria is shown as one line of its own, so the list is not empty even
    // then. Cases that count its lines have to reckon with it.
    EXPECT_EQ(whereLines(w), QStringList{QStringLiteral("Minden dimenzió, minden érték")});
}

// The posting window asks TAccountingServices, which looks at the query window if one is open. The
// case walks through the answers: no window, two kinds, then the three states of the interval.
TEST_F(AccountingQueries, ThePostingWindowReadsTheOpenWindowsGroupAndDate)
{
    // Without the window: no group, and today for a new own document.
    ASSERT_EQ(TKMLekerdezesForm::Instance(), nullptr);
    // -1 stands for no group, which can be told from the groups 1 and 4 seen below.
    EXPECT_EQ(TAccountingServices::QueriesWindowMainDimGroup(), -1);
    EXPECT_EQ(TAccountingServices::QueriesWindowDate(), qiro::ClockToday());
    // The posted invoices (group 1), then the tray's (group 4): the window's own group.
    const struct
    {
        int entry, group;
    } entries[] = {{3, 1}, {9, 4}};
    // Both entries are shown by the same window, so the service has to answer for its present kind
    // and not for the one it was first opened with.
    for (const auto &e : entries) {
        TKMLekerdezesForm *w = openEntry(e.entry);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->KindGroup(), e.group) << e.entry;
        EXPECT_EQ(TAccountingServices::QueriesWindowMainDimGroup(), e.group) << e.entry;
    }
    // Its date: the end of the interval it queries, else its start.
    TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
    // Two different days in the past, neither of them today, so each of the three possible answers
    // can be recognised.
    const QDate from = qiro::ClockToday().addDays(-40), to = qiro::ClockToday().addDays(-10);
    // The interval is given as two texts of the form yyyyMMdd, and an empty text means that this
    // end is open. With both given the later day counts, with the start alone the start.
    w->SetPeriod(from.toString(QStringLiteral("yyyyMMdd")), to.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(TAccountingServices::QueriesWindowDate(), to);
    w->SetPeriod(from.toString(QStringLiteral("yyyyMMdd")), QString());
    EXPECT_EQ(TAccountingServices::QueriesWindowDate(), from);
    // With neither end known the answer is the session's day again, the same as without a window.
    w->SetPeriod(QString(), QString());
    EXPECT_EQ(TAccountingServices::QueriesWindowDate(), qiro::ClockToday());
}

// One kind, three numbers. The case follows a choice from the key press to the call sent, the
// state of the row, the line in the criteria list and the number of result rows, and then takes it
// all back.
TEST_F(AccountingQueries, CriteriaGoToTheServerAndNarrowTheResult)
{
    // The numbers of items differ, 2 and 3, so the row counts tell which choices took effect: 2
    // for the first number, 5 for both. The third number has an unposted item.
    const QString first = postItems(QStringLiteral("K"), 2);
    const QString second = postItems(QStringLiteral("K"), 3);
    const QString waiting = postItems(QStringLiteral("N"), 1);
    // A corrected item of the same number is not a posted item any more.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "bizonylattipus, ki_javit) values ((select max(kont_id) + 1 from fkv_forgalom), 'T', '%1', "
                             "7, 'K', 'S', 1)")
                  .arg(first));
    // A cash item of the same number belongs to another kind.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "bizonylattipus) values ((select max(kont_id) + 1 from fkv_forgalom), 'K', '%1', 5, 'K', "
                             "'P')")
                  .arg(first));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->KindType(), 4);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    // takeSent hands over what was sent since it was last asked. Called here, it drops the traffic
    // of opening the window, so that the next call holds the selection's own.
    takeSent();
    selectValue(w, first);
    ASSERT_FALSE(HasFatalFailure());
    QList<Sent> sent = takeSent();
    QList<QJsonObject> applied = procedureCalls(sent, QStringLiteral("RIP.WHERE_APPLY"));
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.first().value(QStringLiteral("PERTEK")).toString(), first);
    // The value N goes with a selection; taking a choice back sends the same call with the other
    // value, as the case of the branch shows.
    EXPECT_EQ(applied.first().value(QStringLiteral("PERTEK_MINUSZ")).toString(), QStringLiteral("N"));
    // The rows' states are asked from the server after the choice. How often depends on the rows
    // shown, so at least one call is expected.
    EXPECT_GE(procedureCalls(sent, QStringLiteral("RIP.GET_SELECTION_STATE")).size(), 1);
    // The states met in these cases are 0 for not chosen, 1 for chosen itself, 2 for something
    // below it chosen and 3 for covered by a chosen branch.
    EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).selState, 1);
    // A chosen value stands out in bold like the path rows; an unchosen one does not.
    EXPECT_TRUE(w->lbDim->currentItem()->font().bold());
    EXPECT_TRUE(w->lbDim->item(0)->font().bold());
    // The check starts behind the path rows, which are bold whatever their state.
    for (int r = w->PathCount(); r < w->lbDim->count(); ++r) {
        if (w->Rows().at(r).selState == 0) {
            EXPECT_FALSE(w->lbDim->item(r)->font().bold()) << r;
        }
    }
    EXPECT_EQ(whereLines(w), (QStringList{QStringLiteral("Számlák"),
                                          QStringLiteral("Bizonylatszám ="), QStringLiteral("     ") + first + QStringLiteral("   ")}));

    // With a criterion set the refresh button runs the query. The corrected item and the cash item
    // of the same number must stay out, so two of the four rows come.
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    EXPECT_EQ(resultRows(w), 2);
    // A second value of the same dimension is an alternative.
    selectValue(w, second);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList lines = whereLines(w);
    // The kind, the dimension and one line for each value. The second value adds no heading of its
    // own, and the "vagy" stands at the end of the line before it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" vagy"))) << lines.at(2).toStdString();
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    EXPECT_EQ(resultRows(w), 5);
    // The posted kind neither offers the number of waiting items only nor shows them.
    w->edSearch->clear();
    QTest::keyClicks(w->edSearch, waiting);
    const int found = w->lbDim->currentRow();
    // The search may end on the path or on another number, but not on the waiting one: the list of
    // values is narrowed to posted items like the result.
    EXPECT_TRUE(found < w->PathCount() || w->Rows().at(found).value != waiting);
    EXPECT_EQ(resultRows(w), 5);

    // Unselecting both empties the criteria again.
    selectValue(w, first, Qt::NoModifier, Qt::Key_Delete);
    // Delete takes back one value at a time. With the last one gone the lines of the dimension and
    // of the kind go too, and the list is back at its single line.
    selectValue(w, second, Qt::NoModifier, Qt::Key_Delete);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(whereLines(w), QStringList{QStringLiteral("Minden dimenzió, minden érték")});
    EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).selState, 0);
    EXPECT_FALSE(w->lbDim->currentItem()->font().bold());
}

// The tray kind reads the staged invoices. The case goes from the rows and their hidden marks over
// the stored column widths to the spreadsheet.
TEST_F(AccountingQueries, TrayKindShowsTheWaitingItems)
{
    // A received invoice of three items; posted and unposted turnover rows are no tray.
    const QString waiting = waitingNumber();
    trayInvoice(QStringLiteral("001.QT1"), waiting, qiro::ClockToday(), {1000, 2000, 3000});
    postItems(QStringLiteral("N"), 2);
    postItems(QStringLiteral("K"), 1);
    TKMLekerdezesForm *w = openEntry(9);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, waiting);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    // One row for each item of the invoice, not one for the document.
    ASSERT_EQ(resultRows(w), 3);
    // An error report of the window names the statement the result ran.
    {
        // The object becomes the module's instance while it lives, as the check on the pointer
        // shows, and goes at the end of the block. The query is run again inside the block because
        // the statement is handed over when it runs.
        TTvxDataModule errorReports;
        QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
        ASSERT_EQ(resultRows(w), 3);
        TTvxDataModule *reports = TTvxDataModule::Instance();
        ASSERT_EQ(reports, &errorReports);
        ASSERT_FALSE(w->Result()->Sql().isEmpty());
        EXPECT_EQ(reports->Values.UserSqlText, w->Result()->Sql().first());
        EXPECT_TRUE(reports->Values.UserSqlText.contains(waiting) ||
                    reports->Values.UserSqlText.contains(QStringLiteral("from"), Qt::CaseInsensitive));
    }
    // The columns of the built-in definition carry the dimensions' names.
    QStringList captions;
    for (int i = 0; i < w->tv->VisibleColumnCount(); ++i)
        captions << w->tv->VisibleColumns(i)->Caption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Bizonylatszám"), QStringLiteral("Főkönyvi szám"),
                                     QStringLiteral("Telephely"), QStringLiteral("Összeg")}));
    // The row marks and the tray document and item are there, hidden: none of these
    // waiting items is posted or a collector.
    EXPECT_EQ(w->tv->ColumnCount(), 8);
    // The kinds of the rows are 0 for a plain one, 1 for an item whose document is already posted
    // and 2 for a collector row. The last two appear in the case of the monthly summary.
    EXPECT_EQ(w->RowKinds(), (QList<int>{0, 0, 0}));
    EXPECT_TRUE(w->pnlLegend->isVisibleTo(w));
    // No document has been handed to the posting window yet, so there is no current one, although
    // a row is focused.
    EXPECT_EQ(w->CurrentDocId(), QString());
    // The hidden column holds the id of the head, 001.QT1, and not of the item, 001.QT1.1. This is
    // what lets a command on an item's row find its document.
    EXPECT_EQ(RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"), QStringLiteral("001.QT1"));
    // A refresh keeps the widths of the definition's columns; the hidden technical ones
    // have none to keep.
    w->tv->GetColumn(1)->SetWidth(123);
    takeSent();
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    ASSERT_EQ(resultRows(w), 3);
    // A refresh first stores the widths of the old columns and then builds new ones, which is why
    // a query run sends width calls at all.
    const QList<QJsonObject> widthCalls = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_WIDTH"));
    QStringList widthsSaved;
    for (const QJsonObject &call : widthCalls)
        widthsSaved << QString::number(call.value(QStringLiteral("PINDEX")).toInt());
    ASSERT_FALSE(widthCalls.isEmpty());
    // Each column named by its id, in the screen's order.
    EXPECT_EQ(widthsSaved.join(u','),
              serverValue(QStringLiteral("select group_concat(column_id, ',') from (select column_id from "
                                         "rip_screen_column where screen_id = '%1' order by pos)")
                              .arg(widthCalls.first().value(QStringLiteral("PSCREEN_ID")).toString())));
    // The column at index 1 of the grid is position 2 of the definition: the grid counts from 0
    // and the server from 1.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select scr_width from rip_screen_column where screen_id = '%1' and pos = 2")
                      .arg(widthCalls.first().value(QStringLiteral("PSCREEN_ID")).toString())),
              QStringLiteral("123"));

    // "Tábláz&at" writes the rows to the chosen spreadsheet file and opens it.
    QTemporaryDir dir;
    // The directory and the file written into it are removed when the object goes, also when an
    // assertion ends the case early.
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("talca.xlsx"));
    QStringList opened;
    // Opening the finished file would start a program on the machine. The hook records the name
    // instead, and the guard puts the old one back on whatever way the case ends.
    const auto previousOpen = GridOpenFileHook();
    GridOpenFileHook() = [&](const QString &name) { opened << name; };
    const auto restore = qScopeGuard([&] { GridOpenFileHook() = previousOpen; });
    {
        qiro::test::OnModal<QFileDialog> d([&](QFileDialog *f) {
            // The name belongs to the line edit inside Qt's own file dialog. A dialog of the
            // platform has no such child, in which case the handler would stop at the next line.
            auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        ASSERT_TRUE(w->btnTablazat->isEnabled());
        QTest::mouseClick(w->btnTablazat, Qt::LeftButton);
        EXPECT_TRUE(d.answered());
    }
    EXPECT_EQ(opened, QStringList{file});
    // The header, the rows and the amounts' footer sum.
    const QList<QStringList> sheet = qiro::test::readXlsx(file);
    // One header line, three items and the footer with the sum make five lines.
    ASSERT_EQ(sheet.size(), 5);
    EXPECT_EQ(sheet.at(0).value(0), QStringLiteral("Bizonylatszám"));
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(sheet.at(r).value(0), waiting) << r;
}

// The hint line tells the keys of the panel the focus enters; Ctrl+Enter and
// Shift+Ctrl+Enter walk the controls; the criteria list is as high as its lines; back in
// the window the tree's search starts anew and the commands follow the rights of now.
TEST_F(AccountingQueries, TheHintLineFollowsThePanelsAndTheWindowTakesUpWhereItStands)
{
    // Two invoices, so that two values can be chosen further down and the criteria list grows to
    // four lines.
    const QString first = waitingNumber(), second = waitingNumber();
    trayInvoice(QStringLiteral("001.QH1"), first, qiro::ClockToday(), {1000});
    trayInvoice(QStringLiteral("001.QH2"), second, qiro::ClockToday(), {2000});
    TKMLekerdezesForm *w = openEntry(9);
    ASSERT_NE(w, nullptr);
    // Focus can be given only to controls of an active window, and the hints hang on the focus.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    // The expected texts are beginnings, as the line may go on after them. An empty text means
    // that the panel has no hint.
    const struct
    {
        const char *panel;
        QWidget *control;
        const char *hint;
    } panels[] = {
        {"tree", w->lbDim, "Nyitás<ENTER>, Zárás<BALRA>, Kijelölés<INSERT>"},
        {"criteria", w->lbWhere, ""},
        {"result", w->tv, "Kontírozás<CTRL+K>, Lekérdezés futtatása<CTRL+L>,"},
        {"result buttons", w->btnUjOszlop, "Kontírozás<CTRL+K>"},
        {"bottom", w->btnMentes, "Betöltés<CTRL+B>, Mentés<CTRL+M>, Kijelölések törlése<CTRL+T>, Kilépés<ESC> "
                                 "Következő mező<CTRL+ENTER>,"},
        {"search", w->edSearch, "Nyitás<ENTER>"},
    };
    for (const auto &p : panels) {
        p.control->setFocus();
        // The focus may arrive some time after it was asked for, so it is awaited before the hint
        // is read.
        QIRO_WAIT_TRUE(p.control->hasFocus(), 5000);
        EXPECT_TRUE(w->lblHint->text().startsWith(QString::fromUtf8(p.hint)))
            << p.panel << ": " << w->lblHint->text().toStdString();
        // A text starts with the empty text whatever it is, so the check above says nothing for
        // the criteria panel. This one does: the line is empty exactly where the table has no
        // text.
        EXPECT_EQ(w->lblHint->text().isEmpty(), *p.hint == 0) << p.panel;
    }
    // From the search box on to the next control and back.
    QTest::keyClick(w->edSearch, Qt::Key_Return, Qt::ControlModifier);
    // Which control follows is left open; it must be a different one, and the way back from it
    // must end in the search box.
    QWidget *next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, w->edSearch);
    QTest::keyClick(next, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->edSearch);

    // Two numbers chosen: the kind, the dimension and its two values; cleared: one line.
    const int oneLine = w->lbWhere->maximumHeight();
    openDimension(w, QStringLiteral("Bizonylatszám"));
    selectValue(w, first);
    selectValue(w, second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(w->lbWhere->count(), 4);
    const int fourLines = w->lbWhere->maximumHeight();
    // The height grows with the lines but has a limit of 150. More than twice the single line is
    // asked for, and not four times, since a frame around the lines does not grow with them.
    EXPECT_GT(fourLines, oneLine * 2);
    EXPECT_LE(fourLines, 150);
    // Summary rows only, switched on; clearing (without saving) switches them off too.
    QTest::mouseClick(w->cbOsszegzoSor, Qt::LeftButton);
    ASSERT_TRUE(w->cbOsszegzoSor->isChecked());
    // The switch for non-zero amounts belongs to the summary rows and appears with them, so it has
    // to vanish when clearing turns these off.
    ASSERT_TRUE(w->cbNemNullas->isVisibleTo(w));
    // Clearing a changed definition asks about saving. The standing No lets it go through without
    // a save dialog.
    dialogs.setDefaultAnswer(mrNo);
    QTest::mouseClick(w->btnTorles, Qt::LeftButton);
    ASSERT_EQ(w->lbWhere->count(), 1);
    EXPECT_EQ(w->lbWhere->maximumHeight(), oneLine);
    EXPECT_FALSE(w->cbOsszegzoSor->isChecked());
    EXPECT_FALSE(w->cbNemNullas->isVisibleTo(w));

    // Away and back: the search typed before is gone, the right taken meanwhile counts.
    w = openEntry(8);
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    ASSERT_TRUE(w->btnUjFelvitel->isEnabled());
    w->edSearch->clear();
    QTest::keyClicks(w->edSearch, QStringLiteral("Q"));
    ASSERT_EQ(w->edSearch->text(), QStringLiteral("Q"));
    // The rights are one text parted by commas and hold for the whole session, so the guard has to
    // bring the old text back even after a failed assertion.
    const QString rights = UserRights();
    const auto giveBack = qScopeGuard([&] { SetUserRights(rights); });
    QStringList without = rights.split(u',', Qt::SkipEmptyParts);
    without.removeIf([](const QString &right) {
        return right.trimmed().compare(u"konyvfunc_ins_svegyes", Qt::CaseInsensitive) == 0;
    });
    // Shows that the right was there to be taken away. Had it been missing from the start, the
    // disabled button at the end would prove nothing.
    ASSERT_LT(without.size(), rights.split(u',', Qt::SkipEmptyParts).size());
    SetUserRights(without.join(u','));
    // The window looks at the rights when it is activated. Another window has to take the
    // activation first, as activating an already active window changes nothing.
    QWidget other;
    ASSERT_TRUE(qiro::test::showAndActivate(&other));
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    EXPECT_TRUE(w->edSearch->text().isEmpty());
    EXPECT_FALSE(w->btnUjFelvitel->isEnabled());
}

// Cases on what is done with a row of the tray. The window acts on the document a row belongs to,
// so the helpers speak in the ids of the hidden document column, which repeats for an invoice of
// several items.
class TrayDocumentActions : public AccountingQueries
{
protected:
    // Opens the tray invoices narrowed to the number and runs the result.
    TKMLekerdezesForm *openTray(const QString &number)
    {
        TKMLekerdezesForm *w = openEntry(9);
        if (!w)
            return nullptr;
        // The two helpers may fail without ending this one. That is why the cases check the
        // pointer and HasFatalFailure() as well: a window alone does not mean that the number was
        // chosen.
        openDimension(w, QStringLiteral("Bizonylatszám"));
        selectValue(w, number);
        QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
        return w;
    }
    static QStringList shownDocuments(TKMLekerdezesForm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->Result();
        // Reading the rows moves the cursor of the result and with it the focused row. The place
        // is kept and set again, so asking what is shown does not change which document a
        // following command would take.
        const int at = q->RecNo();
        for (q->First(); !q->Eof(); q->Next())
            out << RepFieldText(q, "KAKUK_ID_OSZLOP");
        q->SetRecNo(at);
        return out;
    }
    // Reads at the cursor of the result, which follows the focused row of the grid.
    static QString focusedDocument(TKMLekerdezesForm *w) { return RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"); }
    // Counts the heads in the staging table. Several invoices of a case share one number, so the
    // count shows how many of them are still waiting.
    int trayHeads(const QString &number)
    {
        return serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_fej where t_szlafej_bizszama = '%1'")
                               .arg(number))
            .toInt();
    }
};

// Posting a row hands its tray document to the posting window; a posted invoice leaves
// the result with every row of it (one per item), and several selected rows are posted in
// turn and read again once.
TEST_F(TrayDocumentActions, PostingHandsOverTheTrayDocumentAndTakesAPostedRowOff)
{
    const QString number = waitingNumber();
    // Two documents under one number: the first has two items and so two rows, the second has one.
    trayInvoice(QStringLiteral("001.QP1"), number, qiro::ClockToday(), {1000, 2000});
    trayInvoice(QStringLiteral("001.QP2"), number, qiro::ClockToday(), {3000});
    QList<TPostingWindowRequest> opened;
    const auto previous = TAccountingServices::ShowPostingSlot();
    // The request is passed by reference, and the window reads the answer from it. Here the
    // document is reported as booked. The copy in the list is taken before that, so it holds the
    // request as it was sent.
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        r.booked = true;
        return true;
    };
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previous; });
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shownDocuments(w), (QStringList{QStringLiteral("001.QP1"), QStringLiteral("001.QP1"),
                                              QStringLiteral("001.QP2")}));
    w->tv->SetFocusedRowIndex(0);
    ASSERT_EQ(focusedDocument(w), QStringLiteral("001.QP1"));
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    // If nothing was handed over the window will have said why, so the messages shown are put into
    // the failure text.
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("S"));
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.QP1"));
    // The document is still in the staging tables, and the posting window has to be told so, as it
    // would look for the id elsewhere otherwise. The pre-posted document further down goes with
    // false.
    EXPECT_TRUE(opened.at(0).temp);
    EXPECT_EQ(w->CurrentDocId(), QStringLiteral("001.QP1"));
    // Both rows of the booked document are gone, though one was focused. They were taken off the
    // shown result, since the server still has them, as the next run proves.
    EXPECT_EQ(shownDocuments(w), QStringList{QStringLiteral("001.QP2")});
    EXPECT_EQ(w->RowKinds().size(), 1);

    // The result read again (the stand-in booked nothing), one row of each document
    // selected: each document in turn, then the result as the server has it.
    w->RunQuery();
    ASSERT_EQ(resultRows(w), 3);
    w->tv->SelectAll();
    // From the selected rows the first one is taken out again. What stays is the second item of
    // 001.QP1 and the item of 001.QP2, one row of each document.
    w->tv->selectionModel()->select(w->tv->model()->index(0, 0),
                                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    opened.clear();
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.QP1"));
    EXPECT_EQ(opened.at(1).key, QStringLiteral("001.QP2"));
    // After a run over several rows the result is read from the server again. Nothing was changed
    // there, so the three rows are back although both documents were reported as booked.
    EXPECT_EQ(resultRows(w), 3);
}

// The result rows' popup and the header's carry the posting commands; its "&Kontírozás",
// Ctrl+K and a double click post the focused row alone, whatever else is selected, and
// "Szín magyarázat" switches the colours' legend in both popups at once.
TEST_F(TrayDocumentActions, ThePopupsAndCtrlKPostTheFocusedRowAloneAndSwitchTheLegend)
{
    // Two invoices of one item each, so a row and a document are the same thing here and the
    // posted id tells which row was taken.
    const QString number = waitingNumber();
    trayInvoice(QStringLiteral("001.QM1"), number, qiro::ClockToday(), {1000});
    trayInvoice(QStringLiteral("001.QM2"), number, qiro::ClockToday(), {2000});
    QList<TPostingWindowRequest> opened;
    const auto previous = TAccountingServices::ShowPostingSlot();
    // Neither booked nor changed is set, so the rows stay, and the three ways of posting below
    // start from the same result.
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    };
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previous; });
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    ASSERT_EQ(shownDocuments(w), (QStringList{QStringLiteral("001.QM1"), QStringLiteral("001.QM2")}));

    // Tray invoices are posted and viewed, not entered anew: so the popups offer them.
    QMenu *rows = w->RowMenu(1);
    ASSERT_NE(rows, nullptr);
    // Asking for the menu of row 1 has moved the focus there, as a right click does. The commands
    // of the popup rely on this, since they work on the focused row.
    EXPECT_EQ(focusedDocument(w), QStringLiteral("001.QM2"));
    // The rows' popup and the header's hold the same action objects, so their state has to be set
    // in one place only.
    for (QMenu *menu : {rows, w->HeaderMenu(0)})
        for (QAction *item : {w->actKontirItem, w->actUjFelvitelItem, w->actLekerdezesItem, w->actSzinMagyarazat})
            EXPECT_TRUE(menu->actions().contains(item)) << item->text().toStdString();
    EXPECT_TRUE(w->actKontirItem->isVisible());
    EXPECT_TRUE(w->actKontirItem->isEnabled());
    EXPECT_FALSE(w->actUjFelvitelItem->isVisible());
    // The action follows the button of the same command. Comparing the two keeps the case valid
    // whether or not the kind allows viewing.
    EXPECT_EQ(w->actLekerdezesItem->isVisible(), w->btnLekerdezes->isVisibleTo(w));
    EXPECT_TRUE(w->sepRowDocuments->isVisible());
    EXPECT_TRUE(w->sepHeaderDocuments->isVisible());

    // Both rows selected, the second focused: each way posts that one only.
    const struct
    {
        const char *how;
        std::function<void()> act;
        const char *document;
    } cases[] = {
        {"popup", [&] { w->RowMenu(1); w->tv->SelectAll(); w->actKontirItem->trigger(); }, "001.QM2"},
        {"Ctrl+K",
         [&] {
             w->tv->SetFocusedRowIndex(1);
             w->tv->SelectAll();
             QTest::keyClick(w->tv, Qt::Key_K, Qt::ControlModifier);
         },
         "001.QM2"},
        {"double click",
         [&] {
             w->tv->SelectAll();
             const QRect first = w->tv->visualRect(w->tv->model()->index(0, w->tv->VisibleColumns(0)->Index()));
             // A real double click begins with a single one, so both are sent. The click moves the
             // focus to the first row, which is why 001.QM1 is expected here and 001.QM2 from the
             // other two ways.
             QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {}, first.center());
             QTest::mouseDClick(w->tv->viewport(), Qt::LeftButton, {}, first.center());
         },
         "001.QM1"},
    };
    for (const auto &c : cases) {
        opened.clear();
        c.act();
        // One request although both rows were selected at the time. The button treats a selection
        // differently and posts its documents in turn.
        ASSERT_EQ(opened.size(), 1) << c.how;
        EXPECT_EQ(opened.at(0).key, QString::fromLatin1(c.document)) << c.how;
        EXPECT_EQ(opened.at(0).kind, QStringLiteral("S")) << c.how;
    }

    // The legend of the row colours follows its switch, which both popups share.
    ASSERT_TRUE(w->pnlLegend->isVisibleTo(w));
    // Triggering the action turns the legend over. A new run of the query must leave it as the
    // user has set it, and a second trigger brings it back.
    w->actSzinMagyarazat->trigger();
    EXPECT_FALSE(w->pnlLegend->isVisibleTo(w));
    EXPECT_FALSE(w->actSzinMagyarazat->isChecked());
    w->RunQuery();
    EXPECT_FALSE(w->pnlLegend->isVisibleTo(w));
    w->actSzinMagyarazat->trigger();
    EXPECT_TRUE(w->pnlLegend->isVisibleTo(w));

    // The finder of posted documents asks for the kind's posting or viewing right.
    const QString rights = UserRights();
    const auto giveBack = qScopeGuard([&] { SetUserRights(rights); });
    // The same window in the mode of the posted invoices, whose kind 4 asks for the two rights
    // taken away below.
    w = openEntry(3);
    ASSERT_TRUE(w->btnKeresBiz->isVisibleTo(w));
    EXPECT_TRUE(w->btnKeresBiz->isEnabled());
    // Posted invoices are not deleted from here: the deletion stays in sight, disabled.
    w->RunQuery();
    ASSERT_GT(resultRows(w), 0);
    EXPECT_TRUE(w->btnBizTorles->isVisibleTo(w));
    EXPECT_FALSE(w->btnBizTorles->isEnabled());
    QStringList without = rights.split(u',', Qt::SkipEmptyParts);
    without.removeIf([](const QString &right) {
        return right.trimmed().compare(u"konyvfunc_szla_kontirozhat", Qt::CaseInsensitive) == 0 ||
               right.trimmed().compare(u"konyvfunc_szla_megtekinthet", Qt::CaseInsensitive) == 0;
    });
    // Exactly the posting and the viewing right are gone. With one of them left the finder would
    // still be offered.
    ASSERT_EQ(without.size() + 2, rights.split(u',', Qt::SkipEmptyParts).size());
    // The rest presupposes a user whose commands do depend on the rights.
    ASSERT_FALSE(IsSuperUser());
    SetUserRights(without.join(u','));
    // The commands take up the new rights with the next run. Ctrl+K must then do nothing too, as
    // it goes past the button and needs the check itself.
    w->RunQuery();
    EXPECT_FALSE(w->btnKeresBiz->isEnabled());
    opened.clear();
    QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
}

// A document the pre-posting batch has taken over waits on the tray until it is booked:
// the tray lists its proposed lines, "Kontírozás" opens it from the accounting tray, a
// window left without booking keeps its rows, and "A&ut.kontirozás" books it and says so.
TEST_F(TrayDocumentActions, APrePostedDocumentWaitsOnTheTrayUntilBookedAndTheBookingSaysSo)
{
    const QString number = waitingNumber();
    // This head stands in the accounting tray, the table without the tmp prefix, and its lines are
    // in the ledger with the status N. The document is therefore known to the ledger but not
    // booked.
    serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                             "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama) values "
                             "('001.QW1', '001', 'K', 'N', 1, '%1', '%2')")
                  .arg(accountingtest::SqlDay(qiro::ClockToday()), number));
    // The numbered places are filled in groups: the id, then side and document number, then the
    // amount, then account and day.
    const QString line = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
        "dim2_kont_datum, dim4_kont_telephely, bizonylattipus, t_szlafej_id) values (%1, '%2', '%3', %4, 'N', '%5', "
        "'%6', '001', 'S', '001.QW1')");
    // 1270 on the debit side against 1000 and 270 on the credit side. The document has to balance,
    // since the automatic posting at the end books it.
    serverSql(line.arg(9649941).arg(QStringLiteral("T"), number).arg(1270).arg(QStringLiteral("311"),
                                                                               accountingtest::SqlDay(qiro::ClockToday())));
    serverSql(line.arg(9649942).arg(QStringLiteral("K"), number).arg(1000).arg(QStringLiteral("911"),
                                                                               accountingtest::SqlDay(qiro::ClockToday())));
    serverSql(line.arg(9649943).arg(QStringLiteral("K"), number).arg(270).arg(QStringLiteral("467"),
                                                                              accountingtest::SqlDay(qiro::ClockToday())));
    QList<TPostingWindowRequest> opened;
    const auto previous = TAccountingServices::ShowPostingSlot();
    // The accountant changes the proposal and leaves with "Mégse".
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        // Changed but not booked: the window has to read the result again and keep the document on
        // the tray.
        r.changed = true;
        return true;
    };
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previous; });
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    // One row for each of the three proposed lines, with the document's id in all of them.
    ASSERT_EQ(shownDocuments(w), (QStringList{QStringLiteral("001.QW1"), QStringLiteral("001.QW1"),
                                              QStringLiteral("001.QW1")}));
    w->tv->SetFocusedRowIndex(0);
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.QW1"));
    // Taken over, it is opened from the accounting tray, not the staging one.
    EXPECT_FALSE(opened.at(0).temp);
    // Not booked, it stays.
    EXPECT_EQ(shownDocuments(w).size(), 3);
    EXPECT_EQ(focusedDocument(w), QStringLiteral("001.QW1"));

    // With rows selected the automatic posting works on the selection. The three rows belong to
    // one document, so it is posted once and the message counts one.
    w->tv->SelectAll();
    dialogs.clear();
    QTest::mouseClick(w->btnAutKontir, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Könyvelt bizonylatok: 1\n  ") + number);
    // The statuses of the three lines, written one after the other, show that the whole document
    // was booked and not just the line in focus.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_status, '') from fkv_forgalom where t_szlafej_id = "
                                         "'001.QW1'")),
              QStringLiteral("KKK"));
    // Booked, it has left the tray.
    EXPECT_EQ(resultRows(w), 0);
}

// A received invoice whose booked copy has other VAT data: the comparison's differences
// come down from the server into the VAT log view before the difference dialog decides;
// closed, the grid stays as it was.
TEST_F(TrayDocumentActions, AReceivedInvoiceWithOtherVatDataShowsTheComparisonFirst)
{
    const QString number = waitingNumber();
    trayInvoice(QStringLiteral("001.QV1"), number, qiro::ClockToday(), {1000});
    // The staged item is given the VAT code 2, while the booked copy entered below has 1 with the
    // same amount. This is the difference the comparison has to report.
    serverSql(QStringLiteral("update tmp_talca_szamla_torzs set k_afakod_id = 2 where t_szlafej_id = '001.QV1'"));
    serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                             "t_biz_all_azonosito, t_szlafej_bizszama) values ('001.QV1', '001', 'K', 'K', '%1')")
                  .arg(number));
    serverSql(QStringLiteral("insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, fkv_osszeg, k_afakod_id) "
                             "values ('001.QV1.1', '001.QV1', 1000, 1)"));
    QStringList shown;
    const auto previousLog = TAccountingServices::ShowVatLogViewSlot();
    // The slot receives the path of a local copy. It is read at once, since it is removed in the
    // same call, and a file that could not be opened leaves a text that fails the later checks.
    TAccountingServices::ShowVatLogViewSlot() = [&](const QString &file, const QString &) {
        QFile f(file);
        shown << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("missing ") + file);
        f.close();
        QFile::remove(file); // the local copy goes to the machine's temporary folder
    };
    QStringList order;
    const auto previousDifferences = TAccountingServices::ShowDocumentDifferencesSlot();
    // Each entry records how many logs had been shown by then, so "after 1" proves that the log
    // came before the dialog. The 0 given back stands for a dialog closed without a decision.
    TAccountingServices::ShowDocumentDifferencesSlot() = [&](const QString &kind, const QString &id, bool) {
        order << QStringLiteral("differences ") + kind + u' ' + id + QStringLiteral(" after ") +
                     QString::number(shown.size());
        return 0;
    };
    // One guard puts back both slots. They belong to the whole program, and the next case would
    // otherwise call functions whose variables are gone.
    const auto restore = qScopeGuard([&] {
        TAccountingServices::ShowVatLogViewSlot() = previousLog;
        TAccountingServices::ShowDocumentDifferencesSlot() = previousDifferences;
    });
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    // The document number in the third column, which names the comparison's file.
    for (const char *swap : {"update rip_screen_column set pos = -1 where pos = 1 and screen_id = '%1'",
                             "update rip_screen_column set pos = 1 where pos = 3 and screen_id = '%1'",
                             "update rip_screen_column set pos = 3 where pos = -1 and screen_id = '%1'"})
        serverSql(QString::fromLatin1(swap).arg(TDMRepedit::ScreenId()));
    // The columns were exchanged on the server behind the window's back: position 1 is parked at
    // -1, 3 goes to 1, and -1 to 3, so no two columns share a position on the way. The new run
    // brings the order into the result.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(resultRows(w), 1);
    takeSent();
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The check asks for the document alone; the comparison's file is named by the row's
    // third column as it is, slashes and all, as the server writes it.
    const QList<Sent> sent = takeSent();
    const QList<QJsonObject> checks = procedureCalls(sent, QStringLiteral("CHK_TMP_KONYVELT_BIZ"));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.first().value(QStringLiteral("pbiz_id")).toString(), QStringLiteral("001.QV1"));
    EXPECT_EQ(checks.first().value(QStringLiteral("ptbiz_id")).toString(), QString());
    // Index 2 is the third column, counted from 0. The slash in it is asserted because the name of
    // the file must contain the number as it is.
    const QString third = w->Result()->Fields(2)->AsString().trimmed();
    ASSERT_TRUE(third.contains(u'/')) << third.toStdString();
    QStringList compared;
    // The name is built from the document's id and the third column, here AFA_001.QV1_ followed by
    // the number. It is compared with what was sent, so a name cleaned of its slashes would fail.
    for (const Sent &s : sent)
        if (s.method == u"accounting.vat_compare")
            compared << s.params.at(1).toString();
    EXPECT_EQ(compared,
              QStringList{QStringLiteral("expimp/vat/AFA_001.QV1_") + third + QStringLiteral(".txt")});
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("001.QV1.1"))) << shown.at(0).toStdString();
    // The staged code and amount stand before the sign, those of the booked copy behind it.
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("ÁFA 2 / 1000 <> 1 / 1000"))) << shown.at(0).toStdString();
    EXPECT_EQ(order, QStringList{QStringLiteral("differences S 001.QV1 after 1")});
    EXPECT_EQ(resultRows(w), 1);
    // The same VAT data need no comparison.
    serverSql(QStringLiteral("update tmp_talca_szamla_torzs set k_afakod_id = 1 where t_szlafej_id = '001.QV1'"));
    // With equal VAT codes no further log is shown. The difference dialog is called a second time
    // all the same, as the document still has a booked copy.
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(order.size(), 2);
}

// A posted invoice's row opens the posted document its line belongs to, not the line;
// a document saved there reads the result again on the same row; the prints take the
// same document.
TEST_F(TrayDocumentActions, APostedRowOpensTheDocumentOfItsLine)
{
    const QString number = waitingNumber();
    // Both sides of one posted invoice, with ids of their own and the document 001.S0001 in
    // common. The rows of a posted kind carry the id of the line, so the window has to find the
    // document from it.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus, t_szlafej_id) values (9649921, "
                             "'T', '%1', 1000, 'K', '311', '001', 'S', '001.S0001'), (9649922, 'K', '%1', 1000, 'K', "
                             "'914', '001', 'S', '001.S0001')")
                  .arg(number));
    QList<TPostingWindowRequest> opened;
    const auto previous = TAccountingServices::ShowPostingSlot();
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        // The request has been added before the size is read, so changed is false for the first
        // call, the viewing, and true for the second, the posting.
        r.changed = opened.size() == 2;
        return true;
    };
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previous; });
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    ASSERT_EQ(resultRows(w), 2);
    // The second row is focused, so that the row kept after the new reading differs from the first
    // one, where a fresh result would start.
    w->tv->SetFocusedRowIndex(1);
    ASSERT_TRUE(w->btnLekerdezes->isEnabled());
    QTest::mouseClick(w->btnLekerdezes, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("S"));
    EXPECT_EQ(opened.at(0).key, QStringLiteral("001.S0001"));
    EXPECT_FALSE(opened.at(0).temp);
    EXPECT_FALSE(opened.at(0).openedAsCopy);
    // Saved in the posting window: the result is read again, on the same row.
    takeSent();
    QTest::mouseClick(w->btnKontir, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(1).key, QStringLiteral("001.S0001"));
    // A changed document makes the window ask the server for the statement again instead of taking
    // the row as it was.
    EXPECT_GE(procedureCalls(takeSent(), QStringLiteral("CR_RESULT_SELECT_NEW")).size(), 1);
    EXPECT_EQ(w->tv->FocusedRowIndex(), 1);
    // The one-document finder starts from that document's site and number.
    QList<TPostingDocumentSearch> searched;
    const auto previousFinder = TAccountingServices::FindPostingDocumentSlot();
    // Returning false means that the search was given up, so the window opens nothing and the
    // request shows what it was started with.
    TAccountingServices::FindPostingDocumentSlot() = [&](TPostingDocumentSearch &r) {
        searched << r;
        return false;
    };
    const auto restoreFinder = qScopeGuard([&] { TAccountingServices::FindPostingDocumentSlot() = previousFinder; });
    ASSERT_TRUE(w->btnKeresBiz->isVisibleTo(w));
    QTest::mouseClick(w->btnKeresBiz, Qt::LeftButton);
    ASSERT_EQ(searched.size(), 1);
    EXPECT_EQ(searched.at(0).siteCode, QStringLiteral("001"));
    // The number is that of the document the lines belong to. The lines themselves carry another
    // number here, so the two cannot be mixed up.
    EXPECT_EQ(searched.at(0).documentNumber, QStringLiteral("SZ-2025/00112"));

    // "Kont. nyomtat" prints the posting list of that document; the own document print
    // belongs to the own miscellaneous documents only.
    QStringList printed;
    // Two kinds of print go through two slots. The second one marks its entries with "V:", so the
    // list shows which of them was called.
    const auto previousList = TAccountingServices::PrintPostingListSlot();
    const auto previousMisc = TAccountingServices::PrintMiscDocumentSlot();
    TAccountingServices::PrintPostingListSlot() = [&](QWidget *, const QString &kind, const QString &id) {
        printed << kind + u'/' + id;
    };
    TAccountingServices::PrintMiscDocumentSlot() = [&](QWidget *, const QString &, const QString &id) {
        printed << QStringLiteral("V:") + id;
    };
    const auto restorePrints = qScopeGuard([&] {
        TAccountingServices::PrintPostingListSlot() = previousList;
        TAccountingServices::PrintMiscDocumentSlot() = previousMisc;
    });
    ASSERT_TRUE(w->btnKontNyomtat->isVisibleTo(w));
    // The print of the own document is not offered for an invoice, while the posting list is there
    // for both kinds.
    EXPECT_FALSE(w->btnBizNyomtat->isVisibleTo(w));
    QTest::mouseClick(w->btnKontNyomtat, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList{QStringLiteral("S/001.S0001")});

    serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, konyvdat) values (9649931, 'VT-9649931', "
                             "'%1')")
                  .arg(accountingtest::SqlDay(qiro::ClockToday())));
    serverSql(QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, telephely, osszeg) values "
                             "(9649933, 9649931, '001', 500)"));
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus, k_vegyes_fejid, k_vegyes_torzsid) "
                             "values (9649932, 'T', 'VT-9649931', 500, 'K', '311', '001', 'V', 9649931, 9649933)"));
    w = openEntry(8);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    int own = -1;
    // The rows of the kind may hold other documents too, so the line is looked for by its id.
    // Moving the focus moves the cursor of the result, and the loop ends at the first match.
    for (int row = 0; row < w->tv->RowCount() && own < 0; ++row) {
        w->tv->SetFocusedRowIndex(row);
        if (RepFieldText(w->Result(), "KAKUK_ID_OSZLOP") == QLatin1String("9649932"))
            own = row;
    }
    ASSERT_GE(own, 0);
    ASSERT_TRUE(w->btnBizNyomtat->isVisibleTo(w));
    ASSERT_TRUE(w->btnBizNyomtat->isEnabled());
    printed.clear();
    QTest::mouseClick(w->btnBizNyomtat, Qt::LeftButton);
    QTest::mouseClick(w->btnKontNyomtat, Qt::LeftButton);
    // Both prints get the id of the head, while the focused row carries that of the ledger line.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("V:9649931"), QStringLiteral("V/9649931")}));

    // "Biz. másol": Yes makes a reversing copy, No one of the same sign; each unbooked,
    // without a number, into the posting window.
    ASSERT_TRUE(w->btnBizMasol->isVisibleTo(w));
    // The question is answered once with Yes and once with No, and the amount of the copy is
    // expected to be -500 and then 500.
    for (const auto &[answer, amount] : {std::pair{mrYes, "-500"}, std::pair{mrNo, "500"}}) {
        w->tv->SetFocusedRowIndex(own);
        ASSERT_EQ(RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"), QStringLiteral("9649932"));
        opened.clear();
        dialogs.answerNext(answer);
        QTest::mouseClick(w->btnBizMasol, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(opened.at(0).kind, QStringLiteral("V"));
        EXPECT_TRUE(opened.at(0).openedAsCopy);
        const QString copy = opened.at(0).key;
        EXPECT_NE(copy, QStringLiteral("9649931"));
        // Amount, status and number are read as one text. Yes gives "-500/N/-": the amount turned
        // round, not booked, and a dash in the place of the missing number.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_osszeg || '/' || kont_status || '/' || "
                                             "nvl(kont_bizszam, '-')) from fkv_forgalom where k_vegyes_fejid = %1")
                                  .arg(copy)),
                  QLatin1String(amount) + QStringLiteral("/N/-"));
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(osszeg) from k_vegyes_torzs where k_vegyes_fejid = %1")
                                  .arg(copy)),
                  QLatin1String(amount));
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(sorszam, '-') from k_vegyes_fej where k_vegyes_fejid = %1")
                                  .arg(copy)),
                  QStringLiteral("-"));
        // The reading again lets the row be found once more.
        own = -1;
        // Making a copy leads to a new reading, after which the row may stand elsewhere. The index
        // from before must not be used again in the next round.
        for (int row = 0; row < w->tv->RowCount() && own < 0; ++row) {
            w->tv->SetFocusedRowIndex(row);
            if (RepFieldText(w->Result(), "KAKUK_ID_OSZLOP") == QLatin1String("9649932"))
                own = row;
        }
        ASSERT_GE(own, 0);
    }
}

// "A&ut.kontirozás" with several rows selected posts each selected document once on the
// server and reads the result again; a balanced document is booked with its staged rows in
// the ledger and leaves the tray.
TEST_F(TrayDocumentActions, AutomaticPostingOfTheSelectionPostsEachDocumentOnce)
{
    const QString number = waitingNumber();
    trayInvoice(QStringLiteral("001.QA1"), number, qiro::ClockToday(), {1000, 2000});
    trayInvoice(QStringLiteral("001.QA2"), number, qiro::ClockToday(), {3000});
    const QString staged = QStringLiteral(
        "insert into tmp_fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, dim2_kont_datum, "
        "bizonylattipus, t_szlafej_id, t_sztorzs_id) values (%1, '%2', '%3', 1000, 'N', '%4', 'S', '001.QA1', "
        "'001.QA1.1')");
    // Debit and credit of 1000 each make the first document balanced. The second one gets no
    // staged lines, so there is nothing in it to book.
    serverSql(staged.arg(9649911).arg(QStringLiteral("T"), number, accountingtest::SqlDay(qiro::ClockToday())));
    serverSql(staged.arg(9649912).arg(QStringLiteral("K"), number, accountingtest::SqlDay(qiro::ClockToday())));
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(resultRows(w), 3);
    w->tv->SelectAll();
    takeSent();
    QTest::mouseClick(w->btnAutKontir, Qt::LeftButton);
    const QList<QJsonObject> posted = procedureCalls(takeSent(), QStringLiteral("tmp_chk_and_kontir"));
    // Three rows were selected, but two of them belong to one document, so two calls are expected,
    // in the order of the rows.
    ASSERT_EQ(posted.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(posted.at(0).value(QStringLiteral("pbizid")).toString(), QStringLiteral("001.QA1"));
    EXPECT_EQ(posted.at(1).value(QStringLiteral("pbizid")).toString(), QStringLiteral("001.QA2"));
    EXPECT_EQ(posted.at(0).value(QStringLiteral("pbiztipus")).toString(), QStringLiteral("S"));
    EXPECT_EQ(posted.at(0).value(QStringLiteral("pafatip_szamol")).toString(), QStringLiteral("Y"));
    // The balanced one is booked in the ledger and leaves the tray; the other, without
    // lines, waits as it was.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_status || kont_t_k) from (select * from fkv_forgalom "
                                         "where t_szlafej_id = '001.QA1' order by kont_t_k desc)")),
              QStringLiteral("KT,KK"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_fkv_forgalom where t_szlafej_id = '001.QA1'")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(t_szlafej_id) from tmp_talca_szamla_fej where "
                                         "t_szlafej_id in ('001.QA1', '001.QA2')")),
              QStringLiteral("001.QA2"));
    // The result was read again: the two rows of the booked document are gone and the one of
    // 001.QA2 is left.
    EXPECT_EQ(resultRows(w), 1);
}

// Delete asks and takes the focused document off the tray, Ctrl+Z brings it back, the
// selected rows go together, and a document booked into a closed period stops them.
TEST_F(TrayDocumentActions, DeletionAsksRemovesTheDocumentsAndCtrlZBringsTheLastBack)
{
    const QString number = waitingNumber();
    // Three documents with four rows under one number. The first has two items, so deleting it
    // must take two rows off.
    trayInvoice(QStringLiteral("001.QD1"), number, qiro::ClockToday(), {1000, 2000});
    trayInvoice(QStringLiteral("001.QD2"), number, qiro::ClockToday(), {3000});
    trayInvoice(QStringLiteral("001.QD3"), number, qiro::ClockToday(), {4000});
    TKMLekerdezesForm *w = openTray(number);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(resultRows(w), 4);
    ASSERT_TRUE(w->btnBizTorles->isVisibleTo(w));
    ASSERT_TRUE(w->btnBizTorles->isEnabled());

    // The focused row alone: the question names the document's number; No keeps it.
    w->tv->SetFocusedRowIndex(0);
    // Setting the focus may leave rows selected. Without a selection Delete works on the focused
    // document and asks by its number.
    w->tv->ClearSelection();
    dialogs.clear();
    dialogs.answerNext(mrNo);
    QTest::keyClick(w->tv, Qt::Key_Delete);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Törli a tálcára érkezett bizonylatot?")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(number));
    // After No the three heads are still on the server, so the deletion is held back until the
    // answer and not undone afterwards.
    EXPECT_EQ(trayHeads(number), 3);
    // A booked one is asked about as booked; Yes deletes it and the next document is focused.
    serverSql(QStringLiteral("update tmp_talca_szamla_fej set t_biz_all_azonosito = 'K' where t_szlafej_id = '001.QD1'"));
    // The status was changed on the server alone, and the window's result still shows the old one.
    // The question must go by the server's state.
    w->tv->ClearSelection();
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::keyClick(w->tv, Qt::Key_Delete);
    ASSERT_GE(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Törli a könyvelt bizonylatot?")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_EQ(trayHeads(number), 2);
    EXPECT_EQ(shownDocuments(w), (QStringList{QStringLiteral("001.QD2"), QStringLiteral("001.QD3")}));
    // The focus passes to the next document, not to the top of the list by chance: the rows of
    // 001.QD1 were first, and 001.QD2 takes their place.
    EXPECT_EQ(focusedDocument(w), QStringLiteral("001.QD2"));

    // Ctrl+Z: the same deletion once more brings the document back with its items.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::keyClick(w->tv, Qt::Key_Z, Qt::ControlModifier);
    // The question and the notice of success. The count also shows that bringing a document back
    // asks like the deletion did.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("A folyamat sikeresen véget ért"));
    EXPECT_EQ(trayHeads(number), 3);
    EXPECT_EQ(resultRows(w), 4);
    // The items come back together with the head; a head alone would show no rows.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_torzs where t_szlafej_id = '001.QD1'")),
              QStringLiteral("2"));

    // Several selected rows go together after one question; a document booked into a
    // closed period stops the run there, those before it stay deleted.
    serverSql(QStringLiteral("insert into tmp_fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim2_kont_datum, bizonylattipus, t_szlafej_id) values (9649901, 'T', '%1', 4000, 'K', "
                             "(select min(c_date) from acc_close_date), 'S', '001.QD3')")
                  .arg(number));
    // The documents are taken in the order of the rows, and 001.QD3 is the last. Its staged line
    // has a date from the closed periods, so the two before it are deleted and this one is
    // refused.
    w->tv->SelectAll();
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnBizTorles, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Törli a kijelölt bizonylatokat?"));
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("A bizonylat zárt időszakba esik, nem törölhető!"));
    EXPECT_EQ(shownDocuments(w), QStringList{QStringLiteral("001.QD3")});
    // One head left, the refused one: the stop does not bring back what was already deleted.
    EXPECT_EQ(trayHeads(number), 1);
}

// A long walk over one date column: added, summarised by month, reduced to collector rows, freed
// of the zero month, saved, loaded and turned back. Each step is checked in the grid and in the
// definition the server keeps.
TEST_F(AccountingQueries, MonthlySummaryRowsOnlyAndTheirNonZeroSwitch)
{
    // Waiting items of one document number in three months (the last one zero), and the
    // same document already posted.
    const QString number = QStringLiteral("QS%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    const QDate first = qiro::ClockToday().addMonths(-3);
    // The third day of the month three months back. With a fixed early day, adding one or two
    // months gives the same day of the following months, whatever today's date is, and the three
    // stay before the current month.
    const QDate m1(first.year(), first.month(), 3);
    // One posted item in the ledger with the number of the waiting invoices. It does not appear in
    // the tray's result, but it makes their rows count as posted.
    const struct
    {
        int id;
        const char *status;
        QDate day;
        int amount;
    } items[] = {{963605, "K", m1, 7000}};
    // The waiting items are received invoices of that number.
    trayInvoice(QStringLiteral("001.QS1"), number, m1, {1000, 2000});
    trayInvoice(QStringLiteral("001.QS2"), number, m1.addMonths(1), {4000});
    trayInvoice(QStringLiteral("001.QS3"), number, m1.addMonths(2), {0});
    for (const auto &i : items)
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus) values (%1, "
                                 "'T', '%2', %3, '%4', '311', '%5', '001', 'S')")
                      .arg(i.id)
                      .arg(number)
                      .arg(i.amount)
                      .arg(QLatin1String(i.status), accountingtest::SqlDay(i.day)));
    TKMLekerdezesForm *w = openEntry(9);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    {
        // The handler picks the date column by its exact name and accepts. It has to be in place
        // before the click, since the dialog holds the click until it is closed.
        qiro::test::OnModal<QDialog> choose([](QDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
            ASSERT_NE(list, nullptr);
            const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Dátum"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            d->accept();
        });
        QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
        ASSERT_TRUE(choose.answered());
    }
    // The marks are read without walking the result's cursor over the rows: every step of
    // it would move the grid along (a result of an account's year takes seconds so).
    int scrolls = 0;
    // The counter is a local variable of this case, so the handler is taken off again right after
    // the run.
    w->Result()->AfterScroll = [&scrolls](TDataSet *) { ++scrolls; };
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    w->Result()->AfterScroll = nullptr;
    ASSERT_EQ(resultRows(w), 4);
    EXPECT_LE(scrolls, 1);
    // The waiting items of a posted document are marked.
    EXPECT_EQ(w->RowKinds(), (QList<int>{1, 1, 1, 1}));
    // A new column is put at the end, so the last visible one is the date. Making a cell of it
    // current is what selects the column for the summary commands.
    const int dateColumn = w->tv->VisibleColumnCount() - 1;
    ASSERT_EQ(w->tv->VisibleColumns(dateColumn)->Caption(), QStringLiteral("Dátum"));
    w->tv->setCurrentIndex(w->tv->model()->index(0, dateColumn));
    int index = w->SelectedColumn();
    ASSERT_GE(index, 0);
    // A date column offers the year, month and day summaries, not the plain one.
    w->btnOsszegzes->menu()->aboutToShow();
    // The signal sent above is the one that sets the state of the commands. It can be sent without
    // opening the menu, which would wait for the user.
    EXPECT_FALSE(w->actOsszegzes->isVisible());
    EXPECT_TRUE(w->actHavonta->isVisible());
    ASSERT_TRUE(w->actHavonta->isEnabled());
    w->actHavonta->trigger();
    // Summarised, the column leads the others.
    index = 0;
    w->tv->setCurrentIndex(w->tv->model()->index(w->tv->RowCount() - 1, 0));
    // Two marks read as one text, whether the column is summarised and how. FM is a monthly
    // summary with the rows below it, OM one with the collector rows alone.
    const QString sumOf =
        QStringLiteral("select sum_wanted || sum_kind from rip_screen_column where screen_id = '%1' and "
                       "pos = %2");
    const QString screen =
        serverValue(QStringLiteral("select screen_id from rip_screen where main_type = 14"));
    // The server counts the positions from 1, so the leading column at index 0 is asked for as 1.
    EXPECT_EQ(serverValue(sumOf.arg(screen).arg(index + 1)), QStringLiteral("FM"));
    ASSERT_EQ(resultRows(w), 4);
    QStringList months;
    TZRpcClientDBQuery *q = w->Result();
    for (q->First(); !q->Eof(); q->Next())
        months << q->Fields(index)->AsString();
    q->First();
    // Four rows in three months leave three texts, as both items of the first invoice fall into
    // the same one.
    months.removeDuplicates();
    EXPECT_EQ(months.size(), 3);
    EXPECT_TRUE(months.contains(m1.toString(QStringLiteral("yyyy-MM")))) << months.join(u',').toStdString();
    // 0 is the first level of grouping, -1 means not grouped, as it is checked again once the
    // collector rows alone are shown.
    EXPECT_EQ(w->tv->GetColumn(index)->GroupIndex(), 0);
    // Once a month has its summary only the yearly and daily ones are left to choose.
    w->btnOsszegzes->menu()->aboutToShow();
    EXPECT_FALSE(w->actHavonta->isEnabled());
    EXPECT_TRUE(w->actEvente->isEnabled());

    // Summary rows only: one collector row a month, summed, the grid not grouped.
    EXPECT_FALSE(w->cbNemNullas->isVisible());
    w->cbOsszegzoSor->click();
    EXPECT_EQ(serverValue(sumOf.arg(screen).arg(index + 1)), QStringLiteral("OM"));
    EXPECT_TRUE(w->cbNemNullas->isVisible());
    EXPECT_TRUE(w->Modified());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // A row for each of the three months, the one with the amount zero included.
    ASSERT_EQ(resultRows(w), 3);
    EXPECT_EQ(w->RowKinds(), (QList<int>{2, 2, 2}));
    EXPECT_EQ(w->tv->GetColumn(index)->GroupIndex(), -1);
    QMap<QString, double> sums;
    // The amount's place is looked up by its caption among the grid's columns, hidden ones too,
    // and then used as the index of the result's field. This works because the grid's columns and
    // the result's fields run in the same order.
    const int amount = [&] {
        for (int i = 0; i < w->tv->ColumnCount(); ++i)
            if (w->tv->GetColumn(i)->Caption() == QStringLiteral("Összeg"))
                return i;
        return -1;
    }();
    ASSERT_GE(amount, 0);
    for (q->First(); !q->Eof(); q->Next())
        sums[q->Fields(index)->AsString()] = q->Fields(amount)->AsFloat();
    q->First();
    // 1000 and 2000 of the first invoice give 3000, the second has 4000. The third month is only
    // asked to be there, since a sum of zero and a missing entry would read the same.
    EXPECT_DOUBLE_EQ(sums.value(m1.toString(QStringLiteral("yyyy-MM"))), 3000);
    EXPECT_DOUBLE_EQ(sums.value(m1.addMonths(1).toString(QStringLiteral("yyyy-MM"))), 4000);
    EXPECT_TRUE(sums.contains(m1.addMonths(2).toString(QStringLiteral("yyyy-MM"))));
    // The rows show each month as the session writes dates (here "2026.12.02."), not as
    // the ISO text the rows are grouped by.
    ASSERT_EQ(qiro::ShortDateText(QDate(2026, 12, 2)), QStringLiteral("2026.12.02."));
    QStringList shownMonths;
    for (int row = 0; row < w->tv->model()->rowCount(); ++row)
        for (int column = 0; column < w->tv->VisibleColumnCount(); ++column)
            if (w->tv->VisibleColumns(column)->Caption() == QStringLiteral("Dátum"))
                shownMonths << w->tv->model()->index(row, column).data().toString();
    // The months are sorted as texts, which is also their order in time because the year leads.
    // The order of the rows is thus left out of the comparison.
    shownMonths.sort();
    QStringList months3;
    for (int k = 0; k < 3; ++k)
        months3 << m1.addMonths(k).toString(QStringLiteral("yyyy.MM."));
    EXPECT_EQ(shownMonths, months3);
    // The zero month goes with the non-zero switch.
    w->cbNemNullas->click();
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // Of the three months, 3000, 4000 and 0, two are left.
    EXPECT_EQ(resultRows(w), 2);
    // Saved with the definition, the switch comes back when the definition is loaded.
    const QString title = QStringLiteral("Nem nullás %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(nonzero_only, '-') from rip_report where title = '%1'").arg(title)),
              QStringLiteral("y"));
    // The switch is turned off by hand, so that finding it on after loading can come only from the
    // saved definition.
    w->cbNemNullas->click();
    ASSERT_FALSE(w->cbNemNullas->isChecked());
    {
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            f->lbTitles->setCurrentItem(found.first());
            QTest::mouseClick(f->btnLoad, Qt::LeftButton);
        });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_TRUE(w->cbNemNullas->isVisibleTo(w));
    EXPECT_TRUE(w->cbNemNullas->isChecked());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(resultRows(w), 2);
    // Back to the rows: the summary stays and the switch goes.
    w->cbOsszegzoSor->click();
    // Turning the collector rows off changes OM back to FM: the month stays as the summary, and
    // the rows return below it.
    EXPECT_EQ(serverValue(sumOf.arg(screen).arg(index + 1)), QStringLiteral("FM"));
    EXPECT_FALSE(w->cbNemNullas->isVisible());
    EXPECT_FALSE(w->cbNemNullas->isChecked());
    // Hiding the switch is not enough, as the server would go on leaving out the zero amounts. The
    // mark is cleared in the screen's definition as well, and the four rows are back.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(nonzero_only, '-') from rip_screen where screen_id = '%1'").arg(screen)),
              QStringLiteral("-"));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(resultRows(w), 4);
}

TEST_F(AccountingQueries, NewEntryAutomaticPostingAndTheFinderHandOverTheirDocuments)
{
    // Three ways out of the window, a new entry, the automatic posting and the finder, each
    // recorded by what it hands over.
    QList<TPostingWindowRequest> opened;
    const auto previousPosting = TAccountingServices::ShowPostingSlot();
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    };
    QList<TPostingDocumentSearch> searched;
    const auto previousFinder = TAccountingServices::FindPostingDocumentSlot();
    TAccountingServices::FindPostingDocumentSlot() = [&](TPostingDocumentSearch &r) {
        // The request is recorded before it is filled, so the list shows what the search started
        // from. The first call finds a document and the second is given up, and the second entry
        // therefore shows what the first search left behind.
        searched << r;
        if (searched.size() > 1)
            return false;
        r.documentId = QStringLiteral("002.S0077");
        r.documentNumber = QStringLiteral("SZ-0077");
        r.siteCode = QStringLiteral("002");
        return true;
    };
    const auto restore = qScopeGuard([&] {
        TAccountingServices::ShowPostingSlot() = previousPosting;
        TAccountingServices::FindPostingDocumentSlot() = previousFinder;
    });

    // Own miscellaneous documents: a new one starts empty.
    TKMLekerdezesForm *w = openEntry(8);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btnUjFelvitel->isVisibleTo(w));
    ASSERT_TRUE(w->btnUjFelvitel->isEnabled());
    EXPECT_FALSE(w->btnKeresBiz->isVisibleTo(w));
    QTest::mouseClick(w->btnUjFelvitel, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("V"));
    // An empty key is how the posting window is told to start a new document.
    EXPECT_TRUE(opened.at(0).key.isEmpty());

    // The tray invoices' automatic posting is the pre-posting window on invoices alone.
    w = openEntry(9);
    ASSERT_TRUE(w->btnAutKontir->isVisibleTo(w));
    ASSERT_TRUE(w->btnAutKontir->isEnabled());
    EXPECT_FALSE(w->btnKeresBiz->isVisibleTo(w));
    QStringList ticked;
    {
        qiro::test::OnModal<TFrmFkvBedolg> batch([&](TFrmFkvBedolg *b) {
            // The boxes and the table of kinds run side by side, so the index of a ticked box
            // gives its letter. A place without a box is skipped.
            for (std::size_t i = 0; i < b->boxes.size(); ++i)
                if (b->boxes.at(i) && b->boxes.at(i)->isChecked())
                    ticked << QLatin1String(TFrmFkvBedolg::Kinds().at(i).letter);
            // The window is left without a run, since the case is about how it was opened.
            b->reject();
        });
        QTest::mouseClick(w->btnAutKontir, Qt::LeftButton);
        ASSERT_TRUE(batch.answered());
    }
    EXPECT_EQ(ticked, QStringList{QStringLiteral("S")});

    // Posted invoices: the finder's document goes to the posting window, and the next
    // search starts from what this one left.
    w = openEntry(3);
    ASSERT_TRUE(w->btnKeresBiz->isVisibleTo(w));
    opened.clear();
    QTest::mouseClick(w->btnKeresBiz, Qt::LeftButton);
    ASSERT_EQ(searched.size(), 1);
    EXPECT_EQ(searched.at(0).kind, QStringLiteral("S"));
    // The finder gets the query window as its owner, so that it opens in front of it.
    EXPECT_EQ(searched.at(0).owner, w);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).kind, QStringLiteral("S"));
    EXPECT_EQ(opened.at(0).key, QStringLiteral("002.S0077"));
    QTest::mouseClick(w->btnKeresBiz, Qt::LeftButton);
    // The site and the number of the document found before are offered again, although the finder
    // had set them in the request of the call that is over.
    ASSERT_EQ(searched.size(), 2);
    EXPECT_EQ(searched.at(1).siteCode, QStringLiteral("002"));
    EXPECT_EQ(searched.at(1).documentNumber, QStringLiteral("SZ-0077"));
    // A search given up opens nothing.
    EXPECT_EQ(opened.size(), 1);
}

// "&Kontírozás" on opening items opens that year's opening items: as posted ones where
// the installation lets them change (the viewing right is enough), else as a new entry,
// which asks for the entry right.
TEST_F(AccountingQueries, PostingOpeningItemsOpensThemAsPostedOrAsANewEntry)
{
    QList<TPostingWindowRequest> opened;
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    });
    // An opening item has the document type N, which the filter of this kind asks for. Without it
    // the result might be empty and the button would have no row to work on.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select max(kont_id) + 1 "
                             "from fkv_forgalom), 'T', 'NY-%1', 5000, 'K', '311', '001', 'N')")
                  .arg(qiro::ClockToday().year()));
    const QString rights = UserRights();
    // Both the rights and the parameter outlive the case, so the guard restores them. The cache is
    // emptied as well, or the old answer would be kept in the program.
    const auto giveBack = qScopeGuard([&] {
        SetUserRights(rights);
        serverSql(QStringLiteral("update system_params set flag = null where code = 'nyito_vegyes_modosithato'"));
        km()->KMResetSysParamCache();
    });
    QStringList without = rights.split(u',', Qt::SkipEmptyParts);
    without.removeIf([](const QString &right) {
        return right.trimmed().compare(u"konyvfunc_ins_svegyes", Qt::CaseInsensitive) == 0;
    });
    TKMLekerdezesForm *w = openEntry(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->KindType(), 10);
    w->RunQuery();
    ASSERT_GT(resultRows(w), 0);
    ASSERT_TRUE(w->btnKontir->isVisibleTo(w));
    ASSERT_TRUE(w->btnKontir->isEnabled());
    // The rule has two branches. Where opening items may be changed, the missing entry right does
    // not matter; where they may not, a new entry is started, and that asks for the right.
    const struct
    {
        const char *name;
        bool changeable, entryRight;
        int opened;
        bool refused;
    } cases[] = {
        {"new entry with its right", false, true, 1, false},
        {"new entry without its right", false, false, 0, true},
        {"posted ones, changeable", true, false, 1, false},
    };
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'nyito_vegyes_modosithato'")
                      .arg(c.changeable ? QStringLiteral("'Y'") : QStringLiteral("null")));
        // Parameters are kept once read. Without this call the window would go on with the value
        // of the round before.
        km()->KMResetSysParamCache();
        SetUserRights(c.entryRight ? rights : without.join(u','));
        opened.clear();
        dialogs.clear();
        QTest::mouseClick(w->btnKontir, Qt::LeftButton);
        ASSERT_EQ(opened.size(), c.opened) << c.name;
        // A refusal has to be told to the user: nothing opened without a message would fail here
        // as well as a message beside an opened window.
        EXPECT_EQ(!dialogs.messages().isEmpty(), c.refused) << c.name << dialogs.messages().join(u'|').toStdString();
        // The list is empty in the refused round, so it may be looked into only when something was
        // opened.
        if (c.opened) {
            EXPECT_EQ(opened.at(0).kind, QStringLiteral("N")) << c.name;
            EXPECT_FALSE(opened.at(0).readOnly) << c.name;
        }
    }
}

// A kind opened by a double click starts on the row its letter names (the invoices' the
// seventh); a date dimension found there, unselected, takes the calendar year as its
// criterion without asking, and the definition counts as unchanged.
TEST_F(AccountingQueries, ADoubleClickedKindStartsOnItsLettersRowWithTheCalendarYear)
{
    // The posted invoices' date moved to that row.
    serverSql(QStringLiteral("update dimenzio_leiro set sorrend = 5 where dim_id = 34726"));
    // The two dimensions change places for this case. Behind the two path rows the fifth dimension
    // stands at index 2 + 5 - 1 = 6, the row the invoices' letter points to.
    serverSql(QStringLiteral("update dimenzio_leiro set sorrend = 6 where dim_id = 34725"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update dimenzio_leiro set sorrend = 6 where dim_id = 34726"));
        serverSql(QStringLiteral("update dimenzio_leiro set sorrend = 5 where dim_id = 34725"));
    });
    TKMLekerdezesForm *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    // Goes to the row by name and sends a click followed by the double click at its middle, as the
    // mouse does. The rows have to be looked for anew each time, because opening a level changes
    // the list.
    const auto doubleClick = [&](const QString &name) {
        const int row = rowOf(w, name);
        ASSERT_GE(row, 0) << name.toStdString();
        w->lbDim->setCurrentRow(row);
        const QPoint at = w->lbDim->visualItemRect(w->lbDim->currentItem()).center();
        QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(QStringLiteral("Könyvelt bizonylatok"));
    ASSERT_FALSE(HasFatalFailure());
    // The first double click opened the group above. Its traffic is dropped, so the one criterion
    // found below comes from opening the kind.
    takeSent();
    doubleClick(QStringLiteral("Számlák"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(w->KindType(), 4);
    ASSERT_EQ(w->PathCount(), 2);
    ASSERT_EQ(w->lbDim->currentRow(), 6);
    const TDTreeNode &date = w->Rows().at(6);
    EXPECT_TRUE(date.isDate);
    EXPECT_EQ(date.selState, 1);
    const QList<QJsonObject> applied = procedureCalls(takeSent(), QStringLiteral("RIP.WHERE_APPLY"));
    ASSERT_EQ(applied.size(), 1);
    const int year = qiro::ClockToday().year();
    // For a session in 2026 the value is "2026.01.01 - 2026.12.31", the whole year and not the
    // part up to today.
    EXPECT_EQ(applied.at(0).value(QStringLiteral("PERTEK")).toString(),
              QStringLiteral("%1.01.01 - %1.12.31").arg(year));
    EXPECT_EQ(applied.at(0).value(QStringLiteral("PERTEK_MINUSZ")).toString(), QStringLiteral("N"));
    // The criterion was set by the window and not by the user, so closing now must not ask about
    // saving.
    EXPECT_FALSE(w->Modified());
    EXPECT_TRUE(w->btnDatum->isVisibleTo(w));
    const QStringList lines = whereLines(w);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("Számlák"));
    EXPECT_TRUE(lines.at(2).contains(QString::number(year))) << lines.at(2).toStdString();
    // The interval of the criterion is taken up as the window's period too, and its end is the
    // date other windows are given.
    EXPECT_EQ(w->PeriodDate(), QDate(year, 12, 31));
}

// The save and load dialogs list the saved titles in Hungarian order: an accented initial sorts
// with its letter, not after the alphabet.
TEST_F(AccountingQueries, TheSaveAndLoadDialogsListTheTitlesInHungarianOrder)
{
    // The tag marks the titles of this case, so the other saved definitions in the lists can be
    // passed over.
    const QString tag = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    // The titles are entered in the reverse of the expected order, so a list that keeps the order
    // of entry would fail.
    for (const QString &title : {QStringLiteral("Bér %1").arg(tag), QStringLiteral("Áfa %1").arg(tag)})
        serverSql(QStringLiteral("insert into rip_report (riport_fej_id, main_type, title, zentho_id, modosithato, "
                                 "user_id) values ((select max(riport_fej_id) + 1 from rip_report), 4, '%1', null, "
                                 "'I', null)")
                      .arg(title));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QStringList listed;
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            for (int i = 0; i < f->lbTitles->count(); ++i)
                if (f->lbTitles->item(i)->text().endsWith(tag))
                    listed << f->lbTitles->item(i)->text();
            f->reject();
        });
        // Leaving the dialog without saving gives false, which callers need to tell a cancelled
        // save from a done one.
        EXPECT_FALSE(w->SaveDefinition());
        ASSERT_TRUE(d.answered());
    }
    // By character codes Á comes behind every plain letter, so B would stand before it. The
    // expected order needs a comparison by the language's rules.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Áfa %1").arg(tag), QStringLiteral("Bér %1").arg(tag)}));
    // The load dialog lists them so too.
    listed.clear();
    {
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            for (int i = 0; i < f->lbTitles->count(); ++i)
                if (f->lbTitles->item(i)->text().endsWith(tag))
                    listed << f->lbTitles->item(i)->text();
            f->reject();
        });
        w->LoadDefinition();
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Áfa %1").arg(tag), QStringLiteral("Bér %1").arg(tag)}));
}

TEST_F(AccountingQueries, ADraggedColumnMovesInTheDefinition)
{
    // The grid's header and the server's definition have to stay in step: dragging changes the
    // picture at once, and the definition must follow by a call and then give the grid its order
    // back.
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GT(resultRows(w), 0);
    auto captions = [&] {
        QStringList out;
        for (int i = 0; i < w->tv->VisibleColumnCount(); ++i)
            out << w->tv->VisibleColumns(i)->Caption();
        return out;
    };
    ASSERT_EQ(captions(), (QStringList{QStringLiteral("Bizonylatszám"), QStringLiteral("Főkönyvi szám"),
                                       QStringLiteral("Telephely"), QStringLiteral("Összeg")}));
    EXPECT_FALSE(w->Modified());
    const QString screen =
        serverValue(QStringLiteral("select screen_id from rip_screen where main_type = 4"));
    // The screen's positions are the server's own, here counted from 1.
    const int first =
        serverValue(
            QStringLiteral("select min(pos) from rip_screen_column where screen_id = '%1'").arg(screen))
            .toInt();
    // The positions used below are worked out from this start, so the case stops here if the
    // screen counts differently.
    ASSERT_EQ(first, 1);
    // The first column dragged onto the third, a summary of its own given to it first:
    // an ungrouped column moved loses it.
    serverSql(
        QStringLiteral("update rip_screen_column set sum_kind = 'F' where screen_id = '%1' and pos = %2")
            .arg(screen)
            .arg(first));
    takeSent();
    // Moving a section by the header's own function sends the same signal as a drag with the
    // mouse.
    w->tv->horizontalHeader()->moveSection(0, 2);
    const QStringList moved{QStringLiteral("Főkönyvi szám"), QStringLiteral("Telephely"),
                            QStringLiteral("Bizonylatszám"), QStringLiteral("Összeg")};
    EXPECT_EQ(captions(), moved);
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(w->SelectedColumn(), 2);
    const QList<Sent> sent = takeSent();
    const QList<QJsonObject> moves = procedureCalls(sent, QStringLiteral("RIP.COLUMN_MOVE"));
    ASSERT_EQ(moves.size(), 1);
    // Index 0 dragged to index 2 is a move from position 1 to position 3.
    EXPECT_EQ(moves.first().value(QStringLiteral("PFROMINDEX")).toVariant().toInt(), first);
    EXPECT_EQ(moves.first().value(QStringLiteral("PTOINDEX")).toVariant().toInt(), first + 2);
    const QList<QJsonObject> summaries = procedureCalls(sent, QStringLiteral("RIP.COLUMN_OSSZEGZES"));
    // The summary mark given to the column above is cleared by one call of its own, as the column
    // is not grouped where it now stands.
    ASSERT_EQ(summaries.size(), 1);
    // The summary names the moved column by its id, the move by positions.
    EXPECT_EQ(summaries.first().value(QStringLiteral("PINDEX")).toVariant().toInt(), 34722);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(column_id, ',') from (select column_id from "
                                         "rip_screen_column where screen_id = '%1' order by pos)")
                              .arg(screen)),
              QStringLiteral("34721,34723,34722,34724"));
    // N and a blank: no summary wanted and no kind of it left behind. The slashes make the blank
    // visible in the text compared.
    EXPECT_EQ(
        serverValue(QStringLiteral("select sum_wanted || '/' || sum_kind || '/' from rip_screen_column where "
                                   "screen_id = '%1' and column_id = 34722")
                        .arg(screen)),
        QStringLiteral("N/ /"));
    // The header is in the definition's order again: the grid binds by position.
    for (int i = 0; i < w->tv->horizontalHeader()->count(); ++i)
        EXPECT_EQ(w->tv->horizontalHeader()->logicalIndex(i), i);
}

// The statement run for the result: the server's select and from texts (its where text
// only repeats the conditions of the from text), the posted-items filter unless summary rows
// keep only their non-zero amounts, and the order unless the site leaves it to the grid.
TEST_F(AccountingQueries, TheResultStatementTakesTheFiltersAndOrderTheSwitchesAsk)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // Read anew at each call, so the same name gives the statement of the latest run.
    const auto statement = [&] { return w->Result()->Sql().join(u'\n'); };
    const QString posted = QStringLiteral("fkv_forgalom.ki_javit is null");
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GT(resultRows(w), 0);
    EXPECT_EQ(statement().count(QStringLiteral(" where "), Qt::CaseInsensitive), 1)
        << statement().toStdString();
    // One filter for one WHERE. Were the where text added too, both counts would rise to two.
    EXPECT_EQ(statement().count(posted), 1) << statement().toStdString();
    EXPECT_TRUE(statement().contains(QStringLiteral("order by"))) << statement().toStdString();

    // The order is governed by a system parameter, and the change counts only after the cache is
    // emptied. An empty flag stands for the usual case, in which the server sorts.
    const auto sortOnClient = [&](bool on) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                 "'disable_db_orderby_for_universal_accounting_queries'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null")));
        TKMDataModule::Ensure()->KMResetSysParamCache();
    };
    sortOnClient(true);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // The statement is kept and the parameter set back before anything is checked, so the later
    // steps run under the usual setting.
    const QString unsorted = statement();
    sortOnClient(false);
    EXPECT_GT(resultRows(w), 0);
    EXPECT_FALSE(unsorted.contains(QStringLiteral("order by"))) << unsorted.toStdString();

    // Summary rows by the site, first with every row, then only those with an amount.
    w->SetColumnSummary(2, QStringLiteral("F"), QStringLiteral("F"));
    w->cbOsszegzoSor->click();
    ASSERT_TRUE(w->cbNemNullas->isVisibleTo(w));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_GT(resultRows(w), 0);
    EXPECT_EQ(statement().count(posted), 1) << statement().toStdString();
    w->cbNemNullas->click();
    ASSERT_TRUE(w->cbNemNullas->isChecked());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_GT(resultRows(w), 0);
    // With the non-zero switch on, the posted items' filter must be gone from the statement, while
    // the same summary without the switch still had it.
    EXPECT_FALSE(statement().contains(posted)) << statement().toStdString();
}

// The tree holds a page of the values and not all of them, with the path rows always on top. Row
// numbers of the list and record numbers of the level are therefore two things, tied together by
// PageStart().
TEST_F(AccountingQueries, DimensionTreePagesAndSearchesBeyondThePage)
{
    // More document numbers than a page holds, all of this case.
    const int count = 40;
    const QString prefix = QStringLiteral("P%1-").arg(QRandomGenerator::global()->bounded(10000, 99999));
    // The numbers run from 000 to 039 and are filled up with zeros, so their order as texts is the
    // same as by number.
    for (int i = 0; i < count; ++i)
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "bizonylattipus) values ((select max(kont_id) + 1 from fkv_forgalom), 'T', '%1%2', 10, "
                                 "'K', 'S')")
                      .arg(prefix)
                      .arg(i, 3, 10, QLatin1Char('0')));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    const int path = w->PathCount();
    ASSERT_EQ(path, 3);
    const int page = w->PageSize();
    // The rest of the case needs more values than a page holds, otherwise nothing would scroll.
    ASSERT_GT(w->ValueCount(), page);
    EXPECT_EQ(w->lbDim->count(), path + page);
    EXPECT_TRUE(w->sbDim->isEnabled());

    // Down at the page's last row moves the page by one; the path rows stay on top.
    w->lbDim->setCurrentRow(w->lbDim->count() - 1);
    // The value in the last row is remembered. After one step it must stand one row higher, just
    // above the newly shown one.
    const QString lastShown = w->Rows().last().value;
    QTest::keyClick(w->lbDim, Qt::Key_Down);
    EXPECT_EQ(w->PageStart(), 1);
    EXPECT_EQ(w->Rows().at(w->lbDim->count() - 2).value, lastShown);
    EXPECT_EQ(w->Rows().at(0).name, QStringLiteral("Könyvelt bizonylatok"));
    EXPECT_TRUE(w->Rows().at(2).opened);
    // Page Down from the last row starts the next page with the record that row showed.
    QTest::keyClick(w->lbDim, Qt::Key_PageDown);
    // With the page starting at record 1, the last row shows record 1 + page - 1, that is record
    // number page, and the next page starts there. Near the end the start is held back, so that
    // the last page is still full.
    EXPECT_EQ(w->PageStart(), qMin(page, w->ValueCount() - page));
    EXPECT_EQ(w->lbDim->currentRow(), w->lbDim->count() - 1);
    QTest::keyClick(w->lbDim, Qt::Key_PageUp);
    QTest::keyClick(w->lbDim, Qt::Key_PageUp);
    EXPECT_EQ(w->PageStart(), 0);

    // Quick search finds a number beyond the page and moves the page to it.
    const QString wanted = prefix + QStringLiteral("039");
    w->edSearch->clear();
    // Typed in small letters although the numbers have a capital one, so the search must not
    // depend on the case.
    QTest::keyClicks(w->edSearch, wanted.toLower());
    ASSERT_GE(w->lbDim->currentRow(), path);
    EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).value, wanted);
    EXPECT_GT(w->PageStart(), 0);
    EXPECT_EQ(w->Rows().at(1).name, QStringLiteral("Számlák"));
    w->edSearch->clear();
    QTest::keyClicks(w->edSearch, QStringLiteral("NINCS-ILYEN-%1").arg(prefix));
    // A search without a match says so in the label beside the box.
    EXPECT_EQ(w->lblSearch->text(), QStringLiteral("Nincs"));

    // Typed in the list itself the search grows in the search box and the list follows;
    // Backspace takes a character back, an arrow key ends the search.
    w->edSearch->clear();
    w->lbDim->setCurrentRow(path);
    const QString typed = (prefix + QStringLiteral("03")).toLower();
    // The first number that begins with the typed text is 030. The text goes to the list, which
    // passes it on to the box.
    QTest::keyClicks(w->lbDim, typed);
    EXPECT_EQ(w->edSearch->text(), typed);
    ASSERT_GE(w->lbDim->currentRow(), path);
    EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).value, prefix + QStringLiteral("030"));
    QTest::keyClick(w->lbDim, Qt::Key_Backspace);
    EXPECT_EQ(w->edSearch->text(), typed.chopped(1));
    QTest::keyClick(w->lbDim, Qt::Key_Down);
    // The arrow key moves on from the found row, and the next letters typed are a new search and
    // not a continuation.
    EXPECT_TRUE(w->edSearch->text().isEmpty());
    // End shows the last page on its last row, Home the first on its first.
    QTest::keyClick(w->lbDim, Qt::Key_End);
    EXPECT_EQ(w->PageStart(), w->ValueCount() - page);
    EXPECT_EQ(w->lbDim->currentRow(), w->lbDim->count() - 1);
    QTest::keyClick(w->lbDim, Qt::Key_Home);
    EXPECT_EQ(w->PageStart(), 0);
    EXPECT_EQ(w->lbDim->currentRow(), path);
    // A click in the list and leaving it end the search too; a scroll gives the list the focus.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    w->lbDim->setFocus();
    // The next part is about losing the focus, so the list has to have it for certain.
    QIRO_WAIT_TRUE(w->lbDim->hasFocus(), 5000);
    QTest::keyClicks(w->lbDim, typed.left(2));
    ASSERT_FALSE(w->edSearch->text().isEmpty());
    // The click goes to the last row, away from the row found, and a little right of its middle.
    QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {},
                      w->lbDim->visualItemRect(w->lbDim->item(w->lbDim->count() - 1)).center() + QPoint(40, 0));
    EXPECT_TRUE(w->edSearch->text().isEmpty());
    QTest::keyClicks(w->lbDim, typed.left(2));
    ASSERT_FALSE(w->edSearch->text().isEmpty());
    w->tv->setFocus();
    QIRO_WAIT_TRUE(w->tv->hasFocus(), 5000);
    EXPECT_TRUE(w->edSearch->text().isEmpty());
    // A step of the scroll bar moves the page without a key in the list. The focus has to come
    // along, or the next key would go to the result grid.
    w->sbDim->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QIRO_WAIT_TRUE(w->lbDim->hasFocus(), 5000);
    // Live results on: closing the kind switches them off with the summary rows.
    w->cbLive->setChecked(true);
    // With live results on, the query runs without the refresh button, so the result is open at
    // once. The end of the case checks that closing the kind closes it.
    ASSERT_TRUE(w->Result()->Active());

    // Closing the kind (Left on its path row) takes the tree back to the kinds.
    w->lbDim->setCurrentRow(1);
    // Row 1 is the path row of the kind. Left on it closes the kind and the dimension opened below
    // it in one step.
    QTest::keyClick(w->lbDim, Qt::Key_Left);
    EXPECT_EQ(w->PathCount(), 1);
    EXPECT_EQ(w->KindType(), 0);
    EXPECT_GE(rowOf(w, QStringLiteral("Számlák")), 1);
    // A level shorter than a page: Page Down selects its last row, Page Up its first.
    ASSERT_LT(w->lbDim->count(), w->PathCount() + w->PageSize());
    w->lbDim->setCurrentRow(w->PathCount());
    QTest::keyClick(w->lbDim, Qt::Key_PageDown);
    // With fewer rows than a page there is nothing to scroll, so the page keys go to the ends of
    // the values. The path row above them is left out.
    EXPECT_EQ(w->lbDim->currentRow(), w->lbDim->count() - 1);
    QTest::keyClick(w->lbDim, Qt::Key_PageUp);
    EXPECT_EQ(w->lbDim->currentRow(), w->PathCount());
    EXPECT_FALSE(w->cbLive->isChecked());
    EXPECT_FALSE(w->Result()->Active());
}

// The header's popup over a column: it selects the column, offers the summaries of its
// type, deletes it (also Ctrl+Delete in the grid) and adds one (also Insert in the grid).
TEST_F(AccountingQueries, TheHeaderPopupActsOnTheColumnItWasOpenedOver)
{
    // The popup works on a column taken when it opens. The case checks its commands and the grid's
    // keys by the ids the server is told and the ids it has left.
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // The grid's shortcuts reach only the active window.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(w->tv->VisibleColumnCount(), 4);
    // The menu is asked for by the index of the column in the grid. The two indexes differ as soon
    // as hidden columns stand in between, so the visible column is turned into its own index
    // first.
    QMenu *menu = w->HeaderMenu(w->tv->VisibleColumns(1)->Index());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(w->SelectedColumn(), w->tv->VisibleColumns(1)->Index());
    EXPECT_TRUE(w->actOsszegzesMenu->isVisible());
    // "Főkönyvi szám" is no date: the plain summary, not the yearly one.
    EXPECT_TRUE(w->actOsszegzes->isVisible());
    EXPECT_FALSE(w->actEvente->isVisible());
    EXPECT_FALSE(w->actCsakOsszegzo->isChecked());
    ASSERT_TRUE(w->actTorles->isEnabled());
    takeSent();
    // A column is deleted by its id, not by its place.
    const QString screen = serverValue(QStringLiteral("select screen_id from rip_screen where main_type = 4"));
    // The ids in the order of the definition. Read before a deletion, they tell which id must be
    // named and which must be missing afterwards.
    const auto ids = [&] {
        return serverValue(QStringLiteral("select group_concat(column_id, ',') from (select column_id from "
                                          "rip_screen_column where screen_id = '%1' order by pos)")
                               .arg(screen))
            .split(u',');
    };
    QStringList before = ids();
    ASSERT_EQ(before.size(), 4);
    w->actTorles->trigger();
    QList<QJsonObject> deleted = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_DELETE"));
    ASSERT_EQ(deleted.size(), 1);
    // The call's value is the id found at the second place of the definition, so a place number
    // sent instead would not match.
    EXPECT_EQ(QString::number(deleted.at(0).value(QStringLiteral("PINDEX")).toInt()), before.at(1));
    EXPECT_FALSE(ids().contains(before.at(1)));
    // Read again, as the deletion has moved the later columns one place forward.
    before = ids();
    ASSERT_EQ(w->tv->VisibleColumnCount(), 3);
    // The grid's keys: Ctrl+Delete deletes the current column, Insert offers a new one.
    w->tv->setFocus();
    w->tv->setCurrentIndex(w->tv->model()->index(0, w->tv->VisibleColumns(2)->Index()));
    QTest::keyClick(w->tv, Qt::Key_Delete, Qt::ControlModifier);
    deleted = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_DELETE"));
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(QString::number(deleted.at(0).value(QStringLiteral("PINDEX")).toInt()), before.at(2));
    EXPECT_EQ(ids().size(), 2);
    {
        qiro::test::OnModal<QDialog> choose([](QDialog *d) { d->reject(); });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        // The choice of a new column came up and is left without a choice, so the number of
        // columns stays the same for what follows.
        EXPECT_TRUE(choose.answered());
    }
    // Ctrl+Insert inserts no column: it says so.
    dialogs.clear();
    QTest::keyClick(w->tv, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Oszlop beszúrására nincs mód, az új oszlop a végére kerül!")});

    // The popup names the column it acts on; its name gives the column its summary and
    // takes it away again.
    const TZcxGridDBColumn *named = w->tv->VisibleColumns(0);
    ASSERT_NE(w->HeaderMenu(named->Index()), nullptr);
    // The first entry of interest carries the column's own caption, so the text has to be renewed
    // each time the popup opens.
    EXPECT_EQ(w->actColumnName->text(), named->Caption());
    EXPECT_TRUE(w->headerPopup->actions().contains(w->actColumnName));
    takeSent();
    w->actColumnName->trigger();
    QList<QJsonObject> summaries = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_OSSZEGZES"));
    ASSERT_EQ(summaries.size(), 1);
    // The name works as a switch: without a summary it sends F, with one it sends N.
    EXPECT_EQ(summaries.at(0).value(QStringLiteral("POSSZEGKELL")).toString(), QStringLiteral("F"));
    EXPECT_EQ(summaries.at(0).value(QStringLiteral("POSSZEGTIP")).toString(), QStringLiteral("F"));
    // The column is looked up again instead of using the pointer from above, because a changed
    // summary builds the grid's columns anew. Summarised, it is the first one.
    ASSERT_NE(w->HeaderMenu(w->tv->VisibleColumns(0)->Index()), nullptr);
    w->actColumnName->trigger();
    summaries = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_OSSZEGZES"));
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries.at(0).value(QStringLiteral("POSSZEGKELL")).toString(), QStringLiteral("N"));
}

// The widths the user gave the columns are stored with the definition and come back with
// every result; a column without a stored width is 80 wide.
TEST_F(AccountingQueries, TheStoredColumnWidthsComeBackWithTheResult)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // The result has to be run once before there are columns whose width could be set.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GE(w->tv->VisibleColumnCount(), 3);
    const QString screen = serverValue(QStringLiteral("select screen_id from rip_screen where main_type = 4"));
    // The ids of the definition in their order. The third one is needed to empty the width of that
    // column on the server.
    const auto firstIds = serverValue(QStringLiteral("select group_concat(column_id, ',') from (select column_id from "
                                                     "rip_screen_column where screen_id = '%1' order by pos)")
                                          .arg(screen))
                              .split(u',');
    ASSERT_GE(firstIds.size(), 3);
    w->tv->VisibleColumns(0)->SetWidth(177);
    w->tv->VisibleColumns(1)->SetWidth(63);
    // Stores the widths without a new run. The third width is emptied after it, since storing
    // would otherwise fill it again.
    w->SaveWidths();
    serverSql(QStringLiteral("update rip_screen_column set scr_width = null where screen_id = '%1' and column_id = %2")
                  .arg(screen, firstIds.at(2)));
    // A fresh run makes the grid's columns anew.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GE(w->tv->VisibleColumnCount(), 3);
    // The first two widths are the ones set above and the third is the default, so a run takes the
    // stored width where there is one.
    EXPECT_EQ(w->tv->VisibleColumns(0)->Width(), 177);
    EXPECT_EQ(w->tv->VisibleColumns(1)->Width(), 63);
    EXPECT_EQ(w->tv->VisibleColumns(2)->Width(), 80);
}

// An added column becomes the selected one: the header popup names it.
TEST_F(AccountingQueries, AnAddedColumnBecomesTheSelectedOne)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    const int before = w->tv->VisibleColumnCount();
    ASSERT_GE(before, 2);
    // The first column is made the selected one beforehand, so that the change to the new column
    // can be seen.
    w->tv->setCurrentIndex(w->tv->model()->index(0, w->tv->VisibleColumns(0)->Index()));
    qiro::test::OnModal<QDialog> choose([](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Megjegyzés"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
        d->accept();
    });
    QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
    ASSERT_TRUE(choose.answered());
    ASSERT_EQ(w->tv->VisibleColumnCount(), before + 1);
    // The number of columns before the addition is the index of the new last one.
    const TZcxGridDBColumn *added = w->tv->VisibleColumns(before);
    EXPECT_EQ(added->Caption(), QStringLiteral("Megjegyzés"));
    EXPECT_EQ(w->SelectedColumn(), added->Index());
    // -1 stands for a place in the header without a column. The popup then keeps to the selected
    // column, which is the one just added.
    ASSERT_NE(w->HeaderMenu(-1), nullptr);
    EXPECT_EQ(w->actColumnName->text(), QStringLiteral("Megjegyzés"));
}

// The result's group-by box: a header dragged into it groups the rows by its column, in
// bold; while a column is summarised the summaries alone group, and with summary rows only
// the box is gone.
TEST_F(AccountingQueries, AHeaderDraggedIntoTheResultsBoxGroupsTheRows)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // The drag works with positions on the screen, so the window has to be shown and laid out.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GE(w->tv->VisibleColumnCount(), 3);
    QWidget *box = w->tv->GroupByBoxWidget();
    ASSERT_TRUE(box->isVisible());
    // The result's header is higher while the rows are grouped.
    EXPECT_EQ(w->lblResult->height(), 17);
    QHeaderView *header = w->tv->horizontalHeader();
    // Plays a drag by hand: pressed in the middle of the column's header, moved a little to begin
    // the drag, then to the middle of the box and released. The points belong to the header's
    // viewport, so the box's middle is translated into it. Pending events are worked off last, as
    // the grouping may follow the release.
    const auto dragToBox = [&](TZcxGridDBColumn *column) {
        const int section = column->Index();
        QWidget *hv = header->viewport();
        const QPoint start(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, hv->height() / 2);
        const QPoint drop = hv->mapFrom(w->tv, box->geometry().center());
        QTest::mousePress(hv, Qt::LeftButton, {}, start);
        QTest::mouseMove(hv, start + QPoint(0, -5));
        QTest::mouseMove(hv, drop);
        QTest::mouseRelease(hv, Qt::LeftButton, {}, drop);
        QCoreApplication::processEvents();
    };
    // The caption is kept instead of the column, whose object does not have to outlast the
    // grouping.
    const QString caption = w->tv->VisibleColumns(1)->Caption();
    takeSent();
    dragToBox(w->tv->VisibleColumns(1));
    // The grouped column leads, in the definition too: one move, from the second place to
    // the first.
    const QList<QJsonObject> moves = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_MOVE"));
    ASSERT_EQ(moves.size(), 1);
    // The column goes one place forward, so the position it leaves is the one it reaches plus one.
    EXPECT_EQ(moves.at(0).value(QStringLiteral("PFROMINDEX")).toInt(), moves.at(0).value(QStringLiteral("PTOINDEX")).toInt() + 1);
    ASSERT_EQ(w->tv->GroupedColumns().size(), 1);
    TZcxGridDBColumn *grouped = w->tv->GroupedColumns().first();
    EXPECT_EQ(grouped->Caption(), caption);
    EXPECT_EQ(w->tv->VisibleColumns(0), grouped);
    EXPECT_TRUE(grouped->ContentBold);
    EXPECT_FALSE(w->tv->VisibleColumns(2)->ContentBold);
    EXPECT_EQ(w->lblResult->height(), 37);
    // The grouping stays over a new run; a column already first moves nothing.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(w->tv->GroupedColumns().size(), 1);
    // The grouping was made by the user in the grid and has to be found again on the new columns
    // of the next run.
    EXPECT_EQ(w->tv->GroupedColumns().first()->Caption(), caption);
    // A right click on the column's button in the box selects it, as on its header.
    w->tv->setCurrentIndex(w->tv->model()->index(0, 2));
    QPoint onButton(-1, -1);
    // The place of the button is not known from outside, so the middle line of the box is searched
    // from left to right until the grid reports the grouped column.
    for (int x = 0; x < box->width() && onButton.x() < 0; ++x)
        if (w->tv->GroupByBoxColumnAt(QPoint(x, box->height() / 2)) == w->tv->GroupedColumns().first())
            onButton = QPoint(x, box->height() / 2);
    ASSERT_GE(onButton.x(), 0);
    ASSERT_NE(w->GroupBoxMenu(onButton), nullptr);
    EXPECT_EQ(w->SelectedColumn(), w->tv->GroupedColumns().first()->Index());
    EXPECT_EQ(w->actColumnName->text(), caption);
    // A point in the corner of the box lies on no button, so there is no column for a menu and
    // none is given.
    EXPECT_EQ(w->GroupBoxMenu(QPoint(box->width() - 2, 1)), nullptr);

    // A summarised column: the definition groups, the user no more.
    ASSERT_NE(w->HeaderMenu(w->tv->VisibleColumns(2)->Index()), nullptr);
    // Triggering the name summarises the third column. From here on the definition does the
    // grouping, and the user's own one from before gives way to it.
    w->actColumnName->trigger();
    ASSERT_EQ(w->tv->GroupedColumns().size(), 1);
    const TZcxGridDBColumn *summarised = w->tv->GroupedColumns().first();
    dragToBox(w->tv->VisibleColumns(2));
    // The drag is tried and must change nothing. The cast is needed for the comparison alone, as
    // the grid's list holds pointers that are not const.
    EXPECT_EQ(w->tv->GroupedColumns(), QList<TZcxGridDBColumn *>{const_cast<TZcxGridDBColumn *>(summarised)});
    // With collector rows alone there is nothing to group, so the box is hidden and the header is
    // low again. Turning the switch off brings the box back.
    w->cbOsszegzoSor->setChecked(true);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(w->lblResult->height(), 17);
    w->cbOsszegzoSor->setChecked(false);
    EXPECT_TRUE(box->isVisible());
}

// The column choice finds the first column whose name starts with the letter just typed;
// a letter no name starts with leaves the choice where it is.
TEST_F(AccountingQueries, TheColumnChoiceJumpsToTheLetterJustTyped)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    QStringList seen;
    qiro::test::OnModal<QDialog> choose([&](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 3);
        const auto current = [list] { return list->currentItem() ? list->currentItem()->text() : QString(); };
        // Each letter starts a search of its own. Were they put together, the second would look
        // for "sm" and find nothing. The x has no match, so the third entry repeats the second,
        // and the capital D shows that the case is ignored.
        for (const char *typed : {"s", "m", "x", "D"}) {
            QTest::keyClick(list, typed[0]);
            seen << current();
        }
        d->reject();
    });
    QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
    ASSERT_TRUE(choose.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Számlatükör"), QStringLiteral("Megjegyzés"), QStringLiteral("Megjegyzés"),
                                 QStringLiteral("Dátum")}));
}

// "Csak összegző sor" of the header popup acts only on a summarised column.
TEST_F(AccountingQueries, TheHeaderPopupsSummaryRowsItemWantsASummarisedColumn)
{
    // The item is about showing the collector rows of a column and makes sense only where there is
    // a summary to collect by.
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_GE(w->tv->VisibleColumnCount(), 2);
    const int column = w->tv->VisibleColumns(1)->Index();
    ASSERT_NE(w->HeaderMenu(column), nullptr);
    EXPECT_FALSE(w->actCsakOsszegzo->isEnabled());
    EXPECT_FALSE(w->actCsakOsszegzo->isChecked());
    // Gives the column its summary. After that it is the first one, so the popup is asked for at
    // the first place.
    w->actColumnName->trigger();
    // The summarised column leads the others.
    ASSERT_NE(w->HeaderMenu(w->tv->VisibleColumns(0)->Index()), nullptr);
    EXPECT_TRUE(w->tv->VisibleColumns(0)->ContentBold);
    EXPECT_TRUE(w->actCsakOsszegzo->isEnabled());
    // Another column, without a summary of its own, leaves it off.
    ASSERT_NE(w->HeaderMenu(w->tv->VisibleColumns(2)->Index()), nullptr);
    // The state belongs to the column the popup was opened over, not to the whole grid: another
    // column of the same result has the item off.
    EXPECT_FALSE(w->actCsakOsszegzo->isEnabled());
    EXPECT_FALSE(w->actCsakOsszegzo->isChecked());
}

// From four columns up to the seven the kind offers, saved with one hidden, then down to one. At
// both ends the command is refused with a message.
TEST_F(AccountingQueries, ColumnsAreAddedAndTheLastOrTechnicalOneStays)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // Without criteria only Ctrl+L runs the query; refreshing needs a criterion.
    EXPECT_FALSE(w->btnFrissites->isEnabled());
    // No result, no export: the spreadsheet button wakes up once there are rows.
    EXPECT_FALSE(w->btnTablazat->isEnabled());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(w->tv->VisibleColumnCount(), 4);
    EXPECT_GT(resultRows(w), 0);
    EXPECT_TRUE(w->btnTablazat->isEnabled());
    // The list must not offer what is already in the definition. Taking one after another from it,
    // it holds two entries the next time, then one.
    qiro::test::OnModal<QDialog> choose([](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
        ASSERT_NE(list, nullptr);
        // The definition's own columns are not offered again.
        EXPECT_TRUE(list->findItems(QStringLiteral("Bizonylatszám"), Qt::MatchExactly).isEmpty());
        const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Megjegyzés"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
        d->accept();
    });
    QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
    EXPECT_TRUE(choose.answered());
    EXPECT_TRUE(w->Modified());
    ASSERT_EQ(w->tv->VisibleColumnCount(), 5);
    EXPECT_EQ(w->tv->VisibleColumns(4)->Caption(), QStringLiteral("Megjegyzés"));
    {
        qiro::test::OnModal<QDialog> last([](QDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 2);
            const QList<QListWidgetItem *> date = list->findItems(QStringLiteral("Dátum"), Qt::MatchExactly);
            ASSERT_EQ(date.size(), 1);
            list->setCurrentItem(date.first());
            d->accept();
        });
        QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
        ASSERT_TRUE(last.answered());
    }
    ASSERT_EQ(w->tv->VisibleColumnCount(), 6);
    {
        qiro::test::OnModal<QDialog> last([](QDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lbColumns"));
            ASSERT_NE(list, nullptr);
            // The dialog is accepted without a choice being made. With a single entry left that
            // one is taken, as the seventh column shows.
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("Számlatükör"));
            d->accept();
        });
        QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
        ASSERT_TRUE(last.answered());
    }
    ASSERT_EQ(w->tv->VisibleColumnCount(), 7);
    // With every column of the kind on the screen there is nothing left to offer.
    dialogs.clear();
    QTest::mouseClick(w->btnUjOszlop, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs több választható oszlop!")});

    // Saving stores the widths, and drops a column the user hid from the definition.
    w->tv->GetColumn(0)->SetWidth(177);
    // Hiding a column in the grid leaves it in the screen's definition for the time being. It is
    // the saving that drops it.
    w->tv->GetColumn(2)->SetVisible(false);
    const QString title = QStringLiteral("Oszlopok %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        // Saving takes the widths from the grid and the columns from what is visible, and
        // afterwards the window stands on the new definition, whose id the checks below use.
        ASSERT_TRUE(w->SaveDefinition());
    }
    // Seven columns less the hidden one. The id asked for below is that of the site column.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report_column where riport_fej_id = %1").arg(w->ReportId())),
              QStringLiteral("6"));
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select scr_width from rip_report_column where riport_fej_id = %1 and pos = 1")
                              .arg(w->ReportId())),
              QStringLiteral("177"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report_column where riport_fej_id = %1 and column_id = "
                                         "34723")
                              .arg(w->ReportId())),
              QStringLiteral("0"));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(w->tv->VisibleColumnCount(), 6);
    // Deleting columns down to the last one: that one is refused.
    for (int left = 6; left > 1; --left) {
        // A deletion leaves it open which column is current, so the first one is chosen again in
        // every round.
        w->tv->setCurrentIndex(w->tv->model()->index(0, 0));
        QTest::mouseClick(w->btnOszlopTorles, Qt::LeftButton);
        ASSERT_EQ(w->tv->VisibleColumnCount(), left - 1) << left;
    }
    dialogs.clear();
    w->tv->setCurrentIndex(w->tv->model()->index(0, 0));
    QTest::mouseClick(w->btnOszlopTorles, Qt::LeftButton);
    // A definition without columns could not be run or saved, so the last one stays.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az utolsó oszlop nem törölhető!")});
    // A definition of one column runs nothing.
    takeSent();
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // The number of columns stops the run before the server is asked for a statement.
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("CR_RESULT_SELECT_NEW")).size(), 0);
}

TEST_F(AccountingQueries, SavingRefusesBadTitlesAndOverwritesByANewDefinition)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // Enters the title and presses the button. A refused title leaves the dialog open, and it has
    // to be closed here, since the key press below waits until the dialog is gone.
    auto save = [&](const QString &title) {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
            if (f->isVisible())
                f->reject();
        });
        QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(d.answered());
    };
    // The id of the loaded built-in definition, to see that three refusals leave the window on it.
    const QString builtInId = w->ReportId();
    dialogs.clear();
    save(QStringLiteral("   "));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A riport címe nem lehet üres!")});
    dialogs.clear();
    save(QStringLiteral("Könyvelt számlák"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A rendszer riport nem módosítható. Mentse el más néven!")});
    dialogs.clear();
    // A definition closed to changes, which gets a message of its own, different from that of a
    // built-in one.
    save(QStringLiteral("Központi partnerforgalom"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A riport nem módosítható.")});
    EXPECT_EQ(w->ReportId(), builtInId);

    // A new title makes a user definition without system key.
    const QString title = QStringLiteral("Számlák %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    dialogs.clear();
    save(title);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QString firstId = w->ReportId();
    // Saving under a new title moves the window over to the new definition, and the title bar
    // follows.
    EXPECT_NE(firstId, builtInId);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lekérdezések - ") + title);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where title = '%1' and zentho_id is null")
                              .arg(title)),
              QStringLiteral("1"));
    // The four columns were copied to the new definition, and the built-in one keeps its own four.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report_column where riport_fej_id = %1").arg(firstId)),
              QStringLiteral("4"));
    // The built-in definition is untouched.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report_column where riport_fej_id = %1").arg(builtInId)),
              QStringLiteral("4"));

    // Overwriting asks, then replaces the definition by a new one under the same title.
    dialogs.clear();
    dialogs.answerNext(mrOk);
    save(title);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan felül írja a már létező riportot?")});
    // Overwriting makes a new record under the old title and removes the former one. Code that
    // keeps an id over a save would therefore point to nothing.
    EXPECT_NE(w->ReportId(), firstId);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where title = '%1'").arg(title)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where riport_fej_id = %1").arg(firstId)),
              QStringLiteral("0"));
}

TEST_F(AccountingQueries, RefusedSaveKeepsTheDefinitionItWouldReplace)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    const QString title = QStringLiteral("Megtartott %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    // Both handlers live to the end of the case. The first has answered its dialog by the time the
    // second is set up.
    qiro::test::OnModal<TKMRiportSaveForm> first([&](TKMRiportSaveForm *f) {
        f->edTitle->setText(title);
        QTest::mouseClick(f->btnSave, Qt::LeftButton);
    });
    ASSERT_TRUE(w->SaveDefinition());
    const QString kept = w->ReportId();
    // A screen without columns is refused by the server; the old definition stays.
    ASSERT_TRUE(app()->KMReportClear(TDMRepedit::ScreenId()));
    dialogs.clear();
    // The user agrees to the overwriting, so what stops the save is the server's refusal and not
    // the question.
    dialogs.answerNext(mrOk);
    qiro::test::OnModal<TKMRiportSaveForm> again([&](TKMRiportSaveForm *f) {
        f->edTitle->setText(title);
        QTest::mouseClick(f->btnSave, Qt::LeftButton);
    });
    // The old record may go only after the new one has been taken. Removed beforehand, it would be
    // lost here.
    EXPECT_FALSE(w->SaveDefinition());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A lekérdezés mentése nem sikerült!"));
    EXPECT_EQ(serverValue(QStringLiteral("select title from rip_report where riport_fej_id = %1").arg(kept)), title);
}

// A definition of the system key "RFNA" keeps the rows' document id in sight; the
// other definitions hide it.
TEST_F(AccountingQueries, TheDocumentIdShowsUnderTheKeyThatAsksForIt)
{
    // The definition is entered on the server with the key that asks for the id. Its columns are
    // copied from an existing definition, so the result has something to show.
    const QString title = QStringLiteral("Azonosítóval %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    serverSql(QStringLiteral("insert into rip_report (riport_fej_id, main_type, title, zentho_id, modosithato, user_id) "
                             "values ((select max(riport_fej_id) + 1 from rip_report), 4, '%1', 'RFNA', 'I', null)")
                  .arg(title));
    serverSql(QStringLiteral("insert into rip_report_column (riport_fej_id, pos, column_id, scr_width, print_width, "
                             "sum_color, sum_wanted, sum_kind) select (select riport_fej_id from rip_report where title "
                             "= '%1'), pos, column_id, scr_width, print_width, sum_color, sum_wanted, sum_kind from "
                             "rip_report_column where riport_fej_id = 34741")
                  .arg(title));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    w->RunQuery();
    ASSERT_GT(resultRows(w), 0);
    // The column is in the grid under both definitions. What differs is whether it is shown, so
    // its visibility is compared and not its presence.
    const TZcxGridDBColumn *id = w->tv->ColumnByFieldName(QStringLiteral("KAKUK_ID_OSZLOP"));
    ASSERT_NE(id, nullptr);
    EXPECT_FALSE(id->Visible());
    {
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            f->lbTitles->setCurrentItem(found.first());
            QTest::mouseClick(f->btnLoad, Qt::LeftButton);
        });
        // Loading over a changed definition would ask about saving, and the standing No keeps such
        // a question from stopping the case.
        dialogs.setDefaultAnswer(mrNo);
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(w->ModeKey(), QStringLiteral("RFNA"));
    w->RunQuery();
    ASSERT_GT(resultRows(w), 0);
    // Another run has built the columns anew, so the pointer is fetched again before it is read.
    id = w->tv->ColumnByFieldName(QStringLiteral("KAKUK_ID_OSZLOP"));
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->Visible());
}

TEST_F(AccountingQueries, LoadingTakesTheModeOfTheLoadedKindAndDeletesByItsRules)
{
    TKMLekerdezesForm *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    // Builds the handler for the load dialog. Title and choice are captured by value, since the
    // function given back is called after this one has returned.
    auto choose = [](const QString &title, bool remove) {
        return [title, remove](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << title.toStdString();
            f->lbTitles->setCurrentItem(found.first());
            if (remove) {
                QTest::keyClick(f->lbTitles, Qt::Key_Delete);
                // Deleting leaves the dialog open, as the list can be used further. It is closed
                // here without loading anything.
                f->reject();
            } else {
                QTest::mouseClick(f->btnLoad, Qt::LeftButton);
            }
        };
    };
    {
        qiro::test::OnModal<TKMRiportLoadForm> d(choose(QStringLiteral("Tálcára érkezett bankok"), false));
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    // The window was opened for user queries, mode 0. The loaded definition has kind 16, and this
    // kind gives mode 104, with its key, panel and title.
    EXPECT_EQ(w->Mode(), 104);
    EXPECT_EQ(w->ModeKey(), QStringLiteral("RTBA"));
    EXPECT_TRUE(w->pnlSync->isVisibleTo(w));
    EXPECT_EQ(w->KindType(), 16);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lekérdezések - Tálcára érkezett bankok"));
    EXPECT_EQ(w->Rows().at(w->PathCount() - 1).name, QStringLiteral("Bankok"));

    // A built-in definition is not deleted at an ordinary site.
    dialogs.clear();
    {
        qiro::test::OnModal<TKMRiportLoadForm> d(choose(QStringLiteral("Tálcára érkezett bankok"), true));
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    // The refusal comes without a question, and the record is still on the server.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Ez a lekérdezés nem törölhető!")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where zentho_id = 'RTBA'")), QStringLiteral("1"));

    // The user's own one is, after the question.
    const QString title = QStringLiteral("Törlendő %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        // The user's own definition is made from the loaded one, so the two differ in title and
        // system key.
        ASSERT_TRUE(w->SaveDefinition());
    }
    dialogs.clear();
    dialogs.answerNext(mrOk);
    {
        qiro::test::OnModal<TKMRiportLoadForm> d(choose(title, true));
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan törölni szeretné a kijelölt riportot?")});
    // Asked once and answered with OK, the definition is gone from the server and not just from
    // the list.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where title = '%1'").arg(title)),
              QStringLiteral("0"));
}

// The load dialog lists a definition under its title of the name table's language 3 where
// there is one, else under its stored title.
TEST_F(AccountingQueries, TheLoadDialogListsTheTitlesOfTheNameTable)
{
    TKMLekerdezesForm *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    // The built-in definition of the posted invoices, whose stored title is the one that must not
    // be listed any more.
    const QString id = serverValue(QStringLiteral("select riport_fej_id from rip_report where zentho_id = 'RKSZ'"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('K_RIPORT_FEJ', 3, %1, 'Gebuchte Rechnungen')")
                  .arg(id));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from params_name where table_id = 'K_RIPORT_FEJ' and record_id = %1").arg(id));
    });
    QStringList titles;
    qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
        for (int i = 0; i < f->lbTitles->count(); ++i)
            titles << f->lbTitles->item(i)->text();
        f->reject();
    });
    QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(d.answered());
    EXPECT_TRUE(titles.contains(QStringLiteral("Gebuchte Rechnungen"))) << titles.join(u'|').toStdString();
    // The translated title takes the place of the stored one. Both in the list would make one
    // definition look like two.
    EXPECT_FALSE(titles.contains(QStringLiteral("Könyvelt számlák")));
    // A definition without an entry in the name table keeps its stored title.
    EXPECT_TRUE(titles.contains(QStringLiteral("Tálcára érkezett bankok")));
}

// A deletion the server refuses (another user's definition) is reported, and the
// definition stays in the list.
TEST_F(AccountingQueries, TheLoadDialogReportsADeletionTheServerRefuses)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // The definition is first saved in the usual way and then given to another user on the server,
    // so nothing but the owner speaks against the deletion.
    const QString title = QStringLiteral("Másé %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        ASSERT_TRUE(w->SaveDefinition());
    }
    serverSql(QStringLiteral("update rip_report set user_id = user_id + 100000 where title = '%1'").arg(title));
    dialogs.clear();
    dialogs.answerNext(mrOk);
    // Collects the errors shown from here on, so the refusal can be told from the question, which
    // goes through the dialogs.
    qiro::test::ShownErrors errors;
    int listed = -1;
    {
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            f->lbTitles->setCurrentItem(found.first());
            QTest::keyClick(f->lbTitles, Qt::Key_Delete);
            // Counted while the dialog is still open. The list must not have dropped the entry
            // before the server had agreed.
            listed = int(f->lbTitles->findItems(title, Qt::MatchExactly).size());
            f->reject();
        });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan törölni szeretné a kijelölt riportot?")});
    ASSERT_EQ(errors.texts.size(), 1);
    EXPECT_TRUE(errors.texts.at(0).contains(QStringLiteral("another user"))) << errors.texts.at(0).toStdString();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_report where title = '%1'").arg(title)),
              QStringLiteral("1"));
}

// The load dialog shows beside the current title who saved it and when; a built-in
// definition has no clerk of its own.
TEST_F(AccountingQueries, TheLoadDialogShowsWhoSavedTheDefinitionAndWhen)
{
    TKMLekerdezesForm *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    const QString builtIn = QStringLiteral("Tálcára érkezett bankok");
    const QString title = QStringLiteral("Ki mentette %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    // The name is read from the server by the login name, so the case does not repeat it.
    const QString clerk = serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where login_name = 'kissa'"));
    ASSERT_FALSE(clerk.isEmpty());
    const QString today = qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd"));
    // For a built-in definition both the clerk and the day are empty, while the labels keep their
    // captions.
    const struct
    {
        QString title, clerk, day;
    } cases[] = {{builtIn, QString(), QString()}, {title, clerk, today}};
    for (const auto &c : cases) {
        // The built-in definition is loaded and saved under a title of the user's own.
        if (c.title == title) {
            // In the second round the definition loaded by the first one is saved under the new
            // title, so the order of the two rows matters.
            qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
                f->edTitle->setText(title);
                QTest::mouseClick(f->btnSave, Qt::LeftButton);
            });
            ASSERT_TRUE(w->SaveDefinition()) << dialogs.messages().join(u'|').toStdString();
        }
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(c.title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << c.title.toStdString();
            f->lbTitles->setCurrentItem(found.first());
            EXPECT_EQ(f->lblClerk->text(), GetLangText(9000036, QStringLiteral("Ügyintéző")) + QStringLiteral(": ") + c.clerk);
            // The text behind the first colon is cut to ten characters, which leaves the day of
            // "2026.05.04 10:15" and drops the time. Without a date nothing is left, which fits
            // the empty day of the built-in one.
            for (QLabel *when : {f->lblModified, f->lblCreated})
                EXPECT_EQ(when->text().section(QStringLiteral(": "), 1).left(10), c.day) << when->text().toStdString();
            EXPECT_TRUE(f->lblCreated->text().startsWith(GetLangText(9000476, QStringLiteral("Létrehozás ideje"))));
            EXPECT_TRUE(f->lblModified->text().startsWith(GetLangText(9000475, QStringLiteral("Utolsó módosítás ideje"))));
            QTest::mouseClick(f->btnLoad, Qt::LeftButton);
        });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered()) << c.title.toStdString();
    }
}

// Whether a definition may be changed is told in the user's language, like the captions
// beside it.
TEST_F(AccountingQueries, TheLoadDialogTellsWhetherADefinitionIsModifiableInTheUsersLanguage)
{
    TKMLekerdezesForm *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    const QString title = QStringLiteral("Tálcára érkezett bankok");
    // The language is changed while this object lives. The caption is asked for after it, so that
    // caption and answer are in the same language.
    choosertest::LanguageFileScope english(1);
    const QString caption = GetLangText(9000474, QStringLiteral("Módosítható")) + QStringLiteral(": ");
    const struct
    {
        const char *flag, *shown;
    } cases[] = {{"I", "Yes"}, {"N", "No"}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update rip_report set modosithato = '%1' where title = '%2'").arg(c.flag, title));
        qiro::test::OnModal<TKMRiportLoadForm> d([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << c.flag;
            f->lbTitles->setCurrentItem(found.first());
            EXPECT_EQ(f->lblModifiable->text(), caption + QLatin1String(c.shown)) << c.flag;
            f->reject();
        });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(d.answered()) << c.flag;
    }
}

TEST_F(AccountingQueries, ClosingAModifiedDefinitionAsksAndCancelKeepsTheWindow)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    // The first value below the path is chosen by a double click, which does the same as Insert:
    // its state is 1.
    w->lbDim->setCurrentRow(w->PathCount());
    const QPoint at = w->lbDim->visualItemRect(w->lbDim->currentItem()).center();
    QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->Rows().at(w->PathCount()).selState, 1);
    ASSERT_TRUE(w->Modified());
    dialogs.clear();
    // Cancel at the question about saving stops the closing. The window and its changed definition
    // stay, and TearDown closes it later with No.
    dialogs.answerNext(mrCancel);
    w->close();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(TKMLekerdezesForm::Instance(), w);
    EXPECT_TRUE(w->isVisible());
}

} // namespace

namespace {

// The list of unposted documents is a window apart from the query window, but it can open it. The
// helpers empty the trays first, so that the counts are those of the case's own documents.
class UnpostedDocuments : public accountingtest::AccountingSession
{
protected:
    // A query window opened from the list is closed in the same way as in the other fixture,
    // before the session goes.
    void TearDown() override
    {
        if (TKMLekerdezesForm *w = TKMLekerdezesForm::Instance()) {
            dialogs.setDefaultAnswer(mrNo);
            w->close();
            QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);
        }
        AccountingSession::TearDown();
    }
    // This case's database with nothing on any tray and no open tray link.
    void emptyTrays()
    {
        // The staging tables of the trays and the table of links between documents are the sources
        // of the list. One left filled would add rows to the counts.
        for (const char *table : {"tmp_talca_szamla_fej", "tmp_talca_bank_fej", "tmp_talca_belsobiz_fej",
                                  "tmp_talca_egyeb_torzs", "tmp_talca_penztar_fej", "talca_kapcsolo"})
            serverSql(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    }
    static QString day(int daysBack)
    {
        // The day counted back from the session's clock, as the age groups of the list are.
        return accountingtest::SqlDay(qiro::ClockToday().addDays(-daysBack));
    }
    void trayInvoice(const QString &id, int daysBack)
    {
        // Numbered, so that the tray's invoices list it among their numbers.
        serverSql(QStringLiteral("insert into tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                 "t_szlafej_teljdat, t_szlafej_bizszama) values ('%1', '001', 'B', '%2', 'UQ-%1')")
                      .arg(id, day(daysBack)));
    }
    // One row of the list: age group, kind of document, number of documents and the mode of the
    // query window it leads to. The mode 0 leads nowhere.
    struct Row
    {
        QString age, kind;
        int count;
        int mode;
    };
    static QList<Row> rowsOf(TkonyveletlenForm &f)
    {
        QList<Row> out;
        // The cursor goes over the rows and back to the first, so the form is left as it was
        // opened.
        TZRpcClientDBQuery *q = f.qryBizonylatok();
        for (q->First(); !q->Eof(); q->Next())
            out << Row{q->FieldByName(QStringLiteral("OLD_NEW"))->AsString(), q->FieldByName(QStringLiteral("TIP"))->AsString(),
                       q->FieldByName(QStringLiteral("DB"))->AsString().toInt(),
                       q->FieldByName(QStringLiteral("PI"))->AsString().toInt()};
        q->First();
        return out;
    }
};

TEST_F(UnpostedDocuments, NothingWaitingShowsNothing)
{
    emptyTrays();
    // No window is expected. The handler is there for the opposite case: it would close the
    // window, so the call below could not wait for ever, and answered() would tell of it.
    qiro::test::OnModal<TkonyveletlenForm> shown([](TkonyveletlenForm *f) { f->reject(); }, 500);
    ShowUnpostedDocuments(nullptr);
    EXPECT_FALSE(shown.answered());
    // A link of one document with itself, a deleted one and one below the rounding
    // threshold do not count either.
    serverSql(QStringLiteral("insert into talca_kapcsolo (t_kapcs_id, t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, "
                             "t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, t_kapcs_osszeg, t_kapcs_kiegydat, status) values "
                             "(901, 'S', 'A1', 'S', 'A1', 500, '%1', '0'), (902, 'S', 'A1', 'B', 'B1', 500, '%1', 'D'), "
                             "(903, 'S', 'A2', 'B', 'B2', 0.5, '%1', '0')")
                  .arg(day(2)));
    // The form is made without being shown, since the question is how many rows it reads.
    TkonyveletlenForm f;
    EXPECT_EQ(f.RowCount(), 0);
}

TEST_F(UnpostedDocuments, AgeGroupsByKindAndTheJumpIntoTheQueryWindow)
{
    emptyTrays();
    // Two invoices older than ten days and one younger, further a bank statement and a link, both
    // young. Together they make four rows: the two old invoices share one.
    trayInvoice(QStringLiteral("001.Q1"), 12);
    trayInvoice(QStringLiteral("001.Q2"), 15);
    trayInvoice(QStringLiteral("001.Q3"), 3);
    serverSql(QStringLiteral("insert into tmp_talca_bank_fej (t_bankfej_id, t_bankfej_datum) values ('001.QB1', '%1')")
                  .arg(day(5)));
    serverSql(QStringLiteral("insert into talca_kapcsolo (t_kapcs_id, t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, "
                             "t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, t_kapcs_osszeg, t_kapcs_kiegydat, status) values "
                             "(904, 'S', 'A1', 'B', 'B1', 500, '%1', '0')")
                  .arg(day(1)));
    TkonyveletlenForm f;
    const QList<Row> rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 4);
    // Looks up a row by age group and mode, as the order of the rows is not part of the case. Null
    // means missing and is asserted before the row is read.
    auto find = [&](const QString &age, int mode) -> const Row * {
        for (const Row &r : rows)
            if (r.age == age && r.mode == mode)
                return &r;
        return nullptr;
    };
    const QString older = QStringLiteral("10 napnál régebbi"), newer = QStringLiteral("10 napon belüli");
    ASSERT_NE(find(older, 101), nullptr);
    EXPECT_EQ(find(older, 101)->count, 2);
    EXPECT_EQ(find(older, 101)->kind, QStringLiteral("Számla"));
    ASSERT_NE(find(newer, 101), nullptr);
    EXPECT_EQ(find(newer, 101)->count, 1);
    ASSERT_NE(find(newer, 104), nullptr);
    ASSERT_NE(find(newer, 0), nullptr);

    // "Lista" prints the grid under the window's title, upright, with nothing under it.
    QList<TGridExportPrintArgs> printed;
    // The handler records what would be printed. It belongs to the whole program, so the former
    // one is kept and put back by the guard.
    const GridExportPrintHandler previousList =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { printed << args; });
    const auto restoreList = qScopeGuard([&] { SetGridExportPrintHandler(previousList); });
    QTest::mouseClick(f.btnLista, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.at(0).title, QStringLiteral("Könyveletlen bizonylatok"));
    EXPECT_TRUE(printed.at(0).reportTitle.isEmpty()) << printed.at(0).reportTitle.toStdString();
    EXPECT_EQ(printed.at(0).orientation, 1);

    // The link row opens nothing; the older invoices open the tray invoices for their span.
    for (int r = 0; r < f.tv->RowCount(); ++r) {
        f.tv->SetFocusedRowIndex(r);
        if (f.qryBizonylatok()->FieldByName(QStringLiteral("PI"))->AsString() == QLatin1String("0"))
            break;
    }
    // The loop above also ends when nothing is found, standing on the last row. This makes sure
    // that the focused row is the one meant.
    ASSERT_EQ(f.qryBizonylatok()->FieldByName(QStringLiteral("PI"))->AsString(), QStringLiteral("0"));
    QTest::mouseClick(f.btnKontir, Qt::LeftButton);
    // No query window came up, as there is no kind of document behind a link.
    EXPECT_EQ(TKMLekerdezesForm::Instance(), nullptr);
    for (int r = 0; r < f.tv->RowCount(); ++r) {
        f.tv->SetFocusedRowIndex(r);
        if (f.qryBizonylatok()->FieldByName(QStringLiteral("PI"))->AsString() == QLatin1String("101") &&
            f.qryBizonylatok()->FieldByName(QStringLiteral("OLD_NEW"))->AsString() == older)
            break;
    }
    QTest::mouseClick(f.btnKontir, Qt::LeftButton);
    TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Mode(), 101);
    EXPECT_EQ(w->ModeKey(), QStringLiteral("RTSZ"));
    EXPECT_TRUE(w->FromUnpostedList());
    // The span runs from the oldest to the youngest document of the chosen row, 15 to 12 days
    // back, and not over the whole age group.
    EXPECT_EQ(w->PeriodFrom(), qiro::ClockToday().addDays(-15).toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(w->PeriodTo(), qiro::ClockToday().addDays(-12).toString(QStringLiteral("yyyyMMdd")));
    // Opened from the list, a changed definition closes without the save question.
    const int dimension = [&] {
        for (int i = 0; i < w->lbDim->count(); ++i)
            if (w->lbDim->item(i)->text().trimmed().endsWith(QStringLiteral("Bizonylatszám")))
                return i;
        return -1;
    }();
    ASSERT_GE(dimension, 0);
    w->lbDim->setCurrentRow(dimension);
    QTest::keyClick(w->lbDim, Qt::Key_Right);
    w->lbDim->setCurrentRow(w->PathCount());
    const QPoint at = w->lbDim->visualItemRect(w->lbDim->currentItem()).center();
    QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    // Shows that there is something unsaved. Without it, closing would not ask in any case.
    ASSERT_TRUE(w->Modified());
    // The number of messages so far. After closing it has to be the same, since the definition was
    // opened from the list and its changes are let go.
    const int asked = int(dialogs.messages().size());
    w->close();
    QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);
    EXPECT_EQ(int(dialogs.messages().size()), asked);
}

TEST_F(UnpostedDocuments, TheMainWindowOffersTheListOnceBeforeTheFirstDocumentList)
{
    loginAccountant(true);
    trayInvoice(QStringLiteral("001.Q9"), 3);
    // One menu command with two calls that run in order: first the offer of the list, then the
    // tray invoices. The list is modal, so it is closed before the second call starts.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("ShowUnpostedVouchersOnce"), {}, QString(),
                                   QStringLiteral("ShowUnpostedVouchersOnce")});
    command.calls.append(TMenuCall{QStringLiteral("Open_KMLekerdezes_9"), {}, QString(),
                                   QStringLiteral("Open_KMLekerdezes_9")});
    int offered = 0;
    {
        qiro::test::OnModal<TkonyveletlenForm> list([&](TkonyveletlenForm *f) {
            ++offered;
            EXPECT_GT(f->RowCount(), 0);
            QTest::mouseClick(f->btnKilepes, Qt::LeftButton);
        });
        TModuleOpeners::Run(form.get(), command);
        EXPECT_TRUE(list.answered());
    }
    ASSERT_NE(TKMLekerdezesForm::Instance(), nullptr);
    // Closing the list does not stop the command, and its second call opens the window in its
    // mode.
    EXPECT_EQ(TKMLekerdezesForm::Instance()->Mode(), 101);
    {
        // The second run of the same command must pass over the offer. The handler would close the
        // window and raise the count if it came up again.
        qiro::test::OnModal<TkonyveletlenForm> again([&](TkonyveletlenForm *f) {
            ++offered;
            f->reject();
        }, 500);
        TModuleOpeners::Run(form.get(), command);
    }
    EXPECT_EQ(offered, 1);
}

} // namespace

namespace {

// Cases on the date dimension, whose criterion is an interval asked for by a dialog and not a
// value picked from a level.
class AccountingQueryDates : public AccountingQueries
{
protected:
    // Items of one new number, dated the given days back.
    QString datedItems(const QList<int> &daysBack)
    {
        // The items share one number and differ in their day, so an interval together with the
        // number gives a count that can be foretold.
        const QString number = QStringLiteral("D%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
        for (int back : daysBack)
            serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                     "bizonylattipus, dim2_kont_datum) values ((select max(kont_id) + 1 from "
                                     "fkv_forgalom), 'T', '%1', 10, 'K', 'S', '%2')")
                          .arg(number, accountingtest::SqlDay(qiro::ClockToday().addDays(-back))));
        return number;
    }
    // Selects the date dimension through the period dialog with the interval given.
    void selectDates(TKMLekerdezesForm *w, const QDate &from, const QDate &to, QDate *presetFrom = nullptr)
    {
        const int row = rowOf(w, QStringLiteral("Dátum"));
        ASSERT_GE(row, 0);
        w->lbDim->setCurrentRow(row);
        qiro::test::OnModal<TKMDateEditForm> d([&](TKMDateEditForm *f) {
            // The dialog's start is read before it is overwritten, for cases that want to know
            // what it was opened with. The pointer may be null.
            if (presetFrom)
                *presetFrom = qiro::ToOptionalQDate(f->medFrom->Date());
            f->medFrom->SetDate(qiro::ToDateTime(from));
            f->medTo->SetDate(qiro::ToDateTime(to));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        // Insert on the date row opens the dialog instead of a choice, so the handler is ready
        // before the key.
        QTest::keyClick(w->lbDim, Qt::Key_Insert);
        ASSERT_TRUE(d.answered());
    }
};

TEST_F(AccountingQueryDates, AnIntervalNarrowsTheResultAndIsAskedAgainOnLoading)
{
    const QDate today = qiro::ClockToday();
    // Items of today, of yesterday and of 40 days ago. The last five days hold two of them, the
    // last sixty hold three.
    const QString number = datedItems({0, 1, 40});
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    selectDates(w, today.addDays(-5), today);
    ASSERT_FALSE(HasFatalFailure());
    const int dateRow = rowOf(w, QStringLiteral("Dátum"));
    EXPECT_EQ(w->Rows().at(dateRow).selState, 1);
    const QStringList lines = whereLines(w);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(1), QStringLiteral("Dátum ="));
    EXPECT_TRUE(lines.at(2).contains(qiro::ShortDateText(today.addDays(-5)))) << lines.at(2).toStdString();
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    EXPECT_EQ(resultRows(w), 2);

    // Saved with its criteria; loading asks the interval again, and a wider one counts.
    const QString title = QStringLiteral("Dátumos %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    {
        qiro::test::OnModal<TKMRiportSaveForm> d([&](TKMRiportSaveForm *f) {
            f->edTitle->setText(title);
            QTest::mouseClick(f->btnSave, Qt::LeftButton);
        });
        ASSERT_TRUE(w->SaveDefinition());
    }
    {
        // Loading a definition with a date criterion opens two dialogs one after the other. Both
        // handlers are set up before the key, since the second dialog comes while the key press is
        // still being worked off.
        qiro::test::OnModal<TKMRiportLoadForm> load([&](TKMRiportLoadForm *f) {
            const QList<QListWidgetItem *> found = f->lbTitles->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            f->lbTitles->setCurrentItem(found.first());
            QTest::mouseClick(f->btnLoad, Qt::LeftButton);
        });
        qiro::test::OnModal<TKMDateEditForm> asked([&](TKMDateEditForm *f) {
            f->medFrom->SetDate(qiro::ToDateTime(today.addDays(-60)));
            f->medTo->SetDate(qiro::ToDateTime(today));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(load.answered());
        EXPECT_TRUE(asked.answered());
    }
    EXPECT_EQ(w->Title(), title);
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // The wider interval given while loading counts, and not the one the definition was saved
    // with, which would give 2.
    EXPECT_EQ(resultRows(w), 3);

    // Cancelling the dialog of a load leaves the date dimension unselected.
    {
        qiro::test::OnModal<TKMRiportLoadForm> load([&](TKMRiportLoadForm *f) {
            f->lbTitles->setCurrentItem(f->lbTitles->findItems(title, Qt::MatchExactly).value(0));
            QTest::mouseClick(f->btnLoad, Qt::LeftButton);
        });
        qiro::test::OnModal<TKMDateEditForm> asked([](TKMDateEditForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); });
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(asked.answered());
    }
    // Without an interval there is no criterion, so the row is not chosen and its heading is
    // missing from the list, while the definition itself is loaded.
    EXPECT_EQ(w->Rows().at(rowOf(w, QStringLiteral("Dátum"))).selState, 0);
    EXPECT_FALSE(whereLines(w).contains(QStringLiteral("Dátum =")));
}

TEST_F(AccountingQueryDates, TheUnpostedListsSpanPresetsTheInterval)
{
    const QDate from = qiro::ClockToday().addDays(-20), to = qiro::ClockToday().addDays(-11);
    // Opens the window as the list of unposted documents does, with mode and span. The span is an
    // offer to the dialog and not yet a criterion.
    ShowAccountingQueryFromUnposted(101, from, to);
    TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
    ASSERT_NE(w, nullptr);
    QDate preset;
    selectDates(w, from, to, &preset);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(preset, from);
}

} // namespace

namespace {

// The summary commands change the order of the columns, the grouping and the stored marks
// together. The case puts two summaries on and takes them off again, looking at the three each
// time.
TEST_F(AccountingQueries, APlainSummaryGroupsTheRowsAndIsStored)
{
    const QString number = postItems(QStringLiteral("K"), 3);
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    ASSERT_EQ(resultRows(w), 3);
    // The number of rows without grouping, to be found again when the last summary is gone.
    const int plainRows = w->tv->RowCount();
    // While nothing is summarised the grid's own menu is at hand in the header's.
    w->HeaderMenu(2);
    ASSERT_NE(w->actGridMenu, nullptr);
    EXPECT_TRUE(w->actGridMenu->menu() && !w->actGridMenu->menu()->actions().isEmpty());
    // The site column, summarised: it leads the columns from now on.
    w->tv->setCurrentIndex(w->tv->model()->index(0, 2));
    // The site column is the third one. The index changes with the summary, which the later steps
    // have to follow.
    ASSERT_EQ(w->SelectedColumn(), 2);
    w->btnOsszegzes->menu()->popup(w->btnOsszegzes->mapToGlobal(QPoint(0, 0)));
    // The menu is really opened here, and its commands get their state as it opens, so its
    // appearance is awaited.
    QIRO_WAIT_TRUE(w->btnOsszegzes->menu()->isVisible(), 2000);
    EXPECT_TRUE(w->actOsszegzes->isEnabled());
    EXPECT_FALSE(w->actMegszuntetes->isEnabled());
    takeSent();
    w->actOsszegzes->trigger();
    w->btnOsszegzes->menu()->hide();
    EXPECT_TRUE(w->Modified());
    const QList<QJsonObject> moves = procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_MOVE"));
    ASSERT_EQ(moves.size(), 1);
    // From the third position to the first: the summarised column is moved to the front in the
    // definition, not just in the grid.
    EXPECT_EQ(moves.first().value(QStringLiteral("PFROMINDEX")).toVariant().toInt(), 3);
    EXPECT_EQ(moves.first().value(QStringLiteral("PTOINDEX")).toVariant().toInt(), 1);
    const QString screen = TDMRepedit::ScreenId();
    // The id and both marks in one text: the site column, summarised, with a plain summary.
    EXPECT_EQ(
        serverValue(QStringLiteral("select column_id || sum_wanted || sum_kind from rip_screen_column where "
                                   "screen_id = '%1' and pos = 1")
                        .arg(screen)),
        QStringLiteral("34723FF"));
    EXPECT_EQ(w->tv->GetColumn(0)->GroupIndex(), 0);
    EXPECT_EQ(w->tv->GetColumn(0)->Caption(), QStringLiteral("Telephely"));
    // The rows hang under a group row now; the grid's own menu is gone.
    EXPECT_EQ(w->tv->RowPosition(0), -1);
    w->HeaderMenu(0);
    EXPECT_EQ(w->actGridMenu, nullptr);
    // A second summary takes the place after the first.
    w->tv->setCurrentIndex(w->tv->model()->index(w->tv->RowCount() - 1, 3));
    ASSERT_EQ(w->SelectedColumn(), 3);
    // The definition stands as 34723, 34722, 34721, 34724 by now. The column at index 3 goes
    // behind the first summary, to position 2, and the others move back by one.
    w->SetColumnSummary(3, QStringLiteral("F"), QStringLiteral("F"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(column_id || sum_wanted, ',') from (select column_id, "
                                         "sum_wanted from rip_screen_column where screen_id = '%1' order by pos)")
                              .arg(screen)),
              QStringLiteral("34723F,34724F,34722N,34721N"));
    // Takes the second summary off by its present place, so the first one remains alone.
    w->SetColumnSummary(1, QStringLiteral("N"), QStringLiteral(" "));
    // Taken off again on the column it moved to, which stays where it is.
    int visible = -1;
    // Looks for the place among the visible columns of the one with index 0, since the model is
    // addressed by visible columns.
    for (int i = 0; i < w->tv->VisibleColumnCount(); ++i)
        if (w->tv->VisibleColumns(i)->Index() == 0)
            visible = i;
    ASSERT_GE(visible, 0);
    w->tv->setCurrentIndex(w->tv->model()->index(w->tv->RowCount() - 1, visible));
    ASSERT_EQ(w->SelectedColumn(), 0);
    takeSent();
    w->btnOsszegzes->menu()->popup(w->btnOsszegzes->mapToGlobal(QPoint(0, 0)));
    QIRO_WAIT_TRUE(w->btnOsszegzes->menu()->isVisible(), 2000);
    EXPECT_FALSE(w->actOsszegzes->isEnabled());
    EXPECT_TRUE(w->actMegszuntetes->isEnabled());
    w->actMegszuntetes->trigger();
    w->btnOsszegzes->menu()->hide();
    // Taking a summary off sends no move. The column keeps the place it was given and does not
    // return to its old one.
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("RIP.COLUMN_MOVE")).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select column_id || sum_wanted from rip_screen_column where screen_id = '%1' "
                              "and pos = 1")
                              .arg(screen)),
              QStringLiteral("34723N"));
    EXPECT_EQ(w->tv->GetColumn(0)->GroupIndex(), -1);
    // No group rows are left, so the count is that of the plain result, and row 0 is a record with
    // a position again.
    EXPECT_EQ(w->tv->RowCount(), plainRows);
    EXPECT_GE(w->tv->RowPosition(0), 0);
    w->HeaderMenu(0);
    EXPECT_NE(w->actGridMenu, nullptr);
}

} // namespace

namespace {

// With the export box ticked a run becomes a job on the server. The file name is checked before
// anything is sent, and the grid stays empty.
TEST_F(AccountingQueries, TheExportGoesToTheServerAsAJobAndRefusesBadNames)
{
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    QString shownJob;
    const auto previous = TPartsServices::ShowServerJobsViewSlot();
    // The view of the jobs is opened with the id of the new one. Recording it shows afterwards
    // that it was opened, and for which job.
    TPartsServices::ShowServerJobsViewSlot() = [&](QWidget *, const QString &job, bool) { shownJob = job; };
    const auto restore = qScopeGuard([&] { TPartsServices::ShowServerJobsViewSlot() = previous; });
    // The file name shows with the export box only, and unticking forgets it.
    EXPECT_FALSE(w->edExportFile->isVisibleTo(w));
    EXPECT_FALSE(w->lblExportFile->isVisibleTo(w));
    QTest::mouseClick(w->cbExport, Qt::LeftButton);
    ASSERT_TRUE(w->cbExport->isChecked());
    EXPECT_TRUE(w->edExportFile->isVisibleTo(w));
    EXPECT_TRUE(w->lblExportFile->isVisibleTo(w));
    w->edExportFile->setText(QStringLiteral("elfelejtett.txt"));
    QTest::mouseClick(w->cbExport, Qt::LeftButton);
    EXPECT_FALSE(w->edExportFile->isVisibleTo(w));
    EXPECT_TRUE(w->edExportFile->text().isEmpty());
    w->cbExport->setChecked(true);
    // A missing name and one with an accented letter. The message of the second is not compared
    // here, but both must keep the statement and the job from being sent.
    struct Case
    {
        QString name;
        QString message;
    } refused[] = {{QString(), QStringLiteral("Fájl neve kötelező!")}, {QStringLiteral("kimutatás.txt"), QString()}};
    for (const Case &c : refused) {
        w->edExportFile->setText(c.name);
        dialogs.clear();
        takeSent();
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        // An accented name is refused by the file-name check's own notice.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        }
        const QList<Sent> sent = takeSent();
        EXPECT_EQ(procedureCalls(sent, QStringLiteral("CR_RESULT_SELECT_NEW")).size(), 0) << c.name.toStdString();
        EXPECT_EQ(countOf(sent, QStringLiteral("expimp.user_report")), 0);
    }
    // No job was started by the refused names, so no view was opened either.
    EXPECT_TRUE(shownJob.isEmpty());

    // The quotes around the name are taken off, and the server's folder is put before it:
    // "szamlak.txt" becomes user_report/accounting/szamlak.txt.
    w->edExportFile->setText(QStringLiteral("\"szamlak.txt\""));
    dialogs.clear();
    takeSent();
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(countOf(sent, QStringLiteral("expimp.user_report")), 1);
    for (const Sent &s : sent) {
        if (s.method != u"expimp.user_report")
            continue;
        {
            // The job gets the finished statement with its order and the captions as a header
            // parted by tabs, as it runs later without the window.
            const QJsonObject request = s.params.at(0).toObject();
            EXPECT_EQ(request.value(QStringLiteral("file_name")).toString(), QStringLiteral("user_report/accounting/szamlak.txt"));
            EXPECT_EQ(request.value(QStringLiteral("booking")).toString(), QStringLiteral("y"));
            EXPECT_TRUE(request.value(QStringLiteral("sql_text")).toString().contains(QStringLiteral("order by")));
            EXPECT_TRUE(request.value(QStringLiteral("header")).toString().startsWith(QStringLiteral("Bizonylatszám\t")));
        }
    }
    EXPECT_FALSE(shownJob.isEmpty());
    // The id shown belongs to a job the server really has.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from server_job where job_id = '%1'").arg(shownJob)),
              QStringLiteral("1"));
    // The grid is not filled by an export.
    EXPECT_EQ(resultRows(w), -1);
}

} // namespace

namespace {

// The tray modes' sync panel: the documents of the mode's types that still wait for the
// booking side, and a synchronisation run.
TEST_F(AccountingQueries, TheSyncPanelCountsTheWaitingTrayDocumentsAndStartsARun)
{
    // What the run changes of the demo's own packages is put back afterwards.
    const QString demoStates = serverValue(QStringLiteral(
        "select group_concat(id || ':' || rec_state || ':' || send_state) from sync_package where booking = 'y'"));
    // The states were kept as texts of the form id:state:state, parted by commas. The guard takes
    // out the case's own packages and writes the two states back to the others.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from sync_package where id between 9652101 and 9652109"));
        for (const QString &p : demoStates.split(u',', Qt::SkipEmptyParts)) {
            const QStringList f = p.split(u':');
            serverSql(QStringLiteral("update sync_package set rec_state = '%2', send_state = '%3', lasterror = null "
                                     "where id = %1")
                          .arg(f.value(0), f.value(1), f.value(2)));
        }
    });
    TKMLekerdezesForm *w = openEntry(9);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->pnlSync->isVisibleTo(w));
    ASSERT_FALSE(w->edSyncCount->text().isEmpty());
    // The demo has waiting packages of its own, so the case counts from what is there.
    const int before = w->edSyncCount->text().toInt();
    // Two invoices wait (one failed), a bank statement is another mode's, one invoice is sent.
    serverSql(QStringLiteral(
        "insert into sync_package (id, self_sitecode, datatype_id, ident, creationdate, destid, rec_state, send_state, "
        "booking) values (9652101, '001', 37531, 'SZ-9652101', '%1', 37511, 'n', 'n', 'y'), (9652102, '001', 37531, "
        "'SZ-9652102', '%1', 37511, 'f', 'n', 'y'), (9652103, '001', 37533, 'BK-9652103', '%1', 37511, 'n', 'n', "
        "'y'), (9652104, '001', 37531, 'SZ-9652104', '%1', 37511, 's', 's', 'y')")
                  .arg(accountingtest::SqlDay(qiro::ClockToday())));
    takeSent();
    QTest::mouseClick(w->btnSyncRefresh, Qt::LeftButton);
    // Of the four new packages the waiting invoice and the failed one count. The bank statement
    // has another type, and the last one is already sent.
    EXPECT_EQ(w->edSyncCount->text().toInt(), before + 2);
    QList<Sent> sent = takeSent();
    // Gives the parameters of the first call with this name, or an empty array. The list is
    // captured by reference, so after the next takeSent the same function looks into the new one.
    const auto callOf = [&sent](const QString &method) {
        for (const Sent &s : sent)
            if (s.method == method)
                return s.params;
        return QJsonArray();
    };
    const QJsonObject request = callOf(QStringLiteral("ZSyncInterface.get_changes_send_data")).at(0).toObject();
    // The type text of the mode, with its quotes, limits the count to the documents of this tray.
    EXPECT_EQ(request.value(QStringLiteral("dadatypestr")).toString(), QStringLiteral("'INVOICE'"));
    EXPECT_EQ(request.value(QStringLiteral("count")).toString(), QStringLiteral("y"));
    EXPECT_EQ(request.value(QStringLiteral("dest_type")).toString(), QStringLiteral("B"));
    EXPECT_EQ(request.value(QStringLiteral("not_sent")).toString(), QStringLiteral(" "));

    // The run sends what its destination takes; the failed one still waits.
    QTest::mouseClick(w->btnSyncStart, Qt::LeftButton);
    sent = takeSent();
    EXPECT_EQ(callOf(QStringLiteral("ZSyncInterface.sync_data")), (QJsonArray{QString(), QStringLiteral("y")}));
    // Sent means s in both states of the package, and a failed package keeps its f. It is
    // therefore still counted by the next refresh.
    EXPECT_EQ(serverValue(QStringLiteral("select send_state from sync_package where id = 9652101")), QStringLiteral("s"));
    EXPECT_EQ(serverValue(QStringLiteral("select send_state from sync_package where id = 9652102")), QStringLiteral("f"));
    QTest::mouseClick(w->btnSyncRefresh, Qt::LeftButton);
    // How many go depends on the demo's own packages too, so the count is held between two limits:
    // fewer than before the run, and at least the failed one.
    EXPECT_LT(w->edSyncCount->text().toInt(), before + 2);
    EXPECT_GE(w->edSyncCount->text().toInt(), 1);

    // The bank mode counts its own type; a posted mode has no panel and asks nothing.
    EXPECT_EQ(openEntry(12), w);
    const int banks = w->edSyncCount->text().toInt();
    // The run has sent the bank statement as well. It is set back to waiting, so the bank mode
    // counts exactly one more than it did when it was opened.
    serverSql(QStringLiteral("update sync_package set send_state = 'n' where id = 9652103"));
    QTest::mouseClick(w->btnSyncRefresh, Qt::LeftButton);
    EXPECT_EQ(w->edSyncCount->text().toInt(), banks + 1);
    takeSent();
    EXPECT_EQ(openEntry(3), w);
    EXPECT_FALSE(w->pnlSync->isVisibleTo(w));
    // Without a panel there is nothing to show a count in, so the question is left out when the
    // mode opens.
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("ZSyncInterface.get_changes_send_data")), 0);
}

// "SAP-ba küldés" sends the selected rows' documents by the definition's fourth column and
// reports the ones taken.
TEST_F(AccountingQueries, SapSendingReportsTheDocumentsTakenAndLeavesOutTheRefused)
{
    // The command appears only where the interface is installed.
    serverSql(QStringLiteral("insert into installed_interface (name) values ('MotorligaInterface')"));
    const auto uninstall = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
        serverSql(QStringLiteral("delete from lga_status where lga_id between 9652111 and 9652119"));
    });
    // What is installed is taken up at the login, so the session is started again after the entry
    // was made, and once more after it was removed.
    loginAccountant();
    const QString taken = postItems(QStringLiteral("K"), 1), also = postItems(QStringLiteral("K"), 1),
                  refused = postItems(QStringLiteral("K"), 1);
    // Two of the three documents have a state from which they can be sent, ready or failed before.
    // The third has no entry and is the one refused.
    serverSql(QStringLiteral("insert into lga_status (lga_id, interface_type, interface_name, interface_status, "
                             "create_date) values (9652111, 'response_qiro_sap_ledger', '%1', 'CAN_BE_SENT', sysdate), "
                             "(9652112, 'response_qiro_sap_ledger', '%2', 'ERROR', sysdate)")
                  .arg(taken, also));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btnSap->isVisibleTo(w));
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    for (const QString &number : {taken, also, refused}) {
        selectValue(w, number);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The document number in the fourth column, as the definitions sent to SAP have it.
    for (const char *swap : {"update rip_screen_column set pos = -1 where pos = 1 and screen_id = '%1'",
                             "update rip_screen_column set pos = 1 where pos = 4 and screen_id = '%1'",
                             "update rip_screen_column set pos = 4 where pos = -1 and screen_id = '%1'"})
        serverSql(QString::fromLatin1(swap).arg(TDMRepedit::ScreenId()));
    // The run takes up the exchanged positions. The parking at -1 kept the two columns from having
    // the same one in between.
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(resultRows(w), 3);
    ASSERT_TRUE(w->btnSap->isEnabled());
    // Nothing selected: nothing goes.
    w->tv->ClearSelection();
    // The focused row does not stand in for a missing selection here, unlike with the posting
    // commands.
    takeSent();
    QTest::mouseClick(w->btnSap, Qt::LeftButton);
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("MotorligaInterface.send_ledger")), 0);
    dialogs.clear();
    w->tv->SelectAll();
    QTest::mouseClick(w->btnSap, Qt::LeftButton);
    const QList<Sent> sent = takeSent();
    QStringList numbers;
    for (const Sent &s : sent)
        if (s.method == u"MotorligaInterface.send_ledger")
            numbers << s.params.at(0).toObject().value(QStringLiteral("document_number")).toString();
    // Sorted on both sides, since the order of the rows is not part of what is checked.
    numbers.sort();
    QStringList expected{taken, also, refused};
    expected.sort();
    EXPECT_EQ(numbers, expected);
    const QString report = dialogs.messages().join(u'|');
    // The number was given by the receiving side and stored. The report has to name the same one
    // beside the document.
    const QString sapOfTaken = serverValue(QStringLiteral("select sap_number from lga_status where lga_id = 9652111"));
    EXPECT_FALSE(sapOfTaken.isEmpty());
    EXPECT_TRUE(report.contains(taken + QStringLiteral(" SAP bizonylatszám: ") + sapOfTaken)) << report.toStdString();
    EXPECT_TRUE(report.contains(also + QStringLiteral(" SAP bizonylatszám: "))) << report.toStdString();
    // The refused document was sent, as the list of numbers shows, but it does not appear among
    // those taken.
    EXPECT_FALSE(report.contains(refused)) << report.toStdString();
    // Sent once, a document is not taken again: nothing is reported as sent.
    dialogs.clear();
    QTest::mouseClick(w->btnSap, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem sikerült a küldés!")))
        << dialogs.messages().join(u'|').toStdString();
    // Without the interface the command is not offered.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
    // The window is closed first, because an open one would keep the command it was opened with.
    w->close();
    QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);
    loginAccountant();
    w = openEntry(3);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btnSap->isVisibleTo(w));
}

// A branch of codes and an exception under it: the states the server reports for the
// nodes above, on and below them, and the result they give.
TEST_F(AccountingQueries, ABranchCoversTheCodesBelowItButItsExceptions)
{
    // Items on 466, 467 and 311 under one number: two inside the branch 46 and one outside it.
    const QString number = waitingNumber();
    for (const char *account : {"466", "467", "311"})
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select max(kont_id) + "
                                 "1 from fkv_forgalom), 'T', '%1', 100, 'K', '%2', '001', 'S')")
                      .arg(number, QLatin1String(account)));
    // An item booked on the group's own code, under another document.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select max(kont_id) + 1 "
                             "from fkv_forgalom), 'T', '%1-46', 100, 'K', '46', '001', 'S')")
                  .arg(number));
    // The id of the ledger line on 466, the one that is left when 467 is excepted.
    const QString kept = serverValue(
        QStringLiteral("select kont_id from fkv_forgalom where kont_bizszam = '%1' and dim1_kont_fkv_szam = '466'").arg(number));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    // The dimension above a chosen value and the open kind show "some below chosen".
    EXPECT_EQ(w->Rows().at(w->PathCount() - 1).selState, 2);
    EXPECT_EQ(w->Rows().at(w->PathCount() - 2).selState, 2);
    const int accounts = 34721;
    const QString screen = TDMRepedit::ScreenId();
    // Asks the server directly for the state of a code, without the tree. The start value -1 is
    // none of the states, so a question left unanswered would be noticed.
    const auto state = [&](const QString &code, bool expandable) {
        int s = -1;
        app()->KMReportSelectionState(accounts, code, code, screen, expandable, s);
        return s;
    };
    app()->KMReportWhereApply(QStringLiteral("46"), accounts, QStringLiteral("I"), QStringLiteral("N"),
                              QStringLiteral("46"), QStringLiteral("Elszámolások"), screen);
    EXPECT_EQ(state(QStringLiteral("46"), true), 3);
    // A code below the branch counts as covered, 3. The node above it has a chosen part, 2, and
    // one beside it has nothing, 0.
    EXPECT_EQ(state(QStringLiteral("467"), false), 3);
    EXPECT_EQ(state(QStringLiteral("4"), true), 2);
    EXPECT_EQ(state(QStringLiteral("31"), true), 0);
    // Unselecting a value under the branch makes it an exception.
    app()->KMReportWhereApply(QStringLiteral("467"), accounts, QStringLiteral("N"), QStringLiteral("I"),
                              QStringLiteral("467"), QString(), screen);
    // The exception is not chosen, the code next to it still is, and the branch itself falls from
    // 3 to 2, as it is no longer whole.
    EXPECT_EQ(state(QStringLiteral("467"), false), 0);
    EXPECT_EQ(state(QStringLiteral("466"), false), 3);
    EXPECT_EQ(state(QStringLiteral("46"), true), 2);
    // Two criteria are stored: 46 as a branch that is not negated, and 467 negated and no branch.
    // The exception is thus a record of its own and does not break the branch up.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(value || negated || collector) from rip_screen_where where "
                                         "screen_id = '%1' and dimension_id = %2")
                              .arg(screen)
                              .arg(accounts)),
              QStringLiteral("46NI,467IN"));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // 467 is excepted and 311 lies outside the branch, so of the three items the one on 466 is
    // left.
    ASSERT_EQ(resultRows(w), 1);
    EXPECT_EQ(RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"), kept);
    // Selecting a branch takes in what was chosen or excepted below it; unselecting it
    // drops the criterion.
    app()->KMReportWhereApply(QStringLiteral("4"), accounts, QStringLiteral("I"), QStringLiteral("N"),
                              QStringLiteral("4"), QString(), screen);
    // The larger branch has swallowed the exception below it, so 467 is covered again.
    EXPECT_EQ(state(QStringLiteral("467"), false), 3);
    app()->KMReportWhereApply(QStringLiteral("4"), accounts, QStringLiteral("I"), QStringLiteral("I"),
                              QStringLiteral("4"), QString(), screen);
    // Nothing above 4 is chosen, so unselecting it leaves no exception behind but removes the
    // criterion altogether.
    EXPECT_EQ(state(QStringLiteral("46"), true), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_screen_where where screen_id = '%1' and "
                                         "dimension_id = %2")
                              .arg(screen)
                              .arg(accounts)),
              QStringLiteral("0"));
}

TEST_F(AccountingQueryDates, TheDateButtonChangesTheListedInterval)
{
    const QDate today = qiro::ClockToday();
    // Days 0, 1 and 40 back again: two items in the first interval, three in the wider one.
    const QString number = datedItems({0, 1, 40});
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // The button has nothing to change as long as no date is among the criteria.
    EXPECT_FALSE(w->btnDatum->isVisibleTo(w));
    selectDates(w, today.addDays(-5), today);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(w->btnDatum->isVisibleTo(w));
    const QString interval = today.addDays(-5).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
                             today.toString(QStringLiteral("yyyy.MM.dd"));
    // The interval and the name of the dimension follow each other without a blank.
    EXPECT_EQ(w->btnDatum->toolTip(), interval + QStringLiteral("Dátum"));
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(resultRows(w), 2);

    // The dialog starts from the listed interval; the new one replaces it.
    QDate presetFrom, presetTo;
    {
        qiro::test::OnModal<TKMDateEditForm> d([&](TKMDateEditForm *f) {
            presetFrom = qiro::ToOptionalQDate(f->medFrom->Date());
            presetTo = qiro::ToOptionalQDate(f->medTo->Date());
            f->medFrom->SetDate(qiro::ToDateTime(today.addDays(-60)));
            f->medTo->SetDate(qiro::ToDateTime(today));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        takeSent();
        QTest::mouseClick(w->btnDatum, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    // The dialog is opened with the interval in force and not with the window's period or today.
    EXPECT_EQ(presetFrom, today.addDays(-5));
    EXPECT_EQ(presetTo, today);
    const QList<QJsonObject> applied = procedureCalls(takeSent(), QStringLiteral("RIP.WHERE_APPLY"));
    // One call replaces the old interval. A separate one to take it back is not sent, and the
    // criteria list shows the new one alone.
    ASSERT_EQ(applied.size(), 1);
    const QString wider = today.addDays(-60).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
                          today.toString(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(applied.first().value(QStringLiteral("PERTEK")).toString(), wider);
    EXPECT_EQ(applied.first().value(QStringLiteral("PERTEK_MINUSZ")).toString(), QStringLiteral("N"));
    EXPECT_EQ(w->btnDatum->toolTip(), wider + QStringLiteral("Dátum"));
    const QStringList lines = whereLines(w);
    EXPECT_EQ(lines.count(QStringLiteral("Dátum =")), 1);
    EXPECT_EQ(lines.filter(qiro::ShortDateText(today.addDays(-60))).size(), 1) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.filter(qiro::ShortDateText(today.addDays(-5))).isEmpty()) << lines.join(u'|').toStdString();
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(resultRows(w), 3);

    // Cancelled, nothing changes; without a date criterion the button goes.
    {
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); });
        takeSent();
        QTest::mouseClick(w->btnDatum, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    // Cancel sends nothing at all, so the interval in force stays on the server as well.
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("RIP.WHERE_APPLY")).isEmpty());
    QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(w->btnDatum->isVisibleTo(w));
    // 0 means that no date dimension is among the criteria.
    EXPECT_EQ(w->DateDimension(), 0);
}

} // namespace

namespace {

// Account numbers nest by their leading digits; Ctrl+Insert takes a branch, Delete under
// it an exception, and the states, the criteria and the result follow. The branch's value
// is the smallest code below it, so excepting that code is a case of its own.
TEST_F(AccountingQueries, AccountNumbersNestAndABranchTakesTheCodesBelowIt)
{
    // The items stay for both rounds, with one number for them, so the result of each round is the
    // one item that is neither excepted nor outside the branch.
    const QString number = waitingNumber();
    for (const char *account : {"466", "467", "311"})
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select max(kont_id) + "
                                 "1 from fkv_forgalom), 'T', '%1', 100, 'K', '%2', '001', 'S')")
                      .arg(number, QLatin1String(account)));
    // Without an item on the group's own code the branch's value is that of "466".
    struct Case
    {
        const char *excepted, *kept;
        bool groupCodeBooked;
    };
    // In the first round the code 46 has no item of its own, and in the second it has. In the
    // first one the branch goes by the value 466 and just that code is excepted, so the two must
    // not be mixed up.
    for (const Case &c : {Case{"466", "467", false}, Case{"467", "466", true}}) {
        SCOPED_TRACE(c.excepted);
        // An item booked on the group's own code, under another document.
        if (c.groupCodeBooked)
            serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, "
                                     "kont_status, dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values "
                                     "((select max(kont_id) + 1 from fkv_forgalom), 'T', '%1-46', 100, 'K', '46', "
                                     "'001', 'S')")
                          .arg(number));
        const QString excepted = QLatin1String(c.excepted), other = QLatin1String(c.kept);
        const QString kept = serverValue(
            QStringLiteral("select kont_id from fkv_forgalom where kont_bizszam = '%1' and dim1_kont_fkv_szam = '%2'")
                .arg(number, other));
        TKMLekerdezesForm *w = openEntry(3);
        ASSERT_NE(w, nullptr);
        // Searches for a code and gives a copy of the row found. If the search stays on the path
        // an empty node comes back, whose code then fails the comparison.
        const auto goTo = [w](const QString &code) {
            w->edSearch->clear();
            QTest::keyClicks(w->edSearch, code);
            const int row = w->lbDim->currentRow();
            return row >= w->PathCount() && row < w->Rows().size() ? w->Rows().at(row) : TDTreeNode();
        };
        openDimension(w, QStringLiteral("Főkönyvi szám"));
        ASSERT_FALSE(HasFatalFailure());
        const int dimensionPath = w->PathCount();
        // The level's count is the number of its rows.
        EXPECT_EQ(w->ValueCount(), w->Rows().size() - dimensionPath);
        // The first level lists one-digit prefixes, each with codes below it.
        for (int i = dimensionPath; i < w->Rows().size(); ++i) {
            EXPECT_EQ(w->Rows().at(i).code.size(), 1) << w->Rows().at(i).code.toStdString();
            EXPECT_TRUE(w->Rows().at(i).expandable);
        }
        ASSERT_EQ(goTo(QStringLiteral("4")).code, QStringLiteral("4"));
        QTest::keyClick(w->lbDim, Qt::Key_Right);
        // The opened prefix becomes a path row, one more on top of the dimension's.
        EXPECT_EQ(w->PathCount(), dimensionPath + 1);
        TDTreeNode group = goTo(QStringLiteral("46"));
        ASSERT_EQ(group.code, QStringLiteral("46"));
        EXPECT_TRUE(group.expandable);
        // Code and value are two things: the code is the prefix shown, the value the smallest code
        // found below it. With an item on 46 itself the two are the same.
        EXPECT_EQ(group.value, c.groupCodeBooked ? QStringLiteral("46") : QStringLiteral("466"));
        // The branch: the node with all below it.
        QTest::keyClick(w->lbDim, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).selState, 3);
        // The star marks a branch in the criteria list, where a single value stands without it.
        EXPECT_TRUE(whereLines(w).contains(QStringLiteral("     46 * "))) << whereLines(w).join(u'|').toStdString();
        // The path row above it shows that something below is chosen.
        EXPECT_EQ(w->Rows().at(dimensionPath).selState, 2);
        QTest::keyClick(w->lbDim, Qt::Key_Right);
        EXPECT_EQ(w->ValueCount(), w->Rows().size() - w->PathCount());
        // The last level lists the whole codes below "46", not "46" itself.
        for (int i = w->PathCount(); i < w->Rows().size(); ++i) {
            EXPECT_TRUE(w->Rows().at(i).code.startsWith(QLatin1String("46"))) << w->Rows().at(i).code.toStdString();
            EXPECT_GT(w->Rows().at(i).code.size(), 2) << w->Rows().at(i).code.toStdString();
        }
        const TDTreeNode whole = goTo(excepted);
        ASSERT_EQ(whole.code, excepted);
        // A whole account number has nothing below it, so it cannot be opened.
        EXPECT_FALSE(whole.expandable);
        EXPECT_EQ(whole.selState, 3);
        // Under a chosen branch Delete makes an exception of the code. The state falls to 0 while
        // the neighbour stays at 3.
        QTest::keyClick(w->lbDim, Qt::Key_Delete);
        EXPECT_EQ(w->Rows().at(w->lbDim->currentRow()).selState, 0);
        EXPECT_EQ(goTo(other).selState, 3);
        EXPECT_EQ(w->Rows().at(w->PathCount() - 1).selState, 2);
        const QStringList lines = whereLines(w);
        // The branch keeps its line and the exception gets one of its own behind it, with the word
        // for "except".
        EXPECT_TRUE(lines.contains(QStringLiteral("     46 * "))) << lines.join(u'|').toStdString();
        EXPECT_FALSE(lines.filter(QStringLiteral("kivéve ") + excepted).isEmpty()) << lines.join(u'|').toStdString();

        // Back to the dimensions; the document number narrows the result to this case's rows.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w->lbDim, Qt::Key_Left);
        // Three steps to the left close the prefix 46, the prefix 4 and the dimension, which
        // leaves the path one shorter than with the dimension open.
        ASSERT_EQ(w->PathCount(), dimensionPath - 1);
        openDimension(w, QStringLiteral("Bizonylatszám"));
        ASSERT_FALSE(HasFatalFailure());
        selectValue(w, number);
        ASSERT_FALSE(HasFatalFailure());
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(resultRows(w), 1);
        EXPECT_EQ(RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"), kept);
        // Closed at the end of the round, so the next one starts without the criteria of this one.
        // No answer is prepared here beyond what the session gives.
        w->close();
        QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);
    }
}

} // namespace

namespace {

// The tree's popup offers what the row's kind and state allow, and acts on the row.
TEST_F(AccountingQueryDates, TheTreePopupFollowsTheRowAndItsState)
{
    const QDate today = qiro::ClockToday();
    const QString number = datedItems({0});
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    // Joins the texts of the actions shown and marks the disabled ones with (-), so that one
    // comparison covers what is there, its order and what can be used.
    const auto shown = [w](std::initializer_list<QAction *> actions) {
        QStringList out;
        for (QAction *a : actions)
            if (a->isVisible())
                out << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(-)"));
        return out.join(u',');
    };
    const auto all = {w->actKijeloles, w->actKijelolesMegsz, w->actAgKijeloles, w->actAgKijelolesMegsz,
                      w->actDatumModositasa, w->actAgNyitas, w->actJelmagyarazat};
    // A dimension row: opening and the legend only.
    const int dimension = rowOf(w, QStringLiteral("Bizonylatszám"));
    ASSERT_GE(dimension, 0);
    ASSERT_NE(w->DimensionMenu(dimension), nullptr);
    EXPECT_EQ(shown(all), QStringLiteral("Ág nyitás/zárás,Jelmagyarázat"));
    // The first entry opens the dimension of the row, and its path row is now the last one.
    w->actAgNyitas->trigger();
    EXPECT_EQ(w->Rows().at(w->PathCount() - 1).name, QStringLiteral("Bizonylatszám"));
    // A value: selecting it, then only unselecting.
    w->edSearch->clear();
    QTest::keyClicks(w->edSearch, number);
    const int value = w->lbDim->currentRow();
    ASSERT_EQ(w->Rows().at(value).value, number);
    w->DimensionMenu(value);
    // Entries that fit the kind of row but not its state are shown disabled; those for branches
    // are missing, as a document number has nothing below it.
    EXPECT_EQ(shown(all), QStringLiteral("Kijelölés,Kijelölés megszűntetése(-),Dátum módosítása(-),Jelmagyarázat"));
    w->actKijeloles->trigger();
    EXPECT_EQ(w->Rows().at(value).selState, 1);
    // The menu is asked for again, because the state of its entries is set when it opens.
    w->DimensionMenu(value);
    EXPECT_EQ(shown(all), QStringLiteral("Kijelölés(-),Kijelölés megszűntetése,Dátum módosítása(-),Jelmagyarázat"));
    // The legend of the pictures.
    EXPECT_FALSE(w->pnlDimLegend->isVisibleTo(w));
    w->actJelmagyarazat->trigger();
    EXPECT_TRUE(w->pnlDimLegend->isVisibleTo(w));
    // The date dimension takes its interval anew through the popup.
    QTest::keyClick(w->lbDim, Qt::Key_Left);
    // With the dimension closed the rows have changed, so the date row is looked for only now.
    const int date = rowOf(w, QStringLiteral("Dátum"));
    ASSERT_GE(date, 0);
    w->DimensionMenu(date);
    EXPECT_TRUE(w->actDatumModositasa->isEnabled());
    {
        qiro::test::OnModal<TKMDateEditForm> d([&](TKMDateEditForm *f) {
            f->medFrom->SetDate(qiro::ToDateTime(today.addDays(-2)));
            f->medTo->SetDate(qiro::ToDateTime(today));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        w->actDatumModositasa->trigger();
        // On a date row without an interval the same entry sets the first one, and the row becomes
        // chosen.
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(w->Rows().at(date).selState, 1);
    EXPECT_TRUE(whereLines(w).contains(QStringLiteral("Dátum =")));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // The item is of today and the interval covers the last two days, so the number and the date
    // together leave this one.
    EXPECT_EQ(resultRows(w), 1);
}

} // namespace

namespace {

// For a dimension whose codes nest, the level below a code is read by a pattern and by the length
// of the codes. The statement names its parameters, and the values go beside it.
TEST(AccountingQueryRules, AChartOfAccountsLevelBindsItsCodeAndYear)
{
    TDimenzioLeiroRec dim;
    dim.TN = QStringLiteral("FOKONYVI_KARTON");
    dim.IO = dim.ON1 = QStringLiteral("FKV_SZAMLASZAM");
    dim.ON2 = QStringLiteral("FKV_MEGNEVEZES");
    dim.IT = dim.OT1 = dim.OT2 = u'C';
    dim.SN1 = 1;
    QString sql, pattern;
    // The code above the level carries a quote, to see that it goes into the pattern and not into
    // the statement's text.
    ASSERT_TRUE(ValueLevelSql(dim, QStringLiteral("46'--"), sql, pattern));
    EXPECT_EQ(pattern, QStringLiteral("46'--%"));
    EXPECT_FALSE(sql.contains(QStringLiteral("46"))) << sql.toStdString();
    // The chart of accounts is kept by year, and without this condition the accounts of other
    // years would be listed too.
    EXPECT_TRUE(sql.contains(QStringLiteral("f.fkv_ervenyessegiev = :pyear"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("rtrim(f.FKV_MEGNEVEZES) as o2"))) << sql.toStdString();
    // A translated name; the count takes the same year and pattern as the level.
    dim.ON2 = QStringLiteral("PARAMS_NAME");
    TValueLevel level;
    ASSERT_TRUE(ValueLevelSql(dim, QStringLiteral("46"), level));
    EXPECT_TRUE(level.sql.contains(QStringLiteral("rtrim(paramsname('FOKONYVI_KARTON', :plang_id, f.FKV_SZAMLASZAM)) as o2")))
        << level.sql.toStdString();
    // Below the two-digit code 46, with one digit a level, the codes are longer than 2 and at most
    // 3 digits. The count has the same conditions as the level, since the scroll bar is sized by
    // it.
    EXPECT_EQ(level.countSql, QStringLiteral("select count(*) as cnt from FOKONYVI_KARTON f where f.fkv_ervenyessegiev = "
                                             ":pyear and nvl(f.fkv_torolt, 'N') = 'N' and rtrim(f.FKV_SZAMLASZAM) like "
                                             ":ppattern and length(rtrim(f.FKV_SZAMLASZAM)) > 2 and "
                                             "length(rtrim(f.FKV_SZAMLASZAM)) <= 3"));
    // Another table of codes takes no year; a name that is not a plain one is refused.
    dim.TN = QStringLiteral("K_TELEPHELY");
    ASSERT_TRUE(ValueLevelSql(dim, QString(), sql, pattern));
    EXPECT_FALSE(sql.contains(QStringLiteral(":pyear"))) << sql.toStdString();
    // At the top there is no code above, and the pattern lets everything through. The length alone
    // then keeps the level to its first digits.
    EXPECT_EQ(pattern, QStringLiteral("%"));
    dim.ON1 = QStringLiteral("FKV_SZAMLASZAM) or (1=1");
    // Refused like a filter column in the earlier case: false comes back, and the text of the call
    // before is emptied.
    EXPECT_FALSE(ValueLevelSql(dim, QString(), sql, pattern));
    EXPECT_TRUE(sql.isEmpty());
}

// The chart of accounts nests the working year's live accounts one digit per level; the
// rows' hints tell their state and sort; a branch takes the accounts below it.
TEST_F(AccountingQueries, TheChartOfAccountsNestsByDigitAndItsRowsHintTheirState)
{
    // The accounts are entered for the working year the program uses, since this is the year the
    // statement is bound to.
    const int year = KMGlobals().workingYear;
    // The ids are fixed, so rows left by an earlier run are removed first, otherwise the inserts
    // would meet them.
    serverSql(QStringLiteral("delete from fokonyvi_karton where fkv_id between 9652101 and 9652108"));
    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id between 9652111 and 9652113"));
    struct Account
    {
        int id;
        const char *number, *name;
        int year;
        const char *deleted;
    };
    // A chain 0, 06, 065 with its accounts below. 0653 is deleted, 0654 belongs to last year and
    // 0660 lies beside the branch; none of these three may come in.
    for (const Account &a : {Account{9652101, "0", "Nyilvántartási számlák", year, "N"},
                             Account{9652102, "06", "Függő tételek", year, "N"},
                             Account{9652103, "065", "Átvett eszközök", year, "N"},
                             Account{9652104, "0651", "Bizományi áru", year, "N"},
                             Account{9652105, "0652", "Javításra átvett", year, "N"},
                             Account{9652106, "0653", "Megszűnt számla", year, "Y"},
                             Account{9652107, "0654", "Tavalyi számla", year - 1, "N"},
                             Account{9652108, "0660", "Másik ág", year, "N"}})
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_torolt) values (%1, '%2', '%3', %4, '%5')")
                      .arg(a.id)
                      .arg(QLatin1String(a.number), QString::fromUtf8(a.name))
                      .arg(a.year)
                      .arg(QLatin1String(a.deleted)));
    const QString number = waitingNumber();
    // An item for each live account of four digits. Choosing 065 without 0651 must leave the one
    // on 0652, with the id 9652112.
    for (const auto &[id, account] : {std::pair{9652111, "0651"}, std::pair{9652112, "0652"}, std::pair{9652113, "0660"}})
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values (%1, 'T', '%2', 100, "
                                 "'K', '%3', '001', 'S')")
                      .arg(id)
                      .arg(number, QLatin1String(account)));
    TKMLekerdezesForm *w = openEntry(3);
    ASSERT_NE(w, nullptr);
    const auto goTo = [w](const QString &code) {
        w->edSearch->clear();
        QTest::keyClicks(w->edSearch, code);
        const int row = w->lbDim->currentRow();
        return row >= w->PathCount() && row < w->Rows().size() ? w->Rows().at(row) : TDTreeNode();
    };
    // The codes of the level shown, without the path rows. The levels of this case are short
    // enough to fit on a page.
    const auto levelCodes = [w] {
        QStringList codes;
        for (int i = w->PathCount(); i < w->Rows().size(); ++i)
            codes << w->Rows().at(i).code;
        return codes;
    };
    openDimension(w, QStringLiteral("Számlatükör"));
    ASSERT_FALSE(HasFatalFailure());
    const int dimensionPath = w->PathCount();
    for (const QString &code : levelCodes())
        EXPECT_EQ(code.size(), 1) << code.toStdString();
    // The count comes from a statement of its own and has to agree with the rows listed.
    EXPECT_EQ(w->ValueCount(), levelCodes().size());
    const TDTreeNode top = goTo(QStringLiteral("0"));
    ASSERT_EQ(top.code, QStringLiteral("0"));
    EXPECT_EQ(top.name, QStringLiteral("Nyilvántartási számlák"));
    EXPECT_TRUE(top.expandable);
    // An expandable row not chosen, and its own hint on the list item.
    const int topRow = w->lbDim->currentRow();
    EXPECT_EQ(w->RowHint(topRow), QStringLiteral("Nyilvántartási számlák\nKiválasztható, megnyitható csomópont"));
    EXPECT_EQ(w->lbDim->item(topRow)->toolTip(), w->RowHint(topRow));
    // The index behind the last row has no node, and an empty hint comes back for it.
    EXPECT_TRUE(w->RowHint(w->lbDim->count()).isEmpty());
    QTest::keyClick(w->lbDim, Qt::Key_Right);
    EXPECT_EQ(levelCodes(), QStringList{QStringLiteral("06")});
    QTest::keyClick(w->lbDim, Qt::Key_Right);
    // 0660 begins with 06 too, but it has four digits and no account 066 stands above it, so this
    // level shows 065 alone.
    EXPECT_EQ(levelCodes(), QStringList{QStringLiteral("065")});
    // The chosen branch: state 3 leads with the node's sort.
    QTest::keyClick(w->lbDim, Qt::Key_Insert, Qt::ControlModifier);
    const int branchRow = w->lbDim->currentRow();
    // The branch is chosen on 065, two levels below the top, and the hint of the row changes with
    // its state.
    ASSERT_EQ(w->Rows().at(branchRow).selState, 3);
    EXPECT_EQ(w->lbDim->item(branchRow)->toolTip(),
              QStringLiteral("Átvett eszközök\nMegnyitható csomópont, minden al ága kijelölve"));
    QTest::keyClick(w->lbDim, Qt::Key_Right);
    // Neither the deleted account nor last year's shows; the leaves' hints say so.
    EXPECT_EQ(levelCodes(), (QStringList{QStringLiteral("0651"), QStringLiteral("0652")}));
    EXPECT_EQ(w->ValueCount(), 2);
    // The path has grown by three rows, 0, 06 and 065, so the first account of the level stands at
    // this index.
    ASSERT_EQ(w->PathCount(), dimensionPath + 3);
    const int leafRow = w->PathCount();
    EXPECT_FALSE(w->Rows().at(leafRow).expandable);
    EXPECT_EQ(w->Rows().at(leafRow).name, QStringLiteral("Bizományi áru"));
    // Takes 0651 out of the branch. The hint of the first leaf falls back to that of a row that
    // can be chosen, and the second one still tells that it is covered.
    QTest::keyClick(w->lbDim, Qt::Key_Delete);
    EXPECT_EQ(w->lbDim->item(leafRow)->toolTip(), QStringLiteral("Bizományi áru\nKiválasztható végpont"));
    EXPECT_EQ(w->lbDim->item(leafRow + 1)->toolTip(), QStringLiteral("Javításra átvett\nVégpont minden al ága kijelölve"));
    // The opened rows: the branch's path row is chosen, the one above it has a chosen part.
    EXPECT_EQ(w->lbDim->item(w->PathCount() - 1)->toolTip(),
              QStringLiteral("Átvett eszközök\nMegnyitott csomópont, 1 vagy több al ága kiválasztva"));
    EXPECT_EQ(w->lbDim->item(dimensionPath - 1)->toolTip(),
              QStringLiteral("Számlatükör\nMegnyitott csomópont, 1 vagy több al ága kiválasztva"));
    EXPECT_FALSE(whereLines(w).filter(QStringLiteral("kivéve 0651")).isEmpty()) << whereLines(w).join(u'|').toStdString();

    // Narrowed to this case's document: only the account of the branch that is not excepted.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w->lbDim, Qt::Key_Left);
    // Four steps to the left: the three accounts and the dimension itself.
    ASSERT_EQ(w->PathCount(), dimensionPath - 1);
    openDimension(w, QStringLiteral("Bizonylatszám"));
    ASSERT_FALSE(HasFatalFailure());
    selectValue(w, number);
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(resultRows(w), 1);
    EXPECT_EQ(RepFieldText(w->Result(), "KAKUK_ID_OSZLOP"), QStringLiteral("9652112"));
}

} // namespace

namespace {

// The display variants of a flat descriptor: what each level statement and its count hold,
// and the names that are not plain ones refused.
TEST(AccountingQueryRules, FlatLevelsShowTheirRowsAsTheDescriptorSays)
{
    // Makes a descriptor with the fields the variants have in common, so that a case shows what is
    // particular to it. The last value, a grouping, is empty for all but one.
    const auto descriptor = [](const char *table, char idType, const char *id, const char *code, const char *name,
                               const char *on5 = "") {
        TDimenzioLeiroRec d;
        d.TN = QString::fromUtf8(table);
        d.IT = QChar(idType);
        d.IO = QString::fromUtf8(id);
        d.ON1 = QString::fromUtf8(code);
        d.ON2 = QString::fromUtf8(name);
        d.OT1 = u'C';
        d.OT2 = u'C';
        d.ON5 = QString::fromUtf8(on5);
        d.WT = QStringLiteral("FKV_FORGALOM");
        d.WO = QStringLiteral("kont_megjegyzes");
        return d;
    };
    // For each variant the parts the level's statement must hold, those it must not, and the parts
    // of its count. Where a name comes from a function or a join, the plain column must not appear
    // beside it. The grouped one lists a currency once, so its count runs over the groups and not
    // over the items.
    struct Case
    {
        const char *what;
        TDimenzioLeiroRec dim;
        QStringList sql, notInSql, count;
    } cases[] = {
        {"translated name",
         descriptor("COSTCOVER", 'N', "COSTCOVER_ID", "COSTCOVER_CODE", "PARAMS_NAME"),
         {"to_char(f.COSTCOVER_ID) as id", "f.COSTCOVER_CODE as o1",
          "rtrim(paramsname('COSTCOVER', :plang_id, f.COSTCOVER_ID)) as o2", " from COSTCOVER f order by o1"},
         {"PARAMS_NAME as", "kont_megjegyzes", "group by"},
         {"select count(*) as cnt from COSTCOVER f"}},
        {"translated code",
         descriptor("COSTCOVER", 'N', "COSTCOVER_ID", "PARAMS_NAME", ""),
         {"paramsname('COSTCOVER', :plang_id, f.COSTCOVER_ID) as o1", "' ' as o2"},
         {"kont_megjegyzes"},
         {"from COSTCOVER f"}},
        {"in/out kinds",
         descriptor("K_BEKI_TIPUS", 'C', "ID", "F_ROV", "F_NEV"),
         {"rtrim(f.ID) as id", "get_in_out_typ(f.ID, 'F_ROV') as o1", "rtrim(get_in_out_typ(f.ID, 'F_NEV')) as o2"},
         {"f.F_ROV as", "f.F_NEV"},
         {"from K_BEKI_TIPUS f"}},
        {"company group",
         descriptor("KONYVELESI_CIMEK", 'N', "KNYVCIM_ID", "CUS_GUID", "KNYVCIM_VAROS"),
         {"knyvcim_nev as o1", " from KONYVELESI_CIMEK f, company_group where company_group.cus_guid = f.cus_guid",
          "rtrim(f.KNYVCIM_VAROS) as o2"},
         {"f.CUS_GUID as o1"},
         {"from KONYVELESI_CIMEK f, company_group where company_group.cus_guid = f.cus_guid"}},
        {"each code once",
         descriptor("FKV_FORGALOM", 'C', "KONT_VALUTA1", "KONT_VALUTA1", "", "group by on1"),
         {"min(rtrim(f.KONT_VALUTA1)) as id", "f.KONT_VALUTA1 as o1", "min(' ') as o2",
          "where f.KONT_VALUTA1 is not null group by f.KONT_VALUTA1 order by o1"},
         {"distinct"},
         {"select count(o1) as cnt from (select f.KONT_VALUTA1 as o1 from FKV_FORGALOM f where f.KONT_VALUTA1 is not "
          "null group by f.KONT_VALUTA1) f"}},
    };
    for (const Case &c : cases) {
        TValueLevel level;
        ASSERT_TRUE(ValueLevelSql(c.dim, QString(), level)) << c.what;
        // A flat level has no code above it, so there is no pattern to bind.
        EXPECT_TRUE(level.pattern.isEmpty()) << c.what;
        for (const QString &part : c.sql)
            EXPECT_TRUE(level.sql.contains(part)) << c.what << ": " << part.toStdString() << " in " << level.sql.toStdString();
        // The case of the letters is ignored here, so a forbidden part is found in any spelling.
        for (const QString &part : c.notInSql)
            EXPECT_FALSE(level.sql.contains(part, Qt::CaseInsensitive)) << c.what << ": " << part.toStdString();
        for (const QString &part : c.count)
            EXPECT_TRUE(level.countSql.contains(part)) << c.what << ": " << part.toStdString() << " in "
                                                       << level.countSql.toStdString();
    }
    // A name column that would change the statement, or a table, refuses the level.
    for (const auto &[table, name] : {std::pair{"K_BEKI_TIPUS", "F_NEV') or ('1"}, std::pair{"COSTCOVER f--", "NAME"}}) {
        TValueLevel level;
        EXPECT_FALSE(ValueLevelSql(descriptor(table, 'C', "ID", "CODE", name), QString(), level)) << table;
        EXPECT_TRUE(level.sql.isEmpty());
        EXPECT_TRUE(level.countSql.isEmpty());
    }
    // A plain flat descriptor keeps listing the values its filter column holds.
    TValueLevel plain;
    // Without a name column or grouping the values come from the column the items are filtered by.
    // The count is of distinct values that are not null, as the list is.
    ASSERT_TRUE(ValueLevelSql(descriptor("FKV_FORGALOM", 'C', "KONT_MEGJEGYZES", "KONT_MEGJEGYZES", ""), QString(), plain));
    EXPECT_TRUE(plain.sql.contains(QStringLiteral("select distinct rtrim(kont_megjegyzes) as id"))) << plain.sql.toStdString();
    EXPECT_EQ(plain.countSql,
              QStringLiteral("select count(distinct rtrim(kont_megjegyzes)) as cnt from FKV_FORGALOM where kont_megjegyzes "
                             "is not null"));
}

// The statements checked above as texts are run here against the server, through the window and
// with rows of the case's own.
class AccountingQueryDisplays : public AccountingQueries
{
protected:
    // The pointer leads into the list passed in and is good as long as that list is. Null means
    // that the level has no such value.
    static const TDTreeNode *byValue(const QList<TDTreeNode> &rows, const QString &value)
    {
        for (const TDTreeNode &n : rows)
            if (n.value == value)
                return &n;
        return nullptr;
    }
    // Opens a dimension of the cash kind and reads its whole level; the count the window
    // sized its scroll bar by is the number of rows it holds.
    QList<TDTreeNode> openLevel(TKMLekerdezesForm *w, const QString &name)
    {
        // Closes what is open below the kind, one path row at a time, so that the levels can be
        // read one after the other from the same starting place.
        while (w->PathCount() > m_kindPath) {
            w->lbDim->setCurrentRow(w->PathCount() - 1);
            QTest::keyClick(w->lbDim, Qt::Key_Left);
        }
        openDimension(w, name);
        if (HasFatalFailure())
            return {};
        // The list shows a page at a time, so the helper is needed to get the whole level, and its
        // size is then compared with the count.
        const QList<TDTreeNode> rows = accountingtest::QueryLevelRows(w);
        EXPECT_EQ(w->ValueCount(), rows.size()) << name.toStdString();
        // The scroll bar is wanted exactly when the level is longer than a page.
        EXPECT_EQ(w->sbDim->isEnabled(), rows.size() > w->PageSize()) << name.toStdString();
        for (const TDTreeNode &n : rows)
            EXPECT_FALSE(n.expandable) << name.toStdString() << ' ' << n.code.toStdString();
        return rows;
    }
    // Set by the case once the kind is open, before openLevel is first called; with 0 the helper
    // would close the kind as well.
    int m_kindPath = 0; // the path rows down to the open kind
};

TEST_F(AccountingQueryDisplays, TheCashKindsDimensionsShowTheirRowsByTheirDescriptors)
{
    // Fixed ids again, so what an earlier run left is cleared from each of the tables first.
    serverSql(QStringLiteral("delete from costcover where costcover_id in (9661101, 9661102)"));
    serverSql(QStringLiteral("delete from params_name where upper(table_id) = 'COSTCOVER' and record_id in (9661101, "
                             "9661102)"));
    serverSql(QStringLiteral("delete from konyvelesi_cimek where knyvcim_id in (9661111, 9661112)"));
    serverSql(QStringLiteral("delete from company_group where cus_guid like 'qcg-96611%'"));
    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id between 9661121 and 9661229"));
    // Two cost centres, of which only the first gets a name in the name table. The second has a
    // name of its own in the record, which must not be shown in its place.
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name) values (9661101, 'QKTG1', "
                             "'Régi belső név'), (9661102, 'QKTG2', 'Név fordítás nélkül')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('COSTCOVER', "
                             "%1, 9661101, 'Műhely fordított neve')")
                  .arg(qiro::masterdata::RegisterLanguageId() + 1));
    // Two partners that differ in one thing: the first one's key is entered in the company group
    // below, the second one's is not.
    serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, country_iso_kod, "
                             "cus_guid) values (9661111, 'Csoporttag Próba Kft.', 'Tata', 'HU', 'qcg-9661111'), "
                             "(9661112, 'Kívülálló Próba Kft.', 'Pápa', 'HU', 'qcg-9661112')"));
    serverSql(QStringLiteral("insert into company_group (cus_guid) values ('qcg-9661111')"));
    // Posted cash items of one document: two in one currency, one in another.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus, kont_valuta1) select 9661121 + i, "
                             "'K', '%1', 100, 'K', '3811', '001', 'P', case when i < 2 then 'QQA' else 'QQB' end from "
                             "(select 0 i union all select 1 union all select 2)")
                  .arg(waitingNumber()));
    // More currencies than a page holds, so that the level's count sizes a scroll bar.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, bizonylattipus, "
                             "kont_valuta1) with recursive n(i) as (select 0 union all select i + 1 from n where i < 99) "
                             "select 9661130 + i, 'T', 1, 'N', 'P', 'Q' || substr('0' || (i / 2), -2) from n"));
    TKMLekerdezesForm *w = openEntry(5);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->KindType(), 5);
    m_kindPath = w->PathCount();

    // The in/out kinds by their own texts, the cost centres by their names in the user's
    // language (none without a name row), the company group's partners by name and town.
    struct Shown
    {
        // The value identifies the row, while the code and the name are what the user reads. For
        // the cost centre they are three different things: 9661101, QKTG1 and the translated name.
        const char *dimension, *value, *code, *name;
    } shown[] = {{"Tartozik/Követel", "T", "T", "Tartozik"},
                 {"Tartozik/Követel", "K", "K", "Követel"},
                 {"Tartozik/Követel", "KI", "Ki", "Kiadás"},
                 {"Költséghely", "9661101", "QKTG1", "Műhely fordított neve"},
                 {"Költséghely", "9661102", "QKTG2", ""},
                 {"Cégcsoport", "9661111", "Csoporttag Próba Kft.", "Tata"}};
    QMap<QString, QList<TDTreeNode>> levels;
    for (const Shown &c : shown) {
        const QString dimension = QString::fromUtf8(c.dimension);
        // A level is read once and kept, since several rows of the table look into the same one.
        if (!levels.contains(dimension))
            levels.insert(dimension, openLevel(w, dimension));
        ASSERT_FALSE(HasFatalFailure());
        // The list handed over is a shared copy. The pointer stays good after it because the map
        // goes on holding the same data.
        const TDTreeNode *n = byValue(levels.value(dimension), QLatin1String(c.value));
        ASSERT_NE(n, nullptr) << c.dimension << ' ' << c.value;
        EXPECT_EQ(n->code, QString::fromUtf8(c.code)) << c.value;
        EXPECT_EQ(n->name, QString::fromUtf8(c.name)) << c.value;
    }
    // A partner outside the company group is not listed.
    EXPECT_EQ(byValue(levels.value(QStringLiteral("Cégcsoport")), QStringLiteral("9661112")), nullptr);

    // Each currency once, however many items carry it.
    const QList<TDTreeNode> currencies = openLevel(w, QStringLiteral("Pénznem"));
    ASSERT_FALSE(HasFatalFailure());
    int qqa = 0;
    for (const TDTreeNode &n : currencies) {
        EXPECT_FALSE(n.code.isEmpty());
        // Counts how often the code is listed. Two items carry it, so a list without grouping
        // would give 2.
        qqa += n.code == QLatin1String("QQA") ? 1 : 0;
    }
    EXPECT_EQ(qqa, 1);
    for (const QString &code : {QStringLiteral("Q00"), QStringLiteral("Q49")})
        EXPECT_EQ(std::count_if(currencies.begin(), currencies.end(), [&code](const TDTreeNode &n) { return n.code == code; }),
                  1)
            << code.toStdString();
    // Makes sure that the counts above were taken on a level that really needs its scroll bar.
    ASSERT_GT(currencies.size(), w->PageSize());
    ASSERT_NE(byValue(currencies, QStringLiteral("QQB")), nullptr);

    // A chosen currency reaches the server and narrows the result to its items.
    selectValue(w, QStringLiteral("QQA"));
    ASSERT_FALSE(HasFatalFailure());
    // The value has reached the criteria on the server once, so the narrowing below is the
    // server's work.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from rip_screen_where where value = 'QQA'")), QStringLiteral("1"));
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    // Other items in the same currency may exist, so at least two are asked for, and the case's
    // own are counted by their ids.
    ASSERT_GE(resultRows(w), 2);
    int mine = 0;
    TZRpcClientDBQuery *result = w->Result();
    for (result->First(); !result->Eof(); result->Next()) {
        const int id = RepFieldText(result, "KAKUK_ID_OSZLOP").toInt();
        // This is the item in the other currency, which the criterion has to keep out.
        EXPECT_NE(id, 9661123);
        mine += id == 9661121 || id == 9661122 ? 1 : 0;
    }
    EXPECT_EQ(mine, 2);
}

// A level the server cannot read leaves the tree as it was, and the error is shown.
TEST_F(AccountingQueryDisplays, ALevelTheServerCannotReadLeavesTheTreeAsItWas)
{
    // Keeps the descriptor's row as it is now, so that the change below does not outlast the case.
    const qiro::test::KeptRows descriptor(server.port(), QStringLiteral("dimenzio_leiro"), QStringLiteral("dim_id = 34740"));
    serverSql(QStringLiteral("update dimenzio_leiro set tablanev = 'NINCS_ILYEN_TABLA' where dim_id = 34740"));
    TKMLekerdezesForm *w = openEntry(5);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->KindType(), 5);
    // Writes each row as a text of its kind, code, name and whether it is open, so that the tree
    // before and after can be compared as a whole.
    const auto shownRows = [w] {
        QStringList out;
        for (const TDTreeNode &n : w->Rows())
            out << QString::number(n.levelKind) + u'|' + n.code + u'|' + n.name + u'|' + (n.opened ? u'o' : u'-');
        return out;
    };
    const QStringList before = shownRows();
    const int pathCount = w->PathCount();
    const int listed = w->lbDim->count();
    ASSERT_GE(rowOf(w, QStringLiteral("Pénznem")), 0);
    QStringList shown;
    // Errors are caught by the handler instead of being shown in a window, which would wait for an
    // answer. The guard clears it again.
    TZAppEventsList::SetStandardExceptionDisplay([&shown](QObject *, const Exception &e) { shown << e.Message(); });
    const auto display = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });

    openDimension(w, QStringLiteral("Pénznem"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shown.size(), 1) << "the server's error is shown";
    EXPECT_TRUE(shown.front().contains(QLatin1String("NINCS_ILYEN_TABLA"))) << shown.front().toStdString();
    // The level is read before the tree is changed, so a failure leaves rows, path and list as
    // they were and not half opened.
    EXPECT_EQ(shownRows(), before);
    EXPECT_EQ(w->PathCount(), pathCount);
    EXPECT_EQ(w->lbDim->count(), listed);

    // The tree still works: another dimension opens below the same kind.
    openDimension(w, QStringLiteral("Költséghely"));
    ASSERT_FALSE(HasFatalFailure());
    // The failed opening has left nothing behind that would stand in the way: the next dimension
    // adds its one path row.
    EXPECT_EQ(w->PathCount(), pathCount + 1);
    EXPECT_NE(w->Rows().at(pathCount).name, QString());
}

} // namespace
