/*
 * Lets the user enter, edit, list and search complaints about the vehicles of deals. The dialog is
 * filled by Prepare, checked and written through a stored procedure by write_data, and hands the
 * id of a new record back through EditVhcComplaint. The list frame gathers its filter controls
 * into a criteria object, from which the search SQL is built, and opens the same dialog for its
 * rows. In both, a vehicle or user field carries a visible text and a hidden key, which must be
 * set together because saving and searching read both. VehicleKind decides which kind of deal a
 * complaint belongs to.
 */
#include "vehiclesales/records/vhccomplaint.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "controls/requiredfield.h"
#include "controls/zgrid.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

using namespace qiro::vhcrecords;

namespace {

// Selects by the id stored as item data, not by position. findData gives -1 for an id that is not
// in the box, and the selection then falls back to entry 0, the empty one. The box must therefore
// be filled before this is called.
void cpSelectStatus(QComboBox *box, int statusId)
{
    const int index = box->findData(statusId);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

// Serves both the dialog and the filter. The statuses come in id order with their names in the
// user's language, and the id goes into the item data, from where the save and the search read it.
void FillVhcComplaintStatuses(QComboBox *box)
{
    box->clear();
    // The empty entry has the id 0. In the dialog write_data refuses it as a missing status; in
    // the list it is what ClearMemberFilters goes back to.
    box->addItem(QString(), 0);
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("SELECT treqs.id AS ID, PARAMSNAME('vhc_complaint_status', :plang, treqs.id) AS DESCRIPTION "
                       "FROM vhc_complaint_status treqs ORDER BY treqs.id"),
        {{QStringLiteral("plang"), ZizLanguageId()}});
    for (const QVariantMap &row : rows)
        box->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
}

// --- The dialog ---

TfrmVhcComplaintInsUpd::TfrmVhcComplaintInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcComplaintInsUpd"));
    setWindowTitle(VhcRecordText(4000891, "Jármű reklamációk"));
    pEdit = new QWidget(this);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    auto *form = new QFormLayout(pEdit);
    cmbeOrderNo = MakeVhcRecordCombo(pEdit, "cmbeOrderNo", QString());
    cmbeMotorSerialNumber = MakeVhcRecordCombo(pEdit, "cmbeMotorSerialNumber", QString());
    auto *description = new TZEdit(pEdit);
    description->setObjectName(QStringLiteral("ebDescription"));
    ebDescription = description;
    mMemo = new QPlainTextEdit(pEdit);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    ceValue = MakeVhcRecordAmount(pEdit, "ceValue");
    dbcStatus = new QComboBox(pEdit);
    dbcStatus->setObjectName(QStringLiteral("dbcStatus"));
    cmbeUser = MakeVhcRecordCombo(pEdit, "cmbeUser", 0);
    // What the save checks stands out while it is empty.
    for (TZComboEdit *e : {cmbeOrderNo, cmbeUser})
        e->Required()->SetRequired(true);
    description->Required()->SetRequired(true);
    // A plain QComboBox has no Required() as the Z controls have, so the marking goes through a
    // helper.
    MarkRequiredControl(dbcStatus);
    deCreateDate = new TZDateEdit(pEdit);
    deCreateDate->setObjectName(QStringLiteral("deCreateDate"));
    cmbeCreateUser = MakeVhcRecordCombo(pEdit, "cmbeCreateUser", 0);
    deCloseDate = new TZDateEdit(pEdit);
    deCloseDate->setObjectName(QStringLiteral("deCloseDate"));
    cmbeCloseUser = MakeVhcRecordCombo(pEdit, "cmbeCloseUser", 0);
    // These four only display who created and closed the record and when. write_data does not read
    // them; it works out the closing data itself. Being disabled one by one, they stay so when
    // Prepare enables the panel around them.
    for (QWidget *w : {static_cast<QWidget *>(deCreateDate), static_cast<QWidget *>(cmbeCreateUser),
                       static_cast<QWidget *>(deCloseDate), static_cast<QWidget *>(cmbeCloseUser)})
        w->setEnabled(false);
    form->addRow(VhcRecordText(2204553, "Rendelés szám"), cmbeOrderNo);
    form->addRow(VhcRecordText(2204538, "Motorszám"), cmbeMotorSerialNumber);
    lbDescription = new QLabel(VhcRecordText(1000155, "M&egnevezés"), pEdit);
    lbDescription->setBuddy(ebDescription);
    form->addRow(lbDescription, ebDescription);
    form->addRow(VhcRecordText(1000157, "Megjegy&zés"), mMemo);
    form->addRow(VhcRecordText(2003004, "Értéke"), ceValue);
    form->addRow(VhcRecordText(2205029, "Státusz"), dbcStatus);
    lUser = new QLabel(VhcRecordText(2205037, "Ügyintéző"), pEdit);
    form->addRow(lUser, cmbeUser);
    // Puts a date and its user side by side in one form row; the user field takes the spare width.
    const auto pair = [this](TZDateEdit *date, TZComboEdit *user) {
        auto *box = new QWidget(pEdit);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(date);
        h->addWidget(user, 1);
        return box;
    };
    form->addRow(VhcRecordText(4000894, "Létrehozás dátum"), pair(deCreateDate, cmbeCreateUser));
    form->addRow(VhcRecordText(4000895, "Lezárás dátum"), pair(deCloseDate, cmbeCloseUser));
    // Nothing before this call creates the two buttons, so the lines that name and connect them
    // have to stay after it.
    qiro::masterdata::LayOutEditDialog(this, pEdit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(560, 440);
    WireVhcRecordCombo(cmbeOrderNo, [this] { chooseVehicle(cmbeOrderNo); });
    WireVhcRecordCombo(cmbeMotorSerialNumber, [this] { chooseVehicle(cmbeMotorSerialNumber); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// Both vehicle fields are handed over whichever button was pressed, because they describe one
// vehicle and have to carry the same key.
void TfrmVhcComplaintInsUpd::chooseVehicle(TZComboEdit *typed)
{
    // The search starts from the number typed into the field whose button was pressed.
    ChooseVhcRecordDealVehicle(VehicleKind, typed, cmbeOrderNo, cmbeMotorSerialNumber, false);
}

// Must run before the dialog is shown. Mode 0 starts a new complaint from the request, the other
// modes load the record with the given id, and mode 2 only shows it. The order matters: the
// statuses are filled before one is selected, and the vehicle keys are set before the fields are
// locked by them.
void TfrmVhcComplaintInsUpd::Prepare(const TVhcComplaintEdit &request)
{
    Id = request.id;
    Mode = request.mode;
    VehicleKind = request.vehicleKind;
    FillVhcComplaintStatuses(dbcStatus);
    const int captionId = Mode == 0 ? 4000896 : Mode == 1 ? 4000897 : 4000898;
    setWindowTitle(VhcRecordText(captionId, "Jármű reklamációk"));
    if (Mode == 0) {
        QString key = request.orderKey;
        // A caller may know only the order number; the key is then looked up from it, since
        // write_data refuses a complaint without a key.
        if (key.isEmpty())
            key = VhcRecordOrderKey(VehicleKind, request.orderNo);
        cmbeOrderNo->setText(request.orderNo);
        cmbeOrderNo->SetCustomValue(key);
        cmbeMotorSerialNumber->setText(request.motorSerial);
        cmbeMotorSerialNumber->SetCustomValue(key);
        // A new complaint starts with status 1, or with the empty entry if the table has no such
        // id, and the user must then choose one.
        cpSelectStatus(dbcStatus, 1);
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
    } else {
        loadRecord();
    }
    // From a deal the vehicle stays the deal's.
    if (!request.searchMode) {
        // Each field is locked only if it has a key. A request from a deal whose order number gave
        // no key leaves both open, so that the vehicle can still be chosen.
        cmbeOrderNo->setEnabled(cmbeOrderNo->CustomValue().toString().isEmpty());
        cmbeMotorSerialNumber->setEnabled(cmbeMotorSerialNumber->CustomValue().toString().isEmpty());
    }
    // Disabling the panel disables every field in it at once; the OK button is handled separately.
    pEdit->setEnabled(Mode != 2);
    btn_Ok->setEnabled(Mode != 2);
}

// With a key already present the focus is left alone. Otherwise it goes to the order number, or to
// the motor number if only that has a text to search from.
void TfrmVhcComplaintInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Without the deal's vehicle the user starts with it.
    if (cmbeOrderNo->CustomValue().toString().isEmpty())
        (cmbeMotorSerialNumber->text().isEmpty() ? cmbeOrderNo : cmbeMotorSerialNumber)->setFocus();
}

// Reads the record by Id and VehicleKind, so Prepare has to set both first. A column missing from
// the row reads as an empty text or 0. If the key comes back empty, write_data later stops at the
// order number.
void TfrmVhcComplaintInsUpd::loadRecord()
{
    const TVhcRecordQuery q = BuildVhcComplaintRecord(VehicleKind, ZizLanguageId(), Id);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    const QString key = row.value(QStringLiteral("BASIC_DATA_ID")).toString();
    cmbeOrderNo->setText(row.value(QStringLiteral("OWN_ORDER_NUMBER")).toString());
    cmbeOrderNo->SetCustomValue(key);
    cmbeMotorSerialNumber->setText(row.value(QStringLiteral("MOTOR_SERIAL")).toString());
    cmbeMotorSerialNumber->SetCustomValue(key);
    ebDescription->setText(row.value(QStringLiteral("DESCRIPTION")).toString());
    mMemo->setPlainText(row.value(QStringLiteral("MEMO")).toString());
    ceValue->SetValue(row.value(QStringLiteral("VALUE")).toDouble());
    cmbeUser->setText(row.value(QStringLiteral("USER_NAME")).toString());
    cmbeUser->SetCustomValue(row.value(QStringLiteral("USER_ID")).toInt());
    // Kept apart from the box, because the user may change the selection and the save compares the
    // old status with the new one to decide about the closing data.
    StoredStatus = row.value(QStringLiteral("STATUS_ID")).toInt();
    cpSelectStatus(dbcStatus, StoredStatus);
    SetVhcRecordDate(deCreateDate, row.value(QStringLiteral("RECORD_CREATE_DATE")));
    SetVhcRecordDate(deCloseDate, row.value(QStringLiteral("RECORD_CLOSE_DATE")));
    cmbeCreateUser->setText(row.value(QStringLiteral("RECORD_CREATE_USER_NAME")).toString());
    cmbeCreateUser->SetCustomValue(row.value(QStringLiteral("RECORD_CREATE_USER_ID")).toInt());
    cmbeCloseUser->setText(row.value(QStringLiteral("RECORD_CLOSE_USER_NAME")).toString());
    cmbeCloseUser->SetCustomValue(row.value(QStringLiteral("RECORD_CLOSE_USER_ID")).toInt());
}

// Checks the fields in the order vehicle, user, status, description and stops at the first one
// missing, with a warning and the focus on it. Only when all four are there is the procedure run.
// The result is false for a refused input and true once the procedure has returned.
bool TfrmVhcComplaintInsUpd::write_data()
{
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        // The vehicle field may be locked when the dialog is opened from a deal, and a disabled
        // control cannot take the focus.
        if (focus->isEnabled())
            focus->setFocus();
        return false;
    };
    const QString required = VhcRecordText(2205198, "%s kötelező!");
    const QString key = cmbeOrderNo->CustomValue().toString();
    // Both parts are needed: a typed number without a key names no known order, and a key whose
    // text was erased no longer shows what would be saved.
    if (key.isEmpty() || cmbeOrderNo->text().trimmed().isEmpty())
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), cmbeOrderNo);
    const int user = cmbeUser->CustomValue().toInt();
    // QString::replace changes the string it is called on, so the constant pattern is copied
    // first. The %s gives way to the field's own label, which keeps the message in step with the
    // form.
    if (user == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(QString(required).replace(QStringLiteral("%s"), VhcRecordCaption(lUser)), cmbeUser);
    const int status = dbcStatus->currentData().toInt();
    if (status <= 0)
        return refuse(VhcRecordText(2204599, "Státusz kötelező!"), dbcStatus);
    // Trimming serves only the check. A description of two spaces is refused, while \" x \" is
    // sent with its spaces.
    if (ebDescription->text().trimmed().isEmpty())
        return refuse(QString(required).replace(QStringLiteral("%s"), VhcRecordCaption(lbDescription)), ebDescription);
    QList<QPair<QString, QVariant>> params;
    // Only an update names its record. An insert gets its id back from the procedure through the
    // same parameter.
    if (Mode == 1)
        params.append({QStringLiteral("pID"), Id});
    // The deal's key goes into one of two parameters, by vehicle kind: kind 1 uses
    // pNCAR_BASIC_DATA_ID, any other kind pUCAR_BASIC_DATA_ID. The other one is not sent at all.
    params.append(
        {VehicleKind == 1 ? QStringLiteral("pNCAR_BASIC_DATA_ID") : QStringLiteral("pUCAR_BASIC_DATA_ID"), key});
    params.append({QStringLiteral("pDESCRIPTION"), ebDescription->text()});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    params.append({QStringLiteral("pVALUE"), ceValue->Value()});
    params.append({QStringLiteral("pSTATUS_ID"), status});
    params.append({QStringLiteral("pUSER_ID"), user});
    const TVhcComplaintClosing closing = VhcComplaintClosingOnSave(Mode == 1, StoredStatus, status);
    // The closing data has three outcomes. NotSent leaves the four parameters out of the call,
    // Stamp sends the present time, site and user, and otherwise they are sent as nulls. The four
    // belong together, so a new closing field has to follow the same three ways.
    if (closing != TVhcComplaintClosing::NotSent) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool stamp = closing == TVhcComplaintClosing::Stamp && dm;
        // The time is asked from the server, so closing dates do not depend on the clock of the
        // workstation.
        params.append({QStringLiteral("pRECORD_CLOSE_DATE"), stamp ? QVariant(dm->GetServerDateTime()) : QVariant()});
        params.append({QStringLiteral("pRECORD_CLOSE_SITE_ID"), stamp ? QVariant(dm->OwnSiteData().id) : QVariant()});
        params.append({QStringLiteral("pRECORD_CLOSE_USER_ID"), stamp ? QVariant(VhcRecordUserId()) : QVariant()});
        params.append(
            {QStringLiteral("pRECORD_CLOSE_USER_NAME"), stamp ? QVariant(VhcRecordUserName()) : QVariant()});
    }
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_vhc_complaint") : QStringLiteral("UPDATE_vhc_complaint"), params,
        {QStringLiteral("pID")});
    // EditVhcComplaint passes this id on to the caller. After an update Id still holds the one
    // from the request.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pID")).toInt();
    return true;
}

