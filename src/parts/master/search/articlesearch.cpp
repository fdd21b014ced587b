/*
 * Searches parts by the criteria on its first page, either to choose one for a caller or, in info
 * mode, to look parts up and maintain them. criteria() gathers the controls, ReFresh sends the
 * request and loads the rows into m_art, and Q_artAfterScroll copies the current row into the
 * members that buttons, data page and callers use. A changed criterion runs search_reset, which
 * closes the result; an enabled btn_search then marks it as stale. m_suppress silences these
 * reactions while code sets controls or moves through rows, so the code that sets it must clear it
 * and do the reset or row update itself.
 */
#include "parts/master/search/articlesearch.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custype.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsservices.h"
#include "parts/master/article/artabridgement.h"
#include "parts/master/article/articleform.h"
#include "parts/master/menus/artmenu.h"
#include "parts/master/search/articledatapage.h"
#include "parts/master/search/artothersearch.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/master/search/lostsaleitem.h"
#include "parts/common/partsquery.h"
#include "parts/core/articlelistrequest.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::masterdata;

namespace {

QString asText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

Tdata_mod *asData()
{
    return Tdata_mod::Instance();
}

// Without a data module a flag reads as off, so callers need no null test of their own.
bool asFlag(const char *code)
{
    Tdata_mod *dm = asData();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// A missing data module gives 0, the value callers treat as switched off: no scan prefix, no
// last-supply warning, no default supplier.
int asInt(const char *code)
{
    Tdata_mod *dm = asData();
    return dm ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

// The key is the item's data. The blank first row carries 0 and a combo without a current item
// also gives 0, so 0 means that this criterion does not restrict the search.
int comboKey(const QComboBox *c)
{
    return c->currentData().toInt();
}

// The query must deliver ID and DESCRIPTION. The blank row with key 0 goes in first, so index 0
// means no choice, and the resets with setCurrentIndex(0) rely on that. Rows are appended, so a
// combo that is filled again has to be cleared beforehand.
void fillCombo(QComboBox *c, const QString &sql)
{
    c->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(sql))
        c->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
}

} // namespace

// Builds the controls first, then applies the installation's settings, then connects the signals,
// then loads the user's layouts, and last puts the settings' column visibility over those layouts.
// The order matters: a layout loaded later would bring back columns the settings hide. Clearing
// m_suppress is the final step, after which changes to the controls count as the user's.
Tarticle_search_frm::Tarticle_search_frm(bool infoMode, QWidget *owner) : TZForm(owner), m_infoMode(infoMode)
{
    SetName(QStringLiteral("article_search_frm"));
    setWindowTitle(asText(0, "Cikk keresés"));
    m_art = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_art.get());

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, asText(1002002, "Article search"));
    TabSheet2 = new TArticleDataPage(PageControl1);
    ScrollPageContent(TabSheet2);
    PageControl1->addTab(TabSheet2, asText(1002003, "Article data"));

    p_criteria = new QWidget(TabSheet1);
    auto *crit = new QGridLayout(p_criteria);
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(p_criteria);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto check = [this](const char *name, int id, const char *caption) {
        auto *c = new QCheckBox(asText(id, caption), p_criteria);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto label = [this](int id, const char *caption, QWidget *buddy) {
        auto *l = new QLabel(asText(id, caption), p_criteria);
        l->setBuddy(buddy);
        return l;
    };
    Esearchcode = new TZEdit(p_criteria);
    Esearchcode->setObjectName(QStringLiteral("Esearchcode"));
    Esearchcode->SetCharCase2(TZEdit::ecUpperCase);
    e_searchname = edit("e_searchname");
    e_e_number = edit("e_e_number");
    e_cartype = edit("e_cartype");
    e_cartype->setReadOnly(true);
    ce_defsup = edit("ce_defsup");
    ce_buyer = edit("ce_buyer");
    ce_buyer->setReadOnly(true);
    // A partner's name: the criteria's other columns must not squeeze these below it.
    for (QLineEdit *e : {ce_defsup, ce_buyer})
        SetLeastFieldWidth(e, 16);
    dbc_artgroup_search = new QComboBox(p_criteria);
    dbc_artgroup_search->setObjectName(QStringLiteral("dbc_artgroup_search"));
    dbc_booking_group_search = new QComboBox(p_criteria);
    dbc_booking_group_search->setObjectName(QStringLiteral("dbc_booking_group_search"));
    crit->addWidget(label(1000389, "Cikkszám", Esearchcode), 0, 0);
    crit->addWidget(Esearchcode, 0, 1);
    crit->addWidget(label(1000154, "Megnevezés", e_searchname), 1, 0);
    crit->addWidget(e_searchname, 1, 1);
    crit->addWidget(label(1057001, "Gyári szám", e_e_number), 2, 0);
    crit->addWidget(e_e_number, 2, 1);
    crit->addWidget(label(1002104, "Cikkcsoport", dbc_artgroup_search), 3, 0);
    crit->addWidget(dbc_artgroup_search, 3, 1);
    crit->addWidget(label(1057002, "Könyvelési csoport", dbc_booking_group_search), 4, 0);
    crit->addWidget(dbc_booking_group_search, 4, 1);
    b_defsup = NamedButton<TZButton>(this, "b_defsup", 1057027, "...");
    b_buyer = NamedButton<TZButton>(this, "b_buyer", 1057027, "...");
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(ce_defsup, 1);
    supplierRow->addWidget(b_defsup);
    auto *buyerRow = new QHBoxLayout;
    buyerRow->addWidget(ce_buyer, 1);
    buyerRow->addWidget(b_buyer);
    crit->addWidget(label(1057003, "Alapért. szállító", ce_defsup), 0, 2);
    crit->addLayout(supplierRow, 0, 3);
    crit->addWidget(label(1057004, "Vevő", ce_buyer), 1, 2);
    crit->addLayout(buyerRow, 1, 3);
    dbc_brand = new QComboBox(p_criteria);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    l_brand = label(2102554, "Márka", dbc_brand);
    crit->addWidget(l_brand, 2, 2);
    crit->addWidget(dbc_brand, 2, 3);
    // The vehicle type field uses the same grid cells as the brand combo. PrepareChoose hides the
    // brand when it shows this field, so the two do not lie on top of each other.
    auto *carLabel = label(1004858, "car_series", e_cartype);
    crit->addWidget(carLabel, 2, 2);
    crit->addWidget(e_cartype, 2, 3);
    carLabel->setVisible(false);
    e_cartype->setVisible(false);
    connect(e_cartype, &QLineEdit::textChanged, carLabel, [carLabel, this] { carLabel->setVisible(e_cartype->isVisibleTo(this)); });

    cb_permanent = check("cb_permanent", 1057005, "Állandó");
    cb_replacement = check("cb_replacement", 1057006, "Cserekódokat is keres");
    cb_synonim = check("cb_synonim", 1057007, "Szinonímokat is keres");
    cb_barcode = check("cb_barcode", 1057008, "Vonalkód szerint");
    cb_cuspartnumber = check("cb_cuspartnumber", 1057009, "Vevő cikkszáma szerint keres");
    cb_by_part = check("cb_by_part", 1057010, "Résznév szerint");
    chk_artmenu = check("chk_artmenu", 1057011, "Cikk menü szerint is keres");
    chk_akc_ar = check("chk_akc_ar", 1011648, "Akciós ár");
    chk_discountprice = check("chk_discountprice", 1057012, "Kedv.ár");
    cb_store = check("cb_store", 1057013, "Készlet adatok is");
    chk_sell_price_1 = check("chk_sell_price_1", 1057014, "Eladás emelt áron");
    int r = 0;
    for (QCheckBox *c : {cb_store, cb_by_part, cb_barcode, cb_replacement, cb_synonim, cb_cuspartnumber})
        crit->addWidget(c, r++, 4);
    r = 0;
    cb_foto = new QCheckBox(QStringLiteral("Cikk fotó mellékletek megmutatása"), p_criteria);
    cb_foto->setObjectName(QStringLiteral("cb_foto"));
    for (QCheckBox *c : {cb_permanent, chk_artmenu, chk_akc_ar, chk_discountprice, chk_sell_price_1, cb_foto})
        crit->addWidget(c, r++, 5);
    auto *stored = new QHBoxLayout;
    stored->addWidget(new QLabel(asText(1057015, "Készletezett"), p_criteria));
    // The position is the meaning: 0 stored, 1 not stored, 2 both. criteria(), the saved sets
    // (value 23) and the callers' storedChoice use the same numbers, so the order of the three
    // buttons must stay as it is.
    const char *storedNames[3] = {"Igen", "Nem", "Mind"};
    const int storedIds[3] = {1003568, 1003567, 1057016};
    for (int i = 0; i < 3; ++i) {
        rg_stored[i] = new QRadioButton(asText(storedIds[i], storedNames[i]), p_criteria);
        rg_stored[i]->setObjectName(QStringLiteral("rg_stored_%1").arg(i));
        stored->addWidget(rg_stored[i]);
    }
    rg_stored[0]->setChecked(true);
    // Beside the criteria buttons of the fourth column, not under them.
    crit->addLayout(stored, 5, 0, 1, 3);

    btn_search = NamedButton<TZButton>(this, "btn_search", 1000038, "Search");
    b_delete_crit = NamedButton<TZButton>(this, "b_delete_crit", 1008404, "Feltétel &törlés");
    btn_set_defsup = NamedButton<TZButton>(this, "btn_set_defsup", 1002265, "Set def.sup.");
    b_sscsave = NamedButton<TZButton>(this, "b_sscsave", 1002285, "Feltetel mentese");
    b_sscload = NamedButton<TZButton>(this, "b_sscload", 1002286, "feltetelek");
    crit->addWidget(b_sscsave, 4, 3);
    crit->addWidget(b_sscload, 5, 3);
    crit->addWidget(btn_search, 3, 2);
    crit->addWidget(b_delete_crit, 4, 2);
    crit->addWidget(btn_set_defsup, 3, 3);

    dbgrid3 = new TZcxGridDBTableView(TabSheet1);
    dbgrid3->setObjectName(QStringLiteral("dbgrid3"));
    dbgrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    struct Col
    {
        const char *field;
        int id;
        const char *caption;
    };
    // Code here, in ReFresh, in RowStyle and in criteria() looks columns up by these field names
    // and uses the result without a null test. A field renamed or removed here has to be changed
    // there as well.
    const Col cols[] = {{"priority", 1005640, "Sorrend"},
                        {"artgroup_code", 1002104, "Cikkcsoport"},
                        {"ART_NUMBER", 1002048, "Cikkszám"},
                        {"ARTNAME", 1002049, "Megnevezés"},
                        {"LOCATOR", 1003358, "Location"},
                        {"SELLPRICE", 1002280, "Eladási ár"},
                        {"ACTION_PRICE", 1011648, "Akciós ár"},
                        {"DISCOUNT_PERCENT", 2204197, "Engedmény %"},
                        {"DISCOUNT_PRICE", 1011647, "Kedv.Br.ár"},
                        {"DISCOUNT_PERCENT_CUS", 2001519, "Engedmény %"},
                        {"ford_eurocode", 1002015, "Csere kód"},
                        {"ford_return_price", 1003960, "Csere felár"},
                        {"FREE_STORE", 1002246, "Szabad készlet"},
                        {"FULL_STORE", 1011283, "Teljes készlet"},
                        {"service_min", 1003618, "Service Minimum"},
                        {"unitname", 1002080, "Me.egység"},
                        {"othersite_store", 1011229, "Más telephelyek"},
                        {"hospice_q", 1012086, "Idegen elfekvő készletek"},
                        {"BUYER_ORDER", 1002248, "Vevői rendelés"},
                        {"SUPPLIER_ORDER", 1002249, "Szállítói rendelés"},
                        {"SUP_REF", 1001129, "Árlistból"},
                        {"REPLACEMENT", 1002053, "Last finish code"},
                        {"factory_statcode", 1012326, "Gyári cikkcsoport"},
                        {"margin_code", 1002245, "Árréscsoport kód"},
                        {"margin_name", 1000192, "Árréscsoport megnevezése"},
                        {"deleted", 1000267, "Törölt"},
                        {"lastsupplydate", 1011650, "Utolsó beszerzés"},
                        {"lastsaledate", 1003698, "Utolsó fogyás"},
                        {"min_order_quantity", 1002030, "Min.order q."},
                        {"REPLACEMENT_ID", 0, ""}};
    for (const Col &c : cols) {
        TZcxGridDBColumn *column = dbgrid3->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(c.id ? asText(c.id, c.caption) : QString::fromLatin1(c.field));
    }
    dbgrid3->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->ContentBold = true;
    // This column is no use to the reader of the grid, so it is hidden and not offered for
    // customization either. RowStyle takes the value from the dataset, not from the column.
    dbgrid3->ColumnByFieldName(QStringLiteral("REPLACEMENT_ID"))->SetVisible(false);
    dbgrid3->ColumnByFieldName(QStringLiteral("REPLACEMENT_ID"))->SetVisibleForCustomization(false);
    // The price columns follow their boxes at each search; the margin group and the
    // minimum order quantity are shown where the user's layout shows them.
    for (const char *f : {"ACTION_PRICE", "DISCOUNT_PERCENT", "DISCOUNT_PRICE", "DISCOUNT_PERCENT_CUS", "margin_code",
                          "margin_name", "min_order_quantity", "factory_statcode"})
        dbgrid3->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(false);
    dbgrid3->SetDataSource(m_source.get());
    // Painting works with grid rows, the data with dataset positions; a grid row without a record
    // gives a negative position and keeps its normal colours. A row style colours the whole row.
    // Style 28 marks just the FREE_STORE cell, and just in rows that have no style of their own,
    // so a deleted part keeps style 49 in that cell too.
    dbgrid3->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = dbgrid3->RowPosition(row);
        if (position < 0)
            return;
        const int style = RowStyle(position);
        if (style > 0)
            ApplyGridRowStyle(textColor, brushColor, style, selected, dbgrid3->hasFocus());
        TZcxGridDBColumn *col = dbgrid3->GetColumn(column);
        if (style == 0 && col && col->FieldName().compare(QLatin1String("FREE_STORE"), Qt::CaseInsensitive) == 0)
            ApplyGridRowStyle(textColor, brushColor, 28, selected, dbgrid3->hasFocus());
    };

    b_ok = NamedButton<TZButton>(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000142, "Kilép");
    B_new_rec = NamedButton<TZButton>(this, "B_new_rec", 1000032, "Új");
    b_mod_rec = NamedButton<TZButton>(this, "b_mod_rec", 1000046, "Módosít");
    btn_osszevon = NamedButton<TZButton>(this, "btn_osszevon", 1002267, "Összevonás");
    btn_lastfinish = NamedButton<TZButton>(this, "btn_lastfinish", 1002272, "Go to last finish");
    b_lost_sale = NamedButton<TZButton>(this, "b_lost_sale", 1000116, "Elveszett ügylet");
    b_print = NamedButton<TZButton>(this, "b_print", 1000070, "Print");
    b_xls = NamedButton<TZButton>(this, "b_xls", 1001140, "&XLS file");
    b_help = NamedButton<TZButton>(this, "b_help", 1057017, "?");
    btn_details = NamedButton<TZButton>(this, "btn_details", 1057032, "Részletek");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_details, B_new_rec, b_mod_rec, btn_osszevon, btn_lastfinish, b_lost_sale, b_print, b_xls,
                        b_help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);

    auto *page = new QVBoxLayout(TabSheet1);
    page->addWidget(p_criteria);
    page->addWidget(dbgrid3, 1);
    p_attachment = new QWidget(TabSheet1);
    p_attachment->setObjectName(QStringLiteral("p_attachment"));
    // The photo panel starts closed; showPartPhotos gives it a height when the current part has
    // photos and takes it back to 0 otherwise.
    p_attachment->setFixedHeight(0);
    page->addWidget(p_attachment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(980, 620);

    // Settings of the installation.
    m_uniqueSiteSupplier = asFlag("partnumber_unique_site_supplier");
    m_hospice = asFlag("hospice");
    m_memoEnabled = asFlag("article_memo_display_enabled");
    m_lastSupplyWarningDays = asInt("last_supply_warning_days");
    Tdata_mod *dm = asData();
    const int brand = dm ? dm->CurrentBrandId() : 0;
    // Read for the session's brand here and again for the chosen brand in dbc_brandsCloseUp. The
    // mode decides the priority and REPLACEMENT columns, style 34 in RowStyle and the change-group
    // question in b_okClick.
    m_changeGroupMode = dm && dm->GetSysParamFlag(QStringLiteral("change_group_enable"), brand);
    const bool storeMix = asFlag("store_mix");
    // Searching replacements too is offered, and preset, only with change groups or store_mix.
    // Other code tests isEnabled() before it sets this box, so that a saved set or a caller cannot
    // switch it on where the installation does not have it.
    cb_replacement->setEnabled(m_changeGroupMode || storeMix);
    cb_replacement->setChecked(m_changeGroupMode || storeMix);
    btn_lastfinish->setVisible(!storeMix && !m_changeGroupMode);
    // Without attachments attachment_frame is not created here. criteria() and showPartPhotos test
    // the pointer, so the photo count is neither asked for nor shown then.
    if (asFlag("attachment_enabled")) {
        attachment_frame = EmbedAttachmentFrame(p_attachment, TAttachmentOwner::Article, 0);
        cb_foto->setChecked(asFlag("show_part_foto"));
    } else {
        cb_foto->setVisible(false);
        cb_foto->setChecked(false);
    }
    // Switching photos on needs a new search, because the photo count is part of the request.
    // Switching them off also closes the panel at once instead of leaving the last part's photos
    // standing.
    connect(cb_foto, &QCheckBox::toggled, this, [this](bool on) {
        search_reset();
        if (!on)
            showPartPhotos();
    });
    cb_cuspartnumber->setVisible(asFlag("use_customer_partnumber"));
    // Both boxes make sense only with a buyer. They stay disabled until ce_buyerButtonClick or
    // PrepareChoose knows one.
    cb_cuspartnumber->setEnabled(false);
    chk_discountprice->setEnabled(false);
    m_trackingOn = dm && dm->IsArticleChangeTrackingEnabled();
    // Prefix and suffix are character codes. Scanning is connected only when a prefix is set and
    // use_barcode is on; the suffix is optional.
    if (asInt("barcode_prefix") != 0 && asFlag("use_barcode")) {
        SetScanPrefix(QString(QChar(asInt("barcode_prefix"))));
        if (asInt("barcode_suffix") != 0)
            SetScanPostfix(QString(QChar(asInt("barcode_suffix"))));
        OnScan = [this](QObject *, const QString &code) { run([this, code] { onScan(code); }); };
    }

    fillCombo(dbc_artgroup_search, QStringLiteral("select artgroup_id id, code || ' ' || description description "
                                                  "from artgroup where deleted is null order by 2"));
    // The brand list; the session's brand is chosen, and it shows where the main window
    // shows its brand.
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(dbc_brand, bd->GetSystemBrandsDS(0), "BRAND_ID", "BRAND");
        } catch (const Exception &) {
            // Without the list no brand is offered.
        }
    }
    {
        // A session brand that is not in the list falls back to the first row. When the list could
        // not be loaded the combo has no current item, its key reads as 0 and ChosenBrandId
        // answers with the session's brand.
        const int index = dbc_brand->findData(brand);
        dbc_brand->setCurrentIndex(index >= 0 ? index : 0);
    }
    const bool brandShown = qiro::masterdata::MainWindowShowsBrand();
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    // Locked by default. PrepareChoose unlocks it when the caller allows a change, the criteria
    // are not fixed and the user has the right.
    dbc_brand->setEnabled(false);
    fillCombo(dbc_booking_group_search,
              QStringLiteral("select artgroup_id id, code || ' ' || description description from "
                             "art_booking_group where deleted is null order by 2"));

    // Every change of a criterion makes the result stale.
    for (QLineEdit *e : {static_cast<QLineEdit *>(Esearchcode), e_searchname, e_e_number})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    // Blanks are taken out when the field is left, not while typing: "AB 12 3" becomes "AB123".
    // The typing itself has already made the result stale, so this change needs no further reset.
    connect(Esearchcode, &QLineEdit::editingFinished, this, [this] {
        if (Esearchcode->text().contains(u' ')) {
            m_suppress = true;
            Esearchcode->setText(Esearchcode->text().remove(u' '));
            m_suppress = false;
        }
    });
    // The supplier is looked up by itself once the installation's number of characters is
    // typed (the last one typed, not one deleted down to it).
    const auto typed = std::make_shared<qsizetype>(0);
    connect(ce_defsup, &QLineEdit::textEdited, this, [this, typed](const QString &text) {
        const qsizetype was = std::exchange(*typed, text.length());
        if (m_suppress)
            return;
        // The typed text no longer belongs to the supplier chosen before, so the id is dropped at
        // once. The search goes by the id; the text only serves the display and the lookup.
        m_defSupplier = 0;
        search_reset();
        if (TypedToAutoSearchLength(text, was))
            run([this] { ce_defsupButtonClick(); });
    });
    // Catches a supplier text that is left before the automatic lookup ran. A field that already
    // has an id, is empty or is read-only is left alone.
    connect(ce_defsup, &QLineEdit::editingFinished, this, [this] {
        if (!m_suppress && m_defSupplier <= 0 && !ce_defsup->text().trimmed().isEmpty() && !ce_defsup->isReadOnly())
            run([this] { ce_defsupButtonClick(); });
    });
    connect(b_defsup, &QPushButton::clicked, this, [this] { run([this] { ce_defsupButtonClick(); }); });
    connect(b_buyer, &QPushButton::clicked, this, [this] { run([this] { ce_buyerButtonClick(); }); });
    connect(dbc_brand, &QComboBox::activated, this, [this] { run([this] { dbc_brandsCloseUp(); }); });
    // Picking a group clears the default supplier. It does not work the other way round: a
    // supplier chosen afterwards leaves the group as it is. Code that changes these combos sets
    // m_suppress, otherwise it would lose the supplier here.
    for (QComboBox *c : {dbc_artgroup_search, dbc_booking_group_search})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (m_suppress)
                return;
            setDefaultSupplier(0, QString());
            search_reset();
            applyNewRule();
        });
    // cb_barcode and cb_foto are left out because they have handlers of their own.
    // cb_cuspartnumber is in the list and has a second handler below that switches the boxes it
    // excludes.
    for (QCheckBox *c : {cb_permanent, cb_replacement, cb_synonim, cb_cuspartnumber, cb_by_part, chk_artmenu,
                         chk_akc_ar, chk_discountprice, cb_store, chk_sell_price_1})
        connect(c, &QCheckBox::toggled, this, [this] { search_reset(); });
    for (QRadioButton *b : rg_stored)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                search_reset();
        });
    // A barcode search excludes replacements, synonyms, the customer's number and the part menu,
    // and drops the supplier. The boxes are cleared under m_suppress so that their own handlers
    // stay quiet, and a single reset follows at the end.
    connect(cb_barcode, &QCheckBox::toggled, this, [this](bool on) {
        if (m_suppress)
            return;
        if (on) {
            m_suppress = true;
            for (QCheckBox *c : {cb_replacement, cb_synonim, cb_cuspartnumber, chk_artmenu})
                c->setChecked(false);
            m_suppress = false;
            setDefaultSupplier(0, QString());
        }
        search_reset();
    });
    // The counterpart of the barcode handler: the two modes switch each other off. Switching this
    // box off needs nothing here, since the common handler above has already reset the search.
    connect(cb_cuspartnumber, &QCheckBox::toggled, this, [this](bool on) {
        if (m_suppress || !on)
            return;
        m_suppress = true;
        for (QCheckBox *c : {cb_replacement, cb_synonim, cb_barcode, chk_artmenu})
            c->setChecked(false);
        m_suppress = false;
        setDefaultSupplier(0, QString());
        search_reset();
    });

    connect(btn_search, &QPushButton::clicked, this, [this] { run([this] { btn_searchClick(); }); });
    connect(b_ok, &QPushButton::clicked, this, [this] { run([this] { b_okClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { run([this] { clear_search_crit(); }); });
    connect(btn_set_defsup, &QPushButton::clicked, this, [this] { run([this] { btn_set_defsupClick(); }); });
    connect(btn_lastfinish, &QPushButton::clicked, this, [this] { run([this] { btn_lastfinishClick(); }); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    // The current row's part is the one that is kept, so a row without a part id cannot start a
    // merge. Afterwards the list is read again, and m_changed lets the info search report to its
    // caller that data was changed.
    connect(btn_osszevon, &QPushButton::clicked, this, [this] {
        run([this] {
            if (!HasRight(QStringLiteral("part_mix"), true) || m_partId <= 0)
                return;
            TPartMergeArgs args;
            args.owner = this;
            args.keptPartId = m_partId;
            args.partGroupId = comboKey(dbc_artgroup_search);
            args.numberCriterion = Esearchcode->text();
            args.nameCriterion = e_searchname->text();
            args.keptNumber = m_number;
            args.keptName = m_name.trimmed();
            args.defaultSupplierId = rowText("def_sup").toInt();
            if (OpenPartMerge(args)) {
                ReFresh();
                m_changed = true;
            }
        });
    });
    connect(b_lost_sale, &QPushButton::clicked, this, [this] {
        run([this] {
            EnterLostSale(this, m_partId, m_number, rowText("unitname"), m_name);
        });
    });
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, dbgrid3, windowTitle(), windowTitle(), true, false); });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, dbgrid3, windowTitle(), windowTitle(), false, true); });
    // These are the styles the grid can show: the four that RowStyle returns and 28 for the
    // FREE_STORE cell. A style added there belongs in this list too.
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {31, 34, 28, 49, 157}, {});
    });
    // A double click chooses where there is an OK button and opens the details in info mode, where
    // that button is hidden.
    connect(dbgrid3, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisibleTo(this) && b_ok->isEnabled())
            b_ok->click();
        else if (btn_details->isVisibleTo(this) && btn_details->isEnabled())
            btn_details->click();
    });
    m_art->AfterScroll = [this](TDataSet *) { Q_artAfterScroll(); };
    connect(btn_details, &QPushButton::clicked, this, [this] { run([this] { btn_detailsClick(); }); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { run([this] { Save_Search_Crit(); }); });
    connect(b_sscload, &QPushButton::clicked, this, [this] { run([this] { b_sscloadClick(); }); });
    // The data page by its tab only while the search is current and found something.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_suppress || PageControl1->widget(index) != TabSheet2)
            return;
        // An enabled btn_search means that the criteria changed after the last search or that it
        // found nothing. The tab is then switched back under m_suppress, so that this handler does
        // not react to its own change.
        if (btn_search->isEnabled() || !m_art->Active() || m_art->RecordCount() == 0) {
            m_suppress = true;
            PageControl1->setCurrentWidget(TabSheet1);
            m_suppress = false;
            return;
        }
        run([this] { TabSheet2->read_rec(m_partId, rowText("ART_NUMBER"), m_defSupplier); });
    });
    TabSheet2->OnBack = [this] {
        PageControl1->setCurrentWidget(TabSheet1);
        if (btn_search->isEnabled())
            Esearchcode->setFocus();
        else
            dbgrid3->setFocus();
    };
    // MoveBy has to come first: the scroll event runs Q_artAfterScroll, which sets m_partId to the
    // new row, and read_rec then loads that part. A price-list row has no part id and is read by
    // its number.
    const auto move = [this](int by) {
        run([this, by] {
            m_art->MoveBy(by);
            TabSheet2->read_rec(m_partId, rowText("ART_NUMBER"), m_defSupplier);
        });
    };
    TabSheet2->OnNext = [move] { move(1); };
    TabSheet2->OnPrev = [move] { move(-1); };
    // RecNo counts from 1, so with 5 rows the end is at 5 and the start at 1. A closed dataset
    // counts as both, which leaves the data page nowhere to move to.
    TabSheet2->AtEnd = [this] { return !m_art->Active() || m_art->RecNo() >= m_art->RecordCount(); };
    TabSheet2->AtStart = [this] { return !m_art->Active() || m_art->RecNo() <= 1; };

    b_ok->setVisible(!m_infoMode);
    b_buyer->setEnabled(m_infoMode);
    // An exception in one of these loads skips the ones after it, including the site choice. It is
    // handed to the application's handler and the window still opens.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
            crm->LoadGridLayout(QStringLiteral("ARTSEARCH_GRID"), dbgrid3);
            crm->LoadGridLayout(QStringLiteral("ARTSEARCH_STORE"), TabSheet2->wDBGrid);
            TabSheet2->RestoreSiteChoice();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    // Columns the installation's settings show or hide, over what the user's layout kept
    // from a time the settings were otherwise. The Euro code follows the brand chosen
    // later; its return price stays as the window opened.
    dbgrid3->ColumnByFieldName(QStringLiteral("priority"))->SetVisible(m_changeGroupMode);
    dbgrid3->ColumnByFieldName(QStringLiteral("REPLACEMENT"))->SetVisible(m_changeGroupMode);
    dbgrid3->ColumnByFieldName(QStringLiteral("artgroup_code"))->SetVisible(asFlag("view_artgroup"));
    for (const char *f : {"lastsupplydate", "lastsaledate"})
        dbgrid3->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(m_lastSupplyWarningDays >= 1);
    const bool euroCodes = dm && dm->GetSysParamFlag(QStringLiteral("warning_on_eurocode"), brand);
    dbgrid3->ColumnByFieldName(QStringLiteral("ford_eurocode"))->SetVisible(euroCodes);
    dbgrid3->ColumnByFieldName(QStringLiteral("ford_return_price"))->SetVisible(euroCodes);
    // No row is current yet. Q_artAfterScroll sets the state of each of these buttons once a
    // search has run.
    for (TZButton *b : {b_ok, b_mod_rec, btn_osszevon, btn_lastfinish, b_lost_sale, btn_details})
        b->setEnabled(false);
    m_suppress = false;
}

