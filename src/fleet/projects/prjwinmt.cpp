/*
 * Shows the projects as a tree and serves both as a register to edit them (mode 0) and as a picker
 * (mode 1). TprojWinMT owns the project list and a gate that ties the list to the tree and to the
 * status filter. Buttons, keys and drops work on the current tree item, which ProjectOf turns into
 * its project, and save their change at once. Reload loads the list anew while Refresh just
 * redraws it; both remember the selected id first and end in AfterRefresh, which puts the
 * selection back. The list is loaded when the window is shown, not when it is built.
 */
#include "fleet/projects/prjwinmt.h"

#include "base/langtext.h"
#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/prjwindetails.h"
#include "fleet/projects/projectconcatenate.h"
#include "fleet/projects/projectdocuments.h"
#include "fleet/projects/projectgates.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// One cell of the status table. When allowed is false, message is the number of the refusal to
// show; when it is true, message is the question to confirm, and -1 lets the change through with
// nothing asked.
struct StatusRule
{
    bool allowed;
    int message;
};

// By the current status (rows 0..4) and the target (columns Inactive, Active, Closed, Deleted).
const StatusRule kStatusRules[5][4] = {
    {{true, -1}, {false, 2}, {false, 2}, {true, -1}}, {{false, 1}, {true, -1}, {true, 5}, {false, 3}},
    {{true, 6}, {false, 1}, {false, 2}, {false, 3}},  {{true, -1}, {false, 2}, {false, 1}, {true, 4}},
    {{true, -1}, {false, 2}, {false, 2}, {false, 1}},
};

constexpr int kNewProjectName = 1001250;

TProject *ProjectOf(QTreeWidgetItem *item)
{
    // The item carries the project's address as an integer in column 0 and doesn't own it. An item
    // without that data reads as 0 and so gives a null pointer, as a null item does.
    return item ? reinterpret_cast<TProject *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

} // namespace

// The tree ------------------------------------------------------------------------------

void TProjectTree::startDrag(Qt::DropActions actions)
{
    // With no CanDrag callback set, no drag starts at all.
    if (CanDrag && CanDrag())
        QTreeWidget::startDrag(actions);
}

void TProjectTree::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // The current item is the one being dragged, so this refuses a drop on itself as well as one
    // on the empty area below the nodes.
    if (target && target != currentItem())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TProjectTree::dropEvent(QDropEvent *event)
{
    // The model moves the project itself: the tree's own move is never done.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // Qt's item view removes the dragged rows after a drag that ends as a move; reporting
    // IgnoreAction prevents that. DropOn is queued so that it runs once this event has been
    // handled, since it changes the project behind the tree, and the queued call is dropped if the
    // tree is destroyed first.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (target && DropOn)
        QMetaObject::invokeMethod(
            this, [this, target] { DropOn(target); }, Qt::QueuedConnection);
}

// The window ----------------------------------------------------------------------------

