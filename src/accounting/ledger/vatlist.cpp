/*
 * Lets the user choose a period, site, tax directions and layout, has the server total the VAT,
 * and shows the rows in a table window that also exports the declaration files and opens a row's
 * posting. The start window owns one table window and reuses it: it loads the table's dataset,
 * calls frissit to rebuild the columns from the fields that came, then runs it modally. A refresh
 * pressed in the table goes back into create_list with a flag that prevents a second exec. The
 * register of made lists is shared state through its current row, so a scan over it ends by
 * returning to the first row. Finalizing, reopening and deleting each send one request and then
 * reload that register.
 */
#include "accounting/ledger/vatlist.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmwaitmessage.h"
#include "accounting/ledger/kiegyenlitettlen.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/ledger/vatproportion.h"
#include "accounting/ledger/vattypes.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The captions are UTF-8 literals with Hungarian accents, hence fromUtf8; a Latin-1 conversion
// would garble letters such as "Á" and "ő".
QString vlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Callers test isValid() on the result, so an empty date field has to arrive here as an invalid
// QDate and not as some default day.
QDate vlDay(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

// Days are put into requests and export file names as text in this form, with leading zeros: 5
// March 2024 becomes "2024.03.05". An invalid day gives an empty string, so the callers check the
// period first.
QString vlDayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// Collects the keys stored under Qt::UserRole, not the visible captions, in the order of the list.
// The loop condition tests the pointer before it calls count(), so a null list simply gives an
// empty result.
QStringList Tufrm_checked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

bool vlMayFinalize()
{
    return HasRight(QStringLiteral("konyvfunc_afalista_zarassal"), false);
}

// A server error of a VAT computation means another one is running.
bool vlComputeGuarded(const std::function<void()> &work)
{
    // Only a database error from the server is turned into a message and false; another kind of
    // exception travels on to the caller. A caller has to stop on false, because the amounts it
    // was about to list have not been computed.
    try {
        work();
        return true;
    } catch (const EZClientDBError &) {
        AppMessageDlgByID(9002855, mtWarning, mbOK, QStringLiteral("Az ÁFA számítás már fut!"));
        return false;
    }
}

// The outcome of a close, reopen or delete as the server replied it.
void vlReportReply(bool ok)
{
    AppMessageDlg(ok ? vlText(1000997, "A művelet sikeresen befejeződött!") : vlText(1000998, "A művelet nem sikerült!"),
                  ok ? mtInformation : mtWarning, mbOK);
}

// How a result field with a name known in advance is shown. A textId of 0 means that there is no
// translated caption and the literal is used as it stands. hidden keeps the column in the grid but
// out of sight, so its value can still be read there, and noSum takes away the footer sum that a
// numeric column would otherwise get.
struct TVatKnownField
{
    const char *field;
    int textId;
    const char *caption;
    bool hidden, noSum;
};

// Names are matched whole and the first match wins. The columns of a single VAT type, such as
// NETTO followed by a code, are left out on purpose: frissit builds their captions from the stem,
// and an entry here would bypass that.
const TVatKnownField kVatFields[] = {
    {"AFA_CODE", 9002709, "ÁFA kód", false, false},
    {"AFA_TIP", 9002710, "ÁFA típus", false, false},
    {"BIZ_SZAM", 9000120, "Bizonylatszám", false, false},
    {"IKT_SZAM", 9002708, "Iktatásiszám", false, false},
    {"K_DATE", 9001883, "ÁFA dátum", false, false},
    {"FIZ_MOD", 9001025, "Fizetési mód", false, false},
    {"PARTNER", 9000136, "Partner", false, false},
    {"EU_ADOSZ", 9002027, "EU adószám", false, false},
    {"TELEPHELY", 9000040, "Telephely", false, false},
    {"KONT_BIZSZAM", 9000998, "Sorszám", false, false},
    {"AFA_SZAZ", 9000757, "ÁFA %", false, true},
    {"PREFIX", 9002654, "Prefix", false, false},
    {"NETTO", 9002218, "ÁFA alapja", false, false},
    {"AFA_IN_OUT", 9001423, "Mozgásirány", true, true},
    {"AFANEV", 9001510, "ÁFA megnevezés", false, false},
    {"BRUTTO", 9200440, "Bruttó", false, false},
    {"ADOSZAM", 9000610, "Adószám", false, false},
    {"TIP", 9000075, "Tipus", false, false},
    {"VAT", 9002217, "ÁFA", false, false},
    {"AFA_ERT", 9002217, "ÁFA", false, false},
    {"COUNTRY_ISO_KOD", 9002026, "Ország", false, false},
    {"LIST_ID", 9001019, "Lista", true, true},
    {"SZLAFEJ_IKTATDAT", 1011884, "Beérkezés dátuma", false, false},
    {"KONT_ID", 9000278, "Sor száma", true, false},
    {"TAX_TYPE_ID", 9000825, "Áfatípus", true, true},
    {"EAFA_ERT", 9002744, "Arányosított áfa", true, false},
    {"ELOLEG", 9200462, "Előleg", false, false},
    {"KNYVCIM_ID", 0, "Partner azonosító", true, false},
    // The settlement columns of the "RO" reclaimable passes (shown by their own rule).
    {"KIEGY_BIZ", 9001796, "Kiegyenlítő bizonylat", true, true},
    {"KIEGY_SUM", 1005073, "Kiegyenlítve", true, false},
};

// The comparison is case-sensitive, so it expects the upper-cased field name that frissit passes
// in.
bool vlSettlementColumn(const QString &field)
{
    return field == u"KIEGY_BIZ" || field == u"KIEGY_SUM";
}

// The result points into the static table and is never freed by the caller. Null is a normal
// answer: it sends frissit on to the rule for columns named after a VAT type.
const TVatKnownField *vlKnown(const QString &field)
{
    for (const TVatKnownField &f : kVatFields)
        if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

// --- the table window -------------------------------------------------------------------

Tfrm_afatabl::Tfrm_afatabl(Tfrm_AFA_Lista_Kezd *list, QWidget *owner) : QDialog(owner), m_list(list)
{
    setObjectName(QStringLiteral("frm_afatabl"));
    setWindowTitle(vlText(9002220, "ÁFA tábla"));
    // The dataset and its source exist before the view is created, because the view is bound to
    // the source at once. It gets an empty column list here: the fields differ from one result to
    // the next, so frissit creates the columns after each load.
    m_result = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TZDataSource>();
    m_source->SetDataSet(m_result.get());
    lcim = new QLabel(this);
    lcim->setWordWrap(true);
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid, {}, m_source.get());
    tv->SetFooterVisible(true);
    tv->SetGroupFootersVisible(true);
    tv->SetMultiSelect(true);
    // The text is forced to black together with the fill, so a coloured row stays readable
    // whatever text colour the grid would otherwise use.
    tv->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &brush) {
        const QColor c = RowColour(row);
        if (c.isValid()) {
            brush = c;
            text = Qt::black;
        }
    };
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { PostCurrentRow(); }); });
    // Loading the items can itself raise data changes. The m_loadingItems test keeps such a change
    // from starting a second load inside the first.
    m_source->OnDataChange = [this](TDataSource *, TField *field) {
        // A move to another row (no field named), while the items are asked for.
        if (!field && chk_tet->isChecked() && !m_loadingItems)
            RepGuarded(this, [this] { ShowInvoiceItems(); });
    };
    btnVissza = NamedButton<TZButton>(this, "btnVissza", -10003, "&Vissza");
    btnOpen = NamedButton<TZButton>(this, "Btn_groupopen", 9002435, "Minden csoportot kinyit");
    btnClose = NamedButton<TZButton>(this, "Btn_groupclose", 9002436, "Minden csoportot bezár");
    btnLista = NamedButton<TZButton>(this, "btnPrintRiport", 9000437, "&Lista készítés");
    btnFrissit = NamedButton<TZButton>(this, "bt_frissit", 9002121, "Frissit");
    btnUjrasz = NamedButton<TZButton>(this, "b_ujrasz", 9000198, "Egy tétel újraszámolása");
    RB_vat65 = NamedButton<TZButton>(this, "RB_vat65", 9002727, "ÁFA nyomtatvány");
    RB_m = NamedButton<TZButton>(this, "RB_m", 1000076, "ÁFA M lap adatai");
    btnFeltMent = NamedButton<TZButton>(this, "btnFeltMent", 1002285, "Feltétel &mentése");
    OutputFileDir = new QLineEdit(this);
    OutputFileDir->setObjectName(QStringLiteral("OutputFileDir"));
    chkNotSite = new QCheckBox(vlText(9000666, "Telephely részletek nélkül"), this);
    // SaveExportSettings writes the same section and the same two keys, so the names must be
    // changed in both places together. Without a data module the folder stays empty and the box
    // unticked.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        OutputFileDir->setText(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("VAT_reports"), QString()));
        chkNotSite->setChecked(dm->ProfileReadBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("VAT_reports_details"), false));
    }
    btnKontir = NamedButton<TZButton>(this, "btnKontir", 9000429, "Kontir");
    chk_tet = new QCheckBox(vlText(1003940, "Számla tételek"), this);
    chk_not_storno = new QCheckBox(vlText(9001742, "Nem stornó bizonylatok"), this);
    // The third state stands for "no filter". ListRequest writes not_storno as " = 0" for a ticked
    // box and " > 0" for an unticked one, and leaves the member out for the partial state.
    chk_not_storno->setTristate(true);
    chk_not_storno->hide();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QString country = dm->DefaultCountryData().country_code_iso_code.trimmed().toUpper();
        if (country == u"CZ" || country == u"SK") {
            chk_not_storno->show();
            chk_not_storno->setChecked(KMGetSysParamFlag(QStringLiteral("vat_report_without_storno")));
        }
    }
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_itemsSource = std::make_unique<TZDataSource>();
    m_itemsSource->SetDataSet(m_items.get());
    gridTet = new TZcxGrid(this);
    tvTet = CreateRegisterView(gridTet,
                               {{QStringLiteral("J_NEV"), 1011977, QStringLiteral("Bizonylatszám"), false, false, true, 200},
                                {QStringLiteral("DIM12_K_JOGC_ID"), 9200179, QStringLiteral("Jogcím"), false, false, true, 90},
                                {QStringLiteral("NETTO"), 9002218, QStringLiteral("ÁFA alapja"), false, false, true, 100,
                                 false, QStringLiteral(",##0;-,##0")},
                                {QStringLiteral("AFA_ERT"), 9002217, QStringLiteral("ÁFA"), false, false, true, 90, false,
                                 QStringLiteral(",##0;-,##0")}},
                               m_itemsSource.get());
    tvTet->SetFooterVisible(true);
    // The item grid takes no room until "Számla tételek" is ticked; ShowInvoiceItems shows and
    // hides it together with that box.
    gridTet->hide();
    gridTet->setMaximumHeight(160);
    auto *folderRow = new QHBoxLayout;
    // The caption's "&" is the folder field's mnemonic.
    auto *folderLabel = new QLabel(vlText(1010661, "Export könyvtár"), this);
    folderLabel->setBuddy(OutputFileDir);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(OutputFileDir, 1);
    folderRow->addWidget(chkNotSite);
    folderRow->addWidget(chk_tet);
    folderRow->addWidget(chk_not_storno);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnOpen, btnClose, btnLista, btnFeltMent, btnKontir, btnFrissit, btnUjrasz, RB_vat65, RB_m})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnVissza);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lcim);
    layout->addWidget(grid, 1);
    layout->addWidget(gridTet);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);
    connect(RB_vat65, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PrintVatForms(); }); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PostCurrentRow(); }); });
    connect(chk_tet, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ShowInvoiceItems(); }); });
    // clicked comes from the user and not from setChecked, so presetting the box from the system
    // parameter above starts no refresh. With toggled instead, building the window could already
    // send a request.
    connect(chk_not_storno, &QAbstractButton::clicked, this, [this] {
        if (isVisible())
            RepGuarded(this, [this] { refresh(); });
    });
    connect(RB_m, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { showMSheet(); }); });
    // The view is handed over so that its column layout is stored with the ticks of the start
    // window. A later load brings that layout back through GridLayout() in frissit.
    connect(btnFeltMent, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { m_list->SaveCriteria(tv); }); });
    connect(btnVissza, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnOpen, &QAbstractButton::clicked, this, [this] { tv->FullExpand(); });
    connect(btnClose, &QAbstractButton::clicked, this, [this] { tv->FullCollapse(); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] {
        RepGuarded(this, [this] {
            // Recalculated items and changed postings mark the list as stale without reloading it.
            // Refreshing here first keeps the printout from being made of rows that are known to
            // be out of date.
            if (btnFrissit->property("stale").toBool())
                refresh();
            // Either layout prints: the columns' across the page, the rows' down it.
            // A summed column out of sight: the printed list says its sum is in the footer's.
            bool hiddenSum = false;
            for (int i = 0; i < tv->ColumnCount() && !hiddenSum; ++i)
                hiddenSum = !tv->GetColumn(i)->Visible() && tv->GetColumn(i)->FooterKind != qiro::grid::skNone;
            const QString subtitle =
                m_list->ListTitle() +
                (hiddenSum ? u' ' + vlText(9002763, "(a lista rejtett oszlop összegét is tartalmazza)") : QString());
            ShowGridExportPrint(this, tv, m_printTitle, subtitle, true, true, QString(), QString(),
                                m_list->rbOszlopos->isChecked() ? 0 : 1);
        });
    });
    connect(btnFrissit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { refresh(); }); });
    connect(btnUjrasz, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { recalcItems(); }); });
    // finished is raised however the dialog ends. The flag must be dropped here, since a leftover
    // true would make the next create_list load its rows without opening the window.
    connect(this, &QDialog::finished, this, [this] { m_list->SetRefreshing(false); });
    resize(1300, 700);
}

Tfrm_afatabl::~Tfrm_afatabl()
{
    // The views are child widgets and are deleted by the QDialog base, after the unique_ptr
    // members are gone. Detaching them first leaves no view pointing at a destroyed source.
    tv->SetDataSource(nullptr);
    tvTet->SetDataSource(nullptr);
}

void Tfrm_afatabl::SetTitles(const QString &label, const QString &printTitle)
{
    lcim->setText(label);
    m_printTitle = printTitle;
}

