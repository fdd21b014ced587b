// Repair orders from bookings with the prefix's default status, and the pairing of a
// repair order with the work orders of the manufacturer's diagnostic system through
// the server, conflicts included.

#include "shell/xentryjobs.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/gridcolumns_p.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"
#include "shell/xentrycalls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

// Builds the window and its empty table. The view gets its data source only in LoadJobs, and the
// answer travels as the modal result of the button pressed, which ChooseXentryJob translates.
Txentry_job_choose_frm::Txentry_job_choose_frm(QWidget *owner)
    : TZForm(owner), q_jobs(std::make_unique<TZMemTable>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("xentry_job_choose_frm"));
    setWindowTitle(QStringLiteral("XENTRY munkalapok"));
    SetTopic(QStringLiteral("html/prefchose.html"));
    lbl_info = new QLabel(
        QStringLiteral("Az adott alvázszámhoz  páratlan munkalapok találhatók a XENTRY -ben. Válasszon!"),
        this);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));

    // LoadJobs appends its values by position, so the order of these three definitions must stay
    // the same as the order of the values there. The chooser columns below refer to the fields by
    // name.
    q_jobs->FieldDefs().Add(QStringLiteral("jobid"), ftString, 40);
    q_jobs->FieldDefs().Add(QStringLiteral("creationDate"), ftString, 30);
    q_jobs->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 250);
    m_source->SetDataSet(q_jobs.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    qiro::detail::AddChooserColumns(tv, {{"jobid", 0, "Azonosító", 160},
                                         {"creationDate", 0, "Létrehozás dátuma", 140},
                                         {"DESCRIPTION", 1003326, "Munkák", 460}});
    // Column 0 is jobid. Because the view sorts, a row's number on screen can differ from its
    // position in q_jobs, which is why FocusedJobId converts it.
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);

    b_ok = new TZButton(QStringLiteral("A kivélasztott XENTRY munalakphoz kapcsolás"), this);
    b_ok->SetName(QStringLiteral("b_ok"));
    b_ok->SetModalResult(mrOk);
    b_new = new TZButton(QStringLiteral("Új XENTRY munkalap létrehozáse"), this);
    b_new->SetName(QStringLiteral("b_new"));
    b_new->SetModalResult(mrNewWorkOrder);
    b_cancel = new TZButton(GetLangText(1000149, QStringLiteral("&Mégsem")), this);
    b_cancel->SetName(QStringLiteral("b_cancel"));
    b_cancel->SetModalResult(mrCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TZButton *button : {b_ok, b_new, b_cancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_info);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(797, 253);
    // Centres the window on the part of the primary screen that the desktop leaves free. Without a
    // screen the default position stays.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // A double click answers like b_ok, with the focused row as the choice.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { done(mrOk); });
    FinishCreate();
}

Txentry_job_choose_frm::~Txentry_job_choose_frm()
{
    // The view is a child widget, deleted by the base class after the members q_jobs and m_source
    // are gone. Detaching it here keeps it from reaching into a destroyed data source.
    tv->SetDataSource(nullptr);
}

