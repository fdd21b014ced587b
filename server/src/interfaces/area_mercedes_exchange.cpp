// The stand-in of the Mercedes-Benz batch interfaces: each call starts a background job
// of the session's user that finishes with a small result. The CRM export's result is a
// ZIP of two CSV files; the MRA export leaves its "MB" and "DT" files beside the prefix
// its job reports; a CRM import reads the file handed in under "expimp/input/" and records
// it; an xPart import checks the package under "mercedes-xpart/import/" and records it;
// the GO order status refresh logs what it would ask for. The XENTRY and OneDoc settings
// are kept as system parameters and the sites' XENTRY GSSN ids as dealer codes; the stock
// list is written from the articles. What the manufacturer's systems
// do with the data lies outside the stand-in. Each interface answers only where
// installed_interface lists it.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "storedzip.h"
#include "../exchange/serverjobs.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The first statement of each Mercedes handler below, so an interface without its row in
// installed_interface is refused before a file is read, a job is started or a table is changed.
// The table is asked on each call, not once at setup. The name must match the row exactly and be a
// Latin-1 literal, since it is read through QLatin1String.
void requireInstalled(Database &db, const char *name)
{
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = :n"), {{"n", QLatin1String(name)}})
            .isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: %1 is not installed").arg(QLatin1String(name)));
}

// A name the client gives for a file of a store folder: a bare name, never a path.
QString bareName(const QJsonValue &v, const char *what)
{
    // The callers append the result directly to a store folder such as "expimp/input/", so the
    // name must not be able to change the folder. "list.csv" passes, while "sub/list.csv",
    // "sub\list.csv", "..", "." and an empty name throw. The backslash is refused on each
    // platform, not just where it separates folders. The parameter what appears in the error text
    // alone, to tell which call sent the name.
    const QString name = text(v);
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
        name == QLatin1String("."))
        throw RpcError(QStringLiteral("%1: a file name without folder is expected: %2").arg(QLatin1String(what), name));
    return name;
}

// Seventeen digits of the local clock, from the year down to the milliseconds. All fields have a
// fixed width, so names that differ in their stamp alone sort by time. The stamp is what keeps two
// exports of one dealer apart, as long as they do not fall into the same millisecond.
QString mbStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

// The dealer code is stored per site and interface type, and the type is kept as an item id. The
// join with code_list turns the fixed code 'mb_crm_gssn_dealer' into that id, so no installation's
// numeric id has to stand in the code. Brand plays no part in this lookup, unlike in the XENTRY
// queries further down.
QString gssnDealer(Database &db, qint64 siteId)
{
    return text(firstRow(db,
                         QStringLiteral("select d.dealer_code code from site_interface_dealer_code d "
                                        "join code_list c on c.list_name = 'interface_type' and c.item_id = "
                                        "d.interface_type_id and c.code = 'mb_crm_gssn_dealer' where d.site_id = :s"),
                         {{"s", siteId}})
                    .value(QStringLiteral("code")));
}

