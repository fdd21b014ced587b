/*
 * Runs the modal posting window: one tab page per tray kind, built by a shared routine, beside
 * separate pages for opening entries and own documents. ShowPosting takes a request, init_form
 * loads the document through the posting data module, and the window then shows the module's two
 * memory tables. User actions run a server procedure, after which the memory tables, the item
 * list, the buttons and the side panels are brought up to date, in that order where
 * reloadAfterChange does it. Handlers act on DocKind and DocId, so these must be set before the
 * page is filled. Closing passes through done, which can refuse.
 */
#include "accounting/posting/kontirozas.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmdocumentdescription.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/core/postingrules.h"
#include "accounting/core/traypanelcolour.h"
#include "accounting/posting/dispbizdat.h"
#include "accounting/posting/dispszlakont.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/ownmiscpage.h"
#include "accounting/posting/postingprints.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/gridlayout.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>

#include <cmath>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kPostingRight = QStringLiteral("konyvfunc_szla_kontirozhat");

// The page of each tray kind: its sheet's caption and the window's caption.
struct TKindPage
{
    // The one-letter kind is also the key of m_pages and the suffix of the page's object names, so
    // the letter here, the one in kButtonRoles and the one a request carries have to agree.
    const char *kind;
    // Each text number travels with the Hungarian text that follows it; both go to GetLangText
    // together, the literal as the default wording.
    int pageText;
    const char *pageCaption;
    int captionText;
    const char *caption;
    // The item's title text, its amount and the head's date column.
    const char *titleColumn, *amountColumn, *dateColumn;
};
// The order of the rows is the order of the tabs. A kind listed here gets a full page from
// buildPage and is accepted by ShowPosting; V and N are absent because their pages are built
// separately. The column names are read from different data sets: the title and the amount from
// the item table, the date from the document's head.
const TKindPage kKindPages[] = {
    {"S", 9000637, "Számlák", 9200538, "Számla kontírozás", "megnevezes", "FKV_OSSZEG", "T_SZLAFEJ_TELJDAT"},
    {"L", 9000638, "Belső bizonylatok", 9200543, "Belső bizonylat kontírozás", "T_BETORZS_JOGCIM", "FKV_OSSZEG",
     "T_BEFEJ_TELJDAT"},
    {"P", 9000639, "Pénztárak", 9200539, "Pénztár kontírozás", "T_PTORZS_JOGCIM_SZOVEG", "FKV_OSSZEG",
     "T_PTARFEJ_DATUM"},
    {"B", 9000640, "Bankok", 9200542, "Bank kontírozás", "T_BTORZS_JOGCIM_SZOVEG", "FKV_OSSZEG", "T_BANKFEJ_DATUM"},
    {"E", 9000641, "Érkezett vegyes tételek", 9200544, "Vegyes feladások kontírozása", "T_ETORZS_JOGCIM",
     "T_ETORZS_OSSZEG", "T_EGYEBFEJ_DATUM"},
};

// The height of one tray item panel by kind.
int trayRowHeight(const QString &kind)
{
    // Heights are looked up by kind, so a bank item gets 61 pixels and a cash item 46. A kind that
    // is not in the list falls through to 41, the same height invoices have, so a new kind still
    // gets a visible row.
    static const struct
    {
        const char *kind;
        int height;
    } heights[] = {{"S", 41}, {"L", 41}, {"P", 46}, {"B", 61}, {"E", 50}, {"V", 45}};
    for (const auto &h : heights) {
        if (kind == QLatin1String(h.kind))
            return h.height;
    }
    return 41;
}

// Null is a normal answer here: it tells the callers that the kind has no tray page. ShowPosting
// then accepts V or N if their own page exists, and fillItems and init_form stop before they reach
// page data.
const TKindPage *kindPage(const QString &kind)
{
    for (const TKindPage &p : kKindPages) {
        if (kind == QLatin1String(p.kind))
            return &p;
    }
    return nullptr;
}

// The buttons of the interface by kind and role (new, delete, modify, reverse, book, pre-post).
struct TButtonRole
{
    // Ties a button named by the posting interface to a page and a position on it, so the data
    // module can address a button without knowing the widgets.
    TPostingButton button;
    const char *kind;
    // An index into the array of pageButton, 0 to 5. Renumbering one side without the other would
    // enable or relabel the wrong button.
    int role;
};
// buttonOf walks this table. For example bbtnStornoz_bank yields kind "B" and role 3, which
// pageButton turns into the reverse button of the bank page. The buttons of the own document page
// are not listed, since buttonOf answers for them beforehand.
const TButtonRole kButtonRoles[] = {
    {TPostingButton::bbtnUjTetel_szla, "S", 0},    {TPostingButton::bbtnTorles_szla, "S", 1},
    {TPostingButton::bbtnModosit_szla, "S", 2},    {TPostingButton::bbtnStornoz_szla, "S", 3},
    {TPostingButton::bbtnKonyvel_szla, "S", 4},    {TPostingButton::bbtnElokontszla, "S", 5},
    {TPostingButton::bbtnUjTetel_bebiz, "L", 0},   {TPostingButton::bbtnTorles_bebiz, "L", 1},
    {TPostingButton::bbtnModosit_bebiz, "L", 2},   {TPostingButton::bbtnStornoz_bebiz, "L", 3},
    {TPostingButton::bbtnKonyvel_bebiz, "L", 4},   {TPostingButton::bbtnEloKontBelbiz, "L", 5},
    {TPostingButton::bbtnUjTetel_ptar, "P", 0},    {TPostingButton::bbtnTorles_ptar, "P", 1},
    {TPostingButton::bbtnModosit_ptar, "P", 2},    {TPostingButton::bbtnStornoz_ptar, "P", 3},
    {TPostingButton::bbtnKonyvel_ptar, "P", 4},    {TPostingButton::bbtnEloKontPtar, "P", 5},
    {TPostingButton::bbtnUjTetel_bank, "B", 0},    {TPostingButton::bbtnTorles_bank, "B", 1},
    {TPostingButton::bbtnModosit_bank, "B", 2},    {TPostingButton::bbtnStornoz_bank, "B", 3},
    {TPostingButton::bbtnKonyvel_bank, "B", 4},    {TPostingButton::bbtnElokontBank, "B", 5},
    {TPostingButton::bbtnUjTetel_vegyes, "E", 0},  {TPostingButton::bbtnTorles_vegyes, "E", 1},
    {TPostingButton::bbtnModosit_vegyes, "E", 2},  {TPostingButton::bbtnStornoz_vegyes, "E", 3},
    {TPostingButton::bbtnKonyvel_vegyes, "E", 4},  {TPostingButton::bbtnEloKontEgyeb, "E", 5},
};

QPushButton *pageButton(const TfrmKontirozas::TPage &p, int role)
{
    // The order is the contract with the role numbers: new 0, delete 1, modify 2, reverse 3, book
    // 4, pre-post 5. A role outside that range gives null, which SetButtonEnabled and
    // ButtonEnabled take as no such button.
    QPushButton *const buttons[] = {p.newItem, p.remove, p.modify, p.reverse, p.book, p.prePost};
    return role >= 0 && role < 6 ? buttons[role] : nullptr;
}

QPushButton *makeButton(QWidget *parent, const QString &name, int textId, const char *caption)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(name);
    // A push button inside a QDialog is auto-default unless told otherwise, so Enter pressed in a
    // field of the page could click it. Turning this off keeps Enter from deleting, booking or
    // closing by accident.
    b->setAutoDefault(false);
    return b;
}

// What the head panel of a cash, internal, bank or received miscellaneous page shows of
// its tray head: a label and a column, read as text, a day or an amount.
enum class THeadValue
{
    // Text is trimmed and shown as it is, Day goes through ShortDateText and Amount through
    // AmountText with two decimals; trayHeadLines makes the choice.
    Text,
    Day,
    Amount
};
struct THeadField
{
    char kind;
    // Zero means the row has no label of its own: its value is appended to the line before it, so
    // such a row has to follow directly after the row it continues.
    int textId;
    const char *label;
    const char *column;
    THeadValue value;
};
// Rows of one kind appear in the head panel in the order they stand here. There is no row for S,
// so trayHeadLines returns an empty list for an invoice and init_form composes a shorter head from
// number, date, partner and clerk instead. Two site rows of an internal voucher share a label but
// read different columns.
const THeadField kHeadFields[] = {
    {'P', 9001069, "Bizonylatszám:", "T_PTARFEJ_BIZSZAMA", THeadValue::Text},
    {'P', 9000741, "Bizonylat dátum:", "T_PTARFEJ_DATUM", THeadValue::Day},
    {'P', 9946000, "Pénztárszám:", "T_PTARFEJ_PTARSZAM", THeadValue::Text},
    {'P', 9946001, "Telephely:", "T_PTARFEJ_TELEPHELY", THeadValue::Text},
    {'P', 9946002, "Be/Ki fizető:", "KNYVCIM_NEV", THeadValue::Text},
    {'P', 9946003, "Megjegyzés:", "T_PTARFEJ_MEGJEGYZES", THeadValue::Text},
    {'P', 9946004, "Összeg:", "T_PTARFEJ_OSSZEG", THeadValue::Amount},
    {'P', 9000326, "Beérkezés:", "T_PTARFEJ_BEERKDAT", THeadValue::Day},
    {'P', 9001071, "Rögzítő ügyintéző:", "K_UGYI_NEV", THeadValue::Text},
    {'L', 9946001, "Telephely:", "T_BEFEJ_TELEPHELY", THeadValue::Text},
    {'L', 9946001, "Telephely:", "KTG_TELEPHELY", THeadValue::Text},
    {'L', 9946005, "Kiállító költséghely:", "MEGNEV1", THeadValue::Text},
    {'L', 9946006, "Költség viselő költséghely:", "MEGNEV2", THeadValue::Text},
    {'L', 9946007, "Ügylet:", "T_BEFEJ_UGYLET", THeadValue::Text},
    {'L', 9946008, "Teljesítés:", "T_BEFEJ_TELJDAT", THeadValue::Day},
    {'L', 9946009, "Kiállítás:", "T_BEFEJ_KIALLDAT", THeadValue::Day},
    {'L', 9001069, "Bizonylatszám:", "T_BEFEJ_BIZSZAMA", THeadValue::Text},
    {'L', 9946003, "Megjegyzés:", "T_BEFEJ_MEGJEGYZES1", THeadValue::Text},
    {'L', 0, "", "T_BEFEJ_MEGJEGYZES2", THeadValue::Text},
    {'L', 9000326, "Beérkezés:", "T_BEFEJ_BEERKDAT", THeadValue::Day},
    {'L', 9001071, "Rögzítő ügyintéző:", "K_UGYI_NEV", THeadValue::Text},
    {'B', 9946001, "Telephely:", "T_BANKFEJ_TELEPHELY", THeadValue::Text},
    {'B', 9946010, "Számlaszám:", "T_BANKFEJ_BSZAMLASZAM", THeadValue::Text},
    {'B', 9001069, "Bizonylatszám:", "T_BANKFEJ_BIZSZAMA", THeadValue::Text},
    {'B', 9000741, "Bizonylat dátum:", "T_BANKFEJ_DATUM", THeadValue::Day},
    {'B', 9000326, "Beérkezés:", "T_BANKFEJ_BEERKDAT", THeadValue::Day},
    {'B', 9001071, "Rögzítő ügyintéző:", "K_UGYI_NEV", THeadValue::Text},
    {'B', 9946011, "Nyitó egyenleg:", "T_BANKFEJ_NYITOEGYENLEG", THeadValue::Amount},
    {'B', 9946012, "Összes terhelés:", "T_BANKFEJ_TERHELES", THeadValue::Amount},
    {'B', 9946013, "Összes jóváírás:", "T_BANKFEJ_JOVAIRAS", THeadValue::Amount},
    {'B', 9946014, "Záró egyenleg:", "ZAROEGYENLEG", THeadValue::Amount},
    {'E', 9946001, "Telephely:", "T_EGYEBFEJ_TELEPHELY", THeadValue::Text},
    {'E', 9001069, "Bizonylatszám:", "T_EGYEBFEJ_BIZSZAMA", THeadValue::Text},
    {'E', 9000741, "Bizonylat dátum:", "T_EGYEBFEJ_DATUM", THeadValue::Day},
    {'E', 9000326, "Beérkezés:", "T_EGYEBFEJ_BEERKDAT", THeadValue::Day},
    {'E', 9001071, "Rögzítő ügyintéző:", "K_UGYI_NEV", THeadValue::Text},
    {'E', 9946003, "Megjegyzés:", "T_EGYEBFEJ_MEGJEGYZES1", THeadValue::Text},
    {'E', 0, "", "T_EGYEBFEJ_MEGJEGYZES2", THeadValue::Text},
};

// The fields of an invoice party: the partner's column and the own company's.
struct TPartyField
{
    // One row serves both boxes of the invoice page: the label is the same, and fillInvoiceParties
    // picks the partner's or the own company's column according to the side.
    int textId;
    const char *label, *partnerColumn, *ownColumn;
};
const TPartyField kPartyFields[] = {
    {9946018, "Név", "KNYVCIM_NEV", "OWN_CEGNEV"},
    {9946019, "Város", "KNYVCIM_VAROS", "OWN_VAROS"},
    {9946020, "Cím", "KNYVCIM_UTCA", "OWN_CIM"},
    {9946021, "Irányítószám", "KNYVCIM_IRSZAM", "OWN_IRSZAM"},
    {9000610, "Adószám", "KNYVCIM_ADOSZAM", "OWN_ADOSZAM"},
    {9002027, "EU adószám", "KNYVCIM_EUADOSZAM", "OWN_EUADOSZAM"},
    {9002026, "Ország", "KNYVCIM_COUNTRY", "OWN_COUNTRY"},
};
// buildPage and fillInvoiceParties loop to kPartyFieldCount and index this table with the counter.
// A row added or removed here without changing the count in the class stops the build instead of
// reading past the table.
static_assert(std::size(kPartyFields) == TfrmKontirozas::kPartyFieldCount);

// The head panel's lines of a cash, internal, bank or received miscellaneous tray head; a
// cash document starts with its direction. Empty for any other kind.
QStringList trayHeadLines(const QString &kind, TDataSet *head)
{
    QStringList lines;
    // Only "B" is read as a receipt. An outgoing document, but also an empty or unknown direction,
    // gets the heading of a cash payment.
    if (kind == QLatin1String("P"))
        lines << (PostingFieldText(head, QStringLiteral("BEKI_TIPUS")).trimmed() == QLatin1String("B")
                      ? GetLangText(9200540, QStringLiteral("Bevételi pénztárbizonylat"))
                      : GetLangText(9200541, QStringLiteral("Kiadási pénztárbizonylat")));
    for (const THeadField &f : kHeadFields) {
        if (kind != QLatin1Char(f.kind))
            continue;
        const QString column = QLatin1String(f.column);
        QString value;
        if (f.value == THeadValue::Text) {
            value = PostingFieldText(head, column).trimmed();
        } else {
            // An invalid day leaves the value empty and the label still gets its line, so the
            // panel keeps the same layout from document to document. An amount has no such case: a
            // missing value converts to 0 and is shown as zero.
            const QVariant v = PostingFieldValue(head, column);
            if (f.value == THeadValue::Amount)
                value = qiro::AmountText(v.toDouble(), 2);
            else if (const QDate day = v.toDateTime().date(); day.isValid())
                value = qiro::ShortDateText(day);
        }
        if (f.textId == 0) {
            // A second remark line continues the first.
            if (!value.isEmpty() && !lines.isEmpty())
                lines.last() += u' ' + value;
            // The continue keeps a label-less row from adding a line of its own. With a first
            // remark "abc" and a second "def" the panel shows one line ending in "abc def"; an
            // empty second remark changes nothing.
            continue;
        }
        lines << GetLangText(f.textId, QString::fromUtf8(f.label)) + u' ' + value;
    }
    return lines;
}

// A QPointer turns null by itself when the window is destroyed. The creating slot relies on that
// to know whether the window it handed out before still exists.
QPointer<TfrmKontirozas> g_postingWindow;
// The state of "Kiegyenlítések" last chosen in the session.
bool g_showLinks = false;
// These switches outlive a window, so the next document opens with the panels as they were left.
// The payments and VAT switches are first filled from the profile; the aggregate and dimension
// switches live in the session alone. ForgetPostingWindowSessionState clears them.
bool g_showVat = false;
bool g_showAggregate = false;
bool g_showDimensions = false;
// The two boxes come from the user's profile once per session.
bool g_profileRead = false;
const QString kProfileSection = QStringLiteral("ACCOUNTING");

// A server error of an action ends the action with its message; the window stays.
void guarded(const std::function<void()> &action)
{
    // Wraps the bodies of the slots. An exception skips the rest of the same action: when a delete
    // fails, the VAT refresh written after it in the same lambda does not run. Steps that must run
    // regardless are put into a guarded call of their own. Only the program's Exception type is
    // caught; anything else passes on.
    try {
        action();
    } catch (const Exception &e) {
        ShowActionError(e);
    }
}

} // namespace

