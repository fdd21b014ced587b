/*
 * Lets the user enter or change one parts line of a repair order in a modal window, and writes it
 * as a job item or as a line of a temporary issue voucher. Open copies the caller's arguments into
 * the edits and members, and done puts the results back on acceptance. PartLookup finds the part
 * and hands over to AfterLookup, which sets prices and refreshes the stock list; the list's
 * current row becomes the source. OK runs Verify before it picks a writer, and a refused line
 * keeps the window open. While code fills the edits, m_updating keeps change handlers from taking
 * the values for typed ones.
 */
#include "workshop/partsmove.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/partsmovelogic.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::workshop;

namespace {

// The literals hold accented Hungarian text in UTF-8, so they are decoded here before GetLangText
// gets them together with the text number.
QString pmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Only edits asked for as signed get the explicit range of -1e12 to 1e12; the others keep the
// limits of the control. The quantity needs the wide range because a line can be opened with a
// negative quantity.
TZCustomNumEdit *pmNum(QWidget *parent, const char *name, int decimals, bool signedValue = false)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    if (signedValue) {
        e->SetMinValue(-1e12);
        e->SetMaxValue(1e12);
    }
    e->SetButtonVisible(false);
    return e;
}

// The stock-source rows of an article: own stocks, store-type 9 rows, partner stock
// lists, customer-owned stock of the own site (a row of no site counts as the own
// site's), the linked database and other sites. Quantities of own
// stock and customer-owned stock are given in the chosen unit.
QString pmStoreSql(bool linkedDatabase)
{
    // The first select gives the columns their names, so every further branch has to deliver the
    // same seven columns in the same order. "order by 1, 4" sorts by store type and then by name,
    // which puts own stocks (1) before customer-owned stock (6), the 9 rows and the partner lists
    // (10). The "having" conditions keep sources without quantity out of the list.
    QString sql = QStringLiteral(
        "select * from ("
        "select 1 storetype_id, s.stock_id stock_id, null cus_id, nvl(paramsname('STOCK', :langid, s.stock_id), "
        "s.name) name, a.locator location, artunit_quantity(a.art_id, :unitid, sum(st.quantyty)) quantity, "
        "null special_price "
        "from store st join stock s on s.stock_id = st.stock_id join article a on a.art_id = st.art_id "
        "where st.art_id = :artid and st.store_type = 1 and s.site_id = :site and s.deleted is null "
        "and is_stock_brand(s.stock_id) is not null and get_sm_right(null, 'STOCK', s.stock_id, get_aktusr_id, "
        "null) > 0 "
        "group by s.stock_id, s.name, a.locator, a.art_id having sum(st.quantyty) > 0 "
        "union all "
        "select 9, s.stock_id, null, s.name, null, artunit_quantity(a.art_id, :unitid, sum(st.quantyty)), null "
        "from store st join stock s on s.stock_id = st.stock_id join article a on a.art_id = st.art_id "
        "where st.art_id = :artid and st.store_type = 9 group by s.stock_id, s.name, a.art_id "
        "having sum(st.quantyty) > 0 "
        "union all "
        "select 10, null, null, hc.site_name, null, hi.quantity, hi.special_price "
        "from hospice_items hi join hospice_head hh on hh.hhead_id = hi.hhead_id "
        "join hospice_customer hc on hc.hcus_id = hh.hcus_id "
        "where :hospice = 'y' and upper(hi.zentho_code) = upper(:art_number) and hi.quantity > 0 "
        "union all "
        "select 6, null, st.cus_id, c.cus_name, a.locator, artunit_quantity(a.art_id, :unitid, sum(st.quantyty)), "
        "null "
        "from store st join customer c on c.cus_id = st.cus_id join article a on a.art_id = st.art_id "
        "where st.art_id = :artid and st.store_type = 6 and st.cus_id is not null and nvl(st.site_id, :site) = :site "
        "group by st.cus_id, c.cus_name, a.locator, a.art_id having sum(st.quantyty) > 0 ");
    // This branch brings its own parameter :linkname, which StoreRefresh sets only when it finds
    // the name in the SQL text. The sum has no "group by", so without a matching row it is null;
    // null > 0 does not hold, and no empty row appears.
    if (linkedDatabase)
        sql += QStringLiteral("union all "
                              "select 9, null, null, :linkname, null, sum(l.quantity), null from linked_free_store l "
                              "where upper(l.art_number) = upper(:art_number) having sum(l.quantity) > 0 ");
    // Other sites show what is left after their reservations: 10 on stock with 4 reserved gives 6,
    // and a site with everything reserved drops out. The nvl counts a site without orders as 0
    // reserved. These rows carry neither a stock nor a customer id, so StoreScrolled makes no
    // source of them.
    sql += QStringLiteral(
        "union all "
        "select 9, null, null, si.site_name, null, sum(st.quantyty) - nvl((select sum(bo.reserved_q) from buyer_order "
        "bo where bo.art_id = :artid and bo.site_id = si.site_id), 0), null "
        "from store st join stock s on s.stock_id = st.stock_id join site si on si.site_id = s.site_id "
        "where st.art_id = :artid and st.store_type = 1 and si.site_id <> :site and si.deleted is null "
        "and s.deleted is null group by si.site_id, si.site_name "
        "having sum(st.quantyty) - nvl((select sum(bo.reserved_q) from buyer_order bo where bo.art_id = :artid "
        "and bo.site_id = si.site_id), 0) > 0"
        ") order by 1, 4");
    return sql;
}

// A null value has no type to derive, so it is bound as a string; other values get the type that
// belongs to their content. The unit is passed as null in this way when none is known.
void pmParam(TZRpcClientDBQuery *q, const char *name, const QVariant &value)
{
    qiro::Param *p = q->ParamByName(QString::fromLatin1(name));
    p->dataType = value.isNull() ? ftString : qiro::ParamDataTypeOf(value);
    p->value = value;
}

} // namespace

// Builds the controls, connects them and calls Open last. Open may already read article data and
// load the stock list, so the SQL dataset, its AfterScroll handler and the lookup context must be
// in place before it. The window works on the caller's arguments, which therefore have to outlive
// it.
Tworkmove_item_frm::Tworkmove_item_frm(TPartsMoveItemArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("workmove_item_frm"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The arguments may come from an earlier round of NewRepairOrderPartsMove with the flag still
    // set. Cleared here, it can become true again only through KeypadPlus.
    m_args.continueFlag = false;

    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    ne_itemno = new QLineEdit(this);
    ne_itemno->setObjectName(QStringLiteral("ne_itemno"));
    ne_itemno->setReadOnly(true);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    ne_q = pmNum(this, "ne_q", 3, true);
    cdb_job = new QComboBox(this);
    cdb_job->setObjectName(QStringLiteral("cdb_job"));
    dbc_unit = new TZDBLookupComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    if (dm) {
        dbc_unit->SetListSource(dm->ds_art_unit());
        dbc_unit->SetKeyField(QStringLiteral("ART_UNIT_ID"));
        dbc_unit->SetListField(QStringLiteral("DESCRIPTION"));
    }
    ne_price = pmNum(this, "ne_price", 2);
    ne_disc = pmNum(this, "ne_disc", 2, true);
    ce_disc = new QLineEdit(this);
    ce_disc->setObjectName(QStringLiteral("ce_disc"));
    ce_disc->setReadOnly(true);
    ne_freesum = pmNum(this, "ne_freesum", 3, true);
    ne_freesum->SetReadOnly(true);
    ne_bprice = pmNum(this, "ne_bprice", 2);
    ne_bprice->SetReadOnly(true);
    // The list price and the VAT rate are hidden working values. The lookup context points at
    // them, AfterLookup and dbc_order_typeChange derive the visible net and gross prices from
    // them, and PriceExit compares the typed price with the list price.
    ne_listprice = pmNum(this, "ne_listprice", 2);
    ne_listprice->hide();
    ne_taxrate = pmNum(this, "ne_taxrate", 2);
    ne_taxrate->hide();
    ne_maxdisc = pmNum(this, "ne_maxdisc", 2);
    ne_maxdisc->SetReadOnly(true);
    ne_add_charge = pmNum(this, "ne_add_charge", 2);
    ne_add_charge->SetReadOnly(true);

    m_store = std::make_unique<TZRpcClientDBQuery>();
    m_store->SetSession(qiro::masterdata::RegisterSession());
    m_storeSource = std::make_unique<TDataSource>();
    m_storeSource->SetDataSet(m_store.get());
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"NAME", 0, "Raktár"},
                   {"LOCATION", 0, "Polc"},
                   {"QUANTITY", 0, "Mennyiség"},
                   {"SPECIAL_PRICE", 0, "Akciós besz.ár"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(pmText(c.id, c.caption));
    }
    tv->SetDataSource(m_storeSource.get());

    chk_reserve = new QCheckBox(pmText(0, "Kiadás helyett foglal"), this);
    chk_reserve->setObjectName(QStringLiteral("chk_reserve"));
    l_order_type = new QLabel(pmText(0, "Szállítói Rendelés tipus"), this);
    dbc_order_type = new QComboBox(this);
    dbc_order_type->setObjectName(QStringLiteral("dbc_order_type"));
    l_supplier = new QLabel(pmText(0, "Szállító"), this);
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    chk_sellprice_1 = new QCheckBox(pmText(0, "Eladás emelt áron"), this);
    chk_sellprice_1->setObjectName(QStringLiteral("chk_sellprice_1"));
    l_add_charge = new QLabel(pmText(0, "Felár"), this);
    l_sprint = new QLabel(pmText(0, "Ford Sprint típus"), this);
    dbc_sprint_sale_type = new QComboBox(this);
    dbc_sprint_sale_type->setObjectName(QStringLiteral("dbc_sprint_sale_type"));
    p_inv_partnumber = new QWidget(this);
    ce_inv_partnumber = new TZComboEdit(p_inv_partnumber);
    ce_inv_partnumber->setObjectName(QStringLiteral("ce_inv_partnumber"));
    ce_inv_partnumber->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e_inv_partname = new TZComboEdit(p_inv_partnumber);
    e_inv_partname->setObjectName(QStringLiteral("e_inv_partname"));
    e_inv_partname->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    chk_by_name = new QCheckBox(pmText(0, "Név szerint"), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    l_disc = new QLabel(pmText(0, "Kedvezmény értéke"), this);
    l_discname = new QLabel(pmText(0, "Kedvezménycsoport"), this);
    b_exchange = WsButton(this, "b_exchange", 0, QStringLiteral("Cikkszám csere"));
    b_discinfo = WsButton(this, "b_discinfo", 0, QStringLiteral("?"));
    b_ok = WsButton(this, "b_ok", 1000582, QStringLiteral("&Rendben"));
    b_cancel = WsButton(this, "b_cancel", 1000583, QStringLiteral("&Mégsem"));

    auto *grid = new QGridLayout;
    int row = 0;
    // A label passed in takes the place of the caption. That is how members such as l_supplier get
    // into the grid and can later be hidden together with their control. The row number moves on
    // only after both cells are filled.
    const auto add = [&](const QString &caption, QWidget *w, QWidget *label = nullptr) {
        QWidget *l = label ? label : new QLabel(caption, this);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
        return l;
    };
    auto *partRow = new QWidget(this);
    auto *partLayout = new QHBoxLayout(partRow);
    partLayout->setContentsMargins(0, 0, 0, 0);
    partLayout->addWidget(ce_part, 1);
    partLayout->addWidget(chk_by_name);
    partLayout->addWidget(b_exchange);
    add(pmText(0, "Tétel"), ne_itemno);
    add(pmText(0, "Cikk"), partRow);
    add(pmText(0, "Megjegyzés"), e_memo);
    add(pmText(0, "Munka"), cdb_job);
    add(pmText(0, "Mennyiség"), ne_q);
    add(pmText(0, "Menny. egység"), dbc_unit);
    add(pmText(0, "Szabad készlet"), ne_freesum);
    add(pmText(0, "Nettó egységár"), ne_price);
    auto *discRow = new QWidget(this);
    auto *discLayout = new QHBoxLayout(discRow);
    discLayout->setContentsMargins(0, 0, 0, 0);
    discLayout->addWidget(ne_disc);
    discLayout->addWidget(l_discname);
    discLayout->addWidget(ce_disc, 1);
    discLayout->addWidget(b_discinfo);
    add(QString(), discRow, l_disc);
    add(pmText(0, "Max. engedmény"), ne_maxdisc);
    add(pmText(0, "Bruttó egységár"), ne_bprice);
    add(QString(), tv, new QLabel(pmText(0, "Raktárak"), this));
    add(QString(), chk_reserve, new QLabel(this));
    add(QString(), dbc_order_type, l_order_type);
    add(QString(), ce_supplier, l_supplier);
    add(QString(), chk_sellprice_1, new QLabel(this));
    add(QString(), ne_add_charge, l_add_charge);
    add(QString(), dbc_sprint_sale_type, l_sprint);
    auto *invLayout = new QHBoxLayout(p_inv_partnumber);
    invLayout->setContentsMargins(0, 0, 0, 0);
    invLayout->addWidget(ce_inv_partnumber);
    invLayout->addWidget(e_inv_partname, 1);
    add(pmText(0, "Számlázási cikkszám"), p_inv_partnumber);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);

    // OK is not connected to accept directly: b_okClick checks and writes first and accepts only
    // when that went through.
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    ce_part->installEventFilter(this);
    connect(b_exchange, &QPushButton::clicked, this, [this] { b_exchangeClick(); });
    connect(chk_reserve, &QCheckBox::clicked, this, [this] { chk_reserveClick(); });
    connect(dbc_order_type, &QComboBox::currentIndexChanged, this, [this] { dbc_order_typeChange(); });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { UnitChanged(); });
    connect(ne_price, &TZCustomMaskEdit::OnChange, this, [this] { PriceChanged(); });
    connect(ne_price, &TZCustomNumEdit::OnExit, this, [this] { PriceExit(); });
    connect(ne_disc, &TZCustomMaskEdit::OnChange, this, [this] { DiscountChanged(); });
    connect(ce_disc, &QLineEdit::textChanged, this, [this] { WsSetRed(l_discname, !ce_disc->text().isEmpty()); });
    connect(b_discinfo, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowCustomerDiscountInfo"),
                             {m_discountId, m_pmDiscountId, m_itemDate, m_referenceSupplierPrice},
                             QStringLiteral("parts"));
    });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString text = ce_supplier->text();
        const int chosen =
            TNeighbourServices::ChooseCustomer(this, ce_supplier->CustomValue().toInt(), text, 0);
        if (chosen > 0) {
            ce_supplier->setText(text);
            ce_supplier->SetCustomValue(chosen);
        }
    });
    // textEdited is sent for typing but not for setText, so a typed name drops the chosen
    // supplier's id, while the name put in by the chooser above leaves the id alone.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] { ce_supplier->SetCustomValue(0); });
    // The invoice part number: either edit's button chooses; typing forgets the chosen
    // number and empties the other edit; leaving with a text but none chosen chooses.
    for (TZComboEdit *edit : {ce_inv_partnumber, e_inv_partname}) {
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseInvoicePartNumber(); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            ce_inv_partnumber->SetCustomValue(QVariant());
            (edit == ce_inv_partnumber ? static_cast<QLineEdit *>(e_inv_partname) : ce_inv_partnumber)->clear();
        });
        edit->installEventFilter(this);
    }
    // Each move of the cursor in the stock list resets the source of the issue, so that
    // m_sourceStoreType and m_sourceId follow the row the user stands on.
    m_store->AfterScroll = [this](TDataSet *) { StoreScrolled(); };
    // The keypad plus is seen before the focused control takes it as a character.
    qApp->installEventFilter(this);

    // Scanners: prefix and suffix characters by their codes.
    if (dm && dm->GetSysParamFlag(QStringLiteral("use_barcode")) &&
        dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0) {
        // A prefix code of 0 means that none is set; the scanner handler is then not installed,
        // and a scanned code arrives like typed text in the focused edit.
        SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        OnScan = [this](QObject *, const QString &code) { HandleScan(code); };
    }
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    // m_ctx is a template. PartLookup, LoadArticleData and b_exchangeClick work on copies of it,
    // so the results of one lookup do not slip into the next. The edit pointers in a copy still
    // lead to the real edits, which is why the latter two set those to null that must stay
    // untouched.
    m_ctx.partEdit = ce_part;
    m_ctx.priceEdit = ne_listprice;
    m_ctx.discountEdit = ne_disc;
    m_ctx.taxEdit = ne_taxrate;
    m_ctx.freeEdit = ne_freesum;
    m_ctx.unitLookup = dbc_unit;
    m_ctx.priceType = 4;
    m_ctx.supplierPriceType = 1;
    m_ctx.service = true;

    Open();
}

