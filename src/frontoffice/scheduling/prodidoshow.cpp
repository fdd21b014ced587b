/*
 * Shows productive times in a modal grid whose SQL, buttons and result depend on a mode fixed by
 * the caller's arguments. The constructor builds the controls for that mode, and Refresh then
 * composes the select with ProductiveTimesSql, binds its parameter and opens q_prodtime_show.
 * Handlers address records by dataset position through selectedPositions and value, change the
 * database, and reload with Refresh rather than patching the grid. b_freeClick opens a second
 * window of the same class to pick times without a job and attaches the picks to this one. The
 * argument struct is held by reference, so it must outlive the window, and b_okClick writes the
 * picks into it.
 */
#include "frontoffice/scheduling/prodidoshow.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/prodtimescalendar.h"
#include "masterdata/register/masterregister.h"
#include "parts/core/articleprices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>
#include <memory>

using namespace qiro::frontoffice;
using qiro::masterdata::TRegisterColumn;

namespace {

// Three decimals with thousands grouping, shared by the hours column and its footer sum so that
// both read alike.
const char kHours3[] = ",##0.000;-,##0.000";

// The columns every mode reads; the work order text and the work item as the mode joins them.
const char *const kSelect = "select p.cus_link_id, l.cus_link_name, p.pt_id, p.description, %1 wkfserial, "
                            "p.w_start, p.w_end, %2 hours, "
                            "p.labour_worker_id, %3 witem_name from productive_times p join cus_link l on "
                            "l.cus_link_id = p.cus_link_id ";

// Looks the text up by id; the default is decoded as UTF-8 because the Hungarian literals hold
// accented letters.
QString pdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// freeMode is tested before choose, so the call b_freeClick makes with both flags set gets the
// list of times without a job. The three variants share kSelect, which keeps the field names the
// same for the grid and for value.
QString ProductiveTimesSql(bool choose, bool freeMode, bool withFreeTimes)
{
    // Choose mode uses this expression as it is, because its inner joins guarantee a work order
    // and a vehicle. List mode wraps it in a case, so that a time without a work order yields null
    // instead of a leftover separator; the row style in the constructor relies on that field being
    // empty.
    const QString workOrder =
        QStringLiteral("prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || ' - ' || c.lic_plate_num");
    // A scalar subquery, so a time without a labour line keeps its row and gets null here. Delete
    // and release treat a non-empty name as the sign that the time is booked.
    const QString workItem =
        QStringLiteral("(select wi.description from labour_worker lw, work_item wi where "
                       "lw.labour_worker_id = p.labour_worker_id and wi.witem_id = lw.witem_id)");
    // This select has no placeholder, and Refresh accordingly binds no parameter in free mode.
    if (freeMode)
        return QString::fromLatin1(kSelect).arg(QStringLiteral("null"), QStringLiteral("round(p.hours, 2)"),
                                                QStringLiteral("null")) +
               QStringLiteral("where p.job_id is null and p.deleted is null order by w_start");
    // Choose mode filters by :wkfid and takes the times of the whole repair order; list mode
    // filters by :jobid and takes one job. Refresh must bind the matching name, so a renamed
    // placeholder has to change there too.
    QString sql;
    if (choose)
        sql = QString::fromLatin1(kSelect).arg(workOrder, QStringLiteral("round(p.hours, 2)"), workItem) +
              QStringLiteral(
                  "join job j on j.job_id = p.job_id join workform w on w.wkf_id = j.wkf_id "
                  "join car c on c.car_id = w.car_id where j.wkf_id = :wkfid and p.labour_worker_id is null "
                  "and p.deleted is null");
    else
        sql = QString::fromLatin1(kSelect).arg(
                  QStringLiteral("case when w.wkf_id is null then null else %1 end").arg(workOrder),
                  QStringLiteral("round(p.hours, 2)"), workItem) +
              QStringLiteral(
                  "left join job j on j.job_id = p.job_id left join workform w on w.wkf_id = j.wkf_id "
                  "left join car c on c.car_id = w.car_id where p.job_id = :jobid and p.deleted is null");
    // The appended half needs no parameter of its own. Its columns come from the same kSelect,
    // which keeps the count and order that union all requires. The nvl makes missing hours count
    // as zero, so such times are left out as well.
    if (choose && withFreeTimes)
        sql += QStringLiteral(" union all ") +
               QString::fromLatin1(kSelect).arg(QStringLiteral("null"), QStringLiteral("p.hours"),
                                                QStringLiteral("null")) +
               QStringLiteral("where p.job_id is null and nvl(p.hours, 0) <> 0 and p.deleted is null");
    // Ordering is by position because the statement may be a union. Counting in kSelect,
    // cus_link_id is 1, cus_link_name 2, pt_id 3, description 4, wkfserial 5 and w_start 6, so a
    // column inserted before w_start would change the sort.
    return sql + QStringLiteral(" order by 6");
}

Tprodido_show_frm::Tprodido_show_frm(TJobProductiveTimesArgs &args, QWidget *owner)
    : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("prodido_show_frm"));
    setWindowTitle(pdText(1010797, "Produktív idők"));
    q_prodtime_show = std::make_unique<TZRpcClientDBQuery>();
    q_prodtime_show->Name = QStringLiteral("q_prodtime_show");
    q_prodtime_show->SetSession(qiro::masterdata::RegisterSession());
    ds_prodtime_show = std::make_unique<TDataSource>();
    ds_prodtime_show->SetDataSet(q_prodtime_show.get());
    // The two picking modes share the OK button, while the job header and the editing buttons
    // belong to list mode.
    const bool listMode = !args.choose && !args.freeMode;

    auto *page = new QVBoxLayout(this);
    pnl_job = new QWidget(this);
    pnl_job->setObjectName(QStringLiteral("pnl_job"));
    auto *job = new QGridLayout(pnl_job);
    e_job = new QLineEdit(args.jobDescription, pnl_job);
    e_job->setObjectName(QStringLiteral("e_job"));
    e_job->setReadOnly(true);
    e_wkf = new QLineEdit(args.workOrderText, pnl_job);
    e_wkf->setObjectName(QStringLiteral("e_wkf"));
    e_wkf->setReadOnly(true);
    job->addWidget(new QLabel(QStringLiteral("Munka"), pnl_job), 0, 0);
    job->addWidget(e_job, 0, 1);
    job->addWidget(new QLabel(QStringLiteral("Munkalap"), pnl_job), 1, 0);
    job->addWidget(e_wkf, 1, 1);
    page->addWidget(pnl_job);
    pnl_job->setVisible(listMode);

    grid = new TZcxGrid(this);
    TRegisterColumn start{QStringLiteral("W_START"), 0, QStringLiteral("kezdet"), true};
    TRegisterColumn hours{QStringLiteral("HOURS"), 0, QStringLiteral("hours")};
    hours.displayFormat = QLatin1String(kHours3);
    // The view is bound to the data source on creation, so the query and ds_prodtime_show must
    // exist before this point. The query itself is still closed and gets its SQL in Refresh.
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("CUS_LINK_NAME"), 0, QStringLiteral("vegezte")},
         {QStringLiteral("DESCRIPTION"), 0, QStringLiteral("description")},
         {QStringLiteral("WKFSERIAL"), 0, QStringLiteral("Munkalap")},
         start,
         {QStringLiteral("W_END"), 0, QStringLiteral("veg")},
         hours},
        ds_prodtime_show.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Delete, release and OK work on the whole selection; modify and the log use the focused row
    // alone.
    tv->SetMultiSelect(true);
    tv->SetFooterVisible(true);
    if (TZcxGridDBColumn *sum = tv->ColumnByFieldName(QStringLiteral("HOURS"))) {
        sum->FooterKind = qiro::grid::skSum;
        sum->FooterFormat = QLatin1String(kHours3);
    }
    // Times without a repair order in their own style.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // A grid row is not a dataset position once the view is sorted or grouped, so it is
        // translated first and a negative result is skipped. The Active test matters because
        // painting can happen while Refresh has the query closed or after a failed open.
        const int position = tv->RowPosition(row);
        if (position >= 0 && q_prodtime_show->Active() && value(position, "WKFSERIAL").toString().isEmpty())
            ApplyGridRowStyle(text, brush, 139, selected, tv->hasFocus());
    };
    page->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    b_new = NamedButton(this, "b_new", 1000139, "Új");
    b_mod = NamedButton(this, "b_mod", 1000140, "Módosít");
    b_del = NamedButton(this, "b_del", 1000141, "Töröl");
    b_free = NamedButton(this, "b_free", 1004609, "Szabad prod.idő");
    b_release = NamedButton(this, "b_release", 1008569, "Felszabadítás");
    b_log = NamedButton(this, "b_log", QStringLiteral("&Napló"));
    b_print = NamedButton(this, "b_print", 1000070, "Print");
    chk_back = new QCheckBox(pdText(1010802, "Munkalap hátoldalra"), this);
    chk_back->setObjectName(QStringLiteral("chk_back"));
    chk_free = new QCheckBox(pdText(1004610, "Szabad prod.idők is"), this);
    chk_free->setObjectName(QStringLiteral("chk_free"));
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton(this, "b_cancel", QStringLiteral("&Mégsem"));
    for (TZButton *b : {b_new, b_mod, b_del, b_free, b_release, b_log, b_print})
        buttons->addWidget(b);
    buttons->addWidget(chk_back);
    buttons->addWidget(chk_free);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);

    // Editing takes three things together: list mode, a caller that allows it, and the user's
    // right. The window opened by b_freeClick is not in list mode, so it shows no b_free and
    // cannot open a further one. Log and print stay visible in the picking modes.
    const bool editing = listMode && args.editable && HasRight(QStringLiteral("prodtime_modify"), false);
    for (TZButton *b : {b_new, b_mod, b_del, b_free, b_release})
        b->setVisible(editing);
    b_ok->setVisible(!listMode);
    // Free times can be added just to the repair order's list; in free mode the box would have no
    // effect on the SQL.
    chk_free->setVisible(args.choose && !args.freeMode);
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_back->setChecked(dm && dm->GetSysParamStr(QStringLiteral("locality_version")) == u"CZ");

    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_release, &QPushButton::clicked, this, [this] { b_releaseClick(); });
    connect(b_free, &QPushButton::clicked, this, [this] { b_freeClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Toggling reruns the select, since the free times are added in SQL and not by a grid filter.
    connect(chk_free, &QCheckBox::toggled, this, [this] { Refresh(); });
    resize(900, 560);
    try {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadFormDimensions(this, false, QStringLiteral("PRODIDO_SHOW"));
        // The layout is loaded before the first Refresh, which arranges the view again after
        // opening the data. The three modes use the same key and so share one stored size and
        // layout.
        LoadGridLayout(QStringLiteral("PRODIDO_SHOW"), tv);
    } catch (const std::exception &) {
        // Without a stored layout the window opens as designed.
    }
    Refresh();
    FinishCreate();
}

// Both accept and reject end in done, so the layout is stored after OK and after Cancel alike. It
// is saved before the base call, while the window still has its final size.
void Tprodido_show_frm::done(int result)
{
    try {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveFormDimensions(this, QStringLiteral("PRODIDO_SHOW"), true);
        SaveGridLayout(QStringLiteral("PRODIDO_SHOW"), tv);
    } catch (const std::exception &) {
        // A layout that cannot be stored does not keep the window open.
    }
    TZForm::done(result);
}

// Defined here because the unique_ptr members point to types that the header merely
// forward-declares; deleting them needs the complete types.
Tprodido_show_frm::~Tprodido_show_frm() = default;

// Reloads from the database and can be called at any time after construction. The query must be
// closed before its SQL is replaced, and the parameter is bound after the SQL and before Open.
void Tprodido_show_frm::Refresh()
{
    try {
        q_prodtime_show->Close();
        q_prodtime_show->SetSql({ProductiveTimesSql(m_args.choose, m_args.freeMode, chk_free->isChecked())});
        q_prodtime_show->SetParams(qiro::Params());
        if (m_args.choose && !m_args.freeMode)
            qiro::masterdata::SetRegisterParam(*q_prodtime_show, QStringLiteral("wkfid"), m_args.workOrderId);
        else if (!m_args.freeMode)
            qiro::masterdata::SetRegisterParam(*q_prodtime_show, QStringLiteral("jobid"), m_args.jobId);
        q_prodtime_show->Open();
    } catch (const std::exception &e) {
        // A failed open is reported and the method carries on: the query is then inactive, so the
        // code below switches the row-dependent buttons off.
        qiro::workshop::WsShowError(this, e);
    }
    // The hidden columns are set after the arrangement, so that arranging the view cannot bring
    // them back. Hiding does not affect the handlers, which read these fields from the dataset.
    tv->ApplyArrangement();
    for (const char *hidden : {"PT_ID", "LABOUR_WORKER_ID", "WITEM_NAME", "CUS_LINK_ID"})
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(hidden)))
            c->SetVisible(false);
    // New and free are left out of this list because they work on an empty grid too. The log
    // button also stays enabled and checks for a record itself.
    const bool rows = q_prodtime_show->Active() && q_prodtime_show->RecordCount() > 0;
    for (TZButton *b : {b_del, b_mod, b_release, b_ok})
        b->setEnabled(rows);
}

