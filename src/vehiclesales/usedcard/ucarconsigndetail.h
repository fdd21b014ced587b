#pragma once
// "Költcség részletek": the nine gross cost amounts of a consignment vehicle, foreign and
// domestic, edited together.

#include "controls/zform.h"

class TZButton;
class TZCurrencyEdit;
struct TConsignmentCosts;

class Tucar_consign_detail_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tucar_consign_detail_Form(QWidget *owner = nullptr);

    TZCurrencyEdit *ne_CONSIGN_TRANSPORT_PRICE_BR = nullptr, *ne_CONSIGN_ACTION_PRICE_BR = nullptr,
                   *ne_CONSIGN_EXPORT_FEE_PRICE_BR = nullptr, *ne_CONSIGN_PARKING_PRICE_BR = nullptr,
                   *ne_CONSIGN_OFFICCHARGES_PRICE_BR = nullptr, *ne_CONSIGN_REGISTR_PRICE_BR = nullptr,
                   *ne_CONSIGN_FUTURE_COST_BR = nullptr, *ne_CONSIGN_INSURANCE_PRICE_BR = nullptr,
                   *ne_CONSIGN_OTHER_PRICE_BR = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
};

// The dialog on the costs; true, with all nine written back, when the user confirmed with
// at least one amount changed.
bool EditConsignmentCosts(TConsignmentCosts &costs);
