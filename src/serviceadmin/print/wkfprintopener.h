#pragma once
// The repair-order print filled from the server's rows of a repair order (the copy kinds
// "customer", "service", "reclamation"); until the repair-order window's print action
// fills the head itself, the program and the launcher print through this.

#include <QString>

struct THeadRec_Workform;

// The head of the print from the repair order's rows; false when there is no such order.
bool FillWorkformPrintHeader(int workOrderId, THeadRec_Workform &header);
// A PDF path saves a customer copy as that file instead of printing it.
bool PrintWorkformFromServer(int workOrderId, const QString &kind, const QString &pdfPath = QString());
