// The saved search criteria windows against the reference server: a set saved from
// the save window, listed, loaded back into controls and a grid, made the default,
// made one's own, renamed and deleted from the load window.

#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zfileutil.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zform.h"
#include "controls/zhtmlhelp.h"
#include "controls/znumedit.h"
#include "controls/zpivotgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "shellfixture.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using shelltest::ShellServerTest;
using qiro::grid::SortOrder;

namespace {

// The form id that the tests save and list their own sets under. The tests that need the seeded
// standard set use form 110 instead, so a count of the rows of form 500 sees only what a test has
// saved.
constexpr int sscTestForm = 500;

// Builds a view that has columns but no data. A test calls it once for the view it saves and again
// for the view it restores into, so a value that differs from a fresh column must have come from
// the layout. The column order matters: saveSet takes column 0 to be PARTNER_ID.
std::unique_ptr<TZcxGridDBTableView> sscTestView()
{
    auto view = std::make_unique<TZcxGridDBTableView>();
    for (const char *name : {"PARTNER_ID", "NAME", "CITY", "BALANCE"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
    }
    return view;
}

// Types a text into an edit as the keyboard does (also letters without a key code).
void sscType(QWidget *target, const QString &text)
{
    // The key code stays 0 and the character travels in the event's text, which is what a line
    // edit inserts. That way "ő" arrives just as "a" does. The text goes in at the cursor and
    // replaces nothing that is not selected.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
    }
}

// Pixels of the grid's row drawn in a clear blue (the text of a blue row, anti-aliased).
int bluePixels(TZcxGridDBTableView *view, int row)
{
    const QImage image = view->viewport()->grab().toImage();
    // The area covers the set's name and its owner, columns 0 and 1. The y/n marks in the later
    // columns are not looked at.
    const QRect rect = view->visualRect(view->GridModel()->index(row, 0))
                           .united(view->visualRect(view->GridModel()->index(row, 1)));
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // The grabbed image is measured in device pixels and the rectangle in widget
            // coordinates, so both axes are scaled. With a pixel ratio of 2, a viewport 200 wide
            // gives an image 400 wide, and x = 10 reads pixel 20.
            const QColor c = image.pixelColor(x * image.width() / view->viewport()->width(),
                                              y * image.height() / view->viewport()->height());
            // Blue has to be high while red and green stay low. Pure blue (0, 0, 255) counts,
            // white (255, 255, 255) fails on red, and so does a half-blended glyph edge such as
            // (128, 128, 255). Only the core of the strokes is counted, so tests compare with 0
            // and not with an exact number.
            if (c.blue() > 150 && c.red() < 90 && c.green() < 90)
                ++count;
        }
    return count;
}

// The help topics F1 asks for.
class TopicRecorder : public qiro::HelpViewer
{
public:
    // The viewer is global to the program, so the one that was set before is kept and put back by
    // the destructor. Recorders that overlap must be destroyed in the reverse order of their
    // creation, or a dead one would be put back.
    TopicRecorder() { m_previous = qiro::SetHelpViewer(this); }
    ~TopicRecorder() override { qiro::SetHelpViewer(m_previous); }
    bool ShowTopic(QWidget *, const QString &, const QString &topic) override
    {
        topics.append(topic);
        return true;
    }
    QStringList topics;

private:
    qiro::HelpViewer *m_previous = nullptr;
};

