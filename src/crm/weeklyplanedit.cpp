// The weekly planner's task and call panels: showing an item, who may change it, new,
// save, cancel, delete, copy, postpone, moving tasks with the mouse and the repair
// order of a task.

#include "crm/weeklyplan.h"
#include "crm/crmwidgets.h"
#include "controls/sessionsorteditem.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/deferment.h"
#include "crm/tasklist.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/mainform.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include "base/format.h"
#include "controls/zdateedit.h"
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace qiro::masterdata;

namespace {

// The custom field that ties a calendar event to its row. Event positions shift whenever events
// are added, removed or rebuilt, so the code looks an event up by this id each time instead of
// keeping its index across a save. The rows in m_tasks and m_tels hold the same id under the
// lower-case key task_id.
const char *const kWpeTaskId = "TASK_ID";
// A call is booked for a quarter of an hour.
constexpr qint64 kWpeCallSecs = 15 * 60;

// An empty field, or one whose moment cannot be, holds no time.
QDateTime wpeDate(TZDateTimeEdit *edit)
{
    return edit->DateTime();
}

void wpeSetDate(TZDateTimeEdit *edit, const QDateTime &value)
{
    edit->SetDateTime(value);
}

TZDateTimeEdit *wpeDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZDateTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Packs a colour with red in the lowest byte, the order that qiro::ColorFromBGR unpacks in
// dataToPanel. Red 0, green 128, blue 255 gives 0 + 128 * 256 + 255 * 65536 = 16744448. Swapping
// the shifts would exchange red and blue each time a task is saved and shown again.
quint32 wpeBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// The customer's edit, its chooser and its "!" (the customer's events) on one row.
void wpeCustomerRow(QWidget *area, QFormLayout *form, const char *suffix, QLineEdit *&edit, QToolButton *&chooser,
                    TZButton *&events)
{
    // The suffix decides the object names: an empty one gives ce_customer, b_customer and
    // b_cusevents, while "_tel" gives ce_cus_tel, b_cus_tel and b_cusevents_tel. The three
    // pointers come in by reference, so the form's own members are filled here and the caller can
    // connect them right after the call.
    const QString tail = QString::fromLatin1(suffix);
    auto *row = new QHBoxLayout;
    edit = new QLineEdit(area);
    edit->setObjectName(tail.isEmpty() ? QStringLiteral("ce_customer") : QStringLiteral("ce_cus") + tail);
    chooser = new QToolButton(area);
    chooser->setObjectName(tail.isEmpty() ? QStringLiteral("b_customer") : QStringLiteral("b_cus") + tail);
    chooser->setText(QStringLiteral("..."));
    events = new TZButton(QStringLiteral("!"), area);
    events->setObjectName(QStringLiteral("b_cusevents") + tail);
    events->setFixedWidth(28);
    row->addWidget(edit, 1);
    row->addWidget(chooser);
    row->addWidget(events);
    form->addRow(GetLangText(3000040, QStringLiteral("Ügyfél név")), row);
}

} // namespace

// --- Building -------------------------------------------------------------------------------

void Tweeklyplan_frm::buildTaskPanel(QWidget *area)
{
    // Each editor reports a change through fieldChanged(false). Most connections use signals that
    // Qt sends for user actions alone (textEdited, activated, clicked), so filling the panel from
    // a row does not look like an edit. Where a signal also follows a programmatic change, as with
    // the duration's valueChanged, m_busy has to be set while the panel is filled.
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    wpeCustomerRow(area, left, "", ce_customer, b_customer, b_cusevents);
    // The name and the customer id must belong together, so typing drops the id and the address
    // hint of the customer chosen before. The zero id is what later makes editingFinished open the
    // chooser. setText does not send textEdited, so a name written by the code keeps its id.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        ce_customer->setToolTip(QString());
        fieldChanged(false);
    });
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field with text but no chosen customer opens the chooser. A customer already
        // chosen, an empty field or a read-only one has nothing to resolve, and moving the focus
        // to the close button must not bring up a dialog on the way out.
        if (m_busy || m_customerId > 0 || ce_customer->text().trimmed().isEmpty() || ce_customer->isReadOnly() ||
            b_close->hasFocus())
            return;
        chooseCustomer(false);
    });
    connect(b_customer, &QToolButton::clicked, this, [this] { chooseCustomer(false); });
    CrmChooseAtTypedLength(ce_customer, [this] {
        if (!m_busy && !ce_customer->isReadOnly())
            chooseCustomer(false);
    });
    connect(b_cusevents, &QPushButton::clicked, this, [this] {
        if (m_customerId > 0)
            ShowCustomerEvents(m_customerId, false);
    });

    dbc_tasktype = new QComboBox(area);
    dbc_tasktype->setObjectName(QStringLiteral("dbc_tasktype"));
    left->addRow(GetLangText(3000110, QStringLiteral("Feladat típusa")), dbc_tasktype);
    // The signal is activated and not currentIndexChanged: taskTypeChosen puts the type's colour
    // over the task's own, which must not happen when dataToPanel selects the type of a stored
    // task.
    connect(dbc_tasktype, &QComboBox::activated, this, &Tweeklyplan_frm::taskTypeChosen);
    dbc_agazat = new QComboBox(area);
    dbc_agazat->setObjectName(QStringLiteral("dbc_agazat"));
    left->addRow(GetLangText(3000036, QStringLiteral("Üzletág")), dbc_agazat);
    connect(dbc_agazat, &QComboBox::activated, this, [this] { fieldChanged(false); });
    e_subject = new QLineEdit(area);
    e_subject->setObjectName(QStringLiteral("e_subject"));
    // Its length is held at saving, where a longer text is told rather than cut.
    left->addRow(GetLangText(1011112, QStringLiteral("Tárgy")), e_subject);
    // What the save asks for stands out while it is empty.
    MarkRequiredControl(dbc_tasktype);
    MarkRequiredControl(e_subject);
    connect(e_subject, &QLineEdit::textEdited, this, [this] { fieldChanged(false); });
    auto *switches = new QHBoxLayout;
    chk_deleted_task = new QCheckBox(GetLangText(1002120, QStringLiteral("Töröltek is")), area);
    chk_deleted_task->setObjectName(QStringLiteral("chk_deleted_task"));
    chk_tel_in_cal = new QCheckBox(GetLangText(3000054, QStringLiteral("Telefon naptárban")), area);
    chk_tel_in_cal->setObjectName(QStringLiteral("chk_tel_in_cal"));
    b_task_list = new TZButton(GetLangText(2100002, QStringLiteral("Feladat lista")), area);
    b_task_list->setObjectName(QStringLiteral("b_task_list"));
    b_workform = new TZButton(GetLangText(1000082, QStringLiteral("Munkalap szerkeztés")), area);
    b_workform->setObjectName(QStringLiteral("b_workform"));
    b_workform->hide();
    switches->addWidget(chk_deleted_task);
    switches->addWidget(chk_tel_in_cal);
    switches->addWidget(b_task_list);
    switches->addWidget(b_workform);
    switches->addStretch(1);
    left->addRow(QString(), switches);
    connect(chk_deleted_task, &QCheckBox::clicked, this, [this] { Reload(true, false); });
    connect(chk_tel_in_cal, &QCheckBox::clicked, this, [this] { Reload(true, false); });
    connect(b_task_list, &QPushButton::clicked, this, [this] {
        // The list can be opened for one user, so exactly one checked user is passed on and none
        // or several become 0. The last argument tells whether the panel is free of unsaved
        // changes, for which the state of the save button is the mark.
        const QList<int> users = CheckedUsers();
        if (ShowTaskList(this, m_taskId, users.size() == 1 ? users.first() : 0, !b_save->isEnabled()))
            Reload(true, true);
    });
    connect(b_workform, &QPushButton::clicked, this, &Tweeklyplan_frm::b_workformClick);

    de_start = wpeDateEdit(area, "de_start");
    right->addRow(GetLangText(3000152, QStringLiteral("Kezdés")), de_start);
    auto *durationRow = new QHBoxLayout;
    e_duration = new QSpinBox(area);
    e_duration->setObjectName(QStringLiteral("e_duration"));
    e_duration->setRange(0, 1000000);
    durationRow->addWidget(e_duration);
    durationRow->addWidget(new QLabel(GetLangText(2001046, QStringLiteral("perc")), area));
    durationRow->addStretch(1);
    right->addRow(GetLangText(1008373, QStringLiteral("Időtartam")), durationRow);
    de_end = wpeDateEdit(area, "de_end");
    right->addRow(GetLangText(3000153, QStringLiteral("Befejezés")), de_end);
    connect(de_start, &TZDateTimeEdit::OnChange, this, [this] { fieldChanged(false); });
    connect(de_start, &TZDateTimeEdit::OnExit, this, &Tweeklyplan_frm::startEdited);
    connect(de_end, &TZDateTimeEdit::OnChange, this, [this] { fieldChanged(false); });
    connect(de_end, &TZDateTimeEdit::OnExit, this, &Tweeklyplan_frm::endEdited);
    // A new duration moves the end and leaves the start: 90 minutes from 10:00 sets the end to
    // 11:30. valueChanged also follows setValue, hence the m_busy test, and zero minutes leave the
    // end alone. The inner block ends before fieldChanged is called, because fieldChanged returns
    // at once while m_busy is set.
    connect(e_duration, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (m_busy || minutes <= 0)
            return;
        {
            QScopedValueRollback<bool> busy(m_busy, true);
            if (wpeDate(de_start).isValid())
                de_end->SetDateTime(wpeDate(de_start).addSecs(qint64(minutes) * 60));
        }
        fieldChanged(false);
    });
    auto *checks = new QGridLayout;
    chk_priotity = new QCheckBox(GetLangText(3000058, QStringLiteral("Fontos")), area);
    chk_priotity->setObjectName(QStringLiteral("chk_priotity"));
    chk_close = new QCheckBox(GetLangText(1000515, QStringLiteral("Hotovo")), area);
    chk_close->setObjectName(QStringLiteral("chk_close"));
    chk_close_new = new QCheckBox(GetLangText(3000052, QStringLiteral("Kész és új")), area);
    chk_close_new->setObjectName(QStringLiteral("chk_close_new"));
    chk_groupped = new QCheckBox(GetLangText(3000057, QStringLiteral("Csoportos feladat")), area);
    chk_groupped->setObjectName(QStringLiteral("chk_groupped"));
    checks->addWidget(chk_priotity, 0, 0);
    checks->addWidget(chk_close, 0, 1);
    checks->addWidget(chk_close_new, 1, 0);
    checks->addWidget(chk_groupped, 1, 1);
    right->addRow(QString(), checks);
    // The group box is left out of this loop because its click can be refused and also switches
    // the panels beside it.
    for (QCheckBox *box : {chk_priotity, chk_close, chk_close_new})
        connect(box, &QCheckBox::clicked, this, [this] { fieldChanged(false); });
    // A task that still has several selected users cannot stop being a group task, so the tick is
    // put back until at most one user is left. setChecked does not send clicked, so this does not
    // call the handler again. The user lists and the call list take turns: showing one hides the
    // other.
    connect(chk_groupped, &QCheckBox::clicked, this, [this](bool on) {
        if (!on && lb_selected->count() > 1) {
            chk_groupped->setChecked(true);
            return;
        }
        gb_users->setVisible(on);
        pnl_tel->setVisible(!on);
        fieldChanged(false);
    });
    ce_advanced_color = new QToolButton(area);
    ce_advanced_color->setObjectName(QStringLiteral("ce_advanced_color"));
    ce_advanced_color->setMinimumWidth(80);
    right->addRow(GetLangText(3000169, QStringLiteral("Bejegyzés színe")), ce_advanced_color);
    setColorEdit(QColor(Qt::white));
    connect(ce_advanced_color, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color, this);
        // A cancelled colour dialog returns an invalid colour. Choosing the colour already set is
        // no change either, so neither case enables saving.
        if (!chosen.isValid() || chosen == m_color)
            return;
        setColorEdit(chosen);
        fieldChanged(false);
    });
}

