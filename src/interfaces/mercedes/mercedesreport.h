#pragma once
// "Alkatrész és munkalap számlák": the period's parts invoices, repair-order invoices and
// repair-order internal vouchers with their labour, genuine-part, other-part and lubricant
// values, and five figures of the dealership, printed or exported through the grid dialog.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZMemTable;
class TZRpcClientDBQuery;
class Tsscload_frm;
class TZcxGrid;
class TZcxGridDBTableView;

class Tmercedes_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmercedes_report_frm(QWidget *owner = nullptr);
    ~Tmercedes_report_frm() override;

    TZDateEdit *dattol = nullptr;
    TZDateEdit *datig = nullptr;
    TZButton *b_interval = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QLabel *l_brand = nullptr;
    TZDBCheckComboBox *dbc_custype = nullptr;
    QCheckBox *chk_not = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLabel *lb_site = nullptr;
    QRadioButton *rb_address0 = nullptr;
    QRadioButton *rb_address1 = nullptr;
    TZButton *listaBitBtn = nullptr;
    TZButton *feltetelek = nullptr;
    TZButton *b_sscsave = nullptr;
    TZcxGrid *cxGrid1 = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    QLineEdit *e_workers = nullptr;
    QLineEdit *e_wtime = nullptr;
    QLineEdit *e_store = nullptr;
    QLineEdit *e_store_listprice = nullptr;
    QLineEdit *e_art_no = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_xls = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_view = nullptr;

    void listaBitBtnClick();
    QString datfelt() const;
    TZRpcClientDBQuery *Q_item() const { return m_query.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void e_Change();
    void rgrp_addressClick();
    void b_viewClick();
    void updateViewButton();
    void b_sscsaveClick();
    void feltetelekClick();
    void load_default_crit();
    void Load_Search_Crit(Tsscload_frm *load);
    std::unique_ptr<TZMemTable> m_grid_widhts;
    QString m_setId;
    QString m_setName;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QStringList m_sql;
    int m_lines[6] = {-1, -1, -1, -1, -1, -1};
    bool m_shown = false;
    // The period dialog's preset chosen last; the window opens on the previous month.
    int m_datePreset = 6;
};

namespace qiro::mercedes {
void RegisterMercedesReport();
}
