/*
 * Binds projects and project lists to window controls through named links: each gate's constructor
 * registers readers and writers under a name, then hands its object to SetObject. HookObject
 * checks the object's class and gives the object a pointer back to the gate; UnhookObject takes
 * that pointer away. The control links translate between a widget and five booleans whose position
 * is the status number, or rebuild the tree from the gate's list. The status names live in one
 * static list that starts with built-in words and is overwritten from the text table at most once.
 */
#include "fleet/projects/projectgates.h"

#include "fleet/core/commatext.h"
#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/projects.h"

#include <QApplication>
#include <QTreeWidget>

namespace qiro::fleet {

namespace {

constexpr int kStatusNamesText = 1001254;
constexpr int kNotRecordedText = 1001253;

// The index is the status number, 0 to 4. The list is handed out by reference so that
// LoadProjectStatusNames can replace single entries.
QStringList &StatusNames()
{
    static QStringList names = {QStringLiteral("Hidden"), QStringLiteral("Inactive"),
                                QStringLiteral("Active"), QStringLiteral("Closed"),
                                QStringLiteral("Deleted")};
    return names;
}

bool &StatusNamesLoaded()
{
    static bool loaded = false;
    return loaded;
}

// Just these two bits change, so a flag such as gvIndexValue that came in with the request
// survives.
void ReadOnlyFlags(TGUIValueFlags &flags)
{
    flags = TGUIValueFlags((flags & ~gvEditable) | gvDisabled);
}

// The result has five entries whatever the list holds: three rows with the last two checked give
// false, true, true, false, false.
QVariantList FiveChecks(const QListWidget *list)
{
    QVariantList out;
    for (int i = 0; i < 5; ++i)
        out.append(i < list->count() && list->item(i)->checkState() == Qt::Checked);
    return out;
}

// A value that is no list converts to an empty one, which unchecks the rows.
void SetFiveChecks(QListWidget *list, const QVariant &value)
{
    const QVariantList checks = value.toList();
    for (int i = 0; i < 5 && i < list->count(); ++i)
        list->item(i)->setCheckState(i < checks.size() && checks.at(i).toBool() ? Qt::Checked
                                                                                : Qt::Unchecked);
}

void ForgetTreeNodes(QTreeWidget *tree)
{
    // Runs backwards because deleting an item shifts those after it. Going through DeleteNode
    // makes the project and its shown descendants drop their node pointers, which a plain clear of
    // the tree would leave dangling.
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        auto *p = reinterpret_cast<TProject *>(item->data(0, Qt::UserRole).value<quintptr>());
        if (p)
            p->DeleteNode();
        else
            delete item;
    }
}

} // namespace

// Gives the names as they stand: until LoadProjectStatusNames has run, these are the built-in
// words.
const QStringList &ProjectStatusNames()
{
    return StatusNames();
}

void LoadProjectStatusNames()
{
    if (StatusNamesLoaded())
        return;
    // Set before the text is fetched, so there is one attempt per run. An empty or absent entry
    // keeps its built-in name.
    StatusNamesLoaded() = true;
    const QStringList texts = SplitCommaText(GetTextById(kStatusNamesText));
    for (int i = 0; i < 5 && i < texts.size(); ++i)
        if (!texts.at(i).isEmpty())
            StatusNames()[i] = texts.at(i);
}

void FillProjectStatusItems(QListWidget *items)
{
    LoadProjectStatusNames();
    for (int i = 0; i < 5 && i < items->count(); ++i)
        items->item(i)->setText(StatusNames().at(i));
}

// Control links of the project windows ------------------------------------------------

bool TTreeViewLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<QTreeWidget *>(control) != nullptr;
}

// The value is ignored because the tree's content comes from the list object. AddNodes finds this
// widget again through the list's own gate pointer, so the list must be hooked by then.
void TTreeViewLink::SetValue(const QVariant &, TGUIValueFlags)
{
    auto *tree = static_cast<QTreeWidget *>(Control());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tree->setUpdatesEnabled(false);
    ForgetTreeNodes(tree);
    tree->clear();
    if (auto *projects = dynamic_cast<TProjects *>(Owner()->Gate()->Object()))
        projects->AddNodes(nullptr);
    tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

bool TCheckListBoxLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<TCheckListBox *>(control) != nullptr;
}

