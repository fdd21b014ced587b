#pragma once
// A bar of toggle buttons, one per compare result, that shows and edits which rows of a compare
// grid are visible. It follows the grid through a bridge: a change of the grid's filter or
// services updates the buttons, a button press changes the grid's filter.

#include "plugins/pricelist/adeui/adecomparegrid.h"

#include <QWidget>
#include <array>

class QToolButton;

namespace ade {

class TADECompareGridVisualControl : public QWidget
{
    Q_OBJECT
public:
    explicit TADECompareGridVisualControl(QWidget *parent = nullptr);
    ~TADECompareGridVisualControl() override;

    TADECompareGrid *CompareGrid() const;
    void SetCompareGrid(TADECompareGrid *grid);
    const TADCompareResults &VisibleButtons() const { return m_visibleButtons; }
    void SetVisibleButtons(const TADCompareResults &results);
    bool Linked() const { return m_linked; }
    // The button of a result; none when the result has no button.
    QToolButton *Button(TADCompareResult result) const { return m_buttons[size_t(result)]; }
    int ButtonCount() const { return m_count; }

    void UpdateGlyphs();
    void UpdateDownStates();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Bridge;
    void CreateButtons();
    void FreeButtons();
    void LayoutButtons();
    void ButtonClick(QToolButton *button);

    std::unique_ptr<Bridge> m_bridge;
    TADCompareResults m_visibleButtons{rtEqual, rtVariant, rtLeftOnly, rtRightOnly};
    bool m_linked = false;
    std::array<QToolButton *, 5> m_buttons{};
    int m_count = 0;
};

} // namespace ade