// Adds the dimension columns behind whatever columns the grid already has, leaving out those the
// kind's page does not show. It takes the grid as a parameter, so it depends on no window state.
void AddPostingDimensionColumns(TZDBGrid *grid, const QString &kind)
{
    struct Col
    {
        const char *field;
        int text;
        const char *title;
        // The kinds whose page shows it; all when empty.
        const char *kinds;
    };
    // The last entry is a set of kind letters, not a name. "SPBE" shows the currency on invoice,
    // cash, bank and received miscellaneous pages but not on the internal voucher. The project
    // column appears twice with one title: the bank page reads "projekt", the other kinds named
    // there read "dim6_ugylet", so no page gets both.
    static const Col cols[] = {{"KONT_ID", 9001538, "Kontír azonosító", "SLPBE"},
                               {"ktg_nev", 1000102, "Költséghely", ""},
                               {"cikkcs_nev", 1002104, "Cikkcsoport", ""},
                               {"gkmarka_nev", 9002256, "Fő márka:", ""},
                               {"gkkiv_nev", 2002933, "Márka", ""},
                               {"VARIABLE_SYMBOL", 2002068, "Változó szimbólum", "SLPBE"},
                               {"t_gk_alvazszam", 1004068, "Alvázszám", ""},
                               {"knyvcim_nev", 1000111, "Partner", ""},
                               {"rogz_nev", 1000311, "Ügyintéző:", ""},
                               {"KONT_KONTIRDAT", 9001697, "Megadott dátum: ", ""},
                               {"iso_code", 1000106, "Devizanem", "SPBE"},
                               {"rate", 1000107, "Árfolyam", "SPBE"},
                               {"ordernumber", 1003038, "Rendelésszám", "SLPBE"},
                               {"dim6_ugylet", 1012228, "Projekt", "SPLEV"},
                               {"projekt", 1012228, "Projekt", "B"},
                               {"dim4_kont_telephely", 1003842, "Telephely", ""},
                               {"dim31_ktg_telephely", 9002258, "Ktg. telephely", "E"},
                               {"stock", 9002691, "Raktár", "E"},
                               {"t_etorzs_kulsoid", 9000028, "Azonosító", "E"}};
    for (const Col &c : cols) {
        // The first test lets an empty set through as meaning every kind. For kind "L" the set
        // "SLPBE" contains the letter and the column is added, while "SPBE" does not and the
        // column is skipped.
        if (*c.kinds && !QLatin1String(c.kinds).contains(kind))
            continue;
        TZColumn *col = grid->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetTitleCaption(GetLangText(c.text, QString::fromUtf8(c.title)));
    }
}

TfrmKontirozas::TfrmKontirozas(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKontirozas"));
    setWindowTitle(GetLangText(9001043, QStringLiteral("Kontírozás")));
    // Ensure gives null when there is no session. The pages are built all the same, but the
    // opening page, the own document page and the registration with the module are left out, and
    // ShowPosting later refuses to open.
    m_module = TdmKontirozas::Ensure();
    // One data source serves the grids of the tray kinds. init_form hands it to the grid of the
    // kind being shown and takes it away from the others, so hidden grids do not follow the
    // posting rows.
    m_postingSource = std::make_unique<TDataSource>();
    if (m_module)
        m_postingSource->SetDataSet(m_module->MemT_kont());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    for (const TKindPage &p : kKindPages)
        buildPage(QLatin1String(p.kind), p.pageText, p.pageCaption);
    // Each kind's posting grid opens in the user's default layout of that kind.
    if (Tdata_mod::Instance())
        for (const TKindPage &p : kKindPages)
            guarded([this, &p] { LoadCriteria(QLatin1String(p.kind), true); });
    if (m_module)
        buildOpeningPage();
    if (m_module) {
        m_own = new TOwnDocumentPage(m_module, m_tabs);
        m_tabs->addTab(m_own, GetLangText(9000642, QStringLiteral("Saját &vegyes tételek")));
        // The own document page has no way to close the dialog itself; it signals. A booking there
        // marks the request as booked and changed before accept, because ShowPosting reads both
        // flags after the dialog has ended.
        connect(m_own, &TOwnDocumentPage::closeRequested, this, &QDialog::reject);
        connect(m_own, &TOwnDocumentPage::booked, this, [this] {
            Booked = Changed = true;
            accept();
        });
    }
    auto *hints = new QLabel(this);
    hints->setObjectName(QStringLiteral("lblHints"));
    m_hints = hints;
    showKeyHints();
    // The profile is read once per session, and only when the shared module is there; without it
    // the flag stays clear and the next window tries again. Later windows take the values the user
    // last chose, not the stored ones.
    if (!g_profileRead) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            g_profileRead = true;
            g_showLinks = dm->ProfileReadBool(kProfileSection, QStringLiteral("SHOW_PAYMENTS"), false);
            g_showVat = dm->ProfileReadBool(kProfileSection, QStringLiteral("SHOW_VAT"), false);
        }
    }
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // The box exists only on the invoice page, so this has to come after buildPage has run for
        // S. Unlike the two panel switches, this setting is read from the profile for each window.
        guarded([&] {
            m_pages[QStringLiteral("S")].printAfterBooking->setChecked(
                dm->ProfileReadBool(kProfileSection, QStringLiteral("AUTOPRINT_BOOKING_VOUCHER"), false));
        });
    }
    cb_kiegy = new QCheckBox(GetLangText(1005846, QStringLiteral("Kiegyenlítések")), this);
    cb_kiegy->setObjectName(QStringLiteral("cb_kiegy"));
    // The state is set before toggled is connected, so building the window runs no query.
    // init_form calls the panel routines itself once a document is loaded; the other boxes below
    // follow the same order.
    cb_kiegy->setChecked(g_showLinks);
    DBG_kapcsolok = new QTreeWidget(this);
    DBG_kapcsolok->setObjectName(QStringLiteral("DBG_kapcsolok"));
    DBG_kapcsolok->setHeaderLabels({GetLangText(9820015, QStringLiteral("Kiegyenlítés dátuma")),
                                    GetLangText(9820016, QStringLiteral("1. bizonylat")),
                                    GetLangText(9820017, QStringLiteral("2. bizonylat")),
                                    GetLangText(9820007, QStringLiteral("Megjegyzés")),
                                    GetLangText(9820018, QStringLiteral("Telephely")),
                                    GetLangText(9820004, QStringLiteral("Összeg"))});
    DBG_kapcsolok->setRootIsDecorated(true);
    cb_vat = new QCheckBox(GetLangText(1011873, QStringLiteral("Áfa összesítő")), this);
    cb_vat->setObjectName(QStringLiteral("cb_vat"));
    cb_vat->setChecked(g_showVat);
    DBG_afa = new QTreeWidget(this);
    DBG_afa->setObjectName(QStringLiteral("DBG_afa"));
    DBG_afa->setRootIsDecorated(false);
    DBG_afa->setHeaderLabels(
        {GetLangText(9002709, QStringLiteral("ÁFA kód")), GetLangText(9000075, QStringLiteral("Leírás")),
         GetLangText(9000757, QStringLiteral("Adónem")), GetLangText(9820021, QStringLiteral("Kulcs")),
         GetLangText(9820022, QStringLiteral("Bizonylatszám")),
         GetLangText(9000325, QStringLiteral("Adószám")), GetLangText(1001444, QStringLiteral("EU adószám")),
         GetLangText(9001883, QStringLiteral("ÁFA dátum")),
         GetLangText(9820030, QStringLiteral("Számla dátuma")), GetLangText(9002218, QStringLiteral("Nettó")),
         GetLangText(9002217, QStringLiteral("ÁFA"))});
    // The choice is stored before the panel is read. If the query fails, the message appears but
    // the choice still holds for the next window.
    connect(cb_vat, &QCheckBox::toggled, this, [this](bool on) {
        g_showVat = on;
        guarded([this] { cb_vatClick(); });
    });
    connect(cb_kiegy, &QCheckBox::toggled, this, [this](bool on) {
        g_showLinks = on;
        guarded([this] { kiegyClick(); });
    });
    cb_ossz = new QCheckBox(GetLangText(9001062, QStringLiteral("Kontír összegző")), this);
    cb_ossz->setObjectName(QStringLiteral("cb_ossz"));
    cb_ossz->setChecked(g_showAggregate);
    connect(cb_ossz, &QCheckBox::toggled, this, [this](bool on) {
        g_showAggregate = on;
        guarded([this] { write_szlakontdisp(); });
    });
    cbDimDisp = new QCheckBox(GetLangText(9001093, QStringLiteral("Dimenzió értékek")), this);
    cbDimDisp->setObjectName(QStringLiteral("ChkSzamlaDimDisp"));
    cbDimDisp->setChecked(g_showDimensions);
    m_dimDisp = g_showDimensions;
    // Switching on shows the dimension display only for kinds PostingKindOf knows; on other pages
    // the choice is merely remembered. Switching off closes it whatever the kind. The booking
    // routine makes use of this by unticking the box while it works.
    connect(cbDimDisp, &QCheckBox::toggled, this, [this](bool on) {
        g_showDimensions = m_dimDisp = on;
        guarded([this, on] {
            if (on && PostingKindOf(DocKind))
                ShowDocumentDimensions(this, DocId, DocKind, x() + 5, y() + 5, UseTempTray);
            else if (!on)
                CloseDocumentDimensions();
        });
    });
    label_error = new QLabel(GetLangText(9002381, QStringLiteral("FIGYELEM! Hiányos nem bedolgozott bizonylat!")), this);
    label_error->setObjectName(QStringLiteral("label_error"));
    label_error->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label_error->hide();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(label_error);
    bottom->addWidget(hints, 1);
    bottom->addWidget(cbDimDisp);
    bottom->addWidget(cb_ossz);
    bottom->addWidget(cb_kiegy);
    bottom->addWidget(cb_vat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    // Each panel in a box of its own that names it, hidden with it.
    for (QTreeWidget *panel : {DBG_kapcsolok, DBG_afa}) {
        auto *box = new QGroupBox(panel == DBG_kapcsolok
                                      ? GetLangText(1012332, QStringLiteral("Aktuális bizonylat "
                                                                            "kiegyenlítési információi"))
                                      : GetLangText(9820031, QStringLiteral("VAT summary")),
                                  this);
        auto *inBox = new QVBoxLayout(box);
        inBox->setContentsMargins(2, 2, 2, 2);
        inBox->addWidget(panel);
        // The boxes start hidden whatever the check boxes say, because no document is loaded yet.
        // kiegyClick and cb_vatClick show them through showPanelBox.
        box->hide();
        layout->addWidget(box);
    }
    layout->addLayout(bottom);
    m_postingYear = KMGlobals().workingYear;
    // This walks the grids that exist, so it has to follow the building of both the tray pages and
    // the opening page.
    if (KMGetSysParamFlag(QStringLiteral("TK_2_columns")))
        applyTwoColumnLayout();
    // A default only: the stored size is applied right after, so the order matters. Where nothing
    // is stored or the read fails, 1200 by 700 stays.
    resize(1200, 700);
    // The size and place the user left the window in last time.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        guarded([&] { crm->LoadFormDimensions(this); });
    // Registration comes last, so that the module gets a window whose pages and buttons are
    // already in place when it starts to set them.
    if (m_module)
        m_module->SetPostingWindow(this);
}

TfrmKontirozas::~TfrmKontirozas()
{
    // The aggregate and dimension displays are separate windows opened for this document; they are
    // closed with it, so they do not go on showing a document that is no longer open.
    CloseAggregatedPostingItems();
    CloseDocumentDimensions();
    // The grids are child widgets and are destroyed by the base class, after the members of this
    // class, the shared data source among them. Detaching the grids first keeps them from pointing
    // at a source that is already gone.
    for (TPage &p : m_pages)
        p.postings->SetDataSource(nullptr);
    // A newer window may have registered itself in the meantime. Comparing first means that an
    // older window going away does not take the newer one from the module.
    if (m_module && m_module->PostingWindow() == this)
        m_module->SetPostingWindow(nullptr);
}

