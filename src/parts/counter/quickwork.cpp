/*
 * Records a quick repair in a modal window and keeps it as a temporary head on the server.
 * OpenQuickWorkOrder either reads an existing head back or starts a new one, for which the
 * logged-in user must be in the foremen list. Choosing a vehicle fills its data and payer, Ok
 * checks the required fields and write_head inserts or updates the head; a new one is then opened
 * as a pending counter voucher. car_id, payer_id and temp_head_id carry the choices between these
 * steps, where 0 means not chosen or not yet saved. The loading flag holds back the focus lookups
 * while code fills the fields.
 */
#include "parts/counter/quickwork.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

QLineEdit *qwLine(QWidget *parent, const char *name, int maxLength, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Qt applies the limit to text set from code too: a description of 70 characters is shown as
    // its first 60.
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    // Read-only vehicle data is shown, not stepped through.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

// Turns typed text into capitals. The setText inside emits no textEdited, so the handler does not
// call itself, and text set from code is left as it comes.
void qwUpper(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end, so its place is saved first. Typing b between A
            // and C gives AbC with the cursor at 2; without the restore it would jump to 3.
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

// Builds the fields, groups them, binds the foremen list and connects the handlers. No vehicle or
// head is read here; that is left to OpenQuickWorkOrder, which fills the form before showing it.
Tquick_work_frm::Tquick_work_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("quick_work_frm"));
    setWindowTitle(PartsText(1004817, "Gyors javítás - Munkalap felvétel"));
    eb_lic_plate_num = new TZComboEdit(this);
    eb_lic_plate_num->setObjectName(QStringLiteral("eb_lic_plate_num"));
    eb_lic_plate_num->setMaxLength(10);
    qwUpper(eb_lic_plate_num);
    eb_vin = qwLine(this, "eb_vin", 17, true);
    ce_cartype_desc = qwLine(this, "ce_cartype_desc", 60, true);
    TBrand = qwLine(this, "TBrand", 60, true);
    TType = qwLine(this, "TType", 60, true);
    TModel = qwLine(this, "TModel", 60, true);
    TDesign = qwLine(this, "TDesign", 60, true);
    de_carvalid = inv::NewOptionalDateEdit(this, "de_carvalid");
    ce_kmno = qiro::parts::LineNumEdit(this, "ce_kmno", 0);
    ce_payer = new TZComboEdit(this);
    ce_payer->setObjectName(QStringLiteral("ce_payer"));
    m_payer = new QPlainTextEdit(this);
    m_payer->setObjectName(QStringLiteral("m_payer"));
    m_payer->setReadOnly(true);
    m_payer->setMaximumHeight(60);
    e_job = qwLine(this, "e_job", 120, false);
    ce_estameted_price = qiro::parts::LineNumEdit(this, "ce_estameted_price", 0);
    dbc_advice = new TZDBLookupComboBox(this);
    dbc_advice->setObjectName(QStringLiteral("dbc_advice"));
    // The key is the same id that LoggedUserData carries, which is how the logged-in user can be
    // located and set as foreman.
    dbc_advice->SetKeyField(QStringLiteral("CUS_LINK_ID"));
    dbc_advice->SetListField(QStringLiteral("NAME"));
    // The user cannot change the foreman: the value comes from read_head or, for a new repair,
    // from OpenQuickWorkOrder.
    dbc_advice->setEnabled(false);
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");

    auto *car = new QGroupBox(PartsText(1004118, "Car document"), this);
    auto *carForm = new QFormLayout(car);
    carForm->addRow(PartsText(0, "Rendszám"), eb_lic_plate_num);
    carForm->addRow(PartsText(0, "Alvázszám"), eb_vin);
    carForm->addRow(PartsText(0, "Típus"), ce_cartype_desc);
    carForm->addRow(PartsText(0, "Márka"), TBrand);
    carForm->addRow(PartsText(0, "Felszereltség"), TType);
    carForm->addRow(PartsText(0, "Modell"), TModel);
    carForm->addRow(PartsText(0, "Kivitel"), TDesign);
    carForm->addRow(PartsText(0, "Műszaki érvényesség"), de_carvalid);
    carForm->addRow(PartsText(0, "Km óra állás"), ce_kmno);
    auto *payer = new QGroupBox(PartsText(1004057, "Payer"), this);
    auto *payerForm = new QFormLayout(payer);
    payerForm->addRow(PartsText(0, "Költségviselő"), ce_payer);
    payerForm->addRow(QString(), m_payer);
    auto *job = new QGroupBox(PartsText(0, "Javítás"), this);
    auto *jobForm = new QFormLayout(job);
    jobForm->addRow(PartsText(0, "Munka leírása"), e_job);
    jobForm->addRow(PartsText(0, "Becsült ár"), ce_estameted_price);
    jobForm->addRow(PartsText(0, "Munkafelvevő"), dbc_advice);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(car);
    layout->addWidget(payer);
    layout->addWidget(job);
    layout->addLayout(buttons);

    // What Ok asks for one by one is marked required.
    for (QWidget *field : std::initializer_list<QWidget *>{eb_lic_plate_num, e_job, dbc_advice})
        if (TZCustomRequiredField *mark = MarkRequiredControl(field))
            mark->SetRequired(true);
    // The foremen are limited to the current site. If either module is missing the list gets no
    // source, and OpenQuickWorkOrder then refuses a new repair.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dbc_advice->SetListSource(lists->GetForemenDS(QStringLiteral("y"), dm->CurrentSiteId()));

    connect(eb_lic_plate_num, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { eb_lic_plate_numButtonClick(); }); });
    // Fires for typing only, so the plate set by fill_car_and_customer or read_head keeps its
    // car_id. Clearing car_id also makes the lookup run again when the field is left. payer_id
    // itself is kept; the payer is only unlocked.
    connect(eb_lic_plate_num, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // Another plate is another vehicle: its payer is the user's to choose again.
        car_id = 0;
        setPayerLocked(false);
    });
    // The lookups on leaving a field depend on these filters: without them eventFilter would not
    // see the FocusOut of the plate or the payer.
    eb_lic_plate_num->installEventFilter(this);
    connect(ce_payer, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_payerButtonClick(); }); });
    // A typed name no longer belongs to the chosen partner, so the id and the address go at once.
    // Until a partner is chosen again, b_okClick refuses the form.
    connect(ce_payer, &QLineEdit::textEdited, this, [this] {
        payer_id = 0;
        m_payer->clear();
    });
    ce_payer->installEventFilter(this);
    connect(b_ok, &QPushButton::clicked, this, [this] { run([this] { b_okClick(); }); });
    // Cancel ends the dialog without calling write_head, so a head already stored keeps its
    // earlier values.
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The handlers for the buttons and the lookups go through here, so an exception that write_head
// passes on surfaces inside TZAppEventsList::Run.
void Tquick_work_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// Locks the text and the button together. The read-only state is also the mark that eventFilter
// and ce_payerButtonClick test, so both must change in one place.
void Tquick_work_frm::setPayerLocked(bool locked)
{
    ce_payer->setReadOnly(locked);
    ce_payer->Button()->setEnabled(!locked);
}

