/*
 * Connects components to the messages of a data space and shows running actions in a progress
 * window. A holder makes or drops a space and moves its linked components over through Attach,
 * which joins each component's post office to that of the space. The indicator is such a
 * component: a begin message opens a panel, steps advance it and an end closes it. A cancel is
 * only a flag handed back to the sender in its next step message, so an action can be stopped only
 * while it keeps sending steps.
 */
#include "plugins/pricelist/adeui/adecomponents.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace ade {

namespace {
constexpr int FormWidth = 380, FormBaseHeight = 73, PanelHeight = 41;

void PumpEvents()
{
    // The progress is the one place that lets input in while an action runs: the cancel
    // button must be pressable and the window must repaint.
    QCoreApplication::processEvents();
}
} // namespace

QString TADECaption::Text() const
{
    // Id 0 stands for a caption without a translation; the default is then shown as it is.
    return LanguageID ? GetLangText(LanguageID, DefCaption) : DefCaption;
}

// ---- data-space holder ------------------------------------------------------------------------

TADEDataSpace::TADEDataSpace(QObject *parent) : QObject(parent) {}

TADEDataSpace::~TADEDataSpace()
{
    // SetADEDataSpace takes the component out of m_linked, so the loop must walk a copy.
    const QList<TADEComponent *> linked = m_linked;
    for (TADEComponent *c : linked)
        c->SetADEDataSpace(nullptr);
    SetActive(false);
}

void TADEDataSpace::SetActive(bool active)
{
    // The new space is made before the old one is touched, so a CreateDataSpace that answers null
    // leaves the holder as it was. Activating an active holder replaces its space.
    TActiveDataSpace *space = active ? CreateDataSpace() : nullptr;
    if (active && !space)
        return;
    // The linked components leave the old space before it goes.
    for (TADEComponent *c : std::as_const(m_linked))
        c->Attach(nullptr);
    // A space the holder does not own is dropped but not deleted.
    if (m_own)
        delete m_space;
    m_space = space;
    m_own = space != nullptr;
    m_active = space != nullptr;
    for (TADEComponent *c : std::as_const(m_linked))
        c->Attach(m_space);
}

void TADEDataSpace::SetAutoCreate(bool on)
{
    m_autoCreate = on;
    SetActive(on);
}

void TADEDataSpace::SetOwnDataSpace(bool own)
{
    // The space is deleted while m_own is still set; clearing the flag first would make SetActive
    // forget the space without deleting it.
    if (!own && m_own && m_active)
        SetActive(false);
    m_own = own;
}

// ---- listening components ---------------------------------------------------------------------

TADEComponent::TADEComponent(QObject *parent)
    : QObject(parent), m_office(std::make_unique<TADPostOffice>(&m_root, [this](TADMessage &m) { ReceiveMessage(m); }))
{
}

TADEComponent::~TADEComponent()
{
    // The DataSpaceChanged calls made from here reach this class's empty version, because the
    // derived part is already destroyed.
    SetADEDataSpace(nullptr);
    SetActiveDataSpace(nullptr);
    // The office goes without reaching this object's handler any more.
    m_office->SetHandler({});
}

void TADEComponent::Attach(TActiveDataSpace *space)
{
    // Detaching needs the old space alive, which is why a holder attaches its components to null
    // before it deletes the space.
    if (m_space)
        m_office->Detach(m_space->PostOffice());
    m_space = space;
    if (m_space)
        m_office->Attach(m_space->PostOffice());
    DataSpaceChanged();
}

void TADEComponent::SetActiveDataSpace(TActiveDataSpace *space)
{
    // A space given directly ends the link to the holder, whose next activation would otherwise
    // replace it.
    if (m_holder) {
        m_holder->m_linked.removeOne(this);
        m_holder = nullptr;
    }
    Attach(space);
}

void TADEComponent::SetADEDataSpace(TADEDataSpace *holder)
{
    if (m_holder)
        m_holder->m_linked.removeOne(this);
    // Leaving the list before joining it again keeps one entry per component even when the same
    // holder is set twice. DataSpaceChanged runs inside Attach, while ADEDataSpace still answers
    // null.
    m_holder = nullptr;
    Attach(holder ? holder->DataSpace() : nullptr);
    m_holder = holder;
    if (holder)
        holder->m_linked.append(this);
}

// ---- progress panels --------------------------------------------------------------------------

