/*
 * Decides whether online reporting applies to this installation, asks the application server for
 * warnings, open problems and VAT checks, and turns the answers into modal windows.
 * IsNavOnlineInvoiceActive is the gate that the settings, warning and problem checks pass before
 * they call the server. Refusals arrive as exceptions, and HandleNavOnlineInvoiceError maps their
 * text to a program error or to the message form. Both forms live on the stack of the function
 * that shows them and keep their own flash timer and colour state. RegisterNavOnlineInvoice must
 * run before the hooks and the opener name reach this code.
 */
#include "invoicing/nav/navonlineinvoice.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zmessagedlg.h"
#include "invoicing/core/navmessages.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// Flashes the panel between red and the button face colour.
void NavToggleFlash(QWidget *panel, bool &red)
{
    // The state belongs to the calling form and starts as false, so the first tick paints red and
    // the second one goes back to the button colour.
    red = !red;
    QPalette p = panel->palette();
    // The resting colour comes from the style's standard palette, because the panel's own palette
    // already holds red on every second call.
    p.setColor(QPalette::Window, red ? QColor(Qt::red) : panel->style()->standardPalette().color(QPalette::Button));
    // A plain child widget does not paint its Window colour without this, so the palette change
    // alone would not show.
    panel->setAutoFillBackground(true);
    panel->setPalette(p);
}

// Auto-default is switched off because a QDialog otherwise lets whichever push button has the
// focus take Enter away from the form's default button.
QPushButton *NavButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the window in its quiet state: links hidden and timer created but not running.
// ShowNavOnlineInvoiceMessage sets caption, text, links, size and flashing before it runs the
// form, so a new caller has to do the same.
Tnav_online_invoice_message_frm::Tnav_online_invoice_message_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_message_frm"));
    setWindowTitle(QStringLiteral("FIGYELEM!!!"));
    p_text = new QWidget(this);
    p_text->setObjectName(QStringLiteral("p_text"));
    m_text = new QPlainTextEdit(p_text);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setReadOnly(true);
    auto *textLayout = new QVBoxLayout(p_text);
    textLayout->addWidget(m_text);
    p_links = new QWidget(this);
    p_links->setObjectName(QStringLiteral("p_links"));
    b_partner_tax = NavButton(p_links, "b_partner_tax", GetLangText(0, QStringLiteral("Partner adószám validáció")));
    b_reporting =
        NavButton(p_links, "b_reporting", GetLangText(0, QStringLiteral("NAV Online adatszolgáltatás a Qiro rendszerben")));
    b_wiki = NavButton(p_links, "b_wiki", GetLangText(0, QStringLiteral("Adószám WIKI")));
    auto *links = new QHBoxLayout(p_links);
    links->addWidget(new QLabel(GetLangText(0, QStringLiteral("Közvetlen linkek a dokumentációk megnyitásához"))));
    for (QPushButton *b : {b_partner_tax, b_reporting, b_wiki})
        links->addWidget(b);
    p_links->hide();
    b_ok = NavButton(this, "b_ok", GetLangText(0, QStringLiteral("Rendben")));
    b_ok->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_text, 1);
    layout->addWidget(p_links);
    layout->addWidget(b_ok, 0, Qt::AlignRight);
    resize(640, 360);
    flash = new QTimer(this);
    flash->setInterval(1000);
    connect(flash, &QTimer::timeout, this, [this] { NavToggleFlash(p_text, flashRed); });
    connect(b_partner_tax, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(inv::TNavDocLinks::TaxNumberValidation())); });
    connect(b_reporting, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(inv::TNavDocLinks::Reporting())); });
    connect(b_wiki, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(inv::TNavDocLinks::TaxNumberWiki())); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    FinishCreate();
}

