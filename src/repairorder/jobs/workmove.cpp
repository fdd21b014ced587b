/*
 * Runs the window that issues parts from the stores to a repair order and takes them back. Setup
 * reads and locks the order and loads its jobs; moving to a job reloads its required parts, moving
 * to a part reloads its store moves, and button_enable follows. Parts gather on one temporary
 * voucher, held in m_headId (0: none), which write_head creates and qmem_reread shows. b_okClick
 * checks it and has the server write it, after_write resets the window, and closeproc keeps or
 * discards an unfinished one. m_returnMode tells a voucher of returns from one of issues.
 */
#include "repairorder/jobs/workmove.h"
#include "base/clock.h"
#include "base/datetext.h"

#include "base/jsondoc.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/core/jobrules.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobmoves.h"
#include "repairorder/neighbours.h"
#include "repairorder/repairorder.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/recordlock.h"
#include "shell/tempvoucherrecords.h"
#include "shell/texteditordialog.h"
#include "workshop/jobsearch.h"
#include "workshop/partscatalogue.h"
#include "workshop/partsmove.h"
#include "workshop/repairorderparts.h"
#include "workshop/wsdata.h"
#include "shell/xentrycalls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <utility>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

// The literal is decoded as UTF-8, which keeps the accented captions of this window intact.
QString wmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

Tdata_mod *wmDm()
{
    return Tdata_mod::Instance();
}

// Opens the query with its named parameters.
void wmOpen(TZRpcClientDBQuery *q, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    // The query is closed before its text changes and opened again at the end. Parameter names go
    // without their colon: {"wkfid", 5} fills :wkfid. The data type is derived from the value each
    // time, so callers pass plain ints and variants.
    q->SetActive(false);
    q->SetSql({sql});
    for (const auto &p : params) {
        qiro::Param *param = q->ParamByName(QString::fromLatin1(p.first));
        param->dataType = qiro::ParamDataTypeOf(p.second);
        param->value = p.second;
    }
    q->SetActive(true);
}

// Each column is a pair of field name and caption. The grid does not own its data source; the
// window keeps both the sources and their queries in its own members. Editing is switched off,
// since changes go through the dialogs.
TZcxGridDBTableView *wmGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::pair<const char *, const char *>> columns)
{
    auto *grid = new TZcxGridDBTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = grid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wmText(0, c.second));
        // The part number is what the eye looks for first.
        column->ContentBold = qstrcmp(c.first, "ART_NUMBER") == 0;
    }
    grid->SetDataSource(source);
    return grid;
}

// Answers false for a null, closed or empty set alike. The handlers below ask this before they
// read a current row, so they need no separate checks for a query that has not been opened yet.
bool wmRows(const TDataSet *set)
{
    return set && set->Active() && set->RecordCount() > 0;
}

// Connects a button to a handler of the window; a refusal the handler has no text of its
// own for is shown by the program's exception display, and the window goes on.
template <class Handler> void wmOnClick(QWidget *form, QAbstractButton *button, Handler handler)
{
    // The window is the context object, so the connection ends with it and the stored handler does
    // not outlive what it captured. Qt does not support exceptions leaving a slot, which is why
    // the handler runs inside TZAppEventsList::Run.
    QObject::connect(button, &QAbstractButton::clicked, form,
                     [form, handler] { TZAppEventsList::Run(form, handler); });
}

// The server refusals of the write and of the item deletion, each with its own text.
int wmWriteErrorText(int code)
{
    // 0 means that a code has no text here. b_okClick lets the error go on in that case;
    // wmProcShown looks a text up after it has found the code in the caller's list, so a code
    // added to such a list needs an entry here as well.
    switch (code) {
    case -20900: return 1000996;
    case -20444: return 1003838;
    case -20122: return 1011361;
    case -20121: return 1011464;
    case -20104: return 1011224;
    case -20103: return 1011223;
    case -20102: return 1011222;
    case -20101: return 1011221;
    case -20050: return 1011543;
    default: return 0;
    }
}

// Runs the procedure; a refusal with one of the codes is shown with its text (the server's
// message formatted in) and answers false, any other error goes on.
bool wmProcShown(const QString &name, const TWsParams &inputs, const QStringList &outputs, QVariantMap *out,
                 std::initializer_list<int> handled)
{
    // out is filled on success alone; after a shown refusal it keeps what it held before. Callers
    // stop or go on by the bool.
    try {
        const QVariantMap answer = WsProc(name, inputs, outputs);
        if (out)
            *out = answer;
        return true;
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // The code is taken out of the error text. One outside the caller's list is rethrown
        // unchanged, so the exception display of wmOnClick gets the original error.
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        if (std::find(handled.begin(), handled.end(), code) == handled.end())
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, wmWriteErrorText(code), QStringLiteral("%s"));
        return false;
    }
}

} // namespace

