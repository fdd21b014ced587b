/*
 * Searches the written supplier tenders and opens one in the tender voucher. A change of a filter
 * goes through search_init, which closes the list and arms the search button; refresh then reads
 * the filters, lets SupTenderListSql build the statement, binds its parameters and rebuilds the
 * grid columns. Grid, buttons and OpenCurrent share the query q_list, so a tender opens only while
 * that query is active and has rows. refresh also sets m_sums, which marks summed rows: they stand
 * for no single tender and cannot be opened.
 */
#include "parts/supply/suptenderlist.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/brandchecklist.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/suptenderlist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::parts;
using namespace qiro::workshop;

// Either right is enough to enter. With neither, the message names the view right, the lesser of
// the two, and the caller gets false. The edit right is asked again in b_newClick and OpenCurrent,
// since a user with the view right alone gets in here.
bool Tsup_tender_frm::MayOpen()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (WsRight(QStringLiteral("sup_tender_view"), false) ||
        WsRight(QStringLiteral("sup_tender_edit"), false))
        return true;
    dm->ShowNoRightMsg(QStringLiteral("sup_tender_view"));
    return false;
}

Tsup_tender_frm::Tsup_tender_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("sup_tender_frm"));
    setWindowTitle(PartsText(1011403, "Szállítói árajánlat"));
    q_list = std::make_unique<TZRpcClientDBQuery>();
    q_list->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_list.get());

    ComboEdit2 = new TZComboEdit(this);
    ComboEdit2->setObjectName(QStringLiteral("ComboEdit2"));
    // The supplier chooser opens by itself once the set number of characters is typed.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ComboEdit2->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    ComboEdit1 = new TZComboEdit(this);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    CheckBox7 = new QCheckBox(PartsText(1057020, "Search by part "), this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    chk_by_items = new QCheckBox(PartsText(1003046, "by items"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    DBLookupComboBox4 = new QComboBox(this);
    DBLookupComboBox4->setObjectName(QStringLiteral("DBLookupComboBox4"));
    dbc_brands = new TZCheckListBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->setMaximumHeight(80);
    // The brands must be in the box before LoadArtGroups runs below, because the article groups
    // are filled from this list box.
    FillBrandCheckList(dbc_brands);
    dbc_brands->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));
    LoadArtGroups();
    Edit2 = new TZEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new TZEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems({PartsText(0, "bizonylat"), PartsText(0, "vevő + cikk"), PartsText(0, "cikk + vevő")});
    // Row 0 is set before the signals are connected further down. Connected earlier, it would run
    // search_init while the buttons it enables and disables are still null.
    ListBox1->setCurrentRow(0);
    ListBox1->setMaximumHeight(64);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // Cells are never edited in place, which leaves the double click free to open the tender.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetDataSource(m_source.get());

    b_search = WsButton(this, "b_search", 1005305, QString::fromUtf8("Search"));
    b_new = WsButton(this, "b_new", 1000032, QString::fromUtf8("Új"));
    b_modify = WsButton(this, "b_modify", 2050022, QString::fromUtf8("Modify"));
    b_view = WsButton(this, "b_view", 1003057, QString::fromUtf8("Megtekint"));
    b_xls = WsButton(this, "b_xls", 1104553, QString::fromUtf8("&XLS file"));
    b_print = WsButton(this, "b_print", 0, QString::fromUtf8("Nyomtatás"));
    b_close = WsButton(this, "b_close", 1000037, QString::fromUtf8("Close"));

    auto *filters = new QFormLayout;
    filters->addRow(PartsText(1002029, "Szállító"), ComboEdit2);
    auto *part = new QHBoxLayout;
    part->addWidget(ComboEdit1);
    part->addWidget(CheckBox7);
    filters->addRow(PartsText(1075044, "Finis kód"), part);
    filters->addRow(PartsText(1004273, "Article group"), DBLookupComboBox4);
    filters->addRow(PartsText(0, "Márka"), dbc_brands);
    auto *number = new QHBoxLayout;
    number->addWidget(Edit2);
    number->addWidget(Edit3);
    filters->addRow(PartsText(0, "Árajánlat száma"), number);
    auto *order = new QHBoxLayout;
    order->addWidget(ListBox1);
    order->addWidget(chk_by_items);
    filters->addRow(PartsText(1005640, "Sorrend"), order);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_search, b_new, b_modify, b_view, b_xls, b_print},
                                  {b_close});

    // Every change waits for the next search.
    // The supplier and the article: typing forgets the choice, the button or leaving the box
    // with text but no choice looks it up.
    const auto chooser = [this](TZComboEdit *edit, int *chosen, void (Tsup_tender_frm::*choose)()) {
        connect(edit, &QLineEdit::textEdited, this, [this, chosen] {
            *chosen = 0;
            search_init();
        });
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, choose] { (this->*choose)(); });
        // editingFinished comes on Enter as well as on leaving the box. The test of b_close lets
        // the user leave half-typed text and close the window without a chooser popping up first.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, chosen, choose] {
            if (*chosen == 0 && !edit->text().trimmed().isEmpty() && !b_close->hasFocus())
                (this->*choose)();
        });
    };
    chooser(ComboEdit2, &m_supplierId, &Tsup_tender_frm::ChooseSupplier);
    chooser(ComboEdit1, &m_articleId, &Tsup_tender_frm::ChooseArticle);
    connect(CheckBox7, &QCheckBox::toggled, this, [this] { search_init(); });
    connect(chk_by_items, &QCheckBox::toggled, this, [this] { search_init(); });
    // activated reports a choice made by the user, not an index set by code, so refilling the
    // groups in LoadArtGroups does not come through here.
    connect(DBLookupComboBox4, &QComboBox::activated, this, [this] { search_init(); });
    // The groups on offer depend on the checked brands, so they are reloaded before the list is
    // reset.
    connect(dbc_brands, &QListWidget::itemChanged, this, [this] {
        LoadArtGroups();
        search_init();
    });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { search_init(); });
    // The upper bound follows the lower one while it is typed, so one number typed here searches
    // for that number alone; a range needs Edit3 changed afterwards. setText does not raise
    // textEdited, so search_init runs once for each keystroke.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        Edit3->setText(text);
        search_init();
    });
    connect(Edit3, &QLineEdit::textEdited, this, [this] { search_init(); });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { OpenCurrent(true); });
    connect(b_view, &QPushButton::clicked, this, [this] { OpenCurrent(false); });
    // The state of b_view stands for "a row is there and it is a tender", so a double click on a
    // summed row or in a closed list does nothing.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isEnabled())
            OpenCurrent(false);
    });
    const auto exportPrint = [this](bool print) {
        ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), print, !print);
    };
    connect(b_xls, &QPushButton::clicked, this, [exportPrint] { exportPrint(false); });
    connect(b_print, &QPushButton::clicked, this, [exportPrint] { exportPrint(true); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Run last, when the widgets exist and are connected: it brings the buttons and the article
    // box into their state before a first search.
    search_init();
    resize(860, 600);
}

// Defined here and not in the header, where the query and data source types are only forward
// declared: unique_ptr needs the complete types to delete them.
Tsup_tender_frm::~Tsup_tender_frm() = default;

// Giving up the chooser leaves the supplier id and the open list as they were. If the chooser was
// opened after typing, the id is already 0 and the typed text goes on as a name filter.
void Tsup_tender_frm::ChooseSupplier()
{
    int chosen = 0;
    if (!ChooseCustomer(chosen, ComboEdit2, nullptr, nullptr))
        return;
    m_supplierId = chosen;
    search_init();
}

// Unlike the supplier, a search without a result sets the article back to 0, and the list is reset
// either way. The text left in the box then serves as the number pattern in refresh.
void Tsup_tender_frm::ChooseArticle()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ComboEdit1;
    request.articleGroupId = DBLookupComboBox4->currentData().toInt();
    m_articleId =
        TPartsServices::SearchArticleIntoEdit(request) && request.articleId > 0 ? request.articleId : 0;
    search_init();
}

