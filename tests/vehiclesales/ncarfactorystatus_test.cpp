// The factory statuses and their categories: the system's statuses kept from deletion and
// from renaming (the code sent unchanged), names unique in their language whatever the
// case, deleted ones included; the categories only renamed; the link window moving a
// status into the current category and taking it out again.

#include "../vehicles/vhcsalesfixture.h"
#include "languagefilescope.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/ordering/ncarfactorystatus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QtTest/QTest>

namespace {

// Seeds three statuses for each test: 19481 has a code and stands in category 1, 19482 has no code
// and stands in category 2, and 19483 is marked deleted and has no category. The tests drive the
// real windows and then read the result back from the server's tables.
class NcarFactoryStatus : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Clears rows an interrupted run may have left, since the inserts below use fixed ids.
        cleanUp();
        // The code 'T19SYS' is what sets 19481 apart as a system status; the 60 in varhato_atadas
        // is the value the first test changes to 75.
        serverSql(QStringLiteral("insert into factory_status (factory_status_id, factory_status_code, varhato_atadas, "
                                 "factory_status_category_id, deleted) values (19481, 'T19SYS', 60, 1, null), (19482, "
                                 "null, 5, 2, null), (19483, null, 1, null, 'y')"));
        // The names are kept in params_name by table, language and record, not in factory_status.
        // Each starts with T19, the mark cleanUp searches for.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                                 "('FACTORY_STATUS', 1, 19481, 'T19 Gyártásra vár', null), ('FACTORY_STATUS', 1, "
                                 "19482, 'T19 Hajón', null), ('FACTORY_STATUS', 1, 19483, 'T19 Régi státusz', null)"));
        login();
        // Set again before each test, because the category test switches it off for its last
        // check.
        SetIsSuperUser(true);
        RegisterVehicleSalesModule();
    }
    void TearDown() override
    {
        cleanUp();
        // The rename test really changes category 2, and cleanUp touches only FACTORY_STATUS rows,
        // so the name is written back here for the tests that follow.
        serverSql(QStringLiteral("update params_name set description = 'Gyártásban' where table_id = "
                                 "'FACTORY_STATUS_CATEGORY' and lang_id = 1 and record_id = 2"));
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // A status added through the dialog gets an id the test does not choose, so it is found by
        // its T19 name. The statuses must go before the names: with the names deleted first, the
        // subselect would find nothing and such a row would stay.
        serverSql(QStringLiteral("delete from factory_status where factory_status_id between 19481 and 19499 or "
                                 "factory_status_id in (select record_id from params_name where table_id = "
                                 "'FACTORY_STATUS' and description like 'T19%')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'FACTORY_STATUS' and description like "
                                 "'T19%'"));
    }
    // Gives null when the field is missing or is not a line edit. The callers use the result
    // unchecked, so this is only for names known to be line edits, not for the ebxNapok spin box.
    static QLineEdit *edit(TMasterEditDialog *d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d->Field(QLatin1String(name)));
    }
};

