/*
 * Runs the supplier order window on a temporary copy of the order held in move_temp_head and
 * move_temp_item. Setup has that copy made or takes one over; read_head fills the head fields, and
 * reload fills the memory table q_mem behind the grid. Line edits go to the temporary rows and are
 * read back into q_mem. write_order stores the head through write_head and then has the server
 * turn the copy into the real order, while closeproc drops or keeps the copy. m_headChanged and
 * m_itemsChanged decide what is saved and asked; m_loading keeps the program's own changes from
 * counting as edits.
 */
#include "parts/supply/supordv.h"

#include "admin/mixedlog.h"
#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/customerevents.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/orderfiles/orderexport.h"
#include "parts/supply/ordervoucherkeys.h"
#include "parts/supply/suporderbuyersplit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/recordlock.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"
#include "shell/texteditordialog.h"
#include "workshop/wsdata.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

// Two separate locks: the first is taken on the id of the temporary head, the second on the id of
// the real order. An editable window opened from an order holds both, one opened on an existing
// temporary head holds only the first, and a new order gets the first when write_head creates its
// head.
const char *const kSovTempLock = "MOVE_TEMP_HEAD";
const char *const kSovOrderLock = "SUPPLIER_ORDER_HEAD";

// What a lock of the order tells whoever meets it: the order's number, and for a head
// not numbered yet (an order proposal's) the window's name and the head's id, since the
// lock is refused without one.
QString sovLockInfo(const QString &number, int headId)
{
    if (!number.trimmed().isEmpty())
        return number.trimmed();
    return PartsText(1003059, "Supplier order") + u' ' + QString::number(headId);
}

// The order's items of the temporary voucher, one of them or all; the Nissan part number
// is the article's search value of the installation's search type. A supplier abroad
// (any export type but domestic) charges no VAT: the buyer accounts for it, as on the
// receipt of its invoice.
QString sovItemsSql(bool oneItem)
{
    // The text is a template used twice: %1 is the expression behind e_part_number, %2 the filter
    // on one item or one head, %3 a test on :partsearch. The two tests exclude each other, so the
    // union returns the lines once: a blank parameter takes the branch with the article's own
    // number, any other value the branch with the search value, which falls back to the article
    // number when the article has none of that type. A line not yet written to an order has no
    // supplier_order row and comes back with order state 0.
    const QString branch = QStringLiteral(
        "select t.temp_id, t.temptype_id, t.item_no, t.art_id, a.art_number, %1 e_part_number, "
        "nvl(a.min_order_quantity, 0) min_order_quantity, case when nvl((select c.default_export_type from "
        "move_temp_head h join customer c on c.cus_id = h.customer where h.temp_head_id = t.temp_head_id), "
        "1) "
        "<> 1 then 0 else nvl(get_taxrate(a.tax_id), 0) end tax_value, case when "
        "t.art_id is null then t.memo else t.description end description, t.quantity, "
        "artunit_quantity(t.art_id, t.unit_id, t.quantity) a_quantity, t.locator, t.price, round(t.price * "
        "nvl(artunit_quantity(t.art_id, t.unit_id, t.quantity), t.quantity), :pdec) value, t.memo, "
        "t.projectguid, nvl(t.complete_quantity, 0) complete_quantity, nvl(t.reserved_quantity, 0) "
        "reserved_quantity, nvl(t.original_id, 0) original_id, t.unit_id, paramsname('ART_UNIT', :langid, "
        "t.unit_id) unitname, t.date1, t.date2, nvl(s.order_state_id, 0) order_state_id, case when t.deleted "
        "= 'y' then 'Storno' end strno, s.original_head_id, (select trim(nvl(prefix_str(w.wkf_prefix, "
        "w.wkf_year, w.wkf_serial), '') || ' ' || nvl(c.lic_plate_num, '')) from work_item wi join job j on "
        "j.job_id = wi.job_id join workform w on w.wkf_id = j.wkf_id left join car c on c.car_id = w.car_id "
        "where wi.witem_id = s.witem_id) cardata from move_temp_item t left join article a on a.art_id = "
        "t.art_id left join supplier_order s on s.supplier_order_id = t.original_id where t.temptype_id = 2 "
        "and "
        "%2 and %3");
    // The filter does not look at the deleted mark: a cancelled line is returned too, with Storno
    // in STRNO. The code that deletes all lines and the code that prints test that column
    // themselves. The caller must set the parameter that matches oneItem, :tempid or :headid.
    const QString where =
        oneItem ? QStringLiteral("t.temp_id = :tempid") : QStringLiteral("t.temp_head_id = :headid");
    // The sort is by column position: the third column of the template is item_no, so putting a
    // column before it would change the order of the lines.
    return branch.arg(QStringLiteral("a.art_number"), where, QStringLiteral("nvl(:partsearch, ' ') = ' '")) +
           QStringLiteral(" union all ") +
           branch.arg(QStringLiteral("nvl((select min(s2.searchvalue) from art_search s2 where s2.art_id = "
                                     "t.art_id and s2.searchtype_code = :searchtype), a.art_number)"),
                      where, QStringLiteral("nvl(:partsearch, ' ') <> ' '")) +
           QStringLiteral(" order by 3");
}

QString sovHeadSql()
{
    // Supplier, real order, agent and prefix are joined from the left, so a head that lacks one of
    // them is still returned. The real order's state and site come under the names
    // order_state_id_o and bsite_id, because t.* already brings columns called order_state_id and
    // site_id. The status text prefers the state of the real order and falls back to that of the
    // temporary head. date2 is the earliest delivery date among the head's lines.
    return QStringLiteral(
               "select t.*, c.cus_name, c.cus_code, c.cus_postcode, c.cus_city, c.cus_address, c.vip, "
               "c.def_transit_time, c.ksh_ico cus_ksh_ico, c.order_dep_unperm, c.inv_lang_id, trim(case when "
               "nvl(c.cus_tel, "
               "c.cus_mobil) is not null then 'T: ' || trim(nvl(c.cus_tel, '') || ' ' || nvl(c.cus_mobil, "
               "'')) end "
               "|| case when c.cus_fax is not null then ' F: ' || c.cus_fax end) cus_tel, "
               // The address box marks the phones itself, as when the supplier is chosen.
               "trim(nvl(c.cus_tel, '') || ' ' || nvl(c.cus_mobil, '') || case when c.cus_fax is not null "
               "then "
               "' Fax: ' || c.cus_fax end) cus_phones, b.order_state_id "
               "order_state_id_o, b.print_count, b.form_id, b.sprint_sequence, b.site_id bsite_id, "
               "b.order_type_id, "
               "b.order_prefix, b.order_year, b.order_serial, paramsname('ORDER_STATE', :langid, "
               "nvl(b.order_state_id, "
               "t.order_state_id)) status, u.cus_link_name || case when u.phone is not null then ' T: ' || "
               "u.phone "
               "end || case when u.pmobil is not null then ',' || u.pmobil end usr_1, ") +
           OrderIssuerColumns() +
           QStringLiteral(
               ", pref.voucher_format_id, pref.default_format_id, (select "
               "min(i.date2) from move_temp_item i where i.temp_head_id = t.temp_head_id) date2, "
               "get_next_sup_order_num(t.site_id, :brand) next_sup_order_num from move_temp_head t left "
               "join customer c on c.cus_id = t.customer left join supplier_order_head b on "
               "b.supplier_order_head_id = t.original_id left join cus_link u on u.cus_link_id = "
               "t.agent_id") +
           OrderIssuerJoins(QStringLiteral("t.usr_id")) +
           QStringLiteral(
               " left join prefix pref on pref.prefix_value = t.prefix_id where t.temp_head_id = :headid");
}

} // namespace

