#pragma once
// The line reader of the file imports: an 8-bit text file read in blocks of 100000
// bytes and handed out one line at a time, without any character conversion. Bytes 0,
// 254 and 255 never reach a line. Without strict line ends, runs of line ends (and so
// empty lines) are skipped; with them exactly one CR, LF or CR LF ends each line. A
// file that cannot be opened, or a failing read, is the end of the file.

#include <QByteArray>
#include <QFile>
#include <QString>

class Text_File
{
public:
    static constexpr qint64 BlockSize = 100000;

    Text_File(const QString &fileName, bool strictLineEnds);
    ~Text_File();
    Text_File(const Text_File &) = delete;
    Text_File &operator=(const Text_File &) = delete;

    // The next line without its line end.
    void ReadLine(QByteArray &line);
    QByteArray ReadLine();

    // True once a read gave no bytes; a caller may set it to end its loop early.
    bool Eof = false;
    // The bytes of the file the last ReadLine advanced over.
    qint64 BytesConsumed = 0;

private:
    void fill();
    void advance();
    char current() const { return m_buffer.at(m_position - 1); }

    QFile m_file;
    QByteArray m_buffer;
    qint64 m_count = 0;
    qint64 m_position = 0; // 1-based; 0 before the first read
    bool m_strict = false;
};
