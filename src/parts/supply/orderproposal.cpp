/*
 * Builds and runs the order proposal dialog: the user picks an order type and filters, the server
 * fills a proposal, and chosen lines are turned into supplier or site orders. Control meets in two
 * methods: OrderTypeChanged closes the list, swaps the record lock and sets up buttons and
 * columns, and loadProposal runs the query and refreshes the state that hangs on the focused row.
 * Actions that change data go through server procedures and then reload the list, so the grid
 * holds no edits of its own. m_loading must be on while fields are set from code, or each change
 * would start the whole chain again.
 */
#include "parts/supply/orderproposal.h"
#include "base/numbertext.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "crm/customerevents.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custype.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/orderproposal.h"
#include "parts/supply/supordv.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/picksite.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/savedsearch.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;
namespace pc = qiro::parts;

namespace {

// The wait window while the server works, gone on every way out.
std::unique_ptr<Tfrm_Connecting> opWait(QWidget *owner, int textId, const char *text)
{
    auto wait = std::make_unique<Tfrm_Connecting>(owner);
    // The wait window must not take the focus, so the form underneath stays the active one while
    // the server call blocks.
    wait->setAttribute(Qt::WA_ShowWithoutActivating);
    wait->ZProgressBar1->setVisible(false);
    wait->Label2->setText(PartsText(textId, text));
    wait->show();
    return wait;
}

// The form number of the proposal's saved criteria.
constexpr int kProposalCriteriaForm = 159;

// Gives 0 both for a combo with no current entry and for the blank first entry, which is stored
// with 0 as its data. Callers can therefore treat anything above 0 as a real choice.
int opComboId(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

} // namespace

// Creates the widgets, fills the site and part group lists and wires the signals, but loads no
// order types and opens no proposal; that waits for the first showEvent. Signals are connected
// near the end, after the lists are filled, and m_loading stays on until then.
Tims_order_frm::Tims_order_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ims_order_frm"));
    setWindowTitle(PartsText(1003390, "Order proposal"));
    md::CreateRegisterQuery(m_rows, m_source);
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();

    // The make of the main window, -1 when none is shown.
    if (WsBrandId() > 0 && !WsBrandName().isEmpty()) {
        // The make is taken once here. The lock key and the proposal head use these members for
        // the life of the form, while loadProposal and modeChanged ask WsBrandId() again each
        // time.
        m_brandId = WsBrandId();
        m_brandName = WsBrandName();
    }

    dblcb_ordtype = new QComboBox(this);
    dblcb_ordtype->setObjectName(QStringLiteral("dblcb_ordtype"));
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    // The supplier search starts by itself after the configured number of characters.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ce_supplier->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    cb_site = new QComboBox(this);
    cb_site->setObjectName(QStringLiteral("cb_site"));
    cb_artgroup = new QComboBox(this);
    cb_artgroup->setObjectName(QStringLiteral("cb_artgroup"));
    ce_article = new TZComboEdit(this);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    chk_defsup = new QCheckBox(PartsText(0, "Alapszállító"), this);
    chk_defsup->setObjectName(QStringLiteral("chk_defsup"));
    chk_defsup->hide();
    gb_mode = new QGroupBox(PartsText(0, "Javaslat készítés módja"), this);
    gb_mode->setObjectName(QStringLiteral("gb_mode"));
    rb_normal = new QRadioButton(PartsText(0, "Normál"), gb_mode);
    rb_normal->setObjectName(QStringLiteral("rb_normal"));
    rb_min = new QRadioButton(PartsText(0, "Minimumra"), gb_mode);
    rb_min->setObjectName(QStringLiteral("rb_min"));
    rb_max = new QRadioButton(PartsText(0, "Maximumra"), gb_mode);
    rb_max->setObjectName(QStringLiteral("rb_max"));
    auto *modeLayout = new QVBoxLayout(gb_mode);
    for (QRadioButton *r : {rb_normal, rb_min, rb_max})
        modeLayout->addWidget(r);

    // The blank entry carries 0 and stands for no supplying site. It must stay at index 0, because
    // the reset paths call setCurrentIndex(0) to clear the field. The query leaves out the own
    // site, since a site does not order from itself here.
    cb_site->addItem(QString(), 0);
    QList<QVariantMap> sites =
        WsRows(QStringLiteral("select site_id, code, name, short_name from site where site_id <> :own order by "
                              "site_id"),
               {{QStringLiteral("own"), dm ? dm->OwnSiteData().id : 0}});
    for (const QVariantMap &s : sites)
        cb_site->addItem(s.value(QStringLiteral("NAME")).toString(), s.value(QStringLiteral("SITE_ID")));
    cb_artgroup->addItem(QString(), 0);
    // With no make chosen (brand 0 or less) the condition lets all undeleted groups through; with
    // make 3, for example, only groups of make 3 and groups without a make are listed.
    for (const QVariantMap &g :
         WsRows(QStringLiteral("select artgroup_id, code, description from artgroup where deleted is null and "
                               "(:brand <= 0 or brand_id is null or brand_id = :brand) order by code"),
                {{QStringLiteral("brand"), WsBrandId()}}))
        cb_artgroup->addItem(g.value(QStringLiteral("CODE")).toString() + u' ' +
                                 g.value(QStringLiteral("DESCRIPTION")).toString(),
                             g.value(QStringLiteral("ARTGROUP_ID")));