Tarticle_search_frm::~Tarticle_search_frm() = default;

void Tarticle_search_frm::run(const std::function<void()> &work)
{
    RunPartsAction(this, work);
}

// A closed dataset, an empty result and a column the reply does not carry all read as an empty
// text. Callers can therefore ask for optional columns directly, and toInt() on the result gives
// 0.
QString Tarticle_search_frm::rowText(const char *field) const
{
    if (!m_art->Active() || m_art->RecordCount() == 0)
        return QString();
    const TField *f = m_art->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// Gives 0 for a missing column as well as for a real zero. FREE_STORE is 0 here when stock data
// was not asked for, which is why the lost-sale conditions test the stock box as well.
double Tarticle_search_frm::rowFloat(const char *field) const
{
    if (!m_art->Active() || m_art->RecordCount() == 0)
        return 0;
    const TField *f = m_art->FindField(QString::fromLatin1(field));
    return f ? f->AsFloat() : 0;
}

// Returns the style number for a row, 0 for none. The order of the tests is the precedence: a
// price-list row is 31 even when it is also deleted or old. Values are read by position, so
// painting does not move the current record.
int Tarticle_search_frm::RowStyle(int position) const
{
    const auto value = [this, position](const char *field) {
        const TField *f = m_art->FindField(QString::fromLatin1(field));
        return f ? m_art->ValueAt(position, f) : QVariant();
    };
    if (value("SUP_REF").toString() == QLatin1String("*"))
        return 31;
    // With change groups these replacement states are not coloured. Otherwise 2, 4 and 6 to 9 give
    // style 34, while 3 and 5 go on to the tests below.
    if (!m_changeGroupMode) {
        const int replacement = value("REPLACEMENT_ID").toInt();
        if (replacement == 2 || replacement == 4 || (replacement >= 6 && replacement <= 9))
            return 34;
    }
    if (value("deleted").toString() == QLatin1String("y"))
        return 49;
    // Old stock is marked only while the date column is visible and there is stock. With a limit
    // of 365 days, a last supply 366 days ago gives 157 and one exactly 365 days ago gives 0; a
    // missing date is not marked.
    if (m_lastSupplyWarningDays >= 1 && dbgrid3->ColumnByFieldName(QStringLiteral("lastsupplydate"))->Visible() &&
        value("FULL_STORE").toDouble() > 0) {
        const QDateTime last = value("lastsupplydate").toDateTime();
        if (last.isValid() && last.daysTo(qiro::ClockNow()) > m_lastSupplyWarningDays)
            return 157;
    }
    return 0;
}

// Takes a snapshot of the controls and settings for BuildArticleListRequest and changes nothing.
// Ids and keys of 0 stand for criteria that are not set, and m_givenPartId is filled only for the
// first search after PrepareChoose.
TArticleSearchCriteria Tarticle_search_frm::criteria() const
{
    TArticleSearchCriteria c;
    Tdata_mod *dm = asData();
    c.number = Esearchcode->text();
    c.name = e_searchname->text();
    c.factoryNumber = e_e_number->text();
    c.partId = m_givenPartId;
    c.stockData = cb_store->isChecked();
    c.photos = attachment_frame && cb_foto->isChecked();
    c.lastSupplyWarningDays = m_lastSupplyWarningDays;
    c.systemType = asInt("SYSTEM_TYPE");
    c.hospice = m_hospice;
    c.storedChoice = rg_stored[1]->isChecked() ? 1 : rg_stored[2]->isChecked() ? 2 : 0;
    c.needChangePart = m_needChangePart;
    c.barcode = cb_barcode->isChecked();
    c.barcodePartNumber = asFlag("barcode_partnumber");
    c.mainBrandRequired = asFlag("main_brand_required");
    c.mainWindowShowsBrand = qiro::masterdata::MainWindowShowsBrand();
    c.uniqueBarcodeSuppliers = dm && dm->HasUniqueIdentifierQrSuppliers();
    c.customerPartNumber = cb_cuspartnumber->isChecked();
    c.byPart = cb_by_part->isChecked();
    c.buyerId = m_buyerId;
    c.partGroupId = comboKey(dbc_artgroup_search);
    c.bookingGroupId = comboKey(dbc_booking_group_search);
    c.permanent = cb_permanent->isChecked();
    c.changeGroupMode = m_changeGroupMode;
    c.synonyms = cb_synonim->isChecked();
    c.replacements = cb_replacement->isChecked();
    // A saved set can check this box while it is hidden, so a hidden box does not count.
    c.partMenus = chk_artmenu->isVisibleTo(this) && chk_artmenu->isChecked();
    c.defaultSupplierId = m_defSupplier;
    c.vehicleTypeCode = m_vehicleType;
    c.uniqueSiteSupplier = m_uniqueSiteSupplier;
    c.discountPrice = chk_discountprice->isChecked();
    c.actionPrice = chk_akc_ar->isChecked();
    c.raisedPrice = chk_sell_price_1->isChecked();
    c.siteId = dm ? dm->CurrentSiteId() : 0;
    c.memoEnabled = m_memoEnabled;
    // The margin and minimum order columns are asked for according to the user's layout at the
    // moment of the search, not by a box among the criteria.
    c.marginColumns = dbgrid3->ColumnByFieldName(QStringLiteral("margin_code"))->Visible() ||
                      dbgrid3->ColumnByFieldName(QStringLiteral("margin_name"))->Visible();
    c.minOrderColumn = dbgrid3->ColumnByFieldName(QStringLiteral("min_order_quantity"))->Visible();
    // The brand limits the search only while its combo is shown. With a vehicle type the combo is
    // hidden, so no brand condition is added.
    if (dbc_brand->isVisibleTo(this) && dbc_brand->currentData().toInt() > 0)
        BuildArtGroupBrandFilter(c.brandCondition, QStringLiteral("a.artgroup_id"), nullptr, nullptr,
                                 dbc_brand->currentData().toInt());
    return c;
}

// Makes the result stale: the search button comes back as the default, OK is locked and the rows
// are closed, so a part that no longer fits the criteria cannot be chosen. Under m_suppress it
// does nothing, so code that sets several controls calls it once after clearing the flag.
void Tarticle_search_frm::search_reset()
{
    if (m_suppress)
        return;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    b_ok->setEnabled(false);
    b_ok->setDefault(false);
    if (m_art->Active()) {
        m_art->Close();
        b_mod_rec->setEnabled(false);
        btn_osszevon->setEnabled(false);
    }
}

// Where part numbers are unique per supplier, a new part needs a supplier, which B_new_recClick
// hands on to the part window. New is therefore enabled only with a supplier chosen; elsewhere it
// is always enabled.
void Tarticle_search_frm::applyNewRule()
{
    if (!m_uniqueSiteSupplier) {
        B_new_rec->setEnabled(true);
        return;
    }
    B_new_rec->setEnabled(m_defSupplier > 0);
}

// Sets id and shown name together; 0 with an empty name clears both. The earlier m_suppress is put
// back instead of false, so the method can be called in the middle of a suppressed stretch. It
// does not reset the search, which is left to the caller.
void Tarticle_search_frm::setDefaultSupplier(int id, const QString &name)
{
    const bool was = m_suppress;
    m_suppress = true;
    m_defSupplier = id;
    ce_defsup->setText(name);
    m_suppress = was;
    applyNewRule();
}

// The combo counts only while it is visible and has a key above 0; otherwise the session's brand
// applies. Brand-dependent settings go through this method, so "no brand chosen" reads the session
// brand's values.
int Tarticle_search_frm::ChosenBrandId() const
{
    const int chosen = dbc_brand->isVisibleTo(this) ? dbc_brand->currentData().toInt() : 0;
    if (chosen > 0)
        return chosen;
    Tdata_mod *dm = asData();
    return dm ? dm->CurrentBrandId() : 0;
}

void Tarticle_search_frm::dbc_brandsCloseUp()
{
    Tdata_mod *dm = asData();
    const int brand = ChosenBrandId();
    // The brand's own settings: replacement groups, Euro-code warnings, its part groups.
    m_changeGroupMode = dm && dm->GetSysParamFlag(QStringLiteral("change_group_enable"), brand);
    dbgrid3->ColumnByFieldName(QStringLiteral("priority"))->SetVisible(m_changeGroupMode);
    dbgrid3->ColumnByFieldName(QStringLiteral("REPLACEMENT"))->SetVisible(m_changeGroupMode);
    dbgrid3->ColumnByFieldName(QStringLiteral("ford_eurocode"))
        ->SetVisible(dm && dm->GetSysParamFlag(QStringLiteral("warning_on_eurocode"), brand));
    // Refilling the combo changes its current index several times. Without m_suppress the group
    // handler would run each time and clear the supplier.
    const bool was = std::exchange(m_suppress, true);
    const int chosen = dbc_brand->currentData().toInt();
    QString groups = QStringLiteral("select artgroup_id id, code || ' ' || description description from artgroup g "
                                    "where deleted is null");
    if (chosen > 0)
        groups += QStringLiteral(" and is_artgroup_brand(g.artgroup_id, %1) is not null").arg(chosen);
    const int group = comboKey(dbc_artgroup_search);
    dbc_artgroup_search->clear();
    fillCombo(dbc_artgroup_search, groups + QStringLiteral(" order by 2"));
    // The group chosen before is kept if the new brand has it too. Otherwise findData gives -1,
    // which max turns into 0, the blank row.
    dbc_artgroup_search->setCurrentIndex(std::max(0, dbc_artgroup_search->findData(group)));
    m_suppress = was;
    // A supplier already chosen is replaced by the new brand's default. When none was chosen, none
    // is put in.
    if (chosen > 0 && m_defSupplier > 0)
        btn_set_defsupClick();
    search_reset();
}

// Takes the default supplier configured for the chosen brand. Without such a setting the id is 0
// and the supplier is cleared, not kept.
void Tarticle_search_frm::btn_set_defsupClick()
{
    Tdata_mod *dm = asData();
    const int id = dm ? dm->GetSysParamInt(QStringLiteral("def_sup"), ChosenBrandId()) : 0;
    QString name;
    if (id > 0)
        name = RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"), {{QStringLiteral("c"), id}})
                   .value(QStringLiteral("CUS_NAME"))
                   .toString();
    setDefaultSupplier(id, name);
    search_reset();
}

// The field is read-only when PrepareChoose fixed the supplier, and then no other can be picked.
// No choice, or the same supplier again, leaves the current result standing.
void Tarticle_search_frm::ce_defsupButtonClick()
{
    if (ce_defsup->isReadOnly())
        return;
    TPartSupplierChoice choice;
    choice.owner = this;
    Tdata_mod *dm = asData();
    choice.brandId = dm ? dm->CurrentBrandId() : 0;
    choice.currentSupplierId = m_defSupplier;
    choice.searchText = ce_defsup->text();
    const int id = TPartsServices::ChoosePartSupplier(choice);
    if (id > 0 && id != m_defSupplier) {
        setDefaultSupplier(id, choice.supplierName);
        search_reset();
    }
}

void Tarticle_search_frm::ce_buyerButtonClick()
{
    // In choose mode the caller's buyer stands.
    if (!m_infoMode)
        return;
    QString text = ce_buyer->text();
    const int id = TNeighbourServices::ChooseCustomer(this, m_buyerId, text, 0);
    if (id <= 0)
        return;
    m_suppress = true;
    m_buyerId = id;
    ce_buyer->setText(text);
    // A buyer opens the criteria that depend on one. The customer part number stays disabled where
    // the installation hides its box.
    cb_cuspartnumber->setEnabled(cb_cuspartnumber->isVisibleTo(this));
    chk_discountprice->setEnabled(true);
    m_suppress = false;
    search_reset();
}

// Runs the search and fills the grid. It returns false only when the user, warned of a slow
// search, prefers to add criteria; an empty result still returns true, so callers check
// RecordCount as well. The opening flag changes how an empty result is reported, because the
// window may not be visible yet.
bool Tarticle_search_frm::ReFresh(bool opening)
{
    const TArticleListRequest request = BuildArticleListRequest(criteria());
    // The question asks whether to add another criterion, so Yes stops the search and No runs it
    // as it stands.
    if (!request.restricted &&
        AppMessageDlg(asText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                      "feltételt?"),
                      mtConfirmation, mbYes | mbNo, mbYes) == mrYes)
        return false;
    // The columns follow their boxes here and not when a box is toggled, so the headings shown
    // match the data that is being asked for.
    const bool stock = cb_store->isChecked();
    for (const char *f : {"LOCATOR", "FREE_STORE", "FULL_STORE", "othersite_store", "service_min"})
        dbgrid3->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(stock);
    dbgrid3->ColumnByFieldName(QStringLiteral("hospice_q"))->SetVisible(stock && m_hospice);
    for (const char *f : {"ACTION_PRICE", "DISCOUNT_PERCENT"})
        dbgrid3->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(chk_akc_ar->isChecked());
    for (const char *f : {"DISCOUNT_PRICE", "DISCOUNT_PERCENT_CUS"})
        dbgrid3->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(chk_discountprice->isChecked());
    QVariant columns;
    QVariantList names;
    for (const QString &c : request.columns)
        names << c;
    JsonNewArrayOf(names, columns);
    // The server is asked before the old rows are closed. If the call fails, the exception leaves
    // the rows, the current part and m_suppress as they were.
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("stock.get_article_list"), {request.document, columns});
    // Closing, loading and positioning all scroll the dataset. m_suppress holds Q_artAfterScroll
    // back until the final row is current, and the cleared m_partId, number and name keep nothing
    // of the old row.
    m_suppress = true;
    m_art->Close();
    m_partId = 0;
    m_number.clear();
    m_name.clear();
    m_art->LoadJsonResult(reply);
    // The factory part-group code is shown under the brand's own title, where it has one.
    const QString factoryTitle = BrandFactoryStatcodeTitle(ChosenBrandId());
    TZcxGridDBColumn *factory = dbgrid3->ColumnByFieldName(QStringLiteral("factory_statcode"));
    factory->SetVisible(!factoryTitle.isEmpty());
    if (!factoryTitle.isEmpty())
        factory->SetCaption(factoryTitle);
    if (request.shownNumber != Esearchcode->text())
        Esearchcode->setText(request.shownNumber);
    // Position: the given part, else the typed number, else the first row.
    if (m_art->RecordCount() > 0) {
        // The given part counts for one search: it is tried first and reset to 0 below. After that
        // the typed number decides, so a search for "AB12" that also finds "AB123" stands on the
        // "AB12" row when there is one.
        if (!(m_givenPartId > 0 && m_art->Locate(QStringLiteral("ART_ID"), m_givenPartId, 0)) &&
            !m_art->Locate(QStringLiteral("ART_NUMBER"), Esearchcode->text().trimmed(), 0))
            m_art->First();
    }
    m_suppress = false;
    Q_artAfterScroll();
    m_givenPartId = 0;
    const int rows = m_art->RecordCount();
    // Only a search with rows disables the button. After an empty result it stays enabled, so the
    // data page tab stays closed and the user can search again at once.
    if (rows > 0) {
        btn_search->setEnabled(false);
        btn_search->setDefault(false);
    } else if (opening) {
        // An empty opening search is reported directly for a barcode or with a supplier per site.
        // Otherwise, when no supplier is chosen and def_sup names one, the search is repeated with
        // the default supplier; by then the given part is already used up. In the remaining case
        // just a flag is set, and showEvent shows the message once the window is visible.
        if (cb_barcode->isChecked() || m_uniqueSiteSupplier) {
            AppMessageDlg(asText(1002276, "Nem talált adatot!"), mtInformation, mbOK);
        } else if (m_defSupplier <= 0 && asInt("def_sup") > 0) {
            btn_set_defsupClick();
            return ReFresh(true);
        } else {
            m_openingFoundNothing = true;
        }
    } else {
        AppMessageDlg(asText(1002276, "Nem talált adatot!"), mtInformation, mbOK);
    }
    // A lookup that hits exactly one part without free stock is recorded as a lost sale by itself.
    // The stock box must be on, since FREE_STORE also reads as 0 when it was not requested.
    if (m_infoMode && stock && rows == 1 && rowFloat("FREE_STORE") == 0)
        writeAutomaticLostSale();
    applyNewRule();
    return true;
}

