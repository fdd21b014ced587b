// The export of a grid view into a new spreadsheet file with a progress bar and Stop.

#include "controls/zgrid.h"
#include "controls/zbuttons.h"
#include "controls/zsheetexport.h"
#include "rpc/memtable.h"

#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the export window on a grid over a memory table and reads the CSV file back line by line.
// Each test replaces the open-file hook with a lambda that records the file name, which is how it
// learns where the export went. The export has finished when StartBtnClick returns, so the old
// hook is put back right after it and the file can be read at once. Both tests delete the file
// themselves.
TEST(SheetExport, StopKeepsTheRowsWrittenSoFar)
{
    TZMemTable table;
    table.FieldDefs().Add("ID", ftInteger);
    table.FieldDefs().Add("NAME", ftString, 40);
    table.Open();
    // 2500 rows make more than two blocks of 1000, so a Stop that had no effect would show as 2501
    // lines instead of 1001.
    for (int i = 1; i <= 2500; ++i)
        table.AppendRecord({i, QStringLiteral("Ügyfél %1").arg(i)});
    table.First();
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    for (const char *name : {"ID", "NAME"})
        view->CreateColumn()->SetFieldName(QString::fromLatin1(name));

    QString opened;
    const auto previous = GridOpenFileHook();
    // The lambda refers to a local variable, so the previous hook has to be back before this test
    // returns.
    GridOpenFileHook() = [&](const QString &fileName) { opened = fileName; };
    TSheet_export_frm window;
    window.SetView(view);
    window.ZOVChooser1->setCurrentIndex(1); // CSV
    // Stop is pressed while the first block of rows is reported.
    QObject::connect(window.PB, &QProgressBar::valueChanged, &window, [&](int value) {
        // The slot runs inside StartBtnClick, during the export loop. Zero is skipped because it
        // does not yet mean that rows were written.
        if (value > 0)
            window.StartStopBtn->click();
    });
    window.StartBtnClick();
    GridOpenFileHook() = previous;

    ASSERT_FALSE(opened.isEmpty()) << "the stopped export still opens its workbook";
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skipping empty parts keeps the line break at the end of the file from counting as a row.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    file.close();
    QFile::remove(opened);
    // The captions, then the first block of 1000 rows.
    ASSERT_EQ(lines.size(), 1001) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("1000;"))) << lines.last().toStdString();
}

TEST(SheetExport, OnlyTheVisibleCustomisableColumnsGo)
{
    TZMemTable table;
    table.FieldDefs().Add("ID", ftInteger);
    table.FieldDefs().Add("NAME", ftString, 40);
    table.FieldDefs().Add("CITY", ftString, 40);
    table.FieldDefs().Add("CODE", ftString, 10);
    table.Open();
    table.AppendRecord({1, QStringLiteral("Kiss Éva"), QStringLiteral("Győr"), QStringLiteral("K1")});
    table.First();
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    for (const char *name : {"ID", "NAME", "CITY", "CODE"}) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QString::fromLatin1(name));
        // The captions are the field names in lower case, so the header "name;code" shows that
        // captions are exported and not field names.
        column->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
    }
    // ID is still visible but barred from customisation, CITY is the reverse. Either one is enough
    // to leave a column out, so NAME and CODE remain.
    view->GetColumn(0)->SetVisibleForCustomization(false); // a key the user never sees in the list of columns
    view->GetColumn(2)->SetVisible(false);

    QString opened;
    const auto previous = GridOpenFileHook();
    GridOpenFileHook() = [&](const QString &fileName) { opened = fileName; };
    TSheet_export_frm window;
    window.SetView(view);
    window.ZOVChooser1->setCurrentIndex(1); // CSV
    window.StartBtnClick();
    GridOpenFileHook() = previous;

    ASSERT_FALSE(opened.isEmpty());
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    file.close();
    QFile::remove(opened);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("name;code"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Kiss Éva;K1"));
}

} // namespace