bool Tquick_work_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Qt moves the focus before it delivers FocusOut, so b_cancel already has it when the user
    // clicks Cancel, and no lookup opens on the way out.
    if (event->type() == QEvent::FocusOut && !loading && !b_cancel->hasFocus()) {
        // Leaving the plate or the payer with a text and nothing chosen looks it up.
        if (watched == eb_lic_plate_num && car_id <= 0 && !eb_lic_plate_num->text().trimmed().isEmpty()) {
            // The lookup sets car_id only when a vehicle was chosen and found; then the cursor
            // goes on to the job description. Otherwise car_id stays 0 and the next exit from the
            // field asks again.
            run([this] { eb_lic_plate_numButtonClick(); });
            if (car_id > 0)
                e_job->setFocus();
        } else if (watched == ce_payer && payer_id <= 0 && !ce_payer->isReadOnly() &&
                   !ce_payer->text().trimmed().isEmpty()) {
            run([this] { ce_payerButtonClick(); });
        }
    }
    // The event is passed on in every case, because the edit needs its own FocusOut handling;
    // returning true here would swallow it.
    return TZForm::eventFilter(watched, event);
}

// Takes a lookup function instead of a row, so the query map of fill_car_and_customer and the
// dataset of read_head can share it. Both must supply these column names. Plate, validity and
// odometer are set by the callers.
void Tquick_work_frm::showVehicle(const std::function<QVariant(const char *)> &v)
{
    eb_vin->setText(v("VIN_NUMBER").toString().trimmed());
    ce_cartype_desc->setText(v("CARTYPE_DESC").toString());
    TBrand->setText(v("BRAND").toString());
    TModel->setText(v("MODELL").toString());
    // The equipment goes into TType, as its caption says; the type description has its own field,
    // ce_cartype_desc.
    TType->setText(v("FELSZERELTSEG").toString());
    TDesign->setText(v("KIVITEL").toString());
}

