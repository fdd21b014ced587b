// The editable lists window against the reference server: the professions listed
// without the inactive ones, edited only after "Módosít", a question before every
// write (the inactive box asks its own), No bringing the row back, an inactive row
// leaving the list, a new row written or dropped, and the cached professions list
// following a new entry.

#include "../shell/crmfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/editablelists.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class EditableLists : public CrmServerSuite
{
protected:
    void open()
    {
        // The lists are kept under the partner code tables' right, which kissa only views.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'cus_params')"));
        m_granted = true;
        login();
        window = std::make_unique<Tcustype_frm_c>();
        window->SetListType(2);
        window->resize(800, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->re_fresh();
    }
    void TearDown() override
    {
        window.reset();
        if (m_granted)
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'cus_params'"));
        CrmServerSuite::TearDown();
    }
    bool m_granted = false;
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < window->tv->RowCount(); ++r)
            out << window->tv->CellText(r, 0);
        return out;
    }
    int rowOf(const QString &text) const { return shown().indexOf(text); }
    void focusCell(int row, int column)
    {
        window->tv->setFocus();
        window->tv->setCurrentIndex(window->tv->model()->index(row, column));
    }
    // Types a new text into a description cell and closes the editor with Enter.
    void typeInto(int row, const QString &text)
    {
        // What the window left queued runs first, as the event loop does before a key.
        QCoreApplication::processEvents();
        focusCell(row, 0);
        QTest::keyClick(window->tv, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : window->tv->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                editor = e;

        ASSERT_TRUE(editor);
        editor->selectAll();
        qiro::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view writes the editor's text once the event loop runs.
        QCoreApplication::processEvents();
        ASSERT_EQ(window->m_cus()->FieldByName(QStringLiteral("description"))->AsString(), text);
    }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    std::unique_ptr<Tcustype_frm_c> window;
};

