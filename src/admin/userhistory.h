#pragma once
// The histories of the worker records: every stored version of a worker (change
// history) and the merges into a worker, followed back through the chain (merge
// history). Equal neighbouring cells can be merged, so that a change stands out.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class TZDualListDialog;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBCheckComboBox;
class TZEdit;
class TZRpcClientDBQuery;
class Tsscload_frm;
class TZcxGridDBTableView;

class TUserHistoryForm : public TZForm
{
    Q_OBJECT
public:
    // One shown field: its key (alias), caption and the expression that gives it.
    struct Field
    {
        const char *key;
        const char *caption;
        int textId;
        const char *expression;
        // Shown until the user chooses the fields.
        bool byDefault = true;
        // 't' text, 'a' amount, 'c' check box of "Y"/"N".
        char kind = 't';
    };

    TZEdit *e_worker = nullptr;
    TZButton *b_worker = nullptr;
    TZEdit *e_modifier = nullptr;
    // The modifying user's chooser; the filter is the name, the key is kept with a set.
    TZButton *b_modifier = nullptr;
    TZDateEdit *e_date_from = nullptr;
    TZDateEdit *e_date_to = nullptr;
    // "&---": the period dialog; its preset is kept with a saved set.
    TZButton *b_date_interval = nullptr;
    QCheckBox *cb_merged = nullptr;
    QCheckBox *cb_merge_cells = nullptr;
    TZButton *btn_search = nullptr;
    // The saved criteria sets of the window ("Feltetel mentese", "Feltetelek", "Feltételek
    // törlése"); the login history keeps none.
    TZButton *b_sscsave = nullptr;
    TZButton *btn_feltetelek = nullptr;
    TZButton *b_criteria_delete = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    int WorkerId() const { return m_workerId; }
    int ModifierId() const { return m_modifierId; }
    // The preset the dates were last set by (-1: typed or none).
    int DatePreset() const { return m_datePreset; }
    // "Keres": false when nothing was searched (a missing worker) or nothing was found.
    bool Search();
    // Merges equal neighbouring cells of every column (or undoes it).
    void MergeCells(bool on);
    // Without a sorted column the first one shown is sorted ascending (the incremental
    // search searches the sorted column).
    void sortFirstVisibleColumn();
    // What the search was filtered by, for the print and the export.
    virtual QString Subtitle() const;

    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();

protected:
    TUserHistoryForm(QWidget *owner, const QString &name, int captionId, const QString &caption, int workerId,
                     const QString &workerName);
    ~TUserHistoryForm() override;
    void setFields(const QList<Field> &fields);
    // The worker, the filters given and the dates, joined for the print's subtitle.
    QString subtitleWith(const QStringList &filters) const;
    // The window's saved sets: the fields it offers and shows at first, under the form id
    // (0: no saved sets); the user's default set is loaded when there is exactly one.
    void enableCriteria(int formId, const QList<Field> &offered, const QList<Field> &defaults);
    // Shows the fields (the change history also lists them).
    virtual void applyFields(const QList<Field> &fields) { setFields(fields); }
    void applySet(Tsscload_frm *form);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The chooser of the worker or the modifying user: the typed text searches, the
    // chosen name and key fill the field.
    void chooseWorkerInto(TZEdit *edit, int *key);
    // Sets the dates by a preset (-2 empties them, -1 leaves them).
    void setDatePreset(int preset);

    // The query text for the shown fields and the filters.
    virtual QStringList sqlText(QStringList &binds) const = 0;
    // Binds what only the subclass's query names.
    virtual void bindExtra(TZRpcClientDBQuery *) const {}
    virtual bool workerRequired() const { return false; }

    QList<Field> m_fields;
    int m_workerId = 0;
    bool m_searchedOnShow = false;
    int m_modifierId = 0;
    int m_datePreset = -1;
    bool m_choosing = false;
    int m_criteriaFormId = 0;
    QList<Field> m_offered, m_defaults;
    QLabel *m_secondLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

class TfrmUserHistory : public TUserHistoryForm
{
    Q_OBJECT
public:
    TfrmUserHistory(QWidget *owner, int workerId, const QString &workerName);
    ~TfrmUserHistory() override;

    // "Mezők": the chosen fields' captions in their order; "Kiválaszt" chooses them.
    QListWidget *lb_fields = nullptr;
    TZButton *b_define = nullptr;
    TZDualListDialog *dld_fields = nullptr;

    // Every field the history offers, in the order of their definitions.
    static const QList<Field> &FieldDefinitions();
    // The chosen fields replace the shown ones: the result is closed and the columns rebuilt.
    void ChooseFields(const QList<Field> &fields);
    void b_defineClick();

protected:
    void applyFields(const QList<Field> &fields) override { ChooseFields(fields); }
    QStringList sqlText(QStringList &binds) const override;
    void bindExtra(TZRpcClientDBQuery *query) const override;
};

class TfrmUserHistoryConcatenation : public TUserHistoryForm
{
    Q_OBJECT
public:
    TfrmUserHistoryConcatenation(QWidget *owner, int workerId, const QString &workerName);

protected:
    QStringList sqlText(QStringList &binds) const override;
    bool workerRequired() const override { return true; }
};

// The logins and logouts of users, by site, worker and login date (today at first).
// Opened for a worker it searches at once; from the main menu it waits for "Keres".
class TfrmUserHistoryLogins : public TUserHistoryForm
{
    Q_OBJECT
public:
    TfrmUserHistoryLogins(QWidget *owner, int workerId, const QString &workerName);
    ~TfrmUserHistoryLogins() override;

    TZDBCheckComboBox *dbc_sites = nullptr;

    QString Subtitle() const override;

protected:
    QStringList sqlText(QStringList &binds) const override;
    void bindExtra(TZRpcClientDBQuery *query) const override;
};

void ShowUserHistory(QWidget *owner, int workerId, const QString &workerName);
void ShowUserHistoryLogins(QWidget *owner, int workerId, const QString &workerName);
void ShowUserHistoryConcatenation(QWidget *owner, int workerId, const QString &workerName);
