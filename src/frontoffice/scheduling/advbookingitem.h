#pragma once
// One appointment of a service adviser for an advance booking ("Előjegyzés adatai"): the
// adviser, from and to, a description (the licence plate while the booking button shows),
// a memo and the work type. An appointment without a booking makes a minimal booking from
// the typed plate and the chosen vehicle first, or the full booking window records one.

#include "controls/zform.h"

#include <QColor>
#include <QDateTime>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class TZButton;

struct TAdvBookingScheduleItemArgs
{
    QWidget *owner = nullptr;
    QString adviserName, description, memo;
    int adviserId = 0;
    // A customer type the adviser is chosen from; below 0 the adviser is fixed.
    int adviserGroupId = 0;
    int carId = 0;
    // In and out: the booking (0: none yet).
    int bookingId = 0;
    int mode = 0; // 0 new, 1 modify, 2 view
    int workTypeId = 0;
    QDateTime start, end;
    bool flag = false;
    bool hideBookingButton = false;
    // In and out: the schedule entry.
    QString entryId;
    QString volmState;
    QColor volmColor;
};

class Tschedule_advance_booking_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tschedule_advance_booking_item_frm(TAdvBookingScheduleItemArgs &args, QWidget *owner = nullptr);

    QLineEdit *ce_worker = nullptr;
    TZButton *b_worker = nullptr;
    QDateEdit *datefrom = nullptr, *dateto = nullptr;
    QTimeEdit *timefrom = nullptr, *timeto = nullptr;
    QLineEdit *ebx_description = nullptr;
    TZButton *b_description = nullptr;
    QPlainTextEdit *memo = nullptr;
    QComboBox *dbcb_job_type = nullptr;
    TZButton *ZButton1 = nullptr;
    QLabel *l_volm_state = nullptr;
    QLineEdit *e_volm_state = nullptr;
    TZButton *b_volm_datas = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int AdviserId() const { return m_adviserId; }
    int BookingId() const { return m_bookingId; }
    int CarId() const { return m_carId; }
    QString EntryId() const { return m_entryId; }
    // "&Rendben": the booking when it has none, then the appointment; false (the dialog
    // stays open with its values) when a check or a write failed.
    bool btn_OkClick();
    // "Előjegyzés Szerkesztése": the booking in its window, read back when saved.
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ZFormShow();
    void ce_workerButtonClick();
    void ebx_descriptionButtonClick();
    void loadBooking();
    bool writeEntry();
    QDateTime startTime() const;
    QDateTime endTime() const;
    bool leavingForCancel() const;

    TAdvBookingScheduleItemArgs &m_args;
    int m_adviserId = 0, m_bookingId = 0, m_carId = 0;
    QString m_entryId;
    bool m_setting = false, m_shown = false;
    // The vehicle handed to the booking window, unlocked when the dialog closes.
    int m_carToUnlock = 0;

    friend bool EditAdvBookingScheduleItem(TAdvBookingScheduleItemArgs &args);
};

// The appointment dialog; true when closed with OK in new or modify mode, the booking and
// the entry then written back into args.
bool EditAdvBookingScheduleItem(TAdvBookingScheduleItemArgs &args);
