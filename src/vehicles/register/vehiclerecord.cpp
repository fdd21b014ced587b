/*
 * Holds the vehicle record's field table and the rules applied to entered data: how a value is
 * written, whether a search result can be taken without a window, and whether a record may be
 * saved. A table row carries a kind, and that kind selects the conversion in VehicleWriteValue;
 * rows of the two shown kinds have no write parameter and get no value. CheckVehicleRecord stops
 * at the first failure and uses VehicleVinAcceptable for its last tests. The functions work on
 * their arguments, and the statics here are constants built on first use.
 */
#include "vehicles/register/vehiclerecord.h"

#include "base/langtext.h"

#include <QRegularExpression>
#include <cmath>

namespace {

using K = TVehicleFieldKind;
using P = TVehiclePage;

// The caption goes through fromUtf8 because it holds accented Hungarian letters. Key, control name
// and parameter are read as Latin-1, so they have to stay plain ASCII. `decimals` is left at 0 for
// counts and given as 2 for measured quantities such as mass or engine power.
TVehicleFieldDef vrField(const char *key, const char *control, K kind, int captionId, const char *caption, P page,
                         const char *param, int decimals = 0)
{
    // The braces fill TVehicleFieldDef by position, so this order must follow the order of the
    // members in the header.
    return {QLatin1String(key), QLatin1String(control), kind, captionId, QString::fromUtf8(caption), page,
            QLatin1String(param), decimals};
}

} // namespace

