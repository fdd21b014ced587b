/*
 * Builds the window that lists a customer's items on one ledger account and, under them, the
 * counter items that settle the focused one. An account is chosen first, then a customer; that
 * choice fills the shared scope, writes the SQL, reads the balances and opens both lists. Moving
 * the focus in the upper list reopens the lower one and records which document can be viewed. The
 * settled-items check box shapes both the SQL text and its parameters, so the text has to be
 * rebuilt before the lists are opened. Settling runs in a separate dialog, and the lists are read
 * again only when it reports a change.
 */
#include "accounting/ledger/kmkiegyenlitesek.h"

#include "accounting/ledger/folylfelt.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repwidgets.h"
#include "accounting/ledger/ledgerparts.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::Decimal;

namespace {

// The document number: a received miscellaneous line's own number before it.
QString documentNumberSql(const QString &a)
{
    // Two characters are skipped from the dot on, the dot and the one after it: for the id
    // 'AB.X17' instr gives 3, the text is taken from position 5, and the result is '17.' followed
    // by kont_bizszam. An id without a dot gives instr 0 and so loses only its first character.
    // The alias is put in for every %1.
    return QStringLiteral("case when %1.t_etorzs_id is not null then substr(substr(%1.t_etorzs_id, instr(%1.t_etorzs_id, "
                          "'.') + 2), 1, 100) || '.' || %1.kont_bizszam else %1.kont_bizszam end")
        .arg(a);
}

// The header id by kind: invoice, cash, bank, else the other column given.
QString itemHeaderSql(const QString &a, const QString &otherColumn)
{
    // The two-argument arg fills %1 and %2 in one pass. The fallback column is the caller's choice
    // because the two lists differ here: the item list passes t_egyebfej_id, the settling list
    // t_etorzs_id. The result becomes BIZ_FEJID, the key with which a document is opened.
    return QStringLiteral("case %1.bizonylattipus when 'S' then %1.t_szlafej_id when 'P' then %1.t_ptarfej_id when "
                          "'B' then %1.t_bankfej_id else %1.%2 end")
        .arg(a, otherColumn);
}

// Shared by both lists, so each select that uses it must name fkv_forgalom f and have :pfkv_id and
// :pcim_id bound before it is opened.
const QString kInForce = QStringLiteral("f.fkv_id = :pfkv_id and f.dim9_knyvcim_id = :pcim_id and f.ki_javit is "
                                        "null and f.kit_javit is null");

// The items of the account and customer, credit first within an item's date.
QStringList itemSql(bool withSettled)
{
    // The remainder is debit minus credit plus get_kiegyenlites: a debit item of 1000 for which
    // the function returns -400 has 600 open. The absolute value is compared because credit items
    // have negative remainders. :pthreshold is in the text only when settled items are left out,
    // and OpenLists binds it under the same condition.
    const QString open = withSettled ? QString()
                                     : QStringLiteral(" and abs(f.t_osszeg - f.k_osszeg + get_kiegyenlites(f.kont_id)) "
                                                      "> :pthreshold");
    // Both halves of the union come from this one lambda, which keeps their columns equal in
    // number and order. The amount goes to the column of its own side and a literal 0 to the
    // other, while the remainder is computed from the table's own two amounts in both cases.
    auto side = [&](const char *tk, int s, const char *debit, const char *credit) {
        return QStringLiteral("select f.dim2_kont_datum datum, %1 s, f.kont_id bizkontid, f.kont_t_k, f.kont_id, %2 "
                              "t_osszeg, %3 k_osszeg, f.t_osszeg - f.k_osszeg + get_kiegyenlites(f.kont_id) kiegy, "
                              "f.kont_osszeg biz_osszeg, ")
                   .arg(s)
                   .arg(QLatin1String(debit), QLatin1String(credit)) +
               itemHeaderSql(QStringLiteral("f"), QStringLiteral("t_egyebfej_id")) +
               QStringLiteral(" biz_fejid, f.t_szlafej_iktatszam iktato_bizszam, f.bizonylattipus, ") +
               documentNumberSql(QStringLiteral("f")) + QStringLiteral(" bizszama from fkv_forgalom f where ") +
               kInForce + QStringLiteral(" and f.kont_t_k = '%1'").arg(QLatin1String(tk)) + open;
    };
    // For the item list bizkontid is the item's own kont_id; in the settling list the same name
    // holds the id of the item being settled, and that is how the two lists are joined.
    return {QStringLiteral("select * from ("), side("K", 0, "0", "f.kont_osszeg"), QStringLiteral("union all"),
            side("T", 2, "f.kont_osszeg", "0"), QStringLiteral(") order by datum, bizkontid, s")};
}

// The items settling one item: for a debit line the credit items linked to it, for a
// credit line the debit ones, each with the linked amount on its own side.
QStringList detailSql(bool withSettled)
{
    // The remainder column is a constant 0 here, since these rows show linked amounts and not open
    // ones. Only links with the status 'E' are taken. The part is inserted into both selects and
    // already holds the from and where clauses, so whatever follows it must be a further
    // condition.
    const QString common = QStringLiteral(", 0 kiegy, f.kont_osszeg biz_osszeg, f.bizonylattipus, "
                                          "f.t_szlafej_iktatszam iktato_bizszam, ") +
                           itemHeaderSql(QStringLiteral("f"), QStringLiteral("t_etorzs_id")) +
                           QStringLiteral(" biz_fejid, ") + documentNumberSql(QStringLiteral("f")) +
                           QStringLiteral(" bizszama from fkv_forgalom f, fkv_kiegyenlites k where ") + kInForce +
                           QStringLiteral(" and k.kapcsolo_status = 'E'");
    // This tests the settled sum of the credit line, not its remainder, so a counter item that is
    // fully settled still appears. With settled items left out the sum must exceed the threshold,
    // otherwise it need only differ from zero.
    const QString creditOpen = withSettled ? QStringLiteral(" and get_kiegyenlites(f.kont_id) <> 0")
                                           : QStringLiteral(" and abs(get_kiegyenlites(f.kont_id)) > :pthreshold");
    // Each select starts from the counter item f and gives the opposite end of the link as
    // bizkontid. If debit item 15 is linked to credit item 70 with 400, the first select yields
    // bizkontid 70, kont_id 15 and t_osszeg 400, a row found when item 70 is focused. Since
    // bizkontid is an alias, it is filtered in the outer select. A column added to one select must
    // be added to the other at the same place.
    return {QStringLiteral("select * from (select f.dim2_kont_datum datum, 1 s, k.kont_id_kovetel bizkontid, "
                           "f.kont_t_k, f.kont_id, k.kapcsolo_osszeg t_osszeg, 0 k_osszeg") +
                common +
                QStringLiteral(" and f.kont_t_k = 'T' and get_kiegyenlites(f.kont_id) <> 0 and k.kont_id_tartozik = "
                               "f.kont_id"),
            QStringLiteral("union all"),
            QStringLiteral("select f.dim2_kont_datum datum, 2 s, k.kont_id_tartozik bizkontid, f.kont_t_k, "
                           "f.kont_id, 0 t_osszeg, k.kapcsolo_osszeg k_osszeg") +
                common + QStringLiteral(" and f.kont_t_k = 'K' and k.kont_id_kovetel = f.kont_id") + creditOpen,
            QStringLiteral(") where bizkontid = :pbizkontid order by bizkontid, datum")};
}

// Both lists must keep the same field names, because the lower one finds its counterpart of an
// upper column by name when it takes over order, visibility and width. The date widths of 90 and
// 72 differ by the same 18 that the resize handler subtracts.
QList<TRegisterColumn> itemColumns(bool detail)
{
    // The part after the semicolon formats negative amounts, which the remainder of a credit item
    // normally is. The footers use the same pattern, so sums and cells read alike.
    const QString amount = QStringLiteral(",##0;-,##0");
    return {{QStringLiteral("DATUM"), 9870017, QStringLiteral("Dátum"), false, false, true, detail ? 72 : 90},
            {QStringLiteral("BIZONYLATTIPUS"), 9870018, QStringLiteral("Típus"), false, false, true, 50},
            {QStringLiteral("BIZSZAMA"), 9870005, QStringLiteral("Bizonylat száma"), false, false, true, 150},
            {QStringLiteral("IKTATO_BIZSZAM"), 9870019, QStringLiteral("Iktatószám"), false, false, true, 100},
            {QStringLiteral("T_OSSZEG"), 9870020, QStringLiteral("T összeg"), false, false, true, 110, false, amount},
            {QStringLiteral("K_OSSZEG"), detail ? 9870007 : 9870021, detail ? QStringLiteral("Követel")
                                                                               : QStringLiteral("K összeg"),
             false, false, true, 110, false, amount},
            {QStringLiteral("KIEGY"), 9870008, QStringLiteral("Kiegyenlítendő"), false, false, true, 110, false, amount},
            {QStringLiteral("BIZ_FEJID"), 0, QStringLiteral("BIZ_FEJID"), false, false, false}};
}

// A field that has no column in the view is passed over. Only the item list gets sums.
void footerSums(TZcxGridDBTableView *view)
{
    view->SetFooterVisible(true);
    for (const char *name : {"T_OSSZEG", "K_OSSZEG", "KIEGY"})
        if (TZcxGridDBColumn *c = view->ColumnByFieldName(QString::fromLatin1(name))) {
            c->FooterKind = qiro::grid::skSum;
            c->FooterFormat = QStringLiteral(",##0;-,##0");
        }
}

// The parent given here owns the label; the object name lets it be found by name.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// Creates the queries, widgets and connections but reads no items: the scope is still empty, and
// the lists are first opened when ChooseAccount succeeds. The form deletes itself when closed, so
// a pointer to it must not be used after that.
TKMKiegyenlitesekForm::TKMKiegyenlitesekForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("KMKiegyenlitesekForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetLangText(9000395, QStringLiteral("Kiegyenlítések")));
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBSession *session = km ? km->Session() : nullptr;
    m_items = KMMakeQuery(session, itemSql(false));
    m_detail = KMMakeQuery(session, detailSql(false));
    // The balance query starts without text because its condition depends on the dimension of the
    // chosen account; buildQueries supplies it.
    m_balance = KMMakeQuery(session, {});
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());
    m_detailSource = std::make_unique<TDataSource>();
    m_detailSource->SetDataSet(m_detail.get());