// Builds both pages and connects them, but loads no repair order. Setup has to run and answer true
// before the window is shown, since it sets the order id, the status, the lock and the queries
// that the handlers rely on.
Tworkmove_frm::Tworkmove_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("workmove_frm"));
    setWindowTitle(wmText(1004591, "Stock Movement for Repair Order"));
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    // The loop runs over the addresses of the members, so that each new query lands in the member
    // itself. All four share the session of the registers.
    for (auto *q : {&q_job, &q_jobitem, &q_srm, &Q_item}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(session);
    }
    m_jobSource = std::make_unique<TDataSource>();
    m_jobSource->SetDataSet(q_job.get());
    m_jobitemSource = std::make_unique<TDataSource>();
    m_jobitemSource->SetDataSet(q_jobitem.get());
    m_srmSource = std::make_unique<TDataSource>();
    m_srmSource->SetDataSet(q_srm.get());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(Q_item.get());

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    ts_jobs = new QWidget(pc_main);
    ts_voucher = new QWidget(pc_main);
    pc_main->addTab(ts_jobs, wmText(1004052, "Jobs"));
    pc_main->addTab(ts_voucher, wmText(1004203, "Voucher"));

    l_number = new QLabel(ts_jobs);
    l_plate = new QLabel(ts_jobs);
    l_vin = new QLabel(ts_jobs);
    l_status = new QLabel(ts_jobs);
    l_first_install = new QLabel(ts_jobs);
    l_km = new QLabel(ts_jobs);
    l_model = new QLabel(ts_jobs);
    l_motor = new QLabel(ts_jobs);
    m_service_notes = new TZMemo(ts_jobs);
    m_service_notes->setObjectName(QStringLiteral("m_service_notes"));
    m_service_notes->setReadOnly(true);
    m_service_notes->setMaximumHeight(48);
    b_service_notes = WsButton(ts_jobs, "b_service_notes", 0, QStringLiteral("..."));
    g_job = wmGrid(ts_jobs, "g_job", m_jobSource.get(),
                   {{"DESCRIPTION", "Megnevezés"},
                    {"STATUS_NAME", "Állapot"},
                    {"PAYTYPE_NAME", "Munka fizetési mód"},
                    {"WORKTYPE_NAME", "Munka típus"}});
    g_jobitem = wmGrid(ts_jobs, "g_jobitem", m_jobitemSource.get(),
                       {{"ART_NUMBER", "Kód"},
                        {"DESCRIPTION", "Megnevezés"},
                        {"QUANTITY", "Mennyiség"},
                        {"RESERVED_QUANTITY", "Foglalt menny."},
                        {"UNITNAME", "Egység"},
                        {"COMPLETE_QUANTITY", "Teljesített menny."},
                        {"LOCATION", "Lokátor"},
                        {"ORDER_PREFIX", "Rendelés szám"},
                        {"PICKING_CODE", "Komissiózási kód"},
                        {"PICKING_DATE", "Komissiózás dátuma"}});
    // Several required parts can be chosen at once for issuing, returning, moving to another job
    // and deleting. Those handlers read the selected rows and fall back to the focused row when
    // nothing is selected.
    g_jobitem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g_srm = wmGrid(ts_jobs, "g_srm", m_srmSource.get(),
                   {{"VSERIAL", "Bizonylatszám"},
                    {"QUANTITY", "Mennyiség"},
                    {"MOVE_DATE", "Dátum"},
                    {"USERNAME", "Dolgozó"},
                    {"STOCKNAME", "Raktár"}});
    l_issued = new QLabel(wmText(0, "Kiadott alkatrészek bruttó eladási áron:"), ts_jobs);
    ne_issued = WsNumEdit(ts_jobs, "ne_issued", 2);
    ne_issued->SetReadOnly(true);
    b_getall = WsButton(ts_jobs, "b_getall", 0, QStringLiteral("Összes kivétele"));
    b_get = WsButton(ts_jobs, "b_get", 0, QStringLiteral("Kivét"));
    chk_all = new QCheckBox(wmText(-107, "All"), ts_jobs);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    b_srm_cancel = WsButton(ts_jobs, "b_srm_cancel", 1000036, QStringLiteral("Cancel"));
    b_close = WsButton(ts_jobs, "b_close", 1000037, QStringLiteral("Close"));
    b_srm_print = WsButton(ts_jobs, "b_srm_print", 0, QStringLiteral("Nyomtatás"));
    b_del_witem = WsButton(ts_jobs, "b_del_witem", 1003923, QStringLiteral("Delete"));
    b_new_job = WsButton(ts_jobs, "b_new_job", 0, QStringLiteral("Új munka"));
    b_other_job = WsButton(ts_jobs, "b_other_job", 0, QStringLiteral("Másik munkára"));
    b_issued_parts = WsButton(ts_jobs, "b_issued_parts", 0, QStringLiteral("A munkalapra &kivett anyagok"));
    b_history = WsButton(ts_jobs, "b_history", 0, QStringLiteral("Gépjármű előzmények"));
    b_jobs_new_item = WsButton(ts_jobs, "b_jobs_new_item", 0, QStringLiteral("Ú&j tétel"));
    b_new_not_stored = WsButton(ts_jobs, "b_new_not_stored", 0, QStringLiteral("Új &nem raktári"));
    b_witem_modify = WsButton(ts_jobs, "b_witem_modify", 0, QStringLiteral("&Modosít"));
    b_ecat_import = WsButton(ts_jobs, "b_ecat_import", 0, QStringLiteral("Bevásárló lista import"));
    b_reserves = WsButton(ts_jobs, "b_reserves", 0, QStringLiteral("Foglalások"));
    b_order_send = WsButton(ts_jobs, "b_order_send", 0, QStringLiteral("Rendelés küldés"));
    b_wkf_orders = WsButton(ts_jobs, "b_wkf_orders", 0, QStringLiteral("A munkalap rendelései"));
    b_memos = WsButton(ts_jobs, "b_memos", 0, QStringLiteral("Megjegyzések"));
    b_legend = WsButton(ts_jobs, "b_legend", 0, QStringLiteral("?"));
    {
        auto *head = new QHBoxLayout;
        // The repair order and its vehicle, each value under its caption.
        auto *values = new QGridLayout;
        const struct
        {
            int id;
            const char *caption;
            QLabel *value;
        } captioned[] = {{1004187, "Munkalap szám", l_number},
                         {1004064, "Rendszám", l_plate},
                         {1004069, "Első üz.hely.", l_first_install},
                         {1004070, "Km.", l_km},
                         {1004068, "Alvázszám", l_vin},
                         {0, "Modell", l_model},
                         {1004066, "Motorszám", l_motor},
                         {1004081, "Állapot", l_status}};
        // Eight values in four columns, captions and values on alternating rows. For i = 5,
        // "Modell", 5 / 4 is 1, so its caption stands in row 2, column 1 and its value below it in
        // row 3.
        for (int i = 0; i < int(std::size(captioned)); ++i) {
            values->addWidget(new QLabel(wmText(captioned[i].id, captioned[i].caption), ts_jobs), (i / 4) * 2,
                              i % 4);
            values->addWidget(captioned[i].value, (i / 4) * 2 + 1, i % 4);
        }
        head->addLayout(values);
        head->addWidget(new QLabel(wmText(1004362, "Service notes"), ts_jobs));
        head->addWidget(m_service_notes, 1);
        head->addWidget(b_service_notes);
        // Three rows of commands, so that each caption shows whole on a laptop's screen:
        // the issue's own, the item commands, then what the order shows with "Bezár".
        auto *buttons = new QVBoxLayout;
        const auto row = [this, buttons](std::initializer_list<QWidget *> widgets, QWidget *last = nullptr) {
            auto *line = new QHBoxLayout;
            for (QWidget *w : widgets)
                line->addWidget(w);
            line->addStretch(1);
            if (last)
                line->addWidget(last);
            buttons->addLayout(line);
        };
        row({b_getall, b_get, chk_all, b_del_witem, b_new_job, b_other_job});
        row({b_jobs_new_item, b_new_not_stored, b_witem_modify, b_ecat_import, b_reserves, b_order_send});
        row({b_issued_parts, b_history, b_wkf_orders, b_memos, b_legend}, b_close);
        // The store moves of the work item, with their caption and commands, show and hide as
        // one group.
        w_srm = new QWidget(ts_jobs);
        w_srm->setObjectName(QStringLiteral("w_srm"));
        auto *srmGroup = new QVBoxLayout(w_srm);
        srmGroup->setContentsMargins(0, 0, 0, 0);
        srmGroup->addWidget(new QLabel(wmText(1004209, "Store moves"), w_srm));
        // The grid and its two buttons were created on the page itself; moved into w_srm, they
        // follow when that group is shown or hidden.
        g_srm->setParent(w_srm);
        b_srm_cancel->setParent(w_srm);
        b_srm_print->setParent(w_srm);
        auto *srm = new QHBoxLayout;
        srmGroup->addLayout(srm, 1);
        srm->addWidget(g_srm, 1);
        auto *srmButtons = new QVBoxLayout;
        srmButtons->addWidget(b_srm_cancel);
        srmButtons->addWidget(b_srm_print);
        srmButtons->addStretch(1);
        srm->addLayout(srmButtons);
        auto *jobs = new QVBoxLayout(ts_jobs);
        jobs->addLayout(head);
        jobs->addWidget(g_job, 1);
        auto *issued = new QHBoxLayout;
        issued->addStretch(1);
        issued->addWidget(l_issued);
        issued->addWidget(ne_issued);
        jobs->addLayout(issued);
        jobs->addWidget(new QLabel(wmText(1004208, "Required parts"), ts_jobs));
        jobs->addWidget(g_jobitem, 2);
        jobs->addWidget(w_srm, 1);
        jobs->addLayout(buttons);
    }

    e_voucher_no = new QLineEdit(ts_voucher);
    e_voucher_no->setObjectName(QStringLiteral("e_voucher_no"));
    e_voucher_no->setReadOnly(true);
    de_date = new QDateEdit(ts_voucher);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    de_date->setDisplayFormat(qiro::ShortDateQtFormat());
    cb_worker = new QComboBox(ts_voucher);
    cb_worker->setObjectName(QStringLiteral("cb_worker"));
    cb_def_stock = new QComboBox(ts_voucher);
    cb_def_stock->setObjectName(QStringLiteral("cb_def_stock"));
    e_memo = new QLineEdit(ts_voucher);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    g_items = wmGrid(ts_voucher, "g_items", m_itemSource.get(),
                     {{"ITEM_NO", "Tételszám"},
                      {"ART_NUMBER", "Finis kód"},
                      {"DESCRIPTION", "Cikk megnevezés"},
                      {"QUANTITY", "Mennyiség"},
                      {"UNITNAME", "Mértékegység"},
                      {"WIPRICE", "Ár"},
                      {"STOREPRICE", "Nyilv.ár"},
                      {"MARGIN_NAME", "Árréscsoport"},
                      {"STOCKNAME", "Raktár"}});
    // The prices group their thousands whether the server sends them as whole numbers or not.
    for (const char *price : {"WIPRICE", "STOREPRICE"})
        if (TZcxGridDBColumn *c = g_items->ColumnByFieldName(QLatin1String(price)))
            c->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    ne_netto = WsNumEdit(ts_voucher, "ne_netto", 2);
    ne_netto->SetReadOnly(true);
    ne_sell_value = WsNumEdit(ts_voucher, "ne_sell_value", 2);
    ne_sell_value->SetReadOnly(true);
    ne_maxprice = WsNumEdit(ts_voucher, "ne_maxprice", 2);
    ne_maxprice->SetReadOnly(true);
    ne_total = WsNumEdit(ts_voucher, "ne_total", 2);
    ne_total->SetReadOnly(true);
    chk_print = new QCheckBox(wmText(0, "Felírás után nyomtat"), ts_voucher);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    b_new_item = WsButton(ts_voucher, "b_new_item", 0, QStringLiteral("Új tétel"));
    chk_rapid = new QCheckBox(wmText(0, "Gyors rögzítés"), ts_voucher);
    chk_rapid->setObjectName(QStringLiteral("chk_rapid"));
    b_check = WsButton(ts_voucher, "b_check", 0, QStringLiteral("Ellenőrzés"));
    l_rapid = new QLabel(ts_voucher);
    l_rapid->setObjectName(QStringLiteral("l_rapid"));
    l_rapid->setWordWrap(true);
    b_modify = WsButton(ts_voucher, "b_modify", 2050022, QStringLiteral("Modify"));
    b_items_legend = WsButton(ts_voucher, "b_items_legend", 0, QStringLiteral("?"));
    b_delete = WsButton(ts_voucher, "b_delete", 1003923, QStringLiteral("Delete"));
    b_ok = WsButton(ts_voucher, "b_ok", 0, QStringLiteral("Ok"));
    b_cancel = WsButton(ts_voucher, "b_cancel", 1000036, QStringLiteral("Cancel"));
    chk_xentry = new QCheckBox(QStringLiteral("XENTRY"), ts_voucher);
    chk_xentry->setObjectName(QStringLiteral("chk_xentry"));
    b_epc = WsButton(ts_voucher, "b_epc", 1012097, QStringLiteral("EPC hívás"));
    b_import = WsButton(ts_voucher, "b_import", 0, QStringLiteral("Bevásárló lista import"));
    l_xentry_list = new QLabel(wmText(0, "Xentry azonosító: "), ts_voucher);
    e_xentry_list = new QLineEdit(ts_voucher);
    e_xentry_list->setObjectName(QStringLiteral("e_xentry_list"));
    e_xentry_list->setReadOnly(true);
    b_list_edit = WsButton(ts_voucher, "b_list_edit", 0, QStringLiteral("Bevásárló lista szerkesztése"));
    b_list_delete = WsButton(ts_voucher, "b_list_delete", 0, QStringLiteral("Bevásárló listatörlése"));
    {
        auto *form = new QFormLayout;
        form->addRow(wmText(0, "Bizonylatszám"), e_voucher_no);
        form->addRow(wmText(0, "Dátum"), de_date);
        form->addRow(wmText(1094622, "Worker"), cb_worker);
        form->addRow(wmText(0, "Alapértelmezett raktár"), cb_def_stock);
        form->addRow(wmText(0, "Megjegyzés"), e_memo);
        auto *sums = new QFormLayout;
        sums->addRow(wmText(0, "Bizonylat nettó érték"), ne_netto);
        sums->addRow(wmText(0, "Érték eladási áron:"), ne_sell_value);
        sums->addRow(wmText(0, "Javítási összeghatár egyeztetés nélkül"), ne_maxprice);
        sums->addRow(wmText(0, "Összesen"), ne_total);
        // Purchase values and margin groups only for those who may see them.
        const bool purchase = WsRight(QStringLiteral("can_view_beszerzar"), false);
        sums->setRowVisible(ne_netto, purchase);
        // Not even offered in the field chooser (nor kept in a saved layout) to the others.
        const auto byRight = [this](const char *field, bool allowed) {
            // A field without a column is skipped. Hiding alone would not be enough: the column
            // could still be brought back through customization.
            if (TZcxGridDBColumn *c = g_items->ColumnByFieldName(QLatin1String(field))) {
                c->SetVisible(allowed);
                c->SetVisibleForCustomization(allowed);
            }
        };
        byRight("STOREPRICE", purchase);
        byRight("MARGIN_NAME", WsRight(QStringLiteral("view_rabbat_code"), false));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(b_new_item);
        buttons->addWidget(chk_rapid);
        buttons->addWidget(b_check);
        buttons->addWidget(b_modify);
        buttons->addWidget(b_delete);
        buttons->addWidget(chk_print);
        buttons->addWidget(b_items_legend);
        buttons->addStretch(1);
        buttons->addWidget(b_ok);
        buttons->addWidget(b_cancel);
        auto *catalogue = new QHBoxLayout;
        for (QWidget *w : {static_cast<QWidget *>(chk_xentry), static_cast<QWidget *>(b_epc),
                           static_cast<QWidget *>(b_import), static_cast<QWidget *>(l_xentry_list),
                           static_cast<QWidget *>(e_xentry_list), static_cast<QWidget *>(b_list_edit),
                           static_cast<QWidget *>(b_list_delete)})
            catalogue->addWidget(w);
        catalogue->addStretch(1);
        auto *voucher = new QVBoxLayout(ts_voucher);
        voucher->addLayout(form);
        voucher->addLayout(catalogue);
        voucher->addWidget(g_items, 1);
        voucher->addWidget(l_rapid);
        voucher->addLayout(sums);
        voucher->addLayout(buttons);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(pc_main);

    WsFillCombo(cb_worker, WsSiteWorkers());
    // The server's date comes first, so that the voucher is not dated by a workstation clock that
    // is off; the local clock serves when there is no data module.
    de_date->setDate(wmDm() ? wmDm()->GetServerDateTime().date() : qiro::ClockToday());
    // The scroll handlers form a chain: a job reloads its parts, a part reloads its moves, and
    // both end in button_enable. The moves and the voucher items refresh the buttons alone.
    // button_enable moves no cursor, so it can be called from any of them without starting the
    // chain again.
    q_job->AfterScroll = [this](TDataSet *) { q_jobAfterScroll(); };
    q_jobitem->AfterScroll = [this](TDataSet *) { q_jobitemAfterScroll(); };
    q_srm->AfterScroll = [this](TDataSet *) { button_enable(); };
    Q_item->AfterScroll = [this](TDataSet *) { button_enable(); };
    connect(chk_all, &QCheckBox::clicked, this, [this](bool all) {
        {
            // selectAll raises selectionChanged, and the handler below would take that for a
            // change by hand and untick the box at once. The flag holds it back and is reset at
            // the end of this block, before the buttons are set.
            const QScopedValueRollback<bool> selecting(m_selectingAll, true);
            if (all)
                g_jobitem->selectAll();
            else
                g_jobitem->clearSelection();
        }
        button_enable();
    });
    // A selection changed by hand is no longer "All".
    connect(g_jobitem->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_selectingAll || !chk_all->isChecked())
            return;
        // The box is wired through clicked, which setChecked does not raise, so unticking it here
        // leaves the user's selection alone.
        chk_all->setChecked(false);
        button_enable();
    });
    wmOnClick(this, b_getall, [this] { b_getallClick(); });
    wmOnClick(this, b_get, [this] { b_getClick(); });
    wmOnClick(this, b_srm_cancel, [this] { b_srm_cancelClick(); });
    wmOnClick(this, b_srm_print, [this] { b_srm_printClick(); });
    wmOnClick(this, b_del_witem, [this] { b_del_witemClick(); });
    wmOnClick(this, b_new_job, [this] { b_new_jobClick(); });
    wmOnClick(this, b_service_notes, [this] { b_service_notesClick(); });
    wmOnClick(this, b_other_job, [this] { b_other_jobClick(); });
    connect(b_issued_parts, &QPushButton::clicked, this, [this] {
        ShowRepairOrderParts(l_plate->text(), l_vin->text(), l_model->text(), l_number->text(), m_km, m_firstInstall,
                             this);
    });
    connect(b_history, &QPushButton::clicked, this, [this] {
        TRepairHistoryRequest request;
        request.plate = l_plate->text();
        request.vin = l_vin->text().trimmed();
        ShowRepairHistory(request, this);
    });
    // Required parts: reserved ones in the arrived style, parts kept in no stock in theirs.
    g_jobitem->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        // A grid row is mapped to its record first; a negative position has no record behind it.
        // The values are read by position, so painting moves no cursor and sets off no scroll
        // handler. Reservation is tested first: a part with 2 reserved and an empty stored flag
        // gets style 43, not 34.
        const int p = g_jobitem->RowPosition(row);
        if (!wmRows(q_jobitem.get()) || p < 0)
            return;
        const TField *reserved = q_jobitem->FindField(QStringLiteral("reserved_quantity"));
        const TField *stored = q_jobitem->FindField(QStringLiteral("stored"));
        if (reserved && q_jobitem->ValueAt(p, reserved).toDouble() > 0)
            ApplyGridRowStyle(text, brush, 43, selected, g_jobitem->hasFocus());
        else if (stored && q_jobitem->ValueAt(p, stored).toString().isEmpty())
            ApplyGridRowStyle(text, brush, 34, selected, g_jobitem->hasFocus());
    };
    connect(b_legend, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 34},
                                      {wmText(1012695, "Alkatrész megérkezett"),
                                       wmText(1014099, "Nem készletezettek cikk")});
    });
    connect(b_items_legend, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 67, 70, 73, 148, 139}, {});
    });
    wmOnClick(this, b_reserves, [this] { b_reservesClick(); });
    wmOnClick(this, b_jobs_new_item, [this] { b_jobs_new_itemClick(); });
    wmOnClick(this, b_new_not_stored, [this] { b_new_not_storedClick(); });
    wmOnClick(this, b_witem_modify, [this] { b_witem_modifyClick(); });
    wmOnClick(this, b_ecat_import, [this] { b_ecat_importClick(); });
    connect(b_order_send, &QPushButton::clicked, this, [this] {
        // The buyer order of the line goes to the partner's system.
        wmProcShown(QStringLiteral("send_receive_plv_order"),
                    {{QStringLiteral("pid"), JobFieldValue(q_jobitem.get(), "buyer_order_head_id")},
                     {QStringLiteral("porder_number"), JobFieldValue(q_jobitem.get(), "order_prefix")}},
                    {}, nullptr, {-20900});
        // Read again whether the sending worked or was refused, so that the line shows the order
        // state the server now holds.
        q_jobAfterScroll();
    });
    connect(b_wkf_orders, &QPushButton::clicked, this, [this] {
        TBuyerOrderItemsChoice choice;
        choice.owner = this;
        choice.repairOrderNumber = l_number->text();
        TPartsServices::ChooseBuyerOrderItems(choice);
    });
    connect(b_memos, &QPushButton::clicked, this, [this] { ShowServiceAdvisorMemo(m_workOrderId, this); });
    if (Tdata_mod *dm = wmDm()) {
        b_memos->setVisible(dm->GetSysParamFlag(QStringLiteral("enable_serviceadvisormemo")));
        b_order_send->setVisible(dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5 &&
                                 WsRight(QStringLiteral("secmf_plv_order_send_to_pel"), false));
        // The three calls that open the editor for new parts pass this supplier on; outside system
        // type 5 they pass 0.
        m_newItemSupplier = dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5
                                ? dm->GetSysParamInt(QStringLiteral("QDP_QDL_customer"))
                                : 0;
    }
    // Voucher items: more than the stock holds, or no sale price under a null-price flag.
    g_items->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        const int p = g_items->RowPosition(row);
        if (!wmRows(Q_item.get()) || p < 0)
            return;
        // A missing field counts as 0, so the style rule can run on whatever columns the item
        // query delivers.
        const auto cell = [this, p](const char *name) {
            const TField *f = Q_item->FindField(QString::fromLatin1(name));
            return f ? Q_item->ValueAt(p, f).toDouble() : 0.0;
        };
        // The rule itself is in IssueItemRowStyle; here the row's values are gathered for it. A
        // warning and a refusal of missing prices count the same for the colour, and a style of 0
        // leaves the row as the grid draws it.
        qiro::repairorder::TIssueItemStyleInput in;
        in.onHand = cell("quantyty");
        in.quantity = cell("quantity");
        in.stockRight = cell("has_role_stock") > 0;
        in.nullPriceFlag = m_warnNullPrice || m_refuseNullPrice;
        in.price = cell("wiprice");
        in.jobPayType = static_cast<int>(cell("wptype_id"));
        in.verify = static_cast<int>(cell("verify"));
        if (const int style = qiro::repairorder::IssueItemRowStyle(in))
            ApplyGridRowStyle(text, brush, style, selected, g_items->hasFocus());
    };
    {
        Tdata_mod *dm = wmDm();
        // The two parameters are character codes: a prefix of 35 makes "#" the start sign of a
        // scan. With a prefix of 0 neither sign is set.
        if (dm && dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0) {
            SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
    }
    OnScan = [this](QObject *, const QString &code) { ScanCode(code); };
    wmOnClick(this, b_new_item, [this] { b_new_itemClick(); });
    wmOnClick(this, b_check, [this] { b_checkClick(); });
    wmOnClick(this, b_modify, [this] { b_modifyClick(); });
    connect(chk_rapid, &QCheckBox::toggled, this, [this](bool on) {
        // Scanned rows not yet checked keep the fast input on.
        if (!on && !m_rapid.isEmpty()) {
            // Ticking the box again raises toggled once more; the blocker keeps this handler from
            // being entered a second time.
            const QSignalBlocker block(chk_rapid);
            chk_rapid->setChecked(true);
        }
        button_enable();
    });
    if (Tdata_mod *dm = wmDm())
        chk_rapid->setChecked(dm->GetSysParamFlag(QStringLiteral("rapid_workitem_input")));
    wmOnClick(this, b_delete, [this] { b_deleteClick(); });
    wmOnClick(this, b_epc, [this] { b_epcClick(); });
    wmOnClick(this, b_import, [this] { b_importClick(); });
    wmOnClick(this, b_list_delete, [this] { b_list_deleteClick(); });
    connect(b_list_edit, &QPushButton::clicked, this, [this] {
        TPartsCatalogueLink{m_partsListId, m_browserUrl}.EditList();
    });
    connect(chk_xentry, &QCheckBox::toggled, this, [this] { ShowPartsList(); });
    wmOnClick(this, b_ok, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] {
        // The questions about the open voucher are settled here, and m_closedByButton tells
        // closeEvent not to ask them again. When closeproc answers false, the window stays as it
        // is.
        if (closeproc()) {
            m_closedByButton = true;
            reject();
        }
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        // Cancel ends the voucher, not the window: after_write clears it and goes back to the jobs
        // page.
        if (closeproc())
            after_write();
    });
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int page) {
        cb_worker->setEnabled(!m_returnMode);
        // The first visit to the voucher page fills in the number from the configured prefix. When
        // that fails, the number stays empty and the next visit tries again; a voucher read back
        // earlier already has its number and skips this.
        if (page == 1 && e_voucher_no->text().isEmpty() && !prefix_to_editbox())
            return;
        // The worker assigned to the job is offered when none has been chosen; a choice already
        // made is kept.
        if (page == 1 && cb_worker->currentIndex() <= 0)
            JobSelect(cb_worker, JobFieldValue(q_job.get(), "def_worker").toInt());
        button_enable();
        // The page opens where work goes on: the worker still to choose, the first item to
        // add, the items; on the jobs page taking the required parts, else the jobs.
        if (page == 1) {
            if (JobComboId(cb_worker) <= 0)
                cb_worker->setFocus();
            else if (!wmRows(Q_item.get()) && (b_new_item->isEnabled() || b_modify->isEnabled()))
                (b_new_item->isEnabled() ? b_new_item : b_modify)->setFocus();
            else
                g_items->setFocus();
        } else if (b_get->isEnabled()) {
            b_get->setFocus();
        } else {
            g_job->setFocus();
        }
    });
    connect(cb_worker, &QComboBox::activated, this, [this] {
        // Where the site asks for it, the worker must be clocked on the job.
        Tdata_mod *dm = wmDm();
        // activated is raised by the user's own choice, so a worker set by the program, as from
        // the job or a kept voucher, does not pass through this check. Returns are exempt too.
        if (!m_returnMode && JobComboId(cb_worker) > 0 && dm &&
            dm->GetSysParamFlag(QStringLiteral("workmove_prodtime"))) {
            const QVariantMap open = WsRow(QStringLiteral("select count(*) db from productive_times where cus_link_id = "
                                                          ":cuslinkid and job_id = :jobid and w_start = w_end"),
                                           {{QStringLiteral("cuslinkid"), JobComboId(cb_worker)},
                                            {QStringLiteral("jobid"), JobFieldValue(q_job.get(), "job_id")}});
            // A running time is a row whose start still equals its end. With none for this worker
            // on this job, the box goes back to no worker, and b_okClick will refuse the voucher
            // until another is chosen.
            if (open.value(QStringLiteral("DB")).toInt() == 0) {
                WsMessage(3000134, QStringLiteral("A dolgozónak nincs megkezdett produktív ideje ezen a munkán!"));
                JobSelect(cb_worker, 0);
            }
        }
        button_enable();
    });
    // The default size comes first, so that stored dimensions loaded after it can take its place.
    resize(900, 640);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    LoadGridLayout(QStringLiteral("WORKMOVE_JOBS_GRID"), g_job);
    LoadGridLayout(QStringLiteral("WORKMOVE_ITEMS_GRID"), g_items);
    LoadGridLayout(QStringLiteral("WORKMOVE_SRM_GRID"), g_srm);
}

Tworkmove_frm::~Tworkmove_frm() = default;

void Tworkmove_frm::SetupCatalogue()
{
    // Runs after Setup has switched to the order's brand, because the Mercedes test below reads
    // the current brand name. Without a data module the catalogue buttons are left as they were
    // built.
    Tdata_mod *dm = wmDm();
    if (!dm)
        return;
    // A Mercedes by the system's brands (unless each order keeps its own brand), else by
    // the brand the window works under.
    m_mercedes = (dm->SystemBrandsContain(QStringLiteral("MERCEDES")) &&
                  !dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) ||
                 dm->CurrentBrandName().toUpper().contains(QLatin1String("MERCEDES"));
    // XENTRY needs all three: a Mercedes environment, the interface, and a catalogue user id for
    // the person logged in. The flag also limits quantities to two decimals, in b_okClick and in
    // the item editor.
    m_xentry = m_mercedes && HasXentryInterface() && !dm->LoggedUserData().daimleruserid.trimmed().isEmpty();
    b_epc->setVisible(m_mercedes);
    b_import->setVisible(m_mercedes);
    b_ecat_import->setVisible(!m_mercedes && dm->CheckInterface(QStringLiteral("ECATInterface")));
    chk_xentry->setVisible(m_xentry);
    chk_xentry->setChecked(m_xentry);
    // Called directly as well, since toggled is not raised when the box already stood in the
    // wanted state.
    ShowPartsList();
}

void Tworkmove_frm::ShowPartsList()
{
    // The fields and buttons of the parts list depend on whether the voucher has one. The
    // identifier shown is the id of the temporary voucher the list is filed under.
    const bool list = !m_partsListId.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(l_xentry_list), static_cast<QWidget *>(e_xentry_list),
                       static_cast<QWidget *>(b_list_edit), static_cast<QWidget *>(b_list_delete)})
        w->setVisible(list);
    e_xentry_list->setText(list ? QString::number(m_headId) : QString());
    const bool xentry = chk_xentry->isChecked();
    b_epc->setText(xentry ? wmText(1012098, "EPC hívás (XENTRY)") : wmText(1012097, "EPC hívás"));
    // With XENTRY ticked, the two steps follow each other: the catalogue can be called while there
    // is no list, the import works once there is one. Without it both buttons stay usable.
    b_epc->setEnabled(!xentry || !list);
    b_import->setEnabled(!xentry || list);
}

