/*
 * Records where a vehicle is placed and from which day, with a dialog for one record and a
 * searchable list of them. The list turns its filters into criteria and these into a query; for a
 * single record it packs a request that EditNcarLocationHistory passes to the dialog. Prepare must
 * run before the dialog is shown, since the mode it sets decides what is loaded, what can be
 * edited and how the record is written. A record is tied to its vehicle by the deal's key, which
 * travels as the custom value of the order number field, and not by the visible texts.
 */
#include "vehiclesales/records/vhclocationhistory.h"

#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "vehiclesales/records/vhcvehicleplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

using namespace qiro::vhcrecords;

// --- The dialog ---

TfrmNcarLocationHistoryInsUpd::TfrmNcarLocationHistoryInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarLocationHistoryInsUpd"));
    setWindowTitle(VhcRecordText(0, "Gépkocsi elhelyezés adatai"));
    pEdit = new QWidget(this);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    auto *form = new QFormLayout(pEdit);
    ceVIN = MakeVhcRecordCombo(pEdit, "ceVIN", QString());
    ceOrderNo = MakeVhcRecordCombo(pEdit, "ceOrderNo", QString());
    ceMotorSerialNumber = MakeVhcRecordCombo(pEdit, "ceMotorSerialNumber", QString());
    for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
        UpperCaseVhcRecordEdit(e);
    eModel = new QLineEdit(pEdit);
    eModel->setObjectName(QStringLiteral("eModel"));
    eModel->setReadOnly(true);
    cmbeLocation = MakeVhcRecordCombo(pEdit, "cmbeLocation", 0);
    chk_no_partner = new QCheckBox(VhcRecordText(2002590, "Kézzel"), pEdit);
    chk_no_partner->setObjectName(QStringLiteral("chk_no_partner"));
    cmbeLocationAddr = MakeVhcRecordCombo(pEdit, "cmbeLocationAddr", 0);
    deLocationDate = new TZDateEdit(pEdit);
    deLocationDate->setObjectName(QStringLiteral("deLocationDate"));
    // What the save checks stands out while it is empty.
    for (TZCustomMaskEdit *e : std::initializer_list<TZCustomMaskEdit *>{ceOrderNo, cmbeLocation, deLocationDate})
        e->Required()->SetRequired(true);
    form->addRow(VhcRecordText(1004068, "&Alvázszám"), ceVIN);
    form->addRow(VhcRecordText(2204553, "Rendelés szám"), ceOrderNo);
    form->addRow(VhcRecordText(1004066, "Motorszám"), ceMotorSerialNumber);
    form->addRow(VhcRecordText(1000696, "Modell"), eModel);
    auto *line = new QFrame(pEdit);
    line->setFrameShape(QFrame::HLine);
    form->addRow(line);
    // This label and lLocationDate are members because write_data takes the field's name for its
    // refusal from their captions.
    lLocation = new QLabel(VhcRecordText(2002642, "Elhelyezés"), pEdit);
    lLocation->setBuddy(cmbeLocation);
    auto *locationBox = new QWidget(pEdit);
    auto *h = new QHBoxLayout(locationBox);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cmbeLocation, 1);
    h->addWidget(chk_no_partner);
    form->addRow(lLocation, locationBox);
    form->addRow(VhcRecordText(2002559, "Szállítási hely"), cmbeLocationAddr);
    lLocationDate = new QLabel(VhcRecordText(9830004, "Elhelyezés dátum"), pEdit);
    lLocationDate->setBuddy(deLocationDate);
    form->addRow(lLocationDate, deLocationDate);
    // This call supplies btn_Ok and btn_Cancel, so naming and connecting them has to come after
    // it.
    qiro::masterdata::LayOutEditDialog(this, pEdit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(560, 340);
    // All three fields open the same vehicle chooser; e tells it which one the user typed in. It
    // is captured by value because the loop variable is gone when the lambda runs.
    for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
        WireVhcRecordCombo(e, [this, e] { ChooseVhcDialogVehicle(e, ceOrderNo, ceVIN, ceMotorSerialNumber, eModel); });
    // Editability is passed as a function and not as a value, because Mode gets its real value
    // only later, in Prepare.
    place = new TVhcPlaceFields(this, cmbeLocation, chk_no_partner, cmbeLocationAddr, [this] { return Mode != 2; });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

void TfrmNcarLocationHistoryInsUpd::Prepare(const TNcarLocationHistoryEdit &request)
{
    Id = request.id;
    Mode = request.mode;
    m_session = request.session;
    const int captionId = Mode == 0 ? 2002646 : Mode == 1 ? 2002647 : 2002648;
    setWindowTitle(VhcRecordText(captionId, "Gépkocsi elhelyezés adatai"));
    QString key;
    // With an id the stored record is read and the request's vehicle texts are ignored. Without
    // one the dialog starts from the request's vehicle and the current day.
    if (Id != 0) {
        const TVhcRecordQuery q = BuildNcarLocationHistoryRecord(Id);
        // If the query returns no row, value(0) gives an empty map: the fields and the key stay
        // empty, and write_data would refuse to save.
        const QVariantMap r = qiro::masterdata::RegisterQueryRows(q.sql, q.params, m_session).value(0);
        const auto v = [&r](const char *field) { return r.value(QLatin1String(field)); };
        key = v("BASIC_DATA_ID").toString();
        ceOrderNo->setText(v("OWN_ORDER_NUMBER").toString());
        ceMotorSerialNumber->setText(v("MOTOR_SERIAL").toString());
        ceVIN->setText(v("VIN_NUMBER").toString());
        SetVhcRecordDate(deLocationDate, v("LOCATION_DATE"));
        place->load(v("LOCATION_TMP_NAME").toString(), v("LOCATION_NAME").toString(), v("LOCATION").toInt(),
                    v("LOCATION_ADDR_NAME").toString(), v("LOCATION_ADDR").toInt());
    } else {
        key = request.basicDataId;
        ceVIN->setText(request.vin);
        ceOrderNo->setText(request.orderNo);
        ceMotorSerialNumber->setText(request.motorSerial);
        // The day offered is the server's, so a wrong clock on the workstation doesn't matter.
        // Without the data module the date stays empty and the user has to enter it.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            SetVhcRecordDate(deLocationDate, dm->GetServerDateTime());
    }
    // All three fields carry the same key. It also decides the locking below: in a deal's list a
    // field with a key is disabled, while without one it stays open so that a vehicle can still be
    // picked.
    for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
        e->SetCustomValue(key);
    // A deal's list keeps its vehicle.
    if (!request.keepVehicleEditable)
        for (TZComboEdit *e : {ceVIN, ceOrderNo, ceMotorSerialNumber})
            e->setEnabled(e->CustomValue().toString().isEmpty());
}

void TfrmNcarLocationHistoryInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A show event also comes when a hidden dialog is shown again; only the first one may set the
    // focus.
    if (m_shown)
        return;
    m_shown = true;
    // Mode 2 is for viewing: the fields are disabled and the focus goes to the OK button.
    // Otherwise, while no vehicle is known, the user starts in the VIN field, or in the engine
    // number if that already holds a text.
    if (Mode == 2) {
        SoftEnableChildren(false, pEdit);
        btn_Ok->setFocus();
    } else if (ceOrderNo->CustomValue().toString().isEmpty()) {
        (ceMotorSerialNumber->text().isEmpty() ? ceVIN : ceMotorSerialNumber)->setFocus();
    }
}

