#pragma once
// The profit-sharing rules ("Nyereség megosztás paraméterei"): for an invoice type or an
// internal voucher type, optionally narrowed to an item type and a work type, the
// department that realises the margin, the share in percent and the department that
// receives it. The list shows the rules of one document kind; rules are never removed.

#include "masterdata/register/masterregister.h"

class Tdivide_margin_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tdivide_margin_frm(QWidget *owner = nullptr);
};

namespace qiro::statistics {
const qiro::masterdata::TRegisterDef &DivideMarginRegister();
}

// The rules of the key filters (each negative: only rules without that key; 0: any;
// positive: that id), modally over the active window.
void ShowDivideMargin(int invTypeId, int wpTypeId, int tempTypeId, int workTypeId);
// The opener the voucher-prefix editor calls by name ("ShowDivideMargin").
void RegisterDivideMargin();
