#pragma once
// The abstract layer of the office library: an office object (application and
// document life cycle), the spreadsheet with its sheets and ranges, the word
// processor with its document variables, the document properties, and the office
// packages with the one package list that says which package is active.
//
// Every public operation checks its preconditions by the status handling, calls one
// primitive (the Do... operations a back end implements) and routes a failure of the
// primitive through HandleError, which raises EOVOfficeError naming the operation.

#include "office/ovbase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

enum TOVOfficeKind : quint8
{
    ovMicrosoftOffice = 0,
    ovOpenOffice = 1,
    // The file-based workbook package: exports without any office suite running.
    ovWorkbookFile = 2
};

enum TOVWindowState : quint8
{
    ovwsHidden = 0,
    ovwsMinimized = 1,
    ovwsNormal = 2,
    ovwsMaximized = 3
};

enum TOVStatusHandling : quint8
{
    ovshSkip = 0,
    ovshAutomatic = 1,
    ovshRaiseException = 2
};

enum TOVVariableHandling : quint8
{
    ovvhSkip = 0,
    ovvhAutoAdd = 1,
    ovvhRaiseException = 2
};

class TOVAbstractOffice;
class TOVSpreadSheet;
class TOVAbstractSheet;
class TOVAbstractSheetList;
class TOVAbstractSheetRange;

class TOVDocumentProperties
{
public:
    explicit TOVDocumentProperties(TOVAbstractOffice *office);
    virtual ~TOVDocumentProperties() = default;
    TOVDocumentProperties(const TOVDocumentProperties &) = delete;
    TOVDocumentProperties &operator=(const TOVDocumentProperties &) = delete;

    TOVAbstractOffice *Office() const { return m_office; }
    // Copies Author, Title, Subject and the custom properties by position into dest.
    virtual void AssignTo(TOVDocumentProperties &dest);
    void Assign(TOVDocumentProperties &source) { source.AssignTo(*this); }

    QVariant GetByIndex(int index);
    void SetByIndex(int index, const QVariant &value);
    QString GetCustomByIndex(int index);
    QString GetCustomName(int index);
    QString GetCustomByName(const QString &name);
    int GetCustomCount();
    bool GetCustomExists(const QString &name);
    void SetCustomByIndex(int index, const QString &value);
    void SetCustomName(int index, const QString &name);
    void SetCustomByName(const QString &name, const QString &value);
    void AddCustom(const QString &name, const QString &value);

protected:
    virtual QVariant DoGetByIndex(int index) = 0;
    virtual void DoSetByIndex(int index, const QVariant &value) = 0;
    virtual QString DoGetCustomByIndex(int index) = 0;
    virtual QString DoGetCustomName(int index) = 0;
    virtual QString DoGetCustomByName(const QString &name) = 0;
    virtual int DoGetCustomCount() = 0;
    virtual bool DoGetCustomExists(const QString &name) = 0;
    virtual void DoSetCustomByIndex(int index, const QString &value) = 0;
    virtual void DoSetCustomName(int index, const QString &name) = 0;
    virtual void DoSetCustomByName(const QString &name, const QString &value) = 0;
    virtual void DoAddCustom(const QString &name, const QString &value) = 0;

private:
    bool canRun() const;
    template <class R, class F> R guarded(const QString &message, R failed, F f);
    TOVAbstractOffice *m_office;
};

class TOVAbstractOffice
{
public:
    TOVAbstractOffice() = default;
    virtual ~TOVAbstractOffice();
    TOVAbstractOffice(const TOVAbstractOffice &) = delete;
    TOVAbstractOffice &operator=(const TOVAbstractOffice &) = delete;

    TOVStatusHandling StatusHandling = ovshAutomatic;
    TOVVariableHandling VariableHandling = ovvhAutoAdd;
    TOVDocumentProperties *DocProps() const { return m_docProps.get(); }

    // Runs the construction steps that need the back end's classes (document
    // properties, sheet list); the packages call it on every object they create.
    virtual void AfterConstruction();
    // Releases the document and the application without closing either; back ends
    // call it from their destructors while their state is still whole.
    void ReleaseOnDestroy();

    // Raises EOVOfficeError from a failure (error may be null); see the rules there.
    virtual void HandleError(const std::exception *error, const QString &message);
    virtual TOVDocumentProperties *CreateDocProps();
    virtual bool GetAppOpen() = 0;
    virtual QString GetAppName() { return QStringLiteral("Abstract Office Application"); }
    virtual QString GetAppVersion() { return QStringLiteral("1.0 BETA"); }
    virtual bool GetDocSaved() = 0;
    virtual TOVWindowState GetWindowState() = 0;
    virtual void RunMacro(const QString &name, const QVariantList &args) = 0;
    // Runs a macro of the open document ("Library.Module.Name") with args and answers its
    // result, an array as nested lists; a back end without document macros answers none.
    virtual QVariant CallMacro(const QString &name, const QVariantList &args);
    // CallMacro may run the open document's macros; off unless a caller that needs them
    // (the price-list workbooks) switches it on. Loading never runs them.
    bool AllowDocumentMacros = false;

