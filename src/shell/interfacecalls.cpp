// Interface calls of the global data module and copies out of the server's file store.
// File names from the server stay inside the folder they are copied to.

#include "shell/datamod.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zfileutil.h"
#include "framework/filehelpers.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using qiro::detail::ShowShellError;
using qiro::detail::ShowShellMessage;

namespace {


} // namespace

// Tells the user itself when the interface is missing, so a caller only has to stop on false.
bool Tdata_mod::CheckSprintInstalled()
{
    const bool installed = CheckInterface(QStringLiteral("Sprint"));
    if (!installed)
        ShowShellMessage(
            GetLangText(1012933, QStringLiteral("Figyelem, a Sprint rendszer nincs telepítve, forduljon "
                                                "a ZenthoDMS üzemeltetéshez")));
    return installed;
}

QString Tdata_mod::BuildTrevixFrontendUrl() const
{
    // Without a session the lookup runs on an empty QVariant; the base address then comes out
    // empty and so does the result.
    const QVariant remote =
        JsonReadVar(m_session ? m_session->ServerInfo() : QVariant(), QStringLiteral("remote_systems"));
    const QString base = JsonReadStr(remote, QStringLiteral("TREVIX_FRONTEND_URL")).trimmed();
    if (base.isEmpty())
        return QString();
    // Percent-encoding keeps characters such as & and = inside a value from being read as a new
    // parameter: "a&b" becomes "a%26b". The encoded bytes are plain ASCII, so fromLatin1 loses
    // nothing.
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // The language value is the default country's ISO code in lower case, so HU is sent as hu. The
    // question mark is added here, so the configured base must not bring a query of its own.
    return FormatB(QStringLiteral("%s?username=%s&language=%s"),
                   {base, encoded(m_loggedUserData.username),
                    encoded(m_defaultCountryData.country_code_iso_code.toLower())});
}

bool Tdata_mod::StartBydPartListImport()
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("dateformat"), QStringLiteral("yyyy.mm.dd"));
    doc.put(QStringLiteral("full"), true);
    // RunInterfaceCall has already shown the error when it returns false, so no second message is
    // given here.
    if (!RunInterfaceCall(QStringLiteral("BydDmsInterface"), QStringLiteral("getPartInfoList"),
                          QVariant::fromValue(doc)))
        return false;
    ShowShellMessage(GetLangText(0, QStringLiteral("Az import a szerveren elindítva.")));
    return true;
}

// Calls interfaceName.method with the document as its single argument and turns the two caught
// exception types into a message and false. Any value the server returns is dropped. A session
// must exist, as m_session is used without a check.
bool Tdata_mod::RunInterfaceCall(const QString &interfaceName, const QString &method,
                                 const QVariant &document)
{
    const QString call = FormatB(QStringLiteral("%s.%s"), {interfaceName, method});
    // Closed on every way out, after the message of a failure.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(-10026, QStringLiteral("Kérem várjon...")));
    try {
        m_session->Call(call, {document});
        return true;
    } catch (const EZClientDBError &e) {
        // Error text goes through HideSecrets before it is shown, here and in the general handler
        // below.
        ShowShellError(FormatB(GetLangText(-1, QStringLiteral("%s")), {HideSecrets(e.Message())}));
    } catch (const Exception &e) {
        const QString message = HideSecrets(e.Message());
        // The server's message text decides between the two explanations: this word selects the
        // one about a wrongly set up interface, any other text the general one with the call's
        // name.
        if (message.contains(QLatin1String("UnknownInterface")))
            ShowShellError(FormatB(
                GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! "
                                                   "Kérem értesítse az üzelemtető céget!%b%b(%s:%s)")),
                {interfaceName, QString::fromLatin1(e.ClassName()), message}));
        else
            ShowShellError(
                FormatB(GetLangText(-1, QStringLiteral("Error while running \"%s\", interface "
                                                       "unsuccessful!%b%b!Error %s with message %s.")),
                        {call, QString::fromLatin1(e.ClassName()), message}));
    }
    return false;
}

