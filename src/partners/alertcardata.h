#pragma once
// The partner's vehicles whose roadworthiness test or green card has run out (the day
// not after the server's today), as payer or owner, with the expired dates marked; the
// vehicle register opens on one of them and the list is read again after it.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Talert_car_data_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Talert_car_data_frm(QWidget *owner = nullptr);
    ~Talert_car_data_frm() override;

    TZcxGridDBTableView *tv_data = nullptr;
    TZButton *b_car_data = nullptr, *b_task = nullptr, *b_ok = nullptr, *b_cancel = nullptr;
    TZRpcClientDBQuery *q_alert_car() const { return m_query.get(); }

    void Open(int cusId);
    // Whether a cell of the view is painted as expired (the two validity columns only).
    bool CellExpired(int row, int column) const;
    void b_car_dataClick();

private:
    int m_cusId = 0;
    QDate m_today;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowExpiredVehicleDocuments(int cusId, QWidget *owner = nullptr);
