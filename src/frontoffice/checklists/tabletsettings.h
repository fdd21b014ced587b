#pragma once
// The tablet check's settings window: the on-screen keyboard, the left side, the job list
// below the items, window frames, the radio and key codes, the "after tender" decision
// and the other service-menu choice on every step; the other remarks; and, for checklist
// administrators, the reload of the checklist. The tablet takes the values over when it
// closes.

#include "frontoffice/touch/touchdialog.h"

#include <QString>
#include <QStringList>

class Tchecklist_tablet_other_menu_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tchecklist_tablet_other_menu_frm(QWidget *owner = nullptr);

    TZButton *cb_keyboard = nullptr; // mirrored by the keyboard button
    TZButton *b_keyboard = nullptr;
    TZButton *cb_left = nullptr, *cb_bottom = nullptr, *cb_frame = nullptr, *cb_radio = nullptr;
    TZButton *cb_after = nullptr, *cb_other_fcj = nullptr;
    TZButton *b_remark = nullptr;
    TZButton *b_reload = nullptr;

    QString remark;
    QStringList afterTenderJobs; // names of the jobs whose decision is "after tender"
    bool reloadMarked = false;

    void b_keyboardClick(TZButton *button);
    // The shared handler of the after-tender and other-code boxes: the after-tender box is
    // not switched off while jobs stand in that state.
    void OptionClick();
    void b_remarkClick();
    void b_reloadClick();
};
