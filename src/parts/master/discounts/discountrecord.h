#pragma once
// The discount record as the promotional and contract windows write it: the values of
// one discount, the WRITE_DISCOUNT inputs made of them (in the procedure's order, an id
// of 0 sent as empty), whether they grant anything, and whether another live discount
// already stands for the same conditions. Percent and amount values are doubles as the
// record keeps them (four decimals on the server).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct TDiscountValues
{
    int id = 0, headId = 0;
    int custypeId = 0, cusId = 0;
    QString firmFlag; // "T", "E" or empty
    int marginId = 0, marginRangeId = 0, statcodeId = 0, artgroupId = 0, vhcAgeId = 0, artId = 0;
    QString carGuid;
    int catId = 0, worktypeId = 0, stockId = 0;
    bool partAgeing = false; // an old record's part ageing: never written, but part of the key

    double sellDiscount = 0;
    bool ownMargin = false, importerOwnMargin = false;
    double ownMarginValue = 0;
    bool serviceOwnMargin = false;
    double serviceOwnMarginValue = 0;
    double servicePartDisc = 0, serviceWorkDisc = 0, serviceFcjDisc = 0;
    bool maxDiscount = false, maxDiscountService = false;
    double maxDiscountValue = 0, maxDiscountServiceValue = 0;
    double fixedPrice = 0, fixedPriceService = 0;
    QString currency;
    double shiftStock = 0, shiftService = 0;
    QString multiplierType = QStringLiteral("SELL_PRICE");
    bool surcharge = false;
    double surchargeValue = 0;
    bool sitesUsed = false;
    QList<int> sites;
    double rentDisc = 0;
    bool deleted = false;
    // The stored record's version as read (each change counts it up).
    int rowVersion = 0;
};

// The 34 inputs of WRITE_DISCOUNT.
QList<QPair<QString, QVariant>> WriteDiscountParams(const TDiscountValues &v);
// True when the values give no discount of any kind.
bool DiscountGrantsNothing(const TDiscountValues &v);
// Whether `other` (a stored discount) is a duplicate of the edited values: live, not the
// edited one, and with the same conditions (a surcharge: the same beneficiary).
bool DiscountDuplicates(const TDiscountValues &edited, const TDiscountValues &other);
// The site list as the procedure takes it ("3,5"), and back.
QString DiscountSiteText(const QList<int> &sites);
QList<int> DiscountSites(const QString &text);
