#pragma once
// The editor of one file format definition ("Export-Import fájl formátum").

#include <QString>

class QWidget;

// Mode 0 creates, 1 modifies, 2 shows. True when the user confirmed and the definition was
// stored; the code and the stored version come back.
bool EditFileFormat(QWidget *owner, const QString &processType, const QString &code, int version, int mode,
                    QString &newCode, int &newVersion);
