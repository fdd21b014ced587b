#pragma once
// The repair-order print: the sections of the server-defined format that one copy kind
// adds (customer, service, reclamation), the copies by the prefix's copy texts, the
// labour categories, and the print counted on the server only when it was printed or
// saved as PDF.

struct TWorkformPrintRequest;
class TDataSet;

bool do_print_workform(const TWorkformPrintRequest &request);