void Tsup_tender_frm::LoadArtGroups()
{
    FillBrandArtGroups(DBLookupComboBox4, dbc_brands);
}

// Puts the window into its "not searched yet" state. The rows on show would no longer fit the
// filters, so the query is closed and the buttons that work on rows are switched off until refresh
// has run again.
void Tsup_tender_frm::search_init()
{
    q_list->SetActive(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (TZButton *b : {b_modify, b_view, b_xls, b_print})
        b->setEnabled(false);
    // A single article is looked for only among lines and sums.
    ComboEdit1->setEnabled(chk_by_items->isChecked() || ListBox1->currentRow() > 0);
}

bool Tsup_tender_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TSupTenderListFilter f;
    f.byItems = chk_by_items->isChecked();
    f.order = std::max(0, ListBox1->currentRow());
    f.supplierId = m_supplierId;
    f.supplierText = ComboEdit2->text().trimmed();
    // The enabled state set by search_init decides whether the article counts. Text or an id left
    // over from an earlier view stays in the box but does not narrow a list of heads.
    f.articleId = ComboEdit1->isEnabled() ? m_articleId : 0;
    f.artGroupId = DBLookupComboBox4->currentData().toInt();
    f.articlePattern = ComboEdit1->isEnabled() ? ComboEdit1->text().trimmed() : QString();
    f.anywhere = CheckBox7->isChecked();
    f.brandIds = CheckedBrandIds(dbc_brands);
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    // Both bounds must split into prefix, year and serial before a condition is built. On failure
    // the list stays closed and the search button stays enabled, so the user can correct the
    // number and search again.
    if (!dm->SplitVoucherNumber(Edit2->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(Edit3->text().trimmed(), prefixTo, yearTo, serialTo, true)) {
        q_list->SetActive(false);
        return false;
    }
    Tdata_mod::BuildRangeConditions(f.rangeCondition, QString(), QStringLiteral("h.ten_prefix"),
                                    QStringLiteral("h.ten_year"), QStringLiteral("h.ten_serial"), prefixFrom,
                                    prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    const TSupTenderListQuery query = SupTenderListSql(f);
    m_sums = query.set == stsSums;
    q_list->SetActive(false);
    q_list->SetSql({query.sql});
    const auto bind = [this](const QString &name, const QVariant &value) {
        qiro::masterdata::SetRegisterParam(*q_list, name, value);
    };
    // The heads name no part, so no language either.
    if (query.set != stsHeads)
        bind(QStringLiteral("langid"), WsLangId());
    // A chosen id goes before the typed text: with supplier 12 chosen, only pcus is bound although
    // the box shows a name. The parameters bound here have to be the ones that the statement built
    // from the same filter contains.
    if (f.supplierId > 0) {
        bind(QStringLiteral("pcus"), f.supplierId);
    } else if (!f.supplierText.isEmpty()) {
        bind(QStringLiteral("pcusname"), f.supplierText.toUpper());
        // The names compare under the session language's sort.
        const QString sort = dm->CurrentLanguageData().language_nls_sort.trimmed();
        bind(QStringLiteral("psort"), sort.isEmpty() ? QStringLiteral("BINARY") : sort);
    }
    // One of the three is bound at most, the narrowest first: article, then group, then number
    // pattern. With group 5 chosen and "AB1" typed but no article chosen, pgroup is bound and the
    // pattern is not. The heads take none of them.
    if (query.set != stsHeads && f.articleId > 0)
        bind(QStringLiteral("part"), f.articleId);
    else if (query.set != stsHeads && f.artGroupId > 0)
        bind(QStringLiteral("pgroup"), f.artGroupId);
    else if (query.set != stsHeads && !f.articlePattern.isEmpty())
        bind(QStringLiteral("partnumber"), SupTenderArticleLike(f.articlePattern, f.anywhere));
    // The parameter names count from 1 while the list counts from 0: brands 4 and 9 go in as
    // pbrand1 = 4 and pbrand2 = 9.
    for (int i = 0; i < f.brandIds.size(); ++i)
        bind(QStringLiteral("pbrand%1").arg(i + 1), f.brandIds.at(i));
    // The columns of the view, in its order.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    // The query names its columns as indexes into SupTenderColumns, so heads, lines and sums each
    // get their own set in the grid.
    for (int index : query.columns) {
        const TSupTenderColumn &c = SupTenderColumns().at(index);
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(PartsText(0, c.caption));
    }
    q_list->SetActive(true);
    if (query.set == stsLines && m_writtenTender > 0)
        q_list->Locate(QStringLiteral("ten_id"), m_writtenTender, {});
    else
        q_list->First();
    // The search button stays off until a filter changes, even when nothing was found. Export and
    // print need rows; changing and viewing also need rows that are tenders and not sums.
    const bool rows = q_list->RecordCount() > 0;
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_modify->setEnabled(rows && !m_sums);
    b_view->setEnabled(rows && !m_sums);
    b_xls->setEnabled(rows);
    b_print->setEnabled(rows);
    if (rows)
        tv->setFocus();
    return true;
}

void Tsup_tender_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Where the installation demands a main brand, no tender is started without one. This comes
    // before the prefix is asked for, so the user does not choose a prefix in vain.
    if (dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("sup_tender_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix =
        ChoosePrefix(1, 1, 0, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    if (prefix.isEmpty())
        return;
    // The supplier of the filter is handed on, so the new tender starts with it; 0 leaves the
    // choice to the voucher. The list is searched again only when the voucher reports that it was
    // written.
    if (TModuleOpeners::Call(this, QStringLiteral("OpenSupplierTenderVoucher"),
                             {0, m_supplierId, true, prefix, 0}, QStringLiteral("parts")))
        refresh();
}

// The tests on the query are repeated here because the keyboard and the double click also lead
// here, not just the buttons. Viewing needs no further right than the one that opened the window.
void Tsup_tender_frm::OpenCurrent(bool editable)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !q_list->Active() || q_list->RecordCount() == 0 || m_sums)
        return;
    if (editable && !dm->CheckRight(QStringLiteral("sup_tender_edit")))
        return;
    const int tender = q_list->FieldByName(QStringLiteral("TEN_ID"))->AsInteger();
    const bool written = TModuleOpeners::Call(this, QStringLiteral("OpenSupplierTenderVoucher"),
                                              {0, 0, editable, QString(), tender}, QStringLiteral("parts"));
    // Viewing changes nothing, so the list and its current row are left alone.
    if (editable && written)
        refresh();
}

void Tsup_tender_frm::keyPressEvent(QKeyEvent *event)
{
    // Insert counts only with the focus in the grid; in a text box it keeps its usual meaning.
    if (event->key() == Qt::Key_Insert && focusWidget() == tv) {
        b_newClick();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::ControlModifier) {
        // The key is taken even when nothing can be modified, so that Ctrl+Enter does not fall
        // through to the dialog and press its default button, the search.
        if (b_modify->isEnabled())
            OpenCurrent(true);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && focusWidget() == DBLookupComboBox4) {
        // An index set by code does not raise activated, so the list has to be reset by hand.
        DBLookupComboBox4->setCurrentIndex(0);
        search_init();
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}
