// The repair-order print from the server's rows of a repair order, as the repair-order
// window's print action fills it: a customer, service or reclamation copy.

#include "serviceadmin/print/wkfprintopener.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "repairorder/neighbours.h"
#include "repairorder/printservices.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/print/wkfprint.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QDateTime>

using namespace qiro::workshop;

namespace {

// Takes a real date-time value as well as its text form: if the variant does not convert by
// itself, the first 19 characters are parsed, which cuts off a fraction of a second. An empty or
// unreadable value gives an invalid QDateTime.
QDateTime poDate(const QVariant &value)
{
    QDateTime t = value.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t;
}

} // namespace

// Fills the header from one query over the order and its car, payer, owner, adviser and prefix.
// The header is replaced as a whole, but not before a row is found, so after false the caller's
// header is as it was.
bool FillWorkformPrintHeader(int workOrderId, THeadRec_Workform &h)
{
    // The left joins keep the order's row when its car, payer, owner or prefix is missing; the
    // texts taken from them are then empty. The hourly price and tax come from labour category 1,
    // not from the order's own jobs.
    const QVariantMap w = WsRow(
        QStringLiteral(
            "select w.wkf_id, w.wkf_prefix, w.wkf_year, w.wkf_serial, w.wkstat_id, w.worktype_id, w.wptype_id, "
            "w.km_no, w.cus_memo, w.car_memo, w.memo, w.arrdate, w.proposed_date, w.cre_date, w.print_count, "
            "w.damage_no, w.guar_confirm, c.lic_plate_num, c.vin_number, c.cartype_desc, c.modell, c.motor_serial, "
            "c.product_date, py.cus_name payer_name, py.cus_postcode payer_postcode, py.cus_city payer_city, "
            "py.cus_address payer_address, py.cus_tel payer_tel, ow.cus_name owner_name, ow.cus_postcode "
            "owner_postcode, ow.cus_city owner_city, ow.cus_address owner_address, ow.cus_tel owner_tel, "
            "(select u.displayname from users u where u.user_id = w.advisor) advisor_name, p.default_format_id, "
            "(select l.hourprice from labour_category l where l.cat_id = 1) hourprice, (select l.tax_id from "
            "labour_category l where l.cat_id = 1) tax_id from workform w left join car c on c.car_id = w.car_id "
            "left join customer py on py.cus_id = w.payer left join customer ow on ow.cus_id = w.owner left join "
            "prefix p on p.prefix_value = w.wkf_prefix where w.wkf_id = :pwkf"),
        {{QStringLiteral("pwkf"), workOrderId}});
    if (w.isEmpty())
        return false;
    // Row keys are looked up in upper case, so "payer_name" is read as PAYER_NAME. An absent key
    // gives an empty text, and toInt turns that into 0.
    const auto t = [&w](const char *c) { return w.value(QString::fromLatin1(c).toUpper()).toString(); };
    h = THeadRec_Workform();
    // Without a data module the own-company fields keep their defaults and the rest is still
    // filled.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &site = dm->OwnSiteData();
        h.ownCompanyName = site.name;
        h.ownPostcode = site.postcode;
        h.ownCity = site.city;
        h.ownStreetAddress = site.address;
    }
    h.documentTitle = GetLangText(1401003, QStringLiteral("MUNKALAP"));
    h.payerName = t("payer_name");
    h.payerPostcode = t("payer_postcode");
    h.payerCity = t("payer_city");
    h.payerStreetAddress = t("payer_address");
    h.payerPhone = t("payer_tel");
    // The query reads no separate orderer, so the payer's name is used.
    h.ordererName = h.payerName;
    h.ownerName = t("owner_name");
    h.ownerPostcode = t("owner_postcode");
    h.ownerCity = t("owner_city");
    h.ownerStreetAddress = t("owner_address");
    h.ownerPhone = t("owner_tel");
    h.licencePlate = t("lic_plate_num");
    h.vin = t("vin_number");
    h.vehicleTypeDescription = t("cartype_desc");
    h.brandAndModel = t("modell");
    h.engineNumber = t("motor_serial");
    h.productionDate = t("product_date");
    h.mileage = t("km_no");
    h.voucherPrefix = t("wkf_prefix");
    h.voucherYear = t("wkf_year").toInt();
    h.voucherSerial = t("wkf_serial").toInt();
    h.workTypeId = t("worktype_id").toInt();
    const int payType = t("wptype_id").toInt();
    // Payment types 3, 5 and 10 form one class, 3. Other values pass unchanged: 10 becomes 3, 4
    // stays 4, and an empty type gives 0.
    h.payTypeClass = payType == 3 || payType == 5 || payType == 10 ? 3 : payType;
    h.carArrived = poDate(w.value(QStringLiteral("ARRDATE")));
    h.repairDeadline = poDate(w.value(QStringLiteral("PROPOSED_DATE")));
    h.created = poDate(w.value(QStringLiteral("CRE_DATE")));
    h.serviceAdviserName = t("advisor_name");
    h.repairOrderIdAsText = QString::number(workOrderId);
    h.defaultFormatId = t("default_format_id").toInt();
    h.printCount = t("print_count").toInt();
    h.vehicleMemo = t("car_memo");
    h.customerMemo = t("cus_memo");
    h.serviceMemo = t("memo");
    h.paymentMethod = GetLangText(1401004, QStringLiteral("Készpénz"));
    h.labourPriceName = GetLangText(1401005, QStringLiteral("Általános munkadíj"));
    h.labourHourPrice = w.value(QStringLiteral("HOURPRICE")).toDouble();
    h.labourTaxId = t("tax_id").toInt();
    h.repairOrderStatus = t("wkstat_id").toInt();
    h.warrantyConfirmation = t("guar_confirm");
    h.damageNumber = t("damage_no");
    return true;
}

