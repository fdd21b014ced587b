// The online-invoice reporting's messages without a screen: each marker of a server
// error gives its message, size, flashing and links, in the markers' fixed order; and the
// export-type checks of a line's VAT classification.
#include "invoicing/core/navmessages.h"

#include <gtest/gtest.h>

using namespace qiro::invoicing;

// Every row goes through NavOnlineInvoiceErrorMessage with the VAT-code right granted, and the
// result is compared field by field, so a new marker can be covered by adding a row. The denied
// right and the empty input are tried after the loop, because the table has no column for them.
TEST(NavOnlineInvoiceMessages, MarkersGiveTheirMessages)
{
    const struct
    {
        // Used just as the label of a failed expectation.
        const char *name;
        const char *error;
        // In these rows programError and flash are opposites: the plain validation error and the
        // unmarked one are program errors and do not flash, the others flash. Links come with the
        // tax number error alone.
        bool programError, flash, links;
        // Zero is what the message holds when it asks for no particular size; the VAT row has a
        // width of 780 and still a height of 0, so the two are independent.
        int width, height;
        // A fragment, not the whole text. "\r\n\r\nA" also fixes the blank line in front of the
        // detail.
        const char *contains;
    } cases[] = {
        {"communication", "ORA-20000: NAVOnlineInvoiceCommunicationError", false, true, false, 0, 0,
         "Kommunikációs hiba keletkezett"},
        {"http", "NAVOnlineInvoiceHttpResponseError: 503", false, true, false, 0, 0, "Kommunikációs hiba keletkezett"},
        {"timeout", "NAVOnlineInvoiceTimeoutError", false, true, false, 0, 0, "(időtúllépés)"},
        {"general validation", "NAVOnlineInvoiceGeneralValidationError:{\"validation_error\":\"Hi\\u00e1nyz\\u00f3 c\\u00edm\"}",
         false, true, false, 900, 400, "Hiányzó cím"},
        {"general validation without detail", "x NAVOnlineInvoiceGeneralValidationError:{}", false, true, false, 900,
         400, "x NAVOnlineInvoiceGeneralValidationError"},
        // Both markers: the general one is tested first.
        {"general before plain", "NAVOnlineInvoiceGeneralValidationError:{\"validation_error\":\"A\"} NAVOnlineInvoiceValidationError",
         false, true, false, 900, 400, "\r\n\r\nA"},
        {"tax number", "NAVOnlineInvoiceTaxNumberValidationError:{\"validation_error\":\"Rossz adószám\"}", false, true,
         true, 900, 400, "Rossz adószám"},
        {"vat", "NAVOnlineInvoiceVatValidationError:{\"item_number\":2,\"vat_percent\":0,\"vat_description\":\"AM\",\"wrong_value\":\"KBAET\"}",
         false, true, false, 780, 0, "Hibás ÁFA minősítő jelölés: \"KBAET\"!"},
        {"plain validation", "NAVOnlineInvoiceValidationError:{\"validation_error\":\"Hibás összeg\",\"queue_id\":\"77\",\"xml_file_name\":\"a.xml\"}",
         true, false, false, 0, 0, "Queue ID: 77"},
        {"no marker", "ORA-20001: valami", true, false, false, 0, 0, "ORA-20001: valami"},
    };
    for (const auto &c : cases) {
        const TNavMessage m = NavOnlineInvoiceErrorMessage(QString::fromUtf8(c.error), true);
        // Holds for the unmarked error as well: a text without a known marker is still shown, as
        // it came.
        EXPECT_FALSE(m.none) << c.name;
        EXPECT_EQ(m.programError, c.programError) << c.name;
        EXPECT_EQ(m.flash, c.flash) << c.name;
        EXPECT_EQ(m.links, c.links) << c.name;
        EXPECT_EQ(m.width, c.width) << c.name;
        EXPECT_EQ(m.height, c.height) << c.name;
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.contains))) << c.name << ": " << m.text.toStdString();
    }
    // A null string is the one input here that gives no message at all.
    EXPECT_TRUE(NavOnlineInvoiceErrorMessage(QString(), true).none);
    // Without the VAT-code right the user is told to call the chief accountant; a VAT error
    // without a wrong value or allowed cases shows no such lines.
    const TNavMessage vat = NavOnlineInvoiceErrorMessage(
        QStringLiteral("NAVOnlineInvoiceVatValidationError:{\"item_number\":1,\"vat_percent\":0}"), false);
    EXPECT_TRUE(vat.text.contains(QStringLiteral("nincs joga")));
    EXPECT_FALSE(vat.text.contains(QStringLiteral("Hibás ÁFA minősítő jelölés")));
    EXPECT_FALSE(vat.text.contains(QStringLiteral("engedélyezett")));
    // The line number is still printed although the detail has neither a wrong value nor a
    // description.
    EXPECT_TRUE(vat.text.contains(QStringLiteral("   - Sorszám: 1")));
    // With neither validation_error nor queue_id in the detail, the file name line must appear all
    // the same.
    EXPECT_TRUE(NavOnlineInvoiceErrorMessage(QStringLiteral("NAVOnlineInvoiceValidationError:{\"xml_file_name\":\"b.xml\"}"),
                                             true)
                    .text.contains(QStringLiteral("Letárolt XML fájl: b.xml")));
}

