#pragma once
// The stock browser: the parts store's stock, current or frozen at a stock closing,
// summed at the levels the user picks in the field list and filtered by article, place,
// dead-stock and minimum/maximum criteria. From the menu it browses, prints and exports;
// as a chooser (OpenStoreListChooser, ChooseStoreItems) it returns the store row ids or
// article ids of the rows picked. The query itself is parts/core/stockquery.h.

#include "controls/zform.h"
#include "parts/core/stockquery.h"

#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZMemTable;
class Tsscload_frm;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// The chooser's presets, in the order of its callers' argument lists.
struct TStoreListChooserArgs
{
    QWidget *owner = nullptr;
    int ArtId = 0, ArtgroupId = 0, SiteId = 0, StockId = 0, WorkerId = 0, CustomerId = 0;
    // Bit sets: 1 "Store", 2 "Worker", 4 "Custoner"; 1 "Own", 2 "Foreign"; 1 "Available",
    // 2 "Not available"; 1 under minimum, 2 under service minimum, 4 upper maximum,
    // 8 "Van min-max"; 1 "Empty not", 2 "Only empty", 4 "Csak eladható".
    int PlaceTypes = 1, OwnerTypes = 3, AvailabilityTypes = 1, MinMaxFlags = 0, EmptyFlags = 1;
    bool EnableArtData = true, ReturnStoreIds = false, MultiSelect = false, ReturnArtIds = false;
    bool ReplacementToo = false, SynonymsToo = false, PermanentOnly = false, AutoSearch = false,
         ShowOk = true;
    bool InventoryLocatorFilter = false;
    QString ArtNumber, ArtName, Locator;
    // Lines of field-list indexes.
    QString FieldList;
    // Out: the chosen ids.
    QStringList Result;
    // In and out: "Teljes készlet".
    bool FullStock = false;
    bool ExcludeExchangeParts = false;
    QString StockFilter;
};

