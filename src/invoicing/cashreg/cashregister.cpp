/*
 * Drives a fiscal cash register over the channel that the system parameter for the device type
 * selects. Types 1, 3, 4 and 6 exchange command files with a device program, type 2 calls a vendor
 * library, and types 7 and 8 are served by server calls. One driver object is shared by the
 * program; EnsureCashRegister or InitCashRegister creates it and SelectCashDesk prepares it. An
 * exchange is BeginCommand, then the commands, then ExecuteCommands, then reading the answer where
 * there is one, then EndCommand. CheckReadyForSale runs such an exchange itself, so it must not be
 * called in the middle of another.
 */
#include "invoicing/cashreg/cashregister.h"

#include "base/cp1250.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shellmessages_p.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <cstring>

namespace {

// Returns a reference to the owning pointer, so the functions at the end of the file can replace
// or drop the driver through it. It is created on first use and starts empty.
std::unique_ptr<Tcash_machine_FM40> &crGlobal()
{
    static std::unique_ptr<Tcash_machine_FM40> driver;
    return driver;
}

// Through the global data when the program has one, else as a plain message box: a
// driver message must never be lost.
void crMessage(const QString &text)
{
    qiro::detail::ShowShellMessage(text);
}

// Can be null, so the helpers below test it and fall back to an empty text or 0.
Tdata_mod *crDm()
{
    return Tdata_mod::Instance();
}

QString crSysText(const char *code)
{
    // Trimmed, so a parameter holding only blanks counts as not set.
    return crDm() ? crDm()->GetSysParamStr(QString::fromLatin1(code)).trimmed() : QString();
}

int crSysInt(const char *code)
{
    // Without a data module the result is 0, the same value the constructor treats as not set.
    return crDm() ? crDm()->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

// Reads a parameter, naming it once when it is not set.
QString crRequiredText(const char *code)
{
    const QString v = crSysText(code);
    // The message does not stop anything: the empty text is returned, and for the file channels
    // BeginCommand later refuses the exchange.
    if (v.isEmpty() && crDm())
        crDm()->ShowSysParamNotSet(QString::fromLatin1(code));
    return v;
}

} // namespace

// Every pause of the driver goes through this replaceable function, so one assignment changes them
// all. The default blocks the calling thread, and the program's windows do not react while it
// sleeps.
std::function<void(int)> &CashRegisterWait()
{
    static std::function<void(int)> wait = [](int ms) { QThread::msleep(ms); };
    return wait;
}

// The question asked when a file wait has run out; replaceable like the wait. True means look
// again.
std::function<bool(const QString &)> &CashRegisterAsk()
{
    static std::function<bool(const QString &)> ask = [](const QString &question) {
        return AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes;
    };
    return ask;
}

// Reads the device type and the settings of its channel once. A changed parameter therefore takes
// effect only with a new driver. The session is borrowed, not owned.
Tcash_machine_FM40::Tcash_machine_FM40(TZRpcClientDBSession *session) : m_session(session)
{
    m_type = crSysInt("cash_machine_type");
    // No type set means type 1.
    if (m_type == 0)
        m_type = 1;
    switch (m_type) {
    case 1:
    case 4:
    case 6:
        m_commandFile = crRequiredText("cashmachine_output_filename");
        m_answerFile = crRequiredText("cashmachine_input_filename");
        // A missing name is reported here, but it does not block an exchange: missingChannelParam
        // does not ask for this file.
        m_fullInfoFile = crRequiredText("cashmachine_fullinfo_filename");
        break;
    case 2:
        m_port = crSysInt("cashmachine_port_number");
        // Port 0 counts as not set.
        if (m_port == 0 && crDm())
            crDm()->ShowSysParamNotSet(QStringLiteral("cashmachine_port_number"));
        m_libraryPath = crRequiredText("cashmachine_dll_path");
        break;
    case 3:
        // For this type the setting is a path prefix, not a file name; see CommandFileName.
        m_commandFile = crRequiredText("cashmachine_output_filename");
        m_answerFile = crRequiredText("cashmachine_input_filename");
        break;
    default:
        break;
    }
}

Tcash_machine_FM40::~Tcash_machine_FM40() = default;

// EnsureCashRegister compares this with the current session to see whether the driver belongs to
// an earlier login.
TZRpcClientDBSession *Tcash_machine_FM40::Session() const
{
    return m_session;
}

// Maps the letters A, B and C to the three stored rates: 'B' gives index 1. Any other character, a
// lowercase 'b' included, gives 0, which cannot be told from a stored rate of 0.
int Tcash_machine_FM40::VatRate(QChar level) const
{
    const int i = level.unicode() - 'A';
    return i >= 0 && i < 3 ? m_vat[i] : 0;
}

QString Tcash_machine_FM40::CommandFileName() const
{
    // The parts are simply joined, so the type 3 setting must end with a path separator: "C:/reg/"
    // gives "C:/reg/prikazy.txt", while "C:/reg" would give "C:/regprikazy.txt".
    return m_type == 3 ? m_commandFile + QStringLiteral("prikazy.txt") : m_commandFile;
}

QString Tcash_machine_FM40::TriggerFileName() const
{
    // The file whose removal shows that the device program took the commands. Type 3 has a
    // separate one; for the other file types it is the command file itself.
    return m_type == 3 ? m_commandFile + QStringLiteral("vstupny_subor.pri") : m_commandFile;
}

// Makes the driver ready for a desk: its name, the device library for type 2, and the VAT rates. A
// false result comes from the library alone, and by then the desk id and name are already the new
// ones.
bool Tcash_machine_FM40::SelectCashDesk(int cashDeskId)
{
    m_deskId = cashDeskId;
    m_deskName.clear();
    if (crDm())
        crDm()->GetLingualText(QStringLiteral("PTAR_ROGZ"), cashDeskId, 0, QString(), false, m_deskName);
    // The desk's own record supplies the name when no text in the user's language was found.
    if (m_deskName.isEmpty() && m_session) {
        TZRpcClientDBQuery q;
        q.SetSession(m_session);
        q.SetSql({QStringLiteral("select ptar_nev from ptar_rogz where ptar_id = :id")});
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("id"), cashDeskId);
        q.Open();
        if (!q.IsEmpty())
            m_deskName = q.FindField(QStringLiteral("ptar_nev"))->AsString();
    }
    // The library is loaded once and kept for later desks.
    if (m_type == 2 && !m_library) {
        // Held in a local pointer until every function is found. After a failure m_library stays
        // empty, so the next selection tries again.
        auto library = std::make_unique<QLibrary>(m_libraryPath);
        if (!library->load()) {
            crMessage(QStringLiteral("Nepodarilo sa načítať DLL (") + m_libraryPath + QStringLiteral(") ! "));
            return false;
        }
        const struct
        {
            // The first name is looked up in the library, the second is shown to the user; they
            // differ for GetLastComError.
            const char *symbol, *message;
            void **target;
        } entries[] = {
            {"ConnectUSB", "ConnectUSB", reinterpret_cast<void **>(&m_fn.connectUsb)},
            {"ConnectRS232", "ConnectRS232", reinterpret_cast<void **>(&m_fn.connectRs232)},
            {"GetLastComError", "ElcomGetLastComError", reinterpret_cast<void **>(&m_fn.lastComError)},
            {"Disconnect", "Disconnect", reinterpret_cast<void **>(&m_fn.disconnect)},
            {"SendCommand", "SendCommand", reinterpret_cast<void **>(&m_fn.sendCommand)},
            {"GetLastCommandResponse", "GetLastCommandResponse", reinterpret_cast<void **>(&m_fn.lastCommandResponse)},
            {"GetErrorText", "GetErrorText", reinterpret_cast<void **>(&m_fn.errorText)}};
        for (const auto &e : entries) {
            QFunctionPointer f = library->resolve(e.symbol);
            if (!f) {
                crMessage(QStringLiteral("Nepodarilo sa funkciu %1 z DLL ! ").arg(QLatin1String(e.message)));
                // Clears the pointers already filled, so the null checks before the library calls
                // hold and no half-filled table is used.
                m_fn = TCashRegisterLibrary();
                return false;
            }
            *e.target = reinterpret_cast<void *>(f);
        }
        m_library = std::move(library);
    }
    // Read again at each selection, so a changed rate arrives with the next desk selection and not
    // only with a new driver.
    m_vat[0] = crSysInt("cash_machine_VAT_A");
    m_vat[1] = crSysInt("cash_machine_VAT_B");
    m_vat[2] = crSysInt("cash_machine_VAT_C");
    return true;
}

