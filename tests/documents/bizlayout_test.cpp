// Layouts read from a "get_formatum" reply, and the renderer's bands: item kinds and
// their accept rules, edit-mode tops, per-row maxima, text placement by measured
// height, frames, the page-count token, pool overflow and fitted pictures.

#include "documentstestsupport.h"

#include "documents/print/bizformmodul.h"
#include "documents/print/bizlayout.h"

#include <gtest/gtest.h>

using doctest::LayoutRecord;
using doctest::LayoutReply;
using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

// Builds one record of a layout reply, with the numbers written as strings. The row's own fields
// (name, height, attribute, colour) are repeated in each item's record, so one row of the form is
// described by neighbouring records that share forms_id.
LayoutRecord item(int formsId, const QString &rowName, int rowHeight, const QString &kind, const QString &text,
                  int top, int left, int height, int width, QList<QPair<QString, QString>> extra = {})
{
    LayoutRecord r{{QStringLiteral("forms_id"), QString::number(formsId)},
                   {QStringLiteral("spr_nev"), rowName},
                   {QStringLiteral("SorHeight"), QString::number(rowHeight)},
                   {QStringLiteral("SorAttr"), QStringLiteral("0")},
                   {QStringLiteral("SorColor"), QStringLiteral("16777215")},
                   {QStringLiteral("formm_tipus"), kind},
                   {QStringLiteral("ertek"), text},
                   {QStringLiteral("top"), QString::number(top)},
                   {QStringLiteral("Left_"), QString::number(left)},
                   {QStringLiteral("Height"), QString::number(height)},
                   {QStringLiteral("Width"), QString::number(width)},
                   {QStringLiteral("Fontsize"), QStringLiteral("10")}};
    // The extras go behind the fixed fields, so a test can add keys such as Fontstylebold or
    // picturename that most items do not send.
    r << extra;
    return r;
}

} // namespace

TEST(BizLayoutTest, RowsItemsAndTheirAcceptRules)
{
    TLayoutResources resources;
    // The ten "fej" records come first and in a fixed order, because the checks below address the
    // surviving items by index. The second argument carries the rich texts, which the "R" item
    // finds by its picturename, "head.rtf".
    const QVariant reply = LayoutReply({
        item(1, QStringLiteral("fej"), 100, QStringLiteral("V"), QStringLiteral("Cím"), 5, 0, 20, 100,
             {{QStringLiteral("Fontstylebold"), QStringLiteral("N")}, {QStringLiteral("Alignment"), QStringLiteral("7")}}),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("L"), QStringLiteral("V"), 10, 0, 5, 200),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("L"), QStringLiteral("F"), 10, 0, 200, 5),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("L"), QStringLiteral("F"), 10, 0, 7, 7),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("X"), QStringLiteral("strange"), 0, 0, 10, 10),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("Q"), QString(), 0, 0, 10, 10),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("Q"), QStringLiteral("QR-DATA"), 0, 0, 50, 50),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("P"), QStringLiteral("#kep#"), 0, 0, 50, 50),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("P"), QStringLiteral("nincs"), 0, 0, 50, 50,
             {{QStringLiteral("picturename"), QStringLiteral("missing.bmp")}}),
        item(1, QStringLiteral("fej"), 100, QStringLiteral("R"), QStringLiteral("x"), 0, 0, 50, 50,
             {{QStringLiteral("picturename"), QStringLiteral("head.rtf")}}),
        item(2, QStringLiteral("tetel"), 60, QStringLiteral("C"), QStringLiteral("#a#"), 10, 0, 20, 100),
        item(2, QStringLiteral("tetel"), 60, QStringLiteral("C"), QStringLiteral("#b#"), 10, 0, 20, 100),
        item(3, QStringLiteral("labl"), 40, QStringLiteral("C"), QStringLiteral("x"), 10, 0, 20, 100),
        item(2, QStringLiteral("tetel"), 30, QStringLiteral("C"), QStringLiteral("second"), 10, 0, 20, 100),
    }, QStringLiteral("[{\"name\":\"head.rtf\",\"text\":\"{\\\\rtf1 hi}\",\"width\":300,\"height\":44}]"));
    const Tbizform form = Tbizform::FromReply(reply, resources, 7, 0, 0, false);
    ASSERT_EQ(form.rows.size(), 4);
    const TSorProperty &head = form.rows.at(0);
    // Ten records less three dropped leaves seven: the text at 0, the lines at 1 to 3, the QR code
    // at 4, the picture placeholder at 5 and the rich text at 6.
    ASSERT_EQ(head.items.size(), 7); // X, the empty QR and the missing picture are dropped
    // The record sent "N" for Fontstylebold and the font must still be bold, so "N" is not to be
    // read as "no".
    EXPECT_TRUE(head.items.at(0).font.bold);
    EXPECT_EQ(head.items.at(0).alignment, 0);
    EXPECT_EQ(head.items.at(0).vertAlignment, 1);
    // Lines: wide becomes horizontal, tall and square become vertical.
    EXPECT_EQ(head.items.at(1).height, 1);
    // The two directions treat the sent text differently: the horizontal line keeps its "V" and
    // gains a dash, while the vertical one has its "F" replaced by a bar.
    EXPECT_EQ(head.items.at(1).text, QStringLiteral("V-"));
    EXPECT_EQ(head.items.at(2).width, 1);
    EXPECT_EQ(head.items.at(2).text, QStringLiteral("|"));
    EXPECT_EQ(head.items.at(3).width, 1);
    EXPECT_EQ(head.items.at(4).kind, QLatin1Char('Q'));
    EXPECT_EQ(head.items.at(4).picture.width(), head.items.at(4).picture.height());
    // A picture whose text is a #...# placeholder survives without a picture file, whereas the
    // "nincs" item names a file that cannot be found and is dropped.
    EXPECT_EQ(head.items.at(5).text, QStringLiteral("#kep#"));
    EXPECT_EQ(head.items.at(6).width, 300); // the rich text's own size
    EXPECT_EQ(head.items.at(6).height, 44);
    // Three items were dropped but a single warning is expected, so not every drop is reported.
    EXPECT_EQ(form.warnings.size(), 1);
    // The same forms_id after another row starts a second row of that name.
    EXPECT_EQ(form.rows.at(3).name, QStringLiteral("tetel"));
    // The addresses are compared, not the contents: a lookup by a name that occurs twice must give
    // the first such row itself.
    EXPECT_EQ(form.Row(QStringLiteral("tetel")), &form.rows.at(1));
    // A row starts where the heights before it end: 100 + 60 + 40 = 200.
    EXPECT_EQ(form.rows.at(3).start, 200);
    // These are the largest counts found in one row, not totals. The "tetel" row has two texts
    // while the others have one each; had the later "tetel" record been merged into it, this would
    // be 3. The QR code counts as an image together with the placeholder picture.
    EXPECT_EQ(form.mostTexts, 2);
    EXPECT_EQ(form.mostLines, 3);
    EXPECT_EQ(form.mostImages, 2);
    EXPECT_EQ(form.mostRichTexts, 1);
}

