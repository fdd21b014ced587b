// The labour groups and their vehicle links against the reference server offscreen: a
// code once per site, a deleted group that can only be restored, a link without any
// vehicle key refused, and deleting one of two links that differ only in their FIN.

#include "controls/requiredfield.h"
#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/registers/labourgroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using choosertest::OnModal;

namespace {

// Seeds a live group 9501 and a deleted group 9502, then lets the tests work the register windows
// as a user would. The windows are modal: the call that opens one returns when it is closed, so a
// test first sets up an OnModal callback, which then drives the window and must close it. What was
// saved is checked afterwards straight on the server.
class LabourGroups : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Removed by code and not by id, so that groups an earlier test saved through the dialog
        // go too, whatever id they were given.
        serverSql(QStringLiteral("delete from labour_group where labour_group_code between 9500 and 9599"));
        serverSql(QStringLiteral(
            "insert into labour_group (labour_group_id, labour_group_code, cat_id, site_id, deleted) "
            "values (9501, 9501, 1, 1, null), (9502, 9502, 2, 1, 'y')"));
        // The links in these tests all hang on group 9501, so clearing by group id also removes
        // those made through the dialog.
        serverSql(QStringLiteral(
            "delete from vin_number_labour_group where labour_group_id between 9500 and 9599"));
    }
    // Gives one field of each loaded row as a number. With no query or a closed one the list is
    // empty, so a check that an id is absent needs a second check that some other id is present.
    static QList<int> column(TMasterRegisterForm *w, const char *field)
    {
        QList<int> out;
        TZRpcClientDBQuery *q = w->q_list.get();
        for (int i = 0; q && q->Active() && i < q->RecordCount(); ++i)
            out << q->ValueAt(i, q->FindField(QString::fromLatin1(field))).toInt();
        return out;
    }
    // Fills the group dialog the click opens and presses OK; whether it closed.
    bool editGroup(QAbstractButton *button, const QString &code, int category, int site)
    {
        bool closed = false;
        // The callback has to be in place before the click below, because that click does not
        // return while the dialog is open.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *e_code = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")));
            auto *e_site = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbc_site")));
            auto *e_category = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dcb_oradij")));
            ASSERT_TRUE(e_code && e_site && e_category);
            // A disabled code field is left as it is; this is why the Modify call can pass an
            // empty code.
            if (e_code->isEnabled())
                e_code->setText(code);
            // The site is set before the category because the categories on offer depend on it.
            e_site->setCurrentIndex(e_site->findData(site));
            // findData gives -1 for a category that is not offered, and index -1 clears the
            // choice. For category 3 at site 2 the dialog is therefore confirmed with no category
            // and refuses.
            e_category->setCurrentIndex(e_category->findData(category));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A dialog still visible after OK has refused the input. It is then rejected, or the
            // click that opened it would never return.
            closed = !d->isVisible();
            if (!closed)
                d->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    }
};

