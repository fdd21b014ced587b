/*
 * Runs the editor for one line of a repair job: a part, labour, a fee, subcontracted work, a hire
 * car or plain text. EditJobWorkItem opens the form, the constructor loads the request, and
 * SetupKind shows the fields the kind needs. Handlers then keep quantity, price, discount and net
 * value in step until b_okClick checks the line and Save writes it. Worker and invoice rows go to
 * the server at once, before OK. m_setup marks changes made by code, so that the handlers do not
 * take them for the user's.
 */
#include "repairorder/jobs/witemedit.h"
#include "parts/common/supordertypes.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/znumedit.h"
#include "admin/mixedlog.h"
#include "admin/worker.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/witemrules.h"
#include "repairorder/jobs/jobdata.h"
#include "service/workshopservices.h"
#include "masterdata/contacts/memostrings.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/invbookingcode.h"
#include "masterdata/registers/ksh.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"
#include "shell/texteditordialog.h"
#include "partners/customerselect.h"
#include "base/rpcmessage.h"
#include "invoicing/items/sellitemeditors.h"
#include "repairorder/jobs/jobprograms.h"
#include "repairorder/neighbours.h"
#include "workshop/ewanapi.h"
#include "workshop/laboursearch.h"
#include "workshop/partsmovelogic.h"
#include "workshop/wsdata.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

// A window on a 1366x768 screen keeps about 720 pixels below its title bar and the task
// bar; its buttons row and margins take the rest of what the fields may not.
constexpr int kWiWindowHeight = 720;
constexpr int kWiOutsideFields = 110;

// The editor's fields: as tall as they need, up to what the screen leaves them.
class TWiBodyScroll : public QScrollArea
{
public:
    // The vertical bar appears when needed and the horizontal one never does, so the width has to
    // come from sizeHint and minimumSizeHint; the content would be cut off otherwise.
    explicit TWiBodyScroll(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("sb_body"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const QScreen *s = screen();
        const int screenHeight = s ? s->availableGeometry().height() : kWiWindowHeight;
        // The window height is the smaller of 720 and what the screen offers, less the 110 kept
        // for everything around the fields. A screen with 1040 free pixels gives 720 - 110 = 610;
        // one with 600 gives 490.
        const int limit = std::min(kWiWindowHeight, screenHeight) - kWiOutsideFields;
        // Content that fits is given its exact size, so no bar is drawn. Taller content gets the
        // limit as its height, and the width grows by that of the bar, which would otherwise take
        // its room from the fields.
        if (content.height() <= limit)
            return content;
        return {content.width() + verticalScrollBar()->sizeHint().width(), limit};
    }
    // Height 0 lets the user make the window lower than its preferred size, with the fields
    // scrolling; the width stays, because there is no horizontal bar to reach what is cut off.
    QSize minimumSizeHint() const override { return {sizeHint().width(), 0}; }
};

} // namespace

