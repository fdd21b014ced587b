// The manufacturers' parts price lists: one procedure per make takes one article line
// and keeps it as the default supplier's reference (supplier_ref: part number, name,
// price, currency); the whole-file imports read what the client put into the file
// store's "tmp/" folder. The default supplier is the "def_sup" parameter of the make's
// brand, else its general value; without one every line is refused.
//
// Stand-in file formats of the whole-file imports (one record a line, ";" between
// fields): Kawasaki "part;name;price", Nissan dealer stock "dealer;part;quantity". The
// Suzuki archive is checked and logged, not unpacked.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <atomic>

namespace qiro::server {

namespace {

// One flag for the whole process, not one per user or import. stock.cancel_import sets it, the
// Kawasaki and Nissan loops test it before each line, and both clear it when they start, so a
// cancel left over from earlier does not stop a new run. It is atomic because it may be set from
// another thread while a loop reads it.
std::atomic<bool> importCancelled{false};

// The minus sign in the message comes from the code itself: -20900 gives "ORA-20900: ...". As the
// function never returns, callers need no return or else after it.
[[noreturn]] void pliRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A number written with a decimal point or comma, blanks as thousands separators.
bool pliNumber(const QJsonValue &v, double *out)
{
    // A JSON number is taken as it is, including a negative one; callers that need a price of at
    // least 0 test for it themselves.
    if (v.isDouble()) {
        *out = v.toDouble();
        return true;
    }
    // "1 234,50" becomes "1234.50" and gives 1234.5. The no-break space is removed too. A point
    // used for thousands is not supported: "1.234,50" becomes "1.234.50" and is rejected.
    QString t = text(v).trimmed();
    t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    // An empty text is a valid 0, not an error, so a line with an empty price field is accepted
    // with the price 0.
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

// Prices are kept as the file gives them, in the currency sent with them.

// The default supplier of the make: its brand's "def_sup", else the general one.
qint64 pliSupplier(Database &db, const QStringList &brands)
{
    // The brands are tried in order and the first with a positive value wins, so for {"PEUGEOT",
    // "CITROEN"} the second counts only when the first has none. The names must be given in
    // capitals, because they are compared with upper(n.brand).
    for (const QString &brand : brands) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select b.num_value from system_params p, system_params_brand b, ncar_brand n "
                           "where p.code = 'def_sup' and b.param_id = p.param_id and b.brand_id = n.brand_id "
                           "and upper(n.brand) = :b and b.num_value > 0"),
            {{"b", brand}});
        if (!row.isEmpty())
            return integer(row.value(QStringLiteral("num_value")));
    }
    return integer(firstRow(db, QStringLiteral("select num_value from system_params where code = 'def_sup'"))
                       .value(QStringLiteral("num_value")));
}

// For callers that cannot go on without a supplier: it refuses the call where pliSupplier would
// just hand back a value of 0 or less. The Kawasaki import calls pliSupplier directly because it
// reports the problem in its answer instead.
qint64 pliRequireSupplier(Database &db, const QStringList &brands)
{
    const qint64 supplier = pliSupplier(db, brands);
    if (supplier <= 0)
        pliRefuse(-20900, QStringLiteral("Nincs beállítva alapértelmezett szállító (def_sup)!"));
    return supplier;
}

// One article line on its way into supplier_ref. The three QJsonValue fields start as null, which
// means "not given": a new row stores the null, and an existing row keeps what it has.
struct PliArticle
{
    QString part;
    QString name;
    double price = 0;
    QJsonValue rushPrice;
    QJsonValue currency;
    QJsonValue artgroup;
};

