#pragma once
// The plug-in's main window: three jobs (import, price-list generation, export), each shown as a
// row of step buttons pressed from left to right, with the options, the debug options and the
// exit in the bottom bar. A job is a mode object that owns its steps; changing the job frees the
// old mode and makes the new one.

#include "controls/zform.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/ui/nuxostepframes.h"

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
class TADGUIMessage;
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

    // Makes the job engine and binds its events; run once, right after construction.
    void Init();
    virtual void EngineStateChanged(TNUXOEngine *sender, int state);
    virtual void EngineEvent(TDataSourceEngine *source, int code, void *data);
    virtual std::unique_ptr<TNUXOEngine> CreateEngine() = 0;
    virtual void SourceLost(TDataSourceEngine *source);
    // 1 import, 2 price-list generation, 3 export.
    virtual int ModeKind() const = 0;
    // Makes the steps and frames and adopts a workbook handed over by the previous mode.
    virtual void Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo) = 0;
    // Frees the frames the mode made (their pointers turn to none); the mode's end does it too.
    void FreeFrames();
    virtual void SourceKindChanged(TDataSourceFrm *frame, int kind);
    // The source frame's open workbook, for the next mode; nothing else is handed over.
    virtual void HandOverExcelSource(TSourceEnginePtr &engine, TSourceInfoPtr &info);
    virtual void CheckSources();
    virtual void SourcesStep() = 0;
    virtual void CheckStep() = 0;
    virtual void ModelsStep() {}

    void AddStep(const TStepDetails &details);
    TZAMainFrmStep *StepAt(int index) const;
    int StepCount() const { return int(Steps.size()); }
    void SetStep(int index);
    void BeginBusy();
    void EndBusy();
    bool IsBusy() const { return BusyCount > 0; }
    // Reads the sources again and shows what the check logged until the user goes on;
    // false when the reading was halted (a lost source, already handled).
    bool CheckAndReviewLog();
    // Shows the job's log in the log window, when it holds entries, and empties it.
    void ShowLogIfAny();
    TZAMainFrm *Form() const { return MainForm; }

    std::vector<std::unique_ptr<TZAMainFrmStep>> Steps;
    std::unique_ptr<TNUXOEngine> Engine;
    int CurrentStep = 0;
    int PreviousStep = 0;
    int BusyCount = 0;
    TDataSourceEngine *LostSource = nullptr;
    int CheckImageIndex = -1;
    // Every mode reads a workbook (or the database) on its source side.
    QPointer<TDataSourceFrm> SourceFrame;

protected:
    // Runs work inside a busy bracket; a halt of code 0 runs onCancel, another code SourceLost.
    // Answers false when a halt ended the work.
    // busy: inside a bracket of its own.
    bool RunStep(const std::function<void()> &work, const std::function<void()> &onCancel, bool busy = true);
    // The Sources step: asks before a started job is dropped, resets it and lets database open
    // the dealer database again.
    void ResetSources(TDataSourceFrm *database);
    void AskLostSource(TDataSourceEngine *source);
    template <class T> T *CreateFrame(QWidget *parent)
    {
        auto *frame = new T(parent);
        m_frames.push_back(frame);
        return frame;
    }
    TDataSourceFrm *CreateSourceFrame(const char *name, int role, bool left);
    // The steps every mode begins with, and the models step of the import and the generation.
    void AddFirstSteps(bool withModels);
    // The source frame on the left and the target frame on the right; answers the target.
    TDataSourceFrm *CreateSides(int sourceRole, int targetRole);
    // Whether the source side (and target, when given) holds read data.
    bool SidesHaveData(TDataSourceFrm *target) const;
    // A job reset: back to the first step with both sides closed.
    void CloseSides(TDataSourceFrm *target);

    TZAMainFrm *MainForm;
    QWidget *StepsPanel;
    std::vector<QPointer<QWidget>> m_frames;
};

class TZAMainFrmImportMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 1; }
    std::unique_ptr<TNUXOEngine> CreateEngine() override { return std::make_unique<TNUXOImportEngine>(); }
    void Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo) override;
    void EngineStateChanged(TNUXOEngine *sender, int state) override;
    void EngineEvent(TDataSourceEngine *source, int code, void *data) override;
    void SourceLost(TDataSourceEngine *source) override;
    void SourceKindChanged(TDataSourceFrm *frame, int kind) override;

    void SourcesStep() override;
    void CheckStep() override;
    void ModelsStep() override;
    void CompareStep();
    void StoreStep();
    void ModelSelectionChanged(int count);
    TNUXOImportEngine *ImportEngine() const { return static_cast<TNUXOImportEngine *>(Engine.get()); }

    QPointer<TDataSourceFrm> TargetFrame;
    QPointer<TModelSelectFrm> ModelSelectFrame;
    QPointer<TZADiffOptionsFrame> DiffOptionsFrame;
    QPointer<TSyncResFrame> SyncResultFrame;
    QStringList SelectedModelNames;

private:
    void HideWorkFrames();
};

class TZAMainFrmPLGMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 2; }
    std::unique_ptr<TNUXOEngine> CreateEngine() override { return std::make_unique<TNUXOPLGEngine>(); }
    void Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo) override;
    void EngineStateChanged(TNUXOEngine *sender, int state) override;
    void SourceLost(TDataSourceEngine *source) override;
    void SourceKindChanged(TDataSourceFrm *frame, int kind) override;

    void SourcesStep() override;
    void CheckStep() override;
    void ModelsStep() override;
    void GenerateStep();
    void TypeSelectionChanged(int count);
    void TemplateOpened();
    TNUXOPLGEngine *PLGEngine() const { return static_cast<TNUXOPLGEngine *>(Engine.get()); }

    QPointer<TPLGSettingFrm> SettingsFrame;
    QPointer<TZAModelTypeSelectFrm> TypeSelectFrame;
    // The workbook the last generation wrote; empty when nothing was written.
    QString LastPriceList;
};

class TZAMainFrmExportMode : public TZAMainFrmMode
{
public:
    using TZAMainFrmMode::TZAMainFrmMode;
    int ModeKind() const override { return 3; }
    std::unique_ptr<TNUXOEngine> CreateEngine() override { return std::make_unique<TNUXOExportEngine>(); }
    void Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo) override;
    void EngineStateChanged(TNUXOEngine *sender, int state) override;
    void SourceKindChanged(TDataSourceFrm *frame, int kind) override;

    void SourcesStep() override;
    void CheckStep() override;
    void ExportStep();
    TNUXOExportEngine *ExportEngine() const { return static_cast<TNUXOExportEngine *>(Engine.get()); }

    QPointer<TDataSourceFrm> TargetFrame;
    QPointer<TExportSumFrm> SummaryWindow;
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
    // On every return to the program and every showing: are the sources still there?
    void ZFormActivate();
    // The progress window's operation and details lines of a running action.
    static QString ProgressQueryOperation(const ade::TADGUIMessage &m, const QString &text);
    static QString ProgressQueryDetails(const ade::TADGUIMessage &m, const QString &text);

    TZAMainFrmMode *CurrentMode() const { return m_mode.get(); }
    QWidget *StepsPanel() const { return m_stepsPnl; }
    QWidget *WorkArea() const { return m_cmdPanelHolder; }
    // The row of the side frames and the work area between them.
    QWidget *Body() const { return m_body; }
    void PlaceSideFrame(QWidget *frame, bool left);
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
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZAMainFrmMode> m_mode;
    QFrame *m_footPnl = nullptr;
    QWidget *m_stepsPnl = nullptr;
    QWidget *m_cmdPanelHolder = nullptr;
    QWidget *m_body = nullptr;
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