void Txentry_job_choose_frm::LoadJobs(const QVariant &jobs)
{
    // The view is detached while the table is closed, reopened and filled, and attached again once
    // all rows are in, so it does not follow a half-built table.
    tv->SetDataSource(nullptr);
    q_jobs->Close();
    q_jobs->Open();
    for (int i = 0; i < JsonCount(jobs); ++i) {
        QVariant job;
        JsonGetItem(jobs, i, job);
        q_jobs->AppendRecord({JsonReadStr(job, QStringLiteral("jobid")),
                              JsonReadStr(job, QStringLiteral("creationDate")),
                              JsonReadStr(job, QStringLiteral("DESCRIPTION"))});
    }
    tv->SetDataSource(m_source.get());
    tv->ApplyArrangement();
    // Focuses the first row so that OK has a job to return even if the user clicks nothing.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

QString Txentry_job_choose_frm::FocusedJobId() const
{
    // Goes from the focused row to the table position and only then to the value. If "B" and "A"
    // were appended at positions 0 and 1, the ascending sort puts "A" in row 0; RowPosition turns
    // that row into position 1, where "A" is stored.
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    if (position < 0)
        return QString();
    return q_jobs->ValueAt(position, q_jobs->FieldByName(QStringLiteral("jobid"))).toString();
}

void Txentry_job_choose_frm::reject()
{
    // Differs from b_cancel, which carries mrCancel: this answer lets the pairing go on without an
    // existing job, while mrCancel makes ChooseXentryJob return "X" and stops it.
    done(mrNewWorkOrder);
}

// --- The data module's routines -------------------------------------------------------

QString Tdata_mod::ChooseXentryJob(const QVariant &jobs)
{
    // Packs three answers into one string: a job id to pair with, an empty string for a new work
    // order, and "X" for giving up. A caller has to test for "X" before using the string as an id.
    Txentry_job_choose_frm form(QApplication::activeWindow());
    form.LoadJobs(jobs);
    const int result = form.exec();
    if (result == mrOk)
        return form.FocusedJobId();
    if (result == Txentry_job_choose_frm::mrNewWorkOrder)
        return QString();
    return QStringLiteral("X");
}

bool Tdata_mod::xentryCall(const QString &method, const QVariant &document, QVariant &reply, int waitTextId)
{
    // The synchronisation calls as every window calls the interface: its connection
    // parameters first, the please-wait window, and a reply whose error object names an
    // error is a failure the user is shown.
    TXentryCall call;
    const bool done = CallXentryMethod(method, document, call, nullptr, waitTextId);
    // The reply is handed over after a failure too. The message is dropped, because without a
    // session CallXentryMethod has already shown it.
    reply = call.reply;
    return done;
}

// Sends the work order, or asks for jobs first when no job id is known, and repeats the request
// after each conflict the user has decided. True means the server accepted the last request
// without an error; false covers a failed call, a cancelled choice and a conflict that was not
// settled here.
bool Tdata_mod::SyncWorkOrderWithXentry(QVariant &reply, int workOrderId, const QString &processType,
                                        const QString &jobId, const QString &vin, const QString &plate,
                                        int waitTextId, bool reopened)
{
    // Each pass builds the document anew from the arguments, so the request sent after a resolved
    // conflict is the same as the first one.
    for (;;) {
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("wkfid"), workOrderId);
        // Empty texts are left out of the document altogether, whereas wkfid and site_id are
        // always in it.
        if (!processType.isEmpty())
            doc.put(QStringLiteral("proc_type"), processType);
        if (!vin.isEmpty())
            doc.put(QStringLiteral("vin_number"), vin);
        if (!plate.isEmpty())
            doc.put(QStringLiteral("lic_plate_number"), plate);
        doc.put(QStringLiteral("site_id"), m_currentSiteId);
        if (!jobId.isEmpty())
            doc.put(QStringLiteral("JobId"), jobId);
        // The presence of a job id picks the method: with one the order is sent directly, without
        // one the server is asked for the jobs it could be paired with.
        if (!xentryCall(jobId.isEmpty() ? QStringLiteral("get_xentry_jobs")
                                        : QStringLiteral("send_work_order"),
                        QVariant::fromValue(doc), reply, waitTextId))
            return false;
        const QVariant jobs = JsonReadVar(reply, QStringLiteral("joblist"));
        if (!JsonIsNone(jobs)) {
            const QString chosen = ChooseXentryJob(jobs);
            // Tested before the document is changed, or "X" would go out as a job id. An empty
            // choice is put in on purpose: it stands for a new work order.
            if (chosen == QLatin1String("X"))
                return false;
            doc.put(QStringLiteral("JobId"), chosen);
            // The result of this second call is final; the loop is not entered again after a
            // choice.
            return xentryCall(QStringLiteral("send_work_order"), QVariant::fromValue(doc), reply, waitTextId);
        }
        const QVariant conflict = JsonReadVar(reply, QStringLiteral("conflict"));
        if (JsonIsNone(conflict))
            return true;
        // For a reopened order the user is only told about the change. The result is false and no
        // resolve request is sent.
        if (reopened) {
            qiro::detail::ShowShellMessage(
                QStringLiteral("A lezárt munkalapot a XENTRY-ben módosították, ezért visszanyitottuk"));
            return false;
        }
        const QString itemNo = JsonReadStr(conflict, QStringLiteral("item_no"));
        const QString conflictJob = JsonReadStr(conflict, QStringLiteral("job_id"));
        const QString description = JsonReadStr(conflict, QStringLiteral("job_desc"));
        // A conflict that names neither an item nor a job cannot be resolved here: asking
        // again would never end while the server keeps reporting it.
        if (itemNo.isEmpty() && conflictJob.isEmpty())
            return false;
        // The item takes precedence when the conflict names both. item_no only selects the branch
        // and fills the text; what identifies the item to the server is item_id, read below.
        const bool onItem = !itemNo.isEmpty();
        const QString first =
            onItem
                ? FormatB(GetLangText(1013363,
                                      QStringLiteral("A %s munka %s. tételét a XENTRY-ben is módosították.")),
                          {description, itemNo})
                : FormatB(GetLangText(1013365, QStringLiteral("A %s munkát a XENTRY-ben is módosították. "
                                                              "Elfogadja a módosítást?")),
                          {description});
        TMessageDlgParams question;
        question.Message = first + u'\n' +
                           GetLangText(1013364, QStringLiteral("Elfogadja a XENTRY-ben végzett módosítást?"));
        question.DlgType = mtConfirmation;
        question.Buttons = mbYes | mbNo;
        question.DefaultButton = mbYes;
        // Only an explicit No keeps the own version; any other result of the dialog counts as
        // accepting the change.
        const bool keepOwn = ShowMessageDialog(question) == mrNo;
        qiro::NamedValueDocument resolve;
        const QString key = onItem ? QStringLiteral("item_id") : QStringLiteral("job_id");
        resolve.put(key, JsonReadVar(conflict, key));
        // The etag is the only difference between the two answers: a request with it accepts the
        // change, one without it keeps the own version.
        if (!keepOwn)
            resolve.put(QStringLiteral("etag"), JsonReadVar(conflict, QStringLiteral("etag")));
        // Goes straight to the session instead of through xentryCall, so there is no wait window
        // and an exception leaves this method. The reply is not read; the next pass shows whether
        // a conflict is still reported.
        m_session->Call(onItem ? QStringLiteral("MercedesXentryDmsInterface.resolve_item_conflict")
                               : QStringLiteral("MercedesXentryDmsInterface.resolve_job_conflict"),
                        {QVariant::fromValue(resolve)});
        reopened = false;
    }
}

