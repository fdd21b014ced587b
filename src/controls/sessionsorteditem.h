#pragma once
// A list item that a sorting list orders by the session language's rules: Qt's own
// items compare by the machine's locale, so the same list would come out in another
// order on a workstation set to Hungarian than on one set to C or English.

#include "base/sessionlocale.h"

#include <QListWidgetItem>

class TSessionSortedListItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override
    {
        return qiro::SessionCollator().compare(text(), other.text()) < 0;
    }
};
