// The price and field changes of the selected deals from the functions menu: one value is
// asked once, then every deal is checked (customer status, own site) and changed on its own;
// each deal gets a line in the bulk result list with its value before and after, and the
// search runs again at the end.

#include "vehiclesales/dealcard/ncarform.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/currencyinput.h"
#include "controls/formhelpers.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "crm/nameday.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncarmultipleinvoice.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"
#include "vehiclesales/ordering/ncarfactorystatus.h"

#include <QAction>
#include <QDateTime>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QVariantMap>

#include <functional>
#include <limits>

namespace {

// The source texts are UTF-8, so they are converted as such before the lookup; a Latin-1
// conversion would spoil the accented Hungarian letters.
QString bcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The price fields of the recalculation by their numbers on the server.
const char *const kPriceColumns[] = {nullptr,
                                     "LIST_PRICE_BASE_NE",
                                     "LIST_PRICE_BASE_BR",
                                     "PURCHASE_PRICE_BASE_NE",
                                     "PURCHASE_PRICE_BASE_BR",
                                     "PURCHASE_PRICE_FIX_NE",
                                     "PURCHASE_PRICE_FIX_BR",
                                     "ARRES_LENT",
                                     "ARRES_FENT",
                                     "REG_VAT_PRICE_NE",
                                     "REG_VAT_PRICE_BR",
                                     "DISCOUNT_PERCENTAGE_ACTION",
                                     "DISCOUNT_PERCENTAGE_DEALER",
                                     "DISCOUNT_PERCENTAGE_FLEET",
                                     "DISCOUNT_PRICE_ACTION_NE",
                                     "DISCOUNT_PRICE_ACTION_BR",
                                     "DISCOUNT_PRICE_DEALER_NE",
                                     "DISCOUNT_PRICE_DEALER_BR",
                                     "DISCOUNT_PRICE_FLEET_NE",
                                     "DISCOUNT_PRICE_FLEET_BR"};

// One entry of the price menus. The tag travels in the menu action's data, and the entry found by
// it tells the run which field gets the entered value and which one the server works out again.
struct TPriceItem
{
    int tag;
    const char *item, *caption;
    // Both are indexes into kPriceColumns and are also sent to the server unchanged, so the column
    // list and these numbers must keep the same order. Tag 1 has 1 and 3: LIST_PRICE_BASE_NE is
    // set and PURCHASE_PRICE_BASE_NE is recalculated.
    int modify, recalculate;
};

// The menu groups address these entries by ranges of tags, so the tags must run without a gap from
// 1 to 26. Tags 11 to 14 and 26 are also tested by number in miFunctionsRecalculateNcarPrices;
// renumbering them changes how the value is asked.
const TPriceItem kPriceItems[] = {
    {1, "miFunctionsModifyListPriceNE_CalcPurchasePrice", "Lista ár módosítás a Beszerzési ár újraszámolásával (nettó)", 1, 3},
    {2, "miFunctionsModifyListPriceBR_CalcPurchasePrice", "Lista ár módosítás a Beszerzési ár újraszámolásával (bruttó)", 2, 4},
    {3, "miFunctionsModifyListPriceNE_CalcDiscount", "Lista ár módosítás az Árrés újraszámolásával (nettó)", 1, 7},
    {4, "miFunctionsModifyListPriceBR_CalcDiscount", "Lista ár módosítás az Árrés újraszámolásával (bruttó)", 2, 7},
    {5, "miFunctionsModifyPurchasePriceNE_CalcListPrice", "Beszerzési ár módosítás a Lista ár újraszámolásával (nettó)", 3, 1},
    {6, "miFunctionsModifyPurchasePriceBR_CalcListPrice", "Beszerzési ár módosítás a Lista ár újraszámolásával (bruttó)", 4, 2},
    {7, "miFunctionsModifyPurchasePriceNE_CalcDiscount", "Beszerzési ár módosítás az Árrés újraszámolásával (nettó)", 3, 7},
    {8, "miFunctionsModifyPurchasePriceBR_CalcDiscount", "Beszerzési ár módosítás az Árrés újraszámolásával (bruttó)", 4, 7},
    {9, "miFunctionsModifyFixPurchasePriceNE", "Fix beszerzési ár módosítás (nettó)", 5, 6},
    {10, "miFunctionsModifyFixPurchasePriceBR", "Fix beszerzési ár módosítás (bruttó)", 6, 5},
    {11, "miFunctionsModifyDiscountBottom_CalcListPrice", "Árrés módosítás a Lista ár újraszámolásával (árrés alulról)", 7, 1},
    {12, "miFunctionsModifyDiscountTop_CalcListPrice", "Árrés módosítás a Lista ár újraszámolásával (árrés felülről)", 8, 1},
    {13, "miFunctionsModifyDiscountBottom_CalcPurchasePrice", "Árrés módosítás a Beszerzési ár újraszámolásával (árrés alulról)", 7, 3},
    {14, "miFunctionsModifyDiscountTop_CalcPurchasePrice", "Árrés módosítás a Beszerzési ár újraszámolásával (árrés felülről)", 8, 3},
    {15, "miFunctionsModifyRegTaxPriceNE", "Regisztrációs adó módosítás (nettó)", 9, 10},
    {16, "miFunctionsModifyRegTaxPriceBR", "Regisztrációs adó módosítás (bruttó)", 10, 9},
    {17, "miFunctionsModifyDiscountDealerPercentage", "Saját eng. %", 12, 17},
    {18, "miFunctionsModifyDiscountDealerNetto", "Saját eng. érték", 16, 12},
    {19, "miFunctionsModifyDiscountDealerBrutto", "Saját eng. érték", 17, 12},
    {20, "miFunctionsModifyDiscountActionPercentage", "Akció eng. %", 11, 15},
    {21, "miFunctionsModifyDiscountActionNetto", "Akció eng. érték", 14, 11},
    {22, "miFunctionsModifyDiscountActionBrutto", "Akció eng. érték", 15, 11},
    {23, "miFunctionsModifyDiscountFleetPercentage", "Flotta eng. %", 13, 19},
    {24, "miFunctionsModifyDiscountFleetNetto", "Flotta eng. érték", 18, 13},
    {25, "miFunctionsModifyDiscountFleetBrutto", "Flotta eng. érték", 19, 13},
    // A new discount item on each deal instead of a field pair.
    {26, "miFunctionsModifyDiscountItem", "Engedmény tétel felvitel", 0, 0},
};

// Gives null for an unknown tag, which the price handler takes as a reason to do nothing.
const TPriceItem *priceItem(int tag)
{
    for (const TPriceItem &p : kPriceItems)
        if (p.tag == tag)
            return &p;
    return nullptr;
}

// How the value of a field change is asked.
enum class TAsk { Model, ModelYear, Type, Design, MotorType, Text, None, Date, Customer, Reason, Invoice, Number,
                  Amount, Worker, FactoryStatus, Claim };
// Which customer statuses a field change accepts.
enum class TRule { Config, UpToSold, Any, Free, UpToContract, Reserved, PreContracted, FreeOrPre, Contracted,
                   StatusEdit };
// What is done per deal beyond a column write.
enum class TAction { Column, Reserve, Unreserve, PreContract, Contract, DeletePreContract, DeleteContract, Claim };

// One entry of the field change menus, read in three stages: ask tells how the value is obtained,
// rule which deals take it, and action what is done with it on each deal. The remaining fields
// name the column to write and the expression that shows its content.
struct TFieldItem
{
    int tag;
    const char *item, *caption;
    TAsk ask;
    TRule rule;
    TAction action;
    // Null where no column is written. The two contract deletions have a column as well as an
    // action, because the cancellation reason is stored after the deletion.
    const char *column;
    TFieldType type;
    // The expression is read before and after the change and fills the two values of the result
    // line, so ids appear as names there. It is null for the invoices, which list their own
    // results, and for the claim, which shows its description instead.
    const char *expression, *alias;
    // The focused row's field the text input starts from, or the date caption's text.
    const char *source = nullptr;
    // The language id of the date caption; source then holds the caption's default text rather
    // than a field name.
    int captionId = 0;
};

// Tags 8, 20 and 23 are tested by number in miFunctionsModifyConfigurationEvent, so they cannot be
// renumbered on their own. The invoice entries carry the Column action without a column; that is
// never reached, as the Invoice case returns before the per-deal loop.
const TFieldItem kFieldItems[] = {
    {1, "miFunctionsModifyConfigurationModel", "Modell módosítás", TAsk::Model, TRule::Config, TAction::Column,
     "MODEL_ID", ftInteger, "GET_CAR_MODEL_DESC(MODEL_ID)", "MODEL"},
    {2, "miFunctionsModifyConfigurationModelYear", "Modellév módosítás", TAsk::ModelYear, TRule::Config,
     TAction::Column, "MODEL_YEAR_ID", ftInteger, "GET_CAR_MODEL_YEAR_DESC(MODEL_YEAR_ID)", "MODEL_YEAR"},
    {3, "miFunctionsModifyConfigurationType", "Felszereltség módosítás", TAsk::Type, TRule::Config, TAction::Column,
     "CAR_TYPE_ID", ftInteger, "GET_CAR_TYPE_DESC(CAR_TYPE_ID)", "CAR_TYPE"},
    {4, "miFunctionsModifyConfigurationDesign", "Kivitel módosítás", TAsk::Design, TRule::Config, TAction::Column,
     "DESIGN_ID", ftInteger, "GET_CAR_DESIGN_DESC(DESIGN_ID)", "DESIGN"},
    {5, "miFunctionsModifyConfigurationMotortype", "Motortípus módosítás", TAsk::MotorType, TRule::Config,
     TAction::Column, "NCAR_MOTORTYPE_ID", ftInteger, "GET_CAR_MOTORTYPE_DESC(NCAR_MOTORTYPE_ID)", "NCAR_MOTORTYPE"},
    {6, "miFunctionsModifyConfigurationTypeCode", "Gyártási kód", TAsk::Text, TRule::Config, TAction::Column,
     "MODEL_CODE", ftString, "MODEL_CODE", "MODEL_CODE", "MODEL_CODE"},
    {7, "miFunctionsModifyDealerStatus", "Dealer gyári státusz módosítás", TAsk::FactoryStatus, TRule::UpToSold,
     TAction::Column, "FACTORY_STATUS_ID", ftInteger, "PARAMSNAME('factory_status', NULL, FACTORY_STATUS_ID)",
     "FACTORY_STATUS_NAME"},
    {8, "miFunctionsModifyImporterVisibleYes", "Importőri \"Publikus\" flag beálítása", TAsk::None, TRule::Any,
     TAction::Column, "IMPORTER_VISIBLE_INDICATOR", ftString,
     "CASE WHEN IMPORTER_VISIBLE_INDICATOR IS NULL THEN  'N'  ELSE  'Y' END", "IMPORTER_VISIBLE_INDICATOR"},
    {9, "miFunctionsModifyImporterVisibleNo", "Importőri \"Nem publikus\" flag beálítása", TAsk::None, TRule::Any,
     TAction::Column, "IMPORTER_VISIBLE_INDICATOR", ftString,
     "CASE WHEN IMPORTER_VISIBLE_INDICATOR IS NULL THEN  'N'  ELSE  'Y' END", "IMPORTER_VISIBLE_INDICATOR"},
    {10, "miFunctionsModifyExpectedReleaseDate", "Vállalt teljesítési dátum módosítás", TAsk::Date, TRule::Any,
     TAction::Column, "EXPECTED_RELEASE_DATE", ftDateTime, "EXPECTED_RELEASE_DATE", "EXPECTED_RELEASE_DATE",
     "Szerződés dátuma", 2204463},
    {11, "miFunctionsModifyCustomer", "Vevő módosítása", TAsk::Customer, TRule::Free, TAction::Column, "CUSTOMER_ID",
     ftInteger, "GET_CUS_NAME_BY_ID(CUSTOMER_ID)", "NAME"},
    {12, "miFunctionsModifyContact", "Kapcsolattartó módosítása", TAsk::Customer, TRule::Any, TAction::Column,
     "CUSTOMER_CONTACT_ID", ftInteger, "GET_CUS_NAME_BY_ID(CUSTOMER_CONTACT_ID)", "NAME"},
    {13, "miFunctionsModifyFinancier", "Finanszírozó módosítás", TAsk::Customer, TRule::UpToContract,
     TAction::Column, "FINANCIER_ID", ftInteger, "GET_CUS_NAME_BY_ID(FINANCIER_ID)", "NAME"},
    {14, "miFunctionsModifyReservation", "Foglalás", TAsk::Date, TRule::Free, TAction::Reserve, nullptr, ftUnknown,
     "RESERVING_DATE_TO", "RESERVING_DATE_TO", "Foglalás (ig)", 2204515},
    {15, "miFunctionsModifyReservationDelete", "Foglalás törlés", TAsk::None, TRule::Reserved, TAction::Unreserve,
     nullptr, ftUnknown, "RESERVING_DATE_TO", "RESERVING_DATE_TO"},
    {16, "miFunctionsModifyContractPreContract", "Előszerződés kötés", TAsk::Date, TRule::Free, TAction::PreContract,
     nullptr, ftUnknown, "ELOSZERZODES_DATE", "ELOSZERZODES_DATE", "Szerződés dátuma", 2204463},
    {17, "miFunctionsModifyContractPreContractDelete", "Előszerződés törlés", TAsk::Reason, TRule::PreContracted,
     TAction::DeletePreContract, "VHC_CANCELLATION_REASON_ID", ftInteger,
     "PARAMSNAME('VHC_CANCELLATION_REASON', NULL, VHC_CANCELLATION_REASON_ID)", "VHC_CANCELLATION_REASON_NAME"},
    {18, "miFunctionsModifyContractFinalContract", "Végszerződés kötés", TAsk::Date, TRule::FreeOrPre,
     TAction::Contract, nullptr, ftUnknown, "VEGSZERZODES_DATE", "VEGSZERZODES_DATE", "Szerződés dátuma", 2204463},
    {19, "miFunctionsModifyContractFinalContractDelete", "Végszerződés törlés", TAsk::Reason, TRule::Contracted,
     TAction::DeleteContract, "VHC_CANCELLATION_REASON_ID", ftInteger,
     "PARAMSNAME('VHC_CANCELLATION_REASON', NULL, VHC_CANCELLATION_REASON_ID)", "VHC_CANCELLATION_REASON_NAME"},
    {20, "miFunctionsModifyInvoicePreInvoice", "Előlegszámla készítés", TAsk::Invoice, TRule::UpToContract,
     TAction::Column, nullptr, ftUnknown, nullptr, nullptr},
    {21, "miFunctionsModifyInvoiceFinalInvoice", "Végszámla készítés", TAsk::Invoice, TRule::Contracted,
     TAction::Column, nullptr, ftUnknown, nullptr, nullptr},
    {22, "miFunctionsModifyClaimCost", "Visszaigénylés/költség rögzítés", TAsk::Claim, TRule::Any, TAction::Claim,
     nullptr, ftUnknown, nullptr, nullptr},
    {23, "miFunctionsModifyFinancingType", "Finanszírozás típus módosítás", TAsk::Number, TRule::UpToContract,
     TAction::Column, "SALES_TYPE", ftInteger, "PARAMSNAME('VHC_FINANCING_TYPE', NULL, SALES_TYPE)",
     "VHC_FINANCING_TYPE_NAME"},
    {24, "miFunctionsModifyFinancingCredit", "Finanszírozás hitelösszeg módosítás", TAsk::Amount,
     TRule::UpToContract, TAction::Column, "FIN_CREDIT_AMOUNT", ftFloat, "FIN_CREDIT_AMOUNT", "FIN_CREDIT_AMOUNT"},
    {25, "miFunctionsModifySalesmanUser", "Értékesítő ügyintéző módosítás", TAsk::Worker, TRule::Any,
     TAction::Column, "SALESMAN_USR_ID", ftInteger, "GET_USER_NAME(SALESMAN_USR_ID)", "SALESMAN_USR_NAME"},
    {26, "miFunctionsModifyCustomerStatus", "Vevői státusz módosítás", TAsk::Number, TRule::StatusEdit,
     TAction::Column, "CUSTOMER_STATUS", ftInteger, "PARAMSNAME('NCAR_CUSTOMER_STATUS', NULL, CUSTOMER_STATUS)",
     "CUSTOMER_STATUS_NAME"},
    {27, "miFunctionsModifymemo_for_dealer", "Dealernek megjegyzés", TAsk::Text, TRule::Any, TAction::Column,
     "memo_for_dealer", ftString, "memo_for_dealer", "memo_for_dealer", "memo_for_dealer"},
    {28, "miFunctionsModifytarolasi_lokator", "Tárolási lokátor", TAsk::Text, TRule::Any, TAction::Column,
     "tarolasi_lokator", ftString, "tarolasi_lokator", "tarolasi_lokator", "tarolasi_lokator"},
    {29, "miFunctionsModifytarolasi_kodszam", "Tárolási kód", TAsk::Text, TRule::Any, TAction::Column,
     "tarolasi_kodszam", ftString, "tarolasi_kodszam", "tarolasi_kodszam", "tarolasi_kodszam"},
};

// Null for an unknown tag, on which the handler returns without asking anything.
const TFieldItem *fieldItem(int tag)
{
    for (const TFieldItem &f : kFieldItems)
        if (f.tag == tag)
            return &f;
    return nullptr;
}

// The number lists of the financing type and the customer status, as "[n] - name" lines.
struct TNumberChoice
{
    // The number is what the user types and what the prompt shows in brackets; textId is the
    // language id of the name.
    int number, textId;
    const char *name;
};

// The numbers start at 1 for the user but are stored one lower: typing 3 for "Hitel" writes 2 into
// SALES_TYPE.
const TNumberChoice kFinancingTypes[] = {
    {1, 2200017, "Készpénz"}, {2, 1006034, "Lízing"}, {3, 1006035, "Hitel"}, {4, 1006036, "Tartós bérlet"}};
// These are the stored values of CUSTOMER_STATUS, with gaps after 6 and 90. The same numbers are
// compared in ruleAllows and in the price run, so this list serves both the prompt and the names
// in the messages.
const TNumberChoice kCustomerStatuses[] = {
    {0, 1008102, "Szabad"},         {1, 1008103, "Foglalt"},          {2, 1008104, "Előszerződött"},
    {3, 1008105, "Szerződött"},     {4, 1008106, "Számlázott"},       {5, 1008107, "Átadott"},
    {6, 1008108, "Lezárt"},         {90, 1008109, "Felfüggesztett"}, {99, 1008110, "Törölt"},
    {100, 2200007, "Más dealernek átadott"}};

// Tells whether a deal in this state may take the change. Most rules look at the state alone;
// Config also asks a system parameter, and StatusEdit ignores the state and looks at the user's
// permissions.
bool ruleAllows(TRule rule, int state)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    switch (rule) {
    case TRule::Config:
        // States up to 2 (pre-contracted) always pass. A contracted deal (3) passes only where the
        // importer functions are switched on, and an invoiced one (4) is refused in either case.
        return state <= 2 || (state == 3 && dm && dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled")));
    case TRule::UpToSold:
        return state <= 5;
    case TRule::Any:
        return true;
    case TRule::Free:
        return state == 0;
    case TRule::UpToContract:
        return state >= 0 && state <= 3;
    case TRule::Reserved:
        return state == 1;
    case TRule::PreContracted:
        return state == 2;
    case TRule::FreeOrPre:
        return state == 0 || state == 2;
    case TRule::Contracted:
        return state == 3;
    case TRule::StatusEdit:
        // Two ways in: the factory data right together with the system parameter for manual status
        // editing, or the support role alone. The right without the parameter is not enough.
        return dm && ((HasRight(QStringLiteral("ncar_func_factory_data_edit"), false) &&
                       dm->GetSysParamFlag(QStringLiteral("ncar_cus_stat_man_edit_enabled"))) ||
                      dm->HasSupportLevel1Role(false));
    }
    // Each enumerator returns inside the switch; this line answers for a value outside the
    // enumeration with a refusal.
    return false;
}

// A state missing from the list is shown as its number, so 7 gives "7" instead of an empty name.
QString statusName(int state)
{
    for (const TNumberChoice &c : kCustomerStatuses)
        if (c.number == state)
            return bcText(c.textId, c.name);
    return QString::number(state);
}

// The refusal of a contract step on a deal of a state the list does not run it on: the
// state the deal has and those the step needs; where the card's own button takes a deal of
// that state (a reserved one), the button is named, so that the salesperson knows where
// to go.
QString contractStepRefusal(TAction action, const char *step, int state)
{
    // These lists repeat in numbers what the rules Free and FreeOrPre say in ruleAllows for the
    // two contract entries. When a rule changes, its list must change too, or the message names
    // the wrong states.
    const QList<int> listStates = action == TAction::PreContract ? QList<int>{0} : QList<int>{0, 2};
    QStringList needed;
    for (int s : listStates)
        needed << u'"' + statusName(s) + u'"';
    // The three placeholders are the step, the states it needs and the state the deal has. For the
    // final contract on an invoiced deal (4), the needed part reads "Szabad", "Előszerződött" and
    // the last one "Számlázott", before translation.
    QString text = FormatB(bcText(9853640, "A művelet nem engedélyezett (vevői státusz megkötés miatt): a(z) \"%s\" "
                                           "tömegesen csak %s státuszú kartonon futhat, ez a karton \"%s\"."),
                           {bcText(0, step), needed.join(QStringLiteral(", ")), statusName(state)});
    // The card's button contracts a reserved deal too.
    if (state == 1)
        text += u' ' + FormatB(bcText(9853641, "Ezt a kartont a karton \"%s\" lapjának \"%s\" gombjával kötheti meg."),
                               {bcText(0, "Szerződés"), bcText(0, step)});
    return text;
}

// Formats a value for the before and after texts of the result list, by the type the variant
// really holds; other types fall through to their plain text, and a null one gives an empty text.
QString shownValue(const QVariant &value)
{
    // A time of exactly midnight is taken as no time: the date dialogs here store the day at
    // 00:00, and such a value should read "2024.05.03." and not carry "00:00".
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().time() == QTime(0, 0) ? value.toDateTime().date().toString(QStringLiteral("yyyy.MM.dd."))
                                                        : value.toDateTime().toString(QStringLiteral("yyyy.MM.dd. hh:mm"));
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        // Amounts and percentages in plain digits, without trailing zeros.
        QString digits = QString::number(value.toDouble(), 'f', 4);
        // Four decimals are always printed, so the point stops the loop before it can reach the
        // zeros of the whole part: 1500 goes "1500.0000", "1500.", "1500", and 12.5 ends as
        // "12.5".
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
        return digits;
    }
    return value.isNull() ? QString() : value.toString();
}

