/*
 * Edits the vehicles a customer offers in part payment: a grid of rows from the negotiation data
 * module, and below it one set of editors for the focused row. ClearEditors, ShowFocusedRecord and
 * StoreFields translate between row and editors and have to agree on columns, defaults and the
 * marks for "no value". A vehicle can be typed in freely or picked from the register, in which
 * case FillFromVehicle mostly fills gaps. Code that writes to the editors sets m_loading first, so
 * the combo handlers do not take the change for the user's typing, and restores the earlier value
 * afterwards.
 */
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/register/vhcform.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The name of a colour of the register, read again so that a colour just added is found;
// the given text when the list does not hold the id.
QString NegColourName(int colourId, const QString &fallback)
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source =
        base ? base->FetchLookupDS(QStringLiteral("get_colour"), QVariant(), {}, {}, {}, {}, true) : nullptr;
    TDataSet *colours = source ? source->DataSet() : nullptr;
    // Locate also places the cursor on the colour found, so the description read below belongs to
    // this id.
    if (!colours || !colours->Active() || !colours->Locate(QStringLiteral("ID"), colourId, {}))
        return fallback;
    const QString name = colours->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
    // A colour that is listed but has no description gives the fallback too, so the editor is not
    // emptied by it.
    return name.isEmpty() ? fallback : name;
}

QString vcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Null without the data module, as is vcSource below; both are already called in the constructor's
// base initialiser.
TZMemTable *vcRows()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->mdVHC_NEG_COMPENSATION : nullptr;
}

TDataSource *vcSource()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->dsVHC_NEG_COMPENSATION : nullptr;
}

// Turns the editor's day number into a value for the row. Anything below 1.0 counts as no date and
// becomes null: 0.5 gives null, 1.0 gives a date. RequiredFields and FillFromVehicle use the same
// null test for an empty date.
QVariant vcDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QVariant() : QVariant(qiro::ToQDateTime(d));
}

// The counterpart of vcDate: a null value, or one that is not a valid date, empties the editor and
// does not leave the previous row's date standing.
void vcShowDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    edit->SetDate(value.isNull() || !d.isValid() ? NoDate : qiro::ToDateTime(d));
}

TZCurrencyEdit *vcNumber(const char *name, QWidget *parent)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The labels, in the order of the editors below.
struct TVcLabel
{
    // The text id with its caption, which is handed to GetLangText along with the id.
    int id;
    const char *caption;
    const char *parameter; // empty: never required
};
// These values index kVcLabels, m_labels and the constructor's editors array, so all of them must
// keep one order. vcLabelCount stays last; it is 24 now and sizes the arrays. A new value without
// its table entry still compiles, because C++ fills the missing end of an array with zeros, and
// the label would then have a null caption.
enum {
    vcPlate, vcBrand, vcModel, vcType, vcDesign, vcMotor, vcColor, vcFuel, vcClass, vcProduct, vcFirstInstall,
    vcLicence, vcGuarantee, vcOdometer, vcOwners, vcSeats, vcCustomerPrice, vcEurotax, vcAgreed, vcCreditDate,
    vcCreditAmount, vcCreditDuration, vcCreditPerMonth, vcTotalCredit, vcLabelCount
};
// The parameter names are read by RequiredFields. The entries with an empty one, the guarantee and
// the five credit fields, are not offered there.
const TVcLabel kVcLabels[vcLabelCount] = {
    {1001301, "Rendszám", "vhc_neg_com_required_field_lic_plate_no"},
    {1000692, "Gyártmány", "vhc_neg_com_required_field_brand"},
    {1000696, "Modell", "vhc_neg_com_required_field_model"},
    {1000704, "Felszereltség", "vhc_neg_com_required_field_type"},
    {1004517, "Kivitel", "vhc_neg_com_required_field_design"},
    {1000712, "Motortípus", "vhc_neg_com_required_field_motor_type"},
    {1004324, "Szín", "vhc_neg_com_required_field_color"},
    {1010508, "Üzemanyag", "vhc_neg_com_required_field_fuel"},
    {1010213, "Jármű jelleg", "vhc_neg_com_required_field_vehicle_class"},
    // The production date follows the vehicles section's model-code parameter.
    {1004071, "Gyártási év", "vhc_neg_vhc_required_field_model_code"},
    {4200008, "Első forg.helyezés", "vhc_neg_com_required_field_first_install_date"},
    {4200009, "Müszaki vizsga érv.", "vhc_neg_com_required_field_vehicle_licence_validity_date"},
    {4200010, "Garancia  érv.", ""},
    {1010504, "Futott km.", "vhc_neg_com_required_field_tachometer_state"},
    {2205725, "Tulaj. száma", "vhc_neg_com_required_field_number_of_owner"},
    {4200011, "Száll. személyek", "vhc_neg_com_required_field_seating_configuration"},
    {2205734, "Ügyfél árelképzelése", "vhc_neg_com_required_field_customer_price"},
    {2205735, "Eurotax vételi ár", "vhc_neg_com_required_field_eurotax_purchase_price"},
    {2205739, "Kialkudott ár", "vhc_neg_com_required_field_agreed_price"},
    {4200014, "Hitel kezdet", ""},
    {2205297, "Hitelösszeg", ""},
    {2205431, "Futamidő", ""},
    {4200015, "Havi törlesztés", ""},
    {4200016, "Tényleges tartozás", ""},
};

} // namespace