// Works through refusal, saving, restoring and changing in one window session, then counts the
// rows on the server so that a refused save which still wrote something would show.
TEST_F(LabourGroups, ACodeIsKeptOncePerSiteAndADeletedGroupIsOnlyRestored)
{
    // Shows that the callback ran at all; without it the checks inside could be skipped unnoticed.
    bool reached = false;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        reached = true;
        EXPECT_TRUE(column(w, "LABOUR_GROUP_ID").contains(9501));
        EXPECT_FALSE(column(w, "LABOUR_GROUP_ID").contains(9502)) << "deleted";
        EXPECT_FALSE(editGroup(w->b_new_rec, QStringLiteral("9501"), 1, 1))
            << "the same code at the same site";
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(
            QStringLiteral("Ismétlődő kód!")));
        EXPECT_TRUE(editGroup(w->b_new_rec, QStringLiteral("9501"), 1, 2)) << "another site";
        // The category the site may not use is not offered: category 3 is Budapest's only.
        EXPECT_FALSE(editGroup(w->b_new_rec, QStringLiteral("9503"), 3, 2));
        // A deleted group: no Modify, but Delete restores it.
        w->cbx_deleted_too->click();
        // The deleted row can be found once the box for deleted records is ticked, and the button
        // states below belong to the row located here.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("LABOUR_GROUP_ID"), 9502));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // The same button serves both actions and changes its caption on a deleted row.
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
        // The answer is queued before the click, since the question comes up while the click is
        // still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("LABOUR_GROUP_ID"), 9502));
        EXPECT_TRUE(w->b_mod_rec->isEnabled());
        // Modify keeps the code and changes the category.
        EXPECT_TRUE(editGroup(w->b_mod_rec, QString(), 1, 1));
        // Closing the window lets ShowLabourGroups return.
        w->reject();
    });
    ShowLabourGroups();
    EXPECT_TRUE(reached);
    // Two rows: the seeded one at site 1 and the one saved for site 2. The refused duplicate at
    // site 1 would make it three.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from labour_group where labour_group_code = 9501"))
                  .toInt(),
              2);
    // Leaving out the seeded id 9501 leaves the row made through the dialog, which must carry site
    // 2.
    EXPECT_EQ(
        serverValue(QStringLiteral("select site_id from labour_group where labour_group_code = 9501 and "
                                   "labour_group_id <> 9501"))
            .toInt(),
        2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from labour_group where labour_group_code = 9503"))
                  .toInt(),
              0);
    // The text is two parts, not a negative number: "-" stands for an empty deleted mark and 1 is
    // the category. The seeded row would give "y2".
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') || cat_id from labour_group where "
                                         "labour_group_id = 9502")),
              QStringLiteral("-1"));
}

// The group dialog marks its required fields while they are empty, as its Ok refuses them.
TEST_F(LabourGroups, TheGroupDialogMarksItsRequiredFieldsWhileEmpty)
{
    // The background a required field has while it is empty; the test recognises marked fields by
    // this colour alone.
    const QColor empty = qiro::ColorFromBGR(0xB0B0FF);
    QStringList marked, afterTyping;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // A field that cannot be found is skipped, so a renamed field shows up as a name
            // missing from the list.
            for (const char *name : {"e_code", "dcb_oradij", "dbc_site"})
                if (QWidget *f = d->Field(QLatin1String(name)); f && f->palette().color(QPalette::Base) == empty)
                    marked << QLatin1String(name);
            auto *code = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")));
            ASSERT_NE(code, nullptr);
            code->setFocus();
            // Typed key by key as a user does; setText would not emit textEdited.
            QTest::keyClicks(code, QStringLiteral("9504"));
            for (const char *name : {"e_code", "dcb_oradij", "dbc_site"})
                if (QWidget *f = d->Field(QLatin1String(name)); f && f->palette().color(QPalette::Base) == empty)
                    afterTyping << QLatin1String(name);
            // Rejected, so the test leaves no group 9504 behind.
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowLabourGroups();
    // The site starts at the session's own.
    EXPECT_EQ(marked, (QStringList{"e_code", "dcb_oradij"}));
    // Typing the code clears its own mark and leaves that of the category.
    EXPECT_EQ(afterTyping, (QStringList{"dcb_oradij"}));
}

