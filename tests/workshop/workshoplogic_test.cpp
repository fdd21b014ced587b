// The rules without windows: the codes a chosen labour gives a work item, the start mode
// of the chooser, the fixed price of a menu from net or gross, and the texts of the
// VIN-level menu interface's errors.

#include "workshop/workshoplogic.h"

#include <gtest/gtest.h>

using namespace qiro::workshop;

namespace {

TEST(LabourCodes, ChosenLabourGivesTheCodesOfItsForm)
{
    const struct
    {
        const char *name;
        bool shortMode, lonButton, lon6, lon11;
        const char *nodeCode;
        const char *code, *workItem, *description;
    } cases[] = {
        // Long codes: without the flags or without the switch the work item takes the long code.
        {"long, no flags", false, true, false, false, "121002", "121002", "121002", "Olajcsere"},
        {"long, switch hidden", false, false, true, true, "121002", "121002", "121002", "Olajcsere"},
        {"long, lon11", false, true, false, true, "121002", "121002", "121002C3AFC", "Olajcsere"},
        {"long, lon6", false, true, true, false, "121002", "121002", "121002", "C3A Olajcsere"},
        // Short codes: the long code is the code; the work item by the flags.
        {"short, lon11", true, true, false, true, "121002", "1210021", "121002C3AFC", "Olajcsere"},
        {"short, lon6", true, true, true, false, "121002", "1210021", "121002", "C3A Olajcsere"},
        {"short, no flags", true, true, false, false, "121002", "1210021", "1210021", "Olajcsere"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TLabourCodeInput in;
        in.shortMode = c.shortMode;
        in.lonButton = c.lonButton;
        in.lon6ToWorkItem = c.lon6;
        in.lon11ToWorkItem = c.lon11;
        in.nodeCode = QString::fromLatin1(c.nodeCode);
        in.longCode = QStringLiteral("1210021");
        in.oldLon6 = QStringLiteral("121002");
        in.derivative3 = QStringLiteral("C3A");
        in.modelCode = QStringLiteral("FC");
        in.description = QStringLiteral("Olajcsere");
        const TLabourCodeResult out = DeriveLabourCodes(in);
        EXPECT_EQ(out.code, QString::fromLatin1(c.code));
        EXPECT_EQ(out.workItemCode, QString::fromLatin1(c.workItem));
        EXPECT_EQ(out.description, QString::fromUtf8(c.description));
    }
}

TEST(LabourCodes, AnEmptyWorkItemCodeFallsBackToTheCodeAndShortFormsNeedAnOldNumber)
{
    TLabourCodeInput in;
    in.lonButton = true;
    in.lon6ToWorkItem = true;
    in.nodeCode = QStringLiteral("1401");
    in.description = QStringLiteral("Fékbetét");
    EXPECT_EQ(DeriveLabourCodes(in).workItemCode, QStringLiteral("1401"));
    EXPECT_EQ(LabourShortCode(QStringLiteral("121002"), QStringLiteral("140100")), QStringLiteral("120100"));
    EXPECT_EQ(LabourShortCode(QStringLiteral("121002"), QString()), QString());
}

TEST(LabourCodes, ShortModeOnlyWithAModelAndTheSwitch)
{
    const struct
    {
        bool defaultShort, button;
        int model;
        const char *workItem;
        bool expected;
    } cases[] = {
        {false, true, 1, "121002", true},  {false, true, 1, "1210", false}, {true, true, 1, "", true},
        {true, true, 0, "121002", false},  {true, false, 1, "121002", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StartsInShortMode(c.defaultShort, c.button, c.model, QString::fromLatin1(c.workItem)), c.expected)
            << c.workItem << " model " << c.model;
}

TEST(MenuPrice, NetAndGrossSplitAsTheRateAndShareSay)
{
    const struct
    {
        bool fromNet;
        double value, rateOrShare;
        int decimals;
        double net, vat, gross;
    } cases[] = {
        {true, 40000, 27, 0, 40000, 10800, 50800},
        {true, 1000.005, 27, 2, 1000.01, 270, 1270.01},
        {true, 0, 27, 0, 0, 0, 0},
        {false, 50800, 0.2126, 0, 40000, 10800, 50800},
        {false, 12700, 0.2126, 2, 9999.98, 2700.02, 12700},
    };
    for (const auto &c : cases) {
        const TMenuPrice p = c.fromNet ? MenuPriceFromNet(c.value, c.rateOrShare, c.decimals)
                                       : MenuPriceFromGross(c.value, c.rateOrShare, c.decimals);
        EXPECT_DOUBLE_EQ(p.net, c.net) << c.value;
        EXPECT_DOUBLE_EQ(p.vat, c.vat) << c.value;
        EXPECT_DOUBLE_EQ(p.gross, c.gross) << c.value;
    }
}

TEST(FordVlmErrors, TheFirstMarkerDecidesAndResponseDetailsBecomeLines)
{
    const QString name = QStringLiteral("ford_vlm_interface");
    const struct
    {
        const char *message;
        const char *expected;
    } cases[] = {
        {"NetworkError and SOAPFault", "ford_vlm_interface NetworkError (-20100: NetworkError and SOAPFault)"},
        {"a DatabaseFault here", "ford_vlm_interface DatabaseFault (-20100:a DatabaseFault here)"},
        {"something else", "ford_vlm_interface DataError (-20100:something else)"},
        {"FordVlmHttpStatusResponseError: {\"httpCode\":\"401\",\"uuid\":\"u-1\"}",
         "Ford VIN Level Menu kommunikációs hiba keletkezett:\n\n   - httpCode: 401\n   - uuid: u-1"},
        {"FordVlmGeneralResponseError:{\"status\":\"404\",\"message\":\"VIN not found\",\"path\":\"/h\"}",
         "Ford VIN Level Menu adat hiba keletkezett, kérem ellenőrizze a válaszüzenetet:\n\n   - status: 404\n"
         "   - message: VIN not found\n\n   - path: /h"},
        // A broken or short detail shows the heading and the message as it came.
        {"FordVlmGeneralResponseError:{oops",
         "Ford VIN Level Menu adat hiba keletkezett, kérem ellenőrizze a válaszüzenetet:\n\n"
         "FordVlmGeneralResponseError:{oops"},
        {"FordVlmGeneralResponseError", "Ford VIN Level Menu adat hiba keletkezett, kérem ellenőrizze a "
                                        "válaszüzenetet:\n\nFordVlmGeneralResponseError"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FordVlmErrorText(QString::fromUtf8(c.message), QStringLiteral("-20100"), QStringLiteral("EZClientCallError"),
                                   name),
                  QString::fromUtf8(c.expected));
    const QString unknown =
        FordVlmErrorText(QStringLiteral("UnknownInterface ford"), QString(), QStringLiteral("EZClientCallError"), name);
    EXPECT_TRUE(unknown.contains(QStringLiteral("ford_vlm_interface interface beállítása"))) << unknown.toStdString();
}

} // namespace
