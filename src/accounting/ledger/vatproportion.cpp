/*
 * Lets the user edit the VAT proportioning formulas, shows the three result sets of a
 * proportioning analysis, and lists the documents of a period that are absent from
 * vat_list_rec_item. The formula window turns the aranyosit rows into ticks in four lists, and
 * saving replaces those rows with the combinations of what is ticked. The analysis runs no query
 * of its own: its caller passes the sets to Fill, which also sets the heading of the third grid.
 * The error list queries in its constructor and again after each posting. Both dialogs open a
 * posting through the same helper, which starts from the KONT_ID of a row.
 */
#include "accounting/ledger/vatproportion.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/ledger/vattypes.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString vpText(int id, const char *text)
{
    // The literals hold accented letters, so they are decoded as UTF-8 rather than Latin-1.
    return GetLangText(id, QString::fromUtf8(text));
}

TZRpcClientDBSession *vpSession()
{
    // The session is null when no data module is available, and the callers pass it on as it is.
    TKMDataModule *km = TKMDataModule::Ensure();
    return km ? km->Session() : nullptr;
}

// Appends one tickable item per row without clearing the list first. The key goes into
// Qt::UserRole, and vpTick and Checked work from it alone, so the visible text can change freely.
// The field names must match the map keys exactly, and the callers use upper case.
void vpFill(QListWidget *list, const QList<QVariantMap> &rows, const char *key, const QStringList &shown)
{
    for (const QVariantMap &r : rows) {
        QStringList parts;
        for (const QString &f : shown)
            parts << r.value(f).toString();
        // Passing the list as parent appends the item and gives the list its ownership. With two
        // shown fields holding 12 and Export the text becomes "12 - Export".
        auto *item = new QListWidgetItem(parts.join(QStringLiteral(" - ")), list);
        item->setData(Qt::UserRole, r.value(QString::fromLatin1(key)).toString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A check state has to be set, even to unchecked, because Qt draws no check box for an
        // item without one.
        item->setCheckState(Qt::Unchecked);
    }
}

// Ticks the first item with that key and leaves the others as they are. False means that no item
// has the key; an empty key matches nothing, so null columns can be passed in directly.
bool vpTick(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i)
        if (!key.isEmpty() && list->item(i)->data(Qt::UserRole).toString() == key) {
            list->item(i)->setCheckState(Qt::Checked);
            return true;
        }
    return false;
}

// The posting of the item's document: its invoice, else its miscellaneous document.
void vpPostItem(const QVariant &kontId)
{
    // When the query finds nothing, value(0) gives an empty map instead of failing, and the last
    // branch below relies on that.
    const QVariantMap row = RegisterQueryRows(
                                QStringLiteral("select t_szlafej_id, k_vegyes_fejid from fkv_forgalom where kont_id = :pid"),
                                {{QStringLiteral("pid"), kontId}}, vpSession())
                                .value(0);
    TPostingWindowRequest request;
    const QString invoice = row.value(QStringLiteral("T_SZLAFEJ_ID")).toString().trimmed();
    // The invoice wins when both ids are filled. The id was trimmed first, so one made of blanks
    // counts as missing and the miscellaneous document is used.
    if (!invoice.isEmpty()) {
        request.kind = QStringLiteral("S");
        request.key = invoice;
    } else if (!row.isEmpty()) {
        request.kind = QStringLiteral("V");
        request.key = row.value(QStringLiteral("K_VEGYES_FEJID")).toString();
    } else {
        // Without a posting row the request goes out with a blank kind and no key; the call below
        // is still made.
        request.kind = QStringLiteral(" ");
    }
    TAccountingServices::ShowPosting(request);
}

