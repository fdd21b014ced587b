#pragma once
// "Billing data": the manufacturers' billing rows of the session's brand, searched by
// part, invoice, shipment note, order reference and import date; a replaced part number
// corrected, a card copied for a billed number that has none, rows deleted and brought
// back, the brand's import started, and, for a receipt, rows chosen.

#include "controls/zform.h"
#include "parts/core/billingdatarules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TZEdit;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;
struct TBillingDataRequest;

class Tbilling_data_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbilling_data_frm(QWidget *owner = nullptr);
    ~Tbilling_data_frm() override;

    TZEdit *e_finiscode = nullptr, *e_invoicenumber = nullptr, *e_shipmentnote = nullptr, *e_orderref = nullptr;
    TZDateEdit *de_importfrom = nullptr;
    QCheckBox *cb_anomalies = nullptr, *cb_not_received = nullptr, *cbx_deleted_too = nullptr, *cb_select_all = nullptr;
    QLabel *l_last_import = nullptr;
    QPushButton *b_search = nullptr, *b_import = nullptr, *b_ok = nullptr, *b_close = nullptr, *b_replace = nullptr,
                *b_delete = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_copy_card = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    // The detail panel of the current row.
    QLabel *d_invoice = nullptr, *d_finis = nullptr, *d_date = nullptr, *d_quantity = nullptr, *d_repltype = nullptr,
           *d_newfinis = nullptr, *d_adjustment = nullptr, *d_retail = nullptr, *d_netprice = nullptr,
           *d_orderref = nullptr, *d_shipcode = nullptr, *d_shipment = nullptr;

    // Takes the caller's options before the window is shown.
    void applyRequest(const TBillingDataRequest &request);
    void b_searchClick();
    void b_importClick();
    void b_replaceClick();
    void b_deleteClick();
    void b_copy_cardClick();
    // After OK: the chosen rows into the request's lists (cleared first).
    void takeChosen(TBillingDataRequest &request);
    // The replacement number check of a row; true when it ended with a known number or an
    // empty answer, false when it was cancelled.
    bool checkReplacement(int billingDataId, const QString &current);
    // A filter changed: the list closes until the next search.
    void filterChanged(QObject *sender);
    void readLastImportDate();

    TZRpcClientDBDataset *rows() const { return m_rows.get(); }
    bool chooser() const { return m_chooser; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qiro::parts::TBillingDataFilters filters() const;
    QVariant rowValue(int position, const char *field) const;
    QVariant focusedValue(const char *field) const;
    QList<int> selectedPositions() const;
    void rowChanged();
    void updateButtons();
    QString brandName() const;

    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false, m_chooser = false, m_searchAtOnce = false, m_manualCards = false;
};

// The billing data list; true when the user closed it with OK (the chosen rows in the
// request), false otherwise, the request's lists then as they were.
bool ShowBillingData(TBillingDataRequest &request);

// The menu item and the parts services' slot.
void RegisterBillingDataWindow();
