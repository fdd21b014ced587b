#pragma once
// A worker's event log: everything one worker made, handled or changed (documents,
// repair orders, filings, tasks, reminders, master-data changes) in one dated list of
// the chosen kinds and period; a row opens in the window of its kind.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class TDataSource;
class TZMemTable;
class TZcxGridDBTableView;
class TZButton;
class TZDateEdit;
class Tsscload_frm;

class Tuser_events_frm : public TZForm
{
    Q_OBJECT
public:
    Tuser_events_frm(int workerId, const QString &workerName, QWidget *owner = nullptr);

    QLabel *l_name = nullptr;
    QListWidget *dbc_eventtype = nullptr;
    QCheckBox *chk_all_events = nullptr;
    TZDateEdit *de_from = nullptr;
    TZDateEdit *de_to = nullptr;
    TZButton *b_dates = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_crit_load = nullptr;
    TZButton *b_crit_save = nullptr;
    TZButton *b_crit_default = nullptr;
    TZcxGridDBTableView *g_items = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_list = nullptr;
    TZButton *b_cancel = nullptr;

    // "Keres": the events of the checked kinds in the period.
    void Search();
    void b_viewClick();
    // The saved sets keep the date preset (21), the checked kinds (31), the list's view
    // options and the columns' layout (1000); they are the partner history's sets.
    void b_crit_loadClick();
    void b_crit_saveClick();
    // Every kind, the previous 365 days and the default set again.
    void b_crit_defaultClick();
    // The rows of the list (columns in upper case).
    const QList<QVariantMap> &Events() const { return m_events; }
    ~Tuser_events_frm() override;
    int DatePreset() const { return m_datePreset; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    QList<int> selectedEventTypes() const;
    // The event of the focused row, or -1.
    int currentEvent() const;
    void setAllEventTypes(bool checked);
    void updateButtons();
    void applyDefaults();
    void applyCriteriaSet(Tsscload_frm &form);
    // The user's default set when there is exactly one (his own before that of all users).
    void loadDefaultCriteria();
    int m_workerId = 0;
    int m_datePreset = 9;
    bool m_loading = false;
    QString m_invoiceTypes;
    QList<QVariantMap> m_events;
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

void ShowWorkerEvents(int workerId, const QString &workerName);
