#pragma once
// The issue side of a mixed movement item (`Tmixmove_item_frm`, "Mixed moves item"): a
// part leaving a stock row of the site (a store, or a customer's consignment stock) for
// the voucher's other side, written at once as an item of the temporary voucher.

#include "parts/store/vouchers/mixitemparts.h"

#include <QString>

#include <memory>

class TDataSource;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
struct TMixedMoveIssueItem;

class Tmixmove_item_frm : public TMixItemForm
{
    Q_OBJECT
public:
    explicit Tmixmove_item_frm(TMixedMoveIssueItem &args, QWidget *owner = nullptr);
    ~Tmixmove_item_frm() override;

    TZCustomNumEdit *ne_other = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *store_q() const { return m_rows.get(); }

    void ce_partButtonClick();
    void loadRows();
    void ne_qExit();
    bool verify();
    void bOkClick() override;

protected:
    void choosePart(bool) override { ce_partButtonClick(); }
    void closeEvent(QCloseEvent *event) override;

private:
    void takeRow();
    void takePosition(int position);
    void unitChanged();
    bool write();

    TMixedMoveIssueItem &m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    // The chosen stock row.
    int m_rowStock = 0;
    double m_rowQuantity = 0;
    QString m_rowLocation, m_rowStockName;
};

// True when the item was saved; the item's id (and the quick-add flag) come back in the
// request.
bool EditMixedMoveOutItem(TMixedMoveIssueItem &request);
