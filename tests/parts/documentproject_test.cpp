// The project dialog of documents against the reference server: the document's project
// shown by name, another one picked, the project taken off with Delete, and Cancel leaving
// the caller's project as it was. A typed agent name is looked up on leaving the field.

#include "chooserfixture.h"

#include "partners/documentagent.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

using choosertest::OnModal;

// Drives one dialog, Tget_proj_agent_frm, through two entry points: AskDocumentProject for a
// project and AskDocumentAgent for an agent. The choosers it would open are replaced by lambdas
// that give fixed answers and record that they were called. In each round an OnModal callback, set
// up before the blocking call, acts as the user; the accepted flag and the value handed back are
// checked once the call returns.
class DocumentProjectTest : public choosertest::ChooserSessionTest
{
};

TEST_F(DocumentProjectTest, TheDialogReturnsTheProjectTheUserLeftInIt)
{
    serverSql(
        QStringLiteral("insert into projects (proj_id, proj_name) values ('PRJ-T96-A', 'Teszt projekt A'), "
                       "('PRJ-T96-B', 'Teszt projekt B')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterPartsModule();
    int picked = 0;
    // Stands in for the project chooser: whatever was shown before, it answers with project B and
    // counts the call.
    TSlotOverride picker(TNeighbourServices::SelectProjectSlot(),
                         [&](QWidget *, int, QString &guid, QString &name) {
                             ++picked;
                             guid = QStringLiteral("PRJ-T96-B");
                             name = QStringLiteral("Teszt projekt B");
                             return true;
                         });
    enum Action
    {
        Pick,
        Clear,
        Cancel
    };
    struct Case
    {
        const char *what;
        Action action;
        bool accepted;
        // shownAfter is the name in the field, result the project id left in the request. Both are
        // empty once the project is taken off.
        const char *shownAfter, *result;
    };
    const Case cases[] = {{"another project", Pick, true, "Teszt projekt B", "PRJ-T96-B"},
                          {"project taken off", Clear, true, "", ""},
                          {"cancelled", Cancel, false, "Teszt projekt A", "PRJ-T96-A"}};
    for (const Case &c : cases) {
        QString shownBefore, shownAfter, item;
        // Starts as true, so the check for a hidden agent field fails if the callback never sets
        // it.
        bool agentShown = true;
        OnModal<Tget_proj_agent_frm> dialog([&](Tget_proj_agent_frm *w) {
            shownBefore = w->ce_project->text();
            // Asks whether the field would show within the dialog, whatever the state of the
            // dialog's own window.
            agentShown = w->ce_agent->isVisibleTo(w);
            item = w->Label2->text();
            if (c.action == Pick)
                QTest::mouseClick(w->ce_projectButton, Qt::LeftButton);
            if (c.action == Clear) {
                w->ce_project->setFocus();
                // One Delete takes off the whole project, not a single character: the name and the
                // id both come back empty.
                QTest::keyClick(w->ce_project, Qt::Key_Delete);
            }
            shownAfter = w->ce_project->text();
            QTest::mouseClick(c.action == Cancel ? w->b_cancel : w->b_ok, Qt::LeftButton);
        });
        // Built anew for each case, because the call writes the chosen project back into it.
        TDocumentProjectRequest request;
        request.projectGuid = QStringLiteral("PRJ-T96-A");
        request.headCaption = QStringLiteral("VR/2026/1");
        request.itemCaption = QStringLiteral("1. tétel");
        EXPECT_EQ(TPartsServices::AskDocumentProject(request), c.accepted) << c.what;
        ASSERT_TRUE(dialog.answered()) << c.what;
        EXPECT_EQ(shownBefore, QStringLiteral("Teszt projekt A")) << c.what;
        EXPECT_FALSE(agentShown) << c.what;
        EXPECT_EQ(item, QStringLiteral("1. tétel")) << c.what;
        if (c.action != Cancel) {
            EXPECT_EQ(shownAfter, QString::fromUtf8(c.shownAfter)) << c.what;
        }
        EXPECT_EQ(request.projectGuid, QString::fromLatin1(c.result)) << c.what;
    }
    // Only the first case clicks the project button, so one call in three rounds proves that
    // Delete and Cancel open no chooser.
    EXPECT_EQ(picked, 1);
}

// A name typed in the agent field forgets the agent; leaving the field looks the name up,
// but not when the user goes to Cancel.
TEST_F(DocumentProjectTest, ATypedAgentNameIsLookedUpOnLeavingTheField)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto saved = Tget_proj_agent_frm::AgentChooser();
    // The chooser is assigned through a reference and would outlast this test. The guard puts the
    // saved one back even when an ASSERT leaves early.
    const auto restore = qScopeGuard([&] { Tget_proj_agent_frm::AgentChooser() = saved; });
    QStringList asked;
    // The text is passed by reference: the typed "Toth" comes in, the full name goes out, and the
    // return value is the agent's id.
    Tget_proj_agent_frm::AgentChooser() = [&asked](QWidget *, int, QString &text) {
        asked << text;
        text = QStringLiteral("Tóth és Társa Bt.");
        return 8901;
    };
    for (const bool towardsCancel : {false, true}) {
        SCOPED_TRACE(towardsCancel ? "towards Cancel" : "towards OK");
        asked.clear();
        QString shown;
        OnModal<Tget_proj_agent_frm> dialog([&](Tget_proj_agent_frm *w) {
            // Moving the focus matters in this test, so the window has to be on show first.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            w->ce_agent->setFocus();
            // Selects what is in the field, so the typed name replaces it and the chooser is asked
            // for exactly "Toth".
            w->ce_agent->selectAll();
            QTest::keyClicks(w->ce_agent, QStringLiteral("Toth"));
            // OK waits for the name to be resolved: the user tabs on, or goes to Cancel.
            if (towardsCancel)
                w->b_cancel->setFocus();
            else
                QTest::keyClick(w->ce_agent, Qt::Key_Tab);
            if (!towardsCancel) {
                // The lookup may run only after the key event has been handled, so it is waited
                // for, at most 5000 ms, before the text is read and OK is clicked.
                EXPECT_TRUE(QTest::qWaitFor([&asked] { return !asked.isEmpty(); }, 5000));
            }
            shown = w->ce_agent->text();
            QTest::mouseClick(towardsCancel ? static_cast<QPushButton *>(w->b_cancel) : w->b_ok, Qt::LeftButton);
        });
        // Goes in as 0 and must still be 0 after Cancel; after OK it holds the chooser's 8901.
        int agent = 0;
        const bool accepted = AskDocumentAgent(agent, QStringLiteral("Számla"), QString());
        ASSERT_TRUE(dialog.answered());
        // Whatever the leaving had queued has run.
        QCoreApplication::processEvents();
        if (towardsCancel) {
            // This means something only after the events above have been processed; a lookup still
            // waiting in the queue would otherwise go unnoticed.
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_FALSE(accepted);
            EXPECT_EQ(agent, 0);
        } else {
            EXPECT_EQ(asked, QStringList{QStringLiteral("Toth")});
            EXPECT_EQ(shown, QStringLiteral("Tóth és Társa Bt."));
            EXPECT_TRUE(accepted);
            EXPECT_EQ(agent, 8901);
        }
    }
}

} // namespace
