// The crawl's look at a window: English texts against the language file, figures
// against the session's number format, a window that does not fit the screen, a
// caption its button cuts.

#include "windowcheck.h"

#include "base/formatsettings.h"
#include "testpaths.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qiro::crawl;

namespace {

// The tests share one checker but get their own number format: the current format settings are
// static state, so each test runs between a save and a restore of them. A test that needs another
// language table builds its own WindowChecker instead of changing the shared one.
class WindowCheck : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the suite's first test, so the language file is loaded
    // once. SetOutsideTexts is not const: calling it on this shared object would carry its texts
    // into later tests.
    static void SetUpTestSuite() { checker = new WindowChecker(qiro::test::LanguageFile()); }
    static void TearDownTestSuite()
    {
        delete checker;
        // A suite can be set up again in one process (--gtest_repeat); no stale address stays in
        // between.
        checker = nullptr;
    }
    // A Hungarian session's separators.
    void SetUp() override
    {
        // Saved before the next line replaces it, or the caller's settings would be lost.
        saved = TFormatSettings::Current();
        TFormatSettings::SetCurrent(TFormatSettings{});
    }
    // Runs after a failed ASSERT too, so a test that stops early does not leave its settings to
    // the next one.
    void TearDown() override { TFormatSettings::SetCurrent(saved); }

