#pragma once
// Where a used card's account is held, and what the search list shows of it.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::vehiclesales {

// The site relation of a search row: '0' and '1' the account is held at the session's
// site, '2' to '4' elsewhere or transferred. A transfer value outside the table keeps
// the previous relation.
QChar ComputeUcarSiteRelation(bool siteChooserShown, bool ownSite, const QString &transferedToOtherDealer,
                              QChar previous);

// The background of a result row as 0xRRGGBB, 0 when the row keeps the view's colours:
// another site's card orange, sale stages 2 to 4 light green, deleted light blue,
// handed over light red; the first rule that holds wins.
int UcarRowColour(bool otherSite, bool hasStatus, int customerStatus);

// Which commands and pages the search row allows.
struct TUcarSearchTabState
{
    bool datas = false, purchase = false, sale = false, remove = false, print = false, exportList = false,
         sync = false;
    bool pageSearch = true, pageShow = false, pageSale = false, pageMoney = false, pageListak = false,
         pageSendToSite = false, pageRequest = false;
};
TUcarSearchTabState UcarSearchTabState(bool rows, bool singleVehicle, int customerStatus, int purchaseType,
                                       QChar relation);

// A field that closing a card may require: its caption, the level its setting gives (3
// required, 2 recommended, other free), whether it is shown and whether it is empty.
struct TUcarRequiredField
{
    QString caption;
    int level = 0;
    bool visible = true, empty = false;
};
struct TUcarRequiredFieldsResult
{
    QStringList required, recommended;
    // The first shown field missing a value; -1 when none.
    int firstMissing = -1;
};
TUcarRequiredFieldsResult CheckUcarRequiredFields(const QList<TUcarRequiredField> &fields);

} // namespace qiro::vehiclesales