// Builds the page of one tray kind, its connections included. The differences between kinds are
// few: S gets the filing number, the two parties, the VAT date and the print box, P the
// handwritten mark, and L hides the settle button.
void TfrmKontirozas::buildPage(const QString &kind, int textId, const char *caption)
{
    // A local record of widget pointers, copied into m_pages at the end. The lambdas below
    // therefore capture the window or the kind but never this record, which is gone when they run.
    // Most of them work from DocKind, so the visible page and DocKind have to match.
    TPage p;
    p.sheet = new QWidget(m_tabs);
    p.sheet->setObjectName(QStringLiteral("TSH_") + kind);
    p.head = new QLabel(p.sheet);
    p.head->setObjectName(QStringLiteral("head_") + kind);
    p.head->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p.head->setWordWrap(true);
    p.items = new QListWidget(p.sheet);
    p.items->setObjectName(QStringLiteral("items_") + kind);
    p.postings = new TZDBGrid(p.sheet);
    p.postings->setObjectName(QStringLiteral("dbgFkv_forgalom_") + kind);
    struct Col
    {
        const char *field;
        int text;
        const char *title;
    };
    // The columns of both layouts are created at once, the single account and amount columns and
    // the debit and credit pairs. Choosing a layout later only changes visibility, which also
    // keeps the saved column layouts valid for either.
    static const Col cols[] = {{"DIM2_KONT_DATUM", 9820001, "Dátum"},
                               {"KONT_T_K", 9820002, "T/K"},
                               {"DIM1_KONT_FKV_SZAM", 9820003, "Főkönyvi szám"},
                               {"KONT_OSSZEG", 9820004, "Összeg"},
                               {"KONT_STATUS", 9820005, "Státusz"},
                               {"storno", 9820006, "Storno"},
                               {"KONT_MEGJEGYZES", 9820007, "Megjegyzés"},
                               {"jogc_nev", 9820008, "Jogcím"},
                               {"DIM1_KONT_FKV_SZAM_T", 9000202, "Tartozik"},
                               {"DIM1_KONT_FKV_SZAM_K", 9633010, "Követel"},
                               {"t_osszeg", 9000202, "Tartozik"},
                               {"k_osszeg", 9633010, "Követel"}};
    for (const Col &c : cols) {
        TZColumn *col = p.postings->AddColumn();
        const QLatin1String field(c.field);
        col->SetFieldName(field);
        col->SetTitleCaption(GetLangText(c.text, QString::fromUtf8(c.title)));
        if (field == QLatin1String("KONT_OSSZEG") || field == QLatin1String("t_osszeg") ||
            field == QLatin1String("k_osszeg"))
            col->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        // The two-column layout's columns show only when it is chosen.
        if (field.startsWith(QLatin1String("DIM1_KONT_FKV_SZAM_")) || field == QLatin1String("t_osszeg") ||
            field == QLatin1String("k_osszeg"))
            col->SetVisible(false);
    }
    AddPostingDimensionColumns(p.postings, kind);
    p.footer = new QLabel(p.sheet);
    p.footer->setObjectName(QStringLiteral("footer_") + kind);
    p.footer->setAlignment(Qt::AlignRight);
    // Hidden is also the switch: updateFooter does no summing while the footer is hidden, and
    // applyTwoColumnLayout is what shows it.
    p.footer->hide();
    p.newItem = makeButton(p.sheet, QStringLiteral("bbtnUjTetel_") + kind, 9001055, "Ú&j tétel");
    p.remove = makeButton(p.sheet, QStringLiteral("bbtnTorles_") + kind, 9000444, "&Törlés");
    p.modify = makeButton(p.sheet, QStringLiteral("bbtnModosit_") + kind, 9001056, "&Módosít");
    p.reverse = makeButton(p.sheet, QStringLiteral("bbtnStornoz_") + kind, 9001057, "&Stornóz");
    p.book = makeButton(p.sheet, QStringLiteral("bbtnKonyvel_") + kind, 9001058, "&Könyvel");
    p.cancel = makeButton(p.sheet, QStringLiteral("bbtnMegsem_") + kind, 9001059, "Mé&gse");
    p.prePost = makeButton(p.sheet, QStringLiteral("bbtnElokont_") + kind, 9001061, "&Elő könyv.");
    p.settle = makeButton(p.sheet, QStringLiteral("bt_kiegy_") + kind, 1005070, "Kiegyenlít");
    // The settle button stays out of sight on internal vouchers; kiegyClick has no key for that
    // kind either.
    p.settle->setVisible(kind != QLatin1String("L"));
    p.print = makeButton(p.sheet, QStringLiteral("bt_kontnyomtat_") + kind, 9002109, "Kont. nyomtat");
    p.saveCriteria = makeButton(p.sheet, QStringLiteral("felt_ment_") + kind, 1002285, "Feltétel mentése");
    p.loadCriteria = makeButton(p.sheet, QStringLiteral("bt_feltetel_") + kind, 9002724, "Feltétel betöltés");
    // Other pages keep a null pointer here, which is why the booking and printing routines test it
    // before asking whether it is ticked.
    if (kind == QLatin1String("S")) {
        p.printAfterBooking = new QCheckBox(GetLangText(1003529, QStringLiteral("Felírás után nyomtat")), p.sheet);
        p.printAfterBooking->setObjectName(QStringLiteral("cbAutoPrint_S"));
    }
    p.showReversed = new QCheckBox(GetLangText(9001060, QStringLiteral("Stornók látszanak")), p.sheet);
    p.showReversed->setObjectName(QStringLiteral("cbStorno_") + kind);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{p.newItem, p.remove, p.modify, p.reverse, p.book,
                                                       p.cancel, p.showReversed, p.prePost, p.settle})
        buttons->addWidget(w);
    buttons->addStretch(1);
    // The print and the saved layouts under the actions, so that the page fits a small screen.
    auto *moreButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{p.print, p.saveCriteria, p.loadCriteria})
        moreButtons->addWidget(w);
    if (p.printAfterBooking)
        moreButtons->addWidget(p.printAfterBooking);
    moreButtons->addStretch(1);
    auto *l = new QVBoxLayout(p.sheet);
    if (kind == QLatin1String("S")) {
        p.dbekonyvIktatoszam = new QLineEdit(p.sheet);
        p.dbekonyvIktatoszam->setObjectName(QStringLiteral("dbekonyvIktatoszam"));
        p.dbekonyvIktatoszam->setMaxLength(30);
        p.dbekonyvIktatoszam->setMaximumWidth(200);
        auto *headRow = new QHBoxLayout;
        headRow->addWidget(p.head, 1);
        headRow->addWidget(new QLabel(GetLangText(9633012, QStringLiteral("Könyvelési iktatószám")), p.sheet));
        headRow->addWidget(p.dbekonyvIktatoszam);
        // editingFinished comes on Enter and on losing the focus, so it can arrive without an edit
        // or twice for one. The handler compares the text with the last stored number and writes
        // nothing when they are equal.
        connect(p.dbekonyvIktatoszam, &QLineEdit::editingFinished, this,
                [this] { guarded([this] { dbekonyvIktatoszamExit(); }); });
        l->addLayout(headRow);
        // The invoice's two parties, the partner and the own company, by its direction.
        auto *parties = new QHBoxLayout;
        for (int side = 0; side < 2; ++side) {
            auto *box = new QGroupBox(side == 0 ? GetLangText(9946016, QStringLiteral("Szállító"))
                                                : GetLangText(9946017, QStringLiteral("Vevő")),
                                      p.sheet);
            box->setObjectName(side == 0 ? QStringLiteral("gbSzallito") : QStringLiteral("gbVevo"));
            auto *form = new QFormLayout(box);
            for (int i = 0; i < kPartyFieldCount; ++i) {
                auto *edit = new QLineEdit(box);
                edit->setObjectName(QStringLiteral("party_%1_%2").arg(side).arg(i));
                edit->setReadOnly(true);
                form->addRow(GetLangText(kPartyFields[i].textId, QString::fromUtf8(kPartyFields[i].label)),
                             edit);
                p.party[side][i] = edit;
            }
            parties->addWidget(box, 1);
        }
        // The field exists only on the invoice page, and init_form uses its presence as the sign
        // that the parties and the VAT date have to be filled.
        p.vatDate = new QLineEdit(p.sheet);
        p.vatDate->setObjectName(QStringLiteral("dbeAfaDatum"));
        p.vatDate->setReadOnly(true);
        p.vatDate->setMaximumWidth(120);
        auto *vatRow = new QFormLayout;
        vatRow->addRow(GetLangText(9001883, QStringLiteral("ÁFA dátum")), p.vatDate);
        parties->addLayout(vatRow);
        l->addLayout(parties);
    } else if (kind == QLatin1String("P")) {
        // Whether the cash document was written by hand; the program sets it.
        p.manualDocument = new QCheckBox(GetLangText(9946015, QStringLiteral("Kézi bizonylat")), p.sheet);
        p.manualDocument->setObjectName(QStringLiteral("chkKeziBizonylat_P"));
        p.manualDocument->setEnabled(false);
        auto *headRow = new QHBoxLayout;
        headRow->addWidget(p.head, 1);
        headRow->addWidget(p.manualDocument);
        l->addLayout(headRow);
    } else {
        l->addWidget(p.head);
    }
    l->addWidget(p.items, 2);
    l->addLayout(buttons);
    l->addLayout(moreButtons);
    l->addWidget(p.postings, 3);
    l->addWidget(p.footer);
    m_tabs->addTab(p.sheet, GetLangText(textId, QString::fromUtf8(caption)));
    connect(p.newItem, &QPushButton::clicked, this, [this] { guarded([this] { bbtnUjTetelClick(); }); });
    connect(p.modify, &QPushButton::clicked, this, [this] { guarded([this] { bbtnModositClick(); }); });
    connect(p.postings, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { bbtnModositClick(); }); });
    connect(p.remove, &QPushButton::clicked, this, [this] {
        // bbtnTorles_Click does not ask for the posting right itself, so its callers do: this
        // button and the Delete key of the grid. A new caller must do the same; the reverse button
        // below follows the same rule.
        if (!ReadOnly && checkRight())
            guarded([this] {
                bbtnTorles_Click();
                vatAfterChange();
            });
    });
    connect(p.reverse, &QPushButton::clicked, this, [this] {
        if (!ReadOnly && checkRight())
            guarded([this] { bbtnStornoz_Click(); });
    });
    connect(p.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(p.settle, &QPushButton::clicked, this, [this] {
        // After settling, the links panel is read again so that it shows the new state of the
        // links. If the procedure fails, the panel is left as it was.
        if (!ReadOnly && checkRight())
            guarded([this] {
                kiegyenlit();
                kiegyClick();
            });
    });
    connect(p.book, &QPushButton::clicked, this, [this] { guarded([this] { bbtnKonyvel_szlaClick(); }); });
    connect(p.saveCriteria, &QPushButton::clicked, this,
            [this, kind] { guarded([this, kind] { SaveCriteria(kind); }); });
    connect(p.loadCriteria, &QPushButton::clicked, this,
            [this, kind] { guarded([this, kind] { LoadCriteria(kind); }); });
    connect(p.prePost, &QPushButton::clicked, this, [this] { guarded([this] { bbtnElokontszlaClick(); }); });
    connect(p.print, &QPushButton::clicked, this, [this] { guarded([this] { printPostingList(); }); });
    connect(p.showReversed, &QCheckBox::toggled, this,
            [this](bool on) { guarded([this, on] { cbStornoClick(on); }); });
    // The signal also comes when fillItems clears the list and selects a row again. itemClicked
    // ignores those calls by looking at m_filling, otherwise each refill would move the item table
    // and run the links query.
    connect(p.items, &QListWidget::currentRowChanged, this, [this](int row) { itemClicked(row); });
    // The keyboard shortcuts and the highlight rule live in eventFilter, so both the grid and the
    // list must have the filter. The pre-post button depends on it as well, since it sends a key
    // event to the list.
    p.postings->installEventFilter(this);
    p.items->installEventFilter(this);
    // The grid asks for the colour row by row when it paints, so a change of the current item
    // needs just a repaint of the viewport, not a reload.
    p.postings->RowColor = [this](int row) { return postingRowColour(row); };
    // Stored after the widgets are made and connected. The record holds plain pointers; the
    // widgets themselves belong to their sheet.
    m_pages.insert(kind, p);
}

