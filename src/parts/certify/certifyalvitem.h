#pragma once
// The certified value of a subcontractor record: asked in a small dialog and written at
// once, as a new certifying record (without a work item) or over an existing one.

#include "controls/zform.h"

#include <QString>

class QPushButton;
class TZCustomNumEdit;

class Tcertify_alv_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcertify_alv_item_frm(QWidget *owner = nullptr);

    TZCustomNumEdit *ne_value = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
};

// The record (recordId 0: a new one, whose id comes back in it) gets the entered value,
// certified, for the subcontractor and invoice number, linked to the invoice when
// invoiceId is above 0. True when the record was written.
bool EditSubcontractorItemValue(int &recordId, int invoiceId, int subcontractorId, const QString &invoiceNumber,
                                double value);
