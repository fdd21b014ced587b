#pragma once
// The customer account window ("Folyószámla lekérdezés és karbantartás", `TujfolyszForm`):
// the items of the customer and supplier accounts with the links that settled them,
// found by partner, dates and amounts; from the focused row the user settles, removes a
// link, views the source document or, in choose mode, hands the rows back to the caller.

#include "controls/zform.h"
#include "finance/core/accountquery.h"
#include "finance/core/accountrows.h"

#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZMemTable;
class Tsscload_frm;

// How the window was opened.
struct TAccountWindowMode
{
    // Rows may be settled, unlinked and chosen.
    bool maintenance = true;
    // A double click or Ctrl+Enter closes the window with OK.
    bool choose = false;
    bool bankExport = false;
    bool multiSelect = true;
};

class TujfolyszForm : public TZForm
{
    Q_OBJECT
public:
    explicit TujfolyszForm(QWidget *owner, const TAccountWindowMode &mode);
    ~TujfolyszForm() override;

    QComboBox *RG_tipus = nullptr, *RG_tk = nullptr, *RG_kif = nullptr, *RG_cash = nullptr,
              *RG_payable = nullptr;
    TZComboEdit *e_partner = nullptr;
    QPlainTextEdit *m_cim = nullptr;
    QCheckBox *cb_tobb = nullptr, *cb_cegcsop = nullptr, *cb_partnercsop = nullptr, *cb_mainap = nullptr,
              *cb_dev = nullptr, *cb_sajat = nullptr, *cb_kiegy_nem = nullptr;
    TZDBCheckComboBox *dbc_partners = nullptr, *dbc_custype = nullptr, *dbc_prefix = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr, *vdatig = nullptr, *fiztol = nullptr, *fizig = nullptr;
    QLineEdit *e_szszs = nullptr, *e_rendsz = nullptr, *e_karsz = nullptr, *mennytol = nullptr,
              *mennyig = nullptr, *e_biz_osszeg = nullptr, *e_kijelolt = nullptr, *e_kijelolt_dev = nullptr;
    QPushButton *keresBtn = nullptr, *kiegyBtn = nullptr, *kapcstorlBtn = nullptr, *bizmegtBtn = nullptr,
                *tablazatBtn = nullptr, *rendezBtn = nullptr, *okBtn = nullptr, *kilepBtn = nullptr,
                *datBtn = nullptr, *fizBtn = nullptr, *ujVegyesBtn = nullptr, *kiegyVegyesBtn = nullptr,
                *feltetelSaveBtn = nullptr, *feltetelLoadBtn = nullptr, *ujrakuldBtn = nullptr,
                *kifizethetoBtn = nullptr, *korosodasBtn = nullptr;
    // The reconciliation with the ledger: the mode's switch and commands, its grid and
    // the balances of the selection.
    QCheckBox *chk_booking = nullptr, *cb_booking_diff = nullptr;
    QPushButton *bookingBtn = nullptr, *partnerSumBtn = nullptr, *deleteOpeningsBtn = nullptr;
    QWidget *gb_balances = nullptr;
    QLineEdit *e_m_cus = nullptr, *e_m_sup = nullptr, *e_b_cus = nullptr, *e_b_sup = nullptr;
    TZcxGridDBBandedTableView *gridBooking = nullptr;
    // The account letters: the reconciliation notice and the payment reminder.
    QPushButton *egyeztBtn = nullptr, *felszBtn = nullptr, *kamatBtn = nullptr, *listaBtn = nullptr,
                *excelBtn = nullptr;
    // The compensation letter recorded or generated beside this window.
    // "Kompenzálás készítés": the drop-down of the compensation letters.
    QPushButton *compMenuBtn = nullptr;
    QMenu *compMenu = nullptr;
    QAction *compRecordAct = nullptr, *compGenerateAct = nullptr, *compSearchAct = nullptr;
    // "Elk. felszólítások" (the reminders sent about the partner or the focused document) and
    // "Számla kézbesítés" (the delivery of the focused invoice, with the exchange interface).
    QPushButton *sentRemindersBtn = nullptr, *deliveryBtn = nullptr;
    TZcxGridDBBandedTableView *grid = nullptr;

