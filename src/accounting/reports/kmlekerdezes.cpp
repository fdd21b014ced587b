/*
 * Runs the accounting query window: criteria are picked in a dimension tree that is read level by
 * level, and RunQuery() gets the matching statement from the server, opens it and arranges the
 * grid. The criteria and columns are held in server tables under the window's screen id, so
 * methods change them through TKMAppServer and read them back with load_where_list(),
 * definitionColumns() and refreshSelectionStates(). In the tree m_rows holds the opened path,
 * m_pathCount rows long, followed by the level below it. The opened kind's flags decide which
 * commands show, and rights and rows which are enabled. The two dialogs at the end save and load
 * definitions.
 */
#include "accounting/reports/kmlekerdezes.h"
#include "base/formatsettings.h"
#include "base/datetext.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "base/clock.h"
#include "framework/ui/tvxdatamodule.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/prepostingbatch.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "framework/filehelpers.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"
#include "shell/sharedprogress.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QCollator>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

using namespace kmquery;

namespace {

// The result's row colours: rows already posted, and collector (summary) rows.
const QColor kPostedRowColour(0xB3, 0xFF, 0xB3);
const QColor kCollectorRowColour(0xFF, 0xB3, 0xB3);

// The window deletes itself on closing, and this pointer turns null with it. The two show
// functions rely on that: they create a window when it is null and reuse the open one otherwise.
QPointer<TKMLekerdezesForm> g_window;

// The saved definitions in the order of their titles in the Hungarian alphabet, as the
// dialogs list them whatever order the server's collation gives.
template <typename T, typename TitleOf>
void sortByHungarianTitle(QList<T> &list, TitleOf titleOf)
{
    // Collation by code point would put "Á" behind "Z"; the Hungarian collator keeps it next to
    // "A". The sort is stable, so titles that compare equal stay in the order in which the server
    // sent them.
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::stable_sort(list.begin(), list.end(),
                     [&](const T &a, const T &b) { return collator.compare(titleOf(a), titleOf(b)) < 0; });
}

// A hint line of texts joined by blanks.
QString hintLine(std::initializer_list<std::pair<int, const char *>> texts)
{
    QStringList parts;
    for (const auto &[id, text] : texts)
        parts << GetLangText(id, QString::fromUtf8(text));
    return parts.join(u' ');
}

// Either right lets the user run queries and change columns; saving and clearing a definition need
// the edit right, and the dimension tree needs the browse right, as set_func_by_security() applies
// them.
const QString kEditRight = QStringLiteral("konyvfunc_szla_kontirozhat");
const QString kBrowseRight = QStringLiteral("konyvfunc_szla_megtekinthet");

// Null when there is no data module. Callers that call the server directly test for it.
TZRpcClientDBSession *kmSession()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    return km ? km->Session() : nullptr;
}

// The four pictures of a node's selection state.
QIcon stateIcon(int state)
{
    // The pictures are drawn at first use and kept for the life of the program. The state is used
    // as an index without a check, so callers limit it to 0 to 3 before they call.
    static QIcon icons[4];
    if (icons[state].isNull()) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setPen(Qt::darkGray);
        g.setBrush(Qt::white);
        g.drawRect(2, 2, 11, 11);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 90, 170));
        // State 1 is a small square for a chosen node, 2 a bar for a branch with something chosen
        // below, 3 a full box for a wholly chosen branch. State 0 leaves the frame empty.
        if (state == 1)
            g.drawRect(5, 5, 6, 6);
        else if (state == 2)
            g.drawRect(5, 9, 6, 2);
        else if (state == 3)
            g.drawRect(3, 3, 10, 10);
        icons[state] = QIcon(p);
    }
    return icons[state];
}

TZButton *button(QWidget *parent, QBoxLayout *row, const char *name, int id, const char *text)
{
    TZButton *b = KMMakeButton(parent, name, id, text);
    row->addWidget(b);
    return b;
}

// Column names are given in upper case, as rows() stores them. A name that is not in the row gives
// an empty text, which the numeric readers turn into 0.
QString field(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

// The session's short date format without its day ("yyyy.mm.dd." gives "yyyy.mm.",
// "dd.mm.yyyy" gives "mm.yyyy"): the day's letters go with the separator after them,
// or before them at the end.
QString monthFormatOf(QString format)
{
    const qsizetype at = format.indexOf(QRegularExpression(QStringLiteral("[dD]")));
    if (at < 0)
        return format;
    // The run of day letters is removed with one separator. In "mm/dd/yyyy" the run is at 3 to 4
    // and the "/" after it goes too, leaving "mm/yyyy". In "yyyy-mm-dd" nothing follows the run,
    // so the "-" before it is taken and "yyyy-mm" remains.
    qsizetype end = at;
    while (end < format.size() && (format.at(end) == u'd' || format.at(end) == u'D'))
        ++end;
    if (end < format.size() && !format.at(end).isLetter())
        ++end;
    else if (at > 0 && !format.at(at - 1).isLetter())
        return format.remove(at - 1, end - at + 1);
    return format.remove(at, end - at);
}

// A date summarised by day or month comes as its ISO part ("2026-12-02", "2026-12"),
// which groups and sorts the rows; it shows as the session writes dates. Another text
// shows as it is.
QString summarisedDateText(const QString &value, bool month)
{
    const TFormatSettings settings = TFormatSettings::Current();
    // A month has no day to parse, so "-01" is added to its first seven characters: "2026-12" is
    // read as 2026-12-01. A day uses its first ten characters.
    const QDate day = QDate::fromString(month ? value.left(7) + QStringLiteral("-01") : value.left(10), Qt::ISODate);
    // The length has to be exactly that of the ISO part. A longer text such as "2026-12-02 10:00"
    // would parse from its beginning, but it comes back unchanged, as does an empty one.
    if (!day.isValid() || value.size() != (month ? 7 : 10))
        return value;
    return month ? qiro::FormatDateText(QDateTime(day, QTime(0, 0)), monthFormatOf(settings.ShortDateFormat), settings)
                 : qiro::ShortDateText(day);
}

// The column choice's search: a letter or digit typed moves to the first name that starts
// with it (whatever was typed before); no such name beeps. Other characters move nothing.
class TFirstLetterSearch : public QObject
{
public:
    // The list is the parent, so the filter goes when the list does and whoever creates it keeps
    // no pointer.
    explicit TFirstLetterSearch(QListWidget *list) : QObject(list), m_list(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Keys without a single printable character, and those with Ctrl or Alt, are left to the
        // list, so the arrows, Enter and shortcuts keep their own effect.
        if (typed.size() != 1 || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Returning true swallows the character. Otherwise the list's own keyboard search would
        // act on it as well.
        if (!typed.at(0).isLetterOrNumber())
            return true;
        // The scan starts at the top at each key. Typing the same letter again therefore stays on
        // the first match instead of stepping to the next one.
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
                m_list->setCurrentRow(i);
                return true;
            }
        QApplication::beep();
        return true;
    }

private:
    QListWidget *m_list;
};

// The number bound as :plang_id is one above the register's language id: 0 there is 1 in these
// queries.
int languageParam()
{
    return qiro::masterdata::RegisterLanguageId() + 1;
}

} // namespace

// Null while no query window is open.
TKMLekerdezesForm *TKMLekerdezesForm::Instance()
{
    return g_window.data();
}

// Builds the whole window in code: the dimension panel on the left, criteria, grid and commands on
// the right, the definition buttons below. Handlers that reach the server are mostly wrapped in
// RepGuarded. The first fill stands at the very end, when the widgets it touches exist.
TKMLekerdezesForm::TKMLekerdezesForm(QWidget *owner) : TZForm(owner, Qt::Window)
{
    SetName(QStringLiteral("KMLekerdezesForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The screen id keys this window's rows in the server's temporary criteria and column tables.
    // The queries on those tables bind it, and the procedures that change them receive it.
    m_screenId = TDMRepedit::ScreenId();
    m_kindFlags = BlankKindFlags();

    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split, 1);

    // The dimension panel: the tree rows and their own scroll bar over the value level.
    auto *dimPanel = new QWidget(split);
    m_dimPanel = dimPanel;
    dimPanel->setMaximumWidth(225);
    auto *dimLayout = new QVBoxLayout(dimPanel);
    dimLayout->setContentsMargins(0, 0, 0, 0);
    auto *dimTitle = new QLabel(GetLangText(9750004, QStringLiteral("&Dimenziók")), dimPanel);
    dimTitle->setFixedHeight(20);
    dimLayout->addWidget(dimTitle);
    auto *searchRow = new QHBoxLayout;
    lblSearch = new QLabel(GetLangText(9750005, QStringLiteral("Keresés:")), dimPanel);
    edSearch = new QLineEdit(dimPanel);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(edSearch, 1);
    dimLayout->addLayout(searchRow);
    auto *listRow = new QHBoxLayout;
    lbDim = new QListWidget(dimPanel);
    lbDim->setObjectName(QStringLiteral("lbDim"));
    lbDim->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selection pictures have a size of their own, which a click on them is measured by.
    lbDim->setIconSize(QSize(16, 16));
    // Two objects are watched because key presses reach the list itself while mouse events go to
    // its viewport; eventFilter() tells them apart by the watched object.
    lbDim->installEventFilter(this);
    lbDim->viewport()->installEventFilter(this);
    sbDim = new QScrollBar(Qt::Vertical, dimPanel);
    sbDim->setObjectName(QStringLiteral("sbDim"));
    // showRows() enables the bar when a level has more values than fit on one page.
    sbDim->setEnabled(false);
    listRow->addWidget(lbDim, 1);
    listRow->addWidget(sbDim);
    dimLayout->addLayout(listRow, 1);
    // What the selection pictures of the tree mean, shown from the tree's popup.
    pnlDimLegend = new QWidget(dimPanel);
    pnlDimLegend->setObjectName(QStringLiteral("pnlDimLegend"));
    auto *legendRows = new QVBoxLayout(pnlDimLegend);
    legendRows->setContentsMargins(2, 2, 2, 2);
    for (const auto &[state, id, text] : {std::tuple{0, 9200258, "Kiválasztható"}, std::tuple{1, 9200259, "Kiválasztott"},
                                          std::tuple{2, 9200260, "1 vagy több al ága kiválasztva"},
                                          std::tuple{3, 9200261, "minden al ága kijelölve"}}) {
        auto *line = new QHBoxLayout;
        auto *picture = new QLabel(pnlDimLegend);
        picture->setPixmap(stateIcon(state).pixmap(16, 16));
        line->addWidget(picture);
        line->addWidget(new QLabel(GetLangText(id, QString::fromUtf8(text)), pnlDimLegend), 1);
        legendRows->addLayout(line);
    }
    pnlDimLegend->setVisible(false);
    dimLayout->addWidget(pnlDimLegend);
    // The tree's popup: selecting and unselecting the row's node or branch, a date
    // dimension's interval anew, opening or closing the node, the legend.
    popmDimensions = new QMenu(this);
    popmDimensions->setObjectName(QStringLiteral("popmDimensions"));
    for (const auto &[action, id, text] :
         {std::tuple{&actKijeloles, 9652003, "Kijelölés"},
          std::tuple{&actKijelolesMegsz, 9652004, "Kijelölés megszűntetése"},
          std::tuple{&actAgKijeloles, 9652005, "Ág kijelölése"},
          std::tuple{&actAgKijelolesMegsz, 9652006, "Ág kijelölés megszűntetése"},
          std::tuple{&actDatumModositasa, 9652007, "Dátum módosítása"},
          std::tuple{&actAgNyitas, 9652008, "Ág nyitás/zárás"},
          std::tuple{&actJelmagyarazat, 9652009, "Jelmagyarázat"}})
        *action = popmDimensions->addAction(GetLangText(id, QString::fromUtf8(text)));
    actJelmagyarazat->setCheckable(true);
    // The menu is opened by hand so that DimensionMenu() can first make the clicked row current
    // and fit the commands to its state.
    lbDim->setContextMenuPolicy(Qt::CustomContextMenu);
    dimTitle->setBuddy(lbDim);

    auto *right = new QWidget(split);
    m_resultPanel = right;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *whereTitle = new QLabel(GetLangText(9750006, QStringLiteral("  Kiválasztott szűrőfeltételek")), right);
    whereTitle->setFixedHeight(20);
    auto *whereTitleRow = new QHBoxLayout;
    whereTitleRow->addWidget(whereTitle, 1);
    // The listed date criterion's interval is changed in place.
    btnDatum = KMMakeButton(right, "btnDatum", 9850030, "Dátum módosítás");
    btnDatum->setVisible(false);
    whereTitleRow->addWidget(btnDatum);
    rightLayout->addLayout(whereTitleRow);
    lbWhere = new QListWidget(right);
    lbWhere->setObjectName(QStringLiteral("lbWhere"));
    lbWhere->setMaximumHeight(150);
    rightLayout->addWidget(lbWhere);
    lblResult = new QLabel(right);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setFixedHeight(17);
    rightLayout->addWidget(lblResult);
    grid = new TZcxGrid(right);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tvResult"));
    // One dataset serves the window for its whole life. RunQuery() gives it new SQL and
    // clearResult() closes it, while the grid stays bound to the same source.
    m_result = KMMakeQuery(kmSession(), {});
    m_resultSource = std::make_unique<TDataSource>();
    m_resultSource->SetDataSet(m_result.get());
    tv->SetDataSource(m_resultSource.get());
    // Documents are posted, deleted and posted automatically by the selected rows.
    tv->SetMultiSelect(true);
    tv->installEventFilter(this);
    rightLayout->addWidget(grid, 1);
    lblResult->setBuddy(tv);

    // The document actions, then the result's commands and the live-results switch.
    auto *documentButtons = new QHBoxLayout;
    btnKontir = button(right, documentButtons, "btnKontir", 9750011, "&Kontírozás");
    btnAutKontir = button(right, documentButtons, "btnAutKontir", 9750012, "A&ut.kontirozás");
    btnUjFelvitel = button(right, documentButtons, "btnUjFelvitel", 9200246, "Ú&j felvitel");
    btnLekerdezes = button(right, documentButtons, "btnLekerdezes", 9750013, "Lekérde&zés");
    btnKeresBiz = button(right, documentButtons, "btnKeresBiz", 9635030, "Könyvelt biz. ke&resése");
    btnBizTorles = button(right, documentButtons, "btnBizTorles", 9649001, "Bizon&ylat törlés");
    btnKontNyomtat = button(right, documentButtons, "btnKontNyomtat", 9002109, "Kont. nyomtat");
    btnBizNyomtat = button(right, documentButtons, "btnBizNyomtat", 9649002, "Bizt.Nyomtat");
    btnBizMasol = button(right, documentButtons, "btnBizMasol", 9649003, "Biz. másol");
    documentButtons->addStretch(1);
    rightLayout->addLayout(documentButtons);
    auto *resultButtons = new QHBoxLayout;
    btnFrissites = button(right, resultButtons, "btnFrissites", 9750024, "&Frissítés");
    btnLista = button(right, resultButtons, "btnLista", 9750014, "&Lista készítés");
    btnTablazat = button(right, resultButtons, "btnTablazat", 9750025, "Tábláz&at");
    btnUjOszlop = button(right, resultButtons, "btnUjOszlop", 9750015, "Új &oszlop");
    btnOszlopTorles = button(right, resultButtons, "btnOszlopTorles", 9750016, "Oszlo&p törlése");
    btnOsszegzes = button(right, resultButtons, "btnOsszegzes", 9750027, "Összegzé&s");
    btnSap = button(right, resultButtons, "btnSap", 9634052, "SAP-ba küldés");
    auto *summaryMenu = new QMenu(btnOsszegzes);
    actOsszegzes = summaryMenu->addAction(GetLangText(9750027, QStringLiteral("Összegzé&s")));
    actEvente = summaryMenu->addAction(GetLangText(9635020, QStringLiteral("É&vente")));
    actHavonta = summaryMenu->addAction(GetLangText(9635021, QStringLiteral("&Havonta")));
    actNaponta = summaryMenu->addAction(GetLangText(9635022, QStringLiteral("&Naponta")));
    actMegszuntetes = summaryMenu->addAction(GetLangText(9750028, QStringLiteral("&Megszűntetés")));
    // The same menu hangs on this button and, further down, in the header popup.
    // updateSummaryMenu() runs when it is about to show, so the commands fit the selected column
    // wherever it is opened.
    btnOsszegzes->setMenu(summaryMenu);
    // The same commands over a column of the result's header.
    headerPopup = new QMenu(this);
    headerPopup->setObjectName(QStringLiteral("headerPopup"));
    actColumnName = headerPopup->addAction(GetLangText(9002390, QStringLiteral("Nincs kiválasztott oszlop")));
    QFont columnNameFont = actColumnName->font();
    columnNameFont.setBold(true);
    actColumnName->setFont(columnNameFont);
    headerPopup->addSeparator();
    actHozzaadas = headerPopup->addAction(GetLangText(9870009, QStringLiteral("&Hozzáadás")));
    actHozzaadas->setShortcut(QKeySequence(Qt::Key_Insert));
    actTorles = headerPopup->addAction(GetLangText(9850057, QStringLiteral("&Törlés")));
    actTorles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actOsszegzesMenu = headerPopup->addMenu(summaryMenu);
    actCsakOsszegzo = headerPopup->addAction(GetLangText(9635023, QStringLiteral("&Csak összegző sor")));
    actCsakOsszegzo->setCheckable(true);
    headerPopup->addSeparator();
    actKinyit = headerPopup->addAction(GetLangText(9002435, QStringLiteral("Minden csoportot kinyit")));
    actBezar = headerPopup->addAction(GetLangText(9002436, QStringLiteral("Minden csoportot bezár")));
    // The document commands lead both result popups; the legend switch ends them. One
    // action serves in both, so the two stay in step.
    actKontirItem = new QAction(GetLangText(9750011, QStringLiteral("&Kontírozás")), this);
    actUjFelvitelItem = new QAction(GetLangText(9750038, QStringLiteral("Új &felvitel")), this);
    actLekerdezesItem = new QAction(GetLangText(9750013, QStringLiteral("Lekérde&zés")), this);
    actSzinMagyarazat = new QAction(GetLangText(9002449, QStringLiteral("Szín magyarázat")), this);
    actSzinMagyarazat->setCheckable(true);
    actSzinMagyarazat->setChecked(true);
    const QList<QAction *> documentItems{actKontirItem, actUjFelvitelItem, actLekerdezesItem};
    headerPopup->insertActions(actHozzaadas, documentItems);
    sepHeaderDocuments = headerPopup->insertSeparator(actHozzaadas);
    headerPopup->addSeparator();
    headerPopup->addAction(actSzinMagyarazat);
    rowPopup = new QMenu(this);
    rowPopup->setObjectName(QStringLiteral("rowPopup"));
    rowPopup->addActions(documentItems);
    sepRowDocuments = rowPopup->addSeparator();
    rowPopup->addAction(actHozzaadas);
    rowPopup->addAction(actCsakOsszegzo);
    rowPopup->addSeparator();
    rowPopup->addAction(actSzinMagyarazat);
    connect(actKontirItem, &QAction::triggered, this, [this] { RepGuarded(this, [this] { PostFocusedRow(); }); });
    connect(actLekerdezesItem, &QAction::triggered, this,
            [this] { RepGuarded(this, [this] { PostCurrentRow(true); }); });
    connect(actUjFelvitelItem, &QAction::triggered, this, [this] { RepGuarded(this, [this] { NewDocument(); }); });
    // The switch alone is not enough: the legend appears when the shown result has row colours as
    // well. RunQuery() applies the same pair of conditions after a run.
    connect(actSzinMagyarazat, &QAction::toggled, this, [this](bool on) { pnlLegend->setVisible(on && m_rowColours); });
    connect(actColumnName, &QAction::triggered, this,
            [this] { RepGuarded(this, [this] { toggleSelectedColumnSummary(); }); });
    actBeszuras = new QAction(GetLangText(9750039, QStringLiteral("&Beszúrás")), this);
    actBeszuras->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    actBeszuras->setShortcutContext(Qt::WidgetShortcut);
    actBeszuras->setVisible(false);
    connect(actBeszuras, &QAction::triggered, this, [] {
        AppMessageDlgByID(9001210, mtInformation, mbOK,
                          QStringLiteral("Oszlop beszúrására nincs mód, az új oszlop a végére kerül!"));
    });
    connect(actHozzaadas, &QAction::triggered, this, [this] { RepGuarded(this, [this] { AddColumn(); }); });
    connect(actTorles, &QAction::triggered, this, [this] { RepGuarded(this, [this] { DeleteColumn(); }); });
    // The menu item works through the check box, so the definition is changed in one place,
    // SetSummaryRowsOnly(). If the box already has that state it sends no signal and nothing
    // happens.
    connect(actCsakOsszegzo, &QAction::triggered, this, [this](bool on) { cbOsszegzoSor->setChecked(on); });
    connect(actKinyit, &QAction::triggered, this, [this] { tv->FullExpand(); });
    connect(actBezar, &QAction::triggered, this, [this] { tv->FullCollapse(); });
    // The three date commands send the same need, "F", and differ in the type: "Y" for years, "M"
    // for months, "D" for days.
    for (const auto &[action, kind] : {std::pair{actEvente, "Y"}, std::pair{actHavonta, "M"}, std::pair{actNaponta, "D"}})
        connect(action, &QAction::triggered, this, [this, kind = QString::fromLatin1(kind)] {
            RepGuarded(this, [this, kind] { SetColumnSummary(SelectedColumn(), QStringLiteral("F"), kind); });
        });
    connect(summaryMenu, &QMenu::aboutToShow, this, [this] { RepGuarded(this, [this] { updateSummaryMenu(); }); });
    connect(actOsszegzes, &QAction::triggered, this, [this] {
        RepGuarded(this, [this] { SetColumnSummary(SelectedColumn(), QStringLiteral("F"), QStringLiteral("F")); });
    });
    connect(actMegszuntetes, &QAction::triggered, this, [this] {
        RepGuarded(this, [this] { SetColumnSummary(SelectedColumn(), QStringLiteral("N"), QStringLiteral(" ")); });
    });
    resultButtons->addStretch(1);
    rightLayout->addLayout(resultButtons);
    auto *liveRow = new QHBoxLayout;
    cbLive = KMMakeCheckBox(right, "cbLive", 9750017, "&Eredmények megjelenítése szerkesztés közben");
    liveRow->addWidget(cbLive);
    cbOsszegzoSor = KMMakeCheckBox(right, "cbOsszegzoSor", 9635023, "&Csak összegző sor");
    cbNemNullas = KMMakeCheckBox(right, "cbNemNullas", 9635024, "Csak nem nullás  sorok");
    // Shown while summary rows only are asked for; SetSummaryRowsOnly() and syncSummarySwitches()
    // control it.
    cbNemNullas->setVisible(false);
    liveRow->addStretch(1);
    // The result can go to the server as a background export instead of the grid.
    cbExport = KMMakeCheckBox(right, "cbExport", 9750029, "Export");
    lblExportFile = new QLabel(GetLangText(9750030, QStringLiteral("Fájl neve")), right);
    edExportFile = new QLineEdit(right);
    edExportFile->setObjectName(QStringLiteral("edExportFile"));
    edExportFile->setMaxLength(100);
    edExportFile->setMinimumWidth(180);
    lblExportFile->setBuddy(edExportFile);
    liveRow->addWidget(cbExport);
    liveRow->addWidget(lblExportFile);
    liveRow->addWidget(edExportFile);
    // The file name belongs to the export alone: shown with it, and forgotten without it.
    lblExportFile->setVisible(false);
    edExportFile->setVisible(false);
    connect(cbExport, &QCheckBox::toggled, this, [this](bool on) {
        lblExportFile->setVisible(on);
        edExportFile->setVisible(on);
        if (!on)
            edExportFile->clear();
    });
    rightLayout->addLayout(liveRow);
    // What the row colours of the result mean, shown while the result has them.
    pnlLegend = new QWidget(right);
    pnlLegend->setObjectName(QStringLiteral("pnlLegend"));
    auto *legendRow = new QHBoxLayout(pnlLegend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->addWidget(new QLabel(GetLangText(9635025, QStringLiteral("Színmagyarázat:")), pnlLegend));
    for (const auto &[id, text, colour] : {std::tuple{9635026, "Már könyvelt tétel", kPostedRowColour},
                                          std::tuple{9635027, "Gyüjtő sor", kCollectorRowColour}}) {
        auto *sample = new QLabel(GetLangText(id, QString::fromUtf8(text)), pnlLegend);
        sample->setAutoFillBackground(true);
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        sample->setPalette(palette);
        sample->setContentsMargins(6, 1, 6, 1);
        legendRow->addWidget(sample);
    }
    pnlLegend->setVisible(false);
    auto *summaryRow = new QHBoxLayout;
    summaryRow->addWidget(cbOsszegzoSor);
    summaryRow->addWidget(cbNemNullas);
    summaryRow->addStretch(1);
    summaryRow->addWidget(pnlLegend);
    rightLayout->addLayout(summaryRow);
    pnlSync = new QWidget(right);
    pnlSync->setObjectName(QStringLiteral("pnlSync"));
    auto *syncRow = new QHBoxLayout(pnlSync);
    syncRow->setContentsMargins(0, 0, 0, 0);
    lblSync = new QLabel(GetLangText(9652001, QStringLiteral("Szinkronra vár")), pnlSync);
    edSyncCount = new QLineEdit(pnlSync);
    edSyncCount->setObjectName(QStringLiteral("edSyncCount"));
    edSyncCount->setReadOnly(true);
    edSyncCount->setAlignment(Qt::AlignRight);
    edSyncCount->setFixedWidth(70);
    lblSync->setBuddy(edSyncCount);
    syncRow->addWidget(lblSync);
    syncRow->addWidget(edSyncCount);
    btnSyncRefresh = KMMakeButton(pnlSync, "btnSyncRefresh", 2001726, "Frissít");
    btnSyncStart = KMMakeButton(pnlSync, "btnSyncStart", 9910015, "Szinkront indít");
    syncRow->addWidget(btnSyncRefresh);
    syncRow->addWidget(btnSyncStart);
    syncRow->addStretch(1);
    rightLayout->addWidget(pnlSync);
    split->setStretchFactor(1, 1);

    auto *bottom = new QHBoxLayout;
    lblHint = new QLabel(hintLine({{9000433, "Válasszon bizonylatfajtát a dimenziók közül,"},
                                   {9001349, "szűkítse a dimenziók értékeivel,"},
                                   {9001352, "és futtassa a lekérdezést<CTRL+L>."}}),
                         this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    // A long hint goes on in a second line; it never widens the window.
    lblHint->setWordWrap(true);
    bottom->addWidget(lblHint, 1);
    btnBetoltes = button(this, bottom, "btnBetoltes", 9750019, "Szűrés &betöltése");
    btnMentes = button(this, bottom, "btnMentes", 9750020, "Szűrés menté&se");
    btnTorles = button(this, bottom, "btnTorles", 9750021, "Kijelölések &törlése");
    btnKilepes = button(this, bottom, "btnKilepes", 9750022, "K&ilépés");
    outer->addLayout(bottom);

    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PostCurrentRow(false); }); });
    connect(btnLekerdezes, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PostCurrentRow(true); }); });
    connect(btnUjFelvitel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { NewDocument(); }); });
    connect(btnAutKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { AutomaticPosting(); }); });
    connect(btnKeresBiz, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { FindPostedDocument(); }); });
    connect(btnBizTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteDocuments(); }); });
    connect(btnKontNyomtat, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PrintPostings(); }); });
    connect(btnBizNyomtat, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PrintOwnDocument(); }); });
    connect(btnBizMasol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { CopyOwnDocument(); }); });
    connect(btnFrissites, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Refresh(); }); });
    connect(btnDatum, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ChangeDateCriterion(); }); });
    connect(btnSyncRefresh, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { RefreshSyncCount(); }); });
    connect(btnSyncStart, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { StartSync(); }); });
    connect(btnSap, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { SendToSap(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, QString(), CriteriaText(), true, true, QString(), QString(), 1);
    });
    connect(btnTablazat, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { tv->ExportWithDialog(qiro::grid::SheetFormat::Xlsx); }); });
    connect(btnUjOszlop, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { AddColumn(); }); });
    connect(btnOszlopTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteColumn(); }); });
    connect(btnBetoltes, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { LoadDefinition(); }); });
    connect(btnMentes, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { SaveDefinition(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ClearDefinition(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QWidget::close);
    connect(cbOsszegzoSor, &QCheckBox::toggled, this,
            [this](bool on) { RepGuarded(this, [this, on] { SetSummaryRowsOnly(on); }); });
    // The server keeps this switch for the screen, so it is told before the query runs again; the
    // statement it returns is built after that. syncSummarySwitches() blocks this signal when it
    // shows the state of a loaded definition, so reading a definition does not write it back.
    connect(cbNemNullas, &QCheckBox::toggled, this, [this](bool on) {
        RepGuarded(this, [this, on] {
            if (TKMAppServer *app = TKMAppServer::Instance())
                app->KMReportColumnNull(on ? QStringLiteral("y") : QString(), screenId());
            m_modified = true;
            if (m_liveResults)
                RunQuery();
        });
    });
    // The header's menu is the window's; the grid's own goes into it as a submenu while no
    // column is summarised. While none is, the user may group the rows in the group-by box
    // (a view of this result only: the definition keeps the summaries' grouping alone).
    tv->SetFrameworkHeaderMenu(false);
    tv->OptionsView.SetGroupByBox(true);
    tv->OptionsCustomize.ColumnGrouping = true;
    tv->OnUserGrouping = [this] { userGroupingChanged(); };
    // A column dragged to another place moves in the definition; the result runs again in
    // the definition's order (the grid binds its columns by position).
    tv->horizontalHeader()->setSectionsMovable(true);
    // The popup's keys work in the result grid (Insert adds, Ctrl+Delete deletes a column).
    for (QAction *action : {actHozzaadas, actTorles}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tv->addAction(action);
    }
    tv->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QMenu *menu = HeaderMenu(tv->horizontalHeader()->logicalIndexAt(at)))
            menu->exec(tv->horizontalHeader()->mapToGlobal(at));
    });
    connect(tv->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logical, int oldVisual, int newVisual) {
                // MoveColumn() first moves the section back, which sends this signal again. The
                // flag stops that second signal from being handled as another move by the user.
                if (m_movingColumn)
                    return;
                RepGuarded(this, [this, logical, oldVisual, newVisual] { MoveColumn(logical, oldVisual, newVisual); });
            });
    tv->GroupByBoxWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv->GroupByBoxWidget(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QMenu *menu = GroupBoxMenu(at))
            menu->exec(tv->GroupByBoxWidget()->mapToGlobal(at));
    });
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = tv->indexAt(at);
        if (QMenu *menu = RowMenu(index.isValid() ? index.row() : -1))
            menu->exec(tv->viewport()->mapToGlobal(at));
    });
    // A double click on a row is the posting button's.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // The double click goes through the button, so a kind without posting and a user without
        // the right are turned away by the same flags and rights as for the button itself.
        if (btnKontir->isVisibleTo(this) && btnKontir->isEnabled())
            btnKontir->click();
    });
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // RowPosition() translates a grid row into the record's place in the result, and a
        // negative number means that the row stands for no record. m_rowKinds is indexed by that
        // place: 0 is a plain row, 1 a posted one, 2 a collector row. The selected row keeps the
        // selection colours.
        const int at = tv->RowPosition(row);
        if (selected || !m_rowColours || at < 0 || at >= m_rowKinds.size() || m_rowKinds.at(at) == 0)
            return;
        brush = m_rowKinds.at(at) == 2 ? kCollectorRowColour : kPostedRowColour;
        // Both backgrounds are light, so the text is set to black whatever the desktop's palette
        // gives.
        text = Qt::black;
    };
    connect(cbLive, &QCheckBox::toggled, this, [this](bool on) {
        // The member is set before the query, as other methods read it instead of the box. When
        // the switch goes off the widths are saved first, because clearResult() deletes the
        // columns they are read from.
        m_liveResults = on;
        RepGuarded(this, [this, on] {
            if (on) {
                RunQuery();
            } else {
                SaveWidths();
                clearResult();
            }
        });
        set_func_by_security();
    });
    connect(lbDim, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int row = lbDim->indexAt(at).row();
        if (row < 0)
            return;
        if (QMenu *menu = DimensionMenu(row))
            menu->exec(lbDim->viewport()->mapToGlobal(at));
    });
    connect(actKijeloles, &QAction::triggered, this, [this] { RepGuarded(this, [this] { ApplyCurrentSelection(1); }); });
    connect(actKijelolesMegsz, &QAction::triggered, this,
            [this] { RepGuarded(this, [this] { ApplyCurrentSelection(0); }); });
    connect(actAgKijeloles, &QAction::triggered, this, [this] { RepGuarded(this, [this] { ApplyCurrentSelection(3); }); });
    connect(actAgKijelolesMegsz, &QAction::triggered, this,
            [this] { RepGuarded(this, [this] { ApplyCurrentSelection(0, true); }); });
    connect(actDatumModositasa, &QAction::triggered, this, [this] {
        RepGuarded(this, [this] {
            // Unselected first, so a cancelled dialog leaves the dimension without one.
            const int row = lbDim->currentRow();
            ApplyCurrentSelection(0);
            lbDim->setCurrentRow(row);
            ApplyCurrentSelection(1);
        });
    });
    connect(actAgNyitas, &QAction::triggered, this, [this] { RepGuarded(this, [this] { ToggleCurrentNode(); }); });
    connect(actJelmagyarazat, &QAction::toggled, pnlDimLegend, &QWidget::setVisible);
    connect(lbDim, &QListWidget::itemDoubleClicked, this, [this] {
        clearSearch();
        RepGuarded(this, [this] {
            const int i = lbDim->currentRow();
            if (i < 0 || i >= m_rows.size())
                return;
            // A copy is needed: toggling rebuilds m_rows, and a reference into it would no longer
            // be valid in the test that follows. The copy also tells that the node was closed
            // before.
            const TDTreeNode n = m_rows.at(i);
            if (n.expandable) {
                ToggleCurrentNode();
                // The start row is set when this double click has really opened the kind. If the
                // user cancelled the question about saving, m_kindType still holds the former kind
                // and the cursor stays where it is.
                if (n.levelKind == 0 && n.kindType != 0 && !n.opened && m_kindType == n.kindType)
                    startOnKindRow(KindLetter(n.flags));
            } else {
                toggleCurrentSelection();
            }
        });
    });
    connect(edSearch, &QLineEdit::textEdited, this, [this](const QString &t) { QuickSearch(t); });
    connect(sbDim, &QScrollBar::valueChanged, this, [this](int v) {
        // PageBy() takes a distance, not a position. It ends in showRows(), which sets the bar
        // with its signals blocked, so this handler is not entered again.
        if (v != m_pageStart)
            PageBy(v - m_pageStart);
        // After a scroll the keys go on in the list.
        lbDim->setFocus();
    });

    // The hint line follows the panel the focus enters.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The signal comes for the whole application, so focus changes in other windows are passed
        // over. A null hint leaves the present line standing, while an empty one clears it;
        // HintFor() uses both.
        if (now && now->window() == this) {
            const QString hint = HintFor(now);
            if (!hint.isNull())
                lblHint->setText(hint);
        }
    });

    // The order matters at the end: loadKinds() sets the kind group, which set_buttons_by_flags()
    // reads to decide about the print, copy and search buttons.
    clearResult();
    load_where_list();
    loadKinds(0, 0);
    showRows();
    setCaption();
    set_buttons_by_flags();
    resize(1300, 700);
}

