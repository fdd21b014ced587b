// The project dialog of documents against the reference server: the document's project
// shown by name, another one picked, the project taken off with Delete, and Cancel leaving
// the caller's project as it was.

#include "chooserfixture.h"

#include "partners/documentagent.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using choosertest::OnModal;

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
        const char *shownAfter, *result;
    };
    const Case cases[] = {{"another project", Pick, true, "Teszt projekt B", "PRJ-T96-B"},
                          {"project taken off", Clear, true, "", ""},
                          {"cancelled", Cancel, false, "Teszt projekt A", "PRJ-T96-A"}};
    for (const Case &c : cases) {
        QString shownBefore, shownAfter, item;
        bool agentShown = true;
        OnModal<Tget_proj_agent_frm> dialog([&](Tget_proj_agent_frm *w) {
            shownBefore = w->ce_project->text();
            agentShown = w->ce_agent->isVisibleTo(w);
            item = w->Label2->text();
            if (c.action == Pick)
                QTest::mouseClick(w->ce_projectButton, Qt::LeftButton);
            if (c.action == Clear) {
                w->ce_project->setFocus();
                QTest::keyClick(w->ce_project, Qt::Key_Delete);
            }
            shownAfter = w->ce_project->text();
            QTest::mouseClick(c.action == Cancel ? w->b_cancel : w->b_ok, Qt::LeftButton);
        });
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
    EXPECT_EQ(picked, 1);
}

} // namespace
