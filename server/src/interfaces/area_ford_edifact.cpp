// The server's import of the manufacturer's EDIFACT master-data files: the files the
// client uploaded to "edifact/data" are read by a background job that reports each file
// (start, progress, end) and a log line of its line count, and records one imported
// version per chosen file type. A file that is no whole interchange (binary bytes, cut
// short, counts that do not match) ends the job with the reader's error, recording none. The running jobs of
// the import, and the eCommerce pull of the vehicle orders as a job of its own.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "../exchange/serverjobs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// Stored with the job through JobStart, so this is the name under which xlate_running_jobs lists
// an import while it runs.
const QString ImportJob = QStringLiteral("xlate_import");
const QString DataFolder = QStringLiteral("edifact/data");

// The flags of the request in order (after the date format), the file type each one
// records and the right it needs.
struct ImportKind
{
    // Used only in the error text of flagArg, to tell the caller which flag was malformed.
    const char *what;
    // Null means that no right is asked for: "full" takes no data of its own, it only qualifies
    // "parts", which has its own right.
    const char *right;
};
// The order is a contract: entry i describes flags[i], which is request value i + 1. The loops
// over seven entries, the version codes picked by index and the rights listed at registration all
// depend on it, so a new kind must be added in each of those places.
const ImportKind Kinds[] = {{"parts", "edifact_importing"},          {"full", nullptr},
                            {"labour", "FCJ_importing"},             {"FCJ", "FCJ_importing"},
                            {"parts billing", "biling_data_import"}, {"VISTA", "VISTA_importing"},
                            {"vehicle billing", "vehicle_biling_data_import"}};

// Null and the empty string both mean "not chosen"; "y" is accepted like "Y" and returned in the
// letter case it came in. Callers therefore test the result for emptiness and never compare it
// with "Y".
QString flagArg(const QJsonArray &p, int index, const char *what)
{
    const QString flag = p.at(index).isNull() ? QString() : p.at(index).toString();
    if (!flag.isEmpty() && flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0)
        throw RpcError(QStringLiteral("XLATE.xlate_import: the %1 flag must be \"Y\" or empty: %2")
                           .arg(QLatin1String(what), flag));
    return flag;
}