Tworkmove_item_frm::~Tworkmove_item_frm()
{
    // The filter was put on the whole application. It is taken off before the members go, so that
    // no event reaches eventFilter while the window is being torn down.
    qApp->removeEventFilter(this);
}

// Asks for visibility relative to this window, so the answer is also right before the window is on
// the screen. A combo edit is a QLineEdit as well, so its own read-only state has to be asked
// first. Controls of other kinds count as editable when enabled and visible.
bool Tworkmove_item_frm::Editable(QWidget *w) const
{
    if (!w || !w->isEnabled() || !w->isVisibleTo(const_cast<Tworkmove_item_frm *>(this)))
        return false;
    if (auto *c = qobject_cast<TZCustomComboEdit *>(w))
        return !c->ReadOnly();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    return true;
}

// Goes by the enabled state alone: a read-only edit gets the focus too, as happens with the
// quantity after a buyer order was taken over.
void Tworkmove_item_frm::FocusIfEditable(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus();
}

// Gives 0 when no job is selected, as the combo box then has no data.
int Tworkmove_item_frm::ChosenJobId() const
{
    return cdb_job->currentData().toInt();
}

// Looks the status up in the jobs handed over by the caller, not in the database. It is 0 when no
// job is chosen or the job is not in the list; Verify refuses values above 5.
int Tworkmove_item_frm::ChosenJobStatus() const
{
    for (const QVariantMap &job : m_args.jobs)
        if (job.value(QStringLiteral("JOB_ID")).toInt() == ChosenJobId())
            return job.value(QStringLiteral("WKSTAT_ID")).toInt();
    return 0;
}

