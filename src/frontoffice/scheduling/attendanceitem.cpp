/*
 * Builds the attendance entry dialog from a TAttendanceItemEdit and writes the result through
 * database procedures. The constructor fills the controls first and connects their signals
 * afterwards, so the filling does not run the handlers. OK passes through b_okClick to
 * storeEntries or storeTemplateDays, depending on the shown page; both note newly inserted workers
 * in m_written, so a second OK after a failure goes on with the rest. The request is held by
 * reference and changed in place, so it must outlive the dialog. EditAttendanceRegisterItem takes
 * the record lock before the dialog is built.
 */
#include "frontoffice/scheduling/attendanceitem.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/attendancetemplates.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

using qiro::masterdata::RegisterLanguageId;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;

namespace {

QString aiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void aiWarn(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

// Null gives 0. Going through double also accepts a number delivered as text with decimals: "12.0"
// gives 12, where a direct toInt would fail and give 0.
int aiInt(const QVariant &value)
{
    return value.isNull() ? 0 : int(value.toDouble());
}

} // namespace

Tschedule_attendance_register_item_frm::Tschedule_attendance_register_item_frm(TAttendanceItemEdit &request,
                                                                               QWidget *owner)
    : TZForm(owner), m_request(request)
{
    SetName(QStringLiteral("schedule_attendance_register_item_frm"));
    const int captionId = request.mode == 0 ? 1000767 : request.mode == 1 ? 1000768 : 1000769;
    const char *caption = request.mode == 0   ? "Új jelenléti bejegyzés"
                          : request.mode == 1 ? "Jelenléti bejegyzés módosítása"
                                              : "Jelenléti bejegyzés megtekintése";
    setWindowTitle(aiText(captionId, caption));

    auto *body = new QWidget(this);
    auto *columns = new QHBoxLayout(body);
    clb_workers = new QListWidget(body);
    clb_workers->setObjectName(QStringLiteral("clb_workers"));
    clb_workers->setMinimumWidth(180);
    columns->addWidget(clb_workers);
    const auto addWorker = [this](int id, const QString &name) {
        auto *item = new QListWidgetItem(name, clb_workers);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item without a check state shows no check box, even with the checkable flag set,
        // so the state has to be written for unchecked workers too.
        item->setCheckState(Qt::Unchecked);
        return item;
    };
    // The caller's dataset is read once, here. If it is missing, closed or lacks either field, the
    // list stays empty and just the requested worker below can fill it.
    if (TDataSet *workers = request.workers; workers && workers->Active()) {
        TField *id = workers->FieldByName(QStringLiteral("CUS_LINK_ID"));
        TField *name = workers->FieldByName(QStringLiteral("NAME"));
        for (int r = 0; id && name && r < workers->RecordCount(); ++r)
            addWorker(aiInt(workers->ValueAt(r, id)), workers->ValueAt(r, name).toString());
    }
    // The requested worker ends up checked in either case: ticked where the list has the id,
    // appended where it does not, for example when the caller's list was narrowed by a filter.
    if (request.workerId > 0) {
        bool found = false;
        for (int i = 0; i < clb_workers->count(); ++i)
            if (clb_workers->item(i)->data(Qt::UserRole).toInt() == request.workerId) {
                clb_workers->item(i)->setCheckState(Qt::Checked);
                found = true;
            }
        if (!found)
            addWorker(request.workerId, request.workerName)->setCheckState(Qt::Checked);
    }

    pc_main = new QTabWidget(body);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    columns->addWidget(pc_main, 1);
    ts_one = new QWidget(pc_main);
    ts_one->setObjectName(QStringLiteral("ts_one"));
    pc_main->addTab(ts_one, aiText(1004902, "Egy bejegyzés"));
    pnl_edit = new QWidget(ts_one);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    (new QVBoxLayout(ts_one))->addWidget(pnl_edit);
    auto *grid = new QGridLayout(pnl_edit);
    ebx_description = new QLineEdit(request.description, pnl_edit);
    ebx_description->setObjectName(QStringLiteral("ebx_description"));
    grid->addWidget(new QLabel(aiText(1000053, "Megnevezés"), pnl_edit), 0, 0);
    grid->addWidget(ebx_description, 0, 1, 1, 3);
    cb_type = new QComboBox(pnl_edit);
    cb_type->setObjectName(QStringLiteral("cb_type"));
    grid->addWidget(new QLabel(QStringLiteral("Bejegyzés típus"), pnl_edit), 1, 0);
    grid->addWidget(cb_type, 1, 1, 1, 3);
    de_from = NewEntryDateEdit(pnl_edit, "de_from", request.start.date());
    te_from = NewEntryTimeEdit(pnl_edit, "te_from", request.start.time());
    de_to = NewEntryDateEdit(pnl_edit, "de_to", request.end.date());
    te_to = NewEntryTimeEdit(pnl_edit, "te_to", request.end.time());
    grid->addWidget(new QLabel(aiText(3000152, "Kezdés"), pnl_edit), 2, 0);
    grid->addWidget(de_from, 2, 1);
    grid->addWidget(te_from, 2, 2);
    grid->addWidget(new QLabel(aiText(3000153, "Befejezés"), pnl_edit), 3, 0);
    grid->addWidget(de_to, 3, 1);
    grid->addWidget(te_to, 3, 2);
    chk_continuously = new QCheckBox(aiText(1013304, "Folyamatosan"), pnl_edit);
    chk_continuously->setObjectName(QStringLiteral("chk_continuously"));
    chk_not_weekend = new QCheckBox(aiText(1010803, "Hétvége nélkül"), pnl_edit);
    chk_not_weekend->setObjectName(QStringLiteral("chk_not_weekend"));
    chk_not_weekend->setChecked(true);
    grid->addWidget(chk_continuously, 4, 1);
    grid->addWidget(chk_not_weekend, 4, 2);
    memo = new QPlainTextEdit(request.memo, pnl_edit);
    memo->setObjectName(QStringLiteral("memo"));
    grid->addWidget(memo, 5, 0, 1, 4);

    // Just a new entry gets the template page. In the other modes ts_template, cb_template and
    // btn_templates stay null, which is why loadTemplates and b_okClick test them.
    if (request.mode == 0) {
        ts_template = new QWidget(pc_main);
        ts_template->setObjectName(QStringLiteral("ts_template"));
        pc_main->addTab(ts_template, aiText(1004903, "Sablon választás"));
        auto *row = new QHBoxLayout(ts_template);
        cb_template = new QComboBox(ts_template);
        cb_template->setObjectName(QStringLiteral("cb_template"));
        btn_templates = NamedButton(ts_template, "btn_templates", QStringLiteral("&---"));
        row->addWidget(new QLabel(aiText(1004901, "A sablon neve"), ts_template));
        row->addWidget(cb_template, 1);
        row->addWidget(btn_templates);
        connect(btn_templates, &QPushButton::clicked, this, [this] { btn_templatesClick(); });
    }
    qiro::masterdata::LayOutEditDialog(this, body, b_ok, b_cancel);
    // b_ok and b_cancel are null until LayOutEditDialog has run, so they cannot be used further
    // up.
    b_ok->setObjectName(QStringLiteral("b_ok"));
    // With default and auto-default both off, Enter in one of the edits does not press OK and
    // store a half-filled entry.
    b_ok->setAutoDefault(false);
    b_ok->setDefault(false);

    // The entry types (a restricted set for the callers that ask for it).
    try {
        // A null :restricted switches the work_type_flag condition off and lists all types not
        // marked deleted; the text "1" switches it on and leaves the types that carry a flag. On
        // an error the box stays empty and OK is refused for want of a type.
        const QList<QVariantMap> types = RegisterQueryRows(
            QStringLiteral("select type_id, paramsname('WSCHEDULE_TYPE', :lang, type_id) description from "
                           "wschedule_type where deleted is null and (:restricted is null or work_type_flag is not "
                           "null) order by type_id"),
            {{QStringLiteral("lang"), RegisterLanguageId()},
             {QStringLiteral("restricted"), request.restrictedTypes ? QVariant(QStringLiteral("1")) : QVariant()}});
        for (const QVariantMap &type : types)
            cb_type->addItem(type.value(QStringLiteral("DESCRIPTION")).toString(),
                             aiInt(type.value(QStringLiteral("TYPE_ID"))));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // A type id that is not in the list gives index -1, so nothing is selected, and storeEntries
    // refuses the entry until the user picks a type.
    cb_type->setCurrentIndex(cb_type->findData(request.scheduleTypeId));
    // The text the dialog opens with counts as not typed by the user, so the first change of the
    // type replaces it unless the user has edited it before.
    m_typeText = ebx_description->text();
    if (request.mode == 0)
        loadTemplates(0);

    // A fixed request keeps its type and worker. storeEntries enables the worker list again if it
    // finds nobody checked.
    if (request.fixed) {
        cb_type->setEnabled(false);
        clb_workers->setEnabled(false);
    }
    if (request.mode == 2) {
        pnl_edit->setEnabled(false);
        clb_workers->setEnabled(false);
        b_ok->setEnabled(false);
    }
    if (request.mode != 0)
        chk_continuously->setVisible(false);

    connect(cb_type, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    // editingFinished comes on Enter or when the edit loses the focus, so the check boxes do not
    // flicker while a date or time is half typed.
    for (QWidget *edit : {static_cast<QWidget *>(de_from), static_cast<QWidget *>(te_from),
                          static_cast<QWidget *>(de_to), static_cast<QWidget *>(te_to)})
        connect(static_cast<QAbstractSpinBox *>(edit), &QAbstractSpinBox::editingFinished, this,
                [this] { PeriodChanged(); });
    // The two options exclude each other: ticking "Folyamatosan" clears and locks "Hétvége
    // nélkül", and unticking it ticks and unlocks that box again. PeriodChanged relies on this
    // when it unticks the first box for a short period.
    connect(chk_continuously, &QCheckBox::toggled, this, [this](bool on) {
        chk_not_weekend->setChecked(!on);
        chk_not_weekend->setEnabled(!on);
    });
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_switching)
            return;
        // Another page only with a worker checked.
        if (CheckedWorkers().isEmpty()) {
            // Setting the index back emits currentChanged again; m_switching makes that nested
            // call return at once instead of testing the workers a second time. The rollback
            // object clears the flag on leaving the block.
            QScopedValueRollback<bool> switching(m_switching, true);
            pc_main->setCurrentIndex(m_page);
            return;
        }
        // Reached just for an accepted change, so m_page names the page to return to when a later
        // change is refused.
        m_page = index;
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_okClick())
            accept();
    });
    clb_workers->installEventFilter(this);
    // The connections above react to edits alone, so the check boxes are set once by hand for the
    // period the dialog opens with.
    PeriodChanged();

    // isEnabled also takes in the parent panel, which view mode disables. There the worker list is
    // disabled as well, and the last branch is taken.
    if (request.workerId > 0 && request.workerGroupId != 0 && ebx_description->isEnabled())
        ebx_description->setFocus();
    else if (clb_workers->isEnabled())
        clb_workers->setFocus();
    else
        de_from->setFocus();
    FinishCreate();
}

