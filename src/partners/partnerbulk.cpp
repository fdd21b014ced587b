#include "partners/partnerbulk.h"

#include "base/langtext.h"

namespace qiro::partners {

QString TBulkReport::Text(const QString &successText) const
{
    if (AllDone())
        return successText;
    QStringList lines;
    lines << GetLangText(0, QStringLiteral("A művelet nem sikerült minden kijelölt partnernél."));
    lines << QString();
    lines << GetLangText(0, QStringLiteral("Sikeresen feldolgozva: %1 partner")).arg(done.size());
    if (!failed.isEmpty()) {
        lines << GetLangText(0, QStringLiteral("Nem sikerült:"));
        for (const auto &f : failed)
            lines << QStringLiteral("  %1: %2").arg(f.first, f.second);
    }
    if (!notReached.isEmpty()) {
        lines << GetLangText(0, QStringLiteral("Nem került sorra:"));
        for (const QString &name : notReached)
            lines << QStringLiteral("  ") + name;
    }
    return lines.join(u'\n');
}

TBulkReport RunPartnerBulk(const QList<TBulkPartner> &partners,
                           const std::function<TBulkStep(const TBulkPartner &)> &step)
{
    TBulkReport report;
    for (int i = 0; i < partners.size(); ++i) {
        const TBulkPartner &p = partners.at(i);
        const QString name = p.name.isEmpty() ? QStringLiteral("#%1").arg(p.id) : p.name;
        const TBulkStep result = step(p);
        if (result.kind == TBulkStep::Done) {
            report.done << name;
            continue;
        }
        report.failed.append({name, result.reason.trimmed()});
        if (result.kind == TBulkStep::Abort) {
            for (int j = i + 1; j < partners.size(); ++j)
                report.notReached << (partners.at(j).name.isEmpty() ? QStringLiteral("#%1").arg(partners.at(j).id)
                                                                   : partners.at(j).name);
            break;
        }
    }
    return report;
}

} // namespace qiro::partners
