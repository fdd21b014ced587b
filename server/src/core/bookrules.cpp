#include "bookrules.h"

#include "appserver.h"
#include "arearows.h"
#include "database.h"
#include "servererror.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace qiro::server {

QDate bookDay(const QJsonValue &value)
{
    QString s = text(value).trimmed().left(10);
    s.replace(u'.', u'-');
    return QDate::fromString(s, Qt::ISODate);
}

QDate checkedDay(const QJsonValue &value, const QString &what, bool required)
{
    const QString given = value.isString() ? value.toString().trimmed() : QString();
    if (value.isNull() || value.isUndefined() || (value.isString() && given.isEmpty())) {
        if (required)
            throw DatabaseError(QStringLiteral("ORA-20114: Nincs megadva: %1").arg(what), -20114);
        return {};
    }
    // The day's three parts in one of the two orders the clients write, a time after it
    // only in full hours and minutes; the parts must make a day of the calendar.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})([-.])(\d{2})\2(\d{2})\.?(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,6})?)?)?$)"));
    const QRegularExpressionMatch m = form.match(given);
    QDate day;
    if (m.hasMatch() && (m.captured(2) == QLatin1String(".") || !given.left(11).endsWith(u'.'))) {
        day = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (m.capturedLength(5) > 0 &&
            !QTime::isValid(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt()))
            day = QDate();
    }
    if (!day.isValid())
        throw DatabaseError(QStringLiteral("ORA-20114: %1: \"%2\" nem érvényes dátum")
                                .arg(what, value.isString() ? given.left(40) : QStringLiteral("?")),
                            -20114);
    return day;
}