    // The field names are the link to the rest of the form: applyTypeColumns, RowStyle and
    // afterPaste find their columns or values by these exact strings, so a renamed field has to
    // change there too.
    QList<md::TRegisterColumn> columns{
        {.field = QStringLiteral("ART_NUMBER"), .textId = 1075044, .caption = QStringLiteral("Finis kód")},
        {.field = QStringLiteral("DESCRIPTION"), .textId = 0, .caption = QStringLiteral("Cikk megnevezés"),
         .width = 165},
        {.field = QStringLiteral("MEMO"), .textId = 0, .caption = QStringLiteral("Memo")},
        {.field = QStringLiteral("LOCATOR"), .textId = 0, .caption = QStringLiteral("Lokátor")},
        {.field = QStringLiteral("ORDERED_QUANTITY"), .textId = 0, .caption = QStringLiteral("Mennyiség")},
        {.field = QStringLiteral("UNITNAME"), .textId = 1002080, .caption = QStringLiteral("Me.egység")},
        {.field = QStringLiteral("SUPPLIER_ORDER"), .textId = 0, .caption = QStringLiteral("Uton")},
        {.field = QStringLiteral("FREE_STORE"), .textId = 0, .caption = QStringLiteral("Szabad")}};
    // One column per other site replaces the sum of the other sites.
    if (dm && dm->GetSysParamFlag(QStringLiteral("order_proposal_other_site_q_by_site"))) {
        // m_otherSites goes into the query filter and m_otherSiteColumns names the resulting grid
        // columns. Both are filled in the same pass, with the name derived from the same id and
        // code, so that the query and the view agree on each site's column.
        for (const QVariantMap &s : sites) {
            const int id = s.value(QStringLiteral("SITE_ID")).toInt();
            const QString code = s.value(QStringLiteral("CODE")).toString();
            m_otherSites << qMakePair(id, code);
            QString caption = s.value(QStringLiteral("SHORT_NAME")).toString();
            // A site without a short name is headed by its full name, so the column never loses
            // its caption for that reason alone.
            if (caption.isEmpty())
                caption = s.value(QStringLiteral("NAME")).toString();
            const QString column = pc::ProposalOtherSiteColumn(id, code).toUpper();
            m_otherSiteColumns << column;
            columns.append({.field = column, .textId = 0, .caption = caption});
        }
    } else {
        // Without the per-site setting one sum column is shown and m_otherSiteColumns stays empty,
        // so RowStyle has no per-site stock to add up.
        columns.append(
            {.field = QStringLiteral("OTHERSITE_STORE"), .textId = 0, .caption = QStringLiteral("Más telephelyek")});
    }
    const bool hospice = dm && dm->GetSysParamFlag(QStringLiteral("hospice"));
    columns.append(
        {{.field = QStringLiteral("SITEMOVE_STORE"), .textId = 0, .caption = QStringLiteral("Telepközi átadó raktár"),
          .visible = !sites.isEmpty()},
         {.field = QStringLiteral("HOSPICE_Q"), .textId = 0, .caption = QStringLiteral("Idegen telephelyek készlete"),
          .visible = hospice},
         {.field = QStringLiteral("BUYER_ORDER"), .textId = 0, .caption = QStringLiteral("Vev.rend.")},
         {.field = QStringLiteral("MIN_STORE"), .textId = 0, .caption = QStringLiteral("Minimum")},
         {.field = QStringLiteral("MAX_STORE"), .textId = 0, .caption = QStringLiteral("Mximum")},
         {.field = QStringLiteral("CUS_NAME"), .textId = 0, .caption = QStringLiteral("Szállító")},
         {.field = QStringLiteral("SITE_NAME"), .textId = 0, .caption = QStringLiteral("Telephely")},
         {.field = QStringLiteral("CUS_LINK_NAME"), .textId = 0, .caption = QStringLiteral("Ügyintéző")},
         {.field = QStringLiteral("MIN_ORDER_QUANTITY"), .textId = 0, .caption = QStringLiteral("Minimálisan rendelhető")},
         {.field = QStringLiteral("ORDER_PRICE"), .textId = 0, .caption = QStringLiteral("Nettó Szállítói ár")},
         {.field = QStringLiteral("ORDER_NETTO"), .textId = 0, .caption = QStringLiteral("Netto összesen")},
         {.field = QStringLiteral("SUPPLIER_ORDER_ID"), .caption = QStringLiteral("SUPPLIER_ORDER_ID"), .visible = false},
         {.field = QStringLiteral("CUS_ID"), .caption = QStringLiteral("CUS_ID"), .visible = false},
         {.field = QStringLiteral("SITE_ID"), .caption = QStringLiteral("SITE_ID"), .visible = false}});
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetMultiSelect(true);
    // Hiding the column is not enough: the user could switch it on again in the grid's column
    // chooser, so where the setting is off it is taken out of the chooser as well.
    if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("HOSPICE_Q")))
        c->SetVisibleForCustomization(hospice);
    tv->OptionsData.Pasting = true;
    // Pasted lines land in the local rows first; afterPaste then sends them to the server and
    // reloads the list.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { afterPaste(); };
    tv->OptionsData.OnPasteError = [](TZcxGridDBTableView *, const std::exception &error, bool &abort) {
        WsMessage(0, QString::fromUtf8(error.what()));
        abort = true;
    };
    // A style of 0 leaves the grid's own colours as they are; only the positive numbers from
    // RowStyle change the drawing.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &textColor, QColor &brushColor) {
        const int style = RowStyle(row);
        if (style > 0)
            ApplyGridRowStyle(textColor, brushColor, style, selected, false);
    };

    // The part's movements per site and month under the list, where the installation wants them.
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_historySource = std::make_unique<TDataSource>();
    m_historySource->SetDataSet(m_history.get());
    QList<md::TRegisterColumn> historyColumns{
        {.field = QStringLiteral("SITE_NAME"), .textId = 0, .caption = QStringLiteral("Telephely")}};
    // Columns run from S11 down to S0, with d11 to d0 as stand-by captions. The loop further down
    // replaces them with the month codes, matching by the number in the field name and not by the
    // column's place.
    for (int m = 11; m >= 0; --m)
        historyColumns.append({.field = QStringLiteral("S%1").arg(m), .textId = 0, .caption = QStringLiteral("d%1").arg(m)});
    const bool yearly = dm && dm->GetSysParamFlag(QStringLiteral("extended_part_movedatas"));
    historyColumns.append(
        {{.field = QStringLiteral("S_PREV2_YEAR"), .textId = 0, .caption = QStringLiteral("2 évvel ezelőtt"), .visible = yearly},
         {.field = QStringLiteral("S_PREV_YEAR"), .textId = 0, .caption = QStringLiteral("Előző év"), .visible = yearly},
         {.field = QStringLiteral("S_AKT_YEAR"), .textId = 0, .caption = QStringLiteral("Ez az év"), .visible = yearly}});
    auto *historyGrid = new TZcxGrid(this);
    historyGrid->setObjectName(QStringLiteral("g_history"));
    tv_history = md::CreateRegisterView(historyGrid, historyColumns, m_historySource.get());
    tv_history->setObjectName(QStringLiteral("tv_history"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *months = base->GetLast12MonthDS(); months && months->DataSet()) {
            TDataSet *ds = months->DataSet();
            int i = 0;
            // At most twelve months are read, row 0 for S0, row 1 for S1 and so on. With fewer
            // rows the remaining columns keep their d captions. The loop moves the cursor of a
            // dataset that belongs to the base data module, not to this form.
            for (ds->First(); !ds->Eof() && i < 12; ds->Next(), ++i)
                if (TZcxGridDBColumn *c = tv_history->ColumnByFieldName(QStringLiteral("S%1").arg(i)))
                    c->SetCaption(ds->FieldByName(QStringLiteral("CODE"))->AsString());
        }
    historyGrid->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder")));

    const auto button = [this](const char *name, int id, const char *text) {
        return qiro::parts::PartsButton(this, name, id, text);
    };
    b_search = button("b_search", 1005305, "Search");
    b_new = button("b_new", 1000032, "New itm");
    b_modify = button("b_modify", 1000033, "Modify");
    b_delete = button("b_delete", 1000034, "Delete");
    b_store = button("b_store", 0, "Tárolás");
    b_orders = button("b_orders", 1012122, "Orders");
    b_print = button("b_print", 1000070, "Print");
    b_log = button("b_log", 0, "Napló");
    b_create = button("b_create", 0, "Rendelések létrehozása");
    b_events = button("b_events", 0, "!");
    b_help = button("b_help", 0, "?");
    b_clear = button("b_clear", 0, "Feltétel &törlés");
    b_close = button("b_close", 1000037, "Close");
    b_critsave = button("b_critsave", 0, "Feltétel mentése");
    b_critload = button("b_critload", 0, "Feltételek");
    chk_selectall = new QCheckBox(PartsText(1003047, "Select all items"), this);
    chk_selectall->setObjectName(QStringLiteral("chk_selectall"));
    p_netsum = new QWidget(this);
    p_netsum->setObjectName(QStringLiteral("p_netsum"));
    auto *sumLayout = new QHBoxLayout(p_netsum);
    sumLayout->setContentsMargins(0, 0, 0, 0);
    sumLayout->addWidget(new QLabel(PartsText(0, "A rendelés várható nettó értéke"), p_netsum));
    lbl_netsum = new QLabel(p_netsum);
    lbl_netsum->setObjectName(QStringLiteral("lbl_netsum"));
    sumLayout->addWidget(lbl_netsum);
    p_netsum->hide();

    auto *filters = new QFormLayout;
    filters->addRow(PartsText(1003037, "Order type"), dblcb_ordtype);
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(ce_supplier, 1);
    supplierRow->addWidget(b_events);
    supplierRow->addWidget(chk_defsup);
    filters->addRow(PartsText(0, "Szállító"), supplierRow);
    filters->addRow(PartsText(0, "Telephely"), cb_site);
    filters->addRow(PartsText(1003043, "Cikkcsoport"), cb_artgroup);
    filters->addRow(PartsText(0, "Cikk"), ce_article);
    auto *top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(gb_mode);
    auto *side = new QVBoxLayout;
    side->addWidget(b_search);
    side->addWidget(b_clear);
    side->addWidget(b_critsave);
    side->addWidget(b_critload);
    side->addStretch(1);
    top->addLayout(side);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_store, b_orders, b_log, b_print, b_help})
        buttons->addWidget(b);
    buttons->addWidget(chk_selectall);
    buttons->addStretch(1);
    buttons->addWidget(p_netsum);
    buttons->addWidget(b_create);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addWidget(historyGrid);
    main->addLayout(buttons);
    resize(1250, 720);
    // Comes after the default size and the finished layout, so dimensions kept by closeEvent win
    // over 1250 by 720.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);

    // currentIndexChanged also fires when code changes the index, unlike the activated signal used
    // for the site and part group combos. Every place that sets this combo from code therefore
    // turns m_loading on first.
    connect(dblcb_ordtype, &QComboBox::currentIndexChanged, this, [this] { OrderTypeChanged(); });
    // Supplier and supplying site exclude each other. Choosing a supplier blanks and disables the
    // site combo; setCurrentIndex does not emit activated, so the site handler below does not run
    // and clear the supplier again.
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int chosen = m_supplierId;
        if (ChooseCustomer(chosen, ce_supplier, nullptr, nullptr) && chosen > 0) {
            m_supplierId = chosen;
            cb_site->setCurrentIndex(0);
            cb_site->setEnabled(false);
            chk_defsup->setVisible(OrderType() == 6 && !WsFlag(QStringLiteral("auto_order_customer")));
        }
    });
    // Typing over a chosen supplier breaks the link between text and id, so the id is dropped, the
    // site combo is freed and the list is closed. Later keystrokes find the id already 0 and
    // return at once. Texts set by code do not arrive here, since textEdited fires for user input
    // only.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        if (m_supplierId == 0)
            return;
        m_supplierId = 0;
        cb_site->setEnabled(true);
        chk_defsup->hide();
        closeProposal();
    });
    // The other half of the exclusion: a site above 0 clears and locks the supplier field, and the
    // blank entry opens it again. Either way the order type is set up anew, because the site is
    // part of the filter.
    connect(cb_site, &QComboBox::activated, this, [this] {
        if (opComboId(cb_site) > 0) {
            m_supplierId = 0;
            ce_supplier->clear();
            ce_supplier->setEnabled(false);
        } else {
            ce_supplier->setEnabled(true);
        }
        OrderTypeChanged();
    });
    // A chosen part might not belong to the new group, so it is forgotten together with its text
    // before the list is set up again.
    connect(cb_artgroup, &QComboBox::activated, this, [this] {
        m_articleId = 0;
        ce_article->clear();
        OrderTypeChanged();
    });
    // The current group narrows the search. When the search is cancelled m_articleId keeps its
    // value, but the order type is still set up again.
    connect(ce_article, &TZCustomComboEdit::OnButtonClick, this, [this] {
        TArticleIntoEdit request;
        request.owner = this;
        request.edit = ce_article;
        request.articleId = m_articleId;
        request.articleGroupId = opComboId(cb_artgroup);
        if (TPartsServices::SearchArticleIntoEdit(request))
            m_articleId = std::max(0, request.articleId);
        OrderTypeChanged();
    });
    // Only the id filters the proposal. Once the text is edited by hand the id is 0, and the typed
    // text has no effect on the list until a part is picked with the button.
    connect(ce_article, &QLineEdit::textEdited, this, [this] { m_articleId = 0; });
    connect(chk_defsup, &QCheckBox::toggled, this, [this] { closeProposal(); });
    // clicked is used and not toggled, because showEvent sets the buttons with setChecked; with
    // toggled, merely opening the form would write the system parameters.
    for (QRadioButton *r : {rb_normal, rb_min, rb_max})
        connect(r, &QRadioButton::clicked, this, [this] { modeChanged(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    // The tick box stands for the whole list being selected. If ten rows were selected and one is
    // taken out, nine no longer equals the row count and the tick goes off, while the other nine
    // stay selected.
    if (QItemSelectionModel *selection = tv->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
            if (!m_loading && chk_selectall->isChecked() &&
                int(tv->SelectedRows().size()) != tv->RowCount()) {
                const QSignalBlocker block(chk_selectall);
                chk_selectall->setChecked(false);
            }
            selectionChanged();
        });
    // Reacts to the user's click only, so the handler above can take the tick off without clearing
    // the rest of the selection.
    connect(chk_selectall, &QCheckBox::clicked, this, [this](bool on) {
        tv->SetAllSelected(on);
        selectionChanged();
    });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_create, &QPushButton::clicked, this, [this] { b_createClick(); });
    connect(b_store, &QPushButton::clicked, this, [this] { b_storeClick(); });
    connect(b_orders, &QPushButton::clicked, this, [this] {
        TBuyerOrderItemsChoice choice;
        choice.owner = this;
        choice.partId = current("ART_ID").toInt();
        choice.partText =
            (current("ART_NUMBER").toString() + u' ' + current("DESCRIPTION").toString()).trimmed();
        TPartsServices::ChooseBuyerOrderItems(choice);
    });
    connect(b_print, &QPushButton::clicked, this, [this] {
        QString filter;
        AppendFilterDesc(filter, PartsText(1003037, "Order type"), dblcb_ordtype->currentText());
        AppendFilterDesc(filter, PartsText(0, "Szállító"), ce_supplier->text());
        AppendFilterDesc(filter, PartsText(1003043, "Cikkcsoport"), cb_artgroup->currentText());
        ShowGridExportPrint(this, tv, PartsText(1003390, "Order proposal"), filter, true, true);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        ShowMixedLog(QStringLiteral("SUPPLIER_ORDER"), m_itemId,
                     (current("ART_NUMBER").toString() + u' ' + current("DESCRIPTION").toString()).trimmed());
    });
    connect(b_events, &QPushButton::clicked, this, [this] {
        if (m_supplierId > 0)
            ShowCustomerEvents(m_supplierId);
    });
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {145, 151}, {});
    });
    connect(b_critsave, &QPushButton::clicked, this, [this] { SaveCriteria(); });
    connect(b_critload, &QPushButton::clicked, this, [this] {
        // The dialog keeps the opened set in itself, so applyCriteria must read the values before
        // load goes out of scope.
        Tsscload_frm load(this);
        load.Set_formid(kProposalCriteriaForm);
        if (load.exec() == QDialog::Accepted && load.open_ssc(load.SelectedSetId()))
            applyCriteria(load);
    });
    connect(b_clear, &QPushButton::clicked, this, [this] {
        // The default set when one was loaded at show, else type 7 and no filters.
        if (!m_defaultSetId.isEmpty() && LoadCriteria(m_defaultSetId))
            return;
        // All fields are reset under m_loading, so the combo's signal does nothing and the single
        // OrderTypeChanged call at the end does the work once, with the complete new state.
        m_loading = true;
        const int seven = dblcb_ordtype->findData(7);
        dblcb_ordtype->setCurrentIndex(seven >= 0 ? seven : 0);
        cb_site->setCurrentIndex(0);
        cb_site->setEnabled(true);
        ce_supplier->clear();
        ce_supplier->setEnabled(true);
        m_supplierId = 0;
        cb_artgroup->setCurrentIndex(0);
        ce_article->clear();
        m_articleId = 0;
        m_loading = false;
        OrderTypeChanged();
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    m_loading = false;
    // Nothing is loaded yet. rowChanged and loadProposal switch these on when there is a row or a
    // result for them to work with.
    for (QPushButton *b : {b_modify, b_delete, b_create, b_log, b_orders, b_print, b_store})
        b->setEnabled(false);
}

// Covers the ways out that bring no close event. After closeEvent the lock key is already empty
// and the call does nothing.
Tims_order_frm::~Tims_order_frm()
{
    releaseLock();
}

// Fills the combo in the order given by ProposalOrderTypes with the types that exist in the code
// list and that the user has a right to. It ends with nothing selected, so the caller decides
// which type to start with.
void Tims_order_frm::loadOrderTypes()
{
    // A combo makes its first added item current by itself. Without the flag that would run
    // OrderTypeChanged, and so take a lock, for a type nobody chose.
    m_loading = true;
    dblcb_ordtype->clear();
    for (int type : pc::ProposalOrderTypes()) {
        const QVariantMap row = WsRow(
            QStringLiteral("select c.description, get_sm_right(null, 'ORDER_TYPE', :right, null, null) r from "
                           "code_list c where c.list_name = 'order_type' and c.item_id = :type and c.deleted is null"),
            {{QStringLiteral("right"), pc::ProposalRightOrderType(type)}, {QStringLiteral("type"), type}});
        // An empty row means the type is missing from the code list or deleted there; a right of 0
        // or less means this user may not use it. The right is asked for the type
        // ProposalRightOrderType returns, which need not be the type itself.
        if (row.isEmpty() || row.value(QStringLiteral("R")).toInt() <= 0)
            continue;
        dblcb_ordtype->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), type);
    }
    dblcb_ordtype->setCurrentIndex(-1);
    m_loading = false;
}