// Adds or updates the one row that supplier and part number identify together. The number is
// compared exactly as given, so callers trim it first; with a stray blank it would become a second
// article.
void pliUpsert(Database &db, qint64 supplier, const PliArticle &a)
{
    const QString today = ServerToday().toString(Qt::ISODate);
    const QJsonObject existing =
        firstRow(db, QStringLiteral("select supplier_ref_id from supplier_ref where cus_id = :c and artnumber = :a"),
                 {{"c", supplier}, {"a", a.part}});
    if (existing.isEmpty()) {
        execute(db,
                QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, "
                               "recomended_price_1, currency_id, artgroup_id, last_modified) values (:id, :c, :a, :n, "
                               ":p, :b, :cur, :g, :d)"),
                {{"id", nextKey(db, "supplier_ref", "supplier_ref_id")},
                 {"c", supplier},
                 {"a", a.part},
                 {"n", a.name},
                 {"p", a.price},
                 {"b", a.rushPrice},
                 {"cur", a.currency},
                 {"g", a.artgroup},
                 {"d", today}});
        return;
    }
    // Name and price are always overwritten, but nvl keeps the old rush price, currency and part
    // group when the line brings none. Clearing "deleted" makes an article that was marked as
    // deleted current again as soon as it turns up in a list.
    execute(db,
            QStringLiteral("update supplier_ref set art_descripion = :n, price = :p, recomended_price_1 = "
                           "nvl(:b, recomended_price_1), currency_id = nvl(:cur, currency_id), artgroup_id = "
                           "nvl(:g, artgroup_id), last_modified = :d, deleted = null where supplier_ref_id = :id"),
            {{"n", a.name},
             {"p", a.price},
             {"b", a.rushPrice},
             {"cur", a.currency},
             {"g", a.artgroup},
             {"d", today},
             {"id", existing.value(QStringLiteral("supplier_ref_id"))}});
}

// The part, name, sale price and currency of an article call, by the names of its
// parameters; an article without a number or with a bad price is refused.
PliArticle pliArticle(const ProcedureCall &call, const char *part, const char *name, const char *price)
{
    // The parameter names are passed in because the procedures name them differently, for example
    // "cikkszam" and "pcikkszam". Only the currency has the same name in all of them.
    PliArticle a;
    a.part = text(call.value(part)).trimmed();
    if (a.part.isEmpty())
        pliRefuse(-20900, QStringLiteral("Hiányzó cikkszám!"));
    a.name = text(call.value(name)).trimmed();
    // A price of 0 passes, also when it comes from an empty text. Text that is no number and
    // negative values are refused, with the received price and the part number in the message.
    if (!pliNumber(call.value(price), &a.price) || a.price < 0)
        pliRefuse(-20001, QStringLiteral("Hibás eladási ár: %1 (%2)").arg(text(call.value(price)), a.part));
    if (integer(call.value("pcurrency_id")) > 0)
        a.currency = call.value("pcurrency_id");
    return a;
}

// One article line of a make's file, as the client cut it.
QJsonObject pliLine(Database &db, const ProcedureCall &call, const QStringList &brands)
{
    // The article is checked before the supplier is looked up, so a line without a number is
    // reported as such even when no supplier is set. Nothing is written until both are in order.
    PliArticle a = pliArticle(call, "cikkszam", "cikknev", "eladar");
    if (integer(call.value("partgroup")) > 0)
        a.artgroup = call.value("partgroup");
    pliUpsert(db, pliRequireSupplier(db, brands), a);
    return {};
}

// pellora_cikk_import: one article of the importer's database (its list is Ford's):
// the sale price as the price, the purchase and recommended prices and the margin
// value beside it.
QJsonObject pliPelloraArticle(Database &db, const ProcedureCall &call)
{
    const PliArticle a = pliArticle(call, "pcikkszam", "pcikknev", "peladar");
    const qint64 supplier = pliRequireSupplier(db, {QStringLiteral("FORD")});
    // The upsert must come first: the update below finds the row by the same supplier and part
    // number and would change nothing for a new article.
    pliUpsert(db, supplier, a);
    double purchase = 0, recommended = 0;
    pliNumber(call.value("pbeszerz_ar"), &purchase);
    pliNumber(call.value("pQMB_RECOMMENDED_PRICE"), &recommended);
    execute(db,
            QStringLiteral("update supplier_ref set sell_price_1 = :b, qmb_recommended_price = :q where cus_id = :c and "
                           "artnumber = :a"),
            {{"b", purchase}, {"q", recommended}, {"c", supplier}, {"a", a.part}});
    return {};
}

// A file the client put into "tmp/": a plain name in that folder, nothing else.
QString pliStoreFile(const QJsonValue &v)
{
    // "tmp/list.txt" passes, while "list.txt", "tmp/" and "tmp/a/list.txt" are refused. The path
    // is returned with its folder, ready for the file store; the Nissan import counts on that when
    // it cuts off the first four characters.
    const QString path = text(v).trimmed();
    const QString name = path.startsWith(QLatin1String("tmp/")) ? path.mid(4) : QString();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        throw RpcError(QStringLiteral("Hibás fájlnév: %1").arg(path));
    return path;
}