// Creates a repair order from a booking and returns its id. An empty prefix is asked from the user
// first; if it is still empty after that, the result is 0 and nothing has been created.
int Tdata_mod::GetPrefixWorkDefaults(int chooserFilter, int bookingId, const QString &customerCardNumber,
                                     bool openAfterwards, const QString &prefix, bool chooserOption,
                                     bool sendToXentry)
{
    QString chosenPrefix = prefix;
    if (chosenPrefix.isEmpty())
        chosenPrefix = TNeighbourServices::ChooseRepairOrderPrefix(chooserFilter, chooserOption);
    if (chosenPrefix.isEmpty())
        return 0;
    // The starting status comes from the prefix's own row, and rows marked as deleted are passed
    // over.
    const int status = JsonToIntDef(
        queryValue({QStringLiteral(
                       "select def_wkstat_id from prefix where prefix_value = :pprefix and deleted is null")},
                   QStringLiteral("def_wkstat_id"), {{QStringLiteral("pprefix"), ftString, chosenPrefix}}));
    const int workOrderId =
        CreateWorkOrderFromBooking(bookingId, 0, chosenPrefix, customerCardNumber, status, sendToXentry);
    if (workOrderId == 0 || !openAfterwards)
        return workOrderId;
    const bool opened = TNeighbourServices::OpenWorkOrder(QApplication::activeWindow(), workOrderId);
    // A 0 from here does not mean that no order was created. If the window does not open, an order
    // with status 3 still gives its id, while one with status 2 gives 0, although both exist by
    // now.
    return opened || status > 2 ? workOrderId : 0;
}
