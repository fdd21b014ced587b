// The dBase table reader on generated tables: levels by version byte, field lookup,
// long character fields, memo fields in the record, deleted records, and files whose
// header cannot be trusted.

#include "framework/ddbase.h"

#include <QFile>
#include <functional>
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


// The writer: the price-file layout of four fields, three records, the number and text
// formats, and the refusals with their messages.
TEST_F(DdbaseTest, WriterCreatesTheTableAndCountsItsRecords)
{
    const QString path = m_dir.filePath(QStringLiteral("fohar.dbf"));
    TDDBASE dbf;
    dbf.InitForCreateDBF();
    dbf.DefineField(QStringLiteral("finiscode"), 'c', 0, 10);
    dbf.DefineField(QStringLiteral("DESCR"), 'C', 0, 30);
    dbf.DefineField(QStringLiteral("PRICE"), 'N', 2, 15);
    dbf.DefineField(QStringLiteral("VAT"), 'C', 0, 3);
    dbf.CreateDBF(path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_EQ(bytes.size(), 162);
        EXPECT_EQ(bytes.right(2), QByteArray("\x0D\x00", 2));
        EXPECT_EQ(bytes.at(0), 3);
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 0u);
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 8), 162);
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 10), 59);
    }
    // A definition is used up by the file it made.
    EXPECT_THROW(dbf.CreateDBF(path), TDDBASE_exception);

    dbf.OpenDBF(path, true);
    EXPECT_EQ(dbf.GetFieldName(0), QStringLiteral("FINISCODE"));
    char type = 0;
    int length = 0, decimals = 0;
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("finiscode"), type, length, decimals), 1);
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("PRICE"), type, length, decimals), 41);
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("NOPE"), type, length, decimals), 0);
    struct Row
    {
        QByteArray finis;
        double price;
        QByteArray priceText;
    };
    const Row rows[] = {{"ABC", 1234.5, "        1234.50"},
                        {"1234567890XYZ", 0.005, "           0.01"},
                        {"X", -12.345, "         -12.35"}};
    for (const Row &r : rows) {
        dbf.ClearRecord();
        dbf.SetFieldAsString(QStringLiteral("finiscode"), r.finis);
        dbf.SetFieldAsFloat(QStringLiteral("PRICE"), r.price);
        dbf.WriteDBFRecord();
        EXPECT_EQ(dbf.Record().mid(41, 15), r.priceText) << r.price;
        EXPECT_EQ(dbf.Record().mid(1, 10), r.finis.left(10).leftJustified(10, ' ')); // cut to its field
    }
    dbf.CloseDBF();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 162 + 3 * 59);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 3u);

    // The reader reads what the writer wrote.
    TDDBASE reader;
    reader.OpenDBF(path);
    EXPECT_EQ(reader.RecordCount(), 3u);
    reader.GetNextDBFRecord();
    EXPECT_EQ(reader.GetFieldAsString(QStringLiteral("FINISCODE")), QStringLiteral("ABC       "));
}

