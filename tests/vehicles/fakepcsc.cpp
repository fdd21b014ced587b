#include "fakepcsc.h"

#include "vehicles/regcard/pcscraw.h"

#include <chrono>
#include <cstring>

namespace fakepcsc {

namespace {

Service *fpCurrent = nullptr;

pcsc::LONG fpEstablish(pcsc::DWORD, const void *, const void *, pcsc::SCARDCONTEXT *c)
{
    return fpCurrent->establish(c);
}
pcsc::LONG fpRelease(pcsc::SCARDCONTEXT c)
{
    return fpCurrent->release(c);
}
pcsc::LONG fpCancel(pcsc::SCARDCONTEXT c)
{
    return fpCurrent->cancel(c);
}
pcsc::LONG fpList(pcsc::SCARDCONTEXT c, const char *, char *b, pcsc::DWORD *l)
{
    return fpCurrent->list(c, b, l);
}
pcsc::LONG fpStatus(pcsc::SCARDCONTEXT c, pcsc::DWORD t, pcsc::ReaderState *s, pcsc::DWORD n)
{
    return fpCurrent->statusChange(c, t, s, n);
}
pcsc::LONG fpConnect(pcsc::SCARDCONTEXT c, const char *r, pcsc::DWORD s, pcsc::DWORD p, pcsc::SCARDHANDLE *h,
                     pcsc::DWORD *a)
{
    return fpCurrent->connect(c, r, s, p, h, a);
}
pcsc::LONG fpDisconnect(pcsc::SCARDHANDLE h, pcsc::DWORD)
{
    return fpCurrent->disconnect(h);
}
pcsc::LONG fpTransmit(pcsc::SCARDHANDLE h, const pcsc::IoRequest *pci, const unsigned char *c, pcsc::DWORD l,
                      pcsc::IoRequest *, unsigned char *r, pcsc::DWORD *rl)
{
    return fpCurrent->transmit(h, pci, c, l, r, rl);
}

constexpr pcsc::LONG fpResult(quint32 code)
{
    return pcsc::LONG(code);
}

QByteArray fpStatusWord(int sw)
{
    return QByteArray(1, char(sw >> 8)) + QByteArray(1, char(sw & 0xFF));
}

} // namespace

Service::Service()
{
    fpCurrent = this;
    TPCSCRaw::UseLayer(&Layer());
}

Service::~Service()
{
    TPCSCRaw::UseLayer(nullptr);
    fpCurrent = nullptr;
}

Service *Service::Current()
{
    return fpCurrent;
}

const pcsc::Layer &Service::Layer()
{
    static const pcsc::Layer layer{&fpEstablish, &fpRelease,    &fpCancel,    &fpList,
                                   &fpStatus,    &fpConnect,    &fpDisconnect, &fpTransmit};
    return layer;
}

void Service::PlugReader(const QString &name)
{
    std::lock_guard lock(m_mutex);
    if (m_readers.emplace(name, Slot{}).second)
        m_order << name;
    ++m_listVersion;
    m_changed.notify_all();
}

void Service::UnplugReader(const QString &name)
{
    std::lock_guard lock(m_mutex);
    m_readers.erase(name);
    m_order.removeAll(name);
    ++m_listVersion;
    m_changed.notify_all();
}

void Service::InsertCard(const QString &reader, const Card &card)
{
    std::lock_guard lock(m_mutex);
    Slot &slot = m_readers[reader];
    slot.hasCard = true;
    slot.card = card;
    ++slot.insertions;
    m_changed.notify_all();
}

void Service::RemoveCard(const QString &reader)
{
    std::lock_guard lock(m_mutex);
    Slot &slot = m_readers[reader];
    slot.hasCard = false;
    ++slot.insertions;
    m_changed.notify_all();
}

QList<QByteArray> Service::Commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int Service::OpenContexts() const
{
    std::lock_guard lock(m_mutex);
    return int(m_contexts.size());
}

int Service::Connections() const
{
    std::lock_guard lock(m_mutex);
    return int(m_connections.size());
}

pcsc::LONG Service::establish(pcsc::SCARDCONTEXT *context)
{
    std::lock_guard lock(m_mutex);
    if (EstablishError)
        return fpResult(EstablishError);
    *context = m_nextContext++;
    m_contexts.insert(*context);
    return 0;
}

pcsc::LONG Service::release(pcsc::SCARDCONTEXT context)
{
    std::lock_guard lock(m_mutex);
    if (!m_contexts.erase(context))
        return fpResult(pcsc::E_INVALID_HANDLE);
    m_cancelled.erase(context);
    return 0;
}

pcsc::LONG Service::cancel(pcsc::SCARDCONTEXT context)
{
    std::lock_guard lock(m_mutex);
    if (!m_contexts.count(context))
        return fpResult(pcsc::E_INVALID_HANDLE);
    m_cancelled.insert(context);
    m_changed.notify_all();
    return 0;
}

pcsc::LONG Service::list(pcsc::SCARDCONTEXT context, char *buffer, pcsc::DWORD *length)
{
    std::lock_guard lock(m_mutex);
    if (!m_contexts.count(context))
        return fpResult(pcsc::E_INVALID_HANDLE);
    if (m_order.isEmpty())
        return fpResult(pcsc::E_NO_READERS_AVAILABLE);
    QByteArray all;
    for (const QString &name : std::as_const(m_order))
        all += name.toLocal8Bit() + '\0';
    all += '\0';
    if (buffer) {
        if (*length < pcsc::DWORD(all.size())) {
            *length = pcsc::DWORD(all.size());
            return fpResult(pcsc::E_INSUFFICIENT_BUFFER);
        }
        std::memcpy(buffer, all.constData(), size_t(all.size()));
    }
    *length = pcsc::DWORD(all.size());
    return 0;
}

pcsc::DWORD Service::stateOf(const QString &reader) const
{
    if (reader == QLatin1String(pcsc::kPnpNotification))
        return pcsc::DWORD(m_listVersion) << 16;
    const auto it = m_readers.find(reader);
    if (it == m_readers.end())
        return pcsc::STATE_UNKNOWN;
    // The upper half counts the card's comings and goings, as the service does.
    const pcsc::DWORD count = pcsc::DWORD(it->second.insertions) << 16;
    if (!it->second.hasCard)
        return count | pcsc::STATE_EMPTY;
    bool inUse = false;
    for (const auto &[handle, c] : m_connections)
        inUse = inUse || (c.reader == reader && c.insertion == it->second.insertions);
    return count | pcsc::STATE_PRESENT | (inUse ? pcsc::STATE_INUSE : 0);
}

pcsc::LONG Service::statusChange(pcsc::SCARDCONTEXT context, pcsc::DWORD timeout, pcsc::ReaderState *states,
                                 pcsc::DWORD count)
{
    std::unique_lock lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        if (!m_contexts.count(context))
            return fpResult(pcsc::E_INVALID_HANDLE);
        if (m_cancelled.erase(context))
            return fpResult(pcsc::E_CANCELLED);
        bool changed = false;
        for (pcsc::DWORD i = 0; i < count; ++i) {
            const QString name = QString::fromLocal8Bit(states[i].reader);
            const pcsc::DWORD now = stateOf(name);
            if (now == (states[i].currentState & ~pcsc::STATE_CHANGED)) {
                states[i].eventState = states[i].currentState & ~pcsc::STATE_CHANGED;
                continue;
            }
            changed = true;
            states[i].eventState = now | pcsc::STATE_CHANGED;
            const auto it = m_readers.find(name);
            const QByteArray atr = it != m_readers.end() && it->second.hasCard ? it->second.card.atr : QByteArray();
            states[i].atrLength = pcsc::DWORD(qMin(atr.size(), qsizetype(pcsc::kMaxAtrSize)));
            std::memcpy(states[i].atr, atr.constData(), states[i].atrLength);
        }
        if (changed)
            return 0;
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout)
            return fpResult(pcsc::E_TIMEOUT);
    }
}

