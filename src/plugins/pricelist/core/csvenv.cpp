/*
 * Gathers stored objects as text lines in memory, grouped by class, and writes each group to its
 * own file with an entry in a common header. Open starts a set, Store adds lines to it, WriteFiles
 * puts them on disk, and CloseSource lets the set go. Lines not written by then are lost. Without
 * an open set Store throws, while WriteFiles simply returns.
 */
#include "plugins/pricelist/core/csvenv.h"

#include "plugins/pricelist/ade/adeuniformat.h"

#include "base/cp1250.h"
#include "base/inifile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace nuxo {

using namespace ade;

ADE_DEFINE_CLASS(TCSVEnv, TADEnvironment, nullptr)

int TCSVClassDataList::IndexOfObjectClass(const TADClass *cls) const
{
    // Compares class descriptors by address, so only the exact class matches: an object of a
    // derived class gets a group and a file entry of its own.
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->ObjectClass == cls)
            return i;
    return -1;
}

TCSVClassData *TCSVClassDataList::FindByObjectClass(const TADClass *cls) const
{
    const int i = IndexOfObjectClass(cls);
    return i < 0 ? nullptr : At(i);
}

TCSVClassData *TCSVClassDataList::Append(std::unique_ptr<TCSVClassData> item)
{
    // The items are held by pointer, so the address returned stays valid when the vector grows.
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

TCSVSource::TCSVSource(const QString &baseName)
    : BaseName(baseName), Header(std::make_unique<TZIniFile>(baseName + QStringLiteral(".vrx")))
{
    // The header goes out in the code page of its data files.
    Header->SetEightBitCodePage(true);
}

TCSVSource::~TCSVSource() = default;

TCSVEnv::TCSVEnv() = default;

TCSVEnv::~TCSVEnv()
{
    CloseSource();
}

void TCSVEnv::Open(const QString &baseName)
{
    m_source = std::make_unique<TCSVSource>(baseName);
}

void TCSVEnv::CloseSource()
{
    m_source.reset();
}

QString TCSVEnv::DataFileName(const QString &baseName, const TADLogicalTable *table)
{
    // Base "out/range" and a table named "Model" give "out/range_model.csv".
    return QStringLiteral("%1_%2.csv").arg(baseName, table->Name().toLower());
}

QString TCSVEnv::HeaderLine(TADLogicalTable *table)
{
    // The formatter works through the registered phrasers, so they must be there before the first
    // field is formatted. The separator is part of the template, so fields A and B give "A;B;"
    // with a closing semicolon.
    RegisterStandardPhrasers();
    TADEUniversalFormater formatter;
    formatter.SetObjClass(&TADLogicalField::StaticClass());
    formatter.SetTemplate(QStringLiteral("$(FIELD_NAME);"));
    QString line;
    for (int i = 0; i < table->FieldCount(); ++i)
        line += formatter.FormatObject(table->Field(i));
    return line;
}

QString TCSVEnv::ObjectLine(TADObject *obj)
{
    QStringList values;
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        TCustomDataObject *f = obj->Fields().At(i);
        const QString text = f->GetAsString();
        // Only fields defined as strings are quoted; one without a logical definition is written
        // bare. An object whose own text is 7, with a number 12 and a string Red, becomes
        // 7;12;"Red".
        const bool quoted = f->LogicalField() && f->LogicalField()->Def().FieldType == lfString;
        values << (quoted ? QStringLiteral("\"%1\"").arg(text) : text);
    }
    return obj->GetAsString() + QLatin1Char(';') + values.join(QLatin1Char(';'));
}

void TCSVEnv::Store(TADObject *obj)
{
    if (!m_source)
        throw ::Exception(QStringLiteral("No exchange file is open!"));
    TCSVClassData *data = m_source->Classes.FindByObjectClass(&obj->ClassType());
    // The first object of a class opens its group, with the column header as line one. Groups keep
    // the order in which their classes first appeared, and WriteFiles numbers its sections by it.
    if (!data) {
        auto item = std::make_unique<TCSVClassData>();
        item->ObjectClass = &obj->ClassType();
        item->LogicalTable = obj->LogicalTable();
        item->Lines << HeaderLine(obj->LogicalTable());
        data = m_source->Classes.Append(std::move(item));
    }
    data->Lines << ObjectLine(obj);
}

QString FileMD5(const QString &fileName)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(file.readAll());
    return QString::fromLatin1(hash.result().toHex());
}

void TCSVEnv::WriteFiles()
{
    if (!m_source)
        return;
    TZIniFile &header = *m_source->Header;
    const QString head = QStringLiteral("HEADER");
    header.WriteString(head, QStringLiteral("FileVersion"), QString::fromLatin1(kFileVersion));
    // The count matches the sections filled below: three classes give DATA_0 to DATA_2.
    header.WriteInteger(head, QStringLiteral("DataCount"), m_source->Classes.Count());
    for (int k = 0; k < m_source->Classes.Count(); ++k) {
        TCSVClassData *data = m_source->Classes.At(k);
        const QString name = DataFileName(m_source->BaseName, data->LogicalTable);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw qiro::EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
        const QByteArray bytes = UnicodeToCp1250(data->Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The length is compared in encoded bytes, and the flush makes a buffered write fail here,
        // before the header describes the file.
        if (file.write(bytes) != bytes.size() || !file.flush())
            throw qiro::EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(name, file.errorString()));
        // Closed first, because the digest and the size are taken from the file on disk and not
        // from the bytes in memory.
        file.close();
        const QString section = QStringLiteral("DATA_%1").arg(k);
        const QString digest = FileMD5(name);
        header.WriteString(section, QStringLiteral("FileName"), name);
        header.WriteInteger(section, QStringLiteral("FileSize"), int(QFileInfo(name).size()));
        header.WriteString(section, QStringLiteral("FileMD5"), digest);
        header.WriteString(section, QStringLiteral("FileFormat"), QStringLiteral("CSV"));
    }
}

} // namespace nuxo