// Builds the widgets, their layout and the connections, and fills in nothing but default dates.
// Setup must follow before the window is run, since it decides which order is shown, whether it
// may be edited and which buttons are on.
Tsup_order_voucher_frm::Tsup_order_voucher_frm(QWidget *owner) : TOrderVoucherForm(owner)
{
    SetName(QStringLiteral("sup_order_voucher_frm"));
    setWindowTitle(PartsText(1003059, "Supplier order"));
    SetTopic(QStringLiteral("html/supordv.html"));
    Tdata_mod *dm = Tdata_mod::Instance();
    Q_head = std::make_unique<TZRpcClientDBQuery>();
    Q_item = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {Q_head.get(), Q_item.get()})
        q->SetSession(md::RegisterSession());
    // The grid shows this memory table and not the query: lines can be marked, removed or changed
    // in it, and Q_item is closed again as soon as its rows are copied.
    q_mem = std::make_unique<TZMemTable>();
    q_mem->Name = QStringLiteral("q_mem");
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_mem.get());

    const auto date = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        return d;
    };
    const auto memo = [this](const char *name, int height) {
        auto *m = new TZMemo(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setMaximumHeight(height);
        return m;
    };
    e_order_number = qiro::invoicing::NewNamedLineEdit(this, "e_order_number", true);
    e_own_order_number = qiro::invoicing::NewNamedLineEdit(this, "e_own_order_number", false);
    e_status = qiro::invoicing::NewNamedLineEdit(this, "e_status", true);
    e_sprint_serial = qiro::invoicing::NewNamedLineEdit(this, "e_sprint_serial", false);
    ce_own_data = qiro::invoicing::NewNamedLineEdit(this, "ce_own_data", true);
    DateEdit1 = date("DateEdit1");
    ZDateEdit1 = date("ZDateEdit1");
    ZDateEdit2 = date("ZDateEdit2");
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    ce_search_admin = new TZComboEdit(this);
    ce_search_admin->setObjectName(QStringLiteral("ce_search_admin"));
    Memo1 = memo("Memo1", 70);
    Memo1->setReadOnly(true);
    Memo2 = memo("Memo2", 60);
    memo_own_data = memo("memo_own_data", 70);
    memo_own_data->setReadOnly(true);
    m_footer = memo("m_footer", 50);
    ZSpb_cusevents = WsButton(this, "ZSpb_cusevents", 0, QStringLiteral("!"));
    btn_suppl_date = WsButton(this, "btn_suppl_date", 2050022, QStringLiteral("Modify"));
    b_prjsel = WsButton(this, "b_prjsel", 0, QStringLiteral("..."));
    ZSpeedButton1 = WsButton(this, "ZSpeedButton1", 0, QStringLiteral("..."));
    DbGrid1 = PartsListGrid(this, "DbGrid1", m_source.get(),
                            {{"ITEM_NO", 0, "Tételszám"},
                             {"ART_NUMBER", 0, "Cikkszám"},
                             {"DESCRIPTION", 0, "Cikk megnevezés"},
                             {"QUANTITY", 0, "Rendelt menny."},
                             {"COMPLETE_QUANTITY", 0, "Beérkezett menny."},
                             {"UNITNAME", 0, "Mértékegység"},
                             {"PRICE", 0, "Nettó ár"},
                             {"DATE1", 0, "Rendelés dátuma"},
                             {"DATE2", 0, "Szállítási határidő"},
                             {"STRNO", 0, "Sztornó"},
                             {"CARDATA", 0, "Jármű"}});
    DbGrid1->installEventFilter(this);
    Number_edit6 = WsNumEdit(this, "Number_edit6", 2);
    Number_edit7 = WsNumEdit(this, "Number_edit7", 2);
    Number_edit8 = WsNumEdit(this, "Number_edit8", 2);
    for (TZCustomNumEdit *e : {Number_edit6, Number_edit7, Number_edit8})
        e->SetReadOnly(true);
    b_mod_rec = WsButton(this, "b_mod_rec", 2050022, QStringLiteral("Modify"));
    b_deleteall = WsButton(this, "b_deleteall", 0, QStringLiteral("Összes törlése"));
    b_receipt = WsButton(this, "b_receipt", 0, QStringLiteral("Bevételezés"));
    b_send = WsButton(this, "b_send", 0, QStringLiteral("Nyomtatás/küldés"));
    b_Ok = WsButton(this, "b_Ok", 1000035, QStringLiteral("Ok"));
    b_close = WsButton(this, "b_close", 1000036, QStringLiteral("Cancel"));
    Rapidbtn = WsButton(this, "Rapidbtn", 0, QStringLiteral("Küldés a RAPID-ba"));
    b_send_sap = WsButton(this, "b_send_sap", 0, QStringLiteral("Küldés az SAP-ba"));
    b_exportlog = WsButton(this, "b_exportlog", 0, QStringLiteral("Export napló"));
    b_xls = WsButton(this, "b_xls", 1104553, QStringLiteral("&XLS file"));
    btn_sup_buyer_order_report =
        WsButton(this, "btn_sup_buyer_order_report", 0, QStringLiteral("Vevői r. bontás"));
    b_log = WsButton(this, "b_log", 0, QStringLiteral("Napló"));

    auto *head = new QFormLayout;
    head->addRow(PartsText(1003902, "Order number"), e_order_number);
    head->addRow(PartsText(0, "Dátum"), DateEdit1);
    head->addRow(PartsText(0, "Darev (saját) rendelés szám"), e_own_order_number);
    head->addRow(PartsText(0, "Állapot"), e_status);
    head->addRow(PartsText(0, "Teljesítés dátuma"), ZDateEdit1);
    auto *supplyRow = new QHBoxLayout;
    supplyRow->addWidget(ZDateEdit2, 1);
    supplyRow->addWidget(btn_suppl_date);
    head->addRow(PartsText(0, "Szállítási határidő"), supplyRow);
    head->addRow(PartsText(0, "Ügyintéző"), ce_search_admin);
    l_sprint_serial = new QLabel(PartsText(0, "Sprint sorszám"), this);
    head->addRow(l_sprint_serial, e_sprint_serial);
    auto *supplier = new QGroupBox(PartsText(0, "Szállító"), this);
    supplier->setObjectName(QStringLiteral("gb_supplier"));
    auto *supplierLayout = new QVBoxLayout(supplier);
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(ComboEdit3, 1);
    supplierRow->addWidget(ZSpb_cusevents);
    supplierLayout->addLayout(supplierRow);
    supplierLayout->addWidget(Memo1);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(Memo2, 1);
    memoRow->addWidget(b_prjsel);
    supplierLayout->addLayout(memoRow);
    auto *own = new QGroupBox(PartsText(0, "Vevő"), this);
    auto *ownLayout = new QVBoxLayout(own);
    ownLayout->addWidget(ce_own_data);
    ownLayout->addWidget(memo_own_data);
    auto *headPanel = new QWidget(this);
    // Setup finds this panel and footerGroup by their object names and uses the result directly,
    // so a name changed here must be changed there as well.
    headPanel->setObjectName(QStringLiteral("headPanel"));
    auto *top = new QHBoxLayout(headPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(head, 1);
    top->addWidget(supplier, 1);
    top->addWidget(own);
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("footerGroup"));
    auto *sums = new QHBoxLayout(footer);
    sums->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, e] : {std::pair{"Nettó", Number_edit6}, std::pair{"Áfa", Number_edit7},
                                     std::pair{"Bruttó", Number_edit8}}) {
        sums->addWidget(new QLabel(PartsText(0, caption), this));
        sums->addWidget(e);
    }
    sums->addWidget(m_footer, 1);
    sums->addWidget(ZSpeedButton1);
    auto *buttons1 = new QHBoxLayout;
    for (TZButton *b : {b_mod_rec, b_deleteall, b_receipt, b_send, Rapidbtn, b_exportlog})
        buttons1->addWidget(b);
    buttons1->addStretch(1);
    buttons1->addWidget(b_Ok);
    buttons1->addWidget(b_close);
    auto *buttons2 = new QHBoxLayout;
    for (TZButton *b : {b_send_sap, b_xls, btn_sup_buyer_order_report, b_log})
        buttons2->addWidget(b);
    buttons2->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(headPanel);
    main->addWidget(DbGrid1, 1);
    main->addWidget(footer);
    main->addLayout(buttons1);
    main->addLayout(buttons2);

    // FormCreate: nothing chosen yet, the server's day as the order date.
    if (dm)
        DateEdit1->setDate(dm->GetServerDateTime().date());
    // The completion and delivery dates start at the order date. All three are set before their
    // dateChanged signals are connected below, so the defaults do not mark the head as changed.
    ZDateEdit1->setDate(DateEdit1->date());
    ZDateEdit2->setDate(DateEdit1->date());

    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, [this] { ComboEdit3ButtonClick(); });
    // textEdited fires for typing and not for setText, so filling the box from the program does
    // not come here. Typed text no longer stands for the supplier chosen before, whose events
    // button is therefore switched off. With auto_cussearch_char at 3 the search opens as soon as
    // the box holds three characters; at 0 typing alone does not open it.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        ForgetChosenCustomer(m_supplierId, ComboEdit3, Memo1, ZSpb_cusevents);
        ZSpb_cusevents->setEnabled(false);
        headChange();
        const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
        if (autoChars > 0 && ComboEdit3->text().size() >= autoChars)
            ComboEdit3ButtonClick();
    });
    // Leaving the box with text but without a chosen supplier starts the search. The focus test
    // spares a user who is on the way to the close button from a search dialog.
    connect(ComboEdit3, &QLineEdit::editingFinished, this, [this] {
        if (m_supplierId == 0 && !ComboEdit3->text().trimmed().isEmpty() && !b_close->hasFocus())
            ComboEdit3ButtonClick();
    });
    connect(ce_search_admin, &TZCustomComboEdit::OnButtonClick, this,
            [this] { ce_search_adminButtonClick(); });
    // Typed text no longer matches the chosen agent, so the id falls to 0 until the search sets it
    // again; a head written in between is stored with agent 0.
    connect(ce_search_admin, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) {
            m_agentId = 0;
            headChange();
        }
    });
    connect(ce_search_admin, &QLineEdit::editingFinished, this, [this] {
        if (m_agentId == 0 && !ce_search_admin->text().trimmed().isEmpty() && !b_close->hasFocus())
            ce_search_adminButtonClick();
    });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_supplierId > 0)
            ShowCustomerEvents(m_supplierId);
    });
    for (QLineEdit *e : {e_own_order_number, e_status, e_sprint_serial})
        connect(e, &QLineEdit::textEdited, this, [this] { headChange(); });
    // Unlike textEdited, dateChanged and the memos' textChanged also fire when the program sets a
    // value. That is why headChange tests m_loading, and why code that fills these fields has to
    // set that flag first.
    for (QDateEdit *d : {DateEdit1, ZDateEdit1, ZDateEdit2})
        connect(d, &QDateEdit::dateChanged, this, [this] { headChange(); });
    for (TZMemo *m : {Memo2, m_footer})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { headChange(); });
    connect(b_prjsel, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(Memo2); });
    connect(ZSpeedButton1, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(m_footer); });
    // Focus moves made while the grid is being filled are ignored here; refresh calls
    // Q_itemAfterScroll itself once the final row has the focus.
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            Q_itemAfterScroll();
    });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_deleteall, &QPushButton::clicked, this, [this] { b_deleteallClick(); });
    connect(b_receipt, &QPushButton::clicked, this, [this] { b_receiptClick(); });
    connect(b_send, &QPushButton::clicked, this, [this] { b_sendClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(Rapidbtn, &QPushButton::clicked, this, [this] { RapidbtnClick(); });
    connect(b_send_sap, &QPushButton::clicked, this, [this] { b_send_sapClick(); });
    connect(b_exportlog, &QPushButton::clicked, this, [this] {
        // The server's export jobs of the order's file format.
        TPartsServices::ShowServerJobsView(this, QString(), false);
    });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(btn_sup_buyer_order_report, &QPushButton::clicked, this,
            [this] { btn_sup_buyer_order_reportClick(); });
    // The change log is offered only to a user who may read it.
    b_log->setVisible(MixedLogOffered());
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(btn_suppl_date, &QPushButton::clicked, this, [this] { btn_suppl_dateClick(); });
    resize(1100, 700);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
}

Tsup_order_voucher_frm::~Tsup_order_voucher_frm() = default;

// There are three ways in. An order id without a temporary head has the server make a copy through
// write_temp; a temporary head id is opened as it stands; with neither, an empty order starts, and
// its temporary head is created later by write_head. False means the window must not be shown: the
// data module is missing, the copy failed or the lock is held elsewhere.
bool Tsup_order_voucher_frm::Setup(const TSupplierOrderVoucherArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_tempHeadId = args.tempHeadId;
    m_headId = args.supplierOrderHeadId;
    m_editable = args.editable;
    // This disables only the head and the footer of a read-only window. The grid stays usable, and
    // the buttons below it are switched row by row in Q_itemAfterScroll, which tests m_editable
    // for those that change the order.
    findChild<QWidget *>(QStringLiteral("headPanel"))->setEnabled(m_editable);
    findChild<QWidget *>(QStringLiteral("footerGroup"))->setEnabled(m_editable);
    // This has to run before the next test: write_temp sets m_tempHeadId, so an order just copied
    // goes on through the branch that reads the head.
    if (m_headId > 0 && m_tempHeadId <= 0 && !write_temp())
        return false;
    if (m_tempHeadId <= 0) {
        e_order_number->setText(args.numberText);
        if (args.supplierId > 0) {
            m_supplierId = args.supplierId;
            DisplayCustomer(m_supplierId, 0, ComboEdit3, Memo1, ZSpb_cusevents);
        }
        m_priceKind = dm->GetSysParamInt(QStringLiteral("supplier_price"));
        // A new order starts in state 10, the only state in which read_head leaves the supplier
        // box enabled.
        m_state = 10;
        ShowStateName(m_state);
    } else {
        read_head();
        if (m_editable) {
            // The lock comes after read_head because its text needs the order number, which
            // read_head puts into the field, and the order id, which read_head may have to take
            // from the temporary head.
            m_tempLock = std::make_unique<TRecordLock>(QString::fromLatin1(kSovTempLock), m_tempHeadId,
                                                       sovLockInfo(e_order_number->text(), m_headId),
                                                       PartsText(0, "A bizonylatot más szerkeszti!"), dm);
            if (!m_tempLock->Locked())
                return false;
        }
    }
    if (m_editable) {
        // The delivery date, and the button that copies it to the lines, are open only below state
        // 30, the state b_sendClick gives an order that goes out.
        ZDateEdit2->setEnabled(m_state < 30);
        btn_suppl_date->setEnabled(ZDateEdit2->isEnabled());
    }
    // The order matters: refresh computes the sums and the button states from the rows reload has
    // put into q_mem. The change flag is cleared last, so that nothing set while the window was
    // being filled makes closing ask a question.
    reload();
    refresh();
    m_headChanged = false;
    return true;
}

// Has the server copy the order into the temporary tables and keeps the id of the copy. An
// editable window takes the lock on the order first, so it makes no copy of an order that somebody
// else is working on; the number is read only for the text of that lock.
bool Tsup_order_voucher_frm::write_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString number =
        WsRow(QStringLiteral(
                  "select prefix_str(order_prefix, order_year, order_serial) n from supplier_order_head "
                  "where supplier_order_head_id = :akt_vhead"),
              {{QStringLiteral("akt_vhead"), m_headId}})
            .value(QStringLiteral("N"))
            .toString()
            .trimmed();
    if (m_editable) {
        m_orderLock = std::make_unique<TRecordLock>(QString::fromLatin1(kSovOrderLock), m_headId,
                                                    sovLockInfo(number, m_headId),
                                                    PartsText(0, "A bizonylatot más szerkeszti!"), dm);
        if (!m_orderLock->Locked())
            return false;
    }
    const QVariantMap out =
        WsProc(QStringLiteral("READ_SUPPLIER_ORDER"),
               {{QStringLiteral("pid"), m_headId}, {QStringLiteral("puser"), dm->LoggedUserData().id}},
               {QStringLiteral("tempid")});
    const int temp = out.value(QStringLiteral("tempid")).toInt();
    // The returned id also carries the failures: 0 means the order could not be read, a negative
    // value that somebody else is editing it. Only a positive value is a temporary head.
    if (temp == 0) {
        WsMessage(1003454, QStringLiteral("A rendelés nem olvasható be!"));
        return false;
    }
    if (temp < 0) {
        WsMessage(0, QStringLiteral("A bizonylatot más szerkeszti!"));
        return false;
    }
    m_tempHeadId = temp;
    // Marks the copy as made by this window, which allows closeproc to delete it even when the
    // window is read-only.
    m_ownCopy = true;
    return true;
}

