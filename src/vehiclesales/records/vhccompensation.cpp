/*
 * Keeps the records of vehicles taken in against a vehicle deal, with a dialog for one record and
 * a list frame to search them. Prepare fills the dialog from a stored row or from the caller's
 * defaults, and OK runs write_data, which checks the input and calls the insert or update
 * procedure. Lookup fields pair a visible text with a custom value, and the custom value is what
 * gets saved. One table, VhcCompensationAmounts, drives the amount edits, their procedure
 * parameters and the summary panel. The frame turns its filters into a query, refreshes the
 * summary per row and edits through EditVhcCompensation.
 */
#include "vehiclesales/records/vhccompensation.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "base/format.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::vhcrecords;

namespace {

// The one amount that sits in the debt group instead of the right column. It has to stay an entry
// of VhcCompensationAmounts, because its edit is fetched by this name and used at once.
const char *const kCreditPrice = "CREDIT_PRICE";

// A null or unreadable value gives an invalid date, which the caller tests before showing it.
QDate cmDate(const QVariant &value)
{
    return value.toDateTime().date();
}

} // namespace

// --- The dialog ---

TfrmVhcCompensationInsUpd::TfrmVhcCompensationInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcCompensationInsUpd"));
    setWindowTitle(VhcRecordText(2205709, "Jármű beszámítás"));
    // Parent of all the inputs, so that show mode can disable them with a single call on this
    // panel.
    pEdit = new QWidget(this);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    auto *columns = new QHBoxLayout(pEdit);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The last argument has the type later read back from the field: an empty string for vehicle
    // keys, 0 for user and financier ids.
    ceOrderNo = MakeVhcRecordCombo(pEdit, "ceOrderNo", QString());
    ceMotorSerialNumber = MakeVhcRecordCombo(pEdit, "ceMotorSerialNumber", QString());
    cmbeUser = MakeVhcRecordCombo(pEdit, "cmbeUser", 0);
    cmbeCompensatedVehicle = MakeVhcRecordCombo(pEdit, "cmbeCompensatedVehicle", QString());
    e_foreign_order_no = new QLineEdit(pEdit);
    e_foreign_order_no->setObjectName(QStringLiteral("e_foreign_order_no"));
    e_foreign_vin = new QLineEdit(pEdit);
    e_foreign_vin->setObjectName(QStringLiteral("e_foreign_vin"));
    for (QLineEdit *e : {e_foreign_order_no, e_foreign_vin})
        UpperCaseVhcRecordEdit(e);
    mMemo = new QPlainTextEdit(pEdit);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    qiro::masterdata::LimitMemoLength(mMemo, 2000);
    left->addRow(VhcRecordText(2204553, "Rendelés szám"), ceOrderNo);
    left->addRow(VhcRecordText(2205647, "Motorszám"), ceMotorSerialNumber);
    lUser = new QLabel(VhcRecordText(2205037, "Ügyintéző"), pEdit);
    left->addRow(lUser, cmbeUser);
    lbCompensatedVehicle = new QLabel(VhcRecordText(2205713, "Beszámított jármű"), pEdit);
    left->addRow(lbCompensatedVehicle, cmbeCompensatedVehicle);
    l_foreign_order_no = new QLabel(VhcRecordText(2001646, "Idegen rendelési szám"), pEdit);
    left->addRow(l_foreign_order_no, e_foreign_order_no);
    l_foreign_vin = new QLabel(VhcRecordText(9620001, "Idegen alvázszám"), pEdit);
    left->addRow(l_foreign_vin, e_foreign_vin);
    left->addRow(VhcRecordText(1000157, "Megjegy&zés"), mMemo);

    // Each edit is stored under its column name, and loading, price filling and saving find it by
    // that name. MARKET_PRICE, for example, becomes the widget "cueMARKET_PRICE". The debt amount
    // is created here too but gets its row in the debt group further down.
    for (const TVhcCompensationAmount &a : VhcCompensationAmounts()) {
        TZCurrencyEdit *edit = MakeVhcRecordAmount(pEdit, (QByteArray("cue") + a.column).constData());
        amounts.insert(QLatin1String(a.column), edit);
        if (qstrcmp(a.column, kCreditPrice) != 0)
            right->addRow(VhcRecordText(a.captionId, a.caption), edit);
    }
    grpbCreditYesNo = new QGroupBox(VhcRecordText(2205729, "Tartozás"), pEdit);
    grpbCreditYesNo->setObjectName(QStringLiteral("grpbCreditYesNo"));
    auto *yesNo = new QHBoxLayout(grpbCreditYesNo);
    rbtnCreditYES = new QRadioButton(VhcRecordText(2205730, "Igen"), grpbCreditYesNo);
    rbtnCreditYES->setObjectName(QStringLiteral("rbtnCreditYES"));
    rbtnCreditNO = new QRadioButton(VhcRecordText(2205731, "Nem"), grpbCreditYesNo);
    rbtnCreditNO->setObjectName(QStringLiteral("rbtnCreditNO"));
    yesNo->addWidget(rbtnCreditYES);
    yesNo->addWidget(rbtnCreditNO);
    yesNo->addStretch();
    left->addRow(grpbCreditYesNo);
    grpbCredit = new QGroupBox(pEdit);
    grpbCredit->setObjectName(QStringLiteral("grpbCredit"));
    auto *credit = new QFormLayout(grpbCredit);
    TZCurrencyEdit *creditPrice = amounts.value(QLatin1String(kCreditPrice));
    // Created under pEdit, the edit has to become a direct child of the group, since the debt
    // switch enables and disables exactly the group's direct children.
    creditPrice->setParent(grpbCredit);
    credit->addRow(VhcRecordText(2205742, "Tartozás összeg"), creditPrice);
    cmbeFinancier = MakeVhcRecordCombo(grpbCredit, "cmbeFinancier", 0);
    cmbeFinancier->setToolTip(VhcRecordText(9620002, "Válassza ki a szűrő feltételt"));
    credit->addRow(VhcRecordText(2205732, "Finanszírozó"), cmbeFinancier);
    deDISCOUNT_VALIDITY_DATE = new TZDateEdit(grpbCredit);
    deDISCOUNT_VALIDITY_DATE->setObjectName(QStringLiteral("deDISCOUNT_VALIDITY_DATE"));
    credit->addRow(VhcRecordText(2205733, "Diszkontálás érv."), deDISCOUNT_VALIDITY_DATE);
    left->addRow(grpbCredit);
    qiro::masterdata::LayOutEditDialog(this, pEdit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(860, 560);

    WireVhcRecordCombo(ceOrderNo, [this] { chooseDealVehicle(ceOrderNo); });
    WireVhcRecordCombo(ceMotorSerialNumber, [this] { chooseDealVehicle(ceMotorSerialNumber); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    WireVhcRecordCombo(cmbeCompensatedVehicle, [this] { chooseCompensatedVehicle(); });
    WireVhcRecordCombo(cmbeFinancier, [this] { ChooseVhcRecordFinancier(cmbeFinancier); });
    // Uses clicked, which Qt emits for the user's action but not for setChecked. Loading a record
    // can therefore set the buttons without UpdateCreditControls wiping the stored debt values.
    for (QRadioButton *b : {rbtnCreditYES, rbtnCreditNO})
        connect(b, &QRadioButton::clicked, this, [this] { UpdateCreditControls(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// The typed field tells which of the two holds the search text. Both are handed over because order
// number and engine number stand for the same vehicle and share one key.
void TfrmVhcCompensationInsUpd::chooseDealVehicle(TZComboEdit *typed)
{
    // The vehicle being bought may stand on any site; a single hit is taken at once.
    ChooseVhcRecordDealVehicle(VehicleKind, typed, ceOrderNo, ceMotorSerialNumber, true);
}

void TfrmVhcCompensationInsUpd::chooseCompensatedVehicle()
{
    // The chooser works on local copies, so leaving it without a choice keeps the field and the
    // amounts untouched.
    QString order = cmbeCompensatedVehicle->text(), key;
    if (!ChooseVhcRecordIntakeVehicle(order, key))
        return;
    // The vehicle already shown keeps the amounts edited since.
    if (order == cmbeCompensatedVehicle->text() && key == cmbeCompensatedVehicle->CustomValue().toString())
        return;
    cmbeCompensatedVehicle->setText(order);
    cmbeCompensatedVehicle->SetCustomValue(key);
    FillPricesFromUsedVehicle(order);
}

// Replaces the amounts with those stored for the vehicle's order. An order number that finds no
// row sets them to 0, because an absent column reads as an invalid value.
void TfrmVhcCompensationInsUpd::FillPricesFromUsedVehicle(const QString &ownOrderNo)
{
    if (ownOrderNo.isEmpty())
        return;
    const TVhcRecordQuery q = BuildVhcCompensationPrices(ownOrderNo);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    // The target amount and the source column are named separately since two of them differ:
    // AGREED_PRICE is filled from PURCHASE_PRICE_BR and COSTS_PRICE from CONSIGN_FIX_PRICE_BR.
    const auto set = [this, &row](const char *amount, const char *column) {
        amounts.value(QLatin1String(amount))->SetValue(row.value(QLatin1String(column)).toDouble());
    };
    set("MARKET_PRICE", "MARKET_PRICE");
    set("AGREED_PRICE", "PURCHASE_PRICE_BR");
    set("COSTS_PRICE", "CONSIGN_FIX_PRICE_BR");
    set("OVERVALUATION_PRICE", "OVERVALUATION_PRICE");
    set("PAYMENT_PRICE", "PAYMENT_PRICE");
    set("COMPENSATION_PRICE", "COMPENSATION_PRICE");
    set(kCreditPrice, "CREDIT_PRICE");
    // Read back from the edit just filled: a CREDIT_PRICE of 250000 checks "yes", while 0 leaves
    // both buttons unchecked, so the question stays open for the user.
    const bool debt = amounts.value(QLatin1String(kCreditPrice))->Value() > 0;
    // Neither button checked unless the order owes something.
    rbtnCreditYES->setAutoExclusive(false);
    rbtnCreditNO->setAutoExclusive(false);
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity
    // is off for these two assignments and comes back right after.
    rbtnCreditYES->setChecked(debt);
    rbtnCreditNO->setChecked(false);
    rbtnCreditYES->setAutoExclusive(true);
    rbtnCreditNO->setAutoExclusive(true);
    // Setting the button from code emits no clicked signal, so the debt inputs have to be enabled
    // by hand.
    if (debt)
        UpdateCreditControls();
}

// Enables the debt inputs for "yes". Otherwise it disables and empties them, so that a save writes
// a 0 amount, no date and no financier instead of leftovers. Because it empties, loadRecord does
// not call it and sets the enabled state itself.
void TfrmVhcCompensationInsUpd::UpdateCreditControls()
{
    const bool debt = rbtnCreditYES->isChecked();
    for (QWidget *w : grpbCredit->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        SoftEnableControl(debt, w);
    if (debt)
        return;
    amounts.value(QLatin1String(kCreditPrice))->SetValue(0);
    deDISCOUNT_VALIDITY_DATE->SetDate(NoDate);
    cmbeFinancier->clear();
    // Clearing the text does not stand for clearing the id; 0 is the value write_data stores as
    // null.
    cmbeFinancier->SetCustomValue(0);
}

// Has to run before the dialog is shown, as the focus choice and the save depend on the id, mode
// and vehicle kind kept here. The id, not the mode, decides between loading a record and filling
// in defaults. Outside search mode the two vehicle fields are locked, but only if they have a key;
// without one the user still has to pick the vehicle.
void TfrmVhcCompensationInsUpd::Prepare(const TVhcCompensationEdit &request)
{
    Id = request.id;
    Mode = request.mode;
    VehicleKind = request.vehicleKind;
    const int captionId = Mode == 0 ? 2205710 : Mode == 1 ? 2205711 : 2205712;
    setWindowTitle(VhcRecordText(captionId, "Jármű beszámítás"));
    if (Id != 0) {
        loadRecord();
    } else {
        // A caller may know only the order number; the key is then looked up from it, because
        // saving is refused without a key.
        QString key = request.orderKey;
        if (key.isEmpty())
            key = VhcRecordOrderKey(VehicleKind, request.orderNo);
        ceOrderNo->setText(request.orderNo);
        ceOrderNo->SetCustomValue(key);
        ceMotorSerialNumber->setText(request.motorSerial);
        // Both vehicle fields carry the same key, since either of them can be used to find the
        // vehicle.
        ceMotorSerialNumber->SetCustomValue(key);
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
        // A new record has neither debt button checked, so this starts it with the debt inputs
        // disabled and empty.
        UpdateCreditControls();
    }
    // In a deal the vehicle is the deal's.
    if (!request.searchMode)
        for (TZComboEdit *e : {ceOrderNo, ceMotorSerialNumber})
            SoftEnableControl(e->CustomValue().toString().isEmpty(), e);
    // Comes last so that none of the steps above can enable an input again in show mode.
    if (Mode == 2)
        SoftEnableChildren(false, pEdit);
}

// With no vehicle key yet, the focus goes to the engine number if it already has text and
// otherwise to the order number. In show mode, or with a key present, the focus is left alone.
void TfrmVhcCompensationInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Without the deal's vehicle the user starts with it.
    if (Mode != 2 && ceOrderNo->CustomValue().toString().isEmpty())
        (ceMotorSerialNumber->text().isEmpty() ? ceOrderNo : ceMotorSerialNumber)->setFocus();
}

// Fills the inputs from the stored row. A null or absent column ends up as empty text, 0 or no
// date, so no field needs its own test.
void TfrmVhcCompensationInsUpd::loadRecord()
{
    const TVhcRecordQuery q = BuildVhcCompensationRecord(Id);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    const auto value = [&row](const char *name) { return row.value(QLatin1String(name)); };
    const QString key = value("BASIC_DATA_ID").toString();
    ceOrderNo->setText(value("OWN_ORDER_NUMBER").toString());
    ceOrderNo->SetCustomValue(key);
    ceMotorSerialNumber->setText(value("MOTOR_SERIAL").toString());
    ceMotorSerialNumber->SetCustomValue(key);
    cmbeUser->setText(value("USR_NAME").toString());
    cmbeUser->SetCustomValue(value("USR_ID").toInt());
    mMemo->setPlainText(value("MEMO").toString());
    cmbeCompensatedVehicle->setText(value("COMP_VHC_OWN_ORDER_NUMBER").toString());
    cmbeCompensatedVehicle->SetCustomValue(value("COMP_VHC_BASIC_DATA_ID").toString());
    e_foreign_order_no->setText(value("COMPENSATED_VHC_ORDER_NO").toString());
    e_foreign_vin->setText(value("COMPENSATED_VHC_VIN").toString());
    for (const TVhcCompensationAmount &a : VhcCompensationAmounts())
        amounts.value(QLatin1String(a.column))->SetValue(value(a.column).toDouble());
    // The indicator has three states: "Y", "N" and anything else, which leaves both buttons
    // unchecked. write_data stores that last state as null again, so an unanswered question
    // survives a load and save.
    const QString indicator = value("CREDIT_INDICATOR").toString();
    rbtnCreditYES->setChecked(indicator == u"Y");
    rbtnCreditNO->setChecked(indicator == u"N");
    cmbeFinancier->setText(value("FINANCIER_NAME").toString());
    cmbeFinancier->SetCustomValue(value("FINANCIER_ID").toInt());
    SetVhcRecordDate(deDISCOUNT_VALIDITY_DATE, value("DISCOUNT_VALIDITY_DATE"));
    // The stored debt values stay even when the group is off.
    for (QWidget *w : grpbCredit->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        SoftEnableControl(rbtnCreditYES->isChecked(), w);
}

// The checks run in order and the first failure warns, moves the focus and returns false, before
// anything is sent to the server.
bool TfrmVhcCompensationInsUpd::write_data()
{
    // Returns false itself, so each check can warn and leave in one statement. The focus moves
    // only to an enabled field, because the vehicle field may be locked to the deal.
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        if (focus->isEnabled())
            focus->setFocus();
        return false;
    };
    // The text holds a %s placeholder that each check replaces with the caption of its own field.
    const QString required = VhcRecordText(2205198, "%s kötelező!");
    const QString key = ceOrderNo->CustomValue().toString();
    if (key.isEmpty())
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), ceOrderNo);
    // Both parts are tested: a name without an id was never chosen, and an id whose name was
    // erased no longer counts.
    const int user = cmbeUser->CustomValue().toInt();
    if (user == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(QString(required).replace(QStringLiteral("%s"), VhcRecordCaption(lUser)), cmbeUser);
    // One of three is enough: a vehicle from the own stock list, a foreign order number or a
    // foreign VIN.
    const QString compensated = cmbeCompensatedVehicle->CustomValue().toString();
    if (compensated.isEmpty() && e_foreign_order_no->text().isEmpty() && e_foreign_vin->text().isEmpty()) {
        // Joins the three captions into one message. With the default texts it reads "Beszámított
        // jármű vagy Idegen rendelési szám vagy Idegen alvázszám kötelező!".
        const QString either = QLatin1Char(' ') + VhcRecordText(-10272, "vagy") + QLatin1Char(' ');
        return refuse(QString(required).replace(QStringLiteral("%s"),
                                                QStringList{VhcRecordCaption(lbCompensatedVehicle),
                                                            VhcRecordCaption(l_foreign_order_no),
                                                            VhcRecordCaption(l_foreign_vin)}
                                                    .join(either)),
                      cmbeCompensatedVehicle);
    }
    QList<QPair<QString, QVariant>> params;
    // Only an update sends the id; an insert gets it back from the procedure.
    if (Mode == 1)
        params.append({QStringLiteral("pID"), Id});
    // The vehicle kind picks the parameter the key goes into: kind 1 uses pNCAR_BASIC_DATA_ID, any
    // other kind pUCAR_BASIC_DATA_ID. The other one is not sent.
    params.append(
        {VehicleKind == 1 ? QStringLiteral("pNCAR_BASIC_DATA_ID") : QStringLiteral("pUCAR_BASIC_DATA_ID"), key});
    // No vehicle chosen is stored as null, not as an empty key.
    params.append({QStringLiteral("pCOMPENSATED_VHC_ID"), compensated.isEmpty() ? QVariant() : QVariant(compensated)});
    params.append({QStringLiteral("pcompensated_vhc_order_no"), e_foreign_order_no->text()});
    params.append({QStringLiteral("pcompensated_vhc_vin"), e_foreign_vin->text()});
    params.append({QStringLiteral("pUSR_ID"), user});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    // The parameter name is "p" plus the column, so CREDIT_PRICE goes out as pCREDIT_PRICE. An
    // amount added to the shared table therefore needs a matching parameter in both procedures.
    for (const TVhcCompensationAmount &a : VhcCompensationAmounts())
        params.append({QLatin1Char('p') + QLatin1String(a.column), amounts.value(QLatin1String(a.column))->Value()});
    params.append({QStringLiteral("pCREDIT_INDICATOR"), rbtnCreditYES->isChecked()  ? QVariant(QStringLiteral("Y"))
                                                        : rbtnCreditNO->isChecked() ? QVariant(QStringLiteral("N"))
                                                                                    : QVariant()});
    // A valid date is sent as midnight of that day, an empty one as null.
    const QDate discount = VhcRecordDate(deDISCOUNT_VALIDITY_DATE);
    params.append({QStringLiteral("pDISCOUNT_VALIDITY_DATE"),
                   discount.isValid() ? QVariant(QDateTime(discount, QTime(0, 0))) : QVariant()});
    // The financier id travels as text: 42 is sent as "42", and 0, meaning none chosen, as null.
    const int financier = cmbeFinancier->CustomValue().toInt();
    params.append({QStringLiteral("pFINANCIER_ID"), financier == 0 ? QVariant() : QVariant(QString::number(financier))});
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_vhc_compensation") : QStringLiteral("UPDATE_vhc_compensation"), params,
        {QStringLiteral("pID")});
    // Keeps the id the server gave the new record; EditVhcCompensation passes it on to the caller
    // as newId.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pID")).toInt();
    return true;
}

void TfrmVhcCompensationInsUpd::btn_OkClick()
{
    // A server error leaves the dialog open and reaches the application's handling.
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// True needs both an accepted dialog and the Saved flag, so closing with OK alone does not report
// a change. Without an owner the active window becomes the parent.
bool EditVhcCompensation(TVhcCompensationEdit &request)
{
    TfrmVhcCompensationInsUpd dialog(request.owner ? request.owner : QApplication::activeWindow());
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        request.newId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

TfrmVhcCompensationFrame::TfrmVhcCompensationFrame(QWidget *owner, TZRpcClientDBSession *session,
                                                   ChangeCallback onChange)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("vhc_compensation"), 2205709, QStringLiteral("Jármű beszámítás"), 134,
                           QStringLiteral("DELETE_vhc_compensation"), &VhcCompensationColumns(), false, false, true},
                          std::move(onChange))
{
    setObjectName(QStringLiteral("frmVhcCompensationFrame"));
    // The object names matter beyond styling: Criteria finds the caption of a filter through the
    // label named "lb_" plus the control's name.
    cmbeOwnOrderNo = MakeVhcRecordCombo(pSearch, "cmbeOwnOrderNo", QString());
    AddFilter(2204558, "Saját rendeléssz.", cmbeOwnOrderNo);
    // Takes the member by reference, so creating, naming and adding a plain text filter is one
    // call. The order of the calls gives the order of the filters.
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    AddDateRange(2205714, "Beszámítás dátum", deCompensatedDateFrom, deCompensatedDateTo, DatePreset);
    cmbeUser = MakeVhcRecordCombo(pSearch, "cmbeUser", 0);
    AddFilter(2205037, "Ügyintéző", cmbeUser);
    text(eMemo, "eMemo", 2205050, "Megjegyzés");
    cmbeCompensatedVehicle = MakeVhcRecordCombo(pSearch, "cmbeCompensatedVehicle", QString());
    AddFilter(2205713, "Beszámított jármű", cmbeCompensatedVehicle);
    for (TZComboEdit *e : {cmbeOwnOrderNo, cmbeUser, cmbeCompensatedVehicle})
        WireVhcRecordCombo(
            e, [this, e] { filterLookup(e); }, [this] { return Loading(); });
    // The cast gives the braced list a single element type; a list mixing the combo's own type
    // with QLineEdit would not compile.
    for (QLineEdit *e : {static_cast<QLineEdit *>(cmbeOwnOrderNo), eVinNumber, eMotorSerialNumber, eMemo})
        UpperCaseVhcRecordEdit(e);
    buildSummary();
}

// Builds the read-only panel for the selected row. Each edit is stored under its dataset column,
// so RowChanged can fill them in one loop, and a new plain text field needs only an entry in this
// list.
void TfrmVhcCompensationFrame::buildSummary()
{
    pSummary = new QWidget(this);
    pSummary->setObjectName(QStringLiteral("pSummary"));
    auto *grid = new QGridLayout(pSummary);
    grid->setContentsMargins(0, 0, 0, 0);
    struct Field
    {
        const char *column;
        int id;
        const char *caption;
    };
    QList<Field> fields = {{"COMP_VHC_OWN_ORDER_NUMBER", 1010290, "Rendelési szám"},
                           {"COMP_VHC_BRAND", 2205715, "Gyártmány"},
                           {"COMP_VHC_MODEL", 2205716, "Modell"},
                           {"COMP_VHC_TYPE", 2205717, "Felszereltség"},
                           {"COMP_VHC_DESIGN", 2205718, "Kivitel"},
                           {"COMP_VHC_MOTORTYPE", 2205719, "Motortípus"},
                           {"COMP_VHC_FUEL_DESC", 2205720, "Üzemanyag"},
                           {"COMP_VHC_COLOR", 2205721, "Szín"},
                           {"COMP_VHC_PRODUCT_DATE", 2205722, "Gyártási év"},
                           {"COMP_VHC_FIRST_INSTALL_DATE", 2205723, "Első forg.hely."},
                           {"COMP_VHC_TACHOMETER_STATE", 2205724, "Futott kilométer"},
                           {"COMP_VHC_NUMBER_OF_OWNER", 2205725, "Tulaj. száma"},
                           {"COMP_VHC_LIC_PLATE_NUM", 2205726, "Rendszám"},
                           {"COMP_VHC_VIN_NUMBER", 2205727, "Alvázszám"},
                           {"COMP_VHC_MOTOR_SERIAL", 2205728, "Motorszám"}};
    // The amounts come from the shared table, so the panel shows the same ones under the same
    // captions as the dialog.
    for (const TVhcCompensationAmount &a : VhcCompensationAmounts())
        fields.append({a.column, a.captionId, a.caption});
    fields.append({"FINANCIER_NAME", 2205732, "Finanszírozó"});
    fields.append({"DISCOUNT_VALIDITY_DATE", 2205733, "Diszkontálás érv."});
    // Four label-value pairs a row keep the panel low enough for the screen.
    int at = 0;
    for (const Field &f : fields) {
        auto *edit = new QLineEdit(pSummary);
        edit->setObjectName(QStringLiteral("eSummary_") + QLatin1String(f.column));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        auto *label = new QLabel(VhcRecordText(f.id, f.caption), pSummary);
        // A pair takes two grid columns. The sixth field, with at = 5, lands in row 1 with its
        // label in column 2 and its value in column 3.
        grid->addWidget(label, at / 4, (at % 4) * 2);
        grid->addWidget(edit, at / 4, (at % 4) * 2 + 1);
        summaryFields.insert(QLatin1String(f.column), edit);
        ++at;
    }
    auto *credit = new QGroupBox(VhcRecordText(2205729, "Tartozás"), pSummary);
    credit->setObjectName(QStringLiteral("grpbSummaryCredit"));
    auto *h = new QHBoxLayout(credit);
    h->setContentsMargins(4, 0, 4, 0);
    rbSummaryCreditYES = new QRadioButton(VhcRecordText(2205730, "Igen"), credit);
    rbSummaryCreditNO = new QRadioButton(VhcRecordText(2205731, "Nem"), credit);
    h->addWidget(rbSummaryCreditYES);
    h->addWidget(rbSummaryCreditNO);
    // Disabled as a whole because the two buttons only display the stored answer.
    credit->setEnabled(false);
    // After the loop the counter points at the next free slot, where the group covers both the
    // label and the value column.
    grid->addWidget(credit, at / 4, (at % 4) * 2, 1, 2);
    // The panel goes directly below the result grid. The frame's layout has to be a vertical box
    // that contains tvSearch, as the cast result is used without a test.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    layout->insertWidget(layout->indexOf(tvSearch) + 1, pSummary);
}

// Sets the vehicle kind and the starting filters before FinishCreate, so the frame is complete
// when it is placed on the panel. A search starts limited to the current user and without the
// summary; a deal's list shows the summary and has no user filter preset.
TfrmVhcCompensationFrame *TfrmVhcCompensationFrame::CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind,
                                                                ChangeCallback onChange, bool searchMode,
                                                                bool canInsert, bool canEdit,
                                                                TZRpcClientDBSession *session)
{
    auto *f = new TfrmVhcCompensationFrame(owner, session, std::move(onChange));
    f->VehicleKind = vehicleKind;
    f->deCompensatedDateFrom->SetDate(NoDate);
    f->deCompensatedDateTo->SetDate(NoDate);
    if (searchMode) {
        f->cmbeUser->setText(VhcRecordUserName());
        f->cmbeUser->SetCustomValue(VhcRecordUserId());
    }
    f->pSummary->setVisible(!searchMode);
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

void TfrmVhcCompensationFrame::LoadForDeal(const QString &basicDataId, const QString &orderNo,
                                           const QString &motorSerial, bool canInsert, bool canEdit)
{
    // The engine number is taken over only while the frame is visible. EditRecord later hands it
    // to the dialog of a new record.
    if (isVisible())
        MotorSerial = motorSerial;
    LoadDeal(cmbeOwnOrderNo, basicDataId, orderNo, canInsert, canEdit);
}

// Takes a snapshot of all filters, so that building the query needs no access to the widgets.
// Captions and typed texts travel along with the values because the query also comes with a
// readable description of the criteria.
TVhcCompensationCriteria TfrmVhcCompensationFrame::Criteria() const
{
    const auto captionOf = [this](QWidget *control) {
        return VhcRecordCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName()));
    };
    TVhcCompensationCriteria c;
    c.searchMode = SearchMode;
    c.language = ZizLanguageId();
    c.orderNoCaption = captionOf(cmbeOwnOrderNo);
    c.orderNo = cmbeOwnOrderNo->text();
    // Lookup filters pass both the text and the key, which leaves it to the query builder to tell
    // a typed text from a chosen record.
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.vinCaption = captionOf(eVinNumber);
    c.vin = eVinNumber->text();
    c.motorSerialCaption = captionOf(eMotorSerialNumber);
    c.motorSerial = eMotorSerialNumber->text();
    c.memoCaption = captionOf(eMemo);
    c.memo = eMemo->text();
    c.userCaption = captionOf(cmbeUser);
    c.userText = cmbeUser->text();
    c.userId = cmbeUser->CustomValue().toInt();
    c.compensatedCaption = captionOf(cmbeCompensatedVehicle);
    c.compensatedText = cmbeCompensatedVehicle->text();
    c.compensatedKey = cmbeCompensatedVehicle->CustomValue().toString();
    c.deletedToo = cbDeletedToo->isChecked();
    // Removes the ampersand that marks the keyboard shortcut, which would otherwise show up in the
    // description.
    c.deletedTooCaption = cbDeletedToo->text().remove(QLatin1Char('&'));
    c.dateCaption = VhcRecordText(2205714, "Beszámítás dátum");
    c.dateFrom = VhcRecordDate(deCompensatedDateFrom);
    c.dateTo = VhcRecordDate(deCompensatedDateTo);
    c.dateFromText = deCompensatedDateFrom->text();
    c.dateToText = deCompensatedDateTo->text();
    return c;
}

// Builds the query from the filters and the chosen columns. It also keeps the description as a
// side effect, so the displayed criteria belong to the query built last.
TVhcRecordQuery TfrmVhcCompensationFrame::SearchQuery() const
{
    TVhcRecordQuery q = BuildVhcCompensationSearch(Criteria(), ChosenFields());
    CriteriaText = q.description;
    return q;
}

// Leaves the common steps to the base class and supplies what is special here: the deal's vehicle
// field, its engine number and the function that opens the dialog.
bool TfrmVhcCompensationFrame::EditRecord(int mode, int &id)
{
    // The deal's vehicle goes with a new trade-in only.
    return EditDealRecord(mode, id, mode == 0 ? cmbeOwnOrderNo : nullptr, MotorSerial, EditVhcCompensation);
}

// An absent column gives an empty name instead of failing.
QString TfrmVhcCompensationFrame::RowName() const
{
    TField *f = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    return f ? f->AsString() : QString();
}

QStringList TfrmVhcCompensationFrame::DefaultFields() const
{
    return VhcCompensationDefaultColumns(SearchMode);
}

// Resets the filters to a usable start, not to blank: the user filter returns to the current user.
// An order number locked to a deal is kept, as clearing it would detach the list from that deal.
void TfrmVhcCompensationFrame::ClearMemberFilters()
{
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eVinNumber, eMotorSerialNumber, eMemo})
        e->clear();
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
    // -1 stands for no preset, so a search saved after this brings back no date range.
    DatePreset = -1;
    deCompensatedDateFrom->SetDate(NoDate);
    deCompensatedDateTo->SetDate(NoDate);
    // The vehicle taken in stays as it was.
}

