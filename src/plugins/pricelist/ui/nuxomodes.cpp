// What the three jobs of the plug-in window do at each step: the import (sources, check, models,
// compare, store), the price-list generation (sources, check, model and types, generate) and the
// export (sources, check, export), and how engine events, halts and failures lead the user back.

#include "controls/zmessagedlg.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeerrors.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxobrandproblem.h"
#include "plugins/pricelist/ui/nuxologfrm.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace nuxo {

namespace {

// All work frames of a mode share one vertical layout, made on first use and kept by the work
// area, so later modes find it there. Frames enter hidden; the step code shows the one that
// belongs to the current step.
void PlaceInWorkArea(QWidget *workArea, QWidget *frame)
{
    if (!workArea->layout()) {
        auto *v = new QVBoxLayout(workArea);
        v->setContentsMargins(0, 0, 0, 0);
    }
    workArea->layout()->addWidget(frame);
    frame->hide();
}

// A missing source, or one without info, gives an empty caption, so messages can be built when
// nobody knows which source was meant.
QString CaptionOf(const TDataSourceEngine *source)
{
    return source && source->Info ? source->Info->Caption() : QString();
}

} // namespace

// ---- common part of the modes ---------------------------------------------------------------------

void TZAMainFrmMode::Init()
{
    // CreateEngine is virtual, so the engine is made here and not in the base constructor, where
    // the derived override could not be reached. Build hands Engine to the frames and therefore
    // has to run after this.
    Engine = CreateEngine();
    // Both callbacks hold the bare this pointer. FreeFrames unbinds them before the frames go, so
    // the engine cannot call into a mode that is being taken down.
    Engine->SetOnStateChange([this](TNUXOEngine *sender, int state) { EngineStateChanged(sender, state); });
    Engine->SetOnEngineEvent([this](TDataSourceEngine *source, int code, void *data) { EngineEvent(source, code, data); });
    if (MainForm->Progress())
        Engine->SetProgress(MainForm->Progress()->PostOffice());
    PreviousStep = BusyCount = 0;
    // -1 means that the check leaves the step images alone; a mode that wants the result shown on
    // its button sets an index in Build.
    CheckImageIndex = -1;
}

void TZAMainFrmMode::EngineStateChanged(TNUXOEngine *, int) {}

void TZAMainFrmMode::EngineEvent(TDataSourceEngine *source, int code, void *data)
{
    // The answer travels back through data: the engine passes a TYesNoObject and finds the reply
    // in its Answer field when this call returns.
    if (code == sqReadAgain) {
        // Every mode asks the same before a read workbook is read again.
        auto *question = static_cast<TYesNoObject *>(data);
        question->Answer = AppMessageDlg(FormatArgs(StepText(1101261), {question->Subject}), mtWarning,
                                         TMsgDlgButtons(mbYes | mbNo)) == mrYes;
        return;
    }
    if (code != sqSourceLost)
        return;
    // A second report before the first was handled makes every source count as lost.
    LostSource = LostSource ? nullptr : source;
    // During a busy step the frames must not be closed under the running work. The progress is
    // halted with code 1 instead; an EHalt with that code ends the work in RunStep, which then
    // calls SourceLost(nullptr), and the overrides fall back on LostSource. Outside a step the
    // loss is handled at once.
    if (IsBusy()) {
        if (MainForm->Progress())
            MainForm->Progress()->Halt(1);
    } else {
        SourceLost(source);
    }
}

// Overrides call this last, because they still read LostSource to find out which source went away.
// Clearing it marks the loss as handled.
void TZAMainFrmMode::SourceLost(TDataSourceEngine *)
{
    LostSource = nullptr;
}

void TZAMainFrmMode::SourceKindChanged(TDataSourceFrm *, int) {}

void TZAMainFrmMode::CheckSources()
{
    if (Engine)
        Engine->CheckSources();
}

TDataSourceFrm *TZAMainFrmMode::CreateSourceFrame(const char *name, int role, bool left)
{
    // Made by hand because TDataSourceFrm also needs the mode, while CreateFrame passes a parent
    // only. It must therefore be put into m_frames here, or FreeFrames would miss it.
    auto *frame = new TDataSourceFrm(MainForm->Body(), this);
    frame->setObjectName(QString::fromLatin1(name));
    frame->JobEngine = Engine.get();
    frame->SetRole(role);
    MainForm->PlaceSideFrame(frame, left);
    m_frames.push_back(frame);
    return frame;
}

