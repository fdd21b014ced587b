/*
 * Puts one layer of checks and error handling over the office drivers: public calls test the
 * state, then run the matching Do method inside Guarded. checkState decides by StatusHandling
 * whether a wrong state is skipped, repaired or raised, and HandleError turns failures into
 * EOVOfficeError. AfterConstruction has to run before an office object is used, as it creates the
 * document properties and, for spreadsheets, the sheet list. A spreadsheet reaches cells through
 * its active sheet and that sheet's one range object, which each request moves. Packages enter a
 * global list that creates the office objects.
 */
#include "office/ovapi.h"

#include "base/format.h"

#include <QFileInfo>

#include <typeinfo>

namespace {

// The program's own exceptions give their ClassName; others give the dynamic type's name from
// typeid, which is compiler-specific and, with GCC or Clang, in mangled form.
QString ovApiClassName(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return QString::fromLatin1(e->ClassName());
    return QString::fromLatin1(typeid(error).name());
}

// The program's own exceptions hold their text as a QString, which is taken unchanged; what() of
// other exceptions is read as UTF-8.
QString ovApiMessage(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

// ---------------------------------------------------------------- document properties

TOVDocumentProperties::TOVDocumentProperties(TOVAbstractOffice *office) : m_office(office) {}

// Properties without an office are a stand-alone storage and can run at all times; those of an
// office need its document open.
bool TOVDocumentProperties::canRun() const
{
    return !m_office || m_office->GetDocOpen();
}

// Gives back failed, without an error, when no document is open. F has to return a value
// convertible to R, which is why the setters below end their lambdas with a 0 that nobody reads.
template <class R, class F> R TOVDocumentProperties::guarded(const QString &message, R failed, F f)
{
    if (!canRun())
        return failed;
    // A stand-alone storage has no error handler: its failures reach the caller as
    // they are.
    if (!m_office)
        return f();
    return m_office->Guarded(message, failed, f);
}

// Copies the properties 1 to 3 and then the custom ones. With three custom properties here and one
// in dest, the first overwrites only the value of dest's and leaves its name, while the second and
// third are added with name and value.
void TOVDocumentProperties::AssignTo(TOVDocumentProperties &dest)
{
    for (int i = 1; i <= 3; ++i)
        dest.SetByIndex(i, GetByIndex(i));
    // A count of -1, from a source without an open document, leaves the loop empty. The count of
    // dest is read again in each round because AddCustom raises it.
    const int count = GetCustomCount();
    for (int i = 0; i < count; ++i) {
        // Custom properties go by position; a destination that has fewer gets the
        // missing ones added, so a fresh document takes them all.
        if (i < dest.GetCustomCount())
            dest.SetCustomByIndex(i, GetCustomByIndex(i));
        else
            dest.AddCustom(GetCustomName(i), GetCustomByIndex(i));
    }
}

// Without an open document the answer is the number 0, not an invalid QVariant.
QVariant TOVDocumentProperties::GetByIndex(int index)
{
    return guarded(QStringLiteral("Error while getting document property: ") + DocPropName(index), QVariant(0),
                   [&] { return DoGetByIndex(index); });
}

// Without an open document the value is dropped silently; the other setters here do the same.
void TOVDocumentProperties::SetByIndex(int index, const QVariant &value)
{
    guarded(QStringLiteral("Error while setting document property: ") + DocPropName(index), 0, [&] {
        DoSetByIndex(index, value);
        return 0;
    });
}

QString TOVDocumentProperties::GetCustomByIndex(int index)
{
    return guarded(QStringLiteral("Error while getting document custom property: ID ") + QString::number(index),
                   QString(), [&] { return DoGetCustomByIndex(index); });
}

QString TOVDocumentProperties::GetCustomName(int index)
{
    return guarded(QStringLiteral("Error while getting document custom property name: ID ") + QString::number(index),
                   QString(), [&] { return DoGetCustomName(index); });
}

QString TOVDocumentProperties::GetCustomByName(const QString &name)
{
    return guarded(QStringLiteral("Error while getting document custom property: ") + name, QString(),
                   [&] { return DoGetCustomByName(name); });
}

// Returns -1 without an open document, so that a caller can tell this from a document that has no
// custom properties, which gives 0.
int TOVDocumentProperties::GetCustomCount()
{
    if (!canRun())
        return -1;
    return guarded(QStringLiteral("Error while getting document custom property count"), -1,
                   [&] { return DoGetCustomCount(); });
}

bool TOVDocumentProperties::GetCustomExists(const QString &name)
{
    return guarded(QStringLiteral("Error while getting document custom property existsance."), false,
                   [&] { return DoGetCustomExists(name); });
}

void TOVDocumentProperties::SetCustomByIndex(int index, const QString &value)
{
    guarded(QStringLiteral("Error while setting document custom property: ID ") + QString::number(index), 0, [&] {
        DoSetCustomByIndex(index, value);
        return 0;
    });
}

void TOVDocumentProperties::SetCustomName(int index, const QString &name)
{
    guarded(QStringLiteral("Error while setting document custom property name: ID ") + QString::number(index), 0,
            [&] {
                DoSetCustomName(index, name);
                return 0;
            });
}

void TOVDocumentProperties::SetCustomByName(const QString &name, const QString &value)
{
    guarded(QStringLiteral("Error while setting document custom property: ") + name, 0, [&] {
        DoSetCustomByName(name, value);
        return 0;
    });
}

void TOVDocumentProperties::AddCustom(const QString &name, const QString &value)
{
    guarded(QStringLiteral("Error while adding document custom property: ") + name, 0, [&] {
        DoAddCustom(name, value);
        return 0;
    });
}

// ---------------------------------------------------------------- office

TOVAbstractOffice::~TOVAbstractOffice() = default;

// Default for offices without macros: both arguments are ignored and an invalid QVariant comes
// back.
QVariant TOVAbstractOffice::CallMacro(const QString &, const QVariantList &)
{
    return QVariant();
}

// A step of its own after the constructor, because a base constructor cannot reach the
// CreateDocProps of a derived class. Until it has run, m_docProps is null.
void TOVAbstractOffice::AfterConstruction()
{
    m_docProps.reset(CreateDocProps());
}

// Reached when an office class does not supply its own properties; AfterConstruction then fails
// with 3001.
TOVDocumentProperties *TOVAbstractOffice::CreateDocProps()
{
    throw EOVOfficeError(3001, QStringLiteral("DocumentProperties: Fatal Error: Document Property Class not Definied!"));
}

// Lets go of the document first, then the properties, then the application, since each depends on
// the one after it. Exceptions are swallowed step by step, so a failure with the document does not
// keep the application from being released.
void TOVAbstractOffice::ReleaseOnDestroy()
{
    if (m_released)
        return;
    // Set before the work starts: a second call does nothing, even if a step of the first one
    // failed.
    m_released = true;
    try {
        // Asks the driver directly instead of through GetDocOpen, so a failure here ends in the
        // catch below without first being worded by HandleError.
        if (DoGetDocOpen())
            ReleaseDoc();
    } catch (...) {
    }
    m_docProps.reset();
    try {
        if (GetAppOpen())
            DoReleaseApp();
    } catch (...) {
    }
}

// Does not return: each of the three cases throws. The texts name the application, so a log shows
// which office program was in use.
void TOVAbstractOffice::HandleError(const std::exception *error, const QString &message)
{
    // An office error keeps its own code and text. Guarded calls are nested, for instance GetRange
    // around SetRange, and wrapping at each level would bury the first cause.
    if (auto *office = dynamic_cast<const EOVOfficeError *>(error))
        throw EOVOfficeError::CreateFrom(*office);
    if (error)
        throw EOVOfficeError(1, FormatB(QStringLiteral("%s%b%bError \"%s\" with message:%b%s%b%bIn application: %s"),
                                        {message, ovApiClassName(*error), ovApiMessage(*error), GetAppName()}));
    throw EOVOfficeError(1, QStringLiteral("%1 error in application: %2").arg(message, GetAppName()));
}

// True means that the caller may go on, false that it should give up quietly. Take SaveDoc without
// a document: ovshSkip and ovshAutomatic return without saving, the latter because SaveDoc offers
// no repair, and ovshRaiseException throws 1007.
bool TOVAbstractOffice::checkState(bool ok, const QString &message, const std::function<void()> &repair)
{
    if (ok)
        return true;
    switch (StatusHandling) {
    case ovshSkip:
        return false;
    case ovshAutomatic:
        // Automatic handling without a repair acts like ovshSkip.
        if (!repair)
            return false;
        // The state is not tested again after the repair. A repair that fails has to throw; one
        // that returns quietly lets the caller go on.
        repair();
        return true;
    case ovshRaiseException:
        break;
    }
    throw EOVOfficeError(1007, message);
}

// The connection comes first: a lost one throws 1004 from CheckConnection, whatever StatusHandling
// says, before the application is asked anything.
bool TOVAbstractOffice::appReady()
{
    return CheckConnection() && GetAppOpen();
}

// The repair opens the application in a normal window. Calls that make sense only on an existing
// document pass false, so that nothing is started for them.
bool TOVAbstractOffice::requireApp(const QString &message, bool repair)
{
    return checkState(appReady(), message, repair ? std::function<void()>([this] { OpenApp(ovwsNormal); }) : nullptr);
}

// The repair creates an empty document. NewDoc in turn requires the application, so this repair
// can start that as well.
bool TOVAbstractOffice::requireDoc(const QString &message, bool repair)
{
    return checkState(GetDocOpen(), message, repair ? std::function<void()>([this] { NewDoc(QString()); }) : nullptr);
}

// An application that is already open is an error only under ovshRaiseException. Otherwise the
// call returns and leaves the window as it is, without applying windowState.
void TOVAbstractOffice::OpenApp(TOVWindowState windowState)
{
    if (GetAppOpen()) {
        if (StatusHandling == ovshRaiseException)
            throw EOVOfficeError(1007, QStringLiteral("OpenApp: Application allready opened."));
        return;
    }
    GuardedVoid(QStringLiteral("OpenApp: Fatal error while opening application."), [&] {
        DoOpenApp();
        // Has to follow DoOpenApp, since SetWindowState does nothing while the application is
        // closed.
        SetWindowState(windowState);
    });
}

// Closes an open document first if StatusHandling allows it, then the application.
void TOVAbstractOffice::CloseApp(bool quit, bool saveChanges)
{
    // No repair is given: an application should not be opened merely to be closed again.
    if (!checkState(appReady(), QStringLiteral("CloseApp: Unable to close unopened application."), nullptr))
        return;
    // Under ovshAutomatic the open document is closed here, and saveChanges decides about its
    // changes. Under ovshSkip the application stays open together with the document.
    if (!checkState(!GetDocOpen(), QStringLiteral("CloseApp: Unable to close application while there are opened documents."),
                    [&] { CloseDoc(saveChanges); }))
        return;
    GuardedVoid(QStringLiteral("CloseApp: Fatal error while closing application."), [&] { DoCloseApp(quit); });
}

// Unlike CloseApp it reports nothing and does not look at StatusHandling. The state test lies
// inside the try because it throws on a lost connection.
void TOVAbstractOffice::ReleaseApp()
{
    try {
        if (appReady())
            DoReleaseApp();
    } catch (...) {
    }
}

// An empty templateFile asks for a blank document and skips the file test. The steps then run in a
// fixed order: application, earlier document, new document.
void TOVAbstractOffice::NewDoc(const QString &templateFile)
{
    // Tested before anything is changed, so a wrong path neither starts the application nor closes
    // the current document. A directory counts as not found too.
    if (!templateFile.isEmpty() && !QFileInfo(templateFile).isFile())
        throw EOVOfficeError(1012, QStringLiteral("NewDoc: File not found: %1").arg(templateFile));
    if (!requireApp(QStringLiteral("NewDoc: Unable to close create new document while application is not open.")))
        return;
    // Under ovshAutomatic the document that is open is closed without saving, so its unsaved
    // changes are lost.
    if (!checkState(!GetDocOpen(), QStringLiteral("NewDoc: Unable to close create new document while an other is opened."),
                    [&] { CloseDoc(false); }))
        return;
    GuardedVoid(QStringLiteral("NewDoc: Fatal error while creating new document. Template: \"%1\"").arg(templateFile),
                [&] { DoNewDoc(templateFile); });
}

// Takes the same steps as NewDoc. An empty fileName passes the file test and reaches DoOpenDoc as
// it is.
void TOVAbstractOffice::OpenDoc(const QString &fileName)
{
    if (!fileName.isEmpty() && !QFileInfo(fileName).isFile())
        throw EOVOfficeError(1012, QStringLiteral("OpenDoc: File not found: %1").arg(fileName));
    if (!requireApp(QStringLiteral("OpenDoc: Unable to open document while application is not opened.")))
        return;
    // As in NewDoc, automatic handling discards the unsaved changes of the open document.
    if (!checkState(!GetDocOpen(), QStringLiteral("OpenDoc: Unable to open document while an other is not opened."),
                    [&] { CloseDoc(false); }))
        return;
    GuardedVoid(QStringLiteral("OpenDoc: Fatal error while opening document ") + fileName,
                [&] { DoOpenDoc(fileName); });
}

// With nothing to close, both ovshSkip and ovshAutomatic return quietly, because there is no
// repair; ovshRaiseException throws 1007.
void TOVAbstractOffice::CloseDoc(bool saveChanges)
{
    // The connection is tested last, so a closed application or document does not lead to an error
    // about a lost connection.
    const bool ok = GetAppOpen() && GetDocOpen() && CheckConnection();
    if (!checkState(ok, QStringLiteral("CloseDoc: Unable to close unopened document."), nullptr))
        return;
    GuardedVoid(QStringLiteral("CloseDoc: Fatal error while closing document"), [&] { DoCloseDoc(saveChanges); });
}

void TOVAbstractOffice::SaveDoc(const QString &fileName)
{
    // Both repairs are switched off: otherwise a missing document would be replaced by a new empty
    // one, and that would be written to fileName.
    if (!requireApp(QStringLiteral("SaveDoc: Unable to save document while application is not opened."), false) ||
        !requireDoc(QStringLiteral("SaveDoc: Unable to save unopened document."), false))
        return;
    GuardedVoid(FormatB(QStringLiteral("SaveDoc: Fatal error while saving document with name %b%s"), {fileName}),
                [&] { DoSaveDoc(fileName); });
}

void TOVAbstractOffice::SavePDF(const QString &fileName)
{
    // No repairs, for the same reason as in SaveDoc.
    if (!requireApp(QStringLiteral("SavePDF: Unable to save document while application is not opened."), false) ||
        !requireDoc(QStringLiteral("SavePDF: Unable to save unopened document."), false))
        return;
    GuardedVoid(FormatB(QStringLiteral("SavePDF: Fatal error while saving document with name %b%s"), {fileName}),
                [&] { DoSavePDF(fileName); });
}

// The silent counterpart of CloseDoc for clean-up: it takes no decision about saving, and no
// exception leaves it.
void TOVAbstractOffice::ReleaseDoc()
{
    try {
        if (appReady() && GetDocOpen())
            DoReleaseDoc();
    } catch (...) {
    }
}

// An empty name stands for no open document. This does not go through checkState, so
// ovshRaiseException does not turn it into an error; a lost connection still throws.
QString TOVAbstractOffice::GetDocName()
{
    if (!GetAppOpen() || !GetDocOpen() || !CheckConnection())
        return {};
    return Guarded(QStringLiteral("GetDocName: Fatal error while getting document name."), QString(),
                   [&] { return DoGetDocName(); });
}

bool TOVAbstractOffice::GetDocOpen()
{
    return Guarded(QStringLiteral("GetDocOpen: Fatal error while getting document status."), false,
                   [&] { return DoGetDocOpen(); });
}

void TOVAbstractOffice::SetWindowState(TOVWindowState state)
{
    if (!GetAppOpen())
        return;
    GuardedVoid(QStringLiteral("SetWindowState: Fatal error while setting Window State."),
                [&] { DoSetWindowState(state); });
}

// There are two kinds of failure: false from the driver means not connected and is left to the
// caller's state handling, while an exception means that the connection broke and becomes error
// 1004.
bool TOVAbstractOffice::CheckConnection()
{
    try {
        return DoCheckConnection();
    } catch (const std::exception &e) {
        // The first exception ends here, so its class and text are put into the new message.
        throw EOVOfficeError(1004, FormatB(QStringLiteral("FATAL ERROR: Lost Connection to %s %b%bException: %s %b%s"),
                                           {GetAppName(), ovApiClassName(e), ovApiMessage(e)}));
    }
}

void TOVAbstractOffice::AssignDocProps(TOVDocumentProperties &source)
{
    // The properties are absent before AfterConstruction and after ReleaseOnDestroy; the call then
    // does nothing.
    if (m_docProps)
        m_docProps->Assign(source);
}

// ---------------------------------------------------------------- range

void TOVAbstractSheetRange::SetRange(const QString &first, const QString &last)
{
    // One plain address serves as both corners: "A1" alone gives A1 to A1. When last is given,
    // first is not searched for a separator.
    QString from = first;
    QString to = last.isEmpty() ? first : last;
    // An address of a whole range ("A1:C5", "A1..C5") given alone gives both corners.
    if (last.isEmpty())
        for (const QString &separator : {QStringLiteral(".."), QStringLiteral(":")}) {
            const int cut = first.indexOf(separator);
            // At least one character must stand before the separator. In "A1..C5" it is found at
            // 2, so from is "A1", and to starts at 2 + 2 = 4 with "C5".
            if (cut > 0) {
                from = first.left(cut);
                to = first.mid(cut + separator.size());
                break;
            }
        }
    m_office->GuardedVoid(
        QStringLiteral("Range.SetRange: Fatal error while Connecting Range by Address ( %1..%2 ).").arg(from, to),
        [&] { DoSetRange(from, to); });
}

// An unknown name throws 1015 only under ovvhRaiseException. Otherwise the range stays on the
// cells it had before, and the caller is not told.
void TOVAbstractSheetRange::ConnectByName(const QString &name)
{
    if (!m_office->GetNamedRangeExists(name)) {
        if (m_office->VariableHandling == ovvhRaiseException)
            throw EOVOfficeError(
                1015, QStringLiteral("Range.ConnetByName: Named Range \"%1\" does not exists in the Document.").arg(name));
        return;
    }
    m_office->GuardedVoid(QStringLiteral("Range.ConnectByName: Fatal error while Connecting Range by Name (\"%1\").").arg(name),
                          [&] { DoConnectByName(name); });
}

QString TOVAbstractSheetRange::GetAddress()
{
    return m_office->Guarded(QStringLiteral("Range.GetAddress: Fatal error while getting address."), QString(), [&] {
        const int col = GetCol();
        const int row = GetRow();
        // Width and height include the first cell, hence the -1: column 2, row 3, width 2 and
        // height 4 end at column 3, row 6. A single cell is written with both corners as well, as
        // in "A1:A1".
        return CellIndexToName(col, row) + QLatin1Char(':') + CellIndexToName(col + GetWidth() - 1, row + GetHeight() - 1);
    });
}

QVariant TOVAbstractSheetRange::GetValue()
{
    return m_office->Guarded(QStringLiteral("Range.GetValue: Fatal error while getting value."), QVariant(0),
                             [&] { return DoGetValue(); });
}

void TOVAbstractSheetRange::SetValue(const QVariant &value)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetValue: Fatal error while setting value."), [&] { DoSetValue(value); });
}

void TOVAbstractSheetRange::SetFormula(const QString &formula)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetFormula: Fatal error while setting Formula."),
                          [&] { DoSetFormula(formula); });
}

