#pragma once
// The open supplier-order lines a receipt line can be linked to: the lines of the
// supplier's orders for the article (with "store_mix" also those of articles of the same
// original part number) that still wait for goods; one matching a given rapid order
// number exactly is taken without asking. And the list of the buyer orders the received
// goods will be reserved for, shown only when there are any.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

#include "controls/zform.h"

class QPushButton;
class TDataSet;
class TDataSource;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TSupordserach_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TSupordserach_frm(QWidget *owner = nullptr);
    ~TSupordserach_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_s;
    std::unique_ptr<TDataSource> ds_s;

    // The open lines of the supplier's orders for the article; rows found.
    int OpenSupplierLines(int partId, int supplierId, int unitId, const QString &rapidOrderNumber);
    QVariant CurrentValue(const char *field) const;
    // Or the rows a caller's open query lists (buyer orders that can serve a sale line).
    void SetRows(TDataSet *rows);
    // The current row's values by column name in capitals; empty without a row.
    QVariantMap CurrentRow() const;

private:
    TDataSet *m_rows = nullptr;
};

// Shows a caller's rows for a choice; true with the confirmed row when the user took one.
bool PickOrderRow(QWidget *owner, TDataSet *rows, QVariantMap &chosen);

// The supplier-order line chosen for a receipt line.
struct TReceiptOrderPick
{
    int supplierOrderId = 0, orderTypeId = 0, partId = 0;
    double openQuantity = 0;
    QString orderNumber;
};

// False when there is no open line or the user chose none.
bool ChooseReceiptSupplierOrder(QWidget *owner, int partId, int supplierId, int unitId,
                                const QString &rapidOrderNumber, TReceiptOrderPick &pick);

class Tbuyer_orders_to_reserve_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbuyer_orders_to_reserve_frm(QWidget *owner = nullptr);
    ~Tbuyer_orders_to_reserve_frm() override;

    TZcxGridDBTableView *cxGrid1DBTableView1 = nullptr;
    QPushButton *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> q_tetelsor;
    std::unique_ptr<TDataSource> ds_tetelsor;
};

// The buyer orders the receipt of a part will be reserved for (the document of
// "stock.get_buyer_orders_to_reserve"), shown modally when there are any.
void ShowBuyerOrdersToReserve(QWidget *owner, const QVariant &document);
