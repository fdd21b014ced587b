#pragma once
// The customer types "Partner csoport": partner groups by category (price and discount
// groups, dealer categories, make groups, groups with a warning, groups of a kind of
// work), grouped in the list by category, with the system's own types kept.

#include "masterdata/register/masterregister.h"

#include <QStringList>

class QComboBox;
class QToolButton;

class Tcustype_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcustype_frm(QWidget *owner = nullptr);
    TZButton *b_partners = nullptr;
    void b_partnersClick();
};

class Tcustype_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcustype_insupd_frm(QWidget *owner = nullptr);
    // Shows the fields the chosen category has.
    void cb_flagChange();
};

// The small chooser of a customer type ("Chose customer type!"): one box of the live
// types of the category, and "..." for the register.
class Tcustype_chose_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustype_chose_frm(const QString &category, QWidget *owner = nullptr);
    QComboBox *cb_custype = nullptr;
    QToolButton *b_choose = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    // The chosen type, 0 for none.
    int ChosenId() const;
    void LoadTypes();
    void b_chooseClick();

private:
    QString m_category;
};

namespace qiro::masterdata {
const TRegisterDef &CustypeRegister();
// Whether the main window shows its make field (several makes at the site).
bool MainWindowShowsBrand();
// Whether the main window shows its site field.
bool MainWindowShowsSite();
} // namespace qiro::masterdata

// Choose mode: filtered by the category letter ("" or "0" every category, a NUL
// character "s" and the types without category, another letter that category); with
// a list the grid selects several rows: the list receives their ids and the result is
// 0 for none, the id for one and minus the count for more. Cancel gives the given id.
int ChooseCusTypeFromList(int id, const QString &category, bool allowNew, bool allowModify, bool nonDealerOnly,
                          QStringList *selection = nullptr);
// The small chooser: "0" (the callers' default) lists categories "s", "R", "M" and the
// types without category, a NUL character "s" and the types without category, another
// letter that category. OK gives the chosen type; Cancel or an empty box 0.
int ChooseCusType(const QString &category = QStringLiteral("0"));
