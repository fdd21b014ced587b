/*
 * Shows how fast parts turn over in a chosen period: a window collects filters, runs one query and
 * lists the rows in a grid. The controls are the only store of the filters, apart from the chosen
 * article's id, which is kept beside the edits. Criteria() reads them at each search,
 * BuildTurnoverQuery() turns them into SQL with parameters, and b_searchClick() binds the columns
 * and opens the query. Changing a filter goes through filterChanged(), which closes the result and
 * turns printing off until the next search. Printing hands over the grid together with a text that
 * FilterSummary() builds from the same controls.
 */
#include "parts/reports/forgas.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/turnoverquery.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::masterdata;
using qiro::parts::TTurnoverCriteria;

namespace {

// The source literals hold accented letters such as those in "Időszak", so they are read as UTF-8;
// a Latin-1 conversion would garble them.
QString fgText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The article columns that only the itemised form has.
const char *const kItemFields[] = {"ART_NUMBER", "ARTNAME", "QUANTITY", "STORE_Q", "F_Q"};

} // namespace

// The order matters: the controls come first, then the grid and its layout, then the lists, and
// the signals last, so that filling the controls sets off no handler. filterChanged() at the end
// needs the query and the buttons to exist.
Tforgas_frm::Tforgas_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("forgas_frm"));
    setWindowTitle(fgText(1003831, "Forgási sebesség"));
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("q_item");

    // The label takes its buddy at once, so the control must have been created before it; that is
    // why dbc_site precedes l_site.
    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(fgText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    // Returns the pointer with its own type, so each member can be assigned without a cast.
    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    dbc_site = named(new QComboBox(this), "dbc_site");
    l_site = label(1003284, "Site", dbc_site);
    ce_artnumber = named(new TZComboEdit(this), "ce_artnumber");
    e_artname = named(new QLineEdit(this), "e_artname");
    dbc_artgroup = named(new QComboBox(this), "dbc_artgroup");
    dbc_statcodetype = named(new QComboBox(this), "dbc_statcodetype");
    m_codes = named(new QPlainTextEdit(this), "m_codes");
    m_codes->setMaximumHeight(70);
    b_codes = named(new QPushButton(QStringLiteral("..."), this), "b_codes");
    chk_permanent = named(new QCheckBox(fgText(1002211, "Permanent"), this), "chk_permanent");
    chk_not_permanent = named(new QCheckBox(fgText(1002212, "Not permanent"), this), "chk_not_permanent");
    de_from = named(new TZDateEdit(this), "de_from");
    de_to = named(new TZDateEdit(this), "de_to");
    // The user cannot type into the dates; they change through the interval dialog of
    // b_datesClick(). Being read-only does not stop text set from code, nor its textChanged
    // signal.
    for (TZDateEdit *d : {de_from, de_to})
        d->setReadOnly(true);
    b_dates = named(new QPushButton(fgText(1075075, "&---"), this), "b_dates");
    chk_itemised = named(new QCheckBox(fgText(1008770, "Tételesen"), this), "chk_itemised");
    // Starts itemised, which agrees with the grid as built below, where the article columns are
    // bound and visible.
    chk_itemised->setChecked(true);
    b_search = named(new QPushButton(fgText(1008309, "Search"), this), "b_search");
    b_print = named(new QPushButton(fgText(2001072, "Print"), this), "b_print");
    b_xls = named(new QPushButton(fgText(1075042, "&XLS file"), this), "b_xls");
    b_close = named(new QPushButton(fgText(1000382, "Close"), this), "b_close");

    tv = PartsListGrid(this, "tv", nullptr,
                       {{"ART_NUMBER", 1003103, "Finish"},
                        {"ARTNAME", 1003104, "description"},
                        {"QUANTITY", 1003832, "Kiad.menny"},
                        {"STORE_Q", 1003833, "Készl.menny"},
                        {"F_Q", 1003834, "Forgás.menny"},
                        {"VALUE", 1003835, "Kiad.ért"},
                        {"STORE_V", 1003836, "Készl.ért"},
                        {"F_V", 1003837, "Forgás.ért"}});
    for (const auto &[field, format] : {std::pair{"QUANTITY", "0"}, std::pair{"STORE_Q", "0"},
                                        std::pair{"F_Q", ",##0.000;-,##0.000"}, std::pair{"VALUE", ",##0.00;-,##0.00"},
                                        std::pair{"STORE_V", ",##0.00;-,##0.00"},
                                        std::pair{"F_V", ",##0.000;-,##0.000"}})
        tv->ColumnByFieldName(QString::fromLatin1(field))->DisplayFormat = QString::fromLatin1(format);
    // showColumns() empties the field name of these columns for the summary, so each one carries
    // its own name in a property from which the binding can be restored.
    for (const char *field : kItemFields) {
        TZcxGridDBColumn *column = tv->ColumnByFieldName(QString::fromLatin1(field));
        column->setProperty("itemField", QString::fromLatin1(field));
        m_itemColumns << column;
    }
    TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
    number->ContentBold = true;
    number->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->SetDataSource(m_source.get());

    auto *filters = new QGridLayout;
    filters->addWidget(l_site, 0, 0);
    filters->addWidget(dbc_site, 0, 1);
    filters->addWidget(label(1002005, "Art number", ce_artnumber), 1, 0);
    filters->addWidget(ce_artnumber, 1, 1);
    filters->addWidget(label(1002007, "Name", e_artname), 2, 0);
    filters->addWidget(e_artname, 2, 1);
    filters->addWidget(label(1002006, "Artgroup", dbc_artgroup), 3, 0);
    filters->addWidget(dbc_artgroup, 3, 1);
    filters->addWidget(label(1002111, "Statcode type", dbc_statcodetype), 0, 2);
    filters->addWidget(dbc_statcodetype, 0, 3);
    filters->addWidget(m_codes, 1, 3, 3, 1);
    filters->addWidget(b_codes, 1, 4);
    filters->addWidget(chk_permanent, 0, 5);
    filters->addWidget(chk_not_permanent, 1, 5);
    filters->addWidget(label(1005047, "Dátumtól", de_from), 2, 5);
    filters->addWidget(de_from, 2, 6);
    filters->addWidget(label(1005048, "Dátumig", de_to), 3, 5);
    filters->addWidget(de_to, 3, 6);
    filters->addWidget(b_dates, 2, 7);
    filters->addWidget(chk_itemised, 0, 6);
    filters->addWidget(b_search, 0, 8);
    // Column 9 holds nothing and takes the spare width, which keeps the filters together on the
    // left.
    filters->setColumnStretch(9, 1);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_print, b_xls}, {b_close});
    resize(1100, 600);

    // The lists; without one its filter stays empty.
    m_loading = true;
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        // The source comes in as a callable so that the fetch itself runs inside the try. A
        // dataset passed as a plain argument would be fetched before the call, and its exception
        // would leave the constructor. One failed list does not keep the other from loading.
        const auto fill = [](QComboBox *c, const auto &source, const char *key, const char *text) {
            try {
                FillPartsCombo(c, source(), key, text);
            } catch (const Exception &) {
            }
        };
        fill(dbc_artgroup, [bd] { return bd->GetArtgroupDS(0, QString(), QString()); }, "ARTGROUP_ID",
             "DESCRIPTION");
        fill(dbc_statcodetype, [bd] { return bd->GetStatcodeTypeDS(); }, "STATCODETYPE_ID", "NAME");
    }
    FillPartsSiteCombo(dbc_site, l_site, true);
    m_loading = false;

    ConnectPartsAction(b_search, this, [this] { b_searchClick(); });
    ConnectPartsAction(b_dates, this, [this] { b_datesClick(); });
    ConnectPartsAction(b_print, this, [this] { b_printClick(); });
    ConnectPartsAction(b_xls, this, [this] { b_printClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(ce_artnumber, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // An exception must not travel out of a slot into Qt's event loop, so it is handled here.
        try {
            chooseArticle();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(b_codes, &QPushButton::clicked, this, [this] {
        TfrmTextEditor editor(this);
        // The editor works on a copy of the text, so cancelling leaves the codes as they were.
        // Accepting writes them back, and textChanged then closes the old result.
        editor.mData->setPlainText(m_codes->toPlainText());
        if (editor.exec() == QDialog::Accepted)
            m_codes->setPlainText(editor.mData->toPlainText());
    });
    // Typing a number or a name drops the chosen article and the other of the two.
    connect(ce_artnumber, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing only, not for setText() or clear(). So clearing the other
        // box does not bounce back here, and chooseArticle() can fill both boxes without losing
        // the id.
        m_artId = 0;
        e_artname->clear();
    });
    connect(e_artname, &QLineEdit::textEdited, this, [this] {
        m_artId = 0;
        ce_artnumber->clear();
    });
    // Unlike textEdited, textChanged also reports changes made by code. The cast gives both list
    // elements one type, which the braced list needs.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ce_artnumber), e_artname})
        connect(e, &QLineEdit::textChanged, this, &Tforgas_frm::filterChanged);
    connect(m_codes, &QPlainTextEdit::textChanged, this, &Tforgas_frm::filterChanged);
    for (QComboBox *c : {dbc_site, dbc_artgroup, dbc_statcodetype}) {
        connect(c, &QComboBox::currentIndexChanged, this, &Tforgas_frm::filterChanged);
        c->installEventFilter(this);
        // Enter in an open list chooses from it rather than searching.
        c->view()->installEventFilter(this);
    }
    for (QCheckBox *c : {chk_permanent, chk_not_permanent, chk_itemised})
        connect(c, &QCheckBox::toggled, this, &Tforgas_frm::filterChanged);
    for (TZDateEdit *d : {de_from, de_to})
        connect(d, &QLineEdit::textChanged, this, &Tforgas_frm::filterChanged);
    // Sets the starting state: no open result, printing off, Search as the default button.
    filterChanged();
}

Tforgas_frm::~Tforgas_frm()
{
    // The members are destroyed before the base class deletes the child widgets, so the grid
    // outlives the data source and must let go of it first.
    tv->SetDataSource(nullptr);
}

void Tforgas_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // exchange() returns the old value, so the right is checked at the first show only. The
    // closing is queued with a zero timer and runs once the event loop is back, not in the middle
    // of the dialog's own show event.
    if (std::exchange(m_shownOnce, true))
        return;
    // The stock figures are for those who may see the store.
    if (!HasRight(QStringLiteral("store_inf"), true))
        QTimer::singleShot(0, this, [this] { reject(); });
}

bool Tforgas_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the combos and on their popup views; this part concerns the views.
    // filterChanged() makes Search the default again once a choice has changed a filter.
    if (event->type() == QEvent::Show)
        for (QComboBox *c : {dbc_site, dbc_artgroup, dbc_statcodetype})
            if (watched == c->view())
                b_search->setDefault(false);
    // Delete on the group or code type combo goes back to row 0, the same row chooseArticle() uses
    // to drop these filters. The site combo is left out. The event type is tested first, since the
    // cast holds for key events only.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (QComboBox *c : {dbc_artgroup, dbc_statcodetype})
            if (watched == c) {
                c->setCurrentIndex(0);
                return true;
            }
    return TZForm::eventFilter(watched, event);
}

