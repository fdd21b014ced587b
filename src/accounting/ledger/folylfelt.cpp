/*
 * Turns a dialog's conditions into one SQL statement over fkv_forgalom and shows the posted lines
 * in a grid that can be printed. The first account added fixes the statement kind and the
 * dimension, and later accounts must match both. A change of a condition closes the query, so old
 * rows do not stay beside new conditions, and printing starts a new search when it finds the query
 * closed. The list box and m_accountIds run in parallel: row i of one is entry i of the other.
 * After the modal window is gone, the shared account list of the data module is reloaded in
 * account order.
 */
#include "accounting/ledger/folylfelt.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The account ids are written as literals into the "in (...)" list of Search, so this also bounds
// the length of the SQL text. AddAccount leaves without a message once the list holds this many.
constexpr int kMaxAccounts = 500;

// The case has no else branch, so a document type outside the seven letters comes back as null.
// The text goes straight into the select list of Search, which adds the alias sbiztip.
QString statementKindSql()
{
    return QStringLiteral("case frg.bizonylattipus when 'S' then 'Számla' when 'B' then 'Bank' when 'P' then "
                          "'Pénztár' when 'L' then 'Belső bizonylat' when 'E' then 'Vegyes feladás' when 'V' then "
                          "'Belső v.feladás' when 'N' then 'Nyitó tétel' end");
}

} // namespace

