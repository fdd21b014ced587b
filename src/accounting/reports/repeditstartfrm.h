#pragma once
// The run parameters of a report with run dimensions ("Riport paramétereinek
// beállítása"): the period, the site, whether zero rows show, the values chosen for
// each run dimension and, with a date dimension, the breakdown of the period.

#include "controls/zform.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QVBoxLayout;
class TZButton;

class TFrm_bmlist_param : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_bmlist_param(const QString &reportId, QWidget *parent = nullptr);

    struct TDimRecord
    {
        int dimensionId = 0;
        QChar kind;
        QString whereColumn;
        QListWidget *list = nullptr; // none for a date dimension
    };

    QDateEdit *tmeDatumtol = nullptr, *tmeDatumig = nullptr;
    QComboBox *telepbox = nullptr;
    QCheckBox *chkNullas = nullptr, *chkGongyolt = nullptr;
    QGroupBox *pnlBontas = nullptr;
    QList<QRadioButton *> rbBontas; // day, week, month, quarter, year
    TZButton *btnOk = nullptr, *btnMegsem = nullptr, *btnPeriod = nullptr;
    QList<TDimRecord> dims;
    bool hasDateDimension = false;
    // The list of the dimension filtering the column; null when the report has none.
    QListWidget *ListOfColumn(const QString &whereColumn) const;
    // "---": the partner or title picker ticks its choice in the list of its dimension.
    void PickValue(bool partner);

    void SetBreakdown(int code);
    int Breakdown() const;
    QString FilterText(QString &description) const;

private:
    void buildDimensions(QVBoxLayout *layout);
    QString m_report;
};

// True on OK with the dialog's values; the caller's values stay on cancel.
bool EditReportRunParams(QDate &from, QDate &to, QString &site, int &breakdown, QString &filterText,
                         QString &filterDescription, bool &zeroRows, const QString &reportId);