// Rebuilds the grid for the rows now in m_result, so it has to follow each load. Mode 0 is the row
// layout, where the first field becomes the sorted group column; mode 1 is the column layout,
// without grouping; mode 2 serves the EU and itemised lists, which get neither settlement columns
// nor row colours.
void Tfrm_afatabl::frissit(int mode)
{
    const int cursor = KMSetWaitCursor();
    // The first column is removed until none is left. Counting an index upwards would skip
    // columns, as the remaining ones move down after each removal.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    QList<TRegisterColumn> columns;
    const TDataSet *rows = m_result.get();
    for (int i = 0; rows->Active() && i < rows->FieldCount(); ++i) {
        const TField *field = rows->Fields(i);
        // Upper-cased once, so that the exact comparisons and the stem test below hold whatever
        // case the server used for its field names.
        const QString name = field->FieldName().toUpper();
        TRegisterColumn c{name, 0, name, mode == 0 && i == 0, false, true, 100};
        c.grouped = mode == 0 && i == 0;
        if (const TVatKnownField *known = vlKnown(name)) {
            c.caption = known->textId ? vlText(known->textId, known->caption) : QString::fromUtf8(known->caption);
            c.visible = !known->hidden;
            // For these two fields the rule replaces the hidden flag of the table. They appear
            // only for a Romanian list with reclaimable VAT ticked, and only while create_list has
            // SettlementColumns() switched on, which it does for its last pass.
            if (vlSettlementColumn(name))
                c.visible = mode != 2 && m_list->Locality() == u"RO" && m_list->chkVissza->isChecked() &&
                            m_list->SettlementColumns();
        } else {
            // A net or VAT column of one VAT type: its code after the field's stem.
            for (const auto &[stem, id, text] : {std::tuple{"NETTO", 9002218, "ÁFA alapja"},
                                                 std::tuple{"AFA_ERT", 9002217, "ÁFA"}}) {
                // The rest of the name after the stem is the VAT code. "AFA_ERT27" gives the code
                // "27" and the caption "27. ÁFA"; "NETTONEM" gives "Nem ÁFA alapja". With fixed
                // headers the type's name stands in place of the code, and the code is the
                // fallback when no name was loaded for it.
                const QString s = QString::fromLatin1(stem);
                if (name.startsWith(s) && name.size() > s.size()) {
                    const QString code = name.mid(s.size());
                    // Under fixed headers a VAT type's column is named by the type.
                    const QString shown = m_list->chkFix->isChecked() ? m_list->VatTypeName(code) : QString();
                    c.caption = (code == u"NEM" ? vlText(9000008, "Nem") + u' '
                                                : (shown.isEmpty() ? code : shown) + QStringLiteral(". ")) +
                                vlText(id, text);
                }
            }
        }
        columns << c;
    }
    // The view stays unbound while the columns are added and is bound again once the whole set is
    // in place, so it never works on a half-built set.
    tv->SetDataSource(nullptr);
    for (const TRegisterColumn &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(c.field);
        column->SetCaption(c.caption);
        column->SetWidth(c.width);
        if (c.sorted) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetSortIndex(0);
        }
        if (c.grouped)
            column->SetGroupIndex(0);
        column->SetVisible(c.visible);
    }
    tv->SetDataSource(m_source.get());
    KMSetNumericColumnFormats(tv);
    if (rows->Active() && rows->RecordCount() > 0) {
        KMSetFloatFooterSums(tv);
        // Amounts of whole forints come as whole numbers: they are added up all the same.
        for (int i = 0; i < tv->ColumnCount(); ++i) {
            TZcxGridDBColumn *c = tv->GetColumn(i);
            const TField *field = rows->FindField(c->FieldName());
            const bool whole = field && (field->DataType() == ftInteger || field->DataType() == ftLargeint ||
                                         field->DataType() == ftSmallint);
            if (c->Visible() && whole && c->FooterKind == qiro::grid::skNone) {
                c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
                c->FooterFormat = c->GroupFooterFormat = KMAmountFormat(false);
            }
        }
        // The pass below must stay after the steps that hand out sums. Those go by the data type
        // alone and would also add up AFA_SZAZ, where two rows of 27 % would show a meaningless
        // 54.
        KMSetGridAmountFormat(tv);
        // Percentages and keys are not added up.
        for (int i = 0; i < tv->ColumnCount(); ++i)
            if (const TVatKnownField *known = vlKnown(tv->GetColumn(i)->FieldName()); known && known->noSum) {
                tv->GetColumn(i)->FooterKind = qiro::grid::skNone;
                tv->GetColumn(i)->GroupFooterKind = qiro::grid::skNone;
            }
    }
    // Payable and reclaimable VAT are no one figure: where the list holds both, each summed
    // column's footer adds them apart, under the directions' own labels.
    tv->OnFooterText = [this](const TZcxGridDBColumn *c) -> QString {
        // Works on the whole dataset and not on the rows in view, so collapsed groups count as
        // well. It needs the AFA_IN_OUT field, which is hidden in the grid but still read from the
        // data by name.
        const TDataSet *data = m_result.get();
        if (!data || !data->Active() || c->FooterKind != qiro::grid::skSum)
            return QString();
        const TField *side = data->FindField(QStringLiteral("AFA_IN_OUT")), *value = data->FindField(c->FieldName());
        if (!side || !value)
            return QString();
        // labels keeps the order in which the directions first occur, which the hash alone would
        // lose. Rows A 100, B 40 and A 60 give the text "A: 160  B: 40", each amount in the
        // column's own footer format.
        QStringList labels;
        QHash<QString, double> sums;
        for (int row = 0; row < data->RecordCount(); ++row) {
            const QString label = data->ValueAt(row, side).toString().trimmed();
            if (!sums.contains(label))
                labels << label;
            sums[label] += data->ValueAt(row, value).toDouble();
        }
        // With one direction there is nothing to keep apart, so no text of its own is supplied.
        if (labels.size() < 2)
            return QString();
        QStringList parts;
        for (const QString &label : labels)
            parts << label + QStringLiteral(": ") + FormatNumberText(c->FooterFormat, sums.value(label));
        return parts.join(QStringLiteral("  "));
    };
    // The stored layout applies to existing columns, so it has to come after they have been
    // created and captioned.
    KMApplyGridLayout(tv, m_list->GridLayout());
    // EU and itemised rows are not compared with the current list, so RowColour is switched off
    // for them.
    m_colouring = mode != 2;
    // The list is opened to be read: its groups show their rows.
    if (tv->IsGrouped())
        tv->FullExpand();
    // Comes last for two reasons: the headings are measured from the group rows present after
    // expanding, and widths from a stored layout must already be set, because this step only
    // raises them.
    FitFootersAndGroupHeadings();
    KMRestoreCursor(cursor);
}

void Tfrm_afatabl::FitFootersAndGroupHeadings()
{
    // The payable and the reclaimable sums share a footer, and a group's heading stands in
    // the first column with the document's number after its caption: each column is made
    // as wide as they take, so that neither is cut on the screen or on the printed list.
    constexpr int footerMargin = 6 + 4, cellMargin = 12;
    // Each width goes through std::max and can only grow. A column 100 wide with a footer text of
    // 130 pixels becomes 140, while one that was already 200 wide keeps its width.
    const QFontMetrics metrics(tv->font());
    for (int c = 0; c < tv->ColumnCount(); ++c) {
        TZcxGridDBColumn *column = tv->GetColumn(c);
        const QString footer = tv->FooterText(c);
        if (column->Visible() && !footer.isEmpty())
            column->SetWidth(std::max(column->Width(), metrics.horizontalAdvance(footer) + footerMargin));
    }
    TZcxGridDBColumn *first = tv->VisibleColumns(0);
    if (!first || !tv->IsGrouped())
        return;
    // Group rows are drawn in bold.
    QFont bold = tv->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // Finds the widest heading among the group rows. Group footer rows are passed over, since they
    // hold sums and no heading. When no heading is found the value stays 0 and the first column is
    // left as it is.
    int heading = 0;
    for (int row = 0; row < tv->RowCount(); ++row)
        if (tv->IsGroupRow(row) && !tv->IsGroupFooterRow(row))
            heading = std::max(heading, boldMetrics.horizontalAdvance(
                                            tv->model()->index(row, first->Index()).data().toString()));
    if (heading > 0)
        first->SetWidth(std::max(first->Width(), heading + cellMargin));
}

// Tints a row that belongs to another list than the one being shown. With 12 as the current list,
// a row with LIST_ID 9 turns light blue, while rows with 12 or with no list keep the grid's own
// colour. An invalid colour means "no change" to the drawing callback.
QColor Tfrm_afatabl::RowColour(int row) const
{
    if (!m_colouring)
        return QColor();
    const TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("LIST_ID"));
    if (!c)
        return QColor();
    // CellValue takes the position of a column, so the pointer found by field name is turned into
    // an index first.
    for (int i = 0; i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i) == c) {
            const QString id = tv->CellValue(row, i).toString().trimmed();
            return !id.isEmpty() && id.toInt() != m_list->CurrentListId() ? QColor(179, 179, 255) : QColor();
        }
    return QColor();
}

// Has the totals computed again and then lets the start window rebuild the list in this open
// window. It calls the procedure itself, since compute_vat_totals would skip the work once it had
// been done for this list. If the computation is refused, the rows already shown stay.
void Tfrm_afatabl::refresh()
{
    btnFrissit->setProperty("stale", false);
    btnFrissit->setStyleSheet(QString());
    // When no site is chosen, null is sent instead of an empty text, so that the server can tell
    // "all sites" from a site with an empty name.
    const QString site = m_list->Site();
    if (!vlComputeGuarded([&] {
            RunRegisterProc(QStringLiteral("k_afatip_szamol_ossz"),
                            {{QStringLiteral("pdattol"), m_list->PeriodFrom()},
                             {QStringLiteral("pdatig"), m_list->PeriodTo()},
                             {QStringLiteral("ptelephely"), site.isEmpty() ? QVariant() : QVariant(site)},
                             {QStringLiteral("paranyosit"), QVariant()}});
        }))
        return;
    // Must be set before create_list, which would otherwise call exec() on a window that is
    // already open.
    m_list->SetRefreshing(true);
    m_list->create_list(m_list->rbOszlopos->isChecked());
}

// Recomputes the chosen rows one at a time by their KONT_ID. The grid is not reloaded, so the
// refresh button turns red and its "stale" property is set; refresh clears both, and printing
// checks the property.
void Tfrm_afatabl::recalcItems()
{
    btnFrissit->setProperty("stale", true);
    btnFrissit->setStyleSheet(QStringLiteral("color: red"));
    // Without a selection the focused row is taken, so the button also works when the user has
    // merely clicked into a row.
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // KONT_ID is a hidden column, yet it is part of the grid and is read from there. A result
    // without that field has no rows that could be recomputed one by one, and the method ends with
    // nothing done.
    const TZcxGridDBColumn *kont = tv->ColumnByFieldName(QStringLiteral("KONT_ID"));
    int column = -1;
    for (int i = 0; kont && i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i) == kont)
            column = i;
    if (column < 0)
        return;
    for (int row : rows) {
        tv->SetFocusedRowIndex(row);
        const QVariant id = tv->CellValue(row, column);
        // The first refusal ends the loop, so the user gets one message and not one per row. Rows
        // computed before it keep their new values on the server.
        if (!vlComputeGuarded([&] { RunRegisterProc(QStringLiteral("k_afatip_szamol_egy"), {{QStringLiteral("pid"), id}}); }))
            return;
    }
}

// Opens the posting behind the current row. The list holds only KONT_ID, so a query first finds
// the document it came from. False is returned only for an empty or closed list; in the other
// cases the posting window has been asked for.
bool Tfrm_afatabl::PostCurrentRow()
{
    if (!m_result->Active() || m_result->RecordCount() == 0)
        return false;
    // value(0) on an empty result gives an empty map and no error, which the last branch below
    // uses to recognise a posting that was not found.
    const QVariantMap row =
        RegisterQueryRows(QStringLiteral("select t_ptarfej_id, t_szlafej_id, k_vegyes_fejid from fkv_forgalom where "
                                         "kont_id = :pid"),
                          {{QStringLiteral("pid"), RepFieldText(m_result.get(), "KONT_ID")}},
                          TKMDataModule::Ensure()->Session())
            .value(0);
    // The order of the tests decides the kind: an invoice id gives "S", otherwise a cash document
    // id gives "P", and a row with neither is taken as "V" with K_VEGYES_FEJID. If no row was
    // found, the kind is a blank and no id is set.
    TPostingWindowRequest request;
    const QString invoice = row.value(QStringLiteral("T_SZLAFEJ_ID")).toString().trimmed();
    const QString cash = row.value(QStringLiteral("T_PTARFEJ_ID")).toString().trimmed();
    if (!invoice.isEmpty())
        request = {QStringLiteral("S"), invoice};
    else if (!cash.isEmpty())
        request = {QStringLiteral("P"), cash};
    else if (!row.isEmpty())
        request = {QStringLiteral("V"), row.value(QStringLiteral("K_VEGYES_FEJID")).toString()};
    else
        request.kind = QStringLiteral(" ");
    TAccountingServices::ShowPosting(request);
    // The posting window reports back through the request. A change there does not reload the list
    // at once, which would lose the user's place; it only marks the list as stale.
    if (request.changed) {
        btnFrissit->setProperty("stale", true);
        btnFrissit->setStyleSheet(QStringLiteral("color: red"));
    }
    return true;
}

// Serves both the tick box and each move to another row. The visibility is set before the early
// return, so unticking the box hides the grid without asking the server.
void Tfrm_afatabl::ShowInvoiceItems()
{
    gridTet->setVisible(chk_tet->isChecked());
    if (!chk_tet->isChecked() || !m_result->Active() || m_result->RecordCount() == 0)
        return;
    QVariant doc;
    JsonNewObject(doc);
    // The date may arrive as a real date-time or as ISO text. In the second case the first ten
    // characters are enough: "2024-03-05T00:00:00" is read as 2024-03-05.
    const TField *date = m_result->FindField(QStringLiteral("K_DATE"));
    JsonPut(doc, QStringLiteral("dattol"),
            vlDayText(date && date->DataType() == ftDateTime
                          ? date->AsDateTime().date()
                          : QDate::fromString(RepFieldText(m_result.get(), "K_DATE").left(10), Qt::ISODate)));
    JsonPut(doc, QStringLiteral("pbiz_szam"), RepFieldText(m_result.get(), "BIZ_SZAM"));
    JsonPut(doc, QStringLiteral("ptax_type_id"), RepFieldText(m_result.get(), "TAX_TYPE_ID"));
    JsonPut(doc, QStringLiteral("pknyvcim_id"), RepFieldText(m_result.get(), "KNYVCIM_ID"));
    // The guard resets the flag even if the call throws. A flag left on would stop the items from
    // following the selected row until a later load succeeded.
    m_loadingItems = true;
    const auto loaded = qScopeGuard([this] { m_loadingItems = false; });
    m_items->LoadJsonResult(TKMDataModule::Ensure()->Session()->Call(QStringLiteral("accounting.get_vat_tet"), {doc}));
    if (m_items->Active() && m_items->RecordCount() > 0)
        for (const char *f : {"NETTO", "AFA_ERT"})
            if (TZcxGridDBColumn *c = tvTet->ColumnByFieldName(QString::fromLatin1(f))) {
                c->FooterKind = qiro::grid::skSum;
                c->FooterFormat = QStringLiteral(",##0;-,##0");
            }
}

