// The repair-order window's creation, opening, showing and closing.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/gridrows.h"
#include "controls/lookuphelpers.h"
#include "controls/screenroom.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/importerpdp.h"
#include "invoicing/sell/sellform.h"
#include "partners/creditcheck.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/qirosession.h"
#include "shell/shareddatamod.h"
#include "workshop/repairorderparts.h"
#include "shell/xentrycalls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace qiro::repairorder;

namespace {

// The fields of a page keep room for about twelve figures (and a date edit's or lookup's
// button); what does not fit then scrolls instead of squeezing them.
void KeepFieldsReadable(QWidget *page)
{
    // BuildControls passes the result of a findChild by object name, which is null when no child
    // has that name. The page is then left as it is.
    if (!page)
        return;
    // The room is measured in the page's own font, so it follows the font size: with a digit 8
    // pixels wide it is 12 × 8 + 16 = 112 pixels. The 16 is a fixed extra that does not grow with
    // the font.
    const int width = page->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))) + 16;
    for (QWidget *field : page->findChildren<QWidget *>()) {
        // Lookup controls are tested for separately, next to the Qt input types. findChildren
        // descends through all levels, so the inner edit of a combo or lookup turns up here too,
        // and the parent test below drops it again. Without that test the inner edit would ask for
        // the full width on top of its holder's button.
        const bool input = qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) ||
                           qobject_cast<QAbstractSpinBox *>(field) || qobject_cast<TZDBLookupControl *>(field);
        // An edit inside a combo or lookup is sized by its holder.
        if (!input || qobject_cast<QComboBox *>(field->parentWidget()) ||
            qobject_cast<TZDBLookupControl *>(field->parentWidget()))
            continue;
        // The larger of the two widths is kept, so a field that was already given a wider minimum
        // does not shrink.
        field->setMinimumWidth(std::max(field->minimumWidth(), width));
    }
}

} // namespace

namespace {

// A label and a control on the next row of a page's grid.
struct TWoGrid
{
    // The helper borrows the grid; the layout belongs to the widget it was built on. BuildControls
    // makes one helper for each panel it fills in pairs: the head, the vehicle data and the
    // reception data.
    QGridLayout *grid = nullptr;
    // The row is open to the callers on purpose of mixing: add() hands it to WfGridPair, and code
    // that places further widgets beside a pair uses the same number and moves it on by hand, as
    // the arrival and deposit rows do. Code that adds a widget without looking at this number can
    // land on an occupied cell.
    int row = 0;
    void add(const QString &caption, QWidget *control, int column = 0)
    {
        WfGridPair(grid, row, column, caption, control);
    }
    void next() { ++row; }
};

TZButton *woButton(QWidget *parent, const char *name, const QString &caption)
{
    return WfButton(parent, name, caption);
}

// The control and the label that names it, shown or hidden together.
// While an opening runs on the listed window, a repair order opened from within it gets
// a window of its own.
QPointer<Tworkform_frm> &woListedBusy()
{
    // One mark serves the whole program. Open sets it to the window being opened, and both the
    // opening guard and the destructor clear it, each only when it still names their own window.
    // OpenWorkform reads it to notice a listed window that is being filled but is not visible yet.
    // The QPointer turns null by itself if the window is destroyed.
    static QPointer<Tworkform_frm> busy;
    return busy;
}

} // namespace

// The order of the steps matters. The data sets come first, then the sources that wrap them, then
// BuildControls, which hands those sources to the two grids, and at last FormCreate, which sets up
// controls that must already exist. The q_ pointers are plain aliases of the sets held by the
// unique_ptr members; they own nothing and must not be deleted.
Tworkform_frm::Tworkform_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("workform_frm"));
    setWindowTitle(WfText(1004050, "Repair order"));
    m_workform = std::make_unique<TZRpcClientDBDataset>();
    m_prefixItems = std::make_unique<TZRpcClientDBDataset>();
    m_acc = std::make_unique<TZRpcClientDBDataset>();
    m_jobs = std::make_unique<TZRpcClientDBDataset>();
    m_items = std::make_unique<TZRpcClientDBDataset>();
    q_workform = m_workform.get();
    q_prefixitems = m_prefixItems.get();
    q_acc = m_acc.get();
    q_job = m_jobs.get();
    q_jobitem = m_items.get();
    m_jobsSource = std::make_unique<TDataSource>();
    m_jobsSource->SetDataSet(q_job);
    m_itemsSource = std::make_unique<TDataSource>();
    m_itemsSource->SetDataSet(q_jobitem);
    BuildControls();
    FormCreate();
}

Tworkform_frm::~Tworkform_frm()
{
    // A QPointer is cleared only when the base class destructors run. Dropping the mark here keeps
    // it from naming a window whose own members are already being taken apart.
    if (woListedBusy() == this)
        woListedBusy() = nullptr;
}

