// The cash desk items query: cash document heads and items found by the criteria
// document of the query window, the reversal of a document and the
// reversing cash document of a cancelled invoice.

#include "cashqueries.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "cashdeskposting.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// The criteria the two queries share; every value goes in as a bind.
struct CqFilter
{
    // The conditions, to be joined with "and" by cqWhere. One that contains an "or" has to bring
    // its own parentheses, or it would loosen the conditions beside it.
    QStringList where;
    // One object with a name and a value per placeholder, in the form executeQuery is given. The
    // name stands without the colon it has in the statement.
    QJsonArray binds;

    void bind(const QString &name, const QJsonValue &value)
    {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
};

// Blanks around a criterion are dropped, so a field holding nothing but spaces counts as not
// filled in by the isEmpty tests below.
QString cqText(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QString::fromLatin1(name))).trimmed();
}

// "1,2,3" as integers; anything else in the list is refused rather than placed into the
// statement.
QList<qint64> cqIdList(const QString &list, const char *what)
{
    // Empty parts are skipped and blanks around a number are allowed: "1,, 2" gives 1 and 2, and
    // an empty text gives an empty list. One bad part, as in "1,x", refuses the whole list, since
    // leaving it out would quietly change what is searched.
    QList<qint64> ids;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás %1: %2").arg(QLatin1String(what), part),
                                -20001);
        ids << id;
    }
    return ids;
}

// The site condition the window builds ("site_id = 3", "site_id in(1,2)"): only the site
// ids are taken from it.
QList<qint64> cqSites(const QString &condition)
{
    // Case and spacing are evened out before the form is compared: "Site_ID IN (1, 2)" becomes
    // "site_idin(1,2)".
    QString c = condition.simplified().toLower();
    if (c.isEmpty())
        return {};
    c.remove(u' ');
    // The prefix "site_id=" is 8 characters long, so what follows it is the id.
    if (c.startsWith(QLatin1String("site_id=")))
        return cqIdList(c.mid(8), "telephely");
    // The prefix is 10 characters and the closing bracket one more, hence the 11: "site_idin(1,2)"
    // has 14 characters, and the 3 from position 10 on are "1,2".
    if (c.startsWith(QLatin1String("site_idin(")) && c.endsWith(u')'))
        return cqIdList(c.mid(10, c.size() - 11), "telephely");
    throw DatabaseError(QStringLiteral("ORA-20001: Hibás telephely feltétel: %1").arg(condition), -20001);
}

// Writes a placeholder per id: column r.site_id, prefix "site" and ids 4 and 7 give "r.site_id in
// (:site0,:site1)", with 4 and 7 bound. The prefix must not be used twice in one filter, or the
// names would collide. Callers skip the call when their list is empty, as an empty one would leave
// nothing between the brackets.
void cqIn(CqFilter &f, const QString &column, const QString &prefix, const QList<qint64> &ids)
{
    QStringList names;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString name = prefix + QString::number(i);
        names << u':' + name;
        f.bind(name, ids.at(i));
    }
    f.where << QStringLiteral("%1 in (%2)").arg(column, names.join(u','));
}

