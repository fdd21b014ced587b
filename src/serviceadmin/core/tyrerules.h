#pragma once
// The rules of a stored tyre set that need no window: the colour of a tread depth against
// the season's limits, the set's quantity from the measured wheels, the storage article of
// a tyre type and unit, the messages of a refused give-back, and the statements of the
// voucher row and of the tyre-storage search (every text the user typed is bound).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace qiro::serviceadmin {

enum class TTyreDepthColour { White, Lime, Yellow, Red };

// The limits of the season: winter ones for type code "WINTER", else the summer ones.
struct TTyreDepthLimits
{
    double winterMin = 0, winterRecommended = 0, summerMin = 0, summerRecommended = 0;
};

// White for a wheel not measured; lime at or above the recommended depth, yellow at or
// above the minimum, red below it.
TTyreDepthColour TyreDepthColour(std::optional<double> depth, const QString &typeCode, const TTyreDepthLimits &limits);

// Wheels in the order FL, FR, RL, RR.
using TTyreDepths = std::array<std::optional<double>, 4>;
// The number of measured wheels (the quantity of the set).
int TyreDepthCount(const TTyreDepths &depths);
// A front-left depth above 0 fills every wheel not measured.
TTyreDepths FillTyreDepthsFromFrontLeft(const TTyreDepths &depths);

// The system parameter that names the storage article: "teli_gumi" (winter tyres),
// "teli_gumi_felnivel" (winter with rims), "nyari_gumi", "nyari_gumi_felnivel".
QString TyreArticleParameter(const QString &typeCode, const QString &unitCode);

// The text shown for an error code of VOUCHER_STORNO; id 0 for a code not listed (the
// error is passed on as it came). withServerMessage: the server's message follows.
struct TTyreStornoMessage
{
    int code = 0;
    int textId = 0;
    const char *text = "";
    bool withServerMessage = true;
};
TTyreStornoMessage TyreStornoMessage(int errorCode);

using TTyreParams = QList<QPair<QString, QVariant>>;

struct TTyreStatement
{
    QStringList lines;
    TTyreParams params;
};

// The voucher row (columns as the voucher window reads them) of the working copy
// :pTEMP_ID and of the stored voucher :pVOUCHER_ID. Names in :LANGID.
TTyreStatement TyreVoucherStatement(int tempId, int voucherId, int languageId);
// The sets stored earlier for the vehicle (not returns), newest first; with
// twoNewest only the two newest.
TTyreStatement TyreEarlierSetsStatement(const QString &carGuid, bool twoNewest, int languageId);

struct TTyreSearchFilter
{
    QString carGuid, plate, vin;
    bool vinAnywhere = false;
    int payerId = 0, ownerId = 0, ordererId = 0;
    QString payerText, ownerText, ordererText;
    QString memo;
    bool memoAnywhere = false;
    QList<int> sites, articles, brands, sizes, types, units, loads, speeds;
    QString locator;
    int workerId = 0;
    double depthFrom = 0, depthTo = 0;
    bool returnedToo = false;
    int languageId = 1;
};

// The search of stored sets (with returnedToo also the given-back ones and their return
// vouchers): one row per voucher, article and locator.
TTyreStatement TyreSearchStatement(const TTyreSearchFilter &filter);

} // namespace qiro::serviceadmin
