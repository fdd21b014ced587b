/*
 * Builds the tablet's settings window as a column of touch buttons, most of them checkable and
 * used as switches. The window stores no settings itself: the switch positions, the remark and the
 * reload mark stay in its public members for the caller to read. Handlers exist only where a click
 * has a consequence inside the window, namely the paired keyboard buttons, the guarded
 * after-tender switch, the remark editor and the reload. afterTenderJobs has to be filled before
 * the user reaches the after-tender switch, because the guard reads it at the click.
 */
#include "frontoffice/checklists/tabletsettings.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/touch/virtualkeyboardform.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Makes one button of the column. Checkable ones keep their pressed state as the setting's value;
// with checkable false the button is a plain action. Auto-default is off so that Return does not
// press one by accident.
TZButton *tsBox(QWidget *parent, const char *name, const QString &caption, bool checkable = true)
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(520, 48);
    b->setAutoDefault(false);
    b->setCheckable(checkable);
    TTouchDialog::StyleTouchButton(b, 17);
    return b;
}

} // namespace

Tchecklist_tablet_other_menu_frm::Tchecklist_tablet_other_menu_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_other_menu_frm"))
{
    setWindowTitle(QStringLiteral("Repair Selection"));
    l_r_header->setText(QStringLiteral("Menu"));
    auto *layout = new QVBoxLayout(p_data);
    b_keyboard = tsBox(p_data, "b_keyboard", QStringLiteral("⌨"));
    b_keyboard->setMinimumSize(60, 48);
    cb_keyboard = tsBox(p_data, "cb_keyboard", QStringLiteral("Virtuális billentyűzet használva van"));
    cb_left = tsBox(p_data, "cb_left", QStringLiteral("Lépesek kép (bal oldal) látható"));
    cb_bottom = tsBox(p_data, "cb_bottom", QStringLiteral("Kiválasztot javítás lista látszódik (alul)"));
    cb_frame = tsBox(p_data, "cb_frame", QStringLiteral("Windows ablak keret látszódik"));
    cb_radio = tsBox(p_data, "cb_radio", QStringLiteral("Rádió és kulcskód megjelenítése"));
    cb_after = tsBox(p_data, "cb_after", QStringLiteral("A tétel státusza „Árajánlat után” is lehet"));
    cb_other_fcj =
        tsBox(p_data, "cb_other_fcj", QStringLiteral("„Egyéb FCJ választás” minden lépésnél megjelenítése"));
    b_remark = tsBox(p_data, "b_remark", QStringLiteral("Egyébb megjegyzések"), false);
    b_reload = tsBox(p_data, "b_reload", QStringLiteral("Checklista újratöltés"), false);
    for (TZButton *b : {b_keyboard, cb_keyboard, cb_left, cb_bottom, cb_frame, cb_radio, cb_after,
                        cb_other_fcj, b_remark, b_reload})
        layout->addWidget(b);
    // A checkable button has already changed its state when clicked is emitted, so the handler
    // reads the new value. Both buttons pass themselves in, and whichever was pressed sets the
    // other.
    connect(b_keyboard, &QPushButton::clicked, this, [this] { b_keyboardClick(b_keyboard); });
    connect(cb_keyboard, &QPushButton::clicked, this, [this] { b_keyboardClick(cb_keyboard); });
    connect(cb_after, &QPushButton::clicked, this, &Tchecklist_tablet_other_menu_frm::OptionClick);
    connect(cb_other_fcj, &QPushButton::clicked, this, &Tchecklist_tablet_other_menu_frm::OptionClick);
    connect(b_remark, &QPushButton::clicked, this, &Tchecklist_tablet_other_menu_frm::b_remarkClick);
    connect(b_reload, &QPushButton::clicked, this, &Tchecklist_tablet_other_menu_frm::b_reloadClick);
}

void Tchecklist_tablet_other_menu_frm::b_keyboardClick(TZButton *button)
{
    const bool on = button->isChecked();
    b_keyboard->setChecked(on);
    cb_keyboard->setChecked(on);
}

// The test reads the after-tender switch, whichever of the two boxes was clicked. The window does
// not change the jobs: their state has to be altered elsewhere before the switch can stay off.
void Tchecklist_tablet_other_menu_frm::OptionClick()
{
    if (cb_after->isChecked() || afterTenderJobs.isEmpty())
        return;
    // Jobs "Brakes" and "Tyres" appear in the message as "Brakes, Tyres".
    AppMessageDlg(
        GetLangText(1012724, QStringLiteral("Figyelem! A %s tétel(ek) „Árajánlat után” státuszban "
                                            "van(nak), kérem állítsa át más státuszba. Ezt követően lehet "
                                            "ezt a kapcsolót kikapcsolni."))
            .replace(QStringLiteral("%s"), afterTenderJobs.join(QStringLiteral(", "))),
        mtWarning, mbOK);
    // setChecked does not emit clicked, so putting the switch back does not call this handler
    // again.
    cb_after->setChecked(true);
}

void Tchecklist_tablet_other_menu_frm::b_remarkClick()
{
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    if (!dm || !dm->virtual_keyboard_form)
        return;
    // The keyboard edits a copy, and remark takes it over only when EditText returns true.
    QString text = remark;
    if (dm->virtual_keyboard_form->EditText(b_remark->text(), text, false))
        remark = text;
}

void Tchecklist_tablet_other_menu_frm::b_reloadClick()
{
    // Just marks the wish and closes; the caller finds the mark after the window has ended.
    reloadMarked = true;
    accept();
}
