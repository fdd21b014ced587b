// Invoice, deposit and cash checks that the invoice, credit-note, cash-document and
// deposit windows run before they write, and the compensation entry of the interest
// library. Amounts are doubles, shown without decimals.

#include "shell/datamod.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/procparams_p.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

using qiro::detail::AskShellQuestion;
using qiro::detail::ProcWriter;
using qiro::detail::ShowShellMessage;

namespace {

// The message texts below place their dates through this helper, so they follow one short format.
QString invoicechecksShortDate(const QDate &date)
{
    return qiro::detail::ShortDateText(date);
}

// Thousands separators, no decimals.
QString invoicechecksAmount(double value)
{
    // std::round takes halves away from zero, so 1234.5 is shown as 1235. The value is only
    // rounded for display; the checks compare the unrounded doubles.
    return qiro::AmountText(std::round(value), 0);
}

} // namespace

// Three checks run in turn: the date's place in the numbering, as the database sees it, then the
// distance between issue and performance date, then the distance from the server's date. The first
// refuses outright, the other two leave the decision to the user. skipTolerance leaves out the
// third check only. True means that the invoice may be written.
bool Tdata_mod::VerifyInvoiceDates(const QString &prefix, int invoiceId, bool skipTolerance,
                                   const QDate &invoiceDate, const QDate &performDate)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("verify_create_date"));
    // A QDateTime built from a valid date and an empty QTime stands at midnight, so the procedure
    // compares whole days.
    w.in(QStringLiteral("pdate"), ftDateTime, QDateTime(invoiceDate, QTime()))
        .in(QStringLiteral("pprefix"), ftString, prefix)
        .in(QStringLiteral("pyear"), ftDateTime, QDateTime(performDate, QTime()))
        .in(QStringLiteral("pinv_id"), ftInteger, qiro::detail::IdOrNull(invoiceId))
        .out(QStringLiteral("mindate"), ftDateTime)
        .out(QStringLiteral("maxdate"), ftDateTime);
    w.exec();
    const QDate minDate = w.dateTime(QStringLiteral("mindate")).date();
    const QDate maxDate = w.dateTime(QStringLiteral("maxdate")).date();
    // The procedure answers through its two dates: when both come back empty, the date fits. If
    // both are set, maxdate decides which message is shown.
    if (minDate.isValid() || maxDate.isValid()) {
        if (maxDate.isValid())
            ShowShellMessage(FormatB(GetLangText(1012771, QStringLiteral("A számla kelte nem lehet nagyobb, mint %s, "
                                                                         "mert ez a következo sorszámú számla "
                                                                         "dátuma.")),
                                     {invoicechecksShortDate(maxDate)}));
        else
            ShowShellMessage(FormatB(GetLangText(1011646, QStringLiteral("A számla kelte nem lehet kisebb, mint a "
                                                                         "legnagyobb számla kelte: %s")),
                                     {invoicechecksShortDate(minDate)}));
        return false;
    }
    // A parameter of 0 or less switches this question off. The distance counts in both directions:
    // with 8 allowed, a performance date 9 days before or after the issue date asks, one 8 days
    // away does not.
    const int allowedGap = GetSysParamInt(QStringLiteral("perform_create_date"));
    if (allowedGap > 0 && std::abs(invoiceDate.daysTo(performDate)) > allowedGap &&
        !AskShellQuestion(FormatB(GetLangText(1011798, QStringLiteral("A számla teljesítés és kiállítás dátuma "
                                                                      "több, mint %s nappal eltér. A számla "
                                                                      "felírható?")),
                                  {QString::number(allowedGap)})))
        return false;
    if (skipTolerance || !TNeighbourServices::IsNavOnlineInvoiceActive())
        return true;
    // The gap is measured against the server's date, so a wrong clock on the terminal doesn't
    // change the outcome. An id of 0 stands for a new invoice, another id for a modification, and
    // each has its own tolerance parameter.
    const int gap = int(std::abs(invoiceDate.daysTo(GetServerDateTime().date())));
    const int tolerance =
        GetSysParamInt(invoiceId == 0 ? QStringLiteral("nav_online_invoice_max_diff_invoice_issue_date")
                                      : QStringLiteral("nav_online_invoice_max_diff_invoice_modification_issue_date"));
    // A gap equal to the tolerance passes. With a tolerance of 1, an invoice dated yesterday goes
    // through, while one dated two days back has a gap of 2 and brings up the question. A
    // tolerance of 0 or less means no limit.
    if (tolerance <= 0 || tolerance >= gap)
        return true;
    // Both texts take the gap first and the tolerance second, because one FormatB call fills
    // whichever was chosen.
    const QString text =
        invoiceId == 0
            ? GetLangText(4300637, QStringLiteral("FIGYELEM! A számla kelte és a tényleges dátum különbsége (%d nap) "
                                                  "meghaladja a NAV Online Számla által előírt tolerált eltérést (%d "
                                                  "nap).%bEnnek ellenére el kívánja készíteni a bizonylatot?"))
            : GetLangText(4300638, QStringLiteral("FIGYELEM! A módosító okirat kelte és a tényleges dátum különbsége "
                                                  "(%d nap) meghaladja a NAV Online Számla által előírt tolerált "
                                                  "eltérést (%d nap).%bEnnek ellenére el kívánja készíteni a "
                                                  "bizonylatot?"));
    return AskShellQuestion(FormatB(text, {gap, tolerance}));
}

