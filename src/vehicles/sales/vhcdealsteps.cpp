// The steps that move a vehicle deal between its states (contracts, reservations, the
// sale direction) and the small look-ups and price calls around a deal. The server keeps
// the states and the rules; the client passes the deal's key and the step's values and
// turns the server's refusals into messages.

#include "vehicles/sales/dmvhc.h"

#include "base/conversions.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehicles/sales/core/vhcrules.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QApplication>
#include <QDateTime>
#include <QInputDialog>

#include <exception>

using namespace qiro::vhc::detail;

namespace {

// An invalid date-time gives an empty string, as QDateTime::toString does.
QString dateTimeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Replaces the whole parameter with an empty output one, so a value from an earlier call on the
// shared component can't be read as the new result.
void outputParam(TZRpcClientDBStoredProc &sp, const QString &name, TFieldType type)
{
    sp.ParamByName(name) = {name, type, qiro::ParamType::Output, QVariant()};
}

// Common body of the contract and the precontract, which differ only in procedure name and
// customer status. contractNumber is written only after a successful call, so on false the caller
// keeps the value it had.
bool makeContract(const char *procedure, int status, const QString &basicDataId, QString &contractNumber,
                  const QDateTime &contractDate)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QString::fromLatin1(procedure));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("PID"), basicDataId},
                           {QStringLiteral("pCONTRACTDATE"), VhcDateOrNull(contractDate)},
                           {QStringLiteral("pCUSTOMER_STATUS"), status},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()}});
    // The output has to be declared before the call, because its value is read back from the same
    // parameter afterwards.
    outputParam(*sp, QStringLiteral("wCONTRACTNUMBER"), ftString);
    if (!ExecVhcProc(*sp))
        return false;
    contractNumber = sp->ParamByName(QStringLiteral("wCONTRACTNUMBER")).value.toString();
    return true;
}

// 'y' when the user lets the partners go too, else null.
QVariant askDeletePartners(bool ask)
{
    // With nothing to ask, no dialog opens and the answer counts as no, so the partners stay on
    // the card.
    if (!ask)
        return VhcFlag(false);
    return VhcFlag(
        VhcAskYesNo(GetLangText(1008783, QStringLiteral("Kívánja törölni a partnereket a kartonról?"))));
}

} // namespace

// Status 3 goes with the contract and 2 with the precontract below. Procedure and status belong
// together and must be changed as a pair.
bool MakeNcarContract(const QString &basicDataId, QString &contractNumber, const QDateTime &contractDate)
{
    return makeContract("NCAR_MAKE_CONTRACT", 3, basicDataId, contractNumber, contractDate);
}

bool MakeNcarPrecontract(const QString &basicDataId, QString &contractNumber, const QDateTime &contractDate)
{
    return makeContract("NCAR_MAKE_PRECONTRACT", 2, basicDataId, contractNumber, contractDate);
}

// Unlike the two calls above, this one takes no date from the caller and treats an empty contract
// number as failure. In that case contractNumber has already been overwritten with the empty text.
bool MakeUcarConsignContract(const QString &basicDataId, QString &contractNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc *sp = dm ? VhcCommonProc(QStringLiteral("MAKE_UCAR_CONTRACT_CONSIGN")) : nullptr;
    if (!sp)
        return false;
    // The date is taken from the server's clock, so a wrong clock on the workstation can't end up
    // in the contract. It travels as text, in the fixed pattern of dateTimeText.
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("pCONTRACTDATE"), dateTimeText(dm->GetServerDateTime())},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()}});
    outputParam(*sp, QStringLiteral("wCONTRACTNUMBER"), ftString);
    if (!ExecVhcProc(*sp))
        return false;
    contractNumber = sp->ParamByName(QStringLiteral("wCONTRACTNUMBER")).value.toString();
    return !contractNumber.isEmpty();
}

