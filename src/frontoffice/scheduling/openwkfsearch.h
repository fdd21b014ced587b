#pragma once
// The open repair-order picker ("Nyiitott munkalapok"): the vehicle's other open repair
// orders and advance bookings, one of which the user chooses to work with; rows of
// another site cannot be chosen.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class TDataSource;
class TZButton;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
struct TOpenRepairOrderChoice;

class Topenwkfserach_frm : public TZForm
{
    Q_OBJECT
public:
    Topenwkfserach_frm(const QList<QVariantMap> &rows, QWidget *owner = nullptr);
    ~Topenwkfserach_frm() override;

    TZcxGridDBTableView *tv_openwkf = nullptr;
    TZButton *btn_ok = nullptr;
    TZButton *btn_cancel = nullptr;
    // The chosen row (empty when cancelled).
    QVariantMap Chosen() const { return m_chosen; }

private:
    void rowChanged();
    void choose();
    QList<QVariantMap> m_rows;
    QVariantMap m_chosen;
    std::unique_ptr<TZRpcClientDBDataset> q_openwkf;
    std::unique_ptr<TDataSource> ds_openwkf;
    TZcxGrid *g_openwkf = nullptr;
};

// The open repair orders and advance bookings of the request's vehicle; false when the
// system refuses another repair order for it.
bool ChooseOpenRepairOrder(TOpenRepairOrderChoice &request);