// Returns true only when the field names an existing folder. An empty field opens the folder
// chooser and keeps the answer for the next export; a folder that does not exist is reported and
// not created.
bool Tfrm_afatabl::get_export_dir()
{
    QString folder = OutputFileDir->text().trimmed();
    if (folder.isEmpty()) {
        if (!BrowseDirectory(folder, vlText(9002677, "Válassza ki a mappát!")) || folder.trimmed().isEmpty())
            return false;
        OutputFileDir->setText(folder);
    }
    if (QFileInfo(folder).isDir())
        return true;
    AppMessageDlg(u'"' + folder + QStringLiteral("\" ") + vlText(1003476, "Az export könyvtár nem létezik!"), mtWarning,
                  mbOK);
    OutputFileDir->setFocus();
    return false;
}

// Writes the text as UTF-8 into the export folder. An existing file of the same name is
// overwritten without a question. False means that nothing usable was written, and the user has
// already been told or has cancelled the folder choice.
bool Tfrm_afatabl::WriteExportFile(const QString &name, const QString &text)
{
    if (!get_export_dir())
        return false;
    const QString path = QDir(OutputFileDir->text().trimmed()).filePath(name);
    QFile file(path);
    // flush() belongs to the condition because write() may only fill a buffer. An error that shows
    // when the data reaches the disk, such as a full disk, would otherwise be followed by the
    // success message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        AppMessageDlg(path + QStringLiteral("\nEFCreateError: ") + file.errorString(), mtError, mbOK, mbOK,
                      vlText(-112, "Hiba"));
        return false;
    }
    file.close();
    AppMessageDlg(vlText(9001893, "A fájl elkészült:") + u' ' + path + u' ' + vlText(9001904, "néven."), mtInformation,
                  mbOK);
    return true;
}

void Tfrm_afatabl::SaveExportSettings()
{
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("VAT_reports"), OutputFileDir->text().trimmed());
        dm->ProfileWriteBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("VAT_reports_details"), chkNotSite->isChecked());
    }
}

void Tfrm_afatabl::vat65()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    QString xml;
    {
        // The inner block ends the wait scope before WriteExportFile is called, so the wait
        // message no longer stands in front of the folder chooser or the result message.
        TKMWaitScope wait(this, vlText(-10026, "Kérem várjon..."));
        xml = km->Session()
                  ->Call(QStringLiteral("vat_interface_65.generate_xml"),
                         {vlDayText(m_list->PeriodFrom()), vlDayText(m_list->PeriodTo())})
                  .toString();
    }
    WriteExportFile(QStringLiteral("afa_") + vlDayText(m_list->PeriodTo()) + QStringLiteral(".xml"), xml);
}

// Year and month are taken from the first day of the period, so the period is expected to lie
// within one month: 2024.03.01 to 2024.03.31 is sent as year 2024 and month 3.
void Tfrm_afatabl::vat60()
{
    const QDate from = m_list->PeriodFrom();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("dattol"), vlDayText(from));
    JsonPut(doc, QStringLiteral("datig"), vlDayText(m_list->PeriodTo()));
    JsonPut(doc, QStringLiteral("year"), from.year());
    JsonPut(doc, QStringLiteral("month"), from.month());
    // This name is only part of the request, for example "VAT6020243.xml" for March 2024. The
    // local file is named after the last day of the period, as in "afa_2024.03.31.xml".
    JsonPut(doc, QStringLiteral("filename"), Tfrm_AFA_Lista_Kezd::ListFileName(QStringLiteral("VAT60"), from));
    QString xml;
    {
        TKMWaitScope wait(this, vlText(-10026, "Kérem várjon..."));
        xml = TKMDataModule::Ensure()->Session()->Call(QStringLiteral("accounting.get_vat_26A60_xml"), {doc}).toString();
    }
    WriteExportFile(QStringLiteral("afa_") + vlDayText(m_list->PeriodTo()) + QStringLiteral(".xml"), xml);
}

// Makes one form for the Czech or Slovak authorities; kind tells the server which form, and prefix
// names the file. The reply has two shapes: for the Czech kinds 2 and 3 it is an object with
// "items" and "export_file", in the other cases it is the file's text itself.
void Tfrm_afatabl::vatCS(const QString &country, int kind, const QString &prefix)
{
    const QDate from = m_list->PeriodFrom(), to = m_list->PeriodTo();
    QVariant reply;
    {
        TKMWaitScope wait(this, vlText(-10026, "Kérem várjon..."));
        reply = TKMDataModule::Ensure()->Session()->Call(QStringLiteral("vat_interface_CS.generate_xml"),
                                                         {vlDayText(from), vlDayText(to), country, kind});
    }
    // The current time is part of the name, so repeated exports of a period do not overwrite each
    // other: "KHDPH_2024.03.31_20240405_101500.xml".
    const QString name = prefix + vlDayText(to) + u'_' +
                         qiro::ClockNow().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xml");
    QString text;
    if (Tfrm_AFA_Lista_Kezd::Locality() == u"CZ" && (kind == 2 || kind == 3)) {
        if (kind == 2 && from.daysTo(to) > 31) {
            AppMessageDlg(QStringLiteral("Kontrolní hlášení se nemůže generovat pro období delší než měsíc!"), mtWarning,
                          mbOK);
            return;
        }
        // A missing or empty value and the text "0" both mean a declaration without items. It is
        // exported only when the user agrees.
        const QString items = JsonReadVar(reply, QStringLiteral("items")).toString().trimmed();
        if ((items.isEmpty() || items == u"0") &&
            AppMessageDlgByID(9002262, mtConfirmation, mbYes | mbNo, QStringLiteral("Üres bevallást is exportál?")) != mrYes)
            return;
        text = JsonReadVar(reply, QStringLiteral("export_file")).toString();
    } else {
        text = reply.toString();
    }
    WriteExportFile(name, text);
}

void Tfrm_afatabl::DownloadRomanian(const QString &name)
{
    TZCopy copy(TKMDataModule::Ensure()->Session());
    const QString server = QStringLiteral("tmp/") + name;
    if (get_export_dir())
        copy.ReadFromServer(server, QDir(OutputFileDir->text().trimmed()).filePath(name));
    if (copy.ExistsOnServer(server)) {
        copy.RemoveFromServer(server);
        // The file has been taken off the server, so a second press would find nothing to fetch.
        // EuLists and ItemisedList switch the button on again for their next result.
        RB_vat65->setEnabled(false);
    }
}

void Tfrm_afatabl::PrintVatForms()
{
    // The guard stores the folder and the tick box on leaving the method, whichever country branch
    // ran and even when an export throws.
    const auto save = qScopeGuard([this] { SaveExportSettings(); });
    const QString locality = Tfrm_AFA_Lista_Kezd::Locality();
    if (locality == u"HU") {
        // The same button serves two Hungarian forms. EuListRunning() is true only while the start
        // window is showing its EU lists, and that alone tells the two apart.
        m_list->EuListRunning() ? vat60() : vat65();
    } else if (locality == u"CZ") {
        const char *prefixes[] = {"DPDPH_", "KHDPH_", "SHDPH_"};
        // Without a chosen declaration all three forms are made, one file each. Otherwise the
        // declaration's number is the kind: 2 makes only the "KHDPH_" file. A number above 3 has
        // no form here and exports nothing.
        if (m_declaration <= 0)
            for (int kind = 1; kind <= 3; ++kind)
                vatCS(locality, kind, QString::fromLatin1(prefixes[kind - 1]));
        else if (m_declaration <= 3)
            vatCS(locality, m_declaration, QString::fromLatin1(prefixes[m_declaration - 1]));
    } else if (locality == u"SK") {
        const char *prefixes[] = {"DPDPH_", "KVDPH_", "SHDPH_"};
        for (int kind = 1; kind <= 3; ++kind)
            vatCS(locality, kind, QString::fromLatin1(prefixes[kind - 1]));
    } else if (locality == u"RO") {
        // The Romanian file was already generated with the list, so only its download is left.
        // Without a name from the server there is nothing to ask for.
        if ((m_list->EuListRunning() || m_list->ItemisedListRunning()) && !m_list->GeneratedFileName().isEmpty())
            DownloadRomanian(m_list->GeneratedFileName());
    }
}

void Tfrm_afatabl::showMSheet()
{
    Tfrm_afatabl_m sheet(m_list->PeriodFrom(), m_list->PeriodTo(), this);
    sheet.exec();
}

// Loads both datasets in the constructor, so the sheet is already filled when exec() shows it. The
// period is fixed for the life of the dialog, and a new period needs a new one.
Tfrm_afatabl_m::Tfrm_afatabl_m(const QDate &from, const QDate &to, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_afatabl_m"));
    setWindowTitle(vlText(9002220, "ÁFA tábla"));
    m_rows1 = std::make_unique<TZRpcClientDBDataset>();
    m_rows2 = std::make_unique<TZRpcClientDBDataset>();
    m_source1 = std::make_unique<TZDataSource>();
    m_source2 = std::make_unique<TZDataSource>();
    m_source1->SetDataSet(m_rows1.get());
    m_source2->SetDataSet(m_rows2.get());
    // These descriptions are shared by the two grids, so a changed width or caption applies to
    // both tables.
    const TRegisterColumn adoszam{QStringLiteral("ADOSZAM"), 9000610, QStringLiteral("Adószám"), false, false, true, 110, true};
    const TRegisterColumn name{QStringLiteral("NAME"), 9000136, QStringLiteral("Partner"), false, false, true, 180};
    const TRegisterColumn date{QStringLiteral("K_DATE"), 9001883, QStringLiteral("ÁFA dátum"), false, false, true, 90};
    const TRegisterColumn number{QStringLiteral("BIZ_SZAM"), 9000120, QStringLiteral("Bizonylatszám"), false, false, true, 120};
    const TRegisterColumn net{QStringLiteral("NETTO"), 9002218, QStringLiteral("ÁFA alapja"), false, false, true, 100};
    const TRegisterColumn vat{QStringLiteral("VAT"), 9002217, QStringLiteral("ÁFA"), false, false, true, 90};
    const QList<TRegisterColumn> rates{{QStringLiteral("VAT_5"), 9603090, QStringLiteral("Áfa 5%"), false, false, true, 70},
                                       {QStringLiteral("VAT_18"), 9603091, QStringLiteral("Áfa 18%"), false, false, true, 70},
                                       {QStringLiteral("VAT_27"), 9603092, QStringLiteral("Áfa 27%"), false, false, true, 70},
                                       {QStringLiteral("VAT_ARANY"), 9603093, QStringLiteral("Arányosított"), false, false, true, 80}};
    auto *grid1 = new TZcxGrid(this);
    tv1 = CreateRegisterView(grid1,
                             QList<TRegisterColumn>{adoszam, name, date, number, net, vat,
                                                    {QStringLiteral("AFA_IN_OUT"), 0, QString(), false, false, false, 0},
                                                    {QStringLiteral("SZAMLA_ID"), 0, QString(), false, false, false, 0},
                                                    {QStringLiteral("ELOLEG"), 9200462, QStringLiteral("Előleg"), false, false, true, 70}} +
                                 rates,
                             m_source1.get());
    auto *grid2 = new TZcxGrid(this);
    tv2 = CreateRegisterView(grid2,
                             QList<TRegisterColumn>{adoszam, name, date,
                                                    {QStringLiteral("KIALL_DAT"), 9002710, QStringLiteral("Kiállítás dátuma"), false, false, true, 90},
                                                    {QStringLiteral("TIP"), 9000075, QStringLiteral("Tipus"), false, false, true, 50},
                                                    {QStringLiteral("SBIZ_SZAM"), 1004275, QStringLiteral("sbizsz"), false, false, true, 110},
                                                    number, net, vat} +
                                 rates,
                             m_source2.get());
    bbtnVissza = NamedButton<TZButton>(this, "bbtnVissza", -10003, "&Vissza");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid1, 1);
    layout->addWidget(grid2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnVissza);
    layout->addLayout(buttons);
    connect(bbtnVissza, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(1200, 680);
    // The wait scope lives until the end of the constructor, so it covers both calls and the
    // setting up of the views below.
    TKMWaitScope wait(this, vlText(-10026, "Kérem várjon..."));
    RepGuarded(this, [&] {
        TZRpcClientDBSession *session = TKMDataModule::Ensure()->Session();
        m_rows1->LoadJsonResult(session->Call(QStringLiteral("vat_interface_65.get_vat_form_data_M2"), {vlDayText(from), vlDayText(to)}));
        m_rows2->LoadJsonResult(session->Call(QStringLiteral("vat_interface_65.get_vat_form_data_M2K"), {vlDayText(from), vlDayText(to)}));
    });
    // The groups can be collapsed only once the rows are there, so this loop has to follow the
    // loading.
    for (const auto &[v, rows] : {std::pair{tv1, m_rows1.get()}, std::pair{tv2, m_rows2.get()}}) {
        v->SetFooterVisible(true);
        v->SetGroupFootersVisible(true);
        v->SetMultiSelect(true);
        v->OptionsView.SetGroupByBox(true);
        KMSetFooterSums(v, {QStringLiteral("NETTO"), QStringLiteral("VAT")}, QStringLiteral(",##0;-,##0"));
        v->FullCollapse();
    }
}

Tfrm_afatabl_m::~Tfrm_afatabl_m()
{
    // As in the other table window, the views are deleted after the sources that the members own,
    // so they are detached first.
    tv1->SetDataSource(nullptr);
    tv2->SetDataSource(nullptr);
}

// --- the list window --------------------------------------------------------------------

