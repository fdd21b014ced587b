#include "frontoffice/core/tabletcheck.h"

#include <QDate>

namespace qiro::frontoffice {

int TTabletWalk::RowCount(const QList<int> &stepItemCounts) const
{
    const int items = stepItemCounts.value(step);
    return qBound(0, items - first, kTabletRowsPerPage);
}

bool TTabletWalk::AtStepEnd(const QList<int> &stepItemCounts) const
{
    return first + kTabletRowsPerPage >= stepItemCounts.value(step);
}

void TTabletWalk::Next(const QList<int> &stepItemCounts)
{
    switch (page) {
    case 1:
        page = 2;
        return;
    case 2:
        page = 4;
        step = 0;
        first = 0;
        return;
    case 5:
    case 6:
        page = 4;
        return;
    case 4:
        if (!AtStepEnd(stepItemCounts)) {
            first += kTabletRowsPerPage;
            return;
        }
        if (step + 1 >= stepItemCounts.size()) {
            page = 7;
            return;
        }
        ++step;
        first = 0;
        return;
    default:
        return; // page 7: nothing follows
    }
}

void TTabletWalk::Back(const QList<int> &stepItemCounts)
{
    Q_UNUSED(stepItemCounts)
    switch (page) {
    case 2:
        page = 1;
        return;
    case 5:
    case 6:
    case 7:
        page = 4;
        return;
    case 4:
        if (!AtStepStart()) {
            first = qMax(0, first - kTabletRowsPerPage);
            return;
        }
        if (step == 0) {
            page = 2;
            return;
        }
        // The previous step from its first six items.
        --step;
        first = 0;
        return;
    default:
        return;
    }
}

int TabletMissingFordData(const QVariantMap &basic, bool verifyFlag)
{
    if (!verifyFlag || basic.value(QStringLiteral("BRAND")).toString().toUpper() != QLatin1String("FORD"))
        return 0;
    if (basic.value(QStringLiteral("VIN_NUMBER")).toString().size() != 17)
        return 1012747;
    const QVariant installed = basic.value(QStringLiteral("FIRST_INSTALL_DATE"));
    if (!installed.isValid() || installed.isNull() || installed.toString().trimmed().isEmpty())
        return 1012748;
    if (basic.value(QStringLiteral("CUS_MEMO")).toString().trimmed().isEmpty())
        return 1012749;
    return 0;
}

TFuelSelection TabletFuelSelection(const QStringList &lines, const QString &stored)
{
    const qsizetype found = lines.indexOf(stored);
    if (stored.isEmpty() || found < 0)
        return {};
    return {lines.at(found), found < 5 ? int(found) + 1 : 0};
}

qiro::Decimal TabletProjectedValue(const QList<QVariantMap> &jobs, int decimals)
{
    qiro::Decimal sum;
    for (const QVariantMap &job : jobs)
        if (job.value(QStringLiteral("REALIZE")).toString() == QLatin1String("y"))
            sum += qiro::Decimal::FromVariant(job.value(QStringLiteral("BRUTTO")));
    return sum.Rounded(decimals);
}

QVariantList TabletSaveParams(const TTabletHeaderSave &save)
{
    QVariantList values{save.wkfChecklistId, save.otherMemo,       QString(),           save.cusMemo,
                        save.tyreTypeId,     save.tyreSizeId,      save.tyreSizeText, save.tyreBrandId,
                        save.depthFl,        save.depthFr,         save.depthRl,        save.depthRr,
                        save.depthSpare,     save.tyreMemo};
    for (int zone = 0; zone < 13; ++zone)
        values << save.bodyMarks.value(zone);
    values << QString() << save.mileage << save.fuel << save.storeTyres;
    return values;
}

} // namespace qiro::frontoffice
