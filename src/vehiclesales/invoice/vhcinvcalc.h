#pragma once
// The calculation currency of a vehicle deposit invoice, chosen in the deposit
// calculation dialog and stored on the invoice.

#include <QDateTime>
#include <QString>

// A rate of 0 becomes the currency's daily rate on the date first; true when the dialog
// was confirmed and the value, currency and rate were stored.
bool EditInvCalcCurrency(const QString &ownOrderNumber, int invoiceId, double &value,
                         const QDateTime &rateDate, int &currencyId, double &rate);