    void OpenApp(TOVWindowState windowState);
    void CloseApp(bool quit, bool saveChanges);
    void ReleaseApp();
    virtual void NewDoc(const QString &templateFile);
    virtual void OpenDoc(const QString &fileName);
    virtual void CloseDoc(bool saveChanges);
    void SaveDoc(const QString &fileName);
    void SavePDF(const QString &fileName);
    virtual void ReleaseDoc();

    QString GetDocName();
    bool GetDocOpen();
    void SetWindowState(TOVWindowState state);
    bool CheckConnection();
    void AssignDocProps(TOVDocumentProperties &source);

protected:
    virtual bool DoGetDocOpen() = 0;
    virtual QString DoGetDocName() = 0;
    virtual void DoSetWindowState(TOVWindowState state) = 0;
    virtual void DoOpenApp() = 0;
    virtual void DoCloseApp(bool quit) = 0;
    virtual void DoReleaseApp() = 0;
    virtual void DoNewDoc(const QString &templateFile) = 0;
    virtual void DoOpenDoc(const QString &fileName) = 0;
    virtual void DoCloseDoc(bool saveChanges) = 0;
    virtual void DoSaveDoc(const QString &fileName) = 0;
    virtual void DoSavePDF(const QString &fileName) = 0;
    virtual void DoReleaseDoc() = 0;
    virtual bool DoCheckConnection() = 0;

    // The status-handling rule: true when the condition holds or was repaired; false
    // to skip; raises 1007 with message in raise mode.
    bool checkState(bool ok, const QString &message, const std::function<void()> &repair);
    bool appReady();
    bool requireApp(const QString &message, bool repair = true);
    bool requireDoc(const QString &message, bool repair = true);

public:
    // Runs f; a failure goes to HandleError with message, and failed is returned when
    // an overriding HandleError does not raise.
    template <class R, class F> R Guarded(const QString &message, R failed, F f)
    {
        try {
            return f();
        } catch (const std::exception &e) {
            HandleError(&e, message);
        } catch (...) {
            HandleError(nullptr, message);
        }
        return failed;
    }
    template <class F> void GuardedVoid(const QString &message, F f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            HandleError(&e, message);
        } catch (...) {
            HandleError(nullptr, message);
        }
    }

private:
    std::unique_ptr<TOVDocumentProperties> m_docProps;
    bool m_released = false;
};

class TOVAbstractSheetRange
{
public:
    TOVAbstractSheetRange(TOVSpreadSheet *office, TOVAbstractSheet *sheet) : m_office(office), m_sheet(sheet) {}
    virtual ~TOVAbstractSheetRange() = default;
    TOVAbstractSheetRange(const TOVAbstractSheetRange &) = delete;
    TOVAbstractSheetRange &operator=(const TOVAbstractSheetRange &) = delete;

    TOVSpreadSheet *Office() const { return m_office; }
    TOVAbstractSheet *Sheet() const { return m_sheet; }

    void SetRange(const QString &first, const QString &last = QString());
    void ConnectByName(const QString &name);
    QString GetAddress();
    QVariant GetValue();
    void SetValue(const QVariant &value);
    void SetFormula(const QString &formula);
    void SetAutoWrap(bool wrap);
    void SetName(const QString &name);
    void SetColWidth(int width);
    void AutoSizeColumns();
    void AutoSizeRows();
    void Insert(int mode, int count);
    void InsertRows(int count) { Insert(2, count); }
    void InsertColumns(int count) { Insert(3, count); }
    void Select();
    int GetCol();
    int GetRow();
    void SetCol(int col);
    void SetRow(int row);
    void MoveRowBy(int delta) { SetRow(GetRow() + delta); }
    int GetWidth();
    int GetHeight();
    void SetWidth(int width);
    void SetHeight(int height);
    void Release();
    void FixFloats();

