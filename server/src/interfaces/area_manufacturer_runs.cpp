// The manufacturer runs on the reference server: the IRIS stock and movement jobs, the
// IRIS order import, the PSA WebConnect and NetEQC exports with their settings and the
// NetEQC rows, the Nissan PRISM export with its proposed connection data, the Suzuki CRM
// report and the Kompakt Zoll partner and article files. Every export starts a job that is
// finished after its steps and leaves a small result file in the file store; a start
// without the dealer code the interface needs answers no job id.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "../exchange/serverjobs.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Seventeen digits, from the year down to the milliseconds, in the server's local time. Put into a
// file name, they make the files of one kind sort by age as plain text.
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")); }

// A file name from the client: its last part only, never a path into other folders.
QString bareName(const QJsonValue &v)
{
    // Backslashes become slashes first, so that a Windows path is cut in the same way:
    // "C:\data\run.csv" turns into "C:/data/run.csv", and the last section is "run.csv".
    QString name = text(v);
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    // A name that ends in a slash leaves an empty last part, and "." and ".." would still point at
    // a folder, so all three are refused. The message quotes the client's value as it came, before
    // the cut.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw RpcError(QStringLiteral("Érvénytelen fájlnév: %1").arg(text(v)));
    return name;
}

// Site comes first and brand second. With no matching row the value is undefined when it goes
// through text(), and irisExport takes an empty result as "no code for this site and brand".
QString irisDealerCode(Database &db, qint64 site, qint64 brand)
{
    return text(firstRow(db,
                         QStringLiteral("select dealer_code from iris_dealer_code where site_id = :s and brand_id = :b"),
                         {{"s", site}, {"b", brand}})
                    .value(QStringLiteral("dealer_code")));
}

