#pragma once
// One locator range of a stock-take ("Leltár lokátor kijelölés"): the store and, for a
// stock-take by locator, the lower and upper locator. A range may not run backwards nor
// reach a locator that another range of an open stock-take covers.

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tinventory_loc_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_loc_item_frm(int stockTakeId, int rangeId, bool byPart, QWidget *owner = nullptr);

    QComboBox *dbc_stock = nullptr;
    QLabel *l_from = nullptr, *l_to = nullptr;
    QLineEdit *e_from = nullptr, *e_to = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    int rangeId() const { return m_rangeId; }
    void b_okClick();

private:
    // The range of an open stock-take that covers the locator of the chosen store, 0 when none.
    int busyRange(const QString &locator) const;

    int m_stockTakeId = 0;
    int m_rangeId = 0;
};

// Opens the range dialog; true (and the range's id in rangeId) when it was saved.
bool EditInventoryRange(int stockTakeId, int stockId, const QString &fromLoc, const QString &toLoc, bool byPart,
                        bool saveAllowed, int &rangeId, QWidget *owner = nullptr);
