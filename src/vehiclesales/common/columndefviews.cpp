#include "vehiclesales/common/columndefviews.h"

#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "serviceadmin/common/safieldlist.h"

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
    while (table->ColumnCount() > 0)
        table->DeleteColumn(table->GetColumn(0));
    cards->ClearRows();
    while (pivot->FieldCount() > 0)
        pivot->DeleteField(pivot->Fields(0));
    if (chosen.isEmpty())
        return;
    for (const TZColumnDef &d : defs) {
        if (!d.AlwaysHidden)
            continue;
        AddColumnFromDef(table, d, false, true, QString(), -1);
        AddCardRowFromDef(cards, d, false, true, -1);
    }
    for (const QString &caption : chosen) {
        const int index = FindColumnDefByCaption(defs, caption);
        if (index < 0)
            continue;
        const TZColumnDef &d = defs[size_t(index)];
        const QString format =
            IsCalcEditorClassName(d.EditorClassName) ? QString::fromLatin1(DefaultCalcDisplayFormat) : QString();
        AddColumnFromDef(table, d, true, false, format, -1);
        // The cards show amounts in the table's picture.
        const int row = AddCardRowFromDef(cards, d, true, false, -1);
        if (TZcxGridDBCardViewRow *cardRow = cards->Rows(row))
            cardRow->DisplayFormat = format;
        AddPivotFieldFromDef(pivot, d);
    }
}
