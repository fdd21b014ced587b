#pragma once
// The workstation's import run of one family of the manufacturer's transactional EDIFACT
// files (parts billing, vehicle billing, REACT SR, VISTA order data) through the EDI
// translator: the folder's files of the family, each cut into its interchanges, the
// interchanges already imported dropped, each one read twice (a test pass that counts,
// a processing pass that stores), the counters and the logs of the importer window, and
// the version of each interchange registered on the server.

#include "interfaces/ford/edifact/edifactimporter.h"

#include <QDate>
#include <QStringList>

namespace qiro::ford {

// Cuts the file into one temporary file per interchange (a line starting "UNA:+" in any
// case starts one) in the system's temporary folder, ordered by interchange date, oldest
// first. With the version check on, only interchanges dated after `lastVersion` are
// listed; the others are deleted. False when the file could not be read or written whole
// (its first line not being an interchange's): what was written is still listed. An
// interchange unfit to import (cut short, a wrong UNT count, no UNZ) is not listed: its
// reason goes to `refused` when given.
bool SplitInterchanges(const QString &path, QStringList &interchanges, bool versionCheck, const QDate &lastVersion,
                       QStringList *refused = nullptr);

// Reads the family's files of the window's input folder into the server and adds the
// counters to the totals.
void ImportEdifactFamily(Tedifact_importer_frm &window, TEdifactFamily family, TEdifactFamilyTotals &totals);

// Fills TEdifactImportFamilies::RunSlot.
void RegisterEdifactImportRun();

} // namespace qiro::ford
