#pragma once
// Reads back what the program wrote into a workbook (XLSX): one entry of the zip
// package, and the first sheet's cells as texts. Header only: a test target that
// includes it links libzip.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace qiro::test {

inline QByteArray zipEntry(const QString &file, const char *name)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        zip_file_t *entry = zip_fopen(archive, name, 0);
        bytes.resize(qsizetype(stat.size));
        zip_fread(entry, bytes.data(), stat.size);
        zip_fclose(entry);
    }
    zip_close(archive);
    return bytes;
}

// A cell of a sheet as the workbook keeps it: its value (a shared string resolved) and its
// kind: "s" or "str" or "inlineStr" a text, "n" (or none given) a number, a date being a
// number with a date's style.
struct XlsxCell
{
    QString value;
    QString type;
    bool isNumber() const { return type.isEmpty() || type == u"n"; }
};

// The cells of the first sheet row by row (shared strings resolved).
inline QList<QList<XlsxCell>> readXlsxCells(const QString &file)
{
    QStringList shared;
    QXmlStreamReader strings(zipEntry(file, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    }
    QList<QList<XlsxCell>> rows;
    QXmlStreamReader sheet(zipEntry(file, "xl/worksheets/sheet1.xml"));
    QString type;
    int column = 0;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"row")
            rows.append(QList<XlsxCell>());
        if (sheet.isStartElement() && sheet.name() == u"c") {
            type = sheet.attributes().value("t").toString();
            const QString ref = sheet.attributes().value("r").toString();
            column = ref.at(0).unicode() - 'A';
        }
        if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t") && !rows.isEmpty()) {
            const QString v = sheet.readElementText();
            while (rows.last().size() <= column)
                rows.last().append(XlsxCell());
            rows.last()[column] = XlsxCell{type == "s" ? shared.value(v.toInt()) : v, type};
        }
    }
    return rows;
}

// The cells of the first sheet as texts, row by row (shared strings resolved).
inline QList<QStringList> readXlsx(const QString &file)
{
    QList<QStringList> rows;
    for (const QList<XlsxCell> &cells : readXlsxCells(file)) {
        QStringList row;
        for (const XlsxCell &c : cells)
            row << c.value;
        rows << row;
    }
    return rows;
}

} // namespace qiro::test
