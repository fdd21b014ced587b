// libxlsxwriter, loaded when a workbook is first written (see base/ondemandlibrary.h):
// only the exports of grids and the workbook file package write XLSX files.

#include "base/cnumeric.h"
#include "base/ondemandlibrary.h"

#include <xlsxwriter.h>

// Defines functions under the library's own names, so code written against xlsxwriter.h calls
// these and they pass the call on to the shared library. A workbook goes from workbook_new through
// its sheets, formats and cells to workbook_close, which writes the file. The number in the file
// name is the library's binary interface version: it has to fit the header used here, since
// structures such as lxw_datetime and lxw_doc_properties cross the border by pointer.
QIRO_ONDEMAND_LIBRARY(XlsxWriterLibrary, "libxlsxwriter.so.4")

// Workbooks and formats.
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_workbook *, workbook_new, (const char *filename), (filename),
                      nullptr)
// The library writes the whole package here, its numbers (cells, widths, heights) with
// printf: in the file's own notation, with a decimal point, on every machine.
extern "C" lxw_error(workbook_close)(lxw_workbook *workbook)
{
    // Looked up once, on the first close, and kept for later ones; a null result is kept as well,
    // so a failed lookup is not tried again here. The signature is written out by hand and must
    // agree with the header, because the compiler cannot check it against the loaded symbol.
    static auto *const real =
        OnDemandFunction<lxw_error(lxw_workbook *)>(XlsxWriterLibrary(), "workbook_close");
    // A caller that tests the result sees a file that was not created, and the workbook pointer is
    // left untouched.
    if (!real)
        return LXW_ERROR_CREATING_XLSX_FILE;
    // Must be a named object declared before the call: it has to last until the library has
    // finished writing, and a temporary would end at its own semicolon. Under a locale with a
    // decimal comma, a width of 8.43 would otherwise come out as 8,43, which is not a valid number
    // in the file's XML.
    const qiro::CNumericScope numbers;
    // The library frees the workbook while closing it, so the pointer and its sheets and formats
    // must not be used afterwards.
    return real(workbook);
}
// In these entries the parameter list and the argument list must keep the same order: rows and
// columns are both integers, so a swapped pair would compile and write to the wrong cell. The last
// value is the result when the library is not available: null for pointers, an error code for
// lxw_error. The memory error therefore does not have to mean a lack of memory, and lxw_strerror
// then answers any number with its fixed text, which callers must not modify or free.
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_worksheet *, workbook_add_worksheet,
                      (lxw_workbook * workbook, const char *sheetname), (workbook, sheetname), nullptr)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_format *, workbook_add_format, (lxw_workbook * workbook),
                      (workbook), nullptr)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, workbook_define_name,
                      (lxw_workbook * workbook, const char *name, const char *formula),
                      (workbook, name, formula), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, workbook_set_properties,
                      (lxw_workbook * workbook, lxw_doc_properties *properties), (workbook, properties),
                      LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, workbook_set_custom_property_string,
                      (lxw_workbook * workbook, const char *name, const char *value), (workbook, name, value),
                      LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, char *, lxw_strerror, (lxw_error error_num), (error_num),
                      const_cast<char *>("libxlsxwriter could not be loaded"))
QIRO_ONDEMAND_FORWARD_VOID(XlsxWriterLibrary, format_set_bold, (lxw_format * format), (format))
QIRO_ONDEMAND_FORWARD_VOID(XlsxWriterLibrary, format_set_text_wrap, (lxw_format * format), (format))
QIRO_ONDEMAND_FORWARD_VOID(XlsxWriterLibrary, format_set_num_format,
                           (lxw_format * format, const char *num_format), (format, num_format))

// Worksheets.
QIRO_ONDEMAND_FORWARD_VOID(XlsxWriterLibrary, worksheet_activate, (lxw_worksheet * worksheet), (worksheet))
QIRO_ONDEMAND_FORWARD_VOID(XlsxWriterLibrary, worksheet_hide, (lxw_worksheet * worksheet), (worksheet))
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_set_column,
                      (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                       lxw_format *format),
                      (worksheet, first_col, last_col, width, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_set_row,
                      (lxw_worksheet * worksheet, lxw_row_t row, double height, lxw_format *format),
                      (worksheet, row, height, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_merge_range,
                      (lxw_worksheet * worksheet, lxw_row_t first_row, lxw_col_t first_col,
                       lxw_row_t last_row, lxw_col_t last_col, const char *string, lxw_format *format),
                      (worksheet, first_row, first_col, last_row, last_col, string, format),
                      LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_blank,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_format *format),
                      (worksheet, row, col, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_boolean,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, int value,
                       lxw_format *format),
                      (worksheet, row, col, value, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_datetime,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime *datetime,
                       lxw_format *format),
                      (worksheet, row, col, datetime, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_formula,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *formula,
                       lxw_format *format),
                      (worksheet, row, col, formula, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_number,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number,
                       lxw_format *format),
                      (worksheet, row, col, number, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
QIRO_ONDEMAND_FORWARD(XlsxWriterLibrary, lxw_error, worksheet_write_string,
                      (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *string,
                       lxw_format *format),
                      (worksheet, row, col, string, format), LXW_ERROR_MEMORY_MALLOC_FAILED)