// When the source side is not set to a workbook, engine and info stay as the caller passed them.
void TZAMainFrmMode::HandOverExcelSource(TSourceEnginePtr &engine, TSourceInfoPtr &info)
{
    if (SourceFrame && SourceFrame->SelectedKind() == skExcel)
        SourceFrame->HandOverExcelSource(engine, info);
}

// The first number of each entry is the image, not the position. Positions follow the order of the
// AddStep calls: with the models step the next one added gets index 3, without it index 2, and the
// StepAt calls of each mode rely on this.
void TZAMainFrmMode::AddFirstSteps(bool withModels)
{
    AddStep({0, QStringLiteral("Források"), 1101220, [this] { SourcesStep(); }});
    AddStep({1, QStringLiteral("Ellenőrzés"), 1101250, [this] { CheckStep(); }});
    if (withModels)
        AddStep({2, QStringLiteral("Modellek"), 1101221, [this] { ModelsStep(); }});
}

TDataSourceFrm *TZAMainFrmMode::CreateSides(int sourceRole, int targetRole)
{
    SourceFrame = CreateSourceFrame("dsSource", sourceRole, true);
    SourceFrame->NotifyKind();
    TDataSourceFrm *target = CreateSourceFrame("dsTarget", targetRole, false);
    target->NotifyKind();
    return target;
}

// A null target means that the mode has no target side, and the source alone decides; the
// price-list generation calls it that way. A frame that is gone, has no engine or has read nothing
// counts as not ready.
bool TZAMainFrmMode::SidesHaveData(TDataSourceFrm *target) const
{
    auto ready = [](const TDataSourceFrm *frame) { return frame && frame->Engine() && frame->Engine()->HasData(); };
    return ready(SourceFrame) && (!target || ready(target));
}

// The target may be null, and either frame may already be gone; both cases are skipped.
void TZAMainFrmMode::CloseSides(TDataSourceFrm *target)
{
    SetStep(0);
    for (TDataSourceFrm *frame : {SourceFrame.data(), target})
        if (frame)
            frame->CloseSource();
}

void TZAMainFrmMode::FreeFrames()
{
    // The frames close their sources as they go: the mode no longer listens.
    if (Engine) {
        // Has to come before the deletes: closing a source can raise engine events, and their
        // handlers would reach for frames that are already freed.
        Engine->SetOnStateChange({});
        Engine->SetOnEngineEvent({});
    }
    // The pointers are guarded, so a frame already destroyed by its parent widget reads as null
    // and the delete does nothing. With the list emptied afterwards, a second call is harmless.
    for (QPointer<QWidget> &frame : m_frames)
        delete frame.data();
    m_frames.clear();
}

bool TZAMainFrmMode::RunStep(const std::function<void()> &work, const std::function<void()> &onCancel, bool busy)
{
    // -1 stands for no halt. An EHalt of code 0 is a cancel and runs onCancel; code 1, as
    // EngineEvent sends it, ends in SourceLost. Other exceptions pass through to the caller.
    int haltCode = -1;
    if (busy)
        BeginBusy();
    try {
        work();
    } catch (const ade::EHalt &e) {
        haltCode = e.Code();
    } catch (...) {
        // The bracket is closed before the exception travels on; otherwise BusyCount would stay
        // above zero and later source losses would be treated as if work were still running.
        if (busy)
            EndBusy();
        throw;
    }
    // The bracket ends before the halt is handled, because the handlers start steps of their own:
    // a cancelled comparison, for example, runs ModelsStep, which opens a new bracket.
    if (busy)
        EndBusy();
    if (haltCode == -1)
        return true;
    if (haltCode != 0)
        SourceLost(nullptr);
    else if (onCancel)
        onCancel();
    return false;
}

void TZAMainFrmMode::ResetSources(TDataSourceFrm *database)
{
    RunStep(
        [&] {
            // State 0 means that no job has been started, so nothing can be lost and no question
            // is asked.
            if (Engine->State != 0 &&
                AppMessageDlg(StepText(1101262), mtConfirmation, TMsgDlgButtons(mbYes | mbNo)) != mrYes) {
                // The user keeps the job: the current step is set again and nothing is reset.
                // Returning from the lambda is not a halt, so RunStep still answers true.
                SetStep(CurrentStep);
                return;
            }
            // The reset comes before the database is opened, since the seReset handlers close the
            // side frames and would shut a database opened earlier.
            Engine->Reset();
            if (database)
                database->AutoOpenDatabase();
        },
        {});
}

