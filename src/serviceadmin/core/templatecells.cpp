/*
 * Checks the template's file name and tells which cells and placeholders of the workbook get which
 * output.
 */
#include "serviceadmin/core/templatecells.h"

namespace qiro::serviceadmin {

bool TemplateNameValid(const QString &name)
{
    // The first dot counts, not the last: "report.v2.xls" leaves "v2.xls", six characters, and is
    // refused.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return true;
    QString extension = name.mid(dot + 1);
    // A quoted path ends in a quote after the extension, so xls" is cut back to three characters
    // before the length test.
    if (extension.endsWith(u'"'))
        extension.chop(1);
    return extension.size() == 3;
}

const std::vector<TFabCell> &FabReportCells()
{
    // The panel beaters' and painters' net labour go beside the mechanics' (K16, L16),
    // as their hours stand beside the mechanics' hours in row 15.
    static const std::vector<TFabCell> cells = {
        {"J6", "opened_inv_wkf", true},
        {"J7", "closed_insurance_wkf", true},
        {"J8", "closed_not_insurance_wkf", true},
        {"J9", "closed_self_wkf", true},
        {"J10", "closed_guar_wkf", true},
        {"J15", "inv_hours_szerelo", false},
        {"K15", "inv_hours_lakatos", false},
        {"L15", "inv_hours_fenyezo", false},
        {"J16", "inv_netto_lab_szerelo", false},
        {"K16", "inv_netto_lab_lakatos", false},
        {"L16", "inv_netto_lab_fenyezo", false},
        {"J18", "inv_parts", false},
        {"J19", "inv_parts_fenyezo", false},
        {"J24", "inv_hours_karoszeria", false},
        {"J25", "sum_hours_karoszeria", false},
        {"J26", "prodtime_karoszeria", false},
    };
    return cells;
}

char SugPlaceholderKind(const QString &cellText)
{
    // The prefix is exactly ten characters and is compared with letter case; whatever follows it
    // in the cell does not change the kind.
    const QString head = cellText.left(10);
    if (head == QLatin1String("var_sug_f_"))
        return 'f';
    if (head == QLatin1String("var_sug_s_"))
        return 's';
    return 0;
}

} // namespace qiro::serviceadmin
