/*
 * Lets the user change the agent or the project of a document in one small modal dialog with two
 * modes. AskDocumentAgent and AskDocumentProject build the form, fill it through SetAgent or
 * SetProject, run it, and copy the result back to the caller only when it was accepted. In agent
 * mode the id and the text of the field belong together: typing sets the id to 0, and a pick
 * through AgentChooser sets both. OK closes the dialog only while an agent is chosen or the agent
 * field is blank, so a half-typed name can't pass as a choice.
 */
#include "partners/documentagent.h"

#include "base/langtext.h"
#include "partners/customerselect.h"
#include "shell/neighbourservices.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The partner type code of the agents.
constexpr int kAgentCustypeCode = 120;

QString DocumentAgentName(int id)
{
    // An id of 0 or below means no agent and gives an empty name without a lookup.
    return id > 0 ? GetCusNameById(id) : QString();
}

} // namespace

int ChoosePartnerOfType(QWidget *owner, int currentId, QString &text, int custypeCode)
{
    // The chooser works on a copy of the id. When nothing is chosen the result is 0 and text keeps
    // what the caller put in it.
    int id = currentId;
    TCustomerChooseOptions options;
    options.Owner = owner;
    options.CustypeCode = custypeCode;
    options.AllowInsert = false;
    if (!ChooseCustomer(id, options))
        return 0;
    text = DocumentAgentName(id);
    return id;
}

// Returns a reference to one shared function object, created at the first call. Assigning to it
// replaces the chooser for every dialog that asks afterwards.
std::function<int(QWidget *, int, QString &)> &Tget_proj_agent_frm::AgentChooser()
{
    static std::function<int(QWidget *, int, QString &)> chooser = [](QWidget *owner, int currentId, QString &text) {
        return ChoosePartnerOfType(owner, currentId, text, kAgentCustypeCode);
    };
    return chooser;
}