void TCheckListBoxLink::SetValue(const QVariant &value, TGUIValueFlags)
{
    SetFiveChecks(static_cast<QListWidget *>(Control()), value);
}

void TCheckListBoxLink::GetValue(QVariant &value)
{
    value = FiveChecks(static_cast<QListWidget *>(Control()));
}

bool TListViewLink::IsOfControlClass(QWidget *control) const
{
    return qobject_cast<TListView *>(control) != nullptr;
}

void TListViewLink::SetValue(const QVariant &value, TGUIValueFlags)
{
    auto *list = static_cast<QListWidget *>(Control());
    // isVisibleTo asks whether the list would show once its window does, so a list in a window not
    // yet opened counts as shown, while one hidden explicitly does not.
    if (list->isVisibleTo(list->window()))
        SetFiveChecks(list, value);
}

void TListViewLink::GetValue(QVariant &value)
{
    auto *list = static_cast<QListWidget *>(Control());
    // Written to PROJECTS_QUERY_STATUSES, five false values make an empty status set, which
    // TProjects::Load turns into a query without a status condition.
    value = list->isVisibleTo(list->window()) ? FiveChecks(list)
                                              : QVariantList{false, false, false, false, false};
}

// One project ---------------------------------------------------------------------------

TGG_Project::TGG_Project(TProject *project)
{
    // Builds a reader from a getter of TProject, for the project's own id and its parent's.
    // Project() is called when the value is read, not here, so the link follows the object the
    // gate holds at that moment.
    const auto idText = [this](auto member) {
        return [this, member](TGUIValueFlags &flags, QVariant &value) {
            value = ProjectIdText((Project()->*member)());
            ReadOnlyFlags(flags);
        };
    };
    AddLink(QStringLiteral("PROJECT_ID"), idText(&TProject::ID),
            [this](const QVariant &v, bool &) { Project()->SetIDText(v.toString()); });
    AddLink(
        QStringLiteral("PROJECT_NAME"),
        [this](TGUIValueFlags &, QVariant &value) { value = Project()->Name(); },
        [this](const QVariant &v, bool &) { Project()->SetName(v.toString()); });
    AddLink(QStringLiteral("PROJECT_PARENT_ID"), idText(&TProject::ParentID),
            [this](const QVariant &v, bool &) { Project()->SetParentID(v.toString()); });
    AddLink(
        QStringLiteral("PROJECT_STATUS"),
        [this](TGUIValueFlags &flags, QVariant &value) {
            const int status = Project()->Status();
            // A caller that asks for the index gets the number, others the name. A status outside
            // 0 to 4 reads as empty text.
            if (flags & gvIndexValue)
                value = status;
            else
                value = status >= 0 && status < 5 ? ProjectStatusNames().at(status) : QString();
        },
        [this](const QVariant &v, bool &accept) {
            bool ok = false;
            const int status = v.toInt(&ok);
            // An empty choice is no status: the project keeps its own.
            if (!ok || status < 0 || status > 4) {
                accept = false;
                return;
            }
            // SetStatus passes the new status down to the children as well.
            Project()->SetStatus(status);
        },
        [](TGUIValueFlags &, QVariant &items) { items = QVariant(ProjectStatusNames()); });
    // These nine names share one reader that shows a fixed text and takes nothing from the
    // project.
    for (const char *name :
         {"PROJECT_CREATOR", "PROJECT_CREATED", "PROJECT_ACTIVATOR", "PROJECT_ACTIVATED", "PROJECT_CLOSER",
          "PROJECT_CLOSED", "PROJECT_LAST_MODIFICATION", "PROJECT_LAST_MODIFIER", "PROJECT_LAST_MODIFIED"})
        AddLink(QLatin1String(name), [](TGUIValueFlags &flags, QVariant &value) {
            value = GetTextById(kNotRecordedText);
            ReadOnlyFlags(flags);
        });
    AddLink(QStringLiteral("PROJECT_PARENT_NAME"), [this](TGUIValueFlags &flags, QVariant &value) {
        TProject *parent = nullptr;
        try {
            // Outside a list GetParent throws when no row matches the parent id, which also
            // happens for a top-level project, since its parent id is the null GUID. Inside an
            // owning list the nameless root object is returned instead; both end as empty text.
            parent = Project()->GetParent();
        } catch (const EProjectError &) {
            parent = nullptr; // a parent row that is missing shows no name
        }
        value = parent ? parent->Name() : QString();
        ReadOnlyFlags(flags);
    });
    AddLink(QStringLiteral("PROJECT_CHILDREN_COUNT"),
            [this](TGUIValueFlags &, QVariant &value) { value = Project()->GetChildren()->Count(); });
    // The ids travel as the item list, one text with commas between them; the value itself is left
    // unset.
    AddLink(
        QStringLiteral("PROJECT_CHILDREN_IDS"),
        [](TGUIValueFlags &flags, QVariant &) { flags = TGUIValueFlags(flags & ~(gvEditable | gvDisabled)); },
        {}, [this](TGUIValueFlags &, QVariant &items) { items = Project()->GetChildren()->GetIDsText(); });
    SetObject(project);
}