// Position of the view's column bound to the field, ignoring case, or -1 when the view has no such
// column.
int vpColumnOf(TZcxGridDBTableView *view, const QString &field)
{
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (view->GetColumn(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void vpPostFocused(TZcxGridDBTableView *view)
{
    // The id is read from the focused row of the view, so KONT_ID must remain among the view's
    // columns although users do not need to see it. Without a focused row or that column nothing
    // happens.
    const int row = view->FocusedRowIndex(), column = vpColumnOf(view, QStringLiteral("KONT_ID"));
    if (row >= 0 && column >= 0)
        vpPostItem(view->CellValue(row, column));
}

} // namespace

// --- the formula window ---------------------------------------------------------------

Tfrm_aranyosit::Tfrm_aranyosit(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_aranyosit"));
    // Closing the window destroys it, so both buttons end its life, and the pointer kept by
    // ShowProportioningFormulas must notice this.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(vpText(9002746, "Arányosítás képletei"));
    lbKiAfakod = new QListWidget(this);
    lbKiJogcim = new QListWidget(this);
    lbBeAfakod = new QListWidget(this);
    lbBeJogcim = new QListWidget(this);
    // One query serves both code lists: outgoing and incoming offer the same VAT codes and differ
    // only in their ticks.
    const QList<QVariantMap> codes = RegisterQueryRows(
        QStringLiteral("select k_afakod_megnevezes, k_afakod_erteke, status, analitika, k_afakod_id from k_afakodok "
                       "order by k_afakod_id"),
        {}, vpSession());
    vpFill(lbKiAfakod, codes, "K_AFAKOD_ID", {QStringLiteral("K_AFAKOD_MEGNEVEZES")});
    vpFill(lbBeAfakod, codes, "K_AFAKOD_ID", {QStringLiteral("K_AFAKOD_MEGNEVEZES")});
    // Unlike the codes, the titles are split by direction: type K fills the outgoing list and type
    // B the incoming one.
    for (const auto &[list, side] : {std::pair{lbKiJogcim, "K"}, std::pair{lbBeJogcim, "B"}})
        vpFill(list,
               RegisterQueryRows(QStringLiteral("select k_jogc_id, k_jogc_megnevezes, torolt status from k_jogcimek where "
                                                "k_jogc_tipus = 'S' and beki_tipus = :ptip order by k_jogc_id"),
                                 {{QStringLiteral("ptip"), QString::fromLatin1(side)}}, vpSession()),
               "K_JOGC_ID", {QStringLiteral("K_JOGC_ID"), QStringLiteral("K_JOGC_MEGNEVEZES")});
    // Each stored row is one code and title pair, so the same code or title can come up many
    // times; ticking it again changes nothing. The lists must already be filled here, since vpTick
    // only finds existing items.
    for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select * from aranyosit order by id"), {}, vpSession())) {
        const QString code = r.value(QStringLiteral("DIM10_K_AFAKOD_ID")).toString();
        const QString side = r.value(QStringLiteral("VEVO_SZALL")).toString();
        // Side V ticks the outgoing codes and side S the incoming ones. For another side the key
        // is made empty, so nothing is ticked.
        if (!code.isEmpty())
            vpTick(side == u"V" ? lbKiAfakod : lbBeAfakod, side == u"V" || side == u"S" ? code : QString());
        const QString title = r.value(QStringLiteral("DIM12_K_JOGC_ID")).toString();
        // The title is tried in both lists whatever the row's side is. The lists were filled by
        // direction, so it is found where its own type put it, and the miss in the other list is
        // ignored.
        vpTick(lbBeJogcim, title);
        vpTick(lbKiJogcim, title);
    }
    btn_OK = NamedButton<TZButton>(this, "btn_OK", 9603100, "Megfelelő");
    btn_Megsem = NamedButton<TZButton>(this, "btn_Megsem", 9603101, "Mégsem");
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(vpText(9002747, "Kimenő áfakódok és jogcímek"), this), 0, 0, 1, 2);
    grid->addWidget(new QLabel(vpText(9002748, "Bejövő áfakódok és jogcímek"), this), 0, 2, 1, 2);
    grid->addWidget(lbKiAfakod, 1, 0);
    grid->addWidget(lbKiJogcim, 1, 1);
    grid->addWidget(lbBeAfakod, 1, 2);
    grid->addWidget(lbBeJogcim, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    connect(btn_OK, &QAbstractButton::clicked, this, [this] {
        // The window stays open when Save returns false, so the ticks are kept and can be
        // corrected.
        RepGuarded(this, [this] {
            if (Save())
                close();
        });
    });
    connect(btn_Megsem, &QAbstractButton::clicked, this, &QWidget::close);
    resize(1100, 560);
}

// The keys of the ticked items in list order, as the strings stored by vpFill.
QStringList Tfrm_aranyosit::Checked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Replaces all formulas with the current ticks. It returns false before touching the stored rows
// when the user lacks the right or no outgoing code is ticked; the incoming side may stay empty.
bool Tfrm_aranyosit::Save()
{
    if (!HasRight(QStringLiteral("konyvfunc_afa_tip_keplet_edit"), true))
        return false;
    const QStringList outCodes = Checked(lbKiAfakod), outTitles = Checked(lbKiJogcim);
    const QStringList inCodes = Checked(lbBeAfakod), inTitles = Checked(lbBeJogcim);
    if (outCodes.isEmpty()) {
        AppMessageDlgByID(9002699, mtWarning, mbOK, QStringLiteral("Legalább egy áfakódot ki kell választani!"));
        lbKiAfakod->setFocus();
        return false;
    }
    // The old rows go only after the checks above have passed, so a refused save leaves the stored
    // formulas as they were. The inserts below then write the whole set anew, not just the
    // changes.
    RunRegisterProc(QStringLiteral("aranyosit_del"), {});
    const auto insert = [](const QVariant &code, const char *side, const QVariant &title) {
        RunRegisterProc(QStringLiteral("aranyosit_ins"), {{QStringLiteral("pDIM10_K_AFAKOD_ID"), code},
                                                         {QStringLiteral("pvevo_szall"), QString::fromLatin1(side)},
                                                         {QStringLiteral("pdim12_k_jogc_id"), title}});
    };
    // Writes every ticked code with every ticked title of the same side: two codes and three
    // titles give six rows. Side V is outgoing and S incoming, the same letters the constructor
    // reads back, so the two places must change together.
    for (const auto &[codes, titles, side] :
         {std::tuple{outCodes, outTitles, "V"}, std::tuple{inCodes, inTitles, "S"}})
        for (const QString &code : codes) {
            // A code without any title still needs a row, with a null title, or its tick would be
            // lost. Two codes and no titles give two rows.
            if (titles.isEmpty())
                insert(code.toInt(), side, QVariant());
            for (const QString &title : titles)
                insert(code.toInt(), side, title);
        }
    // Incoming titles ticked without a code are stored with a null code; the loop above writes
    // nothing for them, as it runs over the codes. The constructor skips the empty code on loading
    // and ticks just the title. The outgoing side needs no such case, because at least one code is
    // required there.
    if (inCodes.isEmpty())
        for (const QString &title : inTitles)
            insert(QVariant(), "S", title);
    return true;
}

Tfrm_aranyosit *ShowProportioningFormulas(QWidget *owner)
{
    // The QPointer becomes null by itself when the closed window is deleted, so a later call never
    // meets a dangling pointer.
    static QPointer<Tfrm_aranyosit> open;
    return VatShowSingleWindow(open, owner);
}

// --- the analysis -----------------------------------------------------------------------

Tfrm_aranyanal::Tfrm_aranyanal(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_aranyanal"));
    setWindowTitle(vpText(9002757, "Arányosítás analitikája"));
    // These column descriptions are shared by the three grids; only the VAT columns differ for the
    // third one.
    const TRegisterColumn number{QStringLiteral("BIZ_SZAM"), 9000120, QStringLiteral("Bizonylatszám"), false, false, true, 120};
    const TRegisterColumn filing{QStringLiteral("IKT_SZAM"), 9002708, QStringLiteral("Iktatásiszám"), false, false, true, 100};
    const TRegisterColumn net{QStringLiteral("NETTO"), 9002218, QStringLiteral("ÁFA alapja"), false, false, true, 100};
    const TRegisterColumn vat{QStringLiteral("AFA_ERT"), 9002217, QStringLiteral("ÁFA"), false, false, true, 90};
    // KONT_ID has no caption or width and is marked differently from the rest: it is there for
    // vpPostFocused, which would do nothing without it.
    const QList<TRegisterColumn> tail{{QStringLiteral("PARTNER"), 9000136, QStringLiteral("Partner"), false, false, true, 160},
                                      {QStringLiteral("AFA_SZAZ"), 9000757, QStringLiteral("ÁFA %"), false, false, true, 50},
                                      {QStringLiteral("K_DATE"), 9001050, QStringLiteral("Teljesítés"), false, false, true, 90},
                                      {QStringLiteral("TELEPHELY"), 9000040, QStringLiteral("Telephely"), false, false, true, 70},
                                      {QStringLiteral("KONT_ID"), 0, QString(), false, false, false, 0}};
    auto *layout = new QVBoxLayout(this);
    // Addresses of the members, so that the loop can store each view it creates. The order ties
    // everything together: index 0 is the sales to be proportioned, 1 all sales and 2 the
    // purchases, also in Fill and in the print titles.
    TZcxGridDBTableView **views[] = {&tvNev, &tvSzaml, &tvSzall};
    // The third heading starts empty, because it contains the ratio, which is known only when Fill
    // runs.
    const QString panels[] = {vpText(9002759, "Arányosítandó értékesítések"), vpText(9002758, "Összes értékesítés"), QString()};
    for (int i = 0; i < 3; ++i) {
        m_sets[i] = std::make_unique<TZRpcClientDBDataset>();
        m_sources[i] = std::make_unique<TZDataSource>();
        m_sources[i]->SetDataSet(m_sets[i].get());
        auto *label = new QLabel(panels[i], this);
        if (i == 2)
            lblSzall = label;
        auto *grid = new TZcxGrid(this);
        // The purchases show the original VAT beside the proportioned one, the latter from the
        // same AFA_ERT field that the sales grids show as plain VAT.
        QList<TRegisterColumn> columns{number, filing, net};
        if (i == 2)
            columns << TRegisterColumn{QStringLiteral("EAFA_ERT"), 9002853, QStringLiteral("Eredeti áfa érték"), false, false, true, 100}
                    << TRegisterColumn{QStringLiteral("AFA_ERT"), 9002854, QStringLiteral("Arányosított áfa"), false, false, true, 100};
        else
            columns << vat;
        TZcxGridDBTableView *view = CreateRegisterView(grid, columns + tail, m_sources[i].get());
        view->SetFooterVisible(true);
        view->SetGroupFootersVisible(true);
        view->SetMultiSelect(true);
        view->OptionsView.SetGroupByBox(true);
        *views[i] = view;
        auto *print = NamedButton<TZButton>(this, "btnPrintRiport", 9000437, "&Lista készítés");
        auto *post = NamedButton<TZButton>(this, "bt_kont", 9000429, "Kontir");
        auto *row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(print);
        row->addWidget(post);
        layout->addLayout(row);
        layout->addWidget(grid, 1);
        // The title is built at the click, not when connecting: the purchases' label and m_title
        // get their text from Fill, later than this constructor.
        connect(print, &QAbstractButton::clicked, this, [this, view, i] {
            const QString title = i == 0 ? vpText(9002759, "Arányosítandó értékesítések")
                                  : i == 1 ? vpText(9002758, "Összes értékesítés")
                                           : lblSzall->text();
            ShowGridExportPrint(this, view, title, m_title, true, true, QString(), QString(), 1);
        });
        connect(post, &QAbstractButton::clicked, this, [this, view] { RepGuarded(this, [view] { vpPostFocused(view); }); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view] { RepGuarded(this, [view] { vpPostFocused(view); }); });
    }
    bbtnVissza = NamedButton<TZButton>(this, "bbtnVissza", 9603102, "&kilep");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnVissza);
    layout->addLayout(buttons);
    connect(bbtnVissza, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(1150, 700);
}

Tfrm_aranyanal::~Tfrm_aranyanal()
{
    // The data sources and sets are members and are destroyed before the base class deletes the
    // child widgets. Detaching the views first keeps them from reaching a source that no longer
    // exists.
    for (TZcxGridDBTableView *v : {tvNev, tvSzaml, tvSzall})
        v->SetDataSource(nullptr);
}

TZRpcClientDBDataset *Tfrm_aranyanal::Set(int n) const
{
    // Numbered from 1, unlike the array: Set(1) is m_sets[0] and Set(3) is m_sets[2]. Any other
    // number gives null.
    return n >= 1 && n <= 3 ? m_sets[n - 1].get() : nullptr;
}

// Loads the three sets and everything that depends on their data. The dialog stays owner of the
// sets; set1 must carry the ratio, as the purchases' heading is taken from it.
void Tfrm_aranyanal::Fill(const QVariant &set1, const QVariant &set2, const QVariant &set3, const QString &title)
{
    m_title = title;
    m_sets[0]->LoadJsonResult(set1);
    m_sets[1]->LoadJsonResult(set2);
    m_sets[2]->LoadJsonResult(set3);
    // The ratio is read from the current record, so the first set is put on its first row
    // beforehand.
    m_sets[0]->First();
    lblSzall->setText(vpText(9002760, "Beszerzések") + u' ' + vpText(9002852, "arányosítási hányados:") + u' ' +
                      RepFieldText(m_sets[0].get(), "L_HANYADOS"));
    for (int i = 0; i < 3; ++i) {
        TZcxGridDBTableView *v = i == 0 ? tvNev : i == 1 ? tvSzaml : tvSzall;
        // Formats and footers are set after the loading, and again at each call, so they go with
        // the sets just loaded.
        KMSetNumericColumnFormats(v);
        // The purchases' set also sums the VAT before proportioning.
        QStringList summed{QStringLiteral("NETTO"), QStringLiteral("AFA_ERT")};
        if (i == 2)
            summed << QStringLiteral("EAFA_ERT");
        KMSetFooterSums(v, summed, QStringLiteral(",##0.;-,##0."));
    }
}

// --- the error list -----------------------------------------------------------------------

Tfrm_afanemlista::Tfrm_afanemlista(const QDate &from, const QDate &to, QWidget *owner)
    : QDialog(owner), m_from(from), m_to(to)
{
    setObjectName(QStringLiteral("frm_afanemlista"));
    setWindowTitle(vpText(9002753, "Áfa hiba lista"));
    // The fixed titles named by these codes. The subselect is used twice in the query below, and
    // both places have to mean the same titles.
    const QString fixed = QStringLiteral("(select k_jogc_id from fix_jogcimek where kod in ('SSFA', 'SSFAV', 'SSUA', "
                                         "'SVKA', 'SVUA'))");
    // The inner part collects document ids: miscellaneous documents with a ledger row marked F or
    // V, united with invoice items that are not technical or have a fixed title. An item is left
    // out when another posted item of its invoice has a fixed title. The minus comes last and so
    // applies to both halves, removing what vat_list_rec_item holds for the period. The outer
    // select then shows all posting rows of the remaining documents, so one document can fill
    // several lines. The order is by fulfilment date, then document number.
    m_list = LedgerQuery(
        {QStringLiteral("select distinct t.t_szlafej_id, t.kont_bizszam biz, t.t_szlafej_iktatszam iktat, t.kont_osszeg "
                        "ossz, t.dim2_kont_datum teljdat, t.dim4_kont_telephely telep, a.k_afakod_megnevezes, "
                        "j.k_jogc_megnevezes, t.k_vegyes_fejid, t.kont_id"),
         QStringLiteral("from fkv_forgalom t left join k_afakodok a on a.k_afakod_id = t.dim10_k_afakod_id left join "
                        "k_jogcimek j on j.k_jogc_id = t.dim12_k_jogc_id"),
         QStringLiteral("where t.kont_id in (select f.kont_id from fkv_forgalom f join fokonyvi_karton k on k.fkv_id = "
                        "f.fkv_id where f.ki_javit is null and f.kit_javit is null and f.k_vegyes_fejid is not null and "
                        "f.kont_tipus is null and k.fkv_afa in ('F', 'V') and substr(nvl(f.kont_afadat, "
                        "f.dim2_kont_datum), 1, 10) between :pdattol and :pdatig"),
         QStringLiteral("union select f.kont_id from fkv_forgalom f join talca_szamla_torzs s on s.t_sztorzs_id = "
                        "f.t_sztorzs_id where f.ki_javit is null and f.kit_javit is null and f.kont_tipus is null and "
                        "(s.technikai is null or s.k_jogc_id in ") +
             fixed +
             QStringLiteral(") and substr(nvl(f.kont_afadat, f.dim2_kont_datum), 1, 10) between :pdattol and :pdatig "
                            "and not exists (select 1 from talca_szamla_torzs o join fkv_forgalom x on x.t_sztorzs_id "
                            "= o.t_sztorzs_id where o.t_szlafej_id = s.t_szlafej_id and o.t_sztorzs_id <> "
                            "s.t_sztorzs_id and o.k_jogc_id in ") +
             fixed + QStringLiteral(")"),
         QStringLiteral("minus select kont_id from vat_list_rec_item where substr(k_date, 1, 10) between :pdattol and "
                        ":pdatig)"),
         QStringLiteral("order by 5, 2")});
    m_source = std::make_unique<TZDataSource>();
    m_source->SetDataSet(m_list.get());
    auto *grid = new TZcxGrid(this);
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("BIZ"), 9000120, QStringLiteral("Bizonylatszám"), false, false, true, 120},
         {QStringLiteral("IKTAT"), 9002708, QStringLiteral("Iktatásiszám"), false, false, true, 110},
         {QStringLiteral("OSSZ"), 9002754, QStringLiteral("Érték"), false, false, true, 100},
         {QStringLiteral("K_AFAKOD_MEGNEVEZES"), 9002755, QStringLiteral("Áfa kód"), false, false, true, 160},
         {QStringLiteral("K_JOGC_MEGNEVEZES"), 9002756, QStringLiteral("Jogcím"), false, false, true, 180},
         {QStringLiteral("TELJDAT"), 9001050, QStringLiteral("Teljesítés"), false, false, true, 90},
         {QStringLiteral("TELEP"), 9000040, QStringLiteral("Telephely"), false, false, true, 70},
         {QStringLiteral("KONT_ID"), 0, QString(), false, false, false, 0}},
        m_source.get());
    tv->SetFooterVisible(true);
    tv->SetGroupFootersVisible(true);
    tv->SetMultiSelect(true);
    tv->OptionsView.SetGroupByBox(true);
    btnLista = NamedButton<TZButton>(this, "btnPrintRiport", 9000437, "&Lista készítés");
    btnKontir = NamedButton<TZButton>(this, "bt_kont", 9000429, "Kontir");
    bbtnVissza = NamedButton<TZButton>(this, "bbtnVissza", 9603102, "&kilep");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLista);
    buttons->addWidget(btnKontir);
    buttons->addStretch(1);
    buttons->addWidget(bbtnVissza);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnLista, &QAbstractButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, QString(), QString(), true, true, QString(), QString(), 1); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { post(); }); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { post(); }); });
    connect(bbtnVissza, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
    // Run at the end so that the row count is valid as soon as the object exists; ShowVatErrorList
    // decides by it whether to show the dialog.
    Reopen();
}

