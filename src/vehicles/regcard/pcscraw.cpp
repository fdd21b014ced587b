/*
 * Binds the smart-card service at run time and watches readers and cards in the background.
 * TPCSCRaw holds the resolved entry points and forwards calls to them, answering with an error
 * code while it is not initialised. A TStateWatchThread waits for changes in a context of its own
 * and emits snapshots, either for the reader list or for one reader. TReaderObject turns the
 * snapshots into a card state and keeps the card handle and protocol that Transmit needs. The
 * binding is shared by plain pointer, so threads and readers must be gone before Finalise.
 */
#include "vehicles/regcard/pcscraw.h"


#include <cstring>

namespace {

const pcsc::Layer *pcOverride = nullptr;

// The names of the result codes 0x80100001 to 0x8010002E and 0x80100065 to 0x8010006E.
const char *const pcErrorNames[] = {
    "F_INTERNAL_ERROR",       "E_CANCELLED",           "E_INVALID_HANDLE",       "E_INVALID_PARAMETER",
    "E_INVALID_TARGET",       "E_NO_MEMORY",           "F_WAITED_TOO_LONG",      "E_INSUFFICIENT_BUFFER",
    "E_UNKNOWN_READER",       "E_TIMEOUT",             "E_SHARING_VIOLATION",    "E_NO_SMARTCARD",
    "E_UNKNOWN_CARD",         "E_CANT_DISPOSE",        "E_PROTO_MISMATCH",       "E_NOT_READY ",
    "E_INVALID_VALUE",        "E_SYSTEM_CANCELLED",    "F_COMM_ERROR",           "F_UNKNOWN_ERROR",
    "E_INVALID_ATR",          "E_NOT_TRANSACTED",      "E_READER_UNAVAILABLE",   "P_SHUTDOWN",
    "E_PCI_TOO_SMALL",        "E_READER_UNSUPPORTED",  "E_DUPLICATE_READER",     "E_CARD_UNSUPPORTED",
    "E_NO_SERVICE",           "E_SERVICE_STOPPED",     "E_UNEXPECTED",           "E_ICC_INSTALLATION",
    "E_ICC_CREATEORDER",      "E_UNSUPPORTED_FEATURE", "E_DIR_NOT_FOUND",        "E_FILE_NOT_FOUND",
    "E_NO_DIR",               "E_NO_FILE",             "E_NO_ACCESS",            "E_WRITE_TOO_MANY",
    "E_BAD_SEEK",             "E_INVALID_CHV",         "E_UNKNOWN_RES_MNG",      "E_NO_SUCH_CERTIFICATE",
    "E_CERTIFICATE_UNAVAILABLE", "E_NO_READERS_AVAILABLE"};
// Indexed by the code minus 0x80100065, so the order counts: 0x80100069 gives index 4,
// W_REMOVED_CARD.
const char *const pcWarningNames[] = {"W_UNSUPPORTED_CARD", "W_UNRESPONSIVE_CARD", "W_UNPOWERED_CARD",
                                      "W_RESET_CARD",       "W_REMOVED_CARD",      "W_SECURITY_VIOLATION",
                                      "W_WRONG_CHV",        "W_CHV_BLOCKED",       "W_EOF",
                                      "W_CANCELLED_BY_USER"};

// Serves both as the longest single wait for a change and as the pause after a failed one, so it
// also bounds how long a stopping thread can overlook the request.
constexpr unsigned long pcWaitMs = 250;
constexpr int pcMaxNameLength = 255;

} // namespace

// --- Binding --------------------------------------------------------------------------

TPCSCRaw::~TPCSCRaw()
{
    Finalise();
}

QString TPCSCRaw::DefaultLibrary()
{
    return QStringLiteral("libpcsclite.so.1");
}

// Takes effect at the next Initialise, which copies the layer; the pointer must stay valid until
// then. Null goes back to loading the library.
void TPCSCRaw::UseLayer(const pcsc::Layer *layer)
{
    pcOverride = layer;
}

