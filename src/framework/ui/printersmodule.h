#pragma once
// What the printers module (libqiro_printers.so, see print/) and the program share: the
// printer queries of GetPrinterList and GetPrinterInfo (smallhelpers.h), which need Qt's
// print support library. As a module, that library is loaded with the first query
// instead of at every start, before the login dialog. Plain Qt types only.

#include <QString>
#include <QStringList>

// A printer's state as the print system tells it.
enum class TZPrinterState
{
    Idle,
    Active,
    Aborted,
    Error,
};

struct TZPrinterDescription
{
    QString name;
    QString makeAndModel;
    QString description;
    QString location;
    TZPrinterState state = TZPrinterState::Idle;
};

// The installed printers' names and the default printer's name (empty without one).
using TZListPrinters = void (*)(QStringList *names, QString *defaultName);
// The printer of that name; false when the print system does not know it.
using TZDescribePrinter = bool (*)(const QString &name, TZPrinterDescription *description);
#define QIRO_PRINTERS_MODULE "qiro_printers"
#define QIRO_LIST_PRINTERS "QiroListPrinters"
#define QIRO_DESCRIBE_PRINTER "QiroDescribePrinter"
