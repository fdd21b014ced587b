/*
 * Decides from plain values what a used-vehicle row allows and looks like, and which fields are
 * still missing. UcarSearchTabState reads the kind of relation character that
 * ComputeUcarSiteRelation returns, so both must keep '0' and '1' for the own site. Nothing is
 * stored between calls; the caller passes the previous relation in.
 */
#include "vehiclesales/core/ucarstate.h"

namespace qiro::vehiclesales {

QChar ComputeUcarSiteRelation(bool siteChooserShown, bool ownSite, const QString &transferedToOtherDealer,
                              QChar previous)
{
    // With the chooser shown the transfer value is ignored.
    if (siteChooserShown)
        return ownSite ? u'0' : u'2';
    const QString t = transferedToOtherDealer.trimmed();
    if (ownSite) {
        if (t.isEmpty() || t == u"0")
            return u'0';
        if (t == u"1")
            return u'1';
        if (t == u"2" || t == u"5")
            return u'2';
        if (t == u"4")
            return u'4';
        return previous;
    }
    // The same value reads differently here: "1" gives '3', but '1' at the own site.
    if (t.isEmpty() || t == u"0" || t == u"1")
        return u'3';
    if (t == u"2" || t == u"5")
        return u'2';
    if (t == u"4")
        return u'4';
    return previous;
}

int UcarRowColour(bool otherSite, bool hasStatus, int customerStatus)
{
    if (otherSite)
        return 0xF8BC07;
    if (!hasStatus)
        return 0;
    if (customerStatus >= 2 && customerStatus <= 4)
        return 0xB3FFB3;
    if (customerStatus == 99)
        return 0xB3B3FF;
    if (customerStatus == 5)
        return 0xFFB3B3;
    return 0;
}

TUcarSearchTabState UcarSearchTabState(bool rows, bool singleVehicle, int customerStatus, int purchaseType,
                                       QChar relation)
{
    TUcarSearchTabState s;
    if (!rows)
        return s;
    const bool own = relation == u'0' || relation == u'1';
    // A single vehicle ignores status, purchase type and relation; sale stays off.
    if (singleVehicle) {
        s.datas = s.purchase = s.remove = s.print = s.exportList = s.sync = true;
        s.pageSearch = false;
        s.pageShow = s.pageMoney = true;
        return s;
    }
    s.datas = s.print = s.exportList = true;
    s.purchase = customerStatus == 0 && own;
    s.sale = purchaseType != 0;
    s.remove = s.sync = own;
    s.pageShow = s.pageListak = true;
    s.pageSale = s.pageMoney = purchaseType != 0;
    s.pageSendToSite = (customerStatus == 0 || customerStatus == 1) && own;
    // Relation '4' gets neither this page nor the send page.
    s.pageRequest = (customerStatus == 0 || customerStatus == 1) && (relation == u'2' || relation == u'3');
    return s;
}

TUcarRequiredFieldsResult CheckUcarRequiredFields(const QList<TUcarRequiredField> &fields)
{
    TUcarRequiredFieldsResult r;
    for (int i = 0; i < fields.size(); ++i) {
        const TUcarRequiredField &f = fields.at(i);
        if (!f.visible || !f.empty || (f.level != 2 && f.level != 3))
            continue;
        (f.level == 3 ? r.required : r.recommended) << f.caption;
        // Recommended fields count too: with levels 0, 2, 3 all shown and empty, this is 1.
        if (r.firstMissing < 0)
            r.firstMissing = i;
    }
    return r;
}

} // namespace qiro::vehiclesales