// Handles the shortcuts of the opening grid, the posting grid and the item list. Returning true
// consumes the key, so the grid or list does not act on it a second time; whatever is not handled
// goes to QDialog. The same key can mean different things by widget: Delete in the list removes a
// tray item, in the grid a posting row.
bool TfrmKontirozas::eventFilter(QObject *watched, QEvent *event)
{
    // Working in the posting grid of L or E shows its own cursor without the highlight.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        (DocKind == QLatin1String("L") || DocKind == QLatin1String("E"))) {
        if (const TPage *p = Page(DocKind); p && watched == p->postings) {
            // Focus entering the posting grid clears the flag and focus leaving it sets it, for
            // internal vouchers and received miscellaneous documents alone. postingRowColour reads
            // the flag, so the repaint that follows is what makes the highlight vanish or return.
            // The event is not consumed here.
            HighlightTrayItem = event->type() == QEvent::FocusOut;
            p->postings->viewport()->update();
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The opening grid is tested first because DocKind is N there, Page finds nothing for it, and
    // the branch below would pass its keys on unhandled.
    if (watched == m_opening.DBGrid_nyit) {
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Insert)
            guarded([this] { bt_ujClick(); });
        else if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            guarded([this] { bu_modClick(); });
        else if (ctrl && key->key() == Qt::Key_K)
            guarded([this] { bbtnKonyvel_szlaClick(); });
        else if (key->key() == Qt::Key_Delete)
            // Opening postings are deleted and reversed with the buttons only.
            AppMessageDlg(GetLangText(9001671, QStringLiteral("A tétel nem törölhető és nem stornózható!")), mtWarning,
                          mbOK);
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    const TPage *p = Page(DocKind);
    // A key is taken only from the grid or the list of the page being shown; keys of other watched
    // widgets go the usual way.
    if (!p || (watched != p->postings && watched != p->items))
        return QDialog::eventFilter(watched, event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const int k = key->key();
    if (k == Qt::Key_Insert) {
        guarded([this] { bbtnUjTetelClick(); });
        return true;
    }
    if (ctrl && k == Qt::Key_K) {
        guarded([this] { bbtnKonyvel_szlaClick(); });
        return true;
    }
    // Ctrl+U works in the item list but not in the posting grid, since the proposal is made for
    // the item selected in the list. bbtnElokontszlaClick arrives here too.
    if (ctrl && k == Qt::Key_U && watched == p->items) {
        guarded([this] { prePostCurrentItem(); });
        return true;
    }
    if (watched == p->items && k == Qt::Key_Delete) {
        // Two guarded calls instead of one: if the deletion fails with a message, the aggregate
        // display is still brought up to date. The title change below is built the same way.
        guarded([this] { deleteTrayItem(); });
        guarded([this] { write_szlakontdisp(); });
        return true;
    }
    if (watched == p->items && ctrl && k == Qt::Key_J) {
        guarded([this] { changeItemTitle(); });
        guarded([this] { write_szlakontdisp(); });
        return true;
    }
    // From here on only keys of the posting grid are left: Ctrl+Enter opens the row and Delete
    // deletes or reverses it.
    if (watched != p->postings)
        return QDialog::eventFilter(watched, event);
    if (ctrl && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        guarded([this] { bbtnModositClick(); });
        return true;
    }
    if (k == Qt::Key_Delete) {
        guarded([this] { postingDeleteKey(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Delete in the posting grid: an unbooked row is deleted, a booked unmarked one reversed.
void TfrmKontirozas::postingDeleteKey()
{
    TZMemTable *kont = m_module->MemT_kont();
    // The checks run before the status is read, because an empty or closed table has no current
    // row. checkRight stands last, so a read-only window does not bother the user about rights.
    if (ReadOnly || !kont->Active() || kont->IsEmpty() || !checkRight())
        return;
    const QString status = PostingFieldText(kont, QStringLiteral("KONT_STATUS")).trimmed();
    // The column that marks a row as tied to a reversal is chosen by kind: received miscellaneous
    // documents are judged by KIT_JAVIT, the others by KI_JAVIT.
    const QString mark = PostingFieldText(kont, DocKind == QLatin1String("E") ? QStringLiteral("KIT_JAVIT")
                                                                               : QStringLiteral("KI_JAVIT"));
    // Status "N" leads to deletion, "K" without a mark to reversal. A "K" row that carries a mark,
    // or a row of another status, gets the message and stays untouched.
    if (status == QLatin1String("N")) {
        bbtnTorles_Click();
        vatAfterChange();
    } else if (status == QLatin1String("K") && mark.isEmpty())
        bbtnStornoz_Click();
    else
        AppMessageDlg(GetLangText(9001671, QStringLiteral("A tétel nem törölhető és nem stornózható!")), mtWarning,
                      mbOK);
}

const TfrmKontirozas::TPage *TfrmKontirozas::Page(const QString &kind) const
{
    // A const lookup, so asking for a kind without a page returns null and adds nothing. Writing
    // m_pages[kind] on such a kind would insert an empty page that later loops over m_pages would
    // trip over.
    auto it = m_pages.constFind(kind);
    return it == m_pages.constEnd() ? nullptr : &it.value();
}

bool TfrmKontirozas::checkRight() const
{
    return HasRight(kPostingRight, true);
}

// Leaves one tab visible and enabled and hides the rest. The match is made by sheet pointer, not
// by index, because the opening and own document tabs exist only when there is a module. For a
// kind without a sheet no tab would match and all would be hidden, so ShowPosting sorts such kinds
// out first.
void TfrmKontirozas::show_kind_page(const QString &kind)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *sheet = kind == QLatin1String("V")   ? static_cast<QWidget *>(m_own)
                         : kind == QLatin1String("N") ? m_opening.sheet
                                                      : m_pages.value(kind).sheet;
        const bool own = sheet == m_tabs->widget(i);
        m_tabs->setTabVisible(i, own);
        m_tabs->setTabEnabled(i, own);
        if (own)
            m_tabs->setCurrentIndex(i);
    }
}

// Copies the request into the window, loads the document and runs the dialog. False means that the
// window was not shown: an unknown kind, no module, or a refused proposal with nothing to post.
// True says that it was shown, not that anything was booked; for that the caller reads
// request.booked and request.changed.
bool TfrmKontirozas::ShowPosting(TPostingWindowRequest &request)
{
    // Normalised because the kind is later compared letter by letter with the tables; " s" and "S"
    // open the same page.
    DocKind = request.kind.trimmed().toUpper();
    DocId = request.key;
    UseTempTray = request.temp;
    ReadOnly = request.readOnly;
    TrayItemId = request.trayItem;
    // A blank equals no real kind or direction, so the first title choice for this document does
    // read its list, even if a list of an earlier document is still open.
    TitleQueryKind = TitleQueryInOut = QStringLiteral(" ");
    OpenedAsCopy = request.openedAsCopy;
    Changed = false;
    Booked = false;
    const TKindPage *k = kindPage(DocKind);
    const bool pageOfItsOwn =
        (DocKind == QLatin1String("V") && m_own) || (DocKind == QLatin1String("N") && m_opening.sheet);
    // V and N pass only when their page was built. Everything below uses the module without
    // testing it, so a missing module has to end here.
    if ((!k && !pageOfItsOwn) || !m_module) {
        AppMessageDlg(FormatB(GetLangText(9200469, QStringLiteral("Hibás bizonylattipus:-%s-")), {DocKind}), mtError,
                      mbOK);
        return false;
    }
    init_form();
    // A document the server refused to propose lines for, with none of its own, has
    // nothing to post or book: the refusal said why, and no empty window follows it.
    TZMemTable *kont = m_module->MemT_kont();
    // m_proposalRefused is set inside init_form, when the automatic proposal runs. The document is
    // still shown if it has posting rows of its own, because those can be worked on without a
    // proposal. The flags are written to the request, as the normal end of the method is not
    // reached.
    if (m_proposalRefused && PostingKindOf(DocKind) && (!kont->Active() || kont->IsEmpty())) {
        request.changed = request.booked = false;
        return false;
    }
    // Blocks until done lets the dialog close. Changed and Booked are set by the actions
    // meanwhile, so they are copied to the request after this line.
    exec();
    // The own document page keeps its own change flag; it is merged in here, so a change made
    // there is reported even if nothing was booked.
    if (DocKind == QLatin1String("V") && m_own)
        Changed = Changed || m_own->Changed;
    request.changed = Changed;
    request.booked = Booked;
    return true;
}

bool TfrmKontirozas::show_posting(const QString &kind, const QString &documentId, bool flag)
{
    TPostingWindowRequest r;
    r.kind = kind;
    r.key = documentId;
    r.readOnly = flag;
    // This short form has no parameter for the temporary tables, so it keeps whichever set the
    // window used last.
    r.temp = UseTempTray;
    return ShowPosting(r);
}

// Loads the document named by DocKind and DocId into its page. Own documents and opening entries
// branch off early to their own pages. For tray kinds the order counts: the module's tables first,
// then the head, the item list, the buttons, the automatic proposal, and the side panels last,
// since the proposal can change what they show.
void TfrmKontirozas::init_form()
{
    showKeyHints();
    // Cleared before loading because prePostCurrentItem may set it during this very call, and
    // ShowPosting reads it right afterwards.
    m_proposalRefused = false;
    DocDateClosed = false;
    if (DocKind == QLatin1String("V") && m_own) {
        show_kind_page(DocKind);
        setWindowTitle(GetLangText(9200545, QStringLiteral("Saját vegyes tételek kontírozása")));
        m_own->DocId = DocId;
        m_own->ReadOnly = ReadOnly;
        m_own->OpenedAsCopy = OpenedAsCopy;
        m_own->init_form();
        return;
    }
    label_error->hide();
    if (DocKind == QLatin1String("N") && m_opening.sheet) {
        show_kind_page(DocKind);
        setWindowTitle(GetLangText(9200546, QStringLiteral("Nyitó feladások kontírozás")));
        // For opening entries the document id is a year. An empty one means the current working
        // year.
        m_opening.ev->setText(DocId.trimmed().isEmpty() ? QString::number(KMGlobals().workingYear) : DocId.trimmed());
        m_opening.bt_uj->setEnabled(!ReadOnly);
        evExit();
        return;
    }
    const TKindPage *k = kindPage(DocKind);
    if (!k)
        return;
    show_kind_page(DocKind);
    setWindowTitle(GetLangText(k->captionText, QString::fromUtf8(k->caption)));
    const TPage &p = m_pages[DocKind];
    p.newItem->setEnabled(!ReadOnly);
    // A view-only window's writing buttons stay greyed whatever its lines allow.
    if (ReadOnly) {
        for (QPushButton *b : {p.prePost, p.remove, p.reverse, p.book, p.settle}) {
            if (b)
                b->setEnabled(false);
        }
    }
    // The shared source lets go of the posting table while it is emptied and refilled, so the grid
    // does not follow the single steps. It is attached again after the last reload.
    m_postingSource->SetDataSet(nullptr);
    // pminden chooses whether reversed rows are listed. Anything but "Y", an empty ShowReversed
    // included, is sent as "N", so the parameter has a definite value before the query opens.
    SetPostingQueryParam(*m_module->PostingsQuery(DocKind), QStringLiteral("pminden"),
                         ShowReversed == QLatin1String("Y") ? ShowReversed : QStringLiteral("N"));
    m_module->OpenDocument(DocKind, DocId, UseTempTray);
    if (ShowReversed == QLatin1String("Y")) {
        SetPostingQueryParam(*m_module->PostingsQuery(DocKind), QStringLiteral("pminden"), ShowReversed);
        m_module->refresh_memfile(false, true, 0, DocKind, QString());
    }
    m_postingSource->SetDataSet(m_module->MemT_kont());
    // Exactly the grid of the shown page is attached; the others are set to null, which also
    // releases a grid that an earlier document used.
    for (TPage &page : m_pages)
        page.postings->SetDataSource(page.sheet == p.sheet ? m_postingSource.get() : nullptr);
    showReversalColumn(p);
    TDataSet *head = m_module->HeadQuery(DocKind);
    const TPostingKind *pk = PostingKindOf(DocKind);
    const QDateTime date = PostingFieldValue(head, QLatin1String(k->dateColumn)).toDateTime();
    // A received miscellaneous document is never taken as closed as a whole.
    DocDateClosed = DocKind != QLatin1String("E") && date.isValid() && !chk_closedate(false, date);
    QStringList lines = trayHeadLines(DocKind, head);
    if (p.manualDocument)
        p.manualDocument->setChecked(
            !PostingFieldText(head, QStringLiteral("KEZI_BIZONYLAT")).trimmed().isEmpty());
    // This is the invoice's way, as kHeadFields has no rows for S. Number and date get a line in
    // any case; partner and clerk are left out when empty.
    if (lines.isEmpty()) {
        lines << GetLangText(9820009, QStringLiteral("Bizonylatszám: %1"))
                     .arg(PostingFieldText(head, QLatin1String(pk->numberColumn)));
        lines << GetLangText(9820010, QStringLiteral("Dátum: %1"))
                     .arg(date.date().toString(QStringLiteral("yyyy.MM.dd.")));
        const QString partner = PostingFieldText(head, QStringLiteral("knyvcim_nev"));
        if (!partner.isEmpty())
            lines << GetLangText(9820011, QStringLiteral("Partner: %1")).arg(partner);
        const QString clerk = PostingFieldText(head, QStringLiteral("k_ugyi_nev"));
        if (!clerk.isEmpty())
            lines << GetLangText(9820012, QStringLiteral("Ügyintéző: %1")).arg(clerk);
    }
    p.head->setText(lines.join(QStringLiteral("   ")));
    if (p.vatDate) {
        fillInvoiceParties(p, head);
        if (UseTempTray)
            warnReceivedInvoiceDates(head);
    }
    if (p.dbekonyvIktatoszam) {
        // Remembered before the field is filled, since dbekonyvIktatoszamExit compares the field
        // with this value to tell an edit from a mere visit.
        BookFilingNo = PostingFieldText(head, QStringLiteral("KONYV_IKTAT_NO"));
        p.dbekonyvIktatoszam->setText(BookFilingNo);
    }
    if (date.isValid())
        m_postingYear = date.date().year();
    // The list reads the item table the module has just filled, and the selected row decides which
    // item an automatic proposal below is made for. It must therefore come before
    // checkReceivedDocument and prePostCurrentItem.
    fillItems();
    m_module->UpdatePostingButtons(DocKind);
    // A print that would not run is not offered.
    p.print->setEnabled(postingListPrints());
    setWarningLabel();
    // A document from the temporary tray is checked by the server and then gets its proposal. One
    // from the live tray gets a proposal only if the window may write, it has no posting rows yet
    // and the user holds the posting right; otherwise opening it changes nothing.
    if (UseTempTray)
        checkReceivedDocument();
    else if (!ReadOnly && PostingKindOf(DocKind) && m_module->MemT_kont()->IsEmpty() && HasRight(kPostingRight, false))
        // A document taken over without any posting row yet (a bank statement the batch
        // took over before) comes with the server's proposal, as a received one does.
        prePostCurrentItem();
    // The panels are read after the proposal, so that they already include rows it has added. Each
    // returns at once when its box is not ticked.
    kiegyClick();
    cb_vatClick();
    write_szlakontdisp();
}

void TfrmKontirozas::showKeyHints()
{
    // The keys named there all write (the language file names the first two "Ins: új" and
    // "Del: törlés"): a window opened only to be looked at names none.
    if (ReadOnly) {
        // The constructor also calls this method, before a request is known; init_form calls it
        // again once ReadOnly is set, so a view-only window ends up with an empty line.
        m_hints->clear();
        return;
    }
    m_hints->setText(QStringList{GetLangText(9001348, QStringLiteral("Felvitel<INS>,")),
                                 GetLangText(9001357, QStringLiteral("Módosítás<CTRL-ENTER>,")),
                                 GetLangText(9002462, QStringLiteral("Törlés, Stornózás<DEL>,")),
                                 GetLangText(9002829, QStringLiteral("Jogcím<CTRL+J>")),
                                 GetLangText(9200483, QStringLiteral("Könyvelés<CTRL+K>"))}
                         .join(QLatin1Char(' ')));
}

// Swaps the side, account and amount columns for one column per side. The opening grid changes
// only its account columns and keeps its amounts. Field names are compared without regard to case,
// and columns named in neither list keep their visibility.
void TfrmKontirozas::applyTwoColumnLayout()
{
    auto show = [](TZDBGrid *grid, const QStringList &hidden, const QStringList &shown) {
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            TZColumn *c = grid->Columns(i);
            if (hidden.contains(c->FieldName(), Qt::CaseInsensitive))
                c->SetVisible(false);
            else if (shown.contains(c->FieldName(), Qt::CaseInsensitive))
                c->SetVisible(true);
        }
    };
    const QStringList accounts{QStringLiteral("DIM1_KONT_FKV_SZAM_T"), QStringLiteral("DIM1_KONT_FKV_SZAM_K")};
    for (TPage &p : m_pages) {
        show(p.postings, {QStringLiteral("KONT_T_K"), QStringLiteral("DIM1_KONT_FKV_SZAM"), QStringLiteral("KONT_OSSZEG")},
             accounts + QStringList{QStringLiteral("t_osszeg"), QStringLiteral("k_osszeg")});
        p.footer->show();
    }
    if (m_opening.DBGrid_nyit)
        show(m_opening.DBGrid_nyit, {QStringLiteral("KONT_T_K"), QStringLiteral("DIM1_KONT_FKV_SZAM")}, accounts);
}

// Sums the debit and credit columns of the loaded posting rows for the two-column layout. It runs
// at the end of fillItems, so the sums follow each reload; an empty or closed table gives two
// zeros.
void TfrmKontirozas::updateFooter()
{
    // contains is asked first because indexing m_pages with N or V would create an empty page.
    TPage *p = m_pages.contains(DocKind) ? &m_pages[DocKind] : nullptr;
    TZMemTable *kont = m_module ? m_module->MemT_kont() : nullptr;
    if (!p || p->footer->isHidden() || !kont)
        return;
    double debit = 0, credit = 0;
    if (kont->Active() && !kont->IsEmpty()) {
        const TBookmark mark = kont->GetBookmark();
        // The walk moves the cursor of the table the grid and the module share. The bookmark
        // brings it back, DisableControls keeps the grid still, and the guard tells the module
        // that this movement is not the user's. The old guard value is restored rather than
        // cleared, so the walk can run inside another guarded one.
        const bool guard = m_module->postingGuard;
        m_module->postingGuard = true;
        kont->DisableControls();
        for (kont->First(); !kont->Eof(); kont->Next()) {
            debit += PostingFieldValue(kont, QStringLiteral("t_osszeg")).toDouble();
            credit += PostingFieldValue(kont, QStringLiteral("k_osszeg")).toDouble();
        }
        kont->GotoBookmark(mark);
        kont->EnableControls();
        m_module->postingGuard = guard;
    }
    p->footer->setText(DebitCreditSumsText(debit, credit));
}

// Tints the posting rows that belong to the current tray item, compared by the kind's item key. An
// invalid colour means no tint.
QColor TfrmKontirozas::postingRowColour(int row) const
{
    const TPostingKind *pk = PostingKindOf(DocKind);
    TZMemTable *kont = m_module ? m_module->MemT_kont() : nullptr;
    TZMemTable *items = m_module ? m_module->MemT_items() : nullptr;
    if (!pk || !kont || !kont->Active() || !items || !items->Active())
        return QColor();
    // Internal vouchers and received miscellaneous documents lose the tint while the posting grid
    // has the focus; eventFilter and itemClicked steer the flag.
    if ((DocKind == QLatin1String("L") || DocKind == QLatin1String("E")) && !HighlightTrayItem)
        return QColor();
    const TField *key = kont->FindField(QLatin1String(pk->itemKey));
    if (!key)
        return QColor();
    const QString current = PostingFieldText(items, QLatin1String(pk->itemKey));
    // An empty current key is excluded, otherwise rows without an item would all match it and be
    // tinted. The value is read by row number, so painting does not move the table's cursor.
    return !current.isEmpty() && kont->ValueAt(row, key).toString() == current ? QColor(179, 179, 255) : QColor();
}

QColor TfrmKontirozas::openingRowColour(int row) const
{
    // The query belongs to the opening page and may not exist or be open yet when the grid paints;
    // then no colour is given. The same holds when one of the three columns is missing.
    TZRpcClientDBQuery *q = m_qFkvNyito.get();
    if (!q || !q->Active())
        return QColor();
    const TField *amount = q->FindField(QStringLiteral("KONT_OSSZEG"));
    const TField *counter = q->FindField(QStringLiteral("KONT_O"));
    const TField *status = q->FindField(QStringLiteral("KONT_STATUS"));
    if (!amount || !counter || !status)
        return QColor();
    // A pair whose amounts differ before one not yet booked.
    if (std::abs(q->ValueAt(row, amount).toDouble() - q->ValueAt(row, counter).toDouble()) > 0.0001)
        return QColor(255, 80, 80);
    // Reached only when the two amounts agree within 0.0001. A pair of 100 and 99.99 is already
    // strong red above, whatever its status; 100 and 100 with status "N" gets this paler red, and
    // a pair that agrees and has another status stays plain.
    if (q->ValueAt(row, status).toString().trimmed() == QLatin1String("N"))
        return QColor(235, 150, 150);
    return QColor();
}

bool TfrmKontirozas::setWarningLabel()
{
    // Kinds without a posting kind have no head query, so the label is hidden for them rather than
    // left as the last document set it.
    const TPostingKind *pk = PostingKindOf(DocKind);
    TDataSet *head = pk ? m_module->HeadQuery(DocKind) : nullptr;
    // The invoice page warns only in the temporary tray.
    const bool shown = head && (DocKind != QLatin1String("S") || UseTempTray) &&
                       PostingFieldText(head, QStringLiteral("t_biz_all_azonosito")).trimmed() == QLatin1String("H");
    label_error->setVisible(shown);
    // The answer saves checkReceivedDocument a second reading of the head: it builds its message
    // only when the label is shown.
    return shown;
}

// An incoming invoice ("B") names its partner as the supplier and the own company of its
// site as the customer, an outgoing one ("K") the other way round; any other direction
// leaves both empty after saying so.
void TfrmKontirozas::fillInvoiceParties(const TPage &p, TDataSet *head)
{
    const QString direction = PostingFieldText(head, QStringLiteral("BEKI_TIPUS")).trimmed();
    const bool incoming = direction == QLatin1String("B"), outgoing = direction == QLatin1String("K");
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the supplier.
        const bool partner = side == 0 ? incoming : outgoing;
        // Both boxes are written on each load, with empty texts when the direction is neither "B"
        // nor "K", so no names of a previous invoice remain.
        for (int i = 0; i < kPartyFieldCount; ++i)
            p.party[side][i]->setText(
                incoming || outgoing
                    ? PostingFieldText(head, QLatin1String(partner ? kPartyFields[i].partnerColumn
                                                                   : kPartyFields[i].ownColumn))
                          .trimmed()
                    : QString());
    }
    const QDate vatDay = PostingFieldValue(head, QStringLiteral("T_SZLAFEJ_AFADAT")).toDateTime().date();
    p.vatDate->setText(vatDay.isValid() ? qiro::ShortDateText(vatDay) : QString());
    // The message is held back when the head has no row, since an empty direction then says
    // nothing about the invoice.
    if (!incoming && !outgoing && head && head->Active() && !head->IsEmpty())
        AppMessageDlg(GetLangText(9002452, QStringLiteral("A számla iránya ismeretlen!")) + u' ' + direction,
                      mtWarning, mbOK);
}

// A received invoice whose fulfilment date was changed on its way, or whose VAT date falls
// in a closed VAT period, is said once on loading; loading goes on.
void TfrmKontirozas::warnReceivedInvoiceDates(TDataSet *head)
{
    if (!head || !head->Active() || head->IsEmpty())
        return;
    const QDate fulfilled = PostingFieldValue(head, QStringLiteral("T_SZLAFEJ_TELJDAT")).toDateTime().date();
    const QDate received = PostingFieldValue(head, QStringLiteral("ERK_TELJ_DAT")).toDateTime().date();
    // An invoice without a received date is not compared, so a missing value raises no message. A
    // valid received date with an empty fulfilment date does count as different.
    if (received.isValid() && received != fulfilled)
        AppMessageDlg(
            GetLangText(9001991,
                        QStringLiteral("A teljesítés dátuma eltér az érkezett teljesítés dátumától")) +
                QStringLiteral(" :") + qiro::ShortDateText(fulfilled) + QStringLiteral(" <> ") +
                qiro::ShortDateText(received),
            mtWarning, mbOK);
    const QDate vatDay = PostingFieldValue(head, QStringLiteral("T_SZLAFEJ_AFADAT")).toDateTime().date();
    // The VAT day is used when there is one, else the fulfilment day. Midnight of that day is
    // compared with the close date, and only a strictly earlier moment warns. Without a valid
    // close date, or without either day, nothing is said.
    const QDateTime vat = (vatDay.isValid() ? vatDay : fulfilled).startOfDay();
    TKMDataModule *km = TKMDataModule::Instance();
    if (km && km->CloseDate(5).isValid() && vat.date().isValid() && vat < km->CloseDate(5))
        AppMessageDlg(
            GetLangText(9001884, QStringLiteral("A bizonylat zárt időszakba esik, nem törölhető!")) + u'\n' +
                GetLangText(9001886, QStringLiteral("Az ÁFA dátum lezárt ÁFA időszakba esik!")),
            mtWarning, mbOK);
}

void TfrmKontirozas::checkReceivedDocument()
{
    // The check's failure leaves the document as it was loaded.
    try {
        // Runs the server's check of a document from the temporary tray, shows what is missing and
        // then asks for the proposal. It is called at the end of loading, so the item list already
        // has its selected row.
        TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("all_bedolg_ellenor"));
        auto in = [sp](const QString &name, const QVariant &value) {
            sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
        };
        in(QStringLiteral("ptype"), DocKind);
        in(QStringLiteral("pid"), DocId);
        in(QStringLiteral("pfej"), QStringLiteral("F"));
        sp->ExecProc();
        const QString code = sp->ParamByName(QStringLiteral("wkod")).value.toString();
        const int error = sp->ParamByName(QStringLiteral("wERROR")).value.toInt();
        TZRpcClientDBQuery *head = m_module->HeadQuery(DocKind);
        // The head was read before the check ran. It is closed and opened again so that
        // setWarningLabel judges the state the procedure left behind, not the one from loading.
        head->Close();
        head->Open();
        if (setWarningLabel()) {
            // A bank statement is named by account and number, for example "123/7"; the other
            // kinds use the number column of their posting kind.
            const QString number =
                DocKind == QLatin1String("B")
                    ? PostingFieldText(head, QStringLiteral("t_bankfej_bszamlaszam")) + QLatin1Char('/') +
                          PostingFieldText(head, QStringLiteral("T_BANKFEJ_BIZSZAMA"))
                    : PostingFieldText(head, QLatin1String(PostingKindOf(DocKind)->numberColumn));
            QString text;
            // number and text take part differently: number goes into the description, text comes
            // back from it. An empty text means there is nothing to tell, and no box appears.
            BuildDocumentDescription(DocKind.at(0), error, number, text, code);
            if (!text.isEmpty())
                AppMessageDlg(text, mtWarning, mbOK);
        }
        // A received document comes with the server's proposal for its current item.
        prePostCurrentItem();
    } catch (const Exception &) {
    }
}

// One panel per tray item, coloured by how far it is posted.
void TfrmKontirozas::fillItems()
{
    // Rebuilds the item list from the item table. The posting counters, the colours and the
    // amounts come from the table's current values, so the callers refresh or adjust the table
    // first. Kinds without a tray page leave at once.
    const TKindPage *k = kindPage(DocKind);
    const TPostingKind *pk = PostingKindOf(DocKind);
    if (!k || !pk)
        return;
    QListWidget *list = m_pages[DocKind].items;
    TZMemTable *items = m_module->MemT_items();
    // Clearing and selecting rows makes the list send currentRowChanged. While this flag is set
    // itemClicked ignores it, so the rebuild neither moves the item table nor overwrites
    // CurrentTrayItemId.
    m_filling = true;
    // Which item to select is settled before the list and the table cursor move: the remembered
    // item, or the table's current row when none is remembered.
    const QString current =
        CurrentTrayItemId.isEmpty() ? PostingFieldText(items, QLatin1String(pk->itemKey)) : CurrentTrayItemId;
    list->clear();
    int currentRow = -1;
    // An outgoing invoice's or internal voucher's items show their cost of goods when it is
    // posted within the document.
    const bool showsCostOfGoods =
        (DocKind == QLatin1String("S") || DocKind == QLatin1String("L")) &&
        PostingFieldText(m_module->HeadQuery(DocKind), QStringLiteral("BEKI_TIPUS")).trimmed() ==
            QLatin1String("K") &&
        KMGetSysParamFlag(QStringLiteral("bizben_elabetkont"));
    // Both flags have to be on. One of them alone leaves the panels judged without the mirrored
    // posting.
    const bool mirror = KMGetSysParamFlag(QStringLiteral("forditva_kontiroz_enabled")) &&
                        KMGetSysParamFlag(QStringLiteral("kont_sablon_enabled"));
    const bool checkSide = KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir"));
    if (items->Active()) {
        // The item table is shared with the module, so its row is marked and restored around the
        // walk. The settings above are read once, outside the loop, because they hold for the
        // whole document.
        const TBookmark mark = items->GetBookmark();
        items->DisableControls();
        for (items->First(); !items->Eof(); items->Next()) {
            const QString key = PostingFieldText(items, QLatin1String(pk->itemKey));
            const double amount = PostingFieldValue(items, QLatin1String(k->amountColumn)).toDouble();
            TTrayPanelState s;
            s.kind = DocKind.at(0);
            s.postingCount = PostingFieldValue(items, QStringLiteral("kont_db")).toInt();
            s.itemAmount = amount;
            s.postedSum = PostingFieldValue(items, QStringLiteral("kont_o")).toDouble();
            // The sides are compared by their first two characters. An item for which no side was
            // found gets "NO", which differs from a wanted side, and so does not pass as equal to
            // an empty one. Internal vouchers have no sides; giving both the same "N" takes the
            // comparison out of play.
            if (DocKind != QLatin1String("L")) {
                const QString found = PostingFieldText(items, QStringLiteral("fkv_foly_type")).left(2);
                s.foundSide = found.isEmpty() ? QStringLiteral("NO") : found;
                s.wantedSide = PostingFieldText(items, QStringLiteral("foly_type")).left(2);
            } else {
                s.foundSide = s.wantedSide = QStringLiteral("N");
            }
            // Only invoices and internal vouchers read no_konyv; for the other kinds the state
            // keeps its default.
            if (DocKind == QLatin1String("S") || DocKind == QLatin1String("L"))
                s.bookable = PostingFieldText(items, QStringLiteral("no_konyv")) != QLatin1String("Y");
            const bool selected = key == current;
            s.mirrorWanted = mirror;
            s.checkSideAlways = checkSide;
            QString text = QStringLiteral("%1   %2 %3   %4")
                               .arg(PostingFieldText(items, QLatin1String(k->titleColumn)),
                                    PostingFieldText(items, QStringLiteral("K_JOGC_ID")),
                                    PostingFieldText(items, QStringLiteral("k_jogc_megnevezes")),
                                    QLocale(QLocale::Hungarian).toString(amount, 'f', 2));
            // An internal voucher's item shows its cost of goods, a bank item its customer and
            // the filing number of the invoice it settles, a received miscellaneous item its
            // booking day.
            if (showsCostOfGoods)
                text += QStringLiteral("   ELABE: ") +
                        QLocale(QLocale::Hungarian)
                            .toString(PostingFieldValue(items, QStringLiteral("TORZS_ELABE")).toDouble(), 'f', 2);
            else if (DocKind == QLatin1String("B")) {
                for (const char *field : {"knyvcim_nev", "szla_iktatszam"})
                    if (const QString shown = PostingFieldText(items, QLatin1String(field)); !shown.isEmpty())
                        text += QStringLiteral("   ") + shown;
            } else if (DocKind == QLatin1String("E")) {
                const QDate booked = PostingFieldValue(items, QStringLiteral("knyv_datum")).toDateTime().date();
                if (booked.isValid())
                    text += QStringLiteral("   ") + qiro::ShortDateText(booked);
            }
            // Cash, bank and received miscellaneous items name the partner side they expect.
            if (PostingKindIs(DocKind, "PBE") && !s.wantedSide.isEmpty())
                text += QStringLiteral("   ") + s.wantedSide;
            auto *row = new QListWidgetItem(text, list);
            row->setSizeHint(QSize(0, trayRowHeight(DocKind)));
            // The key travels with the row, so clicks, deletions and title changes find the item
            // by its key and not by its position in the list.
            row->setData(Qt::UserRole, key);
            // Both colours are worked out now, the plain one here and the selected one in the next
            // role. paintPanels then merely picks one of the two when the selection moves, without
            // going back to the table.
            row->setData(Qt::UserRole + 1, int(TrayPanelColour(s)));
            s.selected = true;
            row->setData(Qt::UserRole + 2, int(TrayPanelColour(s)));
            if (selected)
                currentRow = list->count() - 1;
        }
        // An empty list has no row to go back to.
        if (mark)
            items->GotoBookmark(mark);
        items->EnableControls();
    }
    // Still inside the filling phase, so that choosing the row does not count as a click. If the
    // item is gone, no row is selected here.
    if (currentRow >= 0)
        list->setCurrentRow(currentRow);
    m_filling = false;
    // Colouring waits until the current row is settled, since the colour depends on it.
    paintPanels();
    updateFooter();
}

void TfrmKontirozas::paintPanels()
{
    QListWidget *list = m_pages[DocKind].items;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *row = list->item(i);
        // The current row takes the colour of the selected state, the others the plain one. Face
        // means no special colour, and an empty brush returns such a row to the normal background.
        const auto colour =
            TTrayPanelColour(row->data(i == list->currentRow() ? Qt::UserRole + 2 : Qt::UserRole + 1).toInt());
        row->setBackground(colour == TTrayPanelColour::Face ? QBrush() : QBrush(QColor(TrayPanelRgb(colour))));
    }
}

TTrayPanelColour TfrmKontirozas::PanelColour(int row) const
{
    // Makes the same choice as paintPanels from the stored colours, without painting. A row
    // outside the list, or a kind without a page, answers Face.
    const QListWidget *list = m_pages.value(DocKind).items;
    if (!list || row < 0 || row >= list->count())
        return TTrayPanelColour::Face;
    return TTrayPanelColour(list->item(row)->data(row == list->currentRow() ? Qt::UserRole + 2 : Qt::UserRole + 1).toInt());
}

// Fills the panel of settlement links of the document or of its current item. It is called after
// loading, on a click in the item list, after settling and when the box is toggled; with the box
// off it only hides the panel.
void TfrmKontirozas::kiegyClick()
{
    if (!cb_kiegy || !m_module)
        return;
    showPanelBox(DBG_kapcsolok, cb_kiegy->isChecked());
    if (!cb_kiegy->isChecked())
        return;
    // An invoice is looked up by its own id; bank, cash and received miscellaneous documents by
    // their current item, which is why a click in the list has to read the panel again. For other
    // kinds the key stays empty.
    QString key;
    const TPostingKind *pk = PostingKindOf(DocKind);
    if (DocKind == QLatin1String("S"))
        key = DocId;
    else if (pk && (DocKind == QLatin1String("B") || DocKind == QLatin1String("E") || DocKind == QLatin1String("P")))
        key = PostingFieldText(m_module->MemT_items(), QLatin1String(pk->itemKey));
    // The key may carry its site in front of a dot. "01.4711" is searched as site "01" and id
    // "4711"; a key without a dot is searched whole, with an empty site.
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (!m_links) {
        m_links = std::make_unique<TZRpcClientDBQuery>();
        m_links->SetSession(m_module->Session());
        m_links->SetBackendName(QStringLiteral("accounting"));
        // A link can name the document on either side, so both pairs of type and id are tested,
        // and a link of a document to itself is left out. The state texts are parameters, so the
        // server returns the state and the group already in the user's language.
        m_links->SetSql({QStringLiteral(
            "select k.*, get_bizszama_kiegy(k.t_kapcs_biz1_type, k.t_kapcs_biz1_kulsoid, k.t_kapcs_telephely) bizszam1, "
            "get_bizszama_kiegy(k.t_kapcs_biz2_type, k.t_kapcs_biz2_kulsoid, k.t_kapcs_telephely) bizszam2, "
            "case k.status when '0' then :p0 when '1' then :p1 when '2' then :p2 when '3' then :p3 when '4' then :p4 "
            "when '5' then :p5 when '6' then :p6 when 'Y' then :py when 'X' then :px when 'D' then :pd else :pi end "
            "|| ' - ' || k.error_str stat1, "
            "case k.status when 'Y' then :pj when '4' then :pn else :ph end gystat "
            "from talca_kapcsolo k where k.t_kapcs_telephely = :ptelep and ((k.t_kapcs_biz1_type = :ptip and "
            "k.t_kapcs_biz1_kulsoid = :pid) or (k.t_kapcs_biz2_type = :ptip and k.t_kapcs_biz2_kulsoid = :pid)) and "
            "not (k.t_kapcs_biz1_type = k.t_kapcs_biz2_type and k.t_kapcs_biz1_kulsoid = k.t_kapcs_biz2_kulsoid) "
            "order by k.t_kapcs_kiegydat, k.t_kapcs_id")});
    }
    struct StatusText
    {
        const char *param;
        int id;
        const char *text;
    };
    // Ten known states have texts of their own and "pi" covers the rest. The last three are group
    // names: "Y" goes to settled, "4" to faulty and all other states to unprocessed.
    static const StatusText texts[] = {
        {"p0", 1006207, "Feldolgozásra vár"}, {"p1", 1006208, "Feldolgozás alatt"},
        {"p2", 1006209, "Partner ellenőrizve"}, {"p3", 1006210, "Bizonylatok ellenőrizve"},
        {"p4", 9001653, "Hibás kapcsolat"},   {"p5", 1006211, "Kiegyenlítésre vár"},
        {"p6", 1006212, "Kiegyenlítés alatt"}, {"py", 1005073, "Kiegyenlítve"},
        {"px", 9001655, "Sikertelen"},        {"pd", 1000620, "Törölt"},
        {"pi", 1001161, "Ismeretlen"},        {"pj", 1006214, "Kiegyenlített kapcsolatok"},
        {"pn", 1006213, "Hibás kapcsolatok"}, {"ph", 1006216, "Feldolgozatlan kapcsolatok"}};
    m_links->Close();
    for (const StatusText &t : texts)
        SetPostingQueryParam(*m_links, QString::fromLatin1(t.param), GetLangText(t.id, QString::fromUtf8(t.text)));
    // Received miscellaneous documents carry the letter V in the link table; kiegyenlit makes the
    // same exchange. Without it no link of such a document would be found.
    SetPostingQueryParam(*m_links, QStringLiteral("ptip"), DocKind == QLatin1String("E") ? QStringLiteral("V") : DocKind);
    SetPostingQueryParam(*m_links, QStringLiteral("ptelep"), dot < 0 ? QString() : key.left(dot));
    SetPostingQueryParam(*m_links, QStringLiteral("pid"), dot < 0 ? key : key.mid(dot + 1));
    m_links->Open();
    // The group comes back as translated text, so the failed and open groups are recognised by
    // comparing texts. These two have to use the same text numbers as "pn" and "ph" above;
    // otherwise the rows would lose their colours.
    const QString failed = GetLangText(1006213, QStringLiteral("Hibás kapcsolatok"));
    const QString open = GetLangText(1006216, QStringLiteral("Feldolgozatlan kapcsolatok"));
    DBG_kapcsolok->clear();
    QMap<QString, QTreeWidgetItem *> groups;
    QMap<QString, double> sums;
    double total = 0;
    const QLocale hu(QLocale::Hungarian);
    for (m_links->First(); !m_links->Eof(); m_links->Next()) {
        const QString group = PostingFieldText(m_links.get(), QStringLiteral("gystat"));
        // The reference is null for a group seen for the first time, which creates its top row
        // once. Rows come in order of settlement date, so groups may alternate and still collect
        // under one heading.
        QTreeWidgetItem *&g = groups[group];
        if (!g) {
            g = new QTreeWidgetItem(DBG_kapcsolok, {group});
            g->setFirstColumnSpanned(false);
        }
        const double amount = PostingFieldValue(m_links.get(), QStringLiteral("t_kapcs_osszeg")).toDouble();
        sums[group] += amount;
        total += amount;
        auto *row = new QTreeWidgetItem(
            g, {PostingFieldValue(m_links.get(), QStringLiteral("t_kapcs_kiegydat")).toDateTime().date().toString(
                    QStringLiteral("yyyy.MM.dd.")),
                PostingFieldText(m_links.get(), QStringLiteral("t_kapcs_biz1_type")) + QLatin1Char(' ') +
                    PostingFieldText(m_links.get(), QStringLiteral("bizszam1")),
                PostingFieldText(m_links.get(), QStringLiteral("t_kapcs_biz2_type")) + QLatin1Char(' ') +
                    PostingFieldText(m_links.get(), QStringLiteral("bizszam2")),
                PostingFieldText(m_links.get(), QStringLiteral("stat1")),
                PostingFieldText(m_links.get(), QStringLiteral("t_kapcs_telephely")), hu.toString(amount, 'f', 0)});
        row->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        if (group == failed || group == open) {
            const QColor back = group == failed ? QColor(255, 80, 80) : QColor(255, 225, 225);
            for (int c = 0; c < row->columnCount(); ++c) {
                row->setBackground(c, back);
                // The light backgrounds are fixed colours, so the text is fixed to black as well
                // and stays readable with a dark palette.
                row->setForeground(c, Qt::black);
            }
        }
    }
    // Group sums can be written only after the last row. Links of 100 and 50 in one group and 30
    // in another give 150 and 30 on the group rows and 180 on the closing row. Without links there
    // is no closing row.
    for (auto it = groups.begin(); it != groups.end(); ++it)
        it.value()->setText(5, hu.toString(sums.value(it.key()), 'f', 0));
    if (!groups.isEmpty()) {
        auto *foot = new QTreeWidgetItem(DBG_kapcsolok, {GetLangText(9820019, QStringLiteral("Összesen"))});
        foot->setText(5, hu.toString(total, 'f', 0));
    }
    DBG_kapcsolok->expandAll();
}

void TfrmKontirozas::showPanelBox(QTreeWidget *panel, bool shown)
{
    // The panels under the pages take 127 pixels each while shown.
    QWidget *box = panel->parentWidget() != this ? panel->parentWidget() : panel;
    box->setVisible(shown);
    // The height is fixed in both states, so a panel with many rows does not squeeze the pages
    // above; it scrolls instead.
    box->setFixedHeight(shown ? 127 : 0);
}

// Fills the VAT summary of the document. It is run after loading and after changes of posting
// rows, but does no work beyond hiding the panel when the box is off.
void TfrmKontirozas::cb_vatClick()
{
    if (!cb_vat || !m_module)
        return;
    showPanelBox(DBG_afa, cb_vat->isChecked());
    if (!cb_vat->isChecked())
        return;
    // Only invoices, cash documents and own documents have VAT rows of their own.
    const char *column = DocKind == QLatin1String("S")   ? "t_szlafej_id"
                         : DocKind == QLatin1String("P") ? "t_ptarfej_id"
                         : DocKind == QLatin1String("V") ? "k_vegyes_fejid"
                                                         : nullptr;
    // Cleared before the kind is looked at, so a bank, internal or received miscellaneous document
    // shows an empty panel and not the rows of the last one.
    DBG_afa->clear();
    if (!column)
        return;
    if (!m_vat) {
        m_vat = std::make_unique<TZRpcClientDBQuery>();
        m_vat->SetSession(m_module->Session());
        m_vat->SetBackendName(QStringLiteral("accounting"));
    }
    // Builds the same select for the live tables and, with "tmp_", for the temporary ones. The
    // column that ties a posting row to the document depends on the kind. The invoice date is the
    // VAT date when afa_irany is 1, else the filing date, and k_date when the document has
    // neither.
    auto half = [column](const QString &prefix) {
        return QStringLiteral(
                   "select a.kod afa_code, v.afa_tip, nvl(paramsname('K_AFAKODOK', :plang, a.k_afakod_id), "
                   "a.k_afakod_megnevezes) afakod, a.k_afakod_erteke taxrate, v.biz_szam, v.adoszam, v.eu_adosz, "
                   "v.k_date, nvl(case when v.afa_irany = 1 then h.t_szlafej_afadat else h.t_szlafej_iktatdat end, "
                   "v.k_date) szlafej_iktatdat, v.netto, v.vat from %1vat_list_rec_item v "
                   "join %1fkv_forgalom f on f.kont_id = v.kont_id left join k_afakodok a on a.k_afakod_id = "
                   "v.k_afakod_id left join %1talca_szamla_fej h on h.t_szlafej_id = f.t_szlafej_id "
                   "where f.%2 = :pid")
            .arg(prefix, QLatin1String(column));
    };
    m_vat->Close();
    // The two halves are joined and summed over equal codes, documents and dates. A net of 100 in
    // the live tables and 50 in the temporary ones, alike in all other columns, appear as one row
    // of 150. The statement is set anew each time because the column name in it changes with the
    // kind.
    m_vat->SetSql({QStringLiteral("select afa_code, afa_tip, afakod, taxrate, biz_szam, adoszam, eu_adosz, k_date, "
                                  "szlafej_iktatdat, sum(netto) netto, sum(vat) vat from (%1 union all %2) "
                                  "group by afa_code, afa_tip, afakod, taxrate, biz_szam, adoszam, eu_adosz, k_date, "
                                  "szlafej_iktatdat order by afa_code")
                       .arg(half(QString()), half(QStringLiteral("tmp_")))});
    // The id of an own document is bound as a number, those of invoices and cash documents as
    // text.
    SetPostingQueryParam(*m_vat, QStringLiteral("pid"), DocKind == QLatin1String("V") ? QVariant(DocId.toLongLong())
                                                                                        : QVariant(DocId));
    SetPostingQueryParam(*m_vat, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
    m_vat->Open();
    const QLocale hu(QLocale::Hungarian);
    for (m_vat->First(); !m_vat->Eof(); m_vat->Next()) {
        auto *row = new QTreeWidgetItem(DBG_afa);
        const char *fields[] = {"afa_code", "afa_tip", "afakod",  "taxrate",
                                "biz_szam", "adoszam", "eu_adosz"};
        for (int c = 0; c < 7; ++c)
            row->setText(c, PostingFieldText(m_vat.get(), QLatin1String(fields[c])));
        const char *days[] = {"k_date", "szlafej_iktatdat"};
        for (int c = 0; c < 2; ++c)
            row->setText(7 + c, PostingFieldValue(m_vat.get(), QLatin1String(days[c]))
                                    .toDateTime()
                                    .date()
                                    .toString(QStringLiteral("yyyy.MM.dd.")));
        row->setText(9,
                     hu.toString(PostingFieldValue(m_vat.get(), QStringLiteral("netto")).toDouble(), 'f', 2));
        row->setText(10,
                     hu.toString(PostingFieldValue(m_vat.get(), QStringLiteral("vat")).toDouble(), 'f', 2));
    }
}

void TfrmKontirozas::write_szlakontdisp()
{
    // Opens or refreshes the aggregate display for the current document, or closes it when the box
    // is off. Since it is called after each change of rows, the display follows the edits.
    if (!cb_ossz || !m_module)
        return;
    if (!cb_ossz->isChecked()) {
        CloseAggregatedPostingItems();
        return;
    }
    // One head id is enough for most kinds. A bank statement can consist of several heads, so
    // their ids are collected from the items, each once; if the items give none, the document's
    // own id is used.
    QStringList ids{DocId};
    if (DocKind == QLatin1String("B")) {
        // Every head of the statement the items belong to.
        ids.clear();
        TZMemTable *items = m_module->MemT_items();
        if (items->Active()) {
            const TBookmark mark = items->GetBookmark();
            items->DisableControls();
            for (items->First(); !items->Eof(); items->Next()) {
                const QString head = PostingFieldText(items, QStringLiteral("T_BANKFEJ_ID"));
                if (!ids.contains(head))
                    ids << head;
            }
            // An empty table has no bookmark to return to, hence the test.
            if (mark)
                items->GotoBookmark(mark);
            items->EnableControls();
        }
        if (ids.isEmpty())
            ids << DocId;
    }
    // The document's number: a statement by its account and number, the opening entries by
    // their year, an own document by the number its head shows.
    QString number = documentNumber(DocKind);
    QString year = QString::number(m_postingYear);
    if (DocKind == QLatin1String("B")) {
        TDataSet *head = m_module->HeadQuery(DocKind);
        number = PostingFieldText(head, QStringLiteral("T_BANKFEJ_BSZAMLASZAM")) + u'/' +
                 PostingFieldText(head, QStringLiteral("T_BANKFEJ_BIZSZAMA"));
    } else if (DocKind == QLatin1String("N")) {
        year = number = m_opening.ev->text().trimmed();
    } else if (DocKind == QLatin1String("V") && m_own) {
        number = m_own->bizsz->text();
    }
    TfrmDispSzlakont *w =
        ShowAggregatedPostingItems(this, m_module->Session(), ids, PostingKindTitle(DocKind), number, year,
                                   x() + width() - 470, y() + 60, DocKind, UseTempTray);
    // Closing the display unticks the box, and the toggle then clears the session switch and comes
    // back here to close it. Without this the box would stay ticked beside a closed display.
    w->onCloseBox = [this] { cb_ossz->setChecked(false); };
}

void TfrmKontirozas::kiegyenlit()
{
    // Asks the server to settle the document's links. Called by the settle button and once more
    // after a successful booking. A server error is not handled here and goes to the caller's
    // guarded action.
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("KIEGY_ONE_MAINBIZ_FROM_TKAPCS"));
    sp->ParamByName(QStringLiteral("pbiztype")) = {QStringLiteral("pbiztype"), ftString, qiro::ParamType::Input,
                                                   DocKind == QLatin1String("E") ? QStringLiteral("V") : DocKind};
    sp->ParamByName(QStringLiteral("pmbizid")) = {QStringLiteral("pmbizid"), ftString, qiro::ParamType::Input, DocId};
    sp->ExecProc();
}

void TfrmKontirozas::itemClicked(int row)
{
    // The list reports -1 when it has no current row, and sends signals while it is being rebuilt;
    // neither is a choice of the user.
    if (m_filling || row < 0)
        return;
    const TPostingKind *pk = PostingKindOf(DocKind);
    const QString key = m_pages[DocKind].items->item(row)->data(Qt::UserRole).toString();
    // Moving the item table is what makes the posting rows of this item count as current, because
    // postingRowColour compares with the table's current row. The key is remembered only if the
    // item was found, so a later reload does not look for a missing one.
    if (pk && m_module->MemT_items()->Locate(QLatin1String(pk->itemKey), key, 0))
        CurrentTrayItemId = key;
    // A click in the received miscellaneous tray shows its item's rows again.
    if (DocKind == QLatin1String("E"))
        HighlightTrayItem = true;
    paintPanels();
    m_pages[DocKind].postings->viewport()->update();
    // The links of bank, cash and received miscellaneous documents belong to the item, so the
    // panel changes with the selection.
    guarded([this] { kiegyClick(); });
}

void TfrmKontirozas::vatAfterChange()
{
    // An invoice's and a cash document's VAT rows follow their posting rows.
    if (PostingKindIs(DocKind, "SP"))
        cb_vatClick();
}

// The common ending of most changes: both tables are read again with the position kept on the
// given posting row and the remembered item, then the list, the buttons and the aggregate follow.
// The list has to come after the tables, since it shows the items' posting counters.
void TfrmKontirozas::reloadAfterChange(int kontId)
{
    m_module->refresh_memfile(true, true, kontId, DocKind, CurrentTrayItemId);
    fillItems();
    m_module->UpdatePostingButtons(DocKind);
    write_szlakontdisp();
}

void TfrmKontirozas::VarInit()
{
    // Has to run before each opening of the item window, which is shared and may have been used
    // last with the other set of tables.
    TfrmKontirTetel::Ensure()->PrepareForPosting(UseTempTray);
}

void TfrmKontirozas::bbtnUjTetelClick()
{
    if (ReadOnly || !checkRight())
        return;
    VarInit();
    // Changed is set only if the item window ended with true and rows were really written; the
    // mark is then taken back so that the next opening starts fresh. The reload below runs even
    // after a cancel.
    if (ShowNewPostingItem(DocKind) && m_postingsChanged) {
        m_postingsChanged = false;
        Changed = true;
    }
    reloadAfterChange();
    vatAfterChange();
}

void TfrmKontirozas::bbtnModositClick()
{
    // ReadOnly does not stop this method, unlike the other actions: a row may still be opened in a
    // view-only window, and a.readOnly then keeps it from being edited.
    if (!checkRight())
        return;
    TZMemTable *kont = m_module->MemT_kont();
    if (!kont->Active() || kont->IsEmpty())
        return;
    VarInit();
    const TPostingKind *pk = PostingKindOf(DocKind);
    // The item window gets a copy of the row and reads nothing from the grid's position, so the
    // reload after it closes can move the tables freely.
    TPostingItemArgs a;
    a.kind = DocKind;
    a.side = PostingFieldText(kont, QStringLiteral("KONT_T_K"));
    a.kontId = PostingFieldValue(kont, QStringLiteral("KONT_ID")).toInt();
    a.transactionNumber = QString::number(a.kontId);
    a.fkvId = PostingFieldValue(kont, QStringLiteral("FKV_ID")).toInt();
    a.amount = PostingFieldValue(kont, QStringLiteral("KONT_OSSZEG")).toDouble();
    a.documentNumber = PostingFieldText(m_module->HeadQuery(DocKind), QLatin1String(pk->numberColumn));
    a.documentDate = PostingFieldValue(kont, QStringLiteral("DIM2_KONT_DATUM")).toDateTime();
    a.poster = PostingFieldText(kont, QStringLiteral("k_ugyi_nev"));
    a.remark = PostingFieldText(kont, QStringLiteral("KONT_MEGJEGYZES"));
    a.status = PostingFieldText(kont, QStringLiteral("KONT_STATUS"));
    a.corrected = PostingFieldText(kont, QStringLiteral("KI_JAVIT"));
    a.correcting = PostingFieldText(kont, QStringLiteral("KIT_JAVIT"));
    a.title = PostingFieldText(kont, QStringLiteral("jogc_nev"));
    a.variableSymbol = PostingFieldText(kont, QStringLiteral("variable_symbol"));
    a.currency = PostingFieldText(kont, QStringLiteral("iso_code"));
    a.rate = PostingFieldValue(kont, QStringLiteral("rate")).toDouble();
    // An internal voucher's rows carry no currency amount.
    if (DocKind != QLatin1String("L"))
        a.currencyAmount = PostingFieldValue(kont, QStringLiteral("curr_value")).toDouble();
    // A bank row is shown as of its statement: the statement's date and recording clerk.
    if (DocKind == QLatin1String("B")) {
        TDataSet *head = m_module->HeadQuery(DocKind);
        a.documentDate = PostingFieldValue(head, QStringLiteral("T_BANKFEJ_DATUM")).toDateTime();
        a.poster = PostingFieldText(head, QStringLiteral("k_ugyi_nev"));
    }
    // A booked row stays as it is; a reversing row too.
    // A closed date leaves the row to be looked at; a booked row too, except in Czech and
    // Slovak installations; a reversing row always.
    const QString country = KMGlobals().localityVersion.trimmed().toUpper();
    const bool bookedEditable = country == QLatin1String("CZ") || country == QLatin1String("SK");
    // The rows of a document closed as a whole open to be looked at without saying so each time.
    a.readOnly = ReadOnly ||
                 !chk_closedate(!DocDateClosed,
                                PostingFieldValue(kont, QStringLiteral("DIM2_KONT_DATUM")).toDateTime()) ||
                 (a.status.trimmed() == QLatin1String("K") && !bookedEditable) || !a.correcting.isEmpty();
    // The item the row belongs to becomes the current one, which need not be the item selected in
    // the list. The item table is moved to it before the window opens, and the reload later
    // returns to it. A row without an item leaves the remembered one.
    const QString item = PostingFieldText(kont, QLatin1String(pk->itemKey));
    if (!item.isEmpty())
        CurrentTrayItemId = item;
    m_module->MemT_items()->Locate(QLatin1String(pk->itemKey), CurrentTrayItemId, 0);
    if (ShowPostingItem(a) && m_postingsChanged) {
        m_postingsChanged = false;
        Changed = true;
    }
    reloadAfterChange();
    vatAfterChange();
}

// Deletes the current unbooked posting row after a question that has No as its default. The order
// of the checks is the closed period, then the status, then the question, so the user is not asked
// about a row that cannot be deleted.
void TfrmKontirozas::bbtnTorles_Click()
{
    TZMemTable *kont = m_module->MemT_kont();
    if (ReadOnly || !kont->Active() || kont->IsEmpty())
        return;
    if (!chk_closedate(true, PostingFieldValue(kont, QStringLiteral("DIM2_KONT_DATUM")).toDateTime()))
        return;
    // Only status "N" may be deleted. A booked row is taken back by reversal, which keeps it on
    // record.
    if (PostingFieldText(kont, QStringLiteral("KONT_STATUS")).trimmed() != QLatin1String("N")) {
        AppMessageDlg(GetLangText(9001668, QStringLiteral("Könyvelt tétel nem törölhető!")), mtWarning, mbOK);
        return;
    }
    const QString question = GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    const int kontId = PostingFieldValue(kont, QStringLiteral("KONT_ID")).toInt();
    // The item's posted sum is its debit less its credit, except on a bank statement or a
    // received miscellaneous document, whose rows sum as they are.
    double amount = PostingFieldValue(kont, QStringLiteral("KONT_OSSZEG")).toDouble();
    // The sign is turned so that one subtraction below fits both sides. Deleting a debit row of
    // 100 lowers kont_o by 100; deleting a credit row of 100 makes the amount -100 and raises
    // kont_o by 100. On bank and received miscellaneous documents the amount is subtracted as it
    // stands.
    if (!PostingKindIs(DocKind, "BE") &&
        PostingFieldText(kont, QStringLiteral("KONT_T_K")).trimmed() != QLatin1String("T"))
        amount = -amount;
    TZRpcClientDBStoredProc *sp =
        m_module->Procedure(UseTempTray ? QStringLiteral("TMP_FKV_FORGALOM_DEL") : QStringLiteral("FKV_FORGALOM_DEL"));
    sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger, qiro::ParamType::Input,
                                                   kontId};
    sp->ExecProc();
    Changed = true;
    TZMemTable *items = m_module->MemT_items();
    // The item's counters are corrected in memory instead of reading both tables again: with three
    // rows kont_db goes to two. fillItems then takes the panel's colour from these values.
    if (items->Active() && !items->IsEmpty()) {
        items->Edit();
        items->FieldByName(QStringLiteral("kont_db"))->SetValue(PostingFieldValue(items, QStringLiteral("kont_db")).toInt() - 1);
        items->FieldByName(QStringLiteral("kont_o"))
            ->SetValue(PostingFieldValue(items, QStringLiteral("kont_o")).toDouble() - amount);
        items->Post();
    }
    // Comes after the server has deleted the row. If the procedure throws, this line is not
    // reached and the row stays visible, as it still exists.
    m_module->delete_fkv_forg(kontId);
    fillItems();
    write_szlakontdisp();
    m_module->UpdatePostingButtons(DocKind);
}

