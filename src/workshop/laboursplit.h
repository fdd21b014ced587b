#pragma once
// The worker split of a repair order's labour, by percent of the invoiced time: the list
// of the split's workers with New worker, Modify and Delete and the edit panel of one
// worker. The split lives in a temporary table of the server keyed by the repair order;
// what becomes of it (written onto the labour items, thrown away) is the owner's.

#include <QWidget>

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TLabourSplitPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TLabourSplitPanel(int workOrderId, QWidget *parent = nullptr);
    ~TLabourSplitPanel() override;

    // The sum of the listed shares, as the server holds them.
    double Sum() const;
    int RowCount() const;
    bool EditMode() const { return m_editing; }

    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr;
    QWidget *p_edit = nullptr;
    QComboBox *cb_worker = nullptr;
    TZCustomNumEdit *ne_percent = nullptr;
    TZButton *b_edit_ok = nullptr, *b_edit_cancel = nullptr;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_edit_okClick();
    // Rereads the split, at the worker when one is given.
    void Reopen(int worker);
    void ListMode();

signals:
    // The edit panel opened (true) or the list came back (false).
    void EditModeChanged(bool editing);

private:
    void EditPanel(bool newRow);

    std::unique_ptr<TZRpcClientDBQuery> q_workers;
    std::unique_ptr<TDataSource> m_source;
    int m_workOrderId = 0, m_editWorker = 0;
    bool m_editing = false, m_newRow = false;
};
