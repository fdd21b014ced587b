/*
 * Shows and edits the importer's warranty data in modal windows: the claim list with its filters,
 * the date intervals, the code lists with the items of a recall code, and the parts report. The
 * windows read their fields, call the session module from EnsureImpGweDataModule and show its data
 * sets, or sets of their own that it fills, through a data source. Portal calls go through igTry,
 * so a refusal is reported and the window stays open. After a saved change the list is loaded
 * again. EnsureYrcDataModule has to come first, as the administrator's right is read from there.
 */
#include "interfaces/importer/impgwelist.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/portalconnection.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

QString igText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The caller owns the returned source and has to keep it as long as a view uses it; the source
// points at the set, which must live as long too.
std::unique_ptr<TDataSource> sourceOf(TDataSet &set)
{
    auto ds = std::make_unique<TDataSource>();
    ds->SetDataSet(&set);
    return ds;
}

// A closed set, an empty one and an unknown field give an empty QVariant, which reads as 0, an
// empty text or an invalid date; callers take an id of 0 as no row.
QVariant currentOf(const TDataSet &set, const char *field)
{
    if (!set.Active() || set.IsEmpty())
        return {};
    const TField *f = set.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// The counterpart of setDay: an edit without a date gives an invalid QDate, the form in which the
// search takes a date as not set.
QDate dayOf(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

void setDay(TZDateEdit *edit, const QDate &day)
{
    // An invalid day is written as TDateTime 0, which stands for an empty edit; a valid one gets
    // the time 00:00.
    edit->SetDate(day.isValid() ? qiro::ToDateTime(QDateTime(day, QTime(0, 0))) : TDateTime(0));
}

// Runs a portal call of a window; a refusal reaches the user, the window stays.
template <class F> bool igTry(QWidget *window, F &&call)
{
    // True means the call ran to its end. Exception and its descendants are caught, anything else
    // goes on to the caller. The window may be null, as when the list window could not be built.
    try {
        call();
        return true;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(window, e);
        return false;
    }
}

void addRow(QVBoxLayout *layout, const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    row->addStretch();
    for (QWidget *w : right)
        row->addWidget(w);
    layout->addLayout(row);
}

// A small modal editor: labelled fields, OK and Cancel; OK runs save, which may refuse.
class TIgEditor : public TZForm
{
public:
    // The editor starts without fields: the caller adds them through edit and date, which append a
    // row each in the order of the calls, then sets save and runs exec.
    TIgEditor(QWidget *owner, const QString &caption) : TZForm(owner)
    {
        setWindowTitle(caption);
        auto *layout = new QVBoxLayout(this);
        form = new QFormLayout;
        layout->addLayout(form);
        btn_ok = NamedButton(this, "btn_ok", 0, "Rendben");
        btn_cancel = NamedButton(this, "btn_cancel", 1000041, "Mégsem");
        addRow(layout, {}, {btn_ok, btn_cancel});
        connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
        // A refusal from the portal keeps the editor open with what was typed. Without a save set,
        // OK does nothing.
        connect(btn_ok, &QPushButton::clicked, this, [this] {
            if (save && igTry(this, save))
                accept();
        });
    }
    TZEdit *edit(const char *name, const QString &caption, int maxLength, const QString &value)
    {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        // The limit is set before the text, and QLineEdit cuts a longer value to it, so a stored
        // text over the limit appears shortened.
        e->setMaxLength(maxLength);
        e->setText(value);
        form->addRow(caption, e);
        return e;
    }
    TZDateEdit *date(const char *name, const QString &caption, const QDate &value)
    {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        setDay(d, value);
        form->addRow(caption, d);
        return d;
    }
    QFormLayout *form = nullptr;
    TZButton *btn_ok = nullptr, *btn_cancel = nullptr;
    // Runs while exec is still active, so it may hold pointers to the editor's fields.
    std::function<void()> save;
};

// A code's id: the list names it "code_id" or, as the portal answers it, "id".
int codeIdOf(const TDataSet &codes)
{
    // The first name wins when it has a value; with neither, or without a current row, the id is
    // 0, which EditGweCode takes as a new code.
    const QVariant id = currentOf(codes, "CODE_ID");
    return id.isValid() ? id.toInt() : currentOf(codes, "ID").toInt();
}

TZcxGridDBTableView *igView(TZcxGrid *grid, const QList<md::TRegisterColumn> &columns, TDataSource *source)
{
    TZcxGridDBTableView *view = md::CreateRegisterView(grid, columns, source);
    view->setObjectName(QStringLiteral("tv"));
    return view;
}

} // namespace

// ---- the claim list ----------------------------------------------------------------------

TIMP_GWE_frm::TIMP_GWE_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("IMP_GWE_frm"));
    setWindowTitle(igText(0, "Garanciális javítások"));
    // The first use in a session loads the base data over the portal and may throw, so the window
    // has to be built inside igTry.
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    const TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    // Taken once, so a changed right does not reach an open window. Without the session's data
    // module the user counts as no administrator.
    admin = yrc && yrc->RightGweAdmin;
    // Members rather than locals, since the grid and the two check lists go on reading through
    // these sources while the window is open.
    ds_wkf_search = sourceOf(dm->mem_wkf_search);
    ds_states = sourceOf(dm->mem_REPAIR_VISIT_STATUS);
    ds_advisors = sourceOf(dm->mem_advisor);

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    const auto label = [this](const char *text) { return new QLabel(igText(0, text), this); };
    lcb_SubDealer = new QComboBox(this);
    lcb_SubDealer->setObjectName(QStringLiteral("lcb_SubDealer"));
    // The empty entry carries 0, the value a search without a dealer filter starts with.
    lcb_SubDealer->addItem(QString(), 0);
    // Records count from 1 and the loop moves the shared set's own cursor, which ends on the last
    // dealer. A closed set leaves just the empty entry.
    for (int i = 1; dm->mem_dealer.Active() && i <= dm->mem_dealer.RecordCount(); ++i) {
        dm->mem_dealer.SetRecNo(i);
        lcb_SubDealer->addItem(dm->mem_dealer.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                               dm->mem_dealer.FieldByName(QStringLiteral("ID"))->AsInteger());
    }
    lcb_fordstatus = new QComboBox(this);
    lcb_fordstatus->setObjectName(QStringLiteral("lcb_fordstatus"));
    lcb_fordstatus->addItem(QString(), QString());
    for (int i = 1; dm->mem_fordstatus.Active() && i <= dm->mem_fordstatus.RecordCount(); ++i) {
        dm->mem_fordstatus.SetRecNo(i);
        // The portal filters by the status's key.
        lcb_fordstatus->addItem(dm->mem_fordstatus.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                                dm->mem_fordstatus.FieldByName(QStringLiteral("ID"))->AsString());
    }
    const auto edit = [this](TZEdit *&target, const char *name) {
        target = new TZEdit(this);
        target->setObjectName(QLatin1String(name));
    };
    edit(e_RONumber, "e_RONumber");
    edit(e_VIN, "e_VIN");
    edit(e_repair_number, "e_repair_number");
    const auto check = [this](TZDBCheckComboBox *&target, const char *name, TDataSource *source) {
        target = new TZDBCheckComboBox(this);
        target->SetName(QLatin1String(name));
        target->SetKeyField(QStringLiteral("ID"));
        target->SetListField(QStringLiteral("DESCRIPTION"));
        target->SetListSource(source);
    };
    check(ccb_VISIT_STATE, "ccb_VISIT_STATE", ds_states.get());
    check(ccb_advisor, "ccb_advisor", ds_advisors.get());
    filters->addWidget(label("Márkakereskedő kód"), 0, 0);
    filters->addWidget(lcb_SubDealer, 0, 1);
    filters->addWidget(label("Munkalapszám"), 1, 0);
    filters->addWidget(e_RONumber, 1, 1);
    filters->addWidget(label("VIN"), 2, 0);
    filters->addWidget(e_VIN, 2, 1);
    filters->addWidget(label("Ügy állapota"), 3, 0);
    filters->addWidget(ccb_VISIT_STATE, 3, 1);
    filters->addWidget(label("Javítás sz."), 4, 0);
    filters->addWidget(e_repair_number, 4, 1);
    filters->addWidget(label("Ford státusz"), 5, 0);
    filters->addWidget(lcb_fordstatus, 5, 1);
    filters->addWidget(label("Munkafelvevő"), 6, 0);
    filters->addWidget(ccb_advisor, 6, 1);
    // The position of a range is its meaning: Search copies range i into the pair of dates at the
    // same position, 3 is the creation date preset below and 4 the Ford payment range hidden from
    // users without the administrator's right.
    const char *const ranges[] = {"Importőrnek küldve", "Fordnak küldve", "Lezárva",
                                  "Létrehozás dátuma",  "Ford fizetés",   "Kifizetések időszaka"};
    for (int i = 0; i < 6; ++i) {
        auto *line = new QWidget(this);
        auto *lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        from[i] = new TZDateEdit(line);
        from[i]->setObjectName(QStringLiteral("de_from_%1").arg(i));
        to[i] = new TZDateEdit(line);
        to[i]->setObjectName(QStringLiteral("de_to_%1").arg(i));
        auto *dates = NamedButton(line, "btn_dates", QStringLiteral("&---"));
        auto *interval = NamedButton(line, "btn_interval", QStringLiteral("Intervallum"));
        lineLayout->addWidget(new QLabel(igText(0, ranges[i]), line));
        lineLayout->addStretch();
        lineLayout->addWidget(from[i]);
        lineLayout->addWidget(new QLabel(QStringLiteral("-"), line));
        lineLayout->addWidget(to[i]);
        lineLayout->addWidget(dates);
        lineLayout->addWidget(interval);
        filters->addWidget(line, i, 2);
        const QString caption = igText(0, ranges[i]);
        // The pair is copied into locals so that the handlers keep this line's edits after i has
        // moved on.
        TZDateEdit *a = from[i], *b = to[i];
        connect(dates, &QPushButton::clicked, this, [caption, a, b] {
            // The dialog takes the preset by reference; a local means that every click starts from
            // the same one instead of the last choice.
            int preset = 4;
            ShowDateIntervalDialog(caption, a, b, preset);
        });
        // Choosing an interval is open to every user of the list, changing the intervals just to
        // the administrator.
        connect(interval, &QPushButton::clicked, this, [this, a, b] { ChooseGweInterval(a, b, admin); });
        if (i == 4)
            fordPayFilter = line;
    }
    filters->setColumnStretch(1, 1);
    layout->addLayout(filters);
    // The list starts with claims created in the last 90 days, with no upper end: opened on 31
    // March of a year that is no leap year, it begins at 31 December.
    setDay(from[3], qiro::ClockNow().date().addDays(-90));

    grid = new TZcxGrid(this);
    using Column = md::TRegisterColumn;
    // The part after the semicolon formats negative amounts: 1234.5 shows as 1,234.50 and -1234.5
    // as -1,234.50, with comma and point as separators.
    const auto amount = [](const char *field, const char *caption) {
        Column c{QLatin1String(field), 0, QString::fromUtf8(caption)};
        c.displayFormat = QStringLiteral(",##0.00;-,##0.00");
        return c;
    };
    const auto hidden = [](const char *field) {
        Column c{QLatin1String(field), 0, QLatin1String(field)};
        c.visible = false;
        return c;
    };
    const auto day = [](const char *field, const char *caption) {
        return Column{QLatin1String(field), 0, QString::fromUtf8(caption)};
    };
    // Columns appear in the order they are added, so the administrator's groups are put in between
    // in steps rather than appended at the end.
    QList<Column> columns{Column{QStringLiteral("DEALER"), 0, QStringLiteral("Márkakereskedő")},
                          Column{QStringLiteral("REPAIR_DATE"), 0, QStringLiteral("Javítás dátuma"), true},
                          Column{QStringLiteral("VIN"), 0, QStringLiteral("VIN")},
                          Column{QStringLiteral("REPAIR_ORDER_NUMBER"), 0, QStringLiteral("Munkalapszám")},
                          hidden("REPAIR_NUMBER"),
                          Column{QStringLiteral("STATUS"), 0, QStringLiteral("Ügy állapota")},
                          Column{QStringLiteral("FORD_STATUS"), 0, QStringLiteral("Ford státusz")},
                          Column{QStringLiteral("IMPORTER_COMMENTS_CHFLG"), 0, QStringLiteral("Megjegyzés")},
                          amount("DEALER_REQ", "Márkakereskedő igénye"),
                          amount("DEALER_TOPAY", "Importőr fizet"),
                          amount("DEALER_DIFF", "Eltérés")};
    // The Ford payment figures and what the importer asks of Ford are the administrator's.
    if (admin)
        columns << amount("IMPORTER_REQ", "Importőr igénye") << amount("FORD_PAY", "Ford fizet")
                << amount("FORD_PAY_PART", "Ford fizet: alkatrész")
                << amount("FORD_PAY_LABOUR", "Ford fizet: munkadíj")
                << amount("FORD_PAY_OTHER", "Ford fizet: egyéb") << amount("DIFF", "Eltérés (importőr)");
    columns << amount("PAYMENTS_IMP", "Összes kifizetés")
            << amount("PART_PAYMENTS_IMP", "Kifizetés az időszakban");
    if (admin)
        columns << day("FORD_FILE_CREATION_DATE", "Utolsó Ford fizetés")
                << amount("PART_COST_FORD", "Ford fizetés az időszakban");
    columns << day("SEND_TO_IMPORTER_DATE", "Importőrnek küldve")
            << day("SEND_TO_FORD_DATE", "GWE-nek küldve") << day("DONE_DATE", "Lezárás dátuma")
            << day("LAST_MOD_DEALER", "Utolsó módosítás (kereskedő)")
            << day("LAST_MOD_IMPORTER", "Utolsó módosítás (importőr)")
            << amount("DEALER_REQ_PART", "Márkakereskedő igénye: alkatrész")
            << amount("DEALER_REQ_LABOUR", "Márkakereskedő igénye: munkadíj")
            << amount("DEALER_REQ_OTHER", "Márkakereskedő igénye: egyéb");
    // A column left out here for other users is absent from the view altogether, so print and
    // export, which work on the grid, do not contain it either.
    if (admin)
        columns << amount("IMPORTER_REQ_PART", "Importőr igénye: alkatrész")
                << amount("IMPORTER_REQ_LABOUR", "Importőr igénye: munkadíj")
                << amount("IMPORTER_REQ_OTHER", "Importőr igénye: egyéb");
    columns << day("RECORD_CREATE_DATE", "Létrehozás dátuma")
            << amount("DEALER_TOPAY_PART", "Importőr fizet: alkatrész")
            << amount("DEALER_TOPAY_LABOUR", "Importőr fizet: munkadíj")
            << amount("DEALER_TOPAY_OTHER", "Importőr fizet: egyéb") << amount("HOURS_SUM", "Órák száma")
            << amount("HOURS_SUM_SUB", "Alvállalkozói órák száma");
    tv = igView(grid, columns, ds_wkf_search.get());
    if (!admin)
        if (auto *dealer = tv->ColumnByFieldName(QStringLiteral("DEALER")))
            dealer->SetVisible(false);
    // The footer sums the claims' amounts.
    tv->OptionsView.Footer = true;
    // The same list serves both kinds of user: a column not added for want of the right is not
    // found and gets skipped.
    for (const char *field : {"DEALER_REQ", "DEALER_TOPAY", "IMPORTER_REQ", "FORD_PAY", "DIFF", "DEALER_DIFF",
                              "PART_PAYMENTS_IMP", "PAYMENTS_IMP", "PART_COST_FORD", "DEALER_REQ_LABOUR",
                              "DEALER_REQ_PART", "IMPORTER_REQ_LABOUR", "IMPORTER_REQ_PART"})
        if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QLatin1String(field))) {
            column->FooterKind = qiro::grid::skSum;
            column->FooterFormat = QStringLiteral(",##0.00;-,##0.00");
        }
    // A claim with an unread importer comment is drawn red.
    tv->OnCustomDrawRow = [dm](int row, bool, QColor &textColor, QColor &) {
        // Runs for each row drawn, so it reads by row number and leaves the current record alone.
        // Upper-casing lets y count like Y; without the field the row keeps its colour.
        const TField *f = dm->mem_wkf_search.FindField(QStringLiteral("IMPORTER_COMMENTS_CHFLG"));
        if (f && dm->mem_wkf_search.ValueAt(row, f).toString().toUpper() == QLatin1String("Y"))
            textColor = Qt::red;
    };
    layout->addWidget(grid, 1);

    btn_search = NamedButton(this, "btn_search", 0, "Keresés");
    btn_new = NamedButton(this, "btn_new", 0, "Új javítás");
    btn_modify = NamedButton(this, "btn_modify", 0, "Módosítás");
    btn_view = NamedButton(this, "btn_view", 0, "Megtekint");
    btn_codes = NamedButton(this, "btn_codes", 0, "Kódok");
    btn_article = NamedButton(this, "btn_article", 0, "Alkatrész likvidáció");
    ZBitBtn1 = NamedButton(this, "ZBitBtn1", 0, "OWS adatok");
    btn_print = NamedButton(this, "btn_print", 1000070, "Listáz");
    btn_close = NamedButton(this, "btn_close", 1000037, "Bezár");
    addRow(layout, {btn_search, btn_new, btn_modify, btn_view, btn_codes, btn_article, ZBitBtn1},
           {btn_print, btn_close});
    btn_codes->setVisible(admin);
    ZBitBtn1->setVisible(admin);
    fordPayFilter->setVisible(admin);

    // The window opens without searching; a refused search leaves the rows found before.
    connect(btn_search, &QPushButton::clicked, this, [this] { igTry(this, [this] { Search(); }); });
    connect(btn_new, &QPushButton::clicked, this, [this] { OpenClaim(false, false); });
    connect(btn_modify, &QPushButton::clicked, this, [this] { OpenClaim(true, false); });
    connect(btn_view, &QPushButton::clicked, this, [this] { OpenClaim(true, true); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { OpenClaim(true, true); });
    connect(ZBitBtn1, &QPushButton::clicked, this, [this] { CopyToOws(); });
    connect(btn_codes, &QPushButton::clicked, this, [] { ShowGweCodes(); });
    connect(btn_article, &QPushButton::clicked, this, [] { ShowGweArticleReport(); });
    // The list as the search left it, through the shared grid print and export.
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1280, 700);
}

