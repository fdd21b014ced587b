#pragma once
// What a user does in the used-vehicle windows' tests: typing over a field's text and
// choosing a radio button.

#include "widgets/widgettestsupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace ucartest {

inline void type(QWidget *w, const QString &text)
{
    w->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    qiro::test::typeText(w, text);
}

// A radio button takes a click on its mark, not anywhere in its stretched width.
inline void choose(QRadioButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace ucartest
