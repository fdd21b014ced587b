/*
 * Lets users record, search and print test drives of vehicles. One entry function runs a modal
 * dialog that fills itself from a request or a stored row, checks the input, calls an insert or
 * update procedure and may then print a certificate. The list frame turns its filter edits into a
 * query, and hands the same link edits on as the starting values of a new drive. A deal or
 * negotiation can preset those links, and they are then locked against change. Most lookup edits
 * carry two values, a visible text and a hidden key, and the saved record takes its links from the
 * keys. The report window prints or reprints the documents of a single drive by its id.
 */
#include "vehiclesales/records/vhctestdrive.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/dot/dotproviders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

using namespace qiro::vhcrecords;

namespace {

// Reads as false while there is no data module, so a feature that hangs on a parameter stays off
// then instead of failing.
bool tdFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// "VIN type" as the vehicle fields show it beside the plate.
QString tdVehicleDescription(const QString &vin, const QString &typeDesc)
{
    // Trimming drops the joining space when one part is missing: an empty VIN with type "Combi"
    // gives "Combi", and two empty parts give an empty text.
    return (vin + QLatin1Char(' ') + typeDesc).trimmed();
}

// The vehicle of the register's car id: plate, key, VIN, type; empty when none.
QVariantMap tdCarById(int carId)
{
    return qiro::masterdata::RegisterQueryRow(
        QStringLiteral("SELECT CAR_GUID, LIC_PLATE_NUM, VIN_NUMBER, CARTYPE_DESC FROM CAR WHERE CAR_ID = :pcarid"),
        {{QStringLiteral("pcarid"), carId}});
}

// The typed text goes in as the plate to look for. What the search writes back into the local
// variables is dropped; callers use just the returned id, take a value above 0 as a choice, and
// read the vehicle again through tdCarById.
int tdChooseCar(const QString &typed)
{
    QString vin, plate = typed.trimmed(), spare, guid;
    return ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, false, false);
}

// The order-number search of the kind (1 new, 2 used) into the field.
void tdChooseOrder(TZComboEdit *edit, int vehicleKind)
{
    // The search works on local copies, so a cancelled one leaves both the text and the key of the
    // field as they were. The engine number is asked for by the signature but has no use here.
    QString order = edit->text(), motor, key;
    if (!ChooseVhcRecordVehicle(vehicleKind, order, motor, key))
        return;
    edit->setText(order);
    edit->SetCustomValue(key);
}

// The field changes only when another negotiation is picked. Text and key are then written
// together, so the number shown and the id that is saved belong to the same negotiation.
void tdChooseNegotiation(TZComboEdit *edit)
{
    int id = edit->CustomValue().toInt();
    const int current = id;
    QString guid, serial = edit->text();
    if (ChooseVhcNegotiation(edit->window(), 0, id, guid, serial) && id != current) {
        edit->setText(serial);
        edit->SetCustomValue(id);
    }
}

// Only the key is written here; the edit itself is passed to the partner search. A cancelled
// search or an id of 0 or less keeps the former driver key.
void tdChooseDriver(TZComboEdit *edit)
{
    int id = edit->CustomValue().toInt();
    if (ChooseCustomer(id, edit, nullptr, nullptr) && id > 0)
        edit->SetCustomValue(id);
}

} // namespace

// --- The dialog ---

