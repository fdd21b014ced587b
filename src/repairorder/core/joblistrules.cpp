/*
 * Decides from plain values how rows of the job and work-item lists are worded and coloured and
 * which of their buttons are enabled. The functions keep no state, so the caller has to gather
 * fresh values and call again after a change of row, focus or status. Colours are chosen first
 * match wins, with stock problems ahead of price checks. ShoppingListImportEnabled takes the
 * answer of the take-over rule as an argument instead of working it out itself.
 */
#include "repairorder/core/joblistrules.h"

#include "invoicing/core/pricecheckstyle.h"

#include <cmath>

namespace qiro::repairorder {

QString WorkItemStatusText(const TItemStatusInput &in, const std::function<QString(int)> &text)
{
    // An empty end status counts as "0", except for item type 8, where it stays empty.
    QString end = in.endStatus.trimmed();
    if (end.isEmpty() && in.itemType != 8)
        end = QStringLiteral("0");
    const QString name = in.statusName.trimmed();
    const bool workLine = in.itemType == 2 || in.itemType == 4 || in.itemType == 9;
    if (!in.hasArticle && workLine && in.status >= 4 && in.status <= 8) {
        QString result;
        if (in.itemType == 2) {
            // An end status other than 0, 1 or 2 is shown as it stands.
            result = end == u"0" ? text(1004587) : end == u"1" ? text(1004588) : end == u"2" ? text(1004589) : end;
        } else if (in.itemType == 4) {
            // Status 6 decides the text alone, whatever the end status says.
            if (in.status == 6)
                result = text(1004946);
            else
                result = end == u"0" ? text(1004587) : (end == u"1" || end == u"2") ? text(1004589) : end;
            if (in.status == 8)
                result += QStringLiteral(", ") + text(1004947);
        } else {
            result = name;
        }
        return result;
    }
    if (!in.hasArticle) {
        const QString endText = end == u"1" ? text(1004588) : end == u"2" ? text(1004589) : end;
        // Only an end text longer than one character is appended, so a bare code such as "0" never
        // shows behind the name.
        return endText.length() > 1 ? name + QStringLiteral(": ") + endText : name;
    }
    const QString base = (in.status == 4 || in.status == 5) && in.itemType != 8 ? text(1005454) : name;
    return end.length() > 1 ? base + QStringLiteral(": ") + end : base;
}

int DeadlineJobRow(const QList<TJobDeadline> &jobs)
{
    // Testing best < 0 lets the first job without a manual deadline win even with a sum of 0.
    int best = -1;
    double bestSum = 0;
    for (int i = 0; i < jobs.size(); ++i) {
        if (jobs.at(i).manual)
            continue;
        const double sum = jobs.at(i).days + jobs.at(i).hours;
        if (best < 0 || sum > bestSum) {
            best = i;
            bestSum = sum;
        }
    }
    return best;
}

int WorkItemRowStyle(const TItemStyleInput &in)
{
    // Parts that cannot be given out as they stand: no article, short free stock, no quantity.
    const bool shortStock = in.stored && in.hasArticle && in.status < 7 &&
                            (in.freeStock < in.quantity || in.quantity == 0);
    // These checks come before the pay type, so a stock problem is coloured on jobs of every pay
    // type.
    if ((in.itemType == 1 && !in.hasArticle) || shortStock || (in.category != 0 && in.quantity == 0))
        return 25;
    if (in.jobPayType != 1 && in.jobPayType != 2 && in.jobPayType != 4)
        return 0;
    if (in.itemType == 1)
        return qiro::invoicing::PriceCheckStyle(in.verify);
    if (in.itemType == 4 && in.hasRegisterPrice && in.netValue < in.registerPrice)
        return 70;
    return 0;
}

int IssueItemRowStyle(const TIssueItemStyleInput &in)
{
    // Rounding to 12 decimals drops floating-point noise: 0.3 on hand against a quantity of 0.1 +
    // 0.2 differs by about -5.6e-17, which becomes 0 and isn't short stock.
    if (std::round((in.onHand - in.quantity) * 1e12) / 1e12 < 0 || !in.stockRight)
        return 43;
    if (in.nullPriceFlag && in.price == 0)
        return 148;
    if (in.jobPayType != 1 && in.jobPayType != 2 && in.jobPayType != 4)
        return 0;
    return qiro::invoicing::PriceCheckStyle(in.verify);
}

bool OrderTakeOverEnabled(bool modify, int jobId, int jobStatus, int jobOrigin)
{
    return modify && jobId > 0 && jobStatus < 9 && jobOrigin != 1 && jobOrigin != 2 && jobOrigin != 6;
}

bool ShoppingListImportEnabled(bool modify, int workOrderId, int jobId, int status, bool orderTakeOver)
{
    // With a current job the order's status isn't looked at; orderTakeOver alone decides, so it
    // must belong to that same job.
    return modify && workOrderId > 0 && (jobId > 0 ? orderTakeOver : status <= 8);
}

TListButtons ListButtons(const TListButtonsInput &in)
{
    TListButtons b;
    const int js = in.jobStatus;
    // With the job list focused the item values are never read.
    if (in.jobGridFocused) {
        b.modify = in.modify && in.jobId > 0 && in.status <= 8 && in.activeJobId == 0 &&
                   (js < 9 || (js >= 15 && js <= 17));
        // A job whose items are at work stays.
        b.remove = in.modify && in.status <= 8 && in.jobRows &&
                   (js < 4 || ((js == 4 || js == 5) && in.itemsInWork == 0) || js >= 15);
        return b;
    }
    const TWorkItemRow &item = in.item;
    const bool subcontract = item.itemType == 4;
    const bool overheadLine = item.itemNo == 0 && item.onOverheadBook;
    const bool changePart = in.autoChangePart && item.changePart;
    // A subcontracted line depends on its own status alone: it stays modifiable at any order or
    // job status until it reaches 6.
    b.modify = in.modify && in.itemRows &&
               ((in.status < 9 && js <= 5 && !subcontract) || (subcontract && item.status != 6)) && !overheadLine &&
               !changePart;
    // The item's own rules are the deletion's; its buyer order is asked about only then.
    const bool ownJob = in.jobOrigin == 3 || in.jobOrigin == 4 || (in.jobOrigin == 1 && in.campaignItem);
    // The callback answers yes at once, so working out the button's state never waits for an
    // answer about the buyer order.
    b.remove = in.modify && in.status < 9 && in.jobRows && js <= 5 && in.itemRows && ownJob &&
               WorkItemDeletable(item, true, in.autoChangePart, [] { return true; });
    return b;
}

TDivideButtons JobsToDivideButtons(const TDivideButtonsInput &in)
{
    TDivideButtons b;
    // Without rows everything else keeps its default: no Enter button, guarantee and own account
    // off.
    b.payerButtonsVisible = in.listHasRows;
    if (!in.listHasRows)
        return b;
    // Customer, gatherer, guarantee, insurance, liability and accounting voucher answer to
    // the pay type of the same number.
    for (int kind : {1, 2, 3, 4, 5, 11})
        if (in.jobPayType == kind)
            b.defaultKind = kind;
    const int pt = in.jobPayType;
    // Pay type 10 enables this button too, although it has no default kind in the loop above.
    b.guarantee = in.modify && (pt == 3 || pt == 10) && (in.warrantyInUse || in.warrantyCustomerInUse);
    b.ownAccount = in.modify && pt != 5 && (in.workOrderPayType == 6 || in.ownAccountVouchers);
    return b;
}

} // namespace qiro::repairorder