TKMLekerdezesForm::~TKMLekerdezesForm()
{
    // The members that own the dataset and its source are destroyed before the child widgets,
    // which go with the base class. The grid is detached here so that it does not hold a source
    // that no longer exists.
    tv->SetDataSource(nullptr);
}

// Reads a whole query into memory as texts, with upper-case column names as keys. Numbers are
// converted where they are used. An error of the server is not caught here and reaches the caller,
// which keepTreeOnFailure() depends on.
QList<QVariantMap> TKMLekerdezesForm::rows(const QStringList &sql,
                                           const QList<QPair<QString, QVariant>> &params) const
{
    auto q = KMMakeQuery(kmSession(), sql);
    for (const auto &p : params) {
        qiro::Param *param = q->ParamByName(p.first);
        // The type is derived from the value given, so a key has to be passed in the form in which
        // its column is compared; loadDimensions(), for example, turns the kind's number into text
        // first.
        param->dataType = KMParamTypeOf(p.second);
        param->value = p.second;
    }
    q->Open();
    QList<QVariantMap> out;
    for (q->First(); !q->Eof(); q->Next()) {
        QVariantMap row;
        for (int i = 0; i < q->FieldCount(); ++i)
            row.insert(q->Fields(i)->FieldName().toUpper(), q->Fields(i)->AsString());
        out << row;
    }
    return out;
}

// Empty when the company data are not open. The save and load dialogs receive this code for their
// rules about built-in definitions.
QString TKMLekerdezesForm::ownSite() const
{
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBQuery *own = km ? km->qryCegadatok() : nullptr;
    return own && own->Active() ? RepFieldText(own, "TELEPHELY").trimmed() : QString();
}

void TKMLekerdezesForm::setCaption()
{
    if (m_title.isEmpty())
        setWindowTitle(GetLangText(9200250, QStringLiteral("Lekérdezések")));
    else
        setWindowTitle(GetLangText(9200256, QStringLiteral("Lekérdezések -")) + u' ' + m_title);
}

// Takes over what the mode table says: the number, the key of its built-in definition, the
// document types whose waiting count is shown and whether that panel appears. It loads no
// definition; ListReInit() does that from m_modeKey, so it has to follow. A failing count is
// caught by the guard and does not stop the window from opening.
void TKMLekerdezesForm::set_mode(int mode)
{
    const TQueryMode &m = QueryMode(mode);
    m_mode = m.mode;
    m_modeKey = QString::fromLatin1(m.key);
    m_syncTypes = QString::fromLatin1(m.syncTypes);
    pnlSync->setVisible(m.syncPanel);
    RepGuarded(this, [this] { RefreshSyncCount(); });
}

// --- the synchronisation of the tray documents and the SAP sending -----------------------

namespace {

// The data synchronisation's send queue, as far as this window uses it: how many
// documents of some types still wait for the booking side, and starting a run. Without
// the interface installed neither does anything.
struct TZSyncInterface
{
    static bool Installed()
    {
        // The data module answers for the installed interfaces; without it the synchronisation
        // counts as not installed.
        Tdata_mod *dm = Tdata_mod::Instance();
        return dm && dm->CheckInterface(QStringLiteral("ZSyncInterface"), QString(), QStringLiteral("rpc"));
    }
    static QVariant call(const QString &method, const QVariantList &params)
    {
        TZRpcClientDBSession *session = kmSession();
        return session ? session->Call(QStringLiteral("ZSyncInterface.") + method, params) : QVariant();
    }
    // types: the quoted type names, "'INVOICE','BANK'".
    static int WaitingCount(const QString &types)
    {
        QVariant request;
        JsonNewObject(request);
        for (const char *state : {"not_processed", "in_process", "generete_error", "not_sent", "succesfull",
                                  "send_error", "process_error"})
            JsonPut(request, QString::fromLatin1(state), QStringLiteral(" "));
        // The type names go over as one quoted list, and "count" asks for a number instead of the
        // data. Without a session call() gives an invalid value, which reads as 0.
        JsonPut(request, QStringLiteral("dadatypestr"), types);
        JsonPut(request, QStringLiteral("count"), QStringLiteral("y"));
        JsonPut(request, QStringLiteral("dest_type"), QStringLiteral("B"));
        return call(QStringLiteral("get_changes_send_data"), {request}).toInt();
    }
    static void Start() { call(QStringLiteral("sync_data"), {QString(), QStringLiteral("y")}); }
};

} // namespace

void TKMLekerdezesForm::RefreshSyncCount()
{
    // The box is emptied first. If the panel is hidden, the mode has no types, the interface is
    // missing or the call fails, it stays blank instead of showing an old number.
    edSyncCount->clear();
    if (!pnlSync->isVisibleTo(this) || m_syncTypes.isEmpty() || !TZSyncInterface::Installed())
        return;
    edSyncCount->setText(QString::number(TZSyncInterface::WaitingCount(m_syncTypes)));
}

void TKMLekerdezesForm::StartSync()
{
    if (!TZSyncInterface::Installed())
        return;
    TZSyncInterface::Start();
}

// Gives the text of result column n, counted from 0, in the current record. The name "OSZ2" is
// looked for first for n = 2, else the third field is taken; a result with fewer columns gives an
// empty text. The caller has to put the dataset on the wanted row beforehand.
QString TKMLekerdezesForm::resultColumnText(int n) const
{
    // The server names the statement's columns by their place; the place decides.
    if (const TField *named = m_result->FindField(QStringLiteral("OSZ%1").arg(n)))
        return named->AsString().trimmed();
    return m_result->FieldCount() > n ? m_result->Fields(n)->AsString().trimmed() : QString();
}

// Sends the selected documents one by one and collects the answers into a single message. Rows
// that stand for no record are left out by selectedDataRows(), and with nothing selected no
// message appears.
void TKMLekerdezesForm::SendToSap()
{
    if (!btnSap->isVisibleTo(this) || !m_result->Active())
        return;
    const QList<int> selected = selectedDataRows();
    if (selected.isEmpty())
        return;
    TZRpcClientDBSession *session = kmSession();
    if (!session)
        return;
    QString report;
    for (int row : selected) {
        // Focusing the row moves the dataset to its record, which is where resultColumnText()
        // reads from.
        tv->SetFocusedRowIndex(row);
        // The column with the document number depends on the built-in definition: the fifth for
        // main type 5, the fourth for the others, counted from 0 as 4 and 3.
        const QString number = resultColumnText(m_builtInMainType == 5 ? 4 : 3);
        try {
            QVariant request;
            JsonNewObject(request);
            JsonPut(request, QStringLiteral("document_number"), number);
            const QVariant result = JsonReadVar(session->Call(QStringLiteral("MotorligaInterface.send_ledger"), {request}),
                                                QStringLiteral("result"));
            if (JsonCount(result) > 0) {
                QVariant first;
                JsonGetItem(result, 0, first);
                report += u' ' + number + QStringLiteral(" SAP bizonylatszám: ") + first.toString();
            }
        } catch (const Exception &) {
            // A document the interface does not take is left out of the report.
        }
    }
    // An empty report means that no document brought back a number, so the failure text is shown.
    // Otherwise the message lists each number received beside the document it belongs to.
    AppMessageDlg(report.isEmpty() ? GetLangText(9634055, QStringLiteral("Nem sikerült a küldés!")) : report,
                  mtInformation, mbOK);
}

// True means that the caller may give up the present definition. An unchanged one needs no
// question; Cancel gives false; Yes gives whether the save succeeded, so a save dialog that is
// cancelled or a refused save also keeps the definition. "saved" starts as false because the guard
// swallows an error.
bool TKMLekerdezesForm::askSaveWhenModified(int questionId, const QString &question)
{
    if (!m_modified)
        return true;
    const int answer = AppMessageDlgByID(questionId, mtConfirmation, mbYes | mbNo | mbCancel, question);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes) {
        bool saved = false;
        RepGuarded(this, [&] { saved = SaveDefinition(); });
        return saved;
    }
    return true;
}

// Starts the window anew for the mode set before. The old definition is cleared first, and if the
// user holds on to it nothing else happens. A mode with a key then loads the built-in definition
// stored under that key.
void TKMLekerdezesForm::ListReInit()
{
    if (!ClearDefinition())
        return;
    if (m_modeKey.isEmpty()) {
        // A mode without a key starts with an empty definition. When the tree is disabled the user
        // cannot build one, so the list of saved queries is offered at once.
        if (!lbDim->isEnabled())
            LoadDefinition();
        return;
    }
    const QList<QVariantMap> found =
        rows({QStringLiteral("select k_riportfej_id, nvl(paramsname('k_riport_fej', :plang_id, k_riportfej_id), "
                             "k_riport_cim) k_riport_cim, fo_tipus, modosithato from k_riport_fej where zentho_id = "
                             ":pfejid")},
             {{QStringLiteral("plang_id"), languageParam()}, {QStringLiteral("pfejid"), m_modeKey}});
    if (found.isEmpty()) {
        AppMessageDlgByID(9001213, mtError, mbOK, QStringLiteral("A lekérdezés rendszer definíciója nem található!"));
        return;
    }
    const QVariantMap &def = found.first();
    bool readOnly = false;
    TKMAppServer *app = TKMAppServer::Instance();
    // The load fills the server's tables for this screen. Everything shown afterwards is read from
    // there, so the criteria and the switches come after it.
    if (!app || !app->KMReportLoad(field(def, "K_RIPORTFEJ_ID"), screenId(), readOnly))
        return;
    m_reportId = field(def, "K_RIPORTFEJ_ID");
    m_title = field(def, "K_RIPORT_CIM");
    m_systemKey = m_modeKey;
    load_where_list();
    syncSummarySwitches(definitionColumns());
    setCaption();
    m_modified = false;
    m_kindType = field(def, "FO_TIPUS").toInt();
    // This member marks the definition as a built-in one; the SAP button and the choice of the
    // number column depend on it. It is set before set_buttons_by_flags() reads it.
    m_builtInMainType = m_kindType;
    openKindByType(m_kindType);
    set_buttons_by_flags();
    if (m_liveResults)
        RunQuery();
    lbDim->setFocus();
}

