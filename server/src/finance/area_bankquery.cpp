// The bank data query: booked statement heads and items found by the criteria document
// of the query window, one statement by its guid (the event log's entry), and the resend
// of a statement to the synchronisation.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Collects SQL conditions and the values for their placeholders side by side. A condition with a
// placeholder needs a bind of the same name. Because bqHeadList pours the binds of one filter into
// another, the names used by bqHeads and bqItems must stay distinct.
struct BqFilter
{
    QStringList where;
    QJsonArray binds;
    void bind(const QString &name, const QJsonValue &value)
    {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
    // Gives empty text when there is no condition, so the query then runs over everything. The
    // leading space matters, as the result is appended directly to the select text.
    QString clause() const
    {
        return where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    }
};

// Reads one criterion as trimmed text, so a field holding only spaces counts as not filled in.
QString bqText(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QString::fromLatin1(name))).trimmed();
}

// The head criteria on the statement `h` and its account `b`.
void bqHeads(BqFilter &f, const QJsonObject &doc)
{
    // Zero, negative or missing means no bank was chosen, and the condition is left out.
    if (const qint64 bank = integer(memberOf(doc, QStringLiteral("bank_id"))); bank > 0) {
        f.where << QStringLiteral("h.bank_account_id = :bank");
        f.bind(QStringLiteral("bank"), bank);
    }
    // The serial is compared as a number. Text that is not a number converts to 0 and is treated
    // like an empty field, so it does not narrow the list.
    if (const QString serial = bqText(doc, "bank_serial"); !serial.isEmpty() && serial.toLongLong() != 0) {
        f.where << QStringLiteral("h.document_number_external = :serial");
        f.bind(QStringLiteral("serial"), serial.toLongLong());
    }
    // The dates come as the user sees them, so the client's own date format travels in the same
    // document and is needed to read them.
    const QString format = bqText(doc, "ShortDateFormat");
    // The criterion's name doubles as its placeholder, giving "date(h.document_date) >=
    // :date_from". Both ends are included, and date() drops the time of day, so a statement of
    // 14:20 on the last day still matches date_to.
    for (const auto &[name, op] : {std::pair{"date_from", ">="}, std::pair{"date_to", "<="}}) {
        const QString shown = bqText(doc, name);
        if (shown.isEmpty())
            continue;
        const QDate day = clientDate(shown, format);
        // A date that cannot be read stops the query; ignoring it would show a wider list than the
        // user asked for.
        if (!day.isValid())
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(shown), -20001);
        f.where << QStringLiteral("date(h.document_date) %1 :%2").arg(QLatin1String(op), QLatin1String(name));
        f.bind(QLatin1String(name), day.toString(Qt::ISODate));
    }
}

// The item criteria on the item `i`.
void bqItems(BqFilter &f, const QJsonObject &doc)
{
    if (const qint64 customer = integer(memberOf(doc, QStringLiteral("customer_id"))); customer > 0) {
        f.where << QStringLiteral("i.customer_id = :cus");
        f.bind(QStringLiteral("cus"), customer);
    }
    // Finds the typed text anywhere in either column, ignoring case. It goes into a like pattern,
    // so a percent sign or underscore typed by the user works as a wildcard.
    if (const QString inv = bqText(doc, "invoice_number"); !inv.isEmpty()) {
        f.where << QStringLiteral("(upper(nvl(i.variable_symbol, ' ')) like upper(:inv) or "
                                  "upper(nvl(i.filing_prefix, ' ')) like upper(:inv))");
        f.bind(QStringLiteral("inv"), u'%' + inv + u'%');
    }
    // Only 1 and 2 are directions; any other value means both and adds no condition.
    if (const qint64 inOut = integer(memberOf(doc, QStringLiteral("in_out"))); inOut == 1 || inOut == 2) {
        f.where << QStringLiteral("i.in_out = :in_out");
        f.bind(QStringLiteral("in_out"), inOut);
    }
    // Amounts are compared without their sign, so a lower limit of 100 also finds an item of -150.
    // Zero stands for no limit, here and for the upper limit.
    if (const double from = decimalNumber(memberOf(doc, QStringLiteral("value_from"))); from != 0) {
        f.where << QStringLiteral("abs(i.item_amount) >= :vfrom");
        f.bind(QStringLiteral("vfrom"), from);
    }
    if (const double to = decimalNumber(memberOf(doc, QStringLiteral("value_to"))); to != 0) {
        f.where << QStringLiteral("abs(i.item_amount) <= :vto");
        f.bind(QStringLiteral("vto"), to);
    }
    if (const QString project = bqText(doc, "project_id"); !project.isEmpty()) {
        f.where << QStringLiteral("i.projectguid = :proj");
        f.bind(QStringLiteral("proj"), project);
    }
    // Booking-code ids come as a list of integers; anything else is refused.
    QStringList names;
    // Each id gets its own numbered placeholder: "12,,15" skips the empty part and ends as
    // "i.jogc_id in (:pret0,:pret1)". The names list serves both as the counter and as the text of
    // the list.
    for (const QString &part : bqText(doc, "pretence_ids").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás jogcím: %1").arg(part), -20001);
        const QString name = QStringLiteral("pret%1").arg(names.size());
        names << u':' + name;
        f.bind(name, id);
    }
    if (!names.isEmpty())
        f.where << QStringLiteral("i.jogc_id in (%1)").arg(names.join(u','));
}

