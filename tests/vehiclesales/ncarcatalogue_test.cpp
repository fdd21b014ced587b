// The type catalogue against the reference server: the search's 41 columns and its
// orderability boxes; the search window lists what the boxes ask for, deletes only a type that
// is not orderable (under its lock, released after), switches orderability so that the type
// stays listed; the catalogue deletion opens only while nobody holds a catalogue lock, needs
// the exact confirmation for a whole make and releases its lock; the duplicate check merges
// per table and colours each button by its own outcome.

#include "../vehicles/vhcsalesfixture.h"
#include "waitwindowwatch.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "framework/columndefs.h"
#include "rpc/memtable.h"
#include "vehiclesales/catalogue/ncarbasictypesdelete.h"
#include "vehiclesales/catalogue/ncarextraprice.h"
#include "vehiclesales/catalogue/ncarextrainsupd.h"
#include "vehiclesales/catalogue/ncaroptions.h"
#include "vehiclesales/catalogue/ncarrepair.h"
#include "vehiclesales/core/ncartypesearchsql.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <optional>

namespace {

using namespace qiro::vhc;
using qiro::test::OnModal;

// The expected numbers are column IDs, while defs[...] below counts positions from zero. A column
// inserted in the middle therefore moves the position checks even if no ID changes, and a default
// switched on or off shows up in the ID list.
TEST(NcarCatalogueSql, FortyOneColumnsWithTheOrderabilityAsACheckBox)
{
    const auto &defs = NcarCatalogueColumnDefs();
    // This has to be an ASSERT: the checks below read positions up to 40, and a shorter list would
    // make them read past its end.
    ASSERT_EQ(defs.size(), 41u);
    QList<int> defaults;
    for (const TZColumnDef &d : defs)
        if (d.DefaultChosen)
            defaults << d.ID;
    EXPECT_EQ(defaults, QList<int>({1, 2, 3, 4, 5, 6, 7, 10, 11, 15, 18, 19, 23}));
    EXPECT_EQ(defs[7].FieldName, QStringLiteral("AVAILABLE_IND"));
    EXPECT_EQ(defs[7].EditorClassName, QStringLiteral("TcxCheckBoxProperties"));
    EXPECT_EQ(defs[35].FieldName, QStringLiteral("GEAR"));
    EXPECT_EQ(defs[40].FieldName, QStringLiteral("ENGINE_POWER_NM"));
    // The check-box column shows an empty flag as "N".
    TNcarCatalogueSearch search;
    // Only this one column is chosen, by its caption, so the expression looked for below has to
    // come from it and not from a neighbour in a longer select list.
    search.chosenCaptions = {BuildColumnDefCaption(defs[7])};
    // Traced through the expression: 'y' becomes 'Y' and shows Y; an empty flag becomes 'N' and
    // shows N; any other text falls to decode's last value and also shows N. The search condition
    // in the next test reads an empty flag the other way round, as orderable.
    EXPECT_TRUE(BuildNcarCatalogueSearch(search).sql.contains(
        QStringLiteral("decode(nvl(upper(tbl.RENDELHETO), 'N'), 'Y', 'Y', 'N') AS AVAILABLE_IND")));
}

// One ticked box adds a condition and a part to the summary. Both or neither mean no restriction,
// so neither the statement nor the summary may mention orderability. An empty flag counts as
// orderable in the first condition, through nvl, and can't match the second, because a null never
// equals 'N'.
TEST(NcarCatalogueSql, TheOrderabilityBoxesNarrowOnlyWhenOneIsTicked)
{
    // A null condition stands for a WHERE part that must not name the flag at all. The summaries
    // are written with the short model name; the loop puts the full typed text in before it
    // compares.
    const struct
    {
        bool orderable, notOrderable;
        const char *condition, *summary;
    } cases[] = {
        {true, false, "nvl(upper(tbl.rendelheto), 'Y') = 'Y'", "Modell = Kuga, Rendelhető"},
        {false, true, "upper(tbl.rendelheto) = 'N'", "Modell = Kuga, Nem rendelhető"},
        {true, true, nullptr, "Modell = Kuga"},
        {false, false, nullptr, "Modell = Kuga"},
    };
    for (const auto &c : cases) {
        TNcarCatalogueSearch search;
        // The quote and the two dashes would change the statement if the text were pasted into it,
        // so this value makes the parameter check below meaningful.
        search.criteria.model = {QStringLiteral("Modell"), QStringLiteral("Kuga'--")};
        search.orderable = c.orderable;
        search.notOrderable = c.notOrderable;
        // The caption carries the & of its shortcut key on purpose: the expected summary says
        // "Rendelhető" without it, so the builder has to take it out.
        search.orderableCaption = QStringLiteral("&Rendelhető");
        search.notOrderableCaption = QStringLiteral("Nem rendelhető");
        const TNcarTypeSearchQuery q = BuildNcarCatalogueSearch(search);
        // Everything after the first WHERE. Looking only there keeps the select list, which may
        // name the same column, from being mistaken for a condition.
        const QString where = q.sql.section(QStringLiteral("WHERE"), 1);
        EXPECT_EQ(where.contains(u"rendelheto"), c.condition != nullptr) << c.orderable << c.notOrderable;
        if (c.condition) {
            EXPECT_TRUE(where.contains(QLatin1String(c.condition))) << where.toStdString();
        }
        EXPECT_EQ(q.summary, QString::fromUtf8(c.summary).replace(QStringLiteral("Kuga"), QStringLiteral("Kuga'--")));
        // The typed text travels only as a parameter.
        EXPECT_FALSE(q.sql.contains(u"Kuga"));
        // Exactly one parameter, also when a box is ticked: the orderability conditions are
        // constant text and bind nothing. The ASSERT guards the access to the first entry below.
        ASSERT_EQ(q.params.size(), 1);
        EXPECT_EQ(q.params[0].second, QStringLiteral("Kuga'--"));
    }
}

// Case and surrounding blanks don't matter: " Y " counts as Y. An empty flag is deletable and
// switches to Y, just like N, although the search lists such a type under the orderable box. The
// window tests below rely on this with type 20902.
TEST(NcarCatalogueSql, OnlyATypeThatIsNotOrderableIsDeletableAndTheSwitchFlipsIt)
{
    const struct
    {
        const char *flag;
        bool deletable;
        const char *switched;
    } cases[] = {{"Y", false, "N"}, {"y", false, "N"}, {" Y ", false, "N"},
                 {"", true, "Y"},   {"N", true, "Y"},  {"n", true, "Y"}};
    for (const auto &c : cases) {
        EXPECT_EQ(NcarTypeDeletable(QLatin1String(c.flag)), c.deletable) << c.flag;
        EXPECT_EQ(NcarTypeSwitchedOrderability(QLatin1String(c.flag)), QLatin1String(c.switched)) << c.flag;
    }
}

// The key lies in the range 20900 to 20999, which cleanUp() empties. Any row a test adds needs a
// key in that range, or a model in it, or it stays behind for the next test.
constexpr int kModel = 20901;

// Each test gets one model with three types (flag Y, empty, N) and five options, seeded straight
// into the server's tables. The helpers then drive the real window by clicks and keys, and check
// the outcome with separate queries on the server, so a window that only shows the right thing
// doesn't pass.
class NcarCatalogueTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // Cleaning comes before seeding as well as after the test, because a run that was broken off
    // leaves rows whose keys would collide with these inserts. The model goes in before the types
    // that refer to it.
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model) values (%1, 1, 'Próba209')")
                      .arg(kModel));
        // Orderable, without a flag, not orderable; all of the test's own model.
        serverSql(QStringLiteral("insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, "
                                 "car_type_id, design_id, ncar_motortype_id, rendelheto, type_code) values "
                                 "(20901, 1, %1, 2, 1, 1, 1, 'Y', 'P1'), (20902, 1, %1, 2, 2, 1, 1, NULL, 'P2'), "
                                 "(20903, 1, %1, 2, 3, 1, 1, 'N', 'P3')")
                      .arg(kModel));
        // The orderable one is complete: class, VAT codes, currencies and prices.
        serverSql(QStringLiteral("update ncar_basic_type set fajta = 1, sell_tax_id = 1, sell_currency_id = 1, "
                                 "sell_price_ne = 1000000, sell_price_br = 1270000, purc_tax_id = 1, purc_currency_id "
                                 "= 1, purc_price_ne = 900000, purc_price_br = 1143000, arres_lent = 11.111111, "
                                 "arres_fent = 10 where basic_type_id = 20901"));
        // Catalogue options of the test: a series item, a colour naming a mandatory extra, the
        // extra itself.
        serverSql(QStringLiteral("insert into ncar_options (options_id, brand_id, options_type, options_code, "
                                 "options_name, kotelezo_extra_id) values (20911, 1, 'S', 'A209', 'Aaa209 ülésfűtés', "
                                 "NULL), (20912, 1, 'C', 'B209', 'Aab209 piros', 20913), (20913, 1, 'S', 'C209', "
                                 "'Aac209 tetőcsomag', NULL), (20914, 1, 'E', 'D209', 'Aad209 extra', NULL), (20915, "
                                 "1, 'P', 'E209', 'Aae209 csomag', NULL)"));
        login();
        // The make matches the brand_id of the seeded rows. A test that changes a setting has to
        // repeat the login and this call, since a new login is what reads the settings.
        dm->SetSessionBrand(1, false, 0);
    }
    // The first column of every row, joined by ","; "-" without rows.
    static QString serverColumn(const QString &sql)
    {
        // The query runs through a client with its own login, not through the program's
        // connection, so the answer doesn't depend on what the window holds in memory.
        qiro::test::RpcTestClient admin(s_server->port());
        EXPECT_TRUE(admin.login());
        const QJsonArray rows = admin.query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        // A row whose value is null adds an empty string, so one such row gives "" while no row at
        // all gives "-". Callers that need to tell a null from a real value use nvl in their
        // query.
        QStringList out;
        for (const QJsonValue &row : rows)
            out << row.toArray().at(0).toVariant().toString();
        return out.isEmpty() ? QStringLiteral("-") : out.join(u',');
    }
    static QString assigned(const char *kind)
    {
        // Reads the assignments on the working copy, not those in the catalogue, as "id:net price"
        // pairs. A missing price reads as 0, so a series item comes out as "20911:0" and a priced
        // colour as "20912:100000". The order by keeps the joined text comparable.
        return serverColumn(QStringLiteral("select options_id || ':' || nvl(sell_price_ne, 0) from "
                                           "ncar_options_price2_tmp where options_type = '%1' and options_id between "
                                           "20900 and 20999 and head_id in (select head_id from ncar_basic_type_tmp "
                                           "where create_user_id = 1) order by options_id")
                                .arg(QLatin1String(kind)));
    }
    // The test's equipment options (series, colour, extra) the available list holds.
    static QList<int> available(TfrmNcarOptions &w)
    {
        // Walking the dataset leaves its cursor at the end, so a test that needs a certain row
        // focused has to focus it after this call. The seeds 20914 and 20915 are left out even
        // when they are listed.
        QList<int> out;
        for (w.mdAvailable->First(); !w.mdAvailable->Eof(); w.mdAvailable->Next()) {
            const int id = w.mdAvailable->FieldByName(QStringLiteral("OPTIONS_ID"))->AsInteger();
            if (id >= 20911 && id <= 20913)
                out << id;
        }
        return out;
    }
    // The available rows of the ids selected, the first of them focused.
    static void selectAvailable(TfrmNcarOptions &w, const QList<int> &ids)
    {
        // Selects as a user would with the keyboard. A plain Space starts a new selection, and
        // Ctrl+Space adds to it. Ctrl+Down moves on without dropping what is selected. For {20912}
        // the loop passes the other rows and presses Space once.
        w.tvAvailable->setFocus();
        w.tvAvailable->ClearSelection();
        QTest::keyClick(w.tvAvailable, Qt::Key_Home, Qt::ControlModifier);
        bool first = true;
        // One pass for each row, so an id that isn't listed is simply not selected and the loop
        // still ends. Tests that depend on the whole selection check its size themselves.
        for (int row = 0; row < w.tvAvailable->RowCount(); ++row) {
            const int id = GridFocusedFieldValue(w.tvAvailable, w.mdAvailable, QStringLiteral("OPTIONS_ID")).toInt();
            if (ids.contains(id)) {
                QTest::keyClick(w.tvAvailable, Qt::Key_Space, first ? Qt::NoModifier : Qt::ControlModifier);
                first = false;
            }
            QTest::keyClick(w.tvAvailable, Qt::Key_Down, Qt::ControlModifier);
        }
    }
    // The catalogue page with every kind listed.
    std::unique_ptr<TfrmNcarOptions> optionsPage()
    {
        auto w = openCatalogue();
        w->pcMain->setCurrentWidget(w->tsOptions);
        w->cbCatalogueFilter->setCurrentIndex(3);
        return w;
    }
    static QList<int> listedOptions(TfrmNcarOptions &w)
    {
        // Matches by name and not by id, because an option created through the window gets a key
        // the test doesn't choose. As with available(), the cursor ends up behind the last row.
        QList<int> out;
        for (w.mdOptions->First(); !w.mdOptions->Eof(); w.mdOptions->Next())
            if (w.mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString().contains(u"209"))
                out << w.mdOptions->FieldByName(QStringLiteral("OPTIONS_ID"))->AsInteger();
        return out;
    }
    static void focusOption(TfrmNcarOptions &w, int id)
    {
        // The ASSERT at the end leaves only this helper, not the calling test, which goes on with
        // the wrong row focused. If a test reports a failure here, the ones after it usually
        // follow from this one.
        w.tvOptions->setFocus();
        QTest::keyClick(w.tvOptions, Qt::Key_Home, Qt::ControlModifier);
        for (int row = 0; row < w.tvOptions->RowCount() &&
                          GridFocusedFieldValue(w.tvOptions, w.mdOptions, QStringLiteral("OPTIONS_ID")).toInt() != id;
             ++row)
            QTest::keyClick(w.tvOptions, Qt::Key_Down);
        ASSERT_EQ(GridFocusedFieldValue(w.tvOptions, w.mdOptions, QStringLiteral("OPTIONS_ID")).toInt(), id);
    }
    // Opens the type for editing the way a user does. The search runs with the boxes as the window
    // opens them, which lists orderable types only, so 20901 can be opened this way but 20903
    // would not be found.
    std::unique_ptr<TfrmNcarOptions> editType(int type)
    {
        auto w = openCatalogue();
        search(*w);
        focusType(*w, type);
        QTest::mouseClick(w->btnModify, Qt::LeftButton);
        // A HeadId other than 0 means a working copy is open. This is an EXPECT because ASSERT
        // can't be used in a function that returns a value.
        EXPECT_NE(w->HeadId, 0);
        w->cbOptionFilter->setCurrentIndex(3);
        return w;
    }
    static QString workingCopies()
    {
        // Counts the copies of user 1 only, the user whose edits these tests make. The count comes
        // back as text, so it is compared with "0" or "1" as a string.
        return serverValue(QStringLiteral("select count(*) from ncar_basic_type_tmp where create_user_id = 1"));
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // Removes every lock on this table, whoever holds it. The name is compared in upper case
        // because locks may be stored with it in lower case, as lockByOther() does.
        serverSql(QStringLiteral("delete from lock_table where upper(table_name) = 'NCAR_BASIC_TYPE'"));
        // Also goes by model, so a type that was saved under a key from the server is removed too.
        // The model itself can only go after this, as its types refer to it.
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id between 20900 and 20999 or model_id "
                                 "between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_model where model_id between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_options_package where options_id_package between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_options_price2 where basic_type_id between 20900 and 20999"));
        // The underscore in LIKE stands for any one character, so the pattern covers the names
        // "Zza209" and "Zzb209" that the tests type into the dialog.
        serverSql(QStringLiteral("delete from ncar_options where options_id between 20900 and 20999 or options_name like "
                                 "'Zz_209%'"));
        // The price rows have to go before their heads: they are found only through the head's
        // user, and once the heads are deleted the subselect is empty and the rows would stay for
        // good.
        serverSql(QStringLiteral("delete from ncar_options_price2_tmp where head_id in (select head_id from "
                                 "ncar_basic_type_tmp where create_user_id = 1)"));
        serverSql(QStringLiteral("delete from ncar_basic_type_tmp where create_user_id = 1"));
    }
    // Another user's lock on a record of the catalogue's table.
    static void lockByOther(int record)
    {
        // User and session both differ from the program's own, so the lock can't pass for one it
        // took itself.
        serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                                 "session_id, lock_begin_date) values ('ncar_basic_type', '%1', 'default', 'x', 2, "
                                 "'kissa', 'other-session', sysdate)")
                      .arg(record));
    }
    static QString locks()
    {
        // Counts the locks of all users. A test that seeded a foreign lock therefore expects "1"
        // afterwards: that lock still there and none added.
        return serverValue(
            QStringLiteral("select count(*) from lock_table where upper(table_name) = 'NCAR_BASIC_TYPE'"));
    }
    static QString orderability(int type)
    {
        return serverValue(
            QStringLiteral("select nvl(rendelheto, '-') from ncar_basic_type where basic_type_id = %1").arg(type));
    }

    // Gives a shown window whose search is narrowed to the test's model, so other catalogue rows
    // on the server can't get into the lists. Both parts of the field are set: the text appears in
    // the criteria summary, and the key identifies the model.
    std::unique_ptr<TfrmNcarOptions> openCatalogue()
    {
        auto w = std::make_unique<TfrmNcarOptions>();
        w->Prepare(true);
        EXPECT_TRUE(qiro::test::showAndActivate(w.get()));
        w->SModel->setText(QStringLiteral("Próba209"));
        w->SModel->SetCustomValue(kModel);
        return w;
    }
    // The seeded types the list shows, with their "Rendelhető" column.
    static QMap<int, QString> listed(TfrmNcarOptions &w)
    {
        // A map keeps its keys sorted, so keys() can be compared with a list whatever order the
        // grid is in. Without an open result the map is empty, not an error. The loop leaves the
        // cursor at the end, so read the focused row before calling this.
        QMap<int, QString> out;
        if (!w.mdSearch->Active())
            return out;
        for (w.mdSearch->First(); !w.mdSearch->Eof(); w.mdSearch->Next()) {
            const int id = w.mdSearch->FieldByName(QStringLiteral("BASIC_TYPE_ID"))->AsInteger();
            if (id > 20900 && id < 21000)
                out.insert(id, w.mdSearch->FieldByName(QStringLiteral("AVAILABLE_IND"))->AsString());
        }
        return out;
    }
    static void search(TfrmNcarOptions &w)
    {
        QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    }
    static int focusedType(TfrmNcarOptions &w)
    {
        return GridFocusedFieldValue(w.tvSearch, w.mdSearch, QStringLiteral("BASIC_TYPE_ID")).toInt();
    }
    // The row of the type, reached by the arrow keys.
    static void focusType(TfrmNcarOptions &w, int id)
    {
        w.tvSearch->setFocus();
        QTest::keyClick(w.tvSearch, Qt::Key_Home, Qt::ControlModifier);
        // The row count bounds the loop, so a type that isn't listed ends in a failed check and
        // not in endless key presses.
        for (int row = 0; row < w.tvSearch->RowCount() && focusedType(w) != id; ++row)
            QTest::keyClick(w.tvSearch, Qt::Key_Down);
        ASSERT_EQ(focusedType(w), id);
    }
};

