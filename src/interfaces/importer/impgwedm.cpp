/*
 * Keeps the importer's warranty claim data for the session in one module object that owns a fixed
 * array of client data sets and fills them from portal calls. The usual path is a positional
 * parameter list into PortalCall, then gdLoad replacing the rows of one set per named member of
 * the reply. Writes read the current row of a set, send it and put the server's new id back into
 * that row, while the delete, status and code calls leave the sets as they are.
 * EnsureImpGweDataModule must run before TIMP_GWEDM::Instance gives a module, and
 * DropImpGweDataModule ends its life.
 */
#include "interfaces/importer/impgwedm.h"

#include "base/decimal.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "interfaces/core/yrcparams.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"

#include <array>

namespace {

// The one owner of the module. Instance, EnsureImpGweDataModule and DropImpGweDataModule all go
// through this pointer, which is empty until the base data has been loaded.
std::unique_ptr<TIMP_GWEDM> &gdInstance()
{
    static std::unique_ptr<TIMP_GWEDM> module;
    return module;
}

int gdLanguage()
{
    return qiro::masterdata::RegisterLanguageId();
}

// Goes along in the calls that carry date texts, as a parameter of its own after them.
QString gdDateFormat()
{
    return TFormatSettings::Current().ShortDateFormat;
}

// Without the YRC module there are no admin rights.
bool gdAdmin()
{
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    return yrc && yrc->RightGweAdmin;
}

// 0 stands for no YRC module, so that module has to exist before a call that depends on the site.
int gdSiteId()
{
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    return yrc ? yrc->site_id : 0;
}

// A data set refilled from the reply's member; a failed call never reaches here, so the set
// keeps its rows then.
void gdLoad(TZRpcClientDBDataset &set, const QVariant &reply, const char *member)
{
    const QVariant rows = JsonReadVar(reply, QString::fromLatin1(member));
    set.Close();
    set.LoadJsonResult(rows);
}

QVariant gdValue(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member));
}

// For writing: callers use the returned field at once without a check, so the name has to exist in
// the set. The reading helpers below use FindField instead and accept a missing column.
TField *gdField(TZRpcClientDBDataset &set, const char *name)
{
    return set.FieldByName(QString::fromLatin1(name));
}

// A column the set does not have reads as an empty text, so a parameter list keeps its length and
// order whatever columns the server delivered.
QString gdText(TZRpcClientDBDataset &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

double gdNumber(TZRpcClientDBDataset &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f ? f->AsFloat() : 0.0;
}

// Missing and null fields both give 0, which is how a line without an id yet is sent. The value
// goes through a double and is rounded, not cut: 2.6 becomes 3.
int gdInt(TZRpcClientDBDataset &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? qRound(f->AsFloat()) : 0;
}

// A date field as the client's date text; empty for no date.
QString gdDateText(TZRpcClientDBDataset &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    if (!f || f->IsNull())
        return QString();
    const QVariant v = f->Value();
    QDate d;
    // The value may be held as text or as a real date. Text is first read as date and time from 19
    // characters, such as "2024-03-05 14:30:00". A bare "2024-03-05", or one with a "T" between
    // date and time, fails that pattern and is read again from its first 10 characters.
    if (v.metaType().id() == QMetaType::QString) {
        d = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
        if (!d.isValid())
            d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    } else {
        // Only the day is kept; the time of day is dropped.
        d = v.toDateTime().date();
    }
    return qiro::interfaces::DateToParamText(d);
}

// Quantity times unit price, rounded to cents.
double gdTotal(double quantity, double price)
{
    return (qiro::Decimal::FromDouble(quantity) * qiro::Decimal::FromDouble(price)).Rounded(2).ToDouble();
}

// Has to match the sets bound in the constructor, which uses the indexes 0 to 30. A new set needs
// this number raised and the next index bound there.
constexpr int gdSetCount = 31;

} // namespace