// Every check comes before the single server call, so a refused record changes nothing. The first
// field that fails gives the message and ends the method.
bool TfrmNcarLocationHistoryInsUpd::write_data()
{
    // Returns false so that each check can refuse in one statement. The focus is moved only to a
    // field that can take it; the order number, for one, is disabled when the deal is fixed.
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        if (focus->isEnabled() && focus->isVisible())
            focus->setFocus();
        return false;
    };
    // Puts the label's caption in place of %s: with the built-in texts, "Elhelyezés" gives
    // "Elhelyezés kötelező!".
    const auto required = [](const QLabel *label) {
        return VhcRecordText(2205198, "%s kötelező!").replace(QStringLiteral("%s"), VhcRecordCaption(label));
    };
    // Key and text are both tested, since either can be there without the other: a typed number
    // that was never resolved has no key, and a cleared field may still hold one.
    const QString key = ceOrderNo->CustomValue().toString();
    if (key.isEmpty() || ceOrderNo->text().trimmed().isEmpty())
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), ceOrderNo);
    if (!place->given())
        return refuse(required(lLocation), cmbeLocation);
    const QDate day = VhcRecordDate(deLocationDate);
    if (!day.isValid())
        return refuse(required(lLocationDate), deLocationDate);
    // Only a change passes the record's id; a new record passes null and gets its id back in pID.
    // The date is written as midnight of the chosen day, so a server time of 14:35 offered by
    // Prepare is stored as 00:00.
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        QStringLiteral("WRITE_NCAR_LOCATION_HIST"),
        {{QStringLiteral("pID"), Mode == 1 ? QVariant(Id) : QVariant()},
         {QStringLiteral("pBASIC_DATA_ID"), key},
         {QStringLiteral("pLOCATION_DATE"), QDateTime(day, QTime(0, 0))},
         {QStringLiteral("pLOCATION_CUS_ID"), place->customerOrNull()},
         {QStringLiteral("pLOCATION_TMP_NAME"), place->typedOrNull()},
         {QStringLiteral("pLOCATION_ADDR"), place->addressOrNull()},
         {QStringLiteral("pCOMMIT"), QStringLiteral("y")}},
        {QStringLiteral("pID")});
    // A change keeps the id it was opened with, so the caller gets a valid newId in both cases.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pID")).toInt();
    return true;
}

