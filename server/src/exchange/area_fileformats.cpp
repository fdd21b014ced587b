// The file formats' definitions: loading one for the editor and the run window, storing an
// edited one as a new version, and the transfer files that carry a definition between
// systems ("expimp/output/" written here, "expimp/input/" read back).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "expimpconverters.h"
#include "filestore.h"
#include "servererror.h"
#include "serverjobs.h"

#include <algorithm>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QStringList>

namespace qiro::server {

namespace {

// The select list ffLoad uses for a head; the names it yields are the members of the "head" object
// that ffWrite reads back. It needs the aliases h (file_format_head) and p (file_format_process).
// in_out falls back to the process type's when the format has none, while functioncode and
// t_functioncode stay apart so that both reach the caller. A column added here also belongs in the
// empty head that ffLoad builds for a new format.
const char *const HeadColumns = "h.format_head_id, h.file_format_version, h.process_type format_type_id, "
                                "h.description, coalesce(h.in_out, p.in_out) in_out, h.line_tab_type_id, "
                                "h.separator, h.write_mode, h.file_encoding, h.functioncode, p.t_functioncode, "
                                "h.brand, h.item_header_name, h.tested, h.system_type";

// The rows of a definition in the order the editor lists them; the names of the catalogue
// fields shown beside them.
// Each row carries its number inside the definition ("rownum", from 1), which the editor's
// row windows find a row by and number a new one from.
QJsonObject ffRows(Database &db, const char *sql, const QString &code, qint64 version, const QString &type)
{
    // The same three values are bound for each of the row queries: the format's code, the version
    // and the process type. The type serves just the join to the catalogue that gives the
    // descriptions; code and version choose the rows.
    QJsonObject result =
        db.executeQuery(QString::fromLatin1(sql), bindList({{"c", code}, {"v", version}, {"t", type}}));
    // Qt's JSON arrays are values, so cols and rows are copies here, and the result changes when
    // they are inserted again at the end. Cells belong to columns by position: the new column goes
    // last, and so must the number in each row.
    QJsonArray cols = result.value(QStringLiteral("cols")).toArray();
    cols.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("rownum")},
                            {QStringLiteral("kind"), QStringLiteral("INTEGER")},
                            {QStringLiteral("size"), 0}});
    QJsonArray rows = result.value(QStringLiteral("rows")).toArray();
    // The number follows the query's order, so the queries sort by the stored rownum_. A
    // definition with three lines comes out numbered 1, 2, 3. The changed row has to be assigned
    // back, as rows.at(i).toArray() gives a copy.
    for (int i = 0; i < rows.size(); ++i) {
        QJsonArray row = rows.at(i).toArray();
        row.append(i + 1);
        rows[i] = row;
    }
    result.insert(QStringLiteral("cols"), cols);
    result.insert(QStringLiteral("rows"), rows);
    return result;
}