QList<int> Tschedule_attendance_register_item_frm::CheckedWorkers() const
{
    QList<int> ids;
    for (int i = 0; i < clb_workers->count(); ++i)
        if (clb_workers->item(i)->checkState() == Qt::Checked)
            ids << clb_workers->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void Tschedule_attendance_register_item_frm::PeriodChanged()
{
    const QDateTime start = EntryTime(de_from, te_from), end = EntryTime(de_to, te_to);
    // The limit is 86400 seconds. Barring a clock change, 08:00 to 08:00 of the next day reaches
    // it exactly and counts as long, while 08:00 to 07:59 gives 86340 and does not.
    const bool longPeriod = start.isValid() && end.isValid() && start.secsTo(end) >= 86400;
    if (!longPeriod)
        chk_continuously->setChecked(false);
    chk_continuously->setVisible(longPeriod && m_request.mode == 0);
    chk_not_weekend->setVisible(longPeriod);
}

void Tschedule_attendance_register_item_frm::typeChanged()
{
    // A description the user has not typed follows the type; a typed one stays through
    // every later change of the type.
    const QString now = ebx_description->text();
    if (now.trimmed().isEmpty() || now == m_typeText) {
        ebx_description->setText(cb_type->currentText());
        // Read back from the edit, not from the combo box, so that the next comparison is made
        // with the text exactly as the edit holds it.
        m_typeText = ebx_description->text();
    }
}

void Tschedule_attendance_register_item_frm::loadTemplates(int selectId)
{
    if (!cb_template)
        return;
    try {
        const QList<QVariantMap> rows = RegisterQueryRows(
            QStringLiteral("select id, paramsname('ATTANDANCE_REGISTER_TYPE', :langid, id) description from "
                           "attandance_register_type order by 2"),
            {{QStringLiteral("langid"), RegisterLanguageId()}});
        // Taken before clear(), which drops the current item and its id. A selectId of 0 keeps the
        // present choice; on the first load there is none, so the id is 0.
        const int kept = selectId > 0 ? selectId : cb_template->currentData().toInt();
        cb_template->clear();
        for (const QVariantMap &row : rows)
            cb_template->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), aiInt(row.value(QStringLiteral("ID"))));
        // An id no longer in the list gives -1, which becomes the first template. An empty box
        // stays at -1 even so, and storeTemplateDays tests for that.
        cb_template->setCurrentIndex(std::max(0, cb_template->findData(kept)));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tschedule_attendance_register_item_frm::btn_templatesClick()
{
    const int chosen = ShowAttendanceTemplates(this, cb_template->currentData().toInt());
    // A result of 0 or below leaves the choice as it was, and the list is read again either way.
    loadTemplates(chosen);
}

bool Tschedule_attendance_register_item_frm::b_okClick()
{
    if (m_request.mode == 2)
        return false;
    // The second test matters outside new mode, where ts_template is null and OK has to go to
    // storeEntries.
    return pc_main->currentWidget() == ts_template && ts_template ? storeTemplateDays() : storeEntries();
}

bool Tschedule_attendance_register_item_frm::storeEntries()
{
    // All checks run before the first write, so a refused input leaves the database untouched.
    // Each one puts the focus on the control to correct.
    const QList<int> workers = CheckedWorkers();
    if (workers.isEmpty()) {
        aiWarn(aiText(1000744, "Válasszon dolgozót!"));
        // The list may have been disabled by a fixed request; without this the user could not
        // check a worker and the dialog could not be stored.
        clb_workers->setEnabled(true);
        clb_workers->setFocus();
        return false;
    }
    const QString description = ebx_description->text().trimmed();
    if (description.isEmpty()) {
        aiWarn(aiText(1000275, "Description required!"));
        ebx_description->setFocus();
        return false;
    }
    if (cb_type->currentIndex() < 0) {
        aiWarn(aiText(1012044, "Bejegyzés típus kötelező"));
        cb_type->setFocus();
        return false;
    }
    const QDateTime start = EntryTime(de_from, te_from), end = EntryTime(de_to, te_to);
    // Equal times pass: an entry from 08:00 to 08:00 of the same day is accepted, one to 07:59 is
    // not.
    if (end < start) {
        aiWarn(aiText(1010964, "Hibás időszak!"));
        de_from->setFocus();
        return false;
    }
    // PeriodChanged shows this box for long periods alone, so its visibility stands for "one day
    // or more". isVisibleTo looks at the parents up to the dialog and gives the answer even while
    // the dialog itself is not on screen.
    const bool longPeriod = chk_not_weekend->isVisibleTo(this);
    // Both flags are "y" or null. Friday 08:00 to Monday 16:00 with the boxes as they open sends
    // "y" for both; with "Folyamatosan" ticked both are null, since ticking it clears the other
    // box. In modify mode that box is hidden and unticked, so a long period sends pnot_cont as
    // "y".
    const QVariant notCont = longPeriod && !chk_continuously->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    const QVariant notWeekend = longPeriod && chk_not_weekend->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    for (const int worker : workers) {
        // A worker written by an earlier OK of this dialog is not written twice.
        if (m_request.mode == 0 && m_written.contains(worker))
            continue;
        QList<QPair<QString, QVariant>> params{{QStringLiteral("pcus_link_id"), worker},
                                               {QStringLiteral("pdesc"), description},
                                               {QStringLiteral("pmemo"), memo->toPlainText()},
                                               {QStringLiteral("pw_start"), start},
                                               {QStringLiteral("pw_end"), end},
                                               {QStringLiteral("ptype_id"), cb_type->currentData().toInt()},
                                               {QStringLiteral("pnot_cont"), notCont},
                                               {QStringLiteral("pnot_weekend"), notWeekend}};
        // A new entry starts without an id, so the first worker's insert goes without pguid. Once
        // an insert has given an id, the calls for the following workers carry it.
        if (m_request.entryId > 0)
            params.append({QStringLiteral("pguid"), QString::number(m_request.entryId)});
        try {
            if (m_request.mode == 0) {
                const QVariantMap out = RunRegisterProc(QStringLiteral("INSERT_ATTENDANCE_REGIST_ITEM"), params,
                                                        {QStringLiteral("pguid")});
                // The first id obtained is kept; inserts for further workers do not replace it.
                if (m_request.entryId <= 0)
                    m_request.entryId = out.value(QStringLiteral("pguid")).toInt();
                // Noted directly after the insert, so a failure at a later worker does not make
                // the next OK insert this one again.
                m_written.insert(worker);
            } else {
                RunRegisterProc(QStringLiteral("UPDATE_ATTENDANCE_REGIST_ITEM"), params);
            }
        } catch (const EZClientDBError &error) {
            // Error -20010 gets the same warning as the period check above. Other database errors
            // are shown through ShowRegisterError.
            if (error.ErrorCode() == -20010) {
                aiWarn(aiText(1010964, "Hibás időszak!"));
                return false;
            }
            qiro::masterdata::ShowRegisterError(this, error);
            // There is no rollback here: workers before this one stay written, and the open dialog
            // lets the user try again for the rest.
            return false;
        } catch (const std::exception &error) {
            qiro::masterdata::ShowRegisterError(this, error);
            return false;
        }
    }
    // The request receives the new values after the writes have all succeeded, so after a failure
    // its texts, times and type are still the ones passed in.
    m_request.description = description;
    m_request.memo = memo->toPlainText();
    m_request.start = start;
    m_request.end = end;
    m_request.scheduleTypeId = cb_type->currentData().toInt();
    // With several workers checked the caller gets the first in list order.
    m_request.workerId = workers.first();
    return true;
}

bool Tschedule_attendance_register_item_frm::storeTemplateDays()
{
    const QList<int> workers = CheckedWorkers();
    if (workers.isEmpty() || cb_template->currentIndex() < 0) {
        aiWarn(aiText(1004904, "Válasszon dolgozót és sablont!"));
        cb_template->setFocus();
        return false;
    }
    // One call per worker hands over the template and the two dates; the times of day on the other
    // page are not used.
    for (const int worker : workers) {
        if (m_written.contains(worker))
            continue;
        try {
            RunRegisterProc(QStringLiteral("INSERT_ATTANDANCE_MENU"),
                            {{QStringLiteral("pcuslink"), worker},
                             {QStringLiteral("ptype"), cb_template->currentData().toInt()},
                             {QStringLiteral("plang"), RegisterLanguageId()},
                             {QStringLiteral("pdatefrom"), de_from->date()},
                             {QStringLiteral("pdateto"), de_to->date()}});
            // The set is shared with storeEntries, so while the dialog stays open a worker
            // inserted from one page is skipped on the other as well.
            m_written.insert(worker);
        } catch (const std::exception &error) {
            qiro::masterdata::ShowRegisterError(this, error);
            return false;
        }
    }
    return true;
}

bool Tschedule_attendance_register_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clb_workers && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete unticks the whole list, not just the current row. Returning true keeps the key
        // from the list itself.
        for (int i = 0; i < clb_workers->count(); ++i)
            clb_workers->item(i)->setCheckState(Qt::Unchecked);
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

bool EditAttendanceRegisterItem(TAttendanceItemEdit &request)
{
    // A modified entry is locked while the dialog is open; a refused lock ends it.
    std::unique_ptr<TRecordLock> lock;
    if (request.mode == 1) {
        // The lock names what is edited; without the caller's text, the entry itself.
        const QString info = !request.lockInfo.trimmed().isEmpty()
                                 ? request.lockInfo
                                 : (request.workerName + u' ' + request.description).trimmed();
        lock = std::make_unique<TRecordLock>(QStringLiteral("WORKER_SCHEDULE"), QString::number(request.entryId),
                                             info.isEmpty() ? QString::number(request.entryId) : info,
                                             aiText(1011067, "A bejegyzést más felhasználó szerkeszti!"));
        if (!lock->Locked())
            return false;
    }
    Tschedule_attendance_register_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    // View mode gives false whatever the dialog returned, so callers do not reload for an entry
    // that was just looked at.
    return form.exec() == QDialog::Accepted && request.mode != 2;
}
