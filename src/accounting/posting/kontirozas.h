#pragma once
// The posting window ("frmKontirozas"): one tray document of a kind on its own page — the
// head, the tray items as coloured panels and the posting rows of the document — where
// the accountant adds, modifies, deletes and reverses posting rows through the posting
// item editor. It drives the posting data module's queries and memory tables and works
// on the tray proper or on the temporary tray as its caller says.

#include "accounting/core/traypanelcolour.h"
#include "accounting/dialogs/kmsavedcriteria.h"
#include "accounting/posting/postingwindowapi.h"

#include <QDateTime>
#include <QDialog>
#include <QMap>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TZRpcClientDBQuery;
class TDataSet;
class TDataSource;
class TZDBGrid;
class TdmKontirozas;
class TOwnDocumentPage;
struct TPostingWindowRequest;

class TfrmKontirozas : public QDialog, public IPostingWindow
{
    Q_OBJECT
public:
    explicit TfrmKontirozas(QWidget *owner = nullptr);
    ~TfrmKontirozas() override;

    // One page of a tray kind.
    // Name, city, street, postcode, tax number, EU tax number, country.
    static constexpr int kPartyFieldCount = 7;
    struct TPage
    {
        QWidget *sheet = nullptr;
        QLabel *head = nullptr;
        QListWidget *items = nullptr;
        TZDBGrid *postings = nullptr;
        QCheckBox *showReversed = nullptr;
        QPushButton *newItem = nullptr, *remove = nullptr, *modify = nullptr, *reverse = nullptr,
                    *book = nullptr, *prePost = nullptr, *cancel = nullptr, *settle = nullptr,
                    *print = nullptr, *saveCriteria = nullptr, *loadCriteria = nullptr;
        // The invoice page's "Felírás után nyomtat" and "Könyvelési iktatószám"; null on the
        // other pages.
        QCheckBox *printAfterBooking = nullptr;
        QLineEdit *dbekonyvIktatoszam = nullptr;
        // The cash page's "Kézi bizonylat"; null on the other pages.
        QCheckBox *manualDocument = nullptr;
        // The invoice page's supplier (0) and customer (1) groups and its VAT date; null on
        // the other pages.
        QLineEdit *party[2][kPartyFieldCount] = {};
        QLineEdit *vatDate = nullptr;
        // The debit and credit sums under the grid in the two-column layout.
        QLabel *footer = nullptr;
    };

    // The page of the opening postings of one year.
    struct TOpeningPage
    {
        QWidget *sheet = nullptr;
        QLineEdit *ev = nullptr, *tart = nullptr, *kov = nullptr;
        TZDBGrid *DBGrid_nyit = nullptr;
        QCheckBox *chknyitostornois = nullptr;
        QPushButton *bt_uj = nullptr, *bt_del = nullptr, *bu_mod = nullptr, *bt_storno = nullptr,
                    *book = nullptr, *cancel = nullptr, *by_ujev = nullptr;
    };
    const TOpeningPage &OpeningPage() const { return m_opening; }
    // The opening postings of the year field, read again (on the row last chosen).
    void evExit();
    // The debit and the credit totals of the opening postings shown.
    void sum_opening_items();
    void bt_ujClick();
    void bu_modClick();
    void bt_delClick();
    void bt_stornoClick();
    void chknyitostornoisClick(bool checked);
    TZRpcClientDBQuery *qFkv_nyito() const { return m_qFkvNyito.get(); }

    // Loads the document of the request, shows the window modally and hands back the
    // changed and booked flags.
    bool ShowPosting(TPostingWindowRequest &request);
    // Loads the page of the current kind for the current document.
    void init_form();
    void show_kind_page(const QString &kind);
    const TPage *Page(const QString &kind) const;
    QTabWidget *Pages() const { return m_tabs; }
    // The page of the own miscellaneous documents.
    TOwnDocumentPage *OwnPage() const { return m_own; }
    // The colour the tray item panel of the row shows.
    TTrayPanelColour PanelColour(int row) const;

