/*
 * Supplies the posting window with a document's head, items and posting rows and keeps the two
 * lists in step. OpenDocument binds the document to the queries of its kind; refresh_memfile then
 * reruns them with those values and copies the rows into the memory tables m_items and m_kont,
 * while kind "V" works directly on three queries through refresh_svegyes. A scroll in one memory
 * table moves the other to the same item, with itemGuard and postingGuard stopping the echo and
 * busy marking cursor moves made by the code itself. After a move or refresh UpdatePostingButtons
 * sets the window's buttons from the current rows.
 */
#include "accounting/posting/dmkontirozas.h"

#include "accounting/core/postingrules.h"
#include "accounting/core/postingvalues.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dispbizdat.h"
#include "accounting/posting/postingwindowapi.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QWidget>

namespace {

const QString kPostingBackend = QStringLiteral("accounting");
// The one module that Instance and Ensure hand out; as a QPointer it turns null when the module is
// destroyed with its parent.
QPointer<TdmKontirozas> g_postingModule;

// makeQueries builds a head, an items and a rows query for each letter here, and PostingKindOf
// must know them all. "N" is left out because it borrows the rows of "E", and "V" because the
// constructor makes its own queries.
const char *const kPostingTrayKinds[] = {"B", "E", "L", "P", "S"};

// The tray kind whose posting rows a kind shows (the opening entries share the
// miscellaneous documents' query).
QString postingKindOf(const QString &kind)
{
    return kind == QLatin1String("N") ? QStringLiteral("E") : kind;
}

// The document condition of the items and posting rows: for a bank statement every head
// of the same account, statement number and year, whichever of them is named.
QString documentCondition(const TPostingKind &k, bool temporary)
{
    if (k.letter != 'B')
        return QStringLiteral("= :paramErtek");
    // If heads 5 and 7 carry the same account, statement number and year, naming either of them
    // yields both. The text starts with the operator, so callers put it straight after the column
    // name.
    return QStringLiteral("in (select h.t_bankfej_id from %1 h join %1 x on x.t_bankfej_id = :paramErtek "
                          "where h.t_bankfej_bszamlaszam = x.t_bankfej_bszamlaszam and "
                          "h.t_bankfej_bizszama = x.t_bankfej_bizszama and "
                          "to_char(h.t_bankfej_datum, 'YYYY') = to_char(x.t_bankfej_datum, 'YYYY'))")
        .arg(PostingTable(k.headTable, temporary));
}

// The rows a tray page counts and lists: never the opening entries, except on a received
// miscellaneous document that carries opening entries itself (":popening" "Y"), which
// counts and lists the rows not yet opened instead.
QString postingScopeCondition(const TPostingKind &k)
{
    if (k.letter != 'E')
        return QStringLiteral("f.bizonylattipus <> 'N'");
    // An unbound or null :popening counts as "N". In the normal case a row with a null
    // bizonylattipus is left out too, since the comparison is then not true.
    return QStringLiteral("((nvl(:popening, 'N') = 'Y' and f.opened_kont_id is null) or "
                          "(nvl(:popening, 'N') <> 'Y' and f.bizonylattipus <> 'N'))");
}

// The posting rows of the current item, for the item key column.
QString postingItemsSql(const TPostingKind &k, bool temporary)
{
    const QString fkv = PostingTable("fkv_forgalom", false);
    const QString key = QLatin1String(k.itemKey);
    // Shared by the count, the sum and the flag below, so that all three look at the same rows:
    // those of this item that neither reverse another row nor are reversed, within the page's
    // scope.
    const QString active = QStringLiteral("f.%1 = t.%1 and f.ki_javit is null and f.kit_javit is null and %2")
                               .arg(key, postingScopeCondition(k));
    // A bank or received miscellaneous item is posted on both sides: its rows sum as they are.
    const QString signedAmount = k.letter == 'B' || k.letter == 'E'
                                     ? QStringLiteral("f.kont_osszeg")
                                     : QStringLiteral("decode(f.kont_t_k, 'T', f.kont_osszeg, "
                                                      "-f.kont_osszeg)");
    // With a debit of 1000 and a credit of 400, kont_o is 600 for the signed kinds and 1400 for
    // "B" and "E". fkv_foly_type joins the account's flag with the effective side, where a
    // negative amount changes sides: a credit of -500 on a "V" account gives "VT". Where several
    // rows qualify, max keeps the alphabetically last text, so "VT" wins over "VK" and both over
    // "ST".
    QString sql =
        QStringLiteral(
            "select t.*, nvl(paramsname('K_JOGCIMEK', :plang, t.k_jogc_id), j.k_jogc_megnevezes) "
            "k_jogc_megnevezes, "
            "(select count(*) from %1 f where %2) kont_db, "
            "(select nvl(sum(%3), 0) from %1 f where %2) kont_o, "
            "(select max(k.fkv_folyoszamlas || case when (f.kont_osszeg >= 0 and f.kont_t_k = 'T') or "
            "(f.kont_osszeg < 0 and f.kont_t_k = 'K') then 'T' else 'K' end) from %1 f "
            "join fokonyvi_karton k on k.fkv_id = f.fkv_id where %2 and k.fkv_folyoszamlas in "
            "('V', 'S')) fkv_foly_type")
            .arg(temporary ? QStringLiteral("tmp_fkv_forgalom") : fkv, active, signedAmount);
    // An item marked as not to be posted shows the text bound to :pnokonyv in place of its own
    // name; OpenDocument supplies that text.
    if (k.letter == 'S')
        sql += QStringLiteral(", decode(t.no_konyv, 'Y', :pnokonyv, t.t_sztorzs_megnevezes) megnevezes");
    // A bank item names its accounting customer on its panel, and the filing number of the
    // invoice the tray links it to (the link names each document by its site and own key;
    // a withdrawn link counts no more).
    if (k.letter == 'B')
        sql += QStringLiteral(", (select c.knyvcim_nev from konyvelesi_cimek c where c.knyvcim_id = t.knyvcim_id) "
                              "knyvcim_nev, (select max(s.t_szlafej_iktatszam) from talca_kapcsolo l join "
                              "talca_szamla_fej s on s.t_szlafej_telephely = l.t_kapcs_telephely and "
                              "((l.t_kapcs_biz1_type = 'B' and l.t_kapcs_biz2_type = 'S' and s.t_szlafej_kulsoid = "
                              "l.t_kapcs_biz2_kulsoid and l.t_kapcs_telephely || '.' || l.t_kapcs_biz1_kulsoid = "
                              "t.t_btorzs_id) or (l.t_kapcs_biz2_type = 'B' and l.t_kapcs_biz1_type = 'S' and "
                              "s.t_szlafej_kulsoid = l.t_kapcs_biz1_kulsoid and l.t_kapcs_telephely || '.' || "
                              "l.t_kapcs_biz2_kulsoid = t.t_btorzs_id)) where l.status <> 'D') szla_iktatszam");
    // The left join keeps items without a k_jogc_id. Ordering by the item key matches the first
    // sort column of the posting rows, so both lists run in the same order.
    sql +=
        QStringLiteral(
            " from %1 t left join k_jogcimek j on j.k_jogc_id = t.k_jogc_id where t.%2 %3 order by t.%4")
            .arg(PostingTable(k.itemTable, temporary), QLatin1String(k.headKey), documentCondition(k, temporary),
                 key);
    return sql;
}

QString postingHeadSql(const TPostingKind &k, bool temporary)
{
    // The flag governs both the extra columns and the join to konyvelesi_cimek further down; the
    // two must stay together, because the columns use the alias c. The same holds for ownCompany
    // with o and costCentres with k1 and k2.
    const bool partner = k.letter != 'B' && k.letter != 'E';
    QString sql = QStringLiteral("select f.*, u.k_ugyi_nev");
    if (partner)
        sql += QStringLiteral(
            ", c.knyvcim_nev, c.knyvcim_varos, c.knyvcim_irszam, c.knyvcim_utca, c.knyvcim_adoszam");
    // An invoice names its partner's EU tax number and country and the own company of its site.
    const bool ownCompany = k.letter == 'S';
    if (ownCompany)
        sql +=
            QStringLiteral(", c.knyvcim_euadoszam, c.country_iso_kod knyvcim_country, o.cegnev own_cegnev, "
                           "o.varos own_varos, o.cim own_cim, o.irszam own_irszam, o.adoszam own_adoszam, "
                           "o.euadoszam own_euadoszam, o.country_iso_kod own_country");
    // An internal voucher names its issuing and its bearing cost centre.
    const bool costCentres = k.letter == 'L';
    if (costCentres)
        sql += QStringLiteral(", k1.k_ktg_megnevezes megnev1, k2.k_ktg_megnevezes megnev2");
    sql += QStringLiteral(" from %1 f left join k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id")
               .arg(PostingTable(k.headTable, temporary));
    if (partner)
        sql += QStringLiteral(" left join konyvelesi_cimek c on c.knyvcim_id = f.knyvcim_id");
    if (ownCompany)
        sql += QStringLiteral(" left join sajat_cegadatok o on o.telephely = f.t_szlafej_telephely");
    if (costCentres)
        sql += QStringLiteral(" left join k_koltseghely k1 on k1.k_ktg_id = f.k_ktg_id_kiado"
                              " left join k_koltseghely k2 on k2.k_ktg_id = f.k_ktg_id_fogado");
    // For a bank statement this reads the one head named, while items and posting rows cover all
    // heads of the statement. Amounts taken from the head query are therefore those of the named
    // head.
    sql += QStringLiteral(" where f.%1 %2")
               .arg(QLatin1String(k.headKey),
                    k.letter == 'B' ? QStringLiteral("in (:paramErtek)") : QStringLiteral("= :paramErtek"));
    return sql;
}

// What a kind's posting rows show of their tray item or beside their own dimensions: a
// received miscellaneous row its item's stock and external id, a bank row its project's
// name.
QString postingRowExtrasSql(const TPostingKind &k, bool temporary)
{
    // A non-empty text must end in a comma and a space, because postingRowsSql inserts it in front
    // of its next column; the empty text for the other kinds then leaves the select list valid.
    if (k.letter == 'E')
        return QStringLiteral(
                   "(select nvl(paramsname('STOCK', def_language, s.stock_id), s.name) from %1 e join stock s on "
                   "s.stock_id = e.site_stock_id where e.t_etorzs_id = f.t_etorzs_id) stock, "
                   "(select e.t_etorzs_kulsoid from %1 e where e.t_etorzs_id = f.t_etorzs_id) t_etorzs_kulsoid, ")
            .arg(PostingTable(k.itemTable, temporary));
    if (k.letter == 'B')
        return QStringLiteral("(select nvl(paramsname('K_UGYLET', def_language, u.id), u.megnev) from k_ugylet u "
                              "where u.id = f.dim6_ugylet) projekt, ");
    return QString();
}

QString postingRowsSql(const TPostingKind &k, bool temporary)
{
    // The account number appears twice more, once per side, with null on the side the row does not
    // belong to. With :pminden "N" rows having ki_javit or kit_javit are dropped; with "Y" they
    // come along and storno names their state. In each item debits precede credits, as "T" sorts
    // before "K" in descending order.
    return QStringLiteral(
               "select f.*, get_in_out_typ(f.kont_t_k, 'f_rov') t_k_rov, %5, %6"
               "decode(f.kont_t_k, 'T', f.dim1_kont_fkv_szam) dim1_kont_fkv_szam_t, "
               "decode(f.kont_t_k, 'K', f.dim1_kont_fkv_szam) dim1_kont_fkv_szam_k, "
               "nvl(paramsname('K_JOGCIMEK', :plang, f.dim12_k_jogc_id), j.k_jogc_megnevezes) jogc_nev, "
               "u.k_ugyi_nev, u.k_ugyi_nev rogz_nev, "
               "case when f.ki_javit is not null then :pkitjav end || case when f.kit_javit is not null then "
               ":pkijav end storno "
               "from %1 f left join k_jogcimek j on j.k_jogc_id = f.dim12_k_jogc_id "
               "left join k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id_kontirozo "
               "where f.%2 %3 and %7 and (:pminden = 'Y' or (f.ki_javit is null and "
               "f.kit_javit is null)) order by f.%4, f.kont_t_k desc, f.dim1_kont_fkv_szam")
        .arg(temporary ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom"),
             QLatin1String(k.headKey), documentCondition(k, temporary), QLatin1String(k.itemKey),
             PostingRowNamesSql(), postingRowExtrasSql(k, temporary), postingScopeCondition(k));
}

// Sets the busy flag for a scope and restores it, also after a server error.
struct PostingBusyScope
{
    // Keeping the former value lets scopes nest: an inner one that ends leaves busy true for the
    // outer one.
    explicit PostingBusyScope(TdmKontirozas &m) : module(m), was(m.busy) { m.busy = true; }
    ~PostingBusyScope() { module.busy = was; }
    TdmKontirozas &module;
    bool was;
};

// Both scroll guards set for a refresh, cleared also after a server error.
struct PostingGuardScope
{
    // Unlike the busy scope this one does not restore earlier values but clears both guards, so it
    // must not be nested: the end of an inner scope would lift the outer one's protection.
    explicit PostingGuardScope(TdmKontirozas &m) : module(m) { m.itemGuard = m.postingGuard = true; }
    ~PostingGuardScope() { module.itemGuard = module.postingGuard = false; }
    TdmKontirozas &module;
};

} // namespace

