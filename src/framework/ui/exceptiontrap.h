#pragma once
// The exception trap: exceptions that reach the message loop (through the
// application events of TZApplication::notify), exceptions nothing handles at all
// (std::terminate), and the user's own request (Ctrl+Alt+F12, a menu item) become a
// report: a plain-text description of the situation and a picture of this program's
// windows, shown in the error report window, from which the user sends it. The trap
// sends nothing itself: OnSend delivers the finished report.
//
// Keys are recorded from an application event filter: the last 50 key presses go
// into the report, except those typed while a password field has the focus.

#include "base/exception.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>

class QImage;
class QWidget;
class TZAppEvents;
class TZRPCErrorRiportForm;

enum TGrabMode
{
    gmNone,
    gmDesktop,
    gmWindow
};

// One recorded key: the Qt key code and the shift state (bit 0 Shift, 1 Alt, 2 Ctrl).
struct TKeyData
{
    quint32 KeyData = 0;
    quint8 ShiftState = 0;
};
inline constexpr quint8 ssShift = 0x01;
inline constexpr quint8 ssAlt = 0x02;
inline constexpr quint8 ssCtrl = 0x04;

class TZCustomExceptionTrap;
using TSendRiport =
    std::function<void(TZCustomExceptionTrap *sender, const QString &user, const QString &email,
                       const QString &phone, const QString &comment, const QImage *picture, QPoint errorPos,
                       QPoint panelPos)>;

class TZCustomExceptionTrap : public QObject
{
    Q_OBJECT
public:
    // A second trap raises Exception "Only one ExceptionTrap component can be created".
    explicit TZCustomExceptionTrap(QObject *owner = nullptr);
    ~TZCustomExceptionTrap() override;

    // The one trap of the process, or null.
    static TZCustomExceptionTrap *Instance();

    bool Active() const { return m_active; }
    virtual void SetActive(bool on) = 0;

    QString ApplicationInfo;
    int CompressionQuality = 70;
    TGrabMode GrabDisplay = gmWindow;
    bool GrabEnvironment = false;
    bool EnhancedMode = false;

    TSendRiport OnSend;
    std::function<void(QObject *sender)> OnCancel;
    std::function<void(QObject *sender)> OnBeforeShowForm;

    virtual void DoSend(const QString &user, const QString &email, const QString &phone, const QString &comment,
                        const QImage *picture, QPoint errorPos, QPoint panelPos) = 0;
    virtual void ShowRiportForm(const Exception *e, bool withPicture) = 0;
    virtual void RecordKey(quint32 keyData, quint8 shiftState) = 0;
    virtual void HandleError(QObject *sender, const Exception *e, bool automatic, bool interactive,
                             quintptr address, const QString &comment) = 0;
    virtual void SendSilently(QObject *sender, const Exception *e, const QString &comment) = 0;

protected:
    bool m_active = false;
};

class TZExceptionTrap : public TZCustomExceptionTrap
{
    Q_OBJECT
public:
    static constexpr int MaxKeys = 50;

    explicit TZExceptionTrap(QObject *owner = nullptr);
    ~TZExceptionTrap() override;

    void SetActive(bool on) override;
    void DoSend(const QString &user, const QString &email, const QString &phone, const QString &comment,
                const QImage *picture, QPoint errorPos, QPoint panelPos) override;
    void ShowRiportForm(const Exception *e, bool withPicture) override;
    void RecordKey(quint32 keyData, quint8 shiftState) override;
    void HandleError(QObject *sender, const Exception *e, bool automatic, bool interactive, quintptr address,
                     const QString &comment) override;
    void SendSilently(QObject *sender, const Exception *e, const QString &comment) override;

    // The application's exception event.
    void TrapException(QObject *sender, const Exception &e);

    // The report information, one entry a line; the error-report module adds to it
    // before the window is shown.
    QStringList &ReportInfo() { return m_reportInfo; }
    const QList<TKeyData> &Keys() const { return m_keys; }
    QPoint ErrorPoint() const { return m_errorPoint; }
    void SetErrorPoint(QPoint point) { m_errorPoint = point; }
    bool Busy() const { return m_busy; }
    bool Silent() const { return m_silent; }
    // The open report window, or null.
    TZRPCErrorRiportForm *RiportForm() const;

    // Presets of the report window.
    QString SupportText, SenderName, SenderEmail, SenderPhone;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void collectSenderSection(QObject *sender, const Exception *e, const QString &comment, bool withComment);
    void collectApplicationSection();
    void collectKeySection();
    void collectLogSection();
    void collectSystemSection();
    void collectEnvironmentSection();
    void collectDriveSection();
    void beginSection(bool blankAfter);
    void clearReport();

    QStringList m_reportInfo;
    QList<TKeyData> m_keys;
    QPoint m_errorPoint;
    bool m_busy = false;
    bool m_silent = false;
    bool m_inHotKey = false;
    TZAppEvents *m_events = nullptr;
    bool m_filterInstalled = false;
    QPointer<QWidget> m_activeForm;
    QPointer<TZRPCErrorRiportForm> m_form;
};

namespace qiro {
// The interactive flag: ask the user even when reports go automatically. (The
// automatic flag is AutomaticErrorReports of the RPC session.)
bool InteractiveErrorReports();
void SetInteractiveErrorReports(bool on);
// Whether a report opened now runs interactively.
bool ErrorReportIsInteractive();

// Makes std::terminate report an exception nothing handled through the trap, then
// end the process with exit code 1. Installed when a trap is created; the previous
// handler returns when it is removed.
void InstallLastChanceHandler();
void RemoveLastChanceHandler();
} // namespace qiro

namespace qiro::detail {
// "" without Alt, Ctrl and Shift; else "[ALT+CTRL+SHIFT]" with the held ones.
QString ShiftStateText(quint8 shiftState);
// The name of a recorded key.
QString KeyNameText(quint32 keyData);
// The tail of a log: from the hundredth time-stamped, non-DEBUG line from the end.
QStringList LogTail(const QStringList &lines);
// Whether a key typed into this widget must stay out of the report (a password field).
bool IsSecretInput(const QWidget *widget);
} // namespace qiro::detail
