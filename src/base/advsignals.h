#pragma once
// Signals: parts of the program talk through channels instead of calling each
// other. A signal is an integer id with two variant arguments; a channel answers
// the ids it registered, connects symmetrically to other channels and sends to all
// of them. Delivery is a synchronous call on the sending thread.
//
// Arguments that refer to something (a variable to fill, a record, a handler)
// travel as pointers in the variants: QVariant::fromValue<void *>(&variable), read
// back with value<void *>(); a handler travels as a TAdvSignalHandler.
//
// Every list here is guarded by its own mutex, and no lock is held while a handler
// runs, so handlers may send, connect and disconnect freely from any thread. A
// channel must not be freed while another thread may still send to it.

#include "base/exception.h"
#include "base/tobject.h"

#include <QList>
#include <QMutex>
#include <QVariant>
#include <functional>
#include <memory>

QIRO_DECLARE_EXCEPTION(EAdvSignalError, Exception)

namespace qiro {
// Ids of the connection protocol and the catch-all entry.
inline constexpr qint32 SignalConnect = -30001;
inline constexpr qint32 SignalDisconnect = -30002;
inline constexpr qint32 SignalCatchAll = -33333;
} // namespace qiro

struct TAdvSignalRec
{
    qint32 Signal = 0;
    QVariant Param1;
    QVariant Param2;
};

// A method reference: a code pointer and the instance it runs on. Two handlers
// are the same when both are equal, so a handler can be found again in a list.
class TAdvSignalHandler
{
public:
    using Code = void (*)(void *instance, const TAdvSignalRec &signal);

    TAdvSignalHandler() = default;
    TAdvSignalHandler(Code code, void *instance) : m_code(code), m_instance(instance) {}

    // The handler that calls object->*Method(signal).
    template <auto Method, class T> static TAdvSignalHandler Of(T *object)
    {
        return TAdvSignalHandler(&Call<Method, T>, static_cast<void *>(object));
    }

    bool IsEmpty() const { return m_code == nullptr; }
    Code code() const { return m_code; }
    void *instance() const { return m_instance; }

    void operator()(const TAdvSignalRec &signal) const
    {
        if (m_code)
            m_code(m_instance, signal);
    }

    friend bool operator==(const TAdvSignalHandler &a, const TAdvSignalHandler &b)
    {
        return a.m_code == b.m_code && a.m_instance == b.m_instance;
    }

private:
    template <auto Method, class T> static void Call(void *instance, const TAdvSignalRec &signal)
    {
        (static_cast<T *>(instance)->*Method)(signal);
    }

    Code m_code = nullptr;
    void *m_instance = nullptr;
};
Q_DECLARE_METATYPE(TAdvSignalHandler)

bool SameHandler(const TAdvSignalHandler &a, const TAdvSignalHandler &b);

// A handler of kind 4: the id and references to the two arguments of a copy of
// the signal, so changing them does not change the sender's record.
using TAdvSignalParamsHandler = std::function<void(qint32 signal, QVariant &first, QVariant &second)>;

// One entry of a dispatcher. Kind 1 calls Method with the signal, kind 4 calls
// Params; kind 0 calls nothing.
struct TAdvSignalEntry
{
    qint32 Signal = 0;
    quint8 Kind = 0;
    TAdvSignalHandler Method;
    TAdvSignalParamsHandler Params;
};

TAdvSignalRec MakeSignal(qint32 id);
TAdvSignalRec MakeSignal(qint32 id, const QVariant &first);
TAdvSignalRec MakeSignal(qint32 id, const QVariant &first, const QVariant &second);
// A signal carrying a handler (first argument) and its instance (second, void *).
TAdvSignalRec MakeHandlerSignal(qint32 id, const TAdvSignalHandler &handler);
TAdvSignalHandler ExtractHandler(const TAdvSignalRec &signal);

class TAdvCustomSignalHandler : public TObject
{
public:
    explicit TAdvCustomSignalHandler(void *owner = nullptr) : m_owner(owner) {}
    TAdvCustomSignalHandler(const TAdvCustomSignalHandler &) = delete;
    TAdvCustomSignalHandler &operator=(const TAdvCustomSignalHandler &) = delete;

    void *Owner() const { return m_owner; }
    virtual void HandleSignal(const TAdvSignalRec &signal) = 0;
    // HandleSignal of this object as a handler.
    virtual TAdvSignalHandler GetHandler();

    const char *ClassName() const override { return "TAdvCustomSignalHandler"; }

private:
    void *m_owner;
};

TAdvSignalRec HandlerSignalOf(qint32 id, TAdvCustomSignalHandler *channel);

