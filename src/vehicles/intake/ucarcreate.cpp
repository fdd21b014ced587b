/*
 * Takes one used car into stock through a modal form and hands the new record's id and order
 * number back to the caller. CreateUsedVehicle checks the user's right, loads the pick lists and
 * runs the form; leaving the VIN or the plate pulls known data from the car register. Edits that
 * stand for a database record hold both a text and an id (CustomValue), and the handlers keep the
 * two in step, because the insert writes the id. Two flags are shared by the handlers: Filling is
 * up while code and not the user changes the fields, and LiveDealsKnown tells whether the stored
 * list of open deals still belongs to the VIN shown. The insert runs its checks first, then one
 * stored procedure whose outputs stay in the form's public fields until the caller copies them.
 */
#include "vehicles/intake/ucarcreate.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/requiredfield.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "rpc/rpcdataset.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/intake/ucarpurchase.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString ucText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The distinct values of a pick list: the given lines, else the server's.
QStringList ucPickList(const QString &given, const QString &sql)
{
    // A list given by the caller is used as it stands, in its own order and without trimming or
    // merging, and the server is not asked at all.
    if (!given.trimmed().isEmpty())
        return given.split(u'\n', Qt::SkipEmptyParts);
    // Server values are trimmed before they are compared, so rows "Focus ", "Focus" and "" leave
    // the single entry "Focus". The queries passed in must name their column v, as it is read back
    // under the key V.
    QStringList out;
    try {
        for (const QVariantMap &row : RegisterQueryRows(sql))
            if (const QString v = row.value(QStringLiteral("V")).toString().trimmed();
                !v.isEmpty() && !out.contains(v))
                out << v;
    } catch (const std::exception &) {
        // The list stays empty; the text can still be typed.
    }
    // Trimming can change the order the rows came in, so the list is sorted here and the queries
    // need no order by.
    out.sort();
    return out;
}

// Gives the date as yyyy-MM-dd text, or a null variant when the edit is empty or the year is 1900
// or earlier. The null serves twice: it is sent to the procedure as "no date", and btnInsertClick
// takes it as a missing value in its check of fMuszaki.
QVariant ucDate(TZDateEdit *edit)
{
    const TDateTime value = edit->Date();
    const QDate d = value == NoDate ? QDate() : qiro::ToQDate(value);
    return d.isValid() && d.year() > 1900 ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

} // namespace