TADEProgressPanel::TADEProgressPanel(TADEProgressIndicator *indicator, QWidget *parent, quint32 kind, int actionID)
    : QFrame(parent), m_indicator(indicator), m_kind(kind), m_actionID(actionID)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    const int width = parent ? parent->width() - 2 : FormWidth - 2;
    int top = 0;
    // A new panel goes below the lowest one: the first at 0, the second at 41. The panel itself is
    // not in m_panels yet, since OpenLevel appends it after construction.
    for (const TADEProgressPanel *other : indicator->m_panels)
        top = std::max(top, other->y() + other->height());
    setGeometry(1, top, width, PanelHeight);
    m_operation = new QLabel(QStringLiteral("<operation>"), this);
    QFont bold = m_operation->font();
    bold.setBold(true);
    m_operation->setFont(bold);
    m_operation->setGeometry(8, 1, 340, 13);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(8, 16, width - 16, 11);
    m_bar->setValue(0);
    m_details = new QLabel(QStringLiteral("<details>"), this);
    m_details->setGeometry(8, 27, 340, 12);
    show();
}

void TADEProgressPanel::SetMax(int count)
{
    m_count = count;
    // With a maximum of 0 Qt draws a busy bar instead of a share done; negative counts end up
    // there too.
    m_bar->setMaximum(std::max(count, 0));
}

bool TADEProgressPanel::HandleMessage(TADGUIMessage &m)
{
    if (m.Kind != m_kind || m.ActionID != m_actionID)
        return false;
    QObject *owner = m_indicator->m_owner;
    switch (m.Code) {
    case msg::ACTION_BEGIN:
        SetMax(m.Details.Value);
        if (m_indicator->OnQueryOperation)
            m_operation->setText(m_indicator->OnQueryOperation(owner, m, m.Details.Text));
        return true;
    case msg::ACTION_SIZE:
        SetMax(m.Details.Value);
        return true;
    case msg::ACTION_NEXT:
        // Steps beyond the announced size leave the bar full.
        m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
        if (m_indicator->OnQueryDetails)
            m_details->setText(m_indicator->OnQueryDetails(owner, m, m.Details.Text));
        return true;
    case msg::ACTION_END:
        m_bar->setValue(m_bar->maximum());
        return true;
    default:
        return false;
    }
}

// ---- the progress indicator -------------------------------------------------------------------

TADEProgressIndicator::TADEProgressIndicator(QWidget *owner) : TADEComponent(owner), m_owner(owner)
{
    m_form = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    m_form->setObjectName(QStringLiteral("ProgressForm"));
    m_form->setWindowTitle(FormCaption);
    m_form->resize(FormWidth, FormBaseHeight);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_form);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    m_form->installEventFilter(this);
    m_delay.setSingleShot(true);
    QObject::connect(&m_delay, &QTimer::timeout, this, [this] { ShowForm(); });
    Relayout();
}

TADEProgressIndicator::~TADEProgressIndicator()
{
    m_delay.stop();
    FreePanels();
    if (m_owner)
        m_owner->setEnabled(true);
    m_form->hide();
    m_form->deleteLater();
}

bool TADEProgressIndicator::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps m_formVisible right when the window is hidden by some other way than HideForm, such as
    // its own close.
    if (watched == m_form && event->type() == QEvent::Hide)
        m_formVisible = false;
    return TADEComponent::eventFilter(watched, event);
}

void TADEProgressIndicator::Relayout()
{
    const int height = m_form->height();
    // The button sits 64 above the bottom edge: at 9 in the bare form of 73, at 91 in a form of
    // 155, just under two panels that end at 82.
    m_cancel->setGeometry(8, height - (FormBaseHeight - 9), m_form->width() - 16, 28);
}

