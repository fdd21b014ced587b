#pragma once
// The outgoing transfer batches of an own account ("Bank export", `Tfrm_ebank_exp_nez`):
// listed by date with their state, after the bank's receipts in the export folder were
// taken in; an open batch deleted, a written one reopened.

#include "controls/zform.h"
#include "finance/ebank/transferbatch.h"

#include <QSet>

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
struct TVhcPaymentOrder;

class Tfrm_ebank_exp_nez : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ebank_exp_nez(QWidget *owner = nullptr);
    ~Tfrm_ebank_exp_nez() override;

    QComboBox *bankComboBox = nullptr;
    TZDateEdit *datumtol = nullptr, *datumig = nullptr;
    QPushButton *keresBitBtn = nullptr, *bt_uj = nullptr, *bt_mod = nullptr, *bt_nez = nullptr, *bt_del = nullptr,
                *btn_reopen = nullptr, *kilepBtn = nullptr;
    TZcxGridDBTableView *pDBGrid = nullptr;

    TZRpcClientDBDataset *q_tetelek() const { return m_rows.get(); }
    // Invoices a caller hands over: the next batch opened for a change (new or open) pays
    // them, and they are handed over once.
    void SetPresetInvoices(const QList<TTransferInvoice> &invoices) { m_invoices = invoices; }
    bool HasPresetInvoices() const { return !m_invoices.isEmpty(); }
    void keresBitBtnClick();
    // The receipts of the account's export folder: each confirms its batch or is reported,
    // then goes to the "log" or "error" folder.
    void ProcessTransferReceipts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filterChanged();
    void rowChanged();
    QString bankFolder(const char *field) const;
    bool fileReceipt(const QString &path, bool good);
    void openEditor(int bankId, const QString &mode, int headId, const QDate &date);

    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
    QSet<QString> m_handled;
    QList<TTransferInvoice> m_invoices;
};

void ShowBankTransferBatches(QWidget *owner);
// The deal card's payment order: the list with the deals' factory invoices for the next
// batch; true with the statement date of the list's current batch once it closed.
bool ShowFinancingPaymentOrder(TVhcPaymentOrder &order);
void RegisterBankTransferBatches();