TdmKontirozas::TdmKontirozas(TZRpcClientDBSession *session, QObject *parent)
    : QObject(parent), m_session(session)
{
    setObjectName(QStringLiteral("dmKontirozas"));
    m_items = std::make_unique<TZMemTable>();
    m_items->Name = QStringLiteral("MemT_items");
    m_kont = std::make_unique<TZMemTable>();
    m_kont->Name = QStringLiteral("MemT_kont");
    // These handlers tie the two lists together. They also fire for moves made by the code, which
    // is why refreshes and loops set the guards or busy first.
    m_items->AfterScroll = [this](TDataSet *) { itemsScrolled(); };
    m_kont->AfterScroll = [this](TDataSet *) { postingsScrolled(); };
    makeQueries(false);
    m_qkEgyebFej = KMMakeQuery(
        session, {QStringLiteral("select * from k_vegyes_fej where k_vegyes_fejid = :paramErtek")});
    m_qkEgyebTorzs = KMMakeQuery(
        session,
        {QStringLiteral("select t.*, s.nev, u.k_ugyi_nev k_ugyi_teljesnev, (select count(*) from fkv_forgalom f "
                        "where f.k_vegyes_torzsid = t.k_vegyes_torzsid and f.ki_javit is null and f.kit_javit is "
                        "null) k_db from k_vegyes_torzs t left join k_telephely s on s.telephely = t.telephely "
                        "left join k_ugyintezok u on u.k_ugyi_id = t.k_ugyi_id where t.k_vegyes_fejid = "
                        ":paramErtek order by t.k_vegyes_torzsid")});
    m_qFkvSvegyes = KMMakeQuery(
        session,
        {QStringLiteral("select f.*, u.k_ugyi_nev, u.k_ugyi_nev rogz_nev, ") + PostingRowNamesSql() +
             QStringLiteral(" from fkv_forgalom f left join k_ugyintezok u on "
                        "u.k_ugyi_id = f.k_ugyi_id_kontirozo where f.k_vegyes_fejid = :paramErtek and "
                        "(:pminden = 'Y' or (f.ki_javit is null and f.kit_javit is null)) "
                        "order by f.k_vegyes_torzsid, f.kont_t_k desc, f.dim1_kont_fkv_szam")});
    m_qDimenzioLeiro = KMMakeQuery(
        session,
        {QStringLiteral("select d.dim_id, nvl(paramsname('DIMENZIO_LEIRO', :plang, d.dim_id), "
                        "d.megnevezes) megnevezes, d.tablanev, d.id_oszlop, d.id_tipus, d.oszlop_nev1, "
                        "d.oszlop_nev2, d.where_oszlop, d.where_table, null kapcs_table"),
         QStringLiteral("from dimenzio_leiro d"), QStringLiteral("where d.status = 'E'"),
         QStringLiteral("and d.fo_tipus = '2'"), QStringLiteral("order by d.dim_id")});
    m_qDimadat = KMMakeQuery(session, {QStringLiteral("select * from fkv_forgalom where kont_id = :pid")});
    // Has no statement yet; KMLoadLedgerAccount sets one according to its mode.
    m_qKarton = KMMakeQuery(session, {});
    // Registered before the window is created, so that code running during that creation gets this
    // module from Ensure instead of making a second one.
    g_postingModule = this;
    // Without a registered factory the module works with no window; users of PostingWindow() must
    // accept null.
    if (TAccountingServices::CreatePostingWindowSlot()) {
        QWidget *owner = nullptr;
        if (IPostingWindow *w = TAccountingServices::CreatePostingWindow(owner))
            SetPostingWindow(w);
    }
    ready = true;
    itemGuard = postingGuard = false;
}

