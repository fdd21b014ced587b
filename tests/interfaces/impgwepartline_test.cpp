// The part line dialog of an importer warranty claim over the stand-in importer: a Ford
// part confirmed by the importer becomes the causal part with the claim's condition code;
// unknown, repeated, non-causal and ACP numbers, quantities and view mode are refused.

#include "chooserfixture.h"

#include "base/formatsettings.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/importer/impgwebom.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/impgwelabourline.h"
#include "interfaces/importer/impgwepartline.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QTest>

namespace {

// An amount as a field shows it when left, written here with " " for the thousands and
// "." for the decimal separator of the format settings.
QString shownAmount(QString text)
{
    // The separators are read at each call, so the expected text follows the format settings in
    // force when the check runs rather than those of an earlier moment.
    const TFormatSettings &f = TFormatSettings::Current();
    // Each character is mapped once from its original value. Two replacements one after the other
    // would go wrong where the thousand separator is itself a point: with "." and ",", "1 020.00"
    // has to become "1.020,00".
    for (QChar &c : text)
        c = c == u' ' ? f.ThousandSeparator : c == u'.' ? f.DecimalSeparator : c;
    return text;
}



using choosertest::OnModal;
using Part = TIMP_GWE_Witem_part_frm;

// The check works on the number's text alone, so it needs no session, server row or open claim.
TEST(GweCausalPart, NumbersThatCannotBeTheCausalPart)
{
    EXPECT_TRUE(GweCannotBeCausalPart(QStringLiteral("9000123")));
    EXPECT_TRUE(GweCannotBeCausalPart(QStringLiteral("1504708")));
    EXPECT_FALSE(GweCannotBeCausalPart(QStringLiteral("1738532")));
    // 19000 holds 9000 from its second character on and is still allowed, so looking for that text
    // anywhere in the number would refuse too much. 1504708 shows that the rule is also more than
    // a test of the first digits.
    EXPECT_FALSE(GweCannotBeCausalPart(QStringLiteral("19000")));
}

// Each test gets a claim opened on a visit, a repair and one part line that exist on the server.
// The line dialogs belong to the claim's details, so what they save can be checked in the claim,
// in the data module and in the server's tables.
class ImpGwePartLine : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before everything else here and torn down last, so the login
        // and all the statements run within its lifetime.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Dropped before the claim is created, so that it starts with a fresh data module and
        // connection instead of what an earlier test may have left.
        DropImpGweDataModule();
        DropPortalConnection();
        // Rows go in from the visit down to the part, each naming its parent: the repair points to
        // visit 41886, the part to repair 41885. TearDown deletes in the opposite direction.
        serverSql(QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, "
                                 "open_date, vin, cartype_id, receptionist_id, no_distance, no_distance_open, "
                                 "ref_cus_id) values (41886, 11, 1, '2026-12-02 00:00:00', '2026-12-01 00:00:00', "
                                 "'WF0TEST0000041886', 41841, 41831, 100, 90, 7301)"));
        serverSql(QStringLiteral("insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, "
                                 "repair_number, record_type_ind, repair_status_id) values (41885, 41886, '418861', "
                                 "1, '01', 0)"));
        // This line has no causal mark, so the claim starts without a causal part. Its number
        // 2012345 is also the one that the repeated-number case and the view mode rely on.
        serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, part_type_ind, "
                                 "part_number_base, part_quantity, part_price, part_price_imp) values (41879, 41885, "
                                 "'F', '2012345', 1, 120, 100)"));
        claim = std::make_unique<TIMP_GWE_Workform_frm>();
        EXPECT_TRUE(claim->Open(41886, 41885, false));
        claim->show();
    }
    void TearDown() override
    {
        // The window is destroyed first, so that no form is alive while the data module and the
        // connection are dropped.
        claim.reset();
        DropImpGweDataModule();
        DropPortalConnection();
        // Lines are deleted by their repair, not by their own id: the ones saved through the
        // dialogs get ids that are not known here.
        serverSql(QStringLiteral("delete from yrc_gwe_part where repair_detail_id = 41885"));
        serverSql(QStringLiteral("delete from yrc_gwe_labour where repair_detail_id = 41885"));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_detail_id = 41885"));
        serverSql(QStringLiteral("delete from yrc_gwe_visit where repair_visit_id = 41886"));
        ChooserSessionTest::TearDown();
    }
    // Typed into the line dialog and left with Tab: the leave check runs on editingFinished,
    // which a focus move gives only while the dialog is the active window.
    static void type(QLineEdit *edit, const QString &text)
    {
        EXPECT_TRUE(qiro::test::showAndActivate(edit->window()));
        edit->setFocus();
        // The old content is selected and deleted by key, so a second value replaces the first: 40
        // followed by 2 leaves 2 in the field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Held by the fixture rather than by each test, because it has to be destroyed at a fixed
    // point of TearDown, ahead of the data module.
    std::unique_ptr<TIMP_GWE_Workform_frm> claim;
};

