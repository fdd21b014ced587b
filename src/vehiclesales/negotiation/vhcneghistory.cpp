/*
 * Shows the change log of a vehicle negotiation, or of one of its vehicle, compensation or
 * financing rows, in a single reusable window. A kind record supplies the history table, the key
 * columns, a function that writes the select list, and the grid columns; the window builds its
 * grid from it once and its SQL from it on each search. Control runs from a Show function, which
 * builds the window on the stack and fills in the user filter, to the modal loop, whose first
 * showing starts the search. The rows are copied into a memory table that feeds the grid, and
 * changing a filter closes that table, so the rows on screen belong to the filters of the last
 * search. Grid columns find their data by name alone, so a field in a kind's column list must
 * match an alias that its select function writes.
 */
#include "vehiclesales/negotiation/vhcneghistory.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/searchconditions.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

// Columns read unchanged from the negotiation's history table, each under its own name. The grid
// doesn't show them all: ids such as STATUS_ID are selected here, while the grid shows the name
// derived from them.
const char *const kHistColumns[] = {
    "RECORD_CREATE_DATE", "RECORD_CREATE_USR_ID", "RECORD_CREATE_USR_NAME", "RECORD_MODIFY_DATE",
    "RECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_NAME", "SERIAL_NUMBER", "SERIAL_NUMBER_PREFIX", "SERIAL_NUMBER_SERIAL",
    "SERIAL_NUMBER_YEAR", "SERIAL_NUMBER_REVISION", "STATUS_ID", "STATE_ID", "SALESMAN_USR_ID", "ADMINISTRATOR_USR_ID",
    "CUS_ID", "CUS_CONTACT_ID", "CUS_CONTACT_TYPE_ID", "FIN_FINANCED_VEHICLE", "FIN_MAX_PURCHASE_PRICE",
    "FIN_MAX_SELF_SOURCE_AMOUNT", "FIN_MAX_AMOUNT_PER_MONTH", "MEDIA_ADVERTISING", "MEDIA_CUSTOMER_RECOMMENDATION",
    "MEDIA_OTHERS", "MEDIA_TEST_VEHICLE_PROGRAM", "MEDIA_EXTERNAL_RECOMMENDATION", "MEDIA_INCOMING_CUSTOMER",
    "MEDIA_RETURNING_CUSTOMER", "MEDIA_WEB_INTEREST_CUSTOMER", "MEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_IMPORTER_LEAD",
    "MEMO", "REALIZE_USER_ID", "REALIZE_DATE", "DELAY_REASON_ID", "DELAY_USER_ID", "DELAY_DATE", "DELAY_END_DATE",
    "CANCEL_REASON_ID", "CANCEL_USER_ID", "CANCEL_DATE", "DELETE_REASON_ID", "DELETE_USER_ID", "DELETE_DATE",
    "PLAN_PURCHASE_DATE", "NEXT_CALLBACK_DATE", "NEXT_NEGOTIATION_DATE"};

// The subset of the columns above that also gets a Y/N twin with a trailing I. MEDIA_OTHERS is
// left out on purpose of the list's use: the grid shows its raw value and not a check box.
const char *const kHistFlags[] = {"FIN_FINANCED_VEHICLE",          "MEDIA_ADVERTISING",
                                  "MEDIA_CUSTOMER_RECOMMENDATION", "MEDIA_TEST_VEHICLE_PROGRAM",
                                  "MEDIA_EXTERNAL_RECOMMENDATION", "MEDIA_INCOMING_CUSTOMER",
                                  "MEDIA_RETURNING_CUSTOMER",      "MEDIA_WEB_INTEREST_CUSTOMER",
                                  "MEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_IMPORTER_LEAD"};

// One grid column of the negotiation's log: the field it binds to, the language text id of its
// caption, and the Hungarian caption passed along with that id. It has no flag member, because the
// flag is worked out from the field name when the kind is built.
struct THistColumn
{
    const char *field;
    int id;
    const char *caption;
};

