/*
 * Turns the input of the work item search into one SQL statement and the list of its result
 * columns. BuildWfItemStatement() first collects conditions per level (workform w, job j, item i),
 * then the chosen catalogue fields, then sums and counts, and finally works out the tables and
 * joins by looking for aliases such as "lw." or "car." in the text gathered so far. The order of
 * the steps matters, because a later step reads what earlier ones wrote. The smaller functions
 * decide which fields may be combined and which voucher kinds the pay types stand for.
 */
#include "serviceadmin/core/wfitemcore.h"

#include "framework/sqlbuilders.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"

#include <QList>

#include <initializer_list>
#include <tuple>

namespace qiro::serviceadmin {

namespace {

// The text passes through EscapeSqlQuotes() before the outer quotes are added; the other way round
// the delimiters would go through it too.
QString wfQuote(const QString &text)
{
    return u'\'' + EscapeSqlQuotes(text) + u'\'';
}

// " and column = key" for one key, " and column in(k1,k2)" for several.
void wfCheckRule(QString &cond, const QString &column, const QStringList &keys)
{
    // No keys means no restriction, not an empty result.
    if (keys.isEmpty())
        return;
    // The keys must already be SQL text, from wfIntKeys() or wfQuotedKeys(). Keys 3 and 5 on
    // j.wkstat_id give " and j.wkstat_id in(3,5)". The leading " and " is exactly five characters,
    // which later code cuts off by count.
    if (keys.size() == 1)
        cond += QStringLiteral(" and ") + column + QStringLiteral(" = ") + keys.first();
    else
        cond += QStringLiteral(" and ") + column + QStringLiteral(" in(") + keys.join(u',') + u')';
}

QStringList wfIntKeys(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out;
}

QStringList wfQuotedKeys(const QStringList &keys)
{
    QStringList out;
    for (const QString &k : keys)
        out << wfQuote(k);
    return out;
}

// Callers pass some values unchecked, so it is AppendIntFilter() that decides whether a value adds
// a rule.
void wfIntRule(QString &cond, const QString &column, int value)
{
    AppendIntFilter(cond, value, QStringLiteral(" and "), column);
}

// The flag "contains" is true for texts looked for anywhere, such as descriptions, and false for
// codes and numbers.
void wfLike(QString &cond, const QString &column, const QString &text, bool contains)
{
    AppendLikeFilter(cond, QStringLiteral(" and "), text, column, contains);
}

QString wfLower(const QDate &d)
{
    return SqlDateLiteral(d) + u' ';
}

// 0.99999 of a day is 86399.136 seconds, so the bound lies in the last second of the day and times
// during the last day are still included.
QString wfUpper(const QDate &d)
{
    return SqlDateLiteral(d) + QStringLiteral(" + 0.99999 ");
}

// Each bound stands alone: with just one valid date the range stays open on the other side.
void wfDateRange(QString &cond, const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid())
        cond += QStringLiteral(" and ") + column + QStringLiteral(" >= ") + wfLower(from);
    if (to.isValid())
        cond += QStringLiteral(" and ") + column + QStringLiteral(" <= ") + wfUpper(to);
}

// Appends piece once.
void wfOnce(QString &list, const QString &piece)
{
    // This is a plain substring test, so the piece also counts as present when it is part of a
    // longer expression. The trailing comma in the pieces belongs to the match: "w.wkf_id," is not
    // found in "(w.wkf_id , null", where a blank comes first.
    if (!list.contains(piece))
        list += piece;
}

} // namespace

namespace {

bool wfAny(const QList<int> &fields, std::initializer_list<int> entries)
{
    for (int e : entries)
        if (fields.contains(e))
            return true;
    return false;
}

// Tells whether a chosen field rules out productive times beside it. Entry 22 (job_desc) lies
// between the two ranges and is left out, because the productive-time fields need it.
bool wfItemLevel(const QList<int> &fields)
{
    for (int f : fields)
        if ((f >= 13 && f <= 21) || (f >= 23 && f <= 32) || f == 38 || (f >= 54 && f <= 57))
            return true;
    return false;
}

// In the catalogue these are w_start, w_end, hours and prodtime_worker.
const std::initializer_list<int> wfProdtimeFields = {41, 42, 43, 53};
const std::initializer_list<int> wfOwsFields = {47, 48, 49};

} // namespace

// Drops the productive-time fields unless the selection suits them: job_desc chosen, no field from
// wfItemLevel(), no OWS field and item filters not locked. {0, 22, 41} comes back unchanged, while
// {0, 22, 23, 41} becomes {0, 22, 23}. The order of the remaining fields is kept.
QList<int> WfItemFieldsWithoutProdtimeConflict(const QList<int> &fields, bool itemFiltersLocked)
{
    if (!wfAny(fields, wfProdtimeFields))
        return fields;
    if (fields.contains(22) && !wfItemLevel(fields) && !wfAny(fields, wfOwsFields) && !itemFiltersLocked)
        return fields;
    QList<int> out;
    for (int f : fields)
        if (!wfAny({f}, wfProdtimeFields))
            out << f;
    return out;
}

// Entry 0 is required because the productive-time sum in the statement is computed from
// wkf.wkf_id, which that field brings into the outer select.
bool WfItemProdtimeSumAllowed(const QList<int> &fields)
{
    return fields.contains(0) && !wfItemLevel(fields) && !wfAny(fields, wfProdtimeFields) &&
           !wfAny(fields, wfOwsFields);
}

// Maps pay types to the kinds of voucher that can bill them; one pay type may switch on several.
// Pay type 5 sets customer, internal3 and internal6, while 4 sets just insurance. An empty list
// returns the struct with its own defaults.
TWfVoucherKinds WfVoucherKinds(const QList<int> &payTypes)
{
    TWfVoucherKinds k;
    if (payTypes.isEmpty())
        return k;
    const QString keys = wfIntKeys(payTypes).join(u',');
    // Looks for single characters in the joined key text, so the pay types are expected to be
    // one-digit numbers.
    const auto has = [&keys](const char *digits) {
        for (const char *c = digits; *c; ++c)
            if (keys.contains(QLatin1Char(*c)))
                return true;
        return false;
    };
    k.customer = has("15");
    k.insurance = has("4");
    k.internal3 = has("35");
    k.internal6 = has("657");
    k.delivery = has("2");
    return k;
}

