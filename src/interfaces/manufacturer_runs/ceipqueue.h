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
class TZDBCheckComboBox;
class TZDateIntervalEdit;
class TZEdit;
class TZMemTable;
class Tsscload_frm;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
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
    // The invoice types to search, checked in a list of the kinds the report knows.
    TZDBCheckComboBox *ccbInvoiceType = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> invoiceTypeRows;
    std::unique_ptr<TDataSource> dsInvoiceTypes;
    TZEdit *eInvoiceNumber = nullptr;
    QCheckBox *cbPrepared = nullptr, *cbBlocked = nullptr, *cbSent = nullptr;
    // The creating, blocking and sending workers (the chosen id is the custom value).
    TZComboEdit *edCreateUser = nullptr, *edBlockUser = nullptr, *edSendUser = nullptr;
    TZButton *btnSearch = nullptr, *btnBlock = nullptr, *btnView = nullptr, *btnClear = nullptr;
    TZButton *btnCriteria = nullptr, *btnSaveCriteria = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> rows;
    std::unique_ptr<TDataSource> dsRows;
    int customerId = 0;

    // The ids of the checked invoice types, comma-separated.
    QString CheckedInvoiceTypes() const;
    // The filters that are set, as the queue search takes them.
    QVariant FilterDocument() const;
    void Search();
    // Blocks the current row, or unblocks it when it is blocked; then searches again.
    void ToggleBlock();
    void ViewInvoice();
    // Back to the default filters, or to the user's default saved set when there is one.
    void ClearCriteria();
    // The saved sets of the window: the list to load one from, and saving the current one.
    void ChooseCriteria();
    void SaveCriteria();
    // The name of the loaded saved set (empty when none).
    QString CriteriaSetName() const { return m_setName; }
    // The row buttons after a move in the result.
    void UpdateRowButtons();

protected:
    bool ValidateRun() override { return true; }
    void showEvent(QShowEvent *event) override;
    QString ExecuteRun() override;
    void FinishRun(const QString &result) override;

private:
    void resetResult();
    void chooseCustomer();
    void chooseUser(TZComboEdit *edit);
    void loadCriteria(Tsscload_frm &load);
    bool loadSet(const QString &setId);
    bool m_loading = false;
    bool m_defaultsLoaded = false;
    QString m_setId, m_setName, m_defaultSetId;
    std::unique_ptr<TZMemTable> m_layout;
};

bool ShowJaguarCeipExport(bool runFlag);

void RegisterCeipQueue();