void Tweeklyplan_frm::buildCallPanel(QWidget *area)
{
    // The call panel follows the pattern of the task panel, but its editors report with
    // fieldChanged(true) and its customer id is kept in m_telCustomerId. The two panels therefore
    // hold their customers independently, while the save button, the user lists and m_shownStart
    // are shared between them.
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    wpeCustomerRow(area, left, "_tel", ce_cus_tel, b_cus_tel, b_cusevents_tel);
    ce_cus_tel->setToolTip(QStringLiteral("Válassza ki a szűrő feltételt"));
    connect(ce_cus_tel, &QLineEdit::textEdited, this, [this] {
        m_telCustomerId = 0;
        fieldChanged(true);
    });
    connect(ce_cus_tel, &QLineEdit::editingFinished, this, [this] {
        // Same rule as in the task panel: text without an id must be resolved to a customer when
        // the field is left. saveItem refuses a call whose m_telCustomerId is 0, so a typed name
        // alone is not enough.
        if (m_busy || m_telCustomerId > 0 || ce_cus_tel->text().trimmed().isEmpty() || b_close->hasFocus())
            return;
        chooseCustomer(true);
    });
    connect(b_cus_tel, &QToolButton::clicked, this, [this] { chooseCustomer(true); });
    CrmChooseAtTypedLength(ce_cus_tel, [this] {
        if (!m_busy && !ce_cus_tel->isReadOnly())
            chooseCustomer(true);
    });
    connect(b_cusevents_tel, &QPushButton::clicked, this, [this] {
        if (m_telCustomerId > 0)
            ShowCustomerEvents(m_telCustomerId, false);
    });
    e_telno = new QLineEdit(area);
    e_telno->setObjectName(QStringLiteral("e_telno"));
    left->addRow(GetLangText(3000056, QStringLiteral("Telefonszám")), e_telno);
    e_mobile = new QLineEdit(area);
    e_mobile->setObjectName(QStringLiteral("e_mobile"));
    left->addRow(GetLangText(1000858, QStringLiteral("Mobil")), e_mobile);
    e_subject_tel = new QLineEdit(area);
    e_subject_tel->setObjectName(QStringLiteral("e_subject_tel"));
    // Its length is held at saving, where a longer text is told rather than cut.
    left->addRow(GetLangText(1011112, QStringLiteral("Tárgy")), e_subject_tel);
    MarkRequiredControl(ce_cus_tel);
    MarkRequiredControl(e_subject_tel);
    for (QLineEdit *e : {e_telno, e_mobile, e_subject_tel})
        connect(e, &QLineEdit::textEdited, this, [this] { fieldChanged(true); });
    auto *switches = new QHBoxLayout;
    chk_deleted_tel = new QCheckBox(GetLangText(1002120, QStringLiteral("Töröltek is")), area);
    chk_deleted_tel->setObjectName(QStringLiteral("chk_deleted_tel"));
    b_call_list = new TZButton(GetLangText(2100002, QStringLiteral("Feladat lista")), area);
    b_call_list->setObjectName(QStringLiteral("b_call_list"));
    switches->addWidget(chk_deleted_tel);
    switches->addWidget(b_call_list);
    switches->addStretch(1);
    left->addRow(QString(), switches);
    connect(chk_deleted_tel, &QCheckBox::clicked, this, [this] { Reload(false, true); });
    connect(b_call_list, &QPushButton::clicked, this, [this] {
        const QList<int> users = CheckedUsers();
        if (ShowCallList(this, m_telId, users.size() == 1 ? users.first() : 0, !b_save->isEnabled()))
            Reload(false, true);
    });

    de_start_tel = wpeDateEdit(area, "de_start_tel");
    right->addRow(GetLangText(3000041, QStringLiteral("Dátum és idő")), de_start_tel);
    de_original_tel = wpeDateEdit(area, "de_original_tel");
    // The original date is shown but not typed. It follows the start while a new call is being
    // entered (takeSelectedTime and telStartEdited) and otherwise comes from the row's
    // ostart_time.
    de_original_tel->SetReadOnly(true);
    right->addRow(GetLangText(3000043, QStringLiteral("Eredeti dátum")), de_original_tel);
    connect(de_start_tel, &TZDateTimeEdit::OnChange, this, [this] { fieldChanged(true); });
    connect(de_start_tel, &TZDateTimeEdit::OnExit, this, &Tweeklyplan_frm::telStartEdited);
    dbc_agazat_tel = new QComboBox(area);
    dbc_agazat_tel->setObjectName(QStringLiteral("dbc_agazat_tel"));
    right->addRow(GetLangText(3000036, QStringLiteral("Üzletág")), dbc_agazat_tel);
    connect(dbc_agazat_tel, &QComboBox::activated, this, [this] { fieldChanged(true); });
    auto *checks = new QHBoxLayout;
    chk_fixed_time = new QCheckBox(GetLangText(3000042, QStringLiteral("Rögzített idő")), area);
    chk_fixed_time->setObjectName(QStringLiteral("chk_fixed_time"));
    chk_close_tel = new QCheckBox(GetLangText(1000515, QStringLiteral("Kész")), area);
    chk_close_tel->setObjectName(QStringLiteral("chk_close_tel"));
    chk_close_new_tel = new QCheckBox(GetLangText(3000052, QStringLiteral("Kész és új")), area);
    chk_close_new_tel->setObjectName(QStringLiteral("chk_close_new_tel"));
    for (QCheckBox *box : {chk_fixed_time, chk_close_tel, chk_close_new_tel}) {
        checks->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { fieldChanged(true); });
    }
    right->addRow(QString(), checks);
}

void Tweeklyplan_frm::buildButtons(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds the button to the row at once, so the order of the calls below is the order on the
    // screen. The stretch added before the close button pushes that one to the far end.
    const auto button = [area, row](const char *name, int id, const char *text) {
        auto *b = new TZButton(GetLangText(id, QString::fromUtf8(text)), area);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    b_new = button("b_new", 2102312, "Új feladat");
    b_save = button("b_save", 1001341, "Mentés");
    b_cancel = button("b_cancel", 1000149, "Mégsem");
    b_delete = button("b_delete", 1000356, "Törlés");
    b_copy = button("b_copy", 2102587, "Másolás");
    b_postpone = button("b_postpone", 3000061, "Halasztás");
    // 3000033, the lists' own id of this caption, reads "Naplónézegető..." (the log
    // viewer) in the language store: the button takes the task calendar's "Történet".
    b_history = button("b_history", 1002017, "Történet");
    row->addStretch(1);
    b_close = button("b_close", 1000689, "Bezárás");
    // This is the idle state: no new item is being entered and nothing is waiting to be saved.
    // b_newClick swaps the new and cancel buttons, and leaveNewMode brings this state back.
    b_cancel->hide();
    b_save->setEnabled(false);
    // The lambda is needed because clicked carries a checked flag. Connected directly, that false
    // would arrive as fromButton and the panel would keep the previous item's data when a new one
    // is started.
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(true); });
    connect(b_save, &QPushButton::clicked, this, &Tweeklyplan_frm::b_saveClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tweeklyplan_frm::b_cancelClick);
    connect(b_delete, &QPushButton::clicked, this, &Tweeklyplan_frm::b_deleteClick);
    connect(b_copy, &QPushButton::clicked, this, &Tweeklyplan_frm::b_copyClick);
    connect(b_postpone, &QPushButton::clicked, this, &Tweeklyplan_frm::b_postponeClick);
    connect(b_history, &QPushButton::clicked, this, &Tweeklyplan_frm::b_historyClick);
    connect(b_close, &QPushButton::clicked, this, &QWidget::close);
}

// --- Panels ---------------------------------------------------------------------------------

