/*
 * Drives the spreadsheet interface against a fake office that logs the primitive calls it receives
 * as strings in calls, so a test can check both the result and what got as far as the office. Each
 * case takes a new fake, sets the status or variable handling or a failure switch, and reads the
 * outcome through OfficeErrorCode, where 0 means that nothing was raised. The last test leaves the
 * fake and works on the package list of the whole process, so it has to put the active package
 * back.
 */
#include "fakeoffice.h"
#include "office/ovpackages.h"

#include <QTemporaryDir>
#include "officetestsupport.h"

#include <gtest/gtest.h>

namespace {

// The package is a local and is gone on return, while the spreadsheet it made lives on with the
// caller. The cast gives the tests the concrete type, which they need for calls, failNext,
// connectionLost and the fake's sheet data.
std::unique_ptr<FakeSpreadSheet> newFake()
{
    FakePackage package(ovOpenOffice);
    return std::unique_ptr<FakeSpreadSheet>(static_cast<FakeSpreadSheet *>(package.NewSpreadSheet()));
}


} // namespace

TEST(OfficeApi, GetRangeUnderAutomaticOpensAppAndNewDocument)
{
    auto ss = newFake();
    TOVAbstractSheetRange *range = ss->GetRange(QStringLiteral("B2"));
    ASSERT_NE(range, nullptr);
    // The window state and the empty template name are part of the log entries. Comparing the
    // first three entries leaves room for whatever the range logs after the repair.
    EXPECT_EQ(ss->calls.mid(0, 3),
              (QStringList{QStringLiteral("OpenApp"), QStringLiteral("SetWindowState:2"), QStringLiteral("NewDoc:")}));
    EXPECT_EQ(ss->ActiveSheet(), ss->Sheets()->GetSheet(0));
    // Columns and rows count from zero, so B2 is column 1, row 1.
    EXPECT_EQ(range->GetCol(), 1);
    EXPECT_EQ(range->GetRow(), 1);
    // The same object, re-targeted by the next call.
    EXPECT_EQ(ss->GetRange(QStringLiteral("C4"), QStringLiteral("D6")), range);
    // The earlier pointer now describes C4:D6. Code that still needs the address or value of the
    // first range must read it before it asks for another one.
    EXPECT_EQ(range->GetAddress(), QStringLiteral("C4:D6"));
}

TEST(OfficeApi, StatusHandlingTable)
{
    struct Case
    {
        TOVStatusHandling handling;
        int code;          // expected error code, 0 for none
        bool rangeGiven;   // GetRange returned a range
    } cases[] = {{ovshSkip, 0, false}, {ovshAutomatic, 0, true}, {ovshRaiseException, 1007, false}};
    // Each round starts with a closed application: skipping gives no range and no error, the
    // automatic mode opens what is missing, and raising gives 1007. The fake must be new each
    // time, because the automatic round leaves its application open.
    for (const Case &c : cases) {
        auto ss = newFake();
        ss->StatusHandling = c.handling;
        TOVAbstractSheetRange *range = nullptr;
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { range = ss->GetRange(QStringLiteral("A1")); }, &message), c.code) << int(c.handling);
        EXPECT_EQ(range != nullptr, c.rangeGiven);
        if (c.code) {
            // The end of the message is compared because the error puts its category and code in
            // front of the text.
            EXPECT_TRUE(message.endsWith(
                QStringLiteral("GetRange: Unable to get range properties while application is not opened.")));
        }
    }
}

TEST(OfficeApi, OpenAppTwice)
{
    for (auto handling : {ovshSkip, ovshAutomatic, ovshRaiseException}) {
        auto ss = newFake();
        ss->StatusHandling = handling;
        ss->OpenApp(ovwsHidden);
        QString message;
        // The second call asks for another window state, yet in all three modes the log keeps a
        // single OpenApp entry. The modes differ just in whether the caller hears of it.
        const int code = OfficeErrorCode([&] { ss->OpenApp(ovwsNormal); }, &message);
        EXPECT_EQ(code, handling == ovshRaiseException ? 1007 : 0);
        EXPECT_EQ(ss->calls.count(QStringLiteral("OpenApp")), 1);
        if (code) {
            EXPECT_TRUE(message.endsWith(QStringLiteral("OpenApp: Application allready opened.")));
        }
    }
}

TEST(OfficeApi, NewDocWithMissingTemplateRaises1012InEveryMode)
{
    for (auto handling : {ovshSkip, ovshAutomatic, ovshRaiseException}) {
        auto ss = newFake();
        ss->StatusHandling = handling;
        QString message;
        // The handling mode decides about a closed application, not about a missing file. The
        // empty log shows that the file is checked first: even the automatic mode has not opened
        // the application by then.
        EXPECT_EQ(OfficeErrorCode([&] { ss->NewDoc(QStringLiteral("/nonexistent/t.xlsx")); }, &message), 1012);
        EXPECT_TRUE(message.endsWith(QStringLiteral("NewDoc: File not found: /nonexistent/t.xlsx")));
        EXPECT_TRUE(ss->calls.isEmpty());
    }
}