// The three flags tell the server what goes along with the contract. Nothing is asked here, so the
// caller must have settled those choices with the user beforehand.
bool DeleteNcarContract(const QString &basicDataId, bool deleteAccessories, bool deleteCustomer,
                        bool deletePrecontract)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("DELETE_NCAR_CONTRACT"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pDELETE_ACC"), VhcFlag(deleteAccessories)},
                           {QStringLiteral("pDELETE_CUS"), VhcFlag(deleteCustomer)},
                           {QStringLiteral("pDELETE_PRECONTRACT"), VhcFlag(deletePrecontract)}});
    return ExecVhcProc(*sp);
}

bool DeleteUcarContract(const QString &basicDataId, bool deleteCustomer)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("DELETE_UCAR_CONTRACT"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pDELETE_CUS"), VhcFlag(deleteCustomer)}});
    return ExecVhcProc(*sp);
}

// The reservation is written as a whole: memo, both dates, customer and user go out on each call,
// so a caller changing one of them must pass the current values of the others too. The commit flag
// is fixed to "y", so the caller can't group this step with later ones in one transaction.
bool UpdateNcarReserving(const QString &basicDataId, int reservingCustomerId, int reservingUserId,
                         const QDateTime &dateFrom, const QDateTime &dateTo, const QString &memo)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("UPDATE_NCAR_RESERVING_EX"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("PBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pRESERVING_MEMO"), memo},
                           {QStringLiteral("pRESERVING_DATE_FROM"), VhcDateOrNull(dateFrom)},
                           {QStringLiteral("pRESERVING_DATE_TO"), VhcDateOrNull(dateTo)},
                           {QStringLiteral("pRESERVING_CUS_ID"), VhcIdOrNull(reservingCustomerId)},
                           {QStringLiteral("pRESERVING_USR_ID"), VhcIdOrNull(reservingUserId)},
                           {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    return ExecVhcProc(*sp);
}

