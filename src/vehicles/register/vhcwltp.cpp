#include "vehicles/register/vhcwltp.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct VwColumn
{
    const char *column, *caption;
};

const VwColumn VwColumns[] = {{"wltp_fe_overall", "WLTP fogyasztás (kombinált)"},
                              {"wltp_fe_low", "WLTP fogyasztás (alacsony)"},
                              {"wltp_fe_medium", "WLTP fogyasztás (közepes)"},
                              {"wltp_fe_high", "WLTP fogyasztás (magas)"},
                              {"wltp_fe_extra_high", "WLTP fogyasztás (extra magas)"},
                              {"wltp_co2_overall", "WLTP CO2 (kombinált)"},
                              {"wltp_co2_low", "WLTP CO2 (alacsony)"},
                              {"wltp_co2_medium", "WLTP CO2 (közepes)"},
                              {"wltp_co2_high", "WLTP CO2 (magas)"},
                              {"wltp_co2_extra_high", "WLTP CO2 (extra magas)"},
                              {"nedc_co2_combined", "NEDC CO2 (vegyes)"},
                              {"nedc_co2_urban", "NEDC CO2 (város)"},
                              {"nedc_co2_extra_urban", "NEDC CO2 (országút)"}};

QDoubleSpinBox *vwSpin(QWidget *parent, const QString &name)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(2);
    spin->setRange(0, 99999);
    return spin;
}

} // namespace

const QStringList &VhcWltpColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const VwColumn &c : VwColumns)
            out << QLatin1String(c.column);
        return out;
    }();
    return columns;
}

TfrmVhcWltpData::TfrmVhcWltpData(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcWltpData"));
    setWindowTitle(GetLangText(4300639, QStringLiteral("WLTP adatok")));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    const auto add = [&](QWidget *w, const QString &caption) {
        grid->addWidget(new QLabel(caption, this), row / 2, (row % 2) * 2);
        grid->addWidget(w, row / 2, (row % 2) * 2 + 1);
        ++row;
    };
    eVIN = new QLineEdit(this);
    eVIN->setObjectName(QStringLiteral("eVIN"));
    eVIN->setReadOnly(true);
    add(eVIN, GetLangText(0, QStringLiteral("Alvázszám")));
    eOrderNumber = new QLineEdit(this);
    eOrderNumber->setObjectName(QStringLiteral("eOrderNumber"));
    eOrderNumber->setReadOnly(true);
    add(eOrderNumber, GetLangText(0, QStringLiteral("Rendelés szám")));
    for (const VwColumn &c : VwColumns) {
        QDoubleSpinBox *spin = vwSpin(this, QLatin1String(c.column));
        m_values << spin;
        add(spin, GetLangText(0, QString::fromUtf8(c.caption)));
    }
    ceNedcFuelCombined = vwSpin(this, QStringLiteral("ceNedcFuelCombined"));
    add(ceNedcFuelCombined, GetLangText(0, QStringLiteral("Fogyasztás (vegyes)")));
    ceNedcFuelCity = vwSpin(this, QStringLiteral("ceNedcFuelCity"));
    add(ceNedcFuelCity, GetLangText(0, QStringLiteral("Fogyasztás (város)")));
    ceNedcFuelHighway = vwSpin(this, QStringLiteral("ceNedcFuelHighway"));
    add(ceNedcFuelHighway, GetLangText(0, QStringLiteral("Fogyasztás (országút)")));
    cmbCo2Source = new QComboBox(this);
    cmbCo2Source->setObjectName(QStringLiteral("cmbCo2Source"));
    cmbCo2Source->addItem(QString(), QString());
    cmbCo2Source->addItem(QStringLiteral("CO2FEC"), QStringLiteral("C"));
    cmbCo2Source->addItem(QStringLiteral("WLTP"), QStringLiteral("W"));
    add(cmbCo2Source, GetLangText(0, QStringLiteral("CO2 forrás")));
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    btnOk = new TZButton(GetLangText(1000148, QStringLiteral("&Rendben")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TZButton(GetLangText(1000149, QStringLiteral("&Mégsem")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QDoubleSpinBox *TfrmVhcWltpData::Value(const QString &column) const
{
    const int i = VhcWltpColumns().indexOf(column);
    return i < 0 ? nullptr : m_values.at(i);
}

void TfrmVhcWltpData::SetData(const TVhcWltpData &data, bool readOnly)
{
    eVIN->setText(data.vin);
    eOrderNumber->setText(data.ownOrderNumber);
    for (int i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setValue(data.values.value(VhcWltpColumns().at(i)).toDouble());
    ceNedcFuelCombined->setValue(data.nedcFuelCombined);
    ceNedcFuelCity->setValue(data.nedcFuelCity);
    ceNedcFuelHighway->setValue(data.nedcFuelHighway);
    cmbCo2Source->setCurrentIndex(qMax(0, cmbCo2Source->findData(data.co2Source.trimmed().toUpper())));
    QList<QDoubleSpinBox *> all = m_values;
    all << ceNedcFuelCombined << ceNedcFuelCity << ceNedcFuelHighway;
    for (QDoubleSpinBox *spin : std::as_const(all))
        spin->setReadOnly(readOnly);
    cmbCo2Source->setEnabled(!readOnly);
    btnOk->setVisible(!readOnly);
}

void TfrmVhcWltpData::GetData(TVhcWltpData &data) const
{
    for (int i = 0; i < m_values.size(); ++i)
        data.values.insert(VhcWltpColumns().at(i), m_values.at(i)->value());
    data.nedcFuelCombined = ceNedcFuelCombined->value();
    data.nedcFuelCity = ceNedcFuelCity->value();
    data.nedcFuelHighway = ceNedcFuelHighway->value();
    data.co2Source = cmbCo2Source->currentData().toString();
}

bool EditVhcWltpData(int mode, TVhcWltpData &data)
{
    TfrmVhcWltpData w(QApplication::activeWindow());
    w.SetData(data, mode != 1);
    if (w.exec() != QDialog::Accepted || mode != 1)
        return false;
    w.GetData(data);
    return true;
}
