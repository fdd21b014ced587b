// The opening amounts of the ledger accounts without a customer account: the client
// uploads the spreadsheet into "expimp/input/" and asks for it to be booked. The stored
// file is read as text lines "account;debit;credit" (tab or semicolon); a line whose
// account is not an account of the year, or whose amounts are no numbers (a heading), is
// left out. The import is a live accountant's with the opening right, into a year not
// closed, of a file of an opening's size; it books all of the file or none of it, and a
// long one shares the server with the other users' calls while it runs.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "filestore.h"
#include "serverclock.h"
#include "servererror.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <optional>

namespace qiro::server {

namespace {

// A chart of accounts has some thousand accounts: a larger file is no opening file.
constexpr qint64 kOpeningMaxBytes = 2 * 1024 * 1024;
// Lines staged per statement, and the time one turn of the import takes before the
// server answers other calls again.
constexpr int kOpeningSliceLines = 2000;
constexpr qint64 kOpeningTurnMs = 10;
// The whole import, however the other calls share the server's time with it.
constexpr qint64 kOpeningLimitMs = 5 * 60 * 1000;

[[noreturn]] void alRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: open_write: %2").arg(code).arg(message), code);
}

// An amount field: empty is 0; a text that is no number leaves the line out (a heading);
// a number is a finite amount in two decimals, or the file is refused.
std::optional<double> alAmount(const QString &field, int lineNo)
{
    QString t = field.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return 0.0;
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?\d[\d.,]*([eE][+-]?\d+)?$)"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return checkedMoney(QJsonValue(t), QStringLiteral("open_write, line %1").arg(lineNo));
}

struct OpeningLine
{
    QString account;
    double debit = 0, credit = 0;
};

// The lines of the file that book an amount on an account of the year without a customer
// account, in file order.
QList<OpeningLine> alLines(const QByteArray &content, const QSet<QString> &accounts)
{
    QList<OpeningLine> out;
    int lineNo = 0;
    for (const QByteArray &raw : content.split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("[;\t]")));
        if (fields.size() < 2)
            continue;
        const QString account = fields.at(0).trimmed();
        const std::optional<double> debit = alAmount(fields.at(1), lineNo);
        const std::optional<double> credit = fields.size() > 2 ? alAmount(fields.at(2), lineNo) : 0.0;
        if (account.isEmpty() || !debit || !credit || (*debit == 0 && *credit == 0) ||
            !accounts.contains(account))
            continue;
        out.append({account, *debit, *credit});
    }
    return out;
}

// One import under way: its lines go into the connection's own staging table a slice at a
// time, between other users' calls, and into the opening table together at the end.
struct OpeningImport
{
    qint64 batch = 0;
    QList<OpeningLine> lines;
    qsizetype staged = 0;
    qint64 year = 0;
    QString name;
    qint64 clerk = 0;
    QElapsedTimer started;
};

void alDropBatch(Database &db, qint64 batch)
{
    execute(db, QStringLiteral("delete from opening_import where batch = :b"), {{"b", batch}});
}

// One turn of the import: a few slices staged; the answer once every line is in.
std::optional<QJsonValue> alImportTurn(Database &db, OpeningImport &import)
{
    if (import.started.elapsed() > kOpeningLimitMs) {
        alDropBatch(db, import.batch);
        alRefuse(-20005, QStringLiteral("the import ran longer than %1 s and was stopped; nothing was booked")
                             .arg(kOpeningLimitMs / 1000));
    }
    QElapsedTimer turn;
    turn.start();
    while (import.staged < import.lines.size() && turn.elapsed() < kOpeningTurnMs) {
        QJsonArray rows;
        const qsizetype end = std::min<qsizetype>(import.lines.size(), import.staged + kOpeningSliceLines);
        for (qsizetype i = import.staged; i < end; ++i) {
            const OpeningLine &l = import.lines.at(i);
            rows.append(QJsonArray{i, l.account, l.debit, l.credit});
        }
        execute(db,
                QStringLiteral(
                    "insert into opening_import (batch, seq, account, debit, credit) select :b, "
                    "json_extract(value, '$[0]'), json_extract(value, '$[1]'), json_extract(value, '$[2]'), "
                    "json_extract(value, '$[3]') from json_each(:rows)"),
                {{"b", import.batch},
                 {"rows", QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}});
        import.staged = end;
    }
    if (import.staged < import.lines.size())
        return std::nullopt;
    // All of the file or none of it: the staged lines go over in one step.
    inSavepoint(db, QStringLiteral("open_write"), [&] {
        execute(db,
                QStringLiteral(
                    "insert into fkv_nyito_beolvasas (ev, fkv_szamlaszam, tartozik, kovetel, file_name, "
                    "k_ugyi_id, beolvasva) select :y, account, debit, credit, :f, :u, date(:t) from "
                    "opening_import where batch = :b order by seq"),
                {{"y", import.year},
                 {"f", import.name},
                 {"u", import.clerk},
                 {"t", ServerToday().toString(Qt::ISODate)},
                 {"b", import.batch}});
        alDropBatch(db, import.batch);
    });
    return QJsonValue(qint64(import.lines.size()));
}

