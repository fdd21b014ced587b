#pragma once
// The buyer's shipment addresses: the addresses of kind "ship" of a partner, one chosen
// for a voucher through the common customer address chooser. An address's lines are the
// postcode and city on one line and the street address on the next.

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

// The memo lines of a shipment address (empty for 0 or an unknown id).
QString ShipmentAddressText(int addressId);
// Opens the chooser on the partner's shipment addresses, positioned on currentId; the
// chosen address id, its lines put into lines. 0 when nothing was chosen: after Cancel the
// lines are empty, when the partner has no shipment address (the message says so) they
// stay as they were. Without showAlways a single address is taken unasked.
int ChooseShipmentAddress(QWidget *owner, int customerId, int currentId, const QString &customerName,
                          const QString &customerAddressText, QStringList &lines, bool showAlways = true);
// For a voucher whose memo shows the buyer's address until a shipment address takes its
// place: true when an address was chosen (its id in addressId, its lines in the memo);
// Cancel leaves both as they were.
bool ChooseShipmentAddressInto(QWidget *owner, int customerId, int &addressId, const QString &customerName,
                               QPlainTextEdit *memo);
