#pragma once
// The internal voucher item search (`Tintvitems_frm`, "Belső bizonylat tételek"): the items
// of internal vouchers by article, booking code, voucher and vehicle criteria, grouped by
// the fields the user chooses, with summed values. It reads only; the one change it makes
// is the project of items. The criteria, the field list and the grid layout are kept as
// named sets (form 104 of the saved criteria store); the result is printed and exported,
// its vouchers viewed. The query is built by finance/core/intvitemsql.h.

#include "controls/zform.h"
#include "finance/core/intvitemsql.h"
#include "invoicing/invoicingwidgets.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZMemTable;
class Tsscload_frm;
class TZDBCheckComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tintvitems_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tintvitems_frm(QWidget *owner = nullptr);
    ~Tintvitems_frm() override;

    static constexpr int SavedCriteriaFormId = 104;

    QTabWidget *PageControl1 = nullptr;
    QWidget *ts_crit = nullptr, *ts_result = nullptr;
    // Article criteria.
    QLineEdit *e_artnumber = nullptr, *e_artname = nullptr, *e_ksh = nullptr, *e_statcode = nullptr,
              *e_searchvalue = nullptr;
    QToolButton *b_artnumber = nullptr, *b_artname = nullptr;
    QCheckBox *chk_by_part = nullptr, *chk_replace = nullptr, *chk_synonym = nullptr, *chk_parts_none = nullptr,
              *chk_notarticle_not = nullptr;
    QComboBox *dbc_artgroup = nullptr, *dbc_ksh = nullptr, *dbc_statcodetype = nullptr, *dbc_margin = nullptr,
              *dbc_searchtype = nullptr, *dbc_site = nullptr;
    TZDBCheckComboBox *dbc_jogcim = nullptr, *dbc_brands = nullptr, *dbc_types = nullptr, *dbc_costcover = nullptr;
    // Voucher criteria.
    QDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_dates = nullptr;
    QLineEdit *e_vnum_from = nullptr, *e_vnum_to = nullptr, *e_supplier_no = nullptr, *e_licplate = nullptr,
              *e_order_no = nullptr, *e_project = nullptr;
    QToolButton *b_project = nullptr;
    QCheckBox *chk_outgoing = nullptr, *chk_incoming = nullptr;
    // Values and fields.
    QCheckBox *chk_quantity = nullptr, *chk_netto = nullptr, *chk_invnetto = nullptr, *chk_by_items = nullptr;
    QListWidget *lb_fields = nullptr;
    QPushButton *b_define = nullptr, *b_search = nullptr, *b_clear = nullptr, *b_load = nullptr, *b_close = nullptr;
    // Result.
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    QPushButton *b_back = nullptr, *b_view = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_save = nullptr,
                *b_close2 = nullptr;
    QMenu *gridmenu = nullptr;
    QAction *m_mod_project = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_result;
    std::unique_ptr<TDataSource> ds_result;

    QList<int> fields;
    int article_id = 0;
    QString project_code;
    QString loaded_name;
    int date_preset = 5;

    // Presets from the project details: one voucher type, the project.
    void presetForProject(int voucherType, const QString &projectCode);
    qiro::finance::TIntvItemCriteria Criteria() const;
    // One search; false when it could not run (the criteria page stays).
    bool refresh();
    void b_searchClick();
    void b_clearClick();
    void b_defineClick();
    void b_saveClick();
    void b_loadClick();
    void loadCriteria(Tsscload_frm *form);
    QString CriteriaDescription() const;
    void b_printClick();
    void b_xlsClick();
    void b_viewClick();
    void m_mod_projectClick();
    void search_reset();
    // Offered field names (text 1003638), by position.
    static QStringList FieldNames();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;
    void done(int result) override;

private:
    bool loading = false;
    bool m_shown = false;
    QString relocate_field;
    QVariant relocate_value;
    std::unique_ptr<TZMemTable> m_layout;
    std::unique_ptr<TZRpcClientDBQuery> q_invbook;
    std::unique_ptr<TDataSource> ds_invbook;
    std::unique_ptr<qiro::invoicing::TSearchLists> m_lists;
    QVariant rowValue(const QString &field) const;
    void showFields();
    void updateButtons();
    void invbookInit();
    void artgroupInit();
    void directionClick(QCheckBox *clicked);
    void typesChanged();
    void pickArticle(QLineEdit *edit);
    void setProject(const QString &code);
    void clearArticleCriteria();
};

void ShowIntvItems(QWidget *owner);
// From the project details: the items of one voucher type of a project.
void ShowIntvItemsForProject(QWidget *owner, int voucherType, const QString &projectCode);
void RegisterIntvItemsWindow();
