/*
 * Edits, creates or shows one productive time in a modal dialog and stores it through an insert or
 * update procedure. OpenProductiveTime fills a request from the database or with defaults,
 * EditProductiveTime adds the record lock and runs the form, and b_okClick checks, saves and then
 * copies the result back into the request. Mode 0 creates, 1 modifies and 2 displays. Behind the
 * visible texts, m_workerId, m_jobId and m_picked hold what was really chosen, so code that sets a
 * text must keep them in step.
 */
#include "frontoffice/scheduling/prodtimeitem.h"
#include "base/clock.h"

#include "admin/worker.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobsearch1.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "workshop/quicksearch.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

namespace {

// The text of an id, its default in UTF-8.
QString ptText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

} // namespace

// Turns the description setting into three decisions: whether a text is required, whether it must
// come from the list, and what choosing a job does to it. Mode 1 requires a text whatever the flag
// says and lets the job's text replace it. Modes 2 and 4 insist on a picked text, and modes 2 and
// 3 fill in the job's text if the field is empty. Other values allow free typing and leave the
// text alone.
TProdTimeDescRule ProdTimeDescRule(int mode, bool requiredFlag)
{
    switch (mode) {
    case 1:
        return {true, false, TProdTimeAfterJob::TakeJobText};
    case 2:
        return {requiredFlag, true, TProdTimeAfterJob::TakeWhenEmpty};
    case 3:
        return {requiredFlag, false, TProdTimeAfterJob::TakeWhenEmpty};
    case 4:
        return {requiredFlag, true, TProdTimeAfterJob::KeepText};
    default:
        return {requiredFlag, false, TProdTimeAfterJob::KeepText};
    }
}

