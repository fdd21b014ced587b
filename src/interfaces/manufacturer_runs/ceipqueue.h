#pragma once
// The invoices waiting on the server for the Jaguar Land Rover CEIP report: searched by
// customer, dates, invoice type, number and state, a queued invoice blocked or unblocked,
// an invoice opened for viewing, and the server's job that sends the queue started.

#include "interfaces/manufacturer_runs/unattendedrun.h"

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class TDataSource;
class TZComboEdit;
class TZDateIntervalEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tjaguar_ceip_export_frm : public TUnattendedRunForm
{
    Q_OBJECT
public:
    Tjaguar_ceip_export_frm(QWidget *owner, bool runFlag);
    ~Tjaguar_ceip_export_frm() override;

    TZComboEdit *edCustomer = nullptr;
    QPlainTextEdit *mCustomer = nullptr;
    TZDateIntervalEdit *diPerform = nullptr, *diBlock = nullptr, *diSend = nullptr;
    QList<QCheckBox *> invoiceTypes;
    TZEdit *eInvoiceNumber = nullptr;
    QCheckBox *cbPrepared = nullptr, *cbBlocked = nullptr, *cbSent = nullptr;
    TZButton *btnSearch = nullptr, *btnBlock = nullptr, *btnView = nullptr, *btnClear = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> rows;
    std::unique_ptr<TDataSource> dsRows;
    int customerId = 0;

    // The filters that are set, as the queue search takes them.
    QVariant FilterDocument() const;
    void Search();
    // Blocks the current row, or unblocks it when it is blocked; then searches again.
    void ToggleBlock();
    void ViewInvoice();
    // Back to the default filters.
    void ClearCriteria();
    // The row buttons after a move in the result.
    void UpdateRowButtons();

protected:
    bool ValidateRun() override { return true; }
    QString ExecuteRun() override;
    void FinishRun(const QString &result) override;

private:
    void resetResult();
    void chooseCustomer();
    bool m_loading = false;
};

bool ShowJaguarCeipExport(bool runFlag);

void RegisterCeipQueue();
