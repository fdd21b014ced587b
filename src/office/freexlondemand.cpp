// FreeXL, loaded when an old binary workbook (.xls) is first read (see
// base/ondemandlibrary.h).

#include "base/ondemandlibrary.h"

#include <freexl.h>

// Defines the seven FreeXL functions used for reading workbooks as forwarders to the shared
// library, so that their callers use them under the usual names and signatures of freexl.h. The
// last argument of each entry is the answer given when the call cannot be forwarded. For
// freexl_open this also clears the caller's handle, if a place for it was given, and reports the
// file as not found; the other six report an invalid handle. A further FreeXL function needs its
// own entry here.
QIRO_ONDEMAND_LIBRARY(FreeXlLibrary, "libfreexl.so.1")

QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_open, (const char *path, const void **xls_handle),
                      (path, xls_handle),
                      (xls_handle ? *xls_handle = nullptr : nullptr, FREEXL_FILE_NOT_FOUND))
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_close, (const void *xls_handle), (xls_handle),
                      FREEXL_INVALID_HANDLE)
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_get_info,
                      (const void *xls_handle, unsigned short what, unsigned int *info),
                      (xls_handle, what, info), FREEXL_INVALID_HANDLE)
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_get_worksheet_name,
                      (const void *xls_handle, unsigned short sheet_index, const char **string),
                      (xls_handle, sheet_index, string), FREEXL_INVALID_HANDLE)
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_select_active_worksheet,
                      (const void *xls_handle, unsigned short sheet_index), (xls_handle, sheet_index),
                      FREEXL_INVALID_HANDLE)
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_worksheet_dimensions,
                      (const void *xls_handle, unsigned int *rows, unsigned short *columns),
                      (xls_handle, rows, columns), FREEXL_INVALID_HANDLE)
QIRO_ONDEMAND_FORWARD(FreeXlLibrary, int, freexl_get_cell_value,
                      (const void *xls_handle, unsigned int row, unsigned short column,
                       FreeXL_CellValue *value),
                      (xls_handle, row, column, value), FREEXL_INVALID_HANDLE)
