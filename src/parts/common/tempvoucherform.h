#pragma once
// What the store document windows kept as temporary vouchers share: the item rows read by
// field name, the lock of the temporary head while the window holds it, and closing: a
// window not closed by a successful write asks once (closeproc) whether to drop or keep
// the voucher, and every way out releases the lock.

#include "controls/zform.h"
#include "masterdata/register/masterregister.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QKeyEvent;
class QLayout;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCustomNumEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::parts {

// The item grid's columns every store voucher shows: the item's number (unless the window
// numbers its rows otherwise), part, description, quantity and unit.
QList<qiro::masterdata::TRegisterColumn> StoreItemColumns(bool numbered = true);
// A store voucher's item grid (named DbGrid1) with its columns over the items' source.
TZcxGridDBTableView *StoreItemGrid(QWidget *form, TZcxGrid *&grid,
                                   const QList<qiro::masterdata::TRegisterColumn> &columns,
                                   TDataSource *source);
// A column only for those with the right to see it: without the right it is neither shown
// nor offered in the grid's field chooser (nor brought back by a saved layout).
void ShowColumnByRight(TZcxGridDBTableView *view, const QString &field, bool allowed);
// The row under the items: the window's own buttons on the left; those that close it (a
// print choice, OK and cancel) on the right.
QHBoxLayout *VoucherButtonRow(std::initializer_list<QWidget *> own, std::initializer_list<QWidget *> right);
// A list window from top to bottom: its filters, the grid taking the height, and the button
// row as above.
void LayOutListWindow(QWidget *window, QLayout *filters, QWidget *grid, std::initializer_list<QWidget *> own,
                      std::initializer_list<QWidget *> right);
// A sum under the items: read-only, of the decimals, up to 1e15 either way.
TZCustomNumEdit *StoreSumEdit(QWidget *parent, const char *name, int decimals = 2);
// A list window's button: the language file's caption (the default where it has no id) and
// the object name tests and keys find it by.
QPushButton *PartsButton(QWidget *parent, const char *name, int id, const char *text);

} // namespace qiro::parts

class TTempVoucherForm : public TZForm
{
    Q_OBJECT
public:
    explicit TTempVoucherForm(QWidget *owner = nullptr);
    ~TTempVoucherForm() override;

    int TempHeadId() const { return temp_head_id; }
    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }
    // The written voucher; 0 until "Ok" wrote it.
    int VoucherId() const { return voucher_id; }
    bool Written() const { return written; }

    // What every such window shows: the voucher's date, number and memo, the item grid, the
    // item and closing buttons and the print choice.
    QDateEdit *DateEdit1 = nullptr;
    QLineEdit *e_vnum = nullptr, *e_memo = nullptr;
    QCheckBox *chk_print = nullptr;
    QPushButton *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr, *b_close = nullptr;
    TZcxGrid *DbGrid1 = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    // Drops or keeps the unfinished voucher after asking; false keeps the window open.
    virtual bool closeproc() = 0;

protected:
    // The grid whose focused row current() reads.
    void setItemView(TZcxGridDBTableView *view) { m_view = view; }
    QVariant rowValue(int position, const char *field) const;
    QVariant current(const char *field) const;
    // The item grid (set by setItemView) and the item buttons to the window's handlers: a
    // double click or the modify button changes the item, the delete button deletes it, a
    // move to another row tells the window; in the grid Ctrl+Enter and Delete run them while
    // their buttons are enabled.
    void connectItems(QPushButton *modify, QPushButton *remove, std::function<void()> onModify,
                      std::function<void()> onDelete, const std::function<void()> &rowChanged);
    // The window's keys for its items: Insert, and keypad "+" outside the text fields, add one
    // (onNew); the main menu's part-information key looks up the current item's part.
    void setItemKeys(std::function<void()> onNew, QList<const QWidget *> textFields);
    // Leaving the partner field with a typed text and nothing chosen (not towards cancel)
    // opens its chooser once the focus has moved.
    void chooseOnLeave(QLineEdit *field, std::function<bool()> chosen, const QWidget *cancel,
                       std::function<void()> choose);
    // Locks the temporary head (the voucher number as the lock's information); false when
    // another user holds it.
    bool lockHead(const QString &voucherNumber);
    void unlockHead();
    // The window from top to bottom: its head, the item grid taking the height, the sums and
    // the button row.
    void layOut(QLayout *head, QWidget *grid, QLayout *sums, QLayout *buttons);
    // Reads the item rows of the head with the statement; a failure is shown.
    void readItems(const QStringList &sql, int headId);
    // Asks about an unfinished draft: dropped, or kept (keepHead writes its head); false when
    // the user stays. A draft that cannot be edited or is written needs no question; one the
    // window was opened to drop on cancel goes without it.
    bool askAboutDraft(bool editable, bool written, const std::function<void()> &keepHead,
                       bool dropWithoutAsking = false);
    // Writes the voucher from the draft and gives the head's lock back; false when the server
    // refused (shown). The server's answer in result.
    bool writeDraft(int &voucherId, QVariantMap &result);
    // Deletes the item (the button's action) after asking; true when it went, and the item
    // is then 0 (the window reads its items again).
    bool removeItem(const QPushButton *button, int &item);
    // Movement ids as the item loaders take them.
    static QStringList idTexts(const QList<int> &ids);
    // The voucher was written: the window closes without the question.
    void closeWritten();
    bool closingWritten() const { return m_closing; }
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    int temp_head_id = 0, voucher_id = 0, current_item = 0;
    QString prefix;
    bool written = false;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;

private:
    TZcxGridDBTableView *m_view = nullptr;
    QPushButton *m_modify = nullptr, *m_remove = nullptr;
    std::function<void()> m_onModify, m_onDelete, m_onNew;
    QList<const QWidget *> m_textFields;
    bool m_locked = false, m_closing = false, m_asked = false;
};