// Owns the data sets; the mem_ members of the module are only references into this array. They
// stay valid because the array never grows or moves while the module lives.
struct TIMP_GWEDM::Sets
{
    std::array<TZRpcClientDBDataset, gdSetCount> all;
};

// Binds each named reference to its place in the array. Members are initialised in the order the
// class declares them, so m_sets has to be declared ahead of the references. Two names with the
// same index would silently share one set.
TIMP_GWEDM::TIMP_GWEDM()
    : m_sets(std::make_unique<Sets>()), mem_ccc_code(m_sets->all[0]), mem_dealer(m_sets->all[1]),
      mem_cartype(m_sets->all[2]), mem_REPAIR_VISIT_STATUS(m_sets->all[3]), mem_fordstatus(m_sets->all[4]),
      mem_code_type(m_sets->all[5]), mem_program_code(m_sets->all[6]), mem_condition_code(m_sets->all[7]),
      mem_acp_code(m_sets->all[8]), mem_pseudo_part(m_sets->all[9]), mem_pseudo_labour(m_sets->all[10]),
      mem_non_scheduled_labour(m_sets->all[11]), mem_expense_code(m_sets->all[12]),
      mem_recall_code(m_sets->all[13]), mem_advisor(m_sets->all[14]), mem_mechanician(m_sets->all[15]),
      mem_wkf_search(m_sets->all[16]), mem_visit_data(m_sets->all[17]), mem_repairs(m_sets->all[18]),
      mem_ford_data(m_sets->all[19]), mem_parts_data(m_sets->all[20]), mem_labour_data(m_sets->all[21]),
      mem_expense_data(m_sets->all[22]), mem_payments(m_sets->all[23]), mem_payments_ford(m_sets->all[24]),
      mem_print_head(m_sets->all[25]), mem_print_parts(m_sets->all[26]), mem_print_labour(m_sets->all[27]),
      mem_print_misc(m_sets->all[28]), mem_intervals(m_sets->all[29]), mem_articlereport(m_sets->all[30])
{
}

// Defined here because the unique_ptr needs the complete Sets type to delete it, and that type is
// known only in this source.
TIMP_GWEDM::~TIMP_GWEDM() = default;

// Null before EnsureImpGweDataModule has finished and again after DropImpGweDataModule. It never
// creates the module.
TIMP_GWEDM *TIMP_GWEDM::Instance()
{
    return gdInstance().get();
}

// Maps a code kind to its list. The pointer belongs to the module, and kinds outside 1 to 8 give
// null, so callers with an unchecked kind must test the result.
TZRpcClientDBDataset *TIMP_GWEDM::CodeList(int kind)
{
    // The position is the kind less one: kind 3 takes lists[2], the acp codes, and kind 8 takes
    // lists[7], the recall codes. Reordering the entries would load and show codes under the wrong
    // kind.
    TZRpcClientDBDataset *lists[] = {&mem_program_code,  &mem_condition_code,       &mem_acp_code,
                                     &mem_pseudo_part,   &mem_pseudo_labour,        &mem_non_scheduled_labour,
                                     &mem_expense_code,  &mem_recall_code};
    return kind >= 1 && kind <= 8 ? lists[kind - 1] : nullptr;
}

// Fills the lists that the claim screens share, in eleven server calls: one for the general lists,
// eight for the code kinds, one for the workers and one for the intervals. If one of them throws,
// the lists loaded before it keep their new rows and the later ones are untouched.
void TIMP_GWEDM::ImpGweLoadBaseData()
{
    // The claims are always of the one brand the importer keeps them for.
    if (TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance())
        yrc->brand_id = 1;
    // A user without admin rights is sent as an empty text here, whereas ImpGweLoadItems and
    // ImpGweSearch send "n".
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWELoadData"),
                                      {gdLanguage(), gdAdmin() ? QStringLiteral("y") : QString(), gdSiteId()});
    gdLoad(mem_ccc_code, reply, "ccc");
    gdLoad(mem_dealer, reply, "dealers");
    gdLoad(mem_cartype, reply, "cartype");
    gdLoad(mem_REPAIR_VISIT_STATUS, reply, "visitstatus");
    gdLoad(mem_fordstatus, reply, "fordstatus");
    gdLoad(mem_code_type, reply, "code_types");
    // CodeList is dereferenced without a test, which holds only while this loop stays within 1 to
    // 8.
    for (int kind = 1; kind <= 8; ++kind)
        ImpGweLoadCodes(kind, *CodeList(kind));
    ImpGweLoadWorkers(gdSiteId());
    ImpGweLoadIntervals();
}