TIMP_GWE_frm::~TIMP_GWE_frm() = default;

int TIMP_GWE_frm::CurrentRepair() const
{
    // 0 when the search found nothing or has not run; OpenClaim then does nothing for an existing
    // claim.
    return currentOf(*ds_wkf_search->DataSet(), "REPAIR_DETAIL_ID").toInt();
}

// One visit can have several repairs, so two rows may share this id; OpenClaim therefore finds its
// row by the repair.
int TIMP_GWE_frm::CurrentVisit() const
{
    return currentOf(*ds_wkf_search->DataSet(), "REPAIR_VISIT_ID").toInt();
}

void TIMP_GWE_frm::Search()
{
    // Reads the filter fields afresh and passes them to the module, which fills mem_wkf_search.
    // Errors are not caught here: the callers wrap it in igTry.
    TImpGweSearch f;
    f.subDealerId = lcb_SubDealer->currentData().toInt();
    f.roNumber = e_RONumber->text().trimmed();
    f.vin = e_VIN->text().trimmed();
    // Ticked keys go as a comma list: ticking 2 and 5 sends "2,5", ticking none sends an empty
    // text.
    f.states = CheckComboSelectedKeys(ccb_VISIT_STATE).join(u',');
    f.repairNumber = e_repair_number->text().trimmed();
    f.fordStatus = lcb_fordstatus->currentData().toString();
    f.advisors = CheckComboSelectedKeys(ccb_advisor).join(u',');
    // The pairs have to follow the order of the captions in the constructor; the edits at position
    // 3 thus fill createdFrom and createdTo.
    QDate *ends[6][2] = {{&f.sentToImporterFrom, &f.sentToImporterTo},
                         {&f.sentToFordFrom, &f.sentToFordTo},
                         {&f.closedFrom, &f.closedTo},
                         {&f.createdFrom, &f.createdTo},
                         {&f.fordPayFrom, &f.fordPayTo},
                         {&f.paymentsFrom, &f.paymentsTo}};
    for (int i = 0; i < 6; ++i) {
        *ends[i][0] = dayOf(from[i]);
        *ends[i][1] = dayOf(to[i]);
    }
    // The Ford payment range is hidden from other users; it is cleared here as well, so that it
    // cannot narrow their search.
    if (!admin)
        f.fordPayFrom = f.fordPayTo = QDate();
    EnsureImpGweDataModule()->ImpGweSearch(f);
}