bool Tcash_machine_FM40::deleteIfExists(const QString &file)
{
    // An empty name or an absent file is already the wanted state and counts as success.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true;
    if (QFile::remove(file))
        return true;
    crMessage(FormatB(GetLangText(2002673, QStringLiteral("A %s file létezik és nemsikerül törölni !")), {file}));
    return false;
}

// Creates or empties the file and closes it again on return. A path that cannot be written shows
// up here, before any command is gathered.
bool Tcash_machine_FM40::createEmpty(const QString &file)
{
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        crMessage(FormatB(GetLangText(2003025, QStringLiteral("A %s file-t nemsikerül megnyitni írásra !")), {file}));
        return false;
    }
    return true;
}

// Gives the name of the first setting the channel lacks, or null when it is complete. Type 4 needs
// no answer file because its answer is never read. Types without command files return null.
const char *Tcash_machine_FM40::missingChannelParam() const
{
    switch (m_type) {
    case 1:
    case 3:
    case 6:
        if (m_commandFile.isEmpty())
            return "cashmachine_output_filename";
        return m_answerFile.isEmpty() ? "cashmachine_input_filename" : nullptr;
    case 4:
        return m_commandFile.isEmpty() ? "cashmachine_output_filename" : nullptr;
    default:
        return nullptr;
    }
}

