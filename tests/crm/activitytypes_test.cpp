// The activity types window against the reference server: the live types listed from
// the shared task-type table, a row locked while it is edited and released however its
// editing ends, a lock held elsewhere keeping browse mode, a system type that cannot be
// made inactive, No bringing the row back as the server has it, a new type taking the
// colour the server gives it, the required cells refused, and an inactive row leaving
// the grid.

#include "../shell/crmfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/activitytypes.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

enum Column { Description = 0, Category = 1, Colour = 2, Inactive = 4 };

class ActivityTypes : public CrmServerSuite
{
protected:
    void open()
    {
        keepRows(QStringLiteral("task_type"));
        keepRows(QStringLiteral("params_name"), QStringLiteral("upper(table_id) = 'TASK_TYPE'"));
        login();
        window = std::make_unique<Ttasktype_frm>();
        window->resize(900, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->re_fresh();
    }
    void TearDown() override
    {
        window.reset();
        CrmServerSuite::TearDown();
    }
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < window->tv->RowCount(); ++r)
            out << window->tv->CellText(r, Description);
        return out;
    }
    int rowOf(const QString &text) const { return shown().indexOf(text); }
    void focusCell(int row, int column)
    {
        window->tv->setFocus();
        window->tv->setCurrentIndex(window->tv->model()->index(row, column));
    }
    void startEditing(const QString &name)
    {
        focusCell(rowOf(name), Description);
        QTest::mouseClick(window->b_modify, Qt::LeftButton);
    }
    void typeName(int row, const QString &text)
    {
        QCoreApplication::processEvents();
        focusCell(row, Description);
        QTest::keyClick(window->tv, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : window->tv->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        qiro::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Picks the category by its name in the cell's drop-down.
    void chooseCategory(const QString &name)
    {
        // What the window left queued (the rows arranged again) runs first, as before a click.
        QCoreApplication::processEvents();
        focusCell(window->tv->FocusedRowIndex(), Category);
        QTest::keyClick(window->tv, Qt::Key_F2);
        QComboBox *combo = nullptr;
        for (QComboBox *c : window->tv->findChildren<QComboBox *>(QStringLiteral("CellEditor")))
            if (c->isVisible())
                combo = c;
        ASSERT_TRUE(combo);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QCoreApplication::processEvents();
    }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
    static int locksOf(int id)
    {
        return stored(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'TASK_TYPE' and "
                                     "record_id = '%1'")
                          .arg(id))
            .toInt();
    }
    std::unique_ptr<Ttasktype_frm> window;
};

TEST_F(ActivityTypes, ListsTheLiveTypesAndTheInactiveOnesOnRequest)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tevékenység típusok"));
    EXPECT_TRUE(shown().contains(QStringLiteral("Próbaút")));
    EXPECT_FALSE(shown().contains(QStringLiteral("Ajánlatkérés (régi)")));
    // The grid edits the data module's own table: other windows see what it shows.
    EXPECT_EQ(window->tv->RowCount(), crm_Data_Mod()->m_tasktype->RecordCount());
    EXPECT_EQ(window->tv->CellText(rowOf(QStringLiteral("Próbaút")), Category), QStringLiteral("Értékesítés"));
    // The category's name reads as text, though its value is a number.
    EXPECT_FALSE(window->tv->model()
                     ->data(window->tv->model()->index(rowOf(QStringLiteral("Próbaút")), Category), Qt::TextAlignmentRole)
                     .isValid());
    EXPECT_FALSE(window->b_ok->isVisible());

    QTest::mouseClick(window->chk_deleted, Qt::LeftButton);
    ASSERT_TRUE(shown().contains(QStringLiteral("Ajánlatkérés (régi)")));
    EXPECT_EQ(window->tv->CellValue(rowOf(QStringLiteral("Ajánlatkérés (régi)")), Inactive).toString(),
              QStringLiteral("y"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(ActivityTypes, ARowIsLockedWhileEditedAndASystemTypeStaysActive)
{
    open();
    const int phone = 1; // a type the system relies on
    startEditing(QStringLiteral("Telefonhívás"));
    ASSERT_TRUE(window->InEditMode());
    EXPECT_EQ(window->LockedId(), phone);
    EXPECT_EQ(locksOf(phone), 1);

    // Its inactive box does not take the tick; its name does change.
    const int row = rowOf(QStringLiteral("Telefonhívás"));
    focusCell(row, Inactive);
    QTest::keyClick(window->tv, Qt::Key_Space);
    EXPECT_NE(window->tv->CellValue(row, Inactive).toString(), QStringLiteral("y"));
    typeName(row, QStringLiteral("Telefonos megkeresés"));
    EXPECT_TRUE(window->cus_save->isEnabled());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_FALSE(window->InEditMode());
    EXPECT_EQ(stored(QStringLiteral("select paramsname('TASK_TYPE', 1, 1) from dual")),
              QStringLiteral("Telefonos megkeresés"));
    EXPECT_EQ(stored(QStringLiteral("select nvl(deleted, '-') from task_type where task_type_id = 1")),
              QStringLiteral("-"));
    EXPECT_EQ(locksOf(phone), 0);

    // Leaving a row unchanged ends edit mode and frees its lock.
    const int trial = stored(QStringLiteral("select task_type_id from task_type where description = 'Próbaút'")).toInt();
    startEditing(QStringLiteral("Próbaút"));
    ASSERT_EQ(locksOf(trial), 1);
    focusCell(rowOf(QStringLiteral("Telefonos megkeresés")), Description);
    EXPECT_FALSE(window->InEditMode());
    EXPECT_EQ(locksOf(trial), 0);

    // "Mégsem" and closing the window free it too.
    startEditing(QStringLiteral("Próbaút"));
    ASSERT_EQ(locksOf(trial), 1);
    QTest::mouseClick(window->b_modify, Qt::LeftButton);
    EXPECT_EQ(locksOf(trial), 0);
    startEditing(QStringLiteral("Próbaút"));
    ASSERT_EQ(locksOf(trial), 1);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->user_close, Qt::LeftButton);
    EXPECT_EQ(locksOf(trial), 0);
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'\n').toStdString();
}