// Opens a new claim when current is false, otherwise the list's current one, and then searches
// again whatever came of it.
void TIMP_GWE_frm::OpenClaim(bool current, bool viewOnly)
{
    TDataSet &list = *ds_wkf_search->DataSet();
    if (current && !list.Active())
        return;
    int visit = current ? CurrentVisit() : 0;
    int repair = current ? CurrentRepair() : 0;
    // A row without a repair id, or no row at all, ends the call; going on with 0 would open a new
    // claim instead.
    if (current && repair <= 0)
        return;
    // A new claim gets its id from the save; a result of 0 or less leaves the id taken from the
    // list.
    const int saved = TInterfacesServices::OpenImporterWarrantyClaim(this, visit, repair, viewOnly);
    if (saved > 0)
        repair = saved;
    // The search replaces the rows, so the position is lost and the claim is looked for by its
    // repair id.
    igTry(this, [this] { Search(); });
    // The list stands on the first row when there is nothing to return to: a new claim that was
    // cancelled has id 0, and a claim whose state changed may no longer pass the filters. The id
    // is tested first, so Locate does not run for 0.
    if (list.Active() && !list.IsEmpty() &&
        !(repair > 0 && list.Locate(QStringLiteral("REPAIR_DETAIL_ID"), repair, {})))
        list.First();
}

