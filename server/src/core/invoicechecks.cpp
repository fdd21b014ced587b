/*
 * Decides whether a user may issue, rewrite, cancel, credit, change or remove an invoice, and
 * stops the call by throwing when not; a caller that gets control back may go on. Two tables turn
 * the invoice's kind into the rights it needs, one for the sales writer and one for the one-amount
 * windows, and the checks choose between them by direction and kind. The larger checks then go on
 * to the invoice's own facts, such as its site, its buyer and its state. The SQL here only reads,
 * so a check can run before the caller's first write.
 */
#include "invoicechecks.h"

#include "accountingtray.h"
#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

[[noreturn]] void refuse(int code, const QString &message)
{
    // The code keeps its minus sign in the text: -20553 gives "ORA-20553: ...". The message is
    // filled in last, so a percent sign inside it is not taken for a placeholder.
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

} // namespace

qint64 requireInvoiceOfUsersSite(Database &db, qint64 userId, const QJsonObject &invoice)
{
    // A site_id that reads as zero or less counts as site 1, so an old row without a site is still
    // held to a site the user must have.
    const qint64 site = integer(invoice.value(QStringLiteral("site_id"))) > 0
                            ? integer(invoice.value(QStringLiteral("site_id")))
                            : 1;
    if (!userMaySite(db, userId, site))
        throw SecurityError(
            QStringLiteral("Access denied: the invoice %1 is of the site %2, where the user does not work")
                .arg(text(invoice.value(QStringLiteral("filing_prefix"))))
                .arg(site),
            -20403);
    // The site after the fallback, not the raw column: RequireMayRewriteSupplierInvoice compares
    // the draft's site with this value.
    return site;
}

// The groups of a need are asked together, while within one group any single right is enough. Kind
// 7 thus asks inv_edit and, besides it, either of the two type rights; kind 8 accepts only the
// first of those and kind 9 only the second.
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
    case 13: // the advance invoice with VAT
        return RightNeed{{r("W-INV_TYPE_eloleg"), r("rent_advnace_new")}};
    case 7:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_UGK"), r("W-INV_TYPE_HGK")}};
    case 8:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_UGK")}};
    case 9:
        return RightNeed{{r("inv_edit")}, {r("W-INV_TYPE_HGK")}};
    // These two kinds are also in oneAmountKindNeed with the same rights.
    // RequireMayChangeIssuedInvoice looks here first, so an outgoing one does not reach the record
    // right that RequireOneAmountInvoiceKind adds.
    case 21:
    case 85:
        return RightNeed{{r("vhc_func_elabe_recording")},
                         {r("W-INV_TYPE_nyito_be"), r("W-INV_TYPE_nyito_ki"), r("W-INV_TYPE_nyitoelo"),
                          r("W-INV_TYPE_nyitoelo_be")}};
    default:
        // No value means that this writer does not issue the kind, not that the kind is free of
        // rights; callers must try another branch or refuse.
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
    // Kept apart from the test below because this kind asks the recording right alone, with no
    // second group.
    if (kind == 86)
        return RightNeed{{QStringLiteral("vhc_func_elabe_recording")}};
    if (kind == 21 || kind == 22 || kind == 85 || kind == 87)
        return RightNeed{{QStringLiteral("vhc_func_elabe_recording")}, opening};
    // RequireSupplierInvoicePrefix and RequireMayRewriteSupplierInvoice read this empty answer the
    // other way round: for them a kind found in this table is the one to refuse.
    return std::nullopt;
}

} // namespace

void RequireOneAmountInvoiceKind(Database &db, qint64 userId, qint64 kind)
{
    // The kind is settled before any right is asked, so an unknown kind gets -20553 whatever the
    // user holds. As refuse does not return, need has a value from here on.
    const std::optional<RightNeed> need = oneAmountKindNeed(kind);
    if (!need)
        refuse(-20553, QStringLiteral("Ez a számlatípus itt nem rögzíthető {%1}").arg(kind));
    db.requireNeed(userId, *need);
    // The function rights alone are not enough: the user must also hold the record right to this
    // very kind.
    if (!userHasRecordRight(db, userId, QStringLiteral("INV_TYPE"), kind, true))
        throw SecurityError(
            QStringLiteral("Access denied: the invoice kind %1 is not written by this user").arg(kind),
            -20403);
}

