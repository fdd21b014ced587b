#pragma once
// What the part and labour line dialogs of an importer warranty claim share: the kind of
// line (rgrp_type), the mode they open in, "OK a Nový (&+)" on the keypad's plus for a new
// line, and a refusal that names what is wrong and puts the focus on its field.

#include "controls/zform.h"

class QKeyEvent;
class TIMP_GWE_Workform_frm;
class TZButton;
class TZRadioGroup;

class TIMP_GWE_WitemLineForm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_WitemLineForm(TIMP_GWE_Workform_frm *claim, QWidget *owner);

    TZRadioGroup *rgrp_type = nullptr;
    TZButton *btnOk = nullptr, *btnOkNew = nullptr, *btnCancel = nullptr;

    // Mode 0 new, 1 edit, 2 view; the type to preselect comes in and the one chosen goes
    // out; true when "OK a Nový (&+)" asks for another line.
    bool ShowLine(int mode, int &type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The fields of the line the dialog opens on, for its mode and type.
    virtual void loadLine() = 0;
    // The message shown, the focus on the field where it can take it; false.
    bool refuse(const QString &message, QWidget *focus);
    // A value that must be filled in, named by its caption.
    bool missing(const QString &caption, QWidget *focus);

    TIMP_GWE_Workform_frm *m_claim;
    int m_mode = 0, m_type = 0;
    bool m_again = false;

private:
    // The keypad's plus as "OK a Nový (&+)"; true when it was taken.
    bool takePlus(QKeyEvent *event);
};
