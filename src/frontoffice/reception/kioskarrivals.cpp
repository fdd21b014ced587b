/*
 * Registers a customer's arrival at a kiosk, shows the promotion prepared for the chosen button
 * and prints the ticket. KioskServiceTypeOfButton leads from a button number to a service type;
 * the take methods of TZKioskFormBase pass that type to the matching Register function, which
 * fills a TKioskArrival from the procedure's results, and hand the arrival to ticketGiven.
 * KioskTicketOf turns type and arrival into the texts that PrintKioskTicket lays out.
 * m_serviceTypes must be loaded before preparePromotions runs, and m_selectedButton set before an
 * arrival is taken.
 */
#include "frontoffice/reception/kioskarrivals.h"
#include "base/clock.h"
#include "base/datetext.h"

#include "base/langtext.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "documents/report/reportunits.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

QString kaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString kaTime(const QDateTime &at)
{
    // An invalid time gives an empty text instead of a placeholder; five past eight is shown as
    // "8:05", without a leading zero.
    return at.isValid() ? at.toString(QStringLiteral("H:mm")) : QString();
}

QString kaWeekday(const QDate &day)
{
    // QDate counts from Monday as 1, so Sunday, 7, falls to the default branch.
    switch (day.dayOfWeek()) {
    case 1:
        return kaText(1011129, "Hétfő");
    case 2:
        return kaText(1011130, "Kedd");
    case 3:
        return kaText(1011131, "Szerda");
    case 4:
        return kaText(1011132, "Csütörtök");
    case 5:
        return kaText(1011133, "Péntek");
    case 6:
        return kaText(1011134, "Szombat");
    default:
        return kaText(1011903, "Vasárnap");
    }
}

// Errors are not caught here: an exception reaches the handler of the Register function that
// called, which then reports the whole arrival as failed.
void kaTask(const QVariant &queueId, const QString &subject)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("ZCFM_INS_NEWCUS_TASK"),
                                      {{QStringLiteral("pQUEUE_ID"), queueId}, {QStringLiteral("pSUBJECT"), subject}});
}

} // namespace

QList<TKioskServiceType> LoadKioskServiceTypes()
{
    QList<TKioskServiceType> types;
    // The rows come sorted by name and then id. That order also decides which type
    // KioskServiceTypeOfButton finds when two of them share a button.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select paramsname('ZCFM_SERVICE_TYPE', :pLangId, service_type_id) name, service_type_id, "
                            "button_text1, button_text2, button_id, scheduled_flg, tolerated_income, ticket_bottom_text, "
                            "advert_seconds, advert_file from zcfm_service_type where deleted is null order by 1, 2"),
             {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()}})) {
        // The map's keys are case-sensitive, so the names are given in upper case although the
        // query writes them in lower case.
        const auto v = [&row](const char *name) { return row.value(QLatin1String(name)); };
        TKioskServiceType t;
        t.id = v("SERVICE_TYPE_ID").toInt();
        t.name = v("NAME").toString();
        t.buttonText1 = v("BUTTON_TEXT1").toString();
        t.buttonText2 = v("BUTTON_TEXT2").toString();
        t.buttonId = v("BUTTON_ID").toInt();
        // Any text other than blanks marks the type as scheduled; the value itself is not
        // examined.
        t.scheduled = !v("SCHEDULED_FLG").toString().trimmed().isEmpty();
        t.toleratedIncome = v("TOLERATED_INCOME").toInt();
        t.ticketBottomText = v("TICKET_BOTTOM_TEXT").toString();
        t.advertSeconds = v("ADVERT_SECONDS").toInt();
        t.advertFile = v("ADVERT_FILE").toString().trimmed();
        types << t;
    }
    return types;
}

const TKioskServiceType *KioskServiceTypeOfButton(const QList<TKioskServiceType> &types, int buttonNumber)
{
    // A type whose BUTTON_ID is null is loaded with buttonId 0, so a search for 0 would find a
    // type that has no button.
    if (buttonNumber <= 0)
        return nullptr;
    const auto type = std::find_if(types.cbegin(), types.cend(),
                                   [buttonNumber](const TKioskServiceType &t) { return t.buttonId == buttonNumber; });
    // The pointer refers to an element of the caller's list. It must not be used after that list
    // is changed or destroyed, so a temporary list must not be passed in.
    return type == types.cend() ? nullptr : &*type;
}

