/*
 * Appends SQL conditions to a where text owned by the caller and creates their bound parameters in
 * the statement's parameter set. Successive calls for one clause must pass the same text, because
 * the connector word is chosen from what it already holds. They must also pass the same parameter
 * set, because free parameter names are found by searching it. The checked-key builder instead
 * takes its connecting prefix from the caller, and the id list functions turn text into integers
 * and back.
 */
#include "framework/crmconditions.h"
#include "base/sessionlocale.h"

#include "base/logger.h"
#include "base/params.h"
#include "framework/sqlbuilders.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

struct CrmCondOperator
{
    const char *op;
    bool leading;
    bool trailing;
};

// A kind outside the enumeration is handled like cmkStartsWith: the value 9 gives "like" with a
// trailing wildcard.
CrmCondOperator crmCondOperator(int kind)
{
    switch (kind) {
    case cmkEquals:
        return {"=", false, false};
    case cmkContains:
        return {"like", true, true};
    case cmkDiffers:
        return {"<>", false, false};
    case cmkNotContains:
        return {"not like", true, true};
    case cmkEndsWith:
        return {"like", true, false};
    case cmkStartsWith:
    default:
        return {"like", false, true};
    }
}

bool crmCondHasDate(const QDateTime &d)
{
    // The zero day of the date edits (1899-12-30) and earlier count as no date.
    return d.isValid() && d.date() > QDate(1899, 12, 30);
}

void crmCondLog(const QString &text)
{
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("crm"), text);
}

} // namespace

// Text of blanks only counts as empty. BuildTaskListQuery cuts a finished clause at its first
// blank to remove the word "where", so that connector must keep starting without a blank.
QString SqlWhereConnector(const QString &where)
{
    return where.trimmed().isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ");
}

QString AddUniqueParam(qiro::Params &params, const QString &base, TFieldType type, const QVariant &value)
{
    // The search starts at 1 on every call: with pname1 and pname2 present the new parameter is
    // pname3.
    int n = 1;
    while (params.findParam(base + QString::number(n)))
        ++n;
    const QString name = base + QString::number(n);
    qiro::Param &p = params.createParam(name, type, qiro::ParamType::Input);
    p.value = value;
    return name;
}

void AddNameCondition(QString &where, qiro::Params &params, const QString &value, const QString &column, int kind)
{
    // An empty value means the criterion is not set, so neither text nor parameter is added.
    if (value.isEmpty())
        return;
    const CrmCondOperator o = crmCondOperator(kind);
    const QString name = AddUniqueParam(params, QStringLiteral("pname"), ftString, value);
    // The wildcards are joined on in the SQL, outside hungstr, so the function receives the bare
    // value. On an empty where text, cmkContains with nls_name gives "where nls_name like
    // '%'||hungstr(:pname1)||'%'".
    QString right = QStringLiteral("hungstr(:%1)").arg(name);
    if (o.leading)
        right = QStringLiteral("'%'||") + right;
    if (o.trailing)
        right += QStringLiteral("||'%'");
    where += SqlWhereConnector(where) + column + QLatin1Char(' ') + QLatin1String(o.op) + QLatin1Char(' ') + right;
}

void AddTextCondition(QString &where, qiro::Params &params, const QString &value, const QString &column, int kind,
                      bool upperCase, const QString &nlsSort)
{
    if (value.isEmpty())
        return;
    const CrmCondOperator o = crmCondOperator(kind);
    QString bound = value;
    // The column side goes through nls_upper below, so the value has to be in upper case too or
    // the two would not meet.
    if (upperCase)
        bound = qiro::SessionLocale().toUpper(bound);
    if (o.leading)
        bound.prepend(QLatin1Char('%'));
    if (o.trailing)
        bound.append(QLatin1Char('%'));
    const QString name = AddUniqueParam(params, QStringLiteral("ptext"), ftString, bound);
    QString left = column;
    if (upperCase) {
        // The sort name is written into the SQL inside quotes and cannot be bound here, hence the
        // pattern. An empty name fails it as well, and nls_upper then gets no sort argument.
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
        // A null column is compared as one blank. Without nvl, "<>" and "not like" would give
        // unknown for a null and silently drop rows that do differ from the value.
        left = QStringLiteral("nls_upper(nvl(%1, ' ')").arg(column);
        if (plainName.match(nlsSort).hasMatch())
            left += QStringLiteral(", 'nls_sort=%1'").arg(nlsSort);
        left += QLatin1Char(')');
    }
    where += SqlWhereConnector(where) + left + QLatin1Char(' ') + QLatin1String(o.op) + QStringLiteral(" :") + name;
}

