#pragma once
// The dealer's two GWE windows around the statements: "Garanciális bizonylatok feladása"
// lists the Ford repair orders with warranty work, sent or not, and writes the export
// file for the manufacturer (one user at a time: the window holds a server lock); the
// returned-claims list shows what the statement import stored, by status and dates.

#include "controls/zform.h"

#include <memory>

class QRadioButton;
class QStackedWidget;
class QLabel;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDirectoryEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tford_gwe_data_send_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_gwe_data_send_frm(QWidget *owner);
    ~Tford_gwe_data_send_frm() override;

    TZEdit *eRoNumber = nullptr, *eVin = nullptr;
    TZDateEdit *deRepairDateFrom = nullptr, *deRepairDateTo = nullptr;
    QRadioButton *rbNonExportedWkf = nullptr, *rbExportedWkf = nullptr;
    TZDirectoryEdit *deExportFileDir = nullptr;
    TZButton *btn_dates = nullptr, *btn_search = nullptr, *btn_list = nullptr, *btn_workform = nullptr,
             *btn_close = nullptr, *btn_ok = nullptr, *btn_export_to_gwe = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_grid;
    std::unique_ptr<TDataSource> ds_grid;

    void Search();
    void ExportToGwe();
    // The current row's repair order, 0 for none.
    int CurrentWorkformId() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void invalidate();
    bool m_shown = false;
};

class Tford_gwe_data_receive_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_gwe_data_receive_frm(QWidget *owner);
    ~Tford_gwe_data_receive_frm() override;

    TZEdit *eStatementNo = nullptr, *eRoNumber = nullptr, *eVin = nullptr;
    TZDateEdit *deRepairDateFrom = nullptr, *deRepairDateTo = nullptr, *deStatusDateFrom = nullptr,
               *deStatusDateTo = nullptr;
    TZCheckBox *cbPaid = nullptr, *cbReturned = nullptr, *cbUnderReview = nullptr, *cbDelete = nullptr,
               *cbScheduledForDeletion = nullptr;
    TZButton *btn_search = nullptr, *btn_details = nullptr, *btn_list = nullptr, *btn_close = nullptr,
             *btn_ok = nullptr, *btn_next = nullptr, *btn_prior = nullptr, *btn_cancel = nullptr;
    QStackedWidget *pages = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_grid, q_details;
    std::unique_ptr<TDataSource> ds_grid;
    // The details page's values by column name.
    QMap<QString, QLabel *> details;

    void Search();
    void ShowDetails();
    void MoveDetails(int step);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void invalidate();
    void updateMoves();
};

// The status text of a claim line's section code.
QString GweClaimStatusText(const QString &section);

// The send window under the "GWE" lock; nothing opens while another user holds it.
void OpenGweRepairVisitList();
// The returned claims for the right "GWE" or the first support level.
void OpenGweReturnedClaims();