// Adds to the shell fixture a second, independent view of the database and the two user actions
// that the tests share. Windows are driven by clicks and keys, while the results are read by SQL
// through checker(), so a window cannot confirm its own mistake.
struct SavedSearchTest : ShellServerTest
{
    // What the server's tables hold, read by a client of its own.
    qiro::test::RpcTestClient &checker()
    {
        // The client is made and logged in at the first call and then reused for the rest of the
        // test. The login is checked with EXPECT because ASSERT needs a function that returns
        // void.
        if (!m_checker) {
            m_checker = std::make_unique<qiro::test::RpcTestClient>(server.port());
            EXPECT_TRUE(m_checker->login());
        }
        return *m_checker;
    }
    int count(const QString &sql)
    {
        // Takes the first cell of the first row, so the statement must select a single number.
        // Missing JSON values convert to 0, which means that a reply without rows reads as 0 too.
        const QJsonObject reply = checker().query(sql);
        return reply.value("result").toObject().value("rows").toArray().at(0).toArray().at(0).toInt();
    }
    std::unique_ptr<qiro::test::RpcTestClient> m_checker;
    // The row of the list whose name is given, focused by a click; -1 when absent.
    int clickSet(Tsscload_frm &load, const QString &name)
    {
        // The names are compared with column 0 and the first match wins. When a set is listed
        // twice, as a standard default is, this cannot choose between the rows, and the test has
        // to click by index.
        for (int row = 0; row < load.tv->RowCount(); ++row) {
            if (load.tv->CellText(row, 0) == name) {
                const QRect cell = load.tv->visualRect(load.tv->GridModel()->index(row, 0));
                QTest::mouseClick(load.tv->viewport(), Qt::LeftButton, {}, cell.center());
                return row;
            }
        }
        return -1;
    }
    // Saves a set with a check box, a text and the layout of a grid as the user would.
    QString saveSet(const QString &name, bool own, bool isDefault)
    {
        // Saves one fixed set under sscTestForm: a check box as 10, a text as 20, an integer as 30
        // and a grid layout as 300. The tests rely on these ids and on the resulting seven rows,
        // so a criterion added here changes their counts.
        Tssc_saveform save;
        save.Set_formid(sscTestForm, QString());
        save.add_checkbox(10, true, false);
        save.add_str(20, QStringLiteral("Győr"));
        save.add_int(30, 7);
        auto view = sscTestView();
        // Each change leaves its own trace to look for after loading: a width and a hidden state
        // on CITY, a sort order on NAME. BALANCE is left alone and still gets a row.
        view->ColumnByFieldName("CITY")->SetWidth(140);
        view->ColumnByFieldName("CITY")->SetVisible(false);
        view->ColumnByFieldName("NAME")->SetSortOrder(SortOrder::Descending);
        view->GetColumn(0)->SetVisibleForCustomization(false); // never stored
        save.add_grid_layout(300, view.get());
        save.show();
        sscType(save.e_sscname, name);
        // The click goes 5 pixels from the left edge, where the box is drawn. The middle of a
        // check box stretched by its layout can lie beyond the part that reacts to the mouse.
        if (own)
            QTest::mouseClick(save.chk_own, Qt::LeftButton, {}, QPoint(5, save.chk_own->height() / 2));
        if (isDefault)
            QTest::mouseClick(save.chk_default_user, Qt::LeftButton, {}, QPoint(5, save.chk_default_user->height() / 2));
        QTest::mouseClick(save.ZButton1, Qt::LeftButton);
        EXPECT_EQ(save.result(), QDialog::Accepted);
        // The id is read while the window object still exists. It is the key by which the tests
        // find the set's rows in saved_search_crit.
        return save.SetId();
    }
};

} // namespace

TEST_F(SavedSearchTest, ASavedSetIsListedAndLoadsBackIntoControlsAndTheGrid)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString id = saveSet(QStringLiteral("Győri ügyfelek"), true, false);
    ASSERT_FALSE(id.isEmpty());
    // The head row and one row per criterion and per stored column (3 + 3).
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    // The seven rows are the head, criteria 10, 20 and 30, and the columns NAME, CITY and BALANCE.
    // PARTNER_ID was barred from customization in saveSet and must have no row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_id = 300 and ssc_field_value = 'PARTNER_ID'").arg(id)),
              0);
    // A hidden column's sort order is not kept; the others' is.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_value = 'CITY' and SortOrder is null").arg(id)),
              1);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(load.tv->RowCount(), 1);
    EXPECT_EQ(load.tv->CellText(0, 1), "Kiss Anna");
    ASSERT_EQ(clickSet(load, "Győri ügyfelek"), 0);
    EXPECT_TRUE(load.b_ok->isEnabled());
    EXPECT_TRUE(load.b_del->isEnabled());
    // OK closes the window, but the object still answers for the accepted set. The load_ and
    // get_int calls below depend on this click having come first.
    QTest::mouseClick(load.b_ok, Qt::LeftButton);
    EXPECT_EQ(load.result(), QDialog::Accepted);

    QCheckBox check;
    check.setTristate(true);
    QLineEdit city;
    load.load_checkbox(10, &check, false);
    load.load_edit(20, &city);
    EXPECT_EQ(check.checkState(), Qt::Checked);
    EXPECT_EQ(city.text(), "Győr");
    EXPECT_EQ(load.get_int(30, -1), 7);
    // No criterion 31 was saved. The default of -1 differs from the stored 7, so a value taken
    // from the wrong row would show.
    EXPECT_EQ(load.get_int(31, -1), -1) << "a missing row gives the default";
    QCheckBox missing;
    missing.setTristate(true);
    // Nothing was saved under 99 either. With true as the last argument the box must end in its
    // third state, which is neither of the two answers a user can store by ticking.
    load.load_checkbox(99, &missing, true);
    EXPECT_EQ(missing.checkState(), Qt::PartiallyChecked);

    TZMemTable layout;
    load.load_layout_table(300, &layout);
    EXPECT_EQ(layout.RecordCount(), 3);
    auto restored = sscTestView();
    // The layout goes onto a new view, not the one that was saved. The records are matched to
    // columns by field name, so the checks look the columns up the same way.
    Tsscload_frm::ssc_apply_grid_layout(restored.get(), &layout);
    EXPECT_EQ(restored->ColumnByFieldName("CITY")->Width(), 140);
    EXPECT_FALSE(restored->ColumnByFieldName("CITY")->Visible());
    EXPECT_EQ(restored->ColumnByFieldName("NAME")->SortOrder(), SortOrder::Descending);
    // PARTNER_ID has no record in the layout, so applying it must leave the column at the width it
    // was created with.
    EXPECT_EQ(restored->ColumnByFieldName("PARTNER_ID")->Width(), 65);
}

