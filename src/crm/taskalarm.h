#pragma once
// The task reminder ("Feladat riasztás"): the user's due reminders one after the
// other, each switched off, repeated after some minutes or opened in the task
// calendar. One check at a time per user: the check holds the record lock
// "REMAINDER" while the window is open, and a check never starts inside another.

#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class TZButton;

class Ttask_alarm_frm : public TZForm
{
    Q_OBJECT
public:
    // rows: TASK_ID, SUBJECT, START_TIME, ALARM_DELAY, DTIME.
    explicit Ttask_alarm_frm(const QList<QVariantMap> &rows, QWidget *owner = nullptr);

    QLineEdit *eSubject_data = nullptr;
    QDateTimeEdit *deWorkBegin = nullptr;
    QSpinBox *e_time = nullptr;
    QLabel *l_late = nullptr;
    QSpinBox *CurrencyEdit6 = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_later = nullptr;
    TZButton *b_task = nullptr;

    int CurrentRow() const { return m_row; }
    void b_okClick();
    void b_laterClick();
    void b_taskClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showRow();
    void nextRow();
    void execSql(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    QList<QVariantMap> m_rows;
    int m_row = 0;
    bool m_closing = false;
};

// The main window's timer check: shows the due reminders of the logged-in user.
void CheckTaskAlarms(bool mainSession = true);

// The person the logged-in user stands for: its id (0 for none) and name; a server
// error raises. The reminders are locked by it.
void ReminderPersonOfUser(int &id, QString &name);