// Called after a step's work has ended. Emptying the log once it was shown keeps its entries from
// turning up again in the next step's log.
void TZAMainFrmMode::ShowLogIfAny()
{
    ade::TADArray *log = GlobalLogArray();
    if (!log || log->Count() == 0)
        return;
    ShowLogWindow(log);
    Engine->ClearLog();
}

bool TZAMainFrmMode::CheckAndReviewLog()
{
    for (;;) {
        // Callers set the check step first, because this compares the two step numbers: coming
        // back from step 3 to step 1 gives 3 > 1 and asks before reading again, going forward from
        // 0 to 1 does not.
        const bool askFirst = PreviousStep > CurrentStep;
        // A halted reading (a source lost meanwhile, already handled) ends the step.
        if (!RunStep([&] { Engine->ReloadSources(askFirst); }, {}))
            return false;
        // Index 3 is the generate button of the price-list mode, which sets CheckImageIndex to 5:
        // a check without entries shows image 5, one with entries image 6. The other modes leave
        // the index at -1, and the export has no step 3 at all.
        TZAMainFrmStep *last = StepAt(3);
        ade::TADArray *log = GlobalLogArray();
        if (!log || log->Count() == 0) {
            if (CheckImageIndex >= 0 && last)
                last->SetImageIndex(CheckImageIndex);
            return true;
        }
        if (CheckImageIndex >= 0 && last)
            last->SetImageIndex(CheckImageIndex + 1);
        const int answer = ShowLogWindow(log);
        // The answer is a set of flags. Closing with OK after saving or visiting an entry leads to
        // the offer to read again; OK without either, or no OK, leads to the question whether to
        // go on despite the entries.
        const bool ok = answer & TZALogFrm::lfOk;
        const bool changed = answer & (TZALogFrm::lfSaved | TZALogFrm::lfVisited);
        if (ok && changed) {
            const bool reload = AppMessageDlg(StepText(1101279), mtConfirmation, TMsgDlgButtons(mbYes | mbNo), mbYes,
                                              StepText(1101290)) == mrYes;
            // Emptied before the loop starts over, so that the next pass judges only what the new
            // reading logs. Refusing the new reading still counts as a passed check.
            Engine->ClearLog();
            if (reload)
                continue;
            return true;
        }
        const bool proceed = AppMessageDlg(FormatArgs(StepText(1101291), {}), mtWarning, TMsgDlgButtons(mbYes | mbNo),
                                           mbNo, StepText(1101292)) == mrYes;
        Engine->ClearLog();
        // Thrown outside the inner RunStep, so it reaches the one in CheckStep. Code 0 makes it a
        // cancel there, and the user returns to the Sources step.
        if (!proceed)
            throw ade::EHalt(nullptr, QStringLiteral("Check declined"), 0);
        return true;
    }
}

// Only informs, with a single OK button; closing the source is left to the caller. A null source
// gives a message with an empty caption.
void TZAMainFrmMode::AskLostSource(TDataSourceEngine *source)
{
    AppMessageDlg(FormatArgs(StepText(1100138), {CaptionOf(source)}), mtWarning, mbOK);
}

// ---- import ------------------------------------------------------------------------------------

void TZAMainFrmImportMode::Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo)
{
    AddFirstSteps(true);
    // These get the indexes 3 and 4, by which the rest of the mode enables and disables them.
    AddStep({3, QStringLiteral("Összehasonlítás"), 1101222, [this] { CompareStep(); }});
    AddStep({4, QStringLiteral("Tárolás"), 1101223, [this] { StoreStep(); }});
    TargetFrame = CreateSides(srImportSource, srImportTarget);
    QWidget *work = MainForm->WorkArea();
    ModelSelectFrame = CreateFrame<TModelSelectFrm>(work);
    ModelSelectFrame->OnSelectionChanged = [this](int count) { ModelSelectionChanged(count); };
    DiffOptionsFrame = CreateFrame<TZADiffOptionsFrame>(work);
    DiffOptionsFrame->SetJobEngine(ImportEngine());
    SyncResultFrame = CreateFrame<TSyncResFrame>(work);
    for (QWidget *frame : {static_cast<QWidget *>(ModelSelectFrame), static_cast<QWidget *>(DiffOptionsFrame),
                           static_cast<QWidget *>(SyncResultFrame)})
        PlaceInWorkArea(work, frame);
    SetStep(0);
    // Sources are opened only after all frames exist and step 0 is set: a seReady raised here with
    // both sides read runs ModelsStep at once, and that uses the work frames.
    TargetFrame->AutoOpenDatabase();
    SourceFrame->AdoptSource(std::move(excelEngine), std::move(excelInfo));
    // Outside the client there is no database to store into.
    if (PluginShared().RunningAsModule == 0)
        StepAt(4)->Hide();
}

