#pragma once
// The postpone dialog ("Halasztás") of a task or a call: the new start is picked on a
// one-day scheduler (hour and quarter buttons, the date navigator, dragging the one
// event) or given as minutes after the start the task had when the dialog opened.
// Nothing may move into the past. The dialog stores nothing: the opener reads the
// fields back after OK; Cancel leaves them as they were.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TZButton;
class TZcxDateNavigator;
class TZcxScheduler;

// The fields the opener fills and reads back.
struct TDefermentTask
{
    int customerId = 0;
    QString customerName;
    int taskTypeId = 0;
    int agazatId = 0;
    QString subject;
    QDateTime start;
    QDateTime end;
    QDateTime firstStart; // the start of the task's first state
    int duration = 0;     // minutes (task)
    QString phone;
    QString mobile;
    bool fixedTime = false;
    int callDuration = 0; // minutes (call)
};

class Tdeferment_frm : public TZForm
{
    Q_OBJECT
public:
    Tdeferment_frm(bool call, QWidget *owner = nullptr);

    void Load(const TDefermentTask &task);
    TDefermentTask Result() const;
    bool IsCall() const { return m_call; }

    QWidget *pnlTask = nullptr;
    QWidget *pnlCall = nullptr;
    QLineEdit *ce_customer = nullptr;
    QToolButton *b_customer = nullptr;
    QComboBox *lcb_tasktype = nullptr;
    QComboBox *lcb_agazat = nullptr;
    QLineEdit *e_subject = nullptr;
    QDateTimeEdit *de_orig = nullptr;
    QDateTimeEdit *de_start = nullptr;
    QLineEdit *ce_customer_c = nullptr;
    QToolButton *b_customer_c = nullptr;
    QLineEdit *e_phone = nullptr;
    QLineEdit *e_mobile = nullptr;
    QLineEdit *e_subject_c = nullptr;
    QDateTimeEdit *de_start_c = nullptr;
    QDateTimeEdit *de_orig_c = nullptr;
    QCheckBox *chk_fixed = nullptr;
    QComboBox *lcb_agazat_c = nullptr;
    QRadioButton *rb_at = nullptr;
    QRadioButton *rb_later = nullptr;
    QSpinBox *e_minutes = nullptr;
    TZcxScheduler *cxCal = nullptr;
    TZcxDateNavigator *cxNav = nullptr;
    TZButton *hourButtons[13] = {};  // 7 to 19
    TZButton *minuteButtons[4] = {}; // 00, 15, 30, 45
    TZButton *b_save = nullptr;
    TZButton *b_close = nullptr;

    QDateTime Start() const;
    QDateTime End() const;
    int SelectedHour() const { return m_hour; }
    int SelectedMinute() const { return m_minute; }

private:
    void hourClick(int hour);
    void minuteClick(int minute);
    void showButtons(const QDateTime &start);
    // Moves to start keeping the length; false (with the message) for a start in the past.
    bool moveTo(const QDateTime &start, bool fromTyping);
    void startTyped();
    void refusePast(const QDateTime &start);
    void setTimes(const QDateTime &start, const QDateTime &end);
    // The customer row of a panel: the edit, its chooser button and the leave rule.
    QLineEdit *customerRow(QWidget *panel, QFormLayout *form, const char *suffix, QToolButton *&chooser);
    void chooseCustomer();

    bool m_call = false;
    bool m_loading = true;
    // A customer chooser is open (its taking the focus must not open another).
    bool m_choosingCustomer = false;
    QDateTime m_reference;
    QDate m_day;
    int m_hour = -1;
    int m_minute = -1;
    qint64 m_lengthSecs = 0;
    QDateTime m_dragStart, m_dragEnd;
    TDefermentTask m_task;
};