// Must happen here: a virtual call made from the base class destructor would no longer reach this
// class's UnhookObject.
TGG_Project::~TGG_Project()
{
    SetObject(nullptr);
}

TProject *TGG_Project::Project() const
{
    return static_cast<TProject *>(Object());
}

// Project() casts without a check, so an object of another class has to be refused here.
void TGG_Project::HookObject()
{
    auto *project = dynamic_cast<TProject *>(Object());
    if (!project)
        throw EGUIInvalidObjectClass("not >TProject< object");
    project->GUILink().SetGate(this);
}

void TGG_Project::UnhookObject()
{
    if (TProject *project = Project())
        project->GUILink().SetGate(nullptr);
}

// A list of projects --------------------------------------------------------------------

TGG_Projects::TGG_Projects(TProjects *projects)
{
    RegisterLinkClass(LinkClassOf<TTreeViewLink>());
    RegisterLinkClass(LinkClassOf<TCheckListBoxLink>());
    RegisterLinkClass(LinkClassOf<TListViewLink>());
    // This link carries no value; TTreeViewLink fills the control. TProjects::Tree looks the
    // widget up under the same name, so the two must stay equal.
    AddLink(QStringLiteral("PROJECTS_LIST_TREE"), [](TGUIValueFlags &, QVariant &) {});
    AddLink(
        QStringLiteral("PROJECTS_QUERY_STATUSES"),
        [this](TGUIValueFlags &, QVariant &value) {
            // The position is the status number: a filter of {1, 2, 3} reads as false, true, true,
            // true, false. The writer below does the reverse.
            QVariantList checks;
            for (int i = 0; i < 5; ++i)
                checks.append(Projects()->StatusFilter().contains(i));
            value = checks;
        },
        [this](const QVariant &value, bool &) {
            TProjectStatusSet statuses;
            const QVariantList checks = value.toList();
            for (int i = 0; i < 5 && i < checks.size(); ++i)
                if (checks.at(i).toBool())
                    statuses.insert(i);
            Projects()->SetStatusFilter(statuses);
        });
    SetObject(projects);
}

TGG_Projects::~TGG_Projects()
{
    SetObject(nullptr);
}

TProjects *TGG_Projects::Projects() const
{
    return static_cast<TProjects *>(Object());
}

void TGG_Projects::HookObject()
{
    auto *projects = dynamic_cast<TProjects *>(Object());
    if (!projects)
        throw EGUIInvalidObjectClass("not >TProjects< object assigned!");
    // The list reaches its controls through this pointer: StoreGUI, RecallGUI and Tree do nothing
    // while it is null.
    projects->Gate = this;
}

void TGG_Projects::UnhookObject()
{
    if (TProjects *projects = Projects())
        projects->Gate = nullptr;
}

} // namespace qiro::fleet