TEST(NavOnlineInvoiceMessages, VatClassificationAgainstTheExportType)
{
    // Each row pairs one classification with an export type and lists the problem codes expected;
    // an empty list means the pair is accepted.
    const struct
    {
        // With no code at all, an empty percent gives the same problem as "0" (4300809), while
        // "27" gives none. "EUE" is accepted with type 2 and refused with type 1.
        const char *outOfVat, *exemption, *percent;
        int exportType;
        // Compared as a whole list, so an extra code or another order fails too.
        QList<int> problems;
    } cases[] = {{"EUE", "", "0", 1, {4300802}}, {"EUE", "", "0", 2, {}},         {"", "KBAET", "0", 5, {}},
                 {"HO", "", "0", 2, {4300803}},  {"", "EAM", "0", 4, {}},        {"", "", "0", 1, {4300809}},
                 {"", "", "", 1, {4300809}},     {"", "", "27", 1, {}},          {"", "KBAUK", "0", 3, {4300802}}};
    for (const auto &c : cases)
        EXPECT_EQ(NavVatExportProblems(QString::fromLatin1(c.outOfVat), QString::fromLatin1(c.exemption),
                                       QString::fromLatin1(c.percent), c.exportType),
                  c.problems)
            << c.outOfVat << "/" << c.exemption << " " << c.exportType;
}

// The windows: the error message shows the validation text with its links; the warning
// is left with "Rendben" only after the acknowledgement is ticked.
#include "chooserfixture.h"
#include "invoicing/nav/navonlineinvoice.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

TEST(NavOnlineInvoiceWindows, TheErrorWindowAndTheWarning)
{
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    // The expectations in the callback count for nothing if no window opens; this flag, checked
    // after the call, proves that they ran.
    bool shown = false;
    choosertest::OnModal<Tnav_online_invoice_message_frm> message([&](Tnav_online_invoice_message_frm *w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("FIGYELEM!!!"));
        EXPECT_TRUE(w->m_text->toPlainText().contains(QStringLiteral("Rossz adószám")));
        EXPECT_TRUE(w->p_links->isVisible());
        EXPECT_TRUE(w->flash->isActive());
        EXPECT_GT(w->width(), 640); // widened from its default (the screen may clip it)
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // False is returned for an error that was shown and true when there was none, as the empty
    // string below shows.
    EXPECT_FALSE(HandleNavOnlineInvoiceError(
        QStringLiteral("ORA-20999: NAVOnlineInvoiceTaxNumberValidationError:{\"validation_error\":\"Rossz adószám\"}")));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(HandleNavOnlineInvoiceError(QString()));

    bool warned = false;
    choosertest::OnModal<Tnav_online_invoice_warning_frm> warning([&](Tnav_online_invoice_warning_frm *w) {
        warned = true;
        EXPECT_FALSE(w->b_ok->isEnabled());
        // A click on a disabled button does nothing, so the window must still be there on the next
        // line.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        w->chk_accept->setChecked(true);
        EXPECT_TRUE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ShowNavOnlineInvoiceWarning();
    EXPECT_TRUE(warned);
}
