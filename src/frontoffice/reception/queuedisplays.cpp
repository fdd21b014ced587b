/*
 * Drives the reception's LED displays in blocking calls on the caller's thread. ReadQueueDisplays
 * puts a master and its slave into one row; RefreshQueueDisplays walks the rows, builds frames
 * from each row's layout and sends them through sendTo, with a fresh connection for every frame.
 * The server's record of a master's last call is read before it is overwritten, because that call
 * is what moves to the slave.
 */
#include "frontoffice/reception/queuedisplays.h"

#include "base/langtext.h"
#include "frontoffice/core/queuedisplay.h"
#include "masterdata/register/masterregister.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QSet>
#include <QTcpSocket>
#include <QThread>

#include <memory>

namespace {

using qiro::frontoffice::BuildDisplayText;
using qiro::frontoffice::TDisplayLayout;

const int kConnectTimeoutMs = 1000;

// The column is found by prefix and name joined: with the prefix S, S_ID_LEN is read as SS_ID_LEN,
// the alias the query gives the slave's column. A missing or null column gives an empty text,
// which toInt turns into 0.
QString field(const QVariantMap &row, const QString &prefix, const char *name)
{
    return row.value(prefix + QLatin1String(name)).toString();
}

TDisplayLayout layoutOf(const QVariantMap &row, const QString &prefix)
{
    TDisplayLayout layout;
    layout.startChar = field(row, prefix, "S_START_CHAR");
    layout.emptyChar = field(row, prefix, "S_EMPTY_CHAR");
    layout.idLen = field(row, prefix, "S_ID_LEN").toInt();
    layout.ticketLen = field(row, prefix, "S_TICKET_LEN").toInt();
    layout.placeLen = field(row, prefix, "S_PLACE_LEN").toInt();
    layout.ticketLen2 = field(row, prefix, "S_TICKET_LEN2").toInt();
    return layout;
}

// Sends to the display of the row (master or slave); a display that did not answer once
// is not tried again within the same call, so a dead address costs one timeout, not one
// for every blink.
void sendTo(const QVariantMap &row, const QString &prefix, const QString &frame, QSet<QString> &dead)
{
    const QString host = field(row, prefix, "IP_ADDRESS").trimmed();
    const int port = field(row, prefix, "PORT").toInt();
    const QString key = host + QLatin1Char(':') + QString::number(port);
    if (dead.contains(key))
        return;
    // A row without address or port fails at once and costs no timeout, so it is not remembered.
    if (!SendDisplayText(host, port, frame) && !host.isEmpty() && port > 0)
        dead.insert(key);
}

} // namespace

// Returns the one shared function object by reference, so assigning to the result replaces the
// pause for every later call. The default blocks the calling thread.
std::function<void(int)> &QueueDisplayPause()
{
    static std::function<void(int)> pause = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return pause;
}

// The left join keeps a master that has no slave: its s columns are all null, so the test on
// s.deleted holds and SDISPLAY_ID later reads as 0.
QList<QVariantMap> ReadQueueDisplays(int displayId)
{
    // The masters: the workplace's display or a global one that is nobody's slave; a
    // deleted slave leaves its master out.
    return qiro::masterdata::RegisterQueryRows(
        QStringLiteral(
            "select d.display_id, d.ip_address, d.port, d.ident, d.s_start_char, d.s_empty_char, d.s_id_len, "
            "d.s_ticket_len, d.s_place_len, d.s_ticket_len2, d.s_beep, s.display_id sdisplay_id, s.ip_address "
            "sip_address, s.port sport, s.ident sident, s.s_start_char ss_start_char, s.s_empty_char ss_empty_char, "
            "s.s_id_len ss_id_len, s.s_ticket_len ss_ticket_len, s.s_place_len ss_place_len, s.s_ticket_len2 "
            "ss_ticket_len2 from zcfm_display d left join zcfm_display s on s.display_id = d.slave_display_id "
            "where (d.display_id = :pDISPLAY_ID or d.global is not null) and d.deleted is null and s.deleted is "
            "null and not exists (select 1 from zcfm_display x where x.slave_display_id = d.display_id) order by "
            "d.display_id"),
        {{QStringLiteral("pDISPLAY_ID"), displayId}});
}