// The caller names the set to fill, so the same call serves the module's own lists and a separate
// set. To refresh a module list, pass CodeList(kind) for the same kind.
void TIMP_GWEDM::ImpGweLoadCodes(int kind, TZRpcClientDBDataset &target)
{
    gdLoad(target, PortalCall(QStringLiteral("connectclient.GWELoadCodes"), {gdLanguage(), kind}), "res");
}

void TIMP_GWEDM::ImpGweLoadWorkers(int siteId)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWELoadWorkers"), {siteId});
    gdLoad(mem_advisor, reply, "advisors");
    gdLoad(mem_mechanician, reply, "mechanicians");
}

// Takes the visit, its repairs and the manufacturer's data from one reply. The part, labour and
// expense lines are not included; they come from ImpGweLoadItems.
void TIMP_GWEDM::ImpGweLoadVisit(int visitId, int repairDetailId)
{
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.GWELoadVisitData"), {gdLanguage(), visitId, repairDetailId});
    gdLoad(mem_visit_data, reply, "visitdata");
    gdLoad(mem_repairs, reply, "repairs");
    // Makes the requested repair the current row. ImpGweWriteVisit later updates whichever row of
    // mem_repairs is current, so the position matters beyond display.
    mem_repairs.Locate(QStringLiteral("repair_detail_id"), repairDetailId, {});
    gdLoad(mem_ford_data, reply, "forddata");
}

