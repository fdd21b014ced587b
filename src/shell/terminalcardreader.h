#pragma once
// The terminal's card reader while a window reads cards with it: the serial line the
// terminal's settings name, opened for reading; what arrives goes to the window, which
// feeds it to the packet reader.

#include "base/cardpacketreader.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QIODevice;

class TTerminalCardReader : public QObject
{
    Q_OBJECT
public:
    enum class Opened
    {
        NoReader,    // the terminal has no reader
        Open,        // reading
        BadSettings, // the packet settings do not fit: logged, the reader stays off
        PortFailed,  // the port could not be opened: the window says so with PortName()
    };
    explicit TTerminalCardReader(QObject *parent = nullptr);
    ~TTerminalCardReader() override;

    Opened Open();
    // Closes the port and unbinds it.
    void Close();
    QString PortName() const { return m_port; }
    // Null while closed.
    TCardPacketReader *Packets() const { return m_packets.get(); }
    // Drops what the port has not been read yet and the half-read packet.
    void Purge();

signals:
    void BytesArrived(const QByteArray &bytes);

private:
    std::unique_ptr<TCardPacketReader> m_packets;
    QPointer<QIODevice> m_device;
    QString m_port;
};
