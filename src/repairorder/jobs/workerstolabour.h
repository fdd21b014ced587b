#pragma once
// "Csoportos dolgozó választás": the labour of a repair order split between several
// workers by percent. The split is kept in a temporary table while it is edited and is
// handed to the server in one step (write_workers_from_tmp); Close throws it away.

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class TLabourSplitPanel;
class TZButton;
class TZCustomNumEdit;
class TZcxGridDBTableView;

class Tworkers_to_labour_frm : public TZForm
{
    Q_OBJECT
public:
    Tworkers_to_labour_frm(int workOrderId, const QString &plate, const QString &number, QWidget *owner = nullptr);
    ~Tworkers_to_labour_frm() override;

    double Sum() const;
    int RowCount() const;
    bool EditMode() const;

    QLineEdit *e_regnum = nullptr, *e_wnumber = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_close = nullptr, *b_ok = nullptr;
    QWidget *p_edit = nullptr;
    QComboBox *cb_worker = nullptr;
    TZCustomNumEdit *ne_percent = nullptr;
    TZButton *b_edit_ok = nullptr, *b_edit_cancel = nullptr;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_edit_okClick();
    void b_okClick();
    void b_closeClick();

    TLabourSplitPanel *split = nullptr;

private:
    int m_workOrderId = 0;
};

// The split of a repair order's labour; true when the split was written.
bool ShowWorkersToLabour(QWidget *owner, int workOrderId, const QString &plate, const QString &number);