// Answers a pair of the job's id and the text "running". The second member is fixed and says
// nothing about how the job stands by now. crmImport, mraExport and xpartImport read the id back
// from position 0 to find or record the job, so the order of the pair matters inside this unit as
// well as to the client.
QJsonValue started(Database &db, RpcContext &ctx, const JobStart &start)
{
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// send_process_all(date format, brand, site, terminal, user, -, -, -, from, to)
QJsonValue crmExport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The arguments are taken by position: 2 is the site, 8 and 9 are the ends of the period. The
    // other positions are not read, so a client that leaves one out instead of sending a
    // placeholder would shift the period.
    requireInstalled(db, "MercedesCrmInterface");
    const qint64 site = integer(p.at(2));
    const QString from = text(p.at(8)), to = text(p.at(9));
    const QString dealer = gssnDealer(db, site);
    const QList<QJsonObject> sites =
        select(db, QStringLiteral("select site_id, name from site where site_id = :s"), {{"s", site}});
    // The header line is written before the loop, so a site id without a row still gives a
    // well-formed file with no data lines, and the job's log then counts 0 sites. Lines end in CR
    // LF.
    QByteArray siteCsv = "GSSN;SITE_ID;NAME\r\n";
    for (const QJsonObject &row : sites)
        siteCsv += QStringLiteral("%1;%2;%3\r\n")
                       .arg(dealer)
                       .arg(integer(row.value(QStringLiteral("site_id"))))
                       .arg(text(row.value(QStringLiteral("name"))))
                       .toUtf8();
    // The three values go into a single arg call, which replaces the placeholders in one pass.
    // With chained calls, a "%2" inside an earlier value would be taken for the next placeholder.
    const QByteArray periodCsv = QStringLiteral("GSSN;FROM;TO\r\n%1;%2;%3\r\n").arg(dealer, from, to).toUtf8();
    // Computed once and used for the ZIP and for both entries in it, so the three names share
    // dealer and stamp. With dealer D1, the archive crm_D1_<stamp>.zip holds
    // crm_D1_<stamp>_sites.csv and crm_D1_<stamp>_period.csv. Asking mbStamp again for each name
    // could give different milliseconds.
    const QString base = QStringLiteral("crm_%1_%2").arg(dealer, mbStamp());
    JobStart start;
    start.jobName = QStringLiteral("mercedes_crm_export");
    start.formatTypeId = QStringLiteral("mercedes_crm_export");
    start.inOut = QStringLiteral("OUT");
    start.options = QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), to},
                                {QStringLiteral("site_id"), site}};
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1 telephely").arg(sites.size())}};
    start.resultFile = QStringLiteral("mercedes-crm/output/") + base + QStringLiteral(".zip");
    // The result travels as text, while a ZIP is binary, so its bytes are sent as Base64 behind
    // the "base64:" mark. Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    start.resultText = QStringLiteral("base64:") +
                       QString::fromLatin1(storedZip({{base.toUtf8() + "_sites.csv", siteCsv},
                                                      {base.toUtf8() + "_period.csv", periodCsv}})
                                               .toBase64());
    return started(db, ctx, start);
}

// import_one({file_name, options: {full_file_name}, brand_id, site_id, terminal_id, user_id})
QJsonValue crmImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    requireInstalled(db, "MercedesCrmInterface");
    const QJsonObject doc = p.at(0).toObject();
    // Name and content are settled before the job is built: a refused name or a read that throws
    // ends the call with no job started and nothing recorded. The client's own name for the file,
    // full_file_name, is kept for the log and the record but is never used to open anything.
    const QString name = bareName(doc.value(QStringLiteral("file_name")), "MercedesCrmInterface.import_one");
    const QString original = text(doc.value(QStringLiteral("options")).toObject().value(QStringLiteral("full_file_name")));
    const QByteArray content = files.read(QStringLiteral("expimp/input/") + name);
    // Counts lines whether or not the last one is terminated. "a\nb\n" has two line feeds and ends
    // in one, giving 2 + 0 = 2; "a\nb" has one and an open last line, giving 1 + 1 = 2. An empty
    // file gives 0, which is why isEmpty is asked too: it does not end in a line feed and would
    // otherwise count as 1.
    const qint64 lines = content.count('\n') + (content.endsWith('\n') || content.isEmpty() ? 0 : 1);
    JobStart start;
    start.jobName = QStringLiteral("mercedes_crm_import");
    start.formatTypeId = QStringLiteral("mercedes_crm_import");
    start.inOut = QStringLiteral("IN");
    start.options = QJsonObject{{QStringLiteral("file_name"), name}, {QStringLiteral("full_file_name"), original}};
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1: %2 sor").arg(original).arg(lines)}};
    // The job comes before the record because the mb_crm_import_file row carries its id. The query
    // that follows looks in the job's stored steps for the quoted word "error". The client gets
    // the same answer whether or not the row is written, so a failed import is seen in the job and
    // not in this call's result.
    const QJsonValue answer = started(db, ctx, start);
    // A job that a fault made fail records nothing.
    if (!select(db, QStringLiteral("select 1 x from server_job where job_id = :j and steps not like '%\"error\"%'"),
                {{"j", answer.toArray().at(0).toString()}})
             .isEmpty())
        execute(db,
                QStringLiteral(
                    "insert into mb_crm_import_file (id, job_id, file_name, original_name, line_count, "
                    "site_id, imported) values (:nk, :j, "
                    ":f, :o, :l, :s, sysdate)"),
                {{"nk", nextKey(db, "mb_crm_import_file", "id")},
                 {"j", answer.toArray().at(0).toString()},
                 {"f", name},
                 {"o", original},
                 {"l", lines},
                 {"s", integer(doc.value(QStringLiteral("site_id")))}});
    return answer;
}

