/*
 * Edits the mapping from invoice type and optional brand to prefix in a grid whose cells are combo
 * boxes. The choice lists are loaded first, because each new row copies them into its own boxes;
 * the stored mapping is then read into rows. The last line of the grid is an empty one that turns
 * into a real row as soon as it gets the focus, and a new empty line follows it. Changes stay in
 * the grid until saving, which reads the ids back from the boxes and writes the whole mapping
 * anew.
 */
#include "documents/prefixes/impinvtypeprefix.h"

#include "controls/zbuttons.h"
#include "base/langtext.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixrules.h"
#include "shell/datamod.h"
#include "controls/zcomboedit.h"
#include "shell/mainform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column numbers of the grid; the header labels in the constructor must stand in this order.
enum { kIipInvType = 0, kIipPrefix = 1, kIipBrand = 2 };

// Takes the columns by the names "id" and "name", so each query must alias its columns that way.
// An id that is missing or not a number becomes 0, which the grid treats as no choice.
QList<QPair<int, QString>> iipPairs(const QList<QVariantMap> &rows)
{
    QList<QPair<int, QString>> out;
    for (const QVariantMap &r : rows)
        out.append({r.value(QStringLiteral("id")).toInt(), r.value(QStringLiteral("name")).toString()});
    return out;
}

} // namespace

Timp_invtype_prefix_frm::Timp_invtype_prefix_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("imp_invtype_prefix_frm"));
    setWindowTitle(GetLangText(2300029, QStringLiteral("Importált számlák prefixei")));
    // Without the data module the session stays null; the lists then stay empty and the grid shows
    // just its empty line.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_session = dm->GetAppSession();
    grid = new QTableWidget(0, 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({GetLangText(1000587, QStringLiteral("Számla típus")),
                                     GetLangText(1000592, QStringLiteral("Prefix")),
                                     GetLangText(2102554, QStringLiteral("Márka"))});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(kIipInvType, 200);
    grid->setColumnWidth(kIipPrefix, 220);
    TMainForm *main = TMainForm::Instance();
    // The brand column follows the main window's brand box. A hidden column still has its boxes,
    // so a stored brand survives loading and saving here.
    grid->setColumnHidden(kIipBrand, !(main && main->e_brand && main->e_brand->isVisibleTo(main)));
    const auto button = [this](const char *name, int id, const char *text) {
        return NamedButton<QPushButton>(this, name, id, text);
    };
    b_new = button("b_new", 1000032, "Új tétel");
    b_del_rec = button("b_del_rec", 1000034, "Delete");
    cus_save = button("cus_save", 1001341, "Mentés");
    b_close = button("b_close", 1000689, "Bezárás");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new);
    buttons->addWidget(b_del_rec);
    buttons->addStretch(1);
    buttons->addWidget(cus_save);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(640, 360);
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(cus_save, &QPushButton::clicked, this, [this] { cus_saveClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // The three lists must be filled before re_fresh(), since addRow() copies the choices and does
    // not look at the lists again.
    LoadImpInvTypes();
    LoadImpPrefixes();
    if (m_session)
        m_brand = iipPairs(FormatQueryRows(
            m_session,
            QStringLiteral("select brand_id id, nvl(paramsname('NCAR_BRAND', :l, brand_id), brand) name from "
                           "ncar_brand order by 2"),
            {{QStringLiteral("l"), PrefixLanguageId()}}));
    re_fresh();
    FinishCreate();
}

// The name in the user's language is preferred, with the type's own description where there is
// none; "order by 2" sorts by that shown name.
void Timp_invtype_prefix_frm::LoadImpInvTypes()
{
    if (m_session)
        m_inv_type = iipPairs(FormatQueryRows(
            m_session,
            QStringLiteral("select inv_type_id id, nvl(paramsname('INV_TYPE', :l, inv_type_id), description) name "
                           "from inv_type where inv_type_id in (1, 2, 5, 7, 8, 9, 10, 11, 13) order by 2"),
            {{QStringLiteral("l"), PrefixLanguageId()}}));
}

// Deleted prefixes are not offered. A stored row that still points to one is shown by addRow() as
// "#" and its id, so saving keeps it.
void Timp_invtype_prefix_frm::LoadImpPrefixes()
{
    if (m_session)
        m_prefix = iipPairs(FormatQueryRows(
            m_session,
            QStringLiteral("select prefix_id id, prefix_value || '  ' || paramsname('PREFIX', :l, prefix_id) name "
                           "from prefix where prefix_group_id = 3 and in_out = 1 and deleted is null order by "
                           "prefix_value"),
            {{QStringLiteral("l"), PrefixLanguageId()}}));
}

// Appends a row at the end of the grid. Calling it while the empty line is already there would
// make the added row the new last line, so re_fresh() adds the stored rows first and the empty
// line after them.
void Timp_invtype_prefix_frm::addRow(int invType, int prefix, int brand)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    const auto cell = [this, row](int column, const QList<QPair<int, QString>> &choices, int value) {
        auto *c = new QComboBox(grid);
        c->setObjectName(QStringLiteral("cell_%1_%2").arg(row).arg(column));
        // The empty choice carries id 0, the value cellId() reports for nothing chosen.
        c->addItem(QString(), 0);
        for (const auto &choice : choices)
            c->addItem(choice.second, choice.first);
        // A stored id the list no longer offers stays as it is.
        if (value > 0 && c->findData(value) < 0)
            c->addItem(QStringLiteral("#%1").arg(value), value);
        // An id that is not found gives -1, which is raised to 0 and so selects the empty choice.
        c->setCurrentIndex(std::max(0, c->findData(value)));
        // Lets eventFilter() see the box's focus and key events; without it the new-row line would
        // not start a row and Enter would not move on.
        c->installEventFilter(this);
        grid->setCellWidget(row, column, c);
    };
    cell(kIipInvType, m_inv_type, invType);
    cell(kIipPrefix, m_prefix, prefix);
    cell(kIipBrand, m_brand, brand);
}

