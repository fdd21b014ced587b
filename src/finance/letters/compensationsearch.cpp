/*
 * Searches compensation letters by partner, numbers, dates, memo and status, and opens the letter
 * in focus or changes its status. Search sends the criteria through CompLetterCall, fills the rows
 * behind the grid and puts the focus back on the remembered letter; rowChanged then enables the
 * commands its status permits. Accept, Cancel and Reopen go through Write, which stores the new
 * status and searches again, while Modify and View hand the letter to ShowCompLetter. A single
 * window, held in g_search, serves the opener and the refresh function, and its status boxes and
 * grid layout can be kept as saved sets. The logs of a letter and of an item are separate modal
 * windows built on one shared form.
 */
#include "finance/letters/compensationsearch.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/compensationletter.h"
#include "finance/letters/reminderwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace md = qiro::masterdata;

namespace {

// The key of this window's saved sets. Saving, loading and the lookup of the default set all use
// it, so the three must keep the same number or stored sets are no longer found.
constexpr int kSearchFormId = 604;

// A QPointer turns null by itself when the window is destroyed, so ShowCompLetterSearch can tell a
// hidden window from a deleted one.
QPointer<Tfrm_comp_search> g_search;

// The texts passed in hold accented letters in UTF-8, hence fromUtf8; the QLatin1String used for
// object names would garble them.
QString csText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The display texts of the statuses S, A, G and R as the server shows them.
QList<QPair<QString, QVariant>> csStatusTexts()
{
    // Search sends these four texts whichever status boxes are checked. They are for display only:
    // the commands decide by the letter in the "status" field, so a translated text does not
    // affect them.
    return {{QStringLiteral("ps"), csText(1008549, "Sztornózott")},
            {QStringLiteral("pa"), csText(2001020, "Elfogadott")},
            {QStringLiteral("pg"), csText(1012164, "Generált")},
            {QStringLiteral("pr"), csText(2002763, "Rögzítés alatt")}};
}

// The field itself enforces maxLength: longer typed or pasted text is cut, so Search does not
// check lengths again.
QLineEdit *csEdit(QWidget *owner, const char *name, int maxLength)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

TZDateEdit *csDate(QWidget *owner, const char *name)
{
    auto *d = new TZDateEdit(owner);
    d->setObjectName(QLatin1String(name));
    return d;
}

// A log window: the rows of one server call in a grid, closed by its one button.
class TCompLogForm : public TZForm
{
public:
    // The column names must be field names of the rows that the call given to Load returns. The
    // class has no Q_OBJECT because it adds no signals or slots; adding some would also need moc
    // to process this source file.
    TCompLogForm(QWidget *owner, const char *name, int titleId, const char *title,
                 std::initializer_list<TDeskColumn> columns)
        : TZForm(owner)
    {
        setObjectName(QLatin1String(name));
        setWindowTitle(csText(titleId, title));
        m_rows = NewDeskQuery(this, m_source);
        auto *grid = new TZcxGrid(this);
        tv = grid->CreateView();
        tv->setObjectName(QStringLiteral("tv"));
        AddDeskColumns(tv, columns);
        tv->SetDataSource(m_source.get());
        auto *exit = DeskButton(this, "btn_exit", 9617023, "&kilep");
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(exit);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid, 1);
        layout->addLayout(buttons);
        resize(720, 380);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The view is a child widget and is deleted only in the base class destructor, after m_rows
    // and m_source are gone. Detaching it here keeps it from reaching a destroyed data source.
    ~TCompLogForm() override { tv->SetDataSource(nullptr); }

    // Shows the error itself and returns false, so a caller only has to skip exec and no empty log
    // window appears after a failed call.
    bool Load(const QString &method, const QList<QPair<QString, QVariant>> &values)
    {
        try {
            m_rows->Close();
            m_rows->LoadJsonResult(CompLetterCall(method, values));
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
            return false;
        }
        FormatGridColumns(tv, 2);
        return true;
    }

    TZcxGridDBTableView *tv = nullptr;

private:
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
};

} // namespace

