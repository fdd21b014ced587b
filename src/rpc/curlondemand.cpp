// libcurl, loaded when it is first used.
//
// libcurl brings some twenty libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, ...),
// which cost a noticeable part of the program's start, before any window shows. The
// program therefore does not link it: the libcurl functions the client calls are
// defined here, and the first call opens libcurl.so.4 and forwards to it. Nothing else
// changes for the callers, who include <curl/curl.h> as before. (The reference server
// links libcurl directly; in a program that holds both, these definitions forward to
// that same library.)

#include "base/ondemandlibrary.h"

#include <curl/curl.h>

// The setters and getters forward their one value as a pointer-sized integer.
static_assert(sizeof(long) == sizeof(void *) && sizeof(curl_off_t) == sizeof(void *),
              "the option values are forwarded as pointer-sized integers");

QIRO_ONDEMAND_LIBRARY(CurlLibrary, "libcurl.so.4")

QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURL *, curl_easy_init, (void), (), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CurlLibrary, curl_easy_cleanup, (CURL * handle), (handle))
QIRO_ONDEMAND_FORWARD_VOID(CurlLibrary, curl_easy_reset, (CURL * handle), (handle))
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_easy_perform, (CURL * handle), (handle), CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, const char *, curl_easy_strerror, (CURLcode code), (code), "libcurl could not be loaded")
QIRO_ONDEMAND_FORWARD_VARIADIC(CurlLibrary, CURLcode, curl_easy_setopt, CURL, CURLoption, CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD_VARIADIC(CurlLibrary, CURLcode, curl_easy_getinfo, CURL, CURLINFO, CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLSH *, curl_share_init, (void), (), nullptr)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLSHcode, curl_share_cleanup, (CURLSH * share), (share), CURLSHE_NOT_BUILT_IN)
QIRO_ONDEMAND_FORWARD_VARIADIC(CurlLibrary, CURLSHcode, curl_share_setopt, CURLSH, CURLSHoption, CURLSHE_NOT_BUILT_IN)
QIRO_ONDEMAND_FORWARD(CurlLibrary, struct curl_slist *, curl_slist_append, (struct curl_slist * list, const char *text), (list, text),
                  nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CurlLibrary, curl_slist_free_all, (struct curl_slist * list), (list))
QIRO_ONDEMAND_FORWARD(CurlLibrary, curl_mime *, curl_mime_init, (CURL * handle), (handle), nullptr)
QIRO_ONDEMAND_FORWARD_VOID(CurlLibrary, curl_mime_free, (curl_mime * mime), (mime))
QIRO_ONDEMAND_FORWARD(CurlLibrary, curl_mimepart *, curl_mime_addpart, (curl_mime * mime), (mime), nullptr)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_name, (curl_mimepart * part, const char *name), (part, name), CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_filename, (curl_mimepart * part, const char *name), (part, name),
                  CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_type, (curl_mimepart * part, const char *type), (part, type), CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_encoder, (curl_mimepart * part, const char *encoding), (part, encoding),
                  CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_data, (curl_mimepart * part, const char *data, size_t size), (part, data, size),
                  CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLcode, curl_mime_filedata, (curl_mimepart * part, const char *path), (part, path),
                  CURLE_FAILED_INIT)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLM *, curl_multi_init, (void), (), nullptr)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_INTERNAL_ERROR)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL *handle), (multi, handle),
                  CURLM_INTERNAL_ERROR)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL *handle), (multi, handle),
                  CURLM_INTERNAL_ERROR)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMcode, curl_multi_perform, (CURLM * multi, int *running), (multi, running),
                  CURLM_INTERNAL_ERROR)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMcode, curl_multi_poll,
                  (CURLM * multi, struct curl_waitfd *extra, unsigned int count, int timeoutMs, int *ready),
                  (multi, extra, count, timeoutMs, ready), CURLM_INTERNAL_ERROR)
QIRO_ONDEMAND_FORWARD(CurlLibrary, CURLMsg *, curl_multi_info_read, (CURLM * multi, int *queued), (multi, queued), nullptr)