// Loads everything first and then prints. A missing order or an exception while loading is shown
// to the user and gives false. The printing call stands outside the try, so an exception from it
// reaches the caller.
bool PrintWorkformFromServer(int workOrderId, const QString &kind, const QString &pdfPath)
{
    THeadRec_Workform h;
    TZRpcClientDBDataset jobs, items, prefix;
    try {
        // The header has to come first, because its voucher prefix is the argument of the
        // copy-text call below.
        if (!FillWorkformPrintHeader(workOrderId, h)) {
            WsMessage(1401006, QStringLiteral("A munkalap nem található."));
            return false;
        }
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("wkf_id"), workOrderId);
        jobs.LoadJsonResult(JsonReadVar(
            WsCall(QStringLiteral("service.get_job_data_for_client"), {doc}), QStringLiteral("qjob")));
        // Work items are asked for one job, the row the set stands on after loading, by its id and
        // payment type. Without job rows the call is skipped and items stays unloaded; a missing
        // column is sent as 0.
        if (jobs.Active() && !jobs.IsEmpty()) {
            const TField *job = jobs.FindField(QStringLiteral("JOB_ID"));
            const TField *pay = jobs.FindField(QStringLiteral("WPTYPE_ID"));
            items.LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"),
                                        {job ? job->AsString().toInt() : 0, pay ? pay->AsString().toInt() : 0}));
        }
        prefix.LoadJsonResult(WsCall(QStringLiteral("ClientSupportInterface.get_copy_text"), {h.voucherPrefix}));
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
    // A kind that is neither "service" nor "reclamation" prints as a customer copy and keeps the
    // title set by FillWorkformPrintHeader.
    const bool service = kind == QLatin1String("service");
    const bool reclamation = kind == QLatin1String("reclamation");
    if (service)
        h.documentTitle = GetLangText(1401007, QStringLiteral("MUNKALAP - SZERVIZ PÉLDÁNY"));
    else if (reclamation)
        h.documentTitle = GetLangText(2002354, QStringLiteral("Reklamációs munkalap"));
    h.pdfFilePath = pdfPath;
    TWorkformPrintRequest request;
    // The request holds plain pointers to this function's local header and data sets, so it must
    // not be used after the function returns.
    request.header = &h;
    // A customer copy gets the jobs, a service copy the jobs and the work items, a reclamation
    // copy neither.
    request.jobs = reclamation ? nullptr : &jobs;
    request.workItems = service ? &items : nullptr;
    request.prefixRow = &prefix;
    request.workOrderId = workOrderId;
    request.serviceCopy = service;
    request.brandId = WsBrandId();
    request.siteId = WsSiteId();
    return do_print_workform(request);
}