pcsc::LONG Service::connect(pcsc::SCARDCONTEXT context, const char *reader, pcsc::DWORD share, pcsc::DWORD protocols,
                            pcsc::SCARDHANDLE *card, pcsc::DWORD *active)
{
    std::lock_guard lock(m_mutex);
    if (!m_contexts.count(context))
        return fpResult(pcsc::E_INVALID_HANDLE);
    const QString name = QString::fromLocal8Bit(reader);
    const auto it = m_readers.find(name);
    if (it == m_readers.end())
        return fpResult(pcsc::E_UNKNOWN_READER);
    if (!it->second.hasCard)
        return fpResult(pcsc::E_NO_SMARTCARD);
    Connection c;
    c.reader = name;
    c.insertion = it->second.insertions;
    c.protocol = share == pcsc::SHARE_DIRECT ? 0 : (it->second.card.protocol & protocols);
    if (share != pcsc::SHARE_DIRECT && c.protocol == 0 && it->second.card.protocol != pcsc::PROTOCOL_RAW)
        return fpResult(0x8010000F); // protocol mismatch
    if (share != pcsc::SHARE_DIRECT && it->second.card.protocol == pcsc::PROTOCOL_RAW)
        c.protocol = pcsc::PROTOCOL_RAW;
    *card = m_nextHandle++;
    *active = c.protocol;
    m_connections[*card] = c;
    m_changed.notify_all();
    return 0;
}