TdmKontirozas::~TdmKontirozas()
{
    // Another module may have been registered since; its entry must survive the end of this one.
    if (g_postingModule == this)
        g_postingModule = nullptr;
}

TdmKontirozas *TdmKontirozas::Instance()
{
    return g_postingModule.data();
}

// The application session becomes the parent, so the module ends with it. Without a session the
// result is null and nothing is created. The constructor enters the new module in g_postingModule,
// which makes the next call return the same one.
TdmKontirozas *TdmKontirozas::Ensure()
{
    if (g_postingModule)
        return g_postingModule.data();
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    return session ? new TdmKontirozas(session, session) : nullptr;
}

// The interface is handed out only while its widget is held, so callers ask for it again at each
// use and test for null instead of storing it.
IPostingWindow *TdmKontirozas::PostingWindow() const
{
    return m_windowWidget ? m_window : nullptr;
}

void TdmKontirozas::SetPostingWindow(IPostingWindow *window)
{
    m_window = window;
    m_windowWidget = window ? window->Widget() : nullptr;
}

// Throws away the present queries, so pointers obtained from HeadQuery, ItemsQuery or
// PostingsQuery are dead afterwards and the new queries have no parameter values. OpenDocument
// therefore calls it before fetching any query and binds everything anew.
void TdmKontirozas::makeQueries(bool temporary)
{
    m_heads.clear();
    m_itemQueries.clear();
    m_postings.clear();
    for (const char *letter : kPostingTrayKinds) {
        const QString kind = QString::fromLatin1(letter);
        const TPostingKind &k = *PostingKindOf(kind);
        m_heads[kind] = KMMakeQuery(m_session, {postingHeadSql(k, temporary)});
        m_itemQueries[kind] = KMMakeQuery(m_session, {postingItemsSql(k, temporary)});
        m_postings[kind] = KMMakeQuery(m_session, {postingRowsSql(k, temporary)});
    }
    m_queriesTemporary = temporary;
}

// The kind is looked up as given: "N" and "V" yield null, and callers have to allow for that.
TZRpcClientDBQuery *TdmKontirozas::HeadQuery(const QString &kind) const
{
    auto it = m_heads.find(kind);
    return it == m_heads.end() ? nullptr : it->second.get();
}

