#pragma once
// "BMI előzetes statisztika" of the vehicle business: the period, brand and sites,
// one run of the kind's statistics procedure that answers every figure of the pages,
// the pages printed from the page tables, the period submitted per checked site, and
// the vehicle statistics details of the brand.

#include "controls/zform.h"
#include "statistics/core/bmipages.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TZDateEdit;
class TZDBCheckComboBox;

namespace qiro::report {
class TZBandReport;
}

class Tfrm_vhc_bmi_report : public TZForm
{
    Q_OBJECT
public:
    Tfrm_vhc_bmi_report(QWidget *owner, qiro::statistics::EBmiVehicleKind kind);
    ~Tfrm_vhc_bmi_report() override;

    qiro::statistics::EBmiVehicleKind Kind() const { return m_kind; }
    // The brand and site lists with the session's brand and site checked; false when
    // a list could not be read (the error was shown).
    bool LoadLists();

    QGroupBox *gb_date_intervallum = nullptr;
    TZDateEdit *de_date_from = nullptr;
    TZDateEdit *de_date_to = nullptr;
    QPushButton *btn_date_choi = nullptr;
    QLabel *lb_brand = nullptr;
    TZDBCheckComboBox *dbc_brand = nullptr;
    QLabel *lb_site = nullptr;
    TZDBCheckComboBox *dbc_site = nullptr;
    QCheckBox *chk_full_vegszla_netto = nullptr;
    QPushButton *b_to_change = nullptr;
    QPushButton *btn_lista = nullptr;
    QPushButton *btn_details = nullptr;
    QPushButton *btn_exit = nullptr;

    // The texts of the filled cells by output name, the category rows' names by row
    // code, and the period line, as the last run left them.
    const QHash<QString, QString> &Cells() const { return m_cells; }
    const QHash<QString, QString> &RowNames() const { return m_rowNames; }
    const QString &PeriodLine() const { return m_periodLine; }

    // The kind's pages as one report per printed report (kind 1: pages 1-3 on A4 and
    // page 4 on Letter; kind 2: pages 5-6 on Letter), from the cells filled.
    std::vector<std::unique_ptr<qiro::report::TZBandReport>> BuildReports() const;

    void btn_listaClick();
    void b_to_changeClick();
    void btn_detailsClick();
    void btn_date_choiClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void datesChanged();
    bool checkBrand();
    int brandKey() const;
    void fill(const QHash<QString, double> &figures, const QHash<QString, QString> &categoryNames);

    qiro::statistics::EBmiVehicleKind m_kind;
    QHash<QString, QString> m_cells;
    QHash<QString, QString> m_rowNames;
    QString m_periodLine;
    QStringList m_siteMemo;
};

// Opens the window of the kind (1 new vehicles, 2 used vehicles) modally: refused
// without the kind's right or the "selected_brand_custype" setting.
void ShowVhcBmiReport(int kind);

void RegisterVhcBmiReport();
