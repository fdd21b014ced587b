/*
 * Opens the data module's serial port with the packet layout from the terminal record and signals
 * arriving bytes on, unparsed. m_packets doubles as the open flag: Open sets it only once the port
 * is open, and Close returns at once while it is null. Purge empties both the port's input and the
 * packet reader.
 */
#include "shell/terminalcardreader.h"

#include "base/logger.h"
#include "base/serialport.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QIODevice>

TTerminalCardReader::TTerminalCardReader(QObject *parent) : QObject(parent) {}

TTerminalCardReader::~TTerminalCardReader()
{
    Close();
}

TTerminalCardReader::Opened TTerminalCardReader::Open()
{
    // Without this, a second Open would leave the earlier readyRead connection beside the new one.
    Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return Opened::NoReader;
    // The terminal's reader settings came with the login.
    const TTerminalData &terminal = dm->TerminalRecord();
    // Stored before the port is tried, so PortName() can still name it after PortFailed.
    m_port = terminal.rfid_pcomm_port.trimmed();
    if (m_port.isEmpty())
        return Opened::NoReader;
    auto packets = std::make_unique<TCardPacketReader>(terminal.rfid_total_length, terminal.rfid_data_position,
                                                       terminal.rfid_length);
    if (!packets->Valid()) {
        // A packet that does not fit the reader's buffer would be read out of bounds.
        Logger->ErrorFmt(QStringLiteral("The card reader's settings do not fit a 20-byte packet; the reader is off"), {});
        return Opened::BadSettings;
    }
    ISerialPort *com = dm->Tcom_1();
    if (!com || (!com->Device()->isOpen() && !com->Device()->open(QIODevice::ReadOnly)))
        return Opened::PortFailed;
    m_packets = std::move(packets);
    m_device = com->Device();
    connect(m_device, &QIODevice::readyRead, this, [this] {
        if (m_device)
            emit BytesArrived(m_device->readAll());
    });
    return Opened::Open;
}

void TTerminalCardReader::Close()
{
    if (!m_packets)
        return;
    m_packets.reset();
    if (m_device) {
        // Removes only this object's connections; the device is closed but not deleted here.
        disconnect(m_device, nullptr, this, nullptr);
        m_device->close();
    }
    m_device = nullptr;
}

void TTerminalCardReader::Purge()
{
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && m_device)
        if (ISerialPort *com = dm->Tcom_1())
            com->ClearInput();
    if (m_packets)
        m_packets->Clear();
}
