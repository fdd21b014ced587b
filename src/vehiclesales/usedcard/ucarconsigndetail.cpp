/*
 * Lets the user edit nine cost amounts of a consignment vehicle in a modal dialog and writes them
 * back only after a confirmed change. EditConsignmentCosts copies the caller's amounts into the
 * edits, runs the form and compares the result, while the form itself only builds its widgets and
 * closes on its two buttons. Amounts and edits are paired purely by position, so the list from
 * ucdEdits and the pointer array in EditConsignmentCosts must keep the same order.
 */
#include "vehiclesales/usedcard/ucarconsigndetail.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The captions are UTF-8 literals with Hungarian letters, so they are decoded explicitly before
// GetLangText gets them.
QString ucdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The amounts of the dialog in the order the callers give them.
QList<TZCurrencyEdit *> ucdEdits(Tucar_consign_detail_Form *f)
{
    // Index 0 is the insurance, index 4 the auction administration and index 8 the potential
    // repairs, as in the amounts array. The constructor lays the edits out in a different order,
    // which has no influence on this one.
    return {f->ne_CONSIGN_INSURANCE_PRICE_BR, f->ne_CONSIGN_OFFICCHARGES_PRICE_BR, f->ne_CONSIGN_TRANSPORT_PRICE_BR,
            f->ne_CONSIGN_OTHER_PRICE_BR,     f->ne_CONSIGN_ACTION_PRICE_BR,       f->ne_CONSIGN_EXPORT_FEE_PRICE_BR,
            f->ne_CONSIGN_PARKING_PRICE_BR,   f->ne_CONSIGN_REGISTR_PRICE_BR,      f->ne_CONSIGN_FUTURE_COST_BR};
}

} // namespace

Tucar_consign_detail_Form::Tucar_consign_detail_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ucar_consign_detail_Form"));
    setWindowTitle(ucdText(2060552, "Költcség részletek"));
    auto *layout = new QVBoxLayout(this);
    const auto group = [&](int id, const char *caption) {
        auto *box = new QGroupBox(ucdText(id, caption), this);
        layout->addWidget(box);
        return new QGridLayout(box);
    };
    // The edit comes in as a reference to the pointer, so the call fills the public member that
    // ucdEdits reads later.
    const auto amount = [this](QGridLayout *grid, TZCurrencyEdit *&edit, const char *name, int id,
                               const char *caption) {
        edit = new TZCurrencyEdit(grid->parentWidget());
        edit->setObjectName(QLatin1String(name));
        edit->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
        auto *label = new QLabel(ucdText(id, caption), grid->parentWidget());
        label->setBuddy(edit);
        // An empty QGridLayout already reports one row, so the first pair goes to row 1, the next
        // to row 2, and no pair covers another.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    QGridLayout *foreign = group(2060567, "Külföldi költségek");
    amount(foreign, ne_CONSIGN_TRANSPORT_PRICE_BR, "ne_CONSIGN_TRANSPORT_PRICE_BR", 2060555, "Szállítási költségek ");
    amount(foreign, ne_CONSIGN_ACTION_PRICE_BR, "ne_CONSIGN_ACTION_PRICE_BR", 2060569,
           "Adminisztratív költségek az aukciókra");
    amount(foreign, ne_CONSIGN_EXPORT_FEE_PRICE_BR, "ne_CONSIGN_EXPORT_FEE_PRICE_BR", 2060570,
           "Regisztrációs költcségek - export");
    amount(foreign, ne_CONSIGN_PARKING_PRICE_BR, "ne_CONSIGN_PARKING_PRICE_BR", 2060571, "Parkolási költségek");
    QGridLayout *domestic = group(2060568, "Belföldi költségek");
    amount(domestic, ne_CONSIGN_OFFICCHARGES_PRICE_BR, "ne_CONSIGN_OFFICCHARGES_PRICE_BR", 2060554, "Hatósági díjak");
    amount(domestic, ne_CONSIGN_REGISTR_PRICE_BR, "ne_CONSIGN_REGISTR_PRICE_BR", 2060572, "Regisztrálás díják");
    amount(domestic, ne_CONSIGN_FUTURE_COST_BR, "ne_CONSIGN_FUTURE_COST_BR", 2060573, "Potenciális javítások");
    amount(domestic, ne_CONSIGN_INSURANCE_PRICE_BR, "ne_CONSIGN_INSURANCE_PRICE_BR", 2060553, "Biztosítási költség");
    amount(domestic, ne_CONSIGN_OTHER_PRICE_BR, "ne_CONSIGN_OTHER_PRICE_BR", 2060556, "Egyéb költségek");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_ok = new TZButton(ucdText(-102, "&Rendben"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new TZButton(ucdText(-103, "&Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool EditConsignmentCosts(TConsignmentCosts &costs)
{
    // These point into the caller's structure, so the same array serves for loading, comparing and
    // writing back.
    double *const amounts[] = {&costs.insurance,  &costs.officialCharges,       &costs.transport,
                               &costs.other,      &costs.auctionAdministration, &costs.exportRegistration,
                               &costs.parking,    &costs.registration,          &costs.potentialRepairs};
    Tucar_consign_detail_Form form(costs.owner);
    const QList<TZCurrencyEdit *> edits = ucdEdits(&form);
    for (int i = 0; i < 9; ++i)
        edits[i]->SetValue(*amounts[i]);
    // Cancel leaves before anything is written, so the caller's amounts stay as they were.
    if (form.exec() != QDialog::Accepted)
        return false;
    // Amounts compare as the money they stand for, not as binary fractions.
    bool changed = false;
    for (int i = 0; i < 9; ++i)
        changed = changed || !(qiro::Decimal::FromDouble(edits[i]->Value()) == qiro::Decimal::FromDouble(*amounts[i]));
    // Confirming without a change returns false just like Cancel, so the caller cannot tell the
    // two apart and need not mark its record as changed.
    if (!changed)
        return false;
    // All nine go back even if one differs; the loop must follow the comparison, which still needs
    // the old values.
    for (int i = 0; i < 9; ++i)
        *amounts[i] = edits[i]->Value();
    return true;
}
