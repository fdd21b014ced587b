/*
 * Calls a waiting customer to this computer's desk, shows the queue row and drives the
 * waiting-room displays. InitNextWindow has to run before the dialog is executed, because it finds
 * the workplace and its displays and may already make the call. The shown queue id links the
 * steps: calling sets it, ShowQueueRow loads the row behind it, and refreshDisplays passes it on
 * with the ticket and place number. First and repeated calls both take the same lock beforehand.
 * ZCFMCallCustomer wraps all this and hands the outcome back to its caller.
 */
#include "frontoffice/reception/zcfmnext.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/reception/queuedisplays.h"
#include "masterdata/register/masterregister.h"
#include "rpc/clientidentity.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The built-in texts hold accented letters, so they are decoded as UTF-8 before they serve as the
// default text.
QString nxText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The installation-wide calling lock: one desk at a time calls and drives the displays.
std::unique_ptr<TRecordLock> takeCallingLock(const QString &info)
{
    // Every desk asks for the same key, which is what makes the lock installation-wide. The caller
    // must hold the returned pointer until its work on the displays is finished; a null result
    // means the lock was not obtained and nothing may be called.
    auto lock = std::make_unique<TRecordLock>(QStringLiteral("ZCFM_DISPLAY_LAST"), QStringLiteral("1"), info,
                                              GetLangText(2002439, QString()));
    if (!lock->Locked())
        return nullptr;
    return lock;
}

// Rounds to the nearest minute, so 90 seconds give 2. The result is negative when the second time
// is the earlier one, and empty when either time is missing.
QString minutesBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return QString();
    return QString::number(qRound(from.secsTo(to) / 60.0));
}

} // namespace