QStringList pliLines(const QByteArray &bytes)
{
    // Bytes that are not valid UTF-8 decode to the replacement character, which is taken as the
    // sign of an older encoding. Latin-1 has a character for every byte, so the second reading
    // cannot fail.
    QString content = QString::fromUtf8(bytes);
    if (content.contains(QChar::ReplacementCharacter))
        content = QString::fromLatin1(bytes);
    QStringList lines;
    // Blank lines are dropped here, so the line numbers in the callers' error texts count only the
    // lines that hold something. The carriage return of Windows line ends is removed, as it would
    // otherwise stick to the last field.
    for (const QString &line : content.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << QString(line).remove(u'\r');
    return lines;
}

bool pliIsZip(const QByteArray &bytes)
{
    // Looks only at the first four bytes: the signature of an archive's first entry, or the end
    // record with which an archive without entries begins. It says nothing about whether the rest
    // can be unpacked.
    return bytes.startsWith(QByteArray("PK\x03\x04", 4)) || bytes.startsWith(QByteArray("PK\x05\x06", 4));
}

// Keeps one row for each whole-file import that got as far as its log call, with the lines counted
// and the lines stored. The calls that bring a single article do not write here.
void pliLog(Database &db, const QString &make, const QString &file, qint64 userId, int records, int processed)
{
    execute(db,
            QStringLiteral("insert into pricelist_import_log (import_log_id, make, file_name, usr_id, record_count, "
                           "process_count, import_date) values (:id, :m, :f, :u, :r, :p, :d)"),
            {{"id", nextKey(db, "pricelist_import_log", "import_log_id")},
             {"m", make},
             {"f", file},
             {"u", userId},
             {"r", records},
             {"p", processed},
             {"d", ServerNow().toString(Qt::ISODate)}});
}

void setupPriceListImport(AppServer &server)
{
    Database &db = server.database();
    struct Make
    {
        const char *procedure;
        QStringList brands;
    };
    // Where a make has two brands, their order is the order in which pliSupplier looks for a
    // supplier.
    const Make makes[] = {
        {"FIAT_CIKK_IMPORT", {"FIAT"}},
        {"IVECO_CIKK_IMPORT", {"IVECO"}},
        {"mercedes_cikk_import", {"MERCEDES", "SMART"}},
        {"mitsubishi_cikk_import", {"MITSUBISHI"}},
        {"NISSAN_CIKK_IMPORT", {"NISSAN"}},
        {"peugeot_cikk_import", {"PEUGEOT", "CITROEN"}},
        {"hyundai_cikk_import", {"HYUNDAI"}},
        {"VOLVO_CIKK_IMPORT", {"VOLVO"}},
        {"KIA_CIKK_IMPORT", {"KIA"}},
        {"chrysler_cikk_import", {"CHRYSLER"}},
    };
    for (const Make &make : makes) {
        // The lambda takes its own copy of the brands, because it is called long after this
        // function has returned and the local table is gone.
        const QStringList brands = make.brands;
        db.registerProcedure(QString::fromLatin1(make.procedure), declaredWrites(), [brands](Database &d, const ProcedureCall &call) {
            return pliLine(d, call, brands);
        });
        // Each make's part import is on the menu for the importing right.
        db.requireForCall(QString::fromLatin1(make.procedure), {{QStringLiteral("edifact_importing")}});
    }

    db.registerProcedure(QStringLiteral("pellora_cikk_import"), declaredWrites(), &pliPelloraArticle);
    db.requireForCall(QStringLiteral("pellora_cikk_import"), {{QStringLiteral("edifact_importing")}});

    // Only sets the flag and returns at once. The running loop stops before its next line, and the
    // import still writes its log and answers with what it has done so far.
    server.registerMethod(QStringLiteral("stock.cancel_import"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &) {
        importCancelled = true;
        return QJsonValue();
    });

    // ["tmp/", currency, rate, article group, rush surcharge %] → errors and counts.
    // The makes' part imports are on the menu for the first support level and the importers.
    const QStringList importers{QStringLiteral("edifact_importing")};
    server.registerMethod(
        QStringLiteral("stock.kawasaki_cikk_import"), supportLevel1OrAnyRightOf(importers), [&server, &db, importers](RpcContext &ctx, const QJsonArray &p) {
            requireSupportLevel1OrRight(db, ctx.session.userId, importers);
            const QString folder = text(p.at(0)).trimmed();
            if (folder != QLatin1String("tmp/"))
                throw RpcError(QStringLiteral("Hibás mappa: %1").arg(folder));
            // The folder is checked, but the file name is fixed, so the client must have stored
            // the list under exactly this name.
            const QString file = folder + QStringLiteral("kawasaki_cikk_import.txt");
            const qint64 currency = integer(p.at(1));
            const qint64 group = integer(p.at(3));
            const double rush = p.at(4).toDouble();
            importCancelled = false;
            const qint64 supplier = pliSupplier(db, {QStringLiteral("KAWASAKI")});
            // A missing supplier is reported in the answer and not thrown. The loop below is then
            // skipped by its supplier test, and the run is still logged with 0 records.
            QStringList errors;
            if (supplier <= 0)
                errors << QStringLiteral("Nincs beállítva alapértelmezett szállító (def_sup)!");
            int records = 0, processed = 0;
            const QStringList lines = pliLines(server.files().read(file));
            for (int i = 0; supplier > 0 && i < lines.size() && !importCancelled; ++i) {
                // Counted before the checks, so bad lines are included: of 10 lines with 2 bad
                // ones, recordcount is 10 and processcount 8. Lines not reached after a cancel are
                // in neither.
                ++records;
                const QStringList f = lines.at(i).split(u';');
                PliArticle a;
                a.part = f.value(0).trimmed();
                a.name = f.value(1).trimmed();
                double price = 0;
                // value() gives an empty string for a field that is not there, so short lines can
                // be read before their length is tested. "A1;Name" has two fields and is an error,
                // while "A1;Name;" has an empty third one and is stored with the price 0.
                if (a.part.isEmpty() || f.size() < 3 || !pliNumber(f.value(2), &price) || price < 0) {
                    errors << QStringLiteral("%1. sor hibás: %2").arg(i + 1).arg(lines.at(i));
                    continue;
                }
                a.price = price;
                // The surcharge is a percentage on top of the price: 200 with 15 percent gives
                // 230. Without a surcharge the rush price equals the price and is not left null,
                // so it replaces an older value in the row.
                a.rushPrice = price * (1 + rush / 100);
                if (currency > 0)
                    a.currency = currency;
                if (group > 0)
                    a.artgroup = group;
                pliUpsert(db, supplier, a);
                ++processed;
            }
            pliLog(db, QStringLiteral("KAWASAKI"), file, ctx.session.userId, records, processed);
            return QJsonValue(QJsonObject{{QStringLiteral("errors"), errors.join(u'\n')},
                                          {QStringLiteral("processcount"), processed},
                                          {QStringLiteral("recordcount"), records}});
        });

    // ["tmp/<archive>", user] → the error text, empty when the archive was taken.
    server.registerMethod(
        QStringLiteral("stock.suzuki_cikk_import"), supportLevel1OrAnyRightOf(importers), [&server, &db, importers](RpcContext &ctx, const QJsonArray &p) {
            requireSupportLevel1OrRight(db, ctx.session.userId, importers);
            const QString file = pliStoreFile(p.at(0));
            const QByteArray bytes = server.files().read(file);
            // The refusal is returned as text, since the client reads any non-empty answer as the
            // error. A file refused here is not logged; a bad file name is thrown by pliStoreFile
            // before the file is read.
            if (!pliIsZip(bytes))
                return QJsonValue(QStringLiteral("A fájl nem ZIP archívum: %1").arg(file));
            pliLog(db, QStringLiteral("SUZUKI"), file, ctx.session.userId, 0, 0);
            return QJsonValue(QString());
        });

    // ["tmp/<file>"] → errors; the dealers' slow-moving stock, replaced per file.
    server.registerMethod(QStringLiteral("stock.Nissan_hal"), anyRightOf({"part_inf"}), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        const QString file = pliStoreFile(p.at(0));
        const QByteArray bytes = server.files().read(file);
        importCancelled = false;
        // This test has to come before the delete, so that an archive sent by mistake leaves the
        // rows stored earlier under that name as they were.
        if (pliIsZip(bytes))
            return QJsonValue(QJsonObject{{QStringLiteral("errors"),
                                           QStringLiteral("ZIP fájl nem dolgozható fel: %1").arg(file)}});
        // The name without "tmp/" is the key of the replacement: sending a file of the same name
        // again replaces its rows, while another name adds its rows beside them.
        const QString name = file.mid(4);
        execute(db, QStringLiteral("delete from nissan_hal_stock where file_name = :f"), {{"f", name}});
        QStringList errors;
        const QStringList lines = pliLines(bytes);
        int processed = 0;
        for (int i = 0; i < lines.size() && !importCancelled; ++i) {
            const QStringList f = lines.at(i).split(u';');
            double quantity = 0;
            // The number of fields is tested first because at() must not be called beyond the end
            // of the list. An empty quantity is stored as 0.
            if (f.size() < 3 || f.at(0).trimmed().isEmpty() || f.at(1).trimmed().isEmpty() ||
                !pliNumber(f.at(2), &quantity)) {
                errors << QStringLiteral("%1. sor hibás: %2").arg(i + 1).arg(lines.at(i));
                continue;
            }
            execute(db,
                    QStringLiteral("insert into nissan_hal_stock (hal_stock_id, file_name, dealer_code, part_number, "
                                   "quantity) values (:id, :f, :dealer, :part, :q)"),
                    {{"id", nextKey(db, "nissan_hal_stock", "hal_stock_id")},
                     {"f", name},
                     {"dealer", f.at(0).trimmed()},
                     {"part", f.at(1).trimmed()},
                     {"q", quantity}});
            ++processed;
        }
        // The record count is the number of filled lines in the file, not of the lines read, so
        // after a cancel it also includes those that were not reached.
        pliLog(db, QStringLiteral("NISSAN_HAL"), file, ctx.session.userId, int(lines.size()), processed);
        return QJsonValue(QJsonObject{{QStringLiteral("errors"), errors.join(u'\n')}});
    });

    // ["tmp/", rate] → writes tmp/kawasaki_pricelist.txt: the Kawasaki supplier's parts
    // with their retail price at the rate.
    server.registerMethod(
        QStringLiteral("stock.kawasaki_pricelist"), anyUser(AnyUser::Lookup, "reads the Kawasaki supplier's price list into the window's export file in tmp/"), [&server, &db](RpcContext &, const QJsonArray &p) {
            const QString folder = text(p.at(0)).trimmed();
            if (folder != QLatin1String("tmp/"))
                throw RpcError(QStringLiteral("Hibás mappa: %1").arg(folder));
            const double rate = p.at(1).toDouble();
            // Written as a negated test so that a value that is no number is refused along with 0
            // and negatives. A missing rate reads as 0 and ends here too.
            if (!(rate > 0))
                throw RpcError(QStringLiteral("Hibás árfolyam: %1").arg(rate));
            const qint64 supplier = pliSupplier(db, {QStringLiteral("KAWASAKI")});
            QByteArray out = "Cikkszam;Megnevezes;Kisker ar\r\n";
            // Articles marked as deleted are left out. The retail price is the stored price times
            // the rate, with two decimals and a decimal point: 12.5 at a rate of 400 is written as
            // 5000.00.
            for (const QJsonObject &row :
                 select(db,
                        QStringLiteral("select artnumber, art_descripion, price from supplier_ref where cus_id = :c "
                                       "and deleted is null order by artnumber"),
                        {{"c", supplier}}))
                out += QStringLiteral("%1;%2;%3\r\n")
                           .arg(text(row.value(QStringLiteral("artnumber"))),
                                text(row.value(QStringLiteral("art_descripion"))))
                           .arg(row.value(QStringLiteral("price")).toDouble() * rate, 0, 'f', 2)
                           .toUtf8();
            server.files().write(QStringLiteral("tmp"), QStringLiteral("kawasaki_pricelist.txt"), out);
            return QJsonValue();
        });
}

} // namespace

const AreaRegistration priceListImportArea("parts.pricelist_import", &setupPriceListImport);

} // namespace qiro::server