// Reads one expression of the deal on the server and formats it. An entry without an expression
// gives an empty text and makes no call; the value also shows as empty if the read leaves it
// unset.
QString readShown(const QString &key, const char *expression, const char *alias)
{
    if (!expression)
        return QString();
    QVariant value;
    ReadVehicleOrderField(key, QString::fromLatin1(expression), QString::fromLatin1(alias), value);
    return shownValue(value);
}

// The text a refused server step leaves on the deal's line.
QString refusedText()
{
    return bcText(0, "A szerver elutasította a műveletet.");
}

} // namespace

// Takes a snapshot of the selected deals before any dialog opens. The loop later works from this
// copy, so neither a reset selection nor a moved focus changes which deals are handled, and the
// state tested is the one held here.
QList<TfrmNcar::TBulkDeal> TfrmNcar::SelectedBulkDeals()
{
    const QStringList keys = SelectedDealValues("BASIC_DATA_ID"), orders = SelectedDealValues("OWN_ORDER_NUMBER"),
                      sites = SelectedDealValues("SITECODE"), states = SelectedDealValues("CUSTOMER_STATUS");
    QList<TBulkDeal> deals;
    // The four lists run in parallel and the ids decide the length; value(i) gives an empty text
    // where another list is shorter, instead of reading past its end.
    for (qsizetype i = 0; i < keys.size(); ++i)
        deals.append({keys.at(i), orders.value(i), sites.value(i), states.value(i).toInt()});
    return deals;
}

