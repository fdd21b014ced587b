#pragma once
// The finance page of the rental asset register ("Pénzügyi adatok"): for a period, the
// documents that cost money for one asset (incoming invoices and cash documents, internal
// vouchers) and those that brought income for it (invoices and internal vouchers of its
// lends and of the rental cost centre), each with its total, the outgoings and the
// difference. A double click opens the document in its own window.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

// The three lists' query texts for a period side given or open; the values are named
// :assetid, :dfrom (the first day, inclusive) and :dto (the day after the last).
struct TAssetFinanceSql
{
    QString received, internal, income;
};
TAssetFinanceSql BuildAssetFinanceSql(bool hasFrom, bool hasTo);

class Tfa_asset_finance : public QWidget
{
    Q_OBJECT
public:
    explicit Tfa_asset_finance(QWidget *parent = nullptr);
    ~Tfa_asset_finance() override;

    // The asset whose documents the page lists; the lists are emptied until searched.
    void SetAsset(int assetId);
    int AssetId() const { return m_assetId; }
    void LoadFinance();

    TZDateEdit *de_a_from = nullptr, *de_a_to = nullptr;
    QPushButton *btn_set_date_account = nullptr, *btn_search_account = nullptr;
    TZcxGrid *grid_received = nullptr, *grid_internal = nullptr, *grid_income = nullptr;
    TZcxGridDBTableView *tv_received = nullptr, *tv_internal = nullptr, *tv_income = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_recived_inv, qry_fa_int, qry_fa_inv;
    QLineEdit *e_received_total = nullptr, *e_internal_total = nullptr, *e_income_total = nullptr,
              *e_out_pay = nullptr, *e_difference = nullptr;

    // The document of the current row opened in its window (nothing on an empty list).
    void OpenReceived();
    void OpenInternal();
    void OpenIncome();

private:
    void clearLists();
    void setTotals(double received, double internal, double income);

    int m_assetId = 0;
    int m_preset = 7;
    std::unique_ptr<TDataSource> m_receivedSource, m_internalSource, m_incomeSource;
};

} // namespace qiro::fleet
