#pragma once
// What the tablet windows of a session share: the tyre lists and the denial reasons the
// tablet check fills, the promotions, the grid styles of the reception look, the three
// on-screen input windows (made once, kept until the main window goes) and the touch
// settings. One module per session, owned by the main window.

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class TZMemTable;
class Tvirtual_keyboard_form_frm;
class Tvirtual_keyboard_numpad_frm;
class Tvirtual_keyboard_date_frm;

// A grid style of the reception look.
struct TChecklistStyle
{
    QFont font;
    QColor textColor;
    QColor background; // invalid: none of its own
};

class Tchecklist_data_mod : public QObject
{
    Q_OBJECT
public:
    explicit Tchecklist_data_mod(QObject *owner);
    ~Tchecklist_data_mod() override;

    // The session's module (null before CreateChecklistDataModule).
    static Tchecklist_data_mod *Instance();

    std::unique_ptr<TZMemTable> mem_tyres_brand, mem_tyres_size, mem_tyres_type;
    std::unique_ptr<TZMemTable> mem_denial_reasons;
    std::unique_ptr<TZMemTable> mem_promo;

    TChecklistStyle cxStyle1, cxStyle2, cxStyle3, cxStyle4, style_grid_fcj_parts;

    QPointer<Tvirtual_keyboard_form_frm> virtual_keyboard_form;
    QPointer<Tvirtual_keyboard_numpad_frm> virtual_keyboard_numpad;
    QPointer<Tvirtual_keyboard_date_frm> virtual_keyboard_date;

    bool UseVirtualKeyboard = true;
    bool ShowWindowFrame = false;
    bool AfterTenderAllowed = false;
    bool OtherFcjEverywhere = false;
};

// The reception look's text colour, RGB (66, 89, 104).
QColor ChecklistTextColor();

// Makes the module on first call (owned by the main window, else by the application)
// and each input window that is missing; a new keyboard window loads its layouts, turns
// the on-screen keyboard on and window frames off. True when the module exists.
bool CreateChecklistDataModule();

// Fills a value list of the module (id, code, description and an empty tick) from rows
// with ID, CODE and DESCRIPTION, as the tablet's choosers read it.
void FillChecklistValueList(TZMemTable &table, const QList<QVariantMap> &rows);
