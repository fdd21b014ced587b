#include "controls/zdialogs.h"

#include "base/componentname.h"

#include <QImageReader>

TZOpenDialog::TZOpenDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

void TZOpenDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZSaveDialog::TZSaveDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptSave);
}

void TZSaveDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZOpenPictureDialog::TZOpenPictureDialog(QWidget *parent) : QFileDialog(parent)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
}

void TZOpenPictureDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZFontDialog::TZFontDialog(QWidget *parent) : QFontDialog(parent) {}

void TZFontDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZColorDialog::TZColorDialog(QWidget *parent) : QColorDialog(parent) {}

void TZColorDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZPrintDialog::TZPrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent) {}

void TZPrintDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZPrinterSetupDialog::TZPrinterSetupDialog(QPrinter *printer, QWidget *parent) : QPageSetupDialog(printer, parent)
{
}

void TZPrinterSetupDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}
