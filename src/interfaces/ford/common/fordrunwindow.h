#pragma once
// What the Ford exchange windows that also run unattended share: the session's site
// shown read-only with FORD as the current make, the start button pressed 300 ms after
// the window first shows in a run mode, and the frame of one run (idle timer off and
// the panels disabled while it runs, everything back afterwards).

#include <QList>
#include <QPointer>

class QAbstractButton;
class QProgressBar;
class QTimer;
class QWidget;
class TZDBLookupComboBox;

namespace qiro::ford {

// The session's site, read-only; the current make becomes FORD.
void ShowOwnSiteForFord(TZDBLookupComboBox *site);

// A single-shot 300 ms timer of the window that clicks the button when it is enabled.
QTimer *MakeStartTimer(QWidget *window, QAbstractButton *start);

class TFordRunFrame
{
public:
    TFordRunFrame(QProgressBar *gauge, const QList<QWidget *> &panels, bool automatic);
    ~TFordRunFrame();
    TFordRunFrame(const TFordRunFrame &) = delete;
    TFordRunFrame &operator=(const TFordRunFrame &) = delete;

private:
    QPointer<QProgressBar> m_gauge;
    QList<QPointer<QWidget>> m_panels;
    bool m_automatic;
};

} // namespace qiro::ford
