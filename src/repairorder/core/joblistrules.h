#pragma once
// The rules of the repair order's job and work-item lists that need no window: the status
// text and colour of a work item, the job whose deadline sets the expected end of work and
// when buyer orders may be taken over.

#include "repairorder/core/workformrules.h"

#include <QList>
#include <QString>

#include <functional>

namespace qiro::repairorder {

struct TItemStatusInput
{
    bool hasArticle = false;
    int itemType = 0, status = 0;
    // The trimmed ENDSTATUS and STATUSNAME of the row.
    QString endStatus, statusName;
};
// The text of the row's status; text gives a language text by its id.
QString WorkItemStatusText(const TItemStatusInput &in, const std::function<QString(int)> &text);

struct TJobDeadline
{
    double days = 0, hours = 0;
    bool manual = false;
};
// The row of the job whose deadline counts: the largest days plus hours among the jobs
// without a manual deadline, an earlier row keeping an equal sum; -1 without one.
int DeadlineJobRow(const QList<TJobDeadline> &jobs);

struct TItemStyleInput
{
    int itemType = 0, status = 0, category = 0, jobPayType = 0;
    // The server's price check of a part: -1, 1, 2 or 3, 0 without one.
    int verify = 0;
    bool hasArticle = false, stored = false;
    double quantity = 0, freeStock = 0;
    // A subcontracted line's net sale value against its net register price (when it has one).
    double netValue = 0, registerPrice = 0;
    bool hasRegisterPrice = false;
};
// The colour style of a work item row of the user's style sheet; 0 for the plain colours.
int WorkItemRowStyle(const TItemStyleInput &in);

struct TIssueItemStyleInput
{
    // Stock on hand of the item's source and the quantity the item takes.
    double onHand = 0, quantity = 0;
    bool stockRight = true;
    // A null-price flag of the voucher's prefix, and the item's sale price.
    bool nullPriceFlag = false;
    double price = 0;
    int jobPayType = 0, verify = 0;
};
// The colour style of an item of the parts issue voucher: short stock or a stock without
// the user's right first, then a missing sale price, then the server's price check on the
// pay types that are invoiced; 0 for the plain colours.
int IssueItemRowStyle(const TIssueItemStyleInput &in);

// "Rendelés átvétel": a buyer order goes onto the current job while the order may be
// changed and the job is below status 9 and of none of the origins 1, 2 and 6.
bool OrderTakeOverEnabled(bool modify, int jobId, int jobStatus, int jobOrigin);
// "Bevásárló lista import": on a saved order that may be changed, onto a new job while the
// order is below status 9, or onto the current job where buyer orders may be taken over.
bool ShoppingListImportEnabled(bool modify, int workOrderId, int jobId, int status, bool orderTakeOver);

// Modify and Delete of the job list or, while the item list has the focus, of the work items.
struct TListButtonsInput
{
    bool modify = false, jobGridFocused = true;
    int status = 0;
    bool jobRows = false, itemRows = false;
    int jobId = 0, jobStatus = 0, jobOrigin = 0;
    // The job's akt_job_id, and its items in work (status 8 or ordered, state 30).
    int activeJobId = 0, itemsInWork = 0;
    // The current item as the deletion judges it (its completed quantity as issued), and
    // whether it carries a campaign code.
    TWorkItemRow item;
    bool campaignItem = false;
    bool autoChangePart = false;
};
struct TListButtons
{
    bool modify = false, remove = false;
};
TListButtons ListButtons(const TListButtonsInput &in);

// The payer buttons beside the jobs still to divide, for the current row of that list.
struct TDivideButtonsInput
{
    bool modify = false;
    bool listHasRows = false;
    int jobPayType = 0;
    int workOrderPayType = 0;
    // The warranty and the warranty-customer kinds are in use on the order.
    bool warrantyInUse = false, warrantyCustomerInUse = false;
    // The order's prefix settings give own-account vouchers.
    bool ownAccountVouchers = false;
};
struct TDivideButtons
{
    bool payerButtonsVisible = false;
    // The payer kind whose button answers Enter; 0 for none.
    int defaultKind = 0;
    bool guarantee = false, ownAccount = false;
};
TDivideButtons JobsToDivideButtons(const TDivideButtonsInput &in);

} // namespace qiro::repairorder
