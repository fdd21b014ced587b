#pragma once
// The row sections of the negotiation editor: the requested vehicles ("Járművek"), the
// trade-ins ("Beszámítás") and the financing offers ("Finanszírozás"). They share one
// row-editing frame: a grid of the section's rows in the data module (deleted rows
// hidden unless asked), a data panel that edits one row, and the buttons to insert,
// modify, delete or restore, save, cancel and open the row's event log. Nothing goes to
// the server from here: the editor writes the rows when it saves the negotiation.
// Leaving the data panel with unsaved changes asks whether to save them; required and
// recommended fields follow their system parameters.

#include "vehiclesales/negotiation/vhcnegsections.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QGroupBox;
class QKeyEvent;
class QRadioButton;
class TDataSource;
class TZCurrencyEdit;
class TZDBLookupControl;
class TZMemo;
class TZMemTable;

// A field checked before a row is saved: the label's caption names it, the parameter
// makes it required (3) or recommended (2).
struct TNegRowRequiredField
{
    QWidget *control = nullptr;
    QLabel *label = nullptr;
    QString parameter;
    // The value that counts (empty, 0 or null is missing); unused for lookups.
    std::function<QVariant()> value;
    TZDBLookupControl *lookup = nullptr;
};

// Opens an address the server gave, only as a web page (http or https); anything else is
// refused with a log line, as it could start a program or open a local file.
void NegOpenWebAddress(const QString &address);

// The description lookups of the vehicle and trade-in rows: 0 brand, 1 model, 2 type, 3 design,
// 4 motor type, 5 model year, filtered by the texts given and to the new-vehicle type range
// when asked; the chosen id (name set to its text), else current.
int NegLookupVehicleText(int what, int current, QString &name, const QString &brand, const QString &model,
                         const QString &modelYear, bool newVehicles);

// Shows the missing required fields (and refuses) or asks about the missing recommended
// ones; true when the save may go on.
bool NegReportMissingFields(const QStringList &required, const QStringList &recommended);

class TframeVhcNegRowSection : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    enum TRowMode { rowInsert = 0, rowModify = 1, rowBrowse = 2 };

    ~TframeVhcNegRowSection() override;

    void btnInsertClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnOkClick();
    void btnCancelClick();
    void btnHistoryClick();
    void btnExtendedViewClick();
    void btnMemoClick();
    void cbShowDeletedRecordClick();
    // The question when the data panel is left for next with unsaved changes.
    void pnlClientDataExit(QWidget *next);
    // The keys the editor hands over while the section's button is down: Escape, Insert,
    // Delete and Ctrl+Enter; true when the section used the key.
    bool SectionKey(QKeyEvent *event);

    int RowMode() const { return m_rowMode; }
    bool ExtendedView() const { return m_extended; }
    void SetExtendedView(bool extended);
    bool CheckRequiredFields();
    void FocusSection() override;

    QLabel *stxtFunctionButtonsAccessibility;
    QPushButton *btnExtendedView;
    QWidget *pnlGrid, *pnlButtons;
    // The list's title over the grid; only the sections that name their list have one.
    QLabel *lbGridTitle = nullptr;
    TZDBGrid *tvItems;
    QPushButton *btnOk, *btnDelete, *btnInsert, *btnUpdate, *btnCancel, *btnHistory;
    QCheckBox *cbShowDeletedRecord;
    TZMemo *mMemo;
    QPushButton *btnMemo;

protected:
    struct TGridColumn
    {
        const char *field;
        int id;
        const char *caption;
    };
    TframeVhcNegRowSection(const TVhcNegSectionArgs &args, int captionId, const QString &caption, TZMemTable *rows,
                           TDataSource *source, const QList<TGridColumn> &columns, QWidget *parent);
    void SetGridTitle(const char *name, int id, const char *caption);
    // The last step of a section's constructor: required marks, the rows, the formats.
    void finishSection();

    // What each section does in the shared steps.
    virtual void ClearEditors() = 0;
    virtual void ShowFocusedRecord() = 0;
    // The section's columns of the row in edit.
    virtual void StoreFields(TZMemTable *rows) = 0;
    virtual QList<TNegRowRequiredField> RequiredFields() const = 0;
    virtual QWidget *FirstEditor() const = 0;
    virtual void OpenHistory(int id, const QString &guid, bool byId) = 0;
    virtual QString SaveQuestion(bool insert) const = 0;
    // After the shared part of a mode change and of the button states.
    virtual void ModeChanged() {}
    virtual void ButtonsUpdated() {}
    virtual void FormatSection() {}

    void SetMode(int mode);
    void UpdateButtons();
    void StoreRecord();
    void ApplyRequiredSettings();
    bool sectionEditable() const;
    bool hasRows() const;
    QVariant rowValue(const char *column) const;
    void focusAfterAction();

    TZMemTable *m_rows;
    int m_rowMode = rowBrowse;
    bool m_extended = true;
    int m_gridHeight = 150;
    bool m_asking = false;
    QWidget *pnlEditors;

private:
    void focusedRecordChanged();
    void refilter();
    void toggleDeleted();
};

// "Járművek": the vehicles the customer asks about, new or used, free text, a deal card
// or a type selection.
class TframeVhcNegotiationVehicle : public TframeVhcNegRowSection
{
    Q_OBJECT
public:
    TframeVhcNegotiationVehicle(const TVhcNegSectionArgs &args, QWidget *parent);