QJsonValue dayColumn(const QDate &day)
{
    return day.isValid() ? QJsonValue(day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")) : QJsonValue();
}

namespace {

QString shortDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd."));
}

// A close of a kind, the latest of the close dates that the closes of that kind write.
struct CloseRule
{
    int kind;
    const char *message;
};

// The first column of a statement's rows, read on the connection itself without a
// transaction of its own: the books' triggers ask it inside the statement that writes.
QStringList connectionTexts(sqlite3 *handle, const char *sql, int kind)
{
    QStringList out;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_bind_int(stmt, 1, kind);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

QDate closeDateOf(Database &db, int kind)
{
    QDate day;
    // The books' close dates and the module close window's date of the same kind.
    for (const QString &text :
         connectionTexts(db.handle(),
                         "select c_date d from acc_close_date where type = ?1 union all "
                         "select c_date from acc_module_close_date where type = ?1",
                         kind)) {
        const QDate d = bookDay(QJsonValue(text));
        if (d.isValid() && (!day.isValid() || d > day))
            day = d;
    }
    if (kind == 7) {
        // A ledger year closed by the year-end transfers is closed to its last day.
        const QStringList year =
            connectionTexts(db.handle(), "select max(ev) y from acc_year where status = 'Z' and ?1 = 7", kind);
        const qint64 y = year.value(0).toLongLong();
        if (y > 0 && (!day.isValid() || QDate(int(y), 12, 31) > day))
            day = QDate(int(y), 12, 31);
    }
    return day;
}

} // namespace

ClosedPeriod closedPeriodOf(Database &db, const QDate &day, CloseScope scope)
{
    if (!day.isValid())
        return {};
    // The year close is asked first, then the period's, as the posting window asks.
    // Every scope keeps the year and the period closes, all but the VAT date's the module
    // close too: a settlement or a finance document of a closed year is as closed as its
    // postings.
    static const int books[] = {7, 6, 4};
    // A VAT date is the VAT close's first; a VAT month of a closed year or a closed ledger
    // period is declared too, whatever the VAT close says (it may lie earlier).
    static const int vat[] = {5, 7, 6};
    static const int received[] = {7, 6, 4, 2};
    static const int issued[] = {7, 6, 4, 1};
    const int *kinds = books;
    int count = 3;
    if (scope == CloseScope::ReceivedInvoice || scope == CloseScope::IssuedInvoice) {
        kinds = scope == CloseScope::ReceivedInvoice ? received : issued;
        count = 4;
    } else if (scope == CloseScope::Vat) {
        kinds = vat;
        count = 3;
    }
    for (int i = 0; i < count; ++i) {
        const QDate closed = closeDateOf(db, kinds[i]);
        if (closed.isValid() && day <= closed)
            return {kinds[i], closed};
    }
    return {};
}

void refuseClosedDay(Database &db, const QDate &day, CloseScope scope, int code)
{
    const ClosedPeriod closed = closedPeriodOf(db, day, scope);
    if (closed.kind == 0)
        return;
    QString message;
    switch (closed.kind) {
    case 7:
        message = QStringLiteral("A dátum a könyvelési év zárása előtti, itt már nem könyvelhet!");
        break;
    case 6:
        message = QStringLiteral("A dátum a könyvelési időszak zárása előtti, itt már nem könyvelhet!");
        break;
    case 5:
        message = QStringLiteral("Az ÁFA dátum lezárt ÁFA időszakba esik!");
        break;
    default:
        message = scope == CloseScope::Settlement
                      ? QStringLiteral("A kiegyenlítés dátuma lezárt időszakba esik!")
                      : QStringLiteral("Zárás megsértése");
        break;
    }
    throw DatabaseError(QStringLiteral("ORA%1: %2\nZárás dátuma: %3\nMegadott dátum: %4")
                            .arg(code)
                            .arg(message, shortDay(closed.closedTo), shortDay(day)),
                        code);
}

void refuseClosedDay(Database &db, const QJsonValue &day, CloseScope scope, int code)
{
    refuseClosedDay(db, bookDay(day), scope, code);
}

void refuseClosedDays(Database &db, const QString &sqlOfDays, const QJsonArray &binds, CloseScope scope,
                      int code)
{
    QDate earliest;
    for (const QJsonObject &r : rowsOf(db.executeQuery(sqlOfDays, binds))) {
        const QDate d = bookDay(r.begin() == r.end() ? QJsonValue() : r.begin().value());
        if (d.isValid() && (!earliest.isValid() || d < earliest))
            earliest = d;
    }
    refuseClosedDay(db, earliest, scope, code);
}

void refuseClosedInvoiceDays(Database &db, bool received, const QJsonValue &perform, const QJsonValue &vatDay)
{
    refuseClosedDay(db, perform, received ? CloseScope::ReceivedInvoice : CloseScope::IssuedInvoice);
    refuseClosedDay(db, vatDay, CloseScope::Vat);
}

qint64 requireAccountingClerk(Database &db, qint64 userId, const QString &call)
{
    noteRightAsked();
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on "
                                "u.username = k.login_name where u.user_id = :u and "
                                "k.deleted is null"),
                 {{"u", userId}});
    if (row.isEmpty())
        throw SecurityError(QStringLiteral("Access denied: %1 is for accounting users").arg(call), -20403);
    return integer(row.value(QStringLiteral("id")));
}

void requireAccountingClerkFor(AppServer &server, std::initializer_list<const char *> methods)
{
    Database &db = server.database();
    for (const char *method : methods) {
        const QString name = QString::fromLatin1(method);
        server.wrapMethod(name, [&db, name](RpcHandler before) -> RpcHandler {
            return [&db, name, before](RpcContext &ctx, const QJsonArray &params) {
                requireAccountingClerk(db, ctx.session.userId, name);
                return before(ctx, params);
            };
        });
    }
}

int currencyDecimals(Database &db, const QJsonValue &isoCodeOrId)
{
    const QString key = text(isoCodeOrId).trimmed();
    if (key.isEmpty())
        return 2;
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select dec from currency where upper(iso_code) = upper(:c) or cast(currency_id as text) = :c"),
        {{"c", key}});
    return row.isEmpty() ? 2 : std::max<int>(2, int(integer(row.value(QStringLiteral("dec")))));
}

int currencyRounding(Database &db, qint64 currencyId)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select dec from currency where currency_id = :c"), {{"c", currencyId}});
    return row.isEmpty() ? 2 : int(integer(row.value(QStringLiteral("dec"))));
}

