// The daily calls of the books at ten years' size: demo databases whose ledger holds
// 10,000, 100,000 and 1,000,000 booked lines (copies of the demo's own booked lines over
// the two years up to today, one invoice and one customer-account item per five lines,
// one busy customer with 5 % of them), each call run several times (--rounds N, 5 unless
// given) as the demo accountant through the real transport: the accounting query of one
// account and month, the ledger extract of a year, the VAT list of a month (and of a
// month with no rows), the busy customer's account, the invoice search with its default
// criteria, the tray booking of 50 documents, the month close, and the first start of
// the database (the demo's waiting invoices booked). It prints each call's median per
// size with its rows and, per x10 lines, its growth beside the growth of its rows.
// Goals at 1M: every call within 1 s, the tray booking within 2 s, the first start
// within 3 s, no call growing faster than its rows. --sizes 10000,100000 picks the
// sizes; --plans prints each statement's query plan at the largest size; --keep leaves
// the databases in their folders. Run it from an
// optimised build; each database is made in a temporary folder.

#include "benchmedian.h"
#include "benchsqlite.h"
#include "benchtable.h"
#include "referenceserver.h"

#include "accounting/ledger/ledgerextract.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "invoicing/core/invoicesearchsql.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

// Documents booked in one round. A booked document is not used again, so bbSeed is asked for this
// many times the rounds, and each round takes its own stretch of them.
constexpr int TrayDocuments = 50;

bool bbExec(sqlite3 *db, const QByteArray &sql)
{
    return BenchSqlExec(db, sql, "books_bench");
}

