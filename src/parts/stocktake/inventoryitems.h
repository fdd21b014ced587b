#pragma once
// The items of one range of a stock-take, or of the whole stock-take ("Leltár tételek"):
// counted and book quantities with the surplus and shortage in quantity and value; items
// are added, counted one by one or walking down the list, deleted, found by scanner, and
// after closing the price of a surplus without price is set.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tinventory_items_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_items_frm(int id, bool editable, bool whole, QWidget *owner = nullptr);
    ~Tinventory_items_frm() override;

    QLineEdit *e_id = nullptr, *e_create = nullptr, *e_closed = nullptr, *e_range = nullptr;
    QCheckBox *cb_book = nullptr, *cb_diff = nullptr, *cb_sum = nullptr, *cb_empty = nullptr, *cb_locfilter = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_price = nullptr, *b_barcode = nullptr,
                *b_order = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_log = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_items() const { return m_items.get(); }
    void readHead();
    void loadItems();
    int focusedItemId() const;

    void b_newClick();
    // walk: the Modify button itself, which goes on to the next row after each OK.
    void b_modifyClick(bool walk = true);
    void b_deleteClick();
    void b_priceClick();
    void b_barcodeClick();
    // A scanned or typed part number: its row is opened, even when a filter hides it.
    void findPartNumber(const QString &number, bool warnFiltered);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rowChanged();
    void bookChanged();
    void defaultOrder();
    void applyLocationFilter();
    bool sortedByLocator() const;
    // A sort the user chose by a header: the part number kept second under the locator.
    void userSortChanged();
    // Re-reads one item's row in place (appended when new).
    void refreshItem(int itemId);
    void focusItem(int itemId);
    QVariant field(const char *name) const;

    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    int m_id = 0;
    bool m_editable = false, m_whole = false, m_byPart = false, m_loading = false;
    int m_stockId = 0;
    QString m_from, m_to, m_rangeText, m_locationFilter;
    QDateTime m_closeDate;
};

void ShowInventoryItems(int id, bool editable, bool whole, QWidget *owner = nullptr);