void TfrmVhcComplaintInsUpd::btn_OkClick()
{
    // A server error leaves the dialog open and reaches the application's handling.
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// Runs the dialog modally. The result is true only if it was accepted and Saved was set as well,
// so closing it with Cancel gives false and leaves newId untouched.
bool EditVhcComplaint(TVhcComplaintEdit &request)
{
    TfrmVhcComplaintInsUpd dialog(request.owner);
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        request.newId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

TfrmVhcComplaintFrame::TfrmVhcComplaintFrame(QWidget *owner, TZRpcClientDBSession *session)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("vhc_complaint"), 4000891, QStringLiteral("Jármű reklamációk"), 146,
                           QStringLiteral("DELETE_VHC_COMPLAINT"), &VhcComplaintColumns(), true, false, false, true,
                           true},
                          {})
{
    setObjectName(QStringLiteral("frmVhcComplaintFrame"));
    cmbeOwnOrderNo = MakeVhcRecordCombo(pSearch, "cmbeOwnOrderNo", QString());
    AddFilter(2204558, "Saját rendeléssz.", cmbeOwnOrderNo);
    // Creates a text filter, stores it in the member passed by reference and returns what
    // AddFilter gives for it. The object name matters beyond styling: Criteria finds the label of
    // a filter as \"lb_\" plus this name.
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        return AddFilter(id, caption, edit);
    };
    // The one label kept, because CreateFrame enables or disables it along with its field.
    lFactoryOrderNo = text(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.");
    dbcStatus = new QComboBox(pSearch);
    dbcStatus->setObjectName(QStringLiteral("dbcStatus"));
    AddFilter(2205029, "Státusz", dbcStatus);
    // The signal also comes when code changes the selection, for example while a saved search is
    // applied, so it is ignored while Loading() holds.
    connect(dbcStatus, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading())
            FilterChanged();
    });
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    text(eDescription, "eDescription", 2204565, "Megnevezés");
    text(eMemo, "eMemo", 2205050, "Megjegyzés");
    cmbeUser = MakeVhcRecordCombo(pSearch, "cmbeUser", 0);
    AddFilter(2205037, "Ügyintéző", cmbeUser);
    AddDateRange(4000894, "Létrehozás dátum", deCreateDateFrom, deCreateDateTo, CreatePreset);
    AddDateRange(4000895, "Lezárás dátum", deCloseDateFrom, deCloseDateTo, ClosePreset);
    // The handlers run long after the loop, so each takes its own copy of the pointer; a reference
    // would point to a loop variable that is gone.
    for (TZComboEdit *e : {cmbeOwnOrderNo, cmbeUser})
        WireVhcRecordCombo(
            e, [this, e] { filterLookup(e); }, [this] { return Loading(); });
}

