#pragma once
// What the mixed moves voucher and the receipt without bill share: a stock voucher kept as
// a temporary voucher on the server, its items in a grid over the item rows, the item
// buttons and the keys that run them.

#include "controls/zform.h"

#include <QList>
#include <QVariant>

#include <memory>

class QEvent;
class QKeyEvent;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TStoreMoveVoucherForm : public TZForm
{
    Q_OBJECT
public:
    explicit TStoreMoveVoucherForm(QWidget *owner = nullptr);
    ~TStoreMoveVoucherForm() override;

    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }

    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    virtual void B_new_recClick() = 0;
    virtual void b_mod_recClick() = 0;
    virtual void b_del_recClick() = 0;

protected:
    // The focused item's field, empty without items.
    QVariant current(const char *field) const;
    // A key in the item grid: Ctrl+Enter changes the current item, Delete deletes it, each
    // while its button is enabled and not hidden; true when it ran one.
    bool itemGridKey(QObject *watched, QEvent *event);
    // A key in the window: the main menu's part search key looks up the current item's
    // part (partLookedUp follows, told whether the search changed it); Insert, and keypad
    // "+" outside the text fields, click the new button while it is enabled and not hidden.
    // True when the key ran one of them.
    bool itemWindowKey(QKeyEvent *event, const QList<const QWidget *> &textFields);
    virtual void partLookedUp(bool /*changed*/) {}

    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;
};