// Fills the head fields from the temporary head and derives from them the state, the price kind
// and which fields and export buttons are on. It is called again after a save, because the server
// may then have given the order a number or another state. It also clears m_headChanged, so edits
// not yet written must be stored before the call.
void Tsup_order_voucher_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    m_head = WsRow(sovHeadSql(), {{QStringLiteral("langid"), WsLangId()},
                                  {QStringLiteral("brand"), WsBrandId()},
                                  {QStringLiteral("headid"), m_tempHeadId}});
    const auto v = [this](const char *name) { return m_head.value(QString::fromLatin1(name).toUpper()); };
    // The old value is put back at the end, not false, so a call made during another load does not
    // end that load's protection early. reload and item_to_memo do the same.
    const bool loading = m_loading;
    m_loading = true;
    QString number;
    // An order that already has its own number shows that one, otherwise the number fields of the
    // temporary head are used. If the result is blank, the bare prefix is shown; write_head later
    // splits this same text back into prefix, year and serial.
    if (v("original_id").toInt() > 0 && !v("order_prefix").toString().isEmpty())
        dm->GetPrefixStr(v("order_prefix").toString(), v("order_year").toInt(), v("order_serial").toInt(),
                         number);
    else
        dm->GetPrefixStr(v("prefix_id").toString(), v("prefix_year").toInt(), v("prefix_serial").toInt(),
                         number);
    e_order_number->setText(number.trimmed().isEmpty() ? v("prefix_id").toString().trimmed() : number);
    m_supplierId = v("customer").toInt();
    ComboEdit3->setText(m_supplierId > 0 ? JoinCusCodeName(v("cus_name").toString(), v("cus_code").toString())
                                         : QString());
    ShowCusAddressText(Memo1, ZSpb_cusevents, v("cus_postcode").toString(), v("cus_address").toString(),
                       v("cus_city").toString(), v("cus_phones").toString(), QString(), QString(), QString(),
                       v("vip").toString(), QString(), QString());
    ZSpb_cusevents->setEnabled(m_supplierId > 0);
    // A date missing in the head leaves the field as it is, for a window just opened on the
    // server's day set by the constructor.
    if (v("cre_date").toDateTime().isValid())
        DateEdit1->setDate(v("cre_date").toDateTime().date());
    if (v("perform_date").toDateTime().isValid())
        ZDateEdit1->setDate(v("perform_date").toDateTime().date());
    if (v("date2").toDateTime().isValid())
        ZDateEdit2->setDate(v("date2").toDateTime().date());
    e_own_order_number->setText(v("supply_voucher").toString());
    m_ownNumberAuto = false;
    m_state = v("order_state_id").toInt();
    const QString brand = WsBrandName().toUpper();
    // For FORD, with the automatic numbering on and the state at 10, 20 or 30, an empty own number
    // is filled with the next number from the server for display only. m_ownNumberAuto makes
    // write_head store an empty value in its place, and the field is disabled further down so the
    // user cannot type over it.
    if (e_own_order_number->text().isEmpty() && brand == u"FORD" &&
        (m_state == 10 || m_state == 20 || m_state == 30) &&
        WsFlag(QStringLiteral("ford_own_sup_ordernumber_automatic"))) {
        e_own_order_number->setText(v("next_sup_order_num").toString());
        m_ownNumberAuto = true;
    }
    Memo2->setPlainText(v("memo").toString());
    m_footer->setPlainText(v("memo2").toString());
    ce_search_admin->setText(v("usr_1").toString());
    m_agentId = v("agent_id").toInt();
    // A window opened on a temporary head alone learns here which order it belongs to. The id
    // stays 0 as long as the order has not been written.
    if (m_headId <= 0)
        m_headId = v("original_id").toInt();
    e_status->setText(v("status").toString());
    ComboEdit3->setEnabled(m_editable && m_state == 10);
    e_sprint_serial->setText(v("sprint_sequence").toString());
    QAction *sprint = TMainForm::Instance()
                          ? TMainForm::Instance()->findChild<QAction *>(QStringLiteral("sprintkeszlet1"))
                          : nullptr;
    e_sprint_serial->setVisible(sprint && sprint->isVisible());
    // isVisibleTo asks whether the field would show if the window were shown. isVisible would be
    // false for every child until the window is on screen, and this code already runs before that.
    // The export log button below uses the same test.
    l_sprint_serial->setVisible(e_sprint_serial->isVisibleTo(this));
    const TSupplierOrderExportRules rules = ExportRules();
    Rapidbtn->setVisible(SupplierOrderExportVisible(rules));
    b_send_sap->setVisible(SupplierOrderSapVisible(rules));
    ApplyFordEnabling();
    b_exportlog->setVisible(Rapidbtn->isVisibleTo(this) &&
                            (rules.systemType == u"KAWASAKI" ||
                             (brand == u"HYUNDAI" && (rules.locality == u"CZ" || rules.locality == u"SK"))));
    const int priceParam = dm->GetSysParamInt(QStringLiteral("supplier_price"));
    const int orderType = v("order_type_id").toInt();
    // A supplier_price of up to 2 is used as it is. Above 2 the order type decides: types 7 and 8
    // give kind 4, the others kind 3. So a parameter of 3 gives 4 for an order of type 7 and 3 for
    // one of type 5.
    m_priceKind = priceParam > 2 ? (orderType == 7 || orderType == 8 ? 4 : 3) : priceParam;
    m_headChanged = false;
    const bool fordAuto = brand == u"FORD" && WsFlag(QStringLiteral("ford_own_sup_ordernumber_automatic"));
    e_own_order_number->setEnabled(m_state <= 79 && !fordAuto);
    m_loading = loading;
}

