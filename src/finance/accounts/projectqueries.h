#pragma once
// The project queries: "Project lekérdezés" (`TFrm_projectl`), the invoice and internal
// voucher lines of one project over a period with the customer and supplier totals and their
// balance; and the balances of several projects of one status (`TFrm_projectek`) with the
// lines of the current project on request.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// The lines of projects: all of one project (its key), or of a list of keys (",a,b,"), over
// the dates when given; invoices dated by their performance or their deadline.
struct TProjectLineFilter
{
    QString project;
    QString projectList;
    QDate from, to;
    bool byDeadline = false;
    int status = 0; // 0: any
};
// The lines' statement and its named parameters.
QString ProjectLinesSql(const TProjectLineFilter &filter);
void BindProjectLines(TZRpcClientDBQuery &query, const TProjectLineFilter &filter);
// Opens the document of a line (a supplier or sales invoice, an internal voucher) for viewing.
void ShowProjectLineDocument(QWidget *owner, const QString &kind, const QString &direction, int id);

class TFrm_projectl : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_projectl(QWidget *owner);
    ~TFrm_projectl() override;

    QLineEdit *e_project = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_project = nullptr, *b_interval = nullptr, *b_search = nullptr, *b_item = nullptr,
                *b_list = nullptr, *b_exit = nullptr;
    QLabel *lbl_cus_total = nullptr, *lbl_sup_total = nullptr, *lbl_cus_balance = nullptr,
           *lbl_sup_balance = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QString projectKey;

    void b_projectClick();
    void Search();
    void b_itemClick();
    void b_listClick();
    TZRpcClientDBQuery *Lines() const { return m_lines.get(); }

private:
    void clearResults();
    std::unique_ptr<TZRpcClientDBQuery> m_lines;
    std::unique_ptr<TDataSource> m_source;
};

class TFrm_projectek : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_projectek(QWidget *owner);
    ~TFrm_projectek() override;

    QComboBox *rg_status = nullptr;
    QLineEdit *e_projects = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QCheckBox *cbx_items = nullptr;
    QPushButton *b_projects = nullptr, *b_interval = nullptr, *b_search = nullptr, *b_item = nullptr,
                *b_sheet = nullptr, *b_list = nullptr, *b_exit = nullptr;
    TZcxGridDBTableView *tvBalances = nullptr, *tvLines = nullptr;
    QString projectList; // "{a},{b}"

    void b_projectsClick();
    void Search();
    void loadLines();
    void b_itemClick();
    void b_sheetClick();
    void b_listClick();
    TZRpcClientDBQuery *Balances() const { return m_balances.get(); }
    TZRpcClientDBQuery *LineRows() const { return m_lines.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearResults();
    void forgetProjects();
    std::unique_ptr<TZRpcClientDBQuery> m_balances, m_lines;
    std::unique_ptr<TDataSource> m_balanceSource, m_lineSource;
    TZcxGrid *m_lineGrid = nullptr;
};

// "Projekt lista": in summary mode the balance rows of the search (the chosen projects or every
// project of the status, over the dates), otherwise the lines of the chosen projects or, with
// none chosen, of the current one; nothing is printed without rows.
void PrintProjectList(QWidget *owner, const QString &title, const QString &projectList, TZDateEdit *from, int status,
                      bool summary, TZDateEdit *to, const QString &currentProject);

void ShowProjectQuery(QWidget *owner);
void ShowProjectBalances(QWidget *owner);
void RegisterProjectQueries();