// Only builds the widgets; no row is read until InitNextWindow.
TZCFM_Next_frm::TZCFM_Next_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ZCFM_Next_frm"));
    setWindowTitle(nxText(2002446, "Ügyfél kihívás"));
    auto *layout = new QVBoxLayout(this);

    auto *current = new QGroupBox(nxText(2002447, "Aktuális ügyfél"), this);
    auto *currentForm = new QFormLayout(current);
    const auto valueLabel = [current](const char *name) {
        auto *label = new QLabel(current);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const auto withUnit = [current](QLabel *value, int unitId, const char *unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(value);
        row->addWidget(new QLabel(nxText(unitId, unit), current));
        row->addStretch(1);
        return row;
    };
    lbl_ticket = valueLabel("lbl_ticket");
    QFont big = lbl_ticket->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    lbl_ticket->setFont(big);
    lbl_arrival = valueLabel("lbl_arrival");
    lbl_first_call = valueLabel("lbl_first_call");
    lbl_waited = valueLabel("lbl_waited");
    lbl_slot = valueLabel("lbl_slot");
    lbl_late = valueLabel("lbl_late");
    lbl_planned = valueLabel("lbl_planned");
    currentForm->addRow(nxText(2002448, "Sorszám"), lbl_ticket);
    currentForm->addRow(nxText(2002449, "Megérkezés"), lbl_arrival);
    currentForm->addRow(nxText(2002450, "Első kihívás"), lbl_first_call);
    currentForm->addRow(nxText(2002451, "Várakozott"), withUnit(lbl_waited, 2002452, "percet"));
    currentForm->addRow(nxText(2002453, "Időpont"), lbl_slot);
    currentForm->addRow(nxText(2002454, "Késett"), withUnit(lbl_late, 2002452, "percet"));
    currentForm->addRow(nxText(2002455, "Tervezett idő"), withUnit(lbl_planned, 2002456, "óra"));
    layout->addWidget(current);

    auto *order = new QGroupBox(nxText(2002460, "Megrendelés adatai"), this);
    auto *orderForm = new QFormLayout(order);
    const auto readOnlyEdit = [order](const char *name) {
        auto *edit = new QLineEdit(order);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    const auto readOnlyMemo = [order](const char *name) {
        auto *memo = new QPlainTextEdit(order);
        memo->setObjectName(QLatin1String(name));
        memo->setReadOnly(true);
        // Limits the memo to about four lines of text, so long notes scroll instead of stretching
        // the dialog.
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 4);
        return memo;
    };
    e_customer = readOnlyEdit("e_customer");
    e_plate = readOnlyEdit("e_plate");
    e_phone = readOnlyEdit("e_phone");
    m_customer_memo = readOnlyMemo("m_customer_memo");
    e_category = readOnlyEdit("e_category");
    e_motortype = readOnlyEdit("e_motortype");
    e_model = readOnlyEdit("e_model");
    e_prodyear = readOnlyEdit("e_prodyear");
    m_other_memo = readOnlyMemo("m_other_memo");
    orderForm->addRow(nxText(2002414, "Ügyfél"), e_customer);
    orderForm->addRow(nxText(1001301, "Rendszám"), e_plate);
    orderForm->addRow(nxText(4000726, "Telefon"), e_phone);
    orderForm->addRow(nxText(2002416, "Ügyfél kérései"), m_customer_memo);
    orderForm->addRow(nxText(2002415, "Munka típus"), e_category);
    orderForm->addRow(nxText(1000712, "Motortípus"), e_motortype);
    orderForm->addRow(nxText(1003780, "Jármű típusa"), e_model);
    orderForm->addRow(nxText(1004071, "Gyártási év"), e_prodyear);
    orderForm->addRow(nxText(2002417, "Egyébb megegyezett"), m_other_memo);
    layout->addWidget(order);

    auto *buttons = new QHBoxLayout;
    btn_next = NamedButton(this, "btn_next", 2002457, "KÖVETKEZŐ ÜGYFÉL");
    btn_again = NamedButton(this, "btn_again", 2002458, "Újra kihív");
    btn_wkf = NamedButton(this, "btn_wkf", 2002459, "MUNKALAP");
    btn_close = NamedButton(this, "btn_close", 1000142, "Kilép");
    // Stays hidden unless the caller asks for it, see ZCFMCallCustomer.
    btn_wkf->hide();
    buttons->addWidget(btn_next);
    buttons->addWidget(btn_again);
    buttons->addStretch(1);
    buttons->addWidget(btn_wkf);
    buttons->addWidget(btn_close);
    layout->addLayout(buttons);
    connect(btn_next, &QPushButton::clicked, this, &TZCFM_Next_frm::btn_nextClick);
    connect(btn_again, &QPushButton::clicked, this, &TZCFM_Next_frm::btn_againClick);
    // This is the button that accepts the dialog, and only an accepted dialog hands plate, queue
    // id and work order back. The close button rejects it.
    connect(btn_wkf, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // Stored dimensions are applied once all widgets exist.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    FinishCreate();
}

TZCFM_Next_frm::~TZCFM_Next_frm() = default;

// Accepting, rejecting and closing the window all end here, so the window size is saved whichever
// way the user leaves.
void TZCFM_Next_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

QString TZCFM_Next_frm::Plate() const
{
    return e_plate->text();
}

// Without a queue id it only shows the customer this terminal called last today and calls nobody.
// With an id it calls that customer at once, as a first or a repeated call, so merely opening the
// dialog can change the displays.
void TZCFM_Next_frm::InitNextWindow(int queueId)
{
    // This computer's workplace: the first of its terminals with a place number.
    const QVariantMap place = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select min(terminal_id) terminal_id, zcfm_display_id, zcfm_place_num from terminal where "
                       "upper(computer_name) = upper(:pCOmputer) and zcfm_place_num is not null and deleted is null "
                       "group by zcfm_display_id, zcfm_place_num order by 1"),
        {{QStringLiteral("pCOmputer"), GetWindowsComputerName()}});
    // When this computer has no place number the query finds nothing: the ids become 0 and the
    // place stays empty, which btn_nextClick later answers with a warning.
    m_terminalId = place.value(QStringLiteral("TERMINAL_ID")).toInt();
    m_displayId = place.value(QStringLiteral("ZCFM_DISPLAY_ID")).toInt();
    m_placeNumber = place.value(QStringLiteral("ZCFM_PLACE_NUM")).toString().trimmed();
    // The displays are read once per opening and reused for each call made from this dialog.
    m_displays = ReadQueueDisplays(m_displayId);
    if (queueId <= 0) {
        // Sorted with the newest call first, and by the higher queue id when two calls share a
        // time; the first row is the one taken.
        const QVariantMap last = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select q.queue_id from zcfm_queue q where q.call_terminal_id = :pTERMINAL_ID and "
                           "trunc(q.session_start) = trunc(sysdate) order by q.session_start desc, q.queue_id desc"),
            {{QStringLiteral("pTERMINAL_ID"), m_terminalId}});
        m_shownQueueId = last.value(QStringLiteral("QUEUE_ID")).toInt();
        ShowQueueRow();
        return;
    }
    m_shownQueueId = queueId;
    // A request for the next run of btn_nextClick, which passes it to the procedure and then
    // resets it.
    m_queueToCall = queueId;
    // The row is loaded before the call because a repeated call sends the ticket number held in
    // m_ticket, and because the customer's data should be visible even if the lock is not
    // obtained.
    ShowQueueRow();
    const bool calledBefore = qiro::frontoffice::QueueTicketCalled(
        qiro::masterdata::RegisterQueryRow(QStringLiteral("select session_start from zcfm_queue where queue_id = :q"),
                                           {{QStringLiteral("q"), queueId}})
            .value(QStringLiteral("SESSION_START")));
    // A ticket that was called before only has its displays driven again; the calling procedure
    // does not run a second time.
    if (calledBefore)
        btn_againClick();
    else
        btn_nextClick();
}

