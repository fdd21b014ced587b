#pragma once
// The service advisers' appointment calendar ("Előjegyzések időnaptára"): one column per
// adviser with the appointments of advance bookings and the advisers' absences. Open
// appointments are made, changed, moved, stretched and deleted here; a drag into the past
// or onto an absence is put back. From the calendar for one booking (the booking window's
// "Advisor sch") a new appointment belongs to that booking.

#include "controls/zform.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

struct TAdvBookingScheduleItemArgs;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TZButton;
class TZcxDateNavigator;
class TZcxScheduler;

class Tschedule_advance_booking_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tschedule_advance_booking_frm(QWidget *owner = nullptr);

    TZcxScheduler *cal = nullptr;
    TZcxDateNavigator *calDateNavigator = nullptr;
    TZButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_show_advice = nullptr,
             *b_repair_order = nullptr, *b_exit = nullptr;
    QRadioButton *rb_group_date = nullptr, *rb_group_advisor = nullptr;
    QLabel *l_plate = nullptr, *l_payer = nullptr, *l_advisor = nullptr, *l_caption = nullptr;
    // The adviser and "every adviser" choices, kept hidden: the calendar always shows every
    // adviser; a change of either only reloads the advisers and the entries.
    QComboBox *cdb_advisor = nullptr;
    QCheckBox *chk_allworker = nullptr;

    // One-booking mode: the booking, its vehicle and the texts a new appointment takes.
    void SetBooking(int bookingId, int carId, const QString &plate, const QString &payerName,
                    const QString &memo);
    void ZFormShow();
    void RefreshAdvisors();
    void Refresh();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void Show_Record();
    void b_show_adviceClick();
    void b_repair_orderClick();
    int SelectedEntry() const { return m_selected; }
    QString SelectedEntryId() const { return m_wschdId; }
    int GroupId() const { return m_groupId; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Closing keeps the window's size per user.
    void done(int result) override;
    bool event(QEvent *event) override;

private:
    void cdb_advisorKeyValueChanged();
    void calEventSelectionChanged();
    void calSelectionChanged();
    void calEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource);
    void addAppointment(const QVariantMap &row, int index);
    void updateAppointment();
    QVariantMap oneAppointment(const QString &wschdId) const;
    QList<QVariantMap> rows(const QString &sql, const QString &wschdId = QString()) const;
    QString advisorName(int advisorId) const;
    // The entry dialog's arguments for the selected appointment in the mode.
    TAdvBookingScheduleItemArgs selectedArgs(int mode);

    bool m_oneBooking = false, m_noBookingChangeable = true, m_busy = false, m_shown = false;
    int m_bookingId = 0, m_carId = 0, m_groupId = 0;
    QString m_plate, m_payerName, m_memo;
    int m_selected = -1, m_selBookingId = 0, m_selWkfId = 0;
    QString m_wschdId;
    QDate m_first, m_last;
    QStringList m_names;
    QList<int> m_advisorIds;
    QString m_weekends;
    quint32 m_workTimeColor = 0, m_workTimeAllColor = 0, m_itemColor = 0, m_wkfColor = 0;
    // Whether the server offers the mobility module, whose state colours open appointments.
    bool m_volm = false;
};

// The calendar for one booking; true when closed with OK.
bool ShowAdvBookingCalendar(int bookingId, int advisorId, int carId, const QString &plate,
                            const QString &payerName, const QString &memo, bool flag,
                            QWidget *owner = nullptr);
// The calendar of every booking, from the main menu.
void ShowAdvBookingSchedule(QWidget *owner = nullptr);