// Shows the commands that the opened kind supports. Of its flags, position 2 stands for posting, 3
// for automatic posting, 4 for a new document, 5 for viewing and 9 for opening items. Visibility
// is settled here; whether a shown button can be used is decided by set_func_by_security(), called
// last.
void TKMLekerdezesForm::set_buttons_by_flags()
{
    btnKontir->setVisible(KindFlag(m_kindFlags, 2));
    btnAutKontir->setVisible(KindFlag(m_kindFlags, 3));
    btnUjFelvitel->setVisible(KindFlag(m_kindFlags, 4));
    btnUjFelvitel->setText(KindFlag(m_kindFlags, 9) ? GetLangText(-30016, QStringLiteral("&Felvitel"))
                                                    : GetLangText(9200246, QStringLiteral("Ú&j felvitel")));
    btnLekerdezes->setVisible(KindFlag(m_kindFlags, 5));
    // isVisibleTo() is asked instead of isVisible(), because the latter is false for everything
    // while the window itself is not shown yet, as in the constructor.
    actKontirItem->setVisible(btnKontir->isVisibleTo(this));
    actUjFelvitelItem->setVisible(btnUjFelvitel->isVisibleTo(this));
    actLekerdezesItem->setVisible(btnLekerdezes->isVisibleTo(this));
    const bool anyDocumentItem = actKontirItem->isVisible() || actUjFelvitelItem->isVisible() ||
                                 actLekerdezesItem->isVisible();
    sepHeaderDocuments->setVisible(anyDocumentItem);
    sepRowDocuments->setVisible(anyDocumentItem);
    // The prints of posted documents: the posting list of every kind with documents, the
    // own miscellaneous document of its own kind.
    const QChar letter = KindLetter(m_kindFlags);
    // Kind group 1 holds the posted documents. The kind needs one of the listed letters, and
    // opening items, flag 9, have no such print.
    btnKontNyomtat->setVisible(m_kindGroup == 1 && letter != u' ' && QStringLiteral("BELPSV").contains(letter) &&
                               !KindFlag(m_kindFlags, 9));
    btnBizNyomtat->setVisible(m_kindGroup == 1 && letter == u'V' && !KindFlag(m_kindFlags, 9));
    btnBizMasol->setVisible(btnBizNyomtat->isVisibleTo(this));
    // The one-document finder of the posted invoices, internal vouchers, cash and bank.
    btnKeresBiz->setVisible(m_kindGroup == 1 && QStringLiteral("SLPB").contains(KindLetter(m_kindFlags)) &&
                            KindLetter(m_kindFlags) != u' ');
    // The posted documents of the built-in definitions go to the customer organisation's SAP.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Four conditions have to meet: a kind with one of these letters, a built-in definition of
    // main type 4 to 8, a data module and the installed interface. A query that the user built
    // does not show the button, since m_builtInMainType is 0 then.
    btnSap->setVisible(letter != u' ' && QStringLiteral("BELPS").contains(letter) && m_builtInMainType >= 4 &&
                       m_builtInMainType <= 8 && dm &&
                       dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc")));
    set_func_by_security();
}

// Enables the commands from the rights, the rows of the result and the criteria. It is called
// after each of these may have changed and again when the window becomes active, so it has to stay
// free of side effects on the data.
void TKMLekerdezesForm::set_func_by_security()
{
    // The rights belong to the kind. A kind for which no right is named counts as one that the
    // user may neither post nor view.
    const TKindRights kind = KindRights(m_kindType);
    const bool post = !kind.post.isEmpty() && HasRight(kind.post, false);
    const bool view = !kind.view.isEmpty() && HasRight(kind.view, false);
    const bool edit = HasRight(kEditRight, false);
    const bool browse = HasRight(kBrowseRight, false);
    // Asked of the dataset, not of the grid, so a closed result and an open one without records
    // both disable what works on a row.
    const bool hasRows = m_result->Active() && m_result->RecordCount() > 0;
    btnUjFelvitel->setEnabled(HasRight(QStringLiteral("konyvfunc_ins_svegyes"), false));
    btnAutKontir->setEnabled(HasRight(QStringLiteral("konyvfunc_autkont_futhat"), false));
    btnKontNyomtat->setEnabled(hasRows);
    btnBizNyomtat->setEnabled((post || view) && hasRows);
    btnBizMasol->setEnabled((post || view) && hasRows && KindFlag(m_kindFlags, 4));
    btnBizTorles->setEnabled(KindFlag(m_kindFlags, 10) && HasRight(QStringLiteral("konyvfunc_talca_biz_del"), false) &&
                             hasRows);
    btnKontir->setEnabled((post || view) && hasRows);
    btnLekerdezes->setEnabled((post || view) && hasRows);
    actKontirItem->setEnabled(btnKontir->isEnabled());
    actLekerdezesItem->setEnabled(btnLekerdezes->isEnabled());
    actUjFelvitelItem->setEnabled(btnUjFelvitel->isEnabled());
    btnKeresBiz->setEnabled(post || view);
    btnLista->setEnabled(hasRows);
    btnTablazat->setEnabled(hasRows);
    btnSap->setEnabled(hasRows);
    // Without criteria the list has a single line, the one that says everything is included. More
    // than one line therefore means that something has been chosen, and the query may run from
    // here.
    btnFrissites->setEnabled((edit || browse) && lbWhere->count() > 1);
    cbLive->setEnabled((edit || browse) && lbWhere->count() > 1);
    btnUjOszlop->setEnabled(edit || browse);
    btnOszlopTorles->setEnabled(edit || browse);
    btnOsszegzes->setEnabled((edit || browse) && m_kindType != 0);
    btnTorles->setEnabled(edit);
    btnMentes->setEnabled(edit);
    // ListReInit() reads this state to decide whether the load dialog is opened at once.
    lbDim->setEnabled(browse);
}

// --- the dimension list ------------------------------------------------------------

int TKMLekerdezesForm::PageSize() const
{
    // The rows a page of values can take beside the path. A viewport of 400 pixels with rows of 20
    // gives 20 rows; with a path of 3 the page has 17. At least 8 rows are assumed, which covers a
    // list not laid out yet, and the result is at least 1.
    const int rowHeight = qMax(1, lbDim->fontMetrics().height() + 2);
    const int visible = qMax(8, lbDim->viewport()->height() / rowHeight);
    return qMax(1, visible - m_pathCount);
}

// Adds the kinds and groups of one group to m_rows. The caller has to cut m_rows to the path
// beforehand, as the rows are appended. These rows are not paged, so the value level is emptied.
void TKMLekerdezesForm::loadKinds(int group, int indent)
{
    const QList<QVariantMap> kinds = rows(
        {QStringLiteral("select id, nvl(paramsname('LEK_TALCA_TIPUSOK', :plang_id, id), megjelenesi_nev) "
                        "megjelenesi_nev, dimenzio_fotipus, flags, fo_csoport from lek_talca_tipusok"),
         QStringLiteral("where fo_csoport = :pcsoport and enabled = 'Y' order by sorrend")},
        {{QStringLiteral("plang_id"), languageParam()}, {QStringLiteral("pcsoport"), group}});
    // The group of the level shown last. Other methods test it: 1 for posted documents, 4 for the
    // tray.
    m_kindGroup = group;
    for (const QVariantMap &k : kinds) {
        TDTreeNode n;
        n.levelKind = 0;
        n.indent = indent;
        n.expandable = true;
        // Zero marks a group that holds further kinds; another number marks a kind, whose opening
        // starts a definition.
        n.kindType = field(k, "DIMENZIO_FOTIPUS").toInt();
        n.nodeId = field(k, "ID").toInt();
        n.name = field(k, "MEGJELENESI_NEV");
        n.flags = field(k, "FLAGS").left(20);
        n.groupId = field(k, "FO_CSOPORT").toInt();
        m_rows << n;
    }
    m_values.clear();
    m_pageStart = 0;
}

// Adds the dimensions of a kind below it. A date dimension cannot be opened: it is chosen itself,
// with an interval asked from the user, while the others open to their values.
void TKMLekerdezesForm::loadDimensions(const TDTreeNode &kind)
{
    const QList<QVariantMap> dims =
        rows({QStringLiteral("select dimenzio_id, nvl(paramsname('dimenzio_leiro', :plang_id, dimenzio_id), "
                             "megnevezes) megnevezes, id_tipus from dimenzio_leiro"),
              QStringLiteral("where fo_tipus = :pfotipus and dim_status = 'E' order by sorrend, dimenzio_id")},
             {{QStringLiteral("plang_id"), languageParam()}, {QStringLiteral("pfotipus"), QString::number(kind.kindType)}});
    for (const QVariantMap &d : dims) {
        TDTreeNode n;
        n.levelKind = 1;
        n.indent = kind.indent + 1;
        n.isDate = field(d, "ID_TIPUS") == QLatin1String("D");
        n.expandable = !n.isDate;
        n.kindType = kind.kindType;
        n.dimensionId = field(d, "DIMENZIO_ID").toInt();
        // The names can carry "&" as a shortcut mark, which would show as a character in the list.
        n.name = field(d, "MEGNEVEZES").remove(u'&');
        m_rows << n;
    }
    m_values.clear();
    m_pageStart = 0;
}

// Reads the values below a dimension or below an opened code into m_values; showRows() puts one
// page of them into m_rows. The old level is dropped first, so when the dimension or its statement
// cannot be had the level is empty, not a leftover of another one.
void TKMLekerdezesForm::loadValues(const TDTreeNode &opened)
{
    m_values.clear();
    m_valueCount = 0;
    m_pageStart = 0;
    TDimenzioLeiroRec dim;
    TValueLevel level;
    TKMAppServer *app = TKMAppServer::Instance();
    // A dimension lists its first level; an opened code the codes below it.
    const QString code = opened.levelKind == 2 ? opened.code : QString();
    if (!app || !app->KMLoadDimension(opened.dimensionId, dim) || !ValueLevelSql(dim, code, level))
        return;
    // The statements differ from one dimension to the next, and a parameter is bound when the text
    // names it. The count and the level itself are checked separately, as they need not use the
    // same parameters.
    const auto paramsOf = [&level](const QString &text) {
        QList<QPair<QString, QVariant>> params;
        if (text.contains(QLatin1String(":ppattern")))
            params << qMakePair(QStringLiteral("ppattern"), QVariant(level.pattern));
        if (text.contains(QLatin1String(":pyear")))
            params << qMakePair(QStringLiteral("pyear"), QVariant(KMGlobals().workingYear));
        if (text.contains(QLatin1String(":plang_id")))
            params << qMakePair(QStringLiteral("plang_id"), QVariant(languageParam()));
        return params;
    };
    // The count sizes the scroll bar before the level is read.
    const QList<QVariantMap> count = rows({level.countSql}, paramsOf(level.countSql));
    m_valueCount = count.isEmpty() ? 0 : field(count.first(), "CNT").toInt();
    for (const QVariantMap &v : rows({level.sql}, paramsOf(level.sql))) {
        TDTreeNode n;
        n.levelKind = 2;
        n.indent = opened.indent + 1;
        n.kindType = opened.kindType;
        n.dimensionId = opened.dimensionId;
        n.value = field(v, "ID");
        n.code = field(v, "O1");
        n.name = field(v, "O2").trimmed();
        // A positive or negative S1 marks a code that has further codes below it, and such a node
        // can be opened or chosen as a branch.
        n.expandable = field(v, "S1").toInt() != 0;
        m_values << n;
    }
}

void TKMLekerdezesForm::showRows()
{
    // The page of the value level follows the path rows.
    if (!m_values.isEmpty()) {
        // The page is cut off and laid again from m_values, so what is to survive paging has to be
        // stored there and not just in m_rows.
        m_rows = m_rows.mid(0, m_pathCount);
        // The start is held so that the last page is full: with 100 values and a page of 17 it
        // goes up to 83.
        m_pageStart = qBound(0, m_pageStart, qMax(0, int(m_values.size()) - PageSize()));
        m_rows += m_values.mid(m_pageStart, PageSize());
        // setRange() and setValue() would otherwise report a change, and the handler would page
        // again from inside this method.
        const QSignalBlocker block(sbDim);
        sbDim->setEnabled(m_valueCount > PageSize());
        sbDim->setRange(0, qMax(0, int(m_values.size()) - PageSize()));
        sbDim->setPageStep(PageSize());
        sbDim->setValue(m_pageStart);
    } else {
        sbDim->setEnabled(false);
    }
    // Clearing the list loses the current row. It is put back by number, so a caller that wants
    // another row sets it after this call.
    const int keep = lbDim->currentRow();
    lbDim->clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const TDTreeNode &n = m_rows.at(i);
        const QString mark = n.expandable ? (n.opened ? QStringLiteral("- ") : QStringLiteral("+ ")) : QStringLiteral("  ");
        // Two blanks per level and then a mark of two characters. eventFilter() measures the same
        // text to find a click on the mark, so a change of this layout has to be made there as
        // well.
        QString text = QString(n.indent * 2, u' ') + mark;
        text += n.code.isEmpty() ? n.name : (n.code + u' ' + n.name).trimmed();
        auto *item = new QListWidgetItem(stateIcon(qBound(0, n.selState, 3)), text, lbDim);
        item->setToolTip(RowHint(i));
        styleRow(i);
    }
    if (keep >= 0 && keep < lbDim->count())
        lbDim->setCurrentRow(keep);
}

void TKMLekerdezesForm::styleRow(int row)
{
    QListWidgetItem *item = lbDim->item(row);
    if (!item || row >= m_rows.size())
        return;
    // The path rows sit on the button face; a row chosen in any way or on the path is bold.
    const bool path = row < m_pathCount;
    item->setBackground(path ? palette().button() : QBrush());
    QFont f = item->font();
    f.setBold(path || m_rows.at(row).selState != 0);
    item->setFont(f);
}

QString TKMLekerdezesForm::RowHint(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const TDTreeNode &n = m_rows.at(row);
    const int state = qBound(0, n.selState, 3);
    static const std::pair<int, const char *> states[] = {{9200258, "Kiválasztható"},
                                                          {9200259, "Kiválasztott"},
                                                          {9200260, "1 vagy több al ága kiválasztva"},
                                                          {9200261, "minden al ága kijelölve"}};
    // A kind, a group or a dimension of values is no criterion of its own: its box ticks
    // nothing, so it is not offered as one.
    const QString stateText = state == 0 && !selectableNode(n)
                                  ? GetLangText(9652106, QStringLiteral("Nem jelölhető ki"))
                                  : GetLangText(states[state].first, QString::fromUtf8(states[state].second));
    // The node's sort follows a state of its own and leads one that tells of its branch.
    QString sort;
    if (row < m_pathCount)
        sort = state < 2 ? GetLangText(9652101, QStringLiteral(", megnyitott csomópont"))
                         : GetLangText(9652100, QStringLiteral("Megnyitott csomópont,"));
    else if (n.expandable)
        sort = state < 2 ? GetLangText(9652103, QStringLiteral(", megnyitható csomópont"))
                         : GetLangText(9652102, QStringLiteral("Megnyitható csomópont,"));
    else
        sort = state < 2 ? u' ' + GetLangText(9652105, QStringLiteral("végpont"))
                         : GetLangText(9652104, QStringLiteral("Végpont"));
    // The order of the two parts depends on the state. A chosen node reads "Kiválasztott,
    // megnyitható csomópont"; one with choices below reads "Megnyitható csomópont, 1 vagy több al
    // ága kiválasztva". The texts above carry the commas that this order needs.
    return n.name + u'\n' + (state < 2 ? stateText + sort : sort + u' ' + stateText);
}

// Moves the page by a number of values, backwards when it is negative. The start is limited to the
// level, and if it does not change nothing is drawn, so callers may ask for more than there is;
// Home and End do.
void TKMLekerdezesForm::PageBy(int rows)
{
    if (m_values.isEmpty())
        return;
    const int before = m_pageStart;
    m_pageStart = qBound(0, m_pageStart + rows, qMax(0, int(m_values.size()) - PageSize()));
    if (m_pageStart == before)
        return;
    const int current = lbDim->currentRow();
    showRows();
    refreshSelectionStates();
    // The cursor keeps its place on the screen while the values move under it. If it stood on a
    // path row it goes to the first row of the page.
    lbDim->setCurrentRow(qBound(m_pathCount, current, lbDim->count() - 1));
}

void TKMLekerdezesForm::PageDown()
{
    const int last = lbDim->count() - 1;
    const int current = lbDim->currentRow();
    if (last < 0)
        return;
    // With the last value on the page there is nothing further to load, and the key goes to the
    // last row. A level that is not paged counts as such too.
    const bool lastRecordShown = m_values.isEmpty() || m_pageStart + PageSize() >= int(m_values.size());
    if (lastRecordShown) {
        lbDim->setCurrentRow(last);
        return;
    }
    // With a path of 3 and a page of 17 the last row is 19. From row 5 the step would lead to 22,
    // so the page moves by 19 - 3 = 16 and the value that was last is now first, which leaves one
    // value in common.
    if (current + PageSize() > last) {
        // The next page starts with the record the last row shows.
        PageBy(last - m_pathCount);
        lbDim->setCurrentRow(lbDim->count() - 1);
        return;
    }
    lbDim->setCurrentRow(current + PageSize());
}

void TKMLekerdezesForm::PageUp()
{
    const int current = lbDim->currentRow();
    if (lbDim->count() == 0)
        return;
    // The first row below the path, or the last row of all when the level under the path is empty.
    const int first = qMin(m_pathCount, lbDim->count() - 1);
    // The counterpart of PageDown(): the page moves back by its size less one, or by what is left
    // before it, so that the value shown first becomes the last one.
    if (current - PageSize() < first) {
        // The page that ends with the record the first page row shows.
        if (m_pageStart > 0)
            PageBy(-qMin(m_pageStart, PageSize() - 1));
        lbDim->setCurrentRow(first);
        return;
    }
    lbDim->setCurrentRow(current - PageSize());
}

// Moves the cursor to the first row that matches the text and shows in the label whether there was
// one. Case does not count, and leading blanks and "&" are dropped. An empty text resets the label
// and leaves the cursor alone.
void TKMLekerdezesForm::QuickSearch(const QString &text)
{
    QString wanted = text.toUpper();
    while (wanted.startsWith(u' ') || wanted.startsWith(u'&'))
        wanted.remove(0, 1);
    lblSearch->setStyleSheet(QString());
    lblSearch->setText(GetLangText(9750005, QStringLiteral("Keresés:")));
    if (wanted.isEmpty())
        return;
    // The rows on the screen come first, starting below the path. Code and name are joined without
    // a blank, and the name is tried by itself too, so either can be typed.
    for (int i = m_pathCount; i < m_rows.size(); ++i)
        if ((m_rows.at(i).code + m_rows.at(i).name).toUpper().startsWith(wanted) ||
            m_rows.at(i).name.toUpper().startsWith(wanted)) {
            lbDim->setCurrentRow(i);
            return;
        }
    // Beyond the page: the value level is moved so that the found value is on it.
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values.at(i).code.toUpper().startsWith(wanted)) {
            // The page starts at the value found, but showRows() may move that back when the value
            // is near the end. The row is therefore searched for by its value and not assumed to
            // be the first.
            m_pageStart = i;
            showRows();
            refreshSelectionStates();
            for (int r = m_pathCount; r < m_rows.size(); ++r)
                if (m_rows.at(r).value == m_values.at(i).value)
                    lbDim->setCurrentRow(r);
            return;
        }
    lblSearch->setStyleSheet(QStringLiteral("color: red"));
    lblSearch->setText(GetLangText(9750007, QStringLiteral("Nincs")));
}

// Used for text typed in the list. Setting the text of the box does not send textEdited, which
// comes from the user's own typing there, so the search is started here by hand.
void TKMLekerdezesForm::typeSearch(const QString &text)
{
    edSearch->setText(text);
    edSearch->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("color: green"));
    QuickSearch(text);
}

// Called often, on focus changes, clicks and arrow keys. With an empty box it stops before the
// search; with a text it clears it, and the empty search puts the label back to normal.
void TKMLekerdezesForm::clearSearch()
{
    edSearch->setStyleSheet(QString());
    if (edSearch->text().isEmpty())
        return;
    edSearch->clear();
    QuickSearch(QString());
}

// What lies below depends on the node: a group has kinds, a kind has dimensions, a dimension or a
// code has values. The rows of m_rows have to be cut to the path before this is called.
void TKMLekerdezesForm::loadLevelBelow(const TDTreeNode &node)
{
    m_values.clear();
    if (node.levelKind == 0 && node.kindType == 0)
        loadKinds(node.nodeId, node.indent + 1);
    else if (node.levelKind == 0)
        loadDimensions(node);
    else
        loadValues(node);
}

void TKMLekerdezesForm::keepTreeOnFailure(const std::function<void()> &change)
{
    // A server error while a level is read leaves the tree as the user saw it; the error
    // itself goes on to the application's message.
    const QList<TDTreeNode> rows = m_rows, values = m_values;
    const int pathCount = m_pathCount, valueCount = m_valueCount, pageStart = m_pageStart;
    try {
        change();
    } catch (...) {
        m_rows = rows;
        m_values = values;
        m_pathCount = pathCount;
        m_valueCount = valueCount;
        m_pageStart = pageStart;
        showRows();
        throw;
    }
}

// Opens the current row and makes it the last of the path. Opening a kind does more: it starts a
// new definition for it on the server, so a changed one may be saved first, and a refusal leaves
// tree and definition as they were. A row that is open already or cannot be opened is passed over.
void TKMLekerdezesForm::OpenCurrentNode()
{
    const int i = lbDim->currentRow();
    if (i < 0 || i >= m_rows.size() || !m_rows.at(i).expandable || m_rows.at(i).opened)
        return;
    // Copied, because the rows it comes from are replaced below.
    TDTreeNode node = m_rows.at(i);
    if (node.levelKind == 0 && node.kindType != 0) {
        if (!askSaveWhenModified(9001209, QStringLiteral("A lekérdezés megváltozott. Menti?")))
            return;
        m_kindType = node.kindType;
        m_kindFlags = node.flags.leftJustified(20, u' ');
        m_openedKindName = node.name;
        // The server gets its new definition before the criteria are read back, or the list would
        // show those of the former one.
        if (TKMAppServer *app = TKMAppServer::Instance())
            app->KMReportNew(m_kindType, screenId());
        m_userGroupIds.clear();
        m_reportId.clear();
        m_title.clear();
        m_systemKey.clear();
        m_modified = false;
        setCaption();
        clearResult();
        load_where_list();
        set_buttons_by_flags();
    }
    node.opened = true;
    keepTreeOnFailure([&] {
        // Siblings of the opened node leave the list. With a path of one group, opening a kind
        // gives a path of two rows, and the dimensions of the kind follow from row 2 on.
        m_rows = m_rows.mid(0, m_pathCount);
        m_rows << node;
        m_pathCount = int(m_rows.size());
        loadLevelBelow(node);
    });
    showRows();
    refreshSelectionStates();
    // An empty level has no row below the path; the cursor then stays on the node just opened.
    lbDim->setCurrentRow(qMin(m_pathCount, lbDim->count() - 1));
}

