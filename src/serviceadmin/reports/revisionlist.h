#pragma once
// The revision call-in list ("Revízióra behívandó gépkocsik"): the vehicles whose green
// card, registration or service cycle expires in a date window, with their payer to call
// in, printed or exported through the grid dialog; a row opens its vehicle card.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBQuery;

class TfrmServiceRevisionList : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmServiceRevisionList(QWidget *owner = nullptr);
    ~TfrmServiceRevisionList() override;

    TZDateEdit *de_from = nullptr, *DateEdit1 = nullptr;
    QLabel *lb_date = nullptr, *lb_brands = nullptr;
    TZButton *rb_regdate = nullptr;
    QCheckBox *cbGreenCardValidity = nullptr, *cbVehicleLicenceValidity = nullptr, *cbServiceTimeValidity = nullptr,
              *cbOtherNotSystemBrands = nullptr;
    TZDBCheckComboBox *dbccmbBrands = nullptr, *dbc_cus_site = nullptr;
    TZButton *b_search = nullptr, *b_print_voucher = nullptr, *b_customer_xls = nullptr, *btnShowVehicle = nullptr,
             *b_close = nullptr;
    TZcxGrid *gridSearch = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;

    TZRpcClientDBQuery *qrySearch() const { return m_query.get(); }
    // The statement of the last search.
    QStringList LastSql() const { return m_sql; }
    // The title of the print and the export.
    QString SearchDescription() const;
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void search_init();
    void calcFields();
    void b_print_voucherClick();
    void b_customer_xlsClick();
    void btnShowVehicleClick();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QStringList m_sql;
    int m_siteLine = -1, m_whereLine = -1, m_brandLine = -1;
    bool m_shownOnce = false;
};
