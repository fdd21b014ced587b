/*
 * Declares the fake package and the objects it hands out. FakePackage creates a FakeSpreadSheet,
 * which creates the property, sheet, sheet list and range objects and passes itself to them as
 * their office. The state of the document lives in the spreadsheet object, except for the
 * properties, which FakeDocProps holds itself, and the position that each sheet or range object
 * keeps. That state is public, so tests can set flags before a call and read the containers after
 * it without going through the abstract layer.
 */
#pragma once
// An office package that keeps everything in memory and records the primitives it
// is asked to run, so the abstract layer's rules can be checked without an office.

#include "office/ovapi.h"

#include <QMap>
#include <QStringList>

// Declared early because FakeRange returns a pointer to it before the class itself is defined.
class FakeSpreadSheet;

// DoNewDoc and DoOpenDoc fill this with brace lists, so the order of the members matters.
struct FakeSheetData
{
    QString name;
    bool visible = true;
    // The row comes first in the key, while the entries in the call log give the column first. A
    // cell that was never written has no key.
    QMap<QPair<int, int>, QVariant> cells; // (row, col)
};

class FakeDocProps : public TOVDocumentProperties
{
public:
    explicit FakeDocProps(TOVAbstractOffice *office) : TOVDocumentProperties(office) {}
    // Holds only the items that were set, so a test can use contains to tell an item that was left
    // out from one that was copied.
    QMap<int, QVariant> builtIn;
    // Name and value pairs in the order they were added. Nothing here stops a name from occurring
    // twice.
    QList<QPair<QString, QString>> custom;

protected:
    // An item that was not set reads as the number 0.
    QVariant DoGetByIndex(int index) override { return builtIn.value(index, 0); }
    void DoSetByIndex(int index, const QVariant &value) override { builtIn[index] = value; }
    // The index has to lie between 0 and the count minus 1; the methods taking one do not check it
    // themselves.
    QString DoGetCustomByIndex(int i) override { return custom.at(i).second; }
    QString DoGetCustomName(int i) override { return custom.at(i).first; }
    QString DoGetCustomByName(const QString &name) override;
    int DoGetCustomCount() override { return int(custom.size()); }
    bool DoGetCustomExists(const QString &name) override;
    void DoSetCustomByIndex(int i, const QString &value) override { custom[i].second = value; }
    void DoSetCustomName(int i, const QString &name) override { custom[i].first = name; }
    void DoSetCustomByName(const QString &name, const QString &value) override;
    void DoAddCustom(const QString &name, const QString &value) override { custom << qMakePair(name, value); }
};

class FakeSheet : public TOVAbstractSheet
{
public:
    using TOVAbstractSheet::TOVAbstractSheet;
    // Position in the spreadsheet's sheets list. At -1 the object is not connected, and data()
    // raises, and with it the name and visibility methods.
    int index = -1;
    bool GetVisible() override;
    FakeSheetData &data();

protected:
    int DoGetIndex() override { return index; }
    QString DoGetName() override { return data().name; }
    void DoSetName(const QString &name) override { data().name = name; }
    void DoSetVisible(bool visible) override { data().visible = visible; }
    void DoActivate() override;
    // Only disconnects this object; the sheet itself stays in the document.
    void DoRelease() override { index = -1; }
    void DoConnectByName(const QString &name) override;
    void DoConnectByIndex(int i) override;
};

class FakeSheetList : public TOVAbstractSheetList
{
public:
    using TOVAbstractSheetList::TOVAbstractSheetList;

protected:
    void DoInsert(int index) override;
    void DoInsertCopy(TOVAbstractSheet *sheet) override;
    void DoDelete(TOVAbstractSheet *sheet) override;
    void DoRelease() override {}
    int DoGetCount() override;
};