    TZRpcClientDBDataset *q_tetelsor() const { return m_rows.get(); }
    TZRpcClientDBDataset *q_customers() const { return m_customers.get(); }
    const TAccountWindowMode &Mode() const { return m_mode; }
    // The document of the last query and its subtitle.
    QVariant Params() const { return m_params; }
    QString Subtitle() const { return m_subtitle; }
    int CustomerId() const { return m_customerId; }
    // The chosen partner's insurer mark: the code of customer type 60 when the partner (or
    // the one partner group chosen) is of that type, else 0. The account list reads it.
    int InsurerCustomerTypeCode() const { return m_insurer; }
    // A search or a refresh is under way (its server call lets other events run).
    bool Busy() const { return m_busy || m_searching; }
    // Loads a partner into the partner controls (the caller's customer).
    void SetCustomer(int customerId);
    TAccountQueryCriteria Criteria() const;
    // The search button: the rights, the question without a partner, then the refresh.
    void keresClick();
    // Reads the list again, keeping the focused row where it can.
    bool frissit();
    // The selected rows (the focused one without a selection) as choice objects.
    QVariantList ChosenRows() const;
    // The same rows as positions of `q_tetelsor`, in the grid's order of its selection.
    QList<int> ChosenPositions() const;
    // Bank-export mode: "OK" (or a double click) hands the selection to the transfer batch
    // this window lives in, then the list is read again.
    std::function<void()> OnBankExportOk;
    // The focused row's marks for the command rules.
    TAccountRowMarks FocusedMarks() const;
    void kiegyClick();
    // Writes the chosen rows into the compensation letter open beside this window.
    void compWrite();
    void torolKiegy();
    void bizMegtekint();
    // Settles the focused document row with a new balancing miscellaneous document.
    void kiegyVegyes();
    // Sends the focused row's document to the synchronisation again (support role only).
    void ujrakuld();
    // The saved criteria of the window (form 601): stored without the dates, their presets
    // computed again when a set is applied; a set is applied without a search.
    void feltetelSave();
    void LoadSearchCrit(Tsscload_frm &set);
    // The query document and subtitle from the criteria as they stand.
    void rebuildQuery();
    bool BookingMode() const;
    // The balances of the reconciliation grid's selection; the deletion of ledger opening
    // items needs all four at zero.
    void b_compare_ballances();
    void deleteOpenings();
    // The reconciliation's detail: one partner's items from..to, reconciled.
    void ShowPartnerForReconciliation(const QString &customerGuid, const QDate &from, const QDate &to);
    // "Folyósz. egyeztetés" and "Fizetési felszólítás".
    void egyeztClick();
    void felszClick();
    // "Késedelmi kamat": the late-payment interest of the chosen partner.
    void kamatClick();
    // "Elk. felszólítások": the sent reminders of the focused row's document, or of the
    // partner alone while no list is shown.
    void sentRemindersClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing keeps the user's layouts of both grids.
    void done(int result) override;

private:
    void buildGrid();
    void buildBookingGrid();
    void torol();
    void kindChanged();
    void devChanged();
    void partnerSearch();
    void severalPartnersToggled();
    void rowChanged();
    void kijeloltSzamol();
    void setFilters();
    void resetSorting();
    void referenceDateLeft();
    bool checkAllRight();
    bool checkModRight();
    bool locateBy(const QString &field, const QString &value);
    QString focusedText(const char *field) const;
    void chooseAndClose();
    void bankExportOk();
    void groupedSelection();
    void bookingModeChanged();
    void setBookingFilter();
    // The insurer mark of the chosen partner, or of a partner group when one is given.
    void computeInsurer(int groupId = 0);

    TAccountWindowMode m_mode;
    // The grid layout of the last applied set, applied by the next refresh.
    std::unique_ptr<TZMemTable> m_savedLayout;
    bool m_loadingCriteria = false;
    std::unique_ptr<TZRpcClientDBDataset> m_rows, m_customers;
    std::unique_ptr<TDataSource> m_rowSource, m_customerSource;
    TZcxGrid *m_grid = nullptr, *m_bookingGrid = nullptr;
    QWidget *m_otherFilters = nullptr;
    QLabel *m_partnersLabel = nullptr;
    QVariant m_params;
    QString m_subtitle, m_customerGuid, m_taxNumber, m_partnerText;
    int m_customerId = 0, m_rowCustomerId = 0, m_datePreset = 0, m_deadlinePreset = 0, m_insurer = 0;
    bool m_busy = false, m_searching = false;
};

// The general opener: true when rows were chosen (appended to `selection`).
bool OpenCustomerAccountWindow(QWidget *owner, const QString &partnerText, const QDate &fromDate,
                               QVariantList *selection, bool modal, int debitCreditIndex, int accountKindIndex,
                               bool multiSelect, bool chooseMode, int customerId, bool bankExport = false);
// The window in bank-export mode inside `host` (its layout takes it): no partner, no
// dates, supplier and credit items, several rows selectable; not shown yet.
TujfolyszForm *EmbedCustomerAccountWindow(QWidget *host);
// The main menu's entry and the partner's accounts.
void ShowCustomerAccountsFor(QWidget *owner, const QString &partnerText, int customerId, int accountKindIndex);
// One customer's items read-only; with an up-to date the items up to that day.
void ShowCustomerAccountOfCustomer(QWidget *owner, int customerId, const QDate &upTo);
// The due list's ageing (see TFinanceServices::ShowDueItemsAgeing).
void ShowDueItemsAgeingFor(QWidget *owner, int side, const QDate &referenceDate, const QDate &deadlineFrom,
                           const QDate &deadlineTo);
void RegisterCustomerAccounts();
