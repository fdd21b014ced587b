// The general-ledger extract's saved criteria against the reference server as the demo
// accountant: a set saved from the window's boxes, texts, kind and grid layout comes
// back through the load window (the layout from the next listing on), is kept apart from
// the main back end's sets of the same form number, and as the user's default fills a
// window that opens anew.

#include "accountingsession.h"
#include "qtwait.h"

#include "accounting/dialogs/kmsavedcriteria.h"
#include "accounting/ledger/ledgerextract.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/savedsearch.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Adds nothing to the accounting session; the type only gives these cases a suite name of their
// own, while login, server access and the recorded dialogs come from the base.
class ExtractCriteria : public accountingtest::AccountingSession
{
};

// The case opens the extract window twice. The first opening stores a set marked as the user's
// default, and the second relies on that stored set, so the two halves cannot be swapped or run
// alone.
TEST_F(ExtractCriteria, ASavedSetComesBackIntoTheControlsAndTheGrids)
{
    const QString setName = QStringLiteral("Vevők és szállítók");
    bool ran = false;
    QString hiddenField;
    // The handler is armed before the opener runs, because the opener returns only after the
    // window has closed. An ASSERT that fails in here leaves the lambda, not the test.
    qiro::test::OnModal<Tfokfeladlista> window([&](Tfokfeladlista *w) {
        ran = true;
        // No default set yet: the window opens as reset.
        EXPECT_TRUE(w->LoadedCriteria().setId.isEmpty());
        w->foksztol->setText(QStringLiteral("311"));
        w->fokszig->setText(QStringLiteral("454"));
        w->bizszam_tol->setText(QStringLiteral("SZ-1"));
        w->chb_nullas->setChecked(true);
        w->chb_vonal->setChecked(true);
        w->chb_ugyfel->setChecked(true);
        w->chb_telep->setChecked(false);
        // The first listing comes before a column is picked, so the visible columns are judged on
        // a grid that has already been filled.
        ASSERT_TRUE(w->List());
        TZcxGridDBColumn *column = nullptr;
        // Column 0 is left alone. The loop stops at the first column that is both shown and open
        // to customization, since only such a column is one a user could hide.
        for (int c = 1; c < w->tvMaster->ColumnCount() && !column; ++c)
            if (w->tvMaster->GetColumn(c)->Visible() && w->tvMaster->GetColumn(c)->VisibleForCustomization())
                column = w->tvMaster->GetColumn(c);
        ASSERT_NE(column, nullptr);
        // The field name is kept because the column is looked up again by name after the second
        // listing.
        hiddenField = column->FieldName();
        // Hidden before the save, so the stored layout carries the hidden state.
        column->SetVisible(false);

        qiro::test::OnModal<Tssc_saveform> save([&](Tssc_saveform *s) {
            s->e_sscname->setText(setName);
            // The second window at the end of the case is filled only because this box is checked.
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        // The click does not return until the nested save window is closed, so its handler has to
        // exist beforehand and can be checked straight after.
        w->bt_feltment->click();
        ASSERT_TRUE(save.answered());

        // Everything changed, then the set loaded again.
        w->ResetCriteria();
        w->bizszam_tol->clear();
        // The four boxes are set to the opposite of their saved state: three from checked to
        // unchecked, chb_telep from unchecked to checked. A box that the load failed to touch
        // would therefore fail below.
        w->chb_nullas->setChecked(false);
        w->chb_vonal->setChecked(false);
        w->chb_ugyfel->setChecked(false);
        w->chb_telep->setChecked(true);
        // With the column visible again, only the loaded layout can hide it in the later check.
        column->SetVisible(true);
        qiro::test::OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
        // The set listed and current before "Ok".
        QIRO_WAIT_TRUE(l->tv->RowCount() > 0, 5000);
        // A set that is already current is kept; otherwise the first row is focused, so that "Ok"
        // has a set to take.
        if (l->SelectedSetId().isEmpty())
            l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
        w->bt_feltetel->click();
        ASSERT_TRUE(load.answered());
        EXPECT_EQ(w->LoadedCriteria().name, setName);
        // Three texts are compared at once: 311, 454 and SZ-1 join to "311-454/SZ-1", and a
        // failure shows all of them together.
        EXPECT_EQ(w->foksztol->text() + u'-' + w->fokszig->text() + u'/' + w->bizszam_tol->text(),
                  QStringLiteral("311-454/SZ-1"));
        EXPECT_TRUE(w->chb_nullas->isChecked());
        EXPECT_TRUE(w->chb_vonal->isChecked());
        EXPECT_TRUE(w->chb_ugyfel->isChecked());
        EXPECT_FALSE(w->chb_telep->isChecked());
        // The layout waits for the next listing.
        EXPECT_TRUE(column->Visible());
        // This second listing is what applies the layout held back since the load; without it the
        // column would still be visible.
        ASSERT_TRUE(w->List());
        EXPECT_FALSE(w->tvMaster->ColumnByFieldName(hiddenField)->Visible());
        // Closing the window lets the opener below return, and the server checks run only after
        // that.
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ufokfellst"), {}, QStringLiteral("accounting"));
    // If the window never opened, none of the checks in the handler ran; the flag turns that into
    // a failure that shows the recorded messages.
    ASSERT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();

    // Stored under the accounting form id, not the main back end's 110.
    const QString form = QString::number(KMSavedCriteriaFormId(110));
    // A set has one row without a field id, and that row holds the set's name as its value.
    // Counting such rows therefore counts sets: one save, one row.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = %1 and "
                                         "ssc_field_id is null and ssc_field_value = '%2'")
                              .arg(form, setName)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = 110 and "
                                         "ssc_field_value = '%1'")
                              .arg(setName)),
              QStringLiteral("0"));
    // h is the name row of the set and s a value row with the same ssc_id, so the value is read
    // from this set only.
    EXPECT_EQ(serverValue(QStringLiteral("select s.ssc_field_value from saved_search_crit s join saved_search_crit h "
                                         "on h.ssc_id = s.ssc_id and h.ssc_field_id is null where h.ssc_field_value = "
                                         "'%1' and s.ssc_field_id = 31")
                              .arg(setName)),
              QStringLiteral("1"));

    // The user's default set fills a window that opens anew.
    bool again = false;
    // No load window is opened this time, so the name, the text 454 and the checked box can come
    // only from the default set.
    qiro::test::OnModal<Tfokfeladlista> second([&](Tfokfeladlista *w) {
        again = true;
        EXPECT_EQ(w->LoadedCriteria().name, setName);
        EXPECT_EQ(w->fokszig->text(), QStringLiteral("454"));
        EXPECT_TRUE(w->chb_vonal->isChecked());
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ufokfellst"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(again);
}

TEST_F(ExtractCriteria, TheSaveWindowStartsAsTheUsersOwnSet)
{
    bool asked = false, own = false;
    qiro::test::OnModal<Tssc_saveform> save([&](Tssc_saveform *s) {
        asked = true;
        // Read while the save window is still open, and compared after it has closed.
        own = s->chk_own->isChecked();
        QTest::mouseClick(s->ZButton2, Qt::LeftButton);
    });
    // ZButton2 leaves the window without saving, which the caller sees as false. The callback is
    // empty because the case is about the window's starting state, not about stored values.
    EXPECT_FALSE(KMSaveCriteria(nullptr, 110, [](Tssc_saveform &) {}));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(own);
}

TEST_F(ExtractCriteria, TheLoadWindowOffersNoChangeOfASetAndKeepsTheUsersDefaultAsItIs)
{
    qiro::test::OnModal<Tssc_saveform> save([&](Tssc_saveform *s) {
        s->e_sscname->setText(QStringLiteral("Alapértelmezett kivonat"));
        s->chk_default_user->setChecked(true);
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    // Only a named default set under form 111 is needed here, so the callback contributes no
    // values.
    ASSERT_TRUE(KMSaveCriteria(nullptr, 111, [](Tssc_saveform &) {}));
    bool asked = false;
    qiro::test::OnModal<Tsscload_frm> load([&](Tsscload_frm *l) {
        asked = true;
        // The rows may arrive after the window has appeared, hence a wait of up to five seconds
        // instead of an immediate check.
        QIRO_WAIT_TRUE(l->tv->RowCount() > 0, 5000);
        if (l->SelectedSetId().isEmpty())
            l->tv->SetFocusedRowIndex(0);
        EXPECT_TRUE(l->b_ok->isEnabled());
        EXPECT_TRUE(l->b_del->isEnabled());
        // The set is the user's default already; a set is not changed here, and the own-set
        // button stays out of sight.
        EXPECT_FALSE(l->BtnDefault->isEnabled());
        // isHidden() tells whether the button itself was hidden, whatever the state of its parent
        // window.
        EXPECT_TRUE(l->b_modify->isHidden());
        EXPECT_TRUE(l->Btn_own->isHidden());
        QTest::mouseClick(l->b_cancel, Qt::LeftButton);
    });
    TKMLoadedCriteria chosen;
    EXPECT_FALSE(KMChooseCriteria(nullptr, 111, [](Tsscload_frm &) {}, chosen));
    EXPECT_TRUE(asked);
}

TEST_F(ExtractCriteria, AnotherUsersOwnSetIsNotDeletedHereEvenWithTheRight)
{
    const QString rights = UserRights();
    // The guard puts the rights back even when an assertion ends the case early, so later cases do
    // not inherit the extra one.
    const auto restoreRights = qScopeGuard([rights] { SetUserRights(rights); });
    SetUserRights(rights + QStringLiteral(",del_other_user_search_crit"));
    const int me = Tdata_mod::Instance()->LoggedUserData().id;
    const QString form = QString::number(KMSavedCriteriaFormId(113));
    // The owner is the lowest enabled user id other than the current user's. With no such user the
    // select inserts nothing, and the wait for two rows below would fail.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                             "ssc_field_value, user_id) select '{R22-OTHER}', %1, 0, null, 'Másé', min(user_id) from "
                             "users where enabled = 'Y' and user_id <> %2")
                  .arg(form)
                  .arg(me));
    // A null user_id makes this a set that belongs to nobody in particular, the counterpart to the
    // other user's set.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                             "ssc_field_value, user_id) values ('{R22-COMMON}', %1, 0, null, 'Közös', null)")
                  .arg(form));
    QStringList deletable;
    qiro::test::OnModal<Tsscload_frm> load([&](Tsscload_frm *l) {
        QIRO_WAIT_TRUE(l->tv->RowCount() == 2, 5000);
        // The delete button follows the focused row, so the rows are focused one by one and the
        // names collected where it is enabled.
        for (int row = 0; row < l->tv->RowCount(); ++row) {
            l->tv->SetFocusedRowIndex(row);
            if (l->b_del->isEnabled())
                deletable << l->SelectedSetName();
        }
        QTest::mouseClick(l->b_cancel, Qt::LeftButton);
    });
    TKMLoadedCriteria chosen;
    EXPECT_FALSE(KMChooseCriteria(nullptr, 113, [](Tsscload_frm &) {}, chosen));
    // Both sets are listed, but only the common one may be deleted; the added right does not
    // change that for the other user's set.
    EXPECT_EQ(deletable, QStringList{QStringLiteral("Közös")});
}

// Needs no server: the grid and the layout table are both built in memory.
TEST(AccountingGridLayout, ASavedLayoutPlacesHidesSortsAndSumsTheColumnsItNames)
{
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    for (const char *name : {"A", "B", "C"})
        view->CreateColumn()->SetFieldName(QString::fromLatin1(name));
    // The fields are defined in the order in which the records below give their values; moving one
    // definition would shift the values of the rows.
    TZMemTable layout;
    layout.FieldDefs().Add(QStringLiteral("ssc_field_value"), ftString, 100);
    layout.FieldDefs().Add(QStringLiteral("col_not_visible"), ftString, 10);
    for (const char *name : {"grid_widht", "column_index", "sort_index", "group_index", "FooterKind",
                             "GroupFooterKind", "GroupKind"})
        layout.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    layout.Open();
    // C hidden, sorted and summed, first; A third with a footer code the grid has no kind
    // for; a column the view does not hold.
    layout.AppendRecord({QStringLiteral("C"), QStringLiteral("y"), 0, 0, 0, -1, 1, 0, 0});
    // A asks for width 80 and place 2, counted from 0. Its -1 entries mean neither sorted nor
    // grouped, and its codes 7 and 9 both have to end as skNone.
    layout.AppendRecord({QStringLiteral("A"), QString(), 80, 2, -1, -1, 7, 9, 0});
    // Z asks for place 1 but has no column, so it must not take the place from B.
    layout.AppendRecord({QStringLiteral("Z"), QString(), 0, 1, 0, -1, 1, 1, 1});
    KMApplyGridLayout(view, &layout);
    QStringList order;
    for (int c = 0; c < view->ColumnCount(); ++c)
        order << view->GetColumn(c)->FieldName();
    // C goes to 0 and A to 2; B, which the layout does not name, is left with the place between
    // them.
    EXPECT_EQ(order, (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    TZcxGridDBColumn *c = view->ColumnByFieldName(QStringLiteral("C"));
    EXPECT_FALSE(c->Visible());
    // Sort index 0 already counts as sorted, and footer code 1 gives the sum checked next.
    EXPECT_EQ(c->SortOrder(), qiro::grid::SortOrder::Ascending);
    EXPECT_EQ(c->FooterKind, qiro::grid::skSum);
    TZcxGridDBColumn *a = view->ColumnByFieldName(QStringLiteral("A"));
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(a->Width(), 80);
    EXPECT_EQ(a->FooterKind, qiro::grid::skNone);
    EXPECT_EQ(a->GroupFooterKind, qiro::grid::skNone);
    EXPECT_EQ(view->ColumnByFieldName(QStringLiteral("B"))->FooterKind, qiro::grid::skNone);
}

} // namespace