// Builds the definition document: "head" as a plain object, the other members as dataset results
// with "cols" and "rows". With a code, the process type comes from the stored head and the type
// passed in is dropped, so the export can pass an empty one. Without a code, the type decides the
// empty head and the field catalogue. An unknown code throws -20900.
QJsonObject ffLoad(Database &db, const QString &code, qint64 version, QString type)
{
    QJsonObject head;
    if (!code.isEmpty()) {
        head = firstRow(db,
                        QStringLiteral("select %1 from file_format_head h left join file_format_process p on "
                                       "p.format_type_id = h.process_type where h.format_head_id = :c")
                            .arg(QLatin1String(HeadColumns)),
                        {{"c", code}});
        // firstRow answers with an empty object when nothing matches. Stopping here keeps an
        // unknown code from coming back as a definition with no rows, which would look like a new
        // format.
        if (head.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen fájl formátum: %1").arg(code), -20900);
        // A version not given is the live one.
        if (version <= 0)
            version = integer(head.value(QStringLiteral("file_format_version")));
        // The type must be set before the queries below, since the field catalogue and the
        // description joins all filter on it.
        type = text(head.value(QStringLiteral("format_type_id")));
    } else {
        // A new format starts from an empty head of the chosen process type.
        const QJsonObject process =
            firstRow(db, QStringLiteral("select in_out, t_functioncode from file_format_process where "
                                        "format_type_id = :t"),
                     {{"t", type}});
        // These eleven empty members and the four inserted below give a new head the same fifteen
        // names that HeadColumns yields, so a caller finds the same members in both cases.
        for (const char *key : {"format_head_id", "description", "line_tab_type_id", "separator", "write_mode",
                                "file_encoding", "functioncode", "brand", "item_header_name", "tested", "system_type"})
            head.insert(QLatin1String(key), QString());
        // Version 0 marks a head that is not stored yet; ffWrite gives a code it does not find
        // version 1.
        head.insert(QStringLiteral("file_format_version"), 0);
        head.insert(QStringLiteral("format_type_id"), type);
        // For an unknown process type the lookup gives an empty object, and both members become
        // empty strings rather than an error. Such a type is refused later, when ffWrite looks it
        // up.
        head.insert(QStringLiteral("in_out"), process.value(QStringLiteral("in_out")).toString());
        head.insert(QStringLiteral("t_functioncode"), process.value(QStringLiteral("t_functioncode")).toString());
    }
    QJsonObject doc;
    doc.insert(QStringLiteral("head"), head);
    // This is the catalogue of fields the process type offers, not the fields the format uses. It
    // does not depend on code or version, so a new format gets it too, and it carries no "rownum".
    doc.insert(QStringLiteral("fields"),
               db.executeQuery(QStringLiteral("select field_id, field_description, required from file_format_field "
                                              "where format_type_id = :t order by field_id"),
                               bindList({{"t", type}})));
    // The left join and the coalesce keep a stored row whose field is not in the process type's
    // catalogue: it is listed with its field_id as the description. An inner join would drop it
    // from the document, and the next write of that document would lose it.
    doc.insert(QStringLiteral("headfields"),
               ffRows(db,
                      "select r.field_id, coalesce(f.field_description, r.field_id) field_description, "
                      "r.field_type_id, r.fix_value, null fix_value_description, r.nullable from "
                      "file_format_headfield r left join file_format_field f on f.format_type_id = :t and "
                      "f.field_id = r.field_id where r.format_head_id = :c and r.file_format_version = :v "
                      "order by r.rownum_",
                      code, version, type));
    // Line types are handled like the fields above: one the catalogue does not know under this
    // process type is shown by its own id.
    doc.insert(QStringLiteral("lines"),
               ffRows(db,
                      "select r.line_type_id, coalesce(l.line_description, r.line_type_id) line_description, "
                      "r.line_code, r.sequence, r.min_length, r.max_length from file_format_line r left join "
                      "file_format_linetype l on l.format_type_id = :t and l.line_type_id = r.line_type_id where "
                      "r.format_head_id = :c and r.file_format_version = :v order by r.rownum_",
                      code, version, type));
    // A field item refers to its line by line_type_id, not by row number, so "lines" and "fitems"
    // can be numbered independently.
    doc.insert(QStringLiteral("fitems"),
               ffRows(db,
                      "select r.line_type_id, r.field_id, coalesce(f.field_description, r.field_id) "
                      "field_description, r.field_type_id, r.start_pos, r.field_length, r.field_name, r.tab_number, "
                      "r.field_format, r.fix_value, r.nullable from file_format_fitem r left join file_format_field f "
                      "on f.format_type_id = :t and f.field_id = r.field_id where r.format_head_id = :c and "
                      "r.file_format_version = :v order by r.rownum_",
                      code, version, type));
    return doc;
}

// The row members of a stored document: plain rows of objects.
QList<QJsonObject> ffDocRows(const QJsonObject &doc, const char *name)
{
    // A member that is not an array gives an empty list, so a document without "lines" is written
    // as a version with no lines. Each row must be an object keyed by column name; the "cols" and
    // "rows" form that ffLoad returns has to pass through ffPlainRows first.
    QList<QJsonObject> rows;
    for (const QJsonValue &row : memberOf(doc, QLatin1String(name)).toArray())
        rows << row.toObject();
    return rows;
}

// Keeps a number that was not given as null in the table, so that a start position or a length
// left open stays distinct from 0.
QJsonValue ffInt(const QJsonValue &v)
{
    return isSet(v) ? QJsonValue(integer(v)) : QJsonValue();
}

// Empty text is stored as null. The queries rely on this: coalesce(h.functioncode,
// p.t_functioncode) passes over a null but would stop at an empty string, and the format would
// then no longer inherit its process type's right.
QJsonValue ffText(const QJsonObject &row, const char *key)
{
    const QString value = text(memberOf(row, QLatin1String(key)));
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// Stores a definition as the next version of its code; refuses what no converter could
// read. The rules the editor checks in detail are its own; these keep the table sound.
qint64 ffWrite(Database &db, const QJsonObject &doc)
{
    // Everything is checked before the first insert. The code, type and name are trimmed once here
    // and used in that form throughout, so " ABC " and "ABC" address the same format.
    const QJsonObject head = memberOf(doc, QStringLiteral("head")).toObject();
    const QString code = text(memberOf(head, QStringLiteral("format_head_id"))).trimmed();
    const QString type = text(memberOf(head, QStringLiteral("format_type_id"))).trimmed();
    const QString name = text(memberOf(head, QStringLiteral("description"))).trimmed();
    if (code.isEmpty() || name.isEmpty() || text(memberOf(head, QStringLiteral("line_tab_type_id"))).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A formátum kód, a megnevezés és a rekord típus kötelező"),
                            -20900);
    if (code.size() > 20)
        throw DatabaseError(QStringLiteral("ORA-20900: A formátum kód legfeljebb 20 karakter: %1").arg(code), -20900);
    const QJsonObject process = firstRow(
        db, QStringLiteral("select in_out from file_format_process where format_type_id = :t"), {{"t", type}});
    if (process.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen folyamat típus: %1").arg(type), -20900);
    const QJsonObject old = firstRow(
        db, QStringLiteral("select file_format_version, process_type from file_format_head where format_head_id = :c"),
        {{"c", code}});
    // A format keeps its process type for good. The rows of its earlier versions were chosen from
    // that type's fields and line types, and file_format_kind was filled with it when the code was
    // first stored.
    if (!old.isEmpty() && text(old.value(QStringLiteral("process_type"))) != type)
        throw DatabaseError(
            QStringLiteral("ORA-20900: A(z) %1 formátum más folyamat típushoz tartozik").arg(code), -20900);
    // The number comes from the stored head, not from the document: a head at version 3 gives 4,
    // whatever version the document carries. Rows of earlier versions are not deleted, so ffLoad
    // can still fetch them by their number.
    const qint64 version = old.isEmpty() ? 1 : integer(old.value(QStringLiteral("file_format_version"))) + 1;
    const QString inOut = text(process.value(QStringLiteral("in_out")));
    // The head and its three sets of rows belong together in one savepoint. The head's version
    // number is what ffLoad follows to find the live rows; a head raised to 4 without the rows of
    // version 4 would load as an empty definition.
    inSavepoint(db, QStringLiteral("write_file_format"), [&] {
        // The write mode is kept for exports alone. For any other direction null is stored, even
        // if the document brings a value.
        const QJsonValue writeMode = inOut == QLatin1String("OUT") ? ffText(head, "write_mode") : QJsonValue();
        // The first version of a code also enters it in the code list and under its process type's
        // kind. Later versions skip this block, so neither entry is made twice.
        if (old.isEmpty()) {
            execute(db,
                    QStringLiteral("insert into file_format_head (format_head_id, file_format_version, description, "
                                   "process_type, system_type) values (:c, 1, :n, :t, 'n')"),
                    {{"c", code}, {"n", name}, {"t", type}});
            // Item ids given here start at 100000. If the highest in the list is 57, the new one
            // is 100000; if it is 100004, the new one is 100005. The aggregate select yields one
            // row even when the list is empty: 0 + 1 is raised to 100000.
            execute(db,
                    QStringLiteral("insert into code_list (list_name, item_id, code, description) select "
                                   "'file_format', max(coalesce(max(item_id), 0) + 1, 100000), :c, :n from code_list "
                                   "where list_name = 'file_format'"),
                    {{"c", code}, {"n", name}});
            execute(db, QStringLiteral("insert or ignore into file_format_kind (code, kind) values (:c, :t)"),
                    {{"c", code}, {"t", type}});
        }
        // This runs for a new head as well, since the insert above leaves these columns unset. The
        // direction is taken from the process type and not from the document, so an edited or
        // imported file cannot turn an import into an export.
        execute(db,
                QStringLiteral("update file_format_head set file_format_version = :v, in_out = :io, line_tab_type_id = "
                               ":lt, separator = :sep, write_mode = :wm, file_encoding = :enc, functioncode = :fc, "
                               "brand = :b, item_header_name = :ih, tested = :ts where format_head_id = :c"),
                {{"v", version},
                 {"io", inOut},
                 {"lt", ffText(head, "line_tab_type_id")},
                 {"sep", ffText(head, "separator")},
                 {"wm", writeMode},
                 {"enc", ffText(head, "file_encoding")},
                 {"fc", ffText(head, "functioncode")},
                 {"b", ffText(head, "brand")},
                 {"ih", ffText(head, "item_header_name")},
                 {"ts", ffText(head, "tested")},
                 {"c", code}});
        // n becomes rownum_, the order ffLoad sorts by, and so keeps the order of the document's
        // rows; any "rownum" in the document is not read. The inserts name no columns: the values
        // must match the table's columns in number and order, and a column added to one of these
        // tables needs its value added here.
        int n = 0;
        for (const QJsonObject &r : ffDocRows(doc, "headfields"))
            execute(db,
                    QStringLiteral("insert into file_format_headfield values (:c, :v, :n, :f, :ft, :fx, :nl)"),
                    {{"c", code},
                     {"v", version},
                     {"n", ++n},
                     {"f", ffText(r, "field_id")},
                     {"ft", ffText(r, "field_type_id")},
                     {"fx", ffText(r, "fix_value")},
                     {"nl", ffText(r, "nullable")}});
        // Each table counts its rows from 1 within the version, so the counter starts again for
        // the lines, and once more for the field items below.
        n = 0;
        for (const QJsonObject &r : ffDocRows(doc, "lines"))
            execute(db,
                    QStringLiteral("insert into file_format_line values (:c, :v, :n, :lt, :lc, :sq, :mn, :mx)"),
                    {{"c", code},
                     {"v", version},
                     {"n", ++n},
                     {"lt", ffText(r, "line_type_id")},
                     {"lc", ffText(r, "line_code")},
                     {"sq", ffText(r, "sequence")},
                     {"mn", ffInt(memberOf(r, QStringLiteral("min_length")))},
                     {"mx", ffInt(memberOf(r, QStringLiteral("max_length")))}});
        n = 0;
        for (const QJsonObject &r : ffDocRows(doc, "fitems"))
            execute(db,
                    QStringLiteral("insert into file_format_fitem values (:c, :v, :n, :lt, :f, :ft, :sp, :fl, :fn, "
                                   ":tn, :fm, :fx, :nl)"),
                    {{"c", code},
                     {"v", version},
                     {"n", ++n},
                     {"lt", ffText(r, "line_type_id")},
                     {"f", ffText(r, "field_id")},
                     {"ft", ffText(r, "field_type_id")},
                     {"sp", ffInt(memberOf(r, QStringLiteral("start_pos")))},
                     {"fl", ffInt(memberOf(r, QStringLiteral("field_length")))},
                     {"fn", ffText(r, "field_name")},
                     {"tn", ffInt(memberOf(r, QStringLiteral("tab_number")))},
                     {"fm", ffText(r, "field_format")},
                     {"fx", ffText(r, "fix_value")},
                     {"nl", ffText(r, "nullable")}});
    });
    // The callers pass this number on to the client, which can then ask ffLoad for exactly the
    // version it stored.
    return version;
}

// The rows of a dataset result as plain objects (the transfer file's and the write's form).
QJsonArray ffPlainRows(const QJsonObject &result)
{
    // Turns a result's positional cells into objects keyed by column name, the form ffDocRows
    // expects. The export uses it so that a transfer file can go straight into ffWrite on the
    // other system.
    QJsonArray rows;
    for (const QJsonObject &row : rowsOf(result))
        rows.append(row);
    return rows;
}

// A name in a store folder: only its base name counts, so a name never leaves the folder.
QString ffBaseName(const QString &name)
{
    // Backslashes count as separators too, so a full client path works: "C:\data\list.csv" becomes
    // "list.csv". Without a separator lastIndexOf gives -1 and the whole name is kept. A name
    // ending in a separator becomes empty, which ffConvert and initialLoad refuse.
    QString base = name;
    base.replace(u'\\', u'/');
    return base.mid(base.lastIndexOf(u'/') + 1);
}

// A name the client wrote with "=XX" for each Windows-1250 byte of 128 or more, as typed.
QString ffUnescapedName(const QString &escaped)
{
    // The name is rebuilt as bytes first and decoded in one go at the end, because an escape
    // stands for a byte of the code page, not for a Unicode character.
    QByteArray bytes;
    for (int i = 0; i < escaped.size(); ++i) {
        bool hex = false;
        // An escape needs two more characters after the "=". "=E1" gives 225 and is taken as one
        // byte; "=41" gives 65, below 128, so its three characters stay as typed, as does the "="
        // in "a=b".
        const int value = i + 2 < escaped.size() && escaped.at(i) == u'=' ? escaped.mid(i + 1, 2).toInt(&hex, 16) : 0;
        if (hex && value >= 128) {
            bytes += char(value);
            // Skips the two hex digits; the loop's own step moves past the "=".
            i += 2;
        } else {
            bytes += escaped.at(i).toLatin1();
        }
    }
    // Whether this code page is available by name depends on how Qt was built. Without it the
    // bytes are read as Latin-1, which keeps the name usable, though some accented letters differ.
    QStringDecoder decode("windows-1250");
    return decode.isValid() ? QString(decode(bytes)) : QString::fromLatin1(bytes);
}

// The steps of a job that reads an uploaded file of rows: its first log line, the file's
// start and position and its last log line.
QJsonArray readJobSteps(const QString &firstLine, const QString &name, int rows, int bytes,
                        const QString &lastLine)
{
    // Each step is a pair of a kind and its data. The row total stands both as the maximum and as
    // the position reached, so the job goes from its start to complete in one step. "count" is
    // sent as text while "max" is a number, and the closing "fileend" has no data.
    return QJsonArray{
        QJsonArray{QStringLiteral("log"), firstLine},
        QJsonArray{QStringLiteral("filestart"), QJsonObject{{QStringLiteral("max"), rows},
                                                            {QStringLiteral("filelen"), bytes},
                                                            {QStringLiteral("filename"), name}}},
        QJsonArray{QStringLiteral("filepos"), QJsonObject{{QStringLiteral("max"), rows},
                                                          {QStringLiteral("count"), QString::number(rows)},
                                                          {QStringLiteral("bytecount"), bytes}}},
        QJsonArray{QStringLiteral("log"), lastLine}, QJsonArray{QStringLiteral("fileend"), QJsonValue()}};
}

// The small converter of the demo's process types: an import reads its uploaded file and
// reports its lines (a test run stores nothing); an export writes into "expimp/output/",
// under the name the user typed, the live price list of the parts (part-list exports) or
// the format's name and the options it ran with (the other exports).
// Who may run a format: the holder of the right the format names, else of its process
// type's (what the format list shows the user as sm_right, and its start asks). A format
// of neither is run from the windows of its kind, under their rights, or from the file
// formats' register: the delivery notes and invoices read from a file (the import of the
// electronic delivery notes), the part-list export (the parts' read right), the electronic
// delivery note a shipment writes (the invoices'). The labour-code export writes the labour
// codes and car types every user reads into the caller's own job file, unattended too.
void ffRequireRunRight(Database &db, qint64 userId, const QString &code, const QString &type)
{
    // The right named by the format wins over that of its process type. An empty answer means that
    // neither names one, and the rules by type below apply.
    const QString named =
        text(firstRow(db,
                      QStringLiteral("select coalesce(h.functioncode, p.t_functioncode) f from file_format_head h "
                                     "left join file_format_process p on p.format_type_id = h.process_type where "
                                     "h.format_head_id = :c"),
                      {{"c", code}})
                 .value(QStringLiteral("f")));
    if (!named.isEmpty()) {
        requireOneRight(db, userId, {named});
        return;
    }
    // This comes after the named right, so a labour export whose format or process type names a
    // right still asks for it.
    if (type == QLatin1String("labour_export"))
        return;
    static const QHash<QString, QStringList> windows{
        {QStringLiteral("shipment_read"), {QStringLiteral("biling_data_import")}},
        {QStringLiteral("invoice_read"), {QStringLiteral("biling_data_import")}},
        {QStringLiteral("partlist_export"), {QStringLiteral("part_inf")}},
        {QStringLiteral("shipment_write"), {QStringLiteral("inv_edit")}},
    };
    // value() returns a copy, so appending the register's right leaves the static table unchanged.
    // A type missing from the table, such as supplier_partlist, gets an empty list and is left
    // with the register's right alone.
    requireOneRight(db, userId, windows.value(type) << QStringLiteral("export_import_format_edit"));
}

// Prepares a whole run before the job starts: it checks the format, the right and the file name,
// does the reading or writing work itself, and hands startJob the finished steps and, for an
// export, the text of the result file. The type is the one the converter was registered for in
// setupFileFormats, not one the request states.
QJsonValue ffConvert(AppServer &server, RpcContext &ctx, const QJsonObject &request, const QString &type)
{
    Database &db = server.database();
    const QString code = text(request.value(QStringLiteral("file_format_head_id")));
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select coalesce(h.in_out, p.in_out) in_out, h.description from file_format_head h left join "
                       "file_format_process p on p.format_type_id = h.process_type where h.format_head_id = :c and "
                       "h.deleted is null"),
        {{"c", code}});
    // The query leaves out deleted formats, so one of those is answered like an unknown code.
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen élő fájl formátum: %1").arg(code), -20900);
    // Must stay ahead of the file access below: without it, a user lacking the right could learn
    // whether a file exists and how many lines it has, and could export the parts.
    ffRequireRunRight(db, ctx.session.userId, code, type);
    const QJsonObject options = request.value(QStringLiteral("options")).toObject();
    const bool test = text(options.value(QStringLiteral("test"))) == QLatin1String("y");
    JobStart start;
    start.jobName = QStringLiteral("UNI_EXPIMP");
    start.fileFormat = code;
    start.formatTypeId = type;
    start.inOut = text(head.value(QStringLiteral("in_out")));
    start.options = options;
    const QString name = ffBaseName(text(request.value(QStringLiteral("file_name"))));
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A fájl neve kötelező"), -20900);
    // The direction comes from the format, or from its process type if the format has none.
    // Anything other than "IN" takes the export branch.
    if (start.inOut == QLatin1String("IN")) {
        const QString path = QStringLiteral("expimp/input/") + name;
        if (!server.files().exists(path))
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 fájl nem található a szerveren").arg(path), -20900);
        const QByteArray content = server.files().read(path);
        // Blank lines are not counted, nor is the empty piece after the last line break.
        // "a;b\r\n\r\nc;d\r\n" splits into four pieces and counts 2, as trimming also removes the
        // "\r".
        const QList<QByteArray> lines = content.split('\n');
        int count = 0;
        for (const QByteArray &line : lines)
            count += line.trimmed().isEmpty() ? 0 : 1;
        // A test run differs from a real one in the last log line; the reading and counting are
        // the same.
        start.steps =
            readJobSteps(QStringLiteral("Beolvasás: %1").arg(name), name, count, int(content.size()),
                         test ? QStringLiteral("%1 sor ellenőrizve (teszt futás, nincs mentés)").arg(count)
                              : QStringLiteral("%1 sor feldolgozva").arg(count));
    } else {
        // The escapes are undone after the folder part was cut off. Since values below 128 stay as
        // typed, "=2F" does not turn into a slash here.
        const QString typed = ffUnescapedName(name);
        QString out;
        int rows = 0;
        if (type == QLatin1String("partlist_export")) {
            out = QStringLiteral("CIKKSZAM;MEGNEVEZES\r\n");
            for (const QJsonObject &r : select(db, QStringLiteral("select art_number, art_name from article where "
                                                                  "deleted is null order by art_number"))) {
                out += text(r.value(QStringLiteral("art_number"))) + u';' + text(r.value(QStringLiteral("art_name"))) +
                       QStringLiteral("\r\n");
                // Counts the articles alone, without the column heading, so the log line reports
                // data rows.
                ++rows;
            }
        } else {
            // The other exports write the format's name and the options they ran with.
            out = text(head.value(QStringLiteral("description"))) + QStringLiteral("\r\n");
            // The options come in key order, and rows counts them without the description line.
            // QJsonDocument holds just an object or an array, so a value that is not text is
            // wrapped in an array and the brackets are cut off again: true becomes "[true]" and
            // then "true".
            for (auto it = options.begin(); it != options.end(); ++it, ++rows)
                out += it.key() + u'=' + (it.value().isString() ? it.value().toString()
                                                                : QString::fromUtf8(QJsonDocument(QJsonArray{it.value()})
                                                                                        .toJson(QJsonDocument::Compact))
                                                                      .mid(1)
                                                                      .chopped(1)) +
                       QStringLiteral("\r\n");
        }
        // The log shows the decoded name, the one the result file is stored under. Unlike the
        // steps of an import, these carry no byte counts and no "fileend".
        start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("Export indult: %1").arg(typed)});
        start.steps.append(QJsonArray{QStringLiteral("filestart"), QJsonObject{{QStringLiteral("max"), rows}}});
        start.steps.append(QJsonArray{QStringLiteral("filepos"), QJsonObject{{QStringLiteral("max"), rows},
                                                                              {QStringLiteral("count"),
                                                                               QString::number(rows)}}});
        start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("%1 sor kiírva").arg(rows)});
        start.resultFile = QStringLiteral("expimp/output/") + typed;
        start.resultText = out;
    }
    // The caller gets startJob's answer with the fixed word "running" and follows the job from
    // there; the outcome of the run is not part of this reply.
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// The initial data loads, one call per kind of data: (file name in "initial_import/input/",
// short date format, site id, the call's own texts, terminal id, user id). The stand-in
// reads the uploaded file and reports its data lines as a job of the session's user;
// what each kind stores is the installing team's own load and is not kept here.
struct InitialLoad
{
    // call is the method's name after "initial_imports."; code is what the job records as its file
    // format and shows in its first log line.
    const char *call, *code;
    // How many texts of its own the call takes between the site id and the terminal id. It moves
    // the places of the arguments that follow, so a wrong number here makes initialLoad refuse the
    // call or read the user id from the wrong place.
    int ownTexts;
};
const InitialLoad InitialLoads[] = {
    {"exec_import_customer", "IMPORT_CUSTOMER", 2},
    {"exec_import_car", "IMPORT_CAR", 2},
    {"exec_import_article", "IMPORT_ARTICLE", 0},
    {"exec_import_artgroup", "IMPORT_ARTGROUP", 0},
    {"exec_import_labourcodes", "IMPORT_LABOURCODES", 0},
    {"exec_import_labour_fixprices", "IMPORT_LABOUR_FIXPRICES", 0},
    {"exec_import_labour_categories", "IMPORT_LABOUR_CATEGORIES", 0},
    {"exec_import_store", "IMPORT_STORE", 1},
    {"exec_import_workform_head", "IMPORT_WORKFORM_HEAD", 1},
    {"exec_import_workform_item", "IMPORT_WORKFORM_ITEM", 0},
};