void AddNullCondition(QString &where, bool notNull, const QString &column)
{
    where += SqlWhereConnector(where) + column + (notNull ? QStringLiteral(" is not null") : QStringLiteral(" is null"));
}

// Each bound is added on its own, so a missing one leaves the range open on that side. Both bounds
// are inclusive.
void AddDateRangeCondition(qiro::Params &params, QString &where, const QString &column, const QDateTime &from,
                           const QDateTime &to)
{
    if (crmCondHasDate(from)) {
        where += SqlWhereConnector(where) + column + QStringLiteral(" >= :pfromdate");
        params.createParam(QStringLiteral("pfromdate"), ftDateTime, qiro::ParamType::Input).value = from;
    }
    if (crmCondHasDate(to)) {
        where += SqlWhereConnector(where) + column + QStringLiteral(" <= :ptodate");
        params.createParam(QStringLiteral("ptodate"), ftDateTime, qiro::ParamType::Input).value = to;
    }
}

void AddSelectedKeysCondition(const qiro::CheckedLookup &lookup, const QString &prefix, const QString &column,
                              bool negate, QString &where)
{
    // No checked row means no restriction, unlike checked rows whose keys all fail to convert,
    // which end in "1 = 0" below.
    const int count = lookup.CheckedCount();
    if (count == 0)
        return;
    QList<qint64> keys;
    const QString keyField = lookup.KeyField();
    for (int i = 0; i < count; ++i) {
        const QString text = lookup.CheckedFieldText(i, keyField).trimmed();
        bool ok = false;
        const qint64 key = text.toLongLong(&ok);
        if (ok)
            keys << key;
        else
            crmCondLog(QStringLiteral("A checked key that is not an integer was left out of %1: %2").arg(column, text));
    }
    // This holds for negate as well: "not in" over a list with no usable key also matches nothing.
    if (keys.isEmpty()) {
        where += prefix + QStringLiteral("1 = 0");
        return;
    }
    if (keys.size() == 1)
        where += prefix + column + (negate ? QStringLiteral(" <> ") : QStringLiteral(" = ")) + QString::number(keys.first());
    else
        where += prefix + column + (negate ? QStringLiteral(" not in(") : QStringLiteral(" in(")) + JoinIdList(keys) +
                 QLatin1Char(')');
}

// An empty text, or one with separators only, gives an empty list rather than nullopt, so callers
// have to handle both results.
std::optional<QList<qint64>> ParseIdList(const QString &text)
{
    QList<qint64> ids;
    for (QString item : text.split(QLatin1Char(','))) {
        item = item.trimmed();
        // A lone quote is both its own first and last character. The length test keeps it from
        // being stripped to an empty item and skipped, so the conversion below refuses it.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
            item = item.mid(1, item.size() - 2).trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const qint64 id = item.toLongLong(&ok);
        if (!ok) {
            crmCondLog(QStringLiteral("An id list was refused: %1").arg(text.left(200)));
            return std::nullopt;
        }
        ids << id;
    }
    return ids;
}

// An empty list gives an empty text; callers deal with that case first, since "in()" is not valid
// SQL.
QString JoinIdList(const QList<qint64> &ids)
{
    QStringList parts;
    for (const qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}