    // No wrapper: callers call these directly.
    virtual QString GetFormula() = 0;
    virtual bool GetAutoWrap() = 0;
    virtual int GetRowHeight() = 0;
    virtual void SetRowHeight(int height) = 0;
    virtual int GetColWidth() = 0;
    virtual void Delete(int mode) = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Paste(int what) = 0;
    virtual void Merge() = 0;
    virtual void UnMerge() = 0;

protected:
    virtual void DoSetRange(const QString &first, const QString &last) = 0;
    virtual void DoConnectByName(const QString &name) = 0;
    virtual QVariant DoGetValue() = 0;
    virtual void DoSetValue(const QVariant &value) = 0;
    virtual void DoSetFormula(const QString &formula) = 0;
    virtual void DoSetAutoWrap(bool wrap) = 0;
    virtual void DoSetColWidth(int width) = 0;
    virtual void DoSetName(const QString &name) = 0;
    virtual void DoInsert(int mode, int count) = 0;
    virtual void DoAutoSizeColumns() = 0;
    virtual void DoAutoSizeRows() = 0;
    virtual int DoGetCol() = 0;
    virtual void DoSetCol(int col) = 0;
    virtual int DoGetWidth() = 0;
    virtual void DoSetWidth(int width) = 0;
    virtual int DoGetRow() = 0;
    virtual void DoSetRow(int row) = 0;
    virtual int DoGetHeight() = 0;
    virtual void DoSetHeight(int height) = 0;
    virtual void DoSelect() = 0;
    virtual void DoRelease() = 0;
    virtual void DoFixFloats() = 0;

private:
    TOVSpreadSheet *m_office;
    TOVAbstractSheet *m_sheet;
};

class TOVAbstractSheet
{
public:
    explicit TOVAbstractSheet(TOVSpreadSheet *office) : m_office(office) {}
    virtual ~TOVAbstractSheet();
    TOVAbstractSheet(const TOVAbstractSheet &) = delete;
    TOVAbstractSheet &operator=(const TOVAbstractSheet &) = delete;

    TOVSpreadSheet *Office() const { return m_office; }
    TOVAbstractSheetRange *Range() const { return m_range.get(); }

    int GetIndex();
    QString GetName();
    void SetName(const QString &name);
    virtual bool GetVisible() = 0;
    void SetVisible(bool visible);
    void Activate();
    TOVAbstractSheetRange *GetActiveRange();
    void ConnectByIndex(int index);
    void ConnectByName(const QString &name) { DoConnectByName(name); }
    void Release();

protected:
    friend class TOVAbstractSheetList;
    virtual int DoGetIndex() = 0;
    virtual QString DoGetName() = 0;
    virtual void DoSetName(const QString &name) = 0;
    virtual void DoSetVisible(bool visible) = 0;
    virtual void DoActivate() = 0;
    virtual void DoRelease() = 0;
    virtual void DoConnectByName(const QString &name) = 0;
    virtual void DoConnectByIndex(int index) = 0;

private:
    TOVSpreadSheet *m_office;
    std::unique_ptr<TOVAbstractSheetRange> m_range;
};

class TOVAbstractSheetList
{
public:
    explicit TOVAbstractSheetList(TOVSpreadSheet *office) : m_office(office) {}
    virtual ~TOVAbstractSheetList();
    TOVAbstractSheetList(const TOVAbstractSheetList &) = delete;
    TOVAbstractSheetList &operator=(const TOVAbstractSheetList &) = delete;

    TOVSpreadSheet *Office() const { return m_office; }
    int GetCount();
    TOVAbstractSheet *GetSheet(int index) const;
    TOVAbstractSheet *GetSheetByName(const QString &name);
    TOVAbstractSheet *Insert(int index);
    TOVAbstractSheet *InsertCopy(TOVAbstractSheet *sheet);
    TOVAbstractSheet *InsertCopy(int index) { return InsertCopy(GetSheet(index)); }
    void Delete(TOVAbstractSheet *sheet);
    void ReloadSheets();
    void Release();
    // Cached sheet objects (one per document sheet, in document order).
    int CachedCount() const { return int(m_items.size()); }
    int IndexOfSheet(const TOVAbstractSheet *sheet) const;

protected:
    virtual void DoInsert(int index) = 0;
    virtual void DoInsertCopy(TOVAbstractSheet *sheet) = 0;
    virtual void DoDelete(TOVAbstractSheet *sheet) = 0;
    virtual void DoRelease() = 0;
    virtual int DoGetCount() = 0;

private:
    TOVAbstractSheet *newSheet();
    void retire(TOVAbstractSheet *sheet);

    TOVSpreadSheet *m_office;
    std::vector<std::unique_ptr<TOVAbstractSheet>> m_items;
    // Sheet objects dropped from the cache while someone may still hold them: kept
    // (released) until the list goes, so no handed-out pointer dangles.
    std::vector<std::unique_ptr<TOVAbstractSheet>> m_retired;
};

class TOVSpreadSheet : public TOVAbstractOffice
{
public:
    TOVSpreadSheet() = default;
    ~TOVSpreadSheet() override;

    void AfterConstruction() override;
    virtual TOVAbstractSheet *CreateSheet() = 0;
    virtual TOVAbstractSheetList *CreateSheetList() = 0;
    virtual TOVAbstractSheetRange *CreateRange(TOVAbstractSheet *sheet) = 0;

    TOVAbstractSheet *ActiveSheet() const { return m_activeSheet; }
    void SetActiveSheetObject(TOVAbstractSheet *sheet) { m_activeSheet = sheet; }
    TOVAbstractSheetList *Sheets() const { return m_sheets.get(); }