// Runs once, at the end of the constructor. The flag m_updating is up while the edits are filled;
// without it DiscountChanged would replace the line's discount by a manual one and PriceChanged
// would drop its reference price and date.
void Tworkmove_item_frm::Open()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TPartsMoveItemArgs &a = m_args;
    m_updating = true;
    m_partnerLists = WsFlag(QStringLiteral("hospice"));
    setWindowTitle(a.workStatus < 4 ? pmText(1004802, "Anyag foglalás munkalap tételre")
                                    : pmText(1004556, "Moves for workform item"));

    // The values at opening are kept beside the working ones. b_okClick compares the two to see
    // whether the job item behind a voucher line has to be updated as well.
    m_artId = m_artIdAtOpening = a.articleId;
    m_artGroupId = a.artGroupId;
    m_unitId = m_lastUnitId = a.unitId;
    m_sourceStoreType = a.sourceStoreType;
    m_sourceId = a.sourceId;
    m_taxId = a.taxId;
    m_kshId = a.kshId;
    m_discountId = m_discountIdAtOpening = a.discountId;
    m_pmDiscountId = a.pmDiscountId;
    m_tempItemId = a.tempItemId;
    m_workItemId = a.workItemId;
    m_buyerOrderId = a.buyerOrderIdIn;
    m_buyerOrderHeadId = a.buyerOrderHeadId;
    m_quantityAtOpening = a.quantity;
    m_priceAtOpening = a.price;
    m_discountAtOpening = a.discount;
    m_storePrice = a.storePrice;
    m_referenceSupplierPrice = a.referenceSupplierPrice;
    m_itemDate = a.itemDate;
    m_stockArticle = a.stockArticle;
    m_sprintArticle = a.sprintArticle;
    m_inPriceList = a.inPriceList;

    // Below status 4 a line can only reserve, so the box is ticked and hidden. From 4 up the user
    // decides, unless the line came with a buyer order. With status 2 it is ticked and hidden;
    // with status 5 and no order it is shown and ticked only if the caller preset it.
    chk_reserve->setChecked(a.workStatus < 4 || a.reservePreset);
    chk_reserve->setVisible(a.workStatus >= 4 && a.buyerOrderIdIn == 0);

    cdb_job->clear();
    for (const QVariantMap &job : a.jobs)
        cdb_job->addItem(job.value(QStringLiteral("DESCRIPTION")).toString(), job.value(QStringLiteral("JOB_ID")));
    // An unknown job falls back to the first in the list (-1 becomes 0), while job 0 leaves the
    // box without a selection; Verify then takes the first job. The job can no longer be changed
    // once the line has a job item.
    cdb_job->setCurrentIndex(std::max(0, cdb_job->findData(a.jobId)));
    if (a.jobId == 0)
        cdb_job->setCurrentIndex(-1);
    cdb_job->setEnabled(a.workItemId == 0);

    // Prices and discounts are asked for this customer, who may differ from the payer. Buyer
    // orders, in contrast, are searched by the payer in VerifyBorder.
    m_priceCustomerId = PartsMovePriceCustomer(a.insurerId, a.guaranteeCustomerId, a.paymentType,
                                               dm ? dm->LocalityVersion() : QString(), a.payerId);
    m_ctx.customerId = m_priceCustomerId;
    // Only an own stock is passed on to the lookups; for any other kind of source m_sourceId is
    // not a stock id, so 0 goes instead.
    m_ctx.stockId = a.sourceStoreType == pmsOwnStock ? a.sourceId : 0;
    m_ctx.carGuid = a.carGuid;
    m_ctx.vhcAgeCategoryId = a.vhcAgeCategoryId;
    m_ctx.currencyId = dm ? dm->DefaultCurrencyData().currency_id : 0;

    ne_itemno->setText(QString::number(a.itemNo));
    if (dm && a.articleId > 0)
        dm->OpenArtUnits(a.articleId, 0, QString());
    // A line handed over without its unit (a voucher line opened again) is in the part's own.
    int unit = a.unitId;
    if (unit <= 0 && a.articleId > 0)
        unit = WsRow(QStringLiteral("select art_unit_id from article where art_id = :a"), {{QStringLiteral("a"), a.articleId}})
                   .value(QStringLiteral("ART_UNIT_ID"))
                   .toInt();
    // The unit found for the part has to reach the member too, since the stock list, later unit
    // changes and the writers all use m_unitId and not the combo box.
    if (unit > 0 && a.unitId <= 0)
        m_unitId = m_lastUnitId = unit;
    dbc_unit->SetKeyValue(unit > 0 ? QVariant(unit) : QVariant());
    dbc_unit->SetReadOnly(a.sourceLineId != 0 || a.completedQuantity != 0 || a.buyerOrderIdIn != 0);

    if (!a.articleNumber.isEmpty())
        ce_part->setText(a.articleNumber + u' ' + (a.articleId > 0 ? a.articleName : a.fallbackName));
    if (a.articleId > 0 && !a.invoicePartNumber.isEmpty()) {
        ce_inv_partnumber->setText(a.invoicePartNumber);
        ce_inv_partnumber->SetCustomValue(a.invoicePartNumber);
        e_inv_partname->setText(a.articleName);
    }
    m_description = a.articleName;

    e_memo->setText(a.memo);
    ne_price->SetValue(a.price);
    ne_listprice->SetValue(a.listPrice);
    ne_bprice->SetValue(a.grossPrice);
    if (a.grossPrice == 0)
        ShowGrossOfNet();
    ne_q->SetValue(a.quantity);
    ne_disc->SetValue(a.discount);
    ce_disc->setText(a.discountName);
    ne_maxdisc->SetValue(dm ? dm->GetMaxDiscountForGroup(a.artGroupId) : 0);
    // A user without a discount allowance in the service can change neither the discount nor the
    // price. b_okClick relies on it: a price edit that is read-only never counts as changed there.
    const bool discountEditable = dm && dm->LoggedUserData().service_max_discount > 0;
    ne_disc->SetReadOnly(!discountEditable);
    ne_price->SetReadOnly(!discountEditable);
    ShowDiscountState();

    // chk_reserveClick returns at once while m_updating is up, so the flag is lowered for this one
    // call. The call has to stand here because it fills the list of order types, from which the
    // line's own type is selected next.
    m_updating = false;
    chk_reserveClick();
    m_updating = true;
    if (a.supplierOrderType != 0) {
        // Selecting the type starts dbc_order_typeChange, which sets the raised-price box and the
        // extra charge by its own rules. The line's own values for both are therefore put in only
        // after it.
        WsSelect(dbc_order_type, a.supplierOrderType);
        chk_sellprice_1->setChecked(a.raisedPriceSale);
    }
    ne_add_charge->SetValue(a.addCharge);
    const bool chargeShown = a.tempItemId != 0 && a.addCharge != 0;
    ne_add_charge->setVisible(chargeShown);
    l_add_charge->setVisible(chargeShown);
    if (a.supplierId != 0) {
        ce_supplier->setText(
            WsRow(QStringLiteral("select get_cus_name_by_id(:c) name from dual"), {{QStringLiteral("c"), a.supplierId}})
                .value(QStringLiteral("NAME"))
                .toString());
        ce_supplier->SetCustomValue(a.supplierId);
    }

    // The statement is fixed for the life of the window; later refreshes change only its
    // parameters. It has to be set before the first StoreRefresh below.
    m_store->SetSql({pmStoreSql(WsInt(QStringLiteral("SYSTEM_TYPE")) == 5)});
    if (a.articleId > 0 && a.quantity >= 0)
        StoreRefresh();

    // The part can be chosen only on a new line that is not locked, has no buyer order and is not
    // negative. This state is what Editable(ce_part) reads, and through it the scanner, the focus
    // handling and the lookups.
    ce_part->SetReadOnly(!(a.newLine && !a.partLocked && a.buyerOrderIdIn == 0 && a.quantity >= 0));
    tv->setEnabled(a.quantity >= 0);

    // A line of a stock article that is already on the voucher gets its own quantity back: with 3
    // free and 2 on the line the edit shows 5, so the line can be confirmed again unchanged.
    // Without a positive quantity the amount of the line itself is the starting value.
    double free = a.quantity > 0 ? a.freeStock : std::abs(a.quantity);
    if (m_stockArticle && a.tempItemId != 0)
        free += a.quantity;
    ne_freesum->SetValue(free);

    // A line that has neither a job item nor a voucher line yet but already names its article
    // brings no reliable price data, so these are read as after a lookup.
    if (a.workItemId == 0 && a.tempItemId == 0 && a.articleId > 0)
        LoadArticleData();

    WsFillCombo(dbc_sprint_sale_type,
                WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                      "'sprint_sale_type' order by item_id")));
    // The list must be filled first, because SetSprintVisibility may preselect an entry. The type
    // stored with the line is selected after it and so wins over the preselection.
    SetSprintVisibility();
    if (a.sprintSaleTypeId != 0)
        WsSelect(dbc_sprint_sale_type, a.sprintSaleTypeId);

    p_inv_partnumber->setVisible(WsFlag(QStringLiteral("uses_service_invoice_partnumbers")));
    ce_inv_partnumber->SetReadOnly(m_artId == 0);
    m_updating = false;
}

// For a net price of 1000 and a rate of 27 the gross price is 1270. A rate of 0 counts as not yet
// known and is read by the VAT code; for a code whose rate really is 0 the query only confirms it.
void Tworkmove_item_frm::ShowGrossOfNet()
{
    // The gross unit price is the net unit price with its VAT; a line that brings only its
    // VAT code takes the code's rate.
    if (ne_taxrate->Value() == 0 && m_taxId > 0)
        ne_taxrate->SetValue(WsRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                                   {{QStringLiteral("t"), m_taxId}})
                                 .value(QStringLiteral("TAX_VALUE"))
                                 .toDouble());
    ne_bprice->SetValue(ne_price->Value() * (1 + ne_taxrate->Value() / 100));
}

// Fills a line whose article is known from the start, without a search. The part, discount and
// free-stock edits are kept out of the copied context, so the text and the free stock set by Open
// remain. It expects m_updating to be up: otherwise setting the price would at once clear the
// reference price and date stored just before it.
void Tworkmove_item_frm::LoadArticleData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    int part = m_artId, supplier = 0;
    bool stored = false;
    TItemFormContext ctx = m_ctx;
    ctx.partEdit = nullptr;
    ctx.discountEdit = nullptr;
    ctx.freeEdit = nullptr;
    dm->ReadArticleData(part, supplier, stored, ctx, QString(), false, false);
    m_unitId = ctx.lastUnit;
    dbc_unit->SetKeyValue(m_unitId > 0 ? QVariant(m_unitId) : QVariant());
    m_taxId = ctx.taxId;
    m_kshId = ctx.kshId;
    m_discountId = ctx.discountId;
    m_pmDiscountId = ctx.marketingDiscountId;
    m_referenceSupplierPrice = ctx.referenceSupplierPrice;
    m_itemDate = ctx.dateTime;
    ne_price->SetValue(ctx.priceValue);
    ShowGrossOfNet();
    if (!m_args.noDiscount)
        ne_disc->SetValue(ctx.discountValue);
    if (ctx.priceValue != ne_price->Value())
        ne_price->SetValue(ctx.priceValue);
    // A line that already has a buyer order must not be offered another one.
    if (m_buyerOrderId == 0)
        VerifyBorder();
    ShowDiscountState();
}

// The value and its origin are shown apart. A discount can have a known origin while its value is
// 0; then only the info button is marked, and it is enabled exactly when there is an id to show.
void Tworkmove_item_frm::ShowDiscountState()
{
    WsSetRed(ne_disc, ne_disc->Value() != 0);
    WsSetRed(l_disc, ne_disc->Value() != 0);
    const bool discountKnown = m_discountId != 0 || m_pmDiscountId != 0;
    b_discinfo->setEnabled(discountKnown);
    QFont f = b_discinfo->font();
    f.setBold(discountKnown);
    b_discinfo->setFont(f);
    WsSetRed(b_discinfo, discountKnown);
}

// For a part of another kind the selection is emptied and not merely hidden, because both writers
// read the combo box whether it is visible or not. A part that needs the type gets 1 when nothing
// is chosen yet.
void Tworkmove_item_frm::SetSprintVisibility()
{
    const bool shown = m_artId > 0 && m_sprintArticle;
    dbc_sprint_sale_type->setVisible(shown);
    l_sprint->setVisible(shown);
    if (shown && dbc_sprint_sale_type->currentData().toInt() == 0)
        WsSelect(dbc_sprint_sale_type, 1);
    else if (!shown)
        WsSelect(dbc_sprint_sale_type, QVariant());
}

void Tworkmove_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The work is put off until the event loop runs again, so that the window is on the screen
    // before a lookup opens anything over it. A new line that comes with a part number is looked
    // up as if it had been scanned. Otherwise the focus goes to the part, then to a stock list
    // with rows, then to the quantity.
    QTimer::singleShot(0, this, [this] {
        if (m_args.newLine && m_artId == 0 && Editable(ce_part) && !ce_part->text().isEmpty()) {
            BarcodeCompletion();
            return;
        }
        if (Editable(ce_part))
            ce_part->setFocus();
        else if (tv->isEnabled() && m_store->RecordCount() > 0)
            tv->setFocus();
        else
            FocusIfEditable(ne_q);
    });
}

// Installed on the application, so it sees the events of other windows too; each branch therefore
// first makes sure that the widget is one of this window's. Returning true swallows the key,
// anything else goes on to the base class.
bool Tworkmove_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && KeypadPlus(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == ce_part && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A suffix code of 0 means that none is set. The suffix key ends the scan and is
        // swallowed, so the character does not become part of the number.
        const int suffix = WsInt(QStringLiteral("barcode_suffix"));
        if (suffix != 0 && WsFlag(QStringLiteral("use_barcode")) && key->text() == QString(QChar(suffix))) {
            m_barcodeEntry = true;
            BarcodeCompletion();
            return true;
        }
    }
    // The main window's menu does not get its shortcut while this modal window is open, so the key
    // combination of the part search is recognised here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this &&
        IsMainMenuShortcut(QStringLiteral("mi_partsearch"), static_cast<QKeyEvent *>(event)->keyCombination())) {
        PartInfoShortcut();
        return true;
    }
    if ((watched == ce_inv_partnumber || watched == e_inv_partname) && event->type() == QEvent::FocusOut) {
        auto *edit = static_cast<TZComboEdit *>(watched);
        // Opening a popup or switching to another window is not leaving the edit, and a user on
        // the way to Cancel is not stopped by a chooser. The chooser is started through the event
        // loop, after the focus change has been completed.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            QApplication::focusWidget() != b_cancel && !edit->ReadOnly() && !edit->text().trimmed().isEmpty() &&
            ce_inv_partnumber->CustomValue().toString().isEmpty())
            QTimer::singleShot(0, this, [this] {
                // A button press on the way may have chosen one already.
                if (ce_inv_partnumber->CustomValue().toString().isEmpty())
                    ChooseInvoicePartNumber();
            });
    }
    // Leaving the stock list on a row that only shows availability: nothing is issued
    // from it, and the user is told so (moving through the list says nothing).
    if (watched == tv && event->type() == QEvent::FocusOut) {
        // With a single row in the list there is no other to choose, so the message is given only
        // from two rows up. It is shown after the focus change, since a message box in the middle
        // of it would disturb the focus.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const int type = RowStoreType();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_store->Active() &&
            m_store->RecordCount() > 1 && (type == pmsAvailability || type == pmsPartnerList))
            QTimer::singleShot(0, this, [] {
                WsMessage(1011691, QStringLiteral("Ez a sor csak a cikk elérhetőségét mutatja, innen nem adható ki!"));
            });
    }
    if (watched == ce_part && event->type() == QEvent::FocusOut) {
        // Only a popup and the way to Cancel are let off here. ce_partExit itself does nothing
        // when the part is already known, the text is empty or the edit is locked.
        auto *focus = static_cast<QFocusEvent *>(event);
        if (focus->reason() != Qt::PopupFocusReason && QApplication::focusWidget() != b_cancel)
            QTimer::singleShot(0, this, [this] { ce_partExit(); });
    }
    return TZForm::eventFilter(watched, event);
}