// Gives the text of a day limit. For 5 March 2024 the lower limit is "2024.03.05"; the upper one
// adds 86,391,360 ms to midnight, which is 23:59:51.36, and reads "2024.03.05 23:59:51" because
// the format stops at whole seconds. An invalid day gives an empty text, which Search turns into a
// null value.
QString CompSearchDayText(const QDate &day, bool to)
{
    if (!day.isValid())
        return QString();
    // The end of a "to" day: the day plus 0.9999 of a day.
    return to ? QDateTime(day, QTime(0, 0)).addMSecs(qint64(0.9999 * 86400000)).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"))
              : day.toString(QStringLiteral("yyyy.MM.dd"));
}

Tfrm_comp_search::Tfrm_comp_search(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_comp_search"));
    setWindowTitle(csText(1005976, "Kompenzáló levél"));
    setModal(false);
    // The query has to exist before anything below can call rowChanged, which asks it first
    // whether it is active.
    m_rows = NewDeskQuery(this, m_source);
    m_layout = std::make_unique<TZMemTable>();

    // A changed partner closes the list, since its rows were found for the previous one, and
    // rowChanged then disables the row commands. The callback reaches buttons that are created
    // further down, so it may run only once the constructor has finished.
    MakeReminderPartnerBox(this, CE_cus, memo_cus, customerId, [this] {
        m_rows->Close();
        rowChanged();
    });
    CE_cus->setObjectName(QStringLiteral("CE_cus"));
    memo_cus->setObjectName(QStringLiteral("memo_cus"));
    memo_cus->setMaximumHeight(52);
    // A click on the box's button closes the list as well, whether or not a partner is then
    // chosen.
    connect(CE_cus, &TZCustomComboEdit::OnButtonClick, this, [this] {
        m_rows->Close();
        rowChanged();
    });
    ed_doc_number = csEdit(this, "ed_doc_number", 40);
    ed_prefix_from = csEdit(this, "ed_prefix_from", 40);
    ed_prefix_to = csEdit(this, "ed_prefix_to", 40);
    ed_memo = csEdit(this, "ed_memo", 200);
    ed_item = csEdit(this, "ed_item", 40);
    de_cus_from = csDate(this, "de_cus_from");
    de_cus_to = csDate(this, "de_cus_to");
    de_comp_from = csDate(this, "de_comp_from");
    de_comp_to = csDate(this, "de_comp_to");
    btn_cus_interval = DeskDateIntervalButton(this, de_cus_from, de_cus_to, 4, windowTitle());
    btn_cus_interval->setObjectName(QStringLiteral("btn_cus_interval"));
    btn_comp_interval = DeskDateIntervalButton(this, de_comp_from, de_comp_to, 4, windowTitle());
    btn_comp_interval->setObjectName(QStringLiteral("btn_comp_interval"));
    const auto check = [this](const char *name, int id, const char *caption, bool on) {
        auto *c = new QCheckBox(csText(id, caption), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    cb_generated = check("cb_generated", 1012164, "Generált", false);
    cb_accepted = check("cb_accepted", 2001020, "Elfogadott", true);
    cb_cancelled = check("cb_cancelled", 1008549, "Sztornózott", false);
    cb_recording = check("cb_recording", 9617010, "Rögzítés alatt", false);

    auto *criteria = new QGridLayout;
    criteria->addWidget(new QLabel(csText(9617006, "Kompenzáló partner adatai"), this), 0, 0);
    criteria->addWidget(CE_cus, 0, 1, 1, 3);
    criteria->addWidget(memo_cus, 1, 1, 1, 3);
    // Lays out one "from - to" criterion in columns 0 to 3, with the interval button in column 4.
    // A null button leaves that column empty, as in the row of letter numbers. Capturing by
    // reference is fine because the lambda is used only inside the constructor.
    const auto range = [&](int row, int id, const char *caption, QWidget *from, QWidget *to, QWidget *button) {
        criteria->addWidget(DeskLabel(csText(id, caption), from), row, 0);
        criteria->addWidget(from, row, 1);
        criteria->addWidget(new QLabel(QStringLiteral("-"), this), row, 2);
        criteria->addWidget(to, row, 3);
        if (button)
            criteria->addWidget(button, row, 4);
    };
    criteria->addWidget(DeskLabel(csText(9617007, "Partner kompenzáló bizonylatszám"), ed_doc_number), 2, 0);
    criteria->addWidget(ed_doc_number, 2, 1);
    range(3, 9608010, "Kompenzáló bizonylatszám", ed_prefix_from, ed_prefix_to, nullptr);
    range(4, 9617008, "Partner kompenzálási dátum", de_cus_from, de_cus_to, btn_cus_interval);
    range(5, 9608009, "Kompenzálási dátum", de_comp_from, de_comp_to, btn_comp_interval);
    criteria->addWidget(DeskLabel(csText(9608013, "Megjegyzés"), ed_memo), 0, 5);
    criteria->addWidget(ed_memo, 0, 6);
    criteria->addWidget(DeskLabel(csText(9617009, "Tétel bizonylatszám"), ed_item), 1, 5);
    criteria->addWidget(ed_item, 1, 6);
    criteria->addWidget(cb_generated, 2, 6);
    criteria->addWidget(cb_accepted, 3, 6);
    criteria->addWidget(cb_cancelled, 4, 6);
    criteria->addWidget(cb_recording, 5, 6);
    criteria->setColumnStretch(3, 1);
    criteria->setColumnStretch(6, 1);

    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    AddDeskColumns(tv, {{"cus_name", 9617001, "vevő"},
                        {"cus_name_sup", 9617002, "Szállító"},
                        {"cus_doc_num", 9617003, "Partner sorszám"},
                        {"comp_date", 9608009, "Kompenzálási dátum"},
                        {"cus_date", 9617004, "Partner dátum"},
                        {"prefixstr", 9608001, "Bizonylatszám"},
                        {"memo", 9608013, "Megjegyzés"},
                        {"status_n", 9617005, "Státusz"}});
    // Several rows can be marked, yet each command handles one letter, the one whose fields
    // current() returns.
    tv->SetMultiSelect(true);
    tv->SetDataSource(m_source.get());

    btn_search = DeskButton(this, "btn_search", 1005045, "&Keresés");
    btn_modify = DeskButton(this, "btn_modify", 9608026, "Módosít");
    btn_view = DeskButton(this, "btn_view", 9617011, "Megtekint");
    btn_accept = DeskButton(this, "btn_accept", 9617012, "Elfogadva");
    btn_cancel = DeskButton(this, "btn_cancel", 9617013, "Sztornóz");
    btn_reopen = DeskButton(this, "btn_reopen", 9617014, "Visszanyitás");
    btn_log = DeskButton(this, "btn_log", 9617015, "Napló");
    btn_sscsave = DeskButton(this, "btn_sscsave", 1002285, "Feltétel &mentése");
    btn_sscload = DeskButton(this, "btn_sscload", 1002286, "Feltételek...");
    btn_exit = DeskButton(this, "btn_exit", 9608017, "&Kilépés");
    // The row commands on one line, the search and its criteria sets below.
    auto *rowButtons = new QHBoxLayout;
    for (QPushButton *b : {btn_modify, btn_view, btn_accept, btn_cancel, btn_reopen, btn_log})
        rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_search, btn_sscsave, btn_sscload})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(buttons);
    resize(1180, 640);

    connect(btn_search, &QPushButton::clicked, this, &Tfrm_comp_search::Search);
    connect(btn_modify, &QPushButton::clicked, this, &Tfrm_comp_search::Modify);
    connect(btn_view, &QPushButton::clicked, this, &Tfrm_comp_search::View);
    connect(btn_accept, &QPushButton::clicked, this, &Tfrm_comp_search::Accept);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_comp_search::Cancel);
    connect(btn_reopen, &QPushButton::clicked, this, &Tfrm_comp_search::Reopen);
    connect(btn_log, &QPushButton::clicked, this, &Tfrm_comp_search::ShowLog);
    connect(btn_sscsave, &QPushButton::clicked, this, &Tfrm_comp_search::SaveCriteria);
    connect(btn_sscload, &QPushButton::clicked, this, &Tfrm_comp_search::LoadCriteria);
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Moving in the grid has to re-evaluate the commands, because the permitted ones depend on the
    // status of the row.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, &Tfrm_comp_search::rowChanged);
    // Leaving the partner's number: a number the server cannot split is said at once.
    connect(ed_doc_number, &QLineEdit::editingFinished, this, [this] {
        // The parts of the split number are thrown away, as only the check matters here. Search
        // sends the partner's number as typed, without splitting it.
        QString prefix;
        int year = 0, serial = 0;
        if (!ed_doc_number->text().trimmed().isEmpty())
            Tdata_mod::Instance()->SplitVoucherNumber(ed_doc_number->text().trimmed(), prefix, year, serial, true);
    });
    // Closing the window closes the result list.
    connect(this, &QDialog::finished, this, [this] {
        // Besides emptying the grid, this makes CompLetterSearchRefresh skip a closed window,
        // because it searches again only while the rows are active.
        m_rows->Close();
        rowChanged();
    });
    // Sets the first state of the row commands: with no rows loaded all six are disabled.
    rowChanged();
}