// The list passed to the base names each grid column's field, text id and caption. The two columns
// ending in _IND hold Y or N for display; StoreFields writes them together with the fields
// CONDITION_STATUS_EXISTS and CREDIT_EXISTS, which ShowFocusedRecord reads back.
TframeVhcNegotiationCompensation::TframeVhcNegotiationCompensation(const TVhcNegSectionArgs &args, QWidget *parent)
    : TframeVhcNegRowSection(args, 2200132, QStringLiteral("Beszámítás"), vcRows(), vcSource(),
                             {{"VHC_NEG_COMPENSATION_KIND_NAME", 4200007, "Megadás típ."},
                              {"LIC_PLATE_NO", 1001301, "Rendszám"},
                              {"UCAR_ORDER_NO", 1003010, "Rendelési szám"},
                              {"BRAND", 1000692, "Gyártmány"},
                              {"MODEL", 1000696, "Modell"},
                              {"TYPE", 1000704, "Felszereltség"},
                              {"DESIGN", 1004517, "Kivitel"},
                              {"MOTORTYPE", 1000712, "Motortípus"},
                              {"COLOR", 1004324, "Szín"},
                              {"FUEL_NAME", 1010508, "Üzemanyag"},
                              {"MEMO", -30031, "Megjegyzés"},
                              {"VEHICLE_CLASS_NAME", 1010213, "Jármű jelleg"},
                              {"PRODUCT_DATE", 1004071, "Gyártási év"},
                              {"FIRST_INSTALL_DATE", 4200008, "Első forg.helyezés"},
                              {"VEHICLE_LICENCE_VALIDITY_DATE", 4200009, "Müszaki vizsga érv."},
                              {"GUARANTEE_VALIDITY_DATE", 4200010, "Garancia  érv."},
                              {"ODOMETER_READING", 1010504, "Futott km."},
                              {"NUMBER_OF_OWNERS", 2205725, "Tulaj. száma"},
                              {"NUMBER_OF_PASSENGERS", 4200011, "Száll. személyek"},
                              {"CUSTOMER_PRICE", 2205734, "Ügyfél árelképzelése"},
                              {"EUROTAX_PURCHASE_PRICE", 2205735, "Eurotax vételi ár"},
                              {"AGREED_PRICE", 2205739, "Kialkudott ár"},
                              {"CONDITION_STATUS_EXISTS_IND", 4200012, "Állapotfelmérés"},
                              {"CREDIT_EXISTS_IND", 4200013, "Van tartozás"},
                              {"CREDIT_DATE", 4200014, "Hitel kezdet"},
                              {"CREDIT_AMOUNT", 2205297, "Hitelösszeg"},
                              {"CREDIT_DURATION", 2205431, "Futamidő"},
                              {"CREDIT_AMOUNT_PERMONTH", 4200015, "Havi törlesztés"},
                              {"TOTAL_CREDIT_AMOUNT", 4200016, "Tényleges tartozás"},
                              {"DELETED_INDICATOR", -30041, "Törölt"}},
                             parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationCompensation"));
    SetGridTitle("lbCompensation", 0, "Beszámítandó járművek");
    auto *grid = new QGridLayout(pnlEditors);
    grid->setContentsMargins(0, 0, 0, 0);
    grpbCompensationVehicleKind = new QGroupBox(pnlEditors);
    grpbCompensationVehicleKind->setObjectName(QStringLiteral("grpbCompensationVehicleKind"));
    // Both buttons share the group box as parent, which makes them exclusive in Qt: checking one
    // clears the other, so the code only ever checks.
    auto *kind = new QVBoxLayout(grpbCompensationVehicleKind);
    rbtnCompensationKindText = new QRadioButton(vcText(4200018, "Nem konkrét jármű"), grpbCompensationVehicleKind);
    rbtnCompensationKindText->setObjectName(QStringLiteral("rbtnCompensationKindText"));
    rbtnCompensationKindStock =
        new QRadioButton(vcText(4200019, "Jármű törzsben szereplő"), grpbCompensationVehicleKind);
    rbtnCompensationKindStock->setObjectName(QStringLiteral("rbtnCompensationKindStock"));
    rbtnCompensationKindText->setChecked(true);
    kind->addWidget(rbtnCompensationKindText);
    kind->addWidget(rbtnCompensationKindStock);

    auto combo = [this](const char *name) {
        auto *e = new TZComboEdit(pnlEditors);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    cmbeLicPlateNo = combo("cmbeLicPlateNo");
    cmbeLicPlateNo->SetCharCase2(TZEdit::ecUpperCase);
    cmbeOrderNo = combo("cmbeOrderNo");
    cmbeOrderNo->SetCharCase2(TZEdit::ecUpperCase);
    // Read-only, because the order number is only shown: ShowFocusedRecord fills it from the row
    // and StoreFields does not write it back.
    cmbeOrderNo->setReadOnly(true);
    cmbeBrand = combo("cmbeBrand");
    cmbeModel = combo("cmbeModel");
    cmbeType = combo("cmbeType");
    cmbeDesign = combo("cmbeDesign");
    cmbeMotortype = combo("cmbeMotortype");
    ebColor = combo("ebColor");
    cmbeFuel = combo("cmbeFuel");
    dblcmbVehicleClass = new TZDBLookupComboBox(pnlEditors);
    dblcmbVehicleClass->setObjectName(QStringLiteral("dblcmbVehicleClass"));
    auto date = [this](const char *name) {
        auto *e = new TZDateEdit(pnlEditors);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    deProductDate = date("deProductDate");
    deFirstInstallDate = date("deFirstInstallDate");
    deVehicleLicenceValidityDate = date("deVehicleLicenceValidityDate");
    deGuaranteeValidityDate = date("deGuaranteeValidityDate");
    deCreditDate = date("deCreditDate");
    cb_product_date_only_year = new QCheckBox(pnlEditors);
    cb_product_date_only_year->setObjectName(QStringLiteral("cb_product_date_only_year"));
    cb_product_date_only_year->setToolTip(QStringLiteral("csak év"));
    cueOdometerReading = vcNumber("cueOdometerReading", pnlEditors);
    cueOdometerReading->setMaxLength(8);
    cueNumberOfOwners = vcNumber("cueNumberOfOwners", pnlEditors);
    cueNumberOfOwners->setMaxLength(8);
    cueNUMBER_OF_PASSENGERS = vcNumber("cueNUMBER_OF_PASSENGERS", pnlEditors);
    // Two digits, in line with the maximum of 99 set in FormatSection.
    cueNUMBER_OF_PASSENGERS->setMaxLength(2);
    cueCustomerPrice = vcNumber("cueCustomerPrice", pnlEditors);
    cueEurotaxPurchasePrice = vcNumber("cueEurotaxPurchasePrice", pnlEditors);
    cueAgreedPrice = vcNumber("cueAgreedPrice", pnlEditors);
    cueCreditAmount = vcNumber("cueCreditAmount", pnlEditors);
    cueCreditDuration = vcNumber("cueCreditDuration", pnlEditors);
    cueCreditAmountPerMonth = vcNumber("cueCreditAmountPerMonth", pnlEditors);
    cueTotalCreditAmount = vcNumber("cueTotalCreditAmount", pnlEditors);
    cbConditionStatusExists = new QCheckBox(vcText(4200012, "Állapotfelmérés"), pnlEditors);
    cbConditionStatusExists->setObjectName(QStringLiteral("cbConditionStatusExists"));
    cbCreditExists = new QCheckBox(vcText(4200013, "Van tartozás"), pnlEditors);
    cbCreditExists->setObjectName(QStringLiteral("cbCreditExists"));

    // One label per enum value in table order, so m_labels.at(i) belongs to editors[i].
    for (const TVcLabel &l : kVcLabels)
        m_labels << new QLabel(vcText(l.id, l.caption), pnlEditors);
    // Must follow the enum exactly. The compiler sees only widgets here, so two swapped entries
    // would put an editor beside the wrong label without any error.
    QWidget *editors[vcLabelCount] = {cmbeLicPlateNo, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype,
                                      ebColor, cmbeFuel, dblcmbVehicleClass, deProductDate, deFirstInstallDate,
                                      deVehicleLicenceValidityDate, deGuaranteeValidityDate, cueOdometerReading,
                                      cueNumberOfOwners, cueNUMBER_OF_PASSENGERS, cueCustomerPrice,
                                      cueEurotaxPurchasePrice, cueAgreedPrice, deCreditDate, cueCreditAmount,
                                      cueCreditDuration, cueCreditAmountPerMonth, cueTotalCreditAmount};
    grid->addWidget(grpbCompensationVehicleKind, 0, 0, 2, 2);
    // The order number is not in the label table, so its label and editor are placed by hand in
    // the two rows above the loop's.
    grid->addWidget(new QLabel(vcText(1003010, "Rendelési szám"), pnlEditors), 0, 2);
    grid->addWidget(cmbeOrderNo, 0, 3);
    for (int i = 0; i < vcLabelCount; ++i) {
        // Three blocks of eight rows, each block three grid columns wide: label, editor and a
        // spare. The production date, index 9, lands in row 2 + 1 = 3 and column 1 * 3 = 3, with
        // its editor in column 4.
        const int row = 2 + i % 8, column = (i / 8) * 3;
        grid->addWidget(m_labels.at(i), row, column);
        grid->addWidget(editors[i], row, column + 1);
    }
    // Uses the spare column beside the production date: row 3, column 5. The formula follows the
    // enum, so the box moves along when entries are inserted before it.
    grid->addWidget(cb_product_date_only_year, 2 + vcProduct % 8, (vcProduct / 8) * 3 + 2);
    // The loop fills rows 2 to 9, so row 10 is the first free one.
    grid->addWidget(cbConditionStatusExists, 10, 0, 1, 2);
    grid->addWidget(cbCreditExists, 10, 3, 1, 2);

    // The empty key is -1 and not 0, because 0 is a real vehicle class.
    dblcmbVehicleClass->SetNullValue(-1);
    dblcmbVehicleClass->SetKeyField(QStringLiteral("ID"));
    dblcmbVehicleClass->SetListField(QStringLiteral("DESCRIPTION"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dblcmbVehicleClass->SetListSource(base->GetVehicleClassDS());
    dblcmbVehicleClass->SetKeyValue(-1);

    connect(cmbeLicPlateNo, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeLicPlateNoButtonClick(); });
    // The position in this array is the index LookupButtonClick receives, and its own array must
    // have the same order. It is not the label enum: here the fuel is 5 and the colour 6, there
    // they are 7 and 6.
    TZComboEdit *lookups[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeFuel, ebColor};
    for (int i = 0; i < 7; ++i)
        connect(lookups[i], &TZCustomComboEdit::OnButtonClick, this, [this, i] { LookupButtonClick(i); });
    for (TZComboEdit *e : {cmbeLicPlateNo, cmbeOrderNo, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype,
                           ebColor, cmbeFuel}) {
        // The combo is captured by value, as the loop variable is gone when the signal arrives.
        // m_loading is read at that moment, so texts set by code are skipped.
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    // toggled fires only when the state changes. Code that sets the box therefore calls the
    // handler itself afterwards, to cover the case where the box already had that state.
    connect(cb_product_date_only_year, &QCheckBox::toggled, this, [this] { cb_product_date_only_yearClick(); });
    // Comes last, when the editors, their layout and their connections all exist.
    finishSection();
}

void TframeVhcNegotiationCompensation::FormatSection()
{
    // Counts without decimals; the amounts keep the program's amount format.
    cueOdometerReading->SetDecimalPlaces(0);
    // The comma groups the thousands of the mileage; the small counts below are shown as plain
    // digits.
    cueOdometerReading->SetDisplayFormat(QStringLiteral(",##0"));
    for (TZCurrencyEdit *e : {cueNumberOfOwners, cueNUMBER_OF_PASSENGERS, cueCreditDuration}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat(QStringLiteral("0"));
    }
    cueNUMBER_OF_PASSENGERS->SetMinValue(1);
    cueNUMBER_OF_PASSENGERS->SetMaxValue(99);
    cueCreditDuration->SetMinValue(0);
    cueCreditDuration->SetMaxValue(999);
}

// Chooses which parts of the date the editor works with: the year alone, or year and month. The
// day is not part of it in either case.
void TframeVhcNegotiationCompensation::cb_product_date_only_yearClick()
{
    deProductDate->SetDatePart(cb_product_date_only_year->isChecked() ? dpYear : (dpYear | dpMonth));
}

// Sets the editors to the state of a new row. The mileage of 0, one owner, five passengers and
// class 0 are also tested in FillFromVehicle to recognise untouched defaults, so a default changed
// here must be changed there too.
void TframeVhcNegotiationCompensation::ClearEditors()
{
    // The earlier value is kept and restored, not simply set to false, so a caller that is itself
    // loading stays protected after the return.
    const bool wasLoading = m_loading;
    m_loading = true;
    rbtnCompensationKindText->setChecked(true);
    for (TZComboEdit *e : {cmbeLicPlateNo, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, ebColor,
                           cmbeFuel, cmbeOrderNo}) {
        e->clear();
        // 0 means that no register entry is chosen; StoreFields then writes no fuel.
        e->SetCustomValue(0);
    }
    mMemo->clear();
    // A new trade-in is a passenger car (class 0) until told otherwise.
    dblcmbVehicleClass->SetKeyValue(0);
    cb_product_date_only_year->setChecked(false);
    cb_product_date_only_yearClick();
    for (TZDateEdit *d :
         {deProductDate, deFirstInstallDate, deVehicleLicenceValidityDate, deGuaranteeValidityDate, deCreditDate})
        d->SetDate(NoDate);
    cueOdometerReading->SetValue(0);
    // One owner and five passengers are the new row's defaults, not zero.
    cueNumberOfOwners->SetValue(1);
    cueNUMBER_OF_PASSENGERS->SetValue(5);
    for (TZCurrencyEdit *e : {cueCustomerPrice, cueEurotaxPurchasePrice, cueAgreedPrice, cueCreditAmount,
                              cueCreditDuration, cueCreditAmountPerMonth, cueTotalCreditAmount})
        e->SetValue(0);
    cbConditionStatusExists->setChecked(false);
    cbCreditExists->setChecked(false);
    m_loading = wasLoading;
}

// Copies the focused row into the editors. Without rows it returns at once and leaves the editors
// as they are.
void TframeVhcNegotiationCompensation::ShowFocusedRecord()
{
    if (!hasRows())
        return;
    const bool wasLoading = m_loading;
    m_loading = true;
    // Kind 2 is a vehicle of the register. Any other value, null included, shows as a vehicle
    // given by text, matching the 2 and 1 that StoreFields writes.
    if (rowValue("VHC_NEG_COMPENSATION_KIND_ID").toInt() == 2)
        rbtnCompensationKindStock->setChecked(true);
    else
        rbtnCompensationKindText->setChecked(true);
    const struct
    {
        TZComboEdit *edit;
        const char *column;
    } texts[] = {{cmbeLicPlateNo, "LIC_PLATE_NO"}, {cmbeBrand, "BRAND"},   {cmbeModel, "MODEL"},
                 {cmbeType, "TYPE"},               {cmbeDesign, "DESIGN"}, {cmbeMotortype, "MOTORTYPE"}};
    for (const auto &t : texts) {
        t.edit->setText(rowValue(t.column).toString());
        // The row holds only the text of these six, no id, so the custom value becomes -1.
        // LookupButtonClick raises it to 0 before it opens a chooser.
        t.edit->SetCustomValue(-1);
    }
    // The trade-in's used-vehicle order, when the row has one.
    cmbeOrderNo->setText(rowValue("UCAR_ORDER_NO").toString());
    ebColor->setText(rowValue("COLOR").toString());
    ebColor->SetCustomValue(0);
    mMemo->setPlainText(rowValue("MEMO").toString());
    cmbeFuel->setText(rowValue("FUEL_NAME").toString());
    // The fuel is the one combo here whose id is kept in the row. A null id reads as 0, that is,
    // no fuel.
    cmbeFuel->SetCustomValue(rowValue("FUEL_ID").toInt());
    const QVariant vehicleClass = rowValue("VEHICLE_CLASS_ID");
    // Null has to be tested before the conversion: toInt would turn it into 0 and show a vehicle
    // without a class as a passenger car.
    dblcmbVehicleClass->SetKeyValue(vehicleClass.isNull() ? QVariant(-1) : QVariant(vehicleClass.toInt()));
    // The production date is stored as text, either a year alone or a year with a month. The text
    // itself tells which, and so sets the check box.
    const QString product = rowValue("PRODUCT_DATE").toString();
    cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(product));
    // Called directly because setChecked sends no signal when the box already has that state. The
    // editor's date parts are thus settled before the date goes in.
    cb_product_date_only_yearClick();
    const QDate productDate = Tdata_mod::ParseYearMonth(product);
    // Text that cannot be read as a date empties the editor.
    deProductDate->SetDate(productDate.isValid() ? qiro::ToDateTime(productDate) : NoDate);
    vcShowDate(deFirstInstallDate, rowValue("FIRST_INSTALL_DATE"));
    vcShowDate(deVehicleLicenceValidityDate, rowValue("VEHICLE_LICENCE_VALIDITY_DATE"));
    vcShowDate(deGuaranteeValidityDate, rowValue("GUARANTEE_VALIDITY_DATE"));
    vcShowDate(deCreditDate, rowValue("CREDIT_DATE"));
    cueOdometerReading->SetValue(rowValue("ODOMETER_READING").toDouble());
    cueNumberOfOwners->SetValue(rowValue("NUMBER_OF_OWNERS").toDouble());
    const QString seats = rowValue("NUMBER_OF_PASSENGERS").toString();
    // This count is kept as text, unlike the other numbers; empty text converts to 0.
    cueNUMBER_OF_PASSENGERS->SetValue(seats.toDouble());
    const struct
    {
        TZCurrencyEdit *edit;
        const char *column;
    } amounts[] = {{cueCustomerPrice, "CUSTOMER_PRICE"},
                   {cueEurotaxPurchasePrice, "EUROTAX_PURCHASE_PRICE"},
                   {cueAgreedPrice, "AGREED_PRICE"},
                   {cueCreditAmount, "CREDIT_AMOUNT"},
                   {cueCreditDuration, "CREDIT_DURATION"},
                   {cueCreditAmountPerMonth, "CREDIT_AMOUNT_PERMONTH"},
                   {cueTotalCreditAmount, "TOTAL_CREDIT_AMOUNT"}};
    for (const auto &a : amounts)
        a.edit->SetValue(rowValue(a.column).toDouble());
    // Any text at all counts as ticked. StoreFields writes "y" for a tick and null for none.
    cbConditionStatusExists->setChecked(!rowValue("CONDITION_STATUS_EXISTS").toString().isEmpty());
    cbCreditExists->setChecked(!rowValue("CREDIT_EXISTS").toString().isEmpty());
    m_loading = wasLoading;
}

// Copies the editors into the current row's fields. It neither opens the row for editing nor posts
// it; that is left to the caller.
void TframeVhcNegotiationCompensation::StoreFields(TZMemTable *rows)
{
    auto set = [rows](const char *column, const QVariant &value) {
        // A column the table does not have is passed over silently, so a misspelt name here shows
        // only as a value that is not stored.
        if (TField *f = rows->FindField(QLatin1String(column)))
            f->SetValue(value);
    };
    // One flag decides both the kind's id and its name, so the name in the grid cannot disagree
    // with the id.
    const bool stock = rbtnCompensationKindStock->isChecked();
    set("VHC_NEG_COMPENSATION_KIND_ID", stock ? 2 : 1);
    set("VHC_NEG_COMPENSATION_KIND_NAME", stock ? rbtnCompensationKindStock->text() : rbtnCompensationKindText->text());
    set("LIC_PLATE_NO", cmbeLicPlateNo->text());
    set("BRAND", cmbeBrand->text());
    set("MODEL", cmbeModel->text());
    set("TYPE", cmbeType->text());
    set("DESIGN", cmbeDesign->text());
    set("MOTORTYPE", cmbeMotortype->text());
    set("COLOR", ebColor->text());
    // Id and name are stored as a pair. Text typed without choosing a fuel has no positive id, so
    // both columns become null and the text is not kept.
    const int fuel = cmbeFuel->CustomValue().toInt();
    set("FUEL_ID", fuel > 0 ? QVariant(fuel) : QVariant());
    set("FUEL_NAME", fuel > 0 ? QVariant(cmbeFuel->text()) : QVariant());
    // Class 0 is the passenger car, a class like the others.
    const bool noClass = LookupKeyIsNone(dblcmbVehicleClass);
    set("VEHICLE_CLASS_ID", noClass ? QVariant() : QVariant(dblcmbVehicleClass->KeyValue().toInt()));
    set("VEHICLE_CLASS_NAME", noClass ? QVariant() : QVariant(dblcmbVehicleClass->Text()));
    // An empty date is written as null and does not reach the formatter, which is given a real
    // date.
    const QVariant product = vcDate(deProductDate);
    if (product.isNull()) {
        set("PRODUCT_DATE", QVariant());
    } else {
        QString text;
        // The result comes back in text. The check box decides whether it is the year alone or
        // includes the month, and ShowFocusedRecord later recovers the box from that text.
        Tdata_mod::FormatYearMonth(cb_product_date_only_year->isChecked(), text, product.toDateTime().date());
        set("PRODUCT_DATE", text);
    }
    set("FIRST_INSTALL_DATE", vcDate(deFirstInstallDate));
    set("VEHICLE_LICENCE_VALIDITY_DATE", vcDate(deVehicleLicenceValidityDate));
    set("GUARANTEE_VALIDITY_DATE", vcDate(deGuaranteeValidityDate));
    set("CREDIT_DATE", vcDate(deCreditDate));
    set("ODOMETER_READING", cueOdometerReading->Value());
    set("NUMBER_OF_OWNERS", cueNumberOfOwners->Value());
    set("CUSTOMER_PRICE", cueCustomerPrice->Value());
    set("EUROTAX_PURCHASE_PRICE", cueEurotaxPurchasePrice->Value());
    set("AGREED_PRICE", cueAgreedPrice->Value());
    set("CREDIT_AMOUNT", cueCreditAmount->Value());
    set("CREDIT_DURATION", cueCreditDuration->Value());
    set("CREDIT_AMOUNT_PERMONTH", cueCreditAmountPerMonth->Value());
    set("TOTAL_CREDIT_AMOUNT", cueTotalCreditAmount->Value());
    set("NUMBER_OF_PASSENGERS", QString::number(qRound(cueNUMBER_OF_PASSENGERS->Value())));
    set("CONDITION_STATUS_EXISTS", cbConditionStatusExists->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    set("CONDITION_STATUS_EXISTS_IND", cbConditionStatusExists->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    set("CREDIT_EXISTS", cbCreditExists->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    set("CREDIT_EXISTS_IND", cbCreditExists->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Describes the editors that can be made compulsory: the widget to point at, its label, the
// parameter's name and a way to read the value. The guarantee, the credit fields and the read-only
// order number are absent, so they are not demanded.
QList<TNegRowRequiredField> TframeVhcNegotiationCompensation::RequiredFields() const
{
    QList<TNegRowRequiredField> fields;
    // These helpers capture by reference, which is fine as they are used only within this method.
    // The reader functions inside them outlive it in the returned list, so each captures its
    // editor pointer by value.
    auto text = [&](int index, QLineEdit *edit) {
        fields.append({edit, label(index), QLatin1String(kVcLabels[index].parameter),
                       [edit] { return QVariant(edit->text()); }, nullptr});
    };
    auto number = [&](int index, TZCurrencyEdit *edit) {
        // The reader delivers the number itself, so an untouched amount is reported as 0 and not
        // as null.
        fields.append({edit, label(index), QLatin1String(kVcLabels[index].parameter),
                       [edit] { return QVariant(edit->Value()); }, nullptr});
    };
    auto date = [&](int index, TZDateEdit *edit) {
        // Goes through vcDate, so an empty date is reported as null and not as some early day.
        fields.append({edit, label(index), QLatin1String(kVcLabels[index].parameter),
                       [edit] { return vcDate(edit); }, nullptr});
    };
    text(vcPlate, cmbeLicPlateNo);
    text(vcBrand, cmbeBrand);
    text(vcModel, cmbeModel);
    text(vcType, cmbeType);
    text(vcDesign, cmbeDesign);
    text(vcMotor, cmbeMotortype);
    text(vcColor, ebColor);
    // The fuel counts by its key.
    TZComboEdit *fuel = cmbeFuel;
    // A name typed without a choice has id 0 or -1, and both are reported as 0. That matches
    // StoreFields, which would not keep such a name.
    fields.append({fuel, label(vcFuel), QLatin1String(kVcLabels[vcFuel].parameter),
                   [fuel] { return QVariant(qMax(0, fuel->CustomValue().toInt())); }, nullptr});
    // No reader function here: the combo itself is passed instead. Its key 0 is a valid class,
    // which a plain number could not tell from an empty field.
    fields.append({dblcmbVehicleClass, label(vcClass), QLatin1String(kVcLabels[vcClass].parameter), {},
                   dblcmbVehicleClass});
    date(vcProduct, deProductDate);
    date(vcFirstInstall, deFirstInstallDate);
    date(vcLicence, deVehicleLicenceValidityDate);
    number(vcOdometer, cueOdometerReading);
    number(vcOwners, cueNumberOfOwners);
    number(vcSeats, cueNUMBER_OF_PASSENGERS);
    number(vcCustomerPrice, cueCustomerPrice);
    number(vcEurotax, cueEurotaxPurchasePrice);
    number(vcAgreed, cueAgreedPrice);
    return fields;
}

QWidget *TframeVhcNegotiationCompensation::FirstEditor() const
{
    return cmbeLicPlateNo;
}

void TframeVhcNegotiationCompensation::OpenHistory(int id, const QString &guid, bool byId)
{
    ShowVhcNegCompensationHistory(this, id, guid, QString(), 0, byId);
}

QString TframeVhcNegotiationCompensation::SaveQuestion(bool insert) const
{
    return insert ? vcText(4200108, "Felírja a Beszámítás adatait?")
                  : vcText(4200109, "Elmenti a Beszámítás adataiban végrehajtott változtatásokat?");
}

// Lets the user pick a vehicle from the register, starting from the plate typed so far. Only the
// returned id is used; FillFromVehicle reads the plate and the rest by that id. An id of 0 or less
// leaves the editors alone.
void TframeVhcNegotiationCompensation::cmbeLicPlateNoButtonClick()
{
    // In browse mode the editors only mirror the focused row, so a choice must not alter them.
    if (m_rowMode == rowBrowse)
        return;
    QString vin, plate = cmbeLicPlateNo->text(), spare, guid;
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, false, false);
    if (carId > 0)
        FillFromVehicle(carId);
}

// Merges a vehicle of the register into the editors. Kind and plate are replaced outright, since
// they identify the vehicle; the remaining values go in only where an editor is empty or still
// holds a default. Nothing reaches the row before StoreFields runs.
void TframeVhcNegotiationCompensation::FillFromVehicle(int carId)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m || carId <= 0)
        return;
    // A table of its own, so looking up the vehicle does not move the cursor of the trade-in rows.
    TZMemTable car;
    m->LoadVehicle(carId, &car);
    // An id that brings no row leaves every editor untouched, the kind included.
    if (!car.Active() || car.IsEmpty())
        return;
    // A column missing from the vehicle's data reads as null, so it behaves like an empty one in
    // the tests below.
    auto value = [&car](const char *column) {
        const TField *f = car.FindField(QLatin1String(column));
        return f ? f->Value() : QVariant();
    };
    const bool wasLoading = m_loading;
    m_loading = true;
    rbtnCompensationKindStock->setChecked(true);
    cmbeLicPlateNo->setText(value("LIC_PLATE_NO").toString());
    cmbeLicPlateNo->SetCustomValue(-1);
    // What the user typed stays; the register fills only the gaps.
    const struct
    {
        TZComboEdit *edit;
        const char *column;
    } texts[] = {{cmbeBrand, "BRAND"},   {cmbeModel, "MODEL"},         {cmbeType, "TYPE"},
                 {cmbeDesign, "DESIGN"}, {cmbeMotortype, "MOTORTYPE"}, {ebColor, "COLOR"}};
    for (const auto &t : texts)
        if (t.edit->text().isEmpty()) {
            t.edit->setText(value(t.column).toString());
            // The same marks as in ShowFocusedRecord: 0 for the colour, -1 for the other texts.
            t.edit->SetCustomValue(t.edit == ebColor ? 0 : -1);
        }
    if (mMemo->toPlainText().isEmpty())
        mMemo->setPlainText(value("MEMO").toString());
    // Taken only with a positive id, since StoreFields would drop a name that has none.
    if (cmbeFuel->text().isEmpty() && value("FUEL_ID").toInt() > 0) {
        cmbeFuel->setText(value("FUEL_NAME").toString());
        cmbeFuel->SetCustomValue(value("FUEL_ID").toInt());
    }
    // The register's class also replaces the new row's passenger car, as the counts below
    // replace their defaults.
    if (const QVariant vehicleClass = value("VEHICLE_CLASS_ID");
        (LookupKeyIsNone(dblcmbVehicleClass) || (m_rowMode == rowInsert && dblcmbVehicleClass->KeyValue().toInt() == 0)) &&
        !vehicleClass.isNull() && vehicleClass.toInt() >= 0)
        dblcmbVehicleClass->SetKeyValue(vehicleClass.toInt());
    if (vcDate(deProductDate).isNull()) {
        const QVariant product = value("PRODUCT_DATE");
        // The register's value may be a date or a text. A real date, or ISO text such as
        // 2019-05-01, converts directly and is shown with its month. Text that does not convert is
        // tried by the year and month parser, which also settles the year-only box.
        QDate d = product.toDate();
        bool yearOnly = false;
        if (!d.isValid()) {
            yearOnly = Tdata_mod::IsYearOnlyText(product.toString());
            d = Tdata_mod::ParseYearMonth(product.toString());
        }
        // When neither way gives a date, both the editor and its check box stay as they were.
        if (d.isValid()) {
            cb_product_date_only_year->setChecked(yearOnly);
            // The date parts are set first, then the date, in the same order as in
            // ShowFocusedRecord.
            cb_product_date_only_yearClick();
            deProductDate->SetDate(qiro::ToDateTime(d));
        }
    }
    const struct
    {
        TZDateEdit *edit;
        const char *column;
    } dates[] = {{deFirstInstallDate, "FIRST_INSTALL_DATE"},
                 {deVehicleLicenceValidityDate, "VEHICLE_LICENCE_VALIDITY_DATE"},
                 {deGuaranteeValidityDate, "GUARANTEE_VALIDITY_DATE"}};
    for (const auto &d : dates)
        if (vcDate(d.edit).isNull())
            vcShowDate(d.edit, value(d.column));
    // The counts only while they hold the new row's defaults.
    if (cueOdometerReading->Value() == 0)
        cueOdometerReading->SetValue(value("ODOMETER_READING").toDouble());
    // With 3 owners in the register, an editor at 1 becomes 3 and an editor at 2 stays at 2. A
    // register value that is missing or 0 leaves the default in place.
    if (cueNumberOfOwners->Value() == 1 && value("NUMBER_OF_OWNERS").toDouble() > 0)
        cueNumberOfOwners->SetValue(value("NUMBER_OF_OWNERS").toDouble());
    // The same rule around the default of 5: a register value of 7 replaces it, an empty one
    // converts to 0 and does not.
    if (cueNUMBER_OF_PASSENGERS->Value() == 5 && value("NUMBER_OF_PASSENGERS").toDouble() > 0)
        cueNUMBER_OF_PASSENGERS->SetValue(value("NUMBER_OF_PASSENGERS").toDouble());
    m_loading = wasLoading;
}

// Opens the chooser that belongs to one combo and takes over its answer. Indexes 0 to 4 are the
// vehicle texts from make to motor type, 5 is the fuel and 6 the colour, in the order in which the
// constructor connected them.
void TframeVhcNegotiationCompensation::LookupButtonClick(int index)
{
    TZComboEdit *edits[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeFuel, ebColor};
    if (index < 0 || index > 6 || m_rowMode == rowBrowse)
        return;
    TZComboEdit *edit = edits[index];
    QString name = edit->text();
    // The mark -1 of a text without an id becomes 0, so the choosers are given either a real id or
    // none.
    const int current = qMax(0, edit->CustomValue().toInt());
    // Copies of the make and model shown now, passed along with each vehicle text look-up.
    const QString brand = cmbeBrand->text(), model = cmbeModel->text();
    int id = current;
    if (index <= 4)
        id = NegLookupVehicleText(index, current, name, brand, model, QString(), false);
    else if (index == 5)
        id = ChooseFuel(current, name, false, false, false);
    else {
        // This chooser is not given the name, unlike the others, so the text has to be found
        // separately from the id.
        id = TRepairOrderNeighbours::ChooseColourCode(this, current, false, false);
        // The register answers an id only: its name is the one the colour list gives it.
        if (id > 0 && id != current)
            name = NegColourName(id, name);
    }
    // Cancelling, or choosing the entry already set, changes nothing, and a name altered on the
    // way is then dropped as well.
    if (id > 0 && id != current) {
        const bool wasLoading = m_loading;
        // Setting the text would otherwise reach the change handler as if it had been typed,
        // before the id that belongs to it is in place.
        m_loading = true;
        edit->setText(name);
        edit->SetCustomValue(id);
        m_loading = wasLoading;
    }
}