// Reverses a booked row through the server, which also reverses the rows booked together with it.
// That is why the memory rows are not corrected by hand here as they are after a deletion, but
// read again.
void TfrmKontirozas::bbtnStornoz_Click()
{
    TZMemTable *kont = m_module->MemT_kont();
    if (ReadOnly || !kont->Active() || kont->IsEmpty())
        return;
    if (!chk_closedate(true, PostingFieldValue(kont, QStringLiteral("DIM2_KONT_DATUM")).toDateTime()))
        return;
    // Two conditions: the row is booked, and KI_JAVIT is empty, so it has not been reversed yet. A
    // second reversal of the same row is refused here.
    if (PostingFieldText(kont, QStringLiteral("KONT_STATUS")).trimmed() != QLatin1String("K") ||
        !PostingFieldText(kont, QStringLiteral("KI_JAVIT")).isEmpty()) {
        AppMessageDlg(GetLangText(9001669, QStringLiteral("Csak könyvelt, még nem stornózott tétel stornózható!")),
                      mtWarning, mbOK);
        return;
    }
    const QString caption = GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?"));
    const QString together = GetLangText(
        9820057,
        QStringLiteral(
            "A vele együtt könyvelt tételek is stornózódnak, hogy a bizonylat egyenleges maradjon."));
    const QString question = GetLangText(9001341, QStringLiteral("Biztosan stornózza?"));
    if (AppMessageDlg(caption + QLatin1Char('\n') + together + QLatin1Char('\n') + question, mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return;
    const int kontId = PostingFieldValue(kont, QStringLiteral("KONT_ID")).toInt();
    const TPostingKind *pk = PostingKindOf(DocKind);
    // The item is remembered before the procedure runs, as the reload that follows uses it to find
    // its place again.
    CurrentTrayItemId = PostingFieldText(kont, QLatin1String(pk->itemKey));
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("FKV_FORG_STORNO"));
    sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger, qiro::ParamType::Input,
                                                   kontId};
    sp->ExecProc();
    Changed = true;
    // The server reverses the lines booked with this one too, so that the document stays
    // balanced: the items' counters are read again, the rows as the box reads them.
    m_module->refresh_memfile(true, false, kontId, DocKind, CurrentTrayItemId);
    QCheckBox *box = m_pages[DocKind].showReversed;
    // The box sends toggled only when its state changes. If it is already ticked it is unticked
    // first, so that ticking it below surely runs cbStornoClick, which reads the posting rows with
    // the reversed ones included and rebuilds the list.
    if (box->isChecked())
        box->setChecked(false);
    box->setChecked(true);
}

