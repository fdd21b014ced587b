/*
 * Edits one data row of a report label: where its value comes from and how it is combined with
 * others. The kind chosen by the radio buttons, F for ledger data, G for another box, A for a
 * sector series and C for a constant series, decides which panels are visible and which parameters
 * Save sends. The constructor builds the controls, fills the lists and only then loads the row,
 * since loading selects keys in those lists. Dimension lists are filled on first use, when their
 * box is ticked. Save checks the input and calls the insert or update procedure according to
 * m_mode.
 */
#include "accounting/reports/bm98adat.h"

#include "accounting/core/kmdimensionsql.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/bm98konstedit.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// At most this many dimensions get a line in the window; further ones in the query are not read.
constexpr int kMaxSlots = 32;

QButtonGroup *boxOperationGroup(QWidget *parent, QBoxLayout *into, const QString &title, const char *name)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *group = RepOperationGroup(box, new QHBoxLayout(box));
    into->addWidget(box);
    return group;
}

// A list of keys shown by their names; the key of the current choice, empty for none.
QString comboKey(const QComboBox *c)
{
    // Editing can leave a list with no current item, and currentData would then be an invalid
    // variant. The empty string is what the checks in Save test for.
    return c->currentIndex() >= 0 ? c->currentData().toString() : QString();
}

void selectKey(QComboBox *c, const QString &key)
{
    // findData returns -1 for an unknown key, so a key that has left the list shows as no choice
    // rather than as a wrong one.
    c->setCurrentIndex(key.trimmed().isEmpty() ? -1 : c->findData(key.trimmed()));
}

} // namespace