// The numbers are the slots of a saved search and have to match those in ApplyMemberCriteria.
// Changing one would make searches saved earlier load into the wrong filter. Text and key of a
// lookup use separate slots, such as 1 and 2 for the order number.
void TfrmVhcCompensationFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eVinNumber->text());
    save.add_str(4, eMotorSerialNumber->text());
    save.add_str(5, eMemo->text());
    save.add_str(8, cmbeUser->text());
    save.add_int(9, cmbeUser->CustomValue().toInt());
    save.add_str(10, cmbeCompensatedVehicle->text());
    save.add_str(11, cmbeCompensatedVehicle->CustomValue().toString());
    // Only the number of the preset is saved, so a relative range is worked out afresh when the
    // search is loaded.
    save.add_int(101, DatePreset);
}

// Reads the slots written by SaveMemberCriteria. Each key is set after its text, so the pair is
// restored together.
void TfrmVhcCompensationFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    // A saved search must not replace the order number of the deal the list is locked to.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eVinNumber);
    load.load_edit(4, eMotorSerialNumber);
    load.load_edit(5, eMemo);
    load.load_comboedit(8, cmbeUser);
    cmbeUser->SetCustomValue(load.get_int(9, -1));
    load.load_comboedit(10, cmbeCompensatedVehicle);
    cmbeCompensatedVehicle->SetCustomValue(load.get_str(11));
    DatePreset = load.get_int(101, -1);
    // The dates are not kept: a preset gives them again.
    if (DatePreset >= 0)
        ApplyDateIntervalPreset(deCompensatedDateFrom, deCompensatedDateTo, DatePreset);
}

