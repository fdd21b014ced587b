/*
 * Lists a repair order's jobs, the chosen job's items and the time divided among workers for the
 * chosen item, and lets the user add, change or delete items. The three grids form a chain: a new
 * job row reloads the items, a new item row reloads the times and then sets the buttons. A shared
 * filling flag mutes the row signals while a query is reopened, after which the next step is
 * called once by hand. Edits go out as a request built from the current rows and come back through
 * a reload. The window runs modally under a record lock on the repair order.
 */
#include "repairorder/jobs/worknorma.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/workerstolabour.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString wnText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Builds a read-only grid from pairs of field name and caption. The field names must match the
// columns or aliases of the query behind the source; the captions go through wnText with text
// number 0, so the literal is their only wording given here.
TZcxGridDBTableView *wnGrid(QWidget *owner, const char *name, TDataSource *source,
                            std::initializer_list<std::pair<const char *, const char *>> columns)
{
    auto *view = new TZcxGridDBTableView(owner);
    view->setObjectName(QLatin1String(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wnText(0, c.second));
    }
    view->SetDataSource(source);
    return view;
}

// Sets the type along with the value, so the type follows whatever the QVariant holds. Call it
// after SetSql and with a name that occurs in that text, because the returned parameter is used
// unchecked. One call serves a name that the SQL repeats, such as :langid or :witem.
void wnBind(TZRpcClientDBQuery *q, const char *name, const QVariant &value)
{
    qiro::Param *p = q->ParamByName(QString::fromLatin1(name));
    p->dataType = qiro::ParamDataTypeOf(value);
    p->value = value;
}

} // namespace

