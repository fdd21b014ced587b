/*
 * Loads, changes and saves projects, and keeps them as a tree in which parents and children find
 * each other by id. A project inside an owning list takes its relatives from that list; one that
 * stands alone queries the database and owns what it fetched. Setters record what changed and
 * refresh the tree node, and Save writes the row later. TProjects::Load first takes the filter
 * from the controls, then replaces its projects and has the gate rebuild the tree. Each node
 * stores the address of its project, so a project must drop its node before either of them is
 * destroyed.
 */
#include "fleet/projects/projects.h"
#include "fleet/core/commatext.h"
#include "controls/sessionsorteditem.h"

#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QUuid>

#include <algorithm>

namespace qiro::fleet {

namespace {

constexpr auto kTreeLink = "PROJECTS_LIST_TREE";

TZRpcClientDBSession *ProjectSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

void BindParams(TZRpcClientDBQuery &q, const QList<QPair<QString, QVariant>> &params)
{
    for (const auto &[name, value] : params) {
        qiro::Param *p = q.ParamByName(name);
        p->value = value;
        // An int is bound as an integer, a value of another type as text.
        p->dataType = value.metaType().id() == QMetaType::Int ? ftInteger : ftString;
    }
}

void OpenProjectQuery(TZRpcClientDBQuery &q, const QString &sql,
                      const QList<QPair<QString, QVariant>> &params)
{
    q.SetSession(ProjectSession());
    // The SQL text is set before the values, because BindParams looks up parameters that the text
    // names.
    q.SetSql({sql});
    BindParams(q, params);
    q.Open();
}

// Reads back the address that SetNode stored; an item without one gives null.
TProject *ProjectOfNode(QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<TProject *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// A small disc in the colour of the status: hidden, inactive, active, closed, deleted.
QIcon StatusIcon(int status)
{
    static const QColor colours[] = {Qt::lightGray, QColor(0xE0, 0xA0, 0x00), QColor(0x20, 0xA0, 0x40),
                                     QColor(0x30, 0x60, 0xC0), QColor(0xC0, 0x30, 0x30)};
    static QIcon icons[5];
    if (status < 0 || status > 4)
        return QIcon();
    // Each icon is drawn on first use and then kept; the array index is the status number.
    if (icons[status].isNull()) {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours[status]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 10, 10);
        icons[status] = QIcon(pixmap);
    }
    return icons[status];
}

void ForgetNodes(QTreeWidgetItem *item)
{
    if (TProject *p = ProjectOfNode(item))
        p->DeleteNode();
}

} // namespace

QString NullProjectId()
{
    return QStringLiteral("{00000000-0000-0000-0000-000000000000}");
}

// Blank text and each spelling of the null GUID that ProjectIdText recognises mean "no project".
bool IsNullProjectId(const QString &id)
{
    const QString t = id.trimmed();
    return t.isEmpty() || ProjectIdText(t) == NullProjectId();
}

// Brings GUIDs to one spelling, in braces and upper case, so that ids can be compared as plain
// text: "ab…" without braces and "{AB…}" become equal. fromString returns the null GUID for
// unreadable text too, so a genuine null GUID is recognised by its text. Other ids come back
// trimmed, with their case kept.
QString ProjectIdText(const QString &id)
{
    const QString t = id.trimmed();
    const QUuid uuid = QUuid::fromString(t);
    if (!uuid.isNull() || t.compare(NullProjectId(), Qt::CaseInsensitive) == 0 ||
        t.compare(NullProjectId().mid(1, 36), Qt::CaseInsensitive) == 0)
        return uuid.toString(QUuid::WithBraces).toUpper();
    return t;
}

bool ProjectIdsEqual(const QString &a, const QString &b)
{
    return ProjectIdText(a) == ProjectIdText(b);
}

QString NewProjectId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

EProjectError::EProjectError(int code, const QString &projectName)
    : std::runtime_error(
          QStringLiteral("Project Error %1 in Project: %2").arg(code).arg(projectName).toStdString()),
      Code(code)
{}

// Each call commits its own statement, and the commit is not reached if the statement fails.
// Saving several projects is therefore not one transaction: those written before an error stay
// written.
void RunProjectBlock(const QString &statement, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBQuery q;
    q.SetSession(ProjectSession());
    q.SetSql({QStringLiteral("begin ") + statement + QStringLiteral("; commit; end;")});
    BindParams(q, params);
    q.ExecSQL();
}

// One project ---------------------------------------------------------------------------

TProject::TProject() : m_id(NullProjectId()), m_parentId(NullProjectId()) {}

// Leaves the list first so that it keeps no pointer to a destroyed project, then removes the tree
// node that stores this address.
TProject::~TProject()
{
    if (m_ownerList)
        m_ownerList->Extract(this);
    DeleteNode();
    Clear();
}

std::unique_ptr<TProject> TProject::CreateByID(const QString &id)
{
    auto p = std::make_unique<TProject>();
    // Set directly, not through SetID, so the fresh project is not marked as changed. Load throws
    // EProjectNotFound if there is no such row.
    p->m_id = ProjectIdText(id);
    p->Load();
    return p;
}

std::unique_ptr<TProject> TProject::CreateFromQuery(TDataSet &query)
{
    auto p = std::make_unique<TProject>();
    p->ReadFromQuery(query);
    return p;
}

// The empty state is also what lets SetID accept a new id afterwards.
void TProject::Clear()
{
    m_id = NullProjectId();
    m_rowId.clear();
    m_parentId = NullProjectId();
    m_name.clear();
    m_state = prsEmpty;
    m_changes = 0;
    ForgetParent();
    m_children.reset();
    m_guiLink.NotifyCleared();
}

void TProject::ForgetParent()
{
    m_parent = nullptr;
    m_ownedParent.reset();
}

void TProject::Load()
{
    m_guiLink.NotifyStoring();
    const QString sql = QStringLiteral("SELECT * FROM PROJECTS WHERE PROJ_ID = :PPROJ_ID ");
    TZRpcClientDBQuery q;
    // Rows written in lower case by other programs are found as well.
    OpenProjectQuery(q, sql, {{QStringLiteral("PPROJ_ID"), m_id.toLower()}});
    if (q.IsEmpty()) {
        q.Close();
        // GUIDs are held in upper case, so this second attempt matches rows stored in that form.
        OpenProjectQuery(q, sql, {{QStringLiteral("PPROJ_ID"), m_id.toUpper()}});
    }
    // An id of mixed case that is no GUID is found as it stands.
    if (q.IsEmpty() && m_id != m_id.toUpper() && m_id != m_id.toLower()) {
        q.Close();
        OpenProjectQuery(q, sql, {{QStringLiteral("PPROJ_ID"), m_id}});
    }
    if (q.IsEmpty())
        throw EProjectNotFound(1, m_name);
    if (q.RecordCount() == 1)
        ReadFromQuery(q);
    m_guiLink.NotifyChanged();
}

void TProject::ReadFromQuery(TDataSet &query)
{
    // The id is kept exactly as the row spells it, because the UPDATE in SaveBlock compares it as
    // text; m_id holds the uniform spelling used for comparisons.
    m_rowId = query.FieldByName(QStringLiteral("PROJ_ID"))->AsString();
    m_id = ProjectIdText(m_rowId);
    const QString parent = query.FieldByName(QStringLiteral("PARENT_PROJ_ID"))->AsString();
    // A blank parent column and the null GUID both mean top level; in memory just the null GUID is
    // used.
    m_parentId = parent.trimmed().isEmpty() ? NullProjectId() : ProjectIdText(parent);
    m_name = query.FieldByName(QStringLiteral("PROJ_NAME"))->AsString().left(200);
    m_status = query.FieldByName(QStringLiteral("PROJ_STATUS"))->AsInteger();
    m_state = prsLoaded;
    m_changes = 0;
}

// An update names the row by its stored spelling: a row keyed in lower case would not match the
// upper-case id. Failures surface as exceptions from RunProjectBlock, not through the result.
bool TProject::SaveBlock(bool insert)
{
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("PPROJ_ID"), insert || m_rowId.isEmpty() ? GetIDText() : m_rowId},
        {QStringLiteral("PPROJ_NAME"), m_name},
        {QStringLiteral("PPARENT_PROJ_ID"), ProjectIdText(m_parentId)},
        {QStringLiteral("PPROJ_STATUS"), m_status}};
    if (insert)
        RunProjectBlock(
            QStringLiteral("INSERT INTO PROJECTS (PROJ_ID, PROJ_NAME, PARENT_PROJ_ID, PROJ_STATUS) "
                           "VALUES (:PPROJ_ID, :PPROJ_NAME, :PPARENT_PROJ_ID, :PPROJ_STATUS)"),
            params);
    else
        RunProjectBlock(
            QStringLiteral("UPDATE PROJECTS SET PROJ_NAME = :PPROJ_NAME, PARENT_PROJ_ID = "
                           ":PPARENT_PROJ_ID, PROJ_STATUS = :PPROJ_STATUS WHERE PROJ_ID = :PPROJ_ID"),
            params);
    if (insert)
        m_rowId = GetIDText();
    return true;
}