// Answering no to the partner question doesn't cancel the step: the reservation is still deleted
// and only the partners are kept.
bool DeleteNcarReserving(const QString &basicDataId, int cardCustomerId, int reservingUserId,
                         bool askPartners)
{
    // Checked ahead of the question, so the user isn't asked about a step that can't run.
    if (!EnsureDmVHC())
        return false;
    // Asked before the procedure is set up, so that nothing half-made waits on the answer.
    const QVariant deletePartner = askDeletePartners(askPartners && cardCustomerId > 0);
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("DELETE_NCAR_RESERVING_EX"));
    SetVhcProcInputs(*sp, {{QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pdeletepartner"), deletePartner},
                           {QStringLiteral("PBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("pRESERVING_USR_ID"), VhcIdOrNull(reservingUserId)},
                           {QStringLiteral("pCUSTOMER_STATUS"), VhcIdOrNull(0)},
                           {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    return ExecVhcProc(*sp);
}

// No deal key is passed: the server picks the expired reservations itself, given the id of the
// logged-in user. The partner question is asked once, and its answer holds for the whole run.
bool DeleteNcarExpiredReserving(bool askPartners)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC())
        return false;
    const QVariant deletePartner = askDeletePartners(askPartners);
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("DELETE_NCAR_EXPIRED_RESERVING"));
    SetVhcProcInputs(*sp, {{QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pdeletepartner"), deletePartner},
                           {QStringLiteral("pRESERVING_USR_ID"), VhcIdOrNull(dm->LoggedUserData().id)}});
    return ExecVhcProc(*sp);
}

// There are three outcomes: true when the type was set, false after a known refusal has been shown
// to the user, and an exception for other errors. A caller must be ready for the last one as well.
bool SetVhcExportType(int vehicleKind, int exportType, const QString &vehicleClassName,
                      const QString &basicDataId)
{
    // A local component is used in place of the shared one, so no parameters of earlier calls can
    // be present, and the errors are sorted out right here.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    // Kind 1 selects the NCAR procedure; any other value, 0 included, selects the UCAR one.
    sp.SetStoredProcName(vehicleKind == 1 ? QStringLiteral("SET_NCAR_EXPORT_TYPE")
                                          : QStringLiteral("SET_UCAR_EXPORT_TYPE"));
    SetVhcProcInputs(sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                          {QStringLiteral("pEXPORT_TYPE"), exportType},
                          {QStringLiteral("ptransaction_user_name"), VhcLoginName()}});
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // The exception's own code is preferred; only when it is 0 is the code taken from the
        // message text. The comparisons below use negative numbers, as Oracle does for errors
        // raised by applications.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        else if (code == -20011)
            Tdata_mod::ShowOraErrorFormatted(
                message, -20011, 0,
                QStringLiteral("ERROR! system_params_code is undefined! pexport_type: %s"));
        else if (code == -20010)
            VhcShowMessage(FormatB(
                GetLangText(2205977, QStringLiteral("A \"%s\" jármű jelleg alapértelmezett ÁFA "
                                                    "paraméterei hiányosak.%bKérem állítsa be a "
                                                    "\"Törzsadatok - Jámű modul - Jármű alapértelmezett "
                                                    "ÁFA paraméterek\" menüpontban!")),
                QVariantList{vehicleClassName}));
        else
            throw;
        return false;
    }
    return true;
}

bool CheckSaleDirectionPartner(int exportType, int customerId, const QString &customerName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Tested before the data module, so a missing partner is reported even when no data module
    // exists.
    if (customerId == 0) {
        VhcShowMessage(GetLangText(2205983, QStringLiteral("Partner nincs megadva!")));
        return false;
    }
    if (!dm)
        return false;
    Tdata_mod::TPartnerTaxData data;
    dm->ReadPartnerTaxData(customerId, data);
    // The tax data is copied into a plain structure so that the rule can work without the data
    // module. If the rule needs another partner property, it must be added to the structure and
    // filled in here too.
    qiro::vhc::TSaleDirectionPartner partner;
    partner.foreign = data.isForeign;
    partner.company = data.isFirm;
    partner.euMember = data.isEu;
    partner.euTaxNumber = data.euTaxNumber;
    partner.thirdCountryTaxNumber = data.thirdCountryTaxNumber;
    partner.taxWarehousePlace = data.taxStockPlace;
    partner.groupTaxNumber = data.groupTaxNumber;
    const qiro::vhc::TSaleDirectionRefusal refusal =
        qiro::vhc::CheckSaleDirection(exportType, partner, dm->OwnSiteData().group_tax_number);
    // A text id of 0 means there is no refusal. Otherwise the refusal carries both the language
    // table id and a default text, and the partner's name fills the placeholder.
    if (refusal.textId == 0)
        return true;
    VhcShowMessage(FormatB(GetLangText(refusal.textId, QString::fromUtf8(refusal.defaultText)),
                           QVariantList{customerName}));
    return false;
}

// Returns true when the operation may go on. Only a deal in customer status 1 leads to a question;
// for any other status, or a key that isn't found, the query gives no row and the answer is true
// at once.
bool ConfirmReservedVehicle(const QString &basicDataId)
{
    const QVariantMap row =
        VhcQueryRow(QStringLiteral("select OWN_ORDER_NUMBER, RESERVING_DATE_FROM, RESERVING_DATE_TO, "
                                   "GET_USER_NAME(RESERVING_USR_ID) AS RESERVING_USR_NAME from vehicle_order "
                                   "where BASIC_DATA_ID = :pguid and CUSTOMER_STATUS in (1)"),
                    {{QStringLiteral("pguid"), basicDataId}});
    if (row.isEmpty())
        return true;
    // The two-argument arg() used with this pattern fills both places in one pass, so a "%1"
    // inside a label or user name stays as it is. The pattern itself isn't changed and serves all
    // three lines.
    const QString line = QStringLiteral("%1: %2\n");
    // The reservation's days as the desk writes a date (the row holds them as date-times).
    const auto day = [&row](const char *name) {
        const QVariant value = row.value(QLatin1String(name));
        try {
            // A null date falls back to an invalid QDateTime and shows as an empty text after its
            // label.
            const QDateTime when = VarToDateTimeDefault(value, QDateTime());
            return when.isValid() ? qiro::ShortDateText(when.date()) : QString();
        } catch (const std::exception &) {
            // A value that can't be converted is shown as it came, so an odd date doesn't keep the
            // question from appearing.
            return value.toString();
        }
    };
    // FormatB is applied only to the warning sentence. The detail lines are joined on afterwards,
    // so a percent sign in a user name isn't taken for a placeholder.
    const QString text =
        FormatB(GetLangText(4300319,
                            QStringLiteral("Figyelem! A(z) \"%s\" rendelési számú jármű \"Foglalt\" vevői "
                                           "státuszban van.")),
                QVariantList{row.value(QStringLiteral("OWN_ORDER_NUMBER")).toString()}) +
        QStringLiteral("\n\n") +
        line.arg(GetLangText(2205014, QStringLiteral("Foglalás kezdete")),
                 day("RESERVING_DATE_FROM")) +
        line.arg(GetLangText(2205015, QStringLiteral("Foglaló vége")),
                 day("RESERVING_DATE_TO")) +
        line.arg(GetLangText(2204244, QStringLiteral("Foglaló ügyintéző")),
                 row.value(QStringLiteral("RESERVING_USR_NAME")).toString()) +
        QStringLiteral("\n\n") +
        GetLangText(1012034, QStringLiteral("Ennek ellenére folytatja a műveletet?"));
    return VhcAskYesNo(text);
}

// 0 is returned for an unknown link and also for one whose limit is null, so the caller has to
// decide whether 0 means "no discount" or "no limit set".
double GetCusLinkMaxDiscountPercent(int cusLinkId)
{
    return VhcQueryRow(
               QStringLiteral("select UGK_MAX_DISCOUNT_PERCENT from CUS_LINK where CUS_LINK_ID = :pid"),
               {{QStringLiteral("pid"), cusLinkId}})
        .value(QStringLiteral("UGK_MAX_DISCOUNT_PERCENT"))
        .toDouble();
}

bool UpdateNcarCustomerStatus(const QString &basicDataId, int state, bool byHand)
{
    // The shared component keeps the parameters of its last call of the same name: a step
    // starts afresh, so it never carries the mark of a status set by hand before it.
    if (!VhcCommonProc(QString()))
        return false;
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("UPDATE_NCAR_CUSTOMER_STATUS"));
    if (!sp)
        return false;
    QList<QPair<QString, QVariant>> inputs{{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                                           {QStringLiteral("pCUSTOMER_STATUS"), state},
                                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()}};
    // The mark is left out altogether when the change isn't by hand, not sent as null. That is why
    // the reset above matters: after a call with byHand true, a following one with false would
    // otherwise still hold pBY_HAND = "y".
    if (byHand)
        inputs.append({QStringLiteral("pBY_HAND"), QStringLiteral("y")});
    SetVhcProcInputs(*sp, inputs);
    return ExecVhcProc(*sp);
}

