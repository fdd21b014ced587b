/*
 * Builds a fixed-size modal dialog that names the program file, its version and the operating
 * system, and on request asks the server about itself. The constructor fills the local part from
 * the application core and Qt, while the server panel stays hidden until its button is clicked.
 * Both server buttons start hidden, and ShowAboutBox decides on them before the dialog runs. The
 * session is looked up afresh at each server click, so it may appear or vanish while the box is
 * open.
 */
#include "admin/aboutbox.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/zsession.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSysInfo>
#include <QVBoxLayout>
#include <memory>

namespace {

// Starts empty; the text can be marked with the mouse, so a version or an address can be copied
// out of the box.
TZLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new TZLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

TZLabel *captionLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new TZLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The version set in the core's configuration wins and brings its branch along; without a core, or
// with an empty version there, Qt's application version is shown with no branch.
QString programVersion()
{
    const TZApplicationCore *core = qiro::ApplicationCore();
    if (core && !core->Config().Version.isEmpty())
        return AboutVersionText(core->Config().Version, core->Config().Branch);
    return AboutVersionText(QCoreApplication::applicationVersion(), QString());
}

} // namespace

QString AboutVersionText(const QString &version, const QString &branch)
{
    // The comparison is exact: "2.4" with "test" gives "2.4-test", "2.4" with "master" stays
    // "2.4", and "Master" would be appended.
    if (branch.isEmpty() || branch == QLatin1String("master") || branch == QLatin1String("development"))
        return version;
    return version + u'-' + branch;
}

QString OsVersionText(const QString &productName, const QString &kernelType, const QString &kernelVersion)
{
    QString kernel = kernelVersion;
    // Both parts must be there before the kernel is named: "linux" and "6.1.0" become "Linux
    // kernel 6.1.0". Without a type the bare version stays, and without a version the type is
    // dropped too. The check also keeps at(0) off an empty string.
    if (!kernelType.isEmpty() && !kernel.isEmpty()) {
        QString type = kernelType;
        type[0] = type.at(0).toUpper();
        kernel = type + QStringLiteral(" kernel ") + kernel;
    }
    QStringList parts;
    if (!productName.isEmpty())
        parts.append(productName);
    if (!kernel.isEmpty())
        parts.append(kernel);
    // The comma appears only between two parts, so a lone name or kernel stands without one, and
    // with neither the result is empty.
    return parts.join(QStringLiteral(", "));
}

QString OsVersionText()
{
    // On Linux the product name is os-release's PRETTY_NAME, the kernel uname's release.
    return OsVersionText(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

Trappversion_frm::Trappversion_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("rappversion_frm"));
    setWindowTitle(GetLangText(9000758, QStringLiteral("About")));

    gb_vendor = new TZGroupBox(QStringLiteral("Qiro"), this);
    gb_vendor->setObjectName(QStringLiteral("gb_vendor"));
    auto *vendorLayout = new QVBoxLayout(gb_vendor);
    l_vendor = captionLabel(QStringLiteral("l_vendor"), GetLangText(0, QStringLiteral("Márkakereskedői rendszer kliens")),
                            gb_vendor);
    vendorLayout->addWidget(l_vendor);

    // The designer's caption is replaced by the program file's name when filled.
    l_clientversion = captionLabel(QStringLiteral("l_clientversion"), GetLangText(0, QStringLiteral("Kliens verzió")), this);
    QFont bold = l_clientversion->font();
    bold.setBold(true);
    l_clientversion->setFont(bold);
    l_version = valueLabel(QStringLiteral("l_version"), this);
    lb_winversion = captionLabel(QStringLiteral("lb_winversion"), GetLangText(0, QStringLiteral("Operációs rendszer")), this);
    l_winversion = valueLabel(QStringLiteral("l_winversion"), this);

    auto *versions = new QFormLayout;
    versions->addRow(l_clientversion, l_version);
    versions->addRow(lb_winversion, l_winversion);

    pnl_server = new TZPanel(this);
    pnl_server->setObjectName(QStringLiteral("pnl_server"));
    auto *serverLayout = new QFormLayout(pnl_server);
    lb_url = captionLabel(QStringLiteral("lb_url"), QStringLiteral("URL"), pnl_server);
    l_url = valueLabel(QStringLiteral("l_url"), pnl_server);
    lb_os = captionLabel(QStringLiteral("lb_os"), QStringLiteral("OS"), pnl_server);
    l_os = valueLabel(QStringLiteral("l_os"), pnl_server);
    lb_serverversion =
        captionLabel(QStringLiteral("lb_serverversion"), GetLangText(0, QStringLiteral("Szerver verzió")), pnl_server);
    l_serverversion = valueLabel(QStringLiteral("l_serverversion"), pnl_server);
    serverLayout->addRow(lb_url, l_url);
    serverLayout->addRow(lb_os, l_os);
    serverLayout->addRow(lb_serverversion, l_serverversion);
    pnl_server->hide();

    b_server = new TZButton(GetLangText(0, QStringLiteral("Szerverinfó")), this);
    b_server->SetName(QStringLiteral("b_server"));
    // With autoDefault off, Enter keeps going to b_ok even while this button has the focus.
    b_server->setAutoDefault(false);
    b_initdata = new TZButton(GetLangText(0, QStringLiteral("Kezdő adatok")), this);
    b_initdata->SetName(QStringLiteral("b_initdata"));
    b_initdata->setAutoDefault(false);
    b_ok = new TZButton(QStringLiteral("&Ok"), this);
    b_ok->SetName(QStringLiteral("b_ok"));
    b_ok->SetModalResult(QDialog::Accepted);
    b_ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_server);
    buttons->addWidget(b_initdata);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);

    auto *layout = new QVBoxLayout(this);
    // The window follows its layout's size hint, so it grows by itself when pnl_server is shown
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(gb_vendor);
    layout->addLayout(versions);
    layout->addWidget(pnl_server);
    layout->addLayout(buttons);

    connect(b_server, &QPushButton::clicked, this, [this] { b_serverClick(); });
    connect(b_initdata, &QPushButton::clicked, this, [this] { b_initdataClick(); });

    l_clientversion->SetText(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    l_version->setText(programVersion());
    l_winversion->setText(OsVersionText());
    SetServerButtonsVisible(false);
    FinishCreate();
}

