/*
 * Shows the data sheet of one car and saves it: Mode 0 enters a new car, 1 only shows one and 2
 * edits one. The constructor builds the form, loads the fuel types and then, except for a new car,
 * the row from pcars. The owner and the fuel type are held as ids, with OwnerId behind a read-only
 * text and the fuel id in the combo's item data, and 0 means none in both. SaveClick runs
 * ValidateCar and then the insert or update procedure.
 */
#include "fleet/triplog/cardetails.h"

#include "base/langtext.h"
#include "controls/znumedit.h"
#include "fleet/triplog/dmtrafic.h"
#include "fleet/triplog/petrollist.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// ValidateCar passes one of these with the widget it refuses, so RefuseTripLogField knows which
// field is meant.
enum FieldTag
{
    tagType = 4,
    tagPlate = 5,
    tagMileage = 6,
    tagAmort = 7,
    tagPetrol = 8,
    tagOwner = 9,
};

// The length limit fits the largest value: with a decimal "99.9" takes 4 characters, without one
// "99" takes 2. 0 can be entered, but ValidateCar refuses it, so an unfilled number is noticed on
// saving.
TZCustomNumEdit *CarNumber(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetMinValue(0);
    e->SetMaxValue(99);
    e->setMaxLength(decimals ? 4 : 2);
    return e;
}

} // namespace

// Returns a reference to one shared function, so assigning to it replaces the customer picker for
// every form of this class. The id is both input and output: the picker starts on it and leaves
// the chosen customer in it.
std::function<bool(QWidget *, int &)> &TFCarDetails::OwnerChooser()
{
    static std::function<bool(QWidget *, int &)> chooser = [](QWidget *owner, int &cusId) {
        TCustomerChooseOptions options;
        options.Owner = owner;
        options.InitialCusId = cusId;
        return ChooseCustomer(cusId, options);
    };
    return chooser;
}