// False covers both a call that failed and one that ran but answered with something other than 1.
bool SendNcarToSite(const QString &basicDataId, int siteId)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("SEND_NCAR_TO_SITE"));
    if (!sp)
        return false;
    // "5" marks the deal as in transfer between the dealer's own sites.
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("ptransaction_user_name"), VhcLoginName()},
                           {QStringLiteral("pTRANSFERED_TO_OTHER_DEALER"), QStringLiteral("5")},
                           {QStringLiteral("pSITE_ID"), siteId}});
    outputParam(*sp, QStringLiteral("result"), ftInteger);
    if (!ExecVhcProc(*sp))
        return false;
    return sp->ParamByName(QStringLiteral("result")).value.toInt() == 1;
}

// CHANGED_BY_SYNC is cleared in the same statement, so the new round type is never stored beside
// an old mark. The block commits at once and the caller gets no result.
void SetNcarRoundType(const QString &basicDataId, int roundType)
{
    VhcExecBlock(QStringLiteral("BEGIN UPDATE vehicle_order SET CHANGED_BY_SYNC = NULL, gk_round_type = "
                                ":pgk_round_type WHERE basic_data_id = :pid; COMMIT; END;"),
                 {{QStringLiteral("pgk_round_type"), roundType}, {QStringLiteral("pid"), basicDataId}});
}

int GetCusLinkMaxReservingDays(int cusLinkId)
{
    return VhcQueryRow(QStringLiteral("select UGK_MAX_RESERVING_DAY from CUS_LINK where CUS_LINK_ID = :pid"),
                       {{QStringLiteral("pid"), cusLinkId}})
        .value(QStringLiteral("UGK_MAX_RESERVING_DAY"))
        .toInt();
}

