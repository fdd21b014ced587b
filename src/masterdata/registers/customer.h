#pragma once
// The partner chooser: the live partners of the partner table by name, post code,
// town and address, opened on a partner or on the first whose name starts with the
// text searched for. Choosing only; the partner register keeps the partners.

#include "masterdata/register/masterregister.h"

class QLineEdit;

class Tcustomer_chose_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcustomer_chose_frm(QWidget *owner = nullptr);
};

namespace qiro::masterdata {
const TRegisterDef &CustomerChooser();
} // namespace qiro::masterdata

// Chooses a partner: through the partner register when the partners area is in the
// program, else here on the given partner or the first whose name starts with the
// edit's text. OK: true, the partner's id, and its name in the edit; Cancel: false
// with both unchanged.
bool ChooseCustomer(int &customerId, QLineEdit *edit = nullptr);