TEST_F(NcarFactoryStatus, ASystemStatusKeepsItsNameAndCodeAndIsNotDeleted)
{
    // The handler is prepared before the window is opened, because the opening call below returns
    // only when the window closes. What the handler does therefore runs inside that call, and
    // answered() tells afterwards whether it ran.
    choosertest::OnModal<Tfrm_ncar_gkstatus> window([&](Tfrm_ncar_gkstatus *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Gyári státusz"));
        // The deleted status is not in the list. The next line finds 19481 and also makes it the
        // current row, which the Delete key and the modify button act on.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19483));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19481));
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // The whole message list is compared, so this also shows that nothing was reported before
        // the refusal and that no confirming question was recorded.
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Gyári státusz módosítása"));
            // Either way of locking the name is accepted, read-only or disabled; what matters is
            // that it cannot be typed over.
            EXPECT_TRUE(edit(d, "ebx_Description")->isReadOnly() || !edit(d, "ebx_Description")->isEnabled());
            EXPECT_EQ(edit(d, "ebxPrgId")->text(), QStringLiteral("T19SYS"));
            // The number of days is the one value changed, so the saved row must differ from the
            // seeded one only there: 60 becomes 75.
            qobject_cast<QSpinBox *>(d->Field(QStringLiteral("ebxNapok")))->setValue(75);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tfrm_ncar_gkstatus"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // The calls sent to the server are checked as well as the stored row, since the locked name
    // and code must still be sent with their old values and not left out or sent empty.
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("FACTORY_STATUS_UPD"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("PFACTORY_STATUS_CODE")).toString(), QStringLiteral("T19SYS"));
    EXPECT_EQ(updates.at(0).value(QStringLiteral("PDESCRIPTION")).toString(), QStringLiteral("T19 Gyártásra vár"));
    // Joins three columns into one text to compare: the code, the changed 75, and '-' for a
    // deleted mark that is still null after the refused Delete.
    EXPECT_EQ(serverValue(QStringLiteral("select factory_status_code || '|' || varhato_atadas || '|' || nvl(deleted, "
                                         "'-') from factory_status where factory_status_id = 19481")),
              QStringLiteral("T19SYS|75|-"));
}

TEST_F(NcarFactoryStatus, ANewStatusNameIsUniqueWhateverTheCaseDeletedOnesIncluded)
{
    choosertest::OnModal<Tfrm_ncar_gkstatus> window([&](Tfrm_ncar_gkstatus *w) {
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The first name is that of the live 19482 in small letters, the second that of the
            // deleted 19483 in capitals. The second also needs é and á to equal É and Á, so
            // comparing only unaccented letters without case would let it through.
            for (const char *taken : {"t19 hajón", "T19 RÉGI STÁTUSZ"}) {
                edit(d, "ebx_Description")->setText(QString::fromUtf8(taken));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                // The refusal must leave the dialog open, otherwise the second name and the valid
                // one could not be tried in it.
                EXPECT_TRUE(d->isVisible()) << taken;
                // Messages pile up over the test, so the latest one belongs to this attempt.
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicated description!"));
            }
            // The accepted name starts with T19 as well, which is how cleanUp finds the new
            // status.
            edit(d, "ebx_Description")->setText(QStringLiteral("T19 Vámkezelés alatt"));
            qobject_cast<QSpinBox *>(d->Field(QStringLiteral("ebxNapok")))->setValue(7);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    ShowNcarFactoryStatuses();
    ASSERT_TRUE(window.answered());
    // The new id is unknown here, so the row is reached through its name. A status added by hand
    // has no code, which nvl shows as '-', and the 7 days come from the spin box: "-|7".
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(f.factory_status_code, '-') || '|' || f.varhato_atadas from "
                                         "factory_status f join params_name p on p.record_id = f.factory_status_id and "
                                         "p.table_id = 'FACTORY_STATUS' where p.description = 'T19 Vámkezelés alatt'")),
              QStringLiteral("-|7"));
}

