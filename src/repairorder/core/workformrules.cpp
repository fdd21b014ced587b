/*
 * Turns plain values about a repair order into decisions for its window, with the status as the
 * main switch. Nothing is stored between calls: CommandStates takes an earlier result back as an
 * argument, because some flags are worked out at certain statuses and otherwise carried over.
 * Within it later flags reuse earlier ones, so the order of the assignments matters. Outside
 * lookups come in as callbacks, so no function here reaches a database or a widget itself.
 */
#include "repairorder/core/workformrules.h"

#include <cstdlib>
#include <initializer_list>

namespace qiro::repairorder {

namespace {

bool wrIn(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

// A kind's sheet may be used when the repair order's own payment type is that kind or the
// prefix allows it.
bool wrKindAllowed(const TCommandInputs &in, int kind)
{
    return in.payType == kind || (kind >= 0 && kind < 12 && in.sheetAllowed[kind]);
}

int wrLevel(int parameter)
{
    // Parameter values other than 2 and 3 count as no requirement: 1, 5 or a negative value all
    // give 0.
    return parameter == 3 || parameter == 2 ? parameter : 0;
}

} // namespace

TStatusButtons StatusButtons(int status)
{
    TStatusButtons b;
    b.upVisible = !(status > 8 || status == 6);
    switch (status) {
    case 1:
        b.upTextId = 1004106;
        break;
    case 2:
        b.upTextId = 1004107;
        break;
    case 3:
        b.upTextId = 1004112;
        break;
    case 4:
        b.upTextId = 1004108;
        break;
    default:
        break;
    }
    b.downVisible = !wrIn(status, {1, 2, 6, 10, 11, 12});
    switch (status) {
    case 3:
        b.downTextId = 1004106;
        break;
    case 4:
        b.downTextId = 1004107;
        break;
    case 9:
    case 13:
    case 14:
    case 18:
        b.downTextId = 1004112;
        break;
    default:
        break;
    }
    // True at the same four statuses that get the down text 1004112 above, so the two lists belong
    // together.
    b.downNeedsOpenJobs = IsReopenStatus(status);
    return b;
}

// Narrower than the reopen command in CommandStates, which also accepts 12 and 19.
bool IsReopenStatus(int status)
{
    return wrIn(status, {9, 13, 14, 18});
}

bool IsInvoicingStatus(int status)
{
    return wrIn(status, {4, 9, 12, 13, 18});
}

TCommandStates CommandStates(const TCommandInputs &in, const TCommandStates &previous)
{
    // Starting from the earlier result keeps the sheet, payer and tab flags outside the invoicing
    // statuses. Everything set outside the branch below is overwritten on each call. Sheet kinds
    // 0, 5, 8 and 9 are not written here at all and keep the value passed in.
    TCommandStates s = previous;
    const bool m = in.modify;
    const int st = in.status;
    const bool jobsEmpty = !in.jobsOpen || in.jobCount == 0;
    s.invoicingStatus = IsInvoicingStatus(st);
    // Kind 10 opens the guarantee only when the OWS box is both ticked and visible; a hidden tick
    // does not count.
    s.guaranteeAllowed = in.payType == 3 || in.payType == 5 || in.sheetAllowed[3] ||
                         (in.sheetAllowed[10] && in.owsTicked && in.owsVisible);
    if (s.invoicingStatus) {
        for (int kind : {1, 4, 10, 6, 11, 7, 2})
            s.sheetAllowed[kind] = wrKindAllowed(in, kind);
        // Kind 3 is left out of the loop because its rule is wider than wrKindAllowed: payment
        // type 5 alone also allows it.
        s.sheetAllowed[3] = s.guaranteeAllowed;
        s.customerPay = m && s.sheetAllowed[1] && in.payerId > 0;
        s.insurancePay = m && s.sheetAllowed[4];
        s.selfPay = m && s.sheetAllowed[6];
        s.accountingPay = m && s.sheetAllowed[11];
        s.accessoryPay = m && s.sheetAllowed[7];
        // With payment type 10 and no prefix flags, kind 10 is allowed but the guarantee is not,
        // so this tab hides and the next one shows.
        s.guarPayTabVisible = !s.sheetAllowed[10] || s.guaranteeAllowed;
        s.guarCustPayTabVisible = s.sheetAllowed[10];
    }
    // Read outside the branch, so at the other statuses it follows the carried-over flag of kind
    // 2.
    s.gatherer = s.sheetAllowed[2];

    const bool early = wrIn(st, {2, 3, 4});
    s.carArrivedSoftDisabled = !(m && early);
    s.creDateSoftDisabled = !(m && s.guaranteeAllowed && early);
    s.groupNorma =
        m && in.groupNormaVisible && !s.carArrivedSoftDisabled && in.jobId >= 1 && in.jobStatus < 9;
    s.workMove = m && st == 4;
    s.fromBooking = m && in.workOrderId == 0;
    s.save = m && (st <= 9 || st == 13 || st == 18);
    s.changePrefix = in.workOrderId > 0 && m && st < 9;
    s.baseDataSoftDisabled = !(m && st <= 4);
    s.advisorSoftDisabled = s.baseDataSoftDisabled || !in.modifyAdvisorRight;
    s.handOverSoftDisabled = !(m && st <= 11);
    s.tenderValueVisible = st > 3;
    s.otherData = m;
    s.notPrintBoxes = st < 12;
    s.cancel = m && (st < 3 || (jobsEmpty && st != 10));
    s.fixedPriceMenus =
        m && in.workOrderId != 0 && in.jobGridFocused && st < 9 && (!in.oneJobMode || jobsEmpty);
    // From the work-item grid the current job must have origin 3 or 4 and a status below 9. In
    // one-job mode the last condition demands an empty job list, which rules that path out and
    // leaves the job grid.
    s.newCommand = m && in.workOrderId != 0 && st < 9 &&
                   (in.jobGridFocused || (!jobsEmpty && wrIn(in.jobOrigin, {3, 4}) && in.jobStatus < 9)) &&
                   (!in.oneJobMode || jobsEmpty);
    s.xentrySync = m && in.workOrderId != 0 && st < 10;
    s.xfiLink = st <= 11 && in.carArrivedTicked && !in.vinEmpty;
    s.prodTime = m && in.prodTimeVisible && in.jobId >= 1 && st <= 8 && in.jobStatus <= 8 && wrIn(in.jobOrigin, {3, 4});
    s.carArrivedBox = !in.carArrivedDate && st <= 3;
    s.insuranceVisible = in.payType == 4;
    s.guarRequestVisible = in.warrantyWorkform;
    // Warranty (3, 10) and pay-type-5 orders print before they have jobs.
    const bool printable = in.payType == 3 || in.payType == 5 || in.payType == 10 || !jobsEmpty;
    s.print = st >= 3 && printable;
    s.printTender = early && printable;
    s.carHistory = in.carId > 0;
    s.reopen = m && wrIn(st, {9, 12, 13, 14, 18, 19}) && !in.reversalMode;
    // An invoiced or closed order takes no new bills, but the correction of one of its
    // invoices is written by this same command while its credit draft is open.
    s.generateBills = m && (!wrIn(st, {12, 14, 19}) || in.reversalMode);
    s.closeWithoutVoucher = m && st < 12;
    s.subcontractorOrderVisible =
        m && !in.jobGridFocused && st == 4 && in.itemType == 4 && wrIn(in.itemStatus, {4, 6});
    s.itemOrder = m && !wrIn(st, {10, 12, 19});
    s.franchiseDiscountSoftDisabled = !(m && st <= 4 && in.cascoTicked);
    s.checklist = m && in.checklistVisible;
    s.depositShown = in.manualDeposit;
    // Has to come after newCommand, which already limits the status to below 9; together with st >
    // 2 this leaves 3 to 8.
    s.depositEditable = in.manualDeposit && s.newCommand && wrIn(in.payType, {1, 2, 4}) && st > 2 && m;
    return s;
}

int NewJobStatus(int workformStatus, bool tenderStatusAtNewJob)
{
    if (tenderStatusAtNewJob)
        return 2;
    // Up to 3 the job takes the order's own status; beyond that it gets 5, so an order at 4 and
    // one at 9 both give a job at 5.
    return workformStatus <= 3 ? workformStatus : 5;
}

bool WorkItemDeletable(const TWorkItemRow &row, bool rightGranted, bool autoChangePart,
                       const std::function<bool()> &buyerOrderAllows)
{
    if (!rightGranted || row.tempId != 0)
        return false;
    if (row.itemType == 1) {
        if (row.status >= 8 || row.issued != 0)
            return false;
        // A buyer order with no callback to ask counts as a refusal. The status and issue tests
        // come first, so a part they refuse causes no question about its order.
        if (row.buyerOrderId != 0 && !(buyerOrderAllows && buyerOrderAllows()))
            return false;
    } else if (row.itemType == 4 && row.status == 6) {
        return false;
    } else if (row.itemType == 9 && row.jobInWork) {
        return false;
    }
    if (row.itemNo == 0 && row.onOverheadBook)
        return false;
    if (autoChangePart && row.changePart)
        return false;
    return true;
}

bool ValidityDateAccepted(const QDateTime &date, const QDateTime &now)
{
    // The comparison is strict and keeps the time of day: with now at 1 January 10:00 of a
    // non-leap year, 11 April 10:00 is refused and 10:01 is accepted.
    return date.isValid() && date > now.addDays(100);
}

QList<TRequiredSetting> RequiredSettings(const TRequiredInputs &in,
                                         const std::function<int(const QString &)> &sysParam)
{
    const int s = in.status;
    const bool ownStock = in.origin == 2 || in.origin == 3;
    // For own stock this is false at every status, yet the next test can still switch the demand
    // on up to status 3. Origin 2 with requiredAtOpening gives true at status 2 and false at
    // status 4.
    bool demand = (((s == 2 || s == 3) && in.carArrived) || s > 3) && !ownStock;
    if (!demand && s <= 3)
        demand = in.requiredAtOpening;
    auto param = [&](const char *code) { return demand ? wrLevel(sysParam(QString::fromLatin1(code))) : 0; };
    // Forced: required whenever the demand holds on a Hungarian Ford format.
    auto forced = [&](const char *code) { return demand ? (in.hungarianFord ? 3 : param(code)) : 0; };

    QList<TRequiredSetting> out;
    auto add = [&out](const char *field, int level) { out.append({QString::fromLatin1(field), level}); };
    const bool plateRequired = in.origin != 2;
    add("eb_lic_plate_num", plateRequired ? 3 : 0);
    add("eb_vin", plateRequired && demand ? 3 : 0);
    add("own_ord_n", ownStock ? 3 : 0);
    add("ce_payer", ownStock ? 0 : 3);
    add("ce_owner", ownStock ? 0 : 3);
    // Asked directly and not through param, so it applies even while the demand does not hold.
    add("ce_order", ownStock ? 0 : wrLevel(sysParam(QStringLiteral("wkf_order_cus_required"))));
    add("dePRODUCT_DATE", param("wkf_product_year_required"));
    add("de_closedate", in.carArrived ? 3 : 0);
    add("eb_motorserial", param("need_motornumber"));
    add("TBrand", param("wkf_brand_required"));
    add("TModel", param("wkf_model_required"));
    add("e_demage", in.origin == 2 ? 0 : param("wkf_damage_required"));
    add("de_carvalid", ownStock ? 0 : param("wkf_carvalid_required"));
    add("de_greenvalid", ownStock ? 0 : param("wkf_greenvalid_required"));
    for (const char *f : {"ce_kmno", "ce_kmno_1"})
        add(f, in.origin == 2 ? 0 : param("wkf_kmno_required"));
    for (const char *f : {"ce_fuel_q", "ce_fuel_q_1"})
        add(f, in.origin == 2 ? 0 : param("wkf_fuel_q_required"));
    add("aFuel", in.origin == 2 ? 0 : param("wkf_fuel_type_required"));
    add("de_saledate", in.origin == 2 ? 0 : param("wkf_sale_date_required"));
    // For own stock -1 leaves the field's present requirement alone, where 0 would clear it.
    add("de_tollsvalid", ownStock ? -1 : param("wkf_tolls_date_required"));
    add("de_next_revision", param("wkf_next_revision_required"));
    add("aGuaranteeValidityDate", param("wkf_guar_date_required"));
    add("dbc_responsible_worker", param("wkf_responsible_worker_required"));
    add("eb_fin", param("wkf_fin_required"));
    int firstInstall = 0;
    const int firstInstallParam = wrLevel(sysParam(QStringLiteral("wkf_first_install_required")));
    // The first matching rule wins. Once jobs exist the warranty flag decides; before that the
    // payment type stands in for it.
    if (in.origin == 2 || in.ownOrderNumber)
        firstInstall = 0;
    else if (in.hasJobs)
        firstInstall = in.warrantyWorkform ? 3 : firstInstallParam;
    else
        firstInstall = (in.payType == 3 || in.payType == 5 || in.payType == 10) ? 3 : firstInstallParam;
    add("de_firstinstall", firstInstall);
    add("chk_vhc_licence", param("wkf_vhc_licence"));
    add("chk_return_part", param("wkf_return_part"));
    add("chk_hire_car", param("wkf_hire_car"));
    add("chk_servicebook", forced("wkf_servicebook"));
    add("chk_supplyTo_home", param("wkf_supplyTo_home"));
    add("chk_elozetes_vizsgalat", param("wkf_elozetes_vizsgalat"));
    add("chk_assistance_supply_0", param("wkf_assistance_supply"));
    add("chk_ism_javitas", param("wkf_ism_javitas"));
    add("chk_note_telno", param("wkf_note_telno"));
    add("chk_extra_guar", param("wkf_extra_guar"));
    // From here on the boxes share their parameters with boxes above but go through forced. With
    // the demand on, a Hungarian Ford format and parameter 0, chk_vhc_licence gets 0 while
    // chk_vhc_licence_1 gets 3.
    add("chk_vhc_licence_1", forced("wkf_vhc_licence"));
    add("chk_return_part_1", forced("wkf_return_part"));
    add("chk_hire_car_1", forced("wkf_hire_car"));
    add("chk_supplyTo_home_1", forced("wkf_supplyTo_home"));
    add("chk_elozetes_vizsgalat_1", forced("wkf_elozetes_vizsgalat"));
    add("chk_assistance_supply", forced("wkf_assistance_supply"));
    add("chk_ism_javitas_1", forced("wkf_ism_javitas"));
    add("chk_note_telno_1", forced("wkf_note_telno"));
    add("ne_estameted_price", 0);
    add("ce_estameted_price2", 0);
    return out;
}

int FirstPageIndex(int status, int workOrderId, bool headOpen, int tempNo)
{
    switch (status) {
    case 0:
    case 2:
    case 10:
        return 0;
    case 3:
    case 4:
    case 5:
    case 14:
        if (workOrderId <= 0)
            return 0;
        return headOpen && tempNo != 0 ? 2 : 1;
    case 9:
    case 13:
    case 18:
        return 2;
    case 12:
        return tempNo != 0 ? 2 : 3;
    default:
        return -1;
    }
}

TMainItemMessage MainItemMessage(int mainPartNo, int mainLabourNo)
{
    const int p = mainPartNo, l = mainLabourNo;
    // Matches when one side is 0 and the other is 1 or -1. Part 0 with labour 1 gives the argument
    // 1012335, part 1 with labour 0 gives 1012336.
    if ((p == 0 && std::abs(l) == 1) || (l == 0 && std::abs(p) == 1))
        return {1012399, l != 0 ? 1012335 : 1012336};
    // Here one side is 2 or more: (2, 1) gives 1012335 and (1, 2) gives 1012336. Pairs such as (0,
    // 0), (1, 1) or (2, 2) match neither test and get no message.
    if ((p >= 2 && std::abs(l) == 1) || (l >= 2 && std::abs(p) == 1))
        return {1012400, l < 2 ? 1012335 : 1012336};
    return {0, 0};
}

} // namespace qiro::repairorder