bool Tweeklyplan_frm::CallPanelShown() const
{
    // The radio button is the one record of which panel is in use. Saving, deleting, copying and
    // the rights all ask here, so code that swaps the panels by hand must set the radio buttons as
    // well.
    return rb_show_tel->isChecked();
}

void Tweeklyplan_frm::ShowPanel(bool calls)
{
    // Switches the radio buttons, the panels and the caption of the new button together. While
    // m_busy is set it stops after that, leaving the contents and the rights to the caller.
    rb_show_tel->setChecked(calls);
    rb_show_task->setChecked(!calls);
    p_task->setVisible(!calls);
    p_phone->setVisible(calls);
    b_new->setText(calls ? GetLangText(3000050, QStringLiteral("Új hívás")) : GetLangText(2102312, QStringLiteral("Új feladat")));
    if (m_busy)
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    if (calls) {
        // If the remembered call is no longer in the list, the grid's current row takes its place.
        // The index is then looked up a second time, because m_telId may just have changed. When
        // neither gives a call, the panel is emptied and the id becomes 0, so that typing starts a
        // new call.
        const int r = telRowIndex(m_telId);
        if (r < 0 && g_tel->currentRow() >= 0 && g_tel->currentRow() < m_tels.size())
            m_telId = m_tels.at(g_tel->currentRow()).value(QStringLiteral("task_id")).toInt();
        const int shown = telRowIndex(m_telId);
        if (shown >= 0) {
            g_tel->setCurrentCell(shown, 2);
            dataToTelPanel(m_tels.at(shown));
        } else {
            m_telId = 0;
            clearTelPanel();
        }
    } else {
        // A task id of zero or less is no stored task, so the panel is emptied for it even if a
        // row is found.
        const QVariantMap row = taskRow(m_taskId);
        if (!row.isEmpty() && m_taskId > 0)
            dataToPanel(row);
        else
            clearPanel();
    }
    updateRights(false);
}

void Tweeklyplan_frm::setColorEdit(const QColor &color)
{
    // An invalid colour becomes white, so m_color is a valid colour after each call. White also
    // means "no colour of its own": saveItem writes it as 0, and dataToPanel turns 0 back into
    // white.
    m_color = color.isValid() ? color : QColor(Qt::white);
    ce_advanced_color->setStyleSheet(QStringLiteral("background-color: %1").arg(m_color.name()));
    ce_advanced_color->setText(m_color.name());
}

void Tweeklyplan_frm::dataToPanel(const QVariantMap &row)
{
    // Fills the task panel from one row. m_busy keeps the field signals from counting as edits,
    // and the rollback puts back the value it had, so callers that are already busy stay busy.
    // m_taskId is not touched: the caller has to set it to match the row.
    QScopedValueRollback<bool> busy(m_busy, true);
    m_customerId = row.value(QStringLiteral("link_customer")).toInt();
    ce_customer->setText(row.value(QStringLiteral("cus_name")).toString().trimmed());
    QStringList hint;
    const QString place = (row.value(QStringLiteral("cus_postcode")).toString() + QLatin1Char(' ') +
                           row.value(QStringLiteral("cus_city")).toString())
                              .trimmed();
    for (const QString &line : {place, row.value(QStringLiteral("cus_address")).toString().trimmed(),
                                row.value(QStringLiteral("telno")).toString().trimmed(),
                                row.value(QStringLiteral("main_email")).toString().trimmed()})
        hint << line;
    ce_customer->setToolTip(m_customerId > 0 ? hint.join(QLatin1Char('\n')) : QString());
    const int type = row.value(QStringLiteral("task_type_id")).toInt();
    // findData gives -1 for a type that is not in the box, and std::max turns that into the first
    // entry. clearPanel selects the same entry. saveItem refuses a type whose data is not above 0.
    dbc_tasktype->setCurrentIndex(std::max(0, dbc_tasktype->findData(type)));
    b_workform->setVisible(typeRow(type).value(QStringLiteral("system_type")).toString() == QLatin1String("Worform_accesories"));
    dbc_agazat->setCurrentIndex(std::max(0, dbc_agazat->findData(row.value(QStringLiteral("agazat_id")).toInt())));
    e_subject->setText(row.value(QStringLiteral("subject")).toString());
    // The times are remembered as loaded. verifyDatas compares against m_shownStart, so an old
    // task whose start was not touched can still be saved, and endEdited puts m_shownEnd back
    // after a wrong end.
    m_shownStart = row.value(QStringLiteral("start_time")).toDateTime();
    m_shownEnd = row.value(QStringLiteral("end_time")).toDateTime();
    wpeSetDate(de_start, m_shownStart);
    wpeSetDate(de_end, m_shownEnd);
    // Whole minutes, with a remainder cut off: 10:00 to 11:30 is 5400 seconds, so 90. If either
    // time is missing the duration is 0.
    e_duration->setValue(m_shownStart.isValid() && m_shownEnd.isValid() ? int(m_shownStart.secsTo(m_shownEnd) / 60) : 0);
    chk_priotity->setChecked(row.value(QStringLiteral("task_priority")).toInt() > 1);
    chk_close->setChecked(row.value(QStringLiteral("task_status_id")).toInt() == 2);
    chk_close_new->setChecked(false);
    const int color = row.value(QStringLiteral("color")).toInt();
    setColorEdit(color > 0 ? qiro::ColorFromBGR(quint32(color)) : QColor(Qt::white));
    m_linkNewcar = row.value(QStringLiteral("link_newcar")).toString().trimmed();
    m_linkWorkform = row.value(QStringLiteral("link_workform")).toString().trimmed();
    m_groupKey = row.value(QStringLiteral("common_task_id")).toInt();
    // A non-zero common_task_id marks a group task: its users come from task_users and their lists
    // replace the call list. Otherwise the administrator is the one user. The comma is appended
    // because setTaskUsers ignores whatever stands after the last comma, so "12" alone would
    // select nobody.
    if (m_groupKey != 0) {
        setTaskUsers(row.value(QStringLiteral("task_users")).toString());
        chk_groupped->setChecked(true);
        gb_users->show();
        pnl_tel->hide();
    } else {
        gb_users->hide();
        pnl_tel->show();
        chk_groupped->setChecked(false);
        setTaskUsers(QString::number(row.value(QStringLiteral("administrator")).toInt()) + QLatin1Char(','));
    }
    // The panel now matches the stored row, so nothing is left to save. Callers that fill the
    // panel and want it saved must enable the button afterwards.
    b_save->setEnabled(false);
}

void Tweeklyplan_frm::dataToTelPanel(const QVariantMap &row)
{
    // Fills the call panel from one row and, like dataToPanel, leaves the current id to the
    // caller. The two links have no field here. They are kept in members so that saveItem can
    // write them back, since they would otherwise be lost at the first save of the call.
    QScopedValueRollback<bool> busy(m_busy, true);
    m_telCustomerId = row.value(QStringLiteral("link_customer")).toInt();
    m_telLinkNewcar = row.value(QStringLiteral("link_newcar")).toString();
    m_telLinkWorkform = row.value(QStringLiteral("link_workform")).toString();
    ce_cus_tel->setText(row.value(QStringLiteral("cus_name")).toString().trimmed());
    e_telno->setText(row.value(QStringLiteral("cus_tel")).toString());
    e_mobile->setText(row.value(QStringLiteral("cus_mobil")).toString());
    e_subject_tel->setText(row.value(QStringLiteral("subject")).toString());
    m_shownStart = row.value(QStringLiteral("start_time")).toDateTime();
    // The end is computed and not read: a call starting at 9:00 ends at 9:15.
    m_shownEnd = m_shownStart.isValid() ? m_shownStart.addSecs(kWpeCallSecs) : QDateTime();
    wpeSetDate(de_start_tel, m_shownStart);
    wpeSetDate(de_original_tel, row.value(QStringLiteral("ostart_time")).toDateTime());
    // Upper or lower case Y means a fixed time. Any other value, an empty one included, leaves the
    // box unticked.
    chk_fixed_time->setChecked(row.value(QStringLiteral("fixed_time")).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0);
    dbc_agazat_tel->setCurrentIndex(std::max(0, dbc_agazat_tel->findData(row.value(QStringLiteral("agazat_id")).toInt())));
    chk_close_tel->setChecked(row.value(QStringLiteral("task_status_id")).toInt() == 2);
    chk_close_new_tel->setChecked(false);
    // The call is written for its own user.
    setTaskUsers(QString::number(row.value(QStringLiteral("administrator")).toInt()) + QLatin1Char(','));
    b_save->setEnabled(false);
}

void Tweeklyplan_frm::clearPanel()
{
    // Empties the task panel and makes its fields editable, since typing into an empty panel
    // starts a new task. The group key and the links go too, or the next save would carry them
    // into another task. The current task id, the user lists and the save button are left for the
    // caller.
    QScopedValueRollback<bool> busy(m_busy, true);
    m_customerId = 0;
    ce_customer->clear();
    ce_customer->setToolTip(QString());
    dbc_tasktype->setCurrentIndex(0);
    dbc_agazat->setCurrentIndex(0);
    e_subject->clear();
    m_shownStart = m_shownEnd = QDateTime();
    wpeSetDate(de_start, QDateTime());
    wpeSetDate(de_end, QDateTime());
    e_duration->setValue(0);
    for (QCheckBox *box : {chk_priotity, chk_close, chk_close_new, chk_groupped})
        box->setChecked(false);
    m_linkNewcar.clear();
    m_linkWorkform.clear();
    m_groupKey = 0;
    b_workform->hide();
    gb_users->hide();
    pnl_tel->show();
    setTaskFieldsEnabled(true);
    setColorEdit(QColor(Qt::white));
}

