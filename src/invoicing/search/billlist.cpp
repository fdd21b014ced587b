#include "invoicing/search/billlist.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/savedsearch.h"
#include "shell/moduleopeners.h"
#include <QAction>
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// Invoice types that are only outgoing or only incoming (the direction a type presets).
bool BillListOutgoingOnly(int type)
{
    return type == 1 || type == 2 || type == 5 || type == 13 || type == 23;
}

bool BillListIncomingOnly(int type)
{
    return type == 3 || type == 4;
}

std::unique_ptr<TZRpcClientDBQuery> BillListQuery(QObject *owner, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}

} // namespace

Tbill_list_frm::Tbill_list_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("bill_list_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Invoice item search")));
    loading = true;
    const auto check = [this](const char *name, const char *text, bool checked) {
        auto *c = new QCheckBox(GetLangText(0, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(checked);
        return c;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto button = [this](const char *name, int id, const char *text) {
        QPushButton *b = inv::NewButton(this, name, id, text);
        b->setAutoDefault(false);
        return b;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ts_searchcrit = new QWidget;
    ts_result = new QWidget;
    PageControl1->addTab(ts_searchcrit, GetLangText(0, QStringLiteral("Search criteries")));
    PageControl1->addTab(ts_result, GetLangText(0, QStringLiteral("Invoice data")));

    chk_outgoing = check("chk_outgoing", "Outgoing", true);
    chk_incoming = check("chk_incoming", "Incoming", true);
    chk_allinvtype = check("chk_allinvtype", "Összes számla típus", true);
    chk_by_items = check("chk_by_items", "by items", false);
    chk_by_part = check("chk_by_part", "Résznév szerint", false);
    chk_quantity = check("chk_quantity", "Quantity", true);
    chk_netto = check("chk_netto", "Netto sum", true);
    chk_vat = check("chk_vat", "Áfa", false);
    chk_brutto = check("chk_brutto", "Brutto", false);
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto checkCombo = [this](const char *name, const char *key, TDataSource *source) {
        auto *c = new TZDBCheckComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->SetKeyField(QLatin1String(key));
        c->SetListField(QStringLiteral("DESCRIPTION"));
        c->SetListSource(source);
        return c;
    };
    // Only the invoice types the user has the right to, named in the user's language.
    q_invtype = BillListQuery(this, ds_invtype);
    q_invtype->SetSql({QStringLiteral("select inv_type_id, nvl(paramsname('INV_TYPE', :langid, inv_type_id), "
                                      "description) description from inv_type where get_sm_right(null, 'INV_TYPE', "
                                      "inv_type_id, :usr, null) > 0 order by 2")});
    qiro::masterdata::SetRegisterParam(*q_invtype, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*q_invtype, QStringLiteral("usr"), dm ? dm->LoggedUserData().id : 0);
    q_paytype = BillListQuery(this, ds_paytype);
    q_paytype->SetSql({QStringLiteral("select paytype_id, description from paytype order by paytype_id")});
    for (TZRpcClientDBQuery *q : {q_invtype.get(), q_paytype.get()}) {
        try {
            q->Open();
        } catch (const std::exception &) {
            // No list on this server: the criterion offers nothing.
        }
    }
    dbc_invtype = checkCombo("dbc_invtype", "INV_TYPE_ID", ds_invtype.get());
    dbc_paytype = checkCombo("dbc_paytype", "PAYTYPE_ID", ds_paytype.get());
    e_customer = edit("e_customer");
    e_customerButton = new QToolButton(this);
    e_customerButton->setObjectName(QStringLiteral("e_customerButton"));
    e_customerButton->setText(QStringLiteral("..."));
    e_artnumber = edit("e_artnumber");
    e_artname = edit("e_artname");
    e_invnumber_from = edit("e_invnumber_from");
    e_invnumber_to = edit("e_invnumber_to");
    e_order_no = edit("e_order_no");
    e_item_memo = edit("e_item_memo");
    e_head_memo = edit("e_head_memo");
    de_perform_from = inv::NewOptionalDateEdit(this, "de_perform_from");
    de_perform_to = inv::NewOptionalDateEdit(this, "de_perform_to");
    de_create_from = inv::NewOptionalDateEdit(this, "de_create_from");
    de_create_to = inv::NewOptionalDateEdit(this, "de_create_to");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(110);
    Button1 = button("Button1", 0, "Define");
    b_search = button("b_search", 0, "Search");
    b_search->setDefault(true);
    b_close = button("b_close", 0, "Close");
    b_delete_crit = button("b_delete_crit", 0, "Feltétel &törlés");
    b_load_crit = button("b_load_crit", 0, "feltetelload");

    auto *g = new QGridLayout;
    const auto label = [](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text))); };
    const auto pair = [&](int row, const char *text, QWidget *a, QWidget *b) {
        g->addWidget(label(text), row, 0);
        g->addWidget(a, row, 1);
        if (b) {
            g->addWidget(label("-ig"), row, 2);
            g->addWidget(b, row, 3);
        }
    };
    g->addWidget(chk_outgoing, 0, 0);
    g->addWidget(chk_incoming, 0, 1);
    g->addWidget(chk_allinvtype, 0, 2);
    g->addWidget(dbc_invtype, 0, 3);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(e_customer, 1);
    customerRow->addWidget(e_customerButton);
    g->addWidget(label("Customer"), 1, 0);
    g->addLayout(customerRow, 1, 1);
    g->addWidget(label("Fizetési mód"), 1, 2);
    g->addWidget(dbc_paytype, 1, 3);
    pair(2, "Számlaszám -tól", e_invnumber_from, e_invnumber_to);
    pair(3, "Teljesítés -tól", de_perform_from, de_perform_to);
    pair(4, "Számla kelte -tól", de_create_from, de_create_to);
    pair(5, "Part.num.", e_artnumber, nullptr);
    g->addWidget(label("Part.name"), 5, 2);
    g->addWidget(e_artname, 5, 3);
    pair(6, "Rendelésszám", e_order_no, nullptr);
    g->addWidget(chk_by_part, 6, 3);
    pair(7, "Tétel megjegyzés", e_item_memo, nullptr);
    g->addWidget(label("Fej megjegyzés"), 7, 2);
    g->addWidget(e_head_memo, 7, 3);
    auto *values = new QHBoxLayout;
    for (QCheckBox *c : {chk_quantity, chk_netto, chk_vat, chk_brutto, chk_by_items})
        values->addWidget(c);
    values->addStretch(1);
    g->addLayout(values, 8, 0, 1, 4);
    auto *fieldsRow = new QHBoxLayout;
    fieldsRow->addWidget(ListBox1, 1);
    fieldsRow->addWidget(Button1, 0, Qt::AlignTop);
    g->addLayout(fieldsRow, 9, 0, 1, 4);
    auto *critButtons = new QHBoxLayout;
    critButtons->addWidget(b_search);
    critButtons->addWidget(b_delete_crit);
    critButtons->addWidget(b_load_crit);
    critButtons->addStretch(1);
    critButtons->addWidget(b_close);
    auto *critLayout = new QVBoxLayout(ts_searchcrit);
    critLayout->addLayout(g);
    critLayout->addStretch(1);
    critLayout->addLayout(critButtons);

    datagrid = new TZcxGrid(ts_result);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    q_sum = BillListQuery(this, ds_sum);
    q_sum->Name = QStringLiteral("q_sum");
    dbgrid3 = datagrid->CreateView();
    dbgrid3->setObjectName(QStringLiteral("dbgrid3"));
    dbgrid3->OptionsCustomize.ColumnFiltering = false;
    dbgrid3->SetFooterVisible(true);
    dbgrid3->SetMultiSelect(true);
    dbgrid3->SetDataSource(ds_sum.get());
    chk_selectall = check("chk_selectall", "Select all items", false);
    b_back = button("b_back", 0, "<== &Back");
    Okbtn = button("Okbtn", 0, "Ok");
    cancelbtn = button("cancelbtn", 0, "Close");
    b_wiew = button("b_wiew", 1003057, "View");
    b_print = button("b_print", 1006024, "Print");
    b_xls = button("b_xls", 0, "&XLS file");
    b_sscsave = button("b_sscsave", 0, "feltetelsave");
    btn_cus_group_link = button("btn_cus_group_link", 0, "Partner csop. hozzárendelés");
    btn_cus_group_link->setEnabled(false);
    Okbtn->hide();
    auto *resultButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chk_selectall, b_back, b_wiew, b_print, b_xls, b_sscsave,
                                                       btn_cus_group_link})
        resultButtons->addWidget(w);
    resultButtons->addStretch(1);
    resultButtons->addWidget(Okbtn);
    resultButtons->addWidget(cancelbtn);
    auto *resultLayout = new QVBoxLayout(ts_result);
    resultLayout->addWidget(datagrid, 1);
    resultLayout->addLayout(resultButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1000, 720);
    m_grid_widhts = std::make_unique<TZMemTable>();
    itemmenu = new QMenu(this);
    itemmenu->setObjectName(QStringLiteral("itemmenu"));
    m_mod_book = itemmenu->addAction(GetLangText(0, QStringLiteral("Jogcím módosítás")));
    m_mod_book->setObjectName(QStringLiteral("m_mod_book"));
    dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);

    // The performance dates start with the previous 30 days.
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    fields = inv::DefaultInvoiceItemFields();
    showFields();

    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(b_back, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(Okbtn, &QPushButton::clicked, this, [this] {
        if (!Okbtn->isHidden() && Okbtn->isEnabled())
            accept();
    });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(b_wiew, &QPushButton::clicked, this, [this] { b_wiewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_load_crit, &QPushButton::clicked, this, [this] { b_load_critClick(); });
    connect(btn_cus_group_link, &QPushButton::clicked, this, [this] { btn_cus_group_linkClick(); });
    connect(m_mod_book, &QAction::triggered, this, [this] { m_mod_bookClick(); });
    connect(dbgrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { itemmenuPopup(pos); });
    // A date typed by hand is no longer the range's preset.
    for (QDateEdit *d : {de_perform_from, de_perform_to})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!loading)
                perform_preset = -1;
        });
    for (QDateEdit *d : {de_create_from, de_create_to})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!loading)
                create_preset = -1;
        });
    connect(e_customerButton, &QToolButton::clicked, this, [this] { e_customerButtonClick(); });
    connect(e_customer, &QLineEdit::textEdited, this, [this] {
        customer_id = 0;
        search_reset();
    });
    connect(e_invnumber_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        e_invnumber_to->setText(text);
        if (!text.isEmpty())
            inv::SetOptionalDate(de_perform_from, QDate());
        search_reset();
    });
    for (QLineEdit *e : {e_artnumber, e_artname})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (article_id > 0)
                (e == e_artnumber ? e_artname : e_artnumber)->clear();
            article_id = 0;
            search_reset();
        });
    for (QLineEdit *e : {e_invnumber_to, e_order_no, e_item_memo, e_head_memo})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    for (QCheckBox *c : {chk_outgoing, chk_incoming})
        connect(c, &QCheckBox::clicked, this, [this, c] { directionClick(c); });
    for (QCheckBox *c : {chk_quantity, chk_netto, chk_vat, chk_brutto, chk_by_items, chk_by_part})
        connect(c, &QCheckBox::clicked, this, [this] { search_reset(); });
    connect(chk_allinvtype, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            SelectAllCheckCombo(dbc_invtype);
        else
            dbc_invtype->setFocus();
        search_reset();
    });
    connect(dbc_invtype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!loading)
            chk_allinvtype->setChecked(false);
        search_reset();
    });
    connect(chk_selectall, &QCheckBox::clicked, this, [this](bool checked) {
        if (!q_sum->Active())
            return;
        if (checked)
            dbgrid3->SelectAll();
        else
            dbgrid3->ClearSelection();
    });
    connect(dbgrid3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && !Okbtn->isHidden() && Okbtn->isEnabled())
            accept();
    });
    SelectAllCheckCombo(dbc_invtype);
    SelectAllCheckCombo(dbc_paytype);
    loading = false;
    FinishCreate();
}