// The text ends after its joins so that a where clause and the ordering can be appended.
const char kBqHeadColumns[] =
    "select b.bank_teljes_szam bank_account_number, b.name bank_name, h.document_number_external, "
    "h.document_date, "
    "h.opening_balance_amount, h.debit_amount_total, h.credit_amount_total, h.zaro, h.currency_iso_code "
    "curr_code, "
    "h.opening_balance_amount_curr, h.debit_amount_total_curr, h.credit_amount_total_curr, h.zaro_curr, "
    "h.guid, "
    "h.document_number from bank_document h join bank_rogz b on b.bank_id = h.bank_account_id";

// The placeholders :in_str and :out_str stand in the column list, so they have to be bound on each
// run, whatever the criteria. The customer and cost cover are left joined so that an item lacking
// either is still listed. An amount of 250 with in_out 2 gives BEFIZ 0 and KIFIZ 250.
const char kBqItemColumns[] =
    "select h.document_number_external, i.item_no, c.cus_name CUS_NAME, i.filing_prefix FILING_PREFIX, "
    "i.jogc_id, "
    "i.memo SZOV, i.memo NEV, i.item_amount, i.item_amount_curr, i.currency_iso_code, "
    "case i.in_out when 1 then :in_str else :out_str end BEKI_TIPUS, b.bank_teljes_szam bank_account_number, "
    "i.variable_symbol, i.item_date, k.name COSTCOVER, i.guid, i.devizanem_id, i.in_out, h.document_number, "
    "h.document_date, h.id bank_head_id, b.name bank_name, h.opening_balance_amount, "
    "case i.in_out when 1 then i.item_amount else 0 end BEFIZ, case i.in_out when 2 then i.item_amount else "
    "0 end KIFIZ "
    "from bank_document_item i join bank_document h on h.id = i.bank_document_id "
    "join bank_rogz b on b.bank_id = h.bank_account_id left join customer c on c.cus_id = i.customer_id "
    "left join costcover k on k.costcover_id = i.costcover_id";

