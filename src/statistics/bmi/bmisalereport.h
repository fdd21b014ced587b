#pragma once
// "BMI előzetes statisztika (alkatrész)": the parts department's page of the
// preliminary statistics for a period, narrowed to a site and a brand; the server sums
// the base figures in one call, the page adds the subtotals and margins and is printed.

#include "statistics/bmi/bmireportfilter.h"

#include <QHash>
#include <QStringList>

#include <memory>


namespace qiro::report {
class TZBandReport;
}

class Tbmi_sale_report_frm : public TBmiReportFilterForm
{
    Q_OBJECT
public:
    explicit Tbmi_sale_report_frm(QWidget *owner = nullptr);
    ~Tbmi_sale_report_frm() override;

    // The filter lists, and the row captions from the dealer types, the BMI categories
    // and the booking group types.
    void Load();
    QString RowCaption(const QString &rowCode) const override;
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const override;

protected:
    void listaClick() override;
    void openDetails() override;

private:
    QHash<QString, QString> m_captions; // by caption source
};

// Opens the page's window modally (with the right "BMI_stock").
void ShowBmiSaleReport();
void RegisterBmiSaleReport();
