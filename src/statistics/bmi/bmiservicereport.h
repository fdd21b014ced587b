#pragma once
// "BMI előzetes statisztika (szerviz)": the mechanic workshop's and the body shop's
// pages of the preliminary statistics for a period, narrowed to a site and a brand; the
// server sums the base figures in one call, the pages add the totals and labour rates.

#include "statistics/bmi/bmireportfilter.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace qiro::report {
class TZBandReport;
}

class Tbmi_service_report_frm : public TBmiReportFilterForm
{
    Q_OBJECT
public:
    explicit Tbmi_service_report_frm(QWidget *owner = nullptr);
    ~Tbmi_service_report_frm() override;

    QString RowCaption(const QString &rowCode) const override;
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const override;

protected:
    void listaClick() override;
    void openDetails() override;

private:
    void loadCaptions();

    QHash<QString, QString> m_captions;
};

// Opens the pages' window modally (with the right "BMI_service").
void ShowBmiServiceReport();
void RegisterBmiServiceReport();