TZCFM_advertisement_frm *PrepareKioskPromotion(const TKioskServiceType &type)
{
    if (type.advertSeconds <= 0 || type.advertFile.isEmpty())
        return nullptr;
    // The unique_ptr deletes the form if the picture cannot be loaded; on success release hands
    // the bare pointer to the caller. A null result thus covers both a type without a promotion
    // and a failed picture. The time is passed in milliseconds, 8 seconds as 8000.
    auto promotion = std::make_unique<TZCFM_advertisement_frm>(QApplication::activeWindow());
    if (!promotion->LoadPicture(type.advertFile, type.advertSeconds * 1000))
        return nullptr;
    return promotion.release();
}

// True means only that the procedures ran: a negative ticket number also returns true and is
// judged later by ticketGiven. On false the arrival may already be partly or fully filled, since
// the task is written last, so callers must check the result before using it.
bool RegisterKioskUnscheduledArrival(const TKioskServiceType &type, TKioskArrival &arrival, QWidget *owner)
{
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("ZCFM_NOT_SCHEDULED_ARRIVAL"), {{QStringLiteral("pSERVICE_TYPE_ID"), type.id}},
            {QStringLiteral("oNEXT_TICKET_NUMBER"), QStringLiteral("oARRIVAL"), QStringLiteral("oQUEUE_ID")});
        // The reset clears an appointment, name or delay left from an earlier customer, which this
        // procedure does not return and the ticket would otherwise show.
        arrival = TKioskArrival();
        arrival.ticketNumber = out.value(QStringLiteral("oNEXT_TICKET_NUMBER")).toInt();
        arrival.arrival = qiro::frontoffice::ScheduleTimeOf(out.value(QStringLiteral("oARRIVAL")));
        kaTask(out.value(QStringLiteral("oQUEUE_ID")),
               kaText(2002479, "Ügyfél megérkezes, sorszám:") + u' ' + QString::number(arrival.ticketNumber) + u'.');
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    return true;
}

bool RegisterKioskScheduledArrival(const TKioskServiceType &type, const QString &plate, TKioskArrival &arrival,
                                   QWidget *owner)
{
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("ZCFM_SCHEDULED_ARRIVAL"),
            {{QStringLiteral("pSERVICE_TYPE_ID"), type.id}, {QStringLiteral("pLIC_PLATE_NUM"), plate}},
            {QStringLiteral("oTICKET_NUMBER"), QStringLiteral("oSCHEDULE_DATE"), QStringLiteral("oARRIVAL"),
             QStringLiteral("oCUS_NAME"), QStringLiteral("oMINUTES_LATE"), QStringLiteral("oQUEUE_ID")});
        // Reset only after the procedure has returned, so an exception from the call itself leaves
        // the caller's arrival as it was.
        arrival = TKioskArrival();
        arrival.ticketNumber = out.value(QStringLiteral("oTICKET_NUMBER")).toInt();
        arrival.appointment = qiro::frontoffice::ScheduleTimeOf(out.value(QStringLiteral("oSCHEDULE_DATE")));
        arrival.arrival = qiro::frontoffice::ScheduleTimeOf(out.value(QStringLiteral("oARRIVAL")));
        arrival.customerName = out.value(QStringLiteral("oCUS_NAME")).toString();
        arrival.minutesLate = out.value(QStringLiteral("oMINUTES_LATE")).toDouble();
        kaTask(out.value(QStringLiteral("oQUEUE_ID")),
               kaText(2002479, "Ügyfél megérkezes, sorszám:") + u' ' + QString::number(arrival.ticketNumber) +
                   kaText(2002484, ". Megegyzett időpont:") + u' ' + KioskAppointmentText(arrival.appointment) +
                   QStringLiteral(", ") + plate + QStringLiteral(", ") + arrival.customerName);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    return true;
}

void ShowKioskNumberTaken()
{
    AppMessageDlg(kaText(2002478, "Sorszám foglalt, várjon kérem"), mtInformation, mbOK);
}

