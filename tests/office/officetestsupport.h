#pragma once
// Shared helpers of the office tests.

#include "office/ovbase.h"

#include <functional>

// The code of the office error f raises (its message into *message), 0 when none.
inline int OfficeErrorCode(const std::function<void()> &f, QString *message = nullptr)
{
    try {
        f();
    } catch (const EOVOfficeError &e) {
        if (message)
            *message = e.Message();
        return e.Code();
    }
    return 0;
}
