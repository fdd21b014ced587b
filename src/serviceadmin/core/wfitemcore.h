#pragma once
// The repair-order item statistics: the catalogue of output fields, and the statement
// built from the filters, fields, sums and counts as one SQL text over an inline view of
// the repair orders, their jobs and their items. No widgets: the window gathers the
// values, this builds the text and the result columns.
//
// Typed texts reach the statement only through the system's quoting routine (every
// apostrophe doubled), keys only as digits, dates only as formatted date literals.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qiro::serviceadmin {

// One output field of the catalogue; the entry number is its index.
struct TWfItemField
{
    const char *field;
    int captionId;
    const char *caption;
    int width;
    const char *inner;  // inner select piece
    const char *outer;  // outer select piece
    const char *group;  // group-by piece; "=" for the outer piece itself
    const char *tables; // outer tables
    const char *joins;  // outer join condition
    bool locked;        // left out while the item filters are locked
    bool view;          // makes "View" the result's action
    bool number = false;
};

const std::vector<TWfItemField> &WfItemFields();
// The catalogue text of an entry (its column caption; the customer columns' field name).
QString WfItemFieldText(int entry);
int WfItemFieldByText(const QString &text);

// A repair-order or voucher number as the server split it.
struct TWfNumber
{
    QString prefix;
    int year = 0;
    int serial = 0;
};

struct TWfItemSearchInput
{
    // Tab "Munkalap".
    QString plate, ownOrder, vin, modelText, brandName, model, type, design, motor, productYear;
    int vehicleClass = -1, fcjCarType = 0;
    bool hasNumber = false;
    TWfNumber numberFrom, numberTo;
    QList<int> statuses;
    int foreman = 0;
    QString damage, guarRequest;
    QDate creFrom, creTo, arrivedFrom, arrivedTo, closeFrom, closeTo, limitFrom, limitTo;
    bool hasVoucherNumber = false;
    TWfNumber voucherNumber;
    int payerId = 0, ownerId = 0;
    QList<int> payerGroups, ownerGroups;
    bool siteShown = false;
    int siteKey = 0, sessionSite = 0;
    int waiter = 3; // 0 yes, 1 no, 2 not said, 3 all
    QString brandCondition;

    // Tab "Job".
    QList<int> workTypes, payTypes, jobStatuses, origins, bmiCategories, jobKinds, owsStatuses;
    QStringList gweTypes, campaigns;
    QString jobDesc, fcjCode;
    bool onlyAccepted = false;

    // Tab "item".
    QList<int> itemTypes, itemStatuses, categories, books;
    int partId = 0, artgroupId = 0, skillId = 0, workerId = 0, workerGroupId = 0, alvId = 0;
    bool invPartShown = false;
    QString invPartnumber, labourCode, itemDesc, alvInvoiceText;
    QDate invoiceFrom, invoiceTo, voucherFrom, voucherTo, moveFrom, moveTo, guarFrom, guarTo;
    bool invoiceByIssueDate = false;

    // Outputs.
    QList<int> fields;
    bool itemFiltersLocked = false;
    bool quantity = false, complete = false, stmValue = false, wkfValue = false, invValue = false,
         claim = false, accepted = false, margin = false, revenue = false, purchase = false, rabbat = false,
         split = false, prodtime = false;
    int counts = 3; // 0 repair orders, 1 jobs, 2 items, 3 none
    QString itemTypeCodes;
    bool mercedes = false;
    int currencyDecimals = 2;
    int languageId = 1;
    QString shortDateFormat = QStringLiteral("yyyy.mm.dd.");
};

struct TWfItemColumn
{
    QString field;
    int captionId = 0;
    QString caption;
    int width = 90;
    bool right = false;
    bool number = false; // ",##0.00;-,##0.00"
    bool sum = false;    // footer and group sums
    bool count = false;  // a count: sums as ",##0;-,##0"
};

struct TWfItemStatement
{
    enum Result
    {
        Ready,
        NoOutput,     // no field and no sum
        NeedItemType, // the worker field without exactly one of part and labour
    };
    Result result = Ready;
    QStringList lines; // the 22 lines of the statement
    bool hasCondition = false;
    bool view = false;
    QList<TWfItemColumn> columns;
    QString sql() const { return lines.join(u'\n'); }
};

// The productive-time fields (41, 42, 43, 53) stand only beside the job description
// (22) and without job- or item-level fields, OWS fields or locked item filters: the
// chosen fields without them when they conflict, else the fields as chosen.
QList<int> WfItemFieldsWithoutProdtimeConflict(const QList<int> &fields, bool itemFiltersLocked);
// "Prod.idő" needs the repair-order number (0) and none of those fields.
bool WfItemProdtimeSumAllowed(const QList<int> &fields);

// Builds the statement; without any condition line 10 is empty (the caller asks).
TWfItemStatement BuildWfItemStatement(const TWfItemSearchInput &in);

// The voucher kinds that a bill-date search counts, from the checked pay types:
// customer invoices, insurance invoices, internal vouchers of pay type 3 and of 6,
// delivery notes.
struct TWfVoucherKinds
{
    bool customer = true, insurance = true, internal3 = true, internal6 = true, delivery = true;
};
TWfVoucherKinds WfVoucherKinds(const QList<int> &payTypes);

} // namespace qiro::serviceadmin
