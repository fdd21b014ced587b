/*
 * Lists, in a modal grid, the vehicle orders whose customer status lies between two bounds while
 * their first contract date is empty. The constructor does all the work: it builds the query, the
 * data source and the grid view, then opens the query, so a window that was constructed already
 * has its rows. ShowBadCarsList is the entry point and turns a failure on the way into a handled
 * message and a result of 0. The view points at a data source that the form owns, which sets the
 * order of teardown.
 */
#include "vehiclesales/usedcard/ncarbadcars.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Both status bounds are exclusive: 2 and 89 are listed, 1 and 90 are not. The inner join leaves
// out orders without a car row, and cars with a value in deleted drop out as well, as do orders
// whose id starts with -TEMPXXX. The parameter plang occurs twice but is set once, under its one
// name.
const char *const bcListSql =
    "select a.BASIC_DATA_ID, c.vin_number vin, c.motor_serial, a.customer_status Customer_status, "
    "a.OWN_ORDER_NUMBER, a.FACTORY_ORDER_NUMBER, a.EXPECTED_RELEASE_DATE lekeres, a.first_contract_date, "
    "PARAMSNAME('FACTORY_STATUS', :plang, a.FACTORY_STATUS_ID) description, "
    "PARAMSNAME('NCAR_CUSTOMER_STATUS', :plang, a.customer_status) allapot, "
    "GET_CAR_BRAND_DESC(a.BRAND_ID) BRAND, GET_CAR_MODEL_DESC(a.MODEL_ID) MODEL, "
    "GET_CAR_MODEL_YEAR_DESC(a.MODEL_YEAR_ID) MODEL_YEAR, GET_CAR_TYPE_DESC(a.CAR_TYPE_ID) TYPE, "
    "GET_CAR_DESIGN_DESC(a.DESIGN_ID) DESIGN, GET_CAR_MOTORTYPE_DESC(a.NCAR_MOTORTYPE_ID) MOTORTYPE, "
    "GET_CAR_COLOR_DESC(a.BASIC_DATA_ID) COLOR, GET_CAR_CARPET_DESC(a.BASIC_DATA_ID) KARPIT, "
    "GET_CUS_NAME_BY_ID(a.customer_id) VEVO, GET_CUS_NAME_BY_ID(a.FINANCIER_id) FINANSZ, "
    "GET_USER_NAME(a.SALESMAN_USR_ID) FELELOS_UGYINTEZO, GET_SITE_CODE(a.SITE_ID) SITECODE "
    "from vehicle_order a, car c where c.car_guid = a.car_guid "
    "and a.basic_data_id not like '-TEMPXXX%' and a.customer_status > 1 and a.customer_status < 90 "
    "and a.first_contract_date is null and c.deleted is null";

} // namespace

Tncar_list_bad_cars_frm::Tncar_list_bad_cars_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_list_bad_cars_frm"));
    setWindowTitle(GetLangText(2204299, QStringLiteral("Hibás gépkocsik listája")));
    // The query is declared before the data source in the class, so the data source is destroyed
    // first and does not outlive the data set it refers to.
    qList = std::make_unique<TZRpcClientDBQuery>();
    qList->Name = QStringLiteral("qList");
    qList->SetOwner(this);
    qList->SetSession(RegisterSession());
    dsList = std::make_unique<TDataSource>();
    dsList->SetDataSet(qList.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvList = CreateRegisterView(grid,
                                {{QStringLiteral("OWN_ORDER_NUMBER"), 1003010, QStringLiteral("Rendelési szám"), true},
                                 {QStringLiteral("MODEL"), 1008314, QStringLiteral("Model")},
                                 {QStringLiteral("MODEL_YEAR"), 1010142, QStringLiteral("Model év")},
                                 {QStringLiteral("DESIGN"), 1004517, QStringLiteral("Kivitel")},
                                 {QStringLiteral("TYPE"), 1000704, QStringLiteral("Felszereltség")},
                                 {QStringLiteral("MOTORTYPE"), 1006065, QStringLiteral("Motortipus")},
                                 {QStringLiteral("FIRST_CONTRACT_DATE"), 1008092, QStringLiteral("Szerz.Dátum")},
                                 {QStringLiteral("DESCRIPTION"), 1008800, QStringLiteral("Gyári státusz")},
                                 {QStringLiteral("ALLAPOT"), 1010297, QStringLiteral("Vevôi statusz")},
                                 {QStringLiteral("SITECODE"), 1000101, QStringLiteral("Telephely")},
                                 {QStringLiteral("VIN"), 1004250, QStringLiteral("Alvázszám")}},
                                dsList.get());
    tvList->setObjectName(QStringLiteral("tvList"));
    layout->addWidget(grid);
    qList->SetSql({QString::fromUtf8(bcListSql)});
    SetRegisterParam(*qList, QStringLiteral("plang"), RegisterLanguageId());
    // Opened last, since the text and the language parameter must be in place. An exception from
    // here leaves the constructor, and ShowBadCarsList catches it.
    qList->Open();
}

Tncar_list_bad_cars_frm::~Tncar_list_bad_cars_frm()
{
    // The grid is a child widget and is deleted only in the base class destructor, after dsList is
    // gone. Detaching the view here keeps it from holding a pointer to a destroyed data source.
    tvList->SetDataSource(nullptr);
}

void Tncar_list_bad_cars_frm::showEvent(QShowEvent *event)
{
    // The base handler runs first, so the size set below holds over one it may set.
    TZForm::showEvent(event);
    // 790 by 570 with a client area 520 high.
    resize(790, 520);
}

int ShowBadCarsList(QWidget *owner)
{
    try {
        // Constructing the window already reads the list, so it has to stand inside the try block.
        // Without an owner the active window becomes the parent.
        Tncar_list_bad_cars_frm window(owner ? owner : QApplication::activeWindow());
        return window.exec();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return 0;
    }
}
