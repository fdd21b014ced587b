/*
 * Lets the user choose a CSV file and writes the language data to it; a name typed without an
 * extension gets .csv, and a cancelled dialog writes nothing.
 */
#include "framework/ui/languageui.h"

#include "base/langtext.h"
#include "language/langutils.h"

#include <QApplication>
#include <QFileDialog>

void SaveLanguageFileAs()
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Comma separated files (*.csv *.CSV)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(GetLanguageFilePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveLanguageFile(dialog.selectedFiles().constFirst());
}
