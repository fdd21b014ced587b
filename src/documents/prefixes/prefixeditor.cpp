/*
 * Lists the prefixes that match a set of filters and lets the user look at one, add, copy, change,
 * delete or restore it, and set how numbers are built. A change of filter empties the list and
 * search_prefix fills it again; rowChanged takes the focused row into currentId, and ShowData puts
 * that record on the page of its group. New and copied prefixes are stored before they are edited,
 * so saving updates an existing record and cancelling removes it. currentId, previousId, isNew,
 * isModify and m_locked carry this state between the handlers: previousId has to be noted before
 * currentId moves on, and the lock released while currentId still names the locked record.
 */
#include "documents/prefixes/prefixeditor.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixchooser.h"
#include "documents/prefixes/prefixpages.h"
#include "documents/prefixes/prefixrules.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QListWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {


void peMessage(int id, const QString &text)
{
    AppMessageDlg(GetLangText(id, text), mtInformation, mbOK);
}

// The session is asked for anew at each use and is null while there is no data module, so a caller
// has to be ready for null.
TZRpcClientDBSession *peSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The booking codes of a kind (and of the direction, or of none) to choose one from:
// its id and code, 0 when the user leaves without one.
int ChooseBookingCode(int kind, int direction, QString &code)
{
    TZRpcClientDBSession *session = peSession();
    if (!session)
        return 0;
    // A code without a direction fits both: direction 1 lists the codes whose in_out is empty or
    // 1, while direction 0 sets no condition and lists the codes of the kind in both directions.
    const QList<QVariantMap> rows = FormatQueryRows(
        session,
        QStringLiteral("select book_id, code, description from inv_booking_codes where kind = :k and (in_out is null "
                       "or in_out = :d or :d = 0) order by code"),
        {{QStringLiteral("k"), kind}, {QStringLiteral("d"), direction}});
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("booking_code_chose_frm"));
    dialog.setWindowTitle(GetLangText(0, QStringLiteral("Könyvelési kód")));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lb_codes"));
    for (const QVariantMap &r : rows) {
        auto *item = new QListWidgetItem(r.value(QStringLiteral("code")).toString() + QStringLiteral("  ") +
                                             r.value(QStringLiteral("description")).toString(),
                                         list);
        // The id and the bare code travel with the item, because the text shown joins code and
        // description and could not be split again reliably.
        item->setData(Qt::UserRole, r.value(QStringLiteral("book_id")));
        item->setData(Qt::UserRole + 1, r.value(QStringLiteral("code")));
    }
    // The first code is preselected so that OK works at once. On an empty list this selects
    // nothing, and the test for a current item after exec then makes OK count as leaving without a
    // choice.
    list->setCurrentRow(0);
    auto *ok = new QPushButton(GetLangText(1000582, QStringLiteral("&Rendben")), &dialog);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(GetLangText(1000583, QStringLiteral("&Mégsem")), &dialog);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Leaving without a choice returns before code is touched, so the caller's text stays as it
    // was; only a result other than 0 goes with a new code.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return 0;
    code = list->currentItem()->data(Qt::UserRole + 1).toString();
    return list->currentItem()->data(Qt::UserRole).toInt();
}

} // namespace