namespace {

// The workers a labour line is divided between.
void wiFillWorkers(QComboBox *combo)
{
    WsFillCombo(combo, WsRows(QStringLiteral("select cus_link_id id, cus_link_name name from cus_link where deleted "
                                             "is null and cus_link_name is not null order by 2")));
}

QString wiText(int id, const char *text)
{
    // The built-in texts hold accented letters, so they are read as UTF-8 and not as Latin-1,
    // which would garble them.
    return GetLangText(id, QString::fromUtf8(text));
}

// A message whose text takes one value for its "%s": the text of the language first, the
// value put in afterwards, so a "%s" in the value stays as it is.
void wiMessageWith(int id, const char *text, const QString &value)
{
    WsMessage(0, GetLangText(id, QString::fromUtf8(text)).replace(QStringLiteral("%s"), value));
}

QComboBox *wiCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

Tdata_mod *wiDm()
{
    return Tdata_mod::Instance();
}

// Reads a yes/no system parameter. Without a data module the answer is false, so a feature that
// depends on a flag is then off.
bool wiFlag(const char *code)
{
    Tdata_mod *dm = wiDm();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// Keeps m_setup true while it lives, so handlers reached in that time leave the fields and buttons
// alone. It puts the previous value back, not false, which is what makes nesting work: SetupKind
// holds one guard and calls SetupSprint, which makes its own, and after SetupSprint returns the
// flag is still true for the rest of SetupKind.
class WiSetup
{
public:
    explicit WiSetup(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~WiSetup() { m_flag = m_previous; }

private:
    bool &m_flag;
    bool m_previous;
};

} // namespace

// The steps depend on each other: widgets and layouts first, then the lists and the request's
// values, then SetupKind, which reads those values, then the locks, and the signal connections
// last. A handler connected earlier would take the loading of the line for input by the user.
Tjob_item_frm::Tjob_item_frm(TWorkItemEditRequest &r, bool horizontal, QWidget *owner)
    : TZForm(owner), m_request(r), m_horizontal(horizontal)
{
    SetName(horizontal ? QStringLiteral("job_item_frm1") : QStringLiteral("job_item_frm"));
    setWindowTitle(wiText(1004115, "Job Item"));
    cdb_witype = wiCombo(this, "cdb_witype");
    ce_item_no = WsNumEdit(this, "ce_item_no", 0);

    p_part = new QGroupBox(wiText(0, "Alkatrész"), this);
    e_inv_partnumber = new TZComboEdit(p_part);
    e_inv_partnumber->setObjectName(QStringLiteral("e_inv_partnumber"));
    e_inv_partname = new TZComboEdit(p_part);
    e_inv_partname->setObjectName(QStringLiteral("e_inv_partname"));
    p_part->setObjectName(QStringLiteral("p_part"));
    ce_part = new TZComboEdit(p_part);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    ce_part2 = new TZComboEdit(p_part);
    ce_part2->setObjectName(QStringLiteral("ce_part2"));
    // This second part field stays hidden. It serves searches that must not disturb ce_part: the
    // sale price of a part chosen on the supplier side, and the replacement part in
    // b_partchangeClick, where a refused change has to leave the shown part alone.
    ce_part2->hide();
    b_partchange = WsButton(p_part, "b_partchange", 0, QStringLiteral("Cikkszám csere"));
    b_byd_part_warranty = WsButton(p_part, "b_byd_part_warranty", 0, QStringLiteral("BYD alkatrészgarancia"));
    chk_by_name = new QCheckBox(wiText(1001039, "Név szerint"), p_part);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    l_part_mark = new QLabel(QStringLiteral("!"), p_part);
    l_part_mark->setObjectName(QStringLiteral("l_part_mark"));
    l_part_mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ne_reserved = WsNumEdit(p_part, "ne_reserved", 3);
    ne_reserved->SetReadOnly(true);
    ne_issued = WsNumEdit(p_part, "ne_issued", 3);
    ne_issued->SetReadOnly(true);

    p_labour = new QGroupBox(wiText(0, "Munka"), this);
    p_labour->setObjectName(QStringLiteral("p_labour"));
    e_description = new TZComboEdit(p_labour);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(80);
    // The labour search starts by itself once this many characters are typed.
    e_description->SetAutoClickLength(WsInt(QStringLiteral("auto_labsearch_char")));
    b_quicksearch = WsButton(p_labour, "b_quicksearch", 0, QStringLiteral("..."));
    e_labour_code = new QLineEdit(p_labour);
    e_labour_code->setObjectName(QStringLiteral("e_labour_code"));
    e_labour_code->setMaxLength(14);
    qiro::invoicing::MarkRequired(e_labour_code);
    // Its caption is the name the manufacturer's program goes by; 1011817 while a result is awaited.
    b_ewanet = WsButton(p_labour, "b_ewanet", 0, QStringLiteral("EWANET hívás"));
    cdb_category = wiCombo(p_labour, "cdb_category");
    p_skill = new QWidget(p_labour);
    p_skill->setObjectName(QStringLiteral("p_skill"));
    cdb_skill = wiCombo(p_skill, "cdb_skill");
    {
        auto *row = new QHBoxLayout(p_skill);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(cdb_skill, 1);
    }
    l_skill = new QLabel(wiText(1004352, "Skill"), p_labour);
    l_skill->setBuddy(cdb_skill);
    // The mark is created here and switched off at once. SetupKind turns it on or off later
    // through GetRequiredField, which needs an existing mark to work on.
    qiro::invoicing::MarkRequired(cdb_skill);
    if (TZCustomRequiredField *mark = GetRequiredField(cdb_skill))
        mark->SetRequired(false);
    cdb_book = wiCombo(p_labour, "cdb_book");
    l_book = new QLabel(wiText(1003116, "Item type"), p_labour);
    cb_summary_type = wiCombo(p_labour, "cb_summary_type");
    l_summary_type = new QLabel(wiText(0, "Összesítő típus"), p_labour);

    p_values = new QGroupBox(this);
    p_values->setObjectName(QStringLiteral("p_values"));
    ne_quantity = WsNumEdit(p_values, "ne_quantity", 3);
    cdb_unit = wiCombo(p_values, "cdb_unit");
    ne_price = WsNumEdit(p_values, "ne_price", 2);
    ne_netvalue = WsNumEdit(p_values, "ne_netvalue", 2);
    ne_discount = WsNumEdit(p_values, "ne_discount", 2);
    ne_maxdiscount = WsNumEdit(p_values, "ne_maxdiscount", 2);
    e_discname = new QLineEdit(p_values);
    e_discname->setObjectName(QStringLiteral("e_discname"));
    // The name only shows which discount rule applies. It takes no focus, so the Tab key passes
    // over it and over the button beside it; the button's window can also be opened with the
    // question mark key.
    e_discname->setReadOnly(true);
    e_discname->setFocusPolicy(Qt::NoFocus);
    b_discount_info = WsButton(p_values, "b_discount_info", 0, QStringLiteral("?"));
    b_discount_info->setMaximumWidth(28);
    b_discount_info->setFocusPolicy(Qt::NoFocus);
    ne_maxdiscount->SetReadOnly(true);
    cdb_tax = wiCombo(p_values, "cdb_tax");
    ne_tax_value = WsNumEdit(p_values, "ne_tax_value", 2);
    ne_tax_value->SetReadOnly(true);
    ce_ksh = new TZComboEdit(p_values);
    ce_ksh->setObjectName(QStringLiteral("ce_ksh"));
    ce_ksh->SetReadOnly(true);
    chk_hide_price = new QCheckBox(wiText(0, "Mennyiséget, egységárat nem nyomtat"), p_values);
    chk_hide_price->setObjectName(QStringLiteral("chk_hide_price"));
    p_memo = new QWidget(this);
    p_memo->setObjectName(QStringLiteral("p_memo"));
    m_memo = new QPlainTextEdit(p_memo);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    b_memo_editor = new TZButton(QStringLiteral("..."), p_memo);
    b_memo_editor->setObjectName(QStringLiteral("b_memo_editor"));
    b_memo_template = new TZButton(wiText(0, "memo sablon"), p_memo);
    b_memo_template->setObjectName(QStringLiteral("b_memo_template"));
    {
        auto *row = new QHBoxLayout(p_memo);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_memo, 1);
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(b_memo_editor);
        buttons->addWidget(b_memo_template);
        buttons->addStretch(1);
        row->addLayout(buttons);
    }
    p_workers = new QGroupBox(wiText(0, "Számlázott idők"), this);
    p_workers->setObjectName(QStringLiteral("p_workers"));
    // One query feeds two grids, tv_workers here and tv_inv_times on the tab pages below.
    // RefreshWorkers opens it once and decides which of the two is seen, so both show the same
    // rows.
    q_worker_inv = std::make_unique<TZRpcClientDBQuery>();
    q_worker_inv->SetSession(qiro::masterdata::RegisterSession());
    m_workerSource = std::make_unique<TDataSource>();
    m_workerSource->SetDataSet(q_worker_inv.get());
    tv_workers = new TZcxGridDBTableView(p_workers);
    tv_workers->setObjectName(QStringLiteral("tv_workers"));
    tv_workers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The field names are the column aliases of the SELECT in RefreshWorkers. An alias renamed
    // there has to be renamed here and in the JobFieldValue calls, or the column stays empty.
    for (const auto &c : {std::pair{"WORKER", "Dolgozó"}, std::pair{"INV_TIME", "Idő"}, std::pair{"PERCENT", "%"}}) {
        TZcxGridDBColumn *column = tv_workers->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wiText(0, c.second));
    }
    tv_workers->SetDataSource(m_workerSource.get());
    b_new_worker = WsButton(p_workers, "b_new_worker", 0, QStringLiteral("Új dolgozó"));
    b_mod_worker = WsButton(p_workers, "b_mod_worker", 2050022, QStringLiteral("Modify"));
    b_del_worker = WsButton(p_workers, "b_del_worker", 1003923, QStringLiteral("Delete"));
    p_worker_entry = new QWidget(p_workers);
    p_worker_entry->setObjectName(QStringLiteral("p_worker_entry"));
    cb_worker = wiCombo(p_worker_entry, "cb_worker");
    ne_worker_percent = WsNumEdit(p_worker_entry, "ne_worker_percent", 2);
    b_worker_ok = WsButton(p_worker_entry, "b_worker_ok", 0, QStringLiteral("OK"));
    b_worker_cancel = WsButton(p_worker_entry, "b_worker_cancel", 0, QStringLiteral("Mégsem"));
    {
        auto *entry = new QFormLayout(p_worker_entry);
        entry->addRow(wiText(1004117, "Worker"), cb_worker);
        entry->addRow(wiText(1004355, "Invoiced time %"), ne_worker_percent);
        auto *entryButtons = new QHBoxLayout;
        entryButtons->addStretch(1);
        entryButtons->addWidget(b_worker_ok);
        entryButtons->addWidget(b_worker_cancel);
        entry->addRow(entryButtons);
        auto *workers = new QVBoxLayout(p_workers);
        workers->addWidget(tv_workers);
        auto *workerButtons = new QHBoxLayout;
        for (TZButton *b : {b_new_worker, b_mod_worker, b_del_worker})
            workerButtons->addWidget(b);
        workerButtons->addStretch(1);
        workers->addLayout(workerButtons);
        workers->addWidget(p_worker_entry);
    }
    // The panel starts hidden and SetupKind shows it for labour that may be divided between
    // workers. The tab pages and the invoice panel below are handled in the same way.
    p_workers->hide();
    pc_prodtime = new QTabWidget(this);
    pc_prodtime->setObjectName(QStringLiteral("pc_prodtime"));
    // This query is opened by RefreshWorkers, and only when the worker rows came from productive
    // times; until then it has neither SQL nor rows.
    q_prodtime = std::make_unique<TZRpcClientDBQuery>();
    q_prodtime->SetSession(qiro::masterdata::RegisterSession());
    m_prodtimeSource = std::make_unique<TDataSource>();
    m_prodtimeSource->SetDataSet(q_prodtime.get());
    tv_inv_times = new TZcxGridDBTableView(pc_prodtime);
    tv_inv_times->setObjectName(QStringLiteral("tv_inv_times"));
    tv_prodtime = new TZcxGridDBTableView(pc_prodtime);
    tv_prodtime->setObjectName(QStringLiteral("tv_prodtime"));
    for (TZcxGridDBTableView *view : {tv_inv_times, tv_prodtime})
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : {std::pair{"WORKER", "Dolgozó"}, std::pair{"INV_TIME", "Idő"}, std::pair{"PERCENT", "%"}}) {
        TZcxGridDBColumn *column = tv_inv_times->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wiText(0, c.second));
    }
    for (const auto &c :
         {std::pair{"WORKER", "Dolgozó"}, std::pair{"DESCRIPTION", "Megnevezés"}, std::pair{"HOURS", "Idő"}}) {
        TZcxGridDBColumn *column = tv_prodtime->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wiText(0, c.second));
    }
    tv_inv_times->SetDataSource(m_workerSource.get());
    tv_prodtime->SetDataSource(m_prodtimeSource.get());
    pc_prodtime->addTab(tv_inv_times, wiText(0, "Számlázott idők"));
    pc_prodtime->addTab(tv_prodtime, wiText(0, "Produktív idők"));
    pc_prodtime->hide();
    p_invoices = new QGroupBox(wiText(0, "Számlák"), this);
    p_invoices->setObjectName(QStringLiteral("p_invoices"));
    q_ext = std::make_unique<TZRpcClientDBQuery>();
    q_ext->SetSession(qiro::masterdata::RegisterSession());
    m_extSource = std::make_unique<TDataSource>();
    m_extSource->SetDataSet(q_ext.get());
    tv_invoices = new TZcxGridDBTableView(p_invoices);
    tv_invoices->setObjectName(QStringLiteral("tv_invoices"));
    tv_invoices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The names are aliases from the SELECT in RefreshInvoices: WORKER is the subcontractor's
    // customer name there, and INV_Q the value assigned to this line, not the total of the
    // invoice.
    for (const auto &c : {std::pair{"WORKER", "Név"}, std::pair{"INVOICE_NUMBER", "Számlaszám"},
                          std::pair{"INV_Q", "Számla érték"}, std::pair{"CERTIFIED", "Igazolva"}}) {
        TZcxGridDBColumn *column = tv_invoices->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wiText(0, c.second));
    }
    tv_invoices->SetDataSource(m_extSource.get());
    b_new_invoice = WsButton(p_invoices, "b_new_invoice", 0, QStringLiteral("Új számla"));
    b_mod_invoice = WsButton(p_invoices, "b_mod_invoice", 2050022, QStringLiteral("Modify"));
    b_del_invoice = WsButton(p_invoices, "b_del_invoice", 1003923, QStringLiteral("Delete"));
    p_invoice_entry = new QWidget(p_invoices);
    ce_subcontractor = new TZComboEdit(p_invoice_entry);
    ce_subcontractor->setObjectName(QStringLiteral("ce_subcontractor"));
    e_invoice = new TZComboEdit(p_invoice_entry);
    e_invoice->setObjectName(QStringLiteral("e_invoice"));
    b_log_invoice = WsButton(p_invoices, "b_log_invoice", 1005715, QStringLiteral("Napló"));
    ne_ext_value = WsNumEdit(p_invoice_entry, "ne_ext_value", 2);
    chk_certified = new QCheckBox(wiText(0, "Igazolva"), p_invoice_entry);
    chk_certified->setObjectName(QStringLiteral("chk_certified"));
    b_invoice_ok = WsButton(p_invoice_entry, "b_invoice_ok", 0, QStringLiteral("OK"));
    b_invoice_cancel = WsButton(p_invoice_entry, "b_invoice_cancel", 0, QStringLiteral("Mégsem"));
    {
        auto *entry = new QFormLayout(p_invoice_entry);
        entry->addRow(wiText(0, "Név"), ce_subcontractor);
        entry->addRow(wiText(0, "Számla"), e_invoice);
        entry->addRow(wiText(0, "Nettó beszerzési ár"), ne_ext_value);
        entry->addRow(chk_certified);
        auto *entryButtons = new QHBoxLayout;
        entryButtons->addStretch(1);
        entryButtons->addWidget(b_invoice_ok);
        entryButtons->addWidget(b_invoice_cancel);
        entry->addRow(entryButtons);
        auto *invoices = new QVBoxLayout(p_invoices);
        invoices->addWidget(tv_invoices);
        auto *invoiceButtons = new QHBoxLayout;
        for (TZButton *b : {b_new_invoice, b_mod_invoice, b_del_invoice, b_log_invoice})
            invoiceButtons->addWidget(b);
        invoiceButtons->addStretch(1);
        invoices->addLayout(invoiceButtons);
        invoices->addWidget(p_invoice_entry);
    }
    p_invoices->hide();
    // This list takes the place of the workers panel when the line belongs to a draft of the parts
    // counter. WriteDraftItem stores the chosen worker on the line itself, so there are no
    // division rows in that case.
    cb_draft_worker = wiCombo(this, "cb_draft_worker");
    cb_draft_worker->hide();
    b_switch = WsButton(this, "b_switch", 0, QStringLiteral("Képernyő váltás"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("OK"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));

    auto *part = new QFormLayout(p_part);
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    partRow->addWidget(l_part_mark);
    partRow->addWidget(b_partchange);
    partRow->addWidget(b_byd_part_warranty);
    part->addRow(wiText(0, "Cikkszám"), partRow);
    auto *invoiceNumberRow = new QHBoxLayout;
    invoiceNumberRow->addWidget(e_inv_partnumber);
    invoiceNumberRow->addWidget(e_inv_partname, 1);
    l_inv_partnumber = new QLabel(wiText(0, "Számlázási cikkszám"), p_part);
    part->addRow(l_inv_partnumber, invoiceNumberRow);
    e_border_memo = new QLineEdit(p_part);
    e_border_memo->setObjectName(QStringLiteral("e_border_memo"));
    e_border_memo->setMaxLength(60);
    part->addRow(wiText(1001406, "Megjegyzes :"), e_border_memo);
    part->addRow(wiText(0, "Foglalt"), ne_reserved);
    part->addRow(wiText(0, "Kiadott"), ne_issued);
    auto *labour = new QFormLayout(p_labour);
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(e_description, 1);
    descriptionRow->addWidget(b_quicksearch);
    descriptionRow->addWidget(b_ewanet);
    labour->addRow(wiText(1004094, "Description"), descriptionRow);
    labour->addRow(wiText(0, "Munka kód"), e_labour_code);
    labour->addRow(wiText(1004017, "Munkadíj Kategória"), cdb_category);
    labour->addRow(l_skill, p_skill);
    labour->addRow(l_book, cdb_book);
    labour->addRow(l_summary_type, cb_summary_type);
    auto *values = new QFormLayout(p_values);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_quantity, 1);
    quantityRow->addWidget(cdb_unit);
    values->addRow(wiText(1004095, "Quantity"), quantityRow);
    // The caption names the quantity wherever the window refers to the field by its label.
    if (auto *caption = qobject_cast<QLabel *>(values->labelForField(quantityRow)))
        caption->setBuddy(ne_quantity);
    values->addRow(wiText(0, "Nettó ár"), ne_price);
    values->addRow(wiText(1003020, "Discount value"), ne_discount);
    {
        auto *groupRow = new QHBoxLayout;
        groupRow->addWidget(e_discname, 1);
        groupRow->addWidget(b_discount_info);
        values->addRow(wiText(1003019, "Discount group"), groupRow);
    }
    values->addRow(wiText(1003376, "Max discount"), ne_maxdiscount);
    values->addRow(wiText(1003155, "Nettó érték"), ne_netvalue);
    values->addRow(wiText(0, "ÁFA kód"), cdb_tax);
    values->addRow(wiText(0, "ÁFA kulcs"), ne_tax_value);
    values->addRow(wiText(0, "KSH"), ce_ksh);
    // Only an installation that keeps statistical numbers shows them.
    values->setRowVisible(ce_ksh, wiFlag("use_KSH"));
    values->addRow(chk_hide_price);
    gb_guar_mb = new QGroupBox(wiText(0, "garancia"), this);
    gb_guar_mb->setObjectName(QStringLiteral("gb_guar_mb"));
    chk_main_item_mb = new QCheckBox(wiText(0, "Hibát okozó alkatrész"), gb_guar_mb);
    chk_main_item_mb->setObjectName(QStringLiteral("chk_main_item_mb"));
    p_order_type = new QWidget(gb_guar_mb);
    p_order_type->setObjectName(QStringLiteral("p_order_type"));
    rb_quick = new QRadioButton(wiText(1012242, "Gyors"), p_order_type);
    rb_quick->setObjectName(QStringLiteral("rb_quick"));
    rb_not_quick = new QRadioButton(wiText(1012584, "Nem gyors"), p_order_type);
    rb_not_quick->setObjectName(QStringLiteral("rb_not_quick"));
    chk_order_type_fixed = new QCheckBox(wiText(0, "Kézzel fixált"), p_order_type);
    chk_order_type_fixed->setObjectName(QStringLiteral("chk_order_type_fixed"));
    {
        auto *orderRow = new QHBoxLayout(p_order_type);
        orderRow->setContentsMargins(0, 0, 0, 0);
        orderRow->addWidget(new QLabel(wiText(0, "Rendelés típus"), p_order_type));
        orderRow->addWidget(rb_quick);
        orderRow->addWidget(rb_not_quick);
        orderRow->addWidget(chk_order_type_fixed);
        auto *mb = new QVBoxLayout(gb_guar_mb);
        mb->addWidget(chk_main_item_mb);
        mb->addWidget(p_order_type);
    }
    cdb_sprint = wiCombo(p_part, "cdb_sprint");
    l_sprint = new QLabel(wiText(0, "Ford Sprint típus"), p_part);
    part->addRow(l_sprint, cdb_sprint);
    {
        l_sup_order_type = new QLabel(wiText(2300004, "Szállítói Rendelés tipus"), p_part);
        cdb_sup_order_type = wiCombo(p_part, "cdb_sup_order_type");
        chk_sellprice_1 = new QCheckBox(wiText(0, "Eladás emelt áron"), p_part);
        chk_sellprice_1->setObjectName(QStringLiteral("chk_sellprice_1"));
        auto *typeRow = new QHBoxLayout;
        typeRow->addWidget(cdb_sup_order_type, 1);
        typeRow->addWidget(chk_sellprice_1);
        part->addRow(l_sup_order_type, typeRow);
        l_add_charge = new QLabel(wiText(0, "Felár %"), p_part);
        ne_add_charge = WsNumEdit(p_part, "ne_add_charge", 2);
        ne_add_charge->SetReadOnly(true);
        part->addRow(l_add_charge, ne_add_charge);
    }
    cdb_condition = wiCombo(p_part, "cdb_condition");
    l_condition = new QLabel(wiText(0, "Hibakód (CC)"), p_part);
    part->addRow(l_condition, cdb_condition);
    gb_guar_czsk = new QGroupBox(wiText(0, "garancia"), this);
    gb_guar_czsk->setObjectName(QStringLiteral("gb_guar_czsk"));
    chk_main_item_czsk = new QCheckBox(wiText(0, "Hibát okozó alkatrész"), gb_guar_czsk);
    chk_main_item_czsk->setObjectName(QStringLiteral("chk_main_item_czsk"));
    e_gar_category = new TZComboEdit(gb_guar_czsk);
    e_gar_category->setObjectName(QStringLiteral("e_gar_category"));
    e_gar_ref_invoice = new QLineEdit(gb_guar_czsk);
    e_gar_ref_invoice->setObjectName(QStringLiteral("e_gar_ref_invoice"));
    e_gar_ref_invoice->setMaxLength(40);
    l_gar_category = new QLabel(wiText(0, "Gar. kateg."), gb_guar_czsk);
    {
        auto *czsk = new QFormLayout(gb_guar_czsk);
        czsk->addRow(chk_main_item_czsk);
        czsk->addRow(l_gar_category, e_gar_category);
        czsk->addRow(wiText(0, "Számla szám"), e_gar_ref_invoice);
    }
    p_supplier = new QGroupBox(wiText(0, "Szállítói oldal"), this);
    p_supplier->setObjectName(QStringLiteral("p_supplier"));
    ce_supplier = new TZComboEdit(p_supplier);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    e_shipment_note = new QLineEdit(p_supplier);
    e_shipment_note->setObjectName(QStringLiteral("e_shipment_note"));
    ce_sup_part = new TZComboEdit(p_supplier);
    ce_sup_part->setObjectName(QStringLiteral("ce_sup_part"));
    chk_sup_by_name = new QCheckBox(wiText(1001039, "Név szerint"), p_supplier);
    chk_sup_by_name->setObjectName(QStringLiteral("chk_sup_by_name"));
    ne_rec_quantity = WsNumEdit(p_supplier, "ne_rec_quantity", 3);
    ne_sup_price = WsNumEdit(p_supplier, "ne_sup_price", 2);
    cb_sup_worker = wiCombo(p_supplier, "cb_sup_worker");
    cdb_sup_unit = wiCombo(p_supplier, "cdb_sup_unit");
    e_locator = new QLineEdit(p_supplier);
    e_locator->setObjectName(QStringLiteral("e_locator"));
    e_locator->setMaxLength(10);
    ne_out_quantity = WsNumEdit(p_supplier, "ne_out_quantity", 3);
    {
        auto *sup = new QFormLayout(p_supplier);
        sup->addRow(wiText(0, "Szállító"), ce_supplier);
        sup->addRow(wiText(0, "Szállítólevél szám"), e_shipment_note);
        auto *supPartRow = new QHBoxLayout;
        supPartRow->addWidget(ce_sup_part, 1);
        supPartRow->addWidget(chk_sup_by_name);
        sup->addRow(wiText(0, "Szállító cikk"), supPartRow);
        sup->addRow(wiText(0, "Bevett mennyiség"), ne_rec_quantity);
        sup->addRow(wiText(0, "Netto beszerz. egységár"), ne_sup_price);
        sup->addRow(wiText(1094622, "Worker"), cb_sup_worker);
        sup->addRow(wiText(1002080, "Unit"), cdb_sup_unit);
        sup->addRow(wiText(0, "Polc"), e_locator);
        sup->addRow(wiText(0, "Kiadott mennyiség"), ne_out_quantity);
    }
    for (QWidget *w : {static_cast<QWidget *>(ce_supplier), static_cast<QWidget *>(e_shipment_note),
                       static_cast<QWidget *>(ne_sup_price), static_cast<QWidget *>(cb_sup_worker)})
        qiro::invoicing::MarkRequired(w);
    p_supplier->hide();
    auto *head = new QFormLayout;
    head->addRow(wiText(1004093, "Munkatétel típusa"), cdb_witype);
    head->addRow(wiText(1004113, "Item no."), ce_item_no);
    // The orientation decides only how the four main blocks are placed; everything below them is
    // the same in both forms. The casts give both branches one pointer type, which the conditional
    // operator needs.
    QBoxLayout *blocks = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                    : static_cast<QBoxLayout *>(new QVBoxLayout);
    blocks->addWidget(p_part);
    blocks->addWidget(p_labour);
    blocks->addWidget(p_values);
    blocks->addWidget(p_supplier);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_switch);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    // The fields scroll where the screen is too low for them; OK and Cancel stay below.
    auto *scroll = new TWiBodyScroll(this);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("p_body"));
    auto *fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addLayout(head);
    fields->addLayout(blocks);
    fields->addWidget(p_memo);
    fields->addWidget(gb_guar_mb);
    fields->addWidget(gb_guar_czsk);
    fields->addWidget(p_workers);
    fields->addWidget(pc_prodtime);
    fields->addWidget(p_invoices);
    fields->addWidget(cb_draft_worker);
    fields->addStretch(1);
    scroll->setWidget(body);
    auto *main = new QVBoxLayout(this);
    main->addWidget(scroll, 1);
    main->addLayout(buttons);

    // Opening.
    m_dataReadOnly = !(r.editable && r.jobStatus < 9);
    // OK can be usable while the data is read-only. An editable line of a job with status 9 has
    // m_dataReadOnly set, yet OK stays enabled. WorkerBrowse and InvoiceBrowse use the same
    // condition when they give OK back after a row entry, so the three places have to be changed
    // together.
    b_ok->setEnabled(r.editable || r.okAllowed);
    // A stored line opens with nothing to throw away, so the button says Close. UserChanged turns
    // it into Cancel at the first change, and Save turns it back once the line is written.
    b_cancel->setText(r.itemId != 0 ? wiText(1000037, "Close") : wiText(1000036, "Cancel"));
    {
        const QSignalBlocker block(cb_summary_type);
        // The order of these entries carries meaning: WitemSummaryIndex turns the stored type into
        // an index of this list and WitemSummaryCode turns the index back when the line is saved.
        // A new entry in the middle would shift the stored meaning of those after it.
        cb_summary_type->addItems({wiText(0, "Alkatrész"), wiText(0, "Munkadíj"), wiText(0, "Hatósági díj")});
    }
    // The limit is set before the value. A request without a maximum gets 1e9, which in practice
    // is no limit.
    ce_item_no->SetMaxValue(r.maximumItemNo > 0 ? r.maximumItemNo : 1e9);
    ce_item_no->SetValue(r.itemNo);
    // Decides whether the list of kinds is asked for with its marker. In a job for work only, that
    // is so for the kinds 2, 3, 4, 7 and 8; in other jobs it is so when the request has no kind
    // yet. A stored line of kind 5 is asked for without the marker in both cases.
    const bool markerYes = r.onlyWorkJob ? (r.kind == 2 || r.kind == 3 || r.kind == 4 || r.kind == 7 || r.kind == 8)
                                         : r.kind <= 0;
    Tdata_mod *dm = wiDm();
    // A view asks for the kinds with user id 1 instead of the logged-in user's, so the list does
    // not depend on who is looking. Without a data module the id is 0.
    const int userId = r.viewOnly ? 1 : (dm ? dm->LoggedUserData().id : 0);
    JobFillCombo(cdb_witype,
                 JobLookupRows(QStringLiteral("get_workitem_type"),
                               markerYes ? QVariant(QStringLiteral("y")) : QVariant(), userId),
                 {"WITYPE_ID", "ID"}, {"WORKTYPENAME", "DESCRIPTION"}, false);
    // A request without a kind opens as kind 2. The cases below handle a stored kind that the list
    // did not return.
    JobSelect(cdb_witype, r.kind > 0 ? r.kind : 2);
    // A stored kind must stay selected even when the list leaves it out, since Kind() reads the
    // combo and all of the layout follows from it. A line of kind 9 that is missing from the list
    // gets an entry with the text "9".
    if (cdb_witype->findData(r.kind > 0 ? r.kind : 2) < 0 && r.kind > 0) {
        const QSignalBlocker block(cdb_witype);
        cdb_witype->addItem(QString::number(r.kind), r.kind);
        JobSelect(cdb_witype, r.kind);
    }
    ne_maxdiscount->SetValue(dm ? dm->GetMaxDiscountForGroup(r.partGroupId) : 0);
    // A group whose maximum is 0 allows no discount, so the field is locked. SetupKind looks at
    // this lock again when it decides whether the price may be typed, so it must be set before
    // that call.
    ne_discount->SetReadOnly(m_dataReadOnly || ne_maxdiscount->Value() == 0);
    // The kind can be changed only on a new line. Its fields, its booking code and the worker or
    // invoice rows hang on it, so a stored line keeps the kind it was written with.
    cdb_witype->setEnabled(r.itemId == 0 && !r.kindLocked && !m_dataReadOnly);
    ne_quantity->SetValue(r.quantity);
    // Two copies of the opening quantity with different lives. m_quantityBeforeChange moves on
    // each time WriteDividedQuantity stores a new quantity, so later exits compare with the last
    // one written. m_openQuantity stays as it is, and done() goes back to it when the window is
    // left without OK.
    m_quantityBeforeChange = r.quantity;
    m_openQuantity = r.quantity;
    ne_reserved->SetValue(r.reserved);
    ne_issued->SetValue(r.issued);
    ne_price->SetValue(r.price);
    // m_priceAtOpen stays fixed for the price floor check in verify_item. m_priceAtEnter is taken
    // again whenever the price or net value gets the focus, and tells PriceTaken whether the user
    // changed the price during that visit.
    m_priceAtOpen = r.price;
    m_priceAtEnter = r.price;
    chk_hide_price->setChecked(r.hidePrice);
    JobFillCombo(cdb_unit, JobLookupRows(QStringLiteral("get_art_unit")), {"art_unit_id", "ID"},
                 {"UNITNAME", "DESCRIPTION"});
    // SelectUnit is used instead of a plain selection because it also remembers the unit.
    // cdb_unitChange needs that unit as the one to convert from.
    SelectUnit(r.unitId);
    JobFillCombo(cdb_tax, JobLookupRows(QStringLiteral("get_taxcode")), {"TAX_ID", "ID"}, {"DESCRIPTION"});
    // Each list is loaded before its selection. LoadCategories also fills m_categories, from which
    // CategoryChanged takes the price, the VAT code and the statistical number.
    LoadCategories();
    JobSelect(cdb_category, r.labourCategoryId);
    LoadSkills();
    PresetSkill();
    m_partId = r.partId;
    m_stockPart = r.stockPart;
    m_partGroupId = r.partGroupId;
    m_supplierId = r.supplierId;
    m_partNumber = r.partNumber;
    // The field holds the part number and the name with a space between. Other methods take it
    // apart at the first space: "AB12 Oil filter" gives the number AB12 and the name "Oil filter".
    // A part number with a space inside would not survive this split.
    if (r.partId > 0)
        ce_part->setText(r.partNumber + QStringLiteral(" ") + r.description);
    else
        ce_part->setText(r.partNumber);
    e_description->setText(r.description.left(80));
    m_memo->setPlainText(r.memo);
    m_labourCode = r.labourCode;
    m_labourCode1 = r.labourCode1;
    m_labourPriceFromCode = r.labourPriceFromCode;
    m_labourPriceFixed = r.labourFixedPrice != 0;
    // Either the installation or the line itself can allow norm hours to be changed. While this is
    // true, typing in the description also leaves the labour code in place; see the handler of
    // e_description below.
    m_labourTimeModifiable = wiFlag("labour_time_can_modify") || r.hoursModifiable;
    // The labour id is not a field of the request, so it is read from the current row of the job's
    // items. It is needed for more than display: b_okClick refuses labour without one where only
    // coded labour is allowed, and QuantityRequired lets a coded line have quantity 0.
    if (r.items && !r.labourCode.isEmpty())
        m_labourId = JobFieldValue(r.items, "lab_id").toInt();
    m_discountId = 0;
    JobFillCombo(cdb_sprint, JobLookupRows(QStringLiteral("get_sprint_sale_type")), {"ITEM_ID", "ID"},
                 {"DESCRIPTION", "NAME"});
    // The warranty fields as the item has them; the kind setup hides what does not apply.
    WsFillCombo(cdb_condition,
                WsRows(QStringLiteral("select code id, code || ' ' || description name from code_list where "
                                      "list_name = 'ows_condition' and deleted is null order by code")));
    WsSelect(cdb_condition, r.conditionCode.trimmed());
    chk_main_item_mb->setChecked(r.causalPart);
    (r.orderType == u"1" ? rb_quick : rb_not_quick)->setChecked(true);
    // Any text in the stored marker means fixed by hand; blanks do not count.
    chk_order_type_fixed->setChecked(!r.orderTypeFixed.trimmed().isEmpty());
    chk_main_item_czsk->setChecked(r.causalPart);
    m_garCategory = r.warrantyCategoryCode;
    e_gar_category->setText(r.warrantyCategoryCode);
    {
        // The Slovak Ford warranty shows the code's text from the importer's list; the
        // value stays the code itself.
        Tdata_mod *dm = wiDm();
        const bool slovak = dm && dm->LocalityVersion().trimmed().toUpper() == QLatin1String("SK");
        if (slovak && !r.warrantyCategoryCode.isEmpty() &&
            (r.payType == 3 || r.payType == 5 || (r.payType == 2 && r.gathererId != 0)) &&
            WsBrandName().trimmed().compare(QLatin1String("FORD"), Qt::CaseInsensitive) == 0)
            e_gar_category->setText(TRepairOrderNeighbours::GetImporterCodeText(
                r.kind == WitemLabour ? 6 : 7, r.warrantyCategoryCode));
    }
    e_gar_ref_invoice->setText(r.warrantyReferenceInvoice);
    // The supplier order type as the line was ordered under it, with the add charge and
    // the raised price it was written with.
    if (WsInt(QStringLiteral("default_sup_order_type")) > 0) {
        const QSignalBlocker block(cdb_sup_order_type);
        // The list is filled only in this block, and SupplierOrderTypeShown reads an empty list as
        // "not offered here". An entry added elsewhere, even a blank one, would make the type
        // fields appear where the parameter is off.
        cdb_sup_order_type->addItem(QString(), 0);
        qiro::parts::AddSupplierOrderTypes(cdb_sup_order_type, WsBrandId());
        // A type the brand no longer offers stays the line's own.
        if (r.supplierOrderType != 0 && cdb_sup_order_type->findData(r.supplierOrderType) < 0)
            cdb_sup_order_type->addItem(QString::number(r.supplierOrderType), r.supplierOrderType);
        // findData answers -1 for a type without an entry, and the lower bound of 0 turns that
        // into the blank entry.
        cdb_sup_order_type->setCurrentIndex(std::max(0, cdb_sup_order_type->findData(r.supplierOrderType)));
    }
    chk_sellprice_1->setChecked(r.sellAtRaisedPrice);
    chk_sellprice_1->setEnabled(r.supplierOrderType != 0 && r.supplierOrderType != 16);
    ne_add_charge->SetValue(r.addCharge);
    m_onPriceList = r.onPriceList;
    // The buyer order's memo, fixed once the order is far on (or only viewed).
    e_border_memo->setText(r.orderMemo);
    // The memo is locked in a view, without the job's items, and on a stored line whose buyer
    // order has reached state 80. A new line can have its memo typed whatever the state says.
    e_border_memo->setReadOnly(r.viewOnly || !r.items || (r.itemId != 0 && r.buyerOrderState >= 80));
    // False means that the window is opening: the layout follows the kind, but price, part and
    // description stay. The call needs the part, the labour code and the lists loaded above, and
    // it sets m_workersMode and m_invoicesMode for what follows.
    SetupKind(false);
    ShowTaxRate();
    // This comes after SetupKind because SetupSprint selects entry 1 when nothing is chosen yet;
    // the line's own type then replaces it. isVisibleTo is asked instead of isVisible, which is
    // false for every field as long as the window itself has not been shown.
    if (cdb_sprint->isVisibleTo(this) && r.sprintSaleType > 0)
        JobSelect(cdb_sprint, r.sprintSaleType);
    // SetupKind can raise a zero quantity to 1 or empty the values of a text line. A stored line
    // therefore gets its own discount, VAT code, rate and quantity back after that call.
    if (r.itemId != 0) {
        ne_discount->SetValue(r.discount);
        m_discountAtOpen = r.discount;
        m_discountId = r.discountId;
        JobSelect(cdb_tax, r.taxId);
        ne_tax_value->SetValue(r.vatPercent);
        ne_quantity->SetValue(r.quantity);
    }
    ce_item_no->setEnabled(!m_dataReadOnly);
    // Whole groups are disabled here, so the fields inside need no lock of their own. The worker
    // and invoice panels are left out on purpose: their Browse methods decide about their buttons.
    for (QWidget *w : {static_cast<QWidget *>(p_part), static_cast<QWidget *>(p_labour),
                       static_cast<QWidget *>(p_values), static_cast<QWidget *>(m_memo),
                       static_cast<QWidget *>(b_memo_template)})
        w->setEnabled(!m_dataReadOnly);
    TWitemLockState lock;
    lock.readOnly = m_dataReadOnly;
    lock.contentFixed = r.contentFixed;
    // A line without a labour code has no norm time to protect, so its hours count as changeable
    // for this first lock. m_labourTimeModifiable above does not include that case.
    lock.labourTimeModifiable = wiFlag("labour_time_can_modify") || r.hoursModifiable || r.labourCode.isEmpty();
    lock.isNew = r.itemId == 0;
    lock.summaryType = r.summaryType;
    lock.labourCode = r.labourCode;
    lock.kind = Kind();
    lock.jobStatus = r.jobStatus;
    lock.quantity = r.quantity;
    lock.reserved = r.reserved;
    lock.issued = r.issued;
    // WitemQuantityLocked decides from the collected state, and the second function gives the text
    // that LockQuantity shows as the tooltip.
    LockQuantity(WitemQuantityLocked(lock), WitemQuantityLockReason(lock));
    // Fixed content keeps its part and description. The skill stays open only where skills are
    // picked by hand, since the same rule in SetupKind would otherwise contradict this one.
    if (r.contentFixed) {
        ce_part->SetReadOnly(true);
        e_description->SetReadOnly(true);
        cdb_skill->setEnabled(SkillManual());
    }
    ce_ksh->setText(r.kshNumber);
    UpdateKshAccess();
    m_invPartNumber = r.invoicePartNumber;
    {
        WiSetup setup(m_setup);
        e_inv_partnumber->setText(r.invoicePartNumber);
        e_inv_partname->setText(r.invoicePartName);
    }
    UpdatePartMark();
    RecomputeNet();
    // A labour code with a fixed price has no unit price. With a fixed price of 12000 the price
    // shows 0 and the net value 12000, for 1 hour as for 3. Unit and category are locked too,
    // because changing them would suggest that the price follows. RecomputeNet leaves the net
    // value alone in this state.
    if (m_labourPriceFromCode && m_labourPriceFixed) {
        ne_price->SetValue(0);
        ne_price->SetReadOnly(true);
        ne_netvalue->SetValue(r.labourFixedPrice);
        ne_netvalue->SetReadOnly(true);
        cdb_unit->setEnabled(false);
        cdb_category->setEnabled(false);
    }
    if (TZCustomRequiredField *mark = GetRequiredField(ne_quantity))
        mark->SetRequired(true);
    if (r.viewOnly)
        b_ok->hide();
    // From here on a change counts as the user's. The connections follow after this point, so none
    // of the loading above has reached a handler.
    m_setup = false;
    b_switch->setEnabled(true);
    UpdateDiscountInfo();
    connect(b_discount_info, &QPushButton::clicked, this, [this] { ShowDiscountInfo(); });

    // QComboBox sends activated for a choice made by the user, not for a selection made by code.
    // That matters here, because cdb_witypeChange runs SetupKind(true), which empties the price,
    // the part and the description.
    connect(cdb_witype, &QComboBox::activated, this, [this] { cdb_witypeChange(); });
    connect(ce_ksh, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_kshButtonClick(); });
    connect(b_ewanet, &QPushButton::clicked, this, [this] { b_ewanetClick(); });
    // The two fields are two views of one invoice part number. Typing in either forgets the chosen
    // number and empties the other, so a number and a name that do not belong together cannot
    // stand side by side. Leaving a field with text but no chosen number opens the chooser.
    for (TZComboEdit *edit : {e_inv_partnumber, e_inv_partname}) {
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this] { InvoicePartNumberButtonClick(); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            m_invPartNumber.clear();
            WiSetup setup(m_setup);
            (edit == e_inv_partnumber ? e_inv_partname : e_inv_partnumber)->clear();
            UpdatePartMark();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // A chosen number, an empty field or a move to Cancel needs no search. The chooser may
            // be opened only for typed text that has not been resolved yet.
            if (!edit->ReadOnly() && m_invPartNumber.isEmpty() && !edit->text().trimmed().isEmpty() &&
                focusWidget() != b_cancel)
                InvoicePartNumberButtonClick();
        });
    }
    // A scanner types its prefix, the code and its suffix: a part number while none is chosen.
    if (Tdata_mod *dm = wiDm(); dm && dm->GetSysParamFlag(QStringLiteral("use_barcode")) &&
                                dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0) {
        // The parameters hold character codes, which become the one-character prefix and suffix
        // the form listens for. Without a prefix parameter this branch is skipped, and scans are
        // caught by the key handling of ce_part in eventFilter.
        SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        OnScan = [this](QObject *, const QString &code) {
            const int kind = Kind();
            // A scan is accepted only on a part line that has neither a part nor a supplier's part
            // yet and whose field can be edited. This keeps a stray scan from replacing a part
            // already chosen.
            if ((kind == WitemPart || kind == WitemPartNoStock) && m_partId <= 0 && m_supplierId <= 0 &&
                !ce_part->ReadOnly() && p_part->isVisibleTo(this)) {
                ce_part->setText(PartsMoveScanText(code));
                BarcodeCompletion();
            }
        };
    }
    if (Tdata_mod *dm = wiDm())
        dm->LoadArtSearchByName(chk_by_name);
    // The two boxes are one setting shown in two places. Connecting each to the other does not
    // loop, because toggled is sent only when the state really changes: the second box changes
    // once and the first already has that state.
    chk_sup_by_name->setChecked(chk_by_name->isChecked());
    connect(chk_by_name, &QCheckBox::toggled, chk_sup_by_name, &QCheckBox::setChecked);
    connect(chk_sup_by_name, &QCheckBox::toggled, chk_by_name, &QCheckBox::setChecked);
    connect(ne_quantity, &TZCustomNumEdit::OnExit, this, [this] { ne_quantityExit(); });
    connect(ne_price, &TZCustomNumEdit::OnExit, this, [this] { ne_priceExit(); });
    // The price a visit of the price or the net value starts from: only a price typed there
    // is the user's.
    ne_price->installEventFilter(this);
    ne_netvalue->installEventFilter(this);
    // While a part number is typed or a kind or category is being chosen, Enter belongs to
    // that field, not to OK.
    ce_part->installEventFilter(this);
    // The filter has to watch the window of the drop-down list, because that is what receives the
    // Show event when the list opens; the combo itself does not get it.
    m_kindPopup = cdb_witype->view()->window();
    m_categoryPopup = cdb_category->view()->window();
    m_kindPopup->installEventFilter(this);
    m_categoryPopup->installEventFilter(this);
    cdb_witype->installEventFilter(this);
    connect(ne_netvalue, &TZCustomNumEdit::OnExit, this, [this] { ne_netvalueExit(); });
    connect(ne_discount, &TZCustomNumEdit::OnExit, this, [this] { ne_discountExit(); });
    connect(ne_discount, &QLineEdit::textEdited, this, [this] { ne_discountChange(); });
    connect(cdb_sup_order_type, &QComboBox::activated, this, [this] { cdb_sup_order_typeChange(); });
    for (QComboBox *c : {cdb_unit, cdb_tax, cdb_book, cb_summary_type})
        connect(c, &QComboBox::activated, this, [this] { UserChanged(); });
    connect(cdb_category, &QComboBox::activated, this, [this] {
        UserChanged();
        CategoryChanged(true);
    });
    connect(cdb_skill, &QComboBox::activated, this, [this] { SkillChosen(); });
    connect(e_labour_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_labourCode = text;
        UserChanged();
    });
    // Delete empties the labour category or the skill.
    for (QComboBox *c : {cdb_category, cdb_skill})
        c->installEventFilter(this);
    connect(cdb_tax, &QComboBox::currentIndexChanged, this, [this] { ShowTaxRate(); });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        UserChanged();
        MemoChanged();
    });
    connect(b_memo_editor, &QPushButton::clicked, this, [this] { b_memo_editorClick(); });
    connect(b_memo_template, &QPushButton::clicked, this, [this] { b_memo_templateClick(); });
    connect(cdb_book, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    // The text is kept so that PartSearch can put it back when a search on a stored part line
    // finds nothing.
    m_partTextAtOpen = ce_part->text();
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { PartSearch(); });
    connect(b_partchange, &QPushButton::clicked, this, [this] { b_partchangeClick(); });
    connect(cdb_unit, &QComboBox::currentIndexChanged, this, [this] { cdb_unitChange(); });
    connect(b_byd_part_warranty, &QPushButton::clicked, this, [this] { b_byd_part_warrantyClick(); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_supplierButtonClick(); });
    // A typed supplier name is no longer the chosen supplier, so its id is dropped and the part
    // belonging to it is emptied. Where part numbers are unique per supplier, the part field also
    // stays locked until ce_supplierButtonClick has a supplier again.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        m_receiveSupplierId = 0;
        ce_sup_part->clear();
        if (wiFlag("partnumber_unique_site_supplier"))
            ce_sup_part->SetReadOnly(true);
    });
    connect(ce_supplier, &QLineEdit::editingFinished, this, [this] {
        if (!ce_supplier->ReadOnly() && m_receiveSupplierId <= 0 && !ce_supplier->text().trimmed().isEmpty() &&
            focusWidget() != b_cancel)
            ce_supplierButtonClick();
    });
    connect(ce_sup_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_sup_partButtonClick(); });
    // Leaving the field searches for the typed part unless a part or a supplier's part is already
    // known, or the focus has gone to Cancel.
    connect(ce_sup_part, &QLineEdit::editingFinished, this, [this] {
        if (!ce_sup_part->ReadOnly() && m_partId <= 0 && m_supplierId <= 0 &&
            !ce_sup_part->text().trimmed().isEmpty() && focusWidget() != b_cancel)
            ce_sup_partButtonClick();
    });
    connect(ne_rec_quantity, &TZCustomNumEdit::OnExit, this, [this] { ne_rec_quantityExit(); });
    connect(ne_out_quantity, &TZCustomNumEdit::OnExit, this, [this] { ne_out_quantityExit(); });
    // setText moves the cursor to the end, so its place is saved and set again; without that, a
    // letter typed in the middle would throw the cursor behind the text. setText does not send
    // textEdited, so the handler does not call itself.
    connect(e_shipment_note, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_shipment_note->cursorPosition();
        e_shipment_note->setText(text.toUpper());
        e_shipment_note->setCursorPosition(at);
    });
    connect(e_locator, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_locator->cursorPosition();
        e_locator->setText(text.toUpper());
        e_locator->setCursorPosition(at);
    });
    // The typed text and the value to be stored are kept apart: the field may show the description
    // of a code, while m_garCategory holds the code. WitemWarrantyCategoryValue makes the value
    // from what is typed, depending on the kind.
    connect(e_gar_category, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_garCategory = WitemWarrantyCategoryValue(Kind(), text); });
    connect(e_gar_category, &TZCustomComboEdit::OnButtonClick, this, [this] { e_gar_categoryButtonClick(); });
    // Only a field with its button shown has a list to choose from. There, text that gave no value
    // opens the chooser when the field is left.
    connect(e_gar_category, &QLineEdit::editingFinished, this, [this] {
        if (!m_setup && e_gar_category->ButtonVisible() && m_garCategory.isEmpty() &&
            !e_gar_category->text().trimmed().isEmpty())
            e_gar_categoryButtonClick();
    });
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        // A typed part number is no longer the chosen part or the buyer order taken over.
        m_partId = 0;
        m_supplierId = 0;
        m_takeover = false;
        m_buyerOrderId = 0;
        m_buyerOrderHeadId = 0;
        m_depositToTake = 0;
        m_priceListDiscountId = 0;
        m_request.referenceSupplierPrice = 0;
        m_request.itemDate = QDate();
        // The quantity taken from a buyer order was locked. Since the order is dropped with the
        // typed part number, the quantity opens again, unless the whole line is read-only.
        LockQuantity(m_dataReadOnly, QString());
        b_cancel->setText(wiText(1000036, "Cancel"));
        UpdatePartMark();
    });
    connect(ce_part, &QLineEdit::editingFinished, this, [this] {
        if (ce_part->ReadOnly() || m_partId > 0 || m_supplierId > 0 || ce_part->text().trimmed().isEmpty() ||
            QApplication::focusWidget() == b_cancel)
            return;
        PartSearch();
        // eventFilter took the default from OK when the part field got the focus, so that Enter
        // would search and not save. The search is over now and Enter may mean OK again.
        b_ok->setDefault(true);
    });
    connect(e_description, &TZCustomComboEdit::OnButtonClick, this, [this] { e_descriptionButtonClick(); });
    connect(e_description, &QLineEdit::editingFinished, this, [this] { e_descriptionExit(); });
    connect(b_quicksearch, &QPushButton::clicked, this, [this] { b_quicksearchClick(); });
    // Typing over a description that came from a labour code cuts the tie to the code: the codes
    // leave the text, the ids are emptied, and category and quantity open again. Otherwise the
    // line would keep norm hours and a code that no longer match its text.
    connect(e_description, &QLineEdit::textEdited, this, [this] {
        // A typed description is no longer the labour code's.
        if (Kind() != WitemLabour || m_labourTimeModifiable)
            return;
        b_cancel->setText(wiText(1000036, "Cancel"));
        if (m_labourId == 0 && m_labourCode1.isEmpty())
            return;
        // The cursor moves left by as many characters as were removed, but not past the start. If
        // 7 characters go, a cursor at 10 lands on 3 and one at 4 lands on 0.
        const int pos = e_description->cursorPosition();
        const QString before = e_description->text();
        const QString stripped = WitemStripLabourCodes(before, m_labourCode, m_labourCode1);
        e_description->setText(stripped);
        e_description->setCursorPosition(std::max(0, pos - int(before.length() - stripped.length())));
        m_labourId = 0;
        m_labourCode.clear();
        m_labourCode1.clear();
        cdb_category->setEnabled(true);
        LockQuantity(m_dataReadOnly, QString());
    });
    // The kind chosen so far goes into the request for the window opened next. m_switch has to be
    // set before reject, because done() runs inside it and must not treat the switch as a
    // cancelled edit.
    connect(b_switch, &QPushButton::clicked, this, [this] {
        m_switch = true;
        m_request.kind = Kind();
        reject();
    });
    connect(b_new_worker, &QPushButton::clicked, this, [this] { b_new_workerClick(); });
    connect(b_mod_worker, &QPushButton::clicked, this, [this] { b_mod_workerClick(); });
    connect(b_del_worker, &QPushButton::clicked, this, [this] { b_del_workerClick(); });
    connect(b_worker_ok, &QPushButton::clicked, this, [this] { b_worker_okClick(); });
    connect(b_worker_cancel, &QPushButton::clicked, this, [this] { WorkerBrowse(); });
    connect(tv_workers, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_mod_worker->isEnabled())
            b_mod_workerClick();
    });
    // The division grids take Insert (new), Ctrl+Enter (modify) and Delete; the worker list
    // takes Insert for the worker register's chooser.
    for (QWidget *w : {static_cast<QWidget *>(tv_workers), static_cast<QWidget *>(tv_invoices),
                       static_cast<QWidget *>(cb_worker)})
        w->installEventFilter(this);
    connect(tv_invoices, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_mod_invoice->isEnabled())
            b_mod_invoiceClick();
    });
    connect(b_new_invoice, &QPushButton::clicked, this, [this] { b_new_invoiceClick(); });
    connect(b_mod_invoice, &QPushButton::clicked, this, [this] { b_mod_invoiceClick(); });
    connect(b_del_invoice, &QPushButton::clicked, this, [this] { b_del_invoiceClick(); });
    connect(b_invoice_ok, &QPushButton::clicked, this, [this] { b_invoice_okClick(); });
    connect(b_invoice_cancel, &QPushButton::clicked, this, [this] { InvoiceBrowse(); });
    // The search starts from the current subcontractor, and the id is taken only when something
    // was chosen, so a closed chooser changes nothing.
    connect(ce_subcontractor, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int chosen = m_subcontractorId;
        if (ChooseCustomer(chosen, ce_subcontractor, nullptr, nullptr, false, false))
            m_subcontractorId = chosen;
    });
    connect(ce_subcontractor, &QLineEdit::textEdited, this, [this] { m_subcontractorId = 0; });
    connect(e_invoice, &TZCustomComboEdit::OnButtonClick, this, [this] { e_invoiceButtonClick(); });
    // A typed number is free text, not an invoice of the system. The invoice id is dropped and the
    // certified mark taken off; TakeInvoice sets both again for a chosen one. The cursor is
    // restored as in the shipment note.
    connect(e_invoice, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int pos = e_invoice->cursorPosition();
        e_invoice->setText(text.toUpper());
        e_invoice->setCursorPosition(pos);
        m_invoiceId = 0;
        chk_certified->setChecked(false);
    });
    connect(b_log_invoice, &QPushButton::clicked, this, [this] {
        if (InvoiceRowCount() > 0)
            ShowMixedLog(QStringLiteral("EXTERNAL_DIVIDE"), JobFieldValue(q_ext.get(), "ext_div_id").toInt(),
                         JobFieldValue(q_ext.get(), "worker").toString());
    });
    // A typed subcontractor name without an id starts the search through the field's own button.
    // Moving to the entry's Cancel button skips it.
    connect(ce_subcontractor, &QLineEdit::editingFinished, this, [this] {
        if (m_subcontractorId == 0 && !ce_subcontractor->text().trimmed().isEmpty() &&
            QApplication::focusWidget() != b_invoice_cancel)
            ce_subcontractor->ClickButton();
    });
    // False means that the window closes without asking for another line; the plus key in
    // keyPressEvent passes true.
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(false); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here, where the types held by the unique_ptr members are complete and can be deleted.
Tjob_item_frm::~Tjob_item_frm() = default;

