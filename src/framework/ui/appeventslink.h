#pragma once
// Connects the process-wide list of application-event components to what Qt tells the
// application: every event from the window system (the message event), a key pressed
// (before the window that has the focus gets it), the event loop going idle, the status
// hint under the mouse, a tool tip about to show, a main window minimised or restored,
// the focus moving, the application (de)activated, and a help topic about to be shown
// (OnHelp with the display-topic command and the address of the topic text; a component
// that clears callHelp keeps the topic from showing). The list passes each on to its
// components (framework/appevents.h). One link per application; the application object
// makes it.

#include <QObject>
#include <QPointer>

class TZAppEventsLink : public QObject
{
    Q_OBJECT

public:
    explicit TZAppEventsLink(QObject *owner = nullptr);
    ~TZAppEventsLink() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void idle();

    QMetaObject::Connection m_idle;
};
