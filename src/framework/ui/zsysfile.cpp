/*
 * Composes the text of a server launcher file, proposes a name and folder for it and writes it as
 * UTF-8. The save dialog leaves the overwrite question to SaveZsysFile, so a path chosen there has
 * not been confirmed yet. Failed file operations are thrown and caught within SaveZsysFile, where
 * they end in one error dialog.
 */
#include "framework/ui/zsysfile.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/inifile.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

QString ComposeZsysText(const QString &url, const QString &name, const QString &version,
                        const QString &description, const QString &mode, const QString &authToken)
{
    QString text = FormatB(QStringLiteral("[server]%burl=%s%bname=%s%bversion=%s%bdescription=%s"),
                           {url, name, version, description});
    // Each optional part brings its own leading line break, so the text has none at its end
    // whichever parts are given. With mode "x" and no token, "mode=x" is the sixth and last line.
    if (!mode.isEmpty())
        text = FormatB(QStringLiteral("%s%bmode=%s"), {text, mode});
    if (!authToken.isEmpty())
        text = FormatB(QStringLiteral("%s%bauthtoken=%s"), {text, authToken});
    return text;
}

void SaveZsysFile(const QString &fileName, const QString &url, const QString &name, const QString &version,
                  const QString &description, const QString &mode, const QString &authToken)
{
    if (QFileInfo::exists(fileName)) {
        const QString question =
            FormatB(GetLangText(-30159, QStringLiteral("File: %s already exists. Overwrite?")), {fileName});
        if (AppMessageDlg(question, mtCustom, mbYes | mbNo, mbYes) == mrNo)
            return;
    }
    // Converted up front because the check on write compares bytes, not characters: "é" counts as
    // two.
    const QByteArray bytes = ComposeZsysText(url, name, version, description, mode, authToken).toUtf8();
    try {
        QFile file(fileName);
        // Once the open succeeds the earlier contents are gone, also when a later step fails.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw qiro::EInOutError(file.errorString());
        // A launcher file with a token is a credential: nobody else may read it.
        if (!authToken.isEmpty() && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw qiro::EInOutError(file.errorString());
        // Written only after the permissions were narrowed, so that the token does not stand in
        // the file under wider ones. The flush is checked too, since write may just fill a buffer
        // and a full disk then shows only when it is emptied.
        if (file.write(bytes) != bytes.size() || !file.flush())
            throw qiro::EInOutError(file.errorString());
        file.close();
        // Closing can fail as well, so the error state is asked once more.
        if (file.error() != QFileDevice::NoError)
            throw qiro::EInOutError(file.errorString());
    } catch (const Exception &e) {
        const QString message =
            FormatB(GetLangText(-30158,
                                QStringLiteral("Cannot create zsysfile: %s!%bCould be permission denied / "
                                               "read-only file / out of disk space / etc!")),
                    {fileName}) +
            QStringLiteral("\n\r\n\r") +
            FormatB(QStringLiteral("Error %s with message %s"),
                    {QString::fromLatin1(e.ClassName()), e.Message()});
        AppMessageDlg(message, mtError, mbOK);
    }
}

QString ZsysFileName(const QString &folder, const QString &instanceName)
{
    QString name = instanceName;
    // Replaced one for one: "Prod:A/B" becomes "Prod A B". Names that differ only in these
    // characters therefore share one file name.
    for (QChar c : {u'/', u'\\', u'[', u']', u':', u';', u','})
        name.replace(c, QLatin1Char(' '));
    return folder + QLatin1Char('/') + name + QStringLiteral(".zsys");
}

QString AskZsysFileName(QWidget *owner, const QString &instanceName, const QString &dialogName)
{
    QString desktop;
    // When the desktop folder cannot be determined, the dialog opens in the home folder instead.
    try {
        desktop = GetUserDesktopDir();
    } catch (const Exception &) {
        desktop = QDir::homePath();
    }
    QFileDialog dialog(owner);
    dialog.setObjectName(dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("ZenthoDMS zsys file (*.zsys)"));
    dialog.setDefaultSuffix(QStringLiteral("zsys"));
    // SaveZsysFile asks before it overwrites.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(desktop);
    dialog.selectFile(ZsysFileName(desktop, instanceName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
