#include "invoicechecks.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

[[noreturn]] void refuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

} // namespace

std::optional<RightNeed> SalesInvoiceKindNeed(qint64 kind)
{
    const auto r = [](const char *name) { return QString::fromLatin1(name); };
    switch (kind) {
    case 1:
    case 4:
        return RightNeed{{r("inv_edit")}};
    case 2:
    case 23:
        return RightNeed{{r("W-INV_TYPE_Szerviz")}};
    case 5:
        return RightNeed{{r("W-INV_TYPE_eloleg"), r("rent_advnace_new")}};
    case 7:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_UGK"), r("W-INV_TYPE_HGK")}};
    case 8:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_UGK")}};
    case 9:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_HGK")}};
    case 21:
    case 85:
        return RightNeed{{r("vhc_func_elabe_recording")},
                         {r("W-INV_TYPE_nyito_be"), r("W-INV_TYPE_nyito_ki"), r("W-INV_TYPE_nyitoelo"),
                          r("W-INV_TYPE_nyitoelo_be")}};
    default:
        return std::nullopt;
    }
}

namespace {

// The one-amount kinds' needs; none for a kind written elsewhere.
std::optional<RightNeed> oneAmountKindNeed(qint64 kind)
{
    // The kinds the opening invoices' window writes, and the right of the kind its list of
    // kinds offers (any one of them opens the window).
    const QStringList opening = {QStringLiteral("W-INV_TYPE_nyito_be"), QStringLiteral("W-INV_TYPE_nyito_ki"),
                                 QStringLiteral("W-INV_TYPE_nyitoelo"),
                                 QStringLiteral("W-INV_TYPE_nyitoelo_be")};
    // The purchase voucher its own right and the voucher's, the opening invoices' window the
    // recording right its save asks and one of the opening kinds' rights (the vehicle cost of
    // goods opening only the former).
    if (kind == 15)
        return RightNeed{{QStringLiteral("W-INV_TYPE_veteli_jegy")},
                         {QStringLiteral("ucar_func_invoice_create")}};
    if (kind == 86)
        return RightNeed{{QStringLiteral("vhc_func_elabe_recording")}};
    if (kind == 21 || kind == 22 || kind == 85 || kind == 87)
        return RightNeed{{QStringLiteral("vhc_func_elabe_recording")}, opening};
    return std::nullopt;
}

} // namespace

void RequireOneAmountInvoiceKind(Database &db, qint64 userId, qint64 kind)
{
    const std::optional<RightNeed> need = oneAmountKindNeed(kind);
    if (!need)
        refuse(-20553, QStringLiteral("Ez a számlatípus itt nem rögzíthető {%1}").arg(kind));
    db.requireNeed(userId, *need);
    if (!userHasRecordRight(db, userId, QStringLiteral("INV_TYPE"), kind, true))
        throw SecurityError(
            QStringLiteral("Access denied: the invoice kind %1 is not written by this user").arg(kind),
            -20403);
}

RightNeed WithReversalRight(RightNeed need)
{
    for (QStringList &group : need)
        if (group.contains(QLatin1String("inv_edit")))
            group << QStringLiteral("inv_storno");
    return need;
}

