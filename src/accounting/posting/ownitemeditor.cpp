/*
 * Edits one item of a miscellaneous document: an amount, a debit and a credit account, and for
 * each account a panel with the dimensions it asks for. The first show runs prefill, which loads
 * the accounts of a stored, copied or template item and lets rebuild fill the panels. A new
 * account rebuilds its panel, and a changed amount or list choice recomputes the VAT base unless
 * it was given by hand. bbtnMegfeleloClick checks the input, writes the item and then both
 * postings through writePosting. The editor's methods share the query m_q, so each must finish
 * reading before it calls another that uses it.
 */
#include "accounting/posting/ownitemeditor.h"
#include "accounting/core/kmdimensionsql.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/core/ownmiscdocument.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/rpcmessage.h"
#include "shell/datamod.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An amount as the user typed it ("1 234,5" or "1234.5"); 0 for anything else.
double ownTypedAmount(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// An "&" in the text makes a shortcut, and the buddy is the control that gets the focus through
// it.
QLabel *ownLabelFor(QWidget *parent, int textId, const char *text, QWidget *buddy)
{
    auto *l = new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    l->setBuddy(buddy);
    return l;
}

const QString kOwnVatColumn = QStringLiteral("dim10_K_afakod_id");

} // namespace

// --- dimension panel ------------------------------------------------------------------

QString TDimensionPanel::storedDimensionText(const QString &table, const QString &column, int row) const
{
    // The names come from the dimension descriptions: only plain names are read.
    if (row <= 0 || !m_session || !KMIsPlainSqlName(table) || !KMIsPlainSqlName(column))
        return QString();
    try {
        // Table and column cannot be bound, so they are put into the text, which is why they had
        // to pass the name check above; the row key is bound.
        auto q = KMMakeQuery(m_session, {QStringLiteral("select %1 v from %2 where kont_id = :pid").arg(column, table)});
        SetPostingQueryParam(*q, QStringLiteral("pid"), row);
        q->Open();
        if (q->IsEmpty())
            return QString();
        const QVariant v = PostingFieldValue(q.get(), QStringLiteral("v"));
        return v.userType() == QMetaType::QDateTime ? v.toDateTime().date().toString(QStringLiteral("yyyy.MM.dd"))
                                                    : v.toString();
    } catch (const Exception &) {
        // A value that cannot be read shows nothing.
        return QString();
    }
}

TDimensionPanel::TDimensionPanel(QWidget *parent) : QScrollArea(parent)
{
    // The children of m_inner are placed at fixed coordinates, so the scroll area must not resize
    // it; Build and Clear set its size themselves. The panel stays hidden until Build has entries
    // to show.
    m_inner = new QWidget;
    setWidget(m_inner);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(80);
    hide();
}

TDimensionPanel::~TDimensionPanel() = default;