TFCarDetails::TFCarDetails(QWidget *owner, int &carId, int mode)
    : TPetrolForm(owner, QStringLiteral("FCarDetails"), QSize(520, 420)), CarId(carId), Mode(mode)
{
    setWindowTitle(GetLangText(0, QStringLiteral("Autó Adatlapja")));
    pnl_car = new QWidget(this);
    pnl_car->setObjectName(QStringLiteral("pnl_car"));
    e_type = new QLineEdit(pnl_car);
    e_type->setObjectName(QStringLiteral("e_type"));
    e_type->setMaxLength(100);
    e_plate = new QLineEdit(pnl_car);
    e_plate->setObjectName(QStringLiteral("e_plate"));
    e_plate->setMaxLength(16);
    e_mileage = CarNumber(pnl_car, "e_mileage", 1);
    e_amort = CarNumber(pnl_car, "e_amort", 0);
    // A starting value for a new car; a loaded car overwrites it.
    e_amort->SetValue(3);
    cb_petrol = new QComboBox(pnl_car);
    cb_petrol->setObjectName(QStringLiteral("cb_petrol"));
    b_petrol = new QToolButton(pnl_car);
    b_petrol->setObjectName(QStringLiteral("b_petrol"));
    b_petrol->setText(QStringLiteral("..."));
    chk_deleted = new QCheckBox(GetLangText(0, QStringLiteral("Törö&lt")), pnl_car);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    auto *petrolRow = new QHBoxLayout;
    petrolRow->addWidget(cb_petrol, 1);
    petrolRow->addWidget(b_petrol);
    auto *carForm = new QFormLayout(pnl_car);
    carForm->addRow(GetLangText(0, QStringLiteral("&Típus")), e_type);
    carForm->addRow(GetLangText(0, QStringLiteral("&Rendszám")), e_plate);
    carForm->addRow(GetLangText(0, QStringLiteral("Átlag &fogyasztás (L / 100 km)")), e_mileage);
    carForm->addRow(GetLangText(0, QStringLiteral("&Amortizáció (Ft / km)")), e_amort);
    carForm->addRow(GetLangText(0, QStringLiteral("&Benzin típus")), petrolRow);
    carForm->addRow(QString(), chk_deleted);

    auto *ownerBox = new QGroupBox(GetLangText(0, QStringLiteral("Tulajdonos")), this);
    pnl_owner = ownerBox;
    e_owner = new QLineEdit(ownerBox);
    e_owner->setObjectName(QStringLiteral("e_owner"));
    e_owner->setReadOnly(true);
    b_owner = new QToolButton(ownerBox);
    b_owner->setObjectName(QStringLiteral("b_owner"));
    b_owner->setText(QStringLiteral("..."));
    b_owner_clear = new QPushButton(GetLangText(0, QStringLiteral("Új")), ownerBox);
    b_owner_clear->setObjectName(QStringLiteral("b_owner_clear"));
    // Without this, Enter in a text field could press the button, since push buttons in a dialog
    // are auto-default. Enter is meant to step through the fields, as eventFilter does.
    b_owner_clear->setAutoDefault(false);
    m_address = new QPlainTextEdit(ownerBox);
    m_address->setObjectName(QStringLiteral("m_address"));
    m_address->setReadOnly(true);
    m_address->setFixedHeight(48);
    auto *ownerRow = new QHBoxLayout;
    ownerRow->addWidget(e_owner, 1);
    ownerRow->addWidget(b_owner);
    ownerRow->addWidget(b_owner_clear);
    auto *ownerLayout = new QVBoxLayout(ownerBox);
    ownerLayout->addLayout(ownerRow);
    ownerLayout->addWidget(m_address);

    b_save = new QPushButton(GetLangText(0, QStringLiteral("&Mentés")), this);
    b_save->setObjectName(QStringLiteral("b_save"));
    b_save->setAutoDefault(false);
    b_cancel = new QPushButton(GetLangText(0, QStringLiteral("&Elvetés")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnl_car);
    layout->addWidget(ownerBox);
    layout->addLayout(buttons);

    connect(b_save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_owner, &QToolButton::clicked, this, [this] { OwnerButtonClick(); });
    connect(b_owner_clear, &QPushButton::clicked, this, [this] { SetOwner(0); });
    connect(b_petrol, &QToolButton::clicked, this, [this] { PetrolButtonClick(); });
    installEventFilter(this);

    // The fuel types must be in the combo before SetPetrolId below can find the car's one. A car
    // whose fuel type is marked deleted finds no entry, so the combo stays empty and saving is
    // refused until another type is picked.
    ReloadPetrols();
    chk_deleted->setEnabled(false);
    if (Mode == 1 || Mode == 2) {
        const QVariantMap car = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select * from pcars where car_id = :carid"), {{QStringLiteral("carid"), CarId}});
        e_type->setText(car.value(QStringLiteral("CAR_TYPE")).toString());
        e_plate->setText(car.value(QStringLiteral("CAR_LICPLATE")).toString());
        e_mileage->SetValue(car.value(QStringLiteral("CAR_MILEAGE")).toDouble());
        e_amort->SetValue(car.value(QStringLiteral("CAR_AMORT")).toDouble());
        SetPetrolId(car.value(QStringLiteral("CAR_PETROL")).toInt());
        chk_deleted->setChecked(car.value(QStringLiteral("CAR_FLGDEL")).toString() == QLatin1String("Y"));
        SetOwner(car.value(QStringLiteral("CAR_OWNER")).toInt());
        // Only a deleted car's mark can be changed: it is taken back here, never set.
        chk_deleted->setEnabled(Mode == 2 && chk_deleted->isChecked());
    }
    // In view mode both panels and Save are disabled, so only closing the form remains.
    b_save->setEnabled(Mode == 0 || Mode == 2);
    pnl_car->setEnabled(Mode != 1);
    pnl_owner->setEnabled(Mode != 1);
    FinishCreate();
}

// Clearing the combo loses the selection, so the chosen id is saved first and looked up again at
// the end.
void TFCarDetails::ReloadPetrols()
{
    const int kept = PetrolId();
    cb_petrol->clear();
    TZRpcClientDBQuery q;
    q.SetSession(TripLogSession());
    q.SetSql({QStringLiteral("select pet_id, paramsname('PPETROL', :LANGID, pet_id) pet_name from ppetrol "
                             "where pet_flgdel = 'N' order by 2")});
    SetTripParam(q, QStringLiteral("LANGID"), TripLogLangId());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        cb_petrol->addItem(q.FieldByName(QStringLiteral("PET_NAME"))->AsString(),
                           q.FieldByName(QStringLiteral("PET_ID"))->AsInteger());
    // Needed even when nothing was chosen: an empty combo selects its first entry as soon as one
    // is added. With 0 kept and no such id in the list, findData gives -1 and the selection is
    // cleared, so a new car does not silently get the first fuel type.
    SetPetrolId(kept);
}

int TFCarDetails::PetrolId() const
{
    return cb_petrol->currentIndex() >= 0 ? cb_petrol->currentData().toInt() : 0;
}

void TFCarDetails::SetPetrolId(int id)
{
    cb_petrol->setCurrentIndex(cb_petrol->findData(id));
}

// Sets the id and the displayed owner together, so they should not be changed separately. An id of
// 0 or less clears all three, which is what the clear button uses.
void TFCarDetails::SetOwner(int cusId)
{
    OwnerId = cusId;
    if (cusId <= 0) {
        OwnerId = 0;
        e_owner->clear();
        m_address->clear();
        return;
    }
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral(
            "select cus_name, cus_postcode, cus_city, cus_address from customer where cus_id = :id"),
        {{QStringLiteral("id"), cusId}});
    e_owner->setText(row.value(QStringLiteral("CUS_NAME")).toString());
    // The city comes before the postcode, with the street on the second line: "Szeged 6720" and
    // below it the address.
    m_address->setPlainText(row.value(QStringLiteral("CUS_CITY")).toString() + u' ' +
                            row.value(QStringLiteral("CUS_POSTCODE")).toString() + u'\n' +
                            row.value(QStringLiteral("CUS_ADDRESS")).toString());
}

