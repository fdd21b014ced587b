#pragma once
// The sale steps of a deal (reserve, pre-contract, contract, deposit and final invoice,
// contract deletion): which may be used for the deal's state, the card mode, the buyer,
// the expected release date and the server's modification level, the captions of the
// two-way steps, and the date rules of a reservation.

#include <QChar>
#include <QDateTime>

#include <functional>

namespace qiro::vhc {

struct TNcarSaleStepInput
{
    int state = 0;      // CUSTOMER_STATUS of the deal
    QChar mode = u'0';  // card mode '0' .. '4'
    int canModify = 0;  // the server's modification level (8 and up: finally invoiced)
    bool customer = false, expectedReleaseDate = false;
    bool importerFunctions = false;         // vhc_importer_functions_enabled
    bool deleteContractWhenPreinvoice = false; // ncar_can_delete_contract_when_preinvoice
    int systemType = 0;                     // SYSTEM_TYPE
    double depositToInvoice = 0;            // ceDEPOSIT_PRICE_BR
};

struct TNcarSaleSteps
{
    // reserveSet: the reservation button follows `reserve`; else it is left as it stands.
    bool reserveSet = false, reserve = false;
    // The four flags the buttons are worked out from.
    bool preContractAllowed = false, contractAllowed = false, preInvoiceAllowed = false, invoiceAllowed = false;
    // The steps in the other-site modes are all off and the flags are not evaluated.
    bool otherSiteMode = false;
    bool rounding = false, preContract = false, contract = false, preInvoice = false, invoice = false;
    bool contractDelete = false;
};

TNcarSaleSteps NcarSaleSteps(const TNcarSaleStepInput &in);

// The caption of a two-way step by the deal state: its text id and default.
enum class TNcarTwoWayStep { Reserve, ReleaseCertificate, Closing, SendToOtherDealer };
struct TNcarCaption
{
    int id = 0;
    const char *text = "";
};
TNcarCaption NcarSaleStepCaption(TNcarTwoWayStep step, int state);

// Why a reservation is refused (None: it may be sent).
// NoEndDate: the period has no end date, which the user is told apart from a wrong one.
enum class TNcarReserveRefusal
{
    None,
    NoUser,
    NoEndDate,
    BadDate,
    BeyondLimit
};
// from/to: the period's dates (invalid = empty); limitDays: the reserving user's own day
// limit, below 1 replaced by fallbackDays; limitEnd receives now + the limit used.
TNcarReserveRefusal NcarCheckReservation(int reservingUserId, const QDateTime &from, const QDateTime &to,
                                         const QDateTime &now, int limitDays, int fallbackDays, int *limitUsed,
                                         QDateTime *limitEnd);

// The recorded list price against its net price and VAT: the gross and VAT compared after
// rounding to the sell currency (round), a difference counting only above the tolerance.
struct TNcarListPriceCheck
{
    double recordedGross = 0, computedGross = 0, grossDiff = 0;
    double recordedVat = 0, computedVat = 0, vatDiff = 0;
    bool askGross = false, askVat = false;
    // The last value of the VAT question: the tolerance, or 0 for VAT on a 0 % code.
    double vatShownLimit = 0;
};
constexpr double NcarListPriceTolerance = 10;
TNcarListPriceCheck NcarCheckListPrice(double grossList, double netList, double taxPercent,
                                       const std::function<double(double)> &round);

} // namespace qiro::vhc