RightNeed WithReversalRight(RightNeed need)
{
    // The reversal right joins the group as an alternative and the other groups stay. Kind 8
    // becomes (inv_edit or inv_storno) and W-INV_TYPE_UGK; a need without inv_edit, such as kind
    // 2's, comes back unchanged. The need is taken by value, so the caller's own is not altered.
    for (QStringList &group : need)
        if (group.contains(QLatin1String("inv_edit")))
            group << QStringLiteral("inv_storno");
    return need;
}

void RequireMayChangeIssuedInvoice(Database &db, qint64 userId, const QJsonObject &original,
                                   IssuedInvoiceChange change, const QJsonValue &perform,
                                   const QJsonValue &vatDay, qint64 buyer)
{
    // A rewrite has no flag of its own: it is what remains when all three are false, and the last
    // choice in the messages below.
    const bool reversal = change == IssuedInvoiceChange::Reversal;
    const bool removal = change == IssuedInvoiceChange::Removal;
    // This flag also decides the last step: the head change or removal of a pro-forma skips the
    // closed-day check, while a rewrite or a reversal always meets it.
    const bool inPlace = removal || change == IssuedInvoiceChange::HeadChange;
    // Asked before the original is looked at, so a user without the right gets -20111 whether or
    // not the invoice was found.
    if (reversal && !userHasRight(db, userId, QStringLiteral("inv_storno")))
        refuse(-20111, QStringLiteral("Nincs joga számlát sztornózni {inv_storno}"));
    if (removal && !userHasRight(db, userId, QStringLiteral("inv_storno")))
        refuse(-20111, QStringLiteral("Nincs joga számlát törölni {inv_storno}"));
    if (original.isEmpty())
        refuse(-20010, reversal  ? QStringLiteral("A sztornózandó számla nem található.")
                       : inPlace ? QStringLiteral("A számla nem található.")
                                 : QStringLiteral("A helyesbítendő számla nem található."));
    const QString number = text(original.value(QStringLiteral("filing_prefix")));
    // Direction comes from the prefix, and only 2 is outgoing; any other value, or a prefix with
    // no row, puts the invoice on the received side of the branches below and of the closed-day
    // check.
    const bool outgoing =
        integer(firstRow(db, QStringLiteral("select in_out from prefix where prefix_value = :p"),
                         {{"p", original.value(QStringLiteral("prefix"))}})
                    .value(QStringLiteral("in_out"))) == 2;
    // The first branch that fits the kind wins. An outgoing kind 21 takes the sales rights; an
    // outgoing kind 22 is not in that table, so its reversal, head change or removal goes to the
    // one-amount check and its rewrite is refused. Kind 10 likewise cannot be rewritten.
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
    requireInvoiceOfUsersSite(db, userId, original);
    // Only a rewrite compares the buyer, so the other changes may leave the parameter at its
    // default of 0.
    if (change == IssuedInvoiceChange::Rewrite && integer(original.value(QStringLiteral("cus_id"))) != buyer)
        refuse(
            -20105,
            QStringLiteral("A(z) %1 számla más vevőé, csak a saját vevőjének írható újra {%1}").arg(number));
    // A pro-forma is no document of the books: no close holds its head or its removal.
    if (!inPlace || !isSet(original.value(QStringLiteral("proforma"))))
        refuseClosedInvoiceDays(db, !outgoing, perform, vatDay);
}

void RequireMayCreditLineOf(Database &db, qint64 userId, const QJsonObject &original, qint64 buyer)
{
    const QString number = text(original.value(QStringLiteral("filing_prefix")));
    const qint64 kind = integer(original.value(QStringLiteral("inv_type_id")));
    // An empty original does no harm here: its values read as absent, and the test below refuses
    // it together with the received invoices and the pro-formas.
    const bool outgoing =
        integer(firstRow(db, QStringLiteral("select in_out from prefix where prefix_value = :p"),
                         {{"p", original.value(QStringLiteral("prefix"))}})
                    .value(QStringLiteral("in_out"))) == 2;
    if (original.isEmpty() || !outgoing || isSet(original.value(QStringLiteral("proforma"))))
        refuse(-20553, QStringLiteral("A jóváírt tétel nem kiállított kimenő számla tétele {%1}").arg(number));
    // A non-zero inv_st_id is the credit note that already cancelled the whole invoice, so no
    // single line of it may be credited again.
    if (integer(original.value(QStringLiteral("inv_st_id"))) != 0)
        refuse(-20103, QStringLiteral("A(z) %1 számla sztornózott, nem lehet jóváírni {%1}").arg(number));
    // The one-amount table is not consulted here: an outgoing kind 15 or 22 ends in the refusal,
    // although RequireMayChangeIssuedInvoice can let it be reversed.
    if (const std::optional<RightNeed> sales = SalesInvoiceKindNeed(kind))
        db.requireNeed(userId, WithReversalRight(*sales));
    else if (kind == 10)
        db.requireNeed(userId, {{QStringLiteral("rent_billing_bill"), QStringLiteral("rent_billing_new")}});
    else
        refuse(-20553, QStringLiteral("A(z) %1 számlatípusa (%2) itt nem írható jóvá {%1}").arg(number).arg(kind));
    requireInvoiceOfUsersSite(db, userId, original);
    if (integer(original.value(QStringLiteral("cus_id"))) != buyer)
        refuse(-20105,
               QStringLiteral("A(z) %1 számla más vevőé, csak a saját vevőjének írható jóvá {%1}").arg(number));
}