bool SendDisplayText(const QString &host, int port, const QString &frame)
{
    if (host.isEmpty() || port <= 0)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    const QByteArray bytes = qiro::frontoffice::DisplayFrameBytes(frame);
    bool sent = socket.write(bytes) == bytes.size();
    // write may only fill the socket's buffer, and no event loop runs here to empty it, so the
    // bytes leave during these waits. A wait that fails or times out ends the loop with false.
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return sent;
}

void SaveDisplayLast(int displayId, const QString &ticket, const QString &place)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("ZCFM_SAVE_DISPLAY"),
                                      {{QStringLiteral("pDISPLAY_ID"), displayId},
                                       {QStringLiteral("pTICKET_NUM"), ticket},
                                       {QStringLiteral("pPLACE_NUM"), place}});
}

void RefreshQueueDisplays(const QList<QVariantMap> &displays, int queueId, const QString &ticket,
                          const QString &place)
{
    if (queueId <= 0 || place.isEmpty())
        return;
    // The window needs a widget application, and the pointer removes it on every way out, an
    // exception included. repaint draws it at once, because no events are processed while the
    // displays are served.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
        wait->setWindowTitle(GetLangText(1000906, QStringLiteral("Please wait!")));
        wait->show();
        wait->repaint();
    }
    const QString master;
    const QString slave = QStringLiteral("S");
    QSet<QString> dead;
    for (const QVariantMap &row : displays) {
        const int displayId = row.value(QStringLiteral("DISPLAY_ID")).toInt();
        // The previous call of the master moves to its slave.
        if (const int slaveId = row.value(QStringLiteral("SDISPLAY_ID")).toInt(); slaveId > 0) {
            const QVariantMap last = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select last_ticket, last_place from zcfm_display_last where display_id = :pDISPLAY_ID"),
                {{QStringLiteral("pDISPLAY_ID"), displayId}});
            const QString lastTicket = last.value(QStringLiteral("LAST_TICKET")).toString();
            const QString lastPlace = last.value(QStringLiteral("LAST_PLACE")).toString();
            // Nothing moves when there was no earlier call or the same one is repeated: ticket 12
            // at place 3 called again sends nothing, while ticket 12 now at place 4 sends 12 at 3
            // to the slave.
            if (!lastTicket.isEmpty() && (lastTicket != ticket || lastPlace != place))
                sendTo(row, slave,
                       BuildDisplayText(field(row, slave, "IDENT"), lastTicket, lastPlace, layoutOf(row, slave)), dead);
            SaveDisplayLast(slaveId, lastTicket, lastPlace);
        }
        // The beep goes out with this first frame only; the blink frames below leave it off.
        sendTo(row, master,
               BuildDisplayText(field(row, master, "IDENT"), ticket, place, layoutOf(row, master)) +
                   field(row, master, "S_BEEP"),
               dead);
        SaveDisplayLast(displayId, ticket, place);
    }
    // Three blinks of the new call on the masters; slaves do not blink.
    for (int round = 0; round < 3; ++round) {
        // A round blanks the call after 200 ms and restores it after another 100 ms, so three
        // rounds pause 900 ms in all and end with the call showing.
        QueueDisplayPause()(200);
        for (const QVariantMap &row : displays)
            sendTo(row, master, BuildDisplayText(field(row, master, "IDENT"), QString(), QString(), layoutOf(row, master)),
                   dead);
        QueueDisplayPause()(100);
        for (const QVariantMap &row : displays)
            sendTo(row, master, BuildDisplayText(field(row, master, "IDENT"), ticket, place, layoutOf(row, master)),
                   dead);
    }
}
