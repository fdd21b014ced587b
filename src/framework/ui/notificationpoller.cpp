/*
 * Polls the server on a timer for a notification and turns it into a click on a menu action or a
 * raise of the main window; it also shows a warning form for operating-system codes outside a
 * range. Each timeout runs Poll, which fetches the reply through the session source and hands the
 * parsed document to Process. One process-wide poller lives in a static slot that InitNotification
 * fills and FreeNotificationPoller empties. The warning form is separate and is run by
 * CheckOsVersion.
 */
#include "framework/ui/notificationpoller.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "rpc/rpcsession.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

// A reply with this text counts as no notification, just like an empty one.
const QString Empty = QStringLiteral("{}");

// The single owner of the process-wide poller, empty until InitNotification fills it. Being a
// function-local static, it is built on first use.
std::unique_ptr<TQiroNotificationPoller> &pollerSlot()
{
    static std::unique_ptr<TQiroNotificationPoller> poller;
    return poller;
}

// The program's own exceptions carry a class name; others are all logged under the one general
// name.
QString className(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return QString::fromLatin1(own->ClassName());
    return QStringLiteral("std::exception");
}

QString message(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// The QObject base gets no parent because the process-wide poller is held by a unique_ptr, and a
// parent would be a second owner. m_owner is kept only to find the main window and its actions.
TQiroNotificationPoller::TQiroNotificationPoller(QObject *owner, int interval, QWidget *parent)
    : QObject(nullptr), m_owner(owner)
{
    if (parent) {
        m_container = new QWidget(parent);
        m_container->setObjectName(QStringLiteral("NotificationTestPanel"));
        // A widget can have just one layout, so the panel joins the parent's existing one and a
        // new one is made only when there is none.
        if (parent->layout())
            parent->layout()->addWidget(m_container);
        else
            (new QVBoxLayout(parent))->addWidget(m_container);
        auto *layout = new QVBoxLayout(m_container);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *top = new QWidget(m_container);
        top->setFixedHeight(40);
        m_button = new QPushButton(QStringLiteral("Start/Stop notification timer"), top);
        m_button->setGeometry(30, 5, 200, 25);
        m_edit = new QLineEdit(QString::number(interval), top);
        m_edit->setGeometry(250, 7, 100, 21);
        m_memo = new QPlainTextEdit(m_container);
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(top);
        layout->addWidget(m_memo, 1);
        connect(m_button, &QPushButton::clicked, this, [this] { ToggleTimer(m_button); });
    }
    // Owned by the owner so that it stops with the main window.
    m_timer = new QTimer(owner);
    m_timer->setObjectName(QStringLiteral("NotificationTimer"));
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &TQiroNotificationPoller::Poll);
    m_timer->start();
    // The interval can be edited only while the timer stands still; ToggleTimer unlocks the field
    // when it stops.
    if (m_edit)
        m_edit->setEnabled(false);
}

TQiroNotificationPoller::~TQiroNotificationPoller()
{
    if (m_timer)
        m_timer->stop();
    delete m_container;
}

// Fetching and processing have separate try blocks, so the log tells which of the two failed. A
// std::exception from either is logged here and does not leave the timer's slot; the timer keeps
// running and the next timeout tries again.
void TQiroNotificationPoller::Poll()
{
    QString text;
    try {
        TZRpcClientDBSession *session = m_sessionSource ? m_sessionSource() : nullptr;
        // No source or no current session is a normal state, so the poll ends without a log entry.
        if (!session)
            return;
        const QVariant reply = session->Call(QStringLiteral("NotificationInterface.notify"));
        // An object reply comes back as a document; "{}" is the empty object.
        text = JsonIsNone(reply) ? QString() : (reply.typeId() == QMetaType::QString ? reply.toString()
                                                                                     : qiro::toJsonText(reply));
    } catch (const std::exception &e) {
        Logger->DebugObjFmt(
            m_timer,
            QStringLiteral(
                "Error while polling notification data. (interval: \"%d\") Error \"%s\" with message \"%s\"."),
            {m_timer->interval(), className(e), message(e)});
        // An empty text makes the check below end this poll after a failed call.
        text.clear();
    }
    if (text.isEmpty() || text == Empty)
        return;
    try {
        QVariant document;
        // Text that does not parse goes on as a null document, not as a half-filled one.
        if (!JsonParseVar(text, document))
            document = QVariant();
        Process(document);
    } catch (const std::exception &e) {
        Logger->DebugObjFmt(
            m_timer,
            QStringLiteral(
                "Error while processing notification data. (interval: \"%d\") Error \"%s\" with message \"%s\"."),
            {m_timer->interval(), className(e), message(e)});
    }
}

