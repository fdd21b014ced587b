#pragma once
// The work frames the plug-in's modes place in the main window: one data-source frame per side
// (the kind of source, its document and the open source engine), the price-list template
// settings, the model choice of an import, the model and types of a price list, the compare
// result and the store result. The frames report to their mode; only the data-source frame
// opens and closes an engine (its own source) itself.

#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ade {
class TADArray;
class TADCompareObject;
class TADECompareGrid;
class TADECompareGridVisualControl;
class TADEBaseObjectFrame;
} // namespace ade

namespace nuxo {

class TZAMainFrmMode;
class TNUXOEngine;
class TNUXOImportEngine;
class TNUXOPLGEngine;
class TDataSourceEngine;
class TDataSourceInfo;
class TTemplateSourceEngine;

using TSourceEnginePtr = std::unique_ptr<TDataSourceEngine>;
using TSourceInfoPtr = std::unique_ptr<TDataSourceInfo>;

// One side of a job: which kind of source, which document, and the engine reading it.
class TDataSourceFrm : public QFrame
{
    Q_OBJECT
public:
    TDataSourceFrm(QWidget *parent, TZAMainFrmMode *mode);
    ~TDataSourceFrm() override;

    // 1 import source, 2 import target, 3 export source, 4 export target, -1 price-list source.
    void SetRole(int role);
    void SourceRBtnClick();
    void OpenSourceBtnClick();
    void CloseSource();
    int SelectedKind() const;
    // 0 every kind, 1 the workbook, 2 the database, 3 the exchange set; only while closed.
    void EnableKinds(int which);
    // 0 the workbook and the database, 1 the workbook, 2 the database, 3 the exchange set.
    void DisableKinds(int which);
    // An open workbook leaves the frame for the caller (the next mode); anything else stays.
    void HandOverExcelSource(TSourceEnginePtr &engine, TSourceInfoPtr &info);
    void AdoptSource(TSourceEnginePtr engine, TSourceInfoPtr info);
    void AutoOpenDatabase();
    void NotifyKind();
    void SetCaption(const QString &caption);

    TDataSourceEngine *Engine() const { return m_engine.get(); }
    TDataSourceInfo *Info() const { return m_info.get(); }
    // 0 closed, 1 opening, 2 open.
    int State = 0;
    int SourceKind = 0;
    TNUXOEngine *JobEngine = nullptr;
    int Role = 0;
    TZAMainFrmMode *Mode = nullptr;

    QLabel *SourceNamePnl = nullptr;
    QGroupBox *SourceSettingsBox = nullptr;
    QRadioButton *SourceExcelRBtn = nullptr;
    QRadioButton *SourceCorbaRBtn = nullptr;
    QRadioButton *SourceCSVRBtn = nullptr;
    QPushButton *OpenSourceBtn = nullptr;
    QPushButton *CloseSourceBtn = nullptr;
    QLabel *MessageLbl = nullptr;
    QGroupBox *SourceDetailsBox = nullptr;
    ade::TADEBaseObjectFrame *InfoFrame = nullptr;
    QGroupBox *SourceOptionsBox = nullptr;
    QWidget *OptionsFrame = nullptr;

private:
    void CreateSource();
    void OpenSource();
    void ResetSource();
    void UpdateControls();
    int CheckedKind() const;
    void SetKindsEnabled(bool excel, bool database, bool exchangeSet, bool on);

    TSourceEnginePtr m_engine;
    TSourceInfoPtr m_info;
    QButtonGroup *m_kinds = nullptr;
};

// The template of a price list, its price type and its kind.
class TPLGSettingFrm : public QFrame
{
    Q_OBJECT
public:
    explicit TPLGSettingFrm(QWidget *parent);
    ~TPLGSettingFrm() override;

    void SetJobEngine(TNUXOPLGEngine *engine) { JobEngine = engine; }
    void OpenSourceBtnClick();
    void CloseSourceBtnClick();
    // The number of ticked types chooses the template of a normal price list.
    void SetTypeCount(int count);
    void ShownPriceTypeGrpClick();
    // byUser: a click on the group, which loads the template of the kind.
    void PLKindRGrpClick(bool byUser);
    void LoadTemplate();
    void OpenTemplate(const QString &fileName);
    void CloseTemplate();
    bool TransitChosen() const;