// True means that the date stays as it is: either its year is the current one, or the user was
// asked and declined to correct it.
bool Tdata_mod::ConfirmDateInCurrentYear(const QDate &date)
{
    // The session's year is the terminal's default year, or the central year when the
    // terminal has none; before the login has settled it, the calendar year stands in,
    // so that a terminal without a year of its own never asks about "year 0".
    int year = m_currentYear > 0 ? m_currentYear : m_iniValues.default_year;
    if (year <= 0)
        year = qiro::ClockToday().year();
    if (date.year() == year)
        return true;
    // The question is whether to correct the date, so a yes has to turn into false, which keeps
    // the caller from going on with the old date.
    return !AskShellQuestion(FormatB(GetLangText(1001413, QStringLiteral("A dátum éve (%s) eltér az aktuális évtől "
                                                                         "(%s)! Kijavítja a dátumot?")),
                                     {QString::number(date.year()), QString::number(year)}));
}

// Looks for another invoice with the same number from the same partner. True lets the caller go
// on, which includes the cases where there is nothing to compare: no edit, a blank number or no
// partner.
bool Tdata_mod::CheckInvoiceNumberUnique(QLineEdit *edit, int partnerId, int invoiceId, const QString &numberColumn,
                                         int captionTextId)
{
    const QString number = edit ? edit->text().trimmed() : QString();
    if (number.isEmpty() || partnerId == 0)
        return true;
    // The column name goes into the statement: only a plain column name is taken.
    static const QRegularExpression columnName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,29}$"));
    // An identifier can't be bound as a parameter, so it is pasted into the text and has to pass
    // this pattern first: a letter or underscore, then up to 29 letters, digits or underscores. A
    // mismatch throws instead of returning false, since the column comes from the calling code and
    // not from the user's input.
    if (!columnName.match(numberColumn).hasMatch())
        throw Exception(QStringLiteral("Invalid column name: %1").arg(numberColumn));
    QString condition = QStringLiteral("   AND {filing_prefix} = :filingprefix ");
    condition.replace(QStringLiteral("{filing_prefix}"), numberColumn);
    // The invoice being edited is excluded by its id, so saving it again doesn't collide with
    // itself. The id is bound as it is, 0 included: a NULL would make the <> comparison unknown
    // and the count 0. Customer records that share the partner's cus_cessnum count as the same
    // partner; where that column is NULL the join finds nothing, and the direct cus_id comparison
    // still applies.
    const int count = JsonToIntDef(queryValue(
        {QStringLiteral("select count(*) db from invoice i"),
         QStringLiteral(" where i.inv_id <> :pinv_id and i.inv_type_id in (3, 4, 7, 21, 6, 12, 14, 15, 86, 87)"),
         condition,
         QStringLiteral("   AND (i.cus_id = :akt_cus or i.cus_id in (select c2.cus_id from customer c1, customer c2"),
         QStringLiteral("        where c1.cus_id = :akt_cus and c2.cus_cessnum = c1.cus_cessnum))")},
        QStringLiteral("db"),
        {{QStringLiteral("filingprefix"), ftString, number},
         {QStringLiteral("akt_cus"), ftInteger, partnerId},
         {QStringLiteral("pinv_id"), ftInteger, invoiceId}}));
    if (count == 0)
        return true;
    ShowShellMessage(
        FormatB(GetLangText(1003561, QStringLiteral("Ez a %s már létezik!")), {GetLangText(captionTextId, QString())}));
    // In these localities, and with this interface switched on, the message above is only a
    // warning and the duplicate is accepted.
    if (m_localityVersion == QLatin1String("CZ") || m_localityVersion == QLatin1String("SK") ||
        CheckInterface(QStringLiteral("MotorligaInterface")))
        return true;
    // The edit can't be null here: a null edit gives an empty number, which has already returned
    // above.
    edit->setFocus();
    return false;
}