// Every call returns the same static table, so references to its rows stay valid while the program
// runs. Product date, payer, owner, model and vehicle class, which CheckVehicleRecord tests, have
// no row here; code that walks the table does not reach them.
const std::vector<TVehicleFieldDef> &VehicleRecordFields()
{
    // The own order number, the creation and modification dates, the modifying user and the GUID
    // are shown only and have an empty parameter; the other rows carry one. A new row must keep
    // kind and parameter in step, because VehicleWriteValue returns an invalid variant for a shown
    // kind and the parameter would have nothing to carry.
    static const std::vector<TVehicleFieldDef> fields{
        vrField("own_order_number", "ebOWN_ORDER_NUMBER", K::ShownText, 0, "Saját rend. szám", P::Head, ""),
        vrField("license_plate_number", "ebLICENSE_PLATE_NUMBER", K::Text, 0, "Rendszám", P::Head, "pLIC_PLATE_NUM"),
        vrField("vin", "ebVIN", K::Text, 0, "Alvázszám", P::Head, "pVIN_NUMBER"),
        vrField("fin", "ebFIN", K::Text, 0, "FIN azonosító", P::Head, "pFIN"),
        vrField("cartype_desc", "ebCARTYPE_DESC", K::Text, 0, "Beírt Modell", P::Head, "pCARTYPE_DESC"),
        vrField("motor_serial_number", "ebMOTOR_SERIAL_NUMBER", K::Text, 0, "Motorszám", P::Head, "pMOTOR_SERIAL"),
        vrField("color", "eb_colour", K::Text, 0, "Szín", P::Head, "pCOLOUR"),
        vrField("service_period_distance", "ceServicePeriodKm", K::Whole, 0, "Szerviz ciklus (km)", P::Others,
                "pservice_time"),
        vrField("service_period_year", "ceServicePeriodYear", K::Whole, 0, "Szerviz ciklus (év)", P::Others,
                "pservice_time_year"),
        vrField("avarage_usage_per_year", "ceFutasTeljesitmeny", K::Whole, 0, "Átl. km/év", P::Others,
                "pavarage_usage"),
        vrField("odometer_reading", "aKmNo", K::Number, 0, "Km óra állás", P::Others, "pODOMETER_READING"),
        vrField("org_number", "e_org_no", K::Text, 1012001, "ORG szám", P::Others, "pORG_NUMBER"),
        vrField("last_sale_date", "deLAST_SALE_DATE", K::Date, 0, "Eladás dátuma", P::Others, "pSALE_DATE"),
        vrField("first_registration_date", "deFIRST_REGISTRATION_DATE", K::Date, 0, "Mo. első forg. hely.", P::Others,
                "pFIRST_INSTALL"),
        vrField("orig_first_registration_date", "de_original_first_reg_date", K::Date, 0, "Első üz.hely.", P::Others,
                "porig_FIRST_INSTALL"),
        vrField("mot_validity_date", "deMOT_VALIDITY_DATE", K::Date, 0, "Műszaki érv.", P::Others, "pCAR_VALID"),
        vrField("vehicle_licence_number", "ebVEHICLE_LICENCE_NUMBER", K::Text, 0, "Forg.eng.szám", P::Others,
                "pVEHICLE_LICENCE_NUMBER"),
        vrField("vehicle_registration_card_num", "ebVEHICLE_REGISTRATION_CARD_NUM", K::Text, 0, "Törzskönyvi szám",
                P::Others, "pVEHICLE_REGISTRATION_CARD_NUM"),
        vrField("eurotax_code", "ebEUROTAX_CODE", K::Text, 0, "Eurotax kód", P::Others, "pEUROTAX_CODE"),
        vrField("green_card_number", "ebGREEN_CARD_NUMBER", K::Text, 0, "Zöldkártya szám", P::Others,
                "pGREEN_CARD_NUMBER"),
        vrField("green_card_validity_date", "deGREEN_CARD_VALIDITY_DATE", K::Date, 0, "Zöldkártya érv.", P::Others,
                "pGREEN_VALID"),
        vrField("tolls_date", "de_TOLLS_VALIDITY_DATE", K::Date, 0, "Autóp.matrica ér.", P::Others, "pTOLLS_DATE"),
        vrField("record_create_date", "deRECORD_CREATE_DATE", K::ShownDate, 0, "Rögzítve", P::Others, ""),
        vrField("record_modify_date", "deRECORD_MODIFY_DATE", K::ShownDate, 0, "Utolsó módosítás", P::Others, ""),
        vrField("record_modify_user_name", "ebRECORD_MODIFY_USER", K::ShownText, 0, "Módosította", P::Others, ""),
        vrField("number_of_passengers", "cueNUMBER_OF_PASSENGERS", K::Number, 0, "Száll.szem.szám.", P::Technical,
                "pNUMBER_OF_PASSENGERS"),
        vrField("number_of_owners", "cueNUMBER_OF_OWNERS", K::Number, 0, "Tulaj.szám", P::Technical,
                "pNUMBER_OF_OWNERS"),
        vrField("number_of_seats", "cueNUMBER_OF_SEATS", K::Number, 0, "Ülések száma", P::Technical,
                "pNUMBER_OF_SEATS"),
        vrField("number_of_doors", "cueNUMBER_OF_DOORS", K::Number, 0, "Ajtók szám", P::Technical,
                "pNUMBER_OF_DOORS"),
        vrField("number_of_standing_place", "cueNUMBER_OF_STANDING_PLACE", K::Number, 0, "Állóhelyek száma",
                P::Technical, "pNUMBER_OF_STANDING_PLACE"),
        vrField("engine_cylinder_capacity", "cueENGINE_CYLINDER_CAPACITY", K::Number, 0, "Hengerűrtartalom",
                P::Technical, "pENGINE_CYLINDER_CAPACITY", 2),
        vrField("engine_power_kw", "cueENGINE_POWER_KW", K::Number, 0, "Telj.(KW)", P::Technical,
                "pENGINE_POWER_KW", 2),
        vrField("engine_power_ps", "cueENGINE_POWER_PS", K::Number, 0, "Telj.(LE)", P::Technical,
                "pENGINE_POWER_PS", 2),
        vrField("engine_torque", "cueENGINE_TORQUE", K::Number, 0, "Nyomaték", P::Technical, "pENGINE_TORQUE", 2),
        vrField("mass", "cueMASS", K::Number, 0, "Saját tömeg", P::Technical, "pMASS", 2),
        vrField("mass_total", "cueMASS_TOTAL", K::Number, 0, "Max. tömeg", P::Technical, "pMASS_TOTAL", 2),
        vrField("gross_train_mass", "cueGROSS_TRAIN_MASS", K::Number, 0, "Járműszer.max. tömeg", P::Technical,
                "pGROSS_TRAIN_MASS", 2),
        vrField("max_towable_mass_braked", "cueMAX_TOWABLE_MASS_BRAKED", K::Number, 0, "Fékezett", P::Technical,
                "pMAX_TOWABLE_MASS_BRAKED", 2),
        vrField("max_towable_mass_unbraked", "cueMAX_TOWABLE_MASS_UNBRAKED", K::Number, 0, "Fékezetlen",
                P::Technical, "pMAX_TOWABLE_MASS_UNBRAKED", 2),
        vrField("max_towable_mass_without_brk", "cueMAX_TOWABLE_MASS_WITHOUT_BRK", K::Number, 0, "Fék nélkül",
                P::Technical, "pMAX_TOWABLE_MASS_WITHOUT_BRK", 2),
        vrField("max_towable_mass_overrun_brk", "cueMAX_TOWABLE_MASS_OVERRUN_BRK", K::Number, 0, "Ráfutófékkel",
                P::Technical, "pMAX_TOWABLE_MASS_OVERRUN_BRK", 2),
        vrField("max_towable_mass_through_brk", "cueMAX_TOWABLE_MASS_THROUGH_BRK", K::Number, 0, "Átmenőfékkel",
                P::Technical, "pMAX_TOWABLE_MASS_THROUGH_BRK", 2),
        vrField("wheel_load", "cueWHEEL_LOAD", K::Number, 0, "Nyeregterhelés", P::Technical, "pWHEEL_LOAD", 2),
        vrField("environment_rate", "ebENVIRONMENT_RATE", K::Text, 0, "Környezetv. oszt.", P::Technical,
                "pENVIRONMENT_RATE"),
        vrField("veteran_edition", "cbVETERAN_EDITION", K::Flag, 0, "Veterán", P::Technical, "pVETERAN_EDITION"),
        vrField("limited_edition", "cbLIMITED_EDITION", K::Flag, 0, "Limitált széria", P::Technical,
                "pLIMITED_EDITION"),
        vrField("overall_length_with_towbar", "cueOVERALL_LENGTH_WITH_TOWBAR", K::Number, 0, "Hosszúság (vonóhoroggal)",
                P::Technical, "pOVERALL_LENGTH_WITH_TOWBAR", 2),
        vrField("overall_length_without_towbar", "cueOVERALL_LENGTH_WITHOUT_TOWBAR", K::Number, 0, "Hosszúság",
                P::Technical, "pOVERALL_LENGTH_WITHOUT_TOWBAR", 2),
        vrField("overall_width_with_mirrors", "cueOVERALL_WIDTH_WITH_MIRRORS", K::Number, 0, "Szélesség (tükrökkel)",
                P::Technical, "pOVERALL_WIDTH_WITH_MIRRORS", 2),
        vrField("overall_width_without_mirrors", "cueOVERALL_WIDTH_WITHOUT_MIRRORS", K::Number, 0, "Szélesség",
                P::Technical, "pOVERALL_WIDTH_WITHOUT_MIRRORS", 2),
        vrField("overall_height_with_roofrack", "cueOVERALL_HEIGHT_WITH_ROOFRACK", K::Number, 0,
                "Magasság (tetőcsomagtartóval)", P::Technical, "pOVERALL_HEIGHT_WITH_ROOFRACK", 2),
        vrField("overall_height_wout_roofrack", "cueOVERALL_HEIGHT_WOUT_ROOFRACK", K::Number, 0, "Magasság",
                P::Technical, "pOVERALL_HEIGHT_WOUT_ROOFRACK", 2),
        vrField("luggage_capacity_base", "cueLUGGAGE_CAPACITY_BASE", K::Number, 0, "Csomagtér kapacitás",
                P::Technical, "pLUGGAGE_CAPACITY_BASE", 2),
        vrField("luggage_capacity_2_seat_mode", "cueLUGGAGE_CAPACITY_2_SEAT_MODE", K::Number, 0,
                "Csomagtér kapacitás (2 ülés)", P::Technical, "pLUGGAGE_CAPACITY_2_SEAT_MODE", 2),
        vrField("fuel_consumption_city", "cueFUEL_CONSUMPTION_CITY", K::Number, 0, "Fogyasztás (város)",
                P::Technical, "pFUEL_CONSUMPTION_CITY", 2),
        vrField("fuel_consumption_highway", "cueFUEL_CONSUMPTION_HIGHWAY", K::Number, 0, "Fogyasztás (országút)",
                P::Technical, "pFUEL_CONSUMPTION_HIGHWAY", 2),
        vrField("fuel_consumption_combined", "cueFUEL_CONSUMPTION_COMBINED", K::Number, 0, "Fogyasztás (vegyes)",
                P::Technical, "pFUEL_CONSUMPTION_COMBINED", 2),
        vrField("turning_circle", "cueTURNING_CIRCLE", K::Number, 0, "Fordulókör", P::Technical, "pTURNING_CIRCLE",
                2),
        vrField("wheelbase", "cueWHEELBASE", K::Number, 0, "Tengelytáv", P::Technical, "pWHEELBASE", 2),
        vrField("max_speed", "cueMAX_SPEED", K::Number, 0, "Max.sebesség", P::Technical, "pMAX_SPEED", 2),
        vrField("co2_emission", "cueCO2_EMISSION", K::Number, 0, "CO2 kibocsátás", P::Technical, "pCO2_EMISSION",
                2),
        vrField("fuel_tank_capacity", "cueFUEL_TANK_CAPACITY", K::Number, 0, "Üa. tank", P::Technical,
                "pFUEL_TANK_CAPACITY", 2),
        vrField("radio_number", "eRadioKod", K::Text, 0, "Rádió kód", P::Codes, "pRADIO_NUMBER"),
        vrField("key_number", "eKulcsKod", K::Text, 0, "Kulcs kód", P::Codes, "pKEY_NUMBER"),
        vrField("card_number", "eKartyaKod", K::Text, 0, "Kártya kód", P::Codes, "pCARD_NUMBER"),
        vrField("wheel_matrix_number", "aKerekMatrixKod", K::Text, 0, "Kerek matrix kód", P::Codes,
                "pWHEEL_MATRIX_NUMBER"),
        vrField("car_guid", "eGUID", K::ShownText, 0, "GUID", P::Codes, ""),
        vrField("car_memo", "mCarMemo", K::Memo, 0, "Jármű feljegyzések", P::Memo, "pCAR_MEMO"),
        vrField("service_invoice_memo", "mServiceInvoiceMemo", K::Memo, 0, "Szervíz számlába megjegyzés",
                P::ServiceInvoiceMemo, "pSERVICE_INVOICE_MEMO"),
        vrField("guarantee_validity_date", "aGuaranteeValidityDate", K::Date, 0, "Gyári (teljeskörű) garancia érv.",
                P::Guarantee, "pGUARANTEE_VALIDITY_DATE"),
        vrField("extra_guarantee_date", "deEXTRA_GAR_DATE", K::Date, 0, "Extra garancia érv.", P::Guarantee,
                "pEXTRA_GAR_DATE"),
        vrField("assistance_date", "deASSISTANCE_DATE", K::Date, 0, "Assistance érv.", P::Guarantee,
                "pASSISTANCE_DATE"),
        vrField("corrosion_guarantee_date", "deCORROSION_GUARANTEE_DATE", K::Date, 0, "Korrózió elleni garancia érv.",
                P::Guarantee, "pCORROSION_GUARANTEE_DATE"),
        vrField("next_revision_date", "deNEXT_REVISION_DATE", K::Date, 0, "Következő revízió", P::Revision,
                "pNEXT_REVISION_DATE"),
        vrField("next_revision_name", "eNEXT_REVISION_NAME", K::Text, 0, "Revízió neve", P::Revision,
                "pnext_revision_name"),
        vrField("next_revision_memo", "mNEXT_REVISION_MEMO", K::Memo, 0, "Revízió megjegyzése", P::Revision,
                "pnext_revision_memo"),
    };
    return fields;
}

