/*
 * Holds the job editor's decisions as functions without state: enabled controls, price checks,
 * warnings and the parameter list of the job's write. Amounts arrive as double and are turned into
 * Decimal before they are compared, so equality and limits don't hang on binary rounding. For a
 * write, JobWriteProcedure and JobWriteParams must be given the same values, because both branch
 * on jobId and the two procedures take different parameters. Long id lists go through JobIdBatches
 * first, then each batch through JobIdList.
 */
#include "repairorder/core/jobrules.h"

#include "base/decimal.h"

#include <QStringList>

#include <cmath>

namespace qiro::repairorder {

namespace {

QVariant jobIdOrNull(int id)
{
    // An invalid QVariant stands for null; negative ids become null as well as 0.
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant jobFlag(bool on)
{
    // Off is sent as null, not as "n".
    return on ? QVariant(QStringLiteral("y")) : QVariant();
}

bool jobIn(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

} // namespace

bool JobPriceBasisChanged(const TJobPriceBasis &opened, const TJobPriceBasis &now)
{
    // A fixed price counts only while no discount rule is set. Going from none to 100 is a change,
    // but going from 100 to 120, or back to none, isn't one by itself.
    const bool fixedNow = Decimal::FromDouble(now.fixedPrice) != Decimal() && now.discountId == 0;
    const bool fixedBefore = opened.discountId == 0 && Decimal::FromDouble(opened.fixedPrice) != Decimal();
    if (fixedNow && !fixedBefore)
        return true;
    // The discount rule's id isn't compared here; it matters only through the two fixed-price
    // flags.
    return Decimal::FromDouble(opened.overheadPercent) != Decimal::FromDouble(now.overheadPercent) ||
           opened.payTypeId != now.payTypeId || opened.keeperDiscount != now.keeperDiscount ||
           opened.payerId != now.payerId;
}

bool JobPayTypeWithoutOverhead(int payTypeId)
{
    return jobIn(payTypeId, {3, 6, 7, 10});
}

bool JobOverheadEditable(int status, int payTypeId, bool readOnly)
{
    return !readOnly && !JobPayTypeWithoutOverhead(payTypeId) && status >= 2 && status <= 5;
}

bool JobPayerGroupShown(bool repairOrderOwner, int payTypeId, const QString &countryCode)
{
    if (!repairOrderOwner)
        return false;
    if (payTypeId == 1 || payTypeId == 2)
        return true;
    const QString country = countryCode.trimmed().toUpper();
    return payTypeId == 3 && (country == QLatin1String("SK") || country == QLatin1String("CZ"));
}

TJobClaimTab JobClaimTab(int payTypeId, bool hasGatherer, const QString &mainBrand, bool mercedesGroup,
                         bool owsClaim, bool hyundaiExport)
{
    // Pay type 2 counts only when the job has a gatherer; 3 and 5 always do.
    const bool considered = payTypeId == 5 || payTypeId == 3 || (payTypeId == 2 && hasGatherer);
    if (!considered)
        return TJobClaimTab::None;
    const QString brand = mainBrand.trimmed().toUpper();
    const bool ford = brand == QLatin1String("FORD");
    const bool hyundai = brand == QLatin1String("HYUNDAI");
    if (!ford && !mercedesGroup && !hyundai)
        return TJobClaimTab::None;
    // The Ford brand takes precedence over mercedesGroup. Hyundai without hyundaiExport gets the
    // Mercedes tab.
    if (!ford)
        return hyundai && hyundaiExport ? TJobClaimTab::Hyundai : TJobClaimTab::Mercedes;
    return owsClaim ? TJobClaimTab::FordOws : TJobClaimTab::FordGwe;
}

TJobDecisionButtons JobDecisionButtons(int status)
{
    // The button of the decision already taken stays off: at status 16 deferred is off while
    // order, afterQuotation and rejected are on. Statuses 15 and 17 do the same for afterQuotation
    // and rejected.
    const bool open = status >= 2 && status <= 5;
    TJobDecisionButtons b;
    b.order = status == 2 || (status >= 15 && status <= 17);
    b.afterQuotation = open || status == 16 || status == 17;
    b.deferred = open || status == 15 || status == 17;
    b.rejected = open || status == 15 || status == 16;
    return b;
}

TJobStatusFields JobStatusFields(int status, bool xentryServiceMeasure)
{
    TJobStatusFields f;
    f.denialLabel = status == 17;
    // At status 17 exactly one of the denial box and the rejection text shows, chosen by
    // xentryServiceMeasure.
    f.denialBox = status == 17 && !xentryServiceMeasure;
    f.rejectionText = status == 17 && xentryServiceMeasure;
    f.deferral = status == 16;
    // Copies denialBox, so it has to come after that is set.
    f.printOnInvoice = f.denialBox;
    return f;
}

bool JobWarrantySplitEmpty(const std::array<double, 8> &split)
{
    for (double v : split)
        if (Decimal::FromDouble(v) != Decimal())
            return false;
    return true;
}

bool JobFixedPriceWithinLimit(double calculatedNet, double fixedNet, double maxDiffPercent)
{
    const Decimal calculated = Decimal::FromDouble(calculatedNet);
    const Decimal fixed = Decimal::FromDouble(fixedNet);
    if (calculated == Decimal() || fixed == Decimal())
        return true;
    // The difference is taken as an absolute value, so a fixed price above the calculated one is
    // limited too.
    Decimal diff = calculated - fixed;
    if (diff < Decimal())
        diff = Decimal() - diff;
    // |calculated - fixed| / calculated * 100 > p, compared without a division.
    Decimal base = calculated < Decimal() ? Decimal() - calculated : calculated;
    // With 200 calculated and 10 percent allowed, a fixed price of 180 gives 2000 > 2000 and
    // passes, while 179 gives 2100 > 2000 and fails.
    return !(diff * Decimal(100) > base * Decimal::FromDouble(maxDiffPercent));
}

bool JobDiscountAllowed(double menuFixedPrice, double maxDiscount, double fixedNet, double discount)
{
    // Both sides stay multiplied by 100, which avoids a division. Menu price 1000 with at most 10
    // percent gives 90000; a fixed price of 950 less 5 percent gives 90250 and passes, less 6
    // percent gives 89300 and fails.
    const Decimal hundred(100);
    const Decimal floor = (hundred - Decimal::FromDouble(maxDiscount)) * Decimal::FromDouble(menuFixedPrice);
    const Decimal price = Decimal::FromDouble(fixedNet) * (hundred - Decimal::FromDouble(discount));
    return !(floor > price);
}

TJobItemButtons JobItemButtons(const TJobItemState &s)
{
    const bool rows = s.listOpen && !s.listEmpty;
    // The overhead line is item number 0 on the overhead book. Without an overhead book (id 0) no
    // line counts as one, even if bookId is 0 too.
    const bool overhead = rows && s.itemNo == 0 && s.overheadBookId > 0 && s.bookId == s.overheadBookId;
    const bool lockedSubcontract = s.itemKind == 4 && s.itemStatus == 6;
    TJobItemButtons b;
    b.newItem = !s.readOnly && s.jobStatus < 9 && s.originId == 3;
    b.modify = !s.readOnly && rows && s.jobStatus <= 5 && !overhead && !lockedSubcontract;
    b.view = rows;
    // Removal reaches further than modify: it's open at job statuses 6 to 8 and 10 as well, but a
    // kind 1 item stays once its status is 8 or more.
    b.remove = !s.readOnly && rows && s.tempId == 0 && (s.originId == 3 || s.originId == 4) &&
               (s.jobStatus < 9 || s.jobStatus == 10) && !(s.itemKind == 1 && s.itemStatus >= 8) &&
               !lockedSubcontract && !overhead;
    b.sign = !s.readOnly;
    // A read-only editor keeps this button on at every job status.
    b.prodTime = s.jobStatus < 9 || s.readOnly;
    return b;
}

QString JobWriteProcedure(const TJobWriteValues &v)
{
    return v.jobId > 0 ? QStringLiteral("UPDATE_JOB") : QStringLiteral("INSERT_JOB");
}

TJobParams JobWriteParams(const TJobWriteValues &v)
{
    const bool existing = v.jobId > 0;
    TJobParams p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QString::fromLatin1(name), value}); };
    // The two procedures open with different parameters: an update identifies the job, an insert
    // ties it to its order or booking. New parameters must be added at the place the server
    // expects for each.
    if (existing) {
        add("pjob_id", v.jobId);
        add("porign_id", v.originId);
    } else {
        add("pwkf_id", jobIdOrNull(v.workOrderId));
        add("padv_book_id", jobIdOrNull(v.bookingId));
        add("pmenucode", QVariant());
        add("pORIGN_ID", v.originId);
        add("pNOTE_FLAG", QVariant());
    }
    add("pwkstat_id", v.statusId);
    add("pcampaign_code", v.campaignCode.trimmed());
    add("pworktype_id", v.workTypeId);
    add("pinstrument_id", jobIdOrNull(v.instrumentId));
    add("pwptype_id", v.payTypeId);
    add("pDISCOUNT_ID", jobIdOrNull(v.discountId));
    add("pDISCOUNT", v.discount);
    add("pFIXED_PRICE", v.fixedPrice);
    add("pFIXED_PRICE_vat", v.fixedPriceVat);
    add("poverhead_percent", v.overheadPercent);
    add("pDESCRIPTION", v.description);
    // Rounds to the nearest whole number, halves away from zero: 2.5 is sent as 3.
    add("pjob_item_no", int(std::lround(v.itemNo)));
    // The two ids go together: if either is set both are sent, so a job type of 3 without a BMI
    // category sends 3 and 0, not 3 and null.
    const bool category = v.jobTypeId != 0 || v.bmiCategoryId != 0;
    add("PJOB_TYPE_ID", category ? QVariant(v.jobTypeId) : QVariant());
    add("PBMI_CATEGORY_ID", category ? QVariant(v.bmiCategoryId) : QVariant());
    // The position counts from 0 and the id sent from 1; -1 becomes null.
    add("PJOB_TYPE_1_ID", v.experienceIndex >= 0 ? QVariant(v.experienceIndex + 1) : QVariant());
    add("phide_print_items", jobFlag(v.hidePrintItems));
    add("puse_labour_multiplayer", jobFlag(v.useLabourMultiplier));
    add("PGWE_REPAIR_DATA_TYPE", QVariant());
    add("pwarranty_code", QVariant());
    add("ppay_cus_id", jobIdOrNull(v.payerId));
    add("pexport_type", jobIdOrNull(v.exportType));
    add("pdiscount_to_owner", jobFlag(v.discountToOwner));
    add("pDEFERRED_DATE", v.deferredDate.isValid() ? QVariant(v.deferredDate) : QVariant());
    add("pDENIAL_REASON_ID", jobIdOrNull(v.denialReasonId));
    add("pdeferred_reason_id", jobIdOrNull(v.deferredReasonId));
    // The parameter is left out altogether when the field isn't shown, not sent empty.
    if (v.rejectionShown)
        add("pMeasure_RejectionReason", v.rejectionReason);
    add("prepairpaused", v.repairPaused ? QStringLiteral("y") : QString());
    if (existing)
        add("prejected_to_invoice", v.rejectedToInvoice ? QStringLiteral("y") : QString());
    // The names follow the order of v.split, so whoever fills the array must keep it: part before
    // labour for customer, self pay and gatherer, and likewise for warranty. Reordering one side
    // alone would book amounts to the wrong payer.
    static const char *const splitNames[8] = {"pcustpay_part",    "pcustpay_labour", "pwarranty_parts",
                                              "pwarranty_labour", "pselfpay_part",   "pselfpay_labour",
                                              "pgatherer_part",   "pgatherer_labour"};
    for (int i = 0; i < 8; ++i)
        add(splitNames[i], v.split[size_t(i)]);
    // The name differs between the procedures: the insert takes it without the leading p.
    add(existing ? "pClassification" : "Classification", v.classification);
    add("pwkf_product_line", v.productLine);
    // The claim tab's parameters win; the defect key is sent only when there are none, so the
    // claim type isn't given twice by this function.
    if (!v.claimParams.isEmpty())
        p.append(v.claimParams);
    else if (v.defectKeyShown)
        add("pclaim_type_code", v.defectKey);
    add("pcommit", QStringLiteral("y"));
    return p;
}

} // namespace qiro::repairorder

