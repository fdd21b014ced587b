/*
 * Shows the change log in a modal window: the upper grid lists saving sessions, the lower one the
 * field changes of the session on the upper grid's current row. LoadHistory fetches the changes of
 * the whole scope in one query; moving in the upper grid then only filters them again locally,
 * through the handlers the constructor sets. The scope is the job when m_jobId is not 0, else the
 * item when m_itemId is not 0, else the whole order. The SQL line helpers and the parameter
 * binding must make that same choice. The frame line widths record which grid print and export act
 * on.
 */
#include "repairorder/workform/workformhistory.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// Only a QVariant that holds an int is sent as an integer; other types go as strings. Ids
// therefore have to be passed as int, as the m_ fields are.
void whBind(TZRpcClientDBQuery *query, const char *name, const QVariant &value)
{
    qiro::Param *p = query->ParamByName(QString::fromLatin1(name));
    p->dataType = value.typeId() == QMetaType::Int ? ftInteger : ftString;
    p->value = value;
}

} // namespace

Twkf_history_frm::Twkf_history_frm(int workOrderId, int jobId, int itemId, const QString &number,
                                   QWidget *owner)
    : TZForm(owner), m_workOrderId(workOrderId), m_jobId(jobId), m_itemId(itemId)
{
    SetName(QStringLiteral("wkf_history_frm"));
    setWindowTitle(WfText(0, "Javítási előzmények"));
    m_head = std::make_unique<TZRpcClientDBQuery>();
    m_items = std::make_unique<TZRpcClientDBQuery>();
    // The unique pointers own the queries; the public raw pointers only refer to them and are
    // valid as long as the window.
    q_head = m_head.get();
    q_item_w = m_items.get();
    for (TZRpcClientDBQuery *q : {q_head, q_item_w})
        q->SetSession(qiro::masterdata::RegisterSession());
    m_headSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(q_head);
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(q_item_w);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    e_invnum = new TZEdit(this);
    e_invnum->setObjectName(QStringLiteral("e_invnum"));
    e_invnum->setReadOnly(true);
    e_invnum->setText(number);
    top->addWidget(new QLabel(WfText(1004064, "Számlaszám"), this));
    top->addWidget(e_invnum, 1);
    layout->addLayout(top);
    p_head = new QFrame(this);
    p_head->setObjectName(QStringLiteral("p_head"));
    p_item = new QFrame(this);
    p_item->setObjectName(QStringLiteral("p_item"));
    tv_head = WfGrid(p_head, "tv_head", m_headSource.get(),
                     {{"chronological_order", WfText(0, "Időrendi sorrend")},
                      {"modify_date", WfText(0, "Módosítás dátuma")},
                      {"username", WfText(0, "Ügyintéző")},
                      {"computer", WfText(0, "Számítógép név")},
                      {"ip_address", WfText(0, "IP-cím")}},
                     150);
    tv_item = WfGrid(p_item, "tv_item", m_itemSource.get(),
                     {{"item_no", WfText(1005091, "Fejléc") + u'/' + WfText(1003223, "Tételszám")},
                      {"action", WfText(0, "Napló típus")},
                      {"fieldname", WfText(0, "Adat megnevezése")},
                      {"old_value", WfText(0, "Régi érték:")},
                      {"new_value", WfText(0, "Új érték:")}},
                     150);
    (new QVBoxLayout(p_head))->addWidget(tv_head);
    (new QVBoxLayout(p_item))->addWidget(tv_item);
    layout->addWidget(p_head, 1);
    layout->addWidget(p_item, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new TZButton(WfText(0, "Nyomtatás"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnExport = new TZButton(WfText(0, "Exportálás"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnClose = new TZButton(WfText(0, "&Bezár"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnExport);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // Qt delivers mouse presses on the rows to a view's viewport but keyboard focus to the view
    // itself, so both are watched for each grid.
    for (QWidget *w : {static_cast<QWidget *>(tv_head), tv_head->viewport(), static_cast<QWidget *>(tv_item),
                       tv_item->viewport()})
        w->installEventFilter(this);
    // FramedGrid is asked at the click, not here, so the grid chosen last is taken. The two
    // closing flags are what separates print from export.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, FramedGrid(), windowTitle(), windowTitle(), true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, FramedGrid(), windowTitle(), windowTitle(), false, true); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    // The changes of the chosen session only.
    q_item_w->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        // Without a current session every change is rejected, so the lower grid stays empty
        // instead of mixing the changes of all sessions.
        const TField *session = set->FindField(QStringLiteral("wkf_modify_id"));
        accept = q_head->Active() && !q_head->IsEmpty() && session &&
                 session->AsInteger() == WfField(q_head, "wkf_modify_id").toInt();
    };
    // The filter's answer depends on the head query's current row, which the item query does not
    // follow by itself. Switching the filter off and on applies the handler again for the new row.
    q_head->AfterScroll = [this](TDataSet *) {
        if (m_loading)
            return;
        q_item_w->SetFiltered(false);
        q_item_w->SetFiltered(true);
    };
    // This size stands when there is no data module to load stored dimensions from.
    resize(800, 600);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    SetFramed(true);
}

// Defined here because the header only forward-declares the query and data source classes, and
// unique_ptr needs the complete types to delete them.
Twkf_history_frm::~Twkf_history_frm() = default;

// Supplies the table alias j that HeadFilterLine uses for a job or an item. For the whole order
// the line is empty and the filter does not mention j, so the two must be changed together.
QString Twkf_history_frm::HeadJoinLine() const
{
    return m_jobId == 0 && m_itemId == 0 ? QString() : QStringLiteral("    ,wkf_modify_item j");
}

// A job id wins over an item id: with job 7 and item 9 the line names only :jobid, which is also
// the one parameter LoadHistory binds.
QString Twkf_history_frm::HeadFilterLine() const
{
    if (m_jobId != 0)
        return QStringLiteral("   AND i.wkf_modify_id = j.wkf_modify_id and j.job_id = :jobid");
    if (m_itemId != 0)
        return QStringLiteral("   AND i.wkf_modify_id = j.wkf_modify_id and j.witem_id = :witemid");
    return QStringLiteral("   AND i.wkf_id = :wkfid");
}

// Same choice as HeadFilterLine, but with the item query's aliases t and h. That query always
// joins the two tables, so no separate join line is needed here.
QString Twkf_history_frm::ItemFilterLine() const
{
    if (m_jobId != 0)
        return QStringLiteral("   AND h.wkf_modify_id = t.wkf_modify_id and t.job_id = :jobid");
    if (m_itemId != 0)
        return QStringLiteral("   AND h.wkf_modify_id = t.wkf_modify_id and t.witem_id = :witemid");
    return QStringLiteral("   AND h.wkf_id = :wkfid");
}

void Twkf_history_frm::LoadHistory()
{
    // Keeps AfterScroll from switching the item filter while the queries are closed and reopened.
    m_loading = true;
    q_head->Close();
    q_item_w->Close();
    // Binds just the one parameter that the filter line in the SQL names, testing job, item and
    // order in the same sequence as the line helpers.
    const auto bindFilter = [this](TZRpcClientDBQuery *q) {
        if (m_jobId != 0)
            whBind(q, "jobid", m_jobId);
        else if (m_itemId != 0)
            whBind(q, "witemid", m_itemId);
        else
            whBind(q, "wkfid", m_workOrderId);
    };
    // The filter must be off while the changes are opened: the head query is still closed then,
    // and the handler would reject every row.
    q_item_w->SetFiltered(false);
    // The item_no column tells where a change belongs: the header label without job and item,
    // "Job-2" for job number 2, and the item label followed by "-2/5" for item 5 of job 2. The
    // outer joins (+) keep changes whose job or item row is not found, and nvl falls back to the
    // raw field name where no caption exists.
    q_item_w->SetSql(
        {QStringLiteral("select t.wkf_modify_id,"),
         QStringLiteral("       decode(t.action, 'I', :insstr, 'D', :delstr, :modstr) action,"),
         QStringLiteral("       case when t.witem_id is null and t.job_id is null then :headstr"),
         QStringLiteral("            when t.witem_id is null then :jobstr || '-' || j.job_item_no"),
         QStringLiteral(
             "            else :itemstr || '-' || ji.job_item_no || '/' || it.item_no end item_no,"),
         QStringLiteral(
             "       nvl(paramsname('table_fields', def_language, t.table_id, t.field_name), t.field_name) fieldname,"),
         QStringLiteral("       t.old_value, t.new_value"),
         QStringLiteral("  from job ji, work_item it, job j, wkf_modify_item t, wkf_modify_head h"),
         QStringLiteral(" where ji.job_id(+) = it.job_id"),
         QStringLiteral("   and it.witem_id(+) = t.witem_id"),
         QStringLiteral("   and j.job_id(+) = t.job_id"),
         QStringLiteral("   and t.wkf_modify_id = h.wkf_modify_id"), ItemFilterLine(),
         QStringLiteral(" order by t.wkf_modify_id, t.id")});
    const struct
    {
        const char *name;
        int id;
        const char *text;
    } labels[] = {{"insstr", 9000995, "Beszúrás"},  {"delstr", 1000356, "Törlés"},
                  {"modstr", 1000355, "Módosítás"}, {"headstr", 1005091, "Fejléc"},
                  {"jobstr", 1004805, "Job"},       {"itemstr", 1003223, "Tételszám"}};
    // The labels travel as parameters, so the SQL text stays the same in every language.
    for (const auto &l : labels)
        whBind(q_item_w, l.name, WfText(l.id, l.text));
    bindFilter(q_item_w);
    q_item_w->Open();

    // The third line joins the change lines for a job or an item, the sixth filters.
    q_head->SetSql(
        {QStringLiteral(
             "select i.wkf_modify_id as chronological_order, i.*, get_user_name(i.usr_id) || ' - ' || "
             "u.login_name username, t.computer_name computer, t.ip_address"),
         QStringLiteral("  from usr u, terminal t, wkf_modify_head i"), HeadJoinLine(),
         QStringLiteral(" where u.usr_id = i.usr_id"),
         QStringLiteral("   and t.terminal_id(+) = i.terminal_id"), HeadFilterLine(),
         QStringLiteral(" order by i.modify_date")});
    bindFilter(q_head);
    q_head->Open();
    // The rows are sorted by modify_date, so the window opens on the latest session.
    if (WfHasRows(q_head))
        q_head->Last();
    m_loading = false;
    // AfterScroll was held back during the move to the last row, so the filter is switched on
    // here. Without this the lower grid would list every session's changes until the user moves.
    q_item_w->SetFiltered(true);
}

// The line width set by SetFramed is the only record of the chosen grid; there is no separate flag
// to keep in step.
TZcxGridDBTableView *Twkf_history_frm::FramedGrid() const
{
    return p_head->lineWidth() > 0 ? tv_head : tv_item;
}

// One frame gets width 1 and the other 0, so exactly one grid counts as chosen. Styling these line
// widths elsewhere would change what is printed.
void Twkf_history_frm::SetFramed(bool head)
{
    p_head->setFrameShape(QFrame::Box);
    p_item->setFrameShape(QFrame::Box);
    p_head->setLineWidth(head ? 1 : 0);
    p_item->setLineWidth(head ? 0 : 1);
}

bool Twkf_history_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Anything watched that is not the upper grid or its viewport counts as the lower grid. The
    // event is only observed and goes on to the base class, so the grids still react to it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        SetFramed(watched == tv_head || watched == tv_head->viewport());
    return TZForm::eventFilter(watched, event);
}

void Twkf_history_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

void ShowWorkformHistory(int workOrderId, int jobId, int itemId, const QString &number)
{
    Twkf_history_frm window(workOrderId, jobId, itemId, number, QApplication::activeWindow());
    // The constructor opens no query, so both grids would stay empty without this call. The window
    // lives on the stack and is gone when exec returns.
    window.LoadHistory();
    window.tv_head->setFocus();
    window.exec();
}
