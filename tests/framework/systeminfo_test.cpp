#include "framework/systeminfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SystemInfo, ProcessorModelTexts)
{
    const struct
    {
        int type, family, model;
        const char *text;
    } cases[] = {
        {0, 4, 0, "Intel 486 DX"},
        {0, 4, 1, "Intel 486 DX"},
        {0, 4, 2, "Intel 486 SX"},
        {0, 4, 7, "Intel 486 DX2 WriteBack"},
        {0, 4, 9, "Intel 486"},
        {1, 4, 8, "Intel 486 Overdrive DX4"},
        {0, 5, 3, "Intel Pentium (486 - Pentuim)"},
        {1, 5, 4, "Intel Pentium Overdrive MMX 166/200 Mhz"},
        {0, 5, 5, "Intel Pentium"},
        {0, 6, 1, "Intel Pentium Pro"},
        {1, 6, 3, "Intel Pentium II Overdrive"},
        {0, 7, 6, "Intel Celeron"},
        {0, 6, 0xA, "Unknown Type"},
        {0, 15, 1, "Unknown Type"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::detail::CpuModelText(c.type, c.family, c.model), QString::fromLatin1(c.text))
            << c.family << "/" << c.model;
}

TEST(SystemInfo, VersionAndSpeedTexts)
{
    EXPECT_EQ(qiro::detail::OsVersionText(QStringLiteral("6.1.0-18-amd64"), QString()),
              QStringLiteral("Version: 6.1; Build: 0"));
    EXPECT_EQ(qiro::detail::OsVersionText(QStringLiteral("5.15.70000"), QStringLiteral("  SP1 ")),
              QStringLiteral("Version: 5.15; Build: 4464; SP1"));
    EXPECT_EQ(qiro::detail::OsVersionText(QStringLiteral("6"), QStringLiteral("  ")),
              QStringLiteral("Version: 6.0; Build: 0"));
    EXPECT_EQ(qiro::detail::CpuSpeedText(true, 2400), QStringLiteral("~2400.0 MHz"));
    EXPECT_EQ(qiro::detail::CpuSpeedText(false, 2400), QStringLiteral("Not avaible"));
}

TEST(SystemInfo, InstancesReportWhatTheStartFound)
{
    InitSysInfo();
    TZSysInfo first;
    TZSysInfo second;
    EXPECT_EQ(first.CPUModel(), second.CPUModel());
    EXPECT_EQ(first.Windows(), QStringLiteral("Unknown"));
    EXPECT_EQ(first.OsPlatform(), TZSysInfo::opUnknown);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version: \\d+\\.\\d+; Build: \\d+$"))
                    .match(first.OSVersion())
                    .hasMatch())
        << first.OSVersion().toStdString();
    if (first.Valid()) {
        EXPECT_EQ(first.CPUVendor().size(), 12);
        EXPECT_TRUE(first.CPUSpeed().startsWith(QLatin1Char('~')));
        EXPECT_EQ(second.CPUSpeed(), first.CPUSpeed());
    } else {
        EXPECT_EQ(first.CPUVendor(), QStringLiteral("Unknown CPU"));
        EXPECT_EQ(first.CPUSpeed(), QStringLiteral("Not avaible"));
    }
    FinalizeSysInfo();
    EXPECT_FALSE(first.Valid());
    EXPECT_EQ(first.CPUVendor(), QStringLiteral("Unknown CPU"));
}