    QString DocKind, DocId, TrayItemId, CurrentTrayItemId;
    // The title kind and in/out type the titles list of Ctrl+J was last read for.
    QString TitleQueryKind, TitleQueryInOut;
    bool UseTempTray = false, ReadOnly = false, Changed = false, Booked = false;
    // The document's date falls in a closed period: its rows open to be looked at, without
    // the closing message each time.
    bool DocDateClosed = false;
    // The own document shown is a copy the caller has just made of another.
    bool OpenedAsCopy = false;
    QString ShowReversed;
    // While set, the posting grids of L and E paint the rows of the current tray item;
    // working in such a grid switches it off.
    bool HighlightTrayItem = true;
    // The invoice's book filing number as last loaded or written.
    QString BookFilingNo;
    // Writes a changed book filing number into the invoice's head.
    void dbekonyvIktatoszamExit();

    void bbtnUjTetelClick();
    void bbtnModositClick();
    void bbtnTorles_Click();
    void bbtnStornoz_Click();
    // "Feltétel mentése" / "Feltétel betöltés": the kind's posting grid layout as a saved
    // set of its own form id; loading without the window takes the user's default set.
    void SaveCriteria(const QString &kind);
    void LoadCriteria(const QString &kind, bool defaultSet = false);
    QString LoadedCriteriaName(const QString &kind) const { return m_criteria.value(kind).name; }
    void cbStornoClick(bool checked);
    void bbtnKonyvel_szlaClick();
    // "Kont. nyomtat": the document's posting list (at once on the printer when the invoice
    // page's "Felírás után nyomtat" is ticked).
    void printPostingList();
    bool postingListPrints() const;
    // "&Elő könyv.": the server proposes the current tray item's posting rows.
    void bbtnElokontszlaClick();
    void prePostCurrentItem();
    // Delete in the tray of a bank statement or a received miscellaneous document: the
    // current tray item leaves the tray.
    void deleteTrayItem();
    // Ctrl+J in the tray: the current tray item gets another accounting title.
    void changeItemTitle();
    // True when the date (null: the smallest posting date of the rows) is open.
    bool chk_closedate(bool show, QDateTime date);
    // True when every posting row of the invoice carries a VAT code, or the fixed title.
    bool tetel_ell();
    // The bookings of the document begun and not finished (0 also on a server error).
    int CHK_VAN_E_KONT(const QString &documentId);
    // Closing asks before withdrawing a begun booking and refuses while one remains.
    void done(int result) override;

protected:
    // The keys of the tray item lists and the posting grids.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:

