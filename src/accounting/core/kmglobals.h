#pragma once
// The settings every accounting window shares for the whole program run: the working
// year, the ledger currency's decimals and amount format, the locality version, the
// accounting switches read at the accounting start-up, and the translated posting-check
// messages and dimension captions. Main thread only. Qt Core only.

#include <QDateTime>
#include <QString>
#include <QStringList>

struct TAccountingGlobals
{
    // The accounting year that lists, period presets and chart-of-accounts lists use.
    int workingYear = 0;
    int workingMonth = 0, workingDay = 0;
    QDateTime programStart;
    // Decimals of the ledger currency ("fillerek szama").
    int ledgerDecimals = 2;
    // "." and as many "0" as decimals (empty for none).
    QString decimalSuffix;
    // ",##0.00;-,##0.00" (negatives in brackets with the negative currency format 0).
    QString amountFormat;
    QString localityVersion;
    bool istestsys = false;
    bool kont_dim_all_write = false;
    bool virtualis_nyito_hasznalat = false;
    bool nyito_egyenlegesitve = false;
    bool biz_sz = false;
    bool ikt_sz = false;
    bool jogc_ir = false;
    bool afa_kiegyenlites = false;
    // 21 posting-check messages and 36 dimension captions (index = dimension - 1).
    QStringList postingCheckMessages;
    QStringList dimensionCaptions;
};

// The one copy of the program run; the first use sets the working date from the clock.
TAccountingGlobals &KMGlobals();
// Sets the working year, month, day and start time from now (program start).
void KMInitGlobals(const QDateTime &now);

// The posting-check messages and dimension captions in the current language.
void LoadPostingCheckMessages();
inline constexpr int PostingCheckMessageCount = 21;
inline constexpr int DimensionCaptionCount = 36;
// The text the posting window shows for a posting-check result code: message n - 1 for
// 1 to 20, the missing-dimension message and the caption of dimension n - 100 above 100;
// empty for any other code.
QString PostingCheckText(int code);

// One value of an accounting dimension.
struct TDimenzioErtekRec
{
    int id = 0;
    QString value, name1, name2, separator;
};

// One screen of a dimension-based report.
struct TRiportScrRec
{
    int screenId = 0, mainType = 0;
    QString title, reportId, zenthoId;
};
