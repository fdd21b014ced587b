#pragma once
// The diagnostic codes of a warranty repair visit as three fixed-layout texts: codes 1 to 6
// (210 characters: six rows of six cells of five, a blank between the cells of a row, the
// rows one after the other), code 7 (15: cells of 4, 4 and 5) and code 8 (7: cells of 3 and
// 3). Each cell holds its code aligned to the right.

#include <QString>

#include <array>

namespace qiro::interfaces {

struct TGweDiagnosticCells
{
    std::array<std::array<QString, 6>, 6> rows;
    std::array<QString, 3> code7;
    std::array<QString, 2> code8;
};

// The cells of the three texts, blanks around each removed; a short text reads as blanks.
TGweDiagnosticCells ReadGweDiagnosticCells(const QString &codes1to6, const QString &code7, const QString &code8);
// The three texts again: every value aligned right in its cell, a longer one cut.
void WriteGweDiagnosticTexts(const TGweDiagnosticCells &cells, QString &codes1to6, QString &code7, QString &code8);

} // namespace qiro::interfaces
