// The multiple colour definition over the reference server: a variant needs a colour and
// takes no more factory order numbers than its quantity; the same colour may recur with
// another upholstery unless colour and upholstery form one option; deleting a variant
// without upholstery deletes its colour row only; an empty list cannot be confirmed.

#include "../controls/controlstestsupport.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "vehiclesales/ordering/ncarmulticolour.h"
#include "vehiclesales/ordering/ncartypepickers.h"

#include <QTest>
#include <QTextCursor>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// Each test keeps to a head id of its own between 19601 and 19605. cleanUp deletes heads 19601 to
// 19609, so a new test must take a free number from that range or its rows outlive it.
class NcarMultiColourTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Runs before the login, so rows left under these heads by a run that broke off are gone
        // before a dialog reads them.
        cleanUp();
        login();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from ncar_options_price_tmp where head_id between 19601 and 19609"));
    }
    // The head's rows: "kind:name:quantity:position:numbers", by item id.
    static QString headRows(int head)
    {
        // The inner select makes one text per row and the outer one joins them with semicolons.
        // ifnull matters: in SQL a null operand makes the whole "||" chain null, and group_concat
        // would then drop the row. A row without factory numbers therefore ends in a bare colon,
        // as in "C:Mélyfekete:1:1:".
        return serverValue(
            QStringLiteral("select group_concat(r, ';') from (select options_type || ':' || "
                           "options_name || ':' || ifnull(order_quantity, '') || ':' || "
                           "ifnull(position, '') || ':' || ifnull(factory_order_number, '') r from "
                           "ncar_options_price_tmp where head_id = %1 order by item_id)")
                .arg(head));
    }
    static void seedRow(int item, int head, const char *kind, int option, const char *name, int position)
    {
        // The quantity is fixed at 1. Each arg call fills the lowest placeholder still open, so
        // the order of the calls is the order of the columns, and a name must contain neither a
        // percent placeholder nor a quote.
        serverSql(
            QStringLiteral("insert into ncar_options_price_tmp (item_id, head_id, options_type, options_id, "
                           "options_name, order_quantity, position) values (%1, %2, '%3', %4, '%5', 1, %6)")
                .arg(item)
                .arg(head)
                .arg(QLatin1String(kind))
                .arg(option)
                .arg(QString::fromUtf8(name))
                .arg(position));
    }
    static void typeInto(QWidget *edit, const QString &text)
    {
        // Selecting everything before Delete makes the typed text replace the old value instead of
        // joining it; this selection is made for a QLineEdit only.
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Chooses no row itself: it takes whichever row the picker stands on when it opens.
    static void pickFirst(TNcarOptionPicker *d) { QTest::mouseClick(d->ButtonRendelesIns, Qt::LeftButton); }
};

