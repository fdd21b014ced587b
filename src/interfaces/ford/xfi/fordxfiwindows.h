/*
 * Declares two forms and a plain record that carries one queue entry to the second of them. The
 * list form keeps its controls as raw pointers that are null until assigned, and owns its datasets
 * and data sources through unique_ptr. Other code can enter through the two functions in
 * qiro::ford: one takes a queue id and an open-only flag, the other a filled TFordXfiQueueItem.
 */
#pragma once
// The xFI export queue: the list of the server's queue entries with their filters, saved
// criteria, blocking, resending and the queue processor, and the window of one entry
// whose test case id may change while it has not been sent.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class Tfrm_ford_xfi_queue : public TZForm
{
    Q_OBJECT
public:
    static constexpr int FormId = 155;

    explicit Tfrm_ford_xfi_queue(QWidget *owner);
    // Must be defined where TZRpcClientDBDataset and TDataSource are complete types: they are only
    // forward declared here, and the unique_ptr members delete them.
    ~Tfrm_ford_xfi_queue() override;

    TZDBCheckComboBox *dbc_sites = nullptr, *dbc_status = nullptr, *dbc_type = nullptr;
    TZComboEdit *cmbe_record_create_user = nullptr;
    TZEdit *e_document_number = nullptr, *e_queue_id = nullptr;
    TZDateEdit *de_queue_from = nullptr, *de_queue_to = nullptr, *de_sent_from = nullptr, *de_sent_to = nullptr;
    TZButton *b_queue_dates = nullptr, *b_sent_dates = nullptr;
    TZCheckBox *cb_open_only = nullptr, *cb_blocked = nullptr, *cb_warning = nullptr, *cb_auto_refresh = nullptr;
    TZButton *b_search = nullptr, *b_criteria = nullptr, *b_criteria_save = nullptr, *b_criteria_clear = nullptr,
             *b_start_processor = nullptr, *b_resend = nullptr, *b_block = nullptr, *b_prepare = nullptr,
             *b_item = nullptr, *b_document = nullptr, *b_request_file = nullptr, *b_response_file = nullptr,
             *b_close = nullptr;
    QProgressBar *pb_refresh = nullptr;
    QTimer *t_refresh = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> qQueue, qStatus, qType;
    // Declared after the datasets, so these are destroyed first, while the datasets still exist.
    std::unique_ptr<TDataSource> dsQueue, dsStatus, dsType;
    int QueueDatePreset = -1, SentDatePreset = -1;

    // The search document of the filters.
    QVariant SearchDocument() const;
    void Search();
    void ResetFilters();
    void UpdateButtons();
    void BlockSelected();
    void Resend();
    void OpenItem();
    void OpenDocument();
    void OpenFile(bool response);
    void SaveCriteria();
    void LoadCriteria(Tsscload_frm *form, bool filters);

private:
    void FilterChanged();
    bool CurrentOpen() const;
    QString Field(const char *name) const;
    // True before the constructor body runs, so a handler that reads it during set-up already sees
    // the loading state.
    bool m_loading = true;
};

class Tfrm_ford_xfi_queue_item : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ford_xfi_queue_item(QWidget *owner);

    TZEdit *e_create_date = nullptr, *e_document_number = nullptr, *e_xfi_reason = nullptr, *e_user = nullptr,
           *e_status = nullptr, *e_sent_date = nullptr, *e_xml_file = nullptr, *e_response_file = nullptr,
           *e_last_modified = nullptr, *e_test_case_id = nullptr;
    QPlainTextEdit *m_error = nullptr, *m_warning = nullptr;
    TZCheckBox *cb_dsr = nullptr, *cb_blocked = nullptr;
    TZButton *b_test_case = nullptr, *b_close = nullptr;
    int QueueId = 0;

    void SaveTestCase();
};

struct TFordXfiQueueItem
{
    // Only the id is a number. The dates and flags are text, so comparing two of them compares
    // characters, not days. An id of 0 is the unset value, as it is for QueueId in the entry
    // window.
    int id = 0;
    QString statusName, lastModified, responseFile, lastResult, lastError, requestFile, blockedFlag, testCaseId,
        sentDate, createUser, xfiReason, dsrFlag, documentNumber, createDate;
};

namespace qiro::ford {
bool OpenFordXfiQueue(int queueId, bool openOnly);
bool ShowFordXfiQueueItem(QWidget *owner, const TFordXfiQueueItem &item);
} // namespace qiro::ford

using qiro::ford::OpenFordXfiQueue;