// Creates the window's controls once, in layout order: the head, the tabs, the job page, the foot,
// then the parts left to the other Build and Setup methods, and the signal connections at the end.
// It reads no repair order; a reused window keeps these controls and Open fills them afresh.
// Panels are hidden here when another step decides whether they apply.
void Tworkform_frm::BuildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *head = new QWidget(this);
    auto *headGrid = new QGridLayout(head);
    e_wkf_number = WfMake<TZEdit>(head, "e_wkf_number");
    e_wkf_number->setReadOnly(true);
    e_status = WfMake<TZEdit>(head, "e_status");
    e_status->setReadOnly(true);
    e_user = WfMake<TZEdit>(head, "e_user");
    e_user->setReadOnly(true);
    de_close_date = WfMake<TZDateEdit>(head, "de_close_date");
    de_close_date->SetSoftDisabled(true);
    e_close_user = WfMake<TZEdit>(head, "e_close_user");
    e_close_user->setReadOnly(true);
    b_stat_up = woButton(head, "b_stat_up", StepCaption(1004107));
    b_stat_down = woButton(head, "b_stat_down", StepCaption(1004106));
    btn_cancel_wkf = woButton(head, "btn_cancel_wkf", WfText(2212000, "Munkalap sztornó"));
    p_xentry = WfMake<QWidget>(head, "p_xentry");
    auto *xentry = new QHBoxLayout(p_xentry);
    e_xentry_id = WfMake<TZEdit>(p_xentry, "e_xentry_id");
    w_show_vin = WfMake<TZEdit>(p_xentry, "w_show_vin");
    b_start_EPC = woButton(p_xentry, "b_start_EPC", WfText(2212001, "XENTRY szinkron"));
    b_unlink = woButton(p_xentry, "b_unlink", WfText(2212002, "Szétkapcsolás"));
    for (QWidget *w : {static_cast<QWidget *>(e_xentry_id), static_cast<QWidget *>(b_start_EPC),
                       static_cast<QWidget *>(b_unlink)})
        xentry->addWidget(w);
    p_xentry->hide();
    // This edit is in no layout and stays hidden. It carries a copy of the VIN, kept equal by the
    // textChanged connection below, and ZFormClose reads the VIN for the pending synchronisation
    // from it.
    w_show_vin->hide();
    TWoGrid hg{headGrid};
    hg.add(WfText(2212003, "Munkalapszám"), e_wkf_number);
    hg.add(WfText(2212004, "Állapot"), e_status, 1);
    hg.add(WfText(2212005, "Kiállította"), e_user);
    hg.add(WfText(2212006, "Lezárva"), de_close_date, 1);
    hg.add(WfText(2212007, "Lezárta"), e_close_user);
    headGrid->addWidget(b_stat_up, hg.row, 2);
    headGrid->addWidget(b_stat_down, hg.row, 3);
    // The row is raised before use, so the cancel button stands one row below the two step
    // buttons, and the XENTRY panel one row lower still, across four columns. BuildHeaderMirrors
    // then gets the same grid and continues in it.
    headGrid->addWidget(btn_cancel_wkf, ++hg.row, 3);
    headGrid->addWidget(p_xentry, ++hg.row, 0, 1, 4);
    grp_header = head;
    head->setObjectName(QStringLiteral("grp_header"));
    BuildHeaderMirrors(headGrid);
    outer->addWidget(head);

    PageControl1 = WfMake<TZPageControl>(this, "PageControl1");
    outer->addWidget(PageControl1, 1);
    ts_basedata = WfMake<QWidget>(PageControl1, "ts_basedata");
    ts_jobs = WfMake<QWidget>(PageControl1, "ts_jobs");
    ts_toinvoice = WfMake<QWidget>(PageControl1, "ts_toinvoice");
    ts_invoices = WfMake<QWidget>(PageControl1, "ts_invoices");
    ts_tenders = WfMake<QWidget>(PageControl1, "ts_tenders");
    ts_marketing = WfMake<QWidget>(PageControl1, "ts_marketing");
    ts_guar = WfMake<QWidget>(PageControl1, "ts_guar");
    PageControl1->addTab(ts_basedata, WfText(1004051, "Base data"));
    PageControl1->addTab(ts_jobs, WfText(1004052, "Jobs"));
    PageControl1->addTab(ts_toinvoice, WfText(1004136, "Jobs to invoice"));
    PageControl1->addTab(ts_invoices, WfText(2212008, "Számlák"));
    PageControl1->addTab(ts_tenders, WfText(2212009, "Árajánlatok"));
    PageControl1->addTab(ts_marketing, WfText(2212010, "Egyéb adatok"));
    PageControl1->addTab(ts_guar, WfText(2212011, "Garancia"));

    // Base data: vehicle, customers, reception, memos; they scroll where the screen is
    // lower than they need.
    auto *baseScroll = new QScrollArea(ts_basedata);
    baseScroll->setObjectName(QStringLiteral("sb_basedata"));
    baseScroll->setWidgetResizable(true);
    baseScroll->setFrameShape(QFrame::NoFrame);
    (new QVBoxLayout(ts_basedata))->addWidget(baseScroll);
    auto *baseInner = new QWidget(baseScroll);
    baseInner->setObjectName(QStringLiteral("p_basedata"));
    baseScroll->setWidget(baseInner);
    auto *baseGrid = new QGridLayout(baseInner);
    // The panels are created with the tab as parent, but adding them to baseGrid moves them under
    // p_basedata, the widget that layout belongs to. That is why they scroll with the body and why
    // KeepFieldsReadable finds their fields under p_basedata. A panel left out of the layout would
    // stay on the tab itself, on top of the scroll area.
    pnl_cardata = WfMake<QWidget>(ts_basedata, "pnl_cardata");
    auto *carGrid = new QGridLayout(pnl_cardata);
    TWoGrid cg{carGrid};
    eb_lic_plate_num = WfMake<TZComboEdit>(pnl_cardata, "eb_lic_plate_num");
    eb_vin = WfMake<TZComboEdit>(pnl_cardata, "eb_vin");
    eb_fin = WfMake<TZEdit>(pnl_cardata, "eb_fin");
    own_ord_n = WfMake<TZEdit>(pnl_cardata, "own_ord_n");
    TBrand = WfMake<TZComboEdit>(pnl_cardata, "TBrand");
    TModel = WfMake<TZComboEdit>(pnl_cardata, "TModel");
    TType = WfMake<TZComboEdit>(pnl_cardata, "TType");
    TDesign = WfMake<TZComboEdit>(pnl_cardata, "TDesign");
    ce_cartype_desc = WfMake<TZEdit>(pnl_cardata, "ce_cartype_desc");
    eb_motorserial = WfMake<TZEdit>(pnl_cardata, "eb_motorserial");
    eb_motorcode = WfMake<TZComboEdit>(pnl_cardata, "eb_motorcode");
    eb_colour = WfMake<TZEdit>(pnl_cardata, "eb_colour");
    aFuel = WfMake<TZComboEdit>(pnl_cardata, "aFuel");
    dePRODUCT_DATE = WfMake<TZDateEdit>(pnl_cardata, "dePRODUCT_DATE");
    de_firstinstall = WfMake<TZDateEdit>(pnl_cardata, "de_firstinstall");
    de_saledate = WfMake<TZDateEdit>(pnl_cardata, "de_saledate");
    de_carvalid = WfMake<TZDateEdit>(pnl_cardata, "de_carvalid");
    de_greenvalid = WfMake<TZDateEdit>(pnl_cardata, "de_greenvalid");
    de_tollsvalid = WfMake<TZDateEdit>(pnl_cardata, "de_tollsvalid");
    de_next_revision = WfMake<TZDateEdit>(pnl_cardata, "de_next_revision");
    aGuaranteeValidityDate = WfMake<TZDateEdit>(pnl_cardata, "aGuaranteeValidityDate");
    ce_kmno = WfMake<TZCustomNumEdit>(pnl_cardata, "ce_kmno");
    ce_engine_hours = WfMake<TZCustomNumEdit>(pnl_cardata, "ce_engine_hours");
    ce_km_after_repair = WfMake<TZCustomNumEdit>(pnl_cardata, "ce_km_after_repair");
    ce_fuel_q = WfMake<TZComboBox>(pnl_cardata, "ce_fuel_q");
    ce_fuel_q->setEditable(true);
    dbc_fcj_model = WfMake<TZDBLookupComboBox>(pnl_cardata, "dbc_fcj_model");
    l_fin = new QLabel(WfText(2212012, "FIN"), pnl_cardata);
    cg.add(WfText(2212013, "Rendszám"), eb_lic_plate_num);
    cg.add(WfText(2212014, "Alvázszám"), eb_vin, 1);
    // The FIN pair is placed by hand because its label has to be kept in l_fin, so that label and
    // field can be hidden and shown together. The own order number takes the second half of the
    // same row, and the row number must not be changed between the two.
    carGrid->addWidget(l_fin, cg.row, 0);
    carGrid->addWidget(eb_fin, cg.row, 1);
    cg.add(WfText(2212015, "Saját rendelésszám"), own_ord_n, 1);
    cg.add(WfText(2212016, "Gyártmány"), TBrand);
    cg.add(WfText(2212017, "Modell"), TModel, 1);
    cg.add(WfText(2212018, "Típus leírás"), ce_cartype_desc);
    cg.add(WfText(2212019, "Motorszám"), eb_motorserial, 1);
    cg.add(WfText(2212020, "Gyártási dátum"), dePRODUCT_DATE);
    cg.add(WfText(2212021, "Forgalomba helyezés"), de_firstinstall, 1);
    cg.add(WfText(2212022, "Műszaki érvényesség"), de_carvalid);
    cg.add(WfText(2212023, "Zöldkártya érvényesség"), de_greenvalid, 1);
    cg.add(WfText(2212024, "Következő szerviz"), de_next_revision);
    cg.add(WfText(2212025, "Km óra állás"), ce_kmno, 1);
    cg.add(WfText(2212026, "Üzemanyag szint"), ce_fuel_q);
    cg.add(WfText(2212027, "Üzemanyag"), aFuel, 1);
    cg.add(WfText(2212028, "Eladás dátuma"), de_saledate);
    cg.add(WfText(2212029, "Színkód"), eb_colour, 1);
    cg.add(WfText(2212104, "Felszereltség"), TType);
    cg.add(WfText(2212105, "Kivitel"), TDesign, 1);
    cg.add(WfText(2212106, "Motorkód"), eb_motorcode);
    cg.add(WfText(2212107, "Üzemóra"), ce_engine_hours, 1);
    cg.add(WfText(2212108, "Km javítás után"), ce_km_after_repair);
    cg.add(WfText(2212109, "Útdíj érvényesség"), de_tollsvalid, 1);
    cg.add(WfText(2212110, "Garancia érvényesség"), aGuaranteeValidityDate);
    cg.add(WfText(2212111, "FCJ jármű tipus"), dbc_fcj_model, 1);
    l_fin->hide();
    eb_fin->hide();
    baseGrid->addWidget(pnl_cardata, 0, 0, 1, 2);

    auto *customers = WfMake<QWidget>(ts_basedata, "gb_customers");
    auto *cusGrid = new QGridLayout(customers);
    ce_payer = WfMake<TZComboEdit>(customers, "ce_payer");
    ce_owner = WfMake<TZComboEdit>(customers, "ce_owner");
    ce_order = WfMake<TZComboEdit>(customers, "ce_order");
    m_payer = WfMake<TZMemo>(customers, "m_payer");
    m_owner = WfMake<TZMemo>(customers, "m_owner");
    m_order = WfMake<TZMemo>(customers, "m_order");
    for (TZMemo *m : {m_payer, m_owner, m_order}) {
        m->setReadOnly(true);
        m->setMaximumHeight(60);
    }
    btn_payer_memo = woButton(customers, "btn_payer_memo", QStringLiteral("Memo..."));
    btn_owner_memo = woButton(customers, "btn_owner_memo", QStringLiteral("Memo..."));
    cusGrid->addWidget(new QLabel(WfText(2212030, "Költségviselő"), customers), 0, 0);
    cusGrid->addWidget(ce_payer, 0, 1);
    cusGrid->addWidget(btn_payer_memo, 0, 2);
    cusGrid->addWidget(m_payer, 1, 1);
    cusGrid->addWidget(new QLabel(WfText(2212031, "Tulajdonos"), customers), 0, 3);
    cusGrid->addWidget(ce_owner, 0, 4);
    cusGrid->addWidget(btn_owner_memo, 0, 5);
    cusGrid->addWidget(m_owner, 1, 4);
    cusGrid->addWidget(new QLabel(WfText(2212032, "Megrendelő"), customers), 0, 6);
    cusGrid->addWidget(ce_order, 0, 7);
    cusGrid->addWidget(m_order, 1, 7);
    btn_importer_pdp_limitation = woButton(customers, "btn_importer_pdp_limitation", QStringLiteral("PDP"));
    btn_importer_pdp_limitation->hide();
    cusGrid->addWidget(btn_importer_pdp_limitation, 0, 8);
    baseGrid->addWidget(customers, 1, 0, 1, 2);

    auto *reception = WfMake<QWidget>(ts_basedata, "grp_reception");
    auto *recGrid = new QGridLayout(reception);
    TWoGrid rg{recGrid};
    de_car_arrived = WfMake<TZDateEdit>(reception, "de_car_arrived");
    dtp_car_arrived = WfMake<QTimeEdit>(reception, "dtp_car_arrived");
    chk_car_arrived = WfCheck(reception, "chk_car_arrived", WfText(2212033, "Jármű beérkezett"));
    de_closedate = WfMake<TZDateEdit>(reception, "de_closedate");
    dtp_closedate = WfMake<QTimeEdit>(reception, "dtp_closedate");
    de_w_cre_date = WfMake<TZDateEdit>(reception, "de_w_cre_date");
    ne_estameted_price = WfMake<TZCustomNumEdit>(reception, "ne_estameted_price");
    ne_maxprice = WfMake<TZCustomNumEdit>(reception, "ne_maxprice");
    ce_deposit = WfMake<TZCustomNumEdit>(reception, "ce_deposit");
    l_deposit = new QLabel(WfText(2212034, "Előleg"), reception);
    l_deposit->setObjectName(QStringLiteral("l_deposit"));
    dbc_worktype = WfMake<TZDBLookupComboBox>(reception, "dbc_worktype");
    dbc_wptype = WfMake<TZDBLookupComboBox>(reception, "dbc_wptype");
    dbc_advice = WfMake<TZDBLookupComboBox>(reception, "dbc_advice");
    dbc_export_type = WfMake<TZDBLookupComboBox>(reception, "dbc_export_type");
    dbc_responsible_worker = WfMake<TZDBLookupComboBox>(reception, "dbc_responsible_worker");
    cdb_payer_paytype = WfMake<TZDBLookupComboBox>(reception, "cdb_payer_paytype");
    e_guarconfirm = WfMake<TZEdit>(reception, "e_guarconfirm");
    e_guarrequest = WfMake<TZEdit>(reception, "e_guarrequest");
    e_demage = WfMake<TZEdit>(reception, "e_demage");
    e_demageno = WfMake<TZEdit>(reception, "e_demageno");
    e_parkplace = WfMake<TZEdit>(reception, "e_parkplace");
    e_project = WfMake<TZEdit>(reception, "e_project");
    e_carmemo = WfMake<TZEdit>(reception, "e_carmemo");
    rg.add(WfText(2212035, "Beérkezés"), de_car_arrived);
    // The time and the tick box share the row of the arrival date, in columns 2 and 3 where a
    // second pair would otherwise stand. No second pair is added here, so the row is moved on by
    // hand with the last widget; the completion time below does the same.
    recGrid->addWidget(dtp_car_arrived, rg.row, 2);
    recGrid->addWidget(chk_car_arrived, rg.row++, 3);
    rg.add(WfText(2212036, "Várható elkészülés"), de_closedate);
    recGrid->addWidget(dtp_closedate, rg.row++, 2);
    rg.add(WfText(2212037, "Felvétel dátuma"), de_w_cre_date);
    rg.add(WfText(2212038, "Becsült ár"), ne_estameted_price, 1);
    rg.add(WfText(2212039, "Maximális ár"), ne_maxprice);
    // The deposit's label is kept in a member, as the FIN's is, and the pair is hidden at the end
    // of this block. Its two cells stay reserved, so showing it later moves nothing.
    recGrid->addWidget(l_deposit, rg.row, 2);
    recGrid->addWidget(ce_deposit, rg.row++, 3);
    rg.add(WfText(2212040, "Munka típus"), dbc_worktype);
    rg.add(WfText(2212041, "Fizetési mód"), dbc_wptype, 1);
    rg.add(WfText(2212042, "Munkafelvevő"), dbc_advice);
    rg.add(WfText(2212043, "Értékesítés iránya"), dbc_export_type, 1);
    rg.add(WfText(2212044, "Javítási engedély szám"), e_guarconfirm);
    rg.add(WfText(2212045, "Garancia igény"), e_guarrequest, 1);
    rg.add(WfText(2212046, "Sérülések"), e_demage);
    rg.add(WfText(2212047, "Kárszám"), e_demageno, 1);
    rg.add(WfText(2212112, "Parkolóhely"), e_parkplace);
    rg.add(WfText(2212114, "Projekt"), e_project, 1);
    rg.add(WfText(2212115, "Felelős szerelő"), dbc_responsible_worker);
    rg.add(WfText(2212116, "Költségviselő fizetési módja"), cdb_payer_paytype, 1);
    rg.add(WfText(2212117, "Jármű memó"), e_carmemo);

    l_deposit->hide();
    ce_deposit->hide();
    baseGrid->addWidget(reception, 2, 0);

    auto *checks = WfMake<QWidget>(ts_basedata, "grp_checklist");
    auto *checkGrid = new QGridLayout(checks);
    chk_vhc_licence = WfCheck(checks, "chk_vhc_licence", WfText(2212048, "Forgalmi engedély"));
    chk_servicebook = WfCheck(checks, "chk_servicebook", WfText(2212049, "Szervizkönyv"));
    chk_return_part = WfCheck(checks, "chk_return_part", WfText(2212050, "Alkatrészt visszakéri"));
    chk_hire_car = WfCheck(checks, "chk_hire_car", WfText(2212051, "Csereautó"));
    chk_supplyTo_home = WfCheck(checks, "chk_supplyTo_home", WfText(2212052, "Hazaszállítás"));
    chk_extra_guar = WfCheck(checks, "chk_extra_guar", WfText(2212053, "Extra garancia"));
    chk_assistance_supply_0 = WfCheck(checks, "chk_assistance_supply_0", WfText(2212054, "Beszállítás"));
    chk_elozetes_vizsgalat = WfCheck(checks, "chk_elozetes_vizsgalat", WfText(2212055, "Előzetes vizsgálat"));
    chk_ism_javitas = WfCheck(checks, "chk_ism_javitas", WfText(2212056, "Ismételt javítás"));
    chk_note_telno = WfCheck(checks, "chk_note_telno", WfText(2212057, "Telefonos értesítés"));
    chk_waiter_indicator = WfCheck(checks, "chk_waiter_indicator", WfText(2212058, "Megvárja"));
    chk_pdi = WfCheck(checks, "chk_pdi", QStringLiteral("PDI"));
    chk_jotallas = WfCheck(checks, "chk_jotallas", WfText(2212059, "Jótállás"));
    chk_meltanyossag = WfCheck(checks, "chk_meltanyossag", WfText(2212060, "Méltányosság"));
    chk_fenyezes = WfCheck(checks, "chk_fenyezes", WfText(2212061, "Fényezés"));
    chk_alkatresz_garancia = WfCheck(checks, "chk_alkatresz_garancia", WfText(2212062, "Alkatrész garancia"));
    chk_tendervalue = WfCheck(checks, "chk_tendervalue", WfText(2212063, "Árajánlat értéke"));
    chk_order_discount = WfCheck(checks, "chk_order_discount", WfText(2212064, "Megrendelő kedvezménye"));
    chk_print_by_items = WfCheck(checks, "chk_print_by_items", WfText(2212065, "Ügyfél példány tételes"));
    chk_ows = WfCheck(checks, "chk_ows", QStringLiteral("Garancia feladás OWS-be"));
    chk_ageing_discount = WfCheck(checks, "chk_ageing_discount", WfText(2212122, "Életkor kedvezmény"));
    chk_marketing_discount =
        WfCheck(checks, "chk_marketing_discount", WfText(2212123, "Marketing program kedvezmény"));
    chk_rust_fee = WfCheck(checks, "chk_rust_fee", WfText(2212124, "Sürgősségi felár"));
    // The running number gives the cell: ci / 2 is the row and ci % 2 the column. chk_ows, at
    // number 19, lands in row 9, column 1. The order of the list is thus the order on the screen,
    // and a box that is hidden leaves its cell empty instead of letting the next ones move up. A
    // new box must be added to the list to be laid out at all.
    int ci = 0;
    for (TZCheckBox *c : {chk_vhc_licence,
                          chk_servicebook,
                          chk_return_part,
                          chk_hire_car,
                          chk_supplyTo_home,
                          chk_extra_guar,
                          chk_assistance_supply_0,
                          chk_elozetes_vizsgalat,
                          chk_ism_javitas,
                          chk_note_telno,
                          chk_waiter_indicator,
                          chk_pdi,
                          chk_jotallas,
                          chk_meltanyossag,
                          chk_fenyezes,
                          chk_alkatresz_garancia,
                          chk_tendervalue,
                          chk_order_discount,
                          chk_print_by_items,
                          chk_ows,
                          chk_ageing_discount,
                          chk_marketing_discount,
                          chk_rust_fee}) {
        checkGrid->addWidget(c, ci / 2, ci % 2);
        ++ci;
    }
    chk_ows->hide();
    baseGrid->addWidget(checks, 2, 1);

    padvisor_memo = WfMake<QWidget>(ts_basedata, "padvisor_memo");
    auto *memoPanel = new QVBoxLayout(padvisor_memo);
    memoPanel->setContentsMargins(0, 0, 0, 0);
    Pagectrl_memo = WfMake<TZPageControl>(padvisor_memo, "Pagectrl_memo");
    memoPanel->addWidget(Pagectrl_memo);
    ts_cus_memo = WfMake<QWidget>(Pagectrl_memo, "ts_cus_memo");
    ts_service_memo = WfMake<QWidget>(Pagectrl_memo, "ts_service_memo");
    ts_car_memo = WfMake<QWidget>(Pagectrl_memo, "ts_car_memo");
    mCustomerMemo = WfMake<TZMemo>(ts_cus_memo, "mCustomerMemo");
    mServiceMemo = WfMake<TZMemo>(ts_service_memo, "mServiceMemo");
    mCarMemo = WfMake<TZMemo>(ts_car_memo, "mCarMemo");
    for (auto [page, memo] : {std::pair{ts_cus_memo, mCustomerMemo}, std::pair{ts_service_memo, mServiceMemo},
                              std::pair{ts_car_memo, mCarMemo}})
        (new QVBoxLayout(page))->addWidget(memo);
    Pagectrl_memo->addTab(ts_cus_memo, WfText(2212066, "Partner panasza"));
    Pagectrl_memo->addTab(ts_service_memo, WfText(2212067, "Szervize megjegyzése"));
    Pagectrl_memo->addTab(ts_car_memo, WfText(2212068, "Jármű megjegyzés"));
    baseGrid->addWidget(padvisor_memo, 3, 0);
    padvisor_memoResize();
    auto *accPanel = WfMake<QWidget>(ts_basedata, "p_accessories");
    auto *accLayout = new QVBoxLayout(accPanel);
    lb_accessories = WfMake<QListWidget>(accPanel, "lb_accessories");
    // The dialog is a child of the window, made once and deleted with it, so each use has to fill
    // it again.
    DualListDialog1 = new TZDualListDialog(this);
    DualListDialog1->SetName(QStringLiteral("DualListDialog1"));
    btn_accesories = woButton(accPanel, "btn_accesories", WfText(2212069, "Tartozékok megadása"));
    accLayout->addWidget(lb_accessories);
    accLayout->addWidget(btn_accesories);
    baseGrid->addWidget(accPanel, 3, 1);
    btn_car_memo = woButton(ts_basedata, "btn_car_memo", WfText(2212070, "Jármű megjegyzés"));
    btn_tires = woButton(ts_basedata, "btn_tires", WfText(2212071, "Gumik"));
    btn_car_history = woButton(ts_basedata, "btn_car_history", WfText(2212072, "Javítási előzmények"));
    auto *carButtons = new QHBoxLayout;
    for (TZButton *b : {btn_car_memo, btn_tires, btn_car_history})
        carButtons->addWidget(b);
    baseGrid->addLayout(carButtons, 4, 0, 1, 2);

    // Jobs.
    auto *jobsLayout = new QVBoxLayout(ts_jobs);
    // The first text of each pair is the data set's field, the second the heading. Other code
    // finds columns by this field name, FormCreate for instance when it shows
    // use_labour_multiplayer_f, so a renamed or removed entry has to be followed there.
    g_job = WfGrid(ts_jobs, "g_job", m_jobsSource.get(),
                   {{"job_item_no", WfText(1004092, "Tétel szám")},
                    {"DESCRIPTION", WfText(1004805, "Megrendelt munka")},
                    {"ORIGNNAME", WfText(1004088, "Orign")},
                    {"STATUSNAME", WfText(1004089, "Status")},
                    {"PTYPENAME", WfText(1004086, "Job pay type")},
                    {"JOBTYPENAME", WfText(1011478, "Job type")},
                    {"job_type_name", WfText(1004243, "Munka típusa")},
                    {"prod_time", WfText(1004315, "Produktív idő")},
                    {"labour_time", WfText(1012024, "Normaidő")},
                    {"overhead_percent", WfText(1011385, "Rezsi anyag %")},
                    {"FIXED_PRICE", WfText(1004006, "Fixed price")},
                    {"discount", WfText(1003232, "Engedmény %")},
                    {"use_labour_multiplayer_f", WfText(1003605, "Normaidőt módosító szorzót alkalmaz")},
                    {"campaign_code", WfText(1012145, "Kampány kód")},
                    {"warranty_code", WfText(1012437, "Gar.hibakód")},
                    {"pay_cus_name", WfText(2060405, "A munkát fizető partner")},
                    {"wkf_product_line", WfText(1013140, "Szerviz terméktípus")}});
    // The lines below and FormCreate look these columns up by field name. Here the found index
    // goes straight into GetColumn, so each name used below must stay in this list. Columns that
    // depend on a right are created for everybody and restricted in FormCreate, after the user's
    // saved layout has been applied.
    g_jobitem = WfGrid(ts_jobs, "g_jobitem", m_itemsSource.get(),
                       {{"ITEM_NO", WfText(1004092, "It.no.")},
                        {"ITEMTYPENAME", WfText(1004093, "Item type")},
                        {"grid_art_number", WfText(1004175, "Code")},
                        {"grid_desc", WfText(1004094, "Description")},
                        {"SHOW_QUANTITY", WfText(1004095, "Quantity")},
                        {"SHOW_UNITNAME", WfText(1004096, "Unit")},
                        {"KIADOTT", WfText(1004211, "Kiadott")},
                        {"SHOW_PRICE", WfText(1003004, "N.lista ár")},
                        {"discount_ne_price", WfText(1005377, "N.egység ár")},
                        {"margin_name", WfText(1000192, "Árréscsoport")},
                        {"BRUTTO", WfText(1011230, "B. lista ár")},
                        {"discount_brutto", WfText(1005378, "B.egység ár")},
                        {"ne_storeprice", WfText(1003276, "N.Nyilv. ár")},
                        {"STOREPRICE", WfText(1003277, "B.Nyilv. ár")},
                        {"DISCOUNT", WfText(1003232, "Discount%")},
                        {"labour_add_charge", WfText(1013200, "Hozott alkattész munkadíj felár")},
                        {"status_name", WfText(1004100, "Status")},
                        {"RESERVED_QUANTITY", WfText(1003399, "Foglalt")},
                        {"q_free", WfText(1004309, "Stock")},
                        {"netto_value", WfText(1002031, "N. eladási ár")},
                        {"brutto_value", WfText(1002033, "B.eladási ár")},
                        {"obsolatevalue", WfText(1004149, "Avulás")},
                        {"m_discount", WfText(2212316, "Felár %")}});
    // The lists' hidden columns and the ones shown only where they apply; the code is bold.
    for (const char *hidden : {"discount_ne_price", "discount_brutto", "ne_storeprice", "netto_value"})
        g_jobitem->GetColumn(FindGridColumnIndex(g_jobitem, QLatin1String(hidden)))->SetVisible(false);
    g_jobitem->GetColumn(FindGridColumnIndex(g_jobitem, QStringLiteral("grid_art_number")))->ContentBold = true;
    // The prices read as figures whether the server's values are whole (typed as integers)
    // or not: thousands grouped, the decimals a price has.
    for (const char *price : {"SHOW_PRICE", "discount_ne_price", "BRUTTO", "discount_brutto", "ne_storeprice",
                              "STOREPRICE", "netto_value", "brutto_value", "obsolatevalue"})
        g_jobitem->GetColumn(FindGridColumnIndex(g_jobitem, QLatin1String(price)))->DisplayFormat =
            QStringLiteral(",##0.##;-,##0.##");
    // The gross sale price of the job's items is summed under the list.
    TZcxGridDBColumn *gross = g_jobitem->GetColumn(FindGridColumnIndex(g_jobitem, QStringLiteral("brutto_value")));
    gross->FooterKind = qiro::grid::skSum;
    // The footer asks for two decimals at all times, while the cells' "#" places ask for decimals
    // only where the value has them. The part after the semicolon is the form for negative sums.
    gross->FooterFormat = QStringLiteral(",##0.00;-,##0.00");
    g_jobitem->SetFooterVisible(true);
    // Several items can be marked at once with Ctrl or Shift. Code acting on the list therefore
    // has to tell the current row from the marked rows.
    g_jobitem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    jobsLayout->addWidget(g_job, 1);
    jobsLayout->addWidget(g_jobitem, 1);
    auto *jobButtons = new QHBoxLayout;
    btn_new = woButton(ts_jobs, "btn_new", WfText(1000032, "Új job"));
    btn_modify = woButton(ts_jobs, "btn_modify", WfText(2212083, "Módosítás"));
    btn_delete = woButton(ts_jobs, "btn_delete", WfText(2212084, "Törlés"));
    btn_from_adv = woButton(ts_jobs, "btn_from_adv", WfText(2212085, "Előjegyzés"));
    btn_fcj = woButton(ts_jobs, "btn_fcj", WfText(2212086, "Fix áras menük"));
    btn_workmove = woButton(ts_jobs, "btn_workmove", WfText(2212087, "Alkatrész kiadás"));
    b_orders = woButton(ts_jobs, "b_orders", WfText(2212281, "Rendelés átvétel"));
    btn_parts = woButton(ts_jobs, "btn_parts", WfText(2212282, "A munkalapra &kivett anyagok"));
    b_wfitem_order = woButton(ts_jobs, "b_wfitem_order", WfText(2212283, "Munka/alkatrész sorrend"));
    btn_history = woButton(ts_jobs, "btn_history", WfText(2212284, "Napló"));
    b_item_history = woButton(ts_jobs, "b_item_history", WfText(2212284, "Napló"));
    b_barcode = woButton(ts_jobs, "b_barcode", WfText(2212285, "Vonalkód ny."));
    // The two logs side by side tell what they show.
    btn_history->setToolTip(WfText(2212287, "A munkalap naplója"));
    b_item_history->setToolTip(WfText(2212288, "A kijelölt job vagy tétel naplója"));
    btn_other_job = woButton(ts_jobs, "btn_other_job", WfText(1004848, "Másik munkalapra"));
    btn_assyst = woButton(ts_jobs, "btn_assyst", WfText(2212118, "EWANET ASSYST"));
    b_read_joborder = woButton(ts_jobs, "b_read_joborder", WfText(2212119, "EWANET eredmény"));
    b_prodtime = woButton(ts_jobs, "b_prodtime", WfText(2212981, "Normázás produktív idő szerint"));
    btn_group_norma = woButton(ts_jobs, "btn_group_norma", WfText(2212982, "&Csoportos norma választás"));
    btn_groupped_workers = woButton(ts_jobs, "btn_groupped_workers", WfText(2212983, "Csoportos dolgozó választás"));
    {
        // A site that norms by the recorded times offers that, otherwise the catalogue's groups.
        Tdata_mod *dm = WfDm();
        // The two ways of setting the norms exclude each other: either b_prodtime is shown, or the
        // two group buttons. Without a data module the flag counts as off, which leaves the group
        // buttons.
        const bool byTimes = dm && dm->GetSysParamFlag(QStringLiteral("labours_by_prodtyme"));
        b_prodtime->setVisible(byTimes);
        btn_group_norma->setVisible(!byTimes);
        btn_groupped_workers->setVisible(!byTimes);
    }
    ne_sum_brutto = WfMake<TZCustomNumEdit>(ts_jobs, "ne_sum_brutto");
    ne_sum_brutto->SetReadOnly(true);
    for (QWidget *w : {static_cast<QWidget *>(btn_new), static_cast<QWidget *>(btn_modify),
                       static_cast<QWidget *>(btn_delete), static_cast<QWidget *>(btn_from_adv),
                       static_cast<QWidget *>(btn_fcj), static_cast<QWidget *>(btn_workmove),
                       static_cast<QWidget *>(b_orders), static_cast<QWidget *>(btn_other_job), static_cast<QWidget *>(btn_assyst),
                       static_cast<QWidget *>(b_read_joborder), static_cast<QWidget *>(b_prodtime),
                       static_cast<QWidget *>(btn_group_norma), static_cast<QWidget *>(btn_groupped_workers)})
        jobButtons->addWidget(w);
    // The button row is handed over before the stretch is added, so what is put into it here still
    // stands with the job buttons on the left. The gross sum follows the stretch and stays at the
    // right edge.
    SetupSubcontractTools(jobButtons);
    SetupJobLists();
    jobButtons->addStretch();
    jobButtons->addWidget(new QLabel(WfText(2212076, "Bruttó"), ts_jobs));
    jobButtons->addWidget(ne_sum_brutto);
    jobsLayout->addLayout(jobButtons);
    // The order's further lists and prints under the job buttons.
    auto *pageButtons = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btn_parts), static_cast<QWidget *>(b_wfitem_order),
                       static_cast<QWidget *>(btn_history), static_cast<QWidget *>(b_item_history),
                       static_cast<QWidget *>(b_barcode)})
        pageButtons->addWidget(w);
    pageButtons->addStretch();
    jobsLayout->addLayout(pageButtons);
    BuildTotalsPanel();
    BuildInsuranceTab();
    // Entering a grid by the keyboard or by a click on its rows chooses what New, Modify
    // and Delete act on.
    for (QWidget *w : {static_cast<QWidget *>(g_job), static_cast<QWidget *>(g_jobitem), g_job->viewport(),
                       g_jobitem->viewport()})
        w->installEventFilter(this);

    // The commands at the foot of the window.
    auto *foot = new QHBoxLayout;
    b_ok1 = woButton(this, "b_ok1", WfText(2212088, "Mentés"));
    b_print = woButton(this, "b_print", WfText(0, "Ml.nyomtat"));
    b_print_aj = woButton(this, "b_print_aj", WfText(2212090, "Árajánlat nyomtatás"));
    btn_change_prefix = woButton(this, "btn_change_prefix", WfText(1004570, "Prefix módosítás"));
    btn_szamlaz = woButton(this, "btn_szamlaz", WfText(2212092, "Generate Bills"));
    btn_visszanyit = woButton(this, "btn_visszanyit", WfText(2212093, "Visszanyitás"));
    btn_close_without_v = woButton(this, "btn_close_without_v", WfText(2212094, "Biz.nélkül Lezár"));
    btn_rentcar = woButton(this, "btn_rentcar", WfText(2212095, "Csere gépkocsi"));
    btn_gatherer = woButton(this, "btn_gatherer", WfText(2212096, "Gyűjtő"));
    // This button has no caption, is hidden and is in no layout; it is never meant for the mouse.
    // FormShow presses it through a queued call, which starts btn_xentry_backgroundClick from the
    // event loop once the window is running.
    btn_xentry_background = woButton(this, "btn_xentry_background", QString());
    b_checkilist = woButton(this, "b_checkilist", WfText(2001960, "Checklista"));
    b_checkilist->hide();
    btn_xentry_background->hide();
    btn_rentcar->hide();
    BitBtn5 = WfMake<TZBitBtn>(this, "BitBtn5");
    BitBtn5->setText(WfText(2212097, "Bezár"));
    // In a Qt dialog, Enter pressed in a field can trigger an auto-default button. Turning this
    // off keeps Enter from closing the window in the middle of typing.
    BitBtn5->setAutoDefault(false);
    for (QWidget *w : {static_cast<QWidget *>(b_ok1), static_cast<QWidget *>(b_print),
                       static_cast<QWidget *>(b_print_aj), static_cast<QWidget *>(btn_change_prefix),
                       static_cast<QWidget *>(btn_szamlaz), static_cast<QWidget *>(btn_visszanyit),
                       static_cast<QWidget *>(btn_close_without_v), static_cast<QWidget *>(btn_rentcar),
                       static_cast<QWidget *>(btn_gatherer),
                       static_cast<QWidget *>(b_checkilist)})
        foot->addWidget(w);
    foot->addStretch();
    foot->addWidget(BitBtn5);
    outer->addLayout(foot);
    // The builders called in this method also create controls that it uses without making them
    // itself, such as e_show_lic_plate, which is connected below. FormCreate relies on them as
    // well, for the second fuel box, the payer sheets and the overhead fields. They must all have
    // run before the connections, and after the tabs and the two grids they extend.
    BuildHeadExtras();
    BuildFordPage();
    BuildOtherDataPage();
    BuildPayerSheets();
    SetupJobsToDivide();
    BuildInvoicesPage();
    BuildDepositInvoiceButton();
    BuildZizOptions();
    BuildCampaignTabs();
    BuildReferenceLinks();
    BuildMemoButtons();
    BuildProjectChooser();
    SetupPricingSwitches();
    SetupVehicleChoosers();
    BuildRegisterButtons();
    BuildServiceButtons();
    // The window fits a laptop screen (1366 × 768): a page taller than what is left under
    // the header scrolls. The base data have their own scrolled body. The job list and the
    // list of the job's items keep room for five rows each; the page's totals below them
    // are reached by scrolling.
    for (TZcxGridDBTableView *grid : {g_job, g_jobitem})
        grid->setMinimumHeight(GridHeightForRows(*grid, 5));
    // This runs after the builders, so tabs they have added to PageControl1 are covered too and
    // the pages already have their contents. The base data are left out because a second scroll
    // area around their own would nest the two.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i) != ts_basedata)
            WfScrollPage(PageControl1->widget(i));
    // The base data scroll sideways before a field gets narrower than a dozen figures.
    KeepFieldsReadable(ts_basedata->findChild<QWidget *>(QStringLiteral("p_basedata")));

    // The connections come last because building already causes signals: adding the first tab, for
    // instance, makes a tab widget emit currentChanged. Connected earlier, the handlers would run
    // on a half-built window. The lambdas drop the button's checked argument, which the handlers
    // do not take.
    connect(b_stat_up, &QPushButton::clicked, this, [this] { b_stat_upClick(); });
    connect(b_stat_down, &QPushButton::clicked, this, [this] { b_stat_downClick(); });
    connect(btn_cancel_wkf, &QPushButton::clicked, this, [this] { btn_cancel_wkfClick(); });
    connect(b_unlink, &QPushButton::clicked, this, [this] { b_unlinkClick(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_modify, &QPushButton::clicked, this, [this] { btn_modifyClick(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { btn_deleteClick(); });
    connect(btn_accesories, &QPushButton::clicked, this, [this] { btn_accesoriesClick(); });
    connect(btn_from_adv, &QPushButton::clicked, this, [this] { btn_from_advClick(); });
    connect(btn_other_job, &QPushButton::clicked, this, [this] { btn_other_jobClick(); });
    connect(b_prodtime, &QPushButton::clicked, this, [this] { b_prodtimeClick(); });
    connect(btn_group_norma, &QPushButton::clicked, this, [this] { btn_group_normaClick(); });
    connect(btn_groupped_workers, &QPushButton::clicked, this, [this] { btn_groupped_workersClick(); });
    connect(btn_assyst, &QPushButton::clicked, this, [this] { btn_assystClick(); });
    connect(btn_fcj, &QPushButton::clicked, this, [this] { btn_fcjClick(); });
    connect(b_read_joborder, &QPushButton::clicked, this, [this] { b_read_joborderClick(); });
    connect(btn_szamlaz, &QPushButton::clicked, this, [this] { btn_szamlazClick(); });
    connect(btn_xentry_background, &QPushButton::clicked, this, [this] { btn_xentry_backgroundClick(); });
    connect(b_start_EPC, &QPushButton::clicked, this, [this] { b_start_EPCClick(); });
    // The diagnostic system's panel shows the order's VIN, the one it sends.
    connect(eb_vin, &QLineEdit::textChanged, w_show_vin, &QLineEdit::setText);
    connect(b_ok1, &QPushButton::clicked, this, [this] { b_ok1Click(); });
    connect(b_checkilist, &QPushButton::clicked, this, [this] { b_checkilistClick(); });
    connect(btn_importer_pdp_limitation, &QPushButton::clicked, this,
            [this] { btn_importer_pdp_limitationClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(eb_vin, &TZComboEdit::OnButtonClick, this, [this] { VehicleSearch(eb_vin); });
    connect(eb_vin, &QLineEdit::editingFinished, this, [this] { eb_vinExit(); });
    // The three plate fields share one handler, which is told which of them was left. The two
    // meter readings below are handled the same way by ce_kmnoExit.
    for (QLineEdit *plate : {static_cast<QLineEdit *>(eb_lic_plate_num), static_cast<QLineEdit *>(e_show_lic_plate),
                             static_cast<QLineEdit *>(e_xentry_id)})
        connect(plate, &QLineEdit::editingFinished, this, [this, plate] { eb_lic_plate_numExit(plate); });
    connect(own_ord_n, &QLineEdit::editingFinished, this, [this] { own_ord_nExit(); });
    // textEdited reports only the user's typing, not setText. Open can therefore put the opener's
    // plate, VIN and own order number into the fields without setting off these handlers. The copy
    // of the VIN uses textChanged instead, because it must follow changes made by code as well.
    connect(own_ord_n, &QLineEdit::textEdited, this, [this] { eb_lic_plate_numChange(true); });
    connect(eb_lic_plate_num, &QLineEdit::textEdited, this, [this] { eb_lic_plate_numChange(false); });
    for (TZCustomNumEdit *reading : {ce_kmno, ce_engine_hours})
        connect(reading, &QLineEdit::editingFinished, this, [this, reading] { ce_kmnoExit(reading); });
    connect(ce_km_after_repair, &QLineEdit::editingFinished, this, [this] { ce_km_after_repairExit(); });
    // The filter stores the text the field holds when the focus enters it, in vinAtEntry or
    // plateAtEntry, so the text found on leaving can be compared with it.
    eb_vin->installEventFilter(this);
    eb_lic_plate_num->installEventFilter(this);
    connect(eb_lic_plate_num, &TZComboEdit::OnButtonClick, this, [this] { VehicleSearch(eb_lic_plate_num); });
    connect(ce_payer, &TZComboEdit::OnButtonClick, this, [this] { ce_payerButtonClick(); });
    connect(ce_owner, &TZComboEdit::OnButtonClick, this, [this] { ce_ownerButtonClick(); });
    connect(ce_order, &TZComboEdit::OnButtonClick, this, [this] { ce_orderButtonClick(); });
    connect(ce_payer, &QLineEdit::textEdited, this, [this] { ce_payerChange(); });
    connect(ce_owner, &QLineEdit::textEdited, this, [this] { ce_ownerChange(); });
    connect(ce_order, &QLineEdit::textEdited, this, [this] { ce_orderChange(); });
    connect(ce_payer, &QLineEdit::editingFinished, this, [this] { ce_payerExit(); });
    connect(ce_owner, &QLineEdit::editingFinished, this, [this] { ce_ownerExit(); });
    connect(ce_order, &QLineEdit::editingFinished, this, [this] { ce_orderExit(); });
    // While m_state.loading is set, a change of page is not passed on. FormShow uses this: it
    // selects the first page silently and then calls PageControl1Change once itself.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_state.loading)
            PageControl1Change();
    });
    // An arrival or completion edited here is stored with the next status step; closing
    // offers to store it when none followed.
    const auto datesEdited = [this] { de_closedateChange(); };
    for (TZDateEdit *edit : {de_car_arrived, de_closedate, de_w_cre_date})
        connect(edit, &TZCustomMaskEdit::OnChange, this, datesEdited);
    // timeChanged is also emitted when code sets the time, so de_closedateChange can be reached
    // while an order is being read in, not only after an edit by the user. There is no check of
    // m_state.loading at this place.
    for (QTimeEdit *edit : {dtp_car_arrived, dtp_closedate})
        connect(edit, &QTimeEdit::timeChanged, this, datesEdited);
    WatchHeadEdits();
    AttachFuelLevelHandlers(true);
    WatchHeadDetails();
    // The handler runs for each move to another job unless suppressAfterScroll is set at that
    // moment. Code that walks through the rows sets the flag first, otherwise each step would do
    // the full work of a new current job. The items' list below follows the same rule.
    q_job->AfterScroll = [this](TDataSet *) {
        if (!m_state.suppressAfterScroll)
            q_jobAfterScroll();
    };
    q_jobitem->AfterScroll = [this](TDataSet *) {
        if (!m_state.suppressAfterScroll)
            q_jobitemAfterScroll();
    };
}

// Runs once for each window, after its controls exist, and applies what holds for every order
// shown in it: text limits, the site's parameters, interfaces, the user's rights, grid layouts and
// lookup lists. What belongs to a single order is set in Open. The state is replaced first, since
// the lines below store settings in it, and loading stays set to the end to hold back the handlers
// that check it.
void Tworkform_frm::FormCreate()
{
    Tdata_mod *dm = WfDm();
    m_state = TWorkformState();
    m_state.loading = true;
    // The memos keep the customer complaint's line length (the site's own one comes later)
    // and their length limit.
    for (TZMemo *memo : {mCustomerMemo, mServiceMemo, mCarMemo, m_user_notes}) {
        // The 110 is the starting value for all four memos. init_system_settings later replaces it
        // for mCustomerMemo alone, and only with a positive parameter: with 80 the complaint wraps
        // at 80 while the others stay at 110; with 0 all of them keep 110.
        memo->SetMaxLineLength(110);
        WfLimitMemoLength(memo, 2000);
    }
    LimitHeadFields();
    m_wexloReady = CheckWexloSettings(false);
    // Opened without a size the user left it at, the window takes the room of its screen:
    // the size its contents ask for stops at two thirds of a laptop screen, where the job's
    // items show one row at a time.
    resize(WindowRoomOnScreen(this));
    // The remembered size is loaded after the default one, so it wins where the user has left one.
    // ZFormClose writes it.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // Without a data module none of the site's parameters is read, and the controls keep the state
    // BuildControls gave them.
    if (dm) {
        // The levels are stored before FillFuelLevelBoxes is called, because that method takes
        // them from the state and not as an argument.
        m_state.fuelLevels = dm->GetSysParamStr(QStringLiteral("fuel_levels"));
        FillFuelLevelBoxes();
        const bool ncar = dm->GetSysParamFlag(QStringLiteral("active_ncar_module")) ||
                          dm->GetSysParamFlag(QStringLiteral("active_ucar_module"));
        WfShowWithLabel(de_saledate, ncar);
        WfShowWithLabel(own_ord_n, ncar);
        init_system_settings();
        // Either way is enough: the OWS interface installed and switched on, or qiroconnect
        // switched on. An installed interface with ows_enabled off does not count by itself, while
        // qiroconnect needs no OWS interface.
        m_state.owsInUse = (dm->CheckInterface(QStringLiteral("OWS")) &&
                                dm->GetSysParamFlag(QStringLiteral("ows_enabled"))) ||
                               dm->GetSysParamFlag(QStringLiteral("qiroconnect_enabled"));
        m_state.fordXfi = dm->CheckInterface(QStringLiteral("ford_xfi_interface")) &&
                          dm->GetSysParamFlag(QStringLiteral("ford_xfi_active"));
        m_state.xentryInterface = HasXentryInterface();
        m_state.jaguarInterface = dm->CheckInterface(QStringLiteral("RodiviDOVAVuraviziv"));
        m_state.qiroconnect = dm->GetSysParamFlag(QStringLiteral("qiroconnect_enabled"));
        // The registration card is read on Slovak sites, the plate narrower beside its
        // button; the Czech register where its interface is installed.
        const bool slovak = dm->DefaultCountryData().country_code_iso_code.compare(u"SK", Qt::CaseInsensitive) == 0;
        btn_eVRC->setVisible(slovak);
        if (slovak)
            eb_lic_plate_num->setFixedWidth(86);
        btn_edata->setVisible(dm->CheckInterface(QStringLiteral("CZ_eData_Interface")));
        rgp_disable_rpzv_send_wkf_odometer->setVisible(
            dm->CheckInterface(QStringLiteral("RPZV_EHISTORY_INTERFACE_NAME")) &&
            HasRight(QStringLiteral("disable_rpzv_send_wkf_odometer"), false));
    }
    chk_ows->hide();
    // The user's column layouts of the two lists.
    LoadGridLayout(QStringLiteral("WKF_JOBS"), g_job);
    // The layout names are the keys under which ZFormClose saves the same two grids; both places
    // must use the same ones. Loading comes before the checks of rights below, so that those have
    // the last word over a layout saved under other rights.
    LoadGridLayout(QStringLiteral("WKF_ITEMS"), g_jobitem);
    // The purchase price and the margin group only for those who may see them; a saved
    // layout does not bring them back.
    const struct
    {
        const char *field, *right;
        // Tells whether the column is switched on for a user who has the right. False leaves it as
        // the default or the saved layout has it, so the user may pick it himself.
        bool shown;
    } guarded[] = {{"STOREPRICE", "can_view_beszerzar", true},
                   {"ne_storeprice", "can_view_beszerzar", false},
                   {"margin_name", "view_rabbat_code", true}};
    for (const auto &g : guarded) {
        const int index = FindGridColumnIndex(g_jobitem, QString::fromLatin1(g.field));
        if (index < 0)
            continue;
        const bool allowed = HasRight(QString::fromLatin1(g.right), false);
        // With the purchase price right, STOREPRICE is switched on even if the saved layout hid
        // it, while ne_storeprice keeps its present state and can be chosen in the customisation.
        // Without the right both are hidden and also missing from the customisation, where the
        // user could otherwise bring them back.
        if (!allowed || g.shown)
            g_jobitem->GetColumn(index)->SetVisible(allowed);
        g_jobitem->GetColumn(index)->SetVisibleForCustomization(allowed);
    }
    // The warranty and internal vouchers are valued at purchase prices: their prices, values
    // and net sums only for those who may see purchase prices (a claim's claimed sums stay).
    const bool purchasePrices = HasRight(QStringLiteral("can_view_beszerzar"), false);
    for (int kind : {3, 6}) {
        // The number is the sheet's place in m_payerSheets. A sheet that has no grid or page is
        // skipped, so the loop does not depend on both being built.
        const TPayerSheetView &sheet = m_payerSheets[kind];
        if (!sheet.grid || !sheet.page)
            continue;
        for (const char *field : {"PRICE", "VALUE"})
            if (TZcxGridDBColumn *column = sheet.grid->ColumnByFieldName(QLatin1String(field))) {
                column->SetVisible(purchasePrices);
                column->SetVisibleForCustomization(purchasePrices);
            }
        // The totals are rows of edits, and only the first edit of each row, the net sum, depends
        // on the right. The others in the row are not touched here.
        for (TZCustomNumEdit *const *row : sheet.totals)
            if (row[0])
                row[0]->setVisible(purchasePrices);
    }
    // The norm-time multiplier's column where the site uses one.
    if (dm) {
        // The parameter has to be set as well as differ from 1. Testing the number alone would
        // show the column on a site that never set it, if the unset value reads as something other
        // than 1. Set to 1.2 the column appears; set to 1, or not set, it does not, since
        // multiplying by 1 changes nothing.
        const bool multiplier = dm->IsSysParamSet(QStringLiteral("labour_time_multiplayer")) &&
                                dm->GetSysParamFloat(QStringLiteral("labour_time_multiplayer")) != 1.0;
        g_job->GetColumn(FindGridColumnIndex(g_job, QStringLiteral("use_labour_multiplayer_f")))->SetVisible(multiplier);
    }
    AttachLookupLists();
    ReadChecklistNames();
    if (dm) {
        // Without the right to change the overhead it stays as the prefix gives it.
        const bool overheadFixed = !dm->GetSysParamFlag(QStringLiteral("wkf_rezsi_modify"));
        e_overhead->SetSoftDisabled(overheadFixed);
        e_overhead_1->SetSoftDisabled(overheadFixed);
        // The car types and the campaigns of the brands only where the system keeps brands.
        const bool brands = !dm->SystemBrandsStr().trimmed().isEmpty();
        WfShowWithLabel(dbc_fcj_model, brands);
        for (QWidget *tab : {ts_campaign, ts_srv_marketing_campaign})
            pg_job_footer->setTabVisible(pg_job_footer->indexOf(tab), brands);
    }
    // From here on the handlers that check the flag react again. Open and FormShow follow only
    // later, and FormShow raises the flag again for its own filling.
    m_state.loading = false;
}

// Called by FormCreate once the levels are known and again by each FormShow. The three boxes must
// offer the same levels, so a further fuel box belongs in this list.
void Tworkform_frm::FillFuelLevelBoxes()
{
    for (QComboBox *box : {static_cast<QComboBox *>(ce_fuel_q), static_cast<QComboBox *>(ce_fuel_q_1),
                           static_cast<QComboBox *>(ce_fuel_q_after_repair)})
        WfFillFuelLevels(box, m_state.fuelLevels);
}

// The limits here are the fixed ones. The VIN and FIN lengths depend on a parameter and are set in
// init_system_settings, which FormCreate calls afterwards.
void Tworkform_frm::LimitHeadFields()
{
    // The lengths the server's columns take; the vehicle's identifiers are kept upper-case
    // as they are typed (the VIN and FIN lengths follow the site's VIN rule).
    eb_lic_plate_num->setMaxLength(10);
    eb_lic_plate_num->SetCharCase2(TZEdit::ecUpperCase);
    // The head's plate shows the plate and the own order number, so only what is typed
    // there is limited.
    for (TZEdit *edit : {e_show_lic_plate, e_xentry_id}) {
        edit->SetCharCase2(TZEdit::ecUpperCase);
        WfLimitTypedLength(edit, 10);
    }
    eb_vin->SetCharCase2(TZEdit::ecUpperCase);
    for (TZEdit *edit : {eb_fin, own_ord_n, eb_motorserial})
        edit->SetCharCase2(TZEdit::ecUpperCase);
    const struct
    {
        TZEdit *edit;
        int length;
    } limits[] = {{ce_cartype_desc, 60}, {eb_colour, 20}, {e_carmemo, 2000}};
    for (const auto &l : limits)
        l.edit->setMaxLength(l.length);
    // The claim, approval and damage numbers say when a number given is longer than they
    // keep, and keep what fits.
    for (TZEdit *edit : {e_guarrequest, e_guarconfirm, e_demageno})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            // textChanged is used so that pasted text and text set by code are cut too. The
            // setText below emits the signal again; that second call finds exactly 30 characters
            // and returns at once, so a text of 35 characters gives one warning and keeps its
            // first 30.
            constexpr int kLength = 30;
            if (edit->text().size() <= kLength)
                return;
            WfWarn(WfText(1012845, "A megadott szöveg hosszabb a megengedettnél, a vége levágásra kerül!"));
            edit->setText(edit->text().left(kLength));
        });
}

// Tells the lookup boxes which field is the key, which is shown and where the rows come from.
// Without the shared data module the boxes are left without lists. The keys set here are what Open
// and read_head later work with, so a changed key field changes what is stored.
void Tworkform_frm::AttachLookupLists()
{
    // The server's cached lists; every one answers id and description.
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (!base)
        return;
    const struct
    {
        TZDBLookupComboBox *box;
        TDataSource *source;
    } lists[] = {{dbc_worktype, base->GetWorkTypeDS()},
                 {dbc_wptype, base->GetWorkformPaytypeDS()},
                 {cdb_payer_paytype, base->GetPtypeTypeDS(true)},
                 {dbc_export_type, base->GetExportTypeDS(2)},
                 {dbc_fcj_model, base->GetCarTypeDS()}};
    for (const auto &list : lists) {
        list.box->SetKeyField(QStringLiteral("ID"));
        list.box->SetListField(QStringLiteral("DESCRIPTION"));
        // A key of 0 counts as nothing chosen in these boxes. Open treats the payment type the
        // same way when it tests for payType <= 0.
        list.box->SetNullValue(0);
        list.box->SetListSource(list.source);
    }
    // The two adviser boxes get only their field names here. Their rows depend on whether the
    // order is opened to modify or to view, so Open attaches the list on each opening.
    for (TZDBLookupComboBox *advisor : {dbc_advice, dbc_advice_1}) {
        advisor->SetKeyField(QStringLiteral("ID"));
        advisor->SetListField(QStringLiteral("DESCRIPTION"));
    }
    // The mechanic is chosen by name and kept by his contact id; the vehicle's class and
    // colour code by their names and ids.
    dbc_responsible_worker->SetKeyField(QStringLiteral("CUS_LINK_ID"));
    dbc_responsible_worker->SetListField(QStringLiteral("NAME"));
    for (TZDBLookupComboBox *box : {dblcmbVehicleClass, dbc_colourcode}) {
        box->SetKeyField(QStringLiteral("ID"));
        box->SetListField(QStringLiteral("DESCRIPTION"));
    }
    // Lists that name their own key and text fields.
    const int site = WfDm() ? WfDm()->CurrentSiteId() : 0;
    const struct
    {
        TZDBLookupComboBox *box;
        // The source is kept as a function so that the list is asked for inside the loop's try
        // block. Were the calls made while the table is built, an exception from one of them would
        // leave the method and the remaining boxes would get nothing. This way only the box
        // concerned stays empty.
        std::function<TDataSource *()> source;
    } ownFields[] = {{dblcmbVehicleClass, [base] { return base->GetVehicleClassDS(); }},
                     {dbc_colourcode, [base] { return base->GetColourDS(); }},
                     {dbc_responsible_worker,
                      [base, site] { return base->GetWorkersDS(QStringLiteral("y"), site, 0, QString()); }}};
    for (const auto &list : ownFields) {
        try {
            list.box->SetListSource(list.source());
            OpenLookupListQuiet(list.box);
        } catch (const std::exception &) {
            // A list the server does not answer leaves its box empty.
        }
    }
}

// Applies the site's parameters to controls and state. It reaches into fields and payer sheets
// without checking them, so it may only run after BuildControls has finished. Most switches come
// in pairs of a parameter and a field that is shown with its label.
void Tworkform_frm::init_system_settings()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    const int maxLine = dm->GetSysParamInt(QStringLiteral("MaxMemoLineLength"));
    if (maxLine > 0)
        mCustomerMemo->SetMaxLineLength(maxLine);
    // The same limit goes to both identification numbers: 17 characters where the site insists on
    // the standard VIN length, otherwise 30.
    const int vinLength = dm->GetSysParamFlag(QStringLiteral("vin_number_17")) ? 17 : 30;
    eb_vin->setMaxLength(vinLength);
    eb_fin->setMaxLength(vinLength);
    const double threshold = dm->GetSysParamFloat(QStringLiteral("warning_if_greater_job_price"));
    // A parameter that is not set is stored as -1, which keeps it apart from a limit that was
    // really set to 0.
    m_state.jobPriceWarning =
        dm->IsSysParamSet(QStringLiteral("warning_if_greater_job_price")) ? threshold : -1;
    ce_cartype_desc->setEnabled(!dm->GetSysParamFlag(QStringLiteral("cartype_desc_from_params")));
    m_state.oneJobMode = dm->GetSysParamFlag(QStringLiteral("workform_1_job"));
    m_state.plateSeparator = dm->GetSysParamStr(QStringLiteral("lic_plate_separator"));
    WfShowWithLabel(e_project, dm->GetSysParamFlag(QStringLiteral("project_exists")));
    WfShowWithLabel(e_project_1, dm->GetSysParamFlag(QStringLiteral("project_exists")));
    b_prjsel->setVisible(dm->GetSysParamFlag(QStringLiteral("project_exists")));
    b_prjsel_1->setVisible(dm->GetSysParamFlag(QStringLiteral("project_exists")));
    // The parts' origin and the extra-repair mark are the Peugeot and Citroën workshops'.
    const QString brand = dm->CurrentBrandName().toUpper();
    // The whole brand name is compared, in any letter case: "Peugeot" matches, a name with
    // anything added to it does not. The mark decides three things together: the origin field, the
    // extra-job box and the b_print_elegedett button.
    const bool psa = brand == u"PEUGEOT" || brand == u"CITROEN";
    WfShowWithLabel(e_part_origin, psa);
    chk_plusjob->setVisible(psa);
    b_print_elegedett->setVisible(psa);
    // The VAT summary of the drafts where the VAT is rounded at the end of the invoice.
    const bool vatAtEnd = dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"));
    // Sheets 1 and 4 must have their VAT button by now, because it is used without a check.
    // BuildPayerSheets therefore has to have run before this method.
    for (int kind : {1, 4})
        m_payerSheets[kind].vatSumButton->setVisible(vatAtEnd);
    WfShowWithLabel(dbc_responsible_worker,
                    dm->GetSysParamFlag(QStringLiteral("wkf_responsibe_worker_enabled")));
    WfShowWithLabel(de_greenvalid, dm->GetSysParamFlag(QStringLiteral("need_green_valid")));
    chk_ageing_discount->setVisible(dm->GetSysParamFlag(QStringLiteral("vhc_ageing_discount_flag_in_workform")));
    ApplyPayerSheetSettings();
}