// Loads a chosen vehicle into the form. Rows of one family share nvl(ref_id, car_id): if row 10 is
// deleted and row 25 refers to it with ref_id 10, a call with 10 finds row 25. The left join keeps
// a vehicle that has no payer.
void Tquick_work_frm::fill_car_and_customer(int vehicleId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The vehicle's live row (the one of its family not deleted) with its payer.
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select c.car_id, c.lic_plate_num, c.vin_number, c.payer, c.car_valid, c.cartype_desc, "
                       "get_car_brand_desc(c.brand_id) brand, c.modell, c.felszereltseg, c.kivitel, u.cus_name, "
                       "u.cus_postcode, u.cus_city, u.cus_address, (select g.odometer_reading from car g where "
                       "g.car_id = :car) odometer_reading from car c left join customer u on u.cus_id = c.payer "
                       "where c.deleted is null and nvl(c.ref_id, c.car_id) = (select nvl(g.ref_id, g.car_id) from "
                       "car g where g.car_id = :car)"),
        {{QStringLiteral("car"), vehicleId}});
    // With no live row the form stays as it was, including car_id.
    if (r.isEmpty())
        return;
    // The old value is put back instead of false, because OpenQuickWorkOrder calls this with
    // loading already true. The guard also restores it when an exception leaves the method.
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    const auto v = [&r](const char *column) { return r.value(QString::fromLatin1(column)); };
    // Takes the id of the live row, which can differ from vehicleId: 25 and not 10 in the case
    // above.
    car_id = v("CAR_ID").toInt();
    eb_lic_plate_num->setText(v("LIC_PLATE_NUM").toString().trimmed());
    showVehicle(v);
    inv::SetOptionalDate(de_carvalid, inv::ReplyDate(v("CAR_VALID")));
    payer_id = v("PAYER").toInt();
    ce_payer->setText(v("CUS_NAME").toString().trimmed());
    m_payer->setPlainText(qiro::parts::VoucherAddressText(r));
    // A payer that comes with the vehicle is fixed. A null PAYER reads as 0, which leaves the
    // field open for the user.
    setPayerLocked(payer_id > 0);
    // With this parameter set, the stored reading is not offered and the odometer field is left
    // untouched.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("wkf_kmno_noread")))
        ce_kmno->SetValue(v("ODOMETER_READING").toDouble());
}

