/*
 * Runs the dialog that creates, changes or shows one appointment of an adviser, with mode 0 for
 * new, 1 for change and 2 for view only. EditAdvBookingScheduleItem opens it modally and copies
 * the resulting ids back to the caller after a successful OK. The constructor fills the fields
 * from the arguments, and loadBooking then replaces several of them with data of the linked
 * booking. OK leads through btn_OkClick to writeEntry, which may first create a booking and then
 * inserts or updates the appointment. Adviser and vehicle are kept as ids beside their text
 * fields: typing sets the id to 0, and leaving the field opens a chooser. m_setting silences those
 * handlers while code fills the fields.
 */
#include "frontoffice/scheduling/advbookingitem.h"

#include "frontoffice/scheduling/advbookingvolm.h"

#include "admin/worker.h"
#include "base/conversions.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "crm/tasklinkhooks.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "frontoffice/scheduling/schedulelookups.h"
#include "masterdata/register/masterregister.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace {

QString abiText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

void abiWarn(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

// A refusal of the server after the store's prefix text; anything else passes on.
void abiShowStoreError(const EZClientDBError &error, const QString &separator)
{
    QString text = QString::fromUtf8(error.what());
    // When a user part can be extracted, it replaces the whole error text; otherwise the full
    // message is shown.
    if (QString userPart; Tdata_mod::OraErrorUserPart(text, error.ErrorCode(), userPart))
        text = userPart.trimmed();
    AppMessageDlg(abiText(1001098, "Hiba a tároláskor!") + separator + text, mtError, mbOK);
}

} // namespace

