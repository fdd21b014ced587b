#pragma once
// The card reader's packets: packets of totalLength bytes carry the card's code of
// codeLength bytes from position (counted from 1); the code is written as upper-case
// hexadecimal, each byte as two digits, high half first.

#include <QByteArray>
#include <QString>

#include <optional>

class TCardPacketReader
{
public:
    // Settings that do not fit the 20-byte packet leave the reader off.
    TCardPacketReader(int totalLength, int position, int codeLength);
    bool Valid() const { return m_valid; }
    int PacketLength() const { return m_total; }
    // Takes what the port has; a whole card code when one is complete. A packet is only
    // read once all of its bytes have arrived; what is left over waits for the next.
    std::optional<QString> Feed(const QByteArray &bytes);
    // The port's input was purged: a half packet is dropped.
    void Clear();

private:
    int m_total = 0, m_position = 0, m_length = 0;
    bool m_valid = false;
    QByteArray m_pending;
    QString m_code;
};