void TFCarDetails::OwnerButtonClick()
{
    // The picker works on a copy, so a cancelled choice leaves the present owner as it was.
    int id = OwnerId;
    if (OwnerChooser()(this, id) && id > 0)
        SetOwner(id);
}

// Opens the list of fuel types on the current one, or on id 1 when none is selected. If id 1 is
// not in the combo either, the combo stays empty but the list still starts from 1.
void TFCarDetails::PetrolButtonClick()
{
    if (PetrolId() <= 0)
        SetPetrolId(1);
    TFPetrolList list(this);
    list.PetrolId = PetrolId() > 0 ? PetrolId() : 1;
    const bool ok = list.exec() == QDialog::Accepted;
    const int chosen = list.PetrolId;
    // Reloaded after a cancel too, because the types may have been changed while the list was
    // open. It comes before SetPetrolId so that a type added there can be found in the combo.
    ReloadPetrols();
    if (ok)
        SetPetrolId(chosen);
    e_owner->setFocus();
}

// Stops at the first bad field and reports just that one, so the user corrects them one at a time.
// Texts of nothing but spaces count as empty, matching the trimmed values SaveClick sends.
bool TFCarDetails::ValidateCar()
{
    if (e_type->text().trimmed().isEmpty()) {
        RefuseTripLogField(e_type, tagType);
        return false;
    }
    if (e_plate->text().trimmed().isEmpty()) {
        RefuseTripLogField(e_plate, tagPlate);
        return false;
    }
    if (e_mileage->Value() <= 0) {
        RefuseTripLogField(e_mileage, tagMileage);
        return false;
    }
    if (e_amort->Value() <= 0) {
        RefuseTripLogField(e_amort, tagAmort);
        return false;
    }
    // The button is passed instead of the text field, because the owner's name is read-only and
    // can be changed only by choosing.
    if (OwnerId <= 0) {
        RefuseTripLogField(b_owner, tagOwner);
        return false;
    }
    if (PetrolId() <= 0) {
        RefuseTripLogField(cb_petrol, tagPetrol);
        return false;
    }
    return true;
}

// The mode is checked again here, so view mode cannot save even if the method is called directly.
void TFCarDetails::SaveClick()
{
    if (Mode != 0 && Mode != 2)
        return;
    if (!ValidateCar()) {
        ShowTextMessage(1001382);
        return;
    }
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("PType"), e_type->text().trimmed()},
                                              {QStringLiteral("PLicPlate"), e_plate->text().trimmed()},
                                              {QStringLiteral("PMileage"), e_mileage->Value()},
                                              {QStringLiteral("PAmort"), int(e_amort->Value())},
                                              {QStringLiteral("POwner"), OwnerId},
                                              {QStringLiteral("PPetrol"), PetrolId()}};
    // The insert returns the new car's id, which is kept in CarId. The deleted mark is sent only
    // with an update, where unticking the box takes the mark back.
    if (Mode == 0) {
        CarId = RunTripProc(QStringLiteral("PINSERT_CAR"), params, true).toInt();
    } else {
        params.append({QStringLiteral("PId"), CarId});
        params.append({QStringLiteral("PFlgDel"), QString(BoolToYN(chk_deleted->isChecked()))});
        RunTripProc(QStringLiteral("PUPDATE_CAR"), params);
    }
    accept();
}

// Sees the keys that reach the form itself, such as an Enter that a line edit passes on. Escape
// works as Cancel, and Enter moves to the next field instead of closing the dialog. On a focused
// button Enter is left to the base class.
bool TFCarDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            b_cancel->click();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !qobject_cast<QAbstractButton *>(focusWidget())) {
            focusNextChild();
            return true;
        }
    }
    return TPetrolForm::eventFilter(watched, event);
}

} // namespace qiro::fleet
