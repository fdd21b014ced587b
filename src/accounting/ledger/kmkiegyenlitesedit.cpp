/*
 * Settles one ledger item by linking it to items of the opposite side. EditItemSettlement runs the
 * dialog with the item's header, its open remainder and its links; adding a link goes through
 * ChooseSettlingItem, whose second dialog lists the candidates and checks the amount. Links are
 * written and deleted by the database procedures KIEGYEN.FELVESZ and KIEGYEN.TOROL, and after a
 * success ShowHeader and OpenLinks read the state back. The remainder is therefore taken from the
 * database and not computed here. It decides whether a link may be added, while a link's VAT date
 * decides whether it may be removed.
 */
#include "accounting/ledger/kmkiegyenlitesedit.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/reports/repwidgets.h"
#include "accounting/ledger/ledgerparts.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::Decimal;

namespace {

// The right asked for before a link is added or removed; viewing a document does not ask for it
// here.
const char kEditRight[] = "konyvfunc_ugyfel_analitika_edit";

// The posting window on a document, view only.
void showDocument(const QString &kind, const QString &headerId)
{
    TPostingWindowRequest request;
    request.kind = kind.trimmed();
    request.key = headerId.trimmed();
    request.readOnly = true;
    TAccountingServices::ShowPosting(request);
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(110);
    return label;
}

QString joinedHint(std::initializer_list<std::pair<int, const char *>> parts)
{
    // The pairs are a text id and its built-in fallback in UTF-8; the parts are joined by single
    // spaces in the order given.
    QStringList texts;
    for (const auto &[id, text] : parts)
        texts << GetLangText(id, QString::fromUtf8(text));
    return texts.join(u' ');
}

} // namespace

QString KMSettlementAmountText(Decimal value)
{
    // Without a configured format the amount is shown grouped by thousands and without decimals, a
    // negative one with a leading minus. The double serves the display only; the caller's Decimal
    // is not changed.
    const QString format = KMGlobals().amountFormat.isEmpty() ? QStringLiteral(",##0;-,##0") : KMGlobals().amountFormat;
    return FormatNumberText(format, value.ToDouble());
}

// --- the dialog ------------------------------------------------------------------------

