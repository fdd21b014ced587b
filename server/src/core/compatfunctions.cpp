#include "compatfunctions.h"

#include "servererror.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qiro::server {

namespace {

struct FunctionError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QString argText(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool isNumeric(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context *ctx, const QDateTime &dt)
{
    resultText(ctx, formatDateText(dt));
}

QDateTime dateArg(sqlite3_value *v, const char *fn)
{
    const auto dt = parseDateText(argText(v));
    if (!dt)
        throw FunctionError(
            QStringLiteral("%1: not a date: \"%2\"").arg(QLatin1String(fn), argText(v)).toStdString());
    return *dt;
}

// Wraps a function body: a thrown FunctionError becomes the statement's error.
template <typename F> void guarded(sqlite3_context *ctx, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("JANUARY"), QStringLiteral("FEBRUARY"), QStringLiteral("MARCH"),
        QStringLiteral("APRIL"),   QStringLiteral("MAY"),      QStringLiteral("JUNE"),
        QStringLiteral("JULY"),    QStringLiteral("AUGUST"),   QStringLiteral("SEPTEMBER"),
        QStringLiteral("OCTOBER"), QStringLiteral("NOVEMBER"), QStringLiteral("DECEMBER")};
    return names;
}

const QStringList &dayNames()
{
    static const QStringList names{QStringLiteral("MONDAY"),    QStringLiteral("TUESDAY"),
                                   QStringLiteral("WEDNESDAY"), QStringLiteral("THURSDAY"),
                                   QStringLiteral("FRIDAY"),    QStringLiteral("SATURDAY"),
                                   QStringLiteral("SUNDAY")};
    return names;
}

// Oracle date format elements, longest first so that "MONTH" wins over "MON" and "MM".
const QStringList &dateElements()
{
    static const QStringList e{
        QStringLiteral("MONTH"), QStringLiteral("HH24"), QStringLiteral("HH12"), QStringLiteral("YYYY"),
        QStringLiteral("RRRR"),  QStringLiteral("A.M."), QStringLiteral("P.M."), QStringLiteral("DAY"),
        QStringLiteral("MON"),   QStringLiteral("DDD"),  QStringLiteral("YY"),   QStringLiteral("RR"),
        QStringLiteral("MM"),    QStringLiteral("DD"),   QStringLiteral("DY"),   QStringLiteral("HH"),
        QStringLiteral("MI"),    QStringLiteral("SS"),   QStringLiteral("AM"),   QStringLiteral("PM"),
        QStringLiteral("FM"),    QStringLiteral("FX"),   QStringLiteral("Q"),    QStringLiteral("D")};
    return e;
}

QString matchElement(const QString &fmt, qsizetype pos)
{
    for (const QString &e : dateElements())
        if (fmt.mid(pos, e.size()).compare(e, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

QDateTime toDate(const QString &input, const QString &fmt, const QDateTime &now)
{
    int year = now.date().year(), month = now.date().month(), day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasMeridian = false;
    qsizetype ip = 0;
    auto fail = [&](const QString &why) -> FunctionError {
        return FunctionError(QStringLiteral("TO_DATE: \"%1\" does not match the format \"%2\" (%3)")
                                 .arg(input, fmt, why)
                                 .toStdString());
    };
    auto readNumber = [&](int maxDigits) {
        while (ip < input.size() && input[ip].isSpace())
            ++ip;
        const qsizetype start = ip;
        while (ip < input.size() && ip - start < maxDigits && input[ip].isDigit())
            ++ip;
        if (ip == start)
            throw fail(QStringLiteral("a number was expected"));
        return input.mid(start, ip - start).toInt();
    };
    for (qsizetype fp = 0; fp < fmt.size();) {
        if (fmt[fp] == u'"') {
            const qsizetype close = fmt.indexOf(u'"', fp + 1);
            const QString lit = fmt.mid(fp + 1, close < 0 ? -1 : close - fp - 1);
            if (input.mid(ip, lit.size()) != lit)
                throw fail(QStringLiteral("literal text"));
            ip += lit.size();
            fp = close < 0 ? fmt.size() : close + 1;
            continue;
        }
        const QString e = matchElement(fmt, fp).toUpper();
        if (e.isEmpty()) {
            if (fmt[fp].isLetterOrNumber())
                throw fail(QStringLiteral("unknown format element"));
            // Punctuation in the format matches any punctuation or blank in the text.
            if (ip < input.size() && !input[ip].isLetterOrNumber())
                ++ip;
            ++fp;
            continue;
        }
        fp += e.size();
        if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR")) {
            year = readNumber(4);
        } else if (e == QLatin1String("YY") || e == QLatin1String("RR")) {
            const int y = readNumber(2);
            year = e == QLatin1String("RR") ? (y < 50 ? 2000 + y : 1900 + y)
                                            : (now.date().year() / 100) * 100 + y;
        } else if (e == QLatin1String("MM")) {
            month = readNumber(2);
        } else if (e == QLatin1String("MON") || e == QLatin1String("MONTH")) {
            bool found = false;
            for (int m = 0; m < 12 && !found; ++m) {
                const QString full = monthNames()[m];
                for (const QString &name : {full, full.left(3)}) {
                    if (input.mid(ip, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                        month = m + 1;
                        ip += name.size();
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                throw fail(QStringLiteral("a month name was expected"));
        } else if (e == QLatin1String("DD")) {
            day = readNumber(2);
        } else if (e == QLatin1String("HH24")) {
            hour = readNumber(2);
        } else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            hour = readNumber(2);
            hasMeridian = true;
        } else if (e == QLatin1String("MI")) {
            minute = readNumber(2);
        } else if (e == QLatin1String("SS")) {
            second = readNumber(2);
        } else if (e.startsWith(u'A') || e.startsWith(u'P')) {
            const QString word = input.mid(ip, e.size()).toUpper();
            if (word != QLatin1String("AM") && word != QLatin1String("PM") && word != QLatin1String("A.M.") &&
                word != QLatin1String("P.M."))
                throw fail(QStringLiteral("AM or PM was expected"));
            pm = word.startsWith(u'P');
            hasMeridian = true;
            ip += e.size();
        } else if (e == QLatin1String("FM") || e == QLatin1String("FX")) {
            continue;
        } else {
            throw fail(QStringLiteral("the element %1 cannot be read").arg(e));
        }
    }
    while (ip < input.size() && input[ip].isSpace())
        ++ip;
    if (ip < input.size())
        throw fail(QStringLiteral("text left over"));
    if (hasMeridian) {
        if (hour < 1 || hour > 12)
            throw fail(QStringLiteral("hour must be 1 to 12"));
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QDate d(year, month, day);
    const QTime t(hour, minute, second);
    if (!d.isValid() || !t.isValid())
        throw fail(QStringLiteral("no such date or time"));
    return QDateTime(d, t);
}

QString dateToChar(const QDateTime &dt, const QString &fmt)
{
    QString out;
    bool fm = false;
    auto num = [&](int v, int width) {
        return fm ? QString::number(v) : QString::number(v).rightJustified(width, u'0');
    };
    for (qsizetype fp = 0; fp < fmt.size();) {
        if (fmt[fp] == u'"') {
            const qsizetype close = fmt.indexOf(u'"', fp + 1);
            out += fmt.mid(fp + 1, close < 0 ? -1 : close - fp - 1);
            fp = close < 0 ? fmt.size() : close + 1;
            continue;
        }
        const QString raw = matchElement(fmt, fp);
        const QString e = raw.toUpper();
        if (e.isEmpty()) {
            if (fmt[fp].isLetterOrNumber())
                throw FunctionError(
                    QStringLiteral("TO_CHAR: unknown format element in \"%1\"").arg(fmt).toStdString());
            out += fmt[fp++];
            continue;
        }
        const QString src = fmt.mid(fp, e.size());
        fp += e.size();
        auto cased = [&](const QString &word) {
            if (src.at(0).isLower())
                return word.toLower();
            if (src.size() > 1 && src.at(1).isLower())
                return word.left(1) + word.mid(1).toLower();
            return word;
        };
        const QDate d = dt.date();
        const QTime t = dt.time();
        if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR"))
            out += num(d.year(), 4);
        else if (e == QLatin1String("YY") || e == QLatin1String("RR"))
            out += num(d.year() % 100, 2);
        else if (e == QLatin1String("MM"))
            out += num(d.month(), 2);
        else if (e == QLatin1String("MON"))
            out += cased(monthNames()[d.month() - 1].left(3));
        else if (e == QLatin1String("MONTH"))
            out += cased(fm ? monthNames()[d.month() - 1] : monthNames()[d.month() - 1].leftJustified(9));
        else if (e == QLatin1String("DD"))
            out += num(d.day(), 2);
        else if (e == QLatin1String("DDD"))
            out += num(d.dayOfYear(), 3);
        else if (e == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (e == QLatin1String("DY"))
            out += cased(dayNames()[d.dayOfWeek() - 1].left(3));
        else if (e == QLatin1String("DAY"))
            out += cased(fm ? dayNames()[d.dayOfWeek() - 1] : dayNames()[d.dayOfWeek() - 1].leftJustified(9));
        else if (e == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (e == QLatin1String("HH24"))
            out += num(t.hour(), 2);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            out += num(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2);
        else if (e == QLatin1String("MI"))
            out += num(t.minute(), 2);
        else if (e == QLatin1String("SS"))
            out += num(t.second(), 2);
        else if (e == QLatin1String("AM") || e == QLatin1String("PM"))
            out += cased(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        else if (e == QLatin1String("A.M.") || e == QLatin1String("P.M."))
            out += cased(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."));
        else if (e == QLatin1String("FM"))
            fm = !fm;
        // FX changes nothing when writing
    }
    return out;
}

QString numberText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString numberToChar(double v, const QString &fmtIn)
{
    QString fmt = fmtIn.toUpper();
    const bool fm = fmt.startsWith(QLatin1String("FM"));
    if (fm)
        fmt.remove(0, 2);
    static const QRegularExpression valid(QStringLiteral("^[90,.GD]*$"));
    if (!valid.match(fmt).hasMatch())
        throw FunctionError(
            QStringLiteral("TO_CHAR: unsupported number format \"%1\"").arg(fmtIn).toStdString());
    fmt.replace(u'D', u'.').replace(u'G', u',');
    const qsizetype dot = fmt.indexOf(u'.');
    const QString intPart = dot < 0 ? fmt : fmt.left(dot);
    const QString fracPart = dot < 0 ? QString() : fmt.mid(dot + 1);
    const int decimals = int(fracPart.size());
    const QString digits = QString::number(std::fabs(v), 'f', decimals);
    QString intDigits = digits.section(u'.', 0, 0);
    const QString fracDigits = decimals ? digits.section(u'.', 1, 1) : QString();
    const int intSlots = int(intPart.count(u'9') + intPart.count(u'0'));
    if (intDigits.size() > intSlots && !(intDigits == QLatin1String("0") && intSlots == 0))
        return QString(fmt.size() + 1, u'#');
    const qsizetype firstZero = intPart.indexOf(u'0');
    // Build the integer part right to left over the format.
    QString out;
    qsizetype di = intDigits.size() - 1;
    int slot = 0;
    for (qsizetype fi = intPart.size() - 1; fi >= 0; --fi) {
        const QChar f = intPart[fi];
        if (f == u',') {
            if (di >= 0 || (firstZero >= 0 && fi > firstZero))
                out.prepend(u',');
            else if (!fm)
                out.prepend(u' ');
            continue;
        }
        const bool forced = firstZero >= 0 && fi >= firstZero;
        if (di >= 0 && !(intDigits == QLatin1String("0") && slot == 0 && !forced && decimals > 0))
            out.prepend(intDigits[di]);
        else if (forced)
            out.prepend(u'0');
        else if (!fm)
            out.prepend(u' ');
        --di;
        ++slot;
    }
    if (decimals)
        out += u'.' + fracDigits;
    else if (dot >= 0)
        out += u'.';
    const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (fm)
        return (negative ? QStringLiteral("-") : QString()) + out;
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + out;
}

QDateTime addMonths(const QDateTime &dt, int n)
{
    const QDate d = dt.date();
    const bool lastDay = d.day() == d.daysInMonth();
    QDate target = QDate(d.year(), d.month(), 1).addMonths(n);
    const int day = lastDay ? target.daysInMonth() : qMin(d.day(), target.daysInMonth());
    return QDateTime(QDate(target.year(), target.month(), day), dt.time());
}

QDateTime truncDate(const QDateTime &dt, const QString &fmtIn)
{
    const QString fmt = fmtIn.toUpper();
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (fmt.isEmpty() || fmt == QLatin1String("DD") || fmt == QLatin1String("DDD") ||
        fmt == QLatin1String("J"))
        return QDateTime(d, QTime(0, 0));
    if (fmt == QLatin1String("MM") || fmt == QLatin1String("MON") || fmt == QLatin1String("MONTH"))
        return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
    if (fmt == QLatin1String("YYYY") || fmt == QLatin1String("YEAR") || fmt == QLatin1String("Y") ||
        fmt == QLatin1String("YY") || fmt == QLatin1String("RRRR"))
        return QDateTime(QDate(d.year(), 1, 1), QTime(0, 0));
    if (fmt == QLatin1String("Q"))
        return QDateTime(QDate(d.year(), ((d.month() - 1) / 3) * 3 + 1, 1), QTime(0, 0));
    if (fmt == QLatin1String("HH") || fmt == QLatin1String("HH24"))
        return QDateTime(d, QTime(t.hour(), 0));
    if (fmt == QLatin1String("MI"))
        return QDateTime(d, QTime(t.hour(), t.minute()));
    if (fmt == QLatin1String("IW"))
        return QDateTime(d.addDays(1 - d.dayOfWeek()), QTime(0, 0));
    throw FunctionError(QStringLiteral("TRUNC: unsupported date format \"%1\"").arg(fmtIn).toStdString());
}

bool decodeEquals(sqlite3_value *a, sqlite3_value *b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b); // DECODE matches null with null
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = true, okB = true;
        const double x = isNumeric(a) ? sqlite3_value_double(a) : argText(a).trimmed().toDouble(&okA);
        const double y = isNumeric(b) ? sqlite3_value_double(b) : argText(b).trimmed().toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return argText(a) == argText(b);
}

CompatState *stateOf(sqlite3_context *ctx)
{
    return static_cast<CompatState *>(sqlite3_user_data(ctx));
}

void setNumber(sqlite3_context *ctx, double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

void fnNvl(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, isNull(v[0]) ? v[1] : v[0]);
}
void fnNvl2(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, isNull(v[0]) ? v[2] : v[1]);
}

void fnDecode(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (argc < 3) {
        sqlite3_result_error(ctx, "DECODE: at least three arguments are needed", -1);
        return;
    }
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (decodeEquals(v[0], v[i])) {
            sqlite3_result_value(ctx, v[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(ctx, v[i]);
    else
        sqlite3_result_null(ctx);
}

void fnSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = stateOf(ctx)->clock();
    resultDate(ctx,
               QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

void fnToDate(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString s = argText(v[0]).trimmed();
        if (argc < 2 || isNull(v[1])) {
            const auto dt = parseDateText(s);
            if (!dt)
                throw FunctionError(QStringLiteral("TO_DATE: \"%1\" is not a date").arg(s).toStdString());
            resultDate(ctx, *dt);
            return;
        }
        resultDate(ctx, toDate(s, argText(v[1]), stateOf(ctx)->clock()));
    });
}

void fnToChar(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString fmt = argc > 1 && !isNull(v[1]) ? argText(v[1]) : QString();
        if (isNumeric(v[0])) {
            resultText(ctx, fmt.isEmpty() ? numberText(sqlite3_value_double(v[0]))
                                          : numberToChar(sqlite3_value_double(v[0]), fmt));
            return;
        }
        const QString s = argText(v[0]);
        if (const auto dt = parseDateText(s); dt && !fmt.isEmpty()) {
            resultText(ctx, dateToChar(*dt, fmt));
            return;
        }
        if (!fmt.isEmpty())
            throw FunctionError(
                QStringLiteral("TO_CHAR: \"%1\" is neither a date nor a number").arg(s).toStdString());
        resultText(ctx, s);
    });
}

void fnToNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNumeric(v[0])) {
            sqlite3_result_value(ctx, v[0]);
            return;
        }
        bool ok = false;
        const QString s = argText(v[0]).trimmed();
        const double d = QString(s).remove(u',').toDouble(&ok);
        if (!ok)
            throw FunctionError(QStringLiteral("TO_NUMBER: invalid number \"%1\"").arg(s).toStdString());
        setNumber(ctx, d);
    });
}

void fnTrunc(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (!isNumeric(v[0])) {
            if (const auto dt = parseDateText(argText(v[0]))) {
                resultDate(ctx, truncDate(*dt, argc > 1 ? argText(v[1]) : QString()));
                return;
            }
        }
        bool ok = true;
        const double x = isNumeric(v[0]) ? sqlite3_value_double(v[0]) : argText(v[0]).trimmed().toDouble(&ok);
        if (!ok)
            throw FunctionError(QStringLiteral("TRUNC: \"%1\" is neither a date nor a number")
                                    .arg(argText(v[0]))
                                    .toStdString());
        const int digits = argc > 1 ? sqlite3_value_int(v[1]) : 0;
        const double scale = std::pow(10.0, digits);
        setNumber(ctx, std::trunc(x * scale) / scale);
    });
}

void fnAddMonths(sqlite3_context *ctx, int, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNull(v[1])) {
            sqlite3_result_null(ctx);
            return;
        }
        resultDate(ctx, addMonths(dateArg(v[0], "ADD_MONTHS"), int(std::trunc(sqlite3_value_double(v[1])))));
    });
}

