/*
 * Drives one shared progress window through free functions, so a long loop needs no pointer to it.
 * HomeroShow makes or resets the window, the step and text functions advance it, and HomeroClose
 * deletes it. Pending events are processed after text changes so that the window repaints while
 * the main thread is busy, and the user may close it in that moment. The shared pointer is then
 * empty and the step calls do nothing until the next HomeroShow.
 */
#include "shell/sharedprogress.h"

#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<TFrmHomero> &homeroRef()
{
    static QPointer<TFrmHomero> window;
    return window;
}

// Clamped at both ends: at value 9 of 0 to 10, a step of 3 gives 10, and a negative step stops at
// the minimum.
void stepBar(TZProgressBar *bar, int step)
{
    bar->setValue(qBound(bar->minimum(), bar->value() + step, bar->maximum()));
}

// Shows label with text, or hides it for an empty text; lets the window repaint.
void showLabelText(TZLabel *label, const QString &text)
{
    label->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    label->setText(text);
    QCoreApplication::processEvents();
}

// A maximum of zero or less hides the bar, for loops that need just one; qMax keeps the range
// valid for a negative value.
void setupBar(TZProgressBar *bar, int max)
{
    bar->setVisible(max > 0);
    bar->setRange(0, qMax(0, max));
    bar->setValue(0);
}

} // namespace

TFrmHomero::TFrmHomero(QWidget *parent)
    : TZForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    SetName(QStringLiteral("FrmHomero"));
    setWindowTitle(GetLangText(1010603, QStringLiteral("Hőmérő:")));
    // Long work goes on in another window; this one must not take the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(398, 101);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    Label_main = new TZLabel(this);
    Label_main->setObjectName(QStringLiteral("Label_main"));
    Label_main->setAlignment(Qt::AlignCenter);
    Label_main->setFixedWidth(377);
    layout->addWidget(Label_main, 0, Qt::AlignHCenter);
    Homero1 = new TZProgressBar(this);
    Homero1->setObjectName(QStringLiteral("Homero1"));
    layout->addWidget(Homero1);
    Label_2 = new TZLabel(this);
    Label_2->setObjectName(QStringLiteral("Label_2"));
    Label_2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label_2);
    Homero2 = new TZProgressBar(this);
    Homero2->setObjectName(QStringLiteral("Homero2"));
    layout->addWidget(Homero2);
    for (TZProgressBar *bar : {Homero1, Homero2}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    FinishCreate();
}

void TFrmHomero::SetSteps(int step1, int step2)
{
    m_step1 = step1;
    m_step2 = step2;
}

void TFrmHomero::StepIt1()
{
    stepBar(Homero1, m_step1);
}

void TFrmHomero::StepIt2()
{
    stepBar(Homero2, m_step2);
}

void TFrmHomero::reject()
{
    // Closed by the user (close box or Escape): the next HomeroShow makes a new window.
    TZForm::reject();
    // The shared pointer is emptied first because deleteLater leaves the object alive until the
    // event loop runs; a HomeroShow before that would otherwise pick up the dying window. Deleting
    // at once is not possible, as this runs inside the window's own event handling.
    if (homeroRef() == this) {
        homeroRef().clear();
        deleteLater();
    }
}

TFrmHomero *FrmHomero()
{
    return homeroRef().data();
}

// An open window is reused: its title, bars, steps and texts are all set anew, so nothing is left
// from the previous loop.
void HomeroShow(int max1, int max2, int step1, int step2, const QString &caption, const QString &mainText,
                const QString &secondText)
{
    QPointer<TFrmHomero> &ref = homeroRef();
    if (!ref)
        ref = new TFrmHomero(nullptr);
    TFrmHomero *w = ref.data();
    w->setWindowTitle(caption);
    setupBar(w->Homero1, max1);
    setupBar(w->Homero2, max2);
    w->SetSteps(step1, step2);
    w->Label_main->setVisible(!mainText.isEmpty());
    w->Label_main->setText(mainText);
    w->Label_2->setVisible(!secondText.isEmpty());
    w->Label_2->setText(secondText);
    w->show();
    // The last statement on purpose: the events may close the window, and w must not be used after
    // them.
    QCoreApplication::processEvents();
}

void HomeroClose()
{
    QPointer<TFrmHomero> &ref = homeroRef();
    if (!ref)
        return;
    TFrmHomero *w = ref.data();
    // Emptied before the delete, so whatever runs during hide or destruction already sees no open
    // window.
    ref.clear();
    w->hide();
    delete w;
}

void HomeroStepMain(const QString &text)
{
    if (!FrmHomero())
        return;
    // An empty text keeps the label as it is and just moves the bar, without processing events.
    if (!text.isEmpty()) {
        FrmHomero()->Label_main->setVisible(true);
        FrmHomero()->Label_main->setText(text);
        QCoreApplication::processEvents();
    }
    // The pending events may have closed the window.
    if (TFrmHomero *w = FrmHomero())
        w->StepIt1();
}

void HomeroStepSecond(const QString &text)
{
    if (!FrmHomero())
        return;
    if (!text.isEmpty()) {
        FrmHomero()->Label_2->setVisible(true);
        FrmHomero()->Label_2->setText(text);
        QCoreApplication::processEvents();
    }
    if (TFrmHomero *w = FrmHomero())
        w->StepIt2();
}

// Prepares the inner bar for the next round of the outer loop; the first bar and its step stay. An
// empty text hides the second label here, while HomeroStepSecond leaves it unchanged.
void HomeroResetSecond(int max, int step, const QString &text)
{
    if (!FrmHomero())
        return;
    FrmHomero()->Homero2->setVisible(max > 0);
    showLabelText(FrmHomero()->Label_2, text);
    // Fetched again because showLabelText processes events, during which the user may have closed
    // the window.
    TFrmHomero *w = FrmHomero();
    if (!w)
        return;
    w->Homero2->setRange(0, qMax(0, max));
    w->Homero2->setValue(0);
    w->SetStep2(step);
}

void HomeroSetSecondText(const QString &text)
{
    if (TFrmHomero *w = FrmHomero())
        showLabelText(w->Label_2, text);
}