TKMKiegyenlitesEditForm::TKMKiegyenlitesEditForm(QWidget *owner, const TSettlementScope &scope,
                                                 const TSettlementItem &item)
    : TZForm(owner), m_scope(scope), m_item(item), m_credit(item.side != QLatin1String("T"))
{
    SetName(QStringLiteral("KMKiegyenlitesEditForm"));
    setWindowTitle(GetLangText(9000378, QStringLiteral("Bizonylat kiegyenlítés")));
    // The links of the item on its own side, each with its counter item, posted and in force.
    const QString own = m_credit ? QStringLiteral("kont_id_kovetel") : QStringLiteral("kont_id_tartozik");
    // For an item of side "T" own is kont_id_tartozik and other is kont_id_kovetel; for any other
    // side m_credit is true and the two are swapped.
    const QString other = m_credit ? QStringLiteral("kont_id_tartozik") : QStringLiteral("kont_id_kovetel");
    // Only links of status 'E' count, and only when the counter item has status 'K' and both
    // ki_javit and kit_javit are null. The amount shown is the link's, not the counter item's: a
    // credit item of 500 linked for 200 shows 200 under K_OSSZEG and nothing under T_OSSZEG.
    // KONT_ID is the counter item's id, which OpenLinks uses to find a row.
    m_links = LedgerQuery(
        {QStringLiteral("select k.kapcsolo_id, frg.kont_id, to_char(frg.dim2_kont_datum, 'yyyy.mm.dd') skontdat, ") +
             KMSettlementKindNameSql(QStringLiteral("frg.bizonylattipus")) +
             QStringLiteral(" sbiztip, frg.bizonylattipus, ") + KMSettlementHeaderIdSql(QStringLiteral("frg")) +
             QStringLiteral(" sbizid, rtrim(frg.kont_bizszam) kont_bizszam, k.afa_datum afa_dat,"),
         QStringLiteral("case when nvl(frg.t_osszeg, 0) <> 0 then k.kapcsolo_osszeg end t_osszeg, case when "
                        "nvl(frg.k_osszeg, 0) <> 0 then k.kapcsolo_osszeg end k_osszeg, ' ' ures"),
         QStringLiteral("from fkv_kiegyenlites k, fkv_forgalom frg where k.%1 = :pkont_id and k.kapcsolo_status = 'E' "
                        "and frg.kont_id = k.%2 and frg.kont_status = 'K' and frg.ki_javit is null and frg.kit_javit "
                        "is null order by frg.dim2_kont_datum, k.kapcsolo_id")
             .arg(own, other)});
    // An item with ki_javit or kit_javit filled yields no row here.
    m_remainderQuery = LedgerQuery(
        {QStringLiteral("select ") + KMSettlementRemainderSql(QStringLiteral("f")) +
         QStringLiteral(" kiegyenlitendo from fkv_forgalom f where f.kont_id = :pkont_id and f.ki_javit is null and "
                        "f.kit_javit is null")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_links.get());

    auto *header = new QWidget(this);
    auto *form = new QFormLayout(header);
    lblDatum = valueLabel(header, "lblDatum");
    lblTipus = valueLabel(header, "lblTipus");
    lblBizszam = valueLabel(header, "lblBizszam");
    lblTartozik = valueLabel(header, "lblTartozik");
    lblKovetel = valueLabel(header, "lblKovetel");
    lblKiegyenlitendo = valueLabel(header, "lblKiegyenlitendo");
    form->addRow(GetLangText(9870003, QStringLiteral("Kont. dátum")), lblDatum);
    form->addRow(GetLangText(9870004, QStringLiteral("Bizonylat típus")), lblTipus);
    form->addRow(GetLangText(9870005, QStringLiteral("Bizonylat szám")), lblBizszam);
    form->addRow(GetLangText(9870006, QStringLiteral("Tartozik")), lblTartozik);
    form->addRow(GetLangText(9870007, QStringLiteral("Követel")), lblKovetel);
    form->addRow(GetLangText(9870008, QStringLiteral("Kiegyenlítendő")), lblKiegyenlitendo);

    grid = new TZcxGrid(this);
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("SKONTDAT"), 9870003, QStringLiteral("Kont. dátum"), false, false, true, 90},
         {QStringLiteral("SBIZTIP"), 9870004, QStringLiteral("Bizonylat típus"), false, false, true, 110},
         {QStringLiteral("KONT_BIZSZAM"), 9870005, QStringLiteral("Bizonylat szám"), false, false, true, 130},
         {QStringLiteral("T_OSSZEG"), 9870006, QStringLiteral("Tartozik"), false, false, true, 100, false, ",##0;-,##0"},
         {QStringLiteral("K_OSSZEG"), 9870007, QStringLiteral("Követel"), false, false, true, 100, false, ",##0;-,##0"},
         {QStringLiteral("URES"), 0, QStringLiteral(" "), false, false, true, 20}},
        m_source.get());
    // The grid would receive the keys first, so the dialog watches it and takes its shortcuts in
    // eventFilter.
    tv->installEventFilter(this);

    btnHozzaadas = NamedButton<TZButton>(this, "btnHozzaadas", 9870009, "&Hozzáadás");
    btnElvetel = NamedButton<TZButton>(this, "btnElvetel", 9870010, "&Elvétel");
    btnBizonylat = NamedButton<TZButton>(this, "btnBizonylat", 9870011, "Bizonylat");
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9750022, "K&ilépés");
    popup = new QMenu(this);
    actAdd = popup->addAction(GetLangText(9870012, QStringLiteral("Bizonylat hozzáadása")));
    actRemove = popup->addAction(GetLangText(9870013, QStringLiteral("Bizonylat elvétele")));
    actView = popup->addAction(GetLangText(9870014, QStringLiteral("Bizonylat megtekintése")));
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in the viewport's coordinates, so it is mapped from the viewport and not
    // from the view.
    connect(tv, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup->popup(tv->viewport()->mapToGlobal(at)); });
    lblHint = new QLabel(joinedHint({{9200484, "Bizonylat hozzáadása <INS>"},
                                     {9002827, "Bizonylat elvétele <DEL>"},
                                     {9002828, "Bizonylat megtekintése <CTRL+B>"},
                                     {9200047, "Kilépés <ESC>"}}),
                         this);
    lblHint->setObjectName(QStringLiteral("lblHint"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHozzaadas);
    buttons->addWidget(btnElvetel);
    buttons->addWidget(btnBizonylat);
    buttons->addStretch(1);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);

    // Turns a method into a slot that runs inside RepGuarded, so a button and its menu action
    // share one path.
    auto guarded = [this](void (TKMKiegyenlitesEditForm::*f)()) {
        return [this, f] { RepGuarded(this, [this, f] { (this->*f)(); }); };
    };
    connect(btnHozzaadas, &QAbstractButton::clicked, this, guarded(&TKMKiegyenlitesEditForm::AddSettlement));
    connect(actAdd, &QAction::triggered, this, guarded(&TKMKiegyenlitesEditForm::AddSettlement));
    connect(btnElvetel, &QAbstractButton::clicked, this, guarded(&TKMKiegyenlitesEditForm::RemoveSettlement));
    connect(actRemove, &QAction::triggered, this, guarded(&TKMKiegyenlitesEditForm::RemoveSettlement));
    connect(btnBizonylat, &QAbstractButton::clicked, this, guarded(&TKMKiegyenlitesEditForm::ShowLinkDocument));
    connect(actView, &QAction::triggered, this, guarded(&TKMKiegyenlitesEditForm::ShowLinkDocument));
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::reject);
    // Whether a link can be removed depends on the row, so the buttons are set again whenever the
    // focus moves.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    resize(680, 460);
    // These two write to the labels, buttons and actions created above and so have to come last.
    ShowHeader();
    OpenLinks();
}