// The reset at the end needs every control, the view and the query, and the handlers are connected
// by then, so it has to stay the last step.
Tfolyosz_felt::Tfolyosz_felt(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("folyosz_felt"));
    setWindowTitle(GetLangText(9000219, QStringLiteral("Folyószámla lista")));
    // The query starts without SQL, because the statement depends on the conditions; Search writes
    // it anew for each run.
    m_query = LedgerQuery({});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *conditions = new QGridLayout;
    talca_box = new QListWidget(this);
    talca_box->setObjectName(QStringLiteral("talca_box"));
    talca_box->setMaximumHeight(90);
    // The list has no remove button: Insert and Delete reach it through eventFilter.
    talca_box->installEventFilter(this);
    btnAdd = NamedButton<TZButton>(this, "BtnImportfile", 9870063, "Főkönyvi szám &hozzáadása");
    cbMinden = KMMakeCheckBox(this, "cbMinden", 9870064, "M&inden dimenzió értékre");
    dim_nev = new TZEdit(this);
    dim_nev->setObjectName(QStringLiteral("dim_nev"));
    // Read-only, because the text is only a picture of m_customer. A typed value would not reach
    // the query, so a click or the Tab key opens the picker instead.
    dim_nev->setReadOnly(true);
    dim_nev->installEventFilter(this);
    btnDimVal = NamedButton<TZButton>(this, "btnDimVal", 9870040, "&---");
    lblDimErtek = new QLabel(this);
    lblDimErtek->setObjectName(QStringLiteral("lblDimErtek"));
    dattol = new TZDateEdit(this);
    datig = new TZDateEdit(this);
    LastCloseDatum = new TZDateEdit(this);
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    telep = new TZComboBox(this);
    telep->setObjectName(QStringLiteral("telep"));
    cbKiegyenlitettek = KMMakeCheckBox(this, "cbKiegyenlitettek", 9870065, "&Kiegyenlitettek is");
    cbTetelesen = KMMakeCheckBox(this, "cbTetelesen", 9870066, "&Tételesen");
    cbNullas = KMMakeCheckBox(this, "cbNullas", 9870067, "&Nullás sorok is");
    cbNullas->setVisible(false);
    conditions->addWidget(
        LedgerCaption(this, GetLangText(9870068, QStringLiteral("&Listázandó főkönyv, vagy főkönyvek:")), talca_box), 0,
        0);
    conditions->addWidget(talca_box, 1, 0, 3, 1);
    conditions->addWidget(btnAdd, 1, 1);
    conditions->addWidget(lblDimErtek, 2, 1);
    conditions->addWidget(cbMinden, 3, 1);
    conditions->addWidget(dim_nev, 3, 2);
    conditions->addWidget(btnDimVal, 3, 3);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870069, QStringLiteral("&Dátumtól")), dattol), 0, 4);
    conditions->addWidget(dattol, 0, 5);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870070, QStringLiteral("dátumi&g")), datig), 1, 4);
    conditions->addWidget(datig, 1, 5);
    conditions->addWidget(btnPeriod, 1, 6);
    conditions->addWidget(new QLabel(GetLangText(9870071, QStringLiteral("Utolsó kiegyenlítés")), this), 2, 4);
    conditions->addWidget(LastCloseDatum, 2, 5);
    conditions->addWidget(LedgerCaption(this, GetLangText(9870072, QStringLiteral("T&elep")), telep), 3, 4);
    conditions->addWidget(telep, 3, 5);
    conditions->addWidget(cbKiegyenlitettek, 0, 7);
    conditions->addWidget(cbTetelesen, 1, 7);
    conditions->addWidget(cbNullas, 2, 7);
    conditions->setColumnStretch(0, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{btnAdd, cbMinden, cbKiegyenlitettek, cbTetelesen, cbNullas})
        w->setMinimumWidth(w->sizeHint().width());

    grid = new TZcxGrid(this);
    // Two sections, positive and negative, both without decimals: amounts are shown rounded to
    // whole units, while the rows keep their full value.
    const QString amount = QStringLiteral(",##0;-,##0");
    // The field names must match the column names and aliases of the select in Search. NEV is such
    // an alias, the account number and its name joined with a space.
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("NEV"), 9870023, QStringLiteral("Főkönyvi szám"), false, false, false, 0, true},
         {QStringLiteral("DNEV"), 9870073, QStringLiteral("Ügyfél"), false, false, false, 0, true},
         {QStringLiteral("SKONTDAT"), 9870017, QStringLiteral("Dátum"), false, false, true, 90},
         {QStringLiteral("KONT_BIZSZAM"), 9870005, QStringLiteral("Bizonylat száma"), false, false, true, 140},
         {QStringLiteral("BIZONYLATTIPUS"), 9870018, QStringLiteral("Típus"), false, false, true, 50},
         {QStringLiteral("KONT_MEGJEGYZES"), 9870019, QStringLiteral("Iktatószám"), false, false, true, 180},
         {QStringLiteral("T_OSSZEG"), 9870020, QStringLiteral("T összeg"), false, false, true, 110, false, amount},
         {QStringLiteral("K_OSSZEG"), 9870021, QStringLiteral("K összeg"), false, false, true, 110, false, amount},
         {QStringLiteral("KIEGYENLITENDO"), 9870008, QStringLiteral("Kiegyenlítendő"), false, false, true, 110, false,
          amount},
         {QStringLiteral("SBIZID"), 0, QStringLiteral("SBIZID"), false, false, false}},
        m_source.get());

    btnKereses = NamedButton<TZButton>(this, "OkBtn1", 9870041, "Keresés");
    btnTorles = NamedButton<TZButton>(this, "btnTorles", 9870074, "&Feltétel törlés");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9870075, "&Lista");
    btnMegsem = NamedButton<TZButton>(this, "btnMegsem", 9660029, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnKereses, btnTorles, btnLista})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The sites of the data module's list in the current language.
    LedgerFillSites(this, telep);

    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Search(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { torl(); });
    connect(btnAdd, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { AddAccount(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PrintList(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnDimVal, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { ChooseStatementValue(); }); });
    // Uses clicked and not toggled, because clicked comes only from the user. The setChecked calls
    // in torl and ChooseStatementValue therefore do not open the picker. Ticking drops the chosen
    // customer; unticking asks for one, and a cancelled picker ticks the box again.
    connect(cbMinden, &QAbstractButton::clicked, this, [this](bool on) {
        if (on) {
            m_customer = TDimensionValueChoice();
            dim_nev->clear();
            conditionChanged();
        } else {
            RepGuarded(this, [this] { ChooseStatementValue(); });
        }
    });
    connect(cbKiegyenlitettek, &QAbstractButton::toggled, this, [this] { conditionChanged(); });
    // Uses toggled, so the setChecked in torl expands the rows as well. It only changes how loaded
    // rows are shown, so the query stays open.
    connect(cbTetelesen, &QAbstractButton::toggled, this, [this](bool on) {
        on ? tv->FullExpand() : tv->FullCollapse();
        cbNullas->setChecked(false);
    });
    // The account picker is asked for the year of the from date, so a newly chosen period has to
    // update m_pickerYear too.
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] {
        if (LedgerChoosePeriod(this, dattol, datig))
            m_pickerYear = DeskDay(dattol).year();
        conditionChanged();
    });
    // A new to date can push the last settlement date forward: with a to date of the 31st and a
    // settlement date of the 15th, the latter becomes the 31st. An emptied settlement date is
    // filled the same way, since a null QDate sorts before every valid one. With no valid to date
    // nothing is moved.
    for (TZDateEdit *d : {dattol, datig, LastCloseDatum})
        connect(d, &QLineEdit::editingFinished, this, [this, d] {
            if (d == dattol && DeskDay(dattol).isValid())
                m_pickerYear = DeskDay(dattol).year();
            // The last settlement date is never before the to date.
            if (d != dattol && DeskDay(datig).isValid() && DeskDay(LastCloseDatum) < DeskDay(datig))
                LastCloseDatum->SetDate(qiro::ToDateTime(DeskDay(datig)));
            conditionChanged();
        });
    resize(1100, 660);
    torl();
}

