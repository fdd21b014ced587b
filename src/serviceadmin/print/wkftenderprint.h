#pragma once
// The repair-order tender print: the tender's lines through the server-defined format,
// the totals and the insurer's settlement kept together with the last line.

#include <QString>

struct THeadRec_workform_tender;
class TDataSet;

bool do_print_wkf_tender(const THeadRec_workform_tender &header, TDataSet *items, int workOrderId);

// The text of one field key of the tender print (page number and session values given).
QString TenderFieldText(const THeadRec_workform_tender &header, TDataSet *item, const QString &key, int decimals,
                        int pageNumber);
