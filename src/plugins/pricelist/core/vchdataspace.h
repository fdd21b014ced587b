#pragma once
// The data space of one vehicle range. Every source (workbook, exchange file, database) fills
// its own, so that two ranges can be compared object by object.

#include "plugins/pricelist/ade/adecore.h"

namespace nuxo {

class TVchDataSpace : public ade::TActiveDataSpace
{
    ADE_CLASS(TVchDataSpace)
public:
    TVchDataSpace();

protected:
    void DefineTables() override;
};

} // namespace nuxo
