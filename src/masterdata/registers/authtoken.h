#pragma once
// Authentication tokens ("Autentikációs tokenek"): a token lets a client start logged
// in as a user on one terminal and site, optionally straight into a start-up mode. The
// server makes the token's text and keeps only its hash: the text is shown once, when
// the token is made, and while this window stays open it can be copied and written
// into a launcher file; later the list shows only its first characters. Tokens are
// revoked (flagged as deleted) and can be restored.

#include "masterdata/register/masterregister.h"

class QLineEdit;
class TZButton;

class Tsecurity_auth_token_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tsecurity_auth_token_frm(QWidget *owner = nullptr);

    TZButton *b_copy_to_clipboard = nullptr;
    TZButton *b_save_file_as = nullptr;

    // The text of a token made in this window (empty for any other).
    QString KnownToken(int id) const;
    void b_copy_to_clipboardClick();
    void b_save_file_asClick();
};

class Tsecurity_auth_token_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tsecurity_auth_token_insupd_frm(QWidget *owner = nullptr);

    TZButton *b_user = nullptr;
    TZButton *b_terminal = nullptr;
    int userId = 0;
    int terminalId = 0;

    void b_userClick();
    void b_terminalClick();
};

// Shows a new token's text once, with its copy and launcher-file buttons.
class Tsecurity_auth_token_shown_frm : public QDialog
{
    Q_OBJECT
public:
    Tsecurity_auth_token_shown_frm(const QString &token, QWidget *owner = nullptr);

    QLineEdit *e_token = nullptr;
    TZButton *b_copy = nullptr;
    TZButton *b_close = nullptr;
};

namespace qiro::masterdata {
const TRegisterDef &AuthTokenRegister();
// "%s kötelező!" style check of the creation dialog's site, user and terminal (in this
// order); the empty string when all three are given, else the label of the first
// missing one.
QString MissingAuthTokenField(int siteId, int userId, int terminalId);
} // namespace qiro::masterdata

// The register (right "auth_token_maintenance") on the application session; returns
// the current token's id (the given one without the right).
int ShowAuthTokenRegister(int tokenId, bool allowNew, bool allowDelete);
// The creation dialog; true with the new token's id when one was made.
bool CreateAuthToken(int &newId);