// --- Look-ups and price updates ----------------------------------------------------------------

void GetBasicDataIdByOrderNo(const QString &ownOrderNumber, QString &basicDataId)
{
    // Emptied before anything else, so an empty basicDataId afterwards means no deal was found or
    // no order number was given.
    basicDataId.clear();
    if (ownOrderNumber.isEmpty())
        return;
    basicDataId =
        VhcQueryRow(
            QStringLiteral("select basic_data_id from vehicle_order where own_order_number = :pORDER_NO"),
            {{QStringLiteral("pORDER_NO"), ownOrderNumber}})
            .value(QStringLiteral("BASIC_DATA_ID"))
            .toString();
}

// The same look-up under a second name; a change in GetBasicDataIdByOrderNo takes effect here too.
void VhcOrderBasicDataId(const QString &ownOrderNumber, QString &basicDataId)
{
    GetBasicDataIdByOrderNo(ownOrderNumber, basicDataId);
}

namespace {

// The callers pass their own spelling of the parameter name, in capitals or in small letters.
// Without a data module or component the result is 0.
int basicTypeCall(const QString &parameterName, const QString &basicDataId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc *sp =
        dm ? VhcCommonProc(QStringLiteral("NCAR_TYPES_PCK.GET_NCAR_BASIC_TYPE")) : nullptr;
    if (!sp)
        return 0;
    SetVhcProcInputs(*sp, {{parameterName, basicDataId}});
    sp->ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftInteger, qiro::ParamType::Output,
                                                 0};
    // ExecProc is called directly and nothing is caught here, so an exception it raises passes on
    // to the caller.
    sp->ExecProc();
    return sp->ParamByName(QStringLiteral("result")).value.toInt();
}

} // namespace

bool GetNcarBasicType(const QString &basicDataId, int &basicTypeId)
{
    basicTypeId = basicTypeCall(QStringLiteral("pBASIC_DATA_ID"), basicDataId);
    return true;
}

int GetNcarBasicTypeId(const QString &basicDataId)
{
    return basicTypeCall(QStringLiteral("pbasic_data_id"), basicDataId);
}

int GetNcarCanMode(const QString &basicDataId)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("NCAR_CAN_MODE"));
    if (!sp)
        return 0;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId}});
    // The output starts as null, which toInt() reads as 0, the same value that is returned when
    // there is no component.
    outputParam(*sp, QStringLiteral("Result"), ftInteger);
    sp->ExecProc();
    return sp->ParamByName(QStringLiteral("Result")).value.toInt();
}

// Selecting from dual gives exactly one row, so an empty prefix means the server function returned
// null or empty text, not that a row was missing.
void GetNcarUserSpecPrefix(QString &prefix)
{
    prefix = VhcQueryRow(QStringLiteral("select GET_NCAR_USER_SPEC_PREFIX(NULL) AS prefix from dual"), {})
                 .value(QStringLiteral("PREFIX"))
                 .toString();
}

// True with an empty prefix means that none is needed, because the system parameter is off or
// there is no data module. False means the user cancelled or typed a wrong length; prefix is then
// empty and the caller must stop, as there is no second try here.
bool AskNcarOrderNumberPrefix(QString &prefix)
{
    prefix.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("ncar_user_specific_orderno_enabled")))
        return true;
    QString proposal;
    GetNcarUserSpecPrefix(proposal);
    const int length = dm->GetSysParamInt(QStringLiteral("ncar_user_specific_orderno_prefix_length"));
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("AskNcarOrderNumberPrefix"));
    dialog.setWindowTitle(GetLangText(4000748, QStringLiteral("Rendelési szám prefixe")));
    dialog.setLabelText(
        FormatB(GetLangText(4000749, QStringLiteral("Prefix (%d karakter)")), QVariantList{length}));
    // The server's proposal is only a starting text: if accepted unchanged, it must pass the same
    // length test.
    dialog.setTextValue(proposal);
    // The length must match exactly and nothing is trimmed. With a length of 3, "AB" is refused,
    // while "AB" followed by a space is accepted.
    if (dialog.exec() == QDialog::Accepted && dialog.textValue().length() == length) {
        prefix = dialog.textValue();
        return true;
    }
    VhcShowMessage(
        FormatB(GetLangText(4000750, QStringLiteral("Rendelési szám prefix kötelező (%d karakter)!")),
                QVariantList{length}));
    return false;
}