// Opens an exchange and drops what the previous one left. A false result means the channel could
// not be opened and nothing should be sent.
bool Tcash_machine_FM40::BeginCommand()
{
    m_commands.clear();
    m_answerLines.clear();
    m_answerPos = 0;
    m_answerOpen = false;
    // Without its file names the channel does not exist: the exchange is refused naming the
    // setting, instead of a message about a file without a name (or, for the named-command
    // register, command files written into the working folder).
    if (const char *param = missingChannelParam()) {
        if (crDm())
            crDm()->ShowSysParamNotSet(QString::fromLatin1(param));
        else
            crMessage(QString::fromLatin1(param));
        return false;
    }
    switch (m_type) {
    case 1:
    case 6:
        // An answer left from an earlier exchange has to go: ExecuteCommands waits for this file
        // to appear and would take the old one for the new answer.
        deleteIfExists(m_answerFile);
        deleteIfExists(m_fullInfoFile);
        return createEmpty(CommandFileName());
    case 3:
        // The announcement numbers of PrintTextLine start again at 1 in each exchange.
        m_lineCounter = 0;
        deleteIfExists(m_answerFile);
        return createEmpty(CommandFileName());
    case 4:
        return createEmpty(CommandFileName());
    case 2:
        // A handle of 0 means no connection; a library that was never loaded ends the same way.
        m_handle = m_fn.connectUsb ? m_fn.connectUsb(m_port) : 0;
        if (m_handle == 0) {
            // Code 0 makes ShowDeviceError ask the library for the last communication error, as
            // there is no command code yet.
            ShowDeviceError(0);
            return false;
        }
        return true;
    default:
        // Type 7 and 8 texts are gathered afresh for each exchange.
        m_ekasaText.clear();
        return true;
    }
}

