#pragma once
// The small pieces the fixed-asset register's pages share: amounts and days in edits,
// lookup boxes with keys, the register's queries, grids and buttons.

#include "accounting/dialogs/kmdateedit.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <tuple>

namespace assetui {

using qiro::Decimal;
using namespace qiro::masterdata;

inline const QString kEditRight = QStringLiteral("konyvfunc_targyieszk_edit");

inline QString tr9(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

inline Decimal amountOf(const QLineEdit *edit)
{
    QString t = edit->text().trimmed();
    t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    return t.isEmpty() ? Decimal() : Decimal::FromString(t);
}

inline void setAmount(QLineEdit *edit, Decimal value)
{
    edit->setText(value.ToString(2));
}

inline bool amountNegative(const QLineEdit *edit)
{
    return amountOf(edit) < Decimal();
}

inline void setDay(TZDateEdit *edit, const QVariant &value)
{
    const QDate d =
        value.toDate().isValid() ? value.toDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
    edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}

inline QVariant dayParam(TZDateEdit *edit)
{
    const QDate d = DeskDay(edit);
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

inline void selectKey(QComboBox *box, const QVariant &key)
{
    const QString k = key.toString();
    box->setCurrentIndex(k.isEmpty() ? 0 : qMax(0, box->findData(k)));
}

inline QVariant keyOf(const QComboBox *box)
{
    const QString k = box->currentData().toString();
    return k.isEmpty() ? QVariant() : QVariant(k);
}

// A lookup box: an empty first row, then the rows' names with their keys.
inline void fillBox(QComboBox *box, const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    box->clear();
    box->addItem(QString(), QString());
    for (const QVariantMap &row : RegisterQueryRows(sql, params))
        box->addItem(row.value(QStringLiteral("NAME")).toString(),
                     row.value(QStringLiteral("KEY")).toString());
}

inline std::unique_ptr<TZRpcClientDBQuery> makeQuery(QObject *owner)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    q->SetSession(RegisterSession());
    q->SetBackendName(QStringLiteral("accounting"));
    return q;
}

struct TCol
{
    const char *field;
    int text;
    const char *title;
    bool visible;
};

inline void addColumns(TZDBGrid *grid, std::initializer_list<TCol> cols)
{
    for (const TCol &c : cols) {
        TZColumn *col = grid->AddColumn();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->SetTitleCaption(tr9(c.text, c.title));
        col->SetVisible(c.visible);
    }
}

// A list grouped by one column (none: no groups): each group ends with the sums of the
// amount columns, the list with their grand totals ("#,0;#,0"); the view is named for the
// window's tests.
inline TZcxGridDBTableView *groupedList(TZcxGrid *grid, const char *name, std::initializer_list<TCol> cols,
                                        TDataSource *source, const char *groupField,
                                        std::initializer_list<const char *> sums)
{
    QList<qiro::masterdata::TRegisterColumn> columns;
    for (const TCol &c : cols) {
        qiro::masterdata::TRegisterColumn column;
        column.field = QString::fromLatin1(c.field);
        column.textId = c.text;
        column.caption = QString::fromUtf8(c.title);
        column.visible = c.visible;
        column.grouped = groupField && qstrcmp(c.field, groupField) == 0;
        columns << column;
    }
    TZcxGridDBTableView *view = qiro::masterdata::CreateRegisterView(grid, columns, source);
    view->setObjectName(QString::fromLatin1(name));
    view->OptionsView.ColumnAutoWidth = false;
    // The columns keep the widths fitted to the still empty view otherwise, a few pixels
    // each: every column is as wide as its caption needs (a saved layout sets its own).
    const QFontMetrics metrics(view->horizontalHeader()->font());
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *column = view->GetColumn(i);
        column->SetWidth(std::max(70, metrics.horizontalAdvance(column->Caption()) + 24));
    }
    for (const char *field : sums)
        if (TZcxGridDBColumn *column = view->ColumnByFieldName(QString::fromLatin1(field))) {
            column->FooterKind = column->GroupFooterKind = qiro::grid::skSum;
            column->FooterFormat = column->GroupFooterFormat = QStringLiteral("#,0;#,0");
        }
    // A click on a column's header makes it the column the typed search looks in.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [view](int section) { view->IncSearchItem = view->GetColumn(section); });
    // A list without sums (and without groups) shows no footer lines.
    view->SetFooterVisible(sums.size() > 0);
    view->SetGroupFootersVisible(sums.size() > 0 && groupField);
    return view;
}

// Amount columns of every grid of the register show two decimals.
inline void formatAmounts(TZRpcClientDBQuery &q, std::initializer_list<const char *> fields)
{
    for (const char *f : fields)
        if (TField *field = q.FieldByName(QString::fromLatin1(f)))
            field->DisplayFormat = QStringLiteral(",0.00;-,0.00");
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The identifier range, serial number and gross and net value ranges both asset lists
// filter by, made in their tab order.
std::tuple<QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *>
rangeEdits(QWidget *parent)
{
    return {lineEdit(parent, "aztol", 8),  lineEdit(parent, "azig", 8),  lineEdit(parent, "gyszam", 30),
            lineEdit(parent, "bertektol"), lineEdit(parent, "bertekig"), lineEdit(parent, "nertektol"),
            lineEdit(parent, "nertekig")};
}

QComboBox *comboBox(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

TZDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton *button(QWidget *parent, const char *name, int text, const char *caption)
{
    auto *b = new QPushButton(tr9(text, caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// "---": the period dialog "Dátum megadás" on the two dates, which take the chosen period.
inline void choosePeriod(QWidget *owner, TZDateEdit *from, TZDateEdit *to)
{
    QDate start = DeskDay(from), end = DeskDay(to);
    QString site;
    if (!KMSelectPeriod(owner, tr9(9200096, "Dátum megadás"), start, end, false, site, 0))
        return;
    setDay(from, start);
    setDay(to, end);
}
inline QPushButton *periodButton(QWidget *parent, const char *name, TZDateEdit *from, TZDateEdit *to)
{
    QPushButton *b = button(parent, name, 9000006, "---");
    QObject::connect(b, &QPushButton::clicked, parent, [parent, from, to] { choosePeriod(parent, from, to); });
    return b;
}

// Delete in a lookup box of a list's filters empties it.
inline void clearOnDelete(QWidget *owner, std::initializer_list<QComboBox *> boxes)
{
    ClearOnDelete(owner, boxes);
}

// Enter moves a list window's focus to its next control, Shift+Enter to the one before
// (as Tab and Shift+Tab do); a button keeps its Enter, and so does the list's grid.
class TEnterSteps : public QObject
{
public:
    TEnterSteps(QWidget *window, QWidget *grid) : QObject(window), m_window(window), m_grid(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            QWidget *focus = m_window->focusWidget();
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && focus &&
                !qobject_cast<QPushButton *>(focus) && (!m_grid || !m_grid->isAncestorOf(focus))) {
                const bool back = key->modifiers() & Qt::ShiftModifier;
                QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                              back ? Qt::ShiftModifier : Qt::NoModifier);
                QCoreApplication::sendEvent(m_window, &tab);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window, *m_grid;
};
inline void enterSteps(QWidget *window, QWidget *grid)
{
    window->installEventFilter(new TEnterSteps(window, grid));
}

// "Mezok": the two-list chooser of a list's columns ("&Available fields", "&List fields"),
// in the order given.
inline TZDualListDialog *fieldChooser(QWidget *parent)
{
    auto *d = new TZDualListDialog(parent);
    d->SetName(QStringLiteral("dlFields"));
    d->Sorted = false;
    d->ScrSorted = false;
    d->Label1Caption()->SetLanguageID(9002290);
    d->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    d->Label2Caption()->SetLanguageID(9002291);
    d->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    return d;
}

// A list's captioned filters: the first four rows in the left column, the rest beside them.
struct TFilterRow
{
    int text;
    const char *caption;
    QWidget *a, *b;
};
inline QGridLayout *filterGrid(QWidget *parent, std::initializer_list<TFilterRow> rows)
{
    auto *filters = new QGridLayout;
    int r = 0;
    for (const TFilterRow &row : rows) {
        const int column = r < 4 ? 0 : 3;
        const int line = r < 4 ? r : r - 4;
        filters->addWidget(new QLabel(tr9(row.text, row.caption), parent), line, column);
        filters->addWidget(row.a, line, column + 1);
        if (row.b)
            filters->addWidget(row.b, line, column + 2);
        ++r;
    }
    return filters;
}

// A list's buttons: "Keres", "Lista" and "Feltétel törlés" on the left, "Mégsem" on the right.
struct TListButtons
{
    QPushButton *keres = nullptr, *lista = nullptr, *torl = nullptr, *megsem = nullptr;
    QHBoxLayout *layout = nullptr;
};
inline TListButtons listButtons(QWidget *parent)
{
    TListButtons b;
    b.keres = button(parent, "bb_keres", 9000138, "Keres");
    b.lista = button(parent, "bt_lista", 9000027, "Lista");
    b.torl = button(parent, "torl", 1005046, "Feltétel törlés");
    b.megsem = button(parent, "bt_megsem", 9000067, "Mégsem");
    b.layout = new QHBoxLayout;
    for (QPushButton *p : {b.keres, b.lista, b.torl})
        b.layout->addWidget(p);
    b.layout->addStretch();
    b.layout->addWidget(b.megsem);
    return b;
}

// The values of an asset as of the day :pdat summed over its movement rows tf: %1 the
// gross, %2 the accounting and %3 the tax accumulated depreciation, %4 and %5 the
// accounting and tax depreciation of the year :pev.
inline QString assetValueSums(const QString &sql)
{
    return QString(sql).arg(QStringLiteral("sum(te_brutto(tf.id, :pdat))"),
                            QStringLiteral("sum(te_halmecs(tf.id, 'A', :pdat))"),
                            QStringLiteral("sum(te_halmecs(tf.id, 'T', :pdat))"),
                            QStringLiteral("sum(te_evesecs(tf.id, 'A', :pev, :pdat))"),
                            QStringLiteral("sum(te_evesecs(tf.id, 'T', :pev, :pdat))"));
}

// The lookup boxes the register's windows share, in the user's language: asset groups,
// sites and cost centres; the card's workers, projects, order numbers and statistical
// numbers.
enum class TAssetLookup
{
    Groups,
    Sites,
    CostCentres,
    Workers,
    Projects,
    Orders,
    StatisticalNumbers
};
inline void fillLookup(QComboBox *box, TAssetLookup kind)
{
    switch (kind) {
    case TAssetLookup::Groups:
        fillBox(box,
                QStringLiteral(
                    "select c.id KEY, nvl(p.description, c.megnev) NAME from targyi_eszk_csop c left join "
                    "params_name p on p.table_id = 'TARGYI_ESZK_CSOP' and p.lang_id = :plang and "
                    "p.record_id = c.id where nvl(c.torolt, 'N') <> 'Y' order by 2"),
                {{QStringLiteral("plang"), RegisterLanguageId()}});
        break;
    case TAssetLookup::Sites:
        fillBox(box, QStringLiteral(
                         "select telephely KEY, nev NAME from k_telephely where status = 'E' order by 1"));
        break;
    case TAssetLookup::CostCentres:
        fillBox(box, QStringLiteral("select k_ktg_id KEY, k_ktg_id || ' ' || k_ktg_megnevezes NAME from "
                                    "k_koltseghely where status = 'E' order by 1"));
        break;
    case TAssetLookup::Workers:
        fillBox(box, QStringLiteral("select k_ugyi_id KEY, k_ugyi_nev NAME from k_ugyintezok where status = 'E' "
                                    "and k_ugyi_nev is not null order by 2"));
        break;
    case TAssetLookup::Projects:
        fillBox(box,
                QStringLiteral("select u.id KEY, p.description NAME from k_ugylet u join params_name p on "
                               "p.table_id = 'K_UGYLET' and p.lang_id = :plang and p.record_id = u.id where "
                               "u.status = 'E' order by 2"),
                {{QStringLiteral("plang"), RegisterLanguageId()}});
        break;
    case TAssetLookup::Orders:
        fillBox(box, QStringLiteral("select distinct t_gk_ugylet KEY, t_gk_ugylet NAME from t_gk_karton where "
                                    "t_gk_ugylet is not null order by 1"));
        break;
    case TAssetLookup::StatisticalNumbers:
        fillBox(box, QStringLiteral("select k_ksh_id KEY, szam || ' ' || k_ksh_megnev NAME from k_ksh_szam where "
                                    "status = 'E' order by 2"));
        break;
    }
}
inline QComboBox *lookupBox(QWidget *parent, const char *name, TAssetLookup kind)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    fillLookup(box, kind);
    return box;
}

// The conditions of a list's search as they are built from its filters: each filled
// filter adds its bound condition and its part of the print's subtitle.
struct TAssetFilter
{
    QString where, description;
    QList<QPair<QString, QVariant>> params;

    void part(int id, const char *text, const QString &value)
    {
        const QString t = tr9(id, text);
        description += (t.contains(QLatin1String("%s")) ? QString(t).replace(QStringLiteral("%s"), value)
                                                        : t + u' ' + value) +
                       u' ';
    }
    // A lookup's key (none when empty).
    void box(QComboBox *b, const char *column, const char *param, int text, const char *caption)
    {
        if (!keyOf(b).isValid())
            return;
        where += QStringLiteral(" and %1 = :%2").arg(QLatin1String(column), QLatin1String(param));
        params.append({QString::fromLatin1(param), keyOf(b)});
        part(text, caption, b->currentText());
    }
    // The identifier at least "from" and at most "to" (either may be empty), each with its
    // part of the subtitle: as numbers over the assets without prefix, else as texts. A
    // numeric bound is a whole number (the caller has checked it).
    void identifierRange(const QString &from, const QString &to, bool numeric)
    {
        const struct
        {
            QString value;
            const char *op, *param;
            int text;
            const char *caption;
        } bounds[] = {{from.trimmed(), ">=", "paztol", 9200422, "%s azonosítótól"},
                      {to.trimmed(), "<=", "pazig", 9200423, "%s azonosítóig"}};
        for (const auto &b : bounds) {
            if (b.value.isEmpty())
                continue;
            where +=
                numeric
                    ? QStringLiteral(" and te.prefix is null and to_number(te.azonosito) %1 to_number(:%2)")
                          .arg(QLatin1String(b.op), QLatin1String(b.param))
                    : QStringLiteral(" and te.azonosito %1 :%2")
                          .arg(QLatin1String(b.op), QLatin1String(b.param));
            params.append({QString::fromLatin1(b.param), b.value});
            part(b.text, b.caption, b.value);
        }
    }
    // The serial number's beginning.
    void serial(QLineEdit *edit)
    {
        const QString typed = edit->text().trimmed();
        if (typed.isEmpty())
            return;
        where += QStringLiteral(" and te.gyari_szam like :pgysz || '%'");
        params.append({QStringLiteral("pgysz"), typed});
        part(9200424, "%s gyári szám", typed);
    }
    // The gross and net bounds; false (with the refusal shown and the field focused) when
    // one is not a number.
    bool amounts(QLineEdit *grossFrom, QLineEdit *grossTo, QLineEdit *netFrom, QLineEdit *netTo)
    {
        const struct
        {
            QLineEdit *edit;
            const char *condition, *param;
            int text;
            const char *caption;
        } bounds[] = {{grossFrom, "te.brutto >=", "pbtol", 9200425, "%s bruttó értéktől"},
                      {grossTo, "te.brutto <=", "pbig", 9200426, "%s bruttó értékig"},
                      {netFrom, "te.netto >=", "pntol", 9200427, "%s nettó értéktől"},
                      {netTo, "te.netto <=", "pnig", 9200428, "%s nettó értékig"}};
        for (const auto &a : bounds) {
            const QString typed = a.edit->text().trimmed();
            if (typed.isEmpty())
                continue;
            bool ok = false;
            QString(typed).remove(u' ').replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                AppMessageDlg(tr9(9860065, "Az érték nem szám!"), mtWarning, mbOK);
                a.edit->setFocus();
                return false;
            }
            where += QStringLiteral(" and %1 :%2").arg(QLatin1String(a.condition), QLatin1String(a.param));
            params.append({QString::fromLatin1(a.param), amountOf(a.edit).ToDouble()});
            part(a.text, a.caption, typed);
        }
        return true;
    }
};

// The signed amounts of a movement row tf of kind tm, as the lists show them: the value
// by the gross sign ('+' adds, '-' and '0' take off), the depreciations negated by the
// accumulated sign '-'.
inline QString signedValueSql()
{
    return QStringLiteral(
        "case tm.brutto when '+' then nvl(tf.ertek, 0) when '-' then -nvl(tf.ertek, 0) when '0' then "
        "-nvl(tf.ertek, 0) else 0 end");
}
inline QString signedDepreciationSql(bool tax)
{
    return tax ? QStringLiteral("case tm.thalmertekcsokk when '-' then -nvl(tf.tertekcsokk, 0) else "
                                "nvl(tf.tertekcsokk, 0) end")
               : QStringLiteral(
                     "case tm.halmertekcsokk when '-' then -nvl(tf.ertekcsokk, 0) else nvl(tf.ertekcsokk, 0) "
                     "end");
}

} // namespace assetui