// Saves the current row of mem_visit_data. Both ids go in and out: an id of 0 or less asks for a
// new record and is replaced by the one in the reply, while a positive id is left alone. So a
// positive visit id with a repair id of 0 adds a repair to an existing visit.
void TIMP_GWEDM::ImpGweWriteVisit(int &visitId, int &repairDetailId, int dealerCustomerId, double dealerLabourPrice,
                                  double importerLabourPrice, bool admin)
{
    // The server call is positional. These 40 names, after the two ids and before seven closing
    // values, give 49 parameters in a fixed order, so a name may not be moved, dropped or inserted
    // on this side alone.
    static const char *const fields[] = {
        "SITE_ID", "BRAND_ID", "REPAIR_DATE", "OPEN_DATE", "NO_DISTANCE", "NO_DISTANCE_OPEN", "RECORD_TYPE_IND_HEAD",
        "DISTANCE_IND", "VIN", "CARTYPE_ID", "RECEPTIONIST_ID", "FRANCHISE_VEHICLE_IND", "REPAIR_ORDER_NUMBER",
        "REPAIR_NUMBER", "PROGRAM_CODE", "CUSTOMER_DETAIL_CODE", "CONDITION_CODE", "APPROVAL_CODE_1",
        "APPROVAL_CODE_2", "CUSTOMER_PARTICIPATION", "DEALER_PARTICIPATION", "OPERATION_CODE", "CAMPAIGN_CODE",
        "REF_RO_INVOICE_NUMBER", "SERVICE_PART_DATE", "SERVICE_PART_DISTANCE", "DAMAGE_CODE", "RECORD_TYPE_IND",
        "DIAGNOSTIC_CODE1_6", "DIAGNOSTIC_CODE7", "DIAGNOSTIC_CODE8", "MALFUNCTION_ON_IND", "RELATED_DAMAGE_IND",
        "MANUAL_REVIEW_IND", "CUSTOMER_COMMENTS", "DEALER_COMMENTS", "LABOUR_DAWA", "PART_DAWA", "MISC_DAWA",
        "IMPORTER_COMMENTS"};
    // Fields sent as whole numbers. A new numeric field missing from this set would go out as
    // text, as REPAIR_NUMBER and SERVICE_PART_DISTANCE do.
    static const QSet<QByteArray> integers{"SITE_ID",         "BRAND_ID",    "NO_DISTANCE", "NO_DISTANCE_OPEN",
                                           "CARTYPE_ID",      "RECEPTIONIST_ID", "LABOUR_DAWA", "PART_DAWA",
                                           "MISC_DAWA"};
    QVariantList values{visitId, repairDetailId};
    for (const char *name : fields) {
        const QByteArray n(name);
        if (integers.contains(n))
            values << gdInt(mem_visit_data, name);
        else if (n.endsWith("_DATE"))
            values << gdDateText(mem_visit_data, name);
        else
            values << gdText(mem_visit_data, name);
    }
    // The date format follows the fields because it belongs to the date texts among them. The two
    // empty texts keep the parameter count.
    values << gdDateFormat() << dealerCustomerId << dealerLabourPrice << importerLabourPrice
           << (admin ? QStringLiteral("y") : QStringLiteral("n")) << QString() << QString();
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWEWriteVisitDataYRC"), values);
    if (visitId <= 0)
        visitId = gdValue(reply, "pREPAIR_VISIT_ID").toInt();
    // For a known repair only its number can have changed in the list, so the current row is
    // patched and the visit is not loaded again. The item sets stay as they are.
    if (repairDetailId > 0) {
        if (mem_repairs.Active() && !mem_repairs.IsEmpty()) {
            mem_repairs.Edit();
            gdField(mem_repairs, "REPAIR_NUMBER")->SetValue(gdInt(mem_visit_data, "REPAIR_NUMBER"));
            mem_repairs.Post();
        }
        return;
    }
    repairDetailId = gdValue(reply, "pREPAIR_DETAIL_ID").toInt();
    // The item sets may still hold the lines of the repair shown before, so they are refilled for
    // the new id. This comes ahead of the test on mem_repairs because the lines are needed even
    // when that list is closed.
    ImpGweLoadItems(repairDetailId);
    if (!mem_repairs.Active())
        return;
    // Adds the new repair to the open list by hand, which saves a reload of the visit. Only these
    // two fields are filled in the row.
    mem_repairs.Append();
    gdField(mem_repairs, "REPAIR_DETAIL_ID")->SetValue(repairDetailId);
    gdField(mem_repairs, "REPAIR_NUMBER")->SetValue(gdInt(mem_visit_data, "REPAIR_NUMBER"));
    mem_repairs.Post();
}

// Hands back the server's number unchanged; a reply that is not a number also reads as 0.
int TIMP_GWEDM::ImpGweCheckBeforeSave(int visitId, int repairDetailId, const QString &orderNumber)
{
    return PortalCall(QStringLiteral("connectclient.GWECheckBeforeSave"), {visitId, repairDetailId, orderNumber})
        .toInt();
}

// Deletes on the server only. The row stays in mem_repairs until the caller reloads the visit or
// removes it.
void TIMP_GWEDM::ImpGweDeleteRepair(int repairDetailId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeleteVisitData"), {repairDetailId});
}

void TIMP_GWEDM::ImpGweSetRepairStatus(int repairDetailId, int status)
{
    PortalCall(QStringLiteral("connectclient.GWESetVisitStatus"), {repairDetailId, status});
}

// Replaces all three line sets together, so they always belong to the same repair. The admin flag
// goes with the request.
void TIMP_GWEDM::ImpGweLoadItems(int repairDetailId)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWELoadItems"),
                                      {repairDetailId, gdAdmin() ? QStringLiteral("y") : QStringLiteral("n")});
    gdLoad(mem_parts_data, reply, "parts");
    gdLoad(mem_labour_data, reply, "labour");
    gdLoad(mem_expense_data, reply, "expense");
}

