#pragma once
// The language chooser of the main menu's "Nyelv": lists the user-interface languages
// of the session's cached language list and returns the index of the chosen one.

#include "controls/zform.h"

#include <QStringList>

class TZButton;
class TZListBox;

class TLanguage_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TLanguage_frm(QWidget *owner = nullptr);
    ~TLanguage_frm() override;

    TZListBox *lbLanguages = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // The language names in index order.
    void SetLanguages(const QStringList &names);
    // Selects the language of the index; an index outside the list selects none.
    void SelectLanguage(int index);
    // The selected language's index, or -1 when none is selected.
    int SelectedIndex() const;

    // Closes with OK only when a language is selected.
    void lbLanguagesDblClick();

protected:
    void showEvent(QShowEvent *e) override;
};

// The descriptions of the session's language list (GetLanguageDS) in the list's order;
// empty without a lookup cache.
QStringList SessionLanguageNames();

// Shows the chooser over the application's main window with the given index selected
// (the active language's when the index is negative). The chosen index, or -1 when
// the user cancelled or confirmed without a selection.
int ChooseLanguage(int preselected);
