#pragma once
// What the transport and location dialogs share: the vehicle given by its order number,
// VIN or engine number (one key for the three boxes, the model beside them), and a place
// the vehicle stands at or goes to: a partner chosen from the register or a place typed by
// hand ("Kézzel"), with one of the partner's transport places.

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QLineEdit;
class TZComboEdit;

// The vehicle search (new vehicles, any site) from the text of the box pressed; a choice
// fills the three boxes with their numbers and the common key, and the model; true then.
bool ChooseVhcDialogVehicle(TZComboEdit *pressed, TZComboEdit *orderNo, TZComboEdit *vin, TZComboEdit *motorSerial,
                            QLineEdit *model);
// The model of a new vehicle order.
QString VhcOrderModelName(const QString &basicDataId);

class TVhcPlaceFields : public QObject
{
    Q_OBJECT
public:
    // The boxes are wired: the partner's button and leaving it typed but unchosen run the
    // partner chooser, typing another partner empties the place, the place's button and
    // leaving it without a key (while active says so) run the place chooser, "Kézzel"
    // makes the partner a typed text without a place (no check box: a partner only).
    TVhcPlaceFields(QWidget *dialog, TZComboEdit *customer, QCheckBox *byHand, TZComboEdit *address,
                    std::function<bool()> active);

    TZComboEdit *const customer;
    QCheckBox *const byHand;
    TZComboEdit *const address;
    // After the partner chooser, before the place chooser (the transport's payer rule).
    std::function<void()> afterCustomerChosen;

    int customerKey() const;
    void chooseCustomer();
    void chooseAddress();
    // The check box's handler (also after it was set by the program).
    void applyByHand();
    // A stored place: the typed text or the partner's name and key, the place's name and key.
    void load(const QString &typed, const QString &customerName, int customerId, const QString &addressName,
              int addressId);
    // The partner's key, else a typed place, and a text.
    bool given() const;
    QVariant customerOrNull() const;
    QVariant typedOrNull() const;
    QVariant addressOrNull() const;

private:
    QWidget *m_dialog;
    std::function<bool()> m_active;
};

// The partner chooser on a combo edit with its typed text: the chosen partner's name and key.
void ChooseVhcDialogCustomer(TZComboEdit *edit);
// A partner's name and key on a combo edit.
void ShowVhcDialogCustomer(TZComboEdit *edit, int customerId);
