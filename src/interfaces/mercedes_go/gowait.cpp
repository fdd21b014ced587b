#include "interfaces/mercedes_go/gowait.h"

#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "shell/logindialog.h"

#include <QApplication>

TGoWaitScope::TGoWaitScope(bool quiet)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
    if (quiet)
        return;
    m_window = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    m_window->show();
    m_window->Label2->setText(m_window->windowTitle());
}

TGoWaitScope::~TGoWaitScope()
{
    close();
    if (m_cursor)
        QApplication::restoreOverrideCursor();
    if (m_cursor)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TGoWaitScope::close()
{
    m_window.reset();
}