TEST_F(NcarFactoryStatus, TheLinkWindowMovesAStatusAndTakesItOut)
{
    // With these starting values the checks after the window fail if the handler stops early:
    // after would be -1 while before + 1 is 0, and category 0 is not 2.
    int before = -1, after = -1, chosenCategory = 0;
    choosertest::OnModal<Tncar_factory_status_category_link_frm> window([&](Tncar_factory_status_category_link_frm *w) {
        // The "Kategóriák" chooser makes the category it returns current.
        choosertest::OnModal<Tncar_factory_status_category_frm> categories([&](Tncar_factory_status_category_frm *c) {
            // The chooser has no button for adding or deleting a category, unlike the status
            // window.
            EXPECT_FALSE(c->b_new_rec->isVisible());
            EXPECT_FALSE(c->b_del_rec->isVisible());
            ASSERT_TRUE(c->LocateBy(QStringLiteral("ID"), 2));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_ncar_bmi_model_category, Qt::LeftButton);
        ASSERT_TRUE(categories.answered());
        chosenCategory = w->CurrentCategoryId();
        // Counted only after category 2 has become current, so that before and after describe the
        // same category's list.
        before = w->tvStatus->RowCount();
        // Status 19481 of category 1 is chosen: it moves here.
        choosertest::OnModal<Tfrm_ncar_gkstatus> statuses([&](Tfrm_ncar_gkstatus *s) {
            ASSERT_TRUE(s->LocateBy(QStringLiteral("ID"), 19481));
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        // The click opens the status chooser and returns once 19481 has been picked and the row
        // moved, so the count on the next lines already includes it.
        QTest::mouseClick(w->btn_new_modell, Qt::LeftButton);
        ASSERT_TRUE(statuses.answered());
        after = w->tvStatus->RowCount();
        // Taken out again without a question.
        for (int row = 0; row < w->tvStatus->RowCount(); ++row)
            if (w->tvStatus->CellText(row, 0) == QStringLiteral("T19 Hajón"))
                w->tvStatus->SetFocusedRowIndex(row);
        // Works on the focused row, which the loop above has set by name because the order of the
        // rows is not fixed here. The query on 19482 at the end shows whether the right row was
        // taken out.
        QTest::mouseClick(w->btn_delete_model, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_factory_status_category_link"), {},
                         QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(chosenCategory, 2);
    // Exactly one row more: 19481 came in, and 19482 had not yet been taken out when after was
    // read.
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(serverValue(QStringLiteral("select factory_status_category_id from factory_status where "
                                         "factory_status_id = 19481")),
              QStringLiteral("2"));
    // Taking a status out clears only its category, shown as -1 for null. The status itself stays
    // and is not marked deleted, hence "-1|-".
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(factory_status_category_id, -1) || '|' || nvl(deleted, '-') from "
                                         "factory_status where factory_status_id = 19482")),
              QStringLiteral("-1|-"));
}

TEST_F(NcarFactoryStatus, ACategoryIsOnlyRenamedAndNeedsTheDiscountEditRight)
{
    choosertest::OnModal<Tncar_factory_status_category_frm> window([&](Tncar_factory_status_category_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 2));
        // Insert opens nothing: the categories are a fixed set.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The fixture does not insert this name, so the refusal relies on one of the server's
            // own categories already having it in some other case.
            edit(d, "e_description")->setText(QStringLiteral("RENDELT"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // value(0) gives an empty text when there is no message, so a missing refusal fails
            // the comparison instead of stopping the run. Being the first message, it also shows
            // that Insert reported nothing.
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Duplicated description!"));
            edit(d, "e_description")->setText(QStringLiteral("Gyártósoron"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // Ctrl+Enter in the grid opens the dialog for the current row, which is category 2 since
        // the LocateBy above.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_factory_status_category"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = "
                                         "'FACTORY_STATUS_CATEGORY' and lang_id = 1 and record_id = 2")),
              QStringLiteral("Gyártósoron"));
    // Without either right the chooser opens nothing.
    SetIsSuperUser(false);
    SetUserRights(QString());
    QString none;
    // The caller's id 5 comes back unchanged when the chooser may not open, so a caller can store
    // the result without checking for a refusal.
    EXPECT_EQ(ChooseNcarFactoryStatusCategory(5, none, false, false, true), 5);
    // Counts the messages of the whole test: the first is the duplicate refusal, and two more have
    // followed it by now.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

// The category list offers its listing only with rows and its log only on a row; both
// lists name their log "&Napló".
TEST_F(NcarFactoryStatus, AnEmptyCategoryListOffersNeitherItsListingNorALog)
{
    choosertest::LanguageFileScope language(0);
    choosertest::OnModal<Tfrm_ncar_gkstatus> statuses([&](Tfrm_ncar_gkstatus *w) {
        EXPECT_EQ(w->b_log->text(), QStringLiteral("&Napló"));
        w->close();
    });
    ShowNcarFactoryStatuses();
    ASSERT_TRUE(statuses.answered());
    QStringList seen;
    // Opens the category window, notes its state as one line of text and closes it. It is called
    // once with the names in place and once without, so the two lines can be compared at the end.
    const auto look = [&seen](const char *when) {
        choosertest::OnModal<Tncar_factory_status_category_frm> window([&](Tncar_factory_status_category_frm *w) {
            // The three flags print as 1 or 0, so a list with a current row and both buttons
            // enabled reads "named row 1 list 1 log 1 &Napló".
            seen << QStringLiteral("%1 row %2 list %3 log %4 %5")
                        .arg(QLatin1String(when))
                        .arg(w->HasCurrentRow())
                        .arg(w->b_list->isEnabled())
                        .arg(w->b_log->isEnabled())
                        .arg(w->b_log->text());
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_factory_status_category"), {}, QStringLiteral("vehicles"));
        EXPECT_TRUE(window.answered()) << when;
    };
    look("named");
    // No category has a name in the desk's language: the list is empty.
    serverSql(QStringLiteral("update params_name set lang_id = lang_id + 90 where table_id = 'FACTORY_STATUS_CATEGORY'"));
    look("unnamed");
    // Takes the shift of 90 back before the comparison. look checks with EXPECT, which does not
    // leave the test, so this line is reached even when the window failed to open. TearDown's own
    // update also needs the names back under language 1.
    serverSql(QStringLiteral("update params_name set lang_id = lang_id - 90 where table_id = 'FACTORY_STATUS_CATEGORY'"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("named row 1 list 1 log 1 &Napló"),
                                 QStringLiteral("unnamed row 0 list 0 log 0 &Napló")}));
}

} // namespace