// Collects what the export rules need from the settings, the own site, m_state and the head last
// read. It is built anew for each use, so that it follows a state or marker changed in between.
// Before read_head has run, the order type is 0 and casco is empty.
TSupplierOrderExportRules Tsup_order_voucher_frm::ExportRules() const
{
    TSupplierOrderExportRules r;
    r.brand = WsBrandName().toUpper();
    r.locality = WsStr(QStringLiteral("locality_version")).toUpper();
    r.systemType = WsStr(QStringLiteral("SYSTEM_TYPE")).toUpper();
    r.systemTypeNumber = WsInt(QStringLiteral("SYSTEM_TYPE"));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        r.mainDealerCode = !dm->OwnSiteData().main_dealer_code.trimmed().isEmpty();
    r.anyOrderToBcm = WsFlag(QStringLiteral("any_sorder_to_bcm"));
    r.qiroConnect = WsFlag(QStringLiteral("qiroconnect_enabled"));
    r.orderState = m_state;
    r.orderType = m_head.value(QStringLiteral("ORDER_TYPE_ID")).toInt();
    r.casco = m_head.value(QStringLiteral("CASCO")).toString().trimmed().toUpper();
    return r;
}

// Acts for the FORD brand only. The marker R in casco leaves Rapidbtn on and switches b_send_sap
// off, S does the reverse, and an empty marker keeps both on. set_status puts a new marker into
// m_head, so this can follow it without reading the head again.
void Tsup_order_voucher_frm::ApplyFordEnabling()
{
    const TSupplierOrderExportRules r = ExportRules();
    if (r.brand != u"FORD")
        return;
    // An order goes to exactly one of the two channels.
    Rapidbtn->setEnabled(r.casco != u"S");
    b_send_sap->setEnabled(r.casco != u"R");
}

// Changes only the text shown; the callers set m_state themselves.
void Tsup_order_voucher_frm::ShowStateName(int state)
{
    QString name;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QStringLiteral("ORDER_STATE"), state, 0, QString(), false, name);
    e_status->setText(name);
}

