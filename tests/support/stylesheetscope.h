#pragma once
// A style set of the user's style sheets for the length of a case.

#include "controls/zstylesheets.h"
#include "rpc/memtable.h"

#include <QList>
#include <QVariant>

#include <tuple>

// The user's style sheet with the given styles (name, brush colour, style id) while the
// object lives; the sheets are dropped after the case.
class TestStyleSheet
{
public:
    explicit TestStyleSheet(const QList<std::tuple<const char *, int, int>> &rows)
    {
        m_styles.FieldDefs().Add("name", ftString, 40);
        for (const char *f : {"color", "textcolor", "FONTCHARSET", "FONTCOLOR", "FONTHEIGHT"})
            m_styles.FieldDefs().Add(f, ftInteger);
        m_styles.FieldDefs().Add("FONTNAME", ftString, 40);
        m_styles.FieldDefs().Add("FONTPITCH", ftInteger);
        m_styles.FieldDefs().Add("FONTSIZE", ftInteger);
        for (const char *f : {"FONTSTYLEBOLD", "FONTSTYLEITALIC", "FONTSTYLEUNDERLINE", "FONTSTYLESTRIKEOUT"})
            m_styles.FieldDefs().Add(f, ftString, 1);
        m_styles.FieldDefs().Add("style_type_id", ftInteger);
        m_styles.Open();
        for (const auto &[name, colour, type] : rows)
            m_styles.AppendRecord({name, colour, 0, 1, 0, -11, "DejaVu Sans", 0, 8, QVariant(), QVariant(),
                                   QVariant(), QVariant(), type});
        FillStyleSheets(&m_styles);
    }
    ~TestStyleSheet() { FreeStyleSheetsForm(); }
    TestStyleSheet(const TestStyleSheet &) = delete;
    TestStyleSheet &operator=(const TestStyleSheet &) = delete;

private:
    TZMemTable m_styles;
};
