#pragma once
// The division of a supplier invoice's vehicle credit or cost line over vehicle claims
// and costs (`TfrmVhcClaimDivide`, "Visszaigénylések / költségek felosztása"). The rows
// are edited in memory; OK replaces the line's whole division on the server. Each row's
// amounts count with a factor: the claim type's sign times minus the line's sign, so a
// credit line settles claims with positive amounts and costs with negative ones. Amounts
// are exact decimals (base/decimal.h).

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/costs/costdivision.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class TDataSource;
class TZCustomNumEdit;
class TZMemTable;
class TZcxGridDBTableView;

struct TVhcClaimDivideRow
{
    int claimId = 0, claimTypeSign = 1;
    QString ownOrderNumber, description, memo, typeDesc, kindDesc;
    QDate recordingDate;
    qiro::Decimal planNet;
    int planCurrencyId = 0, planDecimals = 2;
    QString planCode;
    double planRate = 0;
    QDate fixedRateDate;
    double fixedRate = 0;
    int divideCurrencyId = 0;
    double divideRate = 1;
    // This line's share (home and plan currency), what other divisions gave the claim,
    // and the claim's totals with this share.
    qiro::Decimal factLoc, factCur, sumLoc, sumCur, sumSumLoc, sumSumCur;
};

class TfrmVhcClaimDivide : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcClaimDivide(const TVehicleClaimDivision &division, QWidget *owner);
    ~TfrmVhcClaimDivide() override;

    TZCustomNumEdit *cePriceDivided = nullptr, *cePriceToDivide = nullptr;
    QLabel *lbDividedIso = nullptr, *lbToDivideIso = nullptr;
    QRadioButton *rbEven = nullptr, *rbByValue = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *bNew = nullptr, *bModify = nullptr, *bDelete = nullptr, *bDivide = nullptr, *bOK = nullptr,
                *bCancel = nullptr;

    const QList<TVhcClaimDivideRow> &Rows() const { return m_rows; }
    qiro::Decimal Divided() const { return m_divided; }

    void bNewClick();
    void bModifyClick();
    void bDeleteClick();
    void bDivideClick();
    void bOKClick();

private:
    int factor(int claimTypeSign) const { return claimTypeSign * -m_d.sign; }
    bool homeOnly(const TVhcClaimDivideRow &r) const;
    QList<TVhcClaimDivideRow> readClaims(const QStringList &ids, bool division) const;
    QString summary(const TVhcClaimDivideRow &r) const;
    QStringList selectedIds() const;
    void modifyForeign(int at);
    void recalc(int focus);

    TVehicleClaimDivision m_d;
    int m_homeCurrencyId = 0, m_homeDecimals = 2;
    QString m_homeIso;
    qiro::Decimal m_divided, m_planTotal;
    QList<TVhcClaimDivideRow> m_rows;
    std::unique_ptr<TZMemTable> m_mem;
    std::unique_ptr<TDataSource> m_source;
};

class QButtonGroup;
class QGroupBox;
class TZDateEdit;

// The amount and rate of a claim planned in a foreign currency (`TfrmVhcClaimDivideInsupd`):
// one of the divided amount in plan currency, in the line's currency and the rate is
// computed from the other two; the rate is typed ("Fix"), the day's rate ("Napi") or the
// rate of a fixed day ("Fix nap").
class TfrmVhcClaimDivideInsupd : public TZForm
{
    Q_OBJECT
public:
    struct TValues
    {
        int planCurrencyId = 0, planDecimals = 2, lineCurrencyId = 0, lineDecimals = 2;
        QString planCode, lineIso;
        qiro::Decimal toDivide, plan, elsewhereCur, dividedCur, dividedLoc;
        double divideRate = 0, fixedRate = 0;
        QDate fixedDate;
    };
    enum TCalc
    {
        CalcCur,
        CalcLoc,
        CalcRate
    };
    enum TMode
    {
        ModeDaily,
        ModeFix,
        ModeFixDay
    };

    TfrmVhcClaimDivideInsupd(const TValues &values, QWidget *owner);

    TZCustomNumEdit *neToDivide = nullptr, *nePlan = nullptr, *neFact = nullptr, *neDiffPct = nullptr,
                    *neDiffAmount = nullptr, *neDividedCur = nullptr, *neDividedLoc = nullptr,
                    *neRate = nullptr;
    QLabel *lbDividedCur = nullptr, *lbDividedLoc = nullptr, *lbRate = nullptr, *lbFixDate = nullptr;
    QRadioButton *rbDaily = nullptr, *rbFix = nullptr, *rbFixDay = nullptr, *rbCalcCur = nullptr,
                 *rbCalcLoc = nullptr, *rbCalcRate = nullptr;
    QGroupBox *gbMode = nullptr;
    TZDateEdit *deFixDate = nullptr;
    QPushButton *bOK = nullptr, *bCancel = nullptr;

    // The values as the dialog leaves them (amounts unsigned).
    TValues Values() const;
    void bOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TCalc calc() const;
    TMode mode() const;
    void setStates();
    void recalc(int changed);
    void modeChosen();
    void readRate();
    QDate rateDate() const;

    TValues m_v;
    bool m_loading = true, m_inRecalc = false;
};

// The dialog run for one claim; on OK the amounts come back multiplied by the factor and
// the division and fixed rates both take the rate typed or read.
bool EditVehicleClaimDivision(int planCurrencyId, int planDecimals, const QString &planCode,
                              const qiro::Decimal &toDivide, int lineCurrencyId, int lineDecimals,
                              const QString &lineIso, qiro::Decimal &plan, qiro::Decimal &elsewhereCur,
                              qiro::Decimal &dividedCur, qiro::Decimal &dividedLoc, double &divideRate,
                              QDate &fixedDate, double &fixedRate, int factor);
