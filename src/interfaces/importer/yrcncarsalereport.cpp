/*
 * Runs two modal entry dialogs, one for a vehicle's expected sale and one for its actual sale, and
 * opens the vehicle's deal card from either. The Show functions make sure of the importer login,
 * build the dialog, fill it with Load and run it; OK calls Save, which checks the input, packs it
 * into a named-value document and sends it, and the dialog closes only when that succeeded. Load
 * also keeps the vehicle's ids and chassis number in members that Save sends back unseen by the
 * user, so it has to run before the dialog is shown. The active_ncar_module parameter decides in
 * both dialogs which fields the user may still change.
 */
#include "interfaces/importer/yrcncarsalereport.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>

using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Sends a call to the importer's service: method is the bare name, and the "connectclient." prefix
// is added here. A null session falls back to the application's portal connection, so the dialogs
// work with or without a session of their own. Load and Save rely on a failed call arriving as an
// exception.
QVariant srCall(TZRpcClientDBSession *session, const char *method, const QVariantList &params)
{
    const QString name = QStringLiteral("connectclient.") + QLatin1String(method);
    return session ? session->Call(name, params) : PortalCall(name, params, false);
}

// Without a data module the answer is false, so the dialogs then behave as if the new-car module
// were off: nothing is locked on its account and the card buttons stay disabled.
bool srNcarModule()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module"));
}

// A date as the client writes it; no date is the day the client's dates count from.
QString srDateText(const QDate &day)
{
    // The text follows the client's short date format, which is why both Save methods send that
    // format along in the same document. An invalid day becomes 30 December 1899 at midnight, not
    // an empty string, so the receiver has to read that day as "no date".
    return qiro::ShortDateTimeText(QDateTime(day.isValid() ? day : QDate(1899, 12, 30), QTime(0, 0)));
}

