// The currency stock of a currency cash desk or a foreign-currency bank account: its
// movements in a period, and the parcels it holds on a day (what is left of each receipt).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>

namespace qiro::server {

namespace {

// "yyyy.mm.dd" and "yyyy.mm.dd HH:MM:SS" as the windows send them; empty: no bound.
QString csMoment(const QJsonObject &doc, const char *name, const QString &emptyValue)
{
    // The text is tried with its time first, then by its first ten characters alone, which stand
    // for midnight of that day: "2024.03.05" gives "2024-03-05 00:00:00", while "2024.03.05
    // 14:30:00" keeps its time. The year-first result of fixed width sorts as text in date order.
    // A text that fits neither form is refused, with the sent text in the message.
    const QString shown = text(memberOf(doc, QString::fromLatin1(name))).trimmed();
    if (shown.isEmpty())
        return emptyValue;
    QDateTime moment = QDateTime::fromString(shown, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(shown.left(10), QStringLiteral("yyyy.MM.dd")), QTime(0, 0));
    if (!moment.isValid())
        throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(shown), -20001);
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The document of the item that made a parcel (cash or bank), its partner and its text.
const char kCsDocument[] =
    "nvl((select d.document_number from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = "
    "i.document_guid where i.guid = %1.cash_doc_item_guid), (select h.document_number from "
    "bank_document_item b "
    "join bank_document h on h.id = b.bank_document_id where b.guid = %1.bank_doc_item_guid))";
// On the cash side the item's own customer goes before the one on the document's head; on the bank
// side the item's customer is the one source.
const char kCsPartner[] =
    "(select c.cus_name from customer c where c.cus_id = nvl((select nvl(i.customer_id, d.cus_id) from "
    "cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid where i.guid = "
    "%1.cash_doc_item_guid), (select b.customer_id from bank_document_item b where b.guid = "
    "%1.bank_doc_item_guid)))";
const char kCsText[] = "nvl((select i.item_description from cash_doc_cache_item i where i.guid = "
                       "%1.cash_doc_item_guid), (select b.memo "
                       "from bank_document_item b where b.guid = %1.bank_doc_item_guid))";

// Puts the table alias in place of %1. QString::arg replaces every occurrence of the marker, so
// one argument fills both the cash and the bank half of a pattern.
QString csOf(const char *pattern, const char *alias)
{
    return QString::fromLatin1(pattern).arg(QLatin1String(alias));
}

// guidColumn is pasted into the statement, because a column name cannot be a bound value; it has
// to be a literal of the calling code. The guid that the window sends is bound as :g.
QJsonValue csMovements(Database &db, const QJsonObject &doc, const char *guidColumn)
{
    // Rows with in_out_flag 2 come out negative: a receipt of 1000 and an issue of 400 are listed
    // as 1000 and -400. The self-join r finds the parcel a movement refers to by ref_id and gives
    // be_bsz its document number; it is a left join so that movements without a ref_id stay in the
    // list.
    return db.executeQuery(
        QStringLiteral(
            "select nvl(s.item_id, 'N' || s.cstock_id) item_id, s.move_date DAT, %1 bizszam, "
            "s.deviza_iso_code ISO_CODE, %2 CUS_NAME, %3 nev, case s.in_out_flag when 2 then -s.value "
            "else s.value end value, case s.in_out_flag when 2 then -s.curr_value else s.curr_value end "
            "CURR_value, s.rate, %4 be_bsz from currency_stock s left join currency_stock r on r.cstock_id = "
            "s.ref_id where s.%5 = :g and s.move_date >= :from and s.move_date <= :to "
            "order by s.move_date, s.cstock_id")
            .arg(csOf(kCsDocument, "s"), csOf(kCsPartner, "s"), csOf(kCsText, "s"), csOf(kCsDocument, "r"),
                 QLatin1String(guidColumn)),
        bindList({{"g", text(memberOf(doc, QStringLiteral("pguid")))},
                  {"from", csMoment(doc, "dat_tol", QStringLiteral("0001-01-01 00:00:00"))},
                  {"to", csMoment(doc, "dat_ig", QStringLiteral("9999-12-31 23:59:59"))}}));
}

// What is left on the day of each receipt parcel: its currency less what was taken from
// it until then, valued at its rate.
QJsonValue csInventory(Database &db, const QJsonObject &doc, const char *guidColumn)
{
    // The day is read from dat_tol. A time sent with it is cut off and the end of the day put in
    // its place, so that the movements of that day count too: "2024.03.05 14:30:00" becomes
    // "2024-03-05 23:59:59".
    QString day = csMoment(doc, "dat_tol", QStringLiteral("9999-12-31 00:00:00")).left(10) +
                  QStringLiteral(" 23:59:59");
    // A parcel is a row with in_out_flag 1 and no ref_id, and the rows whose ref_id points to it
    // are subtracted. Of 1000 received at a rate of 390.5 with 400 taken by the day, 600 is left,
    // worth 234300.00. The outer query exists so that the remainder can be filtered and valued by
    // its alias; the 0.005 limit drops used-up parcels despite rounding noise.
    return db.executeQuery(
        QStringLiteral(
            "select x.*, round(x.CURR_value * x.rate, 2) value from (select nvl(p.item_id, 'N' || "
            "p.cstock_id) item_id, p.move_date DAT, %1 bizszam, "
            "p.deviza_iso_code ISO_CODE, %2 CUS_NAME, %3 nev, p.curr_value - nvl((select sum(c.curr_value) "
            "from currency_stock c where c.ref_id = p.cstock_id and c.move_date <= :day), 0) CURR_value, "
            "p.rate from currency_stock p where p.%4 = :g and p.in_out_flag = 1 and p.ref_id is null and "
            "p.move_date <= :day) x where x.CURR_value > 0.005 order by x.DAT")
            .arg(csOf(kCsDocument, "p"), csOf(kCsPartner, "p"), csOf(kCsText, "p"),
                 QLatin1String(guidColumn)),
        bindList({{"g", text(memberOf(doc, QStringLiteral("pguid")))}, {"day", day}}));
}

void setupCurrencyStock(AppServer &server)
{
    // The handlers keep a reference to this database and run after this function has returned, so
    // it must outlive them.
    Database &db = server.database();
    const auto doc = [](const QJsonArray &p) { return p.isEmpty() ? QJsonObject() : p.at(0).toObject(); };
    // The right is named at the registration and required again inside the handler, so a change of
    // right has to be made in both places, for each of the four methods.
    server.registerMethod(QStringLiteral("cash_document.get_cash_currency_stock_list"), anyRightOf({"penzt_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("penzt_lekerd")});
                              return csMovements(db, doc(p), "cash_desk_guid");
                          });
    server.registerMethod(QStringLiteral("bank_document.get_bank_currency_stock_list"), anyRightOf({"penzt_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("penzt_lekerd")});
                              return csMovements(db, doc(p), "bank_account_guid");
                          });
    server.registerMethod(QStringLiteral("cash_document.get_cash_curr_inventory_list"), anyRightOf({"penzt_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("penzt_lekerd")});
                              return csInventory(db, doc(p), "cash_desk_guid");
                          });
    server.registerMethod(QStringLiteral("bank_document.get_bank_curr_inventory_list"), anyRightOf({"penzt_lekerd"}),
                          [&db, doc](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("penzt_lekerd")});
                              return csInventory(db, doc(p), "bank_account_guid");
                          });
}

} // namespace

// Constructing this object hands the setup function to AreaRegistration; nothing in this namespace
// calls the function directly.
const AreaRegistration currencyStockArea("financecurrencystock", &setupCurrencyStock);

} // namespace qiro::server
