/*
 * Finds a code in a tree whose branches are loaded on demand: it picks the nearest node already
 * present, then descends level by level, loading children through the caller's ops. Codes must
 * ascend in plain case-sensitive order, both in tree order and among siblings.
 */
#include "workshop/treesearch.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

bool tsLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

bool TreeSearchByCode(QTreeWidget *tree, const QString &searchText, int id, const TTreeSearchOps &ops)
{
    if (searchText.isEmpty() || tree->topLevelItemCount() == 0)
        return false;
    QList<QTreeWidgetItem *> all;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        all << *it;
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size() && at < 0; ++i)
        if (!tsLess(ops.code(all.at(i)), searchText))
            at = i;
    // Without an exact hit the preceding node is taken: among A, B and C, searching BA stops at C
    // and steps back to B.
    QTreeWidgetItem *node = at < 0                                                  ? all.last()
                            : at > 0 && tsLess(searchText, ops.code(all.at(at))) ? all.at(at - 1)
                                                                                  : all.at(at);
    while (node->parent() && !node->isExpanded())
        node = node->parent();
    if (node->childCount() == 0 || ops.reloadFirst)
        ops.expand(node, ops.reloadFirst);
    // Becomes true only after a step down; a node found without descending is still made current.
    bool result = false;
    while (node->childCount() > 0 && ops.hasData(node->child(0)) && ops.isGroup(node)) {
        const QString code = ops.code(node);
        if (!tsLess(code, searchText) || code.size() >= searchText.size())
            break;
        tree->setCurrentItem(node);
        node->setExpanded(true);
        const int count = node->childCount();
        int k = -1;
        for (int i = 0; i < count && k < 0; ++i)
            if (!tsLess(ops.code(node->child(i)), searchText))
                k = i;
        if (k < 0) {
            k = count - 1;
        } else if (k > 0) {
            const QString child = ops.code(node->child(k));
            // Steps back if the child lies beyond the text: BBX with children BA and BC goes to
            // BA. A child that begins with the text, such as B12 for B1, is kept.
            if ((searchText.size() >= child.size() && tsLess(searchText, child)) ||
                (child.size() > searchText.size() && tsLess(searchText, child.left(searchText.size()))))
                --k;
        }
        // Among siblings with the same code, the id decides; without a match the last of them is
        // used.
        if (ops.code(node->child(k)) == searchText && id > 0)
            while (ops.id(node->child(k)) != id && k + 1 < count && ops.code(node->child(k + 1)) == searchText)
                ++k;
        node = node->child(k);
        tree->setCurrentItem(node);
        if (node->childCount() == 0)
            ops.expand(node, false);
        tree->scrollToItem(node, QAbstractItemView::PositionAtTop);
        result = true;
    }
    tree->setCurrentItem(node);
    return result;
}
