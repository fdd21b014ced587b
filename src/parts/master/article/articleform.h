#pragma once
// The part window ("Part"): the list of parts by criteria and the editor of one part,
// where parts are created (at once, on New), changed under a record lock, deleted and
// restored. Other windows open it as a chooser or straight into the editor.

#include "controls/zform.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPlainTextEdit;
class QTabWidget;
class TDataSource;
class TArticleSearchDataPage;
class TRecordLock;
class TZButton;
class TZDBCheckComboBox;
class TZDateEdit;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBDataset;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TArticleRecord;
struct TPartListQuery;

struct TArticleWindowArgs
{
    QWidget *owner = nullptr;
    // Criteria presets.
    QString number, name;
    // A user statistical code (taken when the code list of statCodeTypeId is open), the
    // Euro code and the special search value.
    QString statCode, euroCode, searchValue;
    int statCodeTypeId = 0;
    // The replacement code; -1: none.
    int replacementId = -1;
    int searchTypeId = 0;
    // The caller's list of invoice part numbers, shown on the search-data page in place
    // of the window's own.
    TZRpcClientDBDataset *invoicePartNumbers = nullptr;
    // > 0: the list is this part alone (a chooser returns it unshown), or the editor
    // opens it.
    int partId = 0;
    int partGroupId = 0;
    // Caption text id (0: "Part").
    int captionTextId = 0;
    bool allowNew = false, allowModify = false;
    // Straight into the editor: a new part (allowNew) or the given part to modify; the
    // window returns after one save or cancel.
    bool editMode = false;
    double purchasePrice = 0;
    int supplierId = 0;
    // Out: the chosen or edited part's number and name.
    QString outNumber, outName;
};

class TZMemo;
class TZComboEdit;

class Tarticle_frm : public TZForm
{
    Q_OBJECT
public:
    Tarticle_frm(const TArticleWindowArgs &args, bool chooser, QWidget *owner = nullptr);
    ~Tarticle_frm() override;

