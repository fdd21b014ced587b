#pragma once
// What the outgoing and the incoming item editor of the inter-site move voucher share: the
// part field with its lookup (button, leaving it with a text, the bar-code suffix, a scan,
// the part-search key), the item number, memo, quantity (always positive) and unit, the
// keypad "+" that saves a new item and opens the next, and the by-name setting kept in the
// user's profile.

#include "controls/zform.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;
struct TItemFormContext;
struct TMoveTempItem;
struct TSiteMoveItem;

class TSiteItemForm : public TZForm
{
    Q_OBJECT
public:
    TSiteItemForm(TSiteMoveItem &args, const QString &name, QWidget *owner);
    ~TSiteItemForm() override;

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *ne_item_no = nullptr;
    QLineEdit *Edit1 = nullptr, *e_unit = nullptr, *e_loc = nullptr;
    TZCustomNumEdit *ne_q = nullptr;
    // "Order data" (the order number and its quantity) and "Parts data" (free stock sum,
    // the quantity left of a reversed move, and what an editor adds).
    QGroupBox *gb_order = nullptr, *gb_partdata = nullptr;
    QLineEdit *e_ordernumber = nullptr;
    TZCustomNumEdit *ce_ordered_q = nullptr, *ne_freesum = nullptr, *ne_original_q = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    // Looks the typed part up and takes it over with what depends on it.
    virtual void ce_partButtonClick() = 0;
    // Writes the item when its checks pass, and closes.
    void bOkClick();

protected:
    // The item as it is to be written; false (the dialog stays) when a check failed.
    virtual bool write() = 0;
    // Where the input goes on after the part was looked up by its bar-code suffix.
    virtual QWidget *fieldAfterPart() const = 0;
    // The part field beside "Név szerint", and the quantity beside its unit.
    QHBoxLayout *newPartRow();
    QHBoxLayout *newQuantityRow();
    // The two data groups side by side; partDataRows() takes an editor's own rows.
    QHBoxLayout *newGroupsRow();
    QFormLayout *partDataRows() const { return m_partData; }
    // The order group shows with an order, the reversed quantity with a reversed move.
    void showOrderAndReversal();
    // An order chosen for the item: its number, and its quantity as ordered and moved.
    void takeOrder(const QString &number, double quantity);
    // The part the chooser found taken with its unit (shown); false when none was chosen.
    bool takePart(const TItemFormContext &ctx);
    // The item's number, part and quantity with its places as a move of them is written (a
    // reversal's swapped).
    void fillItem(TMoveTempItem &item, int toType, int toId) const;
    // Connects the shared fields; called by the editors once their own fields stand.
    void finishSetUp();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    TSiteMoveItem &m_args;
    bool m_loading = false;

private:
    QFormLayout *m_partData = nullptr;
    QLabel *l_original_q = nullptr;
};