void Tweeklyplan_frm::clearTelPanel()
{
    // Empties the call panel in the same way, including the two links that the panel does not
    // show. Clearing m_shownStart matters for the next new call: with no loaded start to compare
    // with, verifyDatas checks a start before today.
    QScopedValueRollback<bool> busy(m_busy, true);
    m_telCustomerId = 0;
    m_telLinkNewcar.clear();
    m_telLinkWorkform.clear();
    for (QLineEdit *e : {ce_cus_tel, e_telno, e_mobile, e_subject_tel})
        e->clear();
    m_shownStart = m_shownEnd = QDateTime();
    wpeSetDate(de_start_tel, QDateTime());
    wpeSetDate(de_original_tel, QDateTime());
    dbc_agazat_tel->setCurrentIndex(0);
    for (QCheckBox *box : {chk_fixed_time, chk_close_tel, chk_close_new_tel})
        box->setChecked(false);
    setTelFieldsEnabled(true);
}

void Tweeklyplan_frm::setTaskFieldsEnabled(bool on)
{
    // The customer events button, the list switches and the repair order button are not in this
    // list, so they can still be used on a task that the user may read but not change.
    for (QWidget *w : std::initializer_list<QWidget *>{ce_customer, b_customer, dbc_tasktype, dbc_agazat, e_subject, de_start,
                                                        e_duration, de_end, chk_priotity, chk_close, chk_close_new,
                                                        chk_groupped, ce_advanced_color, gb_users})
        w->setEnabled(on);
}

void Tweeklyplan_frm::setTelFieldsEnabled(bool on)
{
    // The original date is missing here because it is read-only whatever the rights are.
    for (QWidget *w : std::initializer_list<QWidget *>{ce_cus_tel, b_cus_tel, e_telno, e_mobile, e_subject_tel, de_start_tel,
                                                        chk_fixed_time, dbc_agazat_tel, chk_close_tel, chk_close_new_tel})
        w->setEnabled(on);
}

void Tweeklyplan_frm::updateRights(bool pickedInCalendar)
{
    // Decides what the user may do with the current item. While a new item is being entered,
    // b_newClick has set the buttons and they must stay that way, so leaveNewMode has to clear
    // m_newMode before this can take effect.
    if (m_newMode)
        return;
    const bool calls = CallPanelShown();
    QVariantMap row;
    if (calls) {
        const int r = telRowIndex(m_telId);
        if (r >= 0)
            row = m_tels.at(r);
    } else {
        row = taskRow(m_taskId);
    }
    // With no current item the row is empty, so the id is 0 and the creator and owner flags are
    // false.
    const int id = row.value(QStringLiteral("task_id")).toInt();
    const bool open = row.value(QStringLiteral("task_status_id")).toInt() == 1;
    const bool creator = id > 0 && row.value(QStringLiteral("mandator")).toInt() == m_userId;
    const bool owner = id > 0 && row.value(QStringLiteral("administrator")).toInt() == m_userId;
    const bool group = row.value(QStringLiteral("common_task_id")).toInt() != 0;
    const bool history = calls ? m_telHistory : m_taskHistory;
    // An open item may be changed by its creator. Its owner may change it too, except for a group
    // task. For example, user 7 may edit a call or a plain task that user 5 made for him, but not
    // a group task made by user 5. The history view allows no changes at all.
    const bool canChange = id > 0 && open && !history && (creator || (owner && (calls || !group)));
    // Copying does not ask for an open item, so a finished one can serve as a pattern for its
    // creator or owner.
    const bool canCopy = id > 0 && !history && (creator || owner);
    // The fields are also enabled when there is no item (id 0), because typing into the empty
    // panel is one way to start a new one.
    if (calls)
        setTelFieldsEnabled(!history && (id <= 0 || canChange));
    else
        setTaskFieldsEnabled(!history && (id <= 0 || canChange));
    b_delete->setEnabled(canChange);
    b_postpone->setEnabled(canChange);
    b_copy->setEnabled(canCopy);
    // The button stays enabled throughout the history view. For a task picked in the calendar an
    // existing id is enough, while in the other cases the right to change the item is required.
    b_history->setEnabled(history || (!calls && pickedInCalendar ? id > 0 : canChange));
    b_new->setEnabled(!history);
    // The save button is switched off on each pass, which also drops the mark for unsaved changes.
    // Code that needs it enabled must do so after calling this.
    b_save->setEnabled(false);
}

void Tweeklyplan_frm::fieldChanged(bool telPanel)
{
    // The common end of the editors' signals. While m_busy is set the code itself is writing the
    // fields, and that must not count as a change.
    if (m_busy)
        return;
    const int shown = telPanel ? m_telId : m_taskId;
    // b_newClick enables the save button itself when it accepts the new item, and leaves it alone
    // when it refuses, for example because several users are checked. That is why this branch
    // returns without touching the button.
    if (shown <= 0 && !m_newMode) {
        // Typing into an empty panel starts a new item that keeps what was typed.
        b_newClick(false);
        return;
    }
    b_save->setEnabled(true);
}

void Tweeklyplan_frm::setTaskUsers(const QString &ids)
{
    // Splits the known users between the two lists. The ids come as a list with a comma after each
    // one: "5,7," selects 5 and 7, while "5,7" selects 5. Repeated ids, non-numbers and ids below
    // 1 are skipped.
    QList<int> chosen;
    const QStringList parts = ids.split(QLatin1Char(','));
    // Text after the last comma is not an id.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        bool ok = false;
        const int id = parts.at(i).trimmed().toInt(&ok);
        if (ok && id > 0 && !chosen.contains(id))
            chosen << id;
    }
    lb_available->clear();
    lb_selected->clear();
    QList<int> placed;
    for (const QVariantMap &u : std::as_const(m_users)) {
        const int id = u.value(QStringLiteral("cus_link_id")).toInt();
        auto *item = new TSessionSortedListItem(u.value(QStringLiteral("cus_link_name")).toString().trimmed());
        item->setData(Qt::UserRole, id);
        (chosen.contains(id) ? lb_selected : lb_available)->addItem(item);
        placed << id;
    }
    // A chosen user who is not among m_users is still added to the selected list. Without this,
    // saving the item would silently drop that person, since saveItem collects the users from this
    // list.
    for (const int id : std::as_const(chosen)) {
        if (placed.contains(id))
            continue;
        auto *item = new TSessionSortedListItem(userName(id));
        item->setData(Qt::UserRole, id);
        lb_selected->addItem(item);
    }
}

void Tweeklyplan_frm::moveUsers(bool toSelected, bool all)
{
    // takeItem releases an item from its list and addItem hands it to the other one, so the items
    // move without being copied or deleted.
    QListWidget *from = toSelected ? lb_available : lb_selected;
    QListWidget *to = toSelected ? lb_selected : lb_available;
    if (all) {
        while (from->count() > 0)
            to->addItem(from->takeItem(0));
    } else {
        const int row = from->currentRow();
        if (row < 0)
            return;
        to->addItem(from->takeItem(row));
        // The selection stays at the same position, or goes to the last row when the end was
        // removed. Taking row 3 of 4 leaves 3 items, so min(3, 2) selects row 2, and repeated
        // clicks move one user after another.
        if (from->count() > 0)
            from->setCurrentRow(std::min(row, from->count() - 1));
    }
    if (!m_busy)
        b_save->setEnabled(true);
}

// --- Selection ------------------------------------------------------------------------------

void Tweeklyplan_frm::eventSelectionChanged()
{
    // Follows the calendar's selection: offers to save the changes of the item being left, then
    // shows the picked one. It does nothing while a new item is entered, or when the code itself
    // selects an event under m_busy.
    if (m_busy || m_newMode)
        return;
    const int selected = cxCal->SelectedEvent();
    // The picked task is noted by its id before anything is saved, because a save can rebuild the
    // events and make the index point at another one. -1 stands for no selection.
    const int target = selected >= 0 ? cxCal->Event(selected).GetCustomFieldValueByName(QString::fromLatin1(kWpeTaskId)).toInt() : -1;
    writeTaskIfModified();
    QScopedValueRollback<bool> busy(m_busy, true);
    // The save may have rebuilt the events: the one the user picked is looked up again.
    int ev = target >= 0 ? cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), target) : -1;
    if (ev >= 0 && ev != cxCal->SelectedEvent())
        cxCal->SelectEvent(ev);
    if (ev >= 0) {
        m_selIndex = ev;
        m_taskId = target;
        const QVariantMap row = taskRow(m_taskId);
        const int type = row.value(QStringLiteral("task_type_id")).toInt();
        // A call that is shown in the calendar opens in the call panel, provided it is also in the
        // call list, since dataToTelPanel is filled from there. Otherwise it is shown like a task.
        if (m_taskId > 0 && isCallType(type) && telRowIndex(m_taskId) >= 0) {
            m_telId = m_taskId;
            rb_show_tel->setChecked(true);
            rb_show_task->setChecked(false);
            p_task->hide();
            p_phone->show();
            b_new->setText(GetLangText(3000050, QStringLiteral("Új hívás")));
            g_tel->setCurrentCell(telRowIndex(m_telId), 2);
            dataToTelPanel(m_tels.at(telRowIndex(m_telId)));
        } else {
            rb_show_task->setChecked(true);
            rb_show_tel->setChecked(false);
            p_phone->hide();
            p_task->show();
            b_new->setText(GetLangText(2102312, QStringLiteral("Új feladat")));
            if (m_taskId > 0)
                dataToPanel(row);
            else
                clearPanel();
        }
        updateRights(true);
        // This must come after updateRights, which enables the fields when there is no task row
        // behind the id.
        if (m_taskId <= 0) {
            // A schedule entry is shown but is no task.
            setTaskFieldsEnabled(false);
            b_history->setEnabled(false);
        }
        return;
    }
    // eventModified sets m_moved after a drag. If the selection is then reported as empty, the
    // moved event is selected again, once, so the panel does not lose the task that was just
    // moved.
    if (m_moved) {
        m_moved = false;
        const int moved = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), m_taskId);
        if (moved >= 0) {
            cxCal->SelectEvent(moved);
            m_selIndex = moved;
            return;
        }
    }
    // Nothing is selected, so there is no current task. The call panel is left as it is because it
    // follows the call grid and not the calendar.
    m_taskId = 0;
    m_groupKey = 0;
    m_selIndex = -1;
    if (!CallPanelShown()) {
        clearPanel();
        for (QPushButton *b : {static_cast<QPushButton *>(b_delete), static_cast<QPushButton *>(b_copy),
                               static_cast<QPushButton *>(b_postpone), static_cast<QPushButton *>(b_save),
                               static_cast<QPushButton *>(b_history)})
            b->setEnabled(false);
    }
}

