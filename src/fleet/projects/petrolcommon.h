#pragma once
// The common ground of the trip log and the projects register: the base window that
// keeps its position and size per user, and the small routines their code uses for
// texts by id (no default texts: every one is in the language file), messages by a short
// number (text 1001210 + number), the 'Y'/'N' coding of Booleans and edit comparisons.

#include "controls/zform.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class QLineEdit;
class QPushButton;
class TZSmartEdit;

namespace qiro::fleet {

class TPetrolForm : public TZForm
{
    Q_OBJECT
public:
    // name: the window's component name, the section of its saved position. The
    // descendant gives its designed size first; the saved one then replaces it.
    TPetrolForm(QWidget *owner, const QString &name, const QSize &designSize);
    ~TPetrolForm() override;
};

QString GetTextById(int textId);
void ShowTextMessage(int textId);
void ShowTextMessageFmt(int textId, const QVariantList &args);
bool AskYesNoFmt(int textId, const QVariantList &args);
// Text id 1001210 + number.
void ShowMessageByNumber(int number, const QVariantList &args = {});
// Number -1: true at once, nothing asked.
bool AskByNumber(int number, const QVariantList &args = {});
QChar BoolToYN(bool value);
bool YNToBool(QChar value);
// A number edit (the currency edit of the framework) compares as a number, any other
// edit by its text; a number and a text reading as the same number are equal.
bool EditValueEquals(QLineEdit *edit, const QVariant &value);
bool SmartEditValueEquals(TZSmartEdit *edit, const QVariant &value);

// A push button of these windows that is never a default button unless asked for;
// caption is the Hungarian text (id 0).
QPushButton *PetrolButton(QWidget *parent, const char *name, const char *caption);

// Makes the language's number-word table (text 1001201) the one of the number words.
void InstallPetrolNumberWords();

} // namespace qiro::fleet