// The first column of each row as text, copied before the next step reuses SQLite's buffer. A
// statement that does not prepare leaves st null: the loop is skipped, finalizing null does
// nothing, and the list comes back empty with no message. A null value becomes an empty entry.
QList<QByteArray> bbColumn(sqlite3 *db, const QByteArray &sql)
{
    QList<QByteArray> out;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// "insert into t (every stored column) select <the column, or its override> from <from>".
QByteArray bbCopy(sqlite3 *db, const char *table, const std::map<QByteArray, QByteArray> &overrides,
                  const QByteArray &alias, const QByteArray &from, const QByteArray &with = QByteArray())
{
    // Both lists grow in the same pass over the table's own columns, so name and value stay paired
    // whatever columns the schema has. With alias "l", kont_id becomes "20000000 + s.i" from the
    // overrides, while a column without one becomes "l.<column>" and keeps the original's value.
    QList<QByteArray> names, values;
    for (const QByteArray &c :
         bbColumn(db, "select name from pragma_table_info('" + QByteArray(table) + "')")) {
        names << c;
        // The column's name is lowered for the lookup, so override keys must be written in lower
        // case. A key that matches no column of the table has no effect.
        const auto o = overrides.find(c.toLower());
        values << (o != overrides.end() ? o->second : alias + '.' + c);
    }
    return with + "insert into " + QByteArray(table) + " (" + names.join(", ") + ") select " +
           values.join(", ") + " " + from;
}

// The seed: `lines` copies of the demo's booked lines, a fifth as many invoices with an
// account item each (one in 25 on the demo's own site, one in 20 the busy customer's),
// the copies of the demo's waiting invoices the next start books, and the tray's
// documents to book (copies of the demo's first invoice document).
bool bbSeed(const QString &file, int lines, int trayDocuments)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const QByteArray tables =
        "('fkv_forgalom', 'invoice', 'customer_account', 'inv_item', 'talca_szamla_fej', "
        "'talca_szamla_torzs')";
    // The tables' triggers call the server's own functions: they are set aside for the load
    // and put back after it. The ledger's day totals are plain SQL and keep up with the load.
    const QByteArray setAside = "select %1 from sqlite_master where type = 'trigger' and name not like "
                                "'fkv_forgalom_napi_%' and tbl_name in " + tables;
    // Names and definitions are both read before the first drop: once a trigger is dropped, its
    // definition is gone from sqlite_master and could not be run again after the load.
    const QList<QByteArray> triggerNames = bbColumn(db, QByteArray(setAside).replace("%1", "name"));
    const QList<QByteArray> triggers = bbColumn(db, QByteArray(setAside).replace("%1", "sql"));
    for (const QByteArray &name : triggerNames)
        bbExec(db, "DROP TRIGGER " + name);
    // 10,000 lines make 2,000 invoices; fewer than five lines still make one.
    const QByteArray n = QByteArray::number(lines), invoices = QByteArray::number(std::max(1, lines / 5));
    // main looks this customer up by the same name and with the same fallback of 1, so the account
    // call asks for the customer who was given the extra invoices here.
    const QByteArray busy =
        bbColumn(db, "select cus_id from customer where cus_name = 'Kovács János'").value(0, "1");
    const QByteArray otherSite =
        bbColumn(db, "select min(site_id) from site where site_id <> 1").value(0, "1");
    // A piece of SQL, not a value: it works only in a statement that has a row source named s with
    // a column i. Copy 0 is dated today, copy 729 is the oldest, and copy 730 is today again, so
    // more lines mean more per day, not a longer period.
    const QByteArray day = "date('now', '-' || (s.i % 730) || ' days')";
    const QByteArray lineDay = day + " || ' 00:00:00'";
    const std::map<QByteArray, QByteArray> lineOverrides{
        {"kont_id", "20000000 + s.i"},
        {"kont_bizszam", "'BB' || (s.i / 5) || '/' || substr(" + day + ", 1, 4)"},
        {"kont_status", "'K'"},
        {"dim2_kont_datum", lineDay},
        {"kont_teljdat", lineDay},
        {"kont_afadat", lineDay},
        {"kont_kialldat", lineDay},
        {"kont_fizhatdat", lineDay},
        {"fkv_id", "coalesce((select k.fkv_id from bb_chart k where k.nr = l.dim1_kont_fkv_szam and k.ev = "
                   "cast(substr(" +
                       day + ", 1, 4) as integer)), l.fkv_id)"},
        {"ellen_kont_id", "null"},
        {"opened_kont_id", "null"},
        {"ki_javit", "null"},
        {"kit_javit", "null"},
        {"vat_list_id", "null"},
        {"t_szlafej_id", "null"},
        {"t_sztorzs_id", "null"},
        {"t_ptarfej_id", "null"},
        {"t_ptorzs_id", "null"},
        {"t_bankfej_id", "null"},
        {"t_btorzs_id", "null"},
        {"t_befej_id", "null"},
        {"t_betorz_id", "null"},
        {"t_egyebfej_id", "null"},
        {"t_etorzs_id", "null"},
        {"k_vegyes_fejid", "null"},
        {"k_vegyes_torzsid", "null"},
    };
    const QByteArray invoiceDay = "date('now', '-' || ((s.i * 5) % 730) || ' days') || ' 00:00:00'";
    // The two remainders overlap at every 100th invoice: of 2,000 invoices 80 are on site 1, 100
    // are the busy customer's, and 20 are both. The invoice search asks for site 1, so these
    // shares set how many rows it finds.
    const std::map<QByteArray, QByteArray> invoiceOverrides{
        {"inv_id", "20000000 + s.i"},
        {"inv_guid", "'{BI-' || s.i || '}'"},
        {"filing_prefix", "'BI-' || s.i"},
        {"inv_serial", "1000000 + s.i"},
        {"site_id", "case when s.i % 25 = 0 then 1 else " + otherSite + " end"},
        {"cus_id", "case when s.i % 20 = 0 then " + busy + " else v.cus_id end"},
        {"perform_date", invoiceDay},
        {"create_date", invoiceDay},
        {"vat_date", invoiceDay},
        {"deadline_date", invoiceDay},
        {"inv_st_id", "null"},
        {"inv_std_id", "null"},
        {"wkf_id", "null"},
        {"cash_doc_guid", "null"},
    };
    // The values come from the invoice row i, not from a counter, so customer, dates and numbers
    // agree with the invoice the item belongs to: invoice 20000005 gets account item 20000005 with
    // guid '{BA-5}'. The '{BA-' prefix also keeps these items out of bb_waiting, which collects
    // '{CA-' guids.
    const std::map<QByteArray, QByteArray> accountOverrides{
        {"account_id", "20000000 + (i.inv_id - 20000000)"},
        {"guid", "'{BA-' || (i.inv_id - 20000000) || '}'"},
        {"customer_id", "i.cus_id"},
        {"inv_id", "i.inv_id"},
        {"invoice_document_guid", "i.inv_guid"},
        {"invoice_document_item_guid", "null"},
        {"document_number", "i.filing_prefix"},
        {"filing_number", "i.filing_prefix"},
        {"document_date", "i.create_date"},
        {"payment_deadline_date", "i.deadline_date"},
        {"original_guid", "null"},
    };
    // The waiting invoices: each demo invoice on a customer account ("{CA-" items) once
    // more, with its lines, waiting for the next start to book it.
    const std::map<QByteArray, QByteArray> waitingOverrides{
        {"inv_id", "30000000 + v.inv_id"},
        {"inv_guid", "'{BW-' || v.inv_id || '}'"},
        {"filing_prefix", "'BW-' || v.inv_id"},
        {"inv_serial", "2000000 + v.inv_id"},
        {"inv_st_id", "null"},
        {"inv_std_id", "null"},
        {"wkf_id", "null"},
        {"cash_doc_guid", "null"},
    };
    // inv_id moves by the same 30000000 as the copied invoice's own id, which keeps the copied
    // lines attached to the copy and not to the demo's invoice.
    const std::map<QByteArray, QByteArray> waitingItemOverrides{
        {"invitem_id", "30000000 + t.invitem_id"},
        {"inv_id", "30000000 + t.inv_id"},
    };
    // The new guid still begins with '{CA-', like the demo items it is copied from, and the
    // invoice's guid is spelled exactly as in waitingOverrides. Changing either form in one place
    // only would part the item from its invoice.
    const std::map<QByteArray, QByteArray> waitingAccountOverrides{
        {"account_id", "30000000 + a.account_id"}, {"guid", "'{CA-BW' || a.account_id || '}'"},
        {"inv_id", "30000000 + a.inv_id"},         {"invoice_document_guid", "'{BW-' || a.inv_id || '}'"},
        {"invoice_document_item_guid", "null"},    {"document_number", "'BW-' || a.inv_id"},
        {"filing_number", "'BW-' || a.inv_id"},    {"original_guid", "null"},
    };
    // The tray booking call builds the same ids ("001.SB%1") to name its documents, so the two
    // spellings have to change together.
    const QByteArray trayKey = "'001.SB' || s.i";
    const std::map<QByteArray, QByteArray> trayHeadOverrides{
        {"t_szlafej_id", trayKey},
        {"t_szlafej_kulsoid", "'SB' || s.i"},
        {"t_szlafej_bizszama", "'SZ-B/' || s.i"},
        {"t_szlafej_iktatszam", "'I-B/' || s.i"},
    };
    // An item's id is its head's id with a tail. '001.S0001' has 9 characters, so the tail starts
    // at the 10th and is put behind the new head's id: in copy 7, '001.S0001' plus a tail becomes
    // '001.SB7' plus the same tail.
    const std::map<QByteArray, QByteArray> trayItemOverrides{
        {"t_szlafej_id", trayKey},
        {"t_sztorzs_id", trayKey + " || substr(t.t_sztorzs_id, length(t.t_szlafej_id) + 1)"},
    };
    // Gives s(i) = 0, 1, 2 for a count of 3. The first row is there before the count is looked at,
    // so even a count of 0 gives one row.
    const auto sequence = [](const QByteArray &count) {
        return "with recursive s(i) as (select 0 union all select i + 1 from s where i < " + count + " - 1) ";
    };
    // The order carries the seed. The numbered temp tables are filled first, so they hold the
    // demo's rows only and never copies of copies; nr runs from 0 without gaps, so i % count
    // always finds a row. Invoices go in before the account items that are selected from them, and
    // bb_waiting is fixed before its copies are added. The first failing statement skips the rest.
    // The temp tables vanish with the connection, and ANALYZE comes last so that the planner's
    // statistics describe the full tables.
    const bool ok =
        bbExec(db, "BEGIN") &&
        bbExec(db, "create temp table bb_lines as select row_number() over (order by kont_id) - 1 nr, * from "
                   "fkv_forgalom where kont_status = 'K'") &&
        bbExec(db, "create temp table bb_chart as select fkv_szamlaszam nr, fkv_ervenyessegiev ev, "
                   "min(fkv_id) fkv_id "
                   "from fokonyvi_karton group by 1, 2") &&
        bbExec(db, "create index temp.bb_chart_nr on bb_chart (nr, ev)") &&
        bbExec(db,
               "create temp table bb_invoices as select row_number() over (order by inv_id) - 1 nr, * from "
               "invoice where proforma is null and cus_id is not null") &&
        bbExec(
            db,
            "create temp table bb_accounts as select row_number() over (order by account_id) - 1 nr, * from "
            "customer_account where document_type_id = 1 and inv_id is not null") &&
        bbExec(db, bbCopy(db, "fkv_forgalom", lineOverrides, "l",
                          "from s join bb_lines l on l.nr = s.i % (select count(*) from bb_lines)",
                          sequence(n))) &&
        bbExec(db, bbCopy(db, "invoice", invoiceOverrides, "v",
                          "from s join bb_invoices v on v.nr = s.i % (select count(*) from bb_invoices)",
                          sequence(invoices))) &&
        bbExec(db,
               bbCopy(db, "customer_account", accountOverrides, "a",
                      "from invoice i join bb_accounts a on a.nr = (i.inv_id - 20000000) % (select count(*) "
                      "from bb_accounts) where i.inv_id >= 20000000")) &&
        bbExec(
            db,
            "create temp table bb_waiting as select distinct a.inv_id from customer_account a where a.guid "
            "like '{CA-%}' and a.document_type_id = 1 and a.customer_account_type_id = 1") &&
        bbExec(db, bbCopy(db, "invoice", waitingOverrides, "v",
                          "from invoice v where v.inv_id in (select inv_id from bb_waiting)")) &&
        bbExec(db, bbCopy(db, "inv_item", waitingItemOverrides, "t",
                          "from inv_item t where t.inv_id in (select inv_id from bb_waiting)")) &&
        bbExec(db, bbCopy(db, "customer_account", waitingAccountOverrides, "a",
                          "from customer_account a where a.guid like '{CA-%}' and a.document_type_id = 1 and "
                          "a.customer_account_type_id = 1")) &&
        bbExec(db, bbCopy(db, "talca_szamla_fej", trayHeadOverrides, "h",
                          "from s join talca_szamla_fej h on h.t_szlafej_id = '001.S0001'",
                          sequence(QByteArray::number(trayDocuments)))) &&
        bbExec(db, bbCopy(db, "talca_szamla_torzs", trayItemOverrides, "t",
                          "from s join talca_szamla_torzs t on t.t_szlafej_id = '001.S0001'",
                          sequence(QByteArray::number(trayDocuments)))) &&
        bbExec(db, "COMMIT") && bbExec(db, "ANALYZE");
    for (const QByteArray &trigger : triggers)
        bbExec(db, trigger);
    sqlite3_close(db);
    return ok;
}