// Replaces the rows of q_mem with the lines the server holds in the temporary voucher. The field
// definitions are cleared too, so the structure is built anew from the query. Changes made only in
// q_mem are lost: a cancelled line taken out for printing, for example, comes back with its Storno
// mark. Call refresh afterwards for the sums, the focus and the buttons.
void Tsup_order_voucher_frm::reload()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool loading = m_loading;
    m_loading = true;
    q_mem->Close();
    q_mem->FieldDefs().Clear();
    q_mem->ClearFields();
    Q_item->Close();
    Q_item->SetSql({sovItemsSql(false)});
    md::SetRegisterParam(*Q_item, QStringLiteral("langid"), WsLangId());
    md::SetRegisterParam(*Q_item, QStringLiteral("headid"), m_tempHeadId);
    md::SetRegisterParam(*Q_item, QStringLiteral("pdec"),
                         dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    // Only blank or not blank counts here: for NISSAN the y selects the branch of the query that
    // shows the search value, for other brands the empty text selects the one with the article
    // number.
    md::SetRegisterParam(*Q_item, QStringLiteral("partsearch"),
                         WsBrandName().toUpper() == u"NISSAN" ? QStringLiteral("y") : QString());
    md::SetRegisterParam(*Q_item, QStringLiteral("searchtype"),
                         WsStr(QStringLiteral("def_e_partnumber_type")));
    try {
        Q_item->Open();
        CopyRecordToMemData(Q_item.get(), q_mem.get(), false);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    Q_item->Close();
    // When the query failed, the error has been shown and the table is opened empty, so the code
    // that follows still finds an open table.
    if (!q_mem->Active())
        q_mem->Open();
    q_mem->First();
    if (DbGrid1->RowCount() > 0)
        DbGrid1->SetFocusedRowIndex(0);
    m_loading = loading;
}

// Brings a single line of q_mem up to date from its temporary row, which is cheaper than a reload
// and leaves the other rows alone. Use it after something has changed that row on the server; an
// id the query does not find leaves q_mem unchanged.
void Tsup_order_voucher_frm::item_to_memo(int itemId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery one;
    one.SetSession(md::RegisterSession());
    one.SetSql({sovItemsSql(true)});
    md::SetRegisterParam(one, QStringLiteral("langid"), WsLangId());
    md::SetRegisterParam(one, QStringLiteral("tempid"), itemId);
    md::SetRegisterParam(one, QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    md::SetRegisterParam(one, QStringLiteral("partsearch"),
                         WsBrandName().toUpper() == u"NISSAN" ? QStringLiteral("y") : QString());
    md::SetRegisterParam(one, QStringLiteral("searchtype"), WsStr(QStringLiteral("def_e_partnumber_type")));
    const bool loading = m_loading;
    m_loading = true;
    one.Open();
    if (one.RecordCount() > 0) {
        // Locate tells whether the table already holds the line and moves to it if so; the copy is
        // told the opposite, that is, whether the line is new.
        const bool known = q_mem->Locate(QStringLiteral("TEMP_ID"), itemId, 0);
        CopyRecordToMemData(&one, q_mem.get(), !known);
    }
    m_loading = loading;
}

// Recomputes the sums, puts the focus back on the line in m_currentItem and then sets the buttons
// once. m_loading holds back the focus signal meanwhile, which would otherwise overwrite
// m_currentItem with a row passed on the way. It ends with the flag false whatever it was before,
// so it belongs after a load and not inside one.
void Tsup_order_voucher_frm::refresh()
{
    m_loading = true;
    v_sum();
    if (m_currentItem > 0) {
        const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
        for (int row = 0; id && row < DbGrid1->RowCount(); ++row)
            if (q_mem->ValueAt(DbGrid1->RowPosition(row), id).toInt() == m_currentItem)
                DbGrid1->SetFocusedRowIndex(row);
    }
    m_loading = false;
    Q_itemAfterScroll();
}

// Adds up price times quantity unrounded, rounds net and VAT once at the end, and shows the sum of
// the two rounded values as gross. With two decimals, three lines of one piece at 0.333 and 27
// percent give a net of 0.999, shown as 1.00, a VAT of 0.26973, shown as 0.27, and a gross of
// 1.27. Rounding each line first would give a net of 0.99.
void Tsup_order_voucher_frm::v_sum()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    double net = 0, vat = 0;
    if (q_mem->Active()) {
        const TField *price = q_mem->FindField(QStringLiteral("PRICE"));
        const TField *quantity = q_mem->FindField(QStringLiteral("QUANTITY"));
        const TField *tax = q_mem->FindField(QStringLiteral("TAX_VALUE"));
        // Cancelled rows count like the others.
        for (int row = 0; price && quantity && tax && row < q_mem->RecordCount(); ++row) {
            const double line =
                q_mem->ValueAt(row, price).toDouble() * q_mem->ValueAt(row, quantity).toDouble();
            net += line;
            vat += line * q_mem->ValueAt(row, tax).toDouble() / 100;
        }
    }
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    net = Tdata_mod::RoundDecimals(decimals, net);
    vat = Tdata_mod::RoundDecimals(decimals, vat);
    Number_edit6->SetValue(net);
    Number_edit7->SetValue(vat);
    Number_edit8->SetValue(net + vat);
}

// Makes the focused line the current one and decides which buttons apply to it. Two states are
// involved: rowState belongs to the line's own row in supplier_order and is 0 for a line not yet
// written, m_state belongs to the whole order. An empty grid gives item id 0, which switches off
// the buttons that need a line.
void Tsup_order_voucher_frm::Q_itemAfterScroll()
{
    if (m_loading)
        return;
    m_currentItem = RowValue("temp_id").toInt();
    const bool item = m_currentItem > 0;
    const int rowState = RowValue("order_state_id").toInt();
    // Lines up to state 20, new ones with state 0 included, can be changed in any editable window.
    // Above 20 and below 80 the setting modify_supplier_order is needed as well, and from 80 on
    // the button stays off. A line in state 30, for example, opens only with that setting.
    b_mod_rec->setEnabled(
        m_editable && item &&
        (rowState <= 20 || (rowState < 80 && WsFlag(QStringLiteral("modify_supplier_order")))));
    // The receipt is chosen among the part's stock movements, which only a user with the
    // stock query right may see; anyone else is pointed to the receipt on the supplier's invoice.
    const bool movesSeen = HasRight(QStringLiteral("store_inf"), false);
    // Only a line in state 30 or above that still expects goods can be received: 10 ordered and 4
    // received leaves the button on, 10 of 10 switches it off.
    b_receipt->setEnabled(movesSeen && m_editable && item && rowState >= 30 &&
                          RowValue("quantity").toDouble() > RowValue("complete_quantity").toDouble());
    b_receipt->setToolTip(movesSeen ? QString()
                                    : PartsText(9853120, "A rendelés a szállítói számlán vételezhető be: Számlák › "
                                                         "Új › BSZ › \"Nyitott rendelések\"."));
    // Saving needs a line in focus, so an order without lines cannot be confirmed, and a head
    // state of at most 70. Deleting all lines is tied to the same condition.
    b_Ok->setEnabled(m_editable && item && m_state <= 70);
    b_deleteall->setEnabled(m_editable && b_Ok->isEnabled());
    b_send->setEnabled(item);
    btn_sup_buyer_order_report->setEnabled(m_headId > 0);
    b_log->setEnabled(RowValue("original_id").toInt() > 0);
}

void Tsup_order_voucher_frm::headChange()
{
    if (!m_loading)
        m_headChanged = true;
}

void Tsup_order_voucher_frm::ComboEdit3ButtonClick()
{
    // The choice goes into a copy first, so m_supplierId and the change flag are touched only when
    // the user confirms a supplier.
    int chosen = m_supplierId;
    if (ChooseCustomer(chosen, ComboEdit3, Memo1, ZSpb_cusevents)) {
        m_supplierId = chosen;
        m_headChanged = true;
    }
}

void Tsup_order_voucher_frm::ce_search_adminButtonClick()
{
    QString name;
    const int chosen = ChooseWorker(0, ce_search_admin->text(), false, false, &name, nullptr, nullptr, false,
                                    false, 0, QString());
    // A cancelled choice or the agent already set changes nothing, so the head is not marked as
    // changed.
    if (chosen > 0 && chosen != m_agentId) {
        m_loading = true;
        ce_search_admin->setText(name);
        m_loading = false;
        m_agentId = chosen;
        m_headChanged = true;
    }
}

// Passes the focused line to the shared item dialog and, after a change, reads the line back from
// the temporary voucher. The new values are not taken from the request, so the display relies on
// the dialog having stored them in the temporary row.
void Tsup_order_voucher_frm::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_mod_rec->isEnabled())
        return;
    TSupplierOrderItemEdit request;
    request.owner = this;
    request.tempHeadId = m_tempHeadId;
    request.itemNo = RowValue("item_no").toInt();
    request.itemId = m_currentItem;
    request.quantityEditable = true;
    request.supplyDate = RowValue("date2").toDateTime().date();
    request.orderDate = RowValue("date1").toDateTime().date();
    request.locator = RowValue("locator").toString();
    request.projectGuid = RowValue("projectguid").toString();
    request.memo = RowValue("memo").toString();
    request.partText =
        RowValue("art_number").toString() + QLatin1Char(' ') + RowValue("description").toString();
    request.articleId = RowValue("art_id").toInt();
    // A line without an article, such as one that carries only text, reports a free stock of 0
    // without asking for it.
    request.freeStock = request.articleId > 0 ? dm->GetPartFreeStock(request.articleId) : 0;
    // The part of the order still to come: 10 ordered and 4 received gives 6.
    request.openQuantity = RowValue("quantity").toDouble() - RowValue("complete_quantity").toDouble();
    request.minimumOrderQuantity = RowValue("min_order_quantity").toDouble();
    request.quantity = RowValue("quantity").toDouble();
    request.price = RowValue("price").toDouble();
    request.supplierPriceKind = m_priceKind;
    request.orderState = m_state;
    request.unitId = RowValue("unit_id").toInt();
    request.orderRowId = RowValue("original_id").toInt();
    if (!TPartsServices::EditSupplierOrderItem(request) || !request.changed)
        return;
    // So far the change is only in the temporary voucher. The flag makes closeproc ask before
    // dropping it and b_sendClick write the order before printing.
    m_itemsChanged = true;
    b_Ok->setEnabled(true);
    item_to_memo(m_currentItem);
    refresh();
    DbGrid1->setFocus();
}

bool Tsup_order_voucher_frm::MayAddItems() const
{
    // Lines are added while the order is still being recorded, as the item dialog changes the
    // part only then.
    return m_editable && m_state <= 20;
}

// Adds lines through the item dialog, one per round, until the user cancels, the dialog returns no
// item id or no further line is asked for. Lines added in earlier rounds stay when a later round
// is cancelled.
void Tsup_order_voucher_frm::NewItem()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !MayAddItems())
        return;
    // A new order gets its temporary head (and its lock) with its first line.
    if (m_tempHeadId <= 0 && !write_head())
        return;
    for (;;) {
        TSupplierOrderItemEdit request;
        request.owner = this;
        request.tempHeadId = m_tempHeadId;
        request.newItem = true;
        request.quantityEditable = true;
        request.itemNo = 1;
        const TField *number = q_mem->Active() ? q_mem->FindField(QStringLiteral("ITEM_NO")) : nullptr;
        for (int row = 0; number && row < q_mem->RecordCount(); ++row)
            request.itemNo = std::max(request.itemNo, q_mem->ValueAt(row, number).toInt() + 1);
        request.orderDate = DateEdit1->date();
        request.supplyDate = ZDateEdit2->date();
        request.supplierPriceKind = m_priceKind;
        request.orderState = m_state;
        if (!TPartsServices::EditSupplierOrderItem(request) || request.itemId <= 0)
            break;
        m_itemsChanged = true;
        // Setting the current item before refresh is what puts the focus on the line just added.
        m_currentItem = request.itemId;
        // Read again: the first line of a new order also brings the grid's columns.
        reload();
        refresh();
        if (!request.addNext)
            break;
    }
    DbGrid1->setFocus();
}

// Marks the temporary row as deleted and shows the same in q_mem. A line that already belongs to a
// written order beyond state 10 stays in the table with the Storno mark; any other is taken out of
// it. The update commits at once, so leaving the window without saving undoes it by dropping the
// temporary copy, not by a rollback.
void Tsup_order_voucher_frm::delete_item(int itemId)
{
    WsExec(
        QStringLiteral("begin update move_temp_item set deleted = 'y' where temp_id = :item; commit; end;"),
        {{QStringLiteral("item"), itemId}});
    if (!q_mem->Locate(QStringLiteral("TEMP_ID"), itemId, 0))
        return;
    if (RowValue("original_id").toInt() > 0 && m_state != 10) {
        q_mem->Edit();
        q_mem->FieldByName(QStringLiteral("STRNO"))->SetValue(QStringLiteral("Storno"));
        q_mem->Post();
    } else {
        q_mem->Delete();
    }
}