TKMKiegyenlitesEditForm::~TKMKiegyenlitesEditForm()
{
    // The view lets go of the source before the members are destroyed, as the child grid outlives
    // them.
    tv->SetDataSource(nullptr);
    m_links->Close();
}

void TKMKiegyenlitesEditForm::ShowHeader()
{
    lblDatum->setText(m_item.dateText);
    lblTipus->setText(m_item.kind);
    lblBizszam->setText(m_item.number);
    lblTartozik->setText(KMSettlementAmountText(m_item.debit));
    lblKovetel->setText(KMSettlementAmountText(m_item.credit));
    // The remainder is queried on each call, so a link just added or removed is reflected. The
    // debit and credit labels come from m_item and stay the same for the dialog's life.
    m_remainderQuery->Close();
    LedgerSetParam(*m_remainderQuery, "pkont_id", m_item.id);
    m_remainderQuery->Open();
    m_remainder = LedgerFieldDecimal(m_remainderQuery.get(), "KIEGYENLITENDO");
    m_remainderQuery->Close();
    lblKiegyenlitendo->setText(KMSettlementAmountText(m_remainder));
    // Any remainder other than zero counts as open, a negative one included. The Insert key does
    // not pass through the button or the action, which is why AddSettlement tests the remainder
    // again.
    const bool open = m_remainder != Decimal();
    btnHozzaadas->setEnabled(open);
    actAdd->setEnabled(open);
    setWindowTitle(GetLangText(9200226, QStringLiteral("Bizonylat kiegyenlítés -")) + u' ' +
                   m_scope.account.FKV_SZAMLASZAM + QStringLiteral(" - ") + m_scope.customer.valueName +
                   QStringLiteral(" - ") + m_item.kind + u' ' + m_item.number);
}

void TKMKiegyenlitesEditForm::OpenLinks(qint64 counterItem)
{
    m_links->Close();
    LedgerSetParam(*m_links, "pkont_id", m_item.id);
    m_links->Open();
    // After an addition the focus goes to the new link, found by its counter item; zero means no
    // particular row is wanted.
    if (counterItem != 0)
        m_links->Locate(QStringLiteral("KONT_ID"), counterItem, {});
    UpdateButtons();
}

