// The repair order's project: chosen by "..." beside its field where the site uses
// projects, shown by name, sent with the save; the field cannot be typed into, and a
// chooser that is cancelled changes nothing. The vehicle's model chosen from its register.

#include "workformfixture.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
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

// The vehicle's model from the model register: by the field's button, and by leaving a
// typed text that names no record yet; typing over a chosen model lets its record go; on a
// closed order the button opens nothing.
TEST_F(WorkformProjectTest, TheModelIsChosenFromItsRegister)
{
    login();
    seedWorkform(12897, site(), 4, {4}, 897);
    const QString rights = UserRights();
    // The registers of the vehicle types are looked at with their right.
    SetUserRights(rights + QStringLiteral("CAR_PARAMS_VIEW,"));
    struct Restore
    {
        QString rights;
        ~Restore() { SetUserRights(rights); }
    } restore{rights};
    int picks = 0;
    const auto pickKuga = [&](TMasterRegisterForm *f) {
        ++picks;
        TZcxGridDBColumn *column = f->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
        for (int row = 0; column && row < f->tv->RowCount(); ++row)
            if (f->tv->CellText(row, column->Index()) == QStringLiteral("Kuga"))
                f->tv->setCurrentIndex(f->tv->model()->index(row, column->Index()));
        qiro::test::pressKey(f->tv, Qt::Key_Return);
    };
    int afterButton = -1, afterTyping = -1, afterExit = -1;
    QString shown;
    open(12897, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        {
            choosertest::OnModal<TMasterRegisterForm> pick(pickKuga);
            emit w->TModel->OnButtonClick();
        }
        afterButton = w->State().modelId;
        shown = w->TModel->text();
        // The register window has closed: the repair order is the active window again.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->TModel->setFocus();
        w->TModel->selectAll();
        QTest::keyClicks(w->TModel, QStringLiteral("Ku"));
        afterTyping = w->State().modelId;
        {
            choosertest::OnModal<TMasterRegisterForm> pick(pickKuga);
            QTest::keyClick(w->TModel, Qt::Key_Tab);
        }
        afterExit = w->State().modelId;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(picks, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(afterButton, 2);
    EXPECT_EQ(shown, QStringLiteral("Kuga"));
    EXPECT_EQ(afterTyping, 0) << "a typed model has no record";
    EXPECT_EQ(afterExit, 2);

    // A closed order keeps its model.
    serverSql(QStringLiteral("update workform set wkstat_id = 12 where wkf_id = 12897"));
    picks = 0;
    open(12897, false, [&](Tworkform_frm *w) {
        choosertest::OnModal<TMasterRegisterForm> pick(pickKuga, 500);
        emit w->TModel->OnButtonClick();
    });
    EXPECT_EQ(picks, 0);
}

} // namespace