// Only the plus of the numeric keypad counts, the other plus stays a character. A line already on
// the voucher is excluded, because it is edited alone and not entered in a series. The key is
// swallowed even when OK refuses the line, so no plus sign gets into the edit.
bool Tworkmove_item_frm::KeypadPlus(QKeyEvent *event)
{
    // The keypad plus confirms and asks for the next line, whichever control has the
    // focus but the part edit.
    if (event->key() != Qt::Key_Plus || !(event->modifiers() & Qt::KeypadModifier) || m_tempItemId != 0 ||
        QApplication::focusWidget() == ce_part || !b_ok->isEnabled())
        return false;
    m_args.continueFlag = true;
    b_okClick();
    // A refused line leaves the window open. The wish for a next line is taken back, so that a
    // later OK with the mouse does not start another round.
    if (result() != QDialog::Accepted)
        m_args.continueFlag = false;
    return true;
}

// Two scanned texts act as buttons, the rest are part codes. A part code is taken only while no
// article is known; once the line has its part, further codes are ignored and do not overwrite it.
void Tworkmove_item_frm::HandleScan(const QString &code)
{
    if (code == QLatin1String("OK")) {
        // The scanned OK is the OK button: the window closes only when the line was written.
        if (b_ok->isEnabled())
            b_okClick();
        return;
    }
    if (code == QLatin1String("CANCEL")) {
        reject();
        return;
    }
    if (m_artId == 0 && Editable(ce_part)) {
        ce_part->setText(PartsMoveScanText(code));
        BarcodeCompletion();
    }
}

// PartLookup reads m_barcodeEntry to allow unique part barcodes, so the flag is up only during
// this one call. A number typed later is looked up without it. Afterwards the quantity gets the
// focus, ready for typing.
void Tworkmove_item_frm::BarcodeCompletion()
{
    m_barcodeEntry = true;
    ce_partExit();
    m_barcodeEntry = false;
    FocusIfEditable(ne_q);
}

// Without a part the shortcut starts the lookup for this line; with one it opens the part
// information for its number and leaves the line as it is.
void Tworkmove_item_frm::PartInfoShortcut()
{
    if (m_artId == 0 && Editable(ce_part)) {
        PartLookup();
        return;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ShowPartInfoSearch(m_artId != 0 ? PartsMovePartNumber(ce_part->text()) : QString());
}

void Tworkmove_item_frm::ChooseInvoicePartNumber()
{
    // The chooser belongs to the parts area: typed number and name in, the chosen
    // number and name out through the pointers (flags 0: no special mode).
    QString number, name;
    // The chooser writes through the addresses of the two local strings, so it has to finish
    // before the call returns. An empty number means that nothing was chosen, and the edits stay
    // as they were.
    if (!TModuleOpeners::Call(this, QStringLiteral("ChooseInvoicePartNumber"),
                              {ce_inv_partnumber->text(), e_inv_partname->text(),
                               QVariant::fromValue<void *>(&number), 0, QVariant::fromValue<void *>(&name)},
                              QStringLiteral("parts")) ||
        number.isEmpty())
        return;
    ce_inv_partnumber->setText(number);
    ce_inv_partnumber->SetCustomValue(number);
    e_inv_partname->setText(name);
    m_description = name;
}

// Proposes an invoice number only where the field is in use, an article is known and no number has
// been chosen; a user's choice is never overwritten. Of several rows the first is taken.
void Tworkmove_item_frm::LoadInvoicePartNumber()
{
    if (!p_inv_partnumber->isVisibleTo(this) || m_artId <= 0 || !ce_inv_partnumber->CustomValue().toString().isEmpty())
        return;
    QVariant filter;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("art_id"), m_artId);
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(JsonReadVar(WsCall(QStringLiteral("stock.get_invoice_partnumber"), {filter}),
                                    QStringLiteral("artnumber")));
    if (rows.RecordCount() == 0)
        return;
    const QString number = rows.ValueAt(0, rows.FindField(QStringLiteral("part_number"))).toString();
    ce_inv_partnumber->setText(number);
    // An empty number is stored as a null value, so the checks for "nothing chosen" keep working.
    ce_inv_partnumber->SetCustomValue(number.isEmpty() ? QVariant() : QVariant(number));
    e_inv_partname->setText(rows.ValueAt(0, rows.FindField(QStringLiteral("DESCRIPTION"))).toString());
}

void Tworkmove_item_frm::ce_partButtonClick()
{
    if (!Editable(ce_part))
        return;
    PartLookup();
}

// May be called repeatedly: once the article is known it returns at once. In rapid input a number
// already in the list is refused, without regard to case, and a new line gets no lookup at all,
// since b_okClick then passes on only the number and the quantity. After a successful lookup a
// quantity of 0 becomes 1 and is selected for overtyping.
void Tworkmove_item_frm::ce_partExit()
{
    if (m_artId != 0 || ce_part->text().trimmed().isEmpty() || !Editable(ce_part))
        return;
    if (m_args.rapidInput && m_args.newLine && m_tempItemId == 0 && m_args.rapidList) {
        const QString number = PartsMovePartNumber(ce_part->text());
        for (const auto &row : *m_args.rapidList)
            if (row.first.compare(number, Qt::CaseInsensitive) == 0) {
                WsMessage(1011705, QStringLiteral("A cikkszám már szerepel a listában!"));
                ce_part->setFocus();
                return;
            }
    }
    if (!m_args.rapidInput || m_tempItemId != 0)
        PartLookup();
    if (m_artId != 0 && ne_q->Value() == 0) {
        ne_q->SetValue(1);
        ne_q->selectAll();
        FocusIfEditable(ne_q);
    }
    b_ok->setDefault(true);
}

// Searches by the text of the part edit and takes the whole result over into the members before
// AfterLookup reads them. When the search throws, the article and its data stay as they were; only
// m_supplierPartId has been cleared by then.
void Tworkmove_item_frm::PartLookup(bool exchange)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const int before = m_artId;
    m_supplierPartId = 0;
    TItemFormContext ctx = m_ctx;
    ctx.partId = exchange ? 0 : m_artId;
    ctx.supplierId = 0;
    ctx.sellPrice1 = chk_sellprice_1->isChecked();
    ctx.needChangePart = dm->AutoChangePart();
    try {
        TPartSelectOptions options;
        // A scanned code may be a unique part barcode where suppliers issue them; the
        // typed number's own lookup stays either way.
        options.uniqueBarcode = m_barcodeEntry && dm->HasUniqueIdentifierQrSuppliers();
        dm->SelectPartForItem(ctx, 2, options);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    m_artId = ctx.partId;
    // A part may be known only at a supplier: the article id is then 0 and this id is set.
    // b_okClick turns it into an article of its own when the line is confirmed.
    m_supplierPartId = ctx.supplierId;
    m_itemDate = ctx.dateTime;
    m_referenceSupplierPrice = ctx.referenceSupplierPrice;
    m_sprintArticle = ctx.sprintArticle == QLatin1String("F");
    m_artGroupId = ctx.partGroupId;
    m_kshId = ctx.kshId;
    m_taxId = ctx.taxId;
    m_pmDiscountId = ctx.marketingDiscountId;
    m_discountId = ctx.discountId;
    m_unitId = ctx.lastUnit;
    m_stockArticle = ctx.stored;
    // The comparison with the article before the search tells AfterLookup whether a description
    // chosen earlier still belongs to the part.
    AfterLookup(before != m_artId);
}

// Brings the window into line with the part just found or not found. It runs on the members filled
// by PartLookup. The order counts: VAT data come before the gross price, and the stock list comes
// last because it needs the article, the unit and the stock flag in their final state.
void Tworkmove_item_frm::AfterLookup(bool articleChanged)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_updating = true;
    ne_maxdisc->SetValue(dm ? dm->GetMaxDiscountForGroup(m_artGroupId) : 0);
    if (m_args.noDiscount) {
        ne_disc->SetValue(0);
        m_discountId = 0;
        ce_disc->clear();
    } else if (m_discountId != 0 && dm) {
        ce_disc->setText(dm->GetStockDiscountName(m_discountId));
    }
    // The name is taken from the part edit, except when the same article is kept and an invoice
    // number has been chosen; then the name that came with that number stays.
    if (articleChanged || ce_inv_partnumber->CustomValue().toString().isEmpty())
        m_description = PartsMovePartName(ce_part->text());
    if (m_artId > 0 || m_supplierPartId > 0) {
        if (m_stockArticle && m_args.wkfId > 0 && m_artId > 0) {
            // Information only: the part is on the repair order already.
            const QVariantMap found = WsRow(
                QStringLiteral("select wi.witem_id, wi.bord_id, bo.order_state_id from work_item wi join job j on "
                               "j.job_id = wi.job_id left join buyer_order bo on bo.bord_id = wi.bord_id where "
                               "j.wkf_id = :w and wi.art_id = :a order by wi.witem_id"),
                {{QStringLiteral("w"), m_args.wkfId}, {QStringLiteral("a"), m_artId}});
            if (!found.isEmpty() && (found.value(QStringLiteral("BORD_ID")).toInt() == 0 ||
                                     found.value(QStringLiteral("ORDER_STATE_ID")).toInt() != 90))
                WsMessage(1004795, QStringLiteral("A cikk már szerepel a munkalapon!"));
        }
        // The VAT code and the ksh id are completed independently: each falls back to its own
        // default setting only when the article brought none.
        if (m_taxId == 0 || m_kshId == 0) {
            const QVariantMap tax = WsRow(QStringLiteral("select tax_id, tax_value from taxcode where tax_id = :t"),
                                          {{QStringLiteral("t"), WsInt(QStringLiteral("def_tax_A"))}});
            if (m_taxId == 0) {
                m_taxId = tax.value(QStringLiteral("TAX_ID")).toInt();
                ne_taxrate->SetValue(tax.value(QStringLiteral("TAX_VALUE")).toDouble());
            }
            if (m_kshId == 0)
                m_kshId = WsInt(QStringLiteral("def_serv_part_ksh"));
        }
        ne_price->SetValue(ne_listprice->Value());
        m_storePrice = dm && m_artId > 0 ? dm->GetSupplierPrice(m_artId, 0, QString(), 2) : 0;
        ne_bprice->SetValue(ne_listprice->Value() * (1 + ne_taxrate->Value() / 100));
        // VerifyBorder may put a question to the user and raises and lowers the flag itself. It is
        // raised again afterwards for the remaining edits.
        m_updating = false;
        if (m_buyerOrderId == 0)
            VerifyBorder();
        m_updating = true;
    } else {
        // With nothing found the prices are emptied, so the figures of the former part do not stay
        // on the line. The stock flag goes back to true, the state in which a new line starts.
        ne_price->SetValue(0);
        ne_listprice->SetValue(0);
        ne_bprice->SetValue(0);
        m_storePrice = 0;
        m_stockArticle = true;
    }
    ce_inv_partnumber->SetReadOnly(m_artId == 0);
    LoadInvoicePartNumber();
    if (dbc_order_type->isVisible()) {
        // A non-empty result means that the part is in the price list. Only then does the order
        // type apply its price and charge; otherwise a charge left from the former part is set to
        // 0.
        m_inPriceList = !WsProc(QStringLiteral("stock.is_article_pricelist"),
                                {{QStringLiteral("partid"), m_artId},
                                 {QStringLiteral("partnumber"), PartsMovePartNumber(ce_part->text())},
                                 {QStringLiteral("result"), QVariant()}},
                                {QStringLiteral("result")})
                             .value(QStringLiteral("result"))
                             .toString()
                             .isEmpty();
        if (m_inPriceList)
            dbc_order_typeChange();
        else
            ne_add_charge->SetValue(0);
    }
    ShowDiscountState();
    m_updating = false;
    StoreRefresh();
    SetSprintVisibility();
    // With no stock row to choose from, the user goes straight on to the quantity.
    if (m_store->RecordCount() == 0)
        FocusIfEditable(ne_q);
}

