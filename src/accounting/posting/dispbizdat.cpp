/*
 * Shows, in a small read-only window beside the posting window, the analysis values of the
 * document item the posting module stands on. ShowDocumentDimensions is the way in: it runs only
 * while the posting window's box is ticked, creates the single window on first use and has it
 * refilled on each call. Fill picks the table row for the document kind, builds one select from it
 * and copies the result into the fields. Closing by the user goes back through the posting
 * window's box and then CloseDocumentDimensions, which deletes the window. Its last place is kept
 * in file-level variables, so the next window opens there.
 */
#include "accounting/posting/dispbizdat.h"

#include "accounting/core/postingrules.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/postingwindowapi.h"

#include "base/langtext.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Clears itself when Qt deletes the window together with its owner, so a later call sees null and
// creates a new one.
QPointer<TFrmDispBizdat> g_display;
// Outlive the window; -1 means that no place has been remembered yet.
int g_left = -1, g_top = -1;

// The item's analysis data by kind: the tray tables, the columns that differ and where
// the partner and the clerk are read (the item "t" or the head "f").
struct DisplayKind
{
    // Matched against the letter of the posting kind. The text members are pasted into the SQL as
    // they stand, so they may use only aliases that displaySql joins.
    char letter;
    const char *site, *remark, *partner, *clerk, *articleGroup, *businessType, *orderNumber, *stock, *taxType,
        *vatFlag;
};

// Values are positional, in the order of the struct's members. A kind without a given value has
// null or a blank literal there, so the select returns the same columns for every kind and Fill
// needs no branches. A kind added to the posting kinds needs a row here too, since Fill looks it
// up by letter.
const DisplayKind kDisplayKinds[] = {
    {'B', "t_btorzs_telephely", "t_btorzs_megnevezes", "t", "f", "b.k_bank_teljes_szam", "' '",
     "c.t_gk_ugylet", "null", "' '", "' '"},
    {'E', "t_etorzs_telephely", "t_etorzs_megnevezes", "t", "t",
     "paramsname('K_CIKKCSOPORT', :plang, t.k_cikkcs_id)",
     "paramsname('K_UGYLET_TIPUS', :plang, t.k_ugyltip_id)", "c.t_gk_ugylet",
     "paramsname('STOCK', :plang, t.site_stock_id)", "' '", "' '"},
    {'L', "t_betorzs_telephely", "t_betorzs_megnevezes", "f", "f",
     "paramsname('K_CIKKCSOPORT', :plang, t.k_cikkcs_id)",
     "paramsname('K_UGYLET_TIPUS', :plang, t.k_ugyltip_id)", "nvl(t.t_betorzs_ordernumber, c.t_gk_ugylet)",
     "null", "' '", "' '"},
    {'P', "t_ptorzs_telephely", "t_ptorzs_megnevezes", "t", "f", "paramsname('K_PTAR', :plang, f.k_ptar_id)",
     "' '", "c.t_gk_ugylet", "null", "' '", "' '"},
    {'S', "t_sztorzs_telephely", "t_sztorzs_megnevezes", "f", "f",
     "paramsname('K_CIKKCSOPORT', :plang, t.k_cikkcs_id)",
     "paramsname('K_UGYLET_TIPUS', :plang, t.k_ugyltip_id)", "nvl(t.t_sztorzs_ordernumber, c.t_gk_ugylet)",
     "null", "paramsname('K_TAX_TYPE', :plang, t.k_afatip_id)", "t.vat_flag"}};

