#pragma once
// The dialog of the proxy settings the server manager's requests use: URL, user
// name, password (hidden while typed) and the bypass list.

#include "controls/zform.h"

class TZButton;
class TZEdit;
class TZLabel;

class TZProxyUrlForm : public TZForm
{
    Q_OBJECT
public:
    explicit TZProxyUrlForm(QWidget *owner = nullptr);
    ~TZProxyUrlForm() override;

    // Shows the dialog modally with the four values; true when it closed with Ok.
    // The values are the edited texts in either case.
    static bool AskProxySettings(QString &proxyUrl, QString &byPassList, QString &password, QString &userName,
                                 QWidget *owner = nullptr);

    TZLabel *UrlLabel = nullptr;
    TZEdit *UrlEdit = nullptr;
    TZLabel *UsernameLabel = nullptr;
    TZEdit *UsernameEdit = nullptr;
    TZLabel *PasswordLabel = nullptr;
    TZEdit *PasswordEdit = nullptr;
    TZLabel *ByPassLabel = nullptr;
    TZEdit *ByPassEdit = nullptr;
    TZButton *CancelBtn = nullptr;
    TZButton *OkBtn = nullptr;
};