// Writes the entry for the current row with quantity 0 and no date, without asking the user. The
// number and the chosen supplier go along with the id, so a row whose ART_ID is empty, and
// therefore passed as 0, can still be told by its number.
void Tarticle_search_frm::writeAutomaticLostSale()
{
    Tdata_mod *dm = asData();
    RunRegisterProc(QStringLiteral("write_lost_sale_item"),
                    {{QStringLiteral("part_id"), rowText("ART_ID").toInt()},
                     {QStringLiteral("pquantyty"), 0},
                     {QStringLiteral("plost_date"), QVariant()},
                     {QStringLiteral("plost_sale_type_id"), 3},
                     {QStringLiteral("part_number"), rowText("ART_NUMBER")},
                     {QStringLiteral("pbrand_id"), dm ? dm->CurrentBrandId() : 0},
                     {QStringLiteral("pdef_sup"), m_defSupplier},
                     {QStringLiteral("pcommit"), QStringLiteral("y")}});
}

// Copies the current row into the members and sets the buttons from it. Under m_suppress it
// returns at once, so code that moved through the rows that way has to call it afterwards, as
// ReFresh and b_okClick do.
void Tarticle_search_frm::Q_artAfterScroll()
{
    if (m_suppress)
        return;
    const bool rows = m_art->Active() && m_art->RecordCount() > 0;
    const int rowPart = rowText("ART_ID").toInt();
    // The same part again keeps the members as they are. Rows with id 0, such as price-list and
    // menu rows, are always taken over: going from one to the next leaves the id at 0 while number
    // and name differ.
    if (!rows || rowPart == 0 || rowPart != m_partId) {
        m_partId = rowPart;
        m_supplierId = rowText("CUS_ID").toInt();
        m_menuId = rowText("art_menu_head_id").toInt();
        m_name = rowText("ARTNAME");
        m_number = rowText("ART_NUMBER");
        m_replacement = rowText("REPLACEMENT");
    }
    b_ok->setEnabled(b_ok->isVisibleTo(this) && rows);
    b_ok->setDefault(b_ok->isEnabled());
    btn_lastfinish->setEnabled(!m_replacement.trimmed().isEmpty());
    const bool priceList = rowText("SUP_REF") == QLatin1String("*");
    // A part or a menu row can be modified, a price-list row cannot. Merging needs a real part and
    // is off while article changes are tracked.
    b_mod_rec->setEnabled(rows && (m_partId > 0 || m_menuId > 0) && !priceList);
    btn_osszevon->setEnabled(rows && m_partId > 0 && !priceList && !m_trackingOn);
    // Zero free stock says something only when stock data was loaded, hence the test of the box.
    b_lost_sale->setEnabled(!m_number.isEmpty() && cb_store->isChecked() && rowFloat("FREE_STORE") == 0);
    btn_details->setEnabled(rows);
    if (!b_ok->isEnabled())
        btn_details->setDefault(rows);
    showPartPhotos();
}