// Builds one line of the result list. A non-empty error text makes it a failure, and the before
// and after values are then left out; otherwise both are put into the success text.
QVariantMap TfrmNcar::BulkResultLine(const TBulkDeal &deal, const QString &task, const QString &errors,
                                     const QString &before, const QString &after) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap line{{QStringLiteral("order_number"), deal.order},
                     {QStringLiteral("date"), qiro::ClockNow()},
                     {QStringLiteral("user_name"), dm ? dm->LoggedUserData().displayname : QString()},
                     {QStringLiteral("task_name"), QString(task).remove(u'&')},
                     {QStringLiteral("plate_number"), QString()},
                     {QStringLiteral("factory_order_number"), QString()},
                     {QStringLiteral("vin"), QString()}};
    if (!errors.isEmpty()) {
        line.insert(QStringLiteral("task_status"), bcText(4200294, "Sikertelen"));
        // The site and status errors each end in a line break, so the last one is trimmed away
        // here.
        line.insert(QStringLiteral("task_result"), errors.trimmed());
    } else {
        line.insert(QStringLiteral("task_status"), bcText(4200292, "Sikeres"));
        // With before "1500" and after "1600" the default text reads: Eredeti érték: "1500", Új
        // érték: "1600".
        line.insert(QStringLiteral("task_result"),
                    AdvFormat(bcText(4200293, "Eredeti érték: \"%s\", Új érték: \"%s\""), {before, after}));
    }
    return line;
}

