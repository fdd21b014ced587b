#pragma once
// The miscellaneous movement storno (`Tmix_move_storno_frm`, "Miscellaneous Movement
// storno"): parts issued to a worker taken back into a stock of the site on a temporary
// voucher, item by item in the receiving item editor or in bulk from what the worker
// holds, then posted by the server in one call and printed.

#include "controls/zform.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TMixedMoveStorno;

class Tmix_move_storno_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmix_move_storno_frm(QWidget *owner = nullptr);
    ~Tmix_move_storno_frm() override;

    QLineEdit *e_site = nullptr, *e_memo = nullptr, *e_vou_no = nullptr;
    QComboBox *dbc_stock = nullptr, *dbc_movetype = nullptr, *dbc_worker = nullptr;
    QDateEdit *de_date = nullptr;
    TZCustomNumEdit *ne_netto = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_ok = nullptr, *b_cancel = nullptr,
                *b_store = nullptr;
    QCheckBox *chk_print = nullptr;

    // Reads a saved voucher (locked for the user) or starts a new one; false when the
    // saved voucher is held by another user.
    bool Prepare(int tempHeadId, int workerId, const QString &prefix);
    int TempHeadId() const { return m_headId; }
    int PostedVoucherId() const { return m_voucherId; }
    bool Posted() const { return m_posted; }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }

    bool write_head();
    void refresh();
    void newItem();
    void b_modClick();
    void b_delClick();
    void dbc_workerChange();
    void insert_store_items();
    void b_okClick();
    bool closeproc();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool ensureHead();
    QVariant current(const char *field) const;
    int workerId() const;
    int itemStoreType() const;
    void read_head();
    bool post();

    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;
    int m_headId = 0, m_voucherId = 0, m_direction = 1, m_currentItem = 0, m_shownWorker = 0;
    bool m_posted = false, m_locked = false, m_closing = false, m_loading = false;
};

// The window for a new storno voucher of the prefix (worker preset when given) or a
// saved one; true when a voucher was posted (its id in the request).
bool OpenMixedMoveStorno(TMixedMoveStorno &request);