// A head_guid overrides all other criteria. Otherwise head and item conditions are combined, and
// the incomplete check may be added. That check allows 0.005 for rounding: a credit total of
// 100.00 against items of 99.99 differs by 0.01 and is listed.
QJsonValue bqHeadList(Database &db, const QJsonObject &doc)
{
    BqFilter f;
    if (const QString guid = bqText(doc, "head_guid"); !guid.isEmpty()) {
        // The event log's statement, whatever else the document holds.
        f.where << QStringLiteral("h.guid = :g");
        f.bind(QStringLiteral("g"), guid);
    } else {
        bqHeads(f, doc);
        // Item criteria are gathered apart because the head query has no item alias; they go into
        // an exists subquery. A join instead would repeat a statement for each matching item. All
        // of them must hold for the same item, not be met by different items of one statement.
        BqFilter items;
        bqItems(items, doc);
        if (!items.where.isEmpty()) {
            f.where
                << QStringLiteral(
                       "exists (select 1 from bank_document_item i where i.bank_document_id = h.id and ") +
                       items.where.join(QStringLiteral(" and ")) + u')';
            // The subquery's placeholders are part of the same SQL text, so their values must move
            // to the main filter as well.
            for (const QJsonValue &b : items.binds)
                f.binds.append(b);
        }
        // A statement is incomplete while its items do not add up to its totals.
        if (bqText(doc, "not_comptetted").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            f.where << QStringLiteral(
                "(abs(h.credit_amount_total - nvl((select sum(x.item_amount) from bank_document_item x where "
                "x.bank_document_id = h.id and x.in_out = 1), 0)) > 0.005 or abs(h.debit_amount_total - "
                "nvl((select sum(x.item_amount) from bank_document_item x where x.bank_document_id = h.id "
                "and "
                "x.in_out = 2), 0)) > 0.005)");
    }
    return db.executeQuery(QLatin1String(kBqHeadColumns) + f.clause() +
                               QStringLiteral(" order by b.bank_teljes_szam, h.document_number_external"),
                           f.binds);
}

// Selects items by one of three routes: the statement in pfej, the one in head_guid, or the head
// criteria. With ofOneHead set, head_guid and the head criteria are not looked at.
QJsonValue bqItemList(Database &db, const QJsonObject &doc, bool ofOneHead)
{
    BqFilter f;
    if (ofOneHead) {
        f.where << QStringLiteral("h.guid = :pfej");
        f.bind(QStringLiteral("pfej"), bqText(doc, "pfej"));
    } else if (const QString guid = bqText(doc, "head_guid"); !guid.isEmpty()) {
        f.where << QStringLiteral("h.guid = :g");
        f.bind(QStringLiteral("g"), guid);
    } else {
        bqHeads(f, doc);
    }
    // Item criteria apply on all three routes, so even the items of one chosen statement are
    // narrowed by them. This differs from bqHeadList, where a head_guid switches them off.
    bqItems(f, doc);
    // The captions for the two directions come from the client, which keeps the wording in the
    // user's language out of the SQL.
    f.bind(QStringLiteral("in_str"), bqText(doc, "in_str"));
    f.bind(QStringLiteral("out_str"), bqText(doc, "out_str"));
    return db.executeQuery(
        QLatin1String(kBqItemColumns) + f.clause() +
            QStringLiteral(" order by h.document_date, h.document_number_external, i.item_no"),
        f.binds);
}

void setupBankQuery(AppServer &server)
{
    Database &db = server.database();
    // A call without parameters, or with a first one that is not an object, yields an empty
    // document and so no criteria. The lambda is copied into each method below because it is local
    // to this function, while db is held by reference and must outlive the registered methods.
    const auto doc = [](const QJsonArray &p) { return p.isEmpty() ? QJsonObject() : p.at(0).toObject(); };
    server.registerMethod(QStringLiteral("bank_document.get_bank_document_list"), anyRightOf({"bank_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_lekerd")});
                              return bqHeadList(db, doc(p));
                          });
    server.registerMethod(QStringLiteral("bank_document.get_bank_document_item_list"), anyRightOf({"bank_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_lekerd")});
                              // Passing true takes the statement from pfej; the head and item list
                              // below passes false and goes by head_guid or the window's criteria.
                              return bqItemList(db, doc(p), true);
                          });
    server.registerMethod(QStringLiteral("bank_document.get_bank_document_head_item_list"), anyRightOf({"bank_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("bank_lekerd")});
                              return bqItemList(db, doc(p), false);
                          });
    // The statement goes to the synchronisation's send list as the cash documents do.
    db.registerProcedure(
        QStringLiteral("pkg_bank_document.SYNC_BANK_document"),
        byData("the first support level, or the bank query's right", {"bank_lekerd"}),
        [](Database &d, const ProcedureCall &call) {
            // The right is checked before the statement is looked up, so a user without it does
            // not learn whether a guid exists.
            requireSupportLevel1OrRight(d, call.userId, {QStringLiteral("bank_lekerd")});
            const QString guid = text(call.value("pguID"));
            // The insert itself does not look at bank_document, so an unknown guid has to be
            // refused here or it would be queued with nothing to send.
            if (firstRow(d, QStringLiteral("select 1 x from bank_document where guid = :g"), {{"g", guid}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen bankkivonat: %1").arg(guid),
                                    -20001);
            // The statement's guid goes into cash_doc_guid, and the kind 'BANK' is what tells it
            // from a cash document. Each call takes a new send_id without looking for an entry
            // already waiting, so two calls ask for two rows.
            execute(
                d,
                QStringLiteral(
                    "insert into inv_batch_send (send_id, kind, inv_id, cash_doc_guid, car_id, overwrite, "
                    "usr_id, sent_at) values (:nk, 'BANK', "
                    "null, :g, null, :o, :u, sysdate)"),
                {{"nk", nextKey(d, "inv_batch_send", "send_id")},
                 {"g", guid},
                 {"o", call.value("pOVERWRITE")},
                 {"u", call.userId}});
            return QJsonObject();
        });
}

} // namespace

const AreaRegistration bankQueryArea("financebankquery", &setupBankQuery);

} // namespace qiro::server