// Sends the current row of mem_parts_data, which therefore has to be the line just edited. A line
// without an id is sent with 0, and the reply's id is stored in the row so that the next save
// addresses the same record.
void TIMP_GWEDM::ImpGweWritePartLine(int repairDetailId, const QString &claimConditionCode)
{
    TZRpcClientDBDataset &p = mem_parts_data;
    const QVariant reply = PortalCall(
        QStringLiteral("connectclient.GWEWritePartDatas"),
        {gdInt(p, "PARTS_DATA_ID"), repairDetailId, gdText(p, "PART_TYPE_IND"), gdText(p, "CAUSAL_PART_IND"),
         gdText(p, "BILL_INVOICE_NUMBER"), QString(), gdText(p, "PART_NUMBER_BASE"), QString(),
         gdNumber(p, "PART_QUANTITY"), gdNumber(p, "PART_PRICE"), gdText(p, "PART_DESCRIPTION"),
         gdText(p, "MARKUP_APPLIED_IND"), claimConditionCode});
    const double quantity = gdNumber(p, "PART_QUANTITY");
    p.Edit();
    gdField(p, "PARTS_DATA_ID")->SetValue(gdValue(reply, "partdataid").toInt());
    // Both totals are worked out here and not taken from the reply: 4 pieces at 12.50 give a COST
    // of 50.00, and IMP_COST uses the same quantity with the importer's price.
    gdField(p, "COST")->SetValue(gdTotal(quantity, gdNumber(p, "PART_PRICE")));
    gdField(p, "IMP_COST")->SetValue(gdTotal(quantity, gdNumber(p, "PART_PRICE_IMP")));
    p.Post();
}

// Works like ImpGweWritePartLine on the current labour row, with hours in place of the quantity.
// Here the importer's rate is sent to the server as well: 1.5 hours at 60.00 give a COST of 90.00.
void TIMP_GWEDM::ImpGweWriteLabourLine(int repairDetailId)
{
    TZRpcClientDBDataset &l = mem_labour_data;
    const QVariant reply = PortalCall(
        QStringLiteral("connectclient.GWEWriteLabourDatas"),
        {gdInt(l, "LABOUR_DATA_ID"), repairDetailId, gdText(l, "BILL_INVOICE_NUMBER"), gdText(l, "LABOUR_TYPE"),
         gdText(l, "SCHEDULED_LABOUR_CODE"), gdNumber(l, "LABOUR_HOURS"), gdNumber(l, "LABOUR_RATE"),
         gdNumber(l, "LABOUR_RATE_IMP"), gdText(l, "LABOUR_DESCRIPTION"), gdInt(l, "TECHNICIAN_ID"), QString()});
    const double hours = gdNumber(l, "LABOUR_HOURS");
    l.Edit();
    gdField(l, "LABOUR_DATA_ID")->SetValue(gdValue(reply, "labourdataid").toInt());
    gdField(l, "COST")->SetValue(gdTotal(hours, gdNumber(l, "LABOUR_RATE")));
    gdField(l, "IMP_COST")->SetValue(gdTotal(hours, gdNumber(l, "LABOUR_RATE_IMP")));
    l.Post();
}

// Only the id comes back into the row. An expense has its amount entered directly, so there is no
// total to work out.
void TIMP_GWEDM::ImpGweWriteExpenseLine(int repairDetailId)
{
    TZRpcClientDBDataset &m = mem_expense_data;
    const QVariant reply = PortalCall(
        QStringLiteral("connectclient.GWEWriteMiscDatas"),
        {gdInt(m, "EXPENSE_DATA_ID"), repairDetailId, gdText(m, "BILL_INVOICE_NUMBER"), gdText(m, "EXPENSE_CODE"),
         gdNumber(m, "EXPENSE_DAYS"), gdNumber(m, "EXPENSE_HOURS"), gdNumber(m, "EXPENSE_AMOUNT"), 0,
         gdText(m, "EXPENSE_DESCRIPTION")});
    m.Edit();
    gdField(m, "EXPENSE_DATA_ID")->SetValue(gdValue(reply, "miscdataid").toInt());
    m.Post();
}

