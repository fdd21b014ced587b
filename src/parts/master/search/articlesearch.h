#pragma once
// The part search ("Part search"): the chooser of parts for every window that takes a
// part, and, opened from the main menu or F12, the information window on parts and
// their stock. Each search is one call of stock.get_article_list with the filter
// document the criteria build (parts/core/articlelistrequest.h).

#include "controls/zform.h"

#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TDataSet;
class TZButton;
class TZEdit;
class TZRpcClientDBDataset;
class TArticleDataPage;
class TZcxGridDBTableView;
struct TArticleSearchCriteria;

// ChooseArticle's arguments by name; the comments give what each one does.
struct TChooseArticleArgs
{
    QWidget *owner = nullptr;
    // A number, a blank and a name are split into the two edits (unless the name is
    // given or the criteria are fixed); nameSearch puts a lone text into the name edit.
    QString searchText, nameText;
    // A given part: the opening search asks for it alone, and quick return is off.
    int partId = 0;
    int partGroupId = 0;
    QString partGroupCode;
    // Out: the chosen part.
    QString outNumber, outName;
    // In: the default supplier (outside unique-site-supplier mode); out: the row's supplier.
    int supplierId = 0;
    // In: the part menu box is shown when >= 0 and checked when >= 1; out: the row's menu.
    int partMenuId = -1;
    int buyerId = 0;
    bool replacements = false, synonyms = false, barcode = false;
    // New and Modify shown.
    bool editable = false;
    double purchasePrice = 0;
    bool brandMayChange = false;
    bool quickReturn = false;
    bool stockData = false;
    bool allStoredStates = false;
    bool raisedPrice = false;
    bool criteriaFixed = false;
    int fixedDefaultSupplier = 0;
    // >= 0: the index of the stored choice ("Igen", "Nem", "Mind"), then fixed.
    int storedChoice = -1;
    bool needNoChangeParts = false, needChangeParts = false;
    bool nameSearch = false;
    bool changeGroupCheck = false;
    QString vehicleTypeCode;
};

