// What the interfaces call of areas not built yet: each says "not available" and gives
// nothing; a failed interface call shows the failure. (The ordering area's extra chooser,
// tax calculator, order-number list and order window, and the records' transport request
// editor, shipment-order print and transport place chooser are built and tested with
// them.)

#include "base/exception.h"
#include "base/programerror.h"
#include "interfaces/core/interfacefailure.h"
#include "vehiclesales/records/recordsapi.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(InterfaceStubs, EachAnnouncesItIsNotAvailableAndGivesNothing)
{
    struct Case
    {
        const char *name;
        std::function<bool()> givesNothing;
    };
    const Case cases[] = {
        {"ShowTransportCompoundImport",
         [] {
             ShowTransportCompoundImport(nullptr);
             return true;
         }},
        {"ShowTransportEndImport",
         [] {
             ShowTransportEndImport(nullptr);
             return true;
         }},
    };
    for (const Case &c : cases) {
        qiro::test::MessageDialogRecorder dialogs;
        EXPECT_TRUE(c.givesNothing()) << c.name;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
        EXPECT_TRUE(dialogs.messages().first().startsWith(
            QStringLiteral("This function is not available in this version.")))
            << c.name;
    }
}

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