void TOVAbstractSheetRange::SetAutoWrap(bool wrap)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetAutoWrap: Fatal error while setting property."),
                          [&] { DoSetAutoWrap(wrap); });
}

void TOVAbstractSheetRange::SetName(const QString &name)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetName: Fatal error while setting property."), [&] { DoSetName(name); });
}

void TOVAbstractSheetRange::SetColWidth(int width)
{
    // Checked outside the guard and before the driver is called, so 0 or 256 throws 1016 and
    // leaves the column unchanged.
    if (width < 1 || width > 255)
        throw EOVOfficeError(1016, QStringLiteral("Range.SetWidth: Value must be between 1 and 255"));
    m_office->GuardedVoid(QStringLiteral("Range.SetColWidth: Fatal error while setting property."),
                          [&] { DoSetColWidth(width); });
}

void TOVAbstractSheetRange::AutoSizeColumns()
{
    m_office->GuardedVoid(QStringLiteral("Range.AutoSizeColumns: Fatal error while sizing column width."),
                          [&] { DoAutoSizeColumns(); });
}

void TOVAbstractSheetRange::AutoSizeRows()
{
    m_office->GuardedVoid(QStringLiteral("Range.AutoSizeRows: Fatal error while sizing row height."),
                          [&] { DoAutoSizeRows(); });
}