    // True when at least one finding of this kind contains text, so "15.5" matches the label
    // "Összeg: 15.5". It does not show that there is only one; tests that need a number count for
    // themselves.
    static bool has(const QList<Finding> &findings, FindingKind kind, const QString &text)
    {
        return std::any_of(findings.begin(), findings.end(),
                           [&](const Finding &f) { return f.kind == kind && f.text.contains(text); });
    }
    // One formatted finding a line, streamed into the assertions so that a failure shows
    // everything the checker reported.
    static std::string all(const QList<Finding> &findings)
    {
        QStringList lines;
        for (const Finding &f : findings)
            lines << FormatFinding(f);
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    static WindowChecker *checker;
    TFormatSettings saved;
};
WindowChecker *WindowCheck::checker = nullptr;

TEST_F(WindowCheck, AnEnglishTextOfTheLanguageFileOrOfEnglishWordsIsEnglish)
{
    // An assertion that stops the test: with a nearly empty table the "not English" expectations
    // below would hold for want of data.
    ASSERT_GT(checker->EnglishTextCount(), 1000);
    // 1005305 is "Keresés" in Hungarian, "Search" in English.
    EXPECT_FALSE(checker->EnglishReason(QStringLiteral("Search")).isEmpty());
    // The mnemonic mark and the closing colon must not hide the text.
    EXPECT_FALSE(checker->EnglishReason(QStringLiteral("&Search:")).isEmpty());
    EXPECT_TRUE(checker->EnglishReason(QStringLiteral("Keresés")).isEmpty());
    // Words only the English column uses, in a text the file does not hold.
    EXPECT_FALSE(checker->EnglishReason(QStringLiteral("Search customer invoices")).isEmpty());
    // A word with a Hungarian letter or a Hungarian word makes the text Hungarian.
    EXPECT_TRUE(checker->EnglishReason(QStringLiteral("Search szűrés")).isEmpty());
    EXPECT_TRUE(checker->EnglishReason(QStringLiteral("Vevő számlák")).isEmpty());
    // Codes, numbers and the same text in both languages.
    for (const char *text : {"VAT", "PDF", "12 345", "(vehicles)", "", "  "})
        EXPECT_TRUE(checker->EnglishReason(QString::fromUtf8(text)).isEmpty()) << text;
}

// A Hungarian column that holds an English text is no Hungarian text: a translation not
// made yet, with the English column empty, the same or another text.
TEST_F(WindowCheck, AnEnglishTextInTheHungarianColumnIsEnglish)
{
    const QString path = QString::fromLocal8Bit(::testing::TempDir().c_str()) + QStringLiteral("/crawl-words.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Rows 1 to 7 are real translations and supply the words of each language; rows 10 to 15 are
    // the doubtful ones. "Supplier" in row 10 is also row 1's English. "Site", "Article" and
    // "number" occur in the English of rows 2, 7 and 4. "Telephely" has an empty English column
    // like "Site", but row 2's Hungarian uses the word; "Partner" stands in both columns of row 5.
    file.write("ID;Magyar;English\n"
               "1;Szállító;Supplier\n"
               "2;Telephely cikkei;Site articles\n"
               "3;Nyomtatás;Print\n"
               "4;Rendelés száma;Order number\n"
               "5;Partner keresés;Partner search\n"
               "6;Nem;No\n"
               "7;Cikkszám;Article number\n"
               "10;Supplier;Supplier\n"
               "11;Site;\n"
               "12;Article;Part\n"
               "13;Wkf number;\n"
               "14;Telephely;\n"
               "15;Partner;Partner\n");
    // Closing flushes the rows to disk before the checker opens the same path.
    file.close();
    const WindowChecker words(path);
    for (const char *text : {"Supplier", "Site", "Article", "Wkf number", "Print", "Order number"})
        EXPECT_FALSE(words.EnglishReason(QString::fromUtf8(text)).isEmpty()) << text;
    for (const char *text : {"Szállító", "Telephely", "Partner", "Nem", "Partner keresés"})
        EXPECT_TRUE(words.EnglishReason(QString::fromUtf8(text)).isEmpty()) << text;
}

TEST_F(WindowCheck, AFigureInAnotherFormatThanTheSessionsIsFound)
{
    // A dot for the decimal comma, twice; then a correct comma with six decimals; then two figures
    // of five integer digits without grouping, one of them negative.
    for (const char *text : {"15.5", "Összesen: 1.000000", "6,500000", "77080,00", "-12345,5"})
        EXPECT_FALSE(WindowChecker::FormatReason(QString::fromUtf8(text)).isEmpty()) << text;
    for (const char *text : {"15,5", "77\u00a0080,00", "77 080,00", "2026.12.30.", "2026.01", "3.972.02.01",
                             "v1.2", "MU-2026/000001", "12345", "4,5 %"})
        EXPECT_TRUE(WindowChecker::FormatReason(QString::fromUtf8(text)).isEmpty()) << text;
    // An edit field holds a number without grouping.
    EXPECT_TRUE(WindowChecker::FormatReason(QStringLiteral("77080,00"), true).isEmpty());
    // inEdit lifts the grouping rule only; the decimal separator is still judged.
    EXPECT_FALSE(WindowChecker::FormatReason(QStringLiteral("15.5"), true).isEmpty());
}

TEST_F(WindowCheck, AWindowsEnglishCaptionWrongFigureCutButtonAndSizeAreFound)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Search"), &window));
    layout->addWidget(new QLabel(QStringLiteral("Összeg: 15.5"), &window));
    // The header and the cell are separate cases: "Customer" is to be found as English, "6,500000"
    // as a figure reported for its column.
    auto *grid = new QTableWidget(1, 1, &window);
    grid->setHorizontalHeaderLabels({QStringLiteral("Customer")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("6,500000")));
    layout->addWidget(grid);
    // A button placed by hand, narrower than its caption.
    auto *button = new QPushButton(QStringLiteral("Számla nyomtatása és kiegyenlítése"), &window);
    // The button is never added to the layout, so the layout does not widen it and the 40 pixels
    // remain.
    button->setGeometry(10, 10, 40, 24);
    // Only the height is too large: 900 against MaxWindowHeight 720, while 800 is within
    // MaxWindowWidth 1366.
    window.resize(800, 900);
    // Check looks at visible widgets, and the layout gives its widgets their places on showing, so
    // the window is shown first.
    window.show();
    const QList<Finding> findings = checker->Check(&window);
    EXPECT_TRUE(has(findings, FindingKind::English, QStringLiteral("Search"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::English, QStringLiteral("Customer"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Format, QStringLiteral("15.5"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Format, QStringLiteral("column"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Cut, QStringLiteral("Számla nyomtatása"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::TooBig, QStringLiteral("window"))) << all(findings);
}

TEST_F(WindowCheck, ControlsDrawnOverEachOtherAreFoundNeighboursSideBySideAreNot)
{
    QDialog window;
    window.resize(600, 400);
    // Placed by hand: a wide button over a check box beside it; two fields side by side.
    auto *button = new QPushButton(QStringLiteral("Nyomtatás"), &window);
    // Covers x from 10 to 169, while the check box starts at 120: some 50 pixels are shared, at
    // overlapping heights.
    button->setGeometry(10, 10, 160, 26);
    auto *check = new QCheckBox(QStringLiteral("Előnézet"), &window);
    check->setGeometry(120, 12, 120, 22);
    auto *first = new QLineEdit(&window);
    first->setGeometry(10, 60, 100, 24);
    auto *second = new QLineEdit(&window);
    // The first field ends before x 110, which leaves a gap of 4 pixels.
    second->setGeometry(114, 60, 100, 24);
    // A control inside a box is the box's: no overlap with the box's neighbours' children.
    auto *box = new QGroupBox(QStringLiteral("Keresés"), &window);
    box->setGeometry(10, 120, 300, 100);
    auto *inBox = new QLabel(QStringLiteral("Név"), box);
    // Relative to the box, so at (20, 150) in the window, inside the box's own area. Comparing
    // widgets without regard to their parents would report the label against its box.
    inBox->setGeometry(10, 30, 100, 20);
    window.show();
    const QList<Finding> findings = checker->Check(&window);
    EXPECT_TRUE(has(findings, FindingKind::Cut, QStringLiteral("Nyomtatás over Előnézet"))) << all(findings);
    // Counts overlaps of every kind of finding, so the two fields and the label in its box are
    // shown to add none.
    const auto overlaps = std::count_if(findings.begin(), findings.end(),
                                        [](const Finding &f) { return f.text.contains(QStringLiteral(" over ")); });
    EXPECT_EQ(overlaps, 1) << all(findings);
}

TEST_F(WindowCheck, AHungarianWindowThatFitsHasNoFindings)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Összeg: 77\u00a0080,00"), &window));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Keresés"), &window));
    buttons->addWidget(new QPushButton(QStringLiteral("Mégsem"), &window));
    layout->addLayout(buttons);
    // The title holds "Instance", a dotted address and a code with digits; none of them may count
    // as English or as a wrong figure.
    window.setWindowTitle(QStringLiteral("Számlák - reference (127.0.0.1) BP(001) | Instance: 1"));
    window.resize(600, 400);
    window.show();
    const QList<Finding> findings = checker->Check(&window);
    EXPECT_TRUE(findings.isEmpty()) << all(findings);
}

// A grid's figures as the program's grids give them: the value (a double) for editing,
// its text for showing.
class FigureModel : public QAbstractTableModel
{
public:
    // Per column: the values and the texts shown for them.
    QList<QList<QPair<double, QString>>> columns;
    // The first column gives the row count for all, so the columns must be equally long. The model
    // sends no change signals: fill columns before handing it to a view.
    int rowCount(const QModelIndex & = {}) const override { return columns.isEmpty() ? 0 : int(columns[0].size()); }
    int columnCount(const QModelIndex & = {}) const override { return int(columns.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &cell = columns[index.column()][index.row()];
        if (role == Qt::EditRole)
            return cell.first;
        return role == Qt::DisplayRole ? QVariant(cell.second) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The caption counts from 1, so column 0 is the "Összeg 1" that the test below looks for.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("Összeg %1").arg(section + 1);
        return QVariant();
    }
};

// What a search brings: a combo box's and a list's items (English, a mnemonic mark
// shown), a column of figures with decimals of different rows; data with a "&" of its
// own and a column whose figures share their decimals are no finding.
TEST_F(WindowCheck, ItemsOfListsAndComboBoxesAndAColumnsDecimalsAreJudged)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("cb_paytype"));
    combo->addItems({QStringLiteral("Készpénz"), QStringLiteral("Search customer invoices"),
                     QStringLiteral("&Nyomtatás"), QStringLiteral("K&H Bank Zrt.")});
    layout->addWidget(combo);
    auto *list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("lb_fields"));
    list->addItems({QStringLiteral("Számlaszám"), QStringLiteral("Invoice number"), QStringLiteral("1.5 liter")});
    layout->addWidget(list);
    FigureModel model;
    model.columns = {
        {{31737.3, QStringLiteral("31 737,3")}, {1200, QStringLiteral("1 200,00")}, {5, QStringLiteral("5,00")}},
        {{31737.3, QStringLiteral("31 737,30")}, {1200, QStringLiteral("1 200,00")}, {5, QStringLiteral("5,00")}},
        {{70, QStringLiteral("70")}, {110, QStringLiteral("110")}, {-15, QStringLiteral("-15")}},
    };
    auto *grid = new QTableView(&window);
    // The view does not own the model. The model is destroyed before the window, being declared
    // later, and the view then lets go of it.
    grid->setModel(&model);
    layout->addWidget(grid);
    window.resize(700, 500);
    window.show();

