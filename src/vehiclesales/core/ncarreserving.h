#pragma once
// The reservation queue of new-vehicle deals without widgets: the 20 columns a user may
// list, the list's statement from its filters (every typed value a named parameter), and
// the checks a reservation passes before it is written, in their order.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct TZColumnDef;

namespace qiro::vhc {

// The queue's column table; each field name is also its alias in the statement. Row 17
// keeps the field name TRANSPORT_DATE_BEGIN for the reservation's end: saved layouts name
// it so.
const std::vector<TZColumnDef> &NcarReservingColumns();
// The built captions chosen by default, in table order; the order number only in the
// window of its own (search mode).
QStringList NcarReservingDefaultFields(bool searchMode);

struct TNcarReservingFilter
{
    QString dealKey, factoryOrderNumber, vin, motorSerial, memo;
    int userId = 0, customerId = 0;
    int priorityFrom = 0, priorityTo = 0;
    // Date pairs: the reservation's date, its begin and its end; an invalid date is no bound.
    QDate reservingFrom, reservingTo, beginFrom, beginTo, endFrom, endTo;
    bool deletedToo = false;
    // The current language's number (index + 1) for the vehicle class's name.
    int language = 1;
};

struct TNcarReservingQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The list's statement for the chosen captions in their order (unknown captions are left
// out). A "to" date bounds the whole of its day.
TNcarReservingQuery BuildNcarReservingSearch(const TNcarReservingFilter &filter, const QStringList &chosenCaptions);

// A reservation as the row dialog holds it when "Rendben" is pressed.
struct TNcarReservingInput
{
    QString dealKey, orderText, userText, customerText;
    int userId = 0, customerId = 0, dealerUserId = 0;
    QDateTime reservingDate, begin, end;
    bool dealerUserShown = false;
    int systemType = 0;
    // The handling user's own day limit (0: none) and the installation's.
    int userMaxDays = 0, maxDays = 0;
    bool queueEnabled = false;
    // The server's date and time now.
    QDateTime now;
};

enum class TNcarReservingRefusal {
    None,
    OrderNumber,
    User,
    Customer,
    ReservingDate,
    Begin,
    End,
    BadPeriod,
    DealerUser,
    DayLimit
};

struct TNcarReservingVerdict
{
    TNcarReservingRefusal refusal = TNcarReservingRefusal::None;
    // For the day limit: the days allowed and the last day allowed.
    int days = 0;
    QDateTime lastAllowed;
};

// The first check the reservation fails, in the dialog's order.
TNcarReservingVerdict CheckNcarReservation(const TNcarReservingInput &in);

// The default end of a new reservation: begin + (days - 1) for a deal known at opening,
// begin + days after a vehicle is picked in the dialog; none (invalid) without a limit.
QDateTime NcarReservingDefaultEnd(const QDateTime &begin, int maxDays, bool pickedInDialog);

} // namespace qiro::vhc