pcsc::LONG Service::disconnect(pcsc::SCARDHANDLE card)
{
    std::lock_guard lock(m_mutex);
    if (!m_connections.erase(card))
        return fpResult(pcsc::E_INVALID_HANDLE);
    m_changed.notify_all();
    return 0;
}

QByteArray Service::answer(Connection &c, const Card &card, const QByteArray &command) const
{
    const QByteArray selectApp = QByteArray::fromHex("00A404000BA0000004564556522D3031");
    const QByteArray selectFile = QByteArray::fromHex("00A4020402D001");
    if (command == selectApp) {
        c.selected = !card.foreign;
        return fpStatusWord(card.foreign ? 0x6A82 : 0x9000);
    }
    if (command == selectFile) {
        c.fileSelected = c.selected;
        return fpStatusWord(c.selected ? 0x9000 : 0x6A82);
    }
    if (command.size() == 5 && command.startsWith(QByteArray::fromHex("00B0"))) {
        if (!c.fileSelected)
            return fpStatusWord(0x6986);
        const int offset = (uchar(command.at(2)) << 8) | uchar(command.at(3));
        const int count = uchar(command.at(4)) == 0 ? 256 : uchar(command.at(4));
        if (offset >= card.file.size())
            return fpStatusWord(0x6B00);
        const QByteArray data = card.file.mid(offset, count);
        return data + fpStatusWord(data.size() < count ? 0x6282 : 0x9000);
    }
    return fpStatusWord(0x6D00);
}

pcsc::LONG Service::transmit(pcsc::SCARDHANDLE card, const pcsc::IoRequest *pci, const unsigned char *command,
                             pcsc::DWORD length, unsigned char *response, pcsc::DWORD *responseLength)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_connections.find(card);
    if (it == m_connections.end())
        return fpResult(pcsc::E_INVALID_HANDLE);
    const auto slot = m_readers.find(it->second.reader);
    if (slot == m_readers.end() || !slot->second.hasCard || slot->second.insertions != it->second.insertion)
        return fpResult(pcsc::W_REMOVED_CARD);
    if (!pci || pci->protocol != it->second.protocol)
        return fpResult(0x8010000F);
    const QByteArray cmd(reinterpret_cast<const char *>(command), qsizetype(length));
    m_commands << cmd;
    QByteArray out = answer(it->second, slot->second.card, cmd);
    if (Tamper)
        Tamper(cmd, out);
    if (ReportedLength) {
        std::memcpy(response, out.constData(), size_t(qMin(qsizetype(*responseLength), out.size())));
        *responseLength = ReportedLength;
        return 0;
    }
    if (pcsc::DWORD(out.size()) > *responseLength)
        return fpResult(pcsc::E_INSUFFICIENT_BUFFER);
    std::memcpy(response, out.constData(), size_t(out.size()));
    *responseLength = pcsc::DWORD(out.size());
    return 0;
}

QByteArray RegistrationFile(int l1, int length, int lengthBytes)
{
    QByteArray file;
    file.append(char(0x78));
    file.append(char(l1));
    for (int i = 0; i < l1; ++i)
        file.append(char('A' + i % 26));
    file.append(char(0x71));
    int p = int(file.size());
    if (lengthBytes == 0) {
        file.append(char(length));
    } else {
        file.append(char(0x80 | lengthBytes));
        ++p;
        for (int i = lengthBytes - 1; i >= 0; --i)
            file.append(char((length >> (8 * i)) & 0xFF));
    }
    const int size = length + p + 2;
    while (file.size() < size + 8)
        file.append(char(file.size() & 0xFF));
    return file;
}

} // namespace fakepcsc
