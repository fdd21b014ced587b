// The project window against the reference server: the status rules of the maintenance
// (refusals, questions, the change passed down to the sub-projects and stored), a new
// project that needs a name, a leaf moved under another project, the picker of the
// voucher windows returning the chosen project, and the merge.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "finance/vouchers/intvitems.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/projects/prjwindetails.h"
#include "fleet/projects/prjwinmt.h"
#include "fleet/projects/projectconcatenate.h"
#include "fleet/projects/projectgates.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/projects/projects.h"
#include "invoicing/intvoucher/intvoucheritems.h"
#include "invoicing/search/billlist.h"
#include "shell/neighbourservices.h"

#include <QAbstractButton>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

namespace {

using choosertest::OnModal;
using qiro::fleet::TProject;
using qiro::fleet::Tproject_concatenate_frm;
using qiro::fleet::TprojWinDetails;
using qiro::fleet::TprojWinMT;

// Ids of this case's own projects, so that the demo's rows never count.
QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

class ProjectWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void seed(const QString &id, const QString &name, const QString &parent, int status)
    {
        serverSql(
            QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, proj_status) values "
                           "('%1', '%2', '%3', %4)")
                .arg(id, name, parent.isEmpty() ? qiro::fleet::NullProjectId() : parent)
                .arg(status));
    }
    QString status(const QString &id)
    {
        return serverValue(QStringLiteral("select proj_status from projects where proj_id = '%1'").arg(id));
    }
    void start()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
    }
    // The texts of the projects have no defaults: they come from the language file.
    choosertest::LanguageFileScope language{0};
    static TProject *find(TprojWinMT *w, const QString &id) { return w->Projects().FindByID(id); }
    static void select(TprojWinMT *w, const QString &id) { w->SelectProjectNode(find(w, id)); }
};

TEST_F(ProjectWindowTest, StatusRulesAreKeptAndAChangeReachesTheSubProjects)
{
    const QString parent = NewId(), child = NewId(), closed = NewId();
    seed(parent, QStringLiteral("Teszt főprojekt"), QString(), 1);
    seed(child, QStringLiteral("Teszt alprojekt"), parent, 2);
    seed(closed, QStringLiteral("Teszt lezárt"), QString(), 3);
    start();
    bool shown = false;
    OnModal<TprojWinMT> window([&](TprojWinMT *w) {
        shown = w->ProjectEditPanel->isVisibleTo(w) && find(w, child) && find(w, child)->Node();
        // An active project cannot be deleted (the Delete key of the tree).
        select(w, child);
        w->ProjectTree->setFocus();
        QTest::keyClick(w->ProjectTree, Qt::Key_Delete);
        // Closing the inactive parent asks, and closes its sub-project with it.
        select(w, parent);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->CloseProjectBtn, Qt::LeftButton);
        // Deleting the closed project asks; declined, it stays.
        select(w, closed);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->DeleteProjectBtn, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    qiro::fleet::ShowProjectsMaintenance();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Aktív vagy inaktív projekt nem törölhető!"),
                                               QStringLiteral("Lezárja a(z) Teszt főprojekt projektet?"),
                                               QStringLiteral("Törli a(z) Teszt lezárt projektet?")}));
    EXPECT_EQ(status(parent), QStringLiteral("3"));
    EXPECT_EQ(status(child), QStringLiteral("3"));
    EXPECT_EQ(status(closed), QStringLiteral("3"));
}