namespace qiro::repairorder {

QString JobIdList(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// Fills a batch until the next id with its comma would pass maxChars, keeping the order of the
// ids. With a limit of 7, the ids 10, 200 and 3000 measure 2, then 6, then 11, so they give {10,
// 200} and {3000}. No ids give no batches.
QList<QList<int>> JobIdBatches(const QList<int> &ids, int maxChars)
{
    QList<QList<int>> batches;
    QList<int> current;
    int length = 0;
    for (int id : ids) {
        const int add = int(QString::number(id).length()) + (current.isEmpty() ? 0 : 1);
        // An empty batch takes any id, so an id longer than maxChars still goes out, in a batch of
        // its own.
        if (!current.isEmpty() && length + add > maxChars) {
            batches << current;
            current.clear();
            length = 0;
        }
        // When a batch has just been closed, add still includes a comma the new batch doesn't
        // need, so the length is taken afresh.
        length += current.isEmpty() ? int(QString::number(id).length()) : add;
        current << id;
    }
    if (!current.isEmpty())
        batches << current;
    return batches;
}

} // namespace qiro::repairorder

namespace qiro::repairorder {

bool JobItemRowWarned(int kind, int articleId, bool stockArticle, int itemStatus, double freeStock, double quantity)
{
    // Only kind 1 is warned for a missing article; rows of other kinds without one are never
    // warned.
    if (kind == 1 && articleId == 0)
        return true;
    const Decimal q = Decimal::FromDouble(quantity);
    return stockArticle && articleId != 0 && itemStatus < 7 && (Decimal::FromDouble(freeStock) < q || q == Decimal());
}

} // namespace qiro::repairorder

namespace qiro::repairorder {

QList<int> JobPriceWarnings(const TJobPriceCheck &c)
{
    QList<int> warnings;
    // Both warnings can be given at once, the estimate's first. With an estimate of 100000 and a
    // tolerance of 10 percent, the first needs a gross above 110000; exactly 110000 gives none.
    const Decimal gross = Decimal::FromDouble(c.grossSum);
    // Without an approved estimate there is nothing the order could exceed.
    if (Decimal::FromDouble(c.tolerancePercent) != Decimal(-1) && c.estimate > 0 && !c.tenderValue && c.payTypeId != 3 &&
        c.payTypeId != 10 && c.status > 2 &&
        gross > Decimal::FromDouble(c.estimate) * (Decimal::FromDouble(c.tolerancePercent) / Decimal(100) + Decimal(1)))
        warnings << 2000010;
    // A maximum price of 0 means no limit. Pay type 6 is exempt here, though not from the
    // estimate's warning.
    if (c.maxPrice > 0 && c.payTypeId != 3 && c.payTypeId != 6 && c.payTypeId != 10 && c.status > 2 &&
        gross > Decimal::FromDouble(c.maxPrice))
        warnings << 1012427;
    return warnings;
}

QStringList JobAssystArguments(const QString &payer, const QString &workOrderNumber, const QString &km,
                               const QString &adviser)
{
    // Quotation marks go before the trimming, so spaces just inside them are cut as well.
    const auto name = [](QString text) { return text.remove(u'"').trimmed(); };
    return {QStringLiteral("-ASSYST"), QStringLiteral("-K"), name(payer), QStringLiteral("-A"), workOrderNumber.trimmed(),
            QStringLiteral("-k"), km.trimmed(), QStringLiteral("-r"), name(adviser)};
}

int JobFcjWriteErrorTextId(int errorCode)
{
    // A caller has to handle 0 and -1 before looking up a text, since neither is a text id.
    switch (errorCode) {
    case -20989:
        return 1100220;
    case -20988:
        return 1100207;
    case -20987:
        return 1013015;
    case -20900:
        return 0;
    case -20334:
        return 1013277;
    case -20333:
        return 1012065;
    case -20010:
        return 1012114;
    default:
        return -1;
    }
}

} // namespace qiro::repairorder
