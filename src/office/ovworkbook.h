/*
 * Presents a workbook held in memory through the program's abstract office classes.
 * TWorkbookPackage builds a TWorkbookSpreadSheet, which creates the sheet, sheet list, range and
 * property objects and passes itself to them as their office. The spreadsheet object owns the
 * workbook data through m_doc; sheets and ranges keep bare pointers that DoRelease clears. A
 * document must therefore be created or opened before those objects have anything to work on.
 * Copy, Cut and Paste of different range objects meet in the Clipboard that the spreadsheet
 * carries.
 */
#pragma once
// The file-based workbook package: spreadsheets kept in memory and saved as XLSX
// files, so exports work without an office suite running. There is no application
// window: opening the "application" only makes the object ready, and a document is
// a workbook in memory until it is saved.

#include "office/ovapi.h"
#include "office/workbookfile.h"

class TWorkbookSpreadSheet;

class TWorkbookDocProps : public TOVDocumentProperties
{
public:
    explicit TWorkbookDocProps(TWorkbookSpreadSheet *office);

protected:
    QVariant DoGetByIndex(int index) override;
    void DoSetByIndex(int index, const QVariant &value) override;
    QString DoGetCustomByIndex(int index) override;
    QString DoGetCustomName(int index) override;
    QString DoGetCustomByName(const QString &name) override;
    int DoGetCustomCount() override;
    bool DoGetCustomExists(const QString &name) override;
    void DoSetCustomByIndex(int index, const QString &value) override;
    void DoSetCustomName(int index, const QString &name) override;
    void DoSetCustomByName(const QString &name, const QString &value) override;
    void DoAddCustom(const QString &name, const QString &value) override;

private:
    qiro::office::WorkbookData &doc();
    int indexOf(const QString &name);
    // A borrowed pointer: the spreadsheet passes itself in from CreateDocProps, and the properties
    // do not free it.
    TWorkbookSpreadSheet *m_book;
};

class TWorkbookSheet : public TOVAbstractSheet
{
public:
    explicit TWorkbookSheet(TOVSpreadSheet *office) : TOVAbstractSheet(office) {}
    // Null until one of the connect methods has found a sheet, and null again after DoRelease, so
    // a caller has to test it.
    qiro::office::WorkbookSheet *Data() const { return m_sheet; }
    bool GetVisible() override;

protected:
    int DoGetIndex() override;
    QString DoGetName() override;
    void DoSetName(const QString &name) override;
    void DoSetVisible(bool visible) override;
    void DoActivate() override;
    void DoRelease() override { m_sheet = nullptr; }
    void DoConnectByName(const QString &name) override;
    void DoConnectByIndex(int index) override;

private:
    qiro::office::WorkbookSheet &sheet() const;
    // Borrowed, not owned: clearing it in DoRelease frees nothing and leaves the sheet in the
    // workbook.
    qiro::office::WorkbookSheet *m_sheet = nullptr;
};

class TWorkbookSheetList : public TOVAbstractSheetList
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

class TWorkbookRange : public TOVAbstractSheetRange
{
public:
    using TOVAbstractSheetRange::TOVAbstractSheetRange;

    QString GetFormula() override;
    bool GetAutoWrap() override;
    int GetRowHeight() override;
    void SetRowHeight(int height) override;
    int GetColWidth() override;
    void Delete(int mode) override;
    void Copy() override;
    void Cut() override;
    void Paste(int what) override;
    void Merge() override;
    void UnMerge() override;
    // The area in zero-based columns (x) and rows (y).
    QRect Area() const { return m_area; }

protected:
    void DoSetRange(const QString &first, const QString &last) override;
    void DoConnectByName(const QString &name) override;
    QVariant DoGetValue() override;
    void DoSetValue(const QVariant &value) override;
    void DoSetFormula(const QString &formula) override;
    void DoSetAutoWrap(bool wrap) override;
    void DoSetColWidth(int width) override;
    void DoSetName(const QString &name) override;
    void DoInsert(int mode, int count) override;
    void DoAutoSizeColumns() override;
    void DoAutoSizeRows() override;
    // The getters read the QRect directly and so count in cells, from zero. For B3:D7 the area is
    // QRect(1, 2, 3, 5): column 1, row 2, three columns, five rows. QRect::right() is left + width
    // - 1, here 3, the last column inside the area.
    int DoGetCol() override { return m_area.left(); }
    void DoSetCol(int col) override;
    int DoGetWidth() override { return m_area.width(); }
    void DoSetWidth(int width) override;
    int DoGetRow() override { return m_area.top(); }
    void DoSetRow(int row) override;
    int DoGetHeight() override { return m_area.height(); }
    void DoSetHeight(int height) override;
    void DoSelect() override {}
    // Drops the link to the sheet but keeps m_area, so the position is still readable after a
    // release.
    void DoRelease() override { m_target = nullptr; }
    void DoFixFloats() override;

private:
    qiro::office::WorkbookSheet &target();
    void setArea(const QRect &area);
    qiro::office::WorkbookSheet *m_target = nullptr;
    // A new range starts as the single cell A1: column 0, row 0, one wide and one high.
    QRect m_area{0, 0, 1, 1};
};