// An empty row id means a new row and gives mode "I"; otherwise the mode is "U". The initialiser
// of m_mode reads m_row, and members are initialised in the order of their declaration, so m_row
// has to be declared before m_mode in the class.
Tbm98adat_form::Tbm98adat_form(const QString &reportId, const QString &labelId, const QString &rowId, QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_report(reportId.trimmed()), m_label(labelId.trimmed()), m_row(rowId.trimmed()),
      m_mode(m_row.isEmpty() ? QStringLiteral("I") : QStringLiteral("U"))
{
    SetName(QStringLiteral("bm98adat_form"));
    setWindowTitle(QStringLiteral("Box adat összeállítás"));
    resize(860, 640);
    auto *outer = new QVBoxLayout(this);
    auto *types = new QGroupBox(QStringLiteral("Gyűjtendő adatok típusa"), this);
    auto *typeRow = new QHBoxLayout(types);
    rbFokonyvi = new QRadioButton(QStringLiteral("&Főkönyvi adatok"), types);
    rbGyujto = new QRadioButton(QStringLiteral("&BOX gyüjtő"), types);
    rbAgazati = new QRadioButton(QStringLiteral("Nem &pénzügyi"), types);
    rbKonstans = new QRadioButton(QStringLiteral("Konstans a&dat"), types);
    for (QRadioButton *b : {rbFokonyvi, rbGyujto, rbAgazati, rbKonstans}) {
        typeRow->addWidget(b);
        // Switching the kind fires toggled twice, once for the button going off and once for the
        // one going on. Only the second updates the panels.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                typeChanged();
        });
    }
    rbFokonyvi->setObjectName(QStringLiteral("rbFokonyvi"));
    rbGyujto->setObjectName(QStringLiteral("rbGyujto"));
    rbAgazati->setObjectName(QStringLiteral("rbAgazati"));
    rbKonstans->setObjectName(QStringLiteral("rbKonstans"));
    outer->addWidget(types);

    itemFilters = new QWidget(this);
    auto *filters = new QHBoxLayout(itemFilters);
    filters->setContentsMargins(0, 0, 0, 0);
    cbTartozik = new QCheckBox(QStringLiteral("Csak &Tartozik tételek"), itemFilters);
    cbKovetel = new QCheckBox(QStringLiteral("Csak &Követel tételek"), itemFilters);
    cbNemStorno = new QCheckBox(QStringLiteral("Nem &stornó bizonylatok"), itemFilters);
    cbStorno = new QCheckBox(QStringLiteral("St&ornó bizonylatok"), itemFilters);
    for (QCheckBox *c : {cbTartozik, cbKovetel, cbNemStorno, cbStorno})
        filters->addWidget(c);
    filters->addStretch(1);
    // The boxes are exclusive in pairs.
    auto pair = [this](QCheckBox *a, QCheckBox *b) {
        // Ticking one box clears its partner, but both may be off, which radio buttons wouldn't
        // allow; Save then stores a blank for that pair. Clearing the partner fires
        // toggled(false), which does nothing, so the two handlers can't chase each other.
        connect(a, &QCheckBox::toggled, this, [b](bool on) {
            if (on)
                b->setChecked(false);
        });
        connect(b, &QCheckBox::toggled, this, [a](bool on) {
            if (on)
                a->setChecked(false);
        });
    };
    pair(cbTartozik, cbKovetel);
    pair(cbNemStorno, cbStorno);
    outer->addWidget(itemFilters);

    auto *middle = new QHBoxLayout;
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dimScroll"));
    scroll->setWidgetResizable(true);
    dimPanel = new QWidget(scroll);
    scroll->setWidget(dimPanel);
    middle->addWidget(scroll, 3);
    auto *side = new QVBoxLayout;
    carPanel = new QGroupBox(QStringLiteral("Gépjármű szűrés"), this);
    carPanel->setObjectName(QStringLiteral("carPanel"));
    auto *car = new QGridLayout(carPanel);
    cbJelleg = new QComboBox(carPanel);
    cbJelleg->setObjectName(QStringLiteral("cbJelleg"));
    cbJelleg->setPlaceholderText(GetLangText(2205254, QStringLiteral("Jármű jelleg")));
    // The item data must equal the item's position: setCarFilter uses the stored kind as an index,
    // while CarFilter reads it back from the data.
    cbJelleg->addItem(GetLangText(1008346, QStringLiteral("Személygépjármű")), 0);
    cbJelleg->addItem(GetLangText(1008347, QStringLiteral("Haszon gépjármű")), 1);
    cbJellegNem = new QCheckBox(QStringLiteral("Nem"), carPanel);
    cbKategoria = new QComboBox(carPanel);
    cbKategoria->setObjectName(QStringLiteral("cbKategoria"));
    cbKategoria->setPlaceholderText(GetLangText(4300074, QStringLiteral("Értékesítési kategória")));
    // The list has a single entry, so index 0 means fleet and -1 means no filter; setCarFilter and
    // CarFilter depend on that.
    cbKategoria->addItem(GetLangText(4000231, QStringLiteral("Flottás ügyfél")), 1);
    cbKategoriaNem = new QCheckBox(QStringLiteral("Nem"), carPanel);
    cbAktualis = new QCheckBox(QStringLiteral("Aktuális"), carPanel);
    car->addWidget(cbJelleg, 0, 0);
    car->addWidget(cbJellegNem, 0, 1);
    car->addWidget(cbKategoria, 1, 0);
    car->addWidget(cbKategoriaNem, 1, 1);
    car->addWidget(cbAktualis, 2, 0);
    connect(cbJelleg, &QComboBox::currentIndexChanged, this, [this] { updateCarControls(); });
    connect(cbKategoria, &QComboBox::currentIndexChanged, this, [this] { updateCarControls(); });
    side->addWidget(carPanel);
    auto panel = [this, side](QGroupBox *&box, QComboBox *&list, const QString &title, const char *name) {
        box = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(box);
        list = new QComboBox(box);
        list->setObjectName(QString::fromLatin1(name));
        list->setMinimumWidth(220);
        l->addWidget(list);
        side->addWidget(box);
    };
    panel(boxPanel, cbBox, QStringLiteral("Gyűjtendő BOX"), "cbBox");
    panel(sectorPanel, cbAgazat, QStringLiteral("Ágazati adatsor"), "cbAgazat");
    panel(constPanel, cbConstans, QStringLiteral("Konstans adatsor"), "cbConstans");
    btnKonstansEditor = KMMakeButton(constPanel, "btnKonstansEditor", 0, "Konstansszerkesztő");
    constPanel->layout()->addWidget(btnKonstansEditor);
    // Series may have been added, renamed or removed in the editor, so the list is read again once
    // it closes.
    connect(btnKonstansEditor, &QAbstractButton::clicked, this, [this] {
        ShowConstantSeriesEditor();
        RepGuarded(this, [this] { fillConstantSeries(); });
    });
    side->addStretch(1);
    middle->addLayout(side, 2);
    outer->addLayout(middle, 1);

    auto *ops = new QHBoxLayout;
    grpMuvelet = boxOperationGroup(this, ops, QStringLiteral("Konstans művelet"), "grpMuvelet");
    edKonstans = new QLineEdit(this);
    edKonstans->setObjectName(QStringLiteral("edKonstans"));
    edKonstans->setMaximumWidth(120);
    ops->addWidget(edKonstans);
    grpBoxMuvelet = boxOperationGroup(this, ops, QStringLiteral("BOX-hoz"), "grpBoxMuvelet");
    grpEredmeny = RepLimitGroup(this, ops);
    cbAbszolut = new QCheckBox(QStringLiteral("&Abszolút érték"), this);
    cbAbszolut->setObjectName(QStringLiteral("cbAbszolut"));
    ops->addWidget(cbAbszolut);
    ops->addStretch(1);
    outer->addLayout(ops);

    keyPanel = RepKeyPanel(this);
    outer->addWidget(keyPanel);
    RepOkCancelRow(this, outer, btnOk, btnMegsem);
    btnMentesUj = KMMakeButton(this, "btnMentesUj", 0, "Mentés újként");
    // The last item of the outer layout must be the button row that RepOkCancelRow has just added,
    // because the cast relies on it. Anything added to outer between the two calls would break
    // this.
    static_cast<QBoxLayout *>(outer->itemAt(outer->count() - 1)->layout())->insertWidget(1, btnMentesUj);
    btnOk->setDefault(true);
    // Save returns false on a failed check or call, and the window then stays open with the user's
    // input.
    connect(btnOk, &QAbstractButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(btnMentesUj, &QAbstractButton::clicked, this, [this] {
        if (SaveAsNew())
            accept();
    });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);

    // The slots have to exist before frissita runs at the end, since it resets them and ticks the
    // ones the row uses.
    buildSlots();
    auto fill = [](QComboBox *c, const QString &sql) {
        auto q = RepOpenQuery({sql}, {});
        for (q->First(); !q->Eof(); q->Next())
            c->addItem(RepFieldText(q.get(), "MEGNEVEZES"), RepFieldText(q.get(), "ADAT_ID").trimmed());
    };
    // nvl turns a missing type into '-'. Without it a null type would fail the comparison with 'C'
    // and the series would appear in neither list.
    fill(cbAgazat, QStringLiteral("select adat_id, megnevezes from agazati_adatsorok where nvl(type, '-') <> 'C' order "
                                  "by megnevezes"));
    fillConstantSeries();
    // The label being edited is left out, so a box can't be chosen to collect itself.
    auto boxes = RepOpenQuery({QStringLiteral("select k_bm98_cimke_id, box_azonosito, sorrend from k_bm98_riport_cimke "
                                          "where rtrim(k_bm98fej_id) = rtrim(:pfejid) and k_bm98_cimke_id <> :pcimkeid "
                                          "and label_type = 'N' order by box_azonosito")},
                          {{QStringLiteral("pfejid"), m_report}, {QStringLiteral("pcimkeid"), m_label}});
    for (boxes->First(); !boxes->Eof(); boxes->Next())
        cbBox->addItem(RepFieldText(boxes.get(), "BOX_AZONOSITO"), RepFieldText(boxes.get(), "K_BM98_CIMKE_ID").trimmed());
    // Runs last: every key it selects must already be in its list.
    frissita();
}