// The model list also lets go of its compare object, so it does not keep pointing at a comparison
// whose data the engine may drop.
void TZAMainFrmImportMode::HideWorkFrames()
{
    if (ModelSelectFrame) {
        ModelSelectFrame->hide();
        ModelSelectFrame->SetCompareObject(nullptr);
    }
    if (DiffOptionsFrame)
        DiffOptionsFrame->hide();
    if (SyncResultFrame)
        SyncResultFrame->hide();
}

void TZAMainFrmImportMode::EngineStateChanged(TNUXOEngine *, int state)
{
    switch (state) {
    case seReset:
        CloseSides(TargetFrame);
        HideWorkFrames();
        break;
    case seReady:
        // With both sides read the job goes straight to the models. ModelsStep sets step 2 before
        // it touches the engine, so a seReady raised from inside it only enables the check button
        // instead of starting the step again.
        if (SidesHaveData(TargetFrame) && CurrentStep != 2)
            ModelsStep();
        else
            StepAt(1)->Enable();
        break;
    case seDetached:
        SetStep(0);
        StepAt(1)->Disable();
        HideWorkFrames();
        break;
    case seCompared:
        if (ModelSelectFrame) {
            ModelSelectFrame->hide();
            ModelSelectFrame->SetCompareObject(nullptr);
        }
        // The names were collected by CompareStep before the comparison began, which is why they
        // are already known here.
        DiffOptionsFrame->ModelsMem->setPlainText(SelectedModelNames.join(QLatin1Char('\n')));
        DiffOptionsFrame->show();
        // Enabled for every finished comparison; CompareStep takes it back afterwards when there
        // is no difference to store.
        StepAt(4)->Enable();
        break;
    case seStored:
        DiffOptionsFrame->hide();
        SyncResultFrame->ModelsMem->setPlainText(SelectedModelNames.join(QLatin1Char('\n')));
        SyncResultFrame->show();
        break;
    default:
        break;
    }
}

void TZAMainFrmImportMode::EngineEvent(TDataSourceEngine *source, int code, void *data)
{
    if (code != sqChooseBrand) {
        TZAMainFrmMode::EngineEvent(source, code, data);
        return;
    }
    // The dialog works directly on the engine's array. Cancelling it throws through the engine
    // back to the running step; RunStep does not treat this error as a halt, so it goes on to the
    // step's caller.
    TZABrandProblem window(MainForm);
    window.SetBrandArray(static_cast<ade::TADArray *>(data));
    if (window.exec() != QDialog::Accepted)
        throw ENUXOError(nullptr, QStringLiteral("NOBRAND"), nuxoerr::NoBrand);
}

void TZAMainFrmImportMode::SourceLost(TDataSourceEngine *source)
{
    // Without a source the remembered one is used. If that is null too, it is unknown which side
    // was lost, and both are closed.
    TDataSourceEngine *lost = source ? source : LostSource;
    AskLostSource(lost);
    for (TDataSourceFrm *frame : {SourceFrame, TargetFrame})
        if (frame && (!lost || frame->Engine() == lost))
            frame->CloseSource();
    TZAMainFrmMode::SourceLost(source);
}