// The kind is a text naming the sort of line, not one of the numbers that CodeList takes. The row
// remains in its client set until the items are loaded again.
void TIMP_GWEDM::ImpGweDeleteLine(const QString &kind, int lineId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeteleItem"), {kind, lineId});
}

void TIMP_GWEDM::ImpGweAcceptQuantity(const QString &kind, int lineId, double quantity)
{
    PortalCall(QStringLiteral("connectclient.GWEAcceptQuantity"), {kind, lineId, quantity});
}

// Looks up a part for one dealer customer. The data is overwritten in either case, so after a
// false result its dealer price is -1 and must not be used as a price.
bool TIMP_GWEDM::ImpGweGetPartData(const QString &partNumber, int dealerCustomerId, TPartData &data)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWEGetPartDatas"),
                                      {gdLanguage(), partNumber, dealerCustomerId}, false);
    data.name = gdValue(reply, "artname").toString();
    data.dealerPrice = gdValue(reply, "dealerprice").toDouble();
    data.purchasePrice = gdValue(reply, "purchprice").toDouble();
    data.maintenancePrice = gdValue(reply, "maintenance_price").toDouble();
    // Only -1 means that nothing was found; a price of 0 counts as a valid answer. The comparison
    // is exact because -1 has an exact double value.
    return data.dealerPrice != -1;
}

// Follows the same rule as ImpGweGetPartData, with the hours as the sign: -1 is no result, 0 hours
// is a found operation. Name and hours are overwritten even when the result is false.
bool TIMP_GWEDM::ImpGweGetLabourData(const QString &labourCode, int carTypeId, QString &name, double &hours)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWEGetLabourDatas"),
                                      {gdLanguage(), labourCode, carTypeId, QString()}, false);
    name = gdValue(reply, "labourname").toString();
    hours = gdValue(reply, "hours").toDouble();
    return hours != -1;
}

void TIMP_GWEDM::ImpGweMarkImporterCommentsRead(int repairDetailId)
{
    PortalCall(QStringLiteral("connectclient.GWEUpdateIMPORTER_COMMENTS_CHFLG"), {repairDetailId});
}

void TIMP_GWEDM::ImpGweLoadPayments(int repairDetailId)
{
    gdLoad(mem_payments, PortalCall(QStringLiteral("connectclient.GWELoadPayments"), {repairDetailId}),
           "payments_dealers");
}

// Sends the day without its time. mem_payments is not changed, so the caller runs
// ImpGweLoadPayments to see the payment.
void TIMP_GWEDM::ImpGweWritePayment(int paymentId, int repairDetailId, double amount, const QDateTime &date,
                                    const QString &memo)
{
    PortalCall(QStringLiteral("connectclient.GWEWritePayment"),
               {paymentId, repairDetailId, amount, qiro::interfaces::DateToParamText(date.date()), gdDateFormat(),
                memo});
}

void TIMP_GWEDM::ImpGweDeletePayment(int paymentId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeletePayment"), {paymentId});
}

void TIMP_GWEDM::ImpGweLoadFordPayments(int repairDetailId)
{
    gdLoad(mem_payments_ford, PortalCall(QStringLiteral("connectclient.GWELoadFordPayments"), {repairDetailId}),
           "fordpayments");
}

// Returns the two sums through the reference parameters and keeps nothing in the module; a member
// that is not a number reads as 0.
void TIMP_GWEDM::ImpGwePaymentBeforeClose(int repairDetailId, double &payments, double &toPay)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWEPaymentBeforeClose"), {repairDetailId});
    payments = gdValue(reply, "payments").toDouble();
    toPay = gdValue(reply, "topay").toDouble();
}

