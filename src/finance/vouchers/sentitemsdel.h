#pragma once
// Clearing the sent marks of exported records ("Exportált bizonylatok  export flag törlése",
// `TFrmsentitemdel`): the receiving side's file of rejected records is read and each listed
// record's mark is deleted on its own, so that the next export sends it again.

#include "controls/zform.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrmsentitemdel : public TZForm
{
    Q_OBJECT
public:
    explicit TFrmsentitemdel(QWidget *owner = nullptr);

    QLineEdit *e_file = nullptr;
    QPushButton *b_browse = nullptr, *b_process = nullptr, *b_cancel = nullptr, *b_exit = nullptr;
    QProgressBar *pb_progress = nullptr;

    void Process();
    // The records cleared by the last run.
    int ClearedCount() const { return m_cleared; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_running = false, m_cancelled = false, m_closeAfter = false;
    int m_cleared = 0;
};

// Shows the window, not modal, over the active window.
void ShowSentItemsDel(QWidget *owner = nullptr);
