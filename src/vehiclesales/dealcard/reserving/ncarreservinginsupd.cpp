/*
 * Builds and runs the modal dialog that adds, changes or shows one reservation in a vehicle's
 * queue. EditReservation checks the right for the mode, fills the dialog with LoadRecord or with
 * the caller's values and SetVehicle, narrows what may be edited, then executes it. OK goes
 * through btnOkClick to write_data, which has the input checked, reports a refusal and runs the
 * insert or update procedure. While fields are filled from code FLoading is held true, so the
 * combo handlers do not take that for typing.
 */
#include "vehiclesales/dealcard/reserving/ncarreservinginsupd.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarreserving.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShowEvent>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::LayOutEditDialog;

namespace {

// The captions are UTF-8 literals with accented letters, hence fromUtf8; QLatin1String, used for
// the object names, would garble them.
QString nriText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The first row of a statement with named parameters, or an empty map.
QVariantMap nriRow(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // Column names are stored in upper case, so callers must look them up that way: the alias cnt
    // is read as "CNT". With no row the map stays empty and a lookup then gives 0 or an empty
    // string instead of failing.
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({sql});
    for (const auto &[name, value] : params)
        SetRegisterParam(q, name, value);
    q.Open();
    QVariantMap row;
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            row.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->Value());
    return row;
}

// An empty editor holds NoDate and comes back as an invalid QDateTime; nriSetDate makes the
// opposite conversion.
QDateTime nriDate(TZDateEdit *e)
{
    const TDateTime d = e->Date();
    return d == NoDate ? QDateTime() : qiro::ToQDateTime(d);
}

// A database null or an unreadable value converts to an invalid QDateTime and so empties the
// editor.
void nriSetDate(TZDateEdit *e, const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    e->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

// The key behind the text starts as 0, not empty. Code that asks whether a vehicle is chosen must
// therefore take both "0" and an empty string as none, as write_data and showEvent do.
TZComboEdit *nriCombo(QWidget *parent, const char *name)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetCustomValue(0);
    return e;
}

bool nriHasRight(const char *right)
{
    return HasRight(QLatin1String(right), false);
}

} // namespace

// The place after the last active reservation, found by counting: three active rows give 4, a deal
// without any gives 1. Deleted rows have a place of 0 or less and are not counted. Nothing is
// locked, so the number is only what held when it was read.
int GetNextReservingPriority(const QString &dealKey)
{
    return nriRow(QStringLiteral("SELECT count(*) + 1 cnt FROM NCAR_RESERVING WHERE NCAR_BASIC_DATA_ID = "
                                 ":pBASIC_DATA_ID AND priority > 0"),
                  {{QStringLiteral("pBASIC_DATA_ID"), dealKey}})
        .value(QStringLiteral("CNT"))
        .toInt();
}

QDateTime GetReservingMaxDateTo(const QString &dealKey)
{
    const QVariantMap out = RunRegisterProc(QStringLiteral("GET_NCAR_RESERVING_MAX_DATE_TO"),
                                            {{QStringLiteral("pBASIC_DATA_ID"), dealKey}}, {QStringLiteral("Result")});
    QDateTime d = out.value(QStringLiteral("Result")).toDateTime();
    // The procedure's result may arrive as text; it is then read as an ISO date. If that fails
    // too, the returned date stays invalid, and SetVehicle shows an empty begin.
    if (!d.isValid())
        d = QDateTime::fromString(out.value(QStringLiteral("Result")).toString(), Qt::ISODate);
    return d;
}