int TKMKiegyenlitesEditForm::LinkCount() const
{
    // A closed query counts as no links, so the callers need not test Active themselves.
    return m_links->Active() ? m_links->RecordCount() : 0;
}

QString TKMKiegyenlitesEditForm::linkField(const char *name) const
{
    // Gives an empty text when there is no row, so a blank field and a missing row look alike;
    // callers that must tell them apart test LinkCount first.
    return LinkCount() > 0 ? RepFieldText(m_links.get(), name).trimmed() : QString();
}

void TKMKiegyenlitesEditForm::UpdateButtons()
{
    const bool any = LinkCount() > 0;
    // Viewing needs only a row, removal also an empty VAT date. The menu actions are kept in step
    // with the buttons.
    const bool removable = any && linkField("AFA_DAT").isEmpty();
    btnElvetel->setEnabled(removable);
    actRemove->setEnabled(removable);
    btnBizonylat->setEnabled(any);
    actView->setEnabled(any);
}

void TKMKiegyenlitesEditForm::AddSettlement()
{
    // The remainder is tested before the right, so with nothing left to settle the right is not
    // even asked for.
    if (m_remainder == Decimal() || !HasRight(QString::fromLatin1(kEditRight), true))
        return;
    qint64 counter = 0;
    Decimal amount;
    const QString candidateSide = m_credit ? QStringLiteral("T") : QStringLiteral("K");
    // The candidates carry positive remainders, so the sign is dropped before comparing: an item
    // with -300 open looks for 300.
    const Decimal remainder = m_remainder < Decimal() ? -m_remainder : m_remainder;
    if (!ChooseSettlingItem(this, m_scope, candidateSide, remainder, counter, amount))
        return;
    // The procedure has fixed parameters for the debit and the credit item, so the two ids are
    // sorted by the side of m_item and not passed as item and counter item.
    const TSettlementPair pair = KMSettlementPair(m_item.side, m_item.id, counter);
    const QVariantMap out = RunRegisterProc(QStringLiteral("KIEGYEN.FELVESZ"),
                                            {{QStringLiteral("PKONTIDTARTOZIK"), pair.debitItem},
                                             {QStringLiteral("PKONTIDKOVETEL"), pair.creditItem},
                                             {QStringLiteral("PKAPCSOLOOSSZEG"), amount.ToDouble()}},
                                            {QStringLiteral("RESULT")});
    // FELVESZ reports failure with zero, and a result that is absent also converts to zero. TOROL
    // uses the opposite sense, so the two tests must not be made alike.
    if (out.value(QStringLiteral("RESULT")).toLongLong() == 0) {
        AppMessageDlgByID(9002094, mtError, mbOK, QStringLiteral("A művelet nem sikerült!"));
        return;
    }
    // Set only after the procedure has succeeded and never reset, since the caller has to know
    // that something was written.
    m_changed = true;
    ShowHeader();
    OpenLinks(counter);
}

void TKMKiegyenlitesEditForm::RemoveSettlement()
{
    // A link with a VAT date stays without a word.
    if (LinkCount() == 0 || !linkField("AFA_DAT").isEmpty())
        return;
    if (!HasRight(QString::fromLatin1(kEditRight), true))
        return;
    // The link is deleted by its own id and not by the two items it joins.
    const QVariantMap out =
        RunRegisterProc(QStringLiteral("KIEGYEN.TOROL"),
                        {{QStringLiteral("PKAPCSOLOID"), linkField("KAPCSOLO_ID").toLongLong()}},
                        {QStringLiteral("RESULT")});
    // Here a value other than zero is the failure, unlike in AddSettlement.
    if (out.value(QStringLiteral("RESULT")).toLongLong() != 0) {
        AppMessageDlgByID(9002094, mtError, mbOK, QStringLiteral("A művelet nem sikerült!"));
        return;
    }
    m_changed = true;
    // The remainder may be open again after the removal, so the header is refreshed to enable
    // adding.
    ShowHeader();
    OpenLinks();
}

