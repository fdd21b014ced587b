#include "invoicechanges.h"

#include "accountingtray.h"
#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "invoicechecks.h"
#include "invoicedays.h"
#include "servererror.h"

#include <QJsonArray>

namespace qiro::server {

namespace {

[[noreturn]] void icRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

QJsonObject icInvoiceRow(Database &db, qint64 invoiceId)
{
    return firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
}

QString icNumberOf(const QJsonObject &inv)
{
    const QString filing = text(inv.value(QStringLiteral("filing_prefix")));
    return filing.isEmpty() ? QString::number(integer(inv.value(QStringLiteral("inv_id")))) : filing;
}

bool icReceived(Database &db, const QJsonObject &inv)
{
    return integer(firstRow(db, QStringLiteral("select in_out from prefix where prefix_value = :p"),
                            {{"p", inv.value(QStringLiteral("prefix"))}})
                       .value(QStringLiteral("in_out"))) != 2;
}

// A head changes until the invoice is booked (taken over, it waits on the tray again); a
// deletion only while the accounting has not taken it over.
void icRefuseBooked(Database &db, const QJsonObject &inv, bool removal)
{
    const qint64 id = integer(inv.value(QStringLiteral("inv_id")));
    if (removal ? InvoiceTakenByBooks(db, id) : InvoiceBooked(db, id))
        icRefuse(-20005, removal ? QStringLiteral("A(z) %1 számlát már átvette a könyvelés, nem törölhető {%1}")
                                         .arg(icNumberOf(inv))
                                 : QStringLiteral("A(z) %1 számla már könyvelt, a feje nem módosítható {%1}")
                                         .arg(icNumberOf(inv)));
}

// The head's days a change may give, with the captions its refusals name them by.
struct IcHeadDay
{
    const char *column;
    QString (*name)();
};
const IcHeadDay kIcHeadDays[] = {{"perform_date", &invoicePerformDayName},
                             {"create_date", &invoiceIssueDayName},
                             {"vat_date", &invoiceVatDayName},
                             {"deadline_date", &invoiceDeadlineName}};
const char *const kIcHeadColumns[] = {"paytype_id", "memo1", "memo2", "delegat", "order_no", "bank_id"};

} // namespace

void changeInvoiceHead(Database &db, qint64 userId, qint64 invoiceId, const InvoiceHeadChange &change)
{
    const QJsonObject inv = icInvoiceRow(db, invoiceId);
    if (inv.isEmpty())
        icRefuse(-20001, QStringLiteral("A számla nem található {%1}").arg(invoiceId));
    if (isSet(inv.value(QStringLiteral("inv_st_id"))))
        icRefuse(-20004, QStringLiteral("A(z) %1 számla sztornózott, a feje nem módosítható {%1}").arg(icNumberOf(inv)));
    const bool books = !isSet(inv.value(QStringLiteral("proforma")));
    // Derive: every day given through the day rule, as the column keeps it.
    QJsonObject columns;
    for (const IcHeadDay &d : kIcHeadDays) {
        const QString column = QLatin1String(d.column);
        if (change.columns.contains(column))
            columns.insert(column, checkedInvoiceDay(change.columns.value(column), d.name(),
                                                     books && column == QLatin1String("perform_date")));
    }
    for (const char *c : kIcHeadColumns)
        if (change.columns.contains(QLatin1String(c)))
            columns.insert(QLatin1String(c), change.columns.value(QLatin1String(c)));
    for (auto it = change.columns.begin(); it != change.columns.end(); ++it)
        if (!columns.contains(it.key()))
            icRefuse(-20553, QStringLiteral("A számla fejében ez nem módosítható: %1").arg(it.key()));
    // Check: the user may change an invoice of its kind at its site, the days it stood on
    // and the days it moves to lie in open periods, and the books have not taken it yet.
    const auto after = [&](const char *column) {
        return columns.contains(QLatin1String(column)) ? columns.value(QLatin1String(column))
                                                       : inv.value(QLatin1String(column));
    };
    RequireMayChangeIssuedInvoice(db, userId, inv, IssuedInvoiceChange::HeadChange, after("perform_date"),
                                  after("vat_date"));
    if (books) {
        refuseClosedInvoiceDays(db, icReceived(db, inv), inv.value(QStringLiteral("perform_date")),
                                inv.value(QStringLiteral("vat_date")));
        icRefuseBooked(db, inv, false);
    }
    if (columns.isEmpty() && !isSet(change.firstLineBooking))
        return;
    // Write.
    // The columns named are the fixed lists' above, never a caller's text.
    QStringList sets;
    QJsonArray binds;
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        bind(it.key(), it.value());
    }
    bind(QStringLiteral("inv_id"), invoiceId);
    if (!sets.isEmpty())
        db.executeSql(QStringLiteral("update invoice set %1 where inv_id = :inv_id").arg(sets.join(QStringLiteral(", "))),
                      binds);
    if (isSet(change.firstLineBooking))
        execute(db,
                QStringLiteral("update inv_item set book_id = :b where invitem_id = (select invitem_id from "
                               "inv_item where inv_id = :i order by item_no, invitem_id limit 1)"),
                {{"b", change.firstLineBooking}, {"i", invoiceId}});
    // Stage: the accounting books the head as it now stands.
    if (books)
        PlaceInvoiceOnTray(db, invoiceId);
}

