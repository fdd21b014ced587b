#pragma once
// The dBase table reader: a .dbf file of level 3 (dBase III and its memo variants) or
// level 4 (the dBase 7 layout, with 36 more header bytes and 48-byte field
// descriptors) read record by record, fields looked up by name. It only reads; memo
// files are not opened, so a memo field reads as empty text. Header values are checked
// before they are used: a header or record length that cannot hold what it claims, or
// fields that run past the record, refuse the file instead of reading beyond it.
//
// It also writes tables of level 3 with character, date, logical and numeric fields:
// InitForCreateDBF, DefineField per field, CreateDBF, then OpenDBF for writing and per
// record ClearRecord, the setters and WriteDBFRecord; CloseDBF writes the record count.
// A text longer than its field is cut to the field; a number whose text does not fit
// its field is refused, since a cut number would read as another value.

#include "base/exception.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

QIRO_DECLARE_EXCEPTION(TDDBASE_exception, Exception)

class TDDBASE
{
public:
    // A field descriptor as stored: name without its zero bytes, type letter upper-cased,
    // the length and decimals bytes unchanged.
    struct FieldDescriptor
    {
        QByteArray name;
        char type = 0;
        quint8 length = 0;
        quint8 decimals = 0;
    };

    TDDBASE() = default;
    ~TDDBASE();
    TDDBASE(const TDDBASE &) = delete;
    TDDBASE &operator=(const TDDBASE &) = delete;

    // For writing, records are added behind those the file holds.
    void OpenDBF(const QString &fileName, bool forWriting = false);
    quint32 RecordCount() const;
    int FieldCount() const;
    // Reads the next record into the buffer, deleted ones included; 0.
    int GetNextDBFRecord();
    // The name of the field at the 0-based index, upper-cased.
    QString GetFieldName(int index) const;
    // The field's offset in the record (1 for the first field) with its type letter,
    // length and decimals; 0 when no field has that name (compared without case).
    int CalcFieldOffset(const QString &fieldName, char &type, int &length, int &decimals) const;
    // A character or memo field of the current record, not trimmed: its bytes, and as
    // text (single-byte code page 1250).
    QByteArray GetFieldAsBytes(const QString &fieldName) const;
    QString GetFieldAsString(const QString &fieldName) const;
    // Fills the record buffer with blanks.
    void ClearRecord();
    // Safe to call when nothing is open. After records were written the header is
    // written again with their count.
    void CloseDBF();

    // A new level-3 definition dated by the program's clock, with no fields.
    void InitForCreateDBF();
    // Type C, D, L or N (either case); the decimals come before the length, as the
    // callers pass them. A name is cut to the 10 characters a descriptor holds.
    void DefineField(const QString &name, char type, int decimals, int length);
    // Writes the empty table of the definition; the definition is used up.
    void CreateDBF(const QString &fileName);
    // Into the record buffer; the text's bytes as given (its code page is the caller's).
    void SetFieldAsString(const QString &fieldName, const QByteArray &bytes);
    void SetFieldAsString(const QString &fieldName, const QString &text);
    // Fixed-point with the field's decimals, "." as separator, right-aligned.
    void SetFieldAsFloat(const QString &fieldName, double value);
    void WriteDBFRecord();

    bool IsOpen() const { return m_open; }
    int Level() const { return m_level; }
    const QString &FileName() const { return m_fileName; }
    const QByteArray &Header() const { return m_header; }
    const QList<FieldDescriptor> &Fields() const { return m_fields; }
    const QByteArray &Record() const { return m_record; }

    // The length a descriptor takes in the record: character fields use the decimals
    // byte as the high byte of their length.
    static int RecordLength(const FieldDescriptor &field);

private:
    void readHeaderAndFields();
    void requireOpen(const char *operation) const;

    QString m_fileName;
    QFile m_file;
    bool m_open = false;
    QByteArray m_header;
    int m_level = 0;
    quint16 m_headerLength = 0;
    quint16 m_recordLength = 0;
    quint32 m_recordCount = 0;
    QList<FieldDescriptor> m_fields;
    QByteArray m_record;
    bool m_defining = false;
    bool m_writable = false;
    bool m_modified = false;
};