// Opens the panel for the current part or closes it. The frame exists only with attachments
// enabled, and the photo count is in the rows only when the box was on at the search, so any other
// case ends in the closing branch.
void Tarticle_search_frm::showPartPhotos()
{
    const bool rows = m_art->Active() && m_art->RecordCount() > 0;
    const int photos = rows && cb_foto->isChecked() ? rowText("PART_FOTO_NO").toInt() : 0;
    if (!attachment_frame || m_partId <= 0 || photos <= 0) {
        if (attachment_frame)
            attachment_frame->CloseList();
        p_attachment->setFixedHeight(0);
        return;
    }
    // Room for one line per photo up to ten, one more line and a fixed margin: 3 photos give 4 row
    // heights plus 45, 25 photos give 11 row heights plus 45.
    p_attachment->setFixedHeight((std::min(photos, 10) + 1) * GridRowHeight() + 45);
    TAttachmentFilterRec filter;
    SetAttachmentOwner(filter, TAttachmentOwner::Article, m_partId, m_number);
    filter.AttachmentTypeCode = QStringLiteral("part_photo");
    const bool edit = HasRight(QStringLiteral("attachment_edit"), false);
    attachment_frame->ApplyFilter(filter, edit, edit);
}

namespace {

// The check boxes a saved set keeps, by their index.
QList<std::pair<int, QCheckBox *>> asSetBoxes(const Tarticle_search_frm *w)
{
    // Saving and loading both go through this list. The indexes are stored in the users' sets, so
    // a changed index would make an old set check the wrong box; a new box needs an unused one.
    // cb_foto is not kept.
    return {{10, w->cb_permanent},   {12, w->cb_replacement}, {13, w->cb_synonim},
            {14, w->cb_barcode},     {15, w->cb_cuspartnumber}, {16, w->cb_by_part},
            {17, w->chk_artmenu},    {18, w->chk_akc_ar},     {19, w->chk_discountprice},
            {20, w->cb_store},       {21, w->chk_sell_price_1}};
}

// Ties saved sets and the users' default set to this window; with another value the existing ones
// would no longer be found.
constexpr int kPartSearchForm = 153;

} // namespace