// Unlike the message form, this one has a fixed text and starts flashing on construction. OK stays
// disabled until the acknowledgement is ticked.
Tnav_online_invoice_warning_frm::Tnav_online_invoice_warning_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_warning_frm"));
    setWindowTitle(QStringLiteral("FIGYELEM!!!"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setReadOnly(true);
    m_text->setPlainText(
        QStringList{QStringLiteral("A Qiro úgy érzékeli, hogy még nem sikerült a NAV Online Számla regisztrációs"),
                    QStringLiteral("adatokat berögzíteni a Qiro rendszerbe, vagy a 'NAV Online számla adatszolgáltatás"),
                    QStringLiteral("kontroller' szerepkörbe nincs egy felhasználó sem besorolva."), QString(),
                    QStringLiteral("Kérem haladéktalanul értesítse a főkönyvelőt, hogy a NAV online felületén regisztráljon"),
                    QStringLiteral("és ezen regisztrációs adatokat rögzítse be a Qiro rendszerbe. Ezen felül állítson be"),
                    QStringLiteral("minimum egy felhasználót a 'NAV Online számla adatszolgáltatás kontroller'"),
                    QStringLiteral("szerepkörbe, ha a Qiro rendszerrel szeretné kiállítani a számlát, és a NAV felé"),
                    QStringLiteral("elküldeni az adatokat."), QString(),
                    QStringLiteral("Lásd részletesen az alábbi linken:"), inv::TNavDocLinks::Reporting()}
            .join(QLatin1Char('\n')));
    chk_accept = new QCheckBox(GetLangText(0, QStringLiteral("A leírtakat tudomásul vettem")), this);
    chk_accept->setObjectName(QStringLiteral("chk_accept"));
    b_ok = NavButton(this, "b_ok", GetLangText(0, QStringLiteral("Rendben")));
    b_ok->setEnabled(false);
    b_settings = NavButton(this, "b_settings", GetLangText(0, QStringLiteral("Regisztrációs adatok")));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_accept);
    buttons->addStretch(1);
    buttons->addWidget(b_settings);
    buttons->addWidget(b_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(640, 340);
    flash = new QTimer(this);
    flash->setInterval(2000);
    connect(flash, &QTimer::timeout, this, [this] { NavToggleFlash(m_text, flashRed); });
    // The ticked state is passed straight to setEnabled, so removing the tick disables OK again.
    connect(chk_accept, &QCheckBox::toggled, b_ok, &QPushButton::setEnabled);
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    // The settings window is reached by its opener name, which RegisterNavQueue registers, and
    // only with the settings right. The warning stays open meanwhile and still has to be
    // acknowledged.
    connect(b_settings, &QPushButton::clicked, this, [this] {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && dm->CheckRight(QStringLiteral("nav_online_inv_setting")))
            TModuleOpeners::Call(this, QStringLiteral("Tnav_online_invoice_settings_frm"), {},
                                 QStringLiteral("invoicing"));
    });
    flash->start();
    FinishCreate();
}

// Reporting is active when three things hold together: the country is Hungary, the server offers
// the interface module, and the system parameter is on. The cheap country test comes first, so
// other countries skip the other two. Without a data module the answer is false.
bool IsNavOnlineInvoiceActive()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // An installation without an ISO country code is judged by its locality version instead. The
    // comparison ignores case, so "hu" and "HU" both count.
    const QString country = dm->DefaultCountryData().country_code_iso_code.isEmpty()
                                ? dm->LocalityVersion()
                                : dm->DefaultCountryData().country_code_iso_code;
    return country.compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0 &&
           dm->CheckInterface(QStringLiteral("nav_online_invoice_interface")) &&
           dm->GetSysParamFlag(QStringLiteral("nav_online_invoice_active"));
}

// Asks the server on each call, so the answer follows a change of the settings at once. Any reply
// other than "OK" means not configured.
bool IsNavOnlineInvoiceConfigured()
{
    if (!IsNavOnlineInvoiceActive())
        return false;
    try {
        return Tdata_mod::Instance()
                   ->GetAppSession()
                   ->Call(QStringLiteral("nav_online_invoice_interface.checkSettings"))
                   .toString() == QLatin1String("OK");
    } catch (const std::exception &) {
        // A failed call counts as not configured. In the queue form, mayRun then shows the warning
        // window instead of an error.
        return false;
    }
}

bool CheckNavOnlineInvoiceWarnings(int tempHeadId)
{
    if (!IsNavOnlineInvoiceActive())
        return false;
    try {
        const QString answer = Tdata_mod::Instance()
                                   ->GetAppSession()
                                   ->Call(QStringLiteral("nav_online_invoice_interface.checkWarnings"), {tempHeadId})
                                   .toString();
        // An empty answer means nothing to warn about. The content of any other answer is not
        // shown; it only triggers the fixed warning text.
        if (answer.isEmpty())
            return false;
        ShowNavOnlineInvoiceWarning();
        return true;
    } catch (const std::exception &e) {
        // A failing check is reported to the user but returns false, the same as no warning, so
        // callers cannot tell the two apart by the result.
        const QString message = QString::fromUtf8(e.what());
        Tdata_mod::ShowOraErrorFormatted(message, Tdata_mod::ExtractOraErrorCode(message), 0, message);
        return false;
    }
}

void ShowNavOnlineInvoiceWarning()
{
    Tnav_online_invoice_warning_frm form;
    // The dialog result is not read, so closing the window without OK lets the caller go on just
    // as OK does.
    form.exec();
    form.flash->stop();
}

