#pragma once
// The checks of a new-vehicle order before it is placed, as data: the first one that fails
// names its message, the tab of the order page to show and the control to focus; and the
// questions the list price asks when its recorded gross or VAT strays from the VAT rate
// by more than the tolerance.

#include "base/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace qiro::vhc {

// The values of the order page the checks read.
struct TNcarOrderCheckInput
{
    Decimal listBaseNet, listBaseGross;
    bool sellTaxSet = false, sellCurrencySet = false, sellFixedRate = false;
    Decimal sellRate;
    bool purcTaxSet = false, purcCurrencySet = false, purcFixedRate = false;
    Decimal purcRate;
    Decimal regTaxNet;
    bool regVatTaxSet = false, regVatCurrencySet = false, regVatFixedRate = false;
    Decimal regVatRate;
    // -1 when none is chosen.
    int vehicleClass = -1;
    int responsibleUserId = 0;
    bool expectedArrivalSet = false;
    int colourRows = 0;
};

// The tab of the order page's lower page control a check shows; None leaves it.
enum class TNcarOrderTab
{
    None,
    Sell,
    Purchase,
    RegTax,
    Other
};

struct TNcarOrderCheck
{
    int number = 0;
    int messageId = 0;
    QString defaultText;
    TNcarOrderTab tab = TNcarOrderTab::None;
    // The text ids and captions of the tab and the label the message names (0 and empty
    // when the message names none).
    int tabCaptionId = 0;
    QString tabCaption;
    int labelCaptionId = 0;
    QString labelCaption;
    // The object name of the control to focus.
    QString focus;
};

// The first of the fifteen field checks that fails; none when all pass.
std::optional<TNcarOrderCheck> FirstFailingNcarOrderCheck(const TNcarOrderCheckInput &in);
// The "%s" of "%s kötelező!": "tab - label", or the label alone.
QString NcarOrderCheckArgument(const QString &tabCaption, const QString &labelCaption);

// A question of the list price check: the recorded and computed amounts, their difference
// and the limit it passed, rounded to the sell currency's decimals.
struct TNcarListPriceQuestion
{
    int textId = 0;
    QString defaultText;
    Decimal recorded, computed, difference, limit;
};
// The questions to ask in order (each one answered No fails the check); none when the
// full list price is consistent with the sell VAT rate.
std::vector<TNcarListPriceQuestion> NcarListPriceQuestions(const Decimal &fullNet, const Decimal &fullGross,
                                                           const Decimal &sellTaxRate, int sellDecimals);

} // namespace qiro::vhc
