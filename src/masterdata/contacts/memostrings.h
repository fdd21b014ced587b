#pragma once
// Note templates ("Megjegyzés sablonok"): ready-made texts per document group (3 sales
// invoices, 6 repair orders, 15 message bodies) that users insert into memo fields.

#include "masterdata/register/masterregister.h"

class TZMemo;

class Tmemo_strings_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tmemo_strings_frm(QWidget *owner = nullptr);

    // The text of the current template, edited in the shared text editor.
    TZMemo *m_memo = nullptr;
    int groupId = 6;

    // New (modify false) and Modify: the text in the editor; written only when changed.
    void EditTemplate(bool modify);
};

namespace qiro::masterdata {
const TRegisterDef &MemoStringsRegister();
} // namespace qiro::masterdata

// The templates of a document group as chooser: on OK the template's id, and text
// receives its text; otherwise the given id and text unchanged.
int ChooseMemoTemplate(int group, int id, bool allowNew, bool allowModify, bool registerOnly, QString &text);
// The main menu's opening: the repair-order templates without the choose button.
void Open_memo_strings();