bool Tjob_item_frm::SkillManual()
{
    return wiFlag("labour_skill_manual");
}

// Chooses the skill shown at the start. Where skills are not picked by hand, an editable line
// without one gets skill 1. Where they are, a new line starts empty even if the request brings a
// skill, so that the user has to choose. For example, a new line with skill 3 opens with 3 in the
// first case and empty in the second; a stored line with 3 shows 3 in both.
void Tjob_item_frm::PresetSkill()
{
    const TWorkItemEditRequest &r = m_request;
    int skill = r.skillId;
    if (!r.viewOnly && r.skillId < 1 && !SkillManual())
        skill = 1;
    else if (r.skillId < 0 || (r.itemId == 0 && SkillManual()))
        skill = 0;
    // A skill the list no longer holds stays the item's.
    if (skill > 0)
        JobSelectOrAdd(cdb_skill, skill, QStringLiteral("LABOUR_SKILL"));
    else
        JobSelect(cdb_skill, 0);
}

// No choice is reported as -1, not as the 0 of the empty entry. The same value goes to the write
// procedure and into the remembered choices, and PresetSkill reads a negative skill as none.
int Tjob_item_frm::SkillId() const
{
    const int skill = JobComboId(cdb_skill);
    return skill > 0 ? skill : -1;
}

int Tjob_item_frm::Kind() const
{
    return JobComboId(cdb_witype);
}

// The home currency's decimals, used for rounding the net and VAT values; 2 when there is no data
// module to ask.
int Tjob_item_frm::Decimals() const
{
    Tdata_mod *dm = wiDm();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 2;
}

// Fits the window to the chosen kind. It runs once at the opening with false and again with true
// for each kind the user picks. The layout table decides which blocks are shown; the rest sets
// locks, lists and defaults that depend on the kind. The guard covers the whole run, so values set
// here do not count as changes by the user.
void Tjob_item_frm::SetupKind(bool userPick)
{
    WiSetup setup(m_setup);
    // Without a kind nothing below could be decided, so 2 is selected, the same default as in the
    // constructor.
    if (Kind() <= 0)
        JobSelect(cdb_witype, 2);
    const int kind = Kind();
    // What was entered for the old kind means nothing for the new one, so price, net value,
    // discount, part, VAT code and description go. The quantity is kept. This must not run at the
    // opening, where these fields hold the stored line.
    if (userPick) {
        ne_price->SetValue(0);
        ne_netvalue->SetValue(0);
        ne_discount->SetValue(0);
        m_discountId = 0;
        ce_part->clear();
        m_partId = 0;
        SelectTax(0);
        e_description->clear();
    }
    const TWitemKindLayout l = WitemKindLayoutOf(kind);
    p_memo->setVisible(l.memo);
    p_values->setVisible(l.values);
    p_part->setVisible(l.partPanel);
    // The part can be exchanged while the line's status is below 8 and the line can be edited.
    // b_partchangeClick asks for confirmation in the last two states before that limit.
    b_partchange->setVisible(l.partPanel && m_request.itemStatus < 8 && !m_dataReadOnly && !m_request.viewOnly);
    // The warranty question needs the first installation date and the odometer reading, so without
    // them the button is not offered.
    b_byd_part_warranty->setVisible(l.partPanel && m_request.byd && m_request.firstInstallDate.isValid() &&
                                    m_request.odometer != 0 && !m_dataReadOnly && !m_request.viewOnly);
    // These three calls decide about their own fields after the panel around them was shown or
    // hidden. SetupSupplierSide also sets m_supplierSide, which later pricing and focus decisions
    // read.
    SetupWarranty();
    SetupSupplierSide();
    SetupSprint();
    b_partchange->setEnabled(!m_dataReadOnly && !m_request.viewOnly && !m_request.contentFixed);
    UpdatePartMark();
    ne_reserved->setVisible(l.stockQuantities);
    ne_issued->setVisible(l.stockQuantities);
    e_description->setVisible(l.description);
    p_labour->setVisible(l.description || l.bookingCode);
    cdb_category->setVisible(l.labourCategory);
    p_skill->setVisible(l.labourCategory && wiFlag("skill_visible"));
    // An OWS claim names its labour by the code typed here; a full code is kept as it is.
    {
        const bool owsLabour = kind == WitemLabour && m_request.owsClaim;
        // Hiding the whole form row takes the caption away with the field. Without a form layout
        // only the field can be hidden.
        QFormLayout *form = qobject_cast<QFormLayout *>(p_labour->layout());
        if (form)
            form->setRowVisible(e_labour_code, owsLabour);
        else
            e_labour_code->setVisible(owsLabour);
        e_labour_code->setText(m_labourCode);
        // A code of 14 characters fills the field's maximum length and counts as complete, so it
        // can only be looked at; a shorter one can still be finished. The code is required on such
        // a claim unless the request carries its exemption flag.
        e_labour_code->setReadOnly(m_dataReadOnly || m_labourCode.size() == 14);
        if (TZCustomRequiredField *mark = GetRequiredField(e_labour_code))
            mark->SetRequired(owsLabour && !m_request.warrantyCode31);
    }
    // The label follows the panel's own state. isVisibleTo gives the right answer even before the
    // window is shown, when isVisible would be false.
    l_skill->setVisible(p_skill->isVisibleTo(this));
    if (TZCustomRequiredField *mark = GetRequiredField(cdb_skill))
        mark->SetRequired(kind == WitemLabour && SkillManual());
    cdb_skill->setEnabled(!m_dataReadOnly && (!m_request.contentFixed || SkillManual()));
    // Fees and subcontracted work have the quick search without a condition. Labour has it only
    // where labour may be entered without a labour code.
    b_quicksearch->setVisible(kind == WitemAuthorityFee || kind == WitemSubcontract ||
                              (kind == WitemLabour && !wiFlag("lanour_only_by_labour_code")));
    cdb_book->setVisible(l.bookingCode);
    l_book->setVisible(l.bookingCode);
    b_ewanet->setVisible(kind == WitemLabour && !m_request.vin.trimmed().isEmpty() && m_request.mercedes &&
                         !m_request.xentry);
    // Only labour prints without its quantity and unit price, where the installation allows it.
    chk_hide_price->setVisible(kind == WitemLabour && wiFlag("print_labour_price"));
    // The separate number and name for the invoice exist for stock parts only, and only where the
    // installation uses them. Their visibility matters beyond the layout: verify_item and Save ask
    // it before they use these fields.
    const bool invoicePartNumbers = kind == WitemPart && wiFlag("uses_service_invoice_partnumbers");
    for (QWidget *w : {static_cast<QWidget *>(e_inv_partnumber), static_cast<QWidget *>(e_inv_partname),
                       static_cast<QWidget *>(l_inv_partnumber)})
        w->setVisible(invoicePartNumbers);
    cb_summary_type->setVisible(l.summaryType);
    l_summary_type->setVisible(l.summaryType);
    // Without a limit of its kind the quantity is bounded only by what the server keeps.
    ne_quantity->SetMaxValue(l.maxQuantity > 0 ? l.maxQuantity : 1e12);
    // Labour loads the booking codes as well, even if its layout does not show the list, because a
    // labour code can bring a booking code that ReadLabourItem selects.
    if (l.bookingCode || kind == WitemLabour) {
        LoadBookList(m_request.bookId);
        // Subcontracted work the list has no code for goes on the installation's own.
        if (kind == WitemSubcontract && JobComboId(cdb_book) <= 0)
            if (Tdata_mod *dm = wiDm(); dm && dm->GetSysParamInt(QStringLiteral("def_alv_cat")) > 0)
                JobSelect(cdb_book, dm->GetSysParamInt(QStringLiteral("def_alv_cat")));
    }
    if (kind == WitemSubcontract)
        cb_summary_type->setCurrentIndex(WitemSummaryIndex(m_request.summaryType));
    // Some kinds are sold as one piece or more, so an empty quantity starts at 1; a quantity
    // already given is kept.
    if (l.quantityAtLeastOne && ne_quantity->Value() == 0)
        ne_quantity->SetValue(1);
    // The suggested text is only for a new and still empty labour line. A kind picked by the user
    // has had its description emptied above and so gets it too.
    if (kind == WitemLabour && m_request.itemId == 0 && e_description->text().isEmpty())
        e_description->setText(m_request.defaultLabourDescription.left(80));
    // A text line is its memo and nothing else. The amounts are cleared here so that a stored
    // figure cannot go along with a line that does not show it.
    if (kind == WitemText) {
        ne_quantity->SetValue(0);
        ne_price->SetValue(0);
        ne_discount->SetValue(0);
        m_discountId = 0;
        SelectUnit(0);
        JobSelect(cdb_book, 0);
    }
    if (kind == WitemLabour && !m_dataReadOnly && !m_request.viewOnly) {
        // The default labour category: the one chosen, the request's, else the system's.
        if (JobComboId(cdb_category) == 0) {
            Tdata_mod *dm = wiDm();
            const int wanted = m_request.labourCategoryId > 0
                                   ? m_request.labourCategoryId
                                   : (dm ? dm->GetSysParamInt(QStringLiteral("def_lab_cat")) : 0);
            if (wanted > 0 && cdb_category->findData(wanted) > 0)
                JobSelect(cdb_category, wanted);
            else if (wanted > 0)
                WsMessage(1013190, QStringLiteral("Az alvázszám, prefix, vagy rendszerparaméter alapján megajánlott "
                                                  "munkadíj kategória törölt, vagy nem érvényes ezen a telephelyen"));
            else
                WsMessage(1013189, QStringLiteral("Nincs beállított alapértelmezett munkadíj kategória sem az "
                                                  "alvézszámhoz, sem a prefixhez, sem a \"Alap munkadíj kategória\" "
                                                  "rendszerkapcsolóban"));
        }
        // Only a new line is priced from its category here; a stored line keeps the price it was
        // written with. The argument is handed on because CategoryPrice looks for a customer
        // discount only after a choice by the user.
        if (m_request.itemId == 0 && JobComboId(cdb_category) != 0)
            CategoryChanged(userPick);
    }
    // The default labour unit is set only while no unit is chosen. The search for 0 makes sure
    // that the list has its empty entry, so that "none chosen" can exist at all.
    if (kind == WitemLabour && cdb_unit->findData(0) >= 0) {
        Tdata_mod *dm = wiDm();
        const int unit = dm ? dm->GetSysParamInt(QStringLiteral("def_lab_unit")) : 0;
        if (unit > 0 && JobComboId(cdb_unit) == 0)
            SelectUnit(unit);
    }
    // A hire car the workshop charges itself (not through the rental module) is priced by
    // the day on the installation's booking code.
    if (kind == WitemHireCar && !wiFlag("use_rent_car"))
        SetupHireCar();
    // The price can be typed for a hire car, labour and parts whatever the state of the discount
    // field. For the other kinds it is locked together with the discount. A line with read-only
    // data locks it for every kind.
    ne_price->SetReadOnly(m_dataReadOnly || (kind != WitemHireCar && ne_discount->ReadOnly() && kind != WitemLabour &&
                                             kind != WitemPart && kind != WitemPartNoStock));
    // The workers panel divides a labour item between workers (not for the parts counter).
    m_workersMode = kind == WitemLabour && m_request.draftInvoiceHead == 0 && (m_request.okAllowed || m_request.viewOnly);
    p_workers->setVisible(m_workersMode);
    // The tab pages are hidden before the rows are read; RefreshWorkers shows them again if the
    // division came from productive times.
    pc_prodtime->setVisible(false);
    // RefreshWorkers hid the description's button for lines with productive times. When the kind
    // is no longer divided labour, the flag is cleared and the button given back.
    if (m_prodtimePages && !m_workersMode) {
        m_prodtimePages = false;
        e_description->SetButtonVisible(true);
    }
    // The order matters: the names are filled for the entry, RefreshWorkers sums the divided time,
    // and WorkerBrowse enables the buttons from that sum.
    if (m_workersMode) {
        wiFillWorkers(cb_worker);
        RefreshWorkers();
        WorkerBrowse();
    }
    m_invoicesMode = kind == WitemSubcontract && (m_request.okAllowed || m_request.viewOnly);
    p_invoices->setVisible(m_invoicesMode);
    if (m_invoicesMode) {
        RefreshInvoices();
        InvoiceBrowse();
    }
    // Labour on a draft of the counter names one worker on the line, while labour on a job uses
    // the workers panel. The two conditions exclude each other through draftInvoiceHead.
    const bool draftWorker = kind == WitemLabour && m_request.draftInvoiceHead != 0;
    cb_draft_worker->setVisible(draftWorker);
    if (draftWorker) {
        WsFillCombo(cb_draft_worker, WsRows(QStringLiteral("select cus_link_id id, cus_link_name name from cus_link "
                                                           "where deleted is null and cus_link_name is not null "
                                                           "order by 2")));
        // The sign is only a marker, so the worker is looked up without it: -12 selects worker 12
        // and, below, locks the list.
        WsSelect(cb_draft_worker, std::abs(m_request.defaultWorker));
        // A negative worker is the counter's fixed one.
        cb_draft_worker->setEnabled(m_request.defaultWorker >= 0 && !m_dataReadOnly);
    }
    // The statistical number came from the old kind and is emptied. OK becomes the default button
    // again, which the opened list of kinds had taken away.
    if (userPick) {
        SetKsh(0);
        b_ok->setDefault(true);
    }
    UpdateKshAccess();
    ShowSupplierOrderType();
    // Labour takes its VAT code from its category (or booking code), a part from the part.
    cdb_tax->setEnabled(!m_dataReadOnly && kind != WitemLabour && m_partId <= 0);
}

// An empty list means that the installation does not work with supplier order types. Save asks
// this too: where the type is not offered it writes back what the line had.
bool Tjob_item_frm::SupplierOrderTypeShown() const
{
    const int kind = Kind();
    return cdb_sup_order_type->count() > 0 && (kind == WitemPart || kind == WitemPartNoStock);
}

// Shows or hides the supplier order type with its price box. The add charge has a condition of its
// own, so it has to be evaluated again after each change of its value; that is why the part search
// and the type change both end here.
void Tjob_item_frm::ShowSupplierOrderType()
{
    const bool shown = SupplierOrderTypeShown();
    for (QWidget *w : {static_cast<QWidget *>(l_sup_order_type), static_cast<QWidget *>(cdb_sup_order_type),
                       static_cast<QWidget *>(chk_sellprice_1)})
        w->setVisible(shown);
    cdb_sup_order_type->setEnabled(!m_dataReadOnly);
    // The add charge only where there is one.
    const bool charged = shown && ne_add_charge->Value() != 0;
    l_add_charge->setVisible(charged);
    ne_add_charge->setVisible(charged);
}

// Applies the terms of the chosen type. There are two callers: the user's choice, where the price
// is read again, and PartSearch, which calls it with m_setup on. In the second case only the add
// charge and the price box are set, because the search has just filled in the price.
void Tjob_item_frm::cdb_sup_order_typeChange()
{
    const int type = cdb_sup_order_type->currentData().toInt();
    const qiro::parts::TSupplierOrderTypeCharge charge = qiro::parts::SupplierOrderTypeCharge(type);
    if (type > 0)
        ne_add_charge->SetValue(charge.addCharge.ToDouble());
    // Every type but the plain one and 16 sells at the raised price.
    const bool raised = type != 0 && type != 16;
    chk_sellprice_1->setEnabled(raised && !m_dataReadOnly);
    chk_sellprice_1->setChecked(raised);
    if (!m_setup) {
        UserChanged();
        b_switch->setEnabled(false);
        Tdata_mod *dm = wiDm();
        // A price is read again only while the line has a part and no discount, and not when the
        // manual rule is set. A price the user agreed by hand therefore survives a change of the
        // type.
        if ((m_partId > 0 || m_supplierId > 0) && ne_discount->Value() == 0 && dm &&
            m_discountId != dm->HandDiscountId()) {
            WiSetup setup(m_setup);
            ne_price->SetValue(qiro::parts::ReadOrderListPrice(m_partId, m_partNumber, m_supplierId,
                                                               PricingCustomer(), chk_sellprice_1->isChecked(), 4)
                                   .ToDouble());
            // The add charge stays only on a part of the type's price list that it raises.
            if (!(m_onPriceList && charge.raisesListPrice))
                ne_add_charge->SetValue(0);
            // The new price changes the net value, and on divided labour the server's copy is
            // brought along; WriteDividedQuantity returns at once for a line without workers.
            RecomputeNet();
            WriteDividedQuantity();
        }
    }
    ShowSupplierOrderType();
}

void Tjob_item_frm::e_invoiceButtonClick()
{
    Tdata_mod *dm = wiDm();
    TInvoiceSearchRequest args;
    args.owner = this;
    args.partnerId = m_subcontractorId;
    // The field shows the filing prefix and the serial with " - " between them. The search starts
    // with the part in front: "AB - 2024/15" searches for AB, and text without the separator is
    // used whole.
    args.searchText = e_invoice->text().section(QStringLiteral(" - "), 0, 0).trimmed();
    args.invoiceTypes = {12, 8, 5, 13, 7};
    args.currencyId = dm ? dm->DefaultCurrencyData().currency_id : 0;
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(args) || args.chosen.isEmpty())
        return;
    // When the chosen invoice is the one the edited row already has, the row's value is part of
    // what the server counts as assigned. It is handed to TakeInvoice, which adds it back, so that
    // the row can keep its own amount.
    const bool ownRow = !m_newInvoiceRow && JobFieldValue(q_ext.get(), "inv_id").toInt() == args.chosen.first();
    TakeInvoice(args.chosen.first(), ownRow ? JobFieldValue(q_ext.get(), "inv_q").toDouble() : 0);
    // The value is only lowered to what is left of the invoice, never raised to it.
    // b_invoice_okClick checks again, since the user can still type another value.
    if (ne_ext_value->Value() > m_invoiceRemaining)
        ne_ext_value->SetValue(m_invoiceRemaining);
}

// Takes an invoice over into the entry. What is left of it is the certified value less what is
// assigned, plus the row's own share. With 100000 certified and 80000 assigned, of which 30000
// belong to this row, 20000 + 30000 = 50000 can be used. An unknown id changes nothing. The
// invoice's customer replaces the subcontractor, if it has one.
void Tjob_item_frm::TakeInvoice(int invoiceId, double ownValue)
{
    const QVariantMap row = WsRow(
        QStringLiteral("select coalesce(i.filing_prefix, '') || ' - ' || coalesce(prefix_str(i.prefix, i.inv_year, "
                       "i.inv_serial), '') invserial, i.cus_id, c.cus_name, alvcertified(i.inv_id) - "
                       "get_assigned_value(i.inv_id) maxvalue from invoice i left join customer c on c.cus_id = "
                       "i.cus_id where i.inv_id = :akt_link"),
        {{QStringLiteral("akt_link"), invoiceId}});
    if (row.isEmpty())
        return;
    m_invoiceId = invoiceId;
    m_invoiceRemaining = row.value(QStringLiteral("MAXVALUE")).toDouble() + ownValue;
    e_invoice->setText(row.value(QStringLiteral("INVSERIAL")).toString());
    if (row.value(QStringLiteral("CUS_ID")).toInt() > 0) {
        m_subcontractorId = row.value(QStringLiteral("CUS_ID")).toInt();
        ce_subcontractor->setText(row.value(QStringLiteral("CUS_NAME")).toString());
    }
    chk_certified->setChecked(true);
}

