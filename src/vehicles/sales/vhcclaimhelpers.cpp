// Claim types, claim prices and kinds, commission amounts, the marketing action of a
// deal, its media links, and moving a row of an ordered server list.

#include "vehicles/sales/dmvhc.h"

#include "base/langtext.h"
#include "base/params.h"
#include "base/programerror.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/core/vhcrules.h"
#include "vehicles/sales/vhcsql_p.h"

using namespace qiro::vhc::detail;

// The row arrives as a map. For an unknown code the key is missing, its value is an invalid
// variant, and toInt() makes that 0, so callers must read 0 as "not found". Keys are written in
// capitals because Oracle reports unquoted column names that way.
int GetVhcClaimTypeId(const QString &claimTypeCode)
{
    return VhcQueryRow(
               QStringLiteral("select claim_type_id from vhc_claim_type where claim_type_code = :pcode"),
               {{QStringLiteral("pcode"), claimTypeCode}})
        .value(QStringLiteral("CLAIM_TYPE_ID"))
        .toInt();
}

// A result of 0 may be a stored 0, a null or an unknown code; the caller can't tell these apart.
int GetVhcClaimTypeInOut(const QString &claimTypeCode)
{
    return VhcQueryRow(QStringLiteral("select in_out from vhc_claim_type where claim_type_code = :pcode"),
                       {{QStringLiteral("pcode"), claimTypeCode}})
        .value(QStringLiteral("IN_OUT"))
        .toInt();
}

int GetVhcClaimTypeInOutById(int claimTypeId)
{
    return VhcQueryRow(QStringLiteral("select in_out from vhc_claim_type where claim_type_id = :pid"),
                       {{QStringLiteral("pid"), claimTypeId}})
        .value(QStringLiteral("IN_OUT"))
        .toInt();
}

double GetActionSupDiscountPrice(int actionId)
{
    // GetVehicleOrderActionId gives 0 for a deal without an action, so its result can be passed in
    // directly; no query is sent then.
    if (actionId == 0)
        return 0;
    return VhcQueryRow(QStringLiteral("select sup_discount_price from action where action_id = :pid"),
                       {{QStringLiteral("pid"), actionId}})
        .value(QStringLiteral("SUP_DISCOUNT_PRICE"))
        .toDouble();
}

int GetVehicleOrderActionId(const QString &basicDataId)
{
    return VhcQueryRow(QStringLiteral("select action_id from vehicle_order where basic_data_id = :pid"),
                       {{QStringLiteral("pid"), basicDataId}})
        .value(QStringLiteral("ACTION_ID"))
        .toInt();
}

double GetVhcCommissionAmount(const QString &basicDataId, const QString &claimTypeSettingCode)
{
    // A column name can't be a bind variable, so it has to be written into the statement text. It
    // therefore comes from VhcCommissionColumn, not directly from the argument, and an empty name
    // stops the call before any SQL is built.
    const QString column = qiro::vhc::VhcCommissionColumn(claimTypeSettingCode);
    if (column.isEmpty()) {
        ShowProgramError(QStringLiteral("GetVhcCommissionAmount: unknown claim type setting \"%1\"")
                             .arg(claimTypeSettingCode));
        return 0;
    }
    // The alias "amount" gives the value a fixed key, whichever column was put in for %1.
    return VhcQueryRow(
               QStringLiteral("select nbd.%1 amount from vehicle_order nbd where nbd.basic_data_id = :pid")
                   .arg(column),
               {{QStringLiteral("pid"), basicDataId}})
        .value(QStringLiteral("AMOUNT"))
        .toDouble();
}

void GetActionCategoryName(int actionId, QString &name)
{
    // Cleared first, so that action 0 leaves an empty name and not the caller's earlier text.
    name.clear();
    if (actionId == 0)
        return;
    name = VhcQueryRow(QStringLiteral(
                           "select paramsname('ACTION_CATEGORY', NULL, action_category_id) name from action "
                           "where action_id = :pid"),
                       {{QStringLiteral("pid"), actionId}})
               .value(QStringLiteral("NAME"))
               .toString();
}

// The block commits by itself, which also ends any transaction already open in the same session.
// An update that matches no row is no error in Oracle, so an unknown claimId goes unnoticed.
void SetVhcClaimNetPrice(int claimId, double netPrice)
{
    VhcExecBlock(
        QStringLiteral(
            "begin update vhc_claim set netto_price = :pnetto_price where claim_id = :pid; commit; end;"),
        {{QStringLiteral("pnetto_price"), netPrice}, {QStringLiteral("pid"), claimId}});
}

void SetVhcClaimKind(int claimId, int claimKindId)
{
    VhcExecBlock(
        QStringLiteral("begin update vhc_claim set claim_kind_id = :pclaim_kind_id where claim_id = :pid; "
                       "commit; end;"),
        {{QStringLiteral("pclaim_kind_id"), VhcIdOrNull(claimKindId)}, {QStringLiteral("pid"), claimId}});
}

