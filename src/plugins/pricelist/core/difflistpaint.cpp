/*
 * Paints one cell of the comparison in the colours and fonts of its pair's category. SetCurrent
 * must name the pair and the object shown before the drawing calls, since they derive the category
 * from both. All of them work on the same painter and leave its pen, brush and font changed.
 */
#include "plugins/pricelist/core/difflistpaint.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/nuxooptions.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

namespace nuxo {

using namespace ade;

// For example, 0xFF8000 gives red 0, green 128 and blue 255.
QColor ColorOfValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int TDiffListColorController::Category() const
{
    if (!m_current)
        return -1;
    switch (m_current->Result()) {
    case cmp::Equal:
        return dlEqualType;
    case cmp::Variant:
    case cmp::Differ:
        return dlDifferentType;
    case cmp::NotPaired: {
        int category = -1;
        // Side 1 is the source (new when the cell shows it), side 2 the target (old).
        if (m_current->Obj(1) == m_currentObject)
            category = m_currentObject ? dlNewType : dlOldType;
        // Null matches the missing side, so both cells of a pair agree. With X only in the source,
        // the cell showing X is new by the first test, and the empty cell is new by this one.
        if (m_current->Obj(2) == m_currentObject)
            category = m_currentObject ? dlOldType : dlNewType;
        return category;
    }
    default:
        return -1;
    }
}

void TDiffListColorController::UseFont(int category)
{
    // Without options or a font for the category, the painter keeps the font and pen it has.
    const TZAFont *f = m_options ? m_options->GetFont(category) : nullptr;
    if (!f)
        return;
    m_canvas->setFont(f->ToFont());
    m_canvas->setPen(ColorOfValue(f->Color));
}

void TDiffListColorController::DrawBackground(const QRect &rect, bool selected)
{
    // Width 0 is the one-pixel cosmetic pen: an unselected cell keeps its thin outline.
    QPen pen(Qt::black);
    pen.setWidth(selected ? 1 : 0);
    m_canvas->setPen(pen);
    const int category = Category();
    if (category >= 0 && m_options)
        m_canvas->setBrush(ColorOfValue(m_options->GetColor(category)));
    m_canvas->drawRect(rect);
}

void TDiffListColorController::DrawTitle(const QRect &rect, const QString &text)
{
    UseFont(Category());
    const QFontMetrics fm(m_canvas->font());
    // Text is placed by its baseline, so the ascent is added to keep its top four pixels below the
    // edge.
    m_canvas->drawText(rect.left() + 4, rect.top() + 4 + fm.ascent(), text);
}

void TDiffListColorController::DrawValue(const QRect &rect, int column, int line, const QString &label,
                                         const QString &value, int fieldIndex)
{
    // In a variant pair each line is judged by its own field result; an index outside the results,
    // such as -1, counts as different.
    if (m_current && m_current->Result() == cmp::Variant)
        UseFont(fieldIndex >= 0 && fieldIndex < m_current->FieldResultCount() && m_current->FieldResult(fieldIndex)
                    ? dlEqualFeature
                    : dlDifferentFeature);
    else
        UseFont(Category());
    const QFontMetrics fm(m_canvas->font());
    // At least one column is assumed, which avoids dividing by zero. In a cell 300 wide with three
    // columns, column 1 starts 104 from the left; lines start 24 down, below the title.
    const int width = rect.width() / std::max(1, m_columns);
    const int x = rect.left() + column * width + 4;
    const int y = rect.top() + 24 + line * fm.height() + fm.ascent();
    m_canvas->drawText(x, y, label);
    m_canvas->drawText(x + m_valueOffset, y, value);
}

} // namespace nuxo