Tschedule_productive_times_item_frm::Tschedule_productive_times_item_frm(TProductiveTimeEdit &request, QWidget *owner)
    : TZForm(owner), m_request(request), m_workerId(request.workerId), m_jobId(request.jobId)
{
    SetName(QStringLiteral("schedule_productive_times_item_frm"));
    // Any mode other than 0 and 1 gets the view caption.
    const int captionId = request.mode == 0 ? 1000771 : request.mode == 1 ? 1000772 : 1000773;
    const char *caption = request.mode == 0   ? "Új produktív idő"
                          : request.mode == 1 ? "Produktív idő módosítása"
                                              : "Produktív idő megtekintése";
    setWindowTitle(ptText(captionId, caption));

    Tdata_mod *dm = Tdata_mod::Instance();
    const bool requiredFlag = dm && dm->GetSysParamFlag(QStringLiteral("prodtime_desc_required"), 0, 0, true);
    m_rule = ProdTimeDescRule(request.descriptionMode, requiredFlag);
    // In mode 1 the parameter is not read, so typing does not open the search by itself there.
    if (request.descriptionMode != 1 && dm)
        m_autoSearch = dm->GetSysParamInt(QStringLiteral("prodtime_desc_autosearch"), 0, 0, true);

    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(pnl_edit);
    ce_worker = AddEntryChooserRow(grid, 0, ptText(1003216, "Dolgozó"), request.workerName, "ce_worker", "b_worker",
                                   b_worker);
    ce_job = AddEntryChooserRow(grid, 1, ptText(1000053, "Megnevezés"), request.jobDescription, "ce_job", "b_job", b_job);

    e_wkf = new QLineEdit(request.workOrderText, pnl_edit);
    e_wkf->setObjectName(QStringLiteral("e_wkf"));
    e_wkf->setReadOnly(true);
    b_search_job = NamedButton(pnl_edit, "b_search_job", QStringLiteral("Munka &keresés"));
    grid->addWidget(new QLabel(ptText(1001422, "Munkalap"), pnl_edit), 2, 0);
    grid->addWidget(e_wkf, 2, 1, 1, 2);
    grid->addWidget(b_search_job, 2, 3);

    const TEntryPeriodEdits period = AddEntryPeriodRows(grid, 3, request.start, request.end);
    datefrom = period.datefrom;
    timefrom = period.timefrom;
    dateto = period.dateto;
    timeto = period.timeto;
    qiro::masterdata::LayOutEditDialog(this, pnl_edit, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    // Keeps Enter in an edit field from pressing OK, so finishing an entry with that key does not
    // save the dialog.
    b_ok->setAutoDefault(false);
    b_ok->setDefault(false);

    // A stored description passed its checks when it was written: it counts as picked.
    m_picked = request.jobDescription.trimmed().isEmpty() ? QString() : request.jobDescription;

    ce_worker->setEnabled(!request.workerFixed);
    b_worker->setEnabled(!request.workerFixed);
    // A fixed job keeps its description and its job: shown, not changed.
    ce_job->setReadOnly(request.jobFixed);
    b_job->setEnabled(!request.jobFixed);
    b_search_job->setEnabled(!request.jobFixed);
    // Disabling the panel locks the fields and choosers inside it together; b_okClick also refuses
    // mode 2 on its own.
    if (request.mode == 2) {
        pnl_edit->setEnabled(false);
        b_ok->setEnabled(false);
    }

    WireEntryWorkerEditor(this, ce_worker, b_worker, m_workerId, m_settingWorker, [this] { ce_workerButtonClick(); });
    connect(b_job, &QPushButton::clicked, this, [this] { ce_jobButtonClick(); });
    // textEdited fires for typing but not for setText. Typing therefore withdraws the pick, while
    // a text placed by the search or by a chosen job keeps it.
    connect(ce_job, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The comparison is for equality: with a length of 3 the search opens at the third
        // character and not at the fourth, though deleting back from four to three opens it again.
        m_picked.clear();
        // Typed up to the set length, the search opens by itself once the key is handled.
        if (m_autoSearch > 0 && text.size() == m_autoSearch && !ce_job->isReadOnly())
            QTimer::singleShot(0, this, [this] { ce_jobButtonClick(); });
    });
    connect(b_search_job, &QPushButton::clicked, this, [this] { b_search_jobClick(); });
    // The dialog closes only after a successful save; a failed check or a database error leaves it
    // open with the input intact.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_okClick())
            accept();
    });

    // Focus goes to the first field likely to need input: the description if the worker is already
    // known within a group, otherwise the worker, and the start date if the worker is fixed.
    const bool descriptionEnabled = !request.jobFixed;
    if (m_workerId > 0 && request.workerGroupId > 0 && descriptionEnabled)
        ce_job->setFocus();
    else if (ce_worker->isEnabled())
        ce_worker->setFocus();
    else
        datefrom->setFocus();
    FinishCreate();
}

void Tschedule_productive_times_item_frm::ce_workerButtonClick()
{
    // The chooser keeps to the group by the group's number code.
    int groupCode = 0;
    // Without a group, or if its id is not found, the code stays 0.
    if (m_request.workerGroupId > 0)
        groupCode = qiro::masterdata::RegisterQueryRow(
                        QStringLiteral("select custype_code from custype where custype_id = :g"),
                        {{QStringLiteral("g"), m_request.workerGroupId}})
                        .value(QStringLiteral("CUSTYPE_CODE"))
                        .toInt();
    QString name;
    const int chosen = ChooseWorker(groupCode, ce_worker->text().trimmed(), false, false, &name, nullptr, nullptr,
                                    false, false, 0, QString());
    if (chosen <= 0)
        return;
    // The flag is shared with the wired worker editor and stays true while the id and the name are
    // set together. It returns to its former value when the function ends.
    QScopedValueRollback<bool> setting(m_settingWorker, true);
    m_workerId = chosen;
    ce_worker->setText(name);
}

void Tschedule_productive_times_item_frm::ce_jobButtonClick()
{
    // Needed here as well as on the button, because the delayed call from typing also arrives at
    // this method.
    if (ce_job->isReadOnly())
        return;
    TQuickSearchRequest search;
    search.kind = 7;
    search.searchText = ce_job->text();
    // A cancelled search keeps the typed text, which remains unpicked if typing had cleared
    // m_picked.
    if (!ShowQuickSearch(search))
        return;
    ce_job->setText(search.description);
    // Set together with the text, as this is what satisfies the mustPick check on OK.
    m_picked = search.description;
}