// Only adds the line to memory, in code page 1250 with a CR LF end; ExecuteCommands writes the
// file. Types without a command file ignore the call, so callers need not test the type.
void Tcash_machine_FM40::WriteCommandLine(const QString &text)
{
    if (m_type == 1 || m_type == 3 || m_type == 4 || m_type == 6)
        m_commands += UnicodeToCp1250(text) + QByteArray("\r\n");
}

// Unlike WriteCommandLine this reaches the device at once, so it needs the connection made by
// BeginCommand. Other types do nothing and report success.
bool Tcash_machine_FM40::SendDllCommand(const QString &command, const QString &parameters)
{
    if (m_type != 2)
        return true;
    // The converted texts are temporaries that live until the call returns. Without a loaded
    // library the code is -1 and goes the same error way.
    const int code = m_fn.sendCommand ? m_fn.sendCommand(m_handle, UnicodeToCp1250(command).constData(),
                                                         UnicodeToCp1250(parameters).constData())
                                      : -1;
    if (code != 0) {
        ShowDeviceError(code);
        return false;
    }
    return true;
}

void Tcash_machine_FM40::PrintTextLine(const QString &text)
{
    switch (m_type) {
    case 1:
    case 6:
        WriteCommandLine(text);
        break;
    case 2:
        SendDllCommand(QStringLiteral("printRecMessage"), QStringLiteral("2\t") + text);
        break;
    case 3:
        ++m_lineCounter;
        // The text is cut to 40 characters. The second line of an exchange with the text "Hello"
        // becomes "printAnnouncement:2,Hello".
        WriteCommandLine(QStringLiteral("printAnnouncement:%1,%2").arg(m_lineCounter).arg(text.left(40)));
        break;
    case 4:
        WriteCommandLine(QStringLiteral("P,1,______,_,__;") + text + QStringLiteral(";;;;"));
        break;
    case 7:
    case 8:
        // The separator goes between lines, not after them: "A" and "B" give A, separator, B.
        // Empty lines before the first text leave nothing behind.
        if (!m_ekasaText.isEmpty())
            m_ekasaText += QStringLiteral("\n\r");
        m_ekasaText += text;
        break;
    default:
        break;
    }
}

// Waits until the device program has removed (gone) or written the file; past the
// limit the user is asked whether to look again.
bool Tcash_machine_FM40::waitFor(const QString &file, bool gone, int questionId, const QString &question)
{
    // One test serves both directions: with gone set the wait ends when the file is absent,
    // otherwise when it exists.
    const auto done = [&] { return QFileInfo::exists(file) != gone; };
    // 600 rounds of 100 ms make about a minute; a file already in the wanted state costs no wait.
    for (int i = 0; i < 600 && !done(); ++i)
        CashRegisterWait()(100);
    // The file is tested before each question, so the user is asked only while it is still not
    // done. Yes tests again at once, without another minute; No ends the wait.
    while (!done() && CashRegisterAsk()(FormatB(GetLangText(questionId, question), {file})))
        ;
    return done();
}

// Reads the whole answer into memory. The file can exist and still be held by the device program,
// so opening is tried 601 times with 100 ms between the tries.
bool Tcash_machine_FM40::openAnswer()
{
    for (int i = 0; i <= 600; ++i) {
        QFile f(m_answerFile);
        if (f.open(QIODevice::ReadOnly)) {
            const QString text = Cp1250ToUnicode(f.readAll());
            m_answerLines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
            // The line end after the last line would leave an empty extra entry: "1", "2" and a
            // final line end split into three parts, of which two stay.
            if (!m_answerLines.isEmpty() && m_answerLines.last().isEmpty())
                m_answerLines.removeLast();
            m_answerPos = 0;
            m_answerOpen = true;
            return true;
        }
        if (i < 600)
            CashRegisterWait()(100);
    }
    crMessage(FormatB(GetLangText(2002600, QStringLiteral("A %s file-t nem sikerült megnyitni olvasásra !")), {m_answerFile}));
    return false;
}

