/*
 * Lets the user pick a stock type with supply and sale filters, finds the matching parts in free
 * stock and writes them to a text file of part numbers and quantities. Search puts the result into
 * a memory table, which feeds both the grid and WriteFile; a changed stock type and cleared or
 * newly loaded criteria close it. While code sets the controls, the Loading flag keeps their
 * handlers quiet. Saving and loading criteria share fixed numeric keys. The movement lists must be
 * filled before saved criteria are applied, because ticks can only land on existing items.
 */
#include "interfaces/ford/edix/fordedix.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdialogs.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Offered ids fill the list, default ids start ticked: 21 is offered here but starts unticked. An
// offered list must not grow beyond seven ids, because EdixMoveTypeIds passes on no more than
// that.
const QList<int> kSupplyOffered{1, 2, 8, 15, 25, 21}, kSupplyDefault{1, 2, 8, 15, 25};
// Here 11 and 19 are offered but start unticked. With seven offered ids this list already uses up
// the seven places of the query.
const QList<int> kSaleOffered{4, 5, 7, 11, 16, 26, 19}, kSaleDefault{4, 5, 7, 16, 26};

// The fallback text is a narrow literal with Hungarian accents, so it has to be decoded as UTF-8
// before it goes to the lookup.
QString edText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Turns the edit's day number into a QDate. Values below 1.0 count as "no date" and give a null
// QDate, which callers test with isNull or isValid.
QDate edDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// Returns the ticked ids in the order of the list, which FillTypes sorts by name, so the result is
// not in numeric order.
QList<int> edChosen(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Replaces the whole selection: items whose id is not in the given list lose their tick, and ids
// without an item are ignored. An empty list therefore unticks everything.
void edSetChosen(QListWidget *list, const QList<int> &ids)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ids.contains(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                            : Qt::Unchecked);
}

} // namespace

namespace qiro::ford {

// The query text has a fixed number of places, so the list is cut or padded to exactly seven. For
// example {4, 5} becomes {4, 5, 0, 0, 0, 0, 0}, an empty selection becomes seven zeros, and an
// eighth id would be dropped.
QList<int> EdixMoveTypeIds(const QList<int> &chosen)
{
    QList<int> ids = chosen.mid(0, 7);
    while (ids.size() < 7)
        ids << 0;
    return ids;
}

} // namespace qiro::ford

