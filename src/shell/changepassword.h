#pragma once
// The change-password window on the security module: the server call is
// TdmSecurity::ChangePassword, which shows the server's refusals itself.

#include <QString>

class QWidget;
class TZRpcClientDBSession;

// Shows the window for the user (see TfrmSecurityChangePassword); the change goes
// through the session (null: the security module's). True when the password was
// changed. Every caller of the client passes 0 as the minimum length.
bool ShowChangePasswordDialog(QWidget *owner, int minimumLength, const QString &userName,
                              const QString &oldPasswordText, bool showOldPassword,
                              TZRpcClientDBSession *session);
