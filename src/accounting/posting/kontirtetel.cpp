/*
 * Runs the modal editor for one posting row: ledger account, debit or credit side, amount, VAT
 * base, remark, currency and dimensions. ShowPostingItem takes the open editor from Ensure, fills
 * it from its arguments and the posting module's current rows, proposes side and amount for a new
 * row, and starts the dialog. The first show event then runs FormActivate, which loads an existing
 * row's account and has its dimension boxes built. Leaving the account or amount box re-checks the
 * account or recalculates the VAT base. The module's tables are shared with the posting window, so
 * the routines that walk them put the cursor back afterwards.
 */
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/dispszlakont.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/postingrules.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/postingwindowapi.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A QPointer, so it turns null by itself when the dialog is destroyed along with its parent window
// or the session.
QPointer<TfrmKontirTetel> g_editor;

// One section for positive and one for negative values, both with three decimals.
const QString kRateFormat = QStringLiteral(",0.000;-,0.000");

// Kind V is answered before the kind table is asked. An unknown kind gives an empty name, which
// callers must treat as "no item column" before using it in a Locate.
QString itemColumnOf(const QString &kind)
{
    if (kind == QLatin1String("V"))
        return QStringLiteral("k_vegyes_torzsid");
    const TPostingKind *k = PostingKindOf(kind);
    return k ? QString::fromLatin1(k->itemKey) : QString();
}

// Counterpart of itemColumnOf for the document head, with the same special case for V and the same
// empty result for an unknown kind.
QString headColumnOf(const QString &kind)
{
    if (kind == QLatin1String("V"))
        return QStringLiteral("k_vegyes_fejid");
    const TPostingKind *k = PostingKindOf(kind);
    return k ? QString::fromLatin1(k->headKey) : QString();
}

// A negative count keeps the control's own decimals and format. The only count passed here is 3,
// which matches the three decimals of kRateFormat.
TZCurrencyEdit *amountEdit(QWidget *parent, int decimals = -1)
{
    auto *e = new TZCurrencyEdit(parent);
    if (decimals >= 0) {
        e->SetDecimalPlaces(decimals);
        e->SetDisplayFormat(kRateFormat);
    }
    return e;
}

} // namespace