// Hands out the lines in order. At the end, or with no answer open, it returns false and leaves
// the caller's text unchanged.
bool Tcash_machine_FM40::ReadAnswerLine(QString &line)
{
    if (!m_answerOpen || m_answerPos >= m_answerLines.size())
        return false;
    line = m_answerLines.at(m_answerPos++);
    return true;
}

// Sends what was gathered and, where the channel has an answer and noWait is not set, waits for it
// and opens it for ReadAnswerLine. A false result still needs EndCommand from the caller.
bool Tcash_machine_FM40::ExecuteCommands(bool noWait)
{
    switch (m_type) {
    case 1:
    case 3:
    case 6: {
        {
            // The inner block closes the file before the wait starts, so the device program finds
            // it complete and can remove it. A partly written file counts as a failure.
            QFile f(CommandFileName());
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m_commands) != m_commands.size()) {
                crMessage(FormatB(GetLangText(2003025, QStringLiteral("A %s file-t nemsikerül megnyitni írásra !")),
                                  {CommandFileName()}));
                return false;
            }
        }
        // With noWait a true result says only that the commands were written; ReadAnswerLine has
        // nothing to give afterwards.
        if (noWait)
            return true;
        const QString trigger = TriggerFileName();
        if (m_type == 3) {
            QFile t(trigger);
            // Written after the command file, because it names that file for the device program.
            // The name has to match the one in CommandFileName.
            if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate) || t.write("-d 1 -b prikazy.txt\r\n") < 0) {
                crMessage(FormatB(GetLangText(2003025, QStringLiteral("A %s file-t nemsikerül megnyitni írásra !")),
                                  {trigger}));
                return false;
            }
        }
        CashRegisterWait()(1000);
        // First the trigger must vanish, then the answer must appear; the user is told which of
        // the two steps is stuck.
        if (!waitFor(trigger, true, 2002233,
                     QStringLiteral("A %s file még mindig létezik! %bKorekt komunikáció esetén a pénztárgép ezt a "
                                    "filet törli.%b Ellenőrizi újra ?")))
            return false;
        if (!waitFor(m_answerFile, false, 2002599,
                     QStringLiteral("A %s file nemlétezik! %bKorekt komunikáció esetén a pénztárgép ezt a filet "
                                    "létrehozza.%b Ellenorizi újra ?")))
            return false;
        // A file exists from the moment it is created, possibly before its content is complete, so
        // the reading waits one more second.
        CashRegisterWait()(1000);
        if (!openAnswer())
            return false;
        if (m_type == 6) {
            QString first;
            ReadAnswerLine(first);
            // An unexpected first line is shown to the user but does not make the exchange fail.
            // The position goes back to 0, so the caller reads that line again.
            if (first != QLatin1String("1") && first != QLatin1String("9999"))
                crMessage(FormatB(QStringLiteral("Pénztárgép hiba: %s"), {first}));
            m_answerPos = 0;
        } else if (m_type == 3) {
            bool ok = false;
            // For type 3 one line beginning with "00/" anywhere in the answer means success. No
            // message is shown otherwise; the caller only gets false.
            for (const QString &line : std::as_const(m_answerLines))
                ok = ok || line.startsWith(QLatin1String("00/"));
            m_answerPos = 0;
            return ok;
        }
        return true;
    }
    case 2: {
        // The commands have already gone out through SendDllCommand, so all that is left is to
        // disconnect. Code 0 is success, and the handle is 0 afterwards on both paths.
        const int code = m_fn.disconnect ? m_fn.disconnect(m_handle) : -1;
        m_handle = code;
        if (code != 0) {
            ShowDeviceError(code);
            m_handle = 0;
            return false;
        }
        return true;
    }
    case 4: {
        // This type is write-only: no trigger, no wait and no answer, whatever noWait says. A
        // failed write gives false without a message.
        QFile f(CommandFileName());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(m_commands) == m_commands.size();
    }
    default:
        return true;
    }
}

