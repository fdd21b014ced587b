#pragma once
// The object framework on forms: a translatable caption, a holder of a data space, the base
// of components that listen to a data space's messages, and the progress indicator that
// shows running actions level by level and lets the user stop them.

#include "plugins/pricelist/ade/adecore.h"

#include <QFrame>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ade {

// A caption with a text id: the translation when the language store has one, else the default.
struct TADECaption
{
    int LanguageID = 0;
    QString DefCaption;
    QString Text() const;
};

class TADEComponent;

// Holds one data space; activation makes one (DataSpaceClass) and owns it.
class TADEDataSpace : public QObject
{
    Q_OBJECT
public:
    explicit TADEDataSpace(QObject *parent = nullptr);
    ~TADEDataSpace() override;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    bool AutoCreate() const { return m_autoCreate; }
    void SetAutoCreate(bool on);
    bool OwnDataSpace() const { return m_own; }
    void SetOwnDataSpace(bool own);
    TActiveDataSpace *DataSpace() const { return m_space; }

protected:
    // The data space activation makes; none for no space.
    virtual TActiveDataSpace *CreateDataSpace() { return new TActiveDataSpace; }

private:
    friend class TADEComponent;
    bool m_active = false;
    bool m_autoCreate = true;
    bool m_own = false;
    TActiveDataSpace *m_space = nullptr;
    QList<TADEComponent *> m_linked;
};

class TADEComponent : public QObject
{
    Q_OBJECT
public:
    explicit TADEComponent(QObject *parent = nullptr);
    ~TADEComponent() override;

    void SetActiveDataSpace(TActiveDataSpace *space);
    TActiveDataSpace *ActiveDataSpace() const { return m_space; }
    void SetADEDataSpace(TADEDataSpace *holder);
    TADEDataSpace *ADEDataSpace() const { return m_holder; }
    bool HasDataSpace() const { return m_space != nullptr; }
    TADPostOffice *PostOffice() const { return m_office.get(); }

protected:
    virtual void ReceiveMessage(TADMessage &) {}
    virtual void DataSpaceChanged() {}

private:
    friend class TADEDataSpace;
    void Attach(TActiveDataSpace *space);
    struct Root : TADRoot
    {
    } m_root;
    std::unique_ptr<TADPostOffice> m_office;
    TActiveDataSpace *m_space = nullptr;
    TADEDataSpace *m_holder = nullptr;
};

class TADEProgressIndicator;

// One action level of the progress window.
class TADEProgressPanel : public QFrame
{
    Q_OBJECT
public:
    TADEProgressPanel(TADEProgressIndicator *indicator, QWidget *parent, quint32 kind, int actionID);
    bool HandleMessage(TADGUIMessage &m);
    void SetMax(int count);
    quint32 Kind() const { return m_kind; }
    int ActionID() const { return m_actionID; }
    QLabel *OperationLabel() const { return m_operation; }
    QLabel *DetailsLabel() const { return m_details; }
    QProgressBar *Bar() const { return m_bar; }

private:
    TADEProgressIndicator *m_indicator;
    QLabel *m_operation;
    QLabel *m_details;
    QProgressBar *m_bar;
    int m_count = 0;
    quint32 m_kind;
    int m_actionID;
};

class TADEProgressIndicator : public TADEComponent
{
    Q_OBJECT
public:
    // The owner control is disabled while the window is shown.
    explicit TADEProgressIndicator(QWidget *owner = nullptr);
    ~TADEProgressIndicator() override;

    using QueryEvent = std::function<QString(QObject *owner, TADGUIMessage &m, const QString &text)>;

    bool AutoShowForm = true;
    int ShowDelay = 3000;
    bool CancelAllowed = true;
    QString FormCaption = QStringLiteral("Kérem Várjon...");
    TADECaption CancelCaption;
    TADECaption CancelMessage;
    TADECaption CancelQuestion;
    QueryEvent OnQueryOperation;
    QueryEvent OnQueryDetails;
    std::function<void()> OnHalt;

    int VisibleLevels() const { return m_visibleLevels; }
    void SetVisibleLevels(int levels)
    {
        if (levels >= 0)
            m_visibleLevels = levels;
    }

    void ShowForm();
    void HideForm();
    void SetFormVisible(bool visible) { visible ? ShowForm() : HideForm(); }
    // Stops the running action at its next step with this code, without asking.
    void Halt(int code);
    // The cancel button: asks first.
    void CancelClick();

    QDialog *Form() const { return m_form; }
    QPushButton *CancelButton() const { return m_cancel; }
    const QList<TADEProgressPanel *> &Panels() const { return m_panels; }
    bool IsActive() const { return m_active; }
    bool FormVisible() const { return m_formVisible; }

protected:
    void ReceiveMessage(TADMessage &m) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TADEProgressPanel;
    void OpenLevel(TADGUIMessage &m);
    void ClosePanel(TADEProgressPanel *panel);
    void FreePanels();
    void SetActive(bool active);
    void RequestCancel();
    void Relayout();

    QPointer<QWidget> m_owner;
    QDialog *m_form = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer m_delay;
    QList<TADEProgressPanel *> m_panels;
    QList<QPair<quint32, int>> m_overflow;
    int m_visibleLevels = 2;
    bool m_active = false;
    bool m_formVisible = false;
    bool m_cancelRequested = false;
    int m_haltCode = 0;
};

} // namespace ade