void TKMLekerdezesForm::ToggleCurrentNode()
{
    const int i = lbDim->currentRow();
    if (i < 0 || i >= m_rows.size() || !m_rows.at(i).expandable)
        return;
    if (m_rows.at(i).opened)
        CloseCurrentNode();
    else
        OpenCurrentNode();
}

QMenu *TKMLekerdezesForm::DimensionMenu(int row)
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    // The commands of the popup work on the current row, so the row clicked on has to be the
    // current one before the menu opens.
    lbDim->setCurrentRow(row);
    const TDTreeNode &n = m_rows.at(row);
    const bool selectable = selectableNode(n);
    for (QAction *a : {actKijeloles, actKijelolesMegsz, actDatumModositasa})
        a->setVisible(selectable);
    for (QAction *a : {actAgKijeloles, actAgKijelolesMegsz})
        a->setVisible(selectable && n.expandable);
    actAgNyitas->setVisible(n.expandable);
    // What each state lets one do.
    const int state = n.selState;
    // States 0 and 2 have something left to choose, 1 and 3 have something to take back.
    // ApplyCurrentSelection() tests the state again, so these settings serve the display.
    actKijeloles->setEnabled(state == 0 || state == 2);
    actKijelolesMegsz->setEnabled(state == 1 || state == 3);
    actAgKijeloles->setEnabled(state != 3);
    actAgKijelolesMegsz->setEnabled(state != 0);
    actDatumModositasa->setEnabled(n.isDate);
    actJelmagyarazat->setChecked(pnlDimLegend->isVisibleTo(this));
    return popmDimensions;
}

// Closes a node of the path together with what is open below it. From a row under the path it is
// the last path node: with a path of 3 and the cursor on row 7, row 2 is closed. With the cursor
// on a path row it is that row.
void TKMLekerdezesForm::CloseCurrentNode()
{
    int i = lbDim->currentRow();
    if (i < 0 || m_pathCount == 0)
        return;
    if (i >= m_pathCount)
        i = m_pathCount - 1;
    const TDTreeNode closing = m_rows.at(i);
    // Closing a kind gives up its definition, so the same question comes as on opening one, and
    // Cancel stops here before anything has changed.
    if (closing.levelKind == 0 && closing.kindType != 0) {
        if (!askSaveWhenModified(9001209, QStringLiteral("A lekérdezés megváltozott. Menti?")))
            return;
        if (TKMAppServer *app = TKMAppServer::Instance())
            app->KMReportClear(screenId());
        m_userGroupIds.clear();
        m_reportId.clear();
        m_title.clear();
        m_systemKey.clear();
        m_kindType = 0;
        m_kindFlags = BlankKindFlags();
        m_modified = false;
        setCaption();
        {
            // The boxes are unticked without signals. Their handlers would save widths and change
            // summaries of a definition that has just been cleared; the members they would set are
            // set below.
            const QSignalBlocker liveBlock(cbLive), summaryBlock(cbOsszegzoSor);
            cbLive->setChecked(false);
            cbOsszegzoSor->setChecked(false);
        }
        m_liveResults = false;
        clearResult();
        load_where_list();
        set_buttons_by_flags();
    }
    keepTreeOnFailure([&] {
        // The path is cut above the closed node, and the level that contains it is read anew from
        // its parent, or the top level when it had none.
        m_rows = m_rows.mid(0, i);
        m_pathCount = i;
        if (i == 0) {
            m_values.clear();
            loadKinds(0, 0);
        } else {
            loadLevelBelow(m_rows.at(i - 1));
        }
    });
    showRows();
    refreshSelectionStates();
    // The cursor goes back to the node that was closed. Kinds, dimensions and values use different
    // keys, so level, node id, dimension and value are compared together.
    for (int r = m_pathCount; r < m_rows.size(); ++r)
        if (m_rows.at(r).levelKind == closing.levelKind && m_rows.at(r).nodeId == closing.nodeId &&
            m_rows.at(r).dimensionId == closing.dimensionId && m_rows.at(r).value == closing.value)
            lbDim->setCurrentRow(r);
}

// Opens the tree down to the kind of a definition that has just been loaded. The groups above it
// are looked up from below and put in front one at a time: a kind 12 in group 3 at the top gives
// the chain 3, 12. A type without an enabled kind leaves the tree as it is.
void TKMLekerdezesForm::openKindByType(int kindType)
{
    // The chain of groups above the kind, top first (at most 20 steps).
    QList<int> chain;
    QList<QVariantMap> found =
        rows({QStringLiteral("select id, fo_csoport from lek_talca_tipusok where dimenzio_fotipus = :ptipus and "
                             "enabled = 'Y' order by sorrend")},
             {{QStringLiteral("ptipus"), kindType}});
    if (found.isEmpty())
        return;
    chain.prepend(field(found.first(), "ID").toInt());
    int parent = field(found.first(), "FO_CSOPORT").toInt();
    // The limit ends the walk if groups should refer to one another in a circle.
    for (int step = 0; parent != 0 && step < 20; ++step) {
        chain.prepend(parent);
        found = rows({QStringLiteral("select fo_csoport from lek_talca_tipusok where id = :pid")},
                     {{QStringLiteral("pid"), parent}});
        parent = found.isEmpty() ? 0 : field(found.first(), "FO_CSOPORT").toInt();
    }
    m_rows.clear();
    m_pathCount = 0;
    loadKinds(0, 0);
    for (int id : chain) {
        int at = -1;
        // The node is looked for among the rows just loaded below the path. If it is missing, for
        // instance because it is not enabled, the tree stays open as far as it got.
        for (int r = m_pathCount; r < m_rows.size(); ++r)
            if (m_rows.at(r).levelKind == 0 && m_rows.at(r).nodeId == id)
                at = r;
        if (at < 0)
            break;
        TDTreeNode node = m_rows.at(at);
        node.opened = true;
        m_rows = m_rows.mid(0, m_pathCount);
        m_rows << node;
        m_pathCount = int(m_rows.size());
        if (node.kindType == 0) {
            loadKinds(node.nodeId, node.indent + 1);
        } else {
            // The loaded definition stays: the kind is opened without starting a new one.
            m_kindFlags = node.flags.leftJustified(20, u' ');
            m_openedKindName = node.name;
            loadDimensions(node);
        }
    }
    showRows();
    refreshSelectionStates();
    // A date criterion of the loaded definition is asked for again.
    askDateCriteriaAgain();
    lbDim->setCurrentRow(qMin(m_pathCount, lbDim->count() - 1));
}

// The stored interval of a date dimension. A tree row gets no value of its own when a definition
// is loaded, but to take the criterion back the server has to be told which value it is.
QString TKMLekerdezesForm::storedDateValue(int dimensionId) const
{
    const QList<QVariantMap> found =
        rows({QStringLiteral("select rtrim(ertek) ertek from k_riport_where_temp where screen_id = :pscreen_id and "
                             "dimenzio_id = :pdim")},
             {{QStringLiteral("pscreen_id"), screenId()}, {QStringLiteral("pdim"), dimensionId}});
    return found.isEmpty() ? QString() : field(found.first(), "ERTEK");
}

bool TKMLekerdezesForm::askDateInterval(TDTreeNode &node)
{
    auto parse = [](const QString &text) { return QDate::fromString(text, QStringLiteral("yyyyMMdd")); };
    return askDateInterval(node, parse(m_periodFrom), parse(m_periodTo));
}

// Asks for an interval and writes it to the node in two forms: "value" in a fixed one, "code" as
// the session writes dates. False means that the user cancelled, and then neither the node nor the
// remembered period is touched.
bool TKMLekerdezesForm::askDateInterval(TDTreeNode &node, QDate from, QDate to)
{
    QString site;
    // The opening items are asked for whole years.
    if (!KMSelectPeriod(this, node.name, from, to, false, site, m_modeKey == QLatin1String("RKNV") ? 3 : 2))
        return false;
    m_periodFrom = from.isValid() ? qiro::ShortDateText(from) : QString();
    m_periodTo = to.isValid() ? qiro::ShortDateText(to) : QString();
    // "2024.01.01 - 2024.12.31", 23 characters, whatever the session's settings.
    // ChangeDateCriterion() and CriterionYear() take the stored text apart by these places, so the
    // form has to stay.
    node.value = from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd"));
    node.code = m_periodFrom + QStringLiteral(" - ") + m_periodTo;
    return true;
}

// Puts the cursor on the row where the work with a freshly opened kind begins, chosen by its
// letter and counted from the top of the list, path included. If that row is an unchosen date
// dimension it gets the current calendar year at once.
void TKMLekerdezesForm::startOnKindRow(QChar letter)
{
    int at = 0;
    if (letter == u'B' || letter == u'E' || letter == u'P')
        at = 5;
    else if (letter == u'L' || letter == u'Y')
        at = 4;
    else if (letter == u'S')
        at = 6;
    if (at >= lbDim->count())
        return;
    lbDim->setCurrentRow(at);
    TDTreeNode &n = m_rows[at];
    // A letter with another order of dimensions, or a criterion that is set already, gets the
    // cursor and nothing more.
    if (!n.isDate || n.selState != 0)
        return;
    const int year = qiro::ClockToday().year();
    const QDate from(year, 1, 1), to(year, 12, 31);
    m_periodFrom = qiro::ShortDateText(from);
    m_periodTo = qiro::ShortDateText(to);
    n.value = from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") + to.toString(QStringLiteral("yyyy.MM.dd"));
    n.code = m_periodFrom + QStringLiteral(" - ") + m_periodTo;
    // The last argument is false, so the interval just filled in is used without a dialog. This
    // preset does not count as the user's change, and leaving the kind brings no question about
    // saving because of it.
    ApplyCurrentSelection(1, false, false);
    m_modified = false;
}

// Applies one choice to the current row and tells the server. State 1 selects the node, 3 the
// whole branch, and 0 takes the selection back, for the branch when "branch" is set. Rows that are
// no criterion and changes that the present state does not allow are passed over without a
// message.
void TKMLekerdezesForm::ApplyCurrentSelection(int state, bool branch, bool askInterval)
{
    const int i = lbDim->currentRow();
    if (i < 0 || i >= m_rows.size())
        return;
    TDTreeNode &n = m_rows[i];
    if (!selectableNode(n))
        return;
    // Selecting needs a node that is not chosen or chosen in part. Taking back needs a chosen node
    // or a full branch, and for a branch a partly or fully chosen one. Branch commands need a node
    // that can be opened.
    const bool allowed = (state == 1 && (n.selState == 0 || n.selState == 2)) ||
                         (state == 0 && !branch && (n.selState == 1 || n.selState == 3)) ||
                         (state == 0 && branch && n.expandable && (n.selState == 2 || n.selState == 3)) ||
                         (state == 3 && n.expandable && n.selState != 3);
    if (!allowed)
        return;
    // The shown result no longer fits once the criteria change, so it goes, and live display with
    // it. The box is blocked because its handler would do the same a second time.
    if (m_liveResults) {
        const QSignalBlocker block(cbLive);
        cbLive->setChecked(false);
        m_liveResults = false;
        clearResult();
    }
    if (n.isDate) {
        if (state == 1 && askInterval && !askDateInterval(n))
            return;
        // After a load the row has no interval yet. Without this the server would be asked to take
        // back an empty value.
        if (state == 0 && n.value.isEmpty())
            n.value = storedDateValue(n.dimensionId);
    }
    // The two letters tell the server what to do. Selecting a single value sends "N", "N"; a
    // branch "I", "N"; taking back a value without codes below "N", "I"; taking back one that can
    // be opened "I", "I".
    const QString collector = state == 3 || (state == 0 && n.expandable) ? QStringLiteral("I") : QStringLiteral("N");
    const QString minus = state == 0 ? QStringLiteral("I") : QStringLiteral("N");
    if (TKMAppServer *app = TKMAppServer::Instance())
        app->KMReportWhereApply(n.value, n.dimensionId, collector, minus, n.code, n.name, screenId());
    // The interval shows in the criteria, not in the tree.
    if (n.isDate)
        n.code.clear();
    // The server decides what the criteria are now, so the list and the states are read back from
    // it. The states come before showRows(), which builds the page from m_values, where
    // refreshSelectionStates() has copied them.
    load_where_list();
    refreshSelectionStates();
    showRows();
    lbDim->setCurrentRow(i);
}

// Values and date dimensions are criteria by themselves. Groups, kinds and dimensions of values
// serve to open the next level.
bool TKMLekerdezesForm::selectableNode(const TDTreeNode &node)
{
    return node.levelKind == 2 || node.isDate;
}

bool TKMLekerdezesForm::tellWhenNotSelectable()
{
    const int i = lbDim->currentRow();
    if (i < 0 || i >= m_rows.size() || selectableNode(m_rows.at(i)))
        return false;
    AppMessageDlgByID(9652107, mtInformation, mbOK,
                      QStringLiteral("Csak a dimenziók értékei jelölhetők ki, például a bizonylatok."));
    return true;
}

// True means that the key or click has been dealt with, also when it brought the message that this
// row cannot be chosen. False, without a current row, lets the event go on to the list.
bool TKMLekerdezesForm::toggleCurrentSelection()
{
    const int i = lbDim->currentRow();
    if (i < 0 || i >= m_rows.size())
        return false;
    if (tellWhenNotSelectable())
        return true;
    const TDTreeNode &n = m_rows.at(i);
    const bool select = n.selState == 0 || n.selState == 2;
    if (select)
        m_modified = true;
    ApplyCurrentSelection(select ? 1 : 0);
    return true;
}

void TKMLekerdezesForm::askDateCriteriaAgain()
{
    // The path is skipped, since date dimensions cannot be opened and so are found below it.
    // ApplyCurrentSelection() builds the list again, which is why the row is set before each of
    // the two calls.
    for (int i = m_pathCount; i < m_rows.size(); ++i) {
        if (!m_rows.at(i).isDate || m_rows.at(i).selState == 0)
            continue;
        // The interval is asked again: it is unselected first, so a cancelled dialog
        // leaves the dimension without one.
        lbDim->setCurrentRow(i);
        ApplyCurrentSelection(0);
        lbDim->setCurrentRow(i);
        ApplyCurrentSelection(1);
    }
}

void TKMLekerdezesForm::ChangeDateCriterion()
{
    if (m_dateDimension == 0)
        return;
    // The hint holds the interval as "yyyy.mm.dd - yyyy.mm.dd" and the dimension's name.
    const QString hint = btnDatum->toolTip();
    // Reads ten characters from the given place: year at 0, month at 5, day at 8. In "2024.01.01 -
    // 2024.12.31" the first date is at 0 and the second at 13. A hint that is too short or not
    // numeric gives an invalid date.
    const auto date = [&hint](int at) {
        if (hint.size() < at + 10)
            return QDate();
        bool y = false, m = false, d = false;
        const QDate day(hint.mid(at, 4).toInt(&y), hint.mid(at + 5, 2).toInt(&m), hint.mid(at + 8, 2).toInt(&d));
        return y && m && d ? day : QDate();
    };
    TDTreeNode node;
    node.isDate = true;
    node.dimensionId = m_dateDimension;
    // The interval takes places 0 to 22, and the dimension's name follows it directly.
    node.name = hint.mid(23).trimmed();
    if (!askDateInterval(node, date(0), date(13)))
        return;
    if (TKMAppServer *app = TKMAppServer::Instance())
        app->KMReportWhereApply(node.value, node.dimensionId, QStringLiteral("N"), QStringLiteral("N"), node.code,
                                node.name, screenId());
    // load_where_list() rewrites the hint when another dimension is listed, which is not so here.
    // Without this line the next change would start from the old interval.
    btnDatum->setToolTip(node.value + node.name);
    refreshSelectionStates();
    if (m_liveResults)
        RunQuery();
    load_where_list();
}

// Asks the server for the state of each listed row but closed kinds and groups. One call goes out
// per row, and because m_rows holds one page of values the number of calls stays small for long
// levels.
void TKMLekerdezesForm::refreshSelectionStates()
{
    TKMAppServer *app = TKMAppServer::Instance();
    if (!app)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        TDTreeNode &n = m_rows[i];
        // A dimension or the open kind shows whether anything below it is chosen.
        if (n.levelKind == 0 && (n.kindType == 0 || !n.opened))
            continue;
        int state = 0;
        app->KMReportSelectionState(n.dimensionId, n.value, n.code, screenId(), n.expandable, state);
        n.selState = qBound(0, state, 3);
        // The state is copied to the stored level as well, so it is there when the page is laid
        // out again from m_values.
        for (TDTreeNode &v : m_values)
            if (v.value == n.value && v.code == n.code)
                v.selState = n.selState;
        if (QListWidgetItem *item = lbDim->item(i)) {
            item->setIcon(stateIcon(n.selState));
            item->setToolTip(RowHint(i));
            styleRow(i);
        }
    }
}

// Writes the criteria as readable lines from the server's table, headed by the kind's name, and
// adjusts the date button and the commands to them. The count of lines carries meaning:
// set_func_by_security() takes more than one as a sign that there are criteria.
void TKMLekerdezesForm::load_where_list()
{
    lbWhere->clear();
    // The descending sort puts "N" before "I", so within a dimension the included values come
    // first and the exceptions after them, which the building of the lines below counts on.
    const QList<QVariantMap> where = rows(
        {QStringLiteral("select w.dimenzio_id, rtrim(w.ertek) ertek, w.ertek_gyujto, w.ertek_minusz, "
                        "rtrim(w.kepernyonev1) kepernyonev1, rtrim(w.kepernyonev2) kepernyonev2,"),
         QStringLiteral("  nvl(paramsname('dimenzio_leiro', :plang_id, d.dimenzio_id), d.megnevezes) megnevezes, "
                        "d.tablanev from k_riport_where_temp w, dimenzio_leiro d"),
         QStringLiteral("where d.dimenzio_id = w.dimenzio_id and w.screen_id = :pscreen_id"),
         QStringLiteral("order by w.dimenzio_id, w.ertek_minusz desc, w.kepernyonev1")},
        {{QStringLiteral("plang_id"), languageParam()}, {QStringLiteral("pscreen_id"), screenId()}});
    // The date-mode button follows the listed date criterion; without one it is gone.
    const auto dateCriterion =
        std::find_if(where.begin(), where.end(), [](const QVariantMap &w) { return field(w, "TABLANEV") == QLatin1String("DATUM"); });
    if (dateCriterion == where.end()) {
        m_dateDimension = 0;
        btnDatum->setVisible(false);
    } else if (field(*dateCriterion, "DIMENZIO_ID").toInt() != m_dateDimension) {
        m_dateDimension = field(*dateCriterion, "DIMENZIO_ID").toInt();
        btnDatum->setToolTip(field(*dateCriterion, "ERTEK") + field(*dateCriterion, "KEPERNYONEV2"));
        btnDatum->setVisible(true);
    }
    if (where.isEmpty()) {
        lbWhere->addItem(GetLangText(9200247, QStringLiteral("Minden dimenzió, minden érték")));
        fitWhereList();
        set_func_by_security();
        return;
    }
    lbWhere->addItem(m_openedKindName);
    QString previous;
    for (const QVariantMap &w : where) {
        const QString dim = field(w, "DIMENZIO_ID");
        const bool except = field(w, "ERTEK_MINUSZ") == QLatin1String("I");
        // The first value of a dimension gets a bold heading above it. A further included value
        // adds "vagy" to the line before it, so two values read "A vagy" and "B", while an
        // exception starts with "kivéve" and leaves the line before it unchanged.
        if (dim != previous) {
            auto *heading = new QListWidgetItem(field(w, "MEGNEVEZES") + QStringLiteral(" ="), lbWhere);
            QFont f = heading->font();
            f.setBold(true);
            heading->setFont(f);
        } else if (!except) {
            QListWidgetItem *last = lbWhere->item(lbWhere->count() - 1);
            last->setText(last->text() + u' ' + GetLangText(9200249, QStringLiteral("vagy")));
        }
        QString line(5, u' ');
        if (except)
            line += GetLangText(9200248, QStringLiteral("kivéve")) + u' ';
        line += field(w, "KEPERNYONEV1");
        line += field(w, "ERTEK_GYUJTO") == QLatin1String("I") ? QStringLiteral(" * ") : QStringLiteral("   ");
        line += field(w, "KEPERNYONEV2");
        lbWhere->addItem(line);
        previous = dim;
    }
    fitWhereList();
    set_func_by_security();
}

void TKMLekerdezesForm::fitWhereList()
{
    // The list is as high as its lines need, up to 150 pixels: four lines of 16 give 4 * 16 + 5 =
    // 69. Without lines the height of the font stands in for that of a row.
    const int line = lbWhere->count() > 0 ? qMax(lbWhere->sizeHintForRow(0), 1) : lbWhere->fontMetrics().height() + 2;
    lbWhere->setFixedHeight(qMin(150, lbWhere->count() * line + 5));
}

// --- result ---------------------------------------------------------------------------

void TKMLekerdezesForm::SaveWidths()
{
    // Writes the grid's state into the definition on the server. RunQuery() deletes and creates
    // the columns and takes the widths from the definition, so widths that the user has dragged
    // are lost unless this runs before.
    TKMAppServer *app = TKMAppServer::Instance();
    if (!app || tv->ColumnCount() == 0)
        return;
    // A column the user hid is dropped from the definition; the others keep their widths.
    // From the last one back, so that the ids read before stand for the columns still there.
    const QList<int> ids = columnIds();
    for (int i = tv->ColumnCount() - 1; i >= 0; --i) {
        TZcxGridDBColumn *c = tv->GetColumn(i);
        // The column leaves the grid after the server has agreed to delete it. If it refuses, both
        // keep it and the positions of the two still match.
        if (!c->Visible() && !IsTechnicalColumn(c->FieldName()) &&
            c->FieldName().compare(u"ID", Qt::CaseInsensitive) != 0 &&
            app->KMReportColumnDelete(ids.value(i), screenId()))
            tv->DeleteColumn(c);
    }
    // The technical columns are no columns of the definition: they have no width to keep.
    const QList<int> kept = columnIds();
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        const QString name = tv->GetColumn(i)->FieldName();
        if (!IsTechnicalColumn(name) && name.compare(u"ID", Qt::CaseInsensitive) != 0)
            app->KMReportColumnWidth(kept.value(i), tv->GetColumn(i)->Width(), 0, 0, screenId());
    }
}

