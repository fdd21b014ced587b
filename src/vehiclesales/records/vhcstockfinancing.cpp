/*
 * Edits the stock financing records of vehicle deals and lists them. EditVhcStockFinancing
 * prepares the dialog from a request, runs it and hands back the id that write_data stored or
 * kept. The list frame turns its filter controls into criteria for each search, and its base calls
 * back for the statement, the edit dialog and the saved filters. Lookup edits hold a visible text
 * and a separate key; saving and searching work on the key, so the two have to be set and emptied
 * together. A docked frame is loaded through LoadForDeal, a search window is run modally by
 * ChooseVhcStockFinancings.
 */
#include "vehiclesales/records/vhcstockfinancing.h"

#include "vehiclesales/records/vhcrecordhelpers.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/searchconditions.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShowEvent>

using namespace qiro::vhcrecords;

namespace {

// Goes to the base as the member's table, so the record lock and the change log use this name. It
// has to match the server's table.
const QString kSfTable = QStringLiteral("vhc_stock_financing");

} // namespace

// --- The dialog ---

TfrmVhcStockFinancingInsUpd::TfrmVhcStockFinancingInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcStockFinancingInsUpd"));
    setWindowTitle(VhcRecordText(2205641, "Jármű készletfinanszírozás"));
    pEdit = new QWidget(this);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    auto *form = new QFormLayout(pEdit);
    // The two vehicle edits carry the deal's text key, the user and financier edits a numeric one;
    // write_data reads them back with toString and toInt accordingly.
    ceOrderNo = MakeVhcRecordCombo(pEdit, "ceOrderNo", QString());
    ceMotorSerialNumber = MakeVhcRecordCombo(pEdit, "ceMotorSerialNumber", QString());
    cmbeUser = MakeVhcRecordCombo(pEdit, "cmbeUser", 0);
    cmbeFinancier = MakeVhcRecordCombo(pEdit, "cmbeFinancier", 0);
    deFinancingDateBegin = new TZDateEdit(pEdit);
    deFinancingDateBegin->setObjectName(QStringLiteral("deFinancingDateBegin"));
    deFinancingDateEnd = new TZDateEdit(pEdit);
    deFinancingDateEnd->setObjectName(QStringLiteral("deFinancingDateEnd"));
    cueFinancingCreditAmount = MakeVhcRecordAmount(pEdit, "cueFinancingCreditAmount");
    cueFinancingCostAmount = MakeVhcRecordAmount(pEdit, "cueFinancingCostAmount");
    mMemo = new QPlainTextEdit(pEdit);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    qiro::masterdata::LimitMemoLength(mMemo, 2000);
    form->addRow(VhcRecordText(2204553, "Rendelés szám"), ceOrderNo);
    form->addRow(VhcRecordText(2205647, "Motorszám"), ceMotorSerialNumber);
    // Kept as a member because write_data takes the field's name for its message from this label.
    // The begin date's label is kept for the same reason.
    lUser = new QLabel(VhcRecordText(2205037, "Ügyintéző"), pEdit);
    form->addRow(lUser, cmbeUser);
    form->addRow(VhcRecordText(2205644, "Finanszírozó"), cmbeFinancier);
    lbFinancingDateBegin = new QLabel(VhcRecordText(2205642, "Fin. kezdete"), pEdit);
    form->addRow(lbFinancingDateBegin, deFinancingDateBegin);
    form->addRow(VhcRecordText(2205643, "Fin. vége"), deFinancingDateEnd);
    form->addRow(VhcRecordText(2205645, "Fin. összeg"), cueFinancingCreditAmount);
    form->addRow(VhcRecordText(2205646, "Kamatköltség"), cueFinancingCostAmount);
    form->addRow(VhcRecordText(1000157, "Megjegy&zés"), mMemo);
    // The naming of the buttons and the connection of btn_Ok use the pointers handed to this call,
    // so they stay below it.
    qiro::masterdata::LayOutEditDialog(this, pEdit, btn_Ok, btn_Cancel);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    resize(520, 420);

    // The edit is captured by value: the lambda runs long after the loop variable is gone, and it
    // has to know which of the two edits was typed in.
    for (TZComboEdit *e : {ceOrderNo, ceMotorSerialNumber})
        WireVhcRecordCombo(e, [this, e] { chooseDealVehicle(e); });
    WireVhcRecordCombo(cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); });
    // The record's financier is any partner; the list's filter offers the financiers' group.
    WireVhcRecordCombo(cmbeFinancier, [this] { ChooseVhcRecordFinancier(cmbeFinancier, false); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// Has to run before exec. The id and the vehicle kind are stored first because loadRecord builds
// its statement from them, and the enabling at the end relies on the order key that either branch
// has set.
void TfrmVhcStockFinancingInsUpd::Prepare(const TVhcStockFinancingEdit &request)
{
    Id = request.id;
    Mode = request.mode;
    VehicleKind = request.vehicleKind;
    // Mode 0 takes the caption for new, 1 the one for modify, and any other value the one for
    // show.
    const int captionId = Mode == 0 ? 2205648 : Mode == 1 ? 2205649 : 2205650;
    setWindowTitle(VhcRecordText(captionId, "Jármű készletfinanszírozás"));
    if (Mode == 0) {
        ceOrderNo->setText(request.orderNo);
        ceOrderNo->SetCustomValue(request.orderKey);
        ceMotorSerialNumber->setText(request.motorSerial);
        // Both vehicle edits carry the deal's key, not a key of their own, so whichever edit was
        // used leads to the same deal.
        ceMotorSerialNumber->SetCustomValue(request.orderKey);
        cmbeUser->setText(VhcRecordUserName());
        cmbeUser->SetCustomValue(VhcRecordUserId());
        // A new record with an order number but no key finds its key.
        if (request.orderKey.isEmpty() && !request.orderNo.isEmpty()) {
            // If no key is found, the edits keep the text with an empty key. The vehicle then
            // stays open to choice, and write_data refuses to save until one is chosen.
            const QString key = VhcRecordOrderKey(VehicleKind, request.orderNo);
            ceOrderNo->SetCustomValue(key);
            ceMotorSerialNumber->SetCustomValue(key);
        }
    } else {
        loadRecord();
    }
    // In a deal the vehicle is the deal's.
    const bool ofDeal = !request.searchMode && !ceOrderNo->CustomValue().toString().isEmpty();
    // The vehicle can be changed only on a new record that is not tied to a deal. In a search list
    // a new record leaves both edits open; in a docked list with the key "41" they are closed;
    // modify closes them in either case.
    ceOrderNo->setEnabled(!ofDeal && Mode != 1);
    ceMotorSerialNumber->setEnabled(!ofDeal && Mode != 1);
    // Disabling the panel disables every control in it, also the vehicle edits that the lines
    // above may have enabled in show mode.
    pEdit->setEnabled(Mode != 2);
    btn_Ok->setEnabled(Mode != 2);
}

void TfrmVhcStockFinancingInsUpd::loadRecord()
{
    const TVhcRecordQuery q = BuildVhcStockFinancingRecord(VehicleKind, Id);
    // A column missing from the row reads as empty text or 0. A record without a deal key thus
    // ends with an empty key, which write_data turns down.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(q.sql, q.params);
    ceOrderNo->setText(row.value(QStringLiteral("OWN_ORDER_NUMBER")).toString());
    ceOrderNo->SetCustomValue(row.value(QStringLiteral("BASIC_DATA_ID")).toString());
    ceMotorSerialNumber->setText(row.value(QStringLiteral("MOTOR_SERIAL")).toString());
    ceMotorSerialNumber->SetCustomValue(row.value(QStringLiteral("BASIC_DATA_ID")).toString());
    cmbeUser->setText(row.value(QStringLiteral("USR_NAME")).toString());
    cmbeUser->SetCustomValue(row.value(QStringLiteral("USR_ID")).toInt());
    cmbeFinancier->setText(row.value(QStringLiteral("FINANCIER_NAME")).toString());
    // A financier that is null in the database becomes 0 here, and write_data sends 0 back as
    // null, so saving an untouched record does not invent a financier.
    cmbeFinancier->SetCustomValue(row.value(QStringLiteral("FINANCIER_ID")).toInt());
    SetVhcRecordDate(deFinancingDateBegin, row.value(QStringLiteral("FINANCING_DATE_BEGIN")));
    SetVhcRecordDate(deFinancingDateEnd, row.value(QStringLiteral("FINANCING_DATE_END")));
    cueFinancingCreditAmount->SetValue(row.value(QStringLiteral("FINANCING_CREDIT_AMOUNT")).toDouble());
    cueFinancingCostAmount->SetValue(row.value(QStringLiteral("FINANCING_COST_AMOUNT")).toDouble());
    mMemo->setPlainText(row.value(QStringLiteral("MEMO")).toString());
}

// Both vehicle edits are handed over with the typed one, as they have to go on showing the same
// deal.
void TfrmVhcStockFinancingInsUpd::chooseDealVehicle(TZComboEdit *typed)
{
    // The deal's vehicle may stand at another site; the search starts from the edit typed in.
    ChooseVhcRecordDealVehicle(VehicleKind, typed, ceOrderNo, ceMotorSerialNumber, true);
}

// Checks the deal, the user and the begin date in this order and stops at the first one missing: a
// warning, the focus on that field and false, with nothing sent. True is reached only after the
// procedure has returned.
bool TfrmVhcStockFinancingInsUpd::write_data()
{
    const auto refuse = [](const QString &message, QWidget *focus) {
        AppMessageDlg(message, mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    // The placeholder is replaced by the field's own label without its accelerator sign, so the
    // label \"Ügyintéző\" gives \"Ügyintéző kötelező!\". The template itself is left unchanged for
    // the next check.
    const QString required = VhcRecordText(2205198, "%s kötelező!");
    // Only the key counts. An order number that was typed but never resolved to a deal is refused
    // as if the field were empty.
    const QString key = ceOrderNo->CustomValue().toString();
    if (key.isEmpty())
        return refuse(VhcRecordText(2204597, "Rendelés szám kötelező!"), ceOrderNo);
    // Both the key and the text are needed: a key left behind by a text that was deleted does not
    // pass as a user.
    const int user = cmbeUser->CustomValue().toInt();
    if (user == 0 || cmbeUser->text().trimmed().isEmpty())
        return refuse(QString(required).replace(QStringLiteral("%s"), lUser->text().remove(QLatin1Char('&'))),
                      cmbeUser);
    const QDate begin = VhcRecordDate(deFinancingDateBegin);
    if (!begin.isValid())
        return refuse(QString(required).replace(QStringLiteral("%s"),
                                                lbFinancingDateBegin->text().remove(QLatin1Char('&'))),
                      deFinancingDateBegin);
    // The end date and the financier are optional. They are not checked, and go out as null when
    // absent.
    const QDate end = VhcRecordDate(deFinancingDateEnd);
    const int financier = cmbeFinancier->CustomValue().toInt();
    QList<QPair<QString, QVariant>> params;
    // An insert has no id to send; there pID is only the value asked back from the procedure.
    if (Mode == 1)
        params.append({QStringLiteral("pID"), Id});
    // The key's parameter depends on the vehicle kind: 1 fills the new vehicle's, any other value
    // the used vehicle's. The other parameter is not sent at all.
    params.append({VehicleKind == 1 ? QStringLiteral("pNCAR_BASIC_DATA_ID") : QStringLiteral("pUCAR_BASIC_DATA_ID"),
                   key});
    // An invalid QVariant stands for null. Without this, a record with no financier would be sent
    // with the id 0.
    params.append({QStringLiteral("pFINANCIER_ID"), financier > 0 ? QVariant(financier) : QVariant()});
    // Dates go out as midnight of the day, since the parameter carries a time as well.
    params.append({QStringLiteral("pFINANCING_DATE_BEGIN"), QDateTime(begin, QTime(0, 0))});
    params.append(
        {QStringLiteral("pFINANCING_DATE_END"), end.isValid() ? QVariant(QDateTime(end, QTime(0, 0))) : QVariant()});
    params.append({QStringLiteral("pUSR_ID"), user});
    params.append({QStringLiteral("pFINANCING_CREDIT_AMOUNT"), cueFinancingCreditAmount->Value()});
    params.append({QStringLiteral("pFINANCING_COST_AMOUNT"), cueFinancingCostAmount->Value()});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    // Insert and update share the parameter list apart from pID, so a new field has to be added to
    // both procedures.
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        Mode == 0 ? QStringLiteral("INSERT_vhc_stock_financing") : QStringLiteral("UPDATE_vhc_stock_financing"),
        params, {QStringLiteral("pID")});
    // Only an insert brings a new id. After an update Id still holds the record's own, so the
    // caller can read it in both cases.
    if (Mode == 0)
        Id = out.value(QStringLiteral("pID")).toInt();
    return true;
}

// write_data is handed over as a function and runs inside the helper. Saved goes along with it, as
// EditVhcStockFinancing reads it once the dialog has closed.
void TfrmVhcStockFinancingInsUpd::btn_OkClick()
{
    // A server error leaves the dialog open and reaches the application's handling.
    AcceptVhcRecordDialog(this, Mode, Saved, [this] { return write_data(); });
}

// Runs the dialog modally. A cancel leaves newId as the caller set it, and true needs both the
// acceptance and a record that was written.
bool EditVhcStockFinancing(TVhcStockFinancingEdit &request)
{
    TfrmVhcStockFinancingInsUpd dialog(request.owner);
    dialog.Prepare(request);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        request.newId = dialog.Id;
    return ok && dialog.Saved;
}

// --- The list ---

TfrmVhcStockFinancingFrame::TfrmVhcStockFinancingFrame(QWidget *owner, TZRpcClientDBSession *session,
                                                       ChangeCallback onChange)
    : TVhcRecordListFrame(owner, session,
                          {kSfTable, 2205641, QStringLiteral("Jármű készletfinanszírozás"), 132,
                           QStringLiteral("DELETE_vhc_stock_financing"), &VhcStockFinancingColumns(), false},
                          std::move(onChange))
{
    setObjectName(QStringLiteral("frmVhcStockFinancingFrame"));
    cmbeOwnOrderNo = MakeVhcRecordCombo(pSearch, "cmbeOwnOrderNo", QString());
    AddFilter(2204558, "Saját rendeléssz.", cmbeOwnOrderNo);
    // The edit is taken by reference to the member pointer, so the helper fills the frame's own
    // field and not a copy.
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    cmbeFinancier = MakeVhcRecordCombo(pSearch, "cmbeFinancier", 0);
    AddFilter(2205644, "Finanszírozó", cmbeFinancier);
    // The presets bound here are what SaveMemberCriteria keeps in place of the dates.
    AddDateRange(2205642, "Fin. kezdete", deFinancingDateBeginFrom, deFinancingDateBeginTo, BeginPreset);
    AddDateRange(2205643, "Fin. vége", deFinancingDateEndFrom, deFinancingDateEndTo, EndPreset);
    const auto range = [this](TZCurrencyEdit *&from, TZCurrencyEdit *&to, const char *name, int id,
                              const char *caption) {
        auto *box = new QWidget(pSearch);
        box->setObjectName(QLatin1String(name));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        // The two edits take their names from the box, as in cueFinancingCreditAmountFrom. The
        // joined byte array is a temporary that lives until the end of the statement, long enough
        // for the call.
        from = MakeVhcRecordAmount(box, (QByteArray(name) + "From").constData());
        to = MakeVhcRecordAmount(box, (QByteArray(name) + "To").constData());
        h->addWidget(from);
        h->addWidget(new QLabel(QStringLiteral("-"), box));
        h->addWidget(to);
        // AddFilter gets only the box around the two edits, so each edit is connected itself.
        // textEdited fires on typing but not on a value set by code, so clearing or loading the
        // filters does not reset the result from here.
        for (TZCurrencyEdit *e : {from, to})
            connect(e, &QLineEdit::textEdited, this, [this] { ResetResult(); });
        AddFilter(id, caption, box);
    };
    range(cueFinancingCreditAmountFrom, cueFinancingCreditAmountTo, "cueFinancingCreditAmount", 2205645,
          "Fin. összeg");
    range(cueFinancingCostAmountFrom, cueFinancingCostAmountTo, "cueFinancingCostAmount", 2205646, "Kamatköltség");
    cmbeUser = MakeVhcRecordCombo(pSearch, "cmbeUser", 0);
    AddFilter(2205037, "Ügyintéző", cmbeUser);
    text(eMemo, "eMemo", 2205050, "Megjegyzés");
    dbcSite = new TZDBCheckComboBox(pSearch);
    dbcSite->setObjectName(QStringLiteral("dbcSite"));
    dbcSite->SetName(QStringLiteral("dbcSite"));
    dbcSite->SetKeyField(QStringLiteral("SITE_ID"));
    dbcSite->SetListField(QStringLiteral("SITE_NAME"));
    dbcSite->SetNullValue(-1);
    AddFilter(1000101, "Telephely", dbcSite);
    connect(dbcSite, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ResetResult(); });
    // The loading state is passed as a function, so it is read at the moment it is needed and not
    // fixed while the frame is being built.
    for (TZComboEdit *e : {cmbeOwnOrderNo, cmbeFinancier, cmbeUser})
        WireVhcRecordCombo(
            e, [this, e] { filterLookup(e); }, [this] { return Loading(); });
    // The cast gives the braced list a single element type; a mix of TZComboEdit and QLineEdit
    // pointers would not compile in a range loop.
    for (QLineEdit *e : {static_cast<QLineEdit *>(cmbeOwnOrderNo), eVinNumber, eMotorSerialNumber, eMemo})
        UpperCaseVhcRecordEdit(e);
}

TfrmVhcStockFinancingFrame *TfrmVhcStockFinancingFrame::CreateFrame(QWidget *owner, QWidget *panel, int vehicleKind,
                                                                    ChangeCallback onChange, bool searchMode,
                                                                    bool canInsert, bool canEdit,
                                                                    TZRpcClientDBSession *session)
{
    auto *f = new TfrmVhcStockFinancingFrame(owner, session, std::move(onChange));
    // The vehicle kind, the site list, the empty dates and the user all come before FinishCreate.
    // That step may apply the default criteria, which select among the sites and are meant to
    // replace these starting values.
    f->VehicleKind = vehicleKind;
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        f->dbcSite->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    for (TZDateEdit *e : {f->deFinancingDateBeginFrom, f->deFinancingDateBeginTo, f->deFinancingDateEndFrom,
                          f->deFinancingDateEndTo})
        e->SetDate(NoDate);
    // A search window starts with the current user's records. A docked list leaves the user empty,
    // so that the deal's records of all users show.
    if (searchMode)
        f->showCurrentUser();
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

// Sets the text and the key together, because Criteria ignores the key while the text is blank.
void TfrmVhcStockFinancingFrame::showCurrentUser()
{
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
}

// The motor serial is stored only while the frame is visible, matching LoadDeal, which does
// nothing when hidden. Otherwise a hidden list could hold one deal's order beside another deal's
// motor serial and offer that pair for a new record.
void TfrmVhcStockFinancingFrame::LoadForDeal(const QString &basicDataId, const QString &orderNo,
                                             const QString &motorSerial, bool canInsert, bool canEdit)
{
    if (isVisible())
        MotorSerial = motorSerial;
    LoadDeal(cmbeOwnOrderNo, basicDataId, orderNo, canInsert, canEdit);
}

// Reads the controls afresh for each search and changes nothing, so the result depends on what the
// panel shows at that moment.
TVhcStockFinancingCriteria TfrmVhcStockFinancingFrame::Criteria() const
{
    TVhcStockFinancingCriteria c;
    c.vehicleKind = VehicleKind;
    c.searchMode = SearchMode;
    c.language = ZizLanguageId();
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.vin = eVinNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.memo = eMemo->text();
    // The text decides whether the filter applies. With the name deleted and the key still 12,
    // financierId keeps its default; the user filter below works the same way.
    if (!cmbeFinancier->text().trimmed().isEmpty())
        c.financierId = cmbeFinancier->CustomValue().toInt();
    if (!cmbeUser->text().trimmed().isEmpty())
        c.userId = cmbeUser->CustomValue().toInt();
    c.deletedToo = cbDeletedToo->isChecked();
    c.creditFrom = cueFinancingCreditAmountFrom->Value();
    c.creditTo = cueFinancingCreditAmountTo->Value();
    c.costFrom = cueFinancingCostAmountFrom->Value();
    c.costTo = cueFinancingCostAmountTo->Value();
    c.beginFrom = VhcRecordDate(deFinancingDateBeginFrom);
    c.beginTo = VhcRecordDate(deFinancingDateBeginTo);
    c.endFrom = VhcRecordDate(deFinancingDateEndFrom);
    c.endTo = VhcRecordDate(deFinancingDateEndTo);
    const qiro::CheckComboOf sites(dbcSite);
    // The index runs over the checked sites only. With the sites 3, 5 and 9 of which 3 and 9 are
    // checked, i takes 0 and 1 and the criteria get 3 and 9.
    for (int i = 0; i < sites.CheckedCount(); ++i)
        c.sites << sites.CheckedFieldText(i, QStringLiteral("SITE_ID")).toInt();
    return c;
}

TVhcRecordQuery TfrmVhcStockFinancingFrame::SearchQuery() const
{
    return BuildVhcStockFinancingSearch(Criteria(), ChosenFields());
}

// The base fills the request from the order filter and the stored motor serial, runs the dialog
// and on a save puts the record's id into id.
bool TfrmVhcStockFinancingFrame::EditRecord(int mode, int &id)
{
    return EditDealRecord(mode, id, cmbeOwnOrderNo, MotorSerial, EditVhcStockFinancing);
}

// The column may be absent from the result, and FindField then gives null; the name is empty in
// that case.
QString TfrmVhcStockFinancingFrame::RowName() const
{
    TField *f = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    return f ? f->AsString() : QString();
}

// The default columns differ between a docked list and a search window, so SearchMode has to be
// set before they are asked for.
QStringList TfrmVhcStockFinancingFrame::DefaultFields() const
{
    return VhcStockFinancingDefaultColumns(SearchMode);
}

void TfrmVhcStockFinancingFrame::ClearMemberFilters()
{
    // A disabled or read-only order filter belongs to the deal the list was opened for. Emptying
    // it would widen the list to other deals.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eVinNumber, eMotorSerialNumber, eMemo})
        e->clear();
    cmbeFinancier->clear();
    cmbeFinancier->SetCustomValue(0);
    for (TZCurrencyEdit *e : {cueFinancingCreditAmountFrom, cueFinancingCreditAmountTo, cueFinancingCostAmountFrom,
                              cueFinancingCostAmountTo})
        e->SetValue(0);
    // The cleared state is not an empty one: the user returns to the current user, and all sites
    // are checked.
    showCurrentUser();
    qiro::CheckComboOf sites(dbcSite);
    SelectAllLookupRows(&sites);
    // -1 means that no preset is chosen. Presets count from 0, so 0 would bring back a date range
    // on the next load of the saved set.
    BeginPreset = EndPreset = -1;
    for (TZDateEdit *e : {deFinancingDateBeginFrom, deFinancingDateBeginTo, deFinancingDateEndFrom,
                          deFinancingDateEndTo})
        e->SetDate(NoDate);
}

// The numbers are the slots that ApplyMemberCriteria reads back. Renumbering one, or using it for
// another filter, would misread the sets that users have already saved.
void TfrmVhcStockFinancingFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eVinNumber->text());
    save.add_str(4, eMotorSerialNumber->text());
    save.add_str(5, eMemo->text());
    save.add_str(6, cmbeFinancier->text());
    save.add_int(7, cmbeFinancier->CustomValue().toInt());
    save.add_str(8, cmbeUser->text());
    save.add_int(9, cmbeUser->CustomValue().toInt());
    // The amounts are kept in integer slots, so a bound typed with decimals comes back as a whole
    // number.
    save.add_int(10, int(qiro::SearchWholeBoundEven(cueFinancingCreditAmountFrom->Value())));
    save.add_int(11, int(qiro::SearchWholeBoundEven(cueFinancingCreditAmountTo->Value())));
    save.add_int(12, int(qiro::SearchWholeBoundEven(cueFinancingCostAmountFrom->Value())));
    save.add_int(13, int(qiro::SearchWholeBoundEven(cueFinancingCostAmountTo->Value())));
    save.add_lookup_keys(20, dbcSite);
    save.add_int(101, BeginPreset);
    save.add_int(102, EndPreset);
}

void TfrmVhcStockFinancingFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    // The text and the key are skipped together when the deal fixes the order, so a saved set
    // cannot put another deal's order into a docked list or leave the two out of step.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eVinNumber);
    load.load_edit(4, eMotorSerialNumber);
    load.load_edit(5, eMemo);
    load.load_comboedit(6, cmbeFinancier);
    // The key is restored apart from the text. A set without slot 7 gives -1, which has no effect
    // while the financier's text is blank.
    cmbeFinancier->SetCustomValue(load.get_int(7, -1));
    load.load_comboedit(8, cmbeUser);
    cmbeUser->SetCustomValue(load.get_int(9, -1));
    cueFinancingCreditAmountFrom->SetValue(load.get_int(10, 0));
    cueFinancingCreditAmountTo->SetValue(load.get_int(11, 0));
    cueFinancingCostAmountFrom->SetValue(load.get_int(12, 0));
    cueFinancingCostAmountTo->SetValue(load.get_int(13, 0));
    load.load_lookup_selection(20, dbcSite, false);
    // A set without these slots counts as having no preset. With -1 the calls below are skipped
    // and the date edits keep what they show; with 2 saved in slot 101 the begin range is filled
    // from preset 2 again.
    BeginPreset = load.get_int(101, -1);
    EndPreset = load.get_int(102, -1);
    // The dates are not kept: a preset gives them again.
    if (BeginPreset >= 0)
        ApplyDateIntervalPreset(deFinancingDateBeginFrom, deFinancingDateBeginTo, BeginPreset);
    if (EndPreset >= 0)
        ApplyDateIntervalPreset(deFinancingDateEndFrom, deFinancingDateEndTo, EndPreset);
}

void TfrmVhcStockFinancingFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    // Only a search window takes the focus. A docked list must not draw it away from the host's
    // fields each time its tab is shown.
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

void TfrmVhcStockFinancingFrame::filterLookup(TZComboEdit *edit)
{
    if (edit == cmbeOwnOrderNo) {
        // The lookup works on copies, so an abandoned choice leaves the filter's text and key as
        // they were.
        QString order = edit->text(), key;
        if (ChooseVhcRecordFilterVehicle(VehicleKind, order, key)) {
            edit->setText(order);
            edit->SetCustomValue(key);
        }
    } else if (edit == cmbeFinancier) {
        // Called without the second argument that the dialog sets to false, so the choice is
        // limited to the financiers' group.
        ChooseVhcRecordFinancier(edit);
    } else if (edit == cmbeUser) {
        ChooseVhcRecordUser(edit);
    }
    // Runs after an abandoned choice as well, so the result closes whenever a lookup was opened.
    ResetResult();
}

bool ChooseVhcStockFinancings(const TVhcStockFinancingChooser &request, QStringList &ids)
{
    // Emptied first, so a caller that reads the ids after false does not find those of an earlier
    // call.
    ids.clear();
    if (!EnsureDmVHC())
        return false;
    // The frame is created without a panel and in search mode, and RunVhcRecordChooser takes it
    // over; it must not be deleted or used here afterwards.
    return RunVhcRecordChooser(request, TfrmVhcStockFinancingFrame::CreateFrame(request.owner, nullptr, request.vehicleKind,
                                                                               request.onChange, true, request.canInsert,
                                                                               request.canEdit), ids);
}

void ShowVhcStockFinancingsOfKind(int vehicleKind)
{
    // Needed only to satisfy the call: the menu's search window has no Select button, so nothing
    // picked is used.
    QStringList ids;
    ChooseVhcStockFinancings(VhcRecordSearchWindow(vehicleKind), ids);
}

void ShowVhcStockFinancings()
{
    // The menu's entry opens the list for new-vehicle deals, kind 1; other kinds go through the
    // function above.
    ShowVhcStockFinancingsOfKind(1);
}
