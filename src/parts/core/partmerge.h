#pragma once
// The statistical codes two parts to be merged disagree on: entries are "type name" and
// a blank and the code id, as the server lists them.

#include <QStringList>

// The kept part's type names, once per pair of entries of the same type (the text
// before the first blank) whose whole texts differ; kept entries outer, in order.
QStringList StatcodeMismatches(const QStringList &kept, const QStringList &toDelete);

// The question of a mismatch: the type name put right after the first ":" (at the
// start when there is none).
QString StatcodeMismatchQuestion(const QString &question, const QString &typeName);
