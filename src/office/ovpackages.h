#pragma once
// The office packages of the package list, in their fixed order: Microsoft Office
// (0; automation of Word and Excel exists only on Windows, so it reports itself not
// installed), OpenOffice (1; LibreOffice run headless through UNO, when the UNO back
// end is built in and soffice is found) and the workbook file (2).

#include "office/ovapi.h"

#include <functional>

class TMSPackage : public TOVPackage
{
public:
    bool IsInstalled() override { return false; }
    QString GetName() override { return QStringLiteral("Microsoft Office"); }
    TOVOfficeKind GetKind() override { return ovMicrosoftOffice; }
    bool IsSpreadSheetInstalled() override { return false; }
    bool IsWordProcessorInstalled() override { return false; }
    QString NotInstalledReason() override;
    TOVSpreadSheet *NewSpreadSheet() override;
    TOVWordProcessor *NewWordProcessor() override;
};

class TOOPackage : public TOVPackage
{
public:
    struct BackEnd
    {
        std::function<TOVSpreadSheet *()> newSpreadSheet;
        std::function<TOVWordProcessor *()> newWordProcessor;
        // Why the back end cannot be used on this machine although it is built in (its
        // module file is not installed); empty when it can. Unset: it always can.
        std::function<QString()> missing;
    };
    // Filled by the UNO back end's registration when it is built in.
    static void SetBackEnd(const BackEnd &backEnd);
    static bool HasBackEnd();
    // The soffice program: QIRO_SOFFICE, else soffice on the PATH, else the Debian
    // location; empty when none exists.
    static QString ProgramPath();

    bool IsInstalled() override;
    QString GetName() override { return QStringLiteral("OpenOffice.org"); }
    TOVOfficeKind GetKind() override { return ovOpenOffice; }
    bool IsSpreadSheetInstalled() override { return IsInstalled(); }
    bool IsWordProcessorInstalled() override { return IsInstalled(); }
    QString NotInstalledReason() override;
    TOVSpreadSheet *NewSpreadSheet() override;
    TOVWordProcessor *NewWordProcessor() override;
};

// The binary Excel format (BIFF8, the extension "xls") is written by LibreOffice only:
// whether it is installed here (its back end built in and registered, soffice found).
bool CanWriteXlsWorkbooks();
// Writes the workbook file `source` (XLSX) again as `target` in the binary Excel format
// through LibreOffice, headless in its private profile; the target is replaced only
// when complete. Raises EOVOfficeError where LibreOffice is not installed or fails.
void ConvertWorkbookToXls(const QString &source, const QString &target);