TfrmVhcTestDriveInsUpd::TfrmVhcTestDriveInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcTestDriveInsUpd"));
    setWindowTitle(VhcRecordText(2205652, "Jármű tesztvezetés"));
    pEdit = new QWidget(this);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    auto *form = new QFormLayout(pEdit);
    // The last argument gives the empty key its type. Vehicles and orders have text keys and start
    // from an empty string, while driver, user and negotiation have integer keys and start from 0.
    // The emptiness tests further down rely on this difference.
    cmbeTestVehicle = MakeVhcRecordCombo(pEdit, "cmbeTestVehicle", QString());
    ebTestVehicleCarTypeDesc = new QLineEdit(pEdit);
    ebTestVehicleCarTypeDesc->setObjectName(QStringLiteral("ebTestVehicleCarTypeDesc"));
    ebTestVehicleCarTypeDesc->setReadOnly(true);
    ebDemoLicensePlateNumber = new TZEdit(pEdit);
    ebDemoLicensePlateNumber->setObjectName(QStringLiteral("ebDemoLicensePlateNumber"));
    ebDemoLicensePlateNumber->setMaxLength(10);
    cmbeTestDriver = MakeVhcRecordCombo(pEdit, "cmbeTestDriver", 0);
    deTestDriveDate = new TZDateEdit(pEdit);
    deTestDriveDate->setObjectName(QStringLiteral("deTestDriveDate"));
    cmbeUser = MakeVhcRecordCombo(pEdit, "cmbeUser", 0);
    mMemo = new QPlainTextEdit(pEdit);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    qiro::masterdata::LimitMemoLength(mMemo, 2000);
    // This marks the edits as required; the refusal to save comes from the separate tests in
    // write_data, so a change to the set of required fields has to be made in both places.
    for (TZComboEdit *e : {cmbeTestVehicle, cmbeTestDriver, cmbeUser})
        e->Required()->SetRequired(true);
    deTestDriveDate->Required()->SetRequired(true);

    auto *vehicle = new QWidget(pEdit);
    auto *vh = new QHBoxLayout(vehicle);
    vh->setContentsMargins(0, 0, 0, 0);
    vh->addWidget(cmbeTestVehicle);
    vh->addWidget(ebTestVehicleCarTypeDesc, 1);
    lTestVehicle = new QLabel(VhcRecordText(2205656, "Tesztjármű"), pEdit);
    form->addRow(lTestVehicle, vehicle);
    form->addRow(VhcRecordText(4000071, "Próba rendszám"), ebDemoLicensePlateNumber);
    lTestDriver = new QLabel(VhcRecordText(2205657, "Tesztvezető"), pEdit);
    form->addRow(lTestDriver, cmbeTestDriver);
    lTestDriveDate = new QLabel(VhcRecordText(2205658, "Dátum"), pEdit);
    form->addRow(lTestDriveDate, deTestDriveDate);
    lUser = new QLabel(VhcRecordText(2205037, "Ügyintéző"), pEdit);
    form->addRow(lUser, cmbeUser);
    form->addRow(VhcRecordText(1000157, "Megjegy&zés"), mMemo);

    grpbLink = new QGroupBox(VhcRecordText(4000166, "Kapcsolódó ügylet adatok"), pEdit);
    grpbLink->setObjectName(QStringLiteral("grpbLink"));
    auto *links = new QFormLayout(grpbLink);
    cmbeNcarOrderNo = MakeVhcRecordCombo(grpbLink, "cmbeNcarOrderNo", QString());
    cmbeUcarOrderNo = MakeVhcRecordCombo(grpbLink, "cmbeUcarOrderNo", QString());
    cmbeVhcNegotiationNumber = MakeVhcRecordCombo(grpbLink, "cmbeVhcNegotiationNumber", 0);
    links->addRow(VhcRecordText(4000062, "Új jármű rendelésszám"), cmbeNcarOrderNo);
    links->addRow(VhcRecordText(4000063, "Használt jármű rendelésszám"), cmbeUcarOrderNo);
    lVhcNegotiationNumber = new QLabel(VhcRecordText(4000064, "Tárgyalási napló szám"), grpbLink);
    links->addRow(lVhcNegotiationNumber, cmbeVhcNegotiationNumber);
    // Switching negotiations off hides the label and the edit but does not empty them. A
    // negotiation id that came with the request or the stored row is still held by the hidden edit
    // and is written back on save.
    const bool negotiations = tdFlag("vhc_negotiation_enabled");
    lVhcNegotiationNumber->setVisible(negotiations);
    cmbeVhcNegotiationNumber->setVisible(negotiations);
    form->addRow(grpbLink);
    btnReports = new QPushButton(VhcRecordText(4000066, "Riportok"), pEdit);
    btnReports->setObjectName(QStringLiteral("btnReports"));
    // Without this the button could become the dialog's default one, and Enter in an edit would
    // open the reports instead of accepting the dialog.
    btnReports->setAutoDefault(false);
    form->addRow(QString(), btnReports);
    // The constructor creates no OK or Cancel button before this point, so the call has to stay
    // ahead of the lines that name and connect them.
    qiro::masterdata::LayOutEditDialog(this, pEdit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(620, 560);

    WireVhcRecordCombo(cmbeNcarOrderNo, [this] { tdChooseOrder(cmbeNcarOrderNo, 1); });
    WireVhcRecordCombo(cmbeUcarOrderNo, [this] { tdChooseOrder(cmbeUcarOrderNo, 2); });
    WireVhcRecordCombo(cmbeVhcNegotiationNumber, [this] { tdChooseNegotiation(cmbeVhcNegotiationNumber); });
    WireVhcRecordCombo(cmbeTestDriver, [this] { tdChooseDriver(cmbeTestDriver); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    // Goes through SetTestVehicle rather than writing the edit directly, so that picking a vehicle
    // also refreshes the description, the demo plate rule and the warning about a missing plate. A
    // cancelled search changes nothing.
    WireVhcRecordCombo(cmbeTestVehicle, [this] {
        const int carId = tdChooseCar(cmbeTestVehicle->text());
        if (carId > 0)
            SetTestVehicle(carId);
    });
    // A typed vehicle loses its description with its key.
    connect(cmbeTestVehicle, &QLineEdit::textEdited, this, [this] {
        ebTestVehicleCarTypeDesc->clear();
        // The demo plate is demanded for a known vehicle without a plate. Once the user types, no
        // vehicle is settled, so the demand is lifted until showVehicle decides again.
        ebDemoLicensePlateNumber->Required()->SetRequired(false);
    });
    connect(btnReports, &QPushButton::clicked, this, [this] { ShowVhcTestDriveReports(this, Id); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// Common end of picking a vehicle and loading a record. The demo plate becomes required when there
// is a key but no plate: key "K1" with plate " " requires it, key "K1" with plate "ABC-123" does
// not, and an empty key does not either. It shows no message, so opening an old record stays
// silent.
void TfrmVhcTestDriveInsUpd::showVehicle(const QString &plate, const QString &key, const QString &vin,
                                         const QString &typeDesc)
{
    cmbeTestVehicle->setText(plate);
    cmbeTestVehicle->SetCustomValue(key);
    ebTestVehicleCarTypeDesc->setText(tdVehicleDescription(vin, typeDesc));
    ebDemoLicensePlateNumber->Required()->SetRequired(!key.isEmpty() && plate.trimmed().isEmpty());
}

// When the register has no row for the id, the missing values read as empty texts: the vehicle
// edit, its key and the description are cleared, and the warning below is skipped because it needs
// a key.
void TfrmVhcTestDriveInsUpd::SetTestVehicle(int carId)
{
    const QVariantMap car = tdCarById(carId);
    showVehicle(car.value(QStringLiteral("LIC_PLATE_NUM")).toString(), car.value(QStringLiteral("CAR_GUID")).toString(),
                car.value(QStringLiteral("VIN_NUMBER")).toString(), car.value(QStringLiteral("CARTYPE_DESC")).toString());
    // A vehicle without a plate drives under a demo plate.
    if (!cmbeTestVehicle->CustomValue().toString().isEmpty() && cmbeTestVehicle->text().trimmed().isEmpty() &&
        ebDemoLicensePlateNumber->text().trimmed().isEmpty()) {
        // This is just a reminder and the vehicle stays chosen; write_data repeats the test with
        // the same text and refuses to save until a demo plate is entered.
        AppMessageDlg(VhcRecordText(4000073, "A választott tesztjárműnek nincs rendszáma, kérjük állítsa be a \"Próba "
                                      "rendszám\" mezőt!"),
                      mtWarning, mbOK);
        if (ebDemoLicensePlateNumber->isEnabled())
            ebDemoLicensePlateNumber->setFocus();
    }
}

// Mode 0 is a new drive, 1 a change and 2 a view. The order of the steps matters: the fields are
// filled first, then the links are locked by what the fields hold, and the view mode comes last
// because it disables whatever the link step has just enabled.
void TfrmVhcTestDriveInsUpd::Prepare(const TVhcTestDriveEdit &request)
{
    Id = request.id;
    Mode = request.mode;
    const int captionId = Mode == 0 ? 2205653 : Mode == 1 ? 2205654 : 2205655;
    setWindowTitle(VhcRecordText(captionId, "Jármű tesztvezetés"));
    // Reports are looked up by the drive's id, so a drive that is not saved yet has nothing to
    // offer.
    btnReports->setVisible(Id != 0);
    // The id decides where the values come from, not the mode. With an id the stored row fills the
    // dialog and the links, driver and names in the request are ignored.
    if (Id != 0) {
        loadRecord();
    } else {
        cmbeNcarOrderNo->setText(request.ncarOrderNo);
        cmbeNcarOrderNo->SetCustomValue(request.ncarKey);
        cmbeUcarOrderNo->setText(request.ucarOrderNo);
        cmbeUcarOrderNo->SetCustomValue(request.ucarKey);
        cmbeVhcNegotiationNumber->setText(request.negotiationSerial);
        cmbeVhcNegotiationNumber->SetCustomValue(request.negotiationId);
        cmbeTestDriver->setText(request.testDriverName);
        cmbeTestDriver->SetCustomValue(request.testDriverId);
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
        // The day comes from the server, so a wrong clock on the workstation does not matter. The
        // time is cut to midnight, the same form in which write_data stores the day.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            SetVhcRecordDate(deTestDriveDate, QDateTime(dm->GetServerDateTime().date(), QTime(0, 0)));
    }
    // From a deal or a negotiation the links stay theirs.
    if (!request.searchMode) {
        // One filled key is enough to lock all three links. A drive opened from a new vehicle
        // order, for example, cannot be given a used vehicle order or a negotiation as well. With
        // no key at all the three stay open, and a search window skips this step altogether.
        const bool linked = !cmbeNcarOrderNo->CustomValue().toString().isEmpty() ||
                            !cmbeUcarOrderNo->CustomValue().toString().isEmpty() ||
                            cmbeVhcNegotiationNumber->CustomValue().toInt() != 0;
        for (QWidget *w : {cmbeNcarOrderNo, cmbeUcarOrderNo, cmbeVhcNegotiationNumber})
            SoftEnableControl(!linked, w);
    }
    if (Mode == 2) {
        // The report button lies on the same panel and is disabled along with the rest, which is
        // why it has to be enabled again afterwards.
        SoftEnableChildren(false, pEdit);
        // The documents of a drive shown stay at hand.
        btnReports->setEnabled(true);
    }
}

// If the query returns no row, each value reads as null and the dialog ends up with empty texts
// and zero ids, which write_data then refuses as missing.
void TfrmVhcTestDriveInsUpd::loadRecord()
{
    const TVhcRecordQuery q = BuildVhcTestDriveRecord(Id);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    const auto value = [&row](const char *name) { return row.value(QLatin1String(name)); };
    cmbeNcarOrderNo->setText(value("NCAR_OWN_ORDER_NUMBER").toString());
    cmbeNcarOrderNo->SetCustomValue(value("NCAR_BASIC_DATA_ID").toString());
    cmbeUcarOrderNo->setText(value("UCAR_OWN_ORDER_NUMBER").toString());
    cmbeUcarOrderNo->SetCustomValue(value("UCAR_BASIC_DATA_ID").toString());
    cmbeVhcNegotiationNumber->setText(value("VHC_NEGOTIATION_NUMBER").toString());
    cmbeVhcNegotiationNumber->SetCustomValue(value("VHC_NEGOTIATION_ID").toInt());
    cmbeUser->setText(value("USR_NAME").toString());
    cmbeUser->SetCustomValue(value("USR_ID").toInt());
    cmbeTestDriver->setText(value("TEST_DRIVER_NAME").toString());
    cmbeTestDriver->SetCustomValue(value("TEST_DRIVER_ID").toInt());
    SetVhcRecordDate(deTestDriveDate, value("TEST_DRIVE_DATE"));
    mMemo->setPlainText(value("MEMO").toString());
    ebDemoLicensePlateNumber->setText(value("DEMO_LICENSE_PLATE_NUMBER").toString());
    // The vehicle comes from the columns of the record's own query, so no second register lookup
    // is made. Using showVehicle also sets the demo plate rule for the loaded vehicle.
    showVehicle(value("TEST_CAR_LIC_PLATE_NUM").toString(), value("TEST_CAR_CAR_GUID").toString(),
                value("TEST_CAR_VIN_NUMBER").toString(), value("TEST_CAR_CARTYPE_DESC").toString());
}

// The two lists run in parallel: the code at a position belongs to the setting at the same
// position. They must be filled together, and the partner check receives them along with the
// driver's id and the caption for its messages.
bool TfrmVhcTestDriveInsUpd::CheckTestDriverData()
{
    QList<int> codes;
    QStringList settings;
    for (const auto &[code, setting] : VhcTestDriverFields()) {
        codes << code;
        settings << QLatin1String(setting);
    }
    return checkCustomerRequiredFields(cmbeTestDriver->CustomValue().toInt(), codes, settings,
                                       VhcRecordText(4000311, "Tesztvezető partner"));
}

// Runs every listed vehicle field through the common check, which collects the captions of missing
// values in two lists. A required one stops the save; recommended ones let the user decide. The
// vehicle is read afresh by its key, so data completed in the register meanwhile counts.
bool TfrmVhcTestDriveInsUpd::CheckTestVehicleData()
{
    const TVhcRecordQuery q = BuildVhcTestVehicleData(cmbeTestVehicle->CustomValue().toString());
    const QVariantMap car = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    QStringList recommended, required;
    for (const TVhcTestVehicleField &f : VhcTestVehicleFields())
        CheckRequiredValue(recommended, required, VhcRecordText(f.captionId, f.caption), QLatin1String(f.parameter), nullptr,
                           nullptr, car.value(QLatin1String(f.value)).toString().trimmed());
    const QString newLine = QStringLiteral("\r\n");
    // Required fields are judged first. If both lists have entries, the user sees the refusal and
    // is not asked about the recommended ones.
    if (!required.isEmpty()) {
        AppMessageDlg(FormatB(VhcRecordText(4000164, "FIGYELEM! Az alábbi tesztjármű adatok hiányoznak:%b%b%s%b%bFelírás "
                                              "nem lehetséges!"),
                              {required.join(newLine)}),
                      mtWarning, mbOK);
        return false;
    }
    if (!recommended.isEmpty())
        return AppMessageDlg(FormatB(VhcRecordText(4000165, "FIGYELEM! Az alábbi tesztjármű adatok hiányoznak:%b%b%s%b%bEnnek "
                                                     "ellenére folytatja a műveletet?"),
                                     {recommended.join(newLine)}),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    return true;
}

// Stops at the first failed check, so the user gets one message at a time. The plain field tests
// use what the dialog holds; the driver and vehicle checks need the keys those tests have proved
// to be present. Nothing is written before the last check has passed.
bool TfrmVhcTestDriveInsUpd::write_data()
{
    // Returns false so that a check can show its message, move the focus and leave write_data in
    // one statement. A disabled edit is not focused.
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    const QString required = VhcRecordText(2205198, "%s kötelező!");
    // Puts the label's caption into the message, so "%s kötelező!" with the caption "Dátum"
    // becomes "Dátum kötelező!". The member text itself stays unchanged, as the replacement works
    // on a copy.
    const auto missing = [&required](const QLabel *label) {
        return QString(required).replace(QStringLiteral("%s"), VhcRecordCaption(label));
    };
    // Both halves are tested: an id whose visible name was blanked is refused, and so is a typed
    // name without an id. The driver below follows the same rule.
    const int user = cmbeUser->CustomValue().toInt();
    if (user == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(missing(lUser), cmbeUser);
    // Here the key alone is tested, because an empty text is valid for a vehicle without a plate;
    // the next check then asks for a demo plate instead.
    const QString car = cmbeTestVehicle->CustomValue().toString();
    if (car.isEmpty())
        return refuse(missing(lTestVehicle), cmbeTestVehicle);
    if (cmbeTestVehicle->text().trimmed().isEmpty() && ebDemoLicensePlateNumber->text().trimmed().isEmpty())
        return refuse(VhcRecordText(4000073, "A választott tesztjárműnek nincs rendszáma, kérjük állítsa be a \"Próba "
                                      "rendszám\" mezőt!"),
                      ebDemoLicensePlateNumber);
    const int driver = cmbeTestDriver->CustomValue().toInt();
    if (driver == 0 || cmbeTestDriver->text().trimmed().isEmpty())
        return refuse(missing(lTestDriver), cmbeTestDriver);
    if (!CheckTestDriverData())
        return false;
    const QDate day = VhcRecordDate(deTestDriveDate);
    if (!day.isValid())
        return refuse(missing(lTestDriveDate), deTestDriveDate);
    // This comes last because it may ask a question. The user is asked to go on despite missing
    // data only when nothing else can still refuse the drive.
    if (!CheckTestVehicleData())
        return false;
    // An empty link key must reach the database as null, meaning no link, and not as an empty
    // text. The negotiation gets the same treatment for 0.
    const auto textOrNull = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const int negotiation = cmbeVhcNegotiationNumber->CustomValue().toInt();
    QList<QPair<QString, QVariant>> params;
    // Only a change sends the id; for a new drive the procedure hands it back in the output value
    // of the same name.
    if (Mode == 1)
        params.append({QStringLiteral("pID"), Id});
    params.append({QStringLiteral("pNCAR_BASIC_DATA_ID"), textOrNull(cmbeNcarOrderNo->CustomValue().toString())});
    params.append({QStringLiteral("pUCAR_BASIC_DATA_ID"), textOrNull(cmbeUcarOrderNo->CustomValue().toString())});
    params.append({QStringLiteral("pVHC_NEGOTIATION_ID"),
                   negotiation == 0 ? QVariant() : QVariant(QString::number(negotiation))});
    params.append({QStringLiteral("pCAR_GUID"), car});
    params.append({QStringLiteral("pTEST_DRIVER_ID"), driver});
    params.append({QStringLiteral("pTEST_DRIVE_DATE"), QDateTime(day, QTime(0, 0))});
    params.append({QStringLiteral("pUSR_ID"), user});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    params.append({QStringLiteral("pDEMO_LICENSE_PLATE_NUMBER"), ebDemoLicensePlateNumber->text()});
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_vhc_test_drive") : QStringLiteral("UPDATE_vhc_test_drive"), params,
        {QStringLiteral("pID")});
    if (Mode == 0) {
        // The new id has to be stored before the certificate is made, since the printing works by
        // it, and EditVhcTestDrive later returns it to the caller.
        Id = out.value(QStringLiteral("pID")).toInt();
        if (Id != 0)
            certificate();
    }
    // The result tells about the record alone. A certificate that was declined, switched off or
    // not generated still counts as a successful save.
    return true;
}

// Runs once, right after an insert; a later change of the drive does not offer it again. It does
// nothing unless the parameter allows it and the user agrees. A second parameter chooses the kind,
// 1 when set and 0 otherwise, which is passed on to the template printing.
void TfrmVhcTestDriveInsUpd::certificate()
{
    if (!tdFlag("tdrv_dot_generation"))
        return;
    if (AppMessageDlg(VhcRecordText(4000068, "Valóban elkészíti a jármű tesztvezetés jegyzőkönyvet?"), mtConfirmation,
                      mbYes | mbNo) == mrNo)
        return;
    // The record is saved either way; only the document can fail.
    const int kind = tdFlag("tdrv_dot_sheet_tdrv_certificate") ? 1 : 0;
    if (!PrintTestDriveTemplate(Id, QStringLiteral("tdrv_certificate"),
                                VhcRecordText(4000067, "Jármű tesztvezetés jegyzőkönyv"), kind))
        AppMessageDlg(VhcRecordText(4000069, "Sikertelen sablon generálás!"), mtWarning, mbOK);
}

void TfrmVhcTestDriveInsUpd::btn_OkClick()
{
    // A server error leaves the dialog open and reaches the application's handling.
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// The new id is filled in when the dialog is accepted, for a change as well, where it equals the
// id that came in. After a cancel the request keeps its former value.
bool EditVhcTestDrive(TVhcTestDriveEdit &request)
{
    // A modal dialog needs a parent to stay in front of, so the active window stands in when the
    // caller names none.
    TfrmVhcTestDriveInsUpd dialog(request.owner ? request.owner : QApplication::activeWindow());
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        request.newId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

TfrmVhcTestDriveFrame::TfrmVhcTestDriveFrame(QWidget *owner, TZRpcClientDBSession *session, ChangeCallback onChange)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("vhc_test_drive"), 2205652, QStringLiteral("Jármű tesztvezetés"), 133,
                           QStringLiteral("DELETE_vhc_test_drive"), &VhcTestDriveColumns(), false, true},
                          std::move(onChange))
{
    setObjectName(QStringLiteral("frmVhcTestDriveFrame"));
    // The edit is taken as a reference to the member pointer, so the helper creates the widget and
    // stores it in the frame in one go. Passing the pointer by value would leave the member unset.
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    text(eDemoLicPlateNum, "eDemoLicPlateNum", 4000071, "Próba rendszám");
    text(eLicPlateNum, "eLicPlateNum", 4000072, "Rendszám");
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    text(eMemo, "eMemo", 2205050, "Megjegyzés");
    cmbeTestDriver = MakeVhcRecordCombo(pSearch, "cmbeTestDriver", 0);
    AddFilter(2205657, "Tesztvezető", cmbeTestDriver);
    cmbeUser = MakeVhcRecordCombo(pSearch, "cmbeUser", 0);
    AddFilter(2205037, "Ügyintéző", cmbeUser);
    auto *vehicle = new QWidget(pSearch);
    vehicle->setObjectName(QStringLiteral("pTestVehicle"));
    auto *vh = new QHBoxLayout(vehicle);
    vh->setContentsMargins(0, 0, 0, 0);
    cmbeTestVehicle = MakeVhcRecordCombo(vehicle, "cmbeTestVehicle", QString());
    ebTestVehicleCarTypeDesc = new QLineEdit(vehicle);
    ebTestVehicleCarTypeDesc->setObjectName(QStringLiteral("ebTestVehicleCarTypeDesc"));
    ebTestVehicleCarTypeDesc->setReadOnly(true);
    vh->addWidget(cmbeTestVehicle);
    vh->addWidget(ebTestVehicleCarTypeDesc, 1);
    AddFilter(2205656, "Tesztjármű", vehicle);
    // The two date edits and the preset number belong together: the preset remembers which named
    // interval was chosen, and -1 stands for none.
    AddDateRange(2205658, "Dátum", deTestDriveDateFrom, deTestDriveDateTo, DatePreset);
    dbcSite = new TZDBCheckComboBox(pSearch);
    dbcSite->setObjectName(QStringLiteral("dbcSite"));
    dbcSite->SetName(QStringLiteral("dbcSite"));
    dbcSite->SetKeyField(QStringLiteral("SITE_ID"));
    dbcSite->SetListField(QStringLiteral("SITE_NAME"));
    dbcSite->SetNullValue(-1);
    AddFilter(1000101, "Telephely", dbcSite);
    // A changed filter makes the rows shown out of date, so the result is reset rather than left
    // beside criteria it does not match.
    connect(dbcSite, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ResetResult(); });
    cmbeNcarOrderNo = MakeVhcRecordCombo(pSearch, "cmbeNcarOrderNo", QString());
    AddFilter(4000062, "Új jármű rendelésszám", cmbeNcarOrderNo);
    cmbeUcarOrderNo = MakeVhcRecordCombo(pSearch, "cmbeUcarOrderNo", QString());
    AddFilter(4000063, "Használt jármű rendelésszám", cmbeUcarOrderNo);
    cmbeVhcNegotiationNumber = MakeVhcRecordCombo(pSearch, "cmbeVhcNegotiationNumber", 0);
    QLabel *negotiation = AddFilter(4000064, "Tárgyalási napló szám", cmbeVhcNegotiationNumber);
    const bool negotiations = tdFlag("vhc_negotiation_enabled");
    negotiation->setVisible(negotiations);
    cmbeVhcNegotiationNumber->setVisible(negotiations);
    // The second function tells the wiring when the frame is loading, so that values set by the
    // program can be told from the user's input. The negotiation edit is left out because it has
    // no lookup here and gets its own handler below.
    for (TZComboEdit *e : {cmbeTestDriver, cmbeUser, cmbeTestVehicle, cmbeNcarOrderNo, cmbeUcarOrderNo})
        WireVhcRecordCombo(
            e, [this, e] { filterLookup(e); }, [this] { return Loading(); });
    // The negotiation is typed or handed over: typing forgets the id it came with.
    connect(cmbeVhcNegotiationNumber, &QLineEdit::textEdited, this, [this] {
        cmbeVhcNegotiationNumber->SetCustomValue(0);
        ResetResult();
    });
    connect(cmbeTestVehicle, &QLineEdit::textEdited, this, [this] { ebTestVehicleCarTypeDesc->clear(); });
}

// The filters get their starting values before FinishCreate, which puts the frame into its panel
// and mode. A search window begins with the current user's drives; a frame inside a deal gets no
// user filter, so drives of all users can be listed there.
TfrmVhcTestDriveFrame *TfrmVhcTestDriveFrame::CreateFrame(QWidget *owner, QWidget *panel, ChangeCallback onChange,
                                                          bool searchMode, bool canInsert, bool canEdit,
                                                          TZRpcClientDBSession *session)
{
    auto *f = new TfrmVhcTestDriveFrame(owner, session, std::move(onChange));
    // The lookup module supplies the rows of the site list. Without it the list simply has no
    // source.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        f->dbcSite->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    f->deTestDriveDateFrom->SetDate(NoDate);
    f->deTestDriveDateTo->SetDate(NoDate);
    if (searchMode) {
        f->cmbeUser->setText(VhcRecordUserName());
        f->cmbeUser->SetCustomValue(VhcRecordUserId());
    }
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

// The links are written into the filter edits, which serve twice: Criteria reads them to select
// the drives, and EditRecord copies them into a new one.
void TfrmVhcTestDriveFrame::LoadForDeal(const QString &ncarOrderNo, const QString &ncarKey,
                                        const QString &ucarOrderNo, const QString &ucarKey,
                                        const QString &negotiationSerial, int negotiationId, int testDriverId,
                                        const QString &testDriverName, bool canInsert, bool canEdit)
{
    // The negotiation log hands its drives over while it builds the tab, before the tab
    // is shown: the list keeps them and loads when it is first shown.
    PendingLoad = !isVisible();
    cmbeNcarOrderNo->setText(ncarOrderNo);
    cmbeNcarOrderNo->SetCustomValue(ncarKey);
    cmbeUcarOrderNo->setText(ucarOrderNo);
    cmbeUcarOrderNo->SetCustomValue(ucarKey);
    cmbeVhcNegotiationNumber->setText(negotiationSerial);
    cmbeVhcNegotiationNumber->SetCustomValue(negotiationId);
    // The driver is kept apart from the driver filter. It does not narrow the list; it is just
    // proposed when a drive is added.
    DefaultTestDriverId = testDriverId;
    DefaultTestDriverName = testDriverName;
    CanInsert = canInsert;
    CanEdit = canEdit;
    // A hidden frame leaves the loading to showEvent, which looks at the same flag. If the links
    // are handed over several times before the tab is shown, one load with the latest values is
    // enough.
    if (!PendingLoad)
        LoadResult();
}

// Takes a snapshot of the filters without judging them. Where an edit has both a text and a key,
// such as user, vehicle and negotiation, both are passed on, since the user may have typed a text
// without picking a row.
TVhcTestDriveCriteria TfrmVhcTestDriveFrame::Criteria() const
{
    TVhcTestDriveCriteria c;
    c.searchMode = SearchMode;
    c.language = ZizLanguageId();
    c.demoPlate = eDemoLicPlateNum->text();
    c.plate = eLicPlateNum->text();
    c.vin = eVinNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.memo = eMemo->text();
    c.testDriverId = cmbeTestDriver->CustomValue().toInt();
    c.userText = cmbeUser->text();
    c.userId = cmbeUser->CustomValue().toInt();
    c.vehicleText = cmbeTestVehicle->text();
    c.vehicleKey = cmbeTestVehicle->CustomValue().toString();
    c.deletedToo = cbDeletedToo->isChecked();
    c.dateFrom = VhcRecordDate(deTestDriveDateFrom);
    c.dateTo = VhcRecordDate(deTestDriveDateTo);
    // Adds the id of each checked site; with none checked the list stays empty.
    const qiro::CheckComboOf sites(dbcSite);
    for (int i = 0; i < sites.CheckedCount(); ++i)
        c.sites << sites.CheckedFieldText(i, QStringLiteral("SITE_ID")).toInt();
    c.ncarKey = cmbeNcarOrderNo->CustomValue().toString();
    c.ucarKey = cmbeUcarOrderNo->CustomValue().toString();
    c.negotiationSerial = cmbeVhcNegotiationNumber->text();
    c.negotiationId = cmbeVhcNegotiationNumber->CustomValue().toInt();
    return c;
}

TVhcRecordQuery TfrmVhcTestDriveFrame::SearchQuery() const
{
    return BuildVhcTestDriveSearch(Criteria(), ChosenFields());
}

// Called for a new, changed or viewed row. The caller's id is replaced only after a save, so a
// cancelled dialog leaves it as it was. For an existing row the links sent here have no effect,
// because the dialog reads them from the record.
bool TfrmVhcTestDriveFrame::EditRecord(int mode, int &id)
{
    TVhcTestDriveEdit request;
    request.owner = this;
    request.id = mode == 0 ? 0 : id;
    request.mode = mode;
    request.searchMode = SearchMode;
    request.ncarOrderNo = cmbeNcarOrderNo->text();
    request.ncarKey = cmbeNcarOrderNo->CustomValue().toString();
    request.ucarOrderNo = cmbeUcarOrderNo->text();
    request.ucarKey = cmbeUcarOrderNo->CustomValue().toString();
    request.negotiationSerial = cmbeVhcNegotiationNumber->text();
    // A negative id means no link here and is sent as 0, the value the dialog treats as empty: -1
    // becomes 0, while 42 stays 42.
    request.negotiationId = qMax(0, cmbeVhcNegotiationNumber->CustomValue().toInt());
    request.testDriverId = qMax(0, DefaultTestDriverId);
    request.testDriverName = DefaultTestDriverName;
    const bool saved = EditVhcTestDrive(request);
    if (saved)
        id = request.newId;
    return saved;
}

QString TfrmVhcTestDriveFrame::RowName() const
{
    // The columns of the result depend on the fields chosen, so the plate column may be absent;
    // the row then has an empty name.
    TField *f = mdSearch->FindField(QStringLiteral("INFO_LICENSE_PLATE_NUMBER"));
    return f ? f->AsString() : QString();
}

QStringList TfrmVhcTestDriveFrame::DefaultFields() const
{
    return VhcTestDriveDefaultColumns();
}

// Returns to the state of a fresh search rather than to a blank one: the user filter goes back to
// the current user and all sites are selected.
void TfrmVhcTestDriveFrame::ClearMemberFilters()
{
    for (QLineEdit *e : {eDemoLicPlateNum, eLicPlateNum, eVinNumber, eMotorSerialNumber, eMemo,
                         ebTestVehicleCarTypeDesc})
        e->clear();
    for (TZComboEdit *e : {cmbeTestDriver, cmbeTestVehicle, cmbeNcarOrderNo, cmbeUcarOrderNo,
                           cmbeVhcNegotiationNumber}) {
        // The links a deal handed over stay.
        if (!e->isEnabled() || e->ReadOnly())
            continue;
        e->clear();
        // The empty key keeps the type of its edit, 0 for driver and negotiation and an empty text
        // for vehicle and orders, as when the edits were created.
        e->SetCustomValue(e == cmbeTestDriver || e == cmbeVhcNegotiationNumber ? QVariant(0) : QVariant(QString()));
    }
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
    qiro::CheckComboOf sites(dbcSite);
    SelectAllLookupRows(&sites);
    DatePreset = -1;
    deTestDriveDateFrom->SetDate(NoDate);
    deTestDriveDateTo->SetDate(NoDate);
}

// The numbers identify the values in a saved search, and ApplyMemberCriteria reads them back under
// the same ones. A number that is changed or reused would make searches that users have already
// stored load wrongly. Their order here has no meaning.
void TfrmVhcTestDriveFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(3, eVinNumber->text());
    save.add_str(4, eMotorSerialNumber->text());
    save.add_str(5, eMemo->text());
    save.add_str(61, eDemoLicPlateNum->text());
    save.add_str(62, eLicPlateNum->text());
    save.add_str(6, cmbeTestDriver->text());
    save.add_int(7, cmbeTestDriver->CustomValue().toInt());
    save.add_str(8, cmbeUser->text());
    save.add_int(9, cmbeUser->CustomValue().toInt());
    save.add_str(10, cmbeTestVehicle->text());
    save.add_str(11, cmbeTestVehicle->CustomValue().toString());
    save.add_lookup_keys(20, dbcSite);
    save.add_int(101, DatePreset);
    save.add_str(51, cmbeNcarOrderNo->text());
    save.add_str(52, cmbeNcarOrderNo->CustomValue().toString());
    save.add_str(53, cmbeUcarOrderNo->text());
    save.add_str(54, cmbeUcarOrderNo->CustomValue().toString());
    save.add_str(55, cmbeVhcNegotiationNumber->text());
    save.add_int(56, cmbeVhcNegotiationNumber->CustomValue().toInt());
}

// For each lookup edit the text is loaded first and the key after it, so the key that remains is
// the one saved with that text. A search stored without a key gets 0 or an empty text.
void TfrmVhcTestDriveFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    load.load_edit(3, eVinNumber);
    load.load_edit(4, eMotorSerialNumber);
    load.load_edit(5, eMemo);
    load.load_edit(61, eDemoLicPlateNum);
    load.load_edit(62, eLicPlateNum);
    load.load_comboedit(6, cmbeTestDriver);
    cmbeTestDriver->SetCustomValue(load.get_int(7, 0));
    // The saved user replaces the current one shown by default.
    load.load_comboedit(8, cmbeUser);
    cmbeUser->SetCustomValue(load.get_int(9, 0));
    load.load_comboedit(10, cmbeTestVehicle);
    cmbeTestVehicle->SetCustomValue(load.get_str(11));
    load.load_lookup_selection(20, dbcSite, false);
    DatePreset = load.get_int(101, -1);
    // A preset is stored as a number and worked out again on loading, so an interval that depends
    // on the current day moves along with it. With -1 the date edits are left alone.
    if (DatePreset >= 0)
        ApplyDateIntervalPreset(deTestDriveDateFrom, deTestDriveDateTo, DatePreset);
    // A link locked by a deal wins over the saved search; otherwise loading a stored search could
    // lead the list away from that deal. Both text and key are skipped, so they cannot fall out of
    // step.
    const auto link = [&load](TZComboEdit *edit, int textId, int keyId, bool numeric) {
        if (!edit->isEnabled() || edit->ReadOnly())
            return;
        load.load_comboedit(textId, edit);
        edit->SetCustomValue(numeric ? QVariant(load.get_int(keyId, 0)) : QVariant(load.get_str(keyId)));
    };
    link(cmbeNcarOrderNo, 51, 52, false);
    link(cmbeUcarOrderNo, 53, 54, false);
    link(cmbeVhcNegotiationNumber, 55, 56, true);
}

void TfrmVhcTestDriveFrame::OpenReports(int id)
{
    ShowVhcTestDriveReports(this, id);
}

void TfrmVhcTestDriveFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    if (PendingLoad) {
        // Cleared before loading, so that another show event arriving during the load does not
        // start a second one. Later showings keep the rows already loaded.
        PendingLoad = false;
        LoadResult();
    }
    if (SearchMode && pSearch->isVisible() && eDemoLicPlateNum->isEnabled())
        eDemoLicPlateNum->setFocus();
}

// One handler serves the five lookup edits and finds the right search by comparing pointers. The
// result is reset at the end in every case, also when the search was cancelled.
void TfrmVhcTestDriveFrame::filterLookup(TZComboEdit *edit)
{
    if (edit == cmbeNcarOrderNo) {
        tdChooseOrder(edit, 1);
    } else if (edit == cmbeUcarOrderNo) {
        tdChooseOrder(edit, 2);
    } else if (edit == cmbeTestDriver) {
        tdChooseDriver(edit);
    } else if (edit == cmbeUser) {
        ChooseVhcRecordUser(edit);
    } else if (edit == cmbeTestVehicle) {
        const int carId = tdChooseCar(edit->text());
        // Fills the filter directly, without the dialog's demo plate rule, since searching for a
        // vehicle without a plate is perfectly valid.
        if (carId > 0) {
            const QVariantMap car = tdCarById(carId);
            edit->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
            edit->SetCustomValue(car.value(QStringLiteral("CAR_GUID")).toString());
            ebTestVehicleCarTypeDesc->setText(tdVehicleDescription(car.value(QStringLiteral("VIN_NUMBER")).toString(),
                                                                   car.value(QStringLiteral("CARTYPE_DESC")).toString()));
        }
    }
    ResetResult();
}

// The list of ids is emptied first, so a caller that gets false because the vehicle module is
// unavailable does not find ids from an earlier call.
bool ChooseVhcTestDrives(const TVhcTestDriveChooser &request, QStringList &ids)
{
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    TfrmVhcTestDriveFrame *frame = TfrmVhcTestDriveFrame::CreateFrame(
        request.owner, nullptr, request.onChange, true, request.canInsert, request.canEdit);
    const struct
    {
        TZComboEdit *edit;
        QString text;
        QVariant key;
    } links[] = {{frame->cmbeNcarOrderNo, request.ncarOrderNo, request.ncarKey},
                 {frame->cmbeUcarOrderNo, request.ucarOrderNo, request.ucarKey},
                 {frame->cmbeVhcNegotiationNumber, request.negotiationNumber, request.negotiationId}};
    bool linked = false;
    for (const auto &l : links) {
        // A link counts as given when it has a text or a real key. An empty text with key 0, as an
        // unset negotiation has, is skipped; an empty text with key 17 is taken.
        if (l.text.isEmpty() && (l.key.toString().isEmpty() || l.key.toString() == u"0"))
            continue;
        l.edit->setText(l.text);
        l.edit->SetCustomValue(l.key);
        linked = true;
    }
    // The chooser of a deal lists that deal's drives only.
    if (linked)
        for (const auto &l : links)
            l.edit->SetReadOnly(true);
    return RunVhcRecordChooser(request, frame, ids);
}

void ShowVhcTestDrives()
{
    // The chooser needs a place for the picked ids, but a plain search window has no use for them
    // and drops them.
    QStringList ids;
    ChooseVhcTestDrives(VhcRecordSearchWindow(1), ids);
}

// --- The documents of a drive ---

TfrmVhcTestDriveReport::TfrmVhcTestDriveReport(QWidget *owner, int testDriveId)
    : TfrmVhcRecordReports(
          owner,
          {QStringLiteral("frmVhcTestDriveReport"), 4000065, QStringLiteral("Tesztvezetés riportok"), 5, "STAND_R",
           2204107, "Stand_R", QString(),
           [testDriveId]() -> QPair<QStringList, QList<QPair<QString, QVariant>>> {
               // The drive's id is captured by value, so the functions stay valid after the
               // constructor has returned. It is passed as a bound parameter, and its name must
               // match the one in the condition above.
               return {VhcRecordPrintedSql(QStringLiteral("vhc_test_drive_print_hist"),
                                           QStringLiteral("ph.vhc_test_drive_id = :pVHC_TEST_DRIVE_ID")),
                       {{QStringLiteral("pVHC_TEST_DRIVE_ID"), testDriveId}}};
           },
           [testDriveId](const QString &code, const QString &description, int kind) {
               return PrintTestDriveTemplate(testDriveId, code, description, kind);
           },
           [](int histId, const QString &templateGuid, int kind, const QString &fileName) {
               // A reprint goes by the id of the earlier print in the history, so unlike the first
               // print it does not need the drive's id.
               ReprintTestDriveTemplate(histId, templateGuid, kind, fileName);
           }})
{
}

void ShowVhcTestDriveReports(QWidget *owner, int testDriveId)
{
    TfrmVhcTestDriveReport window(owner, testDriveId);
    // The lists have to be loaded before exec, because that call returns only when the window is
    // closed.
    window.LoadReportLists();
    window.exec();
}