void TfrmKontirozas::showReversalColumn(const TPage &page)
{
    // The reversal mark says something only while the reversed rows are listed.
    for (int i = 0; i < page.postings->ColumnCount(); ++i)
        if (page.postings->Columns(i)->FieldName() == QLatin1String("storno"))
            page.postings->Columns(i)->SetVisible(ShowReversed == QLatin1String("Y"));
}

void TfrmKontirozas::cbStornoClick(bool checked)
{
    if (!m_module || !PostingKindOf(DocKind))
        return;
    // Kept in the window, so the next document shown in it is loaded with the same choice;
    // init_form passes it to the query.
    ShowReversed = checked ? QStringLiteral("Y") : QStringLiteral("N");
    showReversalColumn(m_pages[DocKind]);
    SetPostingQueryParam(*m_module->PostingsQuery(DocKind), QStringLiteral("pminden"), ShowReversed);
    // Only the posting rows are read again. The items and their counters do not depend on the
    // choice, but the list is redrawn because it also renews the footer sums.
    m_module->refresh_memfile(false, true, 0, DocKind, CurrentTrayItemId);
    fillItems();
    write_szlakontdisp();
}

// True means that the date may be posted on. show decides whether a closed date is also reported
// to the user. An invalid date stands for the whole document, and the earliest date of its rows is
// then judged, since that is the first to fall into a closed period.
bool TfrmKontirozas::chk_closedate(bool show, QDateTime date)
{
    TZMemTable *kont = m_module->MemT_kont();
    if (!date.isValid() && kont->Active()) {
        // The smallest posting date of the rows.
        const TBookmark mark = kont->GetBookmark();
        const bool guard = m_module->postingGuard;
        // The walk over the shared posting table is hidden from the grid and from the module, and
        // both the position and the former guard value are put back afterwards.
        m_module->postingGuard = true;
        kont->DisableControls();
        for (kont->First(); !kont->Eof(); kont->Next()) {
            const QDateTime d = PostingFieldValue(kont, QStringLiteral("DIM2_KONT_DATUM")).toDateTime();
            if (d.isValid() && (!date.isValid() || d < date))
                date = d;
        }
        if (mark)
            kont->GotoBookmark(mark);
        kont->EnableControls();
        m_module->postingGuard = guard;
    }
    // Day 4000 of the day count from 30 December 1899 passes unchecked.
    if (!date.isValid() || date.date() == QDate(1899, 12, 30).addDays(4000))
        return true;
    // Zero from the check means no closed period was hit. A document without any valid row date
    // does not get this far; it passes above.
    return KMCheckCloseDate(show, date) == 0;
}