const THistColumn kHistGrid[] = {
    {"chronological_order", -30000, "Időrendi sorrend"},
    {"RECORD_MODIFY_DATE", 4000189, "Módosítás dátum"},
    {"RECORD_MODIFY_USR_NAME", 4000190, "Módosító ügyintéző"},
    {"RECORD_CREATE_DATE", 4000193, "Rögzítés dátum"},
    {"RECORD_CREATE_USR_NAME", 4000194, "Rögzítő ügyintéző"},
    {"SERIAL_NUMBER", 4000401, "Sorszám"},
    {"SERIAL_NUMBER_REVISION", 4000402, "Sorszám revízió"},
    {"STATUS_NAME", 4000403, "Státusz"},
    {"STATE_NAME", 4000404, "Állapot"},
    {"CUS_NAME", 4000406, "Partner név"},
    {"CUS_CONTACT_NAME", 4000417, "Kapcsolat név"},
    {"CUS_CONTACT_TYPE_NAME", 4000630, "Kapcsolat típus"},
    {"SALESMAN_USR_NAME", 4000431, "Értékesítő ügyintéző"},
    {"ADMINISTRATOR_USR_NAME", 4000432, "Adminisztrátor ügyintéző"},
    {"MEMO", 4000433, "Megjegyzés"},
    {"REALIZE_USER_NAME", 4200034, "Realizálás ügyintéző"},
    {"REALIZE_DATE", 4200035, "Realizálás dátum"},
    {"DELAY_REASON_NAME", 4000436, "Elhalasztás oka"},
    {"DELAY_USER_NAME", 4200036, "Elhalasztás ügyintéző"},
    {"DELAY_DATE", 4000437, "Elhalasztás dátum"},
    {"DELAY_END_DATE", 4200037, "Elhalasztás eddig dátum"},
    {"CANCEL_REASON_NAME", 4000434, "Elállás oka"},
    {"CANCEL_USER_NAME", 4200038, "Elállás ügyintéző"},
    {"CANCEL_DATE", 4000435, "Elállás dátum"},
    {"DELETE_REASON_NAME", 4000438, "Törlés oka"},
    {"DELETE_USER_NAME", 4200039, "Törlés ügyintéző"},
    {"DELETE_DATE", 4000439, "Törlés dátum"},
    {"FIN_FINANCED_VEHICLEI", 4200040, "Finanszírozás - Finanszírozási igény"},
    {"FIN_MAX_PURCHASE_PRICE", 4200041, "Finanszírozás - Vásárlásra szánt összeg"},
    {"FIN_MAX_SELF_SOURCE_AMOUNT", 4200042, "Finanszírozás - Max. önerő összeg"},
    {"FIN_MAX_AMOUNT_PER_MONTH", 4200043, "Finanszírozás - Max. havi díj"},
    {"MEDIA_ADVERTISINGI", 2205612, "Média - Hirdetés"},
    {"MEDIA_CUSTOMER_RECOMMENDATIONI", 2205613, "Média - Ügyfél ajánlás"},
    {"MEDIA_OTHERS", 2205614, "Média - Egyéb"},
    {"MEDIA_TEST_VEHICLE_PROGRAMI", 4200044, "Média - Tesztautó program"},
    {"MEDIA_EXTERNAL_RECOMMENDATIONI", 2205616, "Média - Külső ajánlás"},
    {"MEDIA_INCOMING_CUSTOMERI", 2205620, "Média - Betérő ügyfél"},
    {"MEDIA_RETURNING_CUSTOMERI", 2205617, "Média - Visszatérő ügyfél"},
    {"MEDIA_WEB_INTEREST_CUSTOMERI", 2205621, "Média - WEB-es érdeklődő"},
    {"MEDIA_SERVICE_REPAIR_CUSTOMERI", 2205618, "Média - Szervizen volt"},
    {"MEDIA_IMPORTER_LEADI", 4300440, "Média - Importor lead"},
    {"PLAN_PURCHASE_DATE", 4200045, "Tervezett vásárlás időpontja"},
    {"NEXT_CALLBACK_DATE", 4200046, "Következő visszahívás időpontja"},
    {"NEXT_NEGOTIATION_DATE", 4200047, "Következő tárgyalás időpontja"},
};

// Writes the select list of the negotiation's own log. Each expression uses the alias tbl, which
// the search gives to the history table. The entries only need distinct aliases; their order
// doesn't matter to the grid, which looks fields up by name.
void nhHeadSelect(QString &list)
{
    for (const char *c : kHistColumns)
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
    // The row holds only partner ids, so the server resolves the names while the query runs. The
    // contact goes through the same function as the partner, since both ids are looked up as
    // partners.
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_ID)"), QStringLiteral("CUS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_CONTACT_ID)"), QStringLiteral("CUS_CONTACT_NAME"),
                    false);
    // Each stem yields both the id column and the alias: SALESMAN_USR becomes
    // GET_USER_NAME(tbl.SALESMAN_USR_ID) under the alias SALESMAN_USR_NAME. A new stem therefore
    // needs a column with the ending _ID in the history table. The creating and modifying users
    // aren't here because their names are stored in the row itself.
    for (const char *who : {"SALESMAN_USR", "ADMINISTRATOR_USR", "REALIZE_USER", "DELAY_USER", "CANCEL_USER",
                            "DELETE_USER"})
        AddSelectColumn(list, QStringLiteral("GET_USER_NAME(tbl.%1_ID)").arg(QLatin1String(who)),
                        QStringLiteral("%1_NAME").arg(QLatin1String(who)), false);
    for (const char *flag : kHistFlags)
        AddSelectColumn(list,
                        SqlDecode4(QStringLiteral("tbl.") + QLatin1String(flag), QStringLiteral("NULL"),
                                   QStringLiteral("N"), QStringLiteral("Y")),
                        QLatin1String(flag) + QLatin1Char('I'), false);
    // Lookup table, id expression and alias for the names of coded values. The alias is what the
    // grid binds to, so renaming one here empties its grid column unless kHistGrid changes with
    // it.
    const struct
    {
        const char *table, *id, *alias;
    } names[] = {{"CUS_CONTACT_TYPE", "tbl.CUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE_NAME"},
                 {"VHC_NEG_STATUS", "tbl.STATUS_ID", "STATUS_NAME"},
                 {"VHC_NEG_STATE", "tbl.STATE_ID", "STATE_NAME"},
                 {"VHC_DELAY_REASON", "tbl.DELAY_REASON_ID", "DELAY_REASON_NAME"},
                 {"VHC_CANCELLATION_REASON", "tbl.CANCEL_REASON_ID", "CANCEL_REASON_NAME"},
                 {"VHC_DELETE_REASON", "tbl.DELETE_REASON_ID", "DELETE_REASON_NAME"}};
    for (const auto &n : names)
        AddSelectExpr(list, SqlParamsNameAs(QLatin1String(n.table), QLatin1String(n.id), QLatin1String(n.alias)), false);

}

