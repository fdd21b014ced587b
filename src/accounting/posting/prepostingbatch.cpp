/*
 * Takes staged documents over from the tmp_ tables through one server procedure per document kind
 * and, in automatic mode, books them from the tray. A run counts first, then processes the ticked
 * kinds one document at a time, then counts again and reports; between documents it handles window
 * events, so a stop or close request takes effect there. The single-document finder looks up a
 * tray document by number, site and year. Both windows, and the lookup of document numbers, take
 * their table and column names from the same constant list of kinds.
 */
#include "accounting/posting/prepostingbatch.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The batch window that ShowPrePostingBatch brings forward again instead of opening a second one.
// QPointer turns null by itself when the window is destroyed, for instance together with its
// owner.
QPointer<TFrmFkvBedolg> g_batch;

// The values index the second dimension of counterLabels. showCounters fills the labels by plain
// number from 0 to 3, so its array must list the counters in this same order.
enum Counter
{
    Total,
    Remaining,
    Incomplete,
    Again
};

// Year, month and day in this order make a text comparison sort like the dates themselves, which
// the date limits in filters rely on.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

// Returns the number a user knows the document by, for the reports. The letter is matched without
// regard to case or surrounding blanks.
QString TrayDocumentNumber(const QString &letter, const QString &id)
{
    for (const TStagedKind &k : TFrmFkvBedolg::Kinds()) {
        if (letter.trimmed().toUpper() != QLatin1String(k.letter))
            continue;
        // The staged head is asked first and the tray head only when that gives null. With max a
        // subselect gives null instead of no row for an unknown id, so nvl can move on to the
        // second one.
        const QString number =
            RegisterQueryRow(QStringLiteral("select nvl((select max(%1) from tmp_%3 where %2 = :pid), (select max(%1) "
                                            "from %3 where %2 = :pid)) num from dual")
                                 .arg(QLatin1String(k.numberColumn), QLatin1String(k.idColumn), QLatin1String(k.table)),
                             {{QStringLiteral("pid"), id}})
                .value(QStringLiteral("NUM"))
                .toString()
                .trimmed();
        // A document without a number, or one found in neither table, is reported by its id, so a
        // report line is never left without a name.
        return number.isEmpty() ? id : number;
    }
    // Reached only for a letter that is not among the five kinds.
    return id;
}

// Books one document through the server procedure and adds its number to exactly one of the two
// lists. A database error thrown by the procedure call leaves both lists unchanged and passes to
// the caller; book turns it into a refusal line.
void BookTrayDocument(const QString &letter, const QString &id, bool sideCheck, bool vatTypes, QStringList &booked,
                      QStringList &refused)
{
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pbiztipus"), letter},
        {QStringLiteral("pbizid"), id},
        {QStringLiteral("pfoly_chk_enabled"), sideCheck ? QStringLiteral("Y") : QStringLiteral("N")}};
    // The parameter is left out altogether when VAT types are not asked for; no "N" is sent in its
    // place.
    if (vatTypes)
        params << qMakePair(QStringLiteral("pafatip_szamol"), QVariant(QStringLiteral("Y")));
    const int out = RunRegisterProc(QStringLiteral("tmp_CHK_AND_KONTIR"), params, {QStringLiteral("pOUT")})
                        .value(QStringLiteral("pOUT"))
                        .toInt();
    // Result 0 means booked. Every other value is a refusal code, which BookingResultText turns
    // into the reason shown after the number.
    if (out == 0)
        booked << TrayDocumentNumber(letter, id);
    else
        refused << TrayDocumentNumber(letter, id) + QStringLiteral(": ") + BookingResultText(out, QString()).trimmed();
}

// Builds the booking part of a report: the booked numbers share one comma separated line, while
// each refusal has a line of its own because it carries a reason. The booked count is shown even
// when it is 0; the refused and failure parts appear only when there is something in them.
QString AutomaticPostingReport(const QStringList &booked, const QStringList &refused, const QString &failure)
{
    QStringList lines;
    lines << GetLangText(9601134, QStringLiteral("Könyvelt bizonylatok: %1")).arg(booked.size());
    if (!booked.isEmpty())
        lines << QStringLiteral("  ") + booked.join(QStringLiteral(", "));
    if (!refused.isEmpty()) {
        lines << GetLangText(9601135, QStringLiteral("Nem könyvelt bizonylatok: %1")).arg(refused.size());
        for (const QString &r : refused)
            lines << QStringLiteral("  ") + r;
    }
    if (!failure.isEmpty())
        lines << GetLangText(9601136, QStringLiteral("A könyvelés leállt: %1")).arg(failure);
    return lines.join(u'\n');
}