TEST(BizLayoutTest, EditModeMakesTopsAbsoluteAndKeepsWhatTheDesignerNeeds)
{
    TLayoutResources resources;
    const QList<LayoutRecord> records = {
        item(1, QStringLiteral("a"), 100, QStringLiteral("C"), QStringLiteral("x"), 0, 0, 10, 10),
        item(2, QStringLiteral("b"), 60, QStringLiteral("C"), QStringLiteral("y"), 0, 0, 10, 10),
        item(3, QStringLiteral("c"), 40, QStringLiteral("C"), QStringLiteral("z"), 10, 0, 10, 10),
        item(3, QStringLiteral("c"), 40, QStringLiteral("Q"), QString(), 10, 0, 10, 10),
        item(3, QStringLiteral("c"), 40, QStringLiteral("R"), QStringLiteral("#r#"), 10, 0, 10, 10),
    };
    const Tbizform edit = Tbizform::FromReply(LayoutReply(records), resources, 1, 0, 0, true);
    ASSERT_EQ(edit.rows.size(), 3);
    // In edit mode the heights of the preceding rows are added to the item's own top: 100 + 60 +
    // 10 = 170. In print mode below, the same item keeps its 10, relative to its row.
    EXPECT_EQ(edit.rows.at(2).items.at(0).top, 170);
    EXPECT_EQ(edit.rows.at(2).items.size(), 2); // the empty QR stays, the rich text does not
    const Tbizform print = Tbizform::FromReply(LayoutReply(records), resources, 1, 0, 0, false);
    EXPECT_EQ(print.rows.at(2).items.at(0).top, 10);
    EXPECT_EQ(print.rows.at(2).items.size(), 2); // the rich-text placeholder stays, the empty QR not
    bool empty = false;
    // A reply without records yields a form without rows, and the optional last argument tells the
    // caller so.
    const Tbizform none = Tbizform::FromReply(LayoutReply({}), resources, 1, 0, 0, false, &empty);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(none.rows.isEmpty());
}

