#pragma once
// Small routines other areas call: what a failed action tells, the details window of one
// change-log entry, the folder chooser of the import and export windows, two number parsers
// that never fail, the wait window of a folder scan with its cancel button, and the printer
// queries of the printer-choice windows.

#include "controls/zform.h"

#include <QStringList>
#include <atomic>

class QDateTime;
class QPlainTextEdit;
class TZEdit;

// The change-log entry's details, shown modally ("Napló adatai").
class Tmixed_log_show_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmixed_log_show_frm(QWidget *parent = nullptr);
    TZEdit *ebx_datatable;
    TZEdit *de_date;
    TZEdit *ebx_user;
    TZEdit *ebx_history_type;
    TZEdit *e_computer;
    TZEdit *e_ipaddress;
    QPlainTextEdit *memo;
};

void ShowMixedLogEntry(const QString &tableName, const QString &userName, const QString &logType,
                       const QDateTime &dateTime, const QString &ipAddress, const QString &computerName,
                       const QString &changeText);

// The folder chooser captioned with text 1003492; true and the folder set when the
// user confirms, otherwise the folder unchanged.
bool SelectFolderDialog(QString &folder);

// What an action that failed tells its user: a refusal by one of the server's rules in the
// server's words as a warning, any other error with its message as an error.
class Exception;
void ShowActionError(const Exception &e);

// "." is the decimal separator whatever the settings; text that does not parse gives 0.
double SafeStrToFloat(const QString &text);
int SafeStrToInt(const QString &text);

namespace qiro {
// The process-wide stop flag of the EDIFACT processing (its readers check it).
std::atomic<bool> &EdifactStopFlag();
} // namespace qiro

// "Alkönyvtár átvizsgálás", "Kérem várjon !" and the cancel button "Megszakítás",
// which sets the EDIFACT stop flag and closes the window.
class TFormMessage : public TZForm
{
    Q_OBJECT
public:
    explicit TFormMessage(QWidget *parent = nullptr);
    QPushButton *CancelButton;
};

// The installed printers (the list is cleared first); defaultIndex is the default
// printer's index, -1 without one.
// Without the printers module the list is empty and PrintModuleProblem() says why.
void GetPrinterList(QStringList &list, int &defaultIndex);
// Why this program cannot print (its printers module cannot be opened), in the user's
// language; empty while it can, or before a printer list was asked for.
QString PrintModuleProblem();
// Whether a workstation without printers prints to a PDF file the user names (on unless
// switched off: a window test that prints without naming a file has nobody to ask).
bool &PdfFilePrinterOffered();
// Printer names carry no port on this platform: the name stays as it is.
void StripPrinterPort(QString &printerName);
// The printer at the index of GetPrinterList; raises EPrinterError for an index
// without a printer.
bool GetPrinterInfo(int printerIndex, QString &printerName, QString &driverName, quint32 &status,
                    QString &comment, QString &location, QString &portName);
// The spooler status bits a printer's state is told in (TPrinterDetails::status).
enum : quint32 {
    PrinterStatusPaused = 0x1,
    PrinterStatusPaperJam = 0x8,
    PrinterStatusPaperOut = 0x10,
    PrinterStatusOffline = 0x80,
    PrinterStatusIoActive = 0x100,
    PrinterStatusBusy = 0x200,
    PrinterStatusPrinting = 0x400,
    PrinterStatusNotAvailable = 0x1000,
    PrinterStatusWaiting = 0x2000,
    PrinterStatusProcessing = 0x4000,
    PrinterStatusNoToner = 0x40000,
    PrinterStatusDoorOpen = 0x400000,
};
// "Kész" for 0, else the set status flags in words joined by ", ", followed by the
// printer's own reason in parentheses when it gave one.
QString PrinterStatusText(quint32 status, const QString &reason = QString());
// Whether a print sent now is printed in its turn: the printer is ready or only busy
// with other jobs.
bool PrinterTakesJobs(quint32 status);
