// The GO rules without a window: the menu of a vehicle screen by rights, row values and
// screen; the function code or XML action of an item; the control panel's buttons by
// session state; the export and log file names; the GO service faults in failure texts.

#include "interfaces/core/gomenu.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Names come out in the order GoMenuItems returns them, separators included, so a comparison built
// on this list catches a wrong order as well as a missing or extra item.
QStringList namesOf(const TGoMenuContext &c)
{
    QStringList names;
    for (const TGoMenuItem &item : GoMenuItems(c))
        names << QString::fromLatin1(item.name);
    return names;
}

// Turns the names into 1-based positions in the fixed table below, which is what the expected
// strings hold. A name the table lacks gets indexOf -1 and so the number 0, which no case expects:
// an item added to the menu breaks the comparison instead of slipping through.
QStringList numbersOf(const TGoMenuContext &c)
{
    // Positions 1 to 24 of the menu table, so the cases read like the table.
    static const QStringList table = {
        "mi_offer_create_import_xml", "mi_order_create_import_xml", "mi_offer_create_export_xml",
        "mi_order_create_export_xml", "separator1", "mi_offer_create", "mi_offer_modify",
        "mi_offer_create_existing_order", "mi_offer_create_search_stock", "mi_offer_vcs_srsds", "mi_offer_validate",
        "separator2", "mi_order_create_customer", "mi_order_create_stock_order", "mi_order_create_mass_order",
        "mi_order_create_search_stock", "separator3", "mi_order_amend", "mi_order_modify",
        "mi_order_modify_stk_to_cus", "mi_order_modify_cus_to_stk", "separator4", "mi_order_refresh_srsds",
        "mi_order_refresh_status_srsds"};
    QStringList numbers;
    for (const QString &name : namesOf(c))
        numbers << QString::number(table.indexOf(name) + 1);
    return numbers;
}