Tschedule_advance_booking_item_frm::Tschedule_advance_booking_item_frm(TAdvBookingScheduleItemArgs &args,
                                                                       QWidget *owner)
    : TZForm(owner), m_args(args), m_adviserId(args.adviserId), m_bookingId(args.bookingId),
      m_carId(args.carId), m_entryId(args.entryId)
{
    SetName(QStringLiteral("schedule_advance_booking_item_frm"));
    setWindowTitle(abiText(1000653, "Előjegyzés adatai"));
    auto *pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(pnl_edit);
    ce_worker = new QLineEdit(args.adviserName, pnl_edit);
    ce_worker->setObjectName(QStringLiteral("ce_worker"));
    b_worker = NamedButton(pnl_edit, "b_worker", QStringLiteral("..."));
    auto *workerRow = new QHBoxLayout;
    workerRow->addWidget(ce_worker, 1);
    workerRow->addWidget(b_worker);
    grid->addWidget(new QLabel(abiText(1004188, "&Dolgozó"), pnl_edit), 0, 0);
    grid->addLayout(workerRow, 0, 1, 1, 3);
    datefrom = NewEntryDateEdit(pnl_edit, "datefrom", args.start.date());
    timefrom = NewEntryTimeEdit(pnl_edit, "timefrom", args.start.time());
    dateto = NewEntryDateEdit(pnl_edit, "dateto", args.end.date());
    timeto = NewEntryTimeEdit(pnl_edit, "timeto", args.end.time());
    grid->addWidget(new QLabel(abiText(1000527, "Dátumtó&l"), pnl_edit), 1, 0);
    grid->addWidget(datefrom, 1, 1);
    grid->addWidget(timefrom, 1, 2);
    grid->addWidget(new QLabel(abiText(1000528, "Dátumi&g"), pnl_edit), 2, 0);
    grid->addWidget(dateto, 2, 1);
    grid->addWidget(timeto, 2, 2);
    ebx_description = new QLineEdit(args.description, pnl_edit);
    ebx_description->setObjectName(QStringLiteral("ebx_description"));
    b_description = NamedButton(pnl_edit, "b_description", QStringLiteral("..."));
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(ebx_description, 1);
    descriptionRow->addWidget(b_description);
    grid->addWidget(new QLabel(abiText(1004064, "M&egnevezés"), pnl_edit), 3, 0);
    grid->addLayout(descriptionRow, 3, 1, 1, 3);
    memo = new QPlainTextEdit(args.memo, pnl_edit);
    memo->setObjectName(QStringLiteral("memo"));
    grid->addWidget(new QLabel(abiText(1000526, "Meg&jegyzés"), pnl_edit), 4, 0);
    grid->addWidget(memo, 4, 1, 1, 3);
    dbcb_job_type = new QComboBox(pnl_edit);
    dbcb_job_type->setObjectName(QStringLiteral("dbcb_job_type"));
    grid->addWidget(new QLabel(abiText(1004244, "Job type"), pnl_edit), 5, 0);
    grid->addWidget(dbcb_job_type, 5, 1, 1, 2);
    ZButton1 = NamedButton(pnl_edit, "ZButton1", 1004814, "Előjegyzés Szerkesztése");
    grid->addWidget(ZButton1, 5, 3);
    l_volm_state = new QLabel(QStringLiteral("VOLM státus"), pnl_edit);
    e_volm_state = new QLineEdit(pnl_edit);
    e_volm_state->setObjectName(QStringLiteral("e_volm_state"));
    e_volm_state->setReadOnly(true);
    b_volm_datas = NamedButton(pnl_edit, "b_volm_datas", QStringLiteral("VOLM információk"));
    grid->addWidget(l_volm_state, 6, 0);
    grid->addWidget(e_volm_state, 6, 1, 1, 2);
    grid->addWidget(b_volm_datas, 6, 3);
    qiro::masterdata::LayOutEditDialog(this, pnl_edit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setText(abiText(1000148, "&Rendben"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Cancel->setText(abiText(1000149, "&Mégsem"));

    // Opening: the adviser fixed in view mode or by a negative group.
    const bool adviserFixed = args.mode == 2 || args.adviserGroupId < 0;
    // A locked adviser field is not final: writeEntry opens it again when no adviser is set, as
    // nothing could be stored otherwise.
    ce_worker->setReadOnly(adviserFixed);
    b_worker->setEnabled(!adviserFixed);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        FillScheduleLookupCombo(dbcb_job_type, base->GetWorkTypeDS(), "worktype_id", "worktypename");
    // findData returns -1 for an unknown work type, and the maximum turns that into 0, so the
    // first entry is selected instead of none.
    dbcb_job_type->setCurrentIndex(std::max(0, dbcb_job_type->findData(args.workTypeId)));
    Tdata_mod *dm = Tdata_mod::Instance();
    // A new appointment has an empty entry id, so the state row stays hidden until there is a
    // stored entry to ask about.
    const bool volm = !m_entryId.isEmpty() && dm && AdvBookingVolmActive();
    l_volm_state->setVisible(volm);
    e_volm_state->setVisible(volm);
    b_volm_datas->setVisible(volm);
    b_volm_datas->setEnabled(volm && !args.volmState.isEmpty());
    connect(b_volm_datas, &QPushButton::clicked, this, [this] { ShowAdvBookingVolmData(this, m_entryId); });
    ZButton1->setVisible(!args.hideBookingButton);
    // While the booking button shows, the description is the booking's licence plate.
    if (!args.hideBookingButton)
        ebx_description->setMaxLength(10);
    // Must follow the ten-character limit above, because loading a booking lifts it. The
    // description, memo and job type taken from the arguments are overwritten here if the booking
    // is found.
    if (m_bookingId > 0)
        loadBooking();
    if (volm) {
        e_volm_state->setText(args.volmState);
        if (args.volmColor.isValid())
            e_volm_state->setStyleSheet(QStringLiteral("background-color: %1").arg(args.volmColor.name()));
    }
    // Disabling the panel disables all the fields in it at once, so view mode needs no lock per
    // field.
    if (args.mode == 2) {
        pnl_edit->setEnabled(false);
        ZButton1->setEnabled(false);
    }

    connect(b_worker, &QPushButton::clicked, this, [this] { ce_workerButtonClick(); });
    // textEdited fires only for typing, not for setText. The typed name no longer proves which
    // adviser is meant, so the id drops to 0 until one is chosen again.
    connect(ce_worker, &QLineEdit::textEdited, this, [this] {
        if (!m_setting)
            m_adviserId = 0;
    });
    // Opens the chooser only for a typed name without an id. With adviser 12 chosen, leaving the
    // field does nothing; after one more typed letter the id is 0 and leaving it asks for the
    // adviser. Moving to Cancel must not open a chooser.
    connect(ce_worker, &QLineEdit::editingFinished, this, [this] {
        if (!m_setting && !ce_worker->isReadOnly() && !leavingForCancel() && m_adviserId <= 0 &&
            !ce_worker->text().trimmed().isEmpty())
            ce_workerButtonClick();
    });
    connect(ebx_description, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText puts the cursor at the end, so the position is saved and restored; otherwise
        // typing in the middle of a plate would jump. The call does not emit textEdited, so the
        // handler does not call itself.
        const int at = ebx_description->cursorPosition();
        ebx_description->setText(text.toUpper());
        ebx_description->setCursorPosition(at);
        if (!m_setting)
            m_carId = 0;
    });
    // With the booking button hidden the description is free text, and no vehicle is looked up for
    // it. isHidden tells whether the button itself was hidden, regardless of whether the dialog is
    // on screen.
    connect(ebx_description, &QLineEdit::editingFinished, this, [this] {
        if (!m_setting && !ebx_description->isReadOnly() && !leavingForCancel() && m_carId <= 0 &&
            !ebx_description->text().trimmed().isEmpty() && !ZButton1->isHidden() && m_args.mode != 2)
            ebx_descriptionButtonClick();
    });
    connect(b_description, &QPushButton::clicked, this, [this] { ebx_descriptionButtonClick(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // A refused or failed store does not accept the dialog, so the entered data stays for another
    // try.
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (btn_OkClick())
            accept();
    });
    FinishCreate();
}

void Tschedule_advance_booking_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Show events can come more than once for a window; the flag keeps the title and the starting
    // focus to the first one.
    if (!m_shown) {
        m_shown = true;
        ZFormShow();
    }
}

void Tschedule_advance_booking_item_frm::ZFormShow()
{
    // The text id and the default text are chosen by the same two tests and have to stay in step
    // when a mode is added.
    const int id = m_args.mode == 0 ? 1000651 : m_args.mode == 1 ? 1000652 : 1000653;
    const char *text = m_args.mode == 0   ? "Új előjegyzés"
                       : m_args.mode == 1 ? "Előjegyzés módosítása"
                                          : "Előjegyzés adatai";
    setWindowTitle(abiText(id, text));
    if (m_args.mode == 2)
        return;
    // The focus goes to the first field still to be filled: the description, or the end time if
    // the description is locked. With adviser 7 but group 0 it goes to the adviser field, although
    // that is already filled.
    if (m_adviserId > 0 && m_args.adviserGroupId != 0) {
        if (ebx_description->isEnabled() && !ebx_description->isReadOnly())
            ebx_description->setFocus();
        else
            timeto->setFocus();
    } else if (!ce_worker->isReadOnly()) {
        ce_worker->setFocus();
    }
}

// When a field loses focus, Qt has already set the new focus widget, so an editingFinished handler
// can see here that the user is on the way to Cancel.
bool Tschedule_advance_booking_item_frm::leavingForCancel() const
{
    return QApplication::focusWidget() == btn_Cancel;
}

void Tschedule_advance_booking_item_frm::ce_workerButtonClick()
{
    QString name;
    // A negative group only marks the adviser as fixed and is no group to search in, so -3 is
    // passed as 0. This matters after writeEntry has reopened the locked field.
    const int chosen = ChooseWorker(std::max(0, m_args.adviserGroupId), ce_worker->text().trimmed(), false,
                                    false, &name, nullptr, nullptr, false, false, 0, QString());
    if (chosen <= 0)
        return;
    // The id and the name change together with the field's handlers silenced; the old flag value
    // returns when the function ends.
    QScopedValueRollback<bool> setting(m_setting, true);
    m_adviserId = chosen;
    ce_worker->setText(name);
}

void Tschedule_advance_booking_item_frm::ebx_descriptionButtonClick()
{
    QString plate = ebx_description->text().trimmed();
    // Read before the chooser opens, since that can move the focus. If leaving the field for the
    // booking button started this lookup, the booking step is carried on below, even when no
    // vehicle was chosen.
    const bool bookingNext = QApplication::focusWidget() == ZButton1;
    const int car = qiro::crm::ChooseTaskVehicle(plate);
    if (car > 0) {
        QScopedValueRollback<bool> setting(m_setting, true);
        m_carId = car;
        ebx_description->setText(plate.toUpper());
    }
    if (bookingNext)
        Button1Click();
}

void Tschedule_advance_booking_item_frm::loadBooking()
{
    // The plate and type of the vehicle record take precedence over those written in the booking,
    // and the vehicle's payer over the booking's customer. The left joins keep a booking without
    // vehicle, customer or work order in the result.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select b.car_id, nvl(c.lic_plate_num, b.lic_plate) lic_plate_num, nvl(p.cus_name, b.cus_name) "
            "cus_name, nvl(c.cartype_desc, b.cartype_desc) cartype_desc, b.cus_memo, b.worktype_id, "
            "w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial wser from advanced_booking b left join "
            "car c on c.car_id = b.car_id left join customer p on p.cus_id = nvl(c.payer, b.cus_id) left "
            "join "
            "workform w on w.wkf_id = b.wkf_id where b.adv_book_id = :pid"),
        {{QStringLiteral("pid"), m_bookingId}});
    if (row.isEmpty())
        return;
    QScopedValueRollback<bool> setting(m_setting, true);
    // The description is a plate here: the limit of the booking button does not cut it.
    ebx_description->setMaxLength(32767);
    ebx_description->setText(JoinNonEmpty(row.value(QStringLiteral("LIC_PLATE_NUM")).toString(),
                                          row.value(QStringLiteral("CUS_NAME")).toString(),
                                          QStringLiteral(" - ")));
    // A null car_id reads as 0, which the rest of the dialog takes as no vehicle known.
    m_carId = row.value(QStringLiteral("CAR_ID")).toInt();
    // Oracle joins nulls as empty text, so a booking without a work order gives just "//"; that is
    // dropped from the memo's last line.
    const QString order = row.value(QStringLiteral("WSER")).toString();
    memo->setPlainText(row.value(QStringLiteral("CARTYPE_DESC")).toString() + QLatin1Char('\n') +
                       row.value(QStringLiteral("CUS_MEMO")).toString() + QLatin1Char('\n') +
                       (order == QStringLiteral("//") ? QString() : order));
    dbcb_job_type->setCurrentIndex(
        std::max(0, dbcb_job_type->findData(row.value(QStringLiteral("WORKTYPE_ID")).toInt())));
    if (m_args.mode == 2) {
        ebx_description->setReadOnly(true);
        dbcb_job_type->setEnabled(false);
        memo->setReadOnly(true);
        ZButton1->setEnabled(false);
    }
}