    // List page.
    QTabWidget *pg_main = nullptr;
    QWidget *ts_artsearch = nullptr, *ts_art_data = nullptr;
    TZEdit *Esearchcode = nullptr;
    QLineEdit *e_searchname = nullptr;
    // Part, booking and margin groups and brands: each checks any number of rows.
    TZDBCheckComboBox *dcb_ag_search = nullptr, *dcb_agbook_search = nullptr, *dbc_margin_search = nullptr,
                      *dbc_brands = nullptr;
    QLabel *l_brands = nullptr, *l_moddate = nullptr;
    QLineEdit *e_eurocode_search = nullptr, *e_pseudosearch = nullptr, *e_searchvalue_search = nullptr;
    // The KSH criterion of a KSH type (shown with the system flag use_KSH).
    QLineEdit *ce_kshnumber_search = nullptr;
    QComboBox *dcb_kshtype_search = nullptr, *dcb_repl_search = nullptr, *dcb_searchtype_search = nullptr;
    // The default supplier criterion: typed text clears it, leaving with text opens the chooser.
    QLineEdit *ce_def_suppl_search = nullptr;
    TZButton *b_def_suppl_search = nullptr, *b_kshnumber_search = nullptr;
    TZButton *b_print = nullptr, *b_xls = nullptr, *b_sscsave = nullptr, *b_sscload = nullptr;
    QCheckBox *chk_deleted = nullptr, *chk_byitem = nullptr, *chk_permanent_search = nullptr;
    QCheckBox *chk_eurocode = nullptr, *chk_price_bl_search = nullptr, *chk_errorlist = nullptr,
              *chk_reply_too = nullptr, *chk_free_yes = nullptr, *chk_free_not = nullptr, *chk_minmax_yes = nullptr,
              *chk_minmax_not = nullptr, *chk_barcode_yes = nullptr, *chk_barcode_not = nullptr,
              *chk_qiro_code = nullptr;
    QWidget *gb_free = nullptr, *gb_minmax = nullptr, *gb_barcode = nullptr;
    // "Igen", "Nem", "Mind" of the price import block.
    QRadioButton *rb_price_bl_yes = nullptr, *rb_price_bl_no = nullptr, *rb_price_bl_all = nullptr;
    TZDateEdit *de_credate_search = nullptr, *de_credate_search_to = nullptr, *de_last_mod_date_search = nullptr,
               *de_last_mod_date_search_to = nullptr;
    QLineEdit *e_cre_usr_search = nullptr, *e_mod_usr_search = nullptr;
    QComboBox *cdb_cre_site = nullptr, *dbc_mod_site = nullptr;
    // The chosen list columns in their order, and "Define" that chooses them.
    QListWidget *ListBox1 = nullptr;
    TZButton *btn_fields = nullptr, *b_changes = nullptr;
    // Merge, the last number of the row's replacement chain, and the barcode labels of the selected rows.
    TZButton *b_concatenate = nullptr, *btn_lastfinish = nullptr, *b_print_barcode = nullptr;
    TZDualListDialog *DualListDialog1 = nullptr;
    // The number and name changes shown in place of the list.
    TZcxGridDBTableView *grid_changes = nullptr;
    // User statistical codes: the type, its chosen codes or a typed code ("Kézi statkód"),
    // and parts with a competitor code.
    QComboBox *dcb_statcodetype_search = nullptr;
    TZDBCheckComboBox *dbc_statcode = nullptr;
    QLineEdit *e_statcode = nullptr;
    QCheckBox *chk_hand_statcode = nullptr, *chk_pdp = nullptr;
    // "Elfekvő státus töröl" of the multi-part menu, offered while the slow-moving type is
    // the search's type.
    QAction *a_clear_hospice = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    TZButton *btn_search = nullptr, *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr,
             *b_ok = nullptr, *b_close = nullptr, *b_send = nullptr, *b_multifunc = nullptr, *b_log = nullptr;
    QCheckBox *chk_all = nullptr;
    // Editor page, base data.
    TZEdit *Ecode = nullptr;
    QLineEdit *Ename = nullptr, *e_barcode = nullptr, *e_defsup = nullptr, *ce_ksh = nullptr, *ce_sellprice = nullptr,
              *ce_storeprice = nullptr;
    TZButton *b_defsup = nullptr, *b_ksh = nullptr, *b_sellprice = nullptr, *rb_date_choi = nullptr;
    QComboBox *Dcb_artgroup = nullptr, *dcb_booking_group = nullptr, *dcb_tax = nullptr, *dcb_store_unit = nullptr,
              *dcb_purchase_unit = nullptr, *dcb_package_unit = nullptr;
    // Each conversion shows one row, as a multiplier or as a divider of the stock unit,
    // and "<->" switches between them.
    QWidget *p_purchase_multiply = nullptr, *p_purchase_divider = nullptr, *p_package_multiply = nullptr,
            *p_package_divider = nullptr;
    QLabel *l_purchase_mult = nullptr, *l_purchase_div = nullptr, *l_package_mult = nullptr, *l_package_div = nullptr;
    TZButton *b_purchase_swap = nullptr, *b_package_swap = nullptr;
    QDoubleSpinBox *e_purchase_mult = nullptr, *e_purchase_div = nullptr, *e_package_mult = nullptr,
                   *e_package_div = nullptr, *e_min_order = nullptr, *e_net_weight = nullptr;
    QCheckBox *chk_permanent = nullptr, *chk_price_import_blocked = nullptr;
    QComboBox *dbc_margin = nullptr;
    QDoubleSpinBox *ce_max_supl_price = nullptr;
    // The part group's margin, shown beside the part's own.
    QLineEdit *e_group_margin = nullptr;
    QLabel *l_alt_units = nullptr;
    // The manufacturer data of a manufacturer part group: Euro code and return price.
    QGroupBox *gb_ford = nullptr;
    QLineEdit *e_ford_eurocode = nullptr;
    QDoubleSpinBox *ce_ford_return_price = nullptr;
    // The stock price's label (red for a flagged price); who made and last changed the
    // part, and its free and total stock.
    QLabel *l_storeprice = nullptr, *l_stamps = nullptr;
    // "Sprintbe NEM elküldendő".
    QCheckBox *chk_sprint_order = nullptr;
    TZMemo *m_memo = nullptr, *m_hospice_memo = nullptr;
    TZButton *b_memo = nullptr, *b_hospice_memo = nullptr, *b_barcode_gen = nullptr;
    // The manufacturer's pseudo part the part is linked to: its number with its chooser,
    // its name and its unit.
    TZComboEdit *ce_pseudocode = nullptr;
    QLineEdit *e_pseudo_name = nullptr, *e_pseudo_unit = nullptr;
    QWidget *p_pseudo = nullptr;
    int m_pseudoPartId = 0;
    bool m_choosingPseudo = false;
    bool m_choosingSupplier = false;
    void choosePseudoPart();
    // The replacement code with the part's number history, and the part's attachments.
    QWidget *ts_replacement = nullptr, *ts_attachment = nullptr;
    QComboBox *dbc_replacement = nullptr;
    TZcxGridDBTableView *dbg_replace_history = nullptr;
    class Tattachment_frame_frm *attachment_frame = nullptr;
    TZButton *b_save = nullptr, *b_cancel = nullptr, *b_modify_record = nullptr, *b_minmax = nullptr;
    // The list's previous and next part, from the editor page.
    TZButton *b_prev_record = nullptr, *b_next_record = nullptr;
    // The stock list and the stock movements of the current part, on the list and in the
    // editor; the supplier part data and the buyer part numbers of the edited part.
    TZButton *b_store = nullptr, *b_storemove = nullptr, *b_store_data = nullptr, *b_storemove_data = nullptr,
             *b_supplier_data = nullptr, *b_buyer_numbers = nullptr;
    QTabWidget *pg_art_data = nullptr;
    QWidget *ts_base_data = nullptr;
    TArticleSearchDataPage *ts_search_data = nullptr;

