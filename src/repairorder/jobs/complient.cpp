/*
 * Loads the whole complaint catalogue into a tree once, while the dialog is being built, and lets
 * the user accept an entry flagged as last level. The search works on the loaded tree alone:
 * matches are copied with their ids into a result list, and a double click there leads back to the
 * tree item. The tree's current item is the one source of the choice; moving it updates currentId
 * and the OK button. startCode has to be set between construction and the first show, because that
 * is when the start entry is looked up.
 */
#include "repairorder/jobs/complient.h"
#include "controls/sessionsorteditem.h"
#include "base/sessionlocale.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "shell/crmdatamod.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::masterdata;

namespace {

// Tree items and result rows store the id under the same role, which is how a found row is traced
// back to its tree item.
constexpr int cpIdRole = Qt::UserRole;
constexpr int cpLastLevelRole = Qt::UserRole + 1;

QString cpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

namespace qiro::repairorder {

// Lines are matched as substrings in any order: the lines "zaj" and "fék" both occur in "Fék zaj
// elöl", while adding a line "hátul" makes it fail. Both sides go through the session locale's
// upper case, so accented letters compare alike.
bool ComplientNameMatches(const QString &searchMemo, const QString &name)
{
    const QLocale locale = qiro::SessionLocale();
    const QString upperName = locale.toUpper(name);
    bool any = false;
    for (const QString &line : searchMemo.split(u'\n')) {
        const QString word = locale.toUpper(line.trimmed());
        // Every string contains the empty one, so a memo of blank lines would match the whole
        // catalogue without this skip.
        if (word.isEmpty())
            continue;
        any = true;
        if (!upperName.contains(word))
            return false;
    }
    return any;
}

} // namespace qiro::repairorder

Tcomplient_frm::Tcomplient_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("complient_frm"));
    setWindowTitle(cpText(0, "Ügyfél hibajelentés kód"));
    grid = new QTreeWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(2);
    grid->setHeaderLabels({cpText(0, "Kód"), cpText(1000053, "Megnevezés")});
    grid->setSortingEnabled(true);
    grid->sortByColumn(1, Qt::AscendingOrder);
    e_search = new QPlainTextEdit(this);
    e_search->setObjectName(QStringLiteral("e_search"));
    e_search->setMaximumHeight(80);
    btn_search = new TZButton(cpText(0, "&Keres"), this);
    btn_search->setObjectName(QStringLiteral("btn_search"));
    grid_search = new QListWidget(this);
    grid_search->setObjectName(QStringLiteral("grid_search"));
    b_ok = new TZButton(QStringLiteral("OK"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_close = new TZButton(cpText(0, "Bezár"), this);
    b_close->setObjectName(QStringLiteral("b_close"));

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(cpText(0, "&Keres"), this));
    side->addWidget(e_search);
    side->addWidget(btn_search);
    side->addWidget(grid_search, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(grid, 2);
    body->addLayout(side, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(buttons);
    resize(760, 520);

    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(grid, &QTreeWidget::currentItemChanged, this, [this] { q_levelsAfterScroll(); });
    connect(grid, &QTreeWidget::itemDoubleClicked, this, [this] { gridDblClick(); });
    connect(grid_search, &QListWidget::itemDoubleClicked, this, [this] { grid_searchDblClick(); });
    e_search->installEventFilter(this);
    grid_search->installEventFilter(this);
    // Comes last because it fills the grid and disables b_ok, so both must exist by then.
    FormCreate();
}

Tcomplient_frm::~Tcomplient_frm()
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
}

void Tcomplient_frm::FormCreate()
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    // The names in the active language, else in the first one.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select complient_id, ref_id, complient_code, nvl(paramsname('complient', :langid, "
                       "complient_id), paramsname('complient', Null, complient_id)) description, last_level from "
                       "complient where deleted is null"),
        {{QStringLiteral("langid"), RegisterLanguageId()}});
    // The query has no order, so a child row can come before its parent. All items are created
    // first and linked in a second pass.
    QHash<int, QTreeWidgetItem *> items;
    QHash<int, int> parents;
    for (const QVariantMap &row : rows) {
        auto *item = new TSessionSortedTreeItem;
        const int id = row.value(QStringLiteral("COMPLIENT_ID")).toInt();
        item->setText(0, row.value(QStringLiteral("COMPLIENT_CODE")).toString());
        item->setText(1, row.value(QStringLiteral("DESCRIPTION")).toString());
        item->setData(0, cpIdRole, id);
        // Any non-blank text in LAST_LEVEL counts as set; the flag later decides whether OK is
        // enabled.
        item->setData(0, cpLastLevelRole, !row.value(QStringLiteral("LAST_LEVEL")).toString().trimmed().isEmpty());
        items.insert(id, item);
        parents.insert(id, row.value(QStringLiteral("REF_ID")).toInt());
    }
    // An entry with ref_id 5 goes under item 5. When ref_id is empty, names the entry itself or
    // names an entry that the query left out as deleted, the entry stands at the top level, so it
    // still gets an owner and stays reachable.
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QTreeWidgetItem *parent = items.value(parents.value(it.key()));
        if (parent && parent != it.value())
            parent->addChild(it.value());
        else
            grid->addTopLevelItem(it.value());
    }
    grid->collapseAll();
    grid->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    currentId = 0;
    b_ok->setEnabled(false);
}