// The order is part of the contract. Other methods test the positions directly (0 invoices, 2
// bank, 4 miscellaneous), screenOrder and the counters use them, and the finder's combo box items
// follow them. Table names are given without the tmp_ prefix, which is put in front wherever the
// staged copy is meant. A new kind also means changing the fixed 5 in the loops and array types.
const std::array<TStagedKind, 5> &TFrmFkvBedolg::Kinds()
{
    static const std::array<TStagedKind, 5> kinds = {{
        {"S", 9601101, "S&zámlák", "talca_szamla_fej", "t_szlafej_id", "t_szlafej_teljdat", "tmp_SZAMLA_KONTIROZO",
         "pt_szlafej_id", "t_szlafej_bizszama", "t_szlafej_telephely", 9000355, "Számlák"},
        {"P", 9601102, "&Pénztár", "talca_penztar_fej", "t_ptarfej_id", "t_ptarfej_datum", "tmp_PENZTAR_KONTIROZO",
         "pt_ptarfej_id", "t_ptarfej_bizszama", "t_ptarfej_telephely", 9000356, "Pénztár"},
        {"B", 9601103, "&Bank", "talca_bank_fej", "t_bankfej_id", "t_bankfej_datum", "tmp_BANK_KONTIROZO",
         "pt_bankfej_id", "t_bankfej_bizszama", "t_bankfej_telephely", 9000357, "Bank"},
        {"L", 9601104, "Be&lsőbizonylatok", "talca_belsobiz_fej", "t_befej_id", "t_befej_teljdat",
         "tmp_BELSOBIZ_KONTIROZO", "pt_befej_id", "t_befej_bizszama", "t_befej_telephely", 9000358,
         "Belső bizonylatok"},
        {"E", 9601105, "&Vegyes feladás", "talca_egyeb_fej", "t_egyebfej_id", "t_egyebfej_datum",
         "tmp_EGYEB_KONTIROZO", "pt_egyebfej_id", "t_egyebfej_bizszama", "t_egyebfej_telephely", 9000641,
         "Vegyes tételek"},
    }};
    return kinds;
}

// Builds the window in code, connects the signals and ends with a first count. That count must
// stay last, because it reads the prefix, date and mode controls and writes to the boxes and
// labels.
TFrmFkvBedolg::TFrmFkvBedolg(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("FrmFkvBedolg"));
    setWindowTitle(GetLangText(9601106, QStringLiteral("Bizonylatok előkontirozása")));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto *blocks = new QGridLayout;
    // The blocks from top to bottom: invoices, internal vouchers, cash, bank, miscellaneous.
    const int screenOrder[] = {0, 3, 1, 2, 4};
    for (int row = 0; row < 5; ++row) {
        // The screen row and the kind index differ: row 1 shows kind 3, the internal vouchers.
        // Boxes, labels and counters are stored by kind index, and only the grid position uses the
        // row.
        const int k = screenOrder[row];
        const TStagedKind &kind = Kinds().at(k);
        boxes[k] = new QCheckBox(GetLangText(kind.textId, QString::fromUtf8(kind.caption)), this);
        boxes[k]->setObjectName(QStringLiteral("Chb") + QLatin1String(kind.letter));
        // The loop variable is a reference to the pointer, so the assignment stores the new label
        // in the member array.
        for (QLabel *&l : counterLabels[k]) {
            l = new QLabel(QStringLiteral("0"), this);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(40);
        }
        // Each kind takes three grid rows. Bank is kind 2 on screen row 3, so its block starts at
        // grid row 9 and ends at 11.
        const int base = row * 3;
        blocks->addWidget(boxes[k], base, 0);
        blocks->addWidget(counterLabels[k][Total], base, 1);
        blocks->addWidget(new QLabel(GetLangText(9601107, QStringLiteral("sorból")), this), base, 2);
        blocks->addWidget(counterLabels[k][Remaining], base, 3);
        blocks->addWidget(new QLabel(GetLangText(9601108, QStringLiteral("sor  maradt könyveletlen")), this), base, 4);
        blocks->addWidget(counterLabels[k][Incomplete], base + 1, 3);
        blocks->addWidget(new QLabel(GetLangText(9601109, QStringLiteral("Db. hiányos, nem bedolgozott")), this),
                          base + 1, 4);
        blocks->addWidget(counterLabels[k][Again], base + 2, 3);
        blocks->addWidget(new QLabel(GetLangText(9601110, QStringLiteral("Db, Újra érkezett")), this), base + 2, 4);
        if (k == 0) {
            Prefixedit = new TZEdit(this);
            Prefixedit->setObjectName(QStringLiteral("Prefixedit"));
            auto *prefixRow = new QHBoxLayout;
            prefixRow->addWidget(LedgerCaption(
                this, GetLangText(9601111, QStringLiteral("Könyvelendő számla prefix:")), Prefixedit));
            prefixRow->addWidget(Prefixedit);
            // The prefix edit fills the free cells under the invoice box, beside the incomplete
            // and again rows, hence the span of two rows.
            blocks->addLayout(prefixRow, base + 1, 0, 2, 1);
        }
    }
    ChBDate = new QCheckBox(GetLangText(9601112, QStringLiteral("Dátum szűrés:")), this);
    ChBDate->setObjectName(QStringLiteral("ChBDate"));
    DateEdit1 = new TZDateEdit(this);
    DateEdit2 = new TZDateEdit(this);
    DateEdit1->setEnabled(false);
    DateEdit2->setEnabled(false);
    auto *dates = new QHBoxLayout;
    dates->addWidget(ChBDate);
    dates->addWidget(DateEdit1);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(DateEdit2);
    dates->addStretch(1);
    ZGrpKontir = new QGroupBox(this);
    rbPrePosting = new QRadioButton(GetLangText(9601113, QStringLiteral("&Előkontírozás")), ZGrpKontir);
    rbAutomatic = new QRadioButton(GetLangText(9601114, QStringLiteral("&Automata könyvelés")), ZGrpKontir);
    // Set before the toggled signal is connected below, so it starts no count while the window is
    // still being built.
    rbPrePosting->setChecked(true);
    auto *modes = new QHBoxLayout(ZGrpKontir);
    modes->addWidget(rbPrePosting);
    modes->addWidget(rbAutomatic);
    progress = new QProgressBar(this);
    progress->setValue(0);
    BtnStart = NamedButton<TZButton>(this, "BtnStart", 9601115, "&Start");
    BtnStart->setDefault(true);
    BtnMegsem = NamedButton<TZButton>(this, "BtnMegsem", 9601116, "Le&állítás");
    Button1 = NamedButton<TZButton>(this, "Button1", 9601117, "&Kilépés");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnStart);
    buttons->addWidget(BtnMegsem);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(blocks);
    layout->addLayout(dates);
    layout->addWidget(ZGrpKontir);
    layout->addWidget(progress);
    layout->addLayout(buttons);

    // One full count sends 15 queries, three for each of the five kinds, and 20 in automatic mode.
    // It therefore hangs on editingFinished and not on every keystroke.
    auto recount = [this] { RepGuarded(this, [this] { Count(true); }); };
    connect(Prefixedit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText moves the cursor to the end, so the position is saved and put back; otherwise
        // typing in the middle of the prefix would jump. setText does not emit textEdited, so the
        // handler does not call itself.
        const int at = Prefixedit->cursorPosition();
        Prefixedit->setText(text.toUpper());
        Prefixedit->setCursorPosition(at);
    });
    connect(Prefixedit, &QLineEdit::editingFinished, this, recount);
    connect(DateEdit1, &QLineEdit::editingFinished, this, recount);
    connect(DateEdit2, &QLineEdit::editingFinished, this, recount);
    connect(ChBDate, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ChBDateClick(); }); });
    // The signal comes in both directions, so leaving the automatic mode takes the waiting
    // documents out of the counters again. During a run nothing is recounted here, because that
    // would overwrite the totals taken at its start.
    connect(rbAutomatic, &QAbstractButton::toggled, this, [this, recount](bool on) {
        ZGrpKontir->setStyleSheet(on ? QStringLiteral("QRadioButton { color: red; }") : QString());
        // The automatic mode counts as well what waits for booking in the tray.
        if (!m_running)
            recount();
    });
    connect(BtnStart, &QAbstractButton::clicked, this, [this] { BtnStartClick(); });
    connect(BtnMegsem, &QAbstractButton::clicked, this, [this] { BtnMegsemClick(); });
    connect(Button1, &QAbstractButton::clicked, this, &QWidget::close);
    resize(720, 560);
    recount();
}

