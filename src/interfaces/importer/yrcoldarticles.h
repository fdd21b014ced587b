#pragma once
// The dealer's own offer in the importer's old-parts exchange ("Vlastná ponuka v burze
// ND"): rows kept at the importer, written one by one in the item dialog, deleted one by
// one or all at once, or pasted into the list.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Toldart_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Toldart_edit_frm(QWidget *owner = nullptr);
    ~Toldart_edit_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_new = nullptr, *btn_edit = nullptr, *btn_delete = nullptr, *btnDeleteAll = nullptr,
             *btn_exit = nullptr;
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }

    void LoadOffer();
    void btn_newClick();
    void btn_editClick();
    void btn_deleteClick();
    void btnDeleteAllClick();

private:
    void enableButtons();
    // The rows the paste added (no "in_db") go to the importer one by one; then the offer
    // is read again, so refused rows go.
    void storePastedRows();
    void setCurrentRow(const QString &number, const QString &name, double quantity, double price,
                       const QString &memo);

    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
};

// "Položka ponuky": one offered part; the part number only for a new item.
class Toldart_edit_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Toldart_edit_item_frm(bool newItem, QWidget *owner = nullptr);

    QLineEdit *e_artnum = nullptr, *e_artname = nullptr, *e_memo = nullptr;
    TZCustomNumEdit *ce_quantity = nullptr, *ce_price = nullptr;
    TZButton *btn_ok = nullptr, *btn_exit = nullptr;

    void btn_okClick();

private:
    bool m_new = false;
};

// True when the dialog was confirmed (the importer then holds the values); the edited
// values and the part's name come back.
bool EditOldArticleItem(bool newItem, QString &number, QString &name, QString &memo, double &price, double &quantity);
void ShowOwnOldArticles();

// The importer's text of a refused offer row; empty for a code that is no refusal.
QString OldArticleRefusalText(int code, bool update);