// Empties the ticket and the work order id along with the fields, so that neither the displays nor
// the caller receives values of an earlier row. The shown queue id is left as it is.
void TZCFM_Next_frm::clearRow()
{
    for (QLabel *label : {lbl_ticket, lbl_arrival, lbl_first_call, lbl_waited, lbl_slot, lbl_late, lbl_planned})
        label->clear();
    for (QLineEdit *edit : {e_customer, e_plate, e_phone, e_category, e_motortype, e_model, e_prodyear})
        edit->clear();
    m_customer_memo->clear();
    m_other_memo->clear();
    m_ticket.clear();
    m_workOrderId = 0;
}

// Clears first, so an id of zero or below, or a row that no longer exists, leaves an empty form
// and not the previous customer.
void TZCFM_Next_frm::ShowQueueRow()
{
    clearRow();
    if (m_shownQueueId <= 0)
        return;
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select q.session_start, q.ticket_number, q.temp_cus_name, q.temp_lic_plate_num, q.temp_model, "
                       "q.temp_motortype, q.temp_cus_tel, q.customer_memo, q.other_memo, q.temp_product_date, "
                       "paramsname('ZCFM_QUEUE_ITEM_CAT', :pLang_id, q.queue_item_cat_id) category, q.schedule_date, "
                       "q.arrival, q.wkf_id, GET_ZCFM_QUE_CAP(q.queue_id, null) cap from zcfm_queue q where q.queue_id "
                       "= :pQUEUE_id"),
        {{QStringLiteral("pQUEUE_id"), m_shownQueueId},
         {QStringLiteral("pLang_id"), qiro::masterdata::RegisterLanguageId()}});
    if (row.isEmpty())
        return;
    // Columns are looked up by their upper-case names, although the statement writes them in lower
    // case.
    const auto v = [&row](const char *name) { return row.value(QLatin1String(name)); };
    const QDateTime arrival = qiro::frontoffice::ScheduleTimeOf(v("ARRIVAL"));
    const QDateTime firstCall = qiro::frontoffice::ScheduleTimeOf(v("SESSION_START"));
    const QDateTime slot = qiro::frontoffice::ScheduleTimeOf(v("SCHEDULE_DATE"));
    const auto longTime = [](const QDateTime &at) {
        return at.isValid() ? qiro::LongTimeText(at.time()) : QString();
    };
    m_ticket = v("TICKET_NUMBER").toString().trimmed();
    lbl_ticket->setText(m_ticket);
    lbl_arrival->setText(longTime(arrival));
    lbl_first_call->setText(longTime(firstCall));
    lbl_slot->setText(longTime(slot));
    // Waiting runs from arrival to first call: arrival at 9:00:00 and a call at 9:10:40 are 640
    // seconds, shown as 11.
    lbl_waited->setText(minutesBetween(arrival, firstCall));
    // Lateness runs from the appointment to the arrival, so a customer due at 10:00 who comes at
    // 9:45 shows -15. Without an appointment the field stays empty.
    lbl_late->setText(minutesBetween(slot, arrival));
    // A missing capacity stays blank, so it cannot be mistaken for a planned time of zero.
    lbl_planned->setText(v("CAP").isNull() ? QString() : qiro::AmountText(v("CAP").toDouble(), 2));
    e_customer->setText(v("TEMP_CUS_NAME").toString());
    e_plate->setText(v("TEMP_LIC_PLATE_NUM").toString().trimmed());
    e_phone->setText(v("TEMP_CUS_TEL").toString());
    m_customer_memo->setPlainText(v("CUSTOMER_MEMO").toString());
    e_category->setText(v("CATEGORY").toString());
    e_motortype->setText(v("TEMP_MOTORTYPE").toString());
    e_model->setText(v("TEMP_MODEL").toString());
    e_prodyear->setText(v("TEMP_PRODUCT_DATE").toString());
    m_other_memo->setPlainText(v("OTHER_MEMO").toString());
    // A row without a work order gives 0, the same value clearRow sets.
    m_workOrderId = v("WKF_ID").toInt();
}