// One reply fills the head and all lines of the printout, so they show the same state of the
// claim.
void TIMP_GWEDM::ImpGweLoadPrintData(int visitId, int repairDetailId)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.GWEPrintWkf"), {visitId, repairDetailId});
    gdLoad(mem_print_head, reply, "header");
    gdLoad(mem_print_parts, reply, "parts");
    gdLoad(mem_print_labour, reply, "labour");
    gdLoad(mem_print_misc, reply, "misc");
}

// Also the way to refresh the list after ImpGweWriteInterval or ImpGweDeleteInterval, which change
// only the server's data.
void TIMP_GWEDM::ImpGweLoadIntervals()
{
    gdLoad(mem_intervals, PortalCall(QStringLiteral("connectclient.GWELoadInterval"), {}), "intervals");
}

void TIMP_GWEDM::ImpGweWriteInterval(int intervalId, const QString &name, const QDate &from, const QDate &to)
{
    PortalCall(QStringLiteral("connectclient.GWEWriteInterval"),
               {intervalId, name, qiro::interfaces::DateToParamText(from), qiro::interfaces::DateToParamText(to),
                gdDateFormat()});
}

void TIMP_GWEDM::ImpGweSearch(const TImpGweSearch &f)
{
    const auto day = [](const QDate &d) { return qiro::interfaces::DateToParamText(d); };
    // The order is the server's and differs from a natural grouping: the created range comes after
    // the advisors, away from the other date ranges up to the closing date. A swapped pair would
    // still be accepted as dates and filter on the wrong day.
    const QVariantList params{gdLanguage(),
                              gdSiteId(),
                              gdAdmin() ? QStringLiteral("y") : QStringLiteral("n"),
                              f.subDealerId,
                              f.roNumber,
                              f.vin,
                              f.states,
                              day(f.sentToImporterFrom),
                              day(f.sentToImporterTo),
                              day(f.sentToFordFrom),
                              day(f.sentToFordTo),
                              day(f.closedFrom),
                              day(f.closedTo),
                              f.repairNumber,
                              f.fordStatus,
                              f.advisors,
                              day(f.createdFrom),
                              day(f.createdTo),
                              day(f.fordPayFrom),
                              day(f.fordPayTo),
                              day(f.paymentsFrom),
                              day(f.paymentsTo),
                              gdDateFormat()};
    gdLoad(mem_wkf_search, PortalCall(QStringLiteral("connectclient.GWEExpWkfSearch"), params), "res");
}

void TIMP_GWEDM::ImpGweLoadArticleReport(const QDate &from, const QDate &to)
{
    gdLoad(mem_articlereport,
           PortalCall(QStringLiteral("connectclient.GWELoadArticleReport"),
                      {gdSiteId(), qiro::interfaces::DateToParamText(from),
                       qiro::interfaces::DateToParamText(to), gdDateFormat()}),
           "rep");
}

int TIMP_GWEDM::ImpGweCopyToOws(int visitId)
{
    return PortalCall(QStringLiteral("connectclient.YRCGWECopyToOws"), {visitId}).toInt();
}

void TIMP_GWEDM::ImpGweDeleteInterval(int intervalId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeleteInterval"), {intervalId});
}

// The code lists are not refreshed by this or by the update and delete calls; ImpGweLoadCodes has
// to follow for the kind concerned.
void TIMP_GWEDM::ImpGweInsertCode(const QString &name, int kind, const QString &code, const QString &operationCode)
{
    PortalCall(QStringLiteral("connectclient.GWEInsertGWECode"),
               {gdLanguage(), name, QString(), kind, code, operationCode});
}

void TIMP_GWEDM::ImpGweUpdateCode(int codeId, const QString &name, int kind, const QString &code,
                                  const QString &operationCode)
{
    // The code id comes first and the language second, unlike the insert call, which starts with
    // the language.
    PortalCall(QStringLiteral("connectclient.GWEUpdateGWECode"),
               {codeId, gdLanguage(), name, QString(), kind, code, operationCode});
}

