#pragma once
// The transfer of an open account item, or a part of it, to another partner's account
// ("Bizonylat átvezetés", `TFrmfolyatv`).

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;

struct TTransferItem
{
    int customerId = 0;
    QString accountGuid;
    // 1 or 2, from the item's first non-zero side amount.
    int inOut = 0;
    int accountKind = 0, documentType = 0;
    QString variableSymbol, documentNumber;
    QDate documentDate;
    QString currency;
    qiro::Decimal amountCurr, amount;
};

class TFrmfolyatv : public TZForm
{
    Q_OBJECT
public:
    TFrmfolyatv(QWidget *owner, const TTransferItem &item);

    TZComboEdit *e_target = nullptr;
    QPlainTextEdit *m_source = nullptr, *m_target = nullptr;
    QLineEdit *e_amount = nullptr, *e_amount_curr = nullptr, *e_memo = nullptr;
    QPushButton *btnTransfer = nullptr, *btnExit = nullptr;
    int TargetId() const { return m_targetId; }
    void SetTarget(int customerId);
    void AmountLeft(bool currency);
    void Transfer();

private:
    TTransferItem m_item;
    int m_targetId = 0;
};

// True when the window closed with OK (also when nothing was written).
bool TransferAccountItem(QWidget *owner, const TTransferItem &item);

class QGroupBox;
class TZRpcClientDBDataset;

// A compensation document read-only ("Kompenzáló bizonylat megtekintése",
// `Tfrm_vrogzshow`): one panel per document of the compensation, each opening the source
// document of its side.
class Tfrm_vrogzshow : public TZForm
{
    Q_OBJECT
public:
    Tfrm_vrogzshow(QWidget *owner, const QString &itemGuid);
    ~Tfrm_vrogzshow() override;

    QGroupBox *upper = nullptr, *lower = nullptr;
    QPushButton *btnShowUpper = nullptr, *btnShowLower = nullptr, *btnExit = nullptr;
    TZRpcClientDBDataset *q_kompenzal() const { return m_rows.get(); }
    // The panel's shown value of a column ("" when absent).
    QString Shown(bool lowerPanel, const char *field) const;
    void ShowRelated(int row);

private:
    QGroupBox *panel(const QString &name, QPushButton *&show);
    void fill(QGroupBox *box, int row);
    QString value(int row, const char *field) const;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
};

void ShowCompensationDocument(QWidget *owner, const QString &itemGuid);
