/*
 * Loads the settlement import library from the program's folder, runs its entry with the
 * application and four callbacks, then unloads it. While the entry runs, control comes back
 * through QeltChooseTitle, which lets the user choose a booking title, and QeltRegisterSettlement,
 * which hands one settlement to Tdata_mod; the other two callbacks do nothing. Texts cross as
 * UTF-8 char pointers, and the code handed out lives in one static buffer that is emptied after
 * the unload.
 */
#include "finance/letters/importplugin.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/registers/invbookingcode.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The code text callback 1 hands back lives here until the next callback.
QByteArray &ipCodeBuffer()
{
    static QByteArray buffer;
    return buffer;
}

void ipNothing() {}

// Only the first ten characters count, so "2024-05-17T08:30" and "2024.05.17" both give 17 May
// 2024; null or unreadable text gives an invalid date.
QDate ipDate(const char *text)
{
    const QString s = QString::fromUtf8(text ? text : "").trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("yyyy.MM.dd"));
    return d;
}

QString ipText(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

} // namespace

QString ImportPluginFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("QELT.DLL");
#else
    return QStringLiteral("libqelt.so");
#endif
}

std::function<QString()> &ImportPluginFolder()
{
    // The lambda puts off applicationDirPath until the folder is asked for, when the application
    // object exists.
    static std::function<QString()> folder = [] { return QCoreApplication::applicationDirPath(); };
    return folder;
}

int QeltChooseTitle(int currentId, int category, int itemFilter, const char **code, int last)
{
    QString text = code && *code ? QString::fromUtf8(*code) : QString();
    const int chosen = ChooseInvBookingCode(currentId, category, itemFilter, last, text, true, true, false);
    // One buffer serves all calls, so the pointer from the previous call must not be used from
    // here on.
    ipCodeBuffer() = text.toUtf8();
    if (code)
        *code = ipCodeBuffer().constData();
    // A result of 0 or less keeps the current title: with currentId 12 and chosen 0 the library
    // gets 12.
    return chosen > 0 ? chosen : currentId;
}

int QeltRegisterSettlement(const char *documentNumber, const char *memo, const char *side, int *result,
                           const char *memo2, int remove, const char *settlementDate, int bookingTitle,
                           int customerId, const char *documentDate, double amount)
{
    // The shell's registration of an outside settlement (KOMPENZAL_EXC).
    int code = 0;
    // Without a Tdata_mod instance nothing is registered: the return value is 0 and so is *result.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ok = dm && dm->RegisterCompensation(ipText(documentNumber), ipText(memo), ipText(side), amount,
                                                   ipDate(documentDate), QString::number(customerId),
                                                   QString::number(bookingTitle), ipDate(settlementDate), remove != 0,
                                                   ipText(memo2), code);
    if (result)
        *result = code;
    return ok ? 1 : 0;
}

void InitImportPlugin()
{
    const QString path = QDir(ImportPluginFolder()()).filePath(ImportPluginFileName());
    if (!QFileInfo::exists(path)) {
        AppMessageDlg(FormatB(QStringLiteral("Az importáláshoz szükséges %b%b %1 %b%b nem található a(z) %b%b")
                                  .arg(ImportPluginFileName())) +
                          FormatB(QStringLiteral("%1%b%b -vel azonos könyvtárban.")
                                      .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())),
                      mtWarning, mbOK);
        return;
    }
    QLibrary library(path);
    if (!library.load())
        return;
    const auto entry = reinterpret_cast<TQeltInit>(library.resolve("qelt_init"));
    if (entry)
        entry(qApp, &QeltChooseTitle, &QeltRegisterSettlement, &ipNothing, &ipNothing);
    // The library has finished its work when its entry returns.
    library.unload();
    // Comes after the entry has returned, because until then the library may still read the code
    // through its pointer.
    ipCodeBuffer().clear();
}
