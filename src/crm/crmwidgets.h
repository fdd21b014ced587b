#pragma once
// Small pieces the CRM windows build their controls with: a named button with its
// caption from the language store, a date-time as the windows show it, the ids
// ticked in a check list, and a customer edit that looks the customer up by itself.

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QEvent;
class QLineEdit;
class QListWidget;
class QWidget;
class TZButton;

TZButton *CrmButton(const char *name, int textId, const char *text, QWidget *parent);
// "yyyy.MM.dd HH:mm"; a value that is no date-time as it is.
QString CrmDateTimeText(const QVariant &value);
// The ids (Qt::UserRole) of the ticked items.
QList<int> CrmCheckedIds(const QListWidget *list);
// Runs choose when a keystroke brings the edit's text to the installation's number of
// characters ("auto_cussearch_char"; 0 or unset: never). Only a typed character that
// lengthens the text by one counts, not a paste, a deletion or a text set by the window.
void CrmChooseAtTypedLength(QLineEdit *edit, std::function<void()> choose);
// The customer chooser on the edit's text (which becomes the chosen customer's name);
// the chosen id, 0 when none. One at a time: the chooser takes the focus from the edit,
// and the edit's leaving must not open another while it is up.
int CrmChooseCustomer(QWidget *owner, bool &choosing, int currentId, QString &text);
// Whether the event is a press of the key (for the windows' event filters on one list).
bool CrmKeyPressed(const QEvent *event, int key);