// export({options: {modification_date_from, modification_date_to}, brand_id, site_id, ...})
QJsonValue mraExport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    requireInstalled(db, "MercedesMraInterface");
    const QJsonObject doc = p.at(0).toObject();
    // The dates come in the nested options object, while the site stands beside it at the top
    // level of the document. The whole options object is also handed to the job, so members that
    // are not read here are passed on with it.
    const QJsonObject options = doc.value(QStringLiteral("options")).toObject();
    const QString from = text(options.value(QStringLiteral("modification_date_from")));
    const QString to = text(options.value(QStringLiteral("modification_date_to")));
    const qint64 site = integer(doc.value(QStringLiteral("site_id")));
    // The same lookup as gssnDealer, but for the interface type 'mb_mra_outlet_code'. A site can
    // hold both codes, and they need not be equal, so the two exports must not share one value.
    const QString outlet = text(firstRow(db,
                                         QStringLiteral("select d.dealer_code code from site_interface_dealer_code d "
                                                        "join code_list c on c.list_name = 'interface_type' and "
                                                        "c.item_id = d.interface_type_id and c.code = "
                                                        "'mb_mra_outlet_code' where d.site_id = :s"),
                                         {{"s", site}})
                                    .value(QStringLiteral("code")));
    // Ends in an underscore because the file kinds are appended directly: outlet A7 gives
    // mra_A7_<stamp>_MB and mra_A7_<stamp>_DT. It is held in a variable, since the job's
    // result_file and both files must carry the very same stamp.
    const QString prefix = QStringLiteral("mra_%1_%2_").arg(outlet, mbStamp());
    const QString folder = QStringLiteral("mercedes-mra/output");
    JobStart start;
    start.jobName = QStringLiteral("mercedes_mra_export");
    start.formatTypeId = QStringLiteral("mercedes_mra_export");
    start.inOut = QStringLiteral("OUT");
    start.options = options;
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("MRA %1 - %2").arg(from, to)}};
    start.resultFile = folder + u'/' + prefix;
    start.resultText = QStringLiteral("MB, DT\r\n");
    const QJsonValue answer = started(db, ctx, start);
    // Asks the stored job whether it has a result. Without a result_file the two files are not
    // written, so none are left beside a prefix that no job reports. The check has to follow
    // started, which supplies the id.
    if (!select(db, QStringLiteral("select 1 x from server_job where job_id = :j and result_file is not null"),
                {{"j", answer.toArray().at(0).toString()}})
             .isEmpty()) {
        // Each file holds a header and one line whose last column repeats the kind in the file's
        // name. Folder and prefix are the two halves of the resultFile set above, so changing
        // either in one place alone would part the files from the path the job reports.
        files.write(folder, prefix + QStringLiteral("MB"),
                    QStringLiteral("OUTLET;FROM;TO;KIND\r\n%1;%2;%3;MB\r\n").arg(outlet, from, to).toUtf8());
        files.write(folder, prefix + QStringLiteral("DT"),
                    QStringLiteral("OUTLET;FROM;TO;KIND\r\n%1;%2;%3;DT\r\n").arg(outlet, from, to).toUtf8());
    }
    return answer;
}

