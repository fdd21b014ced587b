#pragma once

class QWidget;
class TZScrollBox;

// Puts the controls of a page (a tab page, a panel with a layout) into a scroll box on
// that page, so that a window whose pages hold more than a small screen leaves scrolls
// them instead of growing past the screen. The page stays the page (of its tab, its
// layout); its controls are the content's now. Returns the scroll box.
TZScrollBox *ScrollPageContent(QWidget *page);