// A finished-after-its-steps job that leaves the text as its result file.
QJsonValue fileJob(Database &db, RpcContext &ctx, const QString &type, const QString &resultPath, const QString &body,
                   int rows)
{
    // The type serves both as job name and as format type. The row count comes from the caller
    // because the body may hold header lines or JSON and cannot simply be counted; it goes into
    // the log step alone. The answer is a pair of job id and "running", while a refused start
    // elsewhere answers one null element, so the first element tells the two apart.
    JobStart start;
    start.jobName = type;
    start.formatTypeId = type;
    start.inOut = QStringLiteral("OUT");
    // Each step is itself an array: the kind of step first, then its argument. dimsImport builds a
    // log step followed by an error step in the same form.
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1 sor").arg(rows)}};
    start.resultFile = resultPath;
    start.resultText = body;
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// The field list gives both the header and the order of the cells, so its names must equal the
// column names or aliases of the select that filled the rows. Without rows the result is the
// header line alone.
QString csvOf(const QList<QJsonObject> &rows, const QStringList &fields)
{
    QString body = fields.join(u';') + u'\n';
    for (const QJsonObject &row : rows) {
        QStringList cells;
        // There is no quoting, so a semicolon inside a value would open an extra column; it is
        // replaced by a comma. "Bolt; M8" is written as "Bolt, M8", and the row keeps as many
        // cells as the header.
        for (const QString &f : fields)
            cells << text(row.value(f)).replace(u';', u',');
        body += cells.join(u';') + u'\n';
    }
    return body;
}

// Iris.send_process_*(date format, brand, site, terminal, user).
QJsonValue irisExport(Database &db, RpcContext &ctx, const QJsonArray &p, bool inventory)
{
    // The client sends brand before site, while irisDealerCode takes site before brand. Both are
    // plain integers, so the compiler would not notice them being swapped.
    const qint64 brand = integer(p.at(1)), site = integer(p.at(2));
    const QString dealer = irisDealerCode(db, site, brand);
    // The check stands before the query and the job because the dealer code becomes part of the
    // file name below.
    if (dealer.isEmpty())
        return QJsonArray{QJsonValue()}; // no job id: the start was refused
    // The columns selected here and the field lists handed to csvOf further down belong together:
    // a column renamed in one place must be renamed in the other, or its cells no longer find
    // their value. The fixed sort order keeps two exports of the same data comparable.
    const QList<QJsonObject> rows =
        inventory ? select(db,
                           QStringLiteral("select art_number, full_stock_store, free_store from iris_inventory "
                                          "where site_id = :s and brand_id = :b order by art_number"),
                           {{"s", site}, {"b", brand}})
                  : select(db,
                           QStringLiteral("select invoice_number, art_number, quantity, sale_value from "
                                          "iris_order_information where site_id = :s and brand_id = :b "
                                          "order by cre_date, invoice_number"),
                           {{"s", site}, {"b", brand}});
    const QString type = inventory ? QStringLiteral("IRIS_INVENTORY") : QStringLiteral("IRIS_CUSTOMERORDER");
    // The three texts are filled in by one arg() call, which replaces all markers in a single
    // pass. A dealer code that happened to contain "%3" is therefore not taken for the place of
    // the stamp, as it would be with chained calls.
    const QString name = QStringLiteral("%1_%2_%3.csv")
                             .arg(inventory ? QStringLiteral("prtstk") : QStringLiteral("prtlns"), dealer, stamp());
    // The count passed on is that of the data rows; the header line that csvOf puts on top is not
    // part of it.
    return fileJob(db, ctx, type, QStringLiteral("iris/output/") + name,
                   csvOf(rows, inventory ? QStringList{QStringLiteral("art_number"), QStringLiteral("full_stock_store"),
                                                       QStringLiteral("free_store")}
                                         : QStringList{QStringLiteral("invoice_number"), QStringLiteral("art_number"),
                                                       QStringLiteral("quantity"), QStringLiteral("sale_value")}),
                   int(rows.size()));
}

QJsonValue irisOrderImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const QString name = bareName(doc.value(QStringLiteral("file_name")));
    // A file that is not in the input folder answers a null job id and starts nothing, the same
    // form irisExport uses for a missing dealer code. An unusable name, by contrast, has already
    // thrown in bareName.
    if (!files.exists(QStringLiteral("expimp/input/") + name))
        return QJsonArray{QJsonValue()};
    // Counts line ends, so "a\nb\n" gives 2. The number is meant for the log step of the job.
    const int lines = int(files.read(QStringLiteral("expimp/input/") + name).count('\n'));
    JobStart start;
    start.jobName = QStringLiteral("IRIS_STOCKORDER");
    start.formatTypeId = QStringLiteral("IRIS_STOCKORDER");
    start.inOut = QStringLiteral("IN");
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1: %2 sor betöltve").arg(name).arg(lines)}};
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// Wraps a query's result in the form the list windows get: an empty "error" text beside the
// "data". The executeQuery result is passed on as it is, without going through select() and its
// row objects. ceipQueue answers the bare result instead, so the two forms must not be mixed up.
QJsonValue runListRows(Database &db, const QString &sql, Binds binds)
{
    return QJsonObject{{QStringLiteral("error"), QString()},
                       {QStringLiteral("data"), db.executeQuery(sql, bindList(binds))}};
}

// The settings an interface keeps; a password leaves the server only as a mask.
QJsonObject interfaceSettings(Database &db, const QString &interface, const QStringList &keys)
{
    // Each key asked for gets an entry in the answer, also when the table has no row for it.
    // settingsJob relies on this when it looks for missing settings.
    QJsonObject doc;
    for (const QString &key : keys) {
        const QString value = text(firstRow(db,
                                            QStringLiteral("select value from manufacturer_interface_setting "
                                                           "where interface = :i and key = :k"),
                                            {{"i", interface}, {"k", key}})
                                       .value(QStringLiteral("value")));
        // Whether a value is masked depends on the name of its key: "ftp_pass" ends in "pass" and
        // is masked, "ftp_user" is not. A new setting that holds a secret has to follow one of
        // these two naming forms.
        const bool secret = key.endsWith(QLatin1String("pass")) || key == QLatin1String("password");
        // An unset secret stays empty and is not masked. The client can thus see that nothing is
        // stored, and settingsJob, which reads through this function, still finds the gap; a
        // stored one comes back as the mask, which is not empty and so counts as set.
        doc.insert(key, secret && !value.isEmpty() ? QStringLiteral("********") : value);
    }
    return doc;
}

QJsonValue settingsJob(Database &db, RpcContext &ctx, const QString &interface, const QStringList &keys,
                       const QString &type, const QJsonObject &options)
{
    // The keys are tested in list order before anything is written or started, and the first empty
    // one is named in the error. With both "ftp_url" and "ftp_user" unset, the message speaks of
    // "ftp_url"; the other follows at the next try.
    for (const QString &key : keys)
        if (interfaceSettings(db, interface, {key}).value(key).toString().isEmpty())
            throw RpcError(QStringLiteral("%1: hiányzó beállítás: %2").arg(interface, key));
    // Compact JSON has no line breaks, so the options fill exactly one line; hence the row count
    // of 1 below.
    const QString body = QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
    // The interface name is also the folder in the file store, and the type starts the file name:
    // "psa_neteqc/output/psa_neteqc_exp_", then the stamp and ".txt".
    return fileJob(db, ctx, type, QStringLiteral("%1/output/%2_%3.txt").arg(interface, type, stamp()), body, 1);
}

// get_interface_dealer_code(psite_id, pbrand_id, ptype): the site's dealer code of the
// interface type (the brand narrows nothing here).
QJsonObject interfaceDealerCode(Database &db, const ProcedureCall &call)
{
    // The key is "result" in lower case here but "RESULT" in ownDealerCode. Keys of a JSON object
    // are case-sensitive, so making the two alike would change the answer a caller reads.
    return {{QStringLiteral("result"),
             text(firstRow(db,
                           QStringLiteral("select dealer_code from manufacturer_interface_dealer where site_id = :s "
                                          "and interface = :t"),
                           {{"s", integer(call.value("psite_id"))}, {"t", text(call.value("ptype"))}})
                      .value(QStringLiteral("dealer_code")))}};
}

// The customers or the articles as a Kompakt Zoll master-data file ".csx" in the store's
// "kompakt_zoll" folder; its base name comes back.
QJsonValue kompaktZollFile(Database &db, FileStore &files, bool parts)
{
    // The articles come from a log that may name one article many times; the grouping leaves one
    // row for each pair of number and name. An article logged under two names therefore gives two
    // rows. The customers leave out deleted ones, and the aliases "customer_id" and "name" are the
    // fields csvOf looks up below.
    const QList<QJsonObject> rows =
        parts ? select(db, QStringLiteral("select art_number, art_name from kompakt_zoll_log group by art_number, "
                                          "art_name order by art_number"))
              : select(db, QStringLiteral("select cus_id customer_id, cus_name name from customer where deleted is null "
                                          "order by cus_id"));
    const QString base = QStringLiteral("%1_%2").arg(parts ? QStringLiteral("KZ_ART") : QStringLiteral("KZ_CUS"), stamp());
    // The file is written at once, without startJob, so there is no job id to answer and the
    // handlers need no session. Folder and file name go to the store as two arguments.
    files.write(QStringLiteral("kompakt_zoll/"), base + QStringLiteral(".csx"),
                csvOf(rows, parts ? QStringList{QStringLiteral("art_number"), QStringLiteral("art_name")}
                                  : QStringList{QStringLiteral("customer_id"), QStringLiteral("name")})
                    .toUtf8());
    // The name is returned without ".csx"; whoever opens the file has to add the ending.
    return base;
}

// get_own_dealercode(pbrandid, pinterface_type_code): the dealer's code of the interface
// type (a procedure knows no session here: the code of the first site that has one).
QJsonObject ownDealerCode(Database &db, const ProcedureCall &call)
{
    // With codes at sites 3 and 7 the answer is the one of site 3. The sort is what makes the
    // choice repeatable, since "limit 1" alone could return either row.
    return {{QStringLiteral("RESULT"),
             text(firstRow(db,
                           QStringLiteral("select dealer_code from manufacturer_interface_dealer where interface = :t "
                                          "order by site_id limit 1"),
                           {{"t", text(call.value("pinterface_type_code"))}})
                      .value(QStringLiteral("dealer_code")))}};
}

// Dims.send_process_order_information(date format, brand, site, terminal, user, mode, from).
QJsonValue dimsExport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The mode is checked before the query, so that a value outside 1 to 3 ends in an error and
    // leaves no job and no file behind.
    const qint64 mode = integer(p.at(5));
    if (mode < 1 || mode > 3)
        throw RpcError(QStringLiteral("Dims: ismeretlen export típus: %1").arg(mode));
    const QList<QJsonObject> rows = select(
        db, QStringLiteral("select order_number, art_number, quantity from dims_order_information where site_id = :s "
                           "order by order_number"),
        {{"s", integer(p.at(2))}});
    // The body has two heading lines: for mode 2 the first is "mode;2;from;" with the client's
    // start value, the second is the field names from csvOf. The logged count covers the data rows
    // below them.
    return fileJob(db, ctx, QStringLiteral("DIMS_ORDERINFORMATION"),
                   QStringLiteral("dims/output/dims_%1_%2.csv").arg(mode).arg(stamp()),
                   QStringLiteral("mode;%1;from;%2\n").arg(mode).arg(text(p.at(6))) +
                       csvOf(rows, {QStringLiteral("order_number"), QStringLiteral("art_number"),
                                    QStringLiteral("quantity")}),
                   int(rows.size()));
}

