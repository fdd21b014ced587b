/*
 * Finds the live version of a file format by its code and opens the import start window with it,
 * or warns and stops when there is none.
 */
#include "parts/store/vouchers/miscmoveimport.h"

#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"

#include <QApplication>
#include <QVariantMap>

using namespace qiro::masterdata;

int LiveFileFormatVersion(const QString &formatCode)
{
    return RegisterQueryRow(QStringLiteral("select file_format_version from file_format_head where "
                                           "format_head_id = :file_format and deleted is null"),
                            {{QStringLiteral("file_format"), formatCode}})
        .value(QStringLiteral("FILE_FORMAT_VERSION"))
        .toInt();
}

void StartImportByFormatCode(const QString &formatCode, QWidget *owner)
{
    const int version = LiveFileFormatVersion(formatCode);
    // A format without a live row, a null version and a version that is no number all arrive here
    // as 0, because toInt gives 0 for each, so one test covers them.
    if (version <= 0) {
        AppMessageDlg(QStringLiteral("Import formátum nem található!"), mtWarning, mbOK);
        return;
    }
    TFileFormatStart start;
    start.owner = owner ? owner : QApplication::activeWindow();
    start.formatCode = formatCode;
    start.formatVersion = version;
    TPartsServices::ShowFileFormatStart(start);
}