// Builds the widgets and their connections only. ShowPostingItem and FormActivate put the values
// in, so nothing here may depend on a document.
TfrmKontirTetel::TfrmKontirTetel(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKontirTetel"));
    setWindowTitle(GetLangText(9001094, QStringLiteral("Kontírozás tétel")));
    auto *root = new QVBoxLayout(this);

    auto *head = new QGridLayout;
    EBIZONYLATSZAM = new QLineEdit(this);
    EBIZONYLAT_DATUM = new QLineEdit(this);
    ETRANZAKCIO_SORSZAM = new QLineEdit(this);
    for (QLineEdit *e : {EBIZONYLATSZAM, EBIZONYLAT_DATUM, ETRANZAKCIO_SORSZAM})
        e->setEnabled(false);
    head->addWidget(new QLabel(GetLangText(9001069, QStringLiteral("Bizonylatszám:")), this), 0, 0);
    head->addWidget(EBIZONYLATSZAM, 0, 1);
    head->addWidget(new QLabel(GetLangText(9000741, QStringLiteral("Bizonylat dátum:")), this), 0, 2);
    head->addWidget(EBIZONYLAT_DATUM, 0, 3);
    head->addWidget(new QLabel(GetLangText(9001096, QStringLiteral("Tranzakció sorszám:")), this), 0, 4);
    head->addWidget(ETRANZAKCIO_SORSZAM, 0, 5);
    root->addLayout(head);

    gbFokonyviSzam = new QGroupBox(GetLangText(9000567, QStringLiteral("&Főkönyvi szám:")), this);
    auto *acc = new QGridLayout(gbFokonyviSzam);
    meFokonyvi_szam = new QLineEdit(gbFokonyviSzam);
    meFokonyvi_szam->setMaxLength(12);
    EBXFKVSZAM = new QLineEdit(gbFokonyviSzam);
    // Read-only rather than disabled: the name box can still take the focus, and leaving it runs
    // the same account check as leaving the number box.
    EBXFKVSZAM->setReadOnly(true);
    BTNFKV_SZAM_LISTA_SHOW = new QPushButton(GetLangText(9001097, QStringLiteral("&---")), gbFokonyviSzam);
    // Without auto-default, Enter on this button is passed on to the dialog, where keyPressEvent
    // moves the focus instead of pressing the button. The buttons at the foot are set the same
    // way.
    BTNFKV_SZAM_LISTA_SHOW->setAutoDefault(false);
    rbTartozik = new QRadioButton(GetLangText(9000584, QStringLiteral("&Tartozik")), gbFokonyviSzam);
    rbKovetel = new QRadioButton(GetLangText(9000585, QStringLiteral("&Követel")), gbFokonyviSzam);
    rbTartozik->setChecked(true);
    meOsszeg = amountEdit(gbFokonyviSzam);
    afa_alap = amountEdit(gbFokonyviSzam);
    afa_alapLabel = new QLabel(GetLangText(9001626, QStringLiteral("&Áfa alap")), gbFokonyviSzam);
    afa_alapLabel->setBuddy(afa_alap);
    auto *amountLabel = new QLabel(GetLangText(9000749, QStringLiteral("Össz&eg:")), gbFokonyviSzam);
    amountLabel->setBuddy(meOsszeg);
    acc->addWidget(meFokonyvi_szam, 0, 0);
    acc->addWidget(EBXFKVSZAM, 0, 1, 1, 3);
    acc->addWidget(BTNFKV_SZAM_LISTA_SHOW, 0, 4);
    acc->addWidget(rbTartozik, 1, 0);
    acc->addWidget(rbKovetel, 1, 1);
    acc->addWidget(amountLabel, 2, 0);
    acc->addWidget(meOsszeg, 2, 1);
    acc->addWidget(afa_alapLabel, 2, 2);
    acc->addWidget(afa_alap, 2, 3);
    root->addWidget(gbFokonyviSzam);

    // The contra account box shows the document's row on the other side for information. It sits
    // in a container of its own, so set_ellenszlaid can show or hide it as a whole.
    pEllen = new QWidget(this);
    auto *contraBox = new QVBoxLayout(pEllen);
    contraBox->setContentsMargins(0, 0, 0, 0);
    gbEllen = new QGroupBox(GetLangText(9001098, QStringLiteral("Főkönyvi &ellen számlaszám:")), pEllen);
    auto *contra = new QGridLayout(gbEllen);
    meFokonyvi_szam2 = new QLineEdit(gbEllen);
    EBXFKVSZAM2 = new QLineEdit(gbEllen);
    // Radio buttons exclude each other within one parent, so this pair in its own group box is
    // independent of the debit and credit pair above.
    rbTartozik2 = new QRadioButton(GetLangText(9000584, QStringLiteral("&Tartozik")), gbEllen);
    rbKovetel2 = new QRadioButton(GetLangText(9000585, QStringLiteral("&Követel")), gbEllen);
    meOsszeg2 = amountEdit(gbEllen);
    meOsszegMaradek = amountEdit(gbEllen);
    contra->addWidget(meFokonyvi_szam2, 0, 0);
    contra->addWidget(EBXFKVSZAM2, 0, 1, 1, 3);
    contra->addWidget(rbTartozik2, 1, 0);
    contra->addWidget(rbKovetel2, 1, 1);
    contra->addWidget(new QLabel(GetLangText(9000749, QStringLiteral("Össz&eg:")), gbEllen), 2, 0);
    contra->addWidget(meOsszeg2, 2, 1);
    contra->addWidget(new QLabel(GetLangText(9001099, QStringLiteral("Ma&radék")), gbEllen), 2, 2);
    contra->addWidget(meOsszegMaradek, 2, 3);
    // Disabled one by one, so the fields stay locked even when ShowPostingItem enables the group
    // box around them. In Qt, enabling a parent does not enable a child that was disabled
    // explicitly.
    for (QWidget *w : std::initializer_list<QWidget *>{meFokonyvi_szam2, EBXFKVSZAM2, rbTartozik2, rbKovetel2,
                                                       meOsszeg2, meOsszegMaradek})
        w->setEnabled(false);
    contraBox->addWidget(gbEllen);
    root->addWidget(pEllen);

    pKontirTetel = new QWidget(this);
    auto *item = new QGridLayout(pKontirTetel);
    item->setContentsMargins(0, 0, 0, 0);
    eMegjegyzes = new QLineEdit(pKontirTetel);
    eMegjegyzes->setMaxLength(60);
    eKontirozo = new QLineEdit(pKontirTetel);
    eKont_datum = new QLineEdit(pKontirTetel);
    // These two only carry the poster and the posting time along with the row; the user does not
    // see them.
    for (QLineEdit *e : {eKontirozo, eKont_datum}) {
        e->setEnabled(false);
        e->hide();
    }
    EJogcim = new QLineEdit(pKontirTetel);
    EJogcim->setEnabled(false);
    e_variable_s = new QLineEdit(pKontirTetel);
    e_variable_s->setMaxLength(60);
    e_curr = new QLineEdit(pKontirTetel);
    e_curr->setMaxLength(3);
    e_rate = amountEdit(pKontirTetel, 3);
    meOsszegCurr = amountEdit(pKontirTetel, 3);
    auto *remark = new QLabel(GetLangText(9000742, QStringLiteral("Megjegy&zés:")), pKontirTetel);
    remark->setBuddy(eMegjegyzes);
    item->addWidget(remark, 0, 0);
    item->addWidget(eMegjegyzes, 0, 1, 1, 3);
    item->addWidget(new QLabel(GetLangText(9001053, QStringLiteral("Jogcim")), pKontirTetel), 1, 0);
    item->addWidget(EJogcim, 1, 1);
    item->addWidget(new QLabel(GetLangText(2002068, QStringLiteral("Variable")), pKontirTetel), 1, 2);
    item->addWidget(e_variable_s, 1, 3);
    item->addWidget(new QLabel(GetLangText(9302379, QStringLiteral("Deviza")), pKontirTetel), 2, 0);
    item->addWidget(e_curr, 2, 1);
    item->addWidget(new QLabel(GetLangText(4300062, QStringLiteral("Árfolyam")), pKontirTetel), 2, 2);
    item->addWidget(e_rate, 2, 3);
    item->addWidget(new QLabel(GetLangText(9710004, QStringLiteral("Devizaösszeg")), pKontirTetel), 3, 2);
    item->addWidget(meOsszegCurr, 3, 3);
    root->addWidget(pKontirTetel);

    pDimenzioAbrazolo = new QWidget(this);
    auto *dims = new QVBoxLayout(pDimenzioAbrazolo);
    dims->setContentsMargins(0, 0, 0, 0);
    ChkDimWriteAll = new QCheckBox(
        GetLangText(9002122, QStringLiteral("Üres dim. érték kitöltése a &bizonylat minden tételére:")),
        pDimenzioAbrazolo);
    lblSearchSwitch = new QLabel(GetLangText(9001095, QStringLiteral("Keresés váltása: jobb, bal nyil")),
                                 pDimenzioAbrazolo);
    // A QLabel has no click signal, so its mouse release is caught in eventFilter.
    lblSearchSwitch->installEventFilter(this);
    sbDimenziok = new QScrollArea(pDimenzioAbrazolo);
    // The inner widget keeps exactly the size it is given. It starts 10 pixels high, so anything
    // placed lower is cut off until the widget is resized.
    sbDimenziok->setWidgetResizable(false);
    sbDimenziok->setMinimumHeight(160);
    auto *inner = new QWidget;
    inner->resize(560, 10);
    sbDimenziok->setWidget(inner);
    sbDimenziok->hide();
    dims->addWidget(ChkDimWriteAll);
    dims->addWidget(lblSearchSwitch);
    dims->addWidget(sbDimenziok, 1);
    root->addWidget(pDimenzioAbrazolo, 1);

    auto *buttons = new QHBoxLayout;
    bt_info = new QPushButton(GetLangText(9001836, QStringLiteral("&Információ")), this);
    bbtnMegfelelo = new QPushButton(GetLangText(9000112, QStringLiteral("&Megfelelő")), this);
    bbtnMegsem = new QPushButton(GetLangText(9000745, QStringLiteral("Még&sem")), this);
    for (QPushButton *b : {bt_info, bbtnMegfelelo, bbtnMegsem})
        b->setAutoDefault(false);
    buttons->addWidget(bt_info);
    buttons->addStretch(1);
    buttons->addWidget(bbtnMegfelelo);
    buttons->addWidget(bbtnMegsem);
    root->addLayout(buttons);

    pEllen->hide();
    resize(640, 620);

    // An event filter rather than editingFinished, because the account check needs the reason for
    // the focus change and the widget that got the focus.
    meFokonyvi_szam->installEventFilter(this);
    EBXFKVSZAM->installEventFilter(this);
    afa_alap->installEventFilter(this);
    // textEdited fires for typing but not for setText. The dimension boxes are locked while a
    // typed number is still unchecked, and meFokonyvi_szamExit opens them again; filling the
    // number box from code does not lock them.
    connect(meFokonyvi_szam, &QLineEdit::textEdited, this, [this] { SetDimensionControlsEnabled(false); });
    connect(BTNFKV_SZAM_LISTA_SHOW, &QPushButton::clicked, this,
            &TfrmKontirTetel::btnFkv_szam_lista_showClick);
    connect(meOsszeg, &QLineEdit::editingFinished, this, &TfrmKontirTetel::meOsszegExit);
    // textChanged also fires when code changes the text, so the rate box follows the currency on
    // loading as well as on typing. A currency made of spaces counts as empty.
    connect(e_curr, &QLineEdit::textChanged, this,
            [this](const QString &text) { e_rate->setEnabled(!text.trimmed().isEmpty()); });
    connect(bbtnMegfelelo, &QPushButton::clicked, this, &TfrmKontirTetel::bbtnMegfeleloClick);
    connect(bbtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_info, &QPushButton::clicked, this, &TfrmKontirTetel::bt_infoClick);
    // Runs for accept and reject alike. Since g_editor is emptied here, Instance() gives null once
    // exec() has returned and the next Ensure() builds a new editor, so no state may be expected
    // to last from one row to the next on the dialog.
    connect(this, &QDialog::finished, this, [this] {
        free_dimension_controls();
        if (g_editor == this)
            g_editor = nullptr;
    });
}