// Fills the summary from the current row and formats by column name. With no row the plain fields
// and dates become empty, while amounts, the kilometre reading and the number of owners show zero,
// because an invalid value converts to 0.
void TfrmVhcCompensationFrame::RowChanged()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    for (auto it = summaryFields.cbegin(); it != summaryFields.cend(); ++it) {
        TField *f = any ? mdSearch->FindField(it.key()) : nullptr;
        const QVariant v = f ? f->Value() : QVariant();
        QString shown = v.toString();
        bool isAmount = false;
        // Amount columns are recognised through the shared table, so an amount added there is
        // formatted with two decimals without a change here.
        for (const TVhcCompensationAmount &a : VhcCompensationAmounts())
            isAmount = isAmount || it.key() == QLatin1String(a.column);
        if (isAmount)
            shown = qiro::AmountText(v.toDouble(), 2);
        else if (it.key() == u"COMP_VHC_TACHOMETER_STATE" || it.key() == u"COMP_VHC_NUMBER_OF_OWNER")
            shown = QString::number(v.toLongLong());
        else if (it.key() == u"COMP_VHC_PRODUCT_DATE")
            // Only the year of "2019.05" or a date.
            shown = shown.left(4);
        else if (it.key() == u"COMP_VHC_FIRST_INSTALL_DATE" || it.key() == u"DISCOUNT_VALIDITY_DATE")
            shown = cmDate(v).isValid() ? qiro::ShortDateText(cmDate(v)) : QString();
        it.value()->setText(shown);
    }
    // Any value other than "Y" or "N", and an empty list, has to leave both buttons off.
    // Exclusivity is lifted meanwhile, or the button checked for the previous row would stay
    // checked.
    TField *indicator = any ? mdSearch->FindField(QStringLiteral("CREDIT_INDICATOR")) : nullptr;
    const QString debt = indicator ? indicator->AsString() : QString();
    for (QRadioButton *b : {rbSummaryCreditYES, rbSummaryCreditNO})
        b->setAutoExclusive(false);
    rbSummaryCreditYES->setChecked(debt == u"Y");
    rbSummaryCreditNO->setChecked(debt == u"N");
    for (QRadioButton *b : {rbSummaryCreditYES, rbSummaryCreditNO})
        b->setAutoExclusive(true);
}