void Tjob_item_frm::b_ewanetClick()
{
    // The button works in two steps. The first click starts the external program and changes the
    // caption; the second reads the result. If the start fails, the state stays as it was and the
    // next click tries again.
    if (!m_ewanetStarted) {
        if (StartEwanLabourTimes(this, m_request.vin)) {
            m_ewanetStarted = true;
            b_ewanet->setText(wiText(1011817, "EWANET eredmény"));
        }
        return;
    }
    QStringList codes, names, times, ids, secondNames;
    QString warrantyCode;
    bool manualReview = false;
    if (ReadEwanApiJobOrder(m_request.vin, QStringLiteral("joborder.txt"), QStringLiteral("joborder_error.txt"), codes,
                            names, times, ids, secondNames, warrantyCode, manualReview) &&
        !codes.isEmpty()) {
        // Only the first entry of the answer is taken, as the editor holds one line. value(0)
        // gives an empty string where a list is shorter than the codes, so a missing name or id
        // does no harm.
        const int labourId = ids.value(0).toInt();
        QString name = names.value(0);
        const QString second = secondNames.value(0);
        // Two different names for one labour leave the choice to the user; a missing or equal
        // second name needs no question.
        if (!second.isEmpty() && second != name)
            name = TRepairOrderNeighbours::ChooseLaborName(this, labourId, name, second);
        ReadLabourItem(codes.at(0), codes.at(0), labourId, name);
        UserChanged();
        // The warranty codes belong to the job and not to this line, so they are written at once,
        // and only for a job that is already stored.
        if (m_request.jobId > 0)
            WriteJobWarrantyCodes(m_request.jobId, warrantyCode, manualReview);
    }
    // The button returns to its first step whatever the result was. A new attempt starts the
    // program again.
    m_ewanetStarted = false;
    b_ewanet->setText(wiText(0, "EWANET hívás"));
}

void Tjob_item_frm::InvoicePartNumberButtonClick()
{
    if (e_inv_partnumber->ReadOnly())
        return;
    // The search gets all that is known: the typed number, the typed name and the chosen part.
    TInvoicePartNumberChoice choice;
    choice.owner = this;
    choice.partNumber = e_inv_partnumber->text().trimmed();
    choice.searchName = e_inv_partname->text().trimmed();
    choice.artId = m_partId;
    WiSetup setup(m_setup);
    if (TPartsServices::ChooseInvoicePartNumber(choice) && !choice.chosenNumber.isEmpty()) {
        m_invPartNumber = choice.chosenNumber;
        e_inv_partnumber->setText(choice.chosenNumber);
        e_inv_partname->setText(choice.chosenDescription);
        UpdatePartMark();
        return;
    }
    // Nothing was chosen. Typed text that stands for no number is removed, because Save stores
    // m_invPartNumber and the user would otherwise see a number that is not written. A number
    // chosen earlier stays.
    if (m_invPartNumber.isEmpty()) {
        e_inv_partnumber->clear();
        e_inv_partname->clear();
    }
    UpdatePartMark();
}

void Tjob_item_frm::b_byd_part_warrantyClick()
{
    // The service expects the number alone, so the text is cut at the first space.
    const QString part = ce_part->text().section(u' ', 0, 0).trimmed();
    // The document goes as the project's named-value document; a plain map would not.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("site_id"), WsSiteId());
    JsonPut(doc, QStringLiteral("vin"), m_request.vin);
    JsonPut(doc, QStringLiteral("first_install_date"), m_request.firstInstallDate.toString(QStringLiteral("yyyy-MM-dd")));
    JsonPut(doc, QStringLiteral("partcode"), part);
    JsonPut(doc, QStringLiteral("km_no"), m_request.odometer);
    QVariantMap answer;
    try {
        const QVariant reply = WsCall(QStringLiteral("BydDmsInterface.verify_part_warrany"), {doc});
        const QVariant warranty = JsonReadVar(reply, QStringLiteral("warranty"));
        // The nested values are copied one by one under the names the result window reads. A key
        // missing here shows up there as an empty field.
        QVariantMap limits;
        for (const char *key : {"car_warrantymileage", "car_warrantyperiod", "part_warrantymileage",
                                "part_warrantyperiod", "car_age", "part_age"})
            limits.insert(QString::fromLatin1(key), JsonReadVar(warranty, QString::fromLatin1(key)));
        answer.insert(QStringLiteral("warranty"), limits);
        answer.insert(QStringLiteral("result"), JsonReadVar(reply, QStringLiteral("result")).toString());
    } catch (const std::exception &e) {
        // Without an answer there is nothing to show, so the error is displayed and the result
        // window is not opened.
        WsShowError(this, e);
        return;
    }
    Tbyd_part_warranty_datas_frm w(m_request.vin, m_request.firstInstallDate, ce_part->text(), m_request.odometer,
                                   answer, this);
    w.exec();
}

Tbyd_part_warranty_datas_frm::Tbyd_part_warranty_datas_frm(const QString &vin, const QDate &firstInstall,
                                                           const QString &part, double km, const QVariantMap &answer,
                                                           QWidget *owner)
    : TZForm(owner)
{
    setObjectName(QStringLiteral("byd_part_warranty_datas_frm"));
    setWindowTitle(wiText(0, "BYD alkatrészgarancia"));
    const QVariantMap warranty = answer.value(QStringLiteral("warranty")).toMap();
    // A missing value becomes an empty field and not 0, since 0 would read as a limit of zero.
    // Numbers are shown without decimals: 35.6 becomes 36.
    const auto number = [&warranty](const char *key) {
        const QVariant v = warranty.value(QString::fromLatin1(key));
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
    };
    auto *form = new QFormLayout(this);
    // Adds one read-only row and returns the field together with its label, because the row for
    // the part's age is hidden below and its label has to go with it.
    const auto shown = [this, form](const char *name, const char *caption, const QString &value) {
        QLineEdit *e = WsShownEdit(this, name);
        e->setText(value);
        auto *label = new QLabel(wiText(0, caption), this);
        form->addRow(label, e);
        return std::pair{e, label};
    };
    e_vin = shown("e_vin", "&Alvázszám", vin).first;
    e_first_install = shown("e_first_install", "Első üz.hely.", firstInstall.toString(QStringLiteral("yyyy.MM.dd"))).first;
    e_part = shown("e_part", "Alkatrész", part).first;
    e_km = shown("e_km", "Km óra állás", QString::number(km, 'f', 0)).first;
    e_car_age = shown("e_car_age", "Jármű kora (hónap)", number("car_age")).first;
    const auto partAge = shown("e_part_age", "Alkatrész kora (hónap)", number("part_age"));
    e_part_age = partAge.first;
    l_part_age = partAge.second;
    // An age of 0 or none at all means that the part has no age of its own to show, so the row is
    // left out.
    const bool partAgeShown = warranty.value(QStringLiteral("part_age")).toDouble() > 0;
    e_part_age->setVisible(partAgeShown);
    l_part_age->setVisible(partAgeShown);
    e_car_km = shown("e_car_km", "Jármű km", number("car_warrantymileage")).first;
    e_car_period = shown("e_car_period", "Jármű kor (hónap)", number("car_warrantyperiod")).first;
    e_part_km = shown("e_part_km", "Alkatrész km", number("part_warrantymileage")).first;
    e_part_period = shown("e_part_period", "Alkatrész kor (hónap)", number("part_warrantyperiod")).first;
    // Only the answer "Y" counts as valid. Any other value, an empty one included, is shown as not
    // valid.
    e_result = shown("e_result", "A garancia",
                     answer.value(QStringLiteral("result")).toString() == u"Y" ? wiText(0, "Érvényes")
                                                                               : wiText(0, "Érvénytelen"))
                   .first;
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    form->addRow(b_cancel);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives the line the statistical number and VAT code of the part found, or the system's defaults
// where the part has none. The VAT field is locked because the code now belongs to the part.
// Callers set m_partId first, as UpdateKshAccess uses it to lock the statistical number.
void Tjob_item_frm::TakePartCodes(const TItemFormContext &ctx)
{
    Tdata_mod *dm = wiDm();
    SetKsh(ctx.kshId > 0 ? ctx.kshId : (dm ? dm->GetSysParamInt(QStringLiteral("def_serv_part_ksh")) : 0));
    UpdateKshAccess();
    const int tax = ctx.taxId > 0 ? ctx.taxId : (dm ? dm->GetSysParamInt(QStringLiteral("def_tax_A")) : 0);
    SelectTax(tax > 0 ? tax : 0);
    cdb_tax->setEnabled(false);
    if (m_request.noDiscount) {
        ne_discount->SetValue(0);
        m_discountId = 0;
    }
}

// Shows the sale type only for a part of the kind that has one. Hidden, it is reset to 0, so no
// old choice stays behind; shown without a choice, it starts at 1. A choice already made is kept
// when the method runs again after a part search.
void Tjob_item_frm::SetupSprint()
{
    const int kind = Kind();
    const bool shown = (kind == WitemPart || kind == WitemPartNoStock) && m_request.sprintArticle;
    cdb_sprint->setVisible(shown);
    l_sprint->setVisible(shown);
    cdb_sprint->setEnabled(shown && m_request.sprintModifiable && !m_request.viewOnly && !m_dataReadOnly);
    WiSetup setup(m_setup);
    if (!shown)
        JobSelect(cdb_sprint, 0);
    else if (JobComboId(cdb_sprint) <= 0)
        JobSelect(cdb_sprint, 1);
}

// Shows the warranty fields that kind, pay type, locality and brand call for; WitemWarrantyViewOf
// holds the rules. The parts that are hidden also have their check boxes cleared, because Save
// falls back to the first group's box when the other group is not shown and would write a mark
// nobody can see.
void Tjob_item_frm::SetupWarranty()
{
    const int kind = Kind();
    Tdata_mod *dm = wiDm();
    const TWitemWarrantyView v =
        WitemWarrantyViewOf(kind, m_request.payType, m_request.gathererId, m_request.mercedes, wiFlag("ows_enabled"),
                            dm ? dm->LocalityVersion() : QString(), WsBrandName());
    gb_guar_mb->setVisible(v.mercedesGroup);
    p_order_type->setVisible(v.mercedesOrderPanel);
    // The same box has two captions: on a part line it marks the main item, on other kinds the
    // part that caused the fault.
    chk_main_item_mb->setText(kind == WitemPart ? wiText(1012335, "fő munkatétel")
                                                : wiText(1012336, "hibát okozó alkatrész"));
    if (!v.mercedesGroup)
        chk_main_item_mb->setChecked(false);
    cdb_condition->setVisible(v.conditionCode);
    l_condition->setVisible(v.conditionCode);
    gb_guar_czsk->setVisible(v.czskGroup);
    chk_main_item_czsk->setVisible(v.czskCausalPart);
    if (!v.czskGroup || !v.czskCausalPart)
        chk_main_item_czsk->setChecked(false);
    e_gar_category->setVisible(v.czskCategory);
    l_gar_category->setVisible(v.czskCategory);
    l_gar_category->setText(v.subcontractorCode ? wiText(2060264, "Alválkoz. kód") : wiText(0, "Gar. kateg."));
    // The Slovak warranty category is chosen from the importer's program codes; the
    // HYUNDAI subcontractor code is typed only.
    e_gar_category->SetButtonVisible(!v.subcontractorCode && dm &&
                                     dm->LocalityVersion().trimmed().toUpper() == QLatin1String("SK"));
    // Whether a field is shown and whether it can be changed are decided separately: a read-only
    // line still displays its warranty data.
    const bool editable = !m_dataReadOnly && !m_request.viewOnly;
    for (QWidget *w : {static_cast<QWidget *>(gb_guar_mb), static_cast<QWidget *>(gb_guar_czsk),
                       static_cast<QWidget *>(cdb_condition)})
        w->setEnabled(editable);
}

void Tjob_item_frm::e_gar_categoryButtonClick()
{
    if (m_dataReadOnly || m_request.viewOnly || !e_gar_category->isVisible())
        return;
    TClaimCodeChoice choice;
    choice.owner = this;
    // Labour and the other kinds have separate code lists. The constructor uses the same two
    // numbers for reading a code's text, so they must stay equal.
    choice.kind = Kind() == WitemLabour ? 6 : 7;
    choice.code = m_garCategory;
    if (!TRepairOrderNeighbours::ChooseImporterCode(choice))
        return;
    UserChanged();
    // The code is what gets stored; the field shows its text when there is one. Save reads
    // m_garCategory and not the field.
    m_garCategory = choice.code;
    e_gar_category->setText(choice.text.isEmpty() ? choice.code : choice.text);
}

// The red mark warns that the line names no part yet. An article, a supplier's part or an invoice
// part number each removes it. Every place that changes one of the three has to call this.
void Tjob_item_frm::UpdatePartMark()
{
    l_part_mark->setVisible(m_partId <= 0 && m_supplierId <= 0 && m_invPartNumber.isEmpty());
}

// Suggests the invoice number of the chosen part. A number already chosen is not replaced, and
// nothing is asked while the fields are hidden or there is no article.
void Tjob_item_frm::ReadInvoicePartNumber()
{
    if (!e_inv_partnumber->isVisibleTo(this) || !m_invPartNumber.isEmpty() || m_partId <= 0)
        return;
    // The filter goes as the project's named-value document; the first number answered is
    // the item's.
    QVariant filter;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("art_id"), m_partId);
    const QVariant answer = WsCall(QStringLiteral("stock.get_invoice_partnumber"), {filter});
    TZRpcClientDBDataset numbers;
    numbers.LoadJsonResult(JsonReadVar(answer, QStringLiteral("artnumber")));
    if (numbers.Active() && !numbers.IsEmpty()) {
        numbers.First();
        m_invPartNumber = JobFieldValue(&numbers, "part_number").toString();
        e_inv_partname->setText(JobFieldValue(&numbers, "DESCRIPTION").toString());
        e_inv_partnumber->setText(m_invPartNumber);
    }
    // The server also tells whether the part must have an invoice number; any text in that answer
    // makes both fields required, an empty one makes them optional again.
    const bool needed = !JsonReadVar(answer, QStringLiteral("need_inv_partnumber")).toString().isEmpty();
    for (QWidget *edit : {static_cast<QWidget *>(e_inv_partnumber), static_cast<QWidget *>(e_inv_partname)})
        if (TZCustomRequiredField *mark = GetRequiredField(edit))
            mark->SetRequired(needed);
}

// Keeps the id in the request, from which Save takes it, and shows the number that belongs to it.
// An id of 0 empties the field without asking the database.
void Tjob_item_frm::SetKsh(int kshId)
{
    m_request.kshId = kshId;
    ce_ksh->setText(kshId > 0 ? WsRow(QStringLiteral("select ksh_number from ksh_number where ksh_id = :kshid"),
                                      {{QStringLiteral("kshid"), kshId}})
                                    .value(QStringLiteral("KSH_NUMBER"))
                                    .toString()
                              : QString());
}

void Tjob_item_frm::UpdateKshAccess()
{
    // The part brings its own code; fixed content and a view keep the code as it is.
    const int kind = Kind();
    const bool locked = m_dataReadOnly || m_request.viewOnly || m_request.contentFixed || kind == WitemText ||
                        ((kind == WitemPart || kind == WitemPartNoStock) && m_partId > 0);
    ce_ksh->SetReadOnly(locked);
}

void Tjob_item_frm::ce_kshButtonClick()
{
    if (ce_ksh->ReadOnly())
        return;
    int kindId = 0;
    QString kindName, number, description;
    // The register starts at the present number. An answer of 0 or less means nothing was chosen,
    // and the old number stays.
    const int chosen = ChooseKshNumber(m_request.kshId, false, false, false, kindId, kindName, number, description);
    if (chosen <= 0)
        return;
    m_request.kshId = chosen;
    ce_ksh->setText(number);
    if (!m_setup)
        UserChanged();
}

// Writes the line into a draft of the parts counter instead of a job. The values go in one
// structure to the data module. Without a data module, or when the write is refused, the answer is
// false and b_okClick leaves the window open.
bool Tjob_item_frm::WriteDraftItem()
{
    Tdata_mod *dm = wiDm();
    if (!dm)
        return false;
    TMoveTempItem item;
    item.itemNo = 0;
    item.partId = 0;
    item.description = Kind() == WitemText ? QString() : e_description->text().trimmed();
    item.quantity = ne_quantity->Value();
    item.qMultiplayer = 1;
    item.price = ne_price->Value();
    item.value = ne_netvalue->Value();
    item.discountId = m_discountId;
    item.discount = ne_discount->Value();
    item.taxId = JobComboId(cdb_tax);
    item.taxRate = ne_tax_value->Value();
    // VAT is worked out from the net value and rounded to the home currency: 1000 at 27 percent
    // gives 270. The amounts in the draft's currency below repeat the home ones.
    item.taxValue = Tdata_mod::RoundDecimals(Decimals(), item.value * item.taxRate / 100);
    item.toType = 2;
    item.toId = cb_draft_worker->isVisibleTo(this) ? cb_draft_worker->currentData().toInt() : 0;
    item.unitId = JobComboId(cdb_unit);
    item.serialNumber = m_labourCode;
    item.mayReturnVat = true;
    item.currPrice = item.price;
    item.currNetto = item.value;
    item.currVat = item.taxValue;
    item.originalInvId = -1;
    item.catId = JobComboId(cdb_category);
    item.sprintSaleTypeId = m_request.sprintSaleType;
    // The id goes in as the line's present one and comes back as the written one. It is put into
    // the request only after success, so a failed insert leaves the line new.
    int tempId = m_request.itemId;
    if (!dm->WriteMoveTempItem(tempId, m_request.draftInvoiceHead, 12, item))
        return false;
    m_request.itemId = tempId;
    return true;
}

// A closed query has no rows to count, so 0 is returned; the buttons and handlers can ask at any
// time.
int Tjob_item_frm::InvoiceRowCount() const
{
    return q_ext->Active() ? q_ext->RecordCount() : 0;
}

// Reads the subcontractor invoices of the line again and sums their values into m_extDivided. A
// new line has no id and so no rows. Callers follow up with InvoiceBrowse, which uses the sum to
// decide whether another invoice may be added.
void Tjob_item_frm::RefreshInvoices()
{
    q_ext->SetActive(false);
    m_extDivided = 0;
    if (m_request.itemId <= 0)
        return;
    q_ext->SetSql({QStringLiteral(
        "select e.ext_div_id, e.value inv_q, cu.cus_name worker, e.alv_cus cus_id, e.inv_id, e.invoice_number, "
        "e.certified from external_divide e, customer cu where cu.cus_id = e.alv_cus and e.witem_id = :witemid and "
        "e.invitem_id is null and e.intvitem_id is null order by e.ext_div_id")});
    qiro::Param *param = q_ext->ParamByName(QStringLiteral("witemid"));
    // The parameter gets its type together with its value, as the query is sent to the server with
    // both.
    param->dataType = qiro::ParamDataTypeOf(QVariant(m_request.itemId));
    param->value = m_request.itemId;
    try {
        q_ext->SetActive(true);
    } catch (const std::exception &e) {
        // The line stays editable when its invoices cannot be read; just the panel disappears and
        // the mode is switched off.
        WsShowError(this, e);
        p_invoices->hide();
        m_invoicesMode = false;
        return;
    }
    // The sum runs over all rows and leaves the query behind the last one. It goes back to the
    // first, since the buttons work on the current row.
    for (q_ext->First(); !q_ext->Eof(); q_ext->Next())
        m_extDivided += JobFieldValue(q_ext.get(), "inv_q").toDouble();
    q_ext->First();
}

// Ends an entry and gives the grid and the buttons back. It is both the way out of a cancelled
// entry and the last step after a write or a delete. Adding depends on what is still undivided;
// changing, deleting and the log need a row.
void Tjob_item_frm::InvoiceBrowse()
{
    p_invoice_entry->hide();
    tv_invoices->setEnabled(true);
    b_ok->setEnabled(m_request.editable || m_request.okAllowed);
    const bool editable = !m_request.viewOnly && !m_dataReadOnly;
    b_new_invoice->setEnabled(editable && WitemNewInvoiceAllowed(ne_netvalue->Value(), m_extDivided));
    b_mod_invoice->setEnabled(editable && InvoiceRowCount() > 0);
    b_del_invoice->setEnabled(editable && InvoiceRowCount() > 0);
    b_log_invoice->setEnabled(InvoiceRowCount() > 0);
}

// Opens the entry for a new row or for the current one. The grid is disabled so that the current
// row cannot change under the entry, and OK is disabled so that the line cannot be closed with a
// row half entered. InvoiceBrowse undoes both.
void Tjob_item_frm::InvoiceEntry(bool newRow)
{
    m_newInvoiceRow = newRow;
    p_invoice_entry->show();
    tv_invoices->setEnabled(false);
    b_ok->setEnabled(false);
    b_invoice_ok->setDefault(true);
    double rowValue = 0;
    m_invoiceId = 0;
    m_invoiceRemaining = 0;
    if (newRow) {
        m_extRow = 0;
        m_subcontractorId = 0;
        ce_subcontractor->clear();
        e_invoice->clear();
        chk_certified->setChecked(false);
    } else {
        m_extRow = JobFieldValue(q_ext.get(), "ext_div_id").toInt();
        m_subcontractorId = JobFieldValue(q_ext.get(), "cus_id").toInt();
        ce_subcontractor->setText(JobFieldValue(q_ext.get(), "worker").toString());
        e_invoice->setText(JobFieldValue(q_ext.get(), "invoice_number").toString());
        chk_certified->setChecked(!JobFieldValue(q_ext.get(), "certified").toString().isEmpty());
        rowValue = JobFieldValue(q_ext.get(), "inv_q").toDouble();
        // The row's own value counts to what is left of its invoice.
        if (const int invoice = JobFieldValue(q_ext.get(), "inv_id").toInt(); invoice > 0)
            TakeInvoice(invoice, rowValue);
    }
    // The limit is worked out from the line's net value, the total already divided and this row's
    // own value. A new row is offered the whole limit, an existing one its present value. The
    // limit may be passed after a question; see b_invoice_okClick.
    m_extLimit = WitemInvoiceRowLimit(ne_netvalue->Value(), m_extDivided, rowValue);
    ne_ext_value->SetValue(newRow ? m_extLimit : rowValue);
    ce_subcontractor->setFocus();
}

void Tjob_item_frm::b_new_invoiceClick()
{
    // An invoice row refers to the line by its id, so a new line has to be saved first. If Save
    // refuses, its message has been shown and the entry is not opened.
    if (m_request.itemId <= 0 && !Save())
        return;
    InvoiceEntry(true);
}

void Tjob_item_frm::b_mod_invoiceClick()
{
    if (InvoiceRowCount() > 0)
        InvoiceEntry(false);
}

void Tjob_item_frm::b_del_invoiceClick()
{
    if (InvoiceRowCount() == 0)
        return;
    // The delete is committed at once. Cancelling the window later does not bring the row back.
    WsProc(QStringLiteral("DELETE_EXTERNAL_WORK"), {{QStringLiteral("pid"), JobFieldValue(q_ext.get(), "ext_div_id")},
                                                    {QStringLiteral("pcommit"), QStringLiteral("y")}});
    RefreshInvoices();
    InvoiceBrowse();
}

void Tjob_item_frm::b_invoice_okClick()
{
    // The checks go from missing data to amounts. More than the invoice has left is refused, while
    // more than the line has left is only asked about, because a subcontractor may cost more than
    // the line earns.
    if (m_subcontractorId <= 0) {
        WsMessage(1004536, QStringLiteral("Nincs minden adat megadva! !"));
        ce_subcontractor->setFocus();
        return;
    }
    const double value = ne_ext_value->Value();
    if (m_invoiceId > 0 && value == 0) {
        WsMessage(1004536, QStringLiteral("Nincs minden adat megadva! !"));
        ne_ext_value->setFocus();
        return;
    }
    if (m_invoiceId > 0 && WitemAboveLimit(value, m_invoiceRemaining)) {
        WsMessage(1004551, QStringLiteral("Az érték több, mint a számla még fel nem osztott része!"));
        ne_ext_value->setFocus();
        return;
    }
    if (WitemAboveLimit(value, m_extLimit) &&
        !WsAsk(1004543, QStringLiteral("Az érték több, mint a tétel még fel nem osztott része. Folytatja?"))) {
        ne_ext_value->setFocus();
        return;
    }
    // As in the invoice search, only the part before " - " is sent as the number; the link to a
    // system invoice is the id, which is null for a typed number.
    const QString invoiceNumber = e_invoice->text().section(QStringLiteral(" - "), 0, 0).trimmed();
    TWsParams params{{QStringLiteral("pwitemid"), m_request.itemId},
                     {QStringLiteral("pplink"), m_invoiceId > 0 ? QVariant(m_invoiceId) : QVariant()},
                     {QStringLiteral("pcusid"), m_subcontractorId},
                     {QStringLiteral("invnumber"), invoiceNumber},
                     {QStringLiteral("ppquantity"), value},
                     {QStringLiteral("PCERTIFIED"), chk_certified->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()}};
    // The row id is a parameter of the update procedure only, so it is added when an existing row
    // is changed. The choice of the procedure below uses the same condition.
    if (!m_newInvoiceRow && m_extRow > 0)
        params.append({QStringLiteral("pid"), m_extRow});
    params.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    WsProc(!m_newInvoiceRow && m_extRow > 0 ? QStringLiteral("UPDATE_EXETERNAL_DIVIDE")
                                            : QStringLiteral("INSERT_EXETERNAL_DIVIDE"),
           params);
    RefreshInvoices();
    InvoiceBrowse();
    // The row is stored already, so leaving with Cancel would wrongly suggest that it is not. The
    // user closes with OK.
    b_cancel->setEnabled(false);
    tv_invoices->setFocus();
}

int Tjob_item_frm::WorkerRowCount() const
{
    return q_worker_inv->Active() ? q_worker_inv->RecordCount() : 0;
}