Tbill_list_frm::~Tbill_list_frm()
{
    dbgrid3->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_invtype, dbc_paytype})
        c->SetListSource(nullptr);
}

void Tbill_list_frm::init_form(const TInvoiceItemSearchArgs &a)
{
    loading = true;
    if (!a.documentNumber.isEmpty()) {
        e_invnumber_from->setText(a.documentNumber);
        e_invnumber_to->setText(a.documentNumber);
        inv::SetOptionalDate(de_perform_from, QDate());
        inv::SetOptionalDate(de_perform_to, QDate());
        // A caller's own invoice number stays fixed without a customer; no set may change it.
        e_invnumber_from->setReadOnly(a.customerId <= 0);
        e_invnumber_to->setReadOnly(a.customerId <= 0);
        b_load_crit->setEnabled(a.customerId > 0);
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (a.articleId > 0 && dm) {
        article_id = a.articleId;
        e_artnumber->setText(dm->GetArticleNumber(a.articleId));
        e_artname->setText(dm->GetArticleName(a.articleId, dm->GetDefLangIndex() + 1));
    } else {
        e_artnumber->setText(a.articleNumber);
        e_artname->setText(a.articleName);
    }
    e_order_no->setText(a.orderNumber);
    currency_filter = a.currencyFilter;
    if (a.customerId > 0) {
        customer_id = a.customerId;
        e_customer->setText(inv::CustomerName(a.customerId));
        e_customer->setEnabled(false);
        e_customerButton->setEnabled(false);
    } else if (a.payTypeId > 0) {
        dbc_paytype->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_paytype, QString::number(a.payTypeId), QStringLiteral(","), true);
        dbc_paytype->setEnabled(false);
    }
    if (a.invoiceTypeId > 0) {
        chk_outgoing->setChecked(!BillListIncomingOnly(a.invoiceTypeId));
        chk_incoming->setChecked(!BillListOutgoingOnly(a.invoiceTypeId));
        chk_outgoing->setEnabled(false);
        chk_incoming->setEnabled(false);
        dbc_invtype->GetCheckedList()->Clear();
        CheckComboSelectKeys(dbc_invtype, QString::number(a.invoiceTypeId), QStringLiteral(","), true);
        chk_allinvtype->setChecked(false);
    }
    const QList<int> listed = inv::ParseInvoiceTypeList(a.invoiceTypeList);
    if (!listed.isEmpty()) {
        if (a.invoiceTypeId <= 0)
            dbc_invtype->GetCheckedList()->Clear();
        QStringList keys;
        for (int t : listed)
            keys << QString::number(t);
        CheckComboSelectKeys(dbc_invtype, keys.join(u','), QStringLiteral(","), true);
        chk_allinvtype->setChecked(false);
    }
    fields = a.fields.isEmpty() ? inv::DefaultInvoiceItemFields() : a.fields;
    showFields();
    chk_by_items->setChecked(a.chooseItems);
    chk_by_items->setEnabled(!a.chooseItems);
    dbgrid3->SetMultiSelect(a.multiSelect || !opened_by_routine);
    chk_selectall->setVisible(a.multiSelect && a.chooseItems);
    const int values = a.valueColumns > 0 ? a.valueColumns : (inv::ivQuantity | inv::ivNetto);
    chk_quantity->setChecked(values & inv::ivQuantity);
    chk_netto->setChecked(values & inv::ivNetto);
    chk_vat->setChecked(values & inv::ivVat);
    chk_brutto->setChecked(values & inv::ivGross);
    m_searchAtOnce = a.searchAtOnce;
    loading = false;
}

