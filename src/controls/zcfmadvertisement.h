#pragma once
// A promotion picture over the whole screen for a set time: the kiosks show one after a
// ticket, the tablet check and the registers' test buttons one of their own. A tap ends
// it early; the owner keeps the window and may show it again.

#include "controls/zform.h"

class QLabel;
class QTimer;

class TZCFM_advertisement_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_advertisement_frm(QWidget *owner = nullptr);

    // Loads the picture for the given milliseconds; false (without a message) when the
    // file is missing or no readable picture.
    bool LoadPicture(const QString &fileName, int milliseconds);
    // Shows the picture modally until a tap or the end of the time.
    void ShowWithTimer();
    void image1Click();
    void timerTimer();

    QLabel *image1 = nullptr;
    QTimer *timer = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
