/*
 * Buffers incoming bytes, cuts them into fixed-length packets and returns the hexadecimal code
 * taken from them.
 */
#include "base/cardpacketreader.h"

TCardPacketReader::TCardPacketReader(int totalLength, int position, int codeLength)
    : m_total(totalLength), m_position(position), m_length(codeLength)
{
    // Position 2 with 3 code bytes ends at 2 + 3 - 1 = 4, so it needs a total of 4 or more.
    m_valid = totalLength >= 1 && totalLength <= 20 && position >= 1 && codeLength >= 1 &&
              position + codeLength - 1 <= totalLength;
}

std::optional<QString> TCardPacketReader::Feed(const QByteArray &bytes)
{
    if (!m_valid)
        return std::nullopt;
    m_pending += bytes;
    std::optional<QString> found;
    // If one call completes several packets, the last code wins.
    while (m_pending.size() >= m_total) {
        const QByteArray packet = m_pending.left(m_total);
        m_pending.remove(0, m_total);
        m_code += QString::fromLatin1(packet.mid(m_position - 1, m_length).toHex().toUpper());
        if (m_code.size() >= 2 * m_length) {
            found = m_code;
            m_code.clear();
        }
    }
    return found;
}

void TCardPacketReader::Clear()
{
    m_pending.clear();
    m_code.clear();
}