// Converts a value to the type its kind is written with: text for Text, Memo and Flag, a 64-bit
// integer for Whole, a double for Number, a QDateTime for Date. The decimals of the field table
// are not applied here, so a Number of 12.345 is written as 12.345.
QVariant VehicleWriteValue(TVehicleFieldKind kind, const QVariant &value)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. Without a case of its own a new kind would end at the invalid variant
    // below.
    switch (kind) {
    case K::Text:
    case K::Memo: {
        // Trimming comes before the cut, so outer blanks do not use up the 2000 characters of a
        // memo.
        QString text = value.toString().trimmed();
        if (kind == K::Memo)
            text = text.left(2000);
        // A null value or a text of blanks alone is written as one blank, so clearing a field
        // still sends a value. For example "  AB-12 " gives "AB-12" and "   " gives " ".
        return text.isEmpty() ? QStringLiteral(" ") : text;
    }
    case K::Whole:
        // llround rounds halves away from zero: 14999.5 becomes 15000 and -2.5 becomes -3. A null
        // value or a text that is not a number reads as 0, so an empty field is written as 0 and
        // not as null.
        return qint64(std::llround(value.toDouble()));
    case K::Number:
        return value.toDouble();
    case K::Date: {
        const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        // Only years from 1901 on count as a date: 1900-12-31 is written as null, 1901-01-01 as
        // that day at midnight. The null is a QDateTime variant without a value, so the parameter
        // keeps its type when the date is cleared.
        return date.isValid() && date.year() > 1900 ? QVariant(QDateTime(date, QTime(0, 0)))
                                                    : QVariant(QMetaType(QMetaType::QDateTime));
    }
    case K::Flag:
        // The value has to be the state of the box and not the stored text: QVariant reads a text
        // of one blank as true, which would turn an unchecked flag into "y".
        return value.toBool() ? QStringLiteral("y") : QStringLiteral(" ");
    case K::ShownText:
    case K::ShownDate:
        break;
    }
    // Reached by the two shown kinds. This variant is invalid, unlike the typed null of an empty
    // date, so the two can be told apart.
    return QVariant();
}

