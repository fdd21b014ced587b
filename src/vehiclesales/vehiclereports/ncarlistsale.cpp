/*
 * Lists the vehicle orders whose pre-contract or final contract date falls in a chosen period, in
 * a grid that can be exported or printed. ShowVehicleSalesList binds the brand box, lets
 * ZFormShowModal set the starting values and then runs the dialog. OK leads through okbtnClick to
 * PrepareQuery, which builds the SQL from the tick boxes, dates and brand; opening q_gkert then
 * feeds the grid through ds_gkert. Printing works from the grid and does not run the query again.
 */
#include "vehiclesales/vehiclereports/ncarlistsale.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// With both flags set the result is "(a.eloszerzodes_date BETWEEN :pfrom AND :pto OR
// a.vegszerzodes_date BETWEEN :pfrom AND :pto)". The test is made on one order row, so an order
// with both dates in the period is still listed once.
QString NcarSalesListPeriodCondition(bool preContract, bool finalContract)
{
    QStringList parts;
    if (preContract)
        parts << QStringLiteral("a.eloszerzodes_date BETWEEN :pfrom AND :pto");
    if (finalContract)
        parts << QStringLiteral("a.vegszerzodes_date BETWEEN :pfrom AND :pto");
    // The brackets matter because PrepareQuery puts the text after "and": without them the OR
    // would let rows past the joins and the brand condition.
    return parts.isEmpty() ? QString() : QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" OR ")));
}

} // namespace qiro::vehiclesales

namespace {

// The captions are UTF-8 literals with accented letters, so they are decoded as such before they
// reach GetLangText.
QString nlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tncar_list_sale_frm::Tncar_list_sale_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_list_sale_frm"));
    setWindowTitle(nlText(2204406, "Gépkocsi értékesítés lista"));
    // The query and its data source have to exist before the grid view is made, because
    // CreateRegisterView takes ds_gkert. No SQL is set here; PrepareQuery writes it at each OK.
    q_gkert = std::make_unique<TZRpcClientDBQuery>();
    q_gkert->Name = QStringLiteral("q_gkert");
    q_gkert->SetOwner(this);
    q_gkert->SetSession(RegisterSession());
    ds_gkert = std::make_unique<TDataSource>();
    ds_gkert->SetDataSet(q_gkert.get());
    // Takes the member pointer by reference, so the call itself assigns the button to the form's
    // field.
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(nlText(id, caption), this);
        b->setObjectName(QLatin1String(name));
    };
    lb_date = new QLabel(nlText(1008160, "Időintervallum :"), this);
    e_fromdate = new TZDateEdit(this);
    e_fromdate->setObjectName(QStringLiteral("e_fromdate"));
    e_todate = new TZDateEdit(this);
    e_todate->setObjectName(QStringLiteral("e_todate"));
    button(btn_set_date, "btn_set_date", 0, "&---");
    cb_elosz = new QCheckBox(nlText(1008161, "Előszerződött"), this);
    cb_elosz->setObjectName(QStringLiteral("cb_elosz"));
    cb_elosz->setChecked(true);
    cb_vegsz = new QCheckBox(nlText(1008162, "Végszerződött"), this);
    cb_vegsz->setObjectName(QStringLiteral("cb_vegsz"));
    cb_vegsz->setChecked(true);
    // Also sets lb_brand through its second argument, so it must come before the layout code that
    // adds that label.
    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    button(okbtn, "okbtn", 1005045, "OK");
    okbtn->setDefault(true);
    button(Buttonnyomtat, "Buttonnyomtat", 1010063, "Nyomtatás");
    button(cancelbtn, "cancelbtn", -103, "Cancel");
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The first string of each entry has to match a column that PrepareQuery selects, for example
    // FREE_DAYS for the free_days expression; change the two together.
    tvList = CreateRegisterView(grid,
                                {{QStringLiteral("OWN_ORDER_NUMBER"), 1008154, QStringLiteral("Rendelési szám"), true},
                                 {QStringLiteral("ELOSZERZODES_DATE"), 1008155, QStringLiteral("Elősz.dát.")},
                                 {QStringLiteral("VEGSZERZODES_DATE"), 1008156, QStringLiteral("Végsz.dát.")},
                                 {QStringLiteral("SELLER"), 1008157, QStringLiteral("Értékesítő")},
                                 {QStringLiteral("CARTYPE"), 1008158, QStringLiteral("Gépkocsi típus")},
                                 {QStringLiteral("CUS_NAME"), 1008159, QStringLiteral("Vevő neve")},
                                 {QStringLiteral("ELOSZERZODES_SZAMA"), 1008788, QStringLiteral("Elősz.szám")},
                                 {QStringLiteral("VEGSZERZODES_SZAMA"), 1008789, QStringLiteral("Végsz.szám")},
                                 {QStringLiteral("FREE_DAYS"), 1008610, QStringLiteral("Gyár elhagyás")}},
                                ds_gkert.get());
    tvList->setObjectName(QStringLiteral("tvList"));

    auto *filters = new QGridLayout;
    filters->addWidget(lb_date, 0, 0);
    filters->addWidget(e_fromdate, 0, 1);
    filters->addWidget(e_todate, 0, 2);
    filters->addWidget(btn_set_date, 0, 3);
    filters->addWidget(cb_elosz, 1, 1);
    filters->addWidget(cb_vegsz, 1, 2);
    filters->addWidget(lb_brand, 2, 0);
    filters->addWidget(dbc_brand, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(okbtn);
    buttons->addWidget(Buttonnyomtat);
    buttons->addStretch(1);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(Buttonnyomtat, &QPushButton::clicked, this, [this] { ButtonnyomtatClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        int preset = 2; // this week
        // The label's text is passed on without its accelerator mark.
        ShowDateIntervalDialog(lb_date->text().remove(u'&'), e_fromdate, e_todate, preset);
    });
}

