#pragma once
// The result fields of a search window whose user chooses its columns from a table of
// column definitions: the field dialog and the hidden list of chosen captions filled from
// the table, and the table view, card view and pivot grid rebuilt from the choice (the
// always-hidden definitions as invisible columns and card rows, then every chosen one;
// calculator editors take the amount picture). The views are detached from their data
// while they are rebuilt and get it back also when a definition fails.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QListWidget;
class TDataSource;
class TZMemTable;
class Tsscload_frm;
class QWidget;
class TZRpcClientDBQuery;
class TZDualListDialog;
class TZcxDBPivotGrid;
class TZcxGridDBCardView;
class TZcxGridDBTableView;
struct TZColumnDef;
struct TSearchFieldViews;

// The offered (not always hidden) definitions into the dialog, the defaults chosen.
void InitColumnDefFieldLists(QListWidget *chosen, TZDualListDialog *dialog, const std::vector<TZColumnDef> &defs,
                             const QStringList &defaults);
void RebuildColumnDefViews(const std::vector<TZColumnDef> &defs, const QStringList &chosen,
                           TZcxGridDBTableView *table, TZcxGridDBCardView *cards, TZcxDBPivotGrid *pivot,
                           TDataSource *source, QWidget *waitOwner = nullptr);

// BuildSearchFieldViews under the shared wait window "Adatok betöltése..." with its bar
// following the two passes over the definitions, when showWindow is set and the owner is
// on screen; the window goes on every path.
void BuildSearchFieldViewsShowingProgress(TSearchFieldViews views, const std::vector<TZColumnDef> &defs,
                                          const QStringList &chosen, QWidget *owner, bool showWindow);

// The captions of the hidden list of chosen fields, in their order.
QStringList ChosenColumnCaptions(const QListWidget *chosen);
// The field dialog over the chosen list; on OK the list takes the dialog's choice and true.
bool AskChosenColumns(TZDualListDialog *dialog, QListWidget *chosen);
// Without a sorted column the first visible one sorts the list ascending, so typing searches it.
void SortFirstVisibleColumnWhenUnsorted(TZcxGridDBTableView *view);
// Runs the search statement with its named text parameters and copies its rows into the
// result table, the view detached meanwhile (and attached again also when the query fails);
// amounts then show two decimals.
void LoadSearchResult(TZRpcClientDBQuery &query, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                      TZMemTable *result, TZcxGridDBTableView *view, TDataSource *source);

// The user's default criteria set of the search form applied (exactly one set, the user's own
// before everybody's); false when there is none to apply.
bool ApplyDefaultSavedSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm *)> &apply);
// The set the user picks from the form's sets applied; false when cancelled.
bool ApplyChosenSavedSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm *)> &apply);
