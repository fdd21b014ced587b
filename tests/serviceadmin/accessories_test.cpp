// The service module's simple code tables against the reference server offscreen: a name
// kept once per table (the same name in two tables), a deleted record's name still
// refused, the memo written with the name, a chooser opened by a description, and an
// update of a table outside the three refused by the server.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/registers/accessories.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;

namespace {

// Works the code-table registers through their windows and confirms the outcome with SQL on the
// server. SetUp plants accessory 9401 and instrument 9402, whose names share the params_name table
// and are told apart by table_id. A register is opened either by openMenu, as the menu does, or by
// ShowCodeRegister, which returns the chosen id. Windows nest: the action that drives the register
// arms a second action for the edit dialog and then clicks the button that opens it.
class CodeRegisters : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterServiceAdminModule();
        // The suite's own rows, far from the demo's.
        serverSql(QStringLiteral("insert into accessories (acc_id) values (9401)"));
        serverSql(QStringLiteral("insert into instrument (instrument_id) values (9402)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ACCESSORIES', 1, 9401, 'Teszt gyári szőnyeg'), ('INSTRUMENT', 1, 9402, "
                                 "'Teszt fékpad')"));
    }
    // Builds the command a menu item would carry, with the opener's name as both the call and its
    // text, and runs it. Number 1 opens the accessories. The call returns when the register is
    // closed.
    static void openMenu(int number)
    {
        TMenuCommand command;
        const QString name = QStringLiteral("Open_accessories_%1").arg(number);
        command.calls.append(TMenuCall{name, {}, QString(), name});
        TModuleOpeners::Run(nullptr, command);
    }
    // A new record of the open register with the name (and memo); whether the dialog closed.
    bool addRecord(TMasterRegisterForm *w, const QString &name, const QString &memo = QString())
    {
        bool closed = false;
        // Armed before b_new_rec is clicked, because that click does not return until the dialog
        // has closed. The ASSERT inside leaves just the lambda, in which case closed stays false.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Description")));
            ASSERT_NE(description, nullptr);
            description->setText(name);
            // The cast gives null when the dialog has no memo field of this kind, and the memo is
            // then left out.
            if (auto *m = qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("memo"))))
                m->setPlainText(memo);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A refused record keeps the dialog open, so visibility after OK is the verdict. The
            // dialog must then be rejected here, or the click that opened it would never return.
            closed = !d->isVisible();
            if (!closed)
                d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    }
};

TEST_F(CodeRegisters, ANameIsKeptOncePerTableDeletedRecordsIncluded)
{
    bool reached = false;
    OnModal<TMasterRegisterForm> accessories([&](TMasterRegisterForm *w) {
        reached = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tartozékok"));
        // The machine's name is free among the accessories.
        EXPECT_TRUE(addRecord(w, QStringLiteral("Teszt fékpad"), QStringLiteral("Csak bemutatóra")));
        // Differs from the name of 9401 in case only, the accented Á included, so the comparison
        // has to fold more than plain Latin letters.
        EXPECT_TRUE(addRecord(w, QStringLiteral("teszt GYÁRI szőnyeg")) == false) << "the same name in another case";
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Duplicated description!")));
        // Deleted, the record still holds its name.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9401));
        // Queued first, because the question is asked while the click on b_del_rec is still
        // running.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from accessories where acc_id = 9401")), QStringLiteral("y"));
        EXPECT_FALSE(addRecord(w, QStringLiteral("Teszt gyári szőnyeg")));
        w->reject();
    });
    openMenu(1);
    EXPECT_TRUE(reached);
    // Joins name, memo and deleted mark into one text, with '-' for a record that is not deleted.
    // Leaving out 9401 leaves the one record added above.
    EXPECT_EQ(serverValue(QStringLiteral("select n.description || '/' || coalesce(n.memo, '') || '/' || "
                                         "coalesce(a.deleted, '-') from accessories a join params_name n on "
                                         "n.table_id = 'ACCESSORIES' and n.record_id = a.acc_id where a.acc_id <> 9401 "
                                         "and n.description like 'Teszt%'")),
              QStringLiteral("Teszt fékpad/Csak bemutatóra/-"));
    // The one hit is the name of the deleted 9401; neither refused attempt left a second row.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from params_name where table_id = 'ACCESSORIES' and "
                                         "upper(description) = upper('Teszt gyári szőnyeg')")),
              QStringLiteral("1"));
}