// Loading is true from the member initialiser until the last line here, so signals raised while
// the window is being built neither close the table nor copy dates.
Tford_edix_frm::Tford_edix_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_edix_frm"));
    setWindowTitle(edText(2204680, "eDIX export"));
    mdParts = std::make_unique<TZMemTable>();
    dsParts = std::make_unique<TDataSource>();
    dsParts->SetDataSet(mdParts.get());

    auto *stockType = new QGroupBox(edText(2204681, "Készlet típus"), this);
    rbCurrent = new QRadioButton(edText(2204682, "Forgó"), stockType);
    rbCurrent->setObjectName(QStringLiteral("rbCurrent"));
    rbSlow = new QRadioButton(edText(2204683, "Elfekvő"), stockType);
    rbSlow->setObjectName(QStringLiteral("rbSlow"));
    rbScrap = new QRadioButton(edText(2204684, "Selejt"), stockType);
    rbScrap->setObjectName(QStringLiteral("rbScrap"));
    rbCurrent->setChecked(true);
    auto *typeLayout = new QVBoxLayout(stockType);
    for (QRadioButton *b : {rbCurrent, rbSlow, rbScrap})
        typeLayout->addWidget(b);
    // Builds one filter block for supply or sale and stores its controls in the members passed by
    // reference. Date and list are children of the frame, so disabling the frame locks both, while
    // the check box stays outside it and remains usable.
    const auto group = [this](QCheckBox *&box, QGroupBox *&frame, TZDateEdit *&date, QListWidget *&list,
                              const char *boxName, int boxId, const char *boxText, int listId, const char *listText) {
        box = new QCheckBox(edText(boxId, boxText), this);
        box->setObjectName(QLatin1String(boxName));
        frame = new QGroupBox(this);
        date = new TZDateEdit(frame);
        list = new QListWidget(frame);
        list->setMaximumHeight(120);
        auto *l = new QVBoxLayout(frame);
        l->addWidget(date);
        l->addWidget(new QLabel(edText(listId, listText), frame));
        l->addWidget(list);
    };
    group(cbSupply, gbSupply, deLastSupplyDate, lbSupplyTypes, "cbSupply", 1011650, "Utolsó beszerzés", 1011651,
          "Beszerzés mozgásnemek");
    group(cbSale, gbSale, deLastSaleDate, lbSaleTypes, "cbSale", 1003698, "Utolsó fogyás", 1003699,
          "Fogyás mozgásnemek");
    deLastSupplyDate->setObjectName(QStringLiteral("deLastSupplyDate"));
    deLastSaleDate->setObjectName(QStringLiteral("deLastSaleDate"));
    bSearch = NamedButton(this, "bSearch", 1005045, "&Keresés");
    bSearch->setDefault(true);
    bPrint = NamedButton(this, "bPrint", 1010063, "Nyomtatás");
    bExport = NamedButton(this, "bExport", 2204459, "Export");
    bClear = NamedButton(this, "bClear", 2102015, "Feltételek törlése");
    bSave = NamedButton(this, "bSave", 2102014, "Feltételek mentése");
    bLoad = NamedButton(this, "bLoad", 1002286, "Feltételek...");
    bClose = NamedButton(this, "bClose", 1005009, "Kilép");
    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    // The description is fetched with the rows and has a column, but that column starts hidden.
    Column description{QStringLiteral("PART_DESCRIPTION"), 2204686, QStringLiteral("Megnevezés")};
    description.visible = false;
    tv = qiro::masterdata::CreateRegisterView(grid,
                                              {Column{QStringLiteral("PART_NUMBER"), 2204685, QStringLiteral("Cikkszám")},
                                               Column{QStringLiteral("QUANTITY"), 2204687, QStringLiteral("Szabad készlet")},
                                               description},
                                              dsParts.get());

    auto *filters = new QGridLayout;
    filters->addWidget(stockType, 0, 0, 2, 1);
    filters->addWidget(cbSupply, 0, 1);
    filters->addWidget(gbSupply, 1, 1);
    filters->addWidget(cbSale, 0, 2);
    filters->addWidget(gbSale, 1, 2);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : {bSearch, bClear, bSave, bLoad})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 3, 2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(bPrint);
    bottom->addWidget(bExport);
    bottom->addStretch(1);
    bottom->addWidget(bClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(900, 640);

    // A change of stock type drops the result, so rows found for one type cannot be exported under
    // the default file name of another. Toggled fires for the button going off as well as the one
    // going on; testing the new state makes the handler act once.
    for (QRadioButton *b : {rbCurrent, rbSlow, rbScrap})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !Loading)
                mdParts->Close();
        });
    // Clicked, unlike toggled, is raised by the user and not by setChecked. Code that sets these
    // boxes must therefore update the frames itself, as ClearCriteria and LoadCriteria do.
    connect(cbSupply, &QCheckBox::clicked, this, [this] { SupplyClicked(); });
    connect(cbSale, &QCheckBox::clicked, this, [this] { SaleClicked(); });
    // A supply date entered while the sale box is ticked but still has no date is taken over as
    // the sale date. A sale date that is already set stays as it is.
    connect(deLastSupplyDate, &TZDateEdit::OnChange, this, [this] {
        if (!Loading && cbSale->isChecked() && edDate(deLastSaleDate).isNull() && !edDate(deLastSupplyDate).isNull())
            deLastSaleDate->SetDate(deLastSupplyDate->Date());
    });
    // Wraps an action so that its exception ends in the application's handler, since exceptions
    // must not travel out of a slot through Qt's event loop. The action is copied into the
    // returned lambda, which outlives this constructor.
    const auto guarded = [this](auto action) {
        return [this, action] {
            try {
                action();
            } catch (const Exception &e) {
                TZAppEventsList::HandleException(this, e);
            }
        };
    };
    connect(bSearch, &QPushButton::clicked, this, guarded([this] { Search(); }));
    connect(bExport, &QPushButton::clicked, this, guarded([this] { Export(); }));
    connect(bPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), QString(), true, false); });
    connect(bClear, &QPushButton::clicked, this, [this] { ClearCriteria(); });
    connect(bSave, &QPushButton::clicked, this, [this] { SaveCriteria(); });
    connect(bLoad, &QPushButton::clicked, this, [this] {
        // The result is closed before the dialog opens, so the grid is empty after a cancelled
        // choice too.
        mdParts->Close();
        Tsscload_frm form(this);
        form.Set_formid(FormId);
        if (form.exec() == QDialog::Accepted)
            LoadCriteria(&form);
    });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);

    // Matches the two check boxes, which start unticked.
    gbSupply->setEnabled(false);
    gbSale->setEnabled(false);
    // A failed lookup is reported and the window still opens. If the first list fails, the second
    // is not filled either.
    try {
        FillTypes(lbSupplyTypes, kSupplyOffered, kSupplyDefault);
        FillTypes(lbSaleTypes, kSaleOffered, kSaleDefault);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The default saved search comes after the lists are filled, because LoadCriteria ticks items
    // that must already be there.
    const QString setId = DefaultSavedSearchSetId(FormId);
    if (!setId.isEmpty()) {
        Tsscload_frm form(this);
        form.Set_formid(FormId);
        if (form.open_ssc(setId))
            LoadCriteria(&form);
    }
    Loading = false;
}

