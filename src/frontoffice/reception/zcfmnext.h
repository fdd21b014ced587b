#pragma once
// "Ügyfél kihívás": a reception place calls its next waiting customer (or the one the
// caller names), sees the ticket and the order, and the LED displays announce ticket and
// place; "Újra kihív" announces the shown customer again. A call and its display update
// run under one installation-wide lock, so that two desks never write the displays at the
// same time.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
struct TQueueCallRequest;

class TZCFM_Next_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_Next_frm(QWidget *owner = nullptr);
    ~TZCFM_Next_frm() override;

    // Reads this computer's workplace and its displays; with a queue row, shows it and
    // calls it (again, when it was called before); without one, shows the customer this
    // desk called last today.
    void InitNextWindow(int queueId);
    void ShowQueueRow();
    void btn_nextClick();
    void btn_againClick();

    int ShownQueueId() const { return m_shownQueueId; }
    QString TicketNumber() const { return m_ticket; }
    QString Plate() const;
    int WorkOrderId() const { return m_workOrderId; }
    int TerminalId() const { return m_terminalId; }
    QString PlaceNumber() const { return m_placeNumber; }

    // "Aktuális ügyfél".
    QLabel *lbl_ticket = nullptr, *lbl_arrival = nullptr, *lbl_first_call = nullptr, *lbl_waited = nullptr,
           *lbl_slot = nullptr, *lbl_late = nullptr, *lbl_planned = nullptr;
    // "Megrendelés adatai".
    QLineEdit *e_customer = nullptr, *e_plate = nullptr, *e_phone = nullptr, *e_category = nullptr,
              *e_motortype = nullptr, *e_model = nullptr, *e_prodyear = nullptr;
    QPlainTextEdit *m_customer_memo = nullptr, *m_other_memo = nullptr;
    TZButton *btn_next = nullptr, *btn_again = nullptr, *btn_close = nullptr, *btn_wkf = nullptr;

protected:
    void done(int result) override;

private:
    void clearRow();
    void refreshDisplays();
    int m_terminalId = 0, m_displayId = 0;
    QString m_placeNumber;
    QList<QVariantMap> m_displays;
    int m_shownQueueId = 0, m_queueToCall = 0, m_workOrderId = 0;
    QString m_ticket;
};

// The window for the request; true when it was closed with "MUNKALAP", the request then
// holding the shown plate, queue row and its repair order.
bool ZCFMCallCustomer(TQueueCallRequest &request);
// The window for the queue row (0: none given), without "MUNKALAP".
void ShowZCFMNext(int queueId, QWidget *owner = nullptr);