// The members m_source and m_query die before the child widgets, which the base class deletes
// later. The view is detached first, or it would still point to a destroyed data source.
Tfolyosz_felt::~Tfolyosz_felt()
{
    tv->SetDataSource(nullptr);
}

// Closing is the whole message: the grid empties, RowCount gives 0 and PrintList knows that it has
// to search again.
void Tfolyosz_felt::conditionChanged()
{
    m_query->Close();
}

// The customer controls are disabled because without an account there is no dimension to choose a
// value from; AddAccount enables them with the first account. Setting cbMinden here does not open
// the picker, as its handler listens to clicks only. m_pickerYear returns to 0 and gets a year
// again from an edited from date or a chosen period.
void Tfolyosz_felt::torl()
{
    cbMinden->setChecked(true);
    cbMinden->setEnabled(false);
    dim_nev->clear();
    dim_nev->setEnabled(false);
    btnDimVal->setEnabled(false);
    m_customer = TDimensionValueChoice();
    const QDate today = qiro::ClockNow().date();
    LedgerStartPeriod(dattol, datig);
    LastCloseDatum->SetDate(qiro::ToDateTime(today));
    m_pickerYear = 0;
    m_dim = TDimenzioLeiroRec();
    m_hasDim = false;
    m_kind.clear();
    m_accountIds.clear();
    talca_box->clear();
    lblDimErtek->clear();
    cbTetelesen->setChecked(true);
    telep->setCurrentIndex(0);
    m_query->Close();
}

// The picked account passes its checks in a fixed order: already listed, statement kind, readable
// dimension, same dimension, room in the list. A kind or dimension failure shows a message; a
// cancelled picker, a duplicate and a full list leave silently. Nothing of the window's state
// changes before all of them have passed.
void Tfolyosz_felt::AddAccount()
{
    TLedgerAccountChoice request;
    request.owner = this;
    request.kinds = QStringLiteral("VS");
    request.account.FKV_ERVENYESSEGIEV = m_pickerYear;
    if (!TAccountingServices::SelectLedgerAccount(request))
        return;
    const TFokonyviSzamRec &account = request.account;
    if (m_accountIds.contains(account.FKV_ID))
        return;
    TDimenzioLeiroRec dim;
    // A dimension number of 0 means that none is loaded, and the short circuit skips the call. The
    // result is only kept here, so that a wrong statement kind is reported before a missing
    // dimension.
    const bool readable = account.FKV_FOLYOSZAMLA_DIM_NO != 0 && KMLoadDimension(account.FKV_FOLYOSZAMLA_DIM_NO, dim);
    if (!m_accountIds.isEmpty() && account.fkv_folyoszamlas != m_kind) {
        AppMessageDlgByID(9002074, mtWarning, mbOK,
                          QStringLiteral("A főkönyvi szám folyószámla típusa eltér a listában szereplőkétől!"));
        return;
    }
    if (!readable) {
        AppMessageDlgByID(9002075, mtWarning, mbOK,
                          QStringLiteral("A főkönyvi számhoz nincs folyószámla dimenzió rendelve!"));
        return;
    }
    // From here on dim is known to be loaded, so its id can be compared with that of the first
    // account. One customer condition is applied to all listed accounts, which works only if they
    // share the dimension.
    if (!m_accountIds.isEmpty() && dim.DIMID != m_dim.DIMID) {
        AppMessageDlgByID(9002076, mtWarning, mbOK,
                          QStringLiteral("A főkönyvi szám folyószámla dimenziója eltér a listában szereplőkétől!"));
        return;
    }
    if (m_accountIds.size() >= kMaxAccounts)
        return;
    // The first account sets the rule for the later ones and makes the customer condition
    // available.
    if (m_accountIds.isEmpty()) {
        m_dim = dim;
        m_hasDim = true;
        m_kind = account.fkv_folyoszamlas;
        lblDimErtek->setText(dim.NEV);
        cbMinden->setEnabled(true);
        dim_nev->setEnabled(true);
        btnDimVal->setEnabled(true);
    }
    // Search takes the part before the first space as the account number for the title, so the
    // number must stay first and be followed by a space. The id is appended right after, which
    // keeps both lists in step.
    talca_box->addItem(account.FKV_SZAMLASZAM + u' ' + account.FKV_MEGNEVEZES);
    m_accountIds << account.FKV_ID;
    conditionChanged();
}