// retrieve_orders({options: {eventDateFrom, eventDateTo, list_all, onlyUnfetched}, ...})
QJsonValue goRetrieveOrders(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Changes no table of its own: the request's period goes into the job's log and its options
    // into the job. Reading and updating order statuses is done by the other methods registered
    // under MercedesGoInterface.
    requireInstalled(db, "MercedesGoInterface");
    const QJsonObject options = p.at(0).toObject().value(QStringLiteral("options")).toObject();
    JobStart start;
    start.jobName = QStringLiteral("mercedes_go_import");
    start.formatTypeId = QStringLiteral("mercedes_go_import");
    start.inOut = QStringLiteral("IN");
    start.options = options;
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"),
                                        QStringLiteral("Retrieve Orders %1 - %2").arg(
                                            text(options.value(QStringLiteral("eventDateFrom"))),
                                            text(options.value(QStringLiteral("eventDateTo"))))}};
    return started(db, ctx, start);
}

// import_xpart_pricelist / import_xpart_billingdata(zip name, date format, brand, site, terminal, user)
QJsonValue xpartImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p, const char *method,
                       const char *format)
{
    // Serves both xPart imports, which differ by the two strings the setup passes in. The method
    // string goes into the error texts and the record, and the format string describes the job.
    // Positions 0, 2 and 3 of the arguments are the package name, the brand and the site.
    requireInstalled(db, "MercedesXpartInterface");
    const QString name = bareName(p.at(0), method);
    // A ZIP file begins with the letters PK, so two bytes are enough to turn away a file of
    // another kind; an empty file fails as well. The entries are not opened. The test stands
    // before the job is started, so a refused package leaves neither a job nor a row.
    const QByteArray package = files.read(QStringLiteral("mercedes-xpart/import/") + name);
    if (!package.startsWith("PK"))
        throw RpcError(QStringLiteral("%1: %2 is not a ZIP package").arg(QLatin1String(method), name));
    JobStart start;
    // One string fills the job's name, file format and format type. A price list import is thus
    // MERCEDES_XPART_PRICELIST in all three, which keeps it apart from the billing data.
    start.jobName = QString::fromLatin1(format);
    start.fileFormat = QString::fromLatin1(format);
    start.formatTypeId = QString::fromLatin1(format);
    start.inOut = QStringLiteral("IN");
    start.options = QJsonObject{{QStringLiteral("file_name"), name}};
    start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("%1 betöltve").arg(name)}};
    const QJsonValue answer = started(db, ctx, start);
    execute(
        db,
        QStringLiteral("insert into mb_xpart_import_file (id, job_id, method, file_name, brand_id, site_id, "
                       "imported) values (:nk, :j, :m, :f, :b, "
                       ":s, sysdate)"),
        {{"nk", nextKey(db, "mb_xpart_import_file", "id")},
         {"j", answer.toArray().at(0).toString()},
         {"m", QLatin1String(method)},
         {"f", name},
         {"b", integer(p.at(2))},
         {"s", integer(p.at(3))}});
    return answer;
}

// The settings kept as system parameters: the member read, the member written and the
// parameter.
struct SettingName
{
    // The first is the member name in the answer to a read, the second is the system_params code.
    // What a write looks for differs by table: xentryWrite expects members named by the parameter
    // code, oneDocWrite members named as in the read.
    const char *read, *written;
};
// xentryRead answers these under the short names, for example url_test, while xentryWrite takes
// the same value under mercedes_xentry_srsds_service_endpoint_url_test. A document that was just
// read can therefore not be sent back unchanged. A new setting needs one line here and its row in
// system_params.
const SettingName XentryCommon[] = {
    {"client_id_prod", "mercedes_xentry_srsds_user_name_prod"},
    {"client_id_test", "mercedes_xentry_srsds_user_name_test"},
    {"client_secret_prod", "mercedes_xentry_srsds_user_pass_prod"},
    {"client_secret_test", "mercedes_xentry_srsds_user_pass_test"},
    {"url_prod", "mercedes_xentry_srsds_service_endpoint_url_prod"},
    {"url_test", "mercedes_xentry_srsds_service_endpoint_url_test"}};
