#include "fleet/common/fleetmodule.h"

#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/triplog/carlist.h"
#include "fleet/triplog/petrollist.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

void RegisterFleetModule()
{
    using namespace qiro::fleet;
    InstallPetrolNumberWords();
    TModuleOpeners::Register(QStringLiteral("Open_Projects"), [](QWidget *, const QVariantList &) {
        ShowProjectsMaintenance();
        return true;
    });
    // The trip log's two menu items open their windows by class.
    TModuleOpeners::Register(QStringLiteral("TFCarList"), [](QWidget *owner, const QVariantList &) {
        TFCarList window(owner);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("TFPetrolList"), [](QWidget *owner, const QVariantList &) {
        TFPetrolList window(owner);
        window.exec();
        return true;
    });
    TNeighbourServices::GetProjectNameSlot() = [](const QString &id) { return GetProjectName(id); };
    // The voucher windows pick a project without changing the tree.
    TNeighbourServices::SelectProjectSlot() = [](QWidget *, int, QString &id, QString &name) {
        return SelectProject(id, name, false);
    };
    TNeighbourServices::SelectProjectForSearchSlot() = [](QWidget *, QString &id, QString &name) {
        return SelectProjectForSearch(id, name);
    };
    TNeighbourServices::SelectProjectListSlot() = [](QWidget *, int, QString &ids, const QString &allowed) {
        // The statuses a caller allows, as numbers joined by commas; Active and Closed without any.
        TProjectStatusSet statuses;
        for (const QString &s : allowed.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int status = s.trimmed().toInt(&ok);
            if (ok && status >= psHidden && status <= psDeleted)
                statuses.insert(status);
        }
        if (statuses.isEmpty())
            statuses = {psActive, psClosed};
        return SelectProjectIDs({poLeafOnly, poMultiple}, false, false, statuses, 1, ids);
    };
}
