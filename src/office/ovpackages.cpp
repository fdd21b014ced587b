/*
 * Decides which office packages can make documents on this machine and writes binary Excel files
 * through LibreOffice. SetBackEnd stores a set of factory functions in one shared static, and the
 * OpenOffice package counts as installed only when that back end, its module and the soffice
 * program are all present. The xls functions search the package list for that package, so
 * RegisterOfficePackages has to run before them. A missing program is reported by EOVOfficeError,
 * with 1002 for spreadsheets and 1003 for word processors.
 */
#include "office/ovpackages.h"

#include "office/ovworkbook.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

TOOPackage::BackEnd &ovPackagesBackEnd()
{
    static TOOPackage::BackEnd backEnd;
    return backEnd;
}

} // namespace

QString TMSPackage::NotInstalledReason()
{
    return QStringLiteral("Microsoft Office automation (COM) exists only on Windows.");
}

TOVSpreadSheet *TMSPackage::NewSpreadSheet()
{
    throw EOVOfficeError(1002, QStringLiteral("No SpreadSheet program installed."));
}

TOVWordProcessor *TMSPackage::NewWordProcessor()
{
    throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
}

void TOOPackage::SetBackEnd(const BackEnd &backEnd)
{
    ovPackagesBackEnd() = backEnd;
}

bool TOOPackage::HasBackEnd()
{
    return bool(ovPackagesBackEnd().newSpreadSheet);
}

// A configured path is final: when QIRO_SOFFICE names something that is not executable the result
// is empty, and neither the PATH nor the fixed location is tried.
QString TOOPackage::ProgramPath()
{
    const QString configured = qEnvironmentVariable("QIRO_SOFFICE");
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable() ? configured : QString();
    QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty() && QFileInfo(QStringLiteral("/usr/lib/libreoffice/program/soffice")).isExecutable())
        found = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return found;
}

namespace {

QString ovBackEndMissing()
{
    const auto &missing = ovPackagesBackEnd().missing;
    return missing ? missing() : QString();
}

} // namespace

bool TOOPackage::IsInstalled()
{
    return HasBackEnd() && ovBackEndMissing().isEmpty() && !ProgramPath().isEmpty();
}

QString TOOPackage::NotInstalledReason()
{
    if (!HasBackEnd())
        return QStringLiteral("This build has no LibreOffice (UNO) back end.");
    if (const QString missing = ovBackEndMissing(); !missing.isEmpty())
        return missing;
    if (ProgramPath().isEmpty())
        return QStringLiteral("LibreOffice (soffice) is not installed.");
    return {};
}

TOVSpreadSheet *TOOPackage::NewSpreadSheet()
{
    if (!IsInstalled())
        throw EOVOfficeError(1002, QStringLiteral("No SpreadSheet program installed."));
    return ovPackagesBackEnd().newSpreadSheet();
}

TOVWordProcessor *TOOPackage::NewWordProcessor()
{
    // HasBackEnd looks at the spreadsheet factory alone, so the word processor factory needs its
    // own test; calling an empty std::function would throw bad_function_call.
    if (!IsInstalled() || !ovPackagesBackEnd().newWordProcessor)
        throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
    return ovPackagesBackEnd().newWordProcessor();
}

// Braced initialisers run left to right, which fixes the order of the packages; a second call
// finds the static already built and creates nothing.
void RegisterOfficePackages()
{
    // Never freed: the list lives as long as the process. The array keeps them
    // reachable to the end (the list itself is a static that goes first).
    static TOVPackage *const packages[] = {new TMSPackage(), new TOOPackage(), new TWorkbookPackage()};
    (void)packages;
}

namespace {

// The OpenOffice package, null before the packages are registered.
TOVPackage *ovLibreOfficePackage()
{
    for (TOVPackage *package : TOVPackageList::Instance().Items())
        if (package->GetKind() == ovOpenOffice)
            return package;
    return nullptr;
}

} // namespace

bool CanWriteXlsWorkbooks()
{
    TOVPackage *package = ovLibreOfficePackage();
    return package && package->IsSpreadSheetInstalled();
}

void ConvertWorkbookToXls(const QString &source, const QString &target)
{
    TOVPackage *package = ovLibreOfficePackage();
    if (!package || !package->IsSpreadSheetInstalled())
        throw EOVOfficeError(1002, package ? package->NotInstalledReason()
                                           : QStringLiteral("LibreOffice (soffice) is not installed."));
    // The caller owns the new spreadsheet; the unique_ptr deletes it on every way out, also when
    // OpenDoc throws.
    std::unique_ptr<TOVSpreadSheet> calc(package->NewSpreadSheet());
    calc->OpenDoc(source);
    // The file's suffix picks the office's filter: "xls" is the binary Excel format.
    try {
        calc->SaveDoc(target);
    } catch (...) {
        // An exception from CloseDoc must not replace the one from SaveDoc; once the inner handler
        // ends, the bare throw below passes on the SaveDoc exception again.
        try {
            calc->CloseDoc(false);
        } catch (const std::exception &) {
            // The store's failure is the one to tell.
        }
        throw;
    }
    calc->CloseDoc(false);
}