// Keeps boxes, stored choice, buyer, supplier and the two groups. The typed number, name and
// factory number are not part of a set. The indexes have to match those read in Load_Search_Crit.
void Tarticle_search_frm::Save_Search_Crit()
{
    Tssc_saveform form(this);
    form.Set_formid(kPartSearchForm, QString());
    for (const auto &[index, box] : asSetBoxes(this))
        form.add_checkbox(index, box->isChecked(), false);
    // The hidden "Nem készletezettek is" box is always written unchecked.
    form.add_checkbox(22, false, false);
    form.add_int(23, rg_stored[1]->isChecked() ? 1 : rg_stored[2]->isChecked() ? 2 : 0);
    form.add_int(100, m_buyerId);
    form.add_int(101, m_defSupplier);
    form.add_int(102, comboKey(dbc_artgroup_search));
    form.add_int(103, comboKey(dbc_booking_group_search));
    form.add_int(104, 0);
    form.exec();
}

// Applies a set under m_suppress, so the boxes come back as they were saved without switching each
// other off, and ends with one reset. A group missing from the set becomes blank, while a missing
// buyer or supplier leaves the present one, so a caller that wants them empty clears them first.
void Tarticle_search_frm::Load_Search_Crit(const Tsscload_frm &set)
{
    m_suppress = true;
    for (QComboBox *c : {dbc_artgroup_search, dbc_booking_group_search}) {
        const int key = set.get_int(c == dbc_artgroup_search ? 102 : 103, 0);
        // A group that has left the list since the set was saved falls back to the blank row.
        const int index = key > 0 ? c->findData(key) : 0;
        c->setCurrentIndex(index >= 0 ? index : 0);
    }
    const int buyer = set.get_int(100, 0);
    if (buyer > 0) {
        m_buyerId = buyer;
        ce_buyer->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                           {{QStringLiteral("c"), buyer}})
                              .value(QStringLiteral("CUS_NAME"))
                              .toString());
    }
    const int supplier = set.get_int(101, 0);
    if (supplier > 0) {
        m_defSupplier = supplier;
        ce_defsup->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                            {{QStringLiteral("c"), supplier}})
                               .value(QStringLiteral("CUS_NAME"))
                               .toString());
    }
    for (const auto &[index, box] : asSetBoxes(this))
        if (index != 12 || box->isEnabled())
            box->setChecked(set.get_bool(index, box->isChecked()));
    if (rg_stored[0]->isEnabled()) {
        // An old set with box 22 checked means all parts and wins over value 23. The limit keeps
        // the index within the three buttons: a stored 7 would select 2. When PrepareChoose has
        // locked the buttons, the caller's choice stands and this is skipped.
        const int stored = set.get_bool(22, false) ? 2 : set.get_int(23, 0);
        rg_stored[qBound(0, stored, 2)]->setChecked(true);
    }
    m_suppress = false;
    search_reset();
}