// Runs one set through its whole life in a single load window. Each step starts from the state
// that the step before it left, so the steps cannot be reordered freely.
TEST_F(SavedSearchTest, DefaultOwnRenameAndDeleteFromTheLoadWindow)
{
    Tdata_mod &kiss = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int me = kiss.LoggedUserData().id;
    const QString id = saveSet(QStringLiteral("Mind"), false, true);
    ASSERT_FALSE(id.isEmpty());
    // The default is a row in a table of its own that ties the set to a user. The criteria rows do
    // not change when it is set or cleared.
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1' and ssc_user = %2")
                        .arg(id)
                        .arg(me)),
              1);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(clickSet(load, "Mind"), 0);
    // Column 2 carries the default mark as "y" or "n". It is read again after each click on the
    // button, which shows that the list follows the table without being reopened.
    EXPECT_EQ(load.tv->CellValue(0, 2).toString(), "y");
    // "Alapértelmezett" on the default set clears it, and sets it again.
    QTest::mouseClick(load.BtnDefault, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1'").arg(id)), 0);
    EXPECT_EQ(load.tv->CellValue(0, 2).toString(), "n");
    QTest::mouseClick(load.BtnDefault, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1'").arg(id)), 1);

    // Renaming through "Módosít" keeps the stored criteria.
    qiro::test::ModalAnswerer rename([](QWidget *modal) {
        // This runs while the click on b_modify is still waiting inside the modal window, so the
        // answerer must exist before that click. A failed ASSERT leaves only this function, not
        // the test, and answered() is therefore checked afterwards.
        auto *save = qobject_cast<Tssc_saveform *>(modal);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->chk_default_user->isChecked());
        // setText replaces the loaded name as a whole, whereas sscType would type into whatever
        // the edit holds.
        save->e_sscname->setText(QStringLiteral("Minden ügyfél"));
        QTest::mouseClick(save->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(load.b_modify, Qt::LeftButton);
    EXPECT_TRUE(rename.answered());
    // Still seven rows: the new name went into the existing head row, and neither a second head
    // nor a copy of the criteria was added.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    EXPECT_EQ(load.tv->CellText(0, 0), "Minden ügyfél");

    // "Saját feltétel" makes a set whose owner has left the user's own.
    checker().seedSql(QStringLiteral("update saved_search_crit set user_id = 0 where ssc_id = '%1'").arg(id));
    // The owner was changed behind the window's back, so the list has to be read again. The row is
    // then clicked anew, because the buttons depend on the focused set.
    load.re_fresh();
    ASSERT_EQ(clickSet(load, "Minden ügyfél"), 0);
    ASSERT_TRUE(load.Btn_own->isEnabled());
    QTest::mouseClick(load.Btn_own, Qt::LeftButton);
    // The head row is the one with no field id, and its user_id names the owner. The update above
    // had set it to 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_id is null and user_id = %2").arg(id).arg(me)),
              1);

    // Delete asks first: No keeps the set, Yes deletes every row of it.
    dialogs.answers = {mrNo};
    // The answer is put in place before the click, because the question is asked and answered
    // while the click is being handled.
    QTest::mouseClick(load.b_del, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    dialogs.answers = {mrYes};
    QTest::mouseClick(load.b_del, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 0);
    EXPECT_EQ(load.tv->RowCount(), 0);
    // With the last set gone no row can be focused, so there is nothing left for OK to load.
    EXPECT_FALSE(load.b_ok->isEnabled());
}

TEST_F(SavedSearchTest, AnotherUsersSetAndTheStandardSetCannotBeDeleted)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    saveSet(QStringLiteral("Kiss Anna szűrője"), true, false);
    // Drops the first user's client before the second logs in, so that the windows below are
    // judged by the rights of the second user.
    clients.clear();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(clickSet(load, "Kiss Anna szűrője"), 0);
    // Another user's set may be loaded but not changed: OK stays enabled while deleting, taking
    // over and modifying are all off.
    EXPECT_TRUE(load.b_ok->isEnabled());
    EXPECT_FALSE(load.b_del->isEnabled());
    EXPECT_FALSE(load.Btn_own->isEnabled());
    EXPECT_FALSE(load.b_modify->isEnabled());
    // Only mine: the other user's set is not listed.
    QTest::mouseClick(load.only_own, Qt::LeftButton, {}, QPoint(5, load.only_own->height() / 2));
    EXPECT_EQ(load.tv->RowCount(), 0);

    // The maker's standard set of the worker register (seed data) is reserved.
    Tsscload_frm workers;
    // Set_formid alone fills the list. This window is never shown, and the row can be clicked all
    // the same.
    workers.Set_formid(110);
    ASSERT_EQ(clickSet(workers, "Győri szerelők"), 0);
    // Column 3 carries the reserved mark, and that mark is what the disabled delete button goes
    // with here.
    EXPECT_EQ(workers.tv->CellValue(0, 3).toString(), "y");
    EXPECT_FALSE(workers.b_del->isEnabled());
}

TEST_F(SavedSearchTest, TheMakersSetsAloneAndASetExportedAsAScript)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The quotes in the name are deliberate. They have to survive saving and listing, and they
    // must come out doubled in the exported script.
    const QString id = saveSet(QStringLiteral("Kiss Anna 'győri' szűrője"), true, false);
    // saveSet stores under form 500. Moving every row to form 110 puts the set in the same list as
    // the seeded standard set, so the filters have something to separate.
    checker().seedSql(QStringLiteral("update saved_search_crit set ssc_form_id = 110 where ssc_id = '%1'").arg(id));
    Tsscload_frm load;
    load.Set_formid(110);
    load.show();
    // Hidden unless a window offers it; then it lists the reserved sets alone and excludes "own".
    EXPECT_FALSE(load.only_zentho->isVisibleTo(&load));
    load.only_zentho->show();
    ASSERT_GE(clickSet(load, "Kiss Anna 'győri' szűrője"), 0);
    // Ticked in code beforehand, so that the click on the other filter has something to clear.
    load.only_own->setChecked(true);
    QTest::mouseClick(load.only_zentho, Qt::LeftButton, {}, QPoint(5, load.only_zentho->height() / 2));
    EXPECT_FALSE(load.only_own->isChecked());
    ASSERT_EQ(load.tv->RowCount(), 1);
    EXPECT_EQ(load.tv->CellText(0, 0), "Győri szerelők");
    // The second click lifts the filter and brings the user's set back. It has to be focused
    // again, since the export writes the focused set.
    QTest::mouseClick(load.only_zentho, Qt::LeftButton, {}, QPoint(5, load.only_zentho->height() / 2));
    ASSERT_GE(clickSet(load, "Kiss Anna 'győri' szűrője"), 0);

    // Alt+F12: the chosen file, the reserved question, one insert per row in their order.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("szuro.sql"));
    // Stands in for the file dialog. Only a request to save gets the path, and a request to open
    // gets an empty answer.
    const FileChooser previous = SetFileChooser([&](const QString &, const QString &, const QString &, bool save) {
        return save ? target : QString();
    });
    // A failed ASSERT returns from the test at once, and the guard still puts the old chooser
    // back. It is declared after target, so it runs before the string that the chooser refers to
    // is destroyed.
    const auto restore = qScopeGuard([&] { SetFileChooser(previous); });
    dialogs.answers = {mrYes};
    QTest::keyClick(load.tv, Qt::Key_F12, Qt::AltModifier);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting at line ends gives one entry per insert because no value in this set contains a
    // line break.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)));
    const QString head = QStringLiteral("insert into saved_search_crit (SSC_ID,SSC_FORM_ID,SSC_RESERVED,SSC_FIELD_ID,"
                                        "SSC_FIELD_VALUE, ssc_sorszam) values (");
    // The head row has no field id, holds the name as its value and has the order number 0. Each
    // quote in 'győri' is doubled, as SQL text requires.
    EXPECT_EQ(lines.at(0), head + u'\'' + id + QStringLiteral("',110,'Y',NULL,'Kiss Anna ''győri'' szűrője',0);"));
    // The check box takes order number 1 and the text 2, so criterion 20 is found at index 2,
    // behind the head.
    EXPECT_EQ(lines.at(2), head + u'\'' + id + QStringLiteral("',110,'Y',20,'Győr',2);"));
    // Answered No: no reserved mark.
    dialogs.answers = {mrNo};
    QTest::keyClick(load.tv, Qt::Key_F12, Qt::AltModifier);
    // Closed and opened again to read from the beginning. The same path was exported twice, and
    // the first line now has NULL where 'Y' stood, so the second export replaced the file and did
    // not append to it.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).startsWith(head + u'\'' + id + QStringLiteral("',110,NULL,NULL,")));
}

TEST_F(SavedSearchTest, ANameIsRequiredAndAFormIdMustBeSet)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_str(20, QStringLiteral("x"));
    save.show();
    // Three blanks and not an empty edit: a name made only of spaces must count as missing.
    sscType(save.e_sscname, QStringLiteral("   "));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialogs.texts.last(), "Mentendo feltetel megnevezese kötelező!");
    // The refusal has to come before anything is written: no id is given out, and the form has no
    // rows in the table.
    EXPECT_TRUE(save.SetId().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = %1").arg(sscTestForm)), 0);

    Tsscload_frm load;
    load.re_fresh();
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialogs.texts.last(), "Programmer error in sscload : Set_formid not called !");
}

