// libcurl, loaded when it is first used.
//
// libcurl brings some twenty libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, ...),
// which cost a noticeable part of the program's start, before any window shows. The
// program therefore does not link it: the libcurl functions the client calls are
// defined here, and the first call opens libcurl.so.4 and forwards to it. Nothing else
// changes for the callers, who include <curl/curl.h> as before. (The reference server
// links libcurl directly; in a program that holds both, these definitions forward to
// that same library.)

#include <curl/curl.h>

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>

// The variadic setters take exactly one argument, of pointer size on the 64-bit Linux
// systems the program is built for: a long, a curl_off_t, a data or a function pointer.
// It is passed on as a pointer-sized integer.
static_assert(sizeof(long) == sizeof(void *) && sizeof(curl_off_t) == sizeof(void *),
              "the option values are forwarded as pointer-sized integers");

namespace {

void *curlLibrary()
{
    static void *library = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            std::fprintf(stderr, "libcurl could not be loaded: %s\n", dlerror());
    });
    return library;
}

// The function of libcurl with a name, or none when libcurl is missing.
template <typename Function>
Function *curlFunction(const char *name)
{
    void *library = curlLibrary();
    return library ? reinterpret_cast<Function *>(dlsym(library, name)) : nullptr;
}

// Resolved once per function; `fallback` is returned when libcurl is missing.
#define QIRO_CURL_FORWARD(result, name, params, args, fallback)                                                      \
    extern "C" result(name) params                                                                                   \
    {                                                                                                                \
        static auto *const real = curlFunction<result params>(#name);                                                \
        if (!real)                                                                                                   \
            return fallback;                                                                                         \
        return real args;                                                                                            \
    }

#define QIRO_CURL_FORWARD_VOID(name, params, args)                                                                   \
    extern "C" void(name) params                                                                                     \
    {                                                                                                                \
        static auto *const real = curlFunction<void params>(#name);                                                  \
        if (real)                                                                                                    \
            real args;                                                                                               \
    }

// A setter or getter with one pointer-sized value after the option.
#define QIRO_CURL_FORWARD_VARIADIC(result, name, Handle, Option, fallback)                                           \
    extern "C" result(name)(Handle * handle, Option option, ...)                                                     \
    {                                                                                                                \
        static auto *const real = curlFunction<result(Handle *, Option, ...)>(#name);                                \
        if (!real)                                                                                                   \
            return fallback;                                                                                         \
        va_list values;                                                                                              \
        va_start(values, option);                                                                                    \
        void *value = va_arg(values, void *);                                                                        \
        va_end(values);                                                                                              \
        return real(handle, option, value);                                                                          \
    }

} // namespace

QIRO_CURL_FORWARD(CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURL *, curl_easy_init, (void), (), nullptr)
QIRO_CURL_FORWARD_VOID(curl_easy_cleanup, (CURL * handle), (handle))
QIRO_CURL_FORWARD_VOID(curl_easy_reset, (CURL * handle), (handle))
QIRO_CURL_FORWARD(CURLcode, curl_easy_perform, (CURL * handle), (handle), CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(const char *, curl_easy_strerror, (CURLcode code), (code), "libcurl could not be loaded")
QIRO_CURL_FORWARD_VARIADIC(CURLcode, curl_easy_setopt, CURL, CURLoption, CURLE_FAILED_INIT)
QIRO_CURL_FORWARD_VARIADIC(CURLcode, curl_easy_getinfo, CURL, CURLINFO, CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLSH *, curl_share_init, (void), (), nullptr)
QIRO_CURL_FORWARD(CURLSHcode, curl_share_cleanup, (CURLSH * share), (share), CURLSHE_NOT_BUILT_IN)
QIRO_CURL_FORWARD_VARIADIC(CURLSHcode, curl_share_setopt, CURLSH, CURLSHoption, CURLSHE_NOT_BUILT_IN)
QIRO_CURL_FORWARD(struct curl_slist *, curl_slist_append, (struct curl_slist * list, const char *text), (list, text),
                  nullptr)
QIRO_CURL_FORWARD_VOID(curl_slist_free_all, (struct curl_slist * list), (list))
QIRO_CURL_FORWARD(curl_mime *, curl_mime_init, (CURL * handle), (handle), nullptr)
QIRO_CURL_FORWARD_VOID(curl_mime_free, (curl_mime * mime), (mime))
QIRO_CURL_FORWARD(curl_mimepart *, curl_mime_addpart, (curl_mime * mime), (mime), nullptr)
QIRO_CURL_FORWARD(CURLcode, curl_mime_name, (curl_mimepart * part, const char *name), (part, name), CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLcode, curl_mime_filename, (curl_mimepart * part, const char *name), (part, name),
                  CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLcode, curl_mime_type, (curl_mimepart * part, const char *type), (part, type), CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLcode, curl_mime_encoder, (curl_mimepart * part, const char *encoding), (part, encoding),
                  CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLcode, curl_mime_data, (curl_mimepart * part, const char *data, size_t size), (part, data, size),
                  CURLE_FAILED_INIT)
QIRO_CURL_FORWARD(CURLcode, curl_mime_filedata, (curl_mimepart * part, const char *path), (part, path),
                  CURLE_FAILED_INIT)
