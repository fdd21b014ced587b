/*
 * Implements the fake office's primitives on plain containers and flags. Sheets, sheet lists and
 * ranges hold no cell data themselves; they go through Office() to the owning FakeSpreadSheet and
 * change its sheets there. Many primitives append an entry to its calls list, which tests compare
 * as text, so the wording and order of these entries matter. Some primitives call maybeFail before
 * they change anything, so a failure that a test asks for leaves the state as it was.
 */
#include "fakeoffice.h"

// The first match wins if a name occurs twice, which DoAddCustom doesn't prevent. An unknown name
// raises.
QString FakeDocProps::DoGetCustomByName(const QString &name)
{
    for (const auto &p : custom)
        if (p.first == name)
            return p.second;
    throw Exception(QStringLiteral("no property ") + name);
}

bool FakeDocProps::DoGetCustomExists(const QString &name)
{
    for (const auto &p : custom)
        if (p.first == name)
            return true;
    return false;
}

// Changes an existing property only; an unknown name raises and adds nothing.
void FakeDocProps::DoSetCustomByName(const QString &name, const QString &value)
{
    for (auto &p : custom)
        if (p.first == name) {
            p.second = value;
            return;
        }
    throw Exception(QStringLiteral("no property ") + name);
}

// The sheet is looked up by index on every call, because the object stores only its position.
// Inserting or deleting a sheet before that position makes the object refer to another one. The
// returned reference is valid only until the list changes.
FakeSheetData &FakeSheet::data()
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    if (index < 0 || index >= fake->sheets.size())
        throw Exception(QStringLiteral("sheet not connected"));
    return fake->sheets[index];
}

bool FakeSheet::GetVisible()
{
    return data().visible;
}

void FakeSheet::DoActivate()
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    fake->calls << QStringLiteral("Activate:%1").arg(index);
    fake->activeIndex = index;
}

// An unknown name raises and leaves the previous index as it was.
void FakeSheet::DoConnectByName(const QString &name)
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    for (int i = 0; i < fake->sheets.size(); ++i)
        if (fake->sheets.at(i).name == name) {
            index = i;
            return;
        }
    throw Exception(QStringLiteral("no sheet ") + name);
}

// The index isn't checked here; a wrong one shows up at the first call of data().
void FakeSheet::DoConnectByIndex(int i)
{
    index = i;
}

void FakeSheetList::DoInsert(int index)
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    fake->maybeFail("InsertSheet");
    FakeSheetData sheet;
    // The name counts the sheets present before the insert: with two sheets the new one is "Sheet
    // 3", wherever it is put.
    sheet.name = QStringLiteral("Sheet %1").arg(fake->sheets.size() + 1);
    if (index < 0)
        fake->sheets.append(sheet);
    else
        fake->sheets.insert(index, sheet);
}

void FakeSheetList::DoInsertCopy(TOVAbstractSheet *sheet)
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    // Copied by value before the append, since growing the list could invalidate a reference into
    // it.
    FakeSheetData copy = static_cast<FakeSheet *>(sheet)->data();
    copy.name = QStringLiteral("Copy of ") + copy.name;
    fake->sheets.append(copy);
}

void FakeSheetList::DoDelete(TOVAbstractSheet *sheet)
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    fake->sheets.removeAt(static_cast<FakeSheet *>(sheet)->index);
}

int FakeSheetList::DoGetCount()
{
    auto *fake = static_cast<FakeSpreadSheet *>(Office());
    // The open flag decides and not the list, because DoReleaseDoc closes the document but leaves
    // the sheets in place.
    return fake->docOpen ? int(fake->sheets.size()) : 0;
}

FakeSpreadSheet *FakeRange::fake() const
{
    return static_cast<FakeSpreadSheet *>(Office());
}

void FakeRange::DoSetRange(const QString &first, const QString &last)
{
    fake()->maybeFail("SetRange");
    int c2, r2;
    CellNameToIndex(first, col, row);
    CellNameToIndex(last, c2, r2);
    // Both corners belong to the range, hence the + 1: B2 to D5 is 3 wide and 4 high.
    width = c2 - col + 1;
    height = r2 - row + 1;
}

void FakeRange::DoConnectByName(const QString &name)
{
    fake()->calls << QStringLiteral("ConnectByName:") + name;
}

QVariant FakeRange::DoGetValue()
{
    fake()->maybeFail("GetValue");
    auto &cells = static_cast<FakeSheet *>(Sheet())->data().cells;
    // A single cell gives its plain value, a larger range an array of rows and columns that both
    // count from 1. Cells that were never written come back as invalid values and are not created
    // by reading.
    if (width == 1 && height == 1)
        return cells.value({row, col});
    VariantArray2D array(1, height, 1, width);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            array.At(r + 1, c + 1) = cells.value({row + r, col + c});
    return QVariant::fromValue(array);
}