TEST_F(EditableLists, ListsActiveEntriesAndAsksOnlyAfterAChange)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Szerkeszthertő listák"));
    EXPECT_EQ(window->list_type->currentData().toInt(), 2);
    EXPECT_TRUE(shown().contains(QStringLiteral("Tanár")));
    EXPECT_FALSE(shown().contains(QStringLiteral("Orvos")));
    EXPECT_FALSE(window->tv->ColumnByFieldName(QStringLiteral("memo"))->Visible());
    EXPECT_TRUE(window->b_modify->isEnabled());
    EXPECT_FALSE(window->cus_save->isEnabled());

    // Browsing and moving between rows in edit mode without a change asks nothing.
    QTest::keyClick(window->tv, Qt::Key_Down);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    EXPECT_TRUE(window->InEditMode());
    EXPECT_EQ(window->b_modify->text(), QStringLiteral("Mégsem"));
    EXPECT_FALSE(window->b_new->isEnabled());
    EXPECT_FALSE(window->user_inactive->isEnabled());
    QTest::keyClick(window->tv, Qt::Key_Up);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_TRUE(window->InEditMode());

    // A changed name asks the modify question on leaving the row; Yes writes it.
    const int row = rowOf(QStringLiteral("Tanár"));
    QTest::mouseClick(window->b_modify, Qt::LeftButton); // Mégsem
    focusCell(row, 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    typeInto(row, QStringLiteral("Középiskolai tanár"));
    EXPECT_TRUE(window->cus_save->isEnabled());
    dialogs.answers = {mrYes};
    QTest::keyClick(window->tv, row == 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_FALSE(window->InEditMode());
    EXPECT_EQ(stored(QStringLiteral("select data_str from user_data where user_data_id = 2")),
              QStringLiteral("Középiskolai tanár"));

    // No brings back the row as it was; nothing reaches the server.
    dialogs.texts.clear();
    const int again = rowOf(QStringLiteral("Középiskolai tanár"));
    focusCell(again, 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    typeInto(again, QStringLiteral("Tanító"));
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_TRUE(shown().contains(QStringLiteral("Középiskolai tanár")));
    EXPECT_FALSE(shown().contains(QStringLiteral("Tanító")));
    EXPECT_EQ(stored(QStringLiteral("select data_str from user_data where user_data_id = 2")),
              QStringLiteral("Középiskolai tanár"));
    serverSql(QStringLiteral("update user_data set data_str = 'Tanár' where user_data_id = 2"));
}

// "Mentés" is offered as soon as a cell is typed into, and saves what was typed.
TEST_F(EditableLists, TypingInACellOffersSaveAndSaveWritesWhatIsTyped)
{
    open();
    ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
    const int row = rowOf(QStringLiteral("Tanár"));
    ASSERT_GE(row, 0);
    focusCell(row, 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    focusCell(row, 0);
    QTest::keyClick(window->tv, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : window->tv->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor);
    editor->selectAll();
    qiro::test::typeText(editor, QStringLiteral("Nyelvtanár"));
    EXPECT_TRUE(window->cus_save->isEnabled());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_EQ(stored(QStringLiteral("select data_str from user_data where user_data_id = 2")),
              QStringLiteral("Nyelvtanár"));
    EXPECT_FALSE(window->InEditMode());
    serverSql(QStringLiteral("update user_data set data_str = 'Tanár' where user_data_id = 2"));
}

TEST_F(EditableLists, TheInactiveBoxAsksItsOwnQuestionAndAnInactiveRowLeavesTheList)
{
    serverSql(QStringLiteral("insert into user_data values (50, 2, 'Könyvelő', NULL, NULL)"));
    open();
    const int row = rowOf(QStringLiteral("Könyvelő"));
    ASSERT_GE(row, 0);
    focusCell(row, 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    // Space on the check box column ticks it.
    focusCell(row, 2);
    QTest::keyClick(window->tv, Qt::Key_Space);
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan inaktívvá teszi a tételt?")});
    EXPECT_EQ(window->tv->CellValue(rowOf(QStringLiteral("Könyvelő")), 2).toString(), QStringLiteral("n"));
    EXPECT_EQ(stored(QStringLiteral("select nvl(deleted, '-') from user_data where user_data_id = 50")),
              QStringLiteral("-"));

    dialogs.texts.clear();
    focusCell(rowOf(QStringLiteral("Könyvelő")), 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    focusCell(rowOf(QStringLiteral("Könyvelő")), 2);
    QTest::keyClick(window->tv, Qt::Key_Space);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan inaktívvá teszi a tételt?")});
    EXPECT_FALSE(shown().contains(QStringLiteral("Könyvelő")));
    EXPECT_EQ(stored(QStringLiteral("select deleted from user_data where user_data_id = 50")), QStringLiteral("y"));

    // Shown again with the inactive ones; making it active asks the other question.
    QTest::mouseClick(window->user_inactive, Qt::LeftButton);
    ASSERT_TRUE(shown().contains(QStringLiteral("Könyvelő")));
    dialogs.texts.clear();
    focusCell(rowOf(QStringLiteral("Könyvelő")), 0);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    focusCell(rowOf(QStringLiteral("Könyvelő")), 2);
    QTest::keyClick(window->tv, Qt::Key_Space);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan aktívvá teszi a tételt?")});
    EXPECT_EQ(stored(QStringLiteral("select nvl(deleted, '-') from user_data where user_data_id = 50")),
              QStringLiteral("-"));
}

TEST_F(EditableLists, ANewRowIsWrittenOrDroppedAndReachesTheProfessionsList)
{
    open();
    const QStringList before = shown();
    // New and Mégsem leave no trace.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    EXPECT_EQ(window->tv->RowCount(), before.size() + 1);
    EXPECT_TRUE(window->InEditMode());
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(window->InEditMode());
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // New, typing and moving away: No drops the row.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    int row = window->tv->FocusedRowIndex();
    typeInto(row, QStringLiteral("Asztalos"));
    dialogs.answers = {mrNo};
    focusCell(row == 0 ? 1 : 0, 0);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Felírja a tételt?")});
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from user_data where data_str = 'Asztalos'")), QStringLiteral("0"));

    // Yes writes it, the row takes its id and the professions list knows it at once.
    dialogs.texts.clear();
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    row = window->tv->FocusedRowIndex();
    typeInto(row, QStringLiteral("Villanyszerelő"));
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Felírja a tételt?")});
    const QString id = stored(QStringLiteral("select user_data_id from user_data where data_str = 'Villanyszerelő' "
                                             "and user_data_type_id = 2"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(window->CurrentId(), id.toInt());
    TZMemTable *profs = crm_Data_Mod()->m_profs;
    EXPECT_TRUE(profs->Locate(QStringLiteral("description"), QStringLiteral("Villanyszerelő"), 0));

    // Closing in edit mode asks; No keeps the window.
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    dialogs.texts.clear();
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->user_close, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Valóban kilép?")});
    EXPECT_TRUE(window->isVisible());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->user_close, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
