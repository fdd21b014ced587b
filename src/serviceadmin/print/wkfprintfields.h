#pragma once
// The field keys of the repair-order print formats: the text each key prints, from the
// print header, the current rows of the print's data sets and the state of the copy
// being composed (copy caption and counter, labour categories, job or item row).

#include <QString>

struct THeadRec_Workform;
class TDataSet;

struct TWorkformPrintState
{
    const THeadRec_Workform *header = nullptr;
    TDataSet *jobs = nullptr, *workItems = nullptr, *printItems = nullptr, *prefixRow = nullptr;
    TDataSet *orderAccessories = nullptr, *accessoryCatalogue = nullptr;
    bool serviceCopy = false;
    QString copyCaption, copyCounterText;
    QString labourNames[3];
    double labourGross[3] = {0, 0, 0};
    bool labourSet[3] = {false, false, false};
    // True while a job row is added, false for a work item row.
    bool jobRowMode = false;
    int pageNumber = 1;
    // Session values the keys print.
    int currencyDecimals = 2;
    QString homeCurrencyName;
    bool barcodes = false, useKsh = false;
    double eurRate = 0;
    QString versionText, orderText, capitalSocial;
    QString serverDate;
    // The voucher number of the header (GetPrefixStr), read once per print.
    QString voucherNumber;
};

// The text of one key; "*ERR*" for a key that matches nothing (and for the keys that
// say so when empty).
QString WorkformFieldText(const TWorkformPrintState &state, const QString &key, int precision, int decimals);

// The work item's memo broken with LF CR so that no line runs past 90 characters.
QString BreakWorkItemMemo(const QString &memo);
