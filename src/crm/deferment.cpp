#include "crm/deferment.h"
#include "crm/crmwidgets.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "masterdata/register/masterregister.h"
#include "shell/crmdatamod.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QDateTimeEdit *DefDateTimeEdit(const char *name, QWidget *parent)
{
    auto *e = new QDateTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    e->setCalendarPopup(true);
    return e;
}

// The rows of a lookup list as combo items (id in the item data).
void DefFillCombo(QComboBox *combo, TDataSet *rows, const QString &idField, const QString &nameField)
{
    combo->clear();
    combo->addItem(QString(), 0);
    if (!rows || !rows->Active())
        return;
    for (rows->First(); !rows->Eof(); rows->Next())
        combo->addItem(rows->FieldByName(nameField)->AsString(), rows->FieldByName(idField)->AsInteger());
}

} // namespace

Tdeferment_frm::Tdeferment_frm(bool call, QWidget *owner) : TZForm(owner), m_call(call)
{
    SetName(QStringLiteral("deferment_frm"));
    setWindowTitle(GetLangText(3000061, QStringLiteral("Halasztás")));
    auto *layout = new QVBoxLayout(this);

    pnlTask = new QWidget(this);
    pnlTask->setObjectName(QStringLiteral("pnlTask"));
    auto *tf = new QFormLayout(pnlTask);
    ce_customer = customerRow(pnlTask, tf, "", b_customer);
    lcb_tasktype = new QComboBox(pnlTask);
    lcb_tasktype->setObjectName(QStringLiteral("lcb_tasktype"));
    tf->addRow(GetLangText(1011109, QStringLiteral("Típus")), lcb_tasktype);
    lcb_agazat = new QComboBox(pnlTask);
    lcb_agazat->setObjectName(QStringLiteral("lcb_agazat"));
    tf->addRow(GetLangText(3000036, QStringLiteral("Üzletág")), lcb_agazat);
    e_subject = new QLineEdit(pnlTask);
    e_subject->setObjectName(QStringLiteral("e_subject"));
    tf->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), e_subject);
    de_orig = DefDateTimeEdit("de_orig", pnlTask);
    de_orig->setEnabled(false);
    tf->addRow(GetLangText(3000043, QStringLiteral("Eredeti dátum")), de_orig);
    de_start = DefDateTimeEdit("de_start", pnlTask);
    tf->addRow(GetLangText(2100023, QStringLiteral("Kezdés")), de_start);

    pnlCall = new QWidget(this);
    pnlCall->setObjectName(QStringLiteral("pnlCall"));
    auto *cf = new QFormLayout(pnlCall);
    ce_customer_c = customerRow(pnlCall, cf, "_c", b_customer_c);
    ce_customer_c->setToolTip(QStringLiteral("Válassza ki a szűrő feltételt"));
    e_phone = new QLineEdit(pnlCall);
    e_phone->setObjectName(QStringLiteral("e_phone"));
    cf->addRow(GetLangText(3000056, QStringLiteral("Telefonszám")), e_phone);
    e_mobile = new QLineEdit(pnlCall);
    e_mobile->setObjectName(QStringLiteral("e_mobile"));
    cf->addRow(GetLangText(1000858, QStringLiteral("Mobil")), e_mobile);
    e_subject_c = new QLineEdit(pnlCall);
    e_subject_c->setObjectName(QStringLiteral("e_subject_c"));
    cf->addRow(GetLangText(2100016, QStringLiteral("Tárgy")), e_subject_c);
    de_start_c = DefDateTimeEdit("de_start_c", pnlCall);
    cf->addRow(GetLangText(3000041, QStringLiteral("Dátum és idő")), de_start_c);
    chk_fixed = new QCheckBox(GetLangText(3000042, QStringLiteral("Rögzített idő")), pnlCall);
    chk_fixed->setObjectName(QStringLiteral("chk_fixed"));
    cf->addRow(QString(), chk_fixed);
    de_orig_c = DefDateTimeEdit("de_orig_c", pnlCall);
    de_orig_c->setEnabled(false);
    cf->addRow(GetLangText(3000043, QStringLiteral("Eredeti dátum")), de_orig_c);
    lcb_agazat_c = new QComboBox(pnlCall);
    lcb_agazat_c->setObjectName(QStringLiteral("lcb_agazat_c"));
    cf->addRow(GetLangText(3000036, QStringLiteral("Üzletág")), lcb_agazat_c);
    layout->addWidget(pnlTask);
    layout->addWidget(pnlCall);
    pnlTask->setVisible(!call);
    pnlCall->setVisible(call);

    auto *mode = new QHBoxLayout;
    rb_at = new QRadioButton(GetLangText(3000045, QStringLiteral("Ekkor")), this);
    rb_at->setObjectName(QStringLiteral("rb_at"));
    rb_later = new QRadioButton(GetLangText(3000046, QStringLiteral("Ennyivel később")), this);
    rb_later->setObjectName(QStringLiteral("rb_later"));
    rb_at->setChecked(true);
    e_minutes = new QSpinBox(this);
    e_minutes->setObjectName(QStringLiteral("e_minutes"));
    e_minutes->setRange(0, 100000);
    e_minutes->hide();
    mode->addWidget(rb_at);
    mode->addWidget(rb_later);
    mode->addWidget(e_minutes);
    mode->addStretch(1);
    layout->addLayout(mode);

    auto *picker = new QWidget(this);
    picker->setObjectName(QStringLiteral("pnlPicker"));
    auto *pickRow = new QHBoxLayout(picker);
    cxNav = new TZcxDateNavigator(picker);
    cxNav->setObjectName(QStringLiteral("cxNav"));
    cxNav->setFixedSize(cxNav->sizeHint().expandedTo(QSize(200, 170)));
    pickRow->addWidget(cxNav, 0, Qt::AlignTop);
    cxCal = new TZcxScheduler(picker);
    cxCal->setObjectName(QStringLiteral("cxCal"));
    cxCal->SetTimeScale(60);
    cxCal->AllowResize = false;
    cxCal->AllowSelectTime = false;
    cxCal->setMinimumSize(260, 320);
    pickRow->addWidget(cxCal, 1);
    auto *buttons = new QGridLayout;
    for (int h = 7; h <= 19; ++h) {
        auto *b = new TZButton(QString::number(h), picker);
        b->SetName(QStringLiteral("b_hour%1").arg(h));
        b->setCheckable(true);
        hourButtons[h - 7] = b;
        buttons->addWidget(b, h - 7, 0);
        connect(b, &QPushButton::clicked, this, [this, h] { hourClick(h); });
    }
    for (int q = 0; q < 4; ++q) {
        auto *b = new TZButton(QStringLiteral("%1").arg(q * 15, 2, 10, QLatin1Char('0')), picker);
        b->SetName(QStringLiteral("b_min%1").arg(q * 15));
        b->setCheckable(true);
        minuteButtons[q] = b;
        buttons->addWidget(b, q, 1);
        connect(b, &QPushButton::clicked, this, [this, q] { minuteClick(q * 15); });
    }
    pickRow->addLayout(buttons);
    layout->addWidget(picker, 1);
    connect(rb_later, &QRadioButton::toggled, this, [this, picker](bool later) {
        picker->setVisible(!later);
        e_minutes->setVisible(later);
    });
    connect(e_minutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (m_loading)
            return;
        const QDateTime start = m_reference.addSecs(60LL * minutes);
        (m_call ? de_start_c : de_start)->setDateTime(start);
        startTyped();
    });

    auto *bottom = new QHBoxLayout;
    b_save = new TZButton(GetLangText(1001341, QStringLiteral("Mentés")), this);
    b_save->SetName(QStringLiteral("b_save"));
    b_close = new TZButton(GetLangText(1000689, QStringLiteral("Bezárás")), this);
    b_close->SetName(QStringLiteral("b_close"));
    bottom->addStretch(1);
    bottom->addWidget(b_save);
    bottom->addWidget(b_close);
    layout->addLayout(bottom);
    connect(b_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);

    connect(cxNav, &TZcxDateNavigator::SelectionChanged, this, [this] {
        if (m_loading)
            return;
        m_day = cxNav->SelectionFirst();
        cxCal->GoToDate(m_day, TZcxViewMode::Day);
    });
    connect(cxCal, &TZcxScheduler::EventSelectionChanged, this, [this] {
        if (m_loading || cxCal->SelectedEvent() < 0)
            return;
        m_day = cxCal->Event(cxCal->SelectedEvent()).Start.date();
        showButtons(cxCal->Event(cxCal->SelectedEvent()).Start);
    });
    cxCal->BeforeDrag = [this](int index, bool) {
        if (m_loading || index < 0)
            return false;
        m_dragStart = cxCal->Event(index).Start;
        m_dragEnd = cxCal->Event(index).Finish;
        return true;
    };
    connect(cxCal, &TZcxScheduler::EventModified, this, [this](int index, const QDateTime &, const QDateTime &, int resource) {
        const QDateTime moved = cxCal->Event(index).Start;
        if (moved < QDateTime(qiro::ClockNow().date(), QTime(0, 0))) {
            refusePast(moved);
            cxCal->SetEventTimes(index, m_dragStart, m_dragEnd, resource);
        } else {
            if (moved.date() != m_day) {
                m_day = moved.date();
                cxCal->GoToDate(m_day, TZcxViewMode::Day);
            }
            showButtons(moved);
            // The fields follow the buttons' time, with the same check as a click.
            const QDateTime start(m_day, QTime(m_hour < 0 ? moved.time().hour() : m_hour, std::max(m_minute, 0)));
            if (!moveTo(start, false))
                cxCal->SetEventTimes(index, m_dragStart, m_dragEnd, resource);
        }
        cxCal->SelectEvent(index);
    });
    for (QDateTimeEdit *edit : {de_start, de_start_c})
        connect(edit, &QDateTimeEdit::editingFinished, this, [this] {
            if (!m_loading && focusWidget() != b_close)
                startTyped();
        });
    DefFillCombo(lcb_tasktype, crm_Data_Mod()->m_tasktype, QStringLiteral("TASK_TYPE_ID"), QStringLiteral("DESCRIPTION"));
    crm_Data_Mod()->LoadAgazatLookup();
    DefFillCombo(lcb_agazat, crm_Data_Mod()->m_agazat, QStringLiteral("agazat_id"), QStringLiteral("description"));
    DefFillCombo(lcb_agazat_c, crm_Data_Mod()->m_agazat, QStringLiteral("agazat_id"), QStringLiteral("description"));
}

