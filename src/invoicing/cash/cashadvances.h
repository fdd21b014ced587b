#pragma once
// The advances window ("Előlegek") of a cash item: the advances paid out to the partner
// that are still open and those taken back; choosing one settles it with the item (its
// guid, its open amount and its document number go into the item).

#include "base/decimal.h"
#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QPushButton;
class QTableWidget;

// What the item window gives and gets back.
struct TAdvanceChoice
{
    QString kind;           // the document's kind ("J" or "T")
    int partnerId = 0;
    QString currencyIso;    // the item's currency
    QStringList excludedGuids; // advances other rows of the document settle already
    bool amountsEditable = true;
    double rate = 1.0;
    // Out: the advance chosen.
    QString guid, documentNumber;
    qiro::Decimal currencyAmount, amount;
};

class TFreloleg : public TZForm
{
    Q_OBJECT
public:
    TFreloleg(TAdvanceChoice &choice, QWidget *owner = nullptr);

    QTableWidget *tv_debit = nullptr, *tv_credit = nullptr;
    QLabel *l_net = nullptr;
    QPushButton *b_felir = nullptr, *b_megsem = nullptr;

    // Reads both lists; false when there is nothing to show.
    bool load();
    void choose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TAdvanceChoice &m_choice;
    QList<QVariantMap> m_debit, m_credit;
};

// True when an advance was chosen (the choice then holds it).
bool ChooseAdvance(QWidget *owner, TAdvanceChoice &choice);