Tfrm_AFA_Lista_Kezd::Tfrm_AFA_Lista_Kezd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_AFA_Lista_Kezd"));
    // The window deletes itself on closing, and the table window goes with it as its child. A
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(vlText(9001033, "ÁFA Lista"));
    m_register = std::make_unique<TZRpcClientDBDataset>();
    m_registerSource = std::make_unique<TZDataSource>();
    m_registerSource->SetDataSet(m_register.get());

    PageAfa = new QTabWidget(this);
    auto *pageNew = new QWidget(PageAfa);
    telep = new QComboBox(pageNew);
    telep->setObjectName(QStringLiteral("telep"));
    LedgerFillSites(this, telep);
    auto *kind = new QGroupBox(vlText(9001034, "ÁFA típus"), pageNew);
    chkFizetendo = new QCheckBox(vlText(9001035, "&Fizetendő"), kind);
    chkVissza = new QCheckBox(vlText(9001036, "Vi&sszaigényelhető"), kind);
    chkFizetendo->setChecked(true);
    chkVissza->setChecked(true);
    chkUnios = new QCheckBox(vlText(9000038, "Uniós áfa"), kind);
    chkTetel = new QCheckBox(vlText(9000051, "Tételes áfa xml"), kind);
    // Outside Romania the box stays hidden but still exists, so the other methods can read it
    // without a null test. ListClick checks the country again before it makes the itemised list.
    chkTetel->setVisible(Locality() == u"RO");
    auto *kl = new QVBoxLayout(kind);
    kl->addWidget(chkFizetendo);
    kl->addWidget(chkVissza);
    kl->addWidget(chkUnios);
    kl->addWidget(chkTetel);
    auto *order = new QGroupBox(vlText(9001037, "Rendezés"), pageNew);
    rbBizszam = new QRadioButton(vlText(9001038, "Bizonylatszám szerint"), order);
    rbIktat = new QRadioButton(vlText(9001039, "Iktatási szám szerint"), order);
    rbDatum = new QRadioButton(vlText(9001040, "Dátum szerint"), order);
    rbDatum->setChecked(true);
    auto *ol = new QVBoxLayout(order);
    for (QRadioButton *b : {rbBizszam, rbIktat, rbDatum})
        ol->addWidget(b);
    auto *dates = new QGroupBox(vlText(9000089, "Dátum"), pageNew);
    tmeDatumtol = new TZDateEdit(dates);
    tmeDatumtol->setObjectName(QStringLiteral("tmeDatumtol"));
    tmeDatumig = new TZDateEdit(dates);
    tmeDatumig->setObjectName(QStringLiteral("tmeDatumig"));
    btnDateChoi = NamedButton<TZButton>(dates, "BtnDateChoi", 9603080, "&---");
    LastCloseDatum = new TZDateEdit(dates);
    LastCloseDatum->setReadOnly(true);
    auto *dl = new QGridLayout(dates);
    dl->addWidget(tmeDatumtol, 0, 0);
    dl->addWidget(tmeDatumig, 0, 1);
    dl->addWidget(btnDateChoi, 0, 2);
    dl->addWidget(new QLabel(vlText(9001930, "Utolsó zárás:"), dates), 1, 0);
    dl->addWidget(LastCloseDatum, 1, 1);
    chk_vegleges = new QCheckBox(vlText(9001041, "ÁFA lista  véglegesítése"), pageNew);
    chk_vegleges->setObjectName(QStringLiteral("chk_vegleges"));
    auto *listKind = new QGroupBox(pageNew);
    chbmasolat = new QRadioButton(vlText(9001848, "ÁFA lista másolat készítés"), listKind);
    chbonell = new QRadioButton(vlText(9001857, "Új önellenőrzés"), listKind);
    chbnewlist = new QRadioButton(vlText(9001856, "Új ÁFA lista"), listKind);
    chbnewlist->setChecked(true);
    auto *lkl = new QVBoxLayout(listKind);
    for (QRadioButton *b : {chbmasolat, chbonell, chbnewlist})
        lkl->addWidget(b);
    auto *layoutBox = new QGroupBox(vlText(9002749, "Lista típus"), pageNew);
    rbOszlopos = new QRadioButton(vlText(9002750, "Oszlopos"), layoutBox);
    rbSoros = new QRadioButton(vlText(9002751, "Sotos"), layoutBox);
    rbSoros->setChecked(true);
    auto *ll = new QVBoxLayout(layoutBox);
    ll->addWidget(rbOszlopos);
    ll->addWidget(rbSoros);
    chkFix = new QCheckBox(vlText(9002676, "Fix fejléc"), pageNew);
    chkArany = new QCheckBox(vlText(9002839, "Arányosítást listáz"), pageNew);
    chkKiegy = new QCheckBox(vlText(1003160, "Kiegyenlítettlent listáz"), pageNew);
    chkKiegy->setObjectName(QStringLiteral("chkKiegy"));
    chkOnrev = new QCheckBox(vlText(9302364, "Önrevíziónként külön lista készítése"), pageNew);
    dbc_vattype = new QComboBox(pageNew);
    dbc_vattype->setObjectName(QStringLiteral("dbc_vattype"));
    // The first entry carries a null key, which is not the same as 0. Null means that nothing was
    // chosen and never matches a register row in sync_list_mode, while 0 is the key of the general
    // list.
    dbc_vattype->addItem(QString(), QVariant());
    if (TKMDataModule *km = TKMDataModule::Ensure()) {
        TZRpcClientDBQuery *heads = km->Lookup(QStringLiteral("gryTax_head"));
        // The lookup is shared through the data module, so it is opened only if nobody has opened
        // it yet.
        if (!heads->Active())
            km->OpenLookup(QStringLiteral("gryTax_head"));
        for (heads->First(); heads->Active() && !heads->Eof(); heads->Next())
            dbc_vattype->addItem(RepFieldText(heads, "TAX_HEAD_NAME"), RepFieldText(heads, "TAX_HEAD_ID").toInt());
    }
    auto *pl = new QGridLayout(pageNew);
    auto *siteRow = new QFormLayout;
    siteRow->addRow(LedgerCaption(pageNew, vlText(9000005, "T&elep"), telep), telep);
    siteRow->addRow(vlText(9002684, "Bevallás típus"), dbc_vattype);
    pl->addLayout(siteRow, 0, 0, 1, 2);
    pl->addWidget(kind, 1, 0);
    pl->addWidget(order, 1, 1);
    pl->addWidget(dates, 2, 0, 1, 2);
    pl->addWidget(chk_vegleges, 3, 0);
    pl->addWidget(listKind, 4, 0);
    pl->addWidget(layoutBox, 4, 1);
    pl->addWidget(chkFix, 5, 0);
    pl->addWidget(chkOnrev, 5, 1);
    pl->addWidget(chkArany, 6, 0);
    pl->addWidget(chkKiegy, 6, 1);
    PageAfa->addTab(pageNew, vlText(9001849, "Új ÁFA lista"));

    auto *pageReg = new QWidget(PageAfa);
    edervev = new QLineEdit(pageReg);
    edervev->setObjectName(QStringLiteral("edervev"));
    edervev->setMaxLength(4);
    edervev->setMaximumWidth(70);
    gridZarasok = new TZcxGrid(pageReg);
    // RegisterColour reads these columns by position: 2 is STATUS, 4 REVIZIONALT, 5 REVIZIOKELL
    // and 6 TAX_HEAD_NAME. Adding, removing or moving one here needs the same change there.
    // REVIZIOKELL is never shown but has to stay for the colours.
    tvZarasok = CreateRegisterView(
        gridZarasok,
        {{QStringLiteral("FROM_DATE"), 9603081, QStringLiteral("Időszak tól-"), false, false, true, 100, false,
          QStringLiteral("yyyy.mm.dd")},
         {QStringLiteral("TO_DATE"), 9603082, QStringLiteral("ig"), false, false, true, 100, false,
          QStringLiteral("yyyy.mm.dd")},
         {QStringLiteral("STATUS"), 9603083, QStringLiteral("Státusz"), false, false, true, 60},
         {QStringLiteral("RECORD_CREATE"), 9603084, QStringLiteral("Zárás dátuma"), false, false, true, 110},
         {QStringLiteral("REVIZIONALT"), 9603085, QStringLiteral("Reviziók száma"), false, false, true, 90},
         {QStringLiteral("REVIZIOKELL"), 0, QStringLiteral("REVIZIOKELL"), false, false, false, 0},
         {QStringLiteral("TAX_HEAD_NAME"), 9002684, QStringLiteral("Bevallás típus"), false, false, true, 200}},
        m_registerSource.get());
    auto *legend = new QHBoxLayout;
    for (const auto &[id, text, colour] :
         {std::tuple{9002387, "Önellenőrzés kell", "red"}, std::tuple{9002388, "Önellenőrzött", "fuchsia"},
          std::tuple{9002389, "Visszanyitott", "lime"}, std::tuple{1000100, "Jó lista", "white"}}) {
        auto *l = new QLabel(vlText(id, text), pageReg);
        l->setStyleSheet(QStringLiteral("background: %1; color: black; padding: 2px").arg(QLatin1String(colour)));
        legend->addWidget(l);
    }
    legend->addStretch(1);
    auto *rl = new QVBoxLayout(pageReg);
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(vlText(9002006, "Aktuális év:"), pageReg));
    yearRow->addWidget(edervev);
    yearRow->addStretch(1);
    rl->addLayout(yearRow);
    rl->addWidget(gridZarasok, 1);
    rl->addLayout(legend);
    PageAfa->addTab(pageReg, vlText(9001850, "Elkészült ÁFA listák"));

    auto *pageAnal = new QWidget(PageAfa);
    tmeDatumtol_anal = new TZDateEdit(pageAnal);
    tmeDatumtol_anal->setObjectName(QStringLiteral("tmeDatumtol_anal"));
    tmeDatumig_anal = new TZDateEdit(pageAnal);
    tmeDatumig_anal->setObjectName(QStringLiteral("tmeDatumig_anal"));
    // The period's fields stand under one "Dátum" caption: a refusal names them by these.
    for (TZDateEdit *d : {tmeDatumtol, tmeDatumtol_anal})
        d->setAccessibleName(vlText(1006096, "Kezdő dátum"));
    for (TZDateEdit *d : {tmeDatumig, tmeDatumig_anal})
        d->setAccessibleName(vlText(1006097, "Záró dátum"));
    Telep_withanalitika = new QComboBox(pageAnal);
    LedgerFillSites(this, Telep_withanalitika);
    dbVatList = new QListWidget(pageAnal);
    dbVatList->setObjectName(QStringLiteral("dbVatList"));
    lb_kiv = new QListWidget(pageAnal);
    lb_kiv->setObjectName(QStringLiteral("lb_kiv"));
    chk_all = new QCheckBox(vlText(-10344, "Mindent kiválaszt"), pageAnal);
    chk_toroltekis = new QCheckBox(vlText(1000146, "Töröltek is"), pageAnal);
    auto *al = new QGridLayout(pageAnal);
    // The page's own period button and the last close, as on the new list's page.
    BtnDateChoi_anal = NamedButton<TZButton>(pageAnal, "BtnDateChoi_anal", 9603080, "&---");
    LastCloseDatum_anal = new TZDateEdit(pageAnal);
    LastCloseDatum_anal->setObjectName(QStringLiteral("LastCloseDatum_anal"));
    LastCloseDatum_anal->setReadOnly(true);
    auto *analDates = new QHBoxLayout;
    analDates->addWidget(tmeDatumtol_anal);
    analDates->addWidget(tmeDatumig_anal);
    analDates->addWidget(BtnDateChoi_anal);
    analDates->addWidget(new QLabel(vlText(9001930, "Utolsó zárás:"), pageAnal));
    analDates->addWidget(LastCloseDatum_anal);
    analDates->addStretch(1);
    al->addWidget(new QLabel(vlText(9000089, "Dátum"), pageAnal), 0, 0);
    al->addLayout(analDates, 0, 1, 1, 2);
    al->addWidget(LedgerCaption(pageAnal, vlText(9000005, "T&elep"), Telep_withanalitika), 1, 0);
    al->addWidget(Telep_withanalitika, 1, 1, 1, 2);
    al->addWidget(new QLabel(vlText(9002862, "Listázandó áfatípusok"), pageAnal), 2, 0, 1, 2);
    al->addWidget(new QLabel(vlText(9002863, "Levonandó áfatípusok"), pageAnal), 2, 2);
    al->addWidget(dbVatList, 3, 0, 1, 2);
    al->addWidget(lb_kiv, 3, 2);
    al->addWidget(chk_all, 4, 0);
    al->addWidget(chk_toroltekis, 4, 1);
    al->setRowStretch(3, 1);
    PageAfa->addTab(pageAnal, vlText(9002480, "Rész analitikák"));
    connect(chk_all, &QAbstractButton::clicked, this, [this](bool on) {
        for (QListWidget *list : {dbVatList, lb_kiv})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // The tick changes the status filter of the query, so both lists are read again, for the year
    // of the period's first day or for the working year while that field holds no date.
    connect(chk_toroltekis, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { LoadVatCodes(PeriodFrom().isValid() ? PeriodFrom().year() : VatWorkingYear()); }); });
    // The two pages share the period and the site.
    connect(tmeDatumtol, &TZDateEdit::OnExit, this, [this] {
        tmeDatumtol_anal->SetDate(tmeDatumtol->Date());
        RepGuarded(this, [this] {
            if (PeriodFrom().isValid())
                LoadVatCodes(PeriodFrom().year());
        });
    });
    connect(tmeDatumig, &TZDateEdit::OnExit, this, [this] { tmeDatumig_anal->SetDate(tmeDatumig->Date()); });
    connect(tmeDatumtol_anal, &TZDateEdit::OnExit, this, [this] { tmeDatumtol->SetDate(tmeDatumtol_anal->Date()); });
    connect(tmeDatumig_anal, &TZDateEdit::OnExit, this, [this] { tmeDatumig->SetDate(tmeDatumig_anal->Date()); });
    // activated comes only from the user, so the opposite copy, made when telep changes, does not
    // come back here and the two boxes cannot set each other in a circle.
    connect(Telep_withanalitika, &QComboBox::activated, this, [this] { telep->setCurrentIndex(Telep_withanalitika->currentIndex()); });

    btnLista = NamedButton<TZButton>(this, "bbtnOK", 9000027, "&Lista");
    btnKilepes = NamedButton<TZButton>(this, "bbtnVissza", -10003, "&Kilépés");
    bt_kimaradt = NamedButton<TZButton>(this, "bt_kimaradt", 9002752, "&Áfa listában nem szerepel");
    bt_feltetel = NamedButton<TZButton>(this, "bt_feltetel", 9002724, "Feltétel betöltés");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_kimaradt);
    buttons->addWidget(bt_feltetel);
    buttons->addStretch(1);
    buttons->addWidget(btnLista);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageAfa, 1);
    layout->addLayout(buttons);
    resize(720, 560);

    // The filter goes to the controls that exist at this moment, so this loop must stay after the
    // pages are built. Controls created later, such as the reopen and delete buttons, do not get
    // it.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w))
            w->installEventFilter(this);
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ListClick(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QWidget::close);
    connect(bt_feltetel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { LoadCriteria(); }); });
    connect(bt_kimaradt, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { ShowVatErrorList(this, PeriodFrom(), PeriodTo()); }); });
    connect(tvZarasok, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { ListClick(); }); });
    // The chosen period goes through SetPeriod, so the dates of both pages and the kind of list
    // follow it together. When the dialog is cancelled nothing changes.
    for (TZButton *button : {btnDateChoi, BtnDateChoi_anal})
        connect(button, &QAbstractButton::clicked, this, [this] {
            QDate from = PeriodFrom(), to = PeriodTo();
            QString site;
            if (KMSelectPeriod(this, vlText(9200096, "Dátum megadás"), from, to, false, site, 0))
                SetPeriod(from, to);
        });
    // Runs at each change of the text, also when the program sets a date. Code that sets several
    // dates in a row can hold it back with m_syncing, as ListClick does.
    for (TZDateEdit *d : {tmeDatumtol, tmeDatumig})
        connect(d, &QLineEdit::textChanged, this, [this] { sync_list_mode(); });
    // One half of a rule held from both sides: choosing a site takes the finalizing tick away, and
    // ticking it in finalizeTicked sets the site back to the first entry.
    connect(telep, &QComboBox::currentIndexChanged, this, [this] {
        if (!Site().isEmpty())
            chk_vegleges->setChecked(false);
        Telep_withanalitika->setCurrentIndex(telep->currentIndex());
    });
    connect(dbc_vattype, &QComboBox::currentIndexChanged, this, [this] {
        // The key has to be stored before declarationChanged, which reads it through
        // Declaration(). Code that blocks the chooser's signals must therefore set
        // m_declarationKey itself.
        m_declarationKey = dbc_vattype->currentData();
        RepGuarded(this, [this] { declarationChanged(); });
    });
    connect(chk_vegleges, &QAbstractButton::clicked, this, [this] { finalizeTicked(); });
    connect(chkOnrev, &QAbstractButton::clicked, this, [this] { finalizeTicked(); });
    for (QRadioButton *b : {chbmasolat, chbonell, chbnewlist})
        connect(b, &QAbstractButton::clicked, this, [this] { finalizeTickAvailability(); });
    for (QRadioButton *b : {rbOszlopos, rbSoros})
        connect(b, &QAbstractButton::toggled, this, [this] { layoutChanged(); });
    connect(PageAfa, &QTabWidget::currentChanged, this, [this] { finalizeTickAvailability(); });
    connect(edervev, &QLineEdit::editingFinished, this, [this] {
        RepGuarded(this, [this] {
            int year = 0;
            if (VatYearOf(edervev, year))
                LoadRegister(year);
        });
    });
    tvZarasok->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &brush) {
        const QColor c = RegisterColour(row);
        if (c.isValid()) {
            brush = c;
            text = Qt::black;
        }
    };
    b_visszany = NamedButton<TZButton>(pageReg, "b_visszany", 9001974, "Visszanyitás");
    b_torol = NamedButton<TZButton>(pageReg, "b_torol", 1000047, "Törlés");
    yearRow->addSpacing(20);
    yearRow->addWidget(b_visszany);
    yearRow->addWidget(b_torol);
    connect(b_visszany, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Reopen(); }); });
    connect(b_torol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteList(); }); });

    // Built once and filled anew for each list. As a child it is deleted together with this
    // window, and it holds a pointer back to read the period, the site and the ticks.
    m_table = new Tfrm_afatabl(this, this);
    const int year = VatWorkingYear();
    edervev->setText(QString::number(year));
    // The register is loaded before the period is proposed, because SetPeriod ends in
    // sync_list_mode, which does nothing while the register is not active.
    RepGuarded(this, [this, year] {
        LoadRegister(year);
        QDate lastEnd;
        const QVariantMap out = RunRegisterProc(QStringLiteral("get_last_vatlist_date"),
                                                {{QStringLiteral("pfrom_date"), QVariant()},
                                                 {QStringLiteral("ptax_head_id"), QVariant()}},
                                                {QStringLiteral("result")});
        // The text "0" is the reply for "no list yet". lastEnd then stays invalid, and
        // ProposePeriod starts from the current month.
        const QString result = out.value(QStringLiteral("result")).toString();
        if (result != u"0")
            lastEnd = QDate::fromString(result.left(10), Qt::ISODate);
        QDate from, to;
        ProposePeriod(lastEnd, qiro::ClockToday(), from, to);
        SetPeriod(from, to);
        LoadVatCodes(from.year());
    });
    layoutChanged();
    finalizeTickAvailability();
}