void Tarticle_search_frm::b_sscloadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kPartSearchForm);
    if (form.exec() != QDialog::Accepted || !form.open_ssc(form.SelectedSetId()))
        return;
    Load_Search_Crit(form);
    btn_search->setEnabled(true);
}

// Looks up the user's default set for this window and applies it. The guid stays in
// m_defaultSetGuid, which tells clear_search_crit to return to this set instead of to blank
// criteria.
void Tarticle_search_frm::search_default_crit()
{
    Tdata_mod *dm = asData();
    if (!dm)
        return;
    m_defaultSetGuid = RegisterQueryRow(QStringLiteral("select ssc_guid from default_ssc_user where ssc_form_id = :f "
                                                       "and ssc_user = :u"),
                                        {{QStringLiteral("f"), kPartSearchForm},
                                         {QStringLiteral("u"), dm->LoggedUserData().id}})
                           .value(QStringLiteral("SSC_GUID"))
                           .toString();
    if (m_defaultSetGuid.isEmpty())
        return;
    Tsscload_frm form(this);
    if (form.open_ssc(m_defaultSetGuid))
        Load_Search_Crit(form);
}

// Three kinds of row lead to three places: a menu row opens the part menu, a part opens the data
// page, and a price-list row opens the supplier's own data. A price-list row with hospice stock
// also goes to the data page, since there are stock figures to show.
void Tarticle_search_frm::btn_detailsClick()
{
    if (!m_art->Active() || m_art->RecordCount() == 0)
        return;
    if (m_menuId > 0) {
        QString code, name;
        ChoosePartMenu(m_menuId, code, name, false, false, this);
        return;
    }
    if (rowText("SUP_REF") != QLatin1String("*") || (m_hospice && rowFloat("hospice_q") != 0)) {
        // Without m_suppress the tab change would load the part through the tab handler, and
        // read_rec below would load it a second time.
        m_suppress = true;
        PageControl1->setCurrentWidget(TabSheet2);
        m_suppress = false;
        TabSheet2->read_rec(m_partId, rowText("ART_NUMBER"), m_defSupplier);
        return;
    }
    TSupplierPartDataRequest request;
    request.owner = this;
    request.supplierId = rowText("CUS_ID").toInt();
    request.partNumber = rowText("ART_NUMBER");
    TPartsServices::ShowSupplierPartData(request);
}

void Tarticle_search_frm::btn_searchClick()
{
    // A search the user starts goes by the visible criteria alone, so a part id handed over by the
    // caller must not limit it any longer.
    m_givenPartId = 0;
    if (ReFresh() && m_art->RecordCount() > 0)
        dbgrid3->setFocus();
}

// Checks the current row in steps and closes the window with Accepted. Any refusal returns with
// the window open and the chosen row still current. The callers read the result from the members,
// so these must fit the row when accept() runs.
void Tarticle_search_frm::b_okClick()
{
    if (!m_art->Active() || m_art->RecordCount() == 0)
        return;
    if (rowText("deleted") == QLatin1String("y")) {
        if (AppMessageDlg(asText(1012932, "Törölt cikk bizonylatra kiválasztásával a cikk vissza áll törölt "
                                          "állapotból"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
        TZRpcClientDBQuery work;
        work.SetSession(RegisterSession());
        // The block commits by itself. The part is therefore restored from this point on, also
        // when the user answers No to the change-group question below.
        work.SetSql({QStringLiteral("begin update article set deleted = Null where art_id = :part_id; commit; end;")});
        SetRegisterParam(work, QStringLiteral("part_id"), m_partId);
        work.ExecSQL();
    }
    if (m_changeGroupMode && m_changeGroupCheck && m_art->FindField(QStringLiteral("change_group_id"))) {
        const int group = rowText("change_group_id").toInt();
        // Only a choice without free stock is questioned. Say part A has 0 in group 7: B in group
        // 7 with 4 free is offered, C in group 7 with 0 and D in another group are passed over.
        // Every offered part is a question of its own, and the first No ends the loop and keeps
        // the window open.
        if (rowFloat("FREE_STORE") <= 0 && group > 0) {
            const TBookmark chosen = m_art->GetBookmark();
            // The scan moves through the real dataset. m_suppress keeps m_partId and the buttons
            // on the chosen row meanwhile, and the bookmark brings the dataset back to it.
            m_suppress = true;
            bool go = true;
            for (m_art->First(); !m_art->Eof() && go; m_art->Next()) {
                if (m_art->GetBookmark() == chosen || rowText("change_group_id").toInt() != group ||
                    rowFloat("FREE_STORE") <= 0)
                    continue;
                go = AppMessageDlg(asText(1002045, "Attention! There is free quantity with art number ") +
                                       rowText("ART_NUMBER") + u'\n' + asText(1012743, "Do you want continue ?"),
                                   mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
            }
            m_art->GotoBookmark(chosen);
            m_suppress = false;
            if (!go)
                return;
        }
    }
    if (rowText("SUP_REF") == QLatin1String("*")) {
        // The part record of a price-list number, when there is one.
        const QString number = rowText("ART_NUMBER");
        const TBookmark chosen = m_art->GetBookmark();
        bool found = false;
        m_suppress = true;
        // Looks for a row with the same number whose SUP_REF is a single blank, which here tells a
        // part record from a price-list row. When found, the dataset stays on it and that part is
        // returned instead.
        for (m_art->First(); !m_art->Eof(); m_art->Next())
            if (rowText("ART_NUMBER") == number && rowText("SUP_REF") == QLatin1String(" ")) {
                found = true;
                break;
            }
        if (!found)
            m_art->GotoBookmark(chosen);
        m_suppress = false;
        // Q_artAfterScroll keeps the members when the part id is unchanged; -1 matches no row, so
        // they are read anew.
        m_partId = -1;
        Q_artAfterScroll();
    }
    if (m_memoEnabled && !rowText("MEMO").isEmpty())
        ShowTextReadOnly(rowText("MEMO"), asText(1000044, "Megjegyzés") + u' ' + m_number);
    accept();
}

// With a default set, "cleared" means back to that set; without one, the blank criteria. Number,
// name, supplier and buyer are emptied in both cases, because a set restores only a supplier or
// buyer it contains. The stored choice goes to all, not to the state the window was built with.
void Tarticle_search_frm::clear_search_crit()
{
    m_suppress = true;
    for (QLineEdit *e : {static_cast<QLineEdit *>(Esearchcode), e_searchname, e_e_number})
        e->clear();
    setDefaultSupplier(0, QString());
    m_buyerId = 0;
    ce_buyer->clear();
    if (!m_defaultSetGuid.isEmpty()) {
        m_suppress = false;
        search_default_crit();
        return;
    }
    dbc_artgroup_search->setCurrentIndex(0);
    dbc_booking_group_search->setCurrentIndex(0);
    for (QCheckBox *c : {cb_permanent, cb_synonim, cb_barcode, cb_cuspartnumber, cb_by_part, chk_artmenu, chk_akc_ar,
                         chk_discountprice, cb_store, chk_sell_price_1})
        c->setChecked(false);
    if (cb_replacement->isEnabled())
        cb_replacement->setChecked(false);
    if (rg_stored[2]->isEnabled())
        rg_stored[2]->setChecked(true);
    m_suppress = false;
    search_reset();
}

// Searches for the replacement number of the current row. Name and group are cleared because the
// replacement may differ in both. The group is changed under m_suppress, so its handler does not
// drop the supplier.
void Tarticle_search_frm::btn_lastfinishClick()
{
    m_suppress = true;
    Esearchcode->setText(m_replacement.trimmed());
    e_searchname->clear();
    dbc_artgroup_search->setCurrentIndex(0);
    m_suppress = false;
    search_reset();
    ReFresh();
}

// Takes over the part that the editor returned; 0 or less means there is none and nothing changes.
// In choose mode the part is the result at once and the window closes, with the members set
// directly because the part need not be among the rows. In info mode the list is read again.
void Tarticle_search_frm::afterEditorReturn(int newPartId, const QString &number, const QString &name)
{
    if (newPartId <= 0)
        return;
    m_partId = newPartId;
    m_menuId = 0;
    m_number = number;
    m_name = name;
    m_changed = true;
    if (!m_infoMode) {
        accept();
        return;
    }
    // With no rows showing, the criteria take the new part's number and name so that the search
    // finds it. A list already showing keeps its criteria.
    if (!m_art->Active() || m_art->RecordCount() == 0) {
        m_suppress = true;
        Esearchcode->setText(number);
        e_searchname->setText(name);
        m_suppress = false;
    }
    m_givenPartId = 0;
    ReFresh();
}

// The typed number and name and the chosen group are handed on as a start for the new part. The
// supplier goes along only where numbers are unique per supplier.
void Tarticle_search_frm::B_new_recClick()
{
    if (!B_new_rec->isVisibleTo(this) || !B_new_rec->isEnabled() || !HasRight(QStringLiteral("part_edit"), true))
        return;
    TArticleWindowArgs args;
    args.owner = this;
    args.number = Esearchcode->text();
    args.name = e_searchname->text();
    args.partGroupId = comboKey(dbc_artgroup_search);
    args.supplierId = m_uniqueSiteSupplier ? m_defSupplier : 0;
    args.purchasePrice = m_purchasePrice;
    args.allowNew = true;
    args.editMode = true;
    const int id = ShowArticleWindow(args);
    afterEditorReturn(id, args.outNumber, args.outName);
}

void Tarticle_search_frm::b_mod_recClick()
{
    if (!HasRight(QStringLiteral("part_edit"), true) || !m_art->Active() || m_art->RecordCount() == 0)
        return;
    // A menu row has no part id and is edited in the part menu, so it does not pass through
    // afterEditorReturn.
    if (m_partId <= 0 && m_menuId > 0) {
        QString code, name;
        ChoosePartMenu(m_menuId, code, name, false, true, this);
        return;
    }
    TArticleWindowArgs args;
    args.owner = this;
    args.number = m_number;
    args.partId = m_partId;
    args.supplierId = m_uniqueSiteSupplier ? m_defSupplier : 0;
    args.purchasePrice = m_purchasePrice;
    args.allowModify = true;
    args.editMode = true;
    const int id = ShowArticleWindow(args);
    afterEditorReturn(id, args.outNumber, args.outName);
}

// A scan replaces the typed number, turns the search into a barcode search and runs it at once. It
// is ignored on the data page, where it would change the list behind the shown part.
void Tarticle_search_frm::onScan(const QString &code)
{
    if (PageControl1->currentWidget() != TabSheet1)
        return;
    m_suppress = true;
    Esearchcode->setText(code);
    cb_barcode->setChecked(true);
    // These boxes are cleared here too: the barcode box's handler is silent under m_suppress, and
    // it would not run at all if the box was already checked.
    for (QCheckBox *c : {cb_replacement, cb_synonim, cb_cuspartnumber, chk_artmenu})
        c->setChecked(false);
    m_suppress = false;
    setDefaultSupplier(0, QString());
    search_reset();
    btn_searchClick();
}

// Qt sends both accept() and reject() through done(), so the layouts are kept whichever way the
// window closes. They are saved before the base class ends the dialog. A single hit returned
// without showing the window does not pass here.
void Tarticle_search_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this, QString(), true);
            crm->SaveGridLayout(QStringLiteral("ARTSEARCH_GRID"), dbgrid3);
            crm->SaveGridLayout(QStringLiteral("ARTSEARCH_STORE"), TabSheet2->wDBGrid);
            TabSheet2->SaveSiteChoice();
        } catch (const Exception &e) {
            // A layout that cannot be kept never keeps the window open.
            TZAppEventsList::HandleException(this, e);
        }
    }
    TZForm::done(result);
}