// Fills the form from a stored temporary head. Nothing is changed until the reply is known to hold
// a row.
void Tquick_work_frm::read_head(int tempHeadId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset head;
    head.LoadJsonResult(RegisterSession()->Call(QStringLiteral("service.get_quick_work_temp_head"), {tempHeadId}));
    if (!head.Active() || head.RecordCount() == 0)
        return;
    // A column absent from the reply gives an empty QVariant, which the calls below turn into
    // empty text or 0.
    const auto v = [&head](const char *column) {
        const TField *f = head.FindField(QString::fromLatin1(column));
        return f ? head.ValueAt(0, f) : QVariant();
    };
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    // From here on write_head updates this head instead of inserting another.
    temp_head_id = tempHeadId;
    car_id = v("CAR_ID").toInt();
    eb_lic_plate_num->setText(v("LIC_PLATE_NUM").toString());
    showVehicle(v);
    ce_kmno->SetValue(v("KM_NO").toDouble());
    payer_id = v("CUSTOMER").toInt();
    ce_payer->setText(v("CUS_NAME").toString().trimmed());
    // This reply names the city CITY, while VoucherAddressText gets its row with the CUS_ names in
    // fill_car_and_customer, so the address is mapped to those names first.
    QVariantMap address{{QStringLiteral("CUS_POSTCODE"), v("CUS_POSTCODE")},
                        {QStringLiteral("CUS_CITY"), v("CITY")},
                        {QStringLiteral("CUS_ADDRESS"), v("CUS_ADDRESS")}};
    m_payer->setPlainText(qiro::parts::VoucherAddressText(address));
    e_job->setText(v("JOB_DESCRIPTION").toString());
    ce_estameted_price->SetValue(v("EST_PRICE").toDouble());
    inv::SetOptionalDate(de_carvalid, inv::ReplyDate(v("CAR_VALID")));
    // A head stored without a foreman gets the logged-in user, since the disabled field could not
    // be filled by hand.
    dbc_advice->SetKeyValue(v("ADVISOR").isNull() && dm ? QVariant(dm->LoggedUserData().id) : v("ADVISOR"));
    // The payer is locked only when a vehicle stands behind it; a repair stored with just a typed
    // plate keeps it open.
    setPayerLocked(car_id > 0 && payer_id > 0);
}

// Stores the form as a temporary head and returns true only when the server took it. It checks no
// required fields itself; b_okClick does that before the call.
bool Tquick_work_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QDate valid = inv::OptionalDate(de_carvalid);
    // Both procedures take this same list, so a new parameter has to exist in each. An unknown
    // vehicle and an empty validity date go as null, and the odometer is rounded to a whole
    // number: 12345.6 is sent as 12346.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("puser"), dm->LoggedUserData().id},
        {QStringLiteral("psite"), dm->OwnSiteId()},
        {QStringLiteral("pcustomer"), payer_id},
        {QStringLiteral("pKM_NO"), qint64(std::llround(ce_kmno->Value()))},
        {QStringLiteral("plic_plate_num"), eb_lic_plate_num->text()},
        {QStringLiteral("pcar_id"), car_id > 0 ? QVariant(car_id) : QVariant()},
        {QStringLiteral("pjob_description"), e_job->text()},
        {QStringLiteral("pest_price"), ce_estameted_price->Value()},
        {QStringLiteral("pcar_valid"), valid.isValid() ? QVariant(inv::VoucherDay(valid)) : QVariant()},
        {QStringLiteral("pbuyer_order_head"), border_head_id}};
    try {
        if (temp_head_id > 0) {
            // The update needs the id as an input, while the insert below returns it under the
            // same name.
            params.prepend({QStringLiteral("tempid"), temp_head_id});
            RunRegisterProc(QStringLiteral("update_quick_workform_temp"), params);
        } else {
            const QVariantMap out =
                RunRegisterProc(QStringLiteral("insert_quick_workform_temp"), params, {QStringLiteral("tempid")});
            // The new id is kept for OpenQuickWorkOrder, which opens the voucher with it, and
            // marks the head as stored.
            temp_head_id = out.value(QStringLiteral("tempid")).toInt();
        }
    } catch (const Exception &e) {
        // The server's refusals by their number; nothing was written, so the window stays
        // open for the user to correct or cancel.
        const QString message = e.Message();
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // Only these two codes become a message and a false result. With another code textId is 0
        // and the exception goes on to the caller.
        const int textId = code == -20900 ? 1000996 : code == -20001 ? 1012999 : 0;
        if (textId == 0)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
        return false;
    }
    return true;
}

