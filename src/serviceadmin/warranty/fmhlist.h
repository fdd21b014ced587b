#pragma once
// The closed repair orders of a period for the make's representative ("Munkalap lista a
// FMH -nak"): vehicle, payer, owner and the dealer's codes per order, printed or
// exported to a spreadsheet or a tab-separated text file; a row opens its repair order.

#include "controls/zform.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tlist_ugyfk_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlist_ugyfk_frm(QWidget *owner = nullptr);
    ~Tlist_ugyfk_frm() override;

    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr;
    QLabel *lb_brand = nullptr, *lb_site = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr, *dbc_site = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_ok = nullptr, *btn_print = nullptr, *btn_xls = nullptr, *btn_txt = nullptr, *btn_cancel = nullptr;

    TZRpcClientDBQuery *qry_report() const { return m_query.get(); }
    void btn_okClick();
    // The print's title: the period, the site when its box is shown, and the brand.
    QString PrintTitle() const;

private:
    void openCurrentOrder();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowFmhRepairOrderList(QWidget *owner = nullptr);
