#pragma once
// The rules of the job editor that need no window: which controls a job's status, pay
// type and origin enable, whether the price basis changed while the editor was open,
// the fixed-price checks, the item buttons, and the parameters of the job's write in
// the order the server expects them. Money is compared as qiro::Decimal.

#include "workshop/workshoplogic.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace qiro::repairorder {

using TJobParams = QList<QPair<QString, QVariant>>;

// The values that decide the price basis, taken at opening and at closing.
struct TJobPriceBasis
{
    double fixedPrice = 0;
    int discountId = 0;
    double overheadPercent = 0;
    int payTypeId = 0;
    bool keeperDiscount = false;
    int payerId = 0;
};
// A fixed price without a discount rule that was not there at opening, or a changed
// overhead, pay type, keeper's discount or payer.
bool JobPriceBasisChanged(const TJobPriceBasis &opened, const TJobPriceBasis &now);

// Pay types 3, 6, 7 and 10 carry no overhead material.
bool JobPayTypeWithoutOverhead(int payTypeId);
// The overhead percent may be typed: not read-only, a pay type with overhead, and an open
// status (2 to 5).
bool JobOverheadEditable(int status, int payTypeId, bool readOnly);
// "A munkát fizető partner" is offered on a repair order for pay types 1 and 2, and for 3
// in the Slovak and Czech installations.
bool JobPayerGroupShown(bool repairOrderOwner, int payTypeId, const QString &countryCode);

enum class TJobClaimTab { None, Hyundai, Mercedes, FordOws, FordGwe };
// The claim tab of a warranty, liability or gatherer job by the main window's brand.
TJobClaimTab JobClaimTab(int payTypeId, bool hasGatherer, const QString &mainBrand, bool mercedesGroup,
                         bool owsClaim, bool hyundaiExport);

struct TJobDecisionButtons
{
    bool order = false, afterQuotation = false, deferred = false, rejected = false;
};
TJobDecisionButtons JobDecisionButtons(int status);

// The reason fields of a rejected or deferred job.
struct TJobStatusFields
{
    bool denialLabel = false, denialBox = false, rejectionText = false, deferral = false, printOnInvoice = false;
};
TJobStatusFields JobStatusFields(int status, bool xentryServiceMeasure);

// Every split amount of a liability job is 0.
bool JobWarrantySplitEmpty(const std::array<double, 8> &split);

// A manual fixed price may be below the calculated one by at most maxDiffPercent; a
// calculated or fixed price of 0 always passes.
bool JobFixedPriceWithinLimit(double calculatedNet, double fixedNet, double maxDiffPercent);
// The discounted fixed price stays at or above the menu price less the maximum discount.
bool JobDiscountAllowed(double menuFixedPrice, double maxDiscount, double fixedNet, double discount);

// The item buttons of the job editor for the focused item.
struct TJobItemState
{
    bool readOnly = false, listOpen = false, listEmpty = true;
    int jobStatus = 0, originId = 3;
    int itemKind = 0, itemStatus = 0, itemNo = 0, bookId = 0, overheadBookId = 0, tempId = 0;
};
struct TJobItemButtons
{
    bool newItem = false, modify = false, view = false, remove = false, sign = false, prodTime = false;
};
TJobItemButtons JobItemButtons(const TJobItemState &s);

// What the job's write sends; ids of 0 and empty texts go as null where the server
// expects none.
struct TJobWriteValues
{
    int jobId = 0; // 0: a new job (INSERT_JOB)
    int workOrderId = 0, bookingId = 0, originId = 3, statusId = 0;
    QString campaignCode;
    int workTypeId = 0, instrumentId = 0, payTypeId = 0, discountId = 0;
    double discount = 0, fixedPrice = 0, fixedPriceVat = 0, overheadPercent = 0;
    QString description;
    double itemNo = 0;
    // 0 when no service category is chosen.
    int jobTypeId = 0, bmiCategoryId = 0;
    // Position of the experience type, -1 when none is chosen.
    int experienceIndex = -1;
    bool hidePrintItems = false, useLabourMultiplier = false;
    int payerId = 0, exportType = 0;
    bool discountToOwner = false;
    QDate deferredDate;
    int denialReasonId = 0, deferredReasonId = 0;
    bool rejectionShown = false;
    QString rejectionReason;
    bool repairPaused = false;
    bool rejectedToInvoice = false;
    std::array<double, 8> split{};
    QString classification, productLine;
    // The XENTRY defect key, sent as the claim type when no claim panel is shown.
    bool defectKeyShown = false;
    QString defectKey;
    // The parameters of the claim tab shown, in their order (none when no tab shows).
    TJobParams claimParams;
};
// "INSERT_JOB" for a new job, else "UPDATE_JOB".
QString JobWriteProcedure(const TJobWriteValues &v);
TJobParams JobWriteParams(const TJobWriteValues &v);

} // namespace qiro::repairorder

namespace qiro::repairorder {

// The split of a repair order's labour between workers by percent (the workshop's rules,
// which the labour catalogue's group mode shares).
using qiro::workshop::JobSplitOpen;
using qiro::workshop::JobSplitPreset;
using qiro::workshop::JobSplitRowRefusal;

} // namespace qiro::repairorder

namespace qiro::repairorder {

// Ids sent in batches whose comma-separated text stays at or under maxChars characters.
QList<QList<int>> JobIdBatches(const QList<int> &ids, int maxChars = 1999);
QString JobIdList(const QList<int> &ids);

} // namespace qiro::repairorder

namespace qiro::repairorder {

// An item row drawn in the warning style: a part without an article, or a stock article
// not issued yet (status below 7) whose free stock is below its quantity or whose
// quantity is 0.
bool JobItemRowWarned(int kind, int articleId, bool stockArticle, int itemStatus, double freeStock, double quantity);

} // namespace qiro::repairorder

namespace qiro::repairorder {

// The warnings after a job change: 2000010 when the gross sum passes the estimate by the
// tolerance (-1: no warning), 1012427 when it passes the maximum price.
struct TJobPriceCheck
{
    double tolerancePercent = -1;
    bool tenderValue = false;
    int payTypeId = 0, status = 0;
    double grossSum = 0, estimate = 0, maxPrice = 0;
};
QList<int> JobPriceWarnings(const TJobPriceCheck &c);

// The labour-times program's ASSYST call: its arguments one by one, the payer's and the
// adviser's names single arguments without quotation marks.
QStringList JobAssystArguments(const QString &payer, const QString &workOrderNumber, const QString &km,
                               const QString &adviser);

// The message of a refusal of WRITE_FCJ_JOB: its text id (0: shown as the server says,
// -1: not one of its refusals).
int JobFcjWriteErrorTextId(int errorCode);

} // namespace qiro::repairorder