    TNUXOPLGEngine *JobEngine = nullptr;
    std::unique_ptr<TTemplateSourceEngine> TemplateEngine;
    int State = 0;
    // The number the template is recorded under; -1 the transit template, 0 none.
    int TemplateNumber = 0;
    int TypeCount = 0;
    std::function<void()> OnTemplateOpened;

    QLabel *PLGNamePnl = nullptr;
    QLabel *MessageLbl = nullptr;
    QLabel *TypeCountLbl = nullptr;
    QPushButton *OpenSourceBtn = nullptr;
    QPushButton *CloseSourceBtn = nullptr;
    QRadioButton *GrossRBtn = nullptr;
    QRadioButton *NetRBtn = nullptr;
    QRadioButton *NormalRBtn = nullptr;
    QRadioButton *TransitRBtn = nullptr;

private:
    void ResetTemplate();
    void UpdateButtons();
};

// The models of an import, ticked in a compare grid.
class TModelSelectFrm : public QFrame
{
    Q_OBJECT
public:
    explicit TModelSelectFrm(QWidget *parent);

    void SetCompareObject(ade::TADCompareObject *compare);
    // Run after the tick of toggled changed: a tick that would take more memory than is free
    // (5 MiB a ticked model) is undone.
    void ModelGridServices1Primary(ade::TADCompareObject *toggled);
    void CollectSelectedModelNames(QStringList &list) const;

    ade::TADCompareObject *CompareObject = nullptr;
    std::function<void(int)> OnSelectionChanged;
    ade::TADECompareGrid *ModelGrid = nullptr;
    ade::TADECompareGridVisualControl *ADECompareGridVisualControl1 = nullptr;
};

// One model of a price-list workbook and the ticked types of it.
class TZAModelTypeSelectFrm : public QFrame
{
    Q_OBJECT
public:
    explicit TZAModelTypeSelectFrm(QWidget *parent);

    void SetJobEngine(TNUXOPLGEngine *engine) { JobEngine = engine; }
    void SetModels(ade::TADArray *models);
    void FillTypes();
    void ClearModelSelection();
    // Marks the ticked types (flag 0) for the generation; the number ticked.
    int GetSelectionCount();
    void TypeListClickCheck();

    TNUXOPLGEngine *JobEngine = nullptr;
    ade::TADArray *Models = nullptr;
    ade::TADArray *Types = nullptr;
    std::function<void(int)> OnSelectionChanged;
    QListWidget *ModelList = nullptr;
    QListWidget *TypeList = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_filling = false;
};

// The compare result of an import and the way to its difference list.
class TZADiffOptionsFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TZADiffOptionsFrame(QWidget *parent);

    void SetJobEngine(TNUXOImportEngine *engine) { JobEngine = engine; }
    void ShowResult();
    void ShowDifferenceList();

    TNUXOImportEngine *JobEngine = nullptr;
    QFrame *ErrorPnl = nullptr;
    QLabel *ErrorLbl = nullptr;
    ade::TADEBaseObjectFrame *SumView = nullptr;
    QPushButton *ShowDiffBtn = nullptr;
    QCheckBox *AutoShowDiffChk = nullptr;
    QPlainTextEdit *ModelsMem = nullptr;
};

// The result of a store.
class TSyncResFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TSyncResFrame(QWidget *parent);
    QLabel *SyncResLbl = nullptr;
    QPlainTextEdit *ModelsMem = nullptr;
};

// The export's work area: nothing to do there but wait for the export.
class TExportSumFrm : public QFrame
{
    Q_OBJECT
public:
    explicit TExportSumFrm(QWidget *parent);
};

// A text of the steps and their frames: the language store's text of id, else of the plug-in's
// own id for it, else its Hungarian default. An own id (9654xxx) is looked up directly.
QString StepText(int id);

// The free physical memory in bytes; replaceable so that a short supply can be tried.
std::function<quint64()> &FreePhysicalMemory();

} // namespace nuxo
