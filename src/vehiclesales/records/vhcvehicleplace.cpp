/*
 * Ties the combo edits of a dialog to the choosers that fill them, so that a box's text and the
 * key in its custom value change together. The free functions serve the vehicle boxes and a
 * partner box, while TVhcPlaceFields joins a partner, an optional check box and an address.
 * Choosing a different partner leads on to the address chooser, and an address of another partner
 * switches the partner in turn. A key of 0 stands for nothing chosen, and the OrNull methods hand
 * it on as a null QVariant.
 */
#include "vehiclesales/records/vhcvehicleplace.h"

#include "controls/zcomboedit.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Runs the action when the user leaves the edit for another control of the window (not
// when a chooser or a message takes the focus away).
class VpLeaveFilter : public QObject
{
public:
    // The edit is the filter's parent, so the filter lives as long as the edit and needs no other
    // owner.
    VpLeaveFilter(QWidget *edit, std::function<void()> action) : QObject(edit), m_action(std::move(action))
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // A disabled edit is passed over as well: when applyByHand disables the address, the
            // loss of focus does not open the chooser.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                static_cast<QWidget *>(watched)->isEnabled())
                m_action();
        }
        // False lets the edit handle the event itself afterwards.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

QString VhcOrderModelName(const QString &basicDataId)
{
    return qiro::masterdata::RegisterQueryRow(
               QStringLiteral("select GET_CAR_MODEL_DESC(model_id) MODEL_NAME from vehicle_order where basic_data_id "
                              "= :pBASIC_DATA_ID"),
               {{QStringLiteral("pBASIC_DATA_ID"), basicDataId}})
        .value(QStringLiteral("MODEL_NAME"))
        .toString();
}

bool ChooseVhcDialogVehicle(TZComboEdit *pressed, TZComboEdit *orderNo, TZComboEdit *vin, TZComboEdit *motorSerial,
                            QLineEdit *model)
{
    // The search starts from the text of the box whose button was pressed.
    QString order = pressed == orderNo ? orderNo->text() : QString();
    QString vinText = pressed == vin ? vin->text() : QString();
    QString motor = pressed == motorSerial ? motorSerial->text() : QString();
    QString key;
    // The search works on local copies, so a cancelled one leaves the boxes, their key and the
    // model as they were.
    if (!ChooseVhcRecordVehicle(1, order, motor, key, &vinText, true))
        return false;
    orderNo->setText(order);
    vin->setText(vinText);
    motorSerial->setText(motor);
    for (TZComboEdit *e : {orderNo, vin, motorSerial})
        e->SetCustomValue(key);
    model->setText(VhcOrderModelName(key));
    return true;
}

void ChooseVhcDialogCustomer(TZComboEdit *edit)
{
    int id = edit->CustomValue().toInt();
    // The id goes in as the current key and comes back as the chosen one; without a positive id
    // the old key stays.
    if (ChooseCustomer(id, edit, nullptr, nullptr, false, false) && id > 0)
        edit->SetCustomValue(id);
}

void ShowVhcDialogCustomer(TZComboEdit *edit, int customerId)
{
    DisplayCustomer(customerId, 0, edit, nullptr, nullptr, nullptr, nullptr, true);
    edit->SetCustomValue(customerId);
}

