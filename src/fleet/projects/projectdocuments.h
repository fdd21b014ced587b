#pragma once
// The documents of a project ("Projekt bizonylatai"): every document assigned to a project
// or to any of its sub-projects (invoices, internal vouchers, orders, stock moves, repair
// orders, vehicle deals, cash and bank items) in a period, by document type, each opening
// its own window, or the type's own search restricted to the project.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class TZDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tproject_details_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tproject_details_frm(QWidget *owner = nullptr);
    ~Tproject_details_frm() override;

    void SetProject(const QString &projectId);
    // The project and all its descendants, as the PROJECTS table holds them.
    QStringList ProjectAndDescendants() const;
    // The query of the checked types; empty when none is checked.
    QString ComposeSql(const QStringList &projectParams) const;
    void b_searchClick();
    void b_viewClick();
    void btn_detailsClick();
    void FiltersChanged();
    int CurrentItemType() const;

    QString ProjectID;
    QLineEdit *e_project = nullptr;
    QToolButton *Rb_project_choi = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *rb_date_choi = nullptr;
    QListWidget *chkbox_itemtype = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_search = nullptr, *b_xls = nullptr, *b_view = nullptr, *btn_details = nullptr,
                *b_close = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_item;

private:
    std::unique_ptr<TDataSource> m_source;
};

void ShowProjectDocuments(const QString &projectId);

} // namespace qiro::fleet