void Tweeklyplan_frm::telRowChanged()
{
    // The call grid's counterpart of eventSelectionChanged. The target is again kept as an id,
    // because saving the previous call may change the list. The row is then looked up anew, and if
    // the call is gone the panel is emptied with m_telId at 0.
    if (m_busy || m_newMode)
        return;
    const int r = g_tel->currentRow();
    const int target = r >= 0 && r < m_tels.size() ? m_tels.at(r).value(QStringLiteral("task_id")).toInt() : 0;
    writeTaskIfModified();
    QScopedValueRollback<bool> busy(m_busy, true);
    const int now = telRowIndex(target);
    if (now >= 0 && g_tel->currentRow() != now)
        g_tel->setCurrentCell(now, 2);
    m_telId = now >= 0 ? target : 0;
    rb_show_tel->setChecked(true);
    rb_show_task->setChecked(false);
    p_task->hide();
    p_phone->show();
    b_new->setText(GetLangText(3000050, QStringLiteral("Új hívás")));
    if (now >= 0)
        dataToTelPanel(m_tels.at(now));
    else
        clearTelPanel();
    updateRights(false);
}

bool Tweeklyplan_frm::writeTaskIfModified()
{
    // Asks whether to keep the changes before another item is shown. The enabled save button is
    // the sign of a change. Answering no switches it off and so gives the changes up, which still
    // returns true. False comes back only when the save itself did not succeed.
    if (!b_save->isEnabled() || m_newMode)
        return true;
    const bool calls = CallPanelShown();
    if ((calls ? m_telId : m_taskId) <= 0)
        return true;
    if (AppMessageDlg(GetLangText(3000096, QStringLiteral("Felírja a tételt?")), mtConfirmation, mbYes | mbNo) != mrYes) {
        b_save->setEnabled(false);
        return true;
    }
    // Held during the save so that the selections saveItem makes in the calendar and the grid do
    // not call the selection handlers again.
    QScopedValueRollback<bool> busy(m_busy, true);
    return saveItem(false);
}

// --- New, save, cancel ------------------------------------------------------------------------

void Tweeklyplan_frm::b_newClick(bool fromButton)
{
    // A new item belongs to the one checked user, so none or several are refused. The test is
    // skipped while the window is not visible, which lets an item be prepared before the planner
    // is shown.
    const QList<int> users = CheckedUsers();
    if (isVisible() && users.size() != 1) {
        AppMessageDlg(GetLangText(3000070, QStringLiteral("Új feladathoz csak egy felhasználó lehet kijelölve!")), mtWarning,
                      mbOK);
        dbc_administrator->setFocus();
        return;
    }
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        const bool calls = CallPanelShown();
        // The user's own agazat_id is used as the default, but only where the box has no choice
        // yet, so a value already chosen before typing started the new item is kept.
        int agazat = 0;
        for (const QVariantMap &u : std::as_const(m_users))
            if (users.size() == 1 && u.value(QStringLiteral("cus_link_id")).toInt() == users.first())
                agazat = u.value(QStringLiteral("agazat_id")).toInt();
        if (calls) {
            // The item being left is remembered so that b_cancelClick can return to it. The
            // current id becomes 0, which is how saveItem knows that a new record is to be made.
            m_prevTelId = m_telId;
            m_telId = 0;
            if (fromButton)
                clearTelPanel();
            if (users.size() == 1 && dbc_agazat_tel->currentData().toInt() <= 0)
                dbc_agazat_tel->setCurrentIndex(std::max(0, dbc_agazat_tel->findData(agazat)));
            chk_deleted_tel->setEnabled(false);
            b_call_list->setEnabled(false);
            setTelFieldsEnabled(true);
            ce_cus_tel->setFocus();
        } else {
            m_prevTaskId = m_taskId;
            m_taskId = 0;
            m_groupKey = 0;
            if (fromButton)
                clearPanel();
            if (users.size() == 1 && dbc_agazat->currentData().toInt() <= 0)
                dbc_agazat->setCurrentIndex(std::max(0, dbc_agazat->findData(agazat)));
            chk_deleted_task->setEnabled(false);
            b_task_list->setEnabled(false);
            setTaskFieldsEnabled(true);
            ce_customer->setFocus();
        }
        // This follows clearPanel and sets the owner of the new item, as the lists may still hold
        // the users of the item shown before.
        if (users.size() == 1)
            setTaskUsers(QString::number(users.first()) + QLatin1Char(','));
        // The panels, the call grid and the user filter are locked until the item is saved or
        // cancelled. Switching any of them would change what the current id and CallPanelShown
        // refer to in the middle of the entry.
        rb_show_task->setEnabled(false);
        rb_show_tel->setEnabled(false);
        m_newMode = true;
        b_new->hide();
        b_cancel->show();
        for (QPushButton *b : {static_cast<QPushButton *>(b_copy), static_cast<QPushButton *>(b_delete),
                               static_cast<QPushButton *>(b_postpone), static_cast<QPushButton *>(b_history)})
            b->setEnabled(false);
        b_save->setEnabled(true);
        g_tel->setEnabled(false);
        dbc_administrator->setEnabled(false);
    }
    // The times come last: clearPanel and clearTelPanel would empty them if this ran earlier.
    takeSelectedTime();
}

void Tweeklyplan_frm::takeSelectedTime()
{
    // Without a selected range in the calendar the times stay as they are. With one, a call takes
    // its start for both dates, and a task takes both ends and the length: 8:00 to 9:30 gives a
    // duration of 90.
    if (!cxCal->SelectionStart().isValid())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    if (CallPanelShown()) {
        de_start_tel->SetDateTime(cxCal->SelectionStart());
        de_original_tel->SetDateTime(cxCal->SelectionStart());
    } else {
        de_start->SetDateTime(cxCal->SelectionStart());
        de_end->SetDateTime(cxCal->SelectionFinish());
        e_duration->setValue(int(cxCal->SelectionStart().secsTo(cxCal->SelectionFinish()) / 60));
    }
}

void Tweeklyplan_frm::leaveNewMode()
{
    // Undoes the locks of b_newClick. Delete, copy, postpone and history are not switched back
    // here because they depend on the item shown next, so callers follow with updateRights.
    m_newMode = false;
    b_new->show();
    b_cancel->hide();
    b_save->setEnabled(false);
    g_tel->setEnabled(true);
    dbc_administrator->setEnabled(true);
    chk_deleted_task->setEnabled(true);
    chk_deleted_tel->setEnabled(true);
    b_task_list->setEnabled(true);
    b_call_list->setEnabled(true);
    rb_show_task->setEnabled(true);
    rb_show_tel->setEnabled(true);
}

void Tweeklyplan_frm::b_cancelClick()
{
    if (!m_newMode)
        return;
    leaveNewMode();
    QScopedValueRollback<bool> busy(m_busy, true);
    if (CallPanelShown()) {
        // The item shown before may have left the list in the meantime. It is restored only if it
        // is still there, otherwise the id becomes 0 and the panel is emptied.
        const int r = telRowIndex(m_prevTelId);
        m_telId = r >= 0 ? m_prevTelId : 0;
        if (r >= 0) {
            g_tel->setCurrentCell(r, 2);
            dataToTelPanel(m_tels.at(r));
        } else {
            clearTelPanel();
        }
    } else {
        const QVariantMap row = taskRow(m_prevTaskId);
        m_taskId = row.isEmpty() ? 0 : m_prevTaskId;
        if (!row.isEmpty()) {
            dataToPanel(row);
            m_selIndex = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), m_taskId);
            cxCal->SelectEvent(m_selIndex);
        } else {
            clearPanel();
        }
    }
    updateRights(false);
}

bool Tweeklyplan_frm::verifyDatas(int taskType, const QDateTime &start, const QDateTime &end, QWidget *startEdit)
{
    // Checks the type and the times before a save, and moves the focus to the field at fault. A
    // start left as loaded is not checked against today, so correcting the subject of last week's
    // task works. Changing that start to another day before today goes through
    // CheckTaskStartNotPast.
    if (!CallPanelShown() && taskType <= 0) {
        AppMessageDlg(GetLangText(3000075, QStringLiteral("A feladat típusa kötelező!")), mtWarning, mbOK);
        dbc_tasktype->setFocus();
        return false;
    }
    // Only a start moved before today is held to the allowed past days.
    if (start.isValid() && start != m_shownStart && start.date() < qiro::ClockNow().date() && !CheckTaskStartNotPast(start)) {
        startEdit->setFocus();
        return false;
    }
    if (!start.isValid()) {
        // A time typed that cannot be is told as its field tells it; an empty one by the
        // fields the panel has (a call has one time, not a start and an end).
        const auto *edit = qobject_cast<TZDateTimeEdit *>(startEdit);
        QString told = edit ? edit->TextFault() : QString();
        if (told.isEmpty())
            told = CallPanelShown()
                       ? FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                                 {GetLangText(3000041, QStringLiteral("Dátum és idő"))})
                       : GetLangText(3000073, QStringLiteral("A kezdés megadása kötelező!"));
        AppMessageDlg(told, mtWarning, mbOK);
        startEdit->setFocus();
        return false;
    }
    // An equal start and end is accepted, and so is a missing end.
    if (end.isValid() && start > end) {
        AppMessageDlg(GetLangText(3000074, QStringLiteral("A kezdés nem lehet később a befejezésnél!")), mtWarning, mbOK);
        startEdit->setFocus();
        return false;
    }
    return true;
}

