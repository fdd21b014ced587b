#pragma once
// "Kistörzs Duplikáció Ellenőrzés": starts the server's merge of identical rows in the
// catalogue's small master tables (models, equipment levels, designs, engine types, model
// years) and in its options, one table at a time or all in a row. Each button shows its last
// outcome: green when the merge ran, red while it runs or when it failed. The window stays
// open while a merge runs.

#include "controls/zform.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class TNcarRepairFrm : public TZForm
{
    Q_OBJECT
public:
    explicit TNcarRepairFrm(QWidget *owner = nullptr);

    static constexpr int kChecks = 6;
    QPushButton *btnCheck[kChecks];
    QPushButton *btnAll, *btnClose;
    QWidget *pWait;
    bool CheckingAll = false;

    // One check by its number (1 to 6); other numbers do nothing.
    void RunCheck(int number);
    void RunAllChecks();
    bool Busy() const { return m_busy; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setWaiting(bool on);
    bool m_busy = false;
};

// The server procedure run without parameters; its error message, empty when it ran.
QString RunServerProcedure(const QString &procedureName);

void ShowCatalogueDuplicateCheck();
