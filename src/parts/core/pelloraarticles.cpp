/*
 * Turns one row of text cells into the named values of the article procedure, with helpers for
 * finding a table and reading a number. The installation type decides which columns supply margin
 * and purchase price.
 */
#include "parts/core/pelloraarticles.h"

#include "base/exception.h"

namespace qiro::parts {

bool HasArticleTable(const IArticleTableSource &source, const QString &name)
{
    const QString wanted = name.toUpper();
    for (const QString &t : source.tables())
        if (t.toUpper() == wanted)
            return true;
    return false;
}

double ArticleNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // "1 234,5" becomes "1234.5" and is read; "1.234,5" becomes "1.234.5", which is no number and
    // yields 0 with ok false.
    t.remove(u' ').replace(u',', u'.');
    bool good = true;
    const double value = t.isEmpty() ? 0 : t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? value : 0;
}

QList<QPair<QString, QVariant>> PelloraArticleParams(const QHash<QString, QString> &row, int systemType,
                                                     int currencyId)
{
    const auto cell = [&row](const char *column) {
        // The lookup is case-sensitive and relies on the source's upper-case keys.
        const auto it = row.constFind(QString::fromLatin1(column));
        if (it == row.constEnd())
            throw Exception(QStringLiteral("A(z) %1 oszlop hiányzik a táblából!").arg(QLatin1String(column)));
        return it.value();
    };
    const auto number = [&](const char *column) {
        bool ok = false;
        const double value = ArticleNumber(cell(column), &ok);
        if (!ok)
            throw Exception(QStringLiteral("Hibás szám a(z) %1 oszlopban: %2").arg(QLatin1String(column), cell(column)));
        return value;
    };
    // Any type other than 4 takes the RABAT and VOC branch. VOC is read for both, so it must exist
    // even where QMB-PRICE gives the purchase price.
    const bool type4 = systemType == 4;
    const char *marginColumn = type4 ? "MARZA" : "RABAT";
    // The margin cell is passed as text and as a number, so non-numeric text in it throws.
    return {{QStringLiteral("pcikkcsoport"), cell("SKUPINA").trimmed()},
            {QStringLiteral("pcikkszam"), cell("FINIS").trimmed()},
            {QStringLiteral("pcikknev"), cell("POPIS").trimmed()},
            {QStringLiteral("peladar"), number("MOC")},
            {QStringLiteral("pmargin"), cell(marginColumn).trimmed()},
            {QStringLiteral("pmarginvalue"), number(marginColumn)},
            {QStringLiteral("pbeszerz_ar"), number(type4 ? "QMB-PRICE" : "VOC")},
            {QStringLiteral("pQMB_RECOMMENDED_PRICE"), number("VOC")},
            {QStringLiteral("pcurrency_id"), type4 && currencyId > 0 ? QVariant(currencyId) : QVariant()}};
}

} // namespace qiro::parts