void TProject::Save()
{
    // Comes before the state test, so that an edit it writes into the project still counts as a
    // change.
    m_guiLink.NotifyStoring();
    if (m_state != prsNew && m_state != prsModified)
        return;
    SaveBlock(m_state == prsNew);
    m_state = prsLoaded;
    if (m_changes & pcStatus) {
        // The status was passed down to the children: they are written with it.
        TProjects *children = GetChildren();
        for (int i = 0; i < children->Count(); ++i)
            children->GetItem(i)->Save();
    }
    // Cleared last, because the status bit is needed above to decide whether the children are
    // saved.
    m_changes = 0;
}

void TProject::SetID(const QString &id)
{
    // The id can be set while the project is empty or new. Once loaded, it is the key of an
    // existing row and calls are ignored.
    if (m_state != prsEmpty && m_state != prsNew)
        return;
    if (ProjectIdsEqual(id, m_id))
        return;
    m_id = ProjectIdText(id);
    m_changes |= pcID;
    Changed();
}

void TProject::SetName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name.left(200);
    m_changes |= pcName;
    Changed();
}

// Goes down the tree by recursion and stops at a project that already has the status. Outside a
// list GetChildren queries the database, so one call may load a whole subtree.
void TProject::SetStatus(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    TProjects *children = GetChildren();
    for (int i = 0; i < children->Count(); ++i)
        children->GetItem(i)->SetStatus(status);
    m_changes |= pcStatus;
    Changed();
}