// Returns 0 when ready, 1 when the library cannot be loaded and 2 when an entry point is missing.
int TPCSCRaw::Initialise(const QString &library)
{
    // Drops an earlier binding first, so a repeated call starts from an empty layer.
    Finalise();
    if (pcOverride) {
        m_layer = *pcOverride;
        m_initialised = true;
        return 0;
    }
    m_library.setFileName(library);
    if (!m_library.load())
        return 1;
    // Filled locally and copied only when complete, so m_layer never holds a partly resolved set.
    pcsc::Layer layer;
    const auto look = [this](auto &entry, const char *name) {
        // The entry is taken by reference, so the reference must be stripped from its type to get
        // the function pointer type for the cast.
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(m_library.resolve(name));
        return entry != nullptr;
    };
    // Only the calls the reader makes are looked up.
    const bool all = look(layer.EstablishContext, "SCardEstablishContext") &
                     look(layer.ReleaseContext, "SCardReleaseContext") & look(layer.Cancel, "SCardCancel") &
                     look(layer.ListReaders, "SCardListReaders") &
                     look(layer.GetStatusChange, "SCardGetStatusChange") & look(layer.Connect, "SCardConnect") &
                     look(layer.Disconnect, "SCardDisconnect") & look(layer.Transmit, "SCardTransmit");
    if (!all)
        return 2;
    m_layer = layer;
    m_initialised = true;
    return 0;
}

bool TPCSCRaw::Finalise()
{
    const bool was = m_initialised;
    // The flag and the pointers are cleared before the library is unloaded, so a later call gets
    // an error code and does not jump into unloaded code. Nothing is locked here, hence the need
    // to stop the threads beforehand. The result tells whether the binding was initialised.
    m_initialised = false;
    m_layer = {};
    if (m_library.isLoaded())
        m_library.unload();
    return was;
}

pcsc::LONG TPCSCRaw::EstablishContext(pcsc::DWORD scope, pcsc::SCARDCONTEXT &context) const
{
    // Without a binding the entry points are null, so this answers for the service; the other
    // wrappers do the same. In a 64-bit LONG this code is a positive number, which is why results
    // are compared as 32-bit values and not by sign.
    if (!m_initialised)
        return pcsc::LONG(pcsc::F_INTERNAL_ERROR);
    return m_layer.EstablishContext(scope, nullptr, nullptr, &context);
}

