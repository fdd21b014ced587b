// libcups, loaded when a printer's state is first read or a file is first printed (see
// base/ondemandlibrary.h): the program's start does not load it.

#include "base/ondemandlibrary.h"

#include <cups/cups.h>

// Each forward below pairs a signature from cups.h with its arguments in the same order, so
// callers write ordinary CUPS calls and a changed parameter list has to be changed in both
// brackets. The last value of a non-void forward is of the function's return type and is what a
// caller gets without the library. It has to read as that function's usual failure: cupsPrintFile2
// returns the job number, so 0 means nothing was queued, and null means no destination, answer or
// connection. The plain getters get usable values instead: 631 is the standard IPP port, and
// cupsLastErrorString names the library, so an error message still says what is missing.
QIRO_ONDEMAND_LIBRARY(CupsLibrary, "libcups.so.2")

QIRO_ONDEMAND_FORWARD(CupsLibrary, cups_dest_t *, cupsGetNamedDest,
                      (http_t * http, const char *name, const char *instance), (http, name, instance), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, const char *, cupsGetOption,
                      (const char *name, int num_options, cups_option_t *options), (name, num_options, options),
                      nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CupsLibrary, cupsFreeDests, (int num_dests, cups_dest_t *dests), (num_dests, dests))
QIRO_ONDEMAND_FORWARD(CupsLibrary, ipp_t *, ippNewRequest, (ipp_op_t op), (op), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, ipp_attribute_t *, ippAddString,
                      (ipp_t * ipp, ipp_tag_t group, ipp_tag_t value_tag, const char *name, const char *language,
                       const char *value),
                      (ipp, group, value_tag, name, language, value), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, ipp_t *, cupsDoRequest, (http_t * http, ipp_t *request, const char *resource),
                      (http, request, resource), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, ipp_attribute_t *, ippFindAttribute,
                      (ipp_t * ipp, const char *name, ipp_tag_t value_tag), (ipp, name, value_tag), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, const char *, ippGetString,
                      (ipp_attribute_t * attr, int element, const char **language), (attr, element, language), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CupsLibrary, ippDelete, (ipp_t * ipp), (ipp))
QIRO_ONDEMAND_FORWARD(CupsLibrary, int, cupsPrintFile2,
                      (http_t * http, const char *name, const char *filename, const char *title, int num_options,
                       cups_option_t *options),
                      (http, name, filename, title, num_options, options), 0)
QIRO_ONDEMAND_FORWARD(CupsLibrary, const char *, cupsLastErrorString, (void), (), "libcups.so.2")
QIRO_ONDEMAND_FORWARD(CupsLibrary, const char *, cupsServer, (void), (), nullptr)
QIRO_ONDEMAND_FORWARD(CupsLibrary, int, ippPort, (void), (), 631)
QIRO_ONDEMAND_FORWARD(CupsLibrary, http_encryption_t, cupsEncryption, (void), (), HTTP_ENCRYPTION_IF_REQUESTED)
QIRO_ONDEMAND_FORWARD(CupsLibrary, http_t *, httpConnect2,
                      (const char *host, int port, http_addrlist_t *addrlist, int family,
                       http_encryption_t encryption, int blocking, int msec, int *cancel),
                      (host, port, addrlist, family, encryption, blocking, msec, cancel), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CupsLibrary, httpClose, (http_t * http), (http))
