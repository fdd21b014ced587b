#pragma once
// "Jármű tartozékok": the accessories sold with new vehicles, the last-level heads of the
// vehicle-accessory menu tree of the workshop's fixed-price menus (origin 4). From the
// main menu the list is kept (new, changed, deleted, the tree opened); as the accessory
// editor's chooser it offers the accessories of the deal's car type and those of every
// type.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// What the chooser gives back of the chosen accessory.
struct TVhcAccessoryChoice
{
    int fcjId = 0;
    QString name, carTypeCode;
    bool hideSelect = false;
    int kshId = 0, taxId = 0;
    QString kshName, taxName;
    double taxRate = 0, priceBr = 0, priceNe = 0, priceTax = 0;
    bool noWkfJob = false;
};

class TfrmVHC_Accessories : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVHC_Accessories(QWidget *owner = nullptr);
    ~TfrmVHC_Accessories() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *Btn_tree_view = nullptr, *b_torl_rec = nullptr,
             *b_list = nullptr, *b_exit = nullptr, *b_ok = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryFcj;
    QString carTypeCode;

    void Load();
    // Focuses the row of the id, else the first whose name starts with the text.
    void Position(int fcjId, const QString &name);
    QVariant CurrentValue(const char *field) const;
    // New under the tree's root (made on the first New) and a change of the current row,
    // both in the workshop's menu editor; fcj_editor.
    void b_new_recClick();
    void b_mod_recClick();
    void b_torl_recClick();
    void Btn_tree_viewClick();
    void b_listClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TDataSource> m_source;
};

// True when closed with "&Kiválaszt"; the choice then holds the accessory.
bool ChooseVhcAccessory(TVhcAccessoryChoice &choice);
// The main menu's list.
void ShowVhcAccessories();
void RegisterVhcAccessories();
