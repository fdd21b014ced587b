/*
 * Checks that an exception thrown as a derived type keeps its message, class name and help context
 * when caught as its base.
 */
#include "base/exception.h"

#include <gtest/gtest.h>

QIRO_DECLARE_EXCEPTION(ETestDerived, EConvertError)

TEST(Exception, CarriesMessageAndClassNameThroughTheHierarchy)
{
    try {
        throw ETestDerived(QStringLiteral("Érték hibás"), 7);
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Érték hibás"));
        EXPECT_STREQ(e.ClassName(), "ETestDerived");
        EXPECT_EQ(e.HelpContext(), 7);
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Érték hibás"));
    }
    Exception e(QStringLiteral("a"));
    (void)e.what();
    // A text kept from the earlier what() must not survive this.
    e.setMessage(QStringLiteral("b"));
    EXPECT_STREQ(e.what(), "b");
}