TEST_F(DdbaseTest, WriterNumberFormatsAndRefusals)
{
    const QString path = m_dir.filePath(QStringLiteral("n.dbf"));
    TDDBASE dbf;
    const auto messageOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const TDDBASE_exception &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([&] { dbf.DefineField(QStringLiteral("A"), 'C', 0, 1); }),
              QStringLiteral("TDDBASE.DefineField work only DBASE 3 !"));
    EXPECT_EQ(messageOf([&] { dbf.CreateDBF(path); }), QStringLiteral("TDDBASE.CreateDBF : Missing InitForCreateDBF !"));
    dbf.InitForCreateDBF();
    EXPECT_EQ(messageOf([&] { dbf.CreateDBF(path); }),
              QStringLiteral("TDDBASE.CreateDBF : Empty field list (DefineField missing) !"));
    EXPECT_EQ(messageOf([&] { dbf.DefineField(QStringLiteral("MEMO"), 'M', 0, 10); }),
              QStringLiteral("TDDBASE.DefineField, invalid fieldtype M !"));
    dbf.DefineField(QStringLiteral("N0"), 'N', 0, 15);
    dbf.DefineField(QStringLiteral("N4"), 'N', 4, 8);
    dbf.DefineField(QStringLiteral("T"), 'C', 0, 10);
    dbf.DefineField(QStringLiteral("D"), 'D', 0, 99);
    dbf.DefineField(QStringLiteral("L"), 'L', 0, 99);
    dbf.CreateDBF(path);
    dbf.OpenDBF(path, true);
    dbf.ClearRecord();
    struct Case
    {
        const char *field;
        double value;
        QByteArray text;
    };
    const Case cases[] = {{"N0", 1234.4, "           1234"}, {"N4", 0.00006, "  0.0001"}, {"N0", -1234.6, "          -1235"}};
    char type = 0;
    int length = 0, decimals = 0;
    for (const Case &c : cases) {
        dbf.SetFieldAsFloat(QString::fromLatin1(c.field), c.value);
        const int offset = dbf.CalcFieldOffset(QString::fromLatin1(c.field), type, length, decimals);
        EXPECT_EQ(dbf.Record().mid(offset, length), c.text) << c.field << " " << c.value;
    }
    dbf.SetFieldAsString(QStringLiteral("t"), QByteArray("abc"));
    EXPECT_EQ(dbf.Record().mid(24, 10), QByteArray("abc       "));
    EXPECT_EQ(dbf.CalcFieldOffset(QStringLiteral("D"), type, length, decimals), 34);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(messageOf([&] { dbf.SetFieldAsString(QStringLiteral("X"), QByteArray("1")); }),
              QStringLiteral("TDDBASE.SetFieldAsString : field X not found"));
    EXPECT_EQ(messageOf([&] { dbf.SetFieldAsString(QStringLiteral("N0"), QByteArray("1")); }),
              QStringLiteral("TDDBASE.SetFieldAsString : field N0 is not charfield"));
    EXPECT_EQ(messageOf([&] { dbf.SetFieldAsFloat(QStringLiteral("X"), 1); }),
              QStringLiteral("TDDBASE.SetFieldAsFloat : field X not found"));
    EXPECT_EQ(messageOf([&] { dbf.SetFieldAsFloat(QStringLiteral("T"), 1); }),
              QStringLiteral("TDDBASE.SetFieldAsFloat : field T is not numfield"));
    // A number too wide for its field is refused, not cut into another value.
    EXPECT_FALSE(messageOf([&] { dbf.SetFieldAsFloat(QStringLiteral("N4"), 12345.5); }).isEmpty());
    EXPECT_EQ(dbf.Record().mid(15 + 1, 8), QByteArray("  0.0001"));
    // Without a record written the header stays as created.
    dbf.CloseDBF();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 34 + 5 * 32);
    // The language driver byte names Windows-1250, the code page the texts are written in.
    EXPECT_EQ(quint8(f.read(32).at(29)), 0xC8);
    // A table opened for reading takes no records.
    TDDBASE reader;
    reader.OpenDBF(path);
    EXPECT_TRUE(messageOf([&] { reader.WriteDBFRecord(); }).startsWith(QStringLiteral("TDDBASE.WriteDBFRecord : ")));
}

TEST_F(DdbaseTest, WriterAddsBehindTheRecordsAFileHolds)
{
    const QString path = m_dir.filePath(QStringLiteral("a.dbf"));
    TDDBASE dbf;
    dbf.InitForCreateDBF();
    dbf.DefineField(QStringLiteral("T"), 'C', 0, 4);
    dbf.CreateDBF(path);
    for (const char *text : {"egy", "ketto"}) {
        dbf.OpenDBF(path, true);
        dbf.ClearRecord();
        dbf.SetFieldAsString(QStringLiteral("T"), QByteArray(text));
        dbf.WriteDBFRecord();
        dbf.CloseDBF();
    }
    TDDBASE reader;
    reader.OpenDBF(path);
    ASSERT_EQ(reader.RecordCount(), 2u);
    reader.GetNextDBFRecord();
    EXPECT_EQ(reader.GetFieldAsBytes(QStringLiteral("T")), QByteArray("egy "));
    reader.GetNextDBFRecord();
    EXPECT_EQ(reader.GetFieldAsBytes(QStringLiteral("T")), QByteArray("kett"));
}

} // namespace