// Reads the radio button at each call and not a value kept from the start of a run, so switching
// the mode during a run applies from the next document on.
bool TFrmFkvBedolg::AutomaticMode() const
{
    return rbAutomatic->isChecked();
}

// Builds the condition shared by the counts, the run and the incomplete list, so all of them speak
// of the same documents. It starts with "where" and always holds one condition, so callers can
// append further ones with "and"; they must name the head table h. The values typed by the user go
// into params, which the caller has to pass on with the SQL.
QString TFrmFkvBedolg::filters(int kind, QList<QPair<QString, QVariant>> &params) const
{
    const TStagedKind &k = Kinds().at(kind);
    QString where = QStringLiteral(" where rtrim(h.t_biz_all_azonosito) in ('N', 'T', 'H')");
    const QString prefix = Prefixedit->text().trimmed().toUpper();
    // The prefix applies to invoices only and compares the filing number, not the document number.
    // For "ab" the bound values are the length 2 and the text "AB".
    if (kind == 0 && !prefix.isEmpty()) {
        where += QStringLiteral(" and upper(substr(h.t_szlafej_iktatszam, 1, :plen)) = :pprefix");
        params << qMakePair(QStringLiteral("plen"), QVariant(int(prefix.size())))
               << qMakePair(QStringLiteral("pprefix"), QVariant(prefix));
    }
    // Both limits are inclusive and compare the first ten characters of the column as text. An
    // edit without a valid date leaves its side open.
    if (ChBDate->isChecked()) {
        const QString column = QStringLiteral("substr(h.") + QLatin1String(k.dateColumn) + QStringLiteral(", 1, 10)");
        if (const QDate from = DeskDay(DateEdit1); from.isValid()) {
            where += QStringLiteral(" and ") + column + QStringLiteral(" >= :pdate1");
            params << qMakePair(QStringLiteral("pdate1"), QVariant(from.toString(dayFormat)));
        }
        if (const QDate to = DeskDay(DateEdit2); to.isValid()) {
            where += QStringLiteral(" and ") + column + QStringLiteral(" <= :pdate2");
            params << qMakePair(QStringLiteral("pdate2"), QVariant(to.toString(dayFormat)));
        }
    }
    return where;
}

