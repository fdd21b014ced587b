/*
 * Converts account numbers between one string and the editor's fields, without any state of its
 * own. The layout from BankAccountLayout has to be the same for SplitBankAccount and
 * JoinBankAccount, as each layout has its own separators and positions.
 */
#include "partners/bankaccounttext.h"

#include <QRegularExpression>

namespace qiro::partners {

TBankAccountLayout BankAccountLayout(const QString &locality)
{
    if (locality == QLatin1String("CZ"))
        return TBankAccountLayout::Czech;
    if (locality == QLatin1String("RO") || locality == QLatin1String("SK"))
        return TBankAccountLayout::SixGroups;
    return TBankAccountLayout::ThreeGroups;
}

QStringList SplitBankAccount(TBankAccountLayout layout, const QString &text)
{
    switch (layout) {
    case TBankAccountLayout::Czech: {
        // The slash is looked for first, so a dash in the first part is not taken for the one
        // before the third: "19-123/4567-89" gives "19-123", "4567" and "89".
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return {text, QString(), QString()};
        const QString rest = text.mid(slash + 1);
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        return {text.left(slash), dash < 0 ? rest : rest.left(dash), dash < 0 ? QString() : rest.mid(dash + 1)};
    }
    case TBankAccountLayout::SixGroups: {
        QStringList fields;
        // Each group takes four characters and one separator, so the third starts at 10. Past the
        // end of the text mid gives an empty string, and the result still has six entries.
        for (int i = 0; i < 6; ++i)
            fields << text.mid(i * 5, 4);
        return fields;
    }
    case TBankAccountLayout::ThreeGroups:
        return {text.mid(0, 8), text.mid(9, 8), text.mid(18, 8)};
    }
    return {};
}

QString JoinBankAccount(TBankAccountLayout layout, const QStringList &fields)
{
    const auto at = [&fields](int i) { return fields.value(i); };
    switch (layout) {
    case TBankAccountLayout::Czech:
        return at(0) + QLatin1Char('/') + at(1) + (at(2).isEmpty() ? QString() : QLatin1Char('-') + at(2));
    case TBankAccountLayout::SixGroups: {
        QString text = at(0) + QLatin1Char(' ') + at(1);
        // The first two groups are always written; later ones only when filled, so no trailing
        // blanks appear.
        for (int i = 2; i < 6; ++i)
            if (!at(i).isEmpty())
                text += QLatin1Char(' ') + at(i);
        return text;
    }
    case TBankAccountLayout::ThreeGroups:
        return at(0) + QLatin1Char('-') + at(1) + (at(2).isEmpty() ? QString() : QLatin1Char('-') + at(2));
    }
    return QString();
}

bool CheckCzAccountPart(const QString &part)
{
    if (part.isEmpty())
        return true;
    if (part.size() > 10 || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(part).hasMatch())
        return false;
    static const int weights[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    // Leading zeros line the last digit up with weight 1. "19" becomes 0000000019, giving 1*2 +
    // 9*1 = 11, which passes; "20" gives 4 and fails.
    const QString padded = part.rightJustified(10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += padded.at(i).digitValue() * weights[i];
    return sum % 11 == 0;
}

void SplitCzAccountFirstPart(const QString &text, QString &prefix, QString &number)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    prefix = dash < 0 ? QString() : text.left(dash);
    number = dash < 0 ? text : text.mid(dash + 1);
}

} // namespace qiro::partners
