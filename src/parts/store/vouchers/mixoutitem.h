#pragma once
// The issue side of a mixed movement item (`Tmixmove_item_frm`, "Mixed moves item"): a
// part leaving a stock row of the site (a store, or a customer's consignment stock) for
// the voucher's other side, written at once as an item of the temporary voucher.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
struct TMixedMoveIssueItem;

class Tmixmove_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmixmove_item_frm(TMixedMoveIssueItem &args, QWidget *owner = nullptr);
    ~Tmixmove_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *ne_item_no = nullptr;
    QLineEdit *e_memo = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_price = nullptr, *ne_other = nullptr, *ne_freesum = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QComboBox *dbc_booktype = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QGroupBox *gb_partdata = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;
    TZRpcClientDBQuery *store_q() const { return m_rows.get(); }

    void ce_partButtonClick();
    void loadRows();
    void ne_qExit();
    bool verify();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void takeRow();
    void takePosition(int position);
    void unitChanged();
    bool write();

    TMixedMoveIssueItem &m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false;
    int m_supplierPartId = 0;
    // The chosen stock row.
    int m_rowStock = 0;
    double m_rowQuantity = 0;
    QString m_rowLocation, m_rowStockName;
};

// True when the item was saved; the item's id (and the quick-add flag) come back in the
// request.
bool EditMixedMoveOutItem(TMixedMoveIssueItem &request);