// Counts the staged documents that pass the filters. The extra text must be empty or begin with "
// and", since it follows the where clause directly.
int TFrmFkvBedolg::countOf(int kind, const QString &extra)
{
    const TStagedKind &k = Kinds().at(kind);
    QList<QPair<QString, QVariant>> params;
    const QString sql = QStringLiteral("select count(*) db from tmp_") + QLatin1String(k.table) +
                        QStringLiteral(" h") + filters(kind, params) + extra;
    return RegisterQueryRow(sql, params).value(QStringLiteral("DB")).toInt();
}

// Selects documents already in the tray that still have unbooked postings (kont_status 'N') of
// their own kind. Ids that are staged again are left out, so adding this count to the staged count
// never counts a document twice. The last arg call belongs only to the final literal, which
// therefore numbers its placeholders from %1 anew.
QString TFrmFkvBedolg::waitingSql(int kind, const QString &columns, QList<QPair<QString, QVariant>> &params) const
{
    const TStagedKind &k = Kinds().at(kind);
    return QStringLiteral("select %1 from %2 h").arg(columns, QLatin1String(k.table)) + filters(kind, params) +
           QStringLiteral(" and exists (select 1 from fkv_forgalom f where f.%1 = h.%1 and f.kont_status = 'N' and "
                          "f.bizonylattipus = '%2') and not exists (select 1 from tmp_%3 s where s.%1 = h.%1)")
               .arg(QLatin1String(k.idColumn), QLatin1String(k.letter), QLatin1String(k.table));
}

int TFrmFkvBedolg::waitingCount(int kind)
{
    QList<QPair<QString, QVariant>> params;
    const QString sql = waitingSql(kind, QStringLiteral("count(*) db"), params);
    return RegisterQueryRow(sql, params).value(QStringLiteral("DB")).toInt();
}

// With all set, total, again and the state of the boxes are renewed too. Without it only remaining
// and incomplete change, so after a run the window still shows the total from its start: 12
// documents with 10 taken over read as total 12, remaining 2.
void TFrmFkvBedolg::Count(bool all)
{
    for (int k = 0; k < 5; ++k) {
        const TStagedKind &kind = Kinds().at(k);
        Counters &c = m_counters[k];
        // With 4 staged and 6 waiting in the tray, pre-posting counts 4 and automatic mode 10.
        c.remaining = countOf(k, QString()) + (AutomaticMode() ? waitingCount(k) : 0);
        c.incomplete = countOf(k, QStringLiteral(" and rtrim(h.t_biz_all_azonosito) = 'H'"));
        if (all) {
            c.total = c.remaining;
            // Counts staged documents whose id already exists in the tray table, that is,
            // documents that have arrived once more.
            c.again = countOf(k, QStringLiteral(" and exists (select 1 from %1 t where t.%2 = h.%2)")
                                     .arg(QLatin1String(kind.table), QLatin1String(kind.idColumn)));
            // A kind with nothing to process is neither offered nor left ticked: a tick that
            // cannot be taken off would come back to life when the mode counts more.
            boxes[k]->setEnabled(c.total > 0);
            if (c.total == 0)
                boxes[k]->setChecked(false);
        }
    }
    showCounters();
}

void TFrmFkvBedolg::showCounters()
{
    for (int k = 0; k < 5; ++k) {
        const Counters &c = m_counters[k];
        const int values[] = {c.total, c.remaining, c.incomplete, c.again};
        for (int i = 0; i < 4; ++i)
            counterLabels[k][i]->setText(QString::number(values[i]));
    }
}

// Switching the filter either way sets both dates to today, so earlier limits are not kept. The
// full count follows because the filter changes every counter.
void TFrmFkvBedolg::ChBDateClick()
{
    const bool on = ChBDate->isChecked();
    DateEdit1->setEnabled(on);
    DateEdit2->setEnabled(on);
    DateEdit1->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    DateEdit2->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    Count(true);
}

void TFrmFkvBedolg::ki_check()
{
    for (QCheckBox *b : boxes)
        b->setChecked(false);
}

// Only raises the flag; eachId looks at it before the next document, so the current one is
// finished. Clearing the ticks does not disturb a run, which works from its own copy. With no run
// in progress only the ticks are lost, since the next start lowers the flag.
void TFrmFkvBedolg::BtnMegsemClick()
{
    m_stop = true;
    ki_check();
}

// Called after each takeover. In pre-posting mode the takeover is the whole job and nothing more
// happens.
void TFrmFkvBedolg::Kontirozas(const QString &letter, const QString &id)
{
    if (AutomaticMode())
        book(letter, id);
}

void TFrmFkvBedolg::book(const QString &letter, const QString &id)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    // Without the data module the side check is simply off.
    const bool check = km && km->KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir"));
    // Caught per document, so that one refusal by the database does not end the run for the
    // documents after it.
    try {
        BookTrayDocument(letter, id, check, false, m_booked, m_refused);
    } catch (const EZClientDBError &e) {
        // The document stays unbooked in the tray; the report says why.
        m_refused << TrayDocumentNumber(letter, id) + QStringLiteral(": ") +
                         Tdata_mod::ServerRefusalText(e.Message(), e.ErrorCode());
    }
}