// Returns early with NeedItemType or NoOutput, and then st.lines is empty, so the caller has to
// look at st.result before using the lines. The strings gathered here follow fixed conventions:
// conditions begin with " and ", list entries end with a comma, and both are cleaned up in the
// assembly at the end.
TWfItemStatement BuildWfItemStatement(const TWfItemSearchInput &in)
{
    TWfItemStatement st;
    // Becomes "(select distinct " when a value is computed per job or per workform instead of per
    // item.
    QString innerHead = QStringLiteral("(select ");
    QString outerTables = QStringLiteral("from ");
    QString groupBy = QStringLiteral("group by ");
    QString outerSelect, aggregates, innerSelect, outerJoins;
    QString wkfTables, jobTables, itemTables;
    QString wkfCond, jobCond, itemCond;
    // Shared by the issued quantity and the movement value, so both use the same movement type and
    // the same dates. {wstm} takes the date condition once it is known.
    const QString storeMoveSub = QStringLiteral("FROM storemove stm  WHERE stm.movetype_id = 19 {wstm} AND "
                                                "stm.witem_id = i.witem_id");
    QString storeMoveCond;
    const QString lang = QString::number(in.languageId);

    // Item conditions.
    wfCheckRule(itemCond, QStringLiteral("i.witype_id"), wfIntKeys(in.itemTypes));
    wfCheckRule(itemCond, QStringLiteral("i.wkstat_id"), wfIntKeys(in.itemStatuses));
    wfCheckRule(itemCond, QStringLiteral("i.cat_id"), wfIntKeys(in.categories));
    wfCheckRule(itemCond, QStringLiteral("i.book_id"), wfIntKeys(in.books));
    // A chosen part makes the article group irrelevant. The group rule uses the alias a, which
    // later brings in the article table.
    if (in.partId > 0)
        wfIntRule(itemCond, QStringLiteral("i.art_id"), in.partId);
    else
        wfIntRule(itemCond, QStringLiteral("a.artgroup_id"), in.artgroupId);
    // The number counts only while its input is shown, so a value left in a hidden box does not
    // filter.
    if (in.invPartShown && !in.invPartnumber.trimmed().isEmpty())
        itemCond +=
            QStringLiteral(" and i.inv_partnumber like ") + wfQuote(in.invPartnumber.trimmed() + u'%');
    wfIntRule(itemCond, QStringLiteral("i.skill_id"), in.skillId);
    wfLike(itemCond, QStringLiteral("i.labour_code"), in.labourCode, false);
    wfLike(itemCond, QStringLiteral("i.description"), in.itemDesc, true);
    // A worker takes precedence over a worker group.
    if (in.workerId > 0)
        wfLike(itemCond, QStringLiteral("witem_worker( I.witem_id,I.witype_id )"),
               QString::number(in.workerId), true);
    else if (in.workerGroupId > 0)
        wfLike(itemCond, QStringLiteral("witem_worker_type(I.witem_id,I.witype_id)"),
               QString::number(in.workerGroupId), true);
    // The subcontractor filters also fix the item type to 4, here and for the invoice text below.
    if (in.alvId > 0) {
        wfLike(itemCond, QStringLiteral("witem_alvcus(I.witem_id, I.witype_id )"), QString::number(in.alvId),
               true);
        itemCond += QStringLiteral(" and i.witype_id = 4");
    }
    if (!in.alvInvoiceText.trimmed().isEmpty()) {
        wfLike(itemCond, QStringLiteral("witem_alv_inv(I.witem_id, I.witype_id)"), in.alvInvoiceText, true);
        itemCond += QStringLiteral(" and i.witype_id = 4");
    }
    {
        // The second argument 'y' asks for the issue date. trunc removes the time of day before
        // the comparison with the bounds.
        const QString fn = in.invoiceByIssueDate
                               ? QStringLiteral("trunc(witem_end_invoice_date(i.witem_id,'y'))")
                               : QStringLiteral("trunc(witem_end_invoice_date(i.witem_id))");
        wfDateRange(itemCond, fn, in.invoiceFrom, in.invoiceTo);
    }

    // Voucher kinds and job conditions.
    wfCheckRule(jobCond, QStringLiteral("j.worktype_id"), wfIntKeys(in.workTypes));
    // Any one of the four bounds is enough to change how the pay types are used below.
    const bool voucherDates = in.voucherFrom.isValid() || in.voucherTo.isValid() ||
                              in.invoiceFrom.isValid() || in.invoiceTo.isValid();
    TWfVoucherKinds kinds;
    // Without voucher dates the pay types filter the jobs directly. With dates they choose voucher
    // kinds instead, and no condition on j.wptype_id is written.
    if (!voucherDates)
        wfCheckRule(jobCond, QStringLiteral("j.wptype_id"), wfIntKeys(in.payTypes));
    else
        kinds = WfVoucherKinds(in.payTypes);
    const auto flag = [](bool on) { return on ? QStringLiteral("'y'") : QStringLiteral("''"); };
    // The five flags are positional arguments of work_item_netto, so their order must stay.
    // Voucher dates with pay type 4 alone give '','y','','',''.
    const QString kindText = flag(kinds.customer) + u',' + flag(kinds.insurance) + u',' +
                             flag(kinds.internal3) + u',' + flag(kinds.internal6) + u',' +
                             flag(kinds.delivery);
    wfCheckRule(jobCond, QStringLiteral("j.wkstat_id"), wfIntKeys(in.jobStatuses));
    wfCheckRule(jobCond, QStringLiteral("j.orign_id"), wfIntKeys(in.origins));
    // These keys are texts, as are the campaign codes below, and need quotes, unlike the numeric
    // keys around them.
    wfCheckRule(jobCond, QStringLiteral("j.gwe_repair_data_type"), wfQuotedKeys(in.gweTypes));
    wfCheckRule(jobCond, QStringLiteral("j.bmi_category_id"), wfIntKeys(in.bmiCategories));
    wfCheckRule(jobCond, QStringLiteral("j.job_type_id"), wfIntKeys(in.jobKinds));
    wfCheckRule(jobCond, QStringLiteral("j.campaign_code"), wfQuotedKeys(in.campaigns));
    // An OWS status also requires the job to appear in guar_temp_item.
    if (!in.owsStatuses.isEmpty()) {
        wfCheckRule(jobCond, QStringLiteral("j.ows_status_id"), wfIntKeys(in.owsStatuses));
        jobCond += QStringLiteral(" and j.job_id in (select distinct job_id from guar_temp_item) ");
    }
    wfLike(jobCond, QStringLiteral("j.description"), in.jobDesc, true);
    wfLike(jobCond, QStringLiteral("j.menucode"), in.fcjCode, false);

    // Workform conditions.
    {
        // Status 7 is not compared with w.wkstat_id; it stands for reserved workforms and gets a
        // term of its own.
        QStringList keys;
        bool reserved = false;
        for (int s : in.statuses) {
            if (s == 7)
                reserved = true;
            else
                keys << QString::number(s);
        }
        const QString keyTerm =
            keys.isEmpty() ? QString() : QStringLiteral("w.wkstat_id in(") + keys.join(u',') + u')';
        const QString reservedTerm =
            QStringLiteral(" w.wkstat_id <= 4 and wk_status_reserved(w.wkf_id, w.wkstat_id) is not null ");
        // Statuses 2 and 7 give ( w.wkstat_id in(2) or w.wkstat_id <= 4 and
        // wk_status_reserved(...) is not null ). The outer brackets keep the "or" from weakening
        // the other conditions; inside them "and" already binds more tightly.
        if (!keyTerm.isEmpty() && reserved)
            wkfCond += QStringLiteral(" and  ( ") + keyTerm + QStringLiteral(" or ") + reservedTerm +
                       QStringLiteral(" ) ");
        else if (!keyTerm.isEmpty())
            wkfCond += QStringLiteral(" and ") + keyTerm;
        else if (reserved)
            wkfCond += QStringLiteral(" and ") + reservedTerm;
    }
    // A positive key is a certain site, a negative one means the site of the session, and 0 leaves
    // the site open.
    if (in.siteShown) {
        if (in.siteKey > 0)
            wkfCond += QStringLiteral(" and w.site_id = ") + QString::number(in.siteKey);
        else if (in.siteKey < 0)
            wkfCond += QStringLiteral(" and w.site_id = ") + QString::number(in.sessionSite);
    }
    if (!in.plate.trimmed().isEmpty())
        wkfCond += QStringLiteral(" and c.lic_plate_num like ") + wfQuote(in.plate.trimmed() + u'%');
    wfLike(wkfCond, QStringLiteral("w.own_order_no"), in.ownOrder, false);
    if (!in.vin.trimmed().isEmpty())
        wkfCond += QStringLiteral(" and c.vin_number like ") + wfQuote(in.vin.trimmed() + u'%');
    wfLike(wkfCond, QStringLiteral("c.cartype_desc"), in.modelText, true);
    // The name is compared in upper case on both sides, so the spelling of the input does not
    // matter in that respect.
    if (!in.brandName.trimmed().isEmpty())
        wkfCond +=
            QStringLiteral(" and c.brand_id in (select brand_id from ncar_brand where upper(brand) = ") +
            wfQuote(in.brandName.trimmed().toUpper()) + u')';
    wfLike(wkfCond, QStringLiteral("c.modell"), in.model, true);
    // 0 is a valid class, so a negative number stands for no choice.
    if (in.vehicleClass >= 0)
        wkfCond += QStringLiteral(" and c.fajta = ") + QString::number(in.vehicleClass);
    wfLike(wkfCond, QStringLiteral("c.felszereltseg"), in.type, true);
    wfLike(wkfCond, QStringLiteral("c.kivitel"), in.design, true);
    wfIntRule(wkfCond, QStringLiteral("c.cartype_id"), in.fcjCarType);
    wfLike(wkfCond, QStringLiteral("c.motor_type"), in.motor, true);
    wfLike(wkfCond, QStringLiteral("c.product_date"), in.productYear, false);
    // Filters the payer or owner by one customer or, failing that, by customer groups. The column
    // must start with "c.", since that prefix is what later brings in the car table.
    const auto customerFilter = [&wkfCond](const char *column, int id, const QList<int> &groups) {
        if (id > 0) {
            wfIntRule(wkfCond, QLatin1String(column), id);
        } else if (!groups.isEmpty()) {
            // The rule is built in a string of its own so that its leading " and " can be cut with
            // mid(5): " and cl.custype_id = 3" becomes "cl.custype_id = 3" and can follow "where".
            QString rule;
            wfCheckRule(rule, QStringLiteral("cl.custype_id"), wfIntKeys(groups));
            wkfCond += QStringLiteral(" and (select count(*) from custype_link cl where ") + rule.mid(5) +
                       QStringLiteral(" and cl.deleted is null and cl.cus_id = ") + QLatin1String(column) +
                       QStringLiteral(") > 0");
        }
    };
    customerFilter("c.payer", in.payerId, in.payerGroups);
    customerFilter("c.owner", in.ownerId, in.ownerGroups);
    if (in.hasNumber) {
        // With any of these dates set, the years of the number range are passed as 0 and the dates
        // take over their part. The voucher dates are not in the list.
        const bool anyDate = in.creFrom.isValid() || in.creTo.isValid() || in.arrivedFrom.isValid() ||
                             in.arrivedTo.isValid() || in.closeFrom.isValid() || in.closeTo.isValid() ||
                             in.limitFrom.isValid() || in.limitTo.isValid() || in.invoiceFrom.isValid() ||
                             in.invoiceTo.isValid();
        Tdata_mod::BuildRangeConditions(wkfCond, QStringLiteral(" and "), QStringLiteral("w.wkf_prefix"),
                                        QStringLiteral("w.wkf_year"), QStringLiteral("w.wkf_serial"),
                                        in.numberFrom.prefix, in.numberTo.prefix,
                                        anyDate ? 0 : in.numberFrom.year, anyDate ? 0 : in.numberTo.year,
                                        in.numberFrom.serial, in.numberTo.serial);
    }
    // This is a finished SQL condition without a leading " and ".
    if (!in.brandCondition.isEmpty())
        wkfCond += QStringLiteral(" and ") + in.brandCondition;
    wfIntRule(wkfCond, QStringLiteral("w.advisor"), in.foreman);
    wfLike(wkfCond, QStringLiteral("w.damage_no"), in.damage, false);
    wfLike(wkfCond, QStringLiteral("w.guar_request"), in.guarRequest, false);
    // 0, 1 and 2 stand for yes, no and not filled in; other values add no condition.
    if (in.waiter == 0)
        wkfCond += QStringLiteral(" and w.waiter_indicator = 'Y'");
    else if (in.waiter == 1)
        wkfCond += QStringLiteral(" and w.waiter_indicator = 'N'");
    else if (in.waiter == 2)
        wkfCond += QStringLiteral(" and w.waiter_indicator IS NULL");
    wfDateRange(wkfCond, QStringLiteral("w.cre_date"), in.creFrom, in.creTo);
    wfDateRange(wkfCond, QStringLiteral("w.car_arrived"), in.arrivedFrom, in.arrivedTo);
    wfDateRange(wkfCond, QStringLiteral("w.close_date"), in.closeFrom, in.closeTo);
    wfDateRange(wkfCond, QStringLiteral("w.est_date"), in.limitFrom, in.limitTo);
    if (in.hasVoucherNumber) {
        const TWfNumber &n = in.voucherNumber;
        // Builds the same number condition for different column names. Prefix A, year 2024 and
        // serial 15 give roughly inv_prefix = 'A' and inv_year = 2024 and inv_serial = 15; empty
        // parts are left out. The trailing blank separates the text from the "OR" or bracket that
        // follows.
        const auto part = [&n](const char *prefixCol, const char *yearCol, const char *serialCol) {
            QString p;
            if (!n.prefix.trimmed().isEmpty())
                p = QLatin1String(prefixCol) + QStringLiteral(" = ") + wfQuote(n.prefix.trimmed()) + u' ';
            if (n.year != 0)
                p += (p.isEmpty() ? QString() : QStringLiteral(" and ")) + QLatin1String(yearCol) +
                     QStringLiteral(" = ") + QString::number(n.year) + u' ';
            if (n.serial != 0)
                p += (p.isEmpty() ? QString() : QStringLiteral(" and ")) + QLatin1String(serialCol) +
                     QStringLiteral(" = ") + QString::number(n.serial) + u' ';
            return p;
        };
        const QString inv = part("inv_prefix", "inv_year", "inv_serial");
        const QString intv = part("voucher_prefix", "voucher_year", "voucher_serial");
        const QString ship = part("shipment_prefix", "shipment_year", "shipment_serial");
        // Testing inv is enough: whether the text is empty depends on the number and not on the
        // columns, so the three conditions are empty or filled together. A shipment matches by its
        // own number or by that of the invoice it belongs to.
        if (!inv.isEmpty())
            wkfCond += QStringLiteral(" and w.wkf_id in ( select wkf_id from invoice where ") + inv +
                       QStringLiteral(" union select wkf_id from internal_voucher_head where ") + intv +
                       QStringLiteral(" union select wkf_id from shipment_head s where (") + ship +
                       QStringLiteral("OR s.inv_id in( select inv_id from invoice where ") + inv +
                       QStringLiteral(" )))");
    }
    // The bill dates choose the voucher kinds that count. With every kind off there is
    // no sub-select, and no repair order can match.
    {
        // If both date pairs are given, the item invoice dates win here and the voucher dates are
        // not used for this sub-select.
        const bool itemDates = in.invoiceFrom.isValid() || in.invoiceTo.isValid();
        const bool wkfDates = in.voucherFrom.isValid() || in.voucherTo.isValid();
        if (itemDates || wkfDates) {
            const QDate from = itemDates ? in.invoiceFrom : in.voucherFrom;
            const QDate to = itemDates ? in.invoiceTo : in.voucherTo;
            const auto bounds = [&from, &to](const char *column) {
                QString b;
                if (from.isValid())
                    b += QStringLiteral(" and ") + QLatin1String(column) + QStringLiteral(" >= ") +
                         wfLower(from);
                if (to.isValid())
                    b += QStringLiteral(" and ") + QLatin1String(column) + QStringLiteral(" <= ") +
                         wfUpper(to);
                return b;
            };
            QStringList subs;
            if (kinds.customer || kinds.insurance) {
                // With voucher dates proforma invoices are excluded; with item invoice dates they
                // are not.
                QString s =
                    itemDates ? QStringLiteral("select wkf_id from invoice where wkf_id is not null ")
                              : QStringLiteral("select wkf_id from invoice where proforma is null and wkf_id "
                                               "is not null ");
                // The issue date applies just to the item invoice dates; otherwise the performance
                // date is compared.
                s += bounds(itemDates && in.invoiceByIssueDate ? "create_date" : "perform_date");
                // With both kinds on, no insurance test is needed, because each invoice belongs to
                // one or the other.
                if (kinds.customer && !kinds.insurance)
                    s += QStringLiteral(" and insurance_id is null ");
                else if (kinds.insurance && !kinds.customer)
                    s += QStringLiteral(" and insurance_id is not null ");
                subs << s;
            }
            // Internal vouchers carry their pay type in the prefix table. One kind alone is
            // narrowed to pay type 3 or 6; with both on, the prefix is not tested.
            if (kinds.internal3 || kinds.internal6) {
                QString s =
                    QStringLiteral(" select wkf_id from internal_voucher_head ih where wkf_id is not null ") +
                    bounds("voucher_date");
                if (kinds.internal3 && !kinds.internal6)
                    s += QStringLiteral(" and (select p.wptype_id from prefix p where p.prefix_value = "
                                        "ih.voucher_prefix) = 3");
                else if (kinds.internal6 && !kinds.internal3)
                    s += QStringLiteral(" and (select p.wptype_id from prefix p where p.prefix_value = "
                                        "ih.voucher_prefix) = 6");
                subs << s;
            }
            if (kinds.delivery)
                subs << QStringLiteral("select wkf_id from shipment_head where wkf_id is not null ") +
                            bounds("create_date");
            if (subs.isEmpty())
                wkfCond += QStringLiteral(" and 1 = 0");
            else
                wkfCond += QStringLiteral(" and w.wkf_id in (") + subs.join(QStringLiteral(" union ")) + u')';
        }
    }

    // Store-movement condition.
    if (in.moveFrom.isValid())
        storeMoveCond += QStringLiteral(" and stm.move_date >= ") + wfLower(in.moveFrom);
    if (in.moveTo.isValid())
        storeMoveCond += QStringLiteral(" and stm.move_date <= ") + wfUpper(in.moveTo);
    // The replacement runs on a copy because the template is constant. Without movement dates the
    // token becomes empty and movements of any date are read.
    const QString storeMove = QString(storeMoveSub).replace(QStringLiteral("{wstm}"), storeMoveCond);

    // Output fields.
    const std::vector<TWfItemField> &catalogue = WfItemFields();
    const QList<int> &chosen = in.fields;
    // Records a column for the caller. Helper columns such as x.jobid go straight into the select
    // text without passing here, so the statement can return more columns than st.columns lists;
    // match them by name and not by position.
    const auto add = [&st](const QString &field, int captionId, const QString &caption, int width, bool right,
                           bool number, bool sum, bool count = false) {
        TWfItemColumn c;
        c.field = field;
        c.captionId = captionId;
        c.caption = caption;
        c.width = width;
        c.right = right;
        c.number = number;
        c.sum = sum;
        c.count = count;
        st.columns << c;
    };
    for (int entry : chosen) {
        // Unknown numbers are skipped without an error.
        if (entry < 0 || size_t(entry) >= catalogue.size())
            continue;
        const TWfItemField &f = catalogue[size_t(entry)];
        // Locked fields are left out silently while the item filters are locked.
        if (f.locked && in.itemFiltersLocked)
            continue;
        QString inner = QString::fromUtf8(f.inner);
        QString outer = QString::fromUtf8(f.outer);
        if (entry == 31) {
            // The worker is read differently for item types 1 and 2, so exactly one of them has to
            // be selected.
            if (in.itemTypes.size() != 1 || (in.itemTypes.first() != 1 && in.itemTypes.first() != 2)) {
                st.result = TWfItemStatement::NeedItemType;
                return st;
            }
            // The "lw." written for type 2 has wide effects: the steps below look for it to join
            // labour_worker, to use the worker's own time and to pass the worker to the value
            // functions.
            inner = in.itemTypes.first() == 2 ? QStringLiteral("lw.cus_link_id workerid,")
                                              : QStringLiteral("wfitem_workerid(i.witem_id) workerid,");
        }
        // The movement dates go in as date literals, as in the movement condition.
        if (entry == 32)
            inner = QStringLiteral("stm_move_date(i.witem_id, ") +
                    (storeMoveCond.isEmpty()
                         ? QStringLiteral("null, null, ")
                         : (in.moveFrom.isValid() ? SqlDateLiteral(in.moveFrom) : QStringLiteral("null")) +
                               QStringLiteral(", ") +
                               (in.moveTo.isValid() ? SqlDateLiteral(in.moveTo) + QStringLiteral(" +0.99999")
                                                    : QStringLiteral("null")) +
                               QStringLiteral(", ")) +
                    wfQuote(in.shortDateFormat + QStringLiteral(" hh24:mi")) +
                    QStringLiteral(" ) move_date,");
        if (entry == 13 || entry == 14) {
            // With locked item filters the voucher dates bound the end vouchers, otherwise the
            // item invoice dates do.
            const QDate from = in.itemFiltersLocked ? in.voucherFrom : in.invoiceFrom;
            const QDate to = in.itemFiltersLocked ? in.voucherTo : in.invoiceTo;
            // x.wptype_id exists in the inner query only if the pay type field (16) is chosen as
            // well.
            const QString payArg =
                chosen.contains(16) ? QStringLiteral("x.wptype_id") : QStringLiteral("Null");
            QString dates = from.isValid() ? u' ' + SqlDateLiteral(from) + QStringLiteral(", ")
                                           : QStringLiteral(" null, ");
            dates += to.isValid() ? SqlDateLiteral(to) + QStringLiteral(" + 0.99999, ")
                                  : (entry == 13 ? QStringLiteral(" null,") : QStringLiteral(" null, "));
            // {job_id} stays open here because fields still to come may add x.jobid; it is
            // resolved after the loop.
            if (entry == 13)
                outer = QStringLiteral(" wkf_end_vouchers_numbers(  wkf.wkf_id, ") + dates + payArg +
                        QStringLiteral(", Null{job_id}) end_inv_voucher,");
            else
                outer = QStringLiteral(" wkf_end_vouchers_dates(  wkf.wkf_id, ") + dates + payArg +
                        QStringLiteral(", Null, ") + wfQuote(in.shortDateFormat) +
                        QStringLiteral("{job_id}) end_inv_vou_date,");
        }
        outer.replace(QStringLiteral("{lang}"), lang);
        // These fields belong to a single job, so the job id is selected too and the grouping
        // keeps the jobs apart.
        if (entry == 42 || entry == 43 || entry == 53)
            wfOnce(outerSelect, QStringLiteral("x.jobid,"));
        if (entry == 53)
            wfOnce(groupBy, QStringLiteral("x.jobid,"));
        if (entry == 47 || entry == 48 || entry == 49)
            wfOnce(outerSelect, QStringLiteral("x.ows_status_id,"));
        innerSelect += inner;
        outerSelect += outer;
        const QString group = QString::fromUtf8(f.group);
        // The outer text is used after its tokens are replaced, so the group by expression matches
        // the selected one exactly.
        groupBy += group == QLatin1String("=") ? outer : group;
        // The test looks at the first character, so an unused catalogue text must be an empty
        // string and not a null pointer.
        if (*f.tables)
            outerTables += QString::fromUtf8(f.tables);
        if (*f.joins)
            outerJoins += (outerJoins.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ")) +
                          QString::fromUtf8(f.joins);
        // The outer join keeps jobs that have no campaign.
        if (entry == 44) {
            jobTables = QStringLiteral("callback_campaign_head cch,") + jobTables;
            jobCond += QStringLiteral(" and cch.campaign_code(+) = j.campaign_code");
        }
        // One field with the view mark is enough to set it for the whole statement.
        st.view = st.view || f.view;
        add(QString::fromLatin1(f.field), f.captionId, QString::fromUtf8(f.caption), f.width, f.number,
            f.number, entry == 43);
    }
    // OWS rule.
    if (outerSelect.contains(QLatin1String("x.ows_status_id"))) {
        // The outer query reads x.ows_status_id, so the inner one has to deliver it, and it has to
        // be grouped.
        wfOnce(innerSelect, QStringLiteral("j.ows_status_id,"));
        wfOnce(groupBy, QStringLiteral("x.ows_status_id,"));
    }
    // Customer rule.
    for (const auto &[alias, column, key] : {std::tuple{"customer_p", "car.payer", "p_cus_id"},
                                             std::tuple{"customer_o", "car.owner", "o_cus_id"},
                                             std::tuple{"customer_c", "car.contact_cus_id", "c_cus_id"}}) {
        const QString a = QLatin1String(alias);
        // A customer table is joined just for the roles whose alias a chosen field uses. The join
        // names a car column, and this makes the step for workform and vehicle below add those
        // tables.
        if (!outerSelect.contains(a + u'.'))
            continue;
        outerSelect += a + QStringLiteral(".cus_id ") + QLatin1String(key) + u',';
        outerTables += QStringLiteral("Customer ") + a + u',';
        outerJoins += (outerJoins.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ")) + a +
                      QStringLiteral(".cus_id(+) = ") + QLatin1String(column);
        groupBy += a + QStringLiteral(".cus_id,");
    }

    // Sums.
    const QString decimals = QString::number(in.currencyDecimals);
    // The quantity is the worker's invoiced time where labour_worker is read. Otherwise, articles
    // (type 1) are converted from their unit by artunit_quantity and other items use the stored
    // number.
    if (in.quantity) {
        innerSelect +=
            innerSelect.contains(QLatin1String("lw."))
                ? QStringLiteral("nvl(lw.inv_time, i.quantity) quantity,")
                : QStringLiteral("decode(i.witype_id, 1, artunit_quantity(i.art_id, i.art_unit_id, "
                                 "i.quantity, 1),i.quantity) quantity,");
        aggregates += QStringLiteral("sum(x.quantity) quantity,");
        add(QStringLiteral("quantity"), 1004095, QStringLiteral("Mennyiség"), 65, true, true, true);
    }
    // With movement dates the issued quantity is summed from the store movements instead of read
    // from the item. A movement without to_cus_link_id counts as negative: 5 issued and 2 taken
    // back give 3.
    if (in.complete) {
        if (innerSelect.contains(QLatin1String("lw.")))
            innerSelect += QStringLiteral("nvl(lw.inv_time, i.complete_quantity) complete_quantity,");
        else if (!storeMoveCond.isEmpty())
            innerSelect += QStringLiteral("( select sum(decode(stm.to_cus_link_id, null, -1, 1) * "
                                          "nvl(stm.quantity,0)) ") +
                           storeMove + QStringLiteral(") complete_quantity,");
        else
            innerSelect += QStringLiteral("decode(i.witype_id, 1, artunit_quantity(i.art_id, i.art_unit_id, "
                                          "i.complete_quantity, 1),i.complete_quantity) complete_quantity,");
        aggregates += QStringLiteral("sum(x.complete_quantity) complete_quantity,");
        add(QStringLiteral("complete_quantity"), 1004211, QStringLiteral("Kiadott"), 65, true, true, true);
    }
    // Uses the same sign rule as the issued quantity and multiplies by the purchase price of each
    // movement.
    if (in.stmValue) {
        innerSelect += QStringLiteral("(select sum(decode(stm.to_cus_link_id, null, -1, 1) * "
                                      "certifiedpurchprice(stm.storemove_id,null, null, null) * "
                                      "nvl(stm.quantity,0))") +
                       storeMove + QStringLiteral(") stm_value,");
        aggregates += QStringLiteral("sum(x.stm_value) stm_value,");
        add(QStringLiteral("stm_value"), 1011623, QStringLiteral("Kiadott alk.nyilv.áron"), 60, false, true,
            true);
    }
    // Price times quantity less discount: 1000 * 2 with 10 per cent off gives 1800. The currency
    // decimals are passed for the rounding. With labour_worker the worker's time replaces the
    // quantity.
    if (in.wkfValue) {
        innerSelect += (innerSelect.contains(QLatin1String("lw."))
                            ? QStringLiteral("round_c(akt_service_price(i.witem_id, 'y') * nvl(lw.inv_time, "
                                             "i.QUANTITY)  *(1-nvl(i.DISCOUNT,0)/100), ")
                            : QStringLiteral("round_c(akt_service_price(i.witem_id, 'y') * i.QUANTITY "
                                             "*(1-nvl(i.DISCOUNT,0)/100), ")) +
                       decimals + QStringLiteral(") item_value,");
        aggregates += QStringLiteral("sum(x.item_value) item_value,");
        add(QStringLiteral("item_value"), 1004923, QStringLiteral("Tétel érték"), 90, true, true, true);
    }
    // The value functions per workform need a closed period, so one bound alone falls back to
    // values per item.
    const bool bothVoucherDates = in.voucherFrom.isValid() && in.voucherTo.isValid();
    // Starts a call per workform and ends after a comma, ready for the last arguments. It writes
    // both dates without a test, so it may be used only when bothVoucherDates is true. It also
    // reads innerSelect at the moment of the call: worker, work type and pay type are passed if
    // already selected there, which splits the value in the same way as the rows.
    const auto valueHead = [&](const char *function) {
        QString h = QLatin1String(function) + (innerSelect.contains(QLatin1String("lw."))
                                                   ? QStringLiteral("(w.wkf_id , lw.cus_link_id, ")
                                                   : QStringLiteral("(w.wkf_id , null, "));
        h += SqlDateLiteral(in.voucherFrom) + QStringLiteral(", ") + SqlDateLiteral(in.voucherTo) +
             QStringLiteral(" + 0.99999,");
        h += !in.workTypes.isEmpty() || innerSelect.contains(QLatin1String("j.worktype_id"))
                 ? QStringLiteral("j.worktype_id,")
                 : QStringLiteral("null,");
        h += !in.payTypes.isEmpty() || innerSelect.contains(QLatin1String("j.wptype_id"))
                 ? QStringLiteral("j.wptype_id,")
                 : QStringLiteral("null,");
        return h;
    };
    const QString codes = wfQuote(in.itemTypeCodes);
    // The names made here (prefix plus _part, _lab and _other) must match the aliases written in
    // the aggregates.
    const auto splitColumns = [&](const char *prefix, int partId, const char *partCaption, int labId,
                                  const char *labCaption) {
        add(QLatin1String(prefix) + QStringLiteral("_part"), partId, QString::fromUtf8(partCaption), 90, true,
            true, true);
        add(QLatin1String(prefix) + QStringLiteral("_lab"), labId, QString::fromUtf8(labCaption), 90, true,
            true, true);
        add(QLatin1String(prefix) + QStringLiteral("_other"), 1003221, QStringLiteral("Egyéb"), 90, true,
            true, true);
    };
    if (in.invValue || in.margin) {
        // Acceptance is known per job, so the invoiced value is computed per job too. Several
        // items of one job then yield the same inner row, and distinct folds them so that the job
        // is not added once per item.
        if (in.accepted || in.margin) {
            innerHead = QStringLiteral("(select distinct ");
            // Left open after the flags; each use closes the brackets and adds its own item
            // condition.
            const QString sub = QStringLiteral("( select sum(work_item_netto(i.witem_id, NULL, ") + kindText;
            innerSelect += sub + QStringLiteral(")) from work_item i where i.job_id = j.job_id ) inv_value,");
            if (in.split)
                innerSelect += sub +
                               QStringLiteral(")) from work_item i where i.witype_id = 1 and i.job_id = "
                                              "j.job_id ) inv_part, ") +
                               sub +
                               QStringLiteral(")) from work_item i where i.witype_id = 2 and i.job_id = "
                                              "j.job_id ) inv_lab, ") +
                               sub +
                               QStringLiteral(")) from work_item i where i.witype_id not in(1,2) and "
                                              "i.job_id = j.job_id ) inv_other,");
        } else if (bothVoucherDates) {
            // The value covers the whole workform, so distinct is needed here for the same reason
            // as for jobs.
            innerHead = QStringLiteral("(select distinct ");
            const QString head = valueHead("work_form_netto");
            innerSelect += head + codes + QStringLiteral(") inv_value,");
            if (in.split)
                innerSelect += head + QStringLiteral("'P') inv_part, ") + head +
                               QStringLiteral("'L') inv_lab, ") + head + QStringLiteral("'HAC') inv_other,");
        } else {
            const bool withLw = innerSelect.contains(QLatin1String("lw."));
            innerSelect += (withLw ? QStringLiteral("work_item_netto(i.witem_id, lw.cus_link_id, ")
                                   : QStringLiteral("work_item_netto(i.witem_id, null, ")) +
                           kindText + QStringLiteral(") inv_value,");
            // A split is written only without labour_worker. An item goes to one of three columns
            // by type: one of type 4 worth 500 gives 0, 0 and 500.
            if (in.split && !withLw) {
                const QString fn = QStringLiteral("work_item_netto(i.witem_id, null, ") + kindText + u')';
                innerSelect +=
                    QStringLiteral("decode(i.witype_id, 1, ") + fn + QStringLiteral(", 0 ) inv_part, ") +
                    QStringLiteral("decode(i.witype_id, 2, ") + fn + QStringLiteral(", 0 ) inv_lab, ") +
                    QStringLiteral("decode(i.witype_id, 1,0,2,0 , ") + fn + QStringLiteral(" ) inv_other,");
            }
        }
        // The margin needs inv_value in the inner query even when the column itself was not asked
        // for, so the output is decided separately.
        if (in.invValue) {
            aggregates += QStringLiteral("sum(x.inv_value) inv_value,");
            add(QStringLiteral("inv_value"), 1011285, QStringLiteral("Számlázott"), 90, true, true, true);
            if (innerSelect.contains(QLatin1String("inv_part"))) {
                aggregates +=
                    QStringLiteral("sum(x.inv_part) inv_part,sum(x.inv_lab) inv_lab,sum(x.inv_other) "
                                   "inv_other,");
                splitColumns("inv", 1011683, "Alkatrész", 1011684, "Munka");
            }
        }
    }
    if (in.claim) {
        // The second argument chooses the portion: an empty text for the whole claim, and a letter
        // for each split column below.
        innerSelect += QStringLiteral("job_claimed(j.job_id, '') claim_value,");
        aggregates += QStringLiteral("SUM(x.claim_value) claim_value,");
        add(QStringLiteral("claim_value"), 1004177, QStringLiteral("Igényelt"), 90, true, true, true);
        if (in.split) {
            innerSelect += QStringLiteral("job_claimed(j.job_id, 'P') claim_part, job_claimed(j.job_id, 'L') "
                                          "claim_lab, job_claimed(j.job_id, 'O') claim_other,");
            aggregates +=
                QStringLiteral("SUM(x.claim_part) claim_part,SUM(x.claim_lab) claim_lab,SUM(x.claim_other) "
                               "claim_other,");
            splitColumns("claim", 1011683, "Alkatrész", 1011684, "Munka");
        }
    }
    if (in.accepted || in.margin) {
        // Also written for the margin alone, whose formula below reads x.accept_value.
        innerSelect += QStringLiteral("job_accepted(j.job_id, '') accept_value,");
        if (in.split) {
            innerSelect +=
                QStringLiteral("job_accepted(j.job_id, 'P') accept_part, job_accepted(j.job_id, 'L') "
                               "accept_lab, job_accepted(j.job_id, 'O') accept_other,");
            if (in.mercedes)
                innerSelect += QStringLiteral("job_accepted(j.job_id, 'D') accept_cost,");
        }
        // The accepted columns appear just when asked for; the margin uses the inner values
        // without showing them.
        if (in.accepted) {
            aggregates += QStringLiteral("SUM(x.accept_value) accept_value,");
            add(QStringLiteral("accept_value"), 1011641, QStringLiteral("Elfogadott"), 90, true, true, true);
            if (in.split) {
                aggregates += QStringLiteral("SUM(x.accept_part) accept_part,SUM(x.accept_lab) "
                                             "accept_lab,SUM(x.accept_other) accept_other,");
                splitColumns("accept", 1011683, "Alkatrész", 1011684, "Munka");
                if (in.mercedes) {
                    aggregates += QStringLiteral("SUM(x.accept_cost) accept_cost,");
                    add(QStringLiteral("accept_cost"), 1011447, QStringLiteral("Mellékköltség"), 90, true,
                        true, true);
                }
            }
        }
    }
    // A null from job_accepted fails this comparison as well, so such jobs drop out together with
    // those at 0.
    if (in.onlyAccepted)
        jobCond += QStringLiteral(" and job_accepted(j.job_id, '') <> 0 ");
    if (in.margin) {
        // Accepted minus invoiced: 800 accepted of 1000 invoiced gives -200.
        aggregates += QStringLiteral(" SUM(x.accept_value) - sum(x.inv_value) gar_margin,");
        add(QStringLiteral("gar_margin"), 2001424, QStringLiteral("Elfogadott"), 90, true, true, true);
        if (in.split) {
            aggregates +=
                QStringLiteral(" SUM(x.accept_part) - sum(inv_part) gar_margin_part, SUM(x.accept_lab) - "
                               "sum(inv_lab) gar_margin_lab, SUM(x.accept_other) - sum(inv_other) "
                               "gar_margin_other,");
            splitColumns("gar_margin", 1011683, "Alkatrész", 1011684, "Munka");
            if (in.mercedes) {
                // The extra cost has no invoiced counterpart, so nothing is subtracted from it.
                aggregates += QStringLiteral("SUM(x.accept_cost) gar_margin_cost,");
                add(QStringLiteral("gar_margin_cost"), 1011447, QStringLiteral("Mellékköltség"), 90, true,
                    true, true);
            }
        }
    }
    // Kept outside the blocks because the rebate repeats both expressions in full; an alias of the
    // same select list cannot be used there.
    QString revenueTerm, purchaseTerm;
    // The rebate is worked out from revenue and purchase value, so asking for it brings in both
    // columns even if they were not chosen.
    if (in.revenue || in.rabbat) {
        const bool withLw = innerSelect.contains(QLatin1String("lw."));
        if (bothVoucherDates) {
            innerHead = QStringLiteral("(select distinct ");
            const QString head = valueHead("work_form_netto");
            revenueTerm = head + codes + QStringLiteral(",'y')");
            innerSelect += revenueTerm + QStringLiteral(" arbevetel,");
            if (in.split) {
                innerSelect += head + QStringLiteral("'P','y') arbevetel_part,") + head +
                               QStringLiteral("'L','y') arbevetel_lab,") + head +
                               QStringLiteral("'HAC','y') arbevetel_other,");
                aggregates += QStringLiteral("sum(x.arbevetel_part) arbevetel_part,sum(x.arbevetel_lab) "
                                             "arbevetel_lab,sum(x.arbevetel_other) arbevetel_other,");
            }
        } else {
            innerSelect +=
                (withLw ? QStringLiteral("work_item_netto(i.witem_id, lw.cus_link_id, 'y','y','','','')")
                        : QStringLiteral("work_item_netto(i.witem_id, null, 'y','y','','','')")) +
                QStringLiteral(" arbevetel,");
            // Revenue split by item type is not available per worker, so with labour_worker just
            // the total is given.
            if (in.split && !withLw) {
                const QString fn = QStringLiteral("work_item_netto(i.witem_id, null, 'y','y','','','')");
                innerSelect += QStringLiteral("decode(i.witype_id, 1, ") + fn +
                               QStringLiteral(", 0 ) arbevetel_part, decode(i.witype_id, 2, ") + fn +
                               QStringLiteral(", 0 ) arbevetel_lab, decode(i.witype_id, 1,0,2,0 , ") + fn +
                               QStringLiteral(" ) arbevetel_other,");
                aggregates += QStringLiteral("sum(x.arbevetel_part) arbevetel_part, sum(x.arbevetel_lab) "
                                             "arbevetel_lab,sum(x.arbevetel_other) arbevetel_other,");
            }
        }
        aggregates += QStringLiteral("sum(x.arbevetel) arbevetel,");
        add(QStringLiteral("arbevetel"), 1003735, QStringLiteral("Árbevétel"), 90, true, true, true);
        // Tests the text written above, so the split columns are announced only if their
        // expressions exist.
        if (innerSelect.contains(QLatin1String("arbevetel_part")))
            splitColumns("arbevetel", 1011683, "Alkatrész", 1011684, "Munka");
    }
    if (in.purchase || in.rabbat) {
        const bool withLw = innerSelect.contains(QLatin1String("lw."));
        if (bothVoucherDates) {
            innerHead = QStringLiteral("(select distinct ");
            const QString head = valueHead("work_form_elabe");
            purchaseTerm = head + codes + u')';
            innerSelect += purchaseTerm + QStringLiteral(" elabe,");
            if (in.split) {
                innerSelect += head + QStringLiteral("'P') elabe_part,") + head +
                               QStringLiteral("'L') elabe_lab,") + head +
                               QStringLiteral("'HAC') elabe_other,");
                aggregates += QStringLiteral(
                    "sum(x.elabe_part) elabe_part,sum(x.elabe_lab) elabe_lab,sum(x.elabe_other) "
                    "elabe_other,");
            }
        } else {
            innerSelect +=
                (withLw ? QStringLiteral("work_item_elabe(i.witem_id, i.witype_id, lw.cus_link_id)")
                        : QStringLiteral("work_item_elabe(i.witem_id, i.witype_id, null)")) +
                QStringLiteral(" elabe,");
            if (in.split && !withLw) {
                const QString fn = QStringLiteral("work_item_elabe(i.witem_id, i.witype_id, null)");
                innerSelect += QStringLiteral("decode(i.witype_id, 1, ") + fn +
                               QStringLiteral(", 0 ) elabe_part, decode(i.witype_id, 2, ") + fn +
                               QStringLiteral(", 0 ) elabe_lab, decode(i.witype_id, 1,0,2,0 , ") + fn +
                               QStringLiteral(" ) elabe_other,");
                aggregates += QStringLiteral("sum(x.elabe_part) elabe_part, sum(x.elabe_lab) elabe_lab, "
                                             "sum(x.elabe_other) elabe_other,");
            }
        }
        aggregates += QStringLiteral("sum(x.elabe) elabe,");
        add(QStringLiteral("elabe"), 1003587, QStringLiteral("Besz. érték"), 90, true, true, true);
        if (innerSelect.contains(QLatin1String("elabe_part"))) {
            // The two ways of computing the purchase value carry different caption ids.
            if (bothVoucherDates)
                splitColumns("elabe", 1011685, "Alkatrész", 1011686, "Munka");
            else
                splitColumns("elabe", 1011683, "Alkatrész", 1011684, "Munka");
        }
    }
    if (in.rabbat) {
        innerSelect +=
            bothVoucherDates
                ? QStringLiteral("rabbat_percent(") + revenueTerm + QStringLiteral(" , ") + purchaseTerm +
                      QStringLiteral(" ) akt_rabbat,")
                : QStringLiteral("rabbat_percent(work_item_netto(i.witem_id, null, 'y','y','','',''), "
                                 "work_item_elabe(i.witem_id, i.witype_id) ) akt_rabbat,");
        // The rebate of a group is worked out from its summed revenue and purchase value, not by
        // adding the row percentages. For the same reason the column is not marked for a total.
        aggregates += QStringLiteral("rabbat_percent(sum(x.arbevetel), sum(x.elabe)) akt_rabbat,");
        add(QStringLiteral("AKT_RABBAT"), 1003512, QStringLiteral("Akt. rabbat"), 90, true, true, false);
    }

    // Counts.
    if (in.counts == 0) {
        // The counts below count inner rows, so they depend on the distinct that is put in front
        // of the inner select further down.
        wfOnce(innerSelect, QStringLiteral("w.wkf_id,"));
        aggregates += QStringLiteral("count(x.wkf_id) wkfcount,");
        add(QStringLiteral("wkfcount"), 1004926, QStringLiteral("Munkalapok száma"), 40, true, false, true,
            true);
    } else if (in.counts == 1) {
        wfOnce(innerSelect, QStringLiteral("j.job_id as jobid,"));
        aggregates += QStringLiteral("count(x.jobid) jobcount,");
        add(QStringLiteral("jobcount"), 1004925, QStringLiteral("Jobok száma"), 40, true, false, true, true);
    } else if (in.counts == 2) {
        // Field 29 already selects the item id under this name; the test avoids a second column
        // called witem_id.
        if (!innerSelect.contains(QLatin1String(" witem_id,")))
            innerSelect += QStringLiteral("i.witem_id witem_id,");
        aggregates += QStringLiteral("count(x.witem_id) itemcount,");
        add(QStringLiteral("itemcount"), 1004924, QStringLiteral("Tételek száma"), 40, true, false, true,
            true);
    }
    // Job rule and the "{job_id}" rule.
    if (innerSelect.contains(QLatin1String("job_desc"))) {
        // Two jobs can have the same description. Carrying the job id through the inner select,
        // outer select and grouping keeps them as separate rows.
        wfOnce(innerSelect, QStringLiteral("j.job_id as jobid,"));
        wfOnce(outerSelect, QStringLiteral("x.jobid,"));
        wfOnce(groupBy, QStringLiteral("x.jobid,"));
    }
    // Has to run after the steps above, which may still add x.jobid. The voucher functions then
    // receive the job as one more argument, or end without it.
    outerSelect.replace(QStringLiteral("{job_id}"), outerSelect.contains(QLatin1String("x.jobid"))
                                                        ? QStringLiteral(" ,x.jobid")
                                                        : QString());
    // Computed by a function per workform, narrowed to the job and worker if the query carries
    // them. An x.jobid written here is noticed by the job-id rule below, which adds it to the
    // grouping.
    if (in.prodtime && outerSelect.contains(QLatin1String("wkf.wkf_id"))) {
        outerSelect += QStringLiteral(" get_prod_time_of_workform(wkf.wkf_id, ") +
                       (innerSelect.contains(QLatin1String("jobid")) ? QStringLiteral("x.jobid,")
                                                                     : QStringLiteral("null,")) +
                       (outerSelect.contains(QLatin1String("x.workerid")) ? QStringLiteral("x.workerid")
                                                                          : QStringLiteral("null")) +
                       QStringLiteral(") prodtime,");
        add(QStringLiteral("prodtime"), 1004593, QStringLiteral("Produktív idő"), 40, true, true, false);
    }
    // Runs after the last change of innerHead, since a second distinct in the same select would be
    // invalid SQL.
    if (in.counts >= 0 && in.counts <= 2 && !innerHead.contains(QLatin1String("distinct")))
        innerSelect = QStringLiteral("distinct ") + innerSelect;
    // Outer workform and vehicle.
    if (outerSelect.contains(QLatin1String("wkf.")) || outerSelect.contains(QLatin1String("car.")) ||
        outerJoins.contains(QLatin1String("wkf.")) || outerJoins.contains(QLatin1String("car."))) {
        // The outer join to workform runs through x.wkf_id, so the inner query has to supply it.
        // The outer tables use the aliases wkf and car, the inner ones w and c.
        wfOnce(innerSelect, QStringLiteral("w.wkf_id,"));
        outerTables += QStringLiteral("workform wkf,");
        outerJoins += (outerJoins.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ")) +
                      QStringLiteral("wkf.wkf_id = x.wkf_id");
        // The vehicle is reached through the workform, so car is joined only inside this block.
        if (outerSelect.contains(QLatin1String("car.")) || outerJoins.contains(QLatin1String("car."))) {
            wfOnce(outerTables, QStringLiteral("car,"));
            outerJoins += QStringLiteral(" and car.car_id = wkf.car_id");
        }
    }
    // Productive-time join.
    if (innerSelect.contains(QLatin1String("pt."))) {
        wfOnce(innerSelect, QStringLiteral("j.job_id as jobid,"));
        jobTables = QStringLiteral("productive_times pt,") + jobTables;
        // With labour_worker the times must belong to the same worker, and jobs without such times
        // drop out. Otherwise the outer join keeps jobs without productive time.
        if (innerSelect.contains(QLatin1String("lw.")))
            jobCond += QStringLiteral(" and  pt.job_id = j.job_id  and  pt.cus_link_id = lw.cus_link_id ");
        else
            jobCond += QStringLiteral(" and  pt.job_id(+) = j.job_id ");
    }

    // Warranty condition.
    if (in.claim || in.accepted || in.margin || in.onlyAccepted || !in.owsStatuses.isEmpty()) {
        // With warranty dates the job must be on a warranty voucher of that period; without them
        // any row in guar_temp_item is enough.
        if (in.guarFrom.isValid() || in.guarTo.isValid()) {
            QString s = QStringLiteral(" and j.job_id in ( select distinct gi.job_id from guar_temp_head gh, "
                                       "guar_temp_item gi where gh.voucher_id = gi.voucher_id ");
            if (in.guarFrom.isValid())
                s += QStringLiteral(" and gh.voucher_date >= ") + wfLower(in.guarFrom);
            if (in.guarTo.isValid())
                s += QStringLiteral(" and gh.voucher_date <= ") + wfUpper(in.guarTo) + u' ';
            jobCond += s + QStringLiteral(" )");
        } else {
            jobCond += QStringLiteral(" and j.job_id in (select distinct job_id from guar_temp_item) ");
        }
    }

    // Tables of the inner query.
    const bool hasAggregates = !aggregates.isEmpty();
    // The article table is needed for the article group filter and for the unit field. The outer
    // join keeps items without an article.
    if (itemCond.contains(QLatin1String("a.artgroup_id")) ||
        innerSelect.contains(QLatin1String("a.store_unit_id"))) {
        itemTables += QStringLiteral("article a,");
        itemCond += QStringLiteral(" and a.art_id(+) = i.art_id");
    }
    // An item without a labour_worker row survives the three null tests, because the outer join
    // fills the missing row with nulls.
    if (innerSelect.contains(QLatin1String("lw.")) || itemCond.contains(QLatin1String("lw."))) {
        itemTables += QStringLiteral("labour_worker lw,");
        itemCond +=
            QStringLiteral(" and lw.witem_id(+) = i.witem_id and lw.invitem_id is null and lw.intvitem_id "
                           "is null and lw.shitem_id is null");
    }
    // The item tables come last in the from list, so no comma follows. Clearing the string
    // matters, as the next step takes it as the sign whether items take part.
    if (!itemCond.isEmpty() || innerSelect.contains(QLatin1String("i.")))
        itemTables += QStringLiteral("work_item i");
    else
        itemTables.clear();
    const bool mentionsJ = innerSelect.contains(QLatin1String("j."));
    // The job table is also needed when just items and workforms are used, because the job is the
    // link between them.
    if (!jobCond.isEmpty() || mentionsJ ||
        (innerSelect.contains(QLatin1String("i.")) &&
         (!wkfCond.isEmpty() || innerSelect.contains(QLatin1String("w."))))) {
        if (!jobTables.contains(QLatin1String("job j")))
            jobTables += QStringLiteral("job j");
        if (!itemTables.isEmpty()) {
            jobTables += u',';
            // With sums, the outer join keeps jobs that have no items.
            jobCond += QStringLiteral(" and j.job_id = i.job_id") +
                       (hasAggregates ? QStringLiteral("(+)") : QString());
        }
    }
    if (!wkfCond.isEmpty() || innerSelect.contains(QLatin1String("w."))) {
        wkfTables += QStringLiteral("workform w");
        if (!itemCond.isEmpty() || !jobCond.isEmpty() || mentionsJ) {
            wkfTables += u',';
            // The item conditions need a path to the workform even if nothing else mentions a job,
            // so the job table and its link are added here.
            if (!itemCond.isEmpty() && jobCond.isEmpty()) {
                jobTables = QStringLiteral("job j,");
                jobCond += QStringLiteral(" and j.job_id = i.job_id") +
                           (hasAggregates ? QStringLiteral("(+)") : QString());
            }
            // With sums, the link is an outer join, except when the jobs are restricted by a
            // "j.job_id in" list.
            if (!jobCond.isEmpty())
                wkfCond +=
                    QStringLiteral(" and w.wkf_id = j.wkf_id") +
                    (hasAggregates && !jobCond.contains(QLatin1String("j.job_id in")) ? QStringLiteral("(+)")
                                                                                      : QString());
            else if (mentionsJ)
                wkfCond += QStringLiteral(" and w.wkf_id = j.wkf_id");
        }
        // Vehicle filters are written into the workform conditions with the alias c, so their
        // presence there decides whether car is read.
        if (wkfCond.contains(QLatin1String("c."))) {
            wkfTables = QStringLiteral("car c,") + wkfTables;
            wkfCond += QStringLiteral(" and c.car_id = w.car_id");
        }
    }
    // Job-id and group rules.
    if (outerSelect.contains(QLatin1String("x.jobid"))) {
        // Catches any x.jobid that an earlier step put in the outer select without its
        // counterparts.
        wfOnce(innerSelect, QStringLiteral("j.job_id as jobid,"));
        wfOnce(groupBy, QStringLiteral("x.jobid,"));
    }
    // Functions such as those for the end vouchers take wkf.wkf_id and bring no group text of
    // their own.
    if (outerSelect.contains(QLatin1String("wkf.wkf_id")) && !groupBy.contains(QLatin1String("wkf.wkf_id")))
        groupBy += QStringLiteral("wkf.wkf_id,");

    // Assembly.
    if (outerSelect.isEmpty() && aggregates.isEmpty()) {
        // Neither a field nor a sum was chosen, so there is nothing to select.
        st.result = TWfItemStatement::NoOutput;
        return st;
    }
    // Without sums, equal result rows are folded by distinct.
    if (aggregates.isEmpty())
        outerSelect = QStringLiteral("distinct ") + outerSelect;
    st.hasCondition = !wkfCond.isEmpty() || !jobCond.isEmpty() || !itemCond.isEmpty();
    // Removes the trailing comma of a list. An empty list stays empty.
    const auto dropLast = [](QString s) {
        s = s.trimmed();
        return s.isEmpty() ? s : s.left(s.size() - 1);
    };
    // If sums follow, the comma stays, because it separates the fields from the aggregates on the
    // next line.
    if (!hasAggregates)
        outerSelect = dropLast(outerSelect);
    aggregates = dropLast(aggregates);
    innerSelect = dropLast(innerSelect);
    // Only the first filled condition loses its leading " and ", as it follows "where" directly.
    // The later ones keep theirs to join on, so the loop must stop after one, and the order must
    // match that of the lines below.
    for (QString *c : {&wkfCond, &jobCond, &itemCond})
        if (!c->isEmpty()) {
            *c = c->mid(5);
            break;
        }
    // If nothing was added to "group by", the whole clause is dropped.
    groupBy = groupBy.trimmed() == QLatin1String("group by") ? QString() : groupBy.left(groupBy.size() - 1);

    // Always 22 lines, with empty strings for the unused parts, so each part keeps its position.
    // outerTables keeps its trailing comma, because the inner query follows as the last entry of
    // the outer from list.
    st.lines = QStringList{QStringLiteral("select"),
                           outerSelect,
                           aggregates,
                           outerTables,
                           innerHead,
                           innerSelect,
                           QStringLiteral("from"),
                           wkfTables,
                           jobTables,
                           itemTables,
                           st.hasCondition ? QStringLiteral("where") : QString(),
                           wkfCond,
                           jobCond,
                           itemCond,
                           QStringLiteral(") x"),
                           outerJoins,
                           groupBy,
                           QStringLiteral(" "),
                           QStringLiteral(" "),
                           QStringLiteral(" "),
                           QStringLiteral(" "),
                           QStringLiteral(" ")};
    return st;
}

} // namespace qiro::serviceadmin
