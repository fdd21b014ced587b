#pragma once
// The pages of a tab widget folded to their tab row, to leave the room to what lies below:
// a click on the tab clicked last folds or unfolds them, a click on another tab unfolds
// them (to the height they had). Folded, nothing on the pages takes the focus.

#include <QObject>

class QTabWidget;

class TZTabFold : public QObject
{
public:
    explicit TZTabFold(QTabWidget *tabs);

    bool Folded() const { return m_folded; }
    void SetFolded(bool folded);
    // The unfolded height, the tab row included.
    int UnfoldedHeight() const { return m_height; }
    void SetUnfoldedHeight(int height);
    // The page whose tab was clicked last.
    int LastIndex() const { return m_index; }

private:
    void TabClicked(int index);

    QTabWidget *m_tabs;
    int m_height = 0, m_index = 0;
    bool m_folded = false;
};