// Looks for open orders of the payer for this article at the own site that are not yet on a repair
// order; an order without a state counts as state 0 and so as open. Only the oldest id is offered.
// On a yes the order is merely noted in the members: the database changes in ConvertBuyerOrder,
// when the line is written.
void Tworkmove_item_frm::VerifyBorder()
{
    if (m_artId <= 0 || m_args.payerId <= 0)
        return;
    const QList<QVariantMap> orders = WsRows(
        QStringLiteral("select bo.bord_id, bo.bhead_id, bo.order_state_id, bo.quantity, bo.reserved_q, bo.discount, "
                       "bo.discount_id, bo.order_price, bo.sell_price_1, nvl(h.order_deposit_sum, 0) old_deposit, "
                       "(select count(*) from buyer_order o where o.bhead_id = bo.bhead_id and o.bord_id <> "
                       "bo.bord_id) other_orders "
                       "from buyer_order bo left join buyer_order_head h on h.bhead_id = bo.bhead_id "
                       "where bo.cus_id = :cus and bo.art_id = :art and bo.site_id = :site and bo.witem_id is null "
                       "and nvl(bo.order_state_id, 0) < 70 order by bo.bord_id"),
        {{QStringLiteral("cus"), m_args.payerId}, {QStringLiteral("art"), m_artId}, {QStringLiteral("site"), WsSiteId()}});
    if (orders.isEmpty())
        return;
    const QVariantMap &o = orders.first();
    if (!WsAsk(1004850, QStringLiteral("A vevőnek van nyitott rendelése erre a cikkre. Átveszi a munkalapra?")))
        return;
    m_convertBuyerOrder = true;
    m_buyerOrderId = o.value(QStringLiteral("BORD_ID")).toInt();
    m_buyerOrderHeadId = o.value(QStringLiteral("BHEAD_ID")).toInt();
    m_buyerOrderState = o.value(QStringLiteral("ORDER_STATE_ID")).toInt();
    m_oldDeposit = o.value(QStringLiteral("OLD_DEPOSIT")).toDouble();
    m_otherOrders = o.value(QStringLiteral("OTHER_ORDERS")).toInt();
    chk_sellprice_1->setChecked(!o.value(QStringLiteral("SELL_PRICE_1")).toString().isEmpty());
    m_depositToTake = m_oldDeposit;
    // The deposit belongs to the order head. When this is the head's only order, all of it moves
    // along; otherwise the user is asked how much. Of 10000 kept for two orders, 4000 might go
    // with this one. The amount starts as the full deposit and stays so if the dialog writes
    // nothing.
    if (m_otherOrders > 0 && m_oldDeposit > 0) {
        double amount = m_oldDeposit;
        TModuleOpeners::Call(this, QStringLiteral("AskDepositAmount"),
                             {pmText(1003812, "Átvett előleg"), m_oldDeposit,
                              QVariant::fromValue(static_cast<void *>(&amount))},
                             QStringLiteral("invoicing"));
        m_depositToTake = amount;
    }
    m_updating = true;
    // What the order has reserved is available to this line: 3 free and 2 reserved make 5. The
    // quantity is that of the order and cannot be changed here.
    ne_freesum->SetValue(ne_freesum->Value() + o.value(QStringLiteral("RESERVED_Q")).toDouble());
    ne_q->SetValue(o.value(QStringLiteral("QUANTITY")).toDouble());
    ne_q->SetReadOnly(true);
    Tdata_mod *dm = Tdata_mod::Instance();
    const int hand = dm ? dm->HandDiscountId() : 0;
    // For a discount given by hand the order's price and discount both stand. For another discount
    // only its value and id are taken, and the price stays as the lookup gave it. An order without
    // a discount leaves the line's own discount in place.
    if (hand != 0 && o.value(QStringLiteral("DISCOUNT_ID")).toInt() == hand) {
        ne_price->SetValue(o.value(QStringLiteral("ORDER_PRICE")).toDouble());
        ne_disc->SetValue(o.value(QStringLiteral("DISCOUNT")).toDouble());
        m_discountId = hand;
    } else if (o.value(QStringLiteral("DISCOUNT_ID")).toInt() != 0 && o.value(QStringLiteral("DISCOUNT")).toDouble() != 0) {
        ne_disc->SetValue(o.value(QStringLiteral("DISCOUNT")).toDouble());
        m_discountId = o.value(QStringLiteral("DISCOUNT_ID")).toInt();
    }
    m_updating = false;
    ShowDiscountState();
}

// Runs after each change of article or unit. A part known only by its number can still get a list
// when partner lists are in use, because those rows are matched by number and not by article id.
void Tworkmove_item_frm::StoreRefresh()
{
    m_store->Close();
    const QString number = PartsMovePartNumber(ce_part->text());
    const bool shown = m_stockArticle && (m_artId > 0 || (m_partnerLists && !number.isEmpty()));
    pmParam(m_store.get(), "langid", WsLangId());
    pmParam(m_store.get(), "artid", shown ? m_artId : -2);
    pmParam(m_store.get(), "site", WsSiteId());
    pmParam(m_store.get(), "unitid", m_unitId > 0 ? QVariant(m_unitId) : QVariant());
    pmParam(m_store.get(), "art_number", shown ? number : QString());
    pmParam(m_store.get(), "hospice", m_partnerLists && shown ? QStringLiteral("y") : QStringLiteral("n"));
    // The parameter exists only when Open built the statement with the linked database, so it is
    // looked for before it is set.
    if (m_store->Sql().join(u' ').contains(QLatin1String(":linkname")))
        pmParam(m_store.get(), "linkname", pmText(1011759, "Kapcsolt adatbázis"));
    try {
        // The grid is held still while the rows are exchanged. The end of the update has to be
        // called on the error path as well, or the grid would stay frozen.
        tv->BeginUpdateWithCursor();
        m_store->Open();
        tv->EndUpdateWithCursor();
    } catch (const std::exception &e) {
        tv->EndUpdateWithCursor();
        WsShowError(this, e);
        return;
    }
    bool partnerRow = false;
    for (int r = 0; r < m_store->RecordCount(); ++r)
        partnerRow = partnerRow ||
                     m_store->ValueAt(r, m_store->FindField(QStringLiteral("STORETYPE_ID"))).toInt() == pmsPartnerList;
    tv->ColumnByFieldName(QStringLiteral("SPECIAL_PRICE"))->SetVisible(partnerRow);
    // The cursor goes to the given source, else to the default stock, else the first row.
    bool found = false;
    if (m_sourceStoreType == pmsOwnStock && m_sourceId > 0)
        found = m_store->Locate(QStringLiteral("STOCK_ID"), m_sourceId, 0);
    else if (m_sourceStoreType == pmsCustomerStock && m_sourceId > 0)
        found = m_store->Locate(QStringLiteral("CUS_ID"), m_sourceId, 0);
    if (!found && m_sourceId == 0)
        found = m_store->Locate(QStringLiteral("STOCK_ID"), WsInt(QStringLiteral("def_store")), 0);
    if (!found && m_store->RecordCount() > 0)
        m_store->First();
    // Called directly as well, because the cursor may already have stood on the right row; the
    // source then follows the row even without a scroll event.
    StoreScrolled();
}

// A row with a stock gives that stock as the source, one with a customer gives the customer. An
// availability row is no source even if it carries a stock id, and neither are rows without any
// id; both set the source to 0. With an empty list the former source stays.
void Tworkmove_item_frm::StoreScrolled()
{
    if (!m_store->Active() || m_store->RecordCount() == 0)
        return;
    const int type = m_store->FieldByName(QStringLiteral("STORETYPE_ID"))->AsInteger();
    const int stock = m_store->FieldByName(QStringLiteral("STOCK_ID"))->AsInteger();
    const int customer = m_store->FieldByName(QStringLiteral("CUS_ID"))->AsInteger();
    if (stock > 0 && type != pmsAvailability) {
        m_sourceStoreType = type;
        m_sourceId = stock;
    } else if (customer > 0) {
        m_sourceStoreType = type;
        m_sourceId = customer;
    } else {
        m_sourceStoreType = 0;
        m_sourceId = 0;
    }
}

// This reader and the two after it describe the current row and give 0 or an empty text when the
// list is closed or empty, so the checks and writers can call them without asking first.
int Tworkmove_item_frm::RowStoreType() const
{
    if (!m_store->Active() || m_store->RecordCount() == 0)
        return 0;
    return m_store->FieldByName(QStringLiteral("STORETYPE_ID"))->AsInteger();
}

double Tworkmove_item_frm::RowQuantity() const
{
    if (!m_store->Active() || m_store->RecordCount() == 0)
        return 0;
    return m_store->FieldByName(QStringLiteral("QUANTITY"))->AsFloat();
}

QString Tworkmove_item_frm::RowLocator() const
{
    if (!m_store->Active() || m_store->RecordCount() == 0)
        return QString();
    return m_store->FieldByName(QStringLiteral("LOCATION"))->AsString();
}

// The conversion goes from m_unitId to the new unit, so the member may change only after it. When
// the net price goes from 100 to 1000, the factor is 10, and a gross price of 127 becomes 1270;
// the store price follows likewise. With a price of 0 there is no factor, and both stay.
void Tworkmove_item_frm::UnitChanged()
{
    const int newUnit = dbc_unit->KeyValue().toInt();
    if (m_updating || newUnit == m_unitId)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const double oldPrice = ne_price->Value();
    m_updating = true;
    if (dm && m_artId > 0 && m_unitId > 0 && newUnit > 0)
        dm->ApplyUnitChangeToItemEdits(m_artId, m_unitId, newUnit, ne_q, ne_price, ne_freesum);
    if (oldPrice != 0) {
        const double factor = ne_price->Value() / oldPrice;
        ne_bprice->SetValue(ne_bprice->Value() * factor);
        m_storePrice *= factor;
    }
    m_unitId = newUnit;
    m_updating = false;
    // Own and customer-owned quantities in the list are given in the chosen unit, so they have to
    // be read again.
    StoreRefresh();
}

// A discount typed by the user replaces the one the system found: its id becomes that of the
// manual discount, its name the matching text. With false the line has no discount origin at all.
void Tworkmove_item_frm::SetManualDiscount(bool manual)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (manual) {
        QString name;
        if (dm)
            dm->GetLingualText(QStringLiteral("DISCOUNT_HEAD"), 2, 0, QString(), false, name);
        ce_disc->setText(name);
        m_discountId = dm ? dm->HandDiscountId() : 0;
    } else {
        ce_disc->clear();
        m_discountId = 0;
    }
    ShowDiscountState();
}

