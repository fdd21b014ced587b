#include "finance/core/bankaccountnumbers.h"

namespace {

// Fixed-width groups read back from their positions: group i starts at i * (width + 1).
QStringList baGroups(const QString &text, int count, int width, int start = 0)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text.mid(start + i * (width + 1), width).trimmed();
    return out;
}

} // namespace

bool IsCzechStyleLocality(const QString &locality)
{
    return locality == QLatin1String("CZ") || locality == QLatin1String("SK");
}

QList<int> AccountNumberPartLengths(const QString &locality)
{
    if (IsCzechStyleLocality(locality))
        return {20, 4, 10};
    if (locality == QLatin1String("RO"))
        return {4, 4, 4, 4, 4, 4};
    return {8, 8, 8};
}

QString JoinAccountNumber(const QString &locality, const QStringList &parts)
{
    const auto part = [&parts](int i) { return parts.value(i).trimmed(); };
    if (IsCzechStyleLocality(locality)) {
        QString out = part(0) + u'/' + part(1);
        if (!part(2).isEmpty())
            out += u'-' + part(2);
        return out;
    }
    if (locality == QLatin1String("RO")) {
        QString out = part(0) + u' ' + part(1);
        for (int i = 2; i < 6; ++i)
            if (!part(i).isEmpty())
                out += u' ' + part(i);
        return out;
    }
    QString out = part(0) + u'-' + part(1);
    if (!part(2).isEmpty())
        out += u'-' + part(2);
    return out;
}

QStringList SplitAccountNumber(const QString &locality, const QString &stored)
{
    if (IsCzechStyleLocality(locality)) {
        const qsizetype slash = stored.indexOf(u'/');
        const QString account = slash < 0 ? stored : stored.left(slash);
        const QString rest = slash < 0 ? QString() : stored.mid(slash + 1);
        const qsizetype dash = rest.indexOf(u'-');
        return {account.trimmed(), (dash < 0 ? rest : rest.left(dash)).trimmed(),
                dash < 0 ? QString() : rest.mid(dash + 1).trimmed()};
    }
    if (locality == QLatin1String("RO"))
        return baGroups(stored, 6, 4);
    return baGroups(stored, 3, 8);
}

QString JoinIban(const TIbanParts &iban)
{
    QString out = iban.country.trimmed() + iban.check.trimmed() + u' ' + iban.groups.value(0).trimmed();
    for (int i = 1; i < 6; ++i)
        if (!iban.groups.value(i).trimmed().isEmpty())
            out += u' ' + iban.groups.value(i).trimmed();
    return out.trimmed();
}

TIbanParts SplitIban(const QString &stored)
{
    return {stored.left(2).trimmed(), stored.mid(2, 2).trimmed(), baGroups(stored, 6, 4, 5)};
}

QString CzechIbanBankNumber(const QString &bankCode, const QString &account)
{
    return bankCode.trimmed() + account.trimmed().rightJustified(16, u'0');
}
