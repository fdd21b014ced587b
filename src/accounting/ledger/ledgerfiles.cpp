#include "accounting/ledger/ledgerfiles.h"

#include "accounting/core/kmglobals.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "framework/ui/idletimer.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCountdownSeconds = 30;
const char *const kUploadFolder = "expimp/input/";

TZRpcClientDBSession *lfSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The default folder the download goes to: the dealers' FTP folder of the desktop.
QString defaultExportFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\FTP");
#else
    return QDir::homePath() + QStringLiteral("/FTP");
#endif
}

} // namespace

// ---------------------------------------------------------------------------
// Opening-balance upload

Tfrm_open_xls_import::Tfrm_open_xls_import(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_open_xls_import"));
    setWindowTitle(GetLangText(9000664, QStringLiteral("Évi nyitó összeg beolvasása folyószámlát nem érintő "
                                                      "főkönyvi számok esetén")));
    e_filename = new TZFilenameEdit(this);
    e_filename->setObjectName(QStringLiteral("e_filename"));
    e_filename->Filter = QStringLiteral("Excel (*.xls;*.xlsx)|*.xls;*.xlsx|All files (*.*)|*.*");
    btnStart = NamedButton<TZButton>(this, "btnStart", 9871001, "Bedolgozás indítása");
    btnExit = NamedButton<TZButton>(this, "btnExit", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(e_filename);
    layout->addLayout(buttons);
    resize(560, 110);
    connect(btnStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tfrm_open_xls_import::Start()
{
    btnStart->setEnabled(false);
    btnExit->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Tfrm_Connecting *wait = ConnectingWindow();
    wait->Label2->setText(GetLangText(1000906, QStringLiteral("Please wait!")));
    wait->ZProgressBar1->setValue(0);
    wait->RProgressBar2->setValue(0);
    ShowConnectingWindow();
    const auto finish = [&] {
        btnStart->setEnabled(true);
        btnExit->setEnabled(true);
        QGuiApplication::restoreOverrideCursor();
        HideConnectingWindow();
    };
    QString typed = e_filename->FileName().trimmed();
    typed.remove(QLatin1Char('"'));
    if (typed.isEmpty()) {
        finish();
        AppMessageDlgByID(1011019, mtWarning, mbOK, QStringLiteral("Adja meg az output XLS file nevét!"));
        e_filename->setFocus();
        return false;
    }
    bool booked = false;
    try {
        m_shortPath = ShortPathOf(typed);
        if (m_shortPath.isEmpty())
            m_shortPath = typed;
        // The server finds the file by this name in its input folder: accented letters
        // and apostrophes would not survive the way there (the check says so itself).
        m_fileName = ValidImportFileName(typed);
        if (!m_fileName.isEmpty()) {
            TZRpcClientDBSession *session = lfSession();
            if (!session)
                throw EZClientError(QStringLiteral("No session"));
            session->GetCopy()->WriteToServer(m_shortPath, QLatin1String(kUploadFolder), m_fileName);
            QVariant args;
            JsonNewObject(args);
            JsonPut(args, QStringLiteral("file_name"), m_fileName);
            JsonPut(args, QStringLiteral("akt_ev"), KMGlobals().workingYear);
            session->Call(QStringLiteral("accounting.open_write"), {args});
            booked = true;
        }
    } catch (const std::exception &e) {
        finish();
        const auto *own = dynamic_cast<const Exception *>(&e);
        const QString className = own ? QString::fromLatin1(own->ClassName()) : QStringLiteral("Exception");
        const QString message = own ? own->Message() : QString::fromUtf8(e.what());
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("%s hiba történt \"%s\" üzenettel.")),
                              {className, message}),
                      mtError, mbOK, mbOK, GetLangText(2102226, QStringLiteral("Exportálás sikertelen")));
        return false;
    }
    finish();
    if (!booked)
        return false;
    AppMessageDlgByID(2002963, mtInformation, mbOK, QStringLiteral("Betöltés véget ért"));
    accept();
    return true;
}

