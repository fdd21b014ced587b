// The deferral reason's edit dialog as the register opens it: the stored deleted flag
// ticks "Törölt" only when it is exactly "y", a modify from the list shows the row and
// saves it under its id, and neither a cancel nor a view hands back an id.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "frontoffice/scheduling/servicecodes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace registertest;

namespace {

// Drives the deferral reason's edit dialog twice over: first straight through
// ShowDeferredReasonEdit with made-up values, then from the register's list with rows seeded on
// the server. Each modal window is answered by an OnModal handler that must exist before the call
// or key press that opens the window, because that step does not return until the window is
// closed. The handlers copy what the dialog shows into variables of the test, and the checks
// mostly follow after the window has gone. The second test also reads the table back, so it covers
// the way from the list through the dialog to the stored row.
class DeferredReasonEdit : public RegisterTest
{
};

} // namespace

TEST_F(DeferredReasonEdit, OnlyAnExactLowerYTicksDeletedAndCancelOrViewHandsBackNothing)
{
    // The writing side of the flag: a ticked box is stored as "y" and an unticked one as empty
    // text, so "Y" or "n" in a row did not come from this function.
    EXPECT_EQ(DeletedFlagText(true), QStringLiteral("y"));
    EXPECT_TRUE(DeletedFlagText(false).isEmpty());
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *stored;
        bool ticked;
    } cases[] = {{"y", true}, {"Y", false}, {" y", false}, {"", false}, {"n", false}};
    for (const auto &c : cases) {
        for (const int mode : {1, 2}) {
            // Starts as the opposite of what is expected, so a handler that does not run fails the
            // comparison instead of passing by chance.
            bool ticked = !c.ticked;
            QString name;
            qiro::test::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                ticked = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbDeleted")))->isChecked();
                name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->text();
                // A modify is cancelled; a view is closed with OK.
                if (mode == 1)
                    d->reject();
                else
                    QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            // A marker that is no id of this test: if the dialog wrote an id on cancel or view,
            // the -5 would be gone.
            int result = -5;
            // Mode 1 opens the row for change and mode 2 for viewing. False is expected both
            // times, although the view is closed with OK, so OK alone does not count as a save.
            EXPECT_FALSE(ShowDeferredReasonEdit(16811, 1, mode, QStringLiteral("Festékre vár"), QString(),
                                                QString::fromLatin1(c.stored), result));
            EXPECT_TRUE(dialog.answered());
            EXPECT_EQ(ticked, c.ticked) << '"' << c.stored << '"' << mode;
            EXPECT_EQ(name, QStringLiteral("Festékre vár"));
            EXPECT_EQ(result, -5);
        }
    }
}

TEST_F(DeferredReasonEdit, TheListViewsAndModifiesThroughTheReasonsOwnOpening)
{
    // Row 16812 carries a capital "Y" and row 16813 a null flag. The list and the dialog may treat
    // the first one differently, which the steps below allow for.
    serverSql(QStringLiteral("insert into deferred_reason (deferred_reason_id, description, memo, deleted) values "
                             "(16812, 'Biztosítóra vár', 'kárszám kell', 'Y'), (16813, 'Fényezőre vár', null, null)"));
    // The names are seeded for language 1 as well, since the closing query reads them through
    // paramsname and not from the description column.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                             "('DEFERRED_REASON', 1, 16812, 'Biztosítóra vár', 'kárszám kell'), "
                             "('DEFERRED_REASON', 1, 16813, 'Fényezőre vár', null)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool ticked = true;
    QString memo;
    open<Tdeferred_reason_frm>([&](Tdeferred_reason_frm *w) {
        // The deleted rows are switched on only if the row is not found at first, so the test
        // holds whether or not the list counts "Y" as deleted.
        if (!w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Biztosítóra vár")))
            w->cbx_deleted_too->click();
        // A failed ASSERT here leaves just the lambda; the checks after open still run with their
        // starting values.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Biztosítóra vár")));
        {
            // Enter views the row: its stored "Y" is no deleted flag of the dialog.
            qiro::test::OnModal<TMasterEditDialog> view([&](TMasterEditDialog *d) {
                ticked = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbDeleted")))->isChecked();
                memo = qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("m_memo")))->toPlainText();
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            QTest::keyClick(w->tv, Qt::Key_Return);
            EXPECT_TRUE(view.answered());
        }
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Fényezőre vár")));
        qiro::test::OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            typeInto(d, "e_description", QStringLiteral("Fényező időpontjára vár"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // Ctrl+Enter opens the row for change, where plain Enter above opened it for viewing.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Fényező időpontjára vár"));
    });
    EXPECT_FALSE(ticked);
    EXPECT_EQ(memo, QStringLiteral("kárszám kell"));
    // The viewed row keeps its "Y" and its name. The changed row gets the new name and still has a
    // null flag, which coalesce turns into "live".
    EXPECT_EQ(serverValues(QStringLiteral("select deferred_reason_id || '|' || coalesce(deleted, 'live') || '|' || "
                                          "paramsname('DEFERRED_REASON', 1, deferred_reason_id) from deferred_reason "
                                          "where deferred_reason_id in (16812, 16813) order by 1")),
              (QStringList{QStringLiteral("16812|Y|Biztosítóra vár"), QStringLiteral("16813|live|Fényező időpontjára vár")}));
}