inv::TInvoiceItemCriteria Tbill_list_frm::Criteria() const
{
    inv::TInvoiceItemCriteria c;
    c.outgoing = chk_outgoing->isChecked();
    c.incoming = chk_incoming->isChecked();
    // Every type ticked is no filter (the list holds only the types the user may see).
    const QStringList keys = CheckComboSelectedKeys(dbc_invtype);
    const TDataSet *types = dbc_invtype->ListDataSet();
    if (!(types && types->Active() && keys.size() >= types->RecordCount()))
        for (const QString &k : keys)
            c.invoiceTypes << k.toInt();
    if (c.invoiceTypes.isEmpty() && !(types && types->Active() && keys.size() >= types->RecordCount()))
        c.invoiceTypes << -1; // nothing ticked finds nothing
    const QStringList pays = CheckComboSelectedKeys(dbc_paytype);
    const TDataSet *payList = dbc_paytype->ListDataSet();
    if (!(payList && payList->Active() && pays.size() >= payList->RecordCount()))
        for (const QString &k : pays)
            c.payTypes << k.toInt();
    c.customerId = customer_id;
    c.articleId = article_id;
    c.articleNumber = e_artnumber->text();
    c.articleName = e_artname->text();
    c.articleNameByPart = chk_by_part->isChecked();
    c.invNumberFrom = e_invnumber_from->text();
    c.invNumberTo = e_invnumber_to->text();
    c.orderNo = e_order_no->text();
    c.itemMemo = e_item_memo->text();
    c.headMemo = e_head_memo->text();
    c.performFrom = inv::OptionalDate(de_perform_from);
    c.performTo = inv::OptionalDate(de_perform_to);
    c.createFrom = inv::OptionalDate(de_create_from);
    c.createTo = inv::OptionalDate(de_create_to);
    c.currencyId = currency_filter;
    c.byItems = chk_by_items->isChecked();
    c.creditMode = credit_mode;
    c.values = (chk_quantity->isChecked() ? inv::ivQuantity : 0) | (chk_netto->isChecked() ? inv::ivNetto : 0) |
               (chk_vat->isChecked() ? inv::ivVat : 0) | (chk_brutto->isChecked() ? inv::ivGross : 0);
    c.fields = fields;
    return c;
}