// Builds the select for one item: kind-specific columns come from the display row, table and key
// names from the posting kind, and temporary chooses between the two sets of tables through
// PostingTable. Only names from these tables are put into the text; the item key and the language
// stay bound parameters.
QString displaySql(const TPostingKind &k, const DisplayKind &d, bool temporary)
{
    const QString site = QLatin1String(d.site);
    QString sql =
        QStringLiteral(
            "select paramsname('K_KOLTSEGHELY', :plang, t.k_ktg_id) kktghely, u.k_ugyi_nev kugyinev, "
            "paramsname('K_AFAKODOK', :plang, t.k_afakod_id) kafakod, t.iso_code kdnem, %1 kcikkcs, %2 "
            "kugyltip, "
            "c.t_gk_alvazszam vin, paramsname('K_GK_MARKA', :plang, c.k_gkmarka_id) kgkmarka, "
            "paramsname('K_KESZLETTIPUS', :plang, c.k_keszltip_id) kgkktip, p.knyvcim_nev kcnev, "
            "t.k_jogc_id, "
            "nvl(paramsname('K_JOGCIMEK', :plang, t.k_jogc_id), j.k_jogc_megnevezes) k_jogc_megnevezes, "
            "paramsname('K_UGYLET', :plang, t.k_proj_id) megnev, t.%3 megjegyzes, %4 ordernumber, t.%5 "
            "telephely, "
            "t.t_ktg_telephely, paramsname('K_MAIN_GK_MARKA', :plang, t.k_main_gk_marka_id) "
            "k_main_gkmarka_megnev, "
            "%6 stock, %7 afatip_nev, %8 szamla_tul, f.t_biz_all_azonosito ")
            .arg(QLatin1String(d.articleGroup), QLatin1String(d.businessType), QLatin1String(d.remark),
                 QLatin1String(d.orderNumber), site, QLatin1String(d.stock), QLatin1String(d.taxType),
                 QLatin1String(d.vatFlag));
    // The vehicle card is found in one of two ways. With an outer id, the key is site, dot and id,
    // so site 12 and id 345 look for 12.345; without one, the chassis number must match. The left
    // joins keep the item's row even when the card, partner, clerk or title is missing.
    sql += QStringLiteral(
               "from %1 t join %2 f on f.%3 = t.%3 "
               "left join t_gk_karton c on ((t.t_car_kulsoid is not null and c.t_car_id = t.%4 || '.' || "
               "t.t_car_kulsoid) or (t.t_car_kulsoid is null and c.t_gk_alvazszam = t.t_gk_alvazszam)) "
               "left join konyvelesi_cimek p on p.knyvcim_id = %5.knyvcim_id "
               "left join k_ugyintezok u on u.k_ugyi_id = %6.k_ugyi_id "
               "left join k_jogcimek j on j.k_jogc_id = t.k_jogc_id ")
               .arg(PostingTable(k.itemTable, temporary), PostingTable(k.headTable, temporary),
                    QLatin1String(k.headKey), site, QLatin1String(d.partner), QLatin1String(d.clerk));
    // The alias b exists only for this kind, whose article group column reads the bank account
    // number from it.
    if (k.letter == 'B')
        sql += QStringLiteral("left join k_bank b on b.k_bank_id = f.k_bank_id ");
    sql += QStringLiteral("where t.%1 = :pbizid").arg(QLatin1String(k.itemKey));
    return sql;
}

