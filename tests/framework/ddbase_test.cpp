// The dBase table reader on generated tables: levels by version byte, field lookup,
// long character fields, memo fields in the record, deleted records, and files whose
// header cannot be trusted.

#include "framework/ddbase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

struct Field
{
    QByteArray name;
    char type;
    quint8 length;
    quint8 decimals = 0;
};

// Builds a table of the given level; each record is its bytes after the deletion flag,
// with the flag given separately. Header and record lengths may be forced.
struct DbfBuilder
{
    quint8 version = 0x03;
    QList<Field> fields;
    QList<QPair<char, QByteArray>> records;
    int forcedHeaderLength = -1;
    int forcedRecordLength = -1;
    int forcedRecordCount = -1;

    int level() const { return version & 7; }
    int recordLength() const
    {
        if (forcedRecordLength >= 0)
            return forcedRecordLength;
        int n = 1;
        for (const Field &f : fields)
            n += f.type == 'C' || f.type == 'c' ? f.length + 256 * f.decimals : f.length;
        return n;
    }
    QByteArray bytes() const
    {
        const bool l4 = level() == 4;
        const int descriptor = l4 ? 48 : 32;
        const int headerLength =
            forcedHeaderLength >= 0 ? forcedHeaderLength : 32 + (l4 ? 36 : 0) + descriptor * int(fields.size()) + 1;
        QByteArray out(32, '\0');
        out[0] = char(version);
        out[1] = char(124);
        out[2] = 5;
        out[3] = 17;
        qToLittleEndian<quint32>(quint32(forcedRecordCount >= 0 ? forcedRecordCount : records.size()),
                                 reinterpret_cast<uchar *>(out.data()) + 4);
        qToLittleEndian<quint16>(quint16(headerLength), reinterpret_cast<uchar *>(out.data()) + 8);
        qToLittleEndian<quint16>(quint16(recordLength()), reinterpret_cast<uchar *>(out.data()) + 10);
        if (l4)
            out += QByteArray(36, 'x');
        for (const Field &f : fields) {
            QByteArray d(descriptor, '\0');
            d.replace(0, f.name.size(), f.name);
            const int typeAt = l4 ? 32 : 11;
            const int lengthAt = l4 ? 33 : 16;
            d[typeAt] = f.type;
            d[lengthAt] = char(f.length);
            d[lengthAt + 1] = char(f.decimals);
            out += d;
        }
        out += '\r';
        while (out.size() < headerLength)
            out += '\0';
        out.truncate(headerLength);
        for (const auto &r : records) {
            QByteArray rec = r.first + r.second;
            rec = rec.leftJustified(recordLength(), ' ', true);
            out += rec;
        }
        out += '\x1a';
        return out;
    }
};

class DdbaseTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("table%1.dbf").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The message of the reader's error when opening the table, empty when it opens.
    QString openError(TDDBASE &dbf, const QByteArray &content)
    {
        const QString path = write(content);
        try {
            dbf.OpenDBF(path);
        } catch (const TDDBASE_exception &e) {
            return e.Message();
        }
        return QString();
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

DbfBuilder twoFieldTable(quint8 version)
{
    DbfBuilder b;
    b.version = version;
    b.fields = {{"PART_NR", 'C', 10}, {"price", 'N', 8, 2}};
    b.records = {{' ', "AB-1234   " "  123.45"}, {'*', "DELETED   " "    1.00"}, {' ', "ZZ        " "    0.50"}};
    return b;
}

TEST_F(DdbaseTest, LevelsFollowTheLowBitsOfTheVersionByte)
{
    struct Case
    {
        quint8 version;
        int level; // 0: refused
    };
    const Case cases[] = {{0x03, 3}, {0x83, 3}, {0x8B, 3}, {0x04, 4}, {0x30, 0}, {0xF5, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        TDDBASE dbf;
        DbfBuilder b = twoFieldTable(c.version);
        if (c.level == 0) {
            // Built as level 3 in every other respect.
            b.version = 0x03;
            QByteArray bytes = b.bytes();
            bytes[0] = char(c.version);
            const QString path = write(bytes);
            try {
                dbf.OpenDBF(path);
                FAIL() << "opened";
            } catch (const TDDBASE_exception &e) {
                EXPECT_EQ(e.Message(),
                          QStringLiteral("TDDBASE.OpenDBF : invalid DBF file (version) ! on file %1 !").arg(path));
            }
            EXPECT_FALSE(dbf.IsOpen());
            EXPECT_THROW(dbf.RecordCount(), TDDBASE_exception);
            continue;
        }
        ASSERT_EQ(openError(dbf, b.bytes()), QString());
        EXPECT_EQ(dbf.Level(), c.level);
        EXPECT_EQ(dbf.RecordCount(), 3u);
        ASSERT_EQ(dbf.FieldCount(), 2);
        EXPECT_EQ(dbf.GetFieldName(0), QStringLiteral("PART_NR"));
        EXPECT_EQ(dbf.GetFieldName(1), QStringLiteral("PRICE"));
        // Records come in file order, the deleted one included.
        QStringList parts;
        for (quint32 i = 0; i < dbf.RecordCount(); ++i) {
            EXPECT_EQ(dbf.GetNextDBFRecord(), 0);
            parts << dbf.GetFieldAsString(QStringLiteral("part_nr"));
        }
        EXPECT_EQ(parts, (QStringList{"AB-1234   ", "DELETED   ", "ZZ        "}));
        EXPECT_THROW(dbf.GetFieldAsString(QStringLiteral("PRICE")), TDDBASE_exception);
    }
}

TEST_F(DdbaseTest, HeaderOf97BytesHoldsTwoFields)
{
    DbfBuilder b = twoFieldTable(0x03);
    ASSERT_EQ(b.bytes().size() - 3 * b.recordLength() - 1, 97);
    TDDBASE dbf;
    ASSERT_EQ(openError(dbf, b.bytes()), QString());
    EXPECT_EQ(dbf.FieldCount(), 2);
    char type = 0;
    int length = 0, decimals = 0;
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("Price"), type, length, decimals), 11);
    EXPECT_EQ(type, 'N');
    EXPECT_EQ(length, 8);
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("MISSING"), type, length, decimals), 0);
}

TEST_F(DdbaseTest, LongCharacterFieldAndMemoInTheMiddle)
{
    for (quint8 version : {quint8(0x83), quint8(0x04)}) {
        SCOPED_TRACE(version);
        DbfBuilder b;
        b.version = version;
        // 300 = 44 + 256 * 1; the memo takes its descriptor's 10 bytes; type letters in lower case.
        b.fields = {{"LONGTEXT", 'c', 44, 1}, {"NOTES", 'm', 10}, {"CODE", 'C', 4}};
        const QByteArray longText = QByteArray(299, 'a') + 'Z';
        b.records = {{' ', longText + "0000000012" + "\xe1rv\xed"}};
        TDDBASE dbf;
        ASSERT_EQ(openError(dbf, b.bytes()), QString());
        dbf.GetNextDBFRecord();
        EXPECT_EQ(dbf.GetFieldAsBytes(QStringLiteral("LONGTEXT")), longText);
        char type = 0;
        int length = -1, decimals = -1;
        EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("notes"), type, length, decimals), 301);
        EXPECT_EQ(type, 'M');
        EXPECT_EQ(length, 0);
        EXPECT_EQ(decimals, 0);
        EXPECT_EQ(dbf.GetFieldAsString(QStringLiteral("NOTES")), QString());
        EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("CODE"), type, length, decimals), 1 + 300 + 10);
        EXPECT_EQ(dbf.GetFieldAsString(QStringLiteral("code")), QStringLiteral("árví"));
        dbf.ClearRecord();
        EXPECT_EQ(dbf.GetFieldAsBytes(QStringLiteral("CODE")), QByteArray("    "));
    }
}