// Rebuilds the list and selects the earlier choice again. If that series no longer exists, the
// list ends up without a choice.
void Tbm98adat_form::fillConstantSeries()
{
    const QString chosen = comboKey(cbConstans);
    cbConstans->clear();
    auto q = RepOpenQuery({QStringLiteral("select adat_id, megnevezes, modul_id from agazati_adatsorok where type = 'C' "
                                          "order by megnevezes")});
    for (q->First(); !q->Eof(); q->Next())
        cbConstans->addItem(RepFieldText(q.get(), "MEGNEVEZES"), RepFieldText(q.get(), "ADAT_ID").trimmed());
    selectKey(cbConstans, chosen);
}

// Creates one line, a check box and an editable list, for each active dimension in the descriptor
// table. The lists start empty and openSlot fills them on demand, so opening the window doesn't
// read every dimension's table.
void Tbm98adat_form::buildSlots()
{
    auto *grid = new QGridLayout(dimPanel);
    auto q = RepOpenQuery({QStringLiteral("select dim_id, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, "
                                      "oszlop_nev2, oszlop_tip1, oszlop_tip2, where_table, where_oszlop from "
                                      "dimenzio_leiro where fo_tipus = '2' and dim_status = 'E' and "
                                      "substr(stat_str, 1, 1) = 'Y' order by dim_id")},
                      {});
    int line = 0;
    for (q->First(); !q->Eof() && dimSlots.size() < kMaxSlots; q->Next()) {
        TSlot s;
        s.dimId = RepFieldText(q.get(), "DIM_ID").toInt();
        const QString kind = RepFieldText(q.get(), "ID_TIPUS").trimmed().toUpper();
        // Reduces the type to one letter: "CHAR" gives C, "DATE" gives D, and everything else,
        // including an empty type, gives N.
        s.kind = kind.isEmpty() ? QChar(u'N') : kind.at(0) == u'C' || kind.at(0) == u'D' ? kind.at(0) : QChar(u'N');
        const QString whereTable = RepFieldText(q.get(), "WHERE_TABLE").trimmed();
        const QString whereColumn = RepFieldText(q.get(), "WHERE_OSZLOP").trimmed();
        s.column = whereColumn.isEmpty() ? QString() : whereTable + QStringLiteral(".") + whereColumn;
        s.table = RepFieldText(q.get(), "TABLANEV").trimmed();
        s.keyColumn = RepFieldText(q.get(), "ID_OSZLOP").trimmed();
        s.name1 = RepFieldText(q.get(), "OSZLOP_NEV1").trimmed();
        s.name2 = RepFieldText(q.get(), "OSZLOP_NEV2").trimmed();
        s.type1 = RepFieldText(q.get(), "OSZLOP_TIP1").trimmed();
        s.type2 = RepFieldText(q.get(), "OSZLOP_TIP2").trimmed();
        // An ampersand in the name would turn the next letter into a shortcut key, so it is
        // removed.
        s.check = new QCheckBox(RepFieldText(q.get(), "MEGNEVEZES").remove(u'&'), dimPanel);
        s.check->setObjectName(QStringLiteral("cbDim%1").arg(s.dimId));
        s.list = new QComboBox(dimPanel);
        s.list->setObjectName(QStringLiteral("dim%1").arg(s.dimId));
        // The account (and any text key) may be given by its leading characters.
        s.list->setEditable(true);
        // Without NoInsert, pressing Enter on a typed prefix would add it to the list as if it
        // were a real key.
        s.list->setInsertPolicy(QComboBox::NoInsert);
        s.list->setMinimumWidth(168);
        grid->addWidget(s.check, line, 0);
        grid->addWidget(s.list, line, 1);
        ++line;
        // The date dimension takes no filter.
        if (s.name1.compare(u"DATUM", Qt::CaseInsensitive) == 0) {
            // The slot is hidden but still kept in dimSlots. Loading and saving test isHidden on
            // the check box and so pass it over.
            s.check->hide();
            s.list->hide();
        }
        dimSlots.append(s);
    }
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
    // The handlers are connected after all slots have been appended, and they capture the
    // dimension id rather than a pointer, because appending can move the slots in memory. SlotOf
    // finds the current one when a signal arrives.
    for (int i = 0; i < dimSlots.size(); ++i) {
        const int dimId = dimSlots.at(i).dimId;
        connect(dimSlots[i].check, &QCheckBox::toggled, this, [this, dimId](bool on) {
            TSlot *s = SlotOf(dimId);
            if (on) {
                openSlot(*s);
            } else {
                // Unticking also drops the value, so a dimension ticked again starts empty.
                s->list->setCurrentIndex(-1);
                s->list->setEditText(QString());
            }
        });
        // activated comes only from the user. Values set while loading don't pass through here, so
        // frissita has to tick the box itself.
        connect(dimSlots[i].list, &QComboBox::activated, this, [this, dimId] { SlotOf(dimId)->check->setChecked(true); });
    }
}