// Mode and count go to the driver unchecked; their meaning and limits are settled there.
void TOVAbstractSheetRange::Insert(int mode, int count)
{
    m_office->GuardedVoid(QStringLiteral("Range.Insert: Fatal error while inserting range."),
                          [&] { DoInsert(mode, count); });
}

void TOVAbstractSheetRange::Select()
{
    m_office->GuardedVoid(QStringLiteral("Range.Select: Fatal error while Selecting."), [&] {
        // The sheet has to come to the front first, because spreadsheet programs select cells on
        // the active sheet.
        m_sheet->Activate();
        DoSelect();
    });
}

int TOVAbstractSheetRange::GetCol()
{
    return m_office->Guarded(QStringLiteral("Range.GetCol: Fatal error while getting column index."), 0,
                             [&] { return DoGetCol(); });
}

int TOVAbstractSheetRange::GetRow()
{
    return m_office->Guarded(QStringLiteral("Range.GetRow: Fatal error while getting row index."), 0,
                             [&] { return DoGetRow(); });
}

void TOVAbstractSheetRange::SetCol(int col)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetCol: Fatal error while setting column index."), [&] { DoSetCol(col); });
}

void TOVAbstractSheetRange::SetRow(int row)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetRow: Fatal error while setting row index."), [&] { DoSetRow(row); });
}

