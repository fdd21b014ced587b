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
    void recalc(int focus);

    TVehicleClaimDivision m_d;
    int m_homeCurrencyId = 0, m_homeDecimals = 2;
    QString m_homeIso;
    qiro::Decimal m_divided, m_planTotal;
    QList<TVhcClaimDivideRow> m_rows;
    std::unique_ptr<TZMemTable> m_mem;
    std::unique_ptr<TDataSource> m_source;
};