Tfrm_comp_search::~Tfrm_comp_search()
{
    // The grid view outlives the members, since child widgets are deleted later by the base class,
    // so it must let go of m_source first.
    tv->SetDataSource(nullptr);
}

// A positive id fixes the partner: it is displayed, and the box is disabled and taken out of the
// focus order. Zero or a negative id leaves the box open, and Search then sends 0 as the partner.
void Tfrm_comp_search::SetCustomer(int customer)
{
    customerId = customer;
    if (customer > 0)
        DisplayCustomer(customer, 0, CE_cus, memo_cus);
    CE_cus->setEnabled(customer <= 0);
    CE_cus->setFocusPolicy(customer > 0 ? Qt::NoFocus : Qt::StrongFocus);
}

QVariant Tfrm_comp_search::current(const char *field) const
{
    return ReminderCurrentValue(tv, m_rows.get(), field);
}

// Status R can be modified; G can be accepted, cancelled or reopened; A can be cancelled or
// reopened; S can only be viewed and its log shown. Without a current row the status is empty, so
// no comparison matches and everything is disabled. Call this after each change of the rows, as
// closing them in code does not by itself set the buttons.
void Tfrm_comp_search::rowChanged()
{
    const bool rows = m_rows->Active() && !m_rows->IsEmpty() && tv->FocusedRowIndex() >= 0;
    const QString status = rows ? current("status").toString() : QString();
    // currentId changes only when there is a row and otherwise keeps its last value. That lets a
    // search after a closed list return to the same letter, but it also means a filled currentId
    // does not prove that a row is there.
    if (rows)
        currentId = current("comp_letter_head_id").toString();
    btn_modify->setEnabled(status == QLatin1String("R"));
    btn_cancel->setEnabled(status == QLatin1String("G") || status == QLatin1String("A"));
    btn_reopen->setEnabled(status == QLatin1String("G") || status == QLatin1String("A"));
    btn_accept->setEnabled(status == QLatin1String("G"));
    btn_view->setEnabled(rows);
    btn_log->setEnabled(rows);
}