// Builds the whole form in code and connects its handlers. The relaxed setting is fixed here for
// the life of the form, as both the marks on the required fields and the checks of the insert
// depend on it.
Tucar_create_frm::Tucar_create_frm(bool relaxed, QWidget *owner) : TZForm(owner), Relaxed(relaxed)
{
    setObjectName(QStringLiteral("ucar_create_frm"));
    setWindowTitle(ucText(2204656, "Használt gépkocsi felvitel"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0, col = 0;
    // Puts fields two to a row in the order of the calls: the first goes to columns 0 and 1, the
    // second to columns 2 and 3, the third starts row 1. A field added in the middle moves all
    // that follow. The label's buddy matters beyond the keyboard shortcut, since btnInsertClick
    // finds a field's caption through it.
    const auto place = [&](QWidget *w, int id, const char *caption) {
        auto *label = new QLabel(ucText(id, caption), this);
        label->setBuddy(w);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
        if (++col == 2) {
            col = 0;
            ++row;
        }
    };
    // The pointer is taken by reference so that the helper can set the form's own field. A
    // maxLength of 0 leaves the length of the typed text alone.
    const auto combo = [&](QComboBox *&c, const char *name, int id, const char *caption, int maxLength = 0) {
        c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        if (maxLength > 0)
            c->lineEdit()->setMaxLength(maxLength);
        place(c, id, caption);
    };
    const auto edit = [&](QLineEdit *&e, const char *name, int id, const char *caption, int maxLength) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        place(e, id, caption);
    };
    // Decimals and range come before the value, because the spin box rounds and clamps a value by
    // the settings in force when it is set; a start above the default maximum of 99.99 would
    // otherwise be cut.
    const auto number = [&](QDoubleSpinBox *&s, const char *name, int id, const char *caption, int decimals,
                            double start, double max) {
        s = new QDoubleSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setDecimals(decimals);
        s->setRange(0, max);
        s->setValue(start);
        place(s, id, caption);
    };
    // CustomValue is the id of the chosen record, and 0 means that none is chosen whatever the
    // text says.
    const auto comboEdit = [&](TZComboEdit *&e, const char *name, int id, const char *caption) {
        e = new TZComboEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetCustomValue(0);
        place(e, id, caption);
    };
    const auto dateEdit = [&](TZDateEdit *&d, const char *name, int id, const char *caption) {
        d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        place(d, id, caption);
    };
    comboEdit(fMarka, "fMarka", 1010194, "&Márka");
    combo(fModell, "fModell", 1008314, "Model");
    combo(fModellev, "fModellev", 1010142, "Model év");
    combo(fFelszereltseg, "fFelszereltseg", 1000704, "Felszereltség");
    combo(fKivitel, "fKivitel", 1004517, "Kivitel");
    combo(fMotortipus, "fMotortipus", 1000712, "Motortípus", 20);
    combo(fSzin, "fSzin", 1004324, "Szín");
    {
        // The plate shares a box with its search button, so the label's buddy is the box and not
        // the edit. The caption lookup in btnInsertClick allows for this by also trying the
        // field's parent.
        auto *box = new QWidget(this);
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 0, 0, 0);
        fRendszam = new QLineEdit(box);
        fRendszam->setObjectName(QStringLiteral("fRendszam"));
        fRendszam->setMaxLength(10);
        btnCarSearch = new TZButton(QStringLiteral("..."), box);
        btnCarSearch->setObjectName(QStringLiteral("btnCarSearch"));
        r->addWidget(fRendszam, 1);
        r->addWidget(btnCarSearch);
        place(box, 1001052, "Rendszám");
    }
    // Without the data module the longer limit of 30 applies. The limit also cuts texts set from
    // code, such as a VIN read from the register.
    const bool vin17 =
        Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("vin_number_17"));
    edit(fAlvazszam, "fAlvazszam", 1004250, "Alvázszám", vin17 ? 17 : 30);
    edit(fMotorszam, "fMotorszam", 1004066, "Motorszám", 30);
    edit(fVEHICLE_LICENCE_NUMBER, "fVEHICLE_LICENCE_NUMBER", 1010509, "Forgalmi eng.sz.", 30);
    edit(ebVEHICLE_REGISTRATION_CARD_NUM, "ebVEHICLE_REGISTRATION_CARD_NUM", 4000692, "Törzskönyvi szám", 30);
    number(fkm, "fkm", 1010504, "Futott km.", 0, 0, 99999999);
    dblcmbVehicleClass = new QComboBox(this);
    dblcmbVehicleClass->setObjectName(QStringLiteral("dblcmbVehicleClass"));
    // The blank line has the value -1 and stays at index 0. Other code falls back to index 0 when
    // a class is not in the list, and the insert refuses any value below 0.
    dblcmbVehicleClass->addItem(QString(), -1);
    try {
        for (const QVariantMap &r : RegisterQueryRows(QStringLiteral(
                 "select item_id id, description text from code_list where list_name = 'vehicle_class' "
                 "and deleted is null order by item_id")))
            dblcmbVehicleClass->addItem(r.value(QStringLiteral("TEXT")).toString(),
                                        r.value(QStringLiteral("ID")));
    } catch (const std::exception &) {
        // Without the list no class can be chosen; the check below says so.
    }
    // A new vehicle starts as a passenger car (class 0).
    dblcmbVehicleClass->setCurrentIndex(qMax(0, dblcmbVehicleClass->findData(0)));
    place(dblcmbVehicleClass, 1010213, "Jármű jelleg");
    number(fENGINE_CYLINDER_CAPACITY, "fENGINE_CYLINDER_CAPACITY", 1010506, "kcm", 0, 10000, 10000);
    number(fMotorKW, "fMotorKW", 1010507, "Telj.(KW)", 2, 0, 2099);
    for (QDoubleSpinBox *grouped : {fkm, fMotorKW})
        grouped->setGroupSeparatorShown(true);
    number(fSTomeg, "fSTomeg", 1010534, "Saját tömeg", 0, 0, 99999999);
    number(fMTomeg, "fMTomeg", 1010535, "Max. tömeg", 0, 0, 99999999);
    number(fTulszam, "fTulszam", 1010505, "Tul.sz.", 0, 1, 99);
    number(fSzallSzem, "fSzallSzem", 1010537, "Száll.", 0, 5, 99);
    // The helper starts every range at 0, but here at least 1 is wanted. A 0 set from code would
    // therefore turn into 1, which is why FillFromRegister skips values that are not positive.
    fSzallSzem->setMinimum(1);
    comboEdit(fMotorUzem, "fMotorUzem", 1010508, "Üzemanyag");
    dateEdit(fGarancia, "fGarancia", 1004140, "Garancia");
    dateEdit(fMuszaki, "fMuszaki", 1010531, "Müszaki vizsga");
    dateEdit(fUzembeHely, "fUzembeHely", 1010536, "Üzembe helyezés");
    {
        auto *box = new QWidget(this);
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 0, 0, 0);
        // The production date is free text that is parsed at insert time. The check box beside it
        // decides whether the month is kept when the text is formatted for the server.
        dePRODUCT_DATE = new QLineEdit(box);
        dePRODUCT_DATE->setObjectName(QStringLiteral("dePRODUCT_DATE"));
        dePRODUCT_DATE->setPlaceholderText(QStringLiteral("2021.09"));
        cb_product_date_only_year = new QCheckBox(ucText(4300052, "csak év"), box);
        cb_product_date_only_year->setObjectName(QStringLiteral("cb_product_date_only_year"));
        r->addWidget(dePRODUCT_DATE, 1);
        r->addWidget(cb_product_date_only_year);
        place(box, 1010532, "Gyártási év");
    }
    {
        // The seller with the button of its partner history.
        auto *box = new QWidget(this);
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 0, 0, 0);
        fElado = new TZComboEdit(box);
        fElado->setObjectName(QStringLiteral("fElado"));
        fElado->SetCustomValue(0);
        ZSpb_cusevents = new TZButton(QStringLiteral("!"), box);
        ZSpb_cusevents->setObjectName(QStringLiteral("ZSpb_cusevents"));
        r->addWidget(fElado, 1);
        r->addWidget(ZSpb_cusevents);
        place(box, 1010447, "&Eladó");
        // The label names the edit itself.
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == box)
                l->setBuddy(fElado);
    }
    comboEdit(fElado_contact, "fElado_contact", 1000938, "Kapcsolat");
    // A contact is chosen for a seller, so the edit opens up once fElado has an id.
    fElado_contact->setEnabled(false);
    // What the insert refuses while empty is marked: brand, model, production date and
    // vehicle class always, the rest only for a full intake.
    for (QWidget *required : {static_cast<QWidget *>(fMarka), static_cast<QWidget *>(fModell),
                              static_cast<QWidget *>(dePRODUCT_DATE), static_cast<QWidget *>(dblcmbVehicleClass)})
        MarkRequiredControl(required)->SetRequired(true);
    // These lists mirror the checks in btnInsertClick, which does not read the marks. A field
    // added to one place has to be added to the other.
    if (!Relaxed)
        for (QWidget *required : {static_cast<QWidget *>(fRendszam), static_cast<QWidget *>(fAlvazszam),
                                  static_cast<QWidget *>(fSzin), static_cast<QWidget *>(fMuszaki),
                                  static_cast<QWidget *>(fElado)})
            MarkRequiredControl(required)->SetRequired(true);
    layout->addLayout(grid);
    fEladomemo = new QPlainTextEdit(this);
    fEladomemo->setObjectName(QStringLiteral("fEladomemo"));
    fEladomemo->setReadOnly(true);
    fEladomemo->setMaximumHeight(50);
    layout->addWidget(fEladomemo);
    layout->addWidget(new QLabel(ucText(1010336, "Megjegyzés:"), this));
    fMegjegyzes = new QPlainTextEdit(this);
    fMegjegyzes->setObjectName(QStringLiteral("fMegjegyzes"));
    fMegjegyzes->setMaximumHeight(60);
    layout->addWidget(fMegjegyzes);
    auto *buttons = new QHBoxLayout;
    btnInsert = new TZButton(ucText(2205703, "&Felvitel"), this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnBuying = new TZButton(ucText(1010488, "&Ármegadás"), this);
    btnBuying->setObjectName(QStringLiteral("btnBuying"));
    btnClearData = new TZButton(ucText(1010538, "Adatok törlése"), this);
    btnClearData->setObjectName(QStringLiteral("btnClearData"));
    btnExit = new TZButton(ucText(1010152, "&Kilépés"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (TZButton *b : {btnInsert, btnBuying, btnClearData})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);

    // setText moves the cursor to the end, so its position is kept and restored; otherwise a
    // letter typed in the middle would throw the user to the end of the text. textEdited is not
    // sent for setText, so the handler does not call itself.
    for (QLineEdit *e : {fRendszam, fAlvazszam, fMotorszam})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &text) {
            const int cursor = e->cursorPosition();
            e->setText(text.toUpper());
            e->setCursorPosition(cursor);
        });
    // An edited VIN makes the stored deals stale, and the insert then asks the server again. Texts
    // set from code do not come through here, so FillFromRegister renews the list itself and
    // btnClearDataClick drops the flag.
    connect(fAlvazszam, &QLineEdit::textEdited, this, [this] { LiveDealsKnown = false; });
    connect(fAlvazszam, &QLineEdit::editingFinished, this, [this] { fAlvazszamExit(); });
    // A blank plate starts no lookup, so leaving the empty edit changes nothing on the form.
    connect(fRendszam, &QLineEdit::editingFinished, this, [this] {
        if (!Filling && !fRendszam->text().trimmed().isEmpty())
            FillFromRegister(false);
    });
    connect(btnCarSearch, &QPushButton::clicked, this, [this] { btnCarSearchClick(); });
    connect(fMarka, &TZCustomComboEdit::OnButtonClick, this, [this] { fMarkaButtonClick(); });
    connect(fMotorUzem, &TZCustomComboEdit::OnButtonClick, this, [this] { fMotorUzemButtonClick(); });
    for (TZComboEdit *e : {fMarka, fMotorUzem}) {
        // Typing drops the id at once. Otherwise changing the text from one make to another would
        // still write the id of the first.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (!Filling)
                e->SetCustomValue(0);
        });
        // A typed text that names no make or fuel yet is looked up on leaving the edit,
        // so that what is shown is also what is written.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!Filling)
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    connect(fElado, &TZCustomComboEdit::OnButtonClick, this, [this] { fEladoButtonClick(fElado); });
    connect(fElado_contact, &TZCustomComboEdit::OnButtonClick, this,
            [this] { fEladoButtonClick(fElado_contact); });
    // A typed seller name has no id, and unlike the make and the fuel it is not looked up here on
    // leaving the edit. It takes the search button or the register to set one. The contact goes
    // too, since it was picked for the former seller.
    connect(fElado, &QLineEdit::textEdited, this, [this] {
        if (Filling)
            return;
        fElado->SetCustomValue(0);
        fEladomemo->clear();
        fElado_contact->clear();
        fElado_contact->SetCustomValue(0);
        fElado_contact->setEnabled(false);
    });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (const int seller = fElado->CustomValue().toInt(); seller > 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {seller, false}, QStringLiteral("crm"));
    });
    // A refused or failed insert leaves the form open with everything typed, so the user can
    // correct it and try again.
    connect(btnInsert, &QPushButton::clicked, this, [this] {
        if (btnInsertClick())
            accept();
    });
    connect(btnBuying, &QPushButton::clicked, this, [this] { btnBuyingClick(); });
    connect(btnClearData, &QPushButton::clicked, this, [this] { btnClearDataClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
}

// Looks the car up by VIN or by plate and, when it is found, overwrites the fields with the
// register's data, including what was typed before. When nothing is found the fields stay, but the
// live deals are still read afresh.
void Tucar_create_frm::FillFromRegister(bool byVin)
{
    if (Filling)
        return;
    Filling = true;
    // The guard lowers the flag on every way out, an exception from a query included. If it stayed
    // up, the lookups on the form would stop working for good.
    const auto done = qScopeGuard([this] { Filling = false; });
    const QString key = (byVin ? fAlvazszam : fRendszam)->text().trimmed();
    // The %1 takes one of two fixed column names, while the typed key goes in as the parameter :k.
    // Several car records can share a plate or VIN, and the order puts the highest car_id first.
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral(
            "select c.*, get_car_brand_desc(c.brand_id) brand_name, paramsname('FUEL', :langid, c.fuel_id) "
            "fuel_name from car c where %1 = :k and c.deleted is null and c.not_visible is null "
            "order by c.car_id desc")
            .arg(byVin ? QStringLiteral("c.vin_number") : QStringLiteral("c.lic_plate_num")),
        {{QStringLiteral("k"), key}, {QStringLiteral("langid"), RegisterLanguageId()}});
    if (!r.isEmpty()) {
        const auto v = [&r](const char *field) { return r.value(QLatin1String(field)); };
        fMotorszam->setText(v("MOTOR_SERIAL").toString());
        // The field that served as the key keeps its text and the other one is replaced, even by
        // an empty value.
        if (byVin)
            fRendszam->setText(v("LIC_PLATE_NUM").toString());
        else
            fAlvazszam->setText(v("VIN_NUMBER").toString().trimmed());
        // A class missing from the list gives -1 and falls to the blank line, so the user must
        // choose one before the insert goes through. An empty FAJTA reads as 0 and selects class
        // 0.
        const int cls = dblcmbVehicleClass->findData(v("FAJTA").toInt());
        dblcmbVehicleClass->setCurrentIndex(cls >= 0 ? cls : 0);
        const int brand = v("BRAND_ID").toInt();
        fMarka->setText(brand > 0 ? v("BRAND_NAME").toString() : QString());
        fMarka->SetCustomValue(brand > 0 ? brand : 0);
        fModell->setCurrentText(v("MODELL").toString());
        fMotortipus->setCurrentText(v("MOTOR_TYPE").toString());
        fFelszereltseg->setCurrentText(v("FELSZERELTSEG").toString());
        fKivitel->setCurrentText(v("KIVITEL").toString());
        fSzin->setCurrentText(v("COLOUR").toString());
        fSTomeg->setValue(v("MASS").toDouble());
        fMTomeg->setValue(v("MASS_TOTAL").toDouble());
        dePRODUCT_DATE->setText(v("PRODUCT_DATE").toString());
        // The check box follows the text loaded, so that a date known only by its year is not
        // written back with a month.
        cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(v("PRODUCT_DATE").toString()));
        fkm->setValue(v("ODOMETER_READING").toDouble());
        // Only the first ten characters are parsed, so "2021-09-05T00:00:00" gives 5 September
        // 2021. An empty or unreadable value clears the edit, so no date of a car shown earlier
        // stays behind.
        for (const auto &[edit, field] :
             {std::pair{fUzembeHely, "FIRST_INSTALL_DATE"}, std::pair{fMuszaki, "CAR_VALID"},
              std::pair{fGarancia, "GUARANTEE_VALIDITY_DATE"}}) {
            const QDate d = QDate::fromString(v(field).toString().left(10), QStringLiteral("yyyy-MM-dd"));
            edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
        }
        fMotorUzem->setText(v("FUEL_NAME").toString());
        fMotorUzem->SetCustomValue(v("FUEL_ID").toInt());
        fMotorKW->setValue(v("ENGINE_POWER_KW").toDouble());
        fENGINE_CYLINDER_CAPACITY->setValue(v("ENGINE_CYLINDER_CAPACITY").toDouble());
        // A missing or zero count keeps the number already shown.
        if (v("NUMBER_OF_PASSENGERS").toInt() > 0)
            fSzallSzem->setValue(v("NUMBER_OF_PASSENGERS").toInt());
        fVEHICLE_LICENCE_NUMBER->setText(v("VEHICLE_LICENCE_NUMBER").toString());
        ebVEHICLE_REGISTRATION_CARD_NUM->setText(v("VEHICLE_REGISTRATION_CARD_NUM").toString());
        // The owner on record is offered as the seller. With no owner the id becomes 0, and a full
        // intake then asks for a seller.
        ShowVehicleCustomer(fElado, fEladomemo, v("OWNER").toInt());
        fElado->SetCustomValue(v("OWNER").toInt());
        // ShowVehicleCustomer wants a memo for the customer's details, but the form shows none for
        // the contact, so this one is filled and dropped.
        QPlainTextEdit contactMemo;
        ShowVehicleCustomer(fElado_contact, &contactMemo, v("CONTACT_CUS_ID").toInt());
        fElado_contact->SetCustomValue(v("CONTACT_CUS_ID").toInt());
        fElado_contact->setEnabled(fElado->CustomValue().toInt() > 0);
    }
    // This comes after the fields are filled because a lookup by plate may just have supplied the
    // VIN. The separate flag is needed since an empty LiveDeals is a valid answer: asked, and none
    // found.
    LiveDeals = FindLiveDeals();
    LiveDealsKnown = true;
}