// Creates the fields and wires them but loads no data. The caller must fill them through
// LoadRecord or SetVehicle before exec, because showEvent looks at the deal key to place the
// focus.
TfrmNcarReservingInsUpd::TfrmNcarReservingInsUpd(QWidget *owner, int id, int mode, bool searchMode)
    : TZForm(owner), FId(id), FMode(mode), FSearchMode(searchMode)
{
    setObjectName(QStringLiteral("frmNcarReservingInsUpd"));
    setWindowTitle(nriText(2205009, "Foglalási sor"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    ceOrderNo = nriCombo(panel, "ceOrderNo");
    ceMotorSerialNumber = nriCombo(panel, "ceMotorSerialNumber");
    cmbeUser = nriCombo(panel, "cmbeUser");
    cmbeReservingCustomer = nriCombo(panel, "cmbeReservingCustomer");
    cmbeDealerUser = nriCombo(panel, "cmbeDealerUser");
    aTarolasiLokator = nriCombo(panel, "aTarolasiLokator");
    // The picker's answer further down is cut to the same 30 characters.
    aTarolasiLokator->setMaxLength(30);
    const auto date = [panel](const char *name) {
        auto *e = new TZDateEdit(panel);
        e->setObjectName(QLatin1String(name));
        // Starting at NoDate matters for the end date: SetVehicle proposes an end only while that
        // field is empty.
        e->SetDate(NoDate);
        return e;
    };
    deReservingDate = date("deReservingDate");
    deReservingDateBegin = date("deReservingDateBegin");
    deReservingDateEnd = date("deReservingDateEnd");
    cuePriority = new TZCurrencyEdit(panel);
    cuePriority->setObjectName(QStringLiteral("cuePriority"));
    cuePriority->SetDecimalPlaces(0);
    cuePriority->SetDisplayFormat(QStringLiteral("#,##0"));
    // Places below 1 mark deleted reservations, so none can be entered here. The upper limit
    // depends on the deal and is set by SetVehicle or LoadRecord.
    cuePriority->SetMinValue(1);
    cuePriority->SetReadOnly(false);
    mMemo = new QPlainTextEdit(panel);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    const auto label = [panel](const char *name, int id, const char *text) {
        auto *l = new QLabel(nriText(id, text), panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // These labels are kept as members because write_data puts their captions into its messages,
    // or because they are hidden together with their field.
    lbUser = label("lbUser", 2060395, "Partner ügyintézője");
    lbReservingCustomer = label("lbReservingCustomer", 2205020, "Foglaló partner");
    lbReservingDate = label("lbReservingDate", 2205023, "Foglalás dátum");
    lbReservingDateBegin = label("lbReservingDateBegin", 2205021, "Foglalás kezdete");
    lbReservingDateEnd = label("lbReservingDateEnd", 2205022, "Foglalás vége");
    lDealerUser = label("lDealerUser", 2060395, "Partner felhasználója");
    // One list gives both the grid rows and the tab order, so a field added here gets its place in
    // both.
    const QList<QPair<QWidget *, QWidget *>> rows = {
        {label("lbOrderNo", 2205018, "Rendelés szám"), ceOrderNo},
        {label("lbMotorSerialNumber", 1004066, "Motorszám"), ceMotorSerialNumber},
        {lbUser, cmbeUser},
        {lbReservingCustomer, cmbeReservingCustomer},
        {lDealerUser, cmbeDealerUser},
        {lbReservingDate, deReservingDate},
        {lbReservingDateBegin, deReservingDateBegin},
        {lbReservingDateEnd, deReservingDateEnd},
        {label("lbPriority", 2205019, "Foglalási helyezés"), cuePriority},
        {label("lbTarolasiLokator", 0, "Tárolási lokátor"), aTarolasiLokator},
        {label("lbMemo", 2205050, "Megjegyzés"), mMemo}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows.at(i).first, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    // Tab and Enter go down the rows as they stand, not in the order the fields were made:
    // from the partner to the end of the reservation, the storage locator after the priority.
    for (int i = 1; i < rows.size(); ++i)
        QWidget::setTabOrder(rows.at(i - 1).second, rows.at(i).second);
    LayOutEditDialog(this, panel, btnOk, btnCancel);
    // Enter takes a field and moves on, as on the deal card: a partner confirmed with
    // Enter must not write the reservation before its end and memo are set.
    SetExtendedKeys(true);
    // Drops whatever already connects the button to this dialog, leaving btnOkClick as the only
    // handler. Another connection that accepted the dialog would close it even when the write was
    // refused.
    disconnect(btnOk, nullptr, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });

    Tdata_mod *dm = Tdata_mod::Instance();
    // The partner's own user is asked only by an importer.
    const bool dealerUser = dm && dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled")) &&
                            dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    // write_data asks isHidden() on this field to tell the check whether a dealer user was asked
    // for, so the visibility set here also affects validation.
    cmbeDealerUser->setVisible(dealerUser);
    lDealerUser->setVisible(dealerUser);
    // The begin follows the queue; it is never typed.
    deReservingDateBegin->setEnabled(false);
    // The reservation date is not typed either: EditReservation sets it from the server clock for
    // a new record, and LoadRecord shows the stored one.
    deReservingDate->setEnabled(false);
    // Without this right the user keeps the place proposed by SetVehicle or the one already
    // stored.
    cuePriority->setEnabled(nriHasRight("ncar_func_reserving_reorganize"));

    for (TZComboEdit *e : {ceOrderNo, ceMotorSerialNumber, cmbeUser, cmbeReservingCustomer, cmbeDealerUser}) {
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!FLoading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
        // Leaving a field is handled only if it is enabled, so one locked by EditReservation or by
        // view mode is left alone.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!FLoading && e->isEnabled())
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    connect(ceOrderNo, &TZCustomComboEdit::OnButtonClick, this, [this] { pickVehicle(ceOrderNo); });
    connect(ceMotorSerialNumber, &TZCustomComboEdit::OnButtonClick, this, [this] {
        pickVehicle(ceMotorSerialNumber);
        deReservingDateBegin->setEnabled(false);
    });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // Text and key are set one after the other; with FLoading on, the change handler cannot
        // run between them on a half-filled field. The previous value returns when the scope ends,
        // and a cancelled choice leaves the field as it was.
        const QScopedValueRollback<bool> loading(FLoading, true);
        QString name;
        const int id = TNeighbourServices::ChooseWorker(this, cmbeUser->text(), name);
        if (id > 0) {
            cmbeUser->setText(name);
            cmbeUser->SetCustomValue(id);
        }
    });
    connect(cmbeReservingCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (Tdata_mod *d = Tdata_mod::Instance())
            d->_cmbeCustomerButtonClickEvent_fromNCAR(cmbeReservingCustomer);
        // The dealer user is chosen from the users of this partner, so a name picked earlier must
        // not stay beside another partner.
        cmbeDealerUser->clear();
        cmbeDealerUser->SetCustomValue(0);
    });
    connect(cmbeDealerUser, &TZCustomComboEdit::OnButtonClick, this, [this] {
        const QScopedValueRollback<bool> loading(FLoading, true);
        QString name;
        // The partner's key limits the choice, so the partner should be filled in first; without
        // one the key passed is 0.
        const int id = TVehicleSalesServices::ChooseDealerPartnerUser(
            this, cmbeReservingCustomer->CustomValue().toInt(), name);
        if (id > 0) {
            cmbeDealerUser->setText(name);
            cmbeDealerUser->SetCustomValue(id);
        }
    });
    connect(aTarolasiLokator, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString text = aTarolasiLokator->text();
        if (TVehicleSalesServices::ChooseStoringPosition(this, text))
            aTarolasiLokator->setText(text.left(30));
    });
}

// Takes out the shortcut marker, so a caption such as "Foglalás &vége" reads "Foglalás vége" in a
// message.
QString TfrmNcarReservingInsUpd::labelCaption(QLabel *label) const
{
    return label->text().remove(u'&');
}

// Ties the dialog to a deal and proposes the place and period from its queue. The order and engine
// fields get the same deal key, although write_data reads it from the order field only. An empty
// key sets just the texts and leaves place and dates alone.
void TfrmNcarReservingInsUpd::SetVehicle(const QString &dealKey, const QString &orderNumber,
                                         const QString &engineNumber, bool pickedInDialog)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    ceOrderNo->setText(orderNumber);
    ceOrderNo->SetCustomValue(dealKey);
    ceMotorSerialNumber->setText(engineNumber);
    ceMotorSerialNumber->SetCustomValue(dealKey);
    if (dealKey.isEmpty())
        return;
    // The new reservation is proposed at the end of the queue, which is also the highest place
    // allowed: with two active rows both maximum and value become 3. The maximum goes first so
    // that the value is within range when it is set.
    const int next = GetNextReservingPriority(dealKey);
    cuePriority->SetMaxValue(next);
    cuePriority->SetValue(next);
    const QDateTime begin = GetReservingMaxDateTo(dealKey);
    // The begin is taken from the queue's latest end date and replaces the old one on each change
    // of vehicle.
    nriSetDate(deReservingDateBegin, begin);
    Tdata_mod *dm = Tdata_mod::Instance();
    const int days = dm ? dm->GetSysParamInt(QStringLiteral("ncar_max_reserving_day")) : 0;
    // An end already present is kept, so picking another vehicle does not overwrite it. The
    // default is worked out from the begin and the day limit, and the field stays empty if no
    // valid date comes back.
    if (deReservingDateEnd->Date() == NoDate) {
        const QDateTime end = qiro::vhc::NcarReservingDefaultEnd(begin, days, pickedInDialog);
        if (end.isValid())
            nriSetDate(deReservingDateEnd, end);
    }
}

