// The importer's data-supply limitation of a repair order, on the demo as scripts/run
// makes it: the demo's advisor, who may see the limitations, finds the "PDP" button on one
// of the demo's MU orders and opens the limitation window on the order with it.

#include "workformfixture.h"

#include "crm/importerpdp.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workform.h"

using namespace workformtest;
using choosertest::OnModal;

namespace {

class WorkformImporterPdpTest : public WorkformSuite
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new qiro::test::ReferenceServer;
        s_server->start(qiro::test::DemoAsRunMakesIt());
    }

    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }
};

} // namespace

// nagyb holds the right to see the limitations, not to edit them: on the demo's MU order
// of his site the window opens on the order's number, its data read-only.
TEST_F(WorkformImporterPdpTest, TheDemosRepairOrderOpensItsLimitationFromThePdpButton)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    bool visible = false, opened = false, editable = true;
    QString number, shown;
    open(12004, true, [&](Tworkform_frm *w) {
        number = w->e_wkf_number->text().trimmed();
        visible = w->btn_importer_pdp_limitation->isVisibleTo(w);
        if (!visible)
            return;
        OnModal<Timporter_pdp_limitation_show_frm> limitation([&](Timporter_pdp_limitation_show_frm *f) {
            shown = f->e_ref[pdpRepairOrder]->text();
            editable = f->rb_tr_yes->isEnabled();
            f->reject();
        });
        QTest::mouseClick(w->btn_importer_pdp_limitation, Qt::LeftButton);
        opened = limitation.answered();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(number.startsWith(QStringLiteral("MU-"))) << number.toStdString();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, number);
    EXPECT_FALSE(editable) << "a user who may only see the limitation changes nothing";
}
