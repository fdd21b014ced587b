#pragma once
// Reading a discount model into a deal's discount items.

#include <QString>

// The user chooses a model and confirms; the server replaces the discount items of the
// new-vehicle deal (or, without one, of the used-vehicle deal) by the model's. True once
// the change was asked of the server, also when it refused it (the refusal is shown and
// the caller reloads either way); false when no model was chosen or the user declined.
bool ChangeVhcDiscountModel(const QString &ncarBasicDataId, const QString &ucarBasicDataId);
