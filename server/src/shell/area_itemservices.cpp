// The server side of the item forms' part lookup (ARTICLE_DATAS, the customer articles,
// service menu packages), of the deposit settlement (free_deposit), of the vehicle
// default taxes and of the repair orders' exchange with the manufacturer's diagnostic
// system (a stand-in that keeps its jobs in a table).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementcache.h"

#include "base/decimal.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The amounts of a statement summed exactly: each row's first column read as its decimal text.
qiro::Decimal exactSum(sqlite3 *db, const char *sql, const QStringList &args)
{
    qiro::Decimal sum;
    const ServerStatement statement(db, sql);
    sqlite3_stmt *stmt = statement.get();
    if (!stmt || !bindTexts(stmt, args))
        return sum;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        if (sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            sum += qiro::Decimal::FromString(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    return sum;
}

// free_deposit(invoice): the gross of a deposit invoice not yet settled on invoices, in the
// invoice's own currency, as the offsets are (a deposit written without currency amounts
// counts by its gross), less what its credit notes gave back, to the currency's decimals; a
// cancelled one and a credit note hold nothing.
// free_deposit(invoice[, null, date]): with a date, what was free on that day: the
// deposit issued by then less the offsets and credit notes performed by then.
void itemsFreeDeposit(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const QStringList args{argText(v[0]), argc > 2 ? argText(v[2]) : QString()};
    if (connectionScalar(db, "SELECT count(*) FROM invoice WHERE inv_id = ?1", {}, {args.first()}) == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 decimals = connectionScalar(
        db,
        "SELECT CASE WHEN i.inv_st_id IS NOT NULL OR i.inv_std_id IS NOT NULL THEN -1 ELSE "
        "coalesce((SELECT c.dec FROM currency c WHERE c.currency_id = coalesce(i.currency_id, "
        "1)), 2) END FROM invoice i WHERE i.inv_id = ?1",
        {}, {args.first()});
    if (decimals < 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const qiro::Decimal free =
        exactSum(db,
                 "SELECT CASE WHEN ?2 IS NOT NULL AND i.create_date > ?2 THEN 0 WHEN i.curr_netto IS NULL "
                 "THEN i.gross_value ELSE i.curr_netto END FROM invoice i WHERE i.inv_id = ?1 "
                 "UNION ALL SELECT i.curr_vat FROM invoice i WHERE i.inv_id = ?1 AND i.curr_netto IS NOT "
                 "NULL AND (?2 IS NULL OR i.create_date <= ?2) "
                 "UNION ALL SELECT o.curr_netto FROM inv_item o JOIN invoice oi ON oi.inv_id = o.inv_id "
                 "WHERE o.temptype_id = 20 AND oi.proforma IS NULL AND o.original_inv_id = ?1 AND (?2 IS "
                 "NULL OR oi.perform_date <= ?2) "
                 "UNION ALL SELECT o.curr_vat FROM inv_item o JOIN invoice oi ON oi.inv_id = o.inv_id "
                 "WHERE o.temptype_id = 20 AND oi.proforma IS NULL AND o.original_inv_id = ?1 AND (?2 IS "
                 "NULL OR oi.perform_date <= ?2) "
                 "UNION ALL SELECT coalesce(c.curr_netto, c.gross_value) FROM invoice c WHERE c.inv_std_id "
                 "= ?1 AND c.proforma IS NULL AND (?2 IS NULL OR c.perform_date <= ?2) "
                 "UNION ALL SELECT c.curr_vat FROM invoice c WHERE c.inv_std_id = ?1 AND c.proforma IS "
                 "NULL AND c.curr_netto IS NOT NULL AND (?2 IS NULL OR c.perform_date <= ?2)",
                 args);
    const qiro::Decimal rounded = free.Rounded(int(decimals));
    sqlite3_result_double(ctx, rounded > qiro::Decimal() ? rounded.ToDouble() : 0.0);
}

// pkg_customer_account.get_paid_value(invoice guid, kind): what was settled of the
// document; for a deposit invoice, the gross offset against it on issued invoices; for a
// compensation (kind 6), what was settled of the account item it gave its partner.
void itemsDepositPaid(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (argText(v[1]) == QLatin1String("6")) {
        scalarResult(ctx,
                     "SELECT coalesce(sum(r.amount), 0) FROM kompenzal k JOIN customer_account a ON "
                     "a.comp_document_item_guid = k.guid AND a.customer_id = k.customer_id JOIN "
                     "customer_account_relation r ON r.acc_guid_1 = a.guid OR r.acc_guid_2 = a.guid WHERE k.guid = ?1",
                     {argText(v[0])});
        return;
    }
    scalarResult(ctx,
                 "SELECT -coalesce((SELECT sum(o.curr_netto + o.curr_vat) FROM inv_item o JOIN invoice oi ON "
                 "oi.inv_id = o.inv_id WHERE o.temptype_id = 20 AND oi.proforma IS NULL AND o.original_inv_id = "
                 "i.inv_id), 0) FROM invoice i WHERE i.inv_guid = ?1",
                 {argText(v[0])});
}

void itemsMenuPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT price FROM art_menu_head WHERE art_menu_head_id = ?1", {argText(v[0])});
}

void itemsMenuFree(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT free_quantity FROM art_menu_head WHERE art_menu_head_id = ?1", {argText(v[0])});
}

// sup_art_unit(supplier, part number): the unit the supplier sells the number in.
void itemsSupplierUnit(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT unit_id FROM sup_price WHERE sup_id = ?1 AND upper(art_number) = upper(?2) "
                 "ORDER BY price_type LIMIT 1",
                 {argText(v[0]), argText(v[1])});
}

// The most specific discount of the article for the partner and price type.
QJsonObject itemsDiscount(Database &db, qint64 article, qint64 group, qint64 customer, qint64 priceType)
{
    return firstRow(
        db,
        QStringLiteral("select discount_id, sell_discount discount_value from discount "
                       "where (art_id = :a or (art_id is null and artgroup_id = :g)) "
                       "and (cus_id = :c or cus_id is null) and (pricetype = :p or pricetype is null) "
                       "order by art_id is null, cus_id is null, pricetype is null limit 1"),
        {{"a", article}, {"g", group}, {"c", customer}, {"p", priceType}});
}

QJsonObject itemsArticleDatas(Database &db, const ProcedureCall &call)
{
    const auto in = [&call](const char *name) { return call.value(name); };
    const QString number = text(in("wnumber")).trimmed();
    const bool byService = isSet(in("pservice"));
    qint64 article = integer(in("artid"));
    if (article == 0 && !number.isEmpty()) {
        const QString condition = isSet(in("psysnonym"))
                                      ? QStringLiteral("number_key = synonym_str(:n)")
                                      : QStringLiteral("upper(art_number) = upper(:n)");
        // An ASCII number is also the NOCASE equality its index serves.
        const bool ascii = std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.unicode() < 0x80; });
        article = integer(firstRow(db,
                                   QStringLiteral("select art_id from article where deleted is null and ") +
                                       condition +
                                       (ascii && !isSet(in("psysnonym"))
                                            ? QStringLiteral(" and art_number = :n collate nocase")
                                            : QString()) +
                                       QStringLiteral(" order by art_id"),
                                   {{"n", number}})
                              .value(QStringLiteral("art_id")));
    }
    QJsonObject out{{QStringLiteral("artid"), QJsonValue()},
                    {QStringLiteral("pSUPPLIER"), in("pSUPPLIER")},
                    {QStringLiteral("wnumber"), number}};
    double price = 0, taxValue = 0, free = 0, serviceMin = 0;
    qint64 tax = 0;
    if (article > 0) {
        const QJsonObject a = firstRow(
            db,
            QStringLiteral(
                "select a.art_number, a.art_name, a.artgroup_id, a.unit_id, a.locator, a.stock_kept, "
                "a.tax_id, a.eurocode, a.list_price, a.service_price, a.service_min, t.tax_value, "
                "a.sprint_code, "
                "(select min(price) from sup_price s where upper(s.art_number) = upper(a.art_number) "
                "and s.price_type = 1) sup_price, "
                "(select p.price from sell_price p where p.art_id = a.art_id and p.valid_from <= sysdate() "
                "and "
                "(p.valid_to is null or p.valid_to >= sysdate()) order by p.valid_from desc limit 1) "
                "sell_price, "
                "freestore(a.art_id, null, null, coalesce((select k.site_id from stock k where k.stock_id = "
                ":st), (select d.default_site_id from usr_data d where d.user_id = :u), self_site())) free "
                "from article a left join taxcode t on t.tax_id = a.tax_id where a.art_id = :a"),
            {{"a", article}, {"st", integer(in("pstockid"))}, {"u", call.userId}});
        if (a.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
        const qint64 group = integer(a.value(QStringLiteral("artgroup_id")));
        const QJsonObject d =
            itemsDiscount(db, article, group, integer(in("akt_cus")), integer(in("pricetype")));
        out[QStringLiteral("artid")] = article;
        out[QStringLiteral("wnumber")] = a.value(QStringLiteral("art_number"));
        out[QStringLiteral("partname")] = a.value(QStringLiteral("art_name"));
        out[QStringLiteral("pstored")] = a.value(QStringLiteral("stock_kept"));
        out[QStringLiteral("partgroup_id")] = group;
        out[QStringLiteral("akt_disc")] = d.value(QStringLiteral("discount_id"));
        out[QStringLiteral("CurrencyEditDiscValue")] = d.value(QStringLiteral("discount_value")).toDouble();
        out[QStringLiteral("prefence_supl_price")] = a.value(QStringLiteral("sup_price"));
        out[QStringLiteral("pford_eurocode")] = a.value(QStringLiteral("eurocode"));
        out[QStringLiteral("pis_sprint_article")] = a.value(QStringLiteral("sprint_code"));
        out[QStringLiteral("last_unit")] = a.value(QStringLiteral("unit_id"));
        if (isSet(in("need_locator")))
            out[QStringLiteral("LOCATORS")] = a.value(QStringLiteral("locator"));
        // The sale price the part's price register holds now is the one every sale takes;
        // the article's own list price stands in for a part without one. The workshop
        // sells at the part's service price where it has one, else at that sale price.
        const QJsonValue registered = a.value(QStringLiteral("sell_price"));
        const double sale = isSet(registered) && registered.toDouble() > 0
                                ? registered.toDouble()
                                : a.value(QStringLiteral("list_price")).toDouble();
        const double service = a.value(QStringLiteral("service_price")).toDouble();
        price = byService && service > 0 ? service : sale;
        tax = integer(a.value(QStringLiteral("tax_id")));
        taxValue = a.value(QStringLiteral("tax_value")).toDouble();
        free = a.value(QStringLiteral("free")).toDouble();
        serviceMin = a.value(QStringLiteral("service_min")).toDouble();
    } else if (!number.isEmpty()) {
        // A supplier's part number that is no article: the supplier's price list knows it.
        const QJsonObject s =
            firstRow(db,
                     QStringLiteral("select sup_id, art_number, art_name, price, unit_id from sup_price "
                                    "where upper(art_number) = upper(:n) and (:s = 0 or sup_id = :s) "
                                    "order by sup_id, price_type"),
                     {{"n", number}, {"s", integer(in("pSUPPLIER"))}});
        if (!s.isEmpty()) {
            out[QStringLiteral("pSUPPLIER")] = s.value(QStringLiteral("sup_id"));
            out[QStringLiteral("wnumber")] = s.value(QStringLiteral("art_number"));
            out[QStringLiteral("partname")] = s.value(QStringLiteral("art_name"));
            out[QStringLiteral("last_unit")] = s.value(QStringLiteral("unit_id"));
            out[QStringLiteral("prefence_supl_price")] = s.value(QStringLiteral("price"));
            price = s.value(QStringLiteral("price")).toDouble();
            tax = 1;
            taxValue = 27;
        }
    }
    // The purchase windows (a supplier order's line, its tender, a site order) ask with their
    // supplier price type as both price types: what they propose is what the supplier
    // charges for that type (the part-search supplier's price first, else the lowest), never
    // the sale price. A part no supplier prices so is proposed at nothing, for the clerk to
    // type the price.
    const qint64 supplierType = integer(in("supplierpricetype"));
    if (supplierType > 0 && integer(in("pricetype")) == supplierType) {
        const QJsonObject s = firstRow(
            db,
            QStringLiteral(
                "select price from sup_price where upper(art_number) = upper(:n) and price_type = :t "
                "order by case when sup_id = :s then 0 else 1 end, price limit 1"),
            {{"n", text(out.value(QStringLiteral("wnumber"))).trimmed()},
             {"t", supplierType},
             {"s", integer(out.value(QStringLiteral("pSUPPLIER")))}});
        price = s.value(QStringLiteral("price")).toDouble();
    } else if (isSet(in("psell_price_1"))) {
        // A rush order sells at the price raised by the rush-order multiplier.
        const double multiplier =
            firstRow(db, QStringLiteral(
                             "select num_value from system_params where code = 'rush_order_multiplayer'"))
                .value(QStringLiteral("num_value"))
                .toDouble();
        if (multiplier > 0)
            price *= multiplier;
    }
    if (tax != 0)
        out[QStringLiteral("akt_taxid")] = tax;
    out[QStringLiteral("CurrencyEditPriceValue")] = price;
    if (!isSet(in("taxvalue_not_need")))
        out[QStringLiteral("CurrencyEditTaxValue")] = taxValue;
    if (!isSet(in("freevalue_not_need")))
        out[QStringLiteral("CurrencyEditfreeValue")] = free;
    if (!isSet(in("ServMinValue_not_need")))
        out[QStringLiteral("CurrencyEditservminvalue")] = serviceMin;
    return out;
}

// A supplier's part number as an article of its own; -100 when it needs a part group.
QJsonObject itemsInsertCustomerArticle(Database &db, const ProcedureCall &call)
{
    const QString number = text(call.value("pcode")).trimmed();
    const QJsonObject existing = firstRow(
        db,
        QStringLiteral("select art_id from article where upper(art_number) = upper(:n) and deleted is null"),
        {{"n", number}});
    if (!existing.isEmpty())
        return {{QStringLiteral("pid"), existing.value(QStringLiteral("art_id"))}};
    // The supplier's price-list entry names the part and may give its group.
    const QJsonObject entry =
        firstRow(db,
                 QStringLiteral("select art_descripion, artgroup_id, art_unit, price from supplier_ref where "
                                "upper(artnumber) = upper(:n) and (:c = 0 or cus_id = :c) and deleted is null order "
                                "by supplier_ref_id"),
                 {{"n", number}, {"c", integer(call.value("pcus"))}});
    qint64 group = integer(call.value("pgroup"));
    if (group <= 0)
        group = integer(entry.value(QStringLiteral("artgroup_id")));
    if (group <= 0)
        return {{QStringLiteral("pid"), -100}};
    QJsonObject s =
        firstRow(db,
                 QStringLiteral("select art_name, unit_id, price from sup_price "
                                "where upper(art_number) = upper(:n) and (:c = 0 or sup_id = :c) "
                                "order by sup_id, price_type"),
                 {{"n", number}, {"c", integer(call.value("pcus"))}});
    if (s.isEmpty() && !entry.isEmpty())
        s = QJsonObject{{QStringLiteral("art_name"), entry.value(QStringLiteral("art_descripion"))},
                        {QStringLiteral("unit_id"), isSet(entry.value(QStringLiteral("art_unit")))
                                                        ? entry.value(QStringLiteral("art_unit"))
                                                        : QJsonValue(1)},
                        {QStringLiteral("price"), entry.value(QStringLiteral("price"))}};
    const qint64 id =
        nextKey(db, "article", "art_id");
    execute(
        db,
        QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id, list_price) "
            "values (:i, :n, :name, :g, :u, 1, :p)"),
        {{"i", id},
         {"n", number},
         {"name", s.isEmpty() ? QJsonValue(number) : s.value(QStringLiteral("art_name"))},
         {"g", group},
         {"u", s.isEmpty() ? QJsonValue(1) : s.value(QStringLiteral("unit_id"))},
         {"p", s.value(QStringLiteral("price"))}});
    return {{QStringLiteral("pid"), id}};
}