// With live display off, ticking the box is enough: its handler runs the query. With it on, the
// box would send no signal, so the query is started directly.
void TKMLekerdezesForm::Refresh()
{
    SaveWidths();
    if (m_liveResults)
        RunQuery();
    else
        cbLive->setChecked(true);
}

QString TKMLekerdezesForm::CriteriaText() const
{
    QStringList lines;
    for (int i = 0; i < lbWhere->count(); ++i)
        lines << lbWhere->item(i)->text();
    return lines.join(u'\n');
}

// Closes the result and empties the grid; the definition on the server is not touched. Pointers to
// grid columns taken earlier are invalid after this, which matters to methods that call
// RunQuery().
void TKMLekerdezesForm::clearResult()
{
    m_result->Close();
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    lblResult->setText(QStringLiteral("  ") + GetLangText(9200251, QStringLiteral("&Eredmények")));
    fitResultHeader();
}

// The columns of the definition in their order, so that place i here is column i of the grid.
// "need" is "F" for a summary shown with its rows, "O" for summary rows only and "N" for none;
// "type" tells how it is formed, such as "D" or "M" for dates.
QList<TKMLekerdezesForm::TDefinitionColumn> TKMLekerdezesForm::definitionColumns() const
{
    QList<TDefinitionColumn> out;
    for (const QVariantMap &c : rows(
             {QStringLiteral("select nvl(paramsname('dimenzio_leiro', :plang_id, d.dimenzio_id), d.megnevezes) "
                             "megnevezes, d.id_tipus, s.sum_wanted, s.sum_kind, s.scr_width from k_riport_select_temp s, "
                             "dimenzio_leiro d where d.dimenzio_id = s.dimenzio_id and s.screen_id = :pscreen_id "
                             "order by s.oszlop_index")},
             {{QStringLiteral("plang_id"), languageParam()}, {QStringLiteral("pscreen_id"), screenId()}})) {
        TDefinitionColumn d;
        d.caption = field(c, "MEGNEVEZES").remove(u'&');
        d.isDate = field(c, "ID_TIPUS") == QLatin1String("D");
        d.need = field(c, "SUM_WANTED").trimmed();
        d.type = field(c, "SUM_KIND").trimmed();
        d.width = field(c, "SCR_WIDTH").toInt();
        out << d;
    }
    return out;
}

QList<int> TKMLekerdezesForm::columnIds() const
{
    // The column procedures name a column by its id (its dimension); only the move names
    // positions.
    QList<int> ids;
    for (const QVariantMap &c : rows({QStringLiteral("select dimenzio_id from k_riport_select_temp where screen_id = "
                                                     ":pscreen_id order by oszlop_index")},
                                     {{QStringLiteral("pscreen_id"), screenId()}}))
        ids << field(c, "DIMENZIO_ID").toInt();
    return ids;
}

// Turns an index counted from 0 into the server's own position. If the screen's smallest position
// is 1, index 2 is position 3. KMReportColumnMove() is given such positions, while the other
// column procedures get ids.
int TKMLekerdezesForm::columnPosition(int index) const
{
    // The server names a screen's columns by their own positions, which need not start at 0.
    const QList<QVariantMap> first =
        rows({QStringLiteral("select nvl(min(oszlop_index), 0) m from k_riport_select_temp where screen_id = "
                             ":pscreen_id")},
             {{QStringLiteral("pscreen_id"), screenId()}});
    return (first.isEmpty() ? 0 : field(first.first(), "M").toInt()) + index;
}

QMenu *TKMLekerdezesForm::HeaderMenu(int logical)
{
    // The column clicked on becomes the selected one, in the focused row.
    if (logical >= 0 && logical < tv->model()->columnCount()) {
        // The grid may have no current row yet; row 0 is used then, as a current index needs a row
        // to carry the column.
        const int row = qMax(0, tv->currentIndex().row());
        tv->setCurrentIndex(tv->model()->index(row, logical));
    }
    const bool edit = HasRight(kEditRight, false) || HasRight(kBrowseRight, false);
    actHozzaadas->setEnabled(edit && btnUjOszlop->isEnabled());
    actTorles->setEnabled(edit && btnOszlopTorles->isEnabled());
    // The summaries act on an open kind's column only.
    actOsszegzesMenu->setVisible(m_kindType != 0);
    actOsszegzesMenu->setEnabled(btnOsszegzes->isEnabled());
    updateSummaryMenu();
    const int selected = SelectedColumn();
    const TZcxGridDBColumn *column = selected >= 0 ? tv->GetColumn(selected) : nullptr;
    actColumnName->setText(column ? column->Caption()
                                  : GetLangText(9002390, QStringLiteral("Nincs kiválasztott oszlop")));
    // Summary rows only are a matter of a summarised column: for none it is off.
    const TDefinitionColumn shown = selected >= 0 ? definitionColumns().value(selected) : TDefinitionColumn();
    const bool summarised = shown.need == QLatin1String("F") || shown.need == QLatin1String("O");
    actCsakOsszegzo->setChecked(summarised && cbOsszegzoSor->isChecked());
    actCsakOsszegzo->setEnabled(summarised && cbOsszegzoSor->isEnabled());
    // The grid's own menu for this column, while no summary arranges the rows.
    delete m_gridMenu.data();
    // The submenu's entry belongs to the menu just deleted and goes with it, so the pointer must
    // not be kept.
    actGridMenu = nullptr;
    if (m_gridMenus && logical >= 0) {
        m_gridMenu = tv->CreateHeaderMenu(logical, headerPopup);
        m_gridMenu->setTitle(GetLangText(9652002, QStringLiteral("Táblázat menü")));
        actGridMenu = headerPopup->addMenu(m_gridMenu);
    }
    return headerPopup;
}

QMenu *TKMLekerdezesForm::GroupBoxMenu(const QPoint &at)
{
    const TZcxGridDBColumn *column = tv->GroupByBoxColumnAt(at);
    return column ? HeaderMenu(column->Index()) : nullptr;
}

// The current index counts the visible columns, while the definition and GetColumn() count them
// all. If column 0 is hidden, the first one on the screen gives 1. The result is -1 when no column
// is current.
int TKMLekerdezesForm::SelectedColumn() const
{
    const int visibleIndex = tv->currentIndex().column();
    TZcxGridDBColumn *column = visibleIndex >= 0 ? tv->VisibleColumns(visibleIndex) : nullptr;
    return column ? column->Index() : -1;
}

// Sets or removes the summary of one column on the server and runs the query again if a result is
// shown. Need "F" or "O" asks for a summary, "N" removes it; type is the period of a date, "F" for
// a plain one. Nothing changes when the index is negative or the server refuses.
void TKMLekerdezesForm::SetColumnSummary(int index, const QString &need, const QString &type)
{
    TKMAppServer *app = TKMAppServer::Instance();
    // A summary goes out as summary rows only while those are asked for.
    const bool summarised = need == QLatin1String("F") || need == QLatin1String("O");
    const QString sent = summarised ? (cbOsszegzoSor->isChecked() ? QStringLiteral("O") : QStringLiteral("F")) : need;
    // Read before the change, so that the column itself is not yet counted among the summarised
    // ones when its new place is worked out.
    const QList<TDefinitionColumn> before = definitionColumns();
    const int first = columnPosition(0);
    if (!app || index < 0 || !app->KMReportColumnSummary(columnIds().value(index), sent, type, screenId()))
        return;
    m_modified = true;
    // A column newly summarised takes the place after those summarised before it, so that
    // the summarised columns lead in the order they were summarised (the rows group so).
    const auto isSummarised = [](const TDefinitionColumn &c) {
        return c.need == QLatin1String("F") || c.need == QLatin1String("O");
    };
    if (summarised && index < before.size() && !isSummarised(before.at(index))) {
        // With A summarised and B and C not, summarising C finds one summarised column and moves
        // it from index 2 to 1, which gives A, C, B. A column that was summarised before keeps its
        // place.
        const int place = int(std::count_if(before.begin(), before.end(), isSummarised));
        if (place != index)
            app->KMReportColumnMove(first + index, first + place, screenId());
    }
    syncSummarySwitches(definitionColumns());
    if (m_liveResults || m_result->Active())
        RunQuery();
}

// The bold name at the top of the header popup switches the summary on and off. A date column
// starts with a summary by day, another one with a plain summary.
void TKMLekerdezesForm::toggleSelectedColumnSummary()
{
    const int index = SelectedColumn();
    const QList<TDefinitionColumn> columns = definitionColumns();
    if (index < 0 || index >= columns.size() || m_kindType == 0) {
        AppMessageDlgByID(9002391, mtInformation, mbOK, QStringLiteral("Először válasszon ki egy oszlopot!"));
        return;
    }
    const TDefinitionColumn &column = columns.at(index);
    const bool summarised = column.need == QLatin1String("F") || column.need == QLatin1String("O");
    if (summarised)
        SetColumnSummary(index, QStringLiteral("N"), QStringLiteral(" "));
    else
        SetColumnSummary(index, QStringLiteral("F"), column.isDate ? QStringLiteral("D") : QStringLiteral("F"));
}

void TKMLekerdezesForm::updateSummaryMenu()
{
    const int index = SelectedColumn();
    const QList<TDefinitionColumn> columns = definitionColumns();
    const bool known = index >= 0 && index < columns.size() && m_kindType != 0;
    const TDefinitionColumn column = known ? columns.at(index) : TDefinitionColumn();
    const bool summarised = column.need == QLatin1String("F") || column.need == QLatin1String("O");
    // The commands depend on the summary the column has now, given by its type letter or a blank
    // for none, and on whether it holds dates.
    const TSummaryCommands c =
        SummaryCommands(summarised && !column.type.isEmpty() ? column.type.at(0) : QChar(u' '), column.isDate);
    actOsszegzes->setVisible(c.showPlain);
    actOsszegzes->setEnabled(known && c.plain);
    for (const auto &[action, enabled] :
         {std::pair{actEvente, c.yearly}, std::pair{actHavonta, c.monthly}, std::pair{actNaponta, c.daily}}) {
        action->setVisible(c.showDates);
        action->setEnabled(known && enabled);
    }
    actMegszuntetes->setEnabled(known && c.remove && summarised);
}

// Changes the summarised columns between "O", summary rows only, and "F", summaries with their
// rows. Columns without a summary are left alone, so with none of them summarised the definition's
// columns stay as they were.
void TKMLekerdezesForm::SetSummaryRowsOnly(bool on)
{
    // The switch is also moved to match a definition that was read; that must not write to the
    // definition.
    if (m_syncingSwitches)
        return;
    TKMAppServer *app = TKMAppServer::Instance();
    const QList<TDefinitionColumn> columns = definitionColumns();
    const QList<int> ids = columnIds();
    for (int i = 0; app && i < columns.size(); ++i) {
        const QString &need = columns.at(i).need;
        // Unticked, a summarised column keeps its summary, shown with the rows again.
        if (need == QLatin1String("F") || need == QLatin1String("O"))
            app->KMReportColumnSummaryKind(ids.value(i), on ? QStringLiteral("O") : QStringLiteral("F"),
                                           screenId());
    }
    // Leaving out zero amounts belongs to summary rows only. The box is unticked with its signal
    // on, so that its handler tells the server too.
    if (!on && cbNemNullas->isChecked())
        cbNemNullas->setChecked(false);
    cbNemNullas->setVisible(on);
    tv->OptionsView.SetGroupByBox(!on);
    m_modified = true;
    // The shown result no longer fits the definition.
    if (cbLive->isChecked())
        cbLive->setChecked(false);
    else
        clearResult();
}

// Takes over the grouping that the user made in the box and moves the grouped columns to the front
// of the definition. The ids are remembered instead of positions, so RunQuery() can group again
// after the columns have moved.
void TKMLekerdezesForm::userGroupingChanged()
{
    const QList<int> ids = columnIds();
    m_userGroupIds.clear();
    for (const TZcxGridDBColumn *c : tv->GroupedColumns())
        if (c->Index() < ids.size())
            m_userGroupIds << ids.at(c->Index());
    // The grouped columns lead in their groups' order, in the definition too.
    TKMAppServer *app = TKMAppServer::Instance();
    QList<int> order = ids;
    const int first = columnPosition(0);
    bool moved = false;
    // "order" follows the moves made on the server, so later positions stay right. With ids 10,
    // 20, 30 grouped by 30 and then 10, the first step moves index 2 to 0 and gives 30, 10, 20;
    // the second finds 10 at 1 already.
    for (int g = 0; app && g < m_userGroupIds.size(); ++g) {
        const int at = int(order.indexOf(m_userGroupIds.at(g)));
        if (at >= 0 && at != g && app->KMReportColumnMove(first + at, first + g, screenId())) {
            order.move(at, g);
            moved = true;
        }
    }
    if (!moved) {
        markGroupedColumns();
        return;
    }
    m_modified = true;
    // The grid binds its columns by position: it takes the definition's new order.
    RunQuery();
}

// For a grouping that needed no move and so no new run: the bold type is set on the columns as
// they stand. RunQuery() does the same for a fresh result.
void TKMLekerdezesForm::markGroupedColumns()
{
    const QList<TDefinitionColumn> definition = definitionColumns();
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        TZcxGridDBColumn *c = tv->GetColumn(i);
        const QString need = i < definition.size() ? definition.at(i).need : QString();
        c->ContentBold = c->GroupIndex() >= 0 || need == QLatin1String("F") || need == QLatin1String("O");
    }
    tv->viewport()->update();
    fitResultHeader();
}

void TKMLekerdezesForm::fitResultHeader()
{
    lblResult->setFixedHeight(tv->GroupedColumns().isEmpty() ? 17 : 37);
}

// Makes the switches show what the definition says: one column with "O" means summary rows only.
// It also sets m_gridMenus, true while no column is summarised, which allows grouping by the user
// and the grid's own menu. It has to run after each load, clearing or change of a summary.
void TKMLekerdezesForm::syncSummarySwitches(const QList<TDefinitionColumn> &columns)
{
    const bool summaryRows = std::any_of(columns.begin(), columns.end(),
                                         [](const TDefinitionColumn &c) { return c.need == QLatin1String("O"); });
    m_gridMenus = std::none_of(columns.begin(), columns.end(), [](const TDefinitionColumn &c) {
        return c.need == QLatin1String("F") || c.need == QLatin1String("O");
    });
    m_syncingSwitches = true;
    {
        // Ticking the box would otherwise call SetSummaryRowsOnly(), which takes the result off
        // the grid.
        const QSignalBlocker block(cbOsszegzoSor);
        cbOsszegzoSor->setChecked(summaryRows);
    }
    if (!summaryRows) {
        // The server keeps the switch of its own: a definition without summary rows clears it.
        if (cbNemNullas->isChecked())
            cbNemNullas->setChecked(false);
    } else {
        // A loaded definition brings its switch along on the screen.
        const QList<QVariantMap> screen =
            rows({QStringLiteral("select nvl(nonzero_only, ' ') nonzero_only from rip_screen where screen_id = "
                                 ":pscreen_id")},
                 {{QStringLiteral("pscreen_id"), screenId()}});
        const QSignalBlocker block(cbNemNullas);
        cbNemNullas->setChecked(!screen.isEmpty() && field(screen.first(), "NONZERO_ONLY") == QLatin1String("y"));
    }
    cbNemNullas->setVisible(summaryRows);
    // The user groups in the box only while no summary arranges the rows; summary rows
    // only have no box.
    tv->OptionsView.SetGroupByBox(!summaryRows);
    tv->OptionsCustomize.ColumnGrouping = m_gridMenus;
    m_syncingSwitches = false;
}

// Runs the definition as it stands on the server, either into the grid or as an export. The stages
// are the checks, the statement with the kind's fixed filters, the opening, and the setting up of
// captions, widths, groups, sums and colours. It is called after a change of the columns too,
// because the grid binds them by position.
void TKMLekerdezesForm::RunQuery()
{
    QString exportName;
    const bool exporting = cbExport->isChecked();
    if (exporting) {
        const QString typed = edExportFile->text().trimmed();
        if (typed.isEmpty()) {
            AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                                  {GetLangText(9750030, QStringLiteral("Fájl neve"))}),
                          mtError, mbOK);
            edExportFile->setFocus();
            return;
        }
        // Only a file name, in the user reports' folder of the server.
        exportName = ValidImportFileName(typed);
        if (exportName.isEmpty()) {
            edExportFile->setFocus();
            return;
        }
    }
    // A grid of a single column has nothing left to run for (the hidden technical columns
    // are no columns of the definition).
    if (tv->VisibleColumnCount() == 1)
        return;
    // The captions, widths and summaries for the new columns are taken from here, since
    // clearResult() below deletes the old ones.
    const QList<TDefinitionColumn> definition = definitionColumns();
    TKMAppServer *app = TKMAppServer::Instance();
    QString select, from, where, order;
    clearResult();
    // The server builds the four parts from the criteria and columns of the screen. When it gives
    // none the grid stays empty, and the commands are set again to fit that.
    if (!app || !app->KMReportResultSelect(screenId(), select, from, where, order)) {
        set_func_by_security();
        return;
    }
    // The kind's fixed filters: posted, uncorrected items (not for summary rows that keep
    // only their non-zero amounts), or opening items.
    TResultTexts texts{select, from, where};
    // The filters are put into the copies held by "texts", so they are in the statement for the
    // grid and in the one for the export alike.
    if (KindFlag(m_kindFlags, 8) && !cbNemNullas->isChecked())
        InsertPostedFilter(texts, KindLetter(m_kindFlags));
    if (KindFlag(m_kindFlags, 9))
        InsertOpeningFilter(texts);
    // The server's conditions stand in the from text already; its where text only repeats them.
    const QString statement = (texts.select + texts.from).trimmed();
    // A site may leave the sorting to the grid, which spares the database; an export is
    // always sorted.
    const bool sorted =
        exporting ||
        !KMGetSysParamFlag(QStringLiteral("disable_db_orderby_for_universal_accounting_queries"));
    const QString orderLine = sorted ? order.trimmed() : QString();
    if (exporting) {
        runExport(statement + u'\n' + orderLine, exportName, definition);
        set_func_by_security();
        return;
    }
    m_result->SetSql({statement, orderLine});
    // An error report of what follows carries the statement the user ran.
    setReportedStatement(statement);
    // The wait cursor is put back on both ways out. An error of the server goes on to the caller's
    // guard, with the grid left empty.
    const int cursor = KMSetWaitCursor();
    try {
        m_result->Open();
    } catch (...) {
        KMRestoreCursor(cursor);
        throw;
    }
    KMRestoreCursor(cursor);
    tv->CreateAllColumns();
    // Comes before the line that reads cbOsszegzoSor: the box has to show this definition's state
    // for the grouping to be right.
    syncSummarySwitches(definition);
    // A summarised column groups the rows, in the order of the definition; summary rows
    // only come from the server already summed.
    const bool summaryRows = cbOsszegzoSor->isChecked();
    int group = 0;
    // Grid column i belongs to entry i of the definition. Columns past its end are the server's
    // additions, which get no caption or width here and are hidden below as technical or as "ID".
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        TZcxGridDBColumn *c = tv->GetColumn(i);
        if (i < definition.size()) {
            c->SetCaption(definition.at(i).caption);
            // The width the definition keeps for the column; 80 where it keeps none.
            c->SetWidth(definition.at(i).width > 0 ? definition.at(i).width : 80);
            const QString &need = definition.at(i).need;
            const bool grouped = !summaryRows && (need == QLatin1String("F") || need == QLatin1String("O"));
            // The groups are numbered from 0 in the order of the columns; -1 means no group. With
            // two summarised columns at the front they become groups 0 and 1.
            c->SetGroupIndex(grouped ? group++ : -1);
            c->ContentBold = need == QLatin1String("F") || need == QLatin1String("O");
        }
        // The definitions of the key "RFNA" show the rows' document id.
        const bool shownId = m_modeKey == QLatin1String("RFNA") &&
                             c->FieldName().compare(u"KAKUK_ID_OSZLOP", Qt::CaseInsensitive) == 0;
        c->SetVisible(shownId ||
                      (!IsTechnicalColumn(c->FieldName()) && c->FieldName().compare(u"ID", Qt::CaseInsensitive) != 0));
    }
    // The user's own grouping of this definition, while no summary groups the rows.
    if (group > 0) {
        // A summary decides the grouping now, and the one made by hand is dropped, so that it does
        // not come back when the summary is removed.
        m_userGroupIds.clear();
    } else if (!summaryRows && !m_userGroupIds.isEmpty()) {
        const QList<int> ids = columnIds();
        // The ids are turned into the present positions, as the columns may have moved since the
        // user grouped them. A column that has been deleted is not found and is passed over.
        for (const int id : std::as_const(m_userGroupIds)) {
            const int at = int(ids.indexOf(id));
            if (at >= 0 && at < tv->ColumnCount()) {
                tv->GetColumn(at)->SetGroupIndex(group++);
                tv->GetColumn(at)->ContentBold = true;
            }
        }
    }
    // Dates summarised by day or month hold ISO text. The distinct values are paired with their
    // display form, for example "2026-12" with the session's way of writing December 2026, so the
    // cells show that while sorting and grouping go by the ISO text.
    for (int i = 0; i < tv->ColumnCount() && i < definition.size(); ++i) {
        const TDefinitionColumn &d = definition.at(i);
        const bool summarised = d.need == QLatin1String("F") || d.need == QLatin1String("O");
        const bool month = d.type == QLatin1String("M");
        if (!d.isDate || !summarised || (!month && d.type != QLatin1String("D")))
            continue;
        TZcxGridDBColumn *c = tv->GetColumn(i);
        QStringList values = RepColumnTexts(m_result.get(), c->FieldName().toUtf8().constData());
        values.removeDuplicates();
        TGridLookupItems shown;
        for (const QString &value : values)
            shown.append({value, summarisedDateText(value, month)});
        SetColumnLookupItems(c, shown);
    }
    // The group indexes set above take effect here, so this comes after the last of them.
    tv->ApplyArrangement();
    fitResultHeader();
    KMSetNumericColumnFormats(tv);
    if (m_modeKey != QLatin1String("RFNA")) {
        KMSetFloatFooterSums(tv);
        tv->SetFooterVisible(true);
        tv->SetGroupFootersVisible(group > 0);
    }
    lblResult->setText(QStringLiteral("  ") + (m_result->RecordCount() == 0
                                                   ? GetLangText(9200255, QStringLiteral("&Eredmények - Nincs a "
                                                                                         "szűrőfeltételeknek megfelelő "
                                                                                         "rekord"))
                                                   : GetLangText(9200251, QStringLiteral("&Eredmények"))));
    // Row colours while the result marks posted rows: collector rows win.
    m_rowColours = m_result->FindField(QStringLiteral("REPLACE_ID")) != nullptr;
    // One entry per record, in the order of the result. The drawing of rows reads it by record
    // position, and removeShownRows() takes entries out along with the records.
    m_rowKinds.clear();
    if (m_rowColours) {
        const QStringList collectors = RepColumnTexts(m_result.get(), "GRSORX");
        const QStringList replaced = RepColumnTexts(m_result.get(), "REPLACE_ID");
        m_rowKinds.reserve(collectors.size());
        for (qsizetype i = 0; i < collectors.size(); ++i) {
            // A missing or empty GRSORX counts as a collector row too.
            if (collectors.at(i).trimmed() != QLatin1String("0"))
                m_rowKinds << 2;
            else
                m_rowKinds << (replaced.at(i).trimmed().isEmpty() ? 0 : 1);
        }
    }
    // The legend explains the colours while its switch is on and the result has them.
    pnlLegend->setVisible(m_rowColours && actSzinMagyarazat->isChecked());
    if (m_result->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
    // Whether there are rows is known now, and many commands depend on it.
    set_func_by_security();
}

