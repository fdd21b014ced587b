// The office tests need a QApplication (the package chooser is a button, PDFs are laid
// out with fonts); they run on the offscreen platform.
#include "casewatchdog.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    qiro::test::InstallCaseWatchdog();
    return RUN_ALL_TESTS();
}
