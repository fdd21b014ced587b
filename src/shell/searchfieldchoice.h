#pragma once
// The chosen result fields of a configurable search: the dual list that chooses them and
// the table, card and pivot views built from the search's column definitions.

#include "framework/columndefs.h"

#include <QStringList>

#include <functional>
#include <vector>

class TZDualListDialog;
class TZcxDBPivotGrid;
class TZcxGridDBCardView;
class TZcxGridDBTableView;

// The dual list opened on the chosen captions ("Available fields" and "List fields"); true
// with the new choice in dialog->DstItems when the user confirmed it.
bool AskSearchFields(TZDualListDialog *dialog, const QStringList &chosen);

// A search without cards or pivot leaves them null.
struct TSearchFieldViews
{
    TZcxGridDBTableView *table = nullptr;
    TZcxGridDBCardView *card = nullptr;
    TZcxDBPivotGrid *pivot = nullptr;
    // The cards show amounts in the table's picture too.
    bool cardsInTablePicture = false;
    // Told (maximum, position) while the definitions and then the chosen fields are added.
    std::function<void(int, int)> progress;
};

// Empties the three views and adds, from the definitions: every always-hidden one hidden
// (in the table and the cards), then the chosen captions in their order, shown, as table
// columns, card rows and pivot fields; captions without a definition are skipped. The
// caller detaches the views from their data around it.
void BuildSearchFieldViews(const TSearchFieldViews &views, const std::vector<TZColumnDef> &defs,
                           const QStringList &chosen);