// Dims.receive_notify_parts_order(file name, date format, terminal, user): a file that
// holds "HIBA" makes a job that fails, so that the client leaves it for the next run.
QJsonValue dimsImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    const QString name = bareName(p.at(0));
    const QByteArray content = files.read(QStringLiteral("dims/input/") + name);
    JobStart start;
    start.jobName = QStringLiteral("DIMS_NOTIFYPARTSORDER");
    start.formatTypeId = QStringLiteral("DIMS_NOTIFYPARTSORDER");
    start.inOut = QStringLiteral("IN");
    // The search compares bytes and respects case, so "HIBA" counts anywhere in the file and
    // "hiba" does not. The faulty branch logs the file name first and then adds the error step; in
    // the other order the log line would stand behind the failure.
    start.steps = content.contains("HIBA")
                      ? QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1: hibás fájl").arg(name)},
                                   QJsonArray{QStringLiteral("error"), 1}}
                      : QJsonArray{QJsonArray{QStringLiteral("log"),
                                              QStringLiteral("%1: %2 sor betöltve").arg(name).arg(content.count('\n'))}};
    // The receipt is recorded for both kinds of file, before the job is started; the outcome can
    // be told from the job and not from this row.
    execute(db, QStringLiteral("insert into dims_received_file (file_name, received) values (:n, sysdate)"),
            {{"n", name}});
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// import_custype(pcode, ..., pnot_insert): the customer type of the code, null when there
// is none (with "y" in pnot_insert nothing is added).
QJsonObject importCustype(Database &db, const ProcedureCall &call)
{
    // The code is trimmed before the comparison, so " A1 " finds the type "A1". Deleted types are
    // passed over and count as not found.
    const QJsonObject row = firstRow(db, QStringLiteral("select custype_id from custype where code = :c and deleted is null"),
                                     {{"c", text(call.value("pcode")).trimmed()}});
    // The null is written out on purpose: a missing column would give an undefined value, and an
    // undefined value put into a QJsonObject leaves the key out altogether. This way the caller
    // finds "result" in either case.
    return {{QStringLiteral("result"), row.isEmpty() ? QJsonValue() : row.value(QStringLiteral("custype_id"))}};
}