// The inner join and both "deleted is null" tests drop a link when either the link or its source
// is deleted. PrepareMediaCustRecommQuery mirrors this, and both name their display text
// "description", so keep the two column lists in step.
void PrepareMediaAdvertisingQuery(TZRpcClientDBQuery *query, const QString &basicDataId)
{
    if (!query)
        return;
    PrepareVhcQuery(*query,
                    {QStringLiteral("select malnk.id, malnk.action_source_id, malnk.ncar_basic_data_id, "
                                    "malnk.ucar_basic_data_id, malnk.deleted, "
                                    "paramsname('ACTION_SOURCE', NULL, malnk.action_source_id) description"),
                     QStringLiteral("from ACTION_SOURCE ma join MEDIA_ADVERTISING_LINK malnk on "
                                    "malnk.action_source_id = ma.action_source_id"),
                     QStringLiteral("where ma.deleted is null and malnk.deleted is null and "
                                    "malnk.ncar_basic_data_id = :pguid")},
                    {{QStringLiteral("pguid"), basicDataId}});
}

void PrepareMediaCustRecommQuery(TZRpcClientDBQuery *query, const QString &basicDataId)
{
    if (!query)
        return;
    PrepareVhcQuery(
        *query,
        {QStringLiteral("select mcrlnk.id, mcrlnk.cus_id, mcrlnk.ncar_basic_data_id, "
                        "mcrlnk.ucar_basic_data_id, mcrlnk.deleted, mcr.cus_name description"),
         QStringLiteral("from CUSTOMER mcr join MEDIA_CUST_RECOMM_LINK mcrlnk on mcrlnk.cus_id = mcr.cus_id"),
         QStringLiteral("where mcr.deleted is null and mcrlnk.deleted is null and "
                        "mcrlnk.ncar_basic_data_id = :pguid")},
        {{QStringLiteral("pguid"), basicDataId}});
}

namespace {

bool swapOnce(int firstId, int secondId, TZRpcClientDBStoredProc &sp, bool force)
{
    SetVhcProcInputs(sp, {{QStringLiteral("pID1"), firstId},
                          {QStringLiteral("pID2"), secondId},
                          {QStringLiteral("pForce"), VhcFlag(force)}});
    // The output is reset to null before each run, so a refusal left by the first attempt can't be
    // mistaken for the answer to the second. Empty text after the call means the rows were
    // swapped.
    sp.ParamByName(QStringLiteral("pCANNOT")) = {QStringLiteral("pCANNOT"), ftString, qiro::ParamType::Output,
                                                 QVariant()};
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("pCANNOT")).value.toString().isEmpty();
}

} // namespace

// The first try runs without force. Only if the server refuses is the user asked, and a yes
// repeats the same swap with force on. The forced try can be refused as well, so true means that
// one of the calls really succeeded.
bool SwapVhcRowOrder(int firstId, int secondId, TZRpcClientDBStoredProc &sp)
{
    if (swapOnce(firstId, secondId, sp, false))
        return true;
    // The wording of this question lives in the server's language table.
    if (!VhcAskYesNo(GetLangText(2002536, QString())))
        return false;
    return swapOnce(firstId, secondId, sp, true);
}

namespace {

bool moveRow(TDataSet *query, TZRpcClientDBStoredProc &sp, int step)
{
    // Bof blocks only the upward move and Eof only the downward one.
    if (!query || !query->Active() || (step < 0 ? query->Bof() : query->Eof()))
        return false;
    // Must be read before the cursor moves, since the same field then belongs to the neighbour.
    const int current = query->FieldByName(QStringLiteral("ID"))->AsInteger();
    // The first or last row has no neighbour on that side.
    const int moved = query->MoveBy(step);
    if (moved == 0)
        return false;
    const int neighbour = query->FieldByName(QStringLiteral("ID"))->AsInteger();
    // Puts the cursor back on the user's row before a question can appear. The dataset isn't
    // reloaded here, so it still shows the old order afterwards.
    query->MoveBy(-moved);
    // The upper row is passed first in both directions. With rows 10, 20, 30 and the cursor on 20,
    // step -1 swaps (10, 20) and step 1 swaps (20, 30).
    return step < 0 ? SwapVhcRowOrder(neighbour, current, sp) : SwapVhcRowOrder(current, neighbour, sp);
}

} // namespace

bool MoveVhcRowUp(TDataSet *query, TZRpcClientDBStoredProc &sp)
{
    return moveRow(query, sp, -1);
}

bool MoveVhcRowDown(TDataSet *query, TZRpcClientDBStoredProc &sp)
{
    return moveRow(query, sp, 1);
}