// Hands the statement to the server to be written into a file and then shows the job. The grid
// plays no part in it: RunQuery() has emptied it already and returns after this call.
void TKMLekerdezesForm::runExport(const QString &statement, const QString &fileName,
                                  const QList<TDefinitionColumn> &columns)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : kmSession();
    if (!session)
        return;
    // The captions in column order, each followed by a tab, so three columns give "A", "B" and "C"
    // with a tab after the last one too.
    QString header;
    for (const TDefinitionColumn &c : columns)
        header += c.caption + u'\t';
    QVariant request;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("sql_text"), statement);
    JsonPut(request, QStringLiteral("file_name"), QStringLiteral("user_report/accounting/") + fileName);
    JsonPut(request, QStringLiteral("booking"), QStringLiteral("y"));
    JsonPut(request, QStringLiteral("description"), windowTitle());
    JsonPut(request, QStringLiteral("header"), header);
    const QVariant reply = session->Call(QStringLiteral("expimp.user_report"), {request});
    // The reply can be a list of texts or a single value; the job id is the first text or the
    // value itself. Without an id the job view is not opened.
    const QStringList items = qiro::documentTexts(reply);
    const QString jobId = items.isEmpty() ? reply.toString().trimmed() : items.first().trimmed();
    if (!jobId.isEmpty())
        TPartsServices::ShowServerJobsView(this, jobId, false);
}

// Offers the columns of the open kind that the definition lacks and adds the chosen one at its
// end. Without an open kind there is nothing to offer, as the columns are the kind's dimensions.
void TKMLekerdezesForm::AddColumn()
{
    if (m_kindType == 0) {
        AppMessageDlgByID(9750001, mtWarning, mbOK, QStringLiteral("Előbb nyisson meg egy bizonylatfajtát!"));
        return;
    }
    // The kind's columns that the definition does not have yet.
    const QList<QVariantMap> dims = rows(
        {QStringLiteral("select dimenzio_id, nvl(paramsname('dimenzio_leiro', :plang_id, dimenzio_id), megnevezes) "
                        "megnevezes from dimenzio_leiro where fo_tipus = :pfotipus and dim_status = 'E'"),
         QStringLiteral("and dimenzio_id not in (select s.dimenzio_id from k_riport_select_temp s where s.screen_id = "
                        ":pscreen_id) order by megnevezes")},
        {{QStringLiteral("plang_id"), languageParam()},
         {QStringLiteral("pfotipus"), QString::number(m_kindType)},
         {QStringLiteral("pscreen_id"), screenId()}});
    if (dims.isEmpty()) {
        AppMessageDlgByID(9001177, mtInformation, mbOK, QStringLiteral("Nincs több választható oszlop!"));
        return;
    }
    QDialog d(this, Qt::Tool);
    d.setObjectName(QStringLiteral("KMColumnSelectForm"));
    d.setWindowTitle(GetLangText(9000280, QStringLiteral("Választható oszlopok")));
    auto *layout = new QVBoxLayout(&d);
    auto *list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("lbColumns"));
    for (const QVariantMap &c : dims) {
        auto *item = new QListWidgetItem(field(c, "MEGNEVEZES").remove(u'&'), list);
        item->setData(Qt::UserRole, field(c, "DIMENZIO_ID").toInt());
    }
    list->setCurrentRow(0);
    new TFirstLetterSearch(list);
    layout->addWidget(list, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    TZButton *ok = KMMakeButton(&d, "btnOk", 9750026, "&Rendben");
    ok->setDefault(true);
    TZButton *cancel = KMMakeButton(&d, "btnCancel", 9750023, "&Mégsem");
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QAbstractButton::clicked, &d, &QDialog::accept);
    connect(cancel, &QAbstractButton::clicked, &d, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    d.resize(320, 400);
    if (d.exec() != QDialog::Accepted || !list->currentItem())
        return;
    TKMAppServer *app = TKMAppServer::Instance();
    // Cancel has returned before this line, so the server is asked when there is a choice. The
    // query then runs if a result was on the screen; otherwise the new column appears with the
    // next run.
    if (app && app->KMReportColumnAdd(list->currentItem()->data(Qt::UserRole).toInt(), screenId())) {
        m_modified = true;
        if (m_liveResults || m_result->Active())
            RunQuery();
        // The added column, the definition's last, becomes the selected one.
        const int last = int(definitionColumns().size()) - 1;
        for (int i = 0; i < tv->VisibleColumnCount(); ++i)
            if (tv->VisibleColumns(i)->Index() == last)
                tv->setCurrentIndex(tv->model()->index(qMax(0, tv->currentIndex().row()), i));
    }
}

// Carries a column dragged in the header over into the definition. The header itself is put back
// first: the grid binds by position, and the new order arrives with the run that follows.
void TKMLekerdezesForm::MoveColumn(int logical, int oldVisual, int newVisual)
{
    QHeaderView *header = tv->horizontalHeader();
    // The grid goes back to the definition's order at once; the server's order comes with
    // the next run.
    {
        const QScopedValueRollback<bool> moving(m_movingColumn, true);
        header->moveSection(newVisual, oldVisual);
    }
    // The grid shows its visible columns: the definition's positions are their indexes.
    const int count = int(definitionColumns().size());
    const int shown = tv->VisibleColumnCount();
    TZcxGridDBColumn *column = logical >= 0 && logical < shown ? tv->VisibleColumns(logical) : nullptr;
    TZcxGridDBColumn *target = shown > 0 ? tv->VisibleColumns(qBound(0, newVisual, shown - 1)) : nullptr;
    if (!column || !target || IsTechnicalColumn(column->FieldName()) || column->Index() >= count)
        return;
    // Both are indexes in the definition. The target is held to its last column, so a column
    // dropped among or behind the technical ones becomes the last of its own.
    const int from = column->Index(), to = qBound(0, target->Index(), count - 1);
    if (to == from)
        return;
    TKMAppServer *app = TKMAppServer::Instance();
    const int first = columnPosition(0);
    if (!app || !app->KMReportColumnMove(first + from, first + to, screenId()))
        return;
    m_modified = true;
    // A moved column takes the summary its new place gives it: a grouped date column sums by
    // day, a grouped other one gives up a summary of its own, an ungrouped one has none.
    const TDefinitionColumn moved = definitionColumns().value(to);
    // Read before the summary is set: that runs the query again, and "column" points to a deleted
    // object afterwards.
    const bool grouped = column->GroupIndex() >= 0;
    const bool ownSummary = moved.need == QLatin1String("F") || moved.need == QLatin1String("O");
    if (grouped && moved.isDate)
        SetColumnSummary(to, QStringLiteral("F"), QStringLiteral("D"));
    else if (grouped && !ownSummary)
        SetColumnSummary(to, QStringLiteral("F"), QStringLiteral("F"));
    else
        SetColumnSummary(to, QStringLiteral("N"), QStringLiteral(" "));
    // The moved column stays the selected one.
    for (int i = 0; m_result->Active() && i < tv->VisibleColumnCount(); ++i)
        if (tv->VisibleColumns(i)->Index() == to)
            tv->setCurrentIndex(tv->model()->index(qMax(0, tv->currentIndex().row()), i));
}

// Deletes the selected column from the definition and runs the query anew. Technical columns are
// no part of the definition, and the last visible column has to stay, as a statement needs
// something to select.
void TKMLekerdezesForm::DeleteColumn()
{
    const int visibleIndex = tv->currentIndex().column();
    TZcxGridDBColumn *column = visibleIndex >= 0 ? tv->VisibleColumns(visibleIndex) : nullptr;
    if (!column)
        return;
    if (IsTechnicalColumn(column->FieldName())) {
        AppMessageDlgByID(9750002, mtWarning, mbOK, QStringLiteral("Technikai oszlop nem törölhető!"));
        return;
    }
    if (tv->VisibleColumnCount() <= 1) {
        AppMessageDlgByID(9750003, mtWarning, mbOK, QStringLiteral("Az utolsó oszlop nem törölhető!"));
        return;
    }
    TKMAppServer *app = TKMAppServer::Instance();
    if (app && app->KMReportColumnDelete(columnIds().value(column->Index()), screenId())) {
        m_modified = true;
        RunQuery();
    }
}

// Has the server compare the VAT of the document with its booked copy. When the answer says they
// are the same nothing is shown; otherwise the file written by the server is copied to the
// temporary folder and opened in the log view.
void TKMLekerdezesForm::compareVat(const QString &docId)
{
    // The row's third column names the document in the comparison's file and text.
    const QString third = resultColumnText(2);
    // The server names its file by the document number as it is; only the local copy's
    // name loses the separators that would make folders of it.
    const QString serverFile =
        QStringLiteral("expimp/vat/AFA_") + docId + u'_' + third + QStringLiteral(".txt");
    QString name = QStringLiteral("AFA_") + docId + u'_' + third;
    // A number such as 12/2024 gives the local name ending in "12-2024", while the server's file
    // is asked for with the slash.
    name.replace(u'\\', u'-').replace(u'/', u'-');
    TZRpcClientDBSession *session = TKMDataModule::Ensure() ? TKMDataModule::Ensure()->Session() : nullptr;
    if (!session)
        return;
    const QVariant same = session->Call(
        QStringLiteral("accounting.vat_compare"),
        {docId, serverFile, 1, GetLangText(9001069, QStringLiteral("Bizonylatszám:")) + u' ' + third});
    if (same.toBool())
        return;
    const QString local = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".txt"));
    TZCopy(session).ReadFromServer(serverFile, local);
    TAccountingServices::ShowVatLogView(local, QString());
}

// Finds the document to which a posting line belongs. The line's type gives the kind, and the kind
// chooses the column that holds the document's key. True with an empty docId is possible, when the
// type is not in the table or the key is blank, so a caller that needs the key has to test it.
bool TKMLekerdezesForm::postedDocumentOf(const QString &kontId, QString &kind, QString &docId) const
{
    bool number = false;
    // Converted before docId is cleared, because postDocument() passes the same string for both.
    // Text that is no number skips the query and ends in the message.
    const qint64 line = kontId.toLongLong(&number);
    const QList<QVariantMap> found =
        number ? rows({QStringLiteral("select bizonylattipus, t_bankfej_id, t_egyebfej_id, t_befej_id, t_ptarfej_id, "
                                      "t_szlafej_id, k_vegyes_fejid from fkv_forgalom where kont_id = :pid")},
                      {{QStringLiteral("pid"), line}})
               : QList<QVariantMap>();
    if (found.size() != 1) {
        AppMessageDlgByID(9001207, mtError, mbOK, QStringLiteral("A könyvelési tétel nem található!"));
        return false;
    }
    const QVariantMap &r = found.first();
    kind = field(r, "BIZONYLATTIPUS").left(1);
    static const struct
    {
        char letter;
        const char *column;
    } ids[] = {{'B', "T_BANKFEJ_ID"}, {'E', "T_EGYEBFEJ_ID"}, {'L', "T_BEFEJ_ID"},
               {'P', "T_PTARFEJ_ID"}, {'S', "T_SZLAFEJ_ID"}, {'V', "K_VEGYES_FEJID"}};
    docId.clear();
    for (const auto &i : ids)
        if (kind == QLatin1Char(i.letter))
            docId = field(r, i.column).trimmed();
    return true;
}

// The selected rows without those that stand for no record, such as group rows, which have no
// document to work on.
QList<int> TKMLekerdezesForm::selectedDataRows() const
{
    QList<int> out;
    for (int row : tv->SelectedRows())
        if (tv->RowPosition(row) >= 0)
            out << row;
    return out;
}

// Reads the dataset's current record, so callers focus a row first. Empty with a closed result or
// one without the id column.
QString TKMLekerdezesForm::focusedDocumentId() const
{
    const TField *id = m_result->Active() ? m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP")) : nullptr;
    return id ? id->AsString().trimmed() : QString();
}

