/*
 * Two modal dialogs load connection values from the application server, let the user edit them and
 * send them back through the shared application session. A Show function builds the dialog, calls
 * read_data and only then shows it, so the edits are filled before the user sees them. The Ok
 * handler calls write_data and closes the dialog once that returns; an exception is shown instead
 * and the dialog stays open. The first dialog also keeps a site list in a client dataset, where
 * codes are changed row by row before the whole list goes out. RegisterMercedesSettings makes both
 * dialogs reachable by opener name.
 */
#include "interfaces/mercedes/mercedessettings.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "interfaces/mercedes/mercedesbatch.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString msTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

TZRpcClientDBSession *settingsSession() { return Tdata_mod::Instance()->GetAppSession(); }

// Adds one labelled edit to the form and returns it. The Qt parent owns the edit, so the pointers
// the dialogs keep must not be deleted by hand.
TZEdit *formEdit(QWidget *parent, QFormLayout *form, const char *name, int textId, const char *caption, bool secret)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Masking affects the display only: text() still returns what was typed, and that is what
    // write_data sends.
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(msTxt(textId, caption), edit);
    return edit;
}

// The dialog's buttons at the bottom right: "&Rendben" and "&Mégsem".
QHBoxLayout *okCancel(QWidget *dialog, TZButton *&ok, TZButton *&cancel)
{
    // Hands both buttons back through the reference parameters. Cancel is wired here because it
    // only closes; Ok is left to the caller, which has to save before it may close.
    auto *row = new QHBoxLayout;
    row->addStretch();
    ok = NamedButton(dialog, "btn_Ok", 1000148, "&Rendben");
    ok->setDefault(true);
    cancel = NamedButton(dialog, "btn_Cancel", 1000149, "&Mégsem");
    row->addWidget(ok);
    row->addWidget(cancel);
    // The cast is unchecked, so the widget passed as dialog must be a TZForm; both constructors
    // pass themselves.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { static_cast<TZForm *>(dialog)->done(mrCancel); });
    return row;
}

} // namespace

// ---- XENTRY ---------------------------------------------------------------------

