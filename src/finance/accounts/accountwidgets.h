#pragma once
// What the customer-account windows share about their edits.

#include "base/decimal.h"

class QLineEdit;
class QWidget;
class TZComboEdit;

// The amount typed into an edit: blanks and group separators dropped, a decimal comma
// read as a point; 0 for anything else.
qiro::Decimal AccountTypedAmount(const QLineEdit *edit);
// A partner box also searches, as its button does, when it is left with a text and no
// partner (customerId 0), other than towards exit.
void SearchPartnerOnLeave(TZComboEdit *edit, int &customerId, QWidget *exit);