void TKMKiegyenlitesEditForm::ShowLinkDocument()
{
    if (LinkCount() == 0)
        return;
    // A counter item without a document type has nothing the posting window could open, so the
    // user is told instead.
    if (linkField("BIZONYLATTIPUS").isEmpty()) {
        AppMessageDlgByID(9001187, mtWarning, mbOK, QStringLiteral("Nincs megtekinthető bizonylat!"));
        return;
    }
    showDocument(linkField("BIZONYLATTIPUS"), linkField("SBIZID"));
}

bool TKMKiegyenlitesEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the links views the counter item's document; the other keys are the dialog's.
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RepGuarded(this, [this] { ShowLinkDocument(); });
            return true;
        }
        // Shortcuts are tried here because the grid could consume them before the dialog sees
        // them. A key handled here is swallowed and does not reach keyPressEvent, so its action
        // runs once.
        if (runKey(key))
            return true;
    }
    return TZForm::eventFilter(watched, event);
}

bool TKMKiegyenlitesEditForm::runKey(const QKeyEvent *key)
{
    void (TKMKiegyenlitesEditForm::*action)() = nullptr;
    // The modifiers must match exactly, so Shift+Insert or Ctrl+Delete is left to the normal
    // handling.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
        action = &TKMKiegyenlitesEditForm::AddSettlement;
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
        action = &TKMKiegyenlitesEditForm::RemoveSettlement;
    else if (key->key() == Qt::Key_B && key->modifiers() == Qt::ControlModifier)
        action = &TKMKiegyenlitesEditForm::ShowLinkDocument;
    if (!action)
        return false;
    // The key counts as handled even when the action declines, for example Insert with a zero
    // remainder.
    RepGuarded(this, [this, action] { (this->*action)(); });
    return true;
}

void TKMKiegyenlitesEditForm::keyPressEvent(QKeyEvent *event)
{
    // Covers the keys pressed while the focus is outside the grid.
    if (!runKey(event))
        TZForm::keyPressEvent(event);
}

bool EditItemSettlement(QWidget *owner, const TSettlementScope &scope, const TSettlementItem &item)
{
    TKMKiegyenlitesEditForm form(owner, scope, item);
    // The result of exec is not used, because the links are written while the dialog is open and
    // closing it undoes nothing. Adding a link and removing it again still returns true.
    form.exec();
    return form.Changed();
}

// --- the candidate list ----------------------------------------------------------------

TKMKiegyenlitesListForm::TKMKiegyenlitesListForm(QWidget *owner, const TSettlementScope &scope,
                                                 const QString &candidateSide, Decimal itemRemainder)
    : TZForm(owner), m_scope(scope), m_side(candidateSide), m_itemRemainder(itemRemainder)
{
    SetName(QStringLiteral("KMKiegyenlitesListForm"));
    setWindowTitle(GetLangText(9000413, QStringLiteral("Választható kiegyenlítő bizonylatok")));
    // The statement is only prepared here; OpenCandidates binds the parameters and opens it. It is
    // built from m_scope, which the initializer list has already set.
    m_query = LedgerQuery({candidateSql(false)});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("URES1"), 0, QStringLiteral(" "), false, false, true, 16},
         {QStringLiteral("SKONTDAT"), 9870003, QStringLiteral("Kont. dátum"), false, false, true, 90},
         {QStringLiteral("SBIZTIP"), 9870004, QStringLiteral("Bizonylat típus"), false, false, true, 110},
         {QStringLiteral("KONT_BIZSZAM"), 9870005, QStringLiteral("Bizonylat szám"), false, false, true, 130},
         {QStringLiteral("T_OSSZEG"), 9870006, QStringLiteral("Tartozik"), false, false, true, 100, false, ",##0;-,##0"},
         {QStringLiteral("K_OSSZEG"), 9870007, QStringLiteral("Követel"), false, false, true, 100, false, ",##0;-,##0"},
         {QStringLiteral("URES2"), 0, QStringLiteral(" "), false, false, true, 16}},
        m_source.get());
    tv->installEventFilter(this);
    edtOsszeg = new TZEdit(this);
    edtOsszeg->setObjectName(QStringLiteral("edtOsszeg"));
    edtOsszeg->installEventFilter(this);
    btnKereses = NamedButton<TZButton>(this, "btnKereses", 9870015, "&Keresés");
    btnBizonylat = NamedButton<TZButton>(this, "btnBizonylat", 9870011, "Bizonylat");
    btnRendben = NamedButton<TZButton>(this, "btnRendben", -102, "&Rendben");
    btnRendben->setDefault(true);
    btnMegsem = NamedButton<TZButton>(this, "btnMegsem", 9660029, "Mégsem");
    lblHint = new QLabel(joinedHint({{9200049, "Keresés <CTRL+K>"},
                                     {9002828, "Bizonylat megtekintése <CTRL+B>"},
                                     {9200486, "Rendben <ENTER>"},
                                     {9200047, "Kilépés <ESC>"}}),
                         this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    auto *amount = new QHBoxLayout;
    amount->addWidget(new QLabel(GetLangText(9870016, QStringLiteral("Összeg")), this));
    amount->addWidget(edtOsszeg);
    amount->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnKereses);
    buttons->addWidget(btnBizonylat);
    buttons->addStretch(1);
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(amount);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);
    // The button goes through the amount check and not straight to accept, so an accepted dialog
    // has a valid m_amount.
    connect(btnRendben, &QAbstractButton::clicked, this, [this] { AcceptAmount(); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnKereses, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { SearchByDocumentNumber(); }); });
    // Moving to another candidate proposes a new amount and overwrites what was typed for the
    // previous one.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { Prefill(); });
    // A double click does not accept; it leads to the amount, which still has to be confirmed.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { edtOsszeg->setFocus(); });
    resize(680, 460);
}