void Tforgas_frm::keyPressEvent(QKeyEvent *event)
{
    // The part search on the current article; the summary has none, so it opens empty.
    if (ShowPartInfoOnShortcut(event, [this] {
            // The tests run from left to right, so the field is read only from an open, non-empty
            // result that has it. Toggling the itemised box closes the query, so the box and an
            // open result agree.
            const bool article = chk_itemised->isChecked() && m_query->Active() && !m_query->IsEmpty() &&
                                 m_query->FindField(QStringLiteral("ART_NUMBER"));
            return article ? m_query->FieldByName(QStringLiteral("ART_NUMBER"))->AsString() : QString();
        }))
        return;
    TZForm::keyPressEvent(event);
}

// Keeps the rule that an open result belongs to the filters on screen. FilterSummary() reads the
// controls at print time, so without this a printout could name filters that its rows were not
// searched with.
void Tforgas_frm::filterChanged()
{
    if (m_loading)
        return;
    m_query->Close();
    b_print->setEnabled(false);
    b_xls->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

void Tforgas_frm::chooseArticle()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ce_artnumber;
    request.articleId = m_artId;
    if (!TPartsServices::PickArticleIntoEdit(request) || request.articleId <= 0)
        return;
    // The edit holds "number name": the name goes to its own box; the code and group
    // filters give way to the article.
    const QString text = ce_artnumber->text().trimmed();
    // The text is trimmed, so a blank cannot stand at position 0. With "AB-12 Oil filter" the
    // blank is at 5: left(5) gives "AB-12" and mid(6) gives "Oil filter". Without a blank
    // indexOf() returns -1, the whole text is the number and the name is emptied.
    const qsizetype blank = text.indexOf(u' ');
    ce_artnumber->setText(blank > 0 ? text.left(blank) : text);
    e_artname->setText(blank > 0 ? text.mid(blank + 1).trimmed() : QString());
    m_codes->clear();
    dbc_artgroup->setCurrentIndex(0);
    dbc_statcodetype->setCurrentIndex(0);
    m_artId = request.articleId;
    // The setters above signal only where a value really changes; this call also covers a pick
    // that differs in nothing but the id.
    filterChanged();
}