Tford_edix_frm::~Tford_edix_frm()
{
    // The members are destroyed before the base class deletes the child widgets, so the grid view
    // outlives dsParts and mdParts. Detaching it here keeps it from reaching a data source that is
    // already gone.
    tv->SetDataSource(nullptr);
}

// Fills a list with the offered movement types, named in the user's language and sorted by that
// name, and then ticks the chosen ones. An offered id that the table does not hold gets no item.
void Tford_edix_frm::FillTypes(QListWidget *list, const QList<int> &offered, const QList<int> &chosen)
{
    list->clear();
    QStringList marks;
    // One named marker for each id: six offered ids give ":m0, :m1, :m2, :m3, :m4, :m5". The loop
    // that sets the parameters must build the same names.
    for (int i = 0; i < offered.size(); ++i)
        marks << QStringLiteral(":m%1").arg(i);
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql({QStringLiteral("SELECT m.movetype_id AS ID, paramsname('MOVETYPES', :plang, m.movetype_id) AS NAME "
                             "FROM movetype m WHERE m.movetype_id IN (%1) ORDER BY 2")
                  .arg(marks.join(QStringLiteral(", ")))});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId());
    for (int i = 0; i < offered.size(); ++i)
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("m%1").arg(i), offered.at(i));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        auto *item = new QListWidgetItem(q.FieldByName(QStringLiteral("NAME"))->AsString(), list);
        item->setData(Qt::UserRole, q.FieldByName(QStringLiteral("ID"))->AsInteger());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    q.Close();
    // This also makes the boxes visible: a list item shows a check box only once a check state has
    // been set, so the checkable flag alone is not enough.
    edSetChosen(list, chosen);
}

// Search builds its conditions from the dates and not from the boxes. Unticking must therefore
// clear the date, or the hidden criterion would go on filtering.
void Tford_edix_frm::SupplyClicked()
{
    if (Loading)
        return;
    gbSupply->setEnabled(cbSupply->isChecked());
    if (!cbSupply->isChecked())
        deLastSupplyDate->SetDate(NoDate);
    else
        deLastSupplyDate->setFocus();
}