TKMKiegyenlitesListForm::~TKMKiegyenlitesListForm()
{
    // Same order as in the settlement dialog: detach the view, then close the query.
    tv->SetDataSource(nullptr);
    m_query->Close();
}

QString TKMKiegyenlitesListForm::candidateSql(bool search) const
{
    QString value;
    // Only the condition's text is used here; OpenCandidates is the one that tests whether the
    // dimension can give one.
    KMSettlementValueCondition(m_scope.dim, QStringLiteral("frg"), value);
    const QString rest = KMSettlementRemainderSql(QStringLiteral("frg"));
    // The remainder is computed in the inner select so that the outer one can filter and sort by
    // its name. A credit candidate with 300 open gives OSSZEG 300, T_OSSZEG 0 and K_OSSZEG 300.
    // Candidates with nothing open drop out. The newest date comes first; within a date the list
    // sorts by the highest id, the search by the largest remainder.
    return QStringLiteral("select * from (select frg.kont_id, frg.dim2_kont_datum, to_char(frg.dim2_kont_datum, "
                          "'yyyy.mm.dd') skontdat, ") +
           KMSettlementKindNameSql(QStringLiteral("frg.bizonylattipus")) +
           QStringLiteral(" sbiztip, rtrim(frg.kont_bizszam) kont_bizszam, ") + rest +
           QStringLiteral(" osszeg, case when frg.kont_t_k = 'T' then ") + rest +
           QStringLiteral(" else 0 end t_osszeg, case when frg.kont_t_k = 'K' then ") + rest +
           QStringLiteral(" else 0 end k_osszeg, ' ' ures1, ' ' ures2 from fkv_forgalom frg where frg.fkv_id = "
                          ":pfkv_id") +
           value +
           QStringLiteral(" and frg.kont_t_k = :pside and frg.kont_status = 'K' and frg.ki_javit is null and "
                          "frg.kit_javit is null") +
           (search ? QStringLiteral(" and upper(rtrim(frg.kont_bizszam)) like :pminta") : QString()) +
           QStringLiteral(") where osszeg > 0 order by dim2_kont_datum desc") +
           (search ? QStringLiteral(", osszeg desc") : QStringLiteral(", kont_id desc"));
}