// Sets up the kind and the starting filters before FinishCreate, which comes last so that it meets
// a fully prepared frame. The factory order number can be filtered for kind 1 only. In search mode
// the list starts with the current user's complaints; for a deal the user and the dates stay
// empty.
TfrmVhcComplaintFrame *TfrmVhcComplaintFrame::CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind,
                                                          bool searchMode, bool canInsert, bool canEdit,
                                                          TZRpcClientDBSession *session)
{
    auto *f = new TfrmVhcComplaintFrame(owner, session);
    f->VehicleKind = vehicleKind;
    f->lFactoryOrderNo->setEnabled(vehicleKind == 1);
    f->eFactoryOrderNo->setEnabled(vehicleKind == 1);
    if (searchMode) {
        f->cmbeUser->setText(VhcRecordUserName());
        f->cmbeUser->SetCustomValue(VhcRecordUserId());
        // The last 30 days.
        f->CreatePreset = 5;
        ApplyDateIntervalPreset(f->deCreateDateFrom, f->deCreateDateTo, 5);
    }
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

// Shows the complaints of one deal. While the frame is hidden the call does nothing, not even keep
// the deal, so the caller has to call again once the frame is visible.
void TfrmVhcComplaintFrame::LoadForDeal(const QString &basicDataId, const QString &orderNo, const QString &motorSerial,
                                        bool canInsert, bool canEdit)
{
    if (!isVisible())
        return;
    cmbeOwnOrderNo->setText(orderNo);
    cmbeOwnOrderNo->SetCustomValue(basicDataId);
    MotorSerial = motorSerial;
    CanInsert = canInsert;
    CanEdit = canEdit;
    // The row worked on stays in front.
    const int row = tvSearch->FocusedRowIndex();
    LoadResult();
    // The remembered row is limited to the last one. With row 5 in focus and five rows left after
    // the reload, the focus goes to row 4. Row 0 needs no restoring, and UpdateRowState follows
    // because the current row has changed.
    if (row > 0 && mdSearch->Active() && !mdSearch->IsEmpty()) {
        tvSearch->SetFocusedRowIndex(qMin(row, tvSearch->RowCount() - 1));
        UpdateRowState();
    }
}

// Copies the filters as they stand now, without touching the database. The captions and the
// displayed texts travel beside the ids and dates, so that the query can also describe itself in
// the user's words. A new filter needs its line here, and in the clear, save and apply methods
// below.
TVhcComplaintCriteria TfrmVhcComplaintFrame::Criteria() const
{
    const auto captionOf = [this](QWidget *control) {
        return VhcRecordCaption(pSearch->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName()));
    };
    TVhcComplaintCriteria c;
    c.vehicleKind = VehicleKind;
    c.searchMode = SearchMode;
    c.language = ZizLanguageId();
    c.orderNoCaption = captionOf(cmbeOwnOrderNo);
    c.orderNo = cmbeOwnOrderNo->text();
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.factoryOrderNoCaption = captionOf(eFactoryOrderNo);
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.statusCaption = captionOf(dbcStatus);
    c.statusId = dbcStatus->currentData().toInt();
    c.statusText = dbcStatus->currentText();
    c.vinCaption = captionOf(eVinNumber);
    c.vin = eVinNumber->text();
    c.motorSerialCaption = captionOf(eMotorSerialNumber);
    c.motorSerial = eMotorSerialNumber->text();
    c.descriptionCaption = captionOf(eDescription);
    c.description = eDescription->text();
    c.memoCaption = captionOf(eMemo);
    c.memo = eMemo->text();
    c.userCaption = captionOf(cmbeUser);
    c.userText = cmbeUser->text();
    c.userId = cmbeUser->CustomValue().toInt();
    c.deletedToo = cbDeletedToo->isChecked();
    c.createCaption = VhcRecordText(4000894, "Létrehozás dátum");
    c.createFrom = VhcRecordDate(deCreateDateFrom);
    c.createTo = VhcRecordDate(deCreateDateTo);
    c.createFromText = deCreateDateFrom->text();
    c.createToText = deCreateDateTo->text();
    c.closeCaption = VhcRecordText(4000895, "Lezárás dátum");
    c.closeFrom = VhcRecordDate(deCloseDateFrom);
    c.closeTo = VhcRecordDate(deCloseDateTo);
    c.closeFromText = deCloseDateFrom->text();
    c.closeToText = deCloseDateTo->text();
    return c;
}

