/*
 * Sets up the shipment type register, which adds a fixed price and a percentage to the shared
 * named-table description, and opens its window or the dialog of a single type. Two dialog hooks
 * work together to keep exactly one of the amounts: the change handlers clear the other amount,
 * and the check before writing refuses two zeros. The definition is built once and shared by
 * window, dialog and EditShipmentType.
 */
#include "parts/registers/shipmenttypes.h"

#include "base/langtext.h"
#include "parts/registers/namedregister.h"

#include <QDoubleSpinBox>

using namespace qiro::masterdata;

namespace {

// These names both define the fields and find their editors again, so definition and hooks use the
// same constants.
const QString kFixPrice = QStringLiteral("ce_fixprice");
const QString kPercent = QStringLiteral("ce_percent");

// The cast is not checked at run time. It may be used just for fields of kind Float, whose editor
// is taken to be a double spin box.
QDoubleSpinBox *spin(TMasterEditDialog &d, const QString &name)
{
    return static_cast<QDoubleSpinBox *>(d.Field(name));
}

TRegisterDef shipmentTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("shipment_type_frm"), 1011416, QStringLiteral("Szállítási módok"),
                QStringLiteral("html/shipment_type.html"));
    // The name may occur more than once here, as the duplicate check is switched off. The two
    // extra columns feed the list and, through listField, the amount fields below.
    qiro::parts::DescribeNamedRegister(d, {.table = "shipment_type",
                                           .lockTable = "SHIPMENT_TYPE",
                                           .extraColumns = ", t.fixed_price, t.percent",
                                           .duplicateCheck = false});
    // Inserted after the shared call, which assigns the whole list. The columns then run: name,
    // fixed price, percent, deleted mark.
    d.columns.insert(1, {.field = QStringLiteral("FIXED_PRICE"),
                         .caption = QStringLiteral("Fix ár (netto)"), .displayFormat = QStringLiteral(",##0.00;-,##0.00")});
    d.columns.insert(2, {.field = QStringLiteral("PERCENT"), .caption = QStringLiteral("%"),
                         .displayFormat = QStringLiteral(",##0.00;-,##0.00")});
    d.editRight = QStringLiteral("service_params");
    d.invalidatedLookups = {QStringLiteral("get_shipment_type")};
    d.SetDialog(QStringLiteral("shipment_type_insupd_frm"), {1011416, 1011416, 1011416},
                {QStringLiteral("Szállítási módok"), QStringLiteral("Szállítási módok"),
                 QStringLiteral("Szállítási módok")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tshipment_type_insupd_frm>;
    // Price and percent go between name and memo. With emptyAsNull off and a minimum of 0, "not
    // given" is the number 0, which is what the validate hook tests for.
    d.fields.insert(1, {.name = kFixPrice, .listField = QStringLiteral("FIXED_PRICE"),
                        .param = QStringLiteral("PFIXED_PRICE"),
                        .label = QStringLiteral("Fix ár (netto)"), .kind = TFieldKind::Float, .minimum = 0,
                        .maximum = 999999999, .decimals = 2, .emptyAsNull = false});
    d.fields.insert(2, {.name = kPercent, .listField = QStringLiteral("PERCENT"), .param = QStringLiteral("PPERCENT"),
                        .label = QStringLiteral("%"), .kind = TFieldKind::Float, .minimum = 0, .maximum = 100,
                        .decimals = 2, .emptyAsNull = false});
    d.insertProc = QStringLiteral("INSERT_SHIPMENT_TYPE");
    d.updateProc = QStringLiteral("UPDATE_SHIPMENT_TYPE");
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        // A mode charges one of the two: entering one clears the other.
        QDoubleSpinBox *price = spin(dialog, kFixPrice);
        QDoubleSpinBox *percent = spin(dialog, kPercent);
        // The test for 0 keeps the two handlers from clearing each other. With percent at 5,
        // entering a price of 1200 sets percent to 0; that change calls the other handler with 0,
        // which does nothing, and 1200 stays.
        QObject::connect(price, &QDoubleSpinBox::valueChanged, &dialog, [percent](double value) {
            if (value != 0)
                percent->setValue(0);
        });
        QObject::connect(percent, &QDoubleSpinBox::valueChanged, &dialog, [price](double value) {
            if (value != 0)
                price->setValue(0);
        });
    };
    // The handlers rule out two amounts but not two zeros, for instance in a new record where
    // nothing was entered. The refusal names the price field.
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        if (spin(dialog, kFixPrice)->value() == 0 && spin(dialog, kPercent)->value() == 0)
            return dialog.Refuse(1004536, QStringLiteral("Nincs minden adat megadva! !"), kFixPrice);
        return true;
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &ShipmentTypeRegister()
{
    static const TRegisterDef def = shipmentTypeDef();
    return def;
}

} // namespace qiro::parts

Tshipment_type_frm::Tshipment_type_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::parts::ShipmentTypeRegister(), owner)
{
    EnsureSetup();
}

Tshipment_type_insupd_frm::Tshipment_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::ShipmentTypeRegister(), owner)
{
}

void Tshipment_type_insupd_frm::showEvent(QShowEvent *event)
{
    // The base class goes first, so the title set below is the one that stays.
    TMasterEditDialog::showEvent(event);
    // The caption names the table and then what the dialog does with the type.
    static const int modeTexts[3] = {1008795, 1008793, 1002405};
    // The clamp keeps the index inside the three texts: a mode of -1 uses the first, a mode of 5
    // the last.
    setWindowTitle(GetLangText(1011416, QStringLiteral("Szállítási módok")) + QLatin1Char(' ') +
                   GetLangText(modeTexts[std::clamp(mode, 0, 2)], QStringLiteral(" ")));
}

bool EditShipmentType(int typeId, int langId, int mode, int &newId, const QString &memo, const QString &description,
                      double percent, double fixedPrice)
{
    // The keys are the list field names of the four fields; newId is passed through for the id of
    // the written record.
    return EditRegisterRecord(qiro::parts::ShipmentTypeRegister(), typeId, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("MEMO"), memo},
                               {QStringLiteral("PERCENT"), percent},
                               {QStringLiteral("FIXED_PRICE"), fixedPrice}},
                              newId);
}

void ShowShipmentTypeRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tshipment_type_frm(owner); });
}