// A search window starts in the engine number filter, provided the filter panel is shown and the
// field can be used.
void TfrmVhcCompensationFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

// Opens the chooser that fits the field. For the order number it looks among the frame's own
// vehicle kind, for the vehicle taken in always among kind 2. Text and key change only when
// something was chosen, and the result list is reset after either kind of lookup.
void TfrmVhcCompensationFrame::filterLookup(TZComboEdit *edit)
{
    if (edit == cmbeOwnOrderNo || edit == cmbeCompensatedVehicle) {
        QString order = edit->text(), key;
        if (ChooseVhcRecordFilterVehicle(edit == cmbeOwnOrderNo ? VehicleKind : 2, order, key)) {
            edit->setText(order);
            edit->SetCustomValue(key);
        }
    } else if (edit == cmbeUser) {
        ChooseVhcRecordUser(edit);
    }
    ResetResult();
}

// Empties the id list first, so a caller never sees its old ids after a false result. The frame is
// created in search mode without a panel of its own, and RunVhcRecordChooser takes it from there.
bool ChooseVhcCompensations(const TVhcCompensationChooser &request, QStringList &ids)
{
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    return RunVhcRecordChooser(request, TfrmVhcCompensationFrame::CreateFrame(request.owner, nullptr, request.vehicleKind,
                                                                             request.onChange, true, request.canInsert,
                                                                             request.canEdit), ids);
}

// Opens the same chooser just for browsing, so the chosen ids are dropped.
void ShowVhcCompensationsOfKind(int vehicleKind)
{
    QStringList ids;
    ChooseVhcCompensations(VhcRecordSearchWindow(vehicleKind), ids);
}

// Uses kind 1, the one whose key write_data sends as pNCAR_BASIC_DATA_ID.
void ShowVhcCompensations()
{
    ShowVhcCompensationsOfKind(1);
}