void TKMKiegyenlitesListForm::bindScope(TZRpcClientDBQuery &query) const
{
    // Serves both the list and the search, which share these placeholders; pminta exists only in
    // the search and is bound there.
    LedgerSetParam(query, "pfkv_id", m_scope.account.FKV_ID);
    LedgerSetParam(query, "pside", m_side);
    const QVariant value = KMSettlementValueBind(m_scope.dim, m_scope.customer.valueId);
    // The value is bound only when the dimension yields one.
    if (!value.isNull())
        LedgerSetParam(query, "pvalue", value);
}

bool TKMKiegyenlitesListForm::OpenCandidates()
{
    QString check;
    // The condition's text is discarded; the call only finds out whether the dimension can be
    // filtered at all before the query is opened.
    if (!KMSettlementValueCondition(m_scope.dim, QStringLiteral("frg"), check))
        return false;
    m_query->Close();
    bindScope(*m_query);
    LedgerOpenWaiting(*m_query);
    if (m_query->IsEmpty())
        return false;
    // The first candidate that covers the remainder exactly.
    const int rows = tv->RowCount();
    // The wanted side fills one of the two columns and the other is zero in all rows, so a
    // remainder other than zero can match in one column only. With 300 to settle and candidates of
    // 500, 300 and 300, the second row gets the focus.
    for (const char *column : {"T_OSSZEG", "K_OSSZEG"}) {
        const TField *f = m_query->FindField(QString::fromLatin1(column));
        for (int row = 0; f && row < rows; ++row) {
            const int at = tv->RowPosition(row);
            if (at >= 0 && Decimal::FromVariant(m_query->ValueAt(at, f)) == m_itemRemainder) {
                tv->SetFocusedRowIndex(row);
                // Called directly, so the amount is filled even if the focus does not move and no
                // signal arrives.
                Prefill();
                return true;
            }
        }
    }
    // Without an exact match the first row is proposed, which is the candidate with the newest
    // date.
    tv->SetFocusedRowIndex(0);
    Prefill();
    return true;
}

qint64 TKMKiegyenlitesListForm::FocusedItem() const
{
    // Zero stands for no row; Prefill and AcceptAmount rely on it.
    return m_query->Active() && !m_query->IsEmpty() ? RepFieldText(m_query.get(), "KONT_ID").toLongLong() : 0;
}

Decimal TKMKiegyenlitesListForm::FocusedRemainder() const
{
    // OSSZEG holds the open amount whichever side the candidates are on, so no column has to be
    // chosen.
    return m_query->Active() && !m_query->IsEmpty() ? LedgerFieldDecimal(m_query.get(), "OSSZEG") : Decimal();
}

void TKMKiegyenlitesListForm::Prefill()
{
    if (FocusedItem() == 0)
        return;
    const int decimals = KMGlobals().ledgerDecimals;
    // The proposal is made from the candidate's and the item's remainders and written with the
    // ledger's number of decimals. AcceptAmount reads the text back, so the user may change it.
    edtOsszeg->setText(
        qiro::FixedNumberText(KMProposedSettlementAmount(FocusedRemainder(), m_itemRemainder).ToDouble(), decimals));
}

void TKMKiegyenlitesListForm::AcceptAmount()
{
    if (FocusedItem() == 0)
        return;
    Decimal amount;
    // The check returns zero and fills amount, or returns the id of the message to show. With 200
    // open on the candidate, a typed 250 is a case for 9001196; the default branch speaks of the
    // item's own remainder.
    const int message = KMCheckSettlementAmount(edtOsszeg->text(), FocusedRemainder(), m_itemRemainder, amount);
    switch (message) {
    case 0:
        // Stored before accept, as ChooseSettlingItem reads it once exec has returned.
        m_amount = amount;
        accept();
        return;
    case 9001194:
        AppMessageDlgByID(message, mtError, mbOK, QStringLiteral("Az összeg nem szám!"));
        edtOsszeg->setFocus();
        return;
    case 9001195:
        AppMessageDlgByID(message, mtError, mbOK, QStringLiteral("Az összegnek nullánál nagyobbnak kell lennie!"));
        break;
    case 9001196:
        AppMessageDlgByID(message, mtError, mbOK,
                          QStringLiteral("Az összeg nagyobb a kiegyenlítő bizonylat nyitott összegénél!"));
        break;
    default:
        AppMessageDlgByID(message, mtError, mbOK,
                          QStringLiteral("Az összeg nagyobb a bizonylat kiegyenlítendő összegénél!"));
        break;
    }
    // The dialog stays open after a refusal, with the focus back on the amount for correction.
    edtOsszeg->setFocus();
}

