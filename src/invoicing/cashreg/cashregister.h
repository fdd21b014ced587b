#pragma once
// The fiscal cash-register driver (`Tcash_machine_FM40`): one per session, bound to a
// cash desk. It speaks to no hardware itself: by the device type it writes command
// files that a device program beside the program takes (a file handshake in folders),
// calls a device library loaded at run time (a Linux shared library exporting the
// register's functions), or asks the application server (eKasa). This unit holds the
// channels, the readiness check before a receipt and the error texts.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QLibrary;
class TZRpcClientDBSession;

// The entry points of a device library (texts as zero-terminated 8-bit strings).
struct TCashRegisterLibrary
{
    using ConnectUsb = int (*)(int port);
    using ConnectRs232 = int (*)(int port, int speed, int flag);
    using LastComError = int (*)(int handle);
    using Disconnect = int (*)(int handle);
    using SendCommand = int (*)(int handle, const char *command, const char *parameters);
    using LastCommandResponse = int (*)(int handle, char *buffer, int length);
    using ErrorText = int (*)(int code, char *buffer, int length);
    ConnectUsb connectUsb = nullptr;
    ConnectRs232 connectRs232 = nullptr;
    LastComError lastComError = nullptr;
    Disconnect disconnect = nullptr;
    SendCommand sendCommand = nullptr;
    LastCommandResponse lastCommandResponse = nullptr;
    ErrorText errorText = nullptr;
};

class Tcash_machine_FM40
{
public:
    explicit Tcash_machine_FM40(TZRpcClientDBSession *session);
    TZRpcClientDBSession *Session() const;
    ~Tcash_machine_FM40();

    bool SelectCashDesk(int cashDeskId);
    bool BeginCommand();
    void WriteCommandLine(const QString &text);
    bool SendDllCommand(const QString &command, const QString &parameters);
    void PrintTextLine(const QString &text);
    bool ExecuteCommands(bool noWait);
    void EndCommand();
    void ShowDeviceError(int code);
    bool CheckReadyForSale();
    bool FindSiteCashRegisterDesk(int &cashDeskId);
    // The next line of the open answer file; false at its end.
    bool ReadAnswerLine(QString &line);

    int DeviceType() const { return m_type; }
    int CashDeskId() const { return m_deskId; }
    QString CashDeskName() const { return m_deskName; }
    int VatRate(QChar level) const;
    QString EkasaText() const { return m_ekasaText; }
    QString CommandFileName() const;
    QString TriggerFileName() const;
    QString AnswerFileName() const { return m_answerFile; }
    QString FullInfoFileName() const { return m_fullInfoFile; }

private:
    // The setting a file channel lacks (null when it has all its file names).
    const char *missingChannelParam() const;
    bool deleteIfExists(const QString &file);
    bool createEmpty(const QString &file);
    bool openAnswer();
    bool waitFor(const QString &file, bool gone, int questionId, const QString &question);

    // The driver lives for the process and a session ends with its login: held weakly, so a
    // driver left from an earlier login never calls through an ended session.
    QPointer<TZRpcClientDBSession> m_session;
    int m_type = 1;
    QString m_commandFile, m_answerFile, m_fullInfoFile, m_libraryPath;
    int m_port = 0;
    int m_deskId = 0;
    QString m_deskName;
    int m_vat[3] = {0, 0, 0};
    int m_lineCounter = 0;
    int m_handle = 0;
    QString m_ekasaText;
    QByteArray m_commands;
    QStringList m_answerLines;
    int m_answerPos = 0;
    bool m_answerOpen = false;
    std::unique_ptr<QLibrary> m_library;
    TCashRegisterLibrary m_fn;
};

// The session's driver: made on first use; freed again when binding it to a desk fails.
bool EnsureCashRegister();
bool InitCashRegister(int cashDeskId);
Tcash_machine_FM40 *CashRegister();
void FreeCashRegister();
// The change-due dialog's call on Slovak sites: nothing to do.
void CashRegisterAfterChangeDue();

// The text of a FiskalPro error code (empty for an unknown one) and its message.
QString FiskalProErrorText(int code);
void ShowFiskalProError(Tcash_machine_FM40 *driver, int code);

// The waits of the file handshake (tests put a simulated register here) and the
// re-check questions (true for Yes).
std::function<void(int milliseconds)> &CashRegisterWait();
std::function<bool(const QString &question)> &CashRegisterAsk();
