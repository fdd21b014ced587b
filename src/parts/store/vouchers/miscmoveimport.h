#pragma once
// The import of a configurable file format started by the format's code (the suppliers'
// electronic documents from the menu, the billing data of a receipt without a bill).

#include <QString>

class QWidget;

// Opens the import start of the format's live version; a format without one is told.
void StartImportByFormatCode(const QString &formatCode, QWidget *owner = nullptr);

// The live version of a stored file format by its code; 0 when it has none.
int LiveFileFormatVersion(const QString &formatCode);