// Chooses by event first, then by data: event "menu" with data "partner" raises the main window
// and triggers mi_customer_main. Pairs it does not know are only logged.
void TQiroNotificationPoller::Process(const QVariant &notification)
{
    const QString event = JsonReadStr(notification, QStringLiteral("event"));
    const QString data = JsonReadStr(notification, QStringLiteral("data"));
    // Written before the choice below, so the test panel also shows notifications that are ignored
    // or unknown.
    if (m_memo)
        m_memo->appendPlainText(QStringLiteral("%1: %2").arg(event, data));
    const auto unknownData = [&] {
        Logger->DebugFmt(QStringLiteral("Unknown notification data: \"%s\" for event: \"%s\""), {data, event});
    };
    if (event == QLatin1String("command")) {
        // Known commands that need no action; returning here keeps them out of the unknown-data
        // log.
        if (data == QLatin1String("Application.Create") || data == QLatin1String("Application.Deactivate"))
            return;
        if (data == QLatin1String("Application.Destroy")) {
            clickAction("Exit1");
        } else if (data == QLatin1String("Application.Activate")) {
            // Leaves the window alone when it is already the active one. With another of the
            // program's windows active, or none, the main window is brought forward.
            if (QApplication::activeWindow() != mainWindow())
                bringToForeground();
        } else {
            unknownData();
        }
    } else if (event == QLatin1String("menu")) {
        if (data == QLatin1String("changePassword")) {
            // Raised before the click, because trigger runs the action's handlers at once and
            // whatever they open should come up over a visible main window.
            bringToForeground();
            clickAction("mi_change_password");
        } else if (data == QLatin1String("partner")) {
            bringToForeground();
            clickAction("mi_customer_main");
        } else {
            unknownData();
        }
    } else {
        Logger->DebugFmt(QStringLiteral("Unknown notification event: \"%s\" with data: \"%s\""), {event, data});
    }
}

// Starts or stops the timer and brings the panel in line with it; the sender is not used. With an
// interval of 5000, the text " 250 " starts it at 250, while "abc" or "0" starts it at 5000.
void TQiroNotificationPoller::ToggleTimer(QObject *)
{
    if (!m_timer->isActive()) {
        bool ok = false;
        // Without a test panel ok stays false, so the present interval is kept.
        const int interval = m_edit ? m_edit->text().trimmed().toInt(&ok) : 0;
        // A text that is no positive number keeps the interval rather than spinning at 0 ms.
        if (ok && interval > 0)
            m_timer->setInterval(interval);
        m_timer->start();
        if (m_button)
            m_button->setText(QStringLiteral("Stop notification timer"));
    } else {
        m_timer->stop();
        if (m_button)
            m_button->setText(QStringLiteral("Start notification timer"));
    }
    if (m_edit) {
        m_edit->setEnabled(!m_timer->isActive());
        // Shows the interval really in use, which replaces a rejected text.
        m_edit->setText(QString::number(m_timer->interval()));
    }
}

// The owner may be any QObject; one that is no widget gives null, and bringToForeground then does
// nothing.
QWidget *TQiroNotificationPoller::mainWindow() const
{
    auto *widget = qobject_cast<QWidget *>(m_owner);
    return widget ? widget->window() : nullptr;
}

// Searches the owner's whole object tree by object name, so renaming one of these actions breaks
// its notification without an error: a name that is not found is passed over.
void TQiroNotificationPoller::clickAction(const char *name)
{
    if (!m_owner)
        return;
    if (auto *action = m_owner->findChild<QAction *>(QString::fromLatin1(name)))
        action->trigger();
}

void TQiroNotificationPoller::bringToForeground()
{
    if (QWidget *window = mainWindow()) {
        if (window->isMinimized())
            window->showNormal();
        // raise only changes the stacking order; activateWindow asks for the keyboard focus as
        // well.
        window->raise();
        window->activateWindow();
    }
}