void TfrmNcarLocationHistoryInsUpd::btn_OkClick()
{
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

bool EditNcarLocationHistory(TNcarLocationHistoryEdit &request)
{
    // Without an owner the active window becomes the parent, so that the dialog opens above the
    // window the user is working in.
    TfrmNcarLocationHistoryInsUpd dialog(request.owner ? request.owner : QApplication::activeWindow());
    dialog.Prepare(request);
    // Accepted alone does not prove a save, so Saved is tested as well. If either is missing,
    // newId is left untouched and the result is false.
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok && dialog.Saved)
        request.newId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

TfrmNcarLocationHistoryFrame::TfrmNcarLocationHistoryFrame(QWidget *owner, bool searchMode,
                                                           TZRpcClientDBSession *session)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("ncar_location_history"), 2002649, QStringLiteral("Jármű elhelyezések"), 0,
                           QStringLiteral("DELETE_NCAR_LOCATION_HIST"), &NcarLocationHistoryColumns(searchMode), true,
                           false},
                          {})
{
    setObjectName(QStringLiteral("frmNcarLocationHistoryFrame"));
    cmbeOwnOrderNo = MakeVhcRecordCombo(pSearch, "cmbeOwnOrderNo", QString());
    AddFilter(2204558, "Saját rendeléssz.", cmbeOwnOrderNo);
    // Takes the member pointer by reference and sets it. The object name is more than a label for
    // the control: Criteria finds the caption through it, as "lb_eVinNumber" for eVinNumber.
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        UpperCaseVhcRecordEdit(edit);
        AddFilter(id, caption, edit);
    };
    text(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.");
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    cmbeLocation = MakeVhcRecordCombo(pSearch, "cmbeLocation", 0);
    AddFilter(2002642, "Elhelyezés", cmbeLocation);
    AddDateRange(9830004, "Elhelyezés dátum", deLocationDateFrom, deLocationDateTo, DatePreset);
    UpperCaseVhcRecordEdit(cmbeOwnOrderNo);
    WireVhcRecordCombo(
        cmbeOwnOrderNo,
        [this] {
            // The typed text goes in as the starting point and is replaced only when a vehicle is
            // chosen. Text and key are then set together, so that both name the same deal.
            QString order = cmbeOwnOrderNo->text(), motor, key;
            if (ChooseVhcRecordVehicle(1, order, motor, key)) {
                cmbeOwnOrderNo->setText(order);
                cmbeOwnOrderNo->SetCustomValue(key);
            }
            // Runs after a cancelled choice too, because the text that opened the chooser may
            // already differ from the one the shown rows were searched with.
            ResetResult();
        },
        [this] { return Loading(); });
    WireVhcRecordCombo(
        cmbeLocation,
        [this] {
            ChooseVhcDialogCustomer(cmbeLocation);
            ResetResult();
        },
        [this] { return Loading(); });
}

