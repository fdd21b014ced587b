/*
 * Reads and writes dBase tables through one record buffer and one file position. Opening checks
 * the header, loads the field descriptors and leaves the file at the first record, or behind the
 * last one for writing. The getters and setters find a field by adding up the lengths of those
 * before it and then work on the buffer, which GetNextDBFRecord fills and WriteDBFRecord appends.
 * The record count in the file is brought up to date only by CloseDBF. A new table is collected in
 * the same members, so it is defined while no table is open, and has to be opened after CreateDBF
 * before records can be added.
 */
#include "framework/ddbase.h"

#include "base/clock.h"
#include "base/cp1250.h"

#include <QtEndian>

namespace {

constexpr int HeaderSize = 32;
constexpr int Level4Extra = 36;
constexpr int Level3DescriptorSize = 32;
constexpr int Level4DescriptorSize = 48;

QString fileNotOpen(const char *operation)
{
    return QStringLiteral("TDDBASE.%1 : File NOT open !").arg(QLatin1String(operation));
}

// Returns exactly the wanted number of bytes or throws, so callers index into the result without
// testing its size. A short read without a device error is reported as the end of the file.
QByteArray readExactly(QFile &file, qint64 size)
{
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        throw TDDBASE_exception(file.error() != QFileDevice::NoError ? file.errorString()
                                                                      : QStringLiteral("unexpected end of file"));
    return bytes;
}

// A name ends at its first zero byte.
QByteArray zeroEnded(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

} // namespace

TDDBASE::~TDDBASE()
{
    // An exception leaving a destructor would end the program. A caller that must learn of a
    // failed header update calls CloseDBF itself.
    try {
        CloseDBF();
    } catch (...) {
    }
}

int TDDBASE::RecordLength(const FieldDescriptor &field)
{
    // A text of 300 bytes is stored as length 44 and decimals 1, and 44 + 256 * 1 gives 300 again.
    if (field.type == 'C')
        return field.length + 256 * field.decimals;
    return field.length;
}

void TDDBASE::OpenDBF(const QString &fileName, bool forWriting)
{
    try {
        m_defining = false;
        m_modified = false;
        m_fileName = fileName;
        m_file.setFileName(fileName);
        if (!m_file.open(forWriting ? QIODevice::ReadWrite : QIODevice::ReadOnly))
            throw TDDBASE_exception(m_file.errorString());
        m_open = true;
        m_writable = forWriting;
        readHeaderAndFields();
        // Records written later go behind the ones there are, never over them.
        if (forWriting && !m_file.seek(qint64(m_headerLength) + qint64(m_recordCount) * m_recordLength))
            throw TDDBASE_exception(m_file.errorString());
    } catch (const Exception &e) {
        // Nothing of a refused file stays open: a caller never reads a half-checked table.
        CloseDBF();
        // The message uses the parameter because CloseDBF has already cleared m_fileName.
        throw TDDBASE_exception(QStringLiteral("TDDBASE.OpenDBF : %1 on file %2 !").arg(e.Message(), fileName));
    }
}

void TDDBASE::readHeaderAndFields()
{
    m_header = readExactly(m_file, HeaderSize);
    const auto *h = reinterpret_cast<const uchar *>(m_header.constData());
    // The low three bits alone give the level, so variant bytes such as 0x83 and 0x8B count as
    // level 3 and 0x8C as level 4.
    m_level = h[0] & 0x07;
    m_recordCount = qFromLittleEndian<quint32>(h + 4);
    m_headerLength = qFromLittleEndian<quint16>(h + 8);
    m_recordLength = qFromLittleEndian<quint16>(h + 10);

    m_fields.clear();
    int count = 0;
    int descriptorSize = 0;
    int typeAt = 0;
    int lengthAt = 0;
    int nameSize = 0;
    if (m_level == 3) {
        if (m_headerLength < HeaderSize + 1)
            throw TDDBASE_exception(QStringLiteral("invalid header length %1 !").arg(m_headerLength));
        // The division drops the terminator bytes behind the descriptors: a header of 98 bytes
        // gives 66 / 32, that is 2 fields.
        count = (m_headerLength - HeaderSize) / Level3DescriptorSize;
        descriptorSize = Level3DescriptorSize;
        typeAt = 11;
        lengthAt = 16;
        nameSize = 11;
    } else if (m_level == 4) {
        if (m_headerLength < HeaderSize + Level4Extra)
            throw TDDBASE_exception(QStringLiteral("invalid header length %1 !").arg(m_headerLength));
        count = (m_headerLength - HeaderSize - Level4Extra) / Level4DescriptorSize;
        descriptorSize = Level4DescriptorSize;
        typeAt = 32;
        lengthAt = 33;
        nameSize = 32;
        // These extra bytes lie between the header and the first descriptor; they are read only to
        // move the file position past them.
        readExactly(m_file, Level4Extra);
    } else {
        throw TDDBASE_exception(QStringLiteral("invalid DBF file (version) !"));
    }
    if (m_recordLength == 0)
        throw TDDBASE_exception(QStringLiteral("invalid record length 0 !"));

    int used = 1; // the deletion flag
    for (int i = 0; i < count; ++i) {
        const QByteArray raw = readExactly(m_file, descriptorSize);
        FieldDescriptor field;
        field.name = zeroEnded(raw.left(nameSize));
        const char letter = raw.at(typeAt);
        field.type = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
        field.length = uchar(raw.at(lengthAt));
        field.decimals = uchar(raw.at(lengthAt + 1));
        if (field.type == 0 || !QByteArrayLiteral("CDLMN").contains(field.type))
            throw TDDBASE_exception(QStringLiteral("invalid fieldtype %1 !").arg(QString::fromLatin1(&letter, 1)));
        used += RecordLength(field);
        m_fields << field;
    }
    // Every later field access relies on this test: offset plus length stays inside the buffer. A
    // record longer than its fields is accepted.
    if (used > m_recordLength)
        throw TDDBASE_exception(
            QStringLiteral("fields of %1 bytes do not fit the record of %2 bytes !").arg(used).arg(m_recordLength));

    m_record = QByteArray(m_recordLength, ' ');
    // Records start where the header says, not where the last descriptor ended, so terminator
    // bytes and anything else in between are skipped.
    if (!m_file.seek(m_headerLength))
        throw TDDBASE_exception(m_file.errorString());
}

void TDDBASE::requireOpen(const char *operation) const
{
    if (!m_open)
        throw TDDBASE_exception(fileNotOpen(operation));
}

quint32 TDDBASE::RecordCount() const
{
    requireOpen("RecordCount");
    return m_recordCount;
}

int TDDBASE::FieldCount() const
{
    requireOpen("FieldCount");
    return int(m_fields.size());
}

// There is no test for the last record here: the caller stops after RecordCount records. The
// deletion flag stays in byte 0 of the buffer for the caller to look at.
int TDDBASE::GetNextDBFRecord()
{
    requireOpen("GetNextDBFRecord");
    try {
        m_record = readExactly(m_file, m_recordLength);
    } catch (const Exception &e) {
        // After a failed read the getters find blanks rather than the values of the record before.
        m_record = QByteArray(m_recordLength, ' ');
        throw TDDBASE_exception(
            QStringLiteral("TDDBASE.GetNextDBFRecord : %1 on file %2 !").arg(e.Message(), m_fileName));
    }
    return 0;
}

QString TDDBASE::GetFieldName(int index) const
{
    requireOpen("GetFieldName");
    if (index < 0 || index >= m_fields.size())
        throw TDDBASE_exception(QStringLiteral("TDDBASE.GetFieldName : field index %1 out of range").arg(index));
    return QString::fromLatin1(m_fields.at(index).name).toUpper();
}

int TDDBASE::CalcFieldOffset(const QString &fieldName, char &type, int &length, int &decimals) const
{
    // A closed file reports as the field-name lookup does: both walk the descriptors.
    requireOpen("GetFieldName");
    const QString wanted = fieldName.toUpper();
    // Byte 0 is the deletion flag, which leaves offset 0 free to mean "not found". Fields of 10, 5
    // and 8 bytes start at 1, 11 and 16. If two fields share a name, the first one wins.
    int offset = 1;
    for (const FieldDescriptor &field : m_fields) {
        if (QString::fromLatin1(field.name).toUpper() == wanted) {
            type = field.type;
            // The length reported is 0, so the getters return empty text, but the field's stored
            // bytes still count towards the offsets of the fields after it.
            if (field.type == 'M') {
                length = 0;
                decimals = 0;
            } else if (field.type == 'C') {
                length = RecordLength(field);
                decimals = 0;
            } else {
                length = field.length;
                decimals = field.decimals;
            }
            return offset;
        }
        offset += RecordLength(field);
    }
    type = 0;
    length = 0;
    decimals = 0;
    return 0;
}

QByteArray TDDBASE::GetFieldAsBytes(const QString &fieldName) const
{
    char type = 0;
    int length = 0;
    int decimals = 0;
    const int offset = CalcFieldOffset(fieldName, type, length, decimals);
    if (offset == 0)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.GetFieldAsString : field %1 not found").arg(fieldName));
    // Date, logical and numeric fields are refused here. Both getters report their errors under
    // the name GetFieldAsString.
    if (type != 'C' && type != 'M')
        throw TDDBASE_exception(QStringLiteral("TDDBASE.GetFieldAsString : field %1 is not charfield").arg(fieldName));
    return m_record.mid(offset, length);
}

QString TDDBASE::GetFieldAsString(const QString &fieldName) const
{
    return Cp1250ToUnicode(GetFieldAsBytes(fieldName));
}

void TDDBASE::ClearRecord()
{
    // This blanks the deletion flag too, which marks the record as not deleted. The buffer keeps
    // its length, on which the setters and WriteDBFRecord depend.
    m_record.fill(' ');
}

void TDDBASE::CloseDBF()
{
    const QString fileName = m_fileName;
    // Both values are taken before the state is reset below. A table that was opened for writing
    // but got no record keeps its header untouched.
    const bool rewrite = m_file.isOpen() && m_modified;
    QString failure;
    if (rewrite) {
        // Only the count in bytes 4 to 7 changes; the rest of the 32 bytes goes back as it was
        // read or as an earlier definition left it.
        qToLittleEndian<quint32>(m_recordCount, reinterpret_cast<uchar *>(m_header.data()) + 4);
        if (!m_file.seek(0) || m_file.write(m_header.left(HeaderSize)) != HeaderSize || !m_file.flush())
            failure = m_file.errorString();
    }
    m_record.clear();
    m_fields.clear();
    m_open = false;
    m_defining = false;
    m_writable = false;
    m_modified = false;
    if (m_file.isOpen())
        m_file.close();
    m_fileName.clear();
    m_level = 0;
    // The error is held back until here so that the file is closed and the state reset even when
    // the header could not be written.
    if (!failure.isEmpty())
        throw TDDBASE_exception(QStringLiteral("TDDBASE.CloseDBF : %1 on file %2 !").arg(failure, fileName));
}

void TDDBASE::InitForCreateDBF()
{
    m_fields.clear();
    m_defining = true;
    m_level = 3;
    m_header = QByteArray(HeaderSize, '\0');
    const QDate today = qiro::ClockNow().date();
    m_header[0] = 3;
    m_header[1] = char(today.year() % 100);
    m_header[2] = char(today.month());
    m_header[3] = char(today.day());
    // The texts are written in Windows-1250: the language driver byte says so, or a reader
    // such as the office suite decodes them in a DOS code page.
    m_header[29] = char(0xC8);
    // The 2 stands for the two terminator bytes that CreateDBF appends; DefineField adds 32 for
    // each field.
    m_headerLength = HeaderSize + 2;
    // The deletion flag takes the first byte, so fields C 10 and N 8 make a record of 1 + 10 + 8 =
    // 19 bytes.
    m_recordLength = 1;
}

void TDDBASE::DefineField(const QString &name, char type, int decimals, int length)
{
    const char letter = type >= 'a' && type <= 'z' ? char(type - 'a' + 'A') : type;
    if (letter == 0 || !QByteArrayLiteral("CDLN").contains(letter))
        throw TDDBASE_exception(
            QStringLiteral("TDDBASE.DefineField, invalid fieldtype %1 !").arg(QString::fromLatin1(&type, 1)));
    if (!m_defining || m_level != 3)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.DefineField work only DBASE 3 !"));
    FieldDescriptor field;
    field.name = name.toUpper().toLatin1().left(10);
    field.type = letter;
    switch (letter) {
    case 'C':
        // The length is split into low and high byte, the form RecordLength puts together again;
        // the decimals argument is not used for text.
        field.length = quint8(length & 0xFF);
        field.decimals = quint8((length >> 8) & 0xFF);
        break;
    case 'D':
        // Date and logical fields have a fixed width, so the caller's length and decimals are
        // ignored.
        field.length = 8;
        break;
    case 'L':
        field.length = 1;
        break;
    default:
        field.length = quint8(length);
        field.decimals = quint8(decimals);
    }
    m_recordLength = quint16(m_recordLength + RecordLength(field));
    m_headerLength = quint16(m_headerLength + Level3DescriptorSize);
    m_fields << field;
}

void TDDBASE::CreateDBF(const QString &fileName)
{
    if (!m_defining)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.CreateDBF : Missing InitForCreateDBF !"));
    if (m_fields.isEmpty())
        throw TDDBASE_exception(QStringLiteral("TDDBASE.CreateDBF : Empty field list (DefineField missing) !"));
    if (m_level != 3)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.CreateDbf work only DBASE 3 !"));
    QByteArray bytes = m_header;
    auto *h = reinterpret_cast<uchar *>(bytes.data());
    // A new table starts with no records; the count is filled in when records have been added and
    // the table is closed.
    qToLittleEndian<quint32>(0, h + 4);
    qToLittleEndian<quint16>(m_headerLength, h + 8);
    qToLittleEndian<quint16>(m_recordLength, h + 10);
    for (const FieldDescriptor &field : m_fields) {
        // The descriptor starts as zeros and a name has at most 10 bytes, so byte 10 stays zero
        // and ends the name for the reader.
        QByteArray descriptor(Level3DescriptorSize, '\0');
        descriptor.replace(0, int(field.name.size()), field.name);
        descriptor[11] = field.type;
        descriptor[16] = char(field.length);
        descriptor[17] = char(field.decimals);
        bytes += descriptor;
    }
    // The explicit size keeps the second byte, which a plain C string would lose; with it the file
    // is exactly m_headerLength bytes long.
    bytes += QByteArray("\x0D\x00", 2);
    // The definition is dropped before the file is opened, so after a failed write a new attempt
    // begins with InitForCreateDBF again.
    m_fields.clear();
    m_defining = false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw TDDBASE_exception(
            QStringLiteral("TDDBASE.CreateDBF : %1 on file %2 !").arg(file.errorString(), fileName));
}

namespace {

// The offset of a field of the wanted type, or the setter's message.
int typedField(const TDDBASE &table, const QString &fieldName, const char *operation, char wanted,
               const char *kind, int &length, int &decimals)
{
    char type = 0;
    const int offset = table.CalcFieldOffset(fieldName, type, length, decimals);
    if (offset == 0)
        throw TDDBASE_exception(
            QStringLiteral("TDDBASE.%1 : field %2 not found").arg(QLatin1String(operation), fieldName));
    if (type != wanted)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.%1 : field %2 is not %3")
                                    .arg(QLatin1String(operation), fieldName, QLatin1String(kind)));
    return offset;
}

} // namespace