// ShowLine returns when the dialog is closed, so the steps to take on it are handed to an OnModal
// beforehand and run while it is open. What was saved is checked after the call.
TEST_F(ImpGwePartLine, AConfirmedFordPartBecomesTheCausalPartOfTheClaim)
{
    Part *dialog = claim->Details()->part_dialog();
    OnModal<Part> window([&](Part *d) {
        // Leaving the number field is enough for the lookup: the part is valid and its description
        // filled in before OK is pressed.
        type(d->e_finis, QStringLiteral("1738532"));
        EXPECT_TRUE(d->PartValid());
        EXPECT_EQ(d->e_description->text(), QStringLiteral("Tesnenie hlavy valcov"));
        // Amounts show two decimals and the thousands.
        type(d->e_quantity, QStringLiteral("40"));
        // 40 x 25.50 = 1020, an amount large enough to need the thousands separator. The later 2 x
        // 25.50 = 51 shows the two decimals without it.
        EXPECT_EQ(choosertest::ShownText(d->e_total), shownAmount(QStringLiteral("1 020.00")));
        EXPECT_EQ(choosertest::ShownText(d->e_price), shownAmount(QStringLiteral("25.50")));
        type(d->e_quantity, QStringLiteral("2"));
        EXPECT_EQ(choosertest::ShownText(d->e_quantity), shownAmount(QStringLiteral("2.00")));
        EXPECT_EQ(choosertest::ShownText(d->e_total), shownAmount(QStringLiteral("51.00")));
        // The condition code is what makes this line the causal part; the saved row then carries
        // the mark X and the claim takes over the code.
        d->cbe_conditionCodeFord->setText(QStringLiteral("48"));
        d->e_conditionDescriptionFord->setText(QStringLiteral("Diel nefunguje"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    int lineType = 0;
    // The result tells whether the user wants a further line: false after OK, true after the
    // keypad plus in the test further down.
    EXPECT_FALSE(dialog->ShowLine(0, lineType));
    // Without this check a dialog that never opened would pass unnoticed, since the expectations
    // inside the handler would simply not run.
    EXPECT_TRUE(window.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(claim->ClaimConditionCode, QStringLiteral("48"));
    EXPECT_EQ(claim->e_ConditionCode[0]->text(), QStringLiteral("48"));
    // The importer's own price is stored beside the quantity: 20, not the 25.50 that the dialog
    // showed as the price.
    EXPECT_EQ(serverValue(QStringLiteral("select causal_part_ind || '/' || part_quantity || '/' || part_price_imp "
                                         "from yrc_gwe_part where repair_detail_id = 41885 and part_number_base = "
                                         "'1738532'")),
              QStringLiteral("X/2/20"));
    EXPECT_EQ(serverValue(QStringLiteral("select condition_code from yrc_gwe_repair where repair_detail_id = 41885")),
              QStringLiteral("48"));
    // Now the claim has a causal part: a new line offers neither a condition code nor ACP.
    OnModal<Part> next([&](Part *d) {
        EXPECT_TRUE(d->cbe_conditionCodeFord->isHidden());
        EXPECT_FALSE(d->cbe_ACPCode->isEnabled());
        d->reject();
    });
    // The type goes in by reference as 2, the index under which the next test enters an ACP code.
    // As ACP is not on offer now, the dialog brings it back as 0.
    lineType = 2;
    dialog->ShowLine(0, lineType);
    EXPECT_EQ(lineType, 0);
}

TEST_F(ImpGwePartLine, BadPartLinesAreRefused)
{
    Part *dialog = claim->Details()->part_dialog();
    struct Case
    {
        // leaveMessage is expected when the number field is left, saveMessage when OK is pressed.
        // An empty leaveMessage means that leaving the field must stay silent.
        const char *number, *quantity, *condition, *leaveMessage, *saveMessage;
    };
    // A repeated number is refused on leaving, and OK then asks for a number as if none had been
    // typed. 9000123 is accepted as a part and refused only once a condition code would make it
    // the causal one.
    const Case cases[] = {
        {"0000000", "1", "", "Tento diel nebol nájdený v databázi importéra!", "Nezadali ste správne číslo ND !"},
        {"2012345", "1", "", "Tento diel už bol pridaný do zákazky!", "Zadajte číslo ND !"},
        {"9000123", "1", "42", "", "Táto položka nemôže byť príčinný diel, použite ACP !"},
        {"1738532", "0", "", "", "Zadajte množstvo !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        dialogs.clear();
        OnModal<Part> window([&](Part *d) {
            type(d->e_finis, QString::fromLatin1(c.number));
            // Messages contain accented letters and are decoded as UTF-8; the numbers and codes
            // typed in are plain ASCII, for which Latin-1 is enough.
            EXPECT_EQ(dialogs.messages().join(u'|'), QString::fromUtf8(c.leaveMessage));
            type(d->e_quantity, QString::fromLatin1(c.quantity));
            d->cbe_conditionCodeFord->setText(QString::fromLatin1(c.condition));
            // The messages from leaving the fields are dropped here, so the next comparison sees
            // what OK alone produced.
            dialogs.clear();
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().join(u'|'), QString::fromUtf8(c.saveMessage));
            // A refusal keeps the dialog open with its input, so the handler has to reject it for
            // ShowLine to return.
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        int lineType = 0;
        dialog->ShowLine(0, lineType);
        EXPECT_TRUE(window.answered());
    }
    // An ACP code of four characters.
    dialogs.clear();
    OnModal<Part> acp([&](Part *d) {
        // Index 2 switches the line to ACP, whose code and condition code have edits of their own.
        // "9000" is one character short of the five required.
        d->rgrp_type->SetItemIndex(2);
        d->cbe_ACPCode->setText(QStringLiteral("9000"));
        d->cbe_conditionCodeACP->setText(QStringLiteral("42"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("ACP kód musí mať 5 znakov !"));
        d->reject();
    });
    int lineType = 2;
    dialog->ShowLine(0, lineType);
    // Still just the part from SetUp: none of the five refused attempts, four from the table and
    // the ACP one, left a row behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_part where repair_detail_id = 41885")),
              QStringLiteral("1"));
    // View mode: OK does nothing.
    TIMP_GWEDM::Instance()->mem_parts_data.First();
    // The dialog shows the current row of the parts data, which is why First() is called before it
    // is opened.
    OnModal<Part> view([&](Part *d) {
        EXPECT_EQ(d->e_finis->text(), QStringLiteral("2012345"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    lineType = 0;
    dialog->ShowLine(2, lineType);
    EXPECT_TRUE(view.answered());
}

TEST_F(ImpGwePartLine, TheKeypadPlusSavesAndAsksForAnotherLineWhereverTheFocusIs)
{
    // Typed in the part number's own edit, the plus is no character of the number: it
    // saves the line and opens the dialog again.
    Part *dialog = claim->Details()->part_dialog();
    OnModal<Part> window([&](Part *d) {
        type(d->e_finis, QStringLiteral("1738532"));
        // type() has moved the focus on with Tab, so it is put back: the key must arrive in the
        // number's own edit to show that it is not taken as text.
        d->e_finis->setFocus();
        QTest::keyClick(d->e_finis, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(d->e_finis->text(), QStringLiteral("1738532"));
        // The plus normally closes the dialog by saving. If the save was refused, rejecting here
        // lets ShowLine return, and the test fails instead of hanging.
        if (d->isVisible())
            d->reject();
    });
    int lineType = 0;
    EXPECT_TRUE(dialog->ShowLine(0, lineType));
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_part where repair_detail_id = 41885 and "
                                         "part_number_base = '1738532'")),
              QStringLiteral("1"));
    // The same in the labour code.
    using Labour = TIMP_GWE_Witem_labour_frm;
    OnModal<Labour> labour([&](Labour *d) {
        type(d->e_labourCode, QStringLiteral("123456789"));
        // A technician is required before a labour line can be saved; without one the plus would
        // meet the same refusal as OK does in the next test.
        d->lcb_sTechnician->setCurrentIndex(d->lcb_sTechnician->findText(QStringLiteral("Szabó István")));
        d->e_labourCode->setFocus();
        QTest::keyClick(d->e_labourCode, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(d->e_labourCode->text(), QStringLiteral("123456789"));
        if (d->isVisible())
            d->reject();
    });
    EXPECT_TRUE(claim->Details()->labour_dialog()->ShowLine(0, lineType));
    EXPECT_TRUE(labour.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_labour where repair_detail_id = 41885")),
              QStringLiteral("1"));
}

TEST_F(ImpGwePartLine, AScheduledLabourLineTakesTheImportersNormAndTheModelsLetters)
{
    using Labour = TIMP_GWE_Witem_labour_frm;
    Labour *dialog = claim->Details()->labour_dialog();
    OnModal<Labour> window([&](Labour *d) {
        // The hourly rate is there as soon as the dialog opens, before a labour code has been
        // typed.
        EXPECT_EQ(choosertest::ShownText(d->e_sRate), shownAmount(QStringLiteral("40.00")));
        type(d->e_labourCode, QStringLiteral("000000000"));
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("Tento kód práce nebol nájdený v databázi importéra!"));
        dialogs.clear();
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("Nezadali ste správnu normu !"));
        dialogs.clear();
        type(d->e_labourCode, QStringLiteral("123456789"));
        // The norm's 2.50 hours come from the lookup, and the total follows from them: 2.50 x
        // 40.00 = 100.00.
        EXPECT_EQ(choosertest::ShownText(d->e_sHours), shownAmount(QStringLiteral("2.50")));
        EXPECT_EQ(choosertest::ShownText(d->e_sTotal), shownAmount(QStringLiteral("100.00")));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("Zadajte mechanika !"));
        dialogs.clear();
        d->lcb_sTechnician->setCurrentIndex(d->lcb_sTechnician->findText(QStringLiteral("Szabó István")));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    int lineType = 0;
    EXPECT_FALSE(dialog->ShowLine(0, lineType));
    EXPECT_TRUE(window.answered());
    // The stored code is the nine typed characters with two letters added, and the rate is the
    // importer's 36 rather than the 40 on the dialog.
    EXPECT_EQ(serverValue(QStringLiteral("select scheduled_labour_code || '/' || labour_hours || '/' || "
                                         "labour_rate_imp || '/' || technician_id from yrc_gwe_labour where "
                                         "repair_detail_id = 41885")),
              QStringLiteral("123456789FO/2.5/36/41833"));
    const TZRpcClientDBDataset &labour = TIMP_GWEDM::Instance()->mem_labour_data;
    // The cost uses the importer's rate: 2.5 x 36 = 90, where the dialog's total was 100.
    EXPECT_DOUBLE_EQ(labour.FieldByName(QStringLiteral("IMP_COST"))->AsFloat(), 90);
    EXPECT_EQ(labour.FieldByName(QStringLiteral("TECHNICIAN_NAME"))->AsString(), QStringLiteral("Szabó István"));
    // Reopened, the line shows its nine characters; the same norm again is refused.
    OnModal<Labour> edit([&](Labour *d) {
        EXPECT_EQ(d->e_labourCode->text(), QStringLiteral("123456789"));
        d->reject();
    });
    // Mode 1 opens the current row for editing; 0 starts a new line and 2 only shows one.
    dialog->ShowLine(1, lineType);
    OnModal<Labour> again([&](Labour *d) {
        // A new line starts with the technician of the line saved before it.
        EXPECT_EQ(d->lcb_sTechnician->currentText(), QStringLiteral("Szabó István"));
        type(d->e_labourCode, QStringLiteral("123456789"));
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("Táto norma už bola pridaná do zákazky!"));
        EXPECT_TRUE(d->e_labourCode->text().isEmpty());
        d->reject();
    });
    // The handler compares the whole list of messages, so anything left from the earlier steps has
    // to go before the dialog opens.
    dialogs.clear();
    dialog->ShowLine(0, lineType);
    EXPECT_TRUE(again.answered());
}

} // namespace