void Tarticle_search_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        run([this] { searchByFactoryNumber(); });
        return;
    }
    // Insert counts only while the grid has the focus, so the key keeps its meaning in the text
    // fields. It goes through the button and so through the same checks.
    if (event->key() == Qt::Key_Insert && dbgrid3->hasFocus() && B_new_rec->isVisibleTo(this) && B_new_rec->isEnabled()) {
        B_new_rec->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Finds a part number through another number and searches for it. Without a chosen supplier the
// configured default one is used for the lookup, and it is also put into the criteria when the
// number came from the list, so that the search runs with that supplier.
void Tarticle_search_frm::searchByFactoryNumber()
{
    QString number;
    bool fromList = false;
    if (!ChooseOtherPartNumber(number, fromList, m_defSupplier > 0 ? m_defSupplier : asInt("def_sup"), 1, this))
        return;
    m_suppress = true;
    Esearchcode->setText(number);
    m_suppress = false;
    if (fromList && m_defSupplier <= 0)
        btn_set_defsupClick();
    search_reset();
    btn_searchClick();
}

void Tarticle_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    btn_search->setDefault(!m_art->Active() || m_art->RecordCount() == 0);
    if (m_art->Active() && m_art->RecordCount() > 0)
        dbgrid3->setFocus();
    else
        Esearchcode->setFocus();
    if (m_openingPending) {
        // Only the first showing after an opening search reports an empty result; clearing the
        // flag keeps a later show event from repeating it.
        m_openingPending = false;
        if (m_openingFoundNothing && !Esearchcode->text().isEmpty() && !cb_barcode->isChecked() &&
            !m_uniqueSiteSupplier) {
            // Queued, so that the message comes after the show event is finished and the window
            // stands behind it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    AppMessageDlg(asText(1002276, "Nem talált adatot!"), mtInformation, mbOK);
                    dbgrid3->setFocus();
                },
                Qt::QueuedConnection);
        }
    }
}

// Fills the criteria from the caller's arguments. The user's default set is applied in the middle,
// so what is set before it is protected only if the set respects it, and what is set after it
// wins. Returns false when the supplier is refused, and the window must then not be shown.
bool Tarticle_search_frm::PrepareChoose(TChooseArticleArgs &args)
{
    m_suppress = true;
    // The stored choice.
    if (args.storedChoice >= 0 && args.storedChoice <= 2) {
        // A fixed choice also locks the buttons. This has to happen before the default set is
        // loaded, since Load_Search_Crit leaves locked buttons alone.
        rg_stored[args.storedChoice]->setChecked(true);
        for (QRadioButton *b : rg_stored)
            b->setEnabled(false);
    } else {
        rg_stored[args.allStoredStates ? 2 : 0]->setChecked(true);
    }
    m_vehicleType = args.vehicleTypeCode;
    if (!m_vehicleType.isEmpty()) {
        // A vehicle type keeps the search to the session's brand.
        e_cartype->setText(m_vehicleType);
        e_cartype->setVisible(true);
        dbc_brand->setVisible(false);
        l_brand->setVisible(false);
    } else {
        dbc_brand->setEnabled(args.brandMayChange && !args.criteriaFixed &&
                              HasRight(QStringLiteral("modify_system_brand"), false));
    }
    B_new_rec->setVisible(args.editable);
    b_mod_rec->setVisible(args.editable);
    m_purchasePrice = args.purchasePrice;
    m_changeGroupCheck = args.changeGroupCheck;
    // 1 for parts without change, 2 for change parts, 0 for no condition; if both are asked for,
    // the first wins.
    m_needChangePart = args.needNoChangeParts ? 1 : args.needChangeParts ? 2 : 0;
    m_partId = 0;
    m_buyerId = 0;
    m_defSupplier = 0;
    m_suppress = false;
    search_default_crit();
    // Loading a set leaves m_suppress cleared, so it is set again for the rest of the arguments.
    m_suppress = true;

    e_searchname->setText(args.nameText);
    const QString text = args.searchText;
    // The search starts at position 1, so a leading blank does not count. "AB12 oil filter" gives
    // the number "AB12" and the name "oil filter", unless the caller passed a name of its own.
    // This undoes the "number name" text that SearchArticleIntoControls writes into a single
    // field. With fixed criteria the text is not split: nameSearch takes it whole as the name,
    // otherwise only the number is used.
    const qsizetype blank = text.indexOf(u' ', 1);
    if (blank > 0 && !args.criteriaFixed) {
        Esearchcode->setText(text.left(blank));
        if (args.nameText.isEmpty())
            e_searchname->setText(text.mid(blank + 1).trimmed());
    } else if (args.nameSearch) {
        e_searchname->setText(text.trimmed());
    } else {
        Esearchcode->setText(blank > 0 ? text.left(blank) : text.trimmed());
    }
    int supplier = 0;
    // Where numbers are unique per supplier, only the fixed supplier counts, and the field is
    // locked so that the user cannot leave it. Elsewhere the caller's supplier is just a start
    // value.
    if (!m_uniqueSiteSupplier && args.supplierId != 0)
        supplier = args.supplierId;
    else if (m_uniqueSiteSupplier && args.fixedDefaultSupplier != 0) {
        supplier = args.fixedDefaultSupplier;
        ce_defsup->setReadOnly(true);
    }
    if (args.buyerId > 0)
        m_buyerId = args.buyerId;
    // Below 0 the menu search is not offered, 0 offers it unchecked, and a menu id checks it
    // unless a barcode is searched.
    chk_artmenu->setVisible(args.partMenuId >= 0);
    chk_artmenu->setChecked(args.partMenuId >= 1 && !args.barcode);
    cb_barcode->setChecked(args.barcode);
    if (!args.barcode) {
        if (cb_replacement->isEnabled())
            cb_replacement->setChecked(args.replacements);
        cb_synonim->setChecked(args.synonyms);
    }
    if (supplier > 0) {
        // The default supplier comes from the part-supplier list; a refusal names the partner.
        const TPartSupplierCheck check = CheckPartSupplier(supplier);
        if (!check.listed) {
            m_suppress = false;
            AppMessageDlg(asText(1057018, "A %s partner nem található az alkatrész szállítók törzsben!")
                              .replace(QStringLiteral("%s"), check.named),
                          mtWarning, mbOK);
            return false;
        }
        setDefaultSupplier(supplier, check.name);
        m_suppress = true;
    }
    if (m_buyerId > 0)
        ce_buyer->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                           {{QStringLiteral("c"), m_buyerId}})
                              .value(QStringLiteral("CUS_NAME"))
                              .toString());
    chk_sell_price_1->setChecked(args.raisedPrice);
    // The buyer may come from the arguments or from the user's default set. With one, the discount
    // price is switched on from the start.
    cb_cuspartnumber->setEnabled(cb_cuspartnumber->isVisibleTo(this) && m_buyerId > 0);
    chk_discountprice->setEnabled(m_buyerId > 0);
    chk_discountprice->setChecked(m_buyerId > 0);
    int group = args.partGroupId;
    // The caller may know a group only by its code. The entries read "code description", so the
    // text before the first blank is compared: "12 Filters" matches the code "12". Index 0 is the
    // blank row and is skipped.
    if (group <= 0 && !args.partGroupCode.isEmpty())
        for (int i = 1; i < dbc_artgroup_search->count(); ++i)
            if (dbc_artgroup_search->itemText(i).section(u' ', 0, 0) == args.partGroupCode)
                group = dbc_artgroup_search->itemData(i).toInt();
    if (group > 0) {
        const int index = dbc_artgroup_search->findData(group);
        if (index >= 0) {
            dbc_artgroup_search->setCurrentIndex(index);
            // The same rule as when the user picks a group. It is done by hand because the combo's
            // handler is silent under m_suppress.
            setDefaultSupplier(0, QString());
        }
    }
    dbc_booking_group_search->setCurrentIndex(0);
    cb_store->setChecked(args.stockData);
    m_givenPartId = args.partId;
    m_suppress = false;
    return true;
}