QJsonValue alOpenWrite(AppServer &server, Database &db, RpcContext &ctx, const QJsonArray &params)
{
    // The right is checked before the call comes here; the writer is a live accounting user.
    const qint64 clerk =
        requireAccountingClerk(db, ctx.session.userId, QStringLiteral("accounting.open_write"));
    const QJsonObject args = params.at(0).toObject();
    const QString name = text(memberOf(args, QStringLiteral("file_name"))).trimmed();
    const qint64 year = integer(memberOf(args, QStringLiteral("akt_ev")));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        alRefuse(-20001, QStringLiteral("the name is not a plain file name"));
    if (year <= 0)
        alRefuse(-20002, QStringLiteral("no accounting year"));
    const qint64 closedYear =
        integer(firstRow(db, QStringLiteral("select max(ev) y from acc_year where status = 'Z'")).value("y"));
    if (closedYear > 0 && year <= closedYear)
        alRefuse(-20100, QStringLiteral("the year %1 is closed").arg(year));
    const QString file = QStringLiteral("expimp/input/") + name;
    if (!server.files().exists(file))
        alRefuse(-20003, QStringLiteral("the file %1 is not on the server").arg(file));
    const qint64 size = server.files().size(file);
    if (size > kOpeningMaxBytes)
        alRefuse(-20006,
                 QStringLiteral("the file is %1 bytes, larger than the %2 bytes an opening file may have")
                     .arg(size)
                     .arg(kOpeningMaxBytes));
    QSet<QString> accounts;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select fkv_szamlaszam a from fokonyvi_karton where "
                               "fkv_ervenyessegiev = :y and coalesce(fkv_folyoszamlas, 'N') <> 'Y'"),
                {{"y", year}}))
        accounts.insert(text(r.value(QStringLiteral("a"))));
    auto import = std::make_shared<OpeningImport>();
    import->lines = alLines(server.files().read(file), accounts);
    import->year = year;
    import->name = name;
    import->clerk = clerk;
    import->batch = nextKey(db, "fkv_nyito_beolvasas", "id");
    import->started.start();
    if (const std::optional<QJsonValue> done = alImportTurn(db, *import))
        return *done;
    // The rest between other users' calls; the answer goes out when the last line is in.
    ctx.ready = [&db, import] { return alImportTurn(db, *import); };
    ctx.waitMs = int(kOpeningLimitMs + 60 * 1000);
    return QJsonValue(0);
}

void setupAccountingLedgerFiles(AppServer &server)
{
    Database &db = server.database();
    // The writer's own staging rows of the imports under way: gone with the connection, so
    // an import that the server's end interrupts leaves nothing behind.
    db.exec(QStringLiteral(
        "create temp table if not exists opening_import (batch integer not null, seq integer not "
        "null, account text not null, debit real not null, credit real not null)"));
    db.exec(QStringLiteral(
        "create index if not exists temp.opening_import_batch on opening_import (batch, seq)"));
    server.registerMethod(
        QStringLiteral("accounting.open_write"), declaredWrites(),
        [&server, &db](RpcContext &ctx, const QJsonArray &p) { return alOpenWrite(server, db, ctx, p); });
    db.requireForCall(QStringLiteral("accounting.open_write"), {{QStringLiteral("konyvfunc_fkv_nyitas")}});
}

} // namespace

const AreaRegistration accountingLedgerFilesArea("accounting_ledger_files", &setupAccountingLedgerFiles);

} // namespace qiro::server
