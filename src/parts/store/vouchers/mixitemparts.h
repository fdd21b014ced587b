#pragma once
// What the two mixed movement item editors share: their number edits, refusal messages,
// the bar-code scanner set-up and keys, the quick-add key and the item type list, and the
// frame both are built on.

#include "controls/zform.h"

class QComboBox;
class QKeyEvent;
class QWidget;
class TZCustomNumEdit;

namespace qiro::parts {

// A number edit with the decimals; three decimals show as ",##0.000".
TZCustomNumEdit *MixNumEdit(QWidget *parent, const char *name, int decimals);
// The refusal's text (by id, with its default) and the focus on the field.
void MixWarn(int textId, const char *text, QWidget *focus);
// The scan prefix and postfix from the system parameters, when bar codes are in use.
void MixSetUpScanner(TZForm *form);
// True for the bar-code suffix key typed into the part field.
bool MixIsBarcodeSuffix(const QKeyEvent *key);
// True for the numeric keypad "+" that saves a new item and opens the next one.
bool MixIsQuickAddKey(const QKeyEvent *key);
// The booking titles of the direction (1 in, 2 out), an empty entry first.
void MixFillItemTypes(QComboBox *box, int direction);

} // namespace qiro::parts

// The frame of the two mixed movement item editors: the part field with its chooser and
// by-name box, the item number, memo, quantity, price and free-stock fields, the item
// type list and OK/Cancel, and what the part field does on focus, scan and keys: leaving it
// with a typed, unresolved part opens the chooser; the main menu's part-search key looks
// the part up or shows its information; keypad "+" on a new item saves it and opens the next.
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
struct TItemFormContext;
struct TMoveTempItem;

class TMixItemForm : public TZForm
{
    Q_OBJECT
public:
    TMixItemForm(int &partId, int &unitId, int &tempId, bool &next, QWidget *owner);

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *ne_item_no = nullptr;
    QLineEdit *e_memo = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_price = nullptr, *ne_freesum = nullptr;
    QComboBox *dbc_booktype = nullptr;
    QGroupBox *gb_partdata = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    virtual void bOkClick() = 0;

protected:
    // The part chooser over what the field holds; scanned when a bar code brought it.
    virtual void choosePart(bool scanned) = 0;
    // Where the focus goes once a scanned part is in.
    virtual QWidget *fieldAfterScan() const;

    // The part, by-name, item number, memo and quantity fields (the window lays them out).
    void createPartFields(const QString &byNameCaption);
    // The item type list and the part data group with its free stock.
    void createItemFields(const QString &partDataCaption);
    // OK and Cancel, made last so that they come last on Tab.
    void createButtons();
    // The part field with the by-name box beside it.
    QHBoxLayout *partRow() const;
    // The shared fields filled from the item being edited (the by-name choice as last kept).
    void fillPartFields(int itemNo, const QString &partText, const QString &memo, double quantity,
                        double price);
    // The part chooser over the field, on the context the window set up further; the chosen
    // part, supplier part and unit are taken. False without a data module or an enabled field.
    bool selectPart(TItemFormContext &ctx);
    // The item type is chosen where the list shows (else the refusal, focused).
    bool itemTypeChosen();
    // Writes the item into the temporary voucher; its id comes back into the item's.
    bool writeItem(int tempHeadId, TMoveTempItem &item);
    // Connects the part field (typing forgets the chosen part), OK, Cancel and the scanner.
    void connectPartFields();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    bool m_loading = false;
    int m_supplierPartId = 0;

private:
    bool partResolved() const;

    int &m_partId, &m_unitId;
    int &m_tempId;
    bool &m_next;
};