bool TfrmKontirozas::tetel_ell()
{
    // Tells whether the invoice's rows carry their VAT codes. True means that no row was found
    // without one.
    TDataSet *head = m_module->HeadQuery(QStringLiteral("S"));
    // The fixed title is looked up by direction: "SV" for an outgoing invoice, "SS" for any other.
    // Rows with that title are exempt from the count.
    const QString code = PostingFieldText(head, QStringLiteral("beki_tipus")).trimmed() == QLatin1String("K")
                             ? QStringLiteral("SV")
                             : QStringLiteral("SS");
    TZRpcClientDBQuery q;
    q.SetSession(m_module->Session());
    q.SetBackendName(QStringLiteral("accounting"));
    // A missing VAT code is counted as 0 and a missing title as a blank. Without the replacement a
    // comparison with null would be neither true nor false, and rows without a title would drop
    // out of the count.
    q.SetSql({QStringLiteral("select count(*) n from %1 f where f.t_szlafej_id = :pid and "
                             "nvl(f.dim10_k_afakod_id, 0) = 0 and nvl(f.dim12_k_jogc_id, ' ') <> "
                             "nvl((select max(x.k_jogc_id) from fix_jogcimek x where x.kod = :pkod), ' ')")
                  .arg(UseTempTray ? QStringLiteral("tmp_fkv_forgalom") : QStringLiteral("fkv_forgalom"))});
    SetPostingQueryParam(q, QStringLiteral("pid"), DocId);
    SetPostingQueryParam(q, QStringLiteral("pkod"), code);
    q.Open();
    return PostingFieldValue(&q, QStringLiteral("n")).toInt() == 0;
}

QString BookingResultText(int code, const QString &account)
{
    // Codes 1 to 20 give the check's text and the account, 101 to 136 the text with the words for
    // the ledger account in between. 1000 has a message of its own and 0 gives an empty text. A
    // code outside these, such as 50, is shown as the bare number, so it is not lost.
    if (code >= 1 && code <= 20)
        return PostingCheckText(code) + QLatin1Char(' ') + account;
    if (code >= 101 && code <= 136)
        return PostingCheckText(code) + QStringLiteral(",  ") +
               GetLangText(9200537, QStringLiteral("főkönyvi szám:")) + QLatin1Char(' ') + account;
    if (code == 1000)
        return GetLangText(9200536, QStringLiteral("Oracle HIBA. A bizonylat nem lett lekönyvelve!"));
    return code == 0 ? QString() : QString::number(code);
}

// Books the whole document. The checks run from cheap to costly: rows present, open period, VAT
// codes of an invoice, not yet booked in the meantime; then the server checks and books in one
// procedure. Any refusal leaves the window open with its rows unchanged by this method. Success
// settles the links, reports, prints if wanted and closes.
void TfrmKontirozas::bbtnKonyvel_szlaClick()
{
    if (ReadOnly || !checkRight())
        return;
    if (DocKind == QLatin1String("N")) {
        bookOpening();
        return;
    }
    TZMemTable *kont = m_module->MemT_kont();
    // An internal voucher goes on to the server even without posting rows; the other kinds have
    // nothing to book then.
    if ((!kont->Active() || kont->IsEmpty()) && DocKind != QLatin1String("L"))
        return;
    // The dimension display stays out of the way while the rows are walked and booked; an
    // unfinished booking shows it again as it was, with the panels read afresh.
    const bool dimWasChecked = cbDimDisp->isChecked();
    cbDimDisp->setChecked(false);
    bool closing = false;
    // The guard runs at each return below and also when an exception leaves the method. If the
    // window stays, the box is ticked again, which reopens the display. If it closes, just the
    // session switch is restored, because unticking the box above has overwritten it and the next
    // window would otherwise start without the display.
    const auto restore = qScopeGuard([&] {
        if (closing) {
            g_showDimensions = dimWasChecked;
            return;
        }
        cbDimDisp->setChecked(dimWasChecked);
        guarded([this] {
            kiegyClick();
            cb_vatClick();
        });
    });
    // The invalid date makes chk_closedate look for the earliest posting date among the rows, so
    // one row in a closed period holds back the whole document.
    if (!chk_closedate(true, QDateTime()))
        return;
    if (DocKind == QLatin1String("S") && !tetel_ell()) {
        AppMessageDlg(GetLangText(2002057, QStringLiteral("A számla tételein hiányzik az ÁFA kód!")), mtWarning,
                      mbOK);
        return;
    }
    // False from the module means that the document was booked already, perhaps from another place
    // after this window had loaded it. The live tables have no such question here.
    if (UseTempTray && !m_module->chk_tmp_konyvelt(DocKind, DocId, TrayItemId)) {
        AppMessageDlg(GetLangText(9001704, QStringLiteral("A bizonylat már könyvelve van!")), mtWarning, mbOK);
        return;
    }
    TZRpcClientDBStoredProc *sp =
        m_module->Procedure(UseTempTray ? QStringLiteral("tmp_CHK_AND_KONTIR") : QStringLiteral("CHK_AND_KONTIR"));
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    if (!UseTempTray)
        in(QStringLiteral("pafatip_szamol"), QStringLiteral("Y"));
    in(QStringLiteral("pBizID"), DocId);
    in(QStringLiteral("pBizTipus"), DocKind);
    in(QStringLiteral("pfoly_chk_enabled"), KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir")) ? QStringLiteral("Y") : QStringLiteral("N"));
    sp->ExecProc();
    // The procedure reports refusals in pOUT, not as an error: 0 is booked, anything else is
    // explained by BookingResultText with the account from perrfkv. perrkont_id names the row at
    // fault, or is 0.
    const int out = sp->ParamByName(QStringLiteral("pOUT")).value.toInt();
    const QString account = sp->ParamByName(QStringLiteral("perrfkv")).value.toString();
    const int errorRow = sp->ParamByName(QStringLiteral("perrkont_id")).value.toInt();
    const TPostingKind *pk = PostingKindOf(DocKind);
    TZMemTable *items = m_module->MemT_items();
    if (out == 2 && DocKind != QLatin1String("E") && items->Active()) {
        // The first item from the current one that has a posting row.
        for (; !items->Eof(); items->Next()) {
            // Stops at the first item, counted from the current one, whose key is found among the
            // posting rows. Locate moves the posting table to that row at the same time, so the
            // grid points to the place to look at.
            if (kont->Locate(QLatin1String(pk->itemKey), PostingFieldValue(items, QLatin1String(pk->itemKey)), 0))
                break;
        }
    } else if (errorRow != 0) {
        // With a row named by the server the grid goes straight to it, so that the message below
        // and the marked row belong together.
        kont->Locate(QStringLiteral("KONT_ID"), errorRow, 0);
    }
    // The grid named here does not limit the call to bank documents: RepaintGrid ignores its
    // argument and repaints the grid of the current kind.
    RepaintGrid(TPostingGrid::dbgFkv_forgalom_bank);
    if (out != 0) {
        AppMessageDlg(BookingResultText(out, account), mtWarning, mbOK);
        return;
    }
    kiegyenlit();
    Booked = true;
    Changed = true;
    // Tells the scope guard to leave the panels alone, as the window is about to close.
    closing = true;
    // The window closes on a booking: it says first what it booked.
    const QString number = documentNumber(DocKind).trimmed();
    AppMessageDlg(GetLangText(9820029, QStringLiteral("A bizonylat könyvelve: %1 (%2 tétel)."))
                      .arg(number.isEmpty() ? DocId : number)
                      .arg(kont->Active() ? kont->RecordCount() : 0),
                  mtInformation, mbOK);
    // Only the invoice page has the box; it prints the booked document's own list.
    if (QCheckBox *autoPrint = m_pages[DocKind].printAfterBooking; autoPrint && autoPrint->isChecked())
        guarded([this] { PrintPostingList(this, DocKind, DocId, true); });
    // accept ends in done, so the closing checks are made after a booking too.
    accept();
}

void TfrmKontirozas::dbekonyvIktatoszamExit()
{
    QLineEdit *edit = m_pages[QStringLiteral("S")].dbekonyvIktatoszam;
    // The page's field exists whatever kind is shown, hence the test of DocKind. Equal text means
    // nothing was edited and saves a needless update.
    if (DocKind != QLatin1String("S") || !edit || edit->text() == BookFilingNo)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(m_module->Session());
    q.SetBackendName(QStringLiteral("accounting"));
    // Only the table name is put into the text, chosen from two fixed names; the number and the id
    // are bound.
    q.SetSql({QStringLiteral("update %1 set konyv_iktat_no = :pno where t_szlafej_id = :pid")
                  .arg(UseTempTray ? QStringLiteral("tmp_talca_szamla_fej") : QStringLiteral("talca_szamla_fej"))});
    SetPostingQueryParam(q, QStringLiteral("pno"), edit->text());
    SetPostingQueryParam(q, QStringLiteral("pid"), DocId);
    q.ExecSQL();
    // Remembered only after the update went through. If it throws, the old value stays and leaving
    // the field again repeats the attempt.
    BookFilingNo = edit->text();
}

bool TfrmKontirozas::postingListPrints() const
{
    // The internal vouchers' list is of booked documents: a queries window open on another
    // group (the tray's) leaves it out; opened from anywhere else it prints.
    if (DocKind != QLatin1String("L"))
        return true;
    const int group = TAccountingServices::QueriesWindowMainDimGroup();
    // So with the queries window on group 2 the list is not offered, while group 1 or a negative
    // answer lets it print. init_form uses the result to grey the button, and printPostingList
    // asks again because the queries window may have changed since.
    return group == 1 || group < 0;
}

void TfrmKontirozas::printPostingList()
{
    if (!postingListPrints())
        return;
    QCheckBox *autoPrint = m_pages[DocKind].printAfterBooking;
    PrintPostingList(this, DocKind, DocId, autoPrint && autoPrint->isChecked());
}

void TfrmKontirozas::bbtnElokontszlaClick()
{
    const TPage *p = Page(DocKind);
    if (!p)
        return;
    // The button goes the way of the list's key, as the accountant's Ctrl+U does.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier);
    // sendEvent delivers the key at once through eventFilter and returns when the proposal is
    // done, so the VAT panel read on the next line already includes the new rows. The event lives
    // on the stack, which sendEvent allows.
    QApplication::sendEvent(p->items, &key);
    cb_vatClick();
}

// Asks the server to propose posting rows for the selected item. Called by Ctrl+U, by the button
// through that key, and automatically while a document is loading.
void TfrmKontirozas::prePostCurrentItem()
{
    if (!PostingKindOf(DocKind)) {
        AppMessageDlg(GetLangText(9001675, QStringLiteral("Ennél a bizonylatfajtánál nincs előkontírozás:")) +
                          QLatin1Char(' ') + DocKind + QStringLiteral("-"),
                      mtWarning, mbOK);
        return;
    }
    const TPage *p = Page(DocKind);
    // No selected item means there is nothing to propose for, which happens with a document that
    // has no items. A view-only window stops here as well.
    if (ReadOnly || !p || !p->items->currentItem() || !checkRight())
        return;
    CurrentTrayItemId = p->items->currentItem()->data(Qt::UserRole).toString();
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("ELOKONTIROZ_EGYBIZ"));
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    // A bank statement's heads are proposed together, which the star asks for.
    in(QStringLiteral("pfej_ID"), DocKind == QLatin1String("B") ? QStringLiteral("*") + DocId : DocId);
    in(QStringLiteral("pbiz_id"), CurrentTrayItemId);
    in(QStringLiteral("ptype"), DocKind);
    in(QStringLiteral("ptmp"), UseTempTray ? QStringLiteral("Y") : QStringLiteral("N"));
    // A refusal by the server is an expected outcome here and is put into words on the spot. Other
    // exceptions travel on to the caller's handling.
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        // The code is taken from the error itself when it has one, else it is searched for in the
        // message text.
        const int code = e.ErrorCode() != 0 ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(e.Message());
        // The server's refusal reaches the accountant as its own words, not as the call's.
        m_proposalRefused = true;
        // The code for an item that already has booked rows may come with either sign, so both are
        // accepted for the special message. It tells the user to reverse those rows first; any
        // other code is shown in the server's words.
        if (code != -20045 && code != 20045) {
            AppMessageDlg(Tdata_mod::ServerRefusalText(e.Message(), code), mtWarning, mbOK);
            return;
        }
        AppMessageDlg(GetLangText(9001665, QStringLiteral("A tétel nem előkontírozható,")) + QLatin1Char('\n') +
                          GetLangText(9001666, QStringLiteral("mert már van könyvelt kontírsora.")) + QLatin1Char('\n') +
                          GetLangText(9001667, QStringLiteral("Előbb stornózza a könyvelt sorokat!")),
                      mtWarning, mbOK);
        return;
    }
    Changed = true;
    m_proposalRefused = false;
    TZMemTable *kont = m_module->MemT_kont();
    // The current posting row is kept across the reload. With no row the empty value turns into 0,
    // which asks refresh_memfile for the current position.
    const QVariant current = kont->Active() && !kont->IsEmpty() ? PostingFieldValue(kont, QStringLiteral("KONT_ID"))
                                                                : QVariant();
    // The items' counters change with the proposal, so both tables are read again.
    reloadAfterChange(current.toInt());
}

// Removes the selected item from the tray after a question. Only received miscellaneous and bank
// documents allow it; for the others the Delete key in the list does nothing.
void TfrmKontirozas::deleteTrayItem()
{
    const TPage *p = Page(DocKind);
    if ((DocKind != QLatin1String("E") && DocKind != QLatin1String("B")) || ReadOnly || !p ||
        !p->items->currentItem() || !checkRight())
        return;
    const QString item = p->items->currentItem()->data(Qt::UserRole).toString();
    if (AppMessageDlg(GetLangText(9001342, QStringLiteral("Valóban törli a tételt a tálcáról?")), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("DELETE_TALCA_BIZONYLAT"));
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("pKTS_ID"), item);
    // This procedure is given the kind in lower case, "e" or "b", unlike the others called from
    // here.
    in(QStringLiteral("pTYPE"), DocKind.toLower());
    in(QStringLiteral("pfej"), QStringLiteral("F"));
    in(QStringLiteral("ptmp"), UseTempTray ? QStringLiteral("Y") : QStringLiteral("N"));
    sp->ExecProc();
    Changed = true;
    // The item no longer exists, so it must not be looked for in the reload. With the key cleared,
    // fillItems selects whatever row the item table stands on.
    if (CurrentTrayItemId == item)
        CurrentTrayItemId.clear();
    reloadAfterChange();
}