TEST_F(SavedSearchTest, CheckedLookupRecordsAreSavedAsKeysAndCheckedAgainOnLoad)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZMemTable brands;
    brands.FieldDefs().Add("ID", ftInteger);
    brands.FieldDefs().Add("CODE", ftString, 10);
    brands.FieldDefs().Add("NAME", ftString, 30);
    brands.Open();
    brands.AppendRecord({1, "FO", "Ford"});
    brands.AppendRecord({2, "SU", "Suzuki"});
    brands.AppendRecord({3, "VO", "Volvo"});
    TDataSource source;
    source.SetDataSet(&brands);
    // Both boxes use the same source and so share one current record. They differ only in the key
    // field, the integer ID or the text CODE.
    const auto combo = [&source](const char *key) {
        auto box = std::make_unique<TZDBCheckComboBox>();
        box->SetKeyField(key);
        box->SetListField("NAME");
        box->SetListSource(&source);
        return box;
    };
    auto byId = combo("ID");
    auto byCode = combo("CODE");
    // SetCurrentChecked acts on the record the table stands on, so Locate must come before each
    // call. This checks Ford and Volvo by number, and the lines below check Suzuki by code.
    for (int id : {1, 3}) {
        brands.Locate("ID", id, 0);
        byId->GetCheckedList()->SetCurrentChecked(true);
    }
    brands.Locate("ID", 2, 0);
    byCode->GetCheckedList()->SetCurrentChecked(true);

    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_lookup_keys(40, byId.get());
    save.add_lookup_key_strs(41, byCode.get());
    // Criteria 42 and 43 are plain texts and not saved lookups. They test how a typed value is
    // turned into checked records.
    save.add_str(42, QStringLiteral(" all "));
    save.add_str(43, QStringLiteral("vo"));
    save.e_sscname->setText(QStringLiteral("Márkák"));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(save.SetId().isEmpty());

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    // open_ssc loads a set by its id, without a shown window or a click in the list.
    ASSERT_TRUE(load.open_ssc(save.SetId()));
    struct Case
    {
        int fieldId;
        TZDBCheckComboBox *box;
        bool textKeys;
        int checked;
        QVariant keyValue;
    } cases[] = {
        {40, byId.get(), false, 2, QVariant()},     // two keys: no single value
        {41, byCode.get(), true, 1, QString("SU")}, // one key: also the value
        {42, byId.get(), false, 3, QVariant()},     // "ALL" in any case, with blanks
        {43, byCode.get(), true, 1, QString("VO")}, // text keys by their upper-cased value
    };
    // The cases run in order on the same two boxes, so each load must clear what was checked
    // before. Box byCode holds SU after 41 and must hold VO alone after 43: a count of 2 would
    // mean that SU was left over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fieldId);
        load.load_lookup_selection(c.fieldId, c.box, c.textKeys);
        EXPECT_EQ(c.box->GetCheckedList()->Count(), c.checked);
        // A box without a single value may report either a null or its own null value, and both
        // are accepted. The expression must be true exactly when the case expects no value.
        EXPECT_EQ(c.box->KeyValue().isNull() || c.box->KeyValue() == c.box->NullValue(), c.keyValue.isNull());
        if (!c.keyValue.isNull()) {
            EXPECT_EQ(c.box->KeyValue().toString(), c.keyValue.toString());
        }
    }
}