// Fills a slot's list on the first tick and does nothing on later ones. Text that was typed before
// the list existed is kept.
void Tbm98adat_form::openSlot(TSlot &s)
{
    if (s.opened)
        return;
    // Set before the names are checked, so a slot whose table or key column isn't a plain name
    // stays an empty, editable list and isn't tried again.
    s.opened = true;
    // Names from the server's descriptors reach the statement only as plain names.
    if (!KMIsPlainSqlName(s.table) || !KMIsPlainSqlName(s.keyColumn))
        return;
    const bool ledger = s.table.compare(u"FOKONYVI_KARTON", Qt::CaseInsensitive) == 0;
    // Turns a descriptor column into a select expression. PARAMS_NAME becomes a call of paramsname
    // with the current language, a plain name is used as it is, and any other text gives an empty
    // string.
    auto shown = [&](const QString &column) {
        return column.compare(u"PARAMS_NAME", Qt::CaseInsensitive) == 0
                   ? QStringLiteral("paramsname('%1', %2, %3)").arg(s.table).arg(TKMDataModule::CurrentLangId()).arg(s.keyColumn)
                   : KMIsPlainSqlName(column) ? column : QString();
    };
    // Chooses the column shown next to the key. The second name column is used when the first is
    // numeric and the second is text, except for the ledger table; otherwise the first is used,
    // and the key itself if there is none.
    const QString showColumn =
        s.type1 == u"N" && s.type2 == u"C" && !ledger && !s.name2.isEmpty() ? s.name2 : s.name1.isEmpty() ? s.keyColumn : s.name1;
    const QString name = shown(showColumn).isEmpty() ? s.keyColumn : shown(showColumn);
    // to_char makes the key a string on the server, so numeric and text keys can be stored and
    // searched in the list in the same way.
    QStringList sql{QStringLiteral("select to_char(%1) k, %2 n from %3").arg(s.keyColumn, name, s.table)};
    QList<QPair<QString, QVariant>> binds;
    if (ledger) {
        sql << QStringLiteral(" WHERE ( FKV_ERVENYESSEGIEV = :pev )");
        // Ledger accounts are listed for one year only: the working year when it is set, else the
        // current one.
        const int year = KMGlobals().workingYear > 0 ? KMGlobals().workingYear : qiro::ClockToday().year();
        binds.append({QStringLiteral("pev"), QString::number(year)});
    }
    sql << QStringLiteral(" order by 1");
    auto q = RepOpenQuery(sql, binds);
    // Saved before the loop, because the first item added to an empty combo box can become current
    // and overwrite the edit text.
    const QString typed = s.list->currentText();
    QSignalBlocker block(s.list);
    for (q->First(); !q->Eof(); q->Next()) {
        const QString key = RepFieldText(q.get(), "K").trimmed();
        const QString text = RepFieldText(q.get(), "N").trimmed();
        // A row with key 381 and name Cash shows as "381 - Cash". When the name is empty or equal
        // to the key, the key stands alone.
        s.list->addItem(text == key || text.isEmpty() ? key : key + QStringLiteral(" - ") + text, key);
    }
    // Puts the saved text back: a text that matches a key selects its item, and any other stays as
    // typed. The list's own current item from the loading is dropped either way.
    setSlotValue(s, typed);
}