void TIMP_GWEDM::ImpGweDeleteCode(int codeId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeleteGWECode"), {codeId});
}

// The module has no set of its own for these items, so the caller supplies one and keeps it alive.
void TIMP_GWEDM::ImpGweLoadRecallItems(int recallCodeId, TZRpcClientDBDataset &target)
{
    gdLoad(target, PortalCall(QStringLiteral("connectclient.GWELoadRecallItems"), {recallCodeId}), "res");
}

void TIMP_GWEDM::ImpGweInsertRecallItem(int recallCodeId, const QString &kind, const QString &code, double quantity)
{
    PortalCall(QStringLiteral("connectclient.GWEInsertRecallItem"), {recallCodeId, kind, code, quantity});
}

void TIMP_GWEDM::ImpGweUpdateRecallItem(int recallItemId, int recallCodeId, const QString &kind, const QString &code,
                                        double quantity)
{
    PortalCall(QStringLiteral("connectclient.GWEUpdateRecallItem"), {recallItemId, recallCodeId, kind, code, quantity});
}

void TIMP_GWEDM::ImpGweDeleteRecallItem(int recallItemId)
{
    PortalCall(QStringLiteral("connectclient.GWEDeleteRecallItem"), {recallItemId});
}

// Both ids are replaced by the reply whatever they held before. Marking the work form as sent is a
// separate step, ImpGweMarkWorkformSent, which the caller has to run itself.
void TIMP_GWEDM::ImpGweSendWorkformToImporter(int workformId, int &visitId, int &repairDetailId)
{
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.YRCSendWKFToImporter"),
                   {workformId, yrc ? yrc->brand_id : 0, yrc ? yrc->site_id : 0, yrc ? yrc->cus_id : 0,
                    yrc ? yrc->userid : 0});
    visitId = gdValue(reply, "REPAIR_VISIT_ID").toInt();
    repairDetailId = gdValue(reply, "REPAIR_DETAIL_ID").toInt();
}

void TIMP_GWEDM::ImpGweMarkWorkformSent(int workformId, const QString &orderNumber)
{
    PortalCall(QStringLiteral("connectclient.YRCSetWKFToImporter"), {workformId, orderNumber});
}

// Searches the loaded list by row index, so the lookup does not step the set's current row. An
// unknown id, a closed set or a missing column gives an empty text, and with duplicate ids the
// first row wins.
QString TIMP_GWEDM::ImpGweMechanicName(int mechanicId) const
{
    TZRpcClientDBDataset &m = mem_mechanician;
    if (!m.Active())
        return QString();
    const TField *id = m.FindField(QStringLiteral("ID"));
    const TField *name = m.FindField(QStringLiteral("DESCRIPTION"));
    // The two field pointers are tested in the loop condition, so a missing column skips the loop
    // before ValueAt can use it.
    for (int r = 0; id && name && r < m.RecordCount(); ++r)
        if (m.ValueAt(r, id).toInt() == mechanicId)
            return m.ValueAt(r, name).toString();
    return QString();
}

// Safe to call repeatedly: only the first call loads from the server, and later ones return the
// same module with the lists as they are.
TIMP_GWEDM *EnsureImpGweDataModule()
{
    if (TIMP_GWEDM *module = TIMP_GWEDM::Instance())
        return module;
    // Has to come first, because loading the base data reads the site and the admin right from the
    // YRC module and sets its brand.
    EnsureYrcDataModule();
    auto module = std::make_unique<TIMP_GWEDM>();
    module->ImpGweLoadBaseData();
    // The module is published only once loading is complete. If a call throws before this, the
    // local pointer frees the half-filled module and the next call starts over.
    gdInstance() = std::move(module);
    return gdInstance().get();
}

// Destroys the module with all its sets, so pointers from Instance or CodeList and references to
// mem_ sets must not be used afterwards. The next EnsureImpGweDataModule builds a new one and
// loads everything again.
void DropImpGweDataModule()
{
    gdInstance().reset();
}
