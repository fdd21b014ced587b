#pragma once
// The service capacity view ("Szerviz kapacitások"): for a bay or a job type and a
// period the time segments the planning board computed, with their number of jobs and
// their capacity, and for the focused segment the roster entries that use it.

#include "controls/zform.h"
#include "frontoffice/core/capacitysegments.h"

#include <QDateTime>
#include <QList>

#include <memory>

class QLabel;
class TDataSource;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tservice_capatity_show_frm : public TZForm
{
    Q_OBJECT
public:
    Tservice_capatity_show_frm(const QList<qiro::frontoffice::TCapacitySegment> &segments, int brandId, int workTypeId,
                               const QDateTime &start, const QDateTime &end, int instrumentId, bool allCapacities,
                               QWidget *owner = nullptr);
    ~Tservice_capatity_show_frm() override;

    // The brand, shown only where the main window shows the session's brand field.
    QLabel *l_brand = nullptr;
    QLabel *l_instrument = nullptr;
    QLabel *l_worktype = nullptr;
    QLabel *l_period = nullptr;
    TZcxGridDBTableView *tv_capacity = nullptr;
    TZcxGridDBTableView *tv_details = nullptr;
    TZRpcClientDBDataset *Segments() const { return m_capacity.get(); }
    TZRpcClientDBDataset *Details() const { return q_details.get(); }
    // The entries of the segment at the position of the segment table.
    void ShowSegmentDetails(int position);

private:
    std::unique_ptr<TZRpcClientDBDataset> m_capacity, q_details;
    std::unique_ptr<TDataSource> ds_capacity, ds_details;
    TZcxGrid *g_capacity = nullptr, *g_details = nullptr;
    int m_brandId, m_workTypeId, m_instrumentId;
};

void ShowServiceCapacity(const QList<qiro::frontoffice::TCapacitySegment> &segments, int brandId, int workTypeId,
                         const QDateTime &start, const QDateTime &end, int instrumentId, bool allCapacities,
                         QWidget *owner = nullptr);
