#pragma once
// The filter panel the parts and service pages of the preliminary statistics share:
// the period (the last day set only by the presets and the period dialog), the brand
// and the site, "Lista" and "Kilép"; the period line and the keys as the procedures
// take them (a key of 0 goes as null).

#include "controls/zform.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBStoredProc;

namespace qiro::report {
class TZBandReport;
}
namespace qiro::statistics {
struct TBmiPrintSetup;
}

class TBmiReportFilterForm : public TZForm
{
    Q_OBJECT
public:
    TBmiReportFilterForm(QWidget *owner, int captionId, const char *caption, int intervalPreset);

    QGroupBox *gb_period = nullptr;
    TZDateEdit *dattol = nullptr;
    TZDateEdit *datig = nullptr;
    QPushButton *b_interval = nullptr;
    QLabel *l_brand = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    QLabel *lb_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QPushButton *listaBitBtn = nullptr;
    QPushButton *details_btn = nullptr;
    QPushButton *kilepbtn = nullptr;

    // The brand and site lists with the session's brand and site, shown as the main
    // window shows its own.
    void LoadFilters();
    // Text 1011178 with the two dates, then the site and the brand where they show.
    QString FilterPeriodLine() const;
    // Text 1011178 with the two dates only.
    QString DatesLine() const;
    // The period line of the last run, or of the last "Részletek" (dates only).
    QString PeriodLine() const { return m_periodLine; }
    // The caption a row shows (its design caption when no source renamed it).
    virtual QString RowCaption(const QString &rowCode) const = 0;
    QDate FromDate() const;
    QDate ToDate() const;
    static QVariant KeyOrNull(const TZDBLookupComboBox *combo);
    // The period inputs: fromDate at 00:00, toDate at the end of its day.
    void SetPeriodParams(TZRpcClientDBStoredProc &sp, const QString &fromName, const QString &toName) const;
    // The cells of the last run by BmiOutputName(row, key).
    const QHash<QString, QString> &Cells() const { return m_cells; }
    // The page or pages on the cells of the last run.
    virtual std::unique_ptr<qiro::report::TZBandReport> BuildReport() const = 0;

protected:
    void showEvent(QShowEvent *event) override;
    virtual void listaClick() = 0;
    // Opens the documents behind the figures, modally.
    virtual void openDetails() = 0;

    // Each output of the procedure asked for as a number.
    static void AskFigures(TZRpcClientDBStoredProc &sp, const QStringList &outputs);
    // Once the procedure has run: the cells of what it gave (a null reads as 0) with what
    // figures derives from it (subtotals, margins, rates), and the report printed on them.
    void PrintFigures(TZRpcClientDBStoredProc &sp, const QStringList &outputs,
                      const std::function<QHash<QString, double>(const QHash<QString, double> &)> &figures);
    // The print's setup for the last run: its site header and period line, the rows' captions
    // (RowCaption) and the cells, without the rows' codes.
    qiro::statistics::TBmiPrintSetup PrintSetup() const;

    QString m_periodLine;
    QStringList m_siteMemo;
    QHash<QString, QString> m_cells;

private:
    bool m_shown = false;
};

// A text the language store must hold: a missing id ends the run with the store's error.
QString BmiRequiredText(int id);