// Runs the first search before the window is shown. True means that a single hit can be returned
// without showing it; false leaves the choice to the user. With no number, name or part given
// nothing is searched and the window opens empty.
bool Tarticle_search_frm::OpeningSearch(const TChooseArticleArgs &args)
{
    if (Esearchcode->text().trimmed().isEmpty() && e_searchname->text().trimmed().isEmpty() && m_givenPartId <= 0)
        return false;
    m_openingPending = true;
    const bool quick = args.quickReturn && !args.criteriaFixed && args.partId <= 0;
    const bool alwaysReturn1 = asFlag("always_return_1");
    // A part replaced by another number is not returned silently, so that the user sees the
    // replacement. A part that names itself as its replacement does not count as replaced.
    const auto replaced = [this] {
        const QString r = rowText("REPLACEMENT").trimmed();
        return !r.isEmpty() && r != rowText("ART_NUMBER").trimmed();
    };
    if (!quick || alwaysReturn1) {
        if (!ReFresh(true))
            return false;
    } else {
        // The quick way searches without stock data first. One hit that is not replaced is the
        // answer, and there is no second search. Several hits, or a replaced one, will be shown,
        // so the search runs again with the stock setting the caller wanted. always_return_1 turns
        // this way off.
        m_suppress = true;
        cb_store->setChecked(false);
        m_suppress = false;
        const int given = m_givenPartId;
        if (!ReFresh(true))
            return false;
        if (m_art->RecordCount() > 1 || (m_art->RecordCount() == 1 && replaced())) {
            m_suppress = true;
            cb_store->setChecked(args.stockData);
            m_suppress = false;
            m_givenPartId = given;
            ReFresh(true);
        } else {
            // The box goes back to the caller's setting without a reset. Otherwise its handler
            // would close the very result that is about to be returned.
            m_suppress = true;
            cb_store->setChecked(args.stockData);
            m_suppress = false;
        }
    }
    return quick && !alwaysReturn1 && m_art->RecordCount() == 1 && !replaced();
}

// Sets up the info window. It looks at stored and not stored parts alike, and does not load the
// user's default set. With a number given, a single hit goes straight on to its details.
void Tarticle_search_frm::PrepareInfo(const QString &partNumber, bool canEdit)
{
    m_canEdit = canEdit;
    B_new_rec->setVisible(canEdit);
    b_mod_rec->setVisible(canEdit);
    btn_osszevon->setVisible(canEdit);
    rg_stored[2]->setChecked(true);
    if (!partNumber.isEmpty()) {
        m_suppress = true;
        Esearchcode->setText(partNumber);
        m_suppress = false;
        m_openingPending = true;
        if (ReFresh(true) && m_art->RecordCount() == 1)
            btn_detailsClick();
    }
}

// ---------------------------------------------------------------------------------

int ChooseArticle(TChooseArticleArgs &args)
{
    // One of the two rights is enough. Without either the user is told so and 0 is returned before
    // any window is built.
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("part_edit"), false)) {
        if (Tdata_mod *dm = asData())
            dm->ShowNoRightMsg(QStringLiteral("part_inf"));
        return 0;
    }
    Tarticle_search_frm w(false, args.owner ? args.owner : QApplication::activeWindow());
    if (!w.PrepareChoose(args))
        return 0;
    bool returned = false;
    // A failed opening search is shown to the user, but the window opens all the same, so the
    // criteria can be changed and the search repeated.
    try {
        returned = w.OpeningSearch(args);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
    }
    // exec() runs only when the opening search has not settled the choice. Fixed criteria lock the
    // whole criteria panel, while the list can still be used.
    if (!returned) {
        w.p_criteria->setEnabled(!args.criteriaFixed);
        if (w.exec() != QDialog::Accepted)
            return 0;
    }
    // The out values are filled only after a choice; a cancelled window leaves them as the caller
    // set them. A caller should look at outNumber as well as the returned id, since a chosen row
    // may have a number without a part id.
    args.outNumber = w.ChosenNumber();
    args.outName = w.ChosenName();
    args.supplierId = w.ChosenSupplierId();
    args.partMenuId = w.ChosenPartMenuId();
    return w.ChosenPartId();
}

int SearchArticleIntoControls(TSearchIntoControlsArgs &a)
{
    // The right is checked before the controls are touched, so a user without it keeps the text
    // and the part that stand there.
    if (!HasRight(QStringLiteral("part_inf"), false) && !HasRight(QStringLiteral("part_edit"), false)) {
        if (Tdata_mod *dm = asData())
            dm->ShowNoRightMsg(QStringLiteral("part_inf"));
        return 0;
    }
    if (!a.edit)
        return 0;
    // The text of an earlier choice would be searched as if typed. It is cleared together with its
    // id, unless the caller wants to search on from it.
    if (!a.keepSelection && a.partId != 0) {
        a.edit->clear();
        a.partId = 0;
    }
    TChooseArticleArgs args;
    args.owner = a.edit->window();
    args.searchText = a.edit->text();
    args.partId = a.partId;
    args.partGroupId = a.partGroupId;
    args.supplierId = a.supplierId;
    args.partMenuId = a.partMenuId;
    args.buyerId = a.buyerId;
    args.replacements = a.replacements;
    args.synonyms = a.synonyms;
    args.barcode = a.barcode;
    args.editable = a.editable;
    args.purchasePrice = a.purchasePrice;
    args.brandMayChange = a.brandMayChange;
    args.quickReturn = a.quickReturn;
    args.stockData = a.stockData;
    args.allStoredStates = a.allStoredStates;
    args.raisedPrice = a.raisedPrice;
    args.criteriaFixed = a.keepText;
    args.fixedDefaultSupplier = a.fixedDefaultSupplier;
    args.storedChoice = a.storedChoice;
    args.needNoChangeParts = a.needNoChangeParts;
    args.needChangeParts = a.needChangeParts;
    args.nameSearch = a.nameSearch;
    args.changeGroupCheck = a.changeGroupCheck;
    args.vehicleTypeCode = a.vehicleTypeCode;
    const int id = ChooseArticle(args);
    // A price-list or menu choice has no part id but does have a number, so either one counts as a
    // choice. With a single field, number and name are joined by a blank, which PrepareChoose
    // splits again at the next search.
    if (id > 0 || !args.outNumber.isEmpty()) {
        if (a.nameEdit) {
            a.edit->setText(args.outNumber);
            a.nameEdit->setText(args.outName);
        } else {
            a.edit->setText(args.outNumber + u' ' + args.outName);
        }
        a.supplierId = args.supplierId;
        a.partMenuId = args.partMenuId;
    } else if (!a.keepText) {
        a.edit->clear();
        if (a.nameEdit)
            a.nameEdit->clear();
    }
    // Set in every case. After a cancelled search the id is 0, even when keepText has left the
    // text standing, while supplier and menu keep the caller's values.
    a.partId = id;
    return id;
}

// A short form for one field holding number and name. Part, supplier and menu ids are read as
// start values and written back. All stored states are searched with the choice locked, stock data
// is shown, and a single hit is taken without opening the window.
int SearchArticleIntoEdit(QLineEdit *edit, int &partId, int &supplierId, int &partMenuId, int partGroupId,
                          int buyerId, bool replacements, bool synonyms, bool keepSelection, bool brandMayChange,
                          bool nameSearch)
{
    TSearchIntoControlsArgs a;
    a.edit = edit;
    a.partId = partId;
    a.supplierId = supplierId;
    a.partMenuId = partMenuId;
    a.partGroupId = partGroupId;
    a.buyerId = buyerId;
    a.replacements = replacements;
    a.synonyms = synonyms;
    a.keepSelection = keepSelection;
    a.brandMayChange = brandMayChange;
    a.nameSearch = nameSearch;
    a.storedChoice = 2;
    a.stockData = true;
    a.quickReturn = true;
    const int id = SearchArticleIntoControls(a);
    partId = a.partId;
    supplierId = a.supplierId;
    partMenuId = a.partMenuId;
    return id;
}

// Opens the window for looking up and, with canEdit, maintaining parts. An error while preparing
// is shown and the window still opens. The result tells whether a part was created, modified or
// merged, so the caller knows when to read its own data again.
bool ShowArticleInfoSearch(const QString &partNumber, bool canEdit, QWidget *owner)
{
    Tarticle_search_frm w(true, owner ? owner : QApplication::activeWindow());
    try {
        w.PrepareInfo(partNumber, canEdit);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
    }
    w.exec();
    return w.Changed();
}