// In the first row items 3, 4, 7, 11 and 17 to 21 are left out because the row has no number.
// Separator 17 goes with its group, while separator 22 stays because 23 and 24 after it need no
// number.
TEST(GoMenu, ItemsFollowRightsRowValuesAndScreen)
{
    struct Case
    {
        const char *what;
        // Filled by position from plain flags, so moving a field of TGoMenuContext would still
        // compile and quietly give the rows another meaning. The case labels tell the order: offer
        // right, order right, offer number, order number, show all, opened from the negotiation,
        // offer import limited to the negotiation.
        TGoMenuContext context;
        const char *items;
    };
    // The last row shows that numbers and show-all do not replace a right: the offer import and
    // the first separator are all that remains. The import needs the offer right only once it is
    // limited to the negotiation.
    const Case cases[] = {
        {"both rights, quotation row without a number", {true, true, false, false, false, false, false},
         "1 2 5 6 8 9 10 12 13 14 15 16 22 23 24"},
        {"both rights, with numbers", {true, true, true, true, false, false, false},
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
        {"panel's own menu lists 7, 11 and the order changes but no export", {true, true, false, false, true, false, false},
         "1 2 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
        {"order right only, with an order number", {false, true, false, true, false, false, false},
         "1 2 4 5 12 13 14 15 16 17 18 19 20 21 22 23 24"},
        {"offer right only, with an offer number", {true, false, true, false, false, false, false},
         "1 3 5 6 7 8 9 10 11"},
        {"offer import only from the negotiation: elsewhere left out", {true, false, false, false, false, false, true},
         "5 6 8 9 10"},
        {"offer import only from the negotiation: listed there", {true, false, false, false, false, true, true},
         "1 5 6 8 9 10"},
        {"offer import only from the negotiation: not without the offer right", {false, true, false, false, false, true, true},
         "2 5 12 13 14 15 16 22 23 24"},
        {"no right at all", {false, false, true, true, true, false, false}, "1 5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numbersOf(c.context).join(u' ').toStdString(), c.items) << c.what;
}

TEST(GoMenu, TheModifyCaptionKeepsItsOwnSpelling)
{
    TGoMenuContext c;
    // No offer number is set, so showAll is what brings mi_offer_modify into the list. Without it
    // the loop would find no match and the caption would stay empty.
    c.offerRight = c.showAll = true;
    QString caption;
    for (const TGoMenuItem &item : GoMenuItems(c))
        if (QLatin1String(item.name) == u"mi_offer_modify")
            caption = QString::fromUtf8(item.caption);
    EXPECT_EQ(caption, QStringLiteral("Áranánlat készítés meglévő áranánlatból"));
}

// Both lookups are asked about the same name and at most one may answer: a code from 2 to 17 goes
// with None, an XML action goes with code 0. Separators and unknown names give 0 and None.
TEST(GoMenu, EveryItemRunsItsFunctionCodeOrXmlAction)
{
    struct Case
    {
        const char *name;
        int code;
        TGoXmlAction action;
    };
    const Case cases[] = {
        {"mi_offer_create", 2, TGoXmlAction::None},
        {"mi_offer_validate", 3, TGoXmlAction::None},
        {"mi_offer_modify", 4, TGoXmlAction::None},
        {"mi_offer_create_existing_order", 5, TGoXmlAction::None},
        {"mi_offer_create_search_stock", 6, TGoXmlAction::None},
        {"mi_order_create_customer", 7, TGoXmlAction::None},
        {"mi_order_create_stock_order", 8, TGoXmlAction::None},
        {"mi_order_create_mass_order", 9, TGoXmlAction::None},
        {"mi_order_create_search_stock", 10, TGoXmlAction::None},
        {"mi_order_amend", 11, TGoXmlAction::None},
        {"mi_order_modify", 12, TGoXmlAction::None},
        {"mi_order_modify_stk_to_cus", 13, TGoXmlAction::None},
        {"mi_order_modify_cus_to_stk", 14, TGoXmlAction::None},
        {"mi_order_refresh_srsds", 15, TGoXmlAction::None},
        {"mi_order_refresh_status_srsds", 16, TGoXmlAction::None},
        {"mi_offer_vcs_srsds", 17, TGoXmlAction::None},
        {"mi_offer_create_import_xml", 0, TGoXmlAction::ImportOffer},
        {"mi_order_create_import_xml", 0, TGoXmlAction::ImportOrder},
        {"mi_offer_create_export_xml", 0, TGoXmlAction::ExportOffer},
        {"mi_order_create_export_xml", 0, TGoXmlAction::ExportOrder},
        {"separator2", 0, TGoXmlAction::None},
        {"mi_unknown", 0, TGoXmlAction::None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GoFunctionCodeOfItem(QLatin1String(c.name)), c.code) << c.name;
        EXPECT_EQ(int(GoXmlActionOfItem(QLatin1String(c.name))), int(c.action)) << c.name;
    }
}

// Without a portal, start is offered for 15 and 17 but not for 2. With an open dialog, 7 swaps
// start for take data and close window, while 16 keeps start and ignores the dialog. A dialog
// without a portal can still be taken over or closed.
TEST(GoMenu, PanelButtonsFollowTheSessionState)
{
    struct Case
    {
        bool portal, dialog;
        int code;
        const char *enabled; // connect, disconnect, start, take data, close window
    };
    const Case cases[] = {
        {false, false, 2, "10000"},  {false, false, 15, "10100"}, {false, false, 17, "10100"},
        {true, false, 7, "01100"},   {true, true, 7, "01011"},    {true, true, 16, "01100"},
        {false, true, 2, "10011"},
    };
    for (const Case &c : cases) {
        const TGoButtonStates s = GoButtonStatesFor(c.portal, c.dialog, c.code);
        // QString::number turns each flag into 0 or 1, so the five states become one string such
        // as 01011, in the order noted at the enabled field.
        const QString got = QString::number(s.connect) + QString::number(s.disconnect) + QString::number(s.start) +
                            QString::number(s.takeData) + QString::number(s.closeWindow);
        EXPECT_EQ(got.toStdString(), c.enabled) << c.portal << c.dialog << c.code;
    }
}

TEST(GoMenu, ExportAndLogFileNames)
{
    // A slash cannot stand in a file name, so each one becomes an underscore: MB/26/7 gives
    // order_MB_26_7.xml. An empty number falls back to a fixed name.
    EXPECT_EQ(GoExportFileName(QStringLiteral("offer"), QStringLiteral("A/1")), QStringLiteral("offer_A_1.xml"));
    EXPECT_EQ(GoExportFileName(QStringLiteral("offer"), QString()), QStringLiteral("offer_go_xml_export.xml"));
    EXPECT_EQ(GoExportFileName(QStringLiteral("order"), QStringLiteral("MB/26/7")), QStringLiteral("order_MB_26_7.xml"));
    // Taken once and used for both the expected and the actual name, so a second that ticks over
    // between the calls cannot make them differ.
    const QDateTime stamp = QDateTime::currentDateTime();
    const QString day = stamp.toString(QStringLiteral("yyyyMMdd.HHmmss"));
    EXPECT_EQ(GoTransactionLogName(stamp, QStringLiteral("getDialogDataFunction"), QStringLiteral("CONFGOFR"),
                                   QStringLiteral("request")),
              day + QStringLiteral(".getDialogDataFunction.CONFGOFR.request.xml"));
    // With an empty transaction id the part drops out together with its dot, so no double dot is
    // left.
    EXPECT_EQ(GoTransactionLogName(stamp, QStringLiteral("createPortalSessionFunction"), QString(),
                                   QStringLiteral("response")),
              day + QStringLiteral(".createPortalSessionFunction.response.xml"));
}

TEST(GoMenu, ServiceFaultsAreReadAfterTheirMarker)
{
    struct Case
    {
        const char *message;
        bool found, readable;
        const char *code, *text;
    };
    // The marker may be followed by a colon or a space. A blank subcode gives way to code, and a
    // reason is added to the message on a line of its own. JSON without __dict__ is still found,
    // but not readable.
    const Case cases[] = {
        {"MercedesGOSRSDSException:{\"__dict__\":{\"srsds_err_code\":\"E17\",\"srsds_message\":\"Nincs ilyen rendelés\"}}",
         true, true, "E17", "Nincs ilyen rendelés"},
        {"MercedesGOSRSDSException {\"__dict__\":{\"srsds_err_code\":\"\",\"srsds_message\":\"\"}}", true, true, "", ""},
        {"MercedesGOSRSDSSoapFault:{\"__dict__\":{\"subcode\":\" \",\"code\":\"soap:Server\",\"message\":\"Lejárt\"}}",
         true, true, "soap:Server", "Lejárt"},
        {"MercedesVCSSRSException:{\"__dict__\":{\"code\":\"V1\",\"message\":\"Hibás kód\",\"reason\":\"lejárt\"}}",
         true, true, "V1", "Hibás kód\nlejárt"},
        {"MercedesVCSSRSSoapFault:{\"nodict\":1}", true, false, "", ""},
        {"ORA-20001: egyszerű hiba", false, true, "", ""},
    };
    for (const Case &c : cases) {
        TGoServiceFault fault;
        EXPECT_EQ(ReadGoServiceFault(QString::fromUtf8(c.message), fault), c.found) << c.message;
        // Without a marker there is no fault to look at, so the other columns of such a row are
        // not compared.
        if (!c.found)
            continue;
        EXPECT_EQ(fault.readable, c.readable) << c.message;
        EXPECT_EQ(fault.code, QString::fromUtf8(c.code)) << c.message;
        EXPECT_EQ(fault.message, QString::fromUtf8(c.text)) << c.message;
    }
}

TEST(GoMenu, ClassificationLettersAndIndexes)
{
    const char *letters[] = {"K", "B", "T", "U", "X"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GoOrderClassificationIndex(QLatin1String(letters[i])), i);
        EXPECT_EQ(GoOrderClassificationCode(i), QLatin1String(letters[i]));
    }
    // The lookup is case-sensitive and answers -1 for an unknown letter; an index past the last
    // letter gives an empty code.
    EXPECT_EQ(GoOrderClassificationIndex(QStringLiteral("k")), -1);
    EXPECT_EQ(GoOrderClassificationCode(5), QString());
}

} // namespace