void RequireSupplierInvoicePrefix(const QJsonObject &prefix, const QString &prefixValue)
{
    const qint64 kind = integer(prefix.value(QStringLiteral("inv_type_id")));
    // Only 1 is accepted as incoming; a prefix row that is empty fails here too.
    if (integer(prefix.value(QStringLiteral("in_out"))) != 1)
        refuse(-20553,
               QStringLiteral("A(z) %1 előtag nem bejövő számla előtagja, szállítói számla nem írható rá {%1}")
                   .arg(prefixValue));
    // An incoming prefix can still number a purchase voucher (kind 15) or an opening item, which
    // belong to the one-amount window.
    if (oneAmountKindNeed(kind))
        refuse(-20553, QStringLiteral("A(z) %1 előtag számlatípusa (%2) nem szállítói számla, itt nem írható {%1}")
                           .arg(prefixValue)
                           .arg(kind));
}

void RequireMayRewriteSupplierInvoice(Database &db, qint64 userId, const QJsonObject &stored, qint64 draftSite)
{
    if (stored.isEmpty())
        refuse(-20010, QStringLiteral("A módosítandó szállítói számla nem található."));
    const QString number = text(stored.value(QStringLiteral("filing_prefix")));
    const qint64 kind = integer(stored.value(QStringLiteral("inv_type_id")));
    // Received is what the row says, or, where it says nothing, what its prefix numbers.
    qint64 inOut = integer(stored.value(QStringLiteral("in_out")));
    // The prefix is asked only where the row is silent; a row that says 2 stays outgoing whatever
    // its prefix says.
    if (inOut == 0)
        inOut = integer(firstRow(db, QStringLiteral("select in_out from prefix where prefix_value = :p"),
                                 {{"p", stored.value(QStringLiteral("prefix"))}})
                            .value(QStringLiteral("in_out")));
    if (inOut != 1 || kind <= 0 || oneAmountKindNeed(kind))
        refuse(-20553, QStringLiteral("A(z) %1 nem szállítói számla, a szállítói számla ablaka nem írhatja át {%1}")
                           .arg(number));
    // inv_st_id marks an invoice cancelled by another, inv_std_id one that is itself the credit
    // note of another; either link would no longer match if the lines were replaced.
    if (integer(stored.value(QStringLiteral("inv_st_id"))) != 0 ||
        integer(stored.value(QStringLiteral("inv_std_id"))) != 0)
        refuse(-20103, QStringLiteral("A(z) %1 számla sztornózott vagy maga jóváírás, nem írható át {%1}").arg(number));
    const qint64 site = requireInvoiceOfUsersSite(db, userId, stored);
    // A stored invoice without a site counts as site 1, so a draft for site 2 is refused even if
    // the user works at both.
    if (draftSite != site)
        refuse(-20553, QStringLiteral("A(z) %1 számla a(z) %2. telephelyé, a módosítása nem viheti át a(z) %3. "
                                      "telephelyre {%1}")
                           .arg(number)
                           .arg(site)
                           .arg(draftSite));
    if (InvoiceTakenByBooks(db, integer(stored.value(QStringLiteral("inv_id")))))
        refuse(-20005, QStringLiteral("A(z) %1 számlát már átvette a könyvelés, nem írható át {%1}").arg(number));
}

// The list is kept by hand beside the two kind tables and the rental branch: a right added there
// does not appear here by itself.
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
