#pragma once
// The plug-in windows' texts: the language store's text of an id, its Hungarian default given
// in the source, with the accelerator marks removed; and their plain push buttons.

#include "base/langtext.h"

#include <QLayout>
#include <QPushButton>

namespace nuxo {

inline QString UiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text), true);
}

// A named push button added to layout, which Enter in the window does not press.
inline QPushButton *UiButton(QWidget *parent, QLayout *layout, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

} // namespace nuxo