// Width and height use -1 as their failure value, whereas GetCol and GetRow use 0.
int TOVAbstractSheetRange::GetWidth()
{
    return m_office->Guarded(QStringLiteral("Range.GetWidth: Fatal error while getting range width."), -1,
                             [&] { return DoGetWidth(); });
}

int TOVAbstractSheetRange::GetHeight()
{
    return m_office->Guarded(QStringLiteral("Range.GetHeight: Fatal error while getting range height."), -1,
                             [&] { return DoGetHeight(); });
}

void TOVAbstractSheetRange::SetWidth(int width)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetWidth: Fatal error while setting width."), [&] { DoSetWidth(width); });
}

void TOVAbstractSheetRange::SetHeight(int height)
{
    m_office->GuardedVoid(QStringLiteral("Range.SetHeight: Fatal error while setting height."),
                          [&] { DoSetHeight(height); });
}

// Errors are reported here; TOVAbstractSheet::Release, which calls this during clean-up, swallows
// them.
void TOVAbstractSheetRange::Release()
{
    m_office->GuardedVoid(QStringLiteral("Range.Release: Fatal error while releasing range."), [&] { DoRelease(); });
}

void TOVAbstractSheetRange::FixFloats()
{
    m_office->GuardedVoid(QStringLiteral("Range.FixFloats: Fatal error while trying to fix floating point numbers."),
                          [&] { DoFixFloats(); });
}