    TZRpcClientDBQuery *Q_art() const { return m_list.get(); }
    int CurrentPartId() const { return m_partId; }
    bool NewMode() const { return m_new; }
    bool ModifyMode() const { return m_modify; }
    bool CreatedThisSession() const { return m_created; }

    // Runs the list search; false when the user abandoned an unrestricted one.
    bool ReFresh();
    // Saved criteria sets of the part list; the user's default set when opened from the menu.
    void Save_Search_Crit();
    void b_sscloadClick();
    void LoadDefaultCriteria();
    void btn_searchClick();
    void B_new_recClick();
    void b_mod_recClick();
    // The part's minimum and maximum stock at the own site.
    void b_minmaxClick();
    // editorPage: the editor's number and name, else the list row's.
    void showStore(bool editorPage);
    void showStoreMoves(bool editorPage);
    void b_supplier_dataClick();
    void b_buyer_numbersClick();
    void b_del_recClick();
    void b_saveClick();
    // Ends an editing session without OK; false when the user chose to stay.
    bool cancell(bool ask);
    void Q_artAfterScroll();
    // Sends the part to the importer's parts portal when the installation sends parts.
    void send_artice(int partId);
    // The part group of the selected rows, chosen in the part group register.
    void changeSelectedPartGroup();
    // The selected parts lose their slow-moving status.
    void clearSelectedHospice();
    QList<int> SelectedPartIds() const;
    // The caller's supplier as the criterion; with numbers unique per site and supplier it
    // must be a part supplier (false, with a message, when not) and stays fixed.
    bool TakeCriteriaSupplier(int supplierId);
    // Opens the window as the routine does; false when it returns without showing.
    bool Open(TArticleWindowArgs &args);
    QString RowNumber() const { return m_rowNumber; }
    // The chosen list columns as chooser items, in list order.
    QList<int> ChosenColumns() const;
    void SetChosenColumns(const QList<int> &items);
    // "Define": the two-list dialog over the column items.
    void btn_fieldsClick();
    // The number and name changes since the change-date start, in place of the list.
    void b_changesClick();
    void b_concatenateClick();
    void btn_lastfinishClick();
    // The print dialog's subtitle: the loaded set and the criteria given.
    QString CriteriaDescription() const;
    bool ChangesShown() const;
    QString RowName() const { return m_rowName; }