pcsc::LONG TPCSCRaw::ReleaseContext(pcsc::SCARDCONTEXT context) const
{
    return m_initialised ? m_layer.ReleaseContext(context) : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::Cancel(pcsc::SCARDCONTEXT context) const
{
    return m_initialised ? m_layer.Cancel(context) : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::ListReaders(pcsc::SCARDCONTEXT context, const char *groups, char *buffer,
                                 pcsc::DWORD &length) const
{
    return m_initialised ? m_layer.ListReaders(context, groups, buffer, &length) : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::GetStatusChange(pcsc::SCARDCONTEXT context, pcsc::DWORD timeout, pcsc::ReaderState *states,
                                     pcsc::DWORD count) const
{
    return m_initialised ? m_layer.GetStatusChange(context, timeout, states, count)
                         : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::Connect(pcsc::SCARDCONTEXT context, const char *reader, pcsc::DWORD shareMode,
                             pcsc::DWORD protocols, pcsc::SCARDHANDLE &card, pcsc::DWORD &activeProtocol) const
{
    return m_initialised ? m_layer.Connect(context, reader, shareMode, protocols, &card, &activeProtocol)
                         : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::Disconnect(pcsc::SCARDHANDLE card, pcsc::DWORD disposition) const
{
    return m_initialised ? m_layer.Disconnect(card, disposition) : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

pcsc::LONG TPCSCRaw::Transmit(pcsc::SCARDHANDLE card, const pcsc::IoRequest *sendPci, const unsigned char *command,
                              pcsc::DWORD length, pcsc::IoRequest *recvPci, unsigned char *response,
                              pcsc::DWORD &responseLength) const
{
    return m_initialised
               ? m_layer.Transmit(card, sendPci, command, length, recvPci, response, &responseLength)
               : pcsc::LONG(pcsc::F_INTERNAL_ERROR);
}

QString TPCSCRaw::ErrorName(quint32 code)
{
    // Codes outside the two tables, such as 87, keep this name. 0x8010000C has index 11 in the
    // first table, E_NO_SMARTCARD.
    const char *name = "??";
    if (code == pcsc::S_SUCCESS)
        name = "S_SUCCESS";
    else if (code >= 0x80100001u && code <= 0x8010002Eu)
        name = pcErrorNames[code - 0x80100001u];
    else if (code >= 0x80100065u && code <= 0x8010006Eu)
        name = pcWarningNames[code - 0x80100065u];
    return QStringLiteral("SCARD_") + QLatin1String(name);
}

// Splits a list of zero-terminated names that ends with an extra zero. The 7 bytes of AB, 0, CD,
// 0, 0 give starts 0 and 3, and the zero at 6 ends the loop. Returns 0, or -1 with no names when
// the ending is wrong.
int SplitMultiString(const char *buffer, qsizetype length, QStringList &names)
{
    names.clear();
    if (!buffer || length == 0)
        return 0;
    // Too short for the two closing zeros tested below; a lone zero is an empty list.
    if (length == 1)
        return buffer[0] == 0 ? 0 : -1;
    if (buffer[length - 1] != 0 || buffer[length - 2] != 0)
        return -1;
    qsizetype start = 0;
    while (start < length && buffer[start] != 0) {
        const qsizetype end = qsizetype(std::strlen(buffer + start)); // ends inside: the last byte is zero
        // A name longer than the service allows is cut to its first 255 characters.
        names << QString::fromLocal8Bit(buffer + start, qMin(end, qsizetype(pcMaxNameLength)));
        start += end + 1;
    }
    return 0;
}

TCardState CardStateOfEvent(quint32 eventState, int atrLength)
{
    // The order of the tests decides when several bits are set: exclusive goes before shared, and
    // shared before a mute card. For example 0x122 (in use, present, changed) gives csShared.
    if (eventState & pcsc::STATE_PRESENT) {
        if (eventState & pcsc::STATE_EXCLUSIVE)
            return csExclusive;
        if (eventState & pcsc::STATE_INUSE)
            return csShared;
        if (eventState & pcsc::STATE_MUTE)
            return csBadCard;
        return csAvailable;
    }
    // Without the present bit, a missing ATR is enough to count as no card; csUnknown is left for
    // an ATR reported with neither the present nor the empty bit.
    if ((eventState & pcsc::STATE_EMPTY) || atrLength == 0)
        return csNoCard;
    return csUnknown;
}

QString AtrText(const QByteArray &atr)
{
    QString out;
    // Each byte becomes two digits and a space, the last one too: 3B 9F gives "3B 9F ". The cast
    // to uchar keeps bytes from 0x80 up from turning negative.
    for (const char b : atr)
        out += QStringLiteral("%1 ").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

// --- Monitoring threads ---------------------------------------------------------------

TStateWatchThread::TStateWatchThread(const TPCSCRaw *binding, const QByteArray &readerName, QObject *parent)
    : QThread(parent), m_binding(binding), m_readerName(readerName)
{
    // Queued connections can carry the snapshot only if its type is registered; the static makes
    // this happen once.
    static const int registered = qRegisterMetaType<TReaderStateSnapshot>();
    Q_UNUSED(registered);
}

TStateWatchThread::~TStateWatchThread()
{
    Stop();
}

void TStateWatchThread::Stop()
{
    // The request is set before the wait is cancelled, so the loop finds it when it wakes. A
    // cancel that arrives between two waits is made up for by the wait's time limit. A second
    // call, as from the destructor, finds the thread finished and returns at once.
    requestInterruption();
    if (m_hasContext.load())
        m_binding->Cancel(m_context.load());
    wait();
}

void TStateWatchThread::run()
{
    // A context per thread lets Stop cancel this wait without disturbing other calls to the
    // service.
    pcsc::SCARDCONTEXT context = 0;
    if (!TPCSCRaw::Succeeded(m_binding->EstablishContext(pcsc::SCOPE_SYSTEM, context)))
        return;
    // Stored before the flag is set, because Stop reads the flag first and then uses the context.
    m_context = context;
    m_hasContext = true;
    pcsc::ReaderState record;
    // The record points into m_readerName, which must not change while the thread runs.
    record.reader = m_readerName.constData();
    // Zero means the state is not known yet, so for a card reader the first wait returns at once
    // with the present state.
    record.currentState = 0;
    while (!isInterruptionRequested()) {
        const pcsc::LONG rc = m_binding->GetStatusChange(context, pcWaitMs, &record, 1);
        if (quint32(rc) == pcsc::E_CANCELLED)
            break;
        if (!TPCSCRaw::Succeeded(rc)) {
            // A failure the service returns at once must not turn the wait into a busy loop.
            if (quint32(rc) != pcsc::E_TIMEOUT && !isInterruptionRequested())
                QThread::msleep(pcWaitMs);
            continue;
        }
        // The state just reported becomes the known one, so the next wait returns only on a
        // further change.
        record.currentState = record.eventState;
        TReaderStateSnapshot snapshot;
        snapshot.currentState = quint32(record.currentState);
        snapshot.eventState = quint32(record.eventState);
        // Copies the bytes, as the record is reused by the next wait, and limits the reported
        // length to the 33 the record holds.
        snapshot.atr = QByteArray(reinterpret_cast<const char *>(record.atr),
                                  int(qMin<pcsc::DWORD>(record.atrLength, pcsc::kMaxAtrSize)));
        emit StateChanged(snapshot);
    }
    // Cleared before the release, so a later Stop does not cancel a context that is already given
    // back.
    m_hasContext = false;
    m_binding->ReleaseContext(context);
}

// Watches the service's pseudo reader, so a signal only means that readers came or went; the
// receiver has to fetch the list itself.
TReaderListThread::TReaderListThread(const TPCSCRaw *binding, QObject *parent)
    : TStateWatchThread(binding, QByteArray(pcsc::kPnpNotification), parent)
{
}

// Turns the name back into the local 8-bit form from which SplitMultiString decoded it.
TCardStateThread::TCardStateThread(const TPCSCRaw *binding, const QString &readerName, QObject *parent)
    : TStateWatchThread(binding, readerName.toLocal8Bit(), parent)
{
}

// --- Reader object --------------------------------------------------------------------

TReaderObject::TReaderObject(const QString &readerName, const TPCSCRaw *binding, QObject *parent)
    : QObject(parent), m_name(readerName), m_binding(binding)
{
    m_thread = std::make_unique<TCardStateThread>(binding, readerName);
    // Queued, so ApplyState runs in this object's thread and not in the watching one; state,
    // handle and protocol therefore need no lock.
    connect(m_thread.get(), &TStateWatchThread::StateChanged, this, &TReaderObject::ApplyState, Qt::QueuedConnection);
    m_thread->start();
}

TReaderObject::~TReaderObject()
{
    // Waits for the thread to end while the members it relies on still exist.
    m_thread->Stop();
}

pcsc::LONG TReaderObject::Connect(pcsc::SCARDCONTEXT context, pcsc::DWORD shareMode)
{
    // An existing connection counts as success, and the share mode asked for is then not looked
    // at.
    if (Connected())
        return 0;
    const QByteArray name = m_name.toLocal8Bit().left(254);
    // A direct connection talks to the reader and not the card, so it names no protocol; otherwise
    // the service may choose T=0 or T=1.
    const pcsc::DWORD protocols = shareMode == pcsc::SHARE_DIRECT ? 0 : (pcsc::PROTOCOL_T0 | pcsc::PROTOCOL_T1);
    pcsc::SCARDHANDLE card = -1;
    pcsc::DWORD protocol = 0;
    const pcsc::LONG rc = m_binding->Connect(context, name.constData(), shareMode, protocols, card, protocol);
    if (TPCSCRaw::Succeeded(rc)) {
        m_cardHandle = card;
        // A protocol value outside these three is stored as 0, which Transmit refuses.
        m_activeProtocol = (protocol == pcsc::PROTOCOL_T0 || protocol == pcsc::PROTOCOL_T1 ||
                            protocol == pcsc::PROTOCOL_RAW)
                               ? protocol
                               : 0;
    }
    return rc;
}

pcsc::LONG TReaderObject::Disconnect()
{
    if (!Connected())
        return 0;
    // The handle is forgotten whatever the service answers, so a failed disconnect does not block
    // the next Connect.
    const pcsc::LONG rc = m_binding->Disconnect(m_cardHandle, pcsc::UNPOWER_CARD);
    m_cardHandle = -1;
    m_activeProtocol = 0;
    return rc;
}

pcsc::LONG TReaderObject::Transmit(const unsigned char *command, pcsc::DWORD length, unsigned char *response,
                                   pcsc::DWORD &responseLength)
{
    // Also catches a reader that is not connected, since its protocol is then 0.
    if (m_activeProtocol != pcsc::PROTOCOL_T0 && m_activeProtocol != pcsc::PROTOCOL_T1)
        return pcsc::kWrongProtocol;
    const pcsc::IoRequest header{m_activeProtocol, sizeof(pcsc::IoRequest)};
    return m_binding->Transmit(m_cardHandle, &header, command, length, nullptr, response, responseLength);
}

void TReaderObject::ApplyState(const TReaderStateSnapshot &state)
{
    m_state = state;
    // A snapshot without an ATR leaves the last text in place, so the text may outlast the card it
    // came from.
    if (!state.atr.isEmpty())
        m_atrText = AtrText(state.atr);
    const TCardState next = CardStateOfEvent(state.eventState, int(state.atr.size()));
    // Snapshots that do not alter the card state end here, so the listener is not told twice of
    // the same state.
    if (next == m_cardState)
        return;
    // Set before the callback below, which reads the new state from this object.
    m_cardState = next;
    if (next == csNoCard) {
        // The card is gone: a new card needs a new connect. The old handle is given back
        // to the service rather than kept until the context ends.
        if (m_cardHandle != -1)
            m_binding->Disconnect(m_cardHandle, pcsc::LEAVE_CARD);
        m_cardHandle = -1;
        m_activeProtocol = 0;
    }
    // Comes last, so the listener sees the new state with the old connection already dropped.
    if (OnStateChange)
        OnStateChange(this);
}
