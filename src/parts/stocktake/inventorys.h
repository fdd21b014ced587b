#pragma once
// The list of the own site's stock-takes ("Leltár"): filters by opening and closing date, id
// and open state; New opens a stock-take by locator or by part number, Modify and View its
// ranges.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateIntervalEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tinventorys_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinventorys_frm(QWidget *owner = nullptr);
    ~Tinventorys_frm() override;

    TZDateIntervalEdit *de_open = nullptr, *de_close = nullptr;
    QCheckBox *cb_open_only = nullptr;
    QLineEdit *e_id_from = nullptr, *e_id_to = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_view = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    // The id of the focused stock-take, 0 when none.
    int focusedId() const;

    void b_searchClick();
    void b_newClick();
    void b_modifyClick();
    void b_viewClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filterChanged();
    void rowChanged();
    bool brandAllows() const;

    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    int m_selectedId = 0;
    bool m_loading = false;
    bool m_shown = false;
};