// The criteria both queries read; `d` is the head, `i` an item of it in the item query.
void cqCommon(CqFilter &f, const QJsonObject &doc, bool itemQuery)
{
    // The dates arrive as the client shows them, so its own date format travels in the same
    // document and is needed to read them.
    const QString format = cqText(doc, "ShortDateFormat");
    // Adds one bound of the period. An empty field sets no bound, but an unreadable date is
    // refused, because dropping it would widen the search without telling the user. The time of
    // day is cut from the document's date: one written on 31 March at 15:20 is still found with an
    // upper bound of 31 March.
    const auto date = [&](const char *name, const char *op, const char *bindName) {
        const QString shown = cqText(doc, name);
        if (shown.isEmpty())
            return;
        const QDate day = clientDate(shown, format);
        if (!day.isValid())
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(shown), -20001);
        f.where
            << QStringLiteral("date(d.document_date) %1 :%2").arg(QLatin1String(op), QLatin1String(bindName));
        f.bind(QLatin1String(bindName), day.toString(Qt::ISODate));
    };
    date("date_from", ">=", "date_from");
    date("date_to", "<=", "date_to");
    // 1 and 2 pick receipts or payments; another value leaves both directions in.
    const qint64 inOut = integer(memberOf(doc, QStringLiteral("in_out")));
    if (inOut == 1 || inOut == 2) {
        f.where << QStringLiteral("d.in_out = :in_out");
        f.bind(QStringLiteral("in_out"), inOut);
    }
    // Finds the text anywhere in the number, in either case: "12" matches "P-0123". As the text
    // becomes part of a like pattern, a % or _ typed into it works as a wildcard.
    if (const QString number = cqText(doc, "document_number"); !number.isEmpty()) {
        f.where << QStringLiteral("upper(d.document_number) like upper(:docnum)");
        f.bind(QStringLiteral("docnum"), u'%' + number + u'%');
    }
    if (const QString memo = cqText(doc, "memo"); !memo.isEmpty()) {
        f.where << QStringLiteral("upper(nvl(d.memo, ' ')) like upper(:memo)");
        f.bind(QStringLiteral("memo"), u'%' + memo + u'%');
    }
    if (const qint64 customer = integer(memberOf(doc, QStringLiteral("customer_id"))); customer > 0) {
        f.where << QStringLiteral("d.cus_id = :cus");
        f.bind(QStringLiteral("cus"), customer);
    }
    // The item query tests the row it returns. The head query asks whether a matching item exists
    // instead of joining the items, so a document with three matching items is still listed once.
    // The project, title and manual rate criteria below follow the same pattern.
    if (const QString inv = cqText(doc, "inv_number"); !inv.isEmpty()) {
        f.where << (itemQuery ? QStringLiteral("upper(nvl(i.ref_document_number, ' ')) like upper(:inv)")
                              : QStringLiteral(
                                    "exists (select 1 from cash_doc_cache_item x where x.document_guid = "
                                    "d.document_guid and upper(x.ref_document_number) like upper(:inv))"));
        f.bind(QStringLiteral("inv"), u'%' + inv + u'%');
    }
    const double from = decimalNumber(memberOf(doc, QStringLiteral("value_from")));
    const double to = decimalNumber(memberOf(doc, QStringLiteral("value_to")));
    // Amounts are compared without their sign, so that a reversal is found by its size: with a
    // lower bound of 100, a document of -150 is in the list. The head query measures the whole
    // document, the item query each item.
    const QString amount =
        itemQuery ? QStringLiteral("abs(i.item_amount_f)") : QStringLiteral("abs(d.document_amount)");
    // 0 stands for a bound that was not given, in this test and in the upper one.
    if (from != 0) {
        f.where << amount + QStringLiteral(" >= :vfrom");
        f.bind(QStringLiteral("vfrom"), from);
    }
    if (to != 0) {
        f.where << amount + QStringLiteral(" <= :vto");
        f.bind(QStringLiteral("vto"), to);
    }
    // A chosen desk wins over the site condition, which is then not even parsed. The site belongs
    // to the desk's row, so both column lists have to join ptar_rogz as r.
    if (const qint64 desk = integer(memberOf(doc, QStringLiteral("cash_desk_id"))); desk > 0) {
        f.where << QStringLiteral("d.ptar_id = :desk");
        f.bind(QStringLiteral("desk"), desk);
    } else if (const QList<qint64> sites = cqSites(cqText(doc, "all_site")); !sites.isEmpty()) {
        cqIn(f, QStringLiteral("r.site_id"), QStringLiteral("site"), sites);
    }
    if (const QString project = cqText(doc, "project_id"); !project.isEmpty()) {
        const QString match = QStringLiteral("%1.project_guid = :proj");
        // The alias as text: a bare character would be taken for its code.
        f.where << (itemQuery ? match.arg(QStringLiteral("i"))
                              : QStringLiteral(
                                    "exists (select 1 from cash_doc_cache_item x where x.document_guid = "
                                    "d.document_guid and ") +
                                    match.arg(QStringLiteral("x")) + u')');
        f.bind(QStringLiteral("proj"), project);
    }
    if (const QList<qint64> titles = cqIdList(cqText(doc, "pretence_ids"), "jogcím"); !titles.isEmpty()) {
        if (itemQuery) {
            cqIn(f, QStringLiteral("i.pretence_id"), QStringLiteral("pret"), titles);
        } else {
            // A filter of its own, because the condition has to be wrapped into the exists before
            // it joins the others. cqIn adds exactly one condition to it, which is the one taken
            // with first(). Its binds are then moved over to the outer filter; without them the
            // placeholders in the wrapped text would have no values.
            CqFilter inner;
            cqIn(inner, QStringLiteral("x.pretence_id"), QStringLiteral("pret"), titles);
            f.where << QStringLiteral("exists (select 1 from cash_doc_cache_item x where x.document_guid = "
                                      "d.document_guid and ") +
                           inner.where.first() + u')';
            for (const QJsonValue &b : inner.binds)
                f.binds.append(b);
        }
    }
    if (cqText(doc, "manual_rate").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
        f.where << (itemQuery ? QStringLiteral("i.is_rate_manual = 'y'")
                              : QStringLiteral(
                                    "exists (select 1 from cash_doc_cache_item x where x.document_guid = "
                                    "d.document_guid and x.is_rate_manual = 'y')"));
}