    balances = new QGroupBox(GetLangText(9870022, QStringLiteral("Egyenlegek")), this);
    balances->setObjectName(QStringLiteral("balances"));
    auto *b = new QGridLayout(balances);
    lblFokszam = namedLabel(balances, "lblFokszam");
    lblDimenzio = namedLabel(balances, "lblDimenzio");
    lblUgyfel = namedLabel(balances, "lblUgyfel");
    lblTartozik = namedLabel(balances, "lblTartozik");
    lblKovetel = namedLabel(balances, "lblKovetel");
    lblTDiff = namedLabel(balances, "lblTDiff");
    lblKDiff = namedLabel(balances, "lblKDiff");
    lblKiegyenlitendo = namedLabel(balances, "lblKiegyenlitendo");
    lblNyitott = namedLabel(balances, "lblNyitott");
    for (QLabel *amount : {lblTartozik, lblKovetel, lblTDiff, lblKDiff, lblKiegyenlitendo, lblNyitott})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->addWidget(new QLabel(GetLangText(9870023, QStringLiteral("Főkönyvi szám")), balances), 0, 0);
    b->addWidget(lblFokszam, 0, 1, 1, 3);
    b->addWidget(lblDimenzio, 1, 0);
    b->addWidget(lblUgyfel, 1, 1, 1, 3);
    b->addWidget(new QLabel(GetLangText(9870006, QStringLiteral("Tartozik")), balances), 2, 0);
    b->addWidget(lblTartozik, 2, 1);
    b->addWidget(lblTDiff, 2, 2);
    b->addWidget(new QLabel(GetLangText(9870007, QStringLiteral("Követel")), balances), 3, 0);
    b->addWidget(lblKovetel, 3, 1);
    b->addWidget(lblKDiff, 3, 3);
    b->addWidget(new QLabel(GetLangText(9870008, QStringLiteral("Kiegyenlítendő")), balances), 4, 0);
    b->addWidget(lblKiegyenlitendo, 4, 1);
    // The balances are those of the account's own year: an item of an earlier year settled
    // in this one leaves its payment here without the invoice. The open items' net, as the
    // list's "Kiegyenlítendő" sums them, stands beside them.
    b->addWidget(new QLabel(GetLangText(0, QStringLiteral("Nyitott tételek egyenlege")), balances), 5, 0);
    b->addWidget(lblNyitott, 5, 1);

    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid, itemColumns(false), m_itemSource.get());
    footerSums(tv);
    gridDetail = new TZcxGrid(this);
    tvDetail = CreateRegisterView(gridDetail, itemColumns(true), m_detailSource.get());
    // The settling items keep the item list's columns: their order, which are shown and
    // their widths, the date a little narrower. A column dragged to another place moves
    // among the view's columns, so that reopening the list, the print and the export keep it.
    tv->horizontalHeader()->setSectionsMovable(true);
    // The lower list is first brought to the same order and visibility, then its column is
    // resized. Hiding a header section reports a width of 0, which is not copied, so the lower
    // column keeps its width for when it is shown again. A date column of 90 gives 72 below, and
    // one of 30 gives the minimum of 20 instead of 12.
    connect(tv->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int width) {
        followItemColumns();
        const TZcxGridDBColumn *column = tv->GetColumn(index);
        TZcxGridDBColumn *below = column ? tvDetail->ColumnByFieldName(column->FieldName()) : nullptr;
        if (below && width > 0)
            tvDetail->horizontalHeader()->resizeSection(below->Index(),
                                                        column->FieldName() == QLatin1String("DATUM")
                                                            ? qMax(20, width - 18)
                                                            : width);
    });
    // The header's own move is undone and the view's column is moved instead, so that header
    // position and column index stay equal. A drag from 1 to 3 arrives as from 1, to 3: section 3
    // is moved back to 1, then the column gets index 3. Moving the section back emits this signal
    // again, and the flag makes that nested call return at once.
    connect(tv->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int logical, int from, int to) {
        if (m_movingColumns)
            return;
        {
            const QScopedValueRollback moving(m_movingColumns, true);
            tv->horizontalHeader()->moveSection(to, from);
            if (TZcxGridDBColumn *column = tv->GetColumn(logical))
                column->SetIndex(to);
        }
        // Called after the flag is released and the column has its final index, since the lower
        // list copies the indexes of the upper one.
        followItemColumns();
    });
    // The filter sees a key before the grid view handles it, which is what lets Enter, Delete and
    // Ctrl+B have their own meaning in the lists.
    for (QWidget *w : {static_cast<QWidget *>(tv), static_cast<QWidget *>(tvDetail)})
        w->installEventFilter(this);
    auto *lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(grid);
    lists->addWidget(gridDetail);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 1);

    btnExit = NamedButton<TZButton>(this, "btnExit", 9750022, "K&ilépés");
    btnKiegyenlit = NamedButton<TZButton>(this, "btnKiegyenlit", 9870024, "Kiegyenlítés");
    btnBizonylat = NamedButton<TZButton>(this, "btnBizonylat", 9870011, "Bizonylat");
    ujfoksz = NamedButton<TZButton>(this, "ujfoksz", 9870025, "Új főkönyvi szám");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9750037, "Lista");
    btnGroupOpen = NamedButton<TZButton>(this, "Btn_groupopen", 9870026, "Minden csoportot kinyit");
    btnGroupClose = NamedButton<TZButton>(this, "Btn_groupclose", 9870027, "Minden csoportot bezár");
    no_nokiegy = KMMakeCheckBox(this, "no_nokiegy", 9870028, "Kiegyenlitettek is");
    lblHint = namedLabel(this, "lblHint",
                         GetLangText(9107902, QStringLiteral("Komp törlése <Delete>,   Bizonylat megtekintése "
                                                             "<CTRL+B>,  Kiegyenlítés <ENTER>,  Kilépés <ESC>")));
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnKiegyenlit, btnBizonylat, ujfoksz, btnLista, btnGroupOpen,
                                                       btnGroupClose, no_nokiegy})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(balances);
    layout->addWidget(lists, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);

    connect(btnExit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { StepBack(); }); });
    connect(ujfoksz, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { NewAccount(); }); });
    connect(btnKiegyenlit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { SettleItem(); }); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { SettleItem(); }); });
    connect(btnBizonylat, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { ShowItemDocument(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { PrintList(); });
    connect(btnGroupOpen, &QAbstractButton::clicked, this, [this] { gridDetail->setVisible(true); });
    connect(btnGroupClose, &QAbstractButton::clicked, this, [this] { gridDetail->setVisible(false); });
    // The text must be rebuilt before opening, because the check box decides whether :pthreshold
    // occurs in it. The balance labels are left as they are; their sums do not depend on the box.
    connect(no_nokiegy, &QAbstractButton::toggled, this, [this] {
        RepGuarded(this, [this] {
            buildQueries();
            OpenLists();
        });
    });
    // The order matters little to the lower query but both steps are needed: one records the
    // document to view, the other reads the counter items of the newly focused row.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        RepGuarded(this, [this] {
            focusDocument(m_items.get());
            openDetail();
        });
    });
    // The document to view is that of the list whose focused row changed last, so a settling item
    // can be opened as well as the item it settles.
    connect(tvDetail, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { focusDocument(m_detail.get()); });
    resize(980, 640);
}

