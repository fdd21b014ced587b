/*
 * Runs the plug-in's main window, which hosts one mode at a time. SwitchMode takes an open source
 * out of the old mode, destroys that mode, and has the new one initialise and build itself around
 * the source. A mode owns its steps, each with a button on the shared steps panel, and SetStep
 * decides which of them can be pressed. Long work is bracketed by BeginBusy and EndBusy around one
 * progress indicator, whose texts are looked up here by message code. The window registers itself
 * in PluginShared, where other windows find it.
 */
#include "plugins/pricelist/ui/nuxomainfrm.h"

#include "base/langtext.h"
#include "controls/zsysmenu.h"
#include "plugins/pricelist/ui/nuxouitext.h"
#include "controls/zmessagedlg.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/ademessages.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/adeui/adedebugview.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxodebugfrm.h"
#include "plugins/pricelist/ui/nuxooptionsfrm.h"
#include "plugins/pricelist/ui/nuxovartreefrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuxo {

namespace {

// The step pictures, 128 by 64: a numbered tile per step; 6 marks a price-list check that
// logged data errors.
QPixmap StepPicture(int index)
{
    static const QColor colours[] = {QColor(70, 120, 190), QColor(70, 160, 90),  QColor(200, 150, 40),
                                     QColor(140, 90, 170), QColor(60, 150, 160), QColor(60, 140, 60),
                                     QColor(200, 60, 50)};
    QPixmap pixmap(128, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour index is held to 0 to 6, the seven entries of the table, so an index outside
    // still gets a tile.
    p.setBrush(colours[qBound(0, index, 6)]);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(24, 4, 80, 56), 10, 10);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    // The numbers count from one: index 0 shows 1 and index 5 shows 6, while index 6 shows the
    // exclamation mark.
    p.drawText(QRectF(24, 4, 80, 56), Qt::AlignCenter, index == 6 ? QStringLiteral("!") : QString::number(index + 1));
    return pixmap;
}

} // namespace

// ---- steps

TZAMainFrmStep::~TZAMainFrmStep()
{
    // The panel is the button's parent, but the step deletes the button itself, so the panel is
    // free for the next mode's buttons. A step therefore has to be destroyed before its panel.
    delete Button;
}

void TZAMainFrmStep::AttachButton(QToolButton *button)
{
    Button = button;
    Button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The pictures are drawn 128 by 64; shown smaller so that they fit the 125-pixel button.
    Button->setIconSize(QSize(108, 54));
    Button->setText(GetLangText(Details.LanguageID, Details.Caption, true));
    Button->setCheckable(true);
    Button->setAutoRaise(true);
    // A new step cannot be pressed until SetStep reaches it.
    Button->setEnabled(false);
    SetImageIndex(Details.ImageIndex);
    // The handler holds the step itself. The connection ends with the button, which the step
    // deletes in its destructor, so no click can reach a step that is gone.
    QObject::connect(Button, &QToolButton::clicked, Button, [this] { Execute(); });
}

void TZAMainFrmStep::Execute()
{
    if (Details.OnExecute)
        Details.OnExecute();
}

void TZAMainFrmStep::Enable()
{
    Button->setEnabled(true);
}

void TZAMainFrmStep::Disable()
{
    Button->setEnabled(false);
    Button->setChecked(false);
}

void TZAMainFrmStep::Hide()
{
    Button->hide();
}

void TZAMainFrmStep::SetImageIndex(int index)
{
    Details.ImageIndex = index;
    // Before AttachButton there is no button yet; the index waits in Details, and AttachButton
    // calls this again to draw it.
    if (Button)
        Button->setIcon(QIcon(StepPicture(index)));
}

// ---- modes

TZAMainFrmMode::TZAMainFrmMode(TZAMainFrm *mainForm, QWidget *stepsPanel)
    : MainForm(mainForm), StepsPanel(stepsPanel)
{
}

TZAMainFrmMode::~TZAMainFrmMode()
{
    // The frames first (they close their sources), then the buttons, then the engine.
    FreeFrames();
    Steps.clear();
    Engine.reset();
}

void TZAMainFrmMode::AddStep(const TStepDetails &details)
{
    auto step = std::make_unique<TZAMainFrmStep>(details);
    auto *button = new QToolButton(StepsPanel);
    button->setObjectName(QStringLiteral("Step%1Btn").arg(Steps.size()));
    // Each step is 133 pixels further right, 125 for the button and 8 for the gap: step 0 starts
    // at 8, step 1 at 141, step 2 at 274. The count is read before the step is added below.
    button->setGeometry(133 * int(Steps.size()) + 8, 8, 125, 92);
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    step->AttachButton(button);
    // A child added to a panel that is already visible stays hidden until it is shown.
    button->show();
    Steps.push_back(std::move(step));
}

