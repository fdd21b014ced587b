#pragma once
// The outgoing item of a move between stores or sites (`Tsitemove_item_frm`, "Inter-Site
// Movement Item"): a part leaving a stock row of the own site (a store, or a customer
// holding the part) for another store of the site (a new locator too) or for another site,
// written at once as an item of the temporary voucher. The request also serves the incoming
// editor (siteitemin.h).

#include "parts/common/partsservices.h"
#include "parts/documents/sitemove/siteitemform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// One item of the inter-site move voucher as its editors take and give it.
struct TSiteMoveItem : TStoreItemArgs
{
    int fromType = 0, fromId = 0, toType = 0, toId = 0;
    int fromSite = 0, toSite = 0;
    // The stock move the item reverses, and what of it is left to reverse.
    int originalId = 0;
    double reversedQuantity = 0;
    int buyerOrderId = 0, supplierOrderId = 0;
    double freeStock = 0, serviceMinimum = 0;
    QString locatorFrom, locatorTo;
    // The voucher still takes its items from a received note (incoming only).
    bool fromReceivedVoucher = false;
    bool reversal = false;
};

class Tsitemove_item_frm : public TSiteItemForm
{
    Q_OBJECT
public:
    explicit Tsitemove_item_frm(TSiteMoveItem &args, QWidget *owner = nullptr);
    ~Tsitemove_item_frm() override;

    TZCustomNumEdit *ne_price = nullptr, *ne_servmin = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *store_q() const { return m_rows.get(); }

    void ce_partButtonClick() override;
    void loadRows();
    bool verify();

protected:
    bool write() override;
    QWidget *fieldAfterPart() const override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void takeRow();
    void set_new_locator();
    void chooseSiteOrder();
    bool locatorChange() const;

    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QLabel *l_loc = nullptr;
    // The chosen stock row.
    double m_rowQuantity = 0;
    QString m_rowLocation, m_rowSerial, m_rowStockName;
};

// True when the item was saved; its id (and the continue flag) come back in the request.
bool EditSiteMoveOutItem(TSiteMoveItem &request);