void TZAMainFrmImportMode::SourceKindChanged(TDataSourceFrm *frame, int kind)
{
    // TargetFrame is assigned only when CreateSides returns, so a change reported while the sides
    // are being made finds it null and is ignored.
    if (!SourceFrame || !TargetFrame)
        return;
    // Each side's choice limits what the other side offers. Closing the source changes only its
    // caption; the kinds open to the target stay as they were.
    if (frame == SourceFrame) {
        if (kind == skNone)
            SourceFrame->SetCaption(StepText(1100120));
        else if (kind == skExcel)
            TargetFrame->EnableKinds(0);
        else if (kind == skDatabase)
            TargetFrame->DisableKinds(1);
    } else if (frame == TargetFrame) {
        if (kind == skNone) {
            TargetFrame->SetCaption(StepText(1100121));
        } else if (kind == skExcel) {
            SourceFrame->SetCaption(StepText(1100122));
            SourceFrame->DisableKinds(2);
            TargetFrame->SetCaption(StepText(1100123));
        } else {
            SourceFrame->SetCaption(StepText(1100120));
            SourceFrame->EnableKinds(0);
            TargetFrame->SetCaption(StepText(1100121));
        }
    }
}

void TZAMainFrmImportMode::SourcesStep()
{
    ResetSources(TargetFrame);
}

void TZAMainFrmImportMode::CheckStep()
{
    // Must precede CheckAndReviewLog, which compares the previous step with the current one to
    // decide whether to ask.
    SetStep(1);
    ModelSelectFrame->hide();
    ModelSelectFrame->SetCompareObject(nullptr);
    // No busy bracket here, because the log window and its questions run inside. The reading and
    // ModelsStep open their own, and a source lost while the user reads the log is handled at
    // once.
    RunStep(
        [this] {
            if (CheckAndReviewLog())
                ModelsStep();
        },
        [this] { SourcesStep(); }, false);
}

void TZAMainFrmImportMode::ModelsStep()
{
    RunStep(
        [this] {
            ModelSelectFrame->hide();
            // The list lets go of the old comparison before ClearData and CompareModels replace
            // the data behind it.
            ModelSelectFrame->SetCompareObject(nullptr);
            SetStep(2);
            Engine->ClearData();
            DiffOptionsFrame->hide();
            SyncResultFrame->hide();
            ImportEngine()->CompareModels();
            ModelSelectFrame->SetCompareObject(ImportEngine()->ModelsCompare);
            ModelSelectFrame->show();
        },
        [this] { SourcesStep(); });
}

void TZAMainFrmImportMode::CompareStep()
{
    // Pressing the button again while the step is active must not start a second comparison.
    if (CurrentStep == 3)
        return;
    bool compared = false;
    try {
        compared = RunStep(
            [this] {
                // Collected before the comparison, because the seCompared handler shows these
                // names and also takes the compare object away from the model list.
                ModelSelectFrame->CollectSelectedModelNames(SelectedModelNames);
                SetStep(3);
                // One comparison per model selection: a new tick enables the step again.
                auto disable = qScopeGuard([this] { StepAt(3)->Disable(); });
                ImportEngine()->CompareVehicles();
            },
            [this] { ModelsStep(); });
    } catch (const ENUXOError &e) {
        // Data errors are explained by the log; then the user chooses models again, except in
        // debug mode, where the screen stays as it is. Other errors go to the caller.
        if (e.Code() != nuxoerr::DataErrors)
            throw;
        ShowLogIfAny();
        if (!PluginShared().DebugMode)
            ModelsStep();
        return;
    }
    // A halt has already been dealt with by RunStep, through ModelsStep or SourceLost, so there is
    // no result to show.
    if (!compared)
        return;
    // Nothing to store when every vehicle is equal.
    const TCompareResultBrowser *result = ImportEngine()->ResultBrowser.get();
    // With 12 vehicles of which 12 are equal the store step is switched off; with 11 equal it
    // stays on. An empty result, 0 of 0, switches it off as well.
    if (result && result->EqualCount == result->Total)
        StepAt(4)->Disable();
    DiffOptionsFrame->ShowResult();
}

