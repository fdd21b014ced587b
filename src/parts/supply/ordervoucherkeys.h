#pragma once
// The keys the order vouchers share: in the item grid Ctrl+Enter changes the current item,
// Insert adds one and Delete asks to remove the chosen ones; in the window the main menu's
// part-information key looks up the current part, Ctrl+Z clears the grid's selection and
// Escape closes as Cancel does.

#include "controls/zform.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class TDataSource;
class TRecordLock;
class TZButton;
class TZMemTable;
class TZcxGridDBTableView;

struct TOrderVoucherKeys
{
    // Each may stay empty when the voucher has no such action.
    std::function<void()> modify, insert, deleteChosen, close;
    // The current item's part number (empty without items).
    std::function<QString()> partNumber;
};

// A key pressed in the item grid; true when it was one of the grid's keys.
bool OrderVoucherGridKey(const QKeyEvent *key, const TOrderVoucherKeys &keys);
// A key pressed in the window; true when it was one of the window's keys.
bool OrderVoucherWindowKey(const QKeyEvent *key, TZcxGridDBTableView *grid, const TOrderVoucherKeys &keys);

// Who issued an order, for its print: the user whose id the given column of the head query
// holds, by the name the program shows for him, and his worker row's person number. A user
// is the worker of the same id (a contact's usr_id names the user a partner's contact stands
// for, not the user's own row). The joins give the aliases `iu` and `l`.
QString OrderIssuerJoins(const QString &userColumn);
// The columns cus_link_name and cus_link_person_number over those joins.
QString OrderIssuerColumns();

// An order voucher window (the supplier order and the site order): the order's items in a
// grid over the voucher's rows, edited as a temporary voucher under its own lock and the
// order's, with the keys above.
class TOrderVoucherForm : public TZForm
{
    Q_OBJECT
public:
    explicit TOrderVoucherForm(QWidget *owner = nullptr);
    ~TOrderVoucherForm() override;

    int TempHeadId() const { return m_tempHeadId; }
    int OrderState() const { return m_state; }
    TZMemTable *Rows() const { return q_mem.get(); }

    QLineEdit *e_order_number = nullptr, *e_status = nullptr;
    TZcxGridDBTableView *DbGrid1 = nullptr;
    TZButton *b_mod_rec = nullptr, *b_deleteall = nullptr, *b_xls = nullptr, *b_Ok = nullptr,
             *b_close = nullptr;

    virtual void b_mod_recClick() = 0;
    virtual void b_deleteallClick() = 0;
    virtual void b_OkClick() = 0;
    virtual void b_closeClick() = 0;

protected:
    // The window's actions for the order voucher keys.
    virtual TOrderVoucherKeys Keys() = 0;
    // The current row's field, empty without rows.
    QVariant RowValue(const char *field) const;
    // The window's size and place kept for the user as it closes.
    void saveDimensions();
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<TZMemTable> q_mem;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TRecordLock> m_tempLock, m_orderLock;
    QVariantMap m_head;
    int m_tempHeadId = 0, m_currentItem = 0, m_headId = 0, m_state = 0;
    bool m_loading = false, m_editable = true;
};
