#pragma once
// "Choose part to fluid!": a fluid line of a job (a work item of kind 6 whose description
// begins with the fluid's code) becomes a part line of one of the articles assigned to
// the fluid, with the line's quantity in the article's unit and its selling price; the
// customer's discount applies when a customer is given.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QTableWidget;
class TDataSet;
class TZButton;

class Tworkitem_fluid_frm : public TZForm
{
    Q_OBJECT
public:
    Tworkitem_fluid_frm(TDataSet *items, int payerId, int vehicleAgeCategory, const QString &carGuid,
                        QWidget *owner = nullptr);

    QLabel *l_fluid = nullptr, *l_quantity = nullptr;
    QTableWidget *tv = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr, *b_fluid = nullptr;
    // The job whose lines the caller's list shows (0: the line's own).
    int jobId = 0;

    // The articles that may supply the line's fluid, highest article id first.
    const QList<QVariantMap> &Candidates() const { return m_candidates; }
    void ReadCandidates();
    // Writes the chosen article onto the line; false when the server refused it.
    bool WriteChoice();

private:
    TDataSet *m_items = nullptr;
    int m_payerId = 0, m_vehicleAgeCategory = 0;
    QString m_carGuid;
    QList<QVariantMap> m_candidates;
};
