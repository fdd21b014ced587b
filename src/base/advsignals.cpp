/*
 * Passes signal records, an id with up to two parameters, between objects that hold each other's
 * handlers. A dispatcher maps an id to one entry and calls it for incoming signals, while a
 * connection keeps the list of peers for outgoing ones. The connection maintains that list through
 * two entries it registers in its dispatcher, so linking and unlinking are themselves signals. A
 * receiver is a dispatcher that owns a connection built on itself: what peers send arrives in its
 * entries, and what it sends goes to its peers. The lists are guarded by mutexes that are released
 * before a handler runs.
 */
#include "base/advsignals.h"

#include <QMutexLocker>

bool SameHandler(const TAdvSignalHandler &a, const TAdvSignalHandler &b)
{
    return a == b;
}

TAdvSignalRec MakeSignal(qint32 id)
{
    TAdvSignalRec signal;
    signal.Signal = id;
    return signal;
}

TAdvSignalRec MakeSignal(qint32 id, const QVariant &first)
{
    TAdvSignalRec signal;
    signal.Signal = id;
    signal.Param1 = first;
    return signal;
}

TAdvSignalRec MakeSignal(qint32 id, const QVariant &first, const QVariant &second)
{
    TAdvSignalRec signal;
    signal.Signal = id;
    signal.Param1 = first;
    signal.Param2 = second;
    return signal;
}

TAdvSignalRec MakeHandlerSignal(qint32 id, const TAdvSignalHandler &handler)
{
    // ExtractHandler reads the handler back from the first parameter; the second carries just the
    // instance pointer.
    return MakeSignal(id, QVariant::fromValue(handler), QVariant::fromValue<void *>(handler.instance()));
}

TAdvSignalHandler ExtractHandler(const TAdvSignalRec &signal)
{
    // The stored type must match exactly. Otherwise the result is an empty handler, which
    // HandleConnect and HandleDisconnect ignore.
    if (signal.Param1.metaType() == QMetaType::fromType<TAdvSignalHandler>())
        return signal.Param1.value<TAdvSignalHandler>();
    return {};
}

TAdvSignalHandler TAdvCustomSignalHandler::GetHandler()
{
    return TAdvSignalHandler::Of<&TAdvCustomSignalHandler::HandleSignal>(this);
}

TAdvSignalRec HandlerSignalOf(qint32 id, TAdvCustomSignalHandler *channel)
{
    return MakeHandlerSignal(id, channel ? channel->GetHandler() : TAdvSignalHandler());
}

// ---- handler list

void TAdvSignalHandlerList::Add(const TAdvSignalHandler &handler)
{
    QMutexLocker lock(&m_lock);
    // A handler is held once however often it is added, so a peer connected twice gets each signal
    // once and a single Remove drops it.
    if (!m_handlers.contains(handler))
        m_handlers.append(handler);
}

void TAdvSignalHandlerList::Remove(const TAdvSignalHandler &handler)
{
    QMutexLocker lock(&m_lock);
    m_handlers.removeOne(handler);
}

int TAdvSignalHandlerList::IndexOf(const TAdvSignalHandler &handler) const
{
    QMutexLocker lock(&m_lock);
    // -1 when the handler is not in the list. The index can be outdated once the lock is released.
    return int(m_handlers.indexOf(handler));
}

int TAdvSignalHandlerList::Count() const
{
    QMutexLocker lock(&m_lock);
    return int(m_handlers.size());
}

QList<TAdvSignalHandler> TAdvSignalHandlerList::Handlers() const
{
    QMutexLocker lock(&m_lock);
    return m_handlers;
}

void TAdvSignalHandlerList::Clear()
{
    QMutexLocker lock(&m_lock);
    m_handlers.clear();
}

void TAdvSignalHandlerList::HandleSignal(const TAdvSignalRec &signal)
{
    // A handler may connect or disconnect while we deliver: work on a snapshot.
    const QList<TAdvSignalHandler> handlers = Handlers();
    // A handler removed during this loop is still called from the snapshot; one added during it
    // first hears the next signal.
    for (const TAdvSignalHandler &handler : handlers)
        handler(signal);
}

// ---- dispatcher