TVhcRecordQuery TfrmVhcComplaintFrame::SearchQuery() const
{
    TVhcRecordQuery q = BuildVhcComplaintSearch(Criteria());
    // Building the SQL and its description in one step keeps the text in line with the search it
    // belongs to.
    CriteriaText = q.description;
    return q;
}

// Passes the order field and the motor number remembered by LoadForDeal, so the dialog can start
// from the deal's vehicle.
bool TfrmVhcComplaintFrame::EditRecord(int mode, int &id)
{
    return EditDealRecord(mode, id, cmbeOwnOrderNo, MotorSerial, EditVhcComplaint);
}

// Joins the order number and the description with a space. FindField may find nothing, and that
// part is then left empty.
QString TfrmVhcComplaintFrame::RowName() const
{
    TField *order = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    TField *description = mdSearch->FindField(QStringLiteral("DESCRIPTION"));
    return (order ? order->AsString() : QString()) + QStringLiteral(" ") +
           (description ? description->AsString() : QString());
}

void TfrmVhcComplaintFrame::ClearMemberFilters()
{
    // A locked order number belongs to the deal being shown and must survive the clearing; without
    // it the list would no longer be tied to that deal.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber, eDescription, eMemo})
        e->clear();
    dbcStatus->setCurrentIndex(0);
    // Clearing goes back to the current user, not to every user, while the date ranges become
    // empty and their presets -1, meaning none.
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
    CreatePreset = ClosePreset = -1;
    for (TZDateEdit *e : {deCreateDateFrom, deCreateDateTo, deCloseDateFrom, deCloseDateTo})
        e->SetDate(NoDate);
}

