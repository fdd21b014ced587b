#pragma once
// The plug-in's main window: three jobs (import, price-list generation, export), each shown as a
// row of step buttons pressed from left to right, with the options, the debug options and the
// exit in the bottom bar. A job is a mode object that owns its steps; changing the job frees the
// old mode and makes the new one.

#include "controls/zform.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QMenu;
class QToolButton;
class QWidget;
class TZSysMenu;

namespace ade {
class TADEProgressIndicator;
class TADEDebugFrame;
} // namespace ade

namespace nuxo {

class TZAMainFrm;
class TZADebugFrm;
class TZAVarTreeFrm;

struct TStepDetails
{
    int ImageIndex = 0;
    QString Caption;
    int LanguageID = 0;
    std::function<void()> OnExecute;
};

// One step button of a mode.
class TZAMainFrmStep
{
public:
    explicit TZAMainFrmStep(const TStepDetails &details) : Details(details) {}
    ~TZAMainFrmStep();
    void AttachButton(QToolButton *button);
    void Execute();
    void Enable();
    void Disable();
    void Hide();
    void SetImageIndex(int index);

    TStepDetails Details;
    QToolButton *Button = nullptr;
};

class TZAMainFrmMode
{
public:
    TZAMainFrmMode(TZAMainFrm *mainForm, QWidget *stepsPanel);
    virtual ~TZAMainFrmMode();
    TZAMainFrmMode(const TZAMainFrmMode &) = delete;
    TZAMainFrmMode &operator=(const TZAMainFrmMode &) = delete;

    // 1 import, 2 price-list generation, 3 export.
    virtual int ModeKind() const = 0;
    virtual void Build() = 0;

    void AddStep(const TStepDetails &details);
    TZAMainFrmStep *StepAt(int index) const;
    int StepCount() const { return int(Steps.size()); }
    void SetStep(int index);
    void BeginBusy();
    void EndBusy();
    bool IsBusy() const { return BusyCount > 0; }

    std::vector<std::unique_ptr<TZAMainFrmStep>> Steps;
    int CurrentStep = 0;
    int PreviousStep = 0;
    int BusyCount = 0;
    int CheckImageIndex = -1;

protected:
    TZAMainFrm *MainForm;
    QWidget *StepsPanel;
};

class TZAMainFrmImportMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 1; }
    void Build() override;
};

class TZAMainFrmPLGMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 2; }
    void Build() override;
};

class TZAMainFrmExportMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 3; }
    void Build() override;
};

class TZAMainFrm : public TZForm
{
    Q_OBJECT
public:
    explicit TZAMainFrm(QWidget *owner = nullptr);
    ~TZAMainFrm() override;

    // kind 1 import, 2 price-list generation, 3 export; the active kind changes nothing.
    void SwitchMode(int kind);
    void ShowOptions();
    void ShowDebugOptions();

    TZAMainFrmMode *CurrentMode() const { return m_mode.get(); }
    QWidget *StepsPanel() const { return m_stepsPnl; }
    QWidget *WorkArea() const { return m_cmdPanelHolder; }
    QFrame *FootPanel() const { return m_footPnl; }
    QToolButton *ModeButton(int kind) const;
    ade::TADEProgressIndicator *Progress() const { return m_progress; }
    ade::TADEDebugFrame *DebugFrame() const { return m_debugFrame; }
    TZADebugFrm *DebugOptions() const { return m_debugOptions; }
    TZAVarTreeFrm *VarTreeViewer() const { return m_varTree; }
    // The two entries added to the window's menu.
    QMenu *SysPopup() const { return m_sysPopup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TZAMainFrmMode> m_mode;
    QFrame *m_footPnl = nullptr;
    QWidget *m_stepsPnl = nullptr;
    QWidget *m_cmdPanelHolder = nullptr;
    QToolButton *m_modeButtons[3] = {};
    ade::TADEProgressIndicator *m_progress = nullptr;
    ade::TADEDebugFrame *m_debugFrame = nullptr;
    TZADebugFrm *m_debugOptions = nullptr;
    TZAVarTreeFrm *m_varTree = nullptr;
    QMenu *m_sysPopup = nullptr;
    TZSysMenu *m_sysMenu = nullptr;
};

// Opens the main window modally over the active window and frees it however it ends.
void ShowPriceListPlugin();

} // namespace nuxo
