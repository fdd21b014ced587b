#pragma once
// A list of user ids read as the checked records of a multi-select user lookup, for
// the CRM data module's task query when the users are checked in a plain list.

#include "framework/sqlbuilders.h"

#include <QList>

class TCrmCheckedIds : public qiro::CheckedLookup
{
public:
    explicit TCrmCheckedIds(QList<int> ids) : m_ids(std::move(ids)) {}
    QString KeyField() const override { return QStringLiteral("cus_link_id"); }
    QString ListField() const override { return QStringLiteral("cus_link_name"); }
    int CheckedCount() const override { return int(m_ids.size()); }
    QString CheckedFieldText(int index, const QString &) const override { return QString::number(m_ids.at(index)); }

private:
    QList<int> m_ids;
};
