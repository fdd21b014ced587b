// libzip, loaded when an archive is first opened (see base/ondemandlibrary.h): the
// workbook file package reads XLSX files with it, the attachment store packs archives.

#include "base/ondemandlibrary.h"

#include <zip.h>

QIRO_ONDEMAND_LIBRARY(ZipLibrary, "libzip.so.4")

QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_t *, zip_open, (const char *path, int flags, int *errorp),
                      (path, flags, errorp), (errorp ? *errorp = ZIP_ER_INTERNAL : 0, nullptr))
QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_close, (zip_t * archive), (archive), -1)
QIRO_ONDEMAND_FORWARD_VOID(ZipLibrary, zip_discard, (zip_t * archive), (archive))
QIRO_ONDEMAND_FORWARD(ZipLibrary, const char *, zip_strerror, (zip_t * archive), (archive),
                      "libzip could not be loaded")
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_int64_t, zip_get_num_entries, (zip_t * archive, zip_flags_t flags),
                      (archive, flags), -1)
QIRO_ONDEMAND_FORWARD(ZipLibrary, const char *, zip_get_name,
                      (zip_t * archive, zip_uint64_t index, zip_flags_t flags), (archive, index, flags),
                      nullptr)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_int64_t, zip_name_locate,
                      (zip_t * archive, const char *name, zip_flags_t flags), (archive, name, flags), -1)
QIRO_ONDEMAND_FORWARD_VOID(ZipLibrary, zip_stat_init, (zip_stat_t * st), (st))
QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_stat,
                      (zip_t * archive, const char *name, zip_flags_t flags, zip_stat_t *st),
                      (archive, name, flags, st), -1)
QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_stat_index,
                      (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *st),
                      (archive, index, flags, st), -1)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_file_t *, zip_fopen,
                      (zip_t * archive, const char *name, zip_flags_t flags), (archive, name, flags), nullptr)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_file_t *, zip_fopen_index,
                      (zip_t * archive, zip_uint64_t index, zip_flags_t flags), (archive, index, flags),
                      nullptr)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_int64_t, zip_fread,
                      (zip_file_t * file, void *buffer, zip_uint64_t size), (file, buffer, size), -1)
QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_fclose, (zip_file_t * file), (file), ZIP_ER_INTERNAL)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_int64_t, zip_file_add,
                      (zip_t * archive, const char *name, zip_source_t *source, zip_flags_t flags),
                      (archive, name, source, flags), -1)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_source_t *, zip_source_buffer,
                      (zip_t * archive, const void *data, zip_uint64_t size, int freep),
                      (archive, data, size, freep), nullptr)
QIRO_ONDEMAND_FORWARD(ZipLibrary, zip_source_t *, zip_source_file,
                      (zip_t * archive, const char *path, zip_uint64_t start, zip_int64_t length),
                      (archive, path, start, length), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(ZipLibrary, zip_source_free, (zip_source_t * source), (source))
QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_register_progress_callback_with_state,
                      (zip_t * archive, double precision, zip_progress_callback callback,
                       void (*free_state)(void *), void *state),
                      (archive, precision, callback, free_state, state), -1)
