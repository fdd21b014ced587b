#include "controls/controlhooks.h"
#include "controls/scrollpage.h"
#include "controls/zdialogs.h"
#include "controls/zextctrls.h"
#include "controls/zform.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A window of three fields with a plain Qt date field in the middle, as several
// windows have them.
struct DateBetweenFields
{
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QDateEdit *date = new QDateEdit(QDate(2026, 12, 18), &window);
    QLineEdit *after = new QLineEdit(&window);

    DateBetweenFields()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(after);
        date->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
        EXPECT_TRUE(qiro::test::showAndActivate(&window));
    }
};

} // namespace

TEST(DateFieldTab, TabLeavesThePlainDateFieldBothWaysInsteadOfSteppingThroughItsParts)
{
    InstallDateFieldTabHook();
    InstallDateFieldTabHook(); // a second call installs no second filter
    DateBetweenFields f;

    f.date->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.date->hasFocus());
    f.date->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus()) << "Tab stayed in the date field";
    EXPECT_EQ(f.date->date(), QDate(2026, 12, 18));

    f.date->setFocus(Qt::OtherFocusReason);
    f.date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(f.date, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f.before->hasFocus()) << "Shift+Tab stayed in the date field";

    // Typing still goes into the parts, and Tab from the before-field still enters it.
    f.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.before, Qt::Key_Tab);
    EXPECT_TRUE(f.date->hasFocus());

    // A disabled next field is skipped.
    f.after->setEnabled(false);
    f.date->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_FALSE(f.date->hasFocus() && f.date->currentSection() != QDateTimeEdit::YearSection)
        << "with the next field disabled, Tab must not step to the month";
    EXPECT_TRUE(f.before->hasFocus()) << "Tab wraps to the first field the window has";
}

// A date and time typed whole with its separators lands in its parts: a part the digits
// filled moves on by itself, and the separator typed after it does not skip the next part.
TEST(DateFieldTab, ADateAndTimeTypedWithItsSeparatorsKeepsEveryPart)
{
    InstallDateFieldTabHook();
    const struct
    {
        const char *typed;
        QDateTime expected;
    } cases[] = {
        {"2027.01.03 06:10:00", QDateTime(QDate(2027, 1, 3), QTime(6, 10, 0))},
        {"2027.01.03 16:45:30", QDateTime(QDate(2027, 1, 3), QTime(16, 45, 30))},
        {"2026.12.31 23:59:58", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget window;
        auto *edit = new QDateTimeEdit(QDateTime(QDate(2025, 5, 5), QTime(1, 2, 3)), &window);
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->dateTime(), c.expected) << edit->text().toStdString();
    }
}

// A date typed into the field as a user puts it there after a click: over the date from
// its start (Home), or its digits over the whole text selected; the year is taken with the
// rest, not dropped for want of its part being selected first.
TEST(DateFieldTab, ADateTypedOverFromItsStartOrOverTheWholeTextTakesItsYear)
{
    InstallDateFieldTabHook();
    using qiro::test::DateEntry;
    for (const DateEntry how : {DateEntry::TypedOver, DateEntry::DigitsOnly}) {
        SCOPED_TRACE(int(how));
        DateBetweenFields f;
        f.date->setDate(QDate(2025, 12, 4));
        qiro::test::enterDate(f.date, QStringLiteral("2026.12.21"), how);
        EXPECT_EQ(f.date->date(), QDate(2026, 12, 21)) << f.date->text().toStdString();
    }
}