// Returns false when a number cannot be split or the call fails. The numbers are checked before
// the list is closed, so a mistyped one leaves the previous result on screen.
bool Tfrm_comp_search::Search()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString site, prefix, prefixTo;
    int year = 0, serial = 0, yearTo = 0, serialTo = 0;
    const QString from = ed_prefix_from->text().trimmed();
    // An empty upper number takes the lower one, so filling only the first field searches from
    // that number to the same number.
    const QString to = ed_prefix_to->text().trimmed().isEmpty() ? from : ed_prefix_to->text().trimmed();
    if (!dm->SplitVoucherNumberSite(from, site, prefix, year, serial, true) ||
        !dm->SplitVoucherNumberSite(to, site, prefixTo, yearTo, serialTo, true)) {
        ed_prefix_from->setFocus();
        return false;
    }
    QList<QPair<QString, QVariant>> values{{QStringLiteral("pcus_id"), customerId > 0 ? customerId : 0}};
    if (const QString n = ed_doc_number->text().trimmed(); !n.isEmpty())
        values.append({QStringLiteral("pdoc_number"), n});
    values.append({QStringLiteral("prefix"), prefix});
    // An empty number sends year 0, whatever the split left in the variable; the upper limit below
    // does the same.
    values.append({QStringLiteral("pyear"), from.isEmpty() ? 0 : year});
    values.append({QStringLiteral("pser"), serial});
    // The added "z" raises the upper limit above longer prefixes with the same beginning: "KL"
    // goes out as "KLz", which in plain character order comes after "KL1" or "KLA". An empty
    // prefix stays empty, as a lone "z" would be a limit nobody entered.
    values.append({QStringLiteral("prefix_to"), prefixTo.isEmpty() ? QString() : prefixTo + QLatin1Char('z')});
    values.append({QStringLiteral("pyear_to"), to.isEmpty() ? 0 : yearTo});
    values.append({QStringLiteral("pser_to"), serialTo});
    // An empty date field goes out as a null value under its name; it is not left out of the call
    // as an empty memo is.
    const auto day = [](TZDateEdit *e, bool end) {
        const QString t = CompSearchDayText(DeskDay(e), end);
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    values.append({QStringLiteral("pcus_valid_from"), day(de_cus_from, false)});
    values.append({QStringLiteral("pcus_valid_to"), day(de_cus_to, true)});
    values.append({QStringLiteral("pvalid_from"), day(de_comp_from, false)});
    values.append({QStringLiteral("pvalid_to"), day(de_comp_to, true)});
    if (const QString m = ed_memo->text().trimmed(); !m.isEmpty())
        values.append({QStringLiteral("pmegj"), m});
    values.append({QStringLiteral("item"), ed_item->text().trimmed()});
    QString statuses;
    // Joins the letters of the checked boxes: generated and accepted together give "GA", and the
    // window's initial state gives "A". With no box checked the status value is not sent at all.
    for (auto [box, letter] : {std::pair{cb_generated, 'G'}, std::pair{cb_accepted, 'A'}, std::pair{cb_cancelled, 'S'},
                               std::pair{cb_recording, 'R'}})
        if (box->isChecked())
            statuses += QLatin1Char(letter);
    if (!statuses.isEmpty())
        values.append({QStringLiteral("status"), statuses});
    values.append(csStatusTexts());
    // The copy is needed because rowChanged also runs on the grid's focus signal and overwrites
    // currentId while the new rows are being loaded and focused.
    const QString remembered = currentId;
    try {
        m_rows->Close();
        m_rows->LoadJsonResult(CompLetterCall(QStringLiteral("compensal.get_comp_lett"), values));
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        // The old rows were closed before the call failed, so the commands have to be set anew.
        rowChanged();
        return false;
    }
    FormatGridColumns(tv, 2);
    // Comes after the general column formatting so that the user's saved layout has the last word.
    applyLayout();
    int focus = m_rows->IsEmpty() ? -1 : 0;
    const TField *id = m_rows->FindField(QStringLiteral("comp_letter_head_id"));
    // Walks the rows in the order shown; RowPosition translates a grid row into the position in
    // the data that ValueAt expects. If the remembered letter is no longer in the result, the
    // focus stays on the first row, and an empty result has no focus at all.
    for (int r = 0; id && !remembered.isEmpty() && r < tv->RowCount(); ++r)
        if (m_rows->ValueAt(tv->RowPosition(r), id).toString() == remembered)
            focus = r;
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    rowChanged();
    return true;
}

