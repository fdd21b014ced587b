#pragma once
// The project model: a project loads and saves itself in PROJECTS; a list of projects
// loads a filtered set, knows the parent-child structure and fills the tree view bound
// to its gate's tree link. Ids are GUID texts (braced, upper case when the program writes
// them); top-level projects name the null GUID as their parent. Older rows whose ids are
// not GUIDs keep their text as it stands, so they are listed and assigned too.

#include "fleet/projects/guigate.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <stdexcept>

class QTreeWidget;
class QTreeWidgetItem;
class TDataSet;

namespace qiro::fleet {

class TProjects;

enum TProjectStatus : quint8
{
    psHidden = 0,
    psInactive = 1,
    psActive = 2,
    psClosed = 3,
    psDeleted = 4,
};
using TProjectStatusSet = QSet<int>;

enum TProjectState : quint8
{
    prsEmpty = 0,
    prsNew = 1,
    prsLoaded = 2,
    prsModified = 3,
};

enum TProjectChange : quint8
{
    pcID = 1,
    pcName = 2,
    pcStatus = 4,
    pcParent = 8,
};

QString NullProjectId();
bool IsNullProjectId(const QString &id);
// The braced upper-case text of a GUID; any other text trimmed as it stands.
QString ProjectIdText(const QString &id);
bool ProjectIdsEqual(const QString &a, const QString &b);
QString NewProjectId();

// Code 1: no row of the id (EProjectNotFound); 2: the parent's row does not exist.
class EProjectError : public std::runtime_error
{
public:
    EProjectError(int code, const QString &projectName);
    int Code;
};
class EProjectNotFound : public EProjectError
{
public:
    using EProjectError::EProjectError;
};

class TProject : public TGUIObject
{
public:
    TProject();
    ~TProject() override;
    static std::unique_ptr<TProject> CreateByID(const QString &id);
    static std::unique_ptr<TProject> CreateFromQuery(TDataSet &query);

    void Clear();
    void Load();
    void Save();
    void ReadFromQuery(TDataSet &query);

    QString GetIDText() const { return ProjectIdText(m_id); }
    void SetIDText(const QString &text) { SetID(text); }
    void SetID(const QString &id);
    QString ID() const { return m_id; }
    QString Name() const { return m_name; }
    void SetName(const QString &name);
    int Status() const { return m_status; }
    void SetStatus(int status);
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    QString ParentID() const { return m_parentId; }
    void SetParent(TProject *project);
    void SetParentID(const QString &id);
    TProject *GetParent();
    TProjects *GetChildren();
    bool IsLeaf();
    bool InList() const { return m_ownerList != nullptr; }
    TProjects *OwnerList() const { return m_ownerList; }
    void SetOwnerList(TProjects *list);
    TProjectState State() const { return m_state; }
    quint8 ChangeFlags() const { return m_changes; }

    TGUIObjLink &GUILink() { return m_guiLink; }
    QTreeWidgetItem *Node() const { return m_node; }
    void AddNode(QTreeWidgetItem *parentNode);
    void UpdateNode();
    // Forgets the node of this project and of every project shown under it, then deletes it.
    void DeleteNode();

private:
    friend class TProjects;
    void Changed();
    void LoadParent();
    void LoadChildren();
    void ForgetParent();
    void SetNode(QTreeWidgetItem *node);
    bool SaveBlock(bool insert);

    TGUIObjLink m_guiLink;
    std::unique_ptr<TProjects> m_children;
    TProjectState m_state = prsEmpty;
    QString m_id;
    // The id text as the row holds it, for the update of a row written by another program.
    QString m_rowId;
    QString m_name;
    TProject *m_parent = nullptr;
    std::unique_ptr<TProject> m_ownedParent;
    QString m_parentId;
    TProjects *m_ownerList = nullptr;
    int m_status = psHidden;
    bool m_checked = false;
    QTreeWidgetItem *m_node = nullptr;
    quint8 m_changes = 0;
};

class TProjects : public TGUIObject
{
public:
    explicit TProjects(bool ownsObjects);
    ~TProjects() override;
    TProjects(const TProjects &) = delete;
    TProjects &operator=(const TProjects &) = delete;

    void Add(TProject *project);
    // Takes the project out without freeing it.
    void Extract(TProject *project);
    void Clear();
    void ResetFilter();
    void SetParentFilter(const QString &id);
    void SetStatusFilter(const TProjectStatusSet &statuses);
    TProjectStatusSet StatusFilter() const { return m_statusFilter; }
    QString ParentFilter() const { return m_parentFilter; }
    void SetShowChecks(bool value) { ShowChecks = value; }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    TProject *GetItem(int index) const { return m_items.at(index); }
    bool Contains(const TProject *project) const { return m_items.contains(const_cast<TProject *>(project)); }
    TProject *FindByID(const QString &id) const;
    void CollectChildren(const TProject *parent, TProjects &list) const;
    void AddNodes(QTreeWidgetItem *parentNode);

    QStringList GetIDs() const;
    QString GetIDsText() const;
    QString GetLeafNamesText();
    QString GetLeafIDsQuoted();
    TProjects *GetChecked();
    void CheckProjects(const TProjects &other);
    void LoadByIDs(const QStringList &ids);
    void LoadByIDsText(const QString &text);
    void Load();
    void SaveAll();
    void StoreGUI();
    void RecallGUI();

    bool OwnsObjects() const { return m_owns; }
    TProject *Root() const { return m_root.get(); }
    // The tree view bound to the gate's tree link, or null.
    QTreeWidget *Tree() const;

    TGUIGate *Gate = nullptr;
    // 0 plain, 1 the children of one parent, 3 the checked sub-list, 4 loaded without a parent filter.
    quint8 ListKind = 0;
    // 0 not loaded, 1 filter changed, 2 loading, 3 loaded, 4 filter reset.
    quint8 LoadState = 0;
    bool ShowChecks = false;
    bool KeepChecks = false;

private:
    bool m_owns;
    QList<TProject *> m_items;
    std::unique_ptr<TProject> m_root;
    std::unique_ptr<TProjects> m_checked;
    QString m_parentFilter;
    TProjectStatusSet m_statusFilter;
};

// Statements of the projects run on the application session of the global data module.
void RunProjectBlock(const QString &statement, const QList<QPair<QString, QVariant>> &params);

} // namespace qiro::fleet
