// The used-vehicle card: the valuation amounts of the purchase and the sale's action
// source and salesman.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Adds two groups of amount fields to the purchase page and a row with the action source and the
// salesman to the sale page. The widgets start empty, and ShowPurchasePrices fills them from the
// loaded record. The action source is a text with an id behind it: the chooser sets both, while
// typing drops the id, and either one marks the card as changed unless a record is being loaded.
QString upText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Extends layouts that must be in place already: the grid of gPageVetel and the vertical box of
// PageSale.
void TfrmUcar::buildPurchasePrices()
{
    auto *grid = qobject_cast<QGridLayout *>(gPageVetel->layout());
    // Read once before anything is added, because both groups share this row: columns 0 and 1 for
    // the first, 2 and 3 for the second.
    const int row = grid->rowCount();
    auto *valuation = new QGroupBox(upText(0, "Értékelés"), gPageVetel);
    valuation->setObjectName(QStringLiteral("gbPurchasePrices"));
    auto *values = new QGridLayout(valuation);
    auto *others = new QGroupBox(upText(0, "Egyéb árak"), gPageVetel);
    others->setObjectName(QStringLiteral("gbOtherPurchasePrices"));
    gbOtherPurchasePrices = others;
    auto *otherValues = new QGridLayout(others);
    // The edit is passed as a reference to the pointer, so the new widget lands in the card's own
    // member.
    const auto amount = [](QGridLayout *into, QWidget *parent, TZCurrencyEdit *&edit, const char *name, int id,
                           const char *caption) {
        edit = new TZCurrencyEdit(parent);
        edit->setObjectName(QLatin1String(name));
        auto *label = new QLabel(upText(id, caption), parent);
        label->setBuddy(edit);
        // Taken before the label goes in; asking again afterwards would put the edit one row lower
        // than its label.
        const int at = into->rowCount();
        into->addWidget(label, at, 0);
        into->addWidget(edit, at, 1);
    };
    amount(values, valuation, cueMARKET_PRICE, "cueMARKET_PRICE", 2205295, "Piaci ár");
    amount(values, valuation, cueOVERVALUATION_PRICE, "cueOVERVALUATION_PRICE", 2205296, "Túlértékelés");
    amount(values, valuation, cueCREDIT_PRICE, "cueCREDIT_PRICE", 2205297, "Hitelösszeg");
    amount(values, valuation, cuePAYMENT_PRICE, "cuePAYMENT_PRICE", 2205298, "Kifizetési összeg");
    amount(values, valuation, cueCOMPENSATION_PRICE, "cueCOMPENSATION_PRICE", 2205299, "Beszámítási összeg");
    amount(otherValues, others, cueOTHER_PURCHASE_PRICE, "cueOTHER_PURCHASE_PRICE", 2205292, "Egyéb ár");
    amount(otherValues, others, cueOTHER_PURCHASE_PRICE_DIFF, "cueOTHER_PURCHASE_PRICE_DIFF", 2205293,
           "Egyéb különbség");
    amount(otherValues, others, cueOTHER_OVERVALUATION_PRICE, "cueOTHER_OVERVALUATION_PRICE", 2205294,
           "Egyéb túlértékelés");
    grid->addWidget(valuation, row, 0, 1, 2);
    grid->addWidget(others, row, 2, 1, 2);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The group is hidden rather than left out, since ShowPurchasePrices writes to its edits in
    // either case.
    others->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("ucar_other_price_enabled")));

    // The sale's source of the customer and its salesman.
    auto *sale = qobject_cast<QVBoxLayout *>(PageSale->layout());
    auto *staff = new QHBoxLayout;
    ceACTION_SOURCE = new TZComboEdit(PageSale);
    ceACTION_SOURCE->setObjectName(QStringLiteral("ceACTION_SOURCE"));
    ceACTION_SOURCE->SetCustomValue(0);
    ceSALESMAN_USR = new TZComboEdit(PageSale);
    ceSALESMAN_USR->setObjectName(QStringLiteral("ceSALESMAN_USR"));
    ceSALESMAN_USR->SetCustomValue(0);
    staff->addWidget(new QLabel(upText(2200031, "Média / Akció forrás"), PageSale));
    staff->addWidget(ceACTION_SOURCE, 1);
    staff->addWidget(new QLabel(upText(2204254, "Értékesítő ügyintéző"), PageSale));
    staff->addWidget(ceSALESMAN_USR, 1);
    sale->insertLayout(1, staff);
    wireLookupExit(ceACTION_SOURCE, [this] { ceACTION_SOURCEButtonClick(); }, false);
    // Qt sends textEdited for typing but not for setText. One letter typed after choosing id 7
    // resets the id to 0, while loading a record or choosing from the list keeps it.
    connect(ceACTION_SOURCE, &QLineEdit::textEdited, this, [this] {
        ceACTION_SOURCE->SetCustomValue(0);
        if (!gl_loading)
            set_gl_modestr(45);
    });
    wireUserEdit(ceSALESMAN_USR, 46);
}

void TfrmUcar::ceACTION_SOURCEButtonClick()
{
    QString name = ceACTION_SOURCE->text();
    const int id = TVehicleSalesServices::ChooseActionSource(this, ceACTION_SOURCE->CustomValue().toInt(), name);
    // A result of 0 or less leaves the field as it was; the name is a local copy, so nothing has
    // to be put back.
    if (id <= 0)
        return;
    ceACTION_SOURCE->setText(name);
    ceACTION_SOURCE->SetCustomValue(id);
    // Setting the text by code does not reach the textEdited handler, so the change has to be
    // marked here.
    if (!gl_loading)
        set_gl_modestr(45);
}