void FakeRange::DoSetValue(const QVariant &value)
{
    fake()->maybeFail("SetValue");
    // Logged after maybeFail, so a write that was made to fail leaves no entry.
    fake()->calls << QStringLiteral("SetValue:%1,%2,%3x%4").arg(col).arg(row).arg(width).arg(height);
    auto &cells = static_cast<FakeSheet *>(Sheet())->data().cells;
    if (value.metaType() == QMetaType::fromType<VariantArray2D>()) {
        const auto array = value.value<VariantArray2D>();
        // Copies only what both the range and the array cover, and starts at the array's own lower
        // bounds, so arrays counting from 0 or 1 both work.
        for (int r = 0; r < qMin(height, array.Length(1)); ++r)
            for (int c = 0; c < qMin(width, array.Length(2)); ++c)
                cells[{row + r, col + c}] = array.At(array.LowBound(1) + r, array.LowBound(2) + c);
        return;
    }
    // A plain value goes into the top left cell only, whatever the size of the range.
    cells[{row, col}] = value;
}

void FakeRange::DoSetAutoWrap(bool wrap)
{
    fake()->calls << QStringLiteral("SetAutoWrap:%1").arg(wrap);
}

void FakeRange::DoSetColWidth(int w)
{
    fake()->calls << QStringLiteral("SetColWidth:%1:%2").arg(col).arg(w);
}

void FakeRange::DoAutoSizeColumns()
{
    fake()->calls << QStringLiteral("AutoSizeColumns");
}

void FakeRange::DoAutoSizeRows()
{
    fake()->calls << QStringLiteral("AutoSizeRows");
}

void FakeRange::DoFixFloats()
{
    fake()->calls << QStringLiteral("FixFloats:%1,%2,%3x%4").arg(col).arg(row).arg(width).arg(height);
    // The range is only logged; the conversion goes through the whole sheet. A text such as "12.5"
    // becomes the number 12.5, "C-0" doesn't parse and stays, and cells that are not text are left
    // alone.
    auto &cells = static_cast<FakeSheet *>(Sheet())->data().cells;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        bool ok = false;
        const double d = it.value().toString().toDouble(&ok);
        if (ok && it.value().typeId() == QMetaType::QString)
            it.value() = d;
    }
}

void FakeSpreadSheet::maybeFail(const char *what)
{
    if (failNext) {
        // Cleared before raising, so exactly one primitive fails and a retry succeeds.
        failNext = false;
        throw Exception(QStringLiteral("%1 failed").arg(QLatin1String(what)));
    }
}

void FakeSpreadSheet::DoSetWindowState(TOVWindowState state)
{
    calls << QStringLiteral("SetWindowState:%1").arg(int(state));
    windowState = state;
}

void FakeSpreadSheet::DoOpenApp()
{
    maybeFail("OpenApp");
    calls << QStringLiteral("OpenApp");
    appOpen = true;
}

void FakeSpreadSheet::DoCloseApp(bool quit)
{
    calls << QStringLiteral("CloseApp:%1").arg(quit);
    appOpen = false;
}

void FakeSpreadSheet::DoReleaseApp()
{
    calls << QStringLiteral("ReleaseApp");
    appOpen = false;
}

void FakeSpreadSheet::DoNewDoc(const QString &templateFile)
{
    maybeFail("NewDoc");
    calls << QStringLiteral("NewDoc:") + templateFile;
    docOpen = true;
    // A new document replaces any earlier sheets with two empty visible ones. The template's name
    // is only logged.
    sheets = {FakeSheetData{QStringLiteral("Sheet1"), true, {}}, FakeSheetData{QStringLiteral("Sheet2"), true, {}}};
}

void FakeSpreadSheet::DoOpenDoc(const QString &fileName)
{
    calls << QStringLiteral("OpenDoc:") + fileName;
    docOpen = true;
    docName = fileName;
    // No file is read: any name opens a document with one empty sheet called Data.
    sheets = {FakeSheetData{QStringLiteral("Data"), true, {}}};
}

void FakeSpreadSheet::DoCloseDoc(bool saveChanges)
{
    calls << QStringLiteral("CloseDoc:%1").arg(saveChanges);
    docOpen = false;
    // Unlike DoReleaseDoc, closing also drops the sheets.
    sheets.clear();
}

void FakeSpreadSheet::DoSaveDoc(const QString &fileName)
{
    maybeFail("SaveDoc");
    calls << QStringLiteral("SaveDoc:") + fileName;
}

void FakeSpreadSheet::DoSavePDF(const QString &fileName)
{
    calls << QStringLiteral("SavePDF:") + fileName;
}

void FakeSpreadSheet::DoReleaseDoc()
{
    calls << QStringLiteral("ReleaseDoc");
    docOpen = false;
}

bool FakeSpreadSheet::DoCheckConnection()
{
    // A lost connection is reported by raising, not by returning false.
    if (connectionLost)
        throw Exception(QStringLiteral("pipe closed"));
    return true;
}