bool Tbill_list_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    view_allowed = false;
    const inv::TInvoiceItemQuery query = inv::BuildInvoiceItemSql(Criteria(), dm ? dm->GetDefLangIndex() + 1 : 1);
    if (!query.errorText.isEmpty()) {
        AppMessageDlg(GetLangText(0, query.errorText), mtWarning, mbOK);
        return false;
    }
    q_sum->Close();
    while (dbgrid3->ColumnCount() > 0)
        dbgrid3->DeleteColumn(dbgrid3->GetColumn(0));
    int sortIndex = 0;
    for (const inv::TInvoiceItemColumn &c : query.columns) {
        TZcxGridDBColumn *column = dbgrid3->CreateColumn();
        column->setObjectName(QStringLiteral("dbgrid3") + c.field);
        column->SetFieldName(c.field);
        column->SetCaption(GetLangText(0, c.caption));
        if (c.hidden) {
            column->SetVisible(false);
            column->SetVisibleForCustomization(false);
            continue;
        }
        if (c.summed) {
            column->SetHeaderAlignment(Qt::AlignRight);
            column->FooterKind = qiro::grid::skSum;
            column->GroupFooterKind = qiro::grid::skSum;
            if (c.field != QLatin1String("QUANTITY")) {
                column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
                column->FooterFormat = column->DisplayFormat;
                column->GroupFooterFormat = column->DisplayFormat;
            }
        } else if (sortIndex < 3) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetSortIndex(sortIndex++);
        }
    }
    try {
        q_sum->SetSql(query.lines);
        for (const auto &p : query.params)
            qiro::masterdata::SetRegisterParam(*q_sum, p.first, p.second);
        q_sum->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    dbgrid3->ApplyArrangement();
    // The layout of a loaded set is laid over every result.
    if (m_grid_widhts->Active() && !m_grid_widhts->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(dbgrid3, m_grid_widhts.get());
    view_allowed = query.viewAllowed;
    int focus = dbgrid3->RowCount() > 0 ? 0 : -1;
    if (const TField *key = relocate_field.isEmpty() ? nullptr : q_sum->FindField(relocate_field)) {
        for (int row = 0; row < dbgrid3->RowCount(); ++row) {
            const int position = dbgrid3->RowPosition(row);
            if (position >= 0 && q_sum->ValueAt(position, key).toString() == relocate_value.toString()) {
                focus = row;
                break;
            }
        }
    }
    if (focus >= 0)
        dbgrid3->SetFocusedRowIndex(focus);
    btn_cus_group_link->setEnabled(q_sum->FindField(QStringLiteral("CUS_ID")) != nullptr);
    updateOk();
    return true;
}

void Tbill_list_frm::updateOk()
{
    // Not by isVisible(): the result page may not be shown yet while it is filled.
    const bool choosing = opened_by_routine && chk_by_items->isChecked();
    Okbtn->setVisible(choosing);
    Okbtn->setEnabled(choosing && q_sum->Active() && q_sum->RecordCount() > 0);
    Okbtn->setDefault(Okbtn->isEnabled());
    b_wiew->setEnabled(view_allowed && q_sum->Active() && q_sum->RecordCount() > 0);
    if (!q_sum->Active())
        btn_cus_group_link->setEnabled(false);
}

void Tbill_list_frm::b_searchClick()
{
    relocate_field.clear();
    relocate_value.clear();
    if (!refresh())
        return;
    PageControl1->setCurrentWidget(ts_result);
    dbgrid3->setFocus();
}

void Tbill_list_frm::b_closeClick()
{
    if (PageControl1->currentWidget() == ts_result)
        PageControl1->setCurrentWidget(ts_searchcrit);
    else
        reject();
}

void Tbill_list_frm::search_reset()
{
    if (loading)
        return;
    q_sum->Close();
    b_search->setDefault(true);
    updateOk();
}

void Tbill_list_frm::directionClick(QCheckBox *clicked)
{
    // At least one direction stays ticked.
    if (!chk_outgoing->isChecked() && !chk_incoming->isChecked())
        (clicked == chk_outgoing ? chk_incoming : chk_outgoing)->setChecked(true);
    search_reset();
}

void Tbill_list_frm::e_customerButtonClick()
{
    QString text = e_customer->text();
    const int id = Tsell_frm::BuyerChooser()(this, customer_id, text);
    if (id <= 0)
        return;
    customer_id = id;
    e_customer->setText(text);
    search_reset();
}

void Tbill_list_frm::showFields()
{
    ListBox1->clear();
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    for (int f : std::as_const(fields))
        for (const auto &o : offered)
            if (o.first == f)
                ListBox1->addItem(GetLangText(0, o.second));
}

void Tbill_list_frm::Button1Click()
{
    const QList<QPair<int, QString>> offered = inv::InvoiceItemFieldCaptions();
    TZDualListDialog dialog(this);
    dialog.Title = GetLangText(0, QStringLiteral("Fields"));
    QStringList chosen, available;
    for (int f : std::as_const(fields))
        for (const auto &o : offered)
            if (o.first == f)
                chosen << GetLangText(0, o.second);
    for (const auto &o : offered)
        if (!fields.contains(o.first))
            available << GetLangText(0, o.second);
    dialog.SrcItems = available;
    dialog.DstItems = chosen;
    if (!dialog.Execute())
        return;
    QList<int> picked;
    for (const QString &text : std::as_const(dialog.DstItems))
        for (const auto &o : offered)
            if (GetLangText(0, o.second) == text)
                picked << o.first;
    fields = picked;
    showFields();
    search_reset();
}

void Tbill_list_frm::b_delete_critClick()
{
    loading = true;
    for (QLineEdit *e : {e_artnumber, e_artname, e_order_no, e_item_memo, e_head_memo})
        e->clear();
    if (e_customer->isEnabled()) {
        customer_id = 0;
        e_customer->clear();
    }
    if (!e_invnumber_from->isReadOnly()) {
        e_invnumber_from->clear();
        e_invnumber_to->clear();
    }
    article_id = 0;
    if (dbc_paytype->isEnabled())
        SelectAllCheckCombo(dbc_paytype);
    perform_preset = 5;
    create_preset = -1;
    applyPreset(de_perform_from, de_perform_to, perform_preset);
    inv::SetOptionalDate(de_create_from, QDate());
    inv::SetOptionalDate(de_create_to, QDate());
    chk_quantity->setChecked(true);
    chk_netto->setChecked(true);
    chk_vat->setChecked(false);
    chk_brutto->setChecked(false);
    if (chk_by_items->isEnabled())
        chk_by_items->setChecked(false);
    if (chk_outgoing->isEnabled()) {
        chk_outgoing->setChecked(true);
        chk_incoming->setChecked(true);
        chk_allinvtype->setChecked(true);
        SelectAllCheckCombo(dbc_invtype);
    }
    loaded_ssc_name.clear();
    m_grid_widhts->Close();
    loading = false;
    search_reset();
    if (!default_ssc_guid.isEmpty()) {
        loaded_ssc_guid = default_ssc_guid;
        load_default_crit();
    } else if (stand_alone) {
        fields = inv::DefaultInvoiceItemFields();
        showFields();
    } else {
        init_form(caller_args);
    }
}

void Tbill_list_frm::applyPreset(QDateEdit *from, QDateEdit *to, int preset)
{
    TDateTime dFrom = NoDate, dTo = NoDate;
    if (!DateIntervalPresetDates(preset, TodayDate(), dFrom, dTo))
        return;
    inv::SetOptionalDate(from, qiro::ToQDate(dFrom));
    inv::SetOptionalDate(to, qiro::ToQDate(dTo));
}

void Tbill_list_frm::b_wiewClick()
{
    if (!view_allowed || !b_wiew->isEnabled() || rowValue(QStringLiteral("INV_ID")).isNull())
        return;
    int invoiceId = rowValue(QStringLiteral("INV_ID")).toInt();
    const int type = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
    static const QList<int> kSales{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    static const QList<int> kSupplier{3, 4, 6, 12, 14, 21, 86, 87};
    if (kSales.contains(type)) {
        ShowSellInvoice(this, 0, invoiceId, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
    } else if (kSupplier.contains(type)) {
        // The supplier bill is the finance area's window, shown on its own.
        TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {invoiceId}, QStringLiteral("finance"));
    } else {
        AppMessageDlg(QStringLiteral("Programmer error : bad invtype ") + QString::number(type), mtError, mbOK);
    }
}

QVariant Tbill_list_frm::rowValue(const QString &field) const
{
    const int row = dbgrid3->FocusedRowIndex();
    const int position = row >= 0 ? dbgrid3->RowPosition(row) : -1;
    const TField *f = q_sum->Active() ? q_sum->FindField(field) : nullptr;
    return position >= 0 && f ? q_sum->ValueAt(position, f) : QVariant();
}

QStringList Tbill_list_frm::SelectedItemIds() const
{
    QStringList out;
    const TField *id = q_sum->Active() ? q_sum->FindField(QStringLiteral("INVITEM_ID")) : nullptr;
    if (!id)
        return out;
    QList<int> rows = dbgrid3->SelectedRows();
    if (rows.isEmpty() && dbgrid3->FocusedRowIndex() >= 0)
        rows << dbgrid3->FocusedRowIndex();
    for (int row : rows) {
        const int position = dbgrid3->RowPosition(row);
        if (position >= 0) // group rows are not items
            out << q_sum->ValueAt(position, id).toString();
    }
    return out;
}

void Tbill_list_frm::keyPressEvent(QKeyEvent *e)
{
    // The main window's part search, with the part number of the row when there is one.
    const QAction *partSearch =
        TMainForm::Instance() ? TMainForm::Instance()->MenuItem(QStringLiteral("mi_partsearch")) : nullptr;
    if (partSearch && !partSearch->shortcut().isEmpty() &&
        QKeySequence(e->keyCombination()) == partSearch->shortcut()) {
        e->accept();
        QString number;
        if (PageControl1->currentWidget() == ts_result && q_sum->Active())
            number = rowValue(QStringLiteral("ART_NUMBER")).toString();
        Tdata_mod::Instance()->ShowPartInfoSearch(number);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        b_closeClick();
        return;
    }
    if (e->key() == Qt::Key_F3 && PageControl1->currentWidget() == ts_searchcrit) {
        b_searchClick();
        return;
    }
    TZForm::keyPressEvent(e);
}

void Tbill_list_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !HasRight(QStringLiteral("inv_info"), false)) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    PageControl1->setCurrentWidget(ts_searchcrit);
    // From the menu the user's default set for this window comes in.
    if (stand_alone && default_ssc_guid.isEmpty() && dm && dm->GetAppSession()) {
        QString guid, name;
        if (crm_Data_Mod()->GetDefaultSearchCriteria(SavedCriteriaFormId, guid, name) && !guid.isEmpty()) {
            default_ssc_guid = loaded_ssc_guid = guid;
            loaded_ssc_name = name;
            load_default_crit();
        } else {
            chk_allinvtype->setChecked(true);
            SelectAllCheckCombo(dbc_invtype);
            fields = inv::DefaultInvoiceItemFields();
            showFields();
        }
    }
    if (m_searchAtOnce) {
        m_searchAtOnce = false;
        QTimer::singleShot(0, this, [this] { b_searchClick(); });
    }
}