TprojWinMT::TprojWinMT(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("projWinMT"));
    ProjectTree = new TProjectTree(this);
    ProjectTree->setObjectName(QStringLiteral("ProjectTree"));
    ProjectTree->setHeaderHidden(true);
    ProjectTree->installEventFilter(this);
    ProjectTree->CanDrag = [this] { return CanDragSelected(); };
    ProjectTree->DropOn = [this](QTreeWidgetItem *target) { return DropSelectedOn(target); };

    ProjectEditPanel = new QWidget(this);
    ProjectEditPanel->setObjectName(QStringLiteral("ProjectEditPanel"));
    AddProjectBtn = PetrolButton(ProjectEditPanel, "AddProjectBtn", "Új projekt");
    EditProjectBtn = PetrolButton(ProjectEditPanel, "EditProjectBtn", "Szerkesztés");
    DeactivateProjectBtn = PetrolButton(ProjectEditPanel, "DeactivateProjectBtn", "Inaktiválás");
    ActivateProjectBtn = PetrolButton(ProjectEditPanel, "ActivateProjectBtn", "Aktiválás");
    CloseProjectBtn = PetrolButton(ProjectEditPanel, "CloseProjectBtn", "Lezárás");
    DeleteProjectBtn = PetrolButton(ProjectEditPanel, "DeleteProjectBtn", "Törlés");
    ViewBrochuresBtn = PetrolButton(ProjectEditPanel, "ViewBrochuresBtn", "Bizonylatok");
    b_customer_abridgement = PetrolButton(ProjectEditPanel, "b_customer_abridgement", "Összevezetés");
    auto *editLayout = new QVBoxLayout(ProjectEditPanel);
    for (QPushButton *b : {AddProjectBtn, EditProjectBtn, DeactivateProjectBtn, ActivateProjectBtn,
                           CloseProjectBtn, DeleteProjectBtn, ViewBrochuresBtn, b_customer_abridgement})
        editLayout->addWidget(b);
    editLayout->addStretch(1);

    ViewOptionsPanel = new QWidget(this);
    ViewOptionsPanel->setObjectName(QStringLiteral("ViewOptionsPanel"));
    QueryStatuses = new TListView(ViewOptionsPanel);
    QueryStatuses->setObjectName(QStringLiteral("QueryStatuses"));
    // The row number is the status value: SetQueryStatuses and SetStatusChecks rely on these five
    // rows in this order. Without the selectable flag a row can be checked but not selected.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QListWidgetItem(QueryStatuses);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    QueryStatuses->setFixedHeight(110);
    ShowAllBtn = PetrolButton(ViewOptionsPanel, "ShowAllBtn", "Mind");
    InvertSelectionBtn = PetrolButton(ViewOptionsPanel, "InvertSelectionBtn", "Fordított kijelölés");
    ShowActiveOnlyBtn = PetrolButton(ViewOptionsPanel, "ShowActiveOnlyBtn", "Csak aktívak");
    AutoFullExpand = new QCheckBox(GetLangText(0, QStringLiteral("Teljes kibontás")), ViewOptionsPanel);
    AutoFullExpand->setObjectName(QStringLiteral("AutoFullExpand"));
    AutoFullExpand->setChecked(true);
    RefreshBtn = PetrolButton(ViewOptionsPanel, "RefreshBtn", "Frissítés");
    auto *viewLayout = new QVBoxLayout(ViewOptionsPanel);
    viewLayout->addWidget(QueryStatuses);
    for (QWidget *w : std::initializer_list<QWidget *>{ShowAllBtn, InvertSelectionBtn, ShowActiveOnlyBtn,
                                                       AutoFullExpand, RefreshBtn})
        viewLayout->addWidget(w);
    viewLayout->addStretch(1);

    OKBtn = PetrolButton(this, "OKBtn", "OK");
    CloseBtn = PetrolButton(this, "CloseBtn", "Bezárás");
    auto *side = new QVBoxLayout;
    side->addWidget(ViewOptionsPanel);
    side->addWidget(ProjectEditPanel);
    auto *body = new QHBoxLayout;
    body->addWidget(ProjectTree, 1);
    body->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(AddProjectBtn, &QPushButton::clicked, this, [this] { AddNewProject(NullProjectId()); });
    connect(EditProjectBtn, &QPushButton::clicked, this, [this] { EditProject(); });
    const std::pair<QPushButton *, int> statusButtons[] = {{DeactivateProjectBtn, psInactive},
                                                           {ActivateProjectBtn, psActive},
                                                           {CloseProjectBtn, psClosed},
                                                           {DeleteProjectBtn, psDeleted}};
    // The init capture gives each lambda its own copy of the target; a structured binding can't be
    // captured directly before C++20.
    for (const auto &[button, target] : statusButtons)
        connect(button, &QPushButton::clicked, this, [this, target = target] { ChangeStatus(target); });
    connect(ViewBrochuresBtn, &QPushButton::clicked, this, [this] { ShowDocuments(); });
    connect(b_customer_abridgement, &QPushButton::clicked, this, [this] { MergeProject(); });
    connect(ShowAllBtn, &QPushButton::clicked, this,
            [this] { SetStatusChecks([](int, bool) { return true; }); });
    connect(InvertSelectionBtn, &QPushButton::clicked, this,
            [this] { SetStatusChecks([](int, bool checked) { return !checked; }); });
    connect(ShowActiveOnlyBtn, &QPushButton::clicked, this,
            [this] { SetStatusChecks([](int status, bool) { return status == psActive; }); });
    // itemClicked comes from the mouse and not from setCheckState, so code that sets several rows
    // doesn't start a Reload for each of them.
    connect(QueryStatuses, &QListWidget::itemClicked, this, [this] { Reload(); });
    connect(AutoFullExpand, &QCheckBox::toggled, this, [this] { AfterRefresh(); });
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { Reload(); });
    // F5 draws the tree again from the list as the window holds it; the button reads anew.
    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WindowShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { Refresh(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
    // This signal also fires for changes made by code, such as a new text. The ShowChecks test
    // keeps those from being read as an unchecked box when the tree has none.
    connect(ProjectTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        // A click on a node's check box toggles that project's check.
        if (TProject *p = ProjectOf(item); p && m_projects->ShowChecks)
            p->SetChecked(item->checkState(0) == Qt::Checked);
    });
    connect(ProjectTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        TProject *p = ProjectOf(item);
        if (!p)
            return;
        // In the register a double click edits. In the picker it chooses, but only a leaf and only
        // under poLeafOnly, and it goes through the OK button so that the same saving and checks
        // apply.
        if (m_mode == 0 && m_editable)
            EditProject();
        else if (m_mode == 1 && m_options.contains(poLeafOnly) && p->IsLeaf())
            OKBtn->click();
    });

    FillProjectStatusItems(QueryStatuses);
    // The order matters from here on: the gate is built over the list, SetOptions needs the list,
    // and SetShowViewOptions looks up a link that exists only after the binding above it.
    m_projects = std::make_unique<TProjects>(true);
    m_projects->KeepChecks = true;
    m_gate = std::make_unique<TGG_Projects>(m_projects.get());
    m_gate->BindControl(QStringLiteral("PROJECTS_LIST_TREE"), ProjectTree);
    m_gate->BindControl(QStringLiteral("PROJECTS_QUERY_STATUSES"), QueryStatuses);
    m_gate->Recall();
    SetOptions({});
    SetEditable(false);
    SetShowViewOptions(false);
    SetMode(0);
    resize(760, 560);
    FinishCreate();
}