// Walks the tree from the top and gives null when no item has the id.
QTreeWidgetItem *Tcomplient_frm::ItemOf(int complientId) const
{
    for (QTreeWidgetItemIterator it(grid); *it; ++it)
        if ((*it)->data(0, cpIdRole).toInt() == complientId)
            return *it;
    return nullptr;
}

void Tcomplient_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A dialog can get several show events; the flag keeps a later one from moving the user's
    // selection back to the start entry.
    if (!m_shown) {
        m_shown = true;
        ZFormShow();
    }
}

void Tcomplient_frm::ZFormShow()
{
    QTreeWidgetItem *start = nullptr;
    // The code must be equal, case included, and the first hit wins. An empty startCode skips the
    // walk.
    for (QTreeWidgetItemIterator it(grid); *it && !startCode.isEmpty(); ++it)
        if ((*it)->text(0) == startCode) {
            start = *it;
            break;
        }
    // An unknown or empty start code falls back to the first top-level entry in sort order, which
    // is still null in an empty catalogue.
    if (!start)
        start = grid->topLevelItem(0);
    if (start)
        grid->setCurrentItem(start);
    // Called directly as well, since an empty tree or an unchanged current item sends no change
    // signal.
    q_levelsAfterScroll();
    grid->setFocus();
}

// Keeps currentId and b_ok in step with the tree. On a grouping entry OK is disabled, and that
// state is what the double click and ChooseComplientCode test.
void Tcomplient_frm::q_levelsAfterScroll()
{
    QTreeWidgetItem *item = grid->currentItem();
    currentId = item ? item->data(0, cpIdRole).toInt() : 0;
    b_ok->setEnabled(item && item->data(0, cpLastLevelRole).toBool());
}

QString Tcomplient_frm::CurrentCode() const
{
    QTreeWidgetItem *item = grid->currentItem();
    return item ? item->text(0) : QString();
}

QString Tcomplient_frm::CurrentDescription() const
{
    QTreeWidgetItem *item = grid->currentItem();
    return item ? item->text(1) : QString();
}

// An empty memo leaves the earlier results standing, whereas a memo of blank lines clears them and
// finds nothing. Grouping entries are searched too, so a result need not be one that can be
// accepted.
void Tcomplient_frm::btn_searchClick()
{
    if (e_search->toPlainText().isEmpty())
        return;
    grid_search->clear();
    const QString memo = e_search->toPlainText();
    for (QTreeWidgetItemIterator it(grid); *it; ++it)
        if (qiro::repairorder::ComplientNameMatches(memo, (*it)->text(1))) {
            auto *found = new QListWidgetItem((*it)->text(1), grid_search);
            found->setData(cpIdRole, (*it)->data(0, cpIdRole));
        }
    if (grid_search->count() == 0)
        e_search->setFocus();
    else {
        grid_search->setCurrentRow(0);
        grid_search->setFocus();
    }
}

void Tcomplient_frm::grid_searchDblClick()
{
    QListWidgetItem *found = grid_search->currentItem();
    if (!found)
        return;
    // Opens every ancestor first, so that the item is visible when it becomes current.
    if (QTreeWidgetItem *item = ItemOf(found->data(cpIdRole).toInt())) {
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        grid->setCurrentItem(item);
        grid->scrollToItem(item);
    }
    grid->setFocus();
    // Undoes what eventFilter did on entering the result list. The grid is not watched, so moving
    // the focus there would leave the search button as the default.
    btn_search->setDefault(false);
    b_ok->setDefault(true);
}

void Tcomplient_frm::gridDblClick()
{
    if (b_ok->isEnabled())
        accept();
}

bool Tcomplient_frm::eventFilter(QObject *watched, QEvent *event)
{
    // In the search memo and the result list the search button is the default one.
    if (event->type() == QEvent::FocusIn && (watched == e_search || watched == grid_search)) {
        b_ok->setDefault(false);
        btn_search->setDefault(true);
    }
    return TZForm::eventFilter(watched, event);
}

// After Cancel both arguments keep their values. The form lives until the return, so the current
// item can still be read after exec; its destructor then stores the window dimensions.
bool ChooseComplientCode(QString &code, QString &description)
{
    auto form = std::make_unique<Tcomplient_frm>(QApplication::activeWindow());
    form->startCode = code;
    if (form->exec() != QDialog::Accepted || !form->b_ok->isEnabled())
        return false;
    code = form->CurrentCode();
    description = form->CurrentDescription();
    return true;
}
