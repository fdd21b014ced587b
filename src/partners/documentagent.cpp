#include "partners/documentagent.h"

#include "base/langtext.h"
#include "partners/customerselect.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QHBoxLayout>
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
    return id > 0 ? GetCusNameById(id) : QString();
}

} // namespace

int ChoosePartnerOfType(QWidget *owner, int currentId, QString &text, int custypeCode)
{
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
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(agentRow);
    layout->addLayout(buttons);
    connect(ce_agentButton, &QToolButton::clicked, this, [this] { ce_agentButtonClick(); });
    // A typed name is looked up before the window can end.
    connect(ce_agent, &QLineEdit::returnPressed, this, [this] { ce_agentButtonClick(); });
    connect(ce_agent, &QLineEdit::textEdited, this, [this](const QString &text) {
        agent_id = 0;
        b_ok->setEnabled(text.trimmed().isEmpty());
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (agent_id > 0 || ce_agent->text().trimmed().isEmpty())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tget_proj_agent_frm::SetAgent(int id)
{
    agent_id = id > 0 ? id : 0;
    ce_agent->setText(DocumentAgentName(agent_id));
    b_ok->setEnabled(true);
}

void Tget_proj_agent_frm::ce_agentButtonClick()
{
    QString text = ce_agent->text();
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
    agentId = form.agent_id;
    return true;
}