int GetMaxCarIdByGuid(const QString &guid)
{
    if (guid.isEmpty())
        return 0;
    // A car guid, or the basic data id of a deal whose car is meant.
    return VhcQueryRow(QStringLiteral("select max(nvl(car_id, 0)) as id from car where deleted is null and "
                                      "(car_guid = :pguid or car_guid in (select car_guid from vehicle_order "
                                      "where basic_data_id = :pguid))"),
                       {{QStringLiteral("pguid"), guid}})
        .value(QStringLiteral("ID"))
        .toInt();
}

// Takes no deal key, so the call isn't limited to one deal, and the block commits when it is done.
void NcarPriceInitClear()
{
    VhcExecBlock(QStringLiteral("BEGIN NCAR_PRICE_PCK.INIT_CLEAR; COMMIT; END;"), {});
}

// The whole price set is sent on each call, so p must be filled completely: a field left at its
// default goes to the server as a real value. Net and gross amounts are passed on as they are,
// with no conversion here, so the caller must keep each pair consistent.
bool UpdateNcarBasicDataPrices(const TNcarBasicDataPrices &p)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_UPD_PRICES"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), p.basicDataId},
                           {QStringLiteral("pDISCOUNT_PERCENTAGE_DEALER"), p.discountPercentDealer},
                           {QStringLiteral("pDISCOUNT_PERCENTAGE_ACTION"), p.discountPercentAction},
                           {QStringLiteral("pDISCOUNT_PERCENTAGE_FLEET"), p.discountPercentFleet},
                           {QStringLiteral("pDISCOUNT_PRICE_DEALER_NE"), p.discountDealerNet},
                           {QStringLiteral("pDISCOUNT_PRICE_DEALER_BR"), p.discountDealerGross},
                           {QStringLiteral("pDISCOUNT_PRICE_ACTION_NE"), p.discountActionNet},
                           {QStringLiteral("pDISCOUNT_PRICE_ACTION_BR"), p.discountActionGross},
                           {QStringLiteral("pDISCOUNT_PRICE_FLEET_NE"), p.discountFleetNet},
                           {QStringLiteral("pDISCOUNT_PRICE_FLEET_BR"), p.discountFleetGross},
                           {QStringLiteral("pLIST_PRICE_BASE_NE"), p.listPriceBaseNet},
                           {QStringLiteral("pLIST_PRICE_BASE_BR"), p.listPriceBaseGross},
                           {QStringLiteral("pLIST_PRICE_FULL_NE"), p.listPriceFullNet},
                           {QStringLiteral("pLIST_PRICE_FULL_BR"), p.listPriceFullGross},
                           {QStringLiteral("pFIN_CREDIT_AMOUNT"), p.financingCreditAmount},
                           {QStringLiteral("pACTION_ID"), VhcIdOrNull(p.actionId)},
                           {QStringLiteral("pFLEET"), VhcFlag(p.fleet)},
                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
    return ExecVhcProc(*sp);
}

// The server sets one field to value and works out another from it, both chosen by field id. The
// new amounts aren't handed back, so the caller must read the deal again to see them. Unlike
// UpdateNcarBasicDataPrices, the caller decides on the commit; with false, finishing the
// transaction is left to the caller.
bool RecalculateNcarPrices(const QString &basicDataId, int fieldIdToModify, int fieldIdToRecalculate,
                           double value, bool commit)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("RECALCULATE_NCAR_PRICES"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                           {QStringLiteral("pFIELD_VALUE"), value},
                           {QStringLiteral("pFIELD_ID_TO_MODIFY"), fieldIdToModify},
                           {QStringLiteral("pFIELD_ID_TO_RECALCULATE"), fieldIdToRecalculate},
                           {QStringLiteral("pCOMMIT"), VhcFlag(commit)}});
    return RunVhcProc(*sp, true);
}