// Works like SupplyClicked, and in addition offers the supply date as the sale date when the
// latter is still empty.
void Tford_edix_frm::SaleClicked()
{
    if (Loading)
        return;
    gbSale->setEnabled(cbSale->isChecked());
    if (!cbSale->isChecked()) {
        deLastSaleDate->SetDate(NoDate);
        return;
    }
    if (edDate(deLastSaleDate).isNull() && !edDate(deLastSupplyDate).isNull())
        deLastSaleDate->SetDate(deLastSupplyDate->Date());
    deLastSaleDate->setFocus();
}

// Only a suggestion for the save dialog; when neither slow nor scrap is set, the name for current
// stock is used.
QString Tford_edix_frm::DefaultFileName() const
{
    return rbSlow->isChecked() ? QStringLiteral("obs.txt") : rbScrap->isChecked() ? QStringLiteral("scrap.txt")
                                                                                  : QStringLiteral("cur.txt");
}

// Checks the criteria, builds the query for the chosen stock type and copies its rows into
// mdParts. Returns false, with the focus on the control to correct, when a criterion is missing;
// server errors leave as exceptions.
bool Tford_edix_frm::Search()
{
    const bool aged = rbSlow->isChecked() || rbScrap->isChecked();
    // Slow and scrap stock need at least one date condition. Without one the inner brackets of the
    // condition below would be empty and the SQL invalid.
    if (aged && !cbSupply->isChecked() && !cbSale->isChecked()) {
        AppMessageDlg(edText(2204785, "Kérem állítsa be az \"Utolsó beszerzés\" vagy az \"Utolsó fogyás\" kapcsolók "
                                      "közül legalább az egyiket."),
                      mtWarning, mbOK);
        cbSale->setFocus();
        return false;
    }
    const QString dateMissing = edText(2204784, "Kérem állítsa be a dátumot is az \"Utolsó beszerzés\" / \"Utolsó "
                                                "fogyás\" mezőknél!");
    if (cbSupply->isChecked() && edDate(deLastSupplyDate).isNull()) {
        AppMessageDlg(dateMissing, mtWarning, mbOK);
        deLastSupplyDate->setFocus();
        return false;
    }
    if (cbSale->isChecked() && edDate(deLastSaleDate).isNull()) {
        AppMessageDlg(dateMissing, mtWarning, mbOK);
        deLastSaleDate->setFocus();
        return false;
    }
    // Common part of both variants: article groups of type code 1 with free stock above zero.
    QStringList sql{QStringLiteral("SELECT rtrim(a.art_number) AS PART_NUMBER, ARTNAME(NULL, a.art_id) AS "
                                   "PART_DESCRIPTION, freestore(a.art_id) AS QUANTITY"),
                    QStringLiteral("FROM article a JOIN artgroup g ON g.artgroup_id = a.artgroup_id"),
                    QStringLiteral("WHERE g.artgroup_type_code = :partgroup_type_code AND freestore(a.art_id) > 0")};
    QList<QPair<QString, QVariant>> params{{QStringLiteral("partgroup_type_code"), 1}};
    // The same expression decides in both variants: current stock is what has no such code, while
    // slow stock also accepts code 1 and scrap code 2.
    const QString hospice = QStringLiteral("get_art_statcode_code(a.art_id, get_statcode_id('HOSPICE'))");
    if (!aged) {
        sql << QStringLiteral("AND ") + hospice + QStringLiteral(" IS NULL");
    } else {
        QStringList movement;
        // Returns the seven markers for one movement list and adds their values to params in the
        // same pass, so names and values cannot drift apart. Prefix "s" gives ":s1" to ":s7"; the
        // sale list uses "t" to keep its names distinct.
        const auto ids = [&params](const char *prefix, const QList<int> &chosen) {
            QStringList marks;
            const QList<int> all = qiro::ford::EdixMoveTypeIds(chosen);
            for (int i = 0; i < all.size(); ++i) {
                const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1);
                marks << u':' + name;
                params.append({name, all.at(i)});
            }
            return marks.join(QStringLiteral(", "));
        };
        const QDate supply = edDate(deLastSupplyDate), sale = edDate(deLastSaleDate);
        // The comparison is strict and against midnight, so a last movement on the chosen day
        // itself does not match; it has to be earlier.
        if (supply.isValid()) {
            movement << QStringLiteral("lastsaledate(a.art_id, 1, 1, %1, 'y') < :psupply_date")
                            .arg(ids("s", edChosen(lbSupplyTypes)));
            params.append({QStringLiteral("psupply_date"), QDateTime(supply, QTime(0, 0))});
        }
        if (sale.isValid()) {
            movement << QStringLiteral("lastsaledate(a.art_id, 1, 1, %1) < :psale_date").arg(ids("t", edChosen(lbSaleTypes)));
            params.append({QStringLiteral("psale_date"), QDateTime(sale, QTime(0, 0))});
        }
        // Both dates must hold together, but the statistic code alone is enough. Slow stock with
        // two dates reads AND ((supply AND sale) OR code = 1); the outer brackets keep the OR from
        // bypassing the group and free stock conditions.
        sql << QStringLiteral("AND ((%1) OR %2 = :pcode)").arg(movement.join(QStringLiteral(" AND ")), hospice);
        params.append({QStringLiteral("pcode"), rbSlow->isChecked() ? QStringLiteral("1") : QStringLiteral("2")});
    }
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql(sql);
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(q, name, value);
    // The view is detached while the table's fields and rows are replaced, and the guard attaches
    // it again on an exception too. If opening the query fails, mdParts has not been touched and
    // the earlier rows reappear.
    tv->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tv->SetDataSource(dsParts.get()); });
    q.Open();
    ResetDataSetFields(mdParts.get());
    mdParts->CopyFromDataSet(&q);
    q.Close();
    return true;
}