// Reads the division of the labour again and sums the time into m_divided. It also finds out
// whether the rows came from productive times and shows the matching page. The method relies on
// m_workersMode, so SetupKind sets that first, and callers run WorkerBrowse afterwards for the
// buttons.
void Tjob_item_frm::RefreshWorkers()
{
    q_worker_inv->SetActive(false);
    m_divided = 0;
    if (m_request.itemId <= 0)
        return;
    // The percentage is each worker's share of the quantity now in the field: 1.5 hours of 6 give
    // 25. A quantity of 0 gives 0 instead of a division by zero. Rows that already belong to an
    // invoice are left out.
    q_worker_inv->SetSql({QStringLiteral(
        "select l.inv_time, case when :sum = 0 then 0 else round(l.inv_time * 100 / :sum, 2) end percent, "
        "l.cus_link_id, c.cus_link_name worker, l.pt_id from labour_worker l, cus_link c where c.cus_link_id = "
        "l.cus_link_id "
        "and l.witem_id = :witemid and l.invitem_id is null and l.intvitem_id is null and l.shitem_id is null "
        "order by c.cus_link_name")});
    for (const auto &p : {std::pair{"witemid", QVariant(m_request.itemId)}, std::pair{"sum", QVariant(ne_quantity->Value())}}) {
        qiro::Param *param = q_worker_inv->ParamByName(QString::fromLatin1(p.first));
        param->dataType = qiro::ParamDataTypeOf(p.second);
        param->value = p.second;
    }
    try {
        q_worker_inv->SetActive(true);
    } catch (const std::exception &e) {
        // The item stays editable; only its division cannot be shown.
        WsShowError(this, e);
        p_workers->hide();
        m_workersMode = false;
        return;
    }
    for (q_worker_inv->First(); !q_worker_inv->Eof(); q_worker_inv->Next())
        m_divided += JobFieldValue(q_worker_inv.get(), "inv_time").toDouble();
    q_worker_inv->First();
    // After the sum the cursor goes back to the worker last edited, if there is one, otherwise it
    // stays on the first row.
    if (m_currentWorker > 0)
        q_worker_inv->Locate(QStringLiteral("cus_link_id"), m_currentWorker, {});
    // Workers taken from productive times show those times; the rows are not edited here.
    m_prodtimePages = !JobFieldValue(q_worker_inv.get(), "pt_id").isNull() &&
                      JobFieldValue(q_worker_inv.get(), "pt_id").toInt() > 0;
    q_prodtime->SetActive(false);
    if (m_prodtimePages) {
        // Lists the job's productive times, but only of workers who are on this line through such
        // a time. The inner conditions match the worker query, so the two pages speak of the same
        // people.
        q_prodtime->SetSql({QStringLiteral(
            "select p.cus_link_id, c.cus_link_name worker, p.pt_id, p.memo description, round(p.hours, 3) hours from "
            "productive_times p, cus_link c where c.cus_link_id = p.cus_link_id and p.deleted is null and p.job_id = "
            "(select w.job_id from work_item w where w.witem_id = :witemid) and p.cus_link_id in (select "
            "l.cus_link_id from labour_worker l where l.witem_id = :witemid and l.pt_id is not null and l.invitem_id "
            "is null and l.intvitem_id is null and l.shitem_id is null) order by c.cus_link_name, p.pt_id")});
        qiro::Param *param = q_prodtime->ParamByName(QStringLiteral("witemid"));
        param->dataType = qiro::ParamDataTypeOf(QVariant(m_request.itemId));
        param->value = m_request.itemId;
        q_prodtime->SetActive(true);
        if (m_currentWorker > 0)
            q_prodtime->Locate(QStringLiteral("cus_link_id"), m_currentWorker, {});
    }
    // One of the two displays is shown, not both. Productive times decide the division, so with
    // them the editable panel is hidden.
    p_workers->setVisible(m_workersMode && !m_prodtimePages);
    pc_prodtime->setVisible(m_workersMode && m_prodtimePages);
    if (m_prodtimePages) {
        // With the division taken from productive times, another labour code would bring other
        // hours, so both ways into the labour search are closed.
        b_quicksearch->hide();
        e_description->SetButtonVisible(false);
    }
}

// True only when the pages are really in use: the rows came from productive times and the pages
// belong to the present layout.
bool Tjob_item_frm::ShowsProductiveTimes() const
{
    return m_prodtimePages && pc_prodtime->isVisibleTo(this);
}

// Counterpart of InvoiceBrowse for the workers: closes the entry, gives grid and OK back, and sets
// the buttons from the divided time and the number of rows.
void Tjob_item_frm::WorkerBrowse()
{
    p_worker_entry->hide();
    tv_workers->setEnabled(true);
    b_ok->setEnabled(m_request.editable || m_request.okAllowed);
    const bool editable = !m_request.viewOnly && !m_dataReadOnly;
    b_new_worker->setEnabled(editable && WitemNewWorkerAllowed(ne_quantity->Value(), m_divided));
    b_mod_worker->setEnabled(editable && WorkerRowCount() > 0);
    b_del_worker->setEnabled(editable && WorkerRowCount() > 0);
}

// Works like InvoiceEntry, with shares in percent instead of amounts. The worker and time of an
// existing row are remembered, because the update has to tell the server what the row was before.
void Tjob_item_frm::WorkerEntry(bool newRow)
{
    m_newWorkerRow = newRow;
    p_worker_entry->show();
    tv_workers->setEnabled(false);
    b_ok->setEnabled(false);
    b_worker_ok->setDefault(true);
    const double quantity = ne_quantity->Value();
    if (newRow) {
        m_rowTime = 0;
        m_currentWorker = 0;
        m_previousWorker = 0;
        WsSelect(cb_worker, 0);
    } else {
        m_currentWorker = JobFieldValue(q_worker_inv.get(), "cus_link_id").toInt();
        m_previousWorker = m_currentWorker;
        m_rowTime = JobFieldValue(q_worker_inv.get(), "inv_time").toDouble();
        WsSelect(cb_worker, m_currentWorker);
    }
    // The limit is the share still open, with the row's own time counted as open. An existing row
    // shows its present share: 1.5 of 6 hours is 1.5 / 6 * 100 = 25.
    m_workerLimit = WitemWorkerPercentLeft(quantity, m_divided, m_rowTime);
    ne_worker_percent->SetValue(newRow ? m_workerLimit
                                       : (quantity != 0 ? m_rowTime / quantity * 100 : 0));
    cb_worker->setFocus();
}

void Tjob_item_frm::b_new_workerClick()
{
    // A new item is saved before its first worker; its worker list can be read only then.
    if (m_request.itemId <= 0) {
        if (!Save())
            return;
        RefreshWorkers();
    }
    WorkerEntry(true);
    // The first worker of a line is a special case: the server is asked to take the workers from
    // the productive times. A negative answer means that this failed and the entry stays open for
    // typing. A positive one means that rows were written, so the list is read and the entry
    // closed. With 0 there was nothing to take, and the default worker is suggested.
    if (WorkerRowCount() == 0) {
        const int made = WsProc(QStringLiteral("WRITE_PT_TO_LABOUR_WORKER"),
                                {{QStringLiteral("pwitemid"), m_request.itemId},
                                 {QStringLiteral("pq"), ne_quantity->Value()},
                                 {QStringLiteral("pn"), QVariant()}},
                                {QStringLiteral("pn")})
                             .value(QStringLiteral("pn"))
                             .toInt();
        if (made < 0) {
            WsMessage(1011537, QStringLiteral("A produktív idők átvétele nem sikerült, adja meg kézzel a dolgozót!"));
        } else if (made > 0) {
            RefreshWorkers();
            WorkerBrowse();
            return;
        } else if (m_request.defaultWorker != 0) {
            // A negative default worker is the fixed one of the counter; here only the person
            // matters, so the sign is dropped.
            WsSelect(cb_worker, std::abs(m_request.defaultWorker));
        }
    }
}

void Tjob_item_frm::b_mod_workerClick()
{
    if (WorkerRowCount() == 0)
        return;
    WorkerEntry(false);
    // WorkerEntry puts the focus on the worker; for an existing row the share is what usually
    // changes.
    ne_worker_percent->setFocus();
}

void Tjob_item_frm::b_del_workerClick()
{
    if (WorkerRowCount() == 0)
        return;
    const QVariantMap out = WsProc(QStringLiteral("DELETE_LABOUR_WORK"),
                                   {{QStringLiteral("pwitemid"), m_request.itemId},
                                    {QStringLiteral("pplink"), JobFieldValue(q_worker_inv.get(), "cus_link_id")},
                                    {QStringLiteral("pq"), JobFieldValue(q_worker_inv.get(), "inv_time")},
                                    {QStringLiteral("pcommit"), QStringLiteral("y")},
                                    {QStringLiteral("pwkstat_id"), QVariant()}},
                                   {QStringLiteral("pwkstat_id")});
    // Removing a worker can change the state of the line, and the server returns the new one. It
    // has to be kept, since Save sends the status back and would restore the old one.
    m_request.itemStatus = out.value(QStringLiteral("pwkstat_id")).toInt();
    m_currentWorker = 0;
    RefreshWorkers();
    WorkerBrowse();
}