// The columns every section log starts with.
void nhSectionStart(QString &list)
{
    // DELETED is selected raw here, and each section function adds its Y/N form as
    // DELETED_INDICATOR, which nhSectionGrid shows. The two must be kept together: a section that
    // skips the nhFlag call for it would leave that shared grid column without a field.
    for (const char *c : {"RECORD_CREATE_DATE", "RECORD_CREATE_USR_ID", "RECORD_CREATE_USR_NAME", "RECORD_MODIFY_DATE",
                          "RECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_NAME", "DELETED", "VHC_NEGOTIATION_ID"})
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
}

// Adds plain columns under their own names. The names are put into the SQL text as they are, so
// they must be column names written in the code and not input.
void nhColumns(QString &list, const QList<const char *> &columns)
{
    for (const char *c : columns)
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
}

// Adds a Y/N form of a nullable column: null gives N, a value gives Y. The alias must differ from
// the column's own name wherever the raw column is selected too, as it is for DELETED.
void nhFlag(QString &list, const char *column, const char *alias)
{
    AddSelectColumn(list,
                    SqlDecode4(QStringLiteral("tbl.") + QLatin1String(column), QStringLiteral("NULL"),
                               QStringLiteral("N"), QStringLiteral("Y")),
                    QLatin1String(alias), false);
}

// Adds the display name belonging to a coded id. The id is passed as a complete expression with
// its tbl. prefix, unlike the column of nhFlag, which gets the prefix added inside; mixing the two
// up gives a doubled or absent prefix.
void nhName(QString &list, const char *table, const char *id, const char *alias)
{
    AddSelectExpr(list, SqlParamsNameAs(QLatin1String(table), QLatin1String(id), QLatin1String(alias)), false);
}

// Select list of the vehicle rows' log. The aliases written here are the ones that
// VhcNegVehicleHistoryKind names in its grid columns.
void nhVehicleSelect(QString &list)
{
    nhSectionStart(list);
    nhColumns(list, {"VHC_NEG_VEHICLE_TYPE_ID", "VHC_NEG_VEHICLE_KIND_ID", "NCAR_BASIC_DATA_ID", "UCAR_BASIC_DATA_ID",
                     "BRAND", "MODEL", "TYPE", "DESIGN", "MOTORTYPE", "COLOR", "MODEL_YEAR", "MODEL_CODE", "COLOR_CODE",
                     "MEMO"});
    nhFlag(list, "DELETED", "DELETED_INDICATOR");
    nhName(list, "VHC_NEG_VEHICLE_TYPE", "tbl.VHC_NEG_VEHICLE_TYPE_ID", "VHC_NEG_VEHICLE_TYPE_NAME");
    nhName(list, "VHC_NEG_VEHICLE_KIND", "tbl.VHC_NEG_VEHICLE_KIND_ID", "VHC_NEG_VEHICLE_KIND_NAME");
    // A row can refer to a car through either of two ids, and one grid column serves both. NVL
    // takes the order number found by the NCAR id and falls back to the one found by the UCAR id
    // when the first is null; if both are null the cell stays empty.
    AddSelectColumn(list,
                    QStringLiteral("NVL(GET_NCAR_ORDERNO_BY_GUID(tbl.NCAR_BASIC_DATA_ID), "
                                   "GET_UCAR_ORDERNO_BY_GUID(tbl.UCAR_BASIC_DATA_ID))"),
                    QStringLiteral("ORDER_NO"), false);
}

// Select list of the compensation rows' log. It follows the same pattern as the vehicle list, with
// some columns renamed on the way, so its grid fields can't be read off the table's column names
// alone.
void nhCompensationSelect(QString &list)
{
    nhSectionStart(list);
    nhColumns(list, {"VHC_NEG_COMPENSATION_KIND_ID", "UCAR_BASIC_DATA_ID", "LIC_PLATE_NO", "BRAND", "MODEL", "TYPE",
                     "DESIGN", "MOTORTYPE", "COLOR", "FUEL_ID", "VEHICLE_CLASS_ID", "PRODUCT_DATE", "FIRST_INSTALL_DATE",
                     "VEHICLE_LICENCE_VALIDITY_DATE", "GUARANTEE_VALIDITY_DATE"});
    // These three columns get an alias that differs from the table's name, and the grid binds to
    // the alias: TACHOMETER_STATE arrives as ODOMETER_READING. Conditions and further expressions
    // in the SQL still have to use the table's name.
    AddSelectColumn(list, QStringLiteral("tbl.TACHOMETER_STATE"), QStringLiteral("ODOMETER_READING"), false);
    AddSelectColumn(list, QStringLiteral("tbl.NUMBER_OF_OWNER"), QStringLiteral("NUMBER_OF_OWNERS"), false);
    AddSelectColumn(list, QStringLiteral("tbl.SEATING_CONFIGURATION"), QStringLiteral("NUMBER_OF_PASSENGERS"), false);
    nhColumns(list, {"CUSTOMER_PRICE", "EUROTAX_PURCHASE_PRICE", "AGREED_PRICE", "CONDITION_STATUS_EXISTS",
                     "CREDIT_EXISTS", "CREDIT_DATE", "CREDIT_AMOUNT", "CREDIT_DURATION", "CREDIT_AMOUNT_PERMONTH",
                     "TOTAL_CREDIT_AMOUNT", "MEMO"});
    nhFlag(list, "DELETED", "DELETED_INDICATOR");
    nhFlag(list, "CONDITION_STATUS_EXISTS", "CONDITION_STATUS_EXISTS_IND");
    nhFlag(list, "CREDIT_EXISTS", "CREDIT_EXISTS_IND");
    nhName(list, "VHC_NEG_COMPENSATION_KIND", "tbl.VHC_NEG_COMPENSATION_KIND_ID", "VHC_NEG_COMPENSATION_KIND_NAME");
    nhName(list, "FUEL", "tbl.FUEL_ID", "FUEL_NAME");
    nhName(list, "VEHICLE_CLASS", "tbl.VEHICLE_CLASS_ID", "VEHICLE_CLASS_NAME");
    AddSelectColumn(list, QStringLiteral("GET_UCAR_ORDERNO_BY_GUID( tbl.UCAR_BASIC_DATA_ID)"),
                    QStringLiteral("UCAR_ORDER_NO"), false);
}