class FakeRange : public TOVAbstractSheetRange
{
public:
    using TOVAbstractSheetRange::TOVAbstractSheetRange;
    // Starts as the single cell at column 0, row 0. Width and height count cells, so 1 is the
    // smallest range that holds anything.
    int col = 0, row = 0, width = 1, height = 1;
    // The stubs from here on neither store nor log anything, so a test can't tell from the fake
    // whether they were called.
    QString GetFormula() override { return {}; }
    bool GetAutoWrap() override { return false; }
    int GetRowHeight() override { return 0; }
    void SetRowHeight(int) override {}
    int GetColWidth() override { return 0; }
    void Delete(int) override {}
    void Copy() override {}
    void Cut() override {}
    void Paste(int) override {}
    void Merge() override {}
    void UnMerge() override {}

protected:
    // The cast holds because ranges are created by FakeSpreadSheet::CreateRange, which passes
    // itself as the office.
    FakeSpreadSheet *fake() const;
    void DoSetRange(const QString &first, const QString &last) override;
    void DoConnectByName(const QString &name) override;
    QVariant DoGetValue() override;
    void DoSetValue(const QVariant &value) override;
    void DoSetFormula(const QString &) override {}
    void DoSetAutoWrap(bool) override;
    void DoSetColWidth(int width) override;
    void DoSetName(const QString &) override {}
    void DoInsert(int, int) override {}
    void DoAutoSizeColumns() override;
    void DoAutoSizeRows() override;
    int DoGetCol() override { return col; }
    // Moving or resizing through these setters changes the fields directly, without a log entry or
    // a possible failure. Only DoSetRange can be made to fail.
    void DoSetCol(int c) override { col = c; }
    int DoGetWidth() override { return width; }
    void DoSetWidth(int w) override { width = w; }
    int DoGetRow() override { return row; }
    void DoSetRow(int r) override { row = r; }
    int DoGetHeight() override { return height; }
    void DoSetHeight(int h) override { height = h; }
    void DoSelect() override {}
    void DoRelease() override {}
    void DoFixFloats() override;
};

class FakeSpreadSheet : public TOVSpreadSheet
{
public:
    // Called here and not left to the base class, because once this destructor has finished,
    // virtual calls no longer reach the overrides below.
    ~FakeSpreadSheet() override { ReleaseOnDestroy(); }
    // What the primitives were asked, in order ("OpenApp", "NewDoc:", "SetValue:A1:B2", ...).
    QStringList calls;
    bool appOpen = false;
    bool docOpen = false;
    bool failNext = false;     // the next primitive that checks raises
    bool connectionLost = false;
    QString docName;
    // The sheets are held by value. FakeSheet objects point into this list by index, so changing
    // the order of the list changes what they refer to.
    QList<FakeSheetData> sheets;
    QStringList namedRanges;
    // Set by FakeSheet::DoActivate alone; opening or closing a document doesn't reset it.
    int activeIndex = -1;
    TOVWindowState windowState = ovwsHidden;

    void maybeFail(const char *what);
    TOVDocumentProperties *CreateDocProps() override { return new FakeDocProps(this); }
    TOVAbstractSheet *CreateSheet() override { return new FakeSheet(this); }
    TOVAbstractSheetList *CreateSheetList() override { return new FakeSheetList(this); }
    TOVAbstractSheetRange *CreateRange(TOVAbstractSheet *sheet) override { return new FakeRange(this, sheet); }
    bool GetAppOpen() override { return appOpen; }
    QString GetAppName() override { return QStringLiteral("Fake Calc"); }
    // Reports the document as saved even after cells were changed.
    bool GetDocSaved() override { return true; }
    TOVWindowState GetWindowState() override { return windowState; }
    void RunMacro(const QString &, const QVariantList &) override {}

protected:
    bool DoGetDocOpen() override { return docOpen; }
    QString DoGetDocName() override { return docName; }
    void DoSetWindowState(TOVWindowState state) override;
    void DoOpenApp() override;
    void DoCloseApp(bool quit) override;
    void DoReleaseApp() override;
    void DoNewDoc(const QString &templateFile) override;
    void DoOpenDoc(const QString &fileName) override;
    void DoCloseDoc(bool saveChanges) override;
    void DoSaveDoc(const QString &fileName) override;
    void DoSavePDF(const QString &fileName) override;
    void DoReleaseDoc() override;
    bool DoCheckConnection() override;
    // Tests fill namedRanges directly. Connecting a range by name doesn't look at this list; it
    // only logs the name.
    bool DoGetNamedRangeExists(const QString &name) override { return namedRanges.contains(name); }
};

class FakePackage : public TOVPackage
{
public:
    // One flag answers for both the package and its spreadsheet. The kind is a parameter, so a
    // test can pose as a known office or use a value of its own such as 7.
    explicit FakePackage(TOVOfficeKind kind, bool installed = true) : m_installed(installed), m_kind(kind) {}
    bool IsInstalled() override { return m_installed; }
    QString GetName() override { return QStringLiteral("Fake %1").arg(int(m_kind)); }
    TOVOfficeKind GetKind() override { return m_kind; }
    bool IsSpreadSheetInstalled() override { return m_installed; }
    bool IsWordProcessorInstalled() override { return false; }
    TOVSpreadSheet *NewSpreadSheet() override { return Construct<FakeSpreadSheet>(); }
    // There is no word processor in this package, which matches the false answer of
    // IsWordProcessorInstalled.
    TOVWordProcessor *NewWordProcessor() override { return nullptr; }
    // Public, so a test can change the answer after the package has been created.
    bool m_installed;

private:
    TOVOfficeKind m_kind;
};
