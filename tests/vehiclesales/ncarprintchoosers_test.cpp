// The quotation and contract print choosers and the withdrawal reason dialog, as the
// quotation window and the deal card ask them.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcomboedit.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"
#include "vehiclesales/quotation/vhccancellation.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using choosertest::OnModal;

// Each dialog is driven by an `OnModal` object created before the call that opens the dialog,
// since that call returns only after the dialog has closed. The callback does the clicking, and
// the test then looks at the return value and the out parameters.
class VhcPrintChoosers : public vhcsalestest::VhcSalesSuite
{
protected:
    // Off removes the row instead of restoring an earlier value, so a test starts from and returns
    // to a missing parameter. The code is pasted into the SQL text, so pass plain literals only.
    static void setFlag(const char *code, bool on)
    {
        serverSql(on ? QStringLiteral("insert or replace into system_params (code, params_type, flag) values ('%1', "
                                      "'F', 'y')")
                           .arg(QLatin1String(code))
                     : QStringLiteral("delete from system_params where code = '%1'").arg(QLatin1String(code)));
    }
};

// The steps share the two out variables on purpose: the cancelled dialog has to leave behind the 3
// and 1 of the accepted one before it.
TEST_F(VhcPrintChoosers, TheQuotationPrintStartsOnTheSheetWhereSetAndCancelLeavesTheOutsAlone)
{
    // Set before `login()`, so that the session starts with the flag already in the table.
    setFlag("ncar_dot_sheet_release", true);
    // The guard removes the flag even when the test ends early, or later tests would start with
    // the other default.
    const auto reset = qScopeGuard([] { setFlag("ncar_dot_sheet_release", false); });
    login();
    int printKind = -1, templateKind = -1;
    {
        // OK is clicked without choosing anything, so 1 and 2 are the dialog's own starting choice
        // under this flag.
        OnModal<TncarChoosePrintFrm> accept([](TncarChoosePrintFrm *w) { QTest::mouseClick(w->btn_ok, Qt::LeftButton); });
        EXPECT_TRUE(ChooseBidPrint(nullptr, printKind, templateKind));
    }
    EXPECT_EQ(printKind, 1);
    EXPECT_EQ(templateKind, 2);
    {
        OnModal<TncarChoosePrintFrm> net([](TncarChoosePrintFrm *w) {
            w->rbtnNegotiationNote->setChecked(true);
            w->rbtnWord->setChecked(true);
            QTest::mouseClick(w->btn_ok, Qt::LeftButton);
        });
        EXPECT_TRUE(ChooseBidPrint(nullptr, printKind, templateKind));
    }
    EXPECT_EQ(printKind, 3);
    EXPECT_EQ(templateKind, 1);
    {
        OnModal<TncarChoosePrintFrm> cancel([](TncarChoosePrintFrm *w) {
            // Another choice is made before Cancel, otherwise unchanged values would prove
            // nothing.
            w->rbtnNetto->setChecked(true);
            QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
        });
        EXPECT_FALSE(ChooseBidPrint(nullptr, printKind, templateKind));
    }
    EXPECT_EQ(printKind, 3);
    EXPECT_EQ(templateKind, 1);
}

// Flags E and T lead to the company contract. NULL, an unknown letter such as X and a customer id
// without a row all fall back to the plain contract.
TEST_F(VhcPrintChoosers, TheContractOfAFirmIsTheCompanyContract)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg) values (18491, 'Magán 18491', "
                             "NULL), (18492, 'Egyéni 18492', 'E'), (18493, 'Társas 18493', 'T'), (18494, 'Egyéb "
                             "18494', 'X')"));
    login();
    // Connects the negotiation module's dialogs to `TVehicleSalesServices`, through which the
    // contract chooser is called below.
    RegisterVehicleNegotiationModule();
    const struct
    {
        int customer;
        const char *code;
    } cases[] = {{18491, "ncar_contract"},
                 {18492, "ncar_contract_company"},
                 {18493, "ncar_contract_company"},
                 {18494, "ncar_contract"},
                 {987654, "ncar_contract"}};
    for (const auto &c : cases) {
        OnModal<TncarChoosePrintFrm> accept([](TncarChoosePrintFrm *w) { QTest::mouseClick(w->btn_ok, Qt::LeftButton); });
        TContractPrintChoice choice;
        choice.customerId = c.customer;
        // The deal card asks it through its slot.
        EXPECT_TRUE(TVehicleSalesServices::ChooseContractPrint(choice)) << c.customer;
        EXPECT_EQ(choice.templateCode, QLatin1String(c.code)) << c.customer;
        EXPECT_EQ(choice.templateKind, 1) << c.customer;
    }
    OnModal<TncarChoosePrintFrm> cancel([](TncarChoosePrintFrm *w) { QTest::mouseClick(w->btn_cancel, Qt::LeftButton); });
    TContractPrintChoice choice;
    // A marker text that no chooser produces, so that any write on Cancel would show.
    choice.templateCode = QStringLiteral("unchanged");
    EXPECT_FALSE(TVehicleSalesServices::ChooseContractPrint(choice));
    EXPECT_EQ(choice.templateCode, QStringLiteral("unchanged"));
}

