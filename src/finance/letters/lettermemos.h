#pragma once
// The header and footer texts of the account letters ("Megjegyzés", `Tmegj_frm`): one
// header and one footer memo with their names in the current language, edited together.

#include "controls/zform.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class Tmegj_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmegj_frm(QWidget *owner = nullptr);

    QTextEdit *megj_edit = nullptr, *megj_edit2 = nullptr;
    QLineEdit *eb_fejnev = nullptr, *eb_labnev = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    // Fills the header or footer controls from the memo (a missing one leaves them empty).
    void LoadMemo(int id, QTextEdit *editor, QLineEdit *name);
    // One write: the update with an id other than 0, else the insert; id gets the new id.
    static void write_data(const QString &procedure, const QString &text, int &id, const QString &name);
    void b_okClick();

    int headerId = 0, footerId = 0;
};

// Edits the two texts in the current language; the ids come back (new ones after an insert).
void EditLetterMemoTexts(QWidget *owner, int &headerId, int &footerId);
// The three menu routines: the balance notice (3, 4), the payment reminder (1, 2) and the
// auditor's confirmation (5, 6), each for a user who keeps a customer or supplier account.
void EditBalanceLetterTexts(QWidget *owner);
void EditReminderLetterTexts(QWidget *owner);
void EditAuditorLetterTexts(QWidget *owner);

void RegisterLetterMemos();