class Tstorelist_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tstorelist_frm(QWidget *owner = nullptr);
    ~Tstorelist_frm() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *ts_crit = nullptr, *ts_data = nullptr;

    QGroupBox *gb_artdata = nullptr, *gb_basedata = nullptr, *gb_special = nullptr, *gb_place = nullptr,
              *gb_owner = nullptr, *gb_placetype = nullptr, *gb_storetype = nullptr,
              *gb_hospice_other = nullptr, *gb_others = nullptr, *gb_minmax = nullptr, *gb_sums = nullptr,
              *gb_empty = nullptr, *gb_deadstock = nullptr;
    QLineEdit *e_artnumber = nullptr, *ce_artname = nullptr, *ce_ksh = nullptr, *e_statcode = nullptr,
              *e_statcode_2 = nullptr, *e_searchvalue = nullptr, *ce_inv_partnumber = nullptr,
              *e_inv_partname = nullptr, *e_locator = nullptr, *e_hospice_customer = nullptr,
              *deExportFileDir = nullptr, *e_export_filename = nullptr;
    TZComboEdit *ce_customer = nullptr;
    QToolButton *e_artnumberButton = nullptr, *ce_inv_partnumberButton = nullptr, *ce_kshButton = nullptr;
    TZDBCheckComboBox *dbc_artgroup = nullptr, *dbc_statcode = nullptr, *dbc_statcode_2 = nullptr,
                      *dcb_booking_group = nullptr, *dbc_stock = nullptr, *dbc_brands = nullptr,
                      *dbc_hospice = nullptr, *dbcSupplyMoveTypes = nullptr, *dbcSaleMoveTypes = nullptr;
    QComboBox *dbc_kshtype = nullptr, *dbc_statcodetype = nullptr, *dbc_statcodetype_2 = nullptr,
              *dbc_margin = nullptr, *dbc_searchtype = nullptr, *dbc_site = nullptr, *dbc_worker = nullptr,
              *dbc_closedate = nullptr;
    QLabel *l_site = nullptr, *l_brands = nullptr, *l_ksh = nullptr, *l_deExportFileDir = nullptr;
    QCheckBox *chk_hand_statcode = nullptr, *chk_hand_statcode_2 = nullptr, *Chk_replacement_too = nullptr,
              *chk_synonyms_too = nullptr, *chk_permanent = nullptr, *chk_not_permanent = nullptr,
              *chk_own = nullptr, *chk_foreign = nullptr, *chk_store = nullptr, *chk_worker = nullptr,
              *chk_customer = nullptr, *chk_sitemove_worker = nullptr, *chk_available = nullptr,
              *chk_not_available = nullptr, *chk_inventory_loc = nullptr, *chk_deprecated_hospice = nullptr,
              *chk_under_min = nullptr, *chk_under_service_min = nullptr, *chk_upper_max = nullptr,
              *chk_has_minmax = nullptr, *chk_min_value = nullptr, *ch_max_value = nullptr,
              *chk_quantity = nullptr, *chk_value = nullptr, *chk_reserved = nullptr,
              *chk_sellvalue = nullptr, *chk_freestore = nullptr, *chk_suplvalue = nullptr,
              *chk_empty_not = nullptr, *chk_only_empty = nullptr, *chk_only_free = nullptr,
              *cbLastSupply = nullptr, *cbLastSale = nullptr, *chk_search_by_part = nullptr,
              *chk_all = nullptr, *chk_full_store = nullptr;
    QRadioButton *chk_hospice = nullptr, *chk_only_hospice = nullptr, *chk_not_hospice = nullptr;
    TZDateEdit *deLastSupplyDate = nullptr, *deLastSaleDate = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr, *b_close = nullptr, *Searchbtn = nullptr, *b_delete_crit = nullptr,
                *b_close_log = nullptr, *b_sscload = nullptr;
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *dbgrid3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *btn_storemove = nullptr, *BitBtn3 = nullptr,
                *b_print = nullptr, *b_xls = nullptr, *b_old_changes = nullptr, *b_print_4 = nullptr,
                *b_set_statcode = nullptr, *btn_style_help = nullptr, *b_close_log_item = nullptr,
                *b_sscsave = nullptr;

    // State of the window.
    int preset_art_id = 0;
    int customer_id = 0;
    int ksh_id = 0;
    bool initialising = false;
    bool chooser_mode = false;
    bool auto_search = false;
    bool return_store_ids = false, return_art_ids = false;
    bool initial_full_stock = false;
    bool exclude_exchange_parts = false;
    QString stock_filter;
    // The user's default set of saved criteria, and the set loaded last (its key and name).
    QString default_ssc_guid, default_ssc_name, loaded_ssc_guid, loaded_ssc_name;
    bool service_invoice_partnumbers = false;
    // The field list's entries (positions in the translated list) in list order.
    QList<int> fields;
    // What the last search built.
    qiro::parts::TStockQuery last;

    TZRpcClientDBQuery *q_sum() const { return m_sum.get(); }
    // The translated field-list texts.
    QStringList FieldTexts() const { return m_fieldTexts; }

    // Applies the chooser's presets (steps 2 to 6 of opening as a chooser).
    void ApplyChooserArgs(const TStoreListChooserArgs &args);
    // The ids of the selected data rows (group rows skipped): store ids when asked and
    // present, else article ids.
    QStringList ChosenIds() const;
    // The criteria as the window shows them.
    qiro::parts::TStockQueryCriteria Criteria() const;
    // The print's subtitle.
    QString CriteriaDescription() const;

    bool refresh();
    void SearchbtnClick();
    void Button1Click(bool showDialog = true);
    void PageControl1Change();
    void b_set_statcodeClick();
    void btn_storemoveClick();
    void b_printClick();
    void b_xlsClick();
    void chk_allClick();
    void Checkchk();
    void minmaxchk();
    void get_site_stocks();
    void dbc_closedateKeyValueChanged();
    void chk_freestoreClick();
    void chk_under_minClick(QCheckBox *clicked);
    void cbLastClick(QCheckBox *box);
    // The move types of a dead-stock half, opened once with their default ticks.
    void loadMoveTypes(bool supply);
    // A changed brand: its article groups, its stock places and its name of the factory
    // group entry.
    void dbc_brandsKeyValueChanged();
    void statcode_init(int which);
    void showFields();
    // Saved criteria: save, load, the default set, restore, clear.
    void b_sscsaveClick();
    void b_sscloadClick();
    bool load_default_crit();
    void Load_Search_Crit(Tsscload_frm *form);
    void b_delete_critClick();

    // The part number the part information opens on: the typed number on the criteria
    // page, the current row's on the result page.
    QString PartInfoNumber() const;

protected:
    void done(int result) override;
    // The Delete key clears a single-key box (and the site's stock places follow).
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The main window's part-information key opens the part information on the typed
    // number, or on the number of the result's current row.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildCriteriaPage();
    void buildResultPage();
    void connectHandlers();
    void loadLists();
    void FormShow();
    QList<int> comboKeys(TZDBCheckComboBox *combo) const;
    void clearChecked(TZDBCheckComboBox *combo);
    void setupColumns();
    void fillStatcodes(int which);

    std::unique_ptr<TZRpcClientDBQuery> m_sum, m_types, m_workers, m_closedate, m_statcodes, m_statcodes2,
        m_plusTypes, m_minusTypes;
    std::unique_ptr<TDataSource> m_sumSource, m_typesSource, m_workersSource, m_closedateSource,
        m_statcodesSource, m_statcodes2Source, m_plusSource, m_minusSource;
    std::unique_ptr<TZMemTable> m_grid_widhts;
    QStringList m_fieldTexts;
    QString m_factoryCaption;
    // The invoice part number chosen with the picker (typing forgets it).
    QString m_invPartNumber;
    int m_hospiceTypeId = 0;
    bool m_shown = false;
    bool m_closing = false;
};

// The stock browser from the main menu.
void ShowStoreList(QWidget *owner);
// The stock browser as a chooser; true when at least one row was chosen.
bool OpenStoreListChooser(TStoreListChooserArgs &args);
// The chooser with empty places excluded and locked, no inventory-locator filter, no
// exchange-part filter and no stock filter.
bool ChooseStoreItems(TStoreListChooserArgs &args);
