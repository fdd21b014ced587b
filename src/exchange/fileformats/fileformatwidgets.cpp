/*
 * Gives windows buttons that carry translated captions and object names, and a vertical layout
 * that installs itself on the window passed in.
 */
#include "exchange/fileformats/fileformatwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TZButton *FileFormatButton(QWidget *parent, const char *name, int textId, const QString &caption)
{
    auto *b = new TZButton(GetLangText(textId, caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Enter in an input field of a dialog doesn't press this button by
    // itself.
    b->setAutoDefault(false);
    return b;
}

void FileFormatDialogLayout(QWidget *window, QFormLayout *form, TZButton *ok, TZButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(form);
    layout->addLayout(buttons);
}
