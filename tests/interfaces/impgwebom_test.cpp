// The bill of materials of an importer warranty claim: the five totals of a page with the
// DAWA percentage, and the window over the stand-in importer: accepting a quantity,
// deleting the causal part, an expense line written at once, a dealer's view of a sent claim.

#include "chooserfixture.h"

#include "base/numbertext.h"
#include "controls/currencyinput.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "interfaces/core/gwebomtotals.h"
#include "interfaces/importer/impgwebom.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using qiro::interfaces::GweBomTotals;

// Each line has three amounts: what the dealer requests, what the importer requests and what was
// accepted. The percentage is applied to sums, and the two requested totals stay as they are.
TEST(GweBomTotals, DawaScalesTheAcceptedAndTheAfterDawaTotalsOnly)
{
    // A page without lines gives zero in all five totals, whatever the percentage.
    const auto empty = GweBomTotals({}, 80);
    EXPECT_DOUBLE_EQ(empty.dealerRequested + empty.dealerAccepted + empty.dealerAfterDawa + empty.importerRequested +
                         empty.importerAfterDawa,
                     0);
    // The sums are 150, 130 and 90. At 80 percent the accepted 90 becomes 72, the dealer's 150
    // becomes 120 and the importer's 130 becomes 104.
    const auto t = GweBomTotals({{100, 90, 90}, {50, 40, 0}}, 80);
    EXPECT_DOUBLE_EQ(t.dealerRequested, 150);
    EXPECT_DOUBLE_EQ(t.dealerAccepted, 72);
    EXPECT_DOUBLE_EQ(t.dealerAfterDawa, 120);
    EXPECT_DOUBLE_EQ(t.importerRequested, 130);
    EXPECT_DOUBLE_EQ(t.importerAfterDawa, 104);
    // A percentage of 0 means that no DAWA applies, not that nothing is paid: 90 and 100 come out
    // unscaled.
    const auto none = GweBomTotals({{100, 90, 90}}, 0);
    EXPECT_DOUBLE_EQ(none.dealerAccepted, 90);
    EXPECT_DOUBLE_EQ(none.dealerAfterDawa, 100);
}

// The seeded claim is a chain of one visit (41890), one repair (41889), one labour line (41888)
// and one part (41887). The tests change the status or the user's rights before they open it.
class ImpGweBom : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The data module and the portal connection are shared objects that outlive a window. They
        // are dropped so that no test starts with what an earlier one loaded.
        DropImpGweDataModule();
        DropPortalConnection();
        serverSql(QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, "
                                 "open_date, vin, cartype_id, receptionist_id, no_distance, no_distance_open, "
                                 "ref_cus_id) values (41890, 11, 1, '2026-12-02 00:00:00', '2026-12-01 00:00:00', "
                                 "'WF0TEST0000041890', 41841, 41831, 100, 90, 7301)"));
        serverSql(QStringLiteral("insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, "
                                 "repair_number, condition_code, record_type_ind, repair_status_id) values (41889, "
                                 "41890, '418901', 1, '42', '01', 4)"));
        // Two hours at 40 make the 80 requested on the labour page; accepting 1.5 hours makes 60.
        serverSql(QStringLiteral("insert into yrc_gwe_labour (labour_data_id, repair_detail_id, labour_type, "
                                 "scheduled_labour_code, labour_hours, labour_rate, labour_rate_imp) values (41888, "
                                 "41889, 'E', '123456789FO', 2, 40, 36)"));
        // The part is marked as causal, which ties it to the repair's condition code "42":
        // deleting it has to clear that code too.
        serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, part_type_ind, "
                                 "causal_part_ind, part_number_base, part_quantity, part_price, part_price_imp) "
                                 "values (41887, 41889, 'F', 'X', '1738532', 1, 25.5, 20)"));
    }
    // The shared objects go first, then the rows from the lines up to the visit. The administrator
    // flag is taken back so that the next test starts as a dealer. The base comes last, because
    // the statements run through its server.
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = null where usr_id = 1"));
        for (const char *t : {"yrc_gwe_part", "yrc_gwe_labour", "yrc_gwe_misc"})
            serverSql(QStringLiteral("delete from %1 where repair_detail_id = 41889").arg(QLatin1String(t)));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_detail_id = 41889"));
        serverSql(QStringLiteral("delete from yrc_gwe_visit where repair_visit_id = 41890"));
        ChooserSessionTest::TearDown();
    }
    // Expected amounts pass through the number formatter instead of being written out, so the
    // tests do not depend on which separators are in force.
    static QString money(double value) { return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value); }
    std::unique_ptr<TIMP_GWE_Workform_frm> open()
    {
        auto w = std::make_unique<TIMP_GWE_Workform_frm>();
        EXPECT_TRUE(w->Open(41890, 41889, false));
        w->show();
        return w;
    }
};

