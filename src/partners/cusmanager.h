#pragma once
// The partner's account managers: workers of a worker group assigned to the partner.
// The card page lists them; the editor adds or changes one and the page deletes one,
// each written at once by its stored procedure (not with the card's save).

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tcusmanager_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcusmanager_insupd_frm(QWidget *owner = nullptr);
    ~Tcusmanager_insupd_frm() override;

    QLabel *l_customer = nullptr;
    QComboBox *dbcb_worker_group = nullptr; // key CUSTYPE_ID
    QComboBox *dbc_workers = nullptr;       // key custype_link_id
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int RecordId = 0, CusId = 0, Mode = 0;
    // Fills the lists and positions on the worker of the group.
    void Prepare(int groupId, int workerId);
    // The chosen worker's cus_link_id and group (0: none).
    int WorkerId() const;
    int GroupId() const;
    void btn_OkClick();

private:
    void loadWorkers(int groupId);
    void dbcb_worker_groupChange();
    void dbc_workersChange();
    bool m_opening = false;
    std::unique_ptr<TZRpcClientDBQuery> q_header;
};

// Mode 0 new, 1 modify; true when written (outId: the record's id).
bool EditCusManager(int recordId, int cusId, int groupId, int &outId, const QString &cusName, int mode, int workerId,
                    QWidget *owner = nullptr);

// The card page "Partner ügyintéző".
class TCusManagerPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCusManagerPage(QWidget *parent = nullptr);
    ~TCusManagerPage() override;

    TZcxGridDBTableView *tv_Cusmanager = nullptr;
    TZButton *b_cusmanager_ins = nullptr, *b_cusmanager_upd = nullptr, *b_cusmanager_del = nullptr,
             *b_cusmanager_history = nullptr;
    TZRpcClientDBQuery *q_cusmanager() const { return m_query.get(); }

    // Loads the partner's managers unless they are shown already (force: always).
    void Load(int cusId, const QString &cusName, bool editable, bool force = false);
    void SetButtons();
    void b_cusmanager_insClick(bool modify);
    void b_cusmanager_delClick();

private:
    void reload(int positionOn);
    int m_cusId = 0;
    QString m_cusName;
    bool m_editable = false;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};