// The wire parameters of a client statement, as the client's query sends them.
QJsonArray bbWireParams(const QString &sql, const QList<QPair<QString, QVariant>> &values)
{
    // A value goes along only when the statement mentions its placeholder, in any letter case.
    // Callers can therefore offer a full set of values for a statement whose conditions vary.
    qiro::Params params;
    for (const auto &[name, value] : values)
        if (sql.contains(u':' + name, Qt::CaseInsensitive))
            params.createParam(name, qiro::ParamDataTypeOf(value), qiro::ParamType::Input).value = value;
    // The client's own request builder makes the message, and only its "params" member is kept,
    // since RpcTestClient::call takes the parameters apart from the method name. The statement
    // travels inside this array; element 1 holds its bound values, which main uses again for the
    // query plan.
    const QJsonObject request =
        QJsonDocument::fromJson(
            qiro::rpcDatabaseRequest(QStringLiteral("db.execute_query"), sql, params).toJson().toUtf8())
            .object();
    return request.value(QStringLiteral("params")).toArray();
}

// Counts rows in whichever shape the method replies: a list named rows, data or records, a member
// object that has rows, or a bare list. {"result":{"rows":[[1],[2]]}} gives 2. An empty list gives
// 0, while -1 means that no list was recognised.
int bbRows(const QJsonObject &reply)
{
    const QJsonValue result = reply.value(QStringLiteral("result"));
    if (result.isObject()) {
        const QJsonObject o = result.toObject();
        for (const char *member : {"rows", "data", "records"})
            if (o.value(QLatin1String(member)).isArray())
                return int(o.value(QLatin1String(member)).toArray().size());
        // Reached only when no list sits directly in the result; the first member object with a
        // rows list decides.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it->isObject() && it->toObject().value(QStringLiteral("rows")).isArray())
                return int(it->toObject().value(QStringLiteral("rows")).toArray().size());
    }
    if (result.isArray())
        return int(result.toArray().size());
    return -1;
}