// Expects a dataset position, not a grid row: either a RowPosition result that is not negative or
// a number below RecordCount.
QVariant Tprodido_show_frm::value(int position, const char *field) const
{
    return q_prodtime_show->ValueAt(position, q_prodtime_show->FieldByName(QLatin1String(field)));
}

// Translates the selected grid rows to dataset positions and drops those without a record. If
// nothing usable remains, the focused row stands in, so delete, release or OK with no selection
// act on that one record. The list is empty when there is no focused record either.
QList<int> Tprodido_show_frm::selectedPositions() const
{
    QList<int> positions;
    for (const int row : tv->SelectedRows())
        if (const int position = tv->RowPosition(row); position >= 0)
            positions << position;
    if (positions.isEmpty() && tv->RowPosition(tv->FocusedRowIndex()) >= 0)
        positions << tv->RowPosition(tv->FocusedRowIndex());
    return positions;
}

// The calendar's outcome is not examined, so the list is reloaded even when nothing was added.
void Tprodido_show_frm::b_newClick()
{
    TProductiveTimesCalendarArgs calendar;
    calendar.owner = this;
    calendar.jobId = m_args.jobId;
    calendar.workOrderText = m_args.workOrderText;
    calendar.jobDescription = m_args.jobDescription;
    ShowProductiveTimesCalendar(calendar);
    Refresh();
}

