#pragma once
// The change-log viewer ("Napló"): the log entries the server wrote for one record (or
// a whole table) in date order, filtered by date and by the user who made the change,
// with the entry's details and its server transaction. Every register's "Log" button
// calls ShowMixedLog.

#include "controls/zform.h"

#include <memory>

class TDataSet;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZDateIntervalEdit;
class TZEdit;
class TZLabel;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// The change text as the viewer shows it: for update and delete entries each
// "FIELD:old<>new" line becomes the field-name label, the field, the old and the new
// value with their labels; empty lines are dropped; other lines, other actions and a
// text already shown this way stay as they are.
QString MixedLogDisplayText(const QString &action, const QString &changeText);

class Tmixed_log_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmixed_log_frm(QWidget *owner = nullptr);
    ~Tmixed_log_frm() override;

    TZLabel *lbl_tables = nullptr;
    TZDBLookupComboBox *dblcmbx_tables = nullptr;
    TZLabel *lbl_description = nullptr;
    TZEdit *e_description = nullptr;
    TZLabel *lbl_date = nullptr;
    TZDateIntervalEdit *de_date = nullptr;
    TZLabel *lbl_user = nullptr;
    TZDBLookupComboBox *dbc_user = nullptr;
    TZButton *b_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_list = nullptr;
    TZButton *b_show = nullptr;
    TZButton *b_tran = nullptr;
    TZButton *b_exit = nullptr;

    TZRpcClientDBQuery *qry() const { return m_qry.get(); }
    TZRpcClientDBQuery *q_tables() const { return m_tables.get(); }
    TZRpcClientDBQuery *q_user() const { return m_users.get(); }

    // What ShowMixedLog sets before the window is shown.
    int recordId = 0;
    QString recordGuid;
    void SetDescription(const QString &text);
    // Opens the table list for the technical name; false when it is not a known table.
    bool OpenTables(const QString &tableName);
    void OpenUsers();

    void Refresh();
    void Data_to_panel();
    // The report title of the list output: description, dates and user chosen.
    QString FilterSummary() const;

    void b_searchClick() { Refresh(); }
    void b_showClick();
    void b_tranClick();
    void b_listClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FilterChanged();
    int TableId() const;

    std::unique_ptr<TZRpcClientDBQuery> m_qry;
    std::unique_ptr<TZRpcClientDBQuery> m_tables;
    std::unique_ptr<TZRpcClientDBQuery> m_users;
    std::unique_ptr<TDataSource> m_qrySource;
    std::unique_ptr<TDataSource> m_tablesSource;
    std::unique_ptr<TDataSource> m_usersSource;
    QStringList m_sqlTemplate;
    bool m_suppress = false;
};

// Shows the change log of the record of the table (its technical name, any case) with
// the id (0: none) and/or guid (empty: none), the description in the header. Needs the
// right "event_log"; returns when the window is closed.
void ShowMixedLog(const QString &tableName, int recordId, const QString &description,
                  const QString &recordGuid = QString());
// Whether the change log is offered to the session's user: a window shows its log button
// only to a user the log's right lets in, instead of a button that refuses him.
bool MixedLogOffered();