void Tweeklyplan_frm::b_saveClick()
{
    saveItem(true);
}

bool Tweeklyplan_frm::saveItem(bool fromButton)
{
    // Saves the shown item in this order: required fields, users, times, server, then the lists on
    // the screen. Each failed check returns false with the entered data still in the panel and,
    // for a new item, still in new mode, so the user can correct it and try again.
    const bool calls = CallPanelShown();
    const auto required = [](QWidget *field) {
        AppMessageDlg(GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")), mtWarning, mbOK);
        field->setFocus();
        return false;
    };
    // A subject longer than a task or a call keeps is told, never cut without a word.
    const auto tooLong = [](QLineEdit *field, int most) {
        // Returns true when the text is too long, the opposite sense to required. With a limit of
        // 200 a text of 200 characters passes and one of 201 is refused.
        if (field->text().size() <= most)
            return false;
        AppMessageDlg(FormatB(GetLangText(9954010, QStringLiteral("%s: legfeljebb %s karakter lehet, a beírt szöveg %s "
                                                                   "karakter!")),
                              {GetLangText(1011112, QStringLiteral("Tárgy")), QString::number(most),
                               QString::number(field->text().size())}),
                      mtWarning, mbOK);
        field->setFocus();
        return true;
    };
    if (calls) {
        if (m_telCustomerId <= 0)
            return required(ce_cus_tel);
        if (e_subject_tel->text().trimmed().isEmpty())
            return required(e_subject_tel);
        if (tooLong(e_subject_tel, 200))
            return false;
    } else {
        if (dbc_tasktype->currentData().toInt() <= 0)
            return required(dbc_tasktype);
        if (e_subject->text().trimmed().isEmpty())
            return required(e_subject);
        if (tooLong(e_subject, 2000))
            return false;
    }
    if (lb_selected->count() == 0) {
        AppMessageDlg(GetLangText(3000071, QStringLiteral("Válasszon felhasználót!")), mtWarning, mbOK);
        return false;
    }
    // Builds the ids in the form that setTaskUsers reads, with a comma after each: users 5 and 7
    // become "5,7,". The single-user save does not use this string but the last selected user.
    QString ids;
    for (int i = 0; i < lb_selected->count(); ++i)
        ids += QString::number(lb_selected->item(i)->data(Qt::UserRole).toInt()) + QLatin1Char(',');
    const int administrator = lb_selected->item(lb_selected->count() - 1)->data(Qt::UserRole).toInt();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    bool groupSaved = false;
    bool copyAfter = false;
    try {
        if (calls) {
            const QDateTime start = wpeDate(de_start_tel);
            const QDateTime end = start.isValid() ? start.addSecs(kWpeCallSecs) : QDateTime();
            if (!verifyDatas(0, start, end, de_start_tel))
                return false;
            // Switched off before the server is called, and on again in the catch block, so the
            // button keeps marking unsaved changes if the save fails.
            b_save->setEnabled(false);
            const int oldId = m_telId;
            // The id goes in as 0 for a new call and is taken back after the save, while oldId
            // keeps the number under which the call stands in the list. updateTelData needs both:
            // the re-read row carries the current id and replaces the row of the old one.
            int id = m_telId;
            crm->SaveTask(id, m_userId, administrator, m_telCustomerId, m_callTypeId, dbc_agazat_tel->currentData().toInt(),
                          e_subject_tel->text(), start, end, false, chk_close_tel->isChecked() || chk_close_new_tel->isChecked(),
                          chk_fixed_time->isChecked(), e_telno->text(), e_mobile->text(),
                          id != 0 ? m_telLinkNewcar : QString(), id != 0 ? m_telLinkWorkform : QString(), 0);
            m_telId = id;
            updateTelData(rereadRow(id), oldId == 0 ? 0 : oldId);
            copyAfter = chk_close_new_tel->isChecked();
        } else {
            const QDateTime start = wpeDate(de_start);
            const QDateTime end = wpeDate(de_end);
            if (!verifyDatas(dbc_tasktype->currentData().toInt(), start, end, de_start))
                return false;
            b_save->setEnabled(false);
            const bool done = chk_close->isChecked() || chk_close_new->isChecked();
            // One user without a group key is saved as a plain task. Several users, or an existing
            // group, go through SaveMultiUserTask unless the task is being finished: closing saves
            // the shown record alone under its own id. So users 5 and 7 on an open task make a
            // group save, and the same task ticked as done does not.
            if ((lb_selected->count() == 1 && m_groupKey == 0) || done) {
                const int oldId = m_taskId;
                int id = m_taskId;
                crm->SaveTask(id, m_userId, administrator, m_customerId, dbc_tasktype->currentData().toInt(),
                              dbc_agazat->currentData().toInt(), e_subject->text(), start, end, chk_priotity->isChecked(), done,
                              false, QString(), QString(), m_linkNewcar, m_linkWorkform,
                              m_color == QColor(Qt::white) ? 0 : int(wpeBgr(m_color)));
                m_taskId = id;
                updateTaskData(rereadRow(id), oldId);
            } else {
                QString created;
                crm->SaveMultiUserTask(m_groupKey, created, ids, chk_priotity->isChecked(), end, start, e_subject->text(),
                                       dbc_agazat->currentData().toInt(), dbc_tasktype->currentData().toInt(), m_customerId,
                                       m_userId);
                // A group save is not followed by a re-read of one row, so the flag has the whole
                // task list reloaded below.
                groupSaved = true;
            }
            copyAfter = chk_close_new->isChecked();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        b_save->setEnabled(true);
        return false;
    }
    // New mode ends before the copy and before updateRights, which would return without doing
    // anything while m_newMode is set.
    leaveNewMode();
    // "Done and new" finishes the shown item and then copies it. It works because the current id
    // now is that of the item just saved, and it leaves the copy as the current item.
    if (copyAfter)
        copyItem();
    // A call that is also drawn in the calendar has an event that updateTelData does not touch, so
    // the tasks are loaded again. m_busy is lowered for this because writeTaskIfModified and
    // eventModified call saveItem with it set, and the rollback gives it back to them afterwards.
    if (groupSaved || (calls && chk_tel_in_cal->isChecked())) {
        QScopedValueRollback<bool> busy(m_busy, false);
        Reload(true, false);
    } else if (fromButton) {
        refreshCounters();
    }
    {
        QScopedValueRollback<bool> busy(m_busy, false);
        updateRights(false);
    }
    return true;
}

QVariantMap Tweeklyplan_frm::rereadRow(int taskId)
{
    // Loads the one record again, so the lists show what the server stored and not what was typed.
    // No row found gives an empty map, which updateTaskData and updateTelData ignore.
    TZMemTable table;
    crm_Data_Mod()->LoadTaskList(&table, nullptr, false, false, nullptr, 0, taskId, 0, 0, 0, false, true);
    const QList<QVariantMap> rows = CrmRowsOf(&table);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

void Tweeklyplan_frm::updateEvent(int index, const QVariantMap &row)
{
    // The index often comes straight from FindEvent, so a task without an event on the calendar
    // ends here without effect.
    if (index < 0 || index >= cxCal->EventCount())
        return;
    cxCal->SetEvent(index, eventOf(row, 0));
}

void Tweeklyplan_frm::updateTaskData(const QVariantMap &row, int oldId)
{
    // Brings a re-read row into the list, the calendar and the panel. The event is looked up under
    // oldId because it still carries that number; the selection below uses the new one. An oldId
    // of 0, or one that is not in the list, adds the row as a new task.
    if (row.isEmpty())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    const int id = row.value(QStringLiteral("task_id")).toInt();
    const int index = oldId > 0 ? taskRowIndex(oldId) : -1;
    if (index >= 0) {
        m_tasks[index] = row;
        updateEvent(cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), oldId), row);
    } else {
        m_tasks << row;
        const int admin = row.value(QStringLiteral("administrator")).toInt();
        // An event needs the column of its user. If the task belongs to somebody who has none yet,
        // the column is added before the event.
        bool known = false;
        for (const TZcxSchedulerResource &r : cxCal->Resources())
            known = known || r.ID == admin;
        if (!known)
            cxCal->AddResource(admin, row.value(QStringLiteral("admin_name")).toString(), m_workTimeColor);
        addEventOf(row, 0);
    }
    m_selIndex = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), id);
    cxCal->SelectEvent(m_selIndex);
    dataToPanel(row);
}

void Tweeklyplan_frm::updateTelData(const QVariantMap &row, int oldId)
{
    // Grid rows and m_tels run in parallel, with row n showing entry n, so both are changed
    // together here. An oldId of 0 appends: with 4 calls in the list the new one becomes entry 4
    // and the grid grows to 5 rows.
    if (row.isEmpty())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    const int index = oldId > 0 ? telRowIndex(oldId) : -1;
    if (index >= 0) {
        m_tels[index] = row;
        fillCallRow(index, row);
        g_tel->setCurrentCell(index, 2);
    } else {
        m_tels << row;
        g_tel->setRowCount(int(m_tels.size()));
        fillCallRow(int(m_tels.size()) - 1, row);
        g_tel->setCurrentCell(int(m_tels.size()) - 1, 2);
    }
    dataToTelPanel(row);
}

// --- Delete, copy, postpone -------------------------------------------------------------------