TZRpcClientDBQuery *TdmKontirozas::ItemsQuery(const QString &kind) const
{
    auto it = m_itemQueries.find(kind);
    return it == m_itemQueries.end() ? nullptr : it->second.get();
}

// Maps the kind first, unlike the two lookups above, so "N" gets the rows query of "E".
TZRpcClientDBQuery *TdmKontirozas::PostingsQuery(const QString &kind) const
{
    auto it = m_postings.find(postingKindOf(kind));
    return it == m_postings.end() ? nullptr : it->second.get();
}

// One object per procedure name, whatever the case of the letters. It comes back with its
// parameters cleared, so the caller sets all of them before ExecProc and reads the result before
// asking for the same name again.
TZRpcClientDBStoredProc *TdmKontirozas::Procedure(const QString &name)
{
    const QString key = name.toUpper();
    auto &sp = m_procedures[key];
    if (!sp) {
        sp = std::make_unique<TZRpcClientDBStoredProc>();
        sp->SetSession(m_session);
        sp->SetBackendName(kPostingBackend);
        sp->SetOwner(this);
    }
    sp->SetStoredProcName(name);
    sp->Params().clear();
    return sp.get();
}

// Binds the document and loads it. The values stay in the queries, which is what lets the refresh
// methods rerun them later without knowing the document id.
void TdmKontirozas::OpenDocument(const QString &kind, const QString &documentId, bool temporary)
{
    m_temporary = temporary;
    // The table names are part of the SQL text, so changing between temporary and permanent tables
    // needs new queries, not just new values.
    if (m_queriesTemporary != temporary)
        makeQueries(temporary);
    m_kind = kind;
    if (kind == QLatin1String("V")) {
        // The own miscellaneous document: its head, lines and posting rows are the queries.
        for (TZRpcClientDBQuery *q : {m_qkEgyebFej.get(), m_qkEgyebTorzs.get(), m_qFkvSvegyes.get()}) {
            q->Close();
            // The id of this kind is bound as a number; the tray kinds below bind theirs as text.
            SetPostingQueryParam(*q, QStringLiteral("paramErtek"), documentId.toLongLong());
            SetPostingQueryParam(*q, QStringLiteral("pminden"), QStringLiteral("N"));
        }
        m_qkEgyebFej->Open();
        refresh_svegyes(true, true, 0, kind, QString());
        return;
    }
    TZRpcClientDBQuery *head = HeadQuery(kind);
    // No head query means nothing to bind here; for an unknown letter refresh_memfile shows the
    // error message.
    if (!head) {
        refresh_memfile(true, true, 0, kind, QString());
        return;
    }
    head->Close();
    SetPostingQueryParam(*head, QStringLiteral("paramErtek"), documentId);
    head->Open();
    // Has to be read after the head is opened and before the other two queries are bound, because
    // it decides :popening, and with that which rows they count and list.
    const bool openingDocument =
        kind == QLatin1String("E") &&
        PostingFieldText(head, QStringLiteral("type")).trimmed() == QLatin1String("N");
    // Both queries are offered the full set of values; SetPostingQueryParam drops those a
    // statement does not name, such as pnokonyv outside the invoice items.
    for (TZRpcClientDBQuery *q : {ItemsQuery(kind), PostingsQuery(kind)}) {
        SetPostingQueryParam(*q, QStringLiteral("popening"),
                             openingDocument ? QStringLiteral("Y") : QStringLiteral("N"));
        SetPostingQueryParam(*q, QStringLiteral("paramErtek"), documentId);
        SetPostingQueryParam(*q, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
        SetPostingQueryParam(*q, QStringLiteral("pnokonyv"),
                             GetLangText(9710001, QStringLiteral("Nem könyvelendő")));
        SetPostingQueryParam(*q, QStringLiteral("pminden"), QStringLiteral("N"));
        SetPostingQueryParam(*q, QStringLiteral("pkitjav"),
                             GetLangText(9710002, QStringLiteral("Sztornózott")));
        SetPostingQueryParam(*q, QStringLiteral("pkijav"), GetLangText(9710003, QStringLiteral("Sztornózó")));
    }
    refresh_memfile(true, true, 0, kind, QString());
}

// The order is fixed: the second step passes on the mainAmount that the first one has just
// computed.
void TdmKontirozas::KMSetDocumentMainSide(const QString &kind)
{
    chk_and_set_mainfkv(kind);
    set_biz_main_tk_status(kind);
}

// Sets mainAmount and baseAmount, both 0 when nothing can be read. "V", "B" and "E" take the
// amount of the current item; "S", "L" and "P" run through all items and halve the sum, so items
// of 600 and 400 give 500. The TORZS_ELABE sum goes unhalved into baseAmount, except for "P",
// where it stays 0.
void TdmKontirozas::chk_and_set_mainfkv(const QString &kind)
{
    // Keeps the scroll handlers from moving the posting rows and resetting the buttons while the
    // loop below walks the items.
    PostingBusyScope scope(*this);
    mainAmount = 0;
    baseAmount = 0;
    if (kind == QLatin1String("V")) {
        mainAmount = PostingFieldValue(m_qkEgyebTorzs.get(), QStringLiteral("osszeg")).toDouble();
        return;
    }
    if (kind == QLatin1String("B") || kind == QLatin1String("E")) {
        mainAmount = PostingFieldValue(m_items.get(), QStringLiteral("fkv_osszeg")).toDouble();
        return;
    }
    if (kind != QLatin1String("S") && kind != QLatin1String("L") && kind != QLatin1String("P"))
        return;
    const TPostingKind *k = PostingKindOf(kind);
    if (!m_items->Active() || m_items->IsEmpty())
        return;
    m_items->DisableControls();
    const QString key = QLatin1String(k->itemKey);
    const QVariant current = PostingFieldValue(m_items.get(), key);
    double sum = 0, base = 0;
    TField *amount = m_items->FindField(QStringLiteral("fkv_osszeg"));
    TField *elabe = m_items->FindField(QStringLiteral("TORZS_ELABE"));
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        sum += amount ? amount->AsFloat() : 0;
        base += elabe ? elabe->AsFloat() : 0;
    }
    // Returns to the item that was current before the loop, while the controls are still disabled.
    m_items->Locate(key, current, 0);
    m_items->EnableControls();
    mainAmount = sum / 2;
    if (kind != QLatin1String("P"))
        baseAmount = base;
}