QLineEdit *field(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFrmDispBizdat::TFrmDispBizdat(QWidget *owner) : QDialog(owner), ownerForm(owner)
{
    setObjectName(QStringLiteral("FrmDispBizdat"));
    setWindowTitle(GetLangText(9710005, QStringLiteral("Bizonylat dimenzió értékek")));
    // Non-modal, so the posting window stays usable while this one is open.
    setModal(false);
    auto *grid = new QGridLayout(this);
    auto *heading = new QLabel(GetLangText(9000313, QStringLiteral("Könyvelési adatok")), this);
    grid->addWidget(heading, 0, 0, 1, 4);
    int row = 1;
    // Adds one labelled row and moves the row counter on. A lone field spans columns 1 to 3; with
    // a second one the first takes column 1 and the second columns 2 and 3. The label is returned
    // for the rows whose caption or visibility changes later.
    auto add = [&](int id, const char *text, QLineEdit *e, QLineEdit *second = nullptr) {
        auto *label = new QLabel(GetLangText(id, QString::fromUtf8(text)), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1, 1, second ? 1 : 3);
        if (second)
            grid->addWidget(second, row, 2, 1, 2);
        ++row;
        return label;
    };
    ebx_biztype = field(this);
    ebx_biztype->setMaximumWidth(40);
    ebx_bizszama = field(this);
    add(9000304, "Biz. száma:", ebx_biztype, ebx_bizszama);
    add(9000305, "Költséghely", ebx_kktghely = field(this));
    add(9000036, "Ügyintéző", ebx_kugyinev = field(this));
    add(9000306, "Áfa kód", ebx_kafakod = field(this));
    add(9000312, "Deviza", ebx_kdnem = field(this));
    lbl_kcikkcs = add(9000307, "Cikkcsoport", ebx_kcikkcs = field(this));
    add(9000308, "Ügylettipus", ebx_kugyltip = field(this));
    add(9000309, "Alvázszám", ebx_kvin = field(this));
    ebx_kgkmarka = field(this);
    add(9000310, "Gk.:", ebx_kgkmarka, ebx_kgkktip = field(this));
    add(9000311, "Ügyfélnév", ebx_kugyfnev = field(this));
    add(9001053, "Jogcím", ebx_k_jogcim = field(this));
    add(9001766, "Project", ebx_k_project = field(this));
    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    grid->addWidget(new QLabel(GetLangText(9000186, QStringLiteral("Megjegyzés")), this), row, 0);
    grid->addWidget(memo, row++, 1, 1, 3);
    add(9001817, "Rendelesszám", Ebx_orderno = field(this));
    add(9002257, "Indító telephely", Ebx_telephely = field(this));
    add(9002258, "Ktg. telephely", Ebx_ktg_telep = field(this));
    add(9002259, "Fő gk. márka", Ebx_main_gk_marka = field(this));
    add(9002691, "Raktár", ebx_stock = field(this));
    lbl_afa_type = add(9200577, "ÁFA tipus", ebx_afa_type = field(this));
    lbl_afa_type->hide();
    ebx_afa_type->hide();
    add(9002471, "Számla tul.", ebx_vat_flag = field(this));
    lbl_hianyos = new QLabel(GetLangText(9000232, QStringLiteral("Hiányos gk. karton!")), this);
    lbl_hianyos->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    lbl_hianyos->hide();
    grid->addWidget(lbl_hianyos, row, 0, 1, 4);
    resize(420, 560);
}

TFrmDispBizdat::~TFrmDispBizdat()
{
    // x() and y() count the window frame, as move() does, so the stored place can be handed back
    // to move() unchanged.
    g_left = x();
    g_top = y();
    if (g_display == this)
        g_display = nullptr;
}

TFrmDispBizdat *TFrmDispBizdat::Instance()
{
    return g_display.data();
}

int TFrmDispBizdat::RememberedLeft()
{
    return g_left;
}

int TFrmDispBizdat::RememberedTop()
{
    return g_top;
}

// Reloads all fields for the current item. Without a posting module or with an unknown kind it
// stops after the kind letter, and the other fields keep their earlier text.
void TFrmDispBizdat::Fill(const QString &kind, bool temporary)
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    const TPostingKind *k = PostingKindOf(kind);
    ebx_biztype->setText(kind);
    if (!m || !k)
        return;
    const DisplayKind *d = nullptr;
    for (const DisplayKind &x : kDisplayKinds) {
        if (x.letter == k->letter)
            d = &x;
    }
    ebx_bizszama->setText(PostingFieldText(m->HeadQuery(kind), QLatin1String(k->numberColumn)));
    // The caption follows what the kind's article group column really holds: bank account, cash
    // desk or article group.
    lbl_kcikkcs->setText(kind == QLatin1String("B")   ? GetLangText(9200107, QStringLiteral("Bank"))
                         : kind == QLatin1String("P") ? GetLangText(9200197, QStringLiteral("Pénztárhely"))
                                                      : GetLangText(9200196, QStringLiteral("Cikkcsoport")));
    // Created once per window and reused; each call closes it before setting the new SQL, since
    // the text differs by kind.
    if (!CorbaQuery1)
        CorbaQuery1 = KMMakeQuery(m->Session(), {});
    TZRpcClientDBQuery &q = *CorbaQuery1;
    q.Close();
    q.SetSql({displaySql(*k, *d, temporary)});
    // The key comes from the posting module's item list, so that list must stand on the wanted
    // item before the call.
    SetPostingQueryParam(q, QStringLiteral("pbizid"),
                         PostingFieldText(m->MemT_items(), QLatin1String(k->itemKey)));
    SetPostingQueryParam(q, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
    q.Open();
    auto text = [&q](const char *column) { return PostingFieldText(&q, QLatin1String(column)); };
    ebx_kktghely->setText(text("kktghely"));
    ebx_kugyinev->setText(text("kugyinev"));
    ebx_kafakod->setText(text("kafakod"));
    ebx_kdnem->setText(text("kdnem"));
    ebx_kcikkcs->setText(text("kcikkcs"));
    ebx_kugyltip->setText(text("kugyltip"));
    ebx_kvin->setText(text("vin"));
    ebx_kgkmarka->setText(text("kgkmarka"));
    ebx_kgkktip->setText(text("kgkktip"));
    ebx_kugyfnev->setText(text("kcnev"));
    // Without the check an item that returns no row would show a lone dash. Id 12 with the name
    // Rent gives 12-Rent.
    ebx_k_jogcim->setText(q.IsEmpty() ? QString()
                                      : text("k_jogc_id") + QStringLiteral("-") + text("k_jogc_megnevezes"));
    ebx_k_project->setText(text("megnev"));
    memo->setPlainText(text("megjegyzes"));
    Ebx_orderno->setText(text("ordernumber"));
    Ebx_telephely->setText(text("telephely"));
    Ebx_ktg_telep->setText(text("t_ktg_telephely"));
    Ebx_main_gk_marka->setText(text("k_main_gkmarka_megnev"));
    ebx_stock->setText(text("stock"));
    ebx_afa_type->setText(text("afatip_nev"));
    const QString state = text("t_biz_all_azonosito");
    // The state is accepted both bare and padded with blanks to three characters.
    lbl_hianyos->setVisible(state == QLatin1String("H") || state == QLatin1String("H  "));
    // Trimming drops padding and turns the blank of kinds without this flag into an empty text,
    // which matches no entry and leaves the field empty. The match is on the whole code, so FV is
    // not taken for F.
    const QString owner = text("szamla_tul").trimmed();
    struct Ownership
    {
        const char *flag;
        int id;
        const char *text;
    };
    static const Ownership owners[] = {{"F", 9002472, "Saját"},
                                       {"FV", 9002473, "Saját, továbbszámlázott"},
                                       {"D", 9002474, "Dealer"},
                                       {"E", 9002475, "Egyéb"}};
    QString shown;
    for (const Ownership &o : owners) {
        if (owner == QLatin1String(o.flag))
            shown = GetLangText(o.id, QString::fromUtf8(o.text));
    }
    ebx_vat_flag->setText(shown);
    q.Close();
}

void TFrmDispBizdat::closeEvent(QCloseEvent *event)
{
    // The posting window's box decides: unticking it closes the display.
    event->ignore();
    TdmKontirozas *m = TdmKontirozas::Instance();
    if (IPostingWindow *w = m ? m->PostingWindow() : nullptr)
        w->setChkSzamlaDimDisp(false);
    // Deletion waits for the event loop, because deleting here would destroy the window while its
    // own handler is still running. The lambda holds no pointer, so nothing happens if the window
    // has gone by then.
    QTimer::singleShot(0, [] { CloseDocumentDimensions(); });
}

// Enter moves to the next field and Shift+Enter to the previous one, in the order the constructor
// created them; other keys get the usual dialog handling.
void TFrmDispBizdat::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Hands activation back to the owner after a click, so the keyboard returns to the posting work.
void TFrmDispBizdat::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    if (ownerForm && ownerForm->isVisible() && ownerForm->isEnabled())
        ownerForm->activateWindow();
}