// The head columns of the query window; the markers are the caller's words.
const char kCqHeadColumns[] =
    "select d.document_number BIZSZ, d.cash_machine_num, c.cus_name CUS_NAME, d.document_date, "
    "d.document_amount, "
    "d.document_amount_curr, cu.iso_code ISO_CODE, case d.in_out when 1 then :in_str else :out_str end "
    "in_out_desc, "
    "d.memo, nvl(d.print_count, 0) document_print_count, u.displayname UGYN, "
    "case when r.site_id = :own_site then '-' else nvl(s.code, '?') end SITE_CODE, "
    "case when d.original_document_guid is not null then :stornostr when d.storno_guid is not null then "
    ":stornozottstr end STORNO, case when d.storno_guid is not null then :stornozottstr end STORNOZOTT, "
    "d.cash_reg_paid_by_cash, d.cash_reg_paid_by_card_amount, d.document_guid guid, d.ptar_id tid, "
    "r.ptar_nev pnev, "
    "d.in_out, case d.in_out when 1 then 'J' else 'T' end beki, d.currency_id, "
    "case when exists (select 1 from cash_doc_cache_item x where x.document_guid = d.document_guid and "
    "(x.is_settlement_advance_payment = 'I' or x.settlement_advance_paym_guid is not null)) then 1 else 0 "
    "end dep, nvl(d.wkf_id, 0) wkf_id, "
    "nvl((select max(x.inv_id) from cash_doc_cache_item x where x.document_guid = d.document_guid), 0) "
    "inv_id, "
    "nvl((select max(v.in_out) from cash_doc_cache_item x, invoice v where x.document_guid = d.document_guid "
    "and "
    "v.inv_id = x.inv_id), 0) inv_in_out, case d.is_receipt_document when 'y' then 'y' end is_receipt, "
    "d.is_manually_recorded_document, d.original_document_guid, r.cashmachine, d.cash_reg_number, "
    "u.displayname ugyn "
    "from cash_doc_cache d join ptar_rogz r on r.ptar_id = d.ptar_id left join customer c on c.cus_id = "
    "d.cus_id "
    "left join currency cu on cu.currency_id = d.currency_id left join users u on u.user_id = "
    "d.create_user_id "
    "left join site s on s.site_id = r.site_id";

