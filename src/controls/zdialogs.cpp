/*
 * File dialogs with component-style names, a save dialog that can insist on an existing folder,
 * and a picture dialog that offers the formats Qt can read.
 */
#include "controls/zdialogs.h"

#include "base/componentname.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QDir>
#include <QFileInfo>

#include <QImageReader>

void TZNamedDialog::SetName(const QString &name)
{
    // The concrete dialog must also derive from QObject, or the cast gives null.
    auto *self = dynamic_cast<QObject *>(this);
    self->setObjectName(MakeComponentName(self, name));
}

TZOpenDialog::TZOpenDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

TZSaveDialog::TZSaveDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
}

void TZSaveDialog::accept()
{
    const QStringList files = selectedFiles();
    if (m_folderMustExist && !files.isEmpty()) {
        const QFileInfo info(files.first());
        // A folder typed as the name is opened by the dialog itself.
        if (!info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
            AppMessageDlg(MissingFolderText(info.absolutePath()), mtWarning, mbOK);
            // Returning without the base call keeps the dialog open for another choice. A new file
            // in an existing folder passes.
            return;
        }
    }
    QFileDialog::accept();
}

QString MissingFolderText(const QString &folder)
{
    // Filled in after the lookup, so a translation must keep the %s.
    return GetLangText(9853102, QStringLiteral("A(z) \"%s\" mappa nem létezik: válasszon létező mappát!"))
        .replace(QStringLiteral("%s"), QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
}

TZOpenPictureDialog::TZOpenPictureDialog(QWidget *parent) : TZOpenDialog(parent)
{
    QStringList patterns;
    // Formats png and bmp give the filter "(*.png *.bmp)".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
}