namespace qiro {

TQiroNotificationPoller *NotificationPoller()
{
    return pollerSlot().get();
}

void InitNotification(QWidget *mainWindow, bool socketMode, int interval,
                      TQiroNotificationPoller::TSessionSource sessionSource)
{
    if (!socketMode)
        return;
    // The old poller goes first, so its timer is stopped before the new one starts.
    pollerSlot().reset();
    auto poller = std::make_unique<TQiroNotificationPoller>(mainWindow, interval);
    // The timer is already running, but its timeout comes only through the event loop, so the
    // source is in place before the first Poll.
    poller->SetSessionSource(std::move(sessionSource));
    pollerSlot() = std::move(poller);
}

void FreeNotificationPoller()
{
    pollerSlot().reset();
}

int OsVersionCode()
{
    // The code table only knows Windows versions; this platform is one we run on.
    return 9;
}

bool IsSupportedOsVersion(int code)
{
    return code >= 5 && code <= 10;
}

// True means the warning was shown, not that the system passed. Codes 4 and 11 show it; the
// default code 9 does not. The call returns only after the user has closed the form.
bool CheckOsVersion(QWidget *owner, int code)
{
    if (IsSupportedOsVersion(code))
        return false;
    TStartupWarningFrm form(owner, code);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
    return true;
}

} // namespace qiro

TStartupWarningFrm::TStartupWarningFrm(QWidget *owner, int osCode) : TZForm(owner), m_osCode(osCode)
{
    setObjectName(QStringLiteral("StartupWarningFrm"));
    setWindowTitle(QStringLiteral("Startup Warning Frm"));
    Language()->SetLanguageID(2301000);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    // Without this a plain child widget would not paint the palette's red as its background.
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    client->setPalette(palette);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(40, 40, 40, 40);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(28);
    font.setBold(true);
    WarningLbl = new TZLabel(QStringLiteral("Startup Warning Frm"), client);
    WarningLbl->setObjectName(QStringLiteral("WarningLbl"));
    WarningLbl->Language()->SetLanguageID(2301000);
    WarningLbl->setAlignment(Qt::AlignCenter);
    WarningLbl->setFont(font);
    WarningTxtLbl = new TZLabel(client);
    WarningTxtLbl->setObjectName(QStringLiteral("WarningTxtLbl"));
    WarningTxtLbl->setAlignment(Qt::AlignCenter);
    WarningTxtLbl->setWordWrap(true);
    font.setPointSize(18);
    font.setBold(false);
    WarningTxtLbl->setFont(font);
    for (TZLabel *label : {WarningLbl, WarningTxtLbl})
        label->setPalette(palette);
    clientLayout->addWidget(WarningLbl);
    clientLayout->addWidget(WarningTxtLbl, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch(1);
    CloseBtn = new TZButton(QStringLiteral("&Close"), bottom);
    CloseBtn->SetName(QStringLiteral("CloseBtn"));
    CloseBtn->Language()->SetLanguageID(1000037);
    CloseBtn->SetModalResult(QDialog::Accepted);
    bottomLayout->addWidget(CloseBtn);
    bottomLayout->addStretch(1);

    layout->addWidget(client, 1);
    layout->addWidget(bottom);
    // CheckOsVersion keeps the form on the stack, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Called once WarningTxtLbl exists, since it writes the message into that label.
    ZFormCreate(this);
    FinishCreate();
}

// Picks the message by code: 1 to 3 say the system is no longer supported, every other code that
// the program is untested on it. So 2 takes text 2301002, and 0, 4 or 11 take 2301003.
void TStartupWarningFrm::ZFormCreate(QObject *)
{
    const bool unsupported = m_osCode >= 1 && m_osCode <= 3;
    const QString text =
        unsupported
            ? QStringLiteral("Az Ön által használt operációs rendszeren már nem támogatott a QIRO program futása!")
            : QStringLiteral("Az Ön által használt operációs rendszeren a QIRO program futását még nem teszteltük!");
    WarningTxtLbl->Language()->SetDefCaption(text);
    WarningTxtLbl->Language()->SetLanguageID(unsupported ? 2301002 : 2301003);
    WarningTxtLbl->SetText(GetLangText(unsupported ? 2301002 : 2301003, text));
}
