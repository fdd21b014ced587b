#pragma once
// The workshop's rules that need no window: which codes a chosen labour hands to a
// work item, the fixed price of a service menu split into net, VAT and gross, and the
// message an error of the manufacturer's VIN-level menu interface is shown with.
//
// Money is kept in double and rounded to the home currency's decimals where the
// rules round, as the prices the server gives are.

#include <QString>

namespace qiro::workshop {

// The short code form of a labour: the first two characters of its long code followed
// by characters 3 to 6 of its old six-character number; empty without one.
QString LabourShortCode(const QString &longCode, const QString &oldLon6);
// The eleven-character form: old number, derivative code and the model's code.
QString LabourElevenCode(const QString &oldLon6, const QString &derivative3, const QString &modelCode);

// What the chosen labour gives a work item, by the code form the catalogue shows.
struct TLabourCodeInput
{
    bool shortMode = false;   // the catalogue shows short codes
    bool lonButton = false;   // the make's code-form switch is shown (FORD)
    bool lon6ToWorkItem = false;
    bool lon11ToWorkItem = false;
    QString nodeCode;         // the code the catalogue's node shows
    QString longCode;
    QString oldLon6;
    QString derivative3;
    QString modelCode;
    QString description;      // the node's description
};
struct TLabourCodeResult
{
    QString code;
    QString workItemCode;
    QString description;
};
TLabourCodeResult DeriveLabourCodes(const TLabourCodeInput &in);

// Whether the chooser starts in short code mode for a caller's codes.
bool StartsInShortMode(bool defaultShort, bool lonButton, int modelId, const QString &workItemCode);

// The fixed price of a menu: from the net (VAT = rate/100 × net, gross = net + VAT) or
// from the gross (VAT = gross × share of VAT in a gross amount, net = gross − VAT).
struct TMenuPrice
{
    double net = 0;
    double vat = 0;
    double gross = 0;
};
double RoundMoney(double value, int decimals);
TMenuPrice MenuPriceFromNet(double net, double ratePercent, int decimals);
TMenuPrice MenuPriceFromGross(double gross, double vatShare, int decimals);

// The text an error of the VIN-level menu interface is shown with: the first marker the
// message contains picks the text; the two response errors carry a JSON object after
// their marker, whose filled fields become lines. `code` is the call error's code (empty
// for other errors), `className` the error's class.
QString FordVlmErrorText(const QString &message, const QString &code, const QString &className,
                         const QString &interfaceName);

// The split of a repair order's labour between workers by percent.
// 0 when a row may be written, else the text id of the refusal: a share of 0 or less
// (1004536), the shares above 100 together with the others (1004542), no worker (1000744).
int JobSplitRowRefusal(double percent, double othersSum, int workerId);
// The share a new worker is offered: what is left of 100.
double JobSplitPreset(double sum);
// Another worker may be added while the shares are below 100; the split is finished at 100.
bool JobSplitOpen(double sum);

} // namespace qiro::workshop
