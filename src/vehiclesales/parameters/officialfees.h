#pragma once
// "Gépkocsi értékesítéskor kötelező hatósági díjak": the official fees a vehicle sale must
// carry, each a booking code marked as an official fee and mandatory for new and/or used
// vehicles. Rows are edited in place below the list; a saved fee keeps its booking code
// (delete it and add another to change it). Each row is worked on under its lock.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tgk_hat_dijak_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tgk_hat_dijak_frm(QWidget *owner = nullptr);
    ~Tgk_hat_dijak_frm() override;

    bool AllowNew = true, AllowModify = true;
    int CurrentId = 0;

    TZcxGrid *grid;
    TZcxGridDBTableView *tv;
    QWidget *pnlEdit;
    QComboBox *dblcmbBOOK_ID;
    QCheckBox *cbUgk, *cbHgk;
    QPushButton *btnNew, *btnModify, *btnDelete, *btnClose, *btnOk, *btnCancel;

    void LoadList();
    void btnNewClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setEditMode(bool edit);
    void showRow();
    bool lockCurrent();
    void unlockCurrent();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_remembered = 0;
    bool m_new = false, m_modify = false, m_loading = false;
};

void ShowOfficialFees();