void RequireMayChangeIssuedInvoice(Database &db, qint64 userId, const QJsonObject &original,
                                   IssuedInvoiceChange change, const QJsonValue &perform,
                                   const QJsonValue &vatDay, qint64 buyer)
{
    const bool reversal = change == IssuedInvoiceChange::Reversal;
    const bool removal = change == IssuedInvoiceChange::Removal;
    const bool inPlace = removal || change == IssuedInvoiceChange::HeadChange;
    if (reversal && !userHasRight(db, userId, QStringLiteral("inv_storno")))
        refuse(-20111, QStringLiteral("Nincs joga számlát sztornózni {inv_storno}"));
    if (removal && !userHasRight(db, userId, QStringLiteral("inv_storno")))
        refuse(-20111, QStringLiteral("Nincs joga számlát törölni {inv_storno}"));
    if (original.isEmpty())
        refuse(-20010, reversal  ? QStringLiteral("A sztornózandó számla nem található.")
                       : inPlace ? QStringLiteral("A számla nem található.")
                                 : QStringLiteral("A helyesbítendő számla nem található."));
    const QString number = text(original.value(QStringLiteral("filing_prefix")));
    const bool outgoing =
        integer(firstRow(db, QStringLiteral("select in_out from prefix where prefix_value = :p"),
                         {{"p", original.value(QStringLiteral("prefix"))}})
                    .value(QStringLiteral("in_out"))) == 2;
    const qint64 kind = integer(original.value(QStringLiteral("inv_type_id")));
    if (change == IssuedInvoiceChange::Rewrite && !outgoing)
        refuse(-20553, QStringLiteral("A(z) %1 nem kimenő számla, itt nem írható újra {%1}").arg(number));
    // The writer of the kind: the sales invoices' for an outgoing one, the one-amount
    // invoices' window for a purchase voucher or an opening item; an incoming invoice has
    // reversals of its own, and its head and removal are the supplier invoices' writer's.
    if (const std::optional<RightNeed> sales = outgoing ? SalesInvoiceKindNeed(kind) : std::nullopt)
        db.requireNeed(userId, reversal || removal ? WithReversalRight(*sales) : *sales);
    else if ((reversal || inPlace) && outgoing && kind == 10)
        // A rental invoice of the rental billing, whose rights it asks.
        db.requireNeed(userId, {{QStringLiteral("rent_billing_bill"), QStringLiteral("rent_billing_new")}});
    else if ((reversal || inPlace) && oneAmountKindNeed(kind))
        RequireOneAmountInvoiceKind(db, userId, kind);
    else if (inPlace && !outgoing)
        db.requireNeed(userId, {{QStringLiteral("inv_edit")}});
    else
        refuse(-20553, QStringLiteral("A(z) %1 számlatípusa (%2) itt nem %3 {%1}")
                           .arg(number)
                           .arg(kind)
                           .arg(reversal  ? QStringLiteral("sztornózható")
                                : removal ? QStringLiteral("törölhető")
                                : inPlace ? QStringLiteral("módosítható")
                                          : QStringLiteral("írható újra")));
    const qint64 site = integer(original.value(QStringLiteral("site_id"))) > 0
                            ? integer(original.value(QStringLiteral("site_id")))
                            : 1;
    if (!userMaySite(db, userId, site))
        throw SecurityError(
            QStringLiteral("Access denied: the invoice %1 is of the site %2, where the user does not work")
                .arg(number)
                .arg(site),
            -20403);
    if (change == IssuedInvoiceChange::Rewrite && integer(original.value(QStringLiteral("cus_id"))) != buyer)
        refuse(
            -20105,
            QStringLiteral("A(z) %1 számla más vevőé, csak a saját vevőjének írható újra {%1}").arg(number));
    // A pro-forma is no document of the books: no close holds its head or its removal.
    if (!inPlace || !isSet(original.value(QStringLiteral("proforma"))))
        refuseClosedInvoiceDays(db, !outgoing, perform, vatDay);
}

CallDoor IssuedInvoiceChangeDoor(const char *why)
{
    // The vehicle and advance kinds' invoice type rights are asked too; the list of
    // function rights names none of them.
    return byData(why, {"inv_storno", "inv_edit", "W-INV_TYPE_Szerviz", "rent_advnace_new",
                        "rent_billing_bill", "rent_billing_new", "vhc_func_elabe_recording",
                        "W-INV_TYPE_nyito_be", "W-INV_TYPE_nyito_ki", "W-INV_TYPE_nyitoelo",
                        "W-INV_TYPE_nyitoelo_be", "W-INV_TYPE_veteli_jegy", "ucar_func_invoice_create"});
}

} // namespace qiro::server