void Tprodido_show_frm::b_modClick()
{
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    if (position < 0)
        return;
    // -1 means not read yet. The parameter is fetched at the first edit and kept while the window
    // lives; without a data module the mode is 0.
    if (m_descriptionMode < 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        m_descriptionMode = dm ? dm->GetSysParamInt(QStringLiteral("prodtime_desc_type")) : 0;
    }
    TProductiveTimeEdit request;
    request.owner = this;
    request.mode = 1;
    request.workerName = value(position, "CUS_LINK_NAME").toString();
    // Although the worker cannot be changed from here, the id must be passed, because the edit
    // dialog refuses to save without a positive worker id.
    request.workerId = int(value(position, "CUS_LINK_ID").toDouble());
    request.jobDescription = value(position, "DESCRIPTION").toString();
    request.workOrderText = value(position, "WKFSERIAL").toString();
    request.start = ScheduleTimeOf(value(position, "W_START"));
    request.end = ScheduleTimeOf(value(position, "W_END"));
    request.productiveTimeId = int(value(position, "PT_ID").toDouble());
    // The window's own job serves for the record, since editing is limited to list mode, where the
    // select returns times of that job.
    request.jobId = m_args.jobId;
    request.descriptionMode = m_descriptionMode;
    request.workerFixed = true;
    // A time booked to a labour line keeps its job and description, leaving its period open to
    // change. A null LABOUR_WORKER_ID converts to 0, which means not booked.
    request.jobFixed = value(position, "LABOUR_WORKER_ID").toDouble() > 0;
    if (TFrontOfficeServices::EditProductiveTime(request))
        Refresh();
}