const SettingName OneDocSettings[] = {{"base_url", "mercedes_onedoc_base_url"},
                                      {"salt", "mercedes_onedoc_salt"},
                                      {"system_name", "mercedes_onedoc_system_name"},
                                      {"ek_issuer", "mercedes_onedoc_ek_issuer"}};

QString paramText(Database &db, const char *code)
{
    return text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"),
                         {{"c", QLatin1String(code)}})
                    .value(QStringLiteral("str_value")));
}

// An update without an insert: a code that has no row in system_params stays without one, and the
// value is not kept. The rows must therefore exist before a setting can be saved.
void setParamText(Database &db, const char *code, const QJsonValue &value)
{
    execute(db, QStringLiteral("update system_params set str_value = :v where code = :c"),
            {{"v", text(value)}, {"c", QLatin1String(code)}});
}

// Brand and interface type are tested in the join condition, not in a where clause, so a site
// without a XENTRY code still appears, with a null code. min() makes each subselect give one value
// even when several rows match. If there is no such brand or type it gives null, which equals
// nothing, and the sites are listed without codes.
const char kXentrySites[] =
    "select s.site_id, s.name site_name, d.dealer_code xentry_dealer_code from site s "
    "left join site_interface_dealer_code d on d.site_id = s.site_id and d.brand_id = "
    "(select min(brand_id) from ncar_brand where upper(brand) = 'MERCEDES-BENZ') and d.interface_type_id = "
    "(select min(item_id) from code_list where list_name = 'interface_type' and code = 'mb_xentry') "
    "order by s.site_id";

QJsonValue xentryRead(Database &db)
{
    requireInstalled(db, "MercedesXentryDmsInterface");
    QJsonObject common;
    for (const SettingName &n : XentryCommon)
        common.insert(QLatin1String(n.read), paramText(db, n.written));
    return QJsonObject{{QStringLiteral("common"), common},
                       {QStringLiteral("sites"), db.executeQuery(QString::fromLatin1(kXentrySites), QJsonArray())}};
}