// Ends a run that went through: the results are shown first, and the search is repeated after
// that.
void TfrmNcar::FinishBulkRun(const QVariantList &lines)
{
    // The focused deal is noted before the selection is reset and the search runs again, since
    // afterwards the focus may be on another row or on none.
    const QString focused = SelectedBasicDataId();
    ResetSearchSelection();
    TVehicleSalesServices::ShowBulkOperationResults(this, QVariant(lines), true);
    SearchAgainAfterBulkRun(focused);
}

void TfrmNcar::SearchAgainAfterBulkRun(const QString &focused)
{
    // The deals changed may have left the search's reach: the result list told what was done.
    {
        // The flag is up only while this search runs and gets its former value back at the end of
        // the block, also when the search throws.
        const QScopedValueRollback<bool> quiet(FQuietEmptySearch, true);
        btn_searchClick();
    }
    // The deal the user stood on stays focused, so that the next change meets it; one that
    // left the list leaves no deal focused in its place.
    if (focused.isEmpty() || !qrySearch->Active() || qrySearch->RecordCount() == 0)
        return;
    // Locate moves the dataset to the found deal, so RecNo is read only after it succeeds. RecNo
    // counts from 1 and the grid's rows from 0: record 5 is row 4. When the deal is gone, -1
    // leaves no row focused.
    tvSearch->SetFocusedRowIndex(qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), focused, 0) ? qrySearch->RecNo() - 1
                                                                                              : -1);
    // Comes after the focus is set, so that the tools follow the deal now focused and not the one
    // from before the search.
    UpdateToolsForSelectedDeal();
}