void fnLastDay(sqlite3_context *ctx, int, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const QDateTime dt = dateArg(v[0], "LAST_DAY");
        resultDate(ctx,
                   QDateTime(QDate(dt.date().year(), dt.date().month(), dt.date().daysInMonth()), dt.time()));
    });
}

void fnMonthsBetween(sqlite3_context *ctx, int, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNull(v[1])) {
            sqlite3_result_null(ctx);
            return;
        }
        const QDateTime a = dateArg(v[0], "MONTHS_BETWEEN"), b = dateArg(v[1], "MONTHS_BETWEEN");
        const int months = (a.date().year() - b.date().year()) * 12 + a.date().month() - b.date().month();
        const bool whole = a.date().day() == b.date().day() || (a.date().day() == a.date().daysInMonth() &&
                                                                b.date().day() == b.date().daysInMonth());
        if (whole) {
            setNumber(ctx, months);
            return;
        }
        const double secsA = a.date().day() * 86400.0 + a.time().msecsSinceStartOfDay() / 1000.0;
        const double secsB = b.date().day() * 86400.0 + b.time().msecsSinceStartOfDay() / 1000.0;
        sqlite3_result_double(ctx, months + (secsA - secsB) / (31.0 * 86400.0));
    });
}

void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    QByteArray out;
    for (int i = 0; i < argc; ++i)
        if (!isNull(v[i]))
            out += QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v[i])),
                              sqlite3_value_bytes(v[i]));
    if (out.isEmpty())
        sqlite3_result_null(ctx); // an empty text is null in the Oracle dialect
    else
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// A text of ASCII letters only in its other case, byte by byte: what Unicode's casing gives
// it too, without the round trip through UTF-16 that the right checks' many calls would
// pay (false for any other text, which takes that round trip).
bool asciiCased(sqlite3_context *ctx, sqlite3_value *v, bool upper)
{
    const auto *p = sqlite3_value_text(v);
    const int size = sqlite3_value_bytes(v);
    if (!p)
        return false;
    char small[128];
    std::string large;
    char *out = small;
    if (size_t(size) > sizeof small) {
        large.resize(size_t(size));
        out = large.data();
    }
    for (int i = 0; i < size; ++i) {
        const unsigned char c = p[i];
        if (c >= 0x80)
            return false;
        out[i] = char(upper ? (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    sqlite3_result_text(ctx, out, size, SQLITE_TRANSIENT);
    return true;
}

void fnUpper(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else if (!asciiCased(ctx, v[0], true))
        resultText(ctx, argText(v[0]).toUpper());
}

// NLS_UPPER / NLS_LOWER(text[, 'NLS_SORT = name']): each letter in its other case, one
// letter for one (ß stays ß), as the database does for the session's Hungarian sort and
// any sort without case rules of its own; the Turkish and Azerbaijani sorts pair i with İ
// and ı with I, and the German X sorts write ß as SS in capitals.
QString nlsSortOf(int argc, sqlite3_value **v)
{
    if (argc < 2 || isNull(v[1]))
        return QStringLiteral("HUNGARIAN");
    QString setting = argText(v[1]).simplified().toUpper();
    static const QRegularExpression shape(QStringLiteral("^NLS_SORT\\s*=\\s*([A-Z0-9_]*)$"));
    const QRegularExpressionMatch m = shape.match(setting);
    if (!m.hasMatch())
        throw FunctionError("NLS_UPPER/NLS_LOWER: the second argument is no 'NLS_SORT = name'");
    QString sort = m.captured(1);
    // The case- and accent-insensitive forms (HUNGARIAN_CI, XGERMAN_AI) case as their base.
    for (const char *suffix : {"_CI", "_AI"})
        if (sort.endsWith(QLatin1String(suffix)))
            sort.chop(3);
    return sort.isEmpty() ? QStringLiteral("HUNGARIAN") : sort;
}

QString nlsCase(const QString &s, const QString &sort, bool upper)
{
    const bool dotted = sort == QLatin1String("TURKISH") || sort == QLatin1String("XTURKISH") ||
                        sort == QLatin1String("AZERBAIJANI") || sort == QLatin1String("XAZERBAIJANI");
    const bool sharpS = upper && sort.startsWith(QLatin1String("XGERMAN"));
    QString out;
    out.reserve(s.size());
    for (const char32_t c : s.toUcs4()) {
        if (dotted && upper && c == U'i')
            out += QChar(0x0130);
        else if (dotted && upper && c == 0x0131)
            out += u'I';
        else if (dotted && !upper && c == U'I')
            out += QChar(0x0131);
        else if (dotted && !upper && c == 0x0130)
            out += u'i';
        else if (sharpS && c == 0x00DF)
            out += QStringLiteral("SS");
        else {
            const char32_t mapped = upper ? QChar::toUpper(c) : QChar::toLower(c);
            out += QString::fromUcs4(&mapped, 1);
        }
    }
    return out;
}

template <bool Upper> void fnNlsCase(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]))
            sqlite3_result_null(ctx);
        else
            resultText(ctx, nlsCase(argText(v[0]), nlsSortOf(argc, v), Upper));
    });
}

