#pragma once
// The workshop's document lists: "Szerviz számlák listája" (the service invoices of a
// period, net or gross) and "Szerviz belső bizonyatok listája" (the service internal
// vouchers, net). Each prints a detailed list by document with its value per item type,
// grouped by prefix with the cancelling documents apart, and a summary by item type and
// workshop kind and by payment method and VAT code (invoices) or payer type (vouchers);
// the detailed rows also go to a spreadsheet through the grid export dialog.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

namespace qiro::serviceadmin {
enum class TServiceListKind;
}
namespace qiro::report {
struct TBand;
}

class Tfrmszervl : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmszervl(QWidget *owner = nullptr);
    ~Tfrmszervl() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *rb_date_choi = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLabel *lb_site = nullptr, *lb_brands = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    // No gross, payment-method or receipt boxes for internal vouchers.
    QCheckBox *nyito = nullptr, *brutt = nullptr, *vat_paytype = nullptr, *chk_notpaid_paragon = nullptr;
    TZButton *listaBitBtn = nullptr, *b_xls = nullptr, *kilepbtn = nullptr;
    // The export grid of the last export.
    TZcxGrid *datagrid = nullptr;

    TZRpcClientDBQuery *q_szamlak() const { return m_detail.get(); }
    // The item type codes of the last run that have a column.
    QStringList LastTypes() const { return m_codes; }

protected:
    Tfrmszervl(QWidget *owner, qiro::serviceadmin::TServiceListKind kind);
    void showEvent(QShowEvent *event) override;

private:
    void listaBitBtnClick(bool exporting);
    bool open_q_tipus();
    void reszletes(bool exporting);
    void osszesen();
    void prepare(TZRpcClientDBQuery &query, const QStringList &sql) const;
    qiro::report::TBand pageHead(int height, int width, const QString &title, bool withSite) const;
    std::unique_ptr<TZRpcClientDBQuery> open(const QStringList &sql) const;

    qiro::serviceadmin::TServiceListKind m_kind;
    QString m_filter;
    std::unique_ptr<TZRpcClientDBQuery> m_detail;
    std::unique_ptr<TDataSource> m_detailSource;
    QStringList m_codes, m_names;
    struct TypeRow;
    std::unique_ptr<QList<TypeRow>> m_types;
    int m_datePreset = 0;
    bool m_shownOnce = false;
};

class Tservice_internal_vouchers_frm : public Tfrmszervl
{
    Q_OBJECT
public:
    explicit Tservice_internal_vouchers_frm(QWidget *owner = nullptr);
};

// Open the lists modally over the main window.
void ShowServiceInvoiceList();
void ShowServiceInternalVoucherList();