void Tschedule_productive_times_item_frm::b_search_jobClick()
{
    TWorkshopJobChoice choice;
    choice.owner = this;
    choice.quickSearchText = ce_job->text().trimmed();
    const int job = ChooseWorkshopJob(choice);
    if (job <= 0)
        return;
    // The job and the work order text change whatever the description rule says. In mode 2 with
    // "Inspection" already entered, the time moves to the new job and the description stays.
    m_jobId = job;
    e_wkf->setText(choice.repairOrderNumber);
    const bool take = m_rule.afterJob == TProdTimeAfterJob::TakeJobText ||
                      (m_rule.afterJob == TProdTimeAfterJob::TakeWhenEmpty && ce_job->text().trimmed().isEmpty());
    if (take) {
        // The job's own description was chosen, not typed.
        ce_job->setText(choice.description);
        m_picked = choice.description;
    }
}

// Returns true once the time is stored. The checks run before the database is touched, and the
// first one to fail shows its message, sets the focus and stops.
bool Tschedule_productive_times_item_frm::b_okClick()
{
    if (m_request.mode == 2)
        return false;
    if (m_workerId <= 0) {
        AppMessageDlg(ptText(1000744, "Válasszon dolgozót!"), mtWarning, mbOK);
        // The worker fields may have been disabled by workerFixed; they are opened here because
        // the user could not supply the missing worker otherwise.
        ce_worker->setEnabled(true);
        b_worker->setEnabled(true);
        ce_worker->setFocus();
        return false;
    }
    // A read-only description means a fixed job, and that makes no sense without a job id. When
    // the description is editable, a time without a job is accepted.
    if (ce_job->isReadOnly() && m_jobId < 1) {
        AppMessageDlg(ptText(1000801, "Nincs munka kiválasztva!"), mtWarning, mbOK);
        ce_job->setFocus();
        return false;
    }
    const QDateTime start = EntryTime(datefrom, timefrom), end = EntryTime(dateto, timeto);
    // Equal start and end pass, so a period of zero length can be stored.
    if (end < start) {
        AppMessageDlg(ptText(1010964, "Hibás időszak!"), mtWarning, mbOK);
        datefrom->setFocus();
        return false;
    }
    const QString description = ce_job->text().trimmed();
    if (m_rule.required && description.isEmpty()) {
        AppMessageDlg(ptText(1012318, "A megnevezés megadása kötelező!"), mtWarning, mbOK);
        ce_job->setFocus();
        return false;
    }
    // m_picked is empty after typing and also when no description was ever chosen, so a blank
    // field stops here even if the text is not required.
    if (m_rule.mustPick && m_picked.isEmpty()) {
        AppMessageDlg(ptText(1012319, "A megnevezést a listából kell választani!"), mtWarning, mbOK);
        ce_job->setFocus();
        return false;
    }
    // A job id below 1 is sent as null, which reverses the nvl(p.job_id, 0) used when
    // OpenProductiveTime loads the record.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pjob_id"), m_jobId >= 1 ? QVariant(m_jobId) : QVariant()},
        {QStringLiteral("pcus_link_id"), m_workerId},
        {QStringLiteral("pdescription"), description},
        {QStringLiteral("pw_start"), start},
        {QStringLiteral("pw_end"), end},
        {QStringLiteral("pcommit"), QStringLiteral("y")}};
    // An existing time is identified by this parameter; for a new one it is left out and comes
    // back as the output of the insert.
    if (m_request.productiveTimeId > 0)
        params.append({QStringLiteral("pguid"), QString::number(m_request.productiveTimeId)});
    try {
        if (m_request.mode == 0) {
            const QVariantMap out = qiro::masterdata::RunRegisterProc(QStringLiteral("INSERT_PROD_TIME_SCHED_ITEM"),
                                                                      params, {QStringLiteral("pguid")});
            m_request.productiveTimeId = out.value(QStringLiteral("pguid")).toInt();
        } else {
            qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_PROD_TIME_SCHED_ITEM"), params);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    // The request is updated after the save has succeeded, so a caller whose dialog was cancelled
    // still holds the original values.
    m_request.workerId = m_workerId;
    m_request.workerName = ce_worker->text();
    m_request.jobId = m_jobId;
    m_request.jobDescription = description;
    m_request.workOrderText = e_wkf->text();
    m_request.start = start;
    m_request.end = end;
    return true;
}

// Returns true when something was saved, which callers use to decide on a reload; viewing returns
// false. A new time has no record to lock and viewing changes nothing, so the lock is limited to
// mode 1. It is released on return, after the form has been destroyed.
bool EditProductiveTime(TProductiveTimeEdit &request)
{
    // A changed time is locked while the dialog is open; a refused lock ends it unseen.
    std::unique_ptr<TRecordLock> lock;
    if (request.mode == 1) {
        lock = std::make_unique<TRecordLock>(QStringLiteral("PRODUCTIVE_TIMES"),
                                             QString::number(request.productiveTimeId), request.workerName,
                                             ptText(1011068, "A produktív időt más felhasználó szerkeszti!"));
        if (!lock->Locked())
            return false;
    }
    Tschedule_productive_times_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted && request.mode != 2;
}

// An id of 0 or less starts a new time and ignores the mode argument.
bool OpenProductiveTime(QWidget *owner, int productiveTimeId, int mode)
{
    TProductiveTimeEdit request;
    request.owner = owner;
    Tdata_mod *dm = Tdata_mod::Instance();
    request.descriptionMode = dm ? dm->GetSysParamInt(QStringLiteral("prodtime_desc_type")) : 0;
    if (productiveTimeId <= 0) {
        // A new time from now for an hour, on the quarter hour.
        const QDateTime now = qiro::ClockNow();
        // Integer division rounds down to the quarter: at 10:44 the minutes give 44 / 15 * 15 =
        // 30, so the proposal is 10:30 to 11:30. Because the end is computed on the full date and
        // time, a start at 23:45 ends at 00:45 the next day.
        request.start = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute() / 15 * 15));
        request.end = request.start.addSecs(3600);
        return EditProductiveTime(request);
    }
    // The job, work order and vehicle are outer-joined so that a time without a job can still be
    // opened. The worker is inner-joined, so a time without a matching one returns no row.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select p.pt_id, p.cus_link_id, l.cus_link_name, nvl(p.job_id, 0) job_id, p.description, "
                       "p.w_start, p.w_end, case when w.wkf_id is null then null else prefix_str(w.wkf_prefix, "
                       "w.wkf_year, w.wkf_serial) || ' - ' || c.lic_plate_num end wkfserial from productive_times p "
                       "join cus_link l on l.cus_link_id = p.cus_link_id left join job j on j.job_id = p.job_id "
                       "left join workform w on w.wkf_id = j.wkf_id left join car c on c.car_id = w.car_id "
                       "where p.pt_id = :id and p.deleted is null"),
        {{QStringLiteral("id"), productiveTimeId}});
    // A deleted or unknown time opens nothing.
    if (row.isEmpty())
        return false;
    // For an existing time, a value other than 2 means modify and therefore takes the lock.
    request.mode = mode == 2 ? 2 : 1;
    request.productiveTimeId = productiveTimeId;
    request.workerId = row.value(QStringLiteral("CUS_LINK_ID")).toInt();
    request.workerName = row.value(QStringLiteral("CUS_LINK_NAME")).toString();
    request.jobId = row.value(QStringLiteral("JOB_ID")).toInt();
    request.jobDescription = row.value(QStringLiteral("DESCRIPTION")).toString();
    request.workOrderText = row.value(QStringLiteral("WKFSERIAL")).toString();
    request.start = row.value(QStringLiteral("W_START")).toDateTime();
    request.end = row.value(QStringLiteral("W_END")).toDateTime();
    return EditProductiveTime(request);
}