// The entries go first, so none is left pointing to a deleted widget. Only direct children are
// deleted: the inner parts of a combo box go with it, and a deeper search would delete them twice.
// Do not reach this from a signal of one of the lists, as the sender would be deleted while it is
// still emitting; lookupLeft therefore may lead to a recalculation, but not to a rebuild.
void TDimensionPanel::Clear()
{
    m_entries.clear();
    for (QWidget *w : m_inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    m_inner->resize(m_inner->width(), 10);
    verticalScrollBar()->setValue(0);
    hide();
}

// Loads one list again and puts the selection back on the key it had, or on the empty entry if
// that key is gone. The order line is replaced in a copy of the statement, so m_sql keeps the
// original.
void TDimensionPanel::fillList(Entry &e)
{
    const QString key = e.lookup->currentData().toString();
    QStringList sql = m_sql[e.dimId];
    if (sql.isEmpty())
        return;
    // Once its order was switched, the last line orders by the second or the first column.
    if (e.sortTouched)
        sql.last() = e.sortSwitched ? QStringLiteral(" Order by 2 ") : QStringLiteral(" Order by 1 ");
    auto q = KMMakeQuery(m_session, sql);
    SetPostingQueryParam(*q, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
    SetPostingQueryParam(*q, QStringLiteral("pdate"), QDateTime(m_date, QTime(0, 0)));
    q->Open();
    e.lookup->clear();
    e.lookup->addItem(QString(), QString());
    for (q->First(); !q->Eof(); q->Next()) {
        // Field 0 is the key, the fields after it are the shown texts. Key 12 with "A" and "B"
        // reads "12 | A | B", or "12 | B | A" once the order is switched. The key is also stored
        // as the entry's data, which Value and writePosting read.
        QStringList shown;
        for (int f = 1; f < q->FieldCount(); ++f)
            shown << q->Fields(f)->AsString();
        if (e.sortSwitched)
            std::reverse(shown.begin(), shown.end());
        const QString k = q->Fields(0)->AsString();
        e.lookup->addItem(shown.isEmpty() ? k : k + QStringLiteral(" | ") + shown.join(QStringLiteral(" | ")), k);
    }
    e.lookup->setCurrentIndex(qMax(0, e.lookup->findData(key)));
}

// Position i of FKV_DIM_STATUS belongs to dimension i: K shows it as mandatory, L as optional, and
// another letter leaves it out. "KNL" gives dimension 1 mandatory, no dimension 2, and dimension 3
// optional. Without a session or a status the panel stays empty and hidden. storedRow is used only
// for date dimensions, whose text is read from that posting row; the lists are set afterwards by
// the caller.
void TDimensionPanel::Build(TZRpcClientDBSession *session, const TFokonyviSzamRec &account, const QDate &date,
                            bool pickers, int storedRow)
{
    Clear();
    m_session = session;
    // fillList binds this date, so it has to be set before the first list is built.
    m_date = date;
    m_sql.clear();
    const QString status = account.FKV_DIM_STATUS;
    if (!session || status.isEmpty())
        return;
    auto desc = KMMakeQuery(session, {QStringLiteral(
                                          "select d.dim_id, nvl(paramsname('DIMENZIO_LEIRO', :plang, d.dim_id), "
                                          "d.megnevezes) megnevezes, d.tablanev, d.id_tipus, d.id_oszlop, "
                                          "d.oszlop_nev1, d.oszlop_nev2, d.where_table, d.where_oszlop from "
                                          "dimenzio_leiro d where d.fo_tipus = '2' order by d.dim_id")});
    SetPostingQueryParam(*desc, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
    int top = 3;
    try {
        desc->Open();
        for (int i = 1; i <= status.size(); ++i) {
            // The text counts from 0 and the dimensions from 1. A letter whose dimension has no
            // descriptor row is passed over.
            const QChar c = status.at(i - 1).toUpper();
            if ((c != u'K' && c != u'L') || !desc->Locate(QStringLiteral("DIM_ID"), i, 0))
                continue;
            Entry e;
            e.dimId = i;
            e.mandatory = c == u'K';
            e.table = PostingFieldText(desc.get(), QStringLiteral("TABLANEV")).trimmed();
            e.writeColumn = PostingFieldText(desc.get(), QStringLiteral("WHERE_OSZLOP")).trimmed();
            const QString kind = PostingFieldText(desc.get(), QStringLiteral("ID_TIPUS")).trimmed().toUpper();
            // A missing type counts as C. The type matters again later: N sends the value as an
            // integer with 0 meaning none, and D has no list at all.
            e.kind = kind.isEmpty() ? QChar(u'C') : kind.at(0);
            if (e.kind == u'D') {
                // The date takes no list: its edit shows what the row holds, outside the tab order.
                e.edit = new QLineEdit(m_inner);
                e.edit->setObjectName(QStringLiteral("dim_%1").arg(i));
                e.edit->setFocusPolicy(Qt::ClickFocus);
                e.edit->setText(storedDimensionText(
                    PostingFieldText(desc.get(), QStringLiteral("WHERE_TABLE")).trimmed(), e.writeColumn, storedRow));
            } else if (e.writeColumn.isEmpty()) {
                // Without a column to write to, a choice could not be stored, so the dimension is
                // not offered.
                continue;
            }
            const QString key = PostingFieldText(desc.get(), QStringLiteral("ID_OSZLOP")).trimmed();
            const QString n1 = PostingFieldText(desc.get(), QStringLiteral("OSZLOP_NEV1")).trimmed();
            const QString n2 = PostingFieldText(desc.get(), QStringLiteral("OSZLOP_NEV2")).trimmed();
            // A second name column counts only when it differs from the first. ListKey uses this
            // on the credit side to decide whether Right has another order to switch to.
            e.twoColumns = !n2.isEmpty() && n2.compare(n1, Qt::CaseInsensitive) != 0 &&
                           e.table.compare(QLatin1String("konyvelesi_cimek"), Qt::CaseInsensitive) != 0;
            if (!e.edit) {
                e.lookup = new QComboBox(m_inner);
                e.lookup->setObjectName(QStringLiteral("dim_%1").arg(i));
            }
            if (e.edit) {
                // Shown above.
            } else if (i == 1) {
                // Dimension 1 is the account itself, shown as a single fixed entry. Being
                // disabled, it is passed over by SetValue and ListKey, and writePosting skips it
                // because the account number goes out on its own.
                e.lookup->addItem(QStringLiteral("%1 | %2").arg(account.FKV_SZAMLASZAM, account.FKV_MEGNEVEZES),
                                  account.FKV_SZAMLASZAM);
                e.lookup->setCurrentIndex(0);
                e.lookup->setEnabled(false);
            } else {
                const QStringList sql = OwnDimensionLookupSql(e.table, key, n1, n2);
                if (sql.isEmpty()) {
                    // The list is already a child of m_inner, so it has to be deleted before
                    // moving on; otherwise the loop at the end would show it without an entry
                    // behind it.
                    delete e.lookup;
                    continue;
                }
                // Must be stored before fillList runs, as that finds the statement by dimension
                // and returns at once when there is none.
                m_sql[i] = sql;
                fillList(e);
                e.lookup->installEventFilter(this);
                // activated is emitted only for a choice made by the user, not for
                // setCurrentIndex, so filling or presetting a list does not set off lookupLeft.
                connect(e.lookup, qOverload<int>(&QComboBox::activated), this, &TDimensionPanel::lookupLeft);
            }
            e.circle = new QLabel(m_inner);
            e.circle->setGeometry(0, top + 2, 17, 17);
            e.circle->setStyleSheet(QStringLiteral("QLabel { background: #d00000; border-radius: 8px; }"));
            e.circle->setVisible(e.mandatory);
            e.label = new QLabel(PostingFieldText(desc.get(), QStringLiteral("MEGNEVEZES")) + QStringLiteral(": "),
                                 m_inner);
            e.label->setGeometry(20, top + 2, 160, 21);
            e.label->setAlignment((m_labelsRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            QWidget *field = e.lookup ? static_cast<QWidget *>(e.lookup) : e.edit;
            e.label->setBuddy(field);
            // The field takes the width left beside the label and the scroll bar, but at least
            // 120. A panel 400 wide with a scroll bar of 15 gives 400 - 15 - 160 - 17 - 10 = 198.
            const int w = qMax(120, width() - verticalScrollBar()->sizeHint().width() - 160 - 17 - 10);
            const QString column = e.writeColumn.toUpper();
            const bool partner = column == QLatin1String("DIM9_KNYVCIM_ID");
            const bool title = column == QLatin1String("DIM12_K_JOGC_ID");
            if (e.edit) {
                e.edit->setGeometry(160 + 18, top, w, 21);
            } else if (pickers && (partner || title)) {
                // The picker takes 30 from the list. With w = 198 the list runs from 178 to 346
                // and the button from 351 to 374, still within the width a full field would have.
                e.lookup->setGeometry(160 + 18, top, w - 30, 21);
                e.picker = new QPushButton(GetLangText(9001097, QStringLiteral("---")), m_inner);
                e.picker->setObjectName(QStringLiteral("dimpick_%1").arg(i));
                e.picker->setAutoDefault(false);
                e.picker->setGeometry(160 + 18 + w - 30 + 5, top, 23, 21);
                if (title)
                    e.picker->setFocusPolicy(Qt::NoFocus);
                connect(e.picker, &QPushButton::clicked, this,
                        partner ? &TDimensionPanel::pickPartner : &TDimensionPanel::pickTitle);
            } else {
                e.lookup->setGeometry(160 + 18, top, w, 21);
            }
            // Only a dimension that becomes an entry moves the position down, so those left out by
            // a continue leave no gap.
            top += 25;
            m_entries.push_back(e);
        }
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelWarning, this, QStringLiteral("dimension panel: ") + e.Message());
        AppMessageDlg(GetLangText(9200178, QStringLiteral("Hiba a dimenzió kezelésben!")), mtError, mbOK);
    }
    // The height matches the step of 25: three entries start at 3, 28 and 53, the last field ends
    // at 74, and the inner widget is 81 high.
    m_inner->resize(qMax(200, width() - 4), int(m_entries.size()) * 25 + 6);
    // Widgets added to a parent that is already visible stay hidden until shown. This also shows
    // the circles of the optional dimensions, so the loop after it has to set them again.
    for (QWidget *w : m_inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    for (const Entry &e : m_entries)
        e.circle->setVisible(e.mandatory);
    setVisible(!m_entries.empty());
}

// Handles Delete, Left and Right for one of the panel's lists. True means the key is used up;
// another key, a disabled list or a list of another panel gives false, and the key takes its
// normal course.
bool TDimensionPanel::ListKey(QComboBox *lookup, int key)
{
    for (Entry &e : m_entries) {
        if (!lookup || e.lookup != lookup || !lookup->isEnabled())
            continue;
        if (key == Qt::Key_Delete) {
            // A number's "none" is 0, written back as null.
            lookup->setCurrentIndex(0);
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // On the credit side Right needs a second name column to order by; without one the key
            // is left to the list.
            if (key == Qt::Key_Right && m_credit && !e.twoColumns)
                return false;
            // fillList replaces the last line of the statement, so that line has to be the order
            // line. With any other last line the replacement would throw away part of the
            // statement, such as a condition.
            if (!m_sql[e.dimId].last().contains(QStringLiteral("Order"), Qt::CaseInsensitive))
                return false;
            e.sortSwitched = !e.sortSwitched;
            e.sortTouched = true;
            // The refill keeps the selected key; what changes is the order of the entries and of
            // the texts within them.
            fillList(e);
            lookup->hidePopup();
            return true;
        }
    }
    return false;
}

bool TDimensionPanel::eventFilter(QObject *watched, QEvent *event)
{
    // m_listKeys switches the special keys on or off for the whole panel. Returning true keeps the
    // event from the combo box, which would otherwise move its selection on an arrow key.
    if (m_listKeys && event->type() == QEvent::KeyPress) {
        if (auto *box = qobject_cast<QComboBox *>(watched);
            box && ListKey(box, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TDimensionPanel::pickPartner()
{
    AccountingPartnerRecord partner;
    // The picker starts from the current choice; an empty value becomes 0, which stands for no
    // partner.
    partner.knyvcim_id = Value(QStringLiteral("DIM9_KNYVCIM_ID")).toInt();
    for (const Entry &e : m_entries) {
        // The shown text begins with the key, so the name is what follows the first separator: "17
        // | Alfa" gives "Alfa". At most 80 characters are passed on.
        if (e.lookup && e.writeColumn.compare(QLatin1String("DIM9_KNYVCIM_ID"), Qt::CaseInsensitive) == 0)
            partner.name = e.lookup->currentText().section(QStringLiteral(" | "), 1).left(80);
    }
    // A cancelled picker leaves the partner as it was.
    if (!TAccountingServices::SelectAccountingPartner(window(), partner) || partner.knyvcim_id <= 0)
        return;
    SetValue(QStringLiteral("DIM9_KNYVCIM_ID"), QString::number(partner.knyvcim_id));
    // SetValue does not make the list emit activated, so the change is announced by hand; without
    // this the VAT base would not be recomputed.
    emit lookupLeft();
}

void TDimensionPanel::pickTitle()
{
    // Works like pickPartner, but the key is a text, so an empty one stands for no choice. The
    // panel's date goes along with the request, and a cancelled choice leaves the list as it was.
    TAccountingTitleChoice c;
    c.owner = window();
    c.title.k_jogc_id = Value(QStringLiteral("DIM12_K_JOGC_ID"));
    c.kind = QStringLiteral("M");
    c.kindLocked = false;
    c.date = m_date;
    if (!TAccountingServices::SelectAccountingTitle(c) || c.title.k_jogc_id.isEmpty())
        return;
    SetValue(QStringLiteral("DIM12_K_JOGC_ID"), c.title.k_jogc_id);
    emit lookupLeft();
}

// Returns the key behind the list of a column. An empty result can mean that nothing is selected,
// that this account has no such column, or that the dimension is a date without a list; the caller
// cannot tell these apart.
QString TDimensionPanel::Value(const QString &writeColumn) const
{
    for (const Entry &e : m_entries) {
        if (e.lookup && e.writeColumn.compare(writeColumn, Qt::CaseInsensitive) == 0)
            return e.lookup->currentData().toString();
    }
    return QString();
}

// A key that is not in the list selects the empty entry, so no old choice stays behind. A column
// the panel does not have is ignored, which lets callers set the site or the clerk without asking
// first. A disabled list keeps its entry.
void TDimensionPanel::SetValue(const QString &writeColumn, const QString &key)
{
    for (Entry &e : m_entries) {
        if (e.lookup && e.writeColumn.compare(writeColumn, Qt::CaseInsensitive) == 0 && e.lookup->isEnabled())
            e.lookup->setCurrentIndex(qMax(0, e.lookup->findData(key)));
    }
}

bool TDimensionPanel::HasColumn(const QString &writeColumn) const
{
    for (const Entry &e : m_entries) {
        if (e.lookup && e.writeColumn == writeColumn)
            return true;
    }
    return false;
}

// A mandatory list fails while it stands on its empty first entry. Dimension 1 passes, as its
// fixed entry shows the account.
bool TDimensionPanel::MandatoryFilled() const
{
    for (const Entry &e : m_entries) {
        // Only the lists are checked; a date is the document's own.
        if (e.lookup && e.mandatory && e.lookup->currentText().trimmed().isEmpty())
            return false;
    }
    return true;
}

QWidget *TDimensionPanel::FirstField() const
{
    for (const Entry &e : m_entries)
        if (e.lookup)
            return e.lookup;
    return nullptr;
}

// --- item editor ----------------------------------------------------------------------

TfrmUvegytet::TfrmUvegytet(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmuvegytet"));
    setWindowTitle(GetLangText(9001102, QStringLiteral("Vegyes tételek")));
    TdmKontirozas *m = TdmKontirozas::Ensure();
    // Without a session the window still opens, but its lists stay empty and m_q stays null;
    // prefill, rebuild and VatRate test m_q before they use it.
    m_session = m ? m->Session() : nullptr;
    auto edit = [this](const char *name, bool readOnly = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    eBizonylatszam = edit("eBizonylatszam", true);
    eBizonylat_datum = new QDateEdit(this);
    eBizonylat_datum->setObjectName(QStringLiteral("eBizonylat_datum"));
    eBizonylat_datum->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    eKontirozo = edit("eKontirozo", true);
    eKont_datum = edit("eKont_datum", true);
    meOsszeg = edit("meOsszeg");
    afa_alap = edit("afa_alap");
    afaalapkezi = new QCheckBox(GetLangText(9001995, QStringLiteral("Kézzel megadott ÁFA alap")), this);
    afaalapkezi->setObjectName(QStringLiteral("afaalapkezi"));
    telep = new QComboBox(this);
    telep->setObjectName(QStringLiteral("telep"));
    eMegjegyzes = edit("eMegjegyzes");
    tmeFokonyvi_szam = edit("tmeFokonyvi_szam");
    tebxfkvszam = edit("tebxfkvszam", true);
    eVARIABLE_SYMBOL_t = edit("eVARIABLE_SYMBOL_t");
    eVARIABLE_SYMBOL_t->setMaxLength(60);
    kmeFokonyvi_szam = edit("kmeFokonyvi_szam");
    kebxfkvszam = edit("kebxfkvszam", true);
    eVARIABLE_SYMBOL_k = edit("eVARIABLE_SYMBOL_k");
    eVARIABLE_SYMBOL_k->setMaxLength(60);
    e_currvalue = edit("e_currvalue");
    dblcmbx_currency = new QComboBox(this);
    dblcmbx_currency->setObjectName(QStringLiteral("dblcmbx_currency"));
    eIktatoszam = edit("eIktatoszam", true);
    auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        // Enter moves from field to field in this window, so no button may catch it as the
        // dialog's default while a field has the focus.
        b->setAutoDefault(false);
        return b;
    };
    btnFkv_szam_lista_show = button("btnFkv_szam_lista_show", 9001097, "---");
    // If a click took the focus, the number field would finish its editing first, and
    // tmeFokonyvi_szamExit could open the account list before the click itself does. It also keeps
    // the button out of the Enter and Tab order.
    btnFkv_szam_lista_show->setFocusPolicy(Qt::NoFocus);
    ZButton1 = button("ZButton1", 9001097, "---");
    ZButton1->setFocusPolicy(Qt::NoFocus);
    bbtnMegfelelo = button("bbtnMegfelelo", 9000112, "&Megfelelő");
    bbtnMegsem = button("bbtnMegsem", 9000745, "Még&sem");
    btn_sablon_end = button("btn_sablon_end", 9002237, "Sablon megszakítása");
    tsbDimenziok = new TDimensionPanel(this);
    tsbDimenziok->setObjectName(QStringLiteral("tsbDimenziok"));
    ksbDimenziok = new TDimensionPanel(this);
    ksbDimenziok->setObjectName(QStringLiteral("ksbDimenziok"));
    // The side matters only to ListKey, which treats Right differently here.
    ksbDimenziok->SetCreditSide(true);

    auto *g = new QGridLayout;
    int r = 0;
    g->addWidget(ownLabelFor(this, 9001085, "Vegyes bizonylatszám:", eBizonylatszam), r, 0);
    g->addWidget(eBizonylatszam, r, 1);
    g->addWidget(ownLabelFor(this, 9001024, "Iktatószám", eIktatoszam), r, 2);
    g->addWidget(eIktatoszam, r++, 3);
    g->addWidget(ownLabelFor(this, 9000741, "Bizonylat dátum:", eBizonylat_datum), r, 0);
    g->addWidget(eBizonylat_datum, r, 1);
    g->addWidget(ownLabelFor(this, 9000327, "Rögzítő:", eKontirozo), r, 2);
    auto *poster = new QHBoxLayout;
    poster->addWidget(eKontirozo);
    poster->addWidget(eKont_datum);
    g->addLayout(poster, r++, 3);
    g->addWidget(ownLabelFor(this, 9000749, "Össz&eg:", meOsszeg), r, 0);
    g->addWidget(meOsszeg, r, 1);
    g->addWidget(ownLabelFor(this, 9001626, "&Áfa alap", afa_alap), r, 2);
    auto *vat = new QHBoxLayout;
    vat->addWidget(afa_alap);
    vat->addWidget(afaalapkezi);
    g->addLayout(vat, r++, 3);
    g->addWidget(ownLabelFor(this, 9000005, "T&elep", telep), r, 0);
    g->addWidget(telep, r, 1);
    g->addWidget(ownLabelFor(this, 9000742, "Megjegy&zés:", eMegjegyzes), r, 2);
    g->addWidget(eMegjegyzes, r++, 3);
    // Both sides get the same box. The controls exist already, as the signals below need them as
    // members; the layout makes them children of the box.
    auto side = [this](int id, const char *title, QLineEdit *number, QLineEdit *name, QPushButton *pick,
                       QLineEdit *symbol, TDimensionPanel *panel) {
        auto *box = new QGroupBox(GetLangText(id, QString::fromUtf8(title)), this);
        auto *l = new QGridLayout(box);
        l->addWidget(number, 0, 0);
        l->addWidget(name, 0, 1);
        l->addWidget(pick, 0, 2);
        l->addWidget(new QLabel(GetLangText(2002068, QStringLiteral("Variable sybol")), box), 1, 0);
        l->addWidget(symbol, 1, 1, 1, 2);
        l->addWidget(panel, 2, 0, 1, 3);
        return box;
    };
    auto *sides = new QHBoxLayout;
    auto *debit = side(9000743, "&Tartozik főkönyvi szám:", tmeFokonyvi_szam, tebxfkvszam, btnFkv_szam_lista_show,
                       eVARIABLE_SYMBOL_t, tsbDimenziok);
    debit->setObjectName(QStringLiteral("gbFokonyvi_szam"));
    auto *credit = side(9000744, "&Követel főkönyvi szám:", kmeFokonyvi_szam, kebxfkvszam, ZButton1,
                        eVARIABLE_SYMBOL_k, ksbDimenziok);
    credit->setObjectName(QStringLiteral("ZGroupBox1"));
    sides->addWidget(debit);
    sides->addWidget(credit);
    auto *currency = new QHBoxLayout;
    currency->addWidget(ownLabelFor(this, 1005019, "Deviza összeg:", e_currvalue));
    currency->addWidget(e_currvalue);
    currency->addWidget(ownLabelFor(this, 1000291, "&Devizanem", dblcmbx_currency));
    currency->addWidget(dblcmbx_currency);
    currency->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnMegfelelo);
    buttons->addWidget(bbtnMegsem);
    buttons->addWidget(btn_sablon_end);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(sides, 1);
    l->addLayout(currency);
    l->addLayout(buttons);
    resize(960, 560);

    if (m_session) {
        m_q = KMMakeQuery(m_session, {});
        auto sites = KMMakeQuery(m_session, {QStringLiteral("select telephely, nev from k_telephely where status = "
                                                            "'E' order by telephely")});
        sites->Open();
        // Index 0 is the empty site. SetSite falls back to it for an unknown site, and saving
        // refuses it.
        telep->addItem(QString(), QString());
        for (sites->First(); !sites->Eof(); sites->Next())
            telep->addItem(PostingFieldText(sites.get(), QStringLiteral("telephely")) +
                               QStringLiteral(" | ") + PostingFieldText(sites.get(), QStringLiteral("nev")),
                           PostingFieldText(sites.get(), QStringLiteral("telephely")));
        // The empty entry stands for the home currency; with it selected, piso_code is not sent.
        dblcmbx_currency->addItem(QString());
        try {
            dblcmbx_currency->addItems(KMForeignCurrencies(m_session));
        } catch (const Exception &) {
            // Without any currency register an item is entered in the home currency only.
        }
    }
    connect(tmeFokonyvi_szam, &QLineEdit::editingFinished, this, [this] { tmeFokonyvi_szamExit(true); });
    connect(kmeFokonyvi_szam, &QLineEdit::editingFinished, this, [this] { tmeFokonyvi_szamExit(false); });
    connect(meOsszeg, &QLineEdit::editingFinished, this, &TfrmUvegytet::meOsszegExit);
    // A choice in a list may be another VAT code and so another rate, hence each choice recomputes
    // the base.
    connect(tsbDimenziok, &TDimensionPanel::lookupLeft, this, &TfrmUvegytet::meOsszegExit);
    connect(ksbDimenziok, &TDimensionPanel::lookupLeft, this, &TfrmUvegytet::meOsszegExit);
    // textEdited comes from typing only, not from setText, so the base that meOsszegExit computes
    // does not tick the box. A typed base ticks it and is then kept until the field is emptied or
    // the box is cleared.
    connect(afa_alap, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            afaalapkezi->setChecked(true);
    });
    connect(afa_alap, &QLineEdit::editingFinished, this, [this] {
        if (afa_alap->text().trimmed().isEmpty())
            afaalapkezi->setChecked(false);
    });
    // Accounts are looked up by number and year, so the year has to follow the document date.
    connect(eBizonylat_datum, &QDateEdit::editingFinished, this,
            [this] { DocumentYear = eBizonylat_datum->date().year(); });
    connect(telep, qOverload<int>(&QComboBox::activated), this, [this] {
        // Set only by a choice of the user, not by SetSite. From then on rebuild puts the window's
        // site into both site dimensions, even over a value from a stored row.
        SiteChangedHere = true;
        siteChanged();
    });
    // Opens the account list starting from the typed number. A cancelled choice changes nothing;
    // otherwise record, number and name are replaced together before rebuild reads the record.
    auto pick = [this](bool debit) {
        TLedgerAccountChoice c;
        c.owner = this;
        c.account.FKV_SZAMLASZAM = (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->text().trimmed();
        c.account.FKV_ERVENYESSEGIEV = DocumentYear;
        c.postableOnly = true;
        if (!TAccountingServices::SelectLedgerAccount(c))
            return;
        (debit ? DebitAccount : CreditAccount) = c.account;
        (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->setText(c.account.FKV_SZAMLASZAM);
        (debit ? tebxfkvszam : kebxfkvszam)->setText(c.account.FKV_MEGNEVEZES);
        rebuild(debit);
        meOsszegExit();
    };
    connect(btnFkv_szam_lista_show, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(ZButton1, &QPushButton::clicked, this, [pick] { pick(false); });
    connect(bbtnMegfelelo, &QPushButton::clicked, this, [this] {
        try {
            bbtnMegfeleloClick();
        } catch (const Exception &e) {
            ShowActionError(e);
        }
    });
    connect(bbtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_sablon_end, &QPushButton::clicked, this, [this] {
        // This button and Cancel both reject the dialog, so the flag is what tells the two apart.
        TemplateWalkStopped = true;
        reject();
    });
}

TfrmUvegytet::~TfrmUvegytet() = default;

void TfrmUvegytet::set_NewData(bool newItem)
{
    NewItem = newItem;
    // Only a new item starts from a zero, automatic base. For an existing one prefill brings the
    // stored base.
    if (newItem) {
        afa_alap->setText(QStringLiteral("0"));
        afaalapkezi->setChecked(false);
    }
}

void TfrmUvegytet::SetDocumentDate(const QDate &date)
{
    // An invalid date becomes today's. setDate does not emit editingFinished, so the year has to
    // be set here as well.
    eBizonylat_datum->setDate(date.isValid() ? date : QDate::currentDate());
    DocumentYear = eBizonylat_datum->date().year();
}

void TfrmUvegytet::SetSite(const QString &site)
{
    // An unknown site selects the empty entry, and siteChanged hands that on to the panels.
    telep->setCurrentIndex(qMax(0, telep->findData(site)));
    siteChanged();
}

void TfrmUvegytet::siteChanged()
{
    // The site dimensions follow the site.
    for (TDimensionPanel *p : {ksbDimenziok, tsbDimenziok}) {
        p->SetValue(QStringLiteral("DIM4_KONT_TELEPHELY"), telep->currentData().toString());
        p->SetValue(QStringLiteral("DIM31_KTG_TELEPHELY"), telep->currentData().toString());
    }
}

void TfrmUvegytet::SetAmount(double amount)
{
    // The Hungarian format may group thousands with a no-break space, which ownTypedAmount does
    // not remove, so both kinds of space are taken out here. 12345.5 is shown as "12345,50" and
    // read back as 12345.5.
    meOsszeg->setText(QLocale(QLocale::Hungarian).toString(amount, 'f', 2).remove(QChar(0xa0)).remove(u' '));
}

double TfrmUvegytet::amountValue() const
{
    return ownTypedAmount(meOsszeg->text());
}

// An account needs a key above 0, and it fails only when FKV_GYUJTOSZAM does not start with N
// while FKV_GYUJTOREKONT does. An empty FKV_GYUJTOREKONT therefore passes.
bool TfrmUvegytet::AccountUsable(const TFokonyviSzamRec &a)
{
    return a.FKV_ID > 0 && (a.FKV_GYUJTOSZAM.left(1) == QLatin1String("N") || a.FKV_GYUJTOREKONT.left(1) != QLatin1String("N"));
}

bool TfrmUvegytet::loadAccount(bool debit, bool byNumber)
{
    TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
    QLineEdit *number = debit ? tmeFokonyvi_szam : kmeFokonyvi_szam;
    if (byNumber) {
        // The record is emptied so that nothing of the previous account survives a changed number.
        // If no number is typed, the old key is put back and the account is loaded by that key.
        const int id = a.FKV_ID;
        a = TFokonyviSzamRec();
        a.FKV_SZAMLASZAM = number->text().trimmed();
        a.FKV_ERVENYESSEGIEV = DocumentYear;
        if (a.FKV_SZAMLASZAM.isEmpty())
            a.FKV_ID = id;
    }
    // Mode 1 loads by key, mode 2 by number and year.
    const bool found = a.FKV_SZAMLASZAM.isEmpty() || !byNumber ? KMLoadLedgerAccount(a, 1) : KMLoadLedgerAccount(a, 2);
    (debit ? tebxfkvszam : kebxfkvszam)->setText(found ? a.FKV_MEGNEVEZES : QString());
    // False also covers an account that exists but cannot be posted to; its name is shown all the
    // same.
    return found && AccountUsable(a);
}

// Builds the panel first, since the SetValue calls after it need its lists, then fills it from a
// stored row and last adds the defaults. templateItem is the key of a kontir_torzs row and is 0
// outside the template path. The account record must be loaded before, as its FKV_DIM_STATUS
// decides which dimensions appear.
void TfrmUvegytet::rebuild(bool debit, int templateItem)
{
    TDimensionPanel *p = debit ? tsbDimenziok : ksbDimenziok;
    const int row = debit ? DebitRowId : CreditRowId;
    p->Build(m_session, debit ? DebitAccount : CreditAccount, eBizonylat_datum->date(), true, row);
    // A new item that copies nothing starts empty (numbers at 0); a copy takes the copied
    // item's posting row, a template row its template item.
    const bool fresh = NewItem && !CopyItemData && templateItem == 0;
    // A new item with template item 7 gives fresh false, fromTemplate true and source 7. An
    // existing item with posting row 40 gives fromTemplate false and source 40. A new item without
    // copy or template is fresh with source 0, so nothing is read.
    const bool fromTemplate = !fresh && (row == 0 || templateItem > 0);
    if (fresh) {
        for (const TDimensionPanel::Entry &e : p->Entries())
            if (e.kind == u'N')
                p->SetValue(e.writeColumn, QStringLiteral("0"));
    }
    const int source = fresh ? 0 : fromTemplate ? templateItem : row;
    if (source > 0 && m_q) {
        m_q->Close();
        m_q->SetSql({fromTemplate ? QStringLiteral("select * from kontir_torzs where id = :pid")
                                  : QStringLiteral("select * from fkv_forgalom where kont_id = :pid")});
        SetPostingQueryParam(*m_q, QStringLiteral("pid"), source);
        m_q->Open();
        // Each entry takes the field named like its write column; a column the row does not have
        // gives no field and is passed over.
        if (!m_q->IsEmpty())
            for (const TDimensionPanel::Entry &e : p->Entries())
                if (TField *f = m_q->FindField(e.writeColumn))
                    p->SetValue(e.writeColumn, f->AsString());
        m_q->Close();
    }
    // The defaults: the clerk where nobody is named, the window's site where none is given
    // (the cost site of a template row always), and the site the user just chose.
    const QString site = telep->currentData().toString();
    // Zero counts as empty too, because it is the "none" of a number dimension.
    const auto empty = [p](const char *column) {
        const QString v = p->Value(QLatin1String(column)).trimmed();
        return v.isEmpty() || v == QLatin1String("0");
    };
    // The defaults have to come after the stored values, as most of them fill only what is still
    // empty.
    if (empty("DIM7_K_UGYI_ID"))
        if (TKMDataModule *km = TKMDataModule::Instance())
            p->SetValue(QStringLiteral("DIM7_K_UGYI_ID"), QString::number(km->AccountingUserId()));
    if (empty("DIM4_KONT_TELEPHELY") || SiteChangedHere)
        p->SetValue(QStringLiteral("DIM4_KONT_TELEPHELY"), site);
    if (fromTemplate || empty("DIM31_KTG_TELEPHELY") || SiteChangedHere)
        p->SetValue(QStringLiteral("DIM31_KTG_TELEPHELY"), site);
}

void TfrmUvegytet::tmeFokonyvi_szamExit(bool debit)
{
    if (!loadAccount(debit, true)) {
        TLedgerAccountChoice c;
        c.owner = this;
        c.account.FKV_SZAMLASZAM = (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->text().trimmed();
        c.account.FKV_ERVENYESSEGIEV = DocumentYear;
        c.postableOnly = true;
        // A number that is unknown or cannot be posted to opens the account list. If the choice is
        // cancelled or not usable either, the typed number stays in the field, and the account is
        // tested again on saving.
        if (TAccountingServices::SelectLedgerAccount(c) && AccountUsable(c.account)) {
            (debit ? DebitAccount : CreditAccount) = c.account;
            (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->setText(c.account.FKV_SZAMLASZAM);
            (debit ? tebxfkvszam : kebxfkvszam)->setText(c.account.FKV_MEGNEVEZES);
        }
    }
    rebuild(debit);
    // The new panel may have another VAT code, or none, so the base is computed again.
    meOsszegExit();
}

// Reads the rate of the selected VAT code through m_q, so it must not be called while another
// result in m_q is still being read. If both sides have a VAT dimension, the credit side comes
// last and its values count. Without one the rate is 0 and no difference is allowed.
double TfrmUvegytet::VatRate(bool *differenceAllowed) const
{
    double rate = 0;
    bool allowed = false;
    for (const TDimensionPanel *p : {tsbDimenziok, ksbDimenziok}) {
        if (!p->HasColumn(kOwnVatColumn) || !m_q)
            continue;
        m_q->Close();
        m_q->SetSql({QStringLiteral("select k_afakod_erteke, kul_afa from k_afakodok where k_afakod_id = :pid")});
        SetPostingQueryParam(*m_q, QStringLiteral("pid"), p->Value(kOwnVatColumn).toLongLong());
        m_q->Open();
        rate = PostingFieldValue(m_q.get(), QStringLiteral("k_afakod_erteke")).toDouble();
        allowed = !PostingFieldText(m_q.get(), QStringLiteral("kul_afa")).trimmed().isEmpty();
        m_q->Close();
    }
    if (differenceAllowed)
        *differenceAllowed = allowed;
    return rate;
}

void TfrmUvegytet::meOsszegExit()
{
    // A base given by hand is kept, whatever amount or VAT code is chosen later.
    if (afaalapkezi->isChecked())
        return;
    const double base = OwnAutomaticVatBase(amountValue(), VatRate());
    afa_alap->setText(QString::number(base, 'f', 2));
}

bool TfrmUvegytet::chk_vat_value()
{
    bool allowed = false;
    const double rate = VatRate(&allowed);
    // The result is 0 for an accepted base, otherwise the number of the text to show; the map
    // below holds the fallback wording under the same numbers.
    const int refusal = OwnVatBaseCheck(rate, ownTypedAmount(afa_alap->text()), amountValue(), allowed);
    if (refusal == 0)
        return true;
    static const QMap<int, QString> texts = {
        {9001936, QStringLiteral("ÁFA kód nélkül nem adható meg ÁFA alap!")},
        {9001937, QStringLiteral("Az ÁFA kódhoz ÁFA alapot kell megadni!")},
        {9001938, QStringLiteral("Az ÁFA alap nem egyezik az összeg és az ÁFA kulcs alapján számolttal!")}};
    AppMessageDlg(GetLangText(refusal, texts.value(refusal)), mtWarning, mbOK);
    afa_alap->setFocus();
    return false;
}

void TfrmUvegytet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The work waits for the first show so that the caller can set item, template, date and site
    // before it. The flag keeps a later show from overwriting what the user has entered.
    if (!m_prefilled) {
        m_prefilled = true;
        prefill();
    }
}

void TfrmUvegytet::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on through the window, Shift+Enter back.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With the focus on one of these three buttons the key is left to the dialog; anywhere
        // else it only moves the focus, so Enter in a field cannot save or close.
        if (focusWidget() != bbtnMegfelelo && focusWidget() != bbtnMegsem && focusWidget() != btn_sablon_end) {
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmUvegytet::loadTemplateRow()
{
    m_q->Close();
    m_q->SetSql({QStringLiteral("select id, t_k, dim1_kont_fkv_szam from kontir_torzs where sor_id = :psor and "
                                "nvl(torolt, 'N') <> 'Y'")});
    SetPostingQueryParam(*m_q, QStringLiteral("psor"), TemplateRowId);
    m_q->Open();
    // Index 0 is the debit side, 1 the credit side. A 0 stays where the template has no item for
    // that side, and rebuild then gets no template item to read.
    int items[2] = {0, 0};
    for (m_q->First(); !m_q->Eof(); m_q->Next()) {
        const bool debit = PostingFieldText(m_q.get(), QStringLiteral("t_k")) == QLatin1String("T");
        items[debit ? 0 : 1] = PostingFieldValue(m_q.get(), QStringLiteral("id")).toInt();
        (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)
            ->setText(PostingFieldText(m_q.get(), QStringLiteral("dim1_kont_fkv_szam")));
    }
    // Both sides are read to the end before any account is loaded, because rebuild puts its own
    // statements into m_q and would break the loop above.
    m_q->Close();
    for (bool debit : {true, false}) {
        // Must precede rebuild: it loads the record by the number just set, and the panel is built
        // from that record.
        loadAccount(debit, true);
        rebuild(debit, items[debit ? 0 : 1]);
    }
}

// The accounts and rows of the item being changed (or copied), or of the template row.
void TfrmUvegytet::prefill()
{
    if (!m_q)
        return;
    btn_sablon_end->setVisible(TemplateRowId > 0);
    // A template row takes precedence over an item or a copy. The amount starts at 0, which saving
    // refuses, so the user has to enter one.
    if (TemplateRowId > 0) {
        meOsszeg->setText(QStringLiteral("0"));
        loadTemplateRow();
        return;
    }
    TdmKontirozas *m = TdmKontirozas::Instance();
    // The item's own key comes first; without it a copy takes the current item of qk_egyeb_torzs.
    // With neither there is nothing to load, and fields and panels stay as they are.
    const QString item = !ItemId.isEmpty() ? ItemId
                         : CopyItemData && m ? PostingFieldText(m->qk_egyeb_torzs(), QStringLiteral("K_VEGYES_TORZSID"))
                                             : QString();
    if (item.isEmpty())
        return;
    m_q->Close();
    m_q->SetSql({QStringLiteral("select kont_id, kont_t_k, fkv_id, variable_symbol, kont_afaalap from fkv_forgalom "
                                "where k_vegyes_torzsid = :pitem and ki_javit is null and kit_javit is null "
                                "order by kont_t_k desc, kont_id")});
    SetPostingQueryParam(*m_q, QStringLiteral("pitem"), item.toLongLong());
    m_q->Open();
    struct Row
    {
        int kont = 0, fkv = 0;
        QString symbol;
        double base = 0;
    } rows[2];
    for (m_q->First(); !m_q->Eof(); m_q->Next()) {
        const int i = PostingFieldText(m_q.get(), QStringLiteral("kont_t_k")) == QLatin1String("T") ? 0 : 1;
        // Only the first row of each side is kept, and the order by kont_id makes that the one
        // with the lowest key. The rows are held in memory because rebuild needs m_q for itself
        // afterwards.
        if (rows[i].kont != 0)
            continue;
        rows[i] = {PostingFieldValue(m_q.get(), QStringLiteral("kont_id")).toInt(),
                   PostingFieldValue(m_q.get(), QStringLiteral("fkv_id")).toInt(),
                   PostingFieldText(m_q.get(), QStringLiteral("variable_symbol")),
                   PostingFieldValue(m_q.get(), QStringLiteral("kont_afaalap")).toDouble()};
    }
    m_q->Close();
    // Only an existing item takes over the row keys; a key other than 0 makes writePosting update
    // that row instead of inserting one.
    if (!NewItem) {
        DebitRowId = rows[0].kont;
        CreditRowId = rows[1].kont;
        // A stored base other than 0 is treated as given by hand, so meOsszegExit does not replace
        // it with a computed one. It is taken from the debit row.
        if (rows[0].base != 0) {
            afa_alap->setText(QString::number(rows[0].base, 'f', 2));
            afaalapkezi->setChecked(true);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const bool debit = i == 0;
        TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
        a = TFokonyviSzamRec();
        a.FKV_ID = rows[i].fkv;
        if (a.FKV_ID > 0 && KMLoadLedgerAccount(a, 1)) {
            (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->setText(a.FKV_SZAMLASZAM);
            (debit ? tebxfkvszam : kebxfkvszam)->setText(a.FKV_MEGNEVEZES);
        }
        (debit ? eVARIABLE_SYMBOL_t : eVARIABLE_SYMBOL_k)->setText(rows[i].symbol);
        // rebuild finds the row to read through DebitRowId or CreditRowId. For a copy the member
        // is lent the copied row's key during the call and then gets its old value back, so the
        // copied row is not mistaken for the new item's own.
        const int keep = debit ? DebitRowId : CreditRowId;
        if (NewItem) {
            // A copy takes the values of the current item's rows, but writes rows of its own.
            (debit ? DebitRowId : CreditRowId) = rows[i].kont;
            rebuild(debit);
            (debit ? DebitRowId : CreditRowId) = keep;
        } else {
            rebuild(debit);
        }
    }
}

// Writes one side as a posting row and returns its key. A row key of 0 means insert, so an
// existing item that lacks a side gets one; any other key means update. ItemId has to be set by
// then, because an insert carries it.
int TfrmUvegytet::writePosting(bool debit)
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    const int row = debit ? DebitRowId : CreditRowId;
    const bool insert = row == 0;
    TZRpcClientDBStoredProc *sp =
        m->Procedure(insert ? QStringLiteral("fkv_forgalom_new_ins") : QStringLiteral("fkv_forgalom_upd"));
    auto in = [sp](const QString &name, TFieldType type, const QVariant &value) {
        sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
    };
    const bool negatives = KMGetSysParamFlag(QStringLiteral("kont_negativ_enabled"));
    // Unless the system parameter allows negative postings, amounts lose their sign: -250 is sent
    // as 250. The VAT base and the currency amount follow the same rule.
    auto money = [negatives](double v) { return negatives ? v : std::abs(v); };
    const TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
    const QLineEdit *number = debit ? tmeFokonyvi_szam : kmeFokonyvi_szam;
    const TDimensionPanel *panel = debit ? tsbDimenziok : ksbDimenziok;
    const double base = ownTypedAmount(afa_alap->text());
    const QString currency = dblcmbx_currency->currentText().trimmed();
    const QDateTime date(eBizonylat_datum->date(), QTime(0, 0));
    in(QStringLiteral("pFKV_ID"), ftInteger, a.FKV_ID);
    in(QStringLiteral("pDIM1_KONT_FKV_SZAM"), ftString, number->text().trimmed());
    in(QStringLiteral("pKONT_T_K"), ftString, debit ? QStringLiteral("T") : QStringLiteral("K"));
    in(QStringLiteral("pKONT_OSSZEG"), ftFloat, money(amountValue()));
    in(QStringLiteral("pKONT_MEGJEGYZES"), ftString, OwnItemRemark(eMegjegyzes->text()));
    in(QStringLiteral("pVARIABLE_SYMBOL"), ftString, (debit ? eVARIABLE_SYMBOL_t : eVARIABLE_SYMBOL_k)->text().trimmed());
    in(QStringLiteral("pKONT_KONTIRDAT"), ftDateTime, KMGetServerDate());
    in(QStringLiteral("pDIM2_KONT_DATUM"), ftDateTime, date);
    // A base of 0 is sent as null, so the row then holds no base rather than a zero one.
    in(QStringLiteral("pkont_afaalap"), ftFloat, base == 0 ? QVariant() : QVariant(money(base)));
    if (!currency.isEmpty())
        in(QStringLiteral("piso_code"), ftString, currency);
    in(QStringLiteral("pcurr_value"), ftFloat, money(ownTypedAmount(e_currvalue->text())));
    if (insert) {
        const QString site = telep->currentData().toString();
        in(QStringLiteral("pKONT_BIZSZAM"), ftString, eBizonylatszam->text());
        in(QStringLiteral("pBIZONYLATTIPUS"), ftString, QStringLiteral("V"));
        in(QStringLiteral("piktat"), ftString, eIktatoszam->text());
        in(QStringLiteral("pT_SEGYEBFEJ_ID"), ftInteger, HeadId.toLongLong());
        in(QStringLiteral("pT_SETORZS_ID"), ftInteger, ItemId.toLongLong());
        in(QStringLiteral("pK_UGYI_ID_KONTIROZO"), ftInteger,
           TKMDataModule::Instance() ? TKMDataModule::Instance()->AccountingUserId() : 0);
        for (const TDimensionPanel::Entry &e : panel->Entries()) {
            // Dimension 1 has already gone out as the account number, and a date entry has no list
            // to read.
            if (e.dimId == 1 || !e.lookup)
                continue;
            const QString v = e.lookup->currentData().toString();
            const bool numeric = e.kind == u'N';
            // The parameter is named after the column: DIM7_K_UGYI_ID goes out as pdim7_k_ugyi_id.
            // An empty key, or 0 for a number, is sent as null.
            in(QStringLiteral("p") + e.writeColumn.toLower(), numeric ? ftInteger : ftString,
               v.isEmpty() || (numeric && v == QLatin1String("0")) ? QVariant() : QVariant(v));
        }
        const QString d4 = panel->Value(QStringLiteral("DIM4_KONT_TELEPHELY"));
        const QString d31 = panel->Value(QStringLiteral("DIM31_KTG_TELEPHELY"));
        // Set after the loop so that it has the last word: a site dimension that is empty, or that
        // the account does not have, gets the window's site instead of null.
        in(QStringLiteral("pdim4_kont_telephely"), ftString, d4.isEmpty() ? site : d4);
        in(QStringLiteral("pdim31"), ftString, d31.isEmpty() ? site : d31);
    } else {
        in(QStringLiteral("pKONT_ID"), ftInteger, row);
    }
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        // When the error has no code of its own, the code is taken from the message text.
        const int code = e.ErrorCode() != 0 ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(e.Message());
        // For these two codes a box names the account that was refused. The error is thrown on in
        // either case, which ends the saving and keeps the window open.
        if (code == -20045 || code == -20040)
            AppMessageDlg(GetLangText(9600001, QStringLiteral("A főkönyvi számra nem lehet könyvelni:")) +
                              QLatin1Char(' ') + number->text().trimmed(),
                          mtError, mbOK);
        throw;
    }
    // An insert returns its key in pID, an update keeps the key it had. The member is set right
    // away, so the side is known by its row from here on.
    const int id = insert ? sp->ParamByName(QStringLiteral("pID")).value.toInt() : row;
    (debit ? DebitRowId : CreditRowId) = id;
    // The dimension values written onto the row (only values of the descriptor's columns).
    if (!insert) {
        for (const TDimensionPanel::Entry &e : panel->Entries()) {
            // The base has just been written through pkont_afaalap, so a dimension on that column
            // must not write over it. Dimension 1 and date entries are left out as in the insert.
            if (e.dimId == 1 || !e.lookup ||
                e.writeColumn.compare(QLatin1String("kont_afaalap"), Qt::CaseInsensitive) == 0)
                continue;
            bool plain = true;
            // A column name cannot be bound and goes into the statement text, so only ASCII
            // letters, digits and underscores are let through; value and row key are bound.
            for (QChar c : e.writeColumn)
                plain = plain && ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_');
            if (!plain)
                continue;
            const QString v = e.lookup->currentData().toString();
            m_q->Close();
            m_q->SetSql({QStringLiteral("update fkv_forgalom set %1 = :pv where kont_id = :pkont").arg(e.writeColumn)});
            SetPostingQueryParam(*m_q, QStringLiteral("pv"),
                                 v.isEmpty() || v == QLatin1String("0") ? QVariant() : QVariant(v));
            SetPostingQueryParam(*m_q, QStringLiteral("pkont"), id);
            try {
                m_q->ExecSQL();
            } catch (const Exception &) {
                AppMessageDlg(GetLangText(9200292, QStringLiteral("Hiba az adatfelvitelben!")), mtError, mbOK);
                break;
            }
        }
    }
    return id;
}

// The checks come before the first write, so a refused input leaves the server untouched. A failed
// check moves the focus to a field that needs attention and returns with the window open; errors
// thrown by the writes are shown by the click handler.
void TfrmUvegytet::bbtnMegfeleloClick()
{
    if (!chk_vat_value())
        return;
    for (bool debit : {false, true}) {
        const TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
        QLineEdit *symbol = debit ? eVARIABLE_SYMBOL_t : eVARIABLE_SYMBOL_k;
        // The account's record says with Y that it demands a variable symbol; one made of blanks
        // only does not count.
        if (a.VARIABLE_SYMBOL == QLatin1String("Y") && symbol->text().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(1005893, QStringLiteral("A variabilis szimbólum megadása kötelező!")), mtWarning,
                          mbOK);
            symbol->setFocus();
            return;
        }
    }
    // The adjusted remark goes back into the field, so the user sees it and the item and both
    // postings start from the same text.
    eMegjegyzes->setText(OwnItemRemark(eMegjegyzes->text()));
    for (bool debit : {false, true}) {
        TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
        QLineEdit *number = debit ? tmeFokonyvi_szam : kmeFokonyvi_szam;
        if (number->text().trimmed().isEmpty())
            continue;
        // The account is loaded again by key into a copy, which tests its present state without
        // touching the record the panel was built from. An empty number is passed over here
        // because it gets a message of its own further down.
        TFokonyviSzamRec check = a;
        if (!KMLoadLedgerAccount(check, 1) || !AccountUsable(check)) {
            number->setFocus();
            return;
        }
    }
    for (TDimensionPanel *p : {tsbDimenziok, ksbDimenziok}) {
        if (!p->MandatoryFilled()) {
            AppMessageDlg(GetLangText(9200298, QStringLiteral("Nincs kitölve minden dimenzió! ")), mtWarning, mbOK);
            if (QWidget *w = p->FirstField())
                w->setFocus();
            return;
        }
    }
    for (QLineEdit *number : {tmeFokonyvi_szam, kmeFokonyvi_szam}) {
        if (number->text().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(9001164, QStringLiteral("A főkönyvi szám nem lehet üres!")), mtWarning, mbOK);
            number->setFocus();
            return;
        }
    }
    // amountValue also gives 0 for an empty or unreadable text, so an entry like "12x" is stopped
    // here too.
    if (amountValue() == 0) {
        AppMessageDlg(GetLangText(9200534, QStringLiteral("Összeg mező nem lehet nulla! ")), mtWarning, mbOK);
        meOsszeg->setFocus();
        return;
    }
    const QString site = telep->currentData().toString();
    if (site.isEmpty()) {
        AppMessageDlg(GetLangText(9200535, QStringLiteral("Telephely mező nem lehet üres! ")), mtWarning, mbOK);
        telep->setFocus();
        return;
    }
    TdmKontirozas *m = TdmKontirozas::Ensure();
    TZRpcClientDBStoredProc *sp =
        m->Procedure(NewItem ? QStringLiteral("K_EGYEB_TET_INSERT") : QStringLiteral("K_EGYEB_TET_UPD"));
    auto in = [sp](const QString &name, TFieldType type, const QVariant &value) {
        sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("p_etorzs_telephely"), ftString, site);
    in(QStringLiteral("p_etorzs_megjegyzes"), ftString, eMegjegyzes->text());
    in(QStringLiteral("p_etorzs_osszeg"), ftFloat, amountValue());
    in(QStringLiteral("P_DATUM"), ftDateTime, QDateTime(eBizonylat_datum->date(), QTime(0, 0)));
    in(QStringLiteral("p_ugyi_id"), ftInteger,
       TKMDataModule::Instance() ? TKMDataModule::Instance()->AccountingUserId() : 0);
    if (!dblcmbx_currency->currentText().trimmed().isEmpty())
        in(QStringLiteral("piso_code"), ftString, dblcmbx_currency->currentText().trimmed());
    in(QStringLiteral("pcurr_value"), ftFloat, ownTypedAmount(e_currvalue->text()));
    // An insert is told the document it belongs to, an update the item it changes.
    if (NewItem)
        in(QStringLiteral("p_egyebfej_id"), ftString, HeadId);
    else
        in(QStringLiteral("p_etorzs_id"), ftInteger, ItemId.toLongLong());
    sp->ExecProc();
    if (NewItem) {
        // The new key has to be in ItemId before the postings, which carry it. The row keys are
        // set to 0 so that both sides are inserted and no row taken over earlier is updated.
        ItemId = sp->ParamByName(QStringLiteral("ujid")).value.toString();
        DebitRowId = CreditRowId = 0;
    }
    // What was written before a failing step stays; the window stays open with its message.
    writePosting(true);
    writePosting(false);
    // Reached only when neither posting has thrown.
    accept();
}
