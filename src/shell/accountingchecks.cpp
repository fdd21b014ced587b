/*
 * Works out the closing-date warnings and amount formats from their arguments alone, and asks the
 * server about the accounting login and the accountant groups through the session passed in. No
 * state is kept between calls. The two server checks differ on failure: CheckAccountingLogin turns
 * an error into a result with a message, while IsAccountant lets the exception through.
 */
#include "shell/accountingchecks.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <algorithm>
#include <exception>

namespace qiro::accounting {

namespace {

// The date of an "MMDD" text in the year; a day past the month's end is its last day.
QDate dateOfMonthDay(const QString &mmdd, int year)
{
    // A text that is not four characters long, or names no month or a day below 1, gives an
    // invalid date, and the year check is then skipped.
    const QString text = mmdd.trimmed();
    if (text.size() != 4)
        return QDate();
    bool monthOk = false, dayOk = false;
    const int month = text.left(2).toInt(&monthOk);
    const int day = text.mid(2, 2).toInt(&dayOk);
    if (!monthOk || !dayOk || month < 1 || month > 12 || day < 1)
        return QDate();
    // The first of the month serves only to ask for the month's length: "0229" in 2023 gives
    // min(29, 28), so 28 February.
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

bool before(const QDate &closeDate, const QDate &limit)
{
    return !closeDate.isValid() || closeDate < limit;
}

} // namespace

WarningsResult CheckAccountingWarnings(const WarningsInput &in)
{
    WarningsResult out;
    if (!in.today.isValid())
        return out;
    const int year = in.today.year();
    const QDate checkDay = dateOfMonthDay(in.kontyearChkDay, year);
    const QDate lastYearEnd = dateOfMonthDay(in.kontyearLastDay, year - 1);
    // With last day "1231" and check day "0531", 1 June 2024 gives the limit 31 December 2023,
    // while 31 May 2024 still gives 31 December 2022. The older limit is worked out anew from the
    // text, because stepping lastYearEnd back a year would turn "0229" into 28 February even in a
    // leap year.
    if (checkDay.isValid() && lastYearEnd.isValid()) {
        out.yearLimit = in.today > checkDay ? lastYearEnd : dateOfMonthDay(in.kontyearLastDay, year - 2);
        out.yearDue = before(in.yearCloseDate, out.yearLimit);
    }
    if (in.enableVatDateChk && in.vatLastDay >= 1) {
        // With a VAT day of 20, 21 March 2024 gives the limit 29 February, and 20 March still
        // gives 31 January. A VAT day of 31 becomes 30 in April, so the later limit is not reached
        // within that month.
        const QDate monthStart(year, in.today.month(), 1);
        const QDate vatDay(year, in.today.month(), std::min(in.vatLastDay, monthStart.daysInMonth()));
        const QDate previousMonthEnd = monthStart.addDays(-1);
        out.vatLimit = in.today > vatDay ? previousMonthEnd : monthStart.addMonths(-1).addDays(-1);
        out.vatDue = before(in.vatCloseDate, out.vatLimit);
    }
    // The flag suppresses only the display; yearDue and vatDue keep their values.
    out.yearLabelsShown = out.yearDue && !in.notEnabledKonyvzarMessage;
    out.panelShown = (out.yearDue || out.vatDue) && !in.notEnabledKonyvzarMessage;
    return out;
}

AmountFormats BuildAmountFormats(int decimals, int negCurrFormat)
{
    // Two decimals give "00", ".00", ",##0.00" and "##", and the signed format ",##0.00;(,##0.00)"
    // or ",##0.00;-,##0.00". With none, plain is empty but grouped keeps its point.
    const int n = std::max(decimals, 0);
    AmountFormats f;
    f.decimals = QString(n, QLatin1Char('0'));
    f.plain = n > 0 ? QStringLiteral(".") + f.decimals : QString();
    f.grouped = QStringLiteral(",##0.") + f.decimals;
    f.signedFormat = negCurrFormat == 0 ? f.grouped + QStringLiteral(";(") + f.grouped + QStringLiteral(")")
                                        : f.grouped + QStringLiteral(";-") + f.grouped;
    f.mask = QString(n, QLatin1Char('#'));
    return f;
}

AccountingLoginCheck CheckAccountingLogin(TZRpcClientDBSession *session, const QString &loginName,
                                          const QString &userName)
{
    AccountingLoginCheck check;
    // Only the message is filled in. callSucceeded stays false and the user id -1, so Passed() is
    // false after any failure.
    auto fail = [&check](const QString &error) {
        check.errorMessage =
            FormatB(QStringLiteral("%s%b%b%s"),
                    {GetLangText(9001267, QStringLiteral("Hiba a tárolt eljárás végrehajtása során, a "
                                                         "kapcsolódás sikertelen !")),
                     error});
    };
    if (!session) {
        fail(QStringLiteral("No session"));
        return check;
    }
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session);
    sp.SetBackendName(QStringLiteral("accounting"));
    sp.SetStoredProcName(QStringLiteral("UGYI_BEJELENTKEZHET_E"));
    sp.ParamByName(QStringLiteral("pLOGIN_NAME")) = {QStringLiteral("pLOGIN_NAME"), ftString,
                                                     qiro::ParamType::Input, loginName};
    sp.ParamByName(QStringLiteral("pUSER_NAME")) = {QStringLiteral("pUSER_NAME"), ftString,
                                                    qiro::ParamType::Input, userName};
    try {
        sp.ExecProc();
    } catch (const Exception &e) {
        fail(e.Message());
        return check;
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return check;
    }
    check.callSucceeded = true;
    // A result that cannot be read as a number falls back to -1, which refuses the login although
    // the call itself succeeded.
    check.accountingUserId = JsonToIntDef(sp.ParamByName(QStringLiteral("Result")).value, -1);
    return check;
}

bool IsAccountant(TZRpcClientDBSession *session, int userId)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("select count(*) db from sm_functiongroup f, zsm_user_functiongroup u"),
              QStringLiteral("where f.sm_functiongroup_id = u.functiongroup_guid"),
              QStringLiteral("  and u.user_id = :puser_id"),
              QStringLiteral("  and f.functiongroup in ('fo_konyvelo', 'Konyvelo')")});
    qiro::Param *p = q.ParamByName(QStringLiteral("puser_id"));
    p->dataType = ftInteger;
    p->value = userId;
    q.Open();
    // count(*) without grouping always returns exactly one row, so the field can be read without
    // testing for an empty result.
    const int count = q.FieldByName(QStringLiteral("db"))->AsInteger();
    q.Close();
    return count > 0;
}

} // namespace qiro::accounting