namespace {

bool IsRemoval(const TAdvSignalEntry &entry)
{
    // An entry with no callable of either sort stands for "delete this id", so registering an
    // empty handler unregisters the id.
    return entry.Method.IsEmpty() && !entry.Params;
}

void CallEntry(const TAdvSignalEntry &entry, const TAdvSignalRec &signal)
{
    // The handler gets a copy, so it cannot change the sender's record.
    TAdvSignalRec copy = signal;
    // The kind decides which callable is used: 1 passes the whole record, 4 passes its three
    // parts. Kind 0, an entry not found, does nothing.
    switch (entry.Kind) {
    case 1:
        entry.Method(copy);
        break;
    case 4:
        if (entry.Params)
            entry.Params(copy.Signal, copy.Param1, copy.Param2);
        break;
    default:
        break;
    }
}

} // namespace

void TAdvSignalDispatcher::RegisterHandler(qint32 id, const TAdvSignalHandler &handler)
{
    TAdvSignalEntry entry;
    entry.Signal = id;
    entry.Kind = 1;
    entry.Method = handler;
    SetEntry(entry);
}

void TAdvSignalDispatcher::RegisterParamsHandler(qint32 id, const TAdvSignalParamsHandler &handler)
{
    TAdvSignalEntry entry;
    entry.Signal = id;
    entry.Kind = 4;
    entry.Params = handler;
    SetEntry(entry);
}

void TAdvSignalDispatcher::SetEntry(const TAdvSignalEntry &entry)
{
    // Keeps at most one entry per id. Registering id 7 twice leaves the second handler in the
    // first one's place and a count of 1; registering an empty handler for 7 then brings it to 0.
    QMutexLocker lock(&m_lock);
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Signal == entry.Signal) {
            index = i;
            break;
        }
    }
    if (IsRemoval(entry)) {
        if (index >= 0)
            m_entries.removeAt(index);
    } else if (index >= 0) {
        m_entries[index] = entry;
    } else {
        m_entries.append(entry);
    }
}

TAdvSignalEntry TAdvSignalDispatcher::GetEntry(qint32 id, bool silent) const
{
    {
        QMutexLocker lock(&m_lock);
        for (const TAdvSignalEntry &entry : m_entries) {
            if (entry.Signal == id)
                return entry;
        }
    }
    // A silent miss returns an entry with just the id set.
    if (!silent)
        throw EAdvSignalError(QStringLiteral("Handler for signal \"%1\" has not been found.").arg(id));
    TAdvSignalEntry none;
    none.Signal = id;
    return none;
}

int TAdvSignalDispatcher::EntryCount() const
{
    QMutexLocker lock(&m_lock);
    return int(m_entries.size());
}

TAdvSignalRec TAdvSignalDispatcher::CurrentSignal() const
{
    // The last record to enter HandleSignal. It is not cleared after delivery, and a signal that a
    // handler sends back into this dispatcher replaces it.
    QMutexLocker lock(&m_lock);
    return m_current;
}

void TAdvSignalDispatcher::HandleSignal(const TAdvSignalRec &signal)
{
    TAdvSignalEntry entry;
    TAdvSignalEntry catchAll;
    bool onlyCatchAll = false;
    {
        QMutexLocker lock(&m_lock);
        m_current = signal;
        for (const TAdvSignalEntry &e : std::as_const(m_entries)) {
            if (e.Signal == signal.Signal)
                entry = e;
            if (e.Signal == qiro::SignalCatchAll)
                catchAll = e;
        }
        onlyCatchAll = catchAll.Kind != 0 && m_entries.size() == 1;
    }
    // Called without the lock, so handlers may change the entries or send on.
    if (catchAll.Kind != 0) {
        // The catch-all runs before the specific entry: with both registered, signal 7 calls the
        // catch-all and then the handler of 7.
        CallEntry(catchAll, signal);
        if (onlyCatchAll)
            return;
    }
    // A signal bearing the catch-all id matches both searches above; the second test keeps its
    // handler from being called twice.
    if (entry.Kind != 0 && signal.Signal != qiro::SignalCatchAll)
        CallEntry(entry, signal);
}

// ---- connection

TAdvSignalConnection::TAdvSignalConnection(void *owner, TAdvSignalDispatcher *dispatcher)
    : TAdvCustomSignalHandler(owner), m_dispatcher(dispatcher), m_ownsDispatcher(dispatcher == nullptr),
      m_peers(this)
{
    if (m_ownsDispatcher)
        m_dispatcher = new TAdvSignalDispatcher(this);
    // A dispatcher has one entry per id, so registering another handler for these two ids, or
    // building a second connection on the same dispatcher, takes the peer upkeep away from this
    // connection.
    m_dispatcher->RegisterHandler(qiro::SignalConnect,
                                  TAdvSignalHandler::Of<&TAdvSignalConnection::HandleConnect>(this));
    m_dispatcher->RegisterHandler(qiro::SignalDisconnect,
                                  TAdvSignalHandler::Of<&TAdvSignalConnection::HandleDisconnect>(this));
}