// The order matters: the queries exist before their sources, the sources before the grids, and
// RefreshJobs comes last because it runs down the whole chain to UpdateButtons, which needs the
// buttons and all three queries.
Tworknorma_frm::Tworknorma_frm(int workOrderId, int payerId, const QString &plate, const QString &number,
                               QWidget *owner)
    : TZForm(owner), m_workOrderId(workOrderId), m_payerId(payerId), m_plate(plate), m_number(number)
{
    SetName(QStringLiteral("worknorma_frm"));
    setWindowTitle(wnText(1004229, "Repair Order's Productive Times"));
    for (auto *q : {&q_job, &q_jobitem, &q_srm}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(qiro::masterdata::RegisterSession());
    }
    m_jobSource = std::make_unique<TDataSource>();
    m_jobSource->SetDataSet(q_job.get());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(q_jobitem.get());
    m_srmSource = std::make_unique<TDataSource>();
    m_srmSource->SetDataSet(q_srm.get());

    e_regnum = WsShownEdit(this, "e_regnum");
    e_regnum->setText(plate);
    e_wnumber = WsShownEdit(this, "e_wnumber");
    e_wnumber->setText(number);
    g_job = wnGrid(this, "g_job", m_jobSource.get(),
                   {{"DESCRIPTION", "Munkák"}, {"STATUS_NAME", "Állapot"}, {"PAYTYPE_NAME", "Fizetési mód"}});
    g_jobitem = wnGrid(this, "g_jobitem", m_itemSource.get(),
                       {{"ITEM_NO", "Tételszám"},
                        {"DESCRIPTION", "Megnevezés"},
                        {"QUANTITY", "Mennyiség"},
                        {"LABOUR_CODE", "Munka kód"},
                        {"PRODSTATE", "Felosztás"}});
    g_srm = wnGrid(this, "g_srm", m_srmSource.get(), {{"WORKER", "Dolgozó"}, {"INV_Q", "Idő"}});
    b_new = WsButton(this, "b_new", 0, QStringLiteral("Új"));
    b_mod = WsButton(this, "b_mod", 2050022, QStringLiteral("Modify"));
    b_del = WsButton(this, "b_del", 1003923, QStringLiteral("Delete"));
    b_group_norm = WsButton(this, "b_group_norm", 0, QStringLiteral("&Csoportos norma választás"));
    b_group_workers = WsButton(this, "b_group_workers", 0, QStringLiteral("Csoportos dolgozó választás"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));

    auto *head = new QFormLayout;
    head->addRow(wnText(1004064, "Regist num"), e_regnum);
    head->addRow(wnText(1004082, "Workform number"), e_wnumber);
    auto *grids = new QHBoxLayout;
    grids->addWidget(g_job, 2);
    grids->addWidget(g_jobitem, 3);
    grids->addWidget(g_srm, 2);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_mod, b_del, b_group_norm, b_group_workers})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(grids, 1);
    main->addLayout(buttons);

    // A new item of this window starts from the job's own defaults.
    TLastWorkItemChoices &last = LastWorkItemChoices();
    // Zero means "nothing chosen yet": b_newClick takes these values only when they are above 0
    // and otherwise uses the job's defaults. The object is held by reference, so the reset reaches
    // its other users too.
    last.kind = 0;
    last.labourCategory = 0;
    last.bookId = 0;
    last.costCover = 0;
    // A null LINEAR_SEARCH reads as an empty string, so the group choice of labour codes is
    // offered for a brand with no value there, provided the system has brands at all.
    const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                 {{QStringLiteral("b"), WsBrandId()}})
                               .value(QStringLiteral("LINEAR_SEARCH"))
                               .toString();
    b_group_norm->setVisible(WsSystemHasBrands() && linear.isEmpty());

    connect(g_job, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { JobChanged(); });
    connect(g_jobitem, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { ItemChanged(); });
    // A double click bypasses the button, so its enabled state has to be tested here; the key
    // handler does the same.
    connect(g_jobitem, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_mod->isEnabled())
            b_modClick();
    });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_group_norm, &QPushButton::clicked, this, [this] {
        TLabourCodeRequest request;
        request.repairOrderId = m_workOrderId;
        request.jobId = CurrentJob();
        request.modelId = JobValue("cartype_id").toInt();
        if (TWorkshopServices::ChooseLabourCode(request))
            RefreshItems();
    });
    // CurrentItem() is evaluated before RefreshItems closes the query, so the same item is found
    // again after the reload. The labour code choice above passes no id and lands on the first
    // item.
    connect(b_group_workers, &QPushButton::clicked, this, [this] {
        if (ShowWorkersToLabour(this, m_workOrderId, m_plate, m_number))
            RefreshItems(CurrentItem());
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // The item buttons act on the items: they are offered while the items are in front.
    g_job->installEventFilter(this);
    g_jobitem->installEventFilter(this);
    // The vehicle's age band and VIN, as the repair order's head gives them.
    TZRpcClientDBQuery order;
    // Read once for the window's lifetime; b_newClick hands the age category and the VIN to each
    // new item.
    order.LoadJsonResult(WsCall(QStringLiteral("service.get_workform_header_to_client"), {m_workOrderId, 0}));
    m_vhcAgeCategory = JobFieldValue(&order, "vhc_age_category_id").toInt();
    m_vin = JobFieldValue(&order, "VIN_NUMBER").toString().trimmed();
    RefreshJobs();
}

Tworknorma_frm::~Tworknorma_frm() = default;

// Reads the current row of q_job, so the answer changes with the focused job. The field has to be
// a column or alias of the select in RefreshJobs, for example def_category rather than cat_id.
QVariant Tworknorma_frm::JobValue(const char *field) const
{
    return JobFieldValue(q_job.get(), field);
}

QVariant Tworknorma_frm::ItemValue(const char *field) const
{
    return JobFieldValue(q_jobitem.get(), field);
}

// A closed query counts as no jobs, so callers need not test Active() themselves.
int Tworknorma_frm::JobCount() const
{
    return q_job->Active() ? q_job->RecordCount() : 0;
}

int Tworknorma_frm::ItemCount() const
{
    return q_jobitem->Active() ? q_jobitem->RecordCount() : 0;
}

int Tworknorma_frm::CurrentJob() const
{
    return JobValue("job_id").toInt();
}

int Tworknorma_frm::CurrentItem() const
{
    return ItemValue("witem_id").toInt();
}

// Reopening the query and First() move the focused row, and each move would reload the items. The
// flag holds that back; it must be cleared before JobChanged, which otherwise returns at once and
// leaves the old items on show.
void Tworknorma_frm::RefreshJobs()
{
    m_filling = true;
    q_job->SetActive(false);
    // The (+) outer joins keep the jobs of an order that has no car or whose prefix has no row;
    // with plain joins the list would be empty. A job without a status counts as 0 and is listed,
    // while status 9 and above is left out.
    q_job->SetSql({QStringLiteral(
        "select j.job_id, j.description, j.wkstat_id, j.orign_id, j.wptype_id, j.worktype_id, "
        "j.use_labour_multiplayer, w.est_price, w.insurance_id, c.payer car_payer, c.cartype_id, c.car_guid, "
        "signed_worker(j.job_id) def_worker, p.cat_id def_category, p.def_inv_book_id, p.no_discount, "
        "paramsname('WORK_STATUS', :langid, j.wkstat_id) status_name, paramsname('WORKFORM_PAYTYPE', :langid, "
        "j.wptype_id) paytype_name from job j, workform w, car c, prefix p where w.wkf_id = j.wkf_id and "
        "c.car_id(+) = w.car_id and p.prefix_value(+) = w.wkf_prefix and j.wkf_id = :wkfid and "
        "coalesce(j.wkstat_id, 0) < 9 order by j.job_id")});
    wnBind(q_job.get(), "wkfid", m_workOrderId);
    wnBind(q_job.get(), "langid", WsLangId());
    q_job->SetActive(true);
    q_job->First();
    m_filling = false;
    JobChanged();
}

// Reloads the items of the current job and makes itemId current; without an id above 0 the first
// row stays current. ItemChanged is called once at the end, after the flag is cleared, so times
// and buttons match the final row.
void Tworknorma_frm::RefreshItems(int itemId)
{
    m_filling = true;
    q_jobitem->SetActive(false);
    // The 0.001 absorbs rounding in the summed times. With a quantity of 2, worker times of 1.2
    // and 0.8 give 2.0, not below 1.999, so the item is divided; 1.5 is below it and gives partly;
    // no labour_worker row at all gives not divided. A null quantity counts as 0, so a single
    // worker row is enough for divided.
    q_jobitem->SetSql({QStringLiteral(
        "select w.witem_id, w.item_no, w.description, w.quantity, w.complete_quantity, w.price, w.labour_code, "
        "w.labour_code_1, w.wkstat_id, w.witype_id, w.cat_id, w.skill_id, w.book_id, w.art_id, w.tax_id, w.ksh_id, "
        "w.discount_id, w.pm_discount_id, w.discount, w.refence_supl_price, w.item_date, w.tax_rate tax_value, "
        "w.fcj_code, w.hide_price, w.unit_id art_unit_id, case when not exists (select 1 from labour_worker l "
        "where l.witem_id = w.witem_id) then :notdivided when (select coalesce(sum(l.inv_time), 0) from "
        "labour_worker l where l.witem_id = w.witem_id) < coalesce(w.quantity, 0) - 0.001 then :partly else "
        ":divided end prodstate from work_item w where w.job_id = :job_id and w.witype_id in (2, 3, 4, 7) order by "
        "w.witem_id")});
    // Not divided between workers, divided in part (less time than the item's quantity), or divided.
    wnBind(q_jobitem.get(), "job_id", CurrentJob());
    wnBind(q_jobitem.get(), "divided", wnText(1004589, "Felosztva"));
    wnBind(q_jobitem.get(), "partly", wnText(1004588, "Részben felosztva"));
    wnBind(q_jobitem.get(), "notdivided", wnText(1004587, "Nincs felosztva"));
    q_jobitem->SetActive(true);
    q_jobitem->First();
    if (itemId > 0)
        q_jobitem->Locate(QStringLiteral("witem_id"), itemId, {});
    m_filling = false;
    ItemChanged();
}

void Tworknorma_frm::JobChanged()
{
    if (m_filling)
        return;
    RefreshItems();
}

// Loads the times of the current item from two tables: labour_worker with the worker's name and
// external_divide with the customer's name. Rows that already carry an invitem_id or intvitem_id
// are left out.
void Tworknorma_frm::ItemChanged()
{
    if (m_filling)
        return;
    q_srm->SetActive(false);
    // "union all" keeps equal rows apart: two entries of 0.5 for one name stay two lines, where a
    // plain union would merge them and show too little time.
    q_srm->SetSql({QStringLiteral(
        "select l.inv_time inv_q, c.cus_link_name worker from labour_worker l, cus_link c where c.cus_link_id = "
        "l.cus_link_id and l.witem_id = :witem and l.invitem_id is null and l.intvitem_id is null union all select "
        "e.value inv_q, cu.cus_name worker from external_divide e, customer cu where cu.cus_id = e.alv_cus and "
        "e.witem_id = :witem and e.invitem_id is null and e.intvitem_id is null")});
    wnBind(q_srm.get(), "witem", CurrentItem());
    q_srm->SetActive(true);
    UpdateButtons();
}

// Adding and deleting need a job of origin 3, 4 or 5; a null origin reads as 0 and allows neither.
// Modify stays available for other origins, because b_modClick passes the editor an editable flag
// that is true for origin 3 alone.
void Tworknorma_frm::UpdateButtons()
{
    const int origin = JobValue("orign_id").toInt();
    const bool own = origin == 3 || origin == 4 || origin == 5;
    b_new->setEnabled(JobCount() > 0 && own);
    b_mod->setEnabled(ItemCount() > 0);
    b_del->setEnabled(ItemCount() > 0 && own);
}

// Opens the editor repeatedly while the user saves and asks for a next item; a cancel ends the
// loop. Each pass starts from a fresh request, since the editor writes its results, such as itemId
// and nextItem, into the one it was given.
void Tworknorma_frm::b_newClick()
{
    if (JobCount() == 0)
        return;
    TLastWorkItemChoices &last = LastWorkItemChoices();
    bool next = true;
    while (next) {
        TWorkItemEditRequest r;
        r.owner = this;
        r.items = q_jobitem.get();
        r.workOrderId = m_workOrderId;
        r.jobId = CurrentJob();
        // The editor's last choices, else labour under the prefix's category and book.
        r.kind = last.kind > 0 ? last.kind : 2;
        // With no category chosen yet and a def_category of 12, the new item starts with 12; once
        // the last choice is 7, it starts with 7. The book follows the same rule, and the skill
        // falls back to 1.
        r.labourCategoryId = last.labourCategory > 0 ? last.labourCategory : JobValue("def_category").toInt();
        r.bookId = last.bookId > 0 ? last.bookId : JobValue("def_inv_book_id").toInt();
        r.skillId = last.skill > 0 ? last.skill : 1;
        // A text flag: whatever is not blank means yes, whichever letter is stored.
        r.noDiscount = !JobValue("no_discount").toString().trimmed().isEmpty();
        r.insurerId = JobValue("insurance_id").toInt();
        r.vehicleAgeCategory = m_vhcAgeCategory;
        r.vin = m_vin;
        r.customerId = m_payerId;
        r.jobStatus = JobValue("wkstat_id").toInt();
        // A new item takes over the status of its job, whereas b_modClick passes the item's own.
        r.itemStatus = r.jobStatus;
        r.payType = JobValue("wptype_id").toInt();
        r.workTypeId = JobValue("worktype_id").toInt();
        r.defaultWorker = JobValue("def_worker").toInt();
        r.jobDescription = JobValue("description").toString();
        r.defaultLabourDescription = r.jobDescription;
        r.carGuid = JobValue("car_guid").toString();
        r.labourModel = JobValue("cartype_id").toInt();
        r.labourTimeMultiplier = !JobValue("use_labour_multiplayer").toString().isEmpty();
        // Among the origins for which UpdateButtons enables b_new, this is true for 5 alone.
        r.contentFixed = JobValue("orign_id").toInt() != 3 && JobValue("orign_id").toInt() != 4;
        const bool saved = TPartsServices::EditJobWorkItem(r);
        next = saved && r.nextItem;
        if (saved)
            RefreshItems(r.itemId);
        CheckPriceLimit();
    }
}

// Runs after the editor has closed, so a saved item stays saved: an exception from the check is
// shown as a message and nothing is rolled back.
void Tworknorma_frm::CheckPriceLimit()
{
    // Warranty jobs are not held to the customer's approved estimate.
    if (JobValue("wptype_id").toInt() == 3 || !Tdata_mod::Instance())
        return;
    double total = 0;
    try {
        Tdata_mod::Instance()->CheckJobPriceLimit(m_workOrderId, total, JobValue("est_price").toDouble(), 0);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Fills the request from the current rows of both queries: item fields from q_jobitem, status, pay
// type and work type of the job from q_job. A cancelled editor leaves the grids untouched.
void Tworknorma_frm::b_modClick()
{
    if (ItemCount() == 0)
        return;
    TWorkItemEditRequest r;
    r.owner = this;
    r.items = q_jobitem.get();
    r.workOrderId = m_workOrderId;
    r.jobId = CurrentJob();
    r.itemId = CurrentItem();
    r.itemNo = ItemValue("item_no").toInt();
    r.kind = ItemValue("witype_id").toInt();
    r.partId = ItemValue("art_id").toInt();
    r.labourCategoryId = ItemValue("cat_id").toInt();
    r.bookId = ItemValue("book_id").toInt();
    r.unitId = ItemValue("art_unit_id").toInt();
    // A missing skill is passed as -1, because toInt() would turn null into 0 and make it look
    // like a stored value.
    r.skillId = ItemValue("skill_id").isNull() ? -1 : ItemValue("skill_id").toInt();
    r.taxId = ItemValue("tax_id").toInt();
    r.kshId = ItemValue("ksh_id").toInt();
    r.discountId = ItemValue("discount_id").toInt();
    r.priceListDiscountId = ItemValue("pm_discount_id").toInt();
    r.itemStatus = ItemValue("wkstat_id").toInt();
    r.quantity = ItemValue("quantity").toDouble();
    r.price = ItemValue("price").toDouble();
    r.discount = ItemValue("discount").toDouble();
    r.vatPercent = ItemValue("tax_value").toDouble();
    r.description = ItemValue("description").toString().trimmed();
    r.labourCode = ItemValue("labour_code").toString().trimmed();
    r.labourCode1 = ItemValue("labour_code_1").toString().trimmed();
    r.summaryType = ItemValue("fcj_code").toString().trimmed();
    r.hidePrice = !ItemValue("hide_price").toString().isEmpty();
    r.customerId = m_payerId;
    r.jobStatus = JobValue("wkstat_id").toInt();
    r.payType = JobValue("wptype_id").toInt();
    r.workTypeId = JobValue("worktype_id").toInt();
    r.jobDescription = JobValue("description").toString();
    r.carGuid = JobValue("car_guid").toString();
    // Only a job entered by hand lets its items change here.
    r.editable = JobValue("orign_id").toInt() == 3;
    if (TPartsServices::EditJobWorkItem(r)) {
        RefreshItems(r.itemId);
        CheckPriceLimit();
    }
}

// Deletes through a server procedure after a confirmation. On any database error the method
// returns before the reload, so the list and the current row stay as they were.
void Tworknorma_frm::b_delClick()
{
    if (ItemCount() == 0)
        return;
    if (!WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    try {
        WsProc(QStringLiteral("DELETE_WORKITEM"),
               {{QStringLiteral("pitem"), CurrentItem()}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
               {QStringLiteral("result")});
    } catch (const EZClientDBError &e) {
        // Oracle reserves codes from -20999 to -20000 for errors raised by application code. These
        // two have texts of their own; 0 marks every other code.
        const int textId = e.ErrorCode() == -20104 ? 1011224 : e.ErrorCode() == -20103 ? 1011223 : 0;
        if (textId == 0) {
            // Any other refusal is shown as the program shows server errors; the list stays.
            WsShowError(this, e);
            return;
        }
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), textId, QStringLiteral("%s"));
        return;
    }
    // The deleted id cannot be looked up again, so the first item becomes current. When none is
    // left the focus goes to the jobs, and eventFilter switches the item buttons off as it arrives
    // there.
    RefreshItems();
    if (ItemCount() > 0)
        g_jobitem->setFocus();
    else
        g_job->setFocus();
}

// Watches the two grids for arriving focus only. Moving from the items to a button changes
// nothing, so the button can still be clicked. The event is always passed on, as the grids need it
// for their own focus handling.
bool Tworknorma_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == g_job)
            for (TZButton *b : {b_new, b_mod, b_del})
                b->setEnabled(false);
        else if (watched == g_jobitem)
            UpdateButtons();
    }
    return TZForm::eventFilter(watched, event);
}

