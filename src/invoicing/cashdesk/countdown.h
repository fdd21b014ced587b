#pragma once
// Two small modal dialogs of the invoicing windows: the countdown that announces a
// finished job and closes itself after some seconds unless the user cancels it
// (`Tfrm_countdown`), and the question with two answers or, instead of both, a print
// format (`Tfrmkerd`).

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class Tfrm_countdown : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_countdown(QWidget *owner = nullptr);

    QPlainTextEdit *mMemo = nullptr;
    QLabel *lbTimeToClose = nullptr;
    QLineEdit *cueTimeToClose = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer *tmrTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tmrTimerTimer();
};

// True when the countdown ran out (the caller may close its own window), false when the
// user cancelled or closed it.
bool ShowCountdownDialog(int seconds, const QString &caption, const QString &message);

class Tfrmkerd : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmkerd(QWidget *owner = nullptr);

    QLabel *cim = nullptr;
    QRadioButton *answer0 = nullptr, *answer1 = nullptr;
    QComboBox *felsz_dbcb_default_format = nullptr;
    QPushButton *ZButton1 = nullptr;

    void SetItems(const QString &first, const QString &second);
    // 0, 1, or -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The chosen format's id, -1 for none.
    int FormatId() const;
    void SetFormatId(int id);
};

// The openers of the two dialogs for windows of other areas: "ShowCountdownDialog"
// (seconds, caption, message) and "Tfrmkerd" (caption, heading, first answer, second
// answer, answer chosen at first).
void RegisterSmallDialogs();