// The colouring stands before the guard, so values set by code are marked too; only typed ones
// change the origin of the discount. Typing 0 removes the origin.
void Tworkmove_item_frm::DiscountChanged()
{
    WsSetRed(l_disc, ne_disc->Value() != 0);
    WsSetRed(ne_disc, ne_disc->Value() != 0);
    if (m_updating)
        return;
    SetManualDiscount(ne_disc->Value() != 0);
}

// The marketing discount, the reference price and the date belong to the price the lookup gave.
// Once another price is typed they no longer fit and must not be written with the line.
void Tworkmove_item_frm::PriceChanged()
{
    if (m_updating)
        return;
    m_pmDiscountId = 0;
    m_referenceSupplierPrice = 0;
    m_itemDate = QDateTime();
}

// A price other than the list price counts as a manual discount, even when the discount edit shows
// 0. The test is made on leaving the edit and not at every key, when the number is still
// incomplete. b_exchangeClick calls it too, for the price of the new part.
void Tworkmove_item_frm::PriceExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_updating || ne_disc->ReadOnly())
        return;
    if (ne_listprice->Value() != ne_price->Value() && dm && m_discountId != dm->HandDiscountId())
        SetManualDiscount(true);
}

// Decides which order fields the line shows. A job item without a buyer order cannot be ordered
// any more and shows none. The supplier appears with the reservation; the order type needs a
// default type in the settings as well, and also appears in status 2 without the box.
void Tworkmove_item_frm::chk_reserveClick()
{
    if (m_updating)
        return;
    const bool orderable = m_workItemId == 0 || m_buyerOrderId != 0;
    const bool typeShown = orderable && (chk_reserve->isChecked() || m_args.workStatus == 2) &&
                           WsInt(QStringLiteral("default_sup_order_type")) > 0;
    if (typeShown && dbc_order_type->count() == 0) {
        // The list is filled once, when first needed. Filling moves the current index and so
        // starts dbc_order_typeChange; with the flag up that makes no price query.
        m_updating = true;
        WsFillCombo(dbc_order_type,
                    WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                          "'buyer_order_type' order by item_id")));
        m_updating = false;
    }
    dbc_order_type->setVisible(typeShown);
    l_order_type->setVisible(typeShown);
    const bool supplierShown = orderable && chk_reserve->isChecked();
    ce_supplier->setVisible(supplierShown);
    l_supplier->setVisible(supplierShown);
    chk_sellprice_1->setVisible(typeShown);
    if (!chk_reserve->isChecked()) {
        // The fields are emptied and not only hidden, because the writers read the supplier and
        // the raised-price box regardless of visibility. Otherwise an issue would carry order
        // data.
        m_updating = true;
        ce_supplier->clear();
        ce_supplier->SetCustomValue(0);
        WsSelect(dbc_order_type, QVariant());
        chk_sellprice_1->setChecked(false);
        ne_add_charge->SetValue(0);
        m_updating = false;
    }
}

// Applies the order type to charge and price. It runs for changes made by code too; m_updating
// holds back only the price query. The raised-price box is set before that query, which passes its
// state on. Prices are asked again only for a known part without a discount, so a discounted line
// keeps its list price.
void Tworkmove_item_frm::dbc_order_typeChange()
{
    const int type = dbc_order_type->currentData().toInt();
    const QVariantMap charge =
        WsRow(QStringLiteral("select add_charge, add_charge_flag from buyer_order_type_charge where type_id = :t"),
              {{QStringLiteral("t"), type}});
    ne_add_charge->SetValue(charge.value(QStringLiteral("ADD_CHARGE")).toDouble());
    chk_sellprice_1->setEnabled(type == 16);
    chk_sellprice_1->setChecked(type == 16);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m_updating && (m_artId > 0 || m_supplierPartId > 0) && ne_disc->Value() == 0 && dm &&
        m_discountId != dm->HandDiscountId()) {
        const QVariantMap out = WsProc(
            QStringLiteral("article_datas"),
            {{QStringLiteral("ARTID"), m_artId > 0 ? QVariant(m_artId) : QVariant()},
             {QStringLiteral("wNUMBER"), PartsMovePartNumber(ce_part->text())},
             {QStringLiteral("pSUPPLIER"), m_supplierPartId > 0 ? QVariant(m_supplierPartId) : QVariant()},
             {QStringLiteral("AKT_CUS"), m_priceCustomerId},
             {QStringLiteral("PRICETYPE"), 4},
             {QStringLiteral("psell_price_1"), chk_sellprice_1->isChecked() ? QStringLiteral("y") : QString()},
             {QStringLiteral("first_search"), QString()},
             {QStringLiteral("taxvalue_not_need"), QStringLiteral("y")},
             {QStringLiteral("freevalue_not_need"), QStringLiteral("y")},
             {QStringLiteral("ServMinValue_not_need"), QStringLiteral("y")}},
            {QStringLiteral("CURRENCYEDITPRICEVALUE")});
        ne_listprice->SetValue(out.value(QStringLiteral("CURRENCYEDITPRICEVALUE")).toDouble());
    }
    // The charge stays only when the part is in the price list and the type is flagged for it; in
    // all other cases it goes back to 0.
    if (!(m_inPriceList && !charge.value(QStringLiteral("ADD_CHARGE_FLAG")).toString().isEmpty()))
        ne_add_charge->SetValue(0);
    // The former state is restored and not simply lowered: AfterLookup and Open call this with the
    // flag up and go on filling edits afterwards.
    const bool wasUpdating = m_updating;
    m_updating = true;
    ne_price->SetValue(ne_listprice->Value());
    ne_bprice->SetValue(ne_listprice->Value() * (1 + ne_taxrate->Value() / 100));
    m_updating = wasUpdating;
}

// Replaces the article and recalculates the quantity for the new one. Up to the check of the
// recalculated quantity nothing of the line has changed, so an error, a cancelled search, the same
// article or a quantity that cannot be converted leaves it as it was.
void Tworkmove_item_frm::b_exchangeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_artId == 0)
        return;
    // The lookup runs on a hidden copy of the part edit, so the line keeps its part
    // until the exchange is known to work.
    auto *copy = new TZComboEdit(this);
    copy->hide();
    copy->setText(ce_part->text());
    TItemFormContext ctx = m_ctx;
    ctx.partEdit = copy;
    ctx.priceEdit = nullptr;
    ctx.discountEdit = nullptr;
    ctx.taxEdit = nullptr;
    ctx.freeEdit = nullptr;
    ctx.unitLookup = nullptr;
    int newArticle = 0;
    try {
        TPartSelectOptions options;
        options.directLookup = false;
        dm->SelectPartForItem(ctx, 2, options);
        newArticle = ctx.partId;
    } catch (const std::exception &e) {
        copy->deleteLater();
        WsShowError(this, e);
        return;
    }
    const QString newText = copy->text();
    copy->deleteLater();
    if (newArticle <= 0 || newArticle == m_artId)
        return;
    // This has to be asked while m_artId still names the old article. A result of 0 means that
    // there is no conversion, and the exchange is given up with a message.
    const double equivalent = WsProc(QStringLiteral("change_art_unit_quantity"),
                                     {{QStringLiteral("part_in"), m_artId},
                                      {QStringLiteral("punit_id"), m_unitId},
                                      {QStringLiteral("part_out"), newArticle},
                                      {QStringLiteral("pquantity"), ne_q->Value()},
                                      {QStringLiteral("result"), QVariant()}},
                                     {QStringLiteral("result")})
                                  .value(QStringLiteral("result"))
                                  .toDouble();
    if (equivalent == 0) {
        WsMessage(1012987, QStringLiteral("A csere cikkre nem számítható át a mennyiség!"));
        return;
    }
    // PartLookup puts the new article's unit into m_unitId. The unit of the line is remembered
    // before and restored after it, together with the converted quantity.
    const int unit = m_unitId;
    ce_part->setText(newText);
    m_artId = newArticle;
    PartLookup();
    m_updating = true;
    m_unitId = unit;
    dbc_unit->SetKeyValue(unit > 0 ? QVariant(unit) : QVariant());
    ne_q->SetValue(equivalent);
    m_updating = false;
    PriceExit();
}

// ---------------------------------------------------------------------------------
// OK: checks and writes

bool Tworkmove_item_frm::IssueChecks()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = RowStoreType();
    if (m_args.workStatus >= 4) {
        // From status 4 up parts really leave the stock, so the quantity is held against the
        // current row and the free stock; without a row the checks get type 0 and quantity 0.
        if (!PartsMoveIssueFits(ne_q->Value(), type, RowQuantity(), ne_freesum->Value())) {
            WsMessage(1004387, QStringLiteral("Mennyiség kötelező!"));
            FocusIfEditable(ne_q);
            return false;
        }
    }
    // Parts are not taken from a shelf that an inventory is being made of: any answer but 0 stops
    // the line.
    if ((type == 1 || type == 4) && dm && m_sourceId > 0 &&
        dm->CheckInventoryLocationBusy(m_sourceId, RowLocator()) != 0)
        return false;
    m_mergedQuantity = ne_q->Value();
    return true;
}

// The return value alone does not tell the outcome. False means refused, or already written and
// the window accepted, which b_okClick recognises by result(). True with accepted set, possible
// only up to status 3, means that b_okClick still has to write the line.
bool Tworkmove_item_frm::ReserveOrOrder(bool &accepted)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    accepted = false;
    const bool issued = !chk_reserve->isChecked();
    const bool overStock = PartsMoveExceedsFreeStock(ne_q->Value(), ne_freesum->Value());
    if (m_stockArticle && !m_convertBuyerOrder && issued && m_args.workStatus > 3 &&
        TModuleOpeners::IsRegistered(QStringLiteral("EditBuyerOrderMemo"))) {
        // The user did not ask for a reservation here but for an issue, so the order is shown for
        // confirmation first. A refusal leads back to the quantity, where the line can be reduced
        // to what is free.
        if (!TModuleOpeners::Call(this, QStringLiteral("EditBuyerOrderMemo"),
                                  {QVariant::fromValue(static_cast<void *>(this))}, QStringLiteral("parts"))) {
            FocusIfEditable(ne_q);
            return false;
        }
    }
    // More than the free stock would need a buyer order. Where the part allows none, the article
    // is dropped and the part edit selected, so another part can be entered.
    if (overStock && dm && !dm->IsBuyerOrderPermitted(m_artId)) {
        WsMessage(1003607, QStringLiteral("A cikkre nem vehető fel vevői rendelés!"));
        m_artId = 0;
        ce_part->setFocus();
        ce_part->selectAll();
        return false;
    }
    if (m_args.workStatus > 3) {
        // The part is reserved or ordered on a new job item; the voucher line, if any,
        // goes, and OK writes nothing more.
        m_workItemId = 0;
        if (m_tempItemId != 0 && dm) {
            dm->DeleteMoveTempItem(m_tempItemId, false);
            m_tempItemId = 0;
        }
        if (!WriteJobItem(true, 0, e_memo->text(), m_args.workStatus))
            return false;
        accept();
        return false;
    }
    accepted = true;
    return true;
}

