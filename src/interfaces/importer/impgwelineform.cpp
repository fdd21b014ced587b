#include "interfaces/importer/impgwelineform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"

#include <QEvent>
#include <QKeyEvent>

TIMP_GWE_WitemLineForm::TIMP_GWE_WitemLineForm(TIMP_GWE_Workform_frm *claim, QWidget *owner)
    : TZForm(owner), m_claim(claim)
{}

bool TIMP_GWE_WitemLineForm::ShowLine(int mode, int &type)
{
    m_mode = mode;
    m_again = false;
    m_type = type;
    loadLine();
    // The plus is taken before the field with the focus sees it: a part number or labour
    // code would take it as one more character.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ShowModal();
    type = rgrp_type->ItemIndex();
    return m_again;
}

bool TIMP_GWE_WitemLineForm::takePlus(QKeyEvent *event)
{
    // The keypad's plus is "OK a Nový (&+)" for a new line.
    if (event->key() != Qt::Key_Plus || !(event->modifiers() & Qt::KeypadModifier) || m_mode != 0 ||
        !btnOk->isEnabled())
        return false;
    event->accept();
    btnOkNew->click();
    return true;
}

bool TIMP_GWE_WitemLineForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && takePlus(static_cast<QKeyEvent *>(event)))
        return true;
    return TZForm::eventFilter(watched, event);
}

void TIMP_GWE_WitemLineForm::keyPressEvent(QKeyEvent *event)
{
    if (!takePlus(event))
        TZForm::keyPressEvent(event);
}

bool TIMP_GWE_WitemLineForm::refuse(const QString &message, QWidget *focus)
{
    AppMessageDlg(message, mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
    return false;
}

bool TIMP_GWE_WitemLineForm::missing(const QString &caption, QWidget *focus)
{
    return refuse(QStringLiteral("Nevyplnili ste hodnotu ") + caption + QStringLiteral(" !"), focus);
}