// Without a reason in the request the dialog opens the reason chooser by itself, and OK is refused
// until there is one. Unticking the pre-contract also unticks and disables the customer box;
// ticking it again does not bring the customer's tick back, so the request ends with the
// pre-contract to delete and the customer to keep.
TEST_F(VhcPrintChoosers, TheCancellationAsksForAReasonAndTheCustomerBoxFollowsThePreContract)
{
    login();
    RegisterVehicleNegotiationModule();
    int chooserCalls = 0;
    // Stands in for the real chooser while this object lives. Returning 0 means nothing was
    // chosen.
    TSlotOverride reasons(TVehicleSalesServices::ChooseVhcCancellationReasonSlot(),
                          [&](QWidget *, int, QString &name, bool) {
                              // Nothing chosen when the dialog opens, a reason the second time.
                              if (++chooserCalls == 1)
                                  return 0;
                              name = QStringLiteral("Meggondolta magát");
                              return 7;
                          });
    TVhcCancellation request;
    request.contractMode = true;
    request.deletePrecontract = true;
    request.accessoriesEnabled = request.precontractEnabled = request.customerEnabled = true;
    QString refusal;
    bool customerFollows = false, stayedOpen = false;
    OnModal<Tvhc_cancellation_frm> user([&](Tvhc_cancellation_frm *w) {
        (void)QTest::qWaitFor([&] { return chooserCalls > 0; }, 2000);
        EXPECT_TRUE(w->grpbDELETE_OTHERS->isVisibleTo(w));
        EXPECT_TRUE(w->cbDELETE_CUSTOMER->isEnabled());
        w->cbDELETE_CUSTOMER->setChecked(true);
        w->cbDELETE_PRECONTRACT->setChecked(false);
        // Noted in a variable right away, because the next line changes the state again.
        customerFollows = !w->cbDELETE_CUSTOMER->isChecked() && !w->cbDELETE_CUSTOMER->isEnabled();
        w->cbDELETE_PRECONTRACT->setChecked(true);
        // The first OK comes without a reason and must be refused with a message while the window
        // stays open.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusal = dialogs.messages().isEmpty() ? QString() : dialogs.messages().last();
        stayedOpen = w->isVisible();
        // Runs the reason box's button handler directly; this second call brings the reason, and
        // the next OK closes the dialog.
        w->cmbeVHC_CANCELLATION_REASONButtonClick();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(TVehicleSalesServices::ShowVhcCancellation(request));
    // One call on opening and one from the button; the refused OK does not open the chooser.
    EXPECT_EQ(chooserCalls, 2);
    EXPECT_TRUE(customerFollows);
    EXPECT_EQ(refusal, QStringLiteral("Elállás oka kötelező!"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(request.reasonId, 7);
    EXPECT_EQ(request.reasonText, QStringLiteral("Meggondolta magát"));
    EXPECT_TRUE(request.deletePrecontract);
    EXPECT_FALSE(request.deleteCustomer);
}

// A reason handed in stays: the chooser does not open and OK gives it back.
TEST_F(VhcPrintChoosers, TheCallersReasonIsKeptWithoutTheChooser)
{
    login();
    int chooserCalls = 0;
    TSlotOverride reasons(TVehicleSalesServices::ChooseVhcCancellationReasonSlot(),
                          [&](QWidget *, int id, QString &, bool) {
                              // The id is handed back unchanged, so an unwanted call would not
                              // alter the result. Only the counter reveals it.
                              ++chooserCalls;
                              return id;
                          });
    TVhcCancellation request;
    request.reasonId = 3;
    request.reasonText = QStringLiteral("Ár");
    OnModal<Tvhc_cancellation_frm> ok([&](Tvhc_cancellation_frm *w) {
        // Lets a delayed opening of the chooser happen before the count is judged, or zero calls
        // could just mean too early.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON->CustomValue().toInt(), 3);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowVhcCancellation(request));
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(request.reasonId, 3);
    EXPECT_EQ(request.reasonText, QStringLiteral("Ár"));
}

// With this flag the pre-contract box is hidden and `deletePrecontract` is set although the dialog
// returns false. A caller therefore has to look at the return value before acting on the request.
TEST_F(VhcPrintChoosers, WithoutCustomerStatusesForContractsThePreContractGoesEvenWhenCancelled)
{
    setFlag("no_cus_status_pro_contract", true);
    const auto reset = qScopeGuard([] { setFlag("no_cus_status_pro_contract", false); });
    login();
    TVhcCancellation request;
    // A reason is given so that the dialog has no need of the chooser, which is not replaced here.
    request.reasonId = 3;
    request.reasonText = QStringLiteral("Ár");
    bool hidden = false, shortForm = false;
    OnModal<Tvhc_cancellation_frm> cancel([&](Tvhc_cancellation_frm *w) {
        hidden = !w->cbDELETE_PRECONTRACT->isVisibleTo(w);
        // `contractMode` is not set in this request, so the group of further deletions is missing
        // and the shorter title is shown.
        shortForm = !w->grpbDELETE_OTHERS->isVisibleTo(w) &&
                    w->windowTitle() == QStringLiteral("Tárgyalási napló - Elállás oka");
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowVhcCancellation(request));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shortForm);
    EXPECT_TRUE(request.deletePrecontract);
    EXPECT_EQ(request.reasonId, 3);
}

} // namespace
