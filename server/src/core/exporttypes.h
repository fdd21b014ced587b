#pragma once
// The sale directions (export types) that are VAT-exempt, in one place: the export-type
// list's "export" column, the exemption code of a direction and the re-taxing of a
// temporary voucher all read it, so that a direction is exempt everywhere or nowhere.
// Only the EU sale to a tax number (2) and the sales to a third country (3, 4) are;
// the EU sale to a partner without tax number (5) is taxed at home like a domestic sale.

#include <QString>
#include <QStringList>

namespace qiro::server {

// The system parameter holding the exemption tax code of a direction; empty when the
// direction is taxed.
inline QString exportTypeExemptionParam(qint64 exportType)
{
    if (exportType == 2)
        return QStringLiteral("vat_exemption_eu_tax_id");
    if (exportType == 3 || exportType == 4)
        return QStringLiteral("vat_exemption_export_tax_id");
    return {};
}

// The export-type list's "export" column for a column holding the direction: "y" for
// the exempt ones.
inline QString exportTypeFlagSql(const QString &column)
{
    QStringList exempt;
    for (qint64 type = 1; type <= 7; ++type)
        if (!exportTypeExemptionParam(type).isEmpty())
            exempt << QString::number(type);
    return QStringLiteral("case when %1 in (%2) then 'y' end").arg(column, exempt.join(QStringLiteral(", ")));
}

} // namespace qiro::server
