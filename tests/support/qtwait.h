#pragma once
// Waiting for a condition inside a gtest case, while the event loop runs.
//
// Qt Test's QTRY_ macros report through Qt Test's own result log, which a gtest case
// never reads: a condition that never holds ends the case early and it passes. These
// fail the case instead, naming the condition (or both values) that did not come.

#include <QTest>

#include <gtest/gtest.h>
#include "qtwait.h"

#define QIRO_WAIT_TRUE(condition, timeoutMs)                                                                 \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, timeoutMs))                                 \
        << "not true within " << (timeoutMs) << " ms: " #condition

#define QIRO_WAIT_EQ(actual, expected, timeoutMs)                                                            \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, timeoutMs);                                  \
        ASSERT_EQ(actual, expected) << "within " << (timeoutMs) << " ms";                                    \
    } while (false)