double checkedMoney(const QJsonValue &value, const QString &what, MoneySign sign, int decimals, bool required)
{
    auto refuse = [&](const QString &why) {
        throw DatabaseError(QStringLiteral("ORA-20110: %1: %2").arg(what, why), -20110);
    };
    double amount = 0;
    if (value.isDouble()) {
        amount = value.toDouble();
    } else if (value.isString() && !value.toString().trimmed().isEmpty()) {
        QString t = value.toString().trimmed();
        t.remove(u' ');
        t.replace(u',', u'.');
        static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
        bool ok = plain.match(t).hasMatch();
        if (ok)
            amount = t.toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("az összeg nem szám (%1)").arg(value.toString().left(40)));
    } else if (value.isBool() || value.isArray() || value.isObject()) {
        refuse(QStringLiteral("az összeg nem szám"));
    } else if (required) {
        refuse(QStringLiteral("az összeg hiányzik"));
    }
    if (!std::isfinite(amount))
        refuse(QStringLiteral("az összeg nem véges szám"));
    if (std::abs(amount) >= MaxMoney)
        refuse(QStringLiteral("az összeg túl nagy (%1)").arg(amount, 0, 'g', 6));
    const double scaled = amount * std::pow(10.0, decimals);
    if (std::abs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::abs(scaled)) + 1e-7)
        refuse(QStringLiteral("az összeg legfeljebb %1 tizedesjegyű lehet (%2)")
                   .arg(decimals)
                   .arg(amount, 0, 'g', 17));
    if (sign == MoneySign::Positive && !(amount > 0))
        refuse(QStringLiteral("az összegnek nullánál nagyobbnak kell lennie (%1)").arg(amount, 0, 'g', 15));
    if (sign == MoneySign::NotNegative && amount < 0)
        refuse(QStringLiteral("az összeg nem lehet negatív (%1)").arg(amount, 0, 'g', 15));
    return amount;
}

double checkedLineMoney(const QJsonValue &value, const QString &what, int decimals, bool required)
{
    return checkedMoney(value, what, MoneySign::Any, decimals, required || value.isString());
}

bool moneyAgrees(double a, double b, int decimals)
{
    // Sums of amounts in the decimals differ by whole units of the last decimal: anything
    // less than a hundredth of one is the sums' own floating-point error.
    const double unit = std::pow(10.0, -decimals);
    return std::abs(a - b) < unit / 100 + 1e-15 * std::max(std::abs(a), std::abs(b));
}

void requireMoneyAgrees(double a, double b, int decimals, const QString &what)
{
    if (!moneyAgrees(a, b, decimals))
        throw DatabaseError(
            QStringLiteral("ORA-20111: %1: %2 <> %3")
                .arg(what, QString::number(a, 'f', decimals), QString::number(b, 'f', decimals)),
            -20111);
}

QString LedgerPartnerSideSql(const QString &line)
{
    // A line names its account by key; one that carries only the account's number (an
    // imported or opening line) is read by that number in the year of its day.
    return QStringLiteral("coalesce((select nullif(nullif(k.fkv_folyoszamlas, 'N'), '') from fokonyvi_karton k where "
                          "k.fkv_id = %1.fkv_id), (select nullif(nullif(k.fkv_folyoszamlas, 'N'), '') from "
                          "fokonyvi_karton k where %1.fkv_id is null and k.fkv_szamlaszam = %1.dim1_kont_fkv_szam and "
                          "k.fkv_ervenyessegiev = cast(substr(%1.dim2_kont_datum, 1, 4) as integer)))")
        .arg(line);
}

QString LedgerCountedLineSql(const QString &line)
{
    return QStringLiteral("%1.k_vegyes_fejid is null and (nvl(%1.bizonylattipus, ' ') <> 'N' or not exists (select 1 "
                          "from fkv_forgalom e where e.cus_id = %1.cus_id and e.kont_status = 'K' and "
                          "e.dim2_kont_datum < substr(%1.dim2_kont_datum, 1, 4) || '-01-01'))")
        .arg(line);
}

} // namespace qiro::server
