/*
 * Lists the closings of the cash desks and closes a desk. The window has two modes, switched by
 * lezaratlan: a search of past closings by desk, number and period, or the chosen desk's documents
 * not yet closed, from where zarBitBtn starts the closing. torol is the common way back to the
 * start state and runs at each change of a criterion. The closings query keeps its last SQL, which
 * runClosings opens again after a closing. A closing locks the desk, reads its figures, has the
 * notes and coins counted, writes the result, prints it and reloads both lists.
 */
#include "finance/desks/cashclosings.h"

#include "admin/adminhelpers.h"
#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/core/cashclosing.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/cashdesk/cashdeskclosing.h"
#include "invoicing/cashdesk/cashdeskclosinglist.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString czText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The closings of the desks with their names and currency, the opening records left out.
const char kClosings[] =
    "select n.id, n.penz_hely_id, n.napsorszam, to_char(n.datum, :ShortDateFormat) datum, n.indulo_ossz, "
    "n.zaro_ossz, n.ki_db, n.be_db, n.ki_ossz, n.be_ossz, nvl(paramsname('CURRENCY', :langid, t.deviza), "
    "(select c.iso_code from currency c where c.currency_id = t.deviza)) devizanem, p.description nev "
    "from params_name p, ny_zaro_rek n, ptar_rogz t where p.table_id = get_table_id('PTAR_ROGZ') "
    "and p.lang_id = :langid and p.record_id = t.ptar_id and n.penz_hely_id = t.ptar_id and n.napsorszam > 0";

// The languages are counted from 0 in the source and from 1 in the :langid parameter: active
// language 2 is bound as 3. Without a language source the result is 1.
int czLanguageNumber()
{
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}

} // namespace