TKioskTicket KioskTicketOf(const TKioskServiceType &type, const TKioskArrival &arrival, const QString &plate)
{
    TKioskTicket ticket;
    // An unscheduled arrival has no valid appointment and can therefore never be printed as late;
    // LateFor is asked only when there is one.
    ticket.late = arrival.appointment.isValid() && arrival.LateFor(type);
    ticket.number = QString::number(arrival.ticketNumber);
    ticket.buttonText1 = type.buttonText1;
    ticket.buttonText2 = type.buttonText2;
    ticket.bottomText = type.ticketBottomText;
    ticket.plate = plate;
    ticket.appointment = arrival.appointment;
    ticket.arrival = arrival.arrival;
    ticket.dateLine = KioskDateLine();
    return ticket;
}

void PrintKioskTicket(const TKioskTicket &ticket, QWidget *owner)
{
    using qiro::report::TBand;
    qiro::report::TZBandReport report;
    // A receipt roll: 65.9 mm wide, the late ticket longer for its two lines.
    report.PageSizeMm = QSizeF(65.9, ticket.late ? 84.9 : 71.4);
    report.MarginsMm = QMarginsF(5, 0, 5, 0);
    // The 10 is the sum of the left and right margins set above; a change of margin has to be
    // repeated here.
    const int width = int(qiro::report::MmToUnits(65.9 - 10));
    TBand band;
    int y = 0;
    // Each call places one text at y and moves y down by its height. An empty text takes its
    // height too, so a ticket without a plate or an appointment keeps the same layout. The calls
    // must stay in printing order.
    const auto line = [&](const QString &text, int points, int height) {
        band.elements << qiro::report::TextElement(QRect(0, y, width, height), text, points, false, 2);
        y += height;
    };
    // The two extra lines add 22 + 20 = 42 units, which is why the page size above also depends on
    // ticket.late.
    if (ticket.late) {
        line(kaText(2002491, "Késő megerkezés"), 12, 22);
        line(kaText(2002492, "Keresse a servis asistenst"), 11, 20);
    }
    line(kaText(2002490, "Az Ön sorszáma"), 10, 18);
    line(ticket.number, 48, 70);
    line(ticket.buttonText1, 12, 20);
    line(ticket.buttonText2, 12, 20);
    line(ticket.plate, 8, 14);
    line(ticket.appointment.isValid() ? kaText(2002481, "időpont") + u' ' + kaTime(ticket.appointment) : QString(), 8, 14);
    line(kaText(2002480, "megérkezés") + u' ' + kaTime(ticket.arrival), 8, 14);
    // The bottom text wraps within the band, with room for the lines it needs.
    QString wrapped;
    int wrappedHeight = 0;
    // The text is measured with the font of an 8-point element because it is printed at 8 points
    // below; another size here would give the wrong breaks and height. A short or empty text still
    // takes 14 units.
    qiro::report::WrapLabelText(qiro::report::CurrentTextMeasurer(),
                                qiro::report::TextElement(QRect(), QString(), 8).font, ticket.bottomText, width, wrapped,
                                wrappedHeight);
    line(wrapped, 8, std::max(14, wrappedHeight));
    line(ticket.dateLine, 8, 14);
    band.height = y;
    bool given = false;
    // Supplies the single band once and then reports the end of the data; without the flag the
    // report would never finish. The lambdas hold references to local variables, so the report can
    // run only while this function has not returned.
    report.NeedData = [&band, &given](TBand &out) {
        if (given)
            return false;
        out = band;
        given = true;
        return true;
    };
    // Clears the flag so that a further run of the same report, such as printing after a preview,
    // gets the band again instead of coming out empty.
    report.BeforePrint = [&given] { given = false; };
    int printer = -1, printCount = 0, previewCount = 0, exportCount = 0;
    // The active window is preferred as the parent; owner serves when the application has none.
    ShowChoosePrinter(QApplication::activeWindow() ? QApplication::activeWindow() : owner, printer, true, false, true,
                      printCount, previewCount, exportCount, &report, 0, false, 1, kaText(2002490, "Az Ön sorszáma"),
                      QString());
}

