/*
 * Turns column definitions and chosen captions into a search window's field dialog, views and
 * result rows. The definitions fill the dialog and the chosen list; the captions read back from
 * that list can then steer a rebuild of the views, and a search copies its rows into a memory
 * table. Rebuilding and loading both detach the view and leave it to a scope guard to attach it
 * again. Saved criteria sets reach the form through a callback of the caller.
 */
#include "vehiclesales/common/columndefviews.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/safieldlist.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"

#include <QApplication>
#include <QListWidget>
#include <QScopeGuard>

void InitColumnDefFieldLists(QListWidget *chosen, TZDualListDialog *dialog, const std::vector<TZColumnDef> &defs,
                             const QStringList &defaults)
{
    // Earlier entries and their language items go first, so a repeated call starts from empty
    // lists.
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
                           TDataSource *source, QWidget *waitOwner)
{
    // A search without cards or pivot passes them null.
    table->SetDataSource(nullptr);
    if (cards)
        cards->SetDataSource(nullptr);
    if (pivot) {
        pivot->BeginUpdate();
        pivot->SetDataSource(nullptr);
    }
    // Runs on a normal return and on an exception alike. It also closes the pivot's BeginUpdate,
    // which would otherwise stay open after a failure.
    const auto reattach = qScopeGuard([=] {
        table->SetDataSource(source);
        if (cards)
            cards->SetDataSource(source);
        if (pivot) {
            pivot->SetDataSource(source);
            pivot->EndUpdate();
        }
    });
    TSearchFieldViews views;
    views.table = table;
    views.card = cards;
    views.pivot = pivot;
    views.cardsInTablePicture = true;
    // An owner on screen shows the wait window with its bar while the columns are made.
    BuildSearchFieldViewsShowingProgress(views, defs, chosen, waitOwner, waitOwner != nullptr);
}

void BuildSearchFieldViewsShowingProgress(TSearchFieldViews views, const std::vector<TZColumnDef> &defs,
                                          const QStringList &chosen, QWidget *owner, bool showWindow)
{
    std::unique_ptr<Tfrm_Connecting> wait;
    // The cast is null under a plain QCoreApplication, where no widget may be created; the build
    // then runs without a window.
    if (showWindow && owner && owner->isVisible() &&
        qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(owner);
        wait->setObjectName(QStringLiteral("frm_Connecting"));
        wait->setAttribute(Qt::WA_ShowWithoutActivating);
        wait->setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        wait->Label2->setText(wait->windowTitle());
        wait->ZProgressBar1->setValue(0);
        wait->ZProgressBar1->setVisible(true);
        wait->show();
        // Lets the new window paint before the long build starts. User input is held back
        // meanwhile, so a click cannot start another action in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Declared after wait and therefore destroyed before it, so the window still exists when it is
    // hidden.
    const auto close = qScopeGuard([&wait] {
        if (wait)
            wait->hide();
    });
    // Any progress callback already set is kept and called after the bar has moved. views is a
    // by-value copy, so the caller's struct is not changed by the wrapping.
    const std::function<void(int, int)> told = views.progress;
    views.progress = [&wait, told](int maximum, int position) {
        if (wait) {
            wait->ZProgressBar1->setMaximum(maximum);
            wait->ZProgressBar1->setValue(position);
        }
        if (told)
            told(maximum, position);
    };
    BuildSearchFieldViews(views, defs, chosen);
}

QStringList ChosenColumnCaptions(const QListWidget *chosen)
{
    QStringList out;
    for (int i = 0; i < chosen->count(); ++i)
        out << chosen->item(i)->text();
    return out;
}

bool AskChosenColumns(TZDualListDialog *dialog, QListWidget *chosen)
{
    if (!AskSearchFields(dialog, ChosenColumnCaptions(chosen)))
        return false;
    chosen->clear();
    chosen->addItems(dialog->DstItems);
    return true;
}

void SortFirstVisibleColumnWhenUnsorted(TZcxGridDBTableView *view)
{
    // Hidden columns count too: a sort order on one of them is enough to leave the view as it is.
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (view->GetColumn(i)->SortOrder() != qiro::grid::SortOrder::None)
            return;
    if (view->VisibleColumnCount() > 0)
        view->VisibleColumns(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
}

void LoadSearchResult(TZRpcClientDBQuery &query, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                      TZMemTable *result, TZcxGridDBTableView *view, TDataSource *source)
{
    ResetQuery(&query);
    query.SetSql(QStringList{sql});
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(query, name, value);
    {
        view->SetDataSource(nullptr);
        // The query is reset before the view gets its source back; the rows are in the result
        // table by then, so the view does not depend on the query staying open.
        const auto reattach = qScopeGuard([&] {
            ResetQuery(&query);
            view->SetDataSource(source);
        });
        query.Open();
        ResetDataSetFields(result);
        result->CopyFromDataSet(&query);
    }
    // Waits for the inner block to end, because only then is the view attached again.
    FormatGridColumns(view, 2);
}

bool ApplyDefaultSavedSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm *)> &apply)
{
    const QString setId = DefaultSavedSearchSetId(formId);
    if (setId.isEmpty())
        return false;
    Tsscload_frm load(owner);
    // A default set that cannot be opened counts like none: apply is not called and the caller
    // gets false.
    if (!load.open_ssc(setId))
        return false;
    apply(&load);
    return true;
}

bool ApplyChosenSavedSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm *)> &apply)
{
    Tsscload_frm load(owner);
    load.Set_formid(formId);
    if (load.exec() != QDialog::Accepted)
        return false;
    // The dialog lives on this function's stack, so apply must finish with the pointer before it
    // returns and must not keep it.
    apply(&load);
    return true;
}