void TdmKontirozas::set_biz_main_tk_status(const QString &kind)
{
    // A bank statement takes its type from the current item, so the side can change from item to
    // item; the other kinds take it from the head. For "V" there is no head query, so
    // PostingMainSide is called with open false and an empty type.
    if (kind == QLatin1String("B")) {
        const bool open = m_items->Active();
        mainSide = PostingMainSide(kind, open, PostingFieldText(m_items.get(), QStringLiteral("beki_tipus")),
                                   mainAmount);
        return;
    }
    TZRpcClientDBQuery *head = HeadQuery(kind);
    const bool open = head && head->Active() && !head->IsEmpty();
    mainSide = PostingMainSide(
        kind, open, open ? PostingFieldText(head, QStringLiteral("beki_tipus")) : QString(), mainAmount);
}

// Modes 1 and 2 judge the current posting row by its status, 3 asks the server about the document,
// 4 is true unless the row's state is "K", and 5 is like 3 but true at once when there are no
// rows. Another mode gives false. Mode 3 does not look at data; mode 4 is true without a row,
// since the state then reads as empty.
bool TdmKontirozas::get_enabled(TDataSet *data, int mode, const QString &documentId, const QString &kind)
{
    // A lambda, so that the server call is made only in the modes that need it. A result other
    // than 0 means yes.
    auto needsPosting = [&] {
        TZRpcClientDBStoredProc *sp = Procedure(QStringLiteral("KELL_E_KONTIR"));
        sp->ParamByName(QStringLiteral("PBIZID")) = {QStringLiteral("PBIZID"), ftString,
                                                     qiro::ParamType::Input, documentId};
        sp->ParamByName(QStringLiteral("PBIZTIPUS")) = {QStringLiteral("PBIZTIPUS"), ftString,
                                                        qiro::ParamType::Input, kind};
        sp->ExecProc();
        return sp->ParamByName(QStringLiteral("POUT")).value.toInt() != 0;
    };
    switch (mode) {
    case 1:
        return PostingRowChangeable(PostingFieldText(data, QStringLiteral("KONT_STATUS")));
    case 2:
        return PostingRowReversible(PostingFieldText(data, QStringLiteral("KONT_STATUS")),
                                    PostingFieldText(data, QStringLiteral("KI_JAVIT")));
    case 3:
        return needsPosting();
    case 4:
        return PostingFieldText(data, QStringLiteral("t_biz_all_azonosito")).trimmed() != QLatin1String("K");
    case 5:
        if (!data || !data->Active() || data->IsEmpty())
            return true;
        return needsPosting();
    default:
        return false;
    }
}

bool TdmKontirozas::windowFlag() const
{
    IPostingWindow *w = PostingWindow();
    return w && w->showPostingFlag();
}

// Called after each scroll and refresh, and must cope with missing rows. With a row present the
// buttons depend on its status; otherwise those that act on a row are switched off. While the
// window's showPostingFlag is set, rows count as missing.
void TdmKontirozas::UpdatePostingButtons(const QString &kind)
{
    IPostingWindow *w = PostingWindow();
    if (!w)
        return;
    using B = TPostingButton;
    struct Set
    {
        B del, pre, rev, mod, post, add;
        // Which list decides whether something is there: the items for "S", "B" and "E", the
        // posting rows for "P" and "L". The status itself comes from the current posting row in
        // either case.
        bool testItems;
    };
    const std::map<QString, Set> sets = {
        {QStringLiteral("S"),
         {B::bbtnTorles_szla, B::bbtnElokontszla, B::bbtnStornoz_szla, B::bbtnModosit_szla,
          B::bbtnKonyvel_szla, B::bbtnUjTetel_szla, true}},
        {QStringLiteral("P"),
         {B::bbtnTorles_ptar, B::bbtnEloKontPtar, B::bbtnStornoz_ptar, B::bbtnModosit_ptar,
          B::bbtnKonyvel_ptar, B::bbtnUjTetel_ptar, false}},
        {QStringLiteral("L"),
         {B::bbtnTorles_bebiz, B::bbtnEloKontBelbiz, B::bbtnStornoz_bebiz, B::bbtnModosit_bebiz,
          B::bbtnKonyvel_bebiz, B::bbtnUjTetel_bebiz, false}},
        {QStringLiteral("B"),
         {B::bbtnTorles_bank, B::bbtnElokontBank, B::bbtnStornoz_bank, B::bbtnModosit_bank,
          B::bbtnKonyvel_bank, B::bbtnUjTetel_bank, true}},
        {QStringLiteral("E"),
         {B::bbtnTorles_vegyes, B::bbtnEloKontEgyeb, B::bbtnStornoz_vegyes, B::bbtnModosit_vegyes,
          B::bbtnKonyvel_vegyes, B::bbtnUjTetel_vegyes, true}}};
    const QString modify = GetLangText(9200467, QStringLiteral("&Modosítás"));
    const QString view = GetLangText(9200468, QStringLiteral("&Megtekintés"));
    if (kind == QLatin1String("V")) {
        if (!ready)
            return;
        TZRpcClientDBQuery *rows = m_qFkvSvegyes.get();
        const bool present = rows->Active() && !rows->IsEmpty() && !windowFlag();
        if (present) {
            const bool changeable = get_enabled(rows, 1, QString(), kind);
            const QString line = PostingFieldText(rows, QStringLiteral("k_vegyes_torzsid"));
            w->SetButtonEnabled(B::btntorlsajatv, changeable);
            w->SetButtonEnabled(B::btnstornsvegyes, get_enabled(rows, 2, QString(), kind));
            w->SetButtonEnabled(B::btnmodsajatv, true);
            // Modify stays enabled for a locked row and changes its caption to view, so the row
            // can still be looked at.
            w->SetButtonCaption(B::btnmodsajatv, changeable ? modify : view);
            // Once enabled, the button stays so while rows are present, and the server is not
            // asked again on each scroll. The branch without rows switches it off again.
            w->SetButtonEnabled(B::btnkonyvsvegy,
                                w->ButtonEnabled(B::btnkonyvsvegy) || get_enabled(rows, 3, line, kind));
            w->SetButtonEnabled(B::btnujsajatv, get_enabled(rows, 5, line, kind));
            w->SetButtonEnabled(B::bt_svegy_mod, get_enabled(m_qkEgyebTorzs.get(), 4, QString(), kind));
        } else {
            w->SetButtonCaption(B::btnmodsajatv, modify);
            for (B b : {B::btntorlsajatv, B::btnstornsvegyes, B::btnmodsajatv, B::btnkonyvsvegy})
                w->SetButtonEnabled(b, false);
            w->SetButtonEnabled(B::btnujsajatv, true);
            w->SetButtonEnabled(B::bt_svegy_mod, true);
        }
        return;
    }
    auto it = sets.find(kind);
    if (it == sets.end())
        return;
    const Set &s = it->second;
    TDataSet *tested = s.testItems ? static_cast<TDataSet *>(m_items.get()) : m_kont.get();
    const bool present = tested->Active() && !tested->IsEmpty() && !windowFlag();
    if (present) {
        // If an item has no posting rows at all, m_kont yields an empty status, and the rules
        // decide on that.
        const bool changeable = get_enabled(m_kont.get(), 1, QString(), kind);
        w->SetButtonEnabled(s.del, changeable);
        w->SetButtonEnabled(s.pre, changeable);
        w->SetButtonEnabled(s.rev, get_enabled(m_kont.get(), 2, QString(), kind));
        w->SetButtonEnabled(s.mod, true);
        w->SetButtonCaption(s.mod, changeable ? modify : view);
        bool post = true;
        // For states "N" and "T" posting is offered without asking; for the others the server
        // decides, by the document id of the current posting row.
        if (kind == QLatin1String("E")) {
            const QString state =
                PostingFieldText(HeadQuery(kind), QStringLiteral("T_BIZ_ALL_AZONOSITO")).trimmed();
            if (state != QLatin1String("N") && state != QLatin1String("T"))
                post = get_enabled(m_kont.get(), 3,
                                   PostingFieldText(m_kont.get(), QStringLiteral("T_EGYEBFEJ_ID")), kind);
        }
        w->SetButtonEnabled(s.post, post);
        w->SetButtonEnabled(s.add, true);
        return;
    }
    for (B b : {s.del, s.rev, s.mod})
        w->SetButtonEnabled(b, false);
    w->SetButtonCaption(s.mod, modify);
    bool post = true;
    // A cash document without posting rows can be posted only if its head amount is 0; a missing
    // amount reads as 0.
    if (kind == QLatin1String("P"))
        post = PostingFieldValue(HeadQuery(kind), QStringLiteral("T_PTARFEJ_OSSZEG")).toDouble() == 0;
    if (kind == QLatin1String("B")) {
        TZRpcClientDBQuery *head = HeadQuery(kind);
        const double moved = PostingFieldValue(head, QStringLiteral("T_BANKFEJ_TERHELES")).toDouble() +
                             PostingFieldValue(head, QStringLiteral("T_BANKFEJ_JOVAIRAS")).toDouble();
        // A statement with movement and items is held back: debit 500 and credit 0 give 500, so
        // post is false. As the items were the list tested above, this case arises only while the
        // window's flag is set.
        post = !(moved != 0 && m_items->Active() && !m_items->IsEmpty());
    }
    w->SetButtonEnabled(s.post, post);
    if (kind != QLatin1String("S"))
        w->SetButtonEnabled(s.add, true);
}

