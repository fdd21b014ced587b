#pragma once
// Serial devices (the card reader of the time registration): the serial-port library is
// loaded with the first port, not at every start. The serial-port module
// (libqiro_serialport.so, see serial/) makes the ports; the program sees them through
// this interface of plain Qt types.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QObject;

class ISerialPort
{
public:
    virtual ~ISerialPort() = default;
    // The port, read and written as a device (open, readyRead, readAll, close); owned by
    // this object.
    virtual QIODevice *Device() = 0;
    virtual void SetPortName(const QString &name) = 0;
    virtual void SetBaudRate(int rate) = 0;
    virtual int BaudRate() const = 0;
    // Drops what has arrived and not been read.
    virtual void ClearInput() = 0;
    // The port's last error, as the serial-port library numbers them (0: none).
    virtual int Error() const = 0;
    // Called with each error as it happens (never with 0).
    virtual void OnError(std::function<void(int error)> handler) = 0;
};

// The module's entry points.
using TCreateSerialPort = ISerialPort *(*)(QObject *parent);
using TSerialPortLocations = QStringList (*)();
#define QIRO_SERIALPORT_MODULE "qiro_serialport"
#define QIRO_CREATE_SERIAL_PORT "QiroCreateSerialPort"
#define QIRO_SERIAL_PORT_LOCATIONS "QiroSerialPortLocations"

// A new port whose device is a child of `parent`; null when the module cannot be loaded,
// with the reason in `error`.
std::unique_ptr<ISerialPort> CreateSerialPort(QObject *parent, QString *error = nullptr);
// The serial devices of this computer by their system location (e.g. /dev/ttyUSB0); empty
// when there are none or the module cannot be loaded.
QStringList SerialPortLocations(QString *error = nullptr);
