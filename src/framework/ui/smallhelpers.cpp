/*
 * Holds independent helpers for windows: message and detail dialogs, lenient number parsing and
 * printer queries. The printer functions reach the printers module through printersFunction, which
 * looks a function up by name and throws when that fails. GetPrinterList turns this failure into
 * an empty list and a stored reason that PrintModuleProblem returns, while GetPrinterInfo lets it
 * reach the caller. The stop flag and the stored reason are process-wide, the first atomic and the
 * second under a mutex.
 */
#include "framework/ui/smallhelpers.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "base/programmodule.h"
#include "framework/sessionvalues.h"
#include "framework/ui/printersmodule.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Declared in the .cpp, so code that includes just the header catches it through its base,
// Exception.
QIRO_DECLARE_EXCEPTION(EPrinterError, Exception)

Tmixed_log_show_frm::Tmixed_log_show_frm(QWidget *parent) : TZForm(parent)
{
    setObjectName(QStringLiteral("mixed_log_show_frm"));
    setWindowTitle(QStringLiteral("Napló adatai"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Adds one labelled read-only edit to the form and returns it. The label goes through fromUtf8
    // because it has accented letters; the object name is plain ASCII.
    auto field = [this, form](const char *name, const char *label) {
        auto *edit = new TZEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    ebx_datatable = field("ebx_datatable", "Adattábla");
    de_date = field("de_date", "Dátum");
    de_date->setEnabled(false);
    ebx_user = field("ebx_user", "Ügyintéző");
    ebx_history_type = field("ebx_history_type", "Napló típus");
    e_computer = field("e_computer", "Számítógép név");
    e_ipaddress = field("e_ipaddress", "IP cím");
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    auto *memoLabel = new QLabel(QStringLiteral("Megjegy&zés"), this);
    memoLabel->setBuddy(memo);
    form->addRow(memoLabel, memo);
    layout->addLayout(form);
    auto *ok = new QPushButton(QStringLiteral("&Rendben"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void ShowMixedLogEntry(const QString &tableName, const QString &userName, const QString &logType,
                       const QDateTime &dateTime, const QString &ipAddress, const QString &computerName,
                       const QString &changeText)
{
    // The form lives on the stack and exec blocks until it is closed, so the texts must be set
    // before that call.
    Tmixed_log_show_frm form(QApplication::activeWindow());
    form.ebx_datatable->setText(tableName);
    form.de_date->setText(qiro::ShortDateTimeText(dateTime));
    form.ebx_user->setText(userName);
    form.ebx_history_type->setText(logType);
    form.e_computer->setText(computerName);
    form.e_ipaddress->setText(ipAddress);
    form.memo->setPlainText(changeText);
    form.exec();
}

bool SelectFolderDialog(QString &folder)
{
    const QString caption = qiro::CurrentSessionValues()->DbLangText(1003492, QString());
    // The test for an empty folder is needed because QDir of an empty path means the current
    // directory, which exists. A missing folder also falls back to an empty start path.
    const QString start = QDir(folder).exists() && !folder.isEmpty() ? folder : QString();
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
    // An empty result means the user cancelled; folder then keeps its value.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

double SafeStrToFloat(const QString &text)
{
    bool ok = false;
    // The C locale keeps the user's regional settings out of the parse: " 2.5 " gives 2.5
    // everywhere, and "abc" gives 0. A caller cannot tell a failed parse from a real 0.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

int SafeStrToInt(const QString &text)
{
    bool ok = false;
    // The fixed base 10 reads "010" as 10 rather than as octal. "3.7" and numbers outside the
    // range of int fail and give 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

std::atomic<bool> &qiro::EdifactStopFlag()
{
    // A function-local static is created on first use, which C++ makes thread-safe; every caller
    // gets the same flag.
    static std::atomic<bool> flag{false};
    return flag;
}

TFormMessage::TFormMessage(QWidget *parent) : TZForm(parent)
{
    setObjectName(QStringLiteral("FormMessage"));
    setWindowTitle(QStringLiteral("Üzenet"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Alkönyvtár átvizsgálás"), this), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Kérem várjon !"), this), 0, Qt::AlignHCenter);
    CancelButton = new QPushButton(QStringLiteral("Megszakítás"), this);
    CancelButton->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        // Set before the window closes. The flag outlives the window, so a reader that looks later
        // still sees the request.
        qiro::EdifactStopFlag() = true;
        close();
    });
}

namespace {
// A function of the printers module; EPrinterError when the module cannot be opened.
void *printersFunction(const char *function)
{
    QString error;
    // Returned untyped: each caller casts it to the function type that belongs to the name it
    // asked for, and a mismatch would not be noticed by the compiler.
    void *found = ProgramModuleFunction(QStringLiteral(QIRO_PRINTERS_MODULE), function, &error);
    if (!found)
        throw EPrinterError(error);
    return found;
}

QStringList printerNames(QString *defaultName)
{
    QStringList names;
    // Stands in when the caller does not want the default printer, so the module is always given a
    // valid pointer.
    QString fallback;
    const auto listPrinters = reinterpret_cast<TZListPrinters>(printersFunction(QIRO_LIST_PRINTERS));
    listPrinters(&names, defaultName ? defaultName : &fallback);
    return names;
}
} // namespace

namespace {
// Why the printers module could not be opened, once it was tried; guarded: prints are
// prepared on worker threads too.
QMutex g_printModuleMutex;
// Written by GetPrinterList and read by PrintModuleProblem, both while holding the mutex above.
QString g_printModuleProblem;
} // namespace

void GetPrinterList(QStringList &list, int &defaultIndex)
{
    QString defaultName;
    try {
        list = printerNames(&defaultName);
    } catch (const EPrinterError &e) {
        // Without its printers module the program works on without printing: the login
        // sends an empty printer list, and the prints say why.
        list.clear();
        defaultIndex = -1;
        Q_UNUSED(e)
        QMutexLocker lock(&g_printModuleMutex);
        g_printModuleProblem =
            GetLangText(9521735, QStringLiteral("A nyomtatási modul (%1) nem tölthető be: a program nyomtatás nélkül "
                                                "működik."))
                .arg(QStringLiteral("lib" QIRO_PRINTERS_MODULE ".so"));
        return;
    }
    // A default name that is missing from the list also gives -1, since indexOf returns that for
    // no match.
    defaultIndex = defaultName.isEmpty() ? -1 : list.indexOf(defaultName);
}

QString PrintModuleProblem()
{
    // The lock is held while the return value is copied, so the caller owns a text that a later
    // write does not touch.
    QMutexLocker lock(&g_printModuleMutex);
    return g_printModuleProblem;
}

// Returns a reference, so the same function reads the setting and changes it:
// PdfFilePrinterOffered() = false switches it off for the whole process.
bool &PdfFilePrinterOffered()
{
    static bool offered = true;
    return offered;
}

void StripPrinterPort(QString &printerName)
{
    Q_UNUSED(printerName);
}

// Looks the printer up by its position in a freshly fetched list, so an index taken earlier fits
// only while the list has not changed. The output arguments are written after the last possible
// throw and keep their values on failure. Failure is told by exceptions; a return is always true.
bool GetPrinterInfo(int printerIndex, QString &printerName, QString &driverName, quint32 &status,
                    QString &comment, QString &location, QString &portName)
{
    const QStringList names = printerNames(nullptr);
    if (printerIndex < 0 || printerIndex >= names.size())
        throw EPrinterError(QStringLiteral("Printer selected is not valid"));
    QString name = names[printerIndex];
    StripPrinterPort(name);
    TZPrinterDescription info;
    if (!reinterpret_cast<TZDescribePrinter>(printersFunction(QIRO_DESCRIBE_PRINTER))(name, &info))
        throw EPrinterError(QStringLiteral("The printer %1 cannot be opened").arg(name));
    printerName = info.name;
    driverName = info.makeAndModel;
    comment = info.description;
    location = info.location;
    portName.clear();
    // Translates the module's state into the status bits that PrinterStatusText and
    // PrinterTakesJobs read. An active printer still takes jobs, while an aborted or failed one
    // does not.
    switch (info.state) {
    case TZPrinterState::Active:
        status = PrinterStatusPrinting;
        break;
    case TZPrinterState::Aborted:
        status = PrinterStatusPaused;
        break;
    case TZPrinterState::Error:
        status = 0x2; // error
        break;
    case TZPrinterState::Idle:
        status = 0;
        break;
    }
    return true;
}

QString PrinterStatusText(quint32 status, const QString &reason)
{
    // The position in this table is the bit number in the status, so entries must keep their
    // order: the 11th, "Nyomtat", belongs to bit 10, which is PrinterStatusPrinting (0x400).
    static const struct
    {
        int id;
        const char *text;
    } names[] = {{9521701, "Szüneteltetve"},
                 {9521702, "Hiba"},
                 {9521703, "Törlés alatt"},
                 {9521704, "Papírelakadás"},
                 {9521705, "Kifogyott a papír"},
                 {9521706, "Kézi adagolás"},
                 {9521707, "Papírhiba"},
                 {9521708, "Nem elérhető"},
                 {9521709, "Adatátvitel"},
                 {9521710, "Foglalt"},
                 {9521711, "Nyomtat"},
                 {9521712, "Megtelt a kimeneti tálca"},
                 {9521713, "Nem fogad nyomtatási feladatot"},
                 {9521714, "Várakozik"},
                 {9521715, "Feldolgozás"},
                 {9521716, "Indul"},
                 {9521717, "Bemelegszik"},
                 {9521718, "Kevés a festék"},
                 {9521719, "Kifogyott a festék"},
                 {9521720, "Az oldal nem nyomtatható"},
                 {9521721, "Beavatkozás szükséges"},
                 {9521722, "Elfogyott a memória"},
                 {9521723, "Nyitva az ajtó"},
                 {9521724, "Ismeretlen állapot"}};
    QStringList set;
    if (status == 0)
        set.append(GetLangText(2204959, QStringLiteral("Kész")));
    // The bound equals the number of table entries; higher bits are ignored. With the built-in
    // texts, status 0x401 has bits 0 and 10 set and gives "Szüneteltetve, Nyomtat".
    for (int bit = 0; bit < 24; ++bit)
        if (status & (1u << bit))
            set.append(GetLangText(names[bit].id, QString::fromUtf8(names[bit].text)));
    QString text = set.join(QStringLiteral(", "));
    // The text can be empty here when just bits above the table are set; the reason then stands
    // without a leading blank.
    if (!reason.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + reason + QLatin1Char(')');
    return text;
}

bool PrinterTakesJobs(quint32 status)
{
    // Bits that mean work in progress. Once they are masked out, anything left blocks printing:
    // 0x400 leaves 0 and gives true, 0x401 leaves the paused bit and gives false.
    constexpr quint32 busy =
        PrinterStatusIoActive | PrinterStatusBusy | PrinterStatusPrinting | PrinterStatusWaiting | PrinterStatusProcessing;
    return (status & ~busy) == 0;
}

void ShowActionError(const Exception &e)
{
    // An empty text means the error was not a refusal by a server rule.
    if (const QString words = TZAppEventsList::ServerRefusalOf(e); !words.isEmpty())
        AppMessageDlg(words, mtWarning, mbOK);
    else
        AppMessageDlg(e.Message(), mtError, mbOK);
}
