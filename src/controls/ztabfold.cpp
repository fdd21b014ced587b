/*
 * Folds a tab widget by hiding its page stack and capping its maximum height at the tab row. Tab
 * clicks drive this through TabClicked.
 */
#include "controls/ztabfold.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

TZTabFold::TZTabFold(QTabWidget *tabs) : QObject(tabs), m_tabs(tabs)
{
    m_index = tabs->currentIndex();
    // A maximum height already set on the widget is taken as the unfolded height; otherwise the
    // size hint serves.
    m_height = tabs->maximumHeight() < QWIDGETSIZE_MAX ? tabs->maximumHeight() : tabs->sizeHint().height();
    connect(tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) { TabClicked(index); });
}

void TZTabFold::SetFolded(bool folded)
{
    m_folded = folded;
    // The stack is QTabWidget's internal child that holds the pages.
    if (auto *pages = m_tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setVisible(!folded);
    m_tabs->setMaximumHeight(folded ? m_tabs->tabBar()->sizeHint().height() : m_height);
}

void TZTabFold::SetUnfoldedHeight(int height)
{
    m_height = height;
    // While folded the height is just remembered and applied on unfolding.
    if (!m_folded)
        m_tabs->setMaximumHeight(height);
}

void TZTabFold::TabClicked(int index)
{
    if (index < 0)
        return;
    if (index == m_index) {
        SetFolded(!m_folded);
        return;
    }
    m_index = index;
    SetFolded(false);
}
