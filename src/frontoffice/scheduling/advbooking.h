#pragma once
// One advance booking ("Adv. Booking"): the work type, the service adviser and the
// appointment, the customer's notes, the vehicle and the payer, owner and ordering
// customer, saved together with the vehicle in one call and read back; the "Jobs" page
// only once the booking is saved. A booking that became a repair order or was cancelled
// is shown but cannot be saved.

#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZMemo;
class TZPageControl;
class TZRpcClientDBDataset;
class TZTabSheet;
class TZcxGrid;
class TZcxGridDBTableView;
struct TAdvBookingEdit;

class TADV_BOOKING_FRM : public TZForm
{
    Q_OBJECT
public:
    TADV_BOOKING_FRM(TAdvBookingEdit &request, QWidget *owner = nullptr);
    ~TADV_BOOKING_FRM() override;

    TZPageControl *PageControl1 = nullptr;
    TZTabSheet *ts_basedata = nullptr, *ts_jobs = nullptr;
    QComboBox *cdb_worktype = nullptr;
    QLineEdit *de_credate = nullptr;
    QLineEdit *e_user = nullptr;
    QComboBox *cdb_foreman = nullptr;
    // The appointment: its day (set by the adviser's scheduling) and a time that may be typed.
    QLineEdit *de_note = nullptr;
    QTimeEdit *dp_note = nullptr;
    TZMemo *m_usernotes = nullptr;
    // The vehicle and the customers.
    QLineEdit *e_licplate = nullptr, *e_vin = nullptr, *ce_model = nullptr, *e_orderno = nullptr;
    QLabel *l_orderno = nullptr;
    TZButton *b_car = nullptr;
    QLineEdit *e_payer = nullptr, *e_owner = nullptr, *e_order = nullptr;
    TZButton *b_payer = nullptr, *b_owner = nullptr, *b_order = nullptr;
    TZButton *b_advisor = nullptr, *b_workers = nullptr, *b_ok = nullptr, *b_close = nullptr,
             *b_storno = nullptr;
    QLineEdit *e_status = nullptr, *e_wkf_number = nullptr;
    TZcxGrid *g_job_grid = nullptr;
    TZcxGridDBTableView *g_job = nullptr;

    int BookingId() const { return m_bookingId; }
    int Status() const { return m_status; }
    bool Editable() const { return m_editable; }
    bool Changed() const { return m_changed; }
    int CarId() const { return m_carId; }
    int PayerId() const { return m_payerId; }

    // The booking read again into the window.
    void read_head();
    // The booking and its vehicle written; false (the window keeps its values) on a refusal.
    bool write_head();
    void setstatus(int newStatus);
    void button_enabled();
    void b_okClick();
    void b_storno_1Click();
    // "Advisor sch": the adviser's appointment on the advisers' calendar, read back and saved.
    void b_advisorClick();
    void read_car(int carId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void b_carClick();
    void chooseCustomer(QLineEdit *edit, int &id);
    void loadJobs();

    TAdvBookingEdit &m_request;
    int m_bookingId = 0, m_wkfId = 0, m_status = 1, m_recorder = 0;
    int m_carId = 0, m_payerId = 0, m_ownerId = 0, m_orderId = 0, m_brandId = 0;
    int m_payerVer = 0, m_ownerVer = 0;
    QString m_modell, m_equipment, m_body;
    QDate m_noteDay;
    bool m_editable = true, m_changed = false, m_busy = false, m_adviserGiven = false;
    QString m_plateSeparator;
    std::unique_ptr<TZRpcClientDBDataset> q_job;
    std::unique_ptr<TDataSource> ds_job;

    friend bool EditAdvBooking(TAdvBookingEdit &request);
};

// The booking window modally; true when a new booking was saved or anything was written.
// False without a window when the user gave up on a booking locked elsewhere.
bool EditAdvBooking(TAdvBookingEdit &request);
