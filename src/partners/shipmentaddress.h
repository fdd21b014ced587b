#pragma once
// The buyer's shipment addresses ("Szállítási cím"): the addresses of kind "ship" of a
// partner, one chosen for a voucher. The chosen address goes into the memo given as
// postcode and city on one line and the street address on the next.

#include "controls/zform.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class Tship_address_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tship_address_frm(QWidget *owner = nullptr);

    QListWidget *list = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;
    // Lists the partner's shipment addresses, the current one selected.
    void Load(int customerId, int currentId);
    int ChosenId() const;
};

// The memo lines of a shipment address (empty for 0 or an unknown id).
QString ShipmentAddressText(int addressId);
// Opens the chooser for the partner; the chosen address id (0 when cancelled or when the
// partner has none), its text in memo. With no shipment address the message says so.
int ChooseShipmentAddress(QWidget *owner, int customerId, int currentId, const QString &customerText,
                          QPlainTextEdit *memo);
