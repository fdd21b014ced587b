#pragma once
// Paints the cells of the difference list: the background and the fonts of the category of
// the pair a cell shows (equal, different, new or old type or feature), as the options set.

#include <QRect>
#include <QString>

class QColor;
class QPainter;

namespace ade {
class TADCompareObject;
class TADObject;
} // namespace ade

namespace nuxo {

class TZAOptions;

class TDiffListColorController
{
public:
    TDiffListColorController(QPainter *canvas, TZAOptions *options) : m_canvas(canvas), m_options(options) {}

    void SetCurrent(ade::TADCompareObject *compare, ade::TADObject *obj)
    {
        m_current = compare;
        m_currentObject = obj;
    }
    void SetColumns(int n) { m_columns = n; }
    void SetValueOffset(int offset) { m_valueOffset = offset; }
    // The category of the current pair (dlEqualType ... dlOldType), -1 for none.
    int Category() const;
    void DrawBackground(const QRect &rect, bool selected);
    void DrawTitle(const QRect &rect, const QString &text);
    void DrawValue(const QRect &rect, int column, int line, const QString &label, const QString &value,
                   int fieldIndex);

private:
    void UseFont(int category);
    QPainter *m_canvas;
    TZAOptions *m_options;
    ade::TADCompareObject *m_current = nullptr;
    ade::TADObject *m_currentObject = nullptr;
    int m_columns = 1;
    int m_valueOffset = 100;
};

// A colour with red in the lowest byte.
QColor ColorOfValue(quint32 value);

} // namespace nuxo