// ---------------------------------------------------------------- sheet

TOVAbstractSheet::~TOVAbstractSheet() = default;

int TOVAbstractSheet::GetIndex()
{
    return m_office->Guarded(QStringLiteral("TOVAbstractSheet.GetIndex: Fatal error while getting index."), -1,
                             [&] { return DoGetIndex(); });
}

QString TOVAbstractSheet::GetName()
{
    return m_office->Guarded(QStringLiteral("TOVAbstractSheet.GetName: Fatal error while getting name."), QString(),
                             [&] { return DoGetName(); });
}

void TOVAbstractSheet::SetName(const QString &name)
{
    m_office->GuardedVoid(QStringLiteral("TOVAbstractSheet.SetName: Fatal error while setting name."),
                          [&] { DoSetName(name); });
}

void TOVAbstractSheet::SetVisible(bool visible)
{
    m_office->GuardedVoid(QStringLiteral("TOVAbstractSheet.SetVisible: Fatal error while setting sheet visibility."),
                          [&] { DoSetVisible(visible); });
}

void TOVAbstractSheet::Activate()
{
    m_office->GuardedVoid(QStringLiteral("TOVAbstractSheet.Activate: Fatal error while Activating Sheet."),
                          [&] { DoActivate(); });
}

// The sheet owns this range and has just the one. Whoever keeps the pointer sees it move with the
// next SetRange or ConnectByName.
TOVAbstractSheetRange *TOVAbstractSheet::GetActiveRange()
{
    return m_range.get();
}

// Needs m_range, which newSheet attaches. Index and range are set together, so a reconnected sheet
// does not keep the cell position of its former connection.
void TOVAbstractSheet::ConnectByIndex(int index)
{
    m_office->GuardedVoid(
        QStringLiteral("TOVAbstractSheet.ConnectByIndex: Fatal error while connecting to Worksheet indexed \"%1\".").arg(index),
        [&] {
            DoConnectByIndex(index);
            // Follows the connection, because the range addresses cells of the sheet that has just
            // been connected.
            m_range->SetRange(QStringLiteral("A1"));
        });
}

// Range and sheet have separate try blocks, so the sheet is released even if its range fails. No
// exception leaves this method, which retire relies on.
void TOVAbstractSheet::Release()
{
    try {
        if (m_range)
            m_range->Release();
    } catch (...) {
    }
    try {
        DoRelease();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- sheet list

TOVAbstractSheetList::~TOVAbstractSheetList() = default;

// The new sheet has its range but is not yet connected to a sheet of the document; the caller must
// call ConnectByIndex. The caller also takes ownership of the raw pointer.
TOVAbstractSheet *TOVAbstractSheetList::newSheet()
{
    TOVAbstractSheet *sheet = m_office->CreateSheet();
    sheet->m_range.reset(m_office->CreateRange(sheet));
    return sheet;
}

// Takes a sheet out of use without destroying it. It moves to m_retired, so a pointer that a
// caller still holds does not dangle at this moment.
void TOVAbstractSheetList::retire(TOVAbstractSheet *sheet)
{
    sheet->Release();
    // Otherwise the spreadsheet would go on working with a released sheet. Afterwards GetRange
    // reports that there is no active sheet.
    if (m_office->ActiveSheet() == sheet)
        m_office->SetActiveSheetObject(nullptr);
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->get() == sheet) {
            m_retired.push_back(std::move(*it));
            // The erase makes the iterator invalid, so the search has to end right after it.
            m_items.erase(it);
            return;
        }
}

// Searches the loaded list without asking the driver and compares objects, not names; -1 means
// that the sheet is not in the list.
int TOVAbstractSheetList::IndexOfSheet(const TOVAbstractSheet *sheet) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == sheet)
            return int(i);
    return -1;
}

int TOVAbstractSheetList::GetCount()
{
    return m_office->Guarded(QStringLiteral("TOVAbstractSheetList.GetCount: Fatal error while getting Sheet Count."), -1,
                             [&] {
                                 // Sheets may have been added or removed in the office program
                                 // itself. If the driver reports 4 and the list holds 3, the
                                 // reload adds the fourth and the result is 4.
                                 if (DoGetCount() != int(m_items.size()))
                                     ReloadSheets();
                                 return int(m_items.size());
                             });
}

// Reads the list as it stands, without the comparison made in GetCount. Positions start at 0, and
// one outside the list gives a null pointer.
TOVAbstractSheet *TOVAbstractSheetList::GetSheet(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(index)].get();
}

TOVAbstractSheet *TOVAbstractSheetList::GetSheetByName(const QString &name)
{
    // Brings the list up to date first, so GetSheet gives a sheet for each i below count. A
    // failure value of -1 leaves the loop empty.
    const int count = GetCount();
    // The comparison is case-sensitive, and the first match wins.
    for (int i = 0; i < count; ++i)
        if (GetSheet(i)->GetName() == name)
            return GetSheet(i);
    return nullptr;
}