// Does the one-time start when the form first appears: order types, proposal mode, then either the
// user's default criteria or type 7. m_shown keeps later show events from starting over and losing
// the user's work.
void Tims_order_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    loadOrderTypes();
    if (dblcb_ordtype->count() == 0) {
        WsMessage(1011988, QStringLiteral("Nincs jogosultsága egyetlen rendelés típushoz sem!"));
        // The rejection is queued because exec() enters its event loop only after the show has
        // returned; a direct reject() from here would come before there is a loop to end.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    m_loading = true;
    // The mode is read from two flags. When both are on the maximum wins, and when neither is on
    // the normal mode is shown.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        if (dm->GetSysParamFlag(QStringLiteral("max_order_proposal")))
            rb_max->setChecked(true);
        else if (dm->GetSysParamFlag(QStringLiteral("min_order_proposal")))
            rb_min->setChecked(true);
        else
            rb_normal->setChecked(true);
    }
    b_search->setDefault(true);
    m_defaultSetId = DefaultSavedSearchSetId(kProposalCriteriaForm);
    // On success applyCriteria has already turned m_loading off and called OrderTypeChanged, so
    // nothing more is to be done here.
    if (!m_defaultSetId.isEmpty() && LoadCriteria(m_defaultSetId))
        return;
    // A default set that could not be opened is forgotten, which makes the clear button go
    // straight to type 7 instead of trying the set again.
    m_defaultSetId.clear();
    // Type 7 is missing when the user has no right to it; then the first type is taken. Index 0 is
    // valid because an empty list has already returned above.
    const int seven = dblcb_ordtype->findData(7);
    m_loading = true;
    dblcb_ordtype->setCurrentIndex(seven >= 0 ? seven : 0);
    m_loading = false;
    OrderTypeChanged();
}

