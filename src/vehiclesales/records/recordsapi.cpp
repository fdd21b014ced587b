#include "vehiclesales/records/recordsapi.h"

#include "shell/runslot.h"

namespace {
const char *const RecordsArea = "vehicle sales records";
}

bool EditTransportationRequest(TTransportationRequestEdit &)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
    return false;
}

void PrintTransportationShipmentOrder(QWidget *, int)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
}

bool ChooseTransportPlaceAddress(TTransportPlaceChoice &)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
    return false;
}

void ShowTransportCompoundImport(QWidget *)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
}

void ShowTransportEndImport(QWidget *)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
}