// Returns one "order number - status" line for each vehicle order with a customer status of 0 to 4
// on any car record with this VIN. An empty result means no such order, or no VIN to ask by; the
// plate is not used, so a relaxed intake without a VIN passes this check.
QString Tucar_create_frm::FindLiveDeals()
{
    const QString vin = fAlvazszam->text().trimmed();
    if (vin.isEmpty())
        return QString();
    QStringList deals;
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select o.own_order_number n, paramsname('UCAR_CUSTOMER_STATUS', :langid, "
                            "o.customer_status) s from vehicle_order o join car c on c.car_guid = o.car_guid "
                            "where c.vin_number = :vin and o.customer_status in (0, 1, 2, 3, 4) "
                            "order by o.vehicle_order_id"),
             {{QStringLiteral("vin"), vin}, {QStringLiteral("langid"), RegisterLanguageId()}}))
        deals << QStringLiteral("%1 - %2").arg(r.value(QStringLiteral("N")).toString(),
                                               r.value(QStringLiteral("S")).toString());
    return deals.join(u'\n');
}

// The order decides which source wins: the register fills the fields first, then the VIN is
// decoded, and the decoded values go only into fields that are still empty.
void Tucar_create_frm::fAlvazszamExit()
{
    if (Filling || fAlvazszam->text().trimmed().isEmpty())
        return;
    FillFromRegister(true);
    // This works on the edit itself, so the VIN is read from it again for the decoding below.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ApplyVinReplacement(fAlvazszam);
    // An empty make means that the VIN could not be decoded, and nothing more is filled in.
    const TFordVinInfo info = DecodeFordVin(fAlvazszam->text().trimmed());
    if (info.make.isEmpty())
        return;
    if (fMarka->text().isEmpty() && !info.make.isEmpty()) {
        const QVariantMap b = RegisterQueryRow(
            QStringLiteral("select brand_id, brand from ncar_brand where upper(brand) = upper(:b)"),
            {{QStringLiteral("b"), info.make}});
        // A make found in ncar_brand brings its own spelling and id. One that is not found is
        // shown as decoded but with id 0, so the insert refuses it until a make is chosen.
        fMarka->setText(b.isEmpty() ? info.make : b.value(QStringLiteral("BRAND")).toString());
        fMarka->SetCustomValue(b.value(QStringLiteral("BRAND_ID")).toInt());
    }
    if (fModell->currentText().isEmpty()) {
        // The model as the register spells it.
        QString model = info.model;
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !model.isEmpty())
            dm->NormalizeVehicleModel(info.model, model);
        fModell->setCurrentText(model);
    }
    if (fModellev->currentText().isEmpty())
        fModellev->setCurrentText(info.productionDate);
    // For this make the engine number is proposed from the 11th character of the VIN on:
    // "ABCDEFGHJK1234567" gives "1234567". A VIN of ten characters or fewer gives an empty text.
    if (info.make.toUpper() == u"FORD" && fMotorszam->text().isEmpty())
        fMotorszam->setText(fAlvazszam->text().trimmed().mid(10));
}