void TIMP_GWE_frm::CopyToOws()
{
    const int visit = CurrentVisit();
    // The button is hidden from users without the right, but the right is tested here too; without
    // a current claim there is nothing to hand over.
    if (!admin || visit <= 0)
        return;
    int claim = 0;
    // The claim id comes out through the captured reference. A refusal has been reported by igTry
    // already, and 0 means that no OWS claim came of it, so no window opens.
    if (!igTry(this, [visit, &claim] { claim = EnsureImpGweDataModule()->ImpGweCopyToOws(visit); }) ||
        claim == 0)
        return;
    TInterfacesServices::OpenOwsClaimRequest(this, claim, false);
}

void OpenImporterWarrantyList()
{
    // Comes first because the window reads the administrator's right from that module; without it
    // no window is opened.
    if (!EnsureYrcDataModule())
        return;
    std::unique_ptr<TIMP_GWE_frm> window;
    // The window is made inside igTry, as loading the base data in its constructor can fail. The
    // unique_ptr carries it out of the lambda and stays empty on failure.
    if (!igTry(nullptr, [&window] { window = std::make_unique<TIMP_GWE_frm>(nullptr); }))
        return;
    window->exec();
}

// ---- intervals -----------------------------------------------------------------------------

TIMP_GWE_interval_frm::TIMP_GWE_interval_frm(QWidget *owner, bool mayEdit) : TZForm(owner)
{
    setObjectName(QStringLiteral("IMP_GWE_interval_frm"));
    setWindowTitle(igText(2060162, "Choose interval"));
    TIMP_GWEDM *dm = EnsureImpGweDataModule();
    // Shows the session's shared interval set as it stands; the window loads it again after a
    // change made here.
    ds = sourceOf(dm->mem_intervals);
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    using Column = md::TRegisterColumn;
    tv = igView(grid,
                {Column{QStringLiteral("INTERVAL_NAME"), 0, QStringLiteral("Intervallum neve"), true},
                 Column{QStringLiteral("INTERVAL_FROM"), 0, QStringLiteral("Kezdete")},
                 Column{QStringLiteral("INTERVAL_TO"), 0, QStringLiteral("Vége")}},
                ds.get());
    layout->addWidget(grid, 1);
    btn_new = NamedButton(this, "btn_new", 0, "Új");
    btn_modify = NamedButton(this, "btn_modify", 0, "Módosítás");
    btn_delete = NamedButton(this, "btn_delete", 0, "Törlés");
    btn_ok = NamedButton(this, "btn_ok", 0, "Rendben");
    btn_cancel = NamedButton(this, "btn_cancel", 1000041, "Mégsem");
    addRow(layout, {btn_new, btn_modify, btn_delete}, {btn_ok, btn_cancel});
    for (TZButton *b : {btn_new, btn_modify, btn_delete})
        b->setVisible(mayEdit);
    // The chosen dates are kept in the window before accept, because ChooseGweInterval reads them
    // after exec has returned. With no row the window stays open.
    const auto choose = [this] {
        const TDataSet &set = *ds->DataSet();
        if (!set.Active() || set.IsEmpty())
            return;
        chosenFrom = currentOf(set, "INTERVAL_FROM").toDateTime().date();
        chosenTo = currentOf(set, "INTERVAL_TO").toDateTime().date();
        accept();
    };
    connect(btn_ok, &QPushButton::clicked, this, choose);
    connect(tv, &QAbstractItemView::doubleClicked, this, choose);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_new, &QPushButton::clicked, this, [this] { EditCurrent(true); });
    connect(btn_modify, &QPushButton::clicked, this, [this] { EditCurrent(false); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    resize(520, 400);
}

TIMP_GWE_interval_frm::~TIMP_GWE_interval_frm() = default;

void TIMP_GWE_interval_frm::Reload()
{
    igTry(this, [] { EnsureImpGweDataModule()->ImpGweLoadIntervals(); });
}

void TIMP_GWE_interval_frm::EditCurrent(bool isNew)
{
    const TDataSet &set = *ds->DataSet();
    if (!set.Active() || (!isNew && set.IsEmpty()))
        return;
    // The id 0 marks a new interval; for an existing one the current values go along as the
    // editor's starting values.
    const bool changed = isNew ? EditGweInterval(0, QString(), QDate(), QDate())
                               : EditGweInterval(currentOf(set, "INTERVAL_ID").toInt(),
                                                 currentOf(set, "INTERVAL_NAME").toString(),
                                                 currentOf(set, "INTERVAL_FROM").toDateTime().date(),
                                                 currentOf(set, "INTERVAL_TO").toDateTime().date());
    if (changed)
        Reload();
}

void TIMP_GWE_interval_frm::DeleteCurrent()
{
    const TDataSet &set = *ds->DataSet();
    if (!set.Active() || set.IsEmpty())
        return;
    const int id = currentOf(set, "INTERVAL_ID").toInt();
    if (igTry(this, [id] { EnsureImpGweDataModule()->ImpGweDeleteInterval(id); }))
        Reload();
}

bool ChooseGweInterval(TZDateEdit *from, TZDateEdit *to, bool mayEdit)
{
    TIMP_GWE_interval_frm window(QApplication::activeWindow(), mayEdit);
    // Cancelling leaves both edits as they were; an accepted choice replaces both, and an interval
    // without an end date empties that edit.
    if (window.exec() != QDialog::Accepted)
        return false;
    setDay(from, window.chosenFrom);
    setDay(to, window.chosenTo);
    return true;
}

bool EditGweInterval(int intervalId, const QString &name, const QDate &from, const QDate &to)
{
    TIgEditor editor(QApplication::activeWindow(), igText(2060166, "Interval"));
    editor.setObjectName(QStringLiteral("IMP_GWE_interval_insupd_frm"));
    TZEdit *e_name = editor.edit("e_name", QStringLiteral("Intervallum neve"), 250, name);
    TZDateEdit *de_from = editor.date("de_from", QStringLiteral("Kezdete"), from);
    TZDateEdit *de_to = editor.date("de_to", QStringLiteral("Vége"), to);
    // Captured by value: the pointers stay good because save runs while the editor is still on the
    // stack. The edits are read at the click, not when the lambda is made.
    editor.save = [=] {
        EnsureImpGweDataModule()->ImpGweWriteInterval(intervalId, e_name->text(), dayOf(de_from),
                                                      dayOf(de_to));
    };
    return editor.exec() == QDialog::Accepted;
}

// ---- codes and recall items ------------------------------------------------------------------

TIMP_GWE_codes_edit_frm::TIMP_GWE_codes_edit_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("IMP_GWE_codes_edit_frm"));
    setWindowTitle(igText(0, "Kódok"));
    // This window keeps a set of its own, so switching between code kinds here does not change the
    // module's lists that other windows choose from.
    codes = std::make_unique<TZRpcClientDBDataset>();
    ds = sourceOf(*codes);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    lcb_CODE_TYPE = new QComboBox(this);
    lcb_CODE_TYPE->setObjectName(QStringLiteral("lcb_CODE_TYPE"));
    const char *const types[] = {"",
                                 "Programkódok",
                                 "Állapotkódok",
                                 "ACP kódok",
                                 "Pszeudo alkatrészek",
                                 "Pszeudo munkadíjak",
                                 "Nem tervezett munkadíj",
                                 "Költségkódok",
                                 "Visszahívási kódok"};
    // The position is the code kind the module expects, 1 to 8, and is kept as the entry's data; 0
    // is the empty entry for no kind.
    for (int i = 0; i <= 8; ++i)
        lcb_CODE_TYPE->addItem(
            i == 0 ? QString() : QStringLiteral("%1 - %2").arg(i).arg(QLatin1String(types[i])), i);
    top->addWidget(new QLabel(igText(0, "Kód típusa"), this));
    top->addWidget(lcb_CODE_TYPE, 1);
    layout->addLayout(top);
    grid = new TZcxGrid(this);
    using Column = md::TRegisterColumn;
    tv = igView(grid,
                {Column{QStringLiteral("CODE"), 0, QStringLiteral("Kód"), true},
                 Column{QStringLiteral("NAME"), 0, QStringLiteral("Megnevezés")}},
                ds.get());
    layout->addWidget(grid, 1);
    btn_new = NamedButton(this, "btn_new", 0, "Új");
    btn_modify = NamedButton(this, "btn_modify", 0, "Módosítás");
    btn_delete = NamedButton(this, "btn_delete", 0, "Törlés");
    btn_items = NamedButton(this, "btn_items", 0, "Tételek");
    btn_close = NamedButton(this, "btn_close", 1000037, "Bezár");
    addRow(layout, {btn_new, btn_modify, btn_delete, btn_items}, {btn_close});
    // Connected after the list is filled, so adding the entries does not start a load.
    connect(lcb_CODE_TYPE, &QComboBox::currentIndexChanged, this, [this] { Reload(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    const auto edit = [this](bool isNew) {
        // The code goes into the editor by reference and comes back as saved, so Reload can find
        // the row even when the code itself was changed.
        QString code = isNew ? QString() : currentOf(*codes, "CODE").toString();
        const bool saved = EditGweCode(isNew ? 0 : codeIdOf(*codes), CodeType(), code,
                                       isNew ? QString() : currentOf(*codes, "OPERATION_CODE").toString(),
                                       isNew ? QString() : currentOf(*codes, "NAME").toString());
        if (saved)
            Reload(code);
    };
    connect(btn_new, &QPushButton::clicked, this, [edit] { edit(true); });
    connect(btn_modify, &QPushButton::clicked, this, [this, edit] {
        if (codes->Active() && !codes->IsEmpty())
            edit(false);
    });
    connect(btn_delete, &QPushButton::clicked, this, [this] {
        if (!codes->Active() || codes->IsEmpty())
            return;
        const int id = codeIdOf(*codes);
        if (igTry(this, [id] { EnsureImpGweDataModule()->ImpGweDeleteCode(id); }))
            Reload();
    });
    connect(btn_items, &QPushButton::clicked, this, [this] {
        if (codes->Active() && !codes->IsEmpty())
            ShowGweRecallItems(codeIdOf(*codes));
    });
    // No kind is chosen yet and no change signal has come, so the buttons get their first state
    // here: New off, Items hidden.
    UpdateButtons();
    resize(620, 460);
}

TIMP_GWE_codes_edit_frm::~TIMP_GWE_codes_edit_frm() = default;

int TIMP_GWE_codes_edit_frm::CodeType() const
{
    return lcb_CODE_TYPE->currentData().toInt();
}

void TIMP_GWE_codes_edit_frm::Reload(const QString &code)
{
    // Without a kind the set is closed, which empties the grid and turns the buttons off. With a
    // code given its row is looked for after the load; an empty text skips that.
    const int type = CodeType();
    if (type <= 0)
        codes->Close();
    else
        igTry(this, [this, type] { EnsureImpGweDataModule()->ImpGweLoadCodes(type, *codes); });
    if (!code.isEmpty() && codes->Active())
        codes->Locate(QStringLiteral("CODE"), code, {});
    // Last, since the buttons depend on the rows just loaded.
    UpdateButtons();
}

void TIMP_GWE_codes_edit_frm::UpdateButtons()
{
    const bool listed = codes->Active() && !codes->IsEmpty();
    btn_new->setEnabled(CodeType() != 0);
    btn_modify->setEnabled(listed);
    btn_delete->setEnabled(listed);
    btn_items->setVisible(CodeType() == 8);
}

void ShowGweCodes()
{
    TIMP_GWE_codes_edit_frm window(QApplication::activeWindow());
    window.exec();
}

// The code is both start value and result: it is written back only when the save succeeded, so
// after a cancel the caller's text is unchanged.
bool EditGweCode(int codeId, int codeType, QString &code, const QString &operationCode, const QString &name)
{
    TIgEditor editor(QApplication::activeWindow(), igText(0, "Kód"));
    editor.setObjectName(QStringLiteral("IMP_GWE_codes_insupd_frm"));
    TZEdit *e_code = editor.edit("e_code", igText(0, "Kód"), 10, code);
    TZEdit *e_name = editor.edit("e_name", igText(0, "Názov"), 250, name);
    TZEdit *e_operation = editor.edit("e_operation", igText(0, "Műveletkód"), 2, operationCode);
    // Only a recall code has an operation code.
    if (codeType != 8) {
        // Emptied and not just hidden, because save sends the field for every kind. The form's
        // label is a widget of its own and has to be hidden with it.
        e_operation->clear();
        e_operation->setVisible(false);
        editor.form->labelForField(e_operation)->setVisible(false);
    }
    editor.save = [=] {
        TIMP_GWEDM *dm = EnsureImpGweDataModule();
        // An id of 0 or less means a new code; the kind goes along in both cases.
        if (codeId <= 0)
            dm->ImpGweInsertCode(e_name->text(), codeType, e_code->text(), e_operation->text());
        else
            dm->ImpGweUpdateCode(codeId, e_name->text(), codeType, e_code->text(), e_operation->text());
    };
    if (editor.exec() != QDialog::Accepted)
        return false;
    code = e_code->text();
    return true;
}

void ShowGweRecallItems(int recallCodeId)
{
    TZForm window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("IMP_GWE_recall_frm"));
    window.setWindowTitle(igText(2060087, "Miscellaneous Expenses"));
    // Set and source are locals of this function and the handlers refer to them; this works
    // because exec does not return before the window is closed.
    TZRpcClientDBDataset items;
    const auto source = sourceOf(items);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new TZcxGrid(&window);
    using Column = md::TRegisterColumn;
    igView(grid,
           {Column{QStringLiteral("TYPE"), 0, QStringLiteral("Típus")},
            Column{QStringLiteral("CODE"), 0, QStringLiteral("Kód"), true},
            Column{QStringLiteral("QUANTITY"), 0, QStringLiteral("Mennyiség")}},
           source.get());
    layout->addWidget(grid, 1);
    auto *btn_new = NamedButton(&window, "btn_new", 0, "Új");
    auto *btn_modify = NamedButton(&window, "btn_modify", 0, "Módosítás");
    auto *btn_delete = NamedButton(&window, "btn_delete", 0, "Törlés");
    auto *btn_close = NamedButton(&window, "btn_close", 1000037, "Bezár");
    addRow(layout, {btn_new, btn_modify, btn_delete}, {btn_close});
    // Used for the first load and after each change. The button state is set from the result even
    // after a refusal.
    const auto reload = [&](const QString &code) {
        igTry(&window, [&] { EnsureImpGweDataModule()->ImpGweLoadRecallItems(recallCodeId, items); });
        if (!code.isEmpty() && items.Active())
            items.Locate(QStringLiteral("CODE"), code, {});
        const bool listed = items.Active() && !items.IsEmpty();
        btn_modify->setEnabled(listed);
        btn_delete->setEnabled(listed);
    };
    QObject::connect(btn_new, &QPushButton::clicked, &window, [&] {
        QString code;
        if (EditGweRecallItem(0, recallCodeId, QStringLiteral("P"), code, 0))
            reload(code);
    });
    QObject::connect(btn_modify, &QPushButton::clicked, &window, [&] {
        QString code = currentOf(items, "CODE").toString();
        if (EditGweRecallItem(currentOf(items, "RECALL_ITEM_ID").toInt(), recallCodeId,
                              currentOf(items, "TYPE").toString(), code,
                              currentOf(items, "QUANTITY").toDouble()))
            reload(code);
    });
    QObject::connect(btn_delete, &QPushButton::clicked, &window, [&] {
        const int id = currentOf(items, "RECALL_ITEM_ID").toInt();
        if (id > 0 && igTry(&window, [id] { EnsureImpGweDataModule()->ImpGweDeleteRecallItem(id); }))
            reload(QString());
    });
    QObject::connect(btn_close, &QPushButton::clicked, &window, &QDialog::reject);
    // Loaded before the window is shown; a refusal still opens it, with an empty list and Modify
    // and Delete off.
    reload(QString());
    window.resize(520, 400);
    window.exec();
}

bool EditGweRecallItem(int itemId, int recallCodeId, const QString &type, QString &code, double quantity)
{
    TIgEditor editor(QApplication::activeWindow(), igText(2060087, "Miscellaneous Expenses"));
    editor.setObjectName(QStringLiteral("IMP_GWE_recall_insupd_frm"));
    auto *kinds = new QWidget(&editor);
    auto *kindLayout = new QHBoxLayout(kinds);
    // The buttons' ids 0, 1 and 2 stand for the kinds P, L and M, here and in save.
    auto *group = new QButtonGroup(kinds);
    const char *const captions[] = {"ND", "Práca", "Ostatné"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(captions[i]), kinds);
        radio->setObjectName(QStringLiteral("rb_type_%1").arg(i));
        group->addButton(radio, i);
        kindLayout->addWidget(radio);
    }
    // A kind other than P or L ticks the third button and is saved as M.
    group->button(type == QLatin1String("P") ? 0 : type == QLatin1String("L") ? 1 : 2)->setChecked(true);
    editor.form->addRow(igText(0, "Tétel típusa"), kinds);
    TZEdit *e_code = editor.edit("e_code", igText(0, "Kód"), 10, code);
    // The quantity in the amount format, thousands grouped, as the item list shows it.
    auto *ce_qunatity = new TZCurrencyEdit(&editor);
    ce_qunatity->setObjectName(QStringLiteral("ce_qunatity"));
    ce_qunatity->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    ce_qunatity->setMaxLength(8);
    ce_qunatity->SetValue(quantity);
    editor.form->addRow(igText(0, "Darab"), ce_qunatity);
    // The field values are read when OK is clicked; an item id of 0 or less is inserted under the
    // recall code, a higher one updated.
    editor.save = [=] {
        const QString kind = group->checkedId() == 0   ? QStringLiteral("P")
                             : group->checkedId() == 1 ? QStringLiteral("L")
                                                       : QStringLiteral("M");
        const double value = ce_qunatity->Value();
        TIMP_GWEDM *dm = EnsureImpGweDataModule();
        if (itemId <= 0)
            dm->ImpGweInsertRecallItem(recallCodeId, kind, e_code->text(), value);
        else
            dm->ImpGweUpdateRecallItem(itemId, recallCodeId, kind, e_code->text(), value);
    };
    if (editor.exec() != QDialog::Accepted)
        return false;
    code = e_code->text();
    return true;
}