TEST_F(NcarMultiColourTest, AVariantNeedsAColourAndNoMoreFactoryNumbersThanItsQuantity)
{
    TNcarColourVariant v;
    v.headId = 19601;
    v.basicTypeId = 1;
    v.directPick = true;
    QStringList told;
    int linesTyped = 0;
    // The handler must exist before EditNcarOrderMultipleColour is called, because that call
    // returns only after the dialog has closed. The lambda plays the user meanwhile, and
    // answered() later tells whether it ran.
    OnModal<Tncar_order_multiple_colour_insupd_frm> user([&](Tncar_order_multiple_colour_insupd_frm *d) {
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        told = dialogs.messages();
        OnModal<TfrmNcarTypeColor> picker([&](TfrmNcarTypeColor *p) { pickFirst(p); });
        d->cmbeColourCarpetButtonClick();
        // The quantity goes in before the numbers because it limits the lines: with 3 the edit
        // takes three lines and ignores the Return that would open a fourth.
        typeInto(d->cueOrderQuantity, QStringLiteral("3"));
        d->mFactoryOrderNumber->setFocus();
        for (int i = 1; i <= 3; ++i) {
            // Return goes before every number but the first, so the text ends in "GY-3" and the
            // extra Return below is the first one that could open an empty line.
            if (i > 1)
                QTest::keyClick(d->mFactoryOrderNumber, Qt::Key_Return);
            QTest::keyClicks(d->mFactoryOrderNumber, QStringLiteral("GY-%1").arg(i));
        }
        // A fourth line is not taken.
        QTest::keyClick(d->mFactoryOrderNumber, Qt::Key_Return);
        linesTyped = d->mFactoryOrderNumber->blockCount();
        // Fewer vehicles than numbers is refused.
        typeInto(d->cueOrderQuantity, QStringLiteral("2"));
        // The refusal leaves the dialog open, so the quantity can go back to 3 and the same
        // numbers can be confirmed.
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // The message list has grown since the first reading: index 0 holds the colour refusal and
        // index 1 the quantity refusal. It is read before the last OK, so the size of 2 says
        // nothing about that click.
        told = dialogs.messages();
        typeInto(d->cueOrderQuantity, QStringLiteral("3"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(EditNcarOrderMultipleColour(nullptr, v));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_EQ(told[0], QStringLiteral("Szín/Kárpit kötelező!"));
    EXPECT_TRUE(told[1].contains(QStringLiteral("mennyiség"))) << told[1].toStdString();
    EXPECT_EQ(linesTyped, 3);
    EXPECT_GT(v.writtenItemId, 0);
    // One C row and no K row, since no upholstery was picked. The three lines of the edit are
    // stored as one text joined by commas.
    EXPECT_EQ(headRows(19601), QStringLiteral("C:Fagyfehér:3:1:GY-1,GY-2,GY-3"));
}

// The factory order numbers of a variant fit the order's column: 2000 characters in all,
// however many vehicles the variant has.
TEST_F(NcarMultiColourTest, TheFactoryNumbersStopAtTwoThousandCharacters)
{
    TNcarColourVariant v;
    v.headId = 19601;
    v.basicTypeId = 1;
    // Above the 95 numbers, so the limit on lines cannot be what stops the typing; only the limit
    // on characters is left.
    v.quantity = 100;
    QStringList numbers;
    // Each number has 20 characters, "GY-" and 17 digits padded with zeros. With 94 separators
    // that makes 95 * 20 + 94 = 1994. The Return takes the 1995th place, which leaves room for
    // five of the ten letters, "ABCDE".
    for (int i = 0; i < 95; ++i)
        numbers << QStringLiteral("GY-%1").arg(i, 17, 10, QLatin1Char('0'));
    v.factoryOrderNumbers = numbers.join(u',');
    QString shown;
    OnModal<Tncar_order_multiple_colour_insupd_frm> user([&](Tncar_order_multiple_colour_insupd_frm *d) {
        d->mFactoryOrderNumber->setFocus();
        // The new line has to open behind the last number, so the cursor is sent to the end first.
        d->mFactoryOrderNumber->moveCursor(QTextCursor::End);
        QTest::keyClick(d->mFactoryOrderNumber, Qt::Key_Return);
        QTest::keyClicks(d->mFactoryOrderNumber, QStringLiteral("ABCDEFGHIJ"));
        shown = d->mFactoryOrderNumber->toPlainText();
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditNcarOrderMultipleColour(nullptr, v));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown.size(), 2000);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\nABCDE"))) << shown.right(30).toStdString();
}

TEST_F(NcarMultiColourTest, TheSameColourRecursWithAnotherUpholsteryUnlessTheyFormOneOption)
{
    // "written" is both the expected result of the dialog and the opposite of the duplicate
    // message; "rows" is the table afterwards in item id order, the seeded pair first.
    const struct
    {
        const char *name;
        bool combination;
        bool written;
        const char *rows;
    } cases[] = {
        {"colour and upholstery apart", false, true,
         "C:Mélyfekete:1:1:;K:Szövet, antracit:1:1:;C:Mélyfekete:1:2:;K:Bőr, ében fekete:1:2:"},
        {"one combined option", true, false, "C:Mélyfekete:1:1:;K:Szövet, antracit:1:1:"},
    };
    for (const auto &c : cases) {
        // The first case leaves four rows under head 19602; the second has to start again from the
        // seeded pair with the same item ids.
        cleanUp();
        seedRow(19611, 19602, "C", 2, "Mélyfekete", 1);
        seedRow(19612, 19602, "K", 19201, "Szövet, antracit", 1);
        const qiro::test::FlagSetting combination(s_server->port(), QStringLiteral("color_trim_combination"),
                                                  c.combination);
        login();
        TNcarColourVariant v;
        v.headId = 19602;
        v.basicTypeId = 1;
        v.directPick = true;
        // The seeded variant holds position 1, so the new one stands at 2 and its rows end in
        // ":1:2:".
        v.position = v.highestPosition = 2;
        dialogs.clear();
        OnModal<Tncar_order_multiple_colour_insupd_frm> user([&](Tncar_order_multiple_colour_insupd_frm *d) {
            // The name in the edit is the row the picker starts on (the test's keys are ASCII only).
            d->cmbeColourCarpet->setText(QStringLiteral("Mélyfekete"));
            OnModal<TfrmNcarTypeColor> colour([&](TfrmNcarTypeColor *p) { pickFirst(p); });
            d->cmbeColourCarpetButtonClick();
            if (!c.combination) {
                d->cmbeCarpet->setText(QStringLiteral("Bőr, ében fekete"));
                OnModal<TfrmNcarTypeCarpet> carpet([&](TfrmNcarTypeCarpet *p) { pickFirst(p); });
                d->cmbeCarpetButtonClick();
            }
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            // A refused OK leaves the dialog open, and without the Cancel the modal call would not
            // return. After an accepted OK the dialog is hidden already.
            if (d->isVisible())
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(EditNcarOrderMultipleColour(nullptr, v), c.written) << c.name;
        ASSERT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(dialogs.messages().contains(QStringLiteral("Már létező Szín/Kárpit!")), !c.written)
            << c.name;
        EXPECT_EQ(headRows(19602), QString::fromUtf8(c.rows)) << c.name;
    }
}

TEST_F(NcarMultiColourTest, DeletingAVariantWithoutUpholsteryLeavesTheOthersRows)
{
    // Three table rows make two variants: a colour and an upholstery sharing position 1, and a
    // lone colour at position 2. The list shows one record for each variant, hence rowsShown is 2.
    seedRow(19621, 19603, "C", 1, "Fagyfehér", 1);
    seedRow(19622, 19603, "K", 19201, "Szövet, antracit", 1);
    seedRow(19623, 19603, "C", 2, "Mélyfekete", 2);
    int rowsShown = 0;
    QString carpetOfFirst;
    bool okWithRows = false;
    OnModal<Tncar_order_multiple_colour_frm> user([&](Tncar_order_multiple_colour_frm *d) {
        rowsShown = d->mdOptions->RecordCount();
        d->mdOptions->Locate(QStringLiteral("ITEM_ID"), 19621, 0);
        carpetOfFirst = d->mdOptions->FieldByName(QStringLiteral("CARPET_OPTIONS_NAME"))->AsString();
        // Puts the list on the variant without upholstery, the one that the Delete key below acts
        // on.
        d->mdOptions->Locate(QStringLiteral("ITEM_ID"), 19623, 0);
        okWithRows = d->btnOk->isEnabled();
        // Queued before the key press because the question comes up while the key is being
        // handled.
        dialogs.answerNext(mrYes);
        d->tv->setFocus();
        QTest::keyClick(d->tv, Qt::Key_Delete);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    int rows = -1;
    EXPECT_TRUE(ShowNcarOrderMultipleColour(nullptr, rows, 19603, 1, 27, true, true, true));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(carpetOfFirst, QStringLiteral("Szövet, antracit"));
    EXPECT_TRUE(okWithRows);
    // Counts variants and not table rows: one variant is left although its colour and upholstery
    // are two rows.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(headRows(19603), QStringLiteral("C:Fagyfehér:1:1:;K:Szövet, antracit:1:1:"));

    // An empty list is left with "&Mégsem" only.
    bool okEnabled = true;
    OnModal<Tncar_order_multiple_colour_frm> empty([&](Tncar_order_multiple_colour_frm *d) {
        okEnabled = d->btnOk->isEnabled();
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    // Head 19604 has no rows. OK is disabled, so the click on it has no effect and Cancel ends the
    // dialog with false.
    EXPECT_FALSE(ShowNcarOrderMultipleColour(nullptr, rows, 19604, 1, 27, true, true, true));
    ASSERT_TRUE(empty.answered());
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(rows, 0);
}

// F1 in the list opens its help page, in a variant the page's part on one variant.
TEST_F(NcarMultiColourTest, TheListAndAVariantOpenTheirHelp)
{
    FakeHelpViewer help;
    QStringList pages;
    OnModal<Tncar_order_multiple_colour_frm> user([&](Tncar_order_multiple_colour_frm *d) {
        d->tv->setFocus();
        QTest::keyClick(d->tv, Qt::Key_F1);
        pages << help.shown;
        // Emptied so that the second reading adds the variant's page alone; otherwise the list's
        // page would be counted twice.
        help.shown.clear();
        // Registered before btnNew is clicked, as that click does not return until the variant
        // dialog is cancelled.
        OnModal<Tncar_order_multiple_colour_insupd_frm> variant(
            [&](Tncar_order_multiple_colour_insupd_frm *v) {
                v->cmbeColourCarpet->setFocus();
                QTest::keyClick(v->cmbeColourCarpet, Qt::Key_F1);
                pages << help.shown;
                QTest::mouseClick(v->btnCancel, Qt::LeftButton);
            });
        QTest::mouseClick(d->btnNew, Qt::LeftButton);
        EXPECT_TRUE(variant.answered());
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    int rows = -1;
    EXPECT_FALSE(ShowNcarOrderMultipleColour(nullptr, rows, 19605, 1, 27, true, true, true));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(pages.size(), 2) << pages.join(u';').toStdString();
    // Only the end is compared, which leaves what stands before the bar open. The variant's page
    // is the same file with an anchor added.
    EXPECT_TRUE(pages.at(0).endsWith(QStringLiteral("|html/ncar_order_multiple_colour.html")))
        << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(1).endsWith(
        QStringLiteral("|html/ncar_order_multiple_colour.html#ncar_order_multiple_colour_insupd")))
        << pages.at(1).toStdString();
}

} // namespace