// TRIM of blanks: Oracle has no empty text, so a text of blanks trims to null.
void fnTrim(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(v[0]);
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    if (b == e)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, s.mid(b, e - b));
}

// REPLACE as the Oracle dialect has it: an empty text is null there, so a missing or null
// replacement removes the searched text (SQLite's own REPLACE answers null instead, and
// upper(replace(plate, '-', '')) compared nothing); a null search leaves the text as it
// is, and a text emptied by the removal is null.
void fnReplace(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(v[0]);
    if (!isNull(v[1])) {
        const QString search = argText(v[1]);
        const QString with = argc > 2 && !isNull(v[2]) ? argText(v[2]) : QString();
        if (!search.isEmpty())
            s.replace(search, with);
    }
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, s);
}

void fnLower(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else if (!asciiCased(ctx, v[0], false))
        resultText(ctx, argText(v[0]).toLower());
}

void fnInitcap(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(v[0]).toLower();
    bool start = true;
    for (QChar &c : s) {
        if (c.isLetterOrNumber()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    resultText(ctx, s);
}

// Oracle SUBSTR: position 0 counts as 1, a negative one counts from the end,
// a length below 1 gives null.
void fnSubstr(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1]) || (argc > 2 && isNull(v[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(v[0]);
    qint64 pos = qint64(std::trunc(sqlite3_value_double(v[1])));
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 len = argc > 2 ? qint64(std::trunc(sqlite3_value_double(v[2]))) : s.size();
    if (len < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString r = s.mid(pos - 1, len);
    if (r.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, r);
}

void fnInstr(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(v[0]), sub = argText(v[1]);
    qint64 pos = argc > 2 ? sqlite3_value_int64(v[2]) : 1;
    qint64 occurrence = argc > 3 ? sqlite3_value_int64(v[3]) : 1;
    if (pos == 0 || occurrence < 1) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    qsizetype found = -1;
    if (pos > 0) {
        qsizetype from = pos - 1;
        while (occurrence-- > 0) {
            found = s.indexOf(sub, from);
            if (found < 0)
                break;
            from = found + 1;
        }
    } else {
        qsizetype from = s.size() + pos;
        while (occurrence-- > 0) {
            found = from < 0 ? -1 : s.lastIndexOf(sub, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    sqlite3_result_int64(ctx, found + 1);
}

void pad(sqlite3_context *ctx, int argc, sqlite3_value **v, bool left)
{
    if (isNull(v[0]) || isNull(v[1]) || (argc > 2 && isNull(v[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(v[0]);
    const qint64 n = sqlite3_value_int64(v[1]);
    const QString fill = argc > 2 ? argText(v[2]) : QStringLiteral(" ");
    if (n < 1 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s.size() >= n) {
        resultText(ctx, s.left(n));
        return;
    }
    QString padding;
    while (padding.size() < n - s.size())
        padding += fill;
    padding.truncate(n - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}

void fnLpad(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    pad(ctx, argc, v, true);
}
void fnRpad(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    pad(ctx, argc, v, false);
}

void extreme(sqlite3_context *ctx, int argc, sqlite3_value **v, bool greatest)
{
    sqlite3_value *best = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (isNull(v[i])) {
            sqlite3_result_null(ctx); // any null makes the result null
            return;
        }
        if (!best) {
            best = v[i];
            continue;
        }
        bool better;
        if (isNumeric(best) && isNumeric(v[i]))
            better = greatest ? sqlite3_value_double(v[i]) > sqlite3_value_double(best)
                              : sqlite3_value_double(v[i]) < sqlite3_value_double(best);
        else
            better = greatest ? argText(v[i]) > argText(best) : argText(v[i]) < argText(best);
        if (better)
            best = v[i];
    }
    sqlite3_result_value(ctx, best);
}

void fnGreatest(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    extreme(ctx, argc, v, true);
}
void fnLeast(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    extreme(ctx, argc, v, false);
}

void fnMod(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double a = sqlite3_value_double(v[0]), b = sqlite3_value_double(v[1]);
    setNumber(ctx, b == 0 ? a : a - b * std::trunc(a / b));
}

// CHR(n): the character of the code point n (null for null or a number out of range).
void fnChr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 code = sqlite3_value_int64(v[0]);
    if (code < 0 || code > 0x10FFFF) {
        sqlite3_result_null(ctx);
        return;
    }
    const char32_t point = char32_t(code);
    const QByteArray text = QString::fromUcs4(&point, 1).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void fnFloor(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else
        setNumber(ctx, std::floor(sqlite3_value_double(v[0])));
}

void fnCeil(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else
        setNumber(ctx, std::ceil(sqlite3_value_double(v[0])));
}

// Operands of + - * / as Oracle sees them: a number, a date, or null.
struct ArithValue
{
    enum Kind
    {
        Null,
        Number,
        Date
    } kind = Null;
    double number = 0;
    bool integer = false;
    qint64 integerValue = 0;
    QDateTime date;
};

ArithValue arithValue(sqlite3_value *v, const char *op)
{
    ArithValue a;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return a;
    case SQLITE_INTEGER:
        a.kind = ArithValue::Number;
        a.integer = true;
        a.integerValue = sqlite3_value_int64(v);
        a.number = double(a.integerValue);
        return a;
    case SQLITE_FLOAT:
        a.kind = ArithValue::Number;
        a.number = sqlite3_value_double(v);
        return a;
    default: {
        const QString text = argText(v).trimmed();
        if (const auto dt = parseDateText(text)) {
            a.kind = ArithValue::Date;
            a.date = *dt;
            return a;
        }
        bool ok = false;
        a.number = text.toDouble(&ok);
        if (!ok)
            throw FunctionError(
                QStringLiteral("invalid number \"%1\" in '%2'").arg(text, QLatin1String(op)).toStdString());
        a.kind = ArithValue::Number;
        a.integer = a.number == std::trunc(a.number) && std::fabs(a.number) < 9e15 && !text.contains(u'.');
        a.integerValue = qint64(a.number);
        return a;
    }
    }
}

QDateTime addDays(const QDateTime &dt, double days)
{
    return dt.addSecs(qint64(std::llround(days * 86400.0)));
}

void arithmetic(sqlite3_context *ctx, sqlite3_value **v, char op)
{
    guarded(ctx, [&] {
        const char opText[2] = {op, 0};
        const ArithValue a = arithValue(v[0], opText), b = arithValue(v[1], opText);
        if (a.kind == ArithValue::Null || b.kind == ArithValue::Null) {
            sqlite3_result_null(ctx);
            return;
        }
        auto typeError = [&] {
            return FunctionError(
                QStringLiteral("'%1' cannot be applied to these types (a date with a date or a number)")
                    .arg(QLatin1Char(op))
                    .toStdString());
        };
        if (a.kind == ArithValue::Date || b.kind == ArithValue::Date) {
            if (op == '+' && a.kind != b.kind)
                return resultDate(ctx, a.kind == ArithValue::Date ? addDays(a.date, b.number)
                                                                  : addDays(b.date, a.number));
            if (op == '-' && a.kind == ArithValue::Date && b.kind == ArithValue::Number)
                return resultDate(ctx, addDays(a.date, -b.number));
            if (op == '-' && a.kind == ArithValue::Date && b.kind == ArithValue::Date)
                return setNumber(ctx, double(b.date.secsTo(a.date)) / 86400.0);
            throw typeError();
        }
        if (a.integer && b.integer && op != '/') {
            qint64 r = 0;
            const bool overflow = op == '+'   ? __builtin_add_overflow(a.integerValue, b.integerValue, &r)
                                  : op == '-' ? __builtin_sub_overflow(a.integerValue, b.integerValue, &r)
                                              : __builtin_mul_overflow(a.integerValue, b.integerValue, &r);
            if (!overflow) {
                sqlite3_result_int64(ctx, r);
                return;
            }
        }
        switch (op) {
        case '+':
            return setNumber(ctx, a.number + b.number);
        case '-':
            return setNumber(ctx, a.number - b.number);
        case '*':
            return setNumber(ctx, a.number * b.number);
        default:
            if (b.number == 0)
                throw FunctionError("divisor is equal to zero");
            return setNumber(ctx, a.number / b.number);
        }
    });
}

void fnAdd(sqlite3_context *ctx, int, sqlite3_value **v)
{
    arithmetic(ctx, v, '+');
}
void fnSub(sqlite3_context *ctx, int, sqlite3_value **v)
{
    arithmetic(ctx, v, '-');
}
void fnMul(sqlite3_context *ctx, int, sqlite3_value **v)
{
    arithmetic(ctx, v, '*');
}
void fnDiv(sqlite3_context *ctx, int, sqlite3_value **v)
{
    arithmetic(ctx, v, '/');
}

void fnRownumLimit(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // ROWNUM <= n keeps floor(n) rows, ROWNUM < n keeps ceil(n) - 1, ROWNUM = n keeps
    // one row for n = 1 and none otherwise.
    if (isNull(v[0])) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const double n = sqlite3_value_double(v[0]);
    const QString op = argText(v[1]);
    double rows = 0;
    if (op == QLatin1String("<="))
        rows = std::floor(n);
    else if (op == QLatin1String("<"))
        rows = std::ceil(n) - 1;
    else
        rows = n == 1 ? 1 : 0;
    sqlite3_result_int64(ctx, rows < 0 ? 0 : sqlite3_int64(rows));
}

void sequence(sqlite3_context *ctx, sqlite3_value **v, bool next)
{
    CompatState *state = stateOf(ctx);
    const QString name = argText(v[0]).toUpper();
    if (!next) {
        std::optional<qint64> current;
        {
            const std::lock_guard<std::mutex> guard(state->sequences->lock);
            if (const auto it = state->sequences->values.constFind(name); it != state->sequences->values.cend())
                current = *it;
        }
        if (!current) {
            const QByteArray msg =
                QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name).toUtf8();
            sqlite3_result_error(ctx, msg.constData(), -1);
            return;
        }
        sqlite3_result_int64(ctx, *current);
        return;
    }
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    const char *sql = "UPDATE qiro_sequences SET value = value + increment WHERE name = ?1 RETURNING value";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
        const std::lock_guard<std::mutex> guard(state->sequences->lock);
        state->sequences->values.insert(name, value);
        sqlite3_result_int64(ctx, value);
    } else if (rc == SQLITE_DONE) {
        const QByteArray msg = QStringLiteral("sequence %1 does not exist").arg(name).toUtf8();
        sqlite3_result_error(ctx, msg.constData(), -1);
    } else {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    }
    sqlite3_finalize(stmt);
}

void fnNextval(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sequence(ctx, v, true);
}
void fnCurrval(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sequence(ctx, v, false);
}

} // namespace

std::optional<QDateTime> parseDateText(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2}))?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

QString formatDateText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

struct SqlFunctionEntry
{
    QByteArray name;
    int flags = 0;
    void *userData = nullptr;
    SqlFunction fn = nullptr;
};

struct SqlFunctionRegistry
{
    std::mutex lock;
    std::map<sqlite3 *, std::map<std::pair<QString, int>, SqlFunctionEntry>> byConnection;
};

SqlFunctionRegistry &sqlFunctionRegistry()
{
    static SqlFunctionRegistry registry;
    return registry;
}

} // namespace

void registerSqlFunction(sqlite3 *db, const char *name, int args, int flags, void *userData, SqlFunction fn,
                         void (*destroy)(void *))
{
    SqlFunctionRegistry &registry = sqlFunctionRegistry();
    {
        const std::lock_guard<std::mutex> guard(registry.lock);
        if (!registry.byConnection[db]
                 .emplace(std::pair{QString::fromUtf8(name).toUpper(), args}, SqlFunctionEntry{name, flags, userData, fn})
                 .second) {
            if (destroy)
                destroy(userData);
            throw ServerError(QStringLiteral("The SQL function %1 with %2 arguments is registered twice")
                                  .arg(QString::fromUtf8(name).toUpper())
                                  .arg(args));
        }
    }
    if (sqlite3_create_function_v2(db, name, args, flags, userData, fn, nullptr, nullptr, destroy) !=
        SQLITE_OK)
        throw ServerError(QStringLiteral("The SQL function %1 cannot be registered: %2")
                              .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

void copySqlFunctions(sqlite3 *from, sqlite3 *to)
{
    std::vector<std::pair<int, SqlFunctionEntry>> missing;
    {
        SqlFunctionRegistry &registry = sqlFunctionRegistry();
        const std::lock_guard<std::mutex> guard(registry.lock);
        const auto &target = registry.byConnection[to];
        for (const auto &[key, entry] : registry.byConnection[from])
            if (target.count(key) == 0)
                missing.emplace_back(key.second, entry);
    }
    // The writer's connection owns the data: the copy never frees it.
    for (const auto &[args, entry] : missing)
        registerSqlFunction(to, entry.name.constData(), args, entry.flags, entry.userData, entry.fn, nullptr);
}

void forgetSqlFunctions(sqlite3 *db)
{
    SqlFunctionRegistry &registry = sqlFunctionRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    registry.byConnection.erase(db);
}

void registerCompatFunctions(sqlite3 *db, CompatState *state)
{
    struct Fn
    {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    };
    static const Fn functions[] = {
        {"NVL", 2, fnNvl, true},
        {"NVL2", 3, fnNvl2, true},
        {"DECODE", -1, fnDecode, true},
        {"SYSDATE", 0, fnSysdate, false},
        {"TO_DATE", 1, fnToDate, false},
        {"TO_DATE", 2, fnToDate, false},
        {"TO_DATE", 3, fnToDate, false},
        {"TO_CHAR", 1, fnToChar, true},
        {"TO_CHAR", 2, fnToChar, true},
        {"TO_CHAR", 3, fnToChar, true},
        {"TO_NUMBER", 1, fnToNumber, true},
        {"TO_NUMBER", 2, fnToNumber, true},
        {"TRUNC", 1, fnTrunc, true},
        {"TRUNC", 2, fnTrunc, true},
        {"ADD_MONTHS", 2, fnAddMonths, true},
        {"LAST_DAY", 1, fnLastDay, true},
        {"MONTHS_BETWEEN", 2, fnMonthsBetween, true},
        {"UPPER", 1, fnUpper, true},
        {"TRIM", 1, fnTrim, true},
        {"LOWER", 1, fnLower, true},
        {"REPLACE", 2, fnReplace, true},
        {"REPLACE", 3, fnReplace, true},
        {"NLS_UPPER", 1, fnNlsCase<true>, true},
        {"NLS_UPPER", 2, fnNlsCase<true>, true},
        {"NLS_LOWER", 1, fnNlsCase<false>, true},
        {"NLS_LOWER", 2, fnNlsCase<false>, true},
        {"INITCAP", 1, fnInitcap, true},
        {"SUBSTR", 2, fnSubstr, true},
        {"SUBSTR", 3, fnSubstr, true},
        {"INSTR", 2, fnInstr, true},
        {"INSTR", 3, fnInstr, true},
        {"INSTR", 4, fnInstr, true},
        {"LPAD", 2, fnLpad, true},
        {"LPAD", 3, fnLpad, true},
        {"RPAD", 2, fnRpad, true},
        {"RPAD", 3, fnRpad, true},
        {"GREATEST", -1, fnGreatest, true},
        {"LEAST", -1, fnLeast, true},
        {"MOD", 2, fnMod, true},
        {"CHR", 1, fnChr, true},
        {"FLOOR", 1, fnFloor, true},
        {"CEIL", 1, fnCeil, true},
        {"qiro_concat", -1, fnConcat, true},
        {"qiro_rownum_limit", 2, fnRownumLimit, true},
        {"qiro_add", 2, fnAdd, true},
        {"qiro_sub", 2, fnSub, true},
        {"qiro_mul", 2, fnMul, true},
        {"qiro_div", 2, fnDiv, true},
        {"qiro_nextval", 1, fnNextval, false},
        {"qiro_currval", 1, fnCurrval, false},
    };
    for (const Fn &f : functions)
        registerSqlFunction(db, f.name, f.args, SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                            state, f.fn);
}

} // namespace qiro::server