TZAMainFrmStep *TZAMainFrmMode::StepAt(int index) const
{
    return index >= 0 && index < int(Steps.size()) ? Steps[size_t(index)].get() : nullptr;
}

void TZAMainFrmMode::SetStep(int index)
{
    if (Steps.empty())
        return;
    // An index out of range is moved to the nearest step, so the callers need not check it.
    index = qBound(0, index, int(Steps.size()) - 1);
    // Going back locks what lies ahead: from step 3 to step 1 of five, steps 4, 3 and 2 are
    // disabled and 0 and 1 stay enabled. Going forward skips this, and the next loop enables every
    // step up to the new one, including any jumped over.
    if (index < CurrentStep)
        for (int i = int(Steps.size()) - 1; i > index; --i)
            Steps[size_t(i)]->Disable();
    for (int i = 0; i <= index; ++i)
        Steps[size_t(i)]->Enable();
    PreviousStep = CurrentStep;
    CurrentStep = index;
    // A click has already toggled the checkable button by itself, so the checks are set again to
    // leave just the current step checked.
    for (size_t i = 0; i < Steps.size(); ++i)
        Steps[i]->Button->setChecked(int(i) == index);
}

// Calls may be nested: two begins and two ends show the form at the first begin and hide it at the
// last end. The count goes up before the indicator is looked at, so it stays right without one.
void TZAMainFrmMode::BeginBusy()
{
    if (++BusyCount == 1 && MainForm->Progress())
        MainForm->Progress()->ShowForm();
}

void TZAMainFrmMode::EndBusy()
{
    // An end without a begin leaves the count at zero, so a later begin still shows the form.
    if (BusyCount > 0 && --BusyCount == 0 && MainForm->Progress())
        MainForm->Progress()->HideForm();
}

// ---- window

TZAMainFrm::TZAMainFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZAMainFrm"));
    setWindowTitle(UiText(1100000, "Új jármű árlista betöltés"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The log window's correcting mode hides and shows the main window through this pointer.
    PluginShared().MainWindow = this;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("BodyPnl"));
    auto *body = new QHBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    m_cmdPanelHolder = new QWidget(m_body);
    m_cmdPanelHolder->setObjectName(QStringLiteral("CmdPanelHolder"));
    body->addWidget(m_cmdPanelHolder, 1);
    v->addWidget(m_body, 1);
    m_stepsPnl = new QFrame(this);
    m_stepsPnl->setObjectName(QStringLiteral("StepsPnl"));
    m_stepsPnl->setFixedHeight(116);
    v->addWidget(m_stepsPnl);
    m_footPnl = new QFrame(this);
    m_footPnl->setObjectName(QStringLiteral("FootPnl"));
    m_footPnl->setFrameShape(QFrame::StyledPanel);
    m_footPnl->setFixedHeight(38);
    m_footPnl->installEventFilter(this);
    auto *foot = new QHBoxLayout(m_footPnl);
    foot->setContentsMargins(4, 2, 4, 2);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    static const struct
    {
        const char *name;
        int id;
        const char *text;
    } modes[] = {{"ImportModeBtn", 1101216, "Importálás"},
                 {"PLGModeBtn", 1101217, "Árlista készítés"},
                 {"ExportModeBtn", 1101304, "Exportálás"}};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(m_footPnl);
        b->setObjectName(QString::fromLatin1(modes[i].name));
        b->setText(UiText(modes[i].id, modes[i].text));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setMinimumWidth(110);
        // The group ids are the mode kinds 1 to 3, one more than the index in the table;
        // SwitchMode and ModeButton count in the same way.
        group->addButton(b, i + 1);
        foot->addWidget(b);
        m_modeButtons[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { SwitchMode(i + 1); });
    }
    m_modeButtons[0]->setChecked(true);
    foot->addStretch(1);
    auto *options = new QToolButton(m_footPnl);
    options->setObjectName(QStringLiteral("OptionsBtn"));
    options->setText(UiText(1100004, "Beállítások"));
    options->setMinimumWidth(100);
    connect(options, &QToolButton::clicked, this, [this] { ShowOptions(); });
    foot->addWidget(options);
    auto *exit = new QToolButton(m_footPnl);
    exit->setObjectName(QStringLiteral("ExitBtn"));
    exit->setText(UiText(1100005, "Kilépés"));
    exit->setMinimumWidth(100);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    foot->addWidget(exit);
    v->addWidget(m_footPnl);

    m_progress = new ade::TADEProgressIndicator(this);
    m_progress->AutoShowForm = false;
    m_progress->ShowDelay = 1;
    m_progress->SetVisibleLevels(3);
    m_progress->CancelAllowed = true;
    m_progress->FormCaption = UiText(1101263, "Kérem várjon, a művelet folyamatban...");
    m_progress->CancelCaption = {1101264, QStringLiteral("Mégsem")};
    m_progress->CancelMessage = {1101265, QStringLiteral("Kérem várjon, a művelet leállítása folyamatban.")};
    m_progress->CancelQuestion = {1101266, QStringLiteral("Biztosan megszakítja a műveletet?")};
    m_progress->OnQueryOperation = [](QObject *, ade::TADGUIMessage &m, const QString &text) {
        return ProgressQueryOperation(m, text);
    };
    m_progress->OnQueryDetails = [](QObject *, ade::TADGUIMessage &m, const QString &text) {
        return ProgressQueryDetails(m, text);
    };
    m_debugFrame = new ade::TADEDebugFrame(this);
    m_varTree = new TZAVarTreeFrm(this);
    // The debug window is given the debug frame, the progress indicator and the variable tree, so
    // those three have to exist first.
    m_debugOptions = new TZADebugFrm(this, m_debugFrame, m_progress, m_varTree);
    // The window menu's two entries have nothing behind them.
    m_sysPopup = new QMenu(this);
    m_sysPopup->setObjectName(QStringLiteral("SysPopup"));
    m_sysPopup->addAction(GetLangText(9655001, QStringLiteral("&Hibajelentés...")));
    m_sysPopup->addAction(GetLangText(1004701, QStringLiteral("&Rendszerinformáció...")));
    m_sysMenu = new TZSysMenu(this);
    m_sysMenu->SetMenu(m_sysPopup);

    // The options are loaded and passed to LangComm before the first mode is created, so that mode
    // starts with them in place.
    GlobalOptions().Load();
    LangComm().SetOptions(&GlobalOptions());
    SwitchMode(1);
    // Coming back from the office (or any other program) asks whether the sources are still there.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ZFormActivate();
    });
    resize(1024, 640);
    FinishCreate();
}

