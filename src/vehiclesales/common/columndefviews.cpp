#include "vehiclesales/common/columndefviews.h"

#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "serviceadmin/common/safieldlist.h"
#include "shell/searchfieldchoice.h"

#include <QListWidget>
#include <QScopeGuard>

void InitColumnDefFieldLists(QListWidget *chosen, TZDualListDialog *dialog, const std::vector<TZColumnDef> &defs,
                             const QStringList &defaults)
{
    dialog->ClearLists();
    dialog->Language()->SetDefaultItems({});
    dialog->Language()->SetLangItems({});
    for (const TZColumnDef &d : defs)
        if (!d.AlwaysHidden)
            AddColumnDefToDualList(d, dialog);
    SaSetChosenFields(chosen, dialog, defaults);
}

void RebuildColumnDefViews(const std::vector<TZColumnDef> &defs, const QStringList &chosen,
                           TZcxGridDBTableView *table, TZcxGridDBCardView *cards, TZcxDBPivotGrid *pivot,
                           TDataSource *source)
{
    table->SetDataSource(nullptr);
    cards->SetDataSource(nullptr);
    pivot->BeginUpdate();
    pivot->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([=] {
        table->SetDataSource(source);
        cards->SetDataSource(source);
        pivot->SetDataSource(source);
        pivot->EndUpdate();
    });
    TSearchFieldViews views;
    views.table = table;
    views.card = cards;
    views.pivot = pivot;
    views.cardsInTablePicture = true;
    BuildSearchFieldViews(views, defs, chosen);
}