// Select list of the financing rows' log. The three CASCO columns are separate flags and not one
// coded value, so each gets its own Y/N form and its own check box in the grid.
void nhFinancingSelect(QString &list)
{
    nhSectionStart(list);
    nhColumns(list, {"FIN_FINANCING_TYPE_ID", "FIN_CUSTOMER_ID", "FIN_CREDIT_AMOUNT", "FIN_SELF_SOURCE_AMOUNT",
                     "FIN_SELF_SOURCE_PERCENT", "FIN_DURATION", "FIN_AMOUNT_PER_MONTH", "FIN_CURRENCY_ID",
                     "FIN_OFFER_MADE", "MEMO", "FIN_CASCO_NO_CASCO", "FIN_CASCO_CASCO", "FIN_CASCO_BUILT_IN_CASCO"});
    nhFlag(list, "DELETED", "DELETED_INDICATOR");
    nhFlag(list, "FIN_OFFER_MADE", "FIN_OFFER_MADE_IND");
    nhFlag(list, "FIN_CASCO_NO_CASCO", "FIN_CASCO_NO_CASCO_IND");
    nhFlag(list, "FIN_CASCO_CASCO", "FIN_CASCO_CASCO_IND");
    nhFlag(list, "FIN_CASCO_BUILT_IN_CASCO", "FIN_CASCO_BUILT_IN_CASCO_IND");
    nhName(list, "VHC_FINANCING_TYPE", "tbl.FIN_FINANCING_TYPE_ID", "FIN_FINANCING_TYPE_NAME");
    nhName(list, "CURRENCY", "tbl.FIN_CURRENCY_ID", "FIN_CURRENCY_NAME");
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID( tbl.FIN_CUSTOMER_ID)"), QStringLiteral("FIN_CUSTOMER_NAME"),
                    false);
}

using TNhColumn = TVhcNegHistoryKind::TColumn;

// Puts the columns common to the section logs in front of a section's own ones. This also
// guarantees that chronological_order is column 0, on which the window's sorting relies. A
// section's own list should not repeat the shared fields, or they would appear twice.
QList<TNhColumn> nhSectionGrid(const QList<TNhColumn> &own)
{
    QList<TNhColumn> columns{{"chronological_order", -30000, "Időrendi sorrend", false},
                             {"RECORD_MODIFY_DATE", 4000189, "Módosítás dátum", false},
                             {"RECORD_MODIFY_USR_NAME", 4000190, "Módosító ügyintéző", false},
                             {"RECORD_CREATE_DATE", 4000193, "Rögzítés dátum", false},
                             {"RECORD_CREATE_USR_NAME", 4000194, "Rögzítő ügyintéző", false},
                             {"DELETED_INDICATOR", -30041, "Törölt", true}};
    columns += own;
    return columns;
}

} // namespace

// Returns the kind of the negotiation's own log, which is also the window's default. The window
// keeps only a reference to a kind, so the object must outlive it; being a static local, it is
// built on the first call and lives until the program ends.
const TVhcNegHistoryKind &VhcNegDetailsHistoryKind()
{
    static const TVhcNegHistoryKind kind = [] {
        // The values follow the member order of TVhcNegHistoryKind: object name, caption id,
        // caption, table, id column, guid column, select function, columns. Several neighbours
        // have the same type, so swapping two, such as the id and guid columns, would still
        // compile.
        TVhcNegHistoryKind k{"frmVhcNegotiationDetailsHistory",
                             4200033,
                             "Jármű tárgyalási napló - Eseménynapló",
                             "VHC_NEGOTIATION_HIST",
                             "VHC_NEGOTIATION_ID",
                             "VHC_NEGOTIATION_GUID",
                             &nhHeadSelect,
                             {}};
        for (const THistColumn &c : kHistGrid)
            k.columns.append({c.field, c.id, c.caption, QByteArray(c.field).endsWith('I')});
        return k;
    }();
    return kind;
}

