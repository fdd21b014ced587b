// The media cost input against the reference server: every cost listed by date without
// criteria, a negated media criterion and a description criterion found in any letter
// case, a changed criterion emptying the grid until the search, a new cost chosen by
// its medium in the grid and written, a change asked about, and a cost deleted.

#include "../shell/crmfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/mediainput.h"
#include "rpc/memtable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Drives the media cost window through its own widgets and then compares the grid with what SQL
// finds on the server. A test starts with open(), which logs in, shows the window and runs a first
// search without criteria. The helpers address cells by row and field name, and edit them through
// the grid's real cell editor. Questions the window asks are answered from dialogs.answers, which
// has to be filled before the click that raises them, and their wording is read back from
// dialogs.texts.
class MediaInput : public CrmServerSuite
{
protected:
    void open()
    {
        login();
        window = std::make_unique<Tmedia_input2_frm>();
        window->resize(1000, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(window->btn_search, Qt::LeftButton);
    }
    void TearDown() override
    {
        // The window goes first, while the session of the base suite still stands. Left to the
        // member's own destructor, it would outlive the base TearDown.
        window.reset();
        CrmServerSuite::TearDown();
    }
    int column(const QString &field) const { return window->tv->ColumnByFieldName(field)->Index(); }
    QStringList descriptions() const
    {
        QStringList out;
        for (int r = 0; r < window->tv->RowCount(); ++r)
            out << window->tv->CellText(r, column(QStringLiteral("description")));
        return out;
    }
    // Reads the first column of the row as an integer, so it serves for a single value such as a
    // cost as well as for count(*).
    static int count(const QString &sql) { return serverRow(sql).at(0).toVariant().toInt(); }
    void chooseCode(int code)
    {
        window->list_type1->setCurrentIndex(window->list_type1->findData(code));
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        emit window->list_type1->activated(window->list_type1->currentIndex());
    }
    void focusCell(int row, const QString &field)
    {
        QCoreApplication::processEvents();
        window->tv->setFocus();
        window->tv->setCurrentIndex(window->tv->model()->index(row, column(field)));
    }
    // F2 starts the editing, then the visible child named "CellEditor" is taken; hidden ones are
    // passed over. Returns null when no editor opened, so callers check the result before using
    // it.
    QWidget *openEditor(int row, const QString &field)
    {
        focusCell(row, field);
        QTest::keyClick(window->tv, Qt::Key_F2);
        for (QWidget *e : window->tv->findChildren<QWidget *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Works only for cells edited in a QLineEdit; the medium's cell has a combo box and is handled
    // in its test. Selecting all first makes the typed text replace the old value instead of
    // joining it, and Return ends the editing.
    void typeCell(int row, const QString &field, const QString &text)
    {
        auto *editor = qobject_cast<QLineEdit *>(openEditor(row, field));
        ASSERT_TRUE(editor);
        editor->selectAll();
        qiro::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<Tmedia_input2_frm> window;
};

TEST_F(MediaInput, ListsEveryCostByDateAndFiltersByNegatedMediaAndDescription)
{
    open();
    const int all = count(QStringLiteral("select count(*) from media_cost"));
    ASSERT_GE(all, 3);
    EXPECT_EQ(window->tv->RowCount(), all);
    // Sorted by date.
    const int date = column(QStringLiteral("perform_date"));
    // Compares each row with the one above it; equal dates pass.
    for (int r = 1; r < window->tv->RowCount(); ++r)
        EXPECT_LE(window->tv->CellValue(r - 1, date).toDateTime(), window->tv->CellValue(r, date).toDateTime());
    // The medium shows by its name.
    EXPECT_TRUE(window->tv->CellText(0, column(QStringLiteral("media_id"))).contains(QRegularExpression("\\D")));

    // Not Internet (1) nor newspaper (2): only the recommendation costs (3).
    chooseCode(1);
    ASSERT_EQ(window->Criteria().size(), 1);
    const Tmedia_input2_frm::Criterion &media = window->Criteria().first();
    media.cb_serachtype->setCurrentIndex(1); // "nem"
    // Ticks whatever medium is not 3, so under the negation just 3 can remain, even if the server
    // lists further media.
    for (int i = 0; i < media.media->count(); ++i)
        if (media.media->item(i)->data(Qt::UserRole).toInt() != 3)
            media.media->item(i)->setCheckState(Qt::Checked);
    // A changed criterion empties the list until the search.
    EXPECT_EQ(window->tv->RowCount(), 0);
    EXPECT_TRUE(window->btn_search->isEnabled());
    EXPECT_TRUE(window->btn_search->isDefault());
    QTest::mouseClick(window->btn_search, Qt::LeftButton);
    EXPECT_FALSE(window->btn_search->isEnabled());
    // The count is needed beside the loop below, which would also pass on an empty grid or one
    // with rows left out.
    EXPECT_EQ(window->tv->RowCount(), count(QStringLiteral("select count(*) from media_cost where media_id = 3")));
    for (int r = 0; r < window->tv->RowCount(); ++r)
        EXPECT_EQ(window->tv->CellValue(r, column(QStringLiteral("media_id"))).toInt(), 3);

    // "tartalmazza" in another letter case.
    QTest::mouseClick(window->b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(window->Criteria().isEmpty());
    chooseCode(3);
    // Fetched anew, because the criterion behind the earlier reference was deleted above.
    const Tmedia_input2_frm::Criterion &text = window->Criteria().first();
    text.cb_serachtype->setCurrentIndex(2);
    qiro::test::typeText(text.text, QStringLiteral("NAPILAP"));
    QTest::mouseClick(window->btn_search, Qt::LeftButton);
    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("Megyei napilap, tavaszi akció")});
}

TEST_F(MediaInput, ANewCostIsWrittenWithItsMediumAChangeIsAskedAndADeleteIsAtOnce)
{
    open();
    const int before = window->tv->RowCount();
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_EQ(window->tv->RowCount(), before + 1);
    EXPECT_FALSE(window->b_del_rec->isEnabled());
    EXPECT_EQ(window->b_modify->text(), QStringLiteral("&Mégsem"));
    // The new record's place is taken from the focus, not assumed to be the first or last row.
    const int row = window->tv->FocusedRowIndex();
    auto *combo = qobject_cast<QComboBox *>(openEditor(row, QStringLiteral("media_id")));
    ASSERT_TRUE(combo);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Ajánlás")));
    emit combo->activated(combo->currentIndex());
    QCoreApplication::processEvents();
    // The combo is searched by the name shown, while the record must hold the key: "Ajánlás"
    // becomes 3.
    EXPECT_EQ(window->m_cus()->FieldByName(QStringLiteral("media_id"))->AsInteger(), 3);
    // The focused row is asked for again before each cell, so the typing follows the record even
    // if its index changes.
    typeCell(window->tv->FocusedRowIndex(), QStringLiteral("description"), QStringLiteral("Törzsügyfél ajánlás"));
    typeCell(window->tv->FocusedRowIndex(), QStringLiteral("cost"), QStringLiteral("15000"));
    typeCell(window->tv->FocusedRowIndex(), QStringLiteral("perform_date"), QStringLiteral("2026-05-10"));
    EXPECT_TRUE(window->cus_save->isEnabled());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Felírja a tételt?")});
    const QJsonArray stored = serverRow(QStringLiteral(
        "select media_cost_id, media_id, cost, to_char(perform_date, 'YYYY.MM.DD') from media_cost where description = "
        "'Törzsügyfél ajánlás'"));
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored.at(1).toVariant().toInt(), 3);
    EXPECT_EQ(stored.at(2).toVariant().toDouble(), 15000);
    EXPECT_EQ(stored.at(3).toString(), QStringLiteral("2026.05.10"));
    // After the save the window must stand on the record just written, under the id the server
    // holds for it.
    EXPECT_EQ(window->CurrentId(), stored.at(0).toVariant().toInt());
    EXPECT_TRUE(window->b_del_rec->isEnabled());

    // A changed cost asks before it is written.
    dialogs.texts.clear();
    // Modify has to be pressed before the cell is typed into, as the edit mode is entered through
    // it.
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    typeCell(window->tv->FocusedRowIndex(), QStringLiteral("cost"), QStringLiteral("18000"));
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_EQ(count(QStringLiteral("select cost from media_cost where description = 'Törzsügyfél ajánlás'")), 18000);

    // Delete: No keeps it, Yes removes it on the server at once.
    dialogs.texts.clear();
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->b_del_rec, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from media_cost where description = 'Törzsügyfél ajánlás'")), 1);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->b_del_rec, Qt::LeftButton);
    // Both presses of Delete fall after the clearing of the texts, so the last one is compared,
    // not the whole list.
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Valóban törli a kijelölt tételt?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from media_cost where description = 'Törzsügyfél ajánlás'")), 0);
    // The added row made it before + 1; the deletion brings the grid back to its first count
    // without a new search.
    EXPECT_EQ(window->tv->RowCount(), before);
}

// Entering the edit mode disables "Delete"; a move to another row makes it follow "Módosít"
// again, in the edit mode too.
TEST_F(MediaInput, AfterAMoveInTheEditModeDeleteFollowsModify)
{
    open();
    // The move below goes from row 0 to row 1, so two costs must be listed.
    ASSERT_GE(window->tv->RowCount(), 2);
    focusCell(0, QStringLiteral("description"));
    EXPECT_TRUE(window->b_del_rec->isEnabled());
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    ASSERT_EQ(window->b_modify->text(), QStringLiteral("&Mégsem"));
    EXPECT_FALSE(window->b_del_rec->isEnabled());
    focusCell(1, QStringLiteral("description"));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->tv->FocusedRowIndex(), 1);
    // Nothing was typed, so leaving the row in the edit mode must raise no question.
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(window->b_modify->isEnabled());
    EXPECT_TRUE(window->b_del_rec->isEnabled());
}

} // namespace
