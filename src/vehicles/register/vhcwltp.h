#pragma once
// The WLTP values editor of a vehicle: the WLTP fuel consumptions and CO2 emissions
// by phase, the NEDC CO2 values and fuel consumptions, and the source of the CO2
// value; read only in mode 2.

#include "controls/zform.h"

#include <QVariantMap>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class TZButton;

struct TVhcWltpData
{
    // The record's WLTP and NEDC CO2 values by their lower-case column names.
    QVariantMap values;
    double nedcFuelCombined = 0, nedcFuelCity = 0, nedcFuelHighway = 0;
    QString co2Source; // "C" CO2FEC, "W" WLTP, empty
    QString vin, ownOrderNumber;
};

// The value columns of the editor, in their order.
const QStringList &VhcWltpColumns();

class TfrmVhcWltpData : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcWltpData(QWidget *owner = nullptr);

    QLineEdit *eVIN = nullptr, *eOrderNumber = nullptr;
    QComboBox *cmbCo2Source = nullptr;
    QDoubleSpinBox *ceNedcFuelCombined = nullptr, *ceNedcFuelCity = nullptr, *ceNedcFuelHighway = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    // The spin box of a value column.
    QDoubleSpinBox *Value(const QString &column) const;

    void SetData(const TVhcWltpData &data, bool readOnly);
    void GetData(TVhcWltpData &data) const;

private:
    QList<QDoubleSpinBox *> m_values;
};

// Mode 1 edits, mode 2 only shows; true when the values were confirmed (mode 1).
bool EditVhcWltpData(int mode, TVhcWltpData &data);
