#pragma once
// Two lists of the importer connection: the showroom traffic report (the dealer's offers to
// showroom customers, sent to the importer; the importer's own system sees what was sent)
// and the log of what the server sends to the Salesforce CRM, with a resend of one entry.

#include "controls/zform.h"
#include "interfaces/importer/yrcperiodlog.h"

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tyrc_showroom_traf_rep_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tyrc_showroom_traf_rep_frm(QWidget *owner = nullptr);
    ~Tyrc_showroom_traf_rep_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr, *de_report_from = nullptr, *de_report_to = nullptr;
    TZButton *rb_date = nullptr, *btnDateReport = nullptr, *btnSearch = nullptr, *btn_exit = nullptr,
             *btn_send = nullptr;
    QCheckBox *chk_report = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBTableView *cx_gridTV1 = nullptr;
    TZRpcClientDBDataset *qrySearch() const { return m_rows.get(); }

    void btnSearchClick();
    void btn_sendClick();

protected:
    // Every way out (its exit button, Escape, the close box) keeps the size and layout.
    void done(int result) override;

private:
    bool m_importer = false;
    int m_presets[2] = {-1, -1};
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};
void ShowShowroomTrafficReport();

class Tsalesforce_log_frm : public TYrcPeriodLogForm
{
    Q_OBJECT
public:
    explicit Tsalesforce_log_frm(QWidget *owner = nullptr);

    TZButton *btn_run = nullptr;

    void b_searchClick();
    void btn_runClick();
};
void ShowSalesforceLog();