bool Timp_invtype_prefix_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress) {
        int row = -1, column = -1;
        // The position is searched for on every event instead of being remembered in the box,
        // because deleting a row shifts the ones below it.
        for (int r = 0; r < grid->rowCount() && row < 0; ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->cellWidget(r, c) == watched) {
                    row = r;
                    column = c;
                    break;
                }
        if (row >= 0 && event->type() == QEvent::FocusIn) {
            // Must be tested before anything is added: startRow() appends a line, after which this
            // row is no longer the last one and gets the focus without starting another.
            if (isNewRowLine(row))
                startRow(row);
            grid->setCurrentCell(row, column);
        }
        if (row >= 0 && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                // The next shown cell of the row, else the first of the next row.
                int r = row, c = column;
                // Steps right, then to the start of the next row, passing over hidden columns.
                // With the brand hidden, Enter in column 1 of row 0 tries column 2, skips it and
                // lands on column 0 of row 1.
                do {
                    if (++c >= grid->columnCount()) {
                        c = 0;
                        ++r;
                    }
                } while (r < grid->rowCount() && grid->isColumnHidden(c));
                if (r < grid->rowCount()) {
                    grid->setCurrentCell(r, c);
                    if (QWidget *next = grid->cellWidget(r, c))
                        next->setFocus();
                }
                // The key is used up even when there is no further cell, so it does not reach the
                // combo box.
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Timp_invtype_prefix_frm::appendNewRowLine()
{
    addRow(0, 0, 0);
    grid->setVerticalHeaderItem(grid->rowCount() - 1, new QTableWidgetItem(QStringLiteral("*")));
}

// The last row is the empty line by position, not by its "*". This holds because filling and
// starting a row both end with appendNewRowLine(), and deleting refuses the last row.
bool Timp_invtype_prefix_frm::isNewRowLine(int row) const
{
    return row >= 0 && row == grid->rowCount() - 1;
}

void Timp_invtype_prefix_frm::startRow(int row)
{
    // Taking the header item hands over its ownership, so it is deleted here; without it the row
    // shows its ordinary number.
    delete grid->takeVerticalHeaderItem(row);
    appendNewRowLine();
}

// Gives 0 both for the empty choice and for a cell without a combo box.
int Timp_invtype_prefix_frm::cellId(int row, int column) const
{
    auto *c = qobject_cast<QComboBox *>(grid->cellWidget(row, column));
    return c ? c->currentData().toInt() : 0;
}

void Timp_invtype_prefix_frm::re_fresh()
{
    // Removes the rows together with their boxes, so the grid can be filled again from the start.
    grid->setRowCount(0);
    if (!m_session) {
        appendNewRowLine();
        return;
    }
    for (const QVariantMap &r : FormatQueryRows(
             m_session, QStringLiteral("select inv_type_id, brand_id, prefix_id from inp_invtype_prefix order by "
                                       "inv_type_id, brand_id")))
        addRow(r.value(QStringLiteral("inv_type_id")).toInt(), r.value(QStringLiteral("prefix_id")).toInt(),
               r.value(QStringLiteral("brand_id")).toInt());
    appendNewRowLine();
}

void Timp_invtype_prefix_frm::b_newClick()
{
    // The new-row line becomes the new row.
    const int row = grid->rowCount() - 1;
    // Runs before the focus is set. The box's focus event then finds a row that is no longer last;
    // in the other order the focus and this call would both add a line.
    startRow(row);
    grid->setCurrentCell(row, kIipInvType);
    grid->cellWidget(row, kIipInvType)->setFocus();
}

void Timp_invtype_prefix_frm::b_del_recClick()
{
    // The empty line cannot be deleted, since isNewRowLine() counts on it being last.
    if (grid->currentRow() >= 0 && !isNewRowLine(grid->currentRow()))
        grid->removeRow(grid->currentRow());
}

void Timp_invtype_prefix_frm::cus_saveClick()
{
    if (!m_session)
        return;
    // The stored mapping is replaced; each row is committed by itself, so that a
    // failing row leaves the ones before it stored.
    FormatExecSql(m_session, QStringLiteral("begin delete from inp_invtype_prefix; commit; end;"), {});
    for (int r = 0; r < grid->rowCount(); ++r) {
        const int invType = cellId(r, kIipInvType), prefix = cellId(r, kIipPrefix), brand = cellId(r, kIipBrand);
        // Skips rows without a type or a prefix, which includes the empty line at the end.
        if (invType <= 0 || prefix <= 0)
            continue;
        // The insert names no columns, so the values must follow the table's own order: type,
        // brand, prefix. A row without a brand stores null there, not 0.
        FormatExecSql(m_session,
                      QStringLiteral("begin insert into inp_invtype_prefix values(:inv_type_id,:brand_id,:prefix_id); "
                                     "commit; end;"),
                      {{QStringLiteral("inv_type_id"), invType},
                       {QStringLiteral("brand_id"), brand > 0 ? QVariant(brand) : QVariant()},
                       {QStringLiteral("prefix_id"), prefix}});
    }
    accept();
}