void Tweeklyplan_frm::b_deleteClick()
{
    const bool calls = CallPanelShown();
    const QString question = calls ? GetLangText(3000078, QStringLiteral("Törli a hívást?"))
                                   : GetLangText(3000079, QStringLiteral("Törli a feladatot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int id = calls ? m_telId : m_taskId;
    if (id <= 0)
        return;
    // The record is read again after the deletion, so that with the "deleted too" box ticked the
    // item stays in view with its new state. A failure in either step leaves the screen as it was.
    QVariantMap after;
    try {
        crm_Data_Mod()->DeleteTask(id, QString());
        after = rereadRow(id);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Removing events and rows changes the selection in the calendar and the grid. Without this
    // their handlers would run in the middle of the update, while the lists only partly match the
    // screen.
    QScopedValueRollback<bool> busy(m_busy, true);
    const auto dropEvent = [this](int taskId) {
        const int ev = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), taskId);
        if (ev >= 0)
            cxCal->RemoveEvent(ev);
        const int r = taskRowIndex(taskId);
        if (r >= 0)
            m_tasks.removeAt(r);
    };
    // The entry and the grid row go together, so that the row numbers keep matching m_tels.
    const auto dropCall = [this](int taskId) {
        const int r = telRowIndex(taskId);
        if (r >= 0) {
            m_tels.removeAt(r);
            g_tel->removeRow(r);
        }
    };
    if (!calls) {
        // This has to be asked before the row is dropped, as the type is read from it. A call
        // deleted through the calendar is then taken out of the call list too.
        const bool isCall = isCallType(taskRow(id).value(QStringLiteral("task_type_id")).toInt());
        if (chk_deleted_task->isChecked()) {
            updateTaskData(after, id);
        } else {
            dropEvent(id);
            m_taskId = 0;
            m_selIndex = -1;
            cxCal->SelectEvent(-1);
            clearPanel();
            if (isCall)
                dropCall(id);
        }
    } else {
        if (chk_deleted_tel->isChecked()) {
            updateTelData(after, id);
        } else {
            dropCall(id);
            // After the removal the grid has chosen its own current row, and the call standing
            // there becomes the current one. When no row is left the id is 0 and the panel is
            // emptied.
            const int r = g_tel->currentRow();
            m_telId = r >= 0 && r < m_tels.size() ? m_tels.at(r).value(QStringLiteral("task_id")).toInt() : 0;
            if (m_telId > 0)
                dataToTelPanel(m_tels.at(r));
            else
                clearTelPanel();
        }
        // The same call may also stand in the calendar, with its own row in m_tasks. It is updated
        // or removed there according to the call panel's "deleted too" box.
        if (chk_tel_in_cal->isChecked() && taskRowIndex(id) >= 0) {
            if (chk_deleted_tel->isChecked()) {
                m_tasks[taskRowIndex(id)] = after;
                updateEvent(cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), id), after);
            } else {
                dropEvent(id);
            }
        }
    }
    {
        // The counters and rights are refreshed with m_busy lowered. The block restores it to
        // true, and the outer guard then returns it to the value it had when the deletion began.
        QScopedValueRollback<bool> idle(m_busy, false);
        refreshCounters();
        updateRights(false);
    }
}

