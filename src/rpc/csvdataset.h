#pragma once
// A data set over one delimited text file: the first line names the columns, every
// other line is a record, every column is text. The whole file is held in memory
// and written back whole. Values carry no quotes: a value can hold neither the
// separator nor a raw line break (line breaks travel as the LineBreak marker when
// ConvertLineBreaks is on).

#include "rpc/dataset.h"

#include <QStringList>

class TZCsvDataSet : public TDataSet
{
public:
    TZCsvDataSet() = default;
    ~TZCsvDataSet() override;
    const char *ClassName() const override { return "TZCsvDataSet"; }

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &value);
    const QString &Separator() const { return m_separator; }
    void SetSeparator(const QString &value);
    static constexpr int DefaultMaxLineLength = 1024;
    int MaxLineLength() const { return m_maxLineLength; }
    void SetMaxLineLength(int value);
    QString IndexField;
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool value);
    bool Dirty() const { return m_dirty; }
    QString LineBreak = QStringLiteral("<BR>");
    bool ConvertLineBreaks = false;

    void SetActive(bool value) override;
    int RecNo() const override;
    void SetRecNo(int value) override;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const override;

    // Writes the header and every line to FileName (UTF-8, replacing the file at once).
    void Save();

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() const override { return int(m_lines.size()); }
    QVariant InternalGetValue(int position, const TField *field) const override;
    void InternalInitRecord(QVector<QVariant> &buffer) override;
    TBookmark InternalPost(bool inserting, bool appending, int position, const QVector<QVariant> &buffer) override;
    void InternalDelete(int position) override;
    TBookmark InternalGetBookmark(int position) const override;
    int InternalBookmarkPosition(const TBookmark &bookmark) const override;
    void InternalChangesPosted() override;
    int FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options) override;
    void SetFieldValue(TField *field, const QVariant &value) override;

private:
    void ReadHeader();
    QString FieldText(int position, int column) const;
    int ColumnOf(const TField *field) const;

    QString m_fileName;
    QString m_separator = QStringLiteral(";");
    int m_maxLineLength = DefaultMaxLineLength;
    bool m_autoSave = true;
    bool m_dirty = false;
    QStringList m_lines;
    QVector<qint32> m_ids;
    qint32 m_counter = 0;
};
