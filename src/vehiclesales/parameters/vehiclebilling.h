#pragma once
// "Vehicle Billing - Gépjármű számlák": the vehicle invoices the manufacturer bills to the
// dealer, as its EDIFACT import stored them. The window only reads them: a hit list by
// invoice number, order number, VIN and invoice date; one head with its invoice lines,
// extra lines and remarks (matched by invoice date and number), browsed row by row; the
// hit list printed or exported; the import's log. A changed criterion empties the list so
// a stale one is never shown, and the data page waits for the next search.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZDateEdit;
class TZEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tford_vehicle_billing_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_vehicle_billing_frm(QWidget *owner = nullptr);
    ~Tford_vehicle_billing_frm() override;

    QTabWidget *pcMain;
    QWidget *tsSearch, *tsData;
    TZEdit *edInvoiceNumber, *edOrderNumber, *edVin;
    TZDateEdit *deFrom, *deTo;
    QPushButton *btnInterval, *btnSearch, *btnOk, *btnDetails, *btnPrint, *btnImport, *btnClose;
    TZcxGrid *grid;
    TZcxGridDBTableView *tv;
    // The data page: the head's fields by column name (plus NET_AMOUNT and TYPE_TEXT).
    QHash<QString, QLineEdit *> HeadFields;
    TZcxGrid *gridInv, *gridExt, *gridTxt;
    TZcxGridDBTableView *tvInv, *tvExt, *tvTxt;
    QPushButton *btnPrev, *btnNext, *btnDataOk, *btnCancel;

    int CurrentId() const { return m_currentId; }
    void Refresh();
    void ChangedSearchCriteria();
    // Switches to the data page when the list shows the current criteria and is not empty.
    bool OpenData();
    void MoveRecord(int delta);
    void BackToSearch();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillData();
    void takeCurrent();
    std::unique_ptr<TZRpcClientDBQuery> m_hits, m_inv, m_ext, m_txt;
    std::unique_ptr<TDataSource> m_hitSource, m_invSource, m_extSource, m_txtSource;
    int m_currentId = 0;
    int m_preset = 0;
    bool m_refreshing = false;
};

void ShowVehicleBilling();
