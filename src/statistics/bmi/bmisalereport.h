#pragma once
// "BMI előzetes statisztika (alkatrész)": the parts department's page of the
// preliminary statistics for a period, narrowed to a site and a brand; the server sums
// the base figures in one call, the page adds the subtotals and margins and is printed.

#include "controls/zform.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TZDateEdit;
class TZDBLookupComboBox;

namespace qiro::report {
class TZBandReport;
}

class Tbmi_sale_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbmi_sale_report_frm(QWidget *owner = nullptr);
    ~Tbmi_sale_report_frm() override;

    QGroupBox *gb_period = nullptr;
    TZDateEdit *dattol = nullptr;
    TZDateEdit *datig = nullptr;
    QPushButton *b_interval = nullptr;
    QLabel *l_brand = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QLabel *lb_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QPushButton *listaBitBtn = nullptr;
    QPushButton *kilepbtn = nullptr;

    // The lists, the session's brand and site, and the row captions from the dealer
    // types, the BMI categories and the booking group types.
    void Load();
    // The caption of a row after Load (its design caption when no source renamed it).
    QString RowCaption(const QString &rowCode) const;
    // The cells of the last run by BmiOutputName(row, key) and its period line.
    const QHash<QString, QString> &Cells() const { return m_cells; }
    const QString &PeriodLine() const { return m_periodLine; }
    std::unique_ptr<qiro::report::TZBandReport> BuildReport() const;

    void listaBitBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QHash<QString, QString> m_captions; // by caption source
    QHash<QString, QString> m_cells;
    QString m_periodLine;
    QStringList m_siteMemo;
    bool m_shown = false;
};

// Opens the page's window modally (with the right "BMI_stock").
void ShowBmiSaleReport();
void RegisterBmiSaleReport();
