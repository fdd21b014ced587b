#include "invoicechanges.h"

#include "accountingtray.h"
#include "arearows.h"
#include "bookrules.h"
#include "customeraccountitems.h"
#include "database.h"
#include "invoicechecks.h"
#include "invoicedays.h"
#include "servererror.h"

#include <QJsonArray>

#include <algorithm>
#include <iterator>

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

namespace {

const char *const kIcOneAmountHead[] = {
    "perform_date", "vat_date",    "create_date", "deadline_date", "paytype_id",  "cus_id",        "site_id",
    "order_no",     "memo1",       "inv_value",   "tax_value",     "curr_netto",  "curr_vat",      "to_pay",
    "gross_value",  "currency_id", "rate",        "book_id",       "export_type", "filing_prefix", "usr_id"};
const char *const kIcOneAmountLine[] = {"art_name",  "book_id",    "price",    "curr_price", "netto",
                                        "tax_value", "curr_netto", "curr_vat", "tax_id",     "order_no"};

// The statement's set list and binds of the columns given, each one of the fixed list (a
// column the list lacks is refused): the columns named are never a caller's text.
template <size_t N>
QStringList icSets(const QJsonObject &given, const char *const (&allowed)[N], QJsonArray &binds)
{
    QStringList sets;
    for (auto it = given.begin(); it != given.end(); ++it) {
        if (std::none_of(std::begin(allowed), std::end(allowed),
                         [&](const char *c) { return it.key() == QLatin1String(c); }))
            icRefuse(-20553, QStringLiteral("A számlában ez nem módosítható: %1").arg(it.key()));
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        binds.append(QJsonObject{{QStringLiteral("name"), it.key()}, {QStringLiteral("value"), it.value()}});
    }
    return sets;
}

} // namespace

void changeOneAmountInvoice(Database &db, qint64 userId, qint64 invoiceId,
                            const std::function<OneAmountInvoiceChange(const QJsonObject &inv)> &derive)
{
    const QJsonObject inv = icInvoiceRow(db, invoiceId);
    if (inv.isEmpty())
        icRefuse(-20010, QStringLiteral("A számla nem található {%1}").arg(invoiceId));
    // Check: neither cancelled nor a credit note; the kind the user writes, at his site; not
    // booked, nor of a period closed since it was written, whatever day it would move to.
    if (isSet(inv.value(QStringLiteral("inv_st_id"))) || isSet(inv.value(QStringLiteral("inv_std_id"))))
        icRefuse(-20121, QStringLiteral("Sztornózott számla nem módosítható {%1}").arg(invoiceId));
    RequireOneAmountInvoiceKind(db, userId, integer(inv.value(QStringLiteral("inv_type_id"))));
    requireInvoiceOfUsersSite(db, userId, inv);
    icRefuseBooked(db, inv, false);
    refuseClosedDay(db, bookDay(inv.value(QStringLiteral("perform_date"))), CloseScope::ReceivedInvoice);
    // Derive; an invoice moved to another site moves to one of the user's.
    const OneAmountInvoiceChange change = derive(inv);
    if (change.head.contains(QStringLiteral("site_id")))
        requireSite(db, userId, integer(change.head.value(QStringLiteral("site_id"))));
    // Write: the head, then its line.
    QJsonArray headBinds;
    QStringList sets = icSets(change.head, kIcOneAmountHead, headBinds);
    if (change.head.contains(QStringLiteral("cus_id")))
        sets << QStringLiteral(
            "cus_version_id = (select max(cus_version_id) from cus_history where cus_id = :cus_id)");
    headBinds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("inv_id")},
                                 {QStringLiteral("value"), invoiceId}});
    if (!sets.isEmpty())
        db.executeSql(QStringLiteral("update invoice set %1 where inv_id = :inv_id")
                          .arg(sets.join(QStringLiteral(", "))),
                      headBinds);
    QJsonArray lineBinds;
    const QStringList lineSets = icSets(change.line, kIcOneAmountLine, lineBinds);
    lineBinds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("inv_id")},
                                 {QStringLiteral("value"), invoiceId}});
    if (!lineSets.isEmpty())
        db.executeSql(QStringLiteral("update inv_item set %1 where inv_id = :inv_id")
                          .arg(lineSets.join(QStringLiteral(", "))),
                      lineBinds);
    // Stage.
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
    RemoveInvoiceFromCustomerAccount(db, invoiceId);
    if (stage)
        stage(inv);
    execute(db, QStringLiteral("delete from inv_item where inv_id = :i"), {{"i", invoiceId}});
    execute(db, QStringLiteral("delete from invoice where inv_id = :i"), {{"i", invoiceId}});
}

} // namespace qiro::server