void TfrmNcarReservingInsUpd::pickVehicle(TZComboEdit *from)
{
    // Only the order field's text is passed on as a starting value; from the engine number field
    // the search begins empty.
    QString order = from == ceOrderNo ? from->text() : QString(), key;
    if (!ChooseNewVehicleOrder(order, key) || key.isEmpty())
        return;
    // The search returns the order number and the key but no engine number, so that is read here.
    // If no car matches, it becomes an empty text.
    const QVariantMap car =
        nriRow(QStringLiteral("select car.motor_serial from vehicle_order nbd, car car where car.car_guid = "
                              "nbd.car_guid and nbd.basic_data_id = :pid"),
               {{QStringLiteral("pid"), key}});
    SetVehicle(key, order, car.value(QStringLiteral("MOTOR_SERIAL")).toString(), true);
}

// Fills the fields from the stored reservation FId. The inner joins and the filter on deleted cars
// mean a row may not be found; the fields then end up empty or 0 and the deal key empty.
void TfrmNcarReservingInsUpd::LoadRecord()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    const QVariantMap r = nriRow(
        QStringLiteral(
            "SELECT nres.ID, nres.GUID, nres.NCAR_BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, car.MOTOR_SERIAL, nres.USR_ID, "
            "GET_USER_NAME( nres.USR_ID) AS USR_NAME, nres.RESERVING_DATE, nres.RESERVING_DATE_BEGIN, "
            "nres.RESERVING_DATE_END, nres.RESERVING_CUSTOMER, GET_CUS_NAME_BY_ID( nres.RESERVING_CUSTOMER ) AS "
            "RESERVING_CUSTOMER_NAME, nres.PRIORITY, nres.MEMO, nbd.TAROLASI_LOKATOR, nres.DEALER_USR_ID, "
            "GET_USER_NAME( nres.DEALER_USR_ID) AS DEALER_USR_NAME FROM car car, vehicle_order nbd, ncar_reserving "
            "nres WHERE nbd.basic_data_id = nres.ncar_basic_data_id AND car.car_guid = nbd.car_guid AND car.DELETED "
            "IS NULL AND nres.ID = :pID"),
        {{QStringLiteral("pID"), FId}});
    const QString key = r.value(QStringLiteral("NCAR_BASIC_DATA_ID")).toString();
    ceOrderNo->setText(r.value(QStringLiteral("OWN_ORDER_NUMBER")).toString());
    ceOrderNo->SetCustomValue(key);
    ceMotorSerialNumber->setText(r.value(QStringLiteral("MOTOR_SERIAL")).toString());
    ceMotorSerialNumber->SetCustomValue(key);
    cmbeUser->setText(r.value(QStringLiteral("USR_NAME")).toString());
    cmbeUser->SetCustomValue(r.value(QStringLiteral("USR_ID")).toInt());
    cmbeReservingCustomer->setText(r.value(QStringLiteral("RESERVING_CUSTOMER_NAME")).toString());
    cmbeReservingCustomer->SetCustomValue(r.value(QStringLiteral("RESERVING_CUSTOMER")).toInt());
    cmbeDealerUser->setText(r.value(QStringLiteral("DEALER_USR_NAME")).toString());
    cmbeDealerUser->SetCustomValue(r.value(QStringLiteral("DEALER_USR_ID")).toInt());
    nriSetDate(deReservingDate, r.value(QStringLiteral("RESERVING_DATE")));
    nriSetDate(deReservingDateBegin, r.value(QStringLiteral("RESERVING_DATE_BEGIN")));
    nriSetDate(deReservingDateEnd, r.value(QStringLiteral("RESERVING_DATE_END")));
    // The place may move within the deal's active reservations.
    cuePriority->SetMaxValue(std::max(1, GetNextReservingPriority(key) - 1));
    // With four active rows GetNextReservingPriority gives 5, so the maximum just set is 4: moving
    // a reservation adds no place. The lower bound of 1 covers a deal whose reservations are all
    // deleted, where the count alone would give 0.
    cuePriority->SetValue(r.value(QStringLiteral("PRIORITY")).toInt());
    mMemo->setPlainText(r.value(QStringLiteral("MEMO")).toString());
    // The storage locator belongs to the deal, not to the reservation, so all reservations of one
    // deal show the same text.
    aTarolasiLokator->setText(r.value(QStringLiteral("TAROLASI_LOKATOR")).toString());
}

