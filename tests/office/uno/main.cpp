// The LibreOffice back end against a real headless soffice: one process for all of
// these tests, so soffice starts once; it is stopped at the end, also after a failure
// (and dies with this process if that crashes).
#include "office/ovapi.h"
#include "office/uno/libreoffice.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class LibreOfficeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterOfficePackages();
        RegisterLibreOfficeBackEnd();
    }
    void TearDown() override { StopLibreOffice(); }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LibreOfficeEnvironment);
    return RUN_ALL_TESTS();
}