// An index of -1 appends. The document is changed first, then a new object is connected to the
// sheet at that place and put into the list at the same position.
TOVAbstractSheet *TOVAbstractSheetList::Insert(int index)
{
    return m_office->Guarded(QStringLiteral("TOVAbstractSheetList.Insert: Fatal error while inserting new sheet."),
                             static_cast<TOVAbstractSheet *>(nullptr), [&] {
                                 DoInsert(index);
                                 // Holds the sheet until the list takes it over, so it is freed if
                                 // connecting throws.
                                 std::unique_ptr<TOVAbstractSheet> sheet(newSheet());
                                 // The count is read after the insertion: with three sheets
                                 // before, it is now 4, and the appended one is at 3.
                                 const int at = index == -1 ? DoGetCount() - 1 : index;
                                 sheet->ConnectByIndex(at);
                                 TOVAbstractSheet *result = sheet.get();
                                 // The position is limited to the length of the list, which can
                                 // differ from the document's if sheets changed outside this
                                 // class.
                                 m_items.insert(m_items.begin() + qBound(0, at, int(m_items.size())), std::move(sheet));
                                 return result;
                             });
}

TOVAbstractSheet *TOVAbstractSheetList::InsertCopy(TOVAbstractSheet *source)
{
    if (!source)
        return nullptr;
    return m_office->Guarded(QStringLiteral("TOVAbstractSheetList.InsertCopy: Fatal error while copying Sheet"),
                             static_cast<TOVAbstractSheet *>(nullptr), [&] {
                                 DoInsertCopy(source);
                                 std::unique_ptr<TOVAbstractSheet> sheet(newSheet());
                                 // The copy is looked for at the last position, so DoInsertCopy
                                 // has to append it there.
                                 sheet->ConnectByIndex(DoGetCount() - 1);
                                 TOVAbstractSheet *result = sheet.get();
                                 m_items.push_back(std::move(sheet));
                                 return result;
                             });
}

void TOVAbstractSheetList::Delete(TOVAbstractSheet *sheet)
{
    m_office->GuardedVoid(QStringLiteral("TOVAbstractSheetList.Delete: Fatal error while deleting Sheet."), [&] {
        // The document comes first: if the driver refuses, the exception skips retire and the
        // sheet stays in the list.
        DoDelete(sheet);
        retire(sheet);
    });
}

// Matches the list to the document by position. Existing objects are reused, so a pointer held
// from before stands for whichever sheet is now at that position.
void TOVAbstractSheetList::ReloadSheets()
{
    m_office->GuardedVoid(QStringLiteral("TOVAbstractSheetList.ReloadSheets: Fatal error while loading Sheets."), [&] {
        const int count = DoGetCount();
        // Drops the surplus from the end: with five objects and three sheets, positions 4 and 3
        // are retired. Each retire shortens the list, which ends the loop.
        while (int(m_items.size()) > count)
            retire(m_items.back().get());
        for (int i = 0; i < count; ++i) {
            if (i >= int(m_items.size()))
                m_items.emplace_back(newSheet());
            m_items[size_t(i)]->ConnectByIndex(i);
        }
    });
}

