/*
 * Runs the dialog for a transport request and builds the printed voucher of a shipment order.
 * EditTransportationRequest lets Prepare fill the fields, shows the dialog and takes the new id
 * from it; OK leads to write_data, which checks the input and calls the insert or update
 * procedure. Mode steers this: 0 is new, 1 is change, 2 is view. The order, VIN and motor number
 * fields share one vehicle key, which is empty for a foreign vehicle. Two TVhcPlaceFields objects
 * handle the ends of the route, and a customer chosen there can set the payer.
 */
#include "vehiclesales/records/vhctransportrequest.h"

#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"
#include "partners/customeraddress.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/common/vhclistvoucher.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhctransportsql.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "vehiclesales/records/vhcvehicleplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace qiro::vhctransport;

namespace {

using TParams = QList<QPair<QString, QVariant>>;

// Gives the first row of the query, or an empty map when there is none. Fields missing from the
// map read as empty text or 0.
QVariantMap trRow(const QString &sql, const TParams &params, TZRpcClientDBSession *session)
{
    return qiro::masterdata::RegisterQueryRows(sql, params, session).value(0);
}

// The key behind the shown text as a number. A missing key gives 0, which this dialog takes as
// nothing chosen. The vehicle key is text and is read by vehicleKey instead.
int trKey(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

// Turns a missing key into null for the procedures: 17 is sent as 17, while 0 or a negative number
// is sent as null and not as a key.
QVariant trKeyOrNull(const TZComboEdit *edit)
{
    const int key = trKey(edit);
    return key > 0 ? QVariant(key) : QVariant();
}

// The chosen day at midnight, or null when the field holds no valid date, so optional dates can
// stay empty.
QVariant trDayOrNull(TZDateEdit *edit)
{
    const QDate day = VhcRecordDate(edit);
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
}

// Without a data module the parameter reads as 0, which Prepare takes as no default transporter.
int trParamInt(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

} // namespace

// --- The dialog ---

TfrmTransportationRequestInsUpd::TfrmTransportationRequestInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmTransportationRequestInsUpd"));
    SetTopic(QStringLiteral("html/transportation_request.html#transportation_request_insupd"));
    setWindowTitle(VhcRecordText(2205024, "Szállítási kérések nyilvántartása"));
    panelEditbox = new QWidget(this);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    auto *grid = new QGridLayout(panelEditbox);
    const auto combo = [this](const char *name, const QVariant &key) {
        return MakeVhcRecordCombo(panelEditbox, name, key);
    };
    const auto check = [this](const char *name, int id, const char *text) {
        auto *box = new QCheckBox(VhcRecordText(id, text), panelEditbox);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto date = [this](const char *name) {
        auto *d = new TZDateEdit(panelEditbox);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new QLabel(VhcRecordText(id, text), panelEditbox);
        l->setBuddy(buddy);
        return l;
    };
    const auto withBox = [this](QWidget *main, QWidget *side) {
        auto *box = new QWidget(panelEditbox);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(main, 1);
        h->addWidget(side);
        return box;
    };
    // The vehicle fields start with an empty text key and the other combos with 0, matching how
    // vehicleKey and trKey read them.
    ceOrderNo = combo("ceOrderNo", QString());
    ceVIN = combo("ceVIN", QString());
    ceMotorSerialNumber = combo("ceMotorSerialNumber", QString());
    for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
        UpperCaseVhcRecordEdit(e);
    eModel = new QLineEdit(panelEditbox);
    eModel->setObjectName(QStringLiteral("eModel"));
    chk_no_ncar = check("chk_no_ncar", 2002560, "Idegen gépkocsi");
    chk_priority = check("chk_priority", 2003059, "Prioritásos szálítás");
    deRequestDate = date("deRequestDate");
    cmbeUser = combo("cmbeUser", 0);
    dbcStatus = new QComboBox(panelEditbox);
    dbcStatus->setObjectName(QStringLiteral("dbcStatus"));
    cePrice = MakeVhcRecordAmount(panelEditbox, "cePrice");
    deTransportDateBegin = date("deTransportDateBegin");
    deTransportDateEnd = date("deTransportDateEnd");
    cmbeTransportFrom = combo("cmbeTransportFrom", 0);
    chk_no_partner_from = check("chk_no_partner_from", 2002590, "Kézzel");
    cmbeTransportFromAddr = combo("cmbeTransportFromAddr", 0);
    cmbeTransportTo = combo("cmbeTransportTo", 0);
    // What a request needs stands out while it is empty.
    for (TZCustomMaskEdit *e : std::initializer_list<TZCustomMaskEdit *>{ceOrderNo, deRequestDate, cmbeUser,
                                                                         cmbeTransportFrom, cmbeTransportTo})
        e->Required()->SetRequired(true);
    // The status is a plain combo box, not one of the mask edits above, so it is marked by a
    // separate call. The marking is only a hint; the tests that refuse an incomplete request are
    // in write_data.
    MarkRequiredControl(dbcStatus);
    chk_no_partner_to = check("chk_no_partner_to", 2002590, "Kézzel");
    cmbeTransportToAddr = combo("cmbeTransportToAddr", 0);
    cmbeTransporter = combo("cmbeTransporter", 0);
    cmbePayer = combo("cmbePayer", 0);
    const auto payerButton = [this](const char *name) {
        auto *b = new QPushButton(VhcRecordText(2002550, "Költségv."), panelEditbox);
        b->setObjectName(QLatin1String(name));
        // Keeps Enter from pressing one of these buttons and replacing the payer.
        b->setAutoDefault(false);
        return b;
    };
    btn_payerFrom = payerButton("btn_payerFrom");
    btn_payerTo = payerButton("btn_payerTo");
    btn_payerTransporter = payerButton("btn_payerTransporter");
    cmbeShipmentOrder = combo("cmbeShipmentOrder", 0);
    mMemo = new QPlainTextEdit(panelEditbox);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mMemo->setMaximumHeight(90);

    // The first four labels are kept as members because write_data takes their captions for its
    // messages about missing fields.
    lUser = label(2205037, "Ügyintéző", cmbeUser);
    lRequestDate = label(2205034, "Kérés dátum", deRequestDate);
    lTransportFrom = label(2205030, "Szállítás honnan", cmbeTransportFrom);
    lTransportTo = label(2205031, "Szállítás hova", cmbeTransportTo);
    lTransportDateEnd = label(2205036, "Szállítás vége", deTransportDateEnd);
    // Vehicle and request on the left, the route and its parties on the right.
    int row = 0;
    // A grid row is filled by left and then right. Only right moves on to the next row, so
    // swapping the two calls would tear the pair apart.
    const auto left = [&](QWidget *l, QWidget *w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
    };
    const auto right = [&](QWidget *l, QWidget *w) {
        grid->addWidget(l, row, 2);
        grid->addWidget(w, row, 3);
        ++row;
    };
    left(label(2204553, "Rendelés szám", ceOrderNo), ceOrderNo);
    right(lTransportFrom, withBox(cmbeTransportFrom, chk_no_partner_from));
    left(label(1004068, "&Alvázszám", ceVIN), ceVIN);
    right(label(2002559, "Szállítási hely", cmbeTransportFromAddr), withBox(cmbeTransportFromAddr, btn_payerFrom));
    left(label(1004066, "Motorszám", ceMotorSerialNumber), ceMotorSerialNumber);
    right(lTransportTo, withBox(cmbeTransportTo, chk_no_partner_to));
    left(label(1000696, "Modell", eModel), eModel);
    right(label(2002559, "Szállítási hely", cmbeTransportToAddr), withBox(cmbeTransportToAddr, btn_payerTo));
    // This box has no label of its own and goes straight into the left field column; the call to
    // right that follows closes the row.
    grid->addWidget(chk_no_ncar, row, 1);
    right(label(2205032, "Szállító", cmbeTransporter), withBox(cmbeTransporter, btn_payerTransporter));
    left(lRequestDate, deRequestDate);
    right(label(2205033, "Költségviselő", cmbePayer), cmbePayer);
    left(lUser, cmbeUser);
    right(label(4000801, "Szállítólevél szám", cmbeShipmentOrder), cmbeShipmentOrder);
    left(label(2205029, "Státusz", dbcStatus), dbcStatus);
    right(label(2205035, "Szállítás kezdete", deTransportDateBegin), deTransportDateBegin);
    left(label(2205038, "Várható költség", cePrice), cePrice);
    right(lTransportDateEnd, deTransportDateEnd);
    // Nothing stands on the right here, so the row is advanced by hand.
    grid->addWidget(chk_priority, row++, 1);
    grid->addWidget(label(1000157, "Megjegy&zés", mMemo), row, 0);
    grid->addWidget(mMemo, row, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    qiro::masterdata::LayOutEditDialog(this, panelEditbox, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(900, 470);

    // The three vehicle fields share one handler, which is told the field that was pressed. The
    // second function answers true only for the VIN while the foreign vehicle box is checked, the
    // one case where write_data stores the typed VIN.
    for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
        WireVhcRecordCombo(
            e, [this, e] { ceOrderNoButtonClick(e); },
            [this, e] { return e == ceVIN && chk_no_ncar->isChecked(); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    WireVhcRecordCombo(cmbeTransporter, [this] { ChooseVhcDialogCustomer(cmbeTransporter); });
    WireVhcRecordCombo(cmbePayer, [this] { ChooseVhcDialogCustomer(cmbePayer); });
    WireVhcRecordCombo(cmbeShipmentOrder, [this] { cmbeShipmentOrderButtonClick(); });
    // Passed as a function because Mode gets its value for this request later, in Prepare; reading
    // it here would fix it too early.
    const auto active = [this] { return Mode != 2; };
    m_from = new TVhcPlaceFields(this, cmbeTransportFrom, chk_no_partner_from, cmbeTransportFromAddr, active);
    m_to = new TVhcPlaceFields(this, cmbeTransportTo, chk_no_partner_to, cmbeTransportToAddr, active);
    // A customer chosen at either end can change who pays, so both ends lead to the same rule.
    for (TVhcPlaceFields *place : {m_from, m_to})
        place->afterCustomerChosen = [this] { applyPayerRule(); };
    connect(chk_no_ncar, &QCheckBox::clicked, this, [this] { chk_no_ncarClick(); });
    connect(btn_payerFrom, &QPushButton::clicked, this, [this] { copyToPayer(cmbeTransportFrom); });
    connect(btn_payerTo, &QPushButton::clicked, this, [this] { copyToPayer(cmbeTransportTo); });
    connect(btn_payerTransporter, &QPushButton::clicked, this, [this] { copyToPayer(cmbeTransporter); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// Prepare and loadRecord give the three vehicle fields the same key, so the one in the order field
// stands for all of them.
QString TfrmTransportationRequestInsUpd::vehicleKey() const
{
    return ceOrderNo->CustomValue().toString();
}

// Has to run before the dialog is shown, since showEvent relies on Mode and on the filled fields.
// Id, Mode and ListSession are set first because the loading below reads them, and the status list
// is filled before a status is looked up in it.
void TfrmTransportationRequestInsUpd::Prepare(const TTransportationRequestEdit &request)
{
    Id = request.requestId;
    LanguageId = request.languageId;
    // A mode of 0 or more from the caller wins. With mode -1, readOnly gives 2; otherwise request
    // id 0 gives 0 and an id such as 12 gives 1.
    Mode = request.mode >= 0 ? request.mode : request.readOnly ? 2 : request.requestId == 0 ? 0 : 1;
    LocationDays = 0;
    // The calling list's session reads the lists (none: the application's).
    ListSession = request.session;
    dbcStatus->clear();
    // The empty first entry with value 0 stands for no status, which write_data refuses.
    dbcStatus->addItem(QString(), 0);
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(TransportRequestStatusSql(),
                                                                    {{QStringLiteral("plang"), ZizLanguageId()}},
                                                                    ListSession))
        dbcStatus->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ID")).toInt());
    const int captionId = Mode == 0 ? 2205025 : Mode == 1 ? 2205026 : 2205027;
    const char *caption = Mode == 0 ? "Új szállítási kérés" : Mode == 1 ? "Szállítási kérés módosítása"
                                                                          : "Szállítási kérés megtekintése";
    setWindowTitle(VhcRecordText(captionId, caption));
    // An existing record brings all its values from the server. A new one starts from the caller's
    // vehicle and the defaults below.
    if (Id != 0) {
        loadRecord();
    } else {
        const QString key = request.basicDataId;
        ceVIN->setText(request.vin);
        ceOrderNo->setText(request.ownOrderNumber);
        ceMotorSerialNumber->setText(request.motorSerial);
        for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
            e->SetCustomValue(key);
        if (!key.isEmpty())
            eModel->setText(VhcOrderModelName(key));
        // findData gives -1 when the list lacks the status; qMax turns that into 0, the empty
        // entry, so the user has to choose one.
        dbcStatus->setCurrentIndex(qMax(0, dbcStatus->findData(int(Recorded))));
        if (Tdata_mod *dm = Tdata_mod::Instance())
            SetVhcRecordDate(deRequestDate, dm->GetServerDateTime());
        // The result is not used here: the user is only warned early. write_data asks again and
        // then refuses to save.
        CheckOneOpenRequest(key);
        // Fills the origin with the place where the vehicle stands now and sets LocationDays for
        // the payer rule.
        LoadCurrentLocation(key);
        const int transporter = trParamInt("transportation_request_def_transporter");
        // Without a positive system parameter the transporter stays empty, which is allowed.
        if (transporter > 0)
            ShowVhcDialogCustomer(cmbeTransporter, transporter);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            cePrice->SetValue(dm->GetSysParamFloat(QStringLiteral("transportation_request_def_price")));
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
    }
    // A request opened for a given vehicle stays with it: unless the caller sets
    // freeVehicleFields, a field that carries a key is locked.
    if (!request.freeVehicleFields)
        for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
            e->setEnabled(e->CustomValue().toString().isEmpty());
}

// Reads the record by Id and spreads it over the fields. It needs the status list that Prepare has
// already filled, and ends by bringing the vehicle fields in line with the foreign vehicle box.
void TfrmTransportationRequestInsUpd::loadRecord()
{
    const QVariantMap r = trRow(TransportRequestRecordSql(), {{QStringLiteral("pID"), Id}}, ListSession);
    const auto v = [&r](const char *field) { return r.value(QLatin1String(field)); };
    const QString key = v("NCAR_BASIC_DATA_ID").toString();
    // Text and key are set together, so that what the user sees and what write_data sends belong
    // to the same choice.
    const auto put = [](TZComboEdit *e, const QVariant &text, const QVariant &k) {
        e->setText(text.toString());
        e->SetCustomValue(k);
    };
    put(ceOrderNo, v("OWN_ORDER_NUMBER"), key);
    put(ceVIN, v("VIN_NUMBER"), key);
    put(ceMotorSerialNumber, v("MOTOR_SERIAL"), key);
    put(cmbeUser, v("USR_NAME"), v("USR_ID").toInt());
    dbcStatus->setCurrentIndex(qMax(0, dbcStatus->findData(v("STATUS_ID").toInt())));
    SetVhcRecordDate(deRequestDate, v("REQUEST_DATE"));
    SetVhcRecordDate(deTransportDateBegin, v("TRANSPORT_DATE_BEGIN"));
    SetVhcRecordDate(deTransportDateEnd, v("TRANSPORT_DATE_END"));
    cePrice->SetValue(v("PRICE_NETTO").toDouble());
    // The TMP columns hold a place typed by hand, the others a chosen customer with its address.
    // write_data stores them the same way through typedOrNull, customerOrNull and addressOrNull.
    m_from->load(v("TMP_TRANSPORT_FROM").toString(), v("TRANSPORT_FROM_NAME").toString(), v("TRANSPORT_FROM").toInt(),
                 v("TRANSPORT_FROM_ADDR_NAME").toString(), v("TRANSPORT_FROM_ADDR").toInt());
    m_to->load(v("TMP_TRANSPORT_TO").toString(), v("TRANSPORT_TO_NAME").toString(), v("TRANSPORT_TO").toInt(),
               v("TRANSPORT_TO_ADDR_NAME").toString(), v("TRANSPORT_TO_ADDR").toInt());
    put(cmbeTransporter, v("TRANSPORTER_NAME"), v("TRANSPORTER").toInt());
    put(cmbePayer, v("PAYER_NAME"), v("PAYER").toInt());
    put(cmbeShipmentOrder, v("SHIPMENT_ORDER_NO"), v("SHIPMENT_ORDER_ID").toInt());
    mMemo->setPlainText(v("MEMO").toString());
    eModel->setText(v("MODEL_STR").toString());
    // No vehicle key in the record means a foreign vehicle, because write_data stores null there
    // for one.
    chk_no_ncar->setChecked(key.isEmpty());
    chk_priority->setChecked(!v("PRIORITY").toString().isEmpty());
    // setChecked does not emit clicked, so the handler is called directly. For a foreign vehicle
    // it empties the order and motor number but leaves the VIN text just loaded.
    chk_no_ncarClick();
}

// The work after the base call is done only the first time. Without m_shown, hiding and showing
// the dialog again would move the focus away from where the user was.
void TfrmTransportationRequestInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (Mode == 2) {
        // In view mode the whole panel is locked, after Prepare has filled the fields and set
        // which of them are enabled. The focus then goes to OK, outside the panel. Otherwise, when
        // no vehicle is known yet, it goes to the motor number if that has text, else to the VIN.
        SoftEnableChildren(false, panelEditbox);
        btn_Ok->setFocus();
    } else if (vehicleKey().isEmpty()) {
        (ceMotorSerialNumber->text().isEmpty() ? ceVIN : ceMotorSerialNumber)->setFocus();
    }
}

// Tells whether the vehicle may have this request, and shows the warning itself when it may not,
// so callers add no message. With the system parameter off, or without a data module, the answer
// is true and no query is run.
bool TfrmTransportationRequestInsUpd::CheckOneOpenRequest(const QString &basicDataId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("transportation_request_max_one_open")))
        return true;
    // Id goes along with the vehicle key; it is 0 for a new request.
    const QVariantMap r = trRow(TransportOpenRequestCountSql(),
                                {{QStringLiteral("pID"), Id}, {QStringLiteral("pBASIC_DATA_ID"), basicDataId}}, ListSession);
    if (r.value(QStringLiteral("CO")).toInt() <= 0)
        return true;
    AppMessageDlg(VhcRecordText(2002675, "Erre a gépocsira létezik nyitott szálítási kérés !"), mtWarning, mbOK);
    return false;
}

// Takes the vehicle's present place as the origin. That place is either a name typed by hand or a
// customer with an address, and only the customer case gives LocationDays a value.
void TfrmTransportationRequestInsUpd::LoadCurrentLocation(const QString &basicDataId)
{
    // Reset before the early returns, so that the days of a vehicle chosen before cannot reach the
    // payer rule.
    LocationDays = 0;
    if (basicDataId.isEmpty())
        return;
    const QVariantMap r =
        trRow(TransportCurrentLocationSql(), {{QStringLiteral("pBASIC_DATA_ID"), basicDataId}}, ListSession);
    if (r.isEmpty())
        return;
    const QString place = r.value(QStringLiteral("LOCATION_TMP_NAME")).toString();
    if (!place.isEmpty()) {
        chk_no_partner_from->setChecked(true);
        // setChecked does not emit clicked, so the switch to typing by hand is made by this call;
        // the name goes in afterwards.
        m_from->applyByHand();
        cmbeTransportFrom->setText(place);
        return;
    }
    cmbeTransportFrom->setText(r.value(QStringLiteral("LOCATION_CUS_NAME")).toString());
    cmbeTransportFrom->SetCustomValue(r.value(QStringLiteral("LOCATION_CUS_ID")).toInt());
    cmbeTransportFromAddr->setText(r.value(QStringLiteral("LOCATION_ADDR_NAME")).toString());
    cmbeTransportFromAddr->SetCustomValue(r.value(QStringLiteral("LOCATION_ADDR")).toInt());
    LocationDays = r.value(QStringLiteral("LOCATION_DAYS")).toInt();
}

// Runs when a vehicle field's button is pressed. A cancelled choice returns before anything here
// changes. After a choice the open request test only warns, as in Prepare.
void TfrmTransportationRequestInsUpd::ceOrderNoButtonClick(TZComboEdit *pressed)
{
    if (!ChooseVhcDialogVehicle(pressed, ceOrderNo, ceVIN, ceMotorSerialNumber, eModel))
        return;
    const QString key = vehicleKey();
    CheckOneOpenRequest(key);
    // An origin customer already chosen is kept. With customer 17 in the field the place is not
    // loaded, and LocationDays becomes 0 because no days were read for the new vehicle. With key 0
    // the vehicle's own place is loaded.
    if (trKey(cmbeTransportFrom) == 0 && !key.isEmpty())
        LoadCurrentLocation(key);
    else
        LocationDays = 0;
}

// Asks TransportPayerByDays who should pay, from both ends of the route, the present payer, the
// days at the origin and two system parameters. Origin or Destination copies that customer; any
// other answer leaves the payer as it is.
void TfrmTransportationRequestInsUpd::applyPayerRule()
{
    const TTransportPayer payer = TransportPayerByDays(
        trKey(cmbeTransportFrom), trKey(cmbeTransportTo), trKey(cmbePayer), LocationDays,
        trParamInt("transportation_request_def_transporter"), trParamInt("transportation_request_dlr2dlr_payer_limit"));
    if (payer == TTransportPayer::Origin)
        copyToPayer(cmbeTransportFrom);
    else if (payer == TTransportPayer::Destination)
        copyToPayer(cmbeTransportTo);
}

void TfrmTransportationRequestInsUpd::copyToPayer(TZComboEdit *from)
{
    // A place without a customer key, such as one typed by hand, cannot be the payer. The payer
    // chosen before then stays.
    if (trKey(from) == 0)
        return;
    cmbePayer->setText(from->text());
    cmbePayer->SetCustomValue(trKey(from));
}

// Switches between an own and a foreign vehicle. It runs on a click and from loadRecord, so it
// must give the right state from the box alone. Unchecking enables the fields again but does not
// bring back what was cleared.
void TfrmTransportationRequestInsUpd::chk_no_ncarClick()
{
    const bool foreign = chk_no_ncar->isChecked();
    ceVIN->SetButtonVisible(!foreign);
    if (foreign) {
        // Only the key is emptied. The VIN text stays, because write_data stores it as the
        // identity of the foreign vehicle.
        ceVIN->SetCustomValue(QString());
        for (TZComboEdit *e : {ceOrderNo, ceMotorSerialNumber}) {
            e->clear();
            e->SetCustomValue(QString());
        }
        // The days were counted for the own vehicle that has just been cleared.
        LocationDays = 0;
    }
    ceOrderNo->setEnabled(!foreign);
    ceMotorSerialNumber->setEnabled(!foreign);
}

void TfrmTransportationRequestInsUpd::cmbeShipmentOrderButtonClick()
{
    TTransportShipmentOrderChoice choice;
    choice.owner = this;
    choice.shipmentOrderNumber = cmbeShipmentOrder->text();
    // The order already linked is offered as the present choice; without a key the list of ids
    // stays empty.
    if (trKey(cmbeShipmentOrder) > 0)
        choice.ids = {trKey(cmbeShipmentOrder)};
    // A request holds a single shipment order, so the choice counts only with exactly one id.
    // After a cancel, no id or several, the field keeps its old value.
    if (!TVehicleSalesServices::ChooseTransportShipmentOrders(choice) || choice.ids.size() != 1)
        return;
    cmbeShipmentOrder->setText(TVehicleSalesServices::GetShipmentOrderNo(choice.ids.first()));
    cmbeShipmentOrder->SetCustomValue(choice.ids.first());
}

// Checks the input from top to bottom and stops at the first problem with a message, so nothing is
// sent until every test has passed. It gives false when refused and true after the procedure has
// run. An error thrown by the server passes through to the caller.
bool TfrmTransportationRequestInsUpd::write_data()
{
    // Shows the message, moves to the field at fault and gives false, so each test can end in one
    // return. A locked or hidden field is left alone, as it cannot take the focus.
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        if (focus->isEnabled() && focus->isVisible())
            focus->setFocus();
        return false;
    };
    // Puts the caption of the label in place of %s, so the message names the field as the user
    // sees it.
    const auto required = [](const QLabel *label) {
        return VhcRecordText(2205198, "%s kötelező!").replace(QStringLiteral("%s"), VhcRecordCaption(label));
    };
    const bool foreign = chk_no_ncar->isChecked();
    const QString key = vehicleKey();
    // A foreign vehicle has no key to search by, so the test is left out. The message was already
    // shown by the call, which is why refuse is not used here.
    if (!foreign && !CheckOneOpenRequest(key))
        return false;
    // Key and text are both needed: a number typed without choosing a vehicle has no key, and a
    // text wiped out after the choice no longer shows which vehicle is meant.
    if (!foreign && (key.isEmpty() || ceOrderNo->text().trimmed().isEmpty()))
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), ceOrderNo);
    // A foreign vehicle is known by its VIN alone.
    if (foreign && ceVIN->text().trimmed().isEmpty())
        return refuse(VhcRecordText(9830002, "Idegen gépkocsinál az alvázszám kötelező!"), ceVIN);
    if (trKey(cmbeUser) == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(required(lUser), cmbeUser);
    // The empty entry carries 0, so it is refused here.
    if (dbcStatus->currentData().toInt() <= 0)
        return refuse(VhcRecordText(2204599, "Státusz kötelező!"), dbcStatus);
    if (!VhcRecordDate(deRequestDate).isValid())
        return refuse(required(lRequestDate), deRequestDate);
    // Each end may be a customer or a typed place, so the helper is asked instead of looking at
    // the key alone.
    if (!m_from->given())
        return refuse(required(lTransportFrom), cmbeTransportFrom);
    if (!m_to->given())
        return refuse(required(lTransportTo), cmbeTransportTo);
    // Both dates are optional and are compared only when both are set. Beginning and ending on the
    // same day is accepted; an end one day before the beginning is refused.
    const QDate begin = VhcRecordDate(deTransportDateBegin), end = VhcRecordDate(deTransportDateEnd);
    if (begin.isValid() && end.isValid() && end < begin)
        return refuse(VhcRecordText(9830001, "A szállítás vége nem lehet korábbi a kezdeténél!"), deTransportDateEnd);
    TParams params;
    // Only an update names its record; an insert gets its id from the server.
    if (Mode == 1)
        params.append({QStringLiteral("pID"), Id});
    // Either this key or pTMP_VIN_NUMBER below is filled, depending on the foreign box. An empty
    // key in this column is what loadRecord later takes as the sign of a foreign vehicle.
    params.append({QStringLiteral("pNCAR_BASIC_DATA_ID"), foreign ? QVariant() : QVariant(key)});
    params.append({QStringLiteral("pREQUEST_DATE"), trDayOrNull(deRequestDate)});
    params.append({QStringLiteral("pTRANSPORT_DATE_BEGIN"), trDayOrNull(deTransportDateBegin)});
    params.append({QStringLiteral("pTRANSPORT_DATE_END"), trDayOrNull(deTransportDateEnd)});
    params.append({QStringLiteral("pSTATUS_ID"), dbcStatus->currentData().toInt()});
    params.append({QStringLiteral("pUSR_ID"), trKeyOrNull(cmbeUser)});
    // Customer, typed name and address travel as separate values for each end, and each may be
    // null.
    params.append({QStringLiteral("pTRANSPORT_FROM"), m_from->customerOrNull()});
    params.append({QStringLiteral("pTMP_TRANSPORT_FROM"), m_from->typedOrNull()});
    params.append({QStringLiteral("pTRANSPORT_TO"), m_to->customerOrNull()});
    params.append({QStringLiteral("pTMP_TRANSPORT_TO"), m_to->typedOrNull()});
    params.append({QStringLiteral("pTRANSPORT_FROM_ADDR"), m_from->addressOrNull()});
    params.append({QStringLiteral("pTRANSPORT_TO_ADDR"), m_to->addressOrNull()});
    params.append({QStringLiteral("pTRANSPORTER"), trKeyOrNull(cmbeTransporter)});
    params.append({QStringLiteral("pPAYER"), trKeyOrNull(cmbePayer)});
    params.append({QStringLiteral("pSHIPMENT_ORDER_ID"), trKeyOrNull(cmbeShipmentOrder)});
    Tdata_mod *dm = Tdata_mod::Instance();
    // The expected price is stored in the application's default currency, hence the rate of 1.
    params.append({QStringLiteral("pCURRENCY_ID"), dm ? QVariant(dm->DefaultCurrencyData().currency_id) : QVariant()});
    params.append({QStringLiteral("pRATE"), 1});
    params.append({QStringLiteral("pPRICE_NETTO"), cePrice->Value()});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    params.append({QStringLiteral("pTMP_MODEL"), eModel->text()});
    params.append({QStringLiteral("pTMP_VIN_NUMBER"), foreign ? QVariant(ceVIN->text().trimmed()) : QVariant()});
    // The flag is "y" or null, and loadRecord treats any text there as checked.
    params.append({QStringLiteral("pPRIORITY"), chk_priority->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()});
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_transportation_request") : QStringLiteral("UPDATE_transportation_request"),
        params, {QStringLiteral("pID")});
    // EditTransportationRequest passes this id on to the caller. After an update Id already holds
    // the right record.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pID")).toInt();
    return true;
}

// Saved is what EditTransportationRequest reads after the dialog closes to tell whether the
// request was written.
void TfrmTransportationRequestInsUpd::btn_OkClick()
{
    // A server error leaves the dialog open with its input and reaches the error display.
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// --- The shipment order ---

Ttransportation_request_shipment_order_print_frm::Ttransportation_request_shipment_order_print_frm(QObject *owner)
    : QObject(owner), mem_head(std::make_unique<TZMemTable>()), mem_items(std::make_unique<TZMemTable>())
{
    setObjectName(QStringLiteral("transportation_request_shipment_order_print_frm"));
}

Ttransportation_request_shipment_order_print_frm::~Ttransportation_request_shipment_order_print_frm() = default;

// Loads the head and the items of a shipment order into memory tables, numbers the items and
// describes the printed page in a voucher, from which qr_voucher is built.
void Ttransportation_request_shipment_order_print_frm::LoadShipmentOrder(int shipmentOrderId)
{
    // Without the vehicle data module qr_voucher stays empty, and PrintTransportationShipmentOrder
    // then prints nothing.
    if (!EnsureDmVHC())
        return;
    // One shared query serves both loads, so the head must be copied into mem_head before the
    // query is prepared for the items.
    TZRpcClientDBQuery &query = TdmVHC::Instance()->qry();
    const QString param = QStringLiteral("pSHIPMENT_ORDER_ID");
    qiro::vhc::detail::PrepareVhcQuery(query, {ShipmentOrderHeadSql()}, {{param, shipmentOrderId}});
    qiro::vhc::detail::VhcLoadInto(query, mem_head.get(), this, QStringLiteral("qry_head"));
    qiro::vhc::detail::PrepareVhcQuery(query, {ShipmentOrderItemsSql()}, {{param, shipmentOrderId}});
    qiro::vhc::detail::VhcLoadInto(query, mem_items.get(), this, QStringLiteral("qry_items"));
    TVhcListVoucher voucher;
    voucher.topLine = true;
    voucher.title = QStringLiteral("SHIPMENT ORDER");
    // Gives null for an empty head or a missing field, so the voucher is still built, with blanks
    // in those places.
    const auto head = [this](const char *field) {
        const TField *f = mem_head->IsEmpty() ? nullptr : mem_head->FindField(QLatin1String(field));
        return f ? f->Value() : QVariant();
    };
    if (!mem_head->IsEmpty())
        mem_head->First();
    voucher.number = head("SHIPMENT_ORDER_NO").toString();
    voucher.headFields = {{QStringLiteral("Date:"), VhcVoucherDay(head("RECORD_CREATE_DATE"))},
                          {QStringLiteral("Shipper:"), head("TRANSPORTER").toString()},
                          {QStringLiteral("Units:"), head("UNITS").toString()}};
    voucher.listTitle = QStringLiteral("Vehicles List");
    voucher.listTitleCentred = true;
    // Columns count from 0, so this heading spans From and To.
    voucher.groupHeadings = {{3, 4, QStringLiteral("Route")}};
    // The left edges, headings, alignments and the cells of each line all describe the same five
    // columns; a new column needs an entry in each, and the group heading must still point at the
    // route.
    voucher.columnLeftMm = {0, 12, 52, 92, 141};
    voucher.columnHeadings = {QStringLiteral("No."), QStringLiteral("Model"), QStringLiteral("VIN"),
                              QStringLiteral("From"), QStringLiteral("To")};
    voucher.columnAlignments = {1, 0, 0, 0, 0};
    // The positions are worked out from the statuses of all items together, so a first pass
    // collects these before the second pass fills the rows.
    QList<int> statuses;
    for (mem_items->First(); !mem_items->Eof(); mem_items->Next())
        statuses << mem_items->FieldByName(QStringLiteral("STATUS_ID"))->AsInteger();
    const QStringList positions = ShipmentOrderPositions(statuses);
    int index = 0;
    // index runs in step with the rows, which links each one to its status and position. This
    // holds only while both passes see the rows in the same order.
    for (mem_items->First(); !mem_items->Eof(); mem_items->Next(), ++index) {
        const auto value = [this](const char *field) { return mem_items->FieldByName(QLatin1String(field))->AsString(); };
        mem_items->Edit();
        // The position goes into the table as well as into the voucher line below.
        mem_items->FieldByName(QStringLiteral("POS"))->SetAsString(positions[index]);
        mem_items->Post();
        const bool suspended = statuses[index] == Suspended;
        // A route that does not start at the default transporter stands out.
        const bool routeBold = value("FROM_DEF_TRANSPORTER") == u"0";
        // The bold mark applies to the two route cells only, and the suspended mark to every cell
        // except the position.
        voucher.lines.append({{positions[index]},
                              {value("MODEL"), false, suspended},
                              {value("VIN_NUMBER"), false, suspended},
                              {value("TRANSPORT_FROM"), routeBold, suspended},
                              {value("TRANSPORT_TO"), routeBold, suspended}});
    }
    voucher.leftSignature = QStringLiteral("Logistics");
    voucher.rightSignature = QStringLiteral("Approval");
    voucher.signatureBoxes = false;
    voucher.formMark = QStringLiteral("Formulár č. UPM/003 - A");
    // Kept as a member, because the printing starts only after this function has returned.
    qr_voucher = std::make_unique<qiro::report::TZBandReport>();
    BuildVhcListVoucher(*qr_voucher, voucher);
}

// --- What other windows call ---

bool EditTransportationRequest(TTransportationRequestEdit &request)
{
    // Cleared first, so that after a cancel the caller does not find an id from an earlier edit.
    request.writtenId = 0;
    TfrmTransportationRequestInsUpd dialog(request.owner ? request.owner : QApplication::activeWindow());
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Closing with OK is not enough: the id is handed over only if something was really written.
    if (ok && dialog.Saved)
        request.writtenId = dialog.Id;
    return ok && dialog.Saved;
}

// Builds the voucher and prints it while form is alive, since form owns both the tables and the
// report.
void PrintTransportationShipmentOrder(QWidget *owner, int shipmentOrderId)
{
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    Ttransportation_request_shipment_order_print_frm form(parent);
    form.LoadShipmentOrder(shipmentOrderId);
    // The report is missing when the vehicle data module could not be had.
    if (form.qr_voucher)
        PrintQuickReport(parent, form.qr_voucher.get(), false);
    form.mem_head->Close();
    form.mem_items->Close();
}

bool ChooseTransportPlaceAddress(TTransportPlaceChoice &request)
{
    QString name;
    // The choice works on copies, so a cancel leaves the customer and address in the request as
    // they were.
    int customer = request.customerId, address = request.addressId;
    if (!ChooseTransportPlace(request.owner, customer, address, request.customerName, name))
        return false;
    request.customerId = customer;
    request.addressId = address;
    request.addressName = name;
    return true;
}