// Clears the pointer before the members and child widgets go, so code that runs during their
// destruction cannot get this half-destroyed dialog from Instance().
TfrmKontirTetel::~TfrmKontirTetel()
{
    if (g_editor == this)
        g_editor = nullptr;
}

// Gives null when no editor is open and never creates one; Ensure is the call that does.
TfrmKontirTetel *TfrmKontirTetel::Instance()
{
    return g_editor.data();
}

// Returns the open editor or builds one. A caller may set fields on the result before
// ShowPostingItem, which reaches the same object through this function as long as the dialog has
// not been closed in between.
TfrmKontirTetel *TfrmKontirTetel::Ensure()
{
    if (g_editor)
        return g_editor.data();
    TdmKontirozas *m = TdmKontirozas::Ensure();
    IPostingWindow *w = m ? m->PostingWindow() : nullptr;
    // Parented to the posting window when there is one, so the editor stays above that window and
    // is destroyed with it. Without a window it has no parent, and only the session connection
    // below deletes it.
    auto *editor = new TfrmKontirTetel(w ? w->Widget() : nullptr);
    // The session owns the editor: it goes with the session.
    if (m && m->Session())
        QObject::connect(m->Session(), &QObject::destroyed, editor, &QObject::deleteLater);
    g_editor = editor;
    return editor;
}

// May create the module, unlike the Instance() used in PostingYear. The methods here use the
// result unchecked; ShowPostingItem refuses to open when there is no module.
TdmKontirozas *TfrmKontirTetel::module() const
{
    return TdmKontirozas::Ensure();
}