// Builds both modes in one layout, sets the starting period and the fixed part of the unclosed
// documents request, and leaves it to torol to hide what the start state does not need.
TpznezForm::TpznezForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("pznezForm"));
    setWindowTitle(czText(1005059, "Pénztár zárás lekérdezés"));
    m_closings = std::make_unique<TZRpcClientDBQuery>();
    m_closings->SetOwner(this);
    // Without a data module the query is left without a session, and the window can still be
    // built.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_closings->SetSession(dm->GetAppSession());
    m_unclosed = std::make_unique<TZRpcClientDBDataset>();
    m_closingSource = std::make_unique<TDataSource>();
    m_unclosedSource = std::make_unique<TDataSource>();
    m_closingSource->SetDataSet(m_closings.get());
    m_unclosedSource->SetDataSet(m_unclosed.get());

    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    penztComboBox->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::invoicing::CashDeskRows())
        penztComboBox->addItem(row.value(QStringLiteral("description")).toString(),
                               row.value(QStringLiteral("id")));
    nsorsz = new QLineEdit(this);
    nsorsz->setObjectName(QStringLiteral("nsorsz"));
    // The search takes 0 as no number given, so the lower bound of 0 lets the user switch this
    // condition off.
    nsorsz->setValidator(new QIntValidator(0, 999999, nsorsz));
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    lezaratlan = new QCheckBox(czText(1010619, "Lezáratlan bizonylatok"), this);
    lezaratlan->setObjectName(QStringLiteral("lezaratlan"));

    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(czText(1005001, "Pénztár:"), penztComboBox), 0, 0);
    criteria->addWidget(penztComboBox, 0, 1);
    criteria->addWidget(lezaratlan, 0, 2, 1, 2);
    auto *numberLabel = DeskLabel(czText(1005050, "Zárás sorszáma:"), nsorsz);
    auto *fromLabel = DeskLabel(czText(1005047, "Dátumtól"), dattol);
    auto *toLabel = DeskLabel(czText(1005048, "Dátumig"), datig);
    criteria->addWidget(numberLabel, 1, 0);
    criteria->addWidget(nsorsz, 1, 1);
    criteria->addWidget(fromLabel, 2, 0);
    criteria->addWidget(dattol, 2, 1);
    criteria->addWidget(toLabel, 2, 2);
    criteria->addWidget(datig, 2, 3);
    // The labels are kept together with their fields, so that lezaratlanClick can hide the whole
    // period part at once; the desk box stays visible in both modes.
    m_periodFields = {numberLabel, nsorsz, fromLabel, dattol, toLabel, datig};

    auto *closingGrid = new TZcxGrid(this);
    pDBGrid = closingGrid->CreateView();
    pDBGrid->setObjectName(QStringLiteral("pDBGrid"));
    AddDeskColumns(pDBGrid, {{"NEV", 1005001, "Pénztár"},
                             {"NAPSORSZAM", 1005050, "Zárás sorsz."},
                             {"DATUM", 1005029, "Dátum"},
                             {"DEVIZANEM", 1005017, "Devizanem"},
                             {"INDULO_OSSZ", 1005060, "Induló összeg"},
                             {"ZARO_OSSZ", 1005061, "Záró összeg"},
                             {"KI_OSSZ", 1005062, "Kifizetés"},
                             {"BE_OSSZ", 1005063, "Befizetés"}});
    for (const char *f : {"INDULO_OSSZ", "ZARO_OSSZ", "KI_OSSZ", "BE_OSSZ"})
        pDBGrid->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    pDBGrid->SetDataSource(m_closingSource.get());
    // The grid itself is kept in a member besides its view, because lezaratlanClick shows and
    // hides the whole widget.
    m_unclosedGrid = new TZcxGrid(this);
    tetgrid = m_unclosedGrid->CreateView();
    tetgrid->setObjectName(QStringLiteral("tetgrid"));
    AddDeskColumns(tetgrid, {{"bizsz", 1005013, "Bizonylatszám"},
                             {"CUS_NAME", 1005012, "Partner"},
                             {"document_date", 1005029, "Dátum"},
                             {"document_amount", 1005010, "Összeg"},
                             {"in_out_desc", 1005011, "Tipus"}});
    tetgrid->ColumnByFieldName(QStringLiteral("document_amount"))->DisplayFormat =
        QStringLiteral(",##0.00;-,##0.00");
    tetgrid->SetDataSource(m_unclosedSource.get());

    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(czText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    keresBitBtn = button("keresBitBtn", 1005045, "Keresés");
    listaBitBtn = button("listaBitBtn", 1005044, "Lista");
    ftorlBitBtn = button("ftorlBitBtn", 1005046, "Feltétel törlés");
    megseBitBtn = button("megseBitBtn", 1005022, "Mégse");
    zarBitBtn = button("zarBitBtn", 1005008, "Zárás");
    kilepbtn = button("kilepbtn", 1005009, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {keresBitBtn, listaBitBtn, ftorlBitBtn, megseBitBtn, zarBitBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(closingGrid, 2);
    layout->addWidget(m_unclosedGrid, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    connect(keresBitBtn, &QPushButton::clicked, this, &TpznezForm::keresBitBtnClick);
    connect(zarBitBtn, &QPushButton::clicked, this, &TpznezForm::zarBitBtnClick);
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel keeps the criteria and merely drops the result, so the same search can be refined;
    // the clear button below empties the fields as well.
    connect(megseBitBtn, &QPushButton::clicked, this, [this] { torol(); });
    // setText does not emit textEdited, and setting an index that is already 0 emits nothing
    // either, so torol is called here directly and does not depend on the fields' signals.
    connect(ftorlBitBtn, &QPushButton::clicked, this, [this] {
        nsorsz->setText(QStringLiteral("0"));
        dattol->SetDate(NoDate);
        datig->SetDate(NoDate);
        penztComboBox->setCurrentIndex(0);
        torol();
    });
    // Prints the closing on the current row of the grid's dataset. The button is also enabled
    // after a search that found nothing, so the check for an empty result is needed before the
    // fields are read.
    connect(listaBitBtn, &QPushButton::clicked, this, [this] {
        if (!m_closings->Active() || m_closings->IsEmpty())
            return;
        const auto field = [this](const char *name) { return m_closings->FieldByName(QLatin1String(name)); };
        PrintCashDeskClosingList(field("PENZ_HELY_ID")->AsInteger(), field("ID")->AsInteger(),
                                 field("NAPSORSZAM")->AsInteger(), true, field("NEV")->AsString(), this);
    });
    connect(lezaratlan, &QCheckBox::toggled, this, [this] { lezaratlanClick(); });
    connect(penztComboBox, &QComboBox::currentIndexChanged, this, [this] { torol(); });
    // The filter sees the key before the combo box does, which is what lets eventFilter keep the
    // arrows from stepping through the items.
    penztComboBox->installEventFilter(this);
    connect(nsorsz, &QLineEdit::textEdited, this, [this] { torol(); });
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, [this] { torol(); });

    // The starting period runs from 1 January of the current year to today, both days included.
    const QDate today = qiro::ClockNow().date();
    dattol->SetDate(qiro::ToDateTime(QDate(today.year(), 1, 1)));
    datig->SetDate(qiro::ToDateTime(today));
    // These entries stay the same for the life of the window; loadUnclosed adds the desk to the
    // same document before each call.
    JsonNewObject(m_unclosedQuery);
    JsonPut(m_unclosedQuery, QStringLiteral("in_str"), czText(1006108, "Bevét"));
    JsonPut(m_unclosedQuery, QStringLiteral("out_str"), czText(1006109, "Kiadás"));
    JsonPut(m_unclosedQuery, QStringLiteral("stornostr"), czText(1000589, "Storno"));
    JsonPut(m_unclosedQuery, QStringLiteral("stornozottstr"), czText(1003300, "Stornózott"));
    JsonPut(m_unclosedQuery, QStringLiteral("not_closed"), QStringLiteral("y"));
    // Without a search the list after a closing shows every closing.
    m_closings->SetSql({QLatin1String(kClosings)});
    torol();
}

TpznezForm::~TpznezForm() = default;

// An arrow key jumps back to the blank item, which runs torol if a desk was chosen. Returning true
// ends the event here, so the combo box does not move on by itself.
bool TpznezForm::eventFilter(QObject *watched, QEvent *event)
{
    // Stepping through the desks would reset the window at each one: the arrows choose no desk.
    if (watched == penztComboBox && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With Alt held the key goes on to the combo box, so Alt+Down still opens the list from
        // the keyboard.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & Qt::AltModifier)) {
            penztComboBox->setCurrentIndex(0);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// A window can get several show events, for instance when it is hidden and shown again. The flag
// restores the kept place at the first one, so later ones do not undo the user's moving and
// sizing.
void TpznezForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        RestoreDeskPlace(this);
    }
}

// Leaving through reject, as kilepbtn does, ends here too. The place is kept and the query closed
// before the base class finishes the dialog.
void TpznezForm::done(int result)
{
    // The window keeps its size and place for the next time.
    KeepDeskPlace(this);
    m_closings->Close();
    TZForm::done(result);
}

// Returns the window to the state before a search: no closings, the search and clear buttons
// shown, the list and cancel buttons hidden. The criteria keep their values, except that the
// unclosed documents box is unticked; that box is offered just when a desk is chosen.
void TpznezForm::torol()
{
    m_closings->Close();
    const bool desk = penztComboBox->currentData().toInt() != 0;
    lezaratlan->setVisible(desk);
    lezaratlan->setChecked(false);
    // Unticking runs this through the toggled signal only if the box was ticked. The direct call
    // covers the other case, so the grid, the closing button and the period fields are always set.
    lezaratlanClick();
    keresBitBtn->setEnabled(true);
    keresBitBtn->setVisible(true);
    listaBitBtn->setEnabled(false);
    listaBitBtn->setVisible(false);
    ftorlBitBtn->setVisible(true);
    megseBitBtn->setVisible(false);
}

// Switches between the two modes. Leaving the unclosed mode closes its dataset; entering it loads
// the documents, and an error there is shown while the mode stays on.
void TpznezForm::lezaratlanClick()
{
    // isVisible is true only when the parent windows are on screen as well, so the run from the
    // constructor comes out as off whatever the box holds.
    const bool on = lezaratlan->isChecked() && lezaratlan->isVisible();
    m_unclosedGrid->setVisible(on);
    zarBitBtn->setVisible(on);
    for (QWidget *w : m_periodFields)
        w->setVisible(!on);
    if (!on) {
        m_unclosed->Close();
        return;
    }
    try {
        loadUnclosed();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Asks for the unclosed documents of the desk now chosen. Errors are left to the callers, which
// both run it inside a try block.
void TpznezForm::loadUnclosed()
{
    JsonPut(m_unclosedQuery, QStringLiteral("cash_desk_id"), penztComboBox->currentData().toInt());
    m_unclosed->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("cash_document.get_cash_document_list"), {m_unclosedQuery}));
    tetgrid->ApplyArrangement();
}

// Opens the query with whatever SQL was set last, by the constructor or by a search. It adds the
// two parameters that kClosings itself needs and leaves the search's own ones in place, so a
// search can be repeated after a closing. Errors go to the callers.
void TpznezForm::runClosings()
{
    m_closings->Close();
    SetQueryParam(m_closings.get(), QStringLiteral("langid"), ftInteger, czLanguageNumber());
    SetQueryParam(m_closings.get(), QStringLiteral("ShortDateFormat"), ftString,
                  TFormatSettings::Current().ShortDateFormat);
    m_closings->Open();
    pDBGrid->ApplyArrangement();
}

// Builds the SQL from kClosings, whose text ends inside its where clause, so each condition is
// appended with "and". The values are collected in binds and set as parameters, not written into
// the text.
void TpznezForm::keresBitBtnClick()
{
    QString sql = QLatin1String(kClosings);
    QList<std::tuple<QString, TFieldType, QVariant>> binds;
    const int desk = penztComboBox->currentData().toInt();
    // A chosen desk narrows the list to that desk. With the blank item the list covers the desks
    // for which get_sm_right gives the logged-in user a value above 0.
    if (desk != 0) {
        sql += QStringLiteral(" and t.ptar_id = :ptar_id");
        binds.append({QStringLiteral("ptar_id"), ftInteger, desk});
    } else {
        sql += QStringLiteral(
            " and get_sm_right(null, get_table_id('PTAR_ROGZ'), t.ptar_id, :user_id, 'y') > 0");
        binds.append({QStringLiteral("user_id"), ftInteger, Tdata_mod::Instance()->LoggedUserData().id});
    }
    // toInt gives 0 for an empty field too, so an empty field and 0 both mean any number.
    if (nsorsz->text().toInt() != 0) {
        sql += QStringLiteral(" and n.napsorszam = :nsorsz");
        binds.append({QStringLiteral("nsorsz"), ftInteger, nsorsz->text().toInt()});
    }
    // The dates go as day texts: from the start of the from-day to the end of the to-day.
    if (dattol->HasDateText()) {
        sql += QStringLiteral(" and n.datum >= :dattol");
        binds.append({QStringLiteral("dattol"), ftString,
                      qiro::ToQDate(dattol->Date()).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    }
    // The bound is the start of the following day with a strict comparison, so the to-day counts
    // in full: for the 31st the limit is the 1st of the next month at 00:00:00, and a closing at
    // 18:30 on the 31st is still found.
    if (datig->HasDateText()) {
        sql += QStringLiteral(" and n.datum < :datig");
        binds.append(
            {QStringLiteral("datig"), ftString,
             qiro::ToQDate(datig->Date()).addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    }
    m_closings->Close();
    m_closings->SetSql({sql});
    // The parameters of the search before are thrown away first. Otherwise a :ptar_id from a
    // search by desk could stay behind when the new text has no such parameter.
    m_closings->SetParams(qiro::Params());
    for (const auto &[name, type, value] : binds)
        SetQueryParam(m_closings.get(), name, type, value);
    // On an error the buttons keep their state, so the user can correct the criteria and search
    // again at once.
    try {
        runClosings();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // After a good search the search and clear buttons give way to list and cancel, until torol
    // switches them back.
    keresBitBtn->setEnabled(false);
    keresBitBtn->setVisible(false);
    listaBitBtn->setEnabled(true);
    listaBitBtn->setVisible(true);
    ftorlBitBtn->setVisible(false);
    megseBitBtn->setVisible(true);
}

// Closes the chosen desk in a fixed order: confirm, lock, read the figures, count the cash, write
// the closing, write the counts, print, reload. Until the closing procedure is called nothing is
// written about the closing, so the user can still leave the counting window without a trace in
// the list.
void TpznezForm::zarBitBtnClick()
{
    const int desk = penztComboBox->currentData().toInt();
    if (desk == 0)
        return;
    if (AppMessageDlg(czText(1005356, "Biztosan lezárja a pénztárat?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString deskName = penztComboBox->currentText();
    // The lock is taken before the figures are read, so that two users who both go through this
    // lock cannot close the desk from the same figures. If it is not granted, the method ends
    // without touching the desk.
    if (!dm->LockRecord(QStringLiteral("PTAR_ROGZ"), desk,
                        deskName + u' ' + czText(1005874, "pénztár zárása"),
                        czText(1005873, "A pénztárat más zárja:")))
        return;
    // The desk is unlocked on every way out, also when a call fails.
    const auto unlock = qScopeGuard([dm, desk] { dm->UnlockRecord(QStringLiteral("PTAR_ROGZ"), desk); });
    try {
        const QVariant data =
            dm->GetAppSession()->Call(QStringLiteral("cash_document.get_cash_closing_datas"), {desk});
        // The reply holds the receipts and payments with their counts, and the number and closing
        // amount of the last closing. PlanCashClosing works out from them the new number, opening
        // and closing amounts, which the counting window, the procedure and the printout then
        // share.
        TCashClosingFigures figures;
        figures.receipts = qiro::Decimal::FromVariant(JsonReadVar(data, QStringLiteral("befiz")));
        figures.payments = qiro::Decimal::FromVariant(JsonReadVar(data, QStringLiteral("kifiz")));
        figures.receiptCount = JsonReadInt(data, QStringLiteral("befiz_db"));
        figures.paymentCount = JsonReadInt(data, QStringLiteral("kifiz_db"));
        figures.lastNumber = JsonReadInt(data, QStringLiteral("napsorszam"));
        figures.lastClosing = qiro::Decimal::FromVariant(JsonReadVar(data, QStringLiteral("zaro_ossz")));
        const TCashClosingPlan plan = PlanCashClosing(figures);

        // The denominations come with the largest value first. The query names its columns in
        // small letters, but the rows are read by capital names.
        QList<TCashDenomination> all;
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
                 QStringLiteral("select id, nev, osszeg from cimlet_torzs order by osszeg desc")))
            all.append({row.value(QStringLiteral("ID")).toInt(), row.value(QStringLiteral("NEV")).toString(),
                        qiro::Decimal::FromVariant(row.value(QStringLiteral("OSSZEG")))});
        // What is offered for counting depends on the decimals stored for the desk and on a system
        // setting, so the list can differ from desk to desk.
        const int decimals = qiro::invoicing::CashDeskRow(desk).value(QStringLiteral("dec")).toInt();
        const QList<TCashDenomination> offered =
            OfferedCashDenominations(all, decimals, dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit")));
        tomb_t record;
        // Slot i in each array of the record belongs to offered item i. The write after the
        // closing relies on this when it pairs record.counts with the ids and values, so the order
        // must not change in between.
        for (int i = 0; i < offered.size(); ++i) {
            record.names[i] = offered.at(i).name;
            record.ids[i] = offered.at(i).id;
            record.values[i] = offered.at(i).value.ToDouble();
        }
        // When the counting window returns false the method ends here, and the scope guard
        // releases the desk.
        if (!ShowCashDeskClosing(int(offered.size()), record, plan.number, plan.closing.ToDouble(),
                                 plan.opening.ToDouble()))
            return;
        int closingId = 0;
        // The closing call has its own try block, so that its failure gets its own message. The
        // lists are then read again to show the present state, the closings only if they were
        // open; an error in that reading goes to the outer handler.
        try {
            closingId =
                qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_cash_document.cash_desk_close"),
                                                  {{QStringLiteral("ppenz_hely_id"), desk},
                                                   {QStringLiteral("pindulo_ossz"), plan.opening.ToDouble()},
                                                   {QStringLiteral("pzaro_ossz"), plan.closing.ToDouble()},
                                                   {QStringLiteral("pki_db"), figures.paymentCount},
                                                   {QStringLiteral("pbe_db"), figures.receiptCount},
                                                   {QStringLiteral("pki_ossz"), figures.payments.ToDouble()},
                                                   {QStringLiteral("pbe_ossz"), figures.receipts.ToDouble()},
                                                   {QStringLiteral("pkezelo"), dm->LoggedUserData().id}},
                                                  {QStringLiteral("pnyzid")})
                    .value(QStringLiteral("pnyzid"))
                    .toInt();
        } catch (const std::exception &) {
            AppMessageDlg(czText(1005916, "A pénztár zárása nem sikerült!"), mtError, mbOK);
            if (m_closings->Active())
                runClosings();
            loadUnclosed();
            return;
        }
        // The counts are written after the closing because each row needs the id it returned. A
        // denomination with a count of 0 gets no row: counts of 0, 3, 0 and 1 make two calls.
        for (int i = 0; i < offered.size(); ++i)
            if (record.counts[i] > 0)
                qiro::masterdata::RunRegisterProc(QStringLiteral("CIML_IR"),
                                                  {{QStringLiteral("possz"), record.values[i]},
                                                   {QStringLiteral("pny_zaro_id"), closingId},
                                                   {QStringLiteral("pct_id"), record.ids[i]},
                                                   {QStringLiteral("pct_db"), record.counts[i]},
                                                   {QStringLiteral("pkezelo"), dm->LoggedUserData().id}});
        // The desk is released before the printing starts, so others need not wait for it while
        // the list is being printed.
        dm->UnlockRecord(QStringLiteral("PTAR_ROGZ"), desk);
        PrintCashDeskClosingList(desk, closingId, plan.number, false, deskName, this);
        // Both lists are read again, as the closing adds a row to the closings and changes which
        // documents count as unclosed. The closings open even if no search was made.
        runClosings();
        loadUnclosed();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Opens the window modally, and does nothing without a data module or the right "penzt_felvitel".
// This is the right asked for at opening; the closing button makes no further check of its own.
void ShowCashClosings(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_felvitel")))
        return;
    TpznezForm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

// Ties the name "Open_pznez" to the window. The opener ignores its argument list and returns true
// even when the right is missing and nothing was opened.
void RegisterCashClosings()
{
    TModuleOpeners::Register(QStringLiteral("Open_pznez"), [](QWidget *owner, const QVariantList &) {
        ShowCashClosings(owner);
        return true;
    });
}
