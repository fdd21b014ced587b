/*
 * Turns the rows of a VISTA report workbook into named parameters for the server. The caller first
 * reads the column names from row 0, then counts the order rows, then converts each row with those
 * names. The conversion walks the column table and finds each cell by its header, so the order of
 * the columns in the workbook does not matter. Nothing is kept between calls but the constant
 * column table, built at its first use.
 */
#include "vehiclesales/core/vistareportrows.h"

#include "frontoffice/core/checklistworkbook.h"


namespace qiro::vistareport {

using frontoffice::ChecklistCellText;
using frontoffice::ChecklistDateOfCell;

const std::vector<TVistaReportColumn> &VistaReportColumns()
{
    using K = TVistaField;
    // The kind decides how a cell is sent, not the header's wording: ROAR_DATE,
    // CONTRACT_PROCESS_DATE, ORDER_DATE_VER2, PROD_DATE_V2 and BUILD_DATE go as text, while
    // ORDER_DATE goes as a day. The parameters leave in the order of this table.
    static const std::vector<TVistaReportColumn> columns{
        {"ORDER_NO", "pORDER_NO", K::Text},
        {"MODEL 2", "pMODEL2", K::Text},
        {"ORDER_DATE", "pORDER_DATE", K::Date},
        {"ORD_SALES_TYPE", "pDEALER_ORD_TYPE", K::Text},
        {"DEALER_PRIORITY", "pDEALER_PRIORITY", K::Text},
        {"ROAR", "pROAR", K::Text},
        {"ROAR_DATE", "pROAR_DATE", K::Text},
        {"CONTRACT_PROCESS_DATE", "pCONTRACT_PROCESS_DATE", K::Text},
        {"LOCATION", "pLOCATION", K::Text},
        {"PLANT", "pPLANT", K::Text},
        {"STATUS_ORDER", "pSTATUS_ORDER", K::Text},
        {"STATUS_DATE", "pSTATUS_DATE", K::Date},
        {"ORDER_FEASIBLE_IND", "pEOC_FEASIBLE", K::Text},
        {"HOLDEND_DATE", "pHOLDEND_DATE", K::Date},
        {"VIN", "pVIN", K::Vin},
        {"PLAN_BUILD_DATE", "pPLAN_BUILD_DATE", K::Date},
        {"GATE_REL_DATE", "pGATE_REL_DATE", K::Date},
        {"NDC_IN_DATE", "pNDC_IN_DATE", K::Date},
        {"DLR_DELIVERY_DATE", "pDLR_DELIVERY_DATE", K::Date},
        {"ETA_DATE", "petadate", K::Date},
        {"SEGMENTED_BUILD_DATE", "pBUILDSEGMENTEDDATE", K::Date},
        {"BODY", "pBODY", K::Text},
        {"SERIES", "pDERIV", K::Text},
        {"SVP", "pSVP", K::Text},
        {"ENGINE", "pENGINE", K::Text},
        {"TRANSMISSION", "pTRANSMISSION", K::Text},
        {"COLOUR", "pCOLOUR", K::Text},
        {"TRIM", "pTRIM", K::Text},
        {"ORDER_DATE_VER2", "pORDER_DATE_VER2", K::Text},
        {"PROD_DATE_V2", "pPROD_DATE_V2", K::Text},
        {"WLTP_FC_OVERALL", "pwltp_fe_overall", K::Text},
        {"WLTP_FC_LOW", "pwltp_fe_low", K::Text},
        {"WLTP_FC_MED", "pwltp_fe_medium", K::Text},
        {"WLTP_FC_HIGH", "pwltp_fe_high", K::Text},
        {"WLTP_FC_EX_HIGH", "pwltp_fe_extra_high", K::Text},
        {"WLTP_CO2_OVERALL", "pwltp_co2_overall", K::Text},
        {"WLTP_CO2_LOW", "pwltp_co2_low", K::Text},
        {"WLTP_CO2_MED", "pwltp_co2_medium", K::Text},
        {"WLTP_CO2_HIGH", "pwltp_co2_high", K::Text},
        {"WLTP_CO2_EX_HIGH", "pwltp_co2_extra_high", K::Text},
        {"CO2_SOURCE", "pco2_source", K::Text},
        {"OPTION_LIST", "pOPT_LIST", K::Text},
        {"BUILD_DATE", "pASSEMBLYOFFLINEDATE_str", K::Text},
    };
    return columns;
}

QStringList VistaReportHeaders(const QVariantList &headerRow)
{
    QStringList headers;
    for (const QVariant &cell : headerRow) {
        const QString name = ChecklistCellText(cell);
        // A gap ends the header: with A, B, blank, D only A and B are taken. The blank test trims
        // but the name is kept as read, so spaces around it count in the later exact comparison.
        if (name.trimmed().isEmpty() || headers.size() == VistaReportMaxHeaders)
            break;
        headers << name;
    }
    return headers;
}

int FindHeaderColumn(const QString &name, const QStringList &headers, const TVistaWarn &warn)
{
    // The comparison is exact and case-sensitive, and the first of two equal headers wins.
    const int column = int(headers.indexOf(name));
    if (column >= 0)
        return column;
    if (warn)
        warn(QStringLiteral("Header '") + name + QStringLiteral("' not found !"));
    // With 40 headers a missing name gives column 40, one past the last named one (39). Callers
    // read it with value(), which gives an invalid variant when the row is shorter.
    return int(headers.size());
}

int VistaReportOrderRows(const QList<QVariantList> &rows)
{
    int count = 0;
    // Index 0 is the header, and index 9999 is worksheet row 10000, so at most 9999 orders are
    // counted.
    for (int row = 1; row < rows.size() && row < VistaReportLastRow; ++row) {
        if (ChecklistCellText(rows.at(row).value(0)).trimmed().isEmpty())
            break;
        ++count;
    }
    return count;
}

QList<QPair<QString, QVariant>> VistaReportRowParams(const QVariantList &row, const QStringList &headers,
                                                     const TVistaWarn &warn)
{
    const auto textOf = [&](const QString &name) {
        return ChecklistCellText(row.value(FindHeaderColumn(name, headers, warn)));
    };
    QList<QPair<QString, QVariant>> params;
    for (const TVistaReportColumn &c : VistaReportColumns()) {
        const QString header = QString::fromLatin1(c.header), param = QString::fromLatin1(c.param);
        switch (c.kind) {
        case TVistaField::Text:
            params.append({param, textOf(header)});
            break;
        case TVistaField::Vin: {
            // The VIN stands in two columns of the workbook and is joined here into the single
            // parameter, prefix first.
            const QString prefix = textOf(QStringLiteral("VIN_PREFIX"));
            params.append({param, prefix + textOf(header)});
            break;
        }
        case TVistaField::Date: {
            // The column is looked up to test the cell and again to read it (a missing
            // header is named twice); a cell that holds no date is sent as null, never
            // as some other day.
            const bool isDate = ChecklistDateOfCell(row.value(FindHeaderColumn(header, headers, warn))).isValid();
            const QDate read = ChecklistDateOfCell(row.value(FindHeaderColumn(header, headers, warn)));
            const QDate day = isDate ? read : QDate();
            // The null keeps the type QDate, so the parameter is still a date one although it has
            // no value.
            params.append({param, day.isValid() ? QVariant(day) : QVariant(QMetaType(QMetaType::QDate))});
            break;
        }
        }
    }
    return params;
}

} // namespace qiro::vistareport