// Adds a link and deletes another in the same window, then reads all links of group 9501 back in
// id order to see that one row went and one came.
TEST_F(LabourGroups, ALinkNeedsAVehicleKeyAndADeleteTakesOnlyItsOwnRow)
{
    // Both links have the same group and no VIN, so a delete that matched on those would take the
    // two together.
    serverSql(QStringLiteral("insert into vin_number_labour_group (id, vin, fin, labour_group_id) values "
                             "(9501, null, 'FIN9501A', 9501), (9502, null, 'FIN9501B', 9501)"));
    bool reached = false;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        reached = true;
        // "-" opens a new link: a code alone is refused, a car type is enough.
        bool refused = false;
        {
            OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                auto *code = qobject_cast<QComboBox *>(d->Field(QStringLiteral("e_code")));
                ASSERT_NE(code, nullptr);
                // Chosen by the group id stored with the entry, not by its text.
                code->setCurrentIndex(code->findData(9501));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                // OK with a group but no vehicle key must leave the dialog open. The same dialog
                // is then completed and confirmed again.
                refused = d->isVisible();
                auto *cartype = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbc_fcj_model")));
                ASSERT_NE(cartype, nullptr);
                // Index 1 is chosen next, so the list must hold at least two entries.
                ASSERT_GT(cartype->count(), 1);
                cartype->setCurrentIndex(1);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                // Closes the dialog if the second OK was refused as well; otherwise the key press
                // that opened it would not return.
                if (d->isVisible())
                    d->reject();
            });
            w->tv->setFocus();
            QTest::keyClick(w->tv, Qt::Key_Minus);
            EXPECT_TRUE(dialog.answered());
        }
        EXPECT_TRUE(refused);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(
            GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"))));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9501));
        // The answer to the delete question must be queued before the key is pressed.
        dialogs.answerNext(mrYes);
        w->tv->setFocus();
        // The period key deletes the located link, as the minus key above opened a new one.
        QTest::keyClick(w->tv, Qt::Key_Period);
        // Checked together with 9502 still being listed, so an empty or closed list cannot pass
        // for a successful delete.
        EXPECT_FALSE(column(w, "ID").contains(9501));
        EXPECT_TRUE(column(w, "ID").contains(9502));
        w->reject();
    });
    ShowLabourGroupReferences();
    EXPECT_TRUE(reached);
    // The expected text is the surviving link "FIN9501B/0" followed by the new one, which has no
    // FIN and carries its car type. min() skips empty values, so the inner query gives the car
    // type of the new link.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(coalesce(fin, '-') || '/' || coalesce(cartype_id, 0), ',') "
                  "from (select * from vin_number_labour_group where labour_group_id = 9501 "
                  "order by id)")),
              QStringLiteral("FIN9501B/0,-/%1")
                  .arg(serverValue(QStringLiteral(
                      "select min(cartype_id) from vin_number_labour_group where labour_group_id = 9501"))));
}

// Choosing a vehicle class keeps only that key, the passenger car (class 0) as any other:
// the typed VIN goes and the link is written for the class.
TEST_F(LabourGroups, ThePassengerCarClassIsAVehicleKeyOfItsOwn)
{
    bool reached = false;
    QString vinAfter;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        reached = true;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *code = qobject_cast<QComboBox *>(d->Field(QStringLiteral("e_code")));
            auto *vin = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_vin")));
            auto *vehicleClass = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dblcmbVehicleClass")));
            ASSERT_TRUE(code && vin && vehicleClass);
            code->setCurrentIndex(code->findData(9501));
            vin->setFocus();
            QTest::keyClicks(vin, QStringLiteral("WF0TESTVIN0009501"));
            // Class 0 is a real key, while findData answers -1 when nothing matches; the check
            // must therefore accept 0.
            const int passengerCar = vehicleClass->findData(0);
            ASSERT_GE(passengerCar, 0);
            EXPECT_EQ(vehicleClass->itemText(passengerCar).toStdString(), "Személygépkocsi");
            vehicleClass->setCurrentIndex(passengerCar);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so the test emits it to set off the dialog's reaction.
            emit vehicleClass->activated(passengerCar);
            // Read before OK, while the dialog still shows what the choice did to the typed VIN.
            vinAfter = vin->text();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Minus);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowLabourGroupReferences();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(vinAfter.isEmpty()) << vinAfter.toStdString();
    // "-/0" means no VIN and class 0. Had the class been left empty, the joined text would be null
    // and group_concat would skip the row.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(vin, '-') || '/' || vehicle_class_id, ',') "
                                         "from vin_number_labour_group where labour_group_id = 9501"))
                  .toStdString(),
              "-/0");
}

} // namespace