// Each case changes at least one box from the one before, and a changed box must make the old list
// unusable: Delete is off until the next search. 20902 has an empty flag, so it is found under the
// orderable box yet shows N in the column.
TEST_F(NcarCatalogueTest, TheOrderabilityBoxesListWhatTheyAskForAndAnEmptyFlagShowsN)
{
    auto w = openCatalogue();
    const struct
    {
        bool orderable, notOrderable;
        QList<int> found;
        const char *summary;
    } cases[] = {
        {true, false, {20901, 20902}, ", Rendelhető"},
        {false, true, {20903}, ", Nem rendelhető"},
        {true, true, {20901, 20902, 20903}, ""},
        {false, false, {20901, 20902, 20903}, ""},
    };
    for (const auto &c : cases) {
        w->cbOrderable->setChecked(c.orderable);
        w->cbNotOrderable->setChecked(c.notOrderable);
        // Checked before the search. In the first round nothing has been searched yet; in the
        // later ones the list still on screen belongs to the previous boxes.
        EXPECT_FALSE(w->btnDelete->isEnabled());
        search(*w);
        const QMap<int, QString> found = listed(*w);
        EXPECT_EQ(found.keys(), c.found) << c.orderable << c.notOrderable;
        if (found.contains(20902)) {
            EXPECT_EQ(found.value(20902), QStringLiteral("N"));
        }
        EXPECT_TRUE(w->btnDelete->isEnabled());
        // Both boxes ticked and none ticked give the same summary, with nothing after the model.
        EXPECT_EQ(w->CriteriaText, QStringLiteral("Márka = FORD, Modell = Próba209") + QString::fromUtf8(c.summary));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarCatalogueTest, WithoutAFieldTheSearchTellsSoAndOpensNothing)
{
    auto w = openCatalogue();
    // Emptying the list of chosen fields is enough to stop the search before it opens anything;
    // SearchNeeded stays set, so the window still knows that it has no valid result.
    w->lboxFields->clear();
    search(*w);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs megjelenítendő mező kiválasztva")});
    EXPECT_FALSE(w->mdSearch->Active());
    EXPECT_TRUE(w->SearchNeeded);
}

TEST_F(NcarCatalogueTest, ClearingTheCriteriaRebuildsTheColumnsUnderTheWaitWindowAndItsBar)
{
    auto w = openCatalogue();
    // The fields are removed first, so the count after the click shows that the button filled the
    // list again and didn't merely leave it alone.
    w->lboxFields->clear();
    // The watch has to exist before the click, because the wait window opens and closes inside it
    // and would be gone by the time the click returns.
    vhcsalestest::TWaitWindowWatch watch;
    QTest::mouseClick(w->btnClearCriteria, Qt::LeftButton);
    const int chosen = w->lboxFields->count();
    ASSERT_EQ(chosen, NcarCatalogueDefaultFields().size());
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The bar counts from zero, so its last position is one below the number of fields: with 13
    // fields it ends at 12.
    EXPECT_EQ(watch.position, chosen - 1);
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    EXPECT_TRUE(w->SModel->text().isEmpty());
}

// Three rounds on one window: an orderable type is refused without a question, one with an empty
// flag is deleted, and one with N is kept when the question is answered with No. Ticking the
// second box lists all three types, since the first is ticked from the start.
TEST_F(NcarCatalogueTest, OnlyATypeThatIsNotOrderableIsDeletedUnderItsLock)
{
    auto w = openCatalogue();
    w->cbNotOrderable->setChecked(true);
    search(*w);
    // An orderable type: the message, no question, nothing sent.
    focusType(*w, 20901);
    dialogs.clear();
    // The result is dropped on purpose. Fetching the recorded calls here means that the check
    // after the key press sees only calls made since.
    procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL"));
    QTest::keyClick(w->tvSearch, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Csak nem rendelhető típus törölhető.")});
    EXPECT_TRUE(procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL")).isEmpty());
    // A type without a flag: asked, deleted, unlocked, and the list searched again.
    focusType(*w, 20902);
    dialogs.clear();
    // The answer has to be set before the click, as the question is asked and answered while the
    // click is still being handled.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Valóban törli a kiválsztott tipust?"));
    EXPECT_EQ(orderability(20902), QStringLiteral("<none>"));
    EXPECT_EQ(locks(), QStringLiteral("0"));
    // The test didn't press Search again, so the shorter list shows that the window refreshed
    // itself after the deletion.
    EXPECT_EQ(listed(*w).keys(), QList<int>({20901, 20903}));
    // No answers No: nothing happens.
    focusType(*w, 20903);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(orderability(20903), QStringLiteral("N"));
}

TEST_F(NcarCatalogueTest, ATypeAnotherUserHoldsIsNotDeleted)
{
    // The foreign lock is placed before the window opens, so the type can still be found and
    // focused; only the attempt to delete it meets the lock.
    lockByOther(20903);
    auto w = openCatalogue();
    w->cbOrderable->setChecked(false);
    w->cbNotOrderable->setChecked(true);
    search(*w);
    focusType(*w, 20903);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    // Yes goes to the deletion question alone. Whatever is asked after it gets No, so the lock
    // message can't lead to further attempts.
    dialogs.setDefaultAnswer(mrNo);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(orderability(20903), QStringLiteral("N"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("The record is locked by another user!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(locks(), QStringLiteral("1"));
}

// Switching 20901 to N takes it out of what the orderable box asks for. The window ticks the other
// box as well, so the type stays in the list and the user keeps the row.
TEST_F(NcarCatalogueTest, SwitchingOrderabilityKeepsTheTypeListedAndFocused)
{
    auto w = openCatalogue();
    search(*w);
    ASSERT_EQ(listed(*w).keys(), QList<int>({20901, 20902}));
    focusType(*w, 20901);
    QTest::mouseClick(w->btnOrderable, Qt::LeftButton);
    EXPECT_EQ(orderability(20901), QStringLiteral("N"));
    EXPECT_TRUE(w->cbNotOrderable->isChecked());
    // The focus is checked before listed() runs, since that walks the dataset and would move the
    // focused row.
    EXPECT_EQ(focusedType(*w), 20901);
    EXPECT_EQ(listed(*w).value(20901, QStringLiteral("missing")), QStringLiteral("N"));
    // And back: an empty flag becomes orderable.
    focusType(*w, 20902);
    QTest::mouseClick(w->btnOrderable, Qt::LeftButton);
    EXPECT_EQ(orderability(20902), QStringLiteral("Y"));
}

// The cost with margin is 4,000,000 x 1.10 = 4,400,000 forints, which at 400 gives 11,000 euros
// net and, with 27 % tax, 13,970 gross. The margin from above is the same 400,000 seen against the
// selling price: 400,000 / 4,400,000 = 9.090909 %.
TEST(NcarCataloguePrices, AEuroListPriceFollowsAForintPurchaseAndTheMargin)
{
    // Selling in EUR at 400, buying in forints: 4,000,000 plus 10 % on cost.
    TNcarOrderPrices p;
    p.homeCurrencyId = 1;
    // Each side holds currency, rate and decimals, in this order. Currency 1 is the home currency,
    // so its rate is 1 and amounts in it are whole numbers.
    p.sell = {2, qiro::Decimal(400), 2};
    p.purchase = {1, qiro::Decimal(1), 0};
    p.sellTaxRate = p.purcTaxRate = qiro::Decimal(27);
    p.calculated = TNcarCalcField::ListPrice;
    p.purchaseBaseNet = qiro::Decimal(4000000);
    p.marginBelow = qiro::Decimal(10);
    RecalculateNcarPrices(p, TNcarPriceField::MarginBelow, {});
    EXPECT_EQ(p.listBaseNet, qiro::Decimal(11000));
    EXPECT_EQ(p.listBaseGross, qiro::Decimal(13970));
    EXPECT_EQ(p.marginAbove.ToString(), QStringLiteral("9.090909"));
}

// Follows one type through the whole edit: the lock is taken and a working copy made, the prices
// are changed on the copy, then saving writes them back, drops the copy, frees the lock and
// returns to the search page. Ctrl+Enter in the list opens the type as the Modify button does.
TEST_F(NcarCatalogueTest, AModifiedTypeIsLockedEditedOnItsCopyAndSavedBack)
{
    auto w = openCatalogue();
    search(*w);
    focusType(*w, 20901);
    procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ"));
    QTest::keyClick(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_NE(w->HeadId, 0);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsType);
    EXPECT_EQ(locks(), QStringLiteral("1"));
    EXPECT_EQ(workingCopies(), QStringLiteral("1"));
    EXPECT_EQ(w->TModel->text(), QStringLiteral("Próba209"));
    EXPECT_EQ(w->ceListGross->Value(), 1270000.0);
    // The type page fits the smallest screen the program runs on.
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSizeHint().height(), 720);
    EXPECT_TRUE(w->btnSave->isEnabled());
    const QList<QJsonObject> reads = procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ"));
    ASSERT_EQ(reads.size(), 1);
    EXPECT_TRUE(reads[0].value(QStringLiteral("PCOPY")).isNull());
    // A new list price with the purchase price calculated: 10 % of the price stays the margin.
    w->ceListNet->setFocus();
    w->ceListNet->selectAll();
    QTest::keyClicks(w->ceListNet, QStringLiteral("2000000"));
    // Leaving the field is what starts the calculation, so the new price counts only once the
    // focus moves. 2,000,000 plus 27 % gives 2,540,000 gross, and less the type's 10 % margin from
    // above it gives 1,800,000 as the purchase price.
    w->cePurcNet->setFocus();
    EXPECT_EQ(w->ceListGross->Value(), 2540000.0);
    EXPECT_EQ(w->cePurcNet->Value(), 1800000.0);
    EXPECT_TRUE(w->Changed);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Valóban módosítja a kiválasztot típust?")});
    EXPECT_EQ(serverValue(QStringLiteral("select sell_price_ne || '/' || sell_price_br || '/' || purc_price_ne from "
                                         "ncar_basic_type where basic_type_id = 20901")),
              QStringLiteral("2000000/2540000/1800000"));
    EXPECT_EQ(w->HeadId, 0);
    EXPECT_EQ(locks(), QStringLiteral("0"));
    EXPECT_EQ(workingCopies(), QStringLiteral("0"));
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsSearch);
}

// With multi-make sales the search offers the makes the catalogue holds; a save reads
// them again, so a make that reached the catalogue meanwhile is offered.
TEST_F(NcarCatalogueTest, WithMultiMakeSalesASaveReadsTheCataloguesMakesAgain)
{
    const qiro::test::FlagSetting multiBrand(s_server->port(),
                                             QStringLiteral("ncar_vehicle_multibrand_sales"), true);
    // The settings are read at login.
    login();
    dm->SetSessionBrand(1, false, 0);
    // Picks a make without any type in the catalogue. The "is not null" matters: a single null
    // inside a NOT IN list makes the condition true for no row, and the query would find no make
    // at all.
    const int make =
        serverValue(QStringLiteral("select min(brand_id) from ncar_brand where brand_id not in (select "
                                   "brand_id from ncar_basic_type where brand_id is not null)"))
            .toInt();
    // Without a row the text doesn't convert to a number and gives 0, which ends the test here and
    // not in a confusing failure later.
    ASSERT_GT(make, 0);
    auto w = openCatalogue();
    // Looks in the list behind the search's make field, so it tells what a user could choose. An
    // unopened list counts as not offering the make.
    const auto offered = [&w](int brand) {
        TDataSet *list = w->dbc_brand->ListDataSet();
        return list && list->Active() && list->Locate(QStringLiteral("BRAND_ID"), brand, 0);
    };
    ASSERT_FALSE(offered(make));
    // Kept for the last check: reading the makes again must not lose or change the make chosen for
    // the search.
    const QVariant chosen = w->dbc_brand->KeyValue();
    search(*w);
    focusType(*w, 20901);
    QTest::keyClick(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_NE(w->HeadId, 0);
    // Meanwhile a type of another make reaches the catalogue.
    serverSql(
        QStringLiteral("insert into ncar_basic_type (basic_type_id, brand_id, model_id, rendelheto) values "
                       "(20990, %1, %2, 'Y')")
            .arg(make)
            .arg(kModel));
    // A price is changed so that there is something to save, and the focus moves on so that the
    // change takes effect.
    w->ceListNet->setFocus();
    w->ceListNet->selectAll();
    QTest::keyClicks(w->ceListNet, QStringLiteral("2000000"));
    w->cePurcNet->setFocus();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    ASSERT_EQ(w->HeadId, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(offered(make));
    EXPECT_EQ(w->dbc_brand->KeyValue(), chosen);
}

// The type's equipment grids fit their columns to their width unless one of the
// manufacturer's codes is shown.
TEST_F(NcarCatalogueTest, TheEquipmentGridsScrollWhenTheManufacturersCodesAreShown)
{
    for (const bool codes : {false, true}) {
        // The optional lets the setting exist in the second round only. It is declared inside the
        // loop, so it is destroyed at the end of each round, before the next login.
        std::optional<qiro::test::FlagSetting> shown;
        if (codes)
            shown.emplace(s_server->port(), QStringLiteral("ncar_use_doe_code"), true);
        login();
        dm->SetSessionBrand(1, false, 0);
        auto w = openCatalogue();
        // A fitted grid squeezes its columns into the width; one that isn't can scroll, which the
        // extra code columns need. The available list and the four assigned ones must agree.
        EXPECT_EQ(w->tvAvailable->OptionsView.ColumnAutoWidth, !codes);
        for (TZcxGridDBTableView *tv : w->tvAssigned)
            EXPECT_EQ(tv->OptionsView.ColumnAutoWidth, !codes) << tv->objectName().toStdString();
    }
}

// With the two kinds combined the filter still has four entries, and the last two both say
// "Minden". Position 3 therefore lists everything under either setting, which the helpers that set
// index 3 depend on.
TEST_F(NcarCatalogueTest, WithColourAndTrimCombinedTheFilterNamesItsItemsSoAndTheUpholsteryIsHidden)
{
    for (const bool combined : {false, true}) {
        std::optional<qiro::test::FlagSetting> flag;
        if (combined)
            flag.emplace(s_server->port(), QStringLiteral("color_trim_combination"), true);
        login();
        dm->SetSessionBrand(1, false, 0);
        auto w = openCatalogue();
        QStringList items;
        for (int i = 0; i < w->cbOptionFilter->count(); ++i)
            items << w->cbOptionFilter->itemText(i);
        EXPECT_EQ(items.join(u'|'), combined ? QStringLiteral("Szériák- extrák|Szín/kárpit|Minden|Minden")
                                             : QStringLiteral("Szériák- extrák|Szín|Kárpit|Minden"));
        // Tab 3 is the upholstery. It is hidden, not removed, so the positions of the other tabs
        // stay the same.
        EXPECT_EQ(w->pcAssigned->isTabVisible(3), !combined);
    }
}

TEST_F(NcarCatalogueTest, EachAssignedListNamesWhatItHoldsAndKeepsItsPurchaseSideHidden)
{
    login();
    dm->SetSessionBrand(1, false, 0);
    auto w = openCatalogue();
    const QString names[] = {GetLangText(1008409, QStringLiteral("Széria megnevezése")),
                             GetLangText(1008411, QStringLiteral("Extra megnevezése")),
                             GetLangText(1004324, QStringLiteral("Szín")),
                             GetLangText(1010219, QStringLiteral("Kárpit"))};
    // The position stands for the kind everywhere in the window: 0 series, 1 extras, 2 colours, 3
    // upholstery. The names above have to stay in this order.
    for (int list = 0; list < 4; ++list) {
        TZcxGridDBTableView *tv = w->tvAssigned[list];
        ASSERT_NE(tv->ColumnByFieldName(QStringLiteral("OPTIONS_NAME")), nullptr) << list;
        EXPECT_EQ(tv->ColumnByFieldName(QStringLiteral("OPTIONS_NAME"))->Caption(), names[list]) << list;
        // Series carry no prices; the others keep their purchase prices and margins at hand, hidden.
        for (const char *field : {"PURC_PRICE_NE", "PURC_PRICE_BR", "ARRES_LENT", "ARRES_FENT"}) {
            TZcxGridDBColumn *column = tv->ColumnByFieldName(QLatin1String(field));
            // For the series the column must not exist at all; for the other lists it must exist
            // and be invisible, so the null check has to come before the visibility check.
            if (list == 0) {
                EXPECT_EQ(column, nullptr) << field;
                continue;
            }
            ASSERT_NE(column, nullptr) << list << ' ' << field;
            EXPECT_FALSE(column->Visible()) << list << ' ' << field;
        }
    }
    EXPECT_EQ(w->tvAssigned[1]->ColumnByFieldName(QStringLiteral("PURC_PRICE_NE"))->Caption(),
              GetLangText(4000167, QStringLiteral("Nettó beszerzési ár")));
    EXPECT_EQ(w->tvAssigned[3]->ColumnByFieldName(QStringLiteral("ARRES_FENT"))->Caption(),
              GetLangText(4000170, QStringLiteral("Árrés felülről")));
}

TEST_F(NcarCatalogueTest, TheEquipmentButtonsFollowWhetherThePricesCanBeEdited)
{
    auto w = editType(20901);
    w->tvAvailable->setFocus();
    // The button has to be enabled first, or finding it disabled below would say nothing about the
    // missing rate.
    ASSERT_TRUE(w->btnAssign[0]->isEnabled());
    // Selling in euros without a rate while buying in forints: nothing can be priced.
    w->Prices.sell = {2, qiro::Decimal(), 2};
    // The prices were set directly in the structure and not through a field, so the states of the
    // fields and buttons have to be refreshed by hand.
    w->SetTypeFieldStates();
    // The list price stays read-only also once it has the focus.
    w->ceListNet->setFocus();
    ASSERT_TRUE(w->ceListNet->isReadOnly());
    QTest::keyClicks(w->ceListNet, QStringLiteral("5"));
    EXPECT_EQ(w->ceListNet->Value(), 1000000.0);
    w->tvAvailable->setFocus();
    for (int group = 0; group < 3; ++group) {
        EXPECT_FALSE(w->btnAssign[group]->isEnabled()) << group;
        EXPECT_FALSE(w->btnRemove[group]->isEnabled()) << group;
    }
    // With a rate the buttons come back when the available list takes the focus.
    w->Prices.sell = {2, qiro::Decimal(400), 2};
    // The focus goes away and comes back on purpose. The available list already has it, and
    // setting it again would raise no focus event, so the buttons would not be looked at again.
    w->ceListNet->setFocus();
    w->tvAvailable->setFocus();
    EXPECT_TRUE(w->btnAssign[1]->isEnabled());
    EXPECT_TRUE(w->btnRemove[2]->isEnabled());
}

// The price is accepted with a warning, not refused. The margin from below is measured against the
// purchase price: (1,000,000 - 1,250,000) / 1,250,000 = -20 %.
TEST_F(NcarCatalogueTest, APurchasePriceAboveTheListPriceWarnsAndTheMarginFollows)
{
    auto w = openCatalogue();
    search(*w);
    focusType(*w, 20901);
    QTest::mouseClick(w->btnModify, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    // With the margin as the calculated value both prices can be typed. Otherwise the purchase
    // price would be read-only and the keys below would have no effect.
    w->rbCalcMargin->setChecked(true);
    ASSERT_FALSE(w->cePurcNet->isReadOnly());
    dialogs.clear();
    w->cePurcNet->setFocus();
    w->cePurcNet->selectAll();
    QTest::keyClicks(w->cePurcNet, QStringLiteral("1250000"));
    w->ceListNet->setFocus();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Vigyázat a nettó beszerzési ár nagyobb mint a nettó eladási ár.")});
    // The price stays; the margin is derived from the two prices.
    EXPECT_EQ(w->cePurcNet->Value(), 1250000.0);
    EXPECT_EQ(w->neMarginBelow->Value(), -20.0);
}

// What is calculated is read-only, and the choice follows the price tab the user picks. The margin
// is chosen first, so the change caused by the first click can be seen.
TEST_F(NcarCatalogueTest, ThePriceTabsChooseWhatIsCalculatedWhileTheTypeIsEdited)
{
    auto w = editType(20901);
    w->rbCalcMargin->setChecked(true);
    ASSERT_TRUE(w->cePurcNet->isReadOnly() == false);
    QTabBar *bar = w->pcPrices->tabBar();
    // The purchase tab makes the purchase price the calculated value, the selling tab the list price.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(w->pcPrices->currentIndex(), 1);
    EXPECT_TRUE(w->rbCalcPurchase->isChecked());
    EXPECT_TRUE(w->cePurcNet->isReadOnly());
    EXPECT_FALSE(w->ceListNet->isReadOnly());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(w->rbCalcList->isChecked());
    EXPECT_TRUE(w->ceListNet->isReadOnly());
    EXPECT_FALSE(w->cePurcNet->isReadOnly());
    // The other tabs leave the choice alone, and so does a check that shows a tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_TRUE(w->rbCalcList->isChecked());
    // Shows the tab from code, as a check of the input does when it leads to a field. The purchase
    // tab comes up, but the list price stays the calculated value.
    w->pcPrices->setCurrentIndex(1);
    EXPECT_TRUE(w->rbCalcList->isChecked());
    // The keys of the tab bar choose as a click does.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Left);
    ASSERT_EQ(w->pcPrices->currentIndex(), 0);
    EXPECT_TRUE(w->rbCalcList->isChecked());
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_TRUE(w->rbCalcPurchase->isChecked());
}

TEST_F(NcarCatalogueTest, TheCopysOptionRowsFollowANewVatCodeAndANewCurrency)
{
    // The price row goes in before the type is opened, because opening copies the type's options
    // into the working copy. It hangs on type 20901, so cleanUp() finds it by the type's key.
    serverSql(QStringLiteral("insert into ncar_options_price2 (options_price2_id, basic_type_id, options_type, "
                             "options_name, options_id, sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, "
                             "purc_tax_id, purc_currency_id, purc_price_ne, purc_price_br) values (20901, 20901, 'E', "
                             "'Aac209 tetőcsomag', 20913, 1, 1, 100000, 127000, 1, 1, 80000, 101600)"));
    auto w = editType(20901);
    ASSERT_EQ(assigned("E"), QStringLiteral("20913:100000"));
    const auto prices = [] {
        return serverColumn(QStringLiteral("select sell_price_ne || '/' || sell_price_br || '/' || sell_currency_id || "
                                           "'/' || purc_price_br from ncar_options_price2_tmp where options_id = 20913 "
                                           "and head_id in (select head_id from ncar_basic_type_tmp where "
                                           "create_user_id = 1)"));
    };
    // The selling VAT code becomes 5 %: the gross follows, the purchase side stays.
    w->cmbeTax[0]->SetCustomValue(3);
    ASSERT_TRUE(w->repriceOptions(1, 0));
    EXPECT_EQ(prices(), QStringLiteral("100000/105000/1/101600"));
    // Selling in euros at 400: the net converts and rounds to cents.
    w->Prices.sell = {2, qiro::Decimal(400), 2};
    // The fixed rate is chosen so that the 400 set above is the rate in use.
    w->rbDaily[0]->setChecked(false);
    w->rbFixed[0]->setChecked(true);
    ASSERT_TRUE(w->repriceOptions(0, 1));
    // 100,000 / 400 = 250 euros net, and the 5 % from the step before still applies: 250 x 1.05 =
    // 262.5. The currency becomes 2 on the selling side only.
    EXPECT_EQ(prices(), QStringLiteral("250/262.5/2/101600"));
    EXPECT_EQ(w->mdAssigned[1]->FieldByName(QStringLiteral("SELL_PRICE_NE"))->AsFloat(), 250.0);
}

TEST_F(NcarCatalogueTest, TheAssignedPricesShowTheSellingCurrencysDecimals)
{
    serverSql(QStringLiteral("insert into ncar_options_price2 (options_price2_id, basic_type_id, options_type, "
                             "options_name, options_id, sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, "
                             "purc_tax_id, purc_currency_id, purc_price_ne, purc_price_br) values (20902, 20901, 'E', "
                             "'Aac209 tetőcsomag', 20913, 1, 1, 100000.5, 127000.5, 1, 1, 80000, 101600)"));
    auto w = editType(20901);
    // Asks the field again on every call, because the rows are read anew when the currency changes
    // and the format has to be the one after that.
    const auto format = [&] {
        return w->mdAssigned[1]->FieldByName(QStringLiteral("SELL_PRICE_NE"))->DisplayFormat;
    };
    // The type sells in forints, which have no decimals.
    ASSERT_EQ(w->mdAssigned[1]->RecordCount(), 1);
    EXPECT_EQ(format(), AmountDisplayFormat(0));
    // Selling in euros the rows read again show cents.
    w->Prices.sell = {2, qiro::Decimal(400), 2};
    w->rbDaily[0]->setChecked(false);
    w->rbFixed[0]->setChecked(true);
    ASSERT_TRUE(w->repriceOptions(0, 1));
    EXPECT_EQ(format(), AmountDisplayFormat(2));
}

TEST_F(NcarCatalogueTest, AMissingTaxRateIsToldOnlyWhenACurrencyLabelIsClicked)
{
    auto w = editType(20901);
    w->Prices.regVat = {3, qiro::Decimal(), 2};
    w->Prices.regTaxNet = qiro::Decimal(1000);
    w->Prices.regTaxGross = qiro::Decimal(1270);
    w->Prices.regVatTaxSet = true;
    w->ShowPrices();
    // Cleared after the prices were shown, so the message read below is the one the click caused.
    dialogs.clear();
    QTest::mouseClick(w->lbListCurrency, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nincs beállítva")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(w->lbListRegCurrency->text(), QStringLiteral("???"));
    EXPECT_EQ(w->ceListRegNet->Value(), 0.0);
}

TEST_F(NcarCatalogueTest, ATypeAnotherUserHoldsIsNotOpened)
{
    lockByOther(20901);
    auto w = openCatalogue();
    search(*w);
    focusType(*w, 20901);
    procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ"));
    dialogs.setDefaultAnswer(mrNo);
    QTest::mouseClick(w->btnModify, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("The record is locked by another user!")));
    // No read means no working copy was made: the lock is asked for first, and a refusal ends the
    // attempt there.
    EXPECT_TRUE(procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ")).isEmpty());
    EXPECT_EQ(w->HeadId, 0);
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsSearch);
}

// The check stops at the first missing field, so exactly one message comes although other fields
// of the new type are empty as well. The refused save writes nothing and keeps the copy open;
// leaving the edit is what drops it.
TEST_F(NcarCatalogueTest, ANewTypeIsCheckedInOrderAndLeavingDropsItsCopy)
{
    auto w = openCatalogue();
    search(*w);
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    // The search's model comes along; the model year is the first thing missing.
    EXPECT_EQ(w->TModel->text(), QStringLiteral("Próba209"));
    procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_UPD"));
    dialogs.clear();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Modellév kötelező!"));
    EXPECT_TRUE(procedureCalls(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_UPD")).isEmpty());
    EXPECT_EQ(workingCopies(), QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnLeaveEdit, Qt::LeftButton);
    EXPECT_EQ(w->HeadId, 0);
    EXPECT_EQ(workingCopies(), QStringLiteral("0"));
    EXPECT_EQ(w->pcMain->currentWidget(), w->tsSearch);
}

// The gearbox is required here only because the setting is switched on. The drive is on the same
// page and stays optional, which shows that the mark isn't put on every field.
TEST_F(NcarCatalogueTest, TheTypesKeyFieldsAndClassAreMarkedRequiredTheGearboxOnlyWhereItIsUsed)
{
    const qiro::test::FlagSetting gear(s_server->port(), QStringLiteral("use_gear"), true);
    login();
    dm->SetSessionBrand(1, false, 0);
    auto w = openCatalogue();
    search(*w);
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    for (TZComboEdit *key : {w->TModel, w->TModelYear, w->TType, w->TDesign, w->TMotorType, w->TGear})
        EXPECT_TRUE(key->Required()->Required()) << key->objectName().toStdString();
    EXPECT_FALSE(w->TDrive->Required()->Required());
    EXPECT_TRUE(w->dbc_typeBrand->Required()->Required());
    EXPECT_TRUE(w->dbc_vehicleClass->Required()->Required());
    // The search's model came along; the model year is still to be chosen.
    EXPECT_FALSE(w->TModel->Required()->Empty());
    EXPECT_TRUE(w->TModelYear->Required()->Empty());
    // Drops the working copy directly, without the question that leaving the page could ask.
    w->DiscardType();
}

TEST_F(NcarCatalogueTest, WithMultiMakeSalesAMissingMakeFocusesTheMakeField)
{
    const qiro::test::FlagSetting multi(s_server->port(), QStringLiteral("ncar_vehicle_multibrand_sales"),
                                        true);
    login();
    dm->SetSessionBrand(1, false, 0);
    auto w = openCatalogue();
    search(*w);
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    w->cmbeTypeBrand->setFocus();
    // Selecting all and deleting clears the key along with the text. The check after it confirms
    // this, as a key left behind would count as a chosen make.
    w->cmbeTypeBrand->selectAll();
    QTest::keyClick(w->cmbeTypeBrand, Qt::Key_Backspace);
    ASSERT_EQ(w->cmbeTypeBrand->CustomValue().toInt(), 0);
    dialogs.clear();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Gyártmány kötelező!"));
    EXPECT_EQ(QApplication::focusWidget(), w->cmbeTypeBrand);
    w->DiscardType();
}

// A new type is a passenger car, class 0 of the list, and is offered that class's defaults.
TEST_F(NcarCatalogueTest, ANewTypeIsAPassengerCarAndIsOfferedItsDefaults)
{
    auto w = openCatalogue();
    search(*w);
    dialogs.clear();
    // Set before the click, since the offer of the class's defaults comes up while the new type is
    // being opened. The answer Yes is what puts the tax codes checked below into the fields.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    EXPECT_EQ(w->dbc_vehicleClass->Text().toStdString(), "Személygépkocsi");
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Beállítsuk a(z) \"Személygépkocsi\" jármű jelleghez "
                                                           "tartozó alapértelmezett \"Regadó ÁFA kód\" értéket?")))
        << dialogs.messages().join(u'|').toStdString();
    // The passenger car's registration-tax VAT code and the default sale VAT.
    EXPECT_EQ(w->cmbeTax[2]->CustomValue().toInt(), 41);
    EXPECT_EQ(w->cmbeTax[0]->CustomValue().toInt(), 1);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnLeaveEdit, Qt::LeftButton);
    EXPECT_EQ(w->HeadId, 0);
}

// A fixed rate of 0 is refused on its own tab, with the rate itself to put right in focus.
TEST_F(NcarCatalogueTest, AFixedRateOfNoughtIsRefusedAtTheRate)
{
    auto w = editType(20901);
    const struct
    {
        int side;
        const char *message;
    } cases[] = {{0, "Eladás - Árfolyam kötelező!"}, {1, "Beszerzés - Árfolyam kötelező!"}};
    for (const auto &c : cases) {
        // Both rounds share one window, so the rates are kept here and put back at the end. If the
        // selling rate stayed 0, the check would stop there again in the second round and never
        // get to the purchase side.
        const auto sellRate = w->Prices.sell.rate, purchaseRate = w->Prices.purchase.rate;
        (c.side == 0 ? w->Prices.sell : w->Prices.purchase).rate = qiro::Decimal();
        w->rbDaily[c.side]->setChecked(false);
        w->rbFixed[c.side]->setChecked(true);
        dialogs.clear();
        // Calls the check directly, so nothing is saved and no confirmation is asked. It has to
        // switch to the tab of the faulty side itself, or the field couldn't take the focus.
        EXPECT_FALSE(w->ValidateType());
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w->pcPrices->currentIndex(), c.side);
        EXPECT_EQ(w->focusWidget(), w->eRate[c.side]) << c.side;
        w->rbFixed[c.side]->setChecked(false);
        w->rbDaily[c.side]->setChecked(true);
        w->Prices.sell.rate = sellRate;
        w->Prices.purchase.rate = purchaseRate;
    }
}

// Editing as new works on a copy and leaves the original alone, so it takes no lock. Saving it
// unchanged is refused because the same combination exists already; the model still has its three
// types, and the copy stays open for correction.
TEST_F(NcarCatalogueTest, ACopySavedUnchangedIsRefusedAsTheSameCombination)
{
    auto w = openCatalogue();
    search(*w);
    focusType(*w, 20901);
    QTest::mouseClick(w->btnEditAsNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    EXPECT_EQ(locks(), QStringLiteral("0"));
    // Set by hand, because nothing has been edited and the test wants the save to go through to
    // the server's check.
    w->Changed = true;
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Van már ilyen összeállítás!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_basic_type where model_id = %1").arg(kModel)),
              QStringLiteral("3"));
    EXPECT_NE(w->HeadId, 0);
    // Closing the window drops the copy.
    w->close();
    EXPECT_EQ(workingCopies(), QStringLiteral("0"));
}

// The rows are taken in order: 20911 is a series item and is assigned, 20912 is a colour and stops
// the run with its kind in the message. 20913 would fit but is no longer reached, and 20911 is not
// taken back.
TEST_F(NcarCatalogueTest, AWrongKindStopsTheSeriesAtItsRowAndKeepsWhatWasAssigned)
{
    auto w = editType(20901);
    ASSERT_EQ(available(*w), QList<int>({20911, 20912, 20913}));
    selectAvailable(*w, {20911, 20912, 20913});
    QStringList selected;
    GridSelectedFieldValues(w->tvAvailable, QStringLiteral("OPTIONS_ID"), selected);
    // Without all three selected the run could end early for another reason, so the test stops
    // here if the key presses didn't select them.
    ASSERT_EQ(selected.size(), 3) << selected.join(u',').toStdString();
    dialogs.clear();
    QTest::mouseClick(w->btnAssign[0], Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nem jó a típus! (C)")});
    EXPECT_EQ(assigned("S"), QStringLiteral("20911:0"));
    EXPECT_EQ(available(*w), QList<int>({20912, 20913}));
    EXPECT_EQ(w->mdAssigned[0]->RecordCount(), 1);
    EXPECT_TRUE(w->Changed);
    // While the available list shows colours its codes are named as colour codes.
    w->cbOptionFilter->setCurrentIndex(1);
    EXPECT_EQ(w->tvAvailable->ColumnByFieldName(QStringLiteral("OPTIONS_CODE2"))->Caption(), QStringLiteral("Színkód"));
    w->cbOptionFilter->setCurrentIndex(3);
    EXPECT_EQ(w->tvAvailable->ColumnByFieldName(QStringLiteral("OPTIONS_CODE2"))->Caption(),
              QStringLiteral("Másodlagos kód"));
    // Without a note the hint is the name.
    EXPECT_EQ(w->tvAssigned[0]->toolTip(), QStringLiteral("Aaa209 ülésfűtés"));
    // Delete on the series list gives the option back.
    w->pcAssigned->setCurrentIndex(0);
    w->tvAssigned[0]->setFocus();
    QTest::keyClick(w->tvAssigned[0], Qt::Key_Delete);
    EXPECT_EQ(assigned("S"), QStringLiteral("-"));
    EXPECT_EQ(available(*w), QList<int>({20911, 20912, 20913}));
}

// A drop goes through the same check of the kind as the button does. In the drag data -1 stands
// for the available list and 0 to 3 for the assigned lists.
TEST_F(NcarCatalogueTest, DroppedOptionsAreAssignedWhereTheirKindFitsAndDragsBackRemoveThem)
{
    auto w = editType(20901);
    // The drop as the grid's viewport hands it to the window.
    const auto dropOn = [&w](QWidget *viewport, int fromList) {
        // The drop event doesn't own its data, so the pointer keeps it alive until the window has
        // handled the event and frees it afterwards.
        std::unique_ptr<QMimeData> data(NcarEquipmentDragData(fromList));
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Starts as not accepted, so an accepted event at the end can only come from the window.
        // The helper wants both: the window handled the drop and accepted it.
        drop.ignore();
        return w->EquipmentDrop(viewport, &drop) && drop.isAccepted();
    };
    // A colour is no series: refused, nothing written.
    selectAvailable(*w, {20912});
    EXPECT_FALSE(dropOn(w->tvAssigned[0]->viewport(), -1));
    EXPECT_EQ(assigned("S"), QStringLiteral("-"));
    selectAvailable(*w, {20911});
    EXPECT_TRUE(dropOn(w->tvAssigned[0]->viewport(), -1));
    EXPECT_EQ(assigned("S"), QStringLiteral("20911:0"));
    // Back from the series onto the available list.
    w->tvAssigned[0]->setFocus();
    EXPECT_TRUE(dropOn(w->tvAvailable->viewport(), 0));
    EXPECT_EQ(assigned("S"), QStringLiteral("-"));
    EXPECT_TRUE(available(*w).contains(20911));
    // The upholstery list does not send back.
    EXPECT_FALSE(dropOn(w->tvAvailable->viewport(), 3));
}

// The seeded colour names 20913 as its mandatory extra, so a single click opens two price dialogs,
// one after the other. The click returns only when both are closed, which is why the results can
// be checked right after it.
TEST_F(NcarCatalogueTest, AColourIsPricedAndItsMandatoryExtraAskedForOnce)
{
    auto w = editType(20901);
    selectAvailable(*w, {20912});
    QStringList names;
    int opened = 0;
    // The colour's prices, then its mandatory extra's: each dialog gets a list net price.
    std::function<void()> arm;
    std::unique_ptr<OnModal<TfrmNcarExtraPrice>> onPrice;
    arm = [&] {
        onPrice = std::make_unique<OnModal<TfrmNcarExtraPrice>>([&](TfrmNcarExtraPrice *d) {
            ++opened;
            EXPECT_TRUE(qiro::test::showAndActivate(d));
            names << d->eName->text();
            // The make keeps no margins of its own here: they stay read-only.
            EXPECT_TRUE(d->ceMarginBelow->isReadOnly());
            d->ceListNet->setFocus();
            d->ceListNet->selectAll();
            // The two prices differ so that each can be traced to its option: with 27 % tax
            // 100,000 gives 127,000 and 50,000 gives 63,500.
            QTest::keyClicks(d->ceListNet, opened == 1 ? QStringLiteral("100000") : QStringLiteral("50000"));
            d->cePurcNet->setFocus();
            EXPECT_EQ(d->ceListGross->Value(), opened == 1 ? 127000.0 : 63500.0);
            // The watcher for the second dialog is set up by a timer and not at once, because
            // replacing onPrice here would destroy the watcher whose code is still running. It has
            // to be arranged before Ok, since Ok is what leads to the second dialog.
            if (opened == 1)
                QTimer::singleShot(0, [&] { arm(); });
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
    };
    arm();
    QTest::mouseClick(w->btnAssign[2], Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(names, QStringList({QStringLiteral("Aab209 piros"), QStringLiteral("Aac209 tetőcsomag")}));
    EXPECT_EQ(assigned("C"), QStringLiteral("20912:100000"));
    EXPECT_EQ(assigned("E"), QStringLiteral("20913:50000"));
    // The extra that came along with the colour has left the available list too, so it can't be
    // assigned a second time.
    EXPECT_EQ(available(*w), QList<int>({20911}));
    // Saving the type carries the assignments into the catalogue.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // Reads the catalogue's own table, not the copy: the save has to carry over both rows with
    // their kinds.
    EXPECT_EQ(serverColumn(QStringLiteral("select options_id || options_type from ncar_options_price2 where "
                                          "basic_type_id = 20901 and options_id between 20900 and 20999 order by "
                                          "options_id")),
              QStringLiteral("20912C,20913E"));
    serverSql(QStringLiteral("delete from ncar_options_price2 where basic_type_id = 20901 and options_id between 20900 "
                             "and 20999"));
}

TEST_F(NcarCatalogueTest, ATypeWithoutVatCodesGetsNoPriceDialog)
{
    auto w = openCatalogue();
    search(*w);
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    ASSERT_NE(w->HeadId, 0);
    // The new passenger car took the class's default VAT code: this type is one without.
    for (TZComboEdit *tax : {w->cmbeTax[0], w->cmbeTax[1]}) {
        tax->clear();
        tax->SetCustomValue(0);
    }
    w->cbOptionFilter->setCurrentIndex(3);
    selectAvailable(*w, {20913});
    // Only there in case a dialog opens after all: it would be closed and the test would fail at
    // the check below, not wait for ever.
    OnModal<TfrmNcarExtraPrice> onPrice([](TfrmNcarExtraPrice *d) { d->reject(); }, 500);
    dialogs.clear();
    QTest::mouseClick(w->btnAssign[1], Qt::LeftButton);
    EXPECT_FALSE(onPrice.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs ÁFA kód megadva!")});
    EXPECT_EQ(assigned("E"), QStringLiteral("-"));
}

// Three attempts: a colour with every kind listed, a colour while only series and extras are
// listed, and a series item without a name. The second is saved but not shown, so the count rises
// to 2 while the list doesn't contain it; the third changes nothing.
TEST_F(NcarCatalogueTest, ANewOptionShowsWhereTheFilterListsItsKindAndEmptyTextsCreateNothing)
{
    auto w = optionsPage();
    const auto create = [&](int filter, int kindItem, const char *name) {
        w->cbCatalogueFilter->setCurrentIndex(filter);
        // The handler has to be in place before the button is clicked, since the dialog is modal
        // and the click doesn't return until it closes.
        OnModal<TfrmNcarExtraInsUpd> onEdit([&](TfrmNcarExtraInsUpd *d) {
            d->rbKind[kindItem]->setChecked(true);
            d->eName->setText(QString::fromUtf8(name));
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnOptionNew, Qt::LeftButton);
        EXPECT_TRUE(onEdit.answered());
    };
    const auto count = [] {
        return serverValue(QStringLiteral("select count(*) from ncar_options where options_name like 'Zz_209%'"));
    };
    create(3, 1, "Zza209 szín");
    EXPECT_EQ(serverValue(QStringLiteral("select options_type from ncar_options where options_name = 'Zza209 szín'")),
              QStringLiteral("C"));
    // The dataset already stands on the new option, without a search by the test, so the window
    // focuses what was just created.
    EXPECT_EQ(w->mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString(), QStringLiteral("Zza209 szín"));
    create(0, 1, "Zzb209 szín");
    EXPECT_EQ(count(), QStringLiteral("2"));
    EXPECT_FALSE(w->mdOptions->Locate(QStringLiteral("OPTIONS_NAME"), QStringLiteral("Zzb209 szín"), {}));
    create(3, 0, "");
    EXPECT_EQ(count(), QStringLiteral("2"));
}

// The two pages keep separate lists, so the option's id has to be carried from one to the other.
// 20913 isn't the first of the seeded options, which rules out a page that simply opens at the top
// of the test's rows.
TEST_F(NcarCatalogueTest, TheCataloguePageOpensOnTheOptionFocusedAmongTheAvailableOnes)
{
    auto w = editType(20901);
    w->tvAvailable->setFocus();
    QTest::keyClick(w->tvAvailable, Qt::Key_Home, Qt::ControlModifier);
    const auto focused = [&] {
        return GridFocusedFieldValue(w->tvAvailable, w->mdAvailable, QStringLiteral("OPTIONS_ID")).toInt();
    };
    for (int row = 0; row < w->tvAvailable->RowCount() && focused() != 20913; ++row)
        QTest::keyClick(w->tvAvailable, Qt::Key_Down);
    ASSERT_EQ(focused(), 20913);
    // The unchanged type stays open beside the catalogue page.
    w->pcMain->setCurrentWidget(w->tsOptions);
    EXPECT_NE(w->HeadId, 0);
    EXPECT_EQ(w->cbCatalogueFilter->currentIndex(), 3);
    EXPECT_EQ(GridFocusedFieldValue(w->tvOptions, w->mdOptions, QStringLiteral("OPTIONS_ID")).toInt(), 20913);
}

// The caption depends on the filter and on a setting, so the setting is switched on before the
// login. Changing from colours to the next kind has to bring the general caption back.
TEST_F(NcarCatalogueTest, TheSecondCodeIsCalledTheColourCodeWhileColoursAreListed)
{
    const qiro::test::FlagSetting colourCode(s_server->port(), QStringLiteral("use_colorcode"), true);
    login();
    dm->SetSessionBrand(1, false, 0);
    auto w = optionsPage();
    const auto caption = [&] { return w->tvOptions->ColumnByFieldName(QStringLiteral("OPTIONS_CODE2"))->Caption(); };
    w->cbCatalogueFilter->setCurrentIndex(1);
    EXPECT_EQ(caption(), QStringLiteral("Rendelési színkód"));
    w->cbCatalogueFilter->setCurrentIndex(2);
    EXPECT_EQ(caption(), QStringLiteral("Másodlagos kód"));
}

TEST_F(NcarCatalogueTest, TheOptionNoteTakesAtMostAThousandCharacters)
{
    TfrmNcarExtraInsUpd dialog(nullptr, TNcarOptionEdit{});
    ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
    dialog.mNote->setPlainText(QString(998, u'x'));
    dialog.mNote->setFocus();
    // The text set above leaves the cursor at the start, so without this the typed letters would
    // go in front of the x's. From 998 characters "a" and "b" fill the limit of 1000, and "c" and
    // "d" are dropped.
    dialog.mNote->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.mNote, QStringLiteral("abcd"));
    EXPECT_EQ(dialog.mNote->toPlainText(), QString(998, u'x') + QStringLiteral("ab"));
    EXPECT_EQ(dialog.Values().note.size(), 1000);
}

TEST_F(NcarCatalogueTest, DeletingAndRestoringAnOptionTogglesTheButtonAndTheColumn)
{
    auto w = optionsPage();
    // With deleted options shown, the row stays in the list after the deletion, so its column and
    // the button's new caption can be read from it.
    w->cbShowDeleted->setChecked(true);
    focusOption(*w, 20911);
    dialogs.answerNext(mrYes);
    QTest::keyClick(w->tvOptions, Qt::Key_Delete);
    // The table stores a lower-case 'y' and goes back to empty on restoring, while the grid's
    // column shows Y and N.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from ncar_options where options_id = 20911")),
              QStringLiteral("y"));
    EXPECT_EQ(GridFocusedFieldValue(w->tvOptions, w->mdOptions, QStringLiteral("DELETED_IND")).toString(),
              QStringLiteral("Y"));
    EXPECT_EQ(w->btnOptionDelete->text().remove(u'&'), QStringLiteral("Visszaállítás"));
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnOptionDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Valóban visszaállítja ?")});
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from ncar_options where options_id = 20911")),
              QStringLiteral("-"));
    EXPECT_EQ(GridFocusedFieldValue(w->tvOptions, w->mdOptions, QStringLiteral("DELETED_IND")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(w->btnOptionDelete->text().remove(u'&'), QStringLiteral("Törlés"));
    // Without the deleted ones shown, a deleted option leaves the list.
    w->cbShowDeleted->setChecked(false);
    // The option was restored just before, so this deletes it once more, now with the deleted ones
    // hidden.
    focusOption(*w, 20911);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnOptionDelete, Qt::LeftButton);
    EXPECT_FALSE(listedOptions(*w).contains(20911));
}

// The dialog has one choice for series and extra together. An option stored as 'E' opens with that
// choice set, and confirming it writes 'S', so even an unchanged Ok alters the row.
TEST_F(NcarCatalogueTest, AnExtraConfirmedUnchangedIsSavedAsSeriesOrExtra)
{
    auto w = optionsPage();
    focusOption(*w, 20914);
    OnModal<TfrmNcarExtraInsUpd> onEdit([](TfrmNcarExtraInsUpd *d) {
        EXPECT_TRUE(d->rbKind[0]->isChecked());
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    QTest::keyClick(w->tvOptions, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(onEdit.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select options_type from ncar_options where options_id = 20914")),
              QStringLiteral("S"));
}

TEST_F(NcarCatalogueTest, APackageTakesAnOptionFromTheChooserAndLosesItWithoutQuestion)
{
    auto w = optionsPage();
    // The option has to be a package, here the one of kind 'P': the button for adding is checked
    // to be visible with this row focused.
    focusOption(*w, 20915);
    ASSERT_TRUE(w->btnPackageAdd->isVisible());
    OnModal<TfrmNcarTypePackage> onChooser([](TfrmNcarTypePackage *d) {
        EXPECT_TRUE(qiro::test::showAndActivate(d));
        d->tvItems->setFocus();
        QTest::keyClick(d->tvItems, Qt::Key_Home, Qt::ControlModifier);
        for (int row = 0; row < d->tvItems->RowCount() &&
                          GridFocusedFieldValue(d->tvItems, d->mdItems, QStringLiteral("OPTIONS_ID")).toInt() != 20911;
             ++row)
            QTest::keyClick(d->tvItems, Qt::Key_Down);
        QTest::mouseClick(d->btnAdd, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnPackageAdd, Qt::LeftButton);
    EXPECT_TRUE(onChooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_package where options_id_package = 20915 "
                                         "and options_id = 20911")),
              QStringLiteral("1"));
    // The package's list is read again after the chooser closes, and its one row is what the
    // remove button works on below.
    ASSERT_EQ(w->mdPackage->RecordCount(), 1);
    dialogs.clear();
    w->tvPackage->setFocus();
    QTest::mouseClick(w->btnPackageRemove, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_package where options_id_package = 20915")),
              QStringLiteral("0"));
}

TEST_F(NcarCatalogueTest, TheWholeMakeNeedsTheExactConfirmation)
{
    Tncar_basic_types_delete_frm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.dbc_brand->SetKeyValue(1);
    EXPECT_FALSE(w.btnOk->isEnabled());
    w.cbAllModels->click();
    ASSERT_TRUE(w.cbAllModels->isChecked());
    EXPECT_TRUE(w.delete_yes->isVisible());
    const struct
    {
        const char *typed;
        bool enabled;
    } cases[] = {{"igen", true}, {"Igen", false}, {"igen ", false}, {"", false}, {"ige", false}};
    // The comparison is exact: "Igen" fails on its capital, "igen " on the blank, and "ige" shows
    // that a beginning isn't enough. Every case starts from an empty field, so none profits from
    // the one before.
    for (const auto &c : cases) {
        w.delete_yes->clear();
        QTest::keyClicks(w.delete_yes, QString::fromUtf8(c.typed));
        EXPECT_EQ(w.btnOk->isEnabled(), c.enabled) << c.typed;
    }
    // Back to a model: a typed name without a chosen model leaves Ok off.
    w.cbAllModels->click();
    EXPECT_FALSE(w.delete_yes->isVisible());
    // Typing fills in only the text. Ok needs a model chosen from the list, so a name that merely
    // looks right must not enable it.
    QTest::keyClicks(w.cmbeModel, QStringLiteral("Proba"));
    EXPECT_FALSE(w.btnOk->isEnabled());
}

// A lock on one single type is enough, since the deletion works on the whole catalogue. The
// handler closes the window if it opens nevertheless, so the test can't hang.
TEST_F(NcarCatalogueTest, AHeldCatalogueLockKeepsTheDeletionClosed)
{
    lockByOther(20903);
    OnModal<Tncar_basic_types_delete_frm> onWindow([](Tncar_basic_types_delete_frm *w) { w->reject(); }, 500);
    ShowTypeCatalogueDeletion();
    EXPECT_FALSE(onWindow.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Típusválaszték / Rendelés karbantartás folyamatban van!")});
}

// The deletion window runs with its default choice, which only disables ordering. All three types
// end up with N, including the one with an empty flag, and none is removed.
TEST_F(NcarCatalogueTest, AModelsTypesAreDisabledUnderTheCatalogueLockReleasedAfter)
{
    QString lockedMeanwhile;
    procedureCalls(QStringLiteral("DELETE_NCAR_TYPES"));
    OnModal<Tncar_basic_types_delete_frm> onWindow([&](Tncar_basic_types_delete_frm *w) {
        // Read while the window is open: this is the only moment at which the catalogue lock can
        // be seen, as it is gone again once the window has closed.
        lockedMeanwhile = locks();
        EXPECT_EQ(w->dbc_brand->KeyValue().toInt(), 1);
        EXPECT_TRUE(w->rbDisable->isChecked());
        w->cmbeModel->setText(QStringLiteral("Próba209"));
        w->cmbeModel->SetCustomValue(kModel);
        // The model was set from code and not by the user, so the state of Ok has to be worked out
        // again by hand.
        w->UpdateOk();
        EXPECT_TRUE(w->btnOk->isEnabled());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // After the run Ok is off, so the same deletion can't be started twice by accident.
        EXPECT_FALSE(w->btnOk->isEnabled());
        w->close();
    });
    ShowTypeCatalogueDeletion();
    ASSERT_TRUE(onWindow.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A művelet befejeződött.")});
    EXPECT_EQ(lockedMeanwhile, QStringLiteral("1"));
    EXPECT_EQ(locks(), QStringLiteral("0"));
    for (int type : {20901, 20902, 20903})
        EXPECT_EQ(orderability(type), QStringLiteral("N")) << type;
    // Types 1 and 3 lie outside the test's model. They must not have been switched off along with
    // it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_basic_type where rendelheto = 'N' and "
                                         "basic_type_id in (1, 3)")),
              QStringLiteral("0"));
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("DELETE_NCAR_TYPES"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value(QStringLiteral("PMODEL")).toString(), QStringLiteral("Próba209"));
    EXPECT_EQ(calls[0].value(QStringLiteral("PDISABLE_ORDERING")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(calls[0].value(QStringLiteral("PMODEL_YEAR")).isNull());
}

// Seeds duplicates for two of the checked tables: a design written in two ways and an option
// entered twice. Type 20905 uses the second design, so merging has to move the type as well as
// delete the row.
class NcarRepairTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        // Two spellings of one design, the second in use; two copies of one option.
        serverSql(QStringLiteral("insert into ncar_design (design_id, design) values (20901, 'Kombi209'), "
                                 "(20902, ' kombi209 ')"));
        serverSql(QStringLiteral("insert into ncar_basic_type (basic_type_id, brand_id, model_id, design_id) values "
                                 "(20905, 1, 1, 20902)"));
        serverSql(QStringLiteral("insert into ncar_options (options_id, brand_id, options_type, options_code, "
                                 "options_name) values (20901, 1, 'E', 'Z209', 'Tetőablak'), (20902, 1, 'E', "
                                 "'Z209', 'tetőablak')"));
        login();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // An injected fault that wasn't used up would hit a later call, so it is removed before
        // anything else, here and ahead of every test.
        s_server->clearFaults();
        // The type goes before the designs, since it refers to one of them, and to which one
        // depends on how far the merge got.
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id = 20905"));
        serverSql(QStringLiteral("delete from ncar_design where design_id between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_options_package where options_id_package between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_options_price2 where basic_type_id between 20900 and 20999"));
        serverSql(QStringLiteral("delete from ncar_options where options_id between 20900 and 20999 or options_name like "
                                 "'Zz_209%'"));
    }
    // The outcome is visible only in the button's colour, so the helpers read it from the style
    // sheet. A button that hasn't been run, or has another colour, is neither green nor red.
    static bool green(QPushButton *b) { return b->styleSheet().contains(u"rgb(0, 200, 0)"); }
    static bool red(QPushButton *b) { return b->styleSheet().contains(u"rgb(255, 0, 0)"); }
};

TEST_F(NcarRepairTest, AFailingMergeColoursOnlyItsButtonAndRunsAgainOnceMended)
{
    // The fault hits only the procedure that merges the options, and only once. The first run
    // therefore fails at that table alone, and the second run of the same button gets through.
    s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: Zárolt opció"), -20900,
                          QStringLiteral("NCAR_OPTIONS_DEL_DUPLICATED"));
    TNcarRepairFrm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QTest::mouseClick(w.btnAll, Qt::LeftButton);
    // The five other merges are green although the last one failed: each button shows its own
    // result.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(green(w.btnCheck[i])) << i;
    EXPECT_TRUE(red(w.btnCheck[5]));
    // The failure's message takes the place of the closing one.
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Az ellenőrzés sikertelen volt.")));
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Zárolt opció")));
    EXPECT_TRUE(w.btnClose->isEnabled());
    // The flag has to be cleared on the failing path too, along with the Close button being
    // enabled, or the window would stay as if still checking.
    EXPECT_FALSE(w.CheckingAll);
    // The design merge kept the lower key and moved the type to it.
    EXPECT_EQ(serverValue(QStringLiteral("select design_id from ncar_basic_type where basic_type_id = 20905")),
              QStringLiteral("20901"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_design where design_id = 20902")),
              QStringLiteral("0"));
    dialogs.clear();
    QTest::mouseClick(w.btnCheck[5], Qt::LeftButton);
    EXPECT_TRUE(green(w.btnCheck[5]));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az ellenőrzés(ek) végetértek.")});
    // Only now are the two options merged into one: they share the code, and their names differ in
    // nothing but the first letter's case.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options where options_id between 20900 and "
                                         "20999")),
              QStringLiteral("1"));
}

} // namespace
