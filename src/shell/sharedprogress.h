#pragma once
// The program's one progress window for long loops on the main thread: a main text
// with the first bar (outer loop) and a second text with the second bar (inner loop).

#include "controls/zform.h"

class TZLabel;
class TZProgressBar;

class TFrmHomero : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmHomero(QWidget *parent = nullptr);

    TZLabel *Label_main = nullptr;
    TZProgressBar *Homero1 = nullptr;
    TZLabel *Label_2 = nullptr;
    TZProgressBar *Homero2 = nullptr;

    int Step1() const { return m_step1; }
    int Step2() const { return m_step2; }
    void SetSteps(int step1, int step2);
    void SetStep2(int value) { m_step2 = value; }
    // Advance the bar by its step, stopping at its maximum.
    void StepIt1();
    void StepIt2();

protected:
    void reject() override;

private:
    int m_step1 = 1;
    int m_step2 = 1;
};

// The window while it is open, else nullptr.
TFrmHomero *FrmHomero();

void HomeroShow(int max1, int max2, int step1, int step2, const QString &caption, const QString &mainText,
                const QString &secondText);
void HomeroClose();
void HomeroStepMain(const QString &text);
void HomeroStepSecond(const QString &text);
void HomeroResetSecond(int max, int step, const QString &text);
void HomeroSetSecondText(const QString &text);
