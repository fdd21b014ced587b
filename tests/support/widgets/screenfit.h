#pragma once
// Whether a window fits a 1366×768 screen once its title bar, its borders and a task
// bar are taken: the room the menu crawl allows a window.

#include <QString>

class QWidget;

namespace qiro::test {

inline constexpr int SmallScreenWindowWidth = 1366;
inline constexpr int SmallScreenWindowHeight = 720;

// Empty when the window's least size (its own minimum, its layout's with every page of
// every tab counted) fits that room; else the size it needs and the innermost control
// that still needs more than the room, where its row or column has to give way
// ("1569×875, too wide in article_frm > pg_main > ts_artsearch").
QString SmallScreenOverflow(const QWidget *window);

// Whether this process shows its windows on a 1366×768 screen (the offscreen platform's of
// LaptopScreenPlatform). Where it does not, the current case runs again in a process of its
// own on such a screen, its outcome reported here, and false is returned: the case then
// returns at once.
bool OnALaptopScreen();

// Scrolls every scroll box the control stands in so that it is in view, as a person
// scrolls before clicking it.
void ScrollIntoView(QWidget *control);

// Scrolls to the control and clicks it with the left button: a check box or a radio
// button on its mark (such a box may stand wider than its caption, and a click beside the
// caption does nothing), any other control in its middle.
void ClickInView(QWidget *control);

} // namespace qiro::test
