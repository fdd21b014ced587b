// The service categories against the reference server offscreen: a new category with its
// labour category, booking title and cost cover, a name refused in any letter case in the
// same language but free in another, renaming to its own name, the booking title
// required, deleted rows with and without "deleted too", and the chooser of the BMI
// parameters listing only categories without a BMI work type.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/registers/worktypes.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;

namespace {

// Drives the service category register and its edit dialog with clicks and key presses, then reads
// the database to see what was stored. SetUp seeds the rows 9501 to 9503 and picks a booking
// title, and the tests build their expected values on these. The windows are modal, so a test arms
// an OnModal handler first and then makes the call that opens the window. The handler works in the
// open window and closes it, which lets the opening call return. Checks on return values and
// stored rows follow after that.
class WorkTypes : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The lowest outgoing title is taken, whatever its id in this database. Should the query
        // find nothing, toInt gives 0.
        book = serverValue(QStringLiteral("select min(book_id) from inv_booking_codes where in_out_flag = 2")).toInt();
        // The suite's own categories: one linked to a BMI work type, one named in English only.
        serverSql(QStringLiteral("insert into work_type (worktype_id, bmi_work_type_id, book_id) values (9501, 1, %1), "
                                 "(9502, null, %1), (9503, null, %1)")
                      .arg(book));
        // 'Teszt fényezés' exists under lang_id 2 alone, so a test can add the same text under
        // lang_id 1 and show that names are compared within one language. 9502's 'Teszt szerviz'
        // is the name that a new category clashes with.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('WORK_TYPE', 1, 9501, 'Teszt karosszéria'), ('WORK_TYPE', 1, 9502, 'Teszt szerviz'), "
                                 "('WORK_TYPE', 2, 9503, 'Teszt fényezés')"));
    }
    // Reads the rows the list query holds now, so filters and the "deleted too" box show in the
    // result. A null or closed query gives an empty list, not a failure, so a check that an id is
    // absent says more beside one that finds a row.
    static QList<int> ids(TMasterRegisterForm *w)
    {
        QList<int> out;
        TZRpcClientDBQuery *q = w->q_list.get();
        for (int i = 0; q && q->Active() && i < q->RecordCount(); ++i)
            out << q->ValueAt(i, q->FindField(QStringLiteral("WORKTYPE_ID"))).toInt();
        return out;
    }
    // Fills and saves the edit dialog the click opens; whether it closed.
    bool edit(QAbstractButton *button, const QString &name, bool withBooking)
    {
        // Stays false if the dialog never appears or a field is missing; the answered() check
        // below tells the first case from a refused save.
        bool closed = false;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Description")));
            // A failed ASSERT leaves the lambda, not edit() itself.
            ASSERT_NE(description, nullptr);
            description->setText(name);
            auto *booking = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cdb_jogcim")));
            ASSERT_NE(booking, nullptr);
            // The title is picked by its id, not its position. Index -1 clears the choice, so that
            // OK is pressed with no title.
            if (withBooking)
                booking->setCurrentIndex(booking->findData(book));
            else
                booking->setCurrentIndex(-1);
            // Cost cover 2 is the middle part of the value the first test reads back from the
            // database.
            if (auto *cost = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cdb_costcover"))))
                cost->setCurrentIndex(cost->findData(2));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A refused save leaves the dialog open, so its visibility after the click is the
            // result. It must then be rejected, or the modal loop would go on and the click that
            // opened it would not return.
            closed = !d->isVisible();
            if (!closed)
                d->reject();
        });
        // Returns once the dialog has closed, so the handler has to be armed before it and closed
        // is final after it.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    }
    int book = 0;
};

