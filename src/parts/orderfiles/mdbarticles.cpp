// The importer's database file read through libmdb: its tables from the catalogue, a
// table's rows with every column bound as text. libmdb prints numbers through the C
// library, which is held to the decimal point while the rows are read; the caller reads
// both separators all the same.

#include "parts/core/pelloraarticles.h"

#include "base/cnumeric.h"

#include <QByteArray>
#include <QFileInfo>

// glib first: the reader's header includes it inside its extern "C" block.
#include <glib.h>
#include <mdbtools.h>

#include <vector>

namespace qiro::parts {

namespace {

class TMdbArticleSource : public IArticleTableSource
{
public:
    explicit TMdbArticleSource(MdbHandle *mdb) : m_mdb(mdb) {}
    ~TMdbArticleSource() override { mdb_close(m_mdb); }

    QStringList tables() const override
    {
        QStringList names;
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            return names;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            const auto *entry = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE)
                names << QString::fromUtf8(entry->object_name);
        }
        return names;
    }

    int rowCount(const QString &table) override
    {
        MdbTableDef *def = open(table);
        if (!def)
            return 0;
        const int n = int(def->num_rows);
        mdb_free_tabledef(def);
        return n;
    }

    bool rows(const QString &table, const std::function<bool(const QHash<QString, QString> &)> &row) override
    {
        // The library turns each value into text with printf: numbers with a decimal
        // point on every machine, as the readers of the rows take them.
        const qiro::CNumericScope numbers;
        MdbTableDef *def = open(table);
        if (!def)
            return false;
        if (!mdb_read_columns(def) || mdb_rewind_table(def) != 0) {
            mdb_free_tabledef(def);
            return false;
        }
        const unsigned int count = def->num_cols;
        std::vector<QByteArray> buffers(count, QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> lengths(count, 0);
        QStringList names;
        for (unsigned int c = 0; c < count; ++c) {
            const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(def->columns, c));
            names << QString::fromUtf8(column->name).toUpper();
            mdb_bind_column(def, int(c) + 1, buffers[c].data(), &lengths[c]);
        }
        bool go = true;
        while (go && mdb_fetch_row(def)) {
            QHash<QString, QString> values;
            for (unsigned int c = 0; c < count; ++c)
                values.insert(names.at(int(c)),
                              QString::fromUtf8(buffers[c].constData(), std::max(0, std::min(lengths[c], MDB_BIND_SIZE))));
            go = row(values);
        }
        mdb_free_tabledef(def);
        return true;
    }

private:
    MdbTableDef *open(const QString &table) const
    {
        QByteArray name = table.toUtf8();
        return mdb_read_table_by_name(m_mdb, name.data(), MDB_TABLE);
    }

    MdbHandle *m_mdb;
};

} // namespace

std::unique_ptr<IArticleTableSource> OpenAccessDatabase(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return nullptr;
    MdbHandle *mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    if (!mdb)
        return nullptr;
    return std::make_unique<TMdbArticleSource>(mdb);
}

} // namespace qiro::parts
