#pragma once
// A stand-in for the PC/SC service: readers that can be plugged in and out, cards that
// can be inserted and removed and that answer from a recorded registration-data file,
// and a hook that tampers with an answer (truncated, oversized). The binding reaches it
// through TPCSCRaw::UseLayer; the waits of the monitoring threads really wait and are
// really cancelled.

#include "vehicles/regcard/pcscapi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace fakepcsc {

struct Card
{
    QByteArray atr;
    pcsc::DWORD protocol = pcsc::PROTOCOL_T1;
    // The registration-data file the READ BINARY commands read.
    QByteArray file;
    // The card of another kind: it refuses the application's selection.
    bool foreign = false;
};

class Service
{
public:
    // Installs the layer for the bindings created afterwards; the destructor removes it.
    Service();
    ~Service();
    static Service *Current();
    static const pcsc::Layer &Layer();

    void PlugReader(const QString &name);
    void UnplugReader(const QString &name);
    void InsertCard(const QString &reader, const Card &card);
    void RemoveCard(const QString &reader);

    // Changes the answer to a command after the card made it: the command and the answer.
    std::function<void(const QByteArray &command, QByteArray &answer)> Tamper;
    // Reports this length instead of the answer's (a broken service), when not zero.
    pcsc::DWORD ReportedLength = 0;
    // When set, establishing a context fails with it.
    quint32 EstablishError = 0;

    QList<QByteArray> Commands() const;
    int OpenContexts() const;
    int Connections() const;

    // The layer's calls.
    pcsc::LONG establish(pcsc::SCARDCONTEXT *context);
    pcsc::LONG release(pcsc::SCARDCONTEXT context);
    pcsc::LONG cancel(pcsc::SCARDCONTEXT context);
    pcsc::LONG list(pcsc::SCARDCONTEXT context, char *buffer, pcsc::DWORD *length);
    pcsc::LONG statusChange(pcsc::SCARDCONTEXT context, pcsc::DWORD timeout, pcsc::ReaderState *states,
                            pcsc::DWORD count);
    pcsc::LONG connect(pcsc::SCARDCONTEXT context, const char *reader, pcsc::DWORD share, pcsc::DWORD protocols,
                       pcsc::SCARDHANDLE *card, pcsc::DWORD *active);
    pcsc::LONG disconnect(pcsc::SCARDHANDLE card);
    pcsc::LONG transmit(pcsc::SCARDHANDLE card, const pcsc::IoRequest *pci, const unsigned char *command,
                        pcsc::DWORD length, unsigned char *response, pcsc::DWORD *responseLength);

private:
    struct Slot
    {
        bool hasCard = false;
        Card card;
        int insertions = 0;
    };
    struct Connection
    {
        QString reader;
        int insertion = 0;
        pcsc::DWORD protocol = 0;
        bool selected = false, fileSelected = false;
    };
    pcsc::DWORD stateOf(const QString &reader) const;
    QByteArray answer(Connection &connection, const Card &card, const QByteArray &command) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<QString, Slot> m_readers;
    QStringList m_order;
    int m_listVersion = 0;
    std::set<pcsc::SCARDCONTEXT> m_contexts, m_cancelled;
    std::map<pcsc::SCARDHANDLE, Connection> m_connections;
    pcsc::SCARDCONTEXT m_nextContext = 100;
    pcsc::SCARDHANDLE m_nextHandle = 500;
    QList<QByteArray> m_commands;
};

// A registration-data file whose first object has l1 content bytes and whose second
// object announces length in the given number of length bytes (0: the short form);
// the file holds enough bytes to be read to its end, each byte its offset's low byte.
QByteArray RegistrationFile(int l1, int length, int lengthBytes);

} // namespace fakepcsc
