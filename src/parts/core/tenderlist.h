#pragma once
// The list of customer tenders: which data set (heads, lines, or quantities summed per
// buyer and part), the grid's columns, grouping and ordering a view asks for, and the filter
// text over the tender head `h`, its lines `b`, the article `a` and the customer `c`. Typed
// values reach the server only as the parameters named here.

#include <QList>
#include <QString>

namespace qiro::parts {

enum TTenderListMode
{
    tlmVoucher = 0,
    tlmBuyerPart = 1,
    tlmPartBuyer = 2
};

// "Alkatrész": parts tenders only; "Munkalap": the repair orders' tenders; "Mind": both.
enum TTenderListType
{
    tltParts = 0,
    tltRepairOrder = 1,
    tltAll = 2
};

enum TTenderListSet
{
    tlsHeads,
    tlsLines,
    tlsSums
};

struct TTenderListFilter
{
    bool byItems = true;
    int mode = tlmVoucher;
    int type = tltParts;
    int siteId = 0;
    // A chosen customer wins over the typed beginning of a name.
    int customerId = 0;
    QString customerText;
    // Lines and sums only: a chosen article, else a group, else the typed number pattern.
    int articleId = 0, artGroupId = 0;
    QString articlePattern;
    bool anywhere = false;
    // The brands the tender's prefix serves (and, for lines, the part's group).
    QList<int> brandIds;
    // The tender and work-order number range conditions, already built; empty: none.
    QString tenderRange, workOrderRange;
    // Validity: a from-date, a to-date, or one day when both are the same.
    bool validFrom = false, validTo = false, validDay = false;
    // Choose mode: the lines a voucher has taken over already are left out.
    bool excludeTaken = false;
};

struct TTenderListQuery
{
    TTenderListSet set = tlsHeads;
    QString sql;
    // Indexes into TenderListColumns(), in grid order.
    QList<int> columns;
    // The hidden key column: TENITEM_ID for lines, else TEN_ID.
    QString keyField;
};

struct TTenderListColumn
{
    const char *field;
    int textId;
    const char *caption;
};
// 0 part number, 1 description, 2 customer, 3 quantity, 4 unit, 5 net price, 6 discount,
// 7 number, 8 year, 9 serial, 10 valid to, 11 free stock, 12 item type, 13 work order.
const QList<TTenderListColumn> &TenderListColumns();

// Parameters: :psite always; :langid for lines and sums; :pcus, or :pcusname with the sort
// name :psort; :part, :pgroup or :partnumber (SupTenderArticleLike); :pbrand1..n for the
// brands; :pvalidfrom, :pvalidto or :pvalid (the one day).
TTenderListQuery TenderListSql(const TTenderListFilter &filter);

// The colour style of a tender line: 148 for a line without price where the prefix cares
// about prices, else the price check's verdict (1 → 70, 2 → 67, 3 → 73); 0 for none.
int TenderRowStyle(bool nullPriceFlag, double price, int verify);

} // namespace qiro::parts