// What is wrong with a file as an EDIFACT interchange, empty when nothing is: text only,
// an optional service string advice (UNA) naming the separators, the interchange header
// (UNB) first and its trailer (UNZ) last with the number of messages it holds, and each
// message (UNH) closed by its trailer (UNT) with its own segment count and reference.
QString interchangeProblem(const QByteArray &content)
{
    // The cast matters where char is signed: an accented letter such as 0xE1 would be negative
    // there, fall below 0x20 and be refused as binary.
    for (const char c : content)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7f)
            return QStringLiteral("a fájl nem szöveg (bináris bájt)");
    QByteArray text = content;
    // These hold when the file has no UNA segment.
    char element = '+', release = '?', terminator = '\'';
    if (text.startsWith("UNA")) {
        // UNA has a fixed length, three letters and six service characters, and index 8 is read
        // below. In "UNA:+.? '" index 4 is the plus sign, 6 the question mark and 8 the
        // apostrophe.
        if (text.size() < 9)
            return QStringLiteral("csonka UNA szegmens");
        element = text.at(4);
        release = text.at(6);
        terminator = text.at(8);
        // UNA is cut off before the split, so that the first segment found is UNB with or without
        // it.
        text = text.mid(9);
    }
    // The segments, split at the terminators that no release character escapes.
    QList<QByteArray> segments;
    QByteArray current;
    bool released = false;
    for (const char c : text) {
        if (released) {
            current += c;
            released = false;
        } else if (c == release) {
            current += c;
            released = true;
        } else if (c == terminator) {
            // Trimming drops the line breaks that may follow a terminator; otherwise the next
            // segment's first three bytes would not be its tag.
            segments << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // Whatever follows the last terminator must be blank, such as a final line break.
    if (!current.trimmed().isEmpty())
        return QStringLiteral("csonka interchange: az utolsó szegmens nincs lezárva");
    const auto tag = [](const QByteArray &segment) { return segment.left(3); };
    // Index 0 is the tag itself. An element that is absent comes back empty, which then fails the
    // number conversions below instead of reading out of range.
    const auto elementOf = [element](const QByteArray &segment, int index) {
        return segment.split(element).value(index).trimmed();
    };
    // An empty file has no segments and is reported here; the emptiness test must come first, as
    // first() needs an element.
    if (segments.isEmpty() || tag(segments.first()) != "UNB")
        return QStringLiteral("hiányzik az UNB fejléc");
    if (tag(segments.last()) != "UNZ")
        return QStringLiteral("csonka interchange: hiányzik az UNZ zárószegmens");
    int messages = 0;
    // Runs strictly between UNB and UNZ, one message per pass. Only UNH may open a pass, so a
    // functional group header (UNG) is refused too.
    for (qsizetype i = 1; i + 1 < segments.size(); ++i) {
        if (tag(segments.at(i)) != "UNH")
            return QStringLiteral("váratlan szegmens az üzeneten kívül: %1")
                .arg(QString::fromLatin1(tag(segments.at(i))));
        const QByteArray reference = elementOf(segments.at(i), 1);
        qsizetype end = i + 1;
        // Stops at the message's UNT, at the next UNH or, at the latest, on the closing UNZ, so
        // end is always a valid index. The last two cases mean that the trailer is missing.
        while (end + 1 < segments.size() && tag(segments.at(end)) != "UNT" && tag(segments.at(end)) != "UNH")
            ++end;
        if (tag(segments.at(end)) != "UNT")
            return QStringLiteral("csonka üzenet: a(z) %1. üzenetnek nincs UNT szegmense").arg(messages + 1);
        bool ok = false;
        // The count includes UNH and UNT themselves: with UNH at index 1 and UNT at index 4 the
        // trailer must state 4 - 1 + 1 = 4.
        const qsizetype counted = elementOf(segments.at(end), 1).toLongLong(&ok);
        if (!ok || counted != end - i + 1)
            return QStringLiteral("hibás szegmensszám a(z) %1. üzenetben: %2, valójában %3")
                .arg(messages + 1)
                .arg(QString::fromLatin1(elementOf(segments.at(end), 1)))
                .arg(end - i + 1);
        // References are compared as text, so "0001" and "1" do not match.
        if (elementOf(segments.at(end), 2) != reference)
            return QStringLiteral("az UNT hivatkozása nem az UNH-é a(z) %1. üzenetben").arg(messages + 1);
        ++messages;
        // Moves to the UNT; the loop's own increment then lands on the next UNH.
        i = end;
    }
    bool ok = false;
    // An interchange without messages passes when its UNZ states 0.
    const int stated = elementOf(segments.last(), 1).toInt(&ok);
    if (!ok || stated != messages)
        return QStringLiteral("hibás üzenetszám az UNZ szegmensben: %1, valójában %2")
            .arg(QString::fromLatin1(elementOf(segments.last(), 1)))
            .arg(messages);
    return QString();
}

// Reads and checks the files within the request itself, collecting the steps to report, and calls
// startJob only once the list is complete. A bad request is thrown as an RpcError, but a bad file
// is reported through the job, so the caller still receives a job and "running".
QJsonValue xlateImport(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    // Values 1 to 7 are the kinds, 8 is all languages, 9 the currency and 10 the rate. Without
    // this check a value missing from a short request would read as an empty flag.
    if (p.size() != 13)
        throw RpcError(QStringLiteral("XLATE.xlate_import takes 13 values, not %1").arg(p.size()));
    QStringList flags;
    for (int i = 0; i < 7; ++i)
        flags << flagArg(p, i + 1, Kinds[i].what);
    // Has no entry in Kinds: it needs no right, records no version and goes only into the options
    // text.
    flags << flagArg(p, 8, "all languages");
    // Rights are checked for the chosen kinds only, and before any file is read.
    for (int i = 0; i < 7; ++i)
        if (Kinds[i].right && !flags.at(i).isEmpty() &&
            !userHasRight(db, ctx.session.userId, QString::fromLatin1(Kinds[i].right)))
            refuseMissingRight(db, QStringList{QString::fromLatin1(Kinds[i].right)});
    const QString currency = p.at(9).toString();
    bool numeric = p.at(10).isDouble();
    double rate = p.at(10).toDouble();
    // The rate may also come as text, which needs a decimal point: "1.5" is accepted, "1,5" is not
    // a number.
    if (!numeric)
        rate = p.at(10).toString().toDouble(&numeric);
    if (!numeric || rate <= 0)
        throw RpcError(QStringLiteral("XLATE.xlate_import: the rate must be a positive number"));

    JobStart start;
    start.jobName = ImportJob;
    start.inOut = QStringLiteral("IN");
    // Empty flags keep their places, so positions stay readable: parts alone with HUF and rate 1
    // gives "Y,,,,,,,,HUF,1".
    start.optionsText = (flags + QStringList{currency, QString::number(rate, 'g', 15)}).join(u',');
    int fileCount = 0;
    for (const QJsonValue &entry : files.list(DataFolder, QString())) {
        const QJsonObject file = entry.toObject();
        if (file.value(QStringLiteral("dir")).toBool())
            continue;
        const QString name = file.value(QStringLiteral("name")).toString();
        const QByteArray content = files.read(DataFolder + u'/' + name);
        const qint64 size = content.size();
        const QString problem = interchangeProblem(content);
        // A last line without a line break still counts: "a\nb" and "a\nb\n" both give 2.
        const qint64 lines = content.count('\n') + (content.endsWith('\n') || content.isEmpty() ? 0 : 1);
        start.steps.append(QJsonArray{QStringLiteral("filestart"),
                                      QJsonObject{{QStringLiteral("max"), size},
                                                  {QStringLiteral("filelen"), size},
                                                  {QStringLiteral("filename"), name}}});
        // One progress step per file, already at its full size, since the content has been read by
        // now.
        start.steps.append(QJsonArray{QStringLiteral("filepos"),
                                      QJsonObject{{QStringLiteral("max"), size},
                                                  {QStringLiteral("count"), QString::number(size)},
                                                  {QStringLiteral("filelen"), size},
                                                  {QStringLiteral("filename"), name},
                                                  {QStringLiteral("bytecount"), QString::number(size)}}});
        if (!problem.isEmpty()) {
            // The reader's error ends the job: nothing of the import is recorded.
            start.steps.append(
                QJsonArray{QStringLiteral("log"), QStringLiteral("%1: %2").arg(name, problem)});
            start.steps.append(QJsonArray{QStringLiteral("error"), -20901});
            // Leaves at the first bad file: later files are not read, and the versions below are
            // not reached even if earlier files were good.
            return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
        }
        start.steps.append(QJsonArray{QStringLiteral("log"), QStringLiteral("%1: %2 sor").arg(name).arg(lines)});
        start.steps.append(QJsonArray{QStringLiteral("fileend"), QJsonValue()});
        ++fileCount;
    }
    start.steps.append(QJsonArray{QStringLiteral("log"),
                                  fileCount == 0 ? QStringLiteral("Nincs feldolgozandó fájl.")
                                                 : QStringLiteral("Feldolgozott fájlok: %1").arg(fileCount)});
    // The versions of the chosen types (parts as full or amendment).
    if (fileCount > 0) {
        QStringList codes;
        // The "full" flag only selects the code here; set without "parts" it records nothing.
        if (!flags.at(0).isEmpty())
            codes << (flags.at(1).isEmpty() ? QStringLiteral("PARTSAMD") : QStringLiteral("PARTSMFF"));
        const char *other[] = {"LABMAST", "FCJMAST", "PARTSBILL", "VISTAOTD", "VEHICBILL"};
        // Offset by two because parts and full are handled above: i = 0 is labour with LABMAST, i
        // = 4 is flags[6], vehicle billing with VEHICBILL.
        for (int i = 0; i < 5; ++i)
            if (!flags.at(i + 2).isEmpty())
                codes << QString::fromLatin1(other[i]);
        // One row per chosen type, however many files were read. The insert draws on
        // edi_file_type, so a code absent from that table adds no row and raises no error.
        for (const QString &code : codes)
            execute(db,
                    QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                                   "edi_file_type_id) select EDI_VERSION_SEQ.NEXTVAL, sysdate, sysdate, "
                                   "edi_file_type_id from edi_file_type where edi_file_type_code = :c"),
                    {{"c", code}});
    }
    return QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")};
}

