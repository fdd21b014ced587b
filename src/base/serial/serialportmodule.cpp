// The serial-port module: ports of the serial-port library behind the program's
// ISerialPort (base/serialport.h).

#include "base/serialport.h"

#include <QPointer>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

// Wraps a QSerialPort that has two possible owners, this object and the QObject parent. The
// QPointer turns null if the parent deletes the port first, so the destructor then deletes
// nothing. The other methods use the port directly and need it alive.
class TQtSerialPort final : public ISerialPort
{
public:
    explicit TQtSerialPort(QObject *parent) : m_port(new QSerialPort(parent))
    {
        // With the port as context, the connection ends when the port does, so the lambda cannot
        // run with a dead `this`.
        QObject::connect(m_port, &QSerialPort::errorOccurred, m_port, [this](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::NoError && m_onError)
                m_onError(int(error));
        });
    }
    ~TQtSerialPort() override { delete m_port.data(); }

    QIODevice *Device() override { return m_port; }
    void SetPortName(const QString &name) override { m_port->setPortName(name); }
    void SetBaudRate(int rate) override { m_port->setBaudRate(rate); }
    int BaudRate() const override { return m_port->baudRate(); }
    void ClearInput() override { m_port->clear(QSerialPort::Input); }
    int Error() const override { return int(m_port->error()); }
    // Holds one handler; a new one replaces the last, and an empty one turns reporting off.
    void OnError(std::function<void(int error)> handler) override { m_onError = std::move(handler); }

private:
    QPointer<QSerialPort> m_port;
    std::function<void(int)> m_onError;
};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as text.
extern "C" Q_DECL_EXPORT ISerialPort *QiroCreateSerialPort(QObject *parent)
{
    return new TQtSerialPort(parent);
}

extern "C" Q_DECL_EXPORT QStringList QiroSerialPortLocations()
{
    QStringList locations;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        locations.append(port.systemLocation());
    return locations;
}