// A part typed as one that cannot be is refused with the message naming what was typed,
// and the field goes back to what it held before that part, never to another moment.
TEST(DateFieldTab, AnImpossibleDateOrTimeTypedIsRefusedWithAMessageNotTurnedIntoAnother)
{
    InstallDateFieldTabHook();
    const QDateTime held(QDate(2025, 5, 5), QTime(1, 2, 3));
    const struct
    {
        const char *typed;
        QStringList messages;
        QDateTime expected;
    } cases[] = {
        {"2027.02.30",
         {QStringLiteral("Kezdés: \"2027.02.30 01:02:03\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 2, 5), QTime(1, 2, 3))},
        {"2027.13",
         {QStringLiteral("Kezdés: \"2027.13.05 01:02:03\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 5, 5), QTime(1, 2, 3))},
        {"2027.04.31",
         {QStringLiteral("Kezdés: \"2027.04.31 01:02:03\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 4, 5), QTime(1, 2, 3))},
        {"2027.01.03 25",
         {QStringLiteral("Kezdés: \"2027.01.03 25:02:03\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 1, 3), QTime(1, 2, 3))},
        {"2027.01.03 06:61",
         {QStringLiteral("Kezdés: \"2027.01.03 06:61:03\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 1, 3), QTime(6, 2, 3))},
        {"2027.01.03 06:10:60",
         {QStringLiteral("Kezdés: \"2027.01.03 06:10:60\" nem érvényes dátum!")},
         QDateTime(QDate(2027, 1, 3), QTime(6, 10, 3))},
        // What can be goes through as before.
        {"2028.02.29 23:59:59", {}, QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59))},
        {"2027.02.03 02:05:06", {}, QDateTime(QDate(2027, 2, 3), QTime(2, 5, 6))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        qiro::test::MessageDialogRecorder dialogs;
        QWidget window;
        auto *edit = new QDateTimeEdit(held, &window);
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
        edit->setAccessibleName(QStringLiteral("Kezdés"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus(Qt::OtherFocusReason);
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.messages(), c.messages) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        // A refusal of what was typed warns; it is no error of the program.
        for (const auto &shown : dialogs.records())
            EXPECT_EQ(shown.DlgType, mtWarning) << shown.Message.toStdString();
        EXPECT_EQ(edit->dateTime(), c.expected) << edit->text().toStdString();
    }
}

// The whole of the reminder's walk: each impossible part refused in turn, none turned
// into the 3rd of February at 02:05:06.
TEST(DateFieldTab, TheThirtiethOfFebruaryAtTwentyFiveSixtyOneIsRefusedPartByPart)
{
    InstallDateFieldTabHook();
    qiro::test::MessageDialogRecorder dialogs;
    QWidget window;
    auto *edit = new QDateTimeEdit(QDateTime(QDate(2027, 1, 2), QTime(10, 20, 30)), &window);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    auto *after = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(after);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    edit->setFocus(Qt::OtherFocusReason);
    edit->setCurrentSection(QDateTimeEdit::YearSection);
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(edit, QStringLiteral("2027.02.30 25:61:00"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // (A field without a label is named by the text alone.)
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("'2027.02.30 10:20:30' is not a valid date"),
                                               QStringLiteral("'2027.02.02 25:20:30' is not a valid date"),
                                               QStringLiteral("'2027.02.02 10:61:30' is not a valid date")}));
    // The "00" typed last went into the minutes selected again after their refusal.
    EXPECT_EQ(edit->dateTime(), QDateTime(QDate(2027, 2, 2), QTime(10, 0, 30))) << edit->text().toStdString();
    EXPECT_TRUE(after->hasFocus());
}

TEST(DateFieldTab, AGridCellDateEditorKeepsTheGridsTab)
{
    InstallDateFieldTabHook();
    QWidget window;
    auto *view = new QTableView(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QDate(2026, 12, 18));
    model.setData(model.index(0, 1), QStringLiteral("x"));
    view->setModel(&model);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    view->setCurrentIndex(model.index(0, 0));
    view->edit(model.index(0, 0));
    auto *editor = view->findChild<QDateTimeEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    // The delegate closed the editor and the grid moved to the next cell.
    EXPECT_EQ(view->currentIndex(), model.index(0, 1));
}

namespace {

// Turns the wheel one notch down over the field's middle the way the platform does.
void wheelDownOver(QWidget *field)
{
    qiro::test::wheelAt(field->window(), field->mapTo(field->window(), field->rect().center()), 1);
}

// A value of the field that tells whether the wheel stepped it.
QVariant fieldValue(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentIndex();
    if (auto *date = qobject_cast<QDateEdit *>(field))
        return date->date();
    return qobject_cast<QSpinBox *>(field)->value();
}

} // namespace

TEST(ScrolledFieldWheel, TheWheelScrollsThePageUntilTheFieldHasTheFocus)
{
    InstallScrolledFieldWheelHook();
    InstallScrolledFieldWheelHook(); // a second call installs no second filter
    QWidget window;
    window.resize(320, 200);
    auto *page = new QWidget(&window);
    page->setObjectName(QStringLiteral("page"));
    (new QVBoxLayout(&window))->addWidget(page);
    auto *column = new QVBoxLayout(page);
    auto *first = new QLineEdit(page);
    auto *combo = new QComboBox(page);
    combo->setEditable(true); // a click into it focuses it instead of opening its list
    combo->addItems({QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("3/4")});
    auto *spin = new QSpinBox(page);
    spin->setRange(0, 99);
    spin->setValue(5);
    auto *date = new QDateEdit(QDate(2026, 12, 18), page);
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(combo), static_cast<QWidget *>(spin),
                       static_cast<QWidget *>(date)})
        column->addWidget(w);
    column->addSpacing(1500);
    TZScrollBox *scroll = ScrollPageContent(page);
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    QScrollBar *bar = scroll->verticalScrollBar();

    for (QWidget *field : {static_cast<QWidget *>(combo), static_cast<QWidget *>(spin), static_cast<QWidget *>(date)}) {
        SCOPED_TRACE(field->metaObject()->className());
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
        bar->setValue(0);
        first->setFocus();
        const QVariant before = fieldValue(field);
        wheelDownOver(field);
        EXPECT_EQ(fieldValue(field), before) << "the wheel changed a field that had no focus";
        EXPECT_GT(bar->value(), 0) << "the page did not scroll";
        EXPECT_FALSE(field->hasFocus()) << "the wheel took the focus";

        bar->setValue(0);
        QWidget *inner = field->childAt(field->width() / 4, field->height() / 2);
        QTest::mouseClick(inner ? inner : field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        ASSERT_TRUE(field->hasFocus());
        wheelDownOver(field);
        EXPECT_NE(fieldValue(field), before) << "the focused field did not take the wheel";
        EXPECT_EQ(bar->value(), 0) << "the page scrolled under a focused field";
    }
}

TEST(ScrolledFieldWheel, AFieldOutsideAScrollAreaKeepsItsOwnWheel)
{
    InstallScrolledFieldWheelHook();
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *spin = new QSpinBox(&window);
    spin->setValue(5);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(spin);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_EQ(spin->focusPolicy(), Qt::WheelFocus);
    first->setFocus();
    wheelDownOver(spin);
    EXPECT_EQ(spin->value(), 4);
}

namespace {

// Scrolling a window while the pointer passes over a row of tabs scrolls the window, in
// either direction, and never turns the page: a plain tab widget's tabs and the page
// control's alike. A click still turns it.
TEST(ScrolledFieldWheel, TheWheelOverATabRowScrollsTheWindowAndKeepsThePage)
{
    InstallScrolledFieldWheelHook();
    for (const bool pageControl : {false, true}) {
        SCOPED_TRACE(pageControl ? "TZPageControl" : "QTabWidget");
        QWidget window;
        window.resize(400, 300);
        auto *outer = new QVBoxLayout(&window);
        auto *scroll = new QScrollArea;
        outer->addWidget(scroll);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->addSpacing(60);
        QTabWidget *pages = pageControl ? new TZPageControl : new QTabWidget;
        for (const char *caption : {"Alapadatok", "Munkák", "Számlázandó", "Számlák"})
            pages->addTab(new QWidget, QString::fromUtf8(caption));
        column->addWidget(pages);
        column->addSpacing(1500);
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        int asked = 0;
        if (auto *control = qobject_cast<TZPageControl *>(pages))
            control->SetOnChanging([&](int, int) {
                ++asked;
                return true;
            });
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        QScrollBar *bar = scroll->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        QTabBar *tabs = pages->tabBar();
        struct
        {
            int page;
            int steps;
        } cases[] = {{1, 1}, {1, -1}, {0, 1}, {3, 1}, {3, -1}};
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "page " << c.page << ", steps " << c.steps);
            pages->setCurrentIndex(c.page);
            bar->setValue(c.steps > 0 ? 0 : 40);
            const int before = bar->value();
            const QPoint at = tabs->mapTo(&window, tabs->tabRect(c.page == 0 ? 1 : 0).center());
            ASSERT_EQ(window.childAt(at), tabs);
            qiro::test::wheelAt(&window, at, c.steps);
            EXPECT_EQ(pages->currentIndex(), c.page);
            if (c.steps > 0)
                EXPECT_GT(bar->value(), before);
            else
                EXPECT_LT(bar->value(), before);
        }
        EXPECT_EQ(asked, 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
        EXPECT_EQ(pages->currentIndex(), 2);
    }
}

// A file dialog in its detail view shows each entry's size, type and date whole
// ("22,95 KiB", "PDF-dokumentum"), whatever the machine's language, and the columns' titles.
TEST(FileListColumns, TheDetailListShowsSizeTypeAndDateWhole)
{
    InstallFileListColumnsHook();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto &[name, size] :
         {std::pair{"PB1-2027_000003.pdf", 23500}, std::pair{"Munkalap.odt", 812}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    TZSaveDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel *model = list->model();
    QIRO_WAIT_EQ(model->rowCount(list->rootIndex()), 2, 10000);
    const auto cut = [&] {
        QStringList found;
        QHeaderView *header = list->header();
        for (int column = 1; column < header->count(); ++column) {
            if (header->sectionSizeHint(column) > header->sectionSize(column))
                found << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, column, list->rootIndex());
                if (index.data().toString().isEmpty() ||
                    list->sizeHintForIndex(index).width() > list->columnWidth(column))
                    found << index.data().toString();
            }
        }
        return found;
    };
    (void)QTest::qWaitFor([&] { return cut().isEmpty(); }, 5000);
    EXPECT_TRUE(cut().isEmpty()) << cut().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
