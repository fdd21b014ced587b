#pragma once
// The service advisers' fixed activities that repeat every day ("Fix, ismétlődő
// elfoglaltságok"): the list with new, modify and delete, and the dialog of one
// activity (name, site, start, length, adviser or all advisers, entry type).

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

// One activity as the dialog edits it; id 0 for a new one.
struct TRecurringActivity
{
    int id = 0;
    QString name;
    int duration = 0;
    int siteId = 0;
    // Start time of day as a fraction of the day.
    double startTime = 8.0 / 24.0;
    int workerCategory = 0;
    int worker = 0;
    int activityType = 0;
};

class Tfix_repetitive_ins_frm : public TZForm
{
    Q_OBJECT
public:
    Tfix_repetitive_ins_frm(const TRecurringActivity &activity, QWidget *owner = nullptr);

    QLineEdit *e_name = nullptr;
    QComboBox *dbc_site = nullptr;
    QTimeEdit *te_start = nullptr;
    QSpinBox *se_duration = nullptr;
    QComboBox *dbc_category = nullptr;
    QCheckBox *chk_all_advisor = nullptr;
    QComboBox *dbc_worker = nullptr;
    QComboBox *dbc_type = nullptr;
    TZButton *btn_ok = nullptr;
    TZButton *btn_cancel = nullptr;

    // "&Rendben": the checks, then the write; false (the dialog stays open with what was
    // typed) when a check or the write failed.
    bool btn_okClick();

private:
    int m_id = 0;
};

class Tfix_repetitive_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfix_repetitive_frm(QWidget *owner = nullptr);
    ~Tfix_repetitive_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_modify = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_cancel = nullptr;

    void RefreshList();
    TZRpcClientDBDataset *Rows() const { return q_list.get(); }
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();

private:
    void updateButtons();
    std::unique_ptr<TZRpcClientDBDataset> q_list;
    std::unique_ptr<TDataSource> ds_list;
};

void ShowRecurringActivities(QWidget *owner = nullptr);
// True when the activity was written.
bool EditRecurringActivity(TRecurringActivity &activity, QWidget *owner = nullptr);