TEST_F(SavedSearchTest, EditorsAndAPivotLayoutComeBackWithoutTheirChangeEvents)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZMemTable sales;
    sales.FieldDefs().Add("CITY", ftString, 30);
    sales.FieldDefs().Add("SOLD", ftDateTime);
    sales.FieldDefs().Add("AMOUNT", ftFloat);
    sales.Open();
    sales.AppendRecord({"Győr", QDateTime(QDate(2024, 3, 1), QTime()), 100.0});
    sales.AppendRecord({"Pécs", QDateTime(QDate(2025, 4, 2), QTime()), 40.0});
    TDataSource source;
    source.SetDataSet(&sales);
    // Builds a grid with the three fields and no areas assigned. It is used for the saved grid and
    // for the restored one, so the arrangement can only come from the layout.
    const auto pivot = [&source] {
        auto grid = std::make_unique<TZcxDBPivotGrid>();
        for (const char *name : {"CITY", "SOLD", "AMOUNT"})
            grid->CreateField()->SetFieldName(QString::fromLatin1(name));
        grid->SetDataSource(&source);
        return grid;
    };
    auto saved = pivot();
    TZcxDBPivotGridField *sold = saved->FieldByName("SOLD");
    // SOLD enters the row area before CITY, and this order is itself part of what must come back.
    sold->SetArea(faRow);
    sold->SetGroupInterval(giDateYear);
    sold->SetSortOrder(soDescending);
    sold->SetTotalsVisibility(tvNone);
    saved->FieldByName("CITY")->SetArea(faRow); // after the year
    saved->FieldByName("CITY")->SetWidth(150);
    saved->FieldByName("CITY")->SetTopValueCount(1);
    saved->FieldByName("CITY")->SetTopValueShowOthers(true);
    TZcxDBPivotGridField *amount = saved->FieldByName("AMOUNT");
    amount->SetArea(faData);
    amount->SetSummaryType(stMax);
    amount->SetSummaryVariation(svPercentOfColumn);
    amount->SetDataVisibility(dvCrossAndTotalCells);
    amount->SetVisible(false);
    saved->CreateField()->SetHidden(true); // never stored

    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_checkbox(10, true, false);
    save.add_str(20, QStringLiteral("H-9021"));
    save.add_str(21, QStringLiteral("első sor\nmásodik sor"));
    save.add_float(22, -1, QString(), 1234.5);
    save.add_str(23, QStringLiteral("Kovács Anna"));
    save.add_date(24, -1, QString(), QDateTime(QDate(2025, 2, 14), QTime(0, 0)));
    save.add_pivot_layout(1200, saved.get());
    save.e_sscname->setText(QStringLiteral("Kimutatás"));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(save.SetId().isEmpty());
    // Two fields stand in the row area, SOLD and CITY, while AMOUNT is in the data area. Rows are
    // thus stored as area 1, the number the appended record uses below.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and ssc_field_id = 1200 "
                                   "and PivotGridFieldArea = 1").arg(save.SetId())),
              2);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    ASSERT_TRUE(load.open_ssc(save.SetId()));
    QRadioButton radio;
    TZMaskEdit mask;
    TZMemo memo;
    TZCurrencyEdit number;
    TZComboEdit combo;
    // A value the load must visibly replace: the combo gets its text back, but its custom value
    // has to end as -1 and not stay 55.
    combo.SetCustomValue(55);
    TZDateEdit date;
    // The spies are connected before anything is loaded, otherwise an early signal would be
    // missed.
    QSignalSpy radioSpy(&radio, &QRadioButton::toggled);
    QSignalSpy memoSpy(&memo, &QPlainTextEdit::textChanged);
    QSignalSpy maskSpy(&mask, SIGNAL(OnChange()));
    QSignalSpy dateSpy(&date, SIGNAL(OnChange()));
    load.load_button(10, &radio, false);
    load.load_maskedit(20, &mask);
    load.load_memo(21, &memo);
    load.load_numedit(22, &number);
    load.load_comboedit(23, &combo, true);
    load.load_dateedit(24, &date);
    EXPECT_TRUE(radio.isChecked());
    EXPECT_EQ(mask.text(), "H-9021");
    EXPECT_EQ(memo.toPlainText(), "első sor\nmásodik sor");
    EXPECT_DOUBLE_EQ(number.Value(), 1234.5);
    EXPECT_EQ(combo.text(), "Kovács Anna");
    EXPECT_EQ(combo.CustomValue().toInt(), -1);
    EXPECT_EQ(qiro::ToQDateTime(date.Date()).date(), QDate(2025, 2, 14));
    // Counts cannot be negative, so a sum of 0 means that each of the four editors stayed silent,
    // although their contents did change.
    EXPECT_EQ(radioSpy.count() + memoSpy.count() + maskSpy.count() + dateSpy.count(), 0);
    QRadioButton missing;
    load.load_button(99, &missing, true);
    EXPECT_TRUE(missing.isChecked()) << "a missing row gives the default";

    TZMemTable layout;
    load.load_layout_table(1200, &layout);
    EXPECT_EQ(layout.RecordCount(), 3);
    auto restored = pivot();
    // Puts CITY in the wrong area first, so that applying the layout has to move it back to the
    // rows.
    restored->FieldByName("CITY")->SetArea(faColumn);
    // A set can outlive a field of its grid. This record names a field that does not exist, and
    // applying it must skip the name: the row area still ends with two fields, not three.
    layout.Append();
    layout.FieldByName("ssc_field_value")->SetValue(QStringLiteral("GONE")); // a field the grid lost
    layout.FieldByName("PivotGridFieldArea")->SetValue(1);
    layout.Post();
    Tsscload_frm::ssc_apply_pivot_layout(restored.get(), &layout);
    const QList<TZcxDBPivotGridField *> rows = restored->AreaFields(faRow);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->FieldName(), "SOLD");
    EXPECT_EQ(rows.at(1)->FieldName(), "CITY");
    const TZcxDBPivotGridField *r = restored->FieldByName("SOLD");
    EXPECT_EQ(r->GroupInterval(), giDateYear);
    EXPECT_EQ(r->SortOrder(), soDescending);
    EXPECT_EQ(r->TotalsVisibility(), tvNone);
    const TZcxDBPivotGridField *c = restored->FieldByName("CITY");
    EXPECT_EQ(c->Width(), 150);
    EXPECT_EQ(c->TopValueCount(), 1);
    EXPECT_TRUE(c->TopValueShowOthers());
    const TZcxDBPivotGridField *a = restored->FieldByName("AMOUNT");
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(a->Area(), faData);
    EXPECT_EQ(a->SummaryType(), stMax);
    EXPECT_EQ(a->SummaryVariation(), svPercentOfColumn);
    EXPECT_EQ(a->DataVisibility(), dvCrossAndTotalCells);
    // The restored grid shows what the saved one showed.
    EXPECT_EQ(restored->RowCount(), saved->RowCount());
    // Equal row counts alone could hide a different order or grouping, so the text of each row's
    // first cell is compared as well.
    for (int row = 0; row < saved->RowCount(); ++row)
        EXPECT_EQ(restored->CellText(row, 0), saved->CellText(row, 0));
}