void TdmKontirozas::itemsScrolled()
{
    // The move came from postingsScrolled or a refresh; going on would send the posting cursor
    // back to the first match of the item.
    if (postingGuard)
        return;
    const TPostingKind *k = PostingKindOf(postingKindOf(m_kind));
    if (!k)
        return;
    // Makes postingsScrolled return at once when the Locate below moves the posting rows. It is
    // lifted before the window is told.
    itemGuard = true;
    if (m_kont->Active() && !busy) {
        const QVariant item = PostingFieldValue(m_items.get(), QLatin1String(k->itemKey));
        // An item without posting rows finds no match, and the test for null avoids searching with
        // an empty key.
        if (!item.isNull())
            m_kont->Locate(QLatin1String(k->itemKey), item, loCaseInsensitive);
    }
    itemGuard = false;
    if (IPostingWindow *w = PostingWindow()) {
        if (!busy) {
            UpdatePostingButtons(m_kind);
            if (w->ChkSzamlaDimDisp() && PostingKindOf(m_kind)) {
                QWidget *form = w->Widget();
                ShowDocumentDimensions(form, w->documentId(), m_kind, form->x() + 5, form->y() + 5,
                                       w->tmpTables());
            }
        }
        w->kiegyClick();
    }
}

// The counterpart of itemsScrolled: moving to a posting row brings its item to the front. Here the
// guard stays up until the window has been updated, so the item list's handler does nothing
// meanwhile and this method sets the buttons itself.
void TdmKontirozas::postingsScrolled()
{
    if (itemGuard)
        return;
    const TPostingKind *k = PostingKindOf(postingKindOf(m_kind));
    postingGuard = true;
    if (k && m_items->Active() && !busy) {
        const QVariant item = PostingFieldValue(m_kont.get(), QLatin1String(k->itemKey));
        if (!item.isNull())
            m_items->Locate(QLatin1String(k->itemKey), item, loCaseInsensitive);
    }
    if (IPostingWindow *w = PostingWindow()) {
        // Done even while busy, unlike the button update.
        if (m_kind == QLatin1String("B"))
            w->RepaintGrid(TPostingGrid::dbgFkv_forgalom_bank);
        if (!busy)
            UpdatePostingButtons(m_kind);
    }
    postingGuard = false;
}

