#pragma once
// The agent or project dialog of documents (`Tget_proj_agent_frm`, "Módosítás"): a new
// agent (a partner) or a new project for a document or one of its items. The invoice
// lists, order lists and voucher lists ask with it and write the chosen value themselves.

#include "controls/zform.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class Tget_proj_agent_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tget_proj_agent_frm(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr; // the document
    QLabel *Label2 = nullptr; // the item
    QLabel *Label3 = nullptr;
    QLineEdit *ce_agent = nullptr;
    QToolButton *ce_agentButton = nullptr;
    // The project mode: its label, the project's name (read-only) and the picker button.
    QLabel *Label4 = nullptr;
    QLineEdit *ce_project = nullptr;
    QToolButton *ce_projectButton = nullptr;
    QString project_guid;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    // The agent's partner id; 0 for none.
    int agent_id = 0;

    void SetAgent(int id);
    void ce_agentButtonClick();
    // Turns the dialog to the project: the agent row hidden, the project's name shown.
    void SetProject(const QString &projectGuid);
    void ce_projectButtonClick();
    // The partner chooser of the agent field (the partner register with the agents'
    // partner type ticked); returns the chosen id, 0 for none, with its name in text.
    static std::function<int(QWidget *owner, int currentId, QString &text)> &AgentChooser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// Asks a new agent of a document (documentText) or of its item (itemText, may be empty);
// true on OK with agentId the chosen partner, 0 when the field was emptied.
bool AskDocumentAgent(int &agentId, const QString &documentText, const QString &itemText);
// Asks a new project of a document or of its item; true on OK with projectGuid the chosen
// project, empty when the field was cleared.
bool AskDocumentProject(QWidget *owner, QString &projectGuid, const QString &documentText,
                        const QString &itemText);

// The partner register in choose mode with the partners of one partner type code ticked
// (120 agents, 60 insurers), no new partner; the chosen id (0: none), its name in text.
int ChoosePartnerOfType(QWidget *owner, int currentId, QString &text, int custypeCode);
