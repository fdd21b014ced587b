#pragma once
// The host of the settlement import library (outside this system): loaded from the
// program's folder, given the application and four callbacks, unloaded when its entry
// returns.

#include <QString>

#include <functional>

extern "C" {
// Callback 1: chooses a booking title from the current one; the chosen code comes back in
// *code (kept by the host until the next callback or the end of the entry).
typedef int (*TQeltChooseTitle)(int currentId, int category, int itemFilter, const char **code, int last);
// Callback 2: registers one settlement; *result gets its code.
typedef int (*TQeltRegisterSettlement)(const char *documentNumber, const char *memo, const char *side,
                                       int *result, const char *memo2, int remove, const char *settlementDate,
                                       int bookingTitle, int customerId, const char *documentDate, double amount);
typedef void (*TQeltNothing)();
typedef int (*TQeltInit)(void *application, TQeltChooseTitle, TQeltRegisterSettlement, TQeltNothing,
                         TQeltNothing);
}

// The library's file name on this platform and the folder it is looked for in (the
// program's own; tests point it elsewhere).
QString ImportPluginFileName();
std::function<QString()> &ImportPluginFolder();

// Starts the import: the message when the library is missing, silence when it does not
// load or lacks its entry.
void InitImportPlugin();

// The callbacks as the library gets them.
int QeltChooseTitle(int currentId, int category, int itemFilter, const char **code, int last);
int QeltRegisterSettlement(const char *documentNumber, const char *memo, const char *side, int *result,
                           const char *memo2, int remove, const char *settlementDate, int bookingTitle,
                           int customerId, const char *documentDate, double amount);