void TProject::SetChecked(bool value)
{
    if (value == m_checked)
        return;
    m_checked = value;
    // Without a list the mark stays on this project, which avoids querying for children.
    if (InList()) {
        TProjects *children = GetChildren();
        for (int i = 0; i < children->Count(); ++i)
            children->GetItem(i)->SetChecked(value);
    }
    UpdateNode();
}

void TProject::SetParent(TProject *project)
{
    // The children lists of listed projects do not own their entries, so Extract merely moves a
    // pointer. A lone project owns its parent object and has to release it.
    if (InList()) {
        if (m_parent && m_parent->m_children)
            m_parent->m_children->Extract(this);
    } else {
        m_ownedParent.reset();
    }
    m_parent = project;
    if (project) {
        // Needed only if the parent's children were already collected; otherwise LoadChildren
        // finds this project later by its parent id.
        if (project->m_children && !project->m_children->Contains(this))
            project->m_children->Add(this);
        m_parentId = project->ID();
    } else {
        m_parentId = NullProjectId();
    }
    m_changes |= pcParent;
    Changed();
}

void TProject::SetParentID(const QString &id)
{
    if (ProjectIdsEqual(id, m_parentId))
        return;
    m_ownedParent.reset();
    m_parent = nullptr;
    m_parentId = ProjectIdText(id);
    // Resolved at once, so a lone project with an unknown parent id throws EProjectError here
    // rather than at a later GetParent.
    LoadParent();
    m_changes |= pcParent;
    Changed();
}