// The views are child widgets, destroyed by the base class only after this form's members are
// gone. Detaching them here keeps them from reaching a data source that no longer exists.
TKMKiegyenlitesekForm::~TKMKiegyenlitesekForm()
{
    tv->SetDataSource(nullptr);
    tvDetail->SetDataSource(nullptr);
}

// Works on a copy of the current account with its number and dimension cleared, and stores the
// result only once the dimension has been loaded, so a cancelled account choice or a missing
// dimension leaves the scope untouched. After that the old customer is dropped, since it belonged
// to the former account. If the customer choice is then cancelled, the result is false but the new
// account stays in the scope, and StepBack continues from it.
bool TKMKiegyenlitesekForm::ChooseAccount()
{
    TLedgerAccountChoice request;
    request.owner = this;
    request.account = m_scope.account;
    request.account.FKV_SZAMLASZAM.clear();
    request.account.FKV_FOLYOSZAMLA_DIM_NO = 0;
    request.kinds = QStringLiteral("VS");
    if (!TAccountingServices::SelectLedgerAccount(request))
        return false;
    TDimenzioLeiroRec dim;
    if (request.account.FKV_FOLYOSZAMLA_DIM_NO == 0 || !KMLoadDimension(request.account.FKV_FOLYOSZAMLA_DIM_NO, dim)) {
        AppMessageDlgByID(9001188, mtWarning, mbOK,
                          QStringLiteral("A főkönyvi számhoz nincs folyószámla dimenzió rendelve!"));
        return false;
    }
    m_scope.account = request.account;
    m_scope.dim = dim;
    m_scope.customer = TDimensionValueChoice();
    return ChooseDimensionValue();
}

