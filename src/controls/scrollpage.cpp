#include "controls/scrollpage.h"

#include "controls/zform.h"

#include <QFrame>
#include <QLayout>
#include <QVBoxLayout>

TZScrollBox *ScrollPageContent(QWidget *page)
{
    QLayout *laid = page ? page->layout() : nullptr;
    if (!laid)
        return nullptr;
    auto *content = new QWidget;
    content->setObjectName(page->objectName() + QStringLiteral("_content"));
    // The layout moves first: a control leaving the page would otherwise leave the page's
    // layout too. Then the controls follow as they are: what was shown or hidden stays so.
    const QList<QWidget *> controls = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    content->setLayout(laid);
    for (QWidget *child : controls) {
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        child->setParent(content);
        if (hidden)
            child->hide();
    }
    auto *scroll = new TZScrollBox(page);
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *around = new QVBoxLayout(page);
    around->setContentsMargins(0, 0, 0, 0);
    around->addWidget(scroll);
    return scroll;
}
