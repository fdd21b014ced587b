#pragma once
// The job search ("Jobs"): jobs of every repair order with their vehicle, payer and
// repair order, filtered by vehicle, customer, numbers, kinds, the quick search and the
// job's state. It chooses one job or several, or, in browse mode, opens the row's
// repair order. The main menu opens it on rejected and on deferred jobs.

#include "controls/zform.h"
#include "repairorder/core/jobsearch1sql.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TWorkshopJobChoice;

class Tjob_search_1_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tjob_search_1_frm(QWidget *owner = nullptr);
    ~Tjob_search_1_frm() override;

    void Preset(const TWorkshopJobChoice &choice);
    // Runs the search; byTyping limits the rows to what the grid shows.
    void refresh(bool byTyping = false);
    int RowCount() const;
    bool Browse() const { return m_browse; }
    // The row's job id, description and repair-order number - plate.
    int CurrentJobId() const;
    QString CurrentDescription() const;
    QString CurrentNumberAndPlate() const;
    QList<int> SelectedJobIds() const;

    QLineEdit *e_plate = nullptr, *e_vin = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr;
    QComboBox *cdb_worktype = nullptr, *cdb_paytype = nullptr;
    QLineEdit *e_wkf_from = nullptr, *e_wkf_to = nullptr, *e_own_order = nullptr, *e_damage = nullptr;
    TZDateEdit *de_note_from = nullptr, *de_note_to = nullptr, *de_arrival_from = nullptr, *de_arrival_to = nullptr;
    TZButton *b_note_interval = nullptr, *b_arrival_interval = nullptr;
    TZDBCheckComboBox *dbc_foremen = nullptr;
    QLineEdit *e_quick = nullptr;
    QCheckBox *chk_open = nullptr, *chk_deferred = nullptr, *chk_rejected = nullptr, *chk_checklist = nullptr;
    QLineEdit *e_filter = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_workform = nullptr, *b_akt_workform = nullptr, *b_ok = nullptr,
             *b_cancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FilterChanged();
    void StateToggled(QCheckBox *box);
    void ApplyRowFilter();
    void OpenWorkform(int wkfId);
    void UpdateButtons();
    QVariant Current(const char *field) const;

    std::unique_ptr<TZRpcClientDBQuery> q_wkf;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> q_foremen;
    std::unique_ptr<TDataSource> m_foremenSource;
    int m_notePreset = -1, m_arrivalPreset = -1;
    bool m_settingInterval = false;
    int m_payerId = 0, m_ownerId = 0;
    bool m_browse = false, m_hideCopied = false, m_filling = false;
};

// The job search as a chooser; the chosen job, 0 when none (see TWorkshopJobChoice).
int ChooseWorkshopJob(TWorkshopJobChoice &choice);
