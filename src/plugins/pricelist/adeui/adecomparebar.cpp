#include "plugins/pricelist/adeui/adecomparebar.h"

#include <QToolButton>

namespace ade {

class TADECompareGridVisualControl::Bridge : public TADECompareGridBridge
{
public:
    explicit Bridge(TADECompareGridVisualControl *bar) : m_bar(bar) {}
    void VisibleRowsChanged() override
    {
        if (m_bar->m_linked)
            m_bar->UpdateDownStates();
    }
    void ServicesChanged() override
    {
        if (m_bar->m_linked) {
            m_bar->UpdateGlyphs();
            m_bar->UpdateDownStates();
        }
    }

private:
    TADECompareGridVisualControl *m_bar;
};

TADECompareGridVisualControl::TADECompareGridVisualControl(QWidget *parent)
    : QWidget(parent), m_bridge(std::make_unique<Bridge>(this))
{
    resize(100, 21);
    CreateButtons();
}

TADECompareGridVisualControl::~TADECompareGridVisualControl()
{
    m_bridge->SetCompareGrid(nullptr);
}

TADECompareGrid *TADECompareGridVisualControl::CompareGrid() const
{
    return m_bridge->CompareGrid();
}

void TADECompareGridVisualControl::SetCompareGrid(TADECompareGrid *grid)
{
    m_bridge->SetCompareGrid(grid);
    m_linked = grid != nullptr;
    if (m_linked) {
        UpdateGlyphs();
        UpdateDownStates();
    } else {
        for (QToolButton *b : m_buttons)
            if (b)
                b->setIcon(QIcon());
    }
}

void TADECompareGridVisualControl::SetVisibleButtons(const TADCompareResults &results)
{
    FreeButtons();
    m_visibleButtons = results;
    CreateButtons();
    if (m_linked) {
        UpdateGlyphs();
        UpdateDownStates();
    }
}

void TADECompareGridVisualControl::CreateButtons()
{
    for (int r = rtEqual; r <= rtRightOnly; ++r) {
        const auto result = TADCompareResult(r);
        if (!m_visibleButtons.contains(result))
            continue;
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("ResultBtn%1").arg(ResultImageIndex(result)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setProperty("resultImage", ResultImageIndex(result));
        connect(b, &QToolButton::clicked, this, [this, b] { ButtonClick(b); });
        b->show();
        m_buttons[size_t(r)] = b;
        ++m_count;
    }
    LayoutButtons();
}

void TADECompareGridVisualControl::FreeButtons()
{
    for (QToolButton *&b : m_buttons) {
        delete b;
        b = nullptr;
    }
    m_count = 0;
}

void TADECompareGridVisualControl::LayoutButtons()
{
    if (m_count == 0)
        return;
    const int w = width() / m_count;
    int k = 0;
    for (QToolButton *b : m_buttons)
        if (b)
            b->setGeometry(w * k++ + 1, 0, w, height());
}

void TADECompareGridVisualControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TADECompareGridVisualControl::UpdateGlyphs()
{
    TADECompareGrid *grid = CompareGrid();
    if (!m_linked || !grid)
        return;
    TADECompareGridService *sync = grid->FindByType(stSyncIcons);
    if (!sync || sync->Images().isEmpty())
        return;
    for (QToolButton *b : m_buttons) {
        if (!b)
            continue;
        const int index = b->property("resultImage").toInt();
        if (index >= 0 && index < sync->Images().size()) {
            b->setIcon(QIcon(sync->Images().at(index)));
            b->setIconSize(sync->Images().at(index).size());
        }
    }
}

void TADECompareGridVisualControl::UpdateDownStates()
{
    if (!m_linked)
        return;
    TADECompareGrid *grid = CompareGrid();
    const TADCompareResults rows =
        grid ? grid->VisibleRows() : TADCompareResults{rtEqual, rtVariant, rtDiffer, rtLeftOnly, rtRightOnly};
    for (int r = rtEqual; r <= rtRightOnly; ++r)
        if (QToolButton *b = m_buttons[size_t(r)])
            b->setChecked(rows.contains(TADCompareResult(r)));
}

void TADECompareGridVisualControl::ButtonClick(QToolButton *button)
{
    TADECompareGrid *grid = CompareGrid();
    if (!m_linked || !grid)
        return;
    TADCompareResults rows = grid->VisibleRows();
    const TADCompareResult result = ImageIndexResult(button->property("resultImage").toInt());
    if (button->isChecked())
        rows.insert(result);
    else
        rows.remove(result);
    grid->SetVisibleRows(rows);
    // The grid ignores an empty filter: the last pressed button springs back.
    UpdateDownStates();
}

} // namespace ade
