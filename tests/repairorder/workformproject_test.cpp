// The repair order's project: chosen by "..." beside its field where the site uses
// projects, shown by name, sent with the save; the field cannot be typed into, and a
// chooser that is cancelled changes nothing.

#include "workformfixture.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

using namespace workformtest;

namespace {

class WorkformProjectTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }
};

TEST_F(WorkformProjectTest, TheProjectIsChosenBesideItsFieldAndSaved)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    struct Restore
    {
        ~Restore() { serverSql(QStringLiteral("update system_params set flag = null where code = 'project_exists'")); }
    } restore;
    login();
    seedWorkform(12896, site(), 4, {4}, 896);
    QStringList asked;
    bool choose = false;
    TSlotOverride chooser(TNeighbourServices::SelectProjectSlot(),
                          [&](QWidget *, int, QString &guid, QString &name) {
                              asked << guid;
                              if (!choose)
                                  return false;
                              guid = QStringLiteral("P-12896");
                              name = QStringLiteral("Flotta projekt");
                              return true;
                          });
    QString shown, sent, afterCancel;
    bool visible = false, readOnly = false;
    open(12896, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        visible = !w->b_prjsel->isHidden() && !w->e_project->isHidden();
        readOnly = w->e_project->isReadOnly();
        QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
        afterCancel = w->e_project->text();
        choose = true;
        QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
        shown = w->e_project->text();
        sent = JsonReadStr(w->RepairOrderDocument(), QStringLiteral("project_guid"));
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(asked, (QStringList{QString(), QString()}));
    EXPECT_TRUE(afterCancel.isEmpty());
    EXPECT_EQ(shown, QStringLiteral("Flotta projekt"));
    EXPECT_EQ(sent, QStringLiteral("P-12896"));
}

} // namespace