TAdvSignalConnection::~TAdvSignalConnection()
{
    // Peers hold a handler that points into the dispatcher, so they must be told to drop it before
    // the dispatcher is deleted.
    DisconnectAll();
    if (m_ownsDispatcher)
        delete m_dispatcher;
}

void TAdvSignalConnection::HandleConnect(const TAdvSignalRec &signal)
{
    const TAdvSignalHandler peer = ExtractHandler(signal);
    if (!peer.IsEmpty())
        m_peers.Add(peer);
}

void TAdvSignalConnection::HandleDisconnect(const TAdvSignalRec &signal)
{
    const TAdvSignalHandler peer = ExtractHandler(signal);
    if (!peer.IsEmpty())
        m_peers.Remove(peer);
}

void TAdvSignalConnection::Connect(const TAdvSignalHandler &peer)
{
    if (peer.IsEmpty())
        return;
    // The link is made from both ends: this call stores the peer here by way of HandleConnect, and
    // the next one offers the peer our handler to store.
    m_dispatcher->HandleSignal(MakeHandlerSignal(qiro::SignalConnect, peer));
    peer(MakeHandlerSignal(qiro::SignalConnect, GetHandler()));
}

void TAdvSignalConnection::Disconnect(const TAdvSignalHandler &peer)
{
    if (peer.IsEmpty())
        return;
    m_dispatcher->HandleSignal(MakeHandlerSignal(qiro::SignalDisconnect, peer));
    peer(MakeHandlerSignal(qiro::SignalDisconnect, GetHandler()));
}

void TAdvSignalConnection::DisconnectAll()
{
    // The list is copied and emptied before anyone is told, so a peer that reacts by sending finds
    // no old links here. Unlike Disconnect, this does not pass through our own dispatcher.
    const QList<TAdvSignalHandler> peers = m_peers.Handlers();
    m_peers.Clear();
    const TAdvSignalRec signal = MakeHandlerSignal(qiro::SignalDisconnect, GetHandler());
    for (const TAdvSignalHandler &peer : peers)
        peer(signal);
}

void TAdvSignalConnection::HandleSignal(const TAdvSignalRec &signal)
{
    m_dispatcher->HandleSignal(signal);
}

TAdvSignalHandler TAdvSignalConnection::GetHandler()
{
    // The dispatcher's own HandleSignal: not its (possibly overridden) GetHandler,
    // which for a receiver comes back here.
    return TAdvSignalHandler::Of<&TAdvCustomSignalHandler::HandleSignal>(
        static_cast<TAdvCustomSignalHandler *>(m_dispatcher));
}

// ---- receiver

TAdvSignalReceiver::TAdvSignalReceiver(void *owner)
    : TAdvSignalDispatcher(owner), m_connection(std::make_unique<TAdvSignalConnection>(this, this))
{}

TAdvSignalReceiver::TAdvSignalReceiver(void *owner, const TAdvSignalHandler &peer) : TAdvSignalReceiver(owner)
{
    Connect(peer);
}

TAdvSignalReceiver::TAdvSignalReceiver(void *owner, TAdvCustomSignalHandler *channel)
    : TAdvSignalReceiver(owner)
{
    ConnectTo(channel);
}

TAdvSignalReceiver::~TAdvSignalReceiver()
{
    // Every peer drops us before the entries go.
    m_connection.reset();
}

void TAdvSignalReceiver::Connect(const TAdvSignalHandler &handler)
{
    m_connection->Connect(handler);
}

void TAdvSignalReceiver::Disconnect(const TAdvSignalHandler &handler)
{
    m_connection->Disconnect(handler);
}

void TAdvSignalReceiver::ConnectTo(TAdvCustomSignalHandler *channel)
{
    if (channel)
        Connect(channel->GetHandler());
}

void TAdvSignalReceiver::DisconnectFrom(TAdvCustomSignalHandler *channel)
{
    if (channel)
        Disconnect(channel->GetHandler());
}

void TAdvSignalReceiver::Send(const TAdvSignalRec &signal)
{
    // Goes to the connected peers; the receiver's own entries are not called.
    m_connection->Peers().HandleSignal(signal);
}

void TAdvSignalReceiver::Forward(const TAdvSignalRec &signal)
{
    Send(signal);
}

TAdvSignalHandler TAdvSignalReceiver::GetHandler()
{
    // The same handler the connection announces to peers, so that one obtained here compares equal
    // to the one they stored and can remove it.
    return m_connection->GetHandler();
}
