#pragma once
// What the customer and the supplier tender vouchers share: both edit a tender through a
// temporary voucher the server makes of it, under two record locks, with the same totals,
// item buttons, item grid keys and way of closing.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;
class TDataSource;
class TRecordLock;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

namespace qiro::parts {

// The net, VAT and gross totals, read-only.
void MakeTenderTotals(QWidget *parent, TZCustomNumEdit *&net, TZCustomNumEdit *&vat, TZCustomNumEdit *&gross);
// Has the server copy a tender into a temporary voucher (the procedure with its inputs):
// false (told) when the reading failed, the tender is not found or another user edits it.
bool ReadTenderTemp(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs, int &tempHeadId);
// Tells that the tender (a supplier's or a customer's) was written, with its number.
void TellTenderWritten(int tenderId, bool supplierTender);
// Gives both locks back and forgets the temporary voucher.
void ReleaseTenderLocks(std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                        int &tempHeadId);
// Deletes the temporary voucher (the tender keeps its own rows; tenderId 0 names none) and
// gives the locks back; false (shown) when the server refused.
bool DropTenderTemp(QObject *sender, std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                    int &tempHeadId, int tenderId);
// Insert adds (while its button is enabled); Ctrl+Enter changes and Delete deletes as in
// every item grid; true when the key ran one of them.
bool HandleTenderItemKey(QKeyEvent *event, const QPushButton *add, QPushButton *modify, QPushButton *remove,
                         const std::function<void()> &onAdd, const std::function<void()> &onModify,
                         const std::function<void()> &onDelete);

// The item buttons to the window's handlers of the same names.
template <typename Window>
void ConnectItemButtons(Window *w, QPushButton *add, QPushButton *modify, QPushButton *remove,
                        QPushButton *removeAll, QPushButton *print)
{
    QObject::connect(add, &QPushButton::clicked, w, [w] { w->b_newClick(); });
    QObject::connect(modify, &QPushButton::clicked, w, [w] { w->b_modifyClick(); });
    QObject::connect(remove, &QPushButton::clicked, w, [w] { w->b_deleteClick(); });
    QObject::connect(removeAll, &QPushButton::clicked, w, [w] { w->b_delete_allClick(); });
    QObject::connect(print, &QPushButton::clicked, w, [w] { w->b_printClick(); });
}

} // namespace qiro::parts

// A tender voucher window: the partner, number, date and memo of the tender over its item
// grid, the totals of the lines not cancelled, and the item buttons. Cancel, Esc and the
// window's close all ask closeproc() once; a written tender closes without the question.
class TTenderVoucherForm : public TZForm
{
    Q_OBJECT
public:
    explicit TTenderVoucherForm(QWidget *owner = nullptr);
    ~TTenderVoucherForm() override;

    bool Written() const { return m_written; }
    int TenderId() const { return m_tenderId; }
    int TempHeadId() const { return m_tempHeadId; }
    TZRpcClientDBQuery *Items() const { return Q_item.get(); }

    TZComboEdit *ce_cus_name = nullptr;
    QLabel *l_own = nullptr;
    TZButton *ZSpb_cusevents = nullptr;
    QLineEdit *Edit2 = nullptr, *e_memo = nullptr;
    QDateEdit *de_date = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_delete_all = nullptr,
             *b_print = nullptr, *b_Ok = nullptr, *b_cancel = nullptr;
    QCheckBox *chk_print_after = nullptr;
    // "Netto", "Áfa", "Brutto" of the lines not cancelled.
    TZCustomNumEdit *ne_netto = nullptr, *ne_afa = nullptr, *ne_brutto = nullptr;

    virtual void b_newClick() = 0;
    virtual void b_modifyClick() = 0;
    virtual void b_deleteClick() = 0;
    virtual void b_delete_allClick() = 0;
    virtual void b_OkClick() = 0;
    virtual void b_printClick() = 0;
    // Whether the window may close: the voucher dropped or kept as the user says.
    virtual bool closeproc() = 0;

protected:
    // The item grid: a double click changes the item, the item buttons, Ok and Cancel run
    // the window's handlers, and in the grid the item keys run them.
    void connectItemGrid(TZcxGridDBTableView *grid);
    // The line of the grid's row (its position on screen), empty outside the rows.
    QVariant RowValue(int row, const char *field) const;
    // The totals of the lines not cancelled; the remembered item focused again.
    void refresh();
    // The focused line changed: the window's buttons follow it.
    virtual void ItemScrolled() = 0;
    // Called once as the window closes, after the question.
    virtual void closing() {}
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    std::unique_ptr<TZRpcClientDBQuery> Q_item;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TRecordLock> m_tempLock, m_tenderLock;
    int m_tempHeadId = 0, m_currentItem = 0, m_tenderId = 0;
    QString m_prefix;
    bool m_editable = true, m_written = false, m_closing = false;

private:
    TZcxGridDBTableView *m_grid = nullptr;
};
