// "Tárgyi eszközt érintő számlák": the booked invoice items of asset titles that are no
// accessory yet, chosen to build an asset (or add to one) in the register.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"
#include "accounting/core/kmtexthelpers.h"
#include "accounting/dialogs/kmdateedit.h"

#include "base/clock.h"
#include "base/format.h"
#include "controls/zform.h"
#include "shell/gridexportprint.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// Lists booked invoice items by performance date and hands the selected ones to the asset
// register. search() turns the two date edits into conditions and opens tforg, which the grid
// shows through source. buildAsset() reads the selected rows back from tforg, passes their ids,
// latest date and net total to ShowAssetRegister, then searches again so that items recorded as
// accessories meanwhile drop out. The constructor runs no search, so buildAsset() and the list
// button test whether tforg is open first. periodText carries the wording of the last search to
// the printed list.
class Tteszla : public TZForm
{
public:
    explicit Tteszla(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("teszla"));
        setWindowTitle(tr9(9002243, "Tárgyi eszközt érintő számlák"));
        tforg = makeQuery(this);
        source = std::make_unique<TDataSource>();
        source->SetDataSet(tforg.get());
        eTol = dateEdit(this, "eTol");
        eIg = dateEdit(this, "eIg");
        // Both bounds start on today, so a search without changes covers a single day.
        const QVariant today = qiro::ClockNow().date();
        setDay(eTol, today);
        setDay(eIg, today);
        grid = new TZDBGrid(this);
        grid->setObjectName(QStringLiteral("szlagrid"));
        // Several items can make up one asset; buildAsset() takes its rows from this selection.
        grid->SetMultiSelect(true);
        addColumns(grid, {{"T_SZLAFEJ_BIZSZAMA", 9001959, "Biz.szám", true},
                          {"T_SZLAFEJ_TELJDAT", 9001050, "Teljesítés", true},
                          {"NETTO", 9001054, "Netto", true},
                          {"T_SZLAFEJ_IKTATSZAM", 9001964, "Iktató szám", true},
                          {"KNYVCIM_NEV", 9000136, "Partner", true},
                          {"K_JOGC_ID", 9001539, "Jogcím", true},
                          {"DIM1_KONT_FKV_SZAM", 9002289, "Főkönyvi szám", true}});
        grid->SetDataSource(source.get());
        // A column's header makes it the column typing searches in.
        grid->OnTitleClick = [this](TZColumn *column) { grid->IncSearchField = column->FieldName(); };
        keres = button(this, "ZBitBtn1", 9000138, "Keres");
        bttargyi = button(this, "bttargyi", 9002245, "Tárgyi eszköz");
        bt_tabl = button(this, "bt_tabl", 9000177, "Táblázat");
        btlista = button(this, "btlista", 9000027, "Lista");
        btperiod = button(this, "btperiod", 9000006, "---");
        btcancel = button(this, "btcancel", 9000067, "Mégsem");
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(tr9(9002244, "Számla teljesítés dátuma"), this));
        top->addWidget(eTol);
        top->addWidget(eIg);
        top->addWidget(btperiod);
        top->addWidget(keres);
        top->addStretch();
        auto *bottom = new QHBoxLayout;
        for (QPushButton *b : {bttargyi, btlista, bt_tabl})
            bottom->addWidget(b);
        bottom->addStretch();
        bottom->addWidget(btcancel);
        auto *l = new QVBoxLayout(this);
        l->addLayout(top);
        l->addWidget(grid, 1);
        l->addLayout(bottom);
        resize(1000, 560);
        connect(keres, &QPushButton::clicked, this, [this] { search(); });
        connect(bttargyi, &QPushButton::clicked, this, [this] { buildAsset(); });
        connect(bt_tabl, &QPushButton::clicked, this,
                [this] { ShowGridExportPrint(this, grid, QString(), QString(), true, true); });
        // The heading needs periodText, which search() fills, so a list not opened yet is searched
        // first. Later prints keep the rows and the period of the last search, even if the date
        // edits have changed since.
        connect(btlista, &QPushButton::clicked, this, [this] {
            if (!tforg->Active())
                search();
            ShowGridExportPrint(this, grid, tr9(9200437, "Tárgyieszköz"),
                                tr9(9200437, "Tárgyieszköz") + u'\n' + tr9(9200457, "Számla lista") + u'\n' +
                                    periodText + QStringLiteral("\n "),
                                true, true);
        });
        connect(btperiod, &QPushButton::clicked, this, [this] { choosePeriod(this, eTol, eIg); });
        connect(btcancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The query and the data source are members and go before the base class deletes its child
    // widgets, so the grid has to let go of them here or it would outlive what it points to.
    ~Tteszla() override { grid->SetDataSource(nullptr); }

protected:
    // Enter steps to the next control, Shift+Enter back.
    void keyPressEvent(QKeyEvent *event) override
    {
        // A focused button is left out so that Enter can still press it; elsewhere the key ends
        // here and does not reach the dialog's own handling of Enter.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !qobject_cast<QPushButton *>(focusWidget())) {
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        TZForm::keyPressEvent(event);
    }

public:

    // A bound whose edit holds no valid date adds no wording, no condition and no parameter, so
    // that side stays open; without both, the list has no date limit.
    void search()
    {
        tforg->Close();
        // The period of the last search heads the printed list: the bounds given, each with
        // its own wording.
        QStringList period;
        if (DeskDay(eTol).isValid())
            period << FormatB(tr9(9200078, "%s dátumtol"), {KMDateToStr(DeskDay(eTol))});
        if (DeskDay(eIg).isValid())
            period << FormatB(tr9(9200079, "%s dátumig"), {KMDateToStr(DeskDay(eIg))});
        periodText = period.join(u' ');
        QString where;
        QList<QPair<QString, QVariant>> params;
        if (DeskDay(eTol).isValid()) {
            where += QStringLiteral(" and h.t_szlafej_teljdat >= :ptol");
            params.append({QStringLiteral("ptol"), dayParam(eTol)});
        }
        if (DeskDay(eIg).isValid()) {
            where += QStringLiteral(" and h.t_szlafej_teljdat <= :pig");
            params.append({QStringLiteral("pig"), dayParam(eIg)});
        }
        // The partner is an outer join, so an invoice without one still shows, while the title and
        // the ledger row are required. The "not exists" part drops items already recorded in
        // targyi_tartozek. The statement ends inside its where clause, which is why the date
        // conditions begin with "and".
        tforg->SetSql(
            {QStringLiteral(
                 "select t.t_sztorzs_id T_SZTORZS_ID, h.t_szlafej_id T_SZLAFEJ_ID, h.t_szlafej_bizszama "
                 "T_SZLAFEJ_BIZSZAMA, "
                 "h.t_szlafej_teljdat T_SZLAFEJ_TELJDAT, t.t_sztorzs_netto NETTO, h.t_szlafej_iktatszam "
                 "T_SZLAFEJ_IKTATSZAM, "
                 "c.knyvcim_nev KNYVCIM_NEV, t.k_jogc_id K_JOGC_ID, f.dim1_kont_fkv_szam DIM1_KONT_FKV_SZAM "
                 "from "
                 "talca_szamla_torzs t join talca_szamla_fej h on h.t_szlafej_id = t.t_szlafej_id left join "
                 "konyvelesi_cimek c on c.knyvcim_id = h.knyvcim_id join k_jogcimek j on j.k_jogc_id = "
                 "t.k_jogc_id join "
                 "fkv_forgalom f on f.t_sztorzs_id = t.t_sztorzs_id where nvl(t.t_sztorzs_netto, 0) <> 0 and "
                 "j.targyi is not null and f.kont_status = 'K' and f.kit_javit is null and f.ki_javit is "
                 "null and not "
                 "exists (select 1 from targyi_tartozek a where a.t_szlatet_id = t.t_sztorzs_id)") +
             where + QStringLiteral(" order by h.t_szlafej_teljdat, t.t_sztorzs_id")});
        // A parameter is bound only if its bound went into the statement, so params and the text
        // of where have to be built together.
        for (const auto &p : params)
            SetRegisterParam(*tforg, p.first, p.second);
        tforg->Open();
        // Whole numbers with grouping are for display; buildAsset() sums the field's value, not
        // this text.
        if (TField *f = tforg->FieldByName(QStringLiteral("NETTO")))
            f->DisplayFormat = QStringLiteral(",##0;-,##0");
        grid->setFocus();
    }

    void buildAsset()
    {
        if (!tforg->Active() || tforg->IsEmpty())
            return;
        QStringList items;
        Decimal total;
        QDate latest;
        QList<int> rows;
        for (const QModelIndex &i : grid->selectionModel()->selectedRows())
            rows << i.row();
        // The selection model gives rows in the order of selection. Sorting them passes the items
        // on in list order, which is by performance date and then item id.
        std::sort(rows.begin(), rows.end());
        for (const int r : rows) {
            // A row number counts from the first record, so the cursor returns there before
            // moving: row 3 is First() and then three steps on.
            tforg->First();
            tforg->MoveBy(r);
            items << tforg->FieldByName(QStringLiteral("T_SZTORZS_ID"))->AsString();
            total += Decimal::FromVariant(tforg->FieldByName(QStringLiteral("NETTO"))->Value());
            // The first ten characters are the day of an ISO date, so a time behind it does not
            // spoil the parsing. The latest valid day wins: 2024-03-10 and 2024-03-15 give
            // 2024-03-15.
            const QDate d = QDate::fromString(
                tforg->FieldByName(QStringLiteral("T_SZLAFEJ_TELJDAT"))->AsString().left(10), Qt::ISODate);
            if (d.isValid() && (!latest.isValid() || d > latest))
                latest = d;
        }
        if (items.isEmpty())
            return;
        // If no item had a valid date, latest is null and its text is empty.
        ShowAssetRegister(items, latest.toString(Qt::ISODate), total);
        search();
    }

    // Declared before source, so the query is destroyed after the data source that refers to it.
    std::unique_ptr<TZRpcClientDBQuery> tforg;
    std::unique_ptr<TDataSource> source;
    TZDateEdit *eTol = nullptr, *eIg = nullptr;
    TZDBGrid *grid = nullptr;
    QPushButton *keres = nullptr, *bttargyi = nullptr, *bt_tabl = nullptr, *btcancel = nullptr,
                *btlista = nullptr, *btperiod = nullptr;
    QString periodText;
};

} // namespace

void ShowAssetInvoices(QWidget *owner)
{
    Tteszla window(owner);
    window.ShowModal();
}
