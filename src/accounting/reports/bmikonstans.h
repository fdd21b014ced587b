#pragma once
// The report constants window ("Riport konstansai"): the constant series a report's
// items use, with each site's value valid at a date, and the values added, changed and
// deleted before the report runs. It shows only for a report that has constant items.

#include "controls/zform.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class QWidget;
class TZButton;

class Tfrm_bmikonstans : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_bmikonstans(QWidget *parent = nullptr);

    QDateEdit *edDate = nullptr;
    QTableWidget *gridSeries = nullptr, *gridValues = nullptr;
    QWidget *pnlEdit = nullptr;
    QComboBox *cmbTelephely = nullptr;
    QLineEdit *edErtek = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnKilepes = nullptr,
             *btnKereses = nullptr, *btnFelir = nullptr, *btnMegsem = nullptr;

    void SetReport(const QString &reportId) { m_report = reportId.trimmed(); }
    // True when the report uses a constant series.
    bool HasConstants();
    void refresh();
    void readValues();
    void btnUjClick();
    void btnModositClick();
    void btnFelirClick();
    void btnTorolClick();

private:
    QString currentSeries() const;
    QString m_report;
    QDate m_editDate;
};

// Shows the report's constants modally; nothing when the report uses none.
void ShowReportConstants(const QString &reportId);