TZAMainFrm::~TZAMainFrm()
{
    GlobalOptions().Save();
    // The steps delete their buttons themselves, so the mode has to go while the steps panel still
    // exists.
    m_mode.reset();
    // The pointer is cleared just when it is still this window's, so that one registered by
    // another window is left alone.
    if (PluginShared().MainWindow == this)
        PluginShared().MainWindow = nullptr;
}

QToolButton *TZAMainFrm::ModeButton(int kind) const
{
    return kind >= 1 && kind <= 3 ? m_modeButtons[kind - 1] : nullptr;
}

void TZAMainFrm::SwitchMode(int kind)
{
    // A kind outside 1 to 3 is ignored, and so is the mode already running, whose steps and source
    // would otherwise be thrown away by a second click on its button.
    if (kind < 1 || kind > 3 || (m_mode && m_mode->ModeKind() == kind))
        return;
    for (QToolButton *b : m_modeButtons)
        b->setEnabled(false);
    setEnabled(false);
    // Lets the disabled state be painted before the work starts, and clicks already waiting meet a
    // disabled window.
    QApplication::processEvents();
    // The guard enables the window again on each way out, also when an exception leaves the
    // function.
    auto enable = qScopeGuard([this] {
        for (QToolButton *b : m_modeButtons)
            b->setEnabled(true);
        setEnabled(true);
    });
    // An open workbook, with its office connection and its data, goes on to the new mode.
    TSourceEnginePtr engine;
    TSourceInfoPtr info;
    if (m_mode) {
        // The source has to be taken out before the reset, because the mode's destructor resets
        // its engine. The old mode also has to be gone before the new one is made, as both place
        // their buttons at the same spots of the steps panel.
        m_mode->HandOverExcelSource(engine, info);
        m_mode.reset();
    }
    switch (kind) {
    case 1:
        m_mode = std::make_unique<TZAMainFrmImportMode>(this, m_stepsPnl);
        break;
    case 2:
        m_mode = std::make_unique<TZAMainFrmPLGMode>(this, m_stepsPnl);
        break;
    default:
        m_mode = std::make_unique<TZAMainFrmExportMode>(this, m_stepsPnl);
        break;
    }
    m_mode->Init();
    m_modeButtons[kind - 1]->setChecked(true);
    try {
        // At the first switch there is no old mode, so both pointers arrive empty.
        m_mode->Build(std::move(engine), std::move(info));
    } catch (const ::Exception &e) {
        // The mode stands; only the source that failed to open stays closed.
        AppMessageDlg(e.Message(), mtError, mbOK);
    }
}

// The cast relies on the horizontal layout the constructor gave the body. Left frames go in at the
// front and right ones at the end, so on either side a later frame stands further out.
void TZAMainFrm::PlaceSideFrame(QWidget *frame, bool left)
{
    auto *row = static_cast<QHBoxLayout *>(m_body->layout());
    if (left)
        row->insertWidget(0, frame);
    else
        row->addWidget(frame);
}