TProject *TProject::GetParent()
{
    if (!m_parent)
        LoadParent();
    return m_parent;
}

// In a list the parent is borrowed and is null when the list does not hold it. A lone project
// fetches and owns its parent, and a missing row becomes error code 2.
void TProject::LoadParent()
{
    if (InList()) {
        m_parent = m_ownerList->FindByID(m_parentId);
        return;
    }
    try {
        m_ownedParent = CreateByID(m_parentId);
        m_parent = m_ownedParent.get();
    } catch (const EProjectNotFound &) {
        throw EProjectError(2, m_name);
    }
}

bool TProject::IsLeaf()
{
    return GetChildren()->IsEmpty();
}

// Collected on first use and then kept until Clear or a change of owner list drops it.
TProjects *TProject::GetChildren()
{
    if (!m_children)
        LoadChildren();
    return m_children.get();
}

void TProject::LoadChildren()
{
    if (InList()) {
        m_children = std::make_unique<TProjects>(false);
        m_ownerList->CollectChildren(this, *m_children);
        return;
    }
    m_children = std::make_unique<TProjects>(true);
    if (m_state == prsEmpty || m_state == prsNew)
        return; // nothing on the server can name an unsaved project as its parent
    m_children->SetParentFilter(m_id);
    // An empty set means no status condition; the default filter would leave out children with
    // status 0 or 4.
    m_children->SetStatusFilter({});
    m_children->Load();
}

// A new project stays new however often it changes, so Save still inserts it; a loaded one becomes
// modified and is updated.
void TProject::Changed()
{
    if (m_state == prsEmpty)
        m_state = prsNew;
    else if (m_state == prsLoaded)
        m_state = prsModified;
    UpdateNode();
}

// This and TProjects::Add call each other; the equality test above and the Contains test below end
// the exchange. Node, parent and children belong to the old list and are dropped before the new
// one is set.
void TProject::SetOwnerList(TProjects *list)
{
    if (list == m_ownerList)
        return;
    if (m_ownerList)
        m_ownerList->Extract(this);
    DeleteNode();
    m_ownedParent.reset();
    m_parent = nullptr;
    m_children.reset();
    m_ownerList = list;
    if (list && !list->Contains(this))
        list->Add(this);
}

void TProject::SetNode(QTreeWidgetItem *node)
{
    m_node = node;
    if (node)
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    UpdateNode();
}

// Builds the whole branch: the children add their nodes below this one, and so on down. Without a
// tree to show it in, nothing happens.
void TProject::AddNode(QTreeWidgetItem *parentNode)
{
    QTreeWidget *tree = m_ownerList ? m_ownerList->Tree() : nullptr;
    if (!tree)
        return;
    auto *node = parentNode ? new TSessionSortedTreeItem(parentNode) : new TSessionSortedTreeItem(tree);
    node->setText(0, m_name);
    SetNode(node);
    GetChildren()->AddNodes(node);
}

void TProject::DeleteNode()
{
    QTreeWidgetItem *node = m_node;
    if (!node)
        return;
    // Qt destroys child items together with their parent, so the projects below must drop their
    // pointers first. The loop runs backwards because each removed child shortens the list.
    m_node = nullptr;
    for (int i = node->childCount() - 1; i >= 0; --i)
        ForgetNodes(node->child(i));
    delete node;
}

