/*
 * Shows the logged-in user's due reminders in one modal window, row after row. The check finds the
 * person the user stands for, takes a record lock under that person's id, fetches the due rows
 * into plain maps and runs the window; the lock and the re-entry flag are given back once the
 * window has closed. In the window a button acts on the current row and steps on, and the step
 * past the last row accepts the dialog. The rows are a snapshot, so later changes on the server do
 * not show in a window already open.
 */
#include "crm/taskalarm.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "crm/taskcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

Ttask_alarm_frm::Ttask_alarm_frm(const QList<QVariantMap> &rows, QWidget *owner)
    : TZForm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_rows(rows)
{
    SetName(QStringLiteral("task_alarm_frm"));
    setWindowTitle(GetLangText(2102682, QStringLiteral("Feladat riasztás")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    eSubject_data = new QLineEdit(this);
    eSubject_data->setObjectName(QStringLiteral("eSubject_data"));
    eSubject_data->setMaxLength(200);
    eSubject_data->setReadOnly(true);
    form->addRow(GetLangText(2100040, QStringLiteral("Feladat")), eSubject_data);
    deWorkBegin = new QDateTimeEdit(this);
    deWorkBegin->setObjectName(QStringLiteral("deWorkBegin"));
    deWorkBegin->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    deWorkBegin->setReadOnly(true);
    form->addRow(GetLangText(2100023, QStringLiteral("kezdés")), deWorkBegin);
    auto *left = new QHBoxLayout;
    e_time = new QSpinBox(this);
    e_time->setObjectName(QStringLiteral("e_time"));
    e_time->setRange(0, 1000000);
    e_time->setReadOnly(true);
    left->addWidget(e_time);
    left->addWidget(new QLabel(GetLangText(1004036, QStringLiteral("Perc")), this));
    form->addRow(GetLangText(2102683, QStringLiteral("A kezdésig hátralévő idő:")), left);
    l_late = new QLabel(GetLangText(2102691, QStringLiteral("Figyelem! a feladatot el kellett volna kezdeni!")), this);
    l_late->setObjectName(QStringLiteral("l_late"));
    l_late->hide();
    form->addRow(l_late);
    auto *later = new QHBoxLayout;
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 100000);
    later->addWidget(CurrencyEdit6);
    later->addWidget(new QLabel(GetLangText(1004036, QStringLiteral("Perc")), this));
    form->addRow(GetLangText(2102686, QStringLiteral("Perc múlva")), later);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    b_ok = new TZButton(GetLangText(1000035, QStringLiteral("Rendben")), this);
    b_ok->SetName(QStringLiteral("b_ok"));
    b_later = new TZButton(GetLangText(2102685, QStringLiteral("Riasztás később")), this);
    b_later->SetName(QStringLiteral("b_later"));
    b_later->setEnabled(false);
    b_task = new TZButton(GetLangText(2102684, QStringLiteral("Feladatra ugrás")), this);
    b_task->SetName(QStringLiteral("b_task"));
    b_task->setDefault(true);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_later);
    buttons->addWidget(b_task);
    layout->addLayout(buttons);
    // A delay of 0 minutes is no delay, so the button works only while the box holds another
    // number. Resetting the box from code passes here too.
    connect(CurrencyEdit6, &QSpinBox::valueChanged, this, [this](int v) { b_later->setEnabled(v != 0); });
    connect(b_ok, &QPushButton::clicked, this, &Ttask_alarm_frm::b_okClick);
    connect(b_later, &QPushButton::clicked, this, &Ttask_alarm_frm::b_laterClick);
    connect(b_task, &QPushButton::clicked, this, &Ttask_alarm_frm::b_taskClick);
    showRow();
}

void Ttask_alarm_frm::showRow()
{
    if (m_row >= m_rows.size())
        return;
    const QVariantMap &row = m_rows.at(m_row);
    eSubject_data->setText(row.value(QStringLiteral("SUBJECT")).toString());
    deWorkBegin->setDateTime(row.value(QStringLiteral("START_TIME")).toDateTime());
    // DTIME counts the minutes left to the start. 12.6 is shown as 13; -5 is shown as 0 and brings
    // up the warning label, as does exactly 0. 0.4 rounds to 0 as well but gives no warning, since
    // the label looks at the unrounded value.
    const double left = row.value(QStringLiteral("DTIME")).toDouble();
    e_time->setValue(left > 0 ? static_cast<int>(std::lround(left)) : 0);
    l_late->setVisible(left <= 0);
}

void Ttask_alarm_frm::nextRow()
{
    if (m_row + 1 >= m_rows.size()) {
        // Set before accept, because closeEvent refuses a close while the flag is false. With two
        // rows the first call finds 0 + 1 < 2 and moves on; the second finds 1 + 1 >= 2 and ends
        // here.
        m_closing = true;
        accept();
        return;
    }
    ++m_row;
    showRow();
}

void Ttask_alarm_frm::execSql(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
    // The query object belongs to the data module, so it is closed before a new text is set.
    // Server errors go through to the button methods, which show them and stay on the row.
    q->Close();
    q->SetSql({sql});
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*q, name, value);
    q->ExecSQL();
}