void TKMKiegyenlitesListForm::focusItem(qint64 item)
{
    const TField *f = m_query->Active() ? m_query->FindField(QStringLiteral("KONT_ID")) : nullptr;
    // If the item is not among the loaded rows, the focus stays where it was; this can happen when
    // the data changed after the list was opened.
    for (int row = 0; f && row < tv->RowCount(); ++row) {
        const int at = tv->RowPosition(row);
        if (at >= 0 && m_query->ValueAt(at, f).toLongLong() == item) {
            tv->SetFocusedRowIndex(row);
            return;
        }
    }
}

void TKMKiegyenlitesListForm::SearchByDocumentNumber()
{
    QString text;
    const bool ok = KMInputText(GetLangText(9200237, QStringLiteral("Keresendő bizonylatszám")), 0, true, text);
    if (!ok || text.trimmed().isEmpty()) {
        // Returning to the grid raises FocusIn, which makes eventFilter propose the amount anew.
        tv->setFocus();
        return;
    }
    // A separate query is used so that the list stays open and keeps its rows; the search only
    // finds the row to focus.
    auto search = LedgerQuery({candidateSql(true)});
    bindScope(*search);
    // The number is matched by its beginning and in upper case on both sides: "ab12" becomes
    // "AB12%" and finds "AB1234". The first hit has the newest date and, within it, the largest
    // remainder.
    LedgerSetParam(*search, "pminta", text.trimmed().toUpper() + u'%');
    search->Open();
    if (search->IsEmpty())
        AppMessageDlgByID(9001198, mtWarning, mbOK, QStringLiteral("Nincs ilyen bizonylat!"));
    else
        focusItem(RepFieldText(search.get(), "KONT_ID").toLongLong());
    search->Close();
    tv->setFocus();
}

bool TKMKiegyenlitesListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The grid and the amount edit share this filter, so the search works from either.
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) {
            RepGuarded(this, [this] { SearchByDocumentNumber(); });
            return true;
        }
        // The list's Ctrl+B views nothing.
        if (key->key() == Qt::Key_B && key->modifiers() == Qt::ControlModifier)
            return true;
        // Enter takes two steps: in the grid it leads to the amount, in the amount it accepts.
        // Both are swallowed here, so the default button does not act on the same key and skip the
        // first step.
        if (watched == tv && enter) {
            edtOsszeg->setFocus();
            edtOsszeg->selectAll();
            return true;
        }
        if (watched == edtOsszeg && enter) {
            AcceptAmount();
            return true;
        }
    }
    // Coming back to the grid renews the proposal and discards a typed amount; the event itself is
    // passed on.
    if (watched == tv && event->type() == QEvent::FocusIn)
        Prefill();
    return TZForm::eventFilter(watched, event);
}

bool ChooseSettlingItem(QWidget *owner, const TSettlementScope &scope, const QString &candidateSide,
                        Decimal itemRemainder, qint64 &counterItem, Decimal &amount)
{
    // The outputs are cleared first, so after a false return the caller holds zeros and no earlier
    // choice.
    counterItem = 0;
    amount = Decimal();
    TKMKiegyenlitesListForm list(owner, scope, candidateSide, itemRemainder);
    // False means either that the dimension gives no condition or that no candidate has an open
    // amount; the message is the same for both.
    if (!list.OpenCandidates()) {
        AppMessageDlgByID(9001193, mtWarning, mbOK, QStringLiteral("Nincs választható kiegyenlítő bizonylat!"));
        return false;
    }
    if (list.exec() != QDialog::Accepted)
        return false;
    // The list still exists and its query is open here, so the focused row is the one whose amount
    // was checked.
    counterItem = list.FocusedItem();
    amount = list.Amount();
    return true;
}
