#pragma once
// The About box: the program file, the client version, the operating system
// and, when asked for, the server's address, operating system and version and the
// session's start-up data.

#include "controls/zform.h"

#include <QPointer>

class TZButton;
class TZGroupBox;
class TZLabel;
class TZPanel;
class TZRpcClientDBSession;

class Trappversion_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Trappversion_frm(QWidget *owner = nullptr);
    ~Trappversion_frm() override;

    TZGroupBox *gb_vendor = nullptr;
    TZLabel *l_vendor = nullptr;
    TZLabel *l_clientversion = nullptr;
    TZLabel *l_version = nullptr;
    TZLabel *lb_winversion = nullptr;
    TZLabel *l_winversion = nullptr;
    TZPanel *pnl_server = nullptr;
    TZLabel *lb_url = nullptr;
    TZLabel *l_url = nullptr;
    TZLabel *lb_os = nullptr;
    TZLabel *l_os = nullptr;
    TZLabel *lb_serverversion = nullptr;
    TZLabel *l_serverversion = nullptr;
    TZButton *b_server = nullptr;
    TZButton *b_initdata = nullptr;
    TZButton *b_ok = nullptr;

    // The session the server buttons ask; null: the application's.
    void SetSession(TZRpcClientDBSession *session);
    // Shows or hides "Serverinfo" and "Init data".
    void SetServerButtonsVisible(bool visible);

    void b_serverClick();
    void b_initdataClick();

private:
    TZRpcClientDBSession *session() const;

    QPointer<TZRpcClientDBSession> m_session;
};

// The program version as the About box shows it: the branch name follows after "-"
// unless it is "master", "development" or empty (a release build).
QString AboutVersionText(const QString &version, const QString &branch);
// The running operating system as the About box names it: the distribution's name
// (its os-release) and the kernel, e.g. "Debian GNU/Linux 12 (bookworm), Linux
// kernel 6.1.0-18-amd64".
QString OsVersionText();
// The same text from the given names (empty ones are left out).
QString OsVersionText(const QString &productName, const QString &kernelType, const QString &kernelVersion);

// Shows the About box modally over owner; freed on close.
void ShowAboutBox(QWidget *owner, bool serverButtons);