void Tsup_order_voucher_frm::b_deleteallClick()
{
    if (!b_deleteall->isEnabled() || !WsAsk(1003451, QStringLiteral("Biztosan törli az összes tételt?")))
        return;
    // Only lines still open are cancelled: more ordered than received, and no Storno mark yet. So
    // a line with 4 of 10 received goes, one with 10 of 10 stays. The ids are collected before
    // anything is deleted, because delete_item can remove records from q_mem and the remaining
    // positions would shift under the loop.
    QList<int> ids;
    const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
    const TField *q = q_mem->FindField(QStringLiteral("QUANTITY"));
    const TField *done = q_mem->FindField(QStringLiteral("COMPLETE_QUANTITY"));
    const TField *storno = q_mem->FindField(QStringLiteral("STRNO"));
    for (int row = 0; id && q && done && storno && row < DbGrid1->RowCount(); ++row) {
        const int position = DbGrid1->RowPosition(row);
        if (q_mem->ValueAt(position, q).toDouble() > q_mem->ValueAt(position, done).toDouble() &&
            q_mem->ValueAt(position, storno).toString().isEmpty())
            ids << q_mem->ValueAt(position, id).toInt();
    }
    // Removing records can move the focus; with the flag set, Q_itemAfterScroll does not run for
    // each of the rows in between.
    m_loading = true;
    for (int item : ids)
        delete_item(item);
    m_loading = false;
    // With no current item, refresh does not look for a line that has just been cancelled and
    // leaves the focus where reload put it.
    m_currentItem = 0;
    m_itemsChanged = true;
    b_Ok->setEnabled(true);
    reload();
    refresh();
}

// Lets the user choose one of the part's stock movements with this supplier and has the server
// book it on the order line. The call works on the real line and commits at once; it does not wait
// for Ok.
void Tsup_order_voucher_frm::b_receiptClick()
{
    if (!b_receipt->isEnabled())
        return;
    TArticleStoreMovesRequest request;
    request.owner = this;
    request.articleId = RowValue("art_id").toInt();
    request.partNumber = RowValue("art_number").toString();
    request.partName = RowValue("description").toString();
    request.customerId = m_supplierId;
    request.moveTypes = {QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"),
                         QStringLiteral("19")};
    request.placeTypes = QStringLiteral("1,2,15");
    request.chooseMode = true;
    if (TPartsServices::ShowArticleStoreMoves(request) && !request.chosen.isEmpty()) {
        WsProc(QStringLiteral("UPDATE_SUPPLIER_ORDER"),
               {{QStringLiteral("pid"), RowValue("original_id").toInt()},
                {QStringLiteral("pstoremove_id"), request.chosen.first()},
                {QStringLiteral("part_id"), QVariant()},
                {QStringLiteral("pQUANTITY"), 0},
                {QStringLiteral("pUNIT_ID"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
        // The received quantity as the server now holds it.
        const QVariantMap row =
            WsRow(QStringLiteral("select complete_quantity, order_state_id from supplier_order "
                                 "where supplier_order_id = :s"),
                  {{QStringLiteral("s"), RowValue("original_id").toInt()}});
        // The received quantity is copied into the temporary row as well, because item_to_memo
        // reads it from there and not from the real order line. Without this the grid and the
        // receipt button would go on showing the old quantity.
        WsExec(QStringLiteral(
                   "begin update move_temp_item set complete_quantity = :q where temp_id = :t; commit; end;"),
               {{QStringLiteral("q"), row.value(QStringLiteral("COMPLETE_QUANTITY"))},
                {QStringLiteral("t"), m_currentItem}});
        item_to_memo(m_currentItem);
    }
    refresh();
}

// Gives all lines of the order the delivery date of the head. One update changes the temporary
// rows, and the loop repeats it in q_mem, which saves a reload.
void Tsup_order_voucher_frm::btn_suppl_dateClick()
{
    if (!btn_suppl_date->isEnabled() || m_tempHeadId <= 0)
        return;
    const QDateTime day = ZDateEdit2->date().startOfDay();
    WsExec(QStringLiteral(
               "begin update move_temp_item set date2 = :pdate where temp_head_id = :headid; commit; end;"),
           {{QStringLiteral("pdate"), day}, {QStringLiteral("headid"), m_tempHeadId}});
    // The loop below moves the table to its end, so the current line is remembered here and looked
    // up again afterwards. The guard switches the controls back on after that, and also if a step
    // throws, so the grid is not left frozen.
    const int current = m_currentItem;
    q_mem->DisableControls();
    const auto resume = qScopeGuard([this] { q_mem->EnableControls(); });
    for (q_mem->First(); !q_mem->Eof(); q_mem->Next()) {
        q_mem->Edit();
        q_mem->FieldByName(QStringLiteral("DATE2"))->SetValue(day);
        q_mem->Post();
    }
    q_mem->Locate(QStringLiteral("TEMP_ID"), current, 0);
}

// The change log is kept per order line and is found by the id of the real line, which is why the
// button is off for lines not written yet.
void Tsup_order_voucher_frm::b_logClick()
{
    const QString number = RowValue("art_number").toString();
    ShowMixedLog(QStringLiteral("SUPPLIER_ORDER"), RowValue("original_id").toInt(),
                 (number + QLatin1Char(' ') + RowValue("description").toString()).trimmed());
}

void Tsup_order_voucher_frm::b_xlsClick()
{
    ShowGridExportPrint(this, DbGrid1, windowTitle(), windowTitle(), true, true);
}

void Tsup_order_voucher_frm::btn_sup_buyer_order_reportClick()
{
    if (m_headId > 0)
        ShowSupplierOrderBuyerSplit(this, m_headId, e_order_number->text(), false);
}

// Stores the head fields in the temporary head, creating it for a new order; the real order is not
// touched. It returns false without writing when the order number cannot be split or no supplier
// is chosen, and the callers then stop, so that nothing is saved, sent or closed on a head that
// was refused.
bool Tsup_order_voucher_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_order_number->text().trimmed(), prefix, year, serial, true))
        return false;
    if (m_supplierId <= 0) {
        WsMessage(0, QStringLiteral("Nem adott szállítót!"));
        if (ComboEdit3->isEnabled() && ComboEdit3->isVisible())
            ComboEdit3->setFocus();
        return false;
    }
    TMoveTempHead h;
    h.memo = Memo2->toPlainText();
    h.memo2 = m_footer->toPlainText();
    h.agentId = m_agentId;
    h.orderStateId = m_state;
    h.originalId = m_headId;
    h.customer = m_supplierId;
    h.prefix = prefix;
    // A number without a year, such as the bare prefix of an order not numbered yet, gets the
    // default year of the settings.
    h.prefixYear = year > 0 ? year : dm->IniFileValues().default_year;
    h.prefixSerial = serial;
    if (DateEdit1->date().isValid())
        h.creDate = DateEdit1->date().startOfDay();
    h.performDate = ZDateEdit1->date().startOfDay();
    h.supplyVoucher = m_ownNumberAuto ? QString() : e_own_order_number->text().trimmed();
    h.pexport = 1;
    h.siteId = dm->OwnSiteData().id;
    // This has to be noted before the write, which fills m_tempHeadId. Only a head created here
    // still needs its lock; an existing one was locked in Setup.
    const bool isNew = m_tempHeadId <= 0;
    if (!dm->WriteMoveTempHead(m_tempHeadId, dm->LoggedUserData().id, h))
        return false;
    if (isNew && m_tempHeadId > 0 && m_editable)
        m_tempLock = std::make_unique<TRecordLock>(QString::fromLatin1(kSovTempLock), m_tempHeadId,
                                                   sovLockInfo(e_order_number->text(), m_headId),
                                                   PartsText(0, "A bizonylatot más szerkeszti!"), dm);
    return true;
}

// Turns the temporary voucher into the real order: the head is stored first, because the server
// procedure is given only the id of the temporary head and reads the rest there. With finish the
// procedure is told to delete the temporary voucher, as for Ok. Without it the window goes on
// working with the same copy, as printing and exporting need.
bool Tsup_order_voucher_frm::write_order(bool finish)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !write_head())
        return false;
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("WRITE_SUPPLIER_ORDER"),
                     {{QStringLiteral("pid"), m_tempHeadId},
                      {QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("psite"), dm->OwnSiteData().id},
                      {QStringLiteral("ptype"), 5},
                      {QStringLiteral("delete_temp"), finish ? QVariant(QStringLiteral("y")) : QVariant()},
                      {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}},
                     {QStringLiteral("headid")});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // An error with code -20900 is shown to the user as a message and the method returns
        // false, so the window stays open with the data. Any other error is passed on to the
        // caller.
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QStringLiteral("%s"));
        return false;
    }
    // The first write gives a new order its id; an order that already has one keeps it.
    if (m_headId <= 0)
        m_headId = out.value(QStringLiteral("headid")).toInt();
    if (finish) {
        // The temporary voucher no longer exists at this point, so its lock and id are given up
        // too. The id of 0 also keeps closeproc from asking about unsaved changes.
        if (m_tempLock)
            m_tempLock->Release();
        m_tempHeadId = 0;
        if (m_orderLock)
            m_orderLock->Release();
    }
    m_itemsChanged = false;
    return true;
}