TfrmNcarLocationHistoryFrame *TfrmNcarLocationHistoryFrame::CreateFrame(QWidget *owner, QWidget *panel,
                                                                        bool searchMode, bool canInsert, bool canEdit,
                                                                        TZRpcClientDBSession *session)
{
    auto *f = new TfrmNcarLocationHistoryFrame(owner, searchMode, session);
    // Done on the finished object and not in a constructor: a virtual method called while the base
    // class is being built would not reach this class's overrides.
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

void TfrmNcarLocationHistoryFrame::LoadForDeal(const QString &basicDataId, const QString &vin, const QString &orderNo,
                                               const QString &motorSerial, bool canInsert, bool canEdit)
{
    // A hidden frame takes over nothing at all, not even the vehicle's numbers, so the deal has to
    // be loaded again once the frame is visible.
    if (!isVisible())
        return;
    // Kept apart from the filter fields, which the user can overwrite; EditRecord needs the deal's
    // own numbers for a new record.
    Vin = vin;
    MotorSerial = motorSerial;
    eVinNumber->setText(vin);
    eMotorSerialNumber->setText(motorSerial);
    LoadDeal(cmbeOwnOrderNo, basicDataId, orderNo, canInsert, canEdit);
}

TNcarLocationCriteria TfrmNcarLocationHistoryFrame::Criteria() const
{
    const auto captionOf = [this](QWidget *control) {
        return VhcRecordCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName()));
    };
    // Filters go in with their captions as well as their values, because the query built from them
    // also carries a readable description. The order number and the location are passed both as
    // text and as key.
    TNcarLocationCriteria c;
    c.orderNoCaption = captionOf(cmbeOwnOrderNo);
    c.orderNo = cmbeOwnOrderNo->text();
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.factoryOrderNoCaption = captionOf(eFactoryOrderNo);
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.vinCaption = captionOf(eVinNumber);
    c.vin = eVinNumber->text();
    c.motorSerialCaption = captionOf(eMotorSerialNumber);
    c.motorSerial = eMotorSerialNumber->text();
    c.locationCaption = captionOf(cmbeLocation);
    c.locationText = cmbeLocation->text();
    c.locationId = cmbeLocation->CustomValue().toInt();
    c.deletedToo = cbDeletedToo->isChecked();
    c.dateCaption = VhcRecordText(9830004, "Elhelyezés dátum");
    c.dateFrom = VhcRecordDate(deLocationDateFrom);
    c.dateTo = VhcRecordDate(deLocationDateTo);
    c.dateFromText = deLocationDateFrom->text();
    c.dateToText = deLocationDateTo->text();
    return c;
}

TVhcRecordQuery TfrmNcarLocationHistoryFrame::SearchQuery() const
{
    TVhcRecordQuery q = BuildNcarLocationHistorySearch(Criteria());
    // Describes the last query built, so it does not follow filters that are changed afterwards
    // without a new search.
    CriteriaText = q.description;
    return q;
}

bool TfrmNcarLocationHistoryFrame::EditRecord(int mode, int &id)
{
    TNcarLocationHistoryEdit request;
    request.owner = this;
    // An id of 0 makes Prepare take the vehicle from this request; with any other id it reads the
    // stored record and these texts don't count.
    request.id = mode == 0 ? 0 : id;
    request.mode = mode;
    // In the search window the vehicle may be changed; in a deal's list it is fixed as soon as its
    // key is known.
    request.keepVehicleEditable = SearchMode;
    request.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    // The numbers go along only with a key. Otherwise a fragment typed as a filter, say "12",
    // would appear in the new record as if it were a chosen order.
    request.orderNo = request.basicDataId.isEmpty() ? QString() : cmbeOwnOrderNo->text();
    request.vin = request.basicDataId.isEmpty() ? QString() : Vin;
    request.motorSerial = request.basicDataId.isEmpty() ? QString() : MotorSerial;
    request.session = Session();
    // On a cancelled dialog id keeps its value; after an insert it becomes the new record's id.
    const bool saved = EditNcarLocationHistory(request);
    if (saved)
        id = request.newId;
    return saved;
}

QString TfrmNcarLocationHistoryFrame::RowName() const
{
    // FindField gives null when the result has no such column, and the row's name is then empty.
    TField *order = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    return order ? order->AsString() : QString();
}

void TfrmNcarLocationHistoryFrame::ClearMemberFilters()
{
    // A locked order number belongs to the deal being shown and must survive the clearing. When it
    // is cleared, the key goes with the text, or the next search would still be limited to a deal
    // nobody can see.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber})
        e->clear();
    cmbeLocation->clear();
    // 0 stands for no chosen location; leaving the old id behind an empty text would keep it in
    // the criteria.
    cmbeLocation->SetCustomValue(0);
    // The preset is reset together with both dates, so that it does not outlast the range it
    // belongs to.
    DatePreset = -1;
    for (TZDateEdit *e : {deLocationDateFrom, deLocationDateTo})
        e->SetDate(NoDate);
}

void TfrmNcarLocationHistoryFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    // Unlike in the dialog, this happens at each show event. In a deal's list the focus is left
    // alone.
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

bool ChooseNcarLocationHistory(const TVhcRecordChooser &request, QStringList &ids)
{
    // Emptied first, so a caller who reuses the list never finds the ids of an earlier choice
    // after a failure.
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    // Created without a panel and in search mode, as the chooser is given the frame to run and not
    // a place in an existing window.
    return RunVhcRecordChooser(request, TfrmNcarLocationHistoryFrame::CreateFrame(request.owner, nullptr, true,
                                                                                 request.canInsert, request.canEdit),
                               ids);
}

void ShowNcarLocationHistory()
{
    // Needed only for the call: whatever is chosen is dropped, since this window is opened just to
    // search and look.
    QStringList ids;
    ChooseNcarLocationHistory(VhcRecordSearchWindow(1), ids);
}