// Sends what the last ShowQueueRow loaded, so the row has to be read before the displays are
// driven.
void TZCFM_Next_frm::refreshDisplays()
{
    RefreshQueueDisplays(m_displays, m_shownQueueId, m_ticket, m_placeNumber);
}

// The lock is held in a local variable to the end of the method, so choosing the customer and
// driving the displays form one step that no other desk can interrupt. The place number is checked
// before the procedure runs, so that no customer is called to an unnamed desk.
void TZCFM_Next_frm::btn_nextClick()
{
    const std::unique_ptr<TRecordLock> lock = takeCallingLock(QStringLiteral("Vyvolávanie"));
    if (!lock)
        return;
    if (m_placeNumber.isEmpty()) {
        AppMessageDlg(nxText(2003102, "Please set your workplace number in menu Administration - Terminal installation"),
                      mtWarning, mbOK);
        return;
    }
    // Passing null instead of a queue id leaves the choice of the customer to the procedure.
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        QStringLiteral("ZCFM_NEXT_CUS"),
        {{QStringLiteral("pTERMINAL_ID"), m_terminalId},
         {QStringLiteral("pQUEUE_ID"), m_queueToCall > 0 ? QVariant(m_queueToCall) : QVariant()}},
        {QStringLiteral("result")});
    m_shownQueueId = out.value(QStringLiteral("result")).toInt();
    // The requested id counts for one call only; the next press asks for the next customer in
    // turn.
    m_queueToCall = 0;
    // A negative result means nobody is waiting. The form is emptied and the displays keep what
    // they show.
    if (m_shownQueueId < 0) {
        AppMessageDlg(nxText(2002444, "Nincsen várakozó ügyfél!"), mtInformation, mbOK);
        clearRow();
        return;
    }
    ShowQueueRow();
    // Paints immediately instead of waiting for the event loop, so the desk sees the new customer
    // before the displays are driven.
    repaint();
    refreshDisplays();
}

// Repeats the call with the values already loaded: the queue row is neither read again nor changed
// here, only the displays are driven.
void TZCFM_Next_frm::btn_againClick()
{
    const std::unique_ptr<TRecordLock> lock = takeCallingLock(nxText(2002445, "Kihívás"));
    if (!lock)
        return;
    refreshDisplays();
}

// The request carries data both ways. Its results are written only after the dialog was accepted;
// on false the caller finds its request unchanged.
bool ZCFMCallCustomer(TQueueCallRequest &request)
{
    TZCFM_Next_frm form(request.owner ? request.owner : QApplication::activeWindow());
    form.btn_wkf->setVisible(request.showRepairOrderButton);
    // Runs before exec, so the call is made and the row is filled by the time the dialog appears.
    // A warning about the lock or the place number can therefore come up before it.
    form.InitNextWindow(request.queueId);
    if (form.exec() != QDialog::Accepted)
        return false;
    request.plate = form.Plate();
    // May differ from the id passed in, because the user can call further customers before
    // accepting.
    request.queueId = form.ShownQueueId();
    request.workOrderId = form.WorkOrderId();
    return true;
}

// For callers that need no result: the request is local, so the plate and ids written into it are
// dropped.
void ShowZCFMNext(int queueId, QWidget *owner)
{
    TQueueCallRequest request;
    request.owner = owner;
    request.queueId = queueId;
    ZCFMCallCustomer(request);
}
