#pragma once
// The documents of a rental contract ("Számlák"), embedded in the contract window: the
// invoices and internal vouchers issued for its lends and those received for them, with
// the items of the current one; an issued one is cancelled here, an invoice credited, its
// payments shown, printed, viewed and sent electronically.

#include <QWidget>

#include <memory>

class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tfa_invoices_frame : public QWidget
{
    Q_OBJECT
public:
    explicit Tfa_invoices_frame(QWidget *parent = nullptr);
    ~Tfa_invoices_frame() override;

    void LoadInvoices(int contractId);
    void ApplyRowRules();
    void StornoClick();
    void CreditClick();
    void SettlementsClick();
    void PrintClick();
    void ViewClick();
    void DeliveryClick();

    int ContractId() const { return m_contractId; }
    TZRpcClientDBQuery *Documents() const { return qry_invoices.get(); }
    TZRpcClientDBQuery *Items() const { return qry_invoice_items.get(); }

    TZcxGrid *grid_invoices = nullptr, *grid_items = nullptr;
    TZcxGridDBTableView *tv_invoices = nullptr, *tv_items = nullptr;
    QPushButton *btn_storno = nullptr, *btn_view = nullptr, *btn_credit = nullptr, *btn_settlements = nullptr,
                *btn_delivery = nullptr, *btn_print = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_invoices, qry_invoice_items;

signals:
    // A document of the contract was cancelled or credited.
    void DocumentsChanged();

private:
    std::unique_ptr<TDataSource> m_invoiceSource, m_itemSource;
    int m_contractId = 0;
    bool m_loading = false;
};

} // namespace qiro::fleet
