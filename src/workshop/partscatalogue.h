#pragma once
// The Mercedes parts catalogue as the vouchers that take parts from it use it ("EPC
// hívás", "Bevásárló lista import"): without XENTRY the catalogue is started for the
// vehicle's VIN through its bridge and its shopping-list file read back; with XENTRY a
// parts list is opened at the diagnostic system for the temporary voucher (its page in
// the browser) and the parts put on it are read from there.

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

struct TPartsCatalogueLink
{
    // The XENTRY parts list of the voucher and its page (empty: none).
    QString partsListId, browserUrl;

    // Starts the catalogue for the VIN (false: nothing to show here), or with XENTRY opens
    // the voucher's parts list and its page; true when XENTRY answered (partsListId then
    // says whether a list came back).
    bool Start(QWidget *owner, bool xentry, int tempHeadId, const QString &vin);
    // The parts and quantities chosen: from the XENTRY list, else the catalogue's file.
    bool ReadParts(bool xentry, int tempHeadId, QStringList &parts, QStringList &quantities) const;
    // Deletes the XENTRY parts list; true when it went (the list is forgotten then).
    bool DeleteList();
    // Opens the list's page in the browser, when there is one.
    void EditList() const;
};

// The brand "MERCEDES" of the session's brand list, the brand of the catalogue's parts
// (null when the list has none).
QVariant CatalogueBrandId();
// The catalogue serves the session: the installation sells MERCEDES without requiring a
// brand in the main window, or the main window's brand is MERCEDES.
bool CatalogueMercedesMode();