// Fills two parallel lists: the name at position i belongs to the id at position i. Both are
// emptied first, so any early return leaves no catalogue rather than the previous one. The choice
// of list depends on m_state.fordFormat, which must be set before the call; for a new order Open
// reads it from the prefix first.
void Tworkform_frm::acc_init()
{
    m_state.accessoryNames.clear();
    m_state.accessoryIds.clear();
    // The server's accessory catalogue from the cached lists (the Ford format's own ones
    // under its filter).
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source = nullptr;
    try {
        source = base ? base->GetAccessoriesDS(m_state.fordFormat ? QStringLiteral("y") : QString()) : nullptr;
    } catch (const std::exception &) {
        // The accessory catalogue is a help for typing; a repair order opens without it.
        return;
    }
    const TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return;
    const TField *name = rows->FindField(QStringLiteral("accname"));
    const TField *id = rows->FindField(QStringLiteral("acc_id"));
    // Without a name field the loop does not start at all. Without an id field each name gets the
    // id 0, which keeps the two lists equally long.
    for (int r = 0; name && r < rows->RecordCount(); ++r) {
        m_state.accessoryNames << rows->ValueAt(r, name).toString().trimmed();
        m_state.accessoryIds << (id ? rows->ValueAt(r, id).toInt() : 0);
    }
}

