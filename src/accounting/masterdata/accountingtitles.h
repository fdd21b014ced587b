#pragma once
// The accounting titles register ("Jogcímek Karbantartása"): the titles of one kind valid on
// a date, deleting (refused for a parent title) and restoring, the list and the view of a
// title; and the title picker of the posting windows.

#include "accounting/common/accountingservices.h"
#include "masterdata/register/masterregister.h"

#include <QDate>

class QLabel;
class QRadioButton;

namespace qiro::masterdata {
const TRegisterDef &AccountingTitlesRegister();
}

class Tfrm_Jogcimek_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Jogcimek_Karb(QWidget *owner = nullptr);

    // The ten kind buttons in the order of their kinds: S, R, L, B, P, E, V, G, N, M.
    QList<QRadioButton *> kindButtons;
    QDate validityDate;
    // The line of the grid's keys below it.
    QLabel *keyGuide = nullptr;
    // The kind letter of the checked button ("M" for all kinds).
    QString KindLetter() const;
    // Checks the button of a kind letter; false for a letter outside the kinds.
    bool CheckKind(const QString &letter);
    void ZRadioSzamlaClick();
    // "Lista": the list options with a text file, then the titles as a tab-separated text
    // file, or the grid's print and export without a file.
    void ListTitles();
    // "Eseménynapló": the period and the list options, then the preview of the titles'
    // changes (of the current title, or of every title).
    void ShowChangeLog();
};

// The kind's name of a title kind letter (empty for a kind without one).
QString AccountingTitleKindText(const QString &letter);
// The menu's "&Jogcímek": for a user with the view or edit right; nothing otherwise.
void ShowAccountingTitles();
// The picker: true with the record filled from the chosen title.
bool SelectAccountingTitle(TAccountingTitleChoice &request);