// QSaveFile writes to a temporary file and replaces the target in commit, so a failed write leaves
// an existing file unchanged. A closed table still produces a file, an empty one.
bool Tford_edix_frm::WriteFile(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (mdParts->Active()) {
        TField *number = mdParts->FindField(QStringLiteral("PART_NUMBER"));
        TField *quantity = mdParts->FindField(QStringLiteral("QUANTITY"));
        // One line for each part, such as "ABC123,2.5". QString::number ignores the locale, so the
        // decimal sign is a point and cannot be mistaken for the separating comma; a whole
        // quantity such as 3 is written without decimals.
        for (mdParts->First(); !mdParts->Eof(); mdParts->Next())
            file.write((number->AsString() + u',' + QString::number(quantity->AsFloat(), 'g', 12) + u'\n').toUtf8());
        // Puts the grid's cursor back on the first row after the loop has run to the end.
        mdParts->First();
    }
    return file.commit();
}

void Tford_edix_frm::Export()
{
    TZSaveDialog dialog(this);
    dialog.SetName(QStringLiteral("sdEdix"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // With ReadOnly off, the Qt dialog lets the user create a folder while saving.
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A name typed without an extension gets one: "stock" becomes "stock.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(DefaultFileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (!WriteFile(path)) {
        AppMessageDlg(edText(9930018, "A fájl nem írható: %1").arg(path), mtError, mbOK);
        return;
    }
    // Opened only through the desktop, never as a command.
    qiro::OpenUrl(QUrl::fromLocalFile(path));
}

// Returns to the state of a fresh window, where the movement lists go back to their default ticks
// and not to empty.
void Tford_edix_frm::ClearCriteria()
{
    mdParts->Close();
    rbCurrent->setChecked(true);
    for (QCheckBox *box : {cbSupply, cbSale})
        if (box->isChecked()) {
            box->setChecked(false);
            // setChecked raises no clicked signal, so the handler is called directly to disable
            // the frame and clear the date.
            box == cbSupply ? SupplyClicked() : SaleClicked();
        }
    deLastSupplyDate->SetDate(NoDate);
    deLastSaleDate->SetDate(NoDate);
    edSetChosen(lbSupplyTypes, kSupplyDefault);
    edSetChosen(lbSaleTypes, kSaleDefault);
}

// The numeric keys are the contract with LoadCriteria: a key changed here must change there too,
// or sets already saved lose that value.
void Tford_edix_frm::SaveCriteria()
{
    Tssc_saveform form(this);
    form.Set_formid(FormId, QString());
    form.add_checkbox(10, rbCurrent->isChecked(), false);
    form.add_checkbox(20, rbSlow->isChecked(), false);
    form.add_checkbox(30, rbScrap->isChecked(), false);
    form.add_checkbox(40, cbSupply->isChecked(), false);
    form.add_checkbox(50, cbSale->isChecked(), false);
    // An unset date gives an invalid QDateTime, the form that LoadCriteria turns back into NoDate.
    form.add_date(60, -1, QString(), QDateTime(edDate(deLastSupplyDate), QTime(0, 0)));
    form.add_date(70, -1, QString(), QDateTime(edDate(deLastSaleDate), QTime(0, 0)));
    // Ids are stored as one text, for example "4,5,7", which LoadCriteria splits again.
    const auto ids = [](const QList<int> &list) {
        QStringList out;
        for (int id : list)
            out << QString::number(id);
        return out.join(u',');
    };
    form.add_str(80, ids(edChosen(lbSupplyTypes)));
    form.add_str(90, ids(edChosen(lbSaleTypes)));
    form.exec();
}

void Tford_edix_frm::LoadCriteria(Tsscload_frm *form)
{
    // The former value is restored instead of plain false, because the constructor calls this with
    // Loading still true and must keep it so until it has finished.
    const bool was = Loading;
    Loading = true;
    const auto done = qScopeGuard([this, was] { Loading = was; });
    form->load_button(10, rbCurrent, true);
    form->load_button(20, rbSlow, false);
    form->load_button(30, rbScrap, false);
    form->load_checkbox(40, cbSupply, false);
    form->load_checkbox(50, cbSale, false);
    const QDateTime supply = form->Get_date(60), sale = form->Get_date(70);
    deLastSupplyDate->SetDate(supply.isValid() ? qiro::ToDateTime(supply) : NoDate);
    deLastSaleDate->SetDate(sale.isValid() ? qiro::ToDateTime(sale) : NoDate);
    const auto ids = [](const QString &text) {
        QList<int> out;
        // Empty parts are skipped, so "4,,7" gives 4 and 7 and an empty text gives no ids, which
        // unticks the whole list.
        for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
            out << part.trimmed().toInt();
        return out;
    };
    edSetChosen(lbSupplyTypes, ids(form->get_str(80)));
    edSetChosen(lbSaleTypes, ids(form->get_str(90)));
    // The frames follow the loaded boxes here, as no click handler has run for them.
    gbSupply->setEnabled(cbSupply->isChecked());
    gbSale->setEnabled(cbSale->isChecked());
}

namespace qiro::ford {

// Without the data module or the user right it returns silently. Otherwise the window runs modally
// and exists until it is closed.
void ShowEdixExport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("srv_func_ford_edix")))
        return;
    Tford_edix_frm window(QApplication::activeWindow());
    window.exec();
}

void RegisterEdixExport()
{
    // The opener reports true in either case, also when the missing right kept the window from
    // opening.
    TModuleOpeners::Register(QStringLiteral("Open_ford_edix"), [](QWidget *, const QVariantList &) {
        ShowEdixExport();
        return true;
    });
}

} // namespace qiro::ford