void removeInvoice(Database &db, qint64 userId, qint64 invoiceId, InvoiceRemoval kind,
                   const std::function<void(const QJsonObject &inv)> &stage)
{
    // The cancelling right before anything of the invoice is read.
    if (!userHasRight(db, userId, QStringLiteral("inv_storno")))
        icRefuse(-20111, QStringLiteral("Nincs joga számlát törölni {inv_storno}"));
    const QJsonObject inv = icInvoiceRow(db, invoiceId);
    const qint64 type = integer(inv.value(QStringLiteral("inv_type_id")));
    // The kind's own rule: what each deletion may take at all.
    switch (kind) {
    case InvoiceRemoval::Marked:
        if (inv.isEmpty() || !(text(inv.value(QStringLiteral("stornoflag"))) == QLatin1String("*") || type == 21 ||
                               type == 22 || type == 85 || type == 86))
            icRefuse(-20005, QStringLiteral("A számla nem törölhető {%1}").arg(invoiceId));
        break;
    case InvoiceRemoval::Proforma:
        if (inv.isEmpty() || !isSet(inv.value(QStringLiteral("proforma"))))
            icRefuse(-20005, QStringLiteral("Csak díjbekérő törölhető {%1}").arg(invoiceId));
        if (integer(inv.value(QStringLiteral("usr_id"))) != userId)
            icRefuse(-20005, QStringLiteral("A díjbekérőt más felhasználó állította ki, csak ő törölheti {%1}")
                               .arg(invoiceId));
        break;
    case InvoiceRemoval::Received:
        break;
    }
    // The checks of a cancellation: the cancelling right, the kind's writer's rights, the
    // user's site, its days open.
    RequireMayChangeIssuedInvoice(db, userId, inv, IssuedInvoiceChange::Removal,
                                  inv.value(QStringLiteral("perform_date")), inv.value(QStringLiteral("vat_date")));
    if (!firstRow(db,
                  QStringLiteral("select inv_id from invoice where (inv_std_id = :i or inv_st_id = :i) and inv_id <> :i "
                                 "union all select inv_id from inv_item where original_inv_id = :i and inv_id <> :i"),
                  {{"i", invoiceId}})
             .isEmpty())
        icRefuse(-20004, QStringLiteral("A(z) %1 számlára másik számla hivatkozik {%1}").arg(icNumberOf(inv)));
    icRefuseBooked(db, inv, true);
    // Stage: its waiting tray copy withdrawn, what the caller gives back, then the rows.
    WithdrawInvoiceFromTray(db, invoiceId);
    if (stage)
        stage(inv);
    execute(db, QStringLiteral("delete from inv_item where inv_id = :i"), {{"i", invoiceId}});
    execute(db, QStringLiteral("delete from invoice where inv_id = :i"), {{"i", invoiceId}});
}

} // namespace qiro::server