bool ShowInvoiceItemSearch(TInvoiceItemSearchArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inv_info")))
        return false;
    Tbill_list_frm form(args.owner ? args.owner : QApplication::activeWindow());
    form.opened_by_routine = true;
    form.stand_alone = false;
    form.credit_mode = args.creditMode;
    if (!args.criteriaGuid.isEmpty()) {
        // A named set decides the criteria; of the presets only these few count.
        form.default_ssc_guid = form.loaded_ssc_guid = args.criteriaGuid;
        form.load_default_crit();
        form.m_searchAtOnce = args.searchAtOnce;
    } else {
        form.caller_args = args;
        form.init_form(args);
    }
    if (args.searchAtOnce)
        form.refresh();
    const bool ok = form.exec() == QDialog::Accepted;
    bool result = false;
    if (ok && form.q_sum->Active() && form.q_sum->FindField(QStringLiteral("INVITEM_ID"))) {
        args.chosenItems = form.SelectedItemIds();
        result = true;
    }
    form.q_sum->Close();
    return result;
}

bool ChooseOldInvoiceItems(TInvoiceItemSearchArgs &args)
{
    args.creditMode = false;
    args.currencyFilter = 0;
    args.orderNumber.clear();
    return ShowInvoiceItemSearch(args);
}