// The single place where a new scope reaches the screen. True means that a customer was chosen and
// the balances and lists were refreshed; on cancel the labels, caption and lists are not touched.
bool TKMKiegyenlitesekForm::ChooseDimensionValue()
{
    if (!KMSelectDimensionValue(this, m_scope.dim, m_scope.customer, QString::number(m_scope.account.FKV_ID)))
        return false;
    lblFokszam->setText(m_scope.account.FKV_SZAMLASZAM + u' ' + m_scope.account.FKV_MEGNEVEZES);
    lblDimenzio->setText(m_scope.dim.NEV);
    lblUgyfel->setText(m_scope.customer.valueName + u' ' + m_scope.customer.valueExtra);
    setWindowTitle(GetLangText(9200241, QStringLiteral("Kiegyenlítések -")) + u' ' + m_scope.account.FKV_SZAMLASZAM +
                   QStringLiteral(" - ") + m_scope.customer.valueName);
    // The SQL comes first, because the next two calls bind parameters to it and open it.
    buildQueries();
    ShowBalances();
    OpenLists();
    return true;
}

// Rewrites all three queries from the check box and the dimension and leaves them closed, so the
// caller has to open what it needs.
void TKMKiegyenlitesekForm::buildQueries()
{
    const bool withSettled = no_nokiegy->isChecked();
    m_items->Close();
    m_items->SetSql(itemSql(withSettled));
    m_detail->Close();
    m_detail->SetSql(detailSql(withSettled));
    QString value;
    KMSettlementValueCondition(m_scope.dim, QStringLiteral("f"), value);
    m_balance->Close();
    // A sum over no rows is null, hence nvl, which makes an account without turnover show zeros.
    // T_DIFF and K_DIFF are the same difference with opposite signs; ShowBalances picks the one
    // that is not negative. NYITOTT adds up the item list's remainder formula without a threshold,
    // so small leftovers hidden from the list still count in it.
    m_balance->SetSql(
        {QStringLiteral("select nvl(sum(f.t_osszeg), 0) t_osszeg, nvl(sum(f.k_osszeg), 0) k_osszeg, "
                        "nvl(sum(f.t_osszeg), 0) - nvl(sum(f.k_osszeg), 0) t_diff, nvl(sum(f.k_osszeg), "
                        "0) - nvl(sum(f.t_osszeg), 0) k_diff, nvl(sum(f.t_osszeg - f.k_osszeg + "
                        "get_kiegyenlites(f.kont_id)), 0) nyitott, (select a.fkv_ervenyessegiev from "
                        "fokonyvi_karton a where a.fkv_id = :pfkv_id) ev from fkv_forgalom f where "
                        "f.fkv_id = :pfkv_id") +
         value + QStringLiteral(" and f.kont_status = 'K' and f.ki_javit is null and f.kit_javit is null")});
}