    TOVAbstractSheetRange *GetRange(const QString &first, const QString &last = QString());
    TOVAbstractSheetRange *GetActiveRange();
    TOVAbstractSheetRange *GetNamedRange(const QString &name);
    bool GetNamedRangeExists(const QString &name);
    void SetSheetIndex(int index);
    TOVAbstractSheet *GetActiveSheet();
    QVariant GetCellValue(int col, int row);
    void SetCellValue(int col, int row, const QVariant &value);
    void SetRangeValue(const QString &address, const QVariant &value);
    void SetNamedRangeValue(const QString &name, const QVariant &value);

    void NewDoc(const QString &templateFile) override;
    void OpenDoc(const QString &fileName) override;
    void CloseDoc(bool saveChanges) override;
    void ReleaseDoc() override;

protected:
    virtual bool DoGetNamedRangeExists(const QString &name) = 0;

private:
    void afterDocLoaded();
    TOVAbstractSheet *m_activeSheet = nullptr;
    std::unique_ptr<TOVAbstractSheetList> m_sheets;
};

class TOVWordProcessor : public TOVAbstractOffice
{
public:
    virtual void SetVariable(const QString &name, const QVariant &value) = 0;
    virtual QVariant GetVariable(const QString &name) = 0;
    virtual void SetVariableByIndex(int index, const QVariant &value) = 0;
    virtual QVariant GetVariableByIndex(int index) = 0;
    virtual int GetVariableCount() = 0;
    virtual void SetVariableName(int index, const QString &name) = 0;
    virtual QString GetVariableName(int index) = 0;

    void SetVariableByName(const QString &name, const QVariant &value);
    void SetVariableByName(const QString &name, const QStringList &lines);
    void AddVariable(const QString &name, const QVariant &value);
    bool GetVariableExists(const QString &name);
    void InsertVariableToEnd(const QString &name, const QString &comment);
    void RefreshVariables();

protected:
    virtual void DoAddVariable(const QString &name, const QVariant &value) = 0;
    virtual void DoInsertVariableToEnd(const QString &name, const QString &comment) = 0;
    virtual void DoRefreshVariables() = 0;
    virtual bool DoGetVariableExists(const QString &name) = 0;
};

// One office package. Constructing one registers it in the package list.
class TOVPackage
{
public:
    TOVPackage();
    virtual ~TOVPackage();
    TOVPackage(const TOVPackage &) = delete;
    TOVPackage &operator=(const TOVPackage &) = delete;

    virtual bool IsInstalled() = 0;
    virtual QString GetName() = 0;
    virtual TOVOfficeKind GetKind() = 0;
    virtual bool IsSpreadSheetInstalled() = 0;
    virtual bool IsWordProcessorInstalled() = 0;
    // Why the package is not installed, for the log and the chooser; empty when it is.
    virtual QString NotInstalledReason() { return {}; }
    // New, constructed (AfterConstruction done) objects of the package's classes.
    virtual TOVSpreadSheet *NewSpreadSheet() = 0;
    virtual TOVWordProcessor *NewWordProcessor() = 0;

protected:
    template <class T> static T *Construct()
    {
        std::unique_ptr<T> object(new T());
        object->AfterConstruction();
        return object.release();
    }
};

// The process-wide list of packages, in registration order.
class TOVPackageList
{
public:
    static TOVPackageList &Instance();

    const QList<TOVPackage *> &Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    TOVPackage *Active() const { return m_active; }
    TOVPackage *GetPackage(int index) const { return m_items.value(index); }
    int IndexOf(const TOVPackage *package) const { return int(m_items.indexOf(const_cast<TOVPackage *>(package))); }
    int IndexOfKind(TOVOfficeKind kind) const;
    TOVPackage *GetPackageByKind(TOVOfficeKind kind) const { return m_items.at(IndexOfKind(kind)); }
    void SetActiveIndex(int index) { m_active = m_items.value(index); }
    void SetActiveKind(TOVOfficeKind kind) { m_active = GetPackageByKind(kind); }

    TOVSpreadSheet *CreateSpreadSheet();
    TOVWordProcessor *CreateWordProcessor();
    TOVSpreadSheet *CreateSpreadSheetByKind(TOVOfficeKind kind);
    TOVWordProcessor *CreateWordProcessorByKind(TOVOfficeKind kind);

private:
    friend class TOVPackage;
    void add(TOVPackage *package) { m_items.append(package); }
    void remove(TOVPackage *package);
    QList<TOVPackage *> m_items;
    TOVPackage *m_active = nullptr;
};

// Constructs the packages in their fixed order (Microsoft Office 0, OpenOffice 1, the
// workbook file 2) once; later calls do nothing.
void RegisterOfficePackages();
