#pragma once
// The colour, upholstery and extra pickers of a new vehicle: the options of one kind that
// the vehicle's basic type offers (every option of the kind at no price without a type),
// taken at the list price or at a typed gross price, and written as an option price row
// of the order's temporary data or of the deal, or handed back to the caller.

#include "controls/zform.h"

#include <memory>

class QLabel;
class QWidget;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;
struct TNCAR_OptionsRecord;
namespace qiro::vhc {
struct TNcarOptionsSelect;
}

// Runs an option select and copies its rows into the table.
void OpenNcarOptionsSelectInto(TZMemTable &table, const qiro::vhc::TNcarOptionsSelect &select);
struct TNcarTypeExtraChoice;

class TNcarOptionPicker : public TZForm
{
    Q_OBJECT
public:
    // kind: 'C' colour, 'K' upholstery, 'E' extra.
    TNcarOptionPicker(QWidget *owner, char kind);
    ~TNcarOptionPicker() override;

    std::unique_ptr<TZMemTable> mdOptions;
    std::unique_ptr<TDataSource> dsOptions;
    TZcxGrid *gridOptions = nullptr;
    TZcxGridDBTableView *tvOptions = nullptr;
    QWidget *PanelRendelesMuvelet = nullptr, *PanelRendelesAr = nullptr;
    TZButton *ButtonRendelesIns = nullptr, *ButtonRendelesArOK = nullptr, *ButtonRendelesArMegsem = nullptr,
             *ButtonNoChoi = nullptr;
    TZCurrencyEdit *cueSellPriceBR = nullptr;

    // What one showing works on.
    QString BasicDataId;
    int HeadId = 0, SellTaxId = 0;
    double SellTaxRate = 0;
    bool DirectPick = false, RecordMode = false, InsertExtra = false;
    TNCAR_OptionsRecord *Record = nullptr;
    // The result; the extra picker also keeps the chosen option.
    bool Chosen = false;
    int ChosenOptionId = 0;
    QString ChosenOptionName;

    char Kind() const { return m_kind; }
    // Reads the options of the type (0: every option of the kind at no price), without
    // those of the deal when asked, and positions on the name (the first row otherwise).
    void LoadOptions(int basicTypeId, bool excludeDealOptions, const QString &preselectName);
    void PickCurrentRow();
    void ConfirmPrice(bool fromOkButton);
    void CancelPrice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPriceStep(bool shown);
    bool WriteChoice();
    char m_kind;
};

class TfrmNcarTypeColor : public TNcarOptionPicker
{
    Q_OBJECT
public:
    explicit TfrmNcarTypeColor(QWidget *owner = nullptr) : TNcarOptionPicker(owner, 'C') {}
};

class TfrmNcarTypeCarpet : public TNcarOptionPicker
{
    Q_OBJECT
public:
    explicit TfrmNcarTypeCarpet(QWidget *owner = nullptr) : TNcarOptionPicker(owner, 'K') {}
};

class TfrmNcarTypeExtra : public TNcarOptionPicker
{
    Q_OBJECT
public:
    explicit TfrmNcarTypeExtra(QWidget *owner = nullptr) : TNcarOptionPicker(owner, 'E') {}
};

// Colour ('C') or upholstery ('K') of a type (0: looked up from the deal); with a head id a
// temporary row of the order, in record mode the record filled instead, else a row of the
// deal. True when a choice was confirmed.
bool ChooseNcarTypeOptionRec(char kind, TNCAR_OptionsRecord &record, QWidget *owner,
                             const QString &basicDataId, int basicTypeId, int headId, int sellTaxId,
                             const QString &preselectName, bool directPick, bool recordMode);
bool ChooseNcarTypeColor(QWidget *owner, const QString &basicDataId, int basicTypeId, int headId,
                         int sellTaxId, const QString &preselectName, bool directPick);
bool ChooseNcarTypeCarpet(QWidget *owner, const QString &basicDataId, int basicTypeId, int headId,
                          int sellTaxId, const QString &preselectName, bool directPick);
// Every option of the kind at no price, written as a row of the deal.
bool ChooseNcarColorWithoutType(QWidget *owner, const QString &basicDataId, int sellTaxId, bool directPick,
                                const QString &preselectName);
bool ChooseNcarCarpetWithoutType(QWidget *owner, const QString &basicDataId, int sellTaxId, bool directPick,
                                 const QString &preselectName);