Trappversion_frm::~Trappversion_frm() = default;

// The session is not owned. m_session is a QPointer, so it turns null when the session is
// destroyed and session() then falls back to the application's.
void Trappversion_frm::SetSession(TZRpcClientDBSession *session)
{
    m_session = session;
}

void Trappversion_frm::SetServerButtonsVisible(bool visible)
{
    b_server->setVisible(visible);
    b_initdata->setVisible(visible);
}

// Tries the session given to SetSession, then the core's current one, then the data module's. A
// core without a current session does not end the search; the result is null only when none of the
// three gives one.
TZRpcClientDBSession *Trappversion_frm::session() const
{
    if (m_session)
        return m_session;
    if (TZApplicationCore *core = qiro::ApplicationCore(); core && core->CurrentSession())
        return core->CurrentSession();
    Tdata_mod *dataModule = Tdata_mod::Instance();
    return dataModule ? dataModule->GetAppSession() : nullptr;
}

void Trappversion_frm::b_serverClick()
{
    TZRpcClientDBSession *s = session();
    if (!s)
        return;
    // The panel and the values already known are set before the server call, so the address and
    // system are there even when the call fails.
    pnl_server->show();
    l_url->setText(s->ServerUrl());
    // What the session itself keeps comes first; the data module's copy serves only when that is
    // null.
    QVariant kept = s->ServerInfo();
    if (kept.isNull())
        kept = Tdata_mod::CurrentServerInfo();
    l_os->setText(JsonReadStr(JsonReadVar(kept, QStringLiteral("host")), QStringLiteral("os")));
    // Emptied before the call, or a failed second click would leave the version of the earlier one
    // standing.
    l_serverversion->clear();
    QVariant fresh;
    try {
        fresh = s->Call(QStringLiteral("serverinfo.get"));
    } catch (const Exception &e) {
        // The box stays usable; the version stays empty.
        AppMessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    l_serverversion->setText(
        JsonReadStr(JsonReadVar(fresh, QStringLiteral("meta")), QStringLiteral("version")));
}

void Trappversion_frm::b_initdataClick()
{
    Tdata_mod *dataModule = Tdata_mod::Instance();
    const QString text = dataModule ? qiro::toJsonText(dataModule->InitData()) : QString();
    // Shown for reading only: nothing typed there goes anywhere.
    ShowTextReadOnly(text, QStringLiteral("Init data"));
}

void ShowAboutBox(QWidget *owner, bool serverButtons)
{
    // The unique_ptr deletes the box once ShowModal returns or throws.
    auto box = std::make_unique<Trappversion_frm>(owner);
    box->SetServerButtonsVisible(serverButtons);
    box->ShowModal();
}
