// The two diagnostics of how fast the server answers: the voucher-writing test has the
// server write a technical supplier invoice of fifty test parts (received into the main
// store) and says how long that took; the availability measurement stores the average
// time of a hundred echo calls with the workstation's terminal.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "invoicewriter.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

constexpr qint64 SpeedTestCustomer = 88001;
constexpr qint64 FirstTestPart = 88001; // TEST1, the others follow
// The parts must have consecutive ids: 88001 to 88050 with these values. Changing the count moves
// the upper end of the query, the number of parts demanded and the invoice total together.
constexpr int SpeedTestParts = 50;

QString stTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz"));
}

// The checks and lookups come first, then one savepoint covers the invoice number, head, lines and
// stock voucher. The result holds the invoice number, the two clock times and the elapsed
// milliseconds as text.
QJsonObject stWriteTestSupply(Database &db, const RpcContext &ctx)
{
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("speed_test")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a művelethez (speed_test)."), -20900);
    // The clock times are for display, while the duration comes from the elapsed timer. It starts
    // after the right has been tested, so that query is not measured, but the prefix and part
    // lookups below are.
    const QDateTime start = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    const QJsonObject prefix =
        firstRow(db, QStringLiteral("select prefix_id, site_id from prefix where prefix_value = 'TEST' and deleted "
                                    "is null"));
    // The prefix also supplies the site, which both the invoice and the stock voucher use, so
    // nothing can be written without it.
    if (prefix.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A TEST előtag nincs felvéve."), -20900);
    const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
    const qint64 site = integer(prefix.value(QStringLiteral("site_id")));
    const QList<QJsonObject> parts =
        select(db, QStringLiteral("select art_id, art_number, art_name, art_unit_id from article where art_id "
                                  "between :a and :b and deleted is null order by art_id"),
               {{"a", FirstTestPart}, {"b", FirstTestPart + SpeedTestParts - 1}});
    // Testing the count before the savepoint means that an incomplete set of parts stops the run
    // before an invoice number is taken.
    if (parts.size() != SpeedTestParts)
        throw DatabaseError(QStringLiteral("ORA-20900: A teszt cikkek (TEST1..TEST50) hiányoznak."), -20900);
    // Everything written through db from here to the release stands or falls together, so a
    // failure in stock posting leaves no invoice without its stock movement.
    db.exec(QStringLiteral("SAVEPOINT speed_test"));
    try {
        const QDate today = serverToday(db);
        // The prefix's next number that no invoice of the year carries yet, as every invoice
        // writer numbers.
        qint64 serial = 0;
        // The call returns the full number and passes the serial back through its last argument;
        // the head stores both, as filing_prefix and inv_serial.
        const QString number = takeInvoiceNumber(db, prefixId, QStringLiteral("TEST"), today.year(), serial);
        const qint64 invoiceId = nextKey(db, "invoice", "inv_id");
        const double price = 100;
        // Each part has quantity 1, so the net is 100 * 50 = 5000, the tax at 27% is 1350 and the
        // gross is 6350. These head totals are computed here and not summed from the lines, so
        // price, quantity and rate must be changed in both places.
        const double net = price * SpeedTestParts;
        // The database makes the identifier and the creation time in one query; sixteen random
        // bytes give 32 lowercase hex digits.
        const QJsonObject stamp =
            firstRow(db, QStringLiteral("select lower(hex(randomblob(16))) g, SYSDATE() d from dual"));
        // The rate is 1, so the currency amounts equal the base amounts. The four voucher dates
        // are all the server's day, the same one whose year was used for the number.
        insertInvoiceHead(
            db, QJsonObject{{QStringLiteral("inv_id"), invoiceId},
                            {QStringLiteral("inv_guid"), stamp.value(QStringLiteral("g"))},
                            {QStringLiteral("inv_type_id"), 3},
                            {QStringLiteral("in_out"), QStringLiteral("1")},
                            {QStringLiteral("prefix"), QStringLiteral("TEST")},
                            {QStringLiteral("filing_prefix"), number},
                            {QStringLiteral("cus_id"), SpeedTestCustomer},
                            {QStringLiteral("create_date"), voucherDayText(today)},
                            {QStringLiteral("perform_date"), voucherDayText(today)},
                            {QStringLiteral("vat_date"), voucherDayText(today)},
                            {QStringLiteral("deadline_date"), voucherDayText(today)},
                            {QStringLiteral("record_create_date"), stamp.value(QStringLiteral("d"))},
                            {QStringLiteral("inv_year"), today.year()},
                            {QStringLiteral("inv_serial"), serial},
                            {QStringLiteral("site_id"), site},
                            {QStringLiteral("currency_id"), 1},
                            {QStringLiteral("rate"), 1},
                            {QStringLiteral("gross_value"), net * 1.27},
                            {QStringLiteral("curr_netto"), net},
                            {QStringLiteral("curr_vat"), net * 0.27},
                            {QStringLiteral("inv_value"), net},
                            {QStringLiteral("tax_value"), net * 0.27},
                            {QStringLiteral("to_pay"), net * 1.27},
                            {QStringLiteral("paytype_id"), 4},
                            {QStringLiteral("memo1"), QStringLiteral("Sebességteszt")},
                            {QStringLiteral("usr_id"), ctx.session.userId}});
        // The voucher repeats the head's prefix, day, site, customer and user, so both records
        // describe the same purchase. Its lines are gathered in the loop below and posted in one
        // call.
        StoreMoveVoucher voucher;
        voucher.prefix = QStringLiteral("TEST");
        voucher.prefixId = prefixId;
        voucher.movetype = 2; // a purchase into stock
        voucher.inOut = 1;
        voucher.date = today;
        voucher.siteId = site;
        voucher.customerId = SpeedTestCustomer;
        voucher.userId = ctx.session.userId;
        // The key is asked for once and then counted up in memory, so the 49 keys after it must be
        // free too. This relies on no other writer adding invoice lines in between.
        qint64 itemId = nextKey(db, "inv_item", "invitem_id");
        int itemNo = 0;
        for (const QJsonObject &part : parts) {
            ++itemNo;
            // An undefined value would make QJsonObject drop the key, so a column missing from the
            // row is turned into an explicit null.
            const auto of = [&part](const char *column) {
                const QJsonValue v = part.value(QLatin1String(column));
                return v.isUndefined() ? QJsonValue() : v;
            };
            insertInvoiceLine(db, QJsonObject{{QStringLiteral("invitem_id"), itemId++},
                                              {QStringLiteral("inv_id"), invoiceId},
                                              {QStringLiteral("temptype_id"), 1},
                                              {QStringLiteral("item_no"), itemNo},
                                              {QStringLiteral("art_id"), of("art_id")},
                                              {QStringLiteral("art_number"), of("art_number")},
                                              {QStringLiteral("art_name"), of("art_name")},
                                              {QStringLiteral("quantity"), 1},
                                              {QStringLiteral("unit_id"), of("art_unit_id")},
                                              {QStringLiteral("price"), price},
                                              {QStringLiteral("curr_price"), price},
                                              {QStringLiteral("netto"), price},
                                              {QStringLiteral("tax_value"), price * 0.27},
                                              {QStringLiteral("curr_netto"), price},
                                              {QStringLiteral("curr_vat"), price * 0.27},
                                              {QStringLiteral("tax_id"), 1},
                                              {QStringLiteral("tax_rate"), 27}});
            // The stock line carries the same part and itemNo as the invoice line, counting from 1
            // to 50, so the two can be matched. Its certified price is the net price, without tax.
            StoreMoveLine line;
            line.artId = integer(part.value(QStringLiteral("art_id")));
            line.quantity = 1;
            line.itemNo = itemNo;
            line.toType = 1;
            line.toId = 1;
            line.certifiedPrice = price;
            voucher.lines.append(line);
        }
        // Posting comes after the loop because the voucher has to hold all its lines by then.
        postStoreMoveVoucher(db, voucher);
        // The release comes before the end time and the elapsed time are read, so its cost is part
        // of the measurement.
        db.exec(QStringLiteral("RELEASE speed_test"));
        const QDateTime end = QDateTime::currentDateTime();
        return QJsonObject{{QStringLiteral("inv_number"), number},
                           {QStringLiteral("server_start"), stTime(start)},
                           {QStringLiteral("server_end"), stTime(end)},
                           {QStringLiteral("total_time"), QString::number(timer.elapsed())}};
    } catch (...) {
        // Rolling back to a savepoint undoes the writes but leaves the savepoint open, so the
        // release after it is needed to close it. The original exception then goes on to the
        // caller.
        db.exec(QStringLiteral("ROLLBACK TO speed_test"));
        db.exec(QStringLiteral("RELEASE speed_test"));
        throw;
    }
}

// A workstation stores its own measurement: only on the terminal its session logged in from.
QJsonValue stWriteHttpTest(Database &db, const RpcContext &ctx, const QJsonArray &p)
{
    const qint64 terminal = integer(p.at(0));
    // Zero and negative ids are refused first, so a session with terminal id 0 cannot match a call
    // that sends 0.
    if (terminal <= 0 || terminal != ctx.session.terminalId)
        throw DatabaseError(QStringLiteral("ORA-20900: A mérés csak a saját terminálhoz írható."), -20900);
    // The measurement may come as a number or as text with a decimal comma: "12,5" is read as
    // 12.5. Text that is not a number gives 0.
    const double value = p.at(1).isDouble() ? p.at(1).toDouble() : text(p.at(1)).replace(u',', u'.').toDouble();
    // The result is stored as text with two decimals and a point, so 12.5 becomes "12.50". Each
    // write replaces the terminal's previous measurement and its date.
    execute(db,
            QStringLiteral("update terminal set conn_test_date = SYSDATE(), conn_test_result = :r where terminal_id = "
                           ":t"),
            {{"r", QString::number(value, 'f', 2)}, {"t", terminal}});
    return QJsonValue();
}

void setupSpeedTest(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.write_test_supply"), byData("the speed test's right", {"speed_test"}),
                          [&db](RpcContext &ctx, const QJsonArray &) { return QJsonValue(stWriteTestSupply(db, ctx)); });
    // The echo touches no table, so the time a caller measures is that of the call itself. Without
    // an argument it answers null.
    server.registerMethod(QStringLiteral("ClientSupportInterface.echo"), anyUser(AnyUser::Lookup, "the caller's own text, back for the speed test"),
                          [](RpcContext &, const QJsonArray &p) { return p.isEmpty() ? QJsonValue() : p.at(0); });
    server.registerMethod(QStringLiteral("ClientSupportInterface.write_httptest_to_terminal"), anyUser(AnyUser::OwnSession, "the workstation's own connection measurement, written to the session's own terminal only"),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return stWriteHttpTest(db, ctx, p); });
}

} // namespace

const AreaRegistration speedTestArea("frontoffice_speedtest", &setupSpeedTest);

} // namespace qiro::server