// The pointer goes into dimSlots and is valid only while no slot is added or removed. An unknown
// dimension gives null.
Tbm98adat_form::TSlot *Tbm98adat_form::SlotOf(int dimId)
{
    for (TSlot &s : dimSlots)
        if (s.dimId == dimId)
            return &s;
    return nullptr;
}

// The current index can still point to an item after the user has changed the text. With "381 -
// Cash" selected and then edited to "38", the texts differ, so the result is the typed "38" and
// not the key 381.
QString Tbm98adat_form::slotValue(const TSlot &s)
{
    const int i = s.list->currentIndex();
    if (i >= 0 && s.list->itemText(i) == s.list->currentText())
        return s.list->itemData(i).toString();
    return s.list->currentText().trimmed();
}

// A value that isn't a key in the list is shown as plain text. That keeps a stored account prefix
// such as "38" visible when the row is loaded.
void Tbm98adat_form::setSlotValue(TSlot &s, const QString &value)
{
    const QString v = value.trimmed();
    const int i = v.isEmpty() ? -1 : s.list->findData(v);
    s.list->setCurrentIndex(i);
    if (i < 0)
        s.list->setEditText(v);
}

// Ledger data is the answer when none of the other three buttons is checked.
QChar Tbm98adat_form::type() const
{
    return rbGyujto->isChecked() ? u'G' : rbAgazati->isChecked() ? u'A' : rbKonstans->isChecked() ? u'C' : u'F';
}

// Brings the window back to its defaults: ledger kind, nothing ticked or chosen, the first button
// in each operation group.
void Tbm98adat_form::torles()
{
    rbFokonyvi->setChecked(true);
    for (TSlot &s : dimSlots) {
        s.check->setChecked(false);
        setSlotValue(s, QString());
    }
    cbBox->setCurrentIndex(-1);
    cbAgazat->setCurrentIndex(-1);
    cbConstans->setCurrentIndex(-1);
    edKonstans->clear();
    grpMuvelet->button(0)->setChecked(true);
    grpBoxMuvelet->button(0)->setChecked(true);
    grpEredmeny->button(0)->setChecked(true);
    cbAbszolut->setChecked(false);
    for (QCheckBox *c : {cbTartozik, cbKovetel, cbNemStorno, cbStorno})
        c->setChecked(false);
    setCarFilter({});
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal, and the panels would then keep their old state.
    typeChanged();
}