void Tschedule_advance_booking_item_frm::Button1Click()
{
    if (!HasRight(QStringLiteral("adv_booking_edit"), false))
        return;
    // Remembered before the booking window opens, so that EditAdvBookingScheduleItem can release
    // this vehicle's record after the dialog closes, whatever the outcome.
    m_carToUnlock = m_carId;
    TAdvBookingEdit request;
    request.owner = this;
    request.bookingId = m_bookingId;
    request.editable = true;
    // The typed text is handed over as a plate only while neither a booking nor a vehicle is
    // known; otherwise the ids identify them.
    if (m_bookingId <= 0 && m_carId <= 0)
        request.licencePlate = ebx_description->text().trimmed();
    request.workTypeId = dbcb_job_type->currentData().toInt();
    request.adviserId = m_adviserId;
    request.appointment = startTime();
    request.carId = m_carId;
    // Taking over the returned id links the appointment to that booking, and writeEntry then
    // creates none of its own. The fields are reloaded to show what was entered there.
    if (TFrontOfficeServices::EditAdvBooking(request) && request.bookingId > 0) {
        m_bookingId = request.bookingId;
        loadBooking();
    }
}

QDateTime Tschedule_advance_booking_item_frm::startTime() const
{
    return EntryTime(datefrom, timefrom);
}