// A customer id of 0 or below counts as no customer. For example (15, 0) gives 15, (0, 42) gives 0
// and (0, 0) gives -1.
int VehicleCustomerParam(int customerId, int carId)
{
    if (customerId > 0)
        return customerId;
    return carId != 0 ? 0 : -1;
}

// Decides by ruling out: the reasons for showing the window are tested first, then the case
// without a row, then the make. The make has to come last, because ownBrand describes a found row
// and means nothing when rows is 0.
TVehicleAutoSelect DecideVehicleAutoSelect(const TVehicleAutoSelectInput &in)
{
    // Two or more rows never fit, since somebody has to choose. An empty result fits only with
    // showNotFound false; with its default of true it leads to the window.
    const bool fitting = in.searched && (in.rows == 1 || (in.rows == 0 && !in.showNotFound));
    // Any one of these is enough for the window: a changed VIN, plate or engine number, a vehicle
    // already given by id or GUID, the wish to open the record on a single hit, or automatic
    // choice being off.
    if (!fitting || in.changedVin || in.changedPlate || in.changedMotor || in.carId != 0 || !in.carGuid.isEmpty() ||
        in.openRecordOnSingleHit || !in.autoSelect)
        return TVehicleAutoSelect::ShowWindow;
    if (in.rows == 0)
        // No row: nothing to take and no make to name; the window is not opened.
        return TVehicleAutoSelect::NothingAtOnce;
    // With checkBrand off a single row of any make is taken. With it on, a row with ownBrand false
    // gives ForeignMake and one with ownBrand true goes on to Take.
    if (in.checkBrand && !in.ownBrand)
        return TVehicleAutoSelect::ForeignMake;
    return TVehicleAutoSelect::Take;
}