// Shows only the panels of the chosen kind. It runs on each change of the radio buttons and also
// directly from torles and frissita, so it must give the same result when repeated.
void Tbm98adat_form::typeChanged()
{
    const QChar t = type();
    boxPanel->setVisible(t == u'G');
    sectorPanel->setVisible(t == u'A');
    constPanel->setVisible(t == u'C');
    itemFilters->setVisible(t == u'F');
    carPanel->setVisible(t == u'F');
    // The panel's parent is the scroll area's viewport and the parent of that is the scroll area
    // itself, so the whole area disappears and not just its contents.
    dimPanel->parentWidget()->parentWidget()->setVisible(t == u'F');
    // Leaving the ledger kind clears the car filter, so it is empty when the user comes back to
    // that kind.
    if (t != u'F')
        setCarFilter({});
    // A choice already made in the list is kept; otherwise the key loaded with the row is tried.
    // Both series kinds share m_loadedAdatId, and a key that isn't in the shown list simply leaves
    // it without a choice.
    if (t == u'A')
        selectKey(cbAgazat, comboKey(cbAgazat).isEmpty() ? m_loadedAdatId : comboKey(cbAgazat));
    else if (t == u'C')
        selectKey(cbConstans, comboKey(cbConstans).isEmpty() ? m_loadedAdatId : comboKey(cbConstans));
    else if (t == u'G' && comboKey(cbBox).isEmpty())
        selectKey(cbBox, m_loadedGyujtoId);
    // A kind chosen in the shown window takes the user on to its list.
    QComboBox *list = t == u'A' ? cbAgazat : t == u'C' ? cbConstans : t == u'G' ? cbBox : nullptr;
    // The window isn't visible yet while the constructor loads the row, so focus moves only when
    // the user changes the kind.
    if (list && isVisible() && btnOk->isVisible() && list->isVisibleTo(this) && list->isEnabled())
        list->setFocus();
}

// Loads the stored row over a clean set of defaults. A new row, or an id the query doesn't find,
// keeps those defaults.
void Tbm98adat_form::frissita()
{
    torles();
    if (m_row.isEmpty())
        return;
    // Builds the column list b.dim1 to b.dim36, so each slot can find its value by its dimension
    // number.
    QStringList columns;
    for (int d = 1; d <= 36; ++d)
        columns << QStringLiteral("b.dim%1").arg(d);
    auto q = RepOpenQuery({QStringLiteral("select b.k_bm98_id, b.adat_tipus, b.adat_id, b.gyujto_id, b.dimenzio_status, "
                                      "b.muvelet, b.konstans, b.boxmuvelet, b.box_maxmin, b.box_abs, b.tetel_filter, "
                                      "b.car_filter, a.box_azonosito, ") +
                           columns.join(QStringLiteral(", ")),
                       QStringLiteral("from k_bm98_riport_new b left join k_bm98_riport_cimke a on a.k_bm98_cimke_id "
                                      "= b.gyujto_id left join agazati_adatsorok c on c.adat_id = b.adat_id where "
                                      "b.k_bm98_id = :pid")},
                      {{QStringLiteral("pid"), m_row}});
    if (q->Eof())
        return;
    auto s = [&q](const QString &name) { return RepFieldText(q.get(), name); };
    // Both ids must be stored before a radio button is set below, because its toggled signal runs
    // typeChanged, which selects the list entry from them.
    m_loadedAdatId = s(QStringLiteral("ADAT_ID")).trimmed();
    m_loadedGyujtoId = s(QStringLiteral("GYUJTO_ID")).trimmed();
    const QString kind = s(QStringLiteral("ADAT_TIPUS")).trimmed();
    if (kind == u"G")
        rbGyujto->setChecked(true);
    else if (kind == u"A")
        rbAgazati->setChecked(true);
    else if (kind == u"C")
        rbKonstans->setChecked(true);
    else
        rbFokonyvi->setChecked(true);
    // For a ledger row the button is already checked after torles and emits nothing, so the panels
    // are updated here in any case.
    typeChanged();
    // A row without a stored kind is treated as ledger data.
    if (kind == u"F" || kind.isEmpty()) {
        const QString status = s(QStringLiteral("DIMENZIO_STATUS"));
        for (TSlot &slot : dimSlots) {
            if (!BoxDimensionTicked(status, slot.dimId) || slot.check->isHidden())
                continue;
            // Ticking comes first: it runs openSlot, which fills the list, and only then can
            // setSlotValue find the stored key and show its name.
            slot.check->setChecked(true);
            // A date dimension is only ticked; it takes no value from the row.
            if (slot.kind != u'D')
                setSlotValue(slot, s(QStringLiteral("DIM%1").arg(slot.dimId)));
        }
        const TBoxItemFilter f = BoxItemFilterOf(s(QStringLiteral("TETEL_FILTER")));
        cbTartozik->setChecked(f.side == u'T');
        cbKovetel->setChecked(f.side == u'K');
        cbNemStorno->setChecked(f.storno == u'T');
        cbStorno->setChecked(f.storno == u'S');
        setCarFilter(BoxCarFilterOf(s(QStringLiteral("CAR_FILTER"))));
    }
    grpMuvelet->button(BoxOperationIndex(s(QStringLiteral("MUVELET"))))->setChecked(true);
    grpBoxMuvelet->button(BoxOperationIndex(s(QStringLiteral("BOXMUVELET"))))->setChecked(true);
    edKonstans->setText(s(QStringLiteral("KONSTANS")));
    const QString mm = s(QStringLiteral("BOX_MAXMIN"));
    grpEredmeny->button(BoxLimitIndex(mm))->setChecked(true);
    cbAbszolut->setChecked(s(QStringLiteral("BOX_ABS")) == u"Y");
}