class Tarticle_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tarticle_search_frm(bool infoMode, QWidget *owner = nullptr);
    ~Tarticle_search_frm() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    TArticleDataPage *TabSheet2 = nullptr;
    QWidget *p_criteria = nullptr;
    TZEdit *Esearchcode = nullptr;
    QLineEdit *e_searchname = nullptr, *e_e_number = nullptr, *e_cartype = nullptr;
    QLineEdit *ce_defsup = nullptr, *ce_buyer = nullptr;
    QComboBox *dbc_artgroup_search = nullptr, *dbc_booking_group_search = nullptr;
    // The brand whose part groups the search keeps to (shown where the main window shows
    // its brand; changed only when the caller allows it and the user may).
    QComboBox *dbc_brand = nullptr;
    QLabel *l_brand = nullptr;
    QCheckBox *cb_permanent = nullptr, *cb_replacement = nullptr, *cb_synonim = nullptr, *cb_barcode = nullptr,
              *cb_cuspartnumber = nullptr, *cb_by_part = nullptr, *chk_artmenu = nullptr, *chk_akc_ar = nullptr,
              *chk_discountprice = nullptr, *cb_store = nullptr, *chk_sell_price_1 = nullptr;
    // The photos of the current part below the list (with attachments switched on).
    QCheckBox *cb_foto = nullptr;
    QWidget *p_attachment = nullptr;
    class Tattachment_frame_frm *attachment_frame = nullptr;
    QRadioButton *rg_stored[3] = {nullptr, nullptr, nullptr};
    TZcxGridDBTableView *dbgrid3 = nullptr;
    TZButton *btn_search = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *B_new_rec = nullptr,
             *b_mod_rec = nullptr, *btn_osszevon = nullptr, *btn_lastfinish = nullptr, *b_lost_sale = nullptr,
             *b_delete_crit = nullptr, *btn_set_defsup = nullptr, *b_print = nullptr, *b_xls = nullptr,
             *b_help = nullptr, *btn_details = nullptr, *b_sscsave = nullptr, *b_sscload = nullptr,
             *b_defsup = nullptr, *b_buyer = nullptr;

    TZRpcClientDBDataset *Q_art() const { return m_art.get(); }

    // Applies the opening arguments; false when the window must not be shown (the
    // default supplier is unknown).
    bool PrepareChoose(TChooseArticleArgs &args);
    // The opening search with quick return; true when a single hit is returned at once.
    bool OpeningSearch(const TChooseArticleArgs &args);
    void PrepareInfo(const QString &partNumber, bool canEdit);

    void search_reset();
    // Runs the search; false when the user abandoned an unrestricted one.
    bool ReFresh(bool opening = false);
    void btn_searchClick();
    void b_okClick();
    void Q_artAfterScroll();
    // The photo panel follows the current row: as high as its photos need, or closed.
    void showPartPhotos();
    void clear_search_crit();
    void btn_lastfinishClick();
    void B_new_recClick();
    void b_mod_recClick();
    void btn_set_defsupClick();
    // The chosen brand, else the session's.
    int ChosenBrandId() const;
    void dbc_brandsCloseUp();
    // The supplier and buyer criteria through their choosers.
    void ce_defsupButtonClick();
    void ce_buyerButtonClick();
    // Saved criteria sets of the window: saving the criteria, choosing and loading a set,
    // and the user's default set.
    void Save_Search_Crit();
    void b_sscloadClick();
    void search_default_crit();
    // The current row's details: its part menu, its part data or its supplier's data.
    void btn_detailsClick();
    // F8: the part number of a factory number, then Search.
    void searchByFactoryNumber();

    // The chosen part.
    int ChosenPartId() const { return m_partId; }
    int ChosenSupplierId() const { return m_supplierId; }
    int ChosenPartMenuId() const { return m_menuId; }
    QString ChosenNumber() const { return m_number; }
    QString ChosenName() const { return m_name; }
    bool Changed() const { return m_changed; }
    int DefaultSupplierId() const { return m_defSupplier; }

    // The style of a result row (31 price-list row, 34 replaced, 49 deleted, 157 long
    // unsupplied; 0 none), first rule first.
    int RowStyle(int position) const;

    // Closing keeps the window size and the grid layouts for the user.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TArticleSearchCriteria criteria() const;
    QString rowText(const char *field) const;
    double rowFloat(const char *field) const;
    void setDefaultSupplier(int id, const QString &name);
    void applyNewRule();
    void afterEditorReturn(int newPartId, const QString &number, const QString &name);
    void onScan(const QString &code);
    void writeAutomaticLostSale();
    void run(const std::function<void()> &work);
    void Load_Search_Crit(const class Tsscload_frm &set);

    std::unique_ptr<TZRpcClientDBDataset> m_art;
    std::unique_ptr<TDataSource> m_source;
    bool m_infoMode = false;
    bool m_canEdit = false;
    bool m_suppress = true;
    bool m_openingPending = false;
    bool m_openingFoundNothing = false;
    bool m_changed = false;
    bool m_uniqueSiteSupplier = false;
    bool m_changeGroupMode = false;
    bool m_changeGroupCheck = false;
    bool m_hospice = false;
    bool m_trackingOn = false;
    bool m_memoEnabled = false;
    int m_givenPartId = 0;
    int m_partId = 0, m_supplierId = 0, m_menuId = 0;
    QString m_number, m_name, m_replacement;
    int m_defSupplier = 0, m_buyerId = 0;
    int m_needChangePart = 0;
    int m_lastSupplyWarningDays = 0;
    double m_purchasePrice = 0;
    QString m_vehicleType;
    QString m_defaultSetGuid;
};

// Opens the part search in choose mode; the chosen part id, 0 when nothing was chosen
// (also without the right "part_inf" or "part_edit"). The outs of args are written.
int ChooseArticle(TChooseArticleArgs &args);

// The chooser behind a part edit: the edit's text searched, the chosen number (and
// name, into nameEdit or after the number) written back; the chosen part id.
struct TSearchIntoControlsArgs
{
    int partGroupId = 0;
    // In and out.
    int partId = 0, supplierId = 0, partMenuId = -1;
    int buyerId = 0;
    QLineEdit *edit = nullptr, *nameEdit = nullptr;
    bool replacements = false, synonyms = false, barcode = false, keepSelection = false, editable = false;
    double purchasePrice = 0;
    bool brandMayChange = false, quickReturn = false, stockData = false, allStoredStates = false,
         raisedPrice = false, keepText = false;
    int fixedDefaultSupplier = 0, storedChoice = -1;
    bool needNoChangeParts = false, needChangeParts = false, nameSearch = false, changeGroupCheck = false;
    QString vehicleTypeCode;
};
int SearchArticleIntoControls(TSearchIntoControlsArgs &args);
// SearchArticleIntoControls with the options of a plain part edit: every stored
// state, stock data, quick return, no New or Modify, no barcode.
int SearchArticleIntoEdit(QLineEdit *edit, int &partId, int &supplierId, int &partMenuId, int partGroupId = 0,
                          int buyerId = 0, bool replacements = false, bool synonyms = false,
                          bool keepSelection = false, bool brandMayChange = false, bool nameSearch = false);

// Opens the part search for information; true when a part was created, modified or
// merged.
bool ShowArticleInfoSearch(const QString &partNumber, bool canEdit, QWidget *owner = nullptr);
