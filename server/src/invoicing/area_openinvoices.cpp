// Invoices written from one amount: the vehicle purchase voucher (kind 15, numbered by
// its prefix) and the opening invoices of customer accounts and of vehicle cost of goods
// sold (kinds 21, 22, 85, 86, 87, carrying the number of the system that issued them):
// the head and its single line, their change, and the cancellation of an invoice by a
// negated copy; each reaches the accounting's tray as it is written.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "invoicechanges.h"
#include "invoicechecks.h"
#include "invoicemarks.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <QDate>
#include <QHash>
#include <QUuid>

namespace qiro::server {

namespace {

[[noreturn]] void oiRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

QJsonValue oiOptional(const QJsonValue &v)
{
    return text(v).isEmpty() ? QJsonValue() : v;
}

// The closes the accounting keeps (the books' and the incoming invoices'): a performance
// date on or before them is refused with -20100, which the window tells as a close's breach.
void oiCheckClosing(Database &db, const QJsonValue &performDate)
{
    refuseClosedDay(db, bookDay(performDate), CloseScope::ReceivedInvoice);
}

// The values of the head and its line common to the insert and the change.
struct OiValues
{
    QJsonValue perform, create, deadline, paytype, customer, site, orderNo, memo, currency, rate, book, name, tax,
        exportType;
    double net = 0, gross = 0, currNet = 0, currGross = 0;
};

// The head's days through the books' day rule (the performance day, which the tray books it
// on, required) and its amounts through the amount rule, in the decimals of their currency:
// each stored as the rule reads it.
OiValues oiValues(Database &db, const ProcedureCall &call)
{
    OiValues v;
    v.perform = dayColumn(checkedDay(call.value("pperform_date"), QStringLiteral("A teljesítés dátuma")));
    v.create = dayColumn(checkedDay(call.value("pcreate_date"), QStringLiteral("A kiállítás dátuma"), false));
    v.deadline =
        dayColumn(checkedDay(call.value("pDeadline_date"), QStringLiteral("A fizetési határidő"), false));
    v.paytype = oiOptional(call.value("pPAYTYPE_ID"));
    v.customer = call.value("pcustomer");
    v.site = oiOptional(call.value("psite"));
    v.orderNo = oiOptional(QJsonValue(text(call.value("porder_no")).toUpper()));
    v.memo = oiOptional(call.value("pmemo1"));
    v.currency = oiOptional(call.value("pcurrency_id"));
    v.book = oiOptional(call.value("pbookid"));
    v.name = call.value("pCikknev");
    v.tax = oiOptional(call.value("ptax_id"));
    v.exportType = oiOptional(call.value("pexport_type"));
    const int home = currencyDecimals(db, 1);
    const int decimals = currencyDecimals(db, v.currency);
    v.net = checkedMoney(call.value("pNetto"), QStringLiteral("A nettó összeg"), MoneySign::Any, home, true);
    v.gross =
        checkedMoney(call.value("pbrutto"), QStringLiteral("A bruttó összeg"), MoneySign::Any, home, true);
    v.currNet = checkedMoney(call.value("pcurr_Netto"), QStringLiteral("A devizás nettó összeg"),
                             MoneySign::Any, decimals, true);
    v.currGross = checkedMoney(call.value("pcurr_brutto"), QStringLiteral("A devizás bruttó összeg"),
                               MoneySign::Any, decimals, true);
    // The rate turns the currency's amounts into the books' own: a positive finite number.
    v.rate = checkedMoney(call.value("prate"), QStringLiteral("Az árfolyam"), MoneySign::Positive, 10, true);
    // A currency's rate keeps within the installation's band of the register's rate of the
    // invoice's day, as every invoice writer's does.
    // An installation that keeps its rates inverse has the window send the inverse, which is
    // held to the band turned round.
    if (!v.currency.isNull() && integer(v.currency) != 1) {
        const bool inverse = !firstRow(db, QStringLiteral("select 1 x from system_params where code = 'inverse_rate' "
                                                          "and upper(flag) = 'Y'"))
                                  .isEmpty();
        const double given = v.rate.isNull() ? 0 : decimalNumber(v.rate);
        checkedInvoiceRate(db, inverse && given > 0 ? QJsonValue(1.0 / given) : v.rate, integer(v.currency),
                           text(v.perform).left(10));
    }
    return v;
}

void oiCheckValues(Database &db, const OiValues &v, int kind)
{
    oiCheckClosing(db, v.perform);
    if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"), {{"c", v.customer}}).isEmpty())
        oiRefuse(-20010, QStringLiteral("A partner nem található {%1}").arg(text(v.customer)));
    if ((kind == 15 || kind == 86) &&
        firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :o"), {{"o", v.orderNo}})
            .isEmpty())
        oiRefuse(-20551, QStringLiteral("A %1 rendelési szám nem található").arg(text(v.orderNo)));
}

// The binds of the head's values, which the insert and the change write alike, and
// those the one statement needs besides.
QJsonArray oiHeadBinds(const OiValues &v, const ProcedureCall &call, Binds extra)
{
    QJsonArray binds = bindList({{"pd", v.perform},
                                 {"cd", v.create},
                                 {"dd", v.deadline},
                                 {"pay", v.paytype},
                                 {"c", v.customer},
                                 {"site", v.site},
                                 {"ord", v.orderNo},
                                 {"memo", v.memo},
                                 {"net", v.net},
                                 {"vat", v.gross - v.net},
                                 {"cnet", v.currNet},
                                 {"cvat", v.currGross - v.currNet},
                                 // The gross and the amount to pay are in the invoice's currency.
                                 {"cgross", v.currGross},
                                 {"cur", v.currency},
                                 {"rate", v.rate},
                                 {"book", v.book},
                                 {"exp", v.exportType},
                                 {"u", call.userId}});
    for (const QJsonValue &b : bindList(extra))
        binds.append(b);
    return binds;
}

// The next serial of the prefix in the year and the number it makes.
QString oiTakeNumber(Database &db, qint64 prefixId, const QString &prefix, int year, qint64 &serial)
{
    return takeInvoiceNumber(db, prefixId, prefix, year, serial);
}

qint64 oiInsert(Database &db, const ProcedureCall &call)
{
    const int kind = int(integer(call.value("PINV_TYPE_ID")));
    RequireOneAmountInvoiceKind(db, call.userId, kind);
    const OiValues v = oiValues(db, call);
    const QString prefix = text(call.value("piktatszam"));
    const QJsonObject prefixRow =
        firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p and deleted is null"),
                 {{"p", prefix}});
    if (prefixRow.isEmpty())
        oiRefuse(-20005, QStringLiteral("A \"%1\" prefix nem található").arg(prefix));
    oiCheckValues(db, v, kind);
    const bool proforma = text(call.value("pproforma")) == QLatin1String("P");
    const QDate create = bookDay(v.create).isValid() ? bookDay(v.create) : ServerToday();
    const int year = create.year();
    QString number = text(call.value("pszlaszam"));
    qint64 serial = 0;
    if (number.isEmpty() && !proforma) {
        // The voucher takes the next serial of its prefix in the year.
        number = oiTakeNumber(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), prefix, year, serial);
    } else if (number.isEmpty()) {
        number = QStringLiteral("PROFORMA");
    } else if (!firstRow(db,
                         QStringLiteral("select 1 x from invoice where filing_prefix = :n and cus_id = :c and "
                                        "proforma is null"),
                         {{"n", number}, {"c", v.customer}})
                    .isEmpty()) {
        oiRefuse(-20552, QStringLiteral("A %1 számlaszám már szerepel").arg(number));
    }
    const qint64 id =
        nextKey(db, "invoice", "inv_id");
    QHash<QString, QJsonValue> bound;
    for (const QJsonValue &bind : oiHeadBinds(v, call, {}))
        bound.insert(bind.toObject().value(QStringLiteral("name")).toString(),
                     bind.toObject().value(QStringLiteral("value")));
    const QJsonObject stamp =
        firstRow(db,
                 QStringLiteral("select sysdate d, (select max(cus_version_id) from cus_history "
                                "where cus_id = :c) v from dual"),
                 {{"c", v.customer}});
    insertInvoiceHead(
        db, QJsonObject{
                {QStringLiteral("inv_id"), id},
                {QStringLiteral("inv_type_id"), kind},
                {QStringLiteral("prefix"), prefix},
                {QStringLiteral("cus_id"), bound.value(QStringLiteral("c"))},
                {QStringLiteral("filing_prefix"), number},
                {QStringLiteral("create_date"), bound.value(QStringLiteral("cd"))},
                {QStringLiteral("perform_date"), bound.value(QStringLiteral("pd"))},
                {QStringLiteral("vat_date"), bound.value(QStringLiteral("pd"))},
                {QStringLiteral("deadline_date"), bound.value(QStringLiteral("dd"))},
                {QStringLiteral("record_create_date"), stamp.value(QStringLiteral("d"))},
                {QStringLiteral("inv_guid"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                {QStringLiteral("inv_year"), year},
                {QStringLiteral("inv_serial"), serial > 0 ? QJsonValue(serial) : QJsonValue()},
                {QStringLiteral("site_id"), bound.value(QStringLiteral("site"))},
                {QStringLiteral("cus_version_id"), stamp.value(QStringLiteral("v"))},
                {QStringLiteral("inv_value"), bound.value(QStringLiteral("net"))},
                {QStringLiteral("tax_value"), bound.value(QStringLiteral("vat"))},
                {QStringLiteral("curr_netto"), bound.value(QStringLiteral("cnet"))},
                {QStringLiteral("curr_vat"), bound.value(QStringLiteral("cvat"))},
                {QStringLiteral("to_pay"), bound.value(QStringLiteral("cgross"))},
                {QStringLiteral("gross_value"), bound.value(QStringLiteral("cgross"))},
                {QStringLiteral("currency_id"), bound.value(QStringLiteral("cur"))},
                {QStringLiteral("rate"), bound.value(QStringLiteral("rate"))},
                {QStringLiteral("paytype_id"), bound.value(QStringLiteral("pay"))},
                {QStringLiteral("export_type"), bound.value(QStringLiteral("exp"))},
                {QStringLiteral("order_no"), bound.value(QStringLiteral("ord"))},
                {QStringLiteral("memo1"), bound.value(QStringLiteral("memo"))},
                {QStringLiteral("usr_id"), bound.value(QStringLiteral("u"))},
                {QStringLiteral("proforma"), proforma ? QJsonValue(QStringLiteral("P")) : QJsonValue()},
                {QStringLiteral("book_id"), bound.value(QStringLiteral("book"))},
                {QStringLiteral("print_count"), 0}});
    insertInvoiceLine(db, QJsonObject{{QStringLiteral("invitem_id"), nextKey(db, "inv_item", "invitem_id")},
                                      {QStringLiteral("inv_id"), id},
                                      {QStringLiteral("temptype_id"), 7},
                                      {QStringLiteral("item_no"), 1},
                                      {QStringLiteral("art_name"), v.name},
                                      {QStringLiteral("book_id"), v.book},
                                      {QStringLiteral("quantity"), 1},
                                      {QStringLiteral("price"), v.net},
                                      {QStringLiteral("curr_price"), v.currNet},
                                      {QStringLiteral("netto"), v.net},
                                      {QStringLiteral("tax_value"), v.gross - v.net},
                                      {QStringLiteral("curr_netto"), v.currNet},
                                      {QStringLiteral("curr_vat"), v.currGross - v.currNet},
                                      {QStringLiteral("tax_id"), v.tax},
                                      {QStringLiteral("order_no"), v.orderNo}});
    // A written purchase voucher is the vehicle's purchase: its price, number and date.
    if (kind == 15 && !proforma)
        execute(db,
                QStringLiteral("update vehicle_order set purchase_price_br = :g, purchase_contract_number = :n, "
                               "purchase_date = :d where own_order_number = :o"),
                {{"g", v.gross}, {"n", number}, {"d", v.perform}, {"o", v.orderNo}});
    PlaceInvoiceOnTray(db, id);
    return id;
}

void oiUpdate(Database &db, const ProcedureCall &call)
{
    int kind = 0;
    OiValues v;
    changeOneAmountInvoice(db, call.userId, integer(call.value("pinv_id")), [&](const QJsonObject &row) {
        kind = int(integer(row.value(QStringLiteral("inv_type_id"))));
        v = oiValues(db, call);
        oiCheckValues(db, v, kind);
        // The head and its line as the insert writes them; a site, a number and a name not given
        // stay as they are.
        OneAmountInvoiceChange change;
        change.head = QJsonObject{{QStringLiteral("perform_date"), v.perform},
                                  {QStringLiteral("vat_date"), v.perform},
                                  {QStringLiteral("create_date"), v.create},
                                  {QStringLiteral("deadline_date"), v.deadline},
                                  {QStringLiteral("paytype_id"), v.paytype},
                                  {QStringLiteral("cus_id"), v.customer},
                                  {QStringLiteral("order_no"), v.orderNo},
                                  {QStringLiteral("memo1"), v.memo},
                                  {QStringLiteral("inv_value"), v.net},
                                  {QStringLiteral("tax_value"), v.gross - v.net},
                                  {QStringLiteral("curr_netto"), v.currNet},
                                  {QStringLiteral("curr_vat"), v.currGross - v.currNet},
                                  // The gross and the amount to pay are in the invoice's currency.
                                  {QStringLiteral("to_pay"), v.currGross},
                                  {QStringLiteral("gross_value"), v.currGross},
                                  {QStringLiteral("currency_id"), v.currency},
                                  {QStringLiteral("rate"), v.rate},
                                  {QStringLiteral("book_id"), v.book},
                                  {QStringLiteral("export_type"), v.exportType},
                                  {QStringLiteral("usr_id"), call.userId}};
        if (isSet(v.site))
            change.head.insert(QStringLiteral("site_id"), v.site);
        if (const QString number = text(call.value("pszlaszam")); !number.isEmpty())
            change.head.insert(QStringLiteral("filing_prefix"), number);
        change.line = QJsonObject{{QStringLiteral("book_id"), v.book},
                                  {QStringLiteral("price"), v.net},
                                  {QStringLiteral("curr_price"), v.currNet},
                                  {QStringLiteral("netto"), v.net},
                                  {QStringLiteral("tax_value"), v.gross - v.net},
                                  {QStringLiteral("curr_netto"), v.currNet},
                                  {QStringLiteral("curr_vat"), v.currGross - v.currNet},
                                  {QStringLiteral("tax_id"), v.tax},
                                  {QStringLiteral("order_no"), v.orderNo}};
        if (isSet(oiOptional(v.name)))
            change.line.insert(QStringLiteral("art_name"), v.name);
        return change;
    });
    if (kind == 15)
        execute(db,
                QStringLiteral("update vehicle_order set purchase_price_br = :g, purchase_date = :d where "
                               "own_order_number = :o"),
                {{"g", v.gross}, {"d", v.perform}, {"o", v.orderNo}});
}

// The cancelling invoice: a negated copy of the head and the lines, numbered by the
// invoice's own prefix, the two linked to each other.
qint64 oiStorno(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pinv"));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select i.*, p.prefix_id from invoice i left join prefix p on p.prefix_value = i.prefix where "
            "i.inv_id = :i"),
        {{"i", id}});
    const QDate given = checkedDay(call.value("pstornodat"), QStringLiteral("A sztornó dátuma"), false);
    const QDate day = given.isValid() ? given : ServerToday();
    const QDate givenVat =
        checkedDay(call.value("pstornovat_dat"), QStringLiteral("A sztornó ÁFA dátuma"), false);
    const QDate vatDay = givenVat.isValid() ? givenVat : day;
    // The cancelling copy is booked on its days, which have to be open.
    RequireMayChangeIssuedInvoice(db, call.userId, row, IssuedInvoiceChange::Reversal,
                                  QJsonValue(day.toString(Qt::ISODate)),
                                  QJsonValue(vatDay.toString(Qt::ISODate)));
    // Nor one marked replaced by a rewrite or cancelled ('m', 'S'), whose credit is written.
    const QString flag = text(row.value(QStringLiteral("stornoflag")));
    if (isSet(row.value(QStringLiteral("inv_st_id"))) || isSet(row.value(QStringLiteral("inv_std_id"))) ||
        isSet(row.value(QStringLiteral("proforma"))) || flag == QLatin1String("m") || flag == QLatin1String("S"))
        oiRefuse(-20444, QStringLiteral("A számla nem stornózható {%1}").arg(id));
    // The credit note takes over the original's head, its sums negated, on its own number,
    // days and user; each line is taken back as every cancellation takes it, its quantity
    // turned at the price and VAT rate it was charged, naming the line and its part.
    InvoiceCancellation cancellation;
    cancellation.head = creditNoteHead(db, integer(row.value(QStringLiteral("prefix_id"))),
                                       text(row.value(QStringLiteral("prefix"))), day, vatDay, call.userId);
    const qint64 newId = cancellation.head.id;
    cancellation.original = id;
    cancellation.copiedHead = QStringLiteral("inv_type_id prefix cus_id site_id cus_version_id currency_id rate "
                                             "paytype_id export_type order_no book_id")
                                  .split(u' ');
    cancellation.copiedLine = QStringLiteral("temptype_id item_no art_id art_number art_name book_id unit_id price "
                                             "curr_price tax_id tax_rate order_no")
                                  .split(u' ');
    CreditNoteHead &note = cancellation.head;
    note.created = day;
    note.memo = row.value(QStringLiteral("memo1")).isUndefined() ? QJsonValue() : row.value(QStringLiteral("memo1"));
    note.more = QJsonObject{{QStringLiteral("print_count"), 0}};
    writeInvoiceCancellation(db, cancellation);
    // A cancelled purchase voucher is no longer the vehicle's purchase.
    if (integer(row.value(QStringLiteral("inv_type_id"))) == 15)
        execute(db,
                QStringLiteral("update vehicle_order set purchase_contract_number = null where own_order_number = :o "
                               "and purchase_contract_number = (select filing_prefix from invoice where inv_id = :i)"),
                {{"o", row.value(QStringLiteral("order_no"))}, {"i", id}});
    PlaceInvoiceOnTray(db, newId);
    return newId;
}

