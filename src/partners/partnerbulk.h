#pragma once
// Running one action over the partners chosen in the register's result, partner by
// partner, and the report of what became of each: the user learns which partners were
// changed, which were refused (and why) and which were never reached.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qiro::partners {

struct TBulkPartner
{
    int id = 0;
    QString name;
    // The row's inactive flag as the result showed it.
    bool inactive = false;
};

struct TBulkStep
{
    enum Kind
    {
        Done,   // the partner was changed
        Failed, // this partner was not changed; the next one follows
        Abort   // this partner was not changed and the rest are not tried
    };
    Kind kind = Done;
    QString reason;

    static TBulkStep ok() { return {}; }
    static TBulkStep failed(const QString &why) { return {Failed, why}; }
    static TBulkStep abort(const QString &why) { return {Abort, why}; }
};

struct TBulkReport
{
    QStringList done;
    QList<QPair<QString, QString>> failed; // name, reason
    QStringList notReached;

    bool AllDone() const { return failed.isEmpty() && notReached.isEmpty(); }
    bool AnyDone() const { return !done.isEmpty(); }
    // The success text alone when every partner was done; otherwise how many were done,
    // each failed partner with its reason and the partners not reached.
    QString Text(const QString &successText) const;
};

TBulkReport RunPartnerBulk(const QList<TBulkPartner> &partners,
                           const std::function<TBulkStep(const TBulkPartner &)> &step);

} // namespace qiro::partners