TEST_F(DdbaseTest, UntrustedHeadersAreRefusedAndClosed)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString inner;
    };
    DbfBuilder badType = twoFieldTable(0x03);
    badType.fields[1].type = 'X';
    DbfBuilder shortHeader = twoFieldTable(0x03);
    shortHeader.forcedHeaderLength = 32;
    DbfBuilder shortHeader4 = twoFieldTable(0x04);
    shortHeader4.forcedHeaderLength = 67;
    DbfBuilder zeroRecord = twoFieldTable(0x03);
    zeroRecord.forcedRecordLength = 0;
    zeroRecord.records.clear();
    DbfBuilder fieldsTooLong = twoFieldTable(0x03);
    fieldsTooLong.forcedRecordLength = 18; // 1 + 10 + 8 = 19 needed
    // The header length promises forty descriptors, the file ends after the second.
    DbfBuilder truncatedDescriptors = twoFieldTable(0x03);
    truncatedDescriptors.forcedHeaderLength = 32 + 32 * 40 + 1;
    const QByteArray truncated = truncatedDescriptors.bytes().left(32 + 64);
    const Case cases[] = {
        {"unknown type", badType.bytes(), QStringLiteral("invalid fieldtype X !")},
        {"header below one terminator", shortHeader.bytes(), QStringLiteral("invalid header length 32 !")},
        {"level 4 header below its fixed part", shortHeader4.bytes(), QStringLiteral("invalid header length 67 !")},
        {"record length 0", zeroRecord.bytes(), QStringLiteral("invalid record length 0 !")},
        {"fields beyond the record", fieldsTooLong.bytes(),
         QStringLiteral("fields of 19 bytes do not fit the record of 18 bytes !")},
        {"descriptors beyond the file", truncated, QStringLiteral("unexpected end of file")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDDBASE dbf;
        const QString message = openError(dbf, c.bytes);
        ASSERT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.startsWith(QStringLiteral("TDDBASE.OpenDBF : "))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(".dbf !"))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.inner)) << message.toStdString();
        EXPECT_FALSE(dbf.IsOpen());
    }
}

TEST_F(DdbaseTest, ClosedAndMissingFilesAndTruncatedRecords)
{
    TDDBASE dbf;
    EXPECT_NO_THROW(dbf.CloseDBF());
    const auto messageOf = [](const auto &call) {
        try {
            call();
        } catch (const TDDBASE_exception &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([&] { dbf.RecordCount(); }), QStringLiteral("TDDBASE.RecordCount : File NOT open !"));
    EXPECT_EQ(messageOf([&] { dbf.FieldCount(); }), QStringLiteral("TDDBASE.FieldCount : File NOT open !"));
    EXPECT_EQ(messageOf([&] { dbf.GetNextDBFRecord(); }),
              QStringLiteral("TDDBASE.GetNextDBFRecord : File NOT open !"));
    EXPECT_EQ(messageOf([&] { dbf.GetFieldName(0); }), QStringLiteral("TDDBASE.GetFieldName : File NOT open !"));

    const QString missing = m_dir.filePath(QStringLiteral("none.dbf"));
    const QString openMessage = messageOf([&] { dbf.OpenDBF(missing); });
    EXPECT_TRUE(openMessage.startsWith(QStringLiteral("TDDBASE.OpenDBF : "))) << openMessage.toStdString();
    EXPECT_TRUE(openMessage.endsWith(QStringLiteral(" on file %1 !").arg(missing))) << openMessage.toStdString();

    // The header promises three records, the file holds one.
    DbfBuilder b = twoFieldTable(0x03);
    b.records.resize(1);
    b.forcedRecordCount = 3;
    QByteArray bytes = b.bytes();
    bytes.chop(1); // no end-of-file marker either
    const QString path = write(bytes);
    dbf.OpenDBF(path);
    EXPECT_EQ(dbf.GetNextDBFRecord(), 0);
    EXPECT_EQ(dbf.GetFieldAsString(QStringLiteral("PART_NR")), QStringLiteral("AB-1234   "));
    const QString readMessage = messageOf([&] { dbf.GetNextDBFRecord(); });
    EXPECT_TRUE(readMessage.startsWith(QStringLiteral("TDDBASE.GetNextDBFRecord : "))) << readMessage.toStdString();
    EXPECT_TRUE(readMessage.endsWith(QStringLiteral(" on file %1 !").arg(path)));
    EXPECT_EQ(messageOf([&] { dbf.GetFieldName(2); }),
              QStringLiteral("TDDBASE.GetFieldName : field index 2 out of range"));
    EXPECT_EQ(messageOf([&] { dbf.GetFieldAsString(QStringLiteral("NOPE")); }),
              QStringLiteral("TDDBASE.GetFieldAsString : field NOPE not found"));
    EXPECT_EQ(messageOf([&] { dbf.GetFieldAsString(QStringLiteral("PRICE")); }),
              QStringLiteral("TDDBASE.GetFieldAsString : field PRICE is not charfield"));
    dbf.CloseDBF();
    EXPECT_FALSE(dbf.IsOpen());
}

} // namespace