// Puts a stored filter into the controls; a default filter clears them. The "Nem" boxes are ticked
// only when their own list has a choice.
void Tbm98adat_form::setCarFilter(const TBoxCarFilter &f)
{
    cbJelleg->setCurrentIndex(f.kind);
    cbJellegNem->setChecked(f.kind >= 0 && f.kindNot);
    cbKategoria->setCurrentIndex(f.fleet ? 0 : -1);
    cbKategoriaNem->setChecked(f.fleet && f.fleetNot);
    // Has to run before the last box is set, since it decides whether that box is enabled, and a
    // disabled one must not be ticked.
    updateCarControls();
    cbAktualis->setChecked(f.latest && cbAktualis->isEnabled());
}

// Keeps the car controls consistent. A negation needs a choice in its list, and cbAktualis needs
// at least one of the two; a box that loses its condition is disabled and also unticked, so
// CarFilter can't pick up a leftover tick.
void Tbm98adat_form::updateCarControls()
{
    const bool kind = cbJelleg->currentIndex() >= 0;
    const bool fleet = cbKategoria->currentIndex() >= 0;
    cbJellegNem->setEnabled(kind);
    cbKategoriaNem->setEnabled(fleet);
    if (!kind)
        cbJellegNem->setChecked(false);
    if (!fleet)
        cbKategoriaNem->setChecked(false);
    cbAktualis->setEnabled(kind || fleet);
    if (!cbAktualis->isEnabled())
        cbAktualis->setChecked(false);
}

// Reads the controls back into a filter, with kind -1 for no choice. A negation counts only
// together with the choice it negates.
TBoxCarFilter Tbm98adat_form::CarFilter() const
{
    TBoxCarFilter f;
    f.kind = cbJelleg->currentIndex() >= 0 ? cbJelleg->currentData().toInt() : -1;
    f.kindNot = f.kind >= 0 && cbJellegNem->isChecked();
    f.fleet = cbKategoria->currentIndex() >= 0;
    f.fleetNot = f.fleet && cbKategoriaNem->isChecked();
    f.latest = cbAktualis->isChecked();
    return f;
}