void TProject::UpdateNode()
{
    if (!m_node)
        return;
    if (m_changes & pcParent) {
        QTreeWidget *tree = m_node->treeWidget();
        const bool selected = m_node->isSelected();
        DeleteNode();
        // Cleared before AddNode, which comes back here through SetNode: with the bit still set,
        // the node would be deleted and added without end.
        m_changes &= quint8(~pcParent);
        TProject *parent = GetParent();
        // A parent that the list does not show puts the project at the top level.
        AddNode(parent ? parent->Node() : nullptr);
        if (m_node && selected && tree)
            tree->setCurrentItem(m_node);
        return;
    }
    // The project leaves the view but stays in the list: with a filter of {1, 2, 3}, setting
    // status 4 removes its node.
    if ((m_changes & pcStatus) && InList() && !m_ownerList->StatusFilter().contains(m_status)) {
        DeleteNode();
        return;
    }
    QTreeWidget *tree = m_node->treeWidget();
    // Keeps the tree from reporting these updates as changes made by the user.
    const QSignalBlocker block(tree);
    m_node->setText(0, m_name);
    m_node->setData(0, Qt::UserRole + 1, m_status);
    m_node->setIcon(0, StatusIcon(m_status));
    if (InList() && m_ownerList->ShowChecks) {
        m_node->setFlags(m_node->flags() | Qt::ItemIsUserCheckable);
        m_node->setCheckState(0, m_checked ? Qt::Checked : Qt::Unchecked);
    } else {
        // An invalid value removes the check box altogether, while Qt::Unchecked would show an
        // empty one.
        m_node->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// A list of projects --------------------------------------------------------------------

TProjects::TProjects(bool ownsObjects) : m_owns(ownsObjects)
{
    if (m_owns) {
        // Stands for the null GUID: top-level projects get it as their parent. It is not among the
        // items and has no node, so their nodes go to the top of the tree.
        m_root = std::make_unique<TProject>();
        m_root->m_state = prsLoaded;
    }
    ResetFilter();
}

TProjects::~TProjects()
{
    Clear();
}

// An owning list takes over the project and deletes it in Clear; the other kind just keeps the
// pointer.
void TProjects::Add(TProject *project)
{
    m_items.append(project);
    if (!m_owns)
        return;
    project->SetOwnerList(this);
    // State 2, loading, is left out: the tree is built once at the end by RecallGUI, not row by
    // row.
    if (LoadState == 1 || LoadState == 3 || LoadState == 4) {
        TProject *parent = project->GetParent();
        if (parent && parent != m_root.get() && !parent->Node())
            return; // its parent is not shown: neither is it
        project->AddNode(parent ? parent->Node() : nullptr);
    }
}

// Nothing is deleted: a project taken out of an owning list belongs to the caller from then on.
void TProjects::Extract(TProject *project)
{
    m_items.removeAll(project);
    if (m_checked)
        m_checked->m_items.removeAll(project);
    if (m_owns && project->m_ownerList == this)
        project->m_ownerList = nullptr;
}

void TProjects::Clear()
{
    // The list is emptied before the projects go, and their owner is reset below, so that no
    // destructor calls Extract on it.
    const QList<TProject *> items = std::exchange(m_items, {});
    if (m_checked)
        m_checked->m_items.clear();
    if (m_owns) {
        for (TProject *p : items)
            p->m_ownerList = nullptr;
        // Children lists of the projects refer to their siblings: they go first.
        for (TProject *p : items) {
            p->m_children.reset();
            p->m_parent = nullptr;
        }
        for (TProject *p : items)
            delete p;
    }
    if (ListKind != 3)
        ListKind = 0;
    // A list that was loaded (3) goes to 1, the state the filter setters also leave; one never
    // loaded ends at 0.
    LoadState = (LoadState == 1 || LoadState == 3) ? 1 : 0;
}

void TProjects::ResetFilter()
{
    m_statusFilter = {psInactive, psActive, psClosed};
    m_parentFilter = NullProjectId();
    ListKind = 0;
    if (LoadState == 1 || LoadState == 3)
        LoadState = 4;
}

void TProjects::SetParentFilter(const QString &id)
{
    m_parentFilter = ProjectIdText(id);
    LoadState = 1;
}

void TProjects::SetStatusFilter(const TProjectStatusSet &statuses)
{
    m_statusFilter = statuses;
    LoadState = 1;
}

// An owning list answers the null id with its root, which callers must tell apart from a real
// project. The search runs from the end, so among equal ids the one added last is found.
TProject *TProjects::FindByID(const QString &id) const
{
    if (m_owns && ProjectIdsEqual(id, NullProjectId()))
        return m_root.get();
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (ProjectIdsEqual((*it)->ID(), id))
            return *it;
    return nullptr;
}

void TProjects::CollectChildren(const TProject *parent, TProjects &list) const
{
    const QString parentId = parent ? parent->ID() : NullProjectId();
    for (TProject *p : m_items)
        if (ProjectIdsEqual(p->ParentID(), parentId))
            list.m_items.append(p);
    // Marks the entries as siblings, so AddNodes takes them as they are without looking for
    // top-level ones.
    list.ListKind = 1;
}

// Only the topmost projects are added here; the rest follow through TProject::AddNode. With A, B
// below A, and C below a project not in the list, A and C go to the top and B appears under A.
void TProjects::AddNodes(QTreeWidgetItem *parentNode)
{
    if (ListKind == 1) {
        for (TProject *p : std::as_const(m_items))
            p->AddNode(parentNode);
        return;
    }
    TProjects top(false);
    // Projects whose parent the list does not hold stand at the top as well.
    for (TProject *p : m_items)
        if (IsNullProjectId(p->ParentID()) || !FindByID(p->ParentID()))
            top.m_items.append(p);
    for (TProject *p : std::as_const(top.m_items))
        p->AddNode(parentNode);
}

QStringList TProjects::GetIDs() const
{
    QStringList ids;
    for (TProject *p : m_items)
        ids.append(p->GetIDText());
    return ids;
}

QString TProjects::GetIDsText() const
{
    return GetIDs().join(QStringLiteral(", "));
}

// For a project in an owning list, a leaf is one without children in that list, so children left
// out by the filter do not count.
QString TProjects::GetLeafNamesText()
{
    QStringList names;
    for (TProject *p : std::as_const(m_items))
        if (p->IsLeaf())
            names.append(p->Name());
    return names.join(QStringLiteral(", "));
}

// Meant for use inside SQL text: quotes within an id are doubled, so a'b becomes 'a''b'. With no
// leaves the result is empty.
QString TProjects::GetLeafIDsQuoted()
{
    QStringList ids;
    for (TProject *p : std::as_const(m_items))
        if (p->IsLeaf())
            ids.append(u'\'' + QString(p->GetIDText()).replace(u'\'', QStringLiteral("''")) + u'\'');
    return ids.join(QStringLiteral(", "));
}

// The same list object is refilled on each call, so a result held from before changes with it. It
// borrows the projects and does not own them.
TProjects *TProjects::GetChecked()
{
    if (!m_checked)
        m_checked = std::make_unique<TProjects>(false);
    m_checked->m_items.clear();
    m_checked->ListKind = 3;
    for (TProject *p : std::as_const(m_items))
        if (p->Checked())
            m_checked->m_items.append(p);
    return m_checked.get();
}

// Adds marks and removes none. SetChecked also marks the children of each project found.
void TProjects::CheckProjects(const TProjects &other)
{
    for (TProject *o : other.m_items)
        if (TProject *p = FindByID(o->ID()); p && p != m_root.get())
            p->SetChecked(true);
}

void TProjects::LoadByIDs(const QStringList &ids)
{
    Clear();
    // Each project costs at least one query. An id without a row throws and leaves those loaded
    // before it in the list.
    for (const QString &id : ids)
        Add(TProject::CreateByID(id).release());
}

void TProjects::LoadByIDsText(const QString &text)
{
    // Comma text: commas and blanks part the ids, double quotes group them.
    QStringList ids;
    for (const QString &item : SplitCommaText(text))
        if (!item.trimmed().isEmpty())
            ids.append(item.trimmed());
    LoadByIDs(ids);
}

void TProjects::Load()
{
    // Must come first: storing the controls may set the status filter that the query below reads.
    StoreGUI();
    QStringList checkedIds;
    // Kept as ids, since Clear deletes the projects themselves; the marks are put back after
    // loading.
    if (KeepChecks)
        checkedIds = GetChecked()->GetIDs();
    Clear();
    // Set after Clear, which writes LoadState itself. While it is 2, Add makes no nodes.
    LoadState = 2;
    QStringList conditions;
    QList<QPair<QString, QVariant>> params;
    QList<int> statuses(m_statusFilter.begin(), m_statusFilter.end());
    // The set has no fixed order; sorting gives the same filter the same SQL text.
    std::sort(statuses.begin(), statuses.end());
    QStringList statusTests;
    for (int s : std::as_const(statuses)) {
        const QString name = QStringLiteral("PSTATUS%1").arg(s);
        statusTests.append(QStringLiteral("PROJ_STATUS = :") + name);
        params.append({name, s});
    }
    if (!statusTests.isEmpty())
        conditions.append(statusTests.join(QStringLiteral(" OR ")));
    const bool byParent = !IsNullProjectId(m_parentFilter);
    if (byParent) {
        conditions.append(QStringLiteral("PARENT_PROJ_ID = :PPARENT_PROJ_ID"));
        params.append({QStringLiteral("PPARENT_PROJ_ID"), m_parentFilter});
    }
    QString sql = QStringLiteral("SELECT * FROM PROJECTS");
    if (conditions.size() == 1)
        sql += QStringLiteral(" WHERE ") + conditions.first();
    else if (conditions.size() == 2)
        sql += QStringLiteral(" WHERE (") + conditions.at(0) + QStringLiteral(") AND (") + conditions.at(1) +
               u')';
    sql += QStringLiteral(" ORDER BY PROJ_NAME");
    // Rows read by parent are siblings, kind 1, and AddNodes shows them all; otherwise it has to
    // pick out the top level.
    ListKind = byParent ? 1 : 4;
    TZRpcClientDBQuery q;
    try {
        OpenProjectQuery(q, sql, params);
    } catch (...) {
        // A failed query leaves the list empty and marked as not loaded.
        LoadState = 1;
        throw;
    }
    for (q.First(); !q.Eof(); q.Next())
        Add(TProject::CreateFromQuery(q).release());
    LoadState = 3;
    for (const QString &id : std::as_const(checkedIds))
        if (TProject *p = FindByID(id); p && p != m_root.get())
            p->SetChecked(true);
    RecallGUI();
}

void TProjects::SaveAll()
{
    // Walks a copy, so the loop holds even if the list changes while saving. Save skips unchanged
    // projects.
    const QList<TProject *> items = m_items;
    for (TProject *p : items)
        p->Save();
}

void TProjects::StoreGUI()
{
    if (Gate)
        Gate->StoreValues();
}

void TProjects::RecallGUI()
{
    if (Gate)
        Gate->RecallValues();
}

// Null without a gate, without a tree link, or if the linked control is no tree; TProject::AddNode
// then creates nothing.
QTreeWidget *TProjects::Tree() const
{
    if (!Gate)
        return nullptr;
    try {
        return qobject_cast<QTreeWidget *>(Gate->LinkByName(QLatin1String(kTreeLink)).GetControl());
    } catch (const EGUILinkNotFound &) {
        return nullptr;
    }
}

} // namespace qiro::fleet