void Tprodido_show_frm::b_delClick()
{
    if (AppMessageDlgByID(-10313, mtConfirmation, mbYes | mbNo, QStringLiteral("Delete record?")) != mrYes)
        return;
    try {
        // The positions are collected once before the loop, so the dataset must not be reloaded
        // inside it; Refresh waits until the end. An exception ends the loop, and the remaining
        // times are not tried.
        for (const int position : selectedPositions()) {
            const QString item = value(position, "WITEM_NAME").toString();
            // A time booked to a labour line stays; it is named and the others go on.
            if (!item.isEmpty()) {
                AppMessageDlg(
                    FormatB(pdText(1003875,
                                   "A(z) %s produktív idő a(z) %s munkadíjra van könyvelve, nem törölhető!"),
                            {value(position, "DESCRIPTION").toString(), item}),
                    mtWarning, mbOK);
                continue;
            }
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("DELETE_PRODUCTIVE_TIME"),
                {{QStringLiteral("ppt_id"), qint64(value(position, "PT_ID").toDouble())}});
        }
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    Refresh();
}

void Tprodido_show_frm::b_releaseClick()
{
    // The statement runs on the data module's query, so without the module nothing can be
    // released.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    try {
        // Booked times are named and skipped. With three rows selected and the second one booked,
        // the first and third are released and one warning appears.
        for (const int position : selectedPositions()) {
            const QString item = value(position, "WITEM_NAME").toString();
            if (!item.isEmpty()) {
                AppMessageDlg(
                    FormatB(pdText(1003876, "A produktív idő a(z) %s munkadíjra van könyvelve!"), {item}),
                    mtWarning, mbOK);
                continue;
            }
            // This query belongs to the data module and may still hold an earlier statement, so it
            // is closed and given new SQL and parameters for the next time in the loop.
            TZRpcClientDBQuery *q = dm->Q();
            q->Close();
            // The block clears the job on the time and also unlinks the schedule entries of this
            // job that point to it, committing both together. Each time is committed separately,
            // so a later failure does not undo earlier releases.
            q->SetSql({QStringLiteral(
                "begin update productive_times set job_id = null where pt_id = :ptid; "
                "update worker_schedule set pt_id = null where pt_id = :ptid and job_id = :jobid; "
                "commit; end;")});
            q->SetParams(qiro::Params());
            qiro::masterdata::SetRegisterParam(*q, QStringLiteral("ptid"),
                                               qint64(value(position, "PT_ID").toDouble()));
            qiro::masterdata::SetRegisterParam(*q, QStringLiteral("jobid"), m_args.jobId);
            q->ExecSQL();
        }
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    Refresh();
}