TEST_F(ActivityTypes, ALockHeldElsewhereKeepsBrowseMode)
{
    const int trial = stored(QStringLiteral("select task_type_id from task_type where description = 'Próbaút'")).toInt();
    // The other user's session comes first: the window works with the last login's data module.
    shelltest::Client other = shelltest::loginClient(s_server->url(), QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(other.dataModule->LockRecord(QStringLiteral("TASK_TYPE"), trial,
                                             QStringLiteral("Tevékenység típusok - Próbaút")));
    const auto release = qScopeGuard([&] { other.dataModule->UnlockRecord(QStringLiteral("TASK_TYPE"), trial); });
    open();
    ASSERT_EQ(locksOf(trial), 1);

    dialogs.answers = {mrNo}; // do not try again
    startEditing(QStringLiteral("Próbaút"));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("The record is locked by another user!")))
        << dialogs.texts.first().toStdString();
    EXPECT_FALSE(window->InEditMode());
    EXPECT_EQ(window->LockedId(), 0);
    EXPECT_EQ(window->b_modify->text(), QStringLiteral("Módosít"));
}

TEST_F(ActivityTypes, NoBringsTheRowBackAsTheServerHasIt)
{
    open();
    const int trial = stored(QStringLiteral("select task_type_id from task_type where description = 'Próbaút'")).toInt();
    startEditing(QStringLiteral("Próbaút"));
    const int row = rowOf(QStringLiteral("Próbaút"));
    typeName(row, QStringLiteral("Tesztvezetés"));
    // Meanwhile the name changed on the server.
    serverSql(QStringLiteral("update params_name set description = 'Próbaút (bemutató)' where upper(table_id) = 'TASK_TYPE' "
                             "and record_id = %1 and lang_id = 1")
                  .arg(trial));
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Biztosan módosítja a tételt?")});
    EXPECT_TRUE(shown().contains(QStringLiteral("Próbaút (bemutató)"))) << shown().join(u'|').toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("Tesztvezetés")));
    EXPECT_EQ(locksOf(trial), 0);
}

TEST_F(ActivityTypes, ANewTypeNeedsNameAndCategoryAndTakesTheServersColour)
{
    open();
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->InEditMode());
    const int row = window->tv->FocusedRowIndex();
    EXPECT_EQ(window->tv->CellText(row, Colour), QStringLiteral("Nincs szín"));
    typeName(row, QStringLiteral("Flotta bejárás"));

    // Without a category nothing is written and the row stays under edit.
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("Kategória kötelezö!"));
    EXPECT_TRUE(window->InEditMode());
    EXPECT_EQ(stored(QStringLiteral("select count(*) from task_type where description = 'Flotta bejárás'")),
              QStringLiteral("0"));

    dialogs.texts.clear();
    ASSERT_EQ(window->tv->CellText(window->tv->FocusedRowIndex(), Description), QStringLiteral("Flotta bejárás"));
    chooseCategory(QStringLiteral("Szerviz"));
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Felírja a tételt?")});
    EXPECT_FALSE(window->InEditMode());
    const QJsonArray written = serverRow(QStringLiteral(
        "select t.task_type_id, t.color, c.color from task_type t, tasktype_type c where t.description = "
        "'Flotta bejárás' and c.tasktype_type_id = t.tasktype_type_id"));
    ASSERT_EQ(written.size(), 3);
    const int id = written.at(0).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(window->CurrentId(), id);
    // Written without a colour, the type shows its category's colour the server gave it.
    EXPECT_EQ(written.at(1).toInteger(), written.at(2).toInteger());
    const int shownRow = rowOf(QStringLiteral("Flotta bejárás"));
    ASSERT_GE(shownRow, 0);
    EXPECT_EQ(window->tv->CellValue(shownRow, Colour).toLongLong(), written.at(2).toInteger());
    EXPECT_TRUE(window->tv->CellText(shownRow, Colour).isEmpty());
}

TEST_F(ActivityTypes, AnInactiveRowLeavesTheGridUnlessInactiveOnesAreShown)
{
    open();
    const int trial = stored(QStringLiteral("select task_type_id from task_type where description = 'Próbaút'")).toInt();
    startEditing(QStringLiteral("Próbaút"));
    focusCell(rowOf(QStringLiteral("Próbaút")), Inactive);
    QTest::keyClick(window->tv, Qt::Key_Space);
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->cus_save, Qt::LeftButton);
    EXPECT_FALSE(shown().contains(QStringLiteral("Próbaút")));
    EXPECT_EQ(stored(QStringLiteral("select deleted from task_type where task_type_id = %1").arg(trial)),
              QStringLiteral("y"));
    EXPECT_EQ(locksOf(trial), 0);
    // The other windows' choice of task types no longer offers it.
    EXPECT_FALSE(crm_Data_Mod()->m_tasktype->Locate(QStringLiteral("task_type_id"), trial, 0));
}

} // namespace
