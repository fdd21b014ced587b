#pragma once
// The manufacturer warranty request window: the head of a request (site and dealer
// code, request number, vehicle, dates, odometer and engine hours, warranty rates), its
// jobs with their OWS statuses and the items under each job with the claimed and the
// accepted sums, and the history of what was sent to OWS and what OWS answered.

#include "controls/zform.h"

#include <memory>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Tford_ows_guar_request_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_ows_guar_request_frm(int requestId, bool readOnly, QWidget *owner = nullptr);
    ~Tford_ows_guar_request_frm() override;

    int RequestId() const { return m_requestId; }
    // True once a head was written: the caller's list then shows the request anew.
    bool Changed() const { return m_changed; }

    QTabWidget *pc = nullptr;
    QWidget *ts_base = nullptr, *ts_jobs = nullptr, *ts_history = nullptr;
    // Base data.
    TZDBLookupComboBox *lc_site = nullptr;
    TZEdit *e_dealer_code = nullptr, *e_guar_request = nullptr, *e_send_date = nullptr,
           *e_wkf_number = nullptr;
    TZComboEdit *ce_lic_plate = nullptr, *ce_vin = nullptr, *ce_advisor = nullptr, *ce_brand = nullptr;
    TZDateEdit *de_repair_date = nullptr, *de_cre_date = nullptr;
    QPlainTextEdit *m_car_memo = nullptr;
    TZCustomNumEdit *ne_car_km = nullptr, *ne_km_after = nullptr, *ne_hours_start = nullptr,
                    *ne_hours_end = nullptr, *ne_part_margin = nullptr, *ne_labour_hourprice = nullptr;
    // Jobs and items.
    QLineEdit *e_h_request = nullptr, *e_h_wkf = nullptr, *e_h_plate = nullptr, *e_h_vin = nullptr;
    QFrame *p_jobs = nullptr, *p_items = nullptr;
    TZcxGridDBTableView *tv_jobs = nullptr, *tv_items = nullptr;
    TZCustomNumEdit *ne_claim_part = nullptr, *ne_claim_labour = nullptr, *ne_claim_other = nullptr,
                    *ne_claim_sum = nullptr, *ne_accept_part = nullptr, *ne_accept_labour = nullptr,
                    *ne_accept_other = nullptr, *ne_accept_sum = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_view = nullptr,
             *b_export = nullptr;
    // History.
    TZcxGridDBTableView *tv_sent = nullptr, *tv_sent_items = nullptr, *tv_status = nullptr;
    TZButton *b_sent_xml = nullptr, *b_received_xml = nullptr;
    TZButton *b_ok = nullptr, *b_close = nullptr;

    TZRpcClientDBDataset *Jobs() const { return m_jobs.get(); }
    TZRpcClientDBDataset *Items() const { return m_items.get(); }
    TZRpcClientDBDataset *SentHeads() const { return m_sent.get(); }
    TZRpcClientDBDataset *SentItems() const { return m_sentItems.get(); }
    TZRpcClientDBDataset *StatusEvents() const { return m_status.get(); }
    // Whether the item list (not the job list) is the one the buttons act on.
    bool ItemsActive() const { return m_itemsActive; }

    void SetActiveList(bool items);
    void b_okClick();
    bool SaveHead();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_viewClick();
    void b_exportClick();
    void b_sent_xmlClick();
    void b_received_xmlClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void LoadRequest();
    void LoadHistory();
    void ComputeSums();
    void UpdateButtons();
    void JobScrolled();
    void HeadChanged();
    void SiteChanged();
    void ChooseVehicleClick(bool byVin);
    void ChooseBrandClick();
    void ChooseAdvisorClick();
    void PageChanging(int index);
    bool EditJob(QVariantMap &row, bool viewOnly);
    bool EditItem(QVariantMap &row, bool viewOnly);
    QVariantMap CurrentRow(TZRpcClientDBDataset *set) const;
    void Relocate(TZRpcClientDBDataset *set, const char *key, int id);
    int CurrentJobId() const;
    int CurrentItemId() const;

    std::unique_ptr<TZRpcClientDBDataset> m_jobs, m_items, m_sent, m_sentItems, m_status;
    std::unique_ptr<TDataSource> m_jobsSource, m_itemsSource, m_sentSource, m_sentItemsSource, m_statusSource;
    int m_requestId = 0, m_jobId = 0, m_wkfId = 0, m_headStatus = 0, m_brandId = 0, m_page = 0;
    QVariant m_repairDate, m_openDate;
    bool m_readOnly = false, m_loading = false, m_itemsActive = false, m_changed = false, m_closing = false;
};

namespace qiro::workshop {
// Shows the request (0: a new one) on its base-data page; true when a head was written,
// requestId then holds the request's id.
bool ShowOwsGuarRequest(int &requestId, bool readOnly, QWidget *owner = nullptr);
} // namespace qiro::workshop