// Does nothing without a payer, without a data module or with the warning switched off. Otherwise
// it clears the last result, starts the check and returns at once; creditAmount and creditText are
// filled later by the receiver's signal. Code that reads them straight after the call still sees 0
// and an empty text.
void Tworkform_frm::customercredit()
{
    // The expired-debt check of the payer runs in the background; its result comes back
    // to the window on the main thread.
    if (m_state.payerId <= 0 || !WfDm() || !WfDm()->GetSysParamFlag(QStringLiteral("expiried_debit_warning")))
        return;
    // The receiver is made at the first check and then kept, as a child of the window. Creating
    // and connecting one at each call would add another connection each time, and one result could
    // then raise several warnings.
    if (!m_creditReceiver) {
        m_creditReceiver = new qiro::partners::TCustomerCreditReceiver(this);
        connect(m_creditReceiver, &qiro::partners::TCustomerCreditReceiver::ExpiredDebtReady, this,
                [this](const QString &name, double amount) {
                    m_state.creditAmount = amount;
                    m_state.creditText = name;
                    if (amount > 0)
                        ShowExpiredDebtWarning(name, amount);
                });
    }
    // Cleared before the new check starts, so that the former payer's debt is not taken for the
    // new one's while the answer is on its way.
    m_state.creditAmount = 0;
    m_state.creditText.clear();
    StartCustomerCreditCheck(m_creditReceiver, m_state.payerId, 2);
}

