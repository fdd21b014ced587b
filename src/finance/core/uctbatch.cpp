/*
 * Holds small rules around an export batch that depend on their arguments alone: they map stored
 * codes to a procedure name or display text, check a period and a template name, and build part of
 * a file name. Unknown codes fall back to a default or to their own text instead of failing. The
 * period check reports a refusal as a message, and an empty string means accepted.
 */
#include "finance/core/uctbatch.h"

namespace qiro::finance {

UctPackage UctPackageOf(int value)
{
    // The range test comes before the cast, so 0 or 8 becomes Standard and no value outside the
    // enumerators is produced.
    return value >= 1 && value <= 7 ? UctPackage(value) : UctPackage::Standard;
}

QString UctExportProcedure(UctPackage package)
{
    switch (package) {
    case UctPackage::Unisoft: return QStringLiteral("UCT_PCK_UNISOFT.UCT_EXPORT_DAVKA_UNISOFT");
    case UctPackage::Magma: return QStringLiteral("UCT_PCK_MAGMA.UCT_EXPORT_DAVKA_MAGMA");
    case UctPackage::Mrp: return QStringLiteral("UCT_PCK_MRP.UCT_EXPORT_DAVKA_MRP");
    case UctPackage::Kros: return QStringLiteral("UCT_PCK_KROS.UCT_EXPORT_DAVKA_KROS");
    case UctPackage::Wintes: return QStringLiteral("UCT_PCK_WINTES.UCT_EXPORT_DAVKA_WINTES");
    // Standard and Abra both end here and share the general procedure.
    default: return QStringLiteral("UCT_PCK.UCT_EXPORT_DAVKA");
    }
}

QString UctDocumentKindText(const QVariant &kind)
{
    bool ok = false;
    const int value = kind.toInt(&ok);
    static const char *const texts[] = {"Faktúra",     "Interný doklad", "Pokladničný doklad", "Banka",
                                        "Kompenzácia", "Úhrada",         "Zrušená úhrada",     "Skladový doklad",
                                        "Zmazaný doklad", "Ručný doklad"};
    // Kinds count from 1 and the table from 0: kind 4 reads texts[3], "Banka". The bound 10 must
    // follow the table's length.
    if (ok && value >= 1 && value <= 10)
        return QString::fromUtf8(texts[value - 1]);
    return kind.isNull() ? QString() : kind.toString();
}

QString UctCheckResultText(const QVariant &code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok)
        return code.isNull() ? QString() : code.toString();
    switch (value) {
    case 0: return QStringLiteral("Čaká na spracovanie");
    case 1: return QStringLiteral("OK");
    case 1001: return QStringLiteral("1001 Chýba predkontácia");
    case 1002: return QStringLiteral("1002 Neexistujúca predkontácia");
    case 1003: return QStringLiteral("1003 Neexistuje pravidlo účtovania");
    case 1004: return QStringLiteral("1004 Neexistuje pravidlo pre účtovanie DPH");
    case 1005: return QStringLiteral("1005 Neexistuje prefix");
    case 1006: return QStringLiteral("1006 SQL Chyba");
    case 1007: return QStringLiteral("1007 Programmer error");
    case 1008: return QStringLiteral("1008 Hradený alebo hradiaci doklad ešte nie je účtovaný");
    case 1009: return QStringLiteral("1009 Chýba stredisko");
    // The server reports a missing variable symbol as 1012, so the text stays with it.
    case 1012: return QStringLiteral("1012 Chybný variabilný symbol");
    default: return code.toString();
    }
}

QString UctPeriodError(const QDate &from, const QDate &to, int exportType)
{
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("Zadajte obdobie pre dávku!");
    // The year is compared too, since January of one year and January of the next share a month
    // number.
    if (exportType == 1 && (from.year() != to.year() || from.month() != to.month()))
        return QStringLiteral("Obdobie pre dávku musí byť v rámci mesiaca!");
    return QString();
}

QString UctFileNameAddition(const UctBatchKinds &kinds)
{
    QString out;
    if (kinds.invoices) {
        // Works on a copy, as remove() changes the string in place. "A,B" with cash ticked gives
        // "ABPo"; a lone comma leaves nothing and gives "Fa".
        const QString prefixes = QString(kinds.invoicePrefixes).remove(QLatin1Char(','));
        out += prefixes.isEmpty() ? QStringLiteral("Fa") : prefixes;
    }
    if (kinds.internal)
        out += QStringLiteral("In");
    if (kinds.cash)
        out += QStringLiteral("Po");
    if (kinds.stock)
        out += QStringLiteral("Sk");
    if (kinds.compensations)
        out += QStringLiteral("Ko");
    return out;
}

bool UctTemplateNameAllowed(const QString &fileName)
{
    // The first dot counts, not the last: "a.xlsx" passes, while "a.xls" has three characters
    // after it and "a.b.xlsx" six, so both are refused.
    const int dot = fileName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return true;
    QString rest = fileName.mid(dot + 1);
    if (rest.endsWith(QLatin1Char('"')))
        rest.chop(1);
    return rest.size() == 4;
}

} // namespace qiro::finance
