#include "controls/zdialogs.h"

#include "base/componentname.h"

#include <QImageReader>

void TZNamedDialog::SetName(const QString &name)
{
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

TZOpenPictureDialog::TZOpenPictureDialog(QWidget *parent) : TZOpenDialog(parent)
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
}
