/*
 * Checks the links that tie a control's caption, hint or item list to a language source, and the
 * drawing of captions with an accelerator. LinkedLabel plays the control: it reports text changes
 * to its link and lets the link decide whether a click edits the caption. The tests change the
 * source's active language and expect linked texts to follow without another call. The drawing
 * tests paint into an image and look for the accelerator's colour pixel by pixel.
 */
#include "controls/zcontrols.h"
#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

// A label that owns a caption link the way the framework's controls do.
class LinkedLabel : public QLabel
{
public:
    // The first text is set while the link is marked busy, and is then given to it directly as the
    // default caption.
    explicit LinkedLabel(const QString &text, QWidget *parent = nullptr) : QLabel(parent)
    {
        language = new TZCtrlCaption(this);
        language->SetBusy(true);
        setText(text);
        language->SetBusy(false);
        language->SetDefCaption(text);
    }
    // QLabel::setText is not virtual, so the link learns of a new text only through this method.
    void setCaption(const QString &text)
    {
        setText(text);
        language->ControlTextChanged(text);
    }
    TZCtrlCaption *language;
    int clicks = 0;

protected:
    // CanEdit() gets no event, so the link itself has to know whether Ctrl is down. A release
    // either opens the editor or counts as a click, never both.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (language->CanEdit())
            language->Edit();
        else
            ++clicks;
    }
};