void Tforgas_frm::b_datesClick()
{
    QString title = fgText(2204418, "Időszak");
    // The dialog is handed the two edits themselves, so a new date shows up as textChanged and
    // closes the old result.
    ShowDateIntervalDialog(title, de_from, de_to, m_preset);
}

// Takes the controls as they stand and checks nothing; b_searchClick() is the one that insists on
// both dates.
TTurnoverCriteria Tforgas_frm::Criteria() const
{
    TTurnoverCriteria c;
    c.itemised = chk_itemised->isChecked();
    c.artId = m_artId;
    c.artNumber = ce_artnumber->text();
    c.artName = e_artname->text();
    // A combo that could not be filled has no current data, and toInt() of that gives 0, the same
    // as no choice.
    c.artGroupId = dbc_artgroup->currentData().toInt();
    c.statcodeTypeId = dbc_statcodetype->currentData().toInt();
    // Blank lines stay in the list: an empty box yields one empty string, and "A1", a blank line
    // and "B2" yield three entries.
    c.codes = m_codes->toPlainText().split(u'\n');
    c.permanent = chk_permanent->isChecked();
    c.notPermanent = chk_not_permanent->isChecked();
    c.siteId = PartsSiteComboKey(dbc_site);
    c.from = qiro::ToOptionalQDate(de_from->Date());
    c.to = qiro::ToOptionalQDate(de_to->Date());
    c.languageId = RegisterLanguageId();
    return c;
}

