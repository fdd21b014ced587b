// The opening amounts of the ledger accounts without a customer account: the client
// uploads the spreadsheet into "expimp/input/" and asks for it to be booked. The stored
// file is read as text lines "account;debit;credit" (tab or semicolon); a line whose
// account is not an account of the year, or whose amounts are no numbers, is left out.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "serverclock.h"
#include "servererror.h"

#include <QRegularExpression>

namespace qiro::server {

namespace {

double alAmount(const QString &field, bool &ok)
{
    QString t = field.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) {
        ok = true;
        return 0;
    }
    return t.toDouble(&ok);
}

QJsonValue alOpenWrite(AppServer &server, Database &db, RpcContext &ctx, const QJsonArray &params)
{
    const QJsonObject args = params.at(0).toObject();
    const QString name = text(memberOf(args, QStringLiteral("file_name"))).trimmed();
    const qint64 year = integer(memberOf(args, QStringLiteral("akt_ev")));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        throw DatabaseError(QStringLiteral("ORA-20001: open_write: the name is not a plain file name"), -20001);
    if (year <= 0)
        throw DatabaseError(QStringLiteral("ORA-20002: open_write: no accounting year"), -20002);
    const QString file = QStringLiteral("expimp/input/") + name;
    if (!server.files().exists(file))
        throw DatabaseError(QStringLiteral("ORA-20003: open_write: the file %1 is not on the server").arg(file),
                            -20003);
    const QString content = QString::fromUtf8(server.files().read(file));
    int booked = 0;
    for (const QString &line : content.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("[;\t]")));
        if (fields.size() < 2)
            continue;
        const QString account = fields.at(0).trimmed();
        bool debitOk = false, creditOk = true;
        const double debit = alAmount(fields.at(1), debitOk);
        const double credit = fields.size() > 2 ? alAmount(fields.at(2), creditOk) : 0;
        if (account.isEmpty() || !debitOk || !creditOk || (debit == 0 && credit == 0))
            continue;
        if (firstRow(db,
                     QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = :a and "
                                    "fkv_ervenyessegiev = :y and coalesce(fkv_folyoszamlas, 'N') <> 'Y'"),
                     {{"a", account}, {"y", year}})
                .isEmpty())
            continue;
        execute(db,
                QStringLiteral("insert into fkv_nyito_beolvasas (ev, fkv_szamlaszam, tartozik, kovetel, file_name, "
                               "k_ugyi_id, beolvasva) values (:y, :a, :d, :c, :f, :u, date(:t))"),
                {{"y", year}, {"a", account}, {"d", debit}, {"c", credit}, {"f", name}, {"u", ctx.session.userId},
                 {"t", ServerToday().toString(Qt::ISODate)}});
        ++booked;
    }
    return QJsonValue(booked);
}

void setupAccountingLedgerFiles(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("accounting.open_write"), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        return alOpenWrite(server, db, ctx, p);
    });
}

} // namespace

const AreaRegistration accountingLedgerFilesArea("accounting_ledger_files", &setupAccountingLedgerFiles);

} // namespace qiro::server