    void btnVehicleSearchOrderClick();
    void sb_web_addressClick();
    void btnBidInsertClick();
    // Refills the description from the linked card (new: texts, keys, model year, model
    // and colour code; used: the texts); a memo already typed stays.
    void FillFromLinkedCard(const QString &cardId);
    // The basic data id of a copy of the card's basic data made for a quotation.
    static QString CopyBasicDataForBid(const QString &sourceId);
    // Index 0 brand, 1 model, 2 type, 3 design, 4 motor type, 5 model year.
    void LookupButtonClick(int index);
    QString WebAddress() const { return m_webAddress; }

    TZComboEdit *cmbeOrderNo, *cmbeBrand, *cmbeModel, *cmbeType, *cmbeDesign, *cmbeMotortype, *cmbeModelYear;
    QLineEdit *ebModelCode, *ebColor, *ebColorCode;
    QGroupBox *grpbVehicleType, *grpbVehicleKind;
    QRadioButton *rbtnVehicleTypeNew, *rbtnVehicleTypeUsed, *rbtnVehicleKindText, *rbtnVehicleKindStock,
        *rbtnVehicleKindOrder;
    QPushButton *btnVehicleSearchOrder, *btnBidInsert, *sb_web_address;

protected:
    void ClearEditors() override;
    void ShowFocusedRecord() override;
    void StoreFields(TZMemTable *rows) override;
    QList<TNegRowRequiredField> RequiredFields() const override;
    QWidget *FirstEditor() const override;
    void OpenHistory(int id, const QString &guid, bool byId) override;
    QString SaveQuestion(bool insert) const override;
    void ModeChanged() override;
    void ButtonsUpdated() override;

private:
    void unlinkCard();
    void typeRule();
    void kindRule();
    void updateVehicleDataEnabled();
    QString m_webAddress;
    QList<QLabel *> m_labels;
};

// "Beszámítás": the vehicles the customer offers in part exchange.
class TframeVhcNegotiationCompensation : public TframeVhcNegRowSection
{
    Q_OBJECT
public:
    TframeVhcNegotiationCompensation(const TVhcNegSectionArgs &args, QWidget *parent);

    void cmbeLicPlateNoButtonClick();
    // The register's car of that id, filling only what the row still lacks.
    void FillFromVehicle(int carId);
    // Index 0 brand, 1 model, 2 type, 3 design, 4 motor type, 5 fuel, 6 colour.
    void LookupButtonClick(int index);
    void cb_product_date_only_yearClick();

    QGroupBox *grpbCompensationVehicleKind;
    QRadioButton *rbtnCompensationKindText, *rbtnCompensationKindStock;
    TZComboEdit *cmbeLicPlateNo, *cmbeOrderNo, *cmbeBrand, *cmbeModel, *cmbeType, *cmbeDesign, *cmbeMotortype,
        *ebColor, *cmbeFuel;
    TZDBLookupComboBox *dblcmbVehicleClass;
    TZDateEdit *deProductDate, *deFirstInstallDate, *deVehicleLicenceValidityDate, *deGuaranteeValidityDate,
        *deCreditDate;
    QCheckBox *cb_product_date_only_year, *cbConditionStatusExists, *cbCreditExists;
    TZCurrencyEdit *cueOdometerReading, *cueNumberOfOwners, *cueNUMBER_OF_PASSENGERS, *cueCustomerPrice,
        *cueEurotaxPurchasePrice, *cueAgreedPrice, *cueCreditAmount, *cueCreditDuration, *cueCreditAmountPerMonth,
        *cueTotalCreditAmount;

protected:
    void ClearEditors() override;
    void ShowFocusedRecord() override;
    void StoreFields(TZMemTable *rows) override;
    QList<TNegRowRequiredField> RequiredFields() const override;
    QWidget *FirstEditor() const override;
    void OpenHistory(int id, const QString &guid, bool byId) override;
    QString SaveQuestion(bool insert) const override;
    void FormatSection() override;

private:
    QList<QLabel *> m_labels;
    QLabel *label(int index) const { return m_labels.value(index); }
};

// "Finanszírozás": the customer's financing need on the negotiation and the financing
// offers made.
class TframeVhcNegotiationFinancing : public TframeVhcNegRowSection
{
    Q_OBJECT
public:
    TframeVhcNegotiationFinancing(const TVhcNegSectionArgs &args, QWidget *parent);

    void cmbeFinancierButtonClick();
    void ShowFinancingNeed();
    void StoreFinancingNeed();
    void cbFinancedVehicleClick();

    QWidget *pnlClientHeader;
    TZCurrencyEdit *cueMaxPurchasePrice, *cueMaxSelfSourceAmount, *cueMaxAmountPerMonth;
    QCheckBox *cbFinancedVehicle, *cbFinOfferMade;
    TZComboEdit *cmbeFinancier;
    TZDBLookupComboBox *dmlcmbFinancingType, *dblcmbCurrency;
    TZCurrencyEdit *cueCreditAmount, *cueSelfSourceAmount, *cueSelfSourcePercent, *cueDuration, *cueAmountPerMonth;
    QGroupBox *grpbCASCO;
    QRadioButton *rbtnNOCasco, *rbtnCasco, *rbtnBuiltInCasco;

protected:
    void ClearEditors() override;
    void ShowFocusedRecord() override;
    void StoreFields(TZMemTable *rows) override;
    QList<TNegRowRequiredField> RequiredFields() const override;
    QWidget *FirstEditor() const override;
    void OpenHistory(int id, const QString &guid, bool byId) override;
    QString SaveQuestion(bool insert) const override;
    void ModeChanged() override;
    void FormatSection() override;

private:
    void headerAmountLeft(TZCurrencyEdit *edit, const char *column);
    QList<QLabel *> m_labels;
    QLabel *label(int index) const { return m_labels.value(index); }
};