// The search starts from the VIN and plate on the form and returns the chosen car's in the same
// variables. Without a choice the form stays as it was.
void Tucar_create_frm::btnCarSearchClick()
{
    QString vin = fAlvazszam->text(), plate = fRendszam->text(), spare, guid;
    const int id =
        ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, false, false, true, false);
    if (id <= 0)
        return;
    fRendszam->setText(plate);
    fAlvazszam->setText(vin);
    // The VIN is the preferred key, and the plate serves for a car without one. This call also
    // renews the live deals, which the setText calls above do not mark as stale.
    FillFromRegister(!vin.trimmed().isEmpty());
}

void Tucar_create_frm::fMarkaButtonClick()
{
    // The make search: a typed beginning that fits one make takes it, else the makes
    // are listed to choose from.
    QString name = fMarka->text().trimmed();
    const int brand =
        SearchBrand(fMarka->CustomValue().toInt(), name, false, false, false, false, false, QStringLiteral("N"), false);
    if (brand > 0) {
        fMarka->setText(name);
        fMarka->SetCustomValue(brand);
    }
}

void Tucar_create_frm::fMotorUzemButtonClick()
{
    QString name = fMotorUzem->text();
    const int id = ChooseFuel(fMotorUzem->CustomValue().toInt(), name, false, false, false);
    // An id that differs from the present one is taken over, 0 included, whereas the make search
    // accepts only a positive id.
    if (id != fMotorUzem->CustomValue().toInt()) {
        fMotorUzem->setText(name);
        fMotorUzem->SetCustomValue(id);
    }
}