// Runs after the takeover of all ticked kinds, in automatic mode only. The id is given the alias
// that eachId reads.
void TFrmFkvBedolg::bookWaiting(int kind)
{
    const TStagedKind &k = Kinds().at(kind);
    QList<QPair<QString, QVariant>> params;
    const QString sql = waitingSql(kind, QStringLiteral("h.%1 id").arg(QLatin1String(k.idColumn)), params) +
                        QStringLiteral(" order by 1");
    eachId(sql, params, [&](const QString &id) { book(QLatin1String(k.letter), id); });
}

// Runs step for each id of a query, which must return its id in a column named ID. The steps
// change the very tables the query reads, so the list is fixed beforehand.
void TFrmFkvBedolg::eachId(const QString &sql, const QList<QPair<QString, QVariant>> &params,
                           const std::function<void(const QString &)> &step)
{
    // Every id is read before the first one is processed.
    QStringList ids;
    for (const QVariantMap &row : RegisterQueryRows(sql, params))
        ids << row.value(QStringLiteral("ID")).toString();
    for (const QString &id : ids) {
        if (m_stop)
            break;
        step(id);
        // Advances after a failed document as well, because the steps swallow database errors
        // themselves; the bar shows documents handled, not documents taken over.
        progress->setValue(progress->value() + 1);
        // Delivers the clicks and repaints waiting behind the run. This is how m_stop can change
        // inside the loop, and why BtnStartClick and closeEvent must look at m_running.
        QApplication::processEvents();
    }
}

// Lists the documents with state 'H' of the chosen kinds, each with its reasons. It uses the same
// filters as the run, so documents outside the prefix or date limits are not mentioned.
QStringList TFrmFkvBedolg::incompleteDocuments(const std::array<bool, 5> &kinds)
{
    QStringList out;
    for (int kind = 0; kind < 5; ++kind) {
        if (!kinds[kind])
            continue;
        const TStagedKind &k = Kinds().at(kind);
        QList<QPair<QString, QVariant>> params;
        // Bank statements and miscellaneous documents name their partners on the items.
        const QString partner = kind == 2 || kind == 4 ? QStringLiteral("'-'") : QStringLiteral("h.knyvcim_id");
        // The item table is named after the head table: talca_bank_fej gives talca_bank_torzs, and
        // the query puts tmp_ in front.
        const QString items = QString::fromLatin1(k.table).replace(QStringLiteral("_fej"), QStringLiteral("_torzs"));
        const QString sql =
            QStringLiteral("select nvl(h.%1, h.%2) num, %3 partner, (select count(*) from tmp_%4 t where "
                           "t.%2 = h.%2) items from tmp_%5 h")
                .arg(QLatin1String(k.numberColumn), QLatin1String(k.idColumn), partner, items, QLatin1String(k.table)) +
            filters(kind, params) + QStringLiteral(" and rtrim(h.t_biz_all_azonosito) = 'H' order by 1");
        for (const QVariantMap &row : RegisterQueryRows(sql, params)) {
            QStringList lacks;
            // For bank and miscellaneous documents the query returns the constant "-" as partner,
            // so this test never fires for them.
            if (row.value(QStringLiteral("PARTNER")).toString().trimmed().isEmpty())
                lacks << QStringLiteral("hiányzik a partnere");
            if (row.value(QStringLiteral("ITEMS")).toInt() == 0)
                lacks << QStringLiteral("nincs tétele");
            // A document that has both a partner and items still gets a reason, so no line ends
            // after the colon.
            if (lacks.isEmpty())
                lacks << QStringLiteral("a küldő modul hiányosnak jelölte");
            out << row.value(QStringLiteral("NUM")).toString() + QStringLiteral(": ") + lacks.join(QStringLiteral(", "));
        }
    }
    return out;
}

// Takes over the staged documents of one kind, one procedure call per document, and passes each
// success on to Kontirozas.
void TFrmFkvBedolg::runKind(int kind)
{
    const TStagedKind &k = Kinds().at(kind);
    const QString staging = QStringLiteral("tmp_") + QLatin1String(k.table);
    // Miscellaneous heads without items are deleted before the ids are read. The delete ignores
    // the date filter, and a database error in it does not stop the run.
    if (kind == 4) {
        try {
            RegisterExec(QStringLiteral("delete from tmp_talca_egyeb_fej where 0 = (select count(*) from "
                                        "tmp_talca_egyeb_torzs t where t.t_egyebfej_id = "
                                        "tmp_talca_egyeb_fej.t_egyebfej_id)"));
        } catch (const EZClientDBError &) {
            // Empty heads left behind are simply read and refused below.
        }
    }
    QList<QPair<QString, QVariant>> params;
    QString sql = QStringLiteral("select h.%1 id from %2 h").arg(QLatin1String(k.idColumn), staging) + filters(kind, params);
    // Invoices that already exist in the tray are not taken over again. They stay staged and
    // counted, so the steps of a run can add up to less than the maximum of the progress bar.
    if (kind == 0)
        sql += QStringLiteral(" and not exists (select 1 from talca_szamla_fej t where t.t_szlafej_id = h.t_szlafej_id)");
    sql += QStringLiteral(" order by 1");
    eachId(sql, params, [&](const QString &id) {
        // The return in the handler leaves only this step, so eachId goes on with the next id.
        // m_takenOver grows after the procedure has returned, hence it counts successes only.
        try {
            RunRegisterProc(QLatin1String(k.procedure), {{QLatin1String(k.param), id}});
            ++m_takenOver;
        } catch (const EZClientDBError &) {
            // The document stays staged and is counted as remaining (an incomplete one is
            // named in the report); there is nothing of it to book.
            return;
        }
        Kontirozas(QLatin1String(k.letter), id);
    });
}