// The numbers 10 to 50 are the keys under which applyCriteria reads the values back, so the two
// methods must be changed together. The stored ids are 0 where nothing is chosen.
void Tims_order_frm::SaveCriteria()
{
    Tssc_saveform save(this);
    save.Set_formid(kProposalCriteriaForm, QString());
    save.add_int(10, OrderType());
    save.add_int(20, opComboId(cb_site));
    save.add_int(30, m_supplierId);
    save.add_int(40, opComboId(cb_artgroup));
    save.add_int(50, m_articleId);
    save.exec();
}

// Returns false, with the form left as it was, when the set cannot be opened; callers then fall
// back to their own default.
bool Tims_order_frm::LoadCriteria(const QString &setId)
{
    Tsscload_frm load(this);
    if (!load.open_ssc(setId))
        return false;
    applyCriteria(load);
    return true;
}

// Puts a saved set into the fields and then sets up the type once. Saved ids may no longer be
// offered: a type not in the list falls back to type 7 or else the first entry, and an unknown
// site or group falls back to the blank entry.
void Tims_order_frm::applyCriteria(const Tsscload_frm &set)
{
    m_loading = true;
    const int type = dblcb_ordtype->findData(set.get_int(10, 0));
    dblcb_ordtype->setCurrentIndex(type >= 0 ? type : std::max(0, dblcb_ordtype->findData(7)));
    const int site = cb_site->findData(set.get_int(20, 0));
    cb_site->setCurrentIndex(std::max(0, site));
    m_supplierId = std::max(0, set.get_int(30, 0));
    // The supplier takes precedence over the site, in line with the rule that only one of them may
    // be set: a set holding both ends with the site blank and disabled.
    if (m_supplierId > 0) {
        DisplayCustomer(m_supplierId, 0, ce_supplier);
        cb_site->setCurrentIndex(0);
        cb_site->setEnabled(false);
    } else {
        ce_supplier->clear();
        cb_site->setEnabled(true);
    }
    const int group = cb_artgroup->findData(set.get_int(40, 0));
    cb_artgroup->setCurrentIndex(std::max(0, group));
    m_articleId = std::max(0, set.get_int(50, 0));
    ce_article->clear();
    // Only the id was saved, so the text is fetched again. If the part is gone the text stays
    // empty, while the id still goes into the filter.
    if (m_articleId > 0) {
        const QVariantMap article = WsRow(QStringLiteral("select art_number, art_name from article where art_id = :a"),
                                          {{QStringLiteral("a"), m_articleId}});
        ce_article->setText((article.value(QStringLiteral("ART_NUMBER")).toString() + u' ' +
                             article.value(QStringLiteral("ART_NAME")).toString())
                                .trimmed());
    }
    m_loading = false;
    OrderTypeChanged();
}

int Tims_order_frm::OrderType() const
{
    return dblcb_ordtype->currentIndex() >= 0 ? dblcb_ordtype->currentData().toInt() : 0;
}

// An empty key means that this form holds no lock, so the method can be called repeatedly. The key
// is cleared even when the data module is gone.
void Tims_order_frm::releaseLock()
{
    if (m_lockKey.isEmpty())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecordGuid(QStringLiteral("ORDER_TYPE_LOCK"), m_lockKey, true);
    m_lockKey.clear();
}

// Empties the list and switches off what depends on a row or a result. It keeps the lock and the
// filters, so a new search can follow directly. The store button is not handled here but in
// OrderTypeChanged and loadProposal.
void Tims_order_frm::closeProposal()
{
    m_rows->Close();
    m_itemId = 0;
    p_netsum->hide();
    for (QPushButton *b : {b_modify, b_delete, b_create, b_log, b_orders, b_print})
        b->setEnabled(false);
}

// The entry point for any change of type or filter: closes the list, gives back the old lock,
// checks that a make is chosen where needed, takes the new lock and only then sets up buttons,
// columns and rows. When a check or the lock fails, the form is left with no type and no lock.
void Tims_order_frm::OrderTypeChanged()
{
    const int type = OrderType();
    if (m_loading || type <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    closeProposal();
    // Must come before the new key is locked, because m_lockKey has room for one key only;
    // overwriting it would leave the earlier lock with nobody to release it.
    releaseLock();
    chk_defsup->setVisible(m_supplierId > 0 && type == 6 && !dm->GetSysParamFlag(QStringLiteral("auto_order_customer")));
    const int site = dm->OwnSiteData().id;
    const auto clearType = [this] {
        m_loading = true;
        dblcb_ordtype->setCurrentIndex(-1);
        m_loading = false;
    };
    // Applies only where the system has makes and none is chosen. Type 6 is refused outright, so
    // the server is asked only for the other types, and these are refused when the count for type
    // and site is above 0.
    if (WsSystemHasBrands() && WsBrandId() <= 0) {
        const bool refused =
            type == 6 || WsCall(QStringLiteral("stock.get_order_type_prefix_brand_count"), {type, site}).toInt() > 0;
        if (refused) {
            WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
            clearType();
            return;
        }
    }
    // The lock covers type, make and own site together, so proposals of another type, make or site
    // can be worked on at the same time. The description is only the readable text passed along
    // with it.
    const QString key = pc::ProposalLockKey(type, m_brandId, site);
    const QString description =
        QStringList{dblcb_ordtype->currentText(), m_brandName, dm->OwnSiteData().name}.join(u' ').simplified();
    if (!dm->LockRecordGuid(QStringLiteral("ORDER_TYPE_LOCK"), key, description,
                            PartsText(1004842, "Rendelési javaslat"))) {
        clearType();
        return;
    }
    m_lockKey = key;
    const pc::TProposalTypeButtons buttons = pc::ProposalTypeButtons(type);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_new->setVisible(buttons.newShown);
    b_new->setEnabled(buttons.newEnabled);
    b_store->setVisible(buttons.storeShown);
    // Stays off until loadProposal has run, which enables it if this type shows it.
    b_store->setEnabled(false);
    b_orders->setEnabled(false);
    gb_mode->setVisible(buttons.modeShown);
    // Must follow the setVisible call for gb_mode, because for text-only orders it hides the mode
    // box again.
    applyTypeColumns(type);
    // Some types open at once but without listing their items: loadsAtOnce on and listsAtOnce off
    // gives loadProposal(true), which passes the empty flag to the query. Types that do not load
    // at once wait for the search button.
    if (buttons.loadsAtOnce)
        loadProposal(!buttons.listsAtOnce);
}

void Tims_order_frm::applyTypeColumns(int type)
{
    // Text-only orders show no part figures.
    const bool parts = type != 14;
    QStringList partColumns{QStringLiteral("ART_NUMBER"),     QStringLiteral("LOCATOR"),
                            QStringLiteral("FREE_STORE"),     QStringLiteral("OTHERSITE_STORE"),
                            QStringLiteral("SITEMOVE_STORE"), QStringLiteral("HOSPICE_Q"),
                            QStringLiteral("MIN_STORE"),      QStringLiteral("MAX_STORE"),
                            QStringLiteral("SUPPLIER_ORDER"), QStringLiteral("BUYER_ORDER"),
                            QStringLiteral("MIN_ORDER_QUANTITY"), QStringLiteral("ORDER_PRICE"),
                            QStringLiteral("MEMO")};
    partColumns << m_otherSiteColumns;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool hospice = dm && dm->GetSysParamFlag(QStringLiteral("hospice"));
    for (const QString &field : partColumns)
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(field)) {
            // Two columns need more than a part-based type: the foreign stock also needs its
            // setting, and the transfer store is shown only where the main window shows the site.
            // This runs at each change of type and so overrides columns the user has shown or
            // hidden.
            bool shown = parts;
            if (field == QStringLiteral("HOSPICE_Q"))
                shown = parts && hospice;
            else if (field == QStringLiteral("SITEMOVE_STORE"))
                shown = parts && qiro::masterdata::MainWindowShowsSite();
            c->SetVisible(shown);
        }
    // With the part columns gone the description gets the room, 300 instead of 165.
    if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("DESCRIPTION")))
        c->SetWidth(parts ? 165 : 300);
    cb_artgroup->setEnabled(parts);
    ce_article->setEnabled(parts);
    if (QWidget *history = findChild<QWidget *>(QStringLiteral("g_history")))
        history->setVisible(parts && dm && dm->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder")));
    if (!parts)
        gb_mode->hide();
}

