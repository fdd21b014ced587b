#pragma once
// The late-payment interest list ("Késedelmi kamat lista", `TFrmkeskamatuj`) of the
// customer account window: the server splits the partner's late invoices into interest
// periods; the list computes each period's days and interest and sums them per invoice
// and per partner. `Tfrmkamat_kerd` asks which invoices go in.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QPushButton;
class QRadioButton;
class TZRpcClientDBDataset;

namespace qiro::report {
class TZBandReport;
}

class Tfrmkamat_kerd : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmkamat_kerd(QWidget *owner = nullptr);

    QRadioButton *kerdgrp[3] = {nullptr, nullptr, nullptr};
    QPushButton *b_ok = nullptr;

    int ItemIndex() const;
    void SetItemIndex(int index);
};

class TFrmkeskamatuj
{
public:
    TFrmkeskamatuj();
    ~TFrmkeskamatuj();

    QVariant params;  // the account window's document, copied
    QString partnerText, deadlineFrom, deadlineTo;
    int stateIndex = 0; // 0 settled only, 1 both, 2 open only
    QString runMode = QStringLiteral("R");
    std::unique_ptr<TZRpcClientDBDataset> kesed;
    std::unique_ptr<qiro::report::TZBandReport> report;

    // Asks which invoices go in (the chosen index, whatever closed the dialog).
    void kiegy_kerdez(QWidget *owner);
    // Reads the periods and builds the report (the period lines or only the totals);
    // false when there are no interest rates or no rows.
    bool BuildList(bool withPeriods);
    // Asks whether the period lines print, builds and prints.
    void BtnlistaClick(QWidget *owner);
};

// The window's command: the list for the document's partner.
void PrintLateInterestList(QWidget *owner, const QVariant &params, const QString &partnerText, int stateIndex,
                           const QString &deadlineTo, const QString &deadlineFrom);