// Kind of the vehicle rows' log. Unlike the negotiation's log, the section kinds state the flag of
// each column outright; the name isn't examined, so a new Y/N column must be given true here to
// appear as a check box.
const TVhcNegHistoryKind &VhcNegVehicleHistoryKind()
{
    static const TVhcNegHistoryKind kind{"frmVhcNegotiationVehicleHistory",
                                         4200105,
                                         "Jármű tárgyalási napló - Járművek - Eseménynapló",
                                         "VHC_NEG_VEHICLE_HIST",
                                         "VHC_NEG_VEHICLE_ID",
                                         "VHC_NEG_VEHICLE_GUID",
                                         &nhVehicleSelect,
                                         nhSectionGrid({{"VHC_NEG_VEHICLE_TYPE_NAME", 4200089, "Új / Használt", false},
                                                        {"VHC_NEG_VEHICLE_KIND_NAME", 2204636, "Jelleg", false},
                                                        {"ORDER_NO", 1003010, "Rendelési szám", false},
                                                        {"BRAND", 1000692, "Gyártmány", false},
                                                        {"MODEL", 1000696, "Modell", false},
                                                        {"TYPE", 1000704, "Felszereltség", false},
                                                        {"DESIGN", 1004517, "Kivitel", false},
                                                        {"MOTORTYPE", 1000712, "Motortípus", false},
                                                        {"MODEL_YEAR", 1000700, "Modell év", false},
                                                        {"MODEL_CODE", 1002292, "Modell kód", false},
                                                        {"COLOR", 1004324, "Szín", false},
                                                        {"COLOR_CODE", 4200083, "Szín kód", false},
                                                        {"MEMO", -30031, "Megjegyzés", false}})};
    return kind;
}

// Kind of the compensation rows' log. The fields are the aliases from nhCompensationSelect, so
// coded values appear by their _NAME form and flags by their _IND form, not by the raw column.
const TVhcNegHistoryKind &VhcNegCompensationHistoryKind()
{
    static const TVhcNegHistoryKind kind{
        "frmVhcNegotiationCompensationHistory",
        4200020,
        "Jármű tárgyalási napló - Beszámítás - Eseménynapló",
        "VHC_NEG_COMPENSATION_HIST",
        "VHC_NEG_COMPENSATION_ID",
        "VHC_NEG_COMPENSATION_GUID",
        &nhCompensationSelect,
        nhSectionGrid({{"VHC_NEG_COMPENSATION_KIND_NAME", 4200007, "Megadás típ.", false},
                       {"LIC_PLATE_NO", 1001301, "Rendszám", false},
                       {"UCAR_ORDER_NO", 1003010, "Rendelési szám", false},
                       {"BRAND", 1000692, "Gyártmány", false},
                       {"MODEL", 1000696, "Modell", false},
                       {"TYPE", 1000704, "Felszereltség", false},
                       {"DESIGN", 1004517, "Kivitel", false},
                       {"MOTORTYPE", 1000712, "Motortípus", false},
                       {"COLOR", 1004324, "Szín", false},
                       {"FUEL_NAME", 1010508, "Üzemanyag", false},
                       {"MEMO", -30031, "Megjegyzés", false},
                       {"VEHICLE_CLASS_NAME", 1010213, "Jármű jelleg", false},
                       {"PRODUCT_DATE", 1004071, "Gyártási év", false},
                       {"FIRST_INSTALL_DATE", 4200008, "Első forg.helyezés", false},
                       {"VEHICLE_LICENCE_VALIDITY_DATE", 4200009, "Müszaki vizsga érv.", false},
                       {"GUARANTEE_VALIDITY_DATE", 4200010, "Garancia  érv.", false},
                       {"ODOMETER_READING", 1010504, "Futott km.", false},
                       {"NUMBER_OF_OWNERS", 2205725, "Tulaj. száma", false},
                       {"NUMBER_OF_PASSENGERS", 4200011, "Száll. személyek", false},
                       {"CUSTOMER_PRICE", 2205734, "Ügyfél árelképzelése", false},
                       {"EUROTAX_PURCHASE_PRICE", 2205735, "Eurotax vételi ár", false},
                       {"AGREED_PRICE", 2205739, "Kialkudott ár", false},
                       {"CONDITION_STATUS_EXISTS_IND", 4200012, "Állapotfelmérés", true},
                       {"CREDIT_EXISTS_IND", 4200013, "Van tartozás", true},
                       {"CREDIT_DATE", 4200014, "Hitel kezdet", false},
                       {"CREDIT_AMOUNT", 2205297, "Hitelösszeg", false},
                       {"CREDIT_DURATION", 2205431, "Futamidő", false},
                       {"CREDIT_AMOUNT_PERMONTH", 4200015, "Havi törlesztés", false},
                       {"TOTAL_CREDIT_AMOUNT", 4200016, "Tényleges tartozás", false}})};
    return kind;
}