// ds_gkert is a member and is destroyed before the base class deletes the child widgets, the grid
// among them. The view must let go of it first or it would hold a dangling pointer.
Tncar_list_sale_frm::~Tncar_list_sale_frm()
{
    tvList->SetDataSource(nullptr);
}

// Only sets the starting values; the window appears with the exec() that follows in
// ShowVehicleSalesList.
void Tncar_list_sale_frm::ZFormShowModal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Where the installation keeps no pre-contract status, only final contracts are listed.
    if (dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"))) {
        // The hidden boxes still steer the query: okbtnClick and PrepareQuery read their ticks, so
        // these values fix the list to final contracts.
        cb_elosz->setChecked(false);
        cb_vegsz->setChecked(true);
        cb_elosz->setVisible(false);
        cb_vegsz->setVisible(false);
    }
    // The server's date is preferred to the local clock, which serves only when there is no data
    // module.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    e_fromdate->SetDate(qiro::ToDateTime(today));
    e_todate->SetDate(qiro::ToDateTime(today));
}

// Needs at least one contract box ticked. With none the period condition is empty and the SQL
// would read "and order by", which is why okbtnClick checks first.
void Tncar_list_sale_frm::PrepareQuery()
{
    q_gkert->Close();
    // These are inner joins, so an order without a matching model, brand, type or customer row is
    // left out. free_days is null when either of its dates is missing, and negative when the gate
    // release came before the first contract.
    q_gkert->SetSql(
        {QStringLiteral("select a.own_order_number, a.eloszerzodes_date, a.vegszerzodes_date, a.eloszerzodes_szama, "
                        "a.vegszerzodes_szama, a.eloszerzodes_szama, a.vegszerzodes_szama,"),
         QStringLiteral("b.brand || ' ' || m.model || ' ' || t.type cartype, get_user_name(a.SALESMAN_USR_ID) seller, "
                        "c.cus_name, a.LAST_MODIFICATION_DATE, a.gate_release_date - a.first_contract_date free_days"),
         QStringLiteral("from vehicle_order a, ncar_model m, ncar_brand b, ncar_type t, customer c"),
         QStringLiteral("where m.model_id = a.model_id and b.brand_id = a.brand_id and t.car_type_id = a.car_type_id "
                        "and c.cus_id = a.customer_id"),
         QStringLiteral("and (:pbrand_id is null or a.brand_id = :pbrand_id)"),
         QStringLiteral("and ") + qiro::vehiclesales::NcarSalesListPeriodCondition(cb_elosz->isChecked(),
                                                                                  cb_vegsz->isChecked()),
         QStringLiteral("order by a.own_order_number, a.LAST_MODIFICATION_DATE")});
    SetRegisterParam(*q_gkert, QStringLiteral("pfrom"), QDateTime(VhcReportDay(e_fromdate), QTime(0, 0)));
    // The end of the last day.
    SetRegisterParam(*q_gkert, QStringLiteral("pto"), QDateTime(VhcReportDay(e_todate), QTime(0, 0)).addSecs(86391));
    // An empty brand box sends null, which makes ":pbrand_id is null" true and lets every brand
    // through.
    SetRegisterParam(*q_gkert, QStringLiteral("pbrand_id"),
                     LookupValueIsEmpty(dbc_brand) ? QVariant() : QVariant(dbc_brand->KeyValue().toInt()));
}

void Tncar_list_sale_frm::okbtnClick()
{
    if (!cb_elosz->isChecked() && !cb_vegsz->isChecked()) {
        AppMessageDlg(GetLangText(1008787, QString()), mtInformation, mbOK);
        return;
    }
    // Covers both building and opening the query, so a failure in either goes to the application's
    // handler and the window stays open for another try.
    try {
        PrepareQuery();
        q_gkert->Open();
        // An empty result has no row 0 to focus.
        if (q_gkert->RecordCount() > 0)
            tvList->SetFocusedRowIndex(0);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tncar_list_sale_frm::ButtonnyomtatClick()
{
    // The period text comes from the date boxes as they stand at the click, while the rows are
    // those of the last OK.
    ShowGridExportPrint(this, grid, QString(), e_fromdate->text() + u'-' + e_todate->text(), true, true, QString(),
                        QString(), 2, 0);
}

void ShowVehicleSalesList()
{
    Tncar_list_sale_frm window(VhcReportOwner());
    BindVhcReportBrand(window.dbc_brand, window.lb_brand, 1);
    window.ZFormShowModal();
    window.exec();
}
