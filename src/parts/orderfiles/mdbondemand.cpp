// libmdb, loaded when a database file is first read (see base/ondemandlibrary.h).

#include "base/ondemandlibrary.h"

// glib first: the reader's header includes it inside its extern "C" block.
#include <glib.h>
#include <mdbtools.h>

// Gives libmdb's functions bodies of their own that pass each call on to the library, so the
// reader in mdbarticles.cpp calls them by their usual names. Each forward that has a result ends
// with the value that stands for failure, chosen to fit the reader's checks: nullptr from mdb_open
// yields no source, -1 from mdb_rewind_table makes rows() return false, and 0 from mdb_fetch_row
// ends the row loop.
QIRO_ONDEMAND_LIBRARY(MdbLibrary, "libmdb.so.3")

QIRO_ONDEMAND_FORWARD(MdbLibrary, MdbHandle *, mdb_open, (const char *filename, MdbFileFlags flags),
                      (filename, flags), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(MdbLibrary, mdb_close, (MdbHandle * mdb), (mdb))
QIRO_ONDEMAND_FORWARD(MdbLibrary, GPtrArray *, mdb_read_catalog, (MdbHandle * mdb, int obj_type), (mdb, obj_type),
                      nullptr)
QIRO_ONDEMAND_FORWARD(MdbLibrary, MdbTableDef *, mdb_read_table_by_name,
                      (MdbHandle * mdb, gchar *table_name, int obj_type), (mdb, table_name, obj_type), nullptr)
QIRO_ONDEMAND_FORWARD(MdbLibrary, GPtrArray *, mdb_read_columns, (MdbTableDef * table), (table), nullptr)
QIRO_ONDEMAND_FORWARD(MdbLibrary, int, mdb_bind_column, (MdbTableDef * table, int col_num, void *bind_ptr, int *len_ptr),
                      (table, col_num, bind_ptr, len_ptr), -1)
QIRO_ONDEMAND_FORWARD(MdbLibrary, int, mdb_rewind_table, (MdbTableDef * table), (table), -1)
QIRO_ONDEMAND_FORWARD(MdbLibrary, int, mdb_fetch_row, (MdbTableDef * table), (table), 0)
QIRO_ONDEMAND_FORWARD_VOID(MdbLibrary, mdb_free_tabledef, (MdbTableDef * table), (table))