TprojWinMT::~TprojWinMT()
{
    // The gate works on the list through a plain pointer, so it has to go first. Both go while the
    // tree and the status list still exist, as the child widgets are deleted later by the base
    // class.
    m_gate.reset();
    m_projects.reset();
}

void TprojWinMT::SetOptions(const TProjectOptions &options)
{
    m_options = options;
    m_projects->SetShowChecks(options.contains(poMultiple));
}

void TprojWinMT::SetEditable(bool value)
{
    // Hiding the panel isn't enough, because the keys of the tree reach the same actions.
    // EditProject, AddNewProject, ChangeStatus and CanDragSelected therefore test m_editable
    // themselves.
    m_editable = value;
    ProjectEditPanel->setVisible(value);
    ProjectTree->setDragEnabled(value);
    ProjectTree->setAcceptDrops(value);
    ProjectTree->setDragDropMode(value ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

void TprojWinMT::SetShowViewOptions(bool value)
{
    m_showViewOptions = value;
    ViewOptionsPanel->setVisible(value);
    // A hidden status list reads as nothing checked: it must not empty the filter, or a
    // picker would offer hidden and deleted projects too.
    m_gate->LinkByName(QStringLiteral("PROJECTS_QUERY_STATUSES")).ReadOnly = !value;
}

void TprojWinMT::SetQueryStatuses(const TProjectStatusSet &statuses)
{
    // The comparison is with the caller's last set, not with the check boxes: passing the same set
    // again leaves the user's own choice alone.
    if (statuses == m_callerStatuses)
        return;
    m_callerStatuses = statuses;
    for (int i = 0; i < 5; ++i)
        QueryStatuses->item(i)->setCheckState(statuses.contains(i) ? Qt::Checked : Qt::Unchecked);
    // The caller's statuses are the list's filter: a picker of active projects lists those.
    m_projects->SetStatusFilter(statuses);
}

void TprojWinMT::SetMode(int mode)
{
    m_mode = mode;
    setWindowTitle(GetTextById(mode == 1 ? 1001252 : 1001251));
    OKBtn->setDefault(mode == 1);
    CloseBtn->setVisible(mode == 1);
}

TProject *TprojWinMT::GetSelectedProject() const
{
    return ProjectOf(ProjectTree->currentItem());
}

void TprojWinMT::SelectProjectNode(TProject *project)
{
    if (!project || IsNullProjectId(project->ID()) || !project->Node())
        return;
    ProjectTree->setCurrentItem(project->Node());
}

void TprojWinMT::LoadIfNeeded()
{
    // In other load states the list is kept, so showing the window again doesn't necessarily load
    // again.
    if (m_projects->LoadState == 0 || m_projects->LoadState == 1 || m_projects->LoadState == 4) {
        m_projects->Load();
        AfterRefresh();
    }
}

void TprojWinMT::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    LoadIfNeeded();
    QueryStatuses->viewport()->update();
}

void TprojWinMT::RememberSelection()
{
    TProject *p = GetSelectedProject();
    // The id is kept instead of the pointer, because it can still be looked up after a load, when
    // the tree item or the project object may be another one.
    m_keptSelection = p ? p->ID() : NullProjectId();
}

void TprojWinMT::Refresh()
{
    RememberSelection();
    // With sorting on, QTreeWidget would place nodes by order while they are being added. It is
    // switched off for the filling, and the tree is then sorted once by name column 0.
    ProjectTree->setSortingEnabled(false);
    m_gate->Recall();
    ProjectTree->setSortingEnabled(true);
    ProjectTree->sortByColumn(0, Qt::AscendingOrder);
    AfterRefresh();
}

void TprojWinMT::Reload()
{
    RememberSelection();
    ProjectTree->setSortingEnabled(false);
    m_projects->Load();
    ProjectTree->setSortingEnabled(true);
    ProjectTree->sortByColumn(0, Qt::AscendingOrder);
    AfterRefresh();
}

void TprojWinMT::AfterRefresh()
{
    if (AutoFullExpand->isChecked()) {
        ProjectTree->setUpdatesEnabled(false);
        ProjectTree->expandAll();
        ProjectTree->setUpdatesEnabled(true);
    }
    // Three cases: a remembered project that is still listed is selected again; with nothing
    // remembered the first top node is taken; a remembered project that is no longer found leaves
    // the current item as it is.
    TProject *kept = IsNullProjectId(m_keptSelection) ? nullptr : m_projects->FindByID(m_keptSelection);
    if (kept)
        SelectProjectNode(kept);
    else if (ProjectTree->topLevelItemCount() > 0 && IsNullProjectId(m_keptSelection))
        ProjectTree->setCurrentItem(ProjectTree->topLevelItem(0));
    if (isVisible())
        ProjectTree->setFocus();
}

void TprojWinMT::SetStatusChecks(const std::function<bool(int, bool)> &rule)
{
    // The rule gets the status and its present check and returns the new one. Inverting 1 and 2
    // checked gives 0, 3 and 4. One Reload follows after the last row.
    for (int i = 0; i < 5; ++i) {
        QListWidgetItem *item = QueryStatuses->item(i);
        item->setCheckState(rule(i, item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
    Reload();
}

bool TprojWinMT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ProjectTree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool multiple = m_options.contains(poMultiple);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Returning true keeps the key from the tree and from the dialog's default button,
            // even when EditProject does nothing because the window isn't editable.
            EditProject();
            return true;
        case Qt::Key_Insert:
            AddNewProject(NullProjectId());
            return true;
        case Qt::Key_Delete:
            ChangeStatus(psDeleted);
            return true;
        case Qt::Key_Space:
            if (!multiple)
                return true; // neither checks nor moves anything
            ToggleCheck();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // With Shift the arrow toggles the current project's check and the cursor stays put;
            // without it, or without poMultiple, the tree moves as usual.
            if (multiple && (key->modifiers() & Qt::ShiftModifier)) {
                ToggleCheck();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TprojWinMT::ToggleCheck()
{
    if (TProject *p = GetSelectedProject())
        p->SetChecked(!p->Checked());
}

void TprojWinMT::EditProject()
{
    TProject *p = GetSelectedProject();
    if (!m_editable || !p)
        return;
    if (ShowProjectDetails(p))
        p->Save();
}

void TprojWinMT::AddNewProject(const QString &parentId)
{
    if (!m_editable)
        return;
    // The new project joins the list before the details window opens. Once saved it stays with the
    // list and isn't deleted here; if the dialog is cancelled, this method still owns it.
    auto *p = new TProject;
    p->SetID(NewProjectId());
    p->SetOwnerList(m_projects.get());
    p->SetParentID(parentId);
    p->SetStatus(psInactive);
    p->SetName(GetTextById(kNewProjectName));
    bool saved = false;
    if (ShowProjectDetails(p)) {
        p->Save();
        saved = true;
        SelectProjectNode(p);
    }
    if (!saved) {
        // Detached from the list before the delete, so the two are not tied together when the
        // object goes.
        p->SetOwnerList(nullptr);
        delete p;
    }
}

void TprojWinMT::ChangeStatus(int target)
{
    TProject *p = GetSelectedProject();
    if (!m_editable || !p || target < psInactive || target > psDeleted)
        return;
    const int current = p->Status();
    if (current < 0 || current > 4)
        return;
    // Rows start at status 0 but columns at Inactive, hence target - 1. Active (2) to Closed (3)
    // reads row 2, column 2: refused with text 1001212. Active to Inactive (1) reads column 0:
    // allowed after question 1001216, which gets the project's name. Both range checks above keep
    // the indexes inside the table.
    const StatusRule rule = kStatusRules[current][target - 1];
    if (!rule.allowed) {
        ShowMessageByNumber(rule.message);
        return;
    }
    if (!AskByNumber(rule.message, {p->Name()}))
        return;
    p->SetStatus(target);
    p->Save();
}

bool TprojWinMT::CanDragSelected() const
{
    TProject *p = GetSelectedProject();
    // A leaf has no projects below it, so a drag can't put a project under one of its own
    // descendants.
    return m_editable && p && p->IsLeaf();
}

bool TprojWinMT::DropSelectedOn(QTreeWidgetItem *target)
{
    TProject *dragged = GetSelectedProject();
    TProject *onto = ProjectOf(target);
    // The call arrives queued, after the drop, so the conditions of the drag are tested again
    // against the item that is current now.
    if (!CanDragSelected() || !onto || onto == dragged)
        return false;
    dragged->SetParent(onto);
    dragged->Save();
    SelectProjectNode(dragged);
    return true;
}

void TprojWinMT::OKBtnClick()
{
    // Saving comes before the leaf test, so changes are written even when the window then stays
    // open with text 1001217. With nothing selected the test passes and the window closes as
    // accepted.
    m_projects->SaveAll();
    TProject *p = GetSelectedProject();
    if (m_options.contains(poLeafOnly) && p && !p->IsLeaf()) {
        ShowMessageByNumber(7);
        return;
    }
    accept();
}

void TprojWinMT::ShowDocuments()
{
    TProject *p = GetSelectedProject();
    if (!p)
        return;
    ShowProjectDocuments(p->GetIDText());
}

void TprojWinMT::MergeProject()
{
    TProject *p = GetSelectedProject();
    if (!p)
        return;
    // The list is read again only after a merge that reports success; otherwise the tree and its
    // selection stay untouched.
    if (ShowProjectMerge(p->GetIDText(), p->Name()))
        Reload();
}

} // namespace qiro::fleet
