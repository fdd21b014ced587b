// The used-vehicle card: the purchase's VAT code and statistical number, and the
// trade-in vehicle chosen by its order number.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/taxcode.h"
#include "shell/datamod.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace {

QString uxText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Places the controls below whatever the purchase page's grid holds at the time of the call, so
// the order of the build methods decides the order of the rows.
void TfrmUcar::buildTaxControls()
{
    auto *grid = qobject_cast<QGridLayout *>(gPageVetel->layout());
    const int row = grid->rowCount();
    cmbeTax = new TZComboEdit(gPageVetel);
    cmbeTax->setObjectName(QStringLiteral("cmbeTax"));
    // A custom value of 0 means that nothing is chosen; the text alone is not a choice.
    cmbeTax->SetCustomValue(0);
    auto *lbTax = new QLabel(uxText(2205266, "ÁFA kód"), gPageVetel);
    lbTax->setBuddy(cmbeTax);
    ebKulTax = new QLineEdit(gPageVetel);
    ebKulTax->setObjectName(QStringLiteral("ebKulTax"));
    ebKulTax->setReadOnly(true);
    cmbeKSH = new TZComboEdit(gPageVetel);
    cmbeKSH->setObjectName(QStringLiteral("cmbeKSH"));
    cmbeKSH->SetCustomValue(0);
    lbKSH = new QLabel(uxText(2205265, "KSH szám"), gPageVetel);
    lbKSH->setObjectName(QStringLiteral("lbKSH"));
    lbKSH->setBuddy(cmbeKSH);
    grid->addWidget(lbTax, row, 0);
    grid->addWidget(cmbeTax, row, 1);
    grid->addWidget(new QLabel(uxText(1010457, "Különbözeti ÁFA"), gPageVetel), row, 2);
    grid->addWidget(ebKulTax, row, 3);
    grid->addWidget(lbKSH, row + 1, 0);
    grid->addWidget(cmbeKSH, row + 1, 1);
    // Statistical numbers are kept only where the installation reports them.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The field is made even where it is not used and is then only hidden, so ShowTaxData can fill
    // it without a test.
    const bool ksh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    lbKSH->setVisible(ksh);
    cmbeKSH->setVisible(ksh);
    // Typing drops the choice; the registers' choosers follow the common lookup rules.
    for (const auto &[edit, choose] : {std::pair<TZComboEdit *, std::function<void()>>{cmbeTax, [this] { cmbeTaxButtonClick(); }},
                                       std::pair<TZComboEdit *, std::function<void()>>{cmbeKSH, [this] { cmbeKSHButtonClick(); }}}) {
        wireLookupExit(edit, choose, false);
        // textEdited fires for typing but not for setText. That lets the choosers and ShowTaxData
        // set the text and the id together without the id being reset to 0 here.
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->SetCustomValue(0); });
    }
}

// The text typed so far goes in as the description, and the chosen code's description comes back
// in the same variable. A result of 0 or less leaves the field, its id and the change record
// alone.
void TfrmUcar::cmbeTaxButtonClick()
{
    QString description = cmbeTax->text(), memo;
    double rate = 0;
    const int id = ChooseTaxCode(cmbeTax->CustomValue().toInt(), false, false, false, description, memo, rate);
    if (id <= 0)
        return;
    cmbeTax->setText(description);
    cmbeTax->SetCustomValue(id);
    // The typing handler does not see setText, so the choice has to be recorded here.
    if (!gl_loading)
        set_gl_modestr(32);
}

void TfrmUcar::cmbeKSHButtonClick()
{
    int kindId = 0;
    QString kindName, number, description;
    const int id =
        ChooseKshNumber(cmbeKSH->CustomValue().toInt(), false, false, false, kindId, kindName, number, description);
    if (id <= 0)
        return;
    QStringList parts;
    // Empty parts are left out so that no stray separators appear: description "Car", number "12"
    // and an empty kind give "Car, 12".
    for (const QString &part : {description, number, kindName})
        if (!part.isEmpty())
            parts << part;
    cmbeKSH->setText(parts.join(QStringLiteral(", ")));
    cmbeKSH->SetCustomValue(id);
    if (!gl_loading)
        set_gl_modestr(30);
}

// Shows the stored choices from the current record, so the record query must be open before the
// call. Empty columns give an empty text and the id 0, the same state as no choice.
void TfrmUcar::ShowTaxData()
{
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    cmbeTax->setText(v("TAX_NAME").toString());
    cmbeTax->SetCustomValue(v("TAX_ID").toInt());
    cmbeKSH->setText(v("KSH_NAME").toString());
    cmbeKSH->SetCustomValue(v("KSH_ID").toInt());
    // A margin-VAT purchase names the installation's margin VAT code.
    QString margin;
    // For other VAT types, or without the data module, the text stays empty, and setting it below
    // clears what an earlier record left there.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && v("VAT_TYPE").toInt() == 1)
        dm->GetLingualText(QStringLiteral("TAXCODE"), dm->GetSysParamInt(QStringLiteral("default_margin_vat_code")), 0,
                           QString(), false, margin);
    ebKulTax->setText(margin);
}

// Works for a plain line edit as well as a lookup edit; the cast tells them apart, and only the
// lookup edit also keeps the car's id. The search works on local copies, so a false result leaves
// the edit unchanged.
bool TfrmUcar::ChooseTradeInVehicle(QLineEdit *edit)
{
    auto *lookup = qobject_cast<TZComboEdit *>(edit);
    QString order = edit->text(), vin, plate, motor, carId, factory;
    QChar kind = u'U';
    if (!VhcOrderNoSearchShort(order, vin, plate, motor, carId, kind, factory, false, false, false, false, 0, 0, 0,
                               false))
        return false;
    edit->setText(order);
    if (lookup)
        lookup->SetCustomValue(carId);
    return true;
}