Txentry_default_settings_frm::Txentry_default_settings_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("xentry_default_settings_frm"));
    setWindowTitle(msTxt(9970009, "XENTRY alapbeállítások"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    client_ID_prod = formEdit(this, form, "client_ID_prod", 9970010, "client ID prod", false);
    client_ID_test = formEdit(this, form, "client_ID_test", 9970011, "client ID test", false);
    client_secret_prod = formEdit(this, form, "client_secret_prod", 9970012, "client secret prod", true);
    client_secret_test = formEdit(this, form, "client_secret_test", 9970013, "client secret test", true);
    url_prod = formEdit(this, form, "url_prod", 9970014, "URL prod", false);
    url_test = formEdit(this, form, "url_test", 9970015, "URL test", false);
    layout->addLayout(form);

    // The chain is dataset, then source, then grid view: the view reads its rows through ds_sites,
    // which therefore has to exist and point to q_sites before the view is created.
    q_sites = std::make_unique<TZRpcClientDBDataset>();
    ds_sites = std::make_unique<TDataSource>();
    ds_sites->SetDataSet(q_sites.get());
    cxGrid1 = new TZcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    using Column = qiro::masterdata::TRegisterColumn;
    // The site id is hidden from the user but matters on saving, where it tells the server which
    // site a code belongs to.
    Column siteId{QStringLiteral("SITE_ID"), 0, QStringLiteral("site_id")};
    siteId.visible = false;
    g_jobitem = qiro::masterdata::CreateRegisterView(
        cxGrid1,
        {siteId, {QStringLiteral("SITE_NAME"), 1000101, QStringLiteral("Telephely"), true},
         {QStringLiteral("XENTRY_DEALER_CODE"), 9970016, QStringLiteral("GSSN ID")}},
        ds_sites.get());
    g_jobitem->setObjectName(QStringLiteral("g_jobitem"));
    layout->addWidget(cxGrid1, 1);

    auto *gridButtons = new QHBoxLayout;
    btn_modify = NamedButton(this, "btn_modify", 1000033, "Modify");
    gridButtons->addWidget(btn_modify);
    // The panel with the input edit takes its place beside the modify button. It stays hidden
    // until btn_modifyClick shows it, and b_ok_insuranceClick hides it again.
    editpanel = new QWidget(this);
    editpanel->setObjectName(QStringLiteral("editpanel"));
    auto *panelRow = new QHBoxLayout(editpanel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    e_input = new TZEdit(editpanel);
    e_input->setObjectName(QStringLiteral("e_input"));
    b_ok_insurance = NamedButton(editpanel, "b_ok_insurance", 1000035, "Ok");
    panelRow->addWidget(e_input, 1);
    panelRow->addWidget(b_ok_insurance);
    editpanel->hide();
    gridButtons->addWidget(editpanel, 1);
    gridButtons->addStretch();
    layout->addLayout(gridButtons);
    layout->addLayout(okCancel(this, btn_Ok, btn_Cancel));

    connect(btn_modify, &QPushButton::clicked, this, [this] { btn_modifyClick(); });
    connect(b_ok_insurance, &QPushButton::clicked, this, [this] { b_ok_insuranceClick(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    resize(640, 520);
}

// Defaulted here and not in the header, because the unique_ptr members need the full dataset and
// source types to delete them and the header only forward-declares those. Members go in reverse
// order of declaration, so ds_sites is destroyed before the q_sites it points to.
Txentry_default_settings_frm::~Txentry_default_settings_frm() = default;

// One reply carries both parts: "common" with the six edit values and "sites" with the grid rows.
// An exception from the call leaves the method before any edit has been changed.
void Txentry_default_settings_frm::read_data()
{
    const QVariant reply = settingsSession()->Call(QStringLiteral("MercedesXentryDmsInterface.get_xentry_env_data"));
    const QVariant common = JsonReadVar(reply, QStringLiteral("common"), true);
    const auto fill = [&common](TZEdit *edit, const char *member) {
        edit->setText(JsonReadStr(common, QLatin1String(member), QString(), true));
    };
    // These member names differ from the ones write_data sends: client_ID_prod is read from
    // client_id_prod but written as mercedes_xentry_srsds_user_name_prod. A renamed or added value
    // has to be changed on both sides separately.
    fill(client_ID_prod, "client_id_prod");
    fill(client_ID_test, "client_id_test");
    fill(client_secret_prod, "client_secret_prod");
    fill(client_secret_test, "client_secret_test");
    fill(url_prod, "url_prod");
    fill(url_test, "url_test");
    q_sites->LoadJsonResult(JsonReadVar(reply, QStringLiteral("sites"), true));
    g_jobitem->ApplyArrangement();
    // Puts the cursor on the first site, the row the modify button works on until the user selects
    // another.
    q_sites->First();
}

// Collects every site row, changed or not, and sends it with the six edits in a single call.
// Failure is reported by an exception and not by the return value, so callers need a catch.
bool Txentry_default_settings_frm::write_data()
{
    QVariantList sites;
    // The loop moves the dataset's cursor, which is also the grid's selection, so the position is
    // remembered first. With row 3 of 5 selected the loop runs past row 5 and SetRecNo(3) brings
    // the selection back; this matters when the call fails and the dialog stays open. Without a
    // current row there is nothing to restore.
    const int current = q_sites->RecNo();
    for (q_sites->First(); !q_sites->Eof(); q_sites->Next())
        sites << QVariantMap{{QStringLiteral("site_id"), q_sites->FieldByName(QStringLiteral("SITE_ID"))->AsString()},
                             {QStringLiteral("xentry_dealer_code"),
                              q_sites->FieldByName(QStringLiteral("XENTRY_DEALER_CODE"))->AsString()}};
    if (current > 0)
        q_sites->SetRecNo(current);
    const QVariantMap common{
        {QStringLiteral("mercedes_xentry_srsds_user_name_prod"), client_ID_prod->text()},
        {QStringLiteral("mercedes_xentry_srsds_user_name_test"), client_ID_test->text()},
        {QStringLiteral("mercedes_xentry_srsds_user_pass_prod"), client_secret_prod->text()},
        {QStringLiteral("mercedes_xentry_srsds_user_pass_test"), client_secret_test->text()},
        {QStringLiteral("mercedes_xentry_srsds_service_endpoint_url_prod"), url_prod->text()},
        {QStringLiteral("mercedes_xentry_srsds_service_endpoint_url_test"), url_test->text()}};
    settingsSession()->Call(QStringLiteral("MercedesXentryDmsInterface.write_xentry_env_data"),
                    {qiro::mercedes::CallDocument(
                        QVariantMap{{QStringLiteral("common"), common}, {QStringLiteral("sites"), sites}})});
    return true;
}

void Txentry_default_settings_frm::btn_OkClick()
{
    try {
        if (write_data())
            done(mrOk);
    } catch (const Exception &e) {
        // The dialog stays with what the user typed.
        TZAppEventsList::HandleException(this, e);
    }
}

// Opens the input panel for the current site's code. The grid and this button are locked
// meanwhile, because b_ok_insuranceClick writes into whichever row is current at that time; a
// changed selection would put the code on another site. With no sites loaded the click does
// nothing.
void Txentry_default_settings_frm::btn_modifyClick()
{
    if (q_sites->IsEmpty())
        return;
    editpanel->show();
    e_input->setText(q_sites->FieldByName(QStringLiteral("XENTRY_DEALER_CODE"))->AsString());
    btn_modify->setEnabled(false);
    cxGrid1->setEnabled(false);
    e_input->setFocus();
}

// Takes the typed code into the current dataset row and unlocks the grid. The server learns of it
// only when write_data later walks the rows.
void Txentry_default_settings_frm::b_ok_insuranceClick()
{
    q_sites->Edit();
    q_sites->FieldByName(QStringLiteral("XENTRY_DEALER_CODE"))->SetAsString(e_input->text());
    q_sites->Post();
    btn_modify->setEnabled(true);
    cxGrid1->setEnabled(true);
    editpanel->hide();
}

// ---- OneDoc ---------------------------------------------------------------------

Tmercedes_onedoc_settings_frm::Tmercedes_onedoc_settings_frm(QWidget *owner, bool readOnly) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_onedoc_settings_frm"));
    setWindowTitle(msTxt(9970017, "Mercedes-Benz - OneDoc beállítások"));
    auto *layout = new QVBoxLayout(this);
    // The four edits have a container of their own so that read-only mode can disable them
    // together while the Cancel button outside it keeps working.
    panelEditbox = new QWidget(this);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    auto *form = new QFormLayout(panelEditbox);
    e_system_name = formEdit(panelEditbox, form, "e_system_name", 9970018, "Rendszernév", false);
    e_salt = formEdit(panelEditbox, form, "e_salt", 9970019, "Salt", true);
    e_base_url = formEdit(panelEditbox, form, "e_base_url", 9970020, "Deeplink BaseUrl", false);
    e_ek_issuer = formEdit(panelEditbox, form, "e_ek_issuer", 9970021, "külső rendszer kulcs", true);
    layout->addWidget(panelEditbox);
    layout->addStretch();
    layout->addLayout(okCancel(this, btn_Ok, btn_Cancel));
    if (readOnly) {
        SoftEnableChildren(false, panelEditbox);
        // With the Ok button hidden, a read-only dialog offers just the way out that does not
        // write.
        btn_Ok->hide();
    }
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    resize(520, sizeHint().height());
}

void Tmercedes_onedoc_settings_frm::read_data()
{
    const QVariant reply = settingsSession()->Call(QStringLiteral("MercedesOneDocInterface.get_deeplink_env_data"));
    e_base_url->setText(JsonReadStr(reply, QStringLiteral("base_url"), QString(), true));
    e_salt->setText(JsonReadStr(reply, QStringLiteral("salt"), QString(), true));
    e_system_name->setText(JsonReadStr(reply, QStringLiteral("system_name"), QString(), true));
    e_ek_issuer->setText(JsonReadStr(reply, QStringLiteral("ek_issuer"), QString(), true));
}

// Sends all four values under the same member names that read_data uses. As in the other dialog, a
// failure arrives as an exception.
bool Tmercedes_onedoc_settings_frm::write_data()
{
    settingsSession()->Call(QStringLiteral("MercedesOneDocInterface.set_deeplink_env_data"),
                    {qiro::mercedes::CallDocument(QVariantMap{{QStringLiteral("base_url"), e_base_url->text()},
                                                              {QStringLiteral("salt"), e_salt->text()},
                                                              {QStringLiteral("system_name"), e_system_name->text()},
                                                              {QStringLiteral("ek_issuer"), e_ek_issuer->text()}})});
    return true;
}

void Tmercedes_onedoc_settings_frm::btn_OkClick()
{
    try {
        if (write_data())
            done(mrOk);
    } catch (const Exception &e) {
        // Clears the dialog's result after a failed write. done() has not been reached, so the
        // window stays open with its entries for another try.
        setResult(mrNone);
        TZAppEventsList::HandleException(this, e);
    }
}

namespace qiro::mercedes {

void ShowXentrySettings(QWidget *owner)
{
    // Without an owner the dialog attaches to the active window. read_data comes before ShowModal,
    // so if loading fails the exception goes to the caller and no empty dialog appears that could
    // be saved over the stored values.
    Txentry_default_settings_frm dialog(owner ? owner : QApplication::activeWindow());
    dialog.read_data();
    dialog.ShowModal();
}

void ShowMercedesOneDocSettings(QWidget *owner, bool readOnly)
{
    Tmercedes_onedoc_settings_frm dialog(owner ? owner : QApplication::activeWindow(), readOnly);
    dialog.read_data();
    dialog.ShowModal();
}

void RegisterMercedesSettings()
{
    TModuleOpeners::Register(QStringLiteral("Open_xentry_default_settings"), [](QWidget *owner, const QVariantList &) {
        ShowXentrySettings(owner);
        return true;
    });
    // The menu item edits; a caller may pass true for a look only.
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_onedoc_settings"), [](QWidget *owner, const QVariantList &a) {
        // A call without arguments gives an invalid QVariant here, which toBool turns into false,
        // so the dialog opens for editing; a first argument of true opens it read-only.
        ShowMercedesOneDocSettings(owner, a.value(0).toBool());
        return true;
    });
}

} // namespace qiro::mercedes