// Runs the step on each deal in the order of the selection and collects the line it returns. A
// refusal is an ordinary line and the run goes on; an exception ends it. If the second of three
// deals throws, two lines are listed and the third deal is not touched.
template <typename Step>
void TfrmNcar::RunBulkDeals(const QList<TBulkDeal> &deals, const QString &task, Step step)
{
    QVariantList lines;
    for (const TBulkDeal &deal : deals) {
        try {
            lines << step(deal);
        } catch (const std::exception &e) {
            // The deals done so far are listed with the failing one before the error goes on.
            lines << BulkResultLine(deal, task, QString::fromUtf8(e.what()), QString(), QString());
            // This path resets the selection and shows the lines as FinishBulkRun does, but does
            // not search again, because the error still has to reach the caller.
            ResetSearchSelection();
            TVehicleSalesServices::ShowBulkOperationResults(this, QVariant(lines), true);
            // Rethrows the caught exception itself, so its type is kept for the handler further
            // up.
            throw;
        }
    }
    FinishBulkRun(lines);
}

// Collects the reasons why a deal is refused; an empty text means it may be changed. Both checks
// always run, so a deal with the wrong status on another site gets both messages, each on its own
// line. The caller works out whether the status fits, since the price and field changes have
// different rules.
QString TfrmNcar::BulkSiteAndStatusErrors(const TBulkDeal &deal, bool statusFits, bool siteChecked) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString errors;
    if (!statusFits)
        errors += bcText(4200296, "A művelet nem engedélyezett (vevői státusz megkötés miatt)") + u'\n';
    // Both codes are trimmed before comparing, so padding blanks around a site code do not make an
    // own deal look foreign.
    if (siteChecked && dm && deal.site.trimmed() != dm->OwnSiteData().code.trimmed())
        errors += bcText(4200295, "A művelet nem engedélyezett nem saját telephelyi karton esetén!") + u'\n';
    return errors;
}

// Builds the price menus from ranges of tags. The handler gets the clicked action and finds its
// entry through the tag stored in it, so all the entries share one slot.
void TfrmNcar::buildBulkPriceMenus(QMenu *multi)
{
    QMenu *prices = multi->addMenu(bcText(0, "Árak módosítása"));
    prices->setObjectName(QStringLiteral("miFunctionsModifyPrices"));
    // One submenu with its first and last tag, both included. Each tag of the range must have an
    // entry in kPriceItems, as the loop below uses the entry without a test.
    struct TGroup
    {
        const char *name, *caption;
        int first, last;
    };
    const TGroup groups[] = {{"miFunctionsModifyListPrice", "Lista ár módosítás", 1, 4},
                             {"miFunctionsModifyPurchasePrice", "Beszerzési ár módosítás", 5, 8},
                             {"miFunctionsModifyFixPurchasePrice", "Fix beszerzési ár módosítás", 9, 10},
                             {"miFunctionsModifyDiscount", "Árrés módosítás", 11, 14},
                             {"miFunctionsModifyRegTaxPrice", "Regisztrációs adó módosítás", 15, 16},
                             {"miFunctionsSetDiscount", "Engedmények", 17, 26}};
    for (const TGroup &g : groups) {
        // The discounts, whose range starts at tag 17, hang directly on the parent menu; the other
        // groups go under the price menu. Moving the start of that range means changing this test
        // as well.
        QMenu *menu = g.first == 17 ? multi->addMenu(bcText(0, g.caption)) : prices->addMenu(bcText(0, g.caption));
        menu->setObjectName(QLatin1String(g.name));
        for (int tag = g.first; tag <= g.last; ++tag) {
            const TPriceItem *p = priceItem(tag);
            QAction *a = menu->addAction(bcText(0, p->caption));
            a->setObjectName(QLatin1String(p->item));
            a->setData(tag);
            connect(a, &QAction::triggered, this, [this, a] { miFunctionsRecalculateNcarPrices(a); });
        }
    }
}

