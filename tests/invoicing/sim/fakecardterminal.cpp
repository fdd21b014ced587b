// A card terminal on the LAN to try the TCP road without a device: it connects to the
// cash desk's card terminal window (host and port as arguments, 127.0.0.1 and 33333 by
// default, again every second while none listens), acknowledges each message, approves
// every payment, refund and cashback, and answers totals with the batch it approved.
//   qiro-fake-card-terminal [host] [port]

#include "invoicing/core/cardterminalprotocol.h"
#include "base/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace inv = qiro::invoicing;
using qiro::Decimal;

// Everything below runs through lambdas that capture these locals by reference, so the counters
// and the reader last until app.exec() returns and survive a reconnect.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString host = args.value(1, QStringLiteral("127.0.0.1"));
    const quint16 port = quint16(args.value(2, QStringLiteral("33333")).toUInt());
    QTextStream out(stdout);
    QTcpSocket socket;
    inv::TCardTerminalReader reader;
    int replies = 0, debits = 0, credits = 0;
    Decimal debitSum, creditSum;
    // The acknowledgement goes out in the same write, ahead of the answer. The frame number is
    // raised before the frame is built, so the first answer is number 1.
    const auto reply = [&](const QStringList &fields) {
        QByteArray frame = inv::CardTerminalFrame(fields, ++replies, qiro::ClockNow());
        frame.replace(1, 2, "B0");
        socket.write(QByteArray(1, inv::bplus::ACK) + frame);
    };
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        // TCP keeps no message borders: one read can bring several events, and the reader stays
        // outside this lambda so that it can carry on from one read to the next.
        for (const auto &event : reader.feed(socket.readAll())) {
            if (event.message.isEmpty())
                continue;
            const inv::TCardTerminalMessage message = inv::ParseCardTerminalMessage(event.message);
            const QString type = message.field(u'T');
            // The amount comes in hundredths: B1250 counts as 12.50.
            const Decimal amount = Decimal::FromString(message.field(u'B')) / Decimal(100);
            out << "received T" << type << " B" << message.field(u'B') << Qt::endl;
            if (type == QLatin1String("00") || type == QLatin1String("08")) {
                ++debits;
                debitSum += amount;
                // These texts are built before reply raises the counter, so the first approval
                // carries hS0 and FA0 in frame number 1.
                reply({QStringLiteral("T") + type, QStringLiteral("JVISA"), QStringLiteral("ML"), QStringLiteral("N1"),
                       QStringLiteral("hS%1").arg(replies), QStringLiteral("FA%1").arg(replies)});
            } else if (type == QLatin1String("04")) {
                ++credits;
                creditSum += amount;
                reply({QStringLiteral("T04"), QStringLiteral("JVISA"), QStringLiteral("ML")});
            } else if (type == QLatin1String("60") || type == QLatin1String("65")) {
                // The template below writes its own plus before each sum, so the first character
                // of the sum's text is dropped.
                const auto sum = [](const Decimal &v) { return inv::CardTotalsSumText(v).mid(1); };
                // Each group is a four-digit count, a plus and a sum: two debits and one credit
                // give 0002+ and 0001+ with their sums, then 0000+ with a zero sum.
                reply({QStringLiteral("T") + type,
                       QStringLiteral("m001001%1+%2%3+%4%5+%6")
                           .arg(debits, 4, 10, QLatin1Char('0'))
                           .arg(sum(debitSum))
                           .arg(credits, 4, 10, QLatin1Char('0'))
                           .arg(sum(creditSum))
                           .arg(0, 4, 10, QLatin1Char('0'))
                           .arg(sum(Decimal()))});
                // T60 closes the batch and starts the next from zero; T65 reports the same figures
                // and leaves them standing.
                if (type == QLatin1String("60"))
                    debits = credits = 0, debitSum = creditSum = Decimal();
            } else {
                reply({QStringLiteral("T") + type});
            }
            socket.write(QByteArray(1, inv::bplus::EOT));
        }
    });
    QTimer retry;
    QObject::connect(&retry, &QTimer::timeout, [&] {
        // The timer never stops, so this check keeps it from disturbing a connection that is open
        // or being made, and it also reconnects after the desk hangs up.
        if (socket.state() == QAbstractSocket::UnconnectedState)
            socket.connectToHost(host, port);
    });
    retry.start(1000);
    socket.connectToHost(host, port);
    out << "card terminal for " << host << ":" << port << Qt::endl;
    return app.exec();
}
