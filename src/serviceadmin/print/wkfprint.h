#pragma once
// The repair-order print: the sections of the server-defined format that one copy kind
// adds (customer, service, reclamation), the copies by the prefix's copy texts, the
// labour categories, and the print counted on the server only when it was printed or
// saved as PDF.

#include "documents/print/printvalues.h"

#include <QString>

struct TWorkformPrintRequest;
class TDataSet;

bool do_print_workform(const TWorkformPrintRequest &request);

// The status window of a print and the document language of a format choice: those of
// every print unit.
using TWorkformPrintStatus = TPrintWaitWindow;
inline int WorkformPrintLanguage(int languageId)
{
    return PrintLanguageOrDefault(languageId);
}