// Asks the server in one call what is still open on the order and stores the answer in
// m_state.openWork, replacing the former one field by field. Switches are sent as "y" or as null.
// It only collects; nothing is refused or shown here, so callers have to look at openWork
// afterwards.
void Tworkform_frm::open_labour_item()
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("OPEN_LABOUR_ITEM"));
    const auto set = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                     value};
    };
    // The OWS switch is sent only for payment types 3 and 5 and only with the box ticked. With
    // payment type 1 it goes out as null even if chk_ows is still ticked from an earlier choice.
    const int payType = dbc_wptype->KeyValue().toInt();
    set("akt_id", ftInteger, m_state.workOrderId);
    set("inv_wkfitem_need", ftString,
        dm && dm->GetSysParamFlag(QStringLiteral("inv_wkfitem_need")) ? QVariant(QStringLiteral("y"))
                                                                      : QVariant());
    set("main_item_need", ftString, m_state.mainItemsRequired ? QVariant(QStringLiteral("y")) : QVariant());
    set("ows", ftString,
        (payType == 3 || payType == 5) && chk_ows->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    // The outputs are declared with their type and direction before the call, and the lambda below
    // reads them back by the same names. A further result needs an entry here as well as a line
    // that takes it over.
    for (const char *out :
         {"open_labours", "open_ljob", "open_alvitem", "open_alv_job", "open_items", "open_ijob",
          "open_witype", "main_partno", "main_labno", "open_mjob", "after_check_job"})
        sp.ParamByName(QString::fromLatin1(out)) = {QString::fromLatin1(out), ftInteger,
                                                    qiro::ParamType::Output, QVariant()};
    for (const char *out : {"ows_campaign_error", "warranty_split_error"})
        sp.ParamByName(QString::fromLatin1(out)) = {QString::fromLatin1(out), ftString,
                                                    qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    const auto out = [&sp](const char *name) { return sp.ParamByName(QString::fromLatin1(name)).value; };
    // An output that comes back null turns into 0 here, since an empty QVariant converts to 0. The
    // two error texts are reduced to flags by WfSet.
    TWorkformOpenWork &w = m_state.openWork;
    w.openLabours = out("open_labours").toInt();
    w.openLabourJob = out("open_ljob").toInt();
    w.openSubcontractorItem = out("open_alvitem").toInt();
    w.openSubcontractorJob = out("open_alv_job").toInt();
    w.openItems = out("open_items").toInt();
    w.openItemJob = out("open_ijob").toInt();
    w.openItemType = out("open_witype").toInt();
    w.mainPartNo = out("main_partno").toInt();
    w.mainLabourNo = out("main_labno").toInt();
    w.openMainJob = out("open_mjob").toInt();
    w.afterCheckJob = out("after_check_job").toInt();
    w.owsCampaignError = WfSet(out("ows_campaign_error"));
    w.warrantySplitError = WfSet(out("warranty_split_error"));
}

// Shorthand for openings from the current session. The other overload takes the session as an
// argument, and null is allowed there: the order then gets a window of its own.
bool Tworkform_frm::OpenWorkform(TWorkformOpenRequest &request)
{
    return OpenWorkform(request, TQiroSession::Current());
}

// Checks the rights, picks a window and runs the opening in it. The call is modal: it returns
// after the window has closed. True means that something was changed, not that the order was
// shown; false also covers a missing right and a refused opening. The request is updated on the
// way with the order's final id.
bool Tworkform_frm::OpenWorkform(TWorkformOpenRequest &request, TQiroSession *session)
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return false;
    // Rights first: nothing is shown without them.
    if (request.modify) {
        if (!dm->CheckRight(QStringLiteral("workform_edit")))
            return false;
    } else if (!HasRight(QStringLiteral("workform_view"), false) &&
               !HasRight(QStringLiteral("workform_edit"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("workform_view"));
        return false;
    }
    // With quick login the listed window is not used at all, and each opening gets a fresh window
    // that is deleted afterwards.
    const bool quickLogin = dm->ProfileReadBool(QStringLiteral("VNKINI_STORE"),
                                                QStringLiteral("quick_login_on_transactions"), false);
    Tworkform_frm *listed = nullptr;
    if (!quickLogin && session) {
        // The search goes by the object name the constructor sets, so the two texts must stay
        // equal. If they differed, no listed window would be found and a new one would be added
        // each time.
        listed = qobject_cast<Tworkform_frm *>(session->FindForm(QStringLiteral("workform_frm")));
        if (listed && !listed->isVisible()) {
            // A hidden listed window is about to be used again, so its size is read once more; it
            // may have been saved since by another window of this kind. A newly made window does
            // this in its FormCreate.
            if (Tcrm_Data_Mod *crm = crm_Data_Mod())
                crm->LoadFormDimensions(listed);
        }
        // The listed window has no owner widget because it outlives the window that asked for it
        // and serves later openings too. A temporary one belongs to the request's owner.
        if (!listed)
            listed = qobject_cast<Tworkform_frm *>(session->AddForm(new Tworkform_frm(nullptr)));
    }
    std::unique_ptr<Tworkform_frm> temporary;
    Tworkform_frm *window = listed;
    // A window of its own is needed in three cases: there is no listed one, the listed one is
    // already on screen with an order, or it is in the middle of opening and not visible yet.
    // Refilling it in the last two cases would overwrite the order it holds. The unique_ptr
    // deletes the temporary window when this function ends, which is after the modal Open has
    // returned.
    if (!window || window->isVisible() || woListedBusy() == window) {
        temporary = std::make_unique<Tworkform_frm>(request.owner);
        window = temporary.get();
    }
    return window->Open(request);
}

// Carries one order through the window: clear, fill from the prefix or from the server, lock, show
// modally, close. The window may have held another order before, so anything that depends on the
// order must be set or reset on this path. It returns true only if m_state.changed was set and the
// window still exists after the loop.
bool Tworkform_frm::Open(TWorkformOpenRequest &request)
{
    Tdata_mod *dm = WfDm();
    // exec() runs an event loop in which the window can be deleted. The pointer is null in that
    // case, and the closing steps and the result, which read members, are left out.
    QPointer<Tworkform_frm> self(this);
    // Set before the first step that handles events, the drawing of the wait window. An opening
    // started from such an event then sees that this window is taken, although it is not visible.
    woListedBusy() = this;
    // Whatever happens below, the repair order and the vehicle are unlocked again.
    struct TOpeningGuard
    {
        // The destructor runs on each way out, including the refusals and exceptions from server
        // calls. The ids are set back to 0 on release, here and in Form_Close, so a record already
        // released there is not released a second time. The vehicle's lock is released at this
        // place, not in Form_Close.
        Tworkform_frm *w;
        ~TOpeningGuard()
        {
            if (woListedBusy() == w)
                woListedBusy() = nullptr;
            w->m_waitWindow.reset();
            Tdata_mod *dm = WfDm();
            if (!dm)
                return;
            if (w->m_lockedWorkOrder > 0) {
                dm->UnlockRecord(QStringLiteral("WORKFORM"), w->m_lockedWorkOrder);
                w->m_lockedWorkOrder = 0;
            }
            if (w->m_state.lockedCarId > 0) {
                dm->UnlockRecord(QStringLiteral("CAR"), w->m_state.lockedCarId);
                w->m_state.lockedCarId = 0;
            }
        }
    } guard{this};

    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        auto wait = std::make_unique<Tfrm_Connecting>(this);
        wait->Label2->setText(WfText(1000900, "Adatok betöltése..."));
        wait->show();
        // The events are handled once so that the wait window gets painted before the server calls
        // keep the thread busy. User input is left out, otherwise a click could start another
        // action while this opening is half done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_waitWindow = std::move(wait);
    }
    // A reused window still shows its last order. Clearing has to come before the request's values
    // are written to the state and the fields below, as it would otherwise wipe them.
    form_clear();
    chk_marketing_discount->setVisible(HasRight(QStringLiteral("marketing_discount"), false));
    chk_rust_fee->setEnabled(HasRight(QStringLiteral("rust_fee"), false));
    WfRightTip(chk_rust_fee, QStringLiteral("rust_fee"), chk_rust_fee->isEnabled());
    // The advisors: to modify the site's foremen, to view every one so that a stored
    // advisor is shown.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_advice->SetListSource(
            base->GetForemenDS(request.modify ? QString() : QStringLiteral("y"), dm->CurrentSiteId()));
    // The Ford page's advisor offers the same list.
    dbc_advice_1->SetListSource(dbc_advice->ListSource());
    // A negative id is turned into 0, and 0 stands for a new order from here on.
    m_state.workOrderId = std::max(0, request.workOrderId);
    m_state.tenderId = request.tenderId;
    m_state.modify = request.modify;
    m_state.invoiceAtOnce = request.invoiceAtOnce;
    m_state.quickLoginPass = request.quickLoginPass;
    m_state.invoiceCustomerPay = m_state.invoiceCustomerGatherer = 0;
    m_state.gathererProductLine.clear();
    m_state.gathererText.clear();
    if (m_state.workOrderId == 0) {
        m_state.payerId = request.payerId;
        // customercredit tests its own parameter too, so the check starts only where both
        // credit_warning_workform and expiried_debit_warning are on. The payer must be in m_state
        // before the call, because the method takes no argument.
        if (dm->GetSysParamFlag(QStringLiteral("credit_warning_workform")) && m_state.payerId != 0)
            customercredit();
        m_state.ownerId = request.ownerId;
        eb_vin->setText(request.vin);
        eb_lic_plate_num->setText(request.plateNumber);
        own_ord_n->setText(request.ownOrderNumber);
        if (request.workTypeId > 0)
            dbc_worktype->SetKeyValue(request.workTypeId);
        mCustomerMemo->setPlainText(request.customerComplaint);
        if (!request.vin.trimmed().isEmpty())
            DecodeVinIntoEmptyFields(request.vin.trimmed());
        m_state.vinAsOpened = request.vin;
        m_state.plateAsOpened = request.plateNumber;
    }
    ce_order->setEnabled(m_state.payerId > 0);

    // The id is set to 0 before Form_Close is called, and that order is vital. Form_Close drops an
    // order opened to modify that has an id but no number, and an order refused before its data
    // were read has no number in m_state yet. With the id left in place an existing order could be
    // dropped. The 0 in the request tells the caller that nothing was opened.
    const auto refuse = [&]() {
        m_state.workOrderId = 0;
        request.workOrderId = 0;
        Form_Close();
        return false;
    };

    if (m_state.workOrderId == 0) {
        // A new repair order from its prefix.
        e_wkf_number->setText(request.prefix);
        TZRpcClientDBDataset row;
        row.LoadJsonResult(WfCall(QStringLiteral("service.wkf_prefix_datas"), {request.prefix}));
        // The prefix has the last word over the request, but only with a positive value: if the
        // request asks for work type 5 and the prefix names 7, the order gets 7; if the prefix
        // gives 0, it stays 5.
        if (WfField(&row, "worktype_id").toInt() > 0)
            dbc_worktype->SetKeyValue(WfField(&row, "worktype_id"));
        if (WfField(&row, "wptype_id").toInt() > 0)
            dbc_wptype->SetKeyValue(WfField(&row, "wptype_id"));
        m_state.carOrigin = WfField(&row, "car_orign_id").toInt();
        if (WfField(&row, "def_wkstat_id").toInt() > 0) {
            m_state.status = m_state.statusAtOpening = WfField(&row, "def_wkstat_id").toInt();
            e_status->setText(WfField(&row, "status_name").toString());
        }
        m_state.categoryId = WfField(&row, "cat_id").toInt();
        m_state.defaultInvoiceBookId = WfField(&row, "def_inv_book_id").toInt();
        m_state.noDiscount = WfSet(WfField(&row, "no_discount"));
        m_state.fordFormat = WfField(&row, "format_system_type").toString() == u"F";
        // Both conditions count: the Ford format of the prefix and Hungary as the site's country.
        // It reads fordFormat, so it must stay below the line that sets it.
        m_state.hungarianFord = m_state.fordFormat && dm->DefaultCountryData().country_code_iso_code == u"HU";
        ShowFordFormat();
        ShowWarrantyCustomer(WfField(&row, "guar_customer").toInt(), WfSet(WfField(&row, "guar_inv_number_cus")));
        // The internal vouchers' price basis, overhead and surcharge of the prefix.
        const QString supplierPrice = WfField(&row, "serv_int_vou_akt_suppl_price").toString().trimmed();
        // The list price flag is tested first and wins over the supplier price: flag set and "L"
        // gives entry 1. Without the flag "L" gives 2, "S" gives 3 and anything else 0.
        grp_intv_price->SetItemIndex(WfSet(WfField(&row, "serv_int_vou_listprice")) ? 1
                                     : supplierPrice == u"L"                         ? 2
                                     : supplierPrice == u"S"                         ? 3
                                                                                     : 0);
        // The letter is derived back from the chosen entry, not copied from the prefix, so state
        // and screen agree. With the list price flag set it is empty, even if the prefix also
        // names "L". The multiplier below can be edited only for entries 2 and 3, the two that use
        // a supplier price.
        m_state.intvSupplierPrice = grp_intv_price->ItemIndex() == 2   ? QStringLiteral("L")
                                    : grp_intv_price->ItemIndex() == 3 ? QStringLiteral("S")
                                                                       : QString();
        e_serv_int_vou_multiplayer->setEnabled(grp_intv_price->ItemIndex() >= 2);
        e_overhead->SetValue(WfField(&row, "rezsi_s").toDouble());
        e_overhead_1->SetValue(e_overhead->Value());
        e_serv_int_vou_multiplayer->SetValue(WfField(&row, "serv_int_vou_multiplayer").toDouble());
        // Must follow the reading of fordFormat above, which decides which accessory catalogue is
        // asked for.
        acc_init();
        // The adviser the opener names (the search's adviser filter), else the user.
        dbc_advice->SetKeyValue(request.advisorId > 0 ? QVariant(request.advisorId)
                                                      : QVariant(dm->LoggedUserData().id));
        // The adviser is settled in three steps: the one in the request, then the logged-in user
        // if that one is not in the list, and finally nobody if the user is not in it either. When
        // the request names nobody, the user is already set above and the second step has nothing
        // to do. The list itself was attached earlier in this method, and without it no key could
        // be found.
        if (!LookupKeyExists(dbc_advice) && request.advisorId > 0)
            dbc_advice->SetKeyValue(dm->LoggedUserData().id);
        if (!LookupKeyExists(dbc_advice))
            dbc_advice->SetKeyValue(QVariant());
        dbc_advice_1->SetKeyValue(dbc_advice->KeyValue());
    } else {
        const QVariant doc = WfDoc({{"wkf_id", m_state.workOrderId},
                                    {"site_id", dm->CurrentSiteId()},
                                    {"can_mod", request.modify},
                                    {"from_advbook", request.fromBooking}});
        const QVariant reply = WfCall(QStringLiteral("service.open_work_order"), {doc});
        // An open parts issue blocks the order for viewing as well as for modifying. Nothing has
        // been read into the window or locked at this point.
        if (JsonReadBool(reply, QStringLiteral("open_workmove"))) {
            WfInform(
                WfText(1004841, "A munkalap alkatrész kiadása nyitott, a munkalap most nem nyitható meg."));
            return refuse();
        }
        if (request.modify && request.fromBooking)
            m_state.fromBooking = true;
        read_head(JsonReadVar(reply, QStringLiteral("read_head")), true);
        // A status of 0 after read_head is taken as an order that could not be read, and the
        // opening ends without a message from this place.
        if (m_state.status == 0)
            return refuse();
        // The lock comes after read_head because the number passed along with it is taken from the
        // field read_head fills. Viewing takes no lock.
        if (request.modify &&
            !dm->LockRecord(QStringLiteral("WORKFORM"), m_state.workOrderId, e_wkf_number->text(),
                            WfText(1004840, "A munkalapot más használja."))) {
            // Nothing was locked: the guard must not release another user's lock.
            return refuse();
        }
        // The id is stored only after the lock has succeeded. Form_Close and the guard release
        // what this member names, so it must not be set earlier.
        if (request.modify)
            m_lockedWorkOrder = m_state.workOrderId;
        if (request.modify && m_state.carId > 0) {
            int chosen = 0;
            QString chosenNumber;
            // chosen starts at 0 and can become positive only through chknyitottlap, so only an
            // order that comes from a booking can be exchanged for another one. If that method
            // returns false the opening is given up. The deferred jobs are fetched before the
            // chosen order is read. For an order not from a booking, the vehicle's last revision
            // is looked up instead.
            if (m_state.fromBooking) {
                if (!chknyitottlap(m_state.carId, chosen, chosenNumber))
                    return refuse();
                get_deferred_jobs(false);
            }
            if (chosen > 0)
                read_new_workform(chosen, chosenNumber);
            else if (!m_state.fromBooking) {
                QString message;
                last_revision(message, m_state.carId, true);
            }
        }
    }
    // The required fields are marked before FormShow, which asks RequiredFieldsFilled when it
    // picks the first page. Orders past status 4 get no such marks from here.
    if (m_state.status <= 4)
        set_required_fields(m_state.status);
    // The window is not shown yet: what counts is whether the controls are to be shown.
    const int payType = dbc_wptype->KeyValue().toInt();
    // The box is ticked for payment types 1 and 2 and for none chosen yet, provided the site's
    // parameter is on. For type 3, or where the box is hidden, it is cleared, so the value of the
    // former order does not stay.
    chk_print_by_items->setChecked(!chk_print_by_items->isHidden() &&
                                   dm->GetSysParamFlag(QStringLiteral("print_wkf_items_1")) &&
                                   (payType <= 0 || payType == 1 || payType == 2));
    btn_rentcar->setVisible(dm->GetSysParamFlag(QStringLiteral("use_rent_car")));
    // The window is not shown yet: the button's own visibility tells.
    if (!btn_rentcar->isHidden()) {
        // A reused window must not keep the hint of the order it held before.
        SetAlertFont(btn_rentcar, false);
        btn_rentcar->setToolTip(QString());
        get_lend_days(m_state.workOrderId);
    }

    // FormShow is called directly, before the window is on screen. The clicks it queues wait until
    // exec() starts its loop.
    FormShow();
    exec();
    if (self) {
        // The closing work is done here and not in closeEvent, so it runs once whichever way the
        // dialog ended. The id is copied to the request after it, because Form_Close sets it to 0
        // when it drops an order without a number.
        ZFormClose();
        request.workOrderId = m_state.workOrderId;
    }
    return self && m_state.changed;
}