void Tweeklyplan_frm::copyItem()
{
    // Copies the current item on the server and makes the copy the current one. It serves both the
    // copy button and the "done and new" boxes. A group task is refused with a message.
    const bool calls = CallPanelShown();
    const int id = calls ? m_telId : m_taskId;
    if (id <= 0)
        return;
    if (!calls && taskRow(id).value(QStringLiteral("common_task_id")).toInt() != 0) {
        AppMessageDlg(GetLangText(3000064, QStringLiteral("Csoportos feladat nem másolható!")), mtWarning, mbOK);
        return;
    }
    // The variable goes in with the id of the original and comes back with the id of the copy. The
    // update calls below get 0 as the old id, so the copy is added beside the original and does
    // not replace it.
    int copy = id;
    try {
        crm_Data_Mod()->CopyTask(copy);
        const QVariantMap row = rereadRow(copy);
        if (calls) {
            m_telId = copy;
            updateTelData(row, 0);
        } else {
            m_taskId = copy;
            updateTaskData(row, 0);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    QScopedValueRollback<bool> idle(m_busy, false);
    refreshCounters();
}

void Tweeklyplan_frm::b_copyClick()
{
    copyItem();
    // The copy is another item, possibly with other rights. saveItem calls copyItem directly and
    // does this step itself.
    updateRights(false);
}

void Tweeklyplan_frm::b_postponeClick()
{
    // Hands the shown values to the postponing dialog, writes its result back into the panel and
    // saves it like any other edit, so the checks of saveItem apply to the postponed time as well.
    const bool calls = CallPanelShown();
    const int id = calls ? m_telId : m_taskId;
    if (id <= 0)
        return;
    TDefermentTask task;
    if (calls) {
        const int r = telRowIndex(id);
        task.customerId = m_telCustomerId;
        task.customerName = ce_cus_tel->text();
        task.phone = e_telno->text();
        task.mobile = e_mobile->text();
        task.agazatId = dbc_agazat_tel->currentData().toInt();
        task.subject = e_subject_tel->text();
        task.start = wpeDate(de_start_tel);
        task.end = task.start.addSecs(kWpeCallSecs);
        // The first date comes from the stored row, so it survives several postponements. The
        // field is used when the call is not in the list.
        task.firstStart = r >= 0 ? m_tels.at(r).value(QStringLiteral("ostart_time")).toDateTime() : wpeDate(de_original_tel);
        task.fixedTime = chk_fixed_time->isChecked();
        task.callDuration = int(kWpeCallSecs / 60);
    } else {
        task.customerId = m_customerId;
        task.customerName = ce_customer->text();
        task.taskTypeId = dbc_tasktype->currentData().toInt();
        task.agazatId = dbc_agazat->currentData().toInt();
        task.subject = e_subject->text();
        task.start = wpeDate(de_start);
        task.end = wpeDate(de_end);
        task.duration = e_duration->value();
        task.firstStart = taskRow(id).value(QStringLiteral("ostart_time")).toDateTime();
    }
    Tdeferment_frm dialog(calls, this);
    dialog.Load(task);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TDefermentTask result = dialog.Result();
    // Compared before the type box is set below; afterwards the two would be equal and the change
    // would go unnoticed.
    const bool typeChanged = !calls && result.taskTypeId != dbc_tasktype->currentData().toInt();
    {
        // Whatever else was changed in the dialog is saved with the new time.
        QScopedValueRollback<bool> busy(m_busy, true);
        if (calls) {
            if (result.customerId != m_telCustomerId) {
                m_telCustomerId = result.customerId;
                ce_cus_tel->setText(result.customerName);
            }
            e_telno->setText(result.phone);
            e_mobile->setText(result.mobile);
            e_subject_tel->setText(result.subject);
            dbc_agazat_tel->setCurrentIndex(std::max(0, dbc_agazat_tel->findData(result.agazatId)));
            wpeSetDate(de_start_tel, result.start);
            chk_fixed_time->setChecked(result.fixedTime);
        } else {
            // The name and the hint are replaced only for another customer, so an unchanged one
            // keeps the address hint from dataToPanel.
            if (result.customerId != m_customerId) {
                m_customerId = result.customerId;
                ce_customer->setText(result.customerName);
                ce_customer->setToolTip(QString());
            }
            dbc_tasktype->setCurrentIndex(std::max(0, dbc_tasktype->findData(result.taskTypeId)));
            dbc_agazat->setCurrentIndex(std::max(0, dbc_agazat->findData(result.agazatId)));
            e_subject->setText(result.subject);
            wpeSetDate(de_start, result.start);
            wpeSetDate(de_end, result.end);
            if (result.start.isValid() && result.end.isValid())
                e_duration->setValue(int(result.start.secsTo(result.end) / 60));
        }
    }
    // Called outside the block above because taskTypeChosen does nothing while m_busy is set. It
    // gives the task the colour of its new type before the save.
    if (typeChanged)
        taskTypeChosen();
    // Enabled first, so if a check in saveItem refuses the new values they stay in the panel as an
    // unsaved change that can be corrected.
    b_save->setEnabled(true);
    saveItem(true);
}

// --- Editing of the fields --------------------------------------------------------------------

void Tweeklyplan_frm::startEdited()
{
    // Moving the start keeps the duration and shifts the end: with 60 minutes, a start changed
    // from 9:00 to 14:00 sets the end to 15:00. The calendar then goes to the day of the new
    // start.
    if (m_busy)
        return;
    const QDateTime start = wpeDate(de_start);
    if (!start.isValid())
        return;
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        de_end->SetDateTime(start.addSecs(qint64(e_duration->value()) * 60));
    }
    ApplyView(1, start.date());
}

void Tweeklyplan_frm::endEdited()
{
    // The counterpart of startEdited: here the start stays and the duration follows the end.
    // Nothing is done until both times are valid.
    if (m_busy)
        return;
    const QDateTime start = wpeDate(de_start);
    const QDateTime end = wpeDate(de_end);
    if (!start.isValid() || !end.isValid())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    // An end before the start is told and replaced by the end the item was loaded with. m_busy is
    // already set, so focus changes around the message and the field's own signals do not run the
    // edit handlers again.
    if (start > end) {
        AppMessageDlg(GetLangText(3000074, QStringLiteral("A kezdés nem lehet később a befejezésnél!")), mtWarning, mbOK);
        wpeSetDate(de_end, m_shownEnd);
        de_end->setFocus();
        return;
    }
    e_duration->setValue(int(start.secsTo(end) / 60));
}

void Tweeklyplan_frm::telStartEdited()
{
    if (m_busy)
        return;
    const QDateTime start = wpeDate(de_start_tel);
    if (!start.isValid())
        return;
    // While a call is being entered its original date equals its start. For a stored call the
    // original date stays, as it shows where the call stood before it was moved.
    if (m_newMode) {
        QScopedValueRollback<bool> busy(m_busy, true);
        de_original_tel->SetDateTime(start);
    }
    ApplyView(1, start.date());
}

void Tweeklyplan_frm::chooseCustomer(bool telPanel)
{
    QLineEdit *edit = telPanel ? ce_cus_tel : ce_customer;
    // A reference to the id of the panel in question, so the choice is written straight to that
    // member. A result of 0 or less leaves the panel as it was.
    int &key = telPanel ? m_telCustomerId : m_customerId;
    QString text = edit->text();
    const int id = CrmChooseCustomer(this, m_choosingCustomer, key, text);
    if (id <= 0)
        return;
    {
        QScopedValueRollback<bool> busy(m_busy, true);
        key = id;
        edit->setText(text);
        try {
            const QVariantMap c = RegisterQueryRow(QStringLiteral("select cus_postcode, cus_city, cus_address, cus_tel, cus_mobil, "
                                                                  "main_email from customer where cus_id = :id"),
                                                   {{QStringLiteral("id"), id}});
            // A call takes over both phone numbers of the new customer, replacing what stood
            // there. The task panel has no phone fields, so it shows them in the hint, together
            // with the address and e-mail.
            if (telPanel) {
                e_telno->setText(c.value(QStringLiteral("CUS_TEL")).toString());
                e_mobile->setText(c.value(QStringLiteral("CUS_MOBIL")).toString());
            } else {
                const QString phones = (c.value(QStringLiteral("CUS_TEL")).toString() + QLatin1Char(' ') +
                                        c.value(QStringLiteral("CUS_MOBIL")).toString())
                                           .trimmed();
                ce_customer->setToolTip((c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                         c.value(QStringLiteral("CUS_CITY")).toString())
                                            .trimmed() +
                                        QLatin1Char('\n') + c.value(QStringLiteral("CUS_ADDRESS")).toString() +
                                        QLatin1Char('\n') + phones + QLatin1Char('\n') +
                                        c.value(QStringLiteral("MAIN_EMAIL")).toString());
            }
        } catch (const std::exception &e) {
            // If the details cannot be read, the error is shown but the chosen customer stays,
            // since the id and the name were set before the query.
            ShowRegisterError(this, e);
        }
    }
    // Called after m_busy is released, or it would be ignored. In an empty panel it starts a new
    // item that keeps the customer just chosen.
    fieldChanged(telPanel);
}

void Tweeklyplan_frm::taskTypeChosen()
{
    if (m_busy)
        return;
    // A type chosen by the user brings its own colour, replacing the one the task had, and decides
    // whether the repair order button is shown. A type without a colour gives white.
    const QVariantMap type = typeRow(dbc_tasktype->currentData().toInt());
    b_workform->setVisible(type.value(QStringLiteral("system_type")).toString() == QLatin1String("Worform_accesories"));
    const int color = type.value(QStringLiteral("color")).toInt();
    setColorEdit(color >= 1 ? qiro::ColorFromBGR(quint32(color)) : QColor(Qt::white));
    fieldChanged(false);
}

// --- Moving with the mouse ----------------------------------------------------------------------

bool Tweeklyplan_frm::beforeDrag(int index, bool)
{
    // Decides whether an event may be picked up at all: it must be a stored task with status 1,
    // and a group task must have been created by this user. A creator's group task passes here and
    // is refused in eventModified, where a message explains why.
    if (m_busy || m_newMode || index < 0)
        return false;
    const TZcxSchedulerEvent &e = cxCal->Event(index);
    const int id = e.GetCustomFieldValueByName(QString::fromLatin1(kWpeTaskId)).toInt();
    if (id <= 0 || e.GetCustomFieldValueByName(QStringLiteral("STATUS")).toInt() != 1)
        return false;
    if (e.GetCustomFieldValueByName(QStringLiteral("COMMON_TASK_ID")).toInt() != 0 &&
        e.GetCustomFieldValueByName(QStringLiteral("MANDATOR")).toInt() != m_userId)
        return false;
    m_dragTaskId = id;
    return true;
}

void Tweeklyplan_frm::putBack(int index, const QDateTime &start, const QDateTime &finish, int resource)
{
    // Setting the times is itself a modification of the event, and m_busy keeps eventModified from
    // treating it as another move by the user.
    QScopedValueRollback<bool> busy(m_busy, true);
    cxCal->BeginUpdate();
    cxCal->SetEventTimes(index, start, finish, resource);
    cxCal->EndUpdate();
}

void Tweeklyplan_frm::eventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource)
{
    if (m_busy)
        return;
    // A copy, not a reference: the save below can rebuild the events, and the new times and user
    // are needed after it. The event already stands at its new place at this point, so each
    // refusal has to put it back with the old values.
    const TZcxSchedulerEvent e = cxCal->Event(index);
    if (e.Start.date() < qiro::ClockNow().date() && !CheckTaskStartNotPast(e.Start))
        return putBack(index, oldStart, oldFinish, oldResource);
    if (e.GetCustomFieldValueByName(QStringLiteral("STATUS")).toInt() != 1) {
        AppMessageDlg(GetLangText(3000076, QStringLiteral("Csak nyitott állaoptú tétel módosítható")), mtWarning, mbOK);
        return putBack(index, oldStart, oldFinish, oldResource);
    }
    if (e.GetCustomFieldValueByName(QStringLiteral("COMMON_TASK_ID")).toInt() != 0) {
        AppMessageDlg(GetLangText(3000136, QStringLiteral("Csoportos feladat nem mozgatható, csak módosítható!")), mtWarning,
                      mbOK);
        return putBack(index, oldStart, oldFinish, oldResource);
    }
    const int oldId = e.GetCustomFieldValueByName(QString::fromLatin1(kWpeTaskId)).toInt();
    // The calendar is disabled so that no second move can start while this one is being written.
    // Both the error path and the normal one must enable it again.
    cxCal->setEnabled(false);
    // Changes waiting in the panel are written first, without a question, because dataToPanel
    // below would overwrite them.
    if (b_save->isEnabled() && !m_newMode) {
        QScopedValueRollback<bool> busy(m_busy, true);
        saveItem(false);
    }
    m_taskId = oldId;
    // The server call may hand back another id. The event, both lists and m_taskId therefore take
    // over newId, while lookups up to that point still use oldId.
    int newId = oldId;
    try {
        crm_Data_Mod()->ProcessTaskTimes(newId, 0, QString(), e.Start, e.Finish, e.ResourceID);
    } catch (const std::exception &error) {
        // The server kept the task where it was: say so and show it there again.
        cxCal->setEnabled(true);
        ShowRegisterError(this, error);
        // The index given to this method may be out of date after the save above, so the event is
        // found again by its task id before it is put back.
        const int ev = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), oldId);
        return putBack(ev, oldStart, oldFinish, oldResource);
    }
    QScopedValueRollback<bool> busy(m_busy, true);
    const int ev = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), oldId);
    if (ev >= 0) {
        TZcxSchedulerEvent moved = cxCal->Event(ev);
        moved.SetCustomFieldValueByName(QString::fromLatin1(kWpeTaskId), newId);
        cxCal->SetEvent(ev, moved);
    }
    // Writes the new place into a cached row without reading it again from the server. The user's
    // name goes along with the id, as dragging to another column gives the task to that user.
    const auto moveRow = [&](QVariantMap &row) {
        row.insert(QStringLiteral("task_id"), newId);
        row.insert(QStringLiteral("administrator"), e.ResourceID);
        row.insert(QStringLiteral("admin_name"), userName(e.ResourceID));
        row.insert(QStringLiteral("start_time"), e.Start);
        row.insert(QStringLiteral("end_time"), e.Finish);
    };
    const int r = taskRowIndex(oldId);
    if (r >= 0) {
        moveRow(m_tasks[r]);
        // Refreshing the panel also renews m_shownStart and m_shownEnd, so a later edit is
        // compared with the times after the move.
        dataToPanel(m_tasks.at(r));
    }
    // A call shown in the calendar has a second row in the call list, which must follow the move
    // too.
    const int t = telRowIndex(oldId);
    if (t >= 0) {
        moveRow(m_tels[t]);
        fillCallRow(t, m_tels.at(t));
    }
    m_taskId = newId;
    // Tells eventSelectionChanged to restore the selection if the calendar reports it as empty
    // after the drag.
    m_moved = true;
    m_selIndex = cxCal->FindEvent(QString::fromLatin1(kWpeTaskId), newId);
    cxCal->SelectEvent(m_selIndex);
    cxCal->setEnabled(true);
    // m_busy is lowered for updateRights and restored on leaving. Passing true treats the moved
    // task as picked in the calendar, so its history stays available whenever it has an id.
    QScopedValueRollback<bool> idle(m_busy, false);
    updateRights(true);
}

// --- Repair order -------------------------------------------------------------------------------

void Tweeklyplan_frm::b_workformClick()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    Tdata_mod *dm = Tdata_mod::Instance();
    bool opened = false;
    try {
        // A task that already has a repair order number opens that order, provided an id is found
        // for it. Otherwise a new order is started for the vehicle behind m_linkNewcar. Both links
        // come from the task last shown by dataToPanel.
        if (!m_linkWorkform.isEmpty()) {
            const int id = crm->GetWorkformIdByNumber(m_linkWorkform);
            if (id > 0)
                opened = TNeighbourServices::OpenWorkOrder(this, id);
        } else {
            QString plate, vin;
            crm->GetVehicleByOrderNumber(m_linkNewcar, plate, vin);
            // The conditions for a new order are asked one after another: a brand, the right to
            // edit repair orders, then the prefix. If one is not met or the choice is left empty,
            // the method ends and the task stays as it is.
            if (!TMainForm::RequireBrand(this))
                return;
            if (!dm->CheckRight(QStringLiteral("workform_edit")))
                return;
            TPrefixFilter filter;
            filter.prefixGroup = 6;
            TPrefixChoice choice;
            const QString prefix = ChoosePrefixEx(filter, choice);
            if (prefix.isEmpty())
                return;
            opened = TModuleOpeners::Call(this, QStringLiteral("OpenWorkform"), {prefix, vin, plate, m_linkNewcar},
                                          QStringLiteral("service"));
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The tasks are loaded again only if a window was really opened. The call list is left alone.
    if (opened)
        Reload(true, false);
}
