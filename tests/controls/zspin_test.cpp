/*
 * Drives the spin edit, the gauge, the file helpers, the file and folder edits and the data-aware
 * controls through their public calls and simulated input. The spin tests share a window with a
 * second edit, because the limits are applied when focus leaves the first. Global hooks for beeps
 * and for the file and folder choosers are replaced for a while and then restored, so beeps can be
 * counted and no dialog waits for a user.
 */
#include "controls/zdbedit.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "controls/zgauges.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"

#include "base/invalidoperation.h"
#include "rpc/memtable.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Counts beeps for as long as it lives and puts the previous hook back when it goes. The hook
// holds a pointer to this object, so it must not be copied or moved. Two that overlap must end in
// reverse order, or the wrong hook is restored.
struct SpinBeeps
{
    SpinBeeps()
    {
        previous = qiro::SetBeepHook([this] { ++count; });
    }
    ~SpinBeeps() { qiro::SetBeepHook(previous); }
    int count = 0;
    qiro::BeepHook previous;
};

class SpinEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        new QVBoxLayout(&window);
        // Created without a parent: addWidget hands it to the window, which then deletes it.
        spin = new TZSpinEdit;
        other = new TZEdit;
        window.layout()->addWidget(spin);
        window.layout()->addWidget(other);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        spin->setFocus();
    }
    QWidget window;
    TZSpinEdit *spin = nullptr;
    TZEdit *other = nullptr;
};

TEST_F(SpinEditTest, KeysTypedTextShownValueRead)
{
    spin->SetMinValue(10);
    spin->SetMaxValue(120);
    spin->SetIncrement(15);
    struct Case
    {
        const char *keys;
        const char *text;
        // Read while the edit still has focus, so it is not limited yet: 500 reads as 500 although
        // the maximum is 120.
        int value;
        int beeps;
        // The text once focus has moved on, brought into 10 to 120: "5" becomes "10" and "500"
        // becomes "120".
        const char *afterLeaving;
    };
    const Case cases[] = {
        {"5", "5", 5, 0, "10"},        // outside the limits: limited on leaving
        {"45", "45", 45, 0, "45"},
        {"4x5", "45", 45, 1, "45"},    // a letter beeps
        {"1,5", "1,5", 10, 0, "10"},   // the decimal separator can be typed; no integer reads as MinValue
        {"500", "500", 500, 0, "120"},
    };
    for (const Case &c : cases) {
        spin->setFocus();
        // Selecting everything lets the first key replace what the previous case left behind.
        spin->selectAll();
        // Made anew for each case, so the count starts at zero and the hook is released before the
        // next one is set.
        SpinBeeps beeps;
        QTest::keyClicks(spin, QString::fromLatin1(c.keys));
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.text)) << c.keys;
        EXPECT_EQ(spin->Value(), c.value) << c.keys;
        EXPECT_EQ(beeps.count, c.beeps) << c.keys;
        other->setFocus();
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.afterLeaving)) << c.keys;
    }
    // With steps of 15 the value goes 45, 60, then 45 and 30 by two Downs, and back to 45 by the
    // button.
    spin->SetValue(45);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 60);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 30);
    spin->Button()->UpButton()->click();
    EXPECT_EQ(spin->Value(), 45);
    SpinBeeps beeps;
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(beeps.count, 1) << "Enter beeps";
}

TEST_F(SpinEditTest, SoftDisablingHidesTheButtons)
{
    // Set before soft disabling to show that enabling again does not restore an earlier read-only
    // state but clears it.
    spin->setReadOnly(true);
    spin->SetSoftDisabled(true);
    EXPECT_TRUE(spin->Button()->isHidden());
    EXPECT_TRUE(spin->isReadOnly());
    spin->SetSoftDisabled(false);
    EXPECT_FALSE(spin->Button()->isHidden());
    EXPECT_FALSE(spin->isReadOnly()) << "re-enabling makes it writable";
}

TEST_F(SpinEditTest, HeldButtonRepeats)
{
    spin->SetValue(0);
    TTimerSpeedButton *up = spin->Button()->UpButton();
    QTest::mousePress(up, Qt::LeftButton);
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // The tick is called directly, so the test need not wait 400 ms. The first tick steps the
    // value from 0 to 1 and shortens the interval to 100 ms for the ones that follow.
    up->RepeatTick();
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    EXPECT_EQ(spin->Value(), 1);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(spin->Value(), 2) << "and the ordinary click on release";
    // The timer has to stop on release, or the value would go on stepping with no button held.
    EXPECT_FALSE(up->RepeatTimer()->isActive());
}