void Tworkform_frm::FormShow()
{
    // Lets go of the wait window, brings buttons and status up to date and chooses the page to
    // start with. The loading flag covers the filling, so that lists and pages being set do not
    // pass for the user's edits.
    m_waitWindow.reset();
    ShowChecklistButton();
    ApplyServiceButtons();
    status_caption();
    button_enabled();
    m_state.loading = true;
    for (QListWidget *list : {lb_accessories, lb_accessories_1}) {
        list->clear();
        if (!m_state.accessoryText.isEmpty())
            list->addItems(m_state.accessoryText.split(u'\n', Qt::SkipEmptyParts));
    }
    FillFuelLevelBoxes();
    int page = -1;
    // An opening for a tender goes to the tender page whatever the status is. page stays -1 then,
    // and the choice below is skipped.
    if (m_state.tenderId > 0) {
        PageControl1->setCurrentWidget(ts_tenders);
        refresh_tender(m_state.tenderId);
    } else {
        page = FirstPageIndex(m_state.status, m_state.workOrderId, q_workform->Active(),
                              WfField(q_workform, "TEMP_NO").toInt());
        // For a stored order, a missing required field overrides the page suggested by the status:
        // a 2 turns into 0 and the base data come up. A new order is left with the suggestion.
        if (m_state.workOrderId > 0 && !RequiredFieldsFilled(ts_basedata))
            page = 0;
    }
    // FirstPageIndex answers with a place in this array, not with a tab number. The array must
    // keep its order, but tabs can be added or moved without affecting it.
    QWidget *pages[] = {ts_basedata, ts_jobs, ts_toinvoice, ts_invoices};
    if (page >= 0)
        PageControl1->setCurrentWidget(pages[page]);
    // Called by hand because the loading flag has held back the signal's handler, and because no
    // signal comes at all when the wanted page was current already. A reused window would
    // otherwise keep the contents of the last order.
    PageControl1Change();
    // The customer fields search by themselves after the site's number of typed characters.
    if (Tdata_mod *dm = WfDm()) {
        const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
        for (TZComboEdit *e : {ce_payer, ce_owner, ce_order, ce_insurance})
            e->SetAutoClickLength(autoClick);
        bServiceAdvisorMemo->setVisible(dm->GetSysParamFlag(QStringLiteral("enable_serviceadvisormemo")));
        btn_importer_pdp_limitation->setVisible(
            ImporterPdpLimitationVisible(WfOrderPrefix(WfField(q_workform, "WKF_PREFIX"), e_wkf_number->text())));
    }
    m_state.loading = false;
    // Invoices at once only when no job is left to divide among the payers.
    if (m_state.invoiceAtOnce && PageControl1->currentWidget() == ts_toinvoice && !WfHasRows(q_jobstodivide))
        QMetaObject::invokeMethod(btn_szamlaz, "click", Qt::QueuedConnection);
    // The call is queued, so it runs in the loop of exec(), with the window open; a direct call
    // would do the work before anything is visible. The same holds for the invoicing click above,
    // which is queued first.
    QMetaObject::invokeMethod(btn_xentry_background, "click", Qt::QueuedConnection);
}