Tfrm_AFA_Lista_Kezd::~Tfrm_AFA_Lista_Kezd()
{
    tvZarasok->SetDataSource(nullptr);
}

void Tfrm_AFA_Lista_Kezd::ProposePeriod(const QDate &lastEnd, const QDate &today, QDate &from, QDate &to)
{
    from = lastEnd.isValid() ? lastEnd.addDays(1) : QDate(today.year(), today.month(), 1);
    if (from.daysTo(today) > 500) {
        from = QDate(today.year(), today.month(), 1).addMonths(-1);
        to = from.addMonths(1).addDays(-1);
    } else {
        to = QDate(from.year(), from.month(), 1).addMonths(1).addDays(-1);
    }
}

QDate Tfrm_AFA_Lista_Kezd::PeriodFrom() const
{
    return vlDay(tmeDatumtol);
}

QDate Tfrm_AFA_Lista_Kezd::PeriodTo() const
{
    return vlDay(tmeDatumig);
}

// Sets the fields of both pages together, so they cannot show different periods afterwards. An
// invalid day empties its field.
void Tfrm_AFA_Lista_Kezd::SetPeriod(const QDate &from, const QDate &to)
{
    tmeDatumtol->SetDate(from.isValid() ? qiro::ToDateTime(from) : NoDate);
    tmeDatumig->SetDate(to.isValid() ? qiro::ToDateTime(to) : NoDate);
    tmeDatumtol_anal->SetDate(tmeDatumtol->Date());
    tmeDatumig_anal->SetDate(tmeDatumig->Date());
    // The text handlers may already have run this while only the start was new. The last call
    // decides again with both dates in place.
    sync_list_mode();
}

// Fills the "listed" and the "deducted" list with the same VAT types of one year. Types with
// status 'N' are included only when "Töröltek is" is ticked.
void Tfrm_AFA_Lista_Kezd::LoadVatCodes(int year)
{
    // The ticks are remembered before the lists are cleared, by type id and not by position or
    // code. A type that the new query no longer returns loses its tick.
    const QStringList before[] = {Tufrm_checked(dbVatList), Tufrm_checked(lb_kiv)};
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select t.tax_type_id, t.code, paramsname('K_TAX_TYPE', def_language(), t.tax_type_id) nev, "
                       "max(d.aranyositott) aranyositott from k_tax_type t left join k_tax_type_dimension d on "
                       "d.dim32_afatip_id = t.tax_type_id where ") +
            (chk_toroltekis->isChecked() ? QStringLiteral("t.status in ('E', 'N')") : QStringLiteral("t.status = 'E'")) +
            QStringLiteral(" and t.locality_version = def_locality() and t.ev = :pev group by t.tax_type_id, t.code "
                           "order by t.code"),
        {{QStringLiteral("pev"), year}}, TKMDataModule::Ensure()->Session());
    int n = 0;
    // The order of the two lists must match the order in before[], since n is the only link
    // between a list and its remembered ticks.
    for (QListWidget *list : {dbVatList, lb_kiv}) {
        list->clear();
        for (const QVariantMap &r : rows) {
            auto *item = new QListWidgetItem(r.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                                                 r.value(QStringLiteral("NEV")).toString(),
                                             list);
            const QString id = r.value(QStringLiteral("TAX_TYPE_ID")).toString();
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(before[n].contains(id) ? Qt::Checked : Qt::Unchecked);
        }
        ++n;
    }
}

// Gives the ticked ids as one text for the request, such as "12, 15". No tick gives an empty text,
// which ListRequest also uses to see whether something is to be deducted.
QString Tfrm_AFA_Lista_Kezd::CheckedIds(const QListWidget *list)
{
    return Tufrm_checked(list).join(QStringLiteral(", "));
}

// Null, 0 and negative keys all come out as 0, the general list. Code that must tell "nothing
// chosen" from "general" has to look at m_declarationKey itself, as sync_list_mode does.
int Tfrm_AFA_Lista_Kezd::Declaration() const
{
    return m_declarationKey.isNull() ? 0 : qMax(0, m_declarationKey.toInt());
}

QString Tfrm_AFA_Lista_Kezd::Site() const
{
    return telep->currentData().toString().trimmed();
}

// Reads the made lists of one year and moves the last close forward from them. It also moves the
// register's current row and adjusts the kind of list, so values needed from the old row must be
// read before.
void Tfrm_AFA_Lista_Kezd::LoadRegister(int year)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pyear"), year);
    TKMDataModule *km = TKMDataModule::Ensure();
    m_register->LoadJsonResult(km->Session()->Call(QStringLiteral("acc_document.get_vat_close"), {doc}));
    QDate last;
    // Only general lists count for the last close. An empty TAX_HEAD_ID converts to 0 and is
    // therefore general too; a list made for a single declaration does not close the period for
    // the others.
    for (m_register->First(); !m_register->Eof(); m_register->Next())
        if (RepFieldText(m_register.get(), "TAX_HEAD_ID").toInt() == 0) {
            const QDate end = QDate::fromString(RepFieldText(m_register.get(), "TO_DATE").left(10), Qt::ISODate);
            if (end.isValid() && (!last.isValid() || end > last))
                last = end;
        }
    m_register->First();
    // A year without a general list does not wipe out a known close. After 2024 gave 2024.03.31,
    // looking at an empty 2022 still leaves that day in place.
    if (last.isValid() || !m_lastClose.isValid())
        m_lastClose = last;
    showLastClose();
    sync_list_mode();
}

// A switched-off box is also unticked, because run_vat_list looks only at the tick and would
// otherwise finalize through a disabled box.
void Tfrm_AFA_Lista_Kezd::setFinalizeEnabled(bool on)
{
    chk_vegleges->setEnabled(on && vlMayFinalize());
    if (!chk_vegleges->isEnabled())
        chk_vegleges->setChecked(false);
}

// Compares the period and the chosen declaration with the register, and sets from the match which
// kinds of list can be chosen, the mode and the list id. The first scan looks for the chosen
// declaration; the second looks for the general list of the same period and may replace the id
// found before.
void Tfrm_AFA_Lista_Kezd::sync_list_mode()
{
    // The scans move the current row, which can bring the program back here, so a nested call
    // returns at once. Before the first load there is no register to compare with.
    if (m_syncing || !m_register->Active())
        return;
    m_syncing = true;
    const QDate from = PeriodFrom(), to = PeriodTo();
    const QVariant key = m_declarationKey;
    const auto day = [this](const char *f) {
        return QDate::fromString(RepFieldText(m_register.get(), f).left(10), Qt::ISODate);
    };
    m_matchingListId = 0;
    bool found = false;
    for (m_register->First(); !m_register->Eof(); m_register->Next()) {
        if (day("FROM_DATE") != from)
            continue;
        // The first row of the start day decides; an empty chooser never matches it.
        if (!key.isNull() && RepFieldText(m_register.get(), "TAX_HEAD_ID").toInt() == key.toInt() &&
            day("TO_DATE") == to) {
            found = true;
            // A closed list (status "C") can be copied but not made anew, so the copy is
            // preselected and the mode becomes 'R'. Any other status leaves "new list" selected. A
            // self-revision is offered only when REVIZIOKELL is above 0.
            const bool closed = RepFieldText(m_register.get(), "STATUS") == u"C";
            const bool revise = RepFieldText(m_register.get(), "REVIZIOKELL").toInt() > 0;
            chbnewlist->setEnabled(!closed);
            chbmasolat->setEnabled(true);
            chbonell->setEnabled(revise);
            (closed ? chbmasolat : chbnewlist)->setChecked(true);
            chk_vegleges->setChecked(false);
            m_mode = closed ? u'R' : u' ';
            // The two ids part ways later: run_vat_list sets m_selectedListId to 0 for a
            // self-revision, while m_matchingListId goes on naming the register's row.
            m_selectedListId = m_matchingListId = RepFieldText(m_register.get(), "LIST_ID").toInt();
        }
        break;
    }
    // Nothing was made for this period and declaration yet, so there is nothing to copy or revise
    // and only a new list remains.
    if (!found) {
        chbnewlist->setEnabled(true);
        chbnewlist->setChecked(true);
        chbmasolat->setEnabled(false);
        chbonell->setEnabled(false);
        m_mode = u' ';
        m_selectedListId = 0;
    }
    // The general list of the period wins.
    for (m_register->First(); !m_register->Eof(); m_register->Next()) {
        if (day("FROM_DATE") != from)
            continue;
        if (RepFieldText(m_register.get(), "TAX_HEAD_ID").toInt() == 0 && day("TO_DATE") == to)
            m_selectedListId = m_matchingListId = RepFieldText(m_register.get(), "LIST_ID").toInt();
        break;
    }
    m_register->First();
    m_syncing = false;
    finalizeTickAvailability();
}

// Proposes the month after the last list of the chosen declaration, or after the last general one
// when none is chosen. Unlike ProposePeriod it has no 500-day limit, so a declaration not made for
// long continues right after its last period.
void Tfrm_AFA_Lista_Kezd::declarationChanged()
{
    const int head = Declaration();
    const QVariantMap out = RunRegisterProc(
        QStringLiteral("get_last_vatlist_date"),
        {{QStringLiteral("pfrom_date"), QVariant()}, {QStringLiteral("ptax_head_id"), head > 0 ? QVariant(head) : QVariant()}},
        {QStringLiteral("result")});
    const QString result = out.value(QStringLiteral("result")).toString();
    const QDate today = qiro::ClockToday();
    const QDate last = result == u"0" ? QDate() : QDate::fromString(result.left(10), Qt::ISODate);
    const QDate from = last.isValid() ? last.addDays(1) : QDate(today.year(), today.month(), 1);
    SetPeriod(from, QDate(from.year(), from.month(), 1).addMonths(1).addDays(-1));
}

// Finalizing belongs to the first page and to a new list or a self-revision. A copy and the
// partial analyses only show data, so there the box is switched off and its tick removed.
void Tfrm_AFA_Lista_Kezd::finalizeTickAvailability()
{
    if (PageAfa->currentIndex() != 0 || (!chbnewlist->isChecked() && !chbonell->isChecked())) {
        setFinalizeEnabled(false);
        return;
    }
    setFinalizeEnabled(chbnewlist->isEnabled() || chbonell->isEnabled());
}

void Tfrm_AFA_Lista_Kezd::finalizeTicked()
{
    if (!chk_vegleges->isChecked())
        return;
    // A final list always covers all sites.
    telep->setCurrentIndex(0);
    // Without a list for this period there are no closed dates that the fields could differ from.
    if (m_matchingListId == 0)
        return;
    const QDate rowTo = QDate::fromString(RepFieldText(m_register.get(), "TO_DATE").left(10), Qt::ISODate);
    const QDate rowFrom = QDate::fromString(RepFieldText(m_register.get(), "FROM_DATE").left(10), Qt::ISODate);
    if (rowTo.isValid() && PeriodTo() != rowTo) {
        AppMessageDlgByID(1001185, mtWarning, mbOK, QStringLiteral("A lista záró dátuma eltér a lezárt listáétól!"));
        chk_vegleges->setChecked(false);
    } else if (rowFrom.isValid() && PeriodFrom() != rowFrom) {
        AppMessageDlgByID(1001186, mtWarning, mbOK, QStringLiteral("A lista kezdő dátuma eltér a lezárt listáétól!"));
        chk_vegleges->setChecked(false);
    }
}

namespace {

// This number and the field ids below are the keys under which the sets are saved. A changed id
// would leave the saved sets unread for that control, and a reused one would give a control the
// value of another.
constexpr int kVatListFormId = 100;
using Tvl = Tfrm_AFA_Lista_Kezd;
// "Önrevíziónként külön lista készítése" takes 41, next to "Fix fejléc".
constexpr TKMCriteriaField<Tvl, QCheckBox> kVatBoxes[] = {
    {10, &Tvl::chkKiegy}, {20, &Tvl::chkFizetendo}, {30, &Tvl::chkVissza}, {39, &Tvl::chkArany},
    {40, &Tvl::chkFix},   {41, &Tvl::chkOnrev}};
constexpr TKMCriteriaField<Tvl, QRadioButton> kVatChoices[] = {{31, &Tvl::rbBizszam}, {32, &Tvl::rbIktat}, {36, &Tvl::rbDatum},
                                             {37, &Tvl::rbSoros},   {38, &Tvl::rbOszlopos}};
constexpr TKMCriteriaField<Tvl, QListWidget> kVatLists[] = {{500, &Tvl::dbVatList}, {600, &Tvl::lb_kiv}};

} // namespace