// The steps share one open register and build on each other: the two refused saves come first,
// then the accepted one, and 9502 is renamed before it is deleted.
TEST_F(WorkTypes, NamesAreKeptOncePerLanguageAndTheBookingTitleIsRequired)
{
    bool reached = false;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        reached = true;
        EXPECT_TRUE(ids(w).contains(9501));
        EXPECT_FALSE(ids(w).contains(9503)) << "named in another language only";
        EXPECT_FALSE(edit(w->b_new_rec, QStringLiteral("TESZT SZERVIZ"), true)) << "another case, the same name";
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Duplicated description!")));
        EXPECT_FALSE(edit(w->b_new_rec, QStringLiteral("Teszt gyorsszerviz"), false));
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Jogcím kötelező!")));
        EXPECT_TRUE(edit(w->b_new_rec, QStringLiteral("Teszt fényezés"), true)) << "free in this language";
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        // The duplicate check has to leave out the record being edited; otherwise a category could
        // not be saved with its name unchanged.
        EXPECT_TRUE(edit(w->b_mod_rec, QStringLiteral("Teszt szerviz"), true)) << "its own name";
        // Deleted: gone from the live list, shown with "deleted too" offering the restore.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        // The answer is queued before the click because the question comes up while the click is
        // still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_FALSE(ids(w).contains(9502));
        w->cbx_deleted_too->click();
        // The row is located again because the caption of the delete button depends on the focused
        // row: on a deleted one it offers the restore.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
        w->reject();
    });
    OpenWorkTypes();
    // The expectations in the handler count for nothing if it never ran, so this is checked apart.
    EXPECT_TRUE(reached);
    // With booking title 5 the row reads "5/2/-". coalesce turns the null of a live row into '-',
    // since in standard SQL joining a null makes the whole text null. The lang_id condition keeps
    // out 9503, which has the same name in the other language.
    EXPECT_EQ(serverValue(QStringLiteral("select w.book_id || '/' || w.costcover_id || '/' || coalesce(w.deleted, '-') "
                                         "from work_type w join params_name p on p.table_id = 'WORK_TYPE' and "
                                         "p.record_id = w.worktype_id and p.lang_id = 1 where p.description = "
                                         "'Teszt fényezés'")),
              QStringLiteral("%1/2/-").arg(book));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from work_type where worktype_id = 9502")), QStringLiteral("y"));
}

TEST_F(WorkTypes, F2OnTheDefaultCategoryTakesTheLabourCategoryChooserAnswer)
{
    // The hook is shared beyond this test, and the lambda set below refers to local variables. The
    // guard puts the old hook back even when an ASSERT ends the test early.
    const auto previous = TWorkshopServices::LabourCategoryHook();
    const auto restore = qScopeGuard([&] { TWorkshopServices::LabourCategoryHook() = previous; });
    const int other = serverValue(QStringLiteral("select max(cat_id) from labour_category where deleted is null")).toInt();
    // -1 tells a hook that was never called from one that was given 0.
    int offered = -1;
    // Answers in place of the chooser, so no further window opens; it notes the id it was given
    // and returns another.
    TWorkshopServices::LabourCategoryHook() = [&](int current, bool, bool) {
        offered = current;
        return other;
    };
    serverSql(QStringLiteral("update work_type set def_category = 1 where worktype_id = 9502"));
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *category = qobject_cast<QComboBox *>(d->Field(QStringLiteral("lc_def_category")));
            ASSERT_NE(category, nullptr);
            category->setFocus();
            QTest::keyClick(category, Qt::Key_F2);
            EXPECT_EQ(offered, 1);
            // The answer reaches the combo box at once, but the database check at the end depends
            // on the OK click that saves it.
            EXPECT_EQ(category->currentData().toInt(), other);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    OpenWorkTypes();
    EXPECT_TRUE(drive.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select def_category from work_type where worktype_id = 9502")),
              QString::number(other));
}

// The last argument of ShowWorkTypes asks for the unlinked categories: 9501 carries BMI work type
// 1 and is missing, 9502 has null and is listed.
TEST_F(WorkTypes, TheBmiChooserListsOnlyUnlinkedCategoriesAndChoosesOne)
{
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        EXPECT_FALSE(ids(w).contains(9501));
        EXPECT_TRUE(ids(w).contains(9502));
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ShowWorkTypes(0, false, false, true), 9502);
    EXPECT_TRUE(choose.answered());
    OnModal<TMasterRegisterForm> cancel([](TMasterRegisterForm *w) { w->reject(); });
    // Cancelling hands back the id that was passed in, so a caller cannot tell it from choosing
    // the same category again.
    EXPECT_EQ(ShowWorkTypes(9501, true, true, false), 9501);
}

