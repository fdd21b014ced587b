#pragma once
// The checks the main menu makes when the accounting menu is built: whether the user
// may log in to accounting, whether the user is an accountant, whether the accounting
// year or VAT period should have been closed by now, and the amount display formats
// that follow the number of decimals of the accounting settings.

#include <QDate>
#include <QString>

class TZRpcClientDBSession;

namespace qiro::accounting {

// What the closing-date warnings of the main window show.
struct WarningsInput
{
    QDate today;             // the server's date
    QString kontyearLastDay; // "kontyear_last_day", "MMDD": last day of the accounting year
    QString kontyearChkDay;  // "kontyear_chk_day", "MMDD": from the day after it the last year counts
    int vatLastDay = 0;      // "VAT_last_day": from the day after it the last month counts
    QDate yearCloseDate;     // the accounting year's closing date (invalid: never closed)
    QDate vatCloseDate;      // the VAT period's closing date (invalid: never closed)
    bool notEnabledKonyvzarMessage = false; // flag "not_enabled_konyvzar_message"
    bool enableVatDateChk = false;          // flag "enable_VAT_date_chk"
};

struct WarningsResult
{
    // The dates the closing dates must have reached; invalid when the check did not run
    // (no VAT check, or a parameter that gives no date).
    QDate yearLimit;
    QDate vatLimit;
    bool yearDue = false;         // the year-close date is before yearLimit
    bool vatDue = false;          // the VAT-close date is before vatLimit
    bool yearLabelsShown = false; // `Warnings2Label` and `DateZLabel2`
    bool panelShown = false;      // `warnings_panel` (filling the client area; the logo hidden)
};

// Year check: after the check day of this year the year-close date must have reached
// the last day of last year's accounting year, up to the check day that of the year
// before. VAT check (with "enable_VAT_date_chk"): after the VAT day of this month the
// VAT-close date must have reached the last day of the previous month, up to the VAT
// day the last day of the month before that. A never-closed date is always before.
// Month and day of the "MMDD" texts must name a month; a day past the month's end
// means its last day (so "0229" works in every year). A VAT day below 1 skips the
// VAT check.
WarningsResult CheckAccountingWarnings(const WarningsInput &input);

// The amount display formats of the accounting settings.
struct AmountFormats
{
    QString decimals;     // as many "0" as decimals
    QString plain;        // "." and the decimals; empty without decimals
    QString grouped;      // ",##0." and the decimals
    QString signedFormat; // negatives in brackets (negative currency format 0) or with "-"
    QString mask;         // as many "#" as decimals
};
inline constexpr int DefaultAmountDecimals = 2; // "fillerek szama" when not set
// `decimals` below 0 counts as 0. `negCurrFormat` is the system's negative currency
// format (0: "(1)").
AmountFormats BuildAmountFormats(int decimals, int negCurrFormat);

// The accounting login check: UGYI_BEJELENTKEZHET_E with "pLOGIN_NAME" and
// "pUSER_NAME" on the accounting back end.
struct AccountingLoginCheck
{
    bool callSucceeded = false;
    int accountingUserId = -1; // "Result"; -1 refuses
    QString errorMessage;      // when the call failed: the text to show the user
    bool Passed() const { return callSucceeded && accountingUserId != -1; }
};
// Never raises: a database error gives a failed check whose message is "Hiba a tárolt
// eljárás végrehajtása során, a kapcsolódás sikertelen !" (text 9001267), two carriage
// returns and the error's text; the caller shows it.
AccountingLoginCheck CheckAccountingLogin(TZRpcClientDBSession *session, const QString &loginName,
                                          const QString &userName);

// Whether the user belongs to an accountant group ('fo_konyvelo' or 'Konyvelo').
// A failing query raises.
bool IsAccountant(TZRpcClientDBSession *session, int userId);

} // namespace qiro::accounting
