#pragma once
// The entry points of the office module (libqiro_office_uno.so), looked up by name by
// the program (office/libreofficeloader.cpp); the declarations keep both sides' types
// in step.

#include <QtGlobal>

class TOVSpreadSheet;
class TOVWordProcessor;

#define QIRO_OFFICE_UNO_MODULE "qiro_office_uno"

extern "C" {
TOVSpreadSheet *QiroLibreOfficeNewSpreadSheet();
TOVWordProcessor *QiroLibreOfficeNewWordProcessor();
void QiroLibreOfficeStop();
qint64 QiroLibreOfficeProcessId();
void QiroLibreOfficeSetCallTimeout(int seconds);
}
