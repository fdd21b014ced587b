// Labels keep the accents of their capitals: the dots of "Ö" and the marks of "Ü", "Ő",
// "Č", "Ř" rise above the font's ascent, and a label laid out as tall as its line (or with
// its text at the top) used to cut them off: "Összesen" read "Osszesen". With the hook a
// label draws as many ink rows as the same text drawn with nothing around it; a label whose
// text already fits draws the same image in the same place as without it.

#include "controls/controlhooks.h"
#include "controls/zcaptionctrls.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// How a window lays out the label: as its forms do.
enum class Place
{
    Column,        // on its own above a list, as tall as its line (the leave planner's "Üzletág")
    LabelRow,      // in a grid row of labels (the rental billing's totals)
    FieldRow,      // a form row beside a line edit
    TopBesideMemo, // at the top of a row beside a memo
    ProgramLabel,  // the program's own label control, on its own
};

const char *PlaceName(Place place)
{
    switch (place) {
    case Place::Column:
        return "column";
    case Place::LabelRow:
        return "row of labels";
    case Place::FieldRow:
        return "row beside a field";
    case Place::TopBesideMemo:
        return "top beside a memo";
    case Place::ProgramLabel:
        return "program label";
    }
    return "";
}

// A small window of fixed size holding the label where the place says, with a field or
// value beside it.
struct Form
{
    QWidget window;
    QLabel *label = nullptr;
    QWidget *beside = nullptr;