// Checks from the simple to the costly, with questions last. It does more than check: it may
// correct the quantity, choose the first job, set m_workItemId to an existing item the line joins,
// and set m_mergedQuantity for the writer. It may even write the line itself through
// ReserveOrOrder.
bool Tworkmove_item_frm::Verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_artId == 0) {
        WsMessage(1003456, QStringLiteral("Ismeretlen cikk!"));
        ce_part->setFocus();
        return false;
    }
    if (m_stockArticle && m_sourceId > 0 && m_sourceStoreType == pmsOwnStock && dm &&
        !dm->CheckArtGroupStock(m_artId, m_sourceId))
        return false;
    // The helper sees the typed quantity together with the one at opening. Its result goes back
    // into the edit before it is judged, so the user sees the figure that was refused.
    const TSignedQuantity q = PartsMoveSignedQuantity(ne_q->Value(), m_quantityAtOpening);
    m_updating = true;
    ne_q->SetValue(q.quantity);
    m_updating = false;
    if (!q.ok) {
        WsMessage(1004387, QStringLiteral("Mennyiség kötelező!"));
        FocusIfEditable(ne_q);
        return false;
    }
    if (cdb_job->currentIndex() < 0 && cdb_job->count() > 0)
        cdb_job->setCurrentIndex(0);
    if (ChosenJobStatus() > 5) {
        WsMessage(1004839, QStringLiteral("A munka lezárt, nem vehető fel rá tétel!"));
        cdb_job->setFocus();
        return false;
    }
    if (!Tdata_mod::CheckItemUnitPrice(m_args.warnZeroPrice, m_args.prohibitZeroPrice, ne_price->Value()))
        return false;
    if (!PartsMoveSkipsDiscountCheck(m_args.paymentType) && dm &&
        !dm->CheckItemPriceDiscount(ne_q->Value(), ne_listprice->Value(), ne_price->Value(), ne_disc->Value(),
                                    ne_maxdisc->Value(), m_discountId, false, 0)) {
        WsMessage(2000005, QStringLiteral("Az engedmény nagyobb a megengedettnél!"));
        // The focus goes to what caused the refusal: the discount when it is above the maximum and
        // can be changed, otherwise the price.
        if (ne_disc->Value() > ne_maxdisc->Value() && Editable(ne_disc))
            ne_disc->setFocus();
        else
            FocusIfEditable(ne_price);
        return false;
    }
    const bool issued = !chk_reserve->isChecked();
    if (m_tempItemId != 0 && m_stockArticle && ne_q->Value() > 0 && issued &&
        !PartsMoveIssueFits(ne_q->Value(), RowStoreType(), RowQuantity(), ne_freesum->Value())) {
        WsMessage(1004387, QStringLiteral("Mennyiség kötelező!"));
        FocusIfEditable(ne_q);
        return false;
    }
    if (m_taxId == 0) {
        WsMessage(1004390, QStringLiteral("ÁFA kód kötelező!"));
        ce_part->setFocus();
        return false;
    }
    // An existing job item, a voucher line to be issued and a part that is not kept on stock need
    // neither a search for an item to join nor a stock decision.
    if (m_workItemId != 0 || (m_tempItemId != 0 && issued) || !m_stockArticle) {
        m_mergedQuantity = ne_q->Value();
        return true;
    }
    if (m_args.newLine && m_stockArticle && ne_q->Value() > 0) {
        if (m_args.workStatus <= 3) {
            const QList<QVariantMap> items = WsRows(
                QStringLiteral("select wi.witem_id, nvl(wi.wkstat_id, 0) wkstat_id, wi.bord_id, wi.quantity, "
                               "bo.order_state_id from work_item wi left join buyer_order bo on bo.bord_id = "
                               "wi.bord_id where wi.job_id = :j and wi.art_id = :a order by wi.witem_id"),
                {{QStringLiteral("j"), ChosenJobId()}, {QStringLiteral("a"), m_artId}});
            for (int i = 0; i < items.size(); ++i) {
                const QVariantMap &it = items.at(i);
                const int status = it.value(QStringLiteral("WKSTAT_ID")).toInt();
                // An item in status 2 to 7 is joined without a question, unless it has an open
                // buyer order, which refuses the line. From 8 to 12 the user is asked; then the
                // first item from here on with status 8 and no order is joined. If there is none,
                // m_workItemId stays 0 and a new item is inserted.
                if (status >= 2 && status <= 7) {
                    if (it.value(QStringLiteral("BORD_ID")).toInt() != 0 &&
                        it.value(QStringLiteral("ORDER_STATE_ID")).toInt() != 90) {
                        WsMessage(1004731, QStringLiteral("A cikk nyitott vevői rendeléssel már szerepel a munkán!"));
                        return false;
                    }
                    m_workItemId = it.value(QStringLiteral("WITEM_ID")).toInt();
                    m_buyerOrderId = it.value(QStringLiteral("BORD_ID")).toInt();
                    m_mergedQuantity = it.value(QStringLiteral("QUANTITY")).toDouble();
                    break;
                }
                if (status >= 8 && status <= 12) {
                    if (!WsAsk(1004730, QStringLiteral("A cikk már szerepel a munkán. Hozzáadja a meglévő tételhez?")))
                        return false;
                    for (int k = i; k < items.size(); ++k)
                        if (items.at(k).value(QStringLiteral("WKSTAT_ID")).toInt() == 8 &&
                            items.at(k).value(QStringLiteral("BORD_ID")).toInt() == 0) {
                            m_workItemId = items.at(k).value(QStringLiteral("WITEM_ID")).toInt();
                            m_mergedQuantity = items.at(k).value(QStringLiteral("QUANTITY")).toDouble();
                            break;
                        }
                    break;
                }
            }
        }
        // Enough free stock and no reservation wanted is a plain issue. Everything else on a new
        // line becomes a reservation or an order.
        if (!PartsMoveExceedsFreeStock(ne_q->Value(), ne_freesum->Value()) && issued)
            return IssueChecks();
        bool accepted = false;
        if (!ReserveOrOrder(accepted))
            return false;
        // No item was joined, so the quantity is the one typed. For a joined item m_mergedQuantity
        // must keep that item's quantity.
        if (m_workItemId == 0)
            m_mergedQuantity = ne_q->Value();
        return accepted;
    }
    if (issued && m_stockArticle)
        return IssueChecks();
    m_mergedQuantity = ne_q->Value();
    return true;
}

// Turns the buyer order into one of this repair order. The procedure may give it another head,
// which the job item then needs, and returns up to three deposit invoices that done shows after
// closing.
bool Tworkmove_item_frm::ConvertBuyerOrder()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        const QVariantMap out = WsProc(
            QStringLiteral("service.change_order_type_to_service"),
            {{QStringLiteral("porderid"), m_buyerOrderId},
             {QStringLiteral("order_state_id"), m_buyerOrderState},
             {QStringLiteral("porderhead"), m_buyerOrderHeadId},
             {QStringLiteral("ordercount"), m_otherOrders},
             {QStringLiteral("new_wkf"), m_args.wkfId},
             {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
             {QStringLiteral("psite"), WsSiteId()},
             {QStringLiteral("pdec"), WsHomeDecimals()},
             {QStringLiteral("cus_id"), m_args.payerId},
             {QStringLiteral("old_deposit"), m_oldDeposit},
             {QStringLiteral("deposit"), m_depositToTake}},
            {QStringLiteral("new_order_head"), QStringLiteral("new_deposit_inv"), QStringLiteral("st_deposit_inv"),
             QStringLiteral("new1_deposit_inv")});
        m_buyerOrderHeadId = out.value(QStringLiteral("new_order_head")).toInt();
        m_newDepositInv = out.value(QStringLiteral("new_deposit_inv")).toString();
        m_stDepositInv = out.value(QStringLiteral("st_deposit_inv")).toString();
        m_new1DepositInv = out.value(QStringLiteral("new1_deposit_inv")).toString();
        // Lowered on success, so that pressing OK again after a failed job item does not convert
        // the order a second time.
        m_convertBuyerOrder = false;
        return true;
    } catch (const EZClientDBError &e) {
        // These two codes carry a message about the online invoice, shown in its own window; the
        // line stays open. Other errors go up to b_okClick, which shows them.
        if (e.ErrorCode() == 100 || e.ErrorCode() == -100) {
            TNeighbourServices::ShowOnlineInvoiceMessage(pmText(0, "Online számla"), QString::fromUtf8(e.what()),
                                                         false, true, 300, 500);
            return false;
        }
        throw;
    }
}

// Inserts a job item or updates the one in m_workItemId. On insert the ids of the item, the order
// and its head come back into the members, from where done gives them to the caller. False means
// that the user has been told why and the window stays open.
bool Tworkmove_item_frm::WriteJobItem(bool insert, double mergedQuantity, const QString &memo, int status)
{
    // The buyer order is converted only now, after every check and question, so that a
    // refused line leaves the order as it was.
    const bool converting = m_convertBuyerOrder && m_buyerOrderId > 0;
    // The conversion comes before the record is filled, because it may change m_buyerOrderHeadId.
    // The local flag is needed since ConvertBuyerOrder lowers the member, while the quantity below
    // still depends on whether the order was converted just now.
    if (converting && !ConvertBuyerOrder())
        return false;
    TJobItemWrite w;
    w.jobId = ChosenJobId();
    w.workItemId = insert ? 0 : m_workItemId;
    w.reserve = insert && m_stockArticle;
    w.buyerOrderId = m_buyerOrderId;
    w.buyerOrderHeadId = m_buyerOrderHeadId;
    w.discountId = m_discountId;
    w.pmDiscountId = m_pmDiscountId;
    w.referenceSupplierPrice = m_referenceSupplierPrice;
    w.itemDate = m_itemDate;
    w.articleId = m_artId;
    w.unitId = m_unitId;
    w.taxId = m_taxId;
    w.kshId = m_kshId;
    w.status = status;
    w.quantity = JobItemQuantity(m_buyerOrderId > 0, converting, ne_q->Value(), mergedQuantity);
    w.price = ne_price->Value();
    w.discount = ne_disc->Value();
    w.description = m_description;
    w.memo = memo;
    w.supplierOrderType = dbc_order_type->isVisible() ? dbc_order_type->currentData().toInt() : 0;
    w.supplierId = ce_supplier->CustomValue().toInt();
    w.raisedPrice = chk_sellprice_1->isChecked();
    w.addCharge = ne_add_charge->Value();
    w.sprintSaleTypeId = dbc_sprint_sale_type->currentData().toInt();
    try {
        QStringList outputs;
        if (insert)
            outputs = {QStringLiteral("pWITEM_ID"), QStringLiteral("porderhead"), QStringLiteral("porderid")};
        const QVariantMap out =
            WsProc(insert ? QStringLiteral("INSERT_JOBITEM") : QStringLiteral("UPDATE_JOBITEM"), JobItemParams(w),
                   outputs);
        if (insert) {
            m_workItemId = out.value(QStringLiteral("pWITEM_ID")).toInt();
            m_buyerOrderHeadId = out.value(QStringLiteral("porderhead")).toInt();
            m_buyerOrderId = out.value(QStringLiteral("porderid")).toInt();
        }
        return true;
    } catch (const EZClientDBError &e) {
        // Two application errors of the database are expected: one is shown with its own text, the
        // other says that the item has changed in the meantime. Both return false instead of
        // throwing, so the user can correct or cancel.
        if (e.ErrorCode() == -20900) {
            Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), e.ErrorCode(), 1000996, QStringLiteral("%s"));
            return false;
        }
        if (e.ErrorCode() == -20010) {
            WsMessage(1012114, QStringLiteral("A tétel időközben megváltozott, kérem frissítse a munkalapot!"));
            return false;
        }
        throw;
    }
}