void TZAMainFrmImportMode::StoreStep()
{
    if (CurrentStep == 4)
        return;
    QString failure;
    try {
        RunStep(
            [this] {
                SetStep(4);
                // The comparison is out of date once storing begins, so it cannot be started from
                // here.
                StepAt(3)->Disable();
                ImportEngine()->StoreDifferences();
                StepAt(4)->Disable();
                SyncResultFrame->SyncResLbl->setText(StepText(1100144));
            },
            [this] { ModelsStep(); });
        // Also reached after a halt: RunStep has then already led the user back. Only real
        // failures get past this line.
        return;
    } catch (const ::Exception &e) {
        failure = e.Message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // What was stored before the failure stays stored; the user sees why the rest was not.
    const QString text = FormatArgs(StepText(1100143), {failure});
    AppMessageDlg(text, mtError, mbOK);
    SyncResultFrame->SyncResLbl->setText(text);
    ModelsStep();
}

void TZAMainFrmImportMode::ModelSelectionChanged(int count)
{
    // The engine state follows the ticks: none gives state 1 with the compare step off, three
    // ticks give state 2 with it on.
    if (count <= 0) {
        Engine->SetState(1);
        StepAt(3)->Disable();
    } else {
        StepAt(3)->Enable();
        Engine->SetState(2);
    }
}

// ---- price-list generation ------------------------------------------------------------------

void TZAMainFrmPLGMode::Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo)
{
    AddFirstSteps(true);
    AddStep({5, QStringLiteral("Generálás"), 1101244, [this] { GenerateStep(); }});
    SourceFrame = CreateSourceFrame("dsSource", -1, true);
    SourceFrame->NotifyKind();
    // This mode writes no target source, so the settings frame takes the right side where the
    // other modes place their target.
    SettingsFrame = CreateFrame<TPLGSettingFrm>(MainForm->Body());
    SettingsFrame->setObjectName(QStringLiteral("settings"));
    SettingsFrame->SetJobEngine(PLGEngine());
    SettingsFrame->PLGNamePnl->setText(StepText(1101243));
    SettingsFrame->OnTemplateOpened = [this] { TemplateOpened(); };
    MainForm->PlaceSideFrame(SettingsFrame, false);
    TypeSelectFrame = CreateFrame<TZAModelTypeSelectFrm>(MainForm->WorkArea());
    TypeSelectFrame->SetJobEngine(PLGEngine());
    TypeSelectFrame->OnSelectionChanged = [this](int count) { TypeSelectionChanged(count); };
    PlaceInWorkArea(MainForm->WorkArea(), TypeSelectFrame);
    SetStep(0);
    CheckImageIndex = 5;
    SourceFrame->AdoptSource(std::move(excelEngine), std::move(excelInfo));
}

void TZAMainFrmPLGMode::EngineStateChanged(TNUXOEngine *, int state)
{
    switch (state) {
    case seReset:
        if (SourceFrame)
            SourceFrame->CloseSource();
        if (TypeSelectFrame)
            TypeSelectFrame->hide();
        SetStep(0);
        StepAt(1)->Disable();
        break;
    case sePLGReady:
        if (SidesHaveData(nullptr))
            ModelsStep();
        else
            StepAt(1)->Enable();
        break;
    case seDetached:
        SetStep(0);
        if (TypeSelectFrame)
            TypeSelectFrame->hide();
        break;
    case seTemplateSet:
        // A template alone is not enough. This and TypeSelectionChanged each test the other
        // condition, so the template and the types can be chosen in either order.
        if (TypeSelectFrame && TypeSelectFrame->GetSelectionCount() > 0)
            StepAt(3)->Enable();
        break;
    case seTemplateRemoved:
        StepAt(3)->Disable();
        break;
    default:
        break;
    }
}

void TZAMainFrmPLGMode::SourceLost(TDataSourceEngine *source)
{
    TDataSourceEngine *lost = source ? source : LostSource;
    AskLostSource(lost);
    if (SourceFrame && SourceFrame->Engine() == source)
        SourceFrame->CloseSource();
    TZAMainFrmMode::SourceLost(source);
}

void TZAMainFrmPLGMode::SourceKindChanged(TDataSourceFrm *frame, int)
{
    if (frame && frame == SourceFrame)
        SourceFrame->SetCaption(StepText(1101242));
}

void TZAMainFrmPLGMode::SourcesStep()
{
    ResetSources(nullptr);
}

void TZAMainFrmPLGMode::CheckStep()
{
    SetStep(1);
    TypeSelectFrame->hide();
    RunStep(
        [this] {
            if (CheckAndReviewLog())
                ModelsStep();
        },
        [this] { SourcesStep(); }, false);
}

void TZAMainFrmPLGMode::ModelsStep()
{
    // The log is shown only after the busy bracket has closed, and only when the reading was not
    // halted.
    const bool read = RunStep(
        [this] {
            TypeSelectFrame->hide();
            SetStep(2);
            Engine->ClearData();
            TypeSelectFrame->SetModels(PLGEngine()->GetModels());
            TypeSelectFrame->ClearModelSelection();
            TypeSelectFrame->show();
        },
        [this] { SourcesStep(); });
    if (read)
        ShowLogIfAny();
}