QDateTime Tschedule_advance_booking_item_frm::endTime() const
{
    return EntryTime(dateto, timeto);
}

bool Tschedule_advance_booking_item_frm::btn_OkClick()
{
    // OK can be triggered by keyboard while a field still has the focus. Moving the focus first
    // makes that field finish editing, so a typed adviser or plate is resolved before anything is
    // written.
    btn_Ok->setFocus();
    if (m_args.mode == 2)
        return false;
    return writeEntry();
}

bool Tschedule_advance_booking_item_frm::writeEntry()
{
    // Typed text alone does not count as an adviser. The field and its button are reopened even if
    // the group had locked them, so that the user can pick one.
    if (m_adviserId <= 0) {
        abiWarn(abiText(1000744, "Válasszon dolgozót!"));
        ce_worker->setReadOnly(false);
        b_worker->setEnabled(true);
        ce_worker->setFocus();
        return false;
    }
    const QString description = ebx_description->text().trimmed();
    if (description.isEmpty()) {
        abiWarn(abiText(1000275, "Description required!"));
        ebx_description->setFocus();
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // A booking first when the appointment has none; a booking made here is kept, so a
    // second OK after a failed entry makes no second booking.
    if (m_bookingId <= 0 && !ZButton1->isHidden()) {
        QVariantMap out;
        try {
            out = qiro::masterdata::RunRegisterProc(
                QStringLiteral("CREATE_ADVANCED_BOOKING"),
                {{QStringLiteral("pWPTYPE_ID"), 1},
                 {QStringLiteral("pWORKTYPE_ID"), dbcb_job_type->currentData().toInt()},
                 {QStringLiteral("plic_plate"), ebx_description->text()},
                 {QStringLiteral("pcar_id"), m_carId},
                 {QStringLiteral("porder_id"), QVariant()},
                 {QStringLiteral("pordername"), QString()},
                 {QStringLiteral("pcartype_desc"), QString()},
                 {QStringLiteral("pADVISOR"), m_adviserId},
                 {QStringLiteral("pADVICE_USR"), dm ? dm->LoggedUserData().id : 0},
                 {QStringLiteral("pCUS_MEMO"), memo->toPlainText()},
                 {QStringLiteral("pADVICE_DATE"), startTime()},
                 {QStringLiteral("pcreate_job"), QVariant()},
                 {QStringLiteral("pcommit"), QStringLiteral("y")}},
                {QStringLiteral("pWKF_ID"), QStringLiteral("pjob_id")});
        } catch (const EZClientDBError &error) {
            abiShowStoreError(error, QStringLiteral(" "));
            return false;
        }
        // A missing or null result converts to 0 and is treated as no booking, so no appointment
        // is written for it.
        const int booking = out.value(QStringLiteral("pWKF_ID")).toInt();
        if (booking <= 0) {
            abiWarn(abiText(1000745, "Az előjegyzés nem jött létre!"));
            return false;
        }
        m_bookingId = booking;
    }
    // The insert and the update share this list. Without a booking, which is possible only while
    // the booking button is hidden, a null goes out instead of 0.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("padv_book_id"), m_bookingId > 0 ? QVariant(m_bookingId) : QVariant()},
        {QStringLiteral("pcus_link_id"), m_adviserId},
        {QStringLiteral("pdesc"), description},
        {QStringLiteral("pmemo"), memo->toPlainText()},
        {QStringLiteral("pw_start"), startTime()},
        {QStringLiteral("pw_end"), endTime()},
        {QStringLiteral("ptype_id"), QVariant()}};
    try {
        if (m_args.mode == 0) {
            const QVariantMap out = qiro::masterdata::RunRegisterProc(
                QStringLiteral("INSERT_ADV_BOOKING_SCHED_ITEM"), params, {QStringLiteral("pwschd_id")});
            // The new id is kept in the form, from where the caller receives it through args.
            m_entryId = out.value(QStringLiteral("pwschd_id")).toString();
        } else {
            // Only the update takes the entry id as input; for the insert the same name is an
            // output.
            params.prepend({QStringLiteral("pwschd_id"), m_entryId});
            qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_ADV_BOOKING_SCHED_ITEM"), params);
        }
    } catch (const EZClientDBError &error) {
        abiShowStoreError(error, QString());
        return false;
    }
    return true;
}

// Returns true only after the appointment was stored, and only then changes the ids in args;
// cancel and view mode leave them as they were. Dates and texts are not copied back, so a caller
// has to read those again.
bool EditAdvBookingScheduleItem(TAdvBookingScheduleItemArgs &args)
{
    Tschedule_advance_booking_item_frm form(args, args.owner ? args.owner : QApplication::activeWindow());
    // Declared after the form, so it runs before the form is destroyed and can still read its
    // members. It covers each way out of the function; 0 means the booking step was not used or
    // had no vehicle.
    const auto unlock = qScopeGuard([&form] {
        if (form.m_carToUnlock > 0)
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->UnlockRecord(QStringLiteral("CAR"), form.m_carToUnlock, QStringLiteral("default"));
    });
    if (form.exec() != QDialog::Accepted || args.mode == 2)
        return false;
    args.bookingId = form.BookingId();
    args.entryId = form.EntryId();
    args.adviserId = form.AdviserId();
    args.carId = form.CarId();
    return true;
}
