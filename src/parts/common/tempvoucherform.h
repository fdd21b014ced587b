#pragma once
// What the store document windows kept as temporary vouchers share: the item rows read by
// field name, the lock of the temporary head while the window holds it, and closing: a
// window not closed by a successful write asks once (closeproc) whether to drop or keep
// the voucher, and every way out releases the lock.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <memory>

class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TTempVoucherForm : public TZForm
{
    Q_OBJECT
public:
    explicit TTempVoucherForm(QWidget *owner = nullptr);
    ~TTempVoucherForm() override;

    int TempHeadId() const { return temp_head_id; }
    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }

    // Drops or keeps the unfinished voucher after asking; false keeps the window open.
    virtual bool closeproc() = 0;

protected:
    // The grid whose focused row current() reads.
    void setItemView(TZcxGridDBTableView *view) { m_view = view; }
    QVariant rowValue(int position, const char *field) const;
    QVariant current(const char *field) const;
    // Locks the temporary head (the voucher number as the lock's information); false when
    // another user holds it.
    bool lockHead(const QString &voucherNumber);
    void unlockHead();
    // The voucher was written: the window closes without the question.
    void closeWritten();
    bool closingWritten() const { return m_closing; }
    void done(int result) override;

    int temp_head_id = 0;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;

private:
    TZcxGridDBTableView *m_view = nullptr;
    bool m_locked = false, m_closing = false, m_asked = false;
};