void TDDBASE::SetFieldAsString(const QString &fieldName, const QByteArray &bytes)
{
    int length = 0, decimals = 0;
    const int offset = typedField(*this, fieldName, "SetFieldAsString", 'C', "charfield", length, decimals);
    // Only the bytes of the value are replaced. A text shorter than its field leaves the old bytes
    // behind it, so ClearRecord has to come before the setters of a new record.
    const QByteArray value = bytes.left(length);
    m_record.replace(offset, int(value.size()), value);
}

void TDDBASE::SetFieldAsString(const QString &fieldName, const QString &text)
{
    // The text is converted first and cut afterwards, so the field length counts bytes of the
    // single-byte code page.
    SetFieldAsString(fieldName, UnicodeToCp1250(text));
}

void TDDBASE::SetFieldAsFloat(const QString &fieldName, double value)
{
    int length = 0, decimals = 0;
    const int offset = typedField(*this, fieldName, "SetFieldAsFloat", 'N', "numfield", length, decimals);
    const QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.size() > length)
        throw TDDBASE_exception(QStringLiteral("TDDBASE.SetFieldAsFloat : %1 does not fit field %2")
                                    .arg(QString::fromLatin1(text), fieldName));
    // The size test above means that nothing is cut here: 3.14159 in a field of 8 with 2 decimals
    // becomes four blanks and "3.14".
    m_record.replace(offset, length, text.rightJustified(length, ' '));
}

void TDDBASE::WriteDBFRecord()
{
    try {
        requireOpen("WriteDBFRecord");
        if (!m_writable)
            throw TDDBASE_exception(QStringLiteral("the file is open for reading only"));
        // The record goes to the current file position, which OpenDBF set behind the last record.
        // GetNextDBFRecord moves the same position, so reads must not come between writes.
        if (m_file.write(m_record) != m_record.size())
            throw TDDBASE_exception(m_file.errorString());
    } catch (const Exception &e) {
        throw TDDBASE_exception(
            QStringLiteral("TDDBASE.WriteDBFRecord : %1 on file %2 !").arg(e.Message(), m_fileName));
    }
    // Counted only after a complete write, so a record that was refused does not enter the
    // header's count.
    ++m_recordCount;
    m_modified = true;
}
