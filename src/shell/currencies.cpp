// Currencies, exchange rates and amount helpers of the global data module. Rates come
// from the server's rate functions; a missing rate is 0 with a message, and the caller
// decides whether to stop.

#include "shell/datamod.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "rpc/rpcdataset.h"
#include "shell/shellmessages_p.h"

#include <QWidget>

using qiro::detail::ShowShellMessage;

// True when automatic rates are switched off, or when each of the four account parameters holds a
// number other than 0. The first parameter found at 0 is reported and ends the loop, so several
// gaps come to light one call at a time.
bool Tdata_mod::CheckAutoRateSettings()
{
    if (!GetSysParamFlag(QStringLiteral("aut_rate_enable")))
        return true;
    static const struct
    {
        const char *code;
        int textId;
    } accounts[] = {{"aut_rate_diff_in", 1005656},
                    {"aut_rate_diff_out", 1005657},
                    {"aut_rate_diff_in_s", 1005658},
                    {"aut_rate_diff_out_s", 1005659}};
    for (const auto &a : accounts) {
        if (GetSysParamInt(QString::fromLatin1(a.code)) != 0)
            continue;
        ShowShellMessage(GetLangText(a.textId, QString::fromLatin1(a.code)) + u' ' +
                         GetLangText(1005524, QStringLiteral("nincs beállítva!")));
        return false;
    }
    return true;
}

void Tdata_mod::GetCurrencyIsoCode(int currencyId, QString &isoCode)
{
    // The id is an integer: it goes into the text as digits only.
    isoCode = JsonToStrDef(
        queryValue({QStringLiteral("select iso_code from currency where currency_id = %1").arg(currencyId)},
                   QStringLiteral("iso_code")));
}

// The default country's code stands in for an id of 0 or below, which is not looked up, and for a
// lookup that brings back no code. Trimming comes before the empty test, so a code made up of
// spaces also falls back.
void Tdata_mod::GetCountryIsoCode(int countryId, QString &isoCode)
{
    isoCode.clear();
    if (countryId > 0)
        isoCode = JsonToStrDef(
                      queryValue({QStringLiteral("select iso_code from country_code where country_code_id = "
                                                 ":pcountry_code_id")},
                                 QStringLiteral("iso_code"),
                                 {{QStringLiteral("pcountry_code_id"), ftInteger, countryId}}))
                      .trimmed();
    if (isoCode.isEmpty())
        isoCode = m_defaultCountryData.country_code_iso_code;
}

// The day comes from the database clock (sysdate), not from the workstation. curr_date is compared
// as stored, so a row counts only when its time part is midnight.
bool Tdata_mod::HasRateForToday(int currencyId)
{
    const int count = JsonToIntDef(
        queryValue({QStringLiteral("select count(*) db from rate"),
                    QStringLiteral("where curr_date = trunc(sysdate) and currency_id = :pcurrency_id")},
                   QStringLiteral("db"), {{QStringLiteral("pcurrency_id"), ftInteger, currencyId}}));
    // Exactly one row passes. Two rates for the same currency and day give the message and false,
    // just as none does.
    if (count != 1)
        ShowShellMessage(GetLangText(1005867, QStringLiteral("Nincs beállítva a mai napra árfolyam!")));
    return count == 1;
}

bool Tdata_mod::HasRateOnDate(int currencyId, const QDate &date)
{
    const int count = JsonToIntDef(
        queryValue({QStringLiteral("select count(*) db from rate"),
                    QStringLiteral("where curr_date = trunc(:pdate) and currency_id = :pcurrency_id")},
                   QStringLiteral("db"),
                   {{QStringLiteral("pdate"), ftDate, QDateTime(date, QTime(0, 0))},
                    {QStringLiteral("pcurrency_id"), ftInteger, currencyId}}));
    if (count != 1)
        ShowShellMessage(GetLangText(1005867, QStringLiteral("Nincs beállítva a mai napra árfolyam!")));
    return count == 1;
}