TEST(Gauge, PercentAndRepaints)
{
    TZGauge gauge;
    gauge.SetMaxValue(1000);
    gauge.SetProgress(100);
    EXPECT_EQ(gauge.PercentDone(), 10);
    const int before = gauge.RepaintRequests();
    // 104 of 1000 is 10.4 %, still shown as 10, so nothing is repainted; 110 gives 11 % and one
    // repaint.
    gauge.SetProgress(104);
    EXPECT_EQ(gauge.RepaintRequests(), before) << "still 10 %";
    gauge.SetProgress(110);
    EXPECT_EQ(gauge.RepaintRequests(), before + 1);
    // Progress beyond the maximum is cut to it, not refused.
    gauge.SetProgress(5000);
    EXPECT_EQ(gauge.Progress(), 1000);
    // A maximum below the minimum, here 0, throws.
    EXPECT_THROW(gauge.SetMaxValue(-5), EInvalidOperation);
    // While loading, the limits may arrive in any order: a minimum of 2000 is accepted over a
    // maximum of 1000, and progress is pulled up to it.
    gauge.SetLoading(true);
    gauge.SetMinValue(2000);
    EXPECT_EQ(gauge.Progress(), 2000);
    // Minimum and maximum are now equal, so the percentage has no range to divide by and must be
    // handled apart.
    gauge.SetMaxValue(2000);
    EXPECT_EQ(gauge.PercentDone(), 0) << "an empty range shows 0 %";

    TZGauge pie;
    pie.resize(101, 101);
    pie.SetKind(gkPie);
    // Without the text no digit can cover the pixels sampled below.
    pie.SetShowText(false);
    // A quarter turn clockwise from the top. The centre is at (50, 50), so (75, 25) lies in the
    // filled quarter and (25, 75) opposite it.
    pie.SetProgress(25);
    const QImage image = pie.Render();
    EXPECT_EQ(QColor(image.pixel(75, 25)), QColor(Qt::black)) << "the upper right quarter is covered";
    EXPECT_EQ(QColor(image.pixel(25, 75)), QColor(Qt::white));
}