void ShowOpeningBalanceImport(QWidget *owner)
{
    Tfrm_open_xls_import form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// ---------------------------------------------------------------------------
// Ledger file download

Tinv_xml_send_frm::Tinv_xml_send_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("inv_xml_send_frm"));
    setWindowTitle(GetLangText(1000119, QStringLiteral("Szamla xml beolv")));
    deExportFileDir = new TZDirectoryEdit(this);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    auto *folderLabel = new QLabel(GetLangText(4000858, QStringLiteral("Export könyvtár")), this);
    folderLabel->setBuddy(deExportFileDir);
    gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("gauge"));
    gauge->setValue(0);
    site = new TZEdit(this);
    site->setObjectName(QStringLiteral("site"));
    site->SetSoftDisabled(true);
    auto *siteLabel = new QLabel(GetLangText(1000101, QStringLiteral("Telephely")), this);
    btnExport = NamedButton<TZButton>(this, "btnExport", 1010071, "Export");
    btnExport->setDefault(true);
    btnExit = NamedButton<TZButton>(this, "btnExit", 2050014, "Kilépés");
    auto *grid = new QGridLayout;
    grid->addWidget(siteLabel, 0, 0);
    grid->addWidget(site, 0, 1);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(deExportFileDir, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(gauge);
    layout->addLayout(buttons);
    resize(520, 150);
    tmrStart = new QTimer(this);
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(300);
    connect(tmrStart, &QTimer::timeout, this, [this] {
        tmrStart->stop();
        if (unattended && btnExport->isEnabled())
            btnExport->click();
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        const QStringList copied = Export();
        Q_UNUSED(copied);
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void Tinv_xml_send_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (unattended && isModal())
        tmrStart->start();
}

QString Tinv_xml_send_frm::ServerFolder()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    return country.compare(QLatin1String("RO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("veltora_general_ledger/")
                                                                          : QStringLiteral("nav-online-invoice/debug/");
}

QStringList Tinv_xml_send_frm::Export()
{
    ConfigureIdleTimer(0, false);
    gauge->setValue(0);
    QStringList copied;
    QString last;
    TZRpcClientDBSession *session = lfSession();
    if (!session)
        return copied;
    const QString folder = ServerFolder();
    const QDir target(deExportFileDir->text().trimmed());
    try {
        const QVariant entries = session->GetCopy()->ListServerFiles(folder, QString());
        const int count = JsonCount(entries);
        gauge->setMaximum(std::max(1, count));
        for (int i = 0; i < count; ++i) {
            QVariant entry;
            JsonGetItem(entries, i, entry);
            // The name comes from the server: only a plain name may land in the folder.
            const QString name = PlainFileName(JsonReadStr(entry, QStringLiteral("name")));
            if (!JsonReadBool(entry, QStringLiteral("dir")) && !name.isEmpty()) {
                last = folder + name;
                session->GetCopy()->ReadFromServer(last, target.filePath(name));
                session->GetCopy()->RemoveFromServer(last);
                copied << last;
            }
            gauge->setValue(i + 1);
        }
        gauge->setValue(gauge->maximum());
    } catch (const EZClientDBError &) {
        // The server refused the copy: it stops where it is, nothing more is said. The
        // unattended run ends here, or its run mode would wait for ever.
        if (unattended)
            reject();
        return copied;
    }
    const QString done = FormatB(GetLangText(1000120, QStringLiteral("Másolás sikeresen befejeződött!")), {last});
    if (!unattended) {
        AppMessageDlg(done, mtInformation, mbOK);
        return copied;
    }
    const QString message =
        done + QStringLiteral("\n\n") +
        GetLangText(-30140, QStringLiteral("A program automatikusan bezárja önmagát a megadott idő után."));
    if (TModuleOpeners::Call(this, QStringLiteral("ShowCountdownDialog"), {kCountdownSeconds, windowTitle(), message},
                             QStringLiteral("invoicing")))
        accept();
    return copied;
}

bool ShowLedgerFileDownload(bool unattended)
{
    if (!HasRight(QStringLiteral("konyvfunc_szla_kontirozhat"), true))
        return false;
    Tinv_xml_send_frm form(QApplication::activeWindow());
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &own = dm->OwnSiteData();
        form.site->setText(own.site_name.isEmpty() ? own.name : own.site_name);
    }
    form.deExportFileDir->setText(defaultExportFolder());
    form.unattended = unattended;
    return form.exec() == QDialog::Accepted;
}
