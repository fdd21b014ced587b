#pragma once
// The receiving side of a mixed movement item (`Tmix_in_item_frm`, "Mixed moves item"):
// a part entering a stock of the site at a locator with a net price, written at once as
// an item of the temporary voucher. In worker-return mode the part comes back from a
// worker into the chosen stock (the quantity at most what he holds); in price-only mode
// only the price and item type of an already posted movement change.

#include "parts/store/vouchers/mixitemparts.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
struct TMixedMoveReceiptItem;

namespace qiro::parts {

// The own site's stocks of the store types the mixed movements take (1 and 4), with
// their store type and excise flag; the stock list of the mixed movement windows.
struct TMixStock
{
    int stockId = 0, storeType = 1;
    QString text;
    bool excise = false;
};
QList<TMixStock> MixMoveSiteStocks(int siteId);

// What a worker holds of a part (his store row).
double WorkerHolding(int workerId, int articleId);

} // namespace qiro::parts

class Tmix_in_item_frm : public TMixItemForm
{
    Q_OBJECT
public:
    explicit Tmix_in_item_frm(TMixedMoveReceiptItem &args, QWidget *owner = nullptr);
    ~Tmix_in_item_frm() override;

    QLineEdit *e_unit = nullptr, *e_loc = nullptr;
    QComboBox *dbc_stock = nullptr;

    void ce_partButtonClick(bool scanned = false);
    void dbc_stockChange();
    bool verify();
    void bOkClick() override;

protected:
    void choosePart(bool scanned) override { ce_partButtonClick(scanned); }
    QWidget *fieldAfterScan() const override;

private:
    bool workerReturn() const;
    bool write();
    int chosenStock() const;
    int chosenStoreType() const;

    TMixedMoveReceiptItem &m_args;
};

// True when the item was saved; the item's id (and the quick-add flag) come back in the
// request.
bool EditMixedMoveInItem(TMixedMoveReceiptItem &request);
