/*
 * Finds the serial-port module's entry points by name and calls them; when a function is not
 * found, the caller gets null or an empty list.
 */
#include "base/serialport.h"

#include "base/programmodule.h"

std::unique_ptr<ISerialPort> CreateSerialPort(QObject *parent, QString *error)
{
    // The cast is unchecked, so TCreateSerialPort must match the module's function exactly.
    auto create = reinterpret_cast<TCreateSerialPort>(
        ProgramModuleFunction(QStringLiteral(QIRO_SERIALPORT_MODULE), QIRO_CREATE_SERIAL_PORT, error));
    return std::unique_ptr<ISerialPort>(create ? create(parent) : nullptr);
}

QStringList SerialPortLocations(QString *error)
{
    auto locations = reinterpret_cast<TSerialPortLocations>(
        ProgramModuleFunction(QStringLiteral(QIRO_SERIALPORT_MODULE), QIRO_SERIAL_PORT_LOCATIONS, error));
    return locations ? locations() : QStringList();
}
