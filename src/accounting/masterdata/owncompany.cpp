/*
 * Shows and edits the company data that belongs to a site, including the mail server settings. The
 * window switches between viewing and editing with one button, and each switch refills the boxes
 * from the open record, so the record and not the boxes is the source of truth. Saving sends the
 * boxes to a stored procedure, reads the record again and hands the mail settings to the running
 * program. A second query lists the sites with their company data and prefills the boxes when a
 * site is chosen. The mail test works on the typed values in both states, and one window at most
 * is open at a time.
 */
#include "accounting/masterdata/owncompany.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/mailmessage.h"
#include "framework/ui/tvxdatamodule.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is destroyed, which happens at closing because of
// WA_DeleteOnClose. A plain pointer would be left dangling.
QPointer<Tfrm_Sajat_Cegadatok> g_window;

const QString kViewRight = QStringLiteral("konyvfunc_sajatcegadatok_lek");
const QString kEditRight = QStringLiteral("konyvfunc_sajatcegadatok_edit");

// Ties a column of the company record to its edit box: object name, caption, caption text id and
// greatest length. Captions are UTF-8, column and object names ASCII.
struct FieldDef
{
    const char *column, *name, *caption;
    int textId, maxLength;
};

// The order is a contract: the edit arrays in the constructor and in fillFromRecord list the boxes
// in the same order, and both loops run to 10. A new row here needs a new entry in both arrays and
// a new bound in both loops. The port is handled apart, as it is a number.
const FieldDef kFields[] = {
    {"CEGNEV", "edCegnev", "Cég&név:", 0, 60},
    {"IRSZAM", "edIrszam", "&Irányítószám:", 0, 10},
    {"VAROS", "edVaros", "&Város:", 0, 40},
    {"CIM", "edCim", "&Cím:", 0, 60},
    {"ADOSZAM", "edAdoszam", "&Adószám:", 0, 40},
    {"TELEFON", "edTelefon", "T&elefon:", 0, 40},
    {"KSHSZAM", "edKSHszam", "KSH &szám:", 0, 40},
    {"EUADOSZAM", "edEUAdoszam", "E&U adószám:", 0, 40},
    {"COUNTRY_ISO_KOD", "edOrszag", "&Ország", 0, 40},
    {"SMTP_SERVER", "edSmtpServer", "SMTP szerver", 0, 100},
};

void setStatus(TZLabel *label, const QString &text, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setText(text);
}

} // namespace

// Returns a reference to the one stored function, so assigning to it replaces the connection test
// for later clicks; it starts as TestSmtpConnection. The function receives user, host and port,
// and reports failure by throwing an Exception.
std::function<void(const QString &, const QString &, int)> &Tfrm_Sajat_Cegadatok::SmtpTester()
{
    static std::function<void(const QString &, const QString &, int)> tester = &TestSmtpConnection;
    return tester;
}

