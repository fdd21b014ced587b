/*
 * Keeps the register of transport damages with a tabbed dialog for one damage, a list with search
 * filters and a window for a damage's printed documents. EditTransportationDamage builds the
 * dialog, Prepare fills it from the stored row or from the caller's vehicle, and the OK button
 * leads to write_data, which checks the input and runs the insert or update procedure. While
 * stored values are put in, the Loading flag holds back the handlers that work out rates and the
 * paid amount. In the list, Criteria gathers the filters for SearchQuery, and the saving and
 * loading of a search share numeric ids that must stay in step. Dialog and list both tie a damage
 * to its vehicle by the basic data id, kept as the custom value behind the order number.
 */
#include "vehiclesales/records/vhctransportdamage.h"
#include "base/numbertext.h"

#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/dot/dotproviders.h"
#include "framework/searchconditions.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "vehiclesales/records/vhctransportrecordedit.h"
#include "vehiclesales/records/vhcvehicleplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using TParams = QList<QPair<QString, QVariant>>;

// Gives 0 when there is no data module. The currency boxes hold 0 as the data of their blank
// entry, so a search for this value then lands on the blank entry and not on a real currency.
int tdOwnCurrency()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

// Turns the id behind a combo into a procedure parameter: 42 goes as 42, while 0, a negative or a
// non-numeric value goes as NULL, so that no reference to a customer or user 0 is written. The
// visible text plays no part here.
QVariant tdKey(const TZComboEdit *edit)
{
    const int key = edit->CustomValue().toInt();
    return key > 0 ? QVariant(key) : QVariant();
}

// The day goes out as a date and time at midnight, so no time of day gets into the stored value.
// An empty or invalid date becomes NULL.
QVariant tdDay(TZDateEdit *edit)
{
    const QDate day = VhcRecordDate(edit);
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
}

// A ticked box is stored as "y" and an unticked one as NULL, never as "n": loadRecord takes any
// non-empty value for ticked.
QVariant tdFlag(const QCheckBox *box)
{
    return box->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
}

// Text of nothing but spaces becomes NULL. Other text goes as typed, so " a " keeps its spaces,
// because the trim is used for the test alone.
QVariant tdText(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// Both the display and the save depend on this form: rateOf reads the number back from the text,
// so digits dropped here are missing from the saved rate as well.
QString tdRateText(double rate)
{
    return qiro::FixedNumberText(rate, 5);
}

} // namespace