TEST(OfficeApi, PrimitiveFailureIsWrappedWithTheOperationText)
{
    auto ss = newFake();
    ss->OpenApp(ovwsNormal);
    ss->NewDoc(QString());
    // Set after OpenApp and NewDoc, so that the failure falls on the save. The caller then sees
    // code 1 and a message made of the operation, the inner error and the application's name.
    ss->failNext = true;
    QString message;
    EXPECT_EQ(OfficeErrorCode([&] { ss->SaveDoc(QStringLiteral("/tmp/x.xlsx")); }, &message), 1);
    EXPECT_TRUE(message.contains(QStringLiteral("SaveDoc: Fatal error while saving document with name \r\n/tmp/x.xlsx")));
    EXPECT_TRUE(message.contains(QStringLiteral("Error \"Exception\" with message:\r\nSaveDoc failed")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("In application: Fake Calc")));
}

TEST(OfficeApi, LostConnectionRaises1004)
{
    auto ss = newFake();
    ss->OpenApp(ovwsNormal);
    // The application was opened properly before the connection went. Even under the default
    // handling this raises 1004 and does not open the application again.
    ss->connectionLost = true;
    QString message;
    EXPECT_EQ(OfficeErrorCode([&] { ss->GetRange(QStringLiteral("A1")); }, &message), 1004);
    EXPECT_TRUE(message.contains(QStringLiteral("FATAL ERROR: Lost Connection to Fake Calc")));
    EXPECT_TRUE(message.contains(QStringLiteral("pipe closed")));
}

TEST(OfficeApi, SheetIndexOutOfRangeRaises1008InEveryMode)
{
    for (auto handling : {ovshSkip, ovshAutomatic, ovshRaiseException}) {
        auto ss = newFake();
        // Called while the default handling still applies, because it relies on the application
        // being opened for it. The mode under test is set afterwards.
        ss->NewDoc(QString());
        ss->StatusHandling = handling;
        EXPECT_EQ(OfficeErrorCode([&] { ss->SetSheetIndex(-1); }), 1008);
        // A new document of the fake has two sheets, so 0 and 1 are valid and 2 is the first index
        // past the end.
        EXPECT_EQ(OfficeErrorCode([&] { ss->SetSheetIndex(2); }), 1008);
        EXPECT_EQ(OfficeErrorCode([&] { ss->SetSheetIndex(1); }), 0);
        EXPECT_EQ(ss->activeIndex, 1);
    }
}

TEST(OfficeApi, SheetListFollowsTheDocument)
{
    auto ss = newFake();
    ss->NewDoc(QString());
    TOVAbstractSheetList *sheets = ss->Sheets();
    // Sheet names are looked up with their case: "sheet1" finds nothing, "Sheet1" finds the first
    // sheet.
    EXPECT_EQ(sheets->GetSheetByName(QStringLiteral("sheet1")), nullptr);
    EXPECT_EQ(sheets->GetSheetByName(QStringLiteral("Sheet1")), sheets->GetSheet(0));
    // A sheet added in the office by hand: the count reloads the cache.
    ss->sheets.append(FakeSheetData{QStringLiteral("Manual"), true, {}});
    EXPECT_EQ(sheets->GetCount(), 3);
    // An index of -1 appends: with three sheets present the new one gets index 3.
    TOVAbstractSheet *last = sheets->Insert(-1);
    EXPECT_EQ(sheets->GetCount(), 4);
    EXPECT_EQ(sheets->GetSheet(3), last);
    EXPECT_EQ(last->GetName(), QStringLiteral("Sheet 4"));
    TOVAbstractSheet *copy = sheets->InsertCopy(0);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of Sheet1"));
    // A sheet removed by hand: the cache shrinks, the active sheet stays usable.
    ss->SetSheetIndex(4);
    // The pointer is kept across the removal on purpose. The copy brought the count to five, so
    // index 4 is the sheet that removeLast takes away; ActiveSheet then gives null, but the old
    // object must still accept Release.
    TOVAbstractSheet *active = ss->ActiveSheet();
    ss->sheets.removeLast();
    EXPECT_EQ(sheets->GetCount(), 4);
    EXPECT_EQ(ss->ActiveSheet(), nullptr);
    EXPECT_NO_THROW(active->Release());
    ss->CloseDoc(false);
    EXPECT_EQ(sheets->CachedCount(), 0);
}

TEST(OfficeApi, ColumnWidthLimits)
{
    auto ss = newFake();
    TOVAbstractSheetRange *range = ss->GetRange(QStringLiteral("A1"));
    // Widths 1 to 255 are accepted. The log ends with two SetColWidth entries, so the refused 0
    // and 256 did not reach the office.
    EXPECT_EQ(OfficeErrorCode([&] { range->SetColWidth(0); }), 1016);
    EXPECT_EQ(OfficeErrorCode([&] { range->SetColWidth(256); }), 1016);
    range->SetColWidth(1);
    range->SetColWidth(255);
    EXPECT_EQ(ss->calls.filter(QStringLiteral("SetColWidth")).size(), 2);
}

