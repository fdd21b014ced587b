// The program's side of the LibreOffice back end: the functions of uno/libreoffice.h,
// which open the office module on first use and call into it. Registering the back end
// at start opens nothing; the UNO libraries load with the first LibreOffice document.

// Built with the back end only (QIRO_HAVE_LIBREOFFICE).
#ifdef QIRO_HAVE_LIBREOFFICE

#include "office/uno/libreoffice.h"

#include "base/programmodule.h"
#include "office/ovbase.h"
#include "office/ovpackages.h"
#include "office/uno/libreofficemodule.h"

#include <atomic>

namespace {

std::atomic<bool> &loModuleOpened()
{
    static std::atomic<bool> opened{false};
    return opened;
}

// The module's function `name`; a missing module is an office error naming it.
template <typename Function>
Function *loModuleFunction(const char *name, int errorCode, const QString &module = QStringLiteral(QIRO_OFFICE_UNO_MODULE))
{
    QString error;
    auto *found = reinterpret_cast<Function *>(ProgramModuleFunction(module, name, &error));
    if (!found)
        throw EOVOfficeError(errorCode, QStringLiteral("LibreOffice cannot be used: %1").arg(error));
    loModuleOpened() = true;
    return found;
}

} // namespace

TOOPackage::BackEnd LibreOfficeBackEnd(const QString &moduleName)
{
    TOOPackage::BackEnd backEnd;
    backEnd.newSpreadSheet = [moduleName] {
        return loModuleFunction<decltype(QiroLibreOfficeNewSpreadSheet)>("QiroLibreOfficeNewSpreadSheet", 1002,
                                                                         moduleName)();
    };
    backEnd.newWordProcessor = [moduleName] {
        return loModuleFunction<decltype(QiroLibreOfficeNewWordProcessor)>("QiroLibreOfficeNewWordProcessor", 1003,
                                                                           moduleName)();
    };
    // An installation without the office module has LibreOffice as little as one
    // without soffice: the choices that need it fall back as there.
    backEnd.missing = [moduleName] {
        QString tried;
        if (ProgramModulePresent(moduleName, &tried))
            return QString();
        return QStringLiteral("The LibreOffice module lib%1.so is not installed (%2).").arg(moduleName, tried);
    };
    return backEnd;
}

void RegisterLibreOfficeBackEnd()
{
    TOOPackage::SetBackEnd(LibreOfficeBackEnd(QStringLiteral(QIRO_OFFICE_UNO_MODULE)));
}

void StopLibreOffice()
{
    // Without the module no soffice was started.
    if (loModuleOpened())
        loModuleFunction<decltype(QiroLibreOfficeStop)>("QiroLibreOfficeStop", 1002)();
}

qint64 LibreOfficeProcessId()
{
    return loModuleOpened()
               ? loModuleFunction<decltype(QiroLibreOfficeProcessId)>("QiroLibreOfficeProcessId", 1002)()
               : 0;
}

void SetLibreOfficeCallTimeout(int seconds)
{
    loModuleFunction<decltype(QiroLibreOfficeSetCallTimeout)>("QiroLibreOfficeSetCallTimeout", 1002)(seconds);
}

#endif // QIRO_HAVE_LIBREOFFICE