// Compares the amount with what the partner may still move in cash in the period. Above that, a
// user with the cashier_limit_enable right may confirm and continue, and others are refused.
bool Tdata_mod::CheckCashLimit(int partnerId, const QString &cashType, const QDate &date, double amount)
{
    const double limit = GetSysParamFloat(QStringLiteral("cash_limit"));
    // A cash_limit of 0 means that no limit is kept, and the database isn't asked.
    if (limit == 0)
        return true;
    // The period is the whole calendar month of the date: 2024-02-15 gives 2024-02-01 to
    // 2024-02-29. Adding a month to the first day and going back one day gets the month's length
    // right. For CZ the period shrinks to the single day.
    QDate from(date.year(), date.month(), 1), to = from.addMonths(1).addDays(-1);
    if (m_localityVersion == QLatin1String("CZ"))
        from = to = date;
    const bool newAccounting = IsNewAccounting();
    ProcWriter w(m_stpCommon.get(), newAccounting ? QStringLiteral("pkg_cash_document.get_cash_limit")
                                                  : QStringLiteral("get_cash_limit"));
    w.in(QStringLiteral("pcus_id"), ftInteger, partnerId)
        .in(QStringLiteral("pfromdate"), ftDateTime, QDateTime(from, QTime()))
        .in(QStringLiteral("ptodate"), ftDateTime, QDateTime(to, QTime()));
    // The two procedures take the cash type differently: the packaged one as a number, with J as 1
    // and everything else as 2, the older one as the letter itself.
    if (newAccounting)
        w.in(QStringLiteral("ptype"), ftInteger, cashType == QLatin1String("J") ? 1 : 2);
    else
        w.in(QStringLiteral("ptype"), ftString, cashType);
    w.out(QStringLiteral("result"), ftFloat);
    w.exec();
    const double allowance = w.number(QStringLiteral("result"));
    // The result is the part of the limit still free, not the limit. With a limit of 1,000,000 and
    // a result of 300,000, an amount of 300,000 passes and 300,001 does not; the turnover shown
    // below is then 700,000. The absolute value makes payments out count like payments in.
    if (std::abs(amount) <= allowance)
        return true;
    const QString turnover = FormatB(GetLangText(9000190, QStringLiteral("Eddigi pénzforgalom %s.Ft volt")),
                                     {invoicechecksAmount(limit - allowance)});
    if (HasRight(QStringLiteral("cashier_limit_enable"), false))
        return qiro::detail::AskShellOkCancel(
            FormatB(GetLangText(9000173, QStringLiteral("A partner átlépte a törvényben meghatározott havi %s- Ft "
                                                        "maximális készpénz forgalmat! Mégis felírja a "
                                                        "bizonylatot?")),
                    {invoicechecksAmount(limit)}) +
            QStringLiteral("\n\n") + turnover);
    // The refusal names the right that would have allowed the entry, so the user knows whom to
    // turn to.
    ShowShellMessage(
        FormatB(GetLangText(9000179, QStringLiteral("A partner átlépte a törvényben meghatározott havi %s- Ft "
                                                    "maximális készpénz forgalmat!")),
                {invoicechecksAmount(limit)}) +
        QStringLiteral("\n\n") + turnover + QStringLiteral("\n\n") +
        FormatB(GetLangText(9000180, QStringLiteral("Ilyen pénztár műveletet csak a „%s” jogosultsággal rendelkező "
                                                    "ügyintéző végezhet!")),
                {GetRightMemo(QStringLiteral("cashier_limit_enable"), QString(), 0, true)}));
    return false;
}

// Yields a parenthesised list ready to stand after an SQL "in". The two lists differ only in type
// 13, which is left out when deposit_with_vat is set.
void Tdata_mod::GetDepositInvTypeList(QString &text)
{
    text = GetSysParamFlag(QStringLiteral("deposit_with_vat"))
               ? QStringLiteral(" ( 1, 2, 5, 7, 8, 9, 10, 11, 22, 85 )")
               : QStringLiteral("     ( 1, 2, 5, 7, 8, 9, 10, 11, 13, 22, 85 )");
}

