#pragma once
// The accounting windows' wait message: a small non-modal window with one line of text
// shown during long server work. At most one is shown; closing it frees it.

#include "controls/zform.h"

class TZLabel;

class Tfrm_wait : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_wait(QWidget *owner);
    TZLabel *lblMessage = nullptr;
};

void ShowWaitMessage(QWidget *owner, const QString &message);
void CloseWaitMessage();
// The one shown, or null.
Tfrm_wait *CurrentWaitMessage();

// Shows the message for as long as it lives, also when the work in between raises.
class TKMWaitScope
{
public:
    TKMWaitScope(QWidget *owner, const QString &message) { ShowWaitMessage(owner, message); }
    ~TKMWaitScope() { CloseWaitMessage(); }
    TKMWaitScope(const TKMWaitScope &) = delete;
    TKMWaitScope &operator=(const TKMWaitScope &) = delete;
};
