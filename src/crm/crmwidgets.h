#pragma once
// Small pieces the CRM windows build their controls with: a named button with its
// caption from the language store, a date-time as the windows show it, and the ids
// ticked in a check list.

#include <QList>
#include <QString>
#include <QVariant>

class QListWidget;
class QWidget;
class TZButton;

TZButton *CrmButton(const char *name, int textId, const char *text, QWidget *parent);
// "yyyy.MM.dd HH:mm"; a value that is no date-time as it is.
QString CrmDateTimeText(const QVariant &value);
// The ids (Qt::UserRole) of the ticked items.
QList<int> CrmCheckedIds(const QListWidget *list);
