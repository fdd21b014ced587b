/*
 * Opens the project window as a dialog and carries the user's choice back to the caller. The
 * functions build on each other: the two Run functions create, load and preset the window, the
 * Choose functions fix the options and statuses, and the Select functions wrap them for callers
 * that hold ids and names as text. Results are read anew from the database by id, because the
 * window's own projects die with it.
 */
#include "fleet/projects/projectpickers.h"

#include "fleet/projects/prjwinmt.h"
#include "shell/shareddatamod.h"

#include <QApplication>

namespace qiro::fleet {

// The caller owns the returned window. Options, statuses and mode are set before anything is
// loaded, so the callers run LoadIfNeeded afterwards.
TprojWinMT *CreateProjectWindow(const TProjectOptions &options, bool editable, bool showViewOptions,
                                const TProjectStatusSet &statuses, int mode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *window = new TprojWinMT(QApplication::activeWindow());
    window->SetOptions(options);
    window->SetEditable(editable);
    window->SetShowViewOptions(showViewOptions);
    window->SetQueryStatuses(statuses);
    window->SetMode(mode);
    QApplication::restoreOverrideCursor();
    return window;
}

bool RunProjectSelector(const TProjectOptions &options, bool editable, bool showViewOptions,
                        const TProjectStatusSet &statuses, int mode, TProject &project)
{
    std::unique_ptr<TprojWinMT> window(
        CreateProjectWindow(options, editable, showViewOptions, statuses, mode));
    window->LoadIfNeeded();
    // FindByID searches the loaded list, so the load has to come first.
    window->SelectProjectNode(window->Projects().FindByID(project.ID()));
    if (window->exec() != QDialog::Accepted)
        return false;
    // SetID is ignored on a project that is already loaded; Clear makes it empty again so that the
    // new id is taken.
    project.Clear();
    TProject *chosen = window->GetSelectedProject();
    if (!chosen)
        return false;
    project.SetID(chosen->ID());
    project.Load();
    return true;
}

bool RunProjectsSelector(const TProjectOptions &options, bool editable, bool showViewOptions,
                         const TProjectStatusSet &statuses, int mode, TProjects &projects)
{
    std::unique_ptr<TprojWinMT> window(
        CreateProjectWindow(options, editable, showViewOptions, statuses, mode));
    window->LoadIfNeeded();
    // Projects that the window's list does not hold are passed over. The first one given also
    // becomes the selected node.
    window->Projects().CheckProjects(projects);
    if (!projects.IsEmpty())
        window->SelectProjectNode(window->Projects().FindByID(projects.GetItem(0)->ID()));
    if (window->exec() != QDialog::Accepted)
        return false;
    projects.LoadByIDs(window->Projects().GetChecked()->GetIDs());
    // Checked projects count when several may be chosen and at least one is checked. Otherwise the
    // selected node replaces them; with no node selected, the checked ones remain.
    if (!projects.IsEmpty() && options.contains(poMultiple))
        return true;
    if (TProject *selected = window->GetSelectedProject()) {
        projects.Clear();
        projects.LoadByIDs({selected->ID()});
    }
    return true;
}

// The text is both the preselection and the result, and changes only when the window is accepted.
// An id without a row throws EProjectNotFound before the window opens.
bool SelectProjectIDs(const TProjectOptions &options, bool editable, bool showViewOptions,
                      const TProjectStatusSet &statuses, int mode, QString &ids)
{
    TProjects projects(true);
    projects.LoadByIDsText(ids);
    if (!RunProjectsSelector(options, editable, showViewOptions, statuses, mode, projects))
        return false;
    ids = projects.GetIDsText();
    return true;
}

bool ChooseProject(TProject &project, bool allowEdit)
{
    return RunProjectSelector({poLeafOnly}, allowEdit, allowEdit, {psActive}, 1, project);
}

// A search also offers closed projects, unlike ChooseProject, which offers active ones alone.
bool ChooseProjectForSearch(TProject &project)
{
    return RunProjectSelector({poLeafOnly, poMultiple}, false, false, {psActive, psClosed}, 1, project);
}

bool ChooseProjects(TProjects &projects)
{
    return RunProjectsSelector({poLeafOnly, poMultiple}, false, false, {psActive, psClosed}, 1, projects);
}

void ShowProjectsMaintenance()
{
    QString ids;
    // Viewing the tree is open to the menu's users; changing it takes the editing right.
    const bool editable = HasRight(QStringLiteral("projects"), false);
    // The chosen ids are dropped: the window is opened here for its own sake, in mode 0, whereas
    // the pickers use mode 1.
    SelectProjectIDs({}, editable, true, {psInactive, psActive, psClosed}, 0, ids);
}

namespace {

// The given id preselects its project. An id that no longer has a row is treated as no choice, so
// the window still opens. If the user cancels, id and name keep their values.
bool SelectWith(QString &id, QString &name, const std::function<bool(TProject &)> &choose)
{
    TProject project;
    if (!id.trimmed().isEmpty()) {
        try {
            project.SetIDText(id);
            project.Load();
        } catch (const EProjectNotFound &) {
            project.Clear();
        }
    }
    if (!choose(project))
        return false;
    id = project.GetIDText();
    name = project.Name();
    return true;
}

} // namespace

bool SelectProject(QString &id, QString &name, bool allowEdit)
{
    return SelectWith(id, name, [allowEdit](TProject &p) { return ChooseProject(p, allowEdit); });
}

bool SelectProjectForSearch(QString &id, QString &name)
{
    return SelectWith(id, name, [](TProject &p) { return ChooseProjectForSearch(p); });
}

// Blank and unknown ids give an empty name; other errors pass through to the caller.
QString GetProjectName(const QString &id)
{
    if (id.trimmed().isEmpty())
        return QString();
    try {
        return TProject::CreateByID(id)->Name();
    } catch (const EProjectNotFound &) {
        return QString();
    }
}

} // namespace qiro::fleet
