/*
 * Runs a one-number prompt as a modal dialog. InputCurrencyValue builds the form, stores its
 * placement, loads the edit with format, limits and value, and then blocks in exec(). The stored
 * placement and focus choice take effect in the show event, so they have to be set before that.
 * The caller's number is written only after "Rendben".
 */
#include "controls/currencyinput.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/znumedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QScreen>
#include <QShowEvent>

#include <memory>

namespace {

const char *const kCurrencyInputPercentFormat = ",0.00 %;-,0.00 %";

void currencyinputCaption(TZCtrlCaption *link, int id, const QString &text)
{
    link->SetDefCaption(text);
    link->SetLanguageID(id);
}

} // namespace

TfrmCurrencyInput::TfrmCurrencyInput(QWidget *parent) : TZForm(parent)
{
    SetName(QStringLiteral("frmCurrencyInput"));
    setWindowTitle(QStringLiteral("Érték megadása"));
    Language()->SetLanguageID(2102536);
    // The caption stands alone, without the program's caption prefix.
    SetUseCaptionPrefix(false);
    auto *grid = new QGridLayout(this);

    lbValue = new TZLabel(QStringLiteral("Érték"), this);
    currencyinputCaption(lbValue->Language(), 2102535, QStringLiteral("Érték"));
    ceValue = new TZCurrencyEdit(this);
    ceValue->SetName(QStringLiteral("ceValue"));
    ceValue->SetDisplayFormat(QString::fromUtf8(kCurrencyInputPercentFormat));
    // A starting limit only: InputCurrencyValue replaces it with its own maximum on each call.
    ceValue->SetMaxValue(100);
    lbValue->SetFocusControl(ceValue);
    grid->addWidget(lbValue, 0, 0);
    grid->addWidget(ceValue, 0, 1, 1, 2);

    bOK = new TZButton(QStringLiteral("&Rendben"), this);
    bOK->SetName(QStringLiteral("bOK"));
    currencyinputCaption(bOK->Language(), 1000148, QStringLiteral("&Rendben"));
    bOK->setDefault(true);
    bCancel = new TZButton(QStringLiteral("&Mégsem"), this);
    bCancel->SetName(QStringLiteral("bCancel"));
    currencyinputCaption(bCancel->Language(), 1000149, QStringLiteral("&Mégsem"));
    // Without auto-default, a focused bCancel does not take the default role over from bOK.
    bCancel->setAutoDefault(false);
    grid->addWidget(bOK, 1, 1);
    grid->addWidget(bCancel, 1, 2);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void TfrmCurrencyInput::SetPlacement(int left, int top, bool focusValue)
{
    m_left = left;
    m_top = top;
    m_focusValue = focusValue;
}

// Centres the frame first, then overrides each coordinate on its own: left 200 with top 0 puts the
// left edge at 200 and keeps the vertical centring.
void TfrmCurrencyInput::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    QRect frame = frameGeometry();
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    if (m_left > 0)
        frame.moveLeft(m_left);
    if (m_top > 0)
        frame.moveTop(m_top);
    // For a window, move() positions the frame's corner, not the client area's, so the frame
    // rectangle is the one to compute with.
    move(frame.topLeft());
    QWidget *focus = m_focusValue ? static_cast<QWidget *>(ceValue) : static_cast<QWidget *>(bOK);
    if (focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus)
        focus->setFocus();
}

bool InputCurrencyValue(double &value, int left, int top, const QString &displayFormat, int decimals, int minimum,
                        int maximum, const QString &caption, bool focusValue)
{
    // The dialog is deleted at every return, even when the active window is its parent.
    auto dialog = std::make_unique<TfrmCurrencyInput>(QApplication::activeWindow());
    dialog->SetPlacement(left, top, focusValue);
    if (!displayFormat.isEmpty())
        dialog->ceValue->SetDisplayFormat(displayFormat);
    dialog->ceValue->SetDecimalPlaces(decimals);
    dialog->ceValue->SetMinValue(minimum);
    dialog->ceValue->SetMaxValue(maximum);
    // Set after the decimals and limits, so that the value meets the caller's settings and not the
    // constructor's maximum of 100.
    dialog->ceValue->SetValue(value);
    if (!caption.isEmpty()) {
        // The caller's caption replaces the translated one for good.
        dialog->Language()->SetLanguageID(0);
        dialog->Language()->SetDefCaption(caption);
        dialog->setWindowTitle(caption);
    }
    if (dialog->exec() != QDialog::Accepted)
        return false;
    value = dialog->ceValue->Value();
    return true;
}