QDate srDay(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

// The reverse of srDay: an invalid day empties the editor, so a date read by one and set by the
// other comes back unchanged.
void srSetDay(TZDateEdit *edit, const QDate &day)
{
    edit->SetDate(day.isValid() ? qiro::ToDateTime(day) : NoDate);
}

QLineEdit *srReadOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// The caption is decoded as UTF-8 because it carries accented letters, while the object name is
// plain ASCII. The minimum height counts one row for each item, so three items give 32 + 3 * 24 =
// 104; a caller that spreads the items over several columns has to lower it afterwards.
TZRadioGroup *srRadio(QWidget *parent, const char *name, int textId, const char *caption,
                      const QStringList &items)
{
    auto *g = new TZRadioGroup(parent);
    g->setObjectName(QLatin1String(name));
    g->setTitle(GetLangText(textId, QString::fromUtf8(caption)));
    g->SetItems(items);
    // The buttons are placed inside the box by hand: it keeps room for one row each.
    g->setMinimumHeight(32 + int(items.size()) * 24);
    return g;
}

// "&Rendben" closes the entry once it is sent, "&Mégsem" without sending.
QHBoxLayout *srOkCancel(TZForm *w, TZButton *&ok, TZButton *&cancel, const std::function<bool()> &save)
{
    ok = WsButton(w, "btnOk", 0, QStringLiteral("&Rendben"));
    cancel = WsButton(w, "btnCancel", 0, QStringLiteral("&Mégsem"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The save function is copied into the handler, so the caller may pass a temporary lambda.
    // When it returns false the dialog stays open with the input intact, and save itself must
    // already have told the user why.
    QObject::connect(ok, &QPushButton::clicked, w, [w, save] {
        if (save())
            w->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, w, [w] { w->reject(); });
    return buttons;
}

} // namespace

Tfrmcar_expected_sell_reportInsUpd::Tfrmcar_expected_sell_reportInsUpd(TZRpcClientDBSession *session,
                                                                       QWidget *owner)
    : TZForm(owner), m_session(session), qryUsers(std::make_unique<TZRpcClientDBDataset>()),
      m_users(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("frmcar_expected_sell_reportInsUpd"));
    setWindowTitle(GetLangText(2060463, QStringLiteral("Adatok importőrnek")));
    // The salesman combo reads through this source from qryUsers, which stays empty until Load
    // fetches the users of the entry's site.
    m_users->SetDataSet(qryUsers.get());
    g_dlr_customer_status =
        srRadio(this, "g_dlr_customer_status", 2060485, "Dealer vevoi státusza",
                {GetLangText(0, QStringLiteral("Raktár")), GetLangText(0, QStringLiteral("Szerződéses"))});
    // Two items in two columns need one row only, hence 32 + 24 = 56 in place of the 80 that
    // srRadio reserved.
    g_dlr_customer_status->SetColumns(2);
    g_dlr_customer_status->setMinimumHeight(56);
    gbRelease = new TZGroupBox(this);
    gbRelease->setObjectName(QStringLiteral("gbRelease"));
    gbRelease->setTitle(GetLangText(2060489, QStringLiteral("Várható lejelentés adatai")));
    de_dlr_vegszerzodes_date = new TZDateEdit(gbRelease);
    de_dlr_vegszerzodes_date->setObjectName(QStringLiteral("de_dlr_vegszerzodes_date"));
    de_dlr_expected_release_date = new TZDateEdit(gbRelease);
    de_dlr_expected_release_date->setObjectName(QStringLiteral("de_dlr_expected_release_date"));
    mdlrexpected_release_memo = new QPlainTextEdit(gbRelease);
    mdlrexpected_release_memo->setObjectName(QStringLiteral("mdlrexpected_release_memo"));
    mdlrexpected_release_memo->setMaximumHeight(70);
    qiro::masterdata::LimitMemoLength(mdlrexpected_release_memo, 2000);
    dbc_salesman_id = new TZDBLookupComboBox(gbRelease);
    dbc_salesman_id->SetName(QStringLiteral("dbc_salesman_id"));
    dbc_salesman_id->SetKeyField(QStringLiteral("USR_ID"));
    dbc_salesman_id->SetListField(QStringLiteral("CUS_LINK_NAME"));
    dbc_salesman_id->SetListSource(m_users.get());
    chkManual = new QCheckBox(GetLangText(2060650, QStringLiteral("Zadať ručne")), gbRelease);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    lbl_vegszerzodes_date = new QLabel(GetLangText(2060490, QStringLiteral("Szerződés dátum")), gbRelease);
    lbl_expected_release_date =
        new QLabel(GetLangText(2060491, QStringLiteral("Várható lejelentés")), gbRelease);
    auto *release = new QFormLayout(gbRelease);
    release->addRow(lbl_vegszerzodes_date, de_dlr_vegszerzodes_date);
    release->addRow(lbl_expected_release_date, de_dlr_expected_release_date);
    release->addRow(GetLangText(1000044, QStringLiteral("Megjegyzés")), mdlrexpected_release_memo);
    release->addRow(GetLangText(2060644, QStringLiteral("Predajca")), dbc_salesman_id);
    release->addRow(QString(), chkManual);

    auto *vehicle = new TZGroupBox(this);
    vehicle->setTitle(GetLangText(1004816, QStringLiteral("Jármú adatok")));
    eVin = srReadOnly(vehicle, "eVin");
    elocation = srReadOnly(vehicle, "elocation");
    btnShowCard = WsButton(vehicle, "btnShowCard", 2205255, QStringLiteral("Jármű karton"));
    auto *vehicleForm = new QFormLayout(vehicle);
    vehicleForm->addRow(GetLangText(1001425, QStringLiteral("VIN")), eVin);
    vehicleForm->addRow(GetLangText(2060646, QStringLiteral("Umiestnenie")), elocation);
    vehicleForm->addRow(QString(), btnShowCard);

    QHBoxLayout *buttons = srOkCancel(this, btnOk, btnCancel, [this] { return Save(); });
    auto *main = new QVBoxLayout(this);
    main->addWidget(g_dlr_customer_status);
    main->addWidget(gbRelease);
    main->addWidget(vehicle);
    main->addLayout(buttons);
    resize(520, 520);

    // Both signals lead to the same method, which can be repeated without harm: it derives
    // everything from the selected index, and clearing an already empty date changes nothing.
    connect(g_dlr_customer_status, &TZRadioGroup::OnClick, this, [this] { ApplyStatusVisibility(); });
    connect(g_dlr_customer_status, &TZRadioGroup::OnChange, this, [this] { ApplyStatusVisibility(); });
    // QCheckBox::clicked is not emitted by setChecked, so ticking the box from Load does not run
    // this handler; Load calls ApplyManualRule itself for that reason.
    connect(chkManual, &QCheckBox::clicked, this, [this] { ApplyManualRule(); });
    // The vehicle's data are read from the members at the time of the click, so the handler can be
    // connected here although Load fills them later.
    connect(btnShowCard, &QPushButton::clicked, this, [this] {
        ShowYrcReportedVehicleCard(this, m_session, "YRCDealerNcarSellReportNcarDatas", m_vin,
                                   m_ownOrderNumber, m_customerStatus, true);
    });
}

// Defaulted here, where the dataset and data source types are complete, as the unique_ptr members
// need to delete them.
Tfrmcar_expected_sell_reportInsUpd::~Tfrmcar_expected_sell_reportInsUpd() = default;

// Fills the dialog in one of two ways: a precontract has its values fetched from the server by
// basicDataId, otherwise they are taken from the entry. The two rule methods run last because they
// depend on the status and the manual box being set. The server calls may throw; the exception is
// left to the caller, which then never shows the half-filled dialog.
void Tfrmcar_expected_sell_reportInsUpd::Load(const TExpectedSellReportEntry &entry)
{
    m_mode = entry.mode;
    m_basicDataId = entry.basicDataId;
    m_preContract = entry.preContract;
    qryUsers->Close();
    qryUsers->LoadJsonResult(srCall(m_session, "YRCDealerNcarUsers", {entry.siteId}));
    // The users are loaded first so that the key has a row to match. An id of zero or less means
    // no salesman and becomes a null key, which Save passes on as it is.
    dbc_salesman_id->SetKeyValue(entry.salesmanUserId > 0 ? QVariant(entry.salesmanUserId) : QVariant());
    if (m_preContract) {
        const QVariant d = srCall(m_session, "YRCDealerNcarGetDatasForPrecontract", {entry.basicDataId});
        // A member the reply lacks is told by the reader and read as its default.
        const int status = JsonReadInt(d, QStringLiteral("dlr_customer_status"), 0, true);
        // The stored status counts from 1 and the radio items from 0: status 2 selects item 1, the
        // contracted one. A missing or zero status gives -1, no selection, and Save turns that
        // back into 0.
        g_dlr_customer_status->SetItemIndex(status - 1);
        // A date member: a lacking one is told, an empty one is no date.
        const auto day = [&d](const QString &name) {
            JsonReadVar(d, name, true);
            return JsonReadDateTime(d, name).date();
        };
        srSetDay(de_dlr_expected_release_date, day(QStringLiteral("dlr_expected_release_date")));
        srSetDay(de_dlr_vegszerzodes_date, day(QStringLiteral("dlr_vegszerzodes_date")));
        mdlrexpected_release_memo->setPlainText(
            JsonReadStr(d, QStringLiteral("dlr_expected_release_memo"), QString(), true));
        m_vin = JsonReadStr(d, QStringLiteral("vin"), QString(), true);
        elocation->setText(JsonReadStr(d, QStringLiteral("vhc_location_name"), QString(), true));
        m_ownOrderNumber = m_ownOrderNumber2 = JsonReadStr(d, QStringLiteral("own_order_number"), QString(), true);
        m_customerStatus = status;
        chkManual->setChecked(JsonReadStr(d, QStringLiteral("manual"), QString(), true) == QLatin1String("y"));
    } else {
        // Same shift as in the precontract branch; a value that is not a number is read as 0 and
        // leaves nothing selected.
        g_dlr_customer_status->SetItemIndex(entry.dealerCustomerStatus.toInt() - 1);
        srSetDay(de_dlr_expected_release_date, entry.expectedReleaseDate);
        srSetDay(de_dlr_vegszerzodes_date, entry.contractDate);
        mdlrexpected_release_memo->setPlainText(entry.memo);
        m_vin = entry.vin;
        elocation->setText(entry.locationName);
        m_ownOrderNumber = m_ownOrderNumber2 = entry.ownOrderNumber;
        m_customerStatus = entry.customerStatus.toInt();
        chkManual->setChecked(entry.manual);
    }
    eVin->setText(m_vin);
    ApplyManualRule();
    // Has to follow the date assignments: for a status other than contracted it wipes the dates
    // just loaded, so a row with status 1 opens with both dates empty and hidden.
    ApplyStatusVisibility();
}

// With the module active and the manual box off, the status and the contract date are taken as
// coming from the deal and are locked. Ticking the box, or having no module, opens them. The
// expected date, the remark and the salesman are not touched by this rule. The card button depends
// on the module alone, whatever the box says.
void Tfrmcar_expected_sell_reportInsUpd::ApplyManualRule()
{
    const bool ncar = srNcarModule();
    const bool fromDeal = ncar && !chkManual->isChecked();
    g_dlr_customer_status->SetSoftDisabled(fromDeal);
    de_dlr_vegszerzodes_date->SetSoftDisabled(fromDeal);
    btnShowCard->setEnabled(ncar);
}

// Both dates belong to the contracted status (item 1) only. For the other item, or for no
// selection, they are cleared as well as hidden, so no unseen date can be saved. Switching to
// stock and back therefore does not bring the earlier dates back; they have to be entered again.
void Tfrmcar_expected_sell_reportInsUpd::ApplyStatusVisibility()
{
    const bool contracted = g_dlr_customer_status->ItemIndex() == 1;
    for (TZDateEdit *e : {de_dlr_vegszerzodes_date, de_dlr_expected_release_date}) {
        if (!contracted)
            e->SetDate(NoDate);
        e->setVisible(contracted);
    }
    lbl_vegszerzodes_date->setVisible(contracted);
    lbl_expected_release_date->setVisible(contracted);
}

// Returns true only after the server took the row; OK closes the dialog on that value alone.
bool Tfrmcar_expected_sell_reportInsUpd::Save()
{
    if (g_dlr_customer_status->ItemIndex() == 1) {
        if (!srDay(de_dlr_vegszerzodes_date).isValid()) {
            AppMessageDlg(QStringLiteral("Zadajte dátum zmluvy!"), mtWarning, mbOK);
            return false;
        }
        // The expected date is required only when the vehicle has a location. A contracted vehicle
        // with a contract date but an empty location passes without it, and the date is then sent
        // as the "no date" day.
        if (!srDay(de_dlr_expected_release_date).isValid() && !elocation->text().isEmpty()) {
            AppMessageDlg(QStringLiteral("Zadajte očakávaný dátum retailu!"), mtWarning, mbOK);
            return false;
        }
    } else {
        // Repeats the rule of ApplyStatusVisibility at the moment of saving, so that a status
        // other than contracted, or none selected, is sent without dates.
        de_dlr_vegszerzodes_date->SetDate(NoDate);
        de_dlr_expected_release_date->SetDate(NoDate);
    }
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    QVariant d;
    JsonNewObject(d);
    JsonPut(d, QStringLiteral("pncar_basic_datas"), m_basicDataId);
    // The importer's own ids for the user and the dealer, held by the module that the login sets
    // up; without the module they go out as 0.
    JsonPut(d, QStringLiteral("pusr_id"), yrc ? yrc->userid : 0);
    JsonPut(d, QStringLiteral("pdlrexpected_release_date"), srDateText(srDay(de_dlr_expected_release_date)));
    JsonPut(d, QStringLiteral("pdlrvegszerzodes_date"), srDateText(srDay(de_dlr_vegszerzodes_date)));
    // Undoes the shift made in Load: items 0 and 1 are sent as 1 and 2, and no selection as 0.
    JsonPut(d, QStringLiteral("pdlcustomer_status"), g_dlr_customer_status->ItemIndex() + 1);
    JsonPut(d, QStringLiteral("pdlrexpected_release_memo"), mdlrexpected_release_memo->toPlainText());
    // Tells the receiver how to read the two date texts above; leaving it out would make a text
    // such as 03.04. ambiguous between day and month.
    JsonPut(d, QStringLiteral("psort_date_format"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(d, QStringLiteral("pvin"), m_vin);
    JsonPut(d, QStringLiteral("psalesman_id"), dbc_salesman_id->KeyValue());
    JsonPut(d, QStringLiteral("pmanual"), chkManual->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
    JsonPut(d, QStringLiteral("pprecontract"), m_preContract ? QStringLiteral("y") : QStringLiteral("n"));
    JsonPut(d, QStringLiteral("pcus_id"), yrc ? yrc->cus_id : 0);
    try {
        // On failure the error is shown and m_saved is not set, so the user can correct the input
        // and press OK again or leave with Cancel.
        srCall(m_session, "YRCDealerNcarExpectedSellReportWrite", {d});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    m_saved = true;
    return true;
}

Tfrmcar_sell_reportInsUpd::Tfrmcar_sell_reportInsUpd(TZRpcClientDBSession *session, QWidget *owner)
    : TZForm(owner), m_session(session)
{
    SetName(QStringLiteral("frmcar_sell_reportInsUpd"));
    setWindowTitle(GetLangText(2060463, QStringLiteral("Adatok importőrnek")));
    g_custype = srRadio(this, "g_custype", 2060456, "Vevő jogi formálya",
                        {GetLangText(0, QStringLiteral("Magánszemély")),
                         GetLangText(0, QStringLiteral("Egyéni vállalkozó")),
                         GetLangText(0, QStringLiteral("Társas vállalkozás"))});
    rgrpSALES_TYPE =
        srRadio(this, "rgrpSALES_TYPE", 2060432, "Vevo finanszírozás típusa",
                {GetLangText(0, QStringLiteral("Készpénz")), GetLangText(0, QStringLiteral("Lízing")),
                 GetLangText(0, QStringLiteral("Hitel")), GetLangText(0, QStringLiteral("Tartós bérlet"))});
    gbInvoiceDatas = new TZGroupBox(this);
    gbInvoiceDatas->setObjectName(QStringLiteral("gbInvoiceDatas"));
    gbInvoiceDatas->setTitle(GetLangText(2060464, QStringLiteral("Vevő számlából adatok")));
    e_cus_inv_number = new QLineEdit(gbInvoiceDatas);
    e_cus_inv_number->setObjectName(QStringLiteral("e_cus_inv_number"));
    e_cus_inv_number->setMaxLength(40);
    de_cus_inv_date = new TZDateEdit(gbInvoiceDatas);
    de_cus_inv_date->setObjectName(QStringLiteral("de_cus_inv_date"));
    // Makes a net amount editor in the invoice box; both amounts get the same money format and the
    // same limit of ten characters. The box has to exist before the first call, as it becomes the
    // editor's parent.
    const auto amount = [this](const char *name) {
        auto *e = new TZCurrencyEdit(gbInvoiceDatas);
        e->setObjectName(QLatin1String(name));
        e->SetDisplayFormat(YrcMoneyFormat());
        e->setMaxLength(10);
        return e;
    };
    ce_cus_inv_car_value = amount("ce_cus_inv_car_value");
    ce_cus_inv_accesrs_value = amount("ce_cus_inv_accesrs_value");
    auto *invoice = new QFormLayout(gbInvoiceDatas);
    invoice->addRow(GetLangText(2060466, QStringLiteral("Számla száma")), e_cus_inv_number);
    invoice->addRow(GetLangText(2060465, QStringLiteral("Számla dátuma")), de_cus_inv_date);
    invoice->addRow(
        GetLangText(2060467, QStringLiteral("Számlázott jármű értéke tartozék nélkül elgedményel nettó")),
        ce_cus_inv_car_value);
    invoice->addRow(GetLangText(2060468, QStringLiteral("Számlázott nettó tartozák értéke")),
                    ce_cus_inv_accesrs_value);
    bgRetail = new TZGroupBox(this);
    bgRetail->setObjectName(QStringLiteral("bgRetail"));
    bgRetail->setTitle(GetLangText(2060469, QStringLiteral("Retail adatai")));
    de_retail_date = new TZDateEdit(bgRetail);
    de_retail_date->setObjectName(QStringLiteral("de_retail_date"));
    chkSpecialProgram = new QCheckBox(
        GetLangText(2060470, QStringLiteral("Speciális programba besorolt (demo stb.)")), bgRetail);
    chkSpecialProgram->setObjectName(QStringLiteral("chkSpecialProgram"));
    // The user can never change this box. Load sets it from the entry, and it still matters
    // afterwards, because Save waives the invoice check when it is ticked.
    chkSpecialProgram->setEnabled(false);
    auto *retail = new QFormLayout(bgRetail);
    retail->addRow(GetLangText(2204210, QStringLiteral("Lejelentés")), de_retail_date);
    retail->addRow(QString(), chkSpecialProgram);
    auto *vehicle = new TZGroupBox(this);
    vehicle->setTitle(GetLangText(1004816, QStringLiteral("Jármú adatok")));
    eVin = srReadOnly(vehicle, "eVin");
    btnShowCard = WsButton(vehicle, "btnShowCard", 2205255, QStringLiteral("Jármű karton"));
    auto *vin = new QHBoxLayout(vehicle);
    vin->addWidget(new QLabel(GetLangText(1001425, QStringLiteral("VIN")), vehicle));
    vin->addWidget(eVin, 1);
    vin->addWidget(btnShowCard);
    QHBoxLayout *buttons = srOkCancel(this, btnOk, btnCancel, [this] { return Save(); });
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(g_custype);
    kinds->addWidget(rgrpSALES_TYPE);
    auto *main = new QVBoxLayout(this);
    main->addLayout(kinds);
    main->addWidget(gbInvoiceDatas);
    main->addWidget(bgRetail);
    main->addWidget(vehicle);
    main->addLayout(buttons);
    resize(600, 560);

    // The last argument is false here: this method's call takes the chassis number alone, while
    // the expected sale's dialog also sends its order number.
    connect(btnShowCard, &QPushButton::clicked, this, [this] {
        ShowYrcReportedVehicleCard(this, m_session, "YRCDealerNcarSellReportNcarDatas", m_vin,
                                   m_ownOrderNumber, m_customerStatus, false);
    });
}

Tfrmcar_sell_reportInsUpd::~Tfrmcar_sell_reportInsUpd() = default;

// Takes all values from the entry and makes no service call. The two radio indexes are used as
// they are, counted from 0 with -1 for no choice, unlike the dealer status of the expected sale,
// which is shifted by one.
void Tfrmcar_sell_reportInsUpd::Load(const TSellReportEntry &entry)
{
    m_rowId = entry.reportRowId;
    m_mode = entry.mode;
    m_basicDataId = entry.basicDataId;
    m_vin = entry.vin;
    m_ownOrderNumber = entry.ownOrderNumber;
    m_customerStatus = entry.customerStatus.toInt();
    e_cus_inv_number->setText(entry.invoiceNumber);
    srSetDay(de_cus_inv_date, entry.invoiceDate);
    ce_cus_inv_car_value->SetValue(entry.carValue);
    ce_cus_inv_accesrs_value->SetValue(entry.accessoriesValue);
    srSetDay(de_retail_date, entry.retailDate);
    g_custype->SetItemIndex(entry.customerTypeIndex);
    rgrpSALES_TYPE->SetItemIndex(entry.salesTypeIndex);
    const bool special = entry.specialProgramme == QLatin1String("y");
    chkSpecialProgram->setChecked(special);
    eVin->setText(m_vin);

    // Mode 2 only shows the row. A head id above 0 means that the row already belongs to a closed
    // report, which fixes its retail date for good, special programme or not.
    const bool viewOnly = m_mode == 2, closed = entry.reportHeadId > 0;
    bgRetail->SetSoftDisabled(viewOnly || closed);
    // Viewing, or a closed row outside the special programme, locks the invoice data outright; in
    // the remaining cases the module decides. With head 15, special "y" and no module, the invoice
    // can still be filled in while the retail date is locked. With an open row and the module
    // active it is the reverse: the invoice is locked and the retail date is free.
    const bool invoiceLocked = viewOnly || (closed && !special) ? true : srNcarModule();
    gbInvoiceDatas->SetSoftDisabled(invoiceLocked);
    g_custype->SetSoftDisabled(invoiceLocked);
    rgrpSALES_TYPE->SetSoftDisabled(invoiceLocked);
    // The amounts are disabled one by one in addition to the soft lock on their box, so both
    // settings must follow the same flag.
    ce_cus_inv_car_value->setEnabled(!invoiceLocked);
    ce_cus_inv_accesrs_value->setEnabled(!invoiceLocked);
    btnShowCard->setEnabled(srNcarModule());
}

// Checks and writes the row. An entry without a retail date skips both checks, so incomplete
// invoice data can be stored now and finished later; it is the retail date that demands the rest.
bool Tfrmcar_sell_reportInsUpd::Save()
{
    const QDate retail = srDay(de_retail_date);
    // Today is still accepted, only a later day is refused; today comes from the program's clock.
    if (retail.isValid() && retail > qiro::ClockToday()) {
        AppMessageDlg(GetLangText(2060471, QStringLiteral("A lejentes nem lehet a jovoben!")), mtWarning,
                      mbOK);
        return false;
    }
    // With a retail date the invoice date, number, a car value other than 0 and both radio choices
    // are needed, and a number of blanks counts as missing. The accessories' value may stay 0.
    // Special programme vehicles are exempt.
    if (retail.isValid() && !chkSpecialProgram->isChecked() &&
        (!srDay(de_cus_inv_date).isValid() || e_cus_inv_number->text().trimmed().isEmpty() ||
         ce_cus_inv_car_value->Value() == 0 || g_custype->ItemIndex() < 0 ||
         rgrpSALES_TYPE->ItemIndex() < 0)) {
        AppMessageDlg(
            GetLangText(2060472,
                        QStringLiteral("A lejelentes datumat nem lehet megadni a szamla adatok nelkul!")),
            mtWarning, mbOK);
        return false;
    }
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    QVariant d;
    JsonNewObject(d);
    // The row id from the entry tells the server which row is meant; the call's reply replaces it
    // below.
    JsonPut(d, QStringLiteral("pid"), m_rowId);
    JsonPut(d, QStringLiteral("pncar_basic_datas"), m_basicDataId);
    JsonPut(d, QStringLiteral("pcus_id"), yrc ? yrc->cus_id : 0);
    JsonPut(d, QStringLiteral("pusr_id"), yrc ? yrc->userid : 0);
    JsonPut(d, QStringLiteral("pcus_inv_date"), srDateText(srDay(de_cus_inv_date)));
    JsonPut(d, QStringLiteral("pcus_inv_number"), e_cus_inv_number->text());
    JsonPut(d, QStringLiteral("pretail_date"), srDateText(retail));
    JsonPut(d, QStringLiteral("pcus_inv_car_value"), ce_cus_inv_car_value->Value());
    JsonPut(d, QStringLiteral("pcus_inv_accesrs_value"), ce_cus_inv_accesrs_value->Value());
    // Both choices are sent as plain item indexes, -1 when nothing is selected, which can happen
    // only without a retail date or for a special programme vehicle.
    JsonPut(d, QStringLiteral("pcus_firm_flag"), g_custype->ItemIndex());
    JsonPut(d, QStringLiteral("pcus_sale_type"), rgrpSALES_TYPE->ItemIndex());
    JsonPut(d, QStringLiteral("psort_date_format"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(d, QStringLiteral("pvin"), m_vin);
    try {
        // The reply is the id of the written row. If the call throws, the assignment does not
        // happen and m_rowId keeps its earlier value for another try.
        m_rowId = srCall(m_session, "YRCDealerNcarSellReportWrite", {d}).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    m_saved = true;
    return true;
}

// Opens the deal card for a vehicle found by its order number and state. On the importer's system
// the values passed in are used directly. Elsewhere the named method is asked for them by chassis
// number and its reply replaces both, so the caller's order number then serves at most as a search
// argument.
void ShowYrcReportedVehicleCard(QWidget *owner, TZRpcClientDBSession *session, const char *method,
                                const QString &vin, const QString &ownOrder, int customerStatus,
                                bool withOrderNumber)
{
    QString order = ownOrder;
    int status = customerStatus;
    Tdata_mod *dm = Tdata_mod::Instance();
    // No data module is treated like a dealer's system, so the values are fetched in that case
    // too.
    if (!dm || dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) != 4) {
        const QVariant reply =
            srCall(session, method, withOrderNumber ? QVariantList{vin, ownOrder} : QVariantList{vin});
        order = JsonReadStr(reply, QStringLiteral("own_order_number"));
        status = JsonReadInt(reply, QStringLiteral("customer_status"));
    }
    TNcarDealCardRequest request;
    request.owner = owner;
    request.ownOrderNumber = order;
    request.kind = QStringLiteral("new");
    request.dealState = status;
    request.page = 1;
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// True only when the row was written; a failed login, a failed load and a cancelled dialog all
// give false, so the caller reloads its list only on true.
bool ShowExpectedSellReportEntry(TExpectedSellReportEntry &entry)
{
    // The dealer and user the importer knows come from the importer login.
    if (!EnsureYrcDataModule())
        return false;
    Tfrmcar_expected_sell_reportInsUpd w(entry.session, entry.owner);
    // Load is guarded here because it asks the server for the users and, for a precontract, for
    // the data; after an error the dialog is dropped without being shown.
    try {
        w.Load(entry);
    } catch (const std::exception &e) {
        WsShowError(&w, e);
        return false;
    }
    // Runs modally and its result is not used: Saved() already tells whether the write went
    // through.
    w.exec();
    return w.Saved();
}

// Like the expected sale's function, but it also hands back the id of the written row, so that the
// caller can find a row that was new. On false, writtenRowId is left as the caller set it.
bool ShowSellReportEntry(TSellReportEntry &entry)
{
    // The dealer and user the importer knows come from the importer login.
    if (!EnsureYrcDataModule())
        return false;
    Tfrmcar_sell_reportInsUpd w(entry.session, entry.owner);
    w.Load(entry);
    w.exec();
    if (w.Saved())
        entry.writtenRowId = w.RowId();
    return w.Saved();
}
