#pragma once
// Watches the shared wait window "frm_Connecting" while installed on the application: the
// captions and texts it was shown with and where its bar stood when it went.

#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

namespace vhcsalestest {

struct TWaitWindowWatch : QObject
{
    QStringList shown, texts;
    int maximum = -1, position = -1;

    TWaitWindowWatch() { qApp->installEventFilter(this); }
    ~TWaitWindowWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *w = qobject_cast<Tfrm_Connecting *>(o)) {
            if (e->type() == QEvent::Show) {
                shown << w->windowTitle();
                texts << w->Label2->text();
            }
            if (e->type() == QEvent::Hide || e->type() == QEvent::DeferredDelete) {
                maximum = w->ZProgressBar1->maximum();
                position = w->ZProgressBar1->value();
            }
        }
        return false;
    }

    // True while a wait window is still on screen.
    static bool anyLeftOpen()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<Tfrm_Connecting *>(top) && top->isVisible())
                return true;
        return false;
    }
};

} // namespace vhcsalestest
