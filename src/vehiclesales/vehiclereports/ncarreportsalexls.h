#pragma once
// "Gépkocsi értékesítés kimutatás": the new vehicles sold by final contract in a period,
// written into a workbook from its template: per model the server's fourteen counts in a
// passenger-car and a commercial-vehicle block, and every model broken down by type,
// design and motor type with counts and shares.

#include "controls/zform.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QString>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZOVLocalProvider;
class TZOVSpreadSheet;
class TZRpcClientDBQuery;

namespace qiro::vehiclesales {

// A breakdown row's share of the model's total: res / total × 100 to two decimals, a half
// going to the even neighbour, in the locale's number format with "%"; a total of 0
// throws.
QString SalesWorkbookShare(qint64 res, qint64 total, const QLocale &locale);

} // namespace qiro::vehiclesales

class Tncar_report_sale_xls_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_report_sale_xls_frm(QWidget *owner = nullptr);
    ~Tncar_report_sale_xls_frm() override;

    QLabel *lb_brand = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QCheckBox *check_other_dealer = nullptr;
    QGroupBox *grp_period = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr, *b_save = nullptr, *b_cancel = nullptr;
    TZOVLocalProvider *Provider = nullptr;
    TVhcWorkbookControls controls;
    std::unique_ptr<TZRpcClientDBQuery> QrySaleModels, QryCarType, QryCarDesign, QryCarMotortype;
    // The workbook last written (opened by the desktop).
    QString documentPath;

    void ZFormShowModal();
    void btn_set_dateClick();
    void B_SaveClick();
    // -1 with the box ticked, else 100: a further excluded customer status.
    int OtherDealerValue() const;

private:
    void openModels(const QVariant &kind);
    void writeModelBlock(TZOVSpreadSheet &sheet, int kind, int heading, int &row);
    void WriteModelReportRow(TZOVSpreadSheet &sheet, int row, const QString &model, int kind, bool total);
    void writeBreakdowns(TZOVSpreadSheet &sheet);
    void WriteBreakdownBlock(TZOVSpreadSheet &sheet, int block, const QString &model, int column, int &row);
};

void ShowVehicleSalesWorkbook();