// Empties the list from the back and then releases the driver's own sheet collection, whose errors
// are swallowed.
void TOVAbstractSheetList::Release()
{
    while (!m_items.empty())
        retire(m_items.back().get());
    try {
        DoRelease();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- spreadsheet

TOVSpreadSheet::~TOVSpreadSheet() = default;

// The inherited step creates the properties; the sheet list is added after it. Before this call
// m_sheets is null, which CloseDoc and ReleaseDoc allow for.
void TOVSpreadSheet::AfterConstruction()
{
    TOVAbstractOffice::AfterConstruction();
    m_sheets.reset(CreateSheetList());
}

void TOVSpreadSheet::afterDocLoaded()
{
    // NewDoc and OpenDoc of the base class can return quietly without a document, for instance
    // under ovshSkip.
    if (!DoGetDocOpen())
        return;
    // Must come before SetSheetIndex, which takes the sheet from this list.
    m_sheets->ReloadSheets();
    SetSheetIndex(0);
}

void TOVSpreadSheet::NewDoc(const QString &templateFile)
{
    TOVAbstractOffice::NewDoc(templateFile);
    afterDocLoaded();
}

void TOVSpreadSheet::OpenDoc(const QString &fileName)
{
    TOVAbstractOffice::OpenDoc(fileName);
    afterDocLoaded();
}

// Sheets and ranges refer to the document, so they are released while it is still open.
void TOVSpreadSheet::CloseDoc(bool saveChanges)
{
    // The list releases this sheet once more when it is emptied, so a driver's DoRelease has to
    // bear a second call.
    if (m_activeSheet)
        m_activeSheet->Release();
    m_activeSheet = nullptr;
    if (m_sheets)
        m_sheets->Release();
    TOVAbstractOffice::CloseDoc(saveChanges);
}

// The active sheet is only forgotten here; its release comes with that of the list.
void TOVSpreadSheet::ReleaseDoc()
{
    m_activeSheet = nullptr;
    if (m_sheets)
        m_sheets->Release();
    TOVAbstractOffice::ReleaseDoc();
}

// Moves the active sheet's range and returns it. GetRange("A1") followed by GetRange("B2") on the
// same sheet gives the same pointer twice, and both then mean B2, so a result should be used
// before the next request.
TOVAbstractSheetRange *TOVSpreadSheet::GetRange(const QString &first, const QString &last)
{
    if (!requireApp(QStringLiteral("GetRange: Unable to get range properties while application is not opened.")) ||
        !requireDoc(QStringLiteral("GetRange: Unable to get range properties value while document is not opened.")))
        return nullptr;
    // Serves the error text only. SetRange gets last as it was passed, because it splits an
    // address such as "A1:C5" only when last is empty.
    const QString to = last.isEmpty() ? first : last;
    return Guarded(QStringLiteral("GetRange: Fatal error while getting range %1..%2 properties.").arg(first, to),
                   static_cast<TOVAbstractSheetRange *>(nullptr), [&] {
                       if (!m_activeSheet)
                           throw EOVOfficeError(1008, QStringLiteral("No active sheet."));
                       TOVAbstractSheetRange *range = m_activeSheet->Range();
                       range->SetRange(first, last);
                       return range;
                   });
}

// Returns the range wherever the latest request left it, without moving it.
TOVAbstractSheetRange *TOVSpreadSheet::GetActiveRange()
{
    if (!requireApp(QStringLiteral("GetActiveRange: Unable to get active range while application is not opened.")) ||
        !requireDoc(QStringLiteral("GetActiveRange: Unable to get active range while document is not opened.")))
        return nullptr;
    return Guarded(QStringLiteral("GetActiveRange: Fatal error while getting Active Range."),
                   static_cast<TOVAbstractSheetRange *>(nullptr), [&] {
                       if (!m_activeSheet)
                           throw EOVOfficeError(1008, QStringLiteral("No active sheet."));
                       return m_activeSheet->Range();
                   });
}

TOVAbstractSheetRange *TOVSpreadSheet::GetNamedRange(const QString &name)
{
    const QString message = QStringLiteral("GetNamedRange: Unable to get Named Range while application is not opened.");
    // No repairs: a document created just for this call would not hold the wanted name.
    if (!requireApp(message, false) || !requireDoc(message, false))
        return nullptr;
    // Tested ahead of ConnectByName, which may leave the range on its old cells for an unknown
    // name; the caller would then write to the wrong place. A null pointer tells it instead.
    if (!GetNamedRangeExists(name)) {
        if (VariableHandling == ovvhRaiseException)
            throw EOVOfficeError(
                1015,
                QStringLiteral("SetNamedRange.ConnetByName: Named Range \"%1\" does not exists in the Document.").arg(name));
        return nullptr;
    }
    return Guarded(QStringLiteral("GetNamedRange: Fatal error while getting Named Range %1").arg(name),
                   static_cast<TOVAbstractSheetRange *>(nullptr), [&] {
                       TOVAbstractSheetRange *range = m_activeSheet->Range();
                       range->ConnectByName(name);
                       return range;
                   });
}

// Unlike GetNamedRange this allows repairs, so under ovshAutomatic the question can open the
// application and an empty document.
bool TOVSpreadSheet::GetNamedRangeExists(const QString &name)
{
    const QString message =
        QStringLiteral("GetNamedRangeExists: Unable to get named range existance while application is not opened.");
    if (!requireApp(message) || !requireDoc(message))
        return false;
    return Guarded(QStringLiteral("GetNamedRangeExists: Fatal error while getting named range \"%1\" existance.").arg(name),
                   false, [&] { return DoGetNamedRangeExists(name); });
}

void TOVSpreadSheet::SetSheetIndex(int index)
{
    const QString message = QStringLiteral("SetSheetIndex: Unable to set active sheet by index while application is not opened.");
    if (!requireApp(message) || !requireDoc(message))
        return;
    // With three sheets, 0 to 2 are valid. GetCount also refreshes a list that no longer fits the
    // document. An index outside throws 1008 under any StatusHandling.
    if (index < 0 || index > m_sheets->GetCount() - 1)
        throw EOVOfficeError(1008, QStringLiteral("SetSheetIndex: Sheet index out of range."));
    GuardedVoid(QStringLiteral("SetSheetIndex: Fatal error while setting active sheet by index."), [&] {
        m_activeSheet = m_sheets->GetSheet(index);
        m_activeSheet->Activate();
    });
}

// Can be null even with an open document, for instance after the active sheet was deleted.
TOVAbstractSheet *TOVSpreadSheet::GetActiveSheet()
{
    if (!requireApp(QStringLiteral("GetActiveSheet: Unable to get active sheet while application is not opened.")) ||
        !requireDoc(QStringLiteral("GetActiveSheet: Unable to set gctive sheet while application is not opened.")))
        return nullptr;
    return m_activeSheet;
}

// The column comes before the row. Reading moves the active sheet's range to this cell, and an
// invalid QVariant means that no range could be had.
QVariant TOVSpreadSheet::GetCellValue(int col, int row)
{
    TOVAbstractSheetRange *range = GetRange(CellIndexToName(col, row));
    return range ? range->GetValue() : QVariant();
}

void TOVSpreadSheet::SetCellValue(int col, int row, const QVariant &value)
{
    // Without a range the value is dropped quietly, as in the two setters that follow.
    if (TOVAbstractSheetRange *range = GetRange(CellIndexToName(col, row)))
        range->SetValue(value);
}

void TOVSpreadSheet::SetRangeValue(const QString &address, const QVariant &value)
{
    if (TOVAbstractSheetRange *range = GetRange(address))
        range->SetValue(value);
}

void TOVSpreadSheet::SetNamedRangeValue(const QString &name, const QVariant &value)
{
    if (TOVAbstractSheetRange *range = GetNamedRange(name))
        range->SetValue(value);
}

// ---------------------------------------------------------------- word processor

void TOVWordProcessor::SetVariableByName(const QString &name, const QVariant &value)
{
    if (!requireApp(QStringLiteral("SetVariableByName: Unable to set variable by name while application is not opened.")) ||
        !requireDoc(QStringLiteral("SetVariableByName: Unable to set  variable by name while document is not opened.")))
        return;
    GuardedVoid(QStringLiteral("SetVariableByName: Fatal error while setting variable %1 by name to value.").arg(name), [&] {
        // An existing variable is overwritten; VariableHandling matters only for one that is
        // missing.
        if (GetVariableExists(name)) {
            SetVariable(name, value);
            return;
        }
        switch (VariableHandling) {
        case ovvhSkip:
            break;
        case ovvhAutoAdd:
            AddVariable(name, value);
            break;
        case ovvhRaiseException:
            // Thrown inside the guard, yet code 1014 survives, because HandleError passes office
            // errors on with their own code.
            throw EOVOfficeError(1014, QStringLiteral("Variable name %1 does not exists in the document.").arg(name));
        }
    });
}

void TOVWordProcessor::SetVariableByName(const QString &name, const QStringList &lines)
{
    const QString joined = lines.join(QStringLiteral("\r\n"));
    // The length includes two characters for each line break. A text of 254 characters goes as one
    // string, one of 255 as an array.
    if (joined.size() < 255) {
        SetVariableByName(name, QVariant(joined));
        return;
    }
    VariantArray1D array;
    // The whole text takes index -1, so that the lines start at 0. Two lines give the text at -1,
    // the lines at 0 and 1, and a closing empty string at 2.
    array.low = -1;
    array.items << joined;
    for (const QString &line : lines)
        array.items << line;
    array.items << QString();
    SetVariableByName(name, QVariant::fromValue(array));
}

void TOVWordProcessor::AddVariable(const QString &name, const QVariant &value)
{
    const QString message =
        QStringLiteral("AddVariable: Unable to add variable by name while application and a document is not opened.");
    if (!requireApp(message) || !requireDoc(message))
        return;
    // An array is not stored as the value of a new variable; the variable gets its own name as
    // text instead.
    const QVariant v = VarIsAssignedArray(value) ? QVariant(name) : value;
    GuardedVoid(QStringLiteral("AddVariable: Fatal error while adding variable by name %1.").arg(name),
                [&] { DoAddVariable(name, v); });
}

// Answers false without an application or document and repairs nothing, since a newly created
// document could not answer for the intended one.
bool TOVWordProcessor::GetVariableExists(const QString &name)
{
    if (!requireApp(QStringLiteral("GetVariableExists: Unable to get variable existance while the application not opened."),
                    false) ||
        !requireDoc(QStringLiteral("GetVariableExists: Unable to get variable existance while a document is not opened."),
                    false))
        return false;
    return Guarded(QStringLiteral("GetVariableExists: Fatal error while getting variable existance."), false,
                   [&] { return DoGetVariableExists(name); });
}

void TOVWordProcessor::InsertVariableToEnd(const QString &name, const QString &comment)
{
    const QString message =
        QStringLiteral("InsertVariableToEnd: Unable to insert variable while application and a document is not opened.");
    if (!requireApp(message) || !requireDoc(message))
        return;
    GuardedVoid(QStringLiteral("InsertVariableToEnd: Fatal error while inserting variable %1 to document.").arg(name),
                [&] { DoInsertVariableToEnd(name, comment); });
}

void TOVWordProcessor::RefreshVariables()
{
    // No repairs here, as a new document would have no variables to refresh.
    if (!requireApp(QStringLiteral("RefreshVariables: Unable to refresh variables while application is not opened."), false) ||
        !requireDoc(QStringLiteral("RefreshVariables: Unable to set  variable by id while a document is not opened."), false))
        return;
    GuardedVoid(QStringLiteral("RefreshVariables: Fatal error while refreshing variables."), [&] { DoRefreshVariables(); });
}

// ---------------------------------------------------------------- packages

TOVPackage::TOVPackage()
{
    // The derived part is not built yet at this point, so the list can do no more than keep the
    // pointer.
    TOVPackageList::Instance().add(this);
}

TOVPackage::~TOVPackage()
{
    TOVPackageList::Instance().remove(this);
}

TOVPackageList &TOVPackageList::Instance()
{
    // Created on first use, which is during the first package's constructor at the latest. Static
    // packages are therefore destroyed before the list, and their destructors can still reach it.
    static TOVPackageList list;
    return list;
}

void TOVPackageList::remove(TOVPackage *package)
{
    m_items.removeAll(package);
    // Without this the list would keep a pointer to a destroyed package; now the Create calls for
    // the active package report 1001.
    if (m_active == package)
        m_active = nullptr;
}

// The first package of the kind wins. A kind without a package throws 2000, so callers need not
// test for -1.
int TOVPackageList::IndexOfKind(TOVOfficeKind kind) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->GetKind() == kind)
            return i;
    throw EOVOfficeError(2000, QStringLiteral("No package found for Kind ") + QString::number(int(kind)));
}

