/*
 * Answers both transport file imports with the same not-available notice, naming one shared area
 * text.
 */
#include "vehiclesales/records/recordsapi.h"

#include "shell/runslot.h"

namespace {
const char *const RecordsArea = "vehicle sales records";
}

void ShowTransportCompoundImport(QWidget *)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
}

void ShowTransportEndImport(QWidget *)
{
    qiro::ShowServiceNotAvailable(RecordsArea);
}
