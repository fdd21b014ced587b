#pragma once
// The accounting lists' saved criteria: the system's save and load windows of saved
// search sets under the accounting captions, for a list window that names its own field
// ids. Check boxes travel as "Y"/"N", texts as they stand, a grid's layout as one row per
// column (Tsscload_frm::load_layout_table and ssc_apply_grid_layout bring it back).

#include <functional>

#include <QString>

class QWidget;
class TDataSet;
class TZcxGridDBTableView;
class Tssc_saveform;
class Tsscload_frm;

// A control of a list window kept under a field id of its sets.
template <class Window, class Control> struct TKMCriteriaField
{
    int id;
    Control *Window::*control;
};

// The form id a list's sets are stored under.
int KMSavedCriteriaFormId(int formId);

// "Feltétel mentése": the save window of the form id, filled by the caller; true when a set
// was saved.
bool KMSaveCriteria(QWidget *owner, int formId, const std::function<void(Tssc_saveform &)> &fill);

// The set chosen in the load window, or the user's default set of the form id.
struct TKMLoadedCriteria
{
    QString setId, name;
};
// "Feltétel betöltés": the load window of the form id; on OK the chosen set is applied
// and described.
bool KMChooseCriteria(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply,
                      TKMLoadedCriteria &chosen);
// The user's default set of the form id, applied when there is exactly one.
bool KMLoadDefaultCriteria(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply,
                           TKMLoadedCriteria &chosen);
// The set that carries the code (a country's standard set, e.g. "RO.1"), applied when one
// exists; false when none does.
bool KMLoadCriteriaByCode(QWidget *owner, const QString &code, const std::function<void(Tsscload_frm &)> &apply,
                          TKMLoadedCriteria &chosen);

// Applies a layout table (Tsscload_frm::load_layout_table) to a grid view of an accounting
// list: the columns' visibility, width, sort and group as the system applies them, the
// summary kinds (a code outside 1 to 5 is none) and each column's saved position.
void KMApplyGridLayout(TZcxGridDBTableView *view, TDataSet *layout);