// Expects SQL built for the present state of the check box. After opening, the focus goes to the
// first row, and the document and the settling items are set directly, so an empty list also
// clears what belonged to the previous customer.
void TKMKiegyenlitesekForm::OpenLists()
{
    const Decimal threshold = KMOpenAmountThreshold(KMGlobals().ledgerDecimals);
    m_items->Close();
    LedgerSetParam(*m_items, "pfkv_id", m_scope.account.FKV_ID);
    LedgerSetParam(*m_items, "pcim_id", m_scope.customer.valueId.toLongLong());
    if (!no_nokiegy->isChecked())
        LedgerSetParam(*m_items, "pthreshold", threshold.ToDouble());
    m_items->Open();
    if (ItemCount() > 0)
        tv->SetFocusedRowIndex(0);
    focusDocument(m_items.get());
    openDetail();
}

// Closing comes before the check, so without items the lower list ends up empty instead of keeping
// old rows. The item is taken from the current record of the item query, which therefore must be
// open and placed on the wanted row.
void TKMKiegyenlitesekForm::openDetail()
{
    m_detail->Close();
    if (ItemCount() == 0)
        return;
    LedgerSetParam(*m_detail, "pfkv_id", m_scope.account.FKV_ID);
    LedgerSetParam(*m_detail, "pcim_id", m_scope.customer.valueId.toLongLong());
    if (!no_nokiegy->isChecked())
        LedgerSetParam(*m_detail, "pthreshold", KMOpenAmountThreshold(KMGlobals().ledgerDecimals).ToDouble());
    LedgerSetParam(*m_detail, "pbizkontid", RepFieldText(m_items.get(), "BIZKONTID").toLongLong());
    m_detail->Open();
}

