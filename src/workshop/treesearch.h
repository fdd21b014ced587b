#pragma once
// The search by code of the workshop's lazily loaded trees (labour catalogue, service
// menus): from the loaded node nearest the code, down through the groups whose codes
// lead to it, loading each level on the way. Codes compare as plain ordinal texts.

#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

struct TTreeSearchOps
{
    std::function<QString(const QTreeWidgetItem *)> code; // empty for item lines
    std::function<int(const QTreeWidgetItem *)> id;
    std::function<bool(const QTreeWidgetItem *)> isGroup;
    std::function<bool(const QTreeWidgetItem *)> hasData; // false for item lines
    std::function<void(QTreeWidgetItem *, bool reload)> expand;
    // Expand the first node found anew (and even when it has children).
    bool reloadFirst = false;
};

// Selects the node reached; true when the search went down at least once. With an id,
// of several children with the searched code the one with that id is taken.
bool TreeSearchByCode(QTreeWidget *tree, const QString &searchText, int id, const TTreeSearchOps &ops);