void TADEProgressIndicator::ReceiveMessage(TADMessage &message)
{
    auto *m = dynamic_cast<TADGUIMessage *>(&message);
    if (!m || CodeKind(m->Code) != msg::KindGui)
        return;
    TADEProgressPanel *panel = nullptr;
    if (!m_overflow.contains(qMakePair(m->Kind, m->ActionID))) {
        // Newest first, so that among nested actions with the same kind and number the innermost
        // panel takes the message.
        for (int i = int(m_panels.size()) - 1; i >= 0; --i)
            if (m_panels[i]->HandleMessage(*m)) {
                panel = m_panels[i];
                break;
            }
    }
    switch (m->Code) {
    case msg::ACTION_BEGIN:
        // Every begin is a level of its own, even one of the kind and number of an open one.
        OpenLevel(*m);
        SetActive(true);
        PumpEvents();
        break;
    case msg::ACTION_NEXT:
        // Pending events run first, so a cancel clicked during this step is already seen by the
        // test below.
        PumpEvents();
        if (m_cancelRequested) {
            m->Details.Halt = true;
            m->Details.HaltCode = m_haltCode;
            m_cancelRequested = false;
            if (OnHalt)
                OnHalt();
        }
        break;
    case msg::ACTION_END:
        if (panel)
            ClosePanel(panel);
        if (AutoShowForm && m_panels.isEmpty())
            SetActive(false);
        PumpEvents();
        break;
    default:
        break;
    }
}

void TADEProgressIndicator::OpenLevel(TADGUIMessage &m)
{
    // With the default of 2 levels a third nested begin gets no panel; only its kind and number
    // are noted.
    if (m_panels.size() < m_visibleLevels) {
        auto *panel = new TADEProgressPanel(this, m_form, m.Kind, m.ActionID);
        panel->HandleMessage(m);
        m_panels.append(panel);
        PumpEvents();
    } else {
        m_overflow.append(qMakePair(m.Kind, m.ActionID));
    }
}

void TADEProgressIndicator::ClosePanel(TADEProgressPanel *panel)
{
    // The first panel is the outermost level, so its end also closes inner panels that are still
    // open.
    if (!m_panels.isEmpty() && m_panels.first() == panel) {
        FreePanels();
    } else {
        m_panels.removeOne(panel);
        delete panel;
    }
    PumpEvents();
}

void TADEProgressIndicator::FreePanels()
{
    const QList<TADEProgressPanel *> panels = m_panels;
    // The list is emptied before the panels are deleted, so nothing finds a dying panel in it.
    m_panels.clear();
    qDeleteAll(panels);
}

void TADEProgressIndicator::SetActive(bool active)
{
    // Nested begins arrive here while already active and must not restart the delay.
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        m_delay.stop();
        m_overflow.clear();
        return;
    }
    // An action that ends within the delay shows no window, because going inactive stops the
    // timer.
    if (ShowDelay != 0 && AutoShowForm) {
        m_delay.start(ShowDelay);
    } else if (ShowDelay == 0) {
        ShowForm();
    }
}

void TADEProgressIndicator::ShowForm()
{
    m_delay.stop();
    m_form->setWindowTitle(FormCaption);
    // Room for all visible levels is made at once: 41 * 2 + 73 = 155 with the default.
    m_form->resize(FormWidth, PanelHeight * m_visibleLevels + FormBaseHeight);
    Relayout();
    if (m_owner) {
        const QRect area = m_owner->window()->frameGeometry();
        m_form->move(area.center() - QPoint(m_form->width() / 2, m_form->height() / 2));
    }
    m_form->show();
    m_formVisible = true;
    if (m_owner)
        m_owner->setEnabled(false);
    // A request or code left from an earlier run must not halt the one now shown.
    m_cancelRequested = false;
    m_haltCode = 0;
    m_cancel->setText(CancelCaption.Text());
    m_cancel->setEnabled(CancelAllowed);
}

void TADEProgressIndicator::HideForm()
{
    FreePanels();
    if (m_owner)
        m_owner->setEnabled(true);
    m_form->hide();
    m_formVisible = false;
    m_form->resize(FormWidth, FormBaseHeight);
    Relayout();
}

void TADEProgressIndicator::RequestCancel()
{
    m_cancel->setText(CancelMessage.Text());
    m_cancel->setEnabled(false);
    // Nothing stops here yet: the next step message carries the halt to the sender.
    m_cancelRequested = true;
    FreePanels();
    if (ActiveDataSpace())
        PostMessage(ActiveDataSpace()->PostOffice(), nullptr, 2, msg::CANCEL_REQUEST);
    SetActive(false);
}

void TADEProgressIndicator::CancelClick()
{
    if (AppMessageDlg(CancelQuestion.Text(), mtWarning, TMsgDlgButtons(mbYes | mbNo), mbNo) != mrYes)
        return;
    RequestCancel();
}

void TADEProgressIndicator::Halt(int code)
{
    RequestCancel();
    m_haltCode = code;
}

} // namespace ade