// Serves both the seller and the contact, with the edit telling which. Only the seller has a memo
// on the form, so the contact's details go to a temporary one.
void Tucar_create_frm::fEladoButtonClick(TZComboEdit *edit)
{
    QString text = edit->text();
    const int id = TNeighbourServices::ChooseCustomer(this, edit->CustomValue().toInt(), text, 0);
    if (id <= 0)
        return;
    QPlainTextEdit spare;
    ShowVehicleCustomer(edit, edit == fElado ? fEladomemo : &spare, id);
    edit->SetCustomValue(id);
    fElado_contact->setEnabled(fElado->CustomValue().toInt() > 0);
}

// Checks the form, records the vehicle and keeps the ids the procedure returns. True means that
// the vehicle is recorded; each false comes with the form still open. btnBuyingClick uses it as
// its first step too.
bool Tucar_create_frm::btnInsertClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamStr(QStringLiteral("ucar_order_prefix")).isEmpty()) {
        dm->ShowSysParamNotSet(QStringLiteral("ucar_order_prefix"));
        return false;
    }
    // The stored answer saves a query when the VIN has not been edited since the last lookup. One
    // live deal is enough to stop the intake, relaxed or not.
    const QString deals = LiveDealsKnown ? LiveDeals : FindLiveDeals();
    if (!deals.isEmpty()) {
        AppMessageDlg(ucText(1008131, "Van ilyen ÉLŐ jármű ügylet a nyilvántartásban!") +
                          QStringLiteral("\n\n") + deals,
                      mtWarning, mbOK);
        return false;
    }
    // Shows which field is missing, moves the focus there and returns false, so a check can end
    // with "return required(...)". The caption comes from the label whose buddy is the field or
    // its box, less the shortcut mark: "&Márka" gives "Márka kötelező!" with the Hungarian text.
    const auto required = [](QWidget *field) {
        QString label;
        for (QLabel *l : field->window()->findChildren<QLabel *>())
            if (l->buddy() == field || (field->parentWidget() && l->buddy() == field->parentWidget()))
                label = l->text();
        label.remove(u'&');
        AppMessageDlg(
            GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), label),
            mtWarning, mbOK);
        field->setFocus();
        return false;
    };
    if (!Relaxed && fRendszam->text().trimmed().isEmpty())
        return required(fRendszam);
    if (!Relaxed && fAlvazszam->text().trimmed().isEmpty())
        return required(fAlvazszam);
    // Text alone is not enough, as a typed name that fits no make has id 0 and only the id is
    // written.
    if (fMarka->text().trimmed().isEmpty() || fMarka->CustomValue().toInt() == 0)
        return required(fMarka);
    if (fModell->currentText().trimmed().isEmpty())
        return required(fModell);
    if (!Relaxed && fSzin->currentText().trimmed().isEmpty())
        return required(fSzin);
    // A text that cannot be read as a year and month is treated like a missing one.
    const QDate production = Tdata_mod::ParseYearMonth(dePRODUCT_DATE->text().trimmed());
    if (!production.isValid())
        return required(dePRODUCT_DATE);
    if (!Relaxed && !ucDate(fMuszaki).isValid())
        return required(fMuszaki);
    // Class 0 is a real choice, the passenger car, so only values below 0 are refused.
    if (dblcmbVehicleClass->currentData().toInt() < 0)
        return required(dblcmbVehicleClass);
    if (!Relaxed && fElado->CustomValue().toInt() <= 0)
        return required(fElado);

    // Clearing the results before the call keeps the ids of an earlier insert from being taken for
    // this one if the procedure fails.
    BasicDataId.clear();
    OwnOrderNumber.clear();
    CarGuid.clear();
    CarId = 0;
    QString productText;
    // The text is rebuilt from the parsed date, so the server gets one format however the user
    // typed it.
    Tdata_mod::FormatYearMonth(cb_product_date_only_year->isChecked(), productText, production);
    // Used for the odometer alone: 0 km is sent as null, meaning not known, while the other
    // numbers go out as 0.
    const auto nullIfZero = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
    const auto idOrNull = [](TZComboEdit *e) {
        const int id = e->CustomValue().toInt();
        return id > 0 ? QVariant(id) : QVariant();
    };
    // The names must match the procedure's parameters. Remarks longer than 200 characters are cut
    // without a message, and optional ids and dates left empty go out as null.
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pmodell"), fModell->currentText().trimmed()},
        {QStringLiteral("pmodel_year"), fModellev->currentText().trimmed()},
        {QStringLiteral("pfelszereltseg"), fFelszereltseg->currentText().trimmed()},
        {QStringLiteral("pkivitel"), fKivitel->currentText().trimmed()},
        {QStringLiteral("pmotor_type"), fMotortipus->currentText().trimmed()},
        {QStringLiteral("pszin"), fSzin->currentText().trimmed()},
        {QStringLiteral("prendszam"), fRendszam->text().trimmed()},
        {QStringLiteral("pVIN"), fAlvazszam->text().trimmed()},
        {QStringLiteral("pmotor_serial"), fMotorszam->text().trimmed()},
        {QStringLiteral("pVEHICLE_LICENCE_NUMBER"), fVEHICLE_LICENCE_NUMBER->text()},
        {QStringLiteral("pVEHICLE_REGISTRATION_CARD_NUM"), ebVEHICLE_REGISTRATION_CARD_NUM->text()},
        {QStringLiteral("pTACHOMETER_STATE"), nullIfZero(fkm->value())},
        {QStringLiteral("pfajta"), QString::number(dblcmbVehicleClass->currentData().toInt())},
        {QStringLiteral("pENGINE_CYLINDER_CAPACITY"), fENGINE_CYLINDER_CAPACITY->value()},
        {QStringLiteral("pENGINE_POWER_KW"), fMotorKW->value()},
        {QStringLiteral("pMASS"), fSTomeg->value()},
        {QStringLiteral("pMASS_TOTAL"), fMTomeg->value()},
        {QStringLiteral("pNUMBER_OF_OWNERS"), fTulszam->value()},
        {QStringLiteral("pNUMBER_OF_PASSENGERS"), fSzallSzem->value()},
        {QStringLiteral("pmemo"), fMegjegyzes->toPlainText().left(200)},
        {QStringLiteral("pbrand_id"), idOrNull(fMarka)},
        {QStringLiteral("pSELLER_ID"), idOrNull(fElado)},
        {QStringLiteral("pSELLER_CONTACT_ID"), idOrNull(fElado_contact)},
        {QStringLiteral("pGUARANTEE_VALIDITY_DATE"), ucDate(fGarancia)},
        {QStringLiteral("pmuszaki_vizsga"), ucDate(fMuszaki)},
        {QStringLiteral("puzembehely"), ucDate(fUzembeHely)},
        {QStringLiteral("pgyartas"), productText},
        {QStringLiteral("pfuel_id"), idOrNull(fMotorUzem)}};
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QStringLiteral("UCAR_BASIC_DATAS_INS"));
    SetVhcProcInputs(sp, params);
    // The outputs are declared with their types before the call so that their values can be read
    // by name after it.
    for (const char *out : {"pbasic_data_id", "pown_order_number", "pcar_guid"})
        sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftString, qiro::ParamType::Output,
                                              QVariant()};
    sp.ParamByName(QStringLiteral("pcar_id")) = {QStringLiteral("pcar_id"), ftInteger,
                                                 qiro::ParamType::Output, QVariant()};
    // Both kinds of failure, a false result and an Exception, end in false with the four result
    // fields still empty.
    try {
        if (!ExecVhcProc(sp))
            return false;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    BasicDataId = sp.ParamByName(QStringLiteral("pbasic_data_id")).value.toString();
    OwnOrderNumber = sp.ParamByName(QStringLiteral("pown_order_number")).value.toString();
    CarGuid = sp.ParamByName(QStringLiteral("pcar_guid")).value.toString();
    CarId = sp.ParamByName(QStringLiteral("pcar_id")).value.toInt();
    AppMessageDlg(ucText(1008396, "A felvett gépkocsi nyilvántartási száma:") + OwnOrderNumber, mtInformation,
                  mbOK);
    return true;
}

