#pragma once
// "Gépkocsi értékesítés kimutatás értékesítők szerint": a model × salesman table of final
// contracts and reported sales written into a workbook from its template, for a free
// period, a month, or a year of twelve month sheets and a sheet adding them up; and the
// two windows that only open their own template (by month, pay settlement).

#include "controls/zform.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QRadioButton;
class Tfrm_Connecting;
class TZDBLookupComboBox;
class TZOVLocalProvider;
class TZOVSpreadSheet;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// A zero-based cell in A1 notation.
QString SalesmanCell(int column, int row);
// The period of a report kind (0 period, 1 month, 2 year) from the two dates.
struct TSalesmanPeriod
{
    QDate from, to;
};
TSalesmanPeriod SalesmanReportPeriod(int kind, QDate from, QDate to);
// The year sheet's cell: the same cell of every month sheet added up.
QString SalesmanYearTotal(const QStringList &monthSheets, const QString &cell);

} // namespace qiro::vehiclesales

class Tfrm_ncar_report_sales_by_salesman : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ncar_report_sales_by_salesman(QWidget *owner = nullptr);
    ~Tfrm_ncar_report_sales_by_salesman() override;

    QLabel *lb_brand = nullptr, *lb_from = nullptr, *lb_to = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QRadioButton *rbtnReportTypePeriod = nullptr, *rbtnReportTypeMonth = nullptr, *rbtnReportTypeYear = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr, *b_save = nullptr, *b_cancel = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TVhcWorkbookControls controls;
    std::unique_ptr<TZRpcClientDBQuery> qNcarSalesModel, qNcarSalesSalesman;
    QString documentPath;

    void ZFormShowModal();
    void rbtnReportTypePeriodClick();
    void b_saveClick();
    int ReportKind() const;

private:
    struct TAnchors
    {
        int mc = 0, mr = 0, sc = 0, sr = 0, fc = 0, fr = 0;
        QString s1, s2;
    };
    bool ResolvePeriod(qiro::vehiclesales::TSalesmanPeriod &period);
    bool OpenLists(const qiro::vehiclesales::TSalesmanPeriod &period);
    void fill(TZOVSpreadSheet &sheet, const qiro::vehiclesales::TSalesmanPeriod &period);
    void GrowTable(TZOVSpreadSheet &sheet, const TAnchors &a);
    void WriteModelRows(TZOVSpreadSheet &sheet, const TAnchors &a);
    void WriteSalesmanColumns(TZOVSpreadSheet &sheet, const TAnchors &a);
    void WriteCounts(TZOVSpreadSheet &sheet, const TAnchors &a, const qiro::vehiclesales::TSalesmanPeriod &period);
    void WriteYearTotals(TZOVSpreadSheet &sheet, const TAnchors &a, const QStringList &sheets);
    QList<QPair<int, QString>> m_models, m_salesmen;
    std::unique_ptr<Tfrm_Connecting> m_wait;
};

// The windows that only open their own template.
class Tfrm_ncar_report_template_only : public TZForm
{
    Q_OBJECT
public:
    Tfrm_ncar_report_template_only(QWidget *owner, const char *name, int titleId, const char *title,
                                   const QString &templateCode);
    QLabel *lb_brand = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TVhcWorkbookControls controls;
    QString templateCode, documentPath;
    void b_saveClick();
};

void ShowSalesReportBySalesman();
void ShowSalesReportMonthly();
void ShowWageAccountReport();
