#pragma once
// "Munkahelyek elfoglalása terv generálása": per service type, which workplace a worker
// occupies from when to when; the appointment slots of a period are generated from it on
// the server. "Sablon tétel" edits one line of the template.

#include "controls/zform.h"

#include <QTime>

#include <memory>

class QComboBox;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TZCFM_schedule_generator_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    TZCFM_schedule_generator_insupd_frm(int serviceTypeId, int workerGroupId, QWidget *owner = nullptr);
    void btn_OkClick();

    QComboBox *cbx_terminal = nullptr, *cbx_worker = nullptr;
    QTimeEdit *te_start = nullptr, *te_end = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    int serviceTypeId = 0, templateId = 0;
};

// The line dialog filled with the values given (template id 0 for a new line); true when
// confirmed, a failed write (shown) included.
bool EditTemplateLine(int serviceTypeId, int workerGroupId, int templateId, int terminalId, int workerId,
                      const QTime &start, const QTime &end, QWidget *owner = nullptr);

class TZCFM_schedule_generator_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_schedule_generator_frm(QWidget *owner = nullptr);
    ~TZCFM_schedule_generator_frm() override;

    void SelectServiceType(int serviceTypeId);
    void RefreshTemplate();
    void btn_generateClick();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    int RowCount() const;
    int ServiceTypeId() const;

    QComboBox *cb_service_type = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_set_date = nullptr, *btn_generate = nullptr, *b_new_rec = nullptr, *b_mod_rec = nullptr,
             *b_del_rec = nullptr, *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;

private:
    std::unique_ptr<TZRpcClientDBQuery> q_template;
    std::unique_ptr<TDataSource> ds_template;
    int m_datePreset = -1;
};

// The generator for the service type, modally.
void ShowZCFMGenerator(int serviceTypeId, QWidget *owner = nullptr);
