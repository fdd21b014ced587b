#pragma once
// The system object and the four tables every data space registers: SYSTEM, ARRAY, COMPARE
// and LOG.

#include "plugins/pricelist/ade/adecore.h"

namespace ade {

class TADOSystem : public TADObject
{
    ADE_CLASS(TADOSystem)
public:
    // 2: the number of objects of the data space; 3: its environment's class name.
    QVariant GetCalculatedValue(int fieldIndex) override;
};

void RegisterSystemTables(TActiveDataSpace &space);

// The ARRAY table's definition; a descendant of TADArray registers its own table of this
// shape with its own filter class.
QList<TLogFieldDef> ArrayTableFields(const TADClass *filterClass);

} // namespace ade