TEST_F(SavedSearchTest, ABandedViewsLayoutIsSavedAndAppliedUnderItsBands)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const auto banded = [] {
        auto view = std::make_unique<TZcxGridDBBandedTableView>();
        TZcxGridBand *partner = view->CreateBand();
        TZcxGridBand *money = view->CreateBand();
        for (const char *name : {"PARTNER_ID", "NAME", "CITY", "BALANCE"}) {
            TZcxGridDBColumn *c = view->CreateColumn();
            c->SetFieldName(QString::fromLatin1(name));
            // The name is wrapped in a QByteArray so that == compares the characters. Two plain
            // char pointers would be compared by address. BALANCE goes to band 1 and the other
            // columns to band 0.
            view->SetColumnBandIndex(c, QByteArray(name) == "BALANCE" ? money->Index() : partner->Index());
        }
        return view;
    };
    auto view = banded();
    view->ColumnByFieldName("BALANCE")->SetWidth(120);
    view->ColumnByFieldName("BALANCE")->FooterKind = qiro::grid::skSum;
    view->ColumnByFieldName("NAME")->SetSortOrder(SortOrder::Descending);
    view->ColumnByFieldName("CITY")->SetVisible(false);
    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_banded_grid_layout(500, view.get());
    save.e_sscname->setText(QStringLiteral("Sávos"));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(save.SetId().isEmpty());
    // One row per column, with the hidden CITY included: being hidden does not keep a column out
    // of the layout.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and ssc_field_id = 500")
                        .arg(save.SetId())),
              4);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    ASSERT_TRUE(load.open_ssc(save.SetId()));
    TZMemTable layout;
    load.load_layout_table(500, &layout);
    auto restored = banded();
    Tsscload_frm::ssc_apply_banded_layout(restored.get(), &layout);
    EXPECT_EQ(restored->ColumnByFieldName("BALANCE")->Width(), 120);
    EXPECT_EQ(restored->ColumnByFieldName("BALANCE")->FooterKind, qiro::grid::skSum);
    EXPECT_EQ(restored->ColumnByFieldName("NAME")->SortOrder(), SortOrder::Descending);
    EXPECT_FALSE(restored->ColumnByFieldName("CITY")->Visible());
    // The new view got its bands from the builder above. Applying the layout must leave each
    // column under its own band.
    EXPECT_EQ(restored->ColumnBandIndex(restored->ColumnByFieldName("BALANCE")), 1);
    EXPECT_EQ(restored->ColumnBandIndex(restored->ColumnByFieldName("NAME")), 0);
}