// An empty text passes even under the 17-character rule; whether the field may be empty is decided
// in CheckVehicleRecord. That caller trims first, because a blank at either end fails the pattern.
// "AB-12" fails with either setting, while 16 letters and digits pass only when vin17 is false.
bool VehicleVinAcceptable(const QString &vin, bool vin17)
{
    if (vin.isEmpty())
        return true;
    // Letters and digits only, whatever the length rule.
    static const QRegularExpression chars(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!chars.match(vin).hasMatch())
        return false;
    return !vin17 || vin.size() == 17;
}

// Returns at the first check that fails, so the user gets one message and one control at a time.
// `labels` is called only when a required field is missing and must then hold a callable, since
// calling an empty std::function throws.
TVehicleCheckResult CheckVehicleRecord(const TVehicleCheckInput &in,
                                       const std::function<QString(const QString &labelName)> &labels)
{
    // Builds the answer for a missing field. The translated sentence is fetched first and its %s
    // then replaced by the label caption, so a translation has to keep the %s for the field to be
    // named.
    const auto required = [&](const QString &label, const QString &control, bool others = false) {
        TVehicleCheckResult r;
        r.ok = false;
        r.textId = 2205198;
        r.text = GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), labels(label));
        r.control = control;
        r.selectOthersPage = others;
        return r;
    };
    // For values that are present but not acceptable. The caller passes the finished sentence, and
    // selectOthersPage stays false because the plate, VIN and FIN boxes are on the Head page.
    const auto refuse = [](int textId, const QString &text, const QString &control) {
        TVehicleCheckResult r;
        r.ok = false;
        r.textId = textId;
        r.text = text;
        r.control = control;
        return r;
    };
    // These stock types skip the required fields of the next block, but not the checks after it. A
    // default-constructed input has stock type 0 and is therefore exempt.
    static const QList<int> exempt{0, 7, 8, 11, 12};
    if (!exempt.contains(in.stockType)) {
        if (in.vin.trimmed().isEmpty())
            return required(QStringLiteral("lb_vin"), QStringLiteral("ebVIN"));
        if (in.finVisible && in.finRequired && in.fin.trimmed().isEmpty())
            return required(QStringLiteral("l_fin"), QStringLiteral("ebFIN"));
        // The own order number can stand in for the plate, so a vehicle without a plate passes as
        // long as it has such a number.
        if (in.plate.trimmed().isEmpty() && in.ownOrderNumber.trimmed().isEmpty())
            return required(QStringLiteral("lb_lic_plate_num"), QStringLiteral("ebLICENSE_PLATE_NUMBER"));
        // The product date is the one required field that asks for the Others page to be selected,
        // so that its control can be reached.
        if (in.productDate.isEmpty())
            return required(QStringLiteral("lbPRODUCT_DATE"), QStringLiteral("dePRODUCT_DATE"), true);
        if (in.needMotorNumber && in.motorSerial.trimmed().isEmpty())
            return required(QStringLiteral("lbMOTOR_SERIAL_NUMBER"), QStringLiteral("ebMOTOR_SERIAL_NUMBER"));
        if (in.payerId == 0)
            return required(QStringLiteral("lb_payer"), QStringLiteral("ce_payer"));
        if (in.ownerId == 0)
            return required(QStringLiteral("lb_owner"), QStringLiteral("ce_owner"));
    }
    // Independent of the stock type, so the payer is tested again for the exempt types that
    // skipped the block above. The plate rule is stricter here: an own order number does not
    // replace the plate.
    if (in.clubRegister) {
        if (in.payerId == 0)
            return required(QStringLiteral("lb_payer"), QStringLiteral("ce_payer"));
        if (in.model.trimmed().isEmpty())
            return required(QStringLiteral("lbMODEL"), QStringLiteral("cmbeMODEL"));
        if (in.plate.trimmed().isEmpty())
            return required(QStringLiteral("lb_lic_plate_num"), QStringLiteral("ebLICENSE_PLATE_NUMBER"));
        // Only a negative key means that no class is chosen; a class with key 0 is accepted.
        if (in.vehicleClass < 0)
            return required(QStringLiteral("ZLabel29"), QStringLiteral("dblcmbVehicleClass"));
    }
    const QString plate = in.plate.trimmed();
    // Applies to new vehicles only, so an existing record with an older style of plate can still
    // be saved. With the separator "-", "ABC123" is refused and "ABC-123" passes; an empty plate
    // or an empty separator skips the check.
    if (in.carId == 0 && !in.plateSeparator.isEmpty() && !plate.isEmpty() && !plate.contains(in.plateSeparator))
        return refuse(1012018,
                      GetLangText(1012018, QStringLiteral("A rendszám nem tartalmazza a %s elválasztójelet!"))
                          .replace(QStringLiteral("%s"), in.plateSeparator),
                      QStringLiteral("ebLICENSE_PLATE_NUMBER"));
    // Runs for exempt stock types too. They may leave the VIN empty, but one that is filled in
    // must have the right form.
    if (!VehicleVinAcceptable(in.vin.trimmed(), in.vin17))
        return refuse(1004562, GetLangText(1004562, QStringLiteral("Hibás alvázszám!")), QStringLiteral("ebVIN"));
    // A FIN whose box is not visible is left alone, as the message would send the user to a
    // control that cannot be seen.
    if (in.finVisible && !VehicleVinAcceptable(in.fin.trimmed(), in.vin17))
        return refuse(1004563, GetLangText(1004563, QStringLiteral("Hibás FIN azonosító!")), QStringLiteral("ebFIN"));
    // A default-constructed result has ok set to true and no text, which means that the record
    // passed.
    return {};
}