void Ttask_alarm_frm::b_okClick()
{
    try {
        // A null alarm switches the reminder off. The next row comes only after the server took
        // the change; after an error the same row stays for another try.
        execSql(QStringLiteral("update task set alarm = null where task_id = :taskid"),
                {{QStringLiteral("taskid"), m_rows.at(m_row).value(QStringLiteral("TASK_ID")).toInt()}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    nextRow();
}

void Ttask_alarm_frm::b_laterClick()
{
    const QVariantMap &row = m_rows.at(m_row);
    const QDateTime now = Tdata_mod::Instance()->GetServerDateTime();
    const QDateTime start = row.value(QStringLiteral("START_TIME")).toDateTime();
    // Measured by the server's clock, not the PC's. At 10:00 with a start at 10:30 this is 30; a
    // delay of 10 stores 30 - 10 = 20, that is 20 minutes before the start, or 10:10. A delay of
    // 45 brings the warning and stores -15, which falls after the start.
    const double minutesToStart = now.secsTo(start) / 60.0;
    const int snooze = CurrencyEdit6->value();
    // Warned when the repeat would come after the start (a due reminder's own lead
    // time is already used up, so it is not subtracted again).
    if (!(start > now && snooze <= minutesToStart))
        AppMessageDlg(GetLangText(2102692, QStringLiteral("A riasztás a feladat kezdése utánra esik!")), mtWarning, mbOK);
    try {
        // Due again snooze minutes from now.
        execSql(QStringLiteral("update task set alarm_delay = :dtime where task_id = :taskid"),
                {{QStringLiteral("dtime"), minutesToStart - snooze},
                 {QStringLiteral("taskid"), row.value(QStringLiteral("TASK_ID")).toInt()}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The next row begins without a delay, and the change to 0 also disables the button again.
    CurrencyEdit6->setValue(0);
    nextRow();
}

void Ttask_alarm_frm::b_taskClick()
{
    // Kind 2 with id 0 names no person, but the last argument ticks everybody. The task id makes
    // the calendar load this one task and open on its data. The call returns when that window
    // closes.
    ShowTaskCalendar(0, QString(), 2, true, m_rows.at(m_row).value(QStringLiteral("TASK_ID")).toInt(), true);
    nextRow();
}

void Ttask_alarm_frm::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        event->ignore(); // only the buttons close the window
        return;
    }
    TZForm::closeEvent(event);
}

void Ttask_alarm_frm::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog past the buttons, so it is swallowed here.
    if (event->key() == Qt::Key_Escape)
        return;
    TZForm::keyPressEvent(event);
}

void CheckTaskAlarms(bool mainSession)
{
    // The window runs its own event loop, so the timer can call this again while it is open; the
    // flag turns that call away. Each way out after it is set has to clear it.
    static bool running = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (running || !dm)
        return;
    running = true;
    QString holderInfo, holder;
    QDateTime since;
    int userId = 0;
    QString userName;
    try {
        ReminderPersonOfUser(userId, userName);
    } catch (const std::exception &) {
        // No message here: a check run by a timer gives up quietly, and a later call tries again.
        running = false;
        return;
    }
    // A user who stands for no person has no tasks to be reminded of (and nothing to
    // name the reminder lock by).
    if (userId <= 0 || userName.trimmed().isEmpty()) {
        running = false;
        return;
    }
    // A lock that cannot be had ends the check quietly. The last argument chooses the session and
    // must be the same in UnlockRecord below.
    if (!dm->TryLockRecord(QStringLiteral("REMAINDER"), QString::number(userId), userName, holderInfo, holder, since,
                           true, QStringLiteral("default"), !mainSession)) {
        running = false;
        return;
    }
    try {
        TZRpcClientDBSession *session = mainSession || !dm->GetPollSession() ? dm->GetAppSession() : dm->GetPollSession();
        TZRpcClientDBDataset alarms;
        alarms.LoadJsonResult(session->Call(QStringLiteral("ClientSupportInterface.get_task_alarm"), {userId}));
        QList<QVariantMap> rows;
        for (alarms.First(); !alarms.Eof(); alarms.Next()) {
            QVariantMap row;
            for (const char *field : {"TASK_ID", "SUBJECT", "START_TIME", "ALARM_DELAY", "DTIME"})
                row.insert(QString::fromLatin1(field), alarms.FieldByName(QString::fromLatin1(field))->Value());
            rows << row;
        }
        if (!rows.isEmpty()) {
            Ttask_alarm_frm window(rows, QApplication::activeWindow());
            window.exec();
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
    }
    // Reached after an error too, since the handler above does not return. The lock thus covers
    // the whole time the window is open.
    dm->UnlockRecord(QStringLiteral("REMAINDER"), userId, QStringLiteral("default"), !mainSession);
    running = false;
}

void ReminderPersonOfUser(int &id, QString &name)
{
    // A user may stand for several persons; the lowest id counts. No row gives id 0 and an empty
    // name, which CheckTaskAlarms takes as nobody.
    const QVariantMap user = qiro::masterdata::RegisterQueryRow(QStringLiteral(
        "select cl.cus_link_id id, cl.cus_link_name name from cus_link cl where cl.cus_link_id = (select "
        "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"));
    id = user.value(QStringLiteral("ID")).toInt();
    name = user.value(QStringLiteral("NAME")).toString();
}