// Empties the fields and takes the posting time for the next row. It clears the document number,
// account and remark, so it has to run before those boxes are filled.
void TfrmKontirTetel::PrepareForPosting(bool temporary)
{
    for (QLineEdit *e : {EBIZONYLATSZAM, EBIZONYLAT_DATUM, ETRANZAKCIO_SORSZAM, meFokonyvi_szam, EBXFKVSZAM,
                         eMegjegyzes, eKontirozo})
        e->clear();
    meOsszeg->Clear();
    pKontirTetel->setEnabled(true);
    pDimenzioAbrazolo->setEnabled(true);
    bbtnMegfelelo->setEnabled(true);
    tmpPosting = temporary;
    TdmKontirozas *m = module();
    // The posting time comes from a stored procedure, not from this computer's clock. Text that
    // does not fit the format leaves postingDate invalid, and its toString then gives an empty
    // text.
    TZRpcClientDBStoredProc *sp = m->Procedure(QStringLiteral("GET_DATETIME"));
    sp->ExecProc();
    postingDate = QDateTime::fromString(sp->ParamByName(QStringLiteral("pDate")).value.toString(),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The year in which account numbers are looked up, from the first source that gives 1945 or later:
// the posting window, the document date box, then the global working year. With a window year of 0
// and "2027.03.15." in the box the result is 2027; with an empty box it is the working year.
int TfrmKontirTetel::PostingYear() const
{
    TdmKontirozas *m = TdmKontirozas::Instance();
    IPostingWindow *w = m ? m->PostingWindow() : nullptr;
    int year = w ? w->postingYear() : 0;
    if (year < 1945) {
        const QDateTime d = QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."));
        year = d.isValid() ? d.date().year() : 0;
    }
    return year < 1945 ? KMGlobals().workingYear : year;
}

// Works in two halves. With restore false it notes the posting row and its item; with restore true
// it goes back to them, ignoring postingId. Code that moves the cursors must call the saving half
// first, or the restore lands on an older row.
void TfrmKontirTetel::locate_memt_items_to_kont(const QString &kind, int postingId, bool restore)
{
    TdmKontirozas *m = module();
    const QString itemColumn = itemColumnOf(kind);
    // The own documents of kind V live in two queries, the other kinds in the module's memory
    // tables.
    TDataSet *kont = kind == QLatin1String("V") ? static_cast<TDataSet *>(m->qFkv_svegyes()) : m->MemT_kont();
    TDataSet *items =
        kind == QLatin1String("V") ? static_cast<TDataSet *>(m->qk_egyeb_torzs()) : m->MemT_items();
    if (!restore) {
        savedKontId = postingId;
        // For an existing posting the item is read from the current posting row, so the caller
        // must already stand on that row; it is not located here. For a new one (id 0) it is the
        // current tray item.
        savedItemId = PostingFieldText(postingId != 0 ? kont : items, itemColumn);
        return;
    }
    // A new posting has no row to return to, so only the item is restored then.
    if (savedKontId != 0 && kont->Active())
        kont->Locate(QStringLiteral("kont_id"), savedKontId, 0);
    if (items->Active() && !itemColumn.isEmpty())
        items->Locate(itemColumn, savedItemId, loCaseInsensitive);
}

// Adds up what is already posted. The scope sums cover the current item for B and E and the whole
// document for the other kinds; the item sums cover the current item in every kind. The outputs
// are zeroed first, so an early return hands back zeros.
void TfrmKontirTetel::get_t_k_ossz(const QString &kind, double &scopeDebit, double &scopeCredit,
                                   double &itemDebit, double &itemCredit, double &itemAmount,
                                   double &itemBase)
{
    scopeDebit = scopeCredit = itemDebit = itemCredit = itemAmount = itemBase = 0;
    TdmKontirozas *m = module();
    TZMemTable *kont = m->MemT_kont();
    TZMemTable *items = m->MemT_items();
    const QString itemColumn = itemColumnOf(kind);
    if (itemColumn.isEmpty() || !items->Active())
        return;
    // The former flag is kept and put back at the end instead of plain false, so a caller that had
    // already raised it still finds it raised.
    const bool busy = m->busy;
    m->busy = true;
    const QVariant keptKont = PostingFieldValue(kont, QStringLiteral("Kont_id"));
    const QString item = PostingFieldText(items, itemColumn);
    const bool byItem = PostingKindIs(kind, "BE");
    const QString headColumn = headColumnOf(kind);
    const QString head = PostingFieldText(m->HeadQuery(kind), headColumn);
    if (kont->Active()) {
        for (kont->First(); !kont->Eof(); kont->Next()) {
            // Rows with kit_javit or ki_javit filled take no part in either pair of sums.
            const bool active = PostingFieldText(kont, QStringLiteral("kit_javit")).isEmpty() &&
                                PostingFieldText(kont, QStringLiteral("ki_javit")).isEmpty();
            if (!active)
                continue;
            const double amount = PostingFieldValue(kont, QStringLiteral("kont_osszeg")).toDouble();
            const QString side = PostingFieldText(kont, QStringLiteral("kont_t_k")).trimmed();
            // Say item 5 has a debit of 100 and item 6 a credit of 40 in one document. Standing on
            // item 5, kind B gives scope sums of 100 and 0, while kind S gives 100 and 40.
            const bool inScope = byItem ? PostingFieldText(kont, itemColumn) == item
                                        : PostingFieldText(kont, headColumn) == head;
            // Rows of type E stay out of the scope sums but still count for the item. Credits of
            // 100 without that type and 27 with it give a scope credit of 100 and an item credit
            // of 127.
            if (inScope &&
                PostingFieldText(kont, QStringLiteral("KONT_TIPUS")).trimmed() != QLatin1String("E")) {
                if (side == QLatin1String("T"))
                    scopeDebit += amount;
                else if (side == QLatin1String("K"))
                    scopeCredit += amount;
            }
            if (PostingFieldText(kont, itemColumn) == item) {
                if (side == QLatin1String("T"))
                    itemDebit += amount;
                else if (side == QLatin1String("K"))
                    itemCredit += amount;
            }
        }
    }
    // Adds every row that carries the item's id, so an id standing on several rows is counted in
    // full.
    for (items->First(); !items->Eof(); items->Next()) {
        if (PostingFieldText(items, itemColumn) != item)
            continue;
        itemAmount += PostingFieldValue(items, QStringLiteral("fkv_osszeg")).toDouble();
        // Only L and S bring a base amount; for the other kinds itemBase stays 0.
        if (PostingKindIs(kind, "LS"))
            itemBase += PostingFieldValue(items, QStringLiteral("TORZS_ELABE")).toDouble();
    }
    // The loop ends past the last row, so the cursor has to be put back. If there was no current
    // posting row, there is no key to look for.
    if (keptKont.isValid() && !keptKont.isNull())
        kont->Locate(QStringLiteral("kont_id"), keptKont, 0);
    items->Locate(itemColumn, item, loCaseInsensitive);
    m->busy = busy;
}

// Shows the posted row facing the one being edited, and what is left of it. It applies only when
// the edited side is opposite the document's main side and the kind is B, E, L, P or S; otherwise
// the panel stays hidden.
void TfrmKontirTetel::set_ellenszlaid(const QString &kind, const QString &side)
{
    pEllen->hide();
    TdmKontirozas *m = module();
    if (side == m->mainSide || !PostingKindIs(kind, "BELPS"))
        return;
    // With main side T, an edited K gives T and the search goes on. A blank or unknown side gives
    // a space, which does not match T, so the panel stays hidden.
    const QString contraSide = side == QLatin1String("T")   ? QStringLiteral("K")
                               : side == QLatin1String("K") ? QStringLiteral("T")
                                                            : QStringLiteral(" ");
    if (contraSide != m->mainSide)
        return;
    TZMemTable *kont = m->MemT_kont();
    TZMemTable *items = m->MemT_items();
    const QString itemColumn = itemColumnOf(kind), headColumn = headColumnOf(kind);
    const QString item = PostingFieldText(items, itemColumn);
    const QString head = PostingFieldText(m->HeadQuery(kind), headColumn);
    const bool byItem = PostingKindIs(kind, "BE");
    const QVariant keptKont = PostingFieldValue(kont, QStringLiteral("kont_id"));
    // Bound grids do not follow the cursor through the loop. Controls are switched on again only
    // once the old row has been found.
    kont->DisableControls();
    bool matched = false;
    double others = 0;
    for (kont->First(); kont->Active() && !kont->Eof(); kont->Next()) {
        if (!PostingFieldText(kont, QStringLiteral("kit_javit")).isEmpty() ||
            !PostingFieldText(kont, QStringLiteral("ki_javit")).isEmpty())
            continue;
        // The same scope as in get_t_k_ossz: the current item for B and E, the whole document for
        // L, P and S.
        if (byItem ? PostingFieldText(kont, itemColumn) != item : PostingFieldText(kont, headColumn) != head)
            continue;
        const QString rowSide = PostingFieldText(kont, QStringLiteral("kont_t_k")).trimmed();
        const double amount = PostingFieldValue(kont, QStringLiteral("kont_osszeg")).toDouble();
        if (rowSide == contraSide) {
            matched = true;
            const QString number = PostingFieldText(kont, QStringLiteral("dim1_kont_fkv_szam"));
            meFokonyvi_szam2->setText(number);
            // The account is looked up by number and year, for which mode 2 is passed; where only
            // the id is known this file passes mode 1. If the account is not found, the name box
            // keeps its former text.
            TFokonyviSzamRec a;
            a.FKV_SZAMLASZAM = number;
            a.FKV_ERVENYESSEGIEV = PostingYear();
            if (KMLoadLedgerAccount(a, 2))
                EBXFKVSZAM2->setText(a.FKV_MEGNEVEZES);
            meOsszeg2->SetValue(amount);
            (rowSide == QLatin1String("T") ? rbTartozik2 : rbKovetel2)->setChecked(true);
        } else {
            others += amount;
        }
    }
    if (matched) {
        pEllen->show();
        // A main row of 127 debit against credits of 100 and 20 leaves 7. An existing row being
        // edited is in the table too, so its stored amount is among those taken off.
        meOsszegMaradek->SetValue(meOsszeg2->Value() - others);
    }
    if (keptKont.isValid() && !keptKont.isNull())
        kont->Locate(QStringLiteral("kont_id"), keptKont, 0);
    items->Locate(itemColumn, item, loCaseInsensitive);
    kont->EnableControls();
}

// An FKV_ID of 0 means no account was loaded. The collective account marks are passed on with it,
// and PostingAccountAccepted decides.
bool TfrmKontirTetel::accountAccepted(const TFokonyviSzamRec &a) const
{
    return PostingAccountAccepted(a.FKV_ID != 0, a.FKV_GYUJTOSZAM, a.FKV_GYUJTOREKONT);
}

// Stores the account and adapts the VAT base box to it: shown when the account has a VAT mark,
// open for typing only for kinds B, P and V. docKind must be set before the call. The number and
// name boxes are left to the caller.
void TfrmKontirTetel::setAccount(const TFokonyviSzamRec &a)
{
    account = a;
    const bool vat = !a.FKV_AFA.trimmed().isEmpty();
    afa_alap->setVisible(vat);
    afa_alapLabel->setVisible(vat);
    afa_alap->setEnabled(PostingKindIs(docKind, "BPV"));
}

void TfrmKontirTetel::meFokonyvi_szamExit()
{
    // The chooser and its messages take the focus away again: one exit at a time.
    if (m_inAccountExit)
        return;
    m_inAccountExit = true;
    // Lowers the flag on every way out, an exception included; left raised, it would switch the
    // account check off for good.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_inAccountExit};
    QWidget *next = QApplication::focusWidget();
    // By the time of the focus-out event Qt already reports the widget that gets the focus. Going
    // to Cancel or to the list button skips the check, so a half-typed number neither blocks
    // leaving nor opens the list twice.
    if (next != bbtnMegsem && next != BTNFKV_SZAM_LISTA_SHOW) {
        TFokonyviSzamRec a;
        a.FKV_SZAMLASZAM = meFokonyvi_szam->text().trimmed();
        a.FKV_ERVENYESSEGIEV = PostingYear();
        // An empty number is not looked up. It ends in the list just as an unknown or refused
        // account does.
        const bool found = !a.FKV_SZAMLASZAM.isEmpty() && KMLoadLedgerAccount(a, 2);
        if (found && accountAccepted(a)) {
            setAccount(a);
            // The dimension boxes are rebuilt only when the name changes, so tabbing through an
            // unchanged account leaves them as they are.
            if (EBXFKVSZAM->text() != a.FKV_MEGNEVEZES) {
                EBXFKVSZAM->setText(a.FKV_MEGNEVEZES);
                rebuild_dimensions_keeping_shown();
            }
        } else {
            btnFkv_szam_lista_showClick();
        }
    }
    // Reached after a cancelled list and a skipped check too, so the lock set while typing is
    // always lifted.
    SetDimensionControlsEnabled(true);
}

// Opens the account list on the typed number and the posting year. Cancelling it leaves the
// account, name and dimensions as they were.
void TfrmKontirTetel::btnFkv_szam_lista_showClick()
{
    TLedgerAccountChoice choice;
    choice.owner = this;
    choice.account.FKV_SZAMLASZAM = meFokonyvi_szam->text().trimmed();
    choice.account.FKV_ERVENYESSEGIEV = PostingYear();
    if (!TAccountingServices::SelectLedgerAccount(choice))
        return;
    // The picker leaves the posting marks empty: the account is read whole.
    TFokonyviSzamRec a = choice.account;
    if (a.FKV_ID != 0)
        KMLoadLedgerAccount(a, 1);
    setAccount(a);
    EBXFKVSZAM->setText(a.FKV_MEGNEVEZES);
    meFokonyvi_szam->setText(a.FKV_SZAMLASZAM);
    // Rebuilt without comparing names, unlike on leaving the number box, since the choice here was
    // made explicitly.
    rebuild_dimensions_keeping_shown();
    meOsszeg->setFocus();
    SetDimensionControlsEnabled(true);
}

// Works out the VAT base in two steps: first from the rate of the chosen VAT code, then from the
// base already posted, which overrides the first. Without dimension boxes there is no VAT code and
// the base is 0.
void TfrmKontirTetel::meOsszegExit()
{
    if (!has_dimension_controls()) {
        afa_alap->SetValue(0);
        return;
    }
    // If there is no VAT dimension, the last record merely stands in; isVat is then false and both
    // steps below are skipped.
    TDimRecord *vat = dimRecords.back().get();
    for (const auto &r : dimRecords) {
        if (r->whereColumn == QLatin1String("dim10_K_afakod_id")) {
            vat = r.get();
            break;
        }
    }
    const bool isVat = vat->whereColumn == QLatin1String("dim10_K_afakod_id");
    const double amount = meOsszeg->Value();
    // Runs only while autoVatBase is set: typing a digit into the base box or loading a posted
    // base clears it, so such a base is not overwritten here. No chosen code, or a code without a
    // row, leaves the rate at 0.
    if (PostingKindIs(docKind, "BPSV") && autoVatBase && isVat) {
        double rate = 0;
        const QString code = DimensionKey(*vat);
        if (!code.isEmpty() && TKMDataModule::Instance()) {
            auto q = KMMakeQuery(
                TKMDataModule::Instance()->Session(),
                {QStringLiteral("select k_afakod_erteke from k_afakodok where k_afakod_id = :pid")});
            q->ParamByName(QStringLiteral("pid"))->value = code.toInt();
            q->Open();
            rate = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
            q->Close();
        }
        afa_alap->SetValue(PostingVatBase(amount, rate));
    }
    TZMemTable *kont = module()->MemT_kont();
    const double postedBase = PostingFieldValue(kont, QStringLiteral("kont_afaalap")).toDouble();
    // For B, P and S a changed amount derives the new base from the amount and base of the current
    // posting row. This does not ask autoVatBase, which is cleared for existing rows of these
    // kinds. Noting lastAmount keeps a second exit with the same amount from overwriting a base
    // typed in between.
    if (PostingKindIs(docKind, "BPS") && amount != lastAmount && isVat && postedBase != 0) {
        afa_alap->SetValue(PostingProportionalVatBase(
            amount, PostingFieldValue(kont, QStringLiteral("kont_osszeg")).toDouble(), postedBase));
        lastAmount = amount;
    }
}

// Loads the account and dimensions of an existing row. A new row has no account yet, so everything
// here waits until the user picks one.
void TfrmKontirTetel::FormActivate()
{
    if (isNewItem)
        return;
    // Skips the load when the editor already holds this account, for instance because a caller has
    // set it.
    if (fkvId != account.FKV_ID) {
        TFokonyviSzamRec a;
        a.FKV_ID = fkvId;
        KMLoadLedgerAccount(a, 1);
        setAccount(a);
    }
    meFokonyvi_szam->setText(account.FKV_SZAMLASZAM);
    EBXFKVSZAM->setText(account.FKV_MEGNEVEZES);
    // Needed even when the account was already held: ShowPostingItem has hidden the VAT base box,
    // and only setAccount shows it again.
    setAccount(account);
    dimenzio_kezelo();
    SetDimensionControlsEnabled(true);
    TKMDataModule *km = TKMDataModule::Instance();
    const QDateTime date = QDateTime::fromString(EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."));
    // For an account with a VAT mark, a document dated before closing date 5 locks the account,
    // side and amounts, while the remark and dimensions stay as they are. A date equal to the
    // closing date is not locked. ShowPostingItem sets the group's state afresh at the next
    // opening.
    if (km && !account.FKV_AFA.trimmed().isEmpty() && km->CloseDate(5).isValid() && date.isValid() &&
        date < km->CloseDate(5)) {
        km->KMShowCloseDateMessage(5, date);
        gbFokonyviSzam->setEnabled(false);
    }
    // Hidden means the account has no VAT mark, so there is no base to work out.
    if (afa_alap->isVisible())
        meOsszegExit();
}

void TfrmKontirTetel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An opening entry keeps the caption its page gave the editor.
    if (docKind != QLatin1String("N") && !PostingKindTitle(docKind).isEmpty())
        setWindowTitle(PostingKindTitle(docKind));
    // Show events may repeat, but the row is loaded once until the dialog is hidden. This happens
    // inside exec(), after ShowPostingItem has filled the boxes.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
    // A disabled group cannot take the focus, as with a read-only row or a closed VAT period.
    if (gbFokonyviSzam->isEnabled())
        meFokonyvi_szam->setFocus();
}

void TfrmKontirTetel::hideEvent(QHideEvent *event)
{
    // The session keeps one editor: the next line it opens for is loaded when it shows again.
    m_activated = false;
    QDialog::hideEvent(event);
}

// Enter moves to the next field and Shift+Enter to the previous one. The key is not passed to
// QDialog, which would use it to press a default button.
void TfrmKontirTetel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmKontirTetel::eventFilter(QObject *watched, QEvent *event)
{
    // Switching to another window or opening a popup is not leaving the field, so neither starts
    // the account check. The visibility test keeps closing the dialog from opening the account
    // list.
    if ((watched == meFokonyvi_szam || watched == EBXFKVSZAM) && event->type() == QEvent::FocusOut &&
        isVisible() && gbFokonyviSzam->isEnabled()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            meFokonyvi_szamExit();
    }
    // A typed digit makes the base the user's own and stops the automatic calculation; Tab and
    // other keys leave it on. The event itself still reaches the box.
    if (watched == afa_alap && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text.at(0).isDigit())
            autoVatBase = false;
    }
    // A click on the hint acts as the Left key in the dimension box being edited. The label takes
    // no focus, so that box still has it at this moment.
    if (watched == lblSearchSwitch && event->type() == QEvent::MouseButtonRelease) {
        if (auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget()))
            listindex(box, Qt::Key_Left, Qt::NoModifier);
    }
    for (const auto &r : dimRecords) {
        if (watched == r->lookup && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // A key that listindex has handled is swallowed, so the combo box does not also act on
            // it.
            if (listindex(r->lookup, k->key(), k->modifiers()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shows who recorded and who posted the current row, and when, in a read-only dialog.
void TfrmKontirTetel::bt_infoClick()
{
    TdmKontirozas *m = module();
    TZMemTable *kont = m->MemT_kont();
    QDialog info(this);
    info.setObjectName(QStringLiteral("frm_info"));
    info.setWindowTitle(GetLangText(9001836, QStringLiteral("Információ"), true));
    auto *form = new QFormLayout(&info);
    // The issue date sits in a differently named column for each kind, and for E on the item
    // instead of the head. Kinds without a branch show it empty.
    QString issued;
    if (docKind == QLatin1String("B"))
        issued = PostingFieldText(m->HeadQuery(docKind), QStringLiteral("T_KIALLDAT"));
    else if (docKind == QLatin1String("E"))
        issued = PostingFieldText(m->MemT_items(), QStringLiteral("T_KIALLDAT"));
    else if (docKind == QLatin1String("P"))
        issued = PostingFieldText(m->HeadQuery(docKind), QStringLiteral("T_KIALLDAT"));
    else if (docKind == QLatin1String("L"))
        issued = PostingFieldText(m->HeadQuery(docKind), QStringLiteral("T_BEFEJ_KIALLDAT"));
    else if (docKind == QLatin1String("S"))
        issued = PostingFieldText(m->HeadQuery(docKind), QStringLiteral("T_SZLAFEJ_KIALLDAT"));
    const std::pair<QString, QString> rows[] = {
        {GetLangText(9001071, QStringLiteral("Rögzítő ügyintéző:")),
         PostingFieldText(kont, QStringLiteral("rogz_nev"))},
        {GetLangText(1010268, QStringLiteral("Rögzítés dátuma")), issued},
        {GetLangText(9000326, QStringLiteral("Beérkezés:")),
         PostingFieldText(kont, QStringLiteral("kont_beerkdat"))},
        {GetLangText(9002776, QStringLiteral("Könyvelő")),
         PostingFieldText(kont, QStringLiteral("K_UGYI_NEV"))},
        {GetLangText(9001725, QStringLiteral("Könyvelési dátum:")),
         PostingFieldText(kont, QStringLiteral("kont_kontirdat"))}};
    for (const auto &[caption, value] : rows) {
        auto *e = new QLineEdit(value, &info);
        e->setReadOnly(true);
        form->addRow(caption, e);
    }
    auto *close = new QDialogButtonBox(QDialogButtonBox::Ok, &info);
    connect(close, &QDialogButtonBox::accepted, &info, &QDialog::accept);
    form->addRow(close);
    info.exec();
}

// Opens the editor on a new row (kontId 0) or an existing one and waits for it to close. True
// means the editor was shown, even if the user cancelled. False means there is no module or the
// item is already fully posted. For an existing row the posting table must stand on it.
bool ShowPostingItem(const TPostingItemArgs &args)
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    if (!m)
        return false;
    TZMemTable *kont = m->MemT_kont();
    TZMemTable *items = m->MemT_items();
    kont->DisableControls();
    items->DisableControls();
    // The grids repaint again before the editor shows, and after a refusal or an error.
    struct Enable
    {
        TZMemTable *a, *b;
        // Pairs one enable with each disable: now() runs before the dialog opens, and the
        // destructor then does nothing. On an early return the destructor does the work.
        bool done = false;
        void now()
        {
            if (done)
                return;
            done = true;
            a->EnableControls();
            b->EnableControls();
        }
        ~Enable() { now(); }
    } enable{kont, items};
    TfrmKontirTetel *e = TfrmKontirTetel::Ensure();
    TKMDataModule *km = TKMDataModule::Instance();
    const QString kind = args.kind;
    // For status K this check runs with its message switched on. Its result is not used, so the
    // editor opens either way.
    if (args.status.trimmed() == QLatin1String("K") && !args.readOnly && km)
        km->KMCheckDocumentCloseDate(true, QStringLiteral("T"), args.transactionNumber);
    // Reduced to one letter; a space stands for a side not given and is filled in further down.
    QString side = args.side.isEmpty() ? QStringLiteral(" ") : args.side.left(1);
    e->pEllen->hide();
    // Noted before the totals and the contra account walk the tables, while both cursors still
    // stand on the caller's rows.
    e->locate_memt_items_to_kont(kind, args.kontId, false);
    // The VAT base starts hidden, zero and automatic. setAccount shows it again for an account
    // with a VAT mark.
    e->afa_alap->hide();
    e->afa_alap->SetValue(0);
    e->afa_alap->setEnabled(kind != QLatin1String("S"));
    e->afa_alapLabel->setVisible(false);
    e->autoVatBase = true;
    e->isNewItem = args.kontId == 0;
    // An existing row goes on with the main side the module already holds.
    if (e->isNewItem)
        m->KMSetDocumentMainSide(kind);
    e->docKind = kind;
    struct Caption
    {
        const char *kind;
        int id;
        const char *text;
    };
    static const Caption captions[] = {{"B", 9001425, "Bank"},        {"E", 9001083, "Vegyes"},
                                       {"V", 9001083, "Vegyes"},      {"L", 9001428, "Belső biz."},
                                       {"N", 9001712, "Nyitó tétel"}, {"P", 9001427, "Pénztár"},
                                       {"S", 9001426, "Számla"}};
    // The caption for a kind not in the table. showEvent may still replace it with the kind's own
    // title.
    int captionId = 9001713;
    QString captionText = QStringLiteral("Kontírozás");
    for (const Caption &c : captions) {
        if (kind == QLatin1String(c.kind)) {
            captionId = c.id;
            captionText = QString::fromUtf8(c.text);
        }
    }
    e->setWindowTitle(GetLangText(captionId, captionText));
    e->kontId = args.kontId;
    // A caller may have set the line's account on the editor itself before the call.
    if (args.fkvId != 0)
        e->fkvId = args.fkvId;
    IPostingWindow *w = m->PostingWindow();
    // The editor is reset before the boxes are filled; done later, the reset would wipe them.
    if (w)
        w->VarInit();
    else
        e->PrepareForPosting(false);
    if (e->isNewItem)
        e->eKont_datum->setText(e->postingDate.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")));
    e->meOsszeg->SetValue(args.amount);
    // lastAmount starts at the row's own amount, so leaving the amount box unchanged does not
    // recalculate the posted VAT base.
    e->initialAmount = e->lastAmount = args.amount;
    e->initialSide = side;
    e->EBIZONYLATSZAM->setText(args.documentNumber);
    e->EBIZONYLAT_DATUM->setText(args.documentDate.toString(QStringLiteral("yyyy.MM.dd.")));
    // A number longer than its field reads from its start ("GKE-2027/…"), not as its tail.
    for (QLineEdit *shown : {e->EBIZONYLATSZAM, e->EBIZONYLAT_DATUM})
        shown->setCursorPosition(0);
    e->eKontirozo->setText(args.poster);
    e->EJogcim->setText(args.title);
    e->eMegjegyzes->setText(args.remark.left(60));
    e->e_variable_s->setText(args.variableSymbol);
    e->ETRANZAKCIO_SORSZAM->setText(args.transactionNumber);
    e->e_curr->setText(args.currency);
    e->e_rate->SetValue(args.rate);
    e->meOsszegCurr->SetValue(args.currencyAmount);
    // An invalid date sets 0, and PostingYear then falls back to its other sources. This has to
    // come before set_ellenszlaid, which looks the contra account up in that year.
    if (w)
        w->setPostingYear(args.documentDate.isValid() ? args.documentDate.date().year() : 0);
    e->ChkDimWriteAll->setEnabled(kind != QLatin1String("N"));
    e->ChkDimWriteAll->setChecked(KMGlobals().kont_dim_all_write);

    double amount = args.amount;
    if (e->isNewItem && kind == QLatin1String("V") && !side.trimmed().isEmpty()) {
        // The own documents' page proposes the side and amount from the item's totals.
        e->set_ellenszlaid(kind, side);
        e->meOsszeg->SetValue(amount);
    } else if (e->isNewItem) {
        double d = 0, c = 0, iD = 0, iK = 0, f = 0, a = 0;
        e->get_t_k_ossz(kind, d, c, iD, iK, f, a);
        const bool reverseTemplates = KMGetSysParamFlag(QStringLiteral("forditva_kontiroz_enabled")) &&
                                      KMGetSysParamFlag(QStringLiteral("kont_sablon_enabled"));
        // Refuses a second full posting of the item, going by the item's own sums and not the
        // document's. The tables are switched on again by enable as the function returns.
        if (PostingItemFullyPosted(kind, iD, iK, f, a, reverseTemplates)) {
            AppMessageDlg(
                GetLangText(9001714, QStringLiteral("A tétel már teljesen le van kontírozva, új kontírozás "
                                                    "nem vehető fel!")),
                mtWarning, mbOK);
            return false;
        }
        const TPostingProposal p =
            ProposePosting(kind, m->mainAmount, m->mainSide, m->baseAmount, d, c, amount);
        side = p.side;
        amount = p.amount;
        e->set_ellenszlaid(kind, side);
        // The proposal may cover the whole document, so it is cut to the item when the item is
        // smaller: 127000 proposed with an item of 50000 gives 50000. Sizes are compared without
        // sign, so an item of -300 against 500 gives -300. A proposal taken from the base amount
        // is left alone.
        if (PostingKindIs(kind, "LPS") && !p.fromBaseAmount) {
            const double itemAmount = PostingFieldValue(items, QStringLiteral("FKV_OSSZEG")).toDouble();
            if (std::fabs(itemAmount) < std::fabs(amount))
                amount = itemAmount;
            // An item whose own side is the main side is posted there, whatever side was proposed.
            if (PostingFieldText(items, QStringLiteral("fkv_type")).trimmed() == m->mainSide.trimmed() &&
                !m->mainSide.trimmed().isEmpty())
                side = m->mainSide;
        }
        e->meOsszeg->SetValue(amount);
    } else {
        // Without a stored side the row falls back to the document's main side.
        if (side.trimmed().isEmpty())
            side = m->mainSide;
        if (kind == QLatin1String("V")) {
            const double base =
                PostingFieldValue(m->qFkv_svegyes(), QStringLiteral("kont_afaalap")).toDouble();
            // For kind V a posted base of 0 leaves autoVatBase set, so meOsszegExit may still work
            // one out from the VAT code. The other kinds keep a stored 0.
            if (base != 0) {
                e->afa_alap->SetValue(base);
                e->autoVatBase = false;
            }
        } else {
            e->afa_alap->SetValue(PostingFieldValue(kont, QStringLiteral("kont_afaalap")).toDouble());
            e->autoVatBase = false;
        }
        e->set_ellenszlaid(kind, side);
    }
    (side == QLatin1String("T") ? e->rbTartozik : e->rbKovetel)->setChecked(true);
    e->load_document_dimensions(kind);
    enable.now();
    e->sbDimenziok->setEnabled(true);
    const bool editable = !args.readOnly;
    // Cancel and Information stay usable on a read-only row. FormActivate runs later, inside
    // exec(), and may still lock the account group.
    for (QWidget *x : std::initializer_list<QWidget *>{e->gbFokonyviSzam, e->gbEllen, e->eMegjegyzes,
                                                       e->e_curr, e->e_rate, e->e_variable_s, e->meOsszegCurr,
                                                       e->bbtnMegfelelo, e->ChkDimWriteAll})
        x->setEnabled(editable);
    // The global setting may have ticked the box above; a read-only row has nothing to write to
    // the other items.
    if (!editable)
        e->ChkDimWriteAll->setChecked(false);
    // Unless negative postings are enabled, a negative amount becomes a positive one on the other
    // side: -500 debit is shown as 500 credit. This comes last because the proposal and the cut to
    // the item's amount may themselves give a negative figure.
    if (amount < 0 && !KMGetSysParamFlag(QStringLiteral("kont_negativ_enabled"))) {
        e->meOsszeg->SetValue(-amount);
        (e->rbTartozik->isChecked() ? e->rbKovetel : e->rbTartozik)->setChecked(true);
    }
    e->exec();
    return true;
}

// Lets other modules open the editor by name. The arguments are the kind in either case, the
// document id and, optionally, the item id.
void RegisterPostingItemOpener()
{
    TModuleOpeners::Register(QStringLiteral("ShowPostingItem"), [](QWidget *, const QVariantList &args) {
        const QString kind = args.value(0).toString().trimmed().toUpper();
        const TPostingKind *k = PostingKindOf(kind);
        TdmKontirozas *m = TdmKontirozas::Ensure();
        if (!k || !m)
            return false;
        // The document is opened first, because the item is searched for in the table this fills.
        m->OpenDocument(kind, args.value(1).toString(), false);
        TZMemTable *items = m->MemT_items();
        const QString item = args.value(2).toString();
        // Without an item id the row the table stands on is used. An id not in the document
        // refuses instead of posting to some other item.
        if (!item.isEmpty() && !items->Locate(QLatin1String(k->itemKey), item, loCaseInsensitive))
            return false;
        return ShowNewPostingItem(kind);
    });
}

// Collects the arguments for a new row from the module's current head and item. It sets no posting
// id, side or amount, leaving those to the proposal in ShowPostingItem. The document must already
// be open with the cursor on the wanted item, since Instance() creates no module.
bool ShowNewPostingItem(const QString &kind)
{
    const TPostingKind *k = PostingKindOf(kind);
    TdmKontirozas *m = TdmKontirozas::Instance();
    if (!k || !m)
        return false;
    TZMemTable *items = m->MemT_items();
    {
        struct Columns
        {
            char kind;
            const char *date, *titleText;
        };
        // The date column is read from the head and the title text from the item. Each kind letter
        // that gets this far needs a row here, because the entry found is used below without a
        // test.
        static const Columns columns[] = {{'B', "T_BANKFEJ_DATUM", "T_BTORZS_JOGCIM_SZOVEG"},
                                          {'E', "T_EGYEBFEJ_DATUM", "T_ETORZS_JOGCIM"},
                                          {'L', "T_BEFEJ_TELJDAT", "T_BETORZS_JOGCIM"},
                                          {'P', "T_PTARFEJ_DATUM", "T_PTORZS_JOGCIM_SZOVEG"},
                                          {'S', "T_SZLAFEJ_TELJDAT", "T_SZTORZS_JOGCIM_SZOVEG"}};
        const Columns *c = nullptr;
        for (const Columns &x : columns) {
            if (x.kind == k->letter)
                c = &x;
        }
        TDataSet *head = m->HeadQuery(kind);
        TPostingItemArgs a;
        a.kind = kind;
        a.documentNumber = PostingFieldText(head, QLatin1String(k->numberColumn));
        // A received miscellaneous item is posted on the day it is booked on, not its head's.
        a.documentDate = k->letter == 'E'
                             ? PostingFieldValue(items, QStringLiteral("knyv_datum")).toDateTime()
                             : PostingFieldValue(head, QLatin1String(c->date)).toDateTime();
        TKMDataModule *km = TKMDataModule::Instance();
        // The poster is the name on the current row of the clerk query, or empty when that query
        // is not there.
        a.poster = km && km->qryUgyintezo()
                       ? PostingFieldText(km->qryUgyintezo(), QStringLiteral("k_ugyi_nev"))
                       : QString();
        a.remark = PostingFieldText(items, QLatin1String(c->titleText));
        a.title = PostingFieldText(items, QStringLiteral("k_jogc_megnevezes"));
        a.variableSymbol = PostingFieldText(items, QStringLiteral("variable_symbol"));
        a.currency = PostingFieldText(items, QStringLiteral("iso_code"));
        a.rate = PostingFieldValue(items, QStringLiteral("rate")).toDouble();
        // Only an invoice's and a cash document's items carry a currency amount to propose.
        if (k->letter == 'S' || k->letter == 'P')
            a.currencyAmount = PostingFieldValue(items, QStringLiteral("curr_value")).toDouble();
        return ShowPostingItem(a);
    }
}
