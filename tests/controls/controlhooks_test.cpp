#include "controls/controlhooks.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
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
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setCurrentIndex(model.index(0, 0));
    view->edit(model.index(0, 0));
    auto *editor = view->findChild<QDateTimeEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    // The delegate closed the editor and the grid moved to the next cell.
    EXPECT_EQ(view->currentIndex(), model.index(0, 1));
}