// Writes the line of the temporary voucher, new when m_tempItemId is 0. The id comes back through
// the local variable and is kept only after success, so a failed attempt does not pass for an
// existing line.
bool Tworkmove_item_frm::WriteVoucherLine()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TMoveTempItem item;
    item.itemNo = int(std::lround(ne_itemno->text().toDouble()));
    item.partId = m_artId;
    item.description = m_description;
    item.quantity = ne_q->Value();
    item.qMultiplayer = 1;
    // A negative line has no stock list, so its shelf is the one the caller gave; otherwise it is
    // that of the current row.
    item.locator = ne_q->Value() >= 0 ? RowLocator() : m_args.fromLocator;
    item.price = ne_price->Value();
    // The value is counted at the store price, not at the sales price: 3 pieces at a store price
    // of 400 give 1200, whatever the net price is.
    item.value = ne_q->Value() * m_storePrice;
    item.discountId = m_discountId;
    item.discount = ne_disc->Value();
    item.taxId = m_taxId;
    item.taxValue = 0;
    item.taxRate = ne_taxrate->Value();
    item.memo = e_memo->text();
    item.supOrder = ce_supplier->CustomValue().toInt();
    item.buyerOrder = m_buyerOrderId;
    item.wkfItem = m_workItemId;
    item.fromType = m_sourceStoreType;
    item.fromId = m_sourceId;
    // Customer-owned parts go to another kind of target and carry their owner along in toId1, so
    // the voucher still tells whose parts they are.
    if (m_sourceStoreType == pmsCustomerStock) {
        item.toType = 7;
        item.toId = m_args.targetId;
        item.toId1 = m_sourceId;
    } else {
        item.toType = 2;
        item.toId = m_args.targetId;
    }
    item.originalId = m_args.sourceLineId;
    item.unitId = m_unitId;
    item.kshId = m_kshId;
    item.mayReturnVat = true;
    item.supOrderType = dbc_order_type->currentData().toInt();
    item.sellPrice1 = chk_sellprice_1->isChecked();
    item.pmDiscountId = m_pmDiscountId;
    item.referenceSupplPrice = m_referenceSupplierPrice;
    item.itemDate = m_itemDate;
    item.sprintSaleTypeId = dbc_sprint_sale_type->currentData().toInt();
    item.witemDivide = ChosenJobId();
    item.quickCikkszam = ce_inv_partnumber->CustomValue().toString();
    item.writeChangePart = dm->AutoChangePart();
    int id = m_tempItemId;
    try {
        if (!dm->WriteMoveTempItem1(id, m_args.moveHeadId, 1, item))
            return false;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    m_tempItemId = id;
    return true;
}

// The only way to acceptance, also for the keypad plus and the scanned OK. A return before accept
// leaves the window open with what was typed.
void Tworkmove_item_frm::b_okClick()
{
    // The keypad plus and the scanner get here without a change of focus. Moving it to the button
    // makes the edit being typed in lose it, so PriceExit runs before the values are read.
    b_ok->setFocus();
    if (m_args.twoDecimalQuantity && !CheckDecimalPlaces(2, ne_q->Value()))
        return;
    // In rapid input only the number and the quantity go into the caller's list; nothing is looked
    // up or written to the database. With three rows a rapidRow of 1 replaces the second one,
    // while a new line or a rapidRow of 3 is appended.
    if (m_args.rapidInput && m_tempItemId == 0) {
        if (ne_q->Value() <= 0) {
            WsMessage(1004387, QStringLiteral("Mennyiség kötelező!"));
            FocusIfEditable(ne_q);
            return;
        }
        if (m_args.rapidList) {
            const QPair<QString, double> row{PartsMovePartNumber(ce_part->text()), ne_q->Value()};
            if (m_args.newLine || m_args.rapidRow < 0 || m_args.rapidRow >= m_args.rapidList->size())
                m_args.rapidList->append(row);
            else
                (*m_args.rapidList)[m_args.rapidRow] = row;
        }
        accept();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // A part known only at a supplier gets its article now, before Verify, which refuses a
        // line without one.
        if (m_artId == 0 && m_supplierPartId > 0 && dm) {
            m_artId = dm->ResolveItemArticle(m_supplierPartId, m_priceCustomerId,
                                             PartsMovePartNumber(ce_part->text()), ne_disc, m_discountId,
                                             m_pmDiscountId);
            m_stockArticle = m_artId > 0;
        }
        // ReserveOrOrder may have written the line and accepted the window during Verify. The
        // result is tested so that nothing is written twice.
        if (!Verify() || result() == QDialog::Accepted)
            return;
        // A voucher line is written only when stock parts are really issued. A reservation, a part
        // not kept on stock and any line below status 4 go to the job item; so does an existing
        // item when there is no voucher.
        const bool issuePath = m_args.workStatus > 3 && (m_workItemId == 0 || m_args.moveHeadId != 0) &&
                               !chk_reserve->isChecked() && m_stockArticle;
        bool written = false;
        if (issuePath) {
            if (m_workItemId != 0 && m_mergedQuantity != 0) {
                // The job item behind the voucher line is updated first, and only when quantity,
                // article or price differ from those at opening. Edits the user could not change
                // do not count. If the update is refused, the voucher line is not written either,
                // so the two do not drift apart.
                const bool quantityChanged = m_quantityAtOpening > 0 && ne_q->Value() != m_quantityAtOpening;
                const bool articleChanged = Editable(ce_part) && m_artId != m_artIdAtOpening;
                const bool priceChanged =
                    Editable(ne_price) && (ne_price->Value() != m_priceAtOpening ||
                                           m_discountId != m_discountIdAtOpening ||
                                           ne_disc->Value() != m_discountAtOpening);
                if ((quantityChanged || articleChanged || priceChanged) &&
                    !WriteJobItem(false, m_mergedQuantity, QString(), 0))
                    return;
            }
            written = WriteVoucherLine();
        } else if (m_workItemId != 0) {
            written = WriteJobItem(false, m_mergedQuantity, e_memo->text(), 0);
        } else {
            written = WriteJobItem(true, 0, e_memo->text(), m_args.workStatus);
        }
        if (!written)
            return;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    accept();
}

// Every way of closing passes here, also Escape and the window frame. Results go into the
// arguments only on acceptance; after a cancel the caller finds its ids unchanged, and just the
// wish for a next line is withdrawn.
void Tworkmove_item_frm::done(int result)
{
    if (result == QDialog::Accepted) {
        m_args.tempItemId = m_tempItemId;
        m_args.workItemId = m_workItemId;
        m_args.buyerOrderHeadId = m_buyerOrderHeadId;
        m_args.buyerOrderId = m_buyerOrderId;
        m_args.supplierOrderType = dbc_order_type->currentData().toInt();
        m_args.supplierId = ce_supplier->CustomValue().toInt();
    } else {
        m_args.continueFlag = false;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    m_store->Close();
    TZForm::done(result);
    // The deposit invoices from the conversion are shown after the window has closed, with its
    // parent as owner. Empty or zero numbers are passed over, and nothing is shown where the
    // cashier prints the invoices.
    if (result == QDialog::Accepted && !WsFlag(QStringLiteral("invoice_print_from_cashier")))
        for (const QString &invoice : {m_stDepositInv, m_newDepositInv, m_new1DepositInv})
            if (invoice.toInt() > 0)
                TModuleOpeners::Call(parentWidget(), QStringLiteral("ShowSellInvoice"), {invoice.toInt()},
                                     QStringLiteral("invoicing"));
}

// Runs the window modally and returns true only when the line was accepted; the results are then
// in args.
bool EditPartsMoveItem(TPartsMoveItemArgs &args, QWidget *owner)
{
    Tworkmove_item_frm form(args, owner ? owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

// Begins new lines for one job of a repair order, with a voucher where needed. False comes back
// when the repair order or the job is not found, the voucher cannot be made, or the user cancels.
// Cancelling a later round gives false as well, while the lines of the earlier rounds stay
// written.
bool NewRepairOrderPartsMove(int wkfId, int jobId, int moveHeadId, int stockId, int workerId,
                             const QString &partNumber, QWidget *owner, int vhcAgeCategoryId, int supplierId)
{
    const QVariantMap wkf = WsRow(
        QStringLiteral("select w.wkf_id, w.payer, w.status, c.car_guid from workform w left join car c on c.car_id = "
                       "w.car_id where w.wkf_id = :w"),
        {{QStringLiteral("w"), wkfId}});
    if (wkf.isEmpty())
        return false;
    TPartsMoveItemArgs args;
    args.wkfId = wkfId;
    // Jobs in status 10 and 12 are left out, so a call for such a job ends below with false. The
    // column names are those that Open and ChosenJobStatus read from the list.
    args.jobs = WsRows(QStringLiteral("select job_id, job_name description, nvl(job_status, 0) wkstat_id, "
                                      "nvl(w.paytype_id, 0) paytype_id from job j join workform w on w.wkf_id = "
                                      "j.wkf_id where j.wkf_id = :w and nvl(j.job_status, 0) not in (10, 12) "
                                      "order by job_id"),
                       {{QStringLiteral("w"), wkfId}});
    bool jobFound = false;
    for (const QVariantMap &job : args.jobs)
        if (job.value(QStringLiteral("JOB_ID")).toInt() == jobId) {
            jobFound = true;
            args.workStatus = job.value(QStringLiteral("WKSTAT_ID")).toInt();
            args.paymentType = job.value(QStringLiteral("PAYTYPE_ID")).toInt();
        }
    if (!jobFound)
        return false;
    args.jobId = jobId;
    // The parts issue window holds its temporary issue voucher; without one a voucher of
    // the repair order's payer is begun here.
    if (moveHeadId == 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm)
            return false;
        TMoveTempHead head;
        head.customer = wkf.value(QStringLiteral("PAYER")).toInt();
        head.siteId = WsSiteId();
        head.creDate = dm->GetServerDateTime();
        // The server's clock counts, not that of the workstation; performance and VAT date are its
        // day at midnight.
        head.performDate = head.vatDate = QDateTime(head.creDate.date(), QTime(0, 0));
        try {
            if (!dm->WriteMoveTempHeadStd(moveHeadId, dm->LoggedUserData().id, head))
                return false;
        } catch (const std::exception &e) {
            WsShowError(owner, e);
            return false;
        }
    }
    args.moveHeadId = moveHeadId;
    args.sourceStoreType = stockId > 0 ? pmsOwnStock : 0;
    args.sourceId = stockId;
    args.targetType = 2;
    args.targetId = workerId;
    args.payerId = wkf.value(QStringLiteral("PAYER")).toInt();
    args.carGuid = wkf.value(QStringLiteral("CAR_GUID")).toString();
    args.vhcAgeCategoryId = vhcAgeCategoryId;
    args.supplierId = supplierId;
    args.articleNumber = partNumber;
    args.newLine = true;
    args.stockArticle = true;
    // Numbering goes on after the highest item of the voucher: 4 gives 5, and an empty voucher
    // gives 1 through the nvl.
    args.itemNo = 1 + WsRow(QStringLiteral("select nvl(max(item_no), 0) n from move_temp_item where temp_head_id = :h"),
                            {{QStringLiteral("h"), moveHeadId}})
                          .value(QStringLiteral("N"))
                          .toInt();
    // The scanner's next lines follow while OK was given with the keypad plus.
    do {
        // done has put the ids of the former line into args. Without the reset the next round
        // would open that line again instead of a new one.
        args.tempItemId = 0;
        args.workItemId = 0;
        if (!EditPartsMoveItem(args, owner))
            return false;
        // The part number handed in belongs to the first line only; the next round begins with an
        // empty part edit, ready for a scan.
        args.articleNumber.clear();
        ++args.itemNo;
    } while (args.continueFlag);
    return true;
}