void TFrmFkvBedolg::BtnStartClick()
{
    // Events are processed during a run, so a second click on Start can arrive while the first
    // call is still working.
    if (m_running)
        return;
    // Either of the two rights is enough to run; the second is asked for only when the first is
    // missing.
    if (!HasRight(QStringLiteral("konyvfunc_autkont_futhat"), true) &&
        !HasRight(QStringLiteral("konyvfunc_elokont_futhat"), true))
        return;
    m_running = true;
    try {
        // Counts before the ticks are read, because the count unticks and disables kinds that have
        // become empty since the last one.
        Count(true);
        m_stop = false;
        std::array<bool, 5> ticked{};
        int maximum = 0;
        for (int k = 0; k < 5; ++k) {
            // The choice is copied because a stop clears the boxes, while the later loops and the
            // list of incomplete documents still need it.
            ticked[k] = boxes[k]->isChecked() && boxes[k]->isEnabled();
            maximum += ticked[k] ? m_counters[k].total : 0;
            boxes[k]->setEnabled(false);
        }
        // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least
        // 1. Ticked kinds with totals of 12 and 3 give 15.
        progress->setRange(0, qMax(1, maximum));
        progress->setValue(0);
        m_takenOver = 0;
        m_booked.clear();
        m_refused.clear();
        // All takeovers come before the first waiting document, and a stop ends the loop over the
        // kinds as well as the one over the ids.
        for (int k = 0; k < 5 && !m_stop; ++k)
            if (ticked[k])
                runKind(k);
        // The automatic mode books as well what an earlier run took over.
        for (int k = 0; k < 5 && !m_stop && AutomaticMode(); ++k)
            if (ticked[k])
                bookWaiting(k);
        // A finished run shows itself whole; a stopped one starts again from nothing.
        progress->setValue(m_stop ? 0 : progress->maximum());
        RepGuarded(this, [this] { Count(false); });
        QStringList incomplete;
        RepGuarded(this, [&] { incomplete = incompleteDocuments(ticked); });
        // The report becomes a warning as soon as one document was refused or is incomplete.
        AppMessageDlg(runReport(incomplete), m_refused.isEmpty() && incomplete.isEmpty() ? mtInformation : mtWarning,
                      mbOK);
    } catch (const Exception &) {
        // An error that gets past the handlers of the single documents ends the run here. The
        // lines after the try block still release the window for another start.
        AppMessageDlgByID(9001162, mtError, mbOK, QStringLiteral("A bizonylatok feldolgozása hiba miatt leállt!"));
        progress->setValue(0);
        RepGuarded(this, [this] { Count(false); });
    }
    for (int k = 0; k < 5; ++k)
        boxes[k]->setEnabled(m_counters[k].total > 0);
    // The ticks are cleared after every run, so the next one needs a new choice.
    ki_check();
    // Must be false before close is called, or closeEvent would put the closing off once more.
    m_running = false;
    if (m_closeAfterRun)
        close();
}

// Puts the report together from the outcome, the number of documents taken over, the booking part
// in automatic mode and the incomplete documents. After a stop the figures cover what was done up
// to then.
QString TFrmFkvBedolg::runReport(const QStringList &incomplete) const
{
    QStringList lines;
    lines << (m_stop ? GetLangText(9601130, QStringLiteral("A feldolgozás leállítva."))
                     : GetLangText(9601131, QStringLiteral("A feldolgozás befejeződött.")));
    lines << GetLangText(9601132, QStringLiteral("Átvett (előkontírozott) bizonylatok: %1")).arg(m_takenOver);
    if (AutomaticMode())
        lines << AutomaticPostingReport(m_booked, m_refused, QString());
    if (!incomplete.isEmpty())
        lines << GetLangText(9601133, QStringLiteral("Hiányos, nem bedolgozott bizonylatok:")) << incomplete;
    return lines.join(u'\n');
}

// Enter moves to the next field like Tab, and Shift with Enter goes back. The event is not passed
// on to the form, so Enter in an edit does not press the default Start button.
void TFrmFkvBedolg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

void TFrmFkvBedolg::closeEvent(QCloseEvent *event)
{
    // A run in progress ends after its document; the window closes then.
    if (m_running) {
        m_closeAfterRun = true;
        BtnMegsemClick();
        event->ignore();
        return;
    }
    // A closed window is freed later: the next opening makes a new one.
    if (g_batch == this)
        g_batch = nullptr;
    TZForm::closeEvent(event);
}


// Turns a kind letter into its place in Kinds, which is also its item in the finder's combo box.
// An empty or unknown letter gives 0, the invoices.
int TFrm_egybizkont::ItemOfLetter(const QString &letter)
{
    for (int i = 0; i < 5; ++i)
        if (letter.trimmed().toUpper() == QLatin1String(TFrmFkvBedolg::Kinds().at(i).letter))
            return i;
    return 0;
}

