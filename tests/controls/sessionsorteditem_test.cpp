// The items sorting lists, trees and tables order by the session language's rules (a
// Hungarian session: "Cs" after "Cu", "Ö" after "O", "Á" with "A"), on a machine of every
// locale the program runs under: Qt's own items would follow the machine's.

#include "controls/sessionsorteditem.h"
#include "processlocalescope.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QStringList kNames = {QStringLiteral("Zoltán"), QStringLiteral("Csaba"), QStringLiteral("Ödön"),
                            QStringLiteral("Anna"),   QStringLiteral("Cukor"), QStringLiteral("Oszkár"),
                            QStringLiteral("Ádám")};
const QStringList kHungarianOrder = {QStringLiteral("Ádám"),   QStringLiteral("Anna"), QStringLiteral("Cukor"),
                                     QStringLiteral("Csaba"),  QStringLiteral("Oszkár"), QStringLiteral("Ödön"),
                                     QStringLiteral("Zoltán")};

QStringList listOrder()
{
    QListWidget list;
    list.setSortingEnabled(true);
    for (const QString &name : kNames)
        list.addItem(new TSessionSortedListItem(name));
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    return shown;
}

// Sorted by its second column, the first holding the names backwards.
QStringList treeOrder()
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    for (const QString &name : kNames) {
        QString backwards = name;
        std::reverse(backwards.begin(), backwards.end());
        new TSessionSortedTreeItem(&tree, QStringList{backwards, name});
    }
    tree.setSortingEnabled(true);
    tree.sortByColumn(1, Qt::AscendingOrder);
    QStringList shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        shown << tree.topLevelItem(i)->text(1);
    return shown;
}

QStringList tableOrder()
{
    QTableWidget table(int(kNames.size()), 1);
    for (int r = 0; r < kNames.size(); ++r)
        table.setItem(r, 0, new TSessionSortedTableItem(kNames.at(r)));
    table.sortItems(0);
    QStringList shown;
    for (int r = 0; r < table.rowCount(); ++r)
        shown << table.item(r, 0)->text();
    return shown;
}

TEST(SessionSortedItems, ListsTreesAndTablesSortByTheSessionOnEveryMachine)
{
    const struct
    {
        const char *kind;
        QStringList (*order)();
    } kinds[] = {{"list", listOrder}, {"tree", treeOrder}, {"table", tableOrder}};
    for (const char *machine : qiro::test::kMachineLocales) {
        const qiro::test::ProcessLocaleScope locale(machine);
        ASSERT_TRUE(locale.ok()) << "the machine lacks " << machine;
        for (const auto &k : kinds)
            EXPECT_EQ(k.order().join(u' ').toStdString(), kHungarianOrder.join(u' ').toStdString())
                << k.kind << " on " << machine;
    }
}

} // namespace