Tfrm_afanemlista::~Tfrm_afanemlista()
{
    // The view outlives the member source and query for a moment during destruction, so it is
    // detached first.
    tv->SetDataSource(nullptr);
}

// Runs the query for the period given to the constructor. It is closed first because it may still
// be open from the previous run with the same parameters.
void Tfrm_afanemlista::Reopen()
{
    m_list->Close();
    // The query compares the first ten characters of the dates as text, so the limits must be in
    // the form 2024-03-01, where text order equals date order. Both end days are included, and a
    // time part in the column does not matter. The VAT date is used, or the fulfilment date when
    // it is null.
    LedgerSetParam(*m_list, "pdattol", m_from.toString(Qt::ISODate));
    LedgerSetParam(*m_list, "pdatig", m_to.toString(Qt::ISODate));
    LedgerOpenWaiting(*m_list);
}

int Tfrm_afanemlista::RowCount() const
{
    // A query that is not open counts as having no rows.
    return m_list->Active() ? m_list->RecordCount() : 0;
}

void Tfrm_afanemlista::post()
{
    // An empty list has no current record to take a KONT_ID from, and the double click can arrive
    // in that state too.
    if (RowCount() == 0)
        return;
    vpPostItem(RepFieldText(m_list.get(), "KONT_ID"));
    // Queried again after the posting call returns, so that the rows follow what the database then
    // holds.
    Reopen();
}

bool ShowVatErrorList(QWidget *owner, const QDate &from, const QDate &to)
{
    // The constructor has already run the query, so an empty result returns false without anything
    // being shown. True means that the list was shown and closed again; it says nothing about
    // whether rows are left.
    Tfrm_afanemlista list(from, to, owner);
    if (list.RowCount() == 0)
        return false;
    list.exec();
    return true;
}