// The reverse of ItemOfLetter. The index is clamped, so -1 for no selection gives "S" and not an
// access outside the array.
QString TFrm_egybizkont::LetterOfItem(int item)
{
    return QLatin1String(TFrmFkvBedolg::Kinds().at(qBound(0, item, 4)).letter);
}

// Builds the finder and fills it from the request. The lists must be loaded before the request's
// account and site can be looked up in them.
TFrm_egybizkont::TFrm_egybizkont(QWidget *owner, const TPostingDocumentSearch &request) : TZForm(owner)
{
    SetName(QStringLiteral("Frm_egybizkont"));
    setWindowTitle(GetLangText(9601120, QStringLiteral("Egy bizonylat kontírozása")));
    CBox_biztype = new QComboBox(this);
    CBox_biztype->setObjectName(QStringLiteral("CBox_biztype"));
    for (const TStagedKind &k : TFrmFkvBedolg::Kinds())
        CBox_biztype->addItem(GetLangText(k.finderTextId, QString::fromUtf8(k.finderText)));
    eNumber = new TZEdit(this);
    eNumber->setObjectName(QStringLiteral("eNumber"));
    chk_upper = new QCheckBox(GetLangText(9601121, QStringLiteral("- &nagybetuk")), this);
    chk_upper->setChecked(true);
    eFiling = new TZEdit(this);
    cbSite = new QComboBox(this);
    cbBank = new QComboBox(this);
    eYear = new QSpinBox(this);
    // A spin box ranges from 0 to 99 by default and would cut a year down to 99, so the range is
    // set before the value.
    eYear->setRange(1900, 3000);
    // The caption and the edit share a widget of their own, so that one call hides or shows both.
    filingRow = new QWidget(this);
    auto *filing = new QFormLayout(filingRow);
    filing->setContentsMargins(0, 0, 0, 0);
    filing->addRow(GetLangText(9601122, QStringLiteral("Iktatási szám")), eFiling);
    bankRow = new QWidget(this);
    auto *bank = new QFormLayout(bankRow);
    bank->setContentsMargins(0, 0, 0, 0);
    bank->addRow(GetLangText(9601123, QStringLiteral("Bank számlaszám")), cbBank);
    auto *number = new QHBoxLayout;
    number->addWidget(eNumber, 1);
    number->addWidget(chk_upper);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9601124, QStringLiteral("Bizonylat fajta")), CBox_biztype);
    form->addRow(GetLangText(9601125, QStringLiteral("Bizonylatszám")), number);
    form->addRow(filingRow);
    form->addRow(bankRow);
    form->addRow(GetLangText(9601126, QStringLiteral("Telephely")), cbSite);
    form->addRow(GetLangText(9601127, QStringLiteral("Keresési év")), eYear);
    ZButton2 = NamedButton<TZButton>(this, "ZButton2", 9601128, "Ok");
    ZButton2->setDefault(true);
    btnCancel = NamedButton<TZButton>(this, "btnCancel", 9601129, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ZButton2);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    RepGuarded(this, [&] {
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select k_bank_id, k_bank_teljes_szam from k_bank where status = 'E' "
                                              "order by k_bank_id")))
            cbBank->addItem(row.value(QStringLiteral("K_BANK_TELJES_SZAM")).toString(),
                            row.value(QStringLiteral("K_BANK_ID")));
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select telephely, nev from k_telephely order by telephely")))
            cbSite->addItem(row.value(QStringLiteral("NEV")).toString(), row.value(QStringLiteral("TELEPHELY")));
    });
    CBox_biztype->setCurrentIndex(ItemOfLetter(request.kind));
    const int bankAt = cbBank->findData(request.bankAccountId);
    // Account id 0 means that none was given. In that case, or when the account is not among the
    // listed ones, the first entry is chosen; the site below falls back the same way.
    cbBank->setCurrentIndex(request.bankAccountId != 0 && bankAt >= 0 ? bankAt : 0);
    const int siteAt = cbSite->findData(request.siteCode.trimmed());
    cbSite->setCurrentIndex(siteAt >= 0 ? siteAt : 0);
    eYear->setValue(request.year > 0 ? request.year : qiro::ClockToday().year());
    QString shown = request.documentNumber;
    // A given id takes precedence over the given number: the number is read from the tray table by
    // that id. Miscellaneous documents show the id itself.
    if (!request.documentId.trimmed().isEmpty()) {
        const TStagedKind &k = TFrmFkvBedolg::Kinds().at(qBound(0, CBox_biztype->currentIndex(), 4));
        if (QLatin1String(k.letter) == u"E") {
            shown = request.documentId.trimmed();
        } else {
            RepGuarded(this, [&] {
                shown = RegisterQueryRow(QStringLiteral("select %1 num from %2 where %3 = :pid")
                                             .arg(QLatin1String(k.numberColumn), QLatin1String(k.table), QLatin1String(k.idColumn)),
                                         {{QStringLiteral("pid"), request.documentId.trimmed()}})
                            .value(QStringLiteral("NUM"))
                            .toString();
            });
        }
    }
    eNumber->setText(chk_upper->isChecked() ? shown.toUpper() : shown);
    // Called by hand because the signal is connected only afterwards, so the selection made above
    // has not yet adjusted the rows.
    CBox_biztypeChange();
    connect(CBox_biztype, &QComboBox::currentIndexChanged, this, [this] { CBox_biztypeChange(); });
    connect(eNumber, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (chk_upper->isChecked())
            eNumber->setText(text.toUpper());
    });
    connect(chk_upper, &QAbstractButton::clicked, this, [this] {
        if (chk_upper->isChecked())
            eNumber->setText(eNumber->text().toUpper());
    });
    connect(ZButton2, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ZButton2Click(); }); });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// The filing number belongs to invoices and the account to bank documents; for the other kinds
