#pragma once
// The project dialog of documents, opened through its real registration
// ("AskDocumentProject" of the partner area), answered as a user does: the project
// picker's button (the picker answers with the given project), then OK. What the dialog
// showed is kept for the test to check. For the test executables that link the partner area.

#include "partners/documentagent.h"
#include "partners/partnersmodule.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace qiro::test {

class ProjectDialogAnswer
{
public:
    ProjectDialogAnswer(const QString &guid, const QString &name)
        : m_picker(TNeighbourServices::SelectProjectSlot(),
                   [guid, name](QWidget *, int, QString &chosenGuid, QString &chosenName) {
                       chosenGuid = guid;
                       chosenName = name;
                       return true;
                   }),
          m_dialog([this](Tget_proj_agent_frm *w) {
              document = w->Label1->text();
              item = w->Label2->isVisibleTo(w) ? w->Label2->text() : QString();
              shownBefore = w->ce_project->text();
              QTest::mouseClick(w->ce_projectButton, Qt::LeftButton);
              shownAfter = w->ce_project->text();
              QTest::mouseClick(w->b_ok, Qt::LeftButton);
          })
    {
        RegisterPartnersModule();
    }

    bool answered() const { return m_dialog.answered(); }

    // The document's and the item's text (empty when not shown), the project's name
    // before and after the pick.
    QString document, item, shownBefore, shownAfter;

private:
    TSlotOverride<TNeighbourServices::SelectProjectFn> m_picker;
    OnModal<Tget_proj_agent_frm> m_dialog;
};

} // namespace qiro::test
