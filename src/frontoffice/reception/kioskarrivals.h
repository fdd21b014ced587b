#pragma once
// What both reception kiosks share: the service types they offer, an arrival with or
// without appointment registered on the server with its advisers' task, the promotion
// shown after a ticket, the ticket printed on a receipt page, and the clock and date line.

#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;
class TZCFM_advertisement_frm;

// A service type as the kiosks show it.
struct TKioskServiceType
{
    int id = 0;
    QString name, buttonText1, buttonText2, ticketBottomText, advertFile;
    int buttonId = 0, toleratedIncome = 0, advertSeconds = 0;
    bool scheduled = false;
};

// What one ticket carries; a late ticket adds its two lines above.
struct TKioskTicket
{
    bool late = false;
    QString number, buttonText1, buttonText2, plate, bottomText, dateLine;
    QDateTime appointment, arrival;
};

// The server's answer to an arrival. The ticket number is negative when no ticket can be
// given now (-2 for an appointment: no slot of the plate today).
struct TKioskArrival
{
    int ticketNumber = -1;
    QDateTime appointment, arrival;
    QString customerName;
    double minutesLate = 0;

    // Lateness up to the tolerance, the limit itself included, is on time.
    bool LateFor(const TKioskServiceType &type) const { return minutesLate > type.toleratedIncome; }
};

// The live service types in the current language, by name.
QList<TKioskServiceType> LoadKioskServiceTypes();
// The first service type of the button number in name order, or none.
const TKioskServiceType *KioskServiceTypeOfButton(const QList<TKioskServiceType> &types, int buttonNumber);
// The promotion window of the service type, loaded and kept hidden; none without seconds,
// file or a readable picture.
TZCFM_advertisement_frm *PrepareKioskPromotion(const TKioskServiceType &type);
// A walk-in of the service type, then the advisers' task (asked for whatever the number).
// False when the server refused (the error is shown).
bool RegisterKioskUnscheduledArrival(const TKioskServiceType &type, TKioskArrival &arrival, QWidget *owner);
// An arrival by appointment with the plate as typed, then the advisers' task.
bool RegisterKioskScheduledArrival(const TKioskServiceType &type, const QString &plate, TKioskArrival &arrival,
                                   QWidget *owner);
// "The number is taken, please wait".
void ShowKioskNumberTaken();
// The ticket of an arrival filled from the service type.
TKioskTicket KioskTicketOf(const TKioskServiceType &type, const TKioskArrival &arrival, const QString &plate);
// Prints the ticket straight on the default printer; the print dialog opens when that
// printer is not ready.
void PrintKioskTicket(const TKioskTicket &ticket, QWidget *owner);
// The clock of the kiosks: the database server's time as "H:mm".
QString KioskClockText();
// The lower-cased weekday and this computer's date in the short format.
QString KioskDateLine();
// The appointment time as the screens show it.
QString KioskAppointmentText(const QDateTime &appointment);