TVhcPlaceFields::TVhcPlaceFields(QWidget *dialog, TZComboEdit *customerEdit, QCheckBox *byHandBox,
                                 TZComboEdit *addressEdit, std::function<bool()> active)
    : QObject(dialog), customer(customerEdit), byHand(byHandBox), address(addressEdit), m_dialog(dialog),
      m_active(std::move(active))
{
    // A typed place is only text.
    WireVhcRecordCombo(
        customer, [this] { chooseCustomer(); }, [this] { return byHand && byHand->isChecked(); });
    // Another partner typed: the place goes.
    connect(customer, &QLineEdit::textEdited, this, [this] {
        address->clear();
        address->SetCustomValue(0);
    });
    // Typed text no longer matches a chosen address, so its key goes. textEdited comes from the
    // user's typing and not from setText, which lets load and chooseAddress write texts without
    // losing the key.
    connect(address, &QLineEdit::textEdited, address, [this] { address->SetCustomValue(0); });
    connect(address, &TZComboEdit::OnButtonClick, this, [this] { chooseAddress(); });
    new VpLeaveFilter(address, [this] {
        // An empty m_active counts as active, and an address that already has a key is not asked
        // for again.
        if (address->CustomValue().toInt() == 0 && (!m_active || m_active()))
            chooseAddress();
    });
    if (byHand)
        connect(byHand, &QCheckBox::clicked, this, [this] { applyByHand(); });
}

int TVhcPlaceFields::customerKey() const
{
    return customer->CustomValue().toInt();
}

void TVhcPlaceFields::chooseCustomer()
{
    // The old key decides whether an address is asked for: going from 12 to 15 opens the address
    // chooser, choosing 12 again or cancelling does not.
    const int before = customerKey();
    ChooseVhcDialogCustomer(customer);
    // Runs after a cancelled choice too, so the handler must cope with an unchanged partner.
    if (afterCustomerChosen)
        afterCustomerChosen();
    if (customerKey() != before && customerKey() > 0)
        chooseAddress();
}

void TVhcPlaceFields::chooseAddress()
{
    TTransportPlaceChoice choice;
    choice.owner = m_dialog;
    choice.customerId = customerKey();
    choice.addressId = address->CustomValue().toInt();
    choice.customerName = customer->text();
    if (!ChooseTransportPlaceAddress(choice))
        return;
    address->setText(choice.addressName);
    address->SetCustomValue(choice.addressId);
    // A place of another partner brings its partner along (the place stays).
    if (choice.customerId > 0 && choice.customerId != customerKey())
        ShowVhcDialogCustomer(customer, choice.customerId);
}

void TVhcPlaceFields::applyByHand()
{
    // Without a check box this is false, and the partner's button and the address stay usable.
    const bool typed = byHand && byHand->isChecked();
    customer->SetButtonVisible(!typed);
    if (typed) {
        // Only the key goes; the text in the partner box stays as the typed place.
        customer->SetCustomValue(0);
        address->clear();
        address->SetCustomValue(0);
    }
    address->setEnabled(!typed);
}

void TVhcPlaceFields::load(const QString &typed, const QString &customerName, int customerId,
                           const QString &addressName, int addressId)
{
    // Texts before keys, the partner before its place: nothing loaded is cleared.
    customer->setText(typed.isEmpty() ? customerName : typed);
    customer->SetCustomValue(customerId);
    address->setText(addressName);
    address->SetCustomValue(addressId);
    if (byHand)
        byHand->setChecked(!typed.isEmpty());
    // setChecked does not emit clicked, so the handler is called here. With a typed text and
    // customerId 12 it puts the key back to 0 and empties the address: the typed text wins over a
    // stored partner.
    applyByHand();
    if (!typed.isEmpty())
        customer->setText(typed);
}

bool TVhcPlaceFields::given() const
{
    // Blanks do not count as a text: a ticked check box with only spaces beside it gives false,
    // and so does a key whose text was emptied.
    return (customerKey() != 0 || (byHand && byHand->isChecked())) && !customer->text().trimmed().isEmpty();
}

QVariant TVhcPlaceFields::customerOrNull() const
{
    return customerKey() > 0 ? QVariant(customerKey()) : QVariant();
}

QVariant TVhcPlaceFields::typedOrNull() const
{
    return byHand && byHand->isChecked() ? QVariant(customer->text()) : QVariant();
}

QVariant TVhcPlaceFields::addressOrNull() const
{
    const int key = address->CustomValue().toInt();
    return key > 0 ? QVariant(key) : QVariant();
}
