#include "masterdata/contacts/phonenumbers.h"

#include <QStringList>

namespace qiro::masterdata {

namespace {

// Groups of the given sizes separated by blanks; what is left after the last group
// becomes one more group, so that no digit is ever dropped.
QString pnGroups(const QString &number, std::initializer_list<int> sizes)
{
    QStringList groups;
    int at = 0;
    for (int size : sizes) {
        if (at >= number.size())
            break;
        groups << number.mid(at, size);
        at += size;
    }
    if (at < number.size())
        groups << number.mid(at);
    return groups.join(u' ');
}

} // namespace

bool NormalizeCzSkPhoneNumber(QString &number, const QString &locality, const TForeignPrefixQuestion &ask)
{
    const QString typed = number;
    const QString prefix = locality.trimmed().toUpper() == QLatin1String("SK") ? QStringLiteral("+421")
                                                                                : QStringLiteral("+420");
    QString n;
    for (const QChar c : typed)
        if (c == u'+' || (c >= u'0' && c <= u'9'))
            n += c;
    if (n.size() >= 12 && n.size() <= 14 && n.startsWith(QLatin1String("00")))
        n = u'+' + n.mid(2);
    if (n.size() == 10 && n.startsWith(u'0'))
        n = prefix + n.mid(1);
    if (n.size() == 9)
        n = prefix + n;
    bool valid = n.size() >= 12 && n.size() <= 14 && (n.startsWith(u'+') || n.startsWith(QLatin1String("00")));
    if (valid && !n.startsWith(QLatin1String("+42")))
        valid = ask && ask(typed, prefix);
    if (!valid)
        return false;
    number = n.startsWith(QLatin1String("+42")) ? pnGroups(n, {4, 3, 3, 3}) : pnGroups(n, {3, 3, 3});
    return true;
}

bool CheckPhoneNumberList(const QString &list, const QString &locality, QString &checked,
                          const TForeignPrefixQuestion &ask, const std::function<void(const QString &)> &refuse)
{
    const QString country = locality.trimmed().toUpper();
    const bool normalise = country == QLatin1String("CZ") || country == QLatin1String("SK");
    bool result = true;
    checked.clear();
    QStringList items = list.split(u';');
    // A list whose last number already ends with ";" gets no second one.
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast();
    for (const QString &item : std::as_const(items)) {
        QString number = item;
        // An empty item (two semicolons in a row) is kept: there is no number to refuse.
        if (normalise && !item.trimmed().isEmpty() && !NormalizeCzSkPhoneNumber(number, country, ask)) {
            if (refuse)
                refuse(item);
            result = false;
            number = item;
        }
        checked += number + u';';
    }
    return result;
}

} // namespace qiro::masterdata