// An invalid date stands for the server's current day, so the workstation's clock has no say in
// which rate is taken. The rate is returned even when it is 0; stopping is left to the caller.
double Tdata_mod::GetCurrencyRate(int currencyId, const QString &rateType, bool lessGood, const QDate &date,
                                  const QString &currencyName)
{
    const QDate day = date.isValid() ? date : GetServerDateTime().date();
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("akt_rate"));
    // The component is shared with other calls, so the parameters of the previous procedure have
    // to go before the new ones are set; leftovers would be sent along with this call.
    sp->Params().clear();
    const auto in = [sp](const QString &name, TFieldType type, const QVariant &value) {
        sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("PCURRENCY"), ftInteger, currencyId);
    in(QStringLiteral("pdate"), ftDate, QDateTime(day, QTime(0, 0)));
    in(QStringLiteral("ptype"), ftString, rateType);
    in(QStringLiteral("pinverse"), ftString, QStringLiteral("y"));
    // Without lessGood the parameter is still sent, but as null rather than as a "n".
    in(QStringLiteral("pless_good"), ftString, lessGood ? QVariant(QStringLiteral("y")) : QVariant());
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftFloat, qiro::ParamType::Output, {}};
    sp->ExecProc();
    const double rate = JsonToFloatDef(sp->ParamByName(QStringLiteral("result")).value);
    // An empty currencyName makes the call silent: the caller then learns of a missing rate only
    // from the 0.
    if (rate == 0 && !currencyName.isEmpty())
        ShowShellMessage(FormatB(
            GetLangText(1011346,
                        QStringLiteral("A(z) %s devizának nincs %s napra beállítva árfolyam. Kérem állítsa "
                                       "be a \"%s/%s\"  menüpontban!")),
            {currencyName, DateText(QDateTime(day, QTime(0, 0))),
             GetLangText(1000002, QStringLiteral("Törzsadatok")),
             GetLangText(1000107, QStringLiteral("Árfolyam"))}));
    return rate;
}

// Works like GetCurrencyRate but takes the date as given, without falling back to the server's
// day, so the caller must pass a valid one. A rate of 0 is reported on each call; there is no
// silent form.
double Tdata_mod::GetCountryCurrencyRate(const QDate &date)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("akt_rate_country"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pdate")) = {QStringLiteral("pdate"), ftDate, qiro::ParamType::Input,
                                                QDateTime(date, QTime(0, 0))};
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftFloat, qiro::ParamType::Output, {}};
    sp->ExecProc();
    const double rate = JsonToFloatDef(sp->ParamByName(QStringLiteral("result")).value);
    if (rate == 0)
        ShowShellMessage(FormatB(
            GetLangText(1011380,
                        QStringLiteral("A(z) ország alap devizának nincs %s napra beállítva árfolyam. "
                                       "Kérem állítsa be a \"%s/%s\"  menüpontban!")),
            {DateText(QDateTime(date, QTime(0, 0))), GetLangText(1000002, QStringLiteral("Törzsadatok")),
             GetLangText(1000107, QStringLiteral("Árfolyam"))}));
    return rate;
}

bool Tdata_mod::CheckCurrencyAndRate(int currencyId, double rate, QWidget *currencyControl)
{
    if (currencyId != 0 && rate != 0)
        return true;
    ShowShellMessage(GetLangText(1004536, QStringLiteral("Nincs minden adat megadva! !")));
    // The focus moves only when the currency itself is missing. With a currency chosen and a rate
    // of 0 it stays where it is.
    if (currencyId == 0 && currencyControl && currencyControl->isEnabled())
        currencyControl->setFocus();
    return false;
}

void Tdata_mod::FloatToSqlNumber(QString &text, double value) const
{
    // The program's float-to-text conversion writes the workstation's separator; the
    // database reads the one of its language settings.
    const QString &numeric = m_currentLanguageData.language_nls_numeric_character;
    // The first character of the language setting is the decimal separator. With ".," there and a
    // comma on the workstation, 1.5 is first written as "1,5" and then becomes "1.5".
    const QChar databaseSeparator = numeric.isEmpty() ? QChar(u'.') : numeric.at(0);
    text = AdvFormat(QStringLiteral("%g"), {value});
    text.replace(TFormatSettings::Current().DecimalSeparator, databaseSeparator);
}

// Returns the difference to add to the amount, not the rounded amount, so that the sum ends in 0
// or 5. 1232 gives -2 (1230), 1237 gives -2 (1235) and 1238 gives 2 (1240).
int Tdata_mod::CashRoundingAdjustment(int amount)
{
    const int r = amount % 10; // C++ keeps the sign of the amount
    switch (r < 0 ? -r : r) {
    case 1:
    case 2:
        return -r;
    case 3:
    case 4:
    case 6:
    case 7:
        // The target takes the sign of the amount, which keeps the rounding symmetric: for -1238 r
        // is -8, the next case returns -10 + 8 = -2, and the sum is -1240.
        return amount > 0 ? 5 - r : -5 - r;
    case 8:
    case 9:
        return amount > 0 ? 10 - r : -10 - r;
    // Last digits 0 and 5 need no adjustment.
    default:
        return 0;
    }
}
