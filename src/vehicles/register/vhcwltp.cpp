#include "vehicles/register/vhcwltp.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const VwColumns[] = {
    "wltp_fe_overall",   "wltp_fe_low",    "wltp_fe_medium",      "wltp_fe_high",  "wltp_fe_extra_high",
    "wltp_co2_overall",  "wltp_co2_low",   "wltp_co2_medium",     "wltp_co2_high", "wltp_co2_extra_high",
    "nedc_co2_combined", "nedc_co2_urban", "nedc_co2_extra_urban"};

struct TWltpField
{
    const char *column, *caption;
};

QDoubleSpinBox *wiSpin(QWidget *parent, const QString &name)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(1);
    spin->setRange(0, 99999.9);
    spin->setGroupSeparatorShown(true);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

const QStringList &VhcWltpColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const char *column : VwColumns)
            out << QLatin1String(column);
        return out;
    }();
    return columns;
}

TfrmVhcWltpInsUpd::TfrmVhcWltpInsUpd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmVhcWltpInsUpd"));
    setWindowTitle(GetLangText(4300639, QStringLiteral("WLTP adatok")));
    eOrderNumber = new QLineEdit(this);
    eOrderNumber->setObjectName(QStringLiteral("eOrderNumber"));
    eVin = new QLineEdit(this);
    eVin->setObjectName(QStringLiteral("eVin"));
    auto *keys = new QFormLayout;
    keys->addRow(GetLangText(0, QStringLiteral("Rendelés szám")), eOrderNumber);
    keys->addRow(GetLangText(0, QStringLiteral("Alvázszám")), eVin);

    const auto group = [this](const char *title, std::initializer_list<TWltpField> fields) {
        auto *box = new QGroupBox(QString::fromUtf8(title), this);
        auto *form = new QFormLayout(box);
        for (const TWltpField &f : fields) {
            QDoubleSpinBox *spin = wiSpin(box, QLatin1String(f.column));
            form->addRow(QString::fromUtf8(f.caption), spin);
            m_values.insert(QLatin1String(f.column), spin);
        }
        return box;
    };
    QGroupBox *wltpCo2 = group("WLTP CO2 (g/km)", {{"wltp_co2_low", "Alacsony"},
                                                   {"wltp_co2_medium", "Közepes"},
                                                   {"wltp_co2_high", "Magas"},
                                                   {"wltp_co2_extra_high", "Extra magas"},
                                                   {"wltp_co2_overall", "Kombinált"}});
    QGroupBox *wltpFc = group("WLTP FC (l/100 km)", {{"wltp_fe_low", "Alacsony"},
                                                     {"wltp_fe_medium", "Közepes"},
                                                     {"wltp_fe_high", "Magas"},
                                                     {"wltp_fe_extra_high", "Extra magas"},
                                                     {"wltp_fe_overall", "Kombinált"}});
    QGroupBox *nedcCo2 = group("NEDC CO2 (g/km)", {{"nedc_co2_urban", "Városi"},
                                                   {"nedc_co2_extra_urban", "Országúti"},
                                                   {"nedc_co2_combined", "Kombinált"}});
    QGroupBox *nedcFc = group("NEDC FC (l/100 km)", {{"nedc_fc_urban", "Városi"},
                                                     {"nedc_fc_extra_urban", "Országúti"},
                                                     {"nedc_fc_combined", "Kombinált"}});
    // The NEDC consumptions are the record's own fields, not value columns.
    nedcFuelUrban = m_values.take(QStringLiteral("nedc_fc_urban"));
    nedcFuelExtraUrban = m_values.take(QStringLiteral("nedc_fc_extra_urban"));
    nedcFuelCombined = m_values.take(QStringLiteral("nedc_fc_combined"));

    gbSource = new QGroupBox(QStringLiteral("CO2 Source"), this);
    gbSource->setObjectName(QStringLiteral("gbSource"));
    rbCo2fec = new QRadioButton(QStringLiteral("CO2FEC"), gbSource);
    rbCo2fec->setObjectName(QStringLiteral("rbCo2fec"));
    rbWltp = new QRadioButton(QStringLiteral("WLTP"), gbSource);
    rbWltp->setObjectName(QStringLiteral("rbWltp"));
    auto *sourceGroup = new QButtonGroup(gbSource);
    sourceGroup->addButton(rbCo2fec);
    sourceGroup->addButton(rbWltp);
    auto *sourceRow = new QHBoxLayout(gbSource);
    sourceRow->addWidget(rbCo2fec);
    sourceRow->addWidget(rbWltp);
    sourceRow->addStretch(1);

    auto *grid = new QGridLayout;
    grid->addWidget(wltpCo2, 0, 0);
    grid->addWidget(wltpFc, 0, 1);
    grid->addWidget(nedcCo2, 1, 0);
    grid->addWidget(nedcFc, 1, 1);
    btnOk = new TZButton(GetLangText(1000148, QStringLiteral("&Rendben")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TZButton(GetLangText(1000149, QStringLiteral("&Mégsem")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(keys);
    main->addLayout(grid);
    main->addWidget(gbSource);
    main->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QDoubleSpinBox *TfrmVhcWltpInsUpd::Value(const QString &column) const
{
    return m_values.value(column);
}

void TfrmVhcWltpInsUpd::SetData(const TVhcWltpEdit &how, const TVhcWltpData &data)
{
    eOrderNumber->setText(data.ownOrderNumber);
    eVin->setText(data.vin);
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setValue(data.values.value(it.key()).toDouble());
    nedcFuelUrban->setValue(data.nedcFuelCity);
    nedcFuelExtraUrban->setValue(data.nedcFuelHighway);
    nedcFuelCombined->setValue(data.nedcFuelCombined);
    rbCo2fec->setChecked(data.co2Source == u"C");
    rbWltp->setChecked(data.co2Source == u"W");
    gbSource->setVisible(how.showSource);
    // Without the key rule the texts of a known order or vehicle stay as they are.
    eOrderNumber->setReadOnly(!how.keyRule && !how.orderKey.isEmpty());
    eVin->setReadOnly(!how.keyRule && !how.vinKey.isEmpty());
    if (how.mode == 2) {
        for (QAbstractSpinBox *spin : findChildren<QAbstractSpinBox *>())
            spin->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(eOrderNumber), static_cast<QWidget *>(eVin),
                           static_cast<QWidget *>(rbCo2fec), static_cast<QWidget *>(rbWltp)})
            w->setEnabled(false);
    }
}

void TfrmVhcWltpInsUpd::GetData(TVhcWltpData &data) const
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        data.values.insert(it.key(), it.value()->value());
    data.nedcFuelCity = nedcFuelUrban->value();
    data.nedcFuelHighway = nedcFuelExtraUrban->value();
    data.nedcFuelCombined = nedcFuelCombined->value();
    data.co2Source = rbCo2fec->isChecked() ? QStringLiteral("C") : rbWltp->isChecked() ? QStringLiteral("W") : QString();
}

bool EditVehicleWltpData(const TVhcWltpEdit &how, TVhcWltpData &data)
{
    TfrmVhcWltpInsUpd w(QApplication::activeWindow());
    w.SetData(how, data);
    if (w.exec() != QDialog::Accepted)
        return false;
    // The order number and VIN are shown only; they never go back.
    TVhcWltpData result = data;
    w.GetData(result);
    data = result;
    return true;
}

bool EditVhcWltpData(int mode, TVhcWltpData &data)
{
    TVhcWltpEdit how;
    how.mode = mode;
    return EditVehicleWltpData(how, data);
}