// Builds the three pages, connects them and then sets their starting state. The filters, the group
// list and the layout values are filled near the end, when the widgets that their change handlers
// touch exist. The list itself stays empty until the first search.
Tprefix_editor_frm::Tprefix_editor_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("prefix_editor_frm"));
    setWindowTitle(QStringLiteral("Prefix szerkesztő"));
    Language()->SetLanguageID(1000584);
    SetTopic(QStringLiteral("html/prefix_editor.html"));

    pctrl_main = new QTabWidget(this);
    pctrl_main->setObjectName(QStringLiteral("pctrl_main"));
    ts_Prefix_search = new QWidget;
    ts_Prefix_data = new QWidget;
    // The order in which the pages are added matters: later code shows and hides them by number, 0
    // for the search, 1 for the data and 2 for the number layout.
    pctrl_main->addTab(ts_Prefix_search, GetLangText(1000579, QStringLiteral("Prefix keresés")));
    pctrl_main->addTab(ts_Prefix_data, GetLangText(1000580, QStringLiteral("Prefix adatok")));

    // Search page.
    dbcb_prefix_group = new QComboBox(ts_Prefix_search);
    dbcb_prefix_group->setObjectName(QStringLiteral("dbcb_prefix_group"));
    eb_search_description = new QLineEdit(ts_Prefix_search);
    eb_search_description->setObjectName(QStringLiteral("eb_search_description"));
    eb_search_prefix = new QLineEdit(ts_Prefix_search);
    eb_search_prefix->setObjectName(QStringLiteral("eb_search_prefix"));
    auto check = [](QWidget *parent, const char *name, const QString &text) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    cb_partname = check(ts_Prefix_search, "cb_partname", GetLangText(1002140, QStringLiteral("Résznév szerint")));
    cb_deleted = check(ts_Prefix_search, "cb_deleted", GetLangText(1002120, QStringLiteral("Deleted too")));
    auto *direction = new QGroupBox(GetLangText(1011096, QStringLiteral("Irány")), ts_Prefix_search);
    cb_kimeno = check(direction, "cb_kimeno", GetLangText(1003181, QStringLiteral("Outgoing")));
    cb_bejovo = check(direction, "cb_bejovo", GetLangText(1003180, QStringLiteral("Incoming")));
    cb_kimeno->setChecked(true);
    cb_bejovo->setChecked(true);
    auto *directions = new QHBoxLayout(direction);
    directions->addWidget(cb_kimeno);
    directions->addWidget(cb_bejovo);
    auto button = [](QWidget *parent, const char *name, const QString &text) {
        return NamedButton<QPushButton>(parent, name, text);
    };
    btn_search = button(ts_Prefix_search, "btn_search", GetLangText(1000038, QStringLiteral("Search")));
    // Both check lists report a change when their drop-down closes, not at each tick, so several
    // brands or sites can be ticked before the result is thrown away.
    const auto checkList = [this](const char *name, const char *key, const char *list) {
        auto *c = new TZDBCheckComboBox(ts_Prefix_search);
        c->setObjectName(QLatin1String(name));
        c->SetKeyField(QLatin1String(key));
        c->SetListField(QLatin1String(list));
        c->SetExclusiveSelect(false);
        connect(c, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { eb_search_descriptionChange(); });
        return c;
    };
    dbc_brands = checkList("dbc_brands", "BRAND_ID", "BRAND");
    dbc_site = checkList("dbc_site", "SITE_ID", "SITE_NAME");
    auto *filters = new QFormLayout;
    filters->addRow(GetLangText(1000574, QStringLiteral("Prefix csoport")), dbcb_prefix_group);
    filters->addRow(GetLangText(1000053, QStringLiteral("&Megnevezés")), eb_search_description);
    filters->addRow(GetLangText(1000578, QStringLiteral("&Prefix")), eb_search_prefix);
    filters->addRow(GetLangText(2102554, QStringLiteral("Márka")), dbc_brands);
    filters->addRow(GetLangText(1000101, QStringLiteral("Telephely")), dbc_site);
    auto *filterRow = new QHBoxLayout;
    filterRow->addLayout(filters, 1);
    auto *filterSide = new QVBoxLayout;
    filterSide->addWidget(cb_partname);
    filterSide->addWidget(cb_deleted);
    filterSide->addWidget(direction);
    filterSide->addWidget(btn_search);
    filterRow->addLayout(filterSide);

    grid = new TZcxGrid(ts_Prefix_search);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    // The form owns the query and its source, while the grid only borrows them: search_prefix
    // attaches the source after opening the query, and the destructor detaches it.
    q_prefix = std::make_unique<TZRpcClientDBQuery>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_prefix.get());
    // The positions in this table are used further down: column 0 gets the starting sort order and
    // column 3, the brand names, is hidden where no brand choice is offered. A column put in
    // before them shifts both numbers.
    const struct
    {
        const char *field, *caption;
        int width;
    } columns[] = {{"PREFIX_VALUE", "Prefix", 80},  {"DIRECTION", "Irány", 70},
                   {"DESCRIPTION", "Megnevezés", 220}, {"BRAND_NAMES", "Márka", 90},
                   {"SITE_NAMES", "Telephely", 110},     {"FDELETED", "Törölt", 50},
                   {"FCAN_SELECT", "Bizonylatra NEM választható", 80}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(QString::fromUtf8(c.caption));
        column->SetWidth(c.width);
    }
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);

    b_new_rec = button(ts_Prefix_search, "b_new_rec", GetLangText(1000139, QStringLiteral("Új")));
    b_mod_rec = button(ts_Prefix_search, "b_mod_rec", GetLangText(1000140, QStringLiteral("Módosít")));
    b_del_rec = button(ts_Prefix_search, "b_del_rec", GetLangText(1000141, QStringLiteral("Töröl")));
    b_copy_rec = button(ts_Prefix_search, "b_copy_rec", GetLangText(1003845, QStringLiteral("Másol")));
    b_list = button(ts_Prefix_search, "b_list", GetLangText(1000934, QStringLiteral("&Listáz")));
    b_exit = button(ts_Prefix_search, "b_exit", GetLangText(1000142, QStringLiteral("Kilép")));
    auto *searchButtons = new QHBoxLayout;
    for (QPushButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_copy_rec, b_list})
        searchButtons->addWidget(b);
    searchButtons->addStretch(1);
    searchButtons->addWidget(b_exit);
    auto *searchLayout = new QVBoxLayout(ts_Prefix_search);
    searchLayout->addLayout(filterRow);
    searchLayout->addWidget(grid, 1);
    searchLayout->addLayout(searchButtons);

    // Data page: one page per voucher kind; the tabs do not switch (the prefix's group
    // chooses the page).
    pctrl_prefix = new QTabWidget(ts_Prefix_data);
    pctrl_prefix->setObjectName(QStringLiteral("pctrl_prefix"));
    pctrl_prefix->tabBar()->setEnabled(false);
    // Each group number leads to one page and 0 stands for the general page. The order here
    // decides nothing but the tab order, since ShowData finds a page by its widget and not by its
    // number.
    const struct
    {
        int group;
        const char *tab, *caption;
    } kinds[] = {{1, "ts_tender", "Árajánlat"},        {2, "ts_order", "Rendelés"},
                 {3, "ts_invoice", "Számla"},          {4, "ts_shipment_note", "Szállítólevél"},
                 {5, "ts_receipt", "Raktárjegy"},      {6, "ts_workform", "Munkalap"},
                 {7, "ts_voucher", "Belső bizonylat"}, {9, "ts_docketing", "Iktatás"},
                 {10, "ts_felsz", "Felszólítás"},      {11, "ts_vhc_negotiation", "Jármű tárgyalási napló"},
                 {16, "Tab_comp", "Kompenzáló levél"}, {19, "tab_bursary", "Pénztár"},
                 {0, "ts_common", "Prefix"}};
    Tdata_mod *dmCreate = Tdata_mod::Instance();
    // Without a data module the length is passed on as 0.
    const int prefixLength = dmCreate ? dmCreate->GetSysParamInt(QStringLiteral("prefix_length")) : 0;
    for (const auto &k : kinds) {
        const QString caption = GetLangText(0, QString::fromUtf8(k.caption));
        auto *kindPage = new TPrefixKindPage(k.group, PrefixKindOfGroup(k.group),
                                             k.group == 10 ? GetLangText(0, QStringLiteral("Fizetési felszólítás"))
                                                           : caption);
        kindPage->SetSession(peSession());
        kindPage->SetPrefixLength(prefixLength);
        // The page gets two callbacks and so needs no knowledge of the chooser windows. The first
        // picks a prefix for an item and hands back its text and id, the second picks a booking
        // code. Both answer 0 when the user leaves without choosing.
        kindPage->SetChoosers(
            {[kindPage](int group, int direction, const QString &invoiceTypes, const QString &movementTypes,
                        const QString &payTypes, const QString &internalVoucherTypes, const QString &orderTypes,
                        QString &prefixText) {
                 TPrefixFilter filter;
                 // The item's series serves the brands and sites ticked on the page; where the
                 // page has no such list the chooser keeps to the session's.
                 const auto shown = [](const qiro::CheckComboAccess *checks) {
                     return checks && checks->IsShown() ? checks : nullptr;
                 };
                 filter.brandChecks = shown(kindPage->BrandChecks());
                 filter.siteChecks = shown(kindPage->SiteChecks());
                 filter.prefixGroup = group;
                 filter.direction = direction;
                 filter.invoiceTypes = invoiceTypes;
                 filter.movementTypes = movementTypes;
                 filter.payTypes = payTypes;
                 filter.internalVoucherTypes = internalVoucherTypes;
                 filter.orderTypes = orderTypes;
                 filter.tenderPrefixes = false;
                 // A fresh choice is used each time, so its prefixId of 0 names no prefix to focus
                 // first. ChoosePrefixEx leaves it untouched when nothing is chosen, which is why
                 // the empty text, not the id, is tested afterwards.
                 TPrefixChoice choice;
                 prefixText = ChoosePrefixEx(filter, choice);
                 return prefixText.isEmpty() ? 0 : choice.prefixId;
             },
             [this](int kind, int direction, QString &code) { return ChooseBookingCode(kind, direction, code); }});
        // The buttons named in this handler are created only after the loop. That works because
        // the handler reads the members when the signal arrives, not when it is connected.
        connect(kindPage, &TPrefixKindPage::CopyTextAdding, this, [this](bool on) {
            // While a copy text is added, Enter and Escape belong to it.
            b_save->setDefault(!on && b_save->isEnabled());
            b_cancel->setShortcut(on ? QKeySequence() : QKeySequence(Qt::Key_Escape));
        });
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QString::fromLatin1(k.tab));
        scroll->setWidgetResizable(true);
        scroll->setWidget(kindPage);
        pctrl_prefix->addTab(scroll, kindPage->box->title());
        // The pages are kept by kind, the key that ShowData derives from a record's group.
        kindPages.insert(kindPage->kind, kindPage);
    }
    // The general page is current until ShowData picks another. The members below are shortcuts to
    // the controls of the current page, so they have to be set again whenever page changes;
    // otherwise saving would read the fields of a page that is not shown.
    page = kindPages.value(QStringLiteral("common"));
    eb_prefix = page->eb_prefix;
    eb_description = page->eb_description;
    ce_ser_length = page->ce_ser_length;
    rb_in = page->rb_in;
    rb_out = page->rb_out;
    b_next_rec = button(ts_Prefix_data, "b_next_rec", GetLangText(1000132, QStringLiteral("Next record")));
    b_prev_rec = button(ts_Prefix_data, "b_prev_rec", GetLangText(1000133, QStringLiteral("Prev. record")));
    b_mod_rec_data = button(ts_Prefix_data, "b_mod_rec_data", GetLangText(1000140, QStringLiteral("Módosít")));
    b_log = button(ts_Prefix_data, "b_log", GetLangText(1000352, QStringLiteral("Naplo")));
    b_save = button(ts_Prefix_data, "b_save", GetLangText(1000582, QStringLiteral("&Rendben")));
    b_cancel = button(ts_Prefix_data, "b_cancel", GetLangText(1000583, QStringLiteral("&Mégsem")));
    auto *dataButtons = new QHBoxLayout;
    for (QPushButton *b : {b_prev_rec, b_next_rec, b_mod_rec_data, b_log})
        dataButtons->addWidget(b);
    dataButtons->addStretch(1);
    dataButtons->addWidget(b_save);
    dataButtons->addWidget(b_cancel);
    auto *dataLayout = new QVBoxLayout(ts_Prefix_data);
    dataLayout->addWidget(pctrl_prefix, 1);
    dataLayout->addLayout(dataButtons);

    // Number layout page.
    ts_prefix = new QWidget;
    ts_prefix->setObjectName(QStringLiteral("ts_prefix"));
    // Each number of the layout redraws the sample as it changes. The range of 0 to 30 also
    // applies to values set from code: a stored 35 would appear as 30.
    const auto spin = [this](const char *name) {
        auto *sb = new QSpinBox(ts_prefix);
        sb->setObjectName(QLatin1String(name));
        sb->setRange(0, 30);
        connect(sb, &QSpinBox::valueChanged, this, [this] { ShowSample(); });
        return sb;
    };
    ce_prefix_length = spin("ce_prefix_length");
    ce_prefix_full_length = spin("ce_prefix_full_length");
    ce_prefix_year = spin("ce_prefix_year");
    ce_prefix_year_length = spin("ce_prefix_year_length");
    ce_prefix_site = spin("ce_prefix_site");
    eb_prefix_char = new QLineEdit(ts_prefix);
    eb_prefix_char->setObjectName(QStringLiteral("eb_prefix_char"));
    eb_prefix_char->setMaxLength(5);
    connect(eb_prefix_char, &QLineEdit::textChanged, this, [this] { ShowSample(); });
    ce_prefix_char_p = spin("ce_prefix_char_p");
    lbl_sample = new QLabel(ts_prefix);
    lbl_sample->setObjectName(QStringLiteral("lbl_sample"));
    rb_prfix_mod = button(ts_prefix, "rb_prfix_mod", GetLangText(0, QStringLiteral("Felvitel")));
    b_prefix_exit = button(ts_prefix, "b_prefix_exit", GetLangText(1000142, QStringLiteral("Kilép")));
    auto *layoutForm = new QFormLayout;
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefix hossz")), ce_prefix_length);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefix teljes hossz")), ce_prefix_full_length);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefixben év kezdete")), ce_prefix_year);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefixben év hossza")), ce_prefix_year_length);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefixben telep kezdete")), ce_prefix_site);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefixben elválasztó karakter")), eb_prefix_char);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Prefixben elválasztó karakter kezdete")), ce_prefix_char_p);
    layoutForm->addRow(GetLangText(0, QStringLiteral("Minta")), lbl_sample);
    auto *layoutButtons = new QHBoxLayout;
    layoutButtons->addStretch(1);
    layoutButtons->addWidget(rb_prfix_mod);
    layoutButtons->addWidget(b_prefix_exit);
    auto *layoutPage = new QVBoxLayout(ts_prefix);
    layoutPage->addLayout(layoutForm);
    layoutPage->addStretch(1);
    layoutPage->addLayout(layoutButtons);
    pctrl_main->addTab(ts_prefix, GetLangText(0, QStringLiteral("Prefix felépítése")));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pctrl_main);
    resize(720, 480);

    // textEdited reports only what the user types, so a text set from code does not empty the
    // list.
    for (QLineEdit *e : {eb_search_description, eb_search_prefix})
        connect(e, &QLineEdit::textEdited, this, [this] { eb_search_descriptionChange(); });
    // Prefixes are searched in capitals, so typed text is raised at once. setText does not emit
    // textEdited, and therefore this handler does not call itself.
    connect(eb_search_prefix, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper())
            eb_search_prefix->setText(t.toUpper());
    });
    ClearOnDelete(this, {dbcb_prefix_group});
    connect(dbcb_prefix_group, &QComboBox::currentIndexChanged, this, [this] { eb_search_descriptionChange(); });
    for (QCheckBox *c : {cb_partname, cb_deleted})
        connect(c, &QCheckBox::clicked, this, [this] { eb_search_descriptionChange(); });
    // The clicked box is passed on, since cb_bejovoClick has to know which of the two was just
    // switched off in order to turn on the other.
    connect(cb_kimeno, &QCheckBox::clicked, this, [this] { cb_bejovoClick(cb_kimeno); });
    connect(cb_bejovo, &QCheckBox::clicked, this, [this] { cb_bejovoClick(cb_bejovo); });
    connect(btn_search, &QPushButton::clicked, this, [this] { search_prefix(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_copy_rec, &QPushButton::clicked, this, [this] { b_copy_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { close(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    // Both buttons share one handler and the argument is the step in the list: 1 goes a row down,
    // -1 a row up.
    connect(b_next_rec, &QPushButton::clicked, this, [this] { b_prev_recClick(1); });
    connect(b_prev_rec, &QPushButton::clicked, this, [this] { b_prev_recClick(-1); });
    connect(b_mod_rec_data, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(rb_prfix_mod, &QPushButton::clicked, this, [this] { rb_prfix_modClick(); });
    connect(b_prefix_exit, &QPushButton::clicked, this, [this] { close(); });
    connect(pctrl_main, &QTabWidget::currentChanged, this, [this](int index) { pctrl_mainChange(index); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (currentId > 0)
            ShowData();
    });

    // The groups offered (8 and 15 are not kept here).
    {
        // Adding the first item to an empty combo box makes it current and would signal a change.
        // Blocking the signals keeps the filter handler from running while the window is still
        // being built.
        const QSignalBlocker block(dbcb_prefix_group);
        // The empty entry carries 0, which the search takes as no condition on the group.
        // b_new_recClick refuses it, because a new prefix needs a definite group.
        dbcb_prefix_group->addItem(QString(), 0);
        if (TZRpcClientDBSession *session = peSession()) {
            for (const QVariantMap &row : FormatQueryRows(
                     session,
                     QStringLiteral("select prefix_group_id, nvl(paramsname('PREFIX_GROUP', :langid, prefix_group_id), "
                                    "description) description from prefix_group where prefix_group_id not in (8, 15) "
                                    "order by prefix_group_id"),
                     {{QStringLiteral("langid"), PrefixLanguageId()}}))
                dbcb_prefix_group->addItem(row.value(QStringLiteral("description")).toString(),
                                           row.value(QStringLiteral("prefix_group_id")).toInt());
        }
    }
    dbcb_prefix_group->setMaxVisibleItems(std::max(1, dbcb_prefix_group->count()));
    // The brand and site filters where the main window offers those choices: the
    // session's brand (changed only with the right to change it) and the own site.
    {
        TMainForm *main = TMainForm::Instance();
        // isHidden tells whether the control itself was hidden. isVisible would also be false
        // while the main window is not on the screen, and the filter would then be missing for the
        // wrong reason.
        const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
        const bool siteShown = main && main->e_site && !main->e_site->isHidden();
        filters->setRowVisible(dbc_brands, brandShown);
        filters->setRowVisible(dbc_site, siteShown);
        tv->GetColumn(3)->SetVisible(brandShown);
        Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
        // A list that cannot be loaded must not keep the window from opening, so the error ends
        // here and the rest of the construction goes on.
        try {
            if (brandShown && lookups && dmCreate) {
                dbc_brands->SetListSource(lookups->GetSystemBrandsDS(0));
                OpenLookupListQuiet(dbc_brands);
                CheckComboSelectKeys(dbc_brands, QString::number(dmCreate->CurrentBrandId()), QStringLiteral(","),
                                     true);
                dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
            }
            if (siteShown && lookups && dmCreate) {
                dbc_site->SetListSource(lookups->GetSystemSitesDS());
                OpenLookupListQuiet(dbc_site);
                CheckComboSelectKeys(dbc_site, QString::number(dmCreate->OwnSiteId()), QStringLiteral(","), true);
            }
        } catch (const std::exception &) {
            // Without the lists the filters set no condition.
        }
    }
    tv->installEventFilter(this);
    // There is no record to look at before a search, so the data page stays out of reach until
    // search_prefix finds rows or ShowData opens it.
    pctrl_main->setTabVisible(1, false);
    // The number layout: the system's values and its sample; it can be stored only
    // while no prefix exists, and only CZ and SK installations set it here.
    if (dmCreate) {
        // With the signals blocked, the seven values go in without redrawing the sample from a
        // half-loaded layout each time. ShowSample is called once further down instead.
        const QSignalBlocker b1(ce_prefix_length), b2(ce_prefix_full_length), b3(ce_prefix_year),
            b4(ce_prefix_year_length), b5(ce_prefix_site), b6(eb_prefix_char), b7(ce_prefix_char_p);
        ce_prefix_length->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_length")));
        ce_prefix_full_length->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_full_length")));
        ce_prefix_year->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_year")));
        ce_prefix_year_length->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_year_length")));
        ce_prefix_site->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_site")));
        eb_prefix_char->setText(dmCreate->GetSysParamStr(QStringLiteral("prefix_char")));
        ce_prefix_char_p->setValue(dmCreate->GetSysParamInt(QStringLiteral("prefix_char_p")));
        const QString country = dmCreate->DefaultCountryData().country_code_iso_code;
        pctrl_main->setTabVisible(2, country == QLatin1String("CZ") || country == QLatin1String("SK"));
    } else {
        pctrl_main->setTabVisible(2, false);
    }
    // The count starts at 1, not 0, so that a missing session or a failed call leaves the layout
    // locked. Only an answer of 0 from the database opens it for change.
    int prefixCount = 1;
    if (TZRpcClientDBSession *session = peSession()) {
        try {
            prefixCount = RunFormatProc(session, QStringLiteral("PREFIX_COUNT"), {}, QStringLiteral("pcount")).toInt();
        } catch (const std::exception &) {
            prefixCount = 1;
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *>{ce_prefix_length, ce_prefix_full_length, ce_prefix_year,
                                                       ce_prefix_year_length, ce_prefix_site, eb_prefix_char,
                                                       ce_prefix_char_p, rb_prfix_mod})
        w->setEnabled(prefixCount == 0);
    b_prefix_exit->setVisible(prefixCount == 0);
    ShowSample();
    // No row is focused yet, so this switches off the buttons that need a record.
    rowChanged();
    FinishCreate();
}

// The query and its source are members and are destroyed before the child widgets, which go with
// the base class. Detaching the grid first keeps it from pointing at a destroyed source in
// between.
Tprefix_editor_frm::~Tprefix_editor_frm()
{
    tv->SetDataSource(nullptr);
}

// Closing the window ends an open change like the cancel button does: the lock is released and a
// prefix that was only just created is removed. Without this an unfinished record would stay in
// the table.
void Tprefix_editor_frm::closeEvent(QCloseEvent *e)
{
    if (isNew || isModify)
        cancel();
    TZForm::closeEvent(e);
}

// Gives the list its keys: Ctrl+Enter changes, Enter shows, Insert adds and Delete deletes or
// restores. Each of them is swallowed even if its button is disabled, so that Enter, for example,
// does not go on to the grid or to a default button.
bool Tprefix_editor_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The combination with Ctrl has to be tested before plain Enter, because the test below
        // does not look at the modifiers and would catch both.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (b_mod_rec->isEnabled())
                b_mod_recClick();
            return true;
        }
        if (enter) {
            // currentId outlives the list it came from, so it is not enough on its own: a row must
            // be focused now as well.
            if (currentId > 0 && focusedValue("PREFIX_ID") > 0)
                ShowData();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            if (b_new_rec->isEnabled())
                b_new_recClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            if (b_del_rec->isEnabled())
                b_del_recClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// The grid numbers rows in the order it shows them and the query in the order it read them.
// RowPosition translates between the two, so the right record is read even when the list is
// sorted. The answer is 0 without a focused row, with a closed query or for a field that the query
// does not have.
int Tprefix_editor_frm::focusedValue(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    if (position < 0 || !q_prefix->Active() || !q_prefix->FindField(QString::fromLatin1(field)))
        return 0;
    return q_prefix->ValueAt(position, q_prefix->FieldByName(QString::fromLatin1(field))).toInt();
}

// Works like focusedValue but gives text, and an empty string where that one gives 0.
QString Tprefix_editor_frm::focusedText(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    if (position < 0 || !q_prefix->Active() || !q_prefix->FindField(QString::fromLatin1(field)))
        return QString();
    return q_prefix->ValueAt(position, q_prefix->FieldByName(QString::fromLatin1(field))).toString();
}

// Runs when a filter changes. The rows shown no longer match the filters, so the list is emptied,
// whatever needs a focused row is switched off, and the search button becomes the default so that
// Enter starts the next search. currentId is kept, which lets search_prefix return to the same
// prefix.
void Tprefix_editor_frm::eb_search_descriptionChange()
{
    tv->SetDataSource(nullptr);
    q_prefix->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    b_mod_rec->setEnabled(false);
    b_del_rec->setEnabled(false);
    b_copy_rec->setEnabled(false);
    pctrl_main->setTabVisible(1, false);
}

// If outgoing is already off and incoming is clicked off, outgoing is switched on again.
// setChecked does not emit clicked, so turning on the other box does not come back here.
void Tprefix_editor_frm::cb_bejovoClick(QCheckBox *sender)
{
    // One direction at least stays on.
    if (!cb_kimeno->isChecked() && !cb_bejovo->isChecked())
        (sender == cb_kimeno ? cb_bejovo : cb_kimeno)->setChecked(true);
    eb_search_descriptionChange();
}

// Builds the query from the filters, opens it and puts the focus back on the prefix that was
// current. It also runs after each save, cancel, deletion and restoring, so that the list shows
// what is stored. At its end rowChanged makes the focused row the current record.
void Tprefix_editor_frm::search_prefix()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The prefix to find again (filling the grid moves the focus).
    const int locate = currentId > 0 ? currentId : previousId;
    // The grid is detached before the query closes and attached again once the new rows are there,
    // so it never draws from a query that is being rebuilt.
    tv->SetDataSource(nullptr);
    q_prefix->Close();
    if (dm)
        q_prefix->SetSession(dm->GetAppSession());
    const bool part = cb_partname->isChecked();
    QString filters;
    // The brand and site filters differ only in the database function that tests a prefix. A
    // hidden selector is passed over, since the user could neither see nor change a condition that
    // came from it.
    for (const auto &[box, function] : {std::pair{dbc_brands, "is_prefix_brand"}, std::pair{dbc_site, "is_prefix_site"}}) {
        if (box->isHidden())
            continue;
        QString condition;
        const qiro::CheckComboOfUnhidden checks(box);
        BuildLookupFunctionFilter(QLatin1String(function), condition, QStringLiteral("t.prefix_id"), nullptr, &checks,
                                  0);
        if (!condition.isEmpty())
            filters += QStringLiteral(" and ") + condition;
    }
    // Internal vouchers that print list prices belong to the list-price voucher mode.
    if (!ListPriceVoucherMode())
        filters += QStringLiteral(" and (t.prefix_group_id = 7 and t.print_sellprice is null or t.prefix_group_id <> 7 )");
    // Without the part-name box the prefix must match in full, while a description need only begin
    // with the text. With the box ticked, either may contain it: AB then also finds XAB1, which it
    // otherwise would not.
    if (!eb_search_prefix->text().isEmpty())
        filters += part ? QStringLiteral(" and upper(t.prefix_value) like '%' || :pprefix || '%'")
                        : QStringLiteral(" and upper(t.prefix_value) = :pprefix");
    // With both boxes ticked neither condition is added, so prefixes that have no direction are
    // listed too. With one ticked, only that direction remains.
    if (cb_bejovo->isChecked() && !cb_kimeno->isChecked())
        filters += QStringLiteral(" and t.in_out = 1");
    if (cb_kimeno->isChecked() && !cb_bejovo->isChecked())
        filters += QStringLiteral(" and t.in_out = 2");
    const QString name = eb_search_description->text().isEmpty()
                             ? QString()
                             : (part ? QStringLiteral(" and upper(paramsname('PREFIX',:langid,t.prefix_id)) like '%' || "
                                                      ":pname || '%'")
                                     : QStringLiteral(" and upper(paramsname('PREFIX',:langid,t.prefix_id)) like :pname "
                                                      "|| '%'"));
    // The result feeds more than the grid: FocusedRow hands the whole row to the data page,
    // ShowData takes GROUP_DESC for a title, and rowChanged reads DELETED and PREFIX_GROUP_ID. A
    // column that the grid does not show may therefore still be needed.
    q_prefix->SetSql({QStringLiteral("select t.*, paramsname('PREFIX', :langid, t.prefix_id) description,"),
                      QStringLiteral(" decode(t.deleted, null, 'n', 'y') fdeleted,"),
                      QStringLiteral(" decode(t.can_select, null, 'n', 'y') fcan_select,"),
                      QStringLiteral(" decode(t.in_out, 1, :pincoming, 2, :poutgoing, '') direction,"),
                      QStringLiteral(" prefix_brands(t.prefix_id) brands, prefix_sites(t.prefix_id) sites,"),
                      QStringLiteral(" prefix_brand_names(t.prefix_id) brand_names, prefix_site_names(t.prefix_id) "
                                     "site_names,"),
                      QStringLiteral(" paramsname('PREFIX_GROUP', :langid, t.prefix_group_id) group_desc,"),
                      QStringLiteral(" PREFIX_MAY_MODIFY(t.prefix_value, t.prefix_group_id) used_n"),
                      QStringLiteral("from prefix t"),
                      // A series tied to a site and a brand that site does not sell is no one's.
                      QStringLiteral("where is_site_brand(cachedrv.get_prefix_site_id(Null, t.prefix_id ), "
                                     "cachedrv.get_prefixbrand_id(Null, t.prefix_id)) is not null"),
                      QStringLiteral("and ((t.prefix_group_id = :groupid) or (:groupid = 0))"),
                      QStringLiteral("and t.prefix_group_id not in (15)"), name, filters,
                      cb_deleted->isChecked() ? QString() : QStringLiteral("and t.deleted is null")});
    // The data type is set together with the value, so it does not depend on what the value
    // happens to hold.
    const auto bind = [&](const char *param, const QVariant &value, TFieldType type) {
        qiro::Param *p = q_prefix->ParamByName(QString::fromLatin1(param));
        p->dataType = type;
        p->value = value;
    };
    bind("langid", PrefixLanguageId(), ftInteger);
    bind("groupid", dbcb_prefix_group->currentData().toInt(), ftInteger);
    bind("pincoming", GetLangText(1003180, QStringLiteral("Incoming")), ftString);
    bind("poutgoing", GetLangText(1003181, QStringLiteral("Outgoing")), ftString);
    // The two text parameters occur in the statement only if their field is filled, so the
    // conditions for binding them have to stay the same as those that added them.
    if (!eb_search_prefix->text().isEmpty())
        bind("pprefix", eb_search_prefix->text().toUpper(), ftString);
    if (!name.isEmpty())
        bind("pname", eb_search_description->text().toUpper(), ftString);
    q_prefix->Open();
    tv->SetDataSource(m_source.get());
    tv->ApplyArrangement();
    int focus = 0;
    // Here r counts rows as the grid shows them. If the prefix sought is not in the result, focus
    // stays 0 and the first row is taken.
    for (int r = 0; locate > 0 && r < tv->RowCount(); ++r) {
        if (q_prefix->ValueAt(tv->RowPosition(r), q_prefix->FieldByName(QStringLiteral("PREFIX_ID"))).toInt() ==
            locate) {
            focus = r;
            break;
        }
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(focus);
    pctrl_main->setTabVisible(1, tv->RowCount() > 0);
    // The list now matches the filters, so searching again would bring nothing new; the next
    // change of a filter enables the button.
    btn_search->setEnabled(false);
    // Called directly so that an empty result is covered too: the buttons then have to go off
    // although there is no row to focus.
    rowChanged();
    tv->setFocus();
}

// Brings the current record and the buttons in line with the focused row. DELETED also decides
// whether the delete button offers to delete or to restore.
void Tprefix_editor_frm::rowChanged()
{
    const int id = focusedValue("PREFIX_ID");
    const bool has = id > 0;
    b_mod_rec->setEnabled(has);
    b_copy_rec->setEnabled(has);
    b_del_rec->setEnabled(has);
    // Without a focused row the last id and group are kept on purpose: search_prefix uses the id
    // to find the same prefix after the list was emptied.
    if (has) {
        currentId = id;
        currentGroup = focusedValue("PREFIX_GROUP_ID");
    }
    const bool deleted = !focusedText("DELETED").isEmpty();
    b_del_rec->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                               : GetLangText(1000141, QStringLiteral("Töröl")));
}

// Switches the data page between looking and editing. Whether the change button may be used is
// taken from its twin on the search page, so rowChanged has to have set that one first.
void Tprefix_editor_frm::setEditing(bool on)
{
    if (page)
        page->SetEditable(on);
    b_save->setEnabled(on);
    b_save->setDefault(on);
    b_mod_rec_data->setEnabled(!on && b_mod_rec->isEnabled());
}

// Copies the focused row out of the query, so the data page does not depend on the query staying
// open. The keys are turned to capitals because they are looked up that way. Without a focused row
// the map is empty.
QVariantMap Tprefix_editor_frm::FocusedRow() const
{
    QVariantMap row;
    const int r = tv->FocusedRowIndex();
    const int position = r >= 0 ? tv->RowPosition(r) : -1;
    if (position < 0 || !q_prefix->Active())
        return row;
    for (int i = 0; i < q_prefix->FieldCount(); ++i) {
        TField *f = q_prefix->Fields(i);
        row.insert(f->FieldName().toUpper(), q_prefix->ValueAt(position, f));
    }
    return row;
}

// Shows the current record on the page of its group, to look at or, with isNew or isModify set, to
// edit. These flags must therefore be set before the call. A new prefix takes its group from
// currentGroup, an existing one from its row.
void Tprefix_editor_frm::ShowData()
{
    const QVariantMap row = FocusedRow();
    const int group = isNew ? currentGroup : row.value(QStringLiteral("PREFIX_GROUP_ID")).toInt();
    if (group > 0)
        currentGroup = group;
    const QString kind = PrefixKindOfGroup(currentGroup);
    // A group without a page of its own falls back to the general page, so page is not left
    // without a target.
    page = kindPages.value(kind, kindPages.value(QStringLiteral("common")));
    // Only the tab of the chosen page stays visible. The user cannot turn these tabs, as the tab
    // bar is disabled, so the page always follows the group.
    for (int i = 0; i < pctrl_prefix->count(); ++i) {
        auto *scroll = static_cast<QScrollArea *>(pctrl_prefix->widget(i));
        const bool current = scroll->widget() == page;
        pctrl_prefix->setTabVisible(i, current);
        if (current) {
            pctrl_prefix->setCurrentIndex(i);
            // Letters take the group's own name.
            if (kind == QLatin1String("comp")) {
                const QString name = row.value(QStringLiteral("GROUP_DESC")).toString();
                if (!name.isEmpty()) {
                    pctrl_prefix->setTabText(i, name);
                    page->box->setTitle(name);
                }
            }
        }
    }
    eb_prefix = page->eb_prefix;
    eb_description = page->eb_description;
    ce_ser_length = page->ce_ser_length;
    rb_in = page->rb_in;
    rb_out = page->rb_out;
    // One page serves all records of its kind one after another, so it is emptied before the next
    // record goes in and nothing of the previous one is left behind.
    page->clear_panel();
    page->init_combo();
    page->data_to_panel(row, currentId);
    setEditing(isNew || isModify);
    // The neighbours of the record.
    const int focused = tv->FocusedRowIndex();
    // The first row has nothing before it and the last nothing after it. In a list of five, row 0
    // disables the previous button, and for row 4 the test 4 + 1 < 5 fails and disables the next
    // one.
    b_prev_rec->setEnabled(focused > 0);
    b_next_rec->setEnabled(focused >= 0 && focused + 1 < tv->RowCount());
    b_log->setEnabled(currentId > 0);
    pctrl_main->setTabVisible(1, true);
    showMainPage(ts_Prefix_data);
    if (isModify)
        eb_description->setFocus();
    else if (isNew)
        eb_prefix->setFocus();
}

// Turns the main page from code. The flag tells pctrl_mainChange that the user did not click a
// tab, since it would otherwise cancel an open change or load the record a second time. It returns
// to its former value on leaving, so calls inside one another do not clear it too early.
void Tprefix_editor_frm::showMainPage(QWidget *target)
{
    const QScopedValueRollback<bool> turning(m_turningPage, true);
    pctrl_main->setCurrentWidget(target);
    // Set here as well because no change is signalled when the target is already the current page.
    m_mainIndex = pctrl_main->currentIndex();
}

// The signal names only the page arrived at, so m_mainIndex remembers the one left. It is brought
// up to date before the early return; otherwise a turn made by code would leave it pointing to a
// page that was left long ago.
void Tprefix_editor_frm::pctrl_mainChange(int index)
{
    const int from = m_mainIndex;
    m_mainIndex = index;
    if (m_turningPage)
        return;
    QWidget *target = pctrl_main->widget(index);
    if (pctrl_main->widget(from) == ts_Prefix_data && (isNew || isModify)) {
        // Leaving an open change cancels it (a new prefix is removed again); the page the
        // user went to stays shown.
        cancel();
        showMainPage(target);
    } else if (target == ts_Prefix_data) {
        // The focused prefix, to look at.
        ShowData();
    }
}

// An open change is cancelled first. That searches again and may move the focus, so the row to go
// to is worked out only afterwards. A step past either end of the list does nothing.
void Tprefix_editor_frm::b_prev_recClick(int step)
{
    if (isNew || isModify)
        cancel();
    const int to = tv->FocusedRowIndex() + step;
    if (to < 0 || to >= tv->RowCount())
        return;
    tv->SetFocusedRowIndex(to);
    rowChanged();
    ShowData();
}

void Tprefix_editor_frm::b_logClick()
{
    if (currentId <= 0)
        return;
    TModuleOpeners::Call(this, QStringLiteral("ShowMixedLog"),
                         {QStringLiteral("PREFIX"), currentId,
                          eb_prefix->text().trimmed() + QLatin1Char(' ') + eb_description->text().trimmed()},
                         QStringLiteral("admin"));
}

// Works out an example number from the layout as it stands in the fields, stored or not, so the
// effect of a change is seen at once. The length of the serial part is not set on this page and
// comes from the system parameters.
void Tprefix_editor_frm::ShowSample()
{
    TPrefixStructure s;
    s.length = ce_prefix_length->value();
    s.fullLength = ce_prefix_full_length->value();
    s.year = ce_prefix_year->value();
    s.yearLength = ce_prefix_year_length->value();
    s.site = ce_prefix_site->value();
    s.separator = eb_prefix_char->text();
    s.charPos = ce_prefix_char_p->value();
    Tdata_mod *dm = Tdata_mod::Instance();
    s.serLength = dm ? dm->GetSysParamInt(QStringLiteral("ser_length")) : 0;
    // The year the data module works with is preferred; today's year stands in when there is no
    // module or it gives no year above 0.
    const int year = dm && dm->CurrentYear() > 0 ? dm->CurrentYear() : qiro::ClockToday().year();
    lbl_sample->setText(PrefixSample(s, dm ? dm->OwnSiteData().prefix_code : QString(), year));
}

// Stores the layout for the current brand and the own site. The fields and this button are enabled
// only while no prefix exists, as the constructor found when the window opened.
void Tprefix_editor_frm::rb_prfix_modClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = peSession();
    if (!dm || !session || !dm->CheckRight(QStringLiteral("prefix_editing")))
        return;
    RunFormatProc(session, QStringLiteral("WRITE_SYSTEM_PREFIX_VALUE"),
                  {{QStringLiteral("prefix_length"), ce_prefix_length->value()},
                   {QStringLiteral("prefix_full_length"), ce_prefix_full_length->value()},
                   {QStringLiteral("prefix_year"), ce_prefix_year->value()},
                   {QStringLiteral("prefix_year_length"), ce_prefix_year_length->value()},
                   {QStringLiteral("prefix_site"), ce_prefix_site->value()},
                   {QStringLiteral("pbrand_id"), dm->CurrentBrandId()},
                   {QStringLiteral("psite_id"), dm->OwnSiteId()},
                   {QStringLiteral("prefix_char"), eb_prefix_char->text()},
                   {QStringLiteral("prefix_char_p"), ce_prefix_char_p->value()}});
}

// Stores a new prefix at once, with a single space as its value and description, so that it has an
// id that can be locked and that items can refer to. UPDATE_PREFIX later replaces the spaces;
// cancel removes the record. On success currentId is the new record's id.
bool Tprefix_editor_frm::write_empty_prefix_record()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = peSession();
    if (!dm || !session)
        return false;
    // A placeholder left by an earlier crash goes first.
    for (const QVariantMap &row :
         FormatQueryRows(session, QStringLiteral("select prefix_id from prefix where prefix_value = ' '"))) {
        // The lock tells an abandoned placeholder from one that another user is filling in right
        // now. If it is refused, the record is in use, so nothing is deleted and no new prefix is
        // started.
        const int id = row.value(QStringLiteral("prefix_id")).toInt();
        if (!dm->LockRecord(QStringLiteral("PREFIX"), id, GetLangText(1011316, QStringLiteral("Új prefix")),
                            GetLangText(1011315, QStringLiteral("A rekordot más használja!"))))
            return false;
        HardDelete(id);
        dm->UnlockRecord(QStringLiteral("PREFIX"), id);
    }
    // If the system parameter is missing or not positive, a new prefix starts with a serial length
    // of 6.
    int serLength = dm->GetSysParamInt(QStringLiteral("ser_length"));
    if (serLength <= 0)
        serLength = 6;
    try {
        // Only invoices, group 3, start with a bank: the default one of the own site, if it has
        // one. For other groups an empty value is passed, not 0, which would look like an id.
        const QVariant id = RunFormatProc(
            session, QStringLiteral("INSERT_PREFIX"),
            {{QStringLiteral("pgroup"), currentGroup},
             {QStringLiteral("pdescription"), QStringLiteral(" ")},
             {QStringLiteral("pprefix"), QStringLiteral(" ")},
             {QStringLiteral("plang"), PrefixLanguageId()},
             {QStringLiteral("pser_length"), serLength},
             {QStringLiteral("PRECEIPT_LIMIT"), 0},
             {QStringLiteral("pbank_id"), currentGroup == 3 && dm->OwnSiteData().default_bank_id > 0
                                              ? QVariant(dm->OwnSiteData().default_bank_id)
                                              : QVariant()}},
            QStringLiteral("pid"));
        currentId = id.toInt();
    } catch (const std::exception &e) {
        AppMessageDlg(QStringLiteral("Error pos: write_empty_prefix_record\n") + QString::fromUtf8(e.what()), mtError,
                      mbOK);
        return false;
    }
    if (currentId <= 0)
        return false;
    // m_locked records whether there is a lock to give back, and both cancel and b_saveClick go by
    // it.
    m_locked = dm->LockRecord(QStringLiteral("PREFIX"), currentId, GetLangText(1011316, QStringLiteral("Új prefix")),
                              GetLangText(1011315, QStringLiteral("A rekordot más használja!")));
    return true;
}

// Removes the record for good, unlike b_del_recClick, which only marks it. It is meant for
// placeholders and cancelled copies, and nothing here checks whether the prefix is in use. The
// rows that refer to the prefix go before the prefix itself, and one commit at the end covers them
// all.
void Tprefix_editor_frm::HardDelete(int prefixId)
{
    if (TZRpcClientDBSession *session = peSession())
        FormatExecSql(session,
                      QStringLiteral("begin delete from prefix_items where prefix_id = :pid; "
                                     "delete from prefix_site where prefix_id = :pid; "
                                     "delete from prefix_brand where prefix_id = :pid; "
                                     "delete from params_name where upper(table_id) = 'PREFIX' and record_id = :pid; "
                                     "delete from serial_number where prefix_id = :pid; "
                                     "delete from prefix where prefix_id = :pid; commit; end;"),
                      {{QStringLiteral("pid"), prefixId}});
}

void Tprefix_editor_frm::b_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("prefix_editing")))
        return;
    // The group comes from the search page's filter, and the empty entry there gives 0. A prefix
    // without a group would have no page to be edited on, so the user is sent back to choose one.
    currentGroup = dbcb_prefix_group->currentData().toInt();
    if (currentGroup <= 0) {
        peMessage(1000603, QStringLiteral("Válasszon prefix csoportot!"));
        showMainPage(ts_Prefix_search);
        dbcb_prefix_group->setFocus();
        return;
    }
    // Noted before write_empty_prefix_record overwrites currentId, so that cancel can return to
    // the prefix that was current.
    previousId = currentId;
    if (!write_empty_prefix_record())
        return;
    isNew = true;
    search_prefix();
    ShowData();
}

// Opens the current prefix for editing, from either page. The lock comes before the flag: if
// another user holds the record, nothing has changed yet and the window goes on showing it
// read-only.
void Tprefix_editor_frm::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || currentId <= 0 || !dm->CheckRight(QStringLiteral("prefix_editing")))
        return;
    const QString text = focusedText("PREFIX_VALUE").trimmed();
    // The prefix text names the record in the lock; a blank one is given the wording for a new
    // prefix instead.
    if (!dm->LockRecord(QStringLiteral("PREFIX"), currentId,
                        text.isEmpty() ? GetLangText(1011316, QStringLiteral("Új prefix")) : text,
                        GetLangText(1011315, QStringLiteral("A rekordot más használja!"))))
        return;
    m_locked = true;
    previousId = currentId;
    isModify = true;
    ShowData();
}

