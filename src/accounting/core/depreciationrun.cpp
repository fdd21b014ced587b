/*
 * Works out the depreciation of one asset for one run and returns it as a list of named calls with
 * their parameters, without running them itself. DepreciateAsset() builds a TAssetRun, whose
 * outcome() first lets prepare() find the period and the movement row to continue from. Then
 * calculate() asks the amount function for the accounting and tax amounts, caps them and adds the
 * movement call. Outside a trial it also adds the calls for the card head and the accessories.
 * These steps share the members of TAssetRun, so their order matters and an object serves for one
 * run.
 */
#include "accounting/core/depreciationrun.h"

#include "accounting/core/assetrules.h"

#include <QDateTime>

#include <cmath>

// Takes a date, a date-time or text, and gives a null day for whatever it cannot read.
QDate DepreciationDay(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QDate();
    // Only the first ten characters count, so a time part is dropped: "2023-05-01T00:00:00" gives
    // 1 May 2023.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(text.left(10), QStringLiteral("yyyy.MM.dd"));
    return d;
}

namespace {

// A missing or non-numeric field reads as 0. The map's keys are case-sensitive: the head has
// "NETTO", the movement rows "netto".
double num(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toDouble();
}

QDate day(const QVariantMap &row, const char *field)
{
    return DepreciationDay(row.value(QString::fromLatin1(field)));
}

// An empty day sorts before every other one, as the empty date-time value 0 does.
bool later(const QDate &a, const QDate &b)
{
    if (!a.isValid())
        return false;
    // A valid day is later than a null one, and two null days are not later than each other. The
    // callers use this to skip dates that are not set.
    return !b.isValid() || a > b;
}

// A null day becomes a null parameter, a valid one a date-time at midnight.
QVariant dayValue(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// The movement values of one row: the reference row's, or the head's for an asset without
// movements.
struct TReference
{
    double yearly = 0, accumulated = 0, taxYearly = 0, taxAccumulated = 0, net = 0, taxNet = 0, consNet = 0,
           consYearly = 0, consAccumulated = 0;
};

// Holds references to the caller's asset, settings and amount function, so it must not outlive
// them. A second outcome() on the same object would add to the totals and calls of the first.
class TAssetRun
{
public:
    TAssetRun(const TDepreciationAsset &a, const TDepreciationRunSettings &r, const TDepreciationAmount &f)
        : asset(a), run(r), amount(f), head(a.head)
    {
        id = head.value(QStringLiteral("ID")).toLongLong();
        gross = num(head, "BRUTTO");
        net = num(head, "NETTO");
        taxNet = num(head, "TNETTO");
        residual = num(head, "MARADVERT");
        reserve = num(head, "fejl_tartertek");
        inUse = day(head, "uzhely_dat");
        booked = day(head, "ut_ecs");
    }

    TDepreciationOutcome outcome()
    {
        prepare();
        // A null start is how prepare() says there is nothing to depreciate. calculate() reads the
        // last key, so the key list must not be empty.
        if (start.isValid() && !asset.keys.isEmpty())
            calculate();
        result.depreciatedUpTo = run.trial ? QDate() : periodEnd;
        return result;
    }

private:
    const QVariantMap &row(int i) const { return asset.items.at(i); }
    bool hasRow() const { return cursor >= 0 && cursor < asset.items.size(); }
    double rowNum(const char *field) const { return hasRow() ? num(row(cursor), field) : 0.0; }

    // Sets start, periodEnd, the cursor on the reference row, and the two sets of totals. Later
    // steps override earlier ones, so their order decides which date wins.
    void prepare()
    {
        const QDate end = run.end;
        // Without a last depreciated day the start is 1 January of the earlier of the end's year
        // and the working year. An end of 31 March 2024 and working year 2023 give 1 January 2023;
        // a working year of 0 is ignored.
        if (asset.lastDepreciated.isValid())
            start = asset.lastDepreciated.addDays(1);
        else
            start = QDate(qMin(end.year(), run.workingYear > 0 ? run.workingYear : end.year()), 1, 1);
        // Days up to a later booked date are not counted again. The in-use date comes after it, so
        // at this point the start is not before the asset's use.
        if (later(booked, start))
            start = booked.addDays(1);
        if (later(inUse, start))
            start = inUse;
        periodEnd = end;
        const int n = int(asset.items.size());
        cursor = n - 1;
        // The new row continues from the last row's number, so the items must come in ascending
        // order.
        serial = n > 0 ? row(n - 1).value(QStringLiteral("SORSZAM")).toLongLong() + 1 : 1;
        // Starts at -1, so it ends one below the number of counted rows. Values above 0, which
        // calculate() tests for, need at least two such rows.
        laterChanges = -1;
        laterSum = 0;
        beforeFirst = false;
        // True when the last row changed the value of an asset that was fully written off before.
        // With gross 1200, change 200 and residual 0, an accumulated depreciation of 1000 matches.
        // The run then begins at that row's first day and no rows are walked.
        if (n > 0 && gross - num(row(n - 1), "ertek") - residual == num(row(n - 1), "HALMERTEKCSOKK") &&
            num(row(n - 1), "ertek") != 0) {
            start = day(row(n - 1), "DATUMTOL");
        } else {
            // Walks back over rows without depreciation to the last one that has some, or whose
            // nets are both 0. That row becomes the reference.
            while (cursor >= 0) {
                const QVariantMap &r = row(cursor);
                if ((num(r, "netto") == 0 && num(r, "tnetto") == 0) || num(r, "ERTEKCSOKK") != 0 ||
                    num(r, "TERTEKCSOKK") != 0)
                    break;
                const QDate next = booked.isValid() ? booked.addDays(1) : QDate();
                // The row whose days contain the day after the booked date is passed but not
                // counted. A row without an end day is not taken to contain it.
                const bool bookedInside =
                    next.isValid() && !later(day(r, "DATUMTOL"), next) && !later(next, day(r, "DATUMIG"));
                if (!bookedInside) {
                    ++laterChanges;
                    laterSum += num(r, "ertek");
                }
                --cursor;
            }
            if (cursor < 0 && n > 0) {
                // Walked past the first row: its values are the ones read.
                cursor = 0;
                // Keeps this case apart from a walk that stopped on row 0; the reference nets then
                // come from the head.
                beforeFirst = true;
            }
        }
        if (hasRow()) {
            const QVariantMap &r = row(cursor);
            const QDate to = day(r, "DATUMIG");
            const bool depreciates =
                std::fabs(num(r, "ERTEKCSOKK")) > 0.1 || std::fabs(num(r, "TERTEKCSOKK")) > 0.1;
            // The reference row already carries depreciation and ends after the run's end, so the
            // period is covered. Amounts up to 0.1 do not count as depreciation. Null dates make
            // outcome() skip the calculation unless the net check further down sets a new start.
            if (start.isValid() && !later(start.addDays(-1), to) && later(to, periodEnd) && depreciates) {
                start = QDate();
                periodEnd = QDate();
            }
        }
        if (later(inUse, periodEnd))
            start = QDate();
        // With start equal to the end, calculate() finds no period and asks for no basic amount,
        // except for an asset put into use on that very day.
        if (later(start, periodEnd))
            start = periodEnd;
        // The whole remaining net comes from the passed changes, so nothing older is left to
        // depreciate. The reference moves to the first passed row and the period starts with it.
        // After a walk past the first row the cursor is already there, and clearing the flag makes
        // its own nets count.
        if (net == laterSum && laterSum != 0 && n > 0) {
            if (beforeFirst)
                beforeFirst = false;
            else if (cursor < n - 1)
                ++cursor;
            start = day(row(cursor), "DATUMTOL");
        }
        // Two sets of totals are kept: running starts from the head and feeds the head call, ref
        // starts from the reference row and feeds the new movement row.
        running.taxNet = taxNet;
        running.yearly = num(head, "EVESECS");
        running.accumulated = num(head, "HALMECS");
        running.taxYearly = num(head, "TEVESECS");
        running.taxAccumulated = num(head, "THALMECS");
        running.consNet = num(head, "konsz_netto");
        running.consYearly = num(head, "konsz_eves_ecs");
        running.consAccumulated = num(head, "konsz_halm_ecs");
        if (hasRow()) {
            ref.yearly = rowNum("EVESERTEKCSOKK");
            ref.accumulated = rowNum("HALMERTEKCSOKK");
            ref.taxYearly = rowNum("TEVESERTEKCSOKK");
            ref.taxAccumulated = rowNum("THALMERTEKCSOKK");
            ref.net = rowNum("netto");
            ref.taxNet = rowNum("tnetto");
            ref.consNet = rowNum("konsz_netto");
            ref.consYearly = rowNum("konsz_eves_ecs");
            ref.consAccumulated = rowNum("konsz_halm_ecs");
        } else {
            // A card without movements: its saved values stand for the row's.
            ref = running;
        }
        // running has no net of its own, so a ref copied from it must get one here.
        if (beforeFirst || !hasRow()) {
            ref.net = net;
            ref.taxNet = net;
        }
    }

    // Fills in the arguments that stay the same for the asset. keyType must be set before the
    // first call; kind "a" asks for the accounting amount, "t" for the tax amount.
    double calc(const QDate &from, const char *kind, double rate, double base, const QDate &to) const
    {
        return amount(from, keyType, QString::fromLatin1(kind), id, inUse, rate, base, to, booked);
    }

    // The reserve dates cut tax periods only; the accounting amount runs over the whole period.
    TAssetPeriod reserveCut(const QDate &from, const QDate &to) const
    {
        return CutAssetPeriodByReserve(TAssetPeriod{from, to}, day(head, "fejl_tarttol"),
                                       day(head, "fejl_tartig"));
    }

    void calculate()
    {
        // Only the last key of the list sets the rates, so the order of the keys matters.
        const QVariantMap &key = asset.keys.last();
        const QDate keyFrom = day(key, "mikortol");
        keyType = key.value(QStringLiteral("ev")).toInt();
        rate = num(key, "KULCS");
        taxRate = num(key, "torvKULCS");
        // The start may not lie before the key's first day. This precedes the reserve cut, which
        // works from the corrected start.
        if (later(keyFrom, start))
            start = keyFrom;
        TAssetPeriod tax = reserveCut(start, periodEnd);
        if (tax.start.isValid() && later(keyFrom, tax.start))
            tax.start = keyFrom;
        double acc = 0, taxAmount = 0;
        const double cons = 0;
        const double base = hasRow() ? rowNum("BRUTTO") : gross;
        // The start must be strictly before the end. A one-day period counts only when the asset
        // was put into use on the end day.
        const bool inPeriod = (start.isValid() && periodEnd.isValid() && start < periodEnd) ||
                              (inUse.isValid() && inUse == periodEnd);
        if (net > 0 && inPeriod)
            acc = calc(start, "a", rate, base, periodEnd);
        if (taxNet > 0 && inPeriod)
            taxAmount = tax.start.isValid() ? calc(tax.start, "t", taxRate, base, tax.end)
                                            : calc(start, "t", taxRate, base, periodEnd);
        // addChangesInside() divides by gross, hence the test for 0. Key types 1 and 2 take no
        // corrections for value changes.
        if (gross != 0 && laterChanges > 0 && keyType != 1 && keyType != 2)
            addChangesInside(acc, taxAmount);
        // The nets never go below the residual value (tax: the development reserve).
        double left = net - residual - acc;
        // Net 100, residual 20 and amount 90 leave -10, so the amount drops to 80. If the net is
        // already below the residual value, the amount becomes 0.
        if (left < 0)
            acc = qMax(0.0, acc + left);
        left = taxNet - taxAmount - reserve;
        if (left < 0)
            taxAmount = qMax(0.0, taxAmount + left);
        running.yearly += acc;
        running.accumulated += acc;
        running.taxYearly += taxAmount;
        running.taxAccumulated += taxAmount;
        running.consYearly += cons;
        running.consAccumulated += cons;
        // With no amount at all neither a movement nor a head call is made, so the card stays as
        // it was.
        if (std::fabs(acc) > 0 || std::fabs(taxAmount) > 0 || std::fabs(cons) > 0) {
            writeRow(key, acc, taxAmount, cons);
            // A trial stops at the movement row; the head and the accessories are left alone.
            written = !run.trial;
        }
        // Moves the cursor and the dates only after the row is written with the old ones.
        // writeHead() and outcome() read the new values, so this block cannot change places with
        // either call.
        if (laterChanges > 0) {
            --laterChanges;
            cursor = qMax(0, cursor - laterChanges);
            const QDate to = day(row(cursor), "DATUMIG");
            const QDate from = day(row(cursor), "DATUMTOL");
            start = to.isValid() ? to.addDays(1) : (from.isValid() ? from : run.start);
            periodEnd = run.end;
        }
        if (written)
            writeHead();
    }

    // Corrects the amounts for value changes in the rows after the reference row. Each change gets
    // its own sub-period, and its amount enters as a share of the gross (accounting: gross less
    // residual).
    void addChangesInside(double &acc, double &taxAmount) const
    {
        for (int j = cursor + 1; j < asset.items.size(); ++j) {
            const QVariantMap &r = row(j);
            const QDate rowFrom = day(r, "DATUMTOL");
            const double value = num(r, "ertek");
            QDate subFrom, subTo;
            double change = 0, taxChange = 0;
            // A change that begins inside the period covers the days before it, with its value
            // negated: start 1 January and a row from 1 April give 1 January to 31 March. An
            // earlier change covers its first day to the day before the start, with its value
            // unchanged.
            if (later(rowFrom, start)) {
                subFrom = start;
                subTo = rowFrom.addDays(-1);
                const double base = num(r, "BRUTTO") - residual;
                // -1 is a marker for a row whose gross less residual does not exceed the change,
                // such as gross 500, residual 0 and value 500. The step that adds to acc tests for
                // it.
                change = base - value > 0 ? -value : (base + value > 0 ? -1 : 0);
                taxChange = -value;
            } else {
                // A row without a first day falls back to the booked date, and without that to the
                // start.
                subFrom = rowFrom.isValid() ? rowFrom : (booked.isValid() ? booked : start);
                subTo = start.addDays(-1);
                if (later(inUse, subFrom))
                    subFrom = inUse.addDays(1);
                change = taxChange = value;
            }
            double sub = 0, taxSub = 0;
            // A row that begins after the period's end adds nothing.
            if (!later(rowFrom, periodEnd)) {
                if (net > 0)
                    sub = calc(subFrom, "a", rate, change, subTo);
                if (taxNet > 0)
                    taxSub = calc(subFrom, "t", taxRate, taxChange, subTo);
            }
            // For the marker the amount is taken over negated, without a share. When gross equals
            // the residual value nothing is added, since the share would divide by 0.
            if (change == -1)
                acc += -sub;
            else if (gross - residual != 0)
                acc += change * sub / (gross - residual);
            taxAmount += taxChange * taxSub / gross;
        }
    }

    void writeRow(const QVariantMap &key, double acc, double taxAmount, double cons)
    {
        // The row continues from the reference row, not from the head. Outside a trial its net
        // follows from the gross: gross 1000, accumulated 300 and amount 50 give 350 and a net of
        // 650. A trial lowers the reference net by the amount instead.
        const double accumulated = ref.accumulated + acc;
        const double taxAccumulated = ref.taxAccumulated + taxAmount;
        QList<QPair<QString, QVariant>> p;
        const auto set = [&p](const char *name, const QVariant &v) {
            p.append({QString::fromLatin1(name), v});
        };
        // An asset with id 0 sends no pfejid parameter at all.
        if (id != 0)
            set("pfejid", id);
        set("pkezelo", run.user);
        set("psorszam", serial++);
        set("pkonyvidosz", run.bookingPeriod);
        set("pkoltsegh", head.value(QStringLiteral("koltseghely")).toString());
        set("pmozgaskod", run.depreciationKind);
        set("pdatumtol", dayValue(start));
        set("pdatumig", dayValue(run.trial ? periodEnd : run.end));
        set("pecs_szaz_sz", num(key, "KULCS"));
        set("pecs_szaz_t", num(key, "torvKULCS"));
        set("pertek", 0);
        set("pertekcsokk", acc);
        set("ptertekcsokk", taxAmount);
        set("pbrutto", gross);
        set("pnetto", run.trial ? ref.net - acc : gross - accumulated);
        set("ptnetto", run.trial ? ref.taxNet - taxAmount : gross - taxAccumulated);
        // The row's annual depreciation grows by its amount as its accumulated one does.
        set("pevesertekcsokk", ref.yearly + acc);
        set("phalmertekcsokk", accumulated);
        set("ptevesertekcsokk", ref.taxYearly + taxAmount);
        set("pthalmertekcsokk", taxAccumulated);
        set("pkonsz_netto", ref.consNet - cons);
        set("pkonsz_eves_ecs", ref.consYearly + cons);
        set("pkonsz_halm_ecs", ref.consAccumulated + cons);
        set("pkonsz_ecs", cons);
        set("pkonsz_ecs_szaz", num(key, "konsz_kulcs"));
        // A trial's row goes to a procedure of its own.
        result.calls.append(
            {run.trial ? QStringLiteral("TARGYI_FELIRAS_FP") : QStringLiteral("TARGYI_FELIRAS_F"), p});
    }

    void writeHead()
    {
        // Annual depreciation may not exceed the accumulated: 120 against 100 is written as 100.
        // The cap has to come before the call below copies the values.
        running.yearly = qMin(running.yearly, running.accumulated);
        running.taxYearly = qMin(running.taxYearly, running.taxAccumulated);
        running.consYearly = qMin(running.consYearly, running.consAccumulated);
        // The nets are worked out anew as gross less accumulated; the net read from the head is
        // not carried on.
        result.calls.append({QStringLiteral("TARGYI_FELIRAS_FEJ_ECS"),
                             {{QStringLiteral("pid"), id},
                              {QStringLiteral("pnetto"), gross - running.accumulated},
                              {QStringLiteral("pbrutto"), gross},
                              {QStringLiteral("ptnetto"), gross - running.taxAccumulated},
                              {QStringLiteral("pevesecs"), running.yearly},
                              {QStringLiteral("phalmecs"), running.accumulated},
                              {QStringLiteral("ptevesecs"), running.taxYearly},
                              {QStringLiteral("pthalmecs"), running.taxAccumulated},
                              {QStringLiteral("pkezelo"), run.user},
                              {QStringLiteral("put_ecs"), dayValue(run.end)},
                              {QStringLiteral("pkonsz_eves_ecs"), running.consYearly},
                              {QStringLiteral("pkonsz_halm_ecs"), running.consAccumulated},
                              {QStringLiteral("pkonsz_netto"), gross - running.consAccumulated}}});
        // The accessories in use by the period's start depreciate over the same period.
        QDate taxFrom = start;
        // The same test for a change after full write-off as in prepare(), here on the reference
        // row. If tax and accounting accumulated differ there, the tax period of the accessories
        // starts from the booked date.
        if (hasRow() && gross - rowNum("ertek") - residual == rowNum("HALMERTEKCSOKK") &&
            rowNum("ertek") != 0 && rowNum("THALMERTEKCSOKK") != rowNum("HALMERTEKCSOKK"))
            taxFrom = booked;
        const TAssetPeriod tax = reserveCut(taxFrom, periodEnd);
        for (const QVariantMap &acc : asset.accessories) {
            // An accessory put into use after the start is left out; one without an in-use day is
            // included.
            if (later(day(acc, "UZHELY_DAT"), start))
                continue;
            double value = 0, taxValue = 0;
            // Each key overwrites the amounts of the one before, so the last key decides, as in
            // calculate().
            for (const QVariantMap &key : asset.keys) {
                const int type = key.value(QStringLiteral("ev")).toInt();
                value = amount(start, type, QStringLiteral("a"), id, inUse, num(key, "KULCS"),
                               num(acc, "ERTEK"), periodEnd, booked);
                // A null tax start means no tax amount for the accessory.
                taxValue = tax.start.isValid()
                               ? amount(tax.start, type, QStringLiteral("t"), id, inUse,
                                        num(key, "torvKULCS"), num(acc, "ERTEK"), tax.end, booked)
                               : 0.0;
            }
            // The call carries new totals, not the increase: 40 so far and an amount of 10 are
            // sent as 50.
            result.calls.append({QStringLiteral("TARGYI_ATIRAS_T"),
                                 {{QStringLiteral("pid"), acc.value(QStringLiteral("ID"))},
                                  {QStringLiteral("pertekcs"), num(acc, "ERTEKCS") + value},
                                  {QStringLiteral("ptertekcs"), num(acc, "TERTEKCS") + taxValue},
                                  {QStringLiteral("pkezelo"), run.user}}});
        }
    }

    const TDepreciationAsset &asset;
    const TDepreciationRunSettings &run;
    const TDepreciationAmount &amount;
    const QVariantMap &head;
    qint64 id = 0;
    double gross = 0, net = 0, taxNet = 0, residual = 0, reserve = 0;
    QDate inUse, booked, start, periodEnd;
    // Index of the reference row in the items; -1 while the asset has no movements.
    int cursor = -1;
    bool beforeFirst = false;
    qint64 serial = 1;
    int laterChanges = -1;
    double laterSum = 0;
    int keyType = 0;
    double rate = 0, taxRate = 0;
    TReference running, ref;
    bool written = false;
    TDepreciationOutcome result;
};

} // namespace

TDepreciationOutcome DepreciateAsset(const TDepreciationAsset &asset, const TDepreciationRunSettings &run,
                                     const TDepreciationAmount &amount)
{
    // Each call uses a fresh object, so no totals or serial numbers pass from one asset to the
    // next.
    return TAssetRun(asset, run, amount).outcome();
}
