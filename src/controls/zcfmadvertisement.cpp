/*
 * Fills the screen with one picture and closes itself when a single-shot timer runs out or the
 * picture is tapped. LoadPicture must succeed first, since it sets both the image and the timer's
 * interval; ShowWithTimer then starts the timer and blocks in exec. Both endings stop the timer
 * and close the window, which returns control to the caller.
 */
#include "controls/zcfmadvertisement.h"

#include "base/langtext.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

TZCFM_advertisement_frm::TZCFM_advertisement_frm(QWidget *owner)
    : TZForm(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    SetName(QStringLiteral("ZCFM_advertisement_frm"));
    setWindowTitle(GetLangText(2002446, QStringLiteral("Ügyfél kihívás")));
    // The desktop's colour around a picture that keeps its own size.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Base).darker(180));
    setPalette(background);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("image1"));
    image1->setAlignment(Qt::AlignCenter);
    image1->installEventFilter(this);
    layout->addWidget(image1);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &TZCFM_advertisement_frm::timerTimer);
    setWindowState(Qt::WindowMaximized);
    FinishCreate();
}

bool TZCFM_advertisement_frm::LoadPicture(const QString &fileName, int milliseconds)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    image1->setPixmap(QPixmap::fromImage(picture));
    // Only the length is set here, and the countdown waits for ShowWithTimer. A failed load
    // returns earlier, so the previous picture and interval stay.
    timer->stop();
    timer->setInterval(milliseconds);
    return true;
}

void TZCFM_advertisement_frm::ShowWithTimer()
{
    // Started before exec, which returns only once the window is closed; exec's own event loop
    // delivers the timeout.
    timer->start();
    // Shown by exec itself: a window already shown before would not be modal.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TZCFM_advertisement_frm::image1Click()
{
    timer->stop();
    close();
}

void TZCFM_advertisement_frm::timerTimer()
{
    timer->stop();
    close();
}

bool TZCFM_advertisement_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image1 && event->type() == QEvent::MouseButtonRelease) {
        image1Click();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}