// Shared by all the calls in InitialLoads. It checks the arguments from their number to the file's
// existence, counts the data lines and starts a job that reports them.
QJsonValue initialLoad(AppServer &server, RpcContext &ctx, const InitialLoad &load, const QJsonArray &p)
{
    Database &db = server.database();
    const QString call = QStringLiteral("initial_imports.") + QLatin1String(load.call);
    // The count is checked first because the places below depend on it. With ownTexts 2 there are
    // seven arguments: file, date format, site, two texts, terminal and, at 4 + 2 = 6, the user.
    // With ownTexts 0 there are five, and the user is at 4.
    if (p.size() != 5 + load.ownTexts)
        throw DatabaseError(QStringLiteral("ORA-06550: %1: %2 paraméter kell, %3 jött")
                                .arg(call)
                                .arg(5 + load.ownTexts)
                                .arg(p.size()),
                            -6550);
    const qint64 siteId = integer(p.at(2));
    const qint64 userId = integer(p.at(4 + load.ownTexts));
    // The client states the user, but the job is started for the session's; a call where the two
    // differ is refused rather than run under the wrong name.
    if (userId != ctx.session.userId)
        throw SecurityError(QStringLiteral("Access denied: %1 for another user").arg(call), -20403);
    if (firstRow(db, QStringLiteral("select site_id from site where site_id = :s"), {{"s", siteId}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen telephely: %1").arg(siteId), -20900);
    if (text(p.at(1)).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A dátum formátum kötelező"), -20900);
    const QString name = ffBaseName(text(p.at(0)));
    const QString path = QStringLiteral("initial_import/input/") + name;
    // The empty name is tested on its own, since the path would then be the folder itself.
    if (name.isEmpty() || !server.files().exists(path))
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 fájl nem található a szerveren").arg(path),
                            -20900);
    const QByteArray content = server.files().read(path);
    // Counts lines that are not blank, then takes off the heading. A heading with three data lines
    // gives 4 - 1 = 3; an empty file would give -1 and is held at 0.
    int rows = 0;
    for (const QByteArray &line : content.split('\n'))
        rows += line.trimmed().isEmpty() ? 0 : 1;
    // The first line names the columns.
    rows = std::max(rows - 1, 0);
    JobStart start;
    start.jobName = QStringLiteral("INITIAL_IMPORTS");
    start.fileFormat = QLatin1String(load.code);
    start.formatTypeId = QStringLiteral("INITIAL_IMPORTS");
    start.inOut = QStringLiteral("IN");
    start.steps =
        readJobSteps(QStringLiteral("Kezdeti betöltés: %1 (%2)").arg(name, QLatin1String(load.code)), name,
                     rows, int(content.size()), QStringLiteral("%1 adatsor beolvasva").arg(rows));
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

// Registers the remote methods and the converters. The handlers keep references to the server, its
// database and its file store, so these must outlive the registrations.
void setupFileFormats(AppServer &server)
{
    // load must stay a reference into InitialLoads, which lasts as long as the program. The
    // handler runs long after this loop, and a reference to a loop copy would then point to
    // nothing.
    for (const InitialLoad &load : InitialLoads)
        server.registerMethod(QStringLiteral("initial_imports.") + QLatin1String(load.call),
                              anyRightOf({"export_import_format_edit", "edifact_importing"}),
                              [&server, &load](RpcContext &ctx, const QJsonArray &p) {
                                  return initialLoad(server, ctx, load, p);
                              });
    // The pointer is captured by value and points to a string literal, so it stays valid after the
    // loop. One function serves all six types, and the captured name tells it which one was asked
    // for.
    for (const char *type : {"supplier_partlist", "invoice_read", "shipment_read", "partlist_export",
                             "labour_export", "shipment_write"})
        registerExpimpConverter(server, QString::fromLatin1(type),
                                [&server, type](RpcContext &ctx, const QJsonObject &request) {
                                    return ffConvert(server, ctx, request, QString::fromLatin1(type));
                                });
    Database &db = server.database();
    FileStore &files = server.files();
    // The line types a process type knows; every line type without a process type.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_file_linetypes"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              const QString type = text(p.at(0)).trimmed();
                              // The same line type may occur under several process types with
                              // different descriptions. Grouping by its id lists it once, and
                              // min() picks one description in a repeatable way. An empty type is
                              // bound as null, which switches the filter off.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select line_type_id id, line_type_id code, min(line_description) "
                                                 "description, line_type_id, min(line_description) line_description "
                                                 "from file_format_linetype where :t is null or format_type_id = :t "
                                                 "group by line_type_id order by line_type_id"),
                                  bindList({{"t", type.isEmpty() ? QJsonValue() : QJsonValue(type)}})));
                          });
    // expimp.load_file_format(code, version, process type[, "y"]): the definition.
    server.registerMethod(QStringLiteral("expimp.load_file_format"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // A missing or zero version loads the live one, and the process type matters just for an
        // empty code, as ffLoad decides.
        return QJsonValue(ffLoad(db, text(p.at(0)).trimmed(), integer(p.at(1)), text(p.at(2)).trimmed()));
    });
    // expimp.write_file_format(document): the stored version.
    server.registerMethod(QStringLiteral("expimp.write_file_format"), byData("the file formats' editing right", {"export_import_format_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        // ffWrite checks no right itself, so this has to come before it. The import below does the
        // same.
        if (!userHasRight(db, ctx.session.userId, QStringLiteral("export_import_format_edit")))
            refuseMissingRight(db, QStringList{QStringLiteral("export_import_format_edit")});
        const qint64 version = ffWrite(db, p.at(0).toObject());
        return QJsonValue(QJsonObject{{QStringLiteral("PFILE_FORMAT_VERSION"), version}});
    });
    // expimp.export_file_format(code): the live definition as a transfer file of
    // "expimp/output/"; its name.
    server.registerMethod(QStringLiteral("expimp.export_file_format"), anyRightOf({"export_import_format_edit", "edifact_importing"}), [&db, &files](RpcContext &,
                                                                                     const QJsonArray &p) {
        const QString code = text(p.at(0)).trimmed();
        const QJsonObject head = firstRow(
            db, QStringLiteral("select file_format_version from file_format_head where format_head_id = :c"),
            {{"c", code}});
        // An unknown code is answered with an empty name. Without this test ffLoad would throw
        // -20900 instead.
        if (head.isEmpty())
            return QJsonValue(QString());
        const QJsonObject doc = ffLoad(db, code, 0, QString());
        // The "file_format_transfer" member marks the file as a transfer; the import turns away a
        // file without it.
        QJsonObject transfer{{QStringLiteral("file_format_transfer"), 1},
                             {QStringLiteral("head"), doc.value(QStringLiteral("head"))}};
        // The field catalogue is left out, as it belongs to the process type and the receiving
        // system has its own. The rows are flattened to the form ffWrite reads.
        for (const char *member : {"headfields", "lines", "fitems"})
            transfer.insert(QLatin1String(member),
                            ffPlainRows(doc.value(QLatin1String(member)).toObject()));
        // Code ABC at version 3 gives "ABC_v3.fmt". A code may contain a slash, so its base name
        // is used to keep the file name free of folders.
        const QString name = QStringLiteral("%1_v%2.fmt")
                                 .arg(ffBaseName(code))
                                 .arg(integer(head.value(QStringLiteral("file_format_version"))));
        files.write(QStringLiteral("expimp/output"), name, QJsonDocument(transfer).toJson());
        return QJsonValue(name);
    });
    // expimp.import_file_format(name in "expimp/input/"): stores the file's definition;
    // FORMAT_HEAD_ID "ERROR" with 1 (not readable) or 2 (no format in it).
    server.registerMethod(QStringLiteral("expimp.import_file_format"), byData("the file formats' editing right", {"export_import_format_edit"}), [&db, &files](RpcContext &ctx,
                                                                                     const QJsonArray &p) {
        if (!userHasRight(db, ctx.session.userId, QStringLiteral("export_import_format_edit")))
            refuseMissingRight(db, QStringList{QStringLiteral("export_import_format_edit")});
        // These failures come back as an ordinary result. Errors thrown by ffWrite are not turned
        // into this form and reach the caller as exceptions.
        const auto error = [](int code) {
            return QJsonValue(QJsonObject{{QStringLiteral("FORMAT_HEAD_ID"), QStringLiteral("ERROR")},
                                          {QStringLiteral("PFILE_FORMAT_VERSION"), code}});
        };
        const QString path = QStringLiteral("expimp/input/") + ffBaseName(text(p.at(0)));
        if (!files.exists(path))
            return error(1);
        QJsonParseError parsed;
        const QJsonDocument file = QJsonDocument::fromJson(files.read(path), &parsed);
        // A file that is not valid JSON gives 2, like one whose top level is an array; 1 is kept
        // for a file that is not there.
        if (parsed.error != QJsonParseError::NoError || !file.isObject())
            return error(2);
        const QJsonObject doc = file.object();
        const QString code =
            text(memberOf(memberOf(doc, QStringLiteral("head")).toObject(), QStringLiteral("format_head_id")));
        if (!doc.contains(QStringLiteral("file_format_transfer")) || code.isEmpty())
            return error(2);
        // The version in the file is not taken over. A definition exported as version 7 becomes
        // version 3 where the code stands at 2, or version 1 where it is new. ffWrite's checks
        // apply as for the editor, so a process type unknown on this system is refused.
        const qint64 version = ffWrite(db, doc);
        return QJsonValue(QJsonObject{{QStringLiteral("FORMAT_HEAD_ID"), code},
                                      {QStringLiteral("PFILE_FORMAT_VERSION"), version}});
    });
}

const AreaRegistration fileFormatsArea("fileformats", &setupFileFormats);

} // namespace

} // namespace qiro::server
