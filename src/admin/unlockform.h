#pragma once
// The record locks held on the server ("Zárolt (lockolt) adatok"): the administrator sees
// who holds which record since when and releases the locks a program left behind when
// it was killed; until then such a record stays locked until its session idles out.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tunlockfrm : public TZForm
{
    Q_OBJECT
public:
    explicit Tunlockfrm(QWidget *owner = nullptr);
    ~Tunlockfrm() override;

    TZcxGridDBTableView *tv = nullptr;
    TZButton *unlockbtn = nullptr;
    TZButton *b_close = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_lock;

    // Reads the locks again and enables "Felold" when there are any.
    void Reload();
    // Asks, then releases every selected lock (forced) and reads the list again.
    void unlockbtnClick();

private:
    std::unique_ptr<TDataSource> m_source;
};

// The lock list as the main menu opens it, over the active window.
void ShowLockList();
