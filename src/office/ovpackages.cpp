#include "office/ovpackages.h"

#include "office/ovworkbook.h"

#include <QFileInfo>
#include <QStandardPaths>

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

bool TOOPackage::IsInstalled()
{
    return HasBackEnd() && !ProgramPath().isEmpty();
}

QString TOOPackage::NotInstalledReason()
{
    if (!HasBackEnd())
        return QStringLiteral("This build has no LibreOffice (UNO) back end.");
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
    if (!IsInstalled() || !ovPackagesBackEnd().newWordProcessor)
        throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
    return ovPackagesBackEnd().newWordProcessor();
}

void RegisterOfficePackages()
{
    // Never freed: the list lives as long as the process. The array keeps them
    // reachable to the end (the list itself is a static that goes first).
    static TOVPackage *const packages[] = {new TMSPackage(), new TOOPackage(), new TWorkbookPackage()};
    (void)packages;
}