// Kind of the financing rows' log. The raw FIN_OFFER_MADE and CASCO columns are selected as well,
// but the check boxes must bind to the _IND aliases, because only those hold Y or N for sure.
const TVhcNegHistoryKind &VhcNegFinancingHistoryKind()
{
    static const TVhcNegHistoryKind kind{"frmVhcNegotiationFinancingHistory",
                                         4200057,
                                         "Jármű tárgyalási napló - Finanszírozás - Eseménynapló",
                                         "VHC_NEG_FINANCING_HIST",
                                         "VHC_NEG_FINANCING_ID",
                                         "VHC_NEG_FINANCING_GUID",
                                         &nhFinancingSelect,
                                         nhSectionGrid({{"FIN_CUSTOMER_NAME", 1005727, "Finanszírozó", false},
                                                        {"FIN_FINANCING_TYPE_NAME", 4200058, "Finanszírozás mód", false},
                                                        {"FIN_CREDIT_AMOUNT", 2205297, "Hitelösszeg", false},
                                                        {"FIN_SELF_SOURCE_AMOUNT", 4200053, "Önrész összeg", false},
                                                        {"FIN_SELF_SOURCE_PERCENT", 2205457, "Önrész %", false},
                                                        {"FIN_DURATION", 2205431, "Futamidő", false},
                                                        {"FIN_AMOUNT_PER_MONTH", 2205429, "Havi díj", false},
                                                        {"FIN_CURRENCY_NAME", 1000106, "Devizanem", false},
                                                        {"FIN_OFFER_MADE_IND", 4200054, "Ajánlat kiadva", true},
                                                        {"MEMO", -30031, "Megjegyzés", false},
                                                        {"FIN_CASCO_NO_CASCO_IND", 2205459, "NO CASCO", true},
                                                        {"FIN_CASCO_CASCO_IND", 1004150, "CASCO", true},
                                                        {"FIN_CASCO_BUILT_IN_CASCO_IND", 2205633, "Beépített CASCO",
                                                         true}})};
    return kind;
}

namespace {

// Turns the edit's date into a QDate for the search conditions. TDateTime counts days, with the
// time of day as the fraction, so a value below 1.0 holds no date: 0.0 and 0.75 both give a null
// QDate, while 45000.5 gives the date of day 45000 without its time.
QDate nhDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

} // namespace