// ---- parts liquidation -------------------------------------------------------------------------

TIMP_GWE_article_report_frm::TIMP_GWE_article_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("IMP_GWE_article_report_frm"));
    setWindowTitle(igText(0, "Alkatrész likvidáció"));
    // The set belongs to the session, so rows of an earlier report can still be in it when the
    // window opens again.
    ds = sourceOf(EnsureImpGweDataModule()->mem_articlereport);
    auto *layout = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    auto *dates = NamedButton(this, "btn_dates", QStringLiteral("&---"));
    btn_search = NamedButton(this, "btn_search", 0, "Keresés");
    period->addWidget(new QLabel(igText(0, "Időszak"), this));
    period->addWidget(de_from);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(de_to);
    period->addWidget(dates);
    period->addStretch();
    period->addWidget(btn_search);
    layout->addLayout(period);
    grid = new TZcxGrid(this);
    using Column = md::TRegisterColumn;
    tv = igView(grid,
                {Column{QStringLiteral("NO"), 0, QStringLiteral("Ssz.")},
                 Column{QStringLiteral("DEALERCODE"), 0, QStringLiteral("Márkakereskedő kód")},
                 Column{QStringLiteral("REPAIR_ORDER_NUMBER"), 0, QStringLiteral("GWE szám"), true},
                 Column{QStringLiteral("PART_NUMBER_BASE"), 0, QStringLiteral("Finis")},
                 Column{QStringLiteral("PART_QUANTITY"), 0, QStringLiteral("quant.")},
                 Column{QStringLiteral("PART_DESCRIPTION"), 0, QStringLiteral("Megnevezés")},
                 Column{QStringLiteral("REPAIR_DATE"), 0, QStringLiteral("Javítás dátuma")},
                 Column{QStringLiteral("LOCATION"), 0, QStringLiteral("Helyszín")},
                 Column{QStringLiteral("REMARK"), 0, QStringLiteral("Megjegyzés")}},
                ds.get());
    layout->addWidget(grid, 1);
    btn_close = NamedButton(this, "btn_close", 1000037, "Bezár");
    addRow(layout, {}, {btn_close});
    connect(dates, &QPushButton::clicked, this, [this] {
        int preset = 4;
        ShowDateIntervalDialog(igText(0, "Időszak"), de_from, de_to, preset);
        // Called directly, so the button is right even if the dialog set the dates without raising
        // OnChange.
        UpdateSearch();
    });
    connect(de_from, &TZDateEdit::OnChange, this, [this] { UpdateSearch(); });
    connect(de_to, &TZDateEdit::OnChange, this, [this] { UpdateSearch(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // Both dates are empty at the start, which leaves the search button off until a period is
    // given.
    UpdateSearch();
    resize(900, 500);
}

TIMP_GWE_article_report_frm::~TIMP_GWE_article_report_frm() = default;

void TIMP_GWE_article_report_frm::UpdateSearch()
{
    btn_search->setEnabled(dayOf(de_from).isValid() && dayOf(de_to).isValid());
}

void TIMP_GWE_article_report_frm::Search()
{
    // The button's state is the check of the period, so the dates read below are both valid.
    if (!btn_search->isEnabled())
        return;
    const QDate a = dayOf(de_from), b = dayOf(de_to);
    igTry(this, [a, b] { EnsureImpGweDataModule()->ImpGweLoadArticleReport(a, b); });
}

void ShowGweArticleReport()
{
    TIMP_GWE_article_report_frm window(QApplication::activeWindow());
    window.exec();
}
