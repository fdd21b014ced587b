#pragma once
// The dialog that asks for a server URL: the user may test the connection first;
// Insert tests it too and, when the server does not answer, adds it only after the
// user agrees.

#include "controls/zform.h"

#include <QVariant>

class TZButton;
class TZEdit;
class TZLabel;

class TZServerUrlForm : public TZForm
{
    Q_OBJECT
public:
    explicit TZServerUrlForm(QWidget *owner = nullptr);
    ~TZServerUrlForm() override;

    // Shows the dialog modally with url; true when it closed with Insert. url is the
    // edited text in either case.
    static bool AskServerUrl(QString &url, QWidget *owner = nullptr);

    // Connects to the URL of the edit (no proxy) and shows the outcome in the
    // result label; true when the server answered with its information.
    bool TestServerUrl();

    // The text with the first occurrence of each "{s.info.…}" placeholder replaced by
    // that member of the server information.
    static QString ConnectedToText(const QString &text, const QVariant &serverInfo);

    TZLabel *UrlLabel = nullptr;
    TZEdit *UrlEdit = nullptr;
    TZLabel *ResultLabel = nullptr;
    TZButton *TestBtn = nullptr;
    TZButton *CancelBtn = nullptr;
    TZButton *InsertBtn = nullptr;

private:
    void TestBtnClick();
    void InsertBtnClick();
    void ShowResult(const QString &text, const QColor &color);
};
