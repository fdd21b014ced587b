#pragma once
// The money page of a vehicle order (`TfrmVhcFinance`), embedded in the deal and used-vehicle
// cards: the invoices to the customer and to the financier with the order's share of each
// and of its payments, the supplier invoices with the factory-invoice mark, the repair
// orders of the vehicle and its internal vouchers; each document opens from its row.

#include "vehiclesales/common/vhcsalesservices.h"

#include <QWidget>

#include <memory>

class QLabel;
class QAction;
class QPushButton;
class QSplitter;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class TfrmVhcFinance : public QWidget
{
    Q_OBJECT
public:
    TfrmVhcFinance(QWidget *parent, const QString &vehicleKind, bool stornoAllowed);
    ~TfrmVhcFinance() override;

    TZcxGridDBTableView *tv_customer = nullptr, *tv_financier = nullptr, *tv_supplier = nullptr,
                        *tv_workform = nullptr, *tv_intv = nullptr;
    QPushButton *btnFactoryInvoiceUpd = nullptr, *btnFactoryInvoiceDel = nullptr,
                *btnFactoryInvoiceNew = nullptr, *btnReceipt = nullptr, *btnIssue = nullptr,
                *btnNewWorkform = nullptr, *btnSettleCustomer = nullptr, *btnSettleFinancier = nullptr,
                *btnSettleSupplier = nullptr;
    QWidget *pnlCustomerHead = nullptr, *pnlSupplierHead = nullptr;

    TZRpcClientDBQuery *qryCustomerInvoice() const { return m_customer.get(); }
    TZRpcClientDBQuery *qryFinancierInvoice() const { return m_financier.get(); }
    TZRpcClientDBQuery *qrySupplierInvoice() const { return m_supplier.get(); }
    TZRpcClientDBQuery *qryWorkform() const { return m_workform.get(); }
    TZRpcClientDBQuery *qryInternalVoucher() const { return m_intv.get(); }

    void SetData(const TVhcFinanceFrameData &data) { m_data = data; }
    void refresh_all();
    void open_customer_invoices();
    void open_financier_invoices();
    void open_supplier_invoices(int focusInvoice = 0);
    void open_workforms();
    void open_internal_vouchers();
    void MarkFactoryInvoice(bool mark);
    void OpenCustomerInvoice(TZRpcClientDBQuery *query);
    void OpenSupplierRow();
    void OpenWorkformRow();
    void OpenInternalVoucherRow();
    void invoice_storno();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();
    QString ownSiteCode() const;

    QString m_kind;
    bool m_stornoAllowed = false;
    TVhcFinanceFrameData m_data;
    std::unique_ptr<TZRpcClientDBQuery> m_customer, m_financier, m_supplier, m_workform, m_intv;
    std::unique_ptr<TDataSource> m_customerSource, m_financierSource, m_supplierSource, m_workformSource,
        m_intvSource;
    QList<QLabel *> m_currencyLabels;
    QSplitter *m_halves = nullptr;
    QAction *m_viewAction = nullptr, *m_stornoAction = nullptr;

public:
    QAction *StornoAction() const { return m_stornoAction; }
};

// Fills the cards' finance-frame slots.
void RegisterVhcFinanceFrame();