// The database makes the copy and commits it, so from here on it is handled like a new prefix:
// isNew makes cancel delete it again.
void Tprefix_editor_frm::b_copy_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || currentId <= 0 || !dm->CheckRight(QStringLiteral("prefix_editing")))
        return;
    previousId = currentId;
    const QVariant copy = RunFormatProc(peSession(), QStringLiteral("COPY_PREFIX"),
                                        {{QStringLiteral("pid"), currentId}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                        QStringLiteral("result"));
    currentId = copy.toInt();
    if (currentId <= 0)
        return;
    m_locked = dm->LockRecord(QStringLiteral("PREFIX"), currentId, GetLangText(1011316, QStringLiteral("Új prefix")),
                              GetLangText(1011315, QStringLiteral("A rekordot más használja!")));
    // An exact match on the prefix text would leave out a copy that is stored under another text,
    // so the search is widened to texts that contain it. Ticking the box from code emits no
    // clicked signal and so does not empty the list.
    if (!eb_search_prefix->text().isEmpty())
        cb_partname->setChecked(true);
    isNew = true;
    search_prefix();
    ShowData();
}

// Ends a change without saving. The close button, the tabs and the previous and next buttons come
// through here as well when a change is open. The unlocking and the removal of a new prefix need
// currentId, so both happen before it is set back to previousId; the search at the end then looks
// for that one.
void Tprefix_editor_frm::cancel()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && m_locked && currentId > 0)
        dm->UnlockRecord(QStringLiteral("PREFIX"), currentId);
    m_locked = false;
    if (isNew && currentId > 0)
        HardDelete(currentId);
    isNew = false;
    isModify = false;
    currentId = previousId;
    setEditing(false);
    showMainPage(ts_Prefix_search);
    search_prefix();
}