void setupOpenInvoices(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_OPEN_INVOICE"), byData("the rights of the opening invoice's kind (a purchase ticket, an opening item or balance) and the kind's own invoice type right", {"W-INV_TYPE_veteli_jegy", "ucar_func_invoice_create", "vhc_func_elabe_recording", "W-INV_TYPE_nyito_be", "W-INV_TYPE_nyito_ki", "W-INV_TYPE_nyitoelo", "W-INV_TYPE_nyitoelo_be"}), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("OINVID"), oiInsert(d, call)}};
    });
    db.registerProcedure(QStringLiteral("UPDATE_OPEN_INVOICE"), byData("the rights of the stored opening invoice's kind and the kind's own invoice type right", {"W-INV_TYPE_veteli_jegy", "ucar_func_invoice_create", "vhc_func_elabe_recording", "W-INV_TYPE_nyito_be", "W-INV_TYPE_nyito_ki", "W-INV_TYPE_nyitoelo", "W-INV_TYPE_nyitoelo_be"}), [](Database &d, const ProcedureCall &call) {
        oiUpdate(d, call);
        return QJsonObject{};
    });
    db.registerProcedure(QStringLiteral("INVOICE_STORNO"), IssuedInvoiceChangeDoor("the invoice's kind and site, the cancelling right and an open day, checked in the handler"), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("end_inv"), oiStorno(d, call)}};
    });
}

} // namespace

const AreaRegistration openInvoicesArea("openinvoices", &setupOpenInvoices);

} // namespace qiro::server
