/*
 * Keeps two fixed tables of code and text pairs and looks a code up across both. Each table is
 * built on the first call of its function and then handed out by reference, so callers share one
 * copy that stays valid while the program runs. No code stands in both tables.
 */
#include "framework/vatreasons.h"

namespace qiro {

const QList<QPair<QString, QString>> &VatOutOfScopeReasons()
{
    static const QList<QPair<QString, QString>> reasons{
        {QStringLiteral("ATK"), QStringLiteral("Áfa tárgyi hatályán kívül")},
        {QStringLiteral("EUFAD37"),
         QStringLiteral("Áfa tv. 37. §-a alapján másik tagállamban teljesített, fordítottan adózó ügylet")},
        {QStringLiteral("EUFADE"),
         QStringLiteral("Másik tagállamban teljesített, nem az Áfa tv. 37. §-a alá tartozó, fordítottan adózó ügylet")},
        {QStringLiteral("EUE"), QStringLiteral("Másik tagállamban teljesített, nem fordítottan adózó ügylet")},
        {QStringLiteral("HO"), QStringLiteral("Harmadik országban teljesített ügylet")}};
    return reasons;
}

const QList<QPair<QString, QString>> &VatExemptionReasons()
{
    static const QList<QPair<QString, QString>> reasons{
        {QStringLiteral("AAM"), QStringLiteral("Alanyi adómentes")},
        {QStringLiteral("TAM"), QStringLiteral("\"Tárgyi adómentes\" ill. a tevékenység közérdekű vagy speciális "
                                               "jellegére tekintettel adómentes")},
        {QStringLiteral("KBAET"),
         QStringLiteral("Adómentes Közösségen belüli termékértékesítés, új közlekedési eszköz nélkül")},
        {QStringLiteral("KBAUK"), QStringLiteral("Adómentes Közösségen belüli új közlekedési eszköz értékesítés")},
        {QStringLiteral("EAM"),
         QStringLiteral("Adómentes termékértékesítés a Közösség területén kívülre (termékexport harmadik országba)")},
        {QStringLiteral("NAM"),
         QStringLiteral("Egyéb nemzetközi ügyletekhez kapcsolódó jogcímen megállapított adómentesség")}};
    return reasons;
}

QString VatReasonText(const QString &code)
{
    const QString wanted = code.trimmed();
    // Covers blank input too, because the code is trimmed first.
    if (wanted.isEmpty())
        return QString();
    // The whole code must match, but not its case: " aam " gives "AAM: Alanyi adómentes", with the
    // table's spelling, while "EUFAD" matches neither EUFAD37 nor EUFADE. The tables are taken by
    // address, so nothing is copied.
    for (const auto *list : {&VatExemptionReasons(), &VatOutOfScopeReasons()})
        for (const auto &[reason, text] : *list)
            if (reason.compare(wanted, Qt::CaseInsensitive) == 0)
                return reason + QStringLiteral(": ") + text;
    return QString();
}

} // namespace qiro
