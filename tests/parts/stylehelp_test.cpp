// The colour legend against the reference server's style sheet offscreen: the labels
// given or the sheet's own names, an id the sheet lacks (no line, a row of height all
// the same), the width rule, the colour of each line, the empty legend, a text that is
// no id, and the call of the sales invoice and the partner duplicates (integer ids).

#include "chooserfixture.h"

#include "base/exception.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "parts/common/partsmodule.h"
#include "parts/store/master/stylehelp.h"
#include "rpc/memtable.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"

#include <QFontMetrics>

using choosertest::OnModal;

namespace {

class StyleHelpTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two styles of this test in every style set: red and green backgrounds.
        serverSql(QStringLiteral(
            "insert into style_sheet (style_set_id, style_type_id, name, color) select distinct style_set_id, 143, "
            "'T56 negatív készlet', 255 from style_sheet"));
        serverSql(QStringLiteral(
            "insert into style_sheet (style_set_id, style_type_id, name, color) select distinct style_set_id, 144, "
            "'T56 foglalt', 65280 from style_sheet"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        LoadStyleSheets(QVariant(), 0);
        RegisterPartsModule();
    }

    struct Shown
    {
        QStringList labels;
        QStringList brushes;
        QSize size;
    };
    static Shown shown(Tstyle_help_frm &w)
    {
        Shown s;
        for (int r = 0; r < w.tv->RowCount(); ++r) {
            s.labels << w.tv->CellText(r, 0);
            QColor text, brush;
            w.tv->OnCustomDrawRow(r, false, text, brush);
            s.brushes << brush.name();
        }
        s.size = w.size();
        return s;
    }
};

TEST_F(StyleHelpTest, LinesLabelsColoursAndSize)
{
    Tstyle_help_frm given({QStringLiteral("143"), QStringLiteral("144")},
                          {QStringLiteral("Negatív"), QStringLiteral("Foglalt")});
    const Shown a = shown(given);
    EXPECT_EQ(a.labels, (QStringList{QStringLiteral("Negatív"), QStringLiteral("Foglalt")}));
    // The sheet's colours are stored as BGR: 255 is red, 65280 green.
    EXPECT_EQ(a.brushes, (QStringList{QStringLiteral("#ff0000"), QStringLiteral("#00ff00")}));
    EXPECT_EQ(a.size.width(), 190);

    // An empty label takes the sheet's own name; an id the sheet lacks gives no line
    // but its row of height.
    Tstyle_help_frm own({QStringLiteral("144"), QStringLiteral("500"), QStringLiteral("143")},
                        {QString(), QStringLiteral("nincs")});
    const Shown b = shown(own);
    EXPECT_EQ(b.labels, (QStringList{QStringLiteral("T56 foglalt"), QStringLiteral("T56 negatív készlet")}));
    EXPECT_EQ(b.size.height() - a.size.height(), GridRowHeight());

    const QString wide(60, QLatin1Char('W'));
    Tstyle_help_frm long_({QStringLiteral("143")}, {wide});
    EXPECT_EQ(long_.width(), QFontMetrics(long_.font()).horizontalAdvance(wide) + 35);

    Tstyle_help_frm none({}, {});
    EXPECT_EQ(none.tv->RowCount(), 0);
    EXPECT_EQ(a.size.height() - none.height(), 2 * GridRowHeight());

    EXPECT_THROW(Tstyle_help_frm({QStringLiteral("4x")}, {}), EConvertError);
}

TEST_F(StyleHelpTest, CalledWithIntegerIds)
{
    QStringList labels;
    OnModal<Tstyle_help_frm> user([&](Tstyle_help_frm *w) {
        labels = shown(*w).labels;
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowStyleHelp"), {143, 144}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("T56 negatív készlet"), QStringLiteral("T56 foglalt")}));
}

} // namespace