// Forgets the answer, so lines must be read before this call. The connection of type 2 is closed
// by ExecuteCommands, not here.
void Tcash_machine_FM40::EndCommand()
{
    m_answerOpen = false;
    m_answerLines.clear();
    if (m_type == 1)
        QFile::remove(m_answerFile);
}

void Tcash_machine_FM40::ShowDeviceError(int code)
{
    // Code 0 stands for "not known yet": the library is asked for its last communication error.
    if (code == 0 && m_fn.lastComError)
        code = m_fn.lastComError(m_handle);
    // The buffer starts as spaces, so if the library writes no terminating zero, trimming still
    // leaves just the text.
    QByteArray buffer(2500, ' ');
    if (m_fn.errorText)
        m_fn.errorText(code, buffer.data(), buffer.size());
    const qsizetype end = buffer.indexOf('\0');
    crMessage(Cp1250ToUnicode(end < 0 ? buffer.trimmed() : buffer.left(end)));
}

// Asks the device whether a sale can start. Conditions that stop the sale show a message and
// return false; mere warnings show a message and go on. Types without a test here return true.
bool Tcash_machine_FM40::CheckReadyForSale()
{
    switch (m_type) {
    case 1:
    case 6: {
        if (!BeginCommand())
            return false;
        WriteCommandLine(QString(QChar(0x1B)) + QChar(0x11));
        if (!ExecuteCommands(false)) {
            EndCommand();
            return false;
        }
        QString first, second;
        // If the answer is empty the text stays empty and fails the test for 9999 below.
        ReadAnswerLine(first);
        if (first != QLatin1String("9999")) {
            EndCommand();
            crMessage(QStringLiteral("Test Before Sell: 9999 not found!"));
            return false;
        }
        ReadAnswerLine(second);
        // The exchange ends before any message box, so the answer is not kept open while the user
        // reads.
        EndCommand();
        // A missing or non-numeric second line converts to 0 and is reported as not connected.
        const int s = second.trimmed().toInt();
        if (s == 1)
            return true;
        if (s == 0) {
            crMessage(QStringLiteral("FT4000 nie je pripojené!"));
            return false;
        }
        const struct
        {
            int mask;
            const char *message;
            bool stops;
        } tests[] = {{0x20, "Odpojená tlačiareň!", true},
                     {0x40, "Odpojený display!", true},
                     {0x80, "Odpojená fiškálna pamäť !", true},
                     {0x100, "Zaplnená niektorá z časti fiškálnej pamäte !", true},
                     {0x200, "Nutnosť volať servisné stredisko !", false},
                     {0x400, "Čaká sa na stlačenie klávesy !", true},
                     {0x801, "Display je v BUSY stave!", false},
                     {0x1002, "Tlačiareň je v BUSY stave!", true},
                     {0x2004, "Už bola vykonané DU v tomto dni!", false},
                     {0x4008, "Treba vykonať DU !", true},
                     {0x8010, "Je rozpracovaný bloček !", true}};
        // The tests run in table order and the first stopping one ends them. A state of 512
        // (0x200) shows the service message and still returns true; 544 (0x220) stops at 0x20,
        // before the service message is reached.
        for (const auto &t : tests) {
            if (!(s & t.mask))
                continue;
            crMessage(QString::fromUtf8(t.message));
            if (t.stops)
                return false;
        }
        return true;
    }
    case 3: {
        if (!BeginCommand())
            return false;
        WriteCommandLine(QStringLiteral("getVariable:F11"));
        if (!ExecuteCommands(false)) {
            EndCommand();
            return false;
        }
        QString line;
        while (ReadAnswerLine(line)) {
            if (!line.startsWith(QLatin1String(">F11;")))
                continue;
            // Positions count from 1, and the prefix ">F11;" takes the first five, so position 6
            // is the first character after it. ">F11;0;1;0" has '1' at position 8 and gives the
            // StavPRN message. A line that is too short counts as no error.
            const auto flag = [&](int position) { return line.size() >= position && line.at(position - 1) == u'1'; };
            const char *error = flag(6)    ? "StavSDC hlási chybu !"
                                : flag(8)  ? "StavPRN hlási chybu !"
                                : flag(10) ? "StavPC hlási chybu !"
                                           : nullptr;
            if (error) {
                EndCommand();
                crMessage(QString::fromUtf8(error));
                return false;
            }
        }
        EndCommand();
        return true;
    }
    case 7: {
        QVariant r;
        try {
            // The server makes the checks and returns them in one reply. A failed call means the
            // sale cannot start.
            r = m_session->Call(QStringLiteral("ekasa_portos.testBeforeSell"));
        } catch (const Exception &e) {
            crMessage(e.Message());
            return false;
        }
        const auto num = [&](const char *name) { return JsonReadStr(r, QString::fromLatin1(name)).toDouble(); };
        const auto str = [&](const char *name) { return JsonReadStr(r, QString::fromLatin1(name)); };
        // Each group of the reply has its own status code, which must be 200 before the values of
        // that group are used. The message is shown here, so callers only return.
        const auto status = [&](const char *name, const char *message) {
            if (num(name) == 200)
                return true;
            crMessage(QString::fromUtf8(message));
            return false;
        };
        if (!status("cert_check_status_code", "Chyba pri overení stavu certifikátu !"))
            return false;
        if (str("cert_check_isExpired").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            crMessage(QStringLiteral("Certifikát je neplatný !"));
            return false;
        }
        // The reply gives no end date: the days the certificate has left are shown.
        if (num("cert_check_days") < 30)
            crMessage(QStringLiteral("Certifikát je platný do ") + str("cert_check_days") + QStringLiteral("  !"));
        if (!status("storage_check_status_code", "Chyba pri overení stavu úložiska !"))
            return false;
        // The total is tested first to avoid dividing by zero. 850 used of 1000 gives 0.85 and
        // warns; exactly 800 does not. The warning does not stop the sale.
        if (num("storage_check_total") != 0 && num("storage_check_used") / num("storage_check_total") > 0.8)
            crMessage(QStringLiteral("Dochádza priestor v úložisku !"));
        if (!status("printer_check_status_code", "Chyba pri overení stavu tlačiarne !"))
            return false;
        if (str("printer_check_status") != QLatin1String("Ready"))
            crMessage(QStringLiteral("Tlačiareň nie je pripravená !"));
        if (!status("connectivity_check_status_code", "Chyba pri overení stavu pripojenia !"))
            return false;
        if (str("connectivity_check_status") != QLatin1String("Up"))
            crMessage(QStringLiteral("Pokladnica nie je pripojená na internet !"));
        if (!status("unprocessed_check_status_code", "Chyba pri overení stavu neodoslaných dokladov !"))
            return false;
        if (num("unprocessed_check_count") > 0)
            crMessage(QStringLiteral("Existujú neodoslané doklady !"));
        return true;
    }
    default:
        return true;
    }
}