// The place and the owner count only when the window is created; an open window is just refilled
// where it stands.
void ShowDocumentDimensions(QWidget *owner, const QString &, const QString &kind, int left, int top,
                            bool temporary)
{
    TdmKontirozas *m = TdmKontirozas::Instance();
    IPostingWindow *w = m ? m->PostingWindow() : nullptr;
    if (!w || !w->ChkSzamlaDimDisp())
        return;
    if (!g_display) {
        g_display = new TFrmDispBizdat(owner);
        g_display->setAttribute(Qt::WA_DeleteOnClose, false);
        // A remembered place wins over the caller's: with 520 stored and 300 passed, x is 520;
        // with -1 stored, it is 300.
        const int x = g_left == -1 ? left : g_left;
        const int y = g_top == -1 ? top : g_top;
        // A place off the screen's left or top keeps the window's own place.
        QPoint place = g_display->pos();
        if (x >= 0)
            place.setX(x);
        if (y >= 0)
            place.setY(y);
        g_display->move(place);
    }
    g_display->Fill(kind, temporary);
    g_display->show();
}

void CloseDocumentDimensions()
{
    // The destructor stores the window's place before it goes. With no window open the call does
    // nothing.
    if (g_display)
        delete g_display.data();
    g_display = nullptr;
}
