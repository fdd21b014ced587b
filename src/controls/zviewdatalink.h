#pragma once
// The data link of a data-aware view: what the view does when the data set opens,
// closes or changes, when its cursor moves and when the current record changes.
// Hooks left empty do nothing; opening and closing run OnChanged unless
// OnActiveChanged is given.

#include "rpc/dataset.h"

#include <functional>

class TZViewDataLink : public TDataLink
{
public:
    // Moves the data set's cursor to the record at a position (from 0) that the
    // view's focus went to, unless the view is following the cursor itself (syncing
    // is set while it moves it), the position is none or the data set is not
    // browsing. A refused move goes to the data sets' error handler.
    void FollowFocus(int position, bool &syncing) const
    {
        TDataSet *dataSet = DataSet();
        if (syncing || position < 0 || !dataSet || !dataSet->Active() || dataSet->State() != TDataSet::dsBrowse ||
            dataSet->RecNo() == position + 1)
            return;
        syncing = true;
        try {
            dataSet->SetRecNo(position + 1);
        } catch (const std::exception &error) {
            TDataSet::HandleException(error);
        }
        syncing = false;
    }

    // Leaves the data source without running a hook: for the destructor of a view,
    // which has nothing to show any more (a hook would rebuild what is being torn down).
    void Release()
    {
        OnActiveChanged = OnChanged = OnScrolled = OnRecordChanged = OnEditingChanged = nullptr;
        SetDataSource(nullptr);
    }

    // The data set while it is open, else none: what a view shows rows of.
    TDataSet *ActiveDataSet() const { return Active() ? DataSet() : nullptr; }

    std::function<void()> OnActiveChanged;
    std::function<void()> OnChanged;
    std::function<void()> OnScrolled;
    std::function<void()> OnRecordChanged;
    std::function<void()> OnEditingChanged;

protected:
    void ActiveChanged() override { run(OnActiveChanged ? OnActiveChanged : OnChanged); }
    void DataSetChanged() override { run(OnChanged); }
    void DataSetScrolled() override { run(OnScrolled); }
    void RecordChanged(TField *) override { run(OnRecordChanged); }
    void EditingChanged() override { run(OnEditingChanged); }

private:
    static void run(const std::function<void()> &hook)
    {
        if (hook)
            hook();
    }
};
