#pragma once
// For its lifetime, the calling thread's C library writes and reads numbers with a
// decimal point, whatever the machine's locale: the C libraries that write file
// formats (the workbook writer) print their numbers with printf, and a Hungarian or
// Czech machine's locale would put a decimal comma into the file. Only this thread
// changes; the process locale and the other threads keep theirs.

#include <locale.h>

namespace qiro {

class CNumericScope
{
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    locale_t m_numeric = nullptr;
    locale_t m_previous = nullptr;
};

} // namespace qiro
