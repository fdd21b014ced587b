#pragma once
// What both reception kiosks share: the service types they offer, an arrival with or
// without appointment registered on the server with its advisers' task, the promotion
// shown after a ticket, the ticket printed on a receipt page, and the clock and date line.

#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class QKeyEvent;
class QTimer;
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
// The key the attendant closes a kiosk with (the touch terminal has no close control).
bool IsKioskCloseKey(const QKeyEvent *event);

// The window both kiosks are: their service types and promotions, the clock and idle
// timers, an arrival taken through to its promotion, and the attendant's close key.
class TZKioskFormBase : public TZForm
{
    Q_OBJECT
public:
    explicit TZKioskFormBase(QWidget *owner = nullptr);
    ~TZKioskFormBase() override;

    // The promotion window kept for button n, or none.
    TZCFM_advertisement_frm *Promotion(int buttonNumber) const;

    QTimer *timer_time = nullptr, *timer_idle = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Back to the first screen (a number taken, the idle time, a back key).
    virtual void backToStart() = 0;
    // Keeps the promotion of each button number up to the last one.
    void preparePromotions(int lastButton);
    // The arrival registered; true when a ticket is given, after the selected button's
    // promotion (the kiosk hidden meanwhile). No ticket now: the message and the first
    // screen. A scheduled arrival without slot gives false with ticket number -2.
    bool takeUnscheduledArrival(const TKioskServiceType &type, TKioskArrival &arrival);
    bool takeScheduledArrival(const TKioskServiceType &type, const QString &plate, TKioskArrival &arrival);

    QList<TKioskServiceType> m_serviceTypes;
    int m_selectedButton = 0;

private:
    bool ticketGiven(const TKioskArrival &arrival);
    std::array<TZCFM_advertisement_frm *, 9> m_promotions{};
};
