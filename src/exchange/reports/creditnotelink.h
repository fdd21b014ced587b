#pragma once
// The codes of invoice items imported from outside systems ("Importálandó számla tétel
// azonosítók"): each with the invoice booking title its items get and, where the title
// divides vehicle claims, a claim type. A register keyed by the code.

#include "masterdata/register/masterregister.h"

namespace qiro::exchange {
const qiro::masterdata::TRegisterDef &CreditNoteLinkRegister();
}

class Tcredit_note_link_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcredit_note_link_frm(QWidget *owner = nullptr);
};

void ShowCreditNoteLinkList(QWidget *owner);
void RegisterCreditNoteLink();
