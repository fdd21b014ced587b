/*
 * Judges whether a window fits a small screen, starts a case again on such a screen, and clicks
 * controls that may be scrolled away. SmallScreenOverflow compares least sizes with the room and
 * walks down the widget tree to the control that needs too much. OnALaptopScreen uses an
 * environment variable to tell the second process from the first. ClickInView scrolls first and
 * clicks after.
 */
#include "screenfit.h"

#include "caseprocess.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace qiro::test {

namespace {

// A layout can only raise the widget's own minimum. Without a layout the size hint counts only
// where no minimum is set in either direction.
QSize leastSize(const QWidget *w)
{
    QSize need = w->minimumSize();
    if (w->layout())
        need = need.expandedTo(w->layout()->totalMinimumSize());
    else if (w->minimumWidth() == 0 && w->minimumHeight() == 0)
        need = w->minimumSizeHint();
    return need;
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

bool OnALaptopScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().size() == QSize(1366, 768))
        return true;
    // Set in the process that runs the case on that screen.
    const char *marker = "QIRO_TEST_ON_LAPTOP_SCREEN";
    // The second process finds the marker set and fails here instead of starting a third one, and
    // so on without end.
    if (qEnvironmentVariableIsSet(marker)) {
        ADD_FAILURE() << "the offscreen platform gave no 1366x768 screen";
        return false;
    }
    const QByteArray platform = LaptopScreenPlatform();
    if (platform.isEmpty()) {
        ADD_FAILURE() << "no configuration of a 1366x768 offscreen screen";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(platform));
    env.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    PassesInAProcessOfItsOwn(env);
    return false;
}

QString SmallScreenOverflow(const QWidget *window)
{
    const QSize need = leastSize(window);
    const bool wide = need.width() > SmallScreenWindowWidth;
    const bool high = need.height() > SmallScreenWindowHeight;
    if (!wide && !high)
        return QString();
    // Down the controls that still need more than the room; a tab's page that is not
    // shown counts as well.
    QStringList path{nameOf(window)};
    const QWidget *at = window;
    for (;;) {
        const QWidget *next = nullptr;
        for (const QWidget *child : at->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Skips windows of their own and children hidden on purpose. Pages hidden by a
            // QStackedWidget stay in, because its layout reserves room for them too.
            if (child->isWindow() || (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                      !child->parentWidget()->inherits("QStackedWidget")))
                continue;
            const QSize least = leastSize(child);
            if ((wide && least.width() > SmallScreenWindowWidth) || (high && least.height() > SmallScreenWindowHeight)) {
                next = child;
                break;
            }
        }
        if (!next)
            break;
        path << nameOf(next);
        at = next;
    }
    return QStringLiteral("%1×%2, too %3 in %4")
        .arg(need.width())
        .arg(need.height())
        .arg(wide ? QStringLiteral("wide") : QStringLiteral("high"))
        .arg(path.join(QStringLiteral(" > ")));
}

void ScrollIntoView(QWidget *control)
{
    // A page just made current lays its controls out on the next pass: first that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Goes from the innermost box outward: scrolling an inner box moves the control within the
    // outer ones, which then go by its new place.
    for (QWidget *at = control->parentWidget(); at; at = at->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(at); scroll && scroll->widget() && scroll->widget()->isAncestorOf(control))
            scroll->ensureWidgetVisible(control);
}

void ClickInView(QWidget *control)
{
    ScrollIntoView(control);
    QPoint at = control->rect().center();
    // The mark stands at the left end: a box 200 wide and 20 high is clicked at (10, 10), not at
    // (100, 10).
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))
        at = QPoint(control->height() / 2, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

} // namespace qiro::test
