#pragma once
// The large modal editor of a memo field: a window opened from a button beside a
// memo, enforcing the same limits as the memo it stands for.

#include "controls/zform.h"

class TZMemo;
class TZButton;
class TZPanel;

class TfrmTextEditor : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmTextEditor(QWidget *parent = nullptr);

    TZPanel *pnlClient = nullptr;
    TZMemo *mData = nullptr;
    TZPanel *pnlBottom = nullptr;
    TZButton *btnOk = nullptr;
    TZButton *btnCancel = nullptr;

    // Longest text mData takes; below 1 means no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);

    // Focuses Cancel when it is the default button (nothing to confirm), else the text.
    void ZFormShow();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void enforceMaxLength();

    int m_maxLength = 0;
    QString m_accepted;
    bool m_enforcing = false;
};

// Opens memo's text in the editor; 1 when the user confirmed (the text is then
// written back into memo), else 0. An empty caption gives the default title.
int ShowTextEditor(TZMemo *memo, bool editable, const QString &caption);
// Editable unless memo is disabled or read-only; default caption.
int EditMemoInTextEditor(TZMemo *memo);
void ShowMemoReadOnly(TZMemo *memo, const QString &caption);
void ShowTextReadOnly(const QString &text, const QString &caption);