// The numbers are the keys under which the values are stored, and ApplyMemberCriteria reads by the
// same ones. Changing or reusing one would make searches already saved load wrongly.
void TfrmVhcComplaintFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eFactoryOrderNo->text());
    save.add_int(4, dbcStatus->currentData().toInt());
    save.add_str(5, eVinNumber->text());
    save.add_str(6, eMotorSerialNumber->text());
    save.add_str(7, eDescription->text());
    save.add_str(8, eMemo->text());
    save.add_str(16, cmbeUser->text());
    save.add_int(17, cmbeUser->CustomValue().toInt());
    // Only the preset of a date range is stored, not its dates. A search saved with the last 30
    // days therefore covers the 30 days before it is loaded, not those before it was saved.
    save.add_int(101, CreatePreset);
    save.add_int(102, ClosePreset);
}

void TfrmVhcComplaintFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    // As in clearing, a locked order number is not overwritten by a saved search.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eFactoryOrderNo);
    cpSelectStatus(dbcStatus, load.get_int(4, 0));
    load.load_edit(5, eVinNumber);
    load.load_edit(6, eMotorSerialNumber);
    load.load_edit(7, eDescription);
    load.load_edit(8, eMemo);
    load.load_comboedit(16, cmbeUser);
    cmbeUser->SetCustomValue(load.get_int(17, -1));
    CreatePreset = load.get_int(101, -1);
    ClosePreset = load.get_int(102, -1);
    // With -1 no preset was stored, and the date fields are left as they are.
    if (CreatePreset >= 0)
        ApplyDateIntervalPreset(deCreateDateFrom, deCreateDateTo, CreatePreset);
    if (ClosePreset >= 0)
        ApplyDateIntervalPreset(deCloseDateFrom, deCloseDateTo, ClosePreset);
}

void TfrmVhcComplaintFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    // The statuses are read when the frame is first shown, so building a frame that is never
    // opened costs no query. Later shows find the box filled and keep the selection.
    if (dbcStatus->count() == 0) {
        const int keep = dbcStatus->currentData().toInt();
        FillVhcComplaintStatuses(dbcStatus);
        cpSelectStatus(dbcStatus, keep);
    }
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

void TfrmVhcComplaintFrame::filterLookup(TZComboEdit *edit)
{
    if (edit == cmbeOwnOrderNo) {
        QString order = edit->text(), motor, key;
        // The typed order number goes in as the start of the search and the chosen one comes out
        // in the same variable. The key is set together with the text, and if nothing is chosen
        // the field keeps both.
        if (ChooseVhcRecordVehicle(VehicleKind, order, motor, key)) {
            edit->setText(order);
            edit->SetCustomValue(key);
        }
    } else if (edit == cmbeUser) {
        ChooseVhcRecordUser(edit);
    }
    FilterChanged();
}

// The list is emptied first, so a caller never sees old ids when the data module cannot be had.
// That check has to pass before the frame is created. The frame is built in search mode without a
// panel and handed to the common chooser.
bool ChooseVhcComplaints(const TVhcComplaintChooser &request, QStringList &ids)
{
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    return RunVhcRecordChooser(request, TfrmVhcComplaintFrame::CreateFrame(request.owner, nullptr, request.vehicleKind, true,
                                                                          request.canInsert, request.canEdit), ids);
}

// Opens the same window just for browsing; the ids it may return are dropped.
void ShowVhcComplaintsOfKind(int vehicleKind)
{
    QStringList ids;
    ChooseVhcComplaints(VhcRecordSearchWindow(vehicleKind), ids);
}

void ShowVhcComplaints()
{
    ShowVhcComplaintsOfKind(1);
}
