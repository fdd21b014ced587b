#pragma once
// The dealer group's supplier invoices ("Krovex szállítói számlák"): those created or
// changed after a day, one at a time taken over into the supplier-invoice registration.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBDataset;

// The take-over document of one group invoice, from the row's values by field name.
QVariant GroupInvoiceTakeOverDocument(const QVariantMap &row);

class Tkrovex_suppler_invoices_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tkrovex_suppler_invoices_import_frm(QWidget *owner = nullptr);
    ~Tkrovex_suppler_invoices_import_frm() override;

    TZDateEdit *de_create_from = nullptr;
    QPushButton *btn_keres = nullptr, *okbtn = nullptr, *cancelbtn = nullptr;
    TZcxGridDBTableView *tv_krovex = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }
    void Search();
    void Import();

private:
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

void ShowKrovexSupplierInvoicesImport(QWidget *owner);
void RegisterGroupSupplierInvoices();