// Sets the state of the real order on the server and commits at once, without going through the
// temporary voucher. An empty marker or send text is passed as null. m_state and the state shown
// in the window are left to the caller.
bool Tsup_order_voucher_frm::set_status(int state, const QString &marker, const QString &send)
{
    WsProc(QStringLiteral("SET_SUPPLIER_ORDER_STATUS"),
           {{QStringLiteral("headid"), m_headId},
            {QStringLiteral("pstatus"), state},
            {QStringLiteral("PORDER_TYPE_ID"), m_head.value(QStringLiteral("ORDER_TYPE_ID"))},
            {QStringLiteral("psend"), send.isEmpty() ? QVariant() : QVariant(send)},
            {QStringLiteral("psended_to_manufacturer"), marker.isEmpty() ? QVariant() : QVariant(marker)},
            {QStringLiteral("pcommit"), QStringLiteral("y")}});
    // The marker is kept in the head already read, where ExportRules looks for it, so the buttons
    // can follow without another query.
    if (!marker.isEmpty())
        m_head.insert(QStringLiteral("CASCO"), marker);
    m_statusSet = true;
    return true;
}

// Saves, sends and prints in one press. Unsaved changes are written with the state raised to 30,
// cancelled lines are taken out of q_mem, and the rest is printed. If the print does not take
// place, the state this press has raised is set back.
void Tsup_order_voucher_frm::b_sendClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_send->isEnabled())
        return;
    const int itemNo = RowValue("item_no").toInt();
    // Kept for the end of the method, where an order that was not printed returns to the state it
    // had before this press.
    const int stateBefore = m_state;
    q_mem->DisableControls();
    // The grid draws again whichever way the print ends.
    const auto resume = qScopeGuard([this, itemNo] {
        q_mem->Locate(QStringLiteral("ITEM_NO"), itemNo, 0);
        q_mem->EnableControls();
    });
    // The write is skipped only when nothing has changed and the order is already at 30 or above.
    // The state is raised before the write because write_head takes it from m_state.
    if (m_headChanged || m_itemsChanged || m_state < 30) {
        const bool below30 = m_state < 30;
        const int before = m_state;
        if (below30)
            m_state = 30;
        // A refused write leaves the order in its state: the next press writes it again
        // instead of printing an order the server never got.
        if ((m_headChanged && !write_head()) || ((m_itemsChanged || below30) && !write_order(false))) {
            m_state = before;
            return;
        }
        m_saved = true;
        // After the write the head is read again for the number and state it now has, which also
        // clears the change flag.
        read_head();
    }
    // Cancelled rows are not printed.
    const TField *storno = q_mem->FindField(QStringLiteral("STRNO"));
    // Deleting a record leaves the table on the one that follows, so Next is called only for rows
    // that stay; calling it in both cases would skip the row after each deleted one. The rows
    // leave q_mem only and remain in the temporary voucher.
    for (q_mem->First(); storno && !q_mem->Eof();) {
        if (q_mem->FieldByName(QStringLiteral("STRNO"))->AsString() == u"Storno")
            q_mem->Delete();
        else
            q_mem->Next();
    }
    if (q_mem->RecordCount() == 0) {
        WsMessage(1004865, QStringLiteral("Nincs nyomtatható tétel."));
        return;
    }
    // The block above raises every state below 30, so the state can be 20 here only when read_head
    // has just brought it back from the server. A user with the sending right then has the order
    // sent explicitly, with psend set to y.
    if (m_state == 20 && dm->CheckRight(QStringLiteral("supplier_order_send"))) {
        if (!write_head() || !set_status(30, QString(), QStringLiteral("y")))
            return;
        m_state = 30;
        ShowStateName(30);
        reload();
        refresh();
    }
    // An order the user did not print (the print dialog cancelled, no printer) has not gone
    // out: this press takes its sending back.
    if (!PrintOrderNow() && stateBefore < 30 && m_state == 30 && m_headId > 0) {
        // The print in the condition runs whatever the states are; only its failure together with
        // a state raised by this press leads here. An order at 20 goes to 30 and back to 20, one
        // that was already at 30 stays there. A state of 0 from before is replaced by 10.
        set_status(stateBefore > 0 ? stateBefore : 10, QString(), QString());
        m_state = stateBefore > 0 ? stateBefore : 10;
        ShowStateName(m_state);
        reload();
        refresh();
    }
}

// Builds the print head from a fresh read of the temporary head, so head edits must be written
// before the call. The lines are printed as they stand in q_mem, which is why the caller takes the
// cancelled ones out first. The result tells whether the order was printed.
bool Tsup_order_voucher_frm::PrintOrderNow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_printedBefore && m_lastPrint)
        read_head();
    const QVariantMap h = WsRow(sovHeadSql(), {{QStringLiteral("langid"), WsLangId()},
                                               {QStringLiteral("brand"), WsBrandId()},
                                               {QStringLiteral("headid"), m_tempHeadId}});
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    TOrderHeadRec r;
    // The supplier's own invoice language is used if there is one. Otherwise the default index of
    // the program is raised by one, so index 0 becomes language 1.
    r.printLanguage = v("inv_lang_id").toInt() > 0 ? v("inv_lang_id").toInt() : dm->GetDefLangIndex() + 1;
    r.memo = v("memo").toString();
    r.customerOwnNumber = v("supply_voucher").toString();
    r.orderDate = v("cre_date").toDateTime();
    // The same rule as in read_head: the order's own number once it has one, until then the number
    // fields of the temporary head. Printout and window therefore show the same number.
    const bool written = v("original_id").toInt() > 0 && !v("order_prefix").toString().isEmpty();
    r.prefix = (written ? v("order_prefix") : v("prefix_id")).toString().trimmed();
    r.year = (written ? v("order_year") : v("prefix_year")).toInt();
    r.serial = (written ? v("order_serial") : v("prefix_serial")).toInt();
    r.customerName = v("cus_name").toString();
    r.customerCity = v("cus_city").toString();
    r.customerZip = v("cus_postcode").toString();
    r.customerStreet = v("cus_address").toString();
    r.customerPhone = v("cus_tel").toString();
    r.layoutId = v("form_id").toInt();
    SetOrderOwnSite(r, dm->OwnSiteData());
    r.adviserName = v("usr_1").toString();
    r.issuedBy = v("cus_link_name").toString();
    r.contactPersonNumber = v("cus_link_person_number").toString();
    r.prefixFormatId =
        v("voucher_format_id").toInt() > 0 ? v("voucher_format_id").toInt() : v("default_format_id").toInt();
    // An order of no type prints as a plain supplier order.
    r.orderType = v("order_type_id").toInt() > 0 ? v("order_type_id").toInt() : 5;
    r.footerMemo = v("memo2").toString();
    r.maskPartNumbers = false;
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *copies = lookups ? lookups->GetCopyTextDS(v("prefix_id").toString()) : nullptr;
    m_lastPrint = PrintOrder(r, q_mem.get(), copies ? copies->DataSet() : nullptr, m_headId,
                             Number_edit6->Value(), 0, 0, false, false);
    m_printedBefore = true;
    return m_lastPrint;
}

// Writes the order and hands it to the export channel that ExportRules leads to. The write comes
// first because the export works with the id of the real order, which a new order gets only then.
// The temporary voucher is kept, so the window can be used further.
void Tsup_order_voucher_frm::RapidbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("supplier_order_send")))
        return;
    const TSupplierOrderExportRules rules = ExportRules();
    // For FORD in the SK version an empty own number is filled from the voucher number before the
    // write, since write_head reads that field. With system type 4 six characters are taken from
    // the fourth on, so ABC1234567 gives 123456; otherwise the whole number is used.
    if (rules.brand == u"FORD" && rules.locality == u"SK" && e_own_order_number->text().trimmed().isEmpty()) {
        const QString number = e_order_number->text();
        e_own_order_number->setText(rules.systemTypeNumber == 4 ? number.mid(3, 6) : number.trimmed());
    }
    if (!write_order(false))
        return;
    const TSupplierOrderChannel channel = SupplierOrderChannel(rules);
    if (channel == TSupplierOrderChannel::None)
        return;
    TSupplierOrderExport request;
    request.owner = this;
    request.channel = channel;
    request.supplierOrderHeadId = m_headId;
    request.orderType = rules.orderType;
    request.orderNumber = e_own_order_number->text().trimmed();
    request.voucherNumber = e_order_number->text().trimmed();
    request.dateText = DateEdit1->date().toString(QStringLiteral("yyyy.MM.dd"));
    request.items = q_mem.get();
    bool exported = false;
    {
        // The export walks the table the grid is showing, so the controls are off meanwhile. The
        // inner block ends this before the code below loads the grid again.
        q_mem->DisableControls();
        const auto resume = qScopeGuard([this] { q_mem->EnableControls(); });
        exported = ExportSupplierOrder(request);
    }
    // The Suzuki file, the server exports and the portal leave the window as it is.
    if (!exported || channel == TSupplierOrderChannel::Suzuki || channel == TSupplierOrderChannel::Portal)
        return;
    // For these two channels the state and order number are read back from the real order, not
    // from the temporary head, and shown as the server now holds them. The button is then switched
    // off, so this window does not export the order a second time.
    if (channel == TSupplierOrderChannel::Kawasaki || channel == TSupplierOrderChannel::CzHyundai) {
        const QVariantMap h =
            WsRow(QStringLiteral("select order_state_id, paramsname('ORDER_STATE', :langid, "
                                 "order_state_id) status, rapid_ord_num from supplier_order_head "
                                 "where supplier_order_head_id = :o"),
                  {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("o"), m_headId}});
        e_own_order_number->setText(h.value(QStringLiteral("RAPID_ORD_NUM")).toString());
        m_state = h.value(QStringLiteral("ORDER_STATE_ID")).toInt();
        e_status->setText(h.value(QStringLiteral("STATUS")).toString());
        Rapidbtn->setEnabled(false);
        return;
    }
    e_own_order_number->setText(request.orderNumber);
    if (m_state == 20) {
        m_state = 30;
        ShowStateName(30);
        reload();
        refresh();
    }
    Rapidbtn->setEnabled(false);
    // FORD keeps on the order which way it went: R stands for this export. ApplyFordEnabling then
    // switches the SAP button off.
    if (rules.brand == u"FORD") {
        set_status(m_state, QStringLiteral("R"), QString());
        ApplyFordEnabling();
    }
}

