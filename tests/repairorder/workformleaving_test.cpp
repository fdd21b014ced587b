// Leaving a new repair order with unsaved changes, on the demo as scripts/run makes it: the
// advisor asks once whatever he changed, and the answer is what reaches the server.

#include "workformfixture.h"

#include "controls/znumedit.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workform.h"
#include "shell/moduleopeners.h"

#include <QApplication>

using namespace workformtest;
using choosertest::OnModal;

namespace {

class WorkformLeavingTest : public WorkformSuite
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

enum class Leave { Close, Escape, TitleBar };

// The demo's nagyb opens a new MU order for the demo's KIA, types the odometer and the
// estimate (each left by Tab, as he does) and chooses the sales direction, then leaves the
// window. "Bezár" asks once: "Nem" leaves with nothing written, "Igen" saves the order once,
// its estimate with it. Esc and the title bar's close ask nothing of a never-saved order
// and write nothing (there is no order to store its dates on).
TEST_F(WorkformLeavingTest, LeavingANewOrderAsksOnceAndDoesWhatTheAnswerSays)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    const struct
    {
        Leave leave;
        int answer;
        int questions;
        int saves;
    } cases[] = {
        {Leave::Close, mrNo, 1, 0},
        {Leave::Close, mrYes, 1, 1},
        {Leave::Escape, mrYes, 0, 0},
        {Leave::TitleBar, mrYes, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.leave) << "/" << c.answer);
        const int before = serverValue(QStringLiteral("select count(*) from workform")).toInt();
        bool datesMarked = false, headMarked = false, closed = false;
        qsizetype from = 0;
        s_server->requests(true);
        OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            typeInto(w->ce_kmno, QStringLiteral("61500"));
            QTest::keyClick(w->ce_kmno, Qt::Key_Tab);
            w->dbc_export_type->SetKeyValue(1);
            typeInto(w->ne_estameted_price, QStringLiteral("5000"));
            QTest::keyClick(w->ne_estameted_price, Qt::Key_Tab);
            datesMarked = w->State().unsavedDateChange;
            headMarked = w->State().baseDataChanged;
            from = dialogs.messages().size();
            dialogs.answerNext(c.answer);
            switch (c.leave) {
            case Leave::Close:
                QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
                break;
            case Leave::Escape:
                w->ce_kmno->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Leave::TitleBar:
                w->close();
                break;
            }
            closed = !w->isVisible();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                             {QStringLiteral("MU"), QStringLiteral("U5YHN516AHL012345"), QStringLiteral("PLM-908"),
                              QString()},
                             QStringLiteral("service"));
        ASSERT_TRUE(driver.answered());
        ASSERT_TRUE(datesMarked && headMarked) << "the estimate and the odometer mark the order changed";
        EXPECT_TRUE(closed);
        // What closing asks comes once the window is hidden: read after it returned.
        const QStringList said = dialogs.messages().mid(from);
        EXPECT_EQ(said.count(QStringLiteral("Menti a változásokat?")), c.questions) << said.join(u'|').toStdString();
        EXPECT_EQ(said.filter(QStringLiteral("nem található")).size(), 0) << said.join(u'|').toStdString();
        const auto sent = s_server->requests(true);
        const QList<QJsonArray> saves = qiro::test::paramsOf(sent, QStringLiteral("service.write_repair_order"));
        EXPECT_EQ(saves.size(), c.saves);
        EXPECT_TRUE(qiro::test::paramsOf(sent, QStringLiteral("service.update_workform_status")).isEmpty());
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform")).toInt(), before + c.saves);
        if (c.saves == 1) {
            EXPECT_EQ(serverValue(QStringLiteral("select cast(est_price as integer) || '|' || km_no from workform order by wkf_id "
                                                 "desc limit 1")),
                      QStringLiteral("5000|61500"));
        }
    }
}

} // namespace
