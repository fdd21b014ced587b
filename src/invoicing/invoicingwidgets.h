#pragma once
// Small widget helpers the invoicing windows share: date edits that may stay empty, a
// combo box chosen by its key, and the windows' plain push buttons.

#include <QDate>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;

namespace qiro::invoicing {

// A date edit with a calendar whose lowest date stands for "no date" (shown empty).
QDateEdit *NewOptionalDateEdit(QWidget *parent, const char *name);
QDate OptionalDate(const QDateEdit *edit);
void SetOptionalDate(QDateEdit *edit, const QDate &date);
// A date of a reply (date-time, or a text beginning with yyyy-MM-dd); null when none.
QDate ReplyDate(const QVariant &value);
// Selects the item whose key is the given one (keys compared as integers: they arrive as
// numbers or numeric texts); the first item when none has it. The index chosen.
int SelectByKey(QComboBox *box, const QVariant &key);
// The index of the item with that key, -1 when none.
int IndexOfKey(const QComboBox *box, const QVariant &key);
// A push button with a language text that is not the default button.
QPushButton *NewButton(QWidget *parent, const char *name, int textId, const char *text);

} // namespace qiro::invoicing
