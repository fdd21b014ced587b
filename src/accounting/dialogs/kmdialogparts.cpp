/*
 * Creates buttons and check boxes with their object name, caption and text id in one call, using
 * KMSetCaption for the last two.
 */
#include "accounting/dialogs/kmdialogparts.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"

void KMSetCaption(TZCtrlCaption *link, int id, const QString &text)
{
    link->SetDefCaption(text);
    link->SetLanguageID(id);
}

TZButton *KMMakeButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new TZButton(QString::fromUtf8(text), parent);
    b->SetName(QString::fromLatin1(name));
    KMSetCaption(b->Language(), id, QString::fromUtf8(text));
    // In a dialog an auto-default button becomes the default on getting the focus; a caller
    // wanting a default button sets it itself.
    b->setAutoDefault(false);
    return b;
}

TZCheckBox *KMMakeCheckBox(QWidget *parent, const char *name, int id, const char *text)
{
    auto *box = new TZCheckBox(QString::fromUtf8(text), parent);
    box->SetName(QString::fromLatin1(name));
    KMSetCaption(box->Language(), id, QString::fromUtf8(text));
    return box;
}