void Tforgas_frm::showColumns(bool itemised)
{
    // The summary has no article columns: they are hidden and bound to nothing.
    for (TZcxGridDBColumn *column : m_itemColumns) {
        // Works in both directions: the summary clears the binding, and the next itemised search
        // takes the name back from the property set in the constructor.
        column->SetFieldName(itemised ? column->property("itemField").toString() : QString());
        column->SetVisible(itemised);
    }
}

void Tforgas_frm::b_searchClick()
{
    const TTurnoverCriteria c = Criteria();
    // Both ends of the period are required. After the warning the date dialog opens, but the
    // search does not go on by itself; the user starts it again.
    if (!c.from.isValid() || !c.to.isValid()) {
        AppMessageDlg(fgText(1005319, "A dátum megadása kötelező!"), mtWarning, mbOK);
        b_datesClick();
        return;
    }
    const qiro::parts::TTurnoverQuery q = qiro::parts::BuildTurnoverQuery(c);
    // The query is closed before the columns are bound anew and the SQL is replaced. The
    // parameters belong to the new statement, so they are set after SetSql() and before Open().
    m_query->Close();
    showColumns(c.itemised);
    m_query->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_query, name, value);
    m_query->Open();
    // A search without hits leaves the list open but empty, with nothing to print.
    const bool rows = m_query->RecordCount() > 0;
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    tv->viewport()->update();
}

QString Tforgas_frm::FilterSummary() const
{
    qiro::parts::TTurnoverSummaryInput in;
    in.number = {fgText(1002005, "Art number"), ce_artnumber->text().trimmed()};
    in.name = {fgText(1002007, "Name"), e_artname->text().trimmed()};
    // The combo's text goes in only with a real id behind it; an id of 0 means that no group was
    // chosen.
    if (dbc_artgroup->currentData().toInt() > 0)
        in.group = {fgText(1002006, "Artgroup"), dbc_artgroup->currentText()};
    // Codes are listed only when a code type is chosen. Here blank lines are dropped and the rest
    // trimmed: "A1", an empty line and " B2 " give A1 and B2.
    if (dbc_statcodetype->currentData().toInt() > 0)
        for (const QString &line : m_codes->toPlainText().split(u'\n'))
            if (!line.trimmed().isEmpty())
                in.codes << line.trimmed();
    in.codeTypeLabel = fgText(1002111, "Statcode type");
    in.codeTypeName = dbc_statcodetype->currentText();
    for (QCheckBox *c : {chk_permanent, chk_not_permanent})
        if (c->isChecked())
            in.checkedBoxes << c->text();
    in.from = {fgText(1005047, "Dátumtól"), de_from->text().trimmed()};
    in.to = {fgText(1005048, "Dátumig"), de_to->text().trimmed()};
    return qiro::parts::TurnoverFilterSummary(in);
}

// Does not test for rows itself: b_searchClick() enables the buttons that lead here by the row
// count, and filterChanged() disables them.
void Tforgas_frm::b_printClick()
{
    ShowGridExportPrint(this, tv, windowTitle(), FilterSummary(), true, true);
}
