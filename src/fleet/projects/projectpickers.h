#pragma once
// The project pickers every voucher window uses: a project travels as the text of its
// id; the pickers open the project window in its selection mode.

#include "fleet/projects/projects.h"

#include <QString>

namespace qiro::fleet {

class TprojWinMT;

// Options: only projects without children may be chosen; several may be checked.
enum TProjectOption
{
    poLeafOnly = 1,
    poMultiple = 2,
};
using TProjectOptions = QSet<int>;

TprojWinMT *CreateProjectWindow(const TProjectOptions &options, bool editable, bool showViewOptions,
                                const TProjectStatusSet &statuses, int mode);
bool RunProjectSelector(const TProjectOptions &options, bool editable, bool showViewOptions,
                        const TProjectStatusSet &statuses, int mode, TProject &project);
bool RunProjectsSelector(const TProjectOptions &options, bool editable, bool showViewOptions,
                         const TProjectStatusSet &statuses, int mode, TProjects &projects);
bool SelectProjectIDs(const TProjectOptions &options, bool editable, bool showViewOptions,
                      const TProjectStatusSet &statuses, int mode, QString &ids);

bool ChooseProject(TProject &project, bool allowEdit);
bool ChooseProjectForSearch(TProject &project);
bool ChooseProjects(TProjects &projects);
// The maintenance of the project tree ("Projek&t"); editable with the right "projects".
void ShowProjectsMaintenance();

bool SelectProject(QString &id, QString &name, bool allowEdit);
bool SelectProjectForSearch(QString &id, QString &name);
QString GetProjectName(const QString &id);

} // namespace qiro::fleet