Tget_proj_agent_frm::Tget_proj_agent_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("get_proj_agent_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Módosítás")));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(GetLangText(1011360, QStringLiteral("Ügynök")), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ce_agent = new QLineEdit(this);
    ce_agent->setObjectName(QStringLiteral("ce_agent"));
    ce_agentButton = new QToolButton(this);
    ce_agentButton->setObjectName(QStringLiteral("ce_agentButton"));
    ce_agentButton->setText(QStringLiteral("..."));
    b_ok = new QPushButton(GetLangText(0, QStringLiteral("OK")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(GetLangText(0, QStringLiteral("Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *agentRow = new QHBoxLayout;
    agentRow->addWidget(Label3);
    agentRow->addWidget(ce_agent, 1);
    agentRow->addWidget(ce_agentButton);
    Label4 = new QLabel(GetLangText(1000104, QStringLiteral("Project")), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ce_project = new QLineEdit(this);
    ce_project->setObjectName(QStringLiteral("ce_project"));
    ce_project->setReadOnly(true);
    // The field is read-only, so eventFilter has to catch the Delete key that takes the project
    // off.
    ce_project->installEventFilter(this);
    ce_projectButton = new QToolButton(this);
    ce_projectButton->setObjectName(QStringLiteral("ce_projectButton"));
    ce_projectButton->setText(QStringLiteral("..."));
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(Label4);
    projectRow->addWidget(ce_project, 1);
    projectRow->addWidget(ce_projectButton);
    // The dialog starts in agent mode; SetProject swaps the two rows.
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, ce_project, ce_projectButton})
        w->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(agentRow);
    layout->addLayout(projectRow);
    layout->addLayout(buttons);
    connect(ce_projectButton, &QToolButton::clicked, this, [this] { ce_projectButtonClick(); });
    connect(ce_agentButton, &QToolButton::clicked, this, [this] { ce_agentButtonClick(); });
    // A typed name is looked up before the window can end.
    connect(ce_agent, &QLineEdit::returnPressed, this, [this] { ce_agentButtonClick(); });
    // textEdited comes only from the user's typing, not from setText, so SetAgent and the chooser
    // don't lose the id here. Typing "Ko" over a chosen agent sets the id to 0 and disables OK;
    // emptying the field enables OK again, which then means no agent.
    connect(ce_agent, &QLineEdit::textEdited, this, [this](const QString &text) {
        agent_id = 0;
        b_ok->setEnabled(text.trimmed().isEmpty());
    });
    // Leaving the field with a typed name and no agent (not towards Cancel) looks it up too.
    ChooseCustomerOnLeave(
        ce_agent, b_cancel, [this] { return agent_id > 0 || ce_agent->text().trimmed().isEmpty(); },
        [this] { ce_agentButtonClick(); });
    // In project mode the hidden agent field stays blank, so this test lets OK through there too.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (agent_id > 0 || ce_agent->text().trimmed().isEmpty())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tget_proj_agent_frm::SetProject(const QString &projectGuid)
{
    setWindowTitle(GetLangText(1011439, QStringLiteral("Projekt módosítás")));
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, ce_agent, ce_agentButton})
        w->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, ce_project, ce_projectButton})
        w->setVisible(true);
    project_guid = projectGuid.trimmed();
    // Only the id is handed in; the name shown is looked up from it.
    ce_project->setText(TNeighbourServices::GetProjectName(project_guid));
}

void Tget_proj_agent_frm::ce_projectButtonClick()
{
    // The picker gets copies, so backing out leaves both the stored id and the name shown
    // unchanged.
    QString guid = project_guid, name;
    if (!TNeighbourServices::SelectProject(this, 0, guid, name))
        return;
    project_guid = guid.trimmed();
    ce_project->setText(name);
}

bool Tget_proj_agent_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the project field takes the project off.
    if (watched == ce_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        project_guid.clear();
        ce_project->clear();
        // The key counts as handled here and does not reach the line edit.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tget_proj_agent_frm::showEvent(QShowEvent *event)
{
    // isVisibleTo asks whether the agent field was hidden by SetProject, whatever the state of the
    // window itself, so the focus goes to the field of the current mode.
    TZForm::showEvent(event);
    (ce_agent->isVisibleTo(this) ? static_cast<QWidget *>(ce_agent) : ce_project)->setFocus();
}

void Tget_proj_agent_frm::SetAgent(int id)
{
    setWindowTitle(GetLangText(1011440, QStringLiteral("Ügynök módosítás")));
    agent_id = id > 0 ? id : 0;
    ce_agent->setText(DocumentAgentName(agent_id));
    // setText above does not emit textEdited, so the state of OK has to be set here.
    b_ok->setEnabled(true);
}

void Tget_proj_agent_frm::ce_agentButtonClick()
{
    QString text = ce_agent->text();
    // A result of 0 leaves the typed text and the id alone. After typing, the id is still 0 and OK
    // stays disabled until a name is chosen or the field is emptied.
    const int id = AgentChooser()(this, agent_id, text);
    if (id <= 0)
        return;
    agent_id = id;
    ce_agent->setText(text);
    b_ok->setEnabled(true);
}

bool AskDocumentAgent(int &agentId, const QString &documentText, const QString &itemText)
{
    Tget_proj_agent_frm form(QApplication::activeWindow());
    form.Label1->setText(documentText);
    form.Label2->setText(itemText);
    form.Label2->setVisible(!itemText.isEmpty());
    form.SetAgent(agentId);
    if (form.exec() != QDialog::Accepted)
        return false;
    // This may be 0: accepting with an emptied field takes the agent off the document.
    agentId = form.agent_id;
    return true;
}

bool AskDocumentProject(QWidget *owner, QString &projectGuid, const QString &documentText,
                        const QString &itemText)
{
    Tget_proj_agent_frm form(owner ? owner : QApplication::activeWindow());
    form.Label1->setText(documentText);
    form.Label2->setText(itemText);
    form.Label2->setVisible(!itemText.isEmpty());
    form.SetProject(projectGuid);
    if (form.exec() != QDialog::Accepted)
        return false;
    projectGuid = form.project_guid;
    return true;
}
