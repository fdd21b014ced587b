/*
 * Keeps one replaceable chooser for each record kind and runs it through the shared slot runner,
 * which also gets the name of the area that fills it.
 */
#include "shell/recordchoosers.h"

#include "base/serviceslots.h"
#include "shell/runslot.h"

#include <iterator>

bool TChosenRecord::HasKey() const
{
    if (key.isNull())
        return false;
    // A numeric key counts only above zero, so 0 and -1 mean no record; another type counts when
    // its text is not empty.
    if (key.typeId() == QMetaType::Int || key.typeId() == QMetaType::LongLong || key.typeId() == QMetaType::Double)
        return key.toLongLong() > 0;
    return !key.toString().isEmpty();
}

TRecordChooser &RecordChooserHook(TRecordKind kind)
{
    // Rows follow the order of TRecordKind, as the kind is the index.
    static TRecordChooser hooks[rkCount];
    static const char *const kinds[rkCount] = {"rkRepairOrder", "rkNewVehicleDeal", "rkUsedVehicleDeal",
                                               "rkNegotiation", "rkVehicle",        "rkFiling",
                                               "rkArticle",     "rkDeliveryNote"};
    QIRO_NOTE_SLOTS(hooks, kinds);
    return hooks[kind];
}

bool ChooseRecord(TRecordKind kind, QWidget *owner, const QString &search, TChosenRecord &chosen)
{
    static const char *const areas[rkCount] = {"serviceadmin", "vehicles", "vehicles", "vehiclesales",
                                               "vehicles",     "crm",      "parts",    "parts"};
    return qiro::RunSlot(RecordChooserHook(kind), areas[kind], false, owner, search, chosen);
}