// Checks the fields one at a time and stops at the first one missing, with the cursor placed
// there. A plate text is enough: a car_id of 0 is accepted and sent as null.
void Tquick_work_frm::b_okClick()
{
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(PartsText(id, text), mtWarning, mbOK);
        if (focus)
            focus->setFocus();
    };
    if (eb_lic_plate_num->text().trimmed().isEmpty())
        return refuse(1004820, "A rendszám megadása kötelező!", eb_lic_plate_num);
    if (e_job->text().trimmed().isEmpty())
        return refuse(1012064, "A munka leírása kötelező!", e_job);
    if (payer_id <= 0)
        return refuse(1011122, "Customer required !", ce_payer);
    // No field is given for the focus, because dbc_advice is disabled and could not take it.
    if (dbc_advice->KeyValue().toInt() <= 0)
        return refuse(1003590, "A munkafelvevő kötelező!", nullptr);
    // The dialog closes as accepted only after a successful write, so a refusal leaves the typed
    // data on screen.
    if (write_head())
        accept();
}

// Serves both the button and leaving the field. The typed plate is handed to ChooseVehicle, and a
// result of 0 or less leaves the form unchanged.
void Tquick_work_frm::eb_lic_plate_numButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString vin, plate = eb_lic_plate_num->text().trimmed(), spare, guid;
    const int chosen = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false,
                                     dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required")), false);
    if (chosen > 0)
        fill_car_and_customer(chosen);
}

void Tquick_work_frm::ce_payerButtonClick()
{
    // Keeps a payer locked by the vehicle from being replaced, whichever way this method is
    // reached.
    if (ce_payer->isReadOnly())
        return;
    inv::ChooseVoucherPartner(this, payer_id, ce_payer, m_payer, nullptr);
}

// Returns true only when the window was closed with a successful Ok. A nonzero tempHeadId reopens
// that head, and then buyerOrderHeadId and vehicleId are not used.
bool OpenQuickWorkOrder(QWidget *owner, int tempHeadId, int buyerOrderHeadId, int vehicleId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        AppMessageDlg(PartsText(1012012, "A főmenüben válasszon márkát!"), mtWarning, mbOK);
        return false;
    }
    Tquick_work_frm form(owner ? owner : QApplication::activeWindow());
    if (tempHeadId != 0) {
        form.read_head(tempHeadId);
    } else {
        // Set before the fields are filled and cleared afterwards, so no focus lookup starts
        // during the preparation.
        form.loading = true;
        form.border_head_id = buyerOrderHeadId;
        // Where the installation asks for it the odometer is marked required (3) or recommended (2).
        if (TZCustomRequiredField *marker = GetRequiredField(form.ce_kmno)) {
            const int level = dm->GetSysParamInt(QStringLiteral("wkf_kmno_required"));
            marker->SetRequired(level == 3);
            marker->SetRecommended(level == 2);
        }
        if (vehicleId > 0)
            form.fill_car_and_customer(vehicleId);
        form.loading = false;
        // Only a foreman takes a quick repair, and it is taken in the user's name.
        TDataSet *foremen = form.dbc_advice->ListSource() ? form.dbc_advice->ListSource()->DataSet() : nullptr;
        // Checked before exec, so a user who is not in the list gets the message and never sees
        // the window. Reopening a stored head does not pass this check.
        if (!foremen || !foremen->Active() ||
            !foremen->Locate(QStringLiteral("CUS_LINK_ID"), dm->LoggedUserData().id, 0)) {
            AppMessageDlg(PartsText(1012671, "Csak munkafelvevő vehet fel munkalapot!"), mtWarning, mbOK);
            return false;
        }
        form.dbc_advice->SetKeyValue(dm->LoggedUserData().id);
    }
    form.eb_lic_plate_num->setFocus();
    if (form.exec() != QDialog::Accepted)
        return false;
    // Only a new repair opens the counter voucher. If the insert returned 812, the voucher opens
    // with 812; after a reopened head the method just returns true.
    if (tempHeadId == 0 && form.temp_head_id > 0)
        TPartsServices::OpenPendingCounterVoucher(owner, form.temp_head_id);
    return true;
}