class TAdvSignalHandlerList : public TAdvCustomSignalHandler
{
public:
    using TAdvCustomSignalHandler::TAdvCustomSignalHandler;

    // Appends unless the same handler is present already.
    void Add(const TAdvSignalHandler &handler);
    // Deletes the first equal handler.
    void Remove(const TAdvSignalHandler &handler);
    int IndexOf(const TAdvSignalHandler &handler) const;
    int Count() const;
    QList<TAdvSignalHandler> Handlers() const;
    void Clear();

    // Calls every handler in list order; a handler's exception stops the rest.
    void HandleSignal(const TAdvSignalRec &signal) override;

    const char *ClassName() const override { return "TAdvSignalHandlerList"; }

private:
    mutable QMutex m_lock;
    QList<TAdvSignalHandler> m_handlers;
};

class TAdvSignalDispatcher : public TAdvCustomSignalHandler
{
public:
    using TAdvCustomSignalHandler::TAdvCustomSignalHandler;

    void RegisterHandler(qint32 id, const TAdvSignalHandler &handler);
    void RegisterParamsHandler(qint32 id, const TAdvSignalParamsHandler &handler);
    // Adds, replaces (one entry per id) or, for an entry with nothing to call, removes.
    void SetEntry(const TAdvSignalEntry &entry);
    // The entry of id; unknown ids give kind 0 when silent, else raise EAdvSignalError.
    TAdvSignalEntry GetEntry(qint32 id, bool silent) const;
    int EntryCount() const;
    // The last signal handed to this dispatcher.
    TAdvSignalRec CurrentSignal() const;

    void HandleSignal(const TAdvSignalRec &signal) override;

    const char *ClassName() const override { return "TAdvSignalDispatcher"; }

private:
    mutable QMutex m_lock;
    TAdvSignalRec m_current;
    QList<TAdvSignalEntry> m_entries;
};

class TAdvSignalConnection : public TAdvCustomSignalHandler
{
public:
    // Without a dispatcher the connection makes and owns one.
    explicit TAdvSignalConnection(void *owner = nullptr, TAdvSignalDispatcher *dispatcher = nullptr);
    ~TAdvSignalConnection() override;

    // Both sides join each other's peer list.
    void Connect(const TAdvSignalHandler &peer);
    // Both sides drop each other.
    void Disconnect(const TAdvSignalHandler &peer);
    // Tells every peer to drop this connection and empties the peer list.
    void DisconnectAll();

    TAdvSignalDispatcher *Dispatcher() const { return m_dispatcher; }
    TAdvSignalHandlerList &Peers() { return m_peers; }

    void HandleSignal(const TAdvSignalRec &signal) override;
    TAdvSignalHandler GetHandler() override;

    const char *ClassName() const override { return "TAdvSignalConnection"; }

private:
    void HandleConnect(const TAdvSignalRec &signal);
    void HandleDisconnect(const TAdvSignalRec &signal);

    TAdvSignalDispatcher *m_dispatcher;
    bool m_ownsDispatcher;
    TAdvSignalHandlerList m_peers;
};

// A dispatcher with a connection that dispatches into the receiver itself: what
// peers send arrives at the receiver's entries, and Send reaches every peer.
class TAdvSignalReceiver : public TAdvSignalDispatcher
{
public:
    explicit TAdvSignalReceiver(void *owner = nullptr);
    TAdvSignalReceiver(void *owner, const TAdvSignalHandler &peer);
    TAdvSignalReceiver(void *owner, TAdvCustomSignalHandler *channel);
    ~TAdvSignalReceiver() override;

    void Connect(const TAdvSignalHandler &handler);
    void Disconnect(const TAdvSignalHandler &handler);
    void ConnectTo(TAdvCustomSignalHandler *channel);
    void DisconnectFrom(TAdvCustomSignalHandler *channel);
    // Calls every peer in the order they connected.
    void Send(const TAdvSignalRec &signal);
    // A ready-made kind-1 handler that sends what it receives on to all peers.
    void Forward(const TAdvSignalRec &signal);
    TAdvSignalHandler ForwardHandler() { return TAdvSignalHandler::Of<&TAdvSignalReceiver::Forward>(this); }

    TAdvSignalConnection &Connection() { return *m_connection; }
    int PeerCount() const { return m_connection->Peers().Count(); }

    TAdvSignalHandler GetHandler() override;

    const char *ClassName() const override { return "TAdvSignalReceiver"; }

private:
    std::unique_ptr<TAdvSignalConnection> m_connection;
};

class TAdvSignalChannel : public TAdvSignalReceiver
{
public:
    using TAdvSignalReceiver::TAdvSignalReceiver;
    const char *ClassName() const override { return "TAdvSignalChannel"; }
};
