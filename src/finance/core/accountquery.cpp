/*
 * Turns the account window's criteria into the server's parameter document and into a readable
 * subtitle, and packs a chosen row into an object for the caller. The query and the subtitle are
 * built separately from the same criteria, so a change to how dates are capped must be made in
 * both. It keeps no state between calls.
 */
#include "finance/core/accountquery.h"

#include "base/jsondoc.h"

#include <QTime>

namespace {

// An empty list is wrapped like any other, so the array keys of the query are written even when
// nothing was selected.
QVariant aqArray(const QVariantList &values)
{
    QVariant array;
    JsonNewArrayOf(values, array);
    return array;
}

// An invalid date becomes the empty text, which stands for "no bound" in the query.
QString aqDay(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

QString AccountFilterText(const QString &typed)
{
    // Upper-casing comes before the cut because it can lengthen a text ("ß" becomes "SS"); cutting
    // first could let more than 30 characters through.
    return typed.trimmed().toUpper().left(30);
}

QString AccountToDateText(const QDate &day, const QDate &today, bool onlyBeforeToday)
{
    // If today is the 10th, the 9th is sent as a bound but the 10th gives the empty text. When
    // today itself is invalid the comparison is skipped and any valid day is sent.
    if (!day.isValid() || (onlyBeforeToday && today.isValid() && day >= today))
        return QString();
    // 0.9999 of a day after midnight, as the server's date arithmetic adds it.
    const QDateTime end(day, QTime(0, 0).addSecs(86391));
    // 86391 seconds after midnight is 23:59:51, so items stamped during the day fall within the
    // bound.
    return end.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

QVariant BuildAccountQuery(const TAccountQueryCriteria &c)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("types"), c.accountKind);
    JsonPut(doc, QStringLiteral("in_out"), c.debitCredit);
    JsonPut(doc, QStringLiteral("cash_settlement"), c.cashSettlement);
    JsonPut(doc, QStringLiteral("invoice_payable_flag"), c.payable);
    JsonPut(doc, QStringLiteral("bank_export"), c.bankExport ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("closed_opening_not"), QString());
    JsonPut(doc, QStringLiteral("kif"), c.settledToo ? 1 : 0);
    QVariantList ids, guids;
    // The partner selection has three exclusive forms, told apart by akt_cus: -2 for groups, 0 for
    // the ticked partners, otherwise the single partner or -1 for everyone. Groups switched on
    // with none chosen fall through to the other two.
    if (c.groupsOn && !c.groupIds.isEmpty()) {
        for (int id : c.groupIds)
            ids << id;
        // Group ids travel in the same cus_ids array as partner ids; only the -2 marks them as
        // groups.
        JsonPut(doc, QStringLiteral("akt_cus"), -2);
        JsonPut(doc, QStringLiteral("akt_cus_guid"), QString());
    } else if (c.partnerIds.isEmpty()) {
        // Either key is enough to count as a chosen partner. One known only by its guid is sent
        // with id 0 and that guid, while neither key gives -1 and "*".
        const bool chosen = c.customerId != 0 || !c.customerGuid.isEmpty();
        JsonPut(doc, QStringLiteral("akt_cus"), chosen ? c.customerId : -1);
        JsonPut(doc, QStringLiteral("akt_cus_guid"), chosen ? c.customerGuid : QStringLiteral("*"));
    } else {
        for (int id : c.partnerIds)
            ids << id;
        for (const QString &g : c.partnerGuids)
            guids << g;
        JsonPut(doc, QStringLiteral("akt_cus"), 0);
        JsonPut(doc, QStringLiteral("akt_cus_guid"), QString());
    }
    JsonPut(doc, QStringLiteral("cus_ids"), aqArray(ids));
    JsonPut(doc, QStringLiteral("cus_guids"), aqArray(guids));
    JsonPut(doc, QStringLiteral("rendsz"), AccountFilterText(c.registrationNumber));
    JsonPut(doc, QStringLiteral("karsz"), AccountFilterText(c.claimNumber));
    JsonPut(doc, QStringLiteral("szszs"), AccountFilterText(c.documentNumber));
    JsonPut(doc, QStringLiteral("mennytol"), c.amountFrom.ToDouble());
    JsonPut(doc, QStringLiteral("mennyig"), c.amountTo.ToDouble());
    JsonPut(doc, QStringLiteral("dev"), c.inCurrency);
    JsonPut(doc, QStringLiteral("ptizedes"), c.homeDecimals ? 90 : 9900);
    JsonPut(doc, QStringLiteral("dattol"), aqDay(c.dateFrom));
    // The upper dates are dropped from today on, unlike the payment deadline below, which passes
    // false because a deadline in the future is still a real bound.
    JsonPut(doc, QStringLiteral("datig"), AccountToDateText(c.dateTo, c.today, true));
    JsonPut(doc, QStringLiteral("vdatig"), AccountToDateText(c.referenceDate, c.today, true));
    QVariantList prefixes;
    for (const QString &p : c.prefixes)
        prefixes << p;
    JsonPut(doc, QStringLiteral("prefixes"), aqArray(prefixes));
    JsonPut(doc, QStringLiteral("self_site"), c.ownSiteOnly ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("fiz_tol"), aqDay(c.deadlineFrom));
    JsonPut(doc, QStringLiteral("fiz_ig"), AccountToDateText(c.deadlineTo, c.today, false));
    // These four keys are present only for a reconciliation; unlike the other switches they are
    // left out, not sent empty.
    if (c.reconciliation) {
        for (const char *key : {"switch_not", "must_show", "booking_datas", "all_notballanced"})
            JsonPut(doc, QLatin1String(key), QStringLiteral("y"));
    }
    return doc;
}

QString BuildAccountSubtitle(const TAccountQueryCriteria &c, const TAccountSubtitleTexts &t)
{
    const auto shown = [&](const QDate &d) { return d.toString(t.shortDateFormat); };
    // Follows the same rule as AccountToDateText with onlyBeforeToday, so the subtitle names today
    // exactly where the query sends no upper bound.
    const auto beforeToday = [&](const QDate &d) { return d.isValid() && (!c.today.isValid() || d < c.today); };
    QString s = t.partnerText + u' ';
    if (c.dateFrom.isValid())
        s += shown(c.dateFrom) + u'-';
    s += shown(beforeToday(c.dateTo) ? c.dateTo : c.today);
    s += u' ' + t.referenceOpen + QStringLiteral(" (");
    s += shown(beforeToday(c.referenceDate) ? c.referenceDate : c.today);
    s += u' ' + t.referenceClose + QStringLiteral(" ) ");
    s += u' ' + (c.settledToo ? t.settledToo : t.openOnly);
    // Deadlines are shown as typed, without the cap at today. With both ends set the text reads
    // from-to and deadlineBetween; with only the upper end it is the date and deadlineUpTo.
    if (c.deadlineFrom.isValid())
        s += u' ' + shown(c.deadlineFrom) + u'-';
    if (c.deadlineTo.isValid())
        s += u' ' + shown(c.deadlineTo) + u' ' + (c.deadlineFrom.isValid() ? t.deadlineBetween : t.deadlineUpTo);
    return s;
}

// Each key is written even when its field is 0 or empty, so readers can count on finding it. Both
// amounts leave Decimal here and become doubles.
QVariant AccountChoiceObject(const TAccountChoiceRow &r)
{
    QVariant o;
    JsonNewObject(o);
    JsonPut(o, QStringLiteral("rec_id"), r.accountId);
    JsonPut(o, QStringLiteral("inv_id"), r.invoiceId);
    JsonPut(o, QStringLiteral("customer_id"), r.customerId);
    JsonPut(o, QStringLiteral("doc_value"), r.value.ToDouble());
    JsonPut(o, QStringLiteral("account_type"), r.accountType);
    JsonPut(o, QStringLiteral("variable_symbol"), r.variableSymbol);
    JsonPut(o, QStringLiteral("doc_value_curr"), r.valueCurr.ToDouble());
    JsonPut(o, QStringLiteral("currency_code"), r.currencyCode);
    JsonPut(o, QStringLiteral("item_date"), r.itemDate);
    JsonPut(o, QStringLiteral("bizsz_str"), r.filingNumber);
    JsonPut(o, QStringLiteral("bizt_data"), r.insurerData);
    return o;
}
