// A failed interface call shows the failure. (What the interfaces call of the ordering
// area and of the vehicle records is built and tested with those areas.)

#include "base/exception.h"
#include "base/programerror.h"
#include "base/interfacefailure.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(InterfaceFailure, ShowsTheFailureAsAProgramError)
{
    QStringList shown;
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&](const QString &message) { shown << message; });
    ShowInterfaceFailure(Exception(QStringLiteral("X ConfigurationError")), QStringLiteral("ESBOL"));
    qiro::setProgramErrorHandler(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("X ConfigurationError")));
}

} // namespace