TEST(FileUtilities, NamesAndFolders)
{
    EXPECT_EQ(QuoteFileName(QStringLiteral("/tmp/a b.txt")), QStringLiteral("\"/tmp/a b.txt\""));
    // A name already in quotes comes back unchanged, so quoting twice does no harm.
    EXPECT_EQ(QuoteFileName(QStringLiteral("\"/tmp/a b.txt\"")), QStringLiteral("\"/tmp/a b.txt\""));
    EXPECT_FALSE(ValidFileName(QStringLiteral("a|b")));
    EXPECT_FALSE(ValidFileName(QString()));
    EXPECT_EQ(NormalDir(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    // An empty name stays empty; with a separator added it would mean the root folder.
    EXPECT_EQ(NormalDir(QString()), QString());

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(20000, 'x'));
    file.close();
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    QProgressBar progress;
    // The target is an existing folder, so the copy keeps the source's file name inside it.
    CopyFileWithProgress(source, dir.filePath(QStringLiteral("out")), &progress);
    EXPECT_EQ(GetFileSize(dir.filePath(QStringLiteral("out/source.bin"))), 20000);
    // A progress bar ignores values outside its range, which ends at 100 by default, so this also
    // shows that the copy sets the range to the file size.
    EXPECT_EQ(progress.value(), 20000);
    EXPECT_THROW(CopyFileWithProgress(dir.filePath(QStringLiteral("missing")), dir.path()), EFileUtilError);
    // Leaves read permission alone, which HasAttr reports below, and gives ClearDir a
    // write-protected file to delete.
    QFile::setPermissions(dir.filePath(QStringLiteral("out/source.bin")), QFileDevice::ReadOwner);
    EXPECT_TRUE(HasAttr(dir.filePath(QStringLiteral("out/source.bin")), 1));
    // With true the folder itself goes too, so the second ClearDir finds no folder and returns
    // false.
    EXPECT_TRUE(ClearDir(dir.filePath(QStringLiteral("out")), true));
    EXPECT_FALSE(DirExists(dir.filePath(QStringLiteral("out"))));
    EXPECT_FALSE(ClearDir(dir.filePath(QStringLiteral("out")), false));
}

TEST(FileEdits, FileNameAndFolderButtons)
{
    TZFilenameEdit edit;
    edit.SetFileName(QStringLiteral("/tmp/bank statement.sta"));
    // The space brings the quotes; "/tmp/x.xml" further down is shown without them.
    EXPECT_EQ(edit.text(), QStringLiteral("\"/tmp/bank statement.sta\""));
    EXPECT_THROW(edit.SetFileName(QStringLiteral("a|b")), EComboEditError);
    edit.SetFileName(QString());
    EXPECT_EQ(edit.text(), QString());

    // Clearing the flag in the handler stops the click before the chooser is called.
    edit.OnBeforeDialog = [](QObject *, QString &, bool &action) { action = false; };
    int dialogs = 0;
    const FileChooser previous = SetFileChooser([&](const QString &, const QString &, const QString &, bool) {
        ++dialogs;
        return QStringLiteral("/tmp/x.xml");
    });
    edit.ClickButton();
    EXPECT_EQ(dialogs, 0) << "a refusing OnBeforeDialog keeps the dialog closed";
    edit.OnBeforeDialog = nullptr;
    edit.ClickButton();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("/tmp/x.xml"));
    SetFileChooser(previous);

    edit.DropFiles({QStringLiteral("/tmp/one"), QStringLiteral("/tmp/two"), QStringLiteral("/tmp/three")});
    EXPECT_EQ(edit.text(), QStringLiteral("/tmp/one")) << "only the first of three";

    QTemporaryDir a, b;
    TZDirectoryEdit folders;
    // With several folders allowed, the chosen one is added after a semicolon and the text already
    // there is kept.
    folders.SetMultipleDirs(true);
    folders.setText(a.path());
    const FolderChooser previousFolder = SetFolderChooser([&](const QString &, const QString &) { return b.path(); });
    folders.ClickButton();
    SetFolderChooser(previousFolder);
    EXPECT_EQ(folders.text(), a.path() + QLatin1Char(';') + b.path());
}

TEST(DataAwareControls, FollowTheRecordAndWriteBackOnExit)
{
    TZMemTable table;
    table.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    table.FieldDefs().Add(QStringLiteral("NAME"), ftString, 40);
    table.Open();
    table.AppendRecord({1, QStringLiteral("Kiss Anna")});
    table.AppendRecord({2, QStringLiteral("Nagy Béla")});
    table.First();
    TZDataSource source;
    source.SetDataSet(&table);

    QWidget window;
    new QVBoxLayout(&window);
    auto *edit = new TZDBEdit;
    auto *other = new TZEdit;
    auto *label = new TZDBText;
    window.layout()->addWidget(edit);
    window.layout()->addWidget(other);
    window.layout()->addWidget(label);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("NAME"));
    label->SetDataSource(&source);
    label->SetDataField(QStringLiteral("ID"));
    edit->Required()->SetRequired(true);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_EQ(edit->text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(label->text(), QStringLiteral("1"));
    table.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("Nagy Béla")) << "the edit follows the current record";
    EXPECT_EQ(label->text(), QStringLiteral("2"));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(table.State(), TDataSet::dsEdit) << "typing starts editing the record";
    // Empty goes by the text in the edit, since the field still holds the old name at this point.
    EXPECT_TRUE(edit->Required()->Empty());
    QTest::keyClicks(edit, QStringLiteral("Nagy Bence"));
    // Typing changes the edit alone; the field gets the text when focus leaves, so reading it
    // earlier gives the old name.
    EXPECT_EQ(table.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Nagy Béla"));
    other->setFocus();
    EXPECT_EQ(table.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Nagy Bence"))
        << "written back on exit";
    table.Post();
    // Moving away and back makes the edit load the name from the posted record again, so the check
    // does not pass on leftover text.
    table.First();
    table.Last();
    EXPECT_EQ(edit->text(), QStringLiteral("Nagy Bence"));
}

} // namespace
