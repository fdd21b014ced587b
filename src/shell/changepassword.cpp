/*
 * Forwards to the overload that takes a TChangePasswordFunc, handing it a callback that makes the
 * change through the security module with the given session.
 */
#include "shell/changepassword.h"

#include "base/exception.h"
#include "framework/ui/changepasswordform.h"
#include "shell/dmsecurity.h"

bool ShowChangePasswordDialog(QWidget *owner, int minimumLength, const QString &userName,
                              const QString &oldPasswordText, bool showOldPassword,
                              TZRpcClientDBSession *session)
{
    return ShowChangePasswordDialog(
        owner, minimumLength, userName, oldPasswordText, showOldPassword,
        TChangePasswordFunc(
            [session](const QString &user, const QString &oldPassword, const QString &newPassword) {
                // Looked up when the callback runs, not when it is built; the captured session
                // pointer has to stay valid until then too.
                TdmSecurity *module = dmSecurity();
                if (!module)
                    throw Exception(QStringLiteral("The security module is not available"));
                return module->ChangePassword(user, oldPassword, session, newPassword);
            }));
}