// write_mli_discount(pcustype_id, pmli_code, pdiscount): an unknown MLI code is -20002, a
// discount that is no number between 0 and 100 is -20001.
QJsonObject writeMliDiscount(Database &db, const ProcedureCall &call)
{
    // The right is asked first, so a user without it learns nothing about which MLI codes exist.
    requireOneRight(db, call.userId, {QStringLiteral("discounts_edit")});
    const QString code = text(call.value("pmli_code"));
    // The code is tested before the number; if both are wrong, the caller gets -20002. The same
    // number stands in the text and in the error's code field, and the two should stay equal.
    if (firstRow(db, QStringLiteral("select mli_code from mli_code where mli_code = :c"), {{"c", code}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20002: Ismeretlen MLI kód: %1").arg(code), -20002);
    bool ok = false;
    const double discount = text(call.value("pdiscount")).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || discount < 0 || discount > 100)
        throw DatabaseError(QStringLiteral("ORA-20001: Érvénytelen szám: %1").arg(text(call.value("pdiscount"))), -20001);
    // A row that collides on a unique key is replaced as a whole, not updated column by column, so
    // cre_user then holds the user of the latest change.
    execute(db,
            QStringLiteral("insert or replace into mli_discount (custype_id, mli_code, discount, cre_user) "
                           "values (:t, :c, :d, :u)"),
            {{"t", integer(call.value("pcustype_id"))}, {"c", code}, {"d", discount}, {"u", call.userId}});
    return {};
}

// financial.brovan_comp_import(server path): the problems of the file's lines, empty when
// every line ("voucher;amount") was taken.
QJsonValue brovanImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("account_mod_customer")});
    const QString name = bareName(p.at(0));
    // The file is expected in the store's "tmp" folder, so it has to be uploaded there before this
    // call; from the client's path just the last part is used.
    const QString content = QString::fromUtf8(files.read(QStringLiteral("tmp/") + name));
    QStringList problems;
    int line = 0;
    for (const QString &raw : content.split(u'\n')) {
        ++line;
        // Trimming also takes off the carriage return of Windows line ends. The empty piece that
        // split() yields after a final line break is dropped by the next check.
        const QString row = raw.trimmed();
        if (row.isEmpty())
            continue;
        const QStringList cells = row.split(u';');
        bool ok = false;
        // value(1) gives an empty text when the line has no semicolon, where at(1) would be out of
        // range. The conversion can therefore run before the cell count is looked at.
        const double amount = cells.value(1).trimmed().replace(u',', u'.').toDouble(&ok);
        // A line needs a voucher and a readable amount. Further cells are ignored, so
        // "V1;10,5;note" is taken as voucher "V1" with 10.5.
        if (cells.size() < 2 || cells.at(0).trimmed().isEmpty() || !ok) {
            // A bad line is noted and the loop goes on; the good lines before and after it are
            // still inserted. A non-empty answer thus does not mean that nothing was taken.
            problems << QStringLiteral("%1. sor: hibás adat (%2)").arg(line).arg(row);
            continue;
        }
        execute(db, QStringLiteral("insert into brovan_compensation (file_name, voucher, amount) values (:f, :v, :a)"),
                {{"f", name}, {"v", cells.at(0).trimmed()}, {"a", amount}});
    }
    return problems.join(u'\n');
}

