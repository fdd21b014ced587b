#include "shell/texteditordialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

namespace {

// The platform memo's total length limit, when the memo carries one.
int memoMaxLength(const TZMemo *memo)
{
    const QVariant value = memo->property("MaxLength");
    bool ok = false;
    const int length = value.toInt(&ok);
    return ok ? length : 0;
}

// Soft-disables a control that is marked to use its soft-disabled state, else
// enables or disables it.
void softEnableControl(bool enabled, TZMemo *memo)
{
    if (memo->property("SoftDisabledAutoControl").toBool())
        memo->SetSoftDisabled(!enabled);
    else
        memo->SetEnabled(enabled);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

TfrmTextEditor::TfrmTextEditor(QWidget *parent) : TZForm(parent)
{
    SetName(QStringLiteral("frmTextEditor"));
    setWindowTitle(QStringLiteral("Szövegszerkesztő"));
    resize(600, 400);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlClient = new TZPanel(this);
    auto *clientLayout = new QVBoxLayout(pnlClient);
    clientLayout->setContentsMargins(4, 4, 4, 4);
    mData = new TZMemo(pnlClient);
    mData->SetName(QStringLiteral("mData"));
    clientLayout->addWidget(mData);
    layout->addWidget(pnlClient, 1);

    pnlBottom = new TZPanel(this);
    auto *bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(4, 4, 4, 4);
    bottomLayout->addStretch(1);
    btnOk = new TZButton(QStringLiteral("&Rendben"), pnlBottom);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetModalResult(QDialog::Accepted);
    btnOk->setDefault(true);
    bottomLayout->addWidget(btnOk);
    btnCancel = new TZButton(QStringLiteral("&Mégsem"), pnlBottom);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetModalResult(mrCancel); // a result of 0 would not close the window
    bottomLayout->addWidget(btnCancel);
    layout->addWidget(pnlBottom);

    connect(mData, &QPlainTextEdit::textChanged, this, [this] { enforceMaxLength(); });
    FinishCreate();
}

void TfrmTextEditor::SetMaxLength(int value)
{
    m_maxLength = value;
    enforceMaxLength();
}

void TfrmTextEditor::enforceMaxLength()
{
    if (m_enforcing)
        return;
    const QString text = mData->toPlainText();
    // The memo refuses only wrapped lines over MaxLine; a typed or pasted break
    // beyond it is refused here.
    if (mData->MaxLine() > 0 && mData->Lines().Count() > mData->MaxLine()) {
        m_enforcing = true;
        const int position = qMin(int(m_accepted.size()), qMax(0, mData->textCursor().position() - 1));
        mData->setPlainText(m_accepted);
        QTextCursor cursor = mData->textCursor();
        cursor.setPosition(position);
        mData->setTextCursor(cursor);
        m_enforcing = false;
        QApplication::beep();
        return;
    }
    if (m_maxLength <= 0 || text.size() <= m_maxLength) {
        m_accepted = text;
        return;
    }
    // Drop what went over the limit where it was typed or pasted: just before the caret.
    m_enforcing = true;
    QTextCursor cursor = mData->textCursor();
    const int excess = int(text.size()) - m_maxLength;
    const int end = cursor.position();
    const int start = qMax(0, end - excess);
    QString kept = text;
    kept.remove(start, end - start);
    if (kept.size() > m_maxLength)
        kept.truncate(m_maxLength);
    mData->setPlainText(kept);
    cursor = mData->textCursor();
    cursor.setPosition(qMin(start, int(kept.size())));
    mData->setTextCursor(cursor);
    m_accepted = kept;
    m_enforcing = false;
    QApplication::beep();
}

void TfrmTextEditor::ZFormShow()
{
    // An editable text takes the focus: what the user types goes into it, never to a
    // button's mnemonic. Cancel is the default only when nothing can be confirmed.
    if (btnCancel->isDefault())
        btnCancel->setFocus();
    else
        mData->setFocus();
}

void TfrmTextEditor::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    ZFormShow();
}

int ShowTextEditor(TZMemo *memo, bool editable, const QString &caption)
{
    if (!memo)
        return 0;
    auto editor = std::make_unique<TfrmTextEditor>(QApplication::activeWindow());
    // The title is the caller's, never a translation stored under the window's id.
    editor->Language()->SetLanguageID(0);
    editor->setWindowTitle(caption.isEmpty() ? GetLangText(1011202, QStringLiteral("Szövegszerkesztő"))
                                             : caption);

    TZMemo *data = editor->mData;
    data->setFont(memo->font());
    // Word wrap first: switching it on clears the line limits.
    data->SetWordWrap(memo->WordWrap());
    data->SetMaxLine(memo->MaxLine());
    data->SetMaxLineLength(memo->MaxLineLength());
    data->SetWantReturns(memo->WantReturns());
    data->SetWantTabs(memo->WantTabs());
    data->setHorizontalScrollBarPolicy(memo->horizontalScrollBarPolicy());
    data->setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
    data->SetSoftDisabled(memo->SoftDisabled());
    data->setPlainText(memo->toPlainText());
    editor->SetMaxLength(memoMaxLength(memo));

    if (!editable) {
        softEnableControl(false, data);
        editor->btnOk->setEnabled(false);
        editor->btnOk->setDefault(false);
        editor->btnCancel->setDefault(true);
    }

    editor->adjustSize();
    centreOnScreen(editor.get());
    if (editor->ShowModal() != QDialog::Accepted || !editable)
        return 0;
    memo->setPlainText(data->toPlainText());
    return 1;
}

int EditMemoInTextEditor(TZMemo *memo)
{
    if (!memo)
        return 0;
    const bool editable =
        memo->isEnabled() && memo->Enabled() && !memo->isReadOnly() && !memo->SoftDisabled();
    return ShowTextEditor(memo, editable, QString());
}

void ShowMemoReadOnly(TZMemo *memo, const QString &caption)
{
    ShowTextEditor(memo, false, caption);
}

void ShowTextReadOnly(const QString &text, const QString &caption)
{
    TZMemo memo;
    memo.setPlainText(text);
    ShowTextEditor(&memo, false, caption);
}