QLineEdit *Tdeferment_frm::customerRow(QWidget *panel, QFormLayout *form, const char *suffix, QToolButton *&chooser)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("ce_customer") + QLatin1String(suffix));
    chooser = new QToolButton(panel);
    chooser->setObjectName(QStringLiteral("b_customer") + QLatin1String(suffix));
    chooser->setText(QStringLiteral("..."));
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(chooser);
    form->addRow(GetLangText(3000040, QStringLiteral("Ügyfél név")), row);
    // Typing forgets the customer; leaving with a name but none chosen looks it up,
    // unless the dialog is being closed.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        m_task.customerId = 0;
        edit->setToolTip(QString());
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        if (m_loading || m_task.customerId > 0 || edit->text().trimmed().isEmpty() || b_close->hasFocus())
            return;
        chooseCustomer();
    });
    connect(chooser, &QToolButton::clicked, this, &Tdeferment_frm::chooseCustomer);
    CrmChooseAtTypedLength(edit, [this] { chooseCustomer(); });
    return edit;
}

void Tdeferment_frm::chooseCustomer()
{
    QLineEdit *edit = m_call ? ce_customer_c : ce_customer;
    QString text = edit->text();
    const int id = CrmChooseCustomer(this, m_choosingCustomer, m_task.customerId, text);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    m_task.customerId = id;
    m_task.customerName = text;
    edit->setText(text);
    try {
        const QVariantMap c = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select cus_postcode, cus_city, cus_address from customer where cus_id = :id"),
            {{QStringLiteral("id"), id}});
        edit->setToolTip((c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                          c.value(QStringLiteral("CUS_CITY")).toString())
                             .trimmed() +
                         QLatin1Char('\n') + c.value(QStringLiteral("CUS_ADDRESS")).toString());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Another customer of a call: the numbers are the user's to give.
    if (m_call) {
        e_phone->clear();
        e_mobile->clear();
    }
}

