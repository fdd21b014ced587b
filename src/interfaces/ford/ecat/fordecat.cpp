#include "interfaces/ford/ecat/fordecat.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "interfaces/ford/core/fordfsarules.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

#include <memory>

namespace {

TZRpcClientDBSession *ecSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

std::unique_ptr<Tfrm_Connecting> ecWait()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->setWindowTitle(GetLangText(-10026, QStringLiteral("Please wait...")));
    wait->show();
    QCoreApplication::processEvents();
    return wait;
}

QString ecClass(const Exception &e)
{
    return QString::fromLatin1(e.ClassName());
}

// The ISO code of the system's default language.
QString ecLanguageIso(TZRpcClientDBSession *session)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("SELECT iso_code AS ISO FROM language WHERE lang_id = def_language")});
    q.Open();
    const QString iso = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ISO"))->AsString();
    q.Close();
    return iso;
}

const char kEcatInstructions[] =
    "Az eCAT alkatrészkatalógus a kereskedői rendszer szerverét a konfigurációs állományon keresztül éri el.\n\n"
    "1. Mentse le a konfigurációs állományt az alábbi gombbal.\n"
    "2. Töltse be az állományt az eCAT program DMS beállításai között.\n"
    "3. Állítsa be minden felhasználónál a DMS felhasználónevet és jelszót az eCAT programban.\n"
    "4. Próbálja ki a kapcsolatot az eCAT programból.";

} // namespace

Tford_ecat_config_frm::Tford_ecat_config_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_ecat_config_frm"));
    setWindowTitle(GetLangText(4300117, QStringLiteral("eCAT konfiguráció")));
    memDoc = new QPlainTextEdit(this);
    memDoc->setObjectName(QStringLiteral("memDoc"));
    memDoc->setReadOnly(true);
    memDoc->setPlainText(QString::fromUtf8(kEcatInstructions));
    bSave = NamedButton(this, "bSave", 4300118, "&eCAT konfigurációs állomány lementése");
    bSave->setDefault(true);
    bClose = NamedButton(this, "bClose", 1000689, "&Bezárás");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bSave);
    buttons->addStretch(1);
    buttons->addWidget(bClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memDoc, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    connect(bSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tford_ecat_config_frm::SaveConfigTo(const QString &path)
{
    TZRpcClientDBSession *session = ecSession();
    if (!session)
        return false;
    QString config;
    try {
        const auto wait = ecWait();
        config = session->Call(QStringLiteral("ECATInterface.wsdl")).toString();
    } catch (const Exception &e) {
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.wsdl\", getting wsdl configuration "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
        return false;
    }
    // An empty answer writes no file.
    if (config.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0 || !file.commit()) {
        AppMessageDlg(FormatB(GetLangText(-30133, QStringLiteral("Error while saving file (%s).%bError %s with message "
                                                                 "%s.")),
                              {path, QStringLiteral("EFCreateError"), file.errorString()}),
                      mtError, mbOK, mbOK, GetLangText(-112, QStringLiteral("Error")));
        return false;
    }
    return true;
}

void Tford_ecat_config_frm::SaveClick()
{
    TZSaveDialog dialog(this);
    dialog.SetName(QStringLiteral("sdConfig"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QStringLiteral("XML files (*.xml *.XML)"));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setDirectory(GetUserDesktopDir());
    dialog.selectFile(QStringLiteral("config.xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveConfigTo(dialog.selectedFiles().first());
}

namespace qiro::ford {

void ShowEcatConfig()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = ecSession();
    if (!dm || !session || !dm->CheckRight(QStringLiteral("srv_func_ecat_edit")))
        return;
    try {
        QString reply;
        {
            const auto wait = ecWait();
            reply = session->Call(QStringLiteral("ECATInterface.echo"), {QStringLiteral("test")}).toString();
        }
        if (reply != u"test")
            return;
    } catch (const Exception &e) {
        // An interface the server does not offer is a matter of the installation's settings.
        if (e.Message().contains(QLatin1String("UnknownInterface"))) {
            AppMessageDlg(InterfaceFailureText(QStringLiteral("ECAT"), QString(), ecClass(e), e.Message()), mtWarning,
                          mbOK);
            return;
        }
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.echo\", testing interface "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
        return;
    }
    Tford_ecat_config_frm window(QApplication::activeWindow());
    try {
        const QString doc =
            session->Call(QStringLiteral("ECATInterface.get_config_doc"), {ecLanguageIso(session)}).toString();
        if (!doc.isEmpty())
            window.memDoc->setPlainText(doc);
    } catch (const Exception &e) {
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.get_config_doc\", getting "
                                             "configuration doc unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
    }
    window.exec();
}

void RegisterEcat()
{
    TModuleOpeners::Register(QStringLiteral("Open_ford_ecat_config"), [](QWidget *, const QVariantList &) {
        ShowEcatConfig();
        return true;
    });
}

} // namespace qiro::ford