struct Call
{
    // Also the key under which main gathers the results of all sizes, so it must be unique and the
    // same at each size. A name starting with "tray" is given the longer goal.
    QString what;
    // One run; its rows, or -1 and the error.
    std::function<int(RpcTestClient &, int round, QString *error)> run;
    // The statement and its wire parameters, for its plan (empty: none).
    QString sql;
    QJsonArray params;
    bool once = false; // a call that changes what a second run finds runs once a round
};

using Measure = BenchMeasure;

// 1 March 2025 becomes "2025.03.01". The VAT call sends its dates this way, while the month close
// sends ISO dates.
QString bbDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// The list's order is the order of the runs. The queries come first, so they are timed before the
// tray booking and the month close, which change the database. The lambdas hold their inputs by
// value because they run after this function has returned.
QList<Call> bbCalls(const QDate &today, const QByteArray &busy)
{
    QList<Call> calls;
    // Last year's March lies inside the 730 seeded days on whatever day of the year the benchmark
    // runs.
    const QDate year(today.year() - 1, 1, 1), month(today.year() - 1, 3, 1);
    // Only params is sent, as bbWireParams has already put the statement into it. An error from
    // the server gives -1 instead of a row count.
    const auto query = [](const QString &sql, const QJsonArray &params) {
        return [sql, params](RpcTestClient &c, int, QString *error) {
            const QJsonObject reply = c.call(QStringLiteral("db.execute_query"), params);
            *error = qiro::test::errorMessage(reply);
            return error->isEmpty() ? bbRows(reply) : -1;
        };
    };
    {
        const QString sql = QStringLiteral(
            "select kont_id, kont_bizszam, dim2_kont_datum, t_osszeg, k_osszeg from fkv_forgalom where "
            "dim1_kont_fkv_szam = :acc and dim2_kont_datum between :dfrom and :dto and kont_status = 'K' "
            "order by "
            "dim2_kont_datum, kont_id");
        // The range runs from the 1st at midnight to the month's last day at 23:59:59: one month
        // on and one day back from 1 March is 31 March.
        const QJsonArray params = bbWireParams(
            sql, {{QStringLiteral("acc"), QStringLiteral("311")},
                  {QStringLiteral("dfrom"), QDateTime(month, QTime(0, 0))},
                  {QStringLiteral("dto"), QDateTime(month.addMonths(1).addDays(-1), QTime(23, 59, 59))}});
        QJsonArray wire = params;
        calls.append({QStringLiteral("accounting query, 311, one month"), query(sql, wire), sql, wire});
    }
    {
        // The template is composed with the options before its parameters are picked, because
        // bbWireParams keeps only those the finished statement mentions.
        TExtractOptions o;
        o.from = year;
        o.to = QDate(year.year(), 12, 31);
        o.accountFrom = QStringLiteral("311");
        o.accountTo = QStringLiteral("999");
        QStringList lines = ExtractTemplate();
        ComposeExtract(lines, o);
        const QString sql = lines.join(u'\n');
        const QJsonArray wire = bbWireParams(sql, ExtractParameters(o));
        calls.append({QStringLiteral("ledger extract 311-999, a year"), query(sql, wire), sql, wire});
    }
    const auto vat = [](const QDate &from) {
        return [from](RpcTestClient &c, int, QString *error) {
            const QJsonObject reply =
                c.call(QStringLiteral("accounting.get_vat"),
                       {QJsonObject{{QStringLiteral("dattol"), bbDay(from)},
                                    {QStringLiteral("datig"), bbDay(from.addMonths(1).addDays(-1))},
                                    {QStringLiteral("fizetendo"), 0},
                                    {QStringLiteral("type"), 0},
                                    {QStringLiteral("order"), 2}}});
            *error = qiro::test::errorMessage(reply);
            return error->isEmpty() ? bbRows(reply) : -1;
        };
    };
    calls.append({QStringLiteral("VAT list, one month"), vat(month)});
    // Three calendar years back is older than the oldest seeded copy: a run in 2026 asks for June
    // 2023, while the copies reach back to January 2024 at most. This times the call when it has
    // nothing to return.
    calls.append({QStringLiteral("VAT list, a month with no rows"), vat(QDate(today.year() - 3, 6, 1))});
    calls.append(
        {QStringLiteral("customer account, busy customer"), [busy](RpcTestClient &c, int, QString *error) {
             const QJsonObject reply = c.call(QStringLiteral("current_accounting.get_account"),
                                              {QJsonObject{{QStringLiteral("akt_cus"), busy.toInt()}}});
             *error = qiro::test::errorMessage(reply);
             return error->isEmpty() ? bbRows(reply) : -1;
         }});
    {
        // Site 1 holds one seeded invoice in 25, so at 1,000,000 lines the search has 8,000 of the
        // 200,000 copies to find.
        qiro::invoicing::TInvoiceSearchCriteria c;
        c.fields = qiro::invoicing::DefaultInvoiceSearchFields();
        c.siteId = 1;
        const qiro::invoicing::TInvoiceSearchQuery q = qiro::invoicing::BuildInvoiceSearchSql(c, 1);
        const QString sql = q.lines.join(u'\n');
        const QJsonArray wire = bbWireParams(sql, q.params);
        calls.append({QStringLiteral("invoice search, default criteria"), query(sql, wire), sql, wire});
    }
    calls.append(
        {QStringLiteral("tray booking of 50 documents"),
         [](RpcTestClient &c, int round, QString *error) {
             // One run is 50 separate calls, and its time includes all their round trips. Round 2
             // books 001.SB100 to 001.SB149, documents that no other round touches.
             for (int d = 0; d < TrayDocuments; ++d) {
                 const QJsonObject reply = c.procedure(
                     QStringLiteral("CHK_AND_KONTIR"),
                     {RpcTestClient::param(QStringLiteral("pBizTipus"), QStringLiteral("STRING"),
                                           QStringLiteral("S")),
                      RpcTestClient::param(QStringLiteral("pBizID"), QStringLiteral("STRING"),
                                           QStringLiteral("001.SB%1").arg(round * TrayDocuments + d)),
                      RpcTestClient::param(QStringLiteral("pOUT"), QStringLiteral("INTEGER"), QJsonValue(),
                                           QStringLiteral("OUT")),
                      RpcTestClient::param(QStringLiteral("perrfkv"), QStringLiteral("STRING"), QJsonValue(),
                                           QStringLiteral("OUT")),
                      RpcTestClient::param(QStringLiteral("perrkont_id"), QStringLiteral("INTEGER"),
                                           QJsonValue(), QStringLiteral("OUT"))});
                 *error = qiro::test::errorMessage(reply);
                 // The first refusal ends the run, so a time with an error may cover fewer than 50
                 // documents.
                 if (!error->isEmpty())
                     return -1;
             }
             // Reported as the row count, the same at each size, so the table shows a row growth
             // of x1.0 to compare the time with.
             return TrayDocuments;
         },
         QString(), QJsonArray(), true});
    calls.append({QStringLiteral("month close"),
                  [year](RpcTestClient &c, int round, QString *error) {
                      // The day before the 1st of a month is the last day of the month before,
                      // whatever its length: round 0 closes at the end of February, round 1 on 31
                      // March. Each round thus closes a later month than the one before it.
                      const QDate day = QDate(year.year(), 3 + round, 1).addDays(-1);
                      const QJsonObject reply = c.procedure(
                          QStringLiteral("fkv_havi_zaras"),
                          {RpcTestClient::param(QStringLiteral("pclose_date"), QStringLiteral("STRING"),
                                                day.toString(Qt::ISODate))});
                      *error = qiro::test::errorMessage(reply);
                      // The procedure has no rows to count; a fixed 1 keeps the row growth at
                      // x1.0.
                      return error->isEmpty() ? 1 : -1;
                  },
                  QString(), QJsonArray(), true});
    return calls;
}

} // namespace

