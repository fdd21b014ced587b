/*
 * Asks the user for a file name, writes the grid as UTF-8 text to that file and passes the name to
 * the open hook, if one is set. An existing file is emptied on opening. The view is not checked
 * for null, so the caller must supply one.
 */
#include "shell/gridtabexport.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/sheetwriter.h"

#include <QFile>
#include <QFileDialog>

bool ExportGridTabText(QWidget *owner, TZcxGridDBTableView *view)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(GetLangText(-10330, QStringLiteral("TEXT files (*.txt)")));
    // Cancelling returns without a message; a file that cannot be opened is reported below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString fileName = dialog.selectedFiles().constFirst();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        AppMessageDlg(QStringLiteral("The file %1 cannot be written.").arg(fileName), mtError, mbOK);
        return false;
    }
    file.write(qiro::grid::SheetClipboardText(view->SheetOf(false), true).toUtf8() + "\r\n");
    // Closing flushes the buffered text, so the program started by the hook finds the complete
    // file.
    file.close();
    if (GridOpenFileHook())
        GridOpenFileHook()(fileName);
    return true;
}