// Builds the widgets first, then fills the currency boxes, and connects the handlers last, so that
// filling the boxes sets off no rate lookup. The record itself comes later through Prepare;
// nothing here may rely on Id or Mode.
TfrmTransportationDamageInsUpd::TfrmTransportationDamageInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmTransportationDamageInsUpd"));
    SetTopic(QStringLiteral("html/transportation_damage.html#transportation_damage_insupd"));
    setWindowTitle(VhcRecordText(2205051, "Szállítási károk nyilvántartása"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    panelEditbox = new QWidget(body);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    pctrlOtherDatas = new QTabWidget(body);
    pctrlOtherDatas->setObjectName(QStringLiteral("pctrlOtherDatas"));
    v->addWidget(panelEditbox);
    v->addWidget(pctrlOtherDatas, 1);
    const auto combo = [](QWidget *parent, const char *name, const QVariant &key) {
        return MakeVhcRecordCombo(parent, name, key);
    };
    const auto line = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto date = [](QWidget *parent, const char *name) {
        auto *d = new TZDateEdit(parent);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    const auto check = [](QWidget *parent, const char *name, int id, const char *text) {
        auto *c = new QCheckBox(VhcRecordText(id, text), parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto label = [](QWidget *parent, int id, const char *text, QWidget *buddy) {
        auto *l = new QLabel(VhcRecordText(id, text), parent);
        l->setBuddy(buddy);
        return l;
    };
    // The head: the vehicle, the clerk, the damage and its end flags.
    auto *head = new QGridLayout(panelEditbox);
    // The three vehicle fields carry a string key, the basic data id, and so start with an empty
    // string, while the user and customer combos start with the number 0. The checks for "nothing
    // chosen" differ in the same way: isEmpty here, a comparison with 0 there.
    ceOrderNo = combo(panelEditbox, "ceOrderNo", QString());
    ceVIN = combo(panelEditbox, "ceVIN", QString());
    ceMotorSerialNumber = combo(panelEditbox, "ceMotorSerialNumber", QString());
    for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
        UpperCaseVhcRecordEdit(e);
    // The vehicle search fills the model as well; this dialog does not show it.
    eModel = line(this, "eModel");
    eModel->hide();
    cmbeUser = combo(panelEditbox, "cmbeUser", 0);
    auto *description = new TZEdit(panelEditbox);
    description->setObjectName(QStringLiteral("eDescription"));
    eDescription = description;
    // What a damage record needs stands out while it is empty.
    for (TZCustomMaskEdit *e : std::initializer_list<TZCustomMaskEdit *>{ceOrderNo, cmbeUser})
        e->Required()->SetRequired(true);
    // Required() is called through the local pointer, which has the full edit type. This marking
    // is for the eye; the refusal of an empty description is in write_data.
    description->Required()->SetRequired(true);
    cueDamagePrice = MakeVhcRecordAmount(panelEditbox, "cueDamagePrice");
    chkRepairEndIndicator = check(panelEditbox, "chkRepairEndIndicator", 2205190, "Javítás vége");
    chkTransactionEndIndicator = check(panelEditbox, "chkTransactionEndIndicator", 2205191, "Ügylet vége");
    lUser = label(panelEditbox, 2205059, "Ügyintéző", cmbeUser);
    lDescription = label(panelEditbox, 2205061, "Kár megnevezés", eDescription);
    head->addWidget(label(panelEditbox, 2204553, "Rendelés szám", ceOrderNo), 0, 0);
    head->addWidget(ceOrderNo, 0, 1);
    head->addWidget(label(panelEditbox, 1004068, "&Alvázszám", ceVIN), 0, 2);
    head->addWidget(ceVIN, 0, 3);
    head->addWidget(label(panelEditbox, 1004066, "Motorszám", ceMotorSerialNumber), 0, 4);
    head->addWidget(ceMotorSerialNumber, 0, 5);
    head->addWidget(lUser, 1, 0);
    head->addWidget(cmbeUser, 1, 1);
    head->addWidget(lDescription, 1, 2);
    head->addWidget(eDescription, 1, 3, 1, 3);
    head->addWidget(label(panelEditbox, 2205062, "Kár összeg", cueDamagePrice), 2, 0);
    head->addWidget(cueDamagePrice, 2, 1);
    head->addWidget(chkRepairEndIndicator, 2, 3);
    head->addWidget(chkTransactionEndIndicator, 2, 5);
    // Adds a tab and returns its form layout. The layout is created on the page, so the caller
    // gets the page back with parentWidget() and uses it as the parent of the fields.
    const auto page = [this](const char *name, int id, const char *text) {
        auto *p = new QWidget(pctrlOtherDatas);
        p->setObjectName(QLatin1String(name));
        pctrlOtherDatas->addTab(p, VhcRecordText(id, text));
        return new QFormLayout(p);
    };
    // The damage.
    QFormLayout *damage = page("tsDamage", 2205063, "Sérülés adatok");
    // The same variable is moved on to the next page before each form group is built. A field
    // created before the move would get the previous tab as its parent.
    QWidget *p = damage->parentWidget();
    cmbeRegister = combo(p, "cmbeRegister", 0);
    deRegistrationDate = date(p, "deRegistrationDate");
    chkHiddenForDealers = check(p, "chkHiddenForDealers", 2003058, "Dealernek nem megjelenítve");
    mMemo = new QPlainTextEdit(p);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    damage->addRow(label(p, 2205069, "Regisztráló", cmbeRegister), cmbeRegister);
    damage->addRow(label(p, 2205068, "Regisztrálás dátum", deRegistrationDate), deRegistrationDate);
    damage->addRow(QString(), chkHiddenForDealers);
    damage->addRow(label(p, 2205070, "Sérülés leírása", mMemo), mMemo);
    // The transport.
    QFormLayout *transport = page("tsTransport", 2205064, "Szállítási adatok");
    p = transport->parentWidget();
    cmbeTransportFrom = combo(p, "cmbeTransportFrom", 0);
    cmbeTransportFromAddr = combo(p, "cmbeTransportFromAddr", 0);
    deTransportDateBegin = date(p, "deTransportDateBegin");
    cmbeTransportTo = combo(p, "cmbeTransportTo", 0);
    cmbeTransportToAddr = combo(p, "cmbeTransportToAddr", 0);
    deTransportDateEnd = date(p, "deTransportDateEnd");
    cmbeTransporter = combo(p, "cmbeTransporter", 0);
    transport->addRow(label(p, 2205071, "Szállítás honnan", cmbeTransportFrom), cmbeTransportFrom);
    transport->addRow(label(p, 2002559, "Szállítási hely", cmbeTransportFromAddr), cmbeTransportFromAddr);
    transport->addRow(label(p, 2205046, "Szállítás kezdete", deTransportDateBegin), deTransportDateBegin);
    transport->addRow(label(p, 2205073, "Szállítás hova", cmbeTransportTo), cmbeTransportTo);
    transport->addRow(label(p, 2002559, "Szállítási hely", cmbeTransportToAddr), cmbeTransportToAddr);
    transport->addRow(label(p, 2205047, "Szállítás vége", deTransportDateEnd), deTransportDateEnd);
    transport->addRow(label(p, 2205032, "Szállító", cmbeTransporter), cmbeTransporter);
    // The repair.
    QFormLayout *repair = page("tsRepair", 2205065, "Javítási adatok");
    p = repair->parentWidget();
    cmbeRepairer = combo(p, "cmbeRepairer", 0);
    cueRepairPrice = MakeVhcRecordAmount(p, "cueRepairPrice");
    eRepairInvoiceNumber = line(p, "eRepairInvoiceNumber");
    eRepairReinvoiceNumber = line(p, "eRepairReinvoiceNumber");
    cmbePayer = combo(p, "cmbePayer", 0);
    repair->addRow(label(p, 2205075, "Javító", cmbeRepairer), cmbeRepairer);
    repair->addRow(label(p, 2205076, "Javítás összege", cueRepairPrice), cueRepairPrice);
    repair->addRow(label(p, 2205077, "Javítás szla.szám", eRepairInvoiceNumber), eRepairInvoiceNumber);
    repair->addRow(label(p, 2205079, "Átszámlázási szla.szám", eRepairReinvoiceNumber), eRepairReinvoiceNumber);
    repair->addRow(label(p, 2205078, "Költségviselő", cmbePayer), cmbePayer);
    // The claim note: each amount with its currency and the rate of its day.
    auto *claimPage = new QWidget(pctrlOtherDatas);
    // write_data finds this page by its object name to bring it forward when a currency is
    // missing. If the name changes here, it has to change there too, or the warning comes without
    // the tab being switched.
    claimPage->setObjectName(QStringLiteral("tsClaimNote"));
    pctrlOtherDatas->addTab(claimPage, VhcRecordText(2205066, "Claim Note"));
    auto *claim = new QGridLayout(claimPage);
    eClaimNoteNumber = line(claimPage, "eClaimNoteNumber");
    deClaimNoteDate = date(claimPage, "deClaimNoteDate");
    deClaimNotePaymentDate = date(claimPage, "deClaimNotePaymentDate");
    // Builds one line of amount, currency and rate. The widget pointers are taken by reference
    // because they are members that this call fills in; the claimed and the paid amount differ
    // just in row, names and members.
    const auto amountRow = [&](int row, int id, const char *text, const char *amountName, const char *currencyName,
                               const char *rateName, TZCurrencyEdit *&amount, QComboBox *&currency, QLineEdit *&rate,
                               QLabel *&amountLabel, QLabel *&currencyLabel) {
        amount = MakeVhcRecordAmount(claimPage, amountName);
        currency = new QComboBox(claimPage);
        currency->setObjectName(QLatin1String(currencyName));
        rate = line(claimPage, rateName);
        // The rate can't be typed: it comes from currencyChanged or from the stored record. It is
        // also taken out of the tab order, so that the keyboard goes from the currency to the next
        // field that can be edited.
        rate->setReadOnly(true);
        rate->setFocusPolicy(Qt::NoFocus);
        rate->setAlignment(Qt::AlignRight);
        amountLabel = label(claimPage, id, text, amount);
        currencyLabel = label(claimPage, 1005017, "Devizanem", currency);
        claim->addWidget(amountLabel, row, 0);
        claim->addWidget(amount, row, 1);
        claim->addWidget(currencyLabel, row, 2);
        claim->addWidget(currency, row, 3);
        claim->addWidget(label(claimPage, 1000286, "Árfolyam", rate), row, 4);
        claim->addWidget(rate, row, 5);
    };
    claim->addWidget(label(claimPage, 2205080, "Claim Note szám", eClaimNoteNumber), 0, 0);
    claim->addWidget(eClaimNoteNumber, 0, 1);
    claim->addWidget(label(claimPage, 2205081, "Claim Note dátum", deClaimNoteDate), 1, 0);
    claim->addWidget(deClaimNoteDate, 1, 1);
    amountRow(2, 2205082, "Claim Note összeg", "cueClaimNotePrice", "dblcboxClaimNotePriceCurr",
              "cueClaimNotePriceRate", cueClaimNotePrice, dblcboxClaimNotePriceCurr, cueClaimNotePriceRate,
              lbClaimNotePrice, lbClaimNotePriceCurr);
    claim->addWidget(label(claimPage, 2205084, "Kifizetési dátum", deClaimNotePaymentDate), 3, 0);
    claim->addWidget(deClaimNotePaymentDate, 3, 1);
    amountRow(4, 2205083, "Kifizetési összeg", "cueClaimNotePaymentPrice", "dblcboxClaimNotePaymentPriceCurr",
              "cueClaimNotePaymentPriceRate", cueClaimNotePaymentPrice, dblcboxClaimNotePaymentPriceCurr,
              cueClaimNotePaymentPriceRate, lbClaimNotePaymentPrice, lbClaimNotePaymentPriceCurr);
    // Row 5 lies below the last used row and takes the spare height, which keeps the claim fields
    // together at the top of the tab.
    claim->setRowStretch(5, 1);
    // The insurer.
    QFormLayout *insurer = page("tsInsurer", 2205192, "Biztosítói adatok");
    p = insurer->parentWidget();
    cmbeInsurer = combo(p, "cmbeInsurer", 0);
    chkInsurerOverPayment = check(p, "chkInsurerOverPayment", 2205193, "Biztosítói túlfizetés");
    mInsurerMemo = new QPlainTextEdit(p);
    mInsurerMemo->setObjectName(QStringLiteral("mInsurerMemo"));
    insurer->addRow(label(p, 2205195, "Biztosító", cmbeInsurer), cmbeInsurer);
    insurer->addRow(QString(), chkInsurerOverPayment);
    insurer->addRow(label(p, 2205194, "Biztosító megjegyzés", mInsurerMemo), mInsurerMemo);

    qiro::masterdata::LayOutEditDialog(this, body, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(860, 520);

    // Whichever of the three fields starts the search, all of them are handed over together with
    // the hidden model field, so one choice can fill the whole vehicle.
    for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
        WireVhcRecordCombo(e, [this, e] { ChooseVhcDialogVehicle(e, ceOrderNo, ceVIN, ceMotorSerialNumber, eModel); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    for (TZComboEdit *e : {cmbeRegister, cmbeTransporter, cmbeRepairer, cmbePayer, cmbeInsurer})
        WireVhcRecordCombo(e, [e] { ChooseVhcDialogCustomer(e); });
    // Reads Mode at the time of the call. Mode is not set until Prepare, after this constructor,
    // so a value copied here would miss a dialog opened just to show a record.
    const auto active = [this] { return Mode != 2; };
    m_from = new TVhcPlaceFields(this, cmbeTransportFrom, nullptr, cmbeTransportFromAddr, active);
    m_to = new TVhcPlaceFields(this, cmbeTransportTo, nullptr, cmbeTransportToAddr, active);
    // The currencies of the session's list; an amount without one takes the own currency.
    for (QComboBox *box : {dblcboxClaimNotePriceCurr, dblcboxClaimNotePaymentPriceCurr}) {
        // The blank entry sits at index 0 with the data 0. The rest of the dialog relies on both:
        // index 0 is the fallback when a currency is not found, and data of 0 or less means that
        // no currency is chosen.
        box->addItem(QString(), 0);
        // The list belongs to the session and is walked with its own cursor, so First() is needed
        // for each box: after the first box the cursor stands at the end, and the second would
        // stay without entries.
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
            if (TDataSet *list = base->GetCurrencyDS() ? base->GetCurrencyDS()->DataSet() : nullptr)
                for (list->First(); list->Active() && !list->Eof(); list->Next())
                    box->addItem(list->FieldByName(QStringLiteral("name"))->AsString(),
                                 list->FieldByName(QStringLiteral("currency_id"))->AsInteger());
        // findData returns -1 for a currency that is not in the list, and qMax turns that into 0,
        // the blank entry. Without it the box would have no current entry at all.
        box->setCurrentIndex(qMax(0, box->findData(tdOwnCurrency())));
    }
    // The boxes start with the own currency, whose rate is 1. It is written by hand because the
    // handlers are connected further down and have not seen the boxes being set.
    cueClaimNotePriceRate->setText(tdRateText(1));
    cueClaimNotePaymentPriceRate->setText(tdRateText(1));
    // A rate depends on the currency and on the day, so both the box and the date of the same row
    // lead to the same handler. The flag tells the rows apart: false for the claimed amount, true
    // for the paid one.
    connect(dblcboxClaimNotePriceCurr, &QComboBox::currentIndexChanged, this, [this] { currencyChanged(false); });
    connect(dblcboxClaimNotePaymentPriceCurr, &QComboBox::currentIndexChanged, this, [this] { currencyChanged(true); });
    connect(deClaimNoteDate, &TZDateEdit::OnChange, this, [this] { currencyChanged(false); });
    connect(deClaimNotePaymentDate, &TZDateEdit::OnChange, this, [this] { currencyChanged(true); });
    connect(cueClaimNotePrice, &TZCustomComboEdit::OnChange, this, [this] { cueClaimNotePriceChange(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    pctrlOtherDatas->setCurrentIndex(0);
    // From here on user input may work out rates and the paid amount; loadRecord turns the flag on
    // again for the time it fills the fields.
    Loading = false;
}

// To be called once between construction and exec(): it sets Mode, which the first show event
// reads to lock the fields, and the session, which loadRecord needs for its query. An Id other
// than 0 loads the stored damage; with 0 the dialog starts from the caller's vehicle, the server's
// date and the current user.
void TfrmTransportationDamageInsUpd::Prepare(const TTransportationDamageEdit &request)
{
    Id = request.requestId;
    LanguageId = request.languageId;
    Mode = request.mode;
    m_session = request.session;
    // Mode 0 is a new damage and 1 a change; any other value gets the third caption, for a record
    // that is only shown.
    const int captionId = Mode == 0 ? 2205052 : Mode == 1 ? 2205053 : 2205054;
    setWindowTitle(VhcRecordText(captionId, "Szállítási károk nyilvántartása"));
    if (Id != 0) {
        loadRecord();
    } else {
        ceVIN->setText(request.vin);
        ceOrderNo->setText(request.ownOrderNumber);
        ceMotorSerialNumber->setText(request.motorSerial);
        // All three fields get the same key, since order number, chassis number and motor serial
        // name the same vehicle. write_data reads the one behind the order number.
        for (TZComboEdit *e : {ceOrderNo, ceVIN, ceMotorSerialNumber})
            e->SetCustomValue(request.basicDataId);
        // The registration day comes from the server's clock, so a wrong clock on the workstation
        // does not get into the record. Without a data module the date is left as it is.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            SetVhcRecordDate(deRegistrationDate, dm->GetServerDateTime());
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
    }
    // Unless the caller leaves the vehicle free, a field that already has a key is locked. A
    // damage opened from a deal with a basic data id can't be moved to another vehicle, while one
    // started without an id leaves all three fields open for the search.
    if (!request.freeVehicleFields)
        for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
            e->setEnabled(e->CustomValue().toString().isEmpty());
}

// Fills every tab from one row. If the query finds none, the map is empty and the fields become
// blank; the order number then has no key, and write_data refuses to save.
void TfrmTransportationDamageInsUpd::loadRecord()
{
    // With the flag on, currencyChanged and cueClaimNotePriceChange return at once. Otherwise
    // choosing the stored currency would look up a rate anew, and setting the claimed amount would
    // work out the paid one.
    Loading = true;
    // The joins to the order and the car are inner ones, so a damage whose car is marked as
    // deleted gives no row. The names of users, customers and addresses come from database
    // functions in the same query, which saves a lookup for each combo.
    const QVariantMap r =
        qiro::masterdata::RegisterQueryRows(
            QStringLiteral(
                "select tdam.*, nbd.OWN_ORDER_NUMBER, car.VIN_NUMBER, car.MOTOR_SERIAL, GET_USER_NAME(tdam.USR_ID) "
                "USR_NAME, GET_CUS_NAME_BY_ID(tdam.REGISTER) REGISTER_NAME, GET_CUS_NAME_BY_ID(tdam.TRANSPORT_FROM) "
                "TRANSPORT_FROM_NAME, GET_CUS_NAME_BY_ID(tdam.TRANSPORT_TO) TRANSPORT_TO_NAME, "
                "GET_CUS_ADDRESS_NAME_BY_ID(tdam.TRANSPORT_FROM_ADDR) TRANSPORT_FROM_ADDR_NAME, "
                "GET_CUS_ADDRESS_NAME_BY_ID(tdam.TRANSPORT_TO_ADDR) TRANSPORT_TO_ADDR_NAME, "
                "GET_CUS_NAME_BY_ID(tdam.TRANSPORTER) TRANSPORTER_NAME, GET_CUS_NAME_BY_ID(tdam.REPAIRER) "
                "REPAIRER_NAME, GET_CUS_NAME_BY_ID(tdam.PAYER) PAYER_NAME, GET_CUS_NAME_BY_ID(tdam.INSURER) "
                "INSURER_NAME from transportation_damage tdam join vehicle_order nbd on nbd.basic_data_id = "
                "tdam.ncar_basic_data_id join car car on car.car_guid = nbd.car_guid and car.DELETED is null where "
                "tdam.ID = :pID"),
            {{QStringLiteral("pID"), Id}}, m_session)
            .value(0);
    const auto v = [&r](const char *field) { return r.value(QLatin1String(field)); };
    // The key stays a string, as in the list and in the save parameter, and is not turned into a
    // number like the customer ids.
    const QString key = v("NCAR_BASIC_DATA_ID").toString();
    // Sets text and key together. A name shown without its id would be saved as NULL by tdKey.
    const auto put = [](TZComboEdit *e, const QVariant &text, const QVariant &k) {
        e->setText(text.toString());
        e->SetCustomValue(k);
    };
    put(ceOrderNo, v("OWN_ORDER_NUMBER"), key);
    put(ceVIN, v("VIN_NUMBER"), key);
    put(ceMotorSerialNumber, v("MOTOR_SERIAL"), key);
    put(cmbeUser, v("USR_NAME"), v("USR_ID").toInt());
    eDescription->setText(v("DESCRIPTION").toString());
    mMemo->setPlainText(v("MEMO").toString());
    cueDamagePrice->SetValue(v("DAMAGE_PRICE_VALUE").toDouble());
    // Any stored text counts as ticked, whatever its letter; NULL and an empty string count as
    // unticked.
    chkRepairEndIndicator->setChecked(!v("REPAIR_END_INDICATOR").toString().isEmpty());
    chkTransactionEndIndicator->setChecked(!v("TRANSACTION_END_INDICATOR").toString().isEmpty());
    SetVhcRecordDate(deRegistrationDate, v("REGISTRATION_DATE"));
    put(cmbeRegister, v("REGISTER_NAME"), v("REGISTER").toInt());
    chkHiddenForDealers->setChecked(!v("HIDDEN_FOR_DEALERS").toString().isEmpty());
    SetVhcRecordDate(deTransportDateBegin, v("TRANSPORT_DATE_BEGIN"));
    SetVhcRecordDate(deTransportDateEnd, v("TRANSPORT_DATE_END"));
    // The place helpers look after customer and address as a pair, so they are loaded through
    // load() and read back through the same objects in write_data, not field by field. The empty
    // first argument goes with the place field that this dialog does not have.
    m_from->load(QString(), v("TRANSPORT_FROM_NAME").toString(), v("TRANSPORT_FROM").toInt(),
                 v("TRANSPORT_FROM_ADDR_NAME").toString(), v("TRANSPORT_FROM_ADDR").toInt());
    m_to->load(QString(), v("TRANSPORT_TO_NAME").toString(), v("TRANSPORT_TO").toInt(),
               v("TRANSPORT_TO_ADDR_NAME").toString(), v("TRANSPORT_TO_ADDR").toInt());
    put(cmbeTransporter, v("TRANSPORTER_NAME"), v("TRANSPORTER").toInt());
    put(cmbeRepairer, v("REPAIRER_NAME"), v("REPAIRER").toInt());
    cueRepairPrice->SetValue(v("REPAIR_PRICE_VALUE").toDouble());
    eRepairInvoiceNumber->setText(v("REPAIR_INVOICE_NUMBER").toString());
    put(cmbePayer, v("PAYER_NAME"), v("PAYER").toInt());
    eRepairReinvoiceNumber->setText(v("REPAIR_REINVOICE_NUMBER").toString());
    eClaimNoteNumber->setText(v("CLAIM_NOTE_NUMBER").toString());
    SetVhcRecordDate(deClaimNoteDate, v("CLAIM_NOTE_DATE"));
    SetVhcRecordDate(deClaimNotePaymentDate, v("CLAIM_NOTE_PAYMENT_DATE"));
    // Stored rates stay; the paid amount after the claimed one keeps what was stored.
    const auto currency = [](QComboBox *box, QLineEdit *rate, const QVariant &id, const QVariant &stored) {
        // A stored currency that is no longer in the list shows as blank. If the amount is not 0,
        // write_data then asks for a currency before it saves.
        box->setCurrentIndex(qMax(0, box->findData(id.toInt())));
        // A record without a stored rate shows 1, while a stored 0 stays 0.
        rate->setText(tdRateText(stored.isNull() ? 1 : stored.toDouble()));
    };
    cueClaimNotePrice->SetValue(v("CLAIM_NOTE_PRICE_VALUE").toDouble());
    currency(dblcboxClaimNotePriceCurr, cueClaimNotePriceRate, v("CLAIM_NOTE_PRICE_CURR"), v("CLAIM_NOTE_PRICE_RATE"));
    cueClaimNotePaymentPrice->SetValue(v("CLAIM_NOTE_PAYMENT_VALUE").toDouble());
    currency(dblcboxClaimNotePaymentPriceCurr, cueClaimNotePaymentPriceRate, v("CLAIM_NOTE_PAYMENT_CURR"),
             v("CLAIM_NOTE_PAYMENT_RATE"));
    put(cmbeInsurer, v("INSURER_NAME"), v("INSURER").toInt());
    chkInsurerOverPayment->setChecked(!v("INSURER_OVERPAYMENT").toString().isEmpty());
    mInsurerMemo->setPlainText(v("INSURER_MEMO").toString());
    Loading = false;
}

// Does its work on the first show only. It comes after Prepare, so Mode and the vehicle keys are
// final when fields are locked and the focus is chosen.
void TfrmTransportationDamageInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A dialog can get further show events, for example after being hidden. Without this return
    // the focus would jump away from the field the user is in.
    if (m_shown)
        return;
    m_shown = true;
    if (Mode == 2) {
        // In show mode the head and the tabs are locked as two groups. The buttons lie outside
        // both, so OK stays usable and takes the focus.
        SoftEnableChildren(false, panelEditbox);
        SoftEnableChildren(false, pctrlOtherDatas);
        btn_Ok->setFocus();
    } else if (ceOrderNo->CustomValue().toString().isEmpty()) {
        (ceMotorSerialNumber->text().isEmpty() ? ceVIN : ceMotorSerialNumber)->setFocus();
    }
}

// Sets the rate of one row from its currency and day. The own currency is 1 without a lookup, and
// a blank entry leaves the rate text as it is. With payment true it works on the paid amount's
// box, rate and date, otherwise on the claimed amount's.
void TfrmTransportationDamageInsUpd::currencyChanged(bool payment)
{
    QComboBox *box = payment ? dblcboxClaimNotePaymentPriceCurr : dblcboxClaimNotePriceCurr;
    QLineEdit *rate = payment ? cueClaimNotePaymentPriceRate : cueClaimNotePriceRate;
    const int currency = box->currentData().toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Covers the blank entry too, whose data is 0. The fallback further down chooses that entry
    // and so calls this method again; the inner call ends here.
    if (Loading || currency <= 0 || !dm)
        return;
    if (currency == tdOwnCurrency()) {
        rate->setText(tdRateText(1));
        return;
    }
    // The rate of the claim's (the payment's) day; no day is today.
    const QDate day = VhcRecordDate(payment ? deClaimNotePaymentDate : deClaimNoteDate);
    const double value = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, day, box->currentText());
    // A rate of 0 means that none was found for the currency. The choice is taken back to the
    // blank entry, so an amount other than 0 can't be saved with that currency, as write_data asks
    // for one.
    if (value == 0) {
        // The order matters little to the result: this fires the change signal, but the nested
        // call returns early on the blank entry, and the next line then sets the rate text to 0.
        box->setCurrentIndex(0);
        rate->setText(tdRateText(0));
        // The focus goes back to the box only when the dialog is on screen; while it is still
        // being set up, showEvent decides where the focus goes.
        if (isVisible())
            box->setFocus();
        return;
    }
    rate->setText(tdRateText(value));
}

// Takes the rate from the read-only field and not from a new lookup, so the saved rate is the one
// the user saw, also when a record loaded with an old rate is saved again.
double TfrmTransportationDamageInsUpd::rateOf(bool payment) const
{
    return qiro::ReadNumberText((payment ? cueClaimNotePaymentPriceRate : cueClaimNotePriceRate)->text());
}

// Works out the paid amount as the claimed one less the retention, but not below 0. With a
// retention of 500, a claim of 2000 gives 1500 and a claim of 300 gives 0. A retention of 0 turns
// the calculation off and leaves the paid amount to the user. Each change of the claim replaces a
// paid amount typed earlier.
void TfrmTransportationDamageInsUpd::cueClaimNotePriceChange()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int retention = dm ? dm->GetSysParamInt(QStringLiteral("transportation_damage_retention")) : 0;
    if (Loading || retention == 0)
        return;
    cueClaimNotePaymentPrice->SetValue(qMax(0.0, cueClaimNotePrice->Value() - retention));
}

// Checks the input from the head to the claim tab and stops at the first thing missing, so the
// user gets one message at a time. Only when all checks pass are the parameters gathered and the
// procedure run. False means that nothing was sent.
bool TfrmTransportationDamageInsUpd::write_data()
{
    // The tab is switched before the focus is set: a field on a tab in the background is not
    // visible, and the test below would then pass it over.
    const auto refuse = [this](const QString &message, QWidget *focus, QWidget *page = nullptr) {
        if (page)
            pctrlOtherDatas->setCurrentWidget(page);
        AppMessageDlg(message, mtWarning, mbOK);
        // The order number may be locked by Prepare, and a disabled field can't take the focus.
        if (focus->isEnabled() && focus->isVisible())
            focus->setFocus();
        return false;
    };
    const QString required = VhcRecordText(2205198, "%s kötelező!");
    // Works on a copy, so the template with its %s can serve several messages. The label's caption
    // is put in, which keeps the message in the same language as the form.
    const auto named = [&required](const QString &what) { return QString(required).replace(QStringLiteral("%s"), what); };
    const QString key = ceOrderNo->CustomValue().toString();
    // Both parts are needed. A key left behind an emptied field does not count as a vehicle, and
    // neither does typed text for which no vehicle was chosen.
    if (key.isEmpty() || ceOrderNo->text().trimmed().isEmpty())
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), ceOrderNo);
    if (cmbeUser->CustomValue().toInt() == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(named(VhcRecordCaption(lUser)), cmbeUser);
    if (eDescription->text().trimmed().isEmpty())
        return refuse(named(VhcRecordCaption(lDescription)), eDescription);
    // The page is looked up here because the constructor keeps no member for it.
    QWidget *claimPage = pctrlOtherDatas->findChild<QWidget *>(QStringLiteral("tsClaimNote"));
    // A currency is asked for only when there is an amount. With an amount of 0 the blank entry is
    // accepted, since the own currency is saved for it anyway.
    if (cueClaimNotePrice->Value() != 0 && dblcboxClaimNotePriceCurr->currentData().toInt() <= 0)
        return refuse(named(VhcRecordCaption(lbClaimNotePrice) + QStringLiteral(" - ") +
                            VhcRecordCaption(lbClaimNotePriceCurr)),
                      dblcboxClaimNotePriceCurr, claimPage);
    if (cueClaimNotePaymentPrice->Value() != 0 && dblcboxClaimNotePaymentPriceCurr->currentData().toInt() <= 0)
        return refuse(named(VhcRecordCaption(lbClaimNotePaymentPrice) + QStringLiteral(" - ") +
                            VhcRecordCaption(lbClaimNotePaymentPriceCurr)),
                      dblcboxClaimNotePaymentPriceCurr, claimPage);
    const int own = tdOwnCurrency();
    // An amount of 0 goes in the own currency at 1, whatever its box shows.
    const auto amount = [&](const char *prefix, TZCurrencyEdit *value, QComboBox *currency, bool payment,
                            TParams &params) {
        const bool given = value->Value() != 0;
        // One prefix gives three parameter names: CLAIM_NOTE_PRICE becomes
        // pCLAIM_NOTE_PRICE_VALUE, pCLAIM_NOTE_PRICE_CURR and pCLAIM_NOTE_PRICE_RATE. An amount of
        // 100 goes with the currency and rate shown in its row.
        params.append({QStringLiteral("p%1_VALUE").arg(QLatin1String(prefix)), value->Value()});
        params.append({QStringLiteral("p%1_CURR").arg(QLatin1String(prefix)), given ? currency->currentData().toInt() : own});
        params.append({QStringLiteral("p%1_RATE").arg(QLatin1String(prefix)), given ? rateOf(payment) : 1.0});
    };
    TParams params;
    // The id is sent only when a stored damage is changed. For a new one the procedure hands it
    // back under the same name.
    if (Mode == 1)
        params.append({QStringLiteral("pid"), Id});
    params.append({QStringLiteral("pNCAR_BASIC_DATA_ID"), key});
    params.append({QStringLiteral("pUSR_ID"), tdKey(cmbeUser)});
    params.append({QStringLiteral("pREPAIR_END_INDICATOR"), tdFlag(chkRepairEndIndicator)});
    params.append({QStringLiteral("pTRANSACTION_END_INDICATOR"), tdFlag(chkTransactionEndIndicator)});
    params.append({QStringLiteral("pDESCRIPTION"), eDescription->text()});
    params.append({QStringLiteral("pMEMO"), tdText(mMemo->toPlainText())});
    params.append({QStringLiteral("pDAMAGE_PRICE_VALUE"), cueDamagePrice->Value()});
    // The damage and the repair amount have no currency box in the dialog, so they are saved in
    // the own currency at the rate 1, also when a record is changed.
    params.append({QStringLiteral("pDAMAGE_PRICE_CURR"), own});
    params.append({QStringLiteral("pDAMAGE_PRICE_RATE"), 1.0});
    params.append({QStringLiteral("pTRANSPORT_DATE_BEGIN"), tdDay(deTransportDateBegin)});
    params.append({QStringLiteral("pTRANSPORT_DATE_END"), tdDay(deTransportDateEnd)});
    // The place helpers give the customer and the address themselves, with NULL for one that is
    // not set, so tdKey is not used for these four values.
    params.append({QStringLiteral("pTRANSPORT_FROM"), m_from->customerOrNull()});
    params.append({QStringLiteral("pTRANSPORT_TO"), m_to->customerOrNull()});
    params.append({QStringLiteral("pTRANSPORT_FROM_ADDR"), m_from->addressOrNull()});
    params.append({QStringLiteral("pTRANSPORT_TO_ADDR"), m_to->addressOrNull()});
    params.append({QStringLiteral("pTRANSPORTER"), tdKey(cmbeTransporter)});
    params.append({QStringLiteral("pREGISTRATION_DATE"), tdDay(deRegistrationDate)});
    params.append({QStringLiteral("pREGISTER"), tdKey(cmbeRegister)});
    params.append({QStringLiteral("pREPAIRER"), tdKey(cmbeRepairer)});
    params.append({QStringLiteral("pREPAIR_PRICE_VALUE"), cueRepairPrice->Value()});
    params.append({QStringLiteral("pREPAIR_PRICE_CURR"), own});
    params.append({QStringLiteral("pREPAIR_PRICE_RATE"), 1.0});
    params.append({QStringLiteral("pREPAIR_INVOICE_NUMBER"), tdText(eRepairInvoiceNumber->text())});
    params.append({QStringLiteral("pPAYER"), tdKey(cmbePayer)});
    params.append({QStringLiteral("pREPAIR_REINVOICE_NUMBER"), tdText(eRepairReinvoiceNumber->text())});
    params.append({QStringLiteral("pCLAIM_NOTE_NUMBER"), tdText(eClaimNoteNumber->text())});
    params.append({QStringLiteral("pCLAIM_NOTE_DATE"), tdDay(deClaimNoteDate)});
    amount("CLAIM_NOTE_PRICE", cueClaimNotePrice, dblcboxClaimNotePriceCurr, false, params);
    amount("CLAIM_NOTE_PAYMENT", cueClaimNotePaymentPrice, dblcboxClaimNotePaymentPriceCurr, true, params);
    params.append({QStringLiteral("pCLAIM_NOTE_PAYMENT_DATE"), tdDay(deClaimNotePaymentDate)});
    params.append({QStringLiteral("pINSURER"), tdKey(cmbeInsurer)});
    params.append({QStringLiteral("pINSURER_OVERPAYMENT"), tdFlag(chkInsurerOverPayment)});
    params.append({QStringLiteral("pINSURER_MEMO"), tdText(mInsurerMemo->toPlainText())});
    params.append({QStringLiteral("pHIDDEN_FOR_DEALERS"), tdFlag(chkHiddenForDealers)});
    // The insert and the update share one parameter list, apart from the id added above. A field
    // added to the dialog therefore has to be known to both procedures.
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_transportation_damage") : QStringLiteral("UPDATE_transportation_damage"),
        params, {QStringLiteral("pid")});
    // The new id is kept in the dialog, from where EditTransportationDamage passes it to the
    // caller. After a change the old id simply stays.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pid")).toInt();
    return true;
}

// The save goes in as a callback, so the shared helper decides by Mode whether it is run. Saved is
// read after the dialog closes, to tell a written record from one that was merely looked at.
void TfrmTransportationDamageInsUpd::btn_OkClick()
{
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// Returns true only if the dialog was accepted and a record was written, so OK on a record that
// was just shown gives false.
bool EditTransportationDamage(TTransportationDamageEdit &request)
{
    // Reset first, so that a cancelled dialog does not leave the id of an earlier call in a
    // request that is used again.
    request.writtenId = 0;
    TfrmTransportationDamageInsUpd dialog(request.owner ? request.owner : QApplication::activeWindow());
    // Has to come before exec(), because the first show event locks the fields by the Mode set
    // here.
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok && dialog.Saved)
        request.writtenId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

using namespace qiro::vhcrecords;

// Builds the search filters on the panel that the base class has already made, and connects their
// choosers. Default values and the final setup are left to CreateFrame, which is why frames are
// made through it. The column list is handed over by address, so it has to outlive the frame.
TfrmTransportationDamageFrame::TfrmTransportationDamageFrame(QWidget *owner, TZRpcClientDBSession *session)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("transportation_damage"), 2205051,
                           QStringLiteral("Szállítási károk nyilvántartása"), 124,
                           QStringLiteral("DELETE_TRANSPORTATION_DAMAGE"), &TransportDamageColumns(), false, true, false,
                           false, true},
                          {})
{
    setObjectName(QStringLiteral("frmTransportationDamageFrame"));
    // Creates the combo, stores it in the member given by reference and adds it as a captioned
    // filter, so a filter can't be created and then left off the panel.
    const auto combo = [this](TZComboEdit *&edit, const char *name, int id, const char *caption,
                              const QVariant &key) {
        edit = MakeVhcRecordCombo(pSearch, name, key);
        AddFilter(id, caption, edit);
    };
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    // The order filter has a string key like the order number in the dialog; the customer and user
    // filters below hold numbers, with 0 for none.
    combo(cmbeOwnOrderNo, "cmbeOwnOrderNo", 2204558, "Saját rendeléssz.", QString());
    text(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.");
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    text(eDescription, "eDescription", 2205057, "Kár megnevezés");
    text(eMemo, "eMemo", 2205070, "Sérülés leírása");
    auto *amounts = new QWidget(pSearch);
    // The two ends of the range sit in one widget, so that they count as a single filter under one
    // caption. The name is that of the pair; the edits inside have their own.
    amounts->setObjectName(QStringLiteral("cueDamagePrice"));
    auto *h = new QHBoxLayout(amounts);
    h->setContentsMargins(0, 0, 0, 0);
    cueDamagePriceFrom = MakeVhcRecordAmount(amounts, "cueDamagePriceFrom");
    cueDamagePriceTo = MakeVhcRecordAmount(amounts, "cueDamagePriceTo");
    h->addWidget(cueDamagePriceFrom);
    h->addWidget(new QLabel(QStringLiteral("-"), amounts));
    h->addWidget(cueDamagePriceTo);
    AddFilter(2205058, "Kár összeg", amounts);
    combo(cmbeTransportFrom, "cmbeTransportFrom", 2205030, "Szállítás honnan", 0);
    combo(cmbeTransportTo, "cmbeTransportTo", 2205031, "Szállítás hova", 0);
    combo(cmbeTransporter, "cmbeTransporter", 2205032, "Szállító", 0);
    combo(cmbeRegister, "cmbeRegister", 2205069, "Regisztráló", 0);
    combo(cmbeRepairer, "cmbeRepairer", 2205075, "Javító", 0);
    combo(cmbePayer, "cmbePayer", 2205033, "Költségviselő", 0);
    combo(cmbeUser, "cmbeUser", 2205037, "Ügyintéző", 0);
    auto *flags = new QWidget(pSearch);
    auto *fh = new QHBoxLayout(flags);
    fh->setContentsMargins(0, 0, 0, 0);
    chkRepairEndIndicator = new QCheckBox(VhcRecordText(2205190, "Javítás vége"), flags);
    chkRepairEndIndicator->setObjectName(QStringLiteral("chkRepairEndIndicator"));
    chkTransactionEndIndicator = new QCheckBox(VhcRecordText(2205191, "Ügylet vége"), flags);
    chkTransactionEndIndicator->setObjectName(QStringLiteral("chkTransactionEndIndicator"));
    // The two ticks keep their whole captions side by side.
    for (QCheckBox *box : {chkRepairEndIndicator, chkTransactionEndIndicator}) {
        // The layout may squeeze a box below the width of its text; the size hint as minimum
        // prevents that. It has to be set after the caption, which the hint is worked out from.
        box->setMinimumWidth(box->sizeHint().width());
        fh->addWidget(box);
    }
    fh->addStretch(1);
    // No caption is given, as each tick box carries its own text.
    AddFilter(0, "", flags, 2);
    // Each range has its own preset member beside the two dates. The preset is what a saved search
    // keeps, so it has to match the dates shown.
    AddDateRange(2205035, "Szállítás kezdete", deTransportDateBeginFrom, deTransportDateBeginTo, BeginPreset);
    AddDateRange(2205036, "Szállítás vége", deTransportDateEndFrom, deTransportDateEndTo, EndPreset);
    AddDateRange(2205068, "Regisztrálás dátum", deRegistrationDateFrom, deRegistrationDateTo, RegistrationPreset);
    // The cast gives the list a single element type: the order filter is a combo and the others
    // are plain line edits, and a braced list of mixed pointer types would not compile.
    for (QLineEdit *e : {static_cast<QLineEdit *>(cmbeOwnOrderNo), eFactoryOrderNo, eVinNumber, eMotorSerialNumber})
        UpperCaseVhcRecordEdit(e);
    WireVhcRecordCombo(
        cmbeOwnOrderNo,
        [this] {
            // The chooser works on local copies, and the filter is written only after a choice. A
            // cancelled search leaves text and key as they were.
            QString order = cmbeOwnOrderNo->text(), motor, key;
            if (ChooseVhcRecordVehicle(1, order, motor, key, nullptr, true)) {
                cmbeOwnOrderNo->setText(order);
                cmbeOwnOrderNo->SetCustomValue(key);
            }
        },
        [this] { return Loading(); });
    // The last callback asks Loading() at the time of use, so the wiring can tell a filter being
    // filled from a saved search from one the user is typing in.
    for (TZComboEdit *e : customerFilters())
        WireVhcRecordCombo(
            e, [e] { ChooseVhcDialogCustomer(e); }, [this] { return Loading(); });
    WireVhcRecordCombo(
        cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); }, [this] { return Loading(); });
}

// The order is part of the saved searches: SaveMemberCriteria numbers the filters by their place
// in this list. Putting a new one in the middle would shift the ids behind it, and older searches
// would fill the wrong fields.
QList<TZComboEdit *> TfrmTransportationDamageFrame::customerFilters() const
{
    return {cmbeTransportFrom, cmbeTransportTo, cmbeTransporter, cmbeRegister, cmbeRepairer, cmbePayer};
}

// Sets the name together with the id. Criteria ignores an id without text, and a name without an
// id would not narrow the search.
void TfrmTransportationDamageFrame::showCurrentUser()
{
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
}

// The preset number and the dates are set together, because only the number goes into a saved
// search. If they differed, the search would come back with another range.
void TfrmTransportationDamageFrame::lastThirtyDays()
{
    RegistrationPreset = 5;
    ApplyDateIntervalPreset(deRegistrationDateFrom, deRegistrationDateTo, 5);
}

// The dates are emptied before the defaults are set; the other way round, the registration range
// would be wiped again. Only a search list starts with the current user and a registration range.
// A list inside a deal gets neither, so that it is not narrowed to one clerk or to recent days.
TfrmTransportationDamageFrame *TfrmTransportationDamageFrame::CreateFrame(QWidget *owner, QWidget *panel,
                                                                          bool searchMode, bool canInsert, bool canEdit,
                                                                          TZRpcClientDBSession *session)
{
    auto *f = new TfrmTransportationDamageFrame(owner, session);
    for (TZDateEdit *e : {f->deTransportDateBeginFrom, f->deTransportDateBeginTo, f->deTransportDateEndFrom,
                          f->deTransportDateEndTo, f->deRegistrationDateFrom, f->deRegistrationDateTo})
        e->SetDate(NoDate);
    if (searchMode) {
        f->showCurrentUser();
        f->lastThirtyDays();
    }
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

void TfrmTransportationDamageFrame::LoadForDeal(const QString &basicDataId, const QString &orderNo,
                                                const QString &motorSerial, bool canInsert, bool canEdit)
{
    if (isVisible()) {
        MotorSerial = motorSerial;
        // The serial serves twice: Criteria filters by it, and EditRecord gives it to a new
        // damage. It is set before LoadDeal, so that a search started from there already sees it.
        eMotorSerialNumber->setText(motorSerial);
    }
    LoadDeal(cmbeOwnOrderNo, basicDataId, orderNo, canInsert, canEdit);
}

// Takes a snapshot of the filters for the query builder and changes nothing in the form.
TTransportDamageCriteria TfrmTransportationDamageFrame::Criteria() const
{
    // An emptied combo can still hold the id of its last choice. The text decides: with no text
    // the filter is 0, even if 42 is still stored behind it.
    const auto key = [](const TZComboEdit *e) { return e->text().trimmed().isEmpty() ? 0 : e->CustomValue().toInt(); };
    TTransportDamageCriteria c;
    c.language = ZizLanguageId();
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.vin = eVinNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.description = eDescription->text();
    c.memo = eMemo->text();
    c.amountFrom = cueDamagePriceFrom->Value();
    c.amountTo = cueDamagePriceTo->Value();
    c.transportFrom = key(cmbeTransportFrom);
    c.transportTo = key(cmbeTransportTo);
    c.transporter = key(cmbeTransporter);
    c.registrant = key(cmbeRegister);
    c.repairer = key(cmbeRepairer);
    c.payer = key(cmbePayer);
    c.userId = key(cmbeUser);
    c.deletedToo = cbDeletedToo->isChecked();
    c.repairEnded = chkRepairEndIndicator->isChecked();
    c.caseEnded = chkTransactionEndIndicator->isChecked();
    c.beginFrom = VhcRecordDate(deTransportDateBeginFrom);
    c.beginTo = VhcRecordDate(deTransportDateBeginTo);
    c.endFrom = VhcRecordDate(deTransportDateEndFrom);
    c.endTo = VhcRecordDate(deTransportDateEndTo);
    c.registeredFrom = VhcRecordDate(deRegistrationDateFrom);
    c.registeredTo = VhcRecordDate(deRegistrationDateTo);
    return c;
}

TVhcRecordQuery TfrmTransportationDamageFrame::SearchQuery() const
{
    return BuildTransportDamageSearch(Criteria(), ChosenFields());
}

// The vehicle shown in the filters is handed on, so that a new damage can start with it. The
// shared helper opens the dialog through the function given as the last argument.
bool TfrmTransportationDamageFrame::EditRecord(int mode, int &id)
{
    return EditTransportRecord(mode, id, cmbeOwnOrderNo, eMotorSerialNumber->text(), eVinNumber->text(),
                               EditTransportationDamage);
}

QString TfrmTransportationDamageFrame::RowName() const
{
    // The user chooses which columns the search fetches, so the order number may be missing from
    // the result. The row name is then empty.
    TField *f = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    return f ? f->AsString() : QString();
}

QStringList TfrmTransportationDamageFrame::DefaultFields() const
{
    return TransportDamageDefaultColumns(SearchMode);
}

// Goes back to the starting state of a search, not to an empty form: the current user and the
// default registration range are set again at the end.
void TfrmTransportationDamageFrame::ClearMemberFilters()
{
    // An order filter that is disabled or read-only is fixed by the deal. Clearing it would let
    // the list show damages of other vehicles.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber, eDescription, eMemo})
        e->clear();
    cueDamagePriceFrom->SetValue(0);
    cueDamagePriceTo->SetValue(0);
    for (TZComboEdit *e : customerFilters()) {
        e->clear();
        e->SetCustomValue(0);
    }
    showCurrentUser();
    chkRepairEndIndicator->setChecked(false);
    chkTransactionEndIndicator->setChecked(false);
    // -1 stands for no preset. Loading a saved search uses the same value as its default and
    // applies a range only from 0 upwards.
    BeginPreset = EndPreset = -1;
    for (TZDateEdit *e : {deTransportDateBeginFrom, deTransportDateBeginTo, deTransportDateEndFrom, deTransportDateEndTo})
        e->SetDate(NoDate);
    lastThirtyDays();
}

// The ids written here are the format of a stored search, and ApplyMemberCriteria reads them by
// the same numbers. An id may not be reused for something else, or searches saved earlier would
// load wrongly.
void TfrmTransportationDamageFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eFactoryOrderNo->text());
    save.add_str(4, eVinNumber->text());
    save.add_str(5, eMotorSerialNumber->text());
    save.add_str(6, eDescription->text());
    save.add_str(7, eMemo->text());
    // The amounts are kept as whole numbers, since they are stored and read as int. A bound of
    // 1250.75 does not come back with its fraction.
    save.add_int(8, int(qiro::SearchWholeBoundEven(cueDamagePriceFrom->Value())));
    save.add_int(9, int(qiro::SearchWholeBoundEven(cueDamagePriceTo->Value())));
    save.add_int(10, chkRepairEndIndicator->isChecked() ? 1 : 0);
    save.add_int(11, chkTransactionEndIndicator->isChecked() ? 1 : 0);
    // Each party takes two ids, the name and then the key. The six customers and the user fill 12
    // to 25: transport from has 12 and 13, the user 24 and 25. That leaves room before the presets
    // at 101.
    int id = 12;
    QList<TZComboEdit *> parties = customerFilters();
    parties.append(cmbeUser);
    for (TZComboEdit *e : parties) {
        save.add_str(id++, e->text());
        save.add_int(id++, e->CustomValue().toInt());
    }
    save.add_int(101, BeginPreset);
    save.add_int(102, EndPreset);
    save.add_int(103, RegistrationPreset);
}

// The counterpart of SaveMemberCriteria: the same ids in the same order. A value missing from the
// stored search falls back to 0 for numbers and to -1 for presets.
void TfrmTransportationDamageFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    // As when clearing, an order filter fixed by the deal is left alone, so a saved search can't
    // lead the list away from the deal's vehicle.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eFactoryOrderNo);
    load.load_edit(4, eVinNumber);
    load.load_edit(5, eMotorSerialNumber);
    load.load_edit(6, eDescription);
    load.load_edit(7, eMemo);
    cueDamagePriceFrom->SetValue(load.get_int(8, 0));
    cueDamagePriceTo->SetValue(load.get_int(9, 0));
    chkRepairEndIndicator->setChecked(load.get_int(10, 0) != 0);
    chkTransactionEndIndicator->setChecked(load.get_int(11, 0) != 0);
    int id = 12;
    // The list has to be put together just as in the save, with the user last, because the ids are
    // counted on from 12 and do not name the field.
    QList<TZComboEdit *> parties = customerFilters();
    parties.append(cmbeUser);
    for (TZComboEdit *e : parties) {
        load.load_comboedit(id++, e);
        e->SetCustomValue(load.get_int(id++, 0));
    }
    BeginPreset = load.get_int(101, -1);
    EndPreset = load.get_int(102, -1);
    RegistrationPreset = load.get_int(103, -1);
    // The table copies the three presets, so it has to be built after they have been read; built
    // earlier, it would hold the values from before the load.
    const struct
    {
        int preset;
        TZDateEdit *from, *to;
    } ranges[] = {{BeginPreset, deTransportDateBeginFrom, deTransportDateBeginTo},
                  {EndPreset, deTransportDateEndFrom, deTransportDateEndTo},
                  {RegistrationPreset, deRegistrationDateFrom, deRegistrationDateTo}};
    // The dates are not kept: a preset gives them again.
    for (const auto &r : ranges)
        if (r.preset >= 0)
            ApplyDateIntervalPreset(r.from, r.to, r.preset);
}

void TfrmTransportationDamageFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    // The focus goes to the motor serial only in a search window with its filter panel open. In a
    // list inside a deal, the focus stays where the user was working.
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

void TfrmTransportationDamageFrame::OpenReports(int id)
{
    ShowTransportationDamageReports(this, id);
}

// Sets up the shared report window for one damage. The callbacks copy the damage id, so they don't
// depend on the constructor's argument, which is gone by the time they run. Printing goes by the
// damage, while printing again goes by the id of the earlier print.
TfrmTransportationDamageReport::TfrmTransportationDamageReport(QWidget *owner, int damageId)
    : TfrmVhcRecordReports(
          owner,
          {QStringLiteral("frmTransportationDamageReport"), 9830006, QStringLiteral("Szállítási kár riportok"), 7,
           "STAND_R_IND", 2204107, "Alapértelmezett",
           QStringLiteral("decode(pd.stand_r, null, 'N', 'Y') AS STAND_R_IND, "),
           [damageId]() -> QPair<QStringList, QList<QPair<QString, QVariant>>> {
               // Returns the query of the printed documents with its parameter. The name in the
               // condition and in the parameter list must be the same, or the id is not bound.
               return {VhcRecordPrintedSql(QStringLiteral("transportation_damage_print_hs"),
                                           QStringLiteral("ph.transportation_damage_id = :pTRANSPORTATION_DAMAGE_ID")),
                       {{QStringLiteral("pTRANSPORTATION_DAMAGE_ID"), damageId}}};
           },
           [damageId](const QString &code, const QString &description, int kind) {
               return PrintTransportDamageTemplate(damageId, code, description, kind);
           },
           [](int histId, const QString &templateGuid, int kind, const QString &fileName) {
               ReprintTransportDamageTemplate(histId, templateGuid, kind, fileName);
           },
           // The standard template is ticked; a template is found by typing its name.
           "Y", true})
{
}

void ShowTransportationDamageReports(QWidget *owner, int damageId)
{
    TfrmTransportationDamageReport window(owner, damageId);
    // The lists are loaded before the window opens; exec() then returns only when it is closed,
    // which lets the window live on the stack.
    window.LoadReportLists();
    window.exec();
}

// The ids are emptied first, so the caller finds no old choice when the result is false. The
// vehicle data module has to be there before the frame is built, which is why the check comes
// ahead of it. The frame is made in search mode and so starts with the current user and the
// default registration range.
bool ChooseTransportationDamages(const TVhcRecordChooser &request, QStringList &ids)
{
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    return RunVhcRecordChooser(request, TfrmTransportationDamageFrame::CreateFrame(request.owner, nullptr, true,
                                                                                  request.canInsert, request.canEdit),
                               ids);
}

// Opens the register through the same window as the chooser; the chosen ids are dropped, as
// nothing is waiting for them.
void ShowTransportationDamageRegister()
{
    QStringList ids;
    ChooseTransportationDamages(VhcRecordSearchWindow(1), ids);
}
