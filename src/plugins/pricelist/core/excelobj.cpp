#include "plugins/pricelist/core/excelobj.h"

#include "plugins/pricelist/core/nuxodescribe.h"

#include "office/ovapi.h"
#include "office/ovbase.h"

#include <QFileInfo>
#include <QList>

#include <exception>

namespace nuxo {

ADE_DEFINE_CLASS(TExcelObj, ade::TADRoot, nullptr)

namespace {

// Every object of the program, so that a workbook one of them opened is shared, not opened
// twice, and only the first connection counts as having started the office.
QList<TExcelObj *> &AllObjects()
{
    static QList<TExcelObj *> objects;
    return objects;
}

// Plain ASCII upper-casing: other letters keep their case.
QString AsciiUpper(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString Msg(const char *text, const QStringList &args = {})
{
    return FormatArgs(QString::fromUtf8(text), args);
}

} // namespace

TExcelObj::TOfficeFactory &TExcelObj::OfficeFactory()
{
    static TOfficeFactory factory = [] {
        return std::unique_ptr<TOVAbstractOffice>(TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice));
    };
    return factory;
}

TExcelObj::TExcelObj()
{
    AllObjects().append(this);
}

TExcelObj::~TExcelObj()
{
    try {
        Disconnect();
    } catch (const std::exception &) {
        // A lost office has nothing left to let go.
    }
    AllObjects().removeOne(this);
}

void TExcelObj::RaiseExcelError(const std::exception *cause, const QString &text)
{
    const auto *qe = dynamic_cast<const Exception *>(cause);
    const QString className = qe ? QString::fromLatin1(qe->ClassName())
                                 : (cause ? QStringLiteral("std::exception") : QStringLiteral("Exception"));
    const QString message = qe ? qe->Message() : (cause ? QString::fromLocal8Bit(cause->what()) : QString());
    throw ExcelError(FormatArgs(QStringLiteral("%s%b%bError \"%s\" with message:%b%s"), {text, className, message}));
}

template <class F> void TExcelObj::Guard(const QString &text, F f)
{
    try {
        f();
    } catch (const ExcelError &) {
        throw;
    } catch (const std::exception &e) {
        RaiseExcelError(&e, text);
    }
}

void TExcelObj::CheckConnection()
{
    // The office answers a lost document or process with a no, or raises; what it raised is
    // named after the text. The references are dropped first in either case.
    auto lost = [this](const std::exception_ptr &cause, const QString &text) {
        try {
            if (cause)
                std::rethrow_exception(cause);
        } catch (const std::exception &e) {
            RaiseExcelError(&e, text);
        }
        throw ExcelError(text);
    };
    if (m_connected) {
        bool alive = false;
        std::exception_ptr cause;
        try {
            alive = m_app && m_app->CheckConnection() && m_app->GetAppOpen();
        } catch (const std::exception &) {
            cause = std::current_exception();
        }
        if (!alive) {
            m_workbook.reset();
            m_app.reset();
            m_workbookOpen = m_connected = false;
            lost(cause, Msg("Fatal error, lost connection to Microsoft Excel"));
        }
    }
    if (m_workbookOpen) {
        bool open = false;
        std::exception_ptr cause;
        try {
            open = m_workbook && m_workbook->GetDocOpen();
        } catch (const std::exception &) {
            cause = std::current_exception();
        }
        if (!open) {
            m_workbook.reset();
            m_workbookOpen = false;
            lost(cause, Msg("Fatal error, lost connection to a Microsoft Excel Workbook"));
        }
    }
}

void TExcelObj::Connect(bool show)
{
    if (!m_connected) {
        Guard(Msg("Error while trying to open Microsoft Excel"), [&] {
            bool othersConnected = false;
            for (TExcelObj *o : AllObjects())
                othersConnected |= o != this && o->m_connected;
            std::unique_ptr<TOVAbstractOffice> app = OfficeFactory() ? OfficeFactory()() : nullptr;
            if (!app)
                throw Exception(QStringLiteral("No office package"));
            // The price-list workbooks answer the plug-in through their macros.
            app->AllowDocumentMacros = true;
            app->StatusHandling = ovshRaiseException;
            app->OpenApp(ovwsHidden);
            m_app = std::move(app);
            m_createdExcel = !othersConnected;
            m_connected = true;
        });
    }
    if (show)
        ShowExcel();
}

void TExcelObj::Disconnect()
{
    CheckConnection();
    if (!m_connected)
        return;
    CloseWorkbook(false);
    // The office process is the program's, shared with its other documents: an object that
    // started using it lets go of it instead of stopping it.
    if (m_createdExcel)
        Guard(Msg("Error while trying to quit from Microsoft Excel"), [&] { m_app->ReleaseApp(); });
    m_app.reset();
    m_connected = false;
}

void TExcelObj::OpenWorkbook(const QString &path)
{
    CheckConnection();
    Connect(true);
    CloseWorkbook(false);
    const QString wanted = AsciiUpper(path);
    for (TExcelObj *o : AllObjects()) {
        if (o == this || !o->m_workbookOpen || !o->m_ownsWorkbook)
            continue;
        if (AsciiUpper(o->m_fileName) == wanted) {
            m_workbook = o->m_workbook;
            m_ownsWorkbook = false;
            m_workbookOpen = true;
            return;
        }
    }
    IsAlive();
    Guard(Msg("Error while opening a Microsoft Excel file:%b%s", {path}), [&] { m_app->OpenDoc(path); });
    m_workbook = m_app;
    m_ownsWorkbook = true;
    m_fileName = path;
    m_workbookOpen = true;
}

void TExcelObj::NewWorkbook(const QString &templateFile)
{
    CheckConnection();
    Connect(true);
    CloseWorkbook(false);
    Guard(Msg("Error while creating a new Workbook in Microsoft Excel"), [&] { m_app->NewDoc(templateFile); });
    m_workbook = m_app;
    // A workbook made here is this object's to close again.
    m_ownsWorkbook = true;
    m_workbookOpen = true;
}

void TExcelObj::CloseWorkbook(bool save)
{
    CheckConnection();
    if (!m_workbookOpen)
        return;
    if (save)
        SaveWorkbook(m_fileName);
    const QString fileName = m_fileName;
    std::shared_ptr<TOVAbstractOffice> book = std::move(m_workbook);
    m_workbookOpen = false;
    m_fileName.clear();
    if (m_ownsWorkbook)
        Guard(Msg("Error while closing Microsoft Excel Workbook%b(File: %s)", {fileName}),
              [&] { book->CloseDoc(false); });
}

void TExcelObj::SaveWorkbook(const QString &path)
{
    CheckConnection();
    if (!m_connected || !m_workbookOpen)
        throw ExcelError(Msg("Cannot save in Microsoft Excel, because no file is opened."));
    Guard(Msg("Error while trying to save in Microsoft Excel%bFile name: %s", {path}),
          [&] { m_workbook->SaveDoc(path); });
    if (path != m_fileName)
        m_fileName = path;
}

QVariant TExcelObj::RunMacro(const QString &name, const QVariant &arg1, const QVariant &arg2)
{
    CheckConnection();
    if (!m_connected || !m_workbookOpen)
        throw ExcelError(Msg("Cannot run macro in Microsoft Excel, because no file is opened."));
    // The document's own script provider runs the macro, so that of several open workbooks
    // exactly this one answers.
    const QString reference = name.contains(QLatin1Char('.')) ? name : QString::fromLatin1(kMacroModule) + name;
    // Omitted arguments are left off, as a macro that takes fewer would refuse them.
    QVariantList args{arg1, arg2};
    while (!args.isEmpty() && !args.last().isValid())
        args.removeLast();
    QVariant result;
    Guard(Msg("Error while trying to run a macro in Microsoft Excel%bMacro name: %s", {name}),
          [&] { result = m_workbook->CallMacro(reference, args); });
    return result;
}

void TExcelObj::ShowExcel()
{
    CheckConnection();
    if (!m_connected)
        return;
    // Hidden is the office's invisible state: showing it is making it visible; a minimised
    // window is restored. Each failure names its own step.
    TOVWindowState state = ovwsNormal;
    Guard(Msg("Error while setting Microsoft Excel to visible"), [&] {
        state = m_app->GetWindowState();
        if (state == ovwsHidden)
            m_app->SetWindowState(ovwsNormal);
    });
    if (state == ovwsMinimized)
        Guard(Msg("Error while setting window state in Microsoft Excel"), [&] { m_app->SetWindowState(ovwsNormal); });
}

bool TExcelObj::IsSaved()
{
    CheckConnection();
    if (!m_connected || !m_workbookOpen)
        return false;
    bool saved = false;
    Guard(Msg("Error while getting Saved property on Workbook"), [&] { saved = m_workbook->GetDocSaved(); });
    return saved;
}

QString TExcelObj::LastModifier()
{
    CheckConnection();
    if (!m_connected || !m_workbookOpen)
        return QString();
    QString who;
    Guard(Msg("Error while getting WriteReservedBy property on Workbook"), [&] {
        if (TOVDocumentProperties *props = m_workbook->DocProps())
            who = props->GetByIndex(kLastModifierProperty).toString();
    });
    return who;
}

bool TExcelObj::IsAlive()
{
    CheckConnection();
    return true;
}

} // namespace nuxo
