/*
 * Builds labelled controls for a window and places them pair by pair in a QGridLayout. combo() and
 * brandLookup() create a control, name it, make its label through label() and hand both to
 * place(), which moves the shared row and column position on, so the order of the calls is the
 * order on screen. The two free functions add a button to a row and tie a grid's tooltip to its
 * focused row.
 */
#include "vehiclesales/catalogue/ncarfieldgrid.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "rpc/memtable.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TNcarFieldGrid::TNcarFieldGrid(QWidget *parent, QGridLayout *grid, int pairsPerRow)
    : m_parent(parent), m_grid(grid), m_columns(pairsPerRow * 2)
{
}

QLabel *TNcarFieldGrid::label(const char *name, int id, const char *text)
{
    auto *l = new QLabel(GetLangText(id, QString::fromUtf8(text)), m_parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A pair takes two grid columns. With pairsPerRow 3, m_columns is 6: the pairs start at columns 0,
// 2 and 4, then the position reaches 6 and wraps to column 0 of the next row.
void TNcarFieldGrid::place(QLabel *label, QWidget *control)
{
    m_grid->addWidget(label, m_row, m_column);
    m_grid->addWidget(control, m_row, m_column + 1);
    m_column += 2;
    if (m_column >= m_columns) {
        m_column = 0;
        ++m_row;
    }
}

QLabel *TNcarFieldGrid::combo(TZComboEdit *&edit, const char *name, int id, const char *text)
{
    edit = new TZComboEdit(m_parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetCustomValue(0);
    QLabel *l = label((QByteArray("lb_") + name).constData(), id, text);
    place(l, edit);
    return l;
}

QLabel *TNcarFieldGrid::brandLookup(TZDBLookupComboBox *&lookup, const char *name, int id, const char *text)
{
    lookup = new TZDBLookupComboBox(m_parent);
    lookup->SetName(QLatin1String(name));
    lookup->SetKeyField(QStringLiteral("BRAND_ID"));
    lookup->SetListField(QStringLiteral("BRAND"));
    lookup->SetNullValue(0);
    QLabel *l = label((QByteArray("lb_") + name).constData(), id, text);
    place(l, lookup);
    return l;
}

QPushButton *NcarButton(QWidget *parent, QBoxLayout *into, const char *name, int id, const char *caption)
{
    auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    into->addWidget(b);
    return b;
}

void NcarShowNoteAsHint(TZcxGridDBTableView *view, TZMemTable *rows)
{
    // The connection ends with the view, but rows is held as a bare pointer, so the table must
    // outlive every focus signal of the view.
    QObject::connect(view, &TZcxGridDBTableView::FocusedRowChanged, view, [view, rows] {
        if (!rows->Active() || rows->IsEmpty()) {
            view->setToolTip(QString());
            return;
        }
        const QString note = GridFocusedFieldValue(view, rows, QStringLiteral("OPTIONS_NOTE")).toString();
        view->setToolTip(note.isEmpty() ? GridFocusedFieldValue(view, rows, QStringLiteral("OPTIONS_NAME")).toString()
                                        : note);
    });
}
