#pragma once
// Access to the smart-card readers through the PC/SC service: the binding to the
// service library, loaded at run time so that the program starts and works without it;
// the reader object that follows one reader's card; and the two monitoring threads
// (readers plugged in and out, a card inserted, removed or taken by another
// application). None of them touches a window: they report on the main thread.

#include "vehicles/regcard/pcscapi.h"

#include <QByteArray>
#include <QLibrary>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class TPCSCRaw
{
public:
    TPCSCRaw() = default;
    ~TPCSCRaw();
    TPCSCRaw(const TPCSCRaw &) = delete;
    TPCSCRaw &operator=(const TPCSCRaw &) = delete;

    // The service library the binding loads.
    static QString DefaultLibrary();
    // 0 when every entry point was found, 1 when the library cannot be loaded, 2 when an
    // entry point is missing (the binding then stays uninitialised).
    int Initialise(const QString &library = DefaultLibrary());
    // True when it was initialised.
    bool Finalise();
    bool Initialised() const { return m_initialised; }

    // Each returns the service's result, or F_INTERNAL_ERROR without a call when the
    // binding is not initialised.
    pcsc::LONG EstablishContext(pcsc::DWORD scope, pcsc::SCARDCONTEXT &context) const;
    pcsc::LONG ReleaseContext(pcsc::SCARDCONTEXT context) const;
    pcsc::LONG Cancel(pcsc::SCARDCONTEXT context) const;
    // With a null buffer the length is asked for.
    pcsc::LONG ListReaders(pcsc::SCARDCONTEXT context, const char *groups, char *buffer, pcsc::DWORD &length) const;
    pcsc::LONG GetStatusChange(pcsc::SCARDCONTEXT context, pcsc::DWORD timeout, pcsc::ReaderState *states,
                               pcsc::DWORD count) const;
    pcsc::LONG Connect(pcsc::SCARDCONTEXT context, const char *reader, pcsc::DWORD shareMode,
                       pcsc::DWORD protocols, pcsc::SCARDHANDLE &card, pcsc::DWORD &activeProtocol) const;
    pcsc::LONG Disconnect(pcsc::SCARDHANDLE card, pcsc::DWORD disposition) const;
    pcsc::LONG Transmit(pcsc::SCARDHANDLE card, const pcsc::IoRequest *sendPci, const unsigned char *command,
                        pcsc::DWORD length, pcsc::IoRequest *recvPci, unsigned char *response,
                        pcsc::DWORD &responseLength) const;

    // "SCARD_" and the result code's name, "SCARD_??" for an unknown code.
    static QString ErrorName(quint32 code);
    static bool Succeeded(pcsc::LONG rc) { return quint32(rc) == pcsc::S_SUCCESS; }

    // The layer every binding initialised afterwards uses instead of the library (a
    // stand-in service); null goes back to the library.
    static void UseLayer(const pcsc::Layer *layer);

private:
    QLibrary m_library;
    pcsc::Layer m_layer;
    bool m_initialised = false;
};

// Splits the service's list of zero-terminated names ended by an empty name. 0 on
// success, -1 when the list is not properly ended.
int SplitMultiString(const char *buffer, qsizetype length, QStringList &names);

// One reader-state record as the monitoring thread saw it, handed to the main thread.
struct TReaderStateSnapshot
{
    quint32 currentState = 0;
    quint32 eventState = 0;
    QByteArray atr;
};
Q_DECLARE_METATYPE(TReaderStateSnapshot)

// The card states a reader object reports.
enum TCardState { csUnknown = 0, csExclusive = 1, csShared = 2, csAvailable = 3, csBadCard = 4, csNoCard = 5 };
// The card state of a reader-state record's event bits and ATR.
TCardState CardStateOfEvent(quint32 eventState, int atrLength);
// The ATR as two upper-case hexadecimal digits and a blank per byte.
QString AtrText(const QByteArray &atr);

// A thread that waits for state changes of one reader-state record under its own
// service context, at most 250 ms at a time, and reports each change on the main
// thread. Stop asks it to end, cancels its wait and waits for it.
class TStateWatchThread : public QThread
{
    Q_OBJECT
public:
    TStateWatchThread(const TPCSCRaw *binding, const QByteArray &readerName, QObject *parent = nullptr);
    ~TStateWatchThread() override;
    void Stop();

signals:
    void StateChanged(const TReaderStateSnapshot &state);

protected:
    void run() override;

private:
    const TPCSCRaw *m_binding;
    QByteArray m_readerName;
    std::atomic<pcsc::SCARDCONTEXT> m_context{0};
    std::atomic<bool> m_hasContext{false};
};

// Watches the service's plug-and-play pseudo reader: readers plugged in or out.
class TReaderListThread : public TStateWatchThread
{
    Q_OBJECT
public:
    explicit TReaderListThread(const TPCSCRaw *binding, QObject *parent = nullptr);
};

// Watches one reader's card.
class TCardStateThread : public TStateWatchThread
{
    Q_OBJECT
public:
    TCardStateThread(const TPCSCRaw *binding, const QString &readerName, QObject *parent = nullptr);
};

// One reader present: its last state record, its card state and, while connected, the
// card handle and the active protocol.
class TReaderObject : public QObject
{
    Q_OBJECT
public:
    TReaderObject(const QString &readerName, const TPCSCRaw *binding, QObject *parent = nullptr);
    ~TReaderObject() override;

    QString ReaderName() const { return m_name; }
    TCardState CardState() const { return m_cardState; }
    QString Atr() const { return m_atrText; }
    pcsc::SCARDHANDLE CardHandle() const { return m_cardHandle; }
    pcsc::DWORD ActiveProtocol() const { return m_activeProtocol; }
    bool Connected() const { return m_cardHandle != -1; }

    // Called on the main thread whenever the card state changes.
    std::function<void(TReaderObject *)> OnStateChange;

    pcsc::LONG Connect(pcsc::SCARDCONTEXT context, pcsc::DWORD shareMode);
    pcsc::LONG Disconnect();
    // Over T=0 or T=1 only; 87 without sending otherwise.
    pcsc::LONG Transmit(const unsigned char *command, pcsc::DWORD length, unsigned char *response,
                        pcsc::DWORD &responseLength);

    // The main thread's handling of a state record the card-state thread saw.
    void ApplyState(const TReaderStateSnapshot &state);

private:
    QString m_name;
    const TPCSCRaw *m_binding;
    std::unique_ptr<TCardStateThread> m_thread;
    TReaderStateSnapshot m_state;
    QString m_atrText;
    TCardState m_cardState = csUnknown;
    pcsc::SCARDHANDLE m_cardHandle = -1;
    pcsc::DWORD m_activeProtocol = 0;
};
