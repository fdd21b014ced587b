#pragma once
// The cost allocation window ("Költségfelosztás"): a cost line's value spread over the
// article lines it belongs to (stock movements received earlier, lines of the voucher
// being recorded). The shares are kept in the window until OK, split evenly or in
// proportion to value or quantity (parts/core/costallocation.h), and replace the whole
// allocation on the server only when they add up to the cost. The companion list
// (`Takt_inv_items_frm`) offers the voucher's article lines not yet allocated.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <tuple>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TDataSource;
class TZCustomNumEdit;
class TZMemTable;
class TZcxGridDBTableView;

// A grid column: field, caption text id and default caption.
using TCostGridColumn = std::tuple<const char *, int, const char *>;
// A read-only grid of the rows of a cost window, hidden key fields after the columns.
TZcxGridDBTableView *NewCostRowsGrid(QWidget *owner, TDataSource *source,
                                     const QList<TCostGridColumn> &columns, const QStringList &hidden);

// One share: on a received movement or on a line being recorded.
struct TTermsRow
{
    int storeMoveId = 0, tmpId = 0;
    QString voucherNumber, partNumber, partName;
    qiro::Decimal quantity, value, share;
};

class Tterms_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Tterms_edit_frm(int headId, int storedItemId, int tempId, const qiro::Decimal &value, bool editable,
                    QWidget *owner);
    ~Tterms_edit_frm() override;

    TZCustomNumEdit *ne_inv = nullptr, *ne_terms = nullptr;
    QRadioButton *rb_even = nullptr, *rb_value = nullptr, *rb_quantity = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_own_items = nullptr, *b_modify = nullptr, *b_delete = nullptr,
                *b_divide = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    const QList<TTermsRow> &Rows() const { return m_rows; }
    qiro::Decimal Allocated() const;

    void b_newClick();
    void b_own_itemsClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_divideClick();
    void b_okClick();

private:
    void readRows();
    void show_rows(int focus);
    int current() const;
    // Asks for the share of a single new row; more rows start at 0.
    void addRows(QList<TTermsRow> rows);

    int m_headId = 0, m_storedItemId = 0, m_tempId = 0, m_homeDecimals = 2;
    qiro::Decimal m_value;
    QList<TTermsRow> m_rows;
    std::unique_ptr<TZMemTable> m_mem;
    std::unique_ptr<TDataSource> m_source;
};

class Takt_inv_items_frm : public TZForm
{
    Q_OBJECT
public:
    Takt_inv_items_frm(int headId, int storedItemId, int tempId, QWidget *owner);
    ~Takt_inv_items_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    QCheckBox *chk_all = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    // The chosen lines (their temporary ids).
    QStringList chosen;

    void b_okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZMemTable> m_mem;
    std::unique_ptr<TDataSource> m_source;
};

// The article lines of the voucher being recorded chosen for the cost's allocation.
bool ChooseInvoiceItemsForAllocation(QWidget *owner, int headId, int storedItemId, int tempId,
                                     QStringList &ids);
