#pragma once
// "WLTP adatok": the emission values of one vehicle in four groups (WLTP CO2 and fuel
// consumption by test phase, NEDC CO2 and fuel consumption) and the source of the CO2
// value. It stores nothing: the caller's values go in and come back on confirmation.
// The vehicle window and the VISTA query share it.

#include "controls/zform.h"

#include <QVariantMap>

class QGroupBox;
class QRadioButton;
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

struct TVhcWltpEdit
{
    int mode = 1;           // 0 new, 1 modify, 2 view
    bool keyRule = false;   // false: the order number and VIN are editable only without a key
    bool showSource = false;
    QString vinKey, orderKey;
};

class TfrmVhcWltpInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcWltpInsUpd(QWidget *owner = nullptr);

    void SetData(const TVhcWltpEdit &how, const TVhcWltpData &data);
    // The sixteen values and the source ("C", "W", or empty when neither is ticked).
    void GetData(TVhcWltpData &data) const;
    QDoubleSpinBox *Value(const QString &column) const;

    QLineEdit *eOrderNumber = nullptr, *eVin = nullptr;
    QGroupBox *gbSource = nullptr;
    QRadioButton *rbCo2fec = nullptr, *rbWltp = nullptr;
    QDoubleSpinBox *nedcFuelUrban = nullptr, *nedcFuelExtraUrban = nullptr, *nedcFuelCombined = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

private:
    QMap<QString, QDoubleSpinBox *> m_values;
};

// Opens the dialog; true when the user confirmed with "&Rendben" (then data holds the
// dialog's values; otherwise it is left as it was).
bool EditVehicleWltpData(const TVhcWltpEdit &how, TVhcWltpData &data);

// Mode 1 edits, mode 2 only shows; the vehicle window's form of the dialog (no source group,
// no keys). True when the user confirmed.
bool EditVhcWltpData(int mode, TVhcWltpData &data);
