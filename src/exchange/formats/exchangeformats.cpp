#include "exchange/formats/exchangeformats.h"

#include "exchange/fileformats/fileformatlist.h"

void RegisterExchangeFormats()
{
    RegisterFileFormatList();
}
