#pragma once
// The workshop's bays (`Tservice_bays_frm`, "Szerelőállások"): a dated history of how
// many mechanical and body-shop bays the workshop has from which day. List and edit
// share one window: while a period is edited the panel below the grid takes the list
// buttons' place.

#include "controls/zform.h"

#include <memory>

class QDateEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tservice_bays_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tservice_bays_frm(QWidget *owner = nullptr);
    ~Tservice_bays_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QWidget *pnl_edit = nullptr;
    QDateEdit *DateEdit4 = nullptr;
    TZCustomNumEdit *CurrencyEdit2 = nullptr, *ZCurrencyEdit1 = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_close = nullptr,
                *b_save = nullptr, *b_cancel = nullptr;

    TZRpcClientDBQuery *query() const { return m_query.get(); }
    int CurrentId() const { return m_currentId; }
    bool Editing() const { return m_new || m_modify; }

    void refresh();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_saveClick();
    void b_cancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void data_to_panel();
    void panelok_enable(bool editing);
    QVariant current(const char *field) const;
    void unlock();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_currentId = 0, m_idBeforeNew = 0;
    bool m_new = false, m_modify = false, m_right = false, m_locked = false;
};

void ShowServiceBays(QWidget *owner);