TEST_F(ProjectWindowTest, ANewProjectNeedsANameAndALeafMovesUnderAnother)
{
    const QString target = NewId(), leaf = NewId(), withChild = NewId(), grandChild = NewId();
    seed(target, QStringLiteral("Teszt cél"), QString(), 2);
    seed(leaf, QStringLiteral("Teszt levél"), QString(), 2);
    seed(withChild, QStringLiteral("Teszt szülő"), QString(), 2);
    seed(grandChild, QStringLiteral("Teszt gyerek"), withChild, 2);
    start();
    QString shownName, shownId;
    bool idLocked = false, movedLeaf = false, movedParent = true;
    OnModal<TprojWinMT> window([&](TprojWinMT *w) {
        OnModal<TprojWinDetails> details([&](TprojWinDetails *d) {
            shownName = d->ProjectNameEdit->text();
            shownId = d->ProjectIDEdit->text();
            idLocked = !d->ProjectIDEdit->isEnabled() && d->ProjectIDEdit->isReadOnly();
            d->ProjectNameEdit->clear();
            QTest::mouseClick(d->bStore, Qt::LeftButton);
            QTest::keyClicks(d->ProjectNameEdit, QStringLiteral("Teszt projekt X"));
            QTest::mouseClick(d->bStore, Qt::LeftButton);
        });
        w->ProjectTree->setFocus();
        QTest::keyClick(w->ProjectTree, Qt::Key_Insert);
        EXPECT_TRUE(details.answered());
        // A parent is not dragged; a leaf is, and is stored under its new parent at once.
        select(w, withChild);
        movedParent = w->DropSelectedOn(find(w, target)->Node());
        select(w, leaf);
        movedLeaf = w->DropSelectedOn(find(w, target)->Node());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    qiro::fleet::ShowProjectsMaintenance();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(shownName, QStringLiteral("Új projekt"));
    EXPECT_TRUE(idLocked);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A projekt neve nem lehet üres!")});
    EXPECT_EQ(
        serverValue(QStringLiteral("select proj_name || '/' || proj_status || '/' || parent_proj_id from "
                                   "projects where proj_id = '%1'")
                        .arg(shownId)),
        QStringLiteral("Teszt projekt X/1/") + qiro::fleet::NullProjectId());
    EXPECT_FALSE(movedParent);
    EXPECT_TRUE(movedLeaf);
    EXPECT_EQ(
        serverValue(QStringLiteral("select parent_proj_id from projects where proj_id = '%1'").arg(leaf)),
        target);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select parent_proj_id from projects where proj_id = '%1'").arg(withChild)),
              qiro::fleet::NullProjectId());
}

TEST_F(ProjectWindowTest, TheVoucherPickerReturnsTheChosenProject)
{
    const QString first = NewId(), second = NewId(), inactive = NewId();
    seed(first, QStringLiteral("Teszt első"), QString(), 2);
    seed(second, QStringLiteral("Teszt második"), QString(), 2);
    seed(inactive, QStringLiteral("Teszt inaktív"), QString(), 1);
    start();
    struct Case
    {
        const char *what;
        bool ok;
        QString startId, chooseId;
        bool accepted;
        QString id, name;
    };
    const Case cases[] = {
        {"another project", true, first, second, true, second, QStringLiteral("Teszt második")},
        {"cancelled", false, first, second, false, first, QString()},
        {"an unknown id opens without a choice", true, NewId(), first, true, first,
         QStringLiteral("Teszt első")},
    };
    for (const Case &c : cases) {
        QString selectedAtStart;
        bool inactiveListed = true;
        OnModal<TprojWinMT> window([&](TprojWinMT *w) {
            TProject *selected = w->GetSelectedProject();
            selectedAtStart = selected ? selected->ID() : QString();
            inactiveListed = find(w, inactive) != nullptr;
            select(w, c.chooseId);
            QTest::mouseClick(c.ok ? w->OKBtn : w->CloseBtn, Qt::LeftButton);
        });
        QString id = c.startId, name;
        EXPECT_EQ(TNeighbourServices::SelectProject(nullptr, 0, id, name), c.accepted) << c.what;
        ASSERT_TRUE(window.answered()) << c.what;
        if (c.startId == first) {
            EXPECT_EQ(selectedAtStart, first) << c.what;
        }
        EXPECT_FALSE(inactiveListed) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
    }
    EXPECT_EQ(TNeighbourServices::GetProjectName(second), QStringLiteral("Teszt második"));
    EXPECT_EQ(TNeighbourServices::GetProjectName(NewId()), QString());
}

// The project buttons of the internal voucher's line, the internal voucher search and the
// invoice search open the project window and show the project chosen in it.
TEST_F(ProjectWindowTest, TheProjectButtonsOfTheVoucherWindowsOpenTheProjectWindow)
{
    const QString id = NewId();
    seed(id, QStringLiteral("Teszt gombos projekt"), QString(), 2);
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    start();
    TIntVoucherMixedItemArgs line;
    struct Case
    {
        const char *what;
        std::function<QWidget *()> make;
        std::function<QAbstractButton *(QWidget *)> button;
        std::function<QString(QWidget *)> shown;
    };
    const Case cases[] = {
        {"internal voucher line", [&] { return new Tintvitem_1_frm(line); },
         [](QWidget *w) { return static_cast<Tintvitem_1_frm *>(w)->b_prjsel; },
         [](QWidget *w) { return static_cast<Tintvitem_1_frm *>(w)->e_project->text(); }},
        {"internal voucher search", [] { return new Tintvitems_frm; },
         [](QWidget *w) { return static_cast<Tintvitems_frm *>(w)->b_project; },
         [](QWidget *w) { return static_cast<Tintvitems_frm *>(w)->e_project->text(); }},
        {"invoice search", [] { return new Tbill_list_frm; },
         [](QWidget *w) { return static_cast<Tbill_list_frm *>(w)->b_prjsel; },
         [](QWidget *w) { return static_cast<Tbill_list_frm *>(w)->e_project->text(); }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> window(c.make());
        window->show();
        QAbstractButton *button = c.button(window.get());
        ASSERT_TRUE(button->isVisible()) << c.what;
        OnModal<TprojWinMT> projects([&](TprojWinMT *w) {
            select(w, id);
            QTest::mouseClick(w->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(projects.answered()) << c.what;
        EXPECT_EQ(c.shown(window.get()), QStringLiteral("Teszt gombos projekt")) << c.what;
        EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("not available")).isEmpty())
            << c.what << ": " << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(ProjectWindowTest, MergeMovesTheSubProjectsAndRemovesTheOldProject)
{
    const QString stays = NewId(), goes = NewId(), sub = NewId();
    seed(stays, QStringLiteral("Teszt marad"), QString(), 2);
    seed(goes, QStringLiteral("Teszt megszűnik"), QString(), 2);
    seed(sub, QStringLiteral("Teszt alá"), goes, 2);
    start();
    OnModal<Tproject_concatenate_frm> window([&](Tproject_concatenate_frm *w) {
        QTest::mouseClick(w->bOk, Qt::LeftButton); // no source yet
        w->SourceID = stays;
        QTest::mouseClick(w->bOk, Qt::LeftButton); // the one that stays
        w->SourceID = goes;
        w->ceSource->setText(QStringLiteral("Teszt megszűnik"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(qiro::fleet::ShowProjectMerge(stays, QStringLiteral("Teszt marad")));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("Nincs kiválasztva összevezetendő!"),
                           QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!")}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from projects where proj_id = '%1'").arg(goes)),
              QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select parent_proj_id from projects where proj_id = '%1'").arg(sub)),
        stays);
}

} // namespace

namespace {

// F5 builds the tree again from the list the window holds (unfolded again, the selection
// kept); the Refresh button reads the projects from the server anew.
TEST_F(ProjectWindowTest, F5RedrawsTheTreeAndTheRefreshButtonReadsTheServerAgain)
{
    const QString parent = NewId(), child = NewId(), later = NewId();
    seed(parent, QStringLiteral("Teszt frissített fő"), QString(), 2);
    seed(child, QStringLiteral("Teszt frissített al"), parent, 2);
    start();
    bool expanded = false, selectionKept = false, laterBeforeReload = true, laterAfterReload = false;
    OnModal<TprojWinMT> window([&](TprojWinMT *w) {
        select(w, child);
        w->ProjectTree->collapseAll();
        serverSql(QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, proj_status) values "
                                 "('%1', 'Teszt később', '%2', 2)")
                      .arg(later, qiro::fleet::NullProjectId()));
        qiro::test::showAndActivate(w);
        w->ProjectTree->setFocus();
        QTest::keyClick(w->ProjectTree, Qt::Key_F5);
        TProject *p = find(w, parent);
        expanded = p && p->Node() && p->Node()->isExpanded();
        selectionKept = w->GetSelectedProject() && w->GetSelectedProject()->ID() == child;
        laterBeforeReload = find(w, later) != nullptr;
        QTest::mouseClick(w->RefreshBtn, Qt::LeftButton);
        laterAfterReload = find(w, later) != nullptr;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    qiro::fleet::ShowProjectsMaintenance();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(expanded);
    EXPECT_TRUE(selectionKept);
    EXPECT_FALSE(laterBeforeReload);
    EXPECT_TRUE(laterAfterReload);
}

// The model as the windows use it: lists read by status and parent, a status passed down
// the tree and stored, checks kept over a reload, and a node that leaves the tree when
// its project's new status is not listed.
TEST_F(ProjectWindowTest, TheModelReadsByFilterPassesAStatusDownAndKeepsChecks)
{
    using qiro::fleet::TProjects;
    const QString top = NewId(), a = NewId(), b = NewId(), grand = NewId(), deleted = NewId();
    seed(top, QStringLiteral("Modell fő"), QString(), 2);
    seed(a, QStringLiteral("Modell A"), top, 2);
    seed(b, QStringLiteral("Modell B"), top, 1);
    seed(grand, QStringLiteral("Modell A1"), a, 3);
    seed(deleted, QStringLiteral("Modell törölt"), top, 4);
    start();

    // The default filter reads the inactive, active and closed sub-projects only.
    TProjects children(true);
    children.SetParentFilter(top);
    children.Load();
    EXPECT_EQ(children.GetIDs(), QStringList({a, b}));
    EXPECT_EQ(children.ListKind, 1);
    children.SetStatusFilter({0, 1, 2, 3, 4});
    children.Load();
    EXPECT_EQ(children.Count(), 3);
    EXPECT_EQ(children.FindByID(qiro::fleet::NullProjectId()), children.Root());

    // Only the leaves of a parent and its two sub-projects, quoted for a list of values.
    TProjects three(true);
    three.LoadByIDsText(top + QStringLiteral(", ") + a.toLower() + QStringLiteral(" ,") + b);
    EXPECT_EQ(three.GetLeafIDsQuoted(), u'\'' + a + QStringLiteral("', '") + b + u'\'');
    EXPECT_EQ(three.GetLeafNamesText(), QStringLiteral("Modell A, Modell B"));
    // The ids are read as comma text: blanks part them as commas do.
    TProjects two(true);
    two.LoadByIDsText(a + QStringLiteral(" ") + b);
    EXPECT_EQ(two.GetIDs(), QStringList({a, b}));

    // A read project keeps its id; an empty one takes it and becomes new.
    TProject fresh;
    fresh.SetID(NewId());
    EXPECT_EQ(fresh.State(), qiro::fleet::prsNew);
    TProject *loaded = three.FindByID(b);
    loaded->SetID(NewId());
    EXPECT_EQ(loaded->ID(), b);
    EXPECT_EQ(loaded->State(), qiro::fleet::prsLoaded);

    // The whole tree in a window's tree view.
    // (The tree outlives the list, as a window's tree view outlives the list it holds.)
    QTreeWidget tree;
    TProjects all(true);
    qiro::fleet::TGG_Projects gate(&all);
    gate.BindControl(QStringLiteral("PROJECTS_LIST_TREE"), &tree);
    all.SetStatusFilter({1, 2, 3});
    all.KeepChecks = true;
    all.SetShowChecks(true);
    all.Load();
    EXPECT_EQ(all.ListKind, 4);
    ASSERT_TRUE(all.FindByID(top) && all.FindByID(a) && all.FindByID(grand));
    ASSERT_TRUE(all.FindByID(grand)->Node());
    EXPECT_EQ(all.FindByID(grand)->Node()->parent(), all.FindByID(a)->Node());
    // A check reaches the sub-projects and outlives a reload.
    all.FindByID(a)->SetChecked(true);
    EXPECT_EQ(all.FindByID(grand)->Node()->checkState(0), Qt::Checked);
    all.Load();
    EXPECT_EQ(all.GetChecked()->GetIDs(), QStringList({a, grand}));
    EXPECT_FALSE(all.FindByID(top)->Checked());

    // Deleted: the top project and both levels under it; their nodes leave the tree at once.
    TProject *topProject = all.FindByID(top);
    topProject->SetStatus(4);
    EXPECT_EQ(all.FindByID(grand)->Status(), 4);
    EXPECT_FALSE(topProject->Node());
    EXPECT_FALSE(all.FindByID(grand)->Node());
    topProject->Save();
    for (const QString &id : {top, a, b, grand})
        EXPECT_EQ(status(id), QStringLiteral("4")) << id.toStdString();
    all.Load();
    EXPECT_FALSE(all.FindByID(top));
    all.SetStatusFilter({1, 2, 3, 4});
    all.Load();
    EXPECT_TRUE(all.FindByID(top) && all.FindByID(deleted));
}

} // namespace
