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

    // The caption of a row after the last run (its design caption when no source
    // renamed it).
    QString RowCaption(const QString &rowCode) const;
    const QHash<QString, QString> &Cells() const { return m_cells; }
    const QString &PeriodLine() const { return m_periodLine; }
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const;

protected:
    void listaClick() override;

private:
    void loadCaptions();

    QHash<QString, QString> m_captions;
    QHash<QString, QString> m_cells;
    QString m_periodLine;
    QStringList m_siteMemo;
};

// Opens the pages' window modally (with the right "BMI_service").
void ShowBmiServiceReport();
void RegisterBmiServiceReport();