void Tprodido_show_frm::b_freeClick()
{
    TJobProductiveTimesArgs free;
    free.owner = this;
    free.choose = true;
    free.freeMode = true;
    // Cancel, or OK with no record picked, leaves the job as it was and skips the reload.
    if (!ShowJobProductiveTimes(free) || free.chosen.isEmpty())
        return;
    // Batches of ids whose text stays below 2000 characters.
    try {
        // The ids go to the procedure as text, one call per batch. If a batch fails, the following
        // ones are not sent, and the closing Refresh shows what was attached.
        for (const QString &batch : ChunkIds(free.chosen, 1999))
            if (!batch.isEmpty())
                qiro::masterdata::RunRegisterProc(
                    QStringLiteral("write_job_to_prodtimes"),
                    {{QStringLiteral("pjob_id"), m_args.jobId}, {QStringLiteral("pt_ids"), batch}});
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    Refresh();
}

void Tprodido_show_frm::b_logClick()
{
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    // Needed because Refresh does not disable this button when the list is empty or the query
    // failed to open.
    if (!q_prodtime_show->Active() || position < 0)
        return;
    ShowMixedLog(QStringLiteral("productive_times"), int(value(position, "PT_ID").toDouble()),
                 value(position, "CUS_LINK_NAME").toString() + u' ' +
                     value(position, "DESCRIPTION").toString());
}

void Tprodido_show_frm::b_printClick()
{
    // Unchecked prints the grid itself with the work order and chassis number in its heading;
    // checked builds a separate report from the dataset.
    if (!chk_back->isChecked()) {
        ShowGridExportPrint(this, grid, pdText(1004315, "Produktív idő"),
                            pdText(1000952, "Munkalap:") + u' ' + m_args.workOrderText + u'\n' +
                                pdText(1000844, "Alvázsám:") + u' ' + m_args.vin,
                            true, true);
        return;
    }
    // The sheet's back: a line per time and the total.
    using qiro::report::TBand;
    using qiro::report::TBandElement;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    const int width = int(report->PrintableRect().width());
    const auto cell = [](int left, int w, const QString &text, bool bold) {
        TBandElement e;
        e.rect = QRect(left, 0, w, 18);
        e.text = text;
        e.font = QFont(QStringLiteral("Liberation Sans"));
        e.font.setPointSize(9);
        e.font.setBold(bold);
        return e;
    };
    // Six edges bound five columns, as column i runs from edge i to edge i + 1. With a width of
    // 600 the edges are 0, 100, 200, 400, 500 and 600, which gives the description 200 and the
    // others 100.
    const int columns[] = {0, width / 6, width / 3, width * 2 / 3, width * 5 / 6, width};
    const auto line = [&](const QStringList &texts, bool bold) {
        TBand band;
        band.height = 20;
        // The limit of 5 keeps columns[i + 1] inside the array; further texts would be dropped.
        for (int i = 0; i < texts.size() && i < 5; ++i)
            band.elements.push_back(cell(columns[i], columns[i + 1] - columns[i], texts.at(i), bold));
        return band;
    };
    auto bands = std::make_shared<QList<TBand>>();
    bands->append(line({QStringLiteral("Start"), QStringLiteral("Veg"), QStringLiteral("Description"),
                        QStringLiteral("Worker"), QStringLiteral("Hours")},
                       true));
    double total = 0;
    // Runs over the dataset, so the report holds all loaded times in the order of the select,
    // whatever is selected in the grid.
    for (int r = 0; r < q_prodtime_show->RecordCount(); ++r) {
        const double hours = value(r, "HOURS").toDouble();
        // The total adds the values before they are formatted. Two times of 1.004 hours print as
        // 1.00 each, but the total prints as 2.01.
        total += hours;
        bands->append(line({ScheduleTimeOf(value(r, "W_START")).toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                            ScheduleTimeOf(value(r, "W_END")).toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                            value(r, "DESCRIPTION").toString(), value(r, "CUS_LINK_NAME").toString(),
                            QString::number(hours, 'f', 2)},
                           false));
    }
    bands->append(line(
        {QStringLiteral("Total"), QString(), QString(), QString(), QString::number(total, 'f', 2)}, true));
    qiro::report::SetReportBands(*report, *bands);
    PrintQuickReport(this, report.get(), true);
}

void Tprodido_show_frm::b_okClick()
{
    // The four lists are parallel: index i describes the same time in each of them. They are
    // cleared first so that a reused argument struct does not keep earlier picks.
    m_args.chosen.clear();
    m_args.workers.clear();
    m_args.descriptions.clear();
    m_args.hours.clear();
    for (const int position : selectedPositions()) {
        m_args.chosen << int(value(position, "PT_ID").toDouble());
        m_args.workers << value(position, "CUS_LINK_NAME").toString();
        m_args.descriptions << value(position, "DESCRIPTION").toString();
        // Stored as text with a decimal point and three decimals, so 1.5 becomes "1.500".
        m_args.hours << QString::number(value(position, "HOURS").toDouble(), 'f', 3);
    }
    accept();
}

bool ShowJobProductiveTimes(TJobProductiveTimesArgs &args)
{
    // The window lives on the stack and exec blocks until it closes, which keeps the reference to
    // args valid throughout.
    Tprodido_show_frm window(args, args.owner ? args.owner : QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