// Adds field changes to a menu in the order of the given tags. With a name it makes a submenu for
// them; with a null name they go straight into the parent. The menu that received them is
// returned, so the caller can go on adding to it.
QMenu *TfrmNcar::addBulkFieldItems(QMenu *parent, const char *name, const char *caption,
                                   std::initializer_list<int> tags)
{
    QMenu *menu = parent;
    if (name) {
        menu = parent->addMenu(bcText(0, caption));
        menu->setObjectName(QLatin1String(name));
    }
    for (int tag : tags) {
        // Each tag passed in must exist in kFieldItems, since the entry is used without a test.
        const TFieldItem *f = fieldItem(tag);
        QAction *a = menu->addAction(bcText(0, f->caption));
        a->setObjectName(QLatin1String(f->item));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, a] { miFunctionsModifyConfigurationEvent(a); });
    }
    return menu;
}

// Asks one value and has the server apply it to each selected deal, recalculating the field paired
// with it. The right and the selection are checked before the dialog opens, and a cancelled dialog
// leaves every deal as it was.
void TfrmNcar::miFunctionsRecalculateNcarPrices(QAction *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TPriceItem *p = sender ? priceItem(sender->data().toInt()) : nullptr;
    if (!dm || !p || !dm->CheckRight(QStringLiteral("ncar_func_order_edit")))
        return;
    const QList<TBulkDeal> deals = SelectedBulkDeals();
    if (deals.isEmpty())
        return;
    // Margins are percentages: from below up to 1000, from above below 100. A discount item
    // is asked on each deal by its own dialogs.
    double value = 0;
    const int decimals = JsonReadInt(dm->InitData(), QStringLiteral("currency_decimal"), 0, false);
    // The odd tags of 11 to 14 are the margins from below, the even ones those from above. They
    // choose the upper limit of the input, 1000 or 99, and its four decimals; the other entries
    // use the decimals of the currency.
    const bool bottom = p->tag == 11 || p->tag == 13, top = p->tag == 12 || p->tag == 14;
    if (p->tag != 26) {
        const bool entered =
            bottom || top
                ? InputCurrencyValue(value, 0, 0, QStringLiteral("0.0000"), 4, 0, bottom ? 1000 : 99, QString(), true)
                : InputCurrencyValue(value, 0, 0, AmountDisplayFormat(decimals), decimals, 0,
                                     std::numeric_limits<int>::max(), QString(), true);
        if (!entered)
            return;
    }
    const QString task = sender->text();
    // For the discount item this is the null entry at index 0; its branch in the loop does not use
    // the column.
    const char *column = kPriceColumns[p->modify];
    // Needs both the system parameter and the user's right. It is worked out once, as it is the
    // same for all the deals of the run.
    const bool afterContract = dm->GetSysParamFlag(QStringLiteral("ncar_order_edit_after_contract_enabled")) &&
                               HasRight(QStringLiteral("ncar_func_order_edit_aft_contr"), false);
    RunBulkDeals(deals, task, [&](const TBulkDeal &deal) {
        QString errors =
            BulkSiteAndStatusErrors(deal, deal.state < 3 || (deal.state == 3 && afterContract), !dm->IsMultiSite());
        QString before, after;
        if (errors.isEmpty() && p->tag == 26) {
            // A new item has no earlier value, so the result line shows it as going from 0 to its
            // gross value.
            before = QStringLiteral("0");
            if (!AddBulkDiscountItem(deal.key, after))
                errors = bcText(0, "Nem készült új engedmény tétel.");
        } else if (errors.isEmpty()) {
            // The column serves both as expression and as alias. It has to be read before the
            // procedure runs, as the old value cannot be read once the change is stored.
            before = readShown(deal.key, column, column);
            TZRpcClientDBStoredProc sp;
            sp.SetSession(qiro::masterdata::RegisterSession());
            sp.SetStoredProcName(QStringLiteral("RECALCULATE_NCAR_PRICES"));
            // Only the numbers of the fields go to the server, which does the calculation. Tag 5
            // sends 3 to modify and 1 to recalculate: the net purchase price is set and the net
            // list price follows from it.
            SetVhcProcInputs(sp, {{QStringLiteral("pBASIC_DATA_ID"), deal.key},
                                  {QStringLiteral("pFIELD_VALUE"), value},
                                  {QStringLiteral("pFIELD_ID_TO_MODIFY"), p->modify},
                                  {QStringLiteral("pFIELD_ID_TO_RECALCULATE"), p->recalculate},
                                  {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
            // A refusal is shown and listed as this deal's failure; setting errors pass silently.
            QString refusal;
            if (!RunVhcProc(sp, true, &refusal) && !refusal.isEmpty())
                errors = refusal;
            // Read back from the server rather than taken from the input, so the line shows what
            // was really stored. After a refusal it has no effect, since a line with errors does
            // not show it.
            after = readShown(deal.key, column, column);
        }
        return BulkResultLine(deal, task, errors, before, after);
    });
}

// Adds a discount item to one deal through the card's discount frame and returns its gross value.
// It returns false when the frame is missing, the deal is not in the search list or the user
// defines no item; the caller turns that into a failed line.
bool TfrmNcar::AddBulkDiscountItem(const QString &key, QString &value)
{
    // The deal is shown on the card with its discount items, then the new item is defined
    // and valued in the frame's own dialogs.
    if (!m_discountFrame || !qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), key, {}))
        return false;
    // The frame works on the deal loaded on the card, so the located deal is loaded first and its
    // discount section after it. Without this the new item would be entered for the deal that was
    // loaded before.
    FReloadDeal = true;
    LoadDealDataSets();
    FReloadDeal = false;
    LoadDiscountSection();
    TZRpcClientDBQuery *items = m_discountFrame->qry_discount.get();
    // The count before the dialog is the only sign by which a new item is told from a cancelled
    // one: with 2 items before, 3 after means created, and 2 means cancelled.
    const int before = items->Active() ? items->RecordCount() : 0;
    m_discountFrame->btnDiscountNewClick();
    // A cancelled item leaves the existing ones unvalued.
    if (!items->Active() || items->RecordCount() <= before)
        return false;
    // Runs only after an item was added, so the value dialog does not open on an item the deal had
    // already.
    m_discountFrame->btnDiscountSetValueClick();
    const TField *gross = items->FindField(QStringLiteral("DISCOUNT_VALUE_BR"));
    value = gross ? shownValue(gross->Value()) : QString();
    return true;
}

// Asks until the answer is one of the valid numbers or the user cancels. On cancel the number is
// left untouched and false is returned.
bool TfrmNcar::AskBulkNumber(const QString &prompt, const QStringList &valid, int &number)
{
    for (;;) {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, bcText(2102536, "Érték megadása"), prompt,
                                                     QLineEdit::Normal, QString(), &ok)
                                   .trimmed();
        if (!ok)
            return false;
        // Compared as text after trimming, so " 3 " is accepted, while "03" is reported as invalid
        // although it is the same number.
        if (valid.contains(answer)) {
            number = answer.toInt();
            return true;
        }
        AppMessageDlg(bcText(-10326, "Érvénytelen adat"), mtError, mbOK);
    }
}