// The prefix editor's F2 reaches the categories through the workshop services: there a
// category may be added or changed on the spot, and every category is offered.
TEST_F(WorkTypes, ThePrefixEditorsChooserOffersNewAndModifyAndChoosesOne)
{
    // The chooser is called through TWorkshopServices here, not directly, so the module is
    // registered first.
    RegisterServiceAdminModule();
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        EXPECT_TRUE(ids(w).contains(9501)) << "a category linked to a BMI work type is offered too";
        ASSERT_TRUE(w->LocateBy(QStringLiteral("WORKTYPE_ID"), 9502));
        EXPECT_TRUE(w->b_new_rec->isEnabled());
        EXPECT_TRUE(w->b_mod_rec->isEnabled());
        EXPECT_TRUE(w->b_ok->isVisible());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The id passed in differs from the one expected, so the result can come only from the chosen
    // row.
    EXPECT_EQ(TWorkshopServices::ChooseWorkType(9501), 9502);
    EXPECT_TRUE(choose.answered());
}

// A user without either right of the categories is told of both, and nothing opens.
TEST_F(WorkTypes, WithoutEitherRightBothAreNamedAndTheGivenIdComesBack)
{
    const QString rights = UserRights();
    const bool super = IsSuperUser();
    // Rights and the super user flag outlive the test, so both go back to their saved values on
    // any exit.
    const auto restore = qScopeGuard([&] {
        SetUserRights(rights);
        SetIsSuperUser(super);
    });
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("WORKFORM_EDIT,"));
    bool opened = false;
    // Should the register open after all, the handler closes it, so the test fails instead of
    // waiting.
    OnModal<TMasterRegisterForm> never([&](TMasterRegisterForm *w) {
        opened = true;
        w->reject();
    });
    // Messages shown earlier are skipped by cutting the list at this count.
    const qsizetype before = dialogs.messages().size();
    EXPECT_EQ(ShowWorkTypes(9502, true, true, false), 9502);
    EXPECT_FALSE(opened);
    const QStringList shown = dialogs.messages().mid(before);
    // An ASSERT, because at(0) and at(1) below need both entries to exist.
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    const QString view = dm->GetRightMemo(QStringLiteral("service_params_view"), QString(), 0, false);
    const QString edit = dm->GetRightMemo(QStringLiteral("service_params"), QString(), 0, false);
    EXPECT_TRUE(shown.at(0).contains(view)) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).contains(edit)) << shown.at(1).toStdString();
}

} // namespace

namespace {

// The work items' booking title is one of the outgoing invoice titles the users keep: the
// system's own titles (the advance, the compensations) and incoming titles are not offered.
TEST_F(WorkTypes, TheBookingTitleListOffersOnlyTheUsersOutgoingTitles)
{
    // book is the lowest outgoing id of all, so it must be a title without a system_code here.
    // Were it a system title, system would be the same id and the two expectations on it would
    // contradict each other.
    const int system = serverValue(QStringLiteral("select min(book_id) from inv_booking_codes where in_out_flag = 2 "
                                                  "and system_code is not null")).toInt();
    const int incoming = serverValue(QStringLiteral("select min(book_id) from inv_booking_codes where in_out_flag = 1 "
                                                    "and system_code is null")).toInt();
    // A query without a result ends as 0, and a search for 0 could pass without proving anything.
    ASSERT_GT(system, 0);
    ASSERT_GT(incoming, 0);
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *booking = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cdb_jogcim")));
            ASSERT_NE(booking, nullptr);
            // findData gives -1 for a missing id, so 0 or more means offered and below 0 means not
            // offered.
            EXPECT_GE(booking->findData(book), 0);
            EXPECT_LT(booking->findData(system), 0) << "a title of the system's own";
            EXPECT_LT(booking->findData(incoming), 0) << "an incoming title";
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    OpenWorkTypes();
    EXPECT_TRUE(drive.answered());
}

} // namespace