// Collects the fields, has them checked and runs the given procedure. False means nothing was
// accepted and the dialog has to stay open; a refused check also moves the focus to the field
// concerned.
bool TfrmNcarReservingInsUpd::write_data(const QString &procedure)
{
    using R = qiro::vhc::TNcarReservingRefusal;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    qiro::vhc::TNcarReservingInput in;
    in.dealKey = ceOrderNo->CustomValue().toString();
    // An untouched combo holds 0, which reads as the text "0"; it is cleared so that the check
    // sees a missing deal and not a key.
    if (in.dealKey == QStringLiteral("0"))
        in.dealKey.clear();
    in.orderText = ceOrderNo->text();
    in.userId = cmbeUser->CustomValue().toInt();
    in.userText = cmbeUser->text();
    in.customerId = cmbeReservingCustomer->CustomValue().toInt();
    in.customerText = cmbeReservingCustomer->text();
    in.dealerUserId = cmbeDealerUser->CustomValue().toInt();
    // isHidden() tells only whether the field itself was hidden, whereas isVisible() would also
    // depend on its parents being shown.
    in.dealerUserShown = !cmbeDealerUser->isHidden();
    in.reservingDate = nriDate(deReservingDate);
    in.begin = nriDate(deReservingDateBegin);
    in.end = nriDate(deReservingDateEnd);
    in.systemType = dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"));
    // The user's own day limit is looked up only when a user is chosen; otherwise 0 is handed
    // over.
    in.userMaxDays = in.userId > 0 ? GetCusLinkMaxReservingDays(in.userId) : 0;
    in.maxDays = dm->GetSysParamInt(QStringLiteral("ncar_max_reserving_day"));
    in.queueEnabled = dm->GetSysParamFlag(QStringLiteral("vhc_reserving_queue_enabled"));
    // The server's clock is used, so a wrong date on the workstation does not shift the limits.
    in.now = dm->GetServerDateTime();
    const qiro::vhc::TNcarReservingVerdict v = qiro::vhc::CheckNcarReservation(in);
    // Returns false in every case, so a refusal can show its message, set the focus and leave
    // write_data in one statement.
    const auto required = [this](QLabel *label, QWidget *focus) {
        AppMessageDlg(AdvFormat(nriText(2205198, "%s kötelező!"), {labelCaption(label)}), mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    switch (v.refusal) {
    case R::None:
        break;
    case R::OrderNumber:
        AppMessageDlg(nriText(2204597, "Rendelés szám kötelező!"), mtWarning, mbOK);
        ceOrderNo->setFocus();
        return false;
    case R::User:
        return required(lbUser, cmbeUser);
    case R::Customer:
        return required(lbReservingCustomer, cmbeReservingCustomer);
    case R::ReservingDate:
        return required(lbReservingDate, deReservingDate);
    case R::Begin:
        return required(lbReservingDateBegin, deReservingDateBegin);
    case R::End:
        return required(lbReservingDateEnd, deReservingDateEnd);
    case R::BadPeriod:
        AppMessageDlg(nriText(1008372, "A foglalás dátuma hibás!"), mtWarning, mbOK);
        deReservingDateEnd->setFocus();
        return false;
    case R::DealerUser:
        return required(lDealerUser, cmbeDealerUser);
    case R::DayLimit:
        // The number of days and the last allowed date come from the verdict, so the message names
        // the limit that was applied and not one worked out again here.
        AppMessageDlg(AdvFormat(nriText(2204525, "%s felhasználó maximum %d napra (%s) előre foglalhat!"),
                                {cmbeUser->text(), v.days, v.lastAllowed.date().toString(QStringLiteral("yyyy.MM.dd"))}),
                      mtWarning, mbOK);
        deReservingDateEnd->setFocus();
        return false;
    }
    QList<QPair<QString, QVariant>> params;
    // Only an update names its record; an insert gets its key back from the procedure and reads it
    // below.
    if (FMode == 1)
        params.append({QStringLiteral("pID"), FId});
    params.append({QStringLiteral("pNCAR_BASIC_DATA_ID"), in.dealKey});
    params.append({QStringLiteral("pRESERVING_DATE"), VhcDateOrNull(in.reservingDate)});
    params.append({QStringLiteral("pRESERVING_DATE_BEGIN"), VhcDateOrNull(in.begin)});
    params.append({QStringLiteral("pRESERVING_DATE_END"), VhcDateOrNull(in.end)});
    params.append({QStringLiteral("pUSR_ID"), VhcIdOrNull(in.userId)});
    params.append({QStringLiteral("pRESERVING_CUSTOMER"), VhcIdOrNull(in.customerId)});
    params.append({QStringLiteral("pDEALER_USR_ID"), VhcIdOrNull(in.dealerUserId)});
    params.append({QStringLiteral("pTAROLASI_LOKATOR"), aTarolasiLokator->text()});
    // The editor's value is a floating-point number, while a place in the queue is whole.
    params.append({QStringLiteral("pPRIORITY"), qRound(cuePriority->Value())});
    params.append({QStringLiteral("pMEMO"), mMemo->toPlainText()});
    params.append({QStringLiteral("pCOMMIT"), QStringLiteral("y")});
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(procedure);
    SetVhcProcInputs(sp, params);
    if (!ExecVhcProc(sp))
        return false;
    // The new key goes into FId, from where EditReservation hands it to its caller. If the
    // procedure has no such parameter, FId keeps its earlier value.
    if (FMode == 0)
        if (const qiro::Param *id = sp.Params().findParam(QStringLiteral("pID")))
            FId = id->value.toInt();
    return true;
}

// Any mode other than 0 selects the update, so view mode relies on showEvent having disabled the
// OK button. FWritten records success, and without it the dialog stays open with the input kept.
void TfrmNcarReservingInsUpd::btnOkClick()
{
    FWritten = write_data(FMode == 0 ? QStringLiteral("INSERT_ncar_reserving") : QStringLiteral("UPDATE_ncar_reserving"));
    if (FWritten)
        accept();
}

void TfrmNcarReservingInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The setup below runs at the first showing only; hiding and showing the dialog again must not
    // move the focus or reset what is enabled.
    if (m_shown)
        return;
    m_shown = true;
    const int captionId = FMode == 0 ? 2205010 : FMode == 1 ? 2205011 : 2205012;
    const char *caption = FMode == 0 ? "Foglalás felvitele" : FMode == 1 ? "Foglalás módosítása" : "Foglalás megtekintése";
    setWindowTitle(nriText(captionId, caption));
    // View mode locks the fields here, at showing, because EditReservation may have enabled some
    // of them by right just before; done earlier, that would undo the lock. Cancel is left usable.
    if (FMode == 2) {
        for (QWidget *w : {static_cast<QWidget *>(ceOrderNo), static_cast<QWidget *>(ceMotorSerialNumber),
                           static_cast<QWidget *>(cmbeUser), static_cast<QWidget *>(cmbeReservingCustomer),
                           static_cast<QWidget *>(cmbeDealerUser), static_cast<QWidget *>(deReservingDate),
                           static_cast<QWidget *>(deReservingDateBegin), static_cast<QWidget *>(deReservingDateEnd),
                           static_cast<QWidget *>(cuePriority), static_cast<QWidget *>(aTarolasiLokator),
                           static_cast<QWidget *>(mMemo), static_cast<QWidget *>(btnOk)})
            w->setEnabled(false);
    }
    const QString key = ceOrderNo->CustomValue().toString();
    // With no deal chosen yet the focus goes to the order number, or to the engine number if that
    // already has a text.
    if (key.isEmpty() || key == QStringLiteral("0"))
        (ceMotorSerialNumber->text().isEmpty() ? ceOrderNo : ceMotorSerialNumber)->setFocus();
}

// Returns true only if the dialog was accepted and the record written. Mode 0 inserts, 1 changes,
// and any other value is treated as viewing. When the right is missing it returns before the
// dialog is made, and newId is not touched.
bool EditReservation(QWidget *owner, int id, int mode, int &newId, const QString &engineNumber,
                     const QString &orderNumber, QString dealKey, const QString &partnerName, int partnerId,
                     bool searchMode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const char *right = mode == 0 ? "ncar_func_reserving_insert" : mode == 1 ? "ncar_func_reserving_update"
                                                                             : "ncar_func_reserving_view";
    if (!dm || !dm->CheckRight(QLatin1String(right)))
        return false;
    // A caller may know only the order number; the key is looked up from it, since everything
    // below works by key. If it stays empty, the dialog opens without a vehicle.
    if (!orderNumber.isEmpty() && dealKey.isEmpty())
        GetBasicDataIdByOrderNo(orderNumber, dealKey);
    TfrmNcarReservingInsUpd dialog(owner ? owner : QApplication::activeWindow(), id, mode, searchMode);
    if (mode != 0) {
        dialog.LoadRecord();
        // Putting a reservation under another user's name needs a separate right, here and for
        // inserting below.
        dialog.cmbeUser->setEnabled(HasRight(QStringLiteral("ncar_func_reserving_update_oth"), false));
        // A partner given by the caller is fixed for users without that right; with no partner
        // given, the field stays open to them.
        if (partnerId > 0 && !HasRight(QStringLiteral("ncar_func_reserving_update_oth"), false))
            dialog.cmbeReservingCustomer->setEnabled(false);
    } else {
        // SetVehicle sets the same flag inside this scope; its rollback returns it to true, not
        // false, so the guard holds to the end of the block.
        const QScopedValueRollback<bool> loading(dialog.FLoading, true);
        dialog.cmbeUser->setText(dm->LoggedUserData().displayname);
        dialog.cmbeUser->SetCustomValue(dm->LoggedUserData().id);
        dialog.cmbeReservingCustomer->setText(partnerName);
        dialog.cmbeReservingCustomer->SetCustomValue(partnerId);
        nriSetDate(dialog.deReservingDate, dm->GetServerDateTime());
        if (!dealKey.isEmpty()) {
            // The locator is sent with each write, so the deal's present value must be loaded
            // first; otherwise a new reservation would send an empty text for it.
            dialog.aTarolasiLokator->setText(
                nriRow(QStringLiteral("select TAROLASI_LOKATOR from vehicle_order where basic_data_id = :pid"),
                       {{QStringLiteral("pid"), dealKey}})
                    .value(QStringLiteral("TAROLASI_LOKATOR"))
                    .toString());
            dialog.SetVehicle(dealKey, orderNumber, engineNumber, false);
        }
        const bool other = HasRight(QStringLiteral("ncar_func_reserving_insert_oth"), false);
        dialog.cmbeUser->setEnabled(other);
        if (partnerId > 0 && !other)
            dialog.cmbeReservingCustomer->setEnabled(false);
    }
    // In the deal card the deal is the card's.
    if (!searchMode && !dealKey.isEmpty()) {
        // Both fields can pick a vehicle, so both are locked; one left open would let the
        // reservation move to a different deal.
        dialog.ceOrderNo->setEnabled(false);
        dialog.ceMotorSerialNumber->setEnabled(false);
    }
    const bool ok = dialog.exec() == QDialog::Accepted && dialog.FWritten;
    // Set after a cancel as well: newId is then the id passed in, so callers should look at the
    // return value first.
    newId = dialog.FId;
    return ok;
}
