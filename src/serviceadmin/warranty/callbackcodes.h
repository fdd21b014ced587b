#pragma once
// The service recall campaigns ("Szerviz visszahívás kampányok"): campaign heads above,
// the items of the current head below (a VIN range or one model), each grid with an
// in-place edit panel. Items are held in a memory table so that rows pasted from the
// clipboard can be listed before Save writes them. Changes need "service_params".

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBQuery;

class Tcallback_codes_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcallback_codes_frm(QWidget *owner = nullptr);
    ~Tcallback_codes_frm() override;

    // Search panel.
    QWidget *pnl_search = nullptr;
    QLineEdit *e_code = nullptr, *e_name = nullptr;
    QCheckBox *cb_by_part = nullptr, *chk_deleted = nullptr;
    TZButton *btn_search = nullptr;
    // Heads and their edit panel.
    QWidget *pnl_head = nullptr, *pnl_head_edit = nullptr;
    TZcxGrid *grid_head = nullptr;
    TZcxGridDBTableView *tv_head = nullptr;
    QLineEdit *e_code_edit = nullptr, *e_name_edit = nullptr;
    TZDateEdit *d_valid_from = nullptr, *d_valid_to = nullptr;
    TZButton *b_head_ok = nullptr, *b_head_cancel = nullptr;
    // Items and their edit panel.
    QWidget *pnl_item = nullptr, *pnl_item_edit = nullptr;
    TZcxGrid *grid_item = nullptr;
    TZcxGridDBTableView *tv_item = nullptr;
    QLineEdit *e_from_vin = nullptr, *e_to_vin = nullptr, *TModel = nullptr;
    QPushButton *b_model = nullptr;
    TZButton *b_item_ok = nullptr, *b_item_cancel = nullptr;
    // Buttons.
    QWidget *pnl_buttons = nullptr;
    TZButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_save = nullptr,
             *b_log = nullptr, *btn_close = nullptr;

    TZRpcClientDBQuery *q_menu() const { return m_heads.get(); }
    TZMemTable *q_mem() const { return m_items.get(); }
    bool HeadActive() const { return m_headActive; }
    QString CurrentCode() const { return m_code; }

    void btn_searchClick();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_saveClick();
    void b_logClick();
    void HeadOkClick();
    void ItemOkClick();
    void CancelEditing();
    // The grid that takes the next New, Modify, Delete and Log.
    void ActivateGrid(bool head);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchChanged();
    void headRowChanged();
    void itemRowChanged();
    void loadItems();
    void updateButtons();
    void setDeleteCaption();
    void setEditing(bool head, bool editing);
    void chooseModel();
    QVariant headValue(const char *field) const;
    QVariant itemValue(const char *field) const;
    bool writeItem(int &id, const QString &fromVin, const QString &toVin, int modelId);

    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_itemQuery;
    std::unique_ptr<TZMemTable> m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
    bool m_headActive = true;
    bool m_newItem = false;
    bool m_refreshing = false;
    bool m_editing = false;
    QString m_code;
    int m_itemId = 0;
    int m_modelId = 0;
};

void ShowCallbackCampaigns(QWidget *owner = nullptr);