// Saves and returns to the list. If a field is missing or write_prefix refuses, it returns early
// with lock and flags untouched, so the user can correct the entries and try again. currentId
// stays, so the search looks for the prefix just saved.
void Tprefix_editor_frm::b_saveClick()
{
    if (QWidget *missing = page ? page->MissingRequired() : nullptr) {
        ReportEmptyRequiredField(missing);
        return;
    }
    if (!write_prefix())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && m_locked)
        dm->UnlockRecord(QStringLiteral("PREFIX"), currentId);
    m_locked = false;
    isNew = false;
    isModify = false;
    setEditing(false);
    showMainPage(ts_Prefix_search);
    search_prefix();
}

// Checks the entries one by one and stores them if all pass. A failed check shows its message,
// puts the focus on the field where one is known, and returns false before anything is written.
bool Tprefix_editor_frm::write_prefix()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = peSession();
    if (!dm || !session)
        return false;
    if (currentGroup <= 0) {
        peMessage(1000603, QStringLiteral("Válasszon prefix csoportot!"));
        showMainPage(ts_Prefix_search);
        return false;
    }
    TProcParams params = page->get_data_from_panel();
    // Finds a value by name in the page's parameter list. A name that is not there gives an empty
    // value, which reads as empty text or 0 in the test below.
    const auto paramValue = [&params](const QString &name) {
        for (const auto &p : params)
            if (p.first == name)
                return p.second;
        return QVariant();
    };
    // Printing by itself needs something to print: copy texts or a copy count.
    if (!paramValue(QStringLiteral("pautoprint")).toString().isEmpty() &&
        paramValue(QStringLiteral("pcopy_count")).toInt() <= 0) {
        peMessage(1010827, QStringLiteral("Automatikus nyomtatáshoz példányszöveg vagy példányszám szükséges!"));
        return false;
    }
    QWidget *focus = nullptr;
    // The rules that apply to one kind of voucher are left to its page, which answers with the
    // message to show and may name the control to go to.
    const QString kindProblem = page->CheckKind(focus);
    if (!kindProblem.isEmpty()) {
        AppMessageDlg(kindProblem, mtInformation, mbOK);
        if (focus)
            focus->setFocus();
        return false;
    }
    const QString prefix = eb_prefix->text().trimmed().toUpper();
    const TPrefixCheck check =
        CheckPrefixValue(prefix, currentGroup, ce_ser_length->value(), dm->DefaultCountryData().country_code_iso_code,
                         dm->GetSysParamFlag(QStringLiteral("number_in_prefix")),
                         dm->GetSysParamInt(QStringLiteral("prefix_length")));
    // A problem with the serial length is held back until the description has been checked, so the
    // messages come in the order prefix, description, length.
    const bool serialProblem = check.textId == 1000601;
    if (check.textId != 0 && !serialProblem) {
        AppMessageDlg(check.text, mtInformation, mbOK);
        eb_prefix->setFocus();
        return false;
    }
    if (eb_description->text().trimmed().isEmpty()) {
        peMessage(1000599, QStringLiteral("A megnevezés megadása kötelező!"));
        eb_description->setFocus();
        return false;
    }
    if (serialProblem) {
        AppMessageDlg(check.text, mtInformation, mbOK);
        ce_ser_length->setFocus();
        return false;
    }
    // The record itself is left out by its id; otherwise saving an unchanged prefix would find
    // itself. The query does not look at the deleted mark, so the text of a deleted prefix counts
    // as taken too.
    if (!FormatQueryRows(session,
                         QStringLiteral("select prefix_id from prefix where upper(prefix_value) = :pprefix and "
                                        "prefix_id <> :pid"),
                         {{QStringLiteral("pprefix"), prefix}, {QStringLiteral("pid"), currentId}})
             .isEmpty()) {
        peMessage(0, QStringLiteral("Ilyen prefix már létezik!"));
        eb_prefix->setFocus();
        return false;
    }
    params.prepend({QStringLiteral("plang"), PrefixLanguageId()});
    params.prepend({QStringLiteral("pgroup"), currentGroup});
    // Each prepend puts its entry at the front, so the list begins with pid, pgroup and plang,
    // followed by the page's own values.
    params.prepend({QStringLiteral("pid"), currentId});
    try {
        RunFormatProc(session, QStringLiteral("UPDATE_PREFIX"), params, QStringLiteral("pid"));
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const char *texts[] = {"Nem lehet export prefix hivatkozása, ha export prefix!",
                               "A hibatkozott export prefix nem export prerfix!",
                               "Nem törölhető az export frefix tulajdonság, mert hivatkozás van rá!"};
        // The three codes run downwards from -20001, so the index is their distance from it:
        // -20001 gives text 0 and -20003 gives -20001 + 20003 = 2. A fourth code needs a text in
        // the array and a wider range here.
        if (code <= -20001 && code >= -20003) {
            AppMessageDlg(QString::fromUtf8(texts[-20001 - code]), mtInformation, mbOK);
            return false;
        }
        // The window's lock ended or another user holds the prefix: the edits stay.
        if (Tdata_mod::ShowRecordLockRefusal(QString::fromUtf8(e.what())))
            return false;
        // Errors that have no wording here are passed on and not taken for a refused entry.
        throw;
    }
    // The items go after the prefix; an error here reaches the caller with the prefix saved.
    page->write_items(currentId);
    return true;
}

