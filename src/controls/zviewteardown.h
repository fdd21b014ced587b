#pragma once
// The teardown order of the data-aware views.
//
// A view's model answers from the members of the control that owns it (its columns,
// summaries, data link). C++ destroys those members before QWidget's destructor closes
// the control and deletes its child widgets, and a header that is hidden or laid out
// then still asks the model for its texts and sizes: read from destroyed members, which
// in an optimised build is a crash. Each owner detaches its views first thing in its
// destructor; from then on they show the empty model.

#include <QAbstractItemView>
#include <QSignalBlocker>

// Detaching leaves no current row; the view says nothing of it: its owner's row-change
// handlers would read the owner's data sets, which may be gone already.
inline void DetachViewModel(QAbstractItemView *view)
{
    if (!view)
        return;
    const QSignalBlocker quiet(view);
    view->setModel(nullptr);
}