// A closed or empty query clears both values, and ShowItemDocument reads the empty kind as nothing
// to view.
void TKMKiegyenlitesekForm::focusDocument(TZRpcClientDBQuery *query)
{
    const bool any = query->Active() && !query->IsEmpty();
    m_focusedKind = any ? RepFieldText(query, "BIZONYLATTIPUS").trimmed() : QString();
    m_focusedHeader = any ? RepFieldText(query, "BIZ_FEJID").trimmed() : QString();
}

int TKMKiegyenlitesekForm::ItemCount() const
{
    return m_items->Active() ? m_items->RecordCount() : 0;
}

int TKMKiegyenlitesekForm::DetailCount() const
{
    return m_detail->Active() ? m_detail->RecordCount() : 0;
}

// When no condition can be made for the dimension, the method returns early and the labels keep
// their former text.
void TKMKiegyenlitesekForm::ShowBalances()
{
    QString check;
    if (!KMSettlementValueCondition(m_scope.dim, QStringLiteral("f"), check))
        return;
    m_balance->Close();
    LedgerSetParam(*m_balance, "pfkv_id", m_scope.account.FKV_ID);
    const QVariant value = KMSettlementValueBind(m_scope.dim, m_scope.customer.valueId);
    // The customer is bound only when there is a value to bind.
    if (!value.isNull())
        LedgerSetParam(*m_balance, "pvalue", value);
    LedgerOpenWaiting(*m_balance);
    const Decimal debit = LedgerFieldDecimal(m_balance.get(), "T_OSSZEG");
    const Decimal credit = LedgerFieldDecimal(m_balance.get(), "K_OSSZEG");
    lblTartozik->setText(KMSettlementAmountText(debit));
    lblKovetel->setText(KMSettlementAmountText(credit));
    // The difference is shown on the heavier side and the other side is cleared: debit 1000 and
    // credit 1500 put 500 in the credit difference and in the amount to settle. Equal sums take
    // this branch too and show zero.
    if (credit >= debit) {
        lblKDiff->setText(KMSettlementAmountText(LedgerFieldDecimal(m_balance.get(), "K_DIFF")));
        lblTDiff->clear();
        lblKiegyenlitendo->setText(lblKDiff->text());
    } else {
        lblTDiff->setText(KMSettlementAmountText(LedgerFieldDecimal(m_balance.get(), "T_DIFF")));
        lblKDiff->clear();
        lblKiegyenlitendo->setText(lblTDiff->text());
    }
    lblNyitott->setText(KMSettlementAmountText(LedgerFieldDecimal(m_balance.get(), "NYITOTT")));
    // A missing or non-numeric year converts to 0, and the title then stays without one.
    const int year = RepFieldText(m_balance.get(), "EV").toInt();
    balances->setTitle(
        GetLangText(9870022, QStringLiteral("Egyenlegek")) +
        (year > 0 ? QStringLiteral(" - ") +
                        FormatB(GetLangText(0, QStringLiteral("%s. évi forgalom")), {QString::number(year)})
                  : QString()));
    m_balance->Close();
}