// both rows are hidden.
void TFrm_egybizkont::CBox_biztypeChange()
{
    const QString letter = LetterOfItem(CBox_biztype->currentIndex());
    filingRow->setVisible(letter == u"S");
    bankRow->setVisible(letter == u"B");
}

// Searches the tray table of the chosen kind and closes the dialog only on a hit. Otherwise a
// message appears and the entries stay for another try.
void TFrm_egybizkont::ZButton2Click()
{
    const TStagedKind &k = TFrmFkvBedolg::Kinds().at(qBound(0, CBox_biztype->currentIndex(), 4));
    const QString letter = QLatin1String(k.letter);
    QString column = QLatin1String(k.numberColumn);
    QString typed = eNumber->text().trimmed();
    // The filing number is used only for an invoice with no document number typed; if both are
    // filled, the document number decides.
    if (letter == u"S" && typed.isEmpty()) {
        column = QStringLiteral("t_szlafej_iktatszam");
        typed = eFiling->text().trimmed();
    }
    // The text is matched as a beginning: "12" finds "12" as well as "125", and max in the query
    // then picks the highest id. An empty text becomes "%", which matches any number of that site
    // and year.
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("pnum"), typed + u'%'},
                                              {QStringLiteral("psite"), cbSite->currentData().toString()},
                                              {QStringLiteral("pyear"), QString::number(eYear->value())}};
    QString sql = QStringLiteral("select max(%1) id from %2 where %3 like :pnum and %4 = :psite and substr(%5, 1, 4) = "
                                 ":pyear")
                      .arg(QLatin1String(k.idColumn), QLatin1String(k.table), column, QLatin1String(k.siteColumn),
                           QLatin1String(k.dateColumn));
    // The account narrows the search for bank documents only, so its parameter is added together
    // with its placeholder.
    if (letter == u"B") {
        sql += QStringLiteral(" and k_bank_id = :pbank");
        params << qMakePair(QStringLiteral("pbank"), cbBank->currentData());
    }
    m_found = RegisterQueryRow(sql, params).value(QStringLiteral("ID")).toString();
    // max returns a row even when nothing matches; its null id reads as an empty string here.
    if (m_found.isEmpty()) {
        AppMessageDlgByID(9001739, mtWarning, mbOK, QStringLiteral("Nincs ilyen bizonylat!"));
        return;
    }
    accept();
}

// The chosen kind goes back to the caller even after a cancel, so the next search can open on it.
// All other fields change only on a hit.
void TFrm_egybizkont::FillResult(TPostingDocumentSearch &request, bool found) const
{
    request.kind = LetterOfItem(CBox_biztype->currentIndex());
    if (!found)
        return;
    request.documentId = m_found;
    request.documentNumber = eNumber->text();
    request.siteCode = cbSite->currentData().toString();
    // The account is reported as 0 for the other kinds, the same value the constructor reads as no
    // account. The comparison relies on the kind having been set above.
    request.bankAccountId = request.kind == u"B" ? cbBank->currentData().toInt() : 0;
}

// Runs the finder modally and uses the request for both input and result. The result is read after
// exec has returned, while the dialog and its controls still exist.
bool FindPostingDocument(TPostingDocumentSearch &request)
{
    TFrm_egybizkont dialog(request.owner ? request.owner : QApplication::activeWindow(), request);
    const bool found = dialog.exec() == QDialog::Accepted;
    dialog.FillResult(request, found);
    return found;
}

void ShowPrePostingBatch(QWidget *owner)
{
    // Any of the three rights opens the window, but Start accepts only the last two, so the first
    // right alone allows looking at the counters without running.
    if (!HasRight(QStringLiteral("konyvfunc_konyvelest_ellenoriz"), false) &&
        !HasRight(QStringLiteral("konyvfunc_autkont_futhat"), false) &&
        !HasRight(QStringLiteral("konyvfunc_elokont_futhat"), false)) {
        HasRight(QStringLiteral("konyvfunc_konyvelest_ellenoriz"), true);
        return;
    }
    if (!g_batch)
        g_batch = new TFrmFkvBedolg(owner ? owner : QApplication::activeWindow());
    // Also applies to a window that is already open, which comes to the front with its settings
    // and any run in progress untouched.
    g_batch->show();
    g_batch->raise();
    g_batch->activateWindow();
}

// Hooks the finder into its service slot and the batch window into the menu opener, whose extra
// arguments are ignored.
void RegisterPrePostingBatch()
{
    TAccountingServices::FindPostingDocumentSlot() = &FindPostingDocument;
    TModuleOpeners::Register(QStringLiteral("Open_fkv_bedolg"), [](QWidget *owner, const QVariantList &) {
        ShowPrePostingBatch(owner);
        return true;
    });
}