QJsonValue xentryWrite(Database &db, const QJsonArray &p)
{
    requireInstalled(db, "MercedesXentryDmsInterface");
    const QJsonObject doc = p.at(0).toObject();
    const QJsonObject common = doc.value(QStringLiteral("common")).toObject();
    const QJsonArray sites = doc.value(QStringLiteral("sites")).toArray();
    // The parameters are updated before the sites are checked, so the two throws in the loop can
    // come after writes. The savepoint makes the settings and all sites one unit; checks moved out
    // of it would no longer be tied to those writes.
    inSavepoint(db, QStringLiteral("xentry_env"), [&] {
        // A member that is missing from the document leaves its parameter as it was. A member that
        // is present with an empty text overwrites it, so leaving out and clearing are two
        // different requests.
        for (const SettingName &n : XentryCommon)
            if (common.contains(QLatin1String(n.written)))
                setParamText(db, n.written, common.value(QLatin1String(n.written)));
        for (const QJsonValue &v : sites) {
            const QJsonObject site = v.toObject();
            // A text that is not a number becomes 0 here, and the site query that follows then
            // refuses it unless a site 0 exists. The code is trimmed before its length is taken,
            // so blanks around ten characters do not count.
            const qint64 siteId = text(site.value(QStringLiteral("site_id"))).toLongLong();
            if (select(db, QStringLiteral("select 1 x from site where site_id = :s"), {{"s", siteId}}).isEmpty())
                throw RpcError(QStringLiteral("write_xentry_env_data: no site %1").arg(siteId));
            const QString code = text(site.value(QStringLiteral("xentry_dealer_code"))).trimmed();
            if (code.size() > 10)
                throw RpcError(QStringLiteral("write_xentry_env_data: the GSSN id %1 is longer than 10").arg(code));
            // Delete and insert together replace the site's code. An empty code stops after the
            // delete, which is how a code is removed. If one site comes twice in the list, the
            // later entry wins, because its delete takes away the row just inserted. Sites that
            // are not in the list keep their codes. Brand and type are found by the same
            // subselects as in kXentrySites; if they differed, a saved code would not show up in
            // the next read.
            execute(db,
                    QStringLiteral("delete from site_interface_dealer_code where site_id = :s and brand_id = "
                                   "(select min(brand_id) from ncar_brand where upper(brand) = 'MERCEDES-BENZ') and "
                                   "interface_type_id = (select min(item_id) from code_list where list_name = "
                                   "'interface_type' and code = 'mb_xentry')"),
                    {{"s", siteId}});
            if (!code.isEmpty())
                execute(db,
                        QStringLiteral(
                            "insert into site_interface_dealer_code (site_interface_dealer_code_id, "
                            "site_id, brand_id, interface_type_id, dealer_code, is_default) values ("
                            ":nk, :s, (select min(brand_id) from ncar_brand where "
                            "upper(brand) = 'MERCEDES-BENZ'), (select min(item_id) from code_list where "
                            "list_name = 'interface_type' and code = 'mb_xentry'), :c, 'Y')"),
                        {{"nk", nextKey(db, "site_interface_dealer_code", "site_interface_dealer_code_id")},
                         {"s", siteId},
                         {"c", code}});
        }
    });
    return true;
}

QJsonValue oneDocRead(Database &db)
{
    requireInstalled(db, "MercedesOneDocInterface");
    QJsonObject doc;
    for (const SettingName &n : OneDocSettings)
        doc.insert(QLatin1String(n.read), paramText(db, n.written));
    return doc;
}

QJsonValue oneDocWrite(Database &db, const QJsonArray &p)
{
    requireInstalled(db, "MercedesOneDocInterface");
    const QJsonObject doc = p.at(0).toObject();
    // Here the member names are those of the read, so the document from oneDocRead can be changed
    // and sent back. Members left out keep their stored value, as with the XENTRY settings.
    inSavepoint(db, QStringLiteral("onedoc_env"), [&] {
        for (const SettingName &n : OneDocSettings)
            if (doc.contains(QLatin1String(n.read)))
                setParamText(db, n.written, doc.value(QLatin1String(n.read)));
    });
    return true;
}

// stock.list_mercedes_store(folder): the stock list as "tmp/mercedes_store.txt" (part
// number, name, locator; semicolons, CR LF).
QJsonValue storeList(Database &db, FileStore &files, const QJsonArray &p)
{
    // The folder argument is compared but not used to build the path: the file goes to a fixed
    // folder and name whatever the client sends. The comparison is exact, so "tmp" without the
    // slash is refused too. Each call writes to the same name.
    const QString folder = text(p.at(0));
    if (folder != QLatin1String("tmp/"))
        throw RpcError(QStringLiteral("stock.list_mercedes_store: the folder must be \"tmp/\": %1").arg(folder));
    QByteArray body = "ART_NUMBER;ART_NAME;LOCATOR\r\n";
    for (const QJsonObject &row : select(db, QStringLiteral("select art_number, art_name, locator from article where "
                                                            "deleted is null order by art_number")))
        body += QStringLiteral("%1;%2;%3\r\n")
                    .arg(text(row.value(QStringLiteral("art_number"))), text(row.value(QStringLiteral("art_name"))),
                         text(row.value(QStringLiteral("locator"))))
                    .toUtf8();
    files.write(QStringLiteral("tmp"), QStringLiteral("mercedes_store.txt"), body);
    return true;
}