void TZAMainFrmPLGMode::GenerateStep()
{
    SetStep(3);
    // Emptied first, so that a failed or halted run leaves no name of an earlier workbook behind.
    LastPriceList.clear();
    // The model and type lists are read again for the next price list, also when this one
    // failed.
    const auto readAgain = [this] {
        if (!PluginShared().DebugMode)
            ModelsStep();
    };
    try {
        RunStep([this] { LastPriceList = PLGEngine()->GeneratePriceList(); }, {});
    } catch (const ENUXOError &e) {
        // A missing template and data errors are reported here and count as handled; the lists are
        // then read again below.
        if (e.Code() == nuxoerr::NoTemplate) {
            AppMessageDlg(FormatArgs(StepText(1101257), {e.Message()}), mtError, mbOK);
        } else if (e.Code() == nuxoerr::DataErrors) {
            ShowLogIfAny();
        } else {
            // A throw from this handler does not enter the catch-all beside it, so the lists are
            // read again just once before the error goes on.
            readAgain();
            throw;
        }
    } catch (...) {
        readAgain();
        throw;
    }
    readAgain();
}

void TZAMainFrmPLGMode::TypeSelectionChanged(int count)
{
    if (SettingsFrame)
        SettingsFrame->SetTypeCount(count);
    // Two ticked types without a template keep the button off until seTemplateSet arrives.
    if (count > 0 && PLGEngine()->Template)
        StepAt(3)->Enable();
    else
        StepAt(3)->Disable();
}

void TZAMainFrmPLGMode::TemplateOpened()
{
    if (TypeSelectFrame)
        TypeSelectFrame->FillTypes();
}

// ---- export ------------------------------------------------------------------------------------

void TZAMainFrmExportMode::Build(TSourceEnginePtr excelEngine, TSourceInfoPtr excelInfo)
{
    AddFirstSteps(false);
    // Without a models step this gets index 2, although its image is number 4.
    AddStep({4, QStringLiteral("Exportálás"), 1101304, [this] { ExportStep(); }});
    TargetFrame = CreateSides(srExportSource, srExportTarget);
    SummaryWindow = CreateFrame<TExportSumFrm>(MainForm->WorkArea());
    PlaceInWorkArea(MainForm->WorkArea(), SummaryWindow);
    SetStep(0);
    SourceFrame->AdoptSource(std::move(excelEngine), std::move(excelInfo));
}

void TZAMainFrmExportMode::EngineStateChanged(TNUXOEngine *, int state)
{
    switch (state) {
    case seReset:
        CloseSides(TargetFrame);
        if (SummaryWindow)
            SummaryWindow->hide();
        break;
    case seReady:
        if (SidesHaveData(TargetFrame)) {
            // When both sides are read, the export is offered without a press on the check button;
            // the check step remains available for a new reading.
            SetStep(1);
            StepAt(2)->Enable();
        } else {
            StepAt(1)->Enable();
        }
        break;
    case seDetached:
        SetStep(0);
        StepAt(1)->Disable();
        if (SummaryWindow)
            SummaryWindow->hide();
        break;
    default:
        break;
    }
}

void TZAMainFrmExportMode::SourceKindChanged(TDataSourceFrm *, int)
{
    if (SourceFrame)
        SourceFrame->SetCaption(StepText(1100120));
    if (TargetFrame)
        TargetFrame->SetCaption(StepText(1100121));
}

void TZAMainFrmExportMode::SourcesStep()
{
    ResetSources(TargetFrame);
}

void TZAMainFrmExportMode::CheckStep()
{
    SetStep(1);
    SummaryWindow->hide();
    RunStep(
        [this] {
            // A halted reading leaves the summary hidden. A declined check does not get here: its
            // halt passes to the outer RunStep, which runs SourcesStep.
            if (!CheckAndReviewLog())
                return;
            SummaryWindow->show();
            StepAt(2)->Enable();
        },
        [this] { SourcesStep(); }, false);
}

void TZAMainFrmExportMode::ExportStep()
{
    // A cancelled export goes back to the check step and keeps both sources, whereas a cancel in
    // the check returns to the sources.
    RunStep([this] { ExportEngine()->Export(); }, [this] { SetStep(1); });
}

} // namespace nuxo