// The single way rows get into the grid: builds the query from the current filters, opens it and
// then brings focus, buttons and history in line. Every action that changes items ends here. Focus
// goes to the first row, so a caller that wants another row must set it afterwards.
void Tims_order_frm::loadProposal(bool empty)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    pc::TProposalFilter f;
    f.ownSiteId = dm->OwnSiteData().id;
    f.orderType = OrderType();
    f.supplierId = m_supplierId;
    f.supplyingSiteId = opComboId(cb_site);
    f.articleId = m_articleId;
    f.artGroupId = opComboId(cb_artgroup);
    // 0 stands for no make filter, both where the system has no makes and where none is chosen.
    f.brandId = WsSystemHasBrands() && WsBrandId() > 0 ? WsBrandId() : 0;
    f.empty = empty;
    f.openByType = dm->GetSysParamFlag(QStringLiteral("IMS_not_reserve"));
    f.hospice = dm->GetSysParamFlag(QStringLiteral("hospice"));
    f.otherSiteSum = dm->GetSysParamInt(QStringLiteral("freesum_othersite_at_order_proposal"));
    f.otherSites = m_otherSites;
    const pc::TProposalQuery q = pc::BuildProposalQuery(f);
    // While the rows are exchanged the grid may report focus changes. The flag makes rowChanged
    // ignore them, and it is called once at the end, when the data is complete.
    m_loading = true;
    m_rows->Close();
    m_rows->SetSql({q.sql});
    md::SetRegisterParam(*m_rows, QStringLiteral("langid"), WsLangId());
    for (const auto &[name, value] : q.params)
        md::SetRegisterParam(*m_rows, name, value);
    try {
        m_rows->Open();
    } catch (const std::exception &e) {
        // The flag must be cleared on the error path too, otherwise rowChanged, modeChanged and
        // OrderTypeChanged would stay dead for the rest of the form's life.
        m_loading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    m_loading = false;
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    p_netsum->hide();
    tv->setFocus();
    const int type = OrderType();
    const pc::TProposalTypeButtons buttons = pc::ProposalTypeButtons(type);
    b_store->setEnabled(b_store->isVisible());
    // For type 6 a new item can be added only when the list already has at least one; the other
    // types need only show the button.
    b_new->setEnabled(buttons.newShown && (type != 6 || m_rows->RecordCount() > 0));
    b_print->setEnabled(m_rows->RecordCount() > 0);
    rowChanged();
}

// Reads a field by grid row. The row number is first turned into a dataset position, because the
// order shown in the grid need not be that of the data. A closed dataset, unknown field or
// unmapped row gives an invalid QVariant, which converts to 0 or an empty text, and callers rely
// on that as their "none".
QVariant Tims_order_frm::value(int row, const char *field) const
{
    const TField *f = m_rows->Active() ? m_rows->FindField(QString::fromLatin1(field)) : nullptr;
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    return f && position >= 0 ? m_rows->ValueAt(position, f) : QVariant();
}

QVariant Tims_order_frm::current(const char *field) const
{
    return value(tv->FocusedRowIndex(), field);
}

// Picks the colour of a row; the first match wins. Stock elsewhere gives 145 before the package
// check is made, so a row with 2 pieces at another site is 145 even if its quantity also does not
// fit the package. The help button shows these same two numbers.
int Tims_order_frm::RowStyle(int row) const
{
    double elsewhere = 0;
    for (const QString &column : m_otherSiteColumns)
        elsewhere += value(row, column.toLatin1().constData()).toDouble();
    // The foreign stock counts only while its column is visible, so no row is coloured for a
    // figure the user cannot see.
    if (const TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("HOSPICE_Q")); c && c->Visible())
        elsewhere += value(row, "HOSPICE_Q").toDouble();
    if (elsewhere > 0)
        return 145;
    if (pc::ProposalQuantityOffPackage(value(row, "ORDERED_QUANTITY").toDouble(),
                                       value(row, "MIN_ORDER_QUANTITY").toDouble()))
        return 151;
    return 0;
}

// Takes m_itemId from the focused row and sets the buttons from it. The log, modify and delete
// actions depend on m_itemId, so it must be called after each reload or change of focus made by
// code. With no row the id is 0 and the item buttons go off.
void Tims_order_frm::rowChanged()
{
    if (m_loading)
        return;
    m_itemId = current("SUPPLIER_ORDER_ID").toInt();
    const bool item = m_itemId > 0;
    for (QPushButton *b : {b_modify, b_delete, b_log, b_create})
        b->setEnabled(item);
    chk_selectall->setEnabled(item);
    b_orders->setEnabled(current("ART_ID").toInt() > 0);
    showHistory(current("ART_ID").toInt());
}

// Loads the movements of a part only when it differs from the one shown, which spares a server
// call while moving among rows of the same part. A row without a part leaves the former history in
// place.
void Tims_order_frm::showHistory(int articleId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || articleId <= 0 || articleId == m_historyArticle ||
        !dm->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder")))
        return;
    try {
        m_history->LoadJsonResult(WsCall(
            QStringLiteral("stock.get_store_history"),
            {articleId, dm->GetSysParamFlag(QStringLiteral("extended_part_movedatas")) ? QStringLiteral("y") : QString(),
             QString(), QString(), ListPriceVoucherMode() ? QStringLiteral("y") : QString()}));
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Remembered only after the load has succeeded, so after an error the same part is tried again
    // at the next row change.
    m_historyArticle = articleId;
    // Room for a header and at most six rows. With a row height of 20, three sites give (3 + 1) *
    // 20 + 8 = 88, and six or more give 148.
    tv_history->parentWidget()->setFixedHeight((std::min(m_history->RecordCount(), 6) + 1) * GridRowHeight() + 8);
}

// The rows an action works on: the selection, or the focused row when nothing is selected. The
// result is in ascending order, on which b_deleteClick relies when it takes the last one, and rows
// without a dataset position are left out.
QList<int> Tims_order_frm::chosenRows() const
{
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return tv->RowPosition(r) < 0; }), rows.end());
    return rows;
}

// Shows the expected net value of the selected rows: 3 pieces at 10.50 and 2 at 4.00 give 39.50.
// Unlike chosenRows it does not fall back to the focused row; without a selection the panel is
// hidden.
void Tims_order_frm::selectionChanged()
{
    const QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty()) {
        p_netsum->hide();
        return;
    }
    double sum = 0;
    for (int row : rows)
        if (tv->RowPosition(row) >= 0)
            sum += value(row, "ORDERED_QUANTITY").toDouble() * value(row, "ORDER_PRICE").toDouble();
    lbl_netsum->setText(qiro::AmountText(sum, 2));
    p_netsum->show();
}