// Stores the ticks of the window and, when a table is given, its column layout under id 300. The
// ticked VAT types are stored as several numbers under one id, so three ticks in dbVatList make
// three entries under 500. The visible captions are not saved.
void Tfrm_AFA_Lista_Kezd::SaveCriteria(TZcxGridDBTableView *tableView)
{
    KMSaveCriteria(this, kVatListFormId, [this, tableView](Tssc_saveform &save) {
        for (const auto &b : kVatBoxes)
            save.add_checkbox(b.id, (this->*b.control)->isChecked(), false);
        for (const auto &c : kVatChoices)
            save.add_checkbox(c.id, (this->*c.control)->isChecked(), false);
        if (tableView)
            save.add_grid_layout(300, tableView);
        for (const auto &l : kVatLists) {
            const QListWidget *list = this->*l.control;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    save.add_int(l.id, list->item(i)->data(Qt::UserRole).toInt());
        }
    });
}

// The current state is passed as the default, so a box that the set does not mention keeps its
// value. This lets a set describe only some of the boxes.
void Tfrm_AFA_Lista_Kezd::ApplyCriteria(Tsscload_frm &load)
{
    for (const auto &b : kVatBoxes)
        (this->*b.control)->setChecked(load.get_bool(b.id, (this->*b.control)->isChecked()));
    // A choice of a group is made by ticking its member; an unticked one changes nothing.
    for (const auto &c : kVatChoices)
        if (load.get_bool(c.id, false))
            (this->*c.control)->setChecked(true);
    // The VAT types, unlike the boxes, are replaced as a whole: an item not named by the set is
    // unticked. The saved ids belong to the types of one year, and an id missing from the loaded
    // lists has no effect.
    for (const auto &l : kVatLists) {
        QListWidget *list = this->*l.control;
        const QList<int> ticked = load.get_ints(l.id);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(ticked.contains(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                   : Qt::Unchecked);
    }
    // The layout table is created with the first load and kept for the window's life. It is only
    // filled here; frissit applies it each time the columns are rebuilt.
    if (!m_gridLayout)
        m_gridLayout = std::make_unique<TZMemTable>();
    load.load_layout_table(300, m_gridLayout.get());
}

void Tfrm_AFA_Lista_Kezd::LoadCriteria()
{
    KMChooseCriteria(this, kVatListFormId, [this](Tsscload_frm &load) { ApplyCriteria(load); }, m_criteria);
    // A set may bring the fixed header tick together with the row layout, a pair that does not go
    // together; this clears the tick again.
    layoutChanged();
}

// A window can be shown more than once, for instance after it was hidden. The default set is
// loaded only the first time, so later changes by the user are not overwritten.
void Tfrm_AFA_Lista_Kezd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_defaultTried)
        return;
    // Set before the load, so a failing default set is tried once and does not come up again at
    // each showing.
    m_defaultTried = true;
    RepGuarded(this, [this] {
        // A Romanian site starts from the country's standard set, others from the user's own.
        if (Locality() == u"RO")
            applyCodedCriteria(QStringLiteral("RO.1"));
        else
            KMLoadDefaultCriteria(this, kVatListFormId, [this](Tsscload_frm &load) { ApplyCriteria(load); },
                                  m_criteria);
    });
    layoutChanged();
}

void Tfrm_AFA_Lista_Kezd::applyCodedCriteria(const QString &code)
{
    KMLoadCriteriaByCode(this, code, [this](Tsscload_frm &load) { ApplyCriteria(load); }, m_criteria);
}

// Fixed headers have a meaning only in the column layout. The tick must not survive a change to
// rows, because create_list tests it for the Romanian passes without asking for the layout again.
void Tfrm_AFA_Lista_Kezd::layoutChanged()
{
    if (rbSoros->isChecked())
        chkFix->setChecked(false);
    chkFix->setEnabled(rbOszlopos->isChecked());
}

// Serves the list button and a double click in the register. On the register page it only carries
// the chosen row's period and declaration over to the first page, and the user starts the list
// from there. On the other pages it checks the dates and then runs the chosen lists one after the
// other.
void Tfrm_AFA_Lista_Kezd::ListClick()
{
    const QDate from = PeriodFrom(), to = PeriodTo();
    const int year = from.isValid() ? from.year() : VatWorkingYear();
    const QList<QVariantMap> types = RegisterQueryRows(
        QStringLiteral("select count(*) n from k_tax_type where status = 'E' and locality_version = def_locality() "
                       "and ev = :pev"),
        {{QStringLiteral("pev"), year}}, TKMDataModule::Ensure()->Session());
    // Without VAT types for the year no amount could be assigned to a type, so the run is refused
    // before any other check.
    if (types.value(0).value(QStringLiteral("N")).toInt() == 0) {
        AppMessageDlg(vlText(9002181, "Nincsenek áfatípusok erre az évre") + QStringLiteral(": ") +
                          QString::number(year),
                      mtWarning, mbOK);
        return;
    }
    if (PageAfa->currentIndex() == 1) {
        if (m_register->RecordCount() == 0)
            return;
        const QDate rf = QDate::fromString(RepFieldText(m_register.get(), "FROM_DATE").left(10), Qt::ISODate);
        const QDate rt = QDate::fromString(RepFieldText(m_register.get(), "TO_DATE").left(10), Qt::ISODate);
        const int list = RepFieldText(m_register.get(), "LIST_ID").toInt();
        const int head = RepFieldText(m_register.get(), "TAX_HEAD_ID").toInt();
        {
            // The row's declaration is taken as it is (0 for the general list), without a
            // new period proposal.
            const QSignalBlocker block(dbc_vattype);
            // A general list, or a declaration that the chooser does not know, falls back to the
            // empty first entry.
            const int at = dbc_vattype->findData(head);
            dbc_vattype->setCurrentIndex(head > 0 && at >= 0 ? at : 0);
            // Set by hand because the chooser's signals are blocked. The value is 0 for a general
            // list and not the null of the empty entry, which is what lets sync_list_mode find the
            // row.
            m_declarationKey = head;
        }
        // Holds back the comparison while the fields change one by one, including the call at the
        // end of SetPeriod. It then runs once, with both dates known.
        m_syncing = true;
        SetPeriod(rf, rt);
        m_syncing = false;
        m_mode = u'R';
        m_selectedListId = m_matchingListId = list;
        sync_list_mode();
        chk_vegleges->setChecked(false);
        chk_vegleges->setEnabled(false);
        {
            // Blocked because the page change would run finalizeTickAvailability, which could
            // switch on the box that was just switched off.
            const QSignalBlocker block(PageAfa);
            PageAfa->setCurrentIndex(0);
        }
        return;
    }
    const bool analytics = PageAfa->currentIndex() == 2;
    // A new final list has to continue without a gap: after a close on 2024.03.31 it must start on
    // 2024.04.01. The test applies only when finalizing is ticked and no existing list matches, so
    // a plain list may start on any day.
    if (!analytics && m_selectedListId == 0 && chbnewlist->isChecked() && m_lastClose.isValid() && chk_vegleges->isChecked() &&
        from != m_lastClose.addDays(1)) {
        AppMessageDlgByID(9001862, mtWarning, mbOK,
                          QStringLiteral("A dátumhatár kezdő értéke az utolsó zárás utáni következő nap kell hogy "
                                         "legyen:"));
        return;
    }
    // A field without a date is named; one whose text names no day was refused by its name
    // as it was read.
    TZDateEdit *fromField = analytics ? tmeDatumtol_anal : tmeDatumtol;
    TZDateEdit *toField = analytics ? tmeDatumig_anal : tmeDatumig;
    for (const auto &[field, day] : {std::pair{fromField, from}, std::pair{toField, to}}) {
        if (day.isValid())
            continue;
        if (!field->HasDateText())
            AppMessageDlg(FormatB(vlText(2205198, "%s kötelező!"), {field->accessibleName()}), mtWarning, mbOK);
        field->setFocus();
        return;
    }
    if (!analytics && to < from) {
        AppMessageDlg(vlText(9001859, "A dátumhatár kezdő értéke nem lehet nagyob a záró dátumnál:") +
                          QStringLiteral(" %1 %2, %3 %4").arg(fromField->accessibleName(), qiro::ShortDateText(from),
                                                              toField->accessibleName(), qiro::ShortDateText(to)),
                      mtWarning, mbOK);
        fromField->setFocus();
        return;
    }
    // At least one direction must be asked for, so a click with nothing ticked lists the payable
    // VAT.
    if (!chkFizetendo->isChecked() && !chkVissza->isChecked() && !chkUnios->isChecked() && !chkTetel->isChecked())
        chkFizetendo->setChecked(true);
    const bool pay = chkFizetendo->isChecked(), back = chkVissza->isChecked();
    // The Romanian runs below change both boxes, and a loaded set may change them too. The guard
    // puts the user's choice back on every way out, also after an exception.
    const auto restore = qScopeGuard([this, pay, back] {
        chkFizetendo->setChecked(pay);
        chkVissza->setChecked(back);
    });
    // The Romanian column layout lists payable and reclaimable VAT in two runs, the second
    // under the country's reclaimable set.
    const bool romanianColumns = Locality() == u"RO" && rbOszlopos->isChecked();
    // The first run is narrowed to payable VAT; the reclaimable part follows in a run of its own.
    if (romanianColumns && pay)
        chkVissza->setChecked(false);
    bool listed = true;
    if (pay || back) {
        // With only reclaimable VAT chosen there is no second run, so its set is loaded for this
        // one.
        if (romanianColumns && !pay && back)
            applyCodedCriteria(QStringLiteral("RO.2"));
        listed = run_vat_list(rbOszlopos->isChecked());
    }
    // The second run is made only if the first was not broken off, for instance by missing
    // documents or a refused computation.
    if (listed && romanianColumns && pay && back) {
        // The second run is the reclaimable one even where the set leaves the two boxes out.
        chkFizetendo->setChecked(false);
        chkVissza->setChecked(true);
        applyCodedCriteria(QStringLiteral("RO.2"));
        // The layout is read again and not taken from before, since the set just loaded may have
        // changed it.
        run_vat_list(rbOszlopos->isChecked());
    }
    if (chkUnios->isChecked())
        EuLists();
    if (Locality() == u"RO" && chkTetel->isChecked())
        ItemisedList();
    // Finalizing may have added a list, so the register and the last close are read again at the
    // end of a run.
    pLastCloseDatum();
}

QString Tfrm_AFA_Lista_Kezd::Locality()
{
    return KMGetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper();
}

// Derives the type from the difference of the month numbers: January to December gives 11 and "A",
// January to June 5 and "S", a single month 0 and "L", and another length such as January to March
// gives "T". The years are not compared, so both days are expected to lie in the same year.
QString Tfrm_AFA_Lista_Kezd::RomanianListType(const QDate &from, const QDate &to)
{
    const int months = to.month() - from.month();
    return months == 11 ? QStringLiteral("A") : months == 5 ? QStringLiteral("S") : months == 0 ? QStringLiteral("L")
                                                                                              : QStringLiteral("T");
}

// The month is not padded: "VAT390" with a day in March 2024 gives "VAT39020243.xml", and with one
// in December "VAT390202412.xml".
QString Tfrm_AFA_Lista_Kezd::ListFileName(const QString &stem, const QDate &day)
{
    return stem + QString::number(day.year()) + QString::number(day.month()) + QStringLiteral(".xml");
}

// Gets the EU lists in one request and shows them one after the other in the table window, each
// until the user closes it. Hungary receives four lists in the reply, other countries one.
void Tfrm_AFA_Lista_Kezd::EuLists()
{
    // Stays on while the table is open, because the export button in it asks EuListRunning() to
    // choose the form. The guard turns it off even after an error; otherwise the button would make
    // the EU form for an ordinary list.
    m_euRunning = true;
    const auto done = qScopeGuard([this] {
        m_euRunning = false;
        m_table->RB_m->setEnabled(true);
    });
    const QDate end = PeriodTo();
    // Which EU list is made follows the session's country.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool hungarian =
        (dm ? dm->DefaultCountryData().country_code_iso_code.trimmed().toUpper() : Locality()) == u"HU";
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("dattol"), vlDayText(PeriodFrom()));
    JsonPut(doc, QStringLiteral("datig"), vlDayText(end));
    JsonPut(doc, QStringLiteral("year"), end.year());
    JsonPut(doc, QStringLiteral("month"), end.month());
    JsonPut(doc, QStringLiteral("pid"), TKMDataModule::Ensure()->AccountingUserId());
    JsonPut(doc, QStringLiteral("filename"), ListFileName(hungarian ? QStringLiteral("VATA60") : QStringLiteral("VAT390"), end));
    JsonPut(doc, QStringLiteral("d_rec"), chbonell->isChecked() ? 1 : 0);
    const QVariant reply = TKMDataModule::Ensure()->Session()->Call(
        hungarian ? QStringLiteral("accounting.get_vat_60_items") : QStringLiteral("accounting.get_vat_390_xml"), {doc});
    // Each pair holds the name of a member of the reply and the title for its table. A member that
    // is added here is shown without further changes.
    const QList<std::pair<const char *, QString>> lists =
        hungarian ? QList<std::pair<const char *, QString>>{{"ITEMS_B", vlText(9002034, "Közösségi termék értékesítés")},
                                                             {"ITEMS_C", vlText(9002033, "Közösségi termék beszerzés")},
                                                             {"ITEMS_D", vlText(9002037, "Közösségi szolgáltatás nyújtás")},
                                                             {"ITEMS_E", vlText(9002038, "Közösségi szolgáltatás igénybevétele")}}
                  : QList<std::pair<const char *, QString>>{{"ITEMS_390_IT", vlText(9000038, "Uniós áfa")}};
    for (const auto &[member, label] : lists) {
        m_table->Result()->LoadJsonResult(JsonReadVar(reply, QString::fromLatin1(member)));
        m_table->SetTitles(label, u' ' + label);
        m_table->frissit(2);
        const QString locality = Locality();
        m_table->RB_vat65->setEnabled(locality == u"RO" || locality == u"HU");
        m_table->RB_m->setEnabled(false);
        // An empty list is skipped, so the user does not have to close a window with nothing in
        // it.
        if (m_table->Result()->Active() && m_table->Result()->RecordCount() > 0)
            m_table->exec();
    }
}