QString KioskClockText()
{
    // The time comes from the server, not from the kiosk's own clock. Without a data module the
    // text is empty.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? kaTime(dm->GetServerDateTime()) : QString();
}

QString KioskDateLine()
{
    const QDate today = qiro::ClockToday();
    // The weekday texts are capitalised, so the name is lowered for use within the line.
    return kaWeekday(today).toLower() + u' ' + qiro::ShortDateText(today);
}

QString KioskAppointmentText(const QDateTime &appointment)
{
    // Only the time of day is used; the date of the appointment is dropped.
    return qiro::LongTimeText(appointment.time());
}

bool IsKioskCloseKey(const QKeyEvent *event)
{
    // The modifiers must match exactly, so Ctrl+Shift+Q with Alt held as well does not close the
    // form.
    return event->key() == Qt::Key_Q && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

TZKioskFormBase::TZKioskFormBase(QWidget *owner)
    : TZForm(owner), timer_time(new QTimer(this)), timer_idle(new QTimer(this))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The timers get their intervals here but are not started. timer_idle repeats every 20 seconds
    // once started, so it has to be restarted on activity to keep the form from going back to the
    // start. Both timers are children of the form and are deleted with it.
    timer_time->setInterval(5000);
    timer_idle->setInterval(20000);
    connect(timer_idle, &QTimer::timeout, this, [this] { backToStart(); });
}

TZKioskFormBase::~TZKioskFormBase() = default;

TZCFM_advertisement_frm *TZKioskFormBase::Promotion(int buttonNumber) const
{
    // Buttons count from 1, so element 0 is never returned; a number outside the array gives null,
    // like a button without a promotion.
    return buttonNumber >= 1 && buttonNumber < int(m_promotions.size()) ? m_promotions[size_t(buttonNumber)] : nullptr;
}

void TZKioskFormBase::preparePromotions(int lastButton)
{
    for (int n = 1; n <= lastButton && n < int(m_promotions.size()); ++n) {
        // The old form is deleted and its entry cleared before a new one is tried, so a repeated
        // call leaks nothing and a button that lost its promotion ends up with null. A lastButton
        // beyond the array is cut off by the loop condition.
        delete m_promotions[size_t(n)];
        m_promotions[size_t(n)] = nullptr;
        if (const TKioskServiceType *type = KioskServiceTypeOfButton(m_serviceTypes, n))
            m_promotions[size_t(n)] = PrepareKioskPromotion(*type);
    }
}

bool TZKioskFormBase::ticketGiven(const TKioskArrival &arrival)
{
    // A negative number stands for no ticket: the customer is told, the form returns to its start,
    // and false keeps the caller from going on to print.
    if (arrival.ticketNumber < 0) {
        ShowKioskNumberTaken();
        backToStart();
        return false;
    }
    if (TZCFM_advertisement_frm *promotion = Promotion(m_selectedButton)) {
        // The form is set to stay on top of other windows and would cover the promotion, so it is
        // hidden while that is shown.
        hide();
        promotion->ShowWithTimer();
        show();
    }
    return true;
}

bool TZKioskFormBase::takeUnscheduledArrival(const TKioskServiceType &type, TKioskArrival &arrival)
{
    // ticketGiven runs only after a successful registration; a failed one has already shown its
    // error.
    return RegisterKioskUnscheduledArrival(type, arrival, this) && ticketGiven(arrival);
}

bool TZKioskFormBase::takeScheduledArrival(const TKioskServiceType &type, const QString &plate, TKioskArrival &arrival)
{
    // -2 is returned as false without a message and without going back to the start. The arrival
    // keeps the number, so the caller can tell this case from the others; other negative numbers
    // are handled by ticketGiven.
    if (!RegisterKioskScheduledArrival(type, plate, arrival, this) || arrival.ticketNumber == -2)
        return false;
    return ticketGiven(arrival);
}

void TZKioskFormBase::keyPressEvent(QKeyEvent *event)
{
    // The close key is caught before the base class sees it; other keys are passed on so that
    // their usual handling stays.
    if (IsKioskCloseKey(event)) {
        reject();
        return;
    }
    TZForm::keyPressEvent(event);
}