void TZAMainFrm::ZFormActivate()
{
    // Called on showing and on every activation of the program, which may come when no mode or no
    // open source exists.
    if (m_mode && m_mode->Engine)
        m_mode->CheckSources();
}

void TZAMainFrm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    ZFormActivate();
}

// Finds the operation's text by the message code; several codes share one text, as 0x11100001 and
// 0x11100032 both give 1100098. A code not in the table keeps the text that was passed in.
QString TZAMainFrm::ProgressQueryOperation(const ade::TADGUIMessage &m, const QString &text)
{
    static const struct
    {
        quint32 code;
        int id;
    } operations[] = {{0x0F000001, 1100096}, {0x0F000002, 1100102}, {0x11100000, 1100108}, {0x11100001, 1100098},
                      {0x11100002, 1100104}, {0x11100003, 1100105}, {0x11100004, 1100107}, {0x11100005, 1100108},
                      {0x11100006, 1101248}, {0x1110000A, 1100110}, {0x1110000B, 1100112}, {0x1110000C, 1100116},
                      {0x1110000D, 1100099}, {0x11100032, 1100098}, {0x11100033, 1100115}, {0x1110003D, 1101245},
                      {0x11100046, 1101304}, {0xF0010003, 1100098}, {0xF0010004, 1100098}, {0xF0010005, 1100099},
                      {0xF0010006, 1100099}, {0xF0010008, 1100101}};
    for (const auto &op : operations)
        if (op.code == m.Kind)
            return StepText(op.id);
    return text;
}

QString TZAMainFrm::ProgressQueryDetails(const ade::TADGUIMessage &m, const QString &text)
{
    // An attached object decides the details, and the step value below counts just for messages
    // without one. A compare object with Sides 1 is named after side 1, with Sides 2 after side 2,
    // and a Variant after side 1; other results go on to the plain object test.
    if (m.Details.Obj) {
        if (auto *compare = dynamic_cast<ade::TADCompareObject *>(m.Details.Obj)) {
            // A side without an object gives an empty name instead of a null access.
            auto name = [compare](int side) { return compare->Obj(side) ? compare->Obj(side)->ObjectName() : QString(); };
            if (compare->Sides() == 1)
                return FormatArgs(StepText(1101252), {name(1)});
            if (compare->Sides() == 2)
                return FormatArgs(StepText(1101251), {name(2)});
            if (compare->Result() == ade::cmp::Variant)
                return FormatArgs(StepText(1101253), {name(1)});
        }
        if (auto *obj = dynamic_cast<ade::TADObject *>(m.Details.Obj))
            return obj->ObjectName();
        return text;
    }
    const int step = m.Details.Value;
    // The same step can read differently under another operation: step 0x11100001 gives text
    // 1100095 with the message's own text filled in under 0x11100000, but plain 1100098 under
    // 0x11100032. A pair not listed keeps the passed text.
    switch (m.Kind) {
    case 0x11100000:
        if (step == 0x11100001)
            return FormatArgs(StepText(1100095), {m.Details.Text});
        if (step == 0x11100005)
            return StepText(1100096);
        break;
    case 0x11100001:
    case 0x11100033:
        return m.Details.Text2;
    case 0x11100006:
        if (step == 0x11100006)
            return FormatArgs(StepText(1101249), {m.Details.Text});
        break;
    case 0x1110000A:
        if (step == 0x1110000B)
            return StepText(1100110);
        if (step == 0x1110000C)
            return StepText(1100116);
        if (step == 0x1110000D)
            return StepText(1100099);
        break;
    case 0x11100032:
        if (step == 0x11100001)
            return StepText(1100098);
        if (step == 0x11100033)
            return StepText(1100115);
        break;
    default:
        break;
    }
    return text;
}

void TZAMainFrm::ShowOptions()
{
    // The window edits a copy, so cancelling leaves the global options untouched. After OK the
    // copy is assigned back and saved at once, without waiting for the main window to close.
    TZAOptions copy;
    GlobalOptions().AssignTo(copy);
    TZAOptionsFrm window(this);
    window.SetOptions(&copy);
    if (window.exec() == QDialog::Accepted) {
        copy.AssignTo(GlobalOptions());
        GlobalOptions().Save();
    }
}

void TZAMainFrm::ShowDebugOptions()
{
    m_debugOptions->show();
    m_debugOptions->raise();
}

bool TZAMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the foot panel itself opens the debug options; the event stops here.
    if (watched == m_footPnl && event->type() == QEvent::MouseButtonDblClick) {
        ShowDebugOptions();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void ShowPriceListPlugin()
{
    // The window lives on the stack for the length of the modal run; its destructor then saves the
    // options and takes the window out of PluginShared.
    TZAMainFrm window(QApplication::activeWindow());
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace nuxo