// Hands the focused item to the settlement dialog together with the account and customer. Nothing
// is read again when the dialog made no change.
void TKMKiegyenlitesekForm::SettleItem()
{
    if (ItemCount() == 0)
        return;
    TSettlementItem item;
    const TZRpcClientDBQuery *q = m_items.get();
    item.id = RepFieldText(q, "BIZKONTID").toLongLong();
    item.side = RepFieldText(q, "KONT_T_K").trimmed();
    item.dateText = tv->CellText(tv->FocusedRowIndex(), 0);
    item.kind = RepFieldText(q, "BIZONYLATTIPUS").trimmed();
    item.number = RepFieldText(q, "BIZSZAMA").trimmed();
    item.debit = LedgerFieldDecimal(q, "T_OSSZEG");
    item.credit = LedgerFieldDecimal(q, "K_OSSZEG");
    item.remainder = LedgerFieldDecimal(q, "KIEGY");
    if (!EditItemSettlement(this, m_scope, item))
        return;
    // OpenLists puts the focus on the first row, so the position is kept beforehand. A settled
    // item may have left the list: with six rows and the last one, index 5, gone, the index is out
    // of range and the focus stays on the first row; otherwise it lands on whatever item now has
    // that position.
    const int row = tv->FocusedRowIndex();
    OpenLists();
    if (row >= 0 && row < tv->RowCount())
        tv->SetFocusedRowIndex(row);
}

