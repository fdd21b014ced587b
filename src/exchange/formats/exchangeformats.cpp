/*
 * Chains the registration calls of the file format list and audit exports.
 */
#include "exchange/formats/exchangeformats.h"

#include "exchange/fileformats/fileformatlist.h"
#include "exchange/reports/auditexports.h"

void RegisterExchangeFormats()
{
    RegisterFileFormatList();
    RegisterAuditExports();
}
