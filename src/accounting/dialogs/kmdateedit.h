#pragma once
// The period dialog of the accounting lists and reports: a date range with presets for
// the day, month and year of the accounting working year, month boxes, optionally a
// comparison period and a site. Presets: 0 or -1 the given dates, 1 the day, 2 the
// month, 3 the year; 20 and 21 the day and the year from the later of the close dates
// of kinds 6 and 7 on, 30 and 31 the same from the latest of kinds 5, 6 and 7 on.

#include "controls/zform.h"

#include <QDate>

class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDBLookupComboBox;
class TZLabel;
class TZPanel;
class TZDataSource;
class TZRpcClientDBQuery;

class TKMDateEditForm : public TZForm
{
    Q_OBJECT
public:
    explicit TKMDateEditForm(QWidget *parent = nullptr);
    ~TKMDateEditForm() override;

    TZDateEdit *medFrom = nullptr;
    TZDateEdit *medTo = nullptr;
    TZLabel *LabAktev = nullptr;
    TZButton *btnLastYear = nullptr;
    TZButton *btnLastMonth = nullptr;
    TZButton *btnActualMonth = nullptr;
    TZButton *btnActualYear = nullptr;
    TZButton *btnActualDay = nullptr;
    QList<TZCheckBox *> MonthBoxes;
    TZPanel *pnlDateLast = nullptr;
    TZDateEdit *lastFrom = nullptr;
    TZDateEdit *lastTo = nullptr;
    TZLabel *lblTelep = nullptr;
    TZDBLookupComboBox *telepbox = nullptr;
    TZButton *btnOK = nullptr;
    TZButton *btnCancel = nullptr;

    // Loads the dialog: the dates given, else the preset's; the site box and the
    // comparison panel when asked.
    void Prepare(const QString &caption, const QDate &from, const QDate &to, bool withSite,
                 const QString &site, int preset, bool withPrior, const QDate &priorFrom,
                 const QDate &priorTo);
    QDate From() const;
    QDate To() const;
    QDate PriorFrom() const;
    QDate PriorTo() const;
    QString Site() const;
    // The lower limit of presets 20 to 31 (null: none).
    QDate Limit() const { return m_limit; }

    void btnActualDayClick();
    void btnActualMonthClick();
    void btnActualYearClick();
    void btnLastMonthClick();
    void btnLastYearClick();
    void ZCheckBox1Click();
    void btnOKClick();
    void medFromExit();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setRange(const QDate &from, const QDate &to, const QDate &priorFrom = QDate(),
                  const QDate &priorTo = QDate());
    void clearMonths();
    void setMonthBoxes();

    int m_preset = 0;
    QDate m_limit;
    bool m_months[12] = {};
    bool m_settingBoxes = false;
    QString m_caption;
    std::unique_ptr<TZRpcClientDBQuery> m_telepq;
    std::unique_ptr<TZDataSource> m_telepSource;
};

// True with the chosen dates (and the site when asked) on OK; the values stay otherwise.
// An empty caption keeps the dialog's own.
bool KMSelectPeriod(QWidget *owner, const QString &caption, QDate &from, QDate &to, bool withSite,
                    QString &site, int preset);
// The same with the comparison period; the dates given are shown as they are.
bool KMSelectPeriodWithPrior(QWidget *owner, const QString &caption, QDate &from, QDate &to, bool withSite,
                             QString &site, int preset, QDate &priorFrom, QDate &priorTo);
