#pragma once
// "Nyereség analitika": the profit analysis of one vehicle deal, embedded in its card.
// Twenty analysis rows, grouped, show the plan, actual and accepted amounts (net, or
// gross when asked) that the server computes; the user accepts the plan or the actual
// amount of a row, edits a row, and saves the analysis as the deal's next version.
// Earlier versions are browsed read-only. Shown "with registration tax", the tax moves
// from the sale row into the registration-tax row.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZCurrencyEdit;
class TZMemTable;
class TZRpcClientDBQuery;

class Tvhc_profit_frame : public QWidget
{
    Q_OBJECT
public:
    explicit Tvhc_profit_frame(QWidget *owner = nullptr);
    ~Tvhc_profit_frame() override;

    // Set by the embedding card: the deal and the kind of vehicle ("U" used).
    QString own_order_number;
    QString hcar_flag;
    bool modified = false;
    // While the window changes its own check boxes.
    bool suppress = false;

    QLineEdit *e_own_order_number = nullptr, *e_version = nullptr, *e_cre_date = nullptr, *e_cus_link_name = nullptr;
    QCheckBox *chk_regado = nullptr, *chk_brutto = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_save = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_act_ver = nullptr, *b_prev = nullptr,
             *b_next = nullptr, *b_plan_ok = nullptr, *b_actual_ok = nullptr, *b_clear_accept = nullptr,
             *b_modify = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_list, q_versions;
    std::unique_ptr<TZMemTable> q_mem;
    std::unique_ptr<TDataSource> ds_mem, ds_versions;

    // The versions of the order number again, then the current analysis.
    void reload_versions();
    void b_act_verClick();
    // Reads the analysis of the selected version into the rows.
    void set_q_mem();
    void set_mem_values(int row, const QString &note, double planNet, double actualNet, double acceptedNet,
                        double planGross, double actualGross, double acceptedGross, double planNetTax,
                        double planGrossTax, double actualNetTax, double actualGrossTax, bool acceptedNetIsNull,
                        bool acceptedGrossIsNull);
    // Writes the rows as a new version.
    void write_profit();
    void b_saveClick();
    void b_prevClick();
    void b_nextClick();
    void b_plan_okClick();
    void b_actual_okClick();
    void b_clear_acceptClick();
    void b_modifyClick();
    void chkClick();
    // Whether the selected version is the current analysis.
    bool CurrentVersionSelected() const;

private:
    // The twenty rows of the vehicle kind, before the first read.
    void fillRows();
    void showVersion();
    void setEditState();
    void setModified();
    void expandGroups();
    // The focused row's accepted amounts from its plan or actual ones.
    void acceptFrom(const char *netField, const char *grossField);
    // The focused row's record current in the rows; false on a group row.
    bool focusRecord();
    // Runs a step, showing a server error; the rows keep what they had.
    template <typename F>
    void guarded(F &&step);
};

// "Nyereség analítika tétel": one row of the analysis.
class Tvhc_profit_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvhc_profit_item_frm(QWidget *owner = nullptr);

    QLabel *l_title = nullptr;
    TZCurrencyEdit *ce_plane_value = nullptr, *ce_actual_value = nullptr, *ce_good_value = nullptr,
                   *ce_plane_brutto = nullptr, *ce_actual_brutto = nullptr, *ce_good_brutto = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZButton *b_plan_ok = nullptr, *b_actual_ok = nullptr, *b_clear_accept = nullptr, *b_ok = nullptr,
             *b_cancel = nullptr;
    // Set while the row is not accepted (its accepted amounts are written as null).
    bool accepted_cleared = false;
};

// Shows the row dialog for the current record of the data set; true when the user
// confirmed it and the record was updated.
bool EditProfitItem(TDataSet *dataSet, const QString &caption, bool planEditable, double planNet, double actualNet,
                    double acceptedNet, double planGross, double actualGross, double acceptedGross,
                    const QString &note, bool acceptedIsNull);
