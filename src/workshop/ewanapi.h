#pragma once
// The manufacturer's external workshop program (ewanapi.exe): where it is installed
// for the user, starting it for a vehicle and an application of the manufacturer, and
// reading back the files it writes: a parts list for vouchers, or a job order with
// labour positions and warranty codes for repair orders.
//
// Its files are read as UTF-8, else as Windows-1250. On Linux the program is started
// without a shell, its arguments a list: directly
// when the folder holds a native program, or through the launcher the user set (a
// native wrapper or "wine"). Its files live in the user's private temporary folder.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class Text_File;
class TZButton;

// --- The files, apart from the program -------------------------------------------------

struct TEwanLabourPosition
{
    QString number;      // "01-2345-67"
    QString time;        // "1,5" in the locale's separator; "0" when not a time in tenths
    QString description; // line 7 and, when set, line 8
};

struct TEwanJobOrder
{
    QList<TEwanLabourPosition> positions;
    QString warrantyCode;
    bool manualReview = false;
    // The text id of a header that stopped the reading (0 when none did).
    int headerErrorTextId = 0;
};

// The job order after its first line, up to the end of the file or "#joborder
// complete#"; a header that belongs to another vehicle stops it, the positions read
// before stay.
TEwanJobOrder ParseEwanJobOrder(Text_File &file, const QString &vin, QChar decimalSeparator);

struct TEwanPartsList
{
    QStringList numbers, descriptions, quantities;
};
// The parts list after its first line: number, description and quantity (with a
// decimal point) of every line, missing fields empty.
TEwanPartsList ParseEwanPartsList(Text_File &file);

// The number of an error file's first line: 0 when it is not "ERROR:" or reports 0.
// A number that is not a number raises EConvertError.
int EwanApiErrorNumber(const QByteArray &firstLine);
// The text id of a program error number.
int EwanApiErrorTextId(int number);

struct TEwanApiStart
{
    QString vin, dataSwitch, dataFile, errorFile, application, modeArguments;
    QString userName, password;
    // Mode arguments given one by one (names with blanks stay one argument); when set they
    // stand instead of modeArguments.
    QStringList modeArgumentList;
};
// The program's arguments, one item each; data and error files in the folder given.
QStringList EwanApiArguments(const TEwanApiStart &start, const QString &tempFolder);
// The same as one line, the password shown as asterisks.
QString EwanApiParameterLine(const TEwanApiStart &start, const QString &tempFolder);

// --- The routines ---------------------------------------------------------------------------

// The folder of the program for the user (the per-user setting).
QString EwanApiFolder();
// The command that runs a Windows program here ("wine", a wrapper); empty: the program
// is started directly.
QString EwanApiLauncher();
// Where the program's files go (the user's private temporary folder).
QString EwanApiTempFolder();

// Runs the program; true when it was started. Tests put their own starter in place
// (program, arguments); the previous one is returned.
using TEwanApiStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
TEwanApiStarter SetEwanApiStarter(TEwanApiStarter starter);

bool StartEwanApi(QWidget *parent, const QString &vin, const QString &dataSwitch, const QString &dataFile,
                  const QString &errorFile, const QString &application, const QString &modeArguments);
// The same with the mode arguments one by one.
bool StartEwanApiWithArguments(QWidget *parent, const QString &vin, const QString &errorFile,
                               const QString &application, const QStringList &modeArguments);
bool ReadEwanApiJobOrder(const QString &vin, const QString &jobOrderFile, const QString &errorFile,
                         QStringList &labourNumbers, QStringList &descriptions, QStringList &times,
                         QStringList &labourIds, QStringList &secondDescriptions, QString &warrantyCode,
                         bool &manualReview);
bool ReadEwanApiResult(const QString &partsListFile, const QString &errorFile, QStringList &partNumbers,
                       QStringList &descriptions, QStringList &quantities);
bool WriteJobWarrantyCodes(int jobId, const QString &warrantyCode, bool manualReview);
bool ChooseEwanApiFolder(const QString &currentFolder);

class Tewanapi_path_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tewanapi_path_frm(QWidget *owner = nullptr);
    QLineEdit *eInputFileDir = nullptr;
    TZButton *bInputFileDir = nullptr, *bOk = nullptr, *bCancel = nullptr;
    // The folder as stored: checked, one trailing separator removed.
    QString Folder;
    void bOkClick();
};
