#pragma once
// "Többes szín meghatározás": an order split into variants, each a colour (with its
// upholstery unless the two form one option), a quantity, a position, the factory order
// numbers of its vehicles and an optional fixed purchase price, kept as temporary option
// rows of the order's head. The list adds, changes, shows and deletes variants; the variant
// dialog picks and writes one.

#include "controls/zform.h"
#include "vehicles/sales/dmvhc.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZMemTable;
class TZMemo;
class TZcxGrid;
class TZcxGridDBTableView;

// One variant as the variant dialog opens and writes it.
struct TNcarColourVariant
{
    int itemId = 0;
    // 0 new, 1 change, 2 view.
    int mode = 0;
    double purchaseTaxRate = 0;
    QString colourName, carpetName;
    int quantity = 1;
    int headId = 0, basicTypeId = 0;
    bool directPick = false;
    int position = 1, highestPosition = 1;
    QString factoryOrderNumbers;
    double fixedNet = 0, fixedGross = 0;
    TNCAR_OptionsRecord colour, carpet;
    // Out: the written colour row.
    int writtenItemId = 0;
};

class Tncar_order_multiple_colour_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tncar_order_multiple_colour_insupd_frm(QWidget *owner, TNcarColourVariant &variant);

    QLabel *l_color = nullptr, *l_carper = nullptr;
    TZComboEdit *cmbeColourCarpet = nullptr, *cmbeCarpet = nullptr;
    TZCurrencyEdit *cueOrderQuantity = nullptr, *cuePosition = nullptr, *cuePURCHASE_PRICE_FIX_NE = nullptr,
                   *cuePURCHASE_PRICE_FIX_BR = nullptr;
    TZMemo *mFactoryOrderNumber = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    void cmbeColourCarpetButtonClick();
    void cmbeCarpetButtonClick();
    void btnOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Save();
    TNcarColourVariant &m_variant;
    bool m_combined = false;
    // The upholstery row the variant had when the dialog opened.
    int m_openedCarpetItemId = 0;
    bool m_calculating = false;
};

class Tncar_order_multiple_colour_frm : public TZForm
{
    Q_OBJECT
public:
    Tncar_order_multiple_colour_frm(QWidget *owner, int headId, int basicTypeId, double purchaseTaxRate,
                                    bool directPick, bool mayAdd, bool mayChange);
    ~Tncar_order_multiple_colour_frm() override;

    std::unique_ptr<TZMemTable> mdOptions;
    std::unique_ptr<TDataSource> dsOptions;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnNew = nullptr, *btnModify = nullptr, *btnDelete = nullptr, *btnList = nullptr,
             *btnOk = nullptr, *btnCancel = nullptr;
    int RowCount = 0;

    void LoadList();
    void btnNewClick();
    void EditCurrent(int mode);
    void btnDeleteClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateButtons();
    int CurrentItemId() const;
    int m_headId, m_basicTypeId;
    double m_purchaseTaxRate;
    bool m_directPick, m_mayAdd, m_mayChange, m_combined;
    int m_currentItemId = 0;
};

// The list of the head's variants; true when closed with "&Rendben", rows the count of its
// last load.
bool ShowNcarOrderMultipleColour(QWidget *owner, int &rows, int headId, int basicTypeId,
                                 double purchaseTaxRate, bool directPick, bool mayAdd, bool mayChange);
// One variant; true when a new or changed variant was written.
bool EditNcarOrderMultipleColour(QWidget *owner, TNcarColourVariant &variant);
