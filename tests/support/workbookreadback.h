#pragma once
// A workbook the program exported, read back cell by cell: an XLSX file as it is, a file in
// the binary Excel format (.xls) converted to XLSX by LibreOffice first, through the
// office layer (headless, in its private profile). Header only: a test target that
// includes it links the office library and libzip.

#include "office/ovapi.h"
#include "xlsxread.h"

#include <QTemporaryDir>

#include <memory>

namespace qiro::test {

inline QList<QList<XlsxCell>> readWorkbookCells(const QString &file)
{
    if (!file.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return readXlsxCells(file);
    QTemporaryDir dir;
    const QString back = dir.filePath(QStringLiteral("back.xlsx"));
    std::unique_ptr<TOVSpreadSheet> calc(TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice));
    calc->OpenDoc(file);
    calc->SaveDoc(back);
    calc->CloseDoc(false);
    return readXlsxCells(back);
}

} // namespace qiro::test