class TWorkbookSpreadSheet : public TOVSpreadSheet
{
public:
    TWorkbookSpreadSheet() = default;
    ~TWorkbookSpreadSheet() override;

    QString GetAppName() override { return QStringLiteral("Workbook File"); }
    QString GetAppVersion() override;
    bool GetAppOpen() override { return m_appOpen; }
    // Saved is simply the opposite of m_modified, so code that changes the workbook has to call
    // MarkModified or the change goes unreported here.
    bool GetDocSaved() override { return !m_modified; }
    TOVWindowState GetWindowState() override { return m_windowState; }
    // Macro calls are accepted and ignored; a caller gets no error and no effect.
    void RunMacro(const QString &, const QVariantList &) override {}
    TOVDocumentProperties *CreateDocProps() override { return new TWorkbookDocProps(this); }
    TOVAbstractSheet *CreateSheet() override { return new TWorkbookSheet(this); }
    TOVAbstractSheetList *CreateSheetList() override { return new TWorkbookSheetList(this); }
    TOVAbstractSheetRange *CreateRange(TOVAbstractSheet *sheet) override { return new TWorkbookRange(this, sheet); }

    // The workbook in memory (raises when no document is open).
    qiro::office::WorkbookData &Data();
    void MarkModified() { m_modified = true; }
    // Cells put aside by Copy or Cut for Paste.
    struct Clip
    {
        // The outer vector and the inner one together form a block of copied cells. It sits on the
        // spreadsheet rather than on a range, so one range object can copy and another paste. The
        // valid flag starts false, which tells an empty clipboard from a copied block.
        std::vector<std::vector<qiro::office::WorkbookCell>> cells;
        bool valid = false;
    } Clipboard;

protected:
    bool DoGetDocOpen() override { return m_doc != nullptr; }
    QString DoGetDocName() override { return m_location; }
    void DoSetWindowState(TOVWindowState state) override { m_windowState = state; }
    void DoOpenApp() override { m_appOpen = true; }
    // Closing or releasing the application only lowers the flag; the saveChanges argument is
    // ignored and m_doc is not touched here.
    void DoCloseApp(bool) override { m_appOpen = false; }
    void DoReleaseApp() override { m_appOpen = false; }
    void DoNewDoc(const QString &templateFile) override;
    void DoOpenDoc(const QString &fileName) override;
    void DoCloseDoc(bool saveChanges) override;
    void DoSaveDoc(const QString &fileName) override;
    void DoSavePDF(const QString &fileName) override;
    // Destroys the workbook in memory without saving it. Pointers into its data must not be used
    // afterwards.
    void DoReleaseDoc() override { m_doc.reset(); }
    // There is no outside process whose loss could be noticed, so the connection counts as
    // present.
    bool DoCheckConnection() override { return true; }
    bool DoGetNamedRangeExists(const QString &name) override;

private:
    bool m_appOpen = false;
    bool m_modified = false;
    TOVWindowState m_windowState = ovwsHidden;
    // Null means that no document is open; DoGetDocOpen tests just this.
    std::unique_ptr<qiro::office::WorkbookData> m_doc;
    QString m_location;
};

class TWorkbookPackage : public TOVPackage
{
public:
    bool IsInstalled() override { return true; }
    QString GetName() override { return QStringLiteral("Workbook file (XLSX)"); }
    TOVOfficeKind GetKind() override { return ovWorkbookFile; }
    bool IsSpreadSheetInstalled() override { return true; }
    // The package keeps workbooks only.
    bool IsWordProcessorInstalled() override { return false; }
    // The object goes through Construct instead of a bare new, as the other back end runs
    // AfterConstruction on its objects too.
    TOVSpreadSheet *NewSpreadSheet() override { return Construct<TWorkbookSpreadSheet>(); }
    TOVWordProcessor *NewWordProcessor() override;
};