// Finds the head under which proposal items are collected, or writes one, and returns its id; 0
// means that it failed and the caller must stop. A head without an order prefix is one still in
// the proposal stage. The key is type, own site, make, supplier and supplying site, so each
// combination has its own head.
int Tims_order_frm::GetProposalHead(int supplierId, int supplyingSiteId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return 0;
    // 8 is taken when no order type is selected, so the head always gets a type.
    const int type = OrderType() > 0 ? OrderType() : 8;
    const int site = dm->OwnSiteData().id;
    const int brand = m_brandId > 0 ? m_brandId : 0;
    // Missing ids are compared as 0 through nvl and written below as null, so a head written
    // without supplier or make is found again by the next call. If several match, the lowest id is
    // used each time.
    const QVariantMap row = WsRow(
        QStringLiteral("select min(supplier_order_head_id) id from supplier_order_head where order_prefix is null "
                       "and order_type_id = :t and site_id = :s and nvl(brand_id, 0) = :b and nvl(cus_id, 0) = :c "
                       "and nvl(supplier_site_id, 0) = :ss"),
        {{QStringLiteral("t"), type},
         {QStringLiteral("s"), site},
         {QStringLiteral("b"), brand},
         {QStringLiteral("c"), std::max(0, supplierId)},
         {QStringLiteral("ss"), std::max(0, supplyingSiteId)}});
    if (row.value(QStringLiteral("ID")).toInt() > 0)
        return row.value(QStringLiteral("ID")).toInt();
    try {
        // The head is committed on its own, before any item exists. It stays if the following step
        // is cancelled or fails, and the next call with the same key reuses it.
        const QVariantMap out = WsProc(QStringLiteral("WRITE_SUPPLIER_HEAD"),
                                       {{QStringLiteral("pid"), QVariant()},
                                        {QStringLiteral("puser"), dm->LoggedUserData().id},
                                        {QStringLiteral("psite"), site},
                                        {QStringLiteral("ptype"), type},
                                        {QStringLiteral("pcre_date"), QVariant()},
                                        {QStringLiteral("pprefix_id"), QVariant()},
                                        {QStringLiteral("pMEMO"), QVariant()},
                                        {QStringLiteral("pCUS_VER"), QVariant()},
                                        {QStringLiteral("pSUPPLY_VOUCHER"), QVariant()},
                                        {QStringLiteral("pCUSTOMER"), supplierId > 0 ? QVariant(supplierId) : QVariant()},
                                        {QStringLiteral("psite_supplier"),
                                         supplyingSiteId > 0 ? QVariant(supplyingSiteId) : QVariant()},
                                        {QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()},
                                        {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                       {QStringLiteral("ordid")});
        return out.value(QStringLiteral("ordid")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return 0;
    }
}

// Lets the server build the proposal anew for the chosen type and then shows it. Types with
// neither kind of generation only get their list reloaded.
void Tims_order_frm::b_searchClick()
{
    const int type = OrderType();
    if (type <= 0) {
        WsMessage(1011728, QStringLiteral("Válasszon rendelés típust!"));
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const int head = GetProposalHead(m_supplierId, opComboId(cb_site));
    if (head <= 0)
        return;
    const pc::TProposalGeneration generation = pc::ProposalGeneration(type);
    // Demand generation always checks for existing items. The min/max one skips the check after a
    // change of mode, when the user has just asked for a different calculation.
    const bool asks = generation == pc::TProposalGeneration::FromDemand ||
                      (generation == pc::TProposalGeneration::MinMax && !m_modeChanged);
    if (asks) {
        const QVariantMap count = WsRow(
            QStringLiteral("select count(*) n from supplier_order o join supplier_order_head h on "
                           "h.supplier_order_head_id = o.supplier_order_head_id where h.order_prefix is null and "
                           "h.order_type_id = :t and h.site_id = :s and o.order_state_id = 10 and (:c <= 0 or h.cus_id "
                           "= :c) and (:b <= 0 or h.brand_id = :b)"),
            {{QStringLiteral("t"), type},
             {QStringLiteral("s"), dm->OwnSiteData().id},
             {QStringLiteral("c"), m_supplierId},
             {QStringLiteral("b"), m_brandId}});
        // 6 is the code of the "yes" button. Any other answer keeps the existing items and just
        // lists them, without generating.
        if (count.value(QStringLiteral("N")).toInt() > 0 &&
            BigQuestionText(
                this, PartsText(1003908, "A javaslatban már vannak tételek. Újra elkészíti a javaslatot?"),
                QString(), QString(), true, false, false, PartsText(1003995, "Igen, újra"), QString(),
                PartsText(1003992, "Nem"), 6, 0, 7, 0) != 6) {
            loadProposal(false);
            return;
        }
    }
    {
        // Held in a block of its own, so the wait window is gone before the list is loaded and
        // takes the focus.
        const auto wait = opWait(this, 1003907, "A rendelési javaslat készül...");
        const int decimals = dm->DefaultCurrencyData().currency_decimal;
        try {
            if (generation == pc::TProposalGeneration::FromDemand) {
                WsProc(QStringLiteral("CREATE_SUPPLIER_ORDERS"),
                       {{QStringLiteral("porder_type_id"), type},
                        {QStringLiteral("pcus_id"), m_supplierId > 0 ? QVariant(m_supplierId) : QVariant()},
                        {QStringLiteral("psite_id"), opComboId(cb_site) > 0 ? QVariant(opComboId(cb_site)) : QVariant()},
                        {QStringLiteral("puser_id"), dm->LoggedUserData().id},
                        {QStringLiteral("pdec"), decimals}});
            } else if (generation == pc::TProposalGeneration::MinMax) {
                // The tick counts only while the box is visible, since hiding it does not clear
                // it; a tick left over from an earlier type or supplier must not reach the server.
                const bool defaultSupplier = chk_defsup->isVisible() && m_supplierId > 0 && chk_defsup->isChecked();
                WsProc(QStringLiteral("GENERATE_MIN_MAX_ORDER"),
                       {{QStringLiteral("phead"), head},
                        {QStringLiteral("puser_id"), dm->LoggedUserData().id},
                        {QStringLiteral("pdec"), decimals},
                        {QStringLiteral("partgroup"),
                         opComboId(cb_artgroup) > 0 ? QVariant(opComboId(cb_artgroup)) : QVariant()},
                        {QStringLiteral("pdefsup"), defaultSupplier ? QVariant(QStringLiteral("y")) : QVariant()}});
                // Reset only after a successful run; from then on a further search asks again
                // before replacing items. After a failed run the next attempt goes through without
                // the question.
                m_modeChanged = false;
            }
        } catch (const std::exception &e) {
            // WsShowRefusal returns false for errors it does not handle, and these go to the
            // general error window. The reload below runs in either case.
            if (!WsShowRefusal(e))
                WsShowError(this, e);
        }
    }
    loadProposal(false);
}

// Stores the mode as system parameters of the own site and make. The generating procedure gets no
// mode argument from b_searchClick, so this write is the only way the choice leaves the form.
void Tims_order_frm::modeChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_loading || !dm)
        return;
    const int brand = WsBrandId() > 0 ? WsBrandId() : 0;
    try {
        // Both flags are written each time: choosing the maximum clears the minimum flag and sets
        // the maximum one, and the normal mode clears both. Writing just the chosen one would
        // leave the former mode on beside it.
        for (const auto &[code, on] : {qMakePair(QStringLiteral("min_order_proposal"), rb_min->isChecked()),
                                       qMakePair(QStringLiteral("max_order_proposal"), rb_max->isChecked())})
            WsProc(QStringLiteral("WRITE_SYSPARAM_PARAMS_BRAND"),
                   {{QStringLiteral("pcode"), code},
                    {QStringLiteral("pBRAND_ID"), brand > 0 ? QVariant(brand) : QVariant()},
                    {QStringLiteral("pSITE_ID"), dm->OwnSiteData().id},
                    {QStringLiteral("pflag"), on ? QVariant(QStringLiteral("y")) : QVariant()},
                    {QStringLiteral("pnum_value"), QVariant()},
                    {QStringLiteral("pstr_value"), QString()},
                    {QStringLiteral("ptype"), QStringLiteral("F")}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Needed before the form is set up again, as GetSysParamFlag would otherwise go on answering
    // from the values cached before the write.
    dm->ReloadSysParamCache();
    m_modeChanged = true;
    OrderTypeChanged();
}

// Collects everything the item dialog needs, opens it and, when it was accepted, reloads the list
// and focuses the item. The result does not say whether saving worked: true means only that the
// user wants to enter another item.
bool Tims_order_frm::editItem(bool newItem)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const int type = OrderType();
    TOrderProposalItemEdit e;
    e.owner = this;
    e.foreignSiteShown = dm->GetSysParamFlag(QStringLiteral("hospice"));
    e.newItem = newItem;
    // The dialog gets a bare pointer to the rows; the form keeps the ownership and must not reload
    // them while the dialog is open.
    e.rows = m_rows.get();
    e.orderType = type;
    e.supplyingSiteId = opComboId(cb_site);
    e.supplierId = m_supplierId;
    const int supplierPrice = dm->GetSysParamInt(QStringLiteral("supplier_price"));
    if (newItem) {
        e.headId = GetProposalHead(m_supplierId, e.supplyingSiteId);
        if (e.headId <= 0)
            return false;
        e.articleId = m_articleId;
        e.articleText = m_articleId > 0 ? ce_article->text() : QString();
        // With a part already chosen in the filter its figures are fetched here, since there is no
        // list row to take them from. Without one the fields keep their defaults.
        if (m_articleId > 0) {
            // With the setting on, open orders are counted for this order type only; otherwise a
            // null type is passed.
            const bool byType = dm->GetSysParamFlag(QStringLiteral("IMS_not_reserve")) && type > 0;
            const QVariantMap f = WsRow(
                QStringLiteral("select supplier_order_open(a.art_id, :t) so, buyer_order_open(a.art_id, :t) bo, "
                               "freestore(a.art_id, null, null, :s) fs, minstore(a.art_id, :s) mn, maxstore(a.art_id, "
                               ":s) mx, %1 hq, othersite_store(a.art_id, null, null, null) os, a.art_unit_id from "
                               "article a where a.art_id = :a")
                    .arg(e.foreignSiteShown ? QStringLiteral("nvl(hospice_quantity(a.art_number), 0)")
                                            : QStringLiteral("0")),
                {{QStringLiteral("t"), byType ? QVariant(type) : QVariant()},
                 {QStringLiteral("s"), dm->OwnSiteData().id},
                 {QStringLiteral("a"), m_articleId}});
            e.openSupplierOrders = f.value(QStringLiteral("SO")).toDouble();
            e.openBuyerOrders = f.value(QStringLiteral("BO")).toDouble();
            e.freeStock = f.value(QStringLiteral("FS")).toDouble();
            e.minimum = f.value(QStringLiteral("MN")).toDouble();
            e.maximum = f.value(QStringLiteral("MX")).toDouble();
            e.foreignSiteStock = f.value(QStringLiteral("HQ")).toDouble();
            e.otherSiteStock = f.value(QStringLiteral("OS")).toDouble();
            e.unitId = f.value(QStringLiteral("ART_UNIT_ID")).toInt();
        }
        e.priceType = pc::ProposalNewItemPriceType(supplierPrice, type);
        e.price = dm->GetSupplierPrice(m_articleId, 0, QString(), e.priceType);
    } else {
        // The figures come from the focused row, including fields such as UNIT_ID or HORDTYPE that
        // have no grid column. Type, supplier and site are the row's own and replace the filter
        // values set above.
        e.itemId = m_itemId;
        e.headId = current("SUPPLIER_ORDER_HEAD_ID").toInt();
        e.articleId = current("ART_ID").toInt();
        e.articleText = (current("ART_NUMBER").toString() + u' ' + current("DESCRIPTION").toString()).trimmed();
        e.supplyDate = current("SUPPLY_DATE").toDateTime();
        e.locator = current("LOCATOR").toString();
        e.projectGuid = current("PROJECTGUID").toString();
        e.memo = current("MEMO").toString();
        e.foreignSiteStock = e.foreignSiteShown ? current("HOSPICE_Q").toDouble() : 0;
        e.otherSiteStock = current("OTHERSITE_STORE").toDouble();
        e.maximum = current("MAX_STORE").toDouble();
        e.minimum = current("MIN_STORE").toDouble();
        e.openBuyerOrders = current("BUYER_ORDER").toDouble();
        e.openSupplierOrders = current("SUPPLIER_ORDER").toDouble();
        e.freeStock = current("FREE_STORE").toDouble();
        e.quantity = current("ORDERED_QUANTITY").toDouble();
        e.price = current("ORDER_PRICE").toDouble();
        e.orderType = current("HORDTYPE").toInt();
        e.priceType = pc::ProposalModifyPriceType(supplierPrice, e.orderType);
        e.supplyingSiteId = current("SITE_ID").toInt();
        e.supplierId = current("CUS_ID").toInt();
        e.unitId = current("UNIT_ID").toInt();
    }
    if (!TPartsServices::EditOrderProposalItem(e))
        return false;
    // The reload puts the focus on the first row, so the item has to be looked up by id
    // afterwards, not before.
    loadProposal(false);
    focusItem(e.itemId);
    return e.addAnother;
}

// Looks for the item by its id, because row numbers do not survive a reload. If it is not in the
// list, for example because of the filters, the focus stays where it is; the row state is
// refreshed either way.
void Tims_order_frm::focusItem(int itemId)
{
    for (int row = 0; row < tv->RowCount(); ++row)
        if (value(row, "SUPPLIER_ORDER_ID").toInt() == itemId) {
            tv->SetFocusedRowIndex(row);
            break;
        }
    rowChanged();
}

void Tims_order_frm::b_newClick()
{
    // The Insert key comes here having checked only that the button is visible, so the enabled
    // state must be checked too.
    if (!b_new->isVisible() || !b_new->isEnabled())
        return;
    if (!m_rows->Active())
        loadProposal(false);
    // Each pass is one dialog; the loop ends when the user cancels or does not ask for a further
    // item.
    while (editItem(true)) {
    }
}

void Tims_order_frm::b_modifyClick()
{
    if (m_itemId <= 0) {
        WsMessage(1003860, QStringLiteral("Nincs kiválasztott tétel azonosító!"));
        return;
    }
    if (current("SUPPLIER_ORDER_HEAD_ID").toInt() <= 0) {
        WsMessage(0, QStringLiteral("A tételhez nincs fej!!"));
        return;
    }
    // One item is edited at a time. Clearing the selection may move the focus and with it
    // m_itemId, so the id is kept and focused again, and editing starts only if that really led
    // back to the same item.
    if (tv->SelectedRows().size() > 1) {
        const int item = m_itemId;
        tv->ClearSelection();
        focusItem(item);
        if (m_itemId != item) {
            WsMessage(0, QStringLiteral("Nem talált visssza a tételre!"));
            return;
        }
    }
    editItem(false);
}

// Deletes the chosen rows one by one, each committed by itself. If one is refused, those before it
// are already gone and those after it are not tried, which is why the list is reloaded even after
// an error.
void Tims_order_frm::b_deleteClick()
{
    const QList<int> rows = chosenRows();
    if (rows.isEmpty() || m_itemId <= 0 || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    const int lastRow = rows.last();
    try {
        for (int row : rows)
            WsProc(QStringLiteral("DELETE_SUPLIER_ORDER_ITEM"),
                   {{QStringLiteral("ordid"), value(row, "SUPPLIER_ORDER_ID")},
                    {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        if (!WsShowRefusal(e))
            WsShowError(this, e);
    }
    loadProposal(false);
    const int remaining = rows.size();
    // rows.size() is the number of rows chosen for deletion. Deleting rows 3, 4 and 5 gives 5 - 3
    // + 1 = 3, where the former row 6 now stands. At the end of the list the last row is taken,
    // and an empty list gives -1 and sets no focus.
    const int focus = std::min(lastRow - remaining + 1, tv->RowCount() - 1);
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    rowChanged();
}

// Turns the chosen items into real orders: determines which order types fit the rows, lets the
// user choose a prefix, gives each item a supplier or site, writes the pairs and opens the
// resulting vouchers. The order type comes from the prefix, not from the combo.
void Tims_order_frm::b_createClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("supplier_order_generate")))
        return;
    const QList<int> rows = chosenRows();
    if (rows.isEmpty())
        return;
    // The mix of rows decides which order types the prefix list may offer. A row with a supplier
    // counts as such even if it also has a site.
    pc::TProposalRowKinds kinds;
    for (int row : rows) {
        if (value(row, "CUS_ID").toInt() > 0)
            ++kinds.withSupplier;
        else if (value(row, "SITE_ID").toInt() > 0)
            ++kinds.siteOnly;
        else
            ++kinds.neither;
    }
    const QList<int> types =
        pc::ProposalPrefixOrderTypes(OrderType(), kinds, dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")));
    QStringList typeList;
    // The prefix chooser takes the types as a bracketed list, so types 6 and 7 are passed as
    // (6,7).
    for (int t : types)
        typeList << QString::number(t);
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
    const QString prefix = ChoosePrefixSimple(0, 0, 0, QString(), QString(), QString(),
                                              u'(' + typeList.join(u',') + u')', prefixId, moveType, payType,
                                              invoiceType, orderType);
    if (prefix.isEmpty())
        return;
    if (orderType <= 0) {
        WsMessage(1003871, QStringLiteral("Az előtaghoz nincs rendelés típus rendelve!"));
        return;
    }
    // Decides what the second number of each pair means: a supplying site for site orders, a
    // supplier otherwise. Rows that belong to the other kind are skipped and stay in the proposal.
    const bool siteOrder = pc::IsSiteOrderType(orderType);
    QList<pc::TProposalAssignment> pairs;
    // The answer for the rows without a supplier or site holds for all of them.
    bool asked = false, askedYes = false;
    int askedTarget = 0;
    for (int row : rows) {
        const int item = value(row, "SUPPLIER_ORDER_ID").toInt();
        const int supplier = value(row, "CUS_ID").toInt(), site = value(row, "SITE_ID").toInt();
        if (item <= 0)
            continue;
        if (!siteOrder) {
            if (site > 0)
                continue;
            if (supplier > 0) {
                pairs << pc::TProposalAssignment{item, supplier};
                continue;
            }
            if (!asked) {
                asked = true;
                askedYes = WsAsk(1004380, QStringLiteral("Vannak szállító nélküli tételek. Kiválasztja, kinek menjenek?"));
                if (askedYes) {
                    // The default supplier is offered first. Cancelling sets the target to 0, and
                    // as the question is not repeated here, all rows without a supplier then stay
                    // in the proposal.
                    TCustomerChooseOptions options;
                    options.InitialCusId = dm->GetSysParamInt(QStringLiteral("def_sup"));
                    int chosen = options.InitialCusId;
                    if (!ChooseCustomer(chosen, options))
                        chosen = 0;
                    askedTarget = chosen;
                }
            }
            if (askedYes && askedTarget > 0)
                pairs << pc::TProposalAssignment{item, askedTarget};
        } else {
            if (supplier > 0)
                continue;
            if (site > 0) {
                pairs << pc::TProposalAssignment{item, site};
                continue;
            }
            if (!asked) {
                asked = true;
                askedYes = WsAsk(1004380, QStringLiteral("Vannak szállító nélküli tételek. Kiválasztja, kinek menjenek?"));
            }
            // A cancelled pick asks again at the next such row.
            if (askedYes && askedTarget <= 0) {
                int chosen = 0;
                if (PickSite(chosen, QString(), false) && chosen > 0)
                    askedTarget = chosen;
            }
            if (askedYes && askedTarget > 0)
                pairs << pc::TProposalAssignment{item, askedTarget};
        }
    }
    if (pairs.isEmpty()) {
        WsMessage(1003868, QStringLiteral("Nincs kiválasztott tétel!"));
        return;
    }
    try {
        // The pairs are split into several calls, each with two lists in which the same position
        // holds an item and its target. The split must keep the lists in step, or items would go
        // to the wrong partner.
        for (const auto &[items, targets] : pc::ChunkProposalAssignments(pairs))
            WsProc(QStringLiteral("WRITE_SUPPLIER_ORDER_ITEMS"),
                   {{QStringLiteral("porder_id_s"), items},
                    {QStringLiteral("pcus_site_id_s"), targets},
                    {QStringLiteral("porder_type"), orderType},
                    {QStringLiteral("pprefix"), prefix},
                    {QStringLiteral("puser"), dm->LoggedUserData().id},
                    {QStringLiteral("psite"), dm->OwnSiteData().id}});
    } catch (const std::exception &e) {
        // A refusal has already been shown to the user, so the list is only brought up to date;
        // other errors are passed on to the caller.
        if (WsShowRefusal(e)) {
            loadProposal(false);
            return;
        }
        throw;
    }
    loadProposal(false);
    // The write call returns no ids, so the vouchers are found by site, state, prefix and type.
    // This also brings up heads that matched before this run, and they are opened along with the
    // new ones.
    const QList<QVariantMap> heads = WsRows(
        QStringLiteral("select supplier_order_head_id from supplier_order_head where site_id = :s and order_state_id = "
                       "10 and order_prefix = :p and order_type_id = :t and rapid_ord_num is null order by "
                       "supplier_order_head_id"),
        {{QStringLiteral("s"), dm->OwnSiteData().id}, {QStringLiteral("p"), prefix}, {QStringLiteral("t"), orderType}});
    for (const QVariantMap &h : heads) {
        const int head = h.value(QStringLiteral("SUPPLIER_ORDER_HEAD_ID")).toInt();
        if (siteOrder) {
            TSiteOrderVoucherRequest request;
            request.owner = this;
            request.headId = head;
            request.orderType = orderType;
            TPartsServices::OpenSiteOrderVoucher(request);
        } else {
            TSupplierOrderVoucherArgs args;
            args.supplierOrderHeadId = head;
            OpenSupplierOrderVoucher(args, this);
        }
    }
    m_itemId = 0;
    // The selection belonged to rows that have now moved on. The list is loaded once more because
    // the vouchers opened above may have changed the items.
    chk_selectall->setChecked(false);
    loadProposal(false);
}

// Takes items from the store chooser into the proposal. The button state is checked here as well,
// so a call by another way than the button obeys the same rule.
void Tims_order_frm::b_storeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_store->isVisible() || !b_store->isEnabled())
        return;
    TStoreItemsRequest request;
    request.owner = this;
    request.partGroupId = opComboId(cb_artgroup);
    if (!TPartsServices::ChooseStoreItems(request) || request.chosen.isEmpty())
        return;
    {
        const auto wait = opWait(this, 1003564, "Tételek betöltése...");
        try {
            for (const QString &chunk : pc::ChunkIdList(request.chosen)) {
                // The first pass may write the head and the later ones find the same one, so all
                // chunks end up under one head. Without a head the loop stops and only the reload
                // follows.
                const int head = GetProposalHead(m_supplierId, opComboId(cb_site));
                if (head <= 0)
                    break;
                WsProc(QStringLiteral("READ_STORE_SUPPLIER_ORDERS"),
                       {{QStringLiteral("pstore_id_s"), chunk},
                        {QStringLiteral("phead"), head},
                        {QStringLiteral("puser_id"), dm->LoggedUserData().id},
                        {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
            }
        } catch (const std::exception &e) {
            if (!WsShowRefusal(e))
                WsShowError(this, e);
        }
    }
    loadProposal(false);
}

// Sends lines pasted into the grid to the server. The pasted rows exist only locally; the reload
// at the end replaces them with what the server stored, so lines that were refused disappear from
// the list.
void Tims_order_frm::afterPaste()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    struct Pasted
    {
        QString number, memo, locator;
        double quantity = 0;
    };
    QList<Pasted> pasted;
    const TField *id = m_rows->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
    const auto field = [this](const char *name) { return m_rows->FindField(QString::fromLatin1(name)); };
    for (int position = 0; id && position < m_rows->RecordCount(); ++position) {
        // Stored items have an id above 0, so a row without one is a pasted line. All of them are
        // copied out before the first server call or message, which keeps the loop independent of
        // changes to the dataset.
        if (m_rows->ValueAt(position, id).toInt() > 0)
            continue;
        Pasted p;
        p.number = m_rows->ValueAt(position, field("ART_NUMBER")).toString().trimmed();
        p.memo = m_rows->ValueAt(position, field("MEMO")).toString();
        p.locator = m_rows->ValueAt(position, field("LOCATOR")).toString();
        // A decimal comma is accepted: "2,5" becomes 2.5. A text with both signs, such as
        // "1.234,5", turns into "1.234.5", fails to convert and counts as 0, so it is reported
        // below as not positive.
        p.quantity = m_rows->ValueAt(position, field("ORDERED_QUANTITY")).toString().replace(u',', u'.').toDouble();
        pasted << p;
    }
    // The head is looked up, and if need be written, only when something was pasted, so an empty
    // paste leaves nothing behind.
    const int head = pasted.isEmpty() ? 0 : GetProposalHead(m_supplierId, opComboId(cb_site));
    for (const Pasted &p : std::as_const(pasted)) {
        if (head <= 0)
            break;
        if (p.quantity <= 0) {
            WsMessage(0, PartsText(1011836, "A mennyiség nem lehet 0 vagy kevesebb: %s")
                             .replace(QStringLiteral("%s"), p.number));
            // A bad quantity skips just this line, whereas an exception further down ends the
            // whole run.
            continue;
        }
        try {
            const QVariantMap out =
                WsProc(QStringLiteral("paste_supplier_order_item"),
                       {{QStringLiteral("pheadid"), head},
                        {QStringLiteral("pITEM_NO"), 0},
                        {QStringLiteral("pART_number"), p.number},
                        {QStringLiteral("pQUANTITY"), p.quantity},
                        {QStringLiteral("pMEMO"), p.memo},
                        {QStringLiteral("plocator"), p.locator},
                        {QStringLiteral("pusr_id"), dm->LoggedUserData().id},
                        {QStringLiteral("psupplier"), m_supplierId > 0 ? QVariant(m_supplierId) : QVariant()}},
                       {QStringLiteral("newid")});
            // A negative id is the server's answer for an unknown part number; the user is told
            // which one and the next line follows.
            if (out.value(QStringLiteral("newid")).toInt() < 0)
                WsMessage(0,
                          PartsText(1011835, "Nincs ilyen cikk: %s").replace(QStringLiteral("%s"), p.number));
        } catch (const std::exception &e) {
            WsShowError(this, e);
            break;
        }
    }
    loadProposal(false);
}

// Keyboard access to the actions. Keys handled for the grid are used up even when their button is
// disabled, so they do not reach the base form and cause something else there.
void Tims_order_frm::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool inGrid = tv->hasFocus();
    if (inGrid && !ctrl && event->key() == Qt::Key_Insert && b_new->isVisible()) {
        b_newClick();
        return;
    }
    if (inGrid && ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (b_modify->isEnabled())
            b_modifyClick();
        return;
    }
    if (inGrid && event->key() == Qt::Key_Delete) {
        if (b_delete->isEnabled())
            b_deleteClick();
        return;
    }
    if (event->key() == Qt::Key_Delete && (cb_site->hasFocus() || cb_artgroup->hasFocus())) {
        QComboBox *box = cb_site->hasFocus() ? cb_site : cb_artgroup;
        // Delete blanks the focused filter. setCurrentIndex does not emit activated, so it is
        // emitted by hand; without it the handlers would not free the supplier field, drop the
        // part or set up the list again.
        box->setCurrentIndex(0);
        emit box->activated(0);
        return;
    }
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(current("ART_NUMBER").toString());
        return;
    }
    TZForm::keyPressEvent(event);
}

// Closes the list and releases the lock before the base class handles the event, so others can
// open this proposal at once and not only when the form object is destroyed.
void Tims_order_frm::closeEvent(QCloseEvent *event)
{
    closeProposal();
    b_search->setEnabled(false);
    releaseLock();
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

// Opens the form modally after checking the right. It lives on the stack, so its destructor runs
// as soon as exec() returns and gives back a lock still held.
void ShowOrderProposal(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("supplier_order_edit")))
        return;
    Tims_order_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}