void Tworkform_frm::ZFormClose()
{
    // Form_Close can ask questions and show other windows, and events handled meanwhile could lead
    // here again. The flag turns such a second call away and is taken back at the end, because a
    // listed window is closed many times in its life.
    if (m_closing)
        return;
    m_closing = true;
    // Closing runs once the window is hidden: the panel counts as it was shown.
    if (p_xentry->isVisibleTo(this) && !e_xentry_id->text().isEmpty() && m_state.modify &&
        m_state.workOrderId > 0 && m_state.serial > 0 &&
        b_start_EPC->palette().color(QPalette::ButtonText) == QColor(255, 0, 0)) {
        // The pending synchronisation goes out now; the interface tells itself when it fails.
        QVariant reply;
        // The red caption of b_start_EPC is the mark of a synchronisation still to be sent, so
        // code that changes this colour decides whether anything goes out here. It has to precede
        // Form_Close, which can set the order's id to 0. The reply is not looked at.
        WfDm()->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("transfer"), e_xentry_id->text(),
                                        w_show_vin->text(), eb_lic_plate_num->text(), 0, false);
    }
    Form_Close();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this);
    // Both names must match the ones FormCreate loads from. The layouts are saved for viewing as
    // well as for modifying.
    SaveGridLayout(QStringLiteral("WKF_ITEMS"), g_jobitem);
    SaveGridLayout(QStringLiteral("WKF_JOBS"), g_job);
    m_closing = false;
}