// Lets the user choose another title for the selected item and has the server store it. The list
// offered depends on the kind, the direction and a date taken from the head or the item.
void TfrmKontirozas::changeItemTitle()
{
    const TPage *p = Page(DocKind);
    const TPostingKind *pk = PostingKindOf(DocKind);
    if (ReadOnly || !p || !pk || !p->items->currentItem() || !checkRight())
        return;
    TZMemTable *items = m_module->MemT_items();
    const QString item = p->items->currentItem()->data(Qt::UserRole).toString();
    // The list row and the item table can differ, so the table is moved to the selected item
    // first; the direction, the date and the present title are read from it below.
    if (!items->Locate(QLatin1String(pk->itemKey), item, 0))
        return;
    CurrentTrayItemId = item;
    TDataSet *head = m_module->HeadQuery(DocKind);
    // The in/out type and the date the titles must be valid on, by kind: a bank item has
    // its own direction, a received miscellaneous item takes titles of either.
    static const struct
    {
        const char *kind, *column;
        bool fromItem;
        const char *inOut;
        bool inOutFromItem;
    } byKind[] = {{"S", "ERK_TELJ_DAT", false, "beki_tipus", false},
                  {"L", "T_BEFEJ_KIALLDAT", false, "beki_tipus", false},
                  {"P", "T_PTARFEJ_DATUM", false, "beki_tipus", false},
                  {"B", "T_BANKFEJ_DATUM", false, "beki_tipus", true},
                  {"E", "knyv_datum", true, nullptr, false}};
    QDate date;
    QString inOut = QStringLiteral("M");
    for (const auto &d : byKind) {
        if (DocKind != QLatin1String(d.kind))
            continue;
        date = PostingFieldValue(d.fromItem ? static_cast<TDataSet *>(items) : head, QLatin1String(d.column))
                   .toDateTime()
                   .date();
        if (d.inOut)
            inOut = PostingFieldText(d.inOutFromItem ? static_cast<TDataSet *>(items) : head,
                                     QLatin1String(d.inOut))
                        .trimmed();
    }
    if (!m_titles) {
        m_titles = std::make_unique<TZRpcClientDBQuery>();
        m_titles->SetSession(m_module->Session());
        m_titles->SetBackendName(QStringLiteral("accounting"));
        // "M" as the direction switches the direction test off, so titles of both directions are
        // listed. Titles not valid on the given date are left out by the server.
        m_titles->SetSql({QStringLiteral(
            "select k_jogc_id, k_jogc_tipus, nvl(paramsname('K_JOGCIMEK', :plang, k_jogc_id), "
            "k_jogc_megnevezes) "
            "k_jogc_megnevezes, k_jogc_id jkod from k_jogcimek where k_jogc_tipus = :ptipus and status = 'E' "
            "and "
            "(beki_tipus = :pbeki_tipus or :pbeki_tipus = 'M') and valid_jogcim_id(k_jogc_id, :pdate) = 'y' "
            "order by k_jogc_id")});
        // The source is kept together with the query, as the chooser is handed both and they are
        // used again for later items.
        m_titlesSource = std::make_unique<TDataSource>();
        m_titlesSource->SetDataSet(m_titles.get());
    }
    // A received miscellaneous item's titles follow the fifth character of its key.
    QString titleKind = DocKind;
    if (DocKind == QLatin1String("E")) {
        // A key such as "0001K9" has K in fifth place and takes titles of kind E, with G there
        // those of kind G. Any other character, or a key shorter than five, gives R.
        const QChar fifth = item.size() >= 5 ? item.at(4).toUpper() : QChar();
        titleKind = fifth == u'K'   ? QStringLiteral("E")
                    : fifth == u'G' ? QStringLiteral("G")
                                    : QStringLiteral("R");
    }
    // The list is read again only for another kind of titles or direction, not for another
    // date: remembered by the titles' kind, so that two items of one document of different
    // kinds do not share a list.
    if (!m_titles->Active() || titleKind != TitleQueryKind || inOut != TitleQueryInOut) {
        TitleQueryKind = titleKind;
        m_titles->Close();
        SetPostingQueryParam(*m_titles, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
        SetPostingQueryParam(*m_titles, QStringLiteral("ptipus"), titleKind);
        SetPostingQueryParam(*m_titles, QStringLiteral("pbeki_tipus"), inOut);
        // An invalid date is bound as a null of the date type, so the parameter keeps its type
        // although it has no value.
        SetPostingQueryParam(*m_titles, QStringLiteral("pdate"),
                             date.isValid() ? QVariant(QDateTime(date, QTime(0, 0)))
                                            : QVariant(QMetaType::fromType<QDateTime>()));
        m_titles->Open();
        TitleQueryInOut = inOut;
    }
    // chosen goes in as the item's present title and comes back as the selection. A cancelled
    // choice or an empty title ends the method without a change.
    QString chosen = PostingFieldText(items, QStringLiteral("K_JOGC_ID")), name;
    if (!TAccountingServices::ChooseListedTitle(this, chosen, name, m_titles.get(), m_titlesSource.get()) ||
        chosen.trimmed().isEmpty())
        return;
    // A document of a closed period is told as such; the server decides what it takes.
    if (!UseTempTray && DocDateClosed)
        AppMessageDlg(
            GetLangText(9001693,
                        QStringLiteral("A dátum a könyvelési év zárása előtti, itt már nem könyvelhet!")),
            mtWarning, mbOK);
    // Live and temporary documents have separate procedures for the title; the parameters are the
    // same for both.
    TZRpcClientDBStoredProc *sp = m_module->Procedure(UseTempTray ? QStringLiteral("TMP_UPDATE_BIZONYLAT_JOGCIM")
                                                                  : QStringLiteral("UPDATE_BIZONYLAT_JOGCIM"));
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("pfej_ID"), DocId);
    in(QStringLiteral("pbiz_id"), item);
    in(QStringLiteral("ptype"), DocKind);
    in(QStringLiteral("pk_jogc_id"), chosen);
    sp->ExecProc();
    Changed = true;
    TZMemTable *kont = m_module->MemT_kont();
    // Reads both tables again, since the server may treat posting rows along with the title. The
    // posting row that was current is kept, or 0 is passed when there is none.
    reloadAfterChange(kont->Active() && !kont->IsEmpty() ? PostingFieldValue(kont, QStringLiteral("KONT_ID")).toInt()
                                                         : 0);
}

int TfrmKontirozas::CHK_VAN_E_KONT(const QString &documentId)
{
    // An error counts as no posting started, so a failed count alone does not raise the question
    // in closingAllowed. The second count there is not caught and does stop the closing.
    try {
        TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("KONYV_ELL"));
        sp->ParamByName(QStringLiteral("ptype")) = {QStringLiteral("ptype"), ftString, qiro::ParamType::Input, DocKind};
        sp->ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftString, qiro::ParamType::Input, documentId};
        sp->ExecProc();
        return sp->ParamByName(QStringLiteral("pdb")).value.toInt();
    } catch (const Exception &) {
        return 0;
    }
}

// Decides whether the window may close, and takes back an unfinished booking on the way. A
// temporary document has nothing to take back and may close; only an own document is asked about
// even then. For live documents the withdrawal runs also when the count was zero.
bool TfrmKontirozas::closingAllowed()
{
    const QString key = bookingKey();
    if (DocKind == QLatin1String("V") || !UseTempTray) {
        // The own document page words its question in two texts around the letter.
        const QString question =
            DocKind == QLatin1String("V")
                ? GetLangText(9002088, QStringLiteral("A bizonylat könyvelése elkezdődött, de nem fejeződött be. ")) +
                      QLatin1Char('M') + GetLangText(9002123, QStringLiteral("égis kilép és visszavonja?"))
                : GetLangText(9001935, QStringLiteral("A bizonylat könyvelése elkezdődött, de nem fejeződött be. "
                                                      "Visszavonja és kilép?"));
        // The question appears only for a count other than 0, and No is its default. Declining
        // keeps the window open before anything has been withdrawn.
        if (CHK_VAN_E_KONT(key) != 0 &&
            AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo, GetLangText(9001677, QStringLiteral("Figyelem"))) !=
                mrYes)
            return false;
    }
    if (UseTempTray)
        return true;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("KONYVEL_VISSZAVON"));
    sp->ParamByName(QStringLiteral("ptipe")) = {QStringLiteral("ptipe"), ftString, qiro::ParamType::Input, DocKind};
    sp->ParamByName(QStringLiteral("pfej_id")) = {QStringLiteral("pfej_id"), ftString, qiro::ParamType::Input, key};
    sp->ExecProc();
    // The count read again; a server error keeps the window open.
    sp = m_module->Procedure(QStringLiteral("KONYV_ELL"));
    sp->ParamByName(QStringLiteral("ptype")) = {QStringLiteral("ptype"), ftString, qiro::ParamType::Input, DocKind};
    sp->ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftString, qiro::ParamType::Input, key};
    sp->ExecProc();
    // The count after the withdrawal decides. If posting rows in progress are still there, closing
    // is refused, so a document is not left half booked without the user knowing.
    if (sp->ParamByName(QStringLiteral("pdb")).value.toInt() != 0) {
        AppMessageDlg(GetLangText(9001703, QStringLiteral("A bizonylat könyvelése nem vonható vissza, az ablak nem zárható be!")),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

// Accepting, cancelling and closing by the frame all end here in a QDialog, so the checks and the
// saving of settings need just this one place.
void TfrmKontirozas::done(int result)
{
    const bool own = DocKind == QLatin1String("V") && m_own;
    // The own document page may have created or switched its document since it was opened; its
    // present id is the one to check.
    if (own)
        DocId = m_own->DocId;
    if (m_module && (PostingKindOf(DocKind) || DocKind == QLatin1String("N") || (own && !DocId.isEmpty()))) {
        // Starts as false, so an exception that guarded turns into a message also keeps the window
        // open.
        bool allowed = false;
        guarded([&] { allowed = closingAllowed(); });
        // Returning without calling the base class leaves the dialog running, and exec in
        // ShowPosting does not come back.
        if (!allowed)
            return;
    }
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        guarded([&] {
            // Saved after the closing was allowed, so a refused attempt writes nothing. The
            // session reads the two panel switches from the profile only once, so these values
            // count for the next session.
            dm->ProfileWriteBool(kProfileSection, QStringLiteral("SHOW_PAYMENTS"), cb_kiegy->isChecked());
            dm->ProfileWriteBool(kProfileSection, QStringLiteral("SHOW_VAT"), cb_vat->isChecked());
            dm->ProfileWriteBool(kProfileSection, QStringLiteral("AUTOPRINT_BOOKING_VOUCHER"),
                                 m_pages[QStringLiteral("S")].printAfterBooking->isChecked());
        });
    }
    QDialog::done(result);
}

QPushButton *TfrmKontirozas::buttonOf(TPostingButton button) const
{
    // Without the own document page its six buttons fall through to the table, are not found there
    // and give null, which the callers accept.
    if (m_own) {
        using B = TPostingButton;
        switch (button) {
        case B::btnujsajatv: return m_own->btnujsajatv;
        case B::btntorlsajatv: return m_own->btntorlsajatv;
        case B::btnmodsajatv: return m_own->btnmodsajatv;
        case B::btnstornsvegyes: return m_own->btnstornsvegyes;
        case B::btnkonyvsvegy: return m_own->btnkonyvsvegy;
        case B::bt_svegy_mod: return m_own->bt_svegy_mod;
        default: break;
        }
    }
    for (const TButtonRole &r : kButtonRoles) {
        if (r.button == button) {
            auto it = m_pages.constFind(QLatin1String(r.kind));
            // The answer is null also for a kind whose page is missing; looking it up with
            // constFind adds no page.
            return it == m_pages.constEnd() ? nullptr : pageButton(it.value(), r.role);
        }
    }
    return nullptr;
}

// The module sets buttons by its own rules for the current row; this is the place where a
// view-only window overrides it.
void TfrmKontirozas::SetButtonEnabled(TPostingButton button, bool enabled)
{
    QPushButton *b = buttonOf(button);
    if (!b)
        return;
    // A view-only window writes nothing: it adds, proposes, deletes, reverses, books and
    // settles no line.
    const TPage page = m_pages.value(DocKind);
    // The modify button is not among them, because it also opens a row just to be looked at. The
    // buttons are compared with those of the current page only.
    if (ReadOnly && (b == page.newItem || b == page.prePost || b == page.remove || b == page.reverse ||
                     b == page.book || b == page.settle))
        enabled = false;
    b->setEnabled(enabled);
}

void TfrmKontirozas::setChkSzamlaDimDisp(bool checked)
{
    m_dimDisp = checked;
    // Setting the box sends toggled, which opens or closes the dimension display and updates the
    // session switch. The comparison keeps an unchanged state from doing anything.
    if (cbDimDisp && cbDimDisp->isChecked() != checked)
        cbDimDisp->setChecked(checked);
}

bool TfrmKontirozas::ButtonEnabled(TPostingButton button) const
{
    QPushButton *b = buttonOf(button);
    return b && b->isEnabled();
}

void TfrmKontirozas::SetButtonCaption(TPostingButton button, const QString &caption)
{
    if (QPushButton *b = buttonOf(button))
        b->setText(caption);
}

void TfrmKontirozas::RepaintGrid(TPostingGrid)
{
    // The argument is left unnamed because just one posting grid is in use at a time, that of
    // DocKind. For kinds without a tray page nothing is repainted.
    if (const TPage *p = Page(DocKind))
        p->postings->viewport()->update();
}

QString TfrmKontirozas::documentNumber(const QString &kind) const
{
    const TPostingKind *pk = PostingKindOf(kind);
    // Empty for kinds without a posting kind and without a module; callers that need something to
    // show put the document id in its place.
    return pk && m_module ? PostingFieldText(m_module->HeadQuery(kind), QLatin1String(pk->numberColumn)) : QString();
}

QDate TfrmKontirozas::dbeTeljesites() const
{
    if (!m_module)
        return QDate();
    // What the page shows as the VAT date is what the line is booked with; the fulfilment
    // date only stands in for a VAT date the invoice does not have.
    TDataSet *head = m_module->HeadQuery(QStringLiteral("S"));
    const QDate vatDay = PostingFieldValue(head, QStringLiteral("T_SZLAFEJ_AFADAT")).toDateTime().date();
    // This is always read from the invoice head, whatever kind is shown. If neither date is there
    // the result is an invalid day, which the caller has to expect.
    return vatDay.isValid() ? vatDay : PostingFieldValue(head, QStringLiteral("T_SZLAFEJ_TELJDAT")).toDateTime().date();
}

void ForgetPostingWindowSessionState()
{
    // With the flag cleared, the next window reads the profile again. Needed when the session
    // changes, so that one user's choices do not carry over to the next.
    g_profileRead = false;
    g_showLinks = g_showVat = g_showAggregate = g_showDimensions = false;
}

void RegisterPostingWindow()
{
    TAccountingServices::CreatePostingWindowSlot() = [](QWidget *owner) -> IPostingWindow * {
        // The window is reused as long as it exists. A window destroyed with its owner has already
        // set the pointer to null, and a new one is made.
        if (!g_postingWindow)
            g_postingWindow = new TfrmKontirozas(owner);
        return g_postingWindow.data();
    };
    TAccountingServices::ShowPostingSlot() = [](TPostingWindowRequest &request) {
        // Every opening builds a fresh window.
        auto window = std::make_unique<TfrmKontirozas>(QApplication::activeWindow());
        // Published before ShowPosting runs, so that code asking the creating slot for the posting
        // window during the dialog gets this one. When the unique_ptr deletes the window at the
        // end, the pointer turns null by itself.
        g_postingWindow = window.get();
        return window->ShowPosting(request);
    };
    TModuleOpeners::Register(QStringLiteral("ShowPosting"), [](QWidget *, const QVariantList &args) {
        // The arguments are the kind, the document id and the word "tmp" for the temporary tables.
        // value gives an empty entry for a missing argument, so a call with two arguments opens
        // the live document.
        TPostingWindowRequest r;
        r.kind = args.value(0).toString();
        r.key = args.value(1).toString();
        r.temp = args.value(2).toString() == QLatin1String("tmp");
        return TAccountingServices::ShowPosting(r);
    });
}

namespace {

// The saved-criteria form id of each tray kind's page.
int kontCriteriaFormId(const QString &kind)
{
    // The numbers identify where a page's layouts are stored, so each kind has its own. A kind not
    // listed gives 0, which SaveCriteria and LoadCriteria take as having nothing to store.
    static const QMap<QString, int> ids{{QStringLiteral("S"), 131},
                                        {QStringLiteral("L"), 132},
                                        {QStringLiteral("P"), 133},
                                        {QStringLiteral("B"), 134},
                                        {QStringLiteral("E"), 135}};
    return ids.value(kind);
}

QStringList kontPostingFields(const TZDBGrid *grid)
{
    // The names stand in the order of the grid's columns. LoadCriteria uses the position of a name
    // in this list as the column index, so nothing may be skipped or sorted here.
    QStringList fields;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        fields << grid->Columns(i)->FieldName();
    return fields;
}

} // namespace

void TfrmKontirozas::SaveCriteria(const QString &kind)
{
    // value is used instead of indexing, so that an unknown kind yields an empty page with no grid
    // and adds none to m_pages.
    TZDBGrid *grid = m_pages.value(kind).postings;
    if (!grid || kontCriteriaFormId(kind) == 0)
        return;
    KMSaveCriteria(this, kontCriteriaFormId(kind), [grid](Tssc_saveform &save) {
        // Saving and loading have to name the same table number, 300; a layout stored under
        // another number would not be found again.
        save.add_table_layout(300, grid, kontPostingFields(grid));
    });
}

// Applies a stored column layout to the grid of a kind, either the user's default without asking,
// as the constructor does, or one chosen in a dialog. The actual work is the apply function, which
// both ways call with the loaded form.
void TfrmKontirozas::LoadCriteria(const QString &kind, bool defaultSet)
{
    TZDBGrid *grid = m_pages.value(kind).postings;
    const int formId = kontCriteriaFormId(kind);
    if (!grid || formId == 0)
        return;
    const auto apply = [grid](Tsscload_frm &load) {
        TZMemTable layout;
        load.load_layout_table(300, &layout);
        const TTableLayoutRows rows = Tsscload_frm::ssc_table_layout_rows(&layout);
        // The grid's own columns take the shown state and width, so that a later change of
        // the grid's layout keeps them; the header takes the order.
        const QStringList fields = kontPostingFields(grid);
        for (const auto &[field, text] : rows) {
            const auto column = qiro::grid::ParseColumnLayout(field, text);
            // A stored field the grid no longer has, or a text that cannot be read as a layout, is
            // passed over, and the remaining columns are still set.
            const qsizetype at = fields.indexOf(field);
            if (!column || at < 0)
                continue;
            grid->Columns(int(at))->SetVisible(column->visible);
            // A width of zero means that none was stored. Setting it would make the column vanish
            // although it is marked as visible.
            if (column->width > 0)
                grid->Columns(int(at))->SetWidth(column->width);
        }
        ApplyTableLayoutRows(grid, fields, rows);
    };
    // One record per kind, held by reference, so the choice made for one page is still known when
    // its layouts are loaded again and does not mix with those of other pages.
    TKMLoadedCriteria &chosen = m_criteria[kind];
    if (defaultSet)
        KMLoadDefaultCriteria(this, formId, apply, chosen);
    else
        KMChooseCriteria(this, formId, apply, chosen);
}