// Fetches the itemised Romanian list together with the name of the file that the server made for
// it. The name is kept in m_generatedName, from where the table's export button takes it while
// m_itemisedRunning is on.
void Tfrm_AFA_Lista_Kezd::ItemisedList()
{
    m_itemisedRunning = true;
    const auto done = qScopeGuard([this] { m_itemisedRunning = false; });
    const QDate from = PeriodFrom(), end = PeriodTo();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("dattol"), vlDayText(from));
    JsonPut(doc, QStringLiteral("datig"), vlDayText(end));
    JsonPut(doc, QStringLiteral("type"), RomanianListType(from, end));
    JsonPut(doc, QStringLiteral("year"), end.year());
    JsonPut(doc, QStringLiteral("month"), end.month());
    JsonPut(doc, QStringLiteral("pid"), TKMDataModule::Ensure()->AccountingUserId());
    JsonPut(doc, QStringLiteral("filename"), ListFileName(QStringLiteral("VAT394"), end));
    const QVariant reply =
        TKMDataModule::Ensure()->Session()->Call(QStringLiteral("accounting.get_vat_26A60_xml"), {doc});
    // The server names its file; only the name's last part is used on this side.
    m_generatedName = QFileInfo(JsonReadVar(reply, QStringLiteral("GEN_XML_FILE_NAME")).toString().trimmed()).fileName();
    m_table->Result()->LoadJsonResult(JsonReadVar(reply, QStringLiteral("ITEMS_394")));
    m_table->frissit(2);
    m_table->RB_vat65->setEnabled(true);
    m_table->exec();
}

// Makes the list of the period, and with "Önrevíziónként külön lista készítése" also one for each
// of its revisions, then finalizes it and shows the proportioning if these are ticked. False means
// that it was broken off, and ListClick then skips its second run.
bool Tfrm_AFA_Lista_Kezd::run_vat_list(bool columnLayout)
{
    // A self-revision is made as a new list, so the id that sync_list_mode found is dropped and
    // the query for revisions below is not run.
    if (chbonell->isChecked()) {
        m_mode = u' ';
        m_selectedListId = 0;
    }
    // The run opens modal windows and messages that process events, so the button is off until the
    // end to keep a second run from starting inside the first.
    btnLista->setEnabled(false);
    const auto enable = qScopeGuard([this] { btnLista->setEnabled(true); });
    // Only a finalized list closes the VAT period; a mere list asks as a list.
    const QString check = chk_vegleges->isChecked() ? QStringLiteral("A") : QStringLiteral("L");
    if (TAccountingServices::CheckMissingDocuments(check, PeriodFrom(), PeriodTo()) != 0)
        return false;
    // The incoming invoices of the period still open are looked at before the list is made.
    if (chkKiegy->isChecked())
        ShowUnsettledInvoicesForVatPeriod(this, PeriodFrom(), PeriodTo());
    // Puts the list itself first and its revisions after it in the order they were made: the
    // constant rev is 1 for the list and 2 for rows that name it as their main list. List 12 with
    // revisions 15 and 18 gives 12, 15, 18.
    QList<QPair<int, int>> lists;
    if (m_selectedListId > 0)
        for (const QVariantMap &r : RegisterQueryRows(
                 QStringLiteral("select LIST_ID, 2 rev, record_create, main_list_id from VAT_LIST_REC where "
                                "main_list_id = :plist_id union all select LIST_ID, 1 rev, record_create, "
                                "main_list_id from VAT_LIST_REC where list_id = :plist_id order by rev, "
                                "record_create"),
                 {{QStringLiteral("plist_id"), m_selectedListId}}, TKMDataModule::Ensure()->Session()))
            lists << qMakePair(r.value(QStringLiteral("LIST_ID")).toInt(), r.value(QStringLiteral("MAIN_LIST_ID")).toInt());
    // Filled before the placeholder below is added, so it stays empty for a list that is not in
    // the register. recalc_after_formula_change relies on that to recognise a new list.
    m_revisionIds.clear();
    for (const auto &[list, main] : lists)
        m_revisionIds << QString::number(list);
    // The pair of zeros stands for a list not yet stored and makes the loop run once for it.
    if (lists.isEmpty())
        lists << qMakePair(0, 0);
    // The totals are computed once per run and not once per revision; clearing the flag here makes
    // the first create_list compute them anew.
    m_totalsComputed = false;
    m_failed = false;
    m_revision = 0;
    for (const auto &[list, main] : lists) {
        m_currentListId = list;
        m_currentMainListId = main;
        if (!create_list(columnLayout))
            return false;
        // Raised after the list was made, so the main list has number 0 and no revision in its
        // title, and the first revision gets number 1.
        ++m_revision;
        if (!chkOnrev->isChecked())
            break;
    }
    if (chk_vegleges->isChecked())
        finalize();
    if (chkArany->isChecked())
        show_proportioning_analysis();
    return true;
}

// Shows the three sets of the proportioning side by side. The table window's dataset is borrowed
// to see whether there are rows, and the guard closes it on leaving so that they are not taken for
// a list. False means that there was nothing to show.
bool Tfrm_AFA_Lista_Kezd::show_proportioning_analysis()
{
    m_table->Result()->Close();
    const auto close = qScopeGuard([this] { m_table->Result()->Close(); });
    const auto request = [this](int set) {
        QVariant doc;
        JsonNewObject(doc);
        const QString site = Site();
        const bool pay = chkFizetendo->isChecked(), back = chkVissza->isChecked();
        JsonPut(doc, QStringLiteral("dattol"), vlDayText(PeriodFrom()));
        JsonPut(doc, QStringLiteral("datig"), vlDayText(PeriodTo()));
        JsonPut(doc, QStringLiteral("aranyosit"), set);
        JsonPut(doc, QStringLiteral("telep"), site.isEmpty() ? QVariant() : QVariant(site));
        JsonPut(doc, QStringLiteral("vatlistidfkv"), m_selectedListId);
        // One number carries both ticks: 0 for both directions, 1 for payable only, 2 in the
        // remaining cases.
        JsonPut(doc, QStringLiteral("fizetendo"), pay && back ? 0 : pay ? 1 : 2);
        return TKMDataModule::Ensure()->Session()->Call(QStringLiteral("accounting.get_aranyos"), {doc});
    };
    // A stored list keeps the setting it was made with, where any non-empty value counts as
    // continuous. A list not yet stored takes the present system parameter.
    bool continuous = false;
    if (m_currentListId > 0)
        continuous = !RegisterQueryRows(QStringLiteral("select t.folyamatos_aranyositas from vat_list_rec t where "
                                                       "t.list_id = :plist_id"),
                                        {{QStringLiteral("plist_id"), m_currentListId}}, TKMDataModule::Ensure()->Session())
                           .value(0)
                           .value(QStringLiteral("FOLYAMATOS_ARANYOSITAS"))
                           .toString()
                           .trimmed()
                           .isEmpty();
    else
        continuous = KMGetSysParamFlag(QStringLiteral("folyamatos_aranyositas"));
    const QString title = m_listTitle + u' ' +
                          (continuous ? vlText(9002761, "folyamatos arányosítással") : vlText(9002762, "folyamatos arányosítás nélkül"));
    // The first set also serves as the test: when it has no rows, the requests for the second and
    // third are never sent.
    const QVariant set1 = request(1);
    m_table->Result()->LoadJsonResult(set1);
    if (!m_table->Result()->Active() || m_table->Result()->RecordCount() == 0)
        return false;
    Tfrm_aranyanal analysis(this);
    analysis.Fill(set1, request(2), request(3), title);
    analysis.exec();
    return true;
}

// Has the server work out the single amounts again when the formulas of the VAT types have
// changed. That applies to a list not yet in the register or to mode 'R'; otherwise it returns
// true with nothing done. False means that the computation was refused and the list must not be
// shown.
bool Tfrm_AFA_Lista_Kezd::recalc_after_formula_change(bool changed)
{
    if (!changed || !((m_currentListId == 0 && m_revisionIds.isEmpty()) || m_mode == u'R'))
        return true;
    TKMWaitScope wait(this, vlText(-10026, "Kérem várjon...") +
                                vlText(2205276, "Áfa bevallás újra számolása, képlet változás miatt!"));
    // Totals computed from the old amounts are no longer valid, so compute_vat_totals has to run
    // again.
    m_totalsComputed = false;
    return vlComputeGuarded([this] {
        RunRegisterProc(QStringLiteral("k_afatip_szamol"), {{QStringLiteral("pDIM2_KONT_DATUM"), PeriodFrom()},
                                                           {QStringLiteral("pDIM2_KONT_DATUM_ig"), PeriodTo()}});
    });
}

// Does the work once and remembers it, so several revisions in a run share the same totals. After
// a refusal the flag stays false and the next call tries again.
bool Tfrm_AFA_Lista_Kezd::compute_vat_totals()
{
    if (m_totalsComputed)
        return true;
    const QString site = Site();
    m_totalsComputed = vlComputeGuarded([&] {
        RunRegisterProc(QStringLiteral("k_afatip_szamol_ossz"),
                        {{QStringLiteral("pdattol"), PeriodFrom()},
                         {QStringLiteral("pdatig"), PeriodTo()},
                         {QStringLiteral("ptelephely"), site.isEmpty() ? QVariant() : QVariant(site)},
                         {QStringLiteral("paranyosit"), QVariant()}});
    });
    return m_totalsComputed;
}

// Collects the state of the controls of both windows into the request for "accounting.get_vat". It
// changes nothing, so each pass can build a fresh one; loadList then replaces "exp".
QVariant Tfrm_AFA_Lista_Kezd::ListRequest(bool columnLayout) const
{
    QVariant doc;
    JsonNewObject(doc);
    const QString site = Site();
    const bool pay = chkFizetendo->isChecked(), back = chkVissza->isChecked();
    JsonPut(doc, QStringLiteral("vatlistidfkv"), m_selectedListId);
    JsonPut(doc, QStringLiteral("aranyosit"), 0);
    // The ticked VAT types count only on the page of partial analyses. From the other pages empty
    // texts are sent, so ticks left there do not narrow an ordinary list.
    const bool analytics = PageAfa->currentIndex() == 2;
    JsonPut(doc, QStringLiteral("neg"), analytics && !CheckedIds(lb_kiv).isEmpty() ? QStringLiteral("i") : QString());
    JsonPut(doc, QStringLiteral("telep"), site.isEmpty() ? QVariant() : QVariant(site));
    JsonPut(doc, QStringLiteral("fizetendo"), pay && back ? 0 : pay ? 1 : 2);
    JsonPut(doc, QStringLiteral("exp"), 0);
    JsonPut(doc, QStringLiteral("type"), columnLayout ? 0 : 1);
    // The sense is reversed: a ticked "Fix fejléc" sends 0 and an unticked one sends 1. The row
    // layout sends no such member.
    if (columnLayout)
        JsonPut(doc, QStringLiteral("fix"), chkFix->isChecked() ? 0 : 1);
    // 1 sorts by document number, 2 by date and 3 by filing number, which is also what remains
    // when neither of the first two is chosen.
    JsonPut(doc, QStringLiteral("order"), rbBizszam->isChecked() ? 1 : rbDatum->isChecked() ? 2 : 3);
    JsonPut(doc, QStringLiteral("afacodelist"), analytics ? CheckedIds(dbVatList) : QString());
    JsonPut(doc, QStringLiteral("afacodelistn"), analytics ? CheckedIds(lb_kiv) : QString());
    JsonPut(doc, QStringLiteral("dattol"), vlDayText(PeriodFrom()));
    JsonPut(doc, QStringLiteral("datig"), vlDayText(PeriodTo()));
    JsonPut(doc, QStringLiteral("pfiz"), vlText(9001864, "Fizetendő"));
    JsonPut(doc, QStringLiteral("pvissz"), vlText(9001865, "Visszaigényelhető"));
    if (m_table->chk_not_storno->isVisible() && m_table->chk_not_storno->checkState() != Qt::PartiallyChecked)
        JsonPut(doc, QStringLiteral("not_storno"),
                m_table->chk_not_storno->isChecked() ? QStringLiteral(" = 0") : QStringLiteral(" > 0"));
    // The detail columns are named to the server in this text. Ticking "without site details"
    // sends it empty, so the rows come without site and advance.
    JsonPut(doc, QStringLiteral("site_details"),
            m_table->chkNotSite->isChecked() ? QString() : QStringLiteral("t.telephely, t.eloleg"));
    // The member is left out for a general list instead of being sent as 0.
    if (Declaration() > 0)
        JsonPut(doc, QStringLiteral("tax_head_id"), Declaration());
    return doc;
}

// Makes and shows one list: it builds the title, brings the amounts and totals up to date, loads
// the rows and opens the table. The table's refresh calls it too, and m_refreshing then makes it
// fill the open window without exec(). It returns false if a computation was refused.
bool Tfrm_AFA_Lista_Kezd::create_list(bool columnLayout)
{
    const bool pay = chkFizetendo->isChecked(), back = chkVissza->isChecked();
    QString title;
    if (pay)
        title += u' ' + vlText(9001864, "Fizetendő") + u' ';
    if (back)
        title += pay ? u' ' + vlText(9001866, "és visszaigényelhető") + u' ' : u' ' + vlText(9001865, "Visszaigényelhető") + u' ';
    title += u' ' + vlText(9001867, "áfa") + QStringLiteral(",  ");
    title += u' ' + (rbBizszam->isChecked() ? vlText(9001868, "bizonylatszám szerint")
                     : rbIktat->isChecked() ? vlText(9001870, "iktatási szám szerint")
                                            : vlText(9001869, "dátum szerint")) +
             QStringLiteral(", ");
    title += u' ' + qiro::ShortDateText(PeriodFrom()) + QStringLiteral("  ") + qiro::ShortDateText(PeriodTo()) + u' ' +
             vlText(9001871, "időszakra") + u'.';
    if (!Site().isEmpty())
        title += u' ' + telep->currentText() + u' ' + vlText(9001872, "telep") + u' ';
    if (m_revision > 0)
        title += u' ' + vlText(9302366, "revízió: %d").replace(QStringLiteral("%d"), QString::number(m_revision)) + u' ';
    m_listTitle = title;
    // A changed formula matters only while no list of this period is in the register; for one
    // already there the single amounts are left as they are.
    if (m_matchingListId == 0) {
        const bool changed = !RegisterQueryRows(QStringLiteral("select nev from adat_valtozas where code = 'TAX_TYPE'"),
                                                {}, TKMDataModule::Ensure()->Session())
                                  .value(0)
                                  .value(QStringLiteral("NEV"))
                                  .toString()
                                  .trimmed()
                                  .isEmpty();
        if (!recalc_after_formula_change(changed))
            return false;
    }
    // Must come after the recalculation, which changes the amounts that are added up here and
    // clears the flag for that reason.
    if (!compute_vat_totals())
        return false;
    // Switched off for each list, so that the settlement columns of an earlier third pass do not
    // reappear in this one.
    m_settlementColumns = false;
    // The VAT types of the direction name the per-type columns.
    m_typeNames.clear();
    // The codes are stored in upper case because frissit cuts them out of upper-cased field names.
    // Direction 1 is payable and 2 reclaimable; when both are ticked, the names of the payable
    // types are loaded.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select paramsname('k_tax_type', def_language(), t.tax_type_id) name, t.tax_type_id, "
                            "t.code from k_tax_type t where t.locality_version = def_locality() and t.status = 'E' "
                            "and in_out_flag = :pdir order by code"),
             {{QStringLiteral("pdir"), chkFizetendo->isChecked() ? 1 : 2}}, TKMDataModule::Ensure()->Session()))
        m_typeNames.insert(r.value(QStringLiteral("CODE")).toString().trimmed().toUpper(),
                           r.value(QStringLiteral("NAME")).toString().trimmed());
    // A list that names a main list is itself a revision, which the printed title says.
    QString printTitle = u' ' + (m_currentMainListId != 0 ? vlText(9001873, "ÁFA Lista önellenőrzés")
                                                           : vlText(9001033, "ÁFA Lista"));
    m_table->SetTitles(title, printTitle);
    m_table->SetDeclaration(Declaration());
    m_table->RB_vat65->setEnabled(Locality() != u"RO");
    if (Locality() == u"RO" && chkVissza->isChecked() && chkFix->isChecked()) {
        // Reclaimable VAT in Romania: the settled and the unsettled documents each on their
        // own, then every document with its settlements.
        for (const auto &[pass, id, text] : {std::tuple{1, 9000660, "Kiegyenlített bizonylatok"},
                                              std::tuple{2, 9000663, "Kiegyenlítetlen bizonylatok"}}) {
            loadList(columnLayout, pass);
            printTitle += u' ' + vlText(id, text);
            m_table->SetTitles(vlText(id, text), printTitle);
            m_table->frissit(columnLayout ? 1 : 0);
            if (!m_refreshing)
                m_table->exec();
        }
        const QString last = vlText(9000659, "Kiegyenlítések szerint");
        m_table->SetTitles(last, printTitle + u' ' + last);
        loadList(columnLayout, 3);
        // Set before frissit runs, since that is where the columns are made visible or not.
        m_settlementColumns = true;
    } else {
        loadList(columnLayout, 0);
    }
    m_table->frissit(columnLayout ? 1 : 0);
    // From now on closeEvent asks before the window is closed.
    m_listed = true;
    if (!m_refreshing)
        m_table->exec();
    return true;
}