// Picks the register desk with the lowest id among those of the site. When there is none, the
// caller's id stays unchanged and the result is false.
bool Tcash_machine_FM40::FindSiteCashRegisterDesk(int &cashDeskId)
{
    if (!m_session)
        return false;
    TZRpcClientDBQuery q;
    q.SetSession(m_session);
    q.SetSql({QStringLiteral("select r.ptar_id from prefix_site ps, prefix p, ptar_rogz r"),
              QStringLiteral("where ps.site_id = self_site and p.prefix_id = ps.prefix_id and r.prefix_in = p.prefix_id"),
              QStringLiteral("and r.cashmachine is not null order by r.ptar_id")});
    q.Open();
    const bool found = !q.IsEmpty();
    if (found)
        cashDeskId = q.FindField(QStringLiteral("ptar_id"))->AsInteger();
    q.Close();
    return found;
}

bool EnsureCashRegister()
{
    // A new login gets a driver of its own session: the one of an earlier login read its
    // settings and desk under that login.
    TZRpcClientDBSession *session = crDm() ? crDm()->GetAppSession() : nullptr;
    // Replacing the driver destroys the old one, so a pointer taken from CashRegister() earlier
    // must not be kept across this call. The new driver has no desk until SelectCashDesk.
    if (!crGlobal() || crGlobal()->Session() != session)
        crGlobal() = std::make_unique<Tcash_machine_FM40>(session);
    return true;
}