// Signs are ignored, so credit notes with negative values are measured alike. An offset equal to
// the invoice value passes: 1000 against 1000 is accepted, 1001 is not. Without the active NAV
// connection nothing is limited.
bool Tdata_mod::CheckDepositOffsetNavLimit(double invoiceValue, double offset)
{
    if (!TNeighbourServices::IsNavOnlineInvoiceActive() || std::abs(offset) <= std::abs(invoiceValue))
        return true;
    ShowShellMessage(QStringLiteral("A NAV Online rendszer korlátozása miatt a beszámítás értéke nagyobb, mint a "
                                    "számlaérték.\nCsökkentse a beszámított előleg értékét!"));
    return false;
}

// Keeps at most one current note of the form "label: date " in front of the text. The old note is
// taken out before the new one is added, so repeated calls don't pile notes up. When the two dates
// are equal, the old note just disappears.
void Tdata_mod::SetVatDateNote(QString &text, const QString &label, const QDate &documentDate, const QDate &vatDate)
{
    if (GetSysParamFlag(QStringLiteral("vat_date_in_head")))
        return;
    const QString dateFormat = TFormatSettings::Current().ShortDateFormat;
    const qsizetype at = text.indexOf(label);
    // The 3 covers the colon, the space after it and the space after the date. With the label VAT
    // and the format yyyy.MM.dd, 3 + 10 + 3 = 16 characters go, exactly "VAT: 2024.05.10 ". The
    // count relies on the written date being as long as the format string.
    if (at >= 0)
        text.remove(at, label.size() + dateFormat.size() + 3);
    if (documentDate != vatDate)
        text = label + QStringLiteral(": ") + invoicechecksShortDate(vatDate) + u' ' + text;
}

void Tdata_mod::EditSetVatDateNote(QLineEdit *edit, const QString &label, const QDate &documentDate,
                                   const QDate &vatDate)
{
    if (!edit)
        return;
    QString text = edit->text();
    SetVatDateNote(text, label, documentDate, vatDate);
    edit->setText(text);
}

// Books the entry, or removes it with deleteEntry, through KOMPENZAL_EXC. True needs a resultCode
// of 0. Codes 3 and 4 are set here for a wrong invoice kind and an empty document number, before
// the database is reached; other codes come from the procedure.
bool Tdata_mod::RegisterCompensation(const QString &documentNumber, const QString &note, const QString &invoiceKind,
                                     double amount, const QDate &date, const QString &partner,
                                     const QString &legalTitle, const QDate &settlementDate, bool deleteEntry,
                                     const QString &note2, int &resultCode)
{
    if (invoiceKind != QLatin1String("S") && invoiceKind != QLatin1String("V")) {
        resultCode = 3;
        return false;
    }
    if (documentNumber.isEmpty()) {
        resultCode = 4;
        return false;
    }
    try {
        ProcWriter w(m_stpCommon.get(), QStringLiteral("KOMPENZAL_EXC"));
        // Document number and note are cut to 30 and 60 characters, while the other texts go
        // through at full length.
        w.in(QStringLiteral("pbiz_szam"), ftString, documentNumber.left(30))
            .in(QStringLiteral("pmegjegyzes"), ftString, note.left(60))
            .in(QStringLiteral("paosszeg"), ftFloat, amount)
            .in(QStringLiteral("pcustomer"), ftString, partner)
            .in(QStringLiteral("pinv_tip"), ftString, invoiceKind)
            .in(QStringLiteral("pdatum"), ftDateTime, QDateTime(date, QTime()))
            .in(QStringLiteral("puser_id"), ftInteger, m_loggedUserData.id)
            .in(QStringLiteral("pjogcim"), ftString, legalTitle)
            .in(QStringLiteral("pkiegy_dat"), ftDateTime, QDateTime(settlementDate, QTime()))
            .in(QStringLiteral("ptorol"), ftString, qiro::detail::FlagOrNull(deleteEntry))
            .in(QStringLiteral("pmegjegyzes2"), ftString, note2)
            .out(QStringLiteral("result"), ftInteger);
        w.exec();
        resultCode = w.integer(QStringLiteral("result"));
    } catch (const EZClientDBError &e) {
        // Only database errors are caught and shown, with the message passed through HideSecrets
        // first. Other exceptions travel on to the caller. resultCode isn't assigned on this path,
        // so the return value alone tells of the failure.
        ShowShellMessage(GetLangText(1005455, QStringLiteral("Hiba a bizonylatszám képzésekor!")) + u' ' +
                         HideSecrets(e.Message()));
        return false;
    }
    return resultCode == 0;
}
