/*
 * Decides what may be done with a voucher found by the miscellaneous search, and builds the SQL of
 * that search. The permission checks work on a row's values alone, without the database. The query
 * returns the move type, the ids of the reversing and reversed vouchers, the certified mark and
 * both site codes, which are the kind of values those checks read.
 */
#include "parts/core/miscsearch.h"

#include <QStringList>

namespace qiro::parts {

bool MiscStornoAllowed(const TMiscVoucherRow &row)
{
    // A voucher that was reversed, or is itself a reversal, cannot be reversed again.
    if (row.voucherId <= 0 || row.reversedBy != 0 || row.reverses != 0 || row.certified)
        return false;
    // A store ticket is reversed only where it went to another site.
    if (row.moveType == 9)
        return !row.otherSiteCode.isEmpty() && row.otherSiteCode != row.ownSiteCode;
    return true;
}

bool MiscPriceModAllowed(const TMiscVoucherRow &row)
{
    // Unlike MiscStornoAllowed, this does not look at reverses.
    return row.voucherId > 0 && row.moveType == 8 && row.reversedBy == 0 && !row.certified;
}

bool MiscCreditAllowed(bool listEmpty, int moveType)
{
    return listEmpty || moveType == 23;
}

int MiscStornoErrorText(int code)
{
    switch (code) {
    case -20900:
        return 1000996;
    case -20444:
        return 1003838;
    case -20122:
        return 1011361;
    case -20121:
        return 1011464;
    case -20123:
        return 1011735;
    case -20100:
        return 1011476;
    default:
        // 0 tells the caller that the code has no text of its own here.
        return 0;
    }
}

QString MiscSearchSql(const TMiscSearchFilter &f)
{
    // :usrid and :langid are in every query, the other names only when their filter is used, so
    // the binding has to follow the same conditions.
    QStringList where{QStringLiteral("v.movetype in (7, 8, 9, 23)"),
                      QStringLiteral("get_sm_right(null, 'MOVETYPES', v.movetype, :usrid, null) > 0")};
    if (f.moveType > 0)
        where << QStringLiteral("v.movetype = :pmovetype");
    // This text goes in as it is and is joined with "and", so a condition containing "or" must
    // bring its own brackets.
    if (!f.rangeCondition.isEmpty())
        where << f.rangeCondition;
    if (!f.brandCondition.isEmpty())
        where << f.brandCondition;
    if (f.siteId > 0)
        where << QStringLiteral("v.site_id = :psite");
    // A start without an end, or with an end on or before it, means that one day, and :pdate2 is
    // then absent. From 5 to 7 March uses both names and includes the whole of the 7th.
    if (f.dateFrom.isValid() && (!f.dateTo.isValid() || f.dateTo <= f.dateFrom)) {
        where << QStringLiteral("trunc(v.voucher_date) = :pdate1");
    } else {
        if (f.dateFrom.isValid())
            where << QStringLiteral("v.voucher_date >= :pdate1");
        if (f.dateTo.isValid())
            where << QStringLiteral("trunc(v.voucher_date) <= :pdate2");
    }
    return QStringLiteral(
               "select distinct prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
               "voucher_number, "
               "(select c.name from costcover c, internal_voucher_head i where i.voucher_id = "
               "v.intvoucher_id and "
               "c.costcover_id = i.other_costcover_id) costcover, v.voucher_date, "
               "nvl(paramsname('MOVETYPES', :langid, "
               "v.movetype), (select m.description from movetype m where m.movetype_id = v.movetype)) "
               "movetype, v.movetype movetype_id, (select prefix_str(s.voucher_prefix, s.voucher_year, "
               "s.voucher_serial) from voucher s where s.voucher_id = v.vou_st_id) cancel_voucher, "
               "coalesce(v.vou_st_id, 0) vst_id, (select prefix_str(s.voucher_prefix, s.voucher_year, "
               "s.voucher_serial) from voucher s where s.voucher_id = v.vou_std_id) canceled_voucher, "
               "coalesce(v.vou_std_id, 0) vstd_id, v.voucher_id, v.certified, get_site_code(v.other_site_id) "
               "other_site_code, get_site_code(v.site_id) own_sitecode from voucher v where ") +
           where.join(QStringLiteral(" and ")) + QStringLiteral(" order by 1");
}

} // namespace qiro::parts