TEST(CtrlCaption, ControlCaptionKeepsItsAccelerator)
{
    FakeLanguageSource source;
    source.Put(10, QStringLiteral("&Név"), QStringLiteral("&Name"));
    source.Put(11, QStringLiteral("A &név mezője"), QStringLiteral("The &name field"));
    source.SetActiveLanguage(0);
    LinkedLabel label(QStringLiteral("&Name"));
    // The caption keeps its "&", while the hint loses it, since a tooltip has no accelerator: "A
    // &név mezője" is shown as "A név mezője".
    label.language->SetLanguageID(10);
    label.language->Hint()->SetLanguageID(11);
    EXPECT_EQ(label.text(), QStringLiteral("&Név"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("A név mezője"));
    source.SetActiveLanguage(1);
    EXPECT_EQ(label.text(), QStringLiteral("&Name"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("The name field"));
}

TEST(CtrlCaption, TextChangesAreCopiedUnlessSwitchedOff)
{
    LinkedLabel label(QStringLiteral("Old"));
    label.setCaption(QStringLiteral("New"));
    EXPECT_EQ(label.language->DefCaption(), QStringLiteral("New"));
    // With copying off the label shows "Ignored" while the link holds on to "New". Switching it on
    // again takes over the label's present text at once, without waiting for the next change.
    label.language->SetCopyControlCaption(false);
    label.setCaption(QStringLiteral("Ignored"));
    EXPECT_EQ(label.language->DefCaption(), QStringLiteral("New"));
    label.language->SetCopyControlCaption(true);
    EXPECT_EQ(label.language->DefCaption(), QStringLiteral("Ignored"));
}

TEST(CtrlCaption, WritesTheTitleOfGroupBoxes)
{
    QGroupBox box;
    TZCtrlCaption link(&box, QStringLiteral("Address"));
    // No language ID is set, so the default caption is written, and for a group box that means its
    // title, not a text.
    link.Changed();
    EXPECT_EQ(box.title(), QStringLiteral("Address"));
}

TEST(CtrlCaption, AssignTakesTheHintSettingsToo)
{
    QLabel a, b;
    // The links are declared after their labels, so they are destroyed before them.
    TZCtrlCaption from(&a, QStringLiteral("From"));
    from.SetLanguageID(7);
    from.Hint()->SetLanguageID(8);
    TZCtrlCaption to(&b);
    to.Assign(from);
    EXPECT_EQ(to.LanguageID(), 7);
    // The hint has a language ID of its own, so copying the caption's ID alone would leave it out.
    EXPECT_EQ(to.Hint()->LanguageID(), 8);
    EXPECT_EQ(to.DefCaption(), QStringLiteral("From"));
}

TEST(CtrlCaption, CtrlClickInTranslationModeOpensTheEditorInsteadOfTheClick)
{
    FakeLanguageSource source;
    source.Put(10, QStringLiteral("Név"), QStringLiteral("Name"));
    source.SetActiveLanguage(0);
    EditorSpy editor;
    QWidget window;
    auto *label = new LinkedLabel(QStringLiteral("Name"), &window);
    label->resize(80, 20);
    label->language->SetLanguageID(10);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    // The source is not editable yet, so even with Ctrl this is an ordinary click.
    qiro::test::click(label, Qt::ControlModifier);
    EXPECT_TRUE(editor.ids.isEmpty()) << "not in translation mode";
    EXPECT_EQ(label->clicks, 1);

    source.SetEditable(true);
    qiro::test::click(label, Qt::ControlModifier);
    EXPECT_EQ(editor.ids, QList<int>{10});
    // The editor is told which control was clicked as well as the ID.
    EXPECT_EQ(editor.controls, QList<QObject *>{label});
    EXPECT_EQ(label->clicks, 1);

    qiro::test::click(label);
    EXPECT_EQ(label->clicks, 2) << "without Ctrl the click is the control's";
    EXPECT_EQ(editor.ids.size(), 1);
}

TEST(CtrlStrings, LanguageIdZeroNeverReloads)
{
    FakeLanguageSource source;
    source.Put(20, QStringLiteral("egy,kettő"), QStringLiteral("one,two"));
    source.SetActiveLanguage(1);
    TZCtrlStrings link;
    link.SetDefaultItems({QStringLiteral("a"), QStringLiteral("b")});
    int changes = 0;
    QObject::connect(&link, &TZLanguageLink::OnChange, [&] { ++changes; });
    // The items have no ID, so a new language neither reloads them nor sends OnChange. ID 20 below
    // then loads the list of language 0, split at the comma.
    source.SetActiveLanguage(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(link.GetStrings().Items(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    link.SetLanguageID(20);
    EXPECT_EQ(link.GetStrings().Items(), (QStringList{QStringLiteral("egy"), QStringLiteral("kettő")}));
}

TEST(PrefixText, FindsTheAccelerator)
{
    // accel is a position in the plain text: "Sa&ve as" loses its "&" and the v stands at 2. A
    // double "&&" stays as it is and marks nothing, and a trailing "&" is dropped.
    const struct
    {
        QString text;
        QString plain;
        qsizetype accel;
    } cases[] = {
        {QStringLiteral("&File"), QStringLiteral("File"), 0},
        {QStringLiteral("Sa&ve as"), QStringLiteral("Save as"), 2},
        {QStringLiteral("Fish && Chips"), QStringLiteral("Fish && Chips"), -1},
        {QStringLiteral("Tab\there"), QStringLiteral("Tab        here"), -1},
        {QStringLiteral("End&"), QStringLiteral("End"), -1},
    };
    for (const auto &c : cases) {
        // -2 is neither a position nor the -1 for none, so a call that never sets accel is caught.
        qsizetype accel = -2;
        EXPECT_EQ(qiro::detail::splitPrefixText(c.text, accel), c.plain) << c.text.toStdString();
        EXPECT_EQ(accel, c.accel) << c.text.toStdString();
    }
}

// Where the drawn text lies: the columns that hold a pixel of the given colour.
QPair<int, int> inkColumns(const QImage &image, QRgb colour)
{
    // Only pixels of exactly this colour count, and both ends stay -1 if there are none.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour) {
                // Columns are visited from left to right, so the first hit fixes the left end and
                // later ones move the right end along.
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

TEST(PrefixText, AlignmentAndAcceleratorColour)
{
    QFont font;
    font.setPixelSize(14);
    const QRect target(0, 0, 200, 30);
    const QString text = QStringLiteral("&Wide");
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);

    const struct
    {
        TTextAlignKind alignment;
    } cases[] = {{taLeftJustify}, {taRightJustify}, {taCenter}};
    for (const auto &c : cases) {
        QImage image(target.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Smoothing is switched off here and in the font, because blended edge pixels would be
        // neither pure red nor pure black.
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setPen(black);
        QSize size;
        const QRect placed = DrawPrefixText(painter, font, QColor(red), false, &size, true, tlCenter,
                                            c.alignment, target, 0, text);
        painter.end();
        EXPECT_EQ(placed.size(), size);
        // QRect::right() is the last column inside, 199 for a width of 200. For the centre both
        // halves are rounded down: a text 45 wide starts at 100 - 22 = 78.
        if (c.alignment == taLeftJustify)
            EXPECT_EQ(placed.left(), 0);
        else if (c.alignment == taRightJustify)
            EXPECT_EQ(placed.right(), target.right());
        else
            EXPECT_EQ(placed.left(), target.width() / 2 - size.width() / 2);
        const auto redInk = inkColumns(image, red);
        const auto blackInk = inkColumns(image, black);
        // A missing red gives -1, which would pass the comparison below, so it is ruled out first.
        ASSERT_GE(redInk.first, 0) << "the accelerator W is drawn in its colour";
        EXPECT_LT(redInk.first, blackInk.first) << "and comes before the rest";
    }

    QImage plain(target.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    painter.setPen(black);
    // The size pointer may be null. The font still carries the NoAntialias set in the loop.
    DrawPrefixText(painter, font, QColor(red), false, nullptr, true, tlTop, taLeftJustify, target, 0,
                   QStringLiteral("A && B"));
    painter.end();
    EXPECT_EQ(inkColumns(plain, red).first, -1) << "\"&&\" has no accelerator";
}

} // namespace
