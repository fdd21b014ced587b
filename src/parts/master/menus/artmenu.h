#pragma once
// Part menus ("Cikk menü"): named sets of parts with quantities that a sale issues in
// one step. The window lists the menus with their price and stock figures and keeps a
// menu's head (code and name) and its items.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tart_menu_frm : public TZForm
{
    Q_OBJECT
public:
    Tart_menu_frm(int menuId, bool showNew, bool showModify, QWidget *owner = nullptr);
    ~Tart_menu_frm() override;

    QWidget *Panel3 = nullptr, *p_head = nullptr, *p_item = nullptr, *p_buttons = nullptr, *p_head_edit = nullptr,
            *p_item_edit = nullptr;
    TZEdit *e_code = nullptr, *e_code_edit = nullptr;
    QLineEdit *e_name = nullptr, *e_name_edit = nullptr, *ce_part = nullptr;
    QCheckBox *cb_by_part = nullptr;
    QDoubleSpinBox *ne_q = nullptr;
    TZcxGridDBTableView *tv_head = nullptr, *tv_item = nullptr;
    TZButton *btn_search = nullptr, *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr,
             *b_close = nullptr, *b_ok_head = nullptr, *b_close_head = nullptr, *b_ok_item = nullptr,
             *b_close_item = nullptr;

    TZRpcClientDBQuery *q_menu() const { return m_menu.get(); }
    TZRpcClientDBQuery *q_item() const { return m_item.get(); }
    int CurrentMenuId() const { return m_currentMenuId; }

    void refresh();
    void dbg_headEnter();
    void dbg_itemEnter();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_ok_headClick();
    void b_ok_itemClick();
    void head_editing(bool on);
    void item_editing(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void criteriaChanged();
    void loadItems();
    void choosePart();
    int rowInt(TZRpcClientDBQuery *q, const char *field) const;
    QString rowText(TZRpcClientDBQuery *q, const char *field) const;
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBQuery> m_menu, m_item;
    std::unique_ptr<TDataSource> m_menuSource, m_itemSource;
    int m_givenMenuId = 0, m_currentMenuId = 0, m_currentItemNo = 0;
    int m_partId = 0, m_supplierId = 0;
    bool m_itemsTarget = false, m_loading = false, m_showModify = false;
};

// The part menus of the main menu: New, Modify and Delete shown.
void ShowPartMenus(QWidget *owner = nullptr);
// The window on every menu (menuId 0) or one menu; the current menu's id when it is
// closed with OK (never: the window closes with Close), else 0.
int ChoosePartMenu(int menuId, QString &code, QString &name, bool showNew, bool showModify, QWidget *owner = nullptr);
