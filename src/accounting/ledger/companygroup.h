#pragma once
// "Cégcsoport": the accounting partners that belong to the own company's group; members
// are added from the partner picker and removed one by one.

#include "controls/zform.h"

class QLabel;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tfrm_company_group : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_company_group(QWidget *owner = nullptr);
    ~Tfrm_company_group() override;

    void AddMember();
    void RemoveMember();
    void Reopen();
    int RowCount() const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnFelvitel = nullptr, *btnTorol = nullptr, *btnLista = nullptr, *btnBezaras = nullptr;
    QLabel *lblHint = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TZRpcClientDBQuery *list() const;
};

// Needs the view or the edit right; an open window comes to the front.
Tfrm_company_group *ShowCompanyGroup(QWidget *owner = nullptr);