void Tdeferment_frm::Load(const TDefermentTask &task)
{
    m_loading = true;
    m_task = task;
    m_reference = task.start;
    m_lengthSecs = task.end.isValid() ? std::max<qint64>(0, task.start.secsTo(task.end)) : 0;
    if (m_call) {
        ce_customer_c->setText(task.customerName);
        e_phone->setText(task.phone);
        e_mobile->setText(task.mobile);
        e_subject_c->setText(task.subject);
        de_orig_c->setDateTime(task.firstStart);
        chk_fixed->setChecked(task.fixedTime);
        lcb_agazat_c->setCurrentIndex(std::max(0, lcb_agazat_c->findData(task.agazatId)));
    } else {
        ce_customer->setText(task.customerName);
        lcb_tasktype->setCurrentIndex(std::max(0, lcb_tasktype->findData(task.taskTypeId)));
        lcb_agazat->setCurrentIndex(std::max(0, lcb_agazat->findData(task.agazatId)));
        e_subject->setText(task.subject);
        de_orig->setDateTime(task.firstStart);
    }
    setTimes(task.start, task.end.isValid() ? task.end : task.start);
    m_day = task.start.date();
    cxCal->ClearEvents();
    cxCal->ClearResources();
    cxCal->GoToDate(m_day, TZcxViewMode::Day);
    cxNav->Select(m_day);
    TZcxSchedulerEvent e;
    e.Start = task.start;
    e.Finish = task.end.isValid() ? task.end : task.start;
    e.Caption = task.subject;
    cxCal->AddEvent(e);
    cxCal->ScrollToTime(QTime(7, 0));
    m_loading = false;
    cxCal->SelectEvent(0);
    showButtons(task.start);
}