void Tjob_item_frm::b_worker_okClick()
{
    const int worker = cb_worker->currentData().toInt();
    const double percent = ne_worker_percent->Value();
    // The rule function returns 0 for a good row, otherwise the number of the message. The number
    // also tells which field is at fault: 1000744 is the missing worker, the others concern the
    // share.
    if (const int refusal = WitemWorkerRowRefusal(worker, percent, m_workerLimit)) {
        WsMessage(refusal, refusal == 1000744   ? QStringLiteral("Válasszon dolgozót!")
                           : refusal == 1004536 ? QStringLiteral("Nincs minden adat megadva! !")
                                                : QStringLiteral("A dolgozók ideje nem lehet több a tétel mennyiségénél!"));
        if (refusal == 1000744)
            cb_worker->setFocus();
        else
            ne_worker_percent->setFocus();
        return;
    }
    if (m_request.itemStatus == 4)
        m_request.itemStatus = 8;
    // Users enter shares, the server stores time, so the percentage is turned into hours of the
    // present quantity.
    const double time = WitemWorkerTime(ne_quantity->Value(), percent);
    if (m_newWorkerRow) {
        // A worker may be on the line once. The loop moves the cursor of the query, which does no
        // harm because the rows are read again after a successful write.
        if (q_worker_inv->Active())
            for (q_worker_inv->First(); !q_worker_inv->Eof(); q_worker_inv->Next())
                if (JobFieldValue(q_worker_inv.get(), "cus_link_id").toInt() == worker) {
                    WsMessage(1011591, QStringLiteral("Ez a dolgozó már szerepel a tételen!"));
                    cb_worker->setFocus();
                    return;
                }
        WsProc(QStringLiteral("INSERT_LABOUR_WORKER"),
               {{QStringLiteral("pwitemid"), m_request.itemId},
                {QStringLiteral("pplink"), worker},
                {QStringLiteral("ppquantity"), time},
                {QStringLiteral("plabour_worker_id"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } else {
        // The old time and the old worker go along, so that the server can find the row and
        // correct what it had counted, even when another worker was chosen.
        WsProc(QStringLiteral("UPDATE_LABOUR_WORKER"),
               {{QStringLiteral("pwitemid"), m_request.itemId},
                {QStringLiteral("pplink"), worker},
                {QStringLiteral("ppquantity"), time},
                {QStringLiteral("pold_q"), m_rowTime},
                {QStringLiteral("pold_link"), m_previousWorker},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    }
    m_currentWorker = 0;
    RefreshWorkers();
    WorkerBrowse();
    // A written row can only be left with OK.
    b_cancel->setEnabled(false);
    tv_workers->setFocus();
}

// Stores a new quantity of divided labour at once, without waiting for OK, and has the server
// scale the workers' times with it. Lines without a division, or not stored yet, need none of this
// and return. Because the write comes before OK, done() has to take it back when the window is
// cancelled.
void Tjob_item_frm::WriteDividedQuantity()
{
    if (!m_workersMode || WorkerRowCount() == 0 || !(m_divided > 0) || m_request.itemId <= 0)
        return;
    const double quantity = ne_quantity->Value();
    // An item taken over from XENTRY goes back to it with its new quantity on the next transfer.
    // The server keeps the workers' share of the new quantity.
    WsProc(QStringLiteral("UPDATE_JOBITEM"), {{QStringLiteral("pWITEM_ID"), m_request.itemId},
                                              {QStringLiteral("pQUANTITY"), quantity},
                                              {QStringLiteral("pdivided_follows"), QStringLiteral("y")}});
    WsExec(QStringLiteral("update work_item_xentry set modified = 'y' where witem_id = :aktid"),
           {{QStringLiteral("aktid"), m_request.itemId}});
    // The written quantity becomes the one to compare with, so leaving the field again without a
    // change writes nothing.
    m_quantityBeforeChange = quantity;
    RefreshWorkers();
    WorkerBrowse();
}

// Every way of closing passes here: OK, Cancel, Escape and the screen switch. The quantity is put
// back only for a real cancel of divided labour whose quantity differs from the opening one; a
// line opened with 0 has none to go back to.
void Tjob_item_frm::done(int result)
{
    // Left without OK, a divided item gets its quantity back and the divided time with it.
    if (result != QDialog::Accepted && !m_switch && m_openQuantity != 0 && ne_quantity->Value() != m_openQuantity &&
        m_workersMode && WorkerRowCount() > 0) {
        ne_quantity->SetValue(m_openQuantity);
        WsProc(QStringLiteral("UPDATE_JOBITEM"), {{QStringLiteral("pWITEM_ID"), m_request.itemId},
                                                  {QStringLiteral("pQUANTITY"), m_openQuantity},
                                                  {QStringLiteral("pdivided_follows"), QStringLiteral("y")}});
    }
    if (Tdata_mod *dm = wiDm())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::done(result);
}

void Tjob_item_frm::cdb_witypeChange()
{
    if (m_setup)
        return;
    SetupKind(true);
}

// Marks the line as changed by the user. Switching the screen builds a new window from the request
// and would lose the input, so it is no longer offered, and the closing button now says Cancel.
void Tjob_item_frm::UserChanged()
{
    if (m_setup)
        return;
    b_switch->setEnabled(false);
    b_cancel->setText(wiText(1000036, "Cancel"));
}

// The categories of the site (every category for a view) with their prices.
void Tjob_item_frm::LoadCategories()
{
    // The name comes in the user's language when there is one, else the category's own
    // description. A view lists the categories of every site, because the line may have been
    // written at another one. The rows are kept as well, since they hold prices and codes.
    m_categories = WsRows(
        QStringLiteral("select cat_id id, coalesce(paramsname('LABOUR_CATEGORY', :langid, cat_id), description) name, "
                       "hourprice, selfcost, guar_cost, ksh_id, tax_id, currency_id, book_id from labour_category "
                       "where deleted is null and (:allsites = 1 or is_labour_category_site(cat_id) is not null) "
                       "order by 2"),
        {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("allsites"), m_request.viewOnly ? 1 : 0}});
    WsFillCombo(cdb_category, m_categories);
}

void Tjob_item_frm::LoadSkills()
{
    m_skills = JobLookupRows(QStringLiteral("get_labour_skill"));
    JobFillCombo(cdb_skill, m_skills, {"SKILL_ID", "ID"}, {"DESCRIPTION"});
}

// Insert in the category or the skill: the register's choice, from the list read again.
void Tjob_item_frm::ChooseCategoryOrSkill(QComboBox *box)
{
    // The same steps serve both lists. The register may have changed entries, so the list is read
    // again in any case, even if nothing was chosen, and the old choice is put back under the
    // guard.
    const bool category = box == cdb_category;
    const int current = JobComboId(box);
    const int chosen = category ? TWorkshopServices::ChooseLabourCategory(current, false, false)
                                : TWorkshopServices::ChooseLabourSkill(current, false, false);
    {
        WiSetup setup(m_setup);
        category ? LoadCategories() : LoadSkills();
        JobSelect(box, current);
    }
    // Nothing more happens if nothing new was chosen, or if the choice is not in the list just
    // read, such as a category that this site does not use.
    if (chosen <= 0 || chosen == current || box->findData(chosen) < 0)
        return;
    JobSelect(box, chosen);
    if (category) {
        UserChanged();
        CategoryChanged(true);
    } else {
        SkillChosen();
    }
}

// A skill picked for labour that has no category yet brings the skill's own category.
void Tjob_item_frm::SkillChosen()
{
    UserChanged();
    if (Kind() != WitemLabour || JobComboId(cdb_category) > 0)
        return;
    const int skill = JobComboId(cdb_skill);
    // The skill has one row, so the search ends at the first match. Its category is taken only
    // when it is in the list; otherwise the category stays empty.
    for (const QVariantMap &row : std::as_const(m_skills)) {
        if (row.value(QStringLiteral("SKILL_ID")).toInt() != skill)
            continue;
        const int category = row.value(QStringLiteral("DEF_CAT")).toInt();
        if (category > 0 && cdb_category->findData(category) >= 0) {
            JobSelect(cdb_category, category);
            CategoryChanged(true);
        }
        return;
    }
}

// Takes over what the labour category brings: statistical number, VAT code and, unless a labour
// code has a fixed price, the hourly price. byUser decides in CategoryPrice whether customer
// discounts are looked up. The method may run under m_setup; then the switch, the default button
// and the list price are left to the caller.
void Tjob_item_frm::CategoryChanged(bool byUser)
{
    if (Kind() != WitemLabour)
        return;
    const int category = JobComboId(cdb_category);
    if (category <= 0) {
        // No category: no rule prices the labour and its KSH is typed; "?" is left only
        // for the order's labour add charge.
        UpdateKshAccess();
        m_discountId = 0;
        m_priceListDiscountId = 0;
        {
            WiSetup setup(m_setup);
            ne_discount->SetValue(0);
        }
        UpdateDiscountInfo();
        if (!m_setup) {
            m_listPrice = ne_price->Value();
            b_switch->setEnabled(false);
            b_ok->setDefault(true);
        }
        return;
    }
    QVariantMap row;
    for (const QVariantMap &c : m_categories)
        if (c.value(QStringLiteral("ID")).toInt() == category)
            row = c;
    Tdata_mod *dm = wiDm();
    SetKsh(row.value(QStringLiteral("KSH_ID")).toInt());
    const int tax = row.value(QStringLiteral("TAX_ID")).toInt();
    // A category without a VAT code falls back to the default one of the system.
    SelectTax(tax > 0 ? tax : (dm ? dm->GetSysParamInt(QStringLiteral("def_tax_A")) : 0));
    // A fixed price belongs to the labour code, so the category may not replace it.
    if (!m_labourPriceFromCode || !m_labourPriceFixed)
        CategoryPrice(row, category, byUser);
    // A category without its labour booking title cannot be invoiced as it should.
    if (row.value(QStringLiteral("BOOK_ID")).toInt() == 0)
        wiMessageWith(1013213, "Állítsa be a %s szerviz kategóriában a munka jogcímet!", m_request.jobTypeName);
    // The price now shown is the one the category gives, and verify_item uses it as the list price
    // for the lowest price allowed.
    if (!m_setup) {
        m_listPrice = ne_price->Value();
        b_switch->setEnabled(false);
        b_ok->setDefault(true);
    }
}

// Finds the price of one hour for the category. The list price is converted to the home currency,
// WitemCategoryPrice applies the pay type, and for a list price the customer's discount is looked
// up. The guard starts only after the server call, where fields begin to change.
void Tjob_item_frm::CategoryPrice(const QVariantMap &row, int category, bool byUser)
{
    Tdata_mod *dm = wiDm();
    double hourPrice = row.value(QStringLiteral("HOURPRICE")).toDouble();
    const int currency = row.value(QStringLiteral("CURRENCY_ID")).toInt();
    if (dm && currency > 0 && currency != dm->DefaultCurrencyData().currency_id)
        hourPrice = WsProc(QStringLiteral("get_rate"),
                           {{QStringLiteral("pcurrency_id"), currency},
                            {QStringLiteral("pdate"), QVariant()},
                            {QStringLiteral("posszeg_curr"), hourPrice},
                            {QStringLiteral("pvs"), QStringLiteral("N")},
                            {QStringLiteral("pless_good"), QStringLiteral("y")}},
                           {QStringLiteral("result")})
                        .value(QStringLiteral("result"))
                        .toDouble();
    // Everything the price rule may need is collected here: the hourly price, the two cost prices,
    // the pay type and the surcharges of the job. The choice between them is left to
    // WitemCategoryPrice.
    TWitemCategoryPrice c;
    c.payTypeId = m_request.payType;
    c.useGuarCost = wiFlag("use_guar_cost");
    c.internalListPrice = m_request.internalListPrice;
    c.hourPrice = hourPrice;
    c.guarCost = row.value(QStringLiteral("GUAR_COST")).toDouble();
    c.selfCost = row.value(QStringLiteral("SELFCOST")).toDouble();
    c.internalMultiplier = m_request.internalVoucherMultiplier;
    c.addCharge = m_request.labourAddCharge;
    const TWitemPriceResult price = WitemCategoryPrice(c);
    WiSetup setup(m_setup);
    // A price that is not from the list, such as a cost price, carries no customer discount. The
    // price is also stored as m_priceAtEnter, so that it does not look typed when the field is
    // left.
    if (!price.fromList) {
        ne_price->SetValue(price.price);
        m_priceAtEnter = price.price;
        RecomputeNet();
        return;
    }
    m_listPrice = price.listPrice;
    ne_price->SetValue(price.price);
    // The lookup waits for a choice by the user, so opening a stored line does not replace its
    // agreed discount. Jobs without discounts skip it.
    if (byUser && !m_request.noDiscount) {
        const QVariantMap found = WsProc(
            QStringLiteral("GET_DISCOUNT_VALUE"),
            {{QStringLiteral("artid"), 0},
             {QStringLiteral("ARTGROUPID"), QVariant()},
             {QStringLiteral("catid"), category},
             {QStringLiteral("pcus"), PricingCustomer()},
             {QStringLiteral("pstockid"), QVariant()},
             {QStringLiteral("vouchertype_2"), QVariant()},
             {QStringLiteral("pricetype"), 5},
             {QStringLiteral("pvhc_age_category_id"), m_request.vehicleAgeCategory},
             {QStringLiteral("pcarguid"), m_request.carGuid},
             {QStringLiteral("pworktype_id"), m_request.workTypeId}},
            {QStringLiteral("discountid"), QStringLiteral("discontvalue"), QStringLiteral("fixedprice")});
        double discount = found.value(QStringLiteral("discontvalue")).toDouble();
        double fixed = found.value(QStringLiteral("fixedprice")).toDouble();
        // Where the installation does not want negative discounts on paper, the surcharge is built
        // into the price and the discount shown is 0. The fixed price from here goes through the
        // same branch as one found on the server.
        if (wiFlag("not_list_negative_discount") && discount < 0) {
            fixed = WitemNegativeDiscountPrice(m_listPrice, discount);
            discount = 0;
        }
        ne_discount->SetValue(discount);
        m_discountId = found.value(QStringLiteral("discountid")).toInt();
        // A fixed price counts only together with a rule. It replaces the list price too, so the
        // price floor is measured from it.
        if (m_discountId != 0 && fixed != 0) {
            m_listPrice = fixed;
            ne_price->SetValue(fixed);
        }
    }
    RecomputeNet();
}

// Loads the booking codes for the kind and selects one. The rows are kept in m_bookRows because
// BookChanged and SetupHireCar read more than the name from them. reload asks for a fresh list
// after the register was open.
void Tjob_item_frm::LoadBookList(int bookId, bool reload)
{
    const int kind = Kind();
    m_bookRows = JobLookupRows(QStringLiteral("get_invbook"), m_request.viewOnly ? 2 : 12,
                               QString::number(kind == WitemLabour ? 2 : kind), 1, 0, reload);
    JobFillCombo(cdb_book, m_bookRows, {"book_id", "ID"}, {"K_JOGC_MEGNEVEZES", "DESCRIPTION"});
    JobSelect(cdb_book, bookId);
}

void Tjob_item_frm::cdb_bookInsert()
{
    if (m_request.viewOnly || !cdb_book->isEnabled())
        return;
    // The register of the sales booking codes of the item's kind; a code made or changed
    // there comes into the list, which is read again.
    const int kind = Kind();
    QString code;
    const int chosen = ChooseInvBookingCode(JobComboId(cdb_book), 1, kind == WitemLabour ? 2 : kind, 2, code,
                                            false, false, false);
    // The list is read again even when nothing was chosen, since codes may have been edited in the
    // register. A chosen code that is not in the new list is reported, as it cannot be used for
    // this kind.
    LoadBookList(chosen, true);
    if (chosen > 0 && cdb_book->findData(chosen) < 0)
        WsMessage(1004833, QStringLiteral("A kiválasztott jogcím ennél a tételnél nem használható!"));
}

// Takes over what a newly chosen booking code brings: statistical number, VAT code, cost bearer
// and, for some kinds, the description. A selection made by code returns at the first line.
void Tjob_item_frm::BookChanged()
{
    if (m_setup)
        return;
    const int book = JobComboId(cdb_book);
    QVariantMap row;
    for (const QVariantMap &r : m_bookRows)
        if (JobRowValue(r, {"book_id", "ID"}).toInt() == book)
            row = r;
    if (row.isEmpty())
        return;
    // A fee code needs four linked booking codes. The first one missing gives the warning and ends
    // the check, so the user sees it once; the code is still taken.
    if (!JobRowValue(row, {"hatosagi_dij"}).toString().isEmpty()) {
        for (const char *ref : {"ref_id_f", "ref_id_p", "ref_id_f_out", "ref_id_p_out"})
            if (JobRowValue(row, {ref}).toInt() == 0) {
                WsMessage(1005676, QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!"));
                break;
            }
    }
    WiSetup setup(m_setup);
    SetKsh(JobRowValue(row, {"DEF_KSH"}).toInt());
    const int tax = JobRowValue(row, {"TAX_ID"}).toInt();
    SelectTax(tax > 0 ? tax : 0);
    // A cost bearer already set for the line is stronger than the one of the booking code.
    if (m_request.costCoverId <= 0)
        m_request.costCoverId = JobRowValue(row, {"COSTCOVER_ID"}).toInt();
    const int kind = Kind();
    const QString description = e_description->text().trimmed();
    // The code's name replaces the description only while that is empty or still the job's own
    // text. Anything the user wrote stays.
    if ((kind == WitemAuthorityFee || kind == WitemHireCar) &&
        (description.isEmpty() || description == m_request.jobDescription.trimmed()))
        e_description->setText(JobRowValue(row, {"K_JOGC_MEGNEVEZES"}).toString().trimmed().left(80));
}

void Tjob_item_frm::b_memo_editorClick()
{
    // The memo in the larger editor; a read-only item shows it only.
    TZMemo memo;
    memo.setPlainText(m_memo->toPlainText());
    const bool editable = m_memo->isEnabled() && !m_dataReadOnly;
    // The text comes back only if the editor was closed with OK and the line can be edited; the
    // editor works on its own copy, so otherwise nothing changes.
    if (ShowTextEditor(&memo, editable, wiText(0, "Memo")) == 1 && editable)
        m_memo->setPlainText(memo.toPlainText());
}

void Tjob_item_frm::b_memo_templateClick()
{
    if (m_dataReadOnly)
        return;
    QString text;
    ChooseMemoTemplate(6, 0, false, false, false, text);
    // A chosen template replaces the whole memo. An empty answer, as when nothing was chosen,
    // leaves it alone.
    if (!text.isEmpty())
        m_memo->setPlainText(text);
}

// Keeps the memo within the allowed number of lines and 1024 characters while it is typed.
// WitemMemoLineWarning decides: 0 says nothing, other values show the message, and 2 also cuts the
// text. m_memoHalfWarned remembers that a warning was shown, so the early one is not repeated with
// each letter.
void Tjob_item_frm::MemoChanged()
{
    if (m_setup)
        return;
    Tdata_mod *dm = wiDm();
    const int limit = dm ? dm->GetSysParamInt(QStringLiteral("MaxMemoLineNo")) : 0;
    QString text = m_memo->toPlainText();
    QStringList lines = text.split(u'\n');
    const int warning = WitemMemoLineWarning(int(lines.size()), limit, m_memoHalfWarned);
    if (warning != 0) {
        m_memoHalfWarned = true;
        wiMessageWith(1013184, "Memo tételre maximum %s sor rögzíthető!", QString::number(limit));
    }
    if (warning == 2)
        text = lines.mid(0, limit).join(u'\n');
    if (text.length() > 1024)
        text = text.left(1024);
    // The field is written only when something was cut, as setting the text moves the cursor. The
    // blocked signal keeps this from starting the handler again. The cursor goes to the end, where
    // typing went past the limit.
    if (text != m_memo->toPlainText()) {
        WiSetup setup(m_setup);
        const QSignalBlocker block(m_memo);
        m_memo->setPlainText(text);
        QTextCursor cursor = m_memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_memo->setTextCursor(cursor);
    }
}

// Shows the name of the present rule and marks the info button when there is something to explain:
// a discount rule, a price list rule or, for labour, the surcharge rule of the order. It must run
// after each change of these ids; RecomputeNet calls it, so most paths are covered.
void Tjob_item_frm::UpdateDiscountInfo()
{
    Tdata_mod *dm = wiDm();
    e_discname->setText(dm && m_discountId > 0 ? dm->GetStockDiscountName(m_discountId) : QString());
    const bool any = m_discountId != 0 || m_priceListDiscountId != 0 ||
                     (Kind() == WitemLabour && m_request.labourAddChargeRule != 0);
    b_discount_info->setEnabled(any);
    // Drawn so that it is seen while there is a rule to look at.
    QFont font = b_discount_info->font();
    font.setBold(any);
    b_discount_info->setFont(font);
    QPalette palette = b_discount_info->palette();
    // The normal colour is taken from WindowText, which is not changed here. ButtonText itself
    // would still be red from the last time.
    palette.setColor(QPalette::ButtonText, any ? QColor(Qt::red) : palette.color(QPalette::WindowText));
    b_discount_info->setPalette(palette);
    // A discount given is seen at once.
    WsSetRed(ne_discount, ne_discount->Value() != 0);
}

// Opens the explanation of the price. For labour the surcharge rule of the order goes in the place
// of the price list rule; otherwise both rules are shown with the date and the reference price of
// the part. With no rule the call does nothing, which matters because the question mark key gets
// here even when the button is disabled.
void Tjob_item_frm::ShowDiscountInfo()
{
    TCustomerDiscountInfo info;
    info.owner = this;
    if (Kind() == WitemLabour && m_request.labourAddChargeRule != 0) {
        info.discountId = m_discountId;
        info.priceModelDiscountId = m_request.labourAddChargeRule;
    } else if (m_discountId != 0 || m_priceListDiscountId != 0) {
        info.discountId = m_discountId;
        info.priceModelDiscountId = m_priceListDiscountId;
        info.itemDate = m_request.itemDate;
        info.referenceSupplierPrice = m_request.referenceSupplierPrice;
    } else {
        return;
    }
    TPartsServices::ShowCustomerDiscountInfo(info);
}

// Brings the net value in line with quantity, price and discount and refreshes the rule display.
// Setting a field by code does not do this by itself, so each method that changes one of the three
// calls it at the end.
void Tjob_item_frm::RecomputeNet()
{
    UpdateDiscountInfo();
    // A labour code's fixed price is the net value whatever the quantity.
    if (m_labourPriceFromCode && m_labourPriceFixed)
        return;
    ne_netvalue->SetValue(WitemNetValue(ne_quantity->Value(), ne_price->Value(), ne_discount->Value(), Decimals()));
}

void Tjob_item_frm::LockQuantity(bool locked, const QString &why)
{
    // A quantity that cannot change looks read-only and says why when pointed at.
    ne_quantity->SetReadOnly(locked);
    ne_quantity->SetSoftDisabled(locked);
    ne_quantity->setToolTip(locked ? why : QString());
}

// Tells the user, before the line is saved, that a part of the quantity will have to be ordered.
// It only informs and changes nothing. Parts that are not kept on stock and quantities taken from
// a buyer order are left out.
void Tjob_item_frm::TellQuantityPastFreeStock()
{
    const int kind = Kind();
    if ((kind != WitemPart && kind != WitemPartNoStock) || m_partId <= 0 || !m_stockPart || m_takeover)
        return;
    // What this line holds already (reserved, issued) is no longer in the free stock.
    const double wanted = ne_quantity->Value() - ne_reserved->Value() - ne_issued->Value();
    if (wanted <= 0)
        return;
    // The free stock of the site the line is reserved at, as the server reserves it.
    Tdata_mod *dm = wiDm();
    const double free = dm ? dm->GetPartFreeStock(m_partId) : 0;
    // The small tolerance matches the three decimals of the quantity, so rounding in the
    // floating-point sum does not cause a message.
    if (wanted <= free + 0.001)
        return;
    const QString unit = cdb_unit->currentText().trimmed();
    // The format drops zeros at the end and uses a decimal comma: 2.50 becomes "2,5", followed by
    // the unit.
    const auto amount = [&unit](double value) {
        return (QString::number(value, 'g', 12).replace(u'.', u',') + u' ' + unit).trimmed();
    };
    WsMessage(0, GetLangText(0, QStringLiteral("A cikk szabad készlete: %1. A megadott %2 közül a szabad készleten "
                                               "felüli rész vevői rendelésre kerül."))
                     .arg(amount(std::max(free, 0.0)), amount(ne_quantity->Value())));
}

// Checks and spreads a new quantity when its field is left. The order is important: a negative
// value is refused first, then the value is raised to what is held, and only the corrected one is
// used for the stock message, the net value and the workers.
void Tjob_item_frm::ne_quantityExit()
{
    if (m_setup)
        return;
    const int kind = Kind();
    // A negative quantity is refused by name and kept for the user to mend, before anything
    // raises it silently to what is reserved and issued.
    if (ne_quantity->Value() < 0 && kind != WitemAuthorityFee) {
        WsMessage(1011189, QStringLiteral("A mennyiség nem lehet negatív!"));
        ne_quantity->setFocus();
        return;
    }
    if ((kind == WitemPart || kind == WitemPartNoStock) &&
        ne_quantity->Value() < ne_reserved->Value() + ne_issued->Value()) {
        // What is reserved or issued of the line stays on it: the typed quantity is raised to
        // it, and the user is told why his figure changed.
        const double held = ne_reserved->Value() + ne_issued->Value();
        const QString typed = QString::number(ne_quantity->Value(), 'g', 12).replace(u'.', u',');
        ne_quantity->SetValue(held);
        WsMessage(0,
                  GetLangText(0, QStringLiteral("A tétel mennyisége nem lehet kevesebb a foglalt és kiadott "
                                                "mennyiségnél (%1), ezért %2 helyett %1 lett."))
                      .arg(QString::number(held, 'g', 12).replace(u'.', u','), typed));
    }
    if (ne_quantity->Value() != m_quantityBeforeChange)
        TellQuantityPastFreeStock();
    if (ne_quantity->Value() != m_quantityBeforeChange) {
        UserChanged();
        // The hours no longer match the norm of the labour code, so the code in the description
        // gets the marker the installation has set for this.
        if (!m_labourCode.isEmpty() || !m_labourCode1.isEmpty()) {
            Tdata_mod *dm = wiDm();
            const QString marker = dm ? dm->GetSysParamStr(QStringLiteral("labour_time_modify_char")) : QString();
            e_description->setText(WitemMarkLabourCodes(e_description->text(), m_labourCode, m_labourCode1, marker));
        }
    }
    // Hours already divided between workers cannot belong to a line with quantity 0, so the user
    // is sent back to the field.
    if (ne_quantity->Value() == 0 && m_workersMode && m_divided > 0) {
        WsMessage(1011189, QStringLiteral("A mennyiség nem lehet negatív!"));
        ne_quantity->setFocus();
        return;
    }
    // With a price of 0 the net value is left as it is; computing it would wipe out a net value
    // that was entered directly.
    if (ne_price->Value() != 0)
        RecomputeNet();
    WriteDividedQuantity();
    if (SupplierSideEditable() && (m_partId > 0 || m_supplierId > 0) && ne_quantity->Value() != 0) {
        // The item's quantity is what is received and issued unless those were given.
        WiSetup setup(m_setup);
        if (ne_rec_quantity->Value() == 0)
            ne_rec_quantity->SetValue(ne_quantity->Value());
        if (!ne_out_quantity->ReadOnly() && ne_out_quantity->Value() == 0)
            ne_out_quantity->SetValue(ne_quantity->Value());
        CheckSupplierQuantities();
    }
}

bool Tjob_item_frm::SupplierSideShown() const
{
    return m_supplierSide;
}

bool Tjob_item_frm::SupplierSideEditable() const
{
    return m_supplierSide && !m_supplierSideReadOnly;
}

// Shows the supplier side, where a part is received and issued in one step while the line is
// edited. It takes a stock part, the user's right and the installation's flag, and is not used for
// a draft of the counter. Its fields are filled once; the locks are set on each call.
void Tjob_item_frm::SetupSupplierSide()
{
    const int kind = Kind();
    m_supplierSide = kind == WitemPart && WsRight(QStringLiteral("receive_and_move_to_worker"), false) &&
                     wiFlag("receipt_at_workitem_edit") && m_request.draftInvoiceHead == 0;
    p_supplier->setVisible(m_supplierSide);
    if (auto *box = qobject_cast<QGroupBox *>(p_values))
        box->setTitle(m_supplierSide ? wiText(1013179, "Vevői oldal") : QString());
    if (!m_supplierSide)
        return;
    // The part is entered on the supplier side; the buyer side prices it.
    ce_part->setEnabled(false);
    ne_netvalue->SetReadOnly(true);
    m_supplierSideReadOnly = m_request.viewOnly || m_dataReadOnly || (m_request.itemId != 0 && m_request.itemStatus >= 8);
    // Receiving and issuing have separate locks. Parts can be issued only while the job's status
    // is from 4 to 8, so with status 3 the receipt can be entered but the worker and the issued
    // quantity cannot.
    const bool issueLocked = m_supplierSideReadOnly || m_request.jobStatus < 4 || m_request.jobStatus >= 9;
    for (QLineEdit *e : {static_cast<QLineEdit *>(ce_supplier), static_cast<QLineEdit *>(ce_sup_part), e_shipment_note,
                         static_cast<QLineEdit *>(ne_rec_quantity), static_cast<QLineEdit *>(ne_sup_price), e_locator})
        e->setReadOnly(m_supplierSideReadOnly);
    ce_supplier->SetReadOnly(m_supplierSideReadOnly);
    // A part is searched among those of a supplier, so the field opens when the supplier is known.
    ce_sup_part->SetReadOnly(m_supplierSideReadOnly || m_receiveSupplierId <= 0);
    ne_rec_quantity->SetReadOnly(m_supplierSideReadOnly);
    ne_sup_price->SetReadOnly(m_supplierSideReadOnly);
    ne_out_quantity->SetReadOnly(issueLocked);
    cb_sup_worker->setEnabled(!issueLocked);
    cdb_sup_unit->setEnabled(!m_supplierSideReadOnly);
    // An empty worker list shows that the side was not filled before. Later calls, for example
    // after the user picked another kind and came back, must not overwrite what has been typed in
    // the meantime.
    if (cb_sup_worker->count() == 0) {
        WiSetup setup(m_setup);
        WsFillCombo(cb_sup_worker, WsRows(QStringLiteral("select cus_link_id id, cus_link_name name from cus_link where "
                                                         "deleted is null and cus_link_name is not null order by 2")));
        JobFillCombo(cdb_sup_unit, JobLookupRows(QStringLiteral("get_art_unit")), {"art_unit_id", "ID"},
                     {"DESCRIPTION", "NAME"});
        // The worker who received the goods earlier comes first, then the default worker without
        // its sign; with neither the field stays empty.
        const int worker = m_request.receivingWorker > 0 ? m_request.receivingWorker : qAbs(m_request.defaultWorker);
        WsSelect(cb_sup_worker, worker > 0 ? QVariant(worker) : QVariant());
        JobSelect(cdb_sup_unit, m_request.unitId);
        m_receiveSupplierId = m_request.supplierId;
        if (m_receiveSupplierId > 0) {
            ce_supplier->setText(WsRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                       {{QStringLiteral("c"), m_receiveSupplierId}})
                                     .value(QStringLiteral("CUS_NAME"))
                                     .toString());
            ce_sup_part->setText(ce_part->text());
            ce_sup_part->SetReadOnly(m_supplierSideReadOnly);
        }
        e_shipment_note->setText(m_request.shipmentNote);
        ne_rec_quantity->SetValue(m_request.supplierQuantity);
        ne_sup_price->SetValue(m_request.supplierPrice);
    }
    CheckSupplierQuantities();
}

void Tjob_item_frm::ce_supplierButtonClick()
{
    if (ce_supplier->ReadOnly())
        return;
    TPartSupplierChoice choice;
    choice.owner = this;
    choice.brandId = WsBrandId();
    choice.currentSupplierId = m_receiveSupplierId;
    choice.searchText = ce_supplier->text().trimmed();
    const int supplier = TPartsServices::ChoosePartSupplier(choice);
    if (supplier <= 0)
        return;
    WiSetup setup(m_setup);
    m_receiveSupplierId = supplier;
    // The chooser may return the id without a name; then the name is read from the customer table.
    // The part field opens now that there is a supplier.
    ce_supplier->setText(choice.supplierName.isEmpty()
                             ? WsRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                     {{QStringLiteral("c"), supplier}})
                                   .value(QStringLiteral("CUS_NAME"))
                                   .toString()
                             : choice.supplierName);
    ce_sup_part->SetReadOnly(m_supplierSideReadOnly);
    CheckSupplierQuantities();
}

// Finds a part on the supplier side and prices it twice: first the purchase price for
// ne_sup_price, then the sale price for ne_price. The second search runs in the hidden ce_part2,
// so it cannot change what the user sees in the part fields.
void Tjob_item_frm::ce_sup_partButtonClick()
{
    Tdata_mod *dm = wiDm();
    if (ce_sup_part->ReadOnly() || !dm)
        return;
    // The supplier's part, priced at its purchase price for the supplier.
    TItemFormContext ctx;
    FillPartContext(ctx, ce_sup_part);
    ctx.priceType = 3;
    ctx.priceEdit = ne_sup_price;
    try {
        WiSetup setup(m_setup);
        TPartSelectOptions options;
        // With the search by name switched on, the typed text is not tried as a number first.
        options.skipDirectLookup = chk_sup_by_name->isChecked();
        dm->SelectPartForItem(ctx, 2, options);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    if (ctx.partId <= 0 && ctx.supplierId <= 0)
        return;
    WiSetup setup(m_setup);
    m_partId = ctx.partId;
    // A search result without a supplier belongs to the supplier chosen above. So the line has a
    // supplier even where the part is not an article yet, and Save can create the article from it.
    m_supplierId = ctx.supplierId > 0 ? ctx.supplierId : m_receiveSupplierId;
    m_partGroupId = ctx.partGroupId;
    m_request.sprintArticle = ctx.sprintArticle == QLatin1String("F");
    SetupSprint();
    b_switch->setEnabled(false);
    ne_maxdiscount->SetValue(dm->GetMaxDiscountForGroup(m_partGroupId));
    TakePartCodes(ctx);
    // The buyer side shows the same part.
    ce_part->setText(ce_sup_part->text());
    m_partNumber = ce_sup_part->text().section(u' ', 0, 0);
    if (ctx.lastUnit > 0) {
        SelectUnit(ctx.lastUnit);
        JobSelect(cdb_sup_unit, ctx.lastUnit);
    }
    ReadInvoicePartNumber();
    // A stored line that already has a quantity is taken to receive that quantity. A received
    // quantity given before is kept.
    if (m_request.itemId != 0 && ne_quantity->Value() != 0 && ne_rec_quantity->Value() == 0) {
        ne_rec_quantity->SetValue(ne_quantity->Value());
        if (!ne_out_quantity->ReadOnly())
            ne_out_quantity->SetValue(ne_quantity->Value());
    }
    if (!wiFlag("sellpricemod_at_receive") && m_partId > 0) {
        // The item's price: the part's list price for the pricing customer.
        TItemFormContext sale;
        FillPartContext(sale, ce_part2);
        ce_part2->setText(m_partNumber);
        sale.priceEdit = ne_price;
        // Without discounts the search gets no discount field, so it cannot fill one in.
        sale.discountEdit = m_request.noDiscount ? nullptr : ne_discount;
        dm->SelectPartForItem(sale, 2, TPartSelectOptions());
        m_listPrice = ne_price->Value();
        m_discountId = sale.discountId;
        m_priceListDiscountId = sale.marketingDiscountId;
    }
    RecomputeNet();
    UpdatePartMark();
    CheckSupplierQuantities();
}

// Checks that no more is issued than is there, and sets which fields are required. With 2
// received, 1 free and 4 issued the balance is -1 and the answer is false. Received goods need a
// supplier, a shipment note and a price; issued goods need a worker. b_okClick calls it before
// RequiredFieldsFilled, which depends on these marks.
bool Tjob_item_frm::CheckSupplierQuantities()
{
    if (!m_supplierSide)
        return true;
    const double received = ne_rec_quantity->Value(), issued = ne_out_quantity->Value();
    // A supplier's part without an article has no stock, so its free quantity is 0 and no more can
    // be issued than is received.
    const double free = m_partId > 0 ? WsRow(QStringLiteral("select freestore(:artid) f from dual"),
                                             {{QStringLiteral("artid"), m_partId}})
                                           .value(QStringLiteral("F"))
                                           .toDouble()
                                     : 0;
    const auto require = [](QWidget *w, bool on) {
        if (TZCustomRequiredField *mark = GetRequiredField(w))
            mark->SetRequired(on);
    };
    if (received + free - issued < 0) {
        WsMessage(1004387, QStringLiteral("Mennyiség kötelező!"));
        ne_rec_quantity->setFocus();
        return false;
    }
    require(e_shipment_note, received != 0);
    require(ce_supplier, received != 0);
    require(ne_sup_price, received != 0);
    require(cb_sup_worker, issued != 0);
    return true;
}

void Tjob_item_frm::ne_rec_quantityExit()
{
    if (m_setup || ne_rec_quantity->ReadOnly())
        return;
    WiSetup setup(m_setup);
    // A minus sign is dropped without a message. The quantity then fills the line's quantity and
    // the issued one where these are still 0: received 4 on an empty line gives 4 in all three.
    if (ne_rec_quantity->Value() < 0)
        ne_rec_quantity->SetValue(-ne_rec_quantity->Value());
    if (ne_quantity->Value() == 0)
        ne_quantity->SetValue(ne_rec_quantity->Value());
    if (!ne_out_quantity->ReadOnly() && ne_out_quantity->Value() == 0)
        ne_out_quantity->SetValue(ne_rec_quantity->Value());
    SupplierQuantitiesLeft();
}

void Tjob_item_frm::ne_out_quantityExit()
{
    if (m_setup || ne_out_quantity->ReadOnly())
        return;
    WiSetup setup(m_setup);
    // Here too the sign is dropped. An issued quantity of 0 is allowed and means that the goods
    // are only received.
    if (ne_out_quantity->Value() < 0)
        ne_out_quantity->SetValue(-ne_out_quantity->Value());
    SupplierQuantitiesLeft();
}

// Sets unit and booking code of a hire car from the system parameters, each only where nothing is
// chosen yet. A new line also gets its description from the booking code; a stored one keeps its
// own.
void Tjob_item_frm::SetupHireCar()
{
    Tdata_mod *dm = wiDm();
    if (!dm)
        return;
    if (const int unit = dm->GetSysParamInt(QStringLiteral("def_hirecar_unit")); unit > 0 && JobComboId(cdb_unit) == 0)
        SelectUnit(unit);
    const int preset = dm->GetSysParamInt(QStringLiteral("inv_booking_code_hirecar"));
    if (JobComboId(cdb_book) <= 0 && preset > 0 && cdb_book->findData(preset) >= 0)
        JobSelect(cdb_book, preset);
    const int code = JobComboId(cdb_book);
    if (m_request.itemId != 0 || code <= 0)
        return;
    for (const QVariantMap &row : m_bookRows)
        if (JobRowValue(row, {"book_id", "ID"}).toInt() == code)
            e_description->setText(
                JobRowValue(row, {"PDESCRIPTION", "K_JOGC_MEGNEVEZES"}).toString().trimmed().left(80));
}

// Units set by code go through here so that m_unitId stays equal to the selection. If it lagged
// behind, the next change by the user would convert from the wrong unit.
void Tjob_item_frm::SelectUnit(int unitId)
{
    JobSelect(cdb_unit, unitId);
    m_unitId = JobComboId(cdb_unit);
}

// Converts quantity and price when the unit of a part is changed. The combo already shows the new
// unit at this point, so the old one comes from m_unitId. Where there is nothing to convert, for
// example without a part or without a former unit, the new unit is just remembered.
void Tjob_item_frm::cdb_unitChange()
{
    const int unit = JobComboId(cdb_unit);
    Tdata_mod *dm = wiDm();
    if (m_setup || !dm || m_partId <= 0 || unit <= 0 || m_unitId <= 0 || unit == m_unitId) {
        m_unitId = unit;
        return;
    }
    WiSetup setup(m_setup);
    const double oldPrice = ne_price->Value();
    try {
        dm->ApplyUnitChangeToItemEdits(m_partId, m_unitId, unit, ne_quantity, ne_price, nullptr);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        // If the server refuses the conversion, the old unit is selected again, so that unit,
        // quantity and price still belong together.
        JobSelect(cdb_unit, m_unitId);
        return;
    }
    if (oldPrice != 0)
        m_listPrice = m_listPrice * ne_price->Value() / oldPrice;
    m_unitId = unit;
    RecomputeNet();
}

void Tjob_item_frm::SupplierQuantitiesLeft()
{
    // What is issued is what the item sells.
    if (ne_out_quantity->Value() != 0)
        ne_quantity->SetValue(ne_out_quantity->Value());
    RecomputeNet();
    CheckSupplierQuantities();
}

// A price that PriceTaken refuses leaves the net value unchanged, so the line does not show an
// amount based on it.
void Tjob_item_frm::ne_priceExit()
{
    if (m_setup || ne_price->ReadOnly())
        return;
    if (PriceTaken())
        RecomputeNet();
}

// Accepts or refuses the price now in the field. It is shared by the exits of the price and the
// net value; the answer is false only for a negative price, after the message and with the focus
// back in the price.
bool Tjob_item_frm::PriceTaken()
{
    if (ne_price->Value() < 0) {
        WsMessage(9002348, QStringLiteral("Nem lehet negatv!"));
        ne_price->setFocus();
        return false;
    }
    // m_priceAtEnter was taken when the field got the focus. Only a real difference makes the line
    // changed; passing through with Tab does not turn its discount into a manual one.
    if (ne_price->Value() != m_priceAtEnter) {
        UserChanged();
        const int kind = Kind();
        // A price typed on the buyer's side is a manual discount, named and shown as one.
        if ((kind == WitemPart || kind == WitemPartNoStock || kind == WitemLabour) && !m_supplierSide &&
            !ne_discount->ReadOnly()) {
            Tdata_mod *dm = wiDm();
            m_discountId = dm ? dm->HandDiscountId() : 0;
            UpdateDiscountInfo();
        }
    }
    return true;
}

// Works the price out backwards from a typed net value. With quantity 2, discount 10 and net value
// 900 the price is 900 / 2 / 0.9 = 500. A discount of 100 percent would divide by zero, so the
// price is 0 then. The net value is not computed again, so the typed figure stays exactly as it
// is. With quantity 0 nothing is derived.
void Tjob_item_frm::ne_netvalueExit()
{
    if (m_setup || ne_netvalue->ReadOnly())
        return;
    if (ne_netvalue->Value() < 0 && Kind() != WitemAuthorityFee) {
        WsMessage(9002348, QStringLiteral("Nem lehet negatv!"));
        ne_netvalue->setFocus();
        return;
    }
    // The net value typed prices the item; the price is then taken as if typed itself.
    if (ne_quantity->Value() != 0) {
        const double factor = 1 - ne_discount->Value() / 100;
        ne_price->SetValue(factor != 0 ? ne_netvalue->Value() / ne_quantity->Value() / factor : 0);
        UserChanged();
        PriceTaken();
    }
}

// Reacts to each keystroke in the discount, while ne_discountExit does the calculation when the
// field is left. The rule becomes the manual one at once, and the price is locked or opened to
// suit.
void Tjob_item_frm::ne_discountChange()
{
    if (m_setup || ne_discount->ReadOnly())
        return;
    UserChanged();
    Tdata_mod *dm = wiDm();
    m_discountId = dm ? dm->HandDiscountId() : 0;
    // A discount given by hand prices the item: only a part or labour keeps its price to
    // be typed as well (while its discount may be given), and the supplier side and a hire
    // car outside the rental module price themselves.
    const int kind = Kind();
    if (m_supplierSide || (kind == WitemHireCar && !wiFlag("use_rent_car")))
        ne_price->SetReadOnly(m_dataReadOnly);
    else if (kind != WitemPart && kind != WitemLabour)
        ne_price->SetReadOnly(true);
    else
        ne_price->SetReadOnly(m_dataReadOnly || ne_discount->ReadOnly());
}

void Tjob_item_frm::ne_discountExit()
{
    if (m_setup || ne_discount->ReadOnly())
        return;
    // A discount that differs from the one the line was opened with counts as given by hand. Going
    // back to the opening value does not restore the old rule, as textEdited has replaced it
    // already.
    if (ne_discount->Value() != m_discountAtOpen) {
        UserChanged();
        Tdata_mod *dm = wiDm();
        m_discountId = dm ? dm->HandDiscountId() : 0;
    }
    RecomputeNet();
}

// A labour code may come without a norm time; where the installation allows it, its line
// is written with quantity 0.
bool Tjob_item_frm::QuantityRequired() const
{
    return !(m_labourId > 0 && ne_quantity->Value() == 0 && wiFlag("labour_norma_0"));
}

// The last check before a write. Each rule that fails shows its message, puts the focus where the
// user can mend it and returns false, so only the first problem is reported. Save calls it before
// anything is sent, and so do the new-worker and new-invoice buttons through Save.
bool Tjob_item_frm::verify_item()
{
    const int kind = Kind();
    // A part item needs a part or a supplier's part found by the part search; a typed
    // number alone is none.
    const bool invoiceNumberShown = e_inv_partnumber->isVisibleTo(this);
    // An article, a supplier's part or, where it is shown, a chosen invoice part number is enough.
    if ((kind == WitemPart || kind == WitemPartNoStock) && m_partId <= 0 && m_supplierId <= 0 &&
        !(invoiceNumberShown && !m_invPartNumber.isEmpty())) {
        WsMessage(1003456, QStringLiteral("Cikkszám kötelező!"));
        // Where the part comes from the supplier side, the invoice part number is the one
        // left to type.
        if (kind == WitemPart && invoiceNumberShown && !ce_part->isEnabled())
            e_inv_partnumber->setFocus();
        else
            ce_part->setFocus();
        return false;
    }
    // An OWS claim lists a labour code once per job.
    if (kind == WitemLabour && m_request.owsClaim && !m_labourCode.trimmed().isEmpty() &&
        !WsRow(QStringLiteral("select witem_id from work_item where job_id = :jobid and labour_code = :code and "
                              "witem_id <> :witemid"),
               {{QStringLiteral("jobid"), m_request.jobId},
                {QStringLiteral("code"), m_labourCode.trimmed()},
                {QStringLiteral("witemid"), m_request.itemId}})
             .isEmpty()) {
        wiMessageWith(1012944, "A %s munkakód már szerepel a munkán!", m_labourCode.trimmed());
        return false;
    }
    // A part's line is named by its invoice name, else by the part's name after its number.
    const bool partKind = kind == WitemPart || kind == WitemPartNoStock;
    // The description is put together by the same rules as in Save. The two must stay alike, or a
    // line could pass the check and still be written without a name.
    const bool invoiceName = invoiceNumberShown && !e_inv_partname->text().trimmed().isEmpty();
    const QString description = kind == WitemText ? QString()
                                : partKind ? (invoiceName ? e_inv_partname->text().trimmed()
                                                          : ce_part->text().section(u' ', 1).trimmed())
                                           : e_description->text().trimmed();
    if (kind != WitemText && description.isEmpty()) {
        WsMessage(1003431, QStringLiteral("Megnevezés kötelező!"));
        (partKind ? static_cast<QWidget *>(ce_part) : static_cast<QWidget *>(e_description))->setFocus();
        return false;
    }
    if ((kind == WitemAuthorityFee || kind == WitemSubcontract || kind == WitemHireCar) && JobComboId(cdb_book) <= 0) {
        WsMessage(1004388, QStringLiteral("Jogcím kötelező!"));
        cdb_book->setFocus();
        return false;
    }
    // A locked quantity comes from the labour code, so it cannot be corrected in its own field.
    // The focus then goes to the description, where another code can be chosen.
    QWidget *quantityField = ne_quantity->ReadOnly() && !e_description->ReadOnly()
                                 ? static_cast<QWidget *>(e_description)
                                 : static_cast<QWidget *>(ne_quantity);
    if (ne_quantity->Value() < 0 && kind != WitemAuthorityFee && kind != WitemText) {
        WsMessage(1011189, QStringLiteral("A mennyiség nem lehet negatív!"));
        quantityField->setFocus();
        return false;
    }
    if (ne_quantity->Value() == 0 && kind != WitemText && QuantityRequired()) {
        WsMessage(1003457, QStringLiteral("Mennyiség kötelező!"));
        quantityField->setFocus();
        return false;
    }
    // The lowest price allowed depends on pay type, list price, maximum discount and on what the
    // line had when it was opened. WitemPriceFloorRefusal returns 0 or the number of the message.
    TWitemFloorState f;
    f.kind = kind;
    f.payTypeId = m_request.payType;
    f.quantity = ne_quantity->Value();
    f.price = ne_price->Value();
    f.priceAtOpen = m_priceAtOpen;
    f.listPrice = m_listPrice;
    f.discount = ne_discount->Value();
    f.discountAtOpen = m_discountAtOpen;
    f.maxDiscount = ne_maxdiscount->Value();
    Tdata_mod *dm = wiDm();
    // Rule 0 must not pass as the manual rule, so it is excluded before the comparison.
    f.manualDiscountRule = dm && m_discountId != 0 && m_discountId == dm->HandDiscountId();
    if (const int refusal = WitemPriceFloorRefusal(f)) {
        WsMessage(refusal, refusal == 2000005 ? QStringLiteral("Az ár a megengedett legkisebb ár alatt van!")
                                              : QStringLiteral("A kedvezmény meghaladja a megengedett mértéket!"));
        ne_discount->setFocus();
        return false;
    }
    // The memo is the only content of a text line; an empty one would print nothing.
    if (kind == WitemText && m_memo->toPlainText().trimmed().isEmpty()) {
        WsMessage(1004388, QStringLiteral("Jogcím kötelező!"));
        m_memo->setFocus();
        return false;
    }
    return true;
}

// Checks the line, turns a supplier's part into an article if needed, gathers the values, takes
// over a buyer order and calls the write procedure. It answers false after a refusal the user has
// seen; other errors leave as exceptions and are shown by b_okClick. After an insert the request
// holds the new id, so a second call updates the line instead of inserting it again.
bool Tjob_item_frm::Save()
{
    if (!verify_item())
        return false;
    const int kind = Kind();
    if (kind == WitemPart && ce_part->isVisibleTo(this) && m_partId <= 0 && m_supplierId > 0) {
        // A supplier's part number becomes an article of that supplier (found or made)
        // before the item is written; the article's discount rules come with it.
        Tdata_mod *dm = wiDm();
        if (!dm)
            return false;
        // The ids are worked on in local copies. If no article comes out, the members still
        // describe the line as it was.
        int discountId = m_discountId, priceListDiscountId = m_priceListDiscountId;
        const int article = dm->ResolveItemArticle(m_supplierId, PricingCustomer(), ce_part->text().section(u' ', 0, 0),
                                                   ne_discount, discountId, priceListDiscountId);
        if (article <= 0)
            return false;
        m_partId = article;
        m_discountId = discountId;
        m_priceListDiscountId = priceListDiscountId;
        UpdatePartMark();
    }
    TWitemWriteValues v;
    // Receiving needs the editable supplier side, a quantity received or issued, and a part. If
    // one is missing, the line is written like any other.
    const bool receive = SupplierSideEditable() && (ne_rec_quantity->Value() > 0 || ne_out_quantity->Value() > 0) &&
                         (m_partId > 0 || m_supplierId > 0);
    // The combined procedure is used for new and stored lines alike; without a receipt the id
    // decides between update and insert.
    v.procedure = receive                  ? QStringLiteral("write_rece_and_to_worker")
                  : m_request.itemId > 0 ? QStringLiteral("update_jobitem")
                                         : QStringLiteral("insert_jobitem");
    v.supplierSideShown = SupplierSideShown();
    if (receive) {
        Tdata_mod *dm = wiDm();
        v.shipmentNote = e_shipment_note->text().trimmed();
        v.supplierPrice = ne_sup_price->Value();
        v.supplierQuantity = ne_rec_quantity->Value();
        v.issuedQuantity = ne_out_quantity->Value();
        v.locator = e_locator->text().trimmed();
        v.receivingWorker = cb_sup_worker->currentData().toInt();
        v.siteId = WsSiteId();
        v.userId = dm ? dm->LoggedUserData().id : 0;
        v.supplierId = m_receiveSupplierId;
    }
    v.jobId = m_request.jobId;
    v.itemId = m_request.itemId;
    v.orderMemo = e_border_memo->text().trimmed();
    v.kind = kind;
    v.orderHead = m_request.orderHead;
    v.lendId = m_request.lendId;
    v.discountId = m_discountId;
    v.priceListDiscountId = m_request.priceListDiscountId;
    v.referenceSupplierPrice = m_request.referenceSupplierPrice;
    v.itemDate = m_request.itemDate.isValid() ? QVariant(m_request.itemDate) : QVariant();
    v.partId = m_partId;
    // A hidden category belongs to another kind, so 0 is written instead of a selection left over
    // in the list.
    v.categoryId = cdb_category->isVisibleTo(this) ? JobComboId(cdb_category) : 0;
    v.costCoverId = m_request.costCoverId;
    v.skillId = SkillId();
    v.unitId = JobComboId(cdb_unit);
    v.taxId = JobComboId(cdb_tax);
    v.bookingShown = cdb_book->isVisibleTo(this);
    v.bookId = JobComboId(cdb_book);
    v.kshId = m_request.kshId;
    // Only subcontracted work edits the summary type; other kinds pass on what the request
    // brought.
    v.summaryType = kind == WitemSubcontract ? WitemSummaryCode(cb_summary_type->currentIndex()) : m_request.summaryType;
    v.itemStatus = m_request.itemStatus;
    v.quantity = ne_quantity->Value();
    v.price = ne_price->Value();
    v.discount = ne_discount->Value();
    const bool invoiceName = e_inv_partnumber->isVisibleTo(this) && !e_inv_partname->text().trimmed().isEmpty();
    v.description = kind == WitemText ? QString()
                    : (kind == WitemPart || kind == WitemPartNoStock)
                        ? (invoiceName ? e_inv_partname->text().trimmed() : ce_part->text().section(u' ', 1).trimmed())
                        : e_description->text().trimmed();
    // The invoice number is taken from the member set by the chooser, not from the field, so typed
    // text that was never resolved is not stored.
    v.invoicePartNumber = e_inv_partnumber->isVisibleTo(this) ? m_invPartNumber : QString();
    v.memo = m_memo->toPlainText();
    v.labourCode = m_labourCode;
    v.labourCode1 = m_labourCode1;
    v.labourPriceFromCode = m_labourPriceFromCode;
    v.labourPriceFixed = m_labourPriceFixed;
    v.hidePriceShown = chk_hide_price->isVisibleTo(this);
    v.ewanetShown = b_ewanet->isVisibleTo(this);
    v.hidePrice = chk_hide_price->isChecked();
    // The supplier order type, its add charge and the raised sale price as chosen here
    // where the type is offered, else as the line has them; its obsolescence is not
    // edited here either.
    const bool orderType = SupplierOrderTypeShown();
    v.supplierOrderType = orderType ? cdb_sup_order_type->currentData().toInt() : m_request.supplierOrderType;
    v.sellAtRaisedPrice = orderType ? chk_sellprice_1->isChecked() : m_request.sellAtRaisedPrice;
    v.addCharge = orderType ? ne_add_charge->Value() : m_request.addCharge;
    v.obsolescencePercent = m_request.obsolescence;
    v.obsolescenceValue = m_request.obsolescenceValue;
    v.labourSelfCost = m_request.labourSelfCost;
    // The causal part: the Czech-Slovak group's box where that group shows it, else the
    // Mercedes box.
    v.causalPart = chk_main_item_czsk->isVisibleTo(this) && gb_guar_czsk->isVisibleTo(this)
                       ? chk_main_item_czsk->isChecked()
                       : chk_main_item_mb->isChecked();
    v.conditionCode = cdb_condition->isVisibleTo(this) ? cdb_condition->currentData().toString() : m_request.conditionCode;
    v.orderTypeFixed = chk_order_type_fixed->isChecked();
    v.quickOrder = rb_quick->isChecked();
    v.warrantyCategoryCode = m_garCategory;
    v.warrantyReferenceInvoice = e_gar_ref_invoice->text().trimmed();
    // The sale type is sent only where the user could choose it; hidden or locked it goes as 0.
    v.sprintSaleType = cdb_sprint->isVisibleTo(this) && cdb_sprint->isEnabled() ? JobComboId(cdb_sprint) : 0;
    v.itemNo = int(ce_item_no->Value());
    v.netValue = ne_netvalue->Value();
    v.partId = m_partId;
    v.priceListDiscountId = m_priceListDiscountId;
    // The order is named only when the user agreed to take it over in PartSearch.
    v.buyerOrderId = m_takeover ? m_buyerOrderId : 0;
    if (m_request.itemId <= 0 && m_takeover && !m_orderConverted) {
        // The counter buyer order becomes the repair order's before the item is written;
        // its answer is kept, so a refused write does not convert the order a second time.
        Tdata_mod *dm = wiDm();
        try {
            const QVariantMap converted = WsProc(
                QStringLiteral("service.change_order_type_to_service"),
                {{QStringLiteral("porderid"), m_buyerOrderId},
                 {QStringLiteral("order_state_id"), m_buyerOrderState},
                 {QStringLiteral("porderhead"), m_buyerOrderHeadId},
                 {QStringLiteral("ordercount"), m_otherOrders},
                 {QStringLiteral("new_wkf"), m_request.workOrderId},
                 {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
                 {QStringLiteral("psite"), WsSiteId()},
                 {QStringLiteral("pdec"), WsHomeDecimals()},
                 {QStringLiteral("cus_id"), m_request.customerId},
                 {QStringLiteral("old_deposit"), m_oldDeposit},
                 {QStringLiteral("deposit"), m_depositToTake}},
                {QStringLiteral("new_order_head"), QStringLiteral("new_deposit_inv"), QStringLiteral("st_deposit_inv"),
                 QStringLiteral("new1_deposit_inv")});
            m_request.orderHead = converted.value(QStringLiteral("new_order_head")).toInt();
            m_orderConverted = true;
        } catch (const EZClientDBError &e) {
            // The codes 100 and -100 carry a message about online invoicing, which gets a window
            // of its own. The line is not written and the editor stays open. Any other error goes
            // on to the caller.
            if (e.ErrorCode() == 100 || e.ErrorCode() == -100) {
                TNeighbourServices::ShowOnlineInvoiceMessage(wiText(0, "Online számla"), QString::fromUtf8(e.what()),
                                                             false, true, 300, 500);
                return false;
            }
            throw;
        }
    }
    // The order head is set a second time because the conversion above can have given the request
    // a new one after the first assignment.
    v.orderHead = m_request.orderHead;
    // Only an insert returns ids, and the receiving procedure returns no order head. Reading one
    // from it would overwrite the known head with 0, hence the condition below.
    const QStringList outputs = m_request.itemId > 0 ? QStringList{}
                                : receive           ? QStringList{QStringLiteral("pWITEM_ID")}
                                                     : QStringList{QStringLiteral("pWITEM_ID"), QStringLiteral("porderhead")};
    const QVariantMap out = WsProc(v.procedure, WitemWriteParams(v), outputs);
    if (m_request.itemId <= 0) {
        m_request.itemId = out.value(QStringLiteral("pWITEM_ID")).toInt();
        if (!receive)
            m_request.orderHead = out.value(QStringLiteral("porderhead")).toInt();
    }
    b_cancel->setText(wiText(1000037, "Close"));
    return true;
}

// Runs the checks that concern the window, then writes the line and closes. nextItem asks the
// caller to open another new line. The checks go from the quantity through the required fields to
// the decimals, and each one that fails leaves the window open.
void Tjob_item_frm::b_okClick(bool nextItem)
{
    // The field being edited loses the focus here, so its exit handler has corrected and
    // calculated the values before they are checked.
    b_ok->setFocus();
    const int kind = Kind();
    // Leaving the quantity told why a negative one is refused; it is not written.
    if (ne_quantity->Value() < 0 && kind != WitemAuthorityFee) {
        ne_quantity->setFocus();
        return;
    }
    if (kind == WitemLabour && wiFlag("lanour_only_by_labour_code") && m_labourId == 0) {
        WsMessage(0, QStringLiteral("Munkanorma kötelező!"));
        return;
    }
    // Whether the quantity is required can have changed since the opening, as a labour code
    // without norm time may allow 0. The mark is therefore set again just before the required
    // fields are checked.
    if (TZCustomRequiredField *mark = GetRequiredField(ne_quantity))
        mark->SetRequired(QuantityRequired());
    // A hidden value block (a text line) has nothing to fill.
    if (p_values->isVisibleTo(this) && !RequiredFieldsFilled(p_values))
        return;
    if (p_skill->isVisibleTo(this) && !RequiredFieldsFilled(p_skill))
        return;
    if (e_labour_code->isVisibleTo(this)) {
        const TZCustomRequiredField *mark = GetRequiredField(e_labour_code);
        if (mark && mark->Required() && e_labour_code->text().trimmed().isEmpty()) {
            ReportEmptyRequiredField(e_labour_code);
            return;
        }
    }
    if (SupplierSideEditable() && (!CheckSupplierQuantities() || !RequiredFieldsFilled(p_supplier)))
        return;
    if (m_request.xentry && !WitemDecimalsWithin(ne_quantity->Value(), WitemXentryDecimals(kind))) {
        wiMessageWith(1013027, "A mennyiség tört része nem lehet %s tizedesjegynél hosszabb",
                      QString::number(WitemXentryDecimals(kind)));
        ne_quantity->setFocus();
        return;
    }
    // A counter draft and a repair job have separate ways of writing. A request with neither a
    // draft nor items writes nothing; the window just closes with OK.
    if (m_request.draftInvoiceHead != 0) {
        if (!WriteDraftItem())
            return;
    } else if (m_request.items) {
        // A refused write is shown and the window stays open with what was entered.
        try {
            if (!Save())
                return;
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
    }
    m_request.nextItem = nextItem;
    // The choices are remembered for the next new line. The labour category is kept only where the
    // installation wants it suggested again.
    TLastWorkItemChoices &last = LastWorkItemChoices();
    last.kind = Kind();
    if (wiFlag("use_last_labour_cat"))
        last.labourCategory = JobComboId(cdb_category);
    last.bookId = JobComboId(cdb_book);
    last.costCover = m_request.costCoverId;
    last.skill = SkillId();
    accept();
}

// Chooses which kind of price the part search reads. The pay types 3, 6 and 7 are internal: with
// pay type 6 and no price basis the answer is 2, with a basis 3. If internal work uses the list
// price, or for any other pay type, it is 4. PartSearch adds the internal surcharge to the kinds 2
// and 3 only.
int Tjob_item_frm::PartPriceKind() const
{
    const bool internal = m_request.payType == 3 || m_request.payType == 6 || m_request.payType == 7;
    return internal && !m_request.internalListPrice ? (m_request.internalPriceBasis.isEmpty() ? 2 : 3) : 4;
}

int Tjob_item_frm::PricingCustomer() const
{
    Tdata_mod *dm = wiDm();
    return WitemPricingCustomer(m_request.insurerId, m_request.payType, m_request.gathererId,
                                dm ? dm->LocalityVersion() : QString(), m_request.pricingCustomerFallback,
                                m_request.customerId);
}

// Fills in what every part search of this window has in common: the customer, the price kind and
// the vehicle's data. The caller adds the fields that are to receive price and discount; those
// left out are not written, which is how the part change looks a part up without touching the
// line.
void Tjob_item_frm::FillPartContext(TItemFormContext &ctx, TZComboEdit *edit)
{
    ctx.partEdit = edit;
    ctx.customerId = PricingCustomer();
    ctx.priceType = PartPriceKind();
    ctx.vhcAgeCategoryId = m_request.vehicleAgeCategory;
    ctx.workTypeId = m_request.workTypeId;
    ctx.carGuid = m_request.carGuid;
    ctx.service = true;
    ctx.sellPrice1 = m_request.sellAtRaisedPrice;
    ctx.lastUnit = JobComboId(cdb_unit);
}

void Tjob_item_frm::BarcodeCompletion()
{
    // The flag lasts for this one search and lets it treat the text as a scanned code, which can
    // matter for suppliers with unique identifiers.
    m_barcodeEntry = true;
    PartSearch();
    m_barcodeEntry = false;
    // The scanned part is ordered with its memo next.
    if (e_border_memo->isVisibleTo(this) && !e_border_memo->isReadOnly())
        e_border_memo->setFocus();
}

// Looks up the typed part and makes it the line's part, with price, discount, codes, unit and
// stock. An open counter order of the customer can be taken over on the way. fromPartChange marks
// a replacement started by b_partchangeClick, which sets unit and quantity itself.
void Tjob_item_frm::PartSearch(bool fromPartChange)
{
    const int kind = Kind();
    if ((kind != WitemPart && kind != WitemPartNoStock) || ce_part->ReadOnly())
        return;
    Tdata_mod *dm = wiDm();
    if (!dm)
        return;
    const int priceKind = PartPriceKind();
    TItemFormContext ctx;
    FillPartContext(ctx, ce_part);
    ctx.vehicleType = m_request.partSearchFilter;
    ctx.priceEdit = ne_price;
    ctx.discountEdit = ne_discount;
    ctx.taxEdit = ne_tax_value;
    ctx.needChangePart = fromPartChange;
    ctx.partId = m_partId;
    TPartSelectOptions options;
    options.skipDirectLookup = chk_by_name->isChecked();
    // Unique identifiers are considered only for a scan, and only if some supplier uses them;
    // typed numbers are searched as usual.
    options.uniqueBarcode = m_barcodeEntry && dm->HasUniqueIdentifierQrSuppliers();
    {
        // The search writes into price, discount and VAT fields, so it runs under the guard. On an
        // error the members below are not touched and the line keeps its former ids.
        WiSetup setup(m_setup);
        try {
            dm->SelectPartForItem(ctx, kind == WitemPart ? 2 : 1, options);
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
    }
    b_switch->setEnabled(false);
    m_partId = ctx.partId;
    m_supplierId = ctx.supplierId;
    m_partGroupId = ctx.partGroupId;
    m_priceListDiscountId = ctx.marketingDiscountId;
    m_discountId = ctx.discountId;
    m_request.referenceSupplierPrice = ctx.referenceSupplierPrice;
    m_request.itemDate = ctx.dateTime.date();
    m_request.sprintArticle = ctx.sprintArticle == QLatin1String("F");
    SetupSprint();
    // The number is read again after the search, which may have replaced the typed text by the
    // full part number and name.
    m_partNumber = ce_part->text().section(u' ', 0, 0);
    ne_maxdiscount->SetValue(dm->GetMaxDiscountForGroup(m_partGroupId));
    UpdatePartMark();
    // No article was found. It may still be a supplier's part, which is complete for now and
    // becomes an article in Save. If it is neither, a stored part line gets back the text it was
    // opened with.
    if (m_partId <= 0) {
        if (m_supplierId <= 0 && m_request.itemId != 0 && kind == WitemPart)
            ce_part->setText(m_partTextAtOpen);
        return;
    }
    m_stockPart = ctx.stored;
    WiSetup setup(m_setup);
    // The same part twice on one work order is allowed but worth a warning. Lines whose buyer
    // order has state 90 do not count, and a replacement skips the question.
    if (m_stockPart && m_request.workOrderId > 0 && !fromPartChange) {
        const QVariantMap already = WsRow(
            QStringLiteral("select w.witem_id, b.order_state_id from work_item w, job j, buyer_order b where "
                           "j.job_id = w.job_id and b.witem_id(+) = w.witem_id and j.wkf_id = :wkfid and "
                           "w.art_id = :artid and coalesce(b.order_state_id, 0) <> 90"),
            {{QStringLiteral("artid"), m_partId}, {QStringLiteral("wkfid"), m_request.workOrderId}});
        if (!already.isEmpty())
            WsMessage(1004795, QStringLiteral("Ez a cikk már szerepel a munkalapon."));
    }
    TakePartCodes(ctx);
    // A part on the supplier order type's price list takes the type's terms; any other
    // carries no add charge.
    if (SupplierOrderTypeShown()) {
        m_onPriceList = qiro::parts::IsArticleOnPriceList(m_partId, m_partNumber);
        if (m_onPriceList)
            cdb_sup_order_typeChange();
        else
            ne_add_charge->SetValue(0);
        ShowSupplierOrderType();
    }
    // A part goes in its own unit where none was chosen for it: an empty unit, or the
    // labour unit the editor opened with before the kind was changed to a part.
    if (!fromPartChange) {
        const int unit = JobComboId(cdb_unit);
        if (unit == 0 || unit == dm->GetSysParamInt(QStringLiteral("def_lab_unit"))) {
            const int partUnit = WsRow(QStringLiteral("select art_unit_id from article where art_id = :artid"),
                                       {{QStringLiteral("artid"), m_partId}})
                                     .value(QStringLiteral("ART_UNIT_ID"))
                                     .toInt();
            if (partUnit > 0 && cdb_unit->findData(partUnit) >= 0)
                SelectUnit(partUnit);
        }
    }
    // The list price is kept before a counter order or the internal surcharge changes the price,
    // so the floor check compares with the true list price.
    m_listPrice = ne_price->Value();
    double freeStock = 0;
    bool order = false;
    if (m_stockPart) {
        // Looks for open orders of this customer for this part at this site: made at the counter,
        // not yet tied to a job line and with a state below 70. The oldest one by id comes first,
        // and only that one is offered. The same query counts the other orders under its head,
        // which the deposit question needs.
        const QList<QVariantMap> orders = WsRows(
            QStringLiteral("select bo.buyer_order_id, bo.buyer_order_head_id, bo.order_state_id, bo.ordered_quantity, "
                           "bo.reserved_quantity, bo.discount order_discount, bo.discount_id, bo.pm_discount_id, "
                           "bo.order_price, nvl(d.service_part_disc, 0) service_part_disc, "
                           "nvl(h.order_deposit_sum, 0) old_deposit, (select count(*) from buyer_order o where "
                           "o.buyer_order_head_id = bo.buyer_order_head_id and o.buyer_order_id <> bo.buyer_order_id) bc "
                           "from buyer_order bo join buyer_order_head h on h.buyer_order_head_id = bo.buyer_order_head_id "
                           "left join discount d on d.discount_id = bo.discount_id "
                           "where h.order_type_id = 1 and bo.cus_id = :akt_cus and bo.art_id = :akt_art and "
                           "bo.site_id = :site and bo.witem_id is null and nvl(bo.order_state_id, 0) < 70 "
                           "order by bo.buyer_order_id"),
            {{QStringLiteral("akt_cus"), m_request.customerId},
             {QStringLiteral("akt_art"), m_partId},
             {QStringLiteral("site"), WsSiteId()}});
        if (!orders.isEmpty()) {
            const QVariantMap &o = orders.first();
            // What is reserved for the customer's own order counts as available too, besides the
            // free stock added below.
            freeStock += o.value(QStringLiteral("RESERVED_QUANTITY")).toDouble();
            if (WsAsk(1004850, QStringLiteral("A vevőnek van nyitott pult rendelése erre a cikkre. Átveszi a munkalapra?"))) {
                order = true;
                m_takeover = true;
                m_buyerOrderId = o.value(QStringLiteral("BUYER_ORDER_ID")).toInt();
                m_buyerOrderHeadId = o.value(QStringLiteral("BUYER_ORDER_HEAD_ID")).toInt();
                m_buyerOrderState = o.value(QStringLiteral("ORDER_STATE_ID")).toInt();
                m_otherOrders = o.value(QStringLiteral("BC")).toInt();
                m_oldDeposit = o.value(QStringLiteral("OLD_DEPOSIT")).toDouble();
                m_depositToTake = 0;
                // The deposit belongs to the whole order head. If other orders stay there, the
                // user says how much of it moves to this job; if this is the only one, there is
                // nothing to divide.
                if (m_otherOrders > 0 && m_oldDeposit > 0)
                    m_depositToTake = AskDepositAmount(this, wiText(1003812, "Átvett előleg"),
                                                       qiro::Decimal::FromDouble(m_oldDeposit))
                                          .ToDouble();
                ne_quantity->SetValue(o.value(QStringLiteral("ORDERED_QUANTITY")).toDouble());
                LockQuantity(true, wiText(0, "A vevői rendelésből átvett mennyiség nem módosítható."));
                m_priceListDiscountId = o.value(QStringLiteral("PM_DISCOUNT_ID")).toInt();
                // A hand-given price and discount of the counter stay; any other rule of the
                // order gives the repair order its service discount for parts.
                const int orderRule = o.value(QStringLiteral("DISCOUNT_ID")).toInt();
                const double serviceDiscount = o.value(QStringLiteral("SERVICE_PART_DISC")).toDouble();
                if (orderRule != 0 && orderRule == dm->HandDiscountId()) {
                    ne_price->SetValue(o.value(QStringLiteral("ORDER_PRICE")).toDouble());
                    ne_discount->SetValue(o.value(QStringLiteral("ORDER_DISCOUNT")).toDouble());
                    m_discountId = orderRule;
                } else if (orderRule != 0 && serviceDiscount != 0) {
                    ne_discount->SetValue(serviceDiscount);
                    m_discountId = orderRule;
                }
            }
        }
        freeStock += WsRow(QStringLiteral("select freestore(:artid) f from dual"), {{QStringLiteral("artid"), m_partId}})
                         .value(QStringLiteral("F"))
                         .toDouble();
        // A part that is not on stock and may not be ordered cannot be sold, so the field is
        // emptied and the user starts again. Taking over an order avoids this, since the part is
        // on order already.
        if (!order && !(freeStock > 0) && !dm->IsBuyerOrderPermitted(m_partId)) {
            WsMessage(1003607, QStringLiteral("A cikk nincs készleten és nem rendelhető!"));
            m_partId = 0;
            ce_part->clear();
            ce_part->setFocus();
            return;
        }
    }
    // For internal work the surcharge is put on the price: 1000 with a multiplier of 10 becomes
    // 1000 * 1.1 = 1100. List prices, kind 4, are not raised.
    if ((priceKind == 2 || priceKind == 3) && m_request.internalVoucherMultiplier != 0)
        ne_price->SetValue(ne_price->Value() * (1 + m_request.internalVoucherMultiplier / 100));
    if (ne_quantity->Value() == 0)
        ne_quantity->SetValue(1);
    RecomputeNet();
    ReadInvoicePartNumber();
    UpdatePartMark();
}

// Replaces the part of a line by another one and keeps the ordered amount. The new part is chosen
// first, then the quantity is converted for it, and only when both worked is the line changed.
void Tjob_item_frm::b_partchangeClick()
{
    if (ce_part->ReadOnly() || !wiDm())
        return;
    // The status tells how far the order of the old part is: at 6 it is ordered, at 7 it has
    // arrived. Both need a confirmation.
    if (m_request.itemStatus == 6 &&
        !WsAsk(1012986, QStringLiteral("A tétel már rendelés alatt áll. Biztosan kicseréli a cikkszámot?")))
        return;
    if (m_request.itemStatus == 7 &&
        !WsAsk(1012985, QStringLiteral("A tétel cikke már beérkezett. Biztosan kicseréli a cikkszámot?")))
        return;
    ne_price->SetValue(m_priceAtEnter);
    // The other part is looked up aside, so a refused change leaves the item as it was.
    TItemFormContext ctx;
    FillPartContext(ctx, ce_part2);
    ctx.needChangePart = true;
    ce_part2->clear();
    try {
        wiDm()->SelectPartForItem(ctx, Kind() == WitemPart ? 2 : 1, TPartSelectOptions());
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    const int newPart = ctx.partId, newSupplier = ctx.supplierId;
    // Nothing chosen, or the same part again, leaves the line as it is.
    if ((newPart <= 0 && newSupplier <= 0) || (newPart == m_partId && newSupplier == m_supplierId))
        return;
    const int unit = JobComboId(cdb_unit);
    // The two parts may be packed or measured differently, so the server converts the quantity in
    // the line's unit. An answer of 0 means that there is no conversion, and the change is refused
    // before anything was touched.
    const QVariantMap answer =
        WsProc(QStringLiteral("change_art_unit_quantity"),
               {{QStringLiteral("part_in"), m_partId > 0 ? QVariant(m_partId) : QVariant()},
                {QStringLiteral("punit_id"), unit > 0 ? QVariant(unit) : QVariant()},
                {QStringLiteral("part_out"), newPart > 0 ? QVariant(newPart) : QVariant()},
                {QStringLiteral("pquantity"), ne_quantity->Value()},
                {QStringLiteral("pcus_id"), newSupplier > 0 ? QVariant(newSupplier) : QVariant()},
                {QStringLiteral("partnumber"), ce_part2->text().section(u' ', 0, 0)}},
               {QStringLiteral("result")});
    const double quantity = answer.value(QStringLiteral("result")).toDouble();
    if (quantity == 0) {
        WsMessage(1012987, QStringLiteral("A csere cikkre nem számítható át a mennyiség!"));
        return;
    }
    {
        WiSetup setup(m_setup);
        ce_part->setText(ce_part2->text());
    }
    // The part search reads the new part by its number, as a change.
    m_partId = 0;
    m_supplierId = 0;
    PartSearch(true);
    WiSetup setup(m_setup);
    SelectUnit(unit);
    ne_quantity->SetValue(quantity);
    ne_priceExit();
}

// Looks up a labour code that was typed straight into the description. Two localities have such
// short codes. Nothing is done when a labour is already chosen or the field is read-only, as it is
// while a search window is open.
void Tjob_item_frm::e_descriptionExit()
{
    if (m_setup || Kind() != WitemLabour || e_description->ReadOnly() || m_labourId > 0)
        return;
    Tdata_mod *dm = wiDm();
    const QString text = e_description->text().trimmed();
    // A Slovak warranty labour typed as its 9-character GWE code: the importer's labour data.
    if (dm && dm->LocalityVersion().trimmed().toUpper() == QLatin1String("SK") && gb_guar_czsk->isVisible() &&
        e_description->text().size() == 9) {
        QVariant answer;
        try {
            answer = WsCall(QStringLiteral("connectclient.GWEGetLabourDatasFromWKF"),
                            {WsLangId(), e_description->text(), m_request.labourModel});
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
        const QString name = JsonReadVar(answer, QStringLiteral("labourname")).toString().trimmed();
        if (!name.isEmpty()) {
            // The field keeps the typed code in front of the name found, cut to 80 characters.
            // Hours and both codes come from the answer too.
            WiSetup setup(m_setup);
            e_description->setText((e_description->text() + QStringLiteral(" ") + name).left(80));
            ne_quantity->SetValue(JsonReadVar(answer, QStringLiteral("hours")).toDouble());
            m_labourCode = JsonReadVar(answer, QStringLiteral("code")).toString();
            m_labourCode1 = JsonReadVar(answer, QStringLiteral("old_lon6")).toString();
            RecomputeNet();
            if (!ne_quantity->ReadOnly() && ne_quantity->isEnabled())
                ne_quantity->setFocus();
            else
                ne_price->setFocus();
        }
        // Reached also when no name came back; the typed text then stays as a free description and
        // the second lookup is not tried.
        return;
    }
    // The Czech short code typed as the description: the labour search looks it up.

    if (dm && dm->LocalityVersion() == QLatin1String("CZ") && text.size() == 6 && wiFlag("def_lon6")) {
        m_labourCode1 = text;
        e_descriptionButtonClick();
    }
}

// Opens the labour search that fits the brand, then lets ReadLabourItem fill in the line. Both
// searches are brought to the same local values, so the rest does not depend on which one was
// used.
void Tjob_item_frm::e_descriptionButtonClick()
{
    if (Kind() != WitemLabour || e_description->ReadOnly())
        return;
    // The field loses the focus when the search window opens, which calls e_descriptionExit. The
    // read-only state makes that call return, so a second search does not start over the first.
    e_description->SetReadOnly(true);
    Tdata_mod *dm = wiDm();
    const int brand = dm ? dm->CurrentBrandId() : 0;
    const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                 {{QStringLiteral("b"), brand}})
                               .value(QStringLiteral("LINEAR_SEARCH"))
                               .toString();
    QString code = m_labourCode.isEmpty() ? e_description->text().trimmed() : m_labourCode;
    QString code1 = m_labourCode1, name;
    int labour = m_labourId;
    bool chosen = false;
    int bydCategory = 0;
    double bydHours = 0;
    // A brand without the linear search marker uses the chooser for labour codes; others, and
    // systems without brands, use the text search. The second returns one code, which then serves
    // as both.
    if (WsSystemHasBrands() && linear.isEmpty()) {
        TLabourCodeRequest r;
        r.code = code;
        r.workItemCode = code1;
        r.labourId = labour;
        r.modelId = m_request.labourModel;
        chosen = TWorkshopServices::ChooseLabourCode(r);
        code = r.code;
        code1 = r.workItemCode;
        name = r.description;
        labour = r.labourId;
    } else {
        TLabourSearchRequest r;
        r.code = code;
        r.modelId = m_request.labourModel;
        r.partNumbers = m_request.labourSearchFilter;
        r.vin = m_request.vin;
        r.warranty = m_request.payType == 3 || m_request.payType == 5;
        r.byd = m_request.byd;
        chosen = SearchLabourCodeEx(r);
        code = r.code;
        code1 = r.code;
        name = r.description;
        labour = r.labourId;
        bydCategory = r.categoryId;
        bydHours = r.hours;
    }
    e_description->SetReadOnly(false);
    if (!chosen)
        return;
    b_switch->setEnabled(false);
    ReadLabourItem(code, code1, labour, name);
    // A BYD order takes the manufacturer's category and hours of the code chosen.
    if (m_request.byd && bydCategory != 0)
        JobSelect(cdb_category, bydCategory);
    if (m_request.byd && bydHours != 0)
        ne_quantity->SetValue(bydHours);
    // The focus goes to the first amount that can still be changed. After a code with fixed norm
    // time that is the price.
    if (!ne_quantity->ReadOnly())
        ne_quantity->setFocus();
    else if (!ne_price->ReadOnly())
        ne_price->setFocus();
}

// Searches by free text among the entries used before. For fees and subcontracted work only the
// description is taken; for labour the entry has a code and goes the same way as a code from the
// labour search.
void Tjob_item_frm::b_quicksearchClick()
{
    const int kind = Kind();
    if (e_description->ReadOnly() || (kind != WitemLabour && kind != WitemAuthorityFee && kind != WitemSubcontract))
        return;
    TQuickSearchRequest request;
    request.kind = kind == WitemLabour ? 3 : kind == WitemAuthorityFee ? 6 : 5;
    request.searchText = e_description->text();
    request.modelId = kind == WitemLabour ? m_request.labourModel : 0;
    // Text typed past the length that searches by itself was meant as a search of its own:
    // the list is shown even when one entry matches.
    request.alwaysShow = e_description->text().size() > e_description->AutoClickLength();
    // Locked for the same reason as in e_descriptionButtonClick: losing the focus to the list must
    // not start another search.
    e_description->SetReadOnly(true);
    const bool chosen = TWorkshopServices::ShowQuickSearch(request);
    e_description->SetReadOnly(false);
    if (!chosen)
        return;
    if (kind != WitemLabour) {
        e_description->setText(request.description.left(80));
        UserChanged();
        ne_netvalue->setFocus();
        return;
    }
    // A labour of another model than the vehicle's is not taken.
    if (m_request.labourModel != 0 && request.modelId != 0 && request.modelId != m_request.labourModel) {
        WsMessage(1011895, QStringLiteral("A kiválasztott munka másik modellhez tartozik!"));
        return;
    }
    b_switch->setEnabled(false);
    ReadLabourItem(request.code, request.workItemCode.isEmpty() ? request.code : request.workItemCode,
                   request.recordId, request.description);
    if (!ne_quantity->ReadOnly())
        ne_quantity->setFocus();
    else if (!ne_price->ReadOnly())
        ne_price->setFocus();
}

// Makes a chosen labour code the line's labour: description, codes, category, skill, hours and
// price. It is the common end of all labour searches. Without an id only text and codes are known,
// so the method stops after setting them.
void Tjob_item_frm::ReadLabourItem(const QString &code, const QString &code1, int labourId, const QString &name)
{
    {
        WiSetup setup(m_setup);
        e_description->setText(WitemLabourDescription(code1, name));
    }
    m_labourId = labourId;
    m_labourCode = code;
    e_labour_code->setText(code);
    m_labourCode1 = code1;
    if (labourId <= 0)
        return;
    Tdata_mod *dm = wiDm();
    const double multiplier = dm ? dm->GetSysParamFloat(QStringLiteral("labour_time_multiplayer")) : 1;
    // The decimals used for rounding the hours; 1 where the parameter is missing or not positive.
    const int decimals = dm && dm->GetSysParamInt(QStringLiteral("labour_decimal")) > 0
                             ? dm->GetSysParamInt(QStringLiteral("labour_decimal"))
                             : 1;
    const QVariantMap lab = WsRow(
        QStringLiteral("select witype_id, cat_id, skill_id, book_id, hours, labourprice_n(lab_id, :site) fix_price, "
                       "hours_modify from labour_codes where lab_id = :labid"),
        {{QStringLiteral("labid"), labourId}, {QStringLiteral("site"), dm ? dm->CurrentSiteId() : 0}});
    WiSetup setup(m_setup);
    const int category = lab.value(QStringLiteral("CAT_ID")).toInt();
    // A category chosen before is replaced only where the installation wants the category of the
    // labour code. A code without a category changes nothing.
    if ((JobComboId(cdb_category) == 0 || wiFlag("lab_cat_from_labour")) && category != 0)
        JobSelect(cdb_category, category);
    if (!SkillManual())
        JobSelect(cdb_skill, lab.value(QStringLiteral("SKILL_ID")).toInt());
    // Asked only after the category may have been set, since it decides below whether the category
    // or the order's surcharge makes the price.
    const bool categoryPrice = JobComboId(cdb_category) != 0;
    const double hours = WitemLabourHours(lab.value(QStringLiteral("HOURS")).toDouble(), m_request.labourTimeMultiplier,
                                          multiplier, decimals);
    // Work already divided between workers keeps its quantity when the code brings no
    // hours (or the division does not add up); hours that change it are divided at once.
    const bool divided = m_workersMode && WorkerRowCount() > 0 && m_divided > 0;
    // Only labour takes the hours. A negative divided total also keeps the quantity as it is.
    if (Kind() == WitemLabour && !((divided && hours == 0) || m_divided < 0))
        ne_quantity->SetValue(hours);
    if (divided && ne_quantity->Value() != m_quantityBeforeChange)
        WriteDividedQuantity();
    b_cancel->setText(wiText(1000036, "Cancel"));
    m_labourTimeModifiable = wiFlag("labour_time_can_modify") || !lab.value(QStringLiteral("HOURS_MODIFY")).toString().isEmpty();
    // Norm hours are locked if there are any and neither the installation nor the code allows a
    // change. With 0 hours the user has to type them, so the field stays open.
    LockQuantity(m_dataReadOnly || (ne_quantity->Value() != 0 && !m_labourTimeModifiable),
                 m_dataReadOnly ? QString() : wiText(0, "A munkaidő a munkanormából jön, nem módosítható."));
    const double fixed = lab.value(QStringLiteral("FIX_PRICE")).toDouble();
    m_labourPriceFixed = fixed != 0;
    m_labourPriceFromCode = fixed != 0;
    // A fixed price replaces the calculation: the price is 0, the net value holds the amount, and
    // both are locked with the unit and the category. Quantity and unit price are not to be
    // printed then, as they would not explain the amount. A booking code that comes with it also
    // decides the VAT.
    if (fixed != 0) {
        ne_price->SetValue(0);
        ne_price->SetReadOnly(true);
        ne_netvalue->SetValue(fixed);
        ne_netvalue->SetReadOnly(true);
        chk_hide_price->setChecked(true);
        cdb_unit->setEnabled(false);
        cdb_category->setEnabled(false);
        if (lab.value(QStringLiteral("BOOK_ID")).toInt() != 0) {
            JobSelect(cdb_book, lab.value(QStringLiteral("BOOK_ID")).toInt());
            cdb_tax->setEnabled(false);
        }
    } else {
        // An earlier code may have had a fixed price, so its locks are taken off before the line
        // is priced in the ordinary way.
        ne_price->SetReadOnly(m_dataReadOnly);
        ne_netvalue->SetReadOnly(m_dataReadOnly);
        chk_hide_price->setChecked(false);
        cdb_unit->setEnabled(true);
        cdb_category->setEnabled(true);
        // The guard is lifted for this one call, because CategoryChanged under m_setup would leave
        // out its final steps, the list price among them. It is set again at once, since the guard
        // object still counts on it for the rest of the method.
        m_setup = false;
        if (categoryPrice)
            CategoryChanged(true);
        m_setup = true;
        // Without a category the order's labour add charge raises the price, once for the
        // labour code (outside the internal pay types).
        const int pay = m_request.payType;
        if (!categoryPrice && m_request.labourAddCharge != 0 && pay != 3 && pay != 6 && pay != 7 &&
            m_addChargedLabourCode != code) {
            // The code is remembered after the surcharge was added. Without that, choosing the
            // same labour again would raise the already raised price once more.
            ne_price->SetValue(WitemWithLabourAddCharge(ne_price->Value(), m_request.labourAddCharge));
            m_addChargedLabourCode = code;
        }
        RecomputeNet();
    }
    m_listPrice = ne_price->Value();
}

// Sets the first focus when the window is opened. A spontaneous event comes from the window
// system, for example when the window is restored, and the user's place must not be lost then.
void Tjob_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (QWidget *field = FieldOnShow())
        field->setFocus(Qt::OtherFocusReason);
}

// Picks the field the user most likely wants first. On a line that can be edited this is the kind
// if it is still open, otherwise the main field of the part or labour panel, then the quantity.
// isVisibleTo looks at the layout and not at the screen, so the answer does not depend on the
// window being shown already.
QWidget *Tjob_item_frm::FieldOnShow() const
{
    const auto usable = [this](QWidget *w) { return w && w->isVisibleTo(this) && w->isEnabled(); };
    const auto editable = [&usable](QLineEdit *e) { return usable(e) && !e->isReadOnly(); };
    if (m_dataReadOnly) {
        // What is looked at: the workers or the invoices, else the way out.
        if (m_request.viewOnly)
            return b_cancel;
        if (usable(tv_workers))
            return tv_workers;
        if (usable(tv_invoices))
            return tv_invoices;
        return b_cancel;
    }
    if (usable(cdb_witype))
        return cdb_witype;
    if (usable(p_part)) {
        if (editable(ce_part))
            return ce_part;
        // The part itself is fixed here, so the invoice number is the next thing to be entered.
        return e_inv_partnumber;
    }
    if (usable(p_labour)) {
        if (editable(e_description))
            return e_description;
        if (usable(cdb_category))
            return cdb_category;
        return m_memo;
    }
    return usable(ne_quantity) && !ne_quantity->ReadOnly() ? static_cast<QWidget *>(ne_quantity) : nullptr;
}

// Where the Tab key goes from the kind. With the supplier side in use the part is entered there,
// so the supplier comes first; a disabled part field leaves the invoice number.
QWidget *Tjob_item_frm::FirstFieldOfKind() const
{
    const int kind = Kind();
    if (kind == WitemPart || kind == WitemPartNoStock) {
        if (m_supplierSide)
            return ce_supplier;
        return ce_part->isEnabled() ? static_cast<QWidget *>(ce_part) : static_cast<QWidget *>(e_inv_partnumber);
    }
    if (kind == WitemText)
        return m_memo;
    return e_description;
}

// Watches several fields for keys and focus changes that the form wants to handle itself.
// Returning true ends the event, so the field does not see the key. Focus and popup events are
// only noted and passed on, since the controls need them for their own work.
bool Tjob_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The net value counts as well, because typing it changes the price. The price before the
    // visit has to be known to tell whether it was the user who changed it.
    if ((watched == ne_price || watched == ne_netvalue) && event->type() == QEvent::FocusIn)
        m_priceAtEnter = ne_price->Value();
    // Tabbing on from the kind goes to the first field of that kind.
    if (watched == cdb_witype && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        if (QWidget *next = FirstFieldOfKind()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // A scanner without a prefix types into the part number and ends the code with its suffix.
    if (watched == ce_part && event->type() == QEvent::KeyPress &&
        qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
        BarcodeCompletion();
        return true;
    }
    if ((watched == ce_part && event->type() == QEvent::FocusIn) ||
        ((watched == m_kindPopup || watched == m_categoryPopup) && event->type() == QEvent::Show))
        b_ok->setDefault(false);
    if (event->type() != QEvent::KeyPress)
        return TZForm::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Runs the click behind a key only if its button could be pressed. The key is used up either
    // way, so Insert or Delete does not reach the grid by another route when the button is
    // disabled.
    const auto run = [](TZButton *button, const std::function<void()> &click) {
        if (button->isEnabled() && button->isVisibleTo(button->window()))
            click();
        return true;
    };
    if (watched == tv_workers || watched == tv_invoices) {
        const bool workers = watched == tv_workers;
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
            return run(workers ? b_new_worker : b_new_invoice,
                       [this, workers] { workers ? b_new_workerClick() : b_new_invoiceClick(); });
        if (enter && key->modifiers() == Qt::ControlModifier)
            return run(workers ? b_mod_worker : b_mod_invoice,
                       [this, workers] { workers ? b_mod_workerClick() : b_mod_invoiceClick(); });
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            return run(workers ? b_del_worker : b_del_invoice,
                       [this, workers] { workers ? b_del_workerClick() : b_del_invoiceClick(); });
    }
    if ((watched == cdb_category || watched == cdb_skill) && key->key() == Qt::Key_Insert &&
        key->modifiers() == Qt::NoModifier) {
        // A disabled list ignores the key but still keeps it from going further.
        auto *box = static_cast<QComboBox *>(watched);
        if (box->isEnabled())
            ChooseCategoryOrSkill(box);
        return true;
    }
    if ((watched == cdb_category || watched == cdb_skill) && key->key() == Qt::Key_Delete &&
        key->modifiers() == Qt::NoModifier) {
        auto *box = static_cast<QComboBox *>(watched);
        if (box->isEnabled()) {
            // Emptying the category by key has to do what choosing does, so the change is passed
            // on: without a category the discount rules are dropped too. The skill needs no
            // further step.
            JobSelect(box, 0);
            UserChanged();
            if (box == cdb_category)
                CategoryChanged(true);
        }
        return true;
    }
    if (watched == cb_worker && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        QString name;
        const int chosen =
            ChooseWorker(0, QString(), false, false, &name, nullptr, nullptr, false, true, 0, QString());
        if (chosen > 0) {
            // The register may have gained a worker, so the list is filled again before the chosen
            // one is selected.
            wiFillWorkers(cb_worker);
            WsSelect(cb_worker, chosen);
        }
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Handles the keys that the focused control did not use itself; a question mark typed in a text
// field stays there and does not open the discount window.
void Tjob_item_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Question) {
        ShowDiscountInfo();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && focusWidget() == cdb_book) {
        cdb_bookInsert();
        event->accept();
        return;
    }
    // The plus key of the number pad saves a new line and asks for the next one. In the part,
    // description and memo fields a plus may be part of the text, so it is left to them. Stored
    // lines have no next line.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && m_request.itemId == 0 &&
        b_ok->isEnabled()) {
        QWidget *focus = QApplication::focusWidget();
        if (focus != ce_part && focus != e_description && focus != m_memo) {
            b_okClick(true);
            event->accept();
            return;
        }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        focusWidget() == ce_part) {
        // The part number's end of editing has looked the part up: Enter moves on to its
        // quantity rather than saving the line with the quantity it had.
        if ((m_partId > 0 || m_supplierId > 0) && ne_quantity->isVisibleTo(this) && ne_quantity->isEnabled() &&
            !ne_quantity->ReadOnly()) {
            ne_quantity->setFocus(Qt::TabFocusReason);
            ne_quantity->selectAll();
        }
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Opens the editor and opens it again for each screen switch. A switch closes the window through
// reject, so SwitchRequested has to be asked before the result is believed. The chosen orientation
// is saved in the user's profile and used the next time. True means that the line was accepted
// with OK; request.nextItem then tells whether another one is wanted.
bool EditJobWorkItem(TWorkItemEditRequest &request)
{
    request.nextItem = false;
    Tdata_mod *dm = wiDm();
    bool horizontal = dm && dm->ProfileReadBool(QStringLiteral("SERVICE"), QStringLiteral("HORIZONTAL_WORKITEM"), false);
    for (;;) {
        Tjob_item_frm w(request, horizontal, request.owner ? request.owner : QApplication::activeWindow());
        // A caller that places the editor (below a row of its list) gives its position.
        if (request.left > 0 || request.top > 0)
            w.move(request.left, request.top);
        const bool ok = w.exec() == QDialog::Accepted;
        if (!w.SwitchRequested())
            return ok;
        horizontal = !horizontal;
        if (dm)
            dm->ProfileWriteBool(QStringLiteral("SERVICE"), QStringLiteral("HORIZONTAL_WORKITEM"), horizontal);
    }
}

// Selects the code and shows its rate in one step. Code that sets the VAT should use this, so that
// WriteDraftItem, which reads the rate from its field, gets the one that belongs to the code.
void Tjob_item_frm::SelectTax(int taxId)
{
    JobSelect(cdb_tax, taxId);
    ShowTaxRate();
}

// Reads the rate from the list of codes and hides its row while no code is chosen. Hiding the row
// takes the caption along, which hiding the field alone would leave behind.
void Tjob_item_frm::ShowTaxRate()
{
    // The rate of the code chosen; a code the list does not know shows none.
    double rate = 0;
    for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_taxcode")))
        if (JobRowValue(row, {"TAX_ID", "ID"}).toInt() == JobComboId(cdb_tax))
            rate = JobRowValue(row, {"tax_value"}).toDouble();
    ne_tax_value->SetValue(rate);
    // The rate is shown while a code is chosen.
    if (auto *values = qobject_cast<QFormLayout *>(p_values->layout()))
        values->setRowVisible(ne_tax_value, JobComboId(cdb_tax) > 0);
}