// Exports the order through the SAP channel. Only a successful export stores the marker S, with
// the state unchanged, and for FORD ApplyFordEnabling then switches the other export button off.
void Tsup_order_voucher_frm::b_send_sapClick()
{
    TSupplierOrderExport request;
    request.owner = this;
    request.channel = TSupplierOrderChannel::Sap;
    request.supplierOrderHeadId = m_headId;
    request.orderNumber = e_own_order_number->text().trimmed();
    request.items = q_mem.get();
    if (ExportSupplierOrder(request))
        set_status(m_state, QStringLiteral("S"), QString());
    ApplyFordEnabling();
}

// Deletes the temporary voucher and releases both locks. The server is also given the order id, or
// null when the order was never written.
void Tsup_order_voucher_frm::clear_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    WsProc(QStringLiteral("DELETEMOVETEMP"),
           {{QStringLiteral("tempid"), m_tempHeadId},
            {QStringLiteral("sorder"), m_headId > 0 ? QVariant(m_headId) : QVariant()},
            {QStringLiteral("border"), QVariant()},
            {QStringLiteral("ptender"), QVariant()},
            {QStringLiteral("pcommit"), QStringLiteral("y")}});
    // The locks go only after the deletion, so nobody else can take up the voucher while it is
    // being removed.
    if (m_tempLock)
        m_tempLock->Release();
    m_tempHeadId = 0;
    if (m_headId > 0 && m_editable && m_orderLock)
        m_orderLock->Release();
    (void)dm;
}

// Decides what happens to the temporary voucher when the window closes, and returns false when the
// window has to stay open. Answer 2 stays, 6 drops the voucher, and 7 writes the head and keeps
// the voucher for later. The starting value 6 means that a window without unsaved changes drops
// its copy without asking.
bool Tsup_order_voucher_frm::closeproc()
{
    int answer = 6;
    if (m_tempHeadId > 0 && m_editable && (m_headChanged || m_itemsChanged))
        answer = AskDiscardTempVoucherShort(this);
    if (answer == 2)
        return false;
    if (answer == 6) {
        // A read-only window drops only its own copy of the order, never a suspended voucher
        // it was handed to view.
        if (m_editable || m_ownCopy)
            clear_temp();
    } else if (answer == 7 && m_tempHeadId > 0) {
        // Kept only when the head was written: a refused write (no supplier) stays open
        // rather than closing on the user's unsaved head.
        if (!write_head())
            return false;
        // The voucher is kept, so its locks have to go: otherwise neither it nor the order could
        // be opened for editing again while they last.
        if (m_tempLock)
            m_tempLock->Release();
        if (m_orderLock)
            m_orderLock->Release();
    }
    return true;
}

// The order is written with finish set, after which the temporary id is 0 and closeproc has
// nothing to ask. If the server refuses the order, the method ends before that and the window
// stays open with the user's data.
void Tsup_order_voucher_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    if (!write_order(true) || !closeproc())
        return;
    m_closingByButton = true;
    m_saved = true;
    accept();
}

void Tsup_order_voucher_frm::b_closeClick()
{
    if (!closeproc())
        return;
    m_closingByButton = true;
    reject();
}

// Fills in the own site's data and checks the ordered quantities when the window is first shown.
// It can open message boxes and the item dialog, so it relies on Setup having loaded the lines.
void Tsup_order_voucher_frm::ZenthoFormShowChecks()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const TOwnSiteData &own = dm->OwnSiteData();
    ce_own_data->setText(own.name);
    memo_own_data->setPlainText(own.postcode + QLatin1Char(' ') + own.city + QLatin1Char('\n') + own.address +
                                QLatin1Char('\n') + QStringLiteral("T: ") + own.phone +
                                QStringLiteral(" F: ") + own.fax);
    // Rows below their minimum order quantity go through the item dialog once.
    if (m_editable && m_tempHeadId > 0 && (m_state == 20 || m_state == 30) &&
        e_own_order_number->text().trimmed().isEmpty() && WsInt(QStringLiteral("SYSTEM_TYPE")) != 4) {
        QList<int> rows;
        const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
        const TField *minimum = q_mem->FindField(QStringLiteral("MIN_ORDER_QUANTITY"));
        const TField *q = q_mem->FindField(QStringLiteral("QUANTITY"));
        // The test is for whole multiples of the minimum, not just for too small a quantity: with
        // a minimum of 6, 18 gives a ratio of 3 and passes, while 20 gives 3.33 and is listed. The
        // small tolerance absorbs the error of the floating-point division. A minimum of 0 means
        // there is none. The ids are collected first because the dialogs below change the table.
        for (int row = 0; id && minimum && q && row < q_mem->RecordCount(); ++row) {
            const double m = q_mem->ValueAt(row, minimum).toDouble();
            const double ratio = m > 0 ? q_mem->ValueAt(row, q).toDouble() / m : 0;
            if (m > 0 && std::abs(ratio - std::round(ratio)) > 1e-9)
                rows << q_mem->ValueAt(row, id).toInt();
        }
        for (int item : rows) {
            if (!q_mem->Locate(QStringLiteral("TEMP_ID"), item, 0))
                continue;
            m_currentItem = item;
            WsMessage(
                1011840,
                QStringLiteral("A rendelt mennyiség nem többszöröse a minimális rendelési mennyiségnek!"));
            // b_mod_recClick returns at once when its button is off, so the button is switched on
            // for this call and then put back to what it was.
            const bool wasEnabled = b_mod_rec->isEnabled();
            b_mod_rec->setEnabled(true);
            b_mod_recClick();
            b_mod_rec->setEnabled(wasEnabled);
        }
    }
    // Brands without a caption of their own keep the text set in the constructor.
    const QString caption = SupplierOrderExportCaption(WsBrandName().toUpper());
    if (!caption.isEmpty())
        Rapidbtn->setText(caption);
    if (m_itemsChanged)
        refresh();
}

// Qt sends a show event each time the window reappears, so m_shownOnce keeps the checks to the
// first one. The focus goes to the supplier box while the order has no supplier and the box is
// enabled, otherwise to the lines.
void Tsup_order_voucher_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        ZenthoFormShowChecks();
    }
    if (m_supplierId == 0 && ComboEdit3->isEnabled())
        ComboEdit3->setFocus();
    else
        DbGrid1->setFocus();
}

void Tsup_order_voucher_frm::closeEvent(QCloseEvent *event)
{
    // A close from the window frame has not been through closeproc yet, so it is run here; after a
    // button it is skipped once the temporary voucher is gone. If it returns false, the event is
    // ignored and the window stays open.
    if ((!m_closingByButton || m_tempHeadId > 0) && !closeproc()) {
        m_closingByButton = false;
        event->ignore();
        return;
    }
    m_closingByButton = false;
    saveDimensions();
    TZForm::closeEvent(event);
}

// Gives the shared key handling the actions of this window. The keys for changing, adding and
// deleting meet the same conditions as a click would: the first tests its button here, the other
// two lead to methods that test for themselves.
TOrderVoucherKeys Tsup_order_voucher_frm::Keys()
{
    TOrderVoucherKeys keys;
    keys.modify = [this] {
        if (b_mod_rec->isEnabled())
            b_mod_recClick();
    };
    keys.insert = [this] { NewItem(); };
    // Delete asks the "Delete all" question; it never removes only the current row.
    keys.deleteChosen = [this] { b_deleteallClick(); };
    keys.close = [this] { b_closeClick(); };
    keys.partNumber = [this] { return q_mem->Active() ? RowValue("art_number").toString() : QString(); };
    return keys;
}

// Runs the window modally and returns false without showing it when Setup refuses. Afterwards args
// holds the order's id, so a caller that started a new order learns which one was created.
bool OpenSupplierOrderVoucher(TSupplierOrderVoucherArgs &args, QWidget *owner)
{
    Tsup_order_voucher_frm w(owner ? owner : QApplication::activeWindow());
    if (!w.Setup(args))
        return false;
    w.exec();
    args.supplierOrderHeadId = w.SupplierOrderHeadId();
    return w.Result();
}
