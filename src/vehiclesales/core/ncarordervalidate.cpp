/*
 * Checks an order before it is saved, in two separate ways. FirstFailingNcarOrderCheck walks a
 * fixed table of rules and reports the first one broken, with the message parts, tab and control
 * to focus. NcarListPriceQuestions compares the list prices entered with those computed from the
 * tax rate and returns questions the user may answer with yes. Neither shows anything itself;
 * texts keep their %s marks and the values travel beside them.
 */
#include "vehiclesales/core/ncarordervalidate.h"

#include "vehiclesales/core/ncarpricecalc.h"

#include <functional>

namespace qiro::vhc {

namespace {

const QString kRequired = QStringLiteral("%s kötelező!");

struct TTabText
{
    TNcarOrderTab tab;
    int id;
    const char *caption;
};
// Its empty caption makes NcarOrderCheckArgument return the label alone.
constexpr TTabText kNoTab{TNcarOrderTab::None, 0, ""};
constexpr TTabText kSell{TNcarOrderTab::Sell, 4200202, "Eladás"};
constexpr TTabText kPurchase{TNcarOrderTab::Purchase, 4200203, "Beszerzés"};
constexpr TTabText kRegTax{TNcarOrderTab::RegTax, 0, "Regadó"};
constexpr TTabText kOther{TNcarOrderTab::Other, 0, "Egyéb"};

struct TCheckRow
{
    // True means the rule is met; the row's other members matter only when it returns false.
    std::function<bool(const TNcarOrderCheckInput &)> passes;
    int messageId;
    const char *defaultText; // nullptr: "%s kötelező!"
    TTabText tab;
    // Whether the message names the tab as well as the label.
    bool namesTab;
    int labelId;
    const char *label;
    const char *focus;
};

const std::vector<TCheckRow> &CheckRows()
{
    using In = TNcarOrderCheckInput;
    // The order is part of the result: the first failing row is reported and its position becomes
    // the check's number, so an inserted row renumbers those after it. A rate is demanded only
    // where a fixed rate is chosen. The registration tax rules form a chain: a net tax other than
    // zero needs a tax code, and a tax code needs a currency, and a rate if fixed. A tax code
    // chosen with zero tax therefore still demands the currency.
    static const std::vector<TCheckRow> rows = {
        {[](const In &i) { return !i.listBaseNet.IsZero(); }, 2205198, nullptr, kNoTab, false, 0,
         "Alap lista ár", "ceLIST_PRICE_BASE_NE"},
        {[](const In &i) { return !i.listBaseGross.IsZero(); }, 2205198, nullptr, kNoTab, false, 0,
         "Alap lista ár", "ceLIST_PRICE_BASE_BR"},
        {[](const In &i) { return i.sellTaxSet; }, 2205198, nullptr, kSell, true, 0, "ÁFA kód",
         "cmbeSellTax"},
        {[](const In &i) { return i.sellCurrencySet; }, 2205198, nullptr, kSell, true, 0, "Devizanem",
         "dblcmbSellCurrency"},
        {[](const In &i) { return !i.sellFixedRate || !i.sellRate.IsZero(); }, 2205198, nullptr, kSell, true,
         0, "Árfolyam", "cueSellCurrencyRate"},
        {[](const In &i) { return i.purcTaxSet; }, 2205198, nullptr, kPurchase, true, 0, "ÁFA kód",
         "cmbePurcTax"},
        {[](const In &i) { return i.purcCurrencySet; }, 2205198, nullptr, kPurchase, true, 0, "Devizanem",
         "dblcmbPurcCurrency"},
        {[](const In &i) { return !i.purcFixedRate || !i.purcRate.IsZero(); }, 2205198, nullptr, kPurchase,
         true, 0, "Árfolyam", "cuePurcCurrencyRate"},
        {[](const In &i) { return i.regTaxNet.IsZero() || i.regVatTaxSet; }, 4000070,
         "Ha van regisztrációs adó, Regadó ÁFA is kötelező!", kRegTax, false, 0, "", "cmbeRegVatTax"},
        {[](const In &i) { return !i.regVatTaxSet || i.regVatCurrencySet; }, 4200208,
         "Ha van regisztrációs adó, Regadó devizanem is kötelező!", kRegTax, false, 0, "",
         "dblcmbRegVatCurrency"},
        {[](const In &i) { return !i.regVatTaxSet || !i.regVatFixedRate || !i.regVatRate.IsZero(); }, 2205198,
         nullptr, kRegTax, true, 0, "Árfolyam", "cueRegVatCurrencyRate"},
        {[](const In &i) { return i.vehicleClass != -1; }, 2205198, nullptr, kOther, false, 2205254,
         "Jármű jelleg", "dblcmbVehicleClass"},
        {[](const In &i) { return i.responsibleUserId != 0; }, 2205198, nullptr, kOther, false, 0,
         "Rendelés felelőse", "cmbeResponsibleUser"},
        {[](const In &i) { return i.expectedArrivalSet; }, 2205198, nullptr, kOther, false, 0,
         "Várható beérkezés", "deExpectedArrival"},
        {[](const In &i) { return i.colourRows > 0; }, 2205198, nullptr, kNoTab, false, 1004324, "Szín",
         "cmbeColor"},
    };
    return rows;
}

} // namespace

QString NcarOrderCheckArgument(const QString &tabCaption, const QString &labelCaption)
{
    // "Eladás" and "Árfolyam" give "Eladás - Árfolyam", which tells the sell rate from the
    // purchase rate of the same label.
    return tabCaption.isEmpty() ? labelCaption : tabCaption + QStringLiteral(" - ") + labelCaption;
}

std::optional<TNcarOrderCheck> FirstFailingNcarOrderCheck(const TNcarOrderCheckInput &in)
{
    int number = 0;
    for (const TCheckRow &r : CheckRows()) {
        // Counted before the test, so numbers start at 1 and rows that pass are included.
        ++number;
        if (r.passes(in))
            continue;
        TNcarOrderCheck c;
        c.number = number;
        c.messageId = r.messageId;
        c.defaultText = r.defaultText ? QString::fromUtf8(r.defaultText) : kRequired;
        c.tab = r.tab.tab;
        // The tab itself is set above in any case, so a caller can still turn to it. Only the
        // caption depends on the flag: a missing vehicle class carries the tab Other but no tab
        // caption.
        if (r.namesTab) {
            c.tabCaptionId = r.tab.id;
            c.tabCaption = QString::fromUtf8(r.tab.caption);
        }
        c.labelCaptionId = r.labelId;
        c.labelCaption = QString::fromUtf8(r.label);
        c.focus = QString::fromLatin1(r.focus);
        return c;
    }
    return std::nullopt;
}

std::vector<TNcarListPriceQuestion> NcarListPriceQuestions(const Decimal &fullNet, const Decimal &fullGross,
                                                           const Decimal &sellTaxRate, int sellDecimals)
{
    const auto round = [sellDecimals](const Decimal &v) { return RoundNcarAmount(sellDecimals, v); };
    // A difference of exactly 10 is accepted; only a larger one raises a question.
    const Decimal tolerance(10);
    const Decimal recordedVat = round(fullGross - fullNet);
    // With net 1000000 and a rate of 27 the computed VAT is 270000 and the gross 1270000. A
    // recorded gross of 1270010 passes, while 1270011 differs by 11 in both VAT and gross and
    // raises both questions, the gross one first.
    const Decimal computedVat = round(sellTaxRate * fullNet / Decimal(100));
    const Decimal recordedGross = round(fullGross);
    const Decimal computedGross = round(fullNet + computedVat);
    std::vector<TNcarListPriceQuestion> questions;
    const Decimal grossDiff = round((computedGross - recordedGross).Abs());
    if (grossDiff > tolerance)
        questions.push_back(
            {2205690,
             QStringLiteral("A rögzített (%s) és a számított (%s) bruttó jármű lista ár különböző. "
                            "(Diff.: %s > %s) %bEnnek ellenére folytatja a műveletet?"),
             recordedGross, computedGross, grossDiff, tolerance});
    const Decimal vatDiff = round((computedVat - recordedVat).Abs());
    const QString vatText = QStringLiteral("A rögzített (%s) és a számított (%s) áfa érték különböző. "
                                           "(Diff.: %s > %s) %bEnnek ellenére folytatja a műveletet?");
    // At a zero rate the computed VAT is 0, so vatDiff is the recorded VAT itself and the limit
    // shown is 0. Net 1000 with gross 1005 thus raises the VAT question, although the same 5 stays
    // within the gross tolerance.
    if (!sellTaxRate.IsZero()) {
        if (vatDiff > tolerance)
            questions.push_back({2205691, vatText, recordedVat, computedVat, vatDiff, tolerance});
    } else if (!recordedVat.IsZero()) {
        // Without a rate there is no VAT to record at all.
        questions.push_back({2205691, vatText, recordedVat, computedVat, vatDiff, Decimal()});
    }
    return questions;
}

} // namespace qiro::vhc