// Checks the input, collects the procedure's parameters and makes the call. Each failed check
// shows a message and returns false before anything is sent. The result is true only when the call
// itself has gone through.
bool Tbm98adat_form::Save()
{
    const QChar t = type();
    const QString constantText = edKonstans->text().trimmed();
    bool number = true;
    // Accepts a decimal comma or point, so "12,5" gives 12.5. An empty field skips the conversion
    // and leaves number true; further down it is sent as null and not as 0.
    const double constant = constantText.isEmpty() ? 0 : QString(constantText).replace(u',', u'.').toDouble(&number);
    if (!number) {
        AppMessageDlg(GetLangText(9602002, QStringLiteral("A konstans nem szám: %s")).replace(QLatin1String("%s"), constantText),
                      mtError, mbOK);
        edKonstans->setFocus();
        return false;
    }
    QList<QPair<QString, QVariant>> params;
    // An insert names the label that gets the row, while an update names the row itself.
    if (m_mode == u"I")
        params.append({QStringLiteral("pk_bm98_cimke_id"), m_label});
    else
        params.append({QStringLiteral("pId"), m_row});
    params.append({QStringLiteral("padat_tipus"), QString(t)});
    // Stays an invalid variant unless a series is chosen. The check below turns that away for A
    // and C, and the other two kinds send it on as null.
    QVariant adatId;
    if (t == u'A' && !comboKey(cbAgazat).isEmpty())
        adatId = comboKey(cbAgazat).toLongLong();
    else if (t == u'C' && !comboKey(cbConstans).isEmpty())
        adatId = comboKey(cbConstans).toLongLong();
    if ((t == u'A' || t == u'C') && !adatId.isValid()) {
        AppMessageDlg(GetLangText(9602003, QStringLiteral("Válasszon adatsort!")), mtError, mbOK);
        return false;
    }
    if (t == u'G' && comboKey(cbBox).isEmpty()) {
        AppMessageDlg(GetLangText(9602004, QStringLiteral("Válassza ki a gyűjtendő BOX-ot!")), mtError, mbOK);
        return false;
    }
    params.append({QStringLiteral("padat_id"), adatId});
    params.append({QStringLiteral("pgyujto_id"), t == u'G' ? QVariant(comboKey(cbBox)) : QVariant()});
    if (t == u'F') {
        QList<int> ticked;
        QString account;
        // Collects the ticked dimensions for the status text and, along the way, the value of
        // dimension 1, the account. Hidden slots don't count.
        for (const TSlot &s : dimSlots)
            if (s.check->isChecked() && !s.check->isHidden()) {
                ticked << s.dimId;
                if (s.dimId == 1)
                    account = slotValue(s);
            }
        // A turnover row without an account would never give a value.
        if (account.isEmpty()) {
            AppMessageDlg(GetLangText(9602001, QStringLiteral("Főkönyvi adathoz meg kell adni a főkönyvi számot!")),
                          mtError, mbOK);
            if (TSlot *s = SlotOf(1))
                s->list->setFocus();
            return false;
        }
        params.append({QStringLiteral("pdimenzio_status"), BoxDimensionStatus(ticked)});
        for (const TSlot &s : dimSlots) {
            // Dimension 2 is left out here because it is sent on its own after the loop, always
            // empty. Slots numbered outside 1 to 33 have no parameter.
            if (s.dimId <= 0 || s.dimId > 33 || s.dimId == 2)
                continue;
            // Text in a list whose box isn't ticked is ignored, and the parameter goes out as
            // null.
            const QString v = s.check->isChecked() ? slotValue(s) : QString();
            params.append({QStringLiteral("pdim%1").arg(s.dimId), v.isEmpty() ? QVariant() : QVariant(v)});
        }
        params.append({QStringLiteral("pdim2"), QString()});
        TBoxItemFilter f;
        // Each pair of boxes becomes one letter, with a blank when neither is ticked: cbTartozik
        // alone gives side T and a blank storno.
        f.side = cbTartozik->isChecked() ? u'T' : cbKovetel->isChecked() ? u'K' : u' ';
        f.storno = cbNemStorno->isChecked() ? u'T' : cbStorno->isChecked() ? u'S' : u' ';
        params.append({QStringLiteral("ptetel_filter"), BoxItemFilterCode(f)});
        params.append({QStringLiteral("pcar_filter"), BoxCarFilterText(CarFilter())});
    } else {
        // The other kinds have no dimensions or filters, so these parameters are sent empty and
        // values left in the hidden controls aren't saved.
        for (int d = 1; d <= 33; ++d)
            params.append({QStringLiteral("pdim%1").arg(d), QString()});
        params.append({QStringLiteral("ptetel_filter"), QString()});
        params.append({QStringLiteral("pcar_filter"), QString()});
    }
    params.append({QStringLiteral("pmuvelet"), BoxOperationOf(grpMuvelet->checkedId())});
    params.append({QStringLiteral("pbmuvelet"), BoxOperationOf(grpBoxMuvelet->checkedId())});
    params.append({QStringLiteral("pkonstans"), constantText.isEmpty() ? QVariant() : QVariant(constant)});
    params.append({QStringLiteral("pbox_abs"), cbAbszolut->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant()});
    params.append({QStringLiteral("pbox_maxmin"), BoxLimitOf(grpEredmeny->checkedId())});
    bool ok = false;
    // ok becomes true only after Proc has returned. If it throws, ok stays false and the callers
    // leave the window open.
    RepGuarded(this, [&] {
        TDMRepedit::Ensure()->Proc(m_mode == u"I" ? QStringLiteral("BM98ADAT_NEW_INS") : QStringLiteral("BM98ADAT_NEW_UPD"),
                                   params);
        ok = true;
    });
    return ok;
}

// Saves the current input as a further row of the same label. In mode "I" Save sends the label id
// instead of the row id, so the loaded row isn't touched.
bool Tbm98adat_form::SaveAsNew()
{
    const QString mode = m_mode;
    m_mode = QStringLiteral("I");
    if (Save())
        return true;
    // After a failure the old mode comes back, so that a later OK updates the loaded row instead
    // of adding a new one.
    m_mode = mode;
    return false;
}

// Runs the editor modally; an empty rowId starts a new row under the label. The outcome isn't
// passed back to the caller.
void ShowBoxDataEditor(const QString &reportId, const QString &labelId, const QString &rowId)
{
    Tbm98adat_form editor(reportId, labelId, rowId, QApplication::activeWindow());
    editor.exec();
}