bool InitCashRegister(int cashDeskId)
{
    EnsureCashRegister();
    if (crGlobal()->SelectCashDesk(cashDeskId))
        return true;
    // A driver whose desk could not be prepared is dropped, so CashRegister() returns null and not
    // a half-ready driver.
    crGlobal().reset();
    return false;
}

// Null before EnsureCashRegister or InitCashRegister and after FreeCashRegister. The pointer is
// lent; callers must not delete it.
Tcash_machine_FM40 *CashRegister()
{
    return crGlobal().get();
}

void FreeCashRegister()
{
    crGlobal().reset();
}

void CashRegisterAfterChangeDue() {}

// An unlisted code, such as 9, gives an empty text. The table also holds codes that are not
// errors, such as 6, so finding a text does not prove a failure.
QString FiskalProErrorText(int code)
{
    static const QHash<int, const char *> texts = {
        {1, "Paper out - potrebné opakovať poslanie príkazu FTCLOSE"},
        {2, "Paper error"},
        {3, "FM error nebo funkci nelze provést"},
        {4, "Chyba komunikace"},
        {5, "Zrušený poslední doklad"},
        {6, "OK"},
        {7, "Je potrebn0 urobyť Z report"},
        {8, "Je potřeba otevřít den"},
        {10, "Chyba při nastavení času"},
        {11, "Čas už byl nastaven"},
        {12, "Příkaz není povolen. Niektoré príkazy nie sú povolené v tréningovom móde "},
        {13, "Chyba příkazu master reset"},
        {14, "Jen jeden Z report za den"},
        {15, "Chyba platby- súčet položiek sa nerovná sume totalu."},
        {16, "Probíhá platba kartou"},
        {17, "Platba kartou akceptována"},
        {18, "Platba kartou zamítnuta"},
        {20, "Chyba fiskalizace"},
        {27, "Neplatný index DPH"},
        {28, "Neexistují data pro zadaný interval nebo konflikt DPH za vybrané období."},
        {29, "Nelze udělat Z report v testovacím módu."},
        {36, "Neplatná nebo chybějící suma dokladu."},
        {37, "Ekasa je zablokována chybným dokladem(vrací FTCLOSE pro chybně dokončený doklad)"},
        {42, "Ekasa je zablokována jiným chybným dokladem (vrácí FTOPEN,FTCLOSE)"},
        {43, "Ekasa : Neplatné číslo zákazníka"},
        {44, "Ekasa : Neplatné ID návratu"},
        {45, "Ekasa : Neplatný text artiklu"},
        {46, "Ekasa : Neplatné referenční číslo"},
        {47, "Ekasa : Neplatný parametr paragonu"},
        {176, "Ekasa : FiskalPro je zaneprázdněno, opakujte příkaz."},
        {177, "Ekasa : neočekávaná chyba. Kontaktujte servis FiskalPro."},
        {178, "Ekasa : zastavuji posílání offline fronty."}};
    const auto it = texts.constFind(code);
    return it == texts.constEnd() ? QString() : QString::fromUtf8(it.value());
}

void ShowFiskalProError(Tcash_machine_FM40 *, int code)
{
    // The number is always shown, so an unlisted code can still be identified: 14 gives "Chyba 14:
    // Jen jeden Z report za den", 9 gives only "Chyba 9: ".
    crMessage(QStringLiteral("Chyba ") + QString::number(code) + QStringLiteral(": ") + FiskalProErrorText(code));
}