// Stores the letter's head with a new status. The other fields go back as they stand in the loaded
// row, so the row must be the one the user was asked about.
void Tfrm_comp_search::Write(const QString &status)
{
    // Both tests are needed, since currentId survives the closing of the list.
    if (currentId.isEmpty() || tv->FocusedRowIndex() < 0)
        return;
    try {
        md::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"),
                            {{QStringLiteral("pcomp_letter_head_id"), current("comp_letter_head_id")},
                             {QStringLiteral("pcus_date"), current("cus_date")},
                             {QStringLiteral("pcomp_date"), current("comp_date")},
                             {QStringLiteral("pcus_doc_num"), current("cus_doc_num")},
                             {QStringLiteral("pmemo"), current("memo")},
                             {QStringLiteral("pprefix"), current("prefix")},
                             {QStringLiteral("pcus_id"), current("cus_id")},
                             {QStringLiteral("pcus_id_sup"), current("cus_id_sup")},
                             {QStringLiteral("pin_out"), current("in_out")},
                             {QStringLiteral("ptotal"), current("total")},
                             {QStringLiteral("pstatus"), status},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // The changed letter stays in sight.
    cb_recording->setChecked(true);
    // The new status is not entered into the row by hand: the list is read again, and the
    // remembered id brings the focus back to the letter if the criteria still find it.
    Search();
}

void Tfrm_comp_search::Accept()
{
    if (AppMessageDlg(csText(1000533, "Elfogadja a kompenzáló levelet?"), mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    Write(QStringLiteral("A"));
}

void Tfrm_comp_search::Cancel()
{
    if (AppMessageDlg(csText(1004797, "Biztosan sztornózza a bizonylatot?"), mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    Write(QStringLiteral("S"));
}

// Sets a generated or accepted letter back to R and opens it for editing. Unless in_out is 1, the
// question starts with the warning that the partner has already been sent the letter.
void Tfrm_comp_search::Reopen()
{
    if (currentId.isEmpty())
        return;
    const QString question = csText(1008344, "Visszanyitja a kompenzáló levelet?");
    const QString asked = current("in_out").toInt() == 1
                              ? question
                              : csText(1008345, "A levelet már elküldték a partnernek!") + QLatin1Char(' ') + question;
    if (AppMessageDlg(asked, mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    Write(QStringLiteral("R"));
    // Write returns no result, so success is read from the row. A refused write leaves the status
    // at G or A, and the editor does not open.
    if (current("comp_letter_head_id").toString() == currentId && current("status").toString() == QLatin1String("R"))
        Modify();
}

// Passes the row's status as the letter window's mode; the button is enabled only for R, one of
// the two modes that window edits in. The window is not modal, so it replaces a letter already
// left open.
void Tfrm_comp_search::Modify()
{
    if (currentId.isEmpty() || tv->FocusedRowIndex() < 0)
        return;
    ShowCompLetter(this, current("cus_id").toInt(), current("cus_id_sup").toInt(), false, current("status").toString(),
                   current("comp_letter_head_id").toString());
}

// Mode "S" is neither "G" nor "R", so the letter window only shows the letter, whatever its real
// status. It is modal and ends before control returns here.
void Tfrm_comp_search::View()
{
    if (currentId.isEmpty() || tv->FocusedRowIndex() < 0)
        return;
    ShowCompLetter(this, current("cus_id").toInt(), current("cus_id_sup").toInt(), true, QStringLiteral("S"),
                   current("comp_letter_head_id").toString());
}

void Tfrm_comp_search::ShowLog()
{
    if (!currentId.isEmpty() && tv->FocusedRowIndex() >= 0)
        ShowCompHeadLog(this, current("comp_letter_head_id").toString());
}

// Saves only the four status boxes and the grid layout; partner, dates and numbers are not part of
// a set. The keys 10 to 40 and 500 must match those in loadSet, or a stored value ends up in the
// wrong box or is not found.
void Tfrm_comp_search::SaveCriteria()
{
    Tssc_saveform save(this);
    save.Set_formid(kSearchFormId, setId);
    save.add_checkbox(10, cb_generated->isChecked(), false);
    save.add_checkbox(20, cb_accepted->isChecked(), false);
    save.add_checkbox(30, cb_cancelled->isChecked(), false);
    save.add_checkbox(40, cb_recording->isChecked(), false);
    save.add_grid_layout(500, tv);
    save.exec();
}

void Tfrm_comp_search::LoadCriteria()
{
    Tsscload_frm load(this);
    load.Set_formid(kSearchFormId);
    // Leaving the dialog without a chosen set keeps the current boxes, layout and setId.
    if (load.exec() != QDialog::Accepted || load.SelectedSetId().isEmpty())
        return;
    setId = load.SelectedSetId();
    setName = load.SelectedSetName();
    loadSet(setId);
}

// Reads a set without showing a dialog, which lets the default set be applied on opening as well.
// A set that cannot be opened changes nothing. No search is started: the boxes count from the next
// one.
void Tfrm_comp_search::loadSet(const QString &id)
{
    Tsscload_frm load(this);
    load.Set_formid(kSearchFormId);
    if (!load.open_ssc(id))
        return;
    load.load_checkbox(10, cb_generated, false);
    load.load_checkbox(20, cb_accepted, true);
    load.load_checkbox(30, cb_cancelled, false);
    load.load_checkbox(40, cb_recording, false);
    // The layout is kept in memory because Search applies it again after each load, not only when
    // the set is chosen.
    load.load_layout_table(500, m_layout.get());
    applyLayout();
}

void Tfrm_comp_search::applyLayout()
{
    // Without a loaded layout the grid keeps its own columns.
    if (m_layout->Active() && !m_layout->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(tv, m_layout.get());
}

// The default set is applied only when the window is created. Opening it again while it still
// exists keeps the criteria left in it and changes only the partner, so the owner given then has
// no effect.
void ShowCompLetterSearch(QWidget *owner, int customerId)
{
    if (!g_search) {
        g_search = new Tfrm_comp_search(owner ? owner : QApplication::activeWindow());
        // The user's default set of the window.
        if (const QString set = DefaultSavedSearchSetId(kSearchFormId); !set.isEmpty()) {
            g_search->setId = set;
            g_search->loadSet(set);
        }
    }
    g_search->SetCustomer(customerId);
    g_search->show();
    g_search->raise();
}

Tfrm_comp_search *CompLetterSearchWindow()
{
    return g_search.data();
}

// Does nothing without a window or before a first result, so a caller need not check whether the
// search is open.
void CompLetterSearchRefresh()
{
    if (g_search && g_search->Rows()->Active())
        g_search->Search();
}

// The window lives on the stack, and exec blocks until it is closed, so the rows are freed on
// return.
void ShowCompHeadLog(QWidget *owner, const QString &letterId)
{
    TCompLogForm w(owner, "frm_comp_head_log", 1000369, "Kompenzáló levél napló",
                   {{"create_date", 9617016, "Módosítás dátuma"},
                    {"usr_name", 9617017, "Ügyintéző"},
                    {"cus_date", 9617018, "Partner dat"},
                    {"comp_date", 9617019, "Komp dat"},
                    {"status", 9617020, "Statusz"}});
    if (w.Load(QStringLiteral("compensal.get_comp_head_log"), {{QStringLiteral("phead_id"), letterId}}))
        w.exec();
}

// Works like the letter's log, but for one item, whose value, document and action are listed.
void ShowCompItemLog(QWidget *owner, int itemId)
{
    TCompLogForm w(owner, "frm_comp_item_log", 1000379, "Kompenzáló tétel napló",
                   {{"create_date", 9617016, "Módosítás dátuma"},
                    {"usr_name", 9617017, "Ügyintéző"},
                    {"comp_value", 9608023, "Érték"},
                    {"doc_num", 9608001, "Bizonylatszám"},
                    {"doc_date", 9617021, "Biz. dat"},
                    {"action", 9617022, "Akcio"}});
    if (w.Load(QStringLiteral("compensal.get_comp_item_log"), {{QStringLiteral("pitem_id"), itemId}}))
        w.exec();
}

void RegisterCompensationLetterSearch()
{
    // The opener returns true even when the right is missing, so its result does not tell whether
    // a window was opened. It ignores its arguments and starts with no fixed partner.
    TModuleOpeners::Register(QStringLiteral("Open_compensation_s"), [](QWidget *owner, const QVariantList &) {
        if (!DeskRightGranted(QStringLiteral("comp_letter_view")))
            return true;
        ShowCompLetterSearch(owner, 0);
        return true;
    });
}
