#pragma once
// What the customer-account windows share about their edits.

#include "base/decimal.h"

class QLineEdit;

// The amount typed into an edit: blanks and group separators dropped, a decimal comma
// read as a point; 0 for anything else.
qiro::Decimal AccountTypedAmount(const QLineEdit *edit);