void setupFordEdifact(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    // The rights named here describe the method; which of them a request needs depends on its
    // flags and is decided in xlateImport. Keep this list in step with Kinds.
    server.registerMethod(QStringLiteral("XLATE.xlate_import"), byData("the right of each kind of data the import is asked to take (parts, labour, billing, VISTA)", {"edifact_importing", "FCJ_importing", "biling_data_import", "VISTA_importing", "vehicle_biling_data_import"}), [&db, &files](RpcContext &ctx, const QJsonArray &p) {
        return xlateImport(db, files, ctx, p);
    });
    // Every running job of the server with its name and state, whoever started it.
    server.registerMethod(QStringLiteral("XLATE.xlate_running_jobs"), anyUser(AnyUser::Lookup, "which server jobs are running"), [&db](RpcContext &, const QJsonArray &) {
        QJsonArray jobs;
        for (const QJsonObject &row :
             select(db, QStringLiteral("select job_id, job_name, status from server_job where status = 'running' "
                                       "and job_name is not null order by job_id")))
            jobs.append(QJsonObject{{QStringLiteral("id"), text(row.value(QStringLiteral("job_id")))},
                                    {QStringLiteral("name"), text(row.value(QStringLiteral("job_name")))},
                                    {QStringLiteral("state"), text(row.value(QStringLiteral("status")))}});
        return QJsonValue(jobs);
    });
    server.registerMethod(QStringLiteral("ford_emp_Interface.pull_ford_vehicle_order_info"), anyRightOf({"edifact_importing", "FCJ_importing", "VISTA_importing", "biling_data_import", "vehicle_biling_data_import"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              // A first value that is not an object becomes an empty one and fails
                              // on terminal_id. Only the presence of the keys is tested, so a null
                              // value passes.
                              const QJsonObject request = p.at(0).toObject();
                              for (const char *key : {"terminal_id", "site_id", "user_id"})
                                  if (!request.contains(QLatin1String(key)))
                                      throw RpcError(QStringLiteral("pull_ford_vehicle_order_info: \"%1\" is missing")
                                                         .arg(QLatin1String(key)));
                              JobStart start;
                              start.jobName = QStringLiteral("pull_ford_vehicle_order_info");
                              start.inOut = QStringLiteral("IN");
                              start.steps = QJsonArray{
                                  QJsonArray{QStringLiteral("log"), QStringLiteral("Rendelési adatok lekérése")},
                                  QJsonArray{QStringLiteral("log"), QStringLiteral("Nincs új rendelési adat.")}};
                              return QJsonValue(
                                  QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")});
                          });
}

// The only use of setupFordEdifact: without this object the methods above would not be registered.
const AreaRegistration fordEdifactArea("ford_edifact", &setupFordEdifact);

} // namespace

} // namespace qiro::server