// The vehicle has to be recorded first, as the price entry needs its BasicDataId and CarGuid. The
// form then closes as accepted without looking at the outcome of the price entry, because the
// vehicle exists by then.
void Tucar_create_frm::btnBuyingClick()
{
    if (!btnInsertClick())
        return;
    PurchaseUsedVehicle(this, BasicDataId, CarGuid);
    accept();
}

// Puts the form back to an empty intake and forgets the results of the last insert. The entries of
// the pick lists stay; only the chosen texts go.
void Tucar_create_frm::btnClearDataClick()
{
    Filling = true;
    const auto done = qScopeGuard([this] { Filling = false; });
    for (TZComboEdit *e : {fElado, fElado_contact, fMarka, fMotorUzem}) {
        e->clear();
        e->SetCustomValue(0);
    }
    fEladomemo->clear();
    fElado_contact->setEnabled(false);
    for (QComboBox *c : {fModell, fModellev, fFelszereltseg, fKivitel, fMotortipus, fSzin})
        c->setCurrentText(QString());
    for (QLineEdit *e : {fRendszam, fAlvazszam, fMotorszam, fVEHICLE_LICENCE_NUMBER,
                         ebVEHICLE_REGISTRATION_CARD_NUM, dePRODUCT_DATE})
        e->clear();
    for (QDoubleSpinBox *s : {fkm, fENGINE_CYLINDER_CAPACITY, fMotorKW, fSTomeg, fMTomeg})
        s->setValue(0);
    cb_product_date_only_year->setChecked(false);
    fMegjegyzes->clear();
    for (TZDateEdit *d : {fGarancia, fMuszaki, fUzembeHely})
        d->SetDate(NoDate);
    // These repeat the start values given in the constructor, 5 and 1, and have to change together
    // with them.
    fSzallSzem->setValue(5);
    fTulszam->setValue(1);
    // findData gives -1 when class 0 was not loaded, and qMax turns that into index 0, the blank
    // line.
    dblcmbVehicleClass->setCurrentIndex(qMax(0, dblcmbVehicleClass->findData(0)));
    BasicDataId.clear();
    OwnOrderNumber.clear();
    CarGuid.clear();
    CarId = 0;
    // LiveDeals may keep its old text, since with the flag down the next insert asks the server
    // again.
    LiveDealsKnown = false;
}