// Takes the rows of a finished document out of the shown result without running the query again.
// The caller uses it for a tray document that has been booked and therefore no longer belongs to
// the list.
void TKMLekerdezesForm::removeShownRows(const QString &docId)
{
    if (!m_result->Active() || m_result->RecordCount() == 0)
        return;
    const int focused = tv->FocusedRowIndex();
    m_result->First();
    while (!m_result->Eof()) {
        if (focusedDocumentId() != docId) {
            m_result->Next();
            continue;
        }
        // RecNo() counts from 1 and m_rowKinds from 0. The entry goes before the record does, so
        // the colours of the rows below stay with their rows.
        const int at = m_result->RecNo() - 1;
        if (at >= 0 && at < m_rowKinds.size())
            m_rowKinds.removeAt(at);
        // After a deletion the following record is the current one, so this way through the loop
        // does not step on; a call of Next() here would miss a neighbouring row of the same
        // document.
        m_result->Delete();
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(qBound(0, focused, tv->RowCount() - 1));
    set_func_by_security();
}

// Runs the query again and focuses the first row with the given document. If it is not there any
// more, or the caller had none to name, the focus ends on the last row.
void TKMLekerdezesForm::rerunOnDocument(const QString &docId)
{
    RunQuery();
    if (!m_result->Active() || m_result->RecordCount() == 0)
        return;
    for (int row = 0; row < tv->RowCount(); ++row) {
        if (tv->RowPosition(row) < 0)
            continue;
        tv->SetFocusedRowIndex(row);
        if (focusedDocumentId() == docId)
            return;
    }
    tv->SetFocusedRowIndex(tv->RowCount() - 1);
}

// Opens the posting window for the selection. Viewing, or a selection of up to one row, handles
// the focused row by itself; a larger selection is worked through document by document, with the
// grid read once at the end.
void TKMLekerdezesForm::PostCurrentRow(bool viewOnly)
{
    if (!viewOnly && KindFlag(m_kindFlags, 9)) {
        // Opening items are edited by their year: as the posted ones where the
        // installation lets them change, else as new ones.
        if (!KMGetSysParamFlag(QStringLiteral("nyito_vegyes_modosithato")))
            NewDocument();
        else if (KindFlag(m_kindFlags, 5) && m_result->Active() && m_result->RecordCount() > 0)
            openOwnDocument(QStringLiteral("N"));
        return;
    }
    // A kind that is only viewed shows the row's document.
    if (!viewOnly && !KindFlag(m_kindFlags, 2) && KindFlag(m_kindFlags, 5))
        viewOnly = true;
    if (!m_result->Active() || m_result->RecordCount() == 0)
        return;
    const QList<int> selected = selectedDataRows();
    if (viewOnly || selected.size() <= 1) {
        postDocument(viewOnly, false);
        return;
    }
    // Each selected document in turn; the grid is read again once, at the end, on the row
    // that was focused.
    const int focused = tv->FocusedRowIndex();
    for (int row : selected) {
        tv->SetFocusedRowIndex(row);
        // The second argument tells postDocument() to leave the result alone. Running the query
        // inside the loop would make the remaining row numbers point to other documents.
        postDocument(false, true);
    }
    RunQuery();
    // Documents that were posted may be missing now, so the old row number is held within the rows
    // there are.
    if (m_result->Active() && tv->RowCount() > 0)
        tv->SetFocusedRowIndex(qBound(0, focused, tv->RowCount() - 1));
    if (m_kindGroup == 4)
        reloadValueLevel();
}

void TKMLekerdezesForm::PostFocusedRow()
{
    // As the button: the kind's posting flag, a row, and the right to post or view it.
    set_func_by_security();
    // The flags were brought up to date one line earlier, so a right or a result that changed
    // since the window was last active counts here.
    if (!KindFlag(m_kindFlags, 2) || !btnKontir->isEnabled())
        return;
    postDocument(false, false);
}

QMenu *TKMLekerdezesForm::RowMenu(int row)
{
    if (row >= 0 && row < tv->model()->rowCount())
        tv->SetFocusedRowIndex(row);
    set_func_by_security();
    actHozzaadas->setEnabled(btnUjOszlop->isEnabled());
    actCsakOsszegzo->setChecked(cbOsszegzoSor->isChecked());
    actCsakOsszegzo->setEnabled(cbOsszegzoSor->isEnabled());
    return rowPopup;
}

// Opens the document of the focused row for posting or viewing, and afterwards brings the result
// up to date as its kind needs. In a batch the caller does the refreshing. When a copy has just
// been made, m_copyDocId names the document in place of the row.
void TKMLekerdezesForm::postDocument(bool viewOnly, bool batch)
{
    TField *id = m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP"));
    if (!id) {
        AppMessageDlgByID(viewOnly ? 9001217 : 9001207, mtError, mbOK,
                          QStringLiteral("A lekérdezésben nincs bizonylat azonosító oszlop!"));
        return;
    }
    const QChar letter = KindLetter(m_kindFlags);
    if (letter == u' ') {
        AppMessageDlgByID(viewOnly ? 9001216 : 9001208, mtError, mbOK,
                          QStringLiteral("Ennél a bizonylatfajtánál nincs bizonylat!"));
        return;
    }
    TPostingWindowRequest request;
    request.kind = letter;
    // In the posted group this is a posting line's id and not yet the document's;
    // postedDocumentOf() puts the document's own kind and key in its place. A copy already has its
    // document id and skips that step.
    request.key = m_copyDocId.isEmpty() ? id->AsString().trimmed() : m_copyDocId;
    request.openedAsCopy = m_copyMode;
    // A posted row names its posting line: the document is the one the line belongs to.
    if (m_copyDocId.isEmpty() && m_kindGroup == 1 && !postedDocumentOf(request.key, request.kind, request.key))
        return;
    // FindPostedDocument() starts its next search from this document.
    m_currentDocId = request.key;
    // A tray document the pre-posting batch has taken over waits in the accounting tray.
    request.temp = m_kindGroup == 4 && onStagingTray(letter, request.key);
    request.readOnly = viewOnly;
    // A received miscellaneous document is posted item by item.
    if (letter == u'E' && m_kindGroup != 1)
        if (const TField *item = m_result->FindField(QStringLiteral("TETEL_ID")))
            request.trayItem = item->AsString().trimmed();
    // The outcome steers the rest: 2 goes on to the posting window, 1 means that something was
    // changed without it, and another number ends here with nothing to refresh. Documents that
    // need no check keep the 2.
    int outcome = 2;
    if (!viewOnly && m_kindGroup != 1 && QStringLiteral("SPBLE").contains(letter)) {
        // A tray document whose booked copy is in the books came in again: the accountant
        // settles the two copies first, and only a deleted booked copy is posted anew. A
        // failed check leaves the decision to the difference dialog as well.
        int booked = 1, vatDifferences = 0;
        try {
            const QVariantMap checked =
                qiro::masterdata::RunRegisterProc(QStringLiteral("CHK_TMP_KONYVELT_BIZ"),
                                                  {{QStringLiteral("pbiz_type"), request.kind},
                                                   {QStringLiteral("pbiz_id"), request.key},
                                                   {QStringLiteral("ptbiz_id"), QString()}},
                                                  {QStringLiteral("result"), QStringLiteral("wdb2")});
            booked = checked.value(QStringLiteral("result")).toInt();
            vatDifferences = checked.value(QStringLiteral("wdb2")).toInt();
        } catch (const EZClientDBError &) {
        }
        if (booked != 0) {
            // Differences in VAT are shown first, so the accountant has seen them when the dialog
            // asks what to do with the two copies.
            if (vatDifferences != 0)
                compareVat(request.key);
            outcome = TAccountingServices::ShowDocumentDifferences(request.kind, request.key, true);
        }
    }
    if (outcome == 2)
        TAccountingServices::ShowPosting(request);
    // After the posting window its own report counts: a document that was opened and closed
    // untouched leaves the grid as it is.
    const bool changed = outcome == 1 || (outcome == 2 && (request.changed || request.booked));
    if (batch || !changed)
        return;
    if (m_kindGroup == 1) {
        rerunKeepingRow();
        return;
    }
    if (viewOnly)
        return;
    if (m_kindGroup != 4 || !HasRight(QStringLiteral("konyvfunc_szla_kontirozhat"), true))
        return;
    // A posted tray document leaves the shown result with every row of it (one per item);
    // one changed and left unbooked still waits, and is read again with its proposal, as
    // is a bank statement, whose other items may have changed with it.
    if (letter == u'B' || (outcome == 2 && !request.booked))
        rerunOnDocument(request.key);
    else
        removeShownRows(request.key);
    reloadValueLevel();
}

void TKMLekerdezesForm::reloadValueLevel()
{
    // The tray's dimensions list what still waits: a document booked leaves them. The
    // level is read again where the user stands in it.
    if (m_pathCount == 0 || m_rows.at(m_pathCount - 1).levelKind == 0)
        return;
    // Copied because the path is cut and laid again below. The page start is kept too, since
    // loadValues() sets it back to 0.
    const TDTreeNode opened = m_rows.at(m_pathCount - 1);
    const int current = lbDim->currentRow(), pageStart = m_pageStart;
    const QString currentValue = current >= m_pathCount && current < m_rows.size() ? m_rows.at(current).value : QString();
    keepTreeOnFailure([&] {
        m_rows = m_rows.mid(0, m_pathCount);
        loadValues(opened);
    });
    m_pageStart = pageStart;
    showRows();
    refreshSelectionStates();
    // The cursor falls back to the same row number, held below the path and within the list. If
    // the value it stood on is still listed, the loop puts it there instead, so it follows the
    // value when rows above it have gone.
    int row = qBound(qMin(m_pathCount, int(lbDim->count()) - 1), current, int(lbDim->count()) - 1);
    for (int r = m_pathCount; r < m_rows.size(); ++r)
        if (!currentValue.isEmpty() && m_rows.at(r).value == currentValue)
            row = r;
    lbDim->setCurrentRow(row);
}

// Tells whether the document stands in the staging table of its kind, whose table and key column
// come from the list of kinds. A letter that is not in that list counts as being there.
bool TKMLekerdezesForm::onStagingTray(QChar letter, const QString &docId) const
{
    for (const TStagedKind &k : TFrmFkvBedolg::Kinds())
        if (QLatin1String(k.letter) == QString(letter))
            return !rows({QStringLiteral("select 1 x from tmp_%1 where %2 = :pid")
                              .arg(QLatin1String(k.table), QLatin1String(k.idColumn))},
                         {{QStringLiteral("pid"), docId}})
                        .isEmpty();
    return true;
}

// The year of the first stored criterion that has the form of an interval: "2024.01.01 -
// 2024.12.31" gives "2024". Other values do not match, and without an interval the result is
// empty.
QString TKMLekerdezesForm::CriterionYear() const
{
    static const QRegularExpression interval(QStringLiteral("^(\\d{4})\\.\\d{2}\\.\\d{2} - "));
    for (const QVariantMap &r : rows({QStringLiteral("select rtrim(ertek) ertek from k_riport_where_temp where "
                                                     "screen_id = :pscreen_id")},
                                     {{QStringLiteral("pscreen_id"), screenId()}}))
        if (const QRegularExpressionMatch m = interval.match(field(r, "ERTEK")); m.hasMatch())
            return m.captured(1);
    return QString();
}

// For posted documents, which stay in the result after a change: the focus goes back to the same
// row number, or to the last row if there are fewer now.
void TKMLekerdezesForm::rerunKeepingRow()
{
    if (!m_result->Active())
        return;
    const int row = tv->FocusedRowIndex();
    RunQuery();
    if (m_result->Active() && m_result->RecordCount() > 0)
        tv->SetFocusedRowIndex(qBound(0, row, tv->RowCount() - 1));
}

void TKMLekerdezesForm::NewDocument()
{
    if (!KindFlag(m_kindFlags, 4) || !HasRight(QStringLiteral("konyvfunc_ins_svegyes"), true))
        return;
    // "N" opens the opening items and "V" a new miscellaneous document, depending on the kind's
    // flag 9.
    openOwnDocument(KindFlag(m_kindFlags, 9) ? QStringLiteral("N") : QStringLiteral("V"));
}

// Works without a row of the result, unlike postDocument(). The grid is read again when the
// posting window reports that something was booked or changed.
void TKMLekerdezesForm::openOwnDocument(const QString &kind)
{
    // Opening items go by the year of the date criterion; own miscellaneous documents
    // start empty.
    TPostingWindowRequest request;
    request.kind = kind;
    if (kind == u"N")
        request.trayItem = CriterionYear();
    TAccountingServices::ShowPosting(request);
    if (request.booked || request.changed)
        rerunKeepingRow();
}

// Three ways, by kind and selection: opening items go to their own window, more than one selected
// row is posted directly, and otherwise the pre-posting window opens for the whole kind.
void TKMLekerdezesForm::AutomaticPosting()
{
    if (!HasRight(QStringLiteral("konyvfunc_autkont_futhat"), true))
        return;
    if (KindFlag(m_kindFlags, 9)) {
        NewDocument();
        return;
    }
    const QList<int> selected = selectedDataRows();
    if (selected.size() > 1) {
        postSelectionAutomatically(selected);
        return;
    }
    // The pre-posting window with this kind's box alone ticked; it frees itself on closing.
    QPointer<TFrmFkvBedolg> batch = new TFrmFkvBedolg(this);
    const QString letter = KindLetter(m_kindFlags);
    // The boxes stand in the order of Kinds(), so the same index gives the box and its letter. A
    // disabled box is not ticked even if its letter fits.
    for (std::size_t i = 0; i < TFrmFkvBedolg::Kinds().size(); ++i)
        if (QCheckBox *box = batch->boxes.at(i))
            box->setChecked(box->isEnabled() && QLatin1String(TFrmFkvBedolg::Kinds().at(i).letter) == letter);
    batch->exec();
    delete batch.data();
    if (m_liveResults)
        RunQuery();
}

// Books the selected tray documents one after another without the posting window, and sums up in
// one message what was booked, refused or failed. A kind outside the tray just gets its result
// read again.
void TKMLekerdezesForm::postSelectionAutomatically(const QList<int> &rows)
{
    if (m_kindGroup != 4) {
        RunQuery();
        return;
    }
    const QString letter = KindLetter(m_kindFlags);
    if (letter.trimmed().isEmpty()) {
        AppMessageDlgByID(9001220, mtError, mbOK, QStringLiteral("Ennél a bizonylatfajtánál nincs bizonylat!"));
        return;
    }
    HomeroShow(int(rows.size()), 0, 1, 1, GetLangText(9200270, QStringLiteral("Automata kontírozás")),
               GetLangText(9200271, QStringLiteral("Bizonylatok kontírozása")), QString());
    // Closes the progress window if an error of another sort leaves the method. In the normal
    // course it is dismissed and the window closed by hand, so that it is gone before the query
    // and the message.
    auto closeProgress = qScopeGuard([] { HomeroClose(); });
    const bool sideCheck = KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir"));
    QString previous, failure;
    QStringList booked, refused;
    for (int row : rows) {
        tv->SetFocusedRowIndex(row);
        // The id is compared with that of the row before. Rows with A, A, B book A once and then
        // B; an empty id is skipped.
        const QString id = focusedDocumentId();
        // The rows of one document are posted once.
        if (!id.isEmpty() && id != previous) {
            try {
                BookTrayDocument(letter, id, sideCheck, true, booked, refused);
            } catch (const EZClientDBError &e) {
                // A refusal of the server ends the batch; what was booked before it stays.
                failure = TrayDocumentNumber(letter, id) + QStringLiteral(": ") +
                          Tdata_mod::ServerRefusalText(e.Message(), e.ErrorCode());
            }
        }
        previous = id;
        HomeroStepMain(QString());
        if (!failure.isEmpty())
            break;
    }
    closeProgress.dismiss();
    HomeroClose();
    // Read again also after a failure, as the documents booked before it have left the tray.
    RunQuery();
    reloadValueLevel();
    AppMessageDlg(AutomaticPostingReport(booked, refused, failure),
                  refused.isEmpty() && failure.isEmpty() ? mtInformation : mtWarning, mbOK);
}

// Deletes the focused document or the selected ones, from the books or from the tray according to
// the kind's group. The right, the closing date and the document's state are checked before the
// user is asked, and No is the default answer.
void TKMLekerdezesForm::DeleteDocuments()
{
    if (!btnBizTorles->isEnabled() || !HasRight(QStringLiteral("konyvfunc_talca_biz_del"), true))
        return;
    if (KindFlag(m_kindFlags, 9) || !m_result->Active() || m_result->RecordCount() == 0)
        return;
    const QString letter = KindLetter(m_kindFlags);
    if (letter.trimmed().isEmpty()) {
        AppMessageDlgByID(9001216, mtError, mbOK, QStringLiteral("Ennél a bizonylatfajtánál nincs bizonylat!"));
        return;
    }
    if (!m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))) {
        AppMessageDlgByID(9001217, mtError, mbOK, QStringLiteral("A lekérdezésben nincs bizonylat azonosító oszlop!"));
        return;
    }
    const QString docId = focusedDocumentId();
    // "N" names the books and "Y" the tray. The same letter goes to the queries for numbers and
    // state and to the deletion itself.
    const QString store = m_kindGroup == 1 ? QStringLiteral("N") : QStringLiteral("Y");
    // A posted document goes only from an open period.
    if (m_kindGroup == 1 && TKMDataModule::Instance() &&
        TKMDataModule::Instance()->KMCheckDocumentCloseDate(true, letter, docId) != 0)
        return;
    // The document's numbers and tray state, each a procedure's "result"; a refusal is
    // no answer.
    const auto answer = [](const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                           QString &result) {
        try {
            result = qiro::masterdata::RunRegisterProc(procedure, params, {QStringLiteral("result")})
                         .value(QStringLiteral("result"))
                         .toString();
            return true;
        } catch (const EZClientDBError &) {
            return false;
        }
    };
    QString numbers, state;
    // Missing numbers are no reason to stop: question marks take their place in the text. A
    // missing state further down does stop the deletion, because the question depends on it.
    if (!answer(QStringLiteral("get_all_bizszama"),
                {{QStringLiteral("pbiz_type"), letter}, {QStringLiteral("pbiz_fejid"), docId},
                 {QStringLiteral("ptmp"), store}},
                numbers))
        numbers = QStringLiteral("? ? ? ? ?");
    if (!answer(QStringLiteral("GET_BIZONYLAT_TALCA_STAUS"),
                {{QStringLiteral("pKTS_ID"), docId}, {QStringLiteral("pTYPE"), letter}, {QStringLiteral("pTMP"), store}},
                state))
        return;
    const QList<int> selected = selectedDataRows();
    QString question;
    if (selected.isEmpty())
        question = (state == QLatin1String("K  ")
                        ? GetLangText(9001218, QStringLiteral("Törli a könyvelt bizonylatot?"))
                        : GetLangText(9001219, QStringLiteral("Törli a tálcára érkezett bizonylatot?"))) +
                   u'\n' + GetLangText(9001820, QStringLiteral("Bizonylatszámok:")) + u' ' + numbers;
    else if (selected.size() == 1)
        question = GetLangText(9001219, QStringLiteral("Törli a tálcára érkezett bizonylatot?"));
    else
        question = GetLangText(9001821, QStringLiteral("Törli a kijelölt bizonylatokat?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Deletes the document of the focused row and leaves in "next" the id of the following
    // different one. That is found before the deletion by focusing the rows below in turn, and the
    // focus is put back before the id is used. Without a later document "next" stays empty and the
    // rerun ends on the last row.
    const auto deleteFocused = [this, &letter, &store](QString &next) {
        const QString id = focusedDocumentId();
        // The row after this one's rows is focused once the result is read again.
        next.clear();
        const int focused = tv->FocusedRowIndex();
        for (int row = focused + 1; row < tv->RowCount(); ++row) {
            tv->SetFocusedRowIndex(row);
            if (tv->RowPosition(row) >= 0 && focusedDocumentId() != id) {
                next = focusedDocumentId();
                break;
            }
        }
        tv->SetFocusedRowIndex(focused);
        // Remembered before the call, for RepeatLastDeletion().
        m_lastDeletion = {{QStringLiteral("pKTS_ID"), id},
                          {QStringLiteral("pTYPE"), letter},
                          {QStringLiteral("pfej"), QStringLiteral("F")},
                          {QStringLiteral("pTMP"), store}};
        qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_TALCA_BIZONYLAT"), m_lastDeletion);
    };
    QString next;
    // Without a selection the focused row stands for the document. An error is not caught here and
    // goes to the caller's guard.
    if (selected.isEmpty()) {
        deleteFocused(next);
        rerunOnDocument(next);
        return;
    }
    HomeroShow(int(selected.size()), 0, 1, 1, GetLangText(9200268, QStringLiteral("Törlés...")),
               GetLangText(9200269, QStringLiteral("Bizonylatok törlése")), QString());
    // The documents deleted before a refused one stay deleted; the result shows what is
    // left either way.
    const auto finish = qScopeGuard([this, &next] {
        HomeroClose();
        rerunOnDocument(next);
        if (m_result->Active() && tv->RowCount() > 0)
            tv->selectRow(tv->FocusedRowIndex());
    });
    QStringList done;
    for (int row : selected) {
        tv->SetFocusedRowIndex(row);
        // A document of several rows goes with its first selected row.
        if (done.contains(focusedDocumentId()))
            continue;
        // Entered before the attempt, so the further rows of the same document are passed over.
        done << focusedDocumentId();
        try {
            deleteFocused(next);
        } catch (const EZClientDBError &e) {
            // The code comes from the error itself or, when that is 0, out of its message. -20001
            // is the refusal for a closed period, which gets its own message; another error is
            // passed on. Both ways end the loop, and "finish" still reads the result again.
            const int code = e.ErrorCode() != 0 ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code != -20001)
                throw;
            HomeroClose();
            AppMessageDlgByID(9001884, mtError, mbOK, QStringLiteral("A bizonylat zárt időszakba esik, nem törölhető!"));
            return;
        }
        HomeroStepMain(QString());
    }
}

void TKMLekerdezesForm::PrintPostings()
{
    if (!btnKontNyomtat->isVisible() || !m_result->Active() || m_result->RecordCount() == 0)
        return;
    if (KindLetter(m_kindFlags) == u' ') {
        AppMessageDlgByID(9001216, mtError, mbOK, QStringLiteral("Ennél a bizonylatfajtánál nincs bizonylat!"));
        return;
    }
    if (!m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))) {
        AppMessageDlgByID(9001217, mtError, mbOK, QStringLiteral("A lekérdezésben nincs bizonylat azonosító oszlop!"));
        return;
    }
    QString kind, docId;
    // The row holds a posting line, so the document behind it has to be found first. If that fails
    // the user has had the message and nothing is printed.
    if (postedDocumentOf(focusedDocumentId(), kind, docId))
        TAccountingServices::PrintPostingList(this, kind, docId);
}

void TKMLekerdezesForm::PrintOwnDocument()
{
    if (!btnBizNyomtat->isVisible() || !m_result->Active() || m_result->RecordCount() == 0)
        return;
    if (!m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))) {
        AppMessageDlgByID(9001207, mtError, mbOK, QStringLiteral("A könyvelési tétel nem található!"));
        return;
    }
    QString kind, docId;
    // The kind is not passed on: the button shows for miscellaneous documents, and the document id
    // is enough for this print.
    if (postedDocumentOf(focusedDocumentId(), kind, docId))
        TAccountingServices::PrintMiscDocument(this, QString(), docId);
}

// Makes a copy of an own miscellaneous document on the server, with the signs reversed or kept,
// and opens it for posting. The copy exists from the procedure's call on, also if the posting
// window is then closed without booking.
void TKMLekerdezesForm::CopyOwnDocument()
{
    if (!btnBizMasol->isVisibleTo(this) || !btnBizMasol->isEnabled() || !m_result->Active() ||
        m_result->RecordCount() == 0)
        return;
    if (!m_result->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))) {
        AppMessageDlgByID(9001217, mtError, mbOK, QStringLiteral("A lekérdezésben nincs bizonylat azonosító oszlop!"));
        return;
    }
    QString kind, docId;
    if (!postedDocumentOf(focusedDocumentId(), kind, docId) || docId.isEmpty())
        return;
    // Only Yes makes a reversing document; No, the default, makes a copy with the same signs.
    // Neither answer cancels.
    const bool reversing =
        AppMessageDlg(GetLangText(9001949, QStringLiteral("Stornó bizonylatot készít? (Nem: azonos előjelű másolat)")),
                      mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
    const QString copy = qiro::masterdata::RunRegisterProc(QStringLiteral("k_egyeb_sztorno"),
                                                           {{QStringLiteral("p_egyebfej_id"), docId.toLongLong()},
                                                            {QStringLiteral("pminus"),
                                                             reversing ? QStringLiteral("-") : QStringLiteral("+")}},
                                                           {QStringLiteral("w_egyebfej_id")})
                             .value(QStringLiteral("w_egyebfej_id"))
                             .toString();
    if (copy.isEmpty())
        return;
    // These two members hand the copy to postDocument(), which otherwise takes the focused row.
    // The guard clears them even when an error leaves the method, or the next posting would open
    // this copy again.
    m_copyDocId = copy;
    m_copyMode = true;
    const auto done = qScopeGuard([this] {
        m_copyDocId.clear();
        m_copyMode = false;
    });
    postDocument(false, false);
    // Cleared before the refresh, so that nothing started by it still sees the copy.
    m_copyDocId.clear();
    Refresh();
}

void TKMLekerdezesForm::RepeatLastDeletion()
{
    if (m_lastDeletion.isEmpty() || !HasRight(QStringLiteral("konyvfunc_szla_kontirozhat"), true) ||
        !btnBizTorles->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(9002065, QStringLiteral("Visszaállítja az utoljára törölt bizonylatot?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_TALCA_BIZONYLAT"), m_lastDeletion);
    RunQuery();
    AppMessageDlgByID(9002066, mtInformation, mbOK, QStringLiteral("A folyamat sikeresen véget ért"));
}

// Opens the search for a posted document and then the document found. The search begins with the
// site and number of the last document worked on, or with what the previous search left when there
// is none.
void TKMLekerdezesForm::FindPostedDocument()
{
    const QString letter = KindLetter(m_kindFlags);
    if (letter.trimmed().isEmpty())
        return;
    TPostingDocumentSearch search;
    search.owner = this;
    search.kind = letter;
    search.year = KMGlobals().workingYear;
    // The site and number of the last document worked on, else what the previous search left.
    if (!m_currentDocId.isEmpty()) {
        // The first three characters of a document id are its site code. A shorter id gives no
        // site.
        if (m_currentDocId.size() >= 3)
            search.siteCode = m_currentDocId.left(3);
        try {
            search.documentNumber = qiro::masterdata::RunRegisterProc(QStringLiteral("get_all_bizszama"),
                                                                      {{QStringLiteral("pbiz_type"), letter},
                                                                       {QStringLiteral("pbiz_fejid"), m_currentDocId},
                                                                       {QStringLiteral("ptmp"), QStringLiteral("N")}},
                                                                      {QStringLiteral("result")})
                                        .value(QStringLiteral("result"))
                                        .toString()
                                        .trimmed();
        } catch (const EZClientDBError &) {
            // A document the books do not know by that id leaves the number to the user.
        }
    } else {
        search.siteCode = m_lastSearch.siteCode;
        search.documentNumber = m_lastSearch.documentNumber;
        search.bankAccountId = m_lastSearch.bankAccountId;
        if (!m_lastSearch.kind.isEmpty())
            search.kind = m_lastSearch.kind;
    }
    // The values with which the search started. If the user went over to another kind or site, the
    // last document is forgotten and the next search starts from this one's entries.
    const QString kindBefore = search.kind, siteBefore = search.siteCode;
    if (TAccountingServices::FindPostingDocument(search) && !search.documentId.isEmpty()) {
        TPostingWindowRequest request;
        request.kind = search.kind;
        request.key = search.documentId;
        TAccountingServices::ShowPosting(request);
    }
    m_lastSearch = search;
    if (search.kind != kindBefore || search.siteCode != siteBefore)
        m_currentDocId.clear();
}

// --- saved definitions -----------------------------------------------------------------

bool TKMLekerdezesForm::SaveDefinition()
{
    QList<TSavedQuery> saved;
    for (const QVariantMap &r :
         rows({QStringLiteral("select k_riportfej_id, k_riport_cim, modosithato, zentho_id from k_riport_fej order by "
                              "nlssort(k_riport_cim, 'nls_sort=HUNGARIAN')")},
              {})) {
        TSavedQuery q;
        q.id = field(r, "K_RIPORTFEJ_ID");
        q.title = field(r, "K_RIPORT_CIM");
        q.systemKey = field(r, "ZENTHO_ID").trimmed();
        q.modifiable = field(r, "MODOSITHATO") != QLatin1String("N");
        saved << q;
    }
    sortByHungarianTitle(saved, [](const TSavedQuery &q) { return q.title; });
    // The save works from the screen's tables on the server, so the widths in the grid have to be
    // there before it runs.
    SaveWidths();
    TKMRiportSaveForm dialog(saved, m_reportId, ownSite(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TSavedQuery chosen = dialog.Chosen();
    TKMAppServer *app = TKMAppServer::Instance();
    QString newId;
    // The new definition is stored before the one it replaces is deleted, so that a
    // refused save loses nothing.
    if (!app || !app->KMReportSave(m_kindType, chosen.title, chosen.systemKey, screenId(), newId)) {
        AppMessageDlgByID(9750009, mtError, mbOK, QStringLiteral("A lekérdezés mentése nem sikerült!"));
        return false;
    }
    // The dialog gives an id when an existing definition is to be overwritten. The saved one has a
    // new id, so the window takes that over below.
    if (!chosen.id.isEmpty())
        app->KMReportDelete(chosen.id);
    m_reportId = newId.trimmed();
    m_title = chosen.title;
    m_systemKey = chosen.systemKey;
    m_modified = false;
    setCaption();
    return true;
}

// Loads a definition chosen from the list in place of the present one. Clearing the screen comes
// before loading, or criteria of the old definition could stay among the new ones.
void TKMLekerdezesForm::LoadDefinition()
{
    TKMRiportLoadForm dialog(ownSite(), this);
    if (!dialog.Refresh()) {
        AppMessageDlgByID(9001221, mtInformation, mbOK, QStringLiteral("Nincs betölthető lekérdezés!"));
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TKMRiportLoadForm::TChoice choice = dialog.Current();
    TKMAppServer *app = TKMAppServer::Instance();
    if (!app)
        return;
    app->KMReportClear(screenId());
    m_userGroupIds.clear();
    {
        const QSignalBlocker block(cbLive);
        cbLive->setChecked(false);
        m_liveResults = false;
    }
    clearResult();
    bool readOnly = false;
    if (!app->KMReportLoad(choice.query.id, screenId(), readOnly))
        return;
    // set_mode() writes m_modeKey from its table, so the key of the chosen definition has to be
    // set after it. The mode is looked up from the main type, which also brings the fitting
    // synchronisation panel.
    set_mode(ModeOfMainType(choice.mainType));
    m_modeKey = choice.query.systemKey.left(20);
    m_reportId = choice.query.id;
    m_title = choice.query.title;
    m_systemKey = choice.query.systemKey;
    m_kindType = choice.mainType;
    // A definition without a system key is the user's own, and 0 keeps the SAP button hidden for
    // it.
    m_builtInMainType = choice.query.systemKey.isEmpty() ? 0 : choice.mainType;
    load_where_list();
    syncSummarySwitches(definitionColumns());
    setCaption();
    m_modified = false;
    // Opens the tree to the kind and asks again for a date criterion. It reads the states of the
    // loaded criteria from the server, so it comes after the load.
    openKindByType(m_kindType);
    set_buttons_by_flags();
    lbDim->setFocus();
}

// Puts the window back to the state without an open kind. False means that the user chose to keep
// the changed definition, and then nothing has been touched. ListReInit() calls it before it loads
// anything.
bool TKMLekerdezesForm::ClearDefinition()
{
    if (!askSaveWhenModified(9001209, QStringLiteral("A lekérdezés megváltozott. Menti?")))
        return false;
    // The tree is built anew from the top instead of closing its nodes one at a time, which would
    // ask about saving again at the kind.
    m_rows.clear();
    m_pathCount = 0;
    m_values.clear();
    loadKinds(0, 0);
    showRows();
    clearResult();
    if (TKMAppServer *app = TKMAppServer::Instance())
        app->KMReportClear(screenId());
    m_userGroupIds.clear();
    m_reportId.clear();
    m_title.clear();
    m_systemKey.clear();
    m_openedKindName.clear();
    m_builtInMainType = 0;
    load_where_list();
    m_kindType = 0;
    m_kindFlags = BlankKindFlags();
    {
        const QSignalBlocker block(cbLive);
        cbLive->setChecked(false);
        m_liveResults = false;
    }
    // The emptied definition has no summaries: the switches say so.
    syncSummarySwitches({});
    set_buttons_by_flags();
    // Set near the end, because unticking a switch in syncSummarySwitches() can mark the
    // definition as changed.
    m_modified = false;
    setCaption();
    lbDim->setCurrentRow(0);
    lbDim->setFocus();
    return true;
}

// --- keyboard and closing ----------------------------------------------------------------

bool TKMLekerdezesForm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the dimension list or clicking in it ends its search.
    if ((watched == lbDim && event->type() == QEvent::FocusOut) ||
        (watched == lbDim->viewport() && event->type() == QEvent::MouseButtonPress))
        clearSearch();
    if (watched == tv && event->type() == QEvent::KeyPress) {
        // Delete takes the documents off the tray, Ctrl+Z repeats the last deletion.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Handled here and not by a shortcut, so Delete has this meaning in the result grid
            // while the tree gives the same key another one.
            RepGuarded(this, [this] { DeleteDocuments(); });
            return true;
        }
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
            RepGuarded(this, [this] { RepeatLastDeletion(); });
            return true;
        }
        // The hidden "&Beszúrás" keeps its key, which a hidden item's shortcut would not.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier) {
            actBeszuras->trigger();
            return true;
        }
        return TZForm::eventFilter(watched, event);
    }
    // A click on a row's selection picture ticks or unticks it, as a box does; a click on
    // its "+" or "-" opens or closes it, as a tree's does.
    if (watched == lbDim->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QListWidgetItem *item = lbDim->itemAt(mouse->position().toPoint());
        const int row = item ? lbDim->row(item) : -1;
        if (mouse->button() == Qt::LeftButton && row >= 0 && row < m_rows.size()) {
            // Measured from the left edge of the item, so scrolling sideways does not shift the
            // targets. With pictures of 16 pixels the first 22 belong to the selection; the mark
            // follows after the blanks of the indent, and 2 pixels on either side still count.
            const int x = mouse->position().toPoint().x() - lbDim->visualItemRect(item).left();
            const int picture = lbDim->iconSize().width() + 6;
            // Copied, because toggling lays the rows out again, and the list item is replaced as
            // well.
            const TDTreeNode node = m_rows.at(row);
            const QFontMetrics metrics(item->font());
            const int markFrom = picture + metrics.horizontalAdvance(QString(node.indent * 2, u' '));
            const int markTo = markFrom + metrics.horizontalAdvance(QStringLiteral("+ "));
            bool done = false;
            RepGuarded(this, [&] {
                if (x < picture) {
                    lbDim->setCurrentItem(item);
                    done = toggleCurrentSelection();
                } else if (node.expandable && x >= markFrom - 2 && x < markTo + 2) {
                    lbDim->setCurrentItem(item);
                    ToggleCurrentNode();
                    done = true;
                }
            });
            // The release is swallowed when it did something. Elsewhere in the row it goes on, and
            // the list treats it as an ordinary click.
            if (done)
                return true;
        }
        return TZForm::eventFilter(watched, event);
    }
    if (watched != lbDim || event->type() != QEvent::KeyPress)
        return TZForm::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int row = lbDim->currentRow();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Starts as true, so a key whose handler fails with a message is not given to the list as
    // well. The branches that want the list's own behaviour set it to false.
    bool handled = true;
    RepGuarded(this, [&] {
        // Moving by the arrows starts the next search anew.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Left ||
            key->key() == Qt::Key_Right)
            clearSearch();
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With Ctrl the key is not for the tree: Ctrl+Enter goes on to keyPressEvent(), which
            // moves the focus.
            if (ctrl) {
                handled = false;
                break;
            }
            OpenCurrentNode();
            break;
        case Qt::Key_Left:
            CloseCurrentNode();
            break;
        case Qt::Key_Insert:
            if (!tellWhenNotSelectable())
                ApplyCurrentSelection(ctrl ? 3 : 1);
            break;
        case Qt::Key_Space:
            // Space ticks or unticks the row's box, as a click on it does.
            handled = toggleCurrentSelection();
            break;
        case Qt::Key_Delete:
            ApplyCurrentSelection(0, ctrl);
            break;
        case Qt::Key_Down:
            // On the last row the level moves up by one value, while the cursor stays at the
            // bottom. On other rows the list moves the cursor itself.
            if (row == lbDim->count() - 1 && !m_values.isEmpty())
                PageBy(1);
            else
                handled = false;
            break;
        case Qt::Key_Up:
            if (row == m_pathCount && m_pageStart > 0) {
                PageBy(-1);
                // The page has moved down by one value, and the cursor stays on the first row
                // below the path. Further up the key runs on into the path rows.
                lbDim->setCurrentRow(m_pathCount);
            } else {
                handled = false;
            }
            break;
        case Qt::Key_PageDown:
            PageDown();
            break;
        case Qt::Key_PageUp:
            PageUp();
            break;
        case Qt::Key_Home:
            PageBy(-m_pageStart);
            lbDim->setCurrentRow(qMin(m_pathCount, lbDim->count() - 1));
            break;
        case Qt::Key_End:
            // More than there can be left; PageBy() limits it to the last page.
            PageBy(int(m_values.size()));
            lbDim->setCurrentRow(lbDim->count() - 1);
            break;
        case Qt::Key_Backspace:
            if (!edSearch->text().isEmpty())
                typeSearch(edSearch->text().chopped(1));
            break;
        default:
            // Typing in the list searches it, the text growing in the search box.
            if (!ctrl && key->text().size() == 1 && key->text().at(0).isPrint())
                typeSearch(edSearch->text() + key->text());
            else
                handled = false;
        }
    });
    return handled;
}