Tfrm_Sajat_Cegadatok::Tfrm_Sajat_Cegadatok(QWidget *parent) : TZForm(parent, Qt::Window)
{
    SetName(QStringLiteral("frm_Sajat_Cegadatok"));
    setWindowTitle(QStringLiteral("Saját cégadatok "));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    pnlEdit = new TZPanel(this);
    pnlEdit->SetName(QStringLiteral("pnlEdit"));
    auto *form = new QFormLayout(pnlEdit);
    auto addRow = [&](const char *caption, int id, QWidget *field) {
        auto *label = new TZLabel(QString::fromUtf8(caption), pnlEdit);
        KMSetCaption(label->Language(), id, QString::fromUtf8(caption));
        label->SetFocusControl(field);
        form->addRow(label, field);
    };
    cmbxTelephely = new TZDBLookupComboBox(pnlEdit);
    cmbxTelephely->SetName(QStringLiteral("cmbxTelephely"));
    // Leaving the site box is noticed through the event filter, which calls cmbxTelephelyExit on
    // FocusOut.
    cmbxTelephely->installEventFilter(this);
    addRow("&Telephely:", 0, cmbxTelephely);
    // Holds the addresses of the member pointers, so the loop can create each box and store it in
    // its member. The order follows kFields.
    TZEdit **edits[] = {&edCegnev,  &edIrszam,  &edVaros,     &edCim,    &edAdoszam,
                        &edTelefon, &edKSHszam, &edEUAdoszam, &edOrszag, &edSmtpServer};
    for (int i = 0; i < 10; ++i) {
        auto *edit = new TZEdit(pnlEdit);
        edit->SetName(QString::fromLatin1(kFields[i].name));
        edit->setMaxLength(kFields[i].maxLength);
        edit->setMinimumWidth(260);
        *edits[i] = edit;
        addRow(kFields[i].caption, kFields[i].textId, edit);
    }
    edSmtpPort = new TZEdit(pnlEdit);
    edSmtpPort->SetName(QStringLiteral("edSmtpPort"));
    edSmtpPort->setMaxLength(7);
    addRow("SMTP port", 0, edSmtpPort);
    outer->addWidget(pnlEdit);

    auto *smtp = new QHBoxLayout;
    lblSmtpStatus = new TZLabel(QString(), this);
    lblSmtpStatus->SetName(QStringLiteral("lblSmtpStatus"));
    pbSmtp = new QProgressBar(this);
    pbSmtp->setObjectName(QStringLiteral("pbSmtp"));
    pbSmtp->setMaximum(50);
    pbSmtp->setVisible(false);
    bSmtpTest = KMMakeButton(this, "bSmtpTest", 0, "SMTP teszt");
    smtp->addWidget(lblSmtpStatus, 1);
    smtp->addWidget(pbSmtp);
    smtp->addWidget(bSmtpTest);
    outer->addLayout(smtp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnModositas = KMMakeButton(this, "btnModositas", 9001353, "&Módosítás");
    btnBezaras = KMMakeButton(this, "btnBezaras", 1000037, "&Bezárás");
    buttons->addWidget(btnModositas);
    buttons->addWidget(btnBezaras);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(btnModositas, &QPushButton::clicked, this, [this] { btnModositasClick(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { btnBezarasClick(); });
    connect(bSmtpTest, &QPushButton::clicked, this, [this] { bSmtpTestClick(); });

    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBSession *session = km ? km->Session() : nullptr;
    auto query = [session](const QStringList &sql) { return KMMakeQuery(session, sql); };
    m_record = query({QStringLiteral("select * from sajat_cegadatok order by telephely")});
    // The left join on the company table keeps sites that have no company data yet; their columns
    // are null and prefill nothing. The name is the translated one where it exists, otherwise the
    // site's own.
    m_sites = query(
        {QStringLiteral("select t.telephely TELEPHELY, nvl(p.description, t.nev) NEV, c.cegnev, c.varos, "
                        "c.cim, c.irszam, c.telefon, c.adoszam, c.country_iso_kod, c.euadoszam, c.kshszam"),
         QStringLiteral("from k_telephely t left join sajat_cegadatok c on c.telephely = t.telephely"),
         QStringLiteral("left join params_name p on p.table_id = get_table_id('K_TELEPHELY') and "
                        "p.lang_id = :langid and p.record_id = t.telephely"),
         QStringLiteral("where t.status = 'E'"), QStringLiteral("order by 2")});
    m_siteSource = std::make_unique<TZDataSource>();
    m_siteSource->SetDataSet(m_sites.get());
    FinishCreate();
    // The record has to be open before setEditing, which fills the boxes from it.
    openRecord();
    setEditing(false);
}

Tfrm_Sajat_Cegadatok::~Tfrm_Sajat_Cegadatok() = default;

// Closes and reopens both queries, so after a save the new values are read from the server. It
// moves to the logged-in installation's own site, which is why save has to move to the saved site
// afterwards.
void Tfrm_Sajat_Cegadatok::openRecord()
{
    m_record->Close();
    m_record->Open();
    // The own site's row is the record; an installation with one row has just that.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_record->Locate(QStringLiteral("TELEPHELY"), dm->OwnSiteData().code, {});
    m_sites->Close();
    // The site query cannot run without its language, so the parameter is set before Open.
    qiro::Param *lang = m_sites->ParamByName(QStringLiteral("langid"));
    lang->dataType = ftInteger;
    lang->value = TKMDataModule::CurrentLangId();
    m_sites->Open();
    cmbxTelephely->SetListSource(m_siteSource.get());
    cmbxTelephely->SetKeyField(QStringLiteral("TELEPHELY"));
    cmbxTelephely->SetListField(QStringLiteral("NEV"));
}

// Copies the current record into the boxes. With an empty table, a missing column or a null value
// the box becomes empty, and the site box gets a null key.
void Tfrm_Sajat_Cegadatok::fillFromRecord()
{
    const bool any = !m_record->IsEmpty();
    auto value = [this, any](const char *column) {
        const TField *f = any ? m_record->FindField(QString::fromLatin1(column)) : nullptr;
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    cmbxTelephely->SetKeyValue(any ? QVariant(value("TELEPHELY")) : QVariant());
    TZEdit *edits[] = {edCegnev,  edIrszam,  edVaros,     edCim,    edAdoszam,
                       edTelefon, edKSHszam, edEUAdoszam, edOrszag, edSmtpServer};
    for (int i = 0; i < 10; ++i)
        edits[i]->setText(value(kFields[i].column));
    const QString port = value("SMTP_PORT");
    // The port is written in the Hungarian number format, which may put a separator between the
    // digits; PortValue therefore reads the digits alone.
    edSmtpPort->setText(port.isEmpty() ? QString() : QLocale(QLocale::Hungarian).toString(port.toInt()));
}

// Switches between viewing and editing. The boxes are refilled in both directions, so typed text
// that was not saved is dropped when editing ends, and editing starts from the record's values.
void Tfrm_Sajat_Cegadatok::setEditing(bool editing)
{
    m_editing = editing;
    btnModositas->setText(editing ? GetLangText(9001354, QStringLiteral("&Mentés"))
                                  : GetLangText(9001353, QStringLiteral("&Módosítás")));
    fillFromRecord();
    SoftEnableChildren(editing, pnlEdit);
    if (editing)
        cmbxTelephely->setFocus();
}

// Gathers the digits and returns the port, or -1 when there is none or it is too large. "10 025"
// gives 10025, "65 536" gives -1, and an empty box gives -1 as well, so callers that must tell
// empty from wrong look at the text too.
int Tfrm_Sajat_Cegadatok::PortValue() const
{
    QString digits;
    for (QChar c : edSmtpPort->text())
        if (c.isDigit())
            digits += c;
    bool ok = false;
    const int port = digits.toInt(&ok);
    return ok && port <= 65535 ? port : -1;
}

// One button with two tasks: the first click starts editing, the next one saves. The edit right is
// asked at both clicks. A failed check or a failed save returns before setEditing, so the window
// stays in editing with the typed text intact.
void Tfrm_Sajat_Cegadatok::btnModositasClick()
{
    if (!HasRight(kEditRight, true))
        return;
    if (!m_editing) {
        setEditing(true);
        return;
    }
    TKMDataModule *km = TKMDataModule::Ensure();
    if (km && !km->chk_country_code(edOrszag->text().trimmed())) {
        AppMessageDlg(GetLangText(9002031, QStringLiteral("Ismeretlen országkód!")), mtWarning, mbOK);
        edOrszag->setFocus();
        return;
    }
    // Answering No skips the save and goes on to setEditing(false), which puts the record's values
    // back into the boxes.
    if (AppMessageDlg(GetLangText(9001311, QStringLiteral("Menti a változásokat?")), mtConfirmation,
                      mbYes | mbNo) == mrYes) {
        if (edCegnev->text().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(9001312, QStringLiteral("A cégnév nem lehet üres!")), mtWarning, mbOK);
            edCegnev->setFocus();
            return;
        }
        if (!save())
            return;
    }
    setEditing(false);
}

bool Tfrm_Sajat_Cegadatok::save()
{
    // An empty port is allowed and is sent as null further down; text that gives no valid port is
    // refused.
    if (PortValue() < 0 && !edSmtpPort->text().trimmed().isEmpty()) {
        AppMessageDlg(QStringLiteral("Az SMTP port 0 és 65535 közötti egész szám!"), mtWarning, mbOK);
        edSmtpPort->setFocus();
        return false;
    }
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBStoredProc sp;
    sp.SetSession(km ? km->Session() : nullptr);
    sp.SetBackendName(QStringLiteral("accounting"));
    sp.SetStoredProcName(QStringLiteral("SAJAT_CEGADATOK_UPD"));
    auto in = [&sp](const char *name, TFieldType type, const QVariant &value) {
        const QString n = QString::fromLatin1(name);
        sp.ParamByName(n) = {n, type, qiro::ParamType::Input, value};
    };
    // Taken before the call, because openRecord reloads the site list behind the box, and the
    // chosen site is needed again afterwards to find the saved row.
    const QVariant site = cmbxTelephely->KeyValue();
    in("pTelephely", ftString, site.isNull() ? QVariant() : QVariant(site.toString()));
    in("pCegnev", ftString, edCegnev->text());
    in("PVaros", ftString, edVaros->text());
    in("pCim", ftString, edCim->text());
    in("pIrszam", ftString, edIrszam->text());
    in("pTelefon", ftString, edTelefon->text());
    in("pAdoszam", ftString, edAdoszam->text());
    in("pKSHszam", ftString, edKSHszam->text());
    in("pEUAdoszam", ftString, edEUAdoszam->text());
    in("pcountry_iso_kod", ftString, edOrszag->text());
    in("psmtp_server", ftString, edSmtpServer->text());
    in("psmtp_port", ftInteger, PortValue() < 0 ? QVariant() : QVariant(PortValue()));
    try {
        sp.ExecProc();
    } catch (const Exception &e) {
        ShowActionError(e);
        return false;
    }
    openRecord();
    // Moves from the own site's row to the row just saved; otherwise the refill at the end of
    // editing would show the data of the own site.
    if (!site.isNull())
        m_record->Locate(QStringLiteral("TELEPHELY"), site.toString(), {});
    // Reads the edit boxes, so it has to run before setEditing refills them.
    takeSmtpSettings();
    return true;
}

// Passes the typed host and port to the settings the running program holds. A missing or invalid
// port becomes 0, and without the data module nothing happens.
void Tfrm_Sajat_Cegadatok::takeSmtpSettings()
{
    if (TTvxDataModule *tvx = TTvxDataModule::Instance()) {
        tvx->Values.SmtpHost = edSmtpServer->text().trimmed();
        tvx->Values.SmtpPort = qMax(0, PortValue());
    }
}

void Tfrm_Sajat_Cegadatok::btnBezarasClick()
{
    close();
}

// Prefills the company boxes from the chosen site. It does nothing outside editing, without a
// site, or when the site is not in the list.
void Tfrm_Sajat_Cegadatok::cmbxTelephelyExit()
{
    if (!m_editing || cmbxTelephely->KeyValue().isNull() ||
        !m_sites->Locate(QStringLiteral("TELEPHELY"), cmbxTelephely->KeyValue(), {}))
        return;
    const struct
    {
        const char *column;
        TZEdit *edit;
    } fills[] = {{"cegnev", edCegnev},          {"varos", edVaros},         {"cim", edCim},
                 {"irszam", edIrszam},          {"telefon", edTelefon},     {"adoszam", edAdoszam},
                 {"country_iso_kod", edOrszag}, {"euadoszam", edEUAdoszam}, {"kshszam", edKSHszam}};
    for (const auto &fill : fills) {
        const TField *f = m_sites->FindField(QString::fromLatin1(fill.column));
        // Empty values are skipped: a site with a city but no phone number replaces the city and
        // leaves the phone box as it was.
        if (f && !f->IsNull() && !f->AsString().isEmpty())
            fill.edit->setText(f->AsString());
    }
}

// Tries the typed host and port, whether or not they have been saved. The logged-in user needs an
// e-mail address with an "@", because its first part serves as the user name: "user@host" gives
// "user". Without a data module the address is empty and the first message appears.
void Tfrm_Sajat_Cegadatok::bSmtpTestClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString name = dm ? dm->LoggedUserData().displayname : QString();
    const QString email = dm ? dm->LoggedUserData().email.trimmed() : QString();
    const QString askAdmin =
        GetLangText(1011046, QStringLiteral("Kérem értesítse a rendszergazdát, hogy állítsa be "
                                            "az Ön emailcímét a SECURITY Rendszerben!"));
    if (email.isEmpty()) {
        AppMessageDlg(
            FormatB(GetLangText(1011070, QStringLiteral("%s felhasználónak nincs email címe!")), {name}) +
                u'\r' + askAdmin,
            mtWarning, mbOK);
        return;
    }
    if (!email.contains(u'@')) {
        AppMessageDlg(
            FormatB(GetLangText(1011071, QStringLiteral("\"%s\" email címe: \"%s\" hibás!")), {name, email}) +
                u'\r' + askAdmin,
            mtWarning, mbOK);
        return;
    }
    const QString user = email.section(u'@', 0, 0);
    // The boxes are disabled during the test, so its values cannot change. At the end they return
    // to the state m_editing asks for, not simply to enabled.
    SoftEnableChildren(false, pnlEdit);
    setStatus(lblSmtpStatus, GetLangText(9111036, QStringLiteral("Kapcsolódás...")), Qt::blue);
    pbSmtp->setValue(0);
    pbSmtp->setVisible(true);
    // The test runs in this same thread and holds up the event loop, so the status and the bar
    // have to be painted now; an ordinary update would appear after the test had ended.
    repaint();
    try {
        SmtpTester()(user, edSmtpServer->text().trimmed(), qMax(0, PortValue()));
        // After a successful test the running program uses the tested settings at once; the stored
        // record changes with a save.
        takeSmtpSettings();
        setStatus(lblSmtpStatus, GetLangText(9111034, QStringLiteral("A kapcsolat rendben")), Qt::darkGreen);
    } catch (const Exception &e) {
        const QString failed = GetLangText(9111035, QStringLiteral("A kapcsolódás sikertelen"));
        setStatus(lblSmtpStatus, failed, Qt::red);
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("%s hiba, üzenet: %s")),
                              {QString::fromLatin1(e.ClassName()), e.Message()}),
                      mtError, mbOK);
    }
    pbSmtp->setVisible(false);
    SoftEnableChildren(m_editing, pnlEdit);
}

// Enter moves to the next box and Shift+Enter to the previous one. The three buttons are left out,
// so that Enter on them goes to the base window's handling.
void Tfrm_Sajat_Cegadatok::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != btnModositas &&
        focusWidget() != btnBezaras && focusWidget() != bSmtpTest) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Watches the site box without consuming the event; the base class still gets it, so the box's own
// focus handling goes on.
bool Tfrm_Sajat_Cegadatok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbxTelephely && event->type() == QEvent::FocusOut)
        cmbxTelephelyExit();
    return TZForm::eventFilter(watched, event);
}

// Either right is enough to open the window; without both it returns with no message. An open
// window is brought to the front instead of opening a second one, which keeps text that is being
// edited.
void ShowOwnCompanyData(QWidget *owner)
{
    if (!HasRight(kViewRight, false) && !HasRight(kEditRight, false))
        return;
    if (g_window) {
        g_window->raise();
        g_window->activateWindow();
        return;
    }
    auto *window = new Tfrm_Sajat_Cegadatok(owner ? owner : QApplication::activeWindow());
    g_window = window;
    window->show();
}

// Gives null when no window is open, so callers have to test the result.
Tfrm_Sajat_Cegadatok *OwnCompanyWindow()
{
    return g_window.data();
}
