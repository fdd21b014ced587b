#pragma once
// The parts catalogue controls of the vouchers that take parts from the Mercedes
// catalogue or a XENTRY parts list (counter voucher, buyer order): the XENTRY box, the
// catalogue and import buttons, and the parts list's id, edit and delete controls that
// show while the voucher holds a list.

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TPartsCatalogueLink;

struct TCatalogueControls
{
    QCheckBox *useXentry = nullptr;
    QPushButton *start = nullptr, *import = nullptr, *editList = nullptr, *deleteList = nullptr;
    QLabel *idLabel = nullptr;
    QLineEdit *idEdit = nullptr;

    // The list controls while the voucher (its head id shown as the list's id) holds a
    // list; with XENTRY the catalogue button only without one, the import only with one.
    void ShowList(const TPartsCatalogueLink &link, int tempHeadId) const;
    // The XENTRY box changed: the catalogue button sends to XENTRY or starts the catalogue,
    // the import waits for a list only with XENTRY.
    void XentryToggled() const;
};