// The window's shortcuts, reached by keys that the focused widget has not used. An error inside is
// shown by the guard and the key still counts as handled.
void TKMLekerdezesForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        bool handled = true;
        RepGuarded(this, [&] {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                focusNextPrevChild(true);
                break;
            case Qt::Key_B:
                LoadDefinition();
                break;
            case Qt::Key_E:
                cbLive->setChecked(!cbLive->isChecked());
                break;
            case Qt::Key_K:
                PostFocusedRow();
                break;
            case Qt::Key_L:
                RunQuery();
                break;
            case Qt::Key_M:
                // The shortcut asks the button first, since the key would otherwise work without
                // the right that enables it.
                if (btnMentes->isEnabled())
                    SaveDefinition();
                break;
            case Qt::Key_T:
                if (btnTorles->isEnabled())
                    ClearDefinition();
                break;
            default:
                handled = false;
            }
        });
        if (handled)
            return;
    }
    // The Enter of the number pad comes with a modifier of its own. It is taken off here, so both
    // Enter keys lead to the previous field.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextPrevChild(false);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TZForm::keyPressEvent(event);
}

void TKMLekerdezesForm::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // Back in the window: the tree's search starts anew and the commands follow the
    // rights and the result as they are now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        clearSearch();
        set_func_by_security();
    }
}

// Three kinds of answer: a text to show, an empty text that clears the line, and a null one that
// leaves it as it is. The focus handler tells the last two apart with isNull(), so they must not
// be exchanged.
QString TKMLekerdezesForm::HintFor(const QWidget *focused) const
{
    if (!focused)
        return {};
    if (m_dimPanel->isAncestorOf(focused))
        return hintLine({{9200242, "Nyitás<ENTER>, Zárás<BALRA>,"},
                         {9001356, "Kijelölés<INSERT>, Ág kijelölése<CTRL+INSERT>,"},
                         {9001599, "Kijelölés megszűntetése<DELETE>, Ágé<CTRL+DELETE>,"},
                         {9002819, "Lapozás<PGUP, PGDN>, Keresés gépeléssel"}});
    if (focused == lbWhere || focused == btnDatum)
        return QStringLiteral("");
    for (const QWidget *bottom : {btnBetoltes, btnMentes, btnTorles, btnKilepes})
        if (focused == bottom)
            return hintLine({{9200244, "Betöltés<CTRL+B>, Mentés<CTRL+M>, Kijelölések törlése<CTRL+T>, Kilépés<ESC>"},
                             {9002825, "Következő mező<CTRL+ENTER>,"},
                             {9002826, "Előző mező<SHIFT+CTRL+ENTER>,"},
                             {9200047, "Esc: kilépés"}});
    if (m_resultPanel->isAncestorOf(focused))
        return hintLine({{9200243, "Kontírozás<CTRL+K>, Lekérdezés futtatása<CTRL+L>,"},
                         {9002820, "Eredmények szerkesztés közben<CTRL+E>,"},
                         {9002821, "Új oszlop<INSERT>, Oszlop törlése<CTRL+DELETE>,"},
                         {9002822, "Bizonylat törlés<DELETE>, Utolsó törlés ismét<CTRL+Z>"}});
    return {};
}

void TKMLekerdezesForm::SetPeriod(const QString &from, const QString &to)
{
    m_periodFrom = from;
    m_periodTo = to;
}

QDate TKMLekerdezesForm::PeriodDate() const
{
    // The interval is kept as "yyyymmdd" when a caller set it, else as the dialog showed it.
    const auto parse = [](const QString &text) {
        const QDate compact = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
        return compact.isValid() ? compact : qiro::ScanDateText(text.trimmed(), TFormatSettings::Current());
    };
    // The end of the period is preferred, and the start stands in when it is missing or
    // unreadable. With neither the result is an invalid date.
    const QDate end = parse(m_periodTo);
    return end.isValid() ? end : parse(m_periodFrom);
}

// Closing asks about a changed definition unless the window was opened from the list of unposted
// documents. Once that is settled the server's rows for this screen are cleared, so that they do
// not wait for the next window with the same id.
void TKMLekerdezesForm::closeEvent(QCloseEvent *event)
{
    if (!m_fromUnpostedList && !askSaveWhenModified(9001212, QStringLiteral("A lekérdezés megváltozott. Menti kilépés előtt?"))) {
        event->ignore();
        return;
    }
    if (TKMAppServer *app = TKMAppServer::Instance()) {
        app->KMValClose();
        app->KMReportClear(screenId());
        m_userGroupIds.clear();
    }
    m_result->Close();
    setReportedStatement(QString());
    TZForm::closeEvent(event);
}

void TKMLekerdezesForm::setReportedStatement(const QString &statement)
{
    if (TTvxDataModule *reports = TTvxDataModule::Instance())
        reports->Values.UserSqlText = statement;
}

void ShowAccountingQuery(int mode, QWidget *owner)
{
    TKMLekerdezesForm *w = g_window.data();
    if (!w) {
        // Owned by the main window the menu runs in, so that it goes with the session.
        w = new TKMLekerdezesForm(owner);
        g_window = w;
    }
    w->showMaximized();
    w->raise();
    w->activateWindow();
    w->set_mode(mode);
    w->ListReInit();
}

// Opens the window for a given period. The mark that suppresses the question on closing is set
// when a window is created here, with a known mode other than 0; one that was open already keeps
// its own behaviour.
void ShowAccountingQueryFromUnposted(int mode, const QDate &from, const QDate &to)
{
    TKMLekerdezesForm *w = g_window.data();
    if (!w) {
        w = new TKMLekerdezesForm(nullptr);
        g_window = w;
        w->SetFromUnpostedList(QueryMode(mode).mode == mode && mode != 0);
    }
    w->showMaximized();
    w->raise();
    w->activateWindow();
    w->set_mode(mode);
    // Comes before ListReInit(): loading the definition asks for its date criteria again, and that
    // dialog starts with this period. The text has to be in the form "yyyyMMdd", which
    // askDateInterval() parses.
    w->SetPeriod(from.toString(QStringLiteral("yyyyMMdd")), to.toString(QStringLiteral("yyyyMMdd")));
    w->ListReInit();
}

// --- the save dialog ---------------------------------------------------------------------

TKMRiportSaveForm::TKMRiportSaveForm(const QList<TSavedQuery> &saved, const QString &currentId, const QString &site,
                                     QWidget *owner)
    : QDialog(owner), m_saved(saved), m_site(site)
{
    setObjectName(QStringLiteral("KMRiportSaveForm"));
    setWindowTitle(GetLangText(9000478, QStringLiteral("Riport mentése")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetLangText(9000473, QStringLiteral("Riport cím")), this));
    edTitle = new QLineEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setMaxLength(100);
    layout->addWidget(edTitle);
    lbTitles = new QListWidget(this);
    lbTitles->setObjectName(QStringLiteral("lbTitles"));
    for (const TSavedQuery &q : m_saved) {
        lbTitles->addItem(q.title);
        // The definition that was loaded is selected, with its title in the box, so pressing the
        // save button at once leads to the question about overwriting it.
        if (q.id == currentId) {
            lbTitles->setCurrentRow(lbTitles->count() - 1);
            edTitle->setText(q.title);
        }
    }
    layout->addWidget(lbTitles, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    btnSave = KMMakeButton(this, "btnSave", 9000479, "M&entés");
    btnSave->setDefault(true);
    btnCancel = KMMakeButton(this, "btnCancel", 9750023, "&Mégsem");
    row->addWidget(btnSave);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    connect(btnSave, &QAbstractButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(lbTitles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // A double click takes the title of the row and saves under it, with the same checks as
        // the button.
        edTitle->setText(item->text());
        btnSaveClick();
    });
    setFixedSize(420, 420);
}

// Looks for a saved definition with exactly the typed title, blanks at the ends cut, and lets
// SaveVerdict() decide. After a refusal the dialog stays open; for an empty title or a built-in
// report the cursor goes to the title box.
void TKMRiportSaveForm::btnSaveClick()
{
    const QString title = edTitle->text().trimmed();
    const TSavedQuery *found = nullptr;
    for (const TSavedQuery &q : m_saved)
        if (q.title == title)
            found = &q;
    switch (SaveVerdict(title, found, m_site)) {
    case TSaveVerdict::EmptyTitle:
        AppMessageDlgByID(9001223, mtError, mbOK, QStringLiteral("A riport címe nem lehet üres!"));
        edTitle->setFocus();
        return;
    case TSaveVerdict::NotModifiable:
        AppMessageDlgByID(9200278, mtWarning, mbOK, QStringLiteral("A riport nem módosítható."));
        return;
    case TSaveVerdict::BuiltIn:
        AppMessageDlgByID(9200279, mtWarning, mbOK,
                          QStringLiteral("A rendszer riport nem módosítható. Mentse el más néven!"));
        edTitle->setFocus();
        return;
    case TSaveVerdict::Overwrite:
        if (AppMessageDlgByID(9200280, mtConfirmation, mbOK | mbCancel,
                              QStringLiteral("Biztosan felül írja a már létező riportot?")) != mrOk)
            return;
        // The copy keeps the id and the system key of the definition found. SaveDefinition()
        // recognises an overwrite by the id and deletes the old one after storing the new.
        m_chosen = *found;
        m_chosen.title = title;
        accept();
        return;
    case TSaveVerdict::New:
        // Without an id and a system key, so the save deletes nothing.
        m_chosen = TSavedQuery();
        m_chosen.title = title;
        accept();
        return;
    }
}

// --- the load dialog ---------------------------------------------------------------------

TKMRiportLoadForm::TKMRiportLoadForm(const QString &site, QWidget *owner) : QDialog(owner), m_site(site)
{
    setObjectName(QStringLiteral("KMRiportLoadForm"));
    setWindowTitle(GetLangText(9000472, QStringLiteral("Lekérdezés betöltése")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetLangText(9000473, QStringLiteral("Riport cím")), this));
    lbTitles = new QListWidget(this);
    lbTitles->setObjectName(QStringLiteral("lbTitles"));
    layout->addWidget(lbTitles, 1);
    lblModifiable = new QLabel(this);
    lblKind = new QLabel(this);
    layout->addWidget(lblModifiable);
    layout->addWidget(lblKind);
    for (QLabel **label : {&lblClerk, &lblModified, &lblCreated}) {
        *label = new QLabel(this);
        layout->addWidget(*label);
    }
    lblClerk->setObjectName(QStringLiteral("lblClerk"));
    lblModified->setObjectName(QStringLiteral("lblModified"));
    lblCreated->setObjectName(QStringLiteral("lblCreated"));
    auto *row = new QHBoxLayout;
    btnDelete = KMMakeButton(this, "btnDelete", 9000444, "&Törlés");
    row->addWidget(btnDelete);
    row->addStretch(1);
    btnLoad = KMMakeButton(this, "btnLoad", 9000477, "&Betöltés");
    btnLoad->setDefault(true);
    btnCancel = KMMakeButton(this, "btnCancel", 9750023, "&Mégsem");
    row->addWidget(btnLoad);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    // The button is the default one and Enter can press it with no row selected; the dialog then
    // stays open.
    connect(btnLoad, &QAbstractButton::clicked, this, [this] {
        if (lbTitles->currentRow() >= 0)
            accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnDelete, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnDeleteClick(); }); });
    connect(lbTitles, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lbTitles, &QListWidget::currentRowChanged, this, [this](int r) {
        // The handler also runs while Refresh() empties and fills the list, when the row may have
        // no entry. The labels then keep their text.
        if (r < 0 || r >= m_list.size())
            return;
        const TChoice &c = m_list.at(r);
        lblModifiable->setText(GetLangText(9000474, QStringLiteral("Módosítható")) + QStringLiteral(": ") +
                               (c.query.modifiable ? GetLangText(-100, QStringLiteral("Igen"))
                                                    : GetLangText(-101, QStringLiteral("Nem"))));
        lblClerk->setText(GetLangText(9000036, QStringLiteral("Ügyintéző")) + QStringLiteral(": ") + c.clerk);
        lblModified->setText(GetLangText(9000475, QStringLiteral("Utolsó módosítás ideje")) + QStringLiteral(": ") +
                             c.modified);
        lblCreated->setText(GetLangText(9000476, QStringLiteral("Létrehozás ideje")) + QStringLiteral(": ") + c.created);
    });
    setFixedSize(420, 460);
}

// Reads the definitions that the user may run, or the whole list for one who may edit them. The
// return value tells whether there is anything to choose; LoadDefinition() asks for it before it
// shows the dialog.
bool TKMRiportLoadForm::Refresh()
{
    auto q = KMMakeQuery(
        kmSession(),
        // The title of the name table's language 3 where it has one; the order is the stored title's.
        {QStringLiteral("select f.k_riportfej_id, nvl(paramsname('K_RIPORT_FEJ', 3, f.k_riportfej_id), f.k_riport_cim) "
                        "k_riport_cim, f.k_riport_cim stored_cim, f.fo_tipus, f.zentho_id, f.modosithato, "
                        "to_char(f.rogzites, 'yyyy.mm.dd hh24:mi:ss') srogzites, to_char(f.modositas, "
                        "'yyyy.mm.dd hh24:mi:ss') smodositas, u.k_ugyi_nev from k_riport_fej f left join "
                        "k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id"),
         QStringLiteral("where ZSM_QIRO.GET_SM_RIGHT('konyvfunc_felhaszn_leker_fut', get_table_id('K_RIPORT_FEJ'), "
                        "f.k_riportfej_id, get_ugyi_id, null) = 1"),
         QStringLiteral("   or ZSM_QIRO.GET_SM_RIGHT('konyvfunc_felhaszn_leker_edit', null, null, get_ugyi_id, null) "
                        "= 1"),
         QStringLiteral("order by nlssort(f.k_riport_cim, 'nls_sort=HUNGARIAN')")});
    q->Open();
    // The row number is kept, not the definition. After a deletion the cursor is therefore on the
    // entry that moved up into its place, or on the last one.
    const int keep = lbTitles->currentRow();
    m_list.clear();
    lbTitles->clear();
    for (q->First(); !q->Eof(); q->Next()) {
        TChoice c;
        c.query.id = RepFieldText(q.get(), "K_RIPORTFEJ_ID");
        c.query.title = RepFieldText(q.get(), "K_RIPORT_CIM");
        c.storedTitle = RepFieldText(q.get(), "STORED_CIM");
        c.query.systemKey = RepFieldText(q.get(), "ZENTHO_ID").trimmed();
        c.query.modifiable = RepFieldText(q.get(), "MODOSITHATO") != QLatin1String("N");
        c.mainType = RepFieldText(q.get(), "FO_TIPUS").toInt();
        c.clerk = RepFieldText(q.get(), "K_UGYI_NEV");
        c.modified = RepFieldText(q.get(), "SMODOSITAS");
        c.created = RepFieldText(q.get(), "SROGZITES");
        m_list << c;
    }
    // Sorted by the stored title, while the list shows the translated one, so the order does not
    // change with the language of the titles. The titles are added after sorting, which keeps row
    // r of the list equal to entry r of m_list.
    sortByHungarianTitle(m_list, [](const TChoice &c) { return c.storedTitle; });
    for (const TChoice &c : m_list)
        lbTitles->addItem(c.query.title);
    lbTitles->setCurrentRow(qBound(0, keep, int(m_list.size()) - 1));
    return !m_list.isEmpty();
}

void TKMRiportLoadForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        RepGuarded(this, [this] { btnDeleteClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Without a current row the result is an empty choice with no id, not an error.
TKMRiportLoadForm::TChoice TKMRiportLoadForm::Current() const
{
    const int r = lbTitles->currentRow();
    return r >= 0 && r < m_list.size() ? m_list.at(r) : TChoice();
}

// Refuses protected definitions before it asks for confirmation, and reads the list again after
// the deletion so that row numbers and entries match.
void TKMRiportLoadForm::btnDeleteClick()
{
    const int r = lbTitles->currentRow();
    if (r < 0 || r >= m_list.size())
        return;
    if (DeleteRefused(m_list.at(r).query, m_site)) {
        AppMessageDlgByID(9001222, mtError, mbOK, QStringLiteral("Ez a lekérdezés nem törölhető!"));
        return;
    }
    if (AppMessageDlgByID(9200277, mtConfirmation, mbOK | mbCancel,
                          QStringLiteral("Biztosan törölni szeretné a kijelölt riportot?")) != mrOk)
        return;
    // A refusal of the server is shown (the caller's guard), and the list stays as it is.
    if (TKMAppServer *app = TKMAppServer::Instance())
        app->KMReportDelete(m_list.at(r).query.id, true);
    Refresh();
}