// Works in two stages: the value is asked once in the way the entry prescribes, then written to
// each selected deal whose state and site allow it. Every cancelled or empty choice returns in the
// first stage, before a deal is changed. The invoices leave in the first stage too, as they have a
// run of their own.
void TfrmNcar::miFunctionsModifyConfigurationEvent(QAction *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TFieldItem *f = sender ? fieldItem(sender->data().toInt()) : nullptr;
    if (!dm || !f || !dm->CheckRight(QStringLiteral("ncar_func_order_edit")))
        return;
    const QList<TBulkDeal> deals = SelectedBulkDeals();
    if (deals.isEmpty())
        return;
    // The day comes from the server and not from the workstation's clock; it is the proposed day
    // of the date inputs and both dates of a claim.
    const QDateTime workDate = dm->GetServerDateTime();
    QVariant value;
    QString name;
    // The chooser of one level of the type catalogue, from the focused deal's id and text; a
    // level the focused deal already has changes nothing. A search that does not list the
    // level's id has the focused deal's stored one asked.
    const auto chooseLevel = [&](const char *idField, const char *nameField,
                                 const std::function<int(int, QString &)> &lookup) {
        name = SelectedText(nameField);
        int current = SelectedText(idField).toInt();
        if (!DataSetHasField(qrySearch.get(), QLatin1String(idField))) {
            QVariant stored;
            // The order's column is asked, not the search's field name, because the two can
            // differ: the equipment level is TYPE_ID in the search and CAR_TYPE_ID on the order.
            const QString column = QString::fromLatin1(f->column);
            if (ReadVehicleOrderField(SelectedBasicDataId(), column, column, stored))
                current = stored.toInt();
        }
        const int id = lookup(current, name);
        // An id below 1 is no choice, and the id the focused deal already has counts as no change.
        // In both cases the whole run is dropped, also for the other selected deals.
        if (id < 1 || id == current)
            return false;
        value = id;
        return true;
    };
    // The choosers of the lower levels are given the focused deal's higher ones, for example
    // brand, model and year for the equipment. The level chosen this way is then written to all
    // the selected deals.
    const QString brand = SelectedText("BRAND"), model = SelectedText("MODEL"), year = SelectedText("MODEL_YEAR");
    switch (f->ask) {
    case TAsk::Model:
        if (!chooseLevel("MODEL_ID", "MODEL", [&](int id, QString &n) {
                return LookupNcarModel(id, n, false, false, false, true, false, false, brand);
            }))
            return;
        break;
    case TAsk::ModelYear:
        if (!chooseLevel("MODEL_YEAR_ID", "MODEL_YEAR",
                         [&](int id, QString &n) { return LookupNcarModelYear(id, n, false, false, true, false, model); }))
            return;
        break;
    case TAsk::Type:
        if (!chooseLevel("TYPE_ID", "TYPE", [&](int id, QString &n) {
                return LookupNcarType(id, n, false, false, true, false, false, brand, model, year);
            }))
            return;
        break;
    case TAsk::Design:
        if (!chooseLevel("DESIGN_ID", "DESIGN", [&](int id, QString &n) {
                return LookupNcarDesign(id, n, false, false, true, false, false, model, year);
            }))
            return;
        break;
    case TAsk::MotorType:
        if (!chooseLevel("MOTORTYPE_ID", "MOTORTYPE", [&](int id, QString &n) {
                return LookupNcarMotorType(id, n, false, false, true, false, false, brand, model, year);
            }))
            return;
        break;
    case TAsk::Text: {
        bool ok = false;
        // The input starts with the focused deal's text, but the answer replaces the text of every
        // selected deal. An empty answer confirmed with OK is a value too; only Cancel stops the
        // run.
        const QString text = QInputDialog::getText(this, bcText(2102536, "Érték megadása"), bcText(2102535, "Érték"),
                                                   QLineEdit::Normal, SelectedText(f->source), &ok);
        if (!ok)
            return;
        value = text;
        break;
    }
    case TAsk::None:
        // Tag 8 stores "Y" and the others a null text, so making a deal not public clears the
        // column; the entry's expression shows that null as N. Deleting a reservation also comes
        // through here, and its step does not use the value.
        value = f->tag == 8 ? QVariant(QStringLiteral("Y")) : QVariant(QMetaType(QMetaType::QString));
        break;
    case TAsk::Date: {
        QDate date = workDate.date();
        // For the date entries source is the default caption and not a field. An invalid day stops
        // the run just as Cancel does.
        if (!AskGoToDate(this, date, bcText(f->captionId, f->source)) || !date.isValid())
            return;
        value = QDateTime(date, QTime(0, 0));
        break;
    }
    case TAsk::Customer: {
        const int id = TNeighbourServices::ChooseCustomer(this, 0, name, 0);
        if (id <= 0)
            return;
        value = id;
        break;
    }
    case TAsk::Reason: {
        const int id = TVehicleSalesServices::ChooseVhcCancellationReason(this, 0, name, false);
        if (id <= 0)
            return;
        value = id;
        break;
    }
    case TAsk::Invoice: {
        QVariant document;
        // Tag 20 is the advance invoice and 21 the final one; the same test picks the kind for the
        // dialog and for the invoicing below.
        if (!ExecMultipleInvoiceDialog(document, f->tag == 20))
            return;
        QList<TNcarBulkInvoiceRow> rows;
        for (const TBulkDeal &deal : deals)
            rows.append({deal.key, deal.order, deal.state, deal.site});
        // The invoicing checks each deal's status and site itself and lists every deal.
        const QString focused = SelectedBasicDataId();
        InvoiceNcarDeals(this, rows, document, f->tag == 20);
        ResetSearchSelection();
        SearchAgainAfterBulkRun(focused);
        // Returns instead of going on to the loop, which would otherwise work on entries without a
        // column. The selection and the search have been renewed just above, as FinishBulkRun does
        // for the other changes.
        return;
    }
    case TAsk::Number: {
        QStringList lines, valid;
        // The two arrays differ in length and so in type; copying each into a list gives both
        // branches of the choice one type.
        for (const TNumberChoice &c : f->tag == 23 ? QList<TNumberChoice>(std::begin(kFinancingTypes),
                                                                          std::end(kFinancingTypes))
                                                   : QList<TNumberChoice>(std::begin(kCustomerStatuses),
                                                                          std::end(kCustomerStatuses))) {
            lines << QStringLiteral("[%1] - %2").arg(c.number).arg(GetLangText(c.textId, QString::fromUtf8(c.name)));
            // Filled in step with the shown lines, so exactly the numbers the user sees are
            // accepted.
            valid << QString::number(c.number);
        }
        int number = 0;
        if (!AskBulkNumber(lines.join(u'\n'), valid, number))
            return;
        // The financing type is stored from 0 (cash), as the search codes it.
        value = f->tag == 23 ? number - 1 : number;
        break;
    }
    case TAsk::Amount: {
        double amount = 0;
        const int decimals = JsonReadInt(dm->InitData(), QStringLiteral("currency_decimal"), 0, false);
        if (!InputCurrencyValue(amount, 0, 0, AmountDisplayFormat(decimals), decimals, 0,
                                std::numeric_limits<int>::max(), QString(), true))
            return;
        value = amount;
        break;
    }
    case TAsk::Worker: {
        const int id = TNeighbourServices::ChooseWorker(this, QString(), name);
        if (id <= 0)
            return;
        value = id;
        break;
    }
    case TAsk::FactoryStatus: {
        // The configuration change offers the statuses to choose, neither new nor changed ones.
        const int id = ChooseNcarFactoryStatus(0, name, false, false);
        if (id < 1)
            return;
        value = id;
        break;
    }
    case TAsk::Claim: {
        // One claim is recorded once and written for every deal.
        TVhcClaimRecordEdit claim;
        claim.owner = this;
        claim.mode = 0;
        claim.language = ZizLanguageId();
        claim.recordDate = workDate;
        claim.sendDate = workDate;
        claim.documentOnly = true;
        // Goes on only when the editor was confirmed and its document holds something; an empty
        // claim would otherwise be sent for each deal.
        if (!TVehicleSalesServices::EditVhcClaimRecord(claim) || JsonCount(claim.document) <= 0)
            return;
        value = claim.document;
        break;
    }
    }

    const QString task = sender->text();
    // A single-site installation refuses every other site's deal; a multi-site one only its invoices.
    const bool siteChecked = !dm->IsMultiSite();
    RunBulkDeals(deals, task, [&](const TBulkDeal &deal) {
        // Tested inside the loop, so one deal with the wrong state gets its own failed line while
        // the others are still changed.
        const bool statusFits = ruleAllows(f->rule, deal.state);
        const bool contractStep = f->action == TAction::PreContract || f->action == TAction::Contract;
        // A contract step is passed as fitting even when it does not, to keep the general status
        // message out; the detailed refusal below takes its place. The error text is still not
        // empty then, so the step is not run.
        QString errors = BulkSiteAndStatusErrors(deal, statusFits || contractStep, siteChecked);
        if (!statusFits && contractStep)
            errors.prepend(contractStepRefusal(f->action, f->caption, deal.state) + u'\n');
        QString before, after;
        if (errors.isEmpty()) {
            const QString key = deal.key;
            // Must come before the switch: it is the old value of the result line.
            before = readShown(key, f->expression, f->alias);
            bool done = true;
            QString number;
            switch (f->action) {
            case TAction::Column:
                // The deal state is set by hand through its procedure, which asks who may.
                if (qstrcmp(f->column, "CUSTOMER_STATUS") == 0)
                    done = UpdateNcarCustomerStatus(key, value.toInt(), true);
                else
                    UpdateVehicleOrderField(key, QString::fromLatin1(f->column), value, f->type);
                break;
            case TAction::Reserve:
                // The entered day is the end of the reservation; the start is passed as an empty
                // date.
                done = UpdateNcarReserving(key, 0, 0, QDateTime(), value.toDateTime(), QString());
                break;
            case TAction::Unreserve:
                done = DeleteNcarReserving(key, 0, 0, false);
                break;
            case TAction::PreContract:
                done = MakeNcarPrecontract(key, number, value.toDateTime());
                break;
            case TAction::Contract:
                done = MakeNcarContract(key, number, value.toDateTime());
                break;
            case TAction::Claim: {
                QVariant claim = value, claims;
                // The claim document is the same for all the deals except for this key, which ties
                // it to the deal at hand.
                JsonPut(claim, QStringLiteral("new_vehicle_guid"), key);
                // The call takes a list of claims, so the single one is wrapped in an array.
                JsonNewArrayOf({claim}, claims);
                dm->GetAppSession()->Call(QStringLiteral("VehicleClaimInterface.set_vehicle_claim_data"),
                                          {claims, dm->OwnSiteData().id});
                // The claim has no expression to read back, so its description stands as the new
                // value and the old one stays empty.
                after = JsonReadStr(claim, QStringLiteral("description"));
                break;
            }
            case TAction::DeletePreContract:
            case TAction::DeleteContract:
                // One function deletes both kinds of contract; the last argument is true for the
                // pre-contract and false for the final one.
                done = DeleteNcarContract(key, false, false, f->action == TAction::DeletePreContract);
                // The reason goes only on a deal whose contract was really deleted.
                if (done)
                    UpdateVehicleOrderField(key, QString::fromLatin1(f->column), value, f->type);
                break;
            }
            // A step that returned false without throwing becomes a failed line with a general
            // text, and the run continues with the next deal.
            if (!done)
                errors = refusedText();
            // Skipped for entries without an expression, so the description set for a claim is not
            // overwritten by an empty text.
            if (f->expression)
                after = readShown(key, f->expression, f->alias);
        }
        return BulkResultLine(deal, task, errors, before, after);
    });
}