QDateTime Tdeferment_frm::Start() const
{
    return (m_call ? de_start_c : de_start)->dateTime();
}

QDateTime Tdeferment_frm::End() const
{
    return Start().addSecs(m_lengthSecs);
}

TDefermentTask Tdeferment_frm::Result() const
{
    TDefermentTask t = m_task;
    t.start = Start();
    t.end = End();
    t.customerName = (m_call ? ce_customer_c : ce_customer)->text();
    if (m_call) {
        t.phone = e_phone->text();
        t.mobile = e_mobile->text();
        t.subject = e_subject_c->text();
        t.fixedTime = chk_fixed->isChecked();
        t.agazatId = lcb_agazat_c->currentData().toInt();
    } else {
        t.subject = e_subject->text();
        t.taskTypeId = lcb_tasktype->currentData().toInt();
        t.agazatId = lcb_agazat->currentData().toInt();
    }
    return t;
}

void Tdeferment_frm::setTimes(const QDateTime &start, const QDateTime &)
{
    de_start->setDateTime(start);
    de_start_c->setDateTime(start);
}

void Tdeferment_frm::showButtons(const QDateTime &start)
{
    const int hour = start.time().hour();
    m_hour = hour >= 7 && hour <= 19 ? hour : -1;
    // The quarter below the minutes rounded to the nearest minute.
    const int minutes = static_cast<int>(std::lround(start.time().minute() + start.time().second() / 60.0));
    m_minute = std::min(minutes, 59) / 15 * 15;
    for (int h = 0; h < 13; ++h)
        hourButtons[h]->setChecked(h + 7 == m_hour);
    for (int q = 0; q < 4; ++q)
        minuteButtons[q]->setChecked(q * 15 == m_minute);
}

void Tdeferment_frm::refusePast(const QDateTime &start)
{
    AppMessageDlg(GetLangText(2102648, QStringLiteral("Múlt idöbe nem mozgathat!")) + QLatin1Char(' ') +
                      qiro::ShortDateTimeText(start),
                  mtWarning, mbOK);
}

bool Tdeferment_frm::moveTo(const QDateTime &start, bool fromTyping)
{
    if (start < qiro::ClockNow()) {
        refusePast(start);
        return false;
    }
    const QDateTime end = start.addSecs(m_lengthSecs);
    setTimes(start, end);
    if (cxCal->EventCount() > 0) {
        QScopedValueRollback<bool> loading(m_loading, true);
        cxCal->SetEventTimes(0, start, end, cxCal->Event(0).ResourceID);
        if (fromTyping && start.date() != cxCal->CurrentDate())
            cxCal->GoToDate(start.date(), TZcxViewMode::Day);
    }
    return true;
}

void Tdeferment_frm::hourClick(int hour)
{
    m_hour = hour;
    for (int h = 0; h < 13; ++h)
        hourButtons[h]->setChecked(h + 7 == hour);
    if (m_loading)
        return;
    moveTo(QDateTime(m_day, QTime(hour, std::max(m_minute, 0))), false);
}

void Tdeferment_frm::minuteClick(int minute)
{
    if (m_hour < 0) {
        for (TZButton *b : minuteButtons)
            b->setChecked(false);
        return;
    }
    m_minute = minute;
    for (int q = 0; q < 4; ++q)
        minuteButtons[q]->setChecked(q * 15 == minute);
    if (m_loading)
        return;
    moveTo(QDateTime(m_day, QTime(m_hour, minute)), false);
}

void Tdeferment_frm::startTyped()
{
    QDateTimeEdit *edit = m_call ? de_start_c : de_start;
    const QDateTime start = edit->dateTime();
    if (start < qiro::ClockNow()) {
        refusePast(start);
        QScopedValueRollback<bool> loading(m_loading, true);
        edit->setDateTime(cxCal->EventCount() > 0 ? cxCal->Event(0).Start : m_reference);
        edit->setFocus();
        return;
    }
    // The end follows by the duration (a call's own duration, 0 when not given).
    m_lengthSecs = 60LL * (m_call ? m_task.callDuration : m_task.duration);
    m_day = start.date();
    moveTo(start, true);
    showButtons(start);
}