// With no row selected currentRow is -1 and nothing happens. takeItem hands the item over to the
// caller, hence the delete. Box and id list lose the same index, or later rows would stand for the
// wrong accounts. When the last account goes, kind and dimension are cleared, so the next one may
// be of another kind.
void Tfolyosz_felt::RemoveSelectedAccount()
{
    const int row = talca_box->currentRow();
    if (row < 0 || row >= m_accountIds.size())
        return;
    delete talca_box->takeItem(row);
    m_accountIds.removeAt(row);
    if (m_accountIds.isEmpty()) {
        m_dim = TDimenzioLeiroRec();
        m_hasDim = false;
        m_kind.clear();
        lblDimErtek->clear();
    }
    conditionChanged();
}

// A filled valueExtra takes the place of the name: id 120 with the name "A" gives "120 A", and
// with the extra "B" it gives "120 B". No customer gives an empty text, which ChooseStatementValue
// reads as "all values".
void Tfolyosz_felt::showCustomer()
{
    dim_nev->setText(m_customer.IsEmpty() ? QString()
                     : m_customer.valueExtra.trimmed().isEmpty()
                         ? m_customer.valueId + u' ' + m_customer.valueName
                         : m_customer.valueId + u' ' + m_customer.valueExtra);
}

// Gives the picker the current choice and the ids of the listed accounts, joined with commas.
// Leaving the picker without a choice does not keep the former customer: it is cleared and the
// statement covers all values again.
void Tfolyosz_felt::ChooseStatementValue()
{
    if (m_accountIds.isEmpty())
        return;
    QStringList ids;
    for (int id : m_accountIds)
        ids << QString::number(id);
    const bool chosen = KMSelectDimensionValue(this, m_dim, m_customer, ids.join(QStringLiteral(", ")));
    if (!chosen)
        m_customer = TDimensionValueChoice();
    showCustomer();
    // The box follows the field, ticked when no value is shown. The blocker works to the end of
    // the method and keeps this from coming back as a user's change.
    const QSignalBlocker block(cbMinden);
    cbMinden->setChecked(dim_nev->text().isEmpty());
    conditionChanged();
}

