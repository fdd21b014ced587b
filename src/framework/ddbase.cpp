#include "framework/ddbase.h"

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
    try {
        CloseDBF();
    } catch (...) {
    }
}

int TDDBASE::RecordLength(const FieldDescriptor &field)
{
    if (field.type == 'C')
        return field.length + 256 * field.decimals;
    return field.length;
}

void TDDBASE::OpenDBF(const QString &fileName)
{
    try {
        m_fileName = fileName;
        m_file.setFileName(fileName);
        if (!m_file.open(QIODevice::ReadOnly))
            throw TDDBASE_exception(m_file.errorString());
        m_open = true;
        readHeaderAndFields();
    } catch (const Exception &e) {
        // Nothing of a refused file stays open: a caller never reads a half-checked table.
        CloseDBF();
        throw TDDBASE_exception(QStringLiteral("TDDBASE.OpenDBF : %1 on file %2 !").arg(e.Message(), fileName));
    }
}

void TDDBASE::readHeaderAndFields()
{
    m_header = readExactly(m_file, HeaderSize);
    const auto *h = reinterpret_cast<const uchar *>(m_header.constData());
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
    if (used > m_recordLength)
        throw TDDBASE_exception(
            QStringLiteral("fields of %1 bytes do not fit the record of %2 bytes !").arg(used).arg(m_recordLength));

    m_record = QByteArray(m_recordLength, ' ');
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

int TDDBASE::GetNextDBFRecord()
{
    requireOpen("GetNextDBFRecord");
    try {
        m_record = readExactly(m_file, m_recordLength);
    } catch (const Exception &e) {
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
    int offset = 1;
    for (const FieldDescriptor &field : m_fields) {
        if (QString::fromLatin1(field.name).toUpper() == wanted) {
            type = field.type;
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
    m_record.fill(' ');
}

void TDDBASE::CloseDBF()
{
    m_record.clear();
    m_fields.clear();
    m_open = false;
    if (m_file.isOpen())
        m_file.close();
    m_fileName.clear();
    m_level = 0;
}
