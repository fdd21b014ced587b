#pragma once
// The importer portal order ("Zápis objednávky ND"): an order of parts from the importer,
// kept while it is written as a temporary voucher on the portal (read, rewritten and sent
// only through the portal connection), verified there, postponed or sent, when it becomes
// the importer's buyer order. The dealer's database holds only the record lock; a voucher
// locked by another user opens read-only.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tpelbuyordv_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpelbuyordv_frm(int tempId, QWidget *owner = nullptr);
    ~Tpelbuyordv_frm() override;

    QLineEdit *e_cusordnum = nullptr, *e_megj = nullptr, *e_desc = nullptr, *eeruocode = nullptr;
    QComboBox *dblcbox_bordertype = nullptr;
    QPlainTextEdit *memo = nullptr;
    TZComboEdit *e_cikkszam = nullptr;
    TZCustomNumEdit *e_qty = nullptr, *ce_free = nullptr, *ce_exchange = nullptr, *ce_retail_n = nullptr,
                    *ce_retail_b = nullptr, *ceDealerPrice = nullptr, *ceDealerVOC = nullptr, *ceMinOrder = nullptr,
                    *ceford_return_price = nullptr;
    QLabel *lHospice = nullptr;
    QCheckBox *cb_nagykerar = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_check = nullptr, *b_felir = nullptr,
                *b_exit = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *b_replace = nullptr, *b_help = nullptr;

    void InitForm();
    int TempId() const { return m_tempId; }
    bool ReadOnly() const { return m_readOnly; }
    bool Sent() const { return m_sent; }
    TZRpcClientDBDataset *Items() const { return m_items.get(); }

    void b_newClick();
    void b_modClick();
    void b_cancelClick();
    void b_okClick();
    void b_delClick();
    void b_checkClick();
    void b_felirClick();
    void e_cikkszamButtonClick();

protected:
    // Every way out asks about an unsent order with rows and releases the lock.
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTempLoad();
    bool saveToMoveTemp();
    void refreshItemStates();
    void setItemState();
    void setEditMode(bool on);
    void showCurrentRow();
    void clearPartValues();
    bool checkOwnOrderNumber();
    void pricesToggled();
    void lock();
    void unlock();
    QVariant value(const char *field) const;
    void setField(const char *field, const QVariant &v);

    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
    int m_tempId = 0, m_partId = 0;
    bool m_loading = false, m_busy = false, m_append = false, m_continuous = false, m_sent = false,
         m_editing = false, m_readOnly = false, m_locked = false;
};

// The portal order of the temporary voucher (0: a new one); false when the portal was not
// reached.
bool OpenPortalOrder(int tempId, QWidget *owner = nullptr);
// A supplier order copied onto a new portal order and opened.
bool OpenPortalOrderFromSupplierOrder(int supplierOrderId, QWidget *owner = nullptr);
// The three-way closing question: 6 discard, 7 postpone, 2 back to the order.
int AskPortalOrderClose(QWidget *owner);
// The importer's buyer order printed.
void PrintPortalOrder(int orderHeadId);