// The labour line is accepted in part and the part is deleted in the same dialog; afterwards the
// server, the shared data module and the claim window must all agree.
TEST_F(ImpGweBom, AnAdministratorAcceptsAQuantityAndDeletesTheCausalPart)
{
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    auto w = open();
    EXPECT_EQ(w->e_ConditionCode[0]->text(), QStringLiteral("42"));
    // The dialog is modal, so everything done in it happens in this handler, set up before
    // ShowDetails is called. The checks after that call run once the handler has closed the
    // dialog.
    OnModal<TIMP_GWE_Workform_Details_frm> window([&](TIMP_GWE_Workform_Details_frm *d) {
        EXPECT_TRUE(d->btnAccept->isVisible());
        EXPECT_EQ(d->e_requested[0]->text(), money(80));
        // Accepting works on the focused row, so a row has to be focused first; the same goes for
        // the deletion on the parts page.
        d->tv[0]->SetFocusedRowIndex(0);
        // A second modal window opens from within the first, so its handler is set up here, just
        // before the click that opens it.
        OnModal<TfrmCurrencyInput> value([](TfrmCurrencyInput *c) {
            c->ceValue->SetValue(1.5);
            QTest::mouseClick(c->bOK, Qt::LeftButton);
        });
        QTest::mouseClick(d->btnAccept, Qt::LeftButton);
        EXPECT_TRUE(value.answered());
        // The parts page: the causal part goes, and the claim's condition code with it.
        d->pages->setCurrentIndex(1);
        d->tv[1]->SetFocusedRowIndex(0);
        // Deleting asks for confirmation; the answer has to be waiting before the click.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->btnDelete, Qt::LeftButton);
        EXPECT_EQ(d->e_requested[1]->text(), money(0));
        // 1.5 hours at 40. Deleting the part must leave this total of the labour page alone.
        EXPECT_EQ(d->e_accepted[0]->text(), money(60));
        d->reject();
    });
    w->ShowDetails(1);
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select accepted_quantity from yrc_gwe_labour where labour_data_id = 41888")),
              QStringLiteral("1.5"));
    // The data module is shared with the claim window, so the accepted amount must be there too
    // after the dialog has gone, not only in the table.
    const TZRpcClientDBDataset &labour = TIMP_GWEDM::Instance()->mem_labour_data;
    EXPECT_DOUBLE_EQ(labour.FieldByName(QStringLiteral("ACCEPTED"))->AsFloat(), 60);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_part where repair_detail_id = 41889")),
              QStringLiteral("0"));
    // The code has to go from the claim's own value and from the field that shows it.
    EXPECT_TRUE(w->ClaimConditionCode.isEmpty());
    EXPECT_TRUE(w->e_ConditionCode[0]->text().isEmpty());
}