// Builds the controls and the grid but reads no data; the first showing does that. The kind is
// held by reference, so a caller passing its own must keep it alive as long as the window. Both
// the id and the guid are stored, and byId decides which one the search uses.
TfrmVhcNegotiationDetailsHistory::TfrmVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid,
                                                                   bool byId, const TVhcNegHistoryKind &kind)
    : TZForm(owner), m_kind(kind), m_id(id), m_guid(guid), m_byId(byId)
{
    setObjectName(QLatin1String(kind.name));
    setWindowTitle(GetLangText(kind.captionId, QString::fromUtf8(kind.caption)));
    resize(1100, 600);
    auto *layout = new QVBoxLayout(this);
    auto *filter = new QGridLayout;
    lbUser = new QLabel(GetLangText(4000183, QStringLiteral("Módosító ügyintéző")), this);
    cmbeUser = new TZComboEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    // 0 stands for no chosen user. The Show functions use the same convention for their userId.
    cmbeUser->SetCustomValue(0);
    lbModifyDate = new QLabel(GetLangText(4000184, QStringLiteral("Módosítás dátum")), this);
    deModifyDateFrom = new TZDateEdit(this);
    deModifyDateFrom->setObjectName(QStringLiteral("deModifyDateFrom"));
    deModifyDateTo = new TZDateEdit(this);
    deModifyDateTo->setObjectName(QStringLiteral("deModifyDateTo"));
    btnModifyDate = new QPushButton(QStringLiteral("&---"), this);
    btnModifyDate->setObjectName(QStringLiteral("btnModifyDate"));
    btnModifyDate->setAutoDefault(false);
    btnSearch = new QPushButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // Enter starts a search from the filter fields. The other push buttons have autoDefault
    // switched off, so that they don't take over the default role when they get the focus.
    btnSearch->setDefault(true);
    chkCellMerging = new QCheckBox(GetLangText(2205257, QStringLiteral("Azonos cellák összevonása")), this);
    filter->addWidget(lbUser, 0, 0);
    filter->addWidget(cmbeUser, 0, 1, 1, 3);
    filter->addWidget(lbModifyDate, 1, 0);
    filter->addWidget(deModifyDateFrom, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    filter->addWidget(deModifyDateTo, 1, 3);
    filter->addWidget(btnModifyDate, 1, 4);
    filter->addWidget(btnSearch, 0, 5);
    filter->addWidget(chkCellMerging, 1, 5);
    layout->addLayout(filter);
    // The memory table and the data source are created without a parent, so Qt doesn't free them;
    // the destructor does. They must exist before the signals are connected, since the filter
    // handlers close the table.
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    m_source = new TDataSource;
    m_source->SetDataSet(mdSearch);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    // One grid column for each entry of the kind, in the same order. Captions are decoded as UTF-8
    // because of their accented letters, whereas field names are plain ASCII and can go through
    // QLatin1String.
    for (const TVhcNegHistoryKind::TColumn &c : kind.columns) {
        TZcxGridDBColumn *col = tvSearch->CreateColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        // The flags show as check boxes of "Y" and "N".
        if (c.flag)
            col->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }
    // Column 0 is chronological_order in all four kinds, filled from the history row's ID, so the
    // log reads from the lowest ID to the highest. Putting another column first in a kind would
    // change the sorting without any error.
    tvSearch->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tvSearch->SetDataSource(m_source);
    layout->addWidget(tvSearch, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(GetLangText(1010063, QStringLiteral("Nyomtatás")), this);
    btnExport = new QPushButton(GetLangText(2204459, QStringLiteral("Export")), this);
    btnClose = new QPushButton(GetLangText(-104, QStringLiteral("&Kilép")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnPrint, btnExport}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    // Connected through a lambda, so the button's checked argument is dropped and the search takes
    // everything it needs from the controls.
    connect(btnSearch, &QPushButton::clicked, this, [this] { RunHistorySearch(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnModifyDate, &QPushButton::clicked, this, [this] { btnModifyDateClick(); });
    connect(chkCellMerging, &QCheckBox::toggled, this, [this](bool on) { MergeEqualGridCells(tvSearch, on); });
    // Printing and exporting share one function and differ only in the last two arguments. Both
    // pass the summary as it stands at the click, which is the description of the filters used by
    // the last search.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, QString(), m_summary, true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, QString(), m_summary, false, true); });
    // Editing the user text closes the result at once, so rows found for one user never stay on
    // screen beside the name of another. The grid remains empty until the next search.
    connect(cmbeUser, &TZCustomMaskEdit::OnChange, this, [this] {
        mdSearch->Close();
        Tdata_mod::_cmbeChangeEvent(cmbeUser);
    });
    connect(cmbeUser, &QLineEdit::editingFinished, this, [this] { Tdata_mod::_cmbeExitEvent(cmbeUser); });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString name;
        // Only a positive id counts as a choice; otherwise the current filter stays as it was. The
        // text is set before the id, so that whatever the change handler does in response to the
        // new text, the id written last is the one that holds.
        const int id =
            ChooseWorker(0, cmbeUser->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
        if (id > 0) {
            cmbeUser->setText(name);
            cmbeUser->SetCustomValue(id);
        }
    });
    // A changed date makes the loaded rows outdated in the same way as a changed user does.
    for (TZDateEdit *e : {deModifyDateFrom, deModifyDateTo})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] { mdSearch->Close(); });
}

// The order matters. The grid is a child widget and is destroyed only later, by the base class, so
// it must first let go of the data source. The source in turn refers to the memory table and is
// therefore deleted before it.
TfrmVhcNegotiationDetailsHistory::~TfrmVhcNegotiationDetailsHistory()
{
    tvSearch->SetDataSource(nullptr);
    delete m_source;
    delete mdSearch;
}

// A window can be shown more than once, for example after being restored, and m_searched keeps the
// later showings from running the query again. Qt already counts the widget as visible during this
// event, so the visibility test in RunHistorySearch lets the search pass.
void TfrmVhcNegotiationDetailsHistory::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The first showing searches at once.
    if (!m_searched) {
        m_searched = true;
        RunHistorySearch();
    }
}

void TfrmVhcNegotiationDetailsHistory::btnModifyDateClick()
{
    // The preset chosen there is not kept.
    int preset = -1;
    ShowDateIntervalDialog(lbModifyDate->text(), deModifyDateFrom, deModifyDateTo, preset);
    // Closed here whatever the dialog did, even if the dates are the same as before, so the user
    // has to search again after opening it.
    mdSearch->Close();
}

// Reads the log with the current filters and refills the grid. It does nothing while the window is
// hidden, so a caller can't use it to load data in advance. It first discards the old result, then
// builds the SQL from the kind and the filters, copies the rows and restores the cell merging.
void TfrmVhcNegotiationDetailsHistory::RunHistorySearch()
{
    if (!isVisible())
        return;
    // "Adatok betöltése..." while the server reads, closed on every way out.
    std::unique_ptr<Tfrm_Connecting> wait;
    // The cast gives null when the running application object isn't a QApplication, and the search
    // then runs without a wait window. Later code may call reset on the pointer either way, since
    // resetting an empty unique_ptr has no effect.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        wait->show();
        // Painted at once; no other event is handled while the query runs.
        wait->repaint();
    }
    // The previous result goes before anything new is built. Merged cells are spans of the view,
    // set for particular rows, so they must be cleared too, or they would lie over the new rows
    // where the values differ.
    mdSearch->Close();
    tvSearch->clearSpans();
    m_summary.clear();
    QString list;
    m_kind.selectList(list);

    // Collects the WHERE text and a readable description of the filters side by side, which is why
    // labels and edit texts are passed along with the values.
    qiro::TSearchConditions conditions;
    conditions.keyLiteral({lbUser->text(), cmbeUser->text(), cmbeUser->CustomValue().toInt()},
                          QStringLiteral("tbl.RECORD_MODIFY_USR_ID = "));
    conditions.dateLiterals({lbModifyDate->text(), nhDate(deModifyDateFrom), nhDate(deModifyDateTo),
                             deModifyDateFrom->text(), deModifyDateTo->text()},
                            QStringLiteral("tbl.RECORD_MODIFY_DATE"));
    // By id, the number is written straight into the SQL: for a vehicle row with id 17 the
    // condition is tbl.VHC_NEG_VEHICLE_ID = 17. By guid, the text only names the parameter :pguid,
    // whose value is bound after the SQL is set.
    if (m_byId)
        conditions.condition(QStringLiteral("tbl.%1 = %2").arg(QLatin1String(m_kind.idColumn)).arg(m_id));
    else
        conditions.condition(QStringLiteral("tbl.%1 = :pguid").arg(QLatin1String(m_kind.guidColumn)));
    // Stored before the query runs, so the summary is there for FilterSummary even when no row is
    // found.
    m_summary = conditions.description;

    TZRpcClientDBQuery q;
    q.Name = QStringLiteral("qrySearch");
    q.SetOwner(this);
    q.SetSession(qiro::masterdata::RegisterSession());
    // The select list follows tbl.ID directly and this text holds no comma between them, so the
    // separator has to come from the list entries. The same ID is selected twice: once under the
    // alias that the grid shows and sorts by, once under its own name. The test for a non-null ID
    // gives the WHERE clause a first term for the filters to follow.
    q.SetSql({QStringLiteral("SELECT tbl.ID AS chronological_order, tbl.ID "), list,
              QStringLiteral("FROM    %1 tbl ").arg(QLatin1String(m_kind.table)),
              QStringLiteral("WHERE   tbl.ID IS NOT NULL "), conditions.where,
              QStringLiteral("ORDER BY tbl.ID")});
    // Must mirror the choice of condition above: the parameter exists in the SQL only in the guid
    // case, and it can be set only after the SQL text is there.
    if (!m_byId)
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("pguid"), m_guid);
    LogPreparingQuery(&q, this, QStringLiteral("mdSearch"));
    q.Open();
    ResetDataSetFields(mdSearch);
    // The grid works on this copy and not on the query, so the query can be closed straight away
    // and the window holds no open cursor while the user reads the log.
    mdSearch->CopyFromDataSet(&q);
    q.Close();
    FormatGridColumns(tvSearch, 2);
    if (mdSearch->IsEmpty()) {
        // The wait window has to go before the message box opens, otherwise it would stay up until
        // the user answered. An empty result also ends the search here, leaving the focus where it
        // was.
        wait.reset();
        AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
        return;
    }
    mdSearch->First();
    tvSearch->SetFocusedRowIndex(0);
    // Merging depends on the values in neighbouring rows, so it is applied again to each new
    // result according to the check box; the toggle handler covers only changes made while the
    // rows are already loaded.
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    wait.reset();
    // Comes after the wait window is gone, so that the focus ends up in the grid and the arrow
    // keys move through the rows at once.
    tvSearch->setFocus();
}