// Lets go of one order without destroying the window. It is called at a normal closing and also
// for a refused opening, when parts of the order may not have been read. The steps run in order:
// drop an order without a number, release the lock, offer the prints, close the data, store late
// changes, close the payer sheets' data.
void Tworkform_frm::Form_Close()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    // An order gets an id before it has a number, so one that was started and abandoned still
    // exists on the server. With id 812 and serial 0 it is dropped, the caller learns through
    // changed that its list is out of date, and the id becomes 0, which also switches off the
    // question about the dates below.
    if (m_state.modify && m_state.workOrderId > 0 && m_state.serial <= 0) {
        // Never saved with a number: the server drops the empty repair order.
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("DROP_EMPTY_WORKFORM"));
        sp.ParamByName(QStringLiteral("wkfid")) = {QStringLiteral("wkfid"), ftInteger, qiro::ParamType::Input,
                                                   m_state.workOrderId};
        sp.ExecProc();
        m_state.changed = true;
        m_state.workOrderId = 0;
    }
    // The lock is released by the id that was locked, not by m_state.workOrderId, which may have
    // been set to 0 just above.
    if (m_lockedWorkOrder > 0) {
        dm->UnlockRecord(QStringLiteral("WORKFORM"), m_lockedWorkOrder);
        m_lockedWorkOrder = 0;
    }
    m_state.loading = true;
    if (m_state.orderHeadId > 0) {
        const QVariant printed =
            WfCall(QStringLiteral("service.wkf_buyerorder_to_print"), {m_state.orderHeadId});
        const QString serial = JsonReadStr(printed, QStringLiteral("bserial")).trimmed();
        // The question is asked only if the buyer's order has a number and its state is below 80;
        // a state of 80 or more is passed over in silence. The parts order is printed only after a
        // yes.
        if (!serial.isEmpty() && JsonReadInt(printed, QStringLiteral("order_state_id")) < 80 &&
            WfAskYesNo(WfFormat(1004758, "Kinyomtatja a(z) %s vevői rendelést?", {serial})))
            TPartsServices::PrintBuyerOrder(this, m_state.orderHeadId);
        // The order's invoice made at the parts counter is shown when nobody printed it yet
        // and the cash desk does not print it.
        if (!JsonReadStr(printed, QStringLiteral("filing_prefix")).trimmed().isEmpty() &&
            JsonReadInt(printed, QStringLiteral("nyomtatas_sz")) == 0 &&
            !dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier"))) {
            int invoiceId = JsonReadInt(printed, QStringLiteral("inv_id"));
            ShowSellInvoice(this, 0, invoiceId, QString(), false, true, false, false, false, false, 0, false, false,
                            QString());
        }
    }
    // What the window showed of the order is let go; a reused window reads it afresh.
    for (TDataSet *set : {static_cast<TDataSet *>(q_workform), static_cast<TDataSet *>(m_payerSheets[1].vatSum),
                          static_cast<TDataSet *>(m_payerSheets[4].vatSum),
                          static_cast<TDataSet *>(q_sent_guar_item), static_cast<TDataSet *>(q_sent_guar_head),
                          static_cast<TDataSet *>(q_owsstatus), static_cast<TDataSet *>(q_tenders)})
        if (set)
            set->Close();
    // q_tenders has just been closed, so the mark must fall with it. Left set, it would claim that
    // the tenders of the next order were already read.
    m_tendersRead = false;
    m_state.loading = false;
    // Nothing is written back from an order that was only viewed. The date question needs both an
    // unsaved change and a remaining id, and the dates are stored by setting the present status
    // again.
    if (m_state.modify) {
        // An order never saved has no status to store its dates with (one saved without a
        // number was dropped above): nothing to ask.
        if (m_state.unsavedDateChange && m_state.workOrderId > 0 &&
            WfAskYesNo(WfText(1002275, "Menti a változásokat?")) &&
            !setstatus(m_state.status))
            return;
        // Runs while the sheets' items and q_jobstodivide are still open; the second round of
        // closing comes after it and has to stay there.
        WritePayerSheetsOnClose();
    }
    m_state.loading = true;
    for (TDataSet *set : {static_cast<TDataSet *>(m_payerSheets[2].items), static_cast<TDataSet *>(q_jobstodivide),
                          static_cast<TDataSet *>(q_invitem)})
        if (set)
            set->Close();
    clear_storno_state();
    timer_fsa->stop();
    m_state.loading = false;
    if (TfrmServiceAdvisorMemo *memo = TfrmServiceAdvisorMemo::Current())
        memo->close();
    // The number moves on at closing, which sets a request started for this order apart from one
    // started later for the next.
    ++m_fsaRequest;
}

void Tworkform_frm::closeEvent(QCloseEvent *event)
{
    // The event is only passed on. The order's closing work follows in Open once exec() has
    // returned.
    TZForm::closeEvent(event);
}

// Receives the events of the watched fields and of the two job grids. Returning true swallows an
// event, which only HeadDetailsEvent and JobListEvent can cause; the steps in between just take
// note and let it go on. Focus changes during loading are not recorded, as they do not come from
// the user.
bool Tworkform_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (HeadDetailsEvent(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn && !m_state.loading) {
        if (watched == eb_vin)
            m_state.vinAtEntry = eb_vin->text();
        else if (watched == eb_lic_plate_num)
            m_state.plateAtEntry = eb_lic_plate_num->text();
        // The performance dates (the gatherer's date) remember the date they had.
        for (int kind : {1, 2, 4, 10}) {
            // Sheet 2 keeps its date in creDate, the other three in performDate. A sheet without a
            // date edit gives a null pointer, which can never equal the watched object, so it
            // simply does not match.
            TPayerSheetView &v = m_payerSheets[kind];
            TZDateEdit *date = kind == 2 ? v.creDate : v.performDate;
            if (watched == date)
                v.performAtEntry = WfDateTime(date, nullptr).date();
        }
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        // The grid itself gets the focus from the keyboard, while a click on a row arrives at its
        // viewport, so both are compared. jobGridFocused lets the change through only when the
        // other list was active; further clicks in the same list do not repeat the work. Which
        // list is active decides what New, Modify and Delete act on.
        if ((watched == g_job || watched == g_job->viewport()) && !m_state.jobGridFocused)
            DBGrid2Enter();
        else if ((watched == g_jobitem || watched == g_jobitem->viewport()) && m_state.jobGridFocused)
            DBGrid1Enter();
    }
    // Comes after the switch of lists above, so the job list's own handling already finds the
    // right list active.
    if (JobListEvent(watched, event))
        return true;
    return TZForm::eventFilter(watched, event);
}

void Tworkform_frm::ShowPage(QWidget *page)
{
    // Works through the tab widget's signal: PageControl1Change follows if the page really changes
    // and loading is not set. Asking for the page already shown does nothing.
    PageControl1->setCurrentWidget(page);
}

QWidget *Tworkform_frm::FieldByName(const QString &name) const
{
    return m_fieldNames.find<QWidget *>(name);
}

QVariant Tworkform_frm::Call(const QString &method, const QVariantList &args)
{
    return WfCall(method, args);
}