void Tworkmove_frm::b_epcClick()
{
    const QString vin = l_vin->text().trimmed();
    if (chk_xentry->isChecked()) {
        if (vin.isEmpty()) {
            WsMessage(0, wmText(1004068, "Alvázszám") + QStringLiteral(" ") + wmText(1002076, "kötelező"));
            return;
        }
        // The parts list is filed under the voucher's id, and read_head finds it again by that id,
        // so the voucher must exist before the catalogue is started. The plain catalogue call
        // needs neither the voucher nor the chassis number.
        if (!new_head())
            return;
    }
    TPartsCatalogueLink link;
    try {
        // A cancelled start, or an answer without a list id, leaves the stored list id and address
        // untouched.
        if (!link.Start(this, chk_xentry->isChecked(), m_headId, vin) || link.partsListId.isEmpty())
            return;
    } catch (const std::exception &e) {
        // The interface refused (not set up, unreachable): said, and the voucher stays.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Both values are kept together, because the later steps, reading, editing and deleting the
    // list, rebuild their link from the pair.
    m_partsListId = link.partsListId;
    m_browserUrl = link.browserUrl;
    ShowPartsList();
}

void Tworkmove_frm::b_importClick()
{
    Tdata_mod *dm = wmDm();
    if (!dm)
        return;
    // The worker is asked for before the catalogue is read, since the imported items are written
    // for that worker.
    if (JobComboId(cb_worker) <= 0) {
        WsMessage(1000744, QStringLiteral("A dolgozót meg kell adni!"));
        cb_worker->setFocus();
        return;
    }
    const bool xentry = chk_xentry->isChecked();
    QStringList parts, quantities;
    try {
        // Without XENTRY a false answer does not end the import here; it goes on to the test for
        // an empty list below, which tells the user.
        if (!TPartsCatalogueLink{m_partsListId, m_browserUrl}.ReadParts(xentry, m_headId, parts, quantities) && xentry)
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The list is tested first, so an empty one creates no voucher.
    if (parts.isEmpty() || !new_head()) {
        WsMessage(1012970, QStringLiteral("A bevásárló listán nincs importálható tétel!"));
        return;
    }
    // Turns a list into an array of variants for the call. Parts and quantities stay parallel:
    // entry n of one belongs to entry n of the other, so neither may be filtered or sorted alone.
    const auto array = [](const QStringList &list) {
        QVariantList out;
        for (const QString &value : list)
            out << value;
        return out;
    };
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    QVariant reply;
    try {
        // The arguments go by position, so their order must not change. The buyer order already
        // made in this session goes along, or null when there is none, and the stock is the one
        // chosen on the voucher page.
        reply = WsCall(QStringLiteral("stock.write_article_temp_items"),
                       {m_headId, m_payerId, array(parts), array(quantities), 1,
                        NewItemStock(), decimals, 1, decimals, CatalogueBrandId(),
                        m_orderHead > 0 ? QVariant(m_orderHead) : QVariant(), QStringLiteral("y"),
                        JobComboId(cb_worker), JobFieldValue(q_job.get(), "job_id"), QString(), QString()});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The server may have opened a buyer order for the imported parts. It becomes the session's
    // order, which ClosingBuyerOrder deals with when the window is left.
    const int head = JsonReadInt(reply, QStringLiteral("porderhead"), 0, false);
    if (head > 0)
        m_orderHead = head;
    // Unknown numbers, numbers already on the voucher and locators under stock-taking are reported
    // one after the other. None of them stops the import: the lists are read again afterwards and
    // show what was taken.
    const QStringList bad = qiro::documentTexts(JsonReadVar(reply, QStringLiteral("pbad_numbers")));
    if (!bad.isEmpty())
        WsMessage(0, wmText(1012858, "A következő cikkszámok nem találhatók: %s").replace(QStringLiteral("%s"),
                                                                                          bad.join(QStringLiteral(","))) +
                         QLatin1Char('\n') + wmText(1012392, "Ezek a tételek nem kerültek a bizonylatra."));
    const QStringList twice = qiro::documentTexts(JsonReadVar(reply, QStringLiteral("pdupl_numbers")));
    if (!twice.isEmpty())
        WsMessage(0, wmText(1012907, "Már a bizonylaton lévő cikkszámok: %s")
                         .replace(QStringLiteral("%s"), twice.join(QStringLiteral(","))));
    for (const QString &locator : qiro::documentTexts(JsonReadVar(reply, QStringLiteral("inventory_busy")))) {
        int item = 0;
        dm->ReportInventoryLocationBusy(item, locator);
    }
    // The voucher is read before the required parts, whose temp_id column tells which of them are
    // on it by now.
    qmem_reread();
    q_jobAfterScroll();
    g_items->setFocus();
}

void Tworkmove_frm::b_list_deleteClick()
{
    // The link is built from the two members before they are cleared. b_okClick and closeproc come
    // here as well, once the voucher of the list is written or discarded.
    TPartsCatalogueLink link{m_partsListId, m_browserUrl};
    link.DeleteList();
    m_partsListId.clear();
    m_browserUrl.clear();
    ShowPartsList();
}

// Prepares the window for one repair order. Answering false means that it must not be shown; the
// missing order and the foreign site are told to the user here, and a busy order is left to the
// lock's own text.
bool Tworkmove_frm::Setup(const TWorkformPartsMoveArgs &args)
{
    Tdata_mod *dm = wmDm();
    m_workOrderId = args.workOrderId;
    // A caller that knows just the job has its repair order looked up. When that finds none
    // either, the id stays at 0 or below and the window is refused.
    if (m_workOrderId <= 0 && args.jobId > 0)
        m_workOrderId = WsCall(QStringLiteral("service.get_wkf_id_from_job"), {args.jobId}).toInt();
    if (m_workOrderId <= 0) {
        WsMessage(1010969, QStringLiteral("A munkához nem tartozik munkalap!"));
        return false;
    }
    TZRpcClientDBQuery head;
    head.LoadJsonResult(WsCall(QStringLiteral("service.get_workform_header_to_client"), {m_workOrderId, args.jobId}));
    if (!wmRows(&head)) {
        WsMessage(1010969, QStringLiteral("A munkához nem tartozik munkalap!"));
        return false;
    }
    // Parts leave from stores of the order's own site, so an order of another site is turned away
    // before anything is locked or loaded.
    if (dm && JobFieldValue(&head, "site_id").toInt() != dm->CurrentSiteId()) {
        WsMessage(1010976, QStringLiteral("A munkalap másik telephelyé, innen nem adható ki rá alkatrész!"));
        return false;
    }
    // The default store where it stands at the order's site, else the site's first own
    // store: a part of a Győr order never leaves a Budapest store.
    m_issueStock = WsRow(QStringLiteral("select coalesce((select k.stock_id from stock k where k.stock_id = :d and "
                                        "k.site_id = :s and k.deleted is null), (select min(k.stock_id) from stock k "
                                        "where k.site_id = :s and k.deleted is null and coalesce(k.storetype_id, 1) "
                                        "= 1), :d) stock_id from dual"),
                         {{QStringLiteral("d"), dm ? dm->GetSysParamInt(QStringLiteral("def_store")) : 0},
                          {QStringLiteral("s"), JobFieldValue(&head, "site_id").toInt()}})
                       .value(QStringLiteral("STOCK_ID"))
                       .toInt();
    // The site's own stores; the default one is where new items come from until another is chosen.
    WsFillCombo(cb_def_stock,
                WsRows(QStringLiteral("select stock_id id, name from stock where site_id = :s and deleted is null and "
                                      "coalesce(storetype_id, 1) = 1 order by name"),
                       {{QStringLiteral("s"), JobFieldValue(&head, "site_id").toInt()}}),
                false);
    // The choice starts at the store found above and can be changed later; NewItemStock reads it
    // from the box each time.
    WsSelect(cb_def_stock, m_issueStock);
    m_status = JobFieldValue(&head, "WKSTAT_ID").toInt();
    // The window works under the repair order's brand, unless every order keeps its own.
    if (dm && !dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && JobFieldValue(&head, "brand_id").toInt() > 0)
        dm->SwitchBrandByName(JobFieldValue(&head, "Brand").toString().trimmed());
    // Has to follow the brand switch above, as it decides by the current brand which catalogue
    // buttons appear.
    SetupCatalogue();
    {
        // The estimate and the maximum price feed check_prices. The vehicle origin of the order's
        // prefix decides in search_deposit whether a deposit is proposed.
        const QVariantMap prices = WsRow(QStringLiteral("select w.est_price, w.max_price, (select p.car_orign_id from "
                                                        "prefix p where p.prefix_value = w.wkf_prefix) car_orign_id "
                                                        "from workform w where w.wkf_id = :w"),
                                         {{QStringLiteral("w"), m_workOrderId}});
        m_vehicleOrigin = prices.value(QStringLiteral("CAR_ORIGN_ID")).toInt();
        m_estimate = prices.value(QStringLiteral("EST_PRICE")).toDouble();
        ne_maxprice->SetValue(prices.value(QStringLiteral("MAX_PRICE")).toDouble());
    }
    m_payerId = JobFieldValue(&head, "payer").toInt();
    // The vehicle's age band, as the repair order's head gives it.
    m_vhcAgeCategory = JobFieldValue(&head, "vhc_age_category_id").toInt();
    l_number->setText(JobFieldValue(&head, "WKFSERIAL").toString());
    l_plate->setText(JobFieldValue(&head, "LIC_PLATE_NUM").toString());
    l_vin->setText(JobFieldValue(&head, "VIN_NUMBER").toString());
    l_status->setText(JobFieldValue(&head, "workform_status").toString());
    m_firstInstall = JobFieldValue(&head, "FIRST_INSTALL_DATE").toDateTime();
    m_km = JobFieldValue(&head, "KM_NO").toDouble();
    // In the program's own date and number forms, as every other window shows them.
    l_first_install->setText(m_firstInstall.isValid() ? qiro::ShortDateText(m_firstInstall.date())
                                                      : QString());
    l_km->setText(m_km > 0 ? qiro::GroupedNumberText(m_km) : QString());
    l_model->setText(JobFieldValue(&head, "CARTYPE_DESC").toString());
    l_motor->setText(JobFieldValue(&head, "MOTOR_SERIAL").toString());
    m_service_notes->setPlainText(JobFieldValue(&head, "MEMO").toString());
    // Quotations and repair orders not yet started issue nothing.
    const bool issues = m_status != 2 && m_status != 3;
    // Kept for q_jobAfterScroll, which would otherwise bring the group of store moves back at the
    // next job.
    m_issues = issues;
    for (QWidget *w : {static_cast<QWidget *>(b_getall), static_cast<QWidget *>(b_get),
                       static_cast<QWidget *>(w_srm), static_cast<QWidget *>(b_issued_parts)})
        w->setVisible(issues);
    if (!issues) {
        // Nothing is issued yet: the panel takes the deposit of the order's parts instead.
        l_issued->setText(wmText(1003505, "Előleg összege:"));
        // The same field has two uses. From here on it takes a typed deposit, which
        // ClosingBuyerOrder reads on leaving; for orders that issue, it stays read-only and shows
        // the value of the issued parts.
        ne_issued->SetReadOnly(false);
    }
    // Vouchers are written for orders in status 4 alone; in the others the jobs page is all there
    // is.
    pc_main->setTabEnabled(1, m_status == 4);
    if (!args.alreadyLocked) {
        // The lock is held in a member, so it lasts as long as the window does. A caller that has
        // locked the order already says so in the arguments, otherwise it would shut itself out.
        m_lock = std::make_unique<TRecordLock>(QStringLiteral("WORKFORM"), m_workOrderId, l_number->text(),
                                               wmText(1004840, "A munkalapot más szerkeszti!"), dm);
        if (!m_lock->Locked())
            return false;
    }
    m_jobToShow = args.jobId;
    m_fromBuyerOrders = args.fromBuyerOrders;
    // Lists the jobs below status 9 in their order on the repair order. A job without wkstat_id
    // falls back to job_status, so CurrentJobStatus can rely on one column. def_worker is the
    // worker offered on the voucher page.
    wmOpen(q_job.get(),
           QStringLiteral(
               "select j.job_id, j.description, coalesce(j.wkstat_id, j.job_status) wkstat_id, j.orign_id, "
               "j.wptype_id, (select c.description from code_list c where c.list_name = 'work_status' and "
               "c.item_id = coalesce(j.wkstat_id, j.job_status)) status_name, paramsname('WORKFORM_PAYTYPE', "
               ":langid, "
               "j.wptype_id) paytype_name, paramsname('WORK_TYPE', :langid, j.worktype_id) worktype_name, "
               "signed_worker(j.job_id) "
               "def_worker from job j where j.wkf_id = :wkfid and coalesce(j.wkstat_id, j.job_status, 0) < 9 "
               "order by j.job_item_no, j.job_id"),
           {{"wkfid", m_workOrderId}, {"langid", WsLangId()}});
    // A job that is not in the list, for example one in status 9, is forgotten here, so that
    // showEvent does not open the voucher page for it.
    if (m_jobToShow > 0 && !q_job->Locate(QStringLiteral("job_id"), m_jobToShow, {}))
        m_jobToShow = 0;
    // The repair order's one temporary issue voucher, when one was kept.
    const QVariantMap kept = WsRow(QStringLiteral("select max(h.temp_head_id) temp_head_id from move_temp_head h, "
                                                  "prefix p where p.prefix_value = h.prefix and p.movetype_id = 19 "
                                                  "and h.original_id = :wkfid"),
                                   {{QStringLiteral("wkfid"), m_workOrderId}});
    // max answers one row even when no voucher was kept; its null reads as 0, which stands for no
    // voucher.
    m_headId = kept.value(QStringLiteral("TEMP_HEAD_ID")).toInt();
    if (m_headId > 0) {
        // The head comes first, since it sets the worker and the direction by which button_enable,
        // called at the end of qmem_reread, judges the rows.
        read_head();
        qmem_reread();
    } else if (!args.buyerOrderItemIds.isEmpty() && m_status == 4) {
        // Preset buyer orders wait for showEvent, which passes them to b_getallClick. They are
        // taken when no voucher was kept, so they are not mixed into one left from an earlier
        // session.
        m_presetOrders = args.buyerOrderItemIds;
    }
    // The parts are read now that m_headId is known: the query looks up each line's place on that
    // very voucher, and run with 0 it would show lines of a kept voucher as still free.
    q_jobAfterScroll();
    return true;
}

int Tworkmove_frm::NewItemStock() const
{
    // The store chosen on the voucher page wins; without a valid choice the store found in Setup
    // is used.
    const int chosen = cb_def_stock->currentData().toInt();
    return chosen > 0 ? chosen : m_issueStock;
}

int Tworkmove_frm::CurrentJobStatus() const
{
    // The jobs query has already put job_status in place of a missing wkstat_id.
    return JobFieldValue(q_job.get(), "wkstat_id").toInt();
}

void Tworkmove_frm::q_jobAfterScroll()
{
    const int job = JobFieldValue(q_job.get(), "job_id").toInt();
    if (job <= 0) {
        // With no current job the parts are closed instead of left standing, so the rows of the
        // job before cannot be acted on.
        q_jobitem->SetActive(false);
    } else {
        // Reads the material lines (witype_id 1) of the job. temp_id is null unless the line is on
        // the current voucher, which is how the buttons and b_getClick tell the free lines. When
        // several buyer orders point to a line, the one with the highest id is joined, so each
        // line appears once.
        wmOpen(
            q_jobitem.get(),
            QStringLiteral(
                "select i.witem_id, i.art_id, a.art_number, i.description, i.quantity, "
                "coalesce(i.reserved_quantity, 0) reserved_quantity, coalesce(i.complete_quantity, 0) "
                "complete_quantity, (select max(mt.temp_id) from move_temp_item mt where mt.wkfitem = "
                "i.witem_id and mt.temp_head_id = :headid) temp_id, article_locator(i.art_id) location, "
                "i.picking_code, i.picking_date, i.tax_id, i.ksh_id, i.wkstat_id, i.price, i.discount, "
                "i.item_no, i.art_unit_id, a.artgroup_id, "
                "coalesce(i.change_part_item, 0) change_part_item, (select "
                "g.changepart from artgroup g where g.artgroup_id = a.artgroup_id) is_artgroup_changepart, "
                "(select g.stored from artgroup g where g.artgroup_id = a.artgroup_id) stored, "
                "b.buyer_order_id, b.buyer_order_head_id, coalesce(b.order_state_id, 0) order_state_id, "
                "coalesce(b.ordered_quantity, 0) ordered_quantity, coalesce(b.reserved_quantity, 0) "
                "breserved_quantity, coalesce(b.complete_quantity, 0) bcomplete_quantity, (select "
                "h.order_prefix || '/' || h.order_year || '/' || h.order_serial from buyer_order_head h "
                "where h.buyer_order_head_id = b.buyer_order_head_id) order_prefix, (select h.cus_id from "
                "buyer_order_head h where h.buyer_order_head_id = b.buyer_order_head_id) order_cus_id, "
                "(select coalesce(sum(s.quantyty), 0) from store s where s.art_id = i.art_id and "
                "s.storetype_id = 1) freestore, (select u.description from code_list u where u.list_name = "
                "'art_unit' and u.item_id = a.art_unit_id) unitname "
                "from work_item i join article a on a.art_id = i.art_id left join buyer_order b on "
                "b.buyer_order_id = (select max(x.buyer_order_id) from buyer_order x where x.witem_id = "
                "i.witem_id) where i.job_id = :jobid and i.witype_id = 1 order by a.art_number"),
            {{"jobid", job}, {"headid", m_headId}});
    }
    // The tick referred to rows that have just been replaced.
    chk_all->setChecked(false);
    // Store moves are shown for a job above status 3 and just on orders that issue parts.
    w_srm->setVisible(m_issues && CurrentJobStatus() > 3);
    // In status 3 the field holds the deposit, which the user may have typed, so moving through
    // the jobs must not overwrite it.
    if (m_status != 3) {
        // What the repair order's lines have taken out, at their gross sale value.
        Tdata_mod *dm = wmDm();
        const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
        // Each line is rounded twice, first its net, then the tax on that rounded net. With no
        // decimals, 3 pieces at 19.99 less 10 percent give 53.973, so 54; 27 percent of 54 is
        // 14.58, so 15, and the line adds 69. The sum covers all jobs of the order, not just the
        // current one.
        const QVariantMap sum = WsRow(
            QStringLiteral("select coalesce(sum(round(i.complete_quantity * i.price * (1 - coalesce(i.discount, 0) / "
                           "100), :pdec) + round(round(i.complete_quantity * i.price * (1 - coalesce(i.discount, 0) / "
                           "100), :pdec) * coalesce(i.tax_rate, 0) / 100, :pdec)), 0) gross from work_item i, job j "
                           "where j.job_id = i.job_id and j.wkf_id = :WKF_ID and i.witype_id = 1 and "
                           "coalesce(i.complete_quantity, 0) <> 0"),
            {{QStringLiteral("WKF_ID"), m_workOrderId}, {QStringLiteral("pdec"), decimals}});
        ne_issued->SetValue(sum.value(QStringLiteral("GROSS")).toDouble());
    }
    q_jobitemAfterScroll();
}

void Tworkmove_frm::q_jobitemAfterScroll()
{
    const int item = JobFieldValue(q_jobitem.get(), "witem_id").toInt();
    if (item <= 0) {
        // Without a current line its moves are closed, and the buttons for returning and printing
        // go dark with them.
        q_srm->SetActive(false);
    } else {
        // A move out of store type 2 is a part coming back from a worker, so its quantity turns
        // negative and the worker is the one it came from. Four pieces given to worker 17 show as
        // 4, one brought back shows as -1, and both name worker 17. has_role_stock tells whether
        // the user may handle the stock the part came from; moves from other store types count as
        // allowed.
        wmOpen(q_srm.get(),
               QStringLiteral(
                   "select s.storemove_id, s.art_id, case when s.from_storetype_id = 2 then -s.quantity else "
                   "s.quantity end quantity, coalesce(s.storno_quantity, 0) storno_quantity, s.move_date, "
                   "s.voucher_id, v.voucher_prefix || '/' || v.voucher_year || '/' || v.voucher_serial "
                   "vserial, s.from_storetype_id, s.from_id, coalesce(s.from_cus_id, s.from_id) "
                   "from_partner, case "
                   "when s.from_storetype_id = 1 then get_sm_right(null, 'STOCK', s.from_id, :puser, 'y') "
                   "else 1 end has_role_stock, "
                   "s.to_storetype_id, s.to_cus_id, s.art_unit_id, s.buyer_order_id, "
                   "case when s.from_storetype_id = 2 then s.from_id else s.to_id end worker, (select "
                   "c.cus_link_name from cus_link c where c.cus_link_id = case when s.from_storetype_id = 2 "
                   "then s.from_id else s.to_id end) username, (select k.name from stock k where k.stock_id "
                   "= case "
                   "when s.from_storetype_id = 1 then s.from_id else s.to_id end) stockname from storemove "
                   "s, voucher v where v.voucher_id "
                   "= s.voucher_id and s.witem_id = :witemid and s.movetype_id = 19 order by s.move_date"),
               {{"witemid", item}, {"puser", wmDm() ? wmDm()->LoggedUserData().id : 0}});
        // The first move that can still be taken back.
        for (q_srm->First(); !q_srm->Eof(); q_srm->Next())
            if (JobFieldValue(q_srm.get(), "quantity").toDouble() > JobFieldValue(q_srm.get(), "storno_quantity").toDouble())
                break;
    }
    // Settles the buttons for the row the search stopped at. With a move of 3 fully returned and
    // one of 5 of which 2 came back, that is the second, as 5 is more than 2. The call also covers
    // the closed query, where there was no row to scroll to.
    button_enable();
}

void Tworkmove_frm::button_enable()
{
    // Issuing is open while there is no voucher, or while the one there is gives parts out. A
    // voucher holds either issues or returns, and m_returnMode shuts the other half.
    const bool issueVoucher = m_headId == 0 || !m_returnMode;
    const bool getAll = !m_returnMode && wmRows(q_job.get()) && CurrentJobStatus() < 9;
    b_getall->setEnabled(getAll);
    // A line can be taken when something is reserved for it and it is not on the voucher yet.
    const bool currentFree = JobFieldValue(q_jobitem.get(), "reserved_quantity").toDouble() > 0 &&
                             JobFieldValue(q_jobitem.get(), "temp_id").toInt() == 0;
    // An exchange part goes with the part it is exchanged for, never on its own.
    Tdata_mod *dm = wmDm();
    const bool exchangeParts = dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    const bool exchangeLine = exchangeParts && !JobFieldValue(q_jobitem.get(), "is_artgroup_changepart").toString().isEmpty();
    // With "All" ticked the current line need not be free itself, because b_getClick goes through
    // the rows again and skips those that cannot be taken.
    b_get->setEnabled(getAll && wmRows(q_jobitem.get()) && issueVoucher && (chk_all->isChecked() || currentFree) &&
                      !exchangeLine);
    chk_all->setEnabled(wmRows(q_jobitem.get()) && issueVoucher);
    // A move of 5 with 2 returned can still be taken back. One with 5 returned cannot, and neither
    // can a return, whose quantity is negative.
    const double moved = JobFieldValue(q_srm.get(), "quantity").toDouble();
    const double returned = JobFieldValue(q_srm.get(), "storno_quantity").toDouble();
    const int worker = JobFieldValue(q_srm.get(), "worker").toInt();
    // Without a voucher any open move will do. On a voucher of returns the move must belong to the
    // same worker and must not be listed there already, since the server would not know of the
    // first return until the voucher is written.
    b_srm_cancel->setEnabled(wmRows(q_srm.get()) && CurrentJobStatus() <= 8 && moved > 0 && returned < moved &&
                             JobFieldValue(q_srm.get(), "has_role_stock").toInt() > 0 &&
                             (m_headId == 0 ||
                              (m_returnMode && worker == JobComboId(cb_worker) &&
                               !m_returnsOnVoucher.contains(JobFieldValue(q_srm.get(), "storemove_id").toInt()))));
    cb_worker->setEnabled(!m_returnMode);
    b_srm_print->setEnabled(wmRows(q_srm.get()));
    // The origins 3, 4 and 5 allow moving, deleting and adding items; the new item on the jobs
    // page further down accepts just 3 and 4.
    const int origin = JobFieldValue(q_job.get(), "orign_id").toInt();
    b_other_job->setEnabled(m_headId == 0 && wmRows(q_jobitem.get()) && (origin == 3 || origin == 4 || origin == 5) &&
                            q_job->RecordCount() > 1);
    // A line goes while nothing of it has been issued and it is not on the voucher; otherwise the
    // store moves or the voucher would point to a line that is gone.
    b_del_witem->setEnabled(wmRows(q_jobitem.get()) && (origin == 3 || origin == 4 || origin == 5) &&
                            JobFieldValue(q_jobitem.get(), "complete_quantity").toDouble() == 0 &&
                            JobFieldValue(q_jobitem.get(), "temp_id").toInt() == 0);
    b_new_item->setEnabled(!m_returnMode && wmRows(q_job.get()) && (origin == 3 || origin == 4 || origin == 5));
    const bool order = wmRows(q_jobitem.get()) && JobFieldValue(q_jobitem.get(), "buyer_order_id").toInt() > 0;
    const int orderState = JobFieldValue(q_jobitem.get(), "order_state_id").toInt();
    // Reservations can be edited while the buyer order is below state 80 and no voucher is open,
    // as a voucher draws on those same reservations.
    b_reserves->setEnabled(order && orderState < 80 && m_headId == 0);
    b_jobs_new_item->setEnabled(getAll && (origin == 3 || origin == 4));
    b_new_not_stored->setEnabled(b_jobs_new_item->isEnabled());
    b_ecat_import->setEnabled(b_jobs_new_item->isEnabled());
    // Three separate ways lead to a change: a buyer order in state 20, a line in status 2, or an
    // article whose group is not kept in stock. The last one sends b_witem_modifyClick to a
    // different editor.
    b_witem_modify->setEnabled(wmRows(q_jobitem.get()) &&
                               ((order && orderState == 20) || JobFieldValue(q_jobitem.get(), "wkstat_id").toInt() == 2 ||
                                JobFieldValue(q_jobitem.get(), "stored").toString().isEmpty()));
    b_order_send->setEnabled(order && orderState == 20);
    chk_rapid->setEnabled(b_new_item->isEnabled());
    // Shows the gathered scans as one line, such as "AB12 × 2, CD34 × 1". The check button needs
    // at least one of them.
    QStringList rapid;
    for (const auto &row : m_rapid)
        rapid << QStringLiteral("%1 × %2").arg(row.first).arg(row.second);
    l_rapid->setText(rapid.join(QStringLiteral(", ")));
    b_check->setEnabled(b_new_item->isEnabled() && chk_rapid->isChecked() && !m_rapid.isEmpty());
    const bool item = wmRows(Q_item.get());
    // An exchange part that another item of the voucher points to cannot be deleted or changed by
    // itself; b_deleteClick removes it along with that item.
    const bool namedExchange = exchangeParts &&
                               !JobFieldValue(Q_item.get(), "is_artgroup_changepart").toString().isEmpty() &&
                               JobFieldValue(Q_item.get(), "change_part_ref_id").toInt() != 0;
    b_delete->setEnabled(item && JobFieldValue(Q_item.get(), "quantity").toDouble() != 0 && !namedExchange);
    b_modify->setEnabled(b_delete->isEnabled());
    // A voucher refused at the maximum price is not written until it is left.
    b_ok->setEnabled(item && !m_priceRefused);
}

bool Tworkmove_frm::prefix_to_editbox()
{
    Tdata_mod *dm = wmDm();
    const QString prefix = dm ? dm->GetSysParamStr(QStringLiteral("wkf_move_prefix")).trimmed() : QString();
    const QVariantMap row = WsRow(QStringLiteral("select prefix_value, autoprint, prefix_group_id, "
                                                 "warning_if_nullprice, prohibit_if_nullprice from prefix where "
                                                 "prefix_value = :prefix"),
                                  {{QStringLiteral("prefix"), prefix}});
    // The prefix must exist and belong to prefix group 5, the group of issues to repair orders. On
    // failure the number is cleared, so the voucher page asks again at its next opening, and
    // write_head gives up as well.
    if (prefix.isEmpty() || row.value(QStringLiteral("PREFIX_GROUP_ID")).toInt() != 5) {
        WsMessage(1011090, QStringLiteral("A munkalapra kiadás előtagja nincs beállítva, vagy nem munkalapra kiadás "
                                          "előtag!"));
        e_voucher_no->clear();
        return false;
    }
    m_prefix = prefix;
    // A new voucher shows prefix and year, such as "KM/2024", and has no serial yet. A number that
    // is already there is left alone, which lets read_head call this for the flags without losing
    // the number it has just restored.
    if (e_voucher_no->text().isEmpty())
        e_voucher_no->setText(prefix + QStringLiteral("/") +
                              QString::number((wmDm() ? wmDm()->GetServerDateTime().date() : qiro::ClockToday()).year()));
    // The flags are stored as texts, and any text that is not empty counts as set.
    chk_print->setChecked(!row.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    m_warnNullPrice = !row.value(QStringLiteral("WARNING_IF_NULLPRICE")).toString().isEmpty();
    m_refuseNullPrice = !row.value(QStringLiteral("PROHIBIT_IF_NULLPRICE")).toString().isEmpty();
    return true;
}

// Saves the head of the temporary voucher and creates it when m_headId is 0; the id of the new
// voucher comes back in m_headId. It may be called again at any time to save a changed date, memo
// or worker.
bool Tworkmove_frm::write_head()
{
    Tdata_mod *dm = wmDm();
    if (m_prefix.isEmpty() && !prefix_to_editbox())
        return false;
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.originalId = m_workOrderId;
    h.prefix = m_prefix;
    // "KM/2024/15" gives the year 2024 and the serial 15. "KM/2024" has no third part, so the
    // serial reads as 0; value() answers an empty text for a missing part instead of failing.
    const QStringList parts = e_voucher_no->text().split(u'/');
    // A voucher is never dated after the server's now, nor numbered in another year than its.
    const QDateTime now = dm ? dm->GetServerDateTime() : qiro::ClockNow();
    h.prefixYear = parts.value(1).toInt() > 0 ? parts.value(1).toInt() : now.date().year();
    h.prefixSerial = parts.value(2).toInt();
    // A date in the future becomes the present moment; any other date, today's too, is stored as
    // the start of that day.
    h.creDate = de_date->date() > now.date() ? now : de_date->date().startOfDay();
    if (!dm || !dm->WriteMoveTempHeadBasic(m_headId, dm->LoggedUserData().id, h))
        return false;
    // The worker goes in by a second call, because it is not among the head's own values. Without
    // a choice the call is left out, and a worker saved earlier is not emptied.
    if (JobComboId(cb_worker) > 0)
        WsProc(QStringLiteral("UPDATE_MIXMOVE_HEAD"), {{QStringLiteral("pcostcover"), QVariant()},
                                                       {QStringLiteral("pworker"), JobComboId(cb_worker)},
                                                       {QStringLiteral("pcus_id"), QVariant()},
                                                       {QStringLiteral("pid"), m_headId}});
    return true;
}

bool Tworkmove_frm::new_head()
{
    // Creates a voucher when there is none and leaves an existing one as it is. Where the current
    // date and worker must reach the server, write_head is called instead.
    return m_headId != 0 || write_head();
}

void Tworkmove_frm::read_head()
{
    // Reads the voucher kept from an earlier session. The worker is not in the head, so it comes
    // from the items: the lowest to_id among them.
    const QVariantMap head = WsRow(
        QStringLiteral("select h.cre_date, h.memo, h.prefix, h.prefix_year, h.prefix_serial, (select min(i.to_id) from "
                       "move_temp_item i where i.temp_head_id = h.temp_head_id) to_id, (select sum(i.quantity) from "
                       "move_temp_item i where i.temp_head_id = h.temp_head_id and i.art_id is not null) qsum from "
                       "move_temp_head h where h.temp_head_id = :headid"),
        {{QStringLiteral("headid"), m_headId}});
    // The direction is not stored either; the sign of the summed quantities tells it. Items of -2
    // and -1 add up to -3, a voucher of returns. An empty voucher has no sum, reads as 0 and
    // counts as an issue.
    m_returnMode = head.value(QStringLiteral("QSUM")).toDouble() < 0;
    const QVariantMap list = WsRow(QStringLiteral("select partslistid, browserurl from buyer_order_head_xentry where "
                                                  "temp_head_id = :headid"),
                                   {{QStringLiteral("headid"), m_headId}});
    m_partsListId = list.value(QStringLiteral("PARTSLISTID")).toString();
    m_browserUrl = list.value(QStringLiteral("BROWSERURL")).toString();
    ShowPartsList();
    JobSelect(cb_worker, head.value(QStringLiteral("TO_ID")).toInt());
    // The kept voucher keeps its own day; it is written with it again.
    const QDate day = QDate::fromString(head.value(QStringLiteral("CRE_DATE")).toString().left(10), Qt::ISODate);
    // A date that cannot be read leaves the day already in the field.
    if (day.isValid())
        de_date->setDate(day);
    e_memo->setText(head.value(QStringLiteral("MEMO")).toString());
    const QString prefix = head.value(QStringLiteral("PREFIX")).toString();
    // The number is restored before prefix_to_editbox runs below, which writes one of its own just
    // when the field is empty.
    if (!prefix.isEmpty()) {
        m_prefix = prefix;
        e_voucher_no->setText(QStringList{prefix, head.value(QStringLiteral("PREFIX_YEAR")).toString(),
                                          head.value(QStringLiteral("PREFIX_SERIAL")).toString()}
                                  .join(u'/'));
    }
    // The prefix decides again whether the voucher prints after writing and how a part
    // without a sale price is met.
    prefix_to_editbox();
}

void Tworkmove_frm::qmem_reread()
{
    // Without a voucher the items are closed and the sums go to 0; v_sum also empties the list of
    // returned moves.
    if (m_headId <= 0) {
        Q_item->SetActive(false);
        v_sum();
        return;
    }
    // The price, discount and VAT of the work item come before those of the voucher line, which
    // serves items without one. sell_value is gross: 2 pieces at 100 less 10 percent with 27
    // percent tax give 180 × 1.27 = 228.60. quantyty is what the source store holds, which
    // verify_items compares with the issued quantity. change_part_ref_id names the item that
    // points to this one as its exchange part.
    wmOpen(
        Q_item.get(),
        QStringLiteral(
            "select t.temp_id, t.item_no, t.art_id, coalesce(a.art_number, t.description) art_number, "
            "t.description, t.quantity, t.wkfitem, (select u.description from code_list u where u.list_name "
            "= "
            "'art_unit' and u.item_id = coalesce(t.unit_id, a.art_unit_id)) unitname, a.storeprice, "
            "(select max(m.description) from code_list m where m.list_name = 'margin' and m.item_id = "
            "a.margin_id) margin_name, placename(t.from_type, t.from_id, null, t.from_id, 1) stockname, "
            "t.original_id, t.from_type, t.from_id, t.to_id, "
            "case when t.from_type = 1 then get_sm_right(null, 'STOCK', t.from_id, :puser, 'y') else 1 end "
            "has_role_stock, coalesce(t.change_part_item, 0) change_part_item, (select max(r.temp_id) from "
            "move_temp_item r "
            "where r.temp_head_id = t.temp_head_id and r.change_part_item = t.temp_id) change_part_ref_id, "
            "(select g.changepart from artgroup g where g.artgroup_id = a.artgroup_id) "
            "is_artgroup_changepart, "
            "coalesce(w.price, t.price) wiprice, coalesce(w.discount, t.discount) discount, t.price, "
            "round(t.quantity * coalesce(a.storeprice, 0), 2) value, round(t.quantity * coalesce(w.price, "
            "t.price, 0) * (1 - coalesce(w.discount, t.discount, 0) / 100) * (1 + coalesce(w.tax_rate, 0) / "
            "100), 2) sell_value, (select coalesce(sum(s.quantyty), 0) from store s where s.art_id = "
            "t.art_id and s.storetype_id = t.from_type and s.stock_id = t.from_id) quantyty, t.buyer_order "
            "buyer_order_id, (select b.reserved_quantity from buyer_order b where b.buyer_order_id = "
            "t.buyer_order) reserved_quantity, case when t.from_type = 1 then freestore(t.art_id, "
            "t.from_id, null, (select k.site_id from stock k where k.stock_id = t.from_id)) else 0 end "
            "free_store, "
            "coalesce(w.tax_id, t.tax_id) tax_id, case when coalesce(t.quantity, 0) = 0 then 0 else "
            "verify_buyer_order_temp(t.temp_id, t.wkfitem) end verify, (select j.wptype_id from job j "
            "where j.job_id = coalesce(w.job_id, t.job_id)) wptype_id from "
            "move_temp_item t left join article a on a.art_id = t.art_id left join work_item w on "
            "w.witem_id = t.wkfitem where t.temp_head_id = :headid order by t.item_no"),
        {{"headid", m_headId}, {"puser", wmDm() ? wmDm()->LoggedUserData().id : 0}});
    // The order matters: v_sum sets m_freeSellValue, which the price check adds in, and
    // button_enable decides whether the voucher can be written at all. A voucher that cannot be
    // written raises no price question.
    v_sum();
    button_enable();
    if (b_ok->isEnabled())
        check_prices();
}

void Tworkmove_frm::check_prices()
{
    Tdata_mod *dm = wmDm();
    if (!dm)
        return;
    // total comes back from the call. Items without a work item are not part of the order's lines
    // yet, so their value is added here: 90,000 on the order and 15,000 of such items make
    // 105,000, above a limit of 100,000.
    double total = 0;
    dm->CheckJobPriceLimit(m_workOrderId, total, m_estimate, m_freeSellValue);
    const double sum = total + m_freeSellValue;
    ne_total->SetValue(sum);
    const double limit = ne_maxprice->Value();
    // A limit of 0 means that none was agreed, and nothing is compared.
    if (limit > 0 && sum > limit) {
        // The question is put once for each voucher; after_write resets the flag. The total is
        // shown anew each time all the same, since it was set above.
        if (m_priceWarned)
            return;
        m_priceWarned = true;
        for (TZCustomNumEdit *e : {ne_total, ne_maxprice})
            e->setStyleSheet(QStringLiteral("color: red;"));
        if (!WsAsk(1012398, QStringLiteral("A munkalap összege meghaladja a javítási összeghatárt. Folytatja?"))) {
            // Kept as a flag, because button_enable runs after each scroll and would otherwise
            // switch the button on again.
            m_priceRefused = true;
            b_ok->setEnabled(false);
        }
    } else {
        for (TZCustomNumEdit *e : {ne_total, ne_maxprice})
            e->setStyleSheet(QString());
    }
}

// Sums the voucher by walking its rows, and on the way gathers two things others rely on: the
// moves being returned, for button_enable, and the value of items without a work item, for
// check_prices.
void Tworkmove_frm::v_sum()
{
    double net = 0, sell = 0;
    m_freeSellValue = 0;
    m_returnsOnVoucher.clear();
    if (wmRows(Q_item.get())) {
        // The walk moves the cursor, so the row is noted and set again afterwards; otherwise each
        // reread would leave the user on the last item.
        const int at = Q_item->RecNo();
        for (Q_item->First(); !Q_item->Eof(); Q_item->Next()) {
            // A returned item carries the id of its store move in original_id, as add_return_item
            // wrote it.
            if (JobFieldValue(Q_item.get(), "quantity").toDouble() <= 0)
                m_returnsOnVoucher << JobFieldValue(Q_item.get(), "original_id").toInt();
            net += JobFieldValue(Q_item.get(), "value").toDouble();
            sell += JobFieldValue(Q_item.get(), "sell_value").toDouble();
            if (JobFieldValue(Q_item.get(), "wkfitem").toInt() == 0)
                m_freeSellValue += JobFieldValue(Q_item.get(), "sell_value").toDouble();
        }
        if (at > 0)
            Q_item->SetRecNo(at);
    }
    ne_netto->SetValue(net);
    ne_sell_value->SetValue(sell);
}

// Lets the server take the issuable parts of the whole repair order onto the voucher, or just
// those of the preset buyer orders. b_getClick does the same for chosen lines.
void Tworkmove_frm::b_getallClick()
{
    if (!new_head())
        return;
    Tdata_mod *dm = wmDm();
    QVariantMap busy;
    // A refusal is shown and ends the run before the preset orders are cleared, so they still
    // apply at the next try.
    if (!wmProcShown(QStringLiteral("READ_WKF_STOREMOVE"),
                     {{QStringLiteral("pwkf"), m_workOrderId},
                      {QStringLiteral("phead"), m_headId},
                      {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0},
                      {QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2},
                      {QStringLiteral("pborder_id_s"), m_presetOrders.isEmpty() ? QVariant() : QVariant(m_presetOrders)}},
                     {QStringLiteral("INVENTORY_BUSY")}, &busy, {-20900}))
        return;
    // A locator under stock-taking is reported; what could be taken stays on the voucher.
    if (dm && !busy.value(QStringLiteral("INVENTORY_BUSY")).toString().isEmpty()) {
        int none = 0;
        dm->ReportInventoryLocationBusy(none, busy.value(QStringLiteral("INVENTORY_BUSY")).toString());
    }
    // The presets serve one run; pressing the button again asks for the whole order.
    m_presetOrders.clear();
    m_returnMode = false;
    qmem_reread();
    // The outcome is judged by what the server put on the voucher, not by its answer: an empty
    // voucher is deleted again and the window stays on the jobs page.
    if (!wmRows(Q_item.get())) {
        // Nothing to issue: no voucher stays behind.
        WsProc(QStringLiteral("DELETEWORKMOVETEMP"), {{QStringLiteral("tempid"), m_headId}});
        m_headId = 0;
        JobSelect(cb_worker, 0);
        qmem_reread();
        return;
    }
    // Read again so that the lines now on the voucher show as taken.
    q_jobAfterScroll();
    pc_main->setCurrentWidget(ts_voucher);
}

void Tworkmove_frm::b_getClick()
{
    QList<int> ids;
    const TField *id = wmRows(q_jobitem.get()) ? q_jobitem->FindField(QStringLiteral("witem_id")) : nullptr;
    // The rows are turned into work item ids before anything is written, since grid positions do
    // not survive a reread.
    QList<int> rows = g_jobitem->SelectedRows();
    if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
        rows << g_jobitem->FocusedRowIndex();
    const TField *reserved = id ? q_jobitem->FindField(QStringLiteral("reserved_quantity")) : nullptr;
    const TField *temp = id ? q_jobitem->FindField(QStringLiteral("temp_id")) : nullptr;
    for (int row : rows) {
        const int position = g_jobitem->RowPosition(row);
        // Lines without a reservation or already on the voucher are passed over in silence. Of
        // three chosen lines with 2, 0 and 1 reserved, the last one on the voucher already, just
        // the first is taken.
        if (!id || position < 0 || q_jobitem->ValueAt(position, reserved).toDouble() <= 0 ||
            q_jobitem->ValueAt(position, temp).toInt() != 0)
            continue;
        ids << q_jobitem->ValueAt(position, id).toInt();
    }
    // The voucher is created after the filter, so a choice with nothing to take leaves none
    // behind.
    if (ids.isEmpty() || !new_head())
        return;
    Tdata_mod *dm = wmDm();
    TWsWait wait(wmText(1003564, "Alkatrészek átvétele a bizonylatra..."));
    QVariantMap busy;
    // A long choice goes to the server in several calls, each with a list of ids. The parameter is
    // named pstore_id_s, but what it carries are witem_id values.
    for (const QList<int> &batch : JobIdBatches(ids)) {
        if (!wmProcShown(QStringLiteral("READ_WITEM_STOREMOVES"),
                         {{QStringLiteral("pstore_id_s"), JobIdList(batch)},
                          {QStringLiteral("phead"), m_headId},
                          {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0},
                          {QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2}},
                         {QStringLiteral("INVENTORY_BUSY")}, &busy, {-20900}))
            return;
        // A locator under stock-taking ends the run at this batch. The voucher is read again
        // first, so that the user sees what did get onto it.
        if (dm && !busy.value(QStringLiteral("INVENTORY_BUSY")).toString().isEmpty()) {
            int none = 0;
            dm->ReportInventoryLocationBusy(none, busy.value(QStringLiteral("INVENTORY_BUSY")).toString());
            qmem_reread();
            return;
        }
    }
    m_returnMode = false;
    qmem_reread();
    q_jobAfterScroll();
    pc_main->setCurrentWidget(ts_voucher);
}

void Tworkmove_frm::b_deleteClick()
{
    if (!wmRows(Q_item.get()) || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    // Noted before the item is deleted, as the row that names the exchange part is gone
    // afterwards.
    const int exchange = JobFieldValue(Q_item.get(), "change_part_item").toInt();
    if (!wmProcShown(QStringLiteral("deleteworkmovetemp_item"),
                     {{QStringLiteral("tempid"), JobFieldValue(Q_item.get(), "temp_id").toInt()}}, {}, nullptr,
                     {-20104, -20103}))
        return;
    // The exchange part named by the item leaves with it.
    if (exchange > 0)
        wmProcShown(QStringLiteral("deleteworkmovetemp_item"), {{QStringLiteral("tempid"), exchange}}, {}, nullptr,
                    {-20104, -20103});
    // Both lists are read again: the item leaves the voucher, and its required part becomes free
    // to be taken.
    qmem_reread();
    q_jobAfterScroll();
}

void Tworkmove_frm::b_new_itemClick()
{
    Tdata_mod *dm = wmDm();
    if (!dm || !wmRows(q_job.get()))
        return;
    // A job above status 5 takes no new items; the code scanner applies the same bound.
    if (CurrentJobStatus() > 5) {
        WsMessage(1004839, QStringLiteral("Erre a munkára már nem vehető fel új tétel!"));
        return;
    }
    // Nothing is dated into a closed store period.
    const QDateTime closed = dm->CloseDateStore();
    // A year up to 1900 counts as no closing at all. With the store closed on 31 March, a voucher
    // of 31 March is refused and one of 1 April is accepted.
    if (closed.isValid() && closed.date().year() > 1900 && de_date->date() <= closed.date()) {
        QString text = wmText(1011206, "A(z) %s nem lehet a raktárzárás (%s) napján vagy előtte!");
        // Fills one placeholder in each round and searches from the start, so the values must
        // stand in the order of the text: first the name of the field, then the closing date.
        for (const QString &value : {wmText(0, "dátum"), closed.date().toString(QStringLiteral("yyyy.MM.dd"))}) {
            const int at = text.indexOf(QStringLiteral("%s"));
            if (at >= 0)
                text.replace(at, 2, value);
        }
        WsMessage(0, text);
        de_date->setFocus();
        return;
    }
    if (!new_head())
        return;
    const int job = JobFieldValue(q_job.get(), "job_id").toInt();
    const int stock = NewItemStock();
    // The editor may create a buyer order without reporting it. The highest order id from before
    // the call lets NoteOrderHead recognise a new one.
    const int ordersBefore = LatestOrderHead();
    if (!NewRepairOrderPartsMove(m_workOrderId, job, m_headId, stock, JobComboId(cb_worker), QString(), this,
                                 m_vhcAgeCategory, m_newItemSupplier))
        return;
    NoteOrderHead(ordersBefore);
    qmem_reread();
    q_jobAfterScroll();
    g_items->setFocus();
}

// Fills in what both ways of editing a line have in common: the list of jobs, the payer, the
// vehicle's age band and the session's buyer order. The caller adds the values of its own line.
TPartsMoveItemArgs Tworkmove_frm::PartsMoveArgsFor(int workItem)
{
    TPartsMoveItemArgs args;
    args.wkfId = m_workOrderId;
    // The walk scrolls the job list, and each step reloads the required parts. A caller that works
    // on a row of q_jobitem has to look that row up again afterwards.
    for (q_job->First(); !q_job->Eof(); q_job->Next())
        args.jobs << QVariantMap{{QStringLiteral("JOB_ID"), JobFieldValue(q_job.get(), "job_id")},
                                 {QStringLiteral("DESCRIPTION"), JobFieldValue(q_job.get(), "description")},
                                 {QStringLiteral("WKSTAT_ID"), JobFieldValue(q_job.get(), "wkstat_id")}};
    args.jobId = WsRow(QStringLiteral("select job_id from work_item where witem_id = :w"), {{QStringLiteral("w"), workItem}})
                     .value(QStringLiteral("JOB_ID"))
                     .toInt();
    // Goes to the job of the line, so that the payment type read next, and the status the caller
    // reads, are those of that job.
    if (args.jobId > 0)
        q_job->Locate(QStringLiteral("job_id"), args.jobId, {});
    args.paymentType = JobFieldValue(q_job.get(), "wptype_id").toInt();
    args.workItemId = workItem;
    args.payerId = m_payerId;
    args.vhcAgeCategoryId = m_vhcAgeCategory;
    args.twoDecimalQuantity = m_xentry;
    args.buyerOrderHeadId = m_orderHead;
    return args;
}

bool Tworkmove_frm::EditPartsMove(TPartsMoveItemArgs &args)
{
    if (!EditPartsMoveItem(args, this))
        return false;
    // The editor may have opened a buyer order for the part. Its id is kept for the next editor
    // and for the questions on closing.
    if (args.buyerOrderHeadId > 0)
        m_orderHead = args.buyerOrderHeadId;
    return true;
}

// Opens the current voucher item in the parts move editor. addQuantity is added to the quantity
// offered: the scanner passes 1 when a part already on the voucher is read again. verify_items
// calls it as well, for the row it stopped at.
void Tworkmove_frm::b_modifyClick(double addQuantity)
{
    if (!wmRows(Q_item.get()) || JobFieldValue(Q_item.get(), "quantity").toDouble() == 0)
        return;
    const auto value = [this](const char *name) { return JobFieldValue(Q_item.get(), name); };
    const int item = value("wkfitem").toInt();
    // This scrolls the jobs and the required parts but not the voucher, so value goes on reading
    // the same item. The status is read after it on purpose, once the list stands on the item's
    // job.
    TPartsMoveItemArgs args = PartsMoveArgsFor(item);
    args.workStatus = CurrentJobStatus();
    args.moveHeadId = m_headId;
    args.itemNo = value("item_no").toInt();
    args.tempItemId = value("temp_id").toInt();
    args.articleId = value("art_id").toInt();
    args.articleNumber = value("art_number").toString();
    args.articleName = value("description").toString();
    args.quantity = value("quantity").toDouble() + addQuantity;
    args.price = value("wiprice").toDouble();
    args.discount = value("discount").toDouble();
    // The line's VAT code prices its gross and is written with it.
    args.taxId = value("tax_id").toInt();
    args.sourceStoreType = value("from_type").toInt();
    args.sourceId = value("from_id").toInt();
    // The part goes to the worker: type 2 is the worker's side of a move, and the id is the one
    // chosen in the box.
    args.targetType = 2;
    args.targetId = JobComboId(cb_worker);
    args.stockArticle = args.articleId > 0;
    // An item without a buyer order may take what is free in the stock; one reserved by an
    // order at most what the order holds.
    args.buyerOrderIdIn = value("buyer_order_id").toInt();
    // The editor adds the line's own quantity to what it is offered: an item without an order
    // is offered no more than its stock holds, as the stock check at "Ok" counts it.
    args.freeStock =
        args.buyerOrderIdIn == 0 && value("quantity").toDouble() > 0
            ? std::min(value("free_store").toDouble(), value("quantyty").toDouble() - args.quantity)
            : value("reserved_quantity").toDouble();
    // Traced for a line without a buyer order: 10 in the store, 8 of them free, 4 on the line.
    // freeStock is the smaller of 8 and 10 - 4, so 6, and with its own 4 the editor offers 10,
    // just what the store holds.
    if (!EditPartsMove(args))
        return;
    qmem_reread();
    // The reread replaces the rows, so the edited one is found again by its id and stays current.
    Q_item->Locate(QStringLiteral("temp_id"), args.tempItemId, {});
    q_jobAfterScroll();
    g_items->setFocus();
}

// Goes through the voucher and stops at the first item that cannot be written, with the cursor on
// it. The correction opens for that row at once, but the answer is false all the same: the user
// presses OK again, and the whole voucher is checked anew.
bool Tworkmove_frm::verify_items()
{
    Tdata_mod *dm = wmDm();
    for (Q_item->First(); !Q_item->Eof(); Q_item->Next()) {
        const double inStock = JobFieldValue(Q_item.get(), "quantyty").toDouble();
        const double issued = JobFieldValue(Q_item.get(), "quantity").toDouble();
        // The difference is rounded to twelve decimals, because sums of fractions leave residues:
        // 0.3 less (0.1 + 0.2) is about -5.6e-17, which would pass for a shortage. Items being
        // returned have a negative quantity, so the difference grows and they do not run short.
        if (std::round((inStock - issued) * 1e12) / 1e12 < 0) {
            // The part and what its stock holds are named: the line is corrected in the editor.
            const QLocale locale;
            AppMessageDlg(FormatB(GetLangText(9853130, QStringLiteral("Nincs elegendő készlet: a(z) %s cikkből %s "
                                                                      "szabad, a tételen %s.")),
                                  {JobFieldValue(Q_item.get(), "art_number").toString(),
                                   locale.toString(std::max(inStock, 0.0), 'g', 15), locale.toString(issued, 'g', 15)}),
                          mtWarning, mbOK);
            b_modifyClick();
            return false;
        }
        // The price flags come from the voucher's prefix, so the same item can pass on one prefix
        // and be stopped on another.
        if (dm && !Tdata_mod::CheckDocumentSalePrices(m_warnNullPrice, m_refuseNullPrice,
                                                      JobFieldValue(Q_item.get(), "art_number").toString(),
                                                      JobFieldValue(Q_item.get(), "wiprice").toDouble())) {
            // The row stays current; a refused price is corrected at once.
            if (m_refuseNullPrice)
                b_modifyClick();
            return false;
        }
    }
    return true;
}

void Tworkmove_frm::b_okClick()
{
    // Asked here too, since the scanner's "OK" calls this method directly, past the disabled
    // button.
    if (m_priceRefused)
        return;
    Tdata_mod *dm = wmDm();
    // XENTRY takes quantities of two decimals at most.
    if (m_xentry && wmRows(Q_item.get())) {
        for (Q_item->First(); !Q_item->Eof(); Q_item->Next())
            if (!CheckDecimalPlaces(2, JobFieldValue(Q_item.get(), "quantity").toDouble())) {
                WsMessage(0, wmText(1013027, "A mennyiség tört része nem lehet %s tizedesjegynél hosszabb")
                                 .replace(QStringLiteral("%s"), QStringLiteral("2")));
                g_items->setFocus();
                return;
            }
    }
    if (JobComboId(cb_worker) <= 0) {
        WsMessage(1000744, QStringLiteral("A dolgozót meg kell adni!"));
        cb_worker->setFocus();
        return;
    }
    if (!wmRows(Q_item.get()) || !verify_items())
        return;
    // The server checks the temporary voucher once more, as the stock may have changed since it
    // was read. A positive answer is the temp_id of the failing item, which is opened for
    // correction; any other answer except 0 just stops the writing.
    const int wrong = dm ? dm->VerifyMoveTempOnServer(m_headId, false, false, QDateTime()) : 0;
    if (wrong != 0) {
        if (wrong > 0 && Q_item->Locate(QStringLiteral("temp_id"), wrong, {}))
            b_modifyClick();
        return;
    }
    // Keeps a second click from writing the voucher twice. Each way out that leaves the voucher
    // unwritten switches the button on again.
    b_ok->setEnabled(false);
    // The head is saved once more, because the date, the memo or the worker may have changed since
    // the voucher was created.
    if (!write_head()) {
        b_ok->setEnabled(true);
        return;
    }
    QVariantMap out;
    try {
        // The server turns the temporary voucher into a real one. delete_temp asks it to remove
        // the temporary rows in the same step, which is why after_write just drops the id.
        out = WsProc(QStringLiteral("WRITE_STOREMOVE"),
                     {{QStringLiteral("pid"), m_headId},
                      {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
                      {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0},
                      {QStringLiteral("delete_temp"), QStringLiteral("y")},
                      {QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2},
                      {QStringLiteral("plang"), WsLangId()}},
                     {QStringLiteral("excise_voucher"), QStringLiteral("vouid")});
    } catch (const std::exception &e) {
        b_ok->setEnabled(true);
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // This code has a message of its own and is not in wmWriteErrorText, so it has to be
        // caught before the lookup.
        if (code == -20100) {
            WsMessage(1011476, QStringLiteral("Zárás megsértése"));
            return;
        }
        const int textId = wmWriteErrorText(code);
        // An unknown error goes on to the exception display of the program; the button is already
        // enabled again by then.
        if (textId == 0)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
        return;
    }
    // A refusal can also come as a plain answer without an error: a negative excise_voucher means
    // that nothing was issued.
    if (out.value(QStringLiteral("excise_voucher")).toInt() < 0) {
        WsMessage(1012679, QStringLiteral("Jövedéki raktárból munkalapra nem adhat ki"));
        b_ok->setEnabled(true);
        return;
    }
    // The written voucher's XENTRY parts list is done with.
    if (!m_partsListId.isEmpty())
        b_list_deleteClick();
    // Remembered for the caller of the window and for the scanner, which closes the window after a
    // written voucher.
    m_written = true;
    const int voucher = out.value(QStringLiteral("vouid")).toInt();
    // Printing comes before the reset, as it still reads the worker, the memo, the net total and
    // m_returnMode from the window. A failed print does not undo the voucher.
    if (chk_print->isChecked() && voucher > 0)
        print_voucher(voucher);
    m_returnMode = false;
    after_write();
}

// Prints the voucher just written. Its number, date and parties are read from the database, while
// the vehicle's data, the worker and the memo are taken from the window.
bool Tworkmove_frm::print_voucher(int voucher)
{
    Tdata_mod *dm = wmDm();
    if (!dm)
        return false;
    const QVariantMap h1 = WsRow(
        QStringLiteral(
            "select v.voucher_prefix, v.voucher_year, v.voucher_serial, v.voucher_date, p.voucher_format_id, "
            "p.default_format_id, p.print_sellprice, p.description prefix_text, (select "
            "coalesce(u.displayname, u.username) from users u where u.user_id = :puser) username, "
            "w.wkf_prefix, w.wkf_year, w.wkf_serial, w.guar_request, w.guar_confirm, (select c.cus_code || "
            "' | ' || c.cus_name from customer c where c.cus_id = w.payer) payer_name, (select c.cus_code || "
            "' | ' || c.cus_name from customer c where c.cus_id = w.owner) owner_name, (select c.cus_code || "
            "' | ' || c.cus_name from customer c where c.cus_id = w.contact_cus_id) order_name from voucher "
            "v left join prefix p on p.prefix_value = v.voucher_prefix left join workform w on w.wkf_id = "
            ":wkf where v.voucher_id = :vou"),
        {{QStringLiteral("puser"), dm->LoggedUserData().id},
         {QStringLiteral("wkf"), m_workOrderId},
         {QStringLiteral("vou"), voucher}});
    if (h1.isEmpty())
        return false;
    // The answer has its keys in upper case, so the names are raised before the lookup.
    const auto at = [&h1](const char *name) { return h1.value(QString::fromLatin1(name).toUpper()); };
    const bool sellPrices = !at("print_sellprice").toString().isEmpty();
    // The store's free stock is read after the write, so the list shows what is left; the
    // lines follow the part numbers where the site asks, else the way through the store.
    const bool byPartNumber = dm->GetSysParamFlag(QStringLiteral("wkf_partlist_order"));
    TZRpcClientDBQuery items;
    items.SetSession(dm->GetAppSession());
    // One text serves both kinds of voucher: %1 becomes the sale price or the store price, and the
    // sort order is the last line. Returns get a negative quantity here by the same rule as in the
    // list of store moves.
    items.SetSql(QStringList{
        QStringLiteral(
            "select a.art_number, coalesce(a.art_name, w.description) description, case when "
            "s.from_storetype_id = 2 then -s.quantity else s.quantity end quantity, (select u.description "
            "from code_list u where u.list_name = 'art_unit' and u.item_id = coalesce(s.art_unit_id, "
            "a.art_unit_id)) unitname, %1 price, s.art_id, article_locator(s.art_id) locator_from, "
            "freestore(s.art_id) free_store, s.item_no")
            .arg(sellPrices ? QStringLiteral("coalesce(w.price, s.sellprice, 0)")
                            : QStringLiteral("coalesce(s.storeprice, 0)")),
        QStringLiteral("from storemove s left join article a on a.art_id = s.art_id left join work_item w on "
                       "w.witem_id = s.witem_id"),
        QStringLiteral("where s.voucher_id = :vou"),
        byPartNumber ? QStringLiteral("order by a.art_number, s.item_no")
                     : QStringLiteral("order by article_locator(s.art_id), s.item_no")});
    qiro::masterdata::SetRegisterParam(items, QStringLiteral("vou"), voucher);
    items.Open();
    double net = 0, sellValue = 0;
    const TField *quantity = items.FindField(QStringLiteral("quantity"));
    const TField *price = items.FindField(QStringLiteral("price"));
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    // Each line is rounded before it is added, so the total equals the sum of the printed amounts:
    // 3 × 0.333 is 0.999, which counts as 1.00 with two decimals.
    for (int row = 0; row < items.RecordCount(); ++row) {
        const double value = Tdata_mod::RoundDecimals(decimals, items.ValueAt(row, quantity).toDouble() *
                                                                    items.ValueAt(row, price).toDouble());
        (sellPrices ? sellValue : net) += value;
    }
    // On a voucher at store prices the total shown in the window replaces the sum just made.
    if (!sellPrices)
        net = ne_netto->Value();

    tvheadrec h;
    h.voucherFormatId = at("voucher_format_id").toInt();
    h.defaultFormatId = at("default_format_id").toInt();
    // An issue of the workshop's prefix group.
    h.prefixGroup = 5;
    h.direction = 2;
    h.prefix = at("voucher_prefix").toString().trimmed();
    h.year = at("voucher_year").toInt();
    h.serial = at("voucher_serial").toInt();
    // A voucher of today carries the moment it was written.
    const QDateTime date = at("voucher_date").toDateTime();
    const QDateTime now = dm->GetServerDateTime();
    h.voucherDate = date.date() == now.date() ? now : date;
    h.workerName = cb_worker->currentText();
    h.issuedBy = at("username").toString();
    const TOwnSiteData &own = dm->OwnSiteData();
    SetVoucherOwnSite(h, own);
    h.extraFields.insert(QStringLiteral("own_registration_number"), own.corporate_registration_number);
    h.memo = e_memo->text();
    h.workOrderPrefix = at("wkf_prefix").toString();
    h.workOrderYear = at("wkf_year").toInt();
    h.workOrderSerial = at("wkf_serial").toInt();
    h.prefixText = at("prefix_text").toString();
    // An unknown date of first installation goes out as an empty text, not as an invalid date.
    const QString firstInstall =
        m_firstInstall.isValid() ? m_firstInstall.date().toString(Qt::ISODate) : QString();
    // These values are offered by name next to the fixed fields set below. return_flag depends on
    // m_returnMode, which b_okClick resets after printing.
    const QList<QPair<const char *, QString>> extra = {
        {"vin_number", l_vin->text()},
        {"first_install_date", firstInstall},
        {"car_km", QString::number(m_km, 'f', 0)},
        {"motor_serial", l_motor->text()},
        {"lic_plate_num", l_plate->text()},
        {"cartype_desc", l_model->text()},
        {"payer_name", at("payer_name").toString()},
        {"owner_name", at("owner_name").toString()},
        {"order_name", at("order_name").toString()},
        {"wkf_id", QString::number(m_workOrderId)},
        {"guar_request", at("guar_request").toString()},
        {"guar_confirm", at("guar_confirm").toString()},
        {"return_flag", m_returnMode ? QStringLiteral("1") : QStringLiteral("0")}};
    for (const auto &e : extra)
        h.extraFields.insert(QString::fromLatin1(e.first), e.second);
    h.vin = l_vin->text();
    h.firstRegistration = m_firstInstall;
    h.mileage = int(m_km);
    h.engineNumber = l_motor->text();
    h.plate = l_plate->text();
    h.vehicleType = l_model->text();
    h.payerName = at("payer_name").toString();
    h.ownerName = at("owner_name").toString();
    h.ordererName = at("order_name").toString();
    h.guaranteeRequest = at("guar_request").toString();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    // Without the base data module there are no copy texts, and PrintVoucher gets a null in their
    // place.
    TDataSource *copyTexts = base ? base->GetCopyTextDS(h.prefix) : nullptr;
    return PrintVoucher(h, &items, copyTexts ? copyTexts->DataSet() : nullptr, voucher, 6, net,
                        sellPrices ? sellValue : 0, false, true, false, QString(), 2, 0,
                        dm->GetSysParamFlag(QStringLiteral("Not_print_price_intvoucher")));
}

// Brings the window back to a state without a voucher and reads the jobs again. It just forgets
// the id: whatever has to happen to the voucher on the server is done before. The two price flags
// go back too, so the next voucher can raise the question again.
void Tworkmove_frm::after_write()
{
    m_headId = 0;
    m_priceRefused = false;
    m_priceWarned = false;
    JobSelect(cb_worker, 0);
    // With number and prefix empty, the next visit to the voucher page looks the prefix up afresh.
    e_voucher_no->clear();
    m_prefix.clear();
    qmem_reread();
    // Reopening puts the job list back at its start, so the job is noted first and found again; it
    // may be missing by then, if its status has changed to 9.
    const int job = JobFieldValue(q_job.get(), "job_id").toInt();
    q_job->SetActive(false);
    q_job->SetActive(true);
    if (job > 0)
        q_job->Locate(QStringLiteral("job_id"), job, {});
    q_jobAfterScroll();
    pc_main->setCurrentWidget(ts_jobs);
}

// Puts returns of issued parts on a voucher: one for each chosen required part, plus its exchange
// part. Nothing goes back to the store until the voucher is written with OK.
void Tworkmove_frm::b_srm_cancelClick()
{
    Tdata_mod *dm = wmDm();
    if (!dm || !dm->CheckRight(QStringLiteral("voucher_storno")))
        return;
    // Lets a failed run restore the id it started with.
    const int headBefore = m_headId;
    // Set before the voucher is created, since button_enable and the page change treat the window
    // as returning from this moment on; it is taken back when no voucher comes about.
    m_returnMode = true;
    if (m_headId == 0) {
        // A return is booked for the worker who got the part, so the box is set from the move and
        // not left to the user.
        JobSelect(cb_worker, JobFieldValue(q_srm.get(), "worker").toInt());
        if (!write_head()) {
            m_returnMode = false;
            return;
        }
    }
    // The chosen required parts in turn (the focused one when none is chosen), each taking
    // back its current store move; the first move returned names the worker of the run.
    QList<int> lines;
    {
        QList<int> rows = g_jobitem->SelectedRows();
        if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
            rows << g_jobitem->FocusedRowIndex();
        const TField *id = wmRows(q_jobitem.get()) ? q_jobitem->FindField(QStringLiteral("witem_id")) : nullptr;
        for (int row : rows) {
            const int position = g_jobitem->RowPosition(row);
            // Ids are collected instead of positions, as the loop below moves through the list and
            // looks up exchange parts in between.
            if (id && position >= 0)
                lines << q_jobitem->ValueAt(position, id).toInt();
        }
    }
    TReturnRun run;
    for (int line : lines) {
        // With several lines each one is looked up, which reloads its moves and stops at the first
        // that is still open. A single line is not looked up, so the store move the user has
        // picked in the lower list stays the current one.
        if (lines.size() > 1 && !q_jobitem->Locate(QStringLiteral("witem_id"), line, {}))
            continue;
        bool ok = add_return_item(run);
        // An exchange part's line gives back its own current move with it.
        const int exchange = JobFieldValue(q_jobitem.get(), "change_part_item").toInt();
        // The exchange part is looked up as a line of its own, which brings up its own moves. When
        // it is not among the lines of this job, the part goes back without it.
        if (ok && exchange > 0 && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
            q_jobitem->Locate(QStringLiteral("witem_id"), exchange, {}))
            ok = add_return_item(run);
        if (!ok) {
            // Stops at the first item that could not be written and returns to the id from before.
            // Both lists are read again, so that they show what the server holds.
            m_headId = headBefore;
            if (m_headId == 0)
                m_returnMode = false;
            qmem_reread();
            q_jobAfterScroll();
            return;
        }
    }
    b_srm_cancel->setEnabled(false);
    g_jobitem->clearSelection();
    // Emptied before the reread, which fills it again from the voucher as it now stands.
    m_returnsOnVoucher.clear();
    qmem_reread();
    q_jobAfterScroll();
    pc_main->setCurrentWidget(ts_voucher);
}

// Adds the current store move to the voucher as a return. Moves that do not apply are skipped with
// true, so that the run goes on; false means that the item could not be written.
bool Tworkmove_frm::add_return_item(TReturnRun &run)
{
    Tdata_mod *dm = wmDm();
    // The button stands for all the conditions set in button_enable, which has judged this very
    // move after the scroll.
    if (!dm || !wmRows(q_srm.get()) || !b_srm_cancel->isEnabled())
        return true;
    const int move = JobFieldValue(q_srm.get(), "storemove_id").toInt();
    const int worker = JobFieldValue(q_srm.get(), "worker").toInt();
    const int partner = JobFieldValue(q_srm.get(), "to_cus_id").toInt();
    // An exchange part can be met twice in a run, through the part it goes with and as a chosen
    // line of its own; its move is returned once.
    if (run.returned.contains(move))
        return true;
    // One run takes back from one worker (and partner) only.
    if (run.returned.isEmpty()) {
        run.worker = worker;
        run.partner = partner;
    } else if (worker != run.worker || partner != run.partner) {
        return true;
    }
    // The not yet returned part of the move, never more than the line has issued.
    const double open = std::abs(JobFieldValue(q_srm.get(), "storno_quantity").toDouble() -
                                 JobFieldValue(q_srm.get(), "quantity").toDouble());
    // Of a move of 5 with 2 returned, 3 are open. If the line has just 2 issued in all, the
    // smaller number counts and the item is written with -2.
    const double complete = std::abs(JobFieldValue(q_jobitem.get(), "complete_quantity").toDouble());
    TMoveTempItem item;
    item.partId = JobFieldValue(q_jobitem.get(), "art_id").toInt();
    item.description = JobFieldValue(q_jobitem.get(), "description").toString();
    item.quantity = -(open > complete ? complete : open);
    item.unitId = JobFieldValue(q_srm.get(), "art_unit_id").toInt();
    item.buyerOrder = JobFieldValue(q_srm.get(), "buyer_order_id").toInt();
    item.taxId = JobFieldValue(q_jobitem.get(), "tax_id").toInt();
    item.kshId = JobFieldValue(q_jobitem.get(), "ksh_id").toInt();
    // The link to the move being undone. v_sum reads it back to know which moves are on the
    // voucher already.
    item.originalId = move;
    item.wkfItem = JobFieldValue(q_jobitem.get(), "witem_id").toInt();
    // Back to where it came from: its stock, or the partner that held it.
    const int fromType = JobFieldValue(q_srm.get(), "from_storetype_id").toInt();
    // The source of the item is where the part goes back to. Type 1 is a stock and uses from_id;
    // any other origin is booked as type 6 with the partner, which falls back to from_id when the
    // move names none.
    item.fromType = fromType == 1 ? 1 : 6;
    item.fromId = fromType == 1 ? JobFieldValue(q_srm.get(), "from_id").toInt()
                                : JobFieldValue(q_srm.get(), "from_partner").toInt();
    item.toType = JobFieldValue(q_srm.get(), "to_storetype_id").toInt();
    item.toId = worker;
    item.toId1 = partner;
    if (item.toType == 7) {
        // A part passed on to store type 7 comes back into the default stock from where the
        // later move of it (types 5 and 16) put it.
        const QVariantMap later = WsRow(
            QStringLiteral("select s.to_storetype_id, s.to_id, s.to_cus_id from storemove s where s.movetype_id in "
                           "(5, 16) and s.original_id is not null and s.art_id = :art and s.witem_id = :witem order by "
                           "s.move_date desc, s.storemove_id desc"),
            {{QStringLiteral("art"), item.partId}, {QStringLiteral("witem"), item.wkfItem}});
        // The moves are sorted with the latest first, so the current row of the answer is the last
        // place the part was put. Without such a move the target read above stays.
        if (!later.isEmpty()) {
            item.fromType = 1;
            item.fromId = m_issueStock;
            item.toType = later.value(QStringLiteral("TO_STORETYPE_ID")).toInt();
            item.toId = later.value(QStringLiteral("TO_ID")).toInt();
            item.toId1 = later.value(QStringLiteral("TO_CUS_ID")).toInt();
        }
    }
    item.qMultiplayer = 1;
    int tempId = 0;
    if (!dm->WriteMoveTempItem1Short(tempId, m_headId, 1, item))
        return false;
    // Noted after the write, so just moves that are really on the voucher count as returned. The
    // first entry also fixes the worker and the partner for the rest of the run.
    run.returned << move;
    return true;
}

// Gathers scans without asking the server. The comparison ignores case, so "ab12" read twice
// becomes one row "AB12" with 2 pieces.
void Tworkmove_frm::AddRapidPart(const QString &partNumber)
{
    for (auto &row : m_rapid)
        if (row.first.compare(partNumber, Qt::CaseInsensitive) == 0) {
            row.second += 1;
            button_enable();
            return;
        }
    m_rapid << qMakePair(partNumber.toUpper(), 1.0);
    button_enable();
}

void Tworkmove_frm::b_checkClick()
{
    Tdata_mod *dm = wmDm();
    if (!dm || m_rapid.isEmpty())
        return;
    if (JobComboId(cb_worker) <= 0) {
        WsMessage(1000744, QStringLiteral("A dolgozót meg kell adni!"));
        cb_worker->setFocus();
        return;
    }
    // Either way the head is saved with the present date and worker: an open voucher is written
    // again, a missing one is created.
    if (!(m_headId != 0 ? write_head() : new_head()))
        return;
    // Part numbers and quantities in parallel lists, each list under 2000 characters.
    const QVariantMap car = RepairOrderCar();
    int from = 0;
    while (from < m_rapid.size()) {
        QStringList parts, quantities;
        int to = from;
        while (to < m_rapid.size()) {
            const QString part = m_rapid.at(to).first, quantity = QString::number(m_rapid.at(to).second);
            // The 1 stands for the comma to come. With 1995 characters gathered, a part number of
            // 6 would make 2002, above 1999, so it starts the next batch. An empty batch takes its
            // first part without this test, which guarantees that the loop moves on.
            if (!parts.isEmpty() && (parts.join(u',').size() + part.size() + 1 > 1999 ||
                                     quantities.join(u',').size() + quantity.size() + 1 > 1999))
                break;
            parts << part;
            quantities << quantity;
            ++to;
        }
        // Both lists are joined with commas, and the server pairs them by position. The car and
        // the payer go along for the whole batch.
        if (!wmProcShown(QStringLiteral("verify_workmove_items"),
                         {{QStringLiteral("partnumber_s"), parts.join(u',')},
                          {QStringLiteral("pquantity_s"), quantities.join(u',')},
                          {QStringLiteral("phead"), m_headId},
                          {QStringLiteral("langid"), WsLangId()},
                          {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal},
                          {QStringLiteral("pFROM_TYPE"), 1},
                          {QStringLiteral("pFROM_ID"), NewItemStock()},
                          {QStringLiteral("pTO_TYPE"), 2},
                          {QStringLiteral("pTO_ID"), JobComboId(cb_worker)},
                          {QStringLiteral("pTO_ID1"), 0},
                          {QStringLiteral("pcusid"), m_payerId},
                          {QStringLiteral("pcarguid"), car.value(QStringLiteral("CAR_GUID"))},
                          {QStringLiteral("pdefsup"), dm->GetSysParamInt(QStringLiteral("def_sup"))},
                          {QStringLiteral("pjob_id"), JobFieldValue(q_job.get(), "job_id").toInt()}},
                         {}, nullptr, {-20900})) {
            // The rows not yet on the server stay for another check.
            m_rapid = m_rapid.mid(from);
            qmem_reread();
            return;
        }
        from = to;
    }
    // With the list empty, the fast input can be switched off again.
    m_rapid.clear();
    qmem_reread();
    q_jobAfterScroll();
}

void Tworkmove_frm::b_service_notesClick()
{
    const QString before = m_service_notes->toPlainText();
    // The editor works on the memo itself, so it is opened for writing just while the editor runs.
    m_service_notes->setReadOnly(false);
    ShowTextEditor(m_service_notes, true, wmText(1004362, "Service notes"));
    m_service_notes->setReadOnly(true);
    // An unchanged text is not written, which spares the order an update for merely looking at it.
    if (m_service_notes->toPlainText() == before)
        return;
    WsExec(QStringLiteral("update workform set memo = :pmemo where wkf_id = :pwkf"),
           {{QStringLiteral("pmemo"), m_service_notes->toPlainText()}, {QStringLiteral("pwkf"), m_workOrderId}});
}

void Tworkmove_frm::b_new_jobClick()
{
    Tdata_mod *dm = wmDm();
    // For the status set below, an order at 4 gives its new job 5, while orders at 2 or 3 pass
    // their own status on. With tender_status_at_new_job set, the job starts at 2 whatever the
    // order has.
    JobEditRequest request;
    request.owner = this;
    request.workOrderId = m_workOrderId;
    // A new job starts as a quotation where the system says so, else at the order's status.
    request.status = dm && dm->GetSysParamFlag(QStringLiteral("tender_status_at_new_job")) ? 2
                                                                                            : std::min(m_status > 3 ? 5 : m_status, 5);
    request.customerId = m_payerId;
    request.workOrderNumber = l_number->text();
    request.licencePlate = l_plate->text();
    request.vin = l_vin->text();
    if (!TRepairOrderNeighbours::EditWorkshopJob(request))
        return;
    // The list is reopened to include the new job, and its id, filled in by the editor, makes it
    // the current one.
    q_job->SetActive(false);
    q_job->SetActive(true);
    q_job->Locate(QStringLiteral("job_id"), request.jobId, {});
    q_jobAfterScroll();
}

void Tworkmove_frm::b_other_jobClick()
{
    QList<int> rows = g_jobitem->SelectedRows();
    if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
        rows << g_jobitem->FocusedRowIndex();
    const TField *id = q_jobitem->FindField(QStringLiteral("witem_id"));
    const TField *temp = q_jobitem->FindField(QStringLiteral("temp_id"));
    QList<int> ids;
    for (int row : rows) {
        const int position = g_jobitem->RowPosition(row);
        // Lines that are on a temporary voucher stay where they are, since the voucher was made
        // for this job.
        if (id && position >= 0 && q_jobitem->ValueAt(position, temp).toInt() == 0)
            ids << q_jobitem->ValueAt(position, id).toInt();
    }
    if (ids.isEmpty())
        return;
    TJobMoveContext context;
    context.owner = this;
    context.workOrderId = m_workOrderId;
    context.workOrderStatus = m_status;
    context.plate = l_plate->text();
    context.vin = l_vin->text();
    context.workOrderNumber = l_number->text();
    MoveItemsToOtherJob(context, JobFieldValue(q_job.get(), "job_id").toInt(), ids);
    // Read again after the move whatever came of it, so the list shows the lines still in this
    // job.
    q_jobAfterScroll();
}

void Tworkmove_frm::b_jobs_new_itemClick()
{
    Tdata_mod *dm = wmDm();
    // The button is asked again, as a call from elsewhere would otherwise pass its conditions by.
    if (!dm || !wmRows(q_job.get()) || !b_jobs_new_item->isEnabled())
        return;
    // A job in work takes its parts on the voucher.
    if (CurrentJobStatus() >= 4 && !m_fromBuyerOrders) {
        pc_main->setCurrentWidget(ts_voucher);
        b_new_itemClick();
        return;
    }
    // This branch works without a voucher, hence the 0 for its id. The part comes from the store
    // found in Setup, because the choice on the voucher page belongs to the voucher.
    const int job = JobFieldValue(q_job.get(), "job_id").toInt();
    const int ordersBefore = LatestOrderHead();
    if (!NewRepairOrderPartsMove(m_workOrderId, job, 0, m_issueStock, JobComboId(cb_worker), QString(), this,
                                 m_vhcAgeCategory, m_newItemSupplier))
        return;
    // The buyer order must be noted first: search_deposit reads the proposed deposit of exactly
    // this order.
    NoteOrderHead(ordersBefore);
    q_jobAfterScroll();
    search_deposit();
    g_jobitem->setFocus();
}

QVariantMap Tworkmove_frm::RepairOrderCar() const
{
    // The outer join answers a row even for an order without a car; the two fields are then null
    // and read as empty.
    return WsRow(QStringLiteral("select c.car_guid, c.vin_number from workform w left join car c on c.car_id = "
                                "w.car_id where w.wkf_id = :w"),
                 {{QStringLiteral("w"), m_workOrderId}});
}

// Adds parts that are kept in no stock, one after another for as long as the editor asks for the
// next. Cancelling an item ends the loop and keeps those already added.
void Tworkmove_frm::b_new_not_storedClick()
{
    if (!wmRows(q_job.get()) || !b_new_not_stored->isEnabled())
        return;
    const QVariantMap car = RepairOrderCar();
    bool next = true;
    while (next) {
        // A fresh request for each round, so nothing of the item before carries over.
        TWorkItemEditRequest r;
        r.owner = this;
        r.workOrderId = m_workOrderId;
        r.jobId = JobFieldValue(q_job.get(), "job_id").toInt();
        // A part kept in no stock.
        r.kind = 10;
        r.customerId = m_payerId;
        r.jobStatus = CurrentJobStatus();
        r.itemStatus = r.jobStatus;
        r.payType = JobFieldValue(q_job.get(), "wptype_id").toInt();
        r.carGuid = car.value(QStringLiteral("CAR_GUID")).toString();
        r.vin = car.value(QStringLiteral("VIN_NUMBER")).toString();
        r.jobDescription = JobFieldValue(q_job.get(), "description").toString();
        r.onlyWorkJob = WsFlag(QStringLiteral("only_work"));
        if (!TPartsServices::EditJobWorkItem(r))
            break;
        // Noted before after_write, which reopens the job list and returns to the current job, so
        // that the next round reads its values from fresh rows.
        next = r.nextItem;
        after_write();
    }
}

// Edits the chosen required part in one of two editors, by whether its article group is kept in
// stock. The id of the line is noted at the start, since both ways move or reload the list.
void Tworkmove_frm::b_witem_modifyClick()
{
    if (!wmRows(q_jobitem.get()) || !b_witem_modify->isEnabled())
        return;
    const auto value = [this](const char *name) { return JobFieldValue(q_jobitem.get(), name); };
    const QVariantMap car = RepairOrderCar();
    const int line = value("witem_id").toInt();
    if (!value("stored").toString().isEmpty()) {
        // A stock article: its line in the parts move editor, without the voucher. Reading
        // the jobs moves the job list, which reads its lines again: the line is found again
        // before its values are taken, so that the editor shows and writes the chosen line.
        TPartsMoveItemArgs args = PartsMoveArgsFor(line);
        if (!q_jobitem->Locate(QStringLiteral("witem_id"), line, {}))
            return;
        args.workStatus = value("wkstat_id").toInt();
        args.itemNo = value("item_no").toInt();
        args.buyerOrderIdIn = value("buyer_order_id").toInt();
        args.articleId = value("art_id").toInt();
        args.artGroupId = value("artgroup_id").toInt();
        args.unitId = value("art_unit_id").toInt();
        args.articleNumber = value("art_number").toString();
        args.articleName = value("description").toString();
        args.unitName = value("unitname").toString();
        args.quantity = value("quantity").toDouble();
        args.price = value("price").toDouble();
        args.discount = value("discount").toDouble();
        args.taxId = value("tax_id").toInt();
        args.kshId = value("ksh_id").toInt();
        args.carGuid = car.value(QStringLiteral("CAR_GUID")).toString();
        args.freeStock = value("freestore").toDouble();
        args.stockArticle = true;
        // A cancelled editor has written nothing, but the list has been reloaded on the way; the
        // line was found again above, so it is still the current one.
        if (!EditPartsMove(args))
            return;
        q_jobAfterScroll();
        search_deposit();
        // The refresh has replaced the rows once more, and the edited line is made current again.
        q_jobitem->Locate(QStringLiteral("witem_id"), line, {});
        return;
    }
    // A part outside the stock goes to the work item editor, which gets the whole line as a
    // request. partId and itemId mark it as a change to an existing item, unlike the requests of
    // b_new_not_storedClick.
    TWorkItemEditRequest r;
    r.owner = this;
    r.workOrderId = m_workOrderId;
    r.itemId = line;
    r.itemNo = value("item_no").toInt();
    r.jobId = JobFieldValue(q_job.get(), "job_id").toInt();
    r.kind = 1;
    r.partId = value("art_id").toInt();
    r.partGroupId = value("artgroup_id").toInt();
    r.unitId = value("art_unit_id").toInt();
    r.taxId = value("tax_id").toInt();
    r.kshId = value("ksh_id").toInt();
    r.customerId = m_payerId;
    r.itemStatus = value("wkstat_id").toInt();
    r.jobStatus = CurrentJobStatus();
    r.payType = JobFieldValue(q_job.get(), "wptype_id").toInt();
    r.quantity = value("quantity").toDouble();
    r.reserved = value("reserved_quantity").toDouble();
    r.price = value("price").toDouble();
    r.discount = value("discount").toDouble();
    r.partNumber = value("art_number").toString();
    r.description = value("description").toString();
    r.carGuid = car.value(QStringLiteral("CAR_GUID")).toString();
    r.vin = car.value(QStringLiteral("VIN_NUMBER")).toString();
    r.jobDescription = JobFieldValue(q_job.get(), "description").toString();
    r.onlyWorkJob = WsFlag(QStringLiteral("only_work"));
    if (TPartsServices::EditJobWorkItem(r))
        after_write();
}

void Tworkmove_frm::b_ecat_importClick()
{
    Tdata_mod *dm = wmDm();
    // Where the lists come from files, the file import does the work.
    if (!dm || !wmRows(q_job.get()) || !b_ecat_import->isEnabled() ||
        dm->GetSysParamFlag(QStringLiteral("ecat_import_from_file")))
        return;
    int list = 0;
    QString name;
    // Both a cancelled choice and a list without a valid id end here, before anything is written.
    if (!TPartsServices::ChooseEcatShoppingList(this, m_payerId, list, name) || list <= 0)
        return;
    QVariantMap out;
    // The server makes work items, and where needed a buyer order, from the shopping list. The
    // description is sent along with the current job, whose id and status the items are to get.
    if (!wmProcShown(QStringLiteral("WRITE_ECAT_SHOPPINGLIST"),
                     {{QStringLiteral("pHEAD_ID"), list},
                      {QStringLiteral("pWKF_ID"), m_workOrderId},
                      {QStringLiteral("pWPTYPE_ID"), JobFieldValue(q_job.get(), "wptype_id")},
                      {QStringLiteral("pCUS_ID"), m_payerId},
                      {QStringLiteral("pLANG_ID"), WsLangId()},
                      {QStringLiteral("pJOB_DESC"), wmText(2204270, "ECAT javítás")},
                      {QStringLiteral("pJOB_ID"), JobFieldValue(q_job.get(), "job_id")},
                      {QStringLiteral("pWKSTAT_ID"), CurrentJobStatus()},
                      {QStringLiteral("pUSE_ECAT_PRICES"), QVariant()}},
                     {QStringLiteral("pbad_numbers"), QStringLiteral("pORDERHEAD")}, &out, {-20900}))
        return;
    // Numbers that were not found are named; the other items of the list have been taken over.
    const QString bad = out.value(QStringLiteral("pbad_numbers")).toString();
    if (!bad.isEmpty())
        WsMessage(0, wmText(1011551, "A következő cikkszámok nem találhatók: %s").replace(QStringLiteral("%s"), bad));
    const int head = out.value(QStringLiteral("pORDERHEAD")).toInt();
    if (head > 0) {
        // The new order becomes the session's, so its deposit, printing and sending come up when
        // the window is left.
        m_orderHead = head;
        const QVariantMap order = WsRow(
            QStringLiteral("select h.order_prefix || '/' || h.order_year || '/' || h.order_serial order_number, "
                           "(select p.autoprint from prefix p where p.prefix_id = h.prefix_id) autoprint from "
                           "buyer_order_head h where h.buyer_order_head_id = :head"),
            {{QStringLiteral("head"), head}});
        if (!order.value(QStringLiteral("AUTOPRINT")).toString().isEmpty()) {
            // Asked here, not again on closing.
            m_orderPrintAsked = true;
            if (WsAsk(0, wmText(1004758, "Kinyomtatja a(z) %s vevői rendelést?")
                             .replace(QStringLiteral("%s"), order.value(QStringLiteral("ORDER_NUMBER")).toString())))
                TPartsServices::PrintBuyerOrder(this, head);
        }
    }
    // Asked after the import, so a refused import leaves the shopping list in place.
    if (WsAsk(0, wmText(2204271, "Törli a \"%s\" számú ECAT bevásárlólistát?").replace(QStringLiteral("%s"), name)))
        wmProcShown(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_HEAD"), {{QStringLiteral("PHEAD_ID"), list}}, {}, nullptr,
                    {-20900});
    after_write();
}

void Tworkmove_frm::b_reservesClick()
{
    // The right is asked first, and with true as its second argument, unlike the quiet questions
    // in the constructor.
    if (!WsRight(QStringLiteral("reserve_edit"), true) || !b_reserves->isEnabled())
        return;
    const QVariantMap buyer = WsRow(QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address from customer "
                                                   "where cus_id = :c"),
                                    {{QStringLiteral("c"), JobFieldValue(q_jobitem.get(), "order_cus_id")}});
    TBuyerReserveRequest r;
    r.owner = this;
    r.buyerOrderItemId = JobFieldValue(q_jobitem.get(), "buyer_order_id").toInt();
    r.partId = JobFieldValue(q_jobitem.get(), "art_id").toInt();
    r.orderNumber = JobFieldValue(q_jobitem.get(), "order_prefix").toString();
    r.reservedQuantity = JobFieldValue(q_jobitem.get(), "breserved_quantity").toDouble();
    r.orderedQuantity = JobFieldValue(q_jobitem.get(), "ordered_quantity").toDouble();
    const double completed = JobFieldValue(q_jobitem.get(), "bcomplete_quantity").toDouble();
    const double free = JobFieldValue(q_jobitem.get(), "freestore").toDouble();
    r.freeStock = free;
    // The reserved quantity, and what is still open of the order as far as the free stock goes.
    r.proposedQuantity = r.reservedQuantity;
    // With 10 ordered, 3 delivered and 2 reserved, 5 are open. If 4 are free, the proposal is 2 +
    // 4 = 6; if nothing is free, it stays at the 2 already reserved.
    const double open = r.orderedQuantity - completed - r.reservedQuantity;
    if (r.orderedQuantity != r.reservedQuantity + completed && free > 0 && open > 0)
        r.proposedQuantity += std::min(open, free);
    r.unitName = JobFieldValue(q_jobitem.get(), "unitname").toString();
    r.partText = JobFieldValue(q_jobitem.get(), "art_number").toString() + QLatin1Char(' ') +
                 JobFieldValue(q_jobitem.get(), "description").toString();
    r.buyerName = buyer.value(QStringLiteral("CUS_NAME")).toString();
    // Postcode and city on one line, the street below. Trimming removes the blank and the line
    // break that are left when the customer has no address.
    r.buyerAddress = QStringList{buyer.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                     buyer.value(QStringLiteral("CUS_CITY")).toString(),
                                 buyer.value(QStringLiteral("CUS_ADDRESS")).toString()}
                         .join(QLatin1Char('\n'))
                         .trimmed();
    if (!TPartsServices::OpenBuyerReserve(r))
        return;
    // The refresh would go to the first line, so the edited one is noted and found again.
    const int line = JobFieldValue(q_jobitem.get(), "witem_id").toInt();
    q_jobAfterScroll();
    q_jobitem->Locate(QStringLiteral("witem_id"), line, {});
    g_jobitem->setFocus();
}

void Tworkmove_frm::b_srm_printClick()
{
    const int voucher = JobFieldValue(q_srm.get(), "voucher_id").toInt();
    // A voucher id of 0, as from an empty list of moves, prints nothing.
    if (voucher > 0)
        TPartsServices::PrintMoveVoucher(this, voucher, false, QStringLiteral("item_no"));
}

void Tworkmove_frm::b_del_witemClick()
{
    if (!wmRows(q_jobitem.get()) || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    // The lines are gathered with their part numbers first and deleted in a second loop. The list
    // is thus not reread while its positions are in use, and the number is still at hand for the
    // message.
    QList<int> rows = g_jobitem->SelectedRows();
    if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
        rows << g_jobitem->FocusedRowIndex();
    const TField *id = q_jobitem->FindField(QStringLiteral("witem_id"));
    const TField *number = q_jobitem->FindField(QStringLiteral("art_number"));
    const TField *order = q_jobitem->FindField(QStringLiteral("buyer_order_id"));
    Tdata_mod *dm = wmDm();
    QList<QPair<int, QString>> lines;
    for (int row : rows) {
        const int position = g_jobitem->RowPosition(row);
        if (position < 0)
            continue;
        const QString part = q_jobitem->ValueAt(position, number).toString();
        // A line its buyer order serves goes only where the order may lose it.
        const int buyerOrder = order ? q_jobitem->ValueAt(position, order).toInt() : 0;
        if (buyerOrder > 0 && dm && !dm->CheckBuyerOrderItemDelete(buyerOrder, part, false))
            continue;
        lines << qMakePair(q_jobitem->ValueAt(position, id).toInt(), part);
    }
    for (const auto &line : lines) {
        // One call for each line. A result of 1 tells that a reservation ended with the line,
        // which the user is told by part number.
        const QVariantMap out = WsProc(QStringLiteral("DELETE_WORKITEM"),
                                       {{QStringLiteral("pitem"), line.first}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                       {QStringLiteral("result")});
        if (out.value(QStringLiteral("result")).toInt() == 1)
            WsMessage(0, wmText(1004847, "A(z) %s cikk foglalása megszűnt.").replace(QStringLiteral("%s"), line.second));
    }
    g_jobitem->clearSelection();
    q_jobAfterScroll();
    // Deleting may have changed what the buyer order proposes as its deposit.
    search_deposit();
}

// Handles a scanned code by page. On the jobs page a job code picks the job and opens the voucher.
// On the voucher page "OK" and "CANCEL" act as the buttons, a worker code sets the worker, and
// anything else is taken for a part.
void Tworkmove_frm::ScanCode(const QString &raw)
{
    const QString code = raw.trimmed().toUpper();
    if (pc_main->currentWidget() == ts_jobs) {
        // While a voucher is open the job cannot be changed by scanning, since the voucher's items
        // belong to the job they were taken for.
        if (m_headId != 0 || !code.startsWith(QLatin1String("JOB")))
            return;
        const int job = Tdata_mod::ParseBarcodeNumber(code, QStringLiteral("JOB"));
        if (job == 0)
            return;
        if (!q_job->Locate(QStringLiteral("job_id"), job, {})) {
            WsMessage(1010969, QStringLiteral("A munkához nem tartozik munkalap!"));
            return;
        }
        if (CurrentJobStatus() >= 6) {
            WsMessage(1004839, QStringLiteral("Erre a munkára már nem vehető fel új tétel!"));
            return;
        }
        // Changing the page runs its own handler, which fills in the number and offers the job's
        // worker.
        pc_main->setCurrentWidget(ts_voucher);
        // The job's parts are scanned next.
        chk_rapid->setChecked(true);
        return;
    }
    if (code == u"OK") {
        // The first "OK" sends the gathered parts to the check; with none left, the next one
        // writes the voucher. Both can thus be done from the scanner alone.
        if (b_check->isEnabled()) {
            b_checkClick();
            return;
        }
        b_okClick();
        // b_okClick answers nothing. The voucher was written when m_written is set and after_write
        // has put the id back to 0; a refused voucher keeps its id and the window stays open.
        if (m_written && m_headId == 0)
            accept();
        return;
    }
    if (code == u"CANCEL") {
        if (closeproc())
            after_write();
        return;
    }
    if (code.startsWith(QLatin1String("WRK"))) {
        // The old worker is cleared first, so an unknown code leaves nobody chosen instead of the
        // worker before.
        JobSelect(cb_worker, 0);
        const int worker = Tdata_mod::ParseBarcodeNumber(code, QStringLiteral("WRK"));
        if (worker > 0 && cb_worker->findData(worker) < 0)
            WsMessage(1010967, QStringLiteral("Nincs ilyen dolgozó!"));
        else if (worker > 0)
            JobSelect(cb_worker, worker);
        button_enable();
        return;
    }
    // On the voucher page a job code is ignored; without this test it would be taken for a part
    // number.
    if (code.contains(QLatin1String("JOB")))
        return;
    // Any other code is a part: gathered for the check with fast input, else "New item"
    // starts from it.
    if (chk_rapid->isChecked()) {
        // The raw text is passed on rather than the upper-case one, and a code that yields no part
        // number is dropped.
        const QString part = TPartsServices::BarcodeToPartNumber(raw.trimmed(), false);
        if (!part.isEmpty())
            AddRapidPart(part);
        return;
    }
    m_scannedCode = raw.trimmed();
    // Reading a part again that is on the voucher already raises its quantity: an item of 2 opens
    // in the editor with 3.
    if (wmRows(Q_item.get()) && Q_item->Locate(QStringLiteral("art_number"), m_scannedCode, {})) {
        b_modifyClick(1);
        return;
    }
    Tdata_mod *dm = wmDm();
    // The same bounds as for the new item button, but without a message. new_head stands last, so
    // no voucher is created for a job that takes no items.
    if (!dm || !wmRows(q_job.get()) || CurrentJobStatus() > 5 || !new_head())
        return;
    if (NewRepairOrderPartsMove(m_workOrderId, JobFieldValue(q_job.get(), "job_id").toInt(), m_headId,
                                NewItemStock(), JobComboId(cb_worker), m_scannedCode, this, m_vhcAgeCategory,
                                m_newItemSupplier)) {
        qmem_reread();
        q_jobAfterScroll();
    }
}

int Tworkmove_frm::LatestOrderHead() const
{
    // The highest order id of this repair order, or 0 when it has none.
    return WsRow(QStringLiteral("select coalesce(max(buyer_order_head_id), 0) head from buyer_order_head where wkf_id = "
                                ":w"),
                 {{QStringLiteral("w"), m_workOrderId}})
        .value(QStringLiteral("HEAD"))
        .toInt();
}

void Tworkmove_frm::NoteOrderHead(int before)
{
    // A part ordered for the repair order in the editor made the session's buyer order.
    const int now = LatestOrderHead();
    // With 41 before and 44 now, order 44 was made in the editor and becomes the session's. An
    // equal value means that no new order came about, and the one noted earlier stays.
    if (now > before)
        m_orderHead = now;
}

void Tworkmove_frm::search_deposit()
{
    // A deposit is proposed for orders in status 3 once this session has a buyer order; the
    // vehicle origins 2 and 3 are left out. In the other cases the field keeps what it shows.
    if (m_status != 3 || m_orderHead <= 0 || m_vehicleOrigin == 2 || m_vehicleOrigin == 3)
        return;
    ne_issued->SetValue(WsRow(QStringLiteral("select coalesce(order_deposit_sum, 0) deposit from buyer_order_head "
                                             "where buyer_order_head_id = :head"),
                              {{QStringLiteral("head"), m_orderHead}})
                            .value(QStringLiteral("DEPOSIT"))
                            .toDouble());
}

// Settles the buyer order made in this session: deposit, printing, sending. It answers false in
// one case, when the user turns the proposed deposit down; the window then stays open to correct
// it.
bool Tworkmove_frm::ClosingBuyerOrder()
{
    if (m_orderHead <= 0)
        return true;
    // The session's buyer order: its number, state, prints and the live lines still to supply.
    const QVariantMap order = WsRow(
        QStringLiteral("select h.order_prefix || '/' || h.order_year || '/' || h.order_serial order_number, "
                       "coalesce(h.order_state_id, 0) order_state_id, coalesce(h.print_count, 0) print_count, (select "
                       "count(*) from buyer_order b where b.buyer_order_head_id = h.buyer_order_head_id and "
                       "coalesce(b.order_state_id, 0) <> 90 and b.ordered_quantity > coalesce(b.complete_quantity, 0) - "
                       "coalesce(b.reserved_quantity, 0)) itemno from buyer_order_head h where h.buyer_order_head_id = "
                       ":head"),
        {{QStringLiteral("head"), m_orderHead}});
    // When no line is left to supply, there is nothing to ask and the window may go on closing.
    if (order.value(QStringLiteral("ITEMNO")).toInt() <= 0)
        return true;
    Tdata_mod *dm = wmDm();
    const double deposit = ne_issued->Value();
    if (m_status == 3 && deposit != 0) {
        const QString amount = QString::number(deposit, 'f', dm ? dm->DefaultCurrencyData().currency_decimal : 2);
        // Turning the amount down leads to the field where it can be changed. Leaving the window
        // again then asks with the new amount; an amount of 0 skips the deposit altogether.
        if (!WsAsk(0, wmText(1004532, "A javasolt előleg: %s. Elfogadja?").replace(QStringLiteral("%s"), amount))) {
            pc_main->setCurrentWidget(ts_jobs);
            ne_issued->setFocus();
            return false;
        }
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("orderhead"), m_orderHead);
        JsonPut(doc, QStringLiteral("deposit"), deposit);
        JsonPut(doc, QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0);
        JsonPut(doc, QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0);
        JsonPut(doc, QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2);
        const QVariantMap out = WsAnswerMap(WsCall(QStringLiteral("service.insert_order_deposit"), {doc}));
        const QString number = out.value(QStringLiteral("inv_number")).toString();
        if (!number.isEmpty())
            WsMessage(0, wmText(1003510, "A bizonylat elkészült:") + QLatin1Char('\n') + number);
        // The server may cancel an earlier deposit invoice and issue a new one; both ids are
        // passed on, the cancelling one first.
        ShowDepositInvoices(this, {out.value(QStringLiteral("storno_invid")).toInt(),
                                   out.value(QStringLiteral("dep_invid")).toInt()});
    }
    const QString number = order.value(QStringLiteral("ORDER_NUMBER")).toString();
    if (order.value(QStringLiteral("PRINT_COUNT")).toInt() == 0 && !m_orderPrintAsked) {
        // Set before the question, so a refusal counts too and the user is not asked again on the
        // next attempt to close.
        m_orderPrintAsked = true;
        if (WsAsk(0, wmText(1004758, "Kinyomtatja a(z) %s vevői rendelést?").replace(QStringLiteral("%s"), number)))
            TPartsServices::PrintBuyerOrder(this, m_orderHead);
    }
    // Sent by itself when the order is still in state 20 and the site has automatic sending
    // switched on. A refusal is shown but does not keep the window open.
    if (dm && order.value(QStringLiteral("ORDER_STATE_ID")).toInt() == 20 &&
        dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5 && dm->GetSysParamFlag(QStringLiteral("VUV_order_autosend")))
        wmProcShown(QStringLiteral("send_receive_plv_order"),
                    {{QStringLiteral("pid"), m_orderHead}, {QStringLiteral("porder_number"), number}}, {}, nullptr,
                    {-20900});
    return true;
}

// Asks what has to be settled before the voucher is left and answers false when the user wants to
// stay. Closing the window, Cancel and the scanner's "CANCEL" all pass through here.
bool Tworkmove_frm::closeproc()
{
    if (!ClosingBuyerOrder())
        return false;
    if (m_headId == 0)
        return true;
    // The answers are 6 to discard, 2 to stay, and any other to keep the voucher. An empty voucher
    // counts as discarded without a question.
    const int answer = wmRows(Q_item.get()) ? AskDiscardTempVoucher(this) : 6;
    if (answer == 2)
        return false;
    if (answer == 6) {
        // A voucher with its XENTRY parts list is discarded only when asked once more.
        if (!m_partsListId.isEmpty() &&
            !WsAsk(1012971, QStringLiteral("A bizonylathoz XENTRY bevásárló lista tartozik. Biztosan elveti?")))
            return false;
        // The voucher is deleted before its parts list, so the list does not go while the voucher
        // that refers to it is still there.
        WsProc(QStringLiteral("DELETEWORKMOVETEMP"), {{QStringLiteral("tempid"), m_headId}});
        if (!m_partsListId.isEmpty())
            b_list_deleteClick();
    } else if (!write_head()) {
        return false;
    }
    // From here on the window has no voucher, whether it was kept or deleted, so a second call
    // ends early.
    m_headId = 0;
    JobSelect(cb_worker, 0);
    m_returnMode = false;
    return true;
}

void Tworkmove_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The event comes again each time the window is shown, but the opening step must run once;
    // b_getallClick would otherwise fetch parts again.
    if (m_shown)
        return;
    m_shown = true;
    // An open voucher shows itself; a job or preset orders fetch what is to issue.
    if (m_headId > 0) {
        pc_main->setCurrentWidget(ts_voucher);
        g_items->setFocus();
    } else if ((!m_presetOrders.isEmpty() || m_jobToShow > 0) && m_status == 4) {
        b_getallClick();
        // b_getallClick stays on the jobs page when it finds nothing to issue. A caller that named
        // a job is taken to the voucher all the same, to add parts by hand.
        if (m_jobToShow > 0)
            pc_main->setCurrentWidget(ts_voucher);
    } else {
        g_job->setFocus();
    }
}

void Tworkmove_frm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part search key: the part of the current required part or voucher item.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        const QString number = pc_main->currentWidget() == ts_voucher
                                   ? JobFieldValue(Q_item.get(), "art_number").toString()
                                   : JobFieldValue(q_jobitem.get(), "art_number").toString();
        if (Tdata_mod *dm = wmDm())
            dm->ShowPartInfoSearch(number.trimmed());
        event->accept();
        return;
    }
    // On the voucher: Insert or plus (not in the memo) adds, Ctrl+Enter changes, Delete removes.
    if (pc_main->currentWidget() == ts_voucher && focusWidget() != e_memo) {
        // The keys go to the buttons instead of the methods, so they share the buttons' conditions
        // and their display of errors.
        TZButton *target = nullptr;
        if (event->key() == Qt::Key_Insert || event->key() == Qt::Key_Plus)
            target = b_new_item;
        else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                 event->modifiers() == Qt::ControlModifier && focusWidget() == g_items)
            target = b_modify;
        else if (event->key() == Qt::Key_Delete && focusWidget() == g_items)
            target = b_delete;
        if (target) {
            // The key counts as used even when the button is disabled; otherwise it would go on to
            // the base form and could set off something else.
            if (target->isEnabled())
                target->click();
            event->accept();
            return;
        }
    }
    TZForm::keyPressEvent(event);
}

void Tworkmove_frm::closeEvent(QCloseEvent *event)
{
    // Covers closing by the window frame. After b_close the questions have been answered and are
    // not repeated; when the user decides to stay, the event is ignored.
    if (!m_closedByButton && !closeproc()) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

// The counterpart of the loading at the end of the constructor, with the same three layout names;
// a name changed in one place must be changed in the other.
void Tworkmove_frm::SaveLayouts()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this);
    SaveGridLayout(QStringLiteral("WORKMOVE_JOBS_GRID"), g_job);
    SaveGridLayout(QStringLiteral("WORKMOVE_ITEMS_GRID"), g_items);
    SaveGridLayout(QStringLiteral("WORKMOVE_SRM_GRID"), g_srm);
}

bool OpenWorkformPartsMove(TWorkformPartsMoveArgs &args)
{
    Tworkmove_frm w(args.owner ? args.owner : QApplication::activeWindow());
    // When Setup refuses, the window is destroyed without having been shown, and no layout is
    // saved.
    if (!w.Setup(args))
        return false;
    w.exec();
    w.SaveLayouts();
    // True tells the caller that something may have changed: a voucher was written, or the session
    // has a buyer order, even if no part was issued.
    return w.Written() || w.OrderHead() > 0;
}