// Reruns the queries with the values bound by OpenDocument and puts the cursor back. For postings
// a kontId of 0 keeps the current row, -1 goes to the last one, and another value goes to the row
// with that id. An empty itemId keeps the current item.
void TdmKontirozas::refresh_memfile(bool items, bool postings, int kontId, const QString &kind,
                                    const QString &itemId)
{
    static const QString known = QStringLiteral("BENLPS");
    if (kind.size() != 1 || !known.contains(kind)) {
        AppMessageDlg(GetLangText(9200469, QStringLiteral("Hibás bizonylattipus:-%s-"))
                          .replace(QStringLiteral("%s"), kind),
                      mtError, mbOK);
        return;
    }
    m_kind = kind;
    const TPostingKind *k = PostingKindOf(postingKindOf(kind));
    const QString itemKey = QLatin1String(k->itemKey);
    // The copies and searches below scroll both tables; with both guards up neither handler
    // reacts, and the buttons are set once at the end.
    PostingGuardScope guards(*this);
    if (postings) {
        // The key has to be taken now, as the table is emptied and refilled below.
        QVariant keep =
            kontId == 0 ? PostingFieldValue(m_kont.get(), QStringLiteral("kont_id")) : QVariant(kontId);
        // The following row is the second choice if the kept one has gone. With rows 11, 12 and 13
        // and the cursor on 12, deleting 12 leaves 13 to be found; with neither there, the cursor
        // goes to the last row.
        QVariant next;
        if (kontId != -1 && m_kont->Active() && !m_kont->IsEmpty()) {
            PostingBusyScope scope(*this);
            const TBookmark here = m_kont->GetBookmark();
            m_kont->Next();
            if (!m_kont->Eof())
                next = PostingFieldValue(m_kont.get(), QStringLiteral("kont_id"));
            // Looking ahead moved the cursor, so it is put back before the table is reloaded.
            m_kont->GotoBookmark(here);
        }
        TZRpcClientDBQuery *q = PostingsQuery(kind);
        q->Close();
        q->Open();
        m_kont->Close();
        // The rows are copied, so the query can be closed right away and later changes to m_kont
        // stay local.
        m_kont->CopyFromDataSet(q);
        m_kont->Open();
        q->Close();
        PostingBusyScope scope(*this);
        if (kontId == -1)
            m_kont->Last();
        else if (!(keep.isValid() && !keep.isNull() && m_kont->Locate(QStringLiteral("kont_id"), keep, 0)) &&
                 !(next.isValid() && !next.isNull() && m_kont->Locate(QStringLiteral("kont_id"), next, 0)))
            m_kont->Last();
    }
    if (items) {
        const QVariant keep = itemId.isEmpty() ? PostingFieldValue(m_items.get(), itemKey) : QVariant(itemId);
        QVariant next;
        if (m_items->Active() && !m_items->IsEmpty()) {
            PostingBusyScope scope(*this);
            const TBookmark here = m_items->GetBookmark();
            m_items->Next();
            next = PostingFieldValue(m_kont.get(), itemKey);
            m_items->GotoBookmark(here);
        }
        // ItemsQuery does not map kinds, so "N" has to be turned into "E" here.
        TZRpcClientDBQuery *q = ItemsQuery(postingKindOf(kind));
        q->Close();
        q->Open();
        m_items->Close();
        m_items->CopyFromDataSet(q);
        m_items->Open();
        q->Close();
        PostingBusyScope scope(*this);
        if (itemId == QLatin1String("-1"))
            m_kont->Last();
        else if (!(keep.isValid() && !keep.isNull() && m_items->Locate(itemKey, keep, loCaseInsensitive)) &&
                 !(next.isValid() && !next.isNull() && m_kont->Locate(itemKey, next, loCaseInsensitive)))
            m_kont->Last();
    }
    // The scroll handlers were held off during the reload, so the buttons must be brought up to
    // date explicitly.
    UpdatePostingButtons(kind);
}

// The same contract as refresh_memfile for the own miscellaneous document, whose lists are the
// open queries themselves. The head is not reread; it stays as OpenDocument left it.
void TdmKontirozas::refresh_svegyes(bool items, bool postings, int kontId, const QString &kind,
                                    const QString &itemId)
{
    if (kind != QLatin1String("V")) {
        AppMessageDlg(GetLangText(9200469, QStringLiteral("Hibás bizonylattipus:-%s-"))
                          .replace(QStringLiteral("%s"), kind),
                      mtError, mbOK);
        return;
    }
    PostingGuardScope guards(*this);
    // Closes and reopens one query and looks for the kept key, then for the key that followed it,
    // and otherwise goes to the last row. With last set, both searches are skipped.
    auto reopen = [this](TZRpcClientDBQuery *q, const QString &key, const QVariant &keep, bool last) {
        QVariant next;
        if (q->Active() && !q->IsEmpty()) {
            PostingBusyScope scope(*this);
            const TBookmark here = q->GetBookmark();
            q->Next();
            if (!q->Eof())
                next = PostingFieldValue(q, key);
            q->GotoBookmark(here);
        }
        q->Close();
        q->Open();
        if (last)
            q->Last();
        else if (!(!keep.isNull() && q->Locate(key, keep, 0)) && !(!next.isNull() && q->Locate(key, next, 0)))
            q->Last();
    };
    // The key to keep is evaluated as an argument, hence before reopen closes the query it is read
    // from.
    if (postings)
        reopen(m_qFkvSvegyes.get(), QStringLiteral("kont_id"),
               kontId == 0 ? PostingFieldValue(m_qFkvSvegyes.get(), QStringLiteral("kont_id"))
                           : QVariant(kontId),
               kontId == -1);
    if (items)
        reopen(m_qkEgyebTorzs.get(), QStringLiteral("K_VEGYES_TORZSID"),
               itemId.isEmpty() ? PostingFieldValue(m_qkEgyebTorzs.get(), QStringLiteral("K_VEGYES_TORZSID"))
                                : QVariant(itemId),
               itemId == QLatin1String("-1"));
    UpdatePostingButtons(kind);
}

// Removes the row from the memory table alone, without a statement to the server. A row that is
// not in the list is ignored.
void TdmKontirozas::delete_fkv_forg(int kontId)
{
    if (m_kont->Active() && m_kont->Locate(QStringLiteral("kont_id"), kontId, 0))
        m_kont->Delete();
}

// True when the procedure answers 0. A server error is logged and answered with false, so the
// caller cannot tell it from a nonzero result.
bool TdmKontirozas::chk_tmp_konyvelt(const QString &kind, const QString &documentId,
                                     const QString &trayDocumentId)
{
    try {
        TZRpcClientDBStoredProc *sp = Procedure(QStringLiteral("CHK_TMP_KONYVELT_BIZ"));
        sp->ParamByName(QStringLiteral("pbiz_type")) = {QStringLiteral("pbiz_type"), ftString,
                                                        qiro::ParamType::Input, kind};
        sp->ParamByName(QStringLiteral("pbiz_id")) = {QStringLiteral("pbiz_id"), ftString,
                                                      qiro::ParamType::Input, documentId};
        sp->ParamByName(QStringLiteral("ptbiz_id")) = {QStringLiteral("ptbiz_id"), ftString,
                                                       qiro::ParamType::Input, trayDocumentId};
        sp->ExecProc();
        return sp->ParamByName(QStringLiteral("result")).value.toInt() == 0;
    } catch (const std::exception &e) {
        Logger->LogObj(qiro::LevelWarning, this, QString::fromUtf8(e.what()));
        return false;
    }
}

// An invalid value stands for no dataset, a closed or empty one, or a missing field. It converts
// to 0 or empty text, and callers rely on that when they pass a null head query or read an
// optional column.
QVariant PostingFieldValue(TDataSet *data, const QString &field)
{
    if (!data || !data->Active() || data->IsEmpty())
        return {};
    TField *f = data->FindField(field);
    return f ? f->Value() : QVariant();
}