QJsonObject itemsVhcDefaultTax(Database &db, const ProcedureCall &call)
{
    const QJsonObject r = firstRow(
        db,
        QStringLiteral("select v.ksh_id, v.tax_id, v.regtax_id, t.tax_value, v.regtax_rate, v.agazat_name, "
                       "v.class_name, paramsname('TAXCODE', 1, v.tax_id) tax_name, v.regtax_name, "
                       "paramsname('KSH_NUMBER', 1, v.ksh_id) ksh_name, k.ksh_number "
                       "from vhc_default_tax v left join taxcode t on t.tax_id = v.tax_id "
                       "left join ksh_number k on k.ksh_id = v.ksh_id "
                       "where v.agazat_id = :a and v.vehicle_class_id = :c"),
        {{"a", integer(call.value("pAGAZAT_ID"))},
         {"c", integer(call.value("pVEHICLE_CLASS_ID"))}});
    if (r.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
    return {{QStringLiteral("wKSH_ID"), r.value(QStringLiteral("ksh_id"))},
            {QStringLiteral("wTAX_ID"), r.value(QStringLiteral("tax_id"))},
            {QStringLiteral("wREGTAX_ID"), r.value(QStringLiteral("regtax_id"))},
            {QStringLiteral("wTAX_RATE"), r.value(QStringLiteral("tax_value"))},
            {QStringLiteral("wREGTAX_RATE"), r.value(QStringLiteral("regtax_rate"))},
            {QStringLiteral("wAGAZAT_NAME"), r.value(QStringLiteral("agazat_name"))},
            {QStringLiteral("wVEHICLE_CLASS_NAME"), r.value(QStringLiteral("class_name"))},
            {QStringLiteral("wTAX_NAME"), r.value(QStringLiteral("tax_name"))},
            {QStringLiteral("wREGTAX_NAME"), r.value(QStringLiteral("regtax_name"))},
            {QStringLiteral("wKSH_NAME"), r.value(QStringLiteral("ksh_name"))},
            {QStringLiteral("wKSH_TEXT"), r.value(QStringLiteral("ksh_name"))},
            {QStringLiteral("wKSH_NUMBER"), r.value(QStringLiteral("ksh_number"))}};
}

void setupItemServices(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // A part's number in its search form follows its number; rows a schema file wrote
    // before the triggers existed get it here.
    const QString numberKey =
        QStringLiteral("UPDATE article SET number_key = synonym_str(art_number) WHERE art_id = NEW.art_id; END");
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS article_number_key_insert AFTER INSERT ON article BEGIN ") +
            numberKey);
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS article_number_key_update AFTER UPDATE OF art_number ON "
                           "article BEGIN ") +
            numberKey);
    db.exec(QStringLiteral("UPDATE article SET number_key = synonym_str(art_number) WHERE number_key IS NULL AND "
                           "art_number IS NOT NULL"));
    for (int arguments : {1, 3})
        registerSqlFunction(handle, "FREE_DEPOSIT", arguments, SQLITE_UTF8, nullptr, itemsFreeDeposit);
    registerSqlFunction(handle, "PKG_CUSTOMER_ACCOUNT__GET_PAID_VALUE", 2, SQLITE_UTF8, nullptr,
                        itemsDepositPaid);
    registerSqlFunction(handle, "ART_MENU_PRICE_N", 1, SQLITE_UTF8, nullptr, itemsMenuPrice);
    registerSqlFunction(handle, "FREE_ART_MENU", 1, SQLITE_UTF8, nullptr, itemsMenuFree);
    registerSqlFunction(handle, "SUP_ART_UNIT", 2, SQLITE_UTF8, nullptr, itemsSupplierUnit);
    db.registerProcedure(QStringLiteral("ARTICLE_DATAS"), anyUser(AnyUser::Lookup, "an article's data for a voucher line"), &itemsArticleDatas);
    // A part number found only in a supplier's price list becomes an article when a line
    // is entered: in the windows of the vouchers, orders and quotes that take parts, the
    // article card's and the service menus' (the parts' register), and the stock-take's.
    db.registerProcedure(QStringLiteral("INSERT_CUSART_ARTICLE"),
                         needs({voucherDraftRights() << QStringLiteral("part_edit") << QStringLiteral("inventory_edit")
                                                     << QStringLiteral("inventory_manager")}),
                         &itemsInsertCustomerArticle);
    db.registerProcedure(QStringLiteral("VHC_DEFAULT_TAX_DETAILS"), anyUser(AnyUser::Lookup, "a vehicle class's default tax"), &itemsVhcDefaultTax);
}

} // namespace

const qiro::server::AreaRegistration itemServicesArea("itemservices", &setupItemServices);

} // namespace qiro::server