TEST(OfficeApi, NamedRanges)
{
    auto ss = newFake();
    // Unlike GetRange, looking up a name in a closed application opens nothing, even under the
    // default handling.
    EXPECT_EQ(ss->GetNamedRange(QStringLiteral("Total")), nullptr); // no repair
    EXPECT_FALSE(ss->GetAppOpen());
    ss->NewDoc(QString());
    EXPECT_EQ(ss->GetNamedRange(QStringLiteral("Total")), nullptr);
    ss->VariableHandling = ovvhRaiseException;
    // The same missing name that gave null above raises 1015 once the variable handling asks for
    // it.
    EXPECT_EQ(OfficeErrorCode([&] { ss->GetNamedRange(QStringLiteral("Total")); }), 1015);
    ss->namedRanges << QStringLiteral("Total");
    EXPECT_NE(ss->GetNamedRange(QStringLiteral("Total")), nullptr);
    EXPECT_TRUE(ss->calls.contains(QStringLiteral("ConnectByName:Total")));
}

TEST(OfficeApi, CloseAppClosesTheDocumentUnderAutomatic)
{
    auto ss = newFake();
    ss->NewDoc(QString());
    // The document is closed before the application, as CloseApp is the last entry of the log.
    // Nothing is open afterwards, which is why CloseDoc raises 1007 below.
    ss->CloseApp(true, true);
    EXPECT_TRUE(ss->calls.contains(QStringLiteral("CloseDoc:1")));
    EXPECT_EQ(ss->calls.last(), QStringLiteral("CloseApp:1"));
    ss->StatusHandling = ovshRaiseException;
    EXPECT_EQ(OfficeErrorCode([&] { ss->CloseDoc(false); }), 1007);
}

TEST(OfficeApi, CellValuesAndArrays)
{
    auto ss = newFake();
    ss->SetCellValue(1, 2, QStringLiteral("x"));
    EXPECT_EQ(ss->GetCellValue(1, 2).toString(), QStringLiteral("x"));
    VariantArray2D data(0, 1, 0, 1);
    data.At(0, 0) = 1;
    data.At(1, 1) = 4;
    ss->SetRangeValue(QStringLiteral("A1:B2"), QVariant::fromValue(data));
    // The array goes in with bounds from 0 and comes back with bounds from 1, so the 4 written at
    // (1, 1) is read at (2, 2).
    const auto back = ss->GetRange(QStringLiteral("A1"), QStringLiteral("B2"))->GetValue().value<VariantArray2D>();
    EXPECT_EQ(back.LowBound(1), 1);
    EXPECT_EQ(back.At(2, 2).toInt(), 4);
}

TEST(OfficePackages, OrderAndErrors)
{
    RegisterOfficePackages();
    TOVPackageList &list = TOVPackageList::Instance();
    EXPECT_EQ(list.IndexOfKind(ovMicrosoftOffice), 0);
    EXPECT_EQ(list.IndexOfKind(ovOpenOffice), 1);
    EXPECT_EQ(list.IndexOfKind(ovWorkbookFile), 2);
    EXPECT_FALSE(list.GetPackage(0)->IsInstalled());
    EXPECT_FALSE(list.GetPackage(0)->NotInstalledReason().isEmpty());
    EXPECT_EQ(OfficeErrorCode([&] { list.IndexOfKind(TOVOfficeKind(9)); }), 2000);
    // The list is shared by the tests of the process. The active package is remembered here and
    // set again at the end, looked up by its object.
    TOVPackage *previous = list.Active();
    list.SetActiveIndex(-1);
    QString message;
    // The delete frees the object should the call succeed against expectation. The three codes are
    // distinct: 1001 without an active package, 1002 for a package that is not installed, 1003
    // where the package offers no word processor.
    EXPECT_EQ(OfficeErrorCode([&] { delete list.CreateSpreadSheet(); }, &message), 1001);
    EXPECT_TRUE(message.endsWith(QStringLiteral("No Active Office Package")));
    EXPECT_EQ(OfficeErrorCode([&] { delete list.CreateSpreadSheetByKind(ovMicrosoftOffice); }), 1002);
    EXPECT_EQ(OfficeErrorCode([&] { delete list.CreateWordProcessorByKind(ovWorkbookFile); }), 1003);
    std::unique_ptr<TOVSpreadSheet> book(list.CreateSpreadSheetByKind(ovWorkbookFile));
    EXPECT_EQ(book->StatusHandling, ovshAutomatic);
    EXPECT_FALSE(book->GetAppOpen());
    list.SetActiveIndex(list.IndexOf(previous));
}