// No active package gives 1001, and an active one whose spreadsheet program is absent gives 1002,
// so a caller can tell the two apart.
TOVSpreadSheet *TOVPackageList::CreateSpreadSheet()
{
    if (!m_active)
        throw EOVOfficeError(1001, QStringLiteral("No Active Office Package"));
    if (!m_active->IsSpreadSheetInstalled())
        throw EOVOfficeError(1002, QStringLiteral("No SpreadSheet program installed."));
    return m_active->NewSpreadSheet();
}

TOVWordProcessor *TOVPackageList::CreateWordProcessor()
{
    if (!m_active)
        throw EOVOfficeError(1001, QStringLiteral("No Active Office Package"));
    if (!m_active->IsWordProcessorInstalled())
        throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
    return m_active->NewWordProcessor();
}

// Picks the package by kind and neither uses nor changes the active one.
TOVSpreadSheet *TOVPackageList::CreateSpreadSheetByKind(TOVOfficeKind kind)
{
    TOVPackage *package = GetPackageByKind(kind);
    if (!package->IsSpreadSheetInstalled())
        throw EOVOfficeError(1002, QStringLiteral("No SpreadSheet program installed."));
    return package->NewSpreadSheet();
}

// Works like the spreadsheet variant, but a missing program is reported as 1003.
TOVWordProcessor *TOVPackageList::CreateWordProcessorByKind(TOVOfficeKind kind)
{
    TOVPackage *package = GetPackageByKind(kind);
    if (!package->IsWordProcessorInstalled())
        throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
    return package->NewWordProcessor();
}
