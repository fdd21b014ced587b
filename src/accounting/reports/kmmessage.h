#pragma once
// Two small windows of report editing: the chooser of one computed label of a report
// (TFrmReadDate) and the window that shows a longer text (TFrmkmmessage).

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TZButton;

class TFrmReadDate : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmReadDate(QWidget *parent = nullptr);
    QLabel *ZLabel1 = nullptr;
    QComboBox *constanscombo = nullptr;
    TZButton *btnOk = nullptr, *btnMegsem = nullptr;
    void Load(const QString &reportId, const QString &currentLabelId);
};

class TFrmkmmessage : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmkmmessage(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1 = nullptr;
    TZButton *btnBezaras = nullptr;
};

// The chosen computed label's id; empty on cancel or when the report has none.
QString ChooseComputedLabel(const QString &reportId, const QString &currentLabelId, const QString &prompt);
void ShowKMMessage(const QString &caption, const QString &text);