TEST_F(ImpGweBom, AnExpenseLineIsWrittenAtOnceAndViewModeWritesNothing)
{
    // Status 0 is a claim still being written, where a dealer may add lines. The administrator
    // flag is not set, so the accept button stays away.
    serverSql(QStringLiteral("update yrc_gwe_repair set repair_status_id = 0 where repair_detail_id = 41889"));
    // The captions the refusals name are the language file's, as the Hungarian desk reads them.
    choosertest::LanguageFileScope language(0);
    auto w = open();
    OnModal<TIMP_GWE_Workform_Details_frm> window([&](TIMP_GWE_Workform_Details_frm *d) {
        d->pages->setCurrentIndex(2);
        EXPECT_FALSE(d->btnAccept->isVisible());
        OnModal<TIMP_GWE_Witem_misc_frm> line([&](TIMP_GWE_Witem_misc_frm *m) {
            // Code, amount and description carry the required marking while empty, and OK
            // names the first of them left empty, in the order the dialog shows them.
            for (QWidget *field : {static_cast<QWidget *>(m->lcb_expenseCode), static_cast<QWidget *>(m->e_amount),
                                   static_cast<QWidget *>(m->e_description)}) {
                const TZCustomRequiredField *mark = GetRequiredField(field);
                ASSERT_NE(mark, nullptr) << field->objectName().toStdString();
                EXPECT_TRUE(mark->Required() && mark->Empty()) << field->objectName().toStdString();
            }
            struct Refusal
            {
                const char *field;
                QString caption;
            };
            // The first pass finds everything empty and is refused for the code. The code is then
            // chosen at the end of the pass, so the second one gets as far as the amount.
            const Refusal refusals[] = {{"lcb_expenseCode", QStringLiteral("Költségkód")},
                                        {"e_amount", QStringLiteral("Költség összege")}};
            for (const Refusal &r : refusals) {
                dialogs.clear();
                QTest::mouseClick(m->btnOk, Qt::LeftButton);
                EXPECT_TRUE(m->isVisible());
                EXPECT_EQ(dialogs.messages(),
                          QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!\n") + r.caption})
                    << r.field;
                // The refusal also puts the focus on the field it names.
                EXPECT_EQ(m->focusWidget() ? m->focusWidget()->objectName() : QString(),
                          QLatin1String(r.field));
                // An index of 0 or below counts as nothing chosen. On the second pass the code is
                // already set and is left alone.
                if (m->lcb_expenseCode->currentIndex() <= 0)
                    m->lcb_expenseCode->setCurrentIndex(m->lcb_expenseCode->findData(QStringLiteral("TOW")));
            }
            EXPECT_FALSE(GetRequiredField(m->lcb_expenseCode)->Empty());
            // Typed as on the desk, shown with two decimals and the thousands.
            m->e_amount->setFocus();
            // The amount is typed with a decimal comma. It takes its display format when the focus
            // moves on to the description.
            QTest::keyClicks(m->e_amount, QStringLiteral("1075,5"));
            m->e_description->setFocus();
            EXPECT_EQ(m->e_amount->DisplayText(), money(1075.5));
            // Without a description the line is refused.
            dialogs.clear();
            // Code and amount are filled now, so the description is the first field found empty.
            QTest::mouseClick(m->btnOk, Qt::LeftButton);
            EXPECT_TRUE(m->isVisible());
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nMegjegyzés")});
            m->e_description->setText(QStringLiteral("Odťah do servisu"));
            QTest::mouseClick(m->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(d->btnNew, Qt::LeftButton);
        EXPECT_TRUE(line.answered());
        // The dialog's total already includes the new line when the line window closes, with no
        // further save.
        EXPECT_EQ(d->e_requested[2]->text(), money(1075.5));
        d->tv[2]->SetFocusedRowIndex(0);
        // The same window opened for viewing: OK neither writes nor closes it. It has to be
        // rejected explicitly, or the click that opened it would never return.
        OnModal<TIMP_GWE_Witem_misc_frm> view([](TIMP_GWE_Witem_misc_frm *m) {
            EXPECT_EQ(m->e_description->text(), QStringLiteral("Odťah do servisu"));
            m->e_description->setText(QStringLiteral("Zmenené"));
            QTest::mouseClick(m->btnOk, Qt::LeftButton);
            EXPECT_TRUE(m->isVisible());
            m->reject();
        });
        QTest::mouseClick(d->btnView, Qt::LeftButton);
        d->reject();
    });
    w->ShowDetails(3);
    EXPECT_TRUE(window.answered());
    // The text typed in view mode must not have reached the table: the first description is still
    // there, next to the amount as a plain number.
    EXPECT_EQ(serverValue(QStringLiteral("select expense_code || '/' || expense_amount || '/' || expense_description "
                                         "from yrc_gwe_misc where repair_detail_id = 41889")),
              QStringLiteral("TOW/1075.5/Odťah do servisu"));
}

TEST_F(ImpGweBom, ADealerViewsASentClaimButChangesNothing)
{
    // Status 2 is a claim already sent to the importer. Without the administrator flag the user
    // sees it as its dealer.
    serverSql(QStringLiteral("update yrc_gwe_repair set repair_status_id = 2 where repair_detail_id = 41889"));
    auto w = open();
    OnModal<TIMP_GWE_Workform_Details_frm> window([&](TIMP_GWE_Workform_Details_frm *d) {
        EXPECT_FALSE(d->btnDelete->isEnabled());
        EXPECT_FALSE(d->e_dawa[0]->isEnabled());
        EXPECT_FALSE(d->btnAccept->isVisible());
        // isHidden asks whether the group itself was hidden. isVisible would also be false for a
        // group that merely lies on a page not in front.
        EXPECT_TRUE(d->gb_importer[0]->isHidden());
        d->pages->setCurrentIndex(2);
        EXPECT_FALSE(d->btnNew->isEnabled());
        // Looking at a line stays possible on a sent claim, while adding one does not.
        EXPECT_TRUE(d->btnView->isEnabled());
        d->reject();
    });
    w->ShowDetails(1);
    EXPECT_TRUE(window.answered());
}

} // namespace