// For an item of kind T on a receipt the two amount columns change sign, while BEFIZ and KIFIZ
// show the stored amount by direction: a stored 500 appears as -500 in item_amount_curr_f and as
// 500 in BEFIZ. An item's own customer and currency go before those of its document. The names d,
// i and r are used by the conditions of cqCommon and have to stay.
const char kCqItemColumns[] =
    "select i.ref_document_number, i.item_description, i.booking_code, i.pretence_description, "
    "case when i.item_kind = 'T' and d.in_out = 1 then -i.item_amount_f else i.item_amount_f end "
    "item_amount_f, "
    "case when i.item_kind = 'T' and d.in_out = 1 then -i.item_amount_curr_f else i.item_amount_curr_f end "
    "item_amount_curr_f, nvl(ic.cus_name, c.cus_name) cus_name, p.proj_name, d.document_number, "
    "d.document_date, "
    "cu.iso_code currency_iso_code, d.in_out, i.guid, d.ptar_id cash_desk_id, r.ptar_nev cash_desk_name, "
    "case when d.in_out = 1 then i.item_amount_curr_f else 0 end BEFIZ, "
    "case when d.in_out = 2 then i.item_amount_curr_f else 0 end KIFIZ "
    "from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid "
    "join ptar_rogz r on r.ptar_id = d.ptar_id left join customer c on c.cus_id = d.cus_id "
    "left join customer ic on ic.cus_id = i.customer_id "
    "left join currency cu on cu.currency_id = nvl(i.currency_id, d.currency_id) "
    "left join projects p on p.proj_id = i.project_guid";

// Gives an empty text when there are no conditions, so that the statement does not end in a bare
// "where". The leading space matters, as the column lists do not end in one.
QString cqWhere(const CqFilter &f)
{
    return f.where.isEmpty() ? QString() : QStringLiteral(" where ") + f.where.join(QStringLiteral(" and "));
}