// The tests run from local to remote: module active, server method present, user allowed to see
// the queue. Only then is the server asked to count the problems.
bool CheckNavOnlineInvoiceProblems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !IsNavOnlineInvoiceActive() ||
        !dm->CheckInterface(QStringLiteral("nav_online_invoice_interface"),
                            QStringLiteral("check_nav_online_invoice_problems")) ||
        !HasRight(QStringLiteral("nav_online_inv_show"), false))
        return false;
    QVariant doc;
    JsonNewObject(doc);
    // Only blocking problems that nobody has closed by hand are counted, the same pair of flags
    // that ShowNavOnlineInvoiceQueue presets for its blocked view.
    JsonPut(doc, QStringLiteral("blocked_flag"), QStringLiteral("Y"));
    JsonPut(doc, QStringLiteral("closed_flag"), QStringLiteral("N"));
    // A reply that is no number falls back to the helper's default; zero or less ends without a
    // question.
    const int count = JsonToIntDef(
        dm->GetAppSession()->Call(QStringLiteral("nav_online_invoice_interface.check_nav_online_invoice_problems"),
                                  {doc}));
    if (count <= 0)
        return false;
    // The argument 1 makes the opener show the queue filtered to blocking problems. True is
    // returned for No as well, since it tells that problems exist, not that the queue was opened.
    if (AppMessageDlg(FormatB(GetLangText(4300547, QStringLiteral("FIGYELEM! Összesen %d darab nyitott, problémás NAV "
                                                                  "Online Számla adatszolgáltatás van a rendszerben! "
                                                                  "Kívánja megtekinteni?")),
                              {count}),
                      mtConfirmation, mbYes | mbNo, mbYes) == mrYes)
        TModuleOpeners::Call(nullptr, QStringLiteral("Tnav_online_invoice_queue_frm"), {1}, QStringLiteral("invoicing"));
    return true;
}

bool HandleNavOnlineInvoiceError(const QString &errorText)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The VAT code right goes into the mapping, so the message can depend on what the user may do.
    // A missing data module counts as no right.
    const inv::TNavMessage m =
        inv::NavOnlineInvoiceErrorMessage(errorText, dm && HasRight(QStringLiteral("vat_code"), false));
    // True hands the error back to the caller: nothing was shown here. QueryNavVat uses this to
    // show its own general message.
    if (m.none)
        return true;
    if (m.programError)
        ShowProgramError(m.text);
    else
        ShowNavOnlineInvoiceMessage(m.caption, m.text, m.flash, m.width, m.height, m.links);
    return false;
}

void ShowNavOnlineInvoiceMessage(const QString &caption, const QString &text, bool flash, int width, int height,
                                 bool showLinks)
{
    Tnav_online_invoice_message_frm form;
    form.setWindowTitle(caption);
    form.m_text->setPlainText(text);
    form.p_links->setVisible(showLinks);
    // Zero or less keeps the form's own size in that direction. For example, width 800 and height
    // 0 turn the default 640 x 360 into 800 x 360.
    if (width > 0 || height > 0)
        form.resize(width > 0 ? width : form.width(), height > 0 ? height : form.height());
    if (flash)
        form.flash->start();
    form.exec();
    form.flash->stop();
}

// Checks in two stages: the server validates the line first, and only a line it accepts goes
// through the local comparison of VAT code and export direction. True needs both to pass.
bool QueryNavVat(const QVariantMap &line)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QVariant doc;
    JsonNewObject(doc);
    for (auto it = line.cbegin(); it != line.cend(); ++it)
        JsonPut(doc, it.key(), it.value());
    JsonPut(doc, QStringLiteral("original_request_version"), 3);
    try {
        dm->GetAppSession()->Call(QStringLiteral("nav_online_invoice_interface.queryVat"), {doc});
    } catch (const std::exception &e) {
        if (HandleNavOnlineInvoiceError(QString::fromUtf8(e.what())))
            AppMessageDlg(FormatB(GetLangText(4300166, QStringLiteral("Ismeretlen hiba történt az adatok online "
                                                                      "ellenőrzése során!%b(%s: %s)")),
                                  {QStringLiteral("Exception"), QString::fromUtf8(e.what())}),
                          mtError, mbOK);
        return false;
    }
    const QList<int> problems = inv::NavVatExportProblems(
        line.value(QStringLiteral("out_of_vat")).toString(), line.value(QStringLiteral("vat_exemption")).toString(),
        line.value(QStringLiteral("vat_percent")).toString(), line.value(QStringLiteral("export_type")).toInt());
    static const QHash<int, QString> texts{
        {4300802, QStringLiteral("Az ÁFA kód EU tagállami, de a számla íránya nem EU ")},
        {4300803, QStringLiteral("Az ÁFA kód harmadik országba szól, de a számla íránya nem harmadik ország ")},
        {4300809, QStringLiteral("Az ÁFA kód hibás! ")}};
    // Each problem gets its own message, with the built-in Hungarian text as the fallback for its
    // language id. An id that is not in the table falls back to an empty text.
    for (int id : problems)
        AppMessageDlg(GetLangText(id, texts.value(id)), mtInformation, mbOK);
    return problems.isEmpty();
}

void RegisterNavOnlineInvoice()
{
    TNeighbourServices::NavOnlineInvoiceActiveHook() = &IsNavOnlineInvoiceActive;
    // The hook passes height before width while ShowNavOnlineInvoiceMessage takes width first, and
    // the links flag moves to the end. The lambda reorders them; as both sizes are int, the
    // compiler would not notice a swap.
    TNeighbourServices::OnlineInvoiceMessageHook() = [](const QString &caption, const QString &text, bool timerOn,
                                                        bool showLinks, int height, int width) {
        ShowNavOnlineInvoiceMessage(caption, text, timerOn, width, height, showLinks);
    };
    TModuleOpeners::Register(QStringLiteral("ShowOnlineInvoiceMessages"),
                             [](QWidget *, const QVariantList &) { return CheckNavOnlineInvoiceProblems(); });
}