    const QList<Finding> findings = checker->Check(&window);
    EXPECT_TRUE(has(findings, FindingKind::English, QStringLiteral("Search customer invoices"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::English, QStringLiteral("Invoice number"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Ampersand, QStringLiteral("&Nyomtatás"))) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Format, QStringLiteral("1.5"))) << all(findings);
    // The "column" prefix keeps the list item's "1.5" out of the count. Only the first column
    // mixes decimals, "31 737,3" beside "1 200,00"; the second has two throughout and the third
    // none.
    const auto decimals = std::count_if(findings.begin(), findings.end(), [](const Finding &f) {
        return f.kind == FindingKind::Format && f.text.startsWith(QLatin1String("column"));
    });
    EXPECT_EQ(decimals, 1) << all(findings);
    EXPECT_TRUE(has(findings, FindingKind::Format, QStringLiteral("column \"Összeg 1\""))) << all(findings);
    EXPECT_FALSE(has(findings, FindingKind::Ampersand, QStringLiteral("K&H"))) << all(findings);
    for (const char *hungarian : {"Készpénz", "Számlaszám"})
        EXPECT_FALSE(has(findings, FindingKind::English, QString::fromUtf8(hungarian))) << all(findings);
}

TEST_F(WindowCheck, AListedFindingNeedsItsWhy)
{
    const QString path = QString::fromLocal8Bit(::testing::TempDir().c_str()) + QStringLiteral("/crawl-findings.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A comment, one entry and a blank line: only the entry is counted.
    file.write("# comment\nENGLISH\tTfoo\tSearch\ta search button of a vendor's program\n\n");
    file.close();
    const FindingList list(path);
    EXPECT_EQ(list.Count(), 1);
    // The widget "QLabel" is not in the file and plays no part in the match: kind, window class
    // and text decide.
    EXPECT_EQ(list.Why(Finding{FindingKind::English, QStringLiteral("Tfoo"), QStringLiteral("QLabel"),
                               QStringLiteral("Search"), QString()}),
              QStringLiteral("a search button of a vendor's program"));
    // The same text in another window class is a finding of its own.
    EXPECT_TRUE(list.Why(Finding{FindingKind::English, QStringLiteral("Tbar"), QStringLiteral("QLabel"),
                                 QStringLiteral("Search"), QString()})
                    .isNull());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("ENGLISH\tTfoo\tSearch\n");
    file.close();
    // The braces matter: FindingList(path) as a statement would declare a variable named path
    // instead of constructing from it.
    EXPECT_THROW(FindingList{path}, std::runtime_error);
}

} // namespace