// RodiviDOVAVuraviziv.get_export_queue_datas(filters): the queue rows of the filters that
// are set; every value is a bound parameter, the state letters pick from a fixed list.
QJsonValue ceipQueue(Database &db, const QJsonArray &p)
{
    const QJsonObject f = p.at(0).toObject();
    // The first condition is true for each row, so the later join with " and " gives a valid where
    // clause even when no filter is set.
    QStringList where{QStringLiteral("1 = 1")};
    QJsonArray binds;
    // Adds a value in the name and value form that executeQuery gets. Each ":name" put into the
    // conditions below needs its own call with the same name.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    const auto text_ = [&f](const char *name) { return text(f.value(QLatin1String(name))); };
    // A customer of 0 means that the filter is not set; the worker filters further down follow the
    // same rule.
    if (integer(f.value(QStringLiteral("customer"))) != 0) {
        where << QStringLiteral("q.cus_id = :cus");
        bind(QStringLiteral("cus"), integer(f.value(QStringLiteral("customer"))));
    }
    if (!text_("filing_prefix").isEmpty()) {
        where << QStringLiteral("q.filing_prefix like :fp");
        // The wildcard is joined to the value and not to the SQL text, so the whole pattern stays
        // one bound parameter. "AB" finds the numbers that begin with AB.
        bind(QStringLiteral("fp"), text_("filing_prefix") + u'%');
    }
    // Each entry holds the column, then the parameter names for its lower and its upper limit. The
    // column goes into the SQL text, which is possible because it comes from this table and not
    // from the client.
    static const char *const dates[][3] = {{"perform_date", "pf", "pt"}, {"delete_date", "df", "dt"},
                                           {"send_date", "sf", "st"}};
    for (const auto &d : dates) {
        const QString column = QLatin1String(d[0]);
        // The filter key is made from the column, for example "send_date_from". The temporary byte
        // array lives until the end of the whole expression, so its pointer is valid during the
        // call; stored in a variable of its own it would not be.
        const QString from = text_((column + QStringLiteral("_from")).toLatin1().constData());
        const QString to = text_((column + QStringLiteral("_to")).toLatin1().constData());
        if (!from.isEmpty()) {
            where << QStringLiteral("q.%1 >= :%2").arg(column, QLatin1String(d[1]));
            // Dots become hyphens, because the limit is compared with dates written with hyphens.
            // The copy is needed since replace() changes the string it is called on and "from" is
            // const. Either limit may be given alone, and both are inclusive.
            bind(QLatin1String(d[1]), QString(from).replace(u'.', u'-'));
        }
        if (!to.isEmpty()) {
            where << QStringLiteral("q.%1 <= :%2").arg(column, QLatin1String(d[2]));
            bind(QLatin1String(d[2]), QString(to).replace(u'.', u'-'));
        }
    }
    if (!text_("inv_type").isEmpty()) {
        // Each id gets a parameter of its own: "3,7" becomes "in (:it0,:it1)" with 3 and 7 bound.
        // A part that is no number is bound as 0, since toLongLong answers 0 when it fails.
        QStringList marks;
        int i = 0;
        for (const QString &id : text_("inv_type").split(u',')) {
            const QString name = QStringLiteral("it%1").arg(i++);
            marks << u':' + name;
            bind(name, id.trimmed().toLongLong());
        }
        where << QStringLiteral("q.inv_type_id in (%1)").arg(marks.join(u','));
    }
    // The workers come as ids; the queue keeps their names.
    static const char *const workers[][2] = {{"create_user", "cu"}, {"send_user", "su"}, {"delete_user", "du"}};
    // The name is looked up inside the query. An id without a user makes the subselect null, and a
    // comparison with null matches no row, so the list comes back empty and not unfiltered.
    for (const auto &w : workers)
        if (integer(f.value(QLatin1String(w[0]))) != 0) {
            where << QStringLiteral("q.%1 = (select displayname from users where user_id = :%2)")
                         .arg(QLatin1String(w[0]), QLatin1String(w[1]));
            bind(QLatin1String(w[1]), integer(f.value(QLatin1String(w[0]))));
        }
    QStringList states;
    // The letters go into the SQL as literals, so just these three get through; "SX" leaves 'S'.
    // If none remains, there is no condition on the state and rows in all states are listed.
    for (const QChar c : text_("state"))
        if (c == u'E' || c == u'D' || c == u'S')
            states << QStringLiteral("'%1'").arg(c);
    // The order of the cases decides: a row with both dates counts as sent, not as deleted. The
    // select list below repeats the same order for the state shown, and the two must be changed
    // together, or a filter would return rows labelled with another state.
    if (!states.isEmpty())
        where << QStringLiteral("(case when q.send_date is not null then 'S' when q.delete_date is not null then 'D' "
                                "else 'E' end) in (%1)")
                     .arg(states.join(u','));
    // These three are the client's own words for the states, returned in the "state" column. They
    // are bound whatever the filters are, because the select list names all three parameters each
    // time.
    bind(QStringLiteral("ds"), text_("deleted"));
    bind(QStringLiteral("ss"), text_("sent"));
    bind(QStringLiteral("es"), text_("to_send"));
    // The left join keeps queue rows whose invoice type has no entry in inv_type; their
    // description is null. An inner join would silently drop them from the list.
    return db.executeQuery(
        QStringLiteral("select q.inv_id, q.inv_guid, q.filing_prefix, q.cus_name, q.perform_date, t.description inv_type, "
                       "q.create_user, case when q.send_date is not null then :ss when q.delete_date is not null then :ds "
                       "else :es end state, q.send_date, q.send_user, q.delete_date, q.delete_user "
                       "from ceip_export_queue q left join inv_type t on t.inv_type_id = q.inv_type_id where %1 "
                       "order by q.filing_prefix")
            .arg(where.join(QStringLiteral(" and "))),
        binds);
}

