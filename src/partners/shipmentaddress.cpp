/*
 * Turns a stored shipment address into memo text and lets the user pick one for a voucher through
 * the common chooser. Ids of 0 or below mean no address or no customer and end each call before a
 * query or dialog; the caller's id and memo change together, after a successful choice.
 */
#include "partners/shipmentaddress.h"

#include "masterdata/register/masterregister.h"
#include "partners/customeraddress.h"

#include <QChar>
#include <QPlainTextEdit>
#include <QVariantMap>

using qiro::masterdata::RegisterQueryRow;

namespace {

// The address type of the shipment addresses.
const char kShipmentAddressType[] = "ship";

} // namespace

QString ShipmentAddressText(int addressId)
{
    if (addressId <= 0)
        return QString();
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select cus_postcode, cus_city, cus_address from cus_address where cus_address_id = :id"),
        {{QStringLiteral("id"), addressId}});
    if (r.isEmpty())
        return QString();
    // The trim covers the first line alone, so an empty postcode leaves no leading space before
    // the city.
    return (r.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
            r.value(QStringLiteral("CUS_CITY")).toString())
               .trimmed() +
           QLatin1Char('\n') + r.value(QStringLiteral("CUS_ADDRESS")).toString();
}

int ChooseShipmentAddress(QWidget *owner, int customerId, int currentId, const QString &customerName,
                          const QString &customerAddressText, QStringList &lines, bool showAlways)
{
    // Customer 0 would list every partner's addresses: a voucher's buyer is always one.
    if (customerId <= 0)
        return 0;
    int customer = customerId;
    // Working copy which the chooser replaces with the picked id.
    int address = currentId;
    QString name;
    if (!ChooseCustomerAddress(owner, customer, address, customerName, customerAddressText, name, &lines,
                               QString::fromLatin1(kShipmentAddressType), false, showAlways))
        return 0;
    return address;
}

bool ChooseShipmentAddressInto(QWidget *owner, int customerId, int &addressId, const QString &customerName,
                               QPlainTextEdit *memo)
{
    if (customerId <= 0)
        return false;
    QStringList lines;
    // While addressId is 0 the memo still holds the buyer's own address, so its text is passed on;
    // afterwards an empty text goes instead.
    const int address = ChooseShipmentAddress(owner, customerId, addressId, customerName,
                                              addressId > 0 ? QString() : memo->toPlainText(), lines);
    if (address <= 0)
        return false;
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    addressId = address;
    return true;
}