// Insert, Ctrl+Enter and Delete act only while the items have the focus, and only if the matching
// button is enabled. A handled key returns early so that the base form does not act on it as well;
// a plain Enter goes on to the base.
void Tworknorma_frm::keyPressEvent(QKeyEvent *event)
{
    if (g_jobitem->hasFocus()) {
        if (event->key() == Qt::Key_Insert && b_new->isEnabled()) {
            b_newClick();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::ControlModifier && b_mod->isEnabled()) {
            b_modClick();
            return;
        }
        if (event->key() == Qt::Key_Delete && b_del->isEnabled()) {
            b_delClick();
            return;
        }
    }
    TZForm::keyPressEvent(event);
}

// Returns without opening anything when the lock is not obtained. The lock is declared before the
// window, so it outlives it: it is held throughout exec() and released after the window is
// destroyed.
void OpenRepairOrderNorms(QWidget *owner, int workOrderId, int payerId, const QString &plate, const QString &number)
{
    TRecordLock lock(QStringLiteral("WORKFORM"), workOrderId, number, GetLangText(1004840, QStringLiteral("A munkalapot más szerkeszti")));
    if (!lock)
        return;
    Tworknorma_frm w(workOrderId, payerId, plate, number, owner ? owner : QApplication::activeWindow());
    w.exec();
}
