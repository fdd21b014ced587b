#pragma once
// Writing a generated price list: the vehicles of the chosen types, their standard and
// optional equipment, packages, notes and codes arranged into nested arrays and handed to the
// macros of a new workbook made from the price-list template. The normal layout goes through
// "Delphi_Write_ST_Type" and "Delphi_Write_ST_Model"; how the template lays the rows out in
// its sheets is the template's business. The transit layout goes through "Delphi_WritePricelist".

#include "plugins/pricelist/ade/adecore.h"

#include <QString>
#include <QVariant>

namespace nuxo {

class TExcelObj;
class TTemplateSourceEngine;

// What the price list says about itself.
struct TPriceListDetails
{
    QString ModelYear;
    QString ValidFrom;
    QString Version;
};

class TExcelTasks
{
public:
    // The name of the extra group that lists the notes.
    static constexpr int kNotesGroupTextId = 1101060;

    TExcelTasks(ade::TActiveDataSpace *space, TExcelObj *excel, TTemplateSourceEngine *templ)
        : DataSpace(space), Excel(excel), Template(templ)
    {
    }

    // "GRS" for gross, "NET" for net prices.
    QString PriceTypeName() const;
    int PriceType() const;

    ade::TActiveDataSpace *DataSpace = nullptr;
    TExcelObj *Excel = nullptr;
    TTemplateSourceEngine *Template = nullptr;
};

// Vehicles in load order. Without any feature group in the data space nothing is written.
void WriteNormalPriceList(TExcelTasks &tasks, ade::TADArray *vehicles, const TPriceListDetails &details);
// The transit layout: the vehicles by drive, one column per type, through "Delphi_WritePricelist".
void WriteTransitPriceList(TExcelTasks &tasks, ade::TADArray *vehicles, const TPriceListDetails &details);

// Row kinds of the transit layout.
enum TTransitRowKind : int { trFeature = 0, trGroup = 1, trHeading = 2, trPackage = 3, trDescription = 4 };

} // namespace nuxo