QString PostingFieldText(TDataSet *data, const QString &field)
{
    const QVariant v = PostingFieldValue(data, field);
    // Date and time get a fixed form with a blank between them, independent of the locale, where
    // QVariant's own conversion would give the ISO form with a "T".
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// The subqueries refer to the posting row as f, so the enclosing statement must use that alias.
// They add names without joins, so a dimension without a match gives a null name and the row
// stays. There is no comma at the end; callers add their own.
QString PostingRowNamesSql()
{
    return QStringLiteral(
        "(select nvl(paramsname('K_KOLTSEGHELY', def_language, c.k_ktg_id), c.k_ktg_megnevezes) from k_koltseghely "
        "c where c.k_ktg_id = f.dim3_k_ktg_id) ktg_nev, "
        "(select nvl(paramsname('K_CIKKCSOPORT', def_language, g.k_cikkcs_id), g.k_cikkcs_megnev) from "
        "k_cikkcsoport g where g.k_cikkcs_id = f.dim16_k_cikkcs_id) cikkcs_nev, "
        "(select nvl(paramsname('K_GK_MARKA', def_language, m.k_gkmarka_id), m.k_gkmarka_megnev) from k_gk_marka m "
        "where m.k_gkmarka_id = f.dim14_k_gkmarka_id) gkmarka_nev, "
        "(select nvl(paramsname('K_MAIN_GK_MARKA', def_language, a.k_main_gkmarka_id), a.k_main_gk_marka_megnev) "
        "from k_main_gk_marka a where a.k_main_gkmarka_id = f.dim30_main_gk_marka) gkkiv_nev, "
        "(select p.knyvcim_nev from konyvelesi_cimek p where p.knyvcim_id = f.dim9_knyvcim_id) knyvcim_nev");
}

void SetPostingQueryParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value)
{
    // Only the parameters the statement names; each kind's text names its own.
    if (!q.Sql().join(u' ').contains(QLatin1Char(':') + name, Qt::CaseInsensitive))
        return;
    if (qiro::Param *p = q.ParamByName(name)) {
        p->value = value;
        // The type is derived from the value, so the caller chooses between number and text by
        // what it puts into the QVariant.
        p->dataType = qiro::ParamDataTypeOf(value);
        p->paramType = qiro::ParamType::Input;
    }
}

// Mode 1 finds the account by FKV_ID, deleted ones included; mode 2 by account number and year,
// without deleted ones. Returns false if there is no module or no such account.
bool KMLoadLedgerAccount(TFokonyviSzamRec &account, int mode)
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    if (!m)
        return false;
    TZRpcClientDBQuery &q = *m->m_qKarton;
    q.Close();
    const TFokonyviSzamRec in = account;
    if (mode == 1) {
        q.SetSql({QStringLiteral("SELECT * FROM FOKONYVI_KARTON WHERE FKV_ID = :pid")});
        SetPostingQueryParam(q, QStringLiteral("pid"), in.FKV_ID);
    } else if (mode == 2) {
        q.SetSql({QStringLiteral("SELECT * FROM FOKONYVI_KARTON WHERE (FKV_SZAMLASZAM = rtrim(:PSZAM)) and "
                                 "(FKV_ERVENYESSEGIEV = :PEV and nvl(fkv_torolt, 'N') = 'N' )")});
        SetPostingQueryParam(q, QStringLiteral("PSZAM"), in.FKV_SZAMLASZAM);
        SetPostingQueryParam(q, QStringLiteral("PEV"), in.FKV_ERVENYESSEGIEV);
    }
    if (q.Sql().isEmpty())
        return false;
    q.Open();
    // Cleared after the search values were bound and before the result is known: when nothing is
    // found the caller gets false and an empty record, not the values it passed in.
    account = TFokonyviSzamRec();
    const bool found = !q.IsEmpty();
    if (found) {
        // A column missing from the result gives empty text, and 0 through d, so reading the
        // record does not depend on each column being there.
        auto s = [&q](const char *name) {
            TField *f = q.FindField(QLatin1String(name));
            return f ? f->AsString() : QString();
        };
        // For one-letter flags: longer text is cut to its first character, and an empty field
        // stays empty.
        auto c = [&s](const char *name) { return s(name).left(1); };
        auto d = [&q](const char *name) {
            TField *f = q.FindField(QLatin1String(name));
            return f ? f->AsFloat() : 0.0;
        };
        account.FKV_ID = s("fkv_id").toInt();
        account.FKV_SZAMLASZAM = s("fkv_szamlaszam");
        account.FKV_MEGNEVEZES = s("fkv_megnevezes");
        account.FKV_MEGNEVEZES2 = s("fkv_idegennev1");
        account.FKV_MEGNEVEZES3 = s("fkv_idegennev2");
        account.FKV_ERVENYESSEGIEV = s("fkv_ervenyessegiev").toInt();
        account.FKV_TOROLT = c("fkv_torolt");
        account.FKV_GYUJTOSZAM = c("fkv_gyujtoszam");
        account.FKV_GYUJTOREKONT = c("fkv_gyujtorekont");
        account.FKV_NYITO_TARTOZIK = d("fkv_tnyito");
        account.FKV_NYITO_KOVETEL = d("fkv_knyito");
        account.FKV_TEGYENLEG = d("fkv_tegyenleg");
        account.FKV_KEGYENLEG = d("fkv_kegyenleg");
        // Computed, not read: a debit balance of 1500 and a credit balance of 400 give 1100, and a
        // negative figure means the credit side is larger.
        account.FKV_EGYENLEG = account.FKV_TEGYENLEG - account.FKV_KEGYENLEG;
        account.FKV_DIM_STATUS = s("fkv_dimenzio_status");
        account.fkv_folyoszamlas = c("fkv_folyoszamlas");
        account.FKV_FOLYOSZAMLA_DIM_NO = s("fkv_folyoszamla_dim_no").toInt();
        account.FKV_MUVELET = c("muvelet");
        account.K_UGYI_ID = s("k_ugyi_id").toInt();
        account.FKV_AFA = s("fkv_afa");
        account.VARIABLE_SYMBOL = s("variable_symbol");
        account.CURR = s("curr");
    }
    q.Close();
    return found;
}

// Gives the value rules a way to show their messages as an error box, replacing the handler set
// before. It has to run before the first message that the user should see this way.
void RegisterPostingDataModule()
{
    PostingValueMessageHandler() = [](const QString &text) { AppMessageDlg(text, mtError, mbOK); };
}
