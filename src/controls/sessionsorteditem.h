#pragma once
// List, tree and table items that a sorting list orders by the session language's rules:
// Qt's own items compare by the machine's locale, so the same list would come out in
// another order on a workstation set to Hungarian than on one set to C or English.

#include "base/sessionlocale.h"

#include <QListWidgetItem>
#include <QTableWidgetItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class TSessionSortedListItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override
    {
        return qiro::SessionCollator().compare(text(), other.text()) < 0;
    }
};

// Ordered by the text of the column the tree sorts by.
class TSessionSortedTreeItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return qiro::SessionCollator().compare(text(column), other.text(column)) < 0;
    }
};

class TSessionSortedTableItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem &other) const override
    {
        return qiro::SessionCollator().compare(text(), other.text()) < 0;
    }
};