// Builds the statement in pieces and then binds the parameters. Each optional condition adds its
// own placeholder, and the bind further down has to depend on the same test; whoever changes one
// must change the other. Without accounts it returns at once, since an empty "in ()" is not valid
// SQL.
void Tfolyosz_felt::Search()
{
    if (m_accountIds.isEmpty())
        return;
    QStringList numbers, ids;
    for (int i = 0; i < talca_box->count(); ++i)
        numbers << talca_box->item(i)->text().section(u' ', 0, 0);
    for (int id : m_accountIds)
        ids << QString::number(id);
    m_title = numbers.join(QStringLiteral(", "));
    const bool settledToo = cbKiegyenlitettek->isChecked();
    const QDate to = DeskDay(datig);
    // The remainder of a line is debit minus credit plus what get_kiegyenlites returns. A debit of
    // 1000 with a returned -400 leaves 600; with -1000 it leaves 0. The SBIZID case picks the key
    // column that belongs to the document type, and to_char brings the one for 'V' to the type of
    // the other branches.
    QStringList sql{
        QStringLiteral("select f.fkv_szamlaszam, f.fkv_megnevezes, frg.dim9_knyvcim_id dim, d.knyvcim_nev dnev, "
                       "frg.dim2_kont_datum skontdat, frg.bizonylattipus, ") +
            statementKindSql() + QStringLiteral(" sbiztip, ") +
            QStringLiteral("case frg.bizonylattipus when 'S' then frg.t_szlafej_id when 'B' then frg.t_bankfej_id when "
                           "'P' then frg.t_ptarfej_id when 'L' then frg.t_befej_id when 'E' then frg.t_egyebfej_id "
                           "when 'V' then to_char(frg.k_vegyes_fejid) else frg.t_etorzs_id end sbizid, "
                           "rtrim(frg.kont_bizszam) kont_bizszam, frg.kont_id, frg.kont_megjegyzes, "
                           "frg.dim31_ktg_telephely,"),
        settledToo ? QStringLiteral("nvl(frg.t_osszeg, 0) t_osszeg, nvl(frg.k_osszeg, 0) k_osszeg,")
                   : QStringLiteral("case when nvl(frg.t_osszeg, 0) = 0 then -get_kiegyenlites(frg.kont_id, :vdat) "
                                    "else frg.t_osszeg end t_osszeg, case when nvl(frg.k_osszeg, 0) = 0 then "
                                    "get_kiegyenlites(frg.kont_id, :vdat) else frg.k_osszeg end k_osszeg,"),
        QStringLiteral("nvl(frg.t_osszeg, 0) - nvl(frg.k_osszeg, 0) + get_kiegyenlites(frg.kont_id, :vdat) "
                       "kiegyenlitendo, f.fkv_szamlaszam || ' ' || f.fkv_megnevezes nev"),
        QStringLiteral("from fkv_forgalom frg join fokonyvi_karton f on f.fkv_id = frg.fkv_id left join "
                       "konyvelesi_cimek d on d.knyvcim_id = frg.dim9_knyvcim_id"),
        QStringLiteral("where frg.kont_status = 'K' and frg.fkv_id in (") + ids.join(QStringLiteral(", ")) +
            QStringLiteral(")")};
    // The upper bound is exclusive and is bound to the day after the to date: for the 31st it is
    // the 1st at midnight, so a posting at 14:30 on the 31st still counts. Without a valid to date
    // neither bound is added, and the from date has no effect.
    if (to.isValid())
        sql << QStringLiteral("and frg.dim2_kont_datum >= :pdattol and frg.dim2_kont_datum < :pdatig");
    // Open items are chosen as of the to date, while the remainder column is worked out as of the
    // last settlement date. An item still open on the to date and paid before the settlement date
    // is therefore listed with a remainder of 0.
    if (!settledToo)
        sql << (to.isValid() ? QStringLiteral("and nvl(frg.t_osszeg, 0) - nvl(frg.k_osszeg, 0) + "
                                              "get_kiegyenlites(frg.kont_id, :pdatig_kiegy) <> 0")
                             : QStringLiteral("and nvl(frg.t_osszeg, 0) - nvl(frg.k_osszeg, 0) + "
                                              "get_kiegyenlites(frg.kont_id) <> 0"));
    const QString site = telep->currentData().toString();
    if (!site.isEmpty())
        sql << QStringLiteral("and frg.dim31_ktg_telephely = :ptelep");
    QString value;
    // The condition text comes from the dimension, and its first character is cut off before it
    // joins the statement. Its value is bound as pvalue below, in the form KMSettlementValueBind
    // makes for the same dimension.
    if (!m_customer.IsEmpty() && KMSettlementValueCondition(m_dim, QStringLiteral("frg"), value) && !value.isEmpty())
        sql << value.mid(1);
    // Lines with a filled ki_javit or kit_javit are left out. The order runs by account, customer
    // and date; the customer id separates partners of the same name, and kont_id settles lines of
    // the same day.
    sql << QStringLiteral("and frg.ki_javit is null and frg.kit_javit is null")
        << QStringLiteral("order by f.fkv_szamlaszam, d.knyvcim_nev, frg.dim9_knyvcim_id, frg.dim2_kont_datum, "
                          "frg.kont_id");
    m_query->Close();
    m_query->SetSql(sql);
    const QDate last = DeskDay(LastCloseDatum);
    // This parameter is in the statement in every case, so it always needs a value; an empty
    // settlement date counts as today.
    LedgerSetParam(*m_query, "vdat", QDateTime(last.isValid() ? last : qiro::ClockNow().date(), QTime(0, 0)));
    if (to.isValid()) {
        LedgerSetParam(*m_query, "pdattol", QDateTime(DeskDay(dattol), QTime(0, 0)));
        LedgerSetParam(*m_query, "pdatig", QDateTime(to.addDays(1), QTime(0, 0)));
    }
    if (!settledToo && to.isValid())
        LedgerSetParam(*m_query, "pdatig_kiegy", QDateTime(to, QTime(0, 0)));
    if (!site.isEmpty())
        LedgerSetParam(*m_query, "ptelep", site);
    if (!m_customer.IsEmpty() && !value.isEmpty())
        LedgerSetParam(*m_query, "pvalue", KMSettlementValueBind(m_dim, m_customer.valueId));
    LedgerOpenWaiting(*m_query);
    // The handler of the check box runs only when the box changes, so freshly loaded rows need
    // their state set here.
    cbTetelesen->isChecked() ? tv->FullExpand() : tv->FullCollapse();
}