    // IPostingWindow
    QWidget *Widget() override { return this; }
    void SetButtonEnabled(TPostingButton button, bool enabled) override;
    bool ButtonEnabled(TPostingButton button) const override;
    void SetButtonCaption(TPostingButton button, const QString &caption) override;
    void RepaintGrid(TPostingGrid grid) override;
    QString currentKind() const override { return DocKind; }
    QString documentId() const override { return DocId; }
    bool viewOnly() const override { return ReadOnly; }
    bool tmpTables() const override { return UseTempTray; }
    bool showPostingFlag() const override { return ReadOnly; }
    int postingYear() const override { return m_postingYear; }
    void setPostingYear(int year) override { m_postingYear = year; }
    bool postingsChanged() const override { return m_postingsChanged; }
    void setPostingsChanged(bool changed) override { m_postingsChanged = changed; }
    bool ChkSzamlaDimDisp() const override { return m_dimDisp; }
    void setChkSzamlaDimDisp(bool checked) override;
    QString documentNumber(const QString &kind) const override;
    QDate dbeTeljesites() const override;
    bool show_posting(const QString &kind, const QString &documentId, bool flag) override;
    // Shows or hides the settlement links of the document (or of the current item) and
    // reads them again.
    void kiegyClick() override;
    // Turns the document's recorded links into settlements on the server.
    void kiegyenlit();
    // Shows or hides the VAT summary of the document and reads it again (both stores).
    void cb_vatClick();
    // Shows, refreshes or closes the aggregated posting items by "Kontír összegző".
    void write_szlakontdisp();
    QCheckBox *cb_kiegy = nullptr, *cb_vat = nullptr, *cb_ossz = nullptr, *cbDimDisp = nullptr;
    // "FIGYELEM! Hiányos nem bedolgozott bizonylat!": the head came in incomplete.
    QLabel *label_error = nullptr;
    QTreeWidget *DBG_afa = nullptr;
    QTreeWidget *DBG_kapcsolok = nullptr;
    void VarInit() override;

private:
    QMap<QString, TKMLoadedCriteria> m_criteria;
    void buildPage(const QString &kind, int textId, const char *caption);
    void buildOpeningPage();
    TZRpcClientDBQuery *openingQuery();
    void bookOpening();
    // Shows the warning label by the head's completeness mark; true when shown.
    bool setWarningLabel();
    // The accounting flag "TK_2_columns": debit and credit accounts and amounts in columns
    // of their own, with their sums.
    void applyTwoColumnLayout();
    // The keys the line at the window's foot names, none where the window may not write.
    void showKeyHints();
    QLabel *m_hints = nullptr;
    void updateFooter();
    // The settlement links' or the VAT summary's box shown (127 pixels high) or hidden.
    void showPanelBox(QTreeWidget *panel, bool shown);
    // The reversal mark's column of the page, shown while reversed rows are.
    void showReversalColumn(const TPage &page);
    // The background of a posting row of the page, of an opening row.
    QColor postingRowColour(int row) const;
    QColor openingRowColour(int row) const;
    // The temporary tray's check of a received document, then the current item pre-posted.
    void checkReceivedDocument();
    // The temporary tray's warnings on a received invoice's dates.
    void warnReceivedInvoiceDates(TDataSet *head);
    // The invoice page's party groups and VAT date from its head.
    void fillInvoiceParties(const TPage &p, TDataSet *head);
    // The key the begun bookings are kept under: the year on the opening page.
    QString bookingKey() const;
    void fillItems();
    void paintPanels();
    void itemClicked(int row);
    // After a saved or changed posting row: the rows and counters read again, on the row
    // of the key (0: the current one).
    void reloadAfterChange(int kontId = 0);
    // The VAT summary read again after a changed row, where the kind has VAT rows.
    void vatAfterChange();
    bool checkRight() const;
    bool closingAllowed();
    void postingDeleteKey();
    QPushButton *buttonOf(TPostingButton button) const;

    TdmKontirozas *m_module = nullptr;
    QTabWidget *m_tabs = nullptr;
    TOwnDocumentPage *m_own = nullptr;
    QMap<QString, TPage> m_pages;
    std::unique_ptr<TDataSource> m_postingSource;
    std::unique_ptr<TZRpcClientDBQuery> m_links, m_vat, m_qFkvNyito;
    std::unique_ptr<TDataSource> m_openingSource;
    // The titles Ctrl+J chooses from, kept open while the kind and in/out type stay.
    std::unique_ptr<TZRpcClientDBQuery> m_titles;
    std::unique_ptr<TDataSource> m_titlesSource;
    TOpeningPage m_opening;
    int m_postingYear = 0;
    bool m_postingsChanged = false, m_dimDisp = false, m_filling = false;
    // The server refused the lines it was asked to propose last.
    bool m_proposalRefused = false;
};

// The message of a booking result code (0: none) with the failing account.
QString BookingResultText(int code, const QString &account);

// A new session reads the boxes from the user's profile again.
void ForgetPostingWindowSessionState();

// Adds to a posting grid the columns of the turnover row's dimensions that the page of the
// document kind (S, L, P, B, E, V) shows after its own: the row's id, the names of
// PostingRowNamesSql, the symbols, the chassis, the poster, the posting day and the kind's
// order, currency, project and site columns.
void AddPostingDimensionColumns(TZDBGrid *grid, const QString &kind);

// Fills the posting window's slots and the launcher's "ShowPosting" opener.
void RegisterPostingWindow();
