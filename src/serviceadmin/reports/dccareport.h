#pragma once
// The monthly workshop and parts key-figure report (DCAA): the figures typed in, those
// of the server's DCCA_report and those computed from both, in two lists that print and
// export; each figure of the server opens into the documents behind it.

#include "controls/zform.h"
#include "serviceadmin/core/dccafigures.h"

#include <QString>
#include <QStringList>

#include <memory>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateIntervalEdit;
class TZDBLookupComboBox;
class TZMemTable;
class TZRpcClientDBQuery;

class TDCCA_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TDCCA_report_frm(QWidget *owner = nullptr);
    ~TDCCA_report_frm() override;

    TZDateIntervalEdit *dates = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr, *dbc_vehicleclass = nullptr, *dbc_site = nullptr;
    QLabel *l_brand = nullptr, *lb_site = nullptr;
    QSpinBox *ce_workdays = nullptr, *ce_manufacure = nullptr, *ce_workplace = nullptr, *ce_hours = nullptr,
             *ce_fedezet = nullptr, *ce_hospice_days = nullptr, *ce_forgas = nullptr;
    QDoubleSpinBox *improd_workers = nullptr;
    TZButton *listaBitBtn = nullptr;
    QTabWidget *pg = nullptr, *pg_labour = nullptr, *pg_parts = nullptr;
    QWidget *ts_labours = nullptr, *ts_parts = nullptr, *ts_labstat = nullptr, *ts_labdetail = nullptr,
            *ts_partstat = nullptr, *ts_partsdetail = nullptr;
    TZcxGrid *cxGrid_labstat = nullptr, *cxgrid_partstat = nullptr, *ZcxGrid_labdetail = nullptr,
             *ZcxGrid_partsdetail = nullptr;
    TZcxGridDBTableView *tv_labstat = nullptr, *tv_part_stat = nullptr, *tv_lab_detail = nullptr,
                        *tv_partsdetail = nullptr;
    TZButton *b_xls_s = nullptr, *b_print_s = nullptr, *b_xls_p = nullptr, *b_print_p = nullptr;
    TZButton *btn_style_help = nullptr, *ZButton1 = nullptr, *btn_details = nullptr, *ZBitBtn2 = nullptr;

    TZMemTable *mem_labstat() const { return m_labstat.get(); }
    TZMemTable *mem_partstat() const { return m_partstat.get(); }
    TZRpcClientDBQuery *Q_labdetail() const { return m_labdetail.get(); }
    TZRpcClientDBQuery *q_partsdetail() const { return m_partsdetail.get(); }

    // Computes the report (the "Lista" button).
    void listaBitBtnClick();
    // The heading and report title the print or export of a figures grid gets.
    QString PrintHeading(bool workshop) const;
    QString ReportTitle(bool workshop, bool print) const;
    // Prepares a figure's detail statement; returns the captions of s1 and s2.
    QStringList init_detail_q(const QString &code, TZRpcClientDBQuery *query);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    qiro::serviceadmin::TDccaInputs inputs() const;
    void ce_Change();
    void datesChange();
    void printGrid(bool workshop, bool print);
    void figureRowChanged(bool workshop);
    bool openDetails(bool workshop);
    void detailsClick(bool workshop);
    int brandKey() const;
    int vehicleClassKey() const;
    int siteKey() const;

    std::unique_ptr<TZMemTable> m_labstat, m_partstat, m_vhcc;
    std::unique_ptr<TDataSource> m_labstatSource, m_partstatSource, m_vhccSource, m_labdetailSource,
        m_partsdetailSource;
    std::unique_ptr<TZRpcClientDBQuery> m_labdetail, m_partsdetail;
    bool m_filling = false;
    bool m_detailsForced = false; // a figure's double click enters its details page
    bool m_shownOnce = false;
    int m_artgroup = 0;
    int m_statcodeType = 0;
};

// The window from the main menu (modal).
void ShowDCCAReport(QWidget *owner = nullptr);
