#pragma once
// The bank statement item window ("Bank tétel adatok rögzítése", `TbanktetForm`): one
// item of the statement under entry, new ("u") or changed ("m"), written at once into the
// temporary items with the statement window's list and totals following; or a booked
// item shown read-only with its statement head ("k") for any window that shows one.

#include "controls/zform.h"

#include <QDate>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TbankForm;

struct TBankItemEditorArgs
{
    QWidget *owner = nullptr;
    bool homeCurrency = true;
    // The item to change, or a split's template item; empty for a plain new item.
    QString itemId;
    double presetAmount = 0;
    bool split = false;
    int partnerId = 0;
    TbankForm *statement = nullptr;
    int collectiveNumber = 0;
    QString bookedGuid;
    int ebankItemId = 0;
    QString projectGuid;
    // In and out: the booking title and the type index (0 debit, 1 credit).
    int titleId = 0;
    int typeIndex = 0;
    QString mode = QStringLiteral("u");
    int itemCurrencyId = 0, accountCurrencyId = 0;
};

class TbanktetForm : public TZForm
{
    Q_OBJECT
public:
    explicit TbanktetForm(const TBankItemEditorArgs &args);
    ~TbanktetForm() override;

    QComboBox *tipusComboBox = nullptr, *choi_deviza = nullptr, *dcb_koltsegh = nullptr, *szamlasz = nullptr;
    // The item's brand and site, offered while the main window offers them; otherwise the
    // session's brand and the own site.
    QComboBox *dbc_brand = nullptr, *dbc_site = nullptr;
    TZComboEdit *jogcim_choi = nullptr, *CE_partner = nullptr;
    QLabel *jogcim_szoveg = nullptr, *Oszzeg_ISO = nullptr, *DevOsszeg_ISO = nullptr, *rateLabel = nullptr,
           *invoiceLabel = nullptr;
    QLineEdit *eMegjegyzes = nullptr, *ZE_orderno = nullptr, *ce_variable_s = nullptr, *ce_konstant_s = nullptr,
              *ce_specific_s = nullptr;
    TZCurrencyEdit *meOsszeg = nullptr, *dOsszeg = nullptr, *ne_rate = nullptr;
    QCheckBox *chb_manual = nullptr, *chbkiegy = nullptr;
    TZDateEdit *de_valuta_date = nullptr;
    QPlainTextEdit *partnerAddress = nullptr;
    QFrame *ZPanel1 = nullptr;
    QLabel *panelBank = nullptr, *panelSerial = nullptr, *panelDocument = nullptr, *panelDate = nullptr,
           *panelOpening = nullptr, *panelClosing = nullptr, *panelCredit = nullptr, *panelDebit = nullptr;
    QPushButton *felirBtn = nullptr, *kilepBtn = nullptr, *torlesBtn = nullptr, *folyBtn = nullptr,
                *szamlaBtn = nullptr, *nyitoBtn = nullptr, *projectBtn = nullptr;
    QLineEdit *e_project = nullptr;
    // What the linked invoice asks in its own currency, shown while that is not the account's.
    TZCurrencyEdit *ne_inv_value = nullptr;
    QLineEdit *e_inv_iso = nullptr;

    void Prepare();
    // The checks and the write; true when the item was written (the window closes).
    bool Write();
    void DeleteItem();
    // The type step, the title taken by its id, the title chooser.
    void TypeStep();
    bool TakeTitle(int bookId);
    void ChooseTitle();
    void ChoosePartner();
    void SetPartner(int partnerId);
    // The partner's open invoices the title may pay (the chosen one alone once one is chosen).
    void LoadInvoices();
    int InvoiceCount() const { return int(m_invoices.size()); }
    // Items chosen in the customer-account window ("F&olyósz.") and invoices of the
    // invoice search ("Számla"): one fills the window, several write one item each and close it.
    void ApplyChosenAccountItem(const QVariant &item);
    void TakeAccountItems(const QVariantList &items);
    void TakeInvoices(const QList<int> &invoiceIds);
    int TypeIndex() const;
    int TitleId() const { return m_titleId; }
    int PartnerId() const { return m_partnerId; }
    QString ItemId() const { return m_itemId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowToControls();
    void titleStep();
    void showLinkButtons();
    // Shows or hides the invoice value, its currency and their captions.
    void showInvoiceValue(bool shown);
    void chooseAccountItems();
    void searchInvoices();
    void chooseProject();
    void orderNumberChanged();
    void invoiceChosen();
    QVariantMap chosenInvoice() const;
    QString shownInvoiceNumber() const;
    QString titleField(const char *field) const;
    bool titleLocated() const;
    void currencyAmountLeft();
    void homeAmountLeft();
    void manualToggled(bool on);
    bool refuse(int textId, const char *text, QWidget *focus);
    void updateStatementList(double oldAmount, const QString &oldType);
    int homeCurrencyId() const;
    int homeDecimals() const;
    QString currencyIso(int currencyId) const;

    TBankItemEditorArgs m_args;
    QList<QVariantMap> m_invoices;
    std::unique_ptr<TZRpcClientDBDataset> m_row;
    TDataSet *m_titles = nullptr;
    QString m_itemId, m_projectGuid, m_loadedType, m_cessnum, m_searchedOrderNo;
    int m_titleId = 0, m_partnerId = 0, m_invoiceId = 0, m_accountId = 0;
    bool m_suppress = false;
    bool m_written = false;
};

// Opens the item window modally; the type index and title come back in the arguments.
void ShowBankItemEditor(TBankItemEditorArgs &args);
// The read-only window of a booked item, for the windows that show one (finance slot).
void RegisterBankItemEditor();