// The makers' exchange windows stand under menu rows that ask a brand, a flag or an
// installed interface: what they send out, and what they take in with it, falls under the
// right of the data exchange with the receiving organisation ("exporting"); the customs
// files under the Kompakt Zoll interface's own right.
void setupManufacturerRuns(AppServer &server)
{
    // The handlers below capture these two by reference and run long after this function has
    // returned. That works because both are themselves references to objects reached through the
    // server, so the captures refer to those objects and not to local variables; the objects must
    // outlive the handlers.
    Database &db = server.database();
    FileStore &files = server.files();
    const RightNeed kompaktZoll{{QStringLiteral("kompakt_zoll_exp")}};
    const RightNeed exporting{{QStringLiteral("exporting")}};
    // The names are plain strings and must match the registrations below letter by letter. Each
    // method registered with declaredWrites() in this function appears either here or in the
    // shorter IRIS list further down, so a new one needs its entry too.
    requireRightsFor(db, {{"kompakt_zoll.send_customer", kompaktZoll},
                          {"kompakt_zoll.send_parts", kompaktZoll},
                          {"RodiviDOVAVuraviziv.delete_export_queue", exporting},
                          {"RodiviDOVAVuraviziv.execute", exporting},
                          {"Dims.send_process_order_information", exporting},
                          {"Dims.receive_notify_parts_order", exporting},
                          {"psa_webconnect_interface.execute", exporting},
                          {"psa_neteqc_interface.execute", exporting},
                          {"nissan_prism_interface.execute", exporting},
                          {"brand_suzuki_service_report.send_suzuki_service_report", exporting}});
    db.registerProcedure(QStringLiteral("get_interface_dealer_code"), anyUser(AnyUser::Lookup), &interfaceDealerCode);
    db.registerProcedure(QStringLiteral("get_own_dealercode"), anyUser(AnyUser::Lookup), &ownDealerCode);
    db.registerProcedure(QStringLiteral("import_custype"), anyUser(AnyUser::Lookup, "a customer type's id by its code"), &importCustype);
    server.registerMethod(QStringLiteral("RodiviDOVAVuraviziv.get_env_data"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &) { return QJsonValue(QJsonObject()); });
    server.registerMethod(QStringLiteral("RodiviDOVAVuraviziv.get_export_queue_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return ceipQueue(db, p); });
    // Takes the invoice's guid and a mode letter: "U" lifts the block, and any other text sets it.
    server.registerMethod(QStringLiteral("RodiviDOVAVuraviziv.delete_export_queue"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // The two statements have different parameters: lifting the block
                              // clears the user and has no ":u", so each list of bound values is
                              // chosen together with its statement.
                              const bool unblock = text(p.at(1)) == QLatin1String("U");
                              // A sent invoice is neither blocked nor unblocked.
                              execute(db,
                                      unblock ? QStringLiteral("update ceip_export_queue set delete_date = null, "
                                                               "delete_user = null where inv_guid = :g and send_date is null")
                                              : QStringLiteral("update ceip_export_queue set delete_date = sysdate, "
                                                               "delete_user = (select displayname from users where "
                                                               "user_id = :u) where inv_guid = :g and send_date is null"),
                                      unblock ? Binds{{"g", text(p.at(0))}}
                                              : Binds{{"g", text(p.at(0))}, {"u", ctx.session.userId}});
                              // The answer is 0 whether or not a row was changed; for an invoice
                              // already sent the update simply matches nothing.
                              return QJsonValue(0);
                          });
    server.registerMethod(QStringLiteral("RodiviDOVAVuraviziv.execute"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &) {
        // The count has to come before the update: once send_date is filled, the same condition
        // finds no row. With five open rows and one blocked, the job reports 5 and the blocked one
        // stays in the queue.
        const int rows = int(select(db, QStringLiteral("select inv_id from ceip_export_queue where send_date is null "
                                                       "and delete_date is null")).size());
        // This condition must stay the same as the one in the count above, or the reported number
        // would differ from the rows marked as sent.
        execute(db, QStringLiteral("update ceip_export_queue set send_date = sysdate, send_user = (select displayname "
                                   "from users where user_id = :u) where send_date is null and delete_date is null"),
                {{"u", ctx.session.userId}});
        return fileJob(db, ctx, QStringLiteral("jaguar_ceip_exp"),
                       QStringLiteral("ceip/output/ceip_%1.txt").arg(stamp()), QStringLiteral("%1 számla").arg(rows), rows);
    });
    db.registerProcedure(QStringLiteral("write_mli_discount"), anyRightOf({"discounts_edit"}), &writeMliDiscount);
    // The right named here is asked again at the start of brovanImport; a change of the right has
    // to be made in both places.
    server.registerMethod(QStringLiteral("financial.brovan_comp_import"), byData("the customer accounts' editing right", {"account_mod_customer"}),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return brovanImport(db, files, ctx, p); });
    server.registerMethod(QStringLiteral("Dims.send_process_order_information"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return dimsExport(db, ctx, p); });
    server.registerMethod(QStringLiteral("Dims.receive_notify_parts_order"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return dimsImport(db, files, ctx, p); });
    // Site first, then brand: the reverse of the order in the IRIS send methods, which begin with
    // a date format and put the brand before the site.
    server.registerMethod(QStringLiteral("Iris.get_own_dealercode"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(irisDealerCode(db, integer(p.at(0)), integer(p.at(1))));
    });
    // The last argument picks the kind of export: true for the stock, false for the order lines in
    // the registration that follows.
    server.registerMethod(QStringLiteral("Iris.send_process_parts_inventory"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return irisExport(db, ctx, p, true); });
    server.registerMethod(QStringLiteral("Iris.send_process_order_information"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return irisExport(db, ctx, p, false); });
    server.registerMethod(QStringLiteral("Iris.receive_notify_parts_order"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return irisOrderImport(db, files, ctx, p); });
    // The IRIS exchange window is on the menu only for an IRIS user.
    const RightNeed irisUser{{QStringLiteral("iris_user")}};
    requireRightsFor(db, {{"Iris.send_process_parts_inventory", irisUser},
                          {"Iris.send_process_order_information", irisUser},
                          {"Iris.receive_notify_parts_order", irisUser}});
    // Shows the same rows in the same order as the stock export, for the same site and brand, but
    // with more columns than the file gets.
    server.registerMethod(QStringLiteral("Iris.list_process_parts_inventory"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return runListRows(db,
                        QStringLiteral("select art_number, full_stock_store, free_store, supplier_order_open, "
                                       "delivered_store, storeprice, lastsaledate from iris_inventory "
                                       "where site_id = :s and brand_id = :b order by art_number"),
                        {{"s", integer(p.at(0))}, {"b", integer(p.at(1))}});
    });
    // The condition and the sorting match those of the order export, so that the list and the file
    // can be compared line by line.
    server.registerMethod(QStringLiteral("Iris.list_process_order_information"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return runListRows(db,
                        QStringLiteral("select cre_date, invoice_number, art_number, description, salescategory, "
                                       "saletype, quantity, sale_value, wipno, cus_name from iris_order_information "
                                       "where site_id = :s and brand_id = :b order by cre_date, invoice_number"),
                        {{"s", integer(p.at(0))}, {"b", integer(p.at(1))}});
    });

    // One list serves both the settings display and the check before a run, so each setting that a
    // run demands is also one the client can see. Its order decides which missing setting is
    // reported first. The handlers copy the list, since this local variable is gone when they are
    // called.
    const QStringList webconnectKeys{QStringLiteral("ftp_upload_file_name"), QStringLiteral("ftp_url"),
                                     QStringLiteral("ftp_user"), QStringLiteral("ftp_pass")};
    const QStringList neteqcKeys{QStringLiteral("ftp_url"), QStringLiteral("ftp_user"), QStringLiteral("ftp_pass")};
    server.registerMethod(QStringLiteral("psa_webconnect_interface.get_env_data"), anyUser(AnyUser::Lookup),
                          [&db, webconnectKeys](RpcContext &, const QJsonArray &) {
                              return QJsonValue(interfaceSettings(db, QStringLiteral("psa_webconnect"), webconnectKeys));
                          });
    server.registerMethod(QStringLiteral("psa_webconnect_interface.execute"), declaredWrites(),
                          [&db, webconnectKeys](RpcContext &ctx, const QJsonArray &p) {
                              return settingsJob(db, ctx, QStringLiteral("psa_webconnect"), webconnectKeys,
                                                 QStringLiteral("psa_webconnect_exp"), p.at(0).toObject());
                          });
    server.registerMethod(QStringLiteral("psa_neteqc_interface.get_env_data"), anyUser(AnyUser::Lookup),
                          [&db, neteqcKeys](RpcContext &, const QJsonArray &) {
                              return QJsonValue(interfaceSettings(db, QStringLiteral("psa_neteqc"), neteqcKeys));
                          });
    server.registerMethod(QStringLiteral("psa_neteqc_interface.execute"), declaredWrites(),
                          [&db, neteqcKeys](RpcContext &ctx, const QJsonArray &p) {
                              return settingsJob(db, ctx, QStringLiteral("psa_neteqc"), neteqcKeys,
                                                 QStringLiteral("psa_neteqc_exp"), p.at(0).toObject());
                          });
    // Both the site and the dealer code must match; rows of the same site under another dealer
    // code are left out.
    server.registerMethod(QStringLiteral("psa_neteqc_interface.get_neteqc_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return runListRows(db,
                        QStringLiteral("select receptionistname, custtype, custcompany, custlastname, custsex, "
                                       "custemail, custzipcode, custcity, custaddress, custphonenumber, "
                                       "custmobilenumber, custcode, model, vin, mecdate, mileage, invoicedate, "
                                       "invoicenumber, invoiceamount, repairordernumber, agreement from neteqc_data "
                                       "where site_id = :s and dealer_code = :d order by invoicedate, invoicenumber"),
                        {{"s", integer(p.at(0))}, {"d", text(p.at(1))}});
    });
    server.registerMethod(QStringLiteral("nissan_prism_interface.get_default_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(db,
                                         QStringLiteral("select sequence, franchise_code, url, username from "
                                                        "nissan_prism_default where site_id = :s"),
                                         {{"s", integer(p.at(0))}});
        // The first query leaves the password column out, so this copy cannot contain it; a second
        // query asks just whether one is stored. A site without defaults gets a document whose
        // single entry is an empty password.
        QJsonObject doc = row;
        // The stored password never leaves the server: a mask stands for it, and the
        // mask sent back means "the stored one".
        const bool stored = !text(firstRow(db, QStringLiteral("select password from nissan_prism_default where site_id = :s"),
                                           {{"s", integer(p.at(0))}})
                                      .value(QStringLiteral("password")))
                                 .isEmpty();
        doc.insert(QStringLiteral("password"), stored ? QStringLiteral("********") : QString());
        return QJsonValue(doc);
    });
    server.registerMethod(QStringLiteral("nissan_prism_interface.execute"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        // The options lie one level deeper here, under "options" in the first argument, whereas
        // the two PSA methods take the first argument itself as the options. The removal must come
        // before the JSON text is made, because that text becomes the result file.
        QJsonObject options = p.at(0).toObject().value(QStringLiteral("options")).toObject();
        // The job's record keeps no password.
        options.remove(QStringLiteral("password"));
        return fileJob(db, ctx, QStringLiteral("nissan_prism_export"),
                       QStringLiteral("nissan_prism/output/prism_%1.json").arg(stamp()),
                       QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact)), 1);
    });
    // brand_suzuki_service_report.send_suzuki_service_report(date format, 0, site, terminal,
    // user, file name, from, to).
    server.registerMethod(QStringLiteral("brand_suzuki_service_report.send_suzuki_service_report"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // The file name is the client's own and gets no stamp, unlike the
                              // other job files here. An unusable name throws before the query and
                              // before a job exists.
                              const QString name = bareName(p.at(5));
                              const QList<QJsonObject> rows =
                                  select(db,
                                         QStringLiteral("select wipno, vin, cus_name, work_date from "
                                                        "suzuki_service_visit where site_id = :s order by work_date"),
                                         {{"s", integer(p.at(2))}});
                              return fileJob(db, ctx, QStringLiteral("suzuki_service_report"),
                                             QStringLiteral("suzuki/output/") + name,
                                             csvOf(rows, {QStringLiteral("wipno"), QStringLiteral("vin"),
                                                          QStringLiteral("cus_name"), QStringLiteral("work_date")}),
                                             int(rows.size()));
                          });
    // Both Kompakt Zoll methods ignore their arguments and share one function; the flag chooses
    // customers or articles. The client gets the file's base name where the other exports answer a
    // job id.
    server.registerMethod(QStringLiteral("kompakt_zoll.send_customer"), declaredWrites(), [&db, &files](RpcContext &, const QJsonArray &) {
        return kompaktZollFile(db, files, false);
    });
    server.registerMethod(QStringLiteral("kompakt_zoll.send_parts"), declaredWrites(), [&db, &files](RpcContext &, const QJsonArray &) {
        return kompaktZollFile(db, files, true);
    });
}

} // namespace

// The object is built while the program's static data is set up, when there may be no server yet.
// It therefore gets just the area's name and the address of the function, which needs a running
// AppServer as its argument and is not called at this point.
const AreaRegistration manufacturerRunsArea("manufacturer_runs", &setupManufacturerRuns);

} // namespace qiro::server