namespace {

// Common ending of the Show functions. The user filter must be set before exec, because exec shows
// the window and the first showing searches immediately; set later, it would miss that search. A
// userId other than 0 also locks the user field, so the log stays limited to that user. The call
// returns when the window closes.
void nhRun(TfrmVhcNegotiationDetailsHistory &window, const QString &userName, int userId)
{
    window.cmbeUser->setText(userName);
    window.cmbeUser->SetCustomValue(userId);
    if (userId != 0)
        SoftEnableControl(false, window.cmbeUser);
    window.exec();
}

} // namespace

// Passes no kind, so the window uses its default, the negotiation's own log. The window lives on
// the stack, which is enough because nhRun blocks until it is closed.
void ShowVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid, const QString &userName,
                                      int userId, bool byId)
{
    TfrmVhcNegotiationDetailsHistory window(owner, id, guid, byId);
    nhRun(window, userName, userId);
}

// The section windows add no behaviour of their own; they differ from the base only in the kind
// they hand to it. The kind function returns a static object, so the reference kept by the base
// stays valid.
TfrmVhcNegotiationVehicleHistory::TfrmVhcNegotiationVehicleHistory(QWidget *owner, int id, const QString &guid,
                                                                   bool byId)
    : TfrmVhcNegotiationDetailsHistory(owner, id, guid, byId, VhcNegVehicleHistoryKind())
{
}

TfrmVhcNegotiationCompensationHistory::TfrmVhcNegotiationCompensationHistory(QWidget *owner, int id,
                                                                             const QString &guid, bool byId)
    : TfrmVhcNegotiationDetailsHistory(owner, id, guid, byId, VhcNegCompensationHistoryKind())
{
}

TfrmVhcNegotiationFinancingHistory::TfrmVhcNegotiationFinancingHistory(QWidget *owner, int id, const QString &guid,
                                                                       bool byId)
    : TfrmVhcNegotiationDetailsHistory(owner, id, guid, byId, VhcNegFinancingHistoryKind())
{
}

// Here id and guid are those of the vehicle row and not of the negotiation, since this kind
// compares them with VHC_NEG_VEHICLE_ID and VHC_NEG_VEHICLE_GUID.
void ShowVhcNegVehicleHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                              bool byId)
{
    TfrmVhcNegotiationVehicleHistory window(owner, id, guid, byId);
    nhRun(window, userName, userId);
}

// Expects the compensation row's own id and guid, with the same rules for the user filter as the
// other Show functions.
void ShowVhcNegCompensationHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                                   bool byId)
{
    TfrmVhcNegotiationCompensationHistory window(owner, id, guid, byId);
    nhRun(window, userName, userId);
}

// Expects the financing row's own id and guid; byId selects which of the two the search compares,
// and the other is ignored.
void ShowVhcNegFinancingHistory(QWidget *owner, int id, const QString &guid, const QString &userName, int userId,
                                bool byId)
{
    TfrmVhcNegotiationFinancingHistory window(owner, id, guid, byId);
    nhRun(window, userName, userId);
}