int Tfolyosz_felt::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

// The title always fits the rows: m_title is set by Search, and adding or removing an account
// closes the query, which brings a new search here first.
void Tfolyosz_felt::PrintList()
{
    if (!m_query->Active())
        Search();
    ShowGridExportPrint(this, tv, GetLangText(9000395, QStringLiteral("Kiegyenlítések")),
                        m_title + u' ' + dim_nev->text(), true, true, QString(), QString(), 1);
}

bool Tfolyosz_felt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == talca_box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            RepGuarded(this, [this] { AddAccount(); });
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            RemoveSelectedAccount();
            return true;
        }
        // The remaining keys, arrows included, close the result and then go on to the list as
        // usual.
        conditionChanged();
    }
    // A filter sees the press before the widget can refuse it, so the enabled state has to be
    // tested here.
    if (watched == dim_nev && event->type() == QEvent::MouseButtonPress && dim_nev->isEnabled()) {
        RepGuarded(this, [this] { ChooseStatementValue(); });
        return true;
    }
    // Entering the customer by the keyboard asks for one too (the focus coming back from the
    // picker does not).
    if (watched == dim_nev && event->type() == QEvent::FocusIn) {
        // The picker is queued, so it opens after the focus change has finished and not in the
        // middle of it. With this as the context object, the call is dropped if the window is gone
        // by then.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { RepGuarded(this, [this] { ChooseStatementValue(); }); }, Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

// Taking the key here also keeps the dialog from pressing its default button. Check boxes are
// QAbstractButtons too, so Enter on them goes on to the base class.
void Tfolyosz_felt::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton *>(focusWidget())) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

void KMRestoreAccountListOrder()
{
    TKMDataModule *km = TKMDataModule::Instance();
    TZRpcClientDBQuery *accounts = km ? km->Lookup(QStringLiteral("fokszq")) : nullptr;
    if (!accounts)
        return;
    accounts->Close();
    QStringList sql = accounts->Sql();
    // Searches from the end, so that only the last line with the word is replaced, and not one
    // further up in the statement. The whole line is overwritten, so the order clause must stand
    // on a line of its own. If no line matches, the SQL stays as it is and the list is just
    // reopened.
    for (int i = sql.size() - 1; i >= 0; --i)
        if (sql.at(i).contains(QLatin1String("ORDER"), Qt::CaseInsensitive)) {
            sql[i] = QStringLiteral("order by fkv_szamlaszam");
            break;
        }
    accounts->SetSql(sql);
    LedgerSetParam(*accounts, "paktev", KMGlobals().workingYear);
    RepGuarded(km, [km] { km->OpenLookup(QStringLiteral("fokszq")); });
}

void ShowAccountStatement(QWidget *owner)
{
    {
        // The inner block ends the window's life before the shared list is closed and reloaded.
        // The reload happens however the window was left.
        Tfolyosz_felt form(owner ? owner : QApplication::activeWindow());
        form.exec();
    }
    KMRestoreAccountListOrder();
}
