#pragma once
// The importer's service actions of a Hyundai vehicle on Czech and Slovak sites: the
// actions of a VIN from the importer's action interface as a grid, and the action of a
// VIN from the importer's CRM as a text.

#include "controls/zform.h"

#include <memory>

class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Thyundai_cz_actions_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Thyundai_cz_actions_frm(QWidget *owner = nullptr);
    ~Thyundai_cz_actions_frm() override;

    TZEdit *e_vin = nullptr;
    TZButton *btnSearch = nullptr, *btnEdit = nullptr, *btn_exit = nullptr;
    TZcxGridDBTableView *cx_gridTV1 = nullptr;
    TZRpcClientDBDataset *qrySearch = nullptr;

    void btnSearchClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_search;
    std::unique_ptr<TDataSource> m_source;
};

class Thyundai_cz_vin_actions_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Thyundai_cz_vin_actions_frm(QWidget *owner = nullptr);
    ~Thyundai_cz_vin_actions_frm() override;

    TZEdit *e_vin = nullptr;
    TZButton *btnSearch = nullptr, *btn_exit = nullptr;
    QPlainTextEdit *m_memo = nullptr;

    // True when the importer's CRM named an action for the VIN.
    bool btnSearchClick();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// With a VIN the search runs first and the window shows only when it found something;
// without one the window shows empty.
void ShowHyundaiCzActions(const QString &vin);
void ShowHyundaiCzVinActions(const QString &vin);
