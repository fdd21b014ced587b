#pragma once
// Small helpers the vehicle-range classes and the plug-in's engines share.

#include <QString>
#include <QStringList>

namespace nuxo {

// Options of IndexOfText.
enum : int {
    itUpperCase = 0x1, // both sides upper-cased first
    itContains = 0x2,  // an item matches when it contains the text
};

// The position of the first item that matches s, or -1. Without itContains an item matches
// when the user's locale calls the two equal; with it an empty text matches nothing.
int IndexOfText(const QString &s, const QStringList &items, int options);

} // namespace nuxo