bool Tdata_mod::CopyServerFileToLocalDir(const QString &localFolder, const QString &serverPath,
                                         const QString &fileName)
{
    // The reduced name is used for both the server path and the local path, so the two always
    // refer to the same file name.
    const QString name = PlainFileName(fileName);
    // Checked before the server is asked; the message shows fileName as passed in, because the
    // reduced name may be empty.
    if (!QFileInfo(localFolder).isDir() || name.isEmpty()) {
        ShowShellMessage(FormatB(
            GetLangText(1013141, QStringLiteral("A(z) %s fájl helyi mappája nem létezik!")), {fileName}));
        return false;
    }
    // A slash is added only if the path lacks one: both "out" and "out/" with a.txt give
    // "out/a.txt".
    const QString serverFile =
        serverPath + (serverPath.endsWith(u'/') ? QString() : QStringLiteral("/")) + name;
    TZCopy *copy = m_session->GetCopy();
    if (!copy->ExistsOnServer(serverFile)) {
        ShowShellMessage(
            FormatB(GetLangText(2204381, QStringLiteral("A(z) %s file nem tallhat")), {serverFile}));
        return false;
    }
    copy->ReadFromServer(serverFile, QDir(localFolder).filePath(name));
    return true;
}

// Returns the path of the local copy, or an empty string after a message when the file is not on
// the server or no usable name remains. An empty folder means the temporary folder.
QString Tdata_mod::DownloadServerFile(const QString &serverPath, bool open, const QString &folder,
                                      const QString &localName)
{
    const QString target = folder.isEmpty() ? QDir::tempPath() : folder;
    // Without a localName the name is derived from the server path. Only the local side uses it;
    // the server is asked for serverPath unchanged.
    const QString name = PlainFileName(localName.isEmpty() ? serverPath : localName);
    TZCopy *copy = m_session->GetCopy();
    if (name.isEmpty() || !copy->ExistsOnServer(serverPath)) {
        ShowShellMessage(
            FormatB(GetLangText(2204381, QStringLiteral("A(z) %s file nem tallhat")), {serverPath}));
        return QString();
    }
    const QString local = QDir(target).filePath(name);
    copy->ReadFromServer(serverPath, local);
    // Opening comes after the copy because the associated program reads the local file; its
    // outcome does not affect the returned path.
    if (open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(local));
    return local;
}

// Settles the target folder, then leaves the work to the overload above. owner is used only as the
// parent of the folder dialog.
QString Tdata_mod::DownloadServerFile(QWidget *owner, const QString &serverPath, bool open, bool toTemp,
                                      const QString &localName)
{
    QString folder = QDir::tempPath();
    if (!toTemp) {
        TZBrowseFolderDlg dialog;
        // A cancelled dialog gives the same empty result as a failed download, but without a
        // message.
        if (!dialog.Execute(owner))
            return QString();
        folder = dialog.Directory;
    }
    return DownloadServerFile(serverPath, open, folder, localName);
}

// Replaces text rather than adding to it: "a/b" gives "a/b/", "a/b/" stays as it is, and an empty
// path gives "/".
void Tdata_mod::AddPathDelimiterCopy(const QString &path, QString &text)
{
    text = path.endsWith(u'/') ? path : path + u'/';
}

// Callers write the brand words in either case ("FORD", "Ford").
bool Tdata_mod::SessionBrandContains(const QString &text) const
{
    // A substring test, not a comparison of whole names; an empty text therefore matches any
    // brand.
    return m_currentBrandName.contains(text, Qt::CaseInsensitive);
}

bool Tdata_mod::SystemBrandsContain(const QString &text) const
{
    // Searches the one string that holds the system's brands, so a match may lie anywhere in it,
    // also inside a longer word.
    return m_systemBrandsStr.contains(text, Qt::CaseInsensitive);
}