// Deletes by setting a mark and restores by clearing it; the record itself stays. The mark on the
// focused row decides which of the two is meant.
void Tprefix_editor_frm::b_del_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = peSession();
    if (!dm || !session || currentId <= 0 || !dm->CheckRight(QStringLiteral("prefix_editing")))
        return;
    const bool deleted = !focusedText("DELETED").isEmpty();
    if (AppMessageDlg(deleted ? GetLangText(1001095, QStringLiteral("Visszaállítja a prefixet?"))
                              : GetLangText(1001094, QStringLiteral("Törli a prefixet?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Only deleting has to ask whether the prefix is still used. The three checks run one after
    // another, and the first that finds a use names it and stops.
    if (!deleted) {
        // A system parameter that names the prefix as its value.
        const QList<QVariantMap> params = FormatQueryRows(
            session,
            QStringLiteral("select nvl(paramsname('SYSTEM_PARAMS', :l, param_id), description) name from system_params "
                           "where str_value = :pprefix and upper(sql_str) like '%PREFIX%'"),
            {{QStringLiteral("l"), PrefixLanguageId()}, {QStringLiteral("pprefix"), focusedText("PREFIX_VALUE").trimmed()}});
        if (!params.isEmpty()) {
            AppMessageDlg(GetLangText(1012423, QStringLiteral("A prefixet a(z) \"%s\" rendszerparaméter használja!"))
                              .replace(QStringLiteral("%s"), params.first().value(QStringLiteral("name")).toString()),
                          mtInformation, mbOK);
            return;
        }
        // The other direction of the item table is asked here: not which items this prefix has,
        // but which prefixes have this one as an item. Only the first is named in the message.
        const QList<QVariantMap> items = FormatQueryRows(
            session,
            QStringLiteral("select p.prefix_value from prefix p, prefix_items t where p.prefix_id = t.prefix_id and "
                           "t.item_prefix_id = :pid"),
            {{QStringLiteral("pid"), currentId}});
        if (!items.isEmpty()) {
            AppMessageDlg(GetLangText(1012424, QStringLiteral("A prefixet a(z) %s prefix tételei használják!"))
                              .replace(QStringLiteral("%s"), items.first().value(QStringLiteral("prefix_value")).toString()),
                          mtInformation, mbOK);
            return;
        }
        const QList<QVariantMap> footers =
            FormatQueryRows(session, QStringLiteral("select count(*) db from inv_footer where prefix_id = :pid"),
                            {{QStringLiteral("pid"), currentId}});
        if (!footers.isEmpty() && footers.first().value(QStringLiteral("db")).toInt() > 0) {
            peMessage(1014010, QStringLiteral("A prefixet számla láblécek használják!"));
            return;
        }
    }
    FormatExecSql(session,
                  deleted ? QStringLiteral("begin update prefix set deleted = null where prefix_id = :pid; commit; end;")
                          : QStringLiteral("begin update prefix set deleted = 'y' where prefix_id = :pid; commit; end;"),
                  {{QStringLiteral("pid"), currentId}});
    // After the search a prefix just deleted is gone from the list unless deleted ones are shown
    // too; the focus then goes to the first row.
    search_prefix();
}

void Tprefix_editor_frm::b_listClick()
{
    ShowGridExportPrint(this, grid, QString(), QString(), true, true);
}

// Either right is enough to open the window. The right to view does not allow changes, because
// new, change, copy, delete and storing the layout each check prefix_editing themselves.
void ShowPrefixEditor()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!HasRight(QStringLiteral("prefix_view"), false) && !HasRight(QStringLiteral("prefix_editing"), false)) {
        if (!dm->CheckRight(QStringLiteral("prefix_view")))
            dm->CheckRight(QStringLiteral("prefix_editing"));
        return;
    }
    // The form lives on the stack and ShowModal blocks, so the window and its query are gone when
    // this function returns.
    Tprefix_editor_frm form(QApplication::activeWindow());
    form.ShowModal();
}
