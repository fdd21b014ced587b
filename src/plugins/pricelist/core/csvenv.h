#pragma once
// The vehicle range exchange set: a ".vrx" header naming one semicolon-separated ".csv" file
// per data-object class, each with its size and MD5 digest, so that a receiver can check
// that the set is complete and unchanged. The set is only written; loading does nothing.

#include "plugins/pricelist/ade/adecore.h"

#include <QStringList>
#include <memory>
#include <vector>

class TZIniFile;

namespace nuxo {

// The lines of one data file.
struct TCSVClassData
{
    const ade::TADClass *ObjectClass = nullptr;
    ade::TADLogicalTable *LogicalTable = nullptr;
    // The column header first, then one line per stored object.
    QStringList Lines;
};

class TCSVClassDataList
{
public:
    int Count() const { return int(m_items.size()); }
    TCSVClassData *At(int i) const { return m_items[size_t(i)].get(); }
    int IndexOfObjectClass(const ade::TADClass *cls) const;
    TCSVClassData *FindByObjectClass(const ade::TADClass *cls) const;
    TCSVClassData *Append(std::unique_ptr<TCSVClassData> item);

private:
    std::vector<std::unique_ptr<TCSVClassData>> m_items;
};

struct TCSVSource
{
    explicit TCSVSource(const QString &baseName);
    ~TCSVSource();
    QString BaseName;
    std::unique_ptr<TZIniFile> Header;
    TCSVClassDataList Classes;
};

class TCSVEnv : public ade::TADEnvironment
{
    ADE_CLASS(TCSVEnv)
public:
    static constexpr const char *kFileVersion = "VRX/1.1";

    TCSVEnv();
    ~TCSVEnv() override;

    void Load(ade::TADObject *) override {}
    void LoadArray(ade::TADArray *, ade::TADObject *) override {}
    // One line of the object's class; the field rules are not checked here.
    void Store(ade::TADObject *obj) override;
    void Remove(ade::TADObject *) override {}

    // The set at baseName (no extension); an existing header is read and updated in place.
    void Open(const QString &baseName);
    // Writes the data files and fills the header keys (qiro::EInOutError when a file cannot
    // be written; what was written before stays).
    void WriteFiles();
    // Writes a changed header and forgets the set.
    void CloseSource();
    TCSVSource *Source() const { return m_source.get(); }

    // "<base>_<table in lower case>.csv"
    static QString DataFileName(const QString &baseName, const ade::TADLogicalTable *table);
    static QString HeaderLine(ade::TADLogicalTable *table);
    static QString ObjectLine(ade::TADObject *obj);

private:
    std::unique_ptr<TCSVSource> m_source;
};

// The MD5 digest of a file's bytes in lower-case hex; of empty input when it cannot be read.
QString FileMD5(const QString &fileName);

} // namespace nuxo