TEST_F(CodeRegisters, AChooserOpenedByADescriptionStandsOnItsRowAndAChangeReachesTheTable)
{
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 9402);
        // A changed name goes to the machine, not to an accessory of the same id.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Description")));
            ASSERT_NE(description, nullptr);
            EXPECT_FALSE(d->Field(QStringLiteral("ebx_id"))->isEnabled());
            description->setText(QStringLiteral("Teszt görgős fékpad"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // Goes in as the text to search by, since the id passed is 0, and comes back as the name of
    // the chosen row, here already changed in the window.
    QString description = QStringLiteral("Teszt fékpad");
    EXPECT_EQ(ShowCodeRegister(QStringLiteral("INSTRUMENT"), 0, description, false, true, true), 9402);
    EXPECT_TRUE(choose.answered());
    EXPECT_EQ(description, QStringLiteral("Teszt görgős fékpad"));
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'INSTRUMENT' and "
                                         "record_id = 9402")),
              QStringLiteral("Teszt görgős fékpad"));
}

TEST_F(CodeRegisters, WithoutEitherRightBothAreNamedAndNothingOpens)
{
    const QString rights = UserRights();
    const bool super = IsSuperUser();
    // The rights and the flag outlive the test, so the guard puts both back even when an ASSERT in
    // the loop leaves early.
    const auto restore = qScopeGuard([&] {
        SetUserRights(rights);
        SetIsSuperUser(super);
    });
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("WORKFORM_EDIT,"));
    bool opened = false;
    // No window is expected. If one did open, this action would close it, so the test would fail
    // instead of hanging.
    OnModal<TMasterRegisterForm> never([&](TMasterRegisterForm *w) {
        opened = true;
        w->reject();
    });
    const QString view = dm->GetRightMemo(QStringLiteral("service_params_view"), QString(), 0, false);
    const QString edit = dm->GetRightMemo(QStringLiteral("service_params"), QString(), 0, false);
    struct Case
    {
        const char *table;
        bool plain;
    };
    for (const Case c : {Case{"ACCESSORIES", false}, Case{"INSTRUMENT", true}, Case{"SCH_MOD_CAUSE", false}}) {
        SCOPED_TRACE(c.table);
        // Messages pile up over the cases; mid(before) cuts out those of the current one.
        const qsizetype before = dialogs.messages().size();
        QString description = QStringLiteral("Teszt fékpad");
        // A refused call hands back the id it was given and leaves the description alone, so the
        // caller keeps its values.
        EXPECT_EQ(ShowCodeRegister(QString::fromLatin1(c.table), 9402, description, c.plain, true, true), 9402);
        const QStringList shown = dialogs.messages().mid(before);
        ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.at(0).contains(view)) << shown.at(0).toStdString();
        EXPECT_TRUE(shown.at(1).contains(edit)) << shown.at(1).toStdString();
        EXPECT_EQ(description, QStringLiteral("Teszt fékpad"));
    }
    EXPECT_FALSE(opened);
}

TEST_F(CodeRegisters, OnlyTheThreeCodeTablesAreChanged)
{
    for (const char *table : {"USERS", "params_name", ""}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_ACCESSORIES"),
                                                       {{QStringLiteral("pid"), 1},
                                                        {QStringLiteral("ptablename"), QString::fromLatin1(table)},
                                                        {QStringLiteral("plang"), 1},
                                                        {QStringLiteral("pdescription"), QStringLiteral("x")}}),
                     std::exception);
    }
    // The exception alone would not show that nothing was written; a stored 'x' would.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from params_name where description = 'x'")), QStringLiteral("0"));
    EXPECT_EQ(CodeRegisterDef(QStringLiteral("users")), nullptr);
}

} // namespace
