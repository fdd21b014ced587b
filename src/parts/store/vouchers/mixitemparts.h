#pragma once
// What the two mixed movement item editors share: their number edits, refusal messages,
// the bar-code scanner set-up and keys, the quick-add key and the item type list, and the
// frame both are built on.

#include "controls/zform.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QEvent;
class QKeyEvent;
class QPushButton;
class QSpinBox;
class QWidget;
class TDataSource;
class Tdata_mod;
class TZComboEdit;
class TZCustomNumEdit;
class TZcxGrid;
class TZcxGridDBTableView;
struct TItemFormContext;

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

// What the store item editors do alike with their part field. The part field, its by-name
// box and the read-only item number.
void MixPartFields(QWidget *form, const QString &byNameCaption, TZComboEdit *&part, QCheckBox *&byName,
                   QSpinBox *&itemNo);
// A scanned code goes into the part field unless a part is chosen or the field is locked;
// the part is looked up (choose) and the focus moves on.
void MixScanPart(const QString &code, TZComboEdit *part, bool chosen, const std::function<void()> &choose,
                 QWidget *next);
// The part field's events: OK is not the default while it has the focus; leaving it with a
// typed, unresolved part (not towards cancel) opens the chooser; the bar-code suffix looks
// the part up (choose(true)) and moves on. True when the event was used up.
bool MixPartFieldEvent(QEvent *event, TZComboEdit *part, QPushButton *ok, const QWidget *cancel, bool loading,
                       bool chosen, const std::function<void(bool scanned)> &choose, QWidget *afterScan);
// The main menu's part-search key: the lookup while no part is chosen, else the part
// information of the part's number. True when the key was it.
bool MixPartSearchKey(const QKeyEvent *event, TZComboEdit *part, bool chosen,
                      const std::function<void()> &choose);
// The chooser's context from the editor's part, price and free-stock fields and its part.
void MixPartContext(TItemFormContext &ctx, TZComboEdit *part, TZCustomNumEdit *price,
                    TZCustomNumEdit *freeStock, int partId);
// After the chooser: the chosen part and its last unit taken; false when none was chosen.
bool MixTakePart(const TItemFormContext &ctx, int &partId, int &unitId);
// The part chooser (the mode as the data module's part selection takes it) with the by-name
// choice; loading is set while it runs, so that the editor's change handlers keep still.
// True when a part was chosen. A bar code read may be a unique part identifier.
bool MixSelectPart(Tdata_mod *dm, TItemFormContext &ctx, int mode, const QCheckBox *byName, bool &loading,
                   bool uniqueBarcode = false);
// The grid of the part's stock by store and locator (named grid), the serial number
// column where the editor shows it.
TZcxGridDBTableView *MixStockGrid(QWidget *form, TZcxGrid *&grid, TDataSource *source,
                                  bool serialNumber = false, bool sortedByStore = false);
// Keypad "+" on a new item (the focus not in the part field): saved, and next asks for the
// next item when the editor was accepted. True when the key was it.
bool MixQuickAdd(const QKeyEvent *event, const TZForm *form, bool newItem, const QWidget *partField,
                 bool &next, const std::function<void()> &ok);

} // namespace qiro::parts

// The frame of the two mixed movement item editors: the part field with its chooser and
// by-name box, the item number, memo, quantity, price and free-stock fields, the item
// type list and OK/Cancel, and what the part field does on focus, scan and keys: leaving it
// with a typed, unresolved part opens the chooser; the main menu's part-search key looks
// the part up or shows its information; keypad "+" on a new item saves it and opens the next.
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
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
    // The item type and memo rows closing the form, the free stock into the part data group;
    // the window's body starts with the form.
    QVBoxLayout *finishForm(QFormLayout *form);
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
    void done(int result) override;

    bool m_loading = false;
    int m_supplierPartId = 0;

private:
    bool partResolved() const;

    int &m_partId, &m_unitId;
    int &m_tempId;
    bool &m_next;
};