// The document heads, one row per document: the shared criteria first, then those that the head
// list alone knows. The select list has placeholders of its own, which are bound at the end.
QJsonValue cqHeads(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    CqFilter f;
    cqCommon(f, doc, false);
    // A document number or an invoice number without dates searches the working year.
    if (const qint64 year = integer(memberOf(doc, QStringLiteral("pyear"))); year > 0) {
        // The year is taken from the document's date, and it narrows the result together with any
        // date bounds given, rather than replacing them.
        f.where << QStringLiteral("cast(strftime('%Y', d.document_date) as integer) = :pyear");
        f.bind(QStringLiteral("pyear"), year);
    }
    // The closing window's documents a closing has not taken in yet.
    if (cqText(doc, "not_closed").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
        f.where << QStringLiteral("d.cash_reg_closing_id is null and nvl(d.closed_flag, 'n') <> 'y'");
    const QString manual = cqText(doc, "manually_recorded_document").toUpper();
    if (manual == QLatin1String("Y"))
        f.where << QStringLiteral("d.is_manually_recorded_document is not null");
    else if (manual == QLatin1String("N"))
        f.where << QStringLiteral("d.is_manually_recorded_document is null");
    // These four words stand in the select list and not in a condition, so they are bound whatever
    // the criteria are, even when the client sent them empty.
    for (const char *name : {"in_str", "out_str", "stornostr", "stornozottstr"})
        f.bind(QLatin1String(name), cqText(doc, name));
    // Also a placeholder of the select list: desks of the session's own site show "-" in
    // SITE_CODE, the others show their site's code.
    f.bind(QStringLiteral("own_site"), ctx.session.siteId);
    return db.executeQuery(
        QLatin1String(kCqHeadColumns) + cqWhere(f) + QStringLiteral(" order by d.document_number"), f.binds);
}

// The items with the data of their document, one row per item. It takes the same criteria as the
// heads, but cqCommon is told to test the item itself where the head query would look for a
// matching one.
QJsonValue cqItems(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    CqFilter f;
    cqCommon(f, doc, true);
    if (cqText(doc, "deposit").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
        f.where << QStringLiteral(
            "(i.is_settlement_advance_payment = 'I' or i.settlement_advance_paym_guid is not null)");
    // The cash desk report: the desks of the own site when none is chosen, in date or in
    // document-number order within each desk.
    if (cqText(doc, "self_site").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
        // Comes on top of the desk or site condition from cqCommon; both have to hold, so a chosen
        // desk of another site gives an empty list.
        f.where << QStringLiteral("r.site_id = :self_site");
        f.bind(QStringLiteral("self_site"), ctx.session.siteId);
    }
    const QJsonValue order = memberOf(doc, QStringLiteral("order_by"));
    // Without the member the list runs by document number across the desks. A value of 1 groups it
    // by desk and then by number, and another value by desk, date and number. The item's line
    // number comes last in each case and keeps the lines of a document in their order.
    const QString orderBy = order.isUndefined() ? QStringLiteral(" order by d.document_number, i.sorsz")
                            : integer(order) == 1
                                ? QStringLiteral(" order by d.ptar_id, d.document_number, i.sorsz")
                                : QStringLiteral(" order by d.ptar_id, d.document_date, "
                                                 "d.document_number, i.sorsz");
    return db.executeQuery(QLatin1String(kCqItemColumns) + cqWhere(f) + orderBy, f.binds);
}

// Upper case and in braces, the same form the item insert of cqStorno builds in SQL, so that the
// two kinds of guid look alike in the tables.
QString cqNewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The reversal: a document of the same desk, kind and currency with every amount negated,
// linked both ways to the original. Refused for a document reversed already or itself a
// reversal (-20101), for one a closing took in (-20104), and for one that would take the
// desk below zero (-20112).
QJsonObject cqStorno(Database &db, const QJsonObject &doc, qint64 userId, qint64 terminalId)
{
    const QString guid = cqText(doc, "pguid");
    // The desk's name is read along with the head because the refusal for lack of money names the
    // desk.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select d.*, r.ptar_nev from cash_doc_cache d join ptar_rogz r on r.ptar_id = "
                       "d.ptar_id where d.document_guid = :g"),
        {{"g", guid}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen pénztárbizonylat: %1").arg(guid), -20001);
    const QString number = text(head.value(QStringLiteral("document_number")));
    // storno_guid marks a document that was reversed, original_document_guid one that is a
    // reversal. Testing both keeps a pair from growing into a chain.
    if (isSet(head.value(QStringLiteral("storno_guid"))) ||
        isSet(head.value(QStringLiteral("original_document_guid"))))
        throw DatabaseError(QStringLiteral("ORA-20101: A(z) %1 bizonylat már stornózott").arg(number),
                            -20101);
    // Either mark is enough to count as closed. The closing's totals were stored from its
    // documents, so a document it holds must not be reversed afterwards as if it were still open.
    if (isSet(head.value(QStringLiteral("cash_reg_closing_id"))) ||
        text(head.value(QStringLiteral("closed_flag"))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
        throw DatabaseError(QStringLiteral("ORA-20104: A(z) %1 bizonylat lezárt időszakban van").arg(number),
                            -20104);
    const qint64 desk = integer(head.value(QStringLiteral("ptar_id")));
    // Reversing a receipt takes money out of the desk; reversing a payment puts it back and needs
    // no check. With 100 in the desk, a receipt of 150 would leave -50 and is refused; with 150 it
    // would leave 0 and passes. The margin of 0.005 absorbs rounding in the floating point
    // amounts.
    if (integer(head.value(QStringLiteral("in_out"))) == 1) {
        const double amount = decimalNumber(head.value(QStringLiteral("document_amount_curr")));
        if (CashDeskBalance(db, desk) - amount < -0.005)
            throw DatabaseError(QStringLiteral("ORA-20112: Nincs elég pénz a pénztárban (%1)")
                                    .arg(text(head.value(QStringLiteral("ptar_nev")))),
                                -20112);
    }
    // The caller may give the number. Otherwise it is made from the original's: "P-12" becomes
    // "P-12-s".
    QString stornoNumber = cqText(doc, "pstorno_doc_number");
    if (stornoNumber.isEmpty())
        stornoNumber = number + QStringLiteral("-s");
    // The reason is attached directly to the original's memo, and the whole is cut to 400
    // characters, so with a long memo it is the end of the reason that gets lost.
    const QString memo = (text(head.value(QStringLiteral("memo"))) + cqText(doc, "pmemo")).left(400);
    // Made before the first write, since the new head, its items, the link in the original, the
    // log and the answer all carry it.
    const QString newGuid = cqNewGuid();
    // The copy, the links and the log entry belong together: a reversal without the mark on its
    // original would let the same document be reversed again.
    inSavepoint(db, QStringLiteral("cash_storno"), [&] {
        // The direction is kept and the amounts are negated, so a reversed receipt of 500 stays
        // among the receipts as -500 and the two sum to 0. The date and the year are those of the
        // reversal, not of the original. The closing columns are not copied, as the new document
        // has not been through a closing.
        execute(db,
                QStringLiteral(
                    "insert into cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, "
                    "currency_id, "
                    "document_amount, document_amount_curr, create_user_id, memo, cus_id, document_number, "
                    "document_date, print_count, is_manually_recorded_document, doc_year, "
                    "original_document_guid) "
                    "select :ng, ptar_id, document_format_id, in_out, currency_id, -document_amount, "
                    "-document_amount_curr, :u, :memo, cus_id, :num, :now, 0, is_manually_recorded_document, "
                    "cast(strftime('%Y', :now) as integer), document_guid from cash_doc_cache where "
                    "document_guid = :g"),
                {{"ng", newGuid},
                 {"u", userId},
                 {"memo", memo},
                 {"num", stornoNumber},
                 {"now", ServerNowText()},
                 {"g", guid}});
        execute(
            db,
            QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                           "item_amount_curr_f, "
                           "item_description, ref_document_number, guid, item_kind, currency_id, "
                           "rate_amount, booking_code, "
                           "pretence_id, pretence_description, customer_id, project_guid) "
                           "select (select nvl(max(item_id), 0) from cash_doc_cache_item) + sorsz, :ng, "
                           "sorsz, -item_amount_f, "
                           "-item_amount_curr_f, nvl(:descr, item_description), ref_document_number, "
                           "'{' || upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) || '-4' || "
                           "substr(upper(hex(randomblob(2))), 2) || '-8' || "
                           "substr(upper(hex(randomblob(2))), 2) || '-' || "
                           "upper(hex(randomblob(6))) || '}', item_kind, currency_id, rate_amount, "
                           "booking_code, pretence_id, "
                           "pretence_description, customer_id, project_guid from cash_doc_cache_item where "
                           "document_guid = :g"),
            {{"ng", newGuid},
             {"descr", text(memberOf(doc, QStringLiteral("pitem_description"))).isEmpty()
                           ? QJsonValue()
                           : QJsonValue(cqText(doc, "pitem_description"))},
             {"g", guid}});
        // The way back from the original to its reversal, and the mark that the check at the top
        // looks for when the same document is sent again.
        execute(db, QStringLiteral("update cash_doc_cache set storno_guid = :ng where document_guid = :g"),
                {{"ng", newGuid}, {"g", guid}});
        // The original's change log tells who reversed it and from where.
        const QString logGuid = cqNewGuid();
        // Logged under the number of the original, as it is the document that was changed. A
        // session without a terminal leaves that column null.
        execute(db,
                QStringLiteral(
                    "insert into cash_document_log_head (guid, cash_document_number, usr_id, terminal_id, "
                    "modify_date) values (:lg, :num, :u, :t, :now)"),
                {{"lg", logGuid},
                 {"num", number},
                 {"u", userId},
                 {"t", keyOrNull(terminalId)},
                 {"now", ServerNowText()}});
        // One changed field, storno_guid, from null to the new document's guid; log_head_guid ties
        // it to the head written just before.
        execute(db,
                QStringLiteral(
                    "insert into cash_document_log_item (id, log_head_guid, action, item_no, fieldname, "
                    "old_value, new_value) values (:id, :lg, 'U', null, 'storno_guid', null, :ng)"),
                {{"id", nextKey(db, "cash_document_log_item", "id")}, {"lg", logGuid}, {"ng", newGuid}});
    });
    return QJsonObject{{QStringLiteral("NEW_GUID"), newGuid}};
}

// Registers the methods the client calls by name. Each takes its criteria as a document in the
// first parameter and works on an empty one when there is none. The head query is not among them:
// it is reached through cashDocumentQuery.
void setupCashQuery(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("cash_document.get_cache_document_and_item_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return cqItems(db, ctx, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
                          });
    server.registerMethod(QStringLiteral("cash_document.cash_document_storno"), anyRightOf({"cashier_storno"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // Checked again with the session's user before anything is read or
                              // written, in addition to the right named at the registration.
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("cashier_storno")});
                              // The user is the session's, whatever id the document carries.
                              return QJsonValue(cqStorno(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject(),
                                                         ctx.session.userId, ctx.session.terminalId));
                          });
    // The advances paid out in the period (of a desk, or of every desk) still not taken
    // back in full, with what was taken back so far.
    server.registerMethod(
        QStringLiteral("cash_document.get_cash_deposit_list"), anyRightOf({"penzt_lekerd"}), [&db](RpcContext &ctx, const QJsonArray &p) {
            requireOneRight(db, ctx.session.userId, {QStringLiteral("penzt_lekerd")});
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            const QString format = cqText(doc, "ShortDateFormat");
            const QDate from = clientDate(cqText(doc, "dattol"), format);
            const QDate to = clientDate(cqText(doc, "datig"), format);
            // Both ends of the period are required here, unlike in cqCommon, where a missing date
            // leaves that side open.
            if (!from.isValid() || !to.isValid())
                throw DatabaseError(QStringLiteral("ORA-20001: Hibás időszak"), -20001);
            // An advance is an item that others refer to by its guid when it is taken back. For
            // 1000 paid out, with 300 and 200 taken back, BEFIZ is 500, KIFIZ 1000 and MARADV 500.
            // The period limits the advances and not what was taken back, so a later return counts
            // as well. The outer select is there to filter on MARADV by its name; sums within
            // 0.005 count as settled. A desk of 0 means all desks.
            return QJsonValue(db.executeQuery(
                QStringLiteral(
                    "select * from (select cast(nvl(i.customer_id, d.cus_id) as text) cus_code, "
                    "nvl(c.cus_name, '-') "
                    "Cus_name, r.ptar_nev pnev, d.document_number, d.document_date, i.item_description SZOV, "
                    "nvl((select sum(s.item_amount_f) from cash_doc_cache_item s where "
                    "s.settlement_advance_paym_guid = "
                    "i.guid), 0) BEFIZ, i.item_amount_f KIFIZ, i.item_amount_f - nvl((select "
                    "sum(s.item_amount_f) from "
                    "cash_doc_cache_item s where s.settlement_advance_paym_guid = i.guid), 0) MARADV "
                    "from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid "
                    "join ptar_rogz r on r.ptar_id = d.ptar_id left join customer c on c.cus_id = "
                    "nvl(i.customer_id, "
                    "d.cus_id) where i.item_kind = 'T' and i.is_settlement_advance_payment = 'I' and "
                    "date(d.document_date) between :from and :to and (:desk = 0 or d.ptar_id = :desk)) "
                    "where MARADV > 0.005 order by Cus_name, document_date"),
                bindList({{"from", from.toString(Qt::ISODate)},
                          {"to", to.toString(Qt::ISODate)},
                          {"desk", integer(memberOf(doc, QStringLiteral("cash_desk_id")))}})));
        });
    // Goes from the invoice to the documents with an item for it, and from those to the documents
    // that name one of them as their original.
    server.registerMethod(QStringLiteral("invoice_document.get_invoiice_storno_cash_guid"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
                              // max() picks a single guid when several documents were reversed,
                              // and it returns a row even when there is none, with g null in it.
                              const QJsonObject row = firstRow(
                                  db,
                                  QStringLiteral("select max(d.document_guid) g from cash_doc_cache d where "
                                                 "d.original_document_guid in (select x.document_guid from "
                                                 "cash_doc_cache_item x where x.inv_id = :inv)"),
                                  {{"inv", integer(memberOf(doc, QStringLiteral("pid")))}});
                              return QJsonValue(text(row.value(QStringLiteral("g"))));
                          });
}

} // namespace

// The way into the head query from outside, as cqHeads itself is local to its unnamed namespace.
// It checks no right of its own, so that is left to the caller.
QJsonValue cashDocumentQuery(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    return cqHeads(db, ctx, doc);
}

// Hands the setup function over under the area's name; the function itself stays local and is not
// called directly here.
const AreaRegistration cashQueryArea("financecashquery", &setupCashQuery);

} // namespace qiro::server
