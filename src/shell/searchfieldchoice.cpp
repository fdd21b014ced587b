/*
 * Runs the two-list dialog for picking search fields and rebuilds a result table, plus an optional
 * card view and pivot grid, from the picks. A choice is a list of captions, matched against the
 * captions built from the column definitions. The rebuild empties the views, adds the
 * always-hidden definitions, then the chosen ones in the order of the choice.
 */
#include "shell/searchfieldchoice.h"

#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "shell/datamod.h"

#include <QHash>
#include <QScopeGuard>
#include <QString>

bool AskSearchFields(TZDualListDialog *dialog, const QStringList &chosen)
{
    dialog->Label1Caption()->SetLanguageID(1003356);
    dialog->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    dialog->Label2Caption()->SetLanguageID(1003357);
    dialog->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    dialog->DstItems = chosen;
    Tdata_mod::FillDualListAvailable(dialog);
    dialog->SrcItems.removeAll(QString());
    return dialog->Execute();
}

void BuildSearchFieldViews(const TSearchFieldViews &views, const std::vector<TZColumnDef> &defs,
                           const QStringList &chosen)
{
    // The table is laid out once, when all its columns stand.
    views.table->BeginColumnChanges();
    // Pairs the begin call with its end on every exit, including the early return for an empty
    // choice.
    const auto laidOut = qScopeGuard([&views] { views.table->EndColumnChanges(); });
    while (views.table->ColumnCount() > 0)
        views.table->DeleteColumn(views.table->GetColumn(0));
    if (views.card)
        views.card->ClearRows();
    while (views.pivot && views.pivot->FieldCount() > 0)
        views.pivot->DeleteField(views.pivot->Fields(0));
    // An empty choice leaves the views empty, without even the always-hidden columns.
    if (chosen.isEmpty())
        return;
    for (size_t i = 0; i < defs.size(); ++i) {
        // Receives the last index and the current one: three definitions give (2,0), (2,1), (2,2).
        // The loop over the chosen fields starts again from 0.
        if (views.progress)
            views.progress(int(defs.size()) - 1, int(i));
        const TZColumnDef &d = defs[i];
        if (!d.AlwaysHidden)
            continue;
        // The pivot grid gets no field for these.
        AddColumnFromDef(views.table, d, false, true, QString(), -1);
        if (views.card)
            AddCardRowFromDef(views.card, d, false, true, -1);
    }
    // Each definition's caption is built once (as FindColumnDefByCaption would for every
    // chosen field): the first definition of a caption is the one it names.
    QHash<QString, int> byCaption;
    byCaption.reserve(qsizetype(defs.size()));
    // Walks backwards because insert overwrites: with captions A, B, A the entry for A ends at 0.
    for (size_t i = defs.size(); i-- > 0;)
        byCaption.insert(BuildColumnDefCaption(defs[i]), int(i));
    for (int i = 0; i < chosen.size(); ++i) {
        if (views.progress)
            views.progress(int(chosen.size()) - 1, i);
        const int index = byCaption.value(chosen[i], -1);
        // A caption that matches no definition is skipped.
        if (index < 0)
            continue;
        const TZColumnDef &d = defs[size_t(index)];
        const QString format =
            IsCalcEditorClassName(d.EditorClassName) ? QString::fromLatin1(DefaultCalcDisplayFormat) : QString();
        AddColumnFromDef(views.table, d, true, false, format, -1);
        if (views.card) {
            const int row = AddCardRowFromDef(views.card, d, true, false, -1);
            if (views.cardsInTablePicture)
                if (TZcxGridDBCardViewRow *cardRow = views.card->Rows(row))
                    cardRow->DisplayFormat = format;
        }
        if (views.pivot)
            AddPivotFieldFromDef(views.pivot, d);
    }
}