// Loads the rows into the table's dataset without touching its columns, so frissit has to follow.
// Pass 0 is the plain list, 1 the settled documents, 2 the unsettled ones and 3 the documents with
// their settlements.
void Tfrm_AFA_Lista_Kezd::loadList(bool columnLayout, int pass)
{
    QVariant request = ListRequest(columnLayout);
    JsonPut(request, QStringLiteral("exp"), pass);
    m_table->Result()->LoadJsonResult(
        TKMDataModule::Ensure()->Session()->Call(QStringLiteral("accounting.get_vat"), {request}));
}

// The reply is trimmed because the callers compare it with exactly "OK" to tell success from
// failure.
QString Tfrm_AFA_Lista_Kezd::callRegister(const char *method, const QVariant &doc)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    return km->Session()->Call(QStringLiteral("acc_document.") + QLatin1String(method), {doc}).toString().trimmed();
}

// Reads the current row of the register, so it has to be called before anything that scans or
// reloads the register and moves that row. Missing values give 0, invalid days and an empty
// status.
void Tfrm_AFA_Lista_Kezd::registerRow(int &list, QDate &from, QDate &to, QString &status) const
{
    list = RepFieldText(m_register.get(), "LIST_ID").toInt();
    from = QDate::fromString(RepFieldText(m_register.get(), "FROM_DATE").left(10), Qt::ISODate);
    to = QDate::fromString(RepFieldText(m_register.get(), "TO_DATE").left(10), Qt::ISODate);
    status = RepFieldText(m_register.get(), "STATUS").trimmed();
}

// Closes the period after two confirmations. For a general list the user also chooses what to
// close; a list of a single declaration can close only its VAT, so that question is left out. A
// "no" or a cancelled choice leaves everything as it was.
void Tfrm_AFA_Lista_Kezd::finalize()
{
    const int head = Declaration();
    const QString caption = vlText(9001128, "ÁFA lista véglegesítése");
    const QString question =
        head > 0 ? vlText(9001129, "Véglegesíti a(z) %s ÁFA listáját?").replace(QStringLiteral("%s"), dbc_vattype->currentText())
                 : vlText(9001846, "Véglegesíti az ÁFA listát?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbYes, caption) != mrYes ||
        AppMessageDlg(vlText(9001847, "A véglegesítés lezárja az ÁFA időszakot. Folytatja?"), mtConfirmation,
                      mbYes | mbNo, mbYes, caption) != mrYes)
        return;
    bool vatClose = true, periodClose = false;
    if (head == 0 && !ChooseCloseType(this, vatClose, periodClose))
        return;
    TKMDataModule *km = TKMDataModule::Ensure();
    QString reply;
    if (vatClose) {
        const bool update = RepFieldText(m_register.get(), "STATUS") == u"O" && chbnewlist->isChecked();
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pdate_to"), vlDayText(PeriodTo()));
        JsonPut(doc, QStringLiteral("pdate_from"), vlDayText(PeriodFrom()));
        JsonPut(doc, QStringLiteral("plistupdate"), update ? 1 : 0);
        JsonPut(doc, QStringLiteral("plist_id"), update ? m_matchingListId : 0);
        JsonPut(doc, QStringLiteral("acc"), QStringLiteral("y"));
        JsonPut(doc, QStringLiteral("usr_id"), km->AccountingUserId());
        JsonPut(doc, QStringLiteral("pdate_type"), 5);
        JsonPut(doc, QStringLiteral("pdate"), vlDayText(PeriodTo()));
        if (head > 0)
            JsonPut(doc, QStringLiteral("phead_tax_id"), head);
        // The failure is noted and the exception passed on, so the caller still gets the server's
        // message. run_vat_list clears the note at the start of its next run.
        try {
            reply = callRegister("set_vat_datas", doc);
        } catch (const EZClientDBError &) {
            m_failed = true;
            throw;
        }
    } else if (periodClose) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("acc"), QStringLiteral("y"));
        JsonPut(doc, QStringLiteral("pdate_type"), 6);
        JsonPut(doc, QStringLiteral("pdate"), QDateTime(PeriodTo(), QTime(0, 0)));
        JsonPut(doc, QStringLiteral("usr_id"), km->AccountingUserId());
        reply = callRegister("upd_closedate", doc);
    } else {
        return;
    }
    const bool ok = reply == u"OK";
    vlReportReply(ok);
    if (!m_failed && ok && (chbnewlist->isChecked() || chbonell->isChecked())) {
        if (chbnewlist->isChecked())
            KMReloadCloseDates();
        pLastCloseDatum();
        // Offers the next period at once: after a close on 2024.03.31 the fields show 2024.04.01
        // to 2024.04.30. It needs the last close that was read again just above.
        if (m_lastClose.isValid()) {
            const QDate from = m_lastClose.addDays(1);
            SetPeriod(from, QDate(from.year(), from.month(), 1).addMonths(1).addDays(-1));
        }
        AppMessageDlg(vlText(9001881, "Az ÁFA időszak lezárása megtörtént."), mtInformation, mbOK);
    } else if (ok) {
        AppMessageDlg(vlText(1000998, "A művelet nem sikerült!"), mtWarning, mbOK);
    }
}

void Tfrm_AFA_Lista_Kezd::pLastCloseDatum()
{
    // A text that is no number converts to 0, and the working year is then loaded.
    const int year = edervev->text().trimmed().toInt();
    const QDate before = m_lastClose;
    LoadRegister(year > 0 ? year : VatWorkingYear());
    if (Declaration() > 0) {
        // Without the block the change would run declarationChanged, which asks the server and
        // replaces the period. The key is therefore set by hand, and the comparison with the
        // register is run explicitly below.
        const QSignalBlocker block(dbc_vattype);
        dbc_vattype->setCurrentIndex(0);
        m_declarationKey = 0;
        sync_list_mode();
        btnLista->setEnabled(true);
        m_lastClose = before;
        return;
    }
    QDate last = before;
    for (m_register->First(); !m_register->Eof(); m_register->Next()) {
        const QDate end = QDate::fromString(RepFieldText(m_register.get(), "TO_DATE").left(10), Qt::ISODate);
        if (end.isValid() && (!last.isValid() || end > last))
            last = end;
    }
    m_register->First();
    m_lastClose = last;
    showLastClose();
}

void Tfrm_AFA_Lista_Kezd::showLastClose()
{
    for (TZDateEdit *shown : {LastCloseDatum, LastCloseDatum_anal})
        if (shown)
            shown->SetDate(m_lastClose.isValid() ? qiro::ToDateTime(m_lastClose) : NoDate);
}

// The first rule that fits decides, so the order matters: a reopened list that has two revisions
// is green and not pink, and a general list that needs a self-revision is red even when it was
// reopened.
QColor Tfrm_AFA_Lista_Kezd::RegisterColour(int row) const
{
    // The numbers are positions in the column list given to CreateRegisterView: 2 status, 4 number
    // of revisions, 5 revision needed, 6 declaration name. An empty name marks a general list.
    const auto cell = [&](int column) { return tvZarasok->CellValue(row, column).toString().trimmed(); };
    // A general list needing a self-revision; then a reopened list; then one with revisions.
    if (cell(5).toInt() > 0 && cell(6).isEmpty())
        return QColor(255, 80, 80);
    if (cell(2) == u"O")
        return QColor(205, 255, 205);
    if (cell(4).toInt() > 0)
        return QColor(255, 205, 205);
    return QColor();
}

// Opens a closed list again so that it can be changed. The register is reloaded afterwards whether
// or not the server agreed, so the grid shows what is really stored.
void Tfrm_AFA_Lista_Kezd::Reopen()
{
    if (m_register->RecordCount() == 0)
        return;
    int list = 0;
    QDate from, to;
    QString status;
    // The row is copied into variables first, because SetPeriod below runs sync_list_mode, which
    // moves the register's current row.
    registerRow(list, from, to, status);
    if (status != u"C") {
        AppMessageDlg(vlText(9002014, "Csak lezárt ÁFA lista nyitható vissza!"), mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(vlText(9001975, "Visszanyitja a kijelölt ÁFA listát?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    SetPeriod(from, to);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("plist_id"), list);
    JsonPut(doc, QStringLiteral("pdate_to"), vlDayText(to));
    JsonPut(doc, QStringLiteral("pdate_from"), vlDayText(from));
    JsonPut(doc, QStringLiteral("plistupdate"), 0);
    JsonPut(doc, QStringLiteral("acc"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("usr_id"), TKMDataModule::Ensure()->AccountingUserId());
    JsonPut(doc, QStringLiteral("pdate_type"), 5);
    JsonPut(doc, QStringLiteral("pdate"), vlDayText(to));
    // The day before the list's start, which is the last day still closed once this list is open:
    // a list from 2024.03.01 sends 2024.02.29.
    JsonPut(doc, QStringLiteral("pdate_v"), vlDayText(from.addDays(-1)));
    const bool ok = callRegister("set_reopenvat_datas", doc) == u"OK";
    vlReportReply(ok);
    pLastCloseDatum();
}

// Deletes the selected list after a question; an empty register is tested first, so nothing is
// asked then. Unlike Reopen it does not look at the status. The day before the start goes along as
// "pdate".
void Tfrm_AFA_Lista_Kezd::DeleteList()
{
    if (m_register->RecordCount() == 0 ||
        AppMessageDlg(vlText(1008132, "Valóban törölni akarja?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    int list = 0;
    QDate from, to;
    QString status;
    registerRow(list, from, to, status);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("plist_id"), list);
    JsonPut(doc, QStringLiteral("pdate"), vlDayText(from.addDays(-1)));
    JsonPut(doc, QStringLiteral("acc"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("usr_id"), TKMDataModule::Ensure()->AccountingUserId());
    const bool ok = callRegister("vat_listrec_delete", doc) == u"OK";
    vlReportReply(ok);
    pLastCloseDatum();
    sync_list_mode();
}

TcloseForm::TcloseForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("closeForm"));
    setWindowTitle(vlText(9001128, "ÁFA lista véglegesítése"));
    chkAfa = new QCheckBox(vlText(9603086, "Áfa zárás"), this);
    chkAfa->setChecked(true);
    chkIdoszak = new QCheckBox(vlText(9001860, "Időszak zárás"), this);
    bbtnOK = NamedButton<TZButton>(this, "bbtnOK", -102, "&Rendben");
    bbtnVissza = NamedButton<TZButton>(this, "bbtnVissza", 9000010, "&Vissza");
    bbtnOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(vlText(9000009, "Kérem, állítsa be a megfelelő paramétereket !"), this));
    layout->addWidget(chkAfa);
    layout->addWidget(chkIdoszak);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnVissza);
    layout->addLayout(buttons);
    connect(bbtnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(bbtnVissza, &QAbstractButton::clicked, this, &QDialog::reject);
}

// On cancel the two references keep the values the caller gave them. After OK both can be false,
// which finalize treats as nothing to do.
bool ChooseCloseType(QWidget *owner, bool &vatClose, bool &periodClose)
{
    TcloseForm form(owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    vatClose = form.chkAfa->isChecked();
    periodClose = form.chkIdoszak->isChecked();
    return true;
}

bool Tfrm_AFA_Lista_Kezd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A letter typed into a period date names no part of it: the field's mask would drop
        // it and with it a selected date, so it is refused by the field's name instead, once
        // while the field's text stays, and the date is kept.
        auto *date = qobject_cast<TZDateEdit *>(watched);
        // Ctrl, Alt and Meta are let through so that shortcuts such as copy and paste go on
        // working. Shift is not among them, so capital letters are refused as well.
        if (date && (date == tmeDatumtol || date == tmeDatumig || date == tmeDatumtol_anal || date == tmeDatumig_anal) &&
            key->text().size() == 1 && key->text().at(0).isLetter() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QString shown = date->MaskedText();
            const QVariant refusedAt = date->property("refusedLetterAt");
            if (!refusedAt.isValid() || refusedAt.toString() != shown) {
                date->setProperty("refusedLetterAt", shown);
                RefuseTypedDate(InvalidDateFieldMessage(date, key->text()));
            }
            return true;
        }
        // Enter moves to the next control, and Shift+Enter to the previous one. Buttons are left
        // out so that Enter still reaches the button that has the focus.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !qobject_cast<QAbstractButton *>(watched)) {
            focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Runs for the exit button as well, since that calls close(). An ignored event keeps the window
// and its lists open.
void Tfrm_AFA_Lista_Kezd::closeEvent(QCloseEvent *event)
{
    // Asked once a list was made in the window: before that there is nothing to keep it open for.
    if (m_listed &&
        AppMessageDlgByID(9001931, mtConfirmation, mbYes | mbNo, QStringLiteral("Kilép az ÁFA listából?")) == mrNo) {
        event->ignore();
        return;
    }
    // Closed only once it is certain that the window goes; after a "no" the register must still be
    // there.
    m_register->Close();
    TZForm::closeEvent(event);
}

// Opens a new window on each call and does not look for an open one. The caller does not own the
// result, which deletes itself when it is closed.
Tfrm_AFA_Lista_Kezd *ShowVatListWindow(QWidget *owner)
{
    auto *w = new Tfrm_AFA_Lista_Kezd(owner ? owner : QApplication::activeWindow());
    // Makes it a window of its own although it has a parent, where it would otherwise be drawn
    // inside the owner. It is set before show(), because changing window flags hides a widget that
    // is already visible.
    w->setWindowFlag(Qt::Window);
    w->show();
    return w;
}