// Each size gets its own database: a first start of the server creates it, the seed is written
// straight into the file while the server is stopped, and the second start, on the seeded file, is
// timed. The calls then run one after another, each with all its rounds in a row. The table and
// the goals are worked out after the last size.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = BenchParseOptions(argc, argv, {10000, 100000, 1000000});
    const int rounds = options.rounds;
    const bool plans = options.plans, keep = options.keep;
    const QList<int> sizes = options.sizes;
    // One measure per size for each call, added in the order of sizes; the growth columns compare
    // neighbours and rely on this. The map sorts by name, so order keeps the calls as they were
    // first run.
    std::map<QString, std::vector<Measure>> results;
    QStringList order;
    std::vector<double> starts;
    for (int size : std::as_const(sizes)) {
        // Declared before the server, so it is destroyed after it, and the folder is removed only
        // once the server object is gone. Each size's database goes before the next is made,
        // unless --keep is given.
        QTemporaryDir dir;
        if (!dir.isValid())
            return 2;
        dir.setAutoRemove(!keep);
        // Hides the command line's options from here to the end of the loop's body; their values
        // were copied into rounds, plans, keep and sizes above.
        ReferenceServer::Options options;
        options.databaseFile = dir.filePath(QStringLiteral("books.db"));
        ReferenceServer server;
        // This start makes the tables and demo rows that bbSeed copies from. The server is stopped
        // again before the seed opens the file with its own connection.
        server.start(options);
        server.stop();
        QElapsedTimer seeding;
        seeding.start();
        if (!bbSeed(options.databaseFile, size, TrayDocuments * rounds))
            return 2;
        std::printf("%d lines seeded in %.1f s%s%s\n", size, double(seeding.elapsed()) / 1000,
                    keep ? ", kept in " : "", keep ? qPrintable(options.databaseFile) : "");
        // Shows the progress at once even when the output goes to a pipe or a file, where it would
        // otherwise wait in a buffer through the long steps.
        std::fflush(stdout);
        QElapsedTimer start;
        start.start();
        server.start(options);
        starts.push_back(double(start.nsecsElapsed()) / 1e6);
        RpcTestClient client(server.port());
        if (!client.login(QStringLiteral("kissa"), QStringLiteral("secret")))
            return 2;
        QByteArray busy = "1";
        {
            const QJsonObject r =
                client.query(QStringLiteral("select cus_id from customer where cus_name = 'Kovács János'"));
            const QJsonArray rows =
                r.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
            if (!rows.isEmpty())
                busy = QByteArray::number(rows.first().toArray().at(0).toInteger());
        }
        const QList<Call> calls = bbCalls(QDate::currentDate(), busy);
        for (const Call &call : calls) {
            if (!order.contains(call.what))
                order << call.what;
            std::vector<double> times;
            Measure m;
            for (int round = 0; round < rounds; ++round) {
                QString error;
                QElapsedTimer clock;
                clock.start();
                // The round's number lets the calls that change data pick a fresh document or
                // month; the queries ignore it.
                const int rows = call.run(client, round, &error);
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
                // One failed round marks the whole measure, even if later rounds succeed: the
                // table then prints "refused" and the goal counts as missed. The time of a failed
                // round still enters the median.
                if (!error.isEmpty())
                    m.error = error.left(80);
                else
                    m.rows = rows;
            }
            m.ms = BenchMedian(times);
            results[call.what].push_back(m);
            std::printf("  %-36s %10.1f ms %8d rows %s\n", qPrintable(call.what), m.ms, m.rows,
                        qPrintable(m.error));
            std::fflush(stdout);
            // The last size given stands for the largest, here and in the check of the goals, so
            // --sizes should list them in rising order.
            if (plans && size == sizes.last() && !call.sql.isEmpty()) {
                const QJsonObject plan = client.seedSql(QStringLiteral("explain query plan ") + call.sql,
                                                        call.params.at(1).toArray());
                BenchPrintPlan(plan);
            }
        }
        server.stop();
    }
    // The table: time (rows) per size, and per x10 lines the growth of each.
    std::printf("\n%-36s", "call");
    for (int size : std::as_const(sizes))
        std::printf(" %22d", size);
    std::printf("   growth per x10 lines: time (rows)\n");
    const auto line = [](const QString &what, const std::vector<Measure> &ms) { BenchPrintLine(what, ms, 36); };
    for (const QString &what : std::as_const(order))
        line(what, results[what]);
    // The start has no rows of its own; with 0 rows BenchGrowth prints "-" in place of a row
    // growth.
    std::vector<Measure> startRows;
    for (double s : starts)
        startRows.push_back({s, 0, {}});
    line(QStringLiteral("first start of the database"), startRows);
    int exitCode = 0;
    // The goals are set for 1,000,000 lines. A run whose last size is smaller prints no verdicts
    // and returns 0, however slow its calls were.
    if (sizes.last() >= 1000000) {
        for (const QString &what : std::as_const(order)) {
            const Measure &m = results[what].back();
            const double goal = what.startsWith(QLatin1String("tray")) ? 2000 : 1000;
            // The error is checked along with the time, since a refused call can come back quickly
            // and would otherwise pass as met.
            const bool met = m.error.isEmpty() && m.ms <= goal;
            std::printf("%-36s goal %.0f ms %s\n", qPrintable(what), goal, met ? "met" : "MISSED");
            // One missed call is enough for an exit code of 1, and later calls that meet their
            // goal do not reset it. The verdict on the first start is only printed.
            exitCode |= met ? 0 : 1;
        }
        std::printf("%-36s goal 3000 ms %s\n", "first start of the database",
                    starts.back() <= 3000 ? "met" : "MISSED");
    }
    return exitCode;
}
