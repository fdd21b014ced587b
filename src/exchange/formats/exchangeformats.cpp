#include "exchange/formats/exchangeformats.h"

void RegisterExchangeFormats() {}