namespace {

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHook = Tbiz_form_modul::MessageHook();
        // The hook is shared by all form modules and this lambda holds the fixture's address, so
        // TearDown must put the previous hook back before the fixture is destroyed.
        Tbiz_form_modul::MessageHook() = [this](const QString &m) { messages << m; };
    }
    void TearDown() override { Tbiz_form_modul::MessageHook() = previousHook; }

    Tlabelproperty text(const QString &t, int top, int height, int valign, int frame = 0)
    {
        Tlabelproperty l;
        l.kind = QLatin1Char('C');
        l.text = t;
        l.top = top;
        l.left = 10;
        l.width = 200;
        l.height = height;
        l.vertAlignment = quint8(valign);
        l.frameWidth = frame;
        // All four sides are switched on for every text, so whether a frame appears depends on
        // frameWidth alone.
        l.drawTop = l.drawBottom = l.drawLeft = l.drawRight = true;
        return l;
    }

    // Drives the report by hand as the engine would: BeforePrint first, which also makes a second
    // run on the same module start from its first row, then NeedData until it returns false.
    QList<TBand> bands(Tbiz_form_modul &m)
    {
        QList<TBand> out;
        m.QuickRep1().BeforePrint();
        TBand b;
        while (m.NeedData(b)) {
            out << b;
            // A fresh band per row keeps the elements and the page-break flag of one row from
            // showing up in the next.
            b = TBand();
            // Ends the loop if NeedData keeps returning true, so that such an error shows as a
            // wrong band count and not as a hanging test.
            if (out.size() > 100)
                break;
        }
        return out;
    }

    // Must stay declared before the scope, which takes its address: members are built in this
    // order and destroyed in reverse. Each text measures 16 high, and the expected rectangles rest
    // on that.
    doctest::FixedMeasurer measurer{16, 7};
    doctest::MeasurerScope scope{&measurer};
    QStringList messages;
    std::function<void(const QString &)> previousHook;
};

} // namespace

TEST_F(RendererTest, TextsAreOffsetByTheirMeasuredHeightAndFramed)
{
    Tbiz_form_modul m(nullptr);
    Tbizform layout;
    // The pool of labels is sized from this maximum, so it has to be set before addcontrolstoband
    // is called.
    layout.mostTexts = 6;
    m.addcontrolstoband(layout);
    TSorProperty row;
    row.height = 50;
    row.items << text(QStringLiteral("bottom"), 5, 40, 2) << text(QStringLiteral("middle"), 5, 40, 5)
              << text(QStringLiteral("top"), 5, 40, 1) << text(QStringLiteral("framed"), 0, 20, 0, -2)
              << text(QString(), 0, 20, 0) << text(QStringLiteral("#LAP#. oldal"), 0, 20, 0);
    m.RowsToPrint() << row << TSorProperty();
    const QList<TBand> b = bands(m);
    ASSERT_EQ(b.size(), 2);
    const QList<TBandElement> &e = b.at(0).elements;
    ASSERT_EQ(e.size(), 5); // the empty text takes no label
    // Bottom alignment moves the text down by all the free height: 40 - 16 = 24, so top 5 becomes
    // 29 and 16 remain.
    EXPECT_EQ(e.at(0).rect, QRect(10, 29, 200, 16));
    // Middle alignment moves it by half the free height, 12, so the top is 17. The rectangle still
    // reaches the box's lower edge, which leaves a height of 28, not 16.
    EXPECT_EQ(e.at(1).rect, QRect(10, 17, 200, 28));
    EXPECT_EQ(e.at(2).rect, QRect(10, 5, 200, 40));
    // The frame was given as -2 and is drawn 2 wide; the framed text also gains a leading space,
    // which the unframed ones do not.
    EXPECT_EQ(e.at(3).frameWidth, 2);
    EXPECT_TRUE(e.at(3).frameTop && e.at(3).frameRight);
    EXPECT_EQ(e.at(3).text, QStringLiteral(" framed"));
    EXPECT_FALSE(e.at(0).frameTop); // frame width 0: no sides
    // The total is not known while bands are being filled, so #LAP# becomes a token followed by a
    // slash, and the engine puts the number in later.
    EXPECT_EQ(e.at(4).text, qiro::report::PageTotalToken + QStringLiteral("/. oldal"));
    EXPECT_TRUE(b.at(1).elements.isEmpty()); // a row without items is an empty band
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RendererTest, LinesPicturesAndThePoolLimitEndTheReport)
{
    Tbiz_form_modul m(nullptr);
    Tbizform layout;
    layout.mostTexts = 1;
    layout.mostLines = 1;
    m.addcontrolstoband(layout);
    TSorProperty row;
    row.height = 30;
    row.attribute = 1;
    Tlabelproperty line;
    line.kind = QLatin1Char('L');
    line.width = 100;
    line.height = 1;
    // A line takes its pen width from the font size.
    line.font.size = 3;
    row.items << line << text(QStringLiteral("one"), 0, 20, 0) << text(QStringLiteral("two"), 0, 20, 0)
              << text(QStringLiteral("three"), 0, 20, 0);
    m.RowsToPrint() << row << row;
    const QList<TBand> b = bands(m);
    // With one label in the pool, "one" takes it and "two" finds none. The band is still delivered
    // with the line and "one", the second row is not reached, and "three" adds no second message.
    ASSERT_EQ(b.size(), 1); // the report ends after the row that overflowed
    EXPECT_TRUE(b.at(0).forceNewPage);
    ASSERT_EQ(b.at(0).elements.size(), 2);
    EXPECT_EQ(b.at(0).elements.at(0).penWidth, 3);
    EXPECT_TRUE(b.at(0).elements.at(0).horizontal);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Programmer error: too many label")});
    // With page breaks off the row does not ask for a new page.
    m.NoPageBreaks = true;
    m.RowsToPrint() = {row};
    // The pool is rebuilt with three labels so that the same row now fits and the page-break flag
    // is tested without the overflow.
    layout.mostTexts = 3;
    m.addcontrolstoband(layout);
    EXPECT_FALSE(bands(m).at(0).forceNewPage);
}

