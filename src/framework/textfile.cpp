/*
 * Looks one byte ahead in a block that is refilled as soon as it is used up, so a line or a CR LF
 * pair may span two blocks. ReadLine also consumes the line end, so Eof is already true after the
 * last line.
 */
#include "framework/textfile.h"

Text_File::Text_File(const QString &fileName, bool strictLineEnds)
    : m_file(fileName), m_buffer(BlockSize, '\0'), m_strict(strictLineEnds)
{
    // Others may go on reading and writing the file meanwhile.
    m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

Text_File::~Text_File()
{
    m_file.close();
}

// At the end m_position keeps its old value, so current() may be called only while Eof is false.
void Text_File::fill()
{
    m_buffer.fill('\0');
    const qint64 read = m_file.isOpen() ? m_file.read(m_buffer.data(), BlockSize) : -1;
    m_count = read > 0 ? read : 0;
    Eof = m_count == 0;
    if (m_count > 0)
        m_position = 1;
}

void Text_File::advance()
{
    ++m_position;
    ++BytesConsumed;
    if (m_position > m_count)
        fill();
}

void Text_File::ReadLine(QByteArray &line)
{
    line.clear();
    BytesConsumed = 0;
    // The first block is read here, so an empty file shows Eof only after one call.
    if (!Eof && m_position == 0)
        fill();
    while (!Eof) {
        const char c = current();
        if (c == '\r' || c == '\n')
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0 && byte != 254 && byte != 255)
            line.append(c);
        advance();
    }
    if (!m_strict) {
        while (!Eof && (current() == '\r' || current() == '\n'))
            advance();
    } else if (!Eof) {
        if (current() == '\r')
            advance();
        if (!Eof && current() == '\n')
            advance();
    }
}

QByteArray Text_File::ReadLine()
{
    QByteArray line;
    ReadLine(line);
    return line;
}