// Uses the kind and header id noted by focusDocument, not the button's or key's own context, and
// opens the document for viewing only.
void TKMKiegyenlitesekForm::ShowItemDocument()
{
    if (m_focusedKind.isEmpty()) {
        AppMessageDlgByID(9001189, mtWarning, mbOK, QStringLiteral("Nincs megtekinthető bizonylat!"));
        return;
    }
    TPostingWindowRequest request;
    request.kind = m_focusedKind;
    request.key = m_focusedHeader;
    request.readOnly = true;
    TAccountingServices::ShowPosting(request);
}

void TKMKiegyenlitesekForm::PrintList()
{
    // The subtitle is taken from the labels, so the printed account and customer are those on the
    // screen.
    const QString subtitle = GetLangText(9870023, QStringLiteral("Főkönyvi szám")) + u' ' + lblFokszam->text() + u' ' +
                             lblDimenzio->text() + u' ' + lblUgyfel->text();
    ShowGridExportPrint(this, tv, GetLangText(9000395, QStringLiteral("Kiegyenlítések")), subtitle, true, true,
                        QString(), QString(), 1);
}

// Goes back one level at a time: another customer of the same account, and if that is cancelled,
// another account. A successful choice has already refreshed the window, so only cancelling both
// closes the form.
void TKMKiegyenlitesekForm::StepBack()
{
    if (ChooseDimensionValue() || ChooseAccount())
        return;
    close();
}

// When this choice is cancelled, StepBack offers the customers of the account now in the scope,
// which is the new one if only its customer choice was cancelled.
void TKMKiegyenlitesekForm::NewAccount()
{
    if (!ChooseAccount())
        StepBack();
}

// Runs from left to right, so every column is inserted after those already in place and does not
// disturb them. Widths are not copied here; the resize handler does that.
void TKMKiegyenlitesekForm::followItemColumns()
{
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        const TZcxGridDBColumn *column = tv->GetColumn(i);
        if (TZcxGridDBColumn *below = tvDetail->ColumnByFieldName(column->FieldName())) {
            below->SetIndex(i);
            below->SetVisible(column->Visible());
        }
    }
}

bool TKMKiegyenlitesekForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == tv || watched == tvDetail) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_B && key->modifiers() == Qt::ControlModifier) {
            RepGuarded(this, [this] { ShowItemDocument(); });
            return true;
        }
        // Nothing is deleted from the lists.
        if (key->key() == Qt::Key_Delete)
            return true;
        // Enter settles only from the item list; in the lower list it goes on to the default
        // handling.
        if (watched == tv && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            RepGuarded(this, [this] { SettleItem(); });
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Receives keys that the focused widget did not use. Escape steps back one level and is not passed
// to the base class, so it closes the form only when both choices are cancelled.
void TKMKiegyenlitesekForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        RepGuarded(this, [this] { StepBack(); });
        return;
    }
    // Wherever the focus stands, Ctrl+B views the focused document.
    if (event->key() == Qt::Key_B && event->modifiers() == Qt::ControlModifier) {
        RepGuarded(this, [this] { ShowItemDocument(); });
        return;
    }
    TZForm::keyPressEvent(event);
}

// Both list queries are closed before the base class handles the event, after which the form is
// deleted.
void TKMKiegyenlitesekForm::closeEvent(QCloseEvent *event)
{
    m_items->Close();
    m_detail->Close();
    KMRestoreAccountListOrder();
    TZForm::closeEvent(event);
}

// Returns null when no account and customer were chosen; otherwise the form, which is valid only
// until it is closed.
TKMKiegyenlitesekForm *ShowSettlements(QWidget *owner)
{
    auto *form = new TKMKiegyenlitesekForm(owner ? owner : QApplication::activeWindow());
    // A widget with a parent would be embedded in it; this flag makes it a window of its own while
    // the parent still owns it.
    form->setWindowFlag(Qt::Window);
    // The choice runs before the form is shown, so a cancelled one leaves no empty window behind.
    // The flag stays false if the guarded call ends before the assignment.
    bool started = false;
    RepGuarded(form, [&] { started = form->ChooseAccount(); });
    if (!started) {
        // The form was never shown or closed, so deletion on close does not apply and it has to be
        // deleted here.
        form->deleteLater();
        return nullptr;
    }
    form->show();
    return form;
}