    Form(Place place, const QString &text)
    {
        window.resize(360, 240);
        switch (place) {
        case Place::Column:
        case Place::ProgramLabel: {
            auto *layout = new QVBoxLayout(&window);
            label = place == Place::ProgramLabel ? new TZLabel(text, &window) : new QLabel(text, &window);
            beside = new QLineEdit(&window);
            layout->addWidget(label);
            layout->addWidget(beside);
            layout->addStretch(1);
            break;
        }
        case Place::LabelRow: {
            auto *layout = new QVBoxLayout(&window);
            auto *grid = new QGridLayout;
            label = new QLabel(text, &window);
            beside = new QLabel(QStringLiteral("40 000,00"), &window);
            grid->addWidget(label, 0, 0);
            grid->addWidget(beside, 0, 1);
            layout->addLayout(grid);
            layout->addStretch(1);
            break;
        }
        case Place::FieldRow: {
            auto *layout = new QFormLayout(&window);
            beside = new QLineEdit(&window);
            layout->addRow(text, beside);
            label = qobject_cast<QLabel *>(layout->labelForField(beside));
            break;
        }
        case Place::TopBesideMemo: {
            auto *layout = new QGridLayout(&window);
            label = new QLabel(text, &window);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            beside = new QPlainTextEdit(&window);
            layout->addWidget(label, 0, 0);
            layout->addWidget(beside, 0, 1);
            layout->setRowStretch(1, 1);
            break;
        }
        }
        window.show();
        // The room given on show reaches the layout with the next events.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// The hook taken off the application while a form is made and drawn.
struct WithoutHook
{
    QObject *hook = InstallCaptionInkHook();
    WithoutHook() { qApp->removeEventFilter(hook); }
    ~WithoutHook() { qApp->installEventFilter(hook); }
};

struct Drawn
{
    QImage image;
    QRect geometry;
    QRect besideGeometry;
    int ink = 0;
    int free = 0;
};

Drawn Draw(Place place, const QString &text)
{
    Form form(place, text);
    return {form.label->grab().toImage(), form.label->geometry(), form.beside->geometry(),
            qiro::test::LabelInkRows(form.label), qiro::test::FreeInkRows(form.label)};
}

} // namespace

TEST(CaptionInk, ALabelKeepsTheAccentsOfItsCapitalsWhereverItsFormPlacesIt)
{
    InstallCaptionInkHook();
    const QString texts[] = {QStringLiteral("Összesen"), QStringLiteral("Üzletág"), QStringLiteral("Őrzött"),
                             QStringLiteral("Částka"), QStringLiteral("Řidič")};
    const Place cut[] = {Place::Column, Place::LabelRow, Place::TopBesideMemo, Place::ProgramLabel};
    for (const Place place : cut)
        for (const QString &text : texts) {
            SCOPED_TRACE(std::string(PlaceName(place)) + ": " + text.toStdString());
            Drawn before;
            {
                WithoutHook off;
                before = Draw(place, text);
            }
            const Drawn after = Draw(place, text);
            // Without the room the accents were cut: the case shows what it mends.
            EXPECT_LT(before.ink, before.free);
            EXPECT_EQ(after.ink, after.free);
            // The label grew by the room only, its text on the line of its neighbour.
            EXPECT_EQ(after.geometry.top(), before.geometry.top());
            EXPECT_LE(after.geometry.height() - before.geometry.height(), 4);
            if (place == Place::LabelRow) {
                EXPECT_EQ(after.besideGeometry.center().y(), after.geometry.center().y());
            }
        }
}

TEST(CaptionInk, ALabelWhoseTextFitsDrawsAsItDidWithoutTheHook)
{
    InstallCaptionInkHook();
    const struct
    {
        Place place;
        const char *text;
    } cases[] = {
        {Place::Column, "Nettó"},
        {Place::Column, "Fizetendő"},
        {Place::LabelRow, "Bruttó"},
        {Place::ProgramLabel, "Előleg"},
        {Place::TopBesideMemo, "Közlemény"},
        // Beside a field the row is taller than the line: the accents fit already.
        {Place::FieldRow, "Összesen"},
        {Place::FieldRow, "Üzletág"},
        {Place::FieldRow, "Řidič"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(PlaceName(c.place)) + ": " + c.text);
        Drawn before;
        {
            WithoutHook off;
            before = Draw(c.place, text);
        }
        const Drawn after = Draw(c.place, text);
        EXPECT_EQ(before.ink, before.free);
        EXPECT_EQ(after.geometry, before.geometry);
        EXPECT_EQ(after.besideGeometry, before.besideGeometry);
        EXPECT_TRUE(after.image == before.image);
    }
}

// A text set after the window shows (a value read from the server) gets its room too, and
// keeps it when a later text needs none, so the window does not shift as records change.
TEST(CaptionInk, ATextSetLaterGetsItsRoomAndKeepsIt)
{
    InstallCaptionInkHook();
    Form form(Place::Column, QStringLiteral("Nettó"));
    const int plain = form.label->height();
    form.label->setText(QStringLiteral("Ürge Éva"));
    form.label->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.label->height() > plain; }, 2000));
    EXPECT_EQ(qiro::test::LabelInkRows(form.label), qiro::test::FreeInkRows(form.label));
    const int grown = form.label->height();
    form.label->setText(QStringLiteral("Nagy Béla"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(form.label->height(), grown);
    EXPECT_EQ(qiro::test::LabelInkRows(form.label), qiro::test::FreeInkRows(form.label));
}

// A hidden label (a warning shown only when needed) is measured when it shows, not while
// its window is built: the fonts of the hidden labels are then not loaded before a window
// first shows. Shown, it gets its room as any other label.
TEST(CaptionInk, AHiddenLabelIsMeasuredWhenItShows)
{
    InstallCaptionInkHook();
    QWidget window;
    window.resize(360, 240);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Összesen"), &window);
    layout->addWidget(label);
    layout->addStretch(1);
    label->hide();
    window.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // As tall as its line, the accents would need room; its font changes while it is hidden.
    label->setGeometry(label->x(), label->y(), 200, label->fontMetrics().height());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    EXPECT_EQ(label->contentsMargins(), QMargins());

    label->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(qiro::test::LabelInkRows(label), qiro::test::FreeInkRows(label));
}