TEST_F(SavedSearchTest, TheStandardDefaultIsDrawnInBlueAndF1OpensEachWindowsHelp)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString id = saveSet(QStringLiteral("Mind"), true, false);
    ASSERT_FALSE(id.isEmpty());
    // The set becomes everybody's standard default: it is listed a second time, as such.
    checker().seedSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) "
                                     "values (%1, -1, '%2')").arg(sscTestForm).arg(id));
    TopicRecorder help;
    const QString helpFile = qiro::ApplicationHelpFile();
    // The help file is a setting of the whole program, so the old one is put back however the test
    // ends. The guard holds its own copy of the name.
    const auto restoreHelpFile = qScopeGuard([helpFile] { qiro::SetApplicationHelpFile(helpFile); });
    qiro::SetApplicationHelpFile(QStringLiteral("/opt/qiro/help.chm"));
    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    ASSERT_TRUE(qiro::test::showAndActivate(&load));
    ASSERT_EQ(load.tv->RowCount(), 2);
    // The conditional below picks which of the two variables receives the row: an empty owner
    // marks the standard entry. Were both rows of the same kind, one variable would stay -1 and an
    // ASSERT would stop the test.
    int standard = -1, own = -1;
    for (int row = 0; row < 2; ++row)
        (load.tv->CellText(row, 1).isEmpty() ? standard : own) = row;
    ASSERT_GE(standard, 0);
    ASSERT_GE(own, 0);
    load.tv->setFocus();
    // Focuses the user's own row. This leaves the standard row unfocused for the colour check, and
    // it decides which set Enter loads further down.
    QTest::mouseClick(load.tv->viewport(), Qt::LeftButton, {},
                      load.tv->visualRect(load.tv->GridModel()->index(own, 0)).center());
    EXPECT_GT(bluePixels(load.tv, standard), 0);
    EXPECT_EQ(bluePixels(load.tv, own), 0);
    qiro::test::pressKey(load.tv, Qt::Key_F1);
    // Enter on the list loads the focused set, as OK and a double click do.
    qiro::test::pressKey(load.tv, Qt::Key_Return);
    EXPECT_EQ(load.result(), int(QDialog::Accepted));
    EXPECT_FALSE(load.isVisible());

    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    ASSERT_TRUE(qiro::test::showAndActivate(&save));
    save.e_sscname->setFocus();
    qiro::test::pressKey(save.e_sscname, Qt::Key_F1);
    // The topics are kept in the order they were asked for, the load window's first and then the
    // save window's. An extra request from either window would make the lists differ.
    EXPECT_EQ(help.topics, (QStringList{QStringLiteral("html/sscload.html"), QStringLiteral("html/sorditem.html")}));
}