// get_interface_type_id(code, brand): the interface type of a make's dealer codes.
void interfaceTypeOfBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Looks up the item id by the first argument. min() always gives one row, so an unknown code
    // answers null to the SQL that called the function.
    scalarResult(ctx, "SELECT min(item_id) FROM code_list WHERE list_name = 'interface_type' AND code = ?1",
                 {argText(v[0])});
}

// The handlers keep references to the server's database and file store, so both must live as long
// as the registered methods. Each lambda does no more than pass the shared objects and the
// arguments on to its function above.
void setupMercedesExchange(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    db.registerFunction("GET_INTERFACE_TYPE_ID", 2, SQLITE_UTF8, nullptr, interfaceTypeOfBrand);
    server.registerMethod(QStringLiteral("MercedesCrmInterface.send_process_all"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return crmExport(db, ctx, p); });
    server.registerMethod(QStringLiteral("MercedesCrmInterface.import_one"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return crmImport(db, files, ctx, p); });
    server.registerMethod(QStringLiteral("MercedesMraInterface.export"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) { return mraExport(db, files, ctx, p); });
    // The CRM and MRA exchange windows stand under menu rows that ask the brand only: what
    // they send, and the CRM file they take in, fall under the data exchange's right.
    const RightNeed exporting{{QStringLiteral("exporting")}};
    requireRightsFor(db, {{"MercedesCrmInterface.send_process_all", exporting},
                          {"MercedesCrmInterface.import_one", exporting},
                          {"MercedesMraInterface.export", exporting}});
    server.registerMethod(QStringLiteral("MercedesGoInterface.retrieve_orders"), declaredWrites(),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return goRetrieveOrders(db, ctx, p); });
    // The retrieved statuses update the dealer's vehicle orders.
    requireRightsFor(db, {{"MercedesGoInterface.retrieve_orders",
                           {{QStringLiteral("ncar_func_order_create"), QStringLiteral("ncar_func_order_edit")}}}});
    server.registerMethod(QStringLiteral("MercedesXpartInterface.import_xpart_pricelist"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) {
                              return xpartImport(db, files, ctx, p, "import_xpart_pricelist",
                                                 "MERCEDES_XPART_PRICELIST");
                          });
    server.registerMethod(QStringLiteral("stock.list_mercedes_store"), anyUser(AnyUser::Lookup),
                          [&db, &files](RpcContext &, const QJsonArray &p) { return storeList(db, files, p); });
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.get_xentry_env_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return xentryRead(db); });
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.write_xentry_env_data"), anyRightOf({"system_params"}),
                          [&db](RpcContext &, const QJsonArray &p) { return xentryWrite(db, p); });
    server.registerMethod(QStringLiteral("MercedesOneDocInterface.get_deeplink_env_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return oneDocRead(db); });
    server.registerMethod(QStringLiteral("MercedesOneDocInterface.set_deeplink_env_data"), anyRightOf({"system_params"}),
                          [&db](RpcContext &, const QJsonArray &p) { return oneDocWrite(db, p); });
    server.registerMethod(QStringLiteral("MercedesXpartInterface.import_xpart_billingdata"), declaredWrites(),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) {
                              return xpartImport(db, files, ctx, p, "import_xpart_billingdata",
                                                 "MERCEDES_XPART_BILLINGDATA");
                          });
    // The XPART window is on the menu with the make's part import, for its right.
    requireRightsFor(db, {{"MercedesXpartInterface.import_xpart_pricelist", {{QStringLiteral("edifact_importing")}}},
                          {"MercedesXpartInterface.import_xpart_billingdata", {{QStringLiteral("edifact_importing")}}}});
}

} // namespace

// Hands over the name and the address of the setup function. The methods are registered when that
// function is called with a server, not here.
const AreaRegistration mercedesExchangeArea("mercedes_exchange", &setupMercedesExchange);

} // namespace qiro::server