TEST_F(RendererTest, ReportKeepsItsRowsWhileCopiesRemain)
{
    Tbiz_form_modul m(nullptr);
    Tbizform layout;
    layout.mostTexts = 1;
    m.addcontrolstoband(layout);
    TSorProperty row;
    row.height = 20;
    row.items << text(QStringLiteral("copy"), 0, 20, 0);
    m.RowsToPrint() << row;
    // While Tag is not zero further copies are due and AfterPrint must leave the rows for them; at
    // zero it clears them.
    m.QuickRep1().Tag = 1;
    m.QuickRep1().AfterPrint();
    EXPECT_EQ(m.RowsToPrint().size(), 1);
    m.QuickRep1().Tag = 0;
    m.QuickRep1().AfterPrint();
    EXPECT_TRUE(m.RowsToPrint().isEmpty());
}

TEST_F(RendererTest, PageNumbersShowTheTotalTheReportLaidOut)
{
    // Two pages forced by the rows and a third where the engine broke the page itself:
    // the total printed is the number of pages the report laid out.
    Tbiz_form_modul m(nullptr);
    Tbizform layout;
    layout.mostTexts = 1;
    m.addcontrolstoband(layout);
    auto page = [&](const QString &t, int height, int attribute) {
        TSorProperty row;
        row.height = height;
        row.attribute = attribute;
        row.items << text(t, 0, 20, 0);
        return row;
    };
    // The second row opens page two through its attribute. The third has none, but two rows of 700
    // do not fit on one page, so the engine breaks before it.
    m.RowsToPrint() << page(QStringLiteral("#lap#1. oldal"), 20, 0) << page(QStringLiteral("#LAP#2. oldal"), 700, 1)
                    << page(QStringLiteral("#lap#3. oldal"), 700, 0);
    m.QuickRep1().Prepare();
    ASSERT_EQ(m.QuickRep1().PageCount(), 3);
    const QList<qiro::report::TReportItem> &items = m.QuickRep1().Items();
    ASSERT_EQ(items.size(), 3);
    // The 3 before the slash is the total and appears even on the first page, so it is filled in
    // after the whole layout. The number after the slash is plain text from the row.
    const QStringList expected = {QStringLiteral("3/1. oldal"), QStringLiteral("3/2. oldal"), QStringLiteral("3/3. oldal")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.at(i).page, i);
        EXPECT_EQ(items.at(i).text, expected.at(i));
    }
}

TEST(FitPictureTest, KeepsTheAspectAndRoundsHalfToEven)
{
    // The picture is scaled by the tighter side of the box: 200 x 100 in 100 x 100 becomes 100 x
    // 50, and centring puts its top at (100 - 50) / 2 = 25. Without centring it stays in the box's
    // top left corner. A picture with a zero side has no aspect to keep, and the whole box is
    // returned.
    struct Case
    {
        QSize picture;
        QRect box;
        bool center;
        QRect fitted;
    } cases[] = {
        {{200, 100}, {0, 0, 100, 100}, true, {0, 25, 100, 50}},
        {{100, 200}, {0, 0, 100, 100}, false, {0, 0, 50, 100}},
        {{100, 200}, {10, 10, 100, 100}, true, {35, 10, 50, 100}},
        {{10, 5}, {0, 0, 5, 9}, true, {0, 4, 5, 2}}, // height 2.5 -> 2, top 3.5 -> 4
        {{0, 5}, {0, 0, 5, 9}, true, {0, 0, 5, 9}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitPictureRect(c.picture, c.box, c.center), c.fitted);
}