// Returns true once a vehicle is recorded, with its id and order number in the first two
// arguments. A cancelled form empties basicDataId but leaves ownOrderNumber alone, and a refusal
// before the form opens changes neither. Each list argument holds one value per line; a blank one
// is replaced by values from the server.
bool CreateUsedVehicle(QString &basicDataId, QString &ownOrderNumber, bool relaxed, const QString &models,
                       const QString &modelYears, const QString &types, const QString &designs,
                       const QString &motorTypes, const QString &colours)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm || !dm->CheckRight(QStringLiteral("ucar_func_create")))
        return false;
    Tucar_create_frm w(relaxed, QApplication::activeWindow());
    // The nvl makes orders with no flag count as used: a null compared with 'new' is neither true
    // nor false in SQL, and those rows would drop out.
    const QString usedCars =
        QStringLiteral("from vehicle_order o join car c on c.car_guid = o.car_guid where "
                       "nvl(o.new_used_flag, ' ') <> 'new' and c.deleted is null");
    w.fModell->addItems(
        ucPickList(models, QStringLiteral("select c.modell v %1 union select model v from ncar_model "
                                          "where deleted is null")
                               .arg(usedCars)));
    w.fModellev->addItems(ucPickList(modelYears, QStringLiteral("select o.model_year v %1").arg(usedCars)));
    w.fFelszereltseg->addItems(ucPickList(
        types,
        QStringLiteral("select c.felszereltseg v %1 union select type v from ncar_type where deleted is null")
            .arg(usedCars)));
    w.fKivitel->addItems(ucPickList(
        designs,
        QStringLiteral("select c.kivitel v %1 union select design v from ncar_design where deleted is null")
            .arg(usedCars)));
    w.fMotortipus->addItems(
        ucPickList(motorTypes, QStringLiteral("select c.motor_type v %1 union select motortype v "
                                              "from ncar_motortype where deleted is null")
                                   .arg(usedCars)));
    w.fSzin->addItems(ucPickList(colours, QStringLiteral("select c.colour v %1").arg(usedCars)));
    // Adding items to an empty combo box selects the first one. Left so, the first model and
    // colour would pass for the user's choice, and the VIN decoding, which fills only empty
    // fields, would skip the model and the model year.
    for (QComboBox *c : {w.fModell, w.fModellev, w.fFelszereltseg, w.fKivitel, w.fMotortipus, w.fSzin})
        c->setCurrentText(QString());
    if (w.exec() != QDialog::Accepted) {
        basicDataId.clear();
        return false;
    }
    // The results are copied out here because the form is destroyed when the function returns.
    basicDataId = w.BasicDataId;
    ownOrderNumber = w.OwnOrderNumber;
    return true;
}