    // The legend of the stock price drawn by estimate.
    TZButton *btn_style_help = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window's size is kept per user.
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Insert on the group or a unit list: the register as a chooser, its choice taken.
    void insertOnList(QComboBox *list);
    void buildListPage();
    void buildEditorPage();
    void criteriaChanged();
    // The search's statistical code type changed: its codes are listed afresh.
    void statcodeTypeChanged();
    void brandsChanged();
    void chooseSearchSupplier();
    void chooseSearchKsh();
    void showList();
    void applyListColumns(const TPartListQuery &q);
    void fillCheckList(TZDBCheckComboBox *box, std::unique_ptr<TZRpcClientDBQuery> &query,
                       std::unique_ptr<TDataSource> &source, const QString &sql, const char *key);
    void loadCriteriaSet(const class Tsscload_frm &set, const QString &guid, const QString &name);
    void enterEditor();
    // Ends the editing session and shows the list's part step rows away (-1 or 1).
    void moveRecord(int step);
    void showRecordButtons();
    void readRecord(int partId);
    TArticleRecord recordFromFields() const;
    bool verify();
    bool groupStored(int groupId) const;
    void applyGroupDefaults();
    void chooseDefaultSupplier();
    void chooseKsh();
    void b_sellpriceClick();
    void readSellPrice();
    // A higher maximum supplier price proposes the sale price of the margin.
    void proposeSellPrice();
    void setEditorEditable(bool on);
    // "<->" of a conversion: the shown row gives way to the other (its value 0 unless
    // the unit is the stock unit).
    void swapConversion(QComboBox *unit, QWidget *multiplyRow, QWidget *divideRow, QDoubleSpinBox *mult,
                        QDoubleSpinBox *div);
    void showConversionRows(QDoubleSpinBox *mult, QWidget *multiplyRow, QDoubleSpinBox *div, QWidget *divideRow);
    void stockUnitChanged();
    void endSession();
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBQuery> m_list, m_statcodes, m_groups, m_bookingGroups, m_margins, m_brands;
    std::unique_ptr<TDataSource> m_source, m_statcodesSource, m_groupsSource, m_bookingGroupsSource, m_marginsSource,
        m_brandsSource, m_changesSource;
    std::unique_ptr<TZRpcClientDBDataset> m_changes;
    // The grid layout of the loaded criteria set, applied after each search.
    std::unique_ptr<TZMemTable> m_layout;
    // The default supplier of the criteria; the loaded criteria set's guid and name.
    int m_critSupplierId = 0;
    QString m_setGuid, m_setName;
    int m_kshSearchTypeId = 0;
    std::unique_ptr<TRecordLock> m_lock;
    bool m_chooser = false;
    bool m_editMode = false;
    bool m_allowNew = false, m_allowModify = false;
    bool m_new = false, m_modify = false, m_created = false, m_changed = false, m_detailsChanged = false;
    int m_searchDataPartId = 0;
    bool m_suppress = true;
    bool m_uniqueSiteSupplier = false;
    int m_partId = 0, m_savedPartId = 0, m_loadedPartId = 0, m_loadedGroupId = 0, m_givenPartId = 0;
    int m_defSupplierId = 0, m_kshId = 0, m_groupMarginId = 0;
    // Flags of the record without a control of their own: written back as they were read.
    bool m_grouppedBarcode = false, m_needPrintBarcode = false;
    // The part group asks for upper-case names.
    bool m_nameUpperCase = false;
    // The default supplier came from the caller and may not change.
    bool m_supplierLocked = false;
    // The number the supplier part data window gave, while its checks run.
    QString m_supplierDataNumber;
    void showGroupMargin(int groupMarginId);
    // Another live part with exactly this number (with perSupplier only one of the same
    // default supplier on the own site), 0 when none.
    int otherPartWithNumber(const QString &number, bool perSupplier) const;
    double m_loadedMaxPrice = 0;
    bool m_closingAfterSave = false;
    QString m_rowNumber, m_rowName;
    double m_purchasePrice = 0, m_storePrice = 0;
    bool m_canViewPurchase = false;
    // The replacement page was shown in modify mode: its code is saved with the part.
    bool m_replacementVisited = false;
    int m_loadedReplacement = -1;
    std::unique_ptr<class TZRpcClientDBQuery> m_replaceHistory;
    std::unique_ptr<class TDataSource> m_replaceHistorySource;
    // Adopts the default supplier's price-list entry of the typed number, when the user
    // wants it; true when the window went on with the adopted part.
    bool adoptFromPriceList();
    void showBarcodeButton();
    void saveReplacement();
    int m_rowGroupId = 0;
    // The part's supply movements: with any, its stock unit (and a set purchase or
    // package unit) stays as it is.
    int m_supplyNo = 0;
    // The KSH type the installation marks as default (0: none), chosen when none is.
    int m_defKshTypeId = 0;
    void presetKshType();
};

// The supplier as the part shows it: the name (the known one, else the register's), then
// the postcode with the city and the address.
QString ArticleSupplierText(int supplierId, const QString &knownName = QString());
// Opens the part window modally; the chosen or edited part id, 0 when none (also
// without the right "part_inf" or "part_edit").
int ShowArticleWindow(TArticleWindowArgs &args);
// The part window of the main menu: the list, New, Modify and Delete with "part_edit".
void ShowArticleRegister(QWidget *owner = nullptr);
// The chooser behind a part edit (in and out: the part id and the edit's text): without
// keepText a chosen part's text is dropped first; the part with exactly the typed
// number is taken at once; else the part window chooses. The text becomes "number
// name", or empty when nothing was chosen.
int PickArticleIntoEdit(QWidget *owner, int &partId, QString &text, bool keepText = false, bool allowNew = false,
                        bool allowModify = false, int supplierId = 0);
