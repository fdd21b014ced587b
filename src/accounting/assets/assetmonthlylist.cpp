// "Értékváltozás lista": the assets' movement rows with their signed amounts by the
// filters of a search, printed through the grid's export and print dialog.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace assetui;

namespace {

class Thaviecs : public TZForm
{
public:
    explicit Thaviecs(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("haviecs"));
        setWindowTitle(tr9(9000908, "Értékváltozás  lista"));
        tforg = makeQuery(this);
        source = std::make_unique<TDataSource>();
        source->SetDataSet(tforg.get());
        dattol = dateEdit(this, "dattol");
        datig = dateEdit(this, "datig");
        csoport = lookupBox(this, "csoport", TAssetLookup::Groups);
        telep = lookupBox(this, "telep", TAssetLookup::Sites);
        koltseghely = lookupBox(this, "koltseghely", TAssetLookup::CostCentres);
        mozg = new QComboBox(this);
        mozg->setObjectName(QStringLiteral("mozg"));
        const QList<QPair<QString, QVariant>> lang{{QStringLiteral("plang"), RegisterLanguageId()}};
        fillBox(mozg,
                QStringLiteral("select m.id KEY, nvl(p.description, m.megnev) NAME from targyi_mozg m left join "
                               "params_name p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = "
                               "m.id where nvl(m.torolt, 'N') <> 'Y' order by m.id"),
                lang);
        aztol = lineEdit(this, "aztol", 8);
        azig = lineEdit(this, "azig", 8);
        gyszam = lineEdit(this, "gyszam", 30);
        bertektol = lineEdit(this, "bertektol");
        bertekig = lineEdit(this, "bertekig");
        nertektol = lineEdit(this, "nertektol");
        nertekig = lineEdit(this, "nertekig");
        grid = new TZDBGrid(this);
        grid->setObjectName(QStringLiteral("forggrid"));
        addColumns(grid, {{"AZONOSITO", 9000902, "Azonosító", true},
                          {"MEGNEVEZES", 9000032, "Megnevezés", true},
                          {"MEGNEVEZES_2", 9000903, "Mozgás", true},
                          {"ERTEK", 9000495, "Érték", true},
                          {"ERTEKCSOKK", 9000911, "Értékcsökkesés", true},
                          {"TERTEKCSOKK", 9000931, "Adót sz. értékcs.", true},
                          {"DATUMTOL", 9002359, "Dátumtól", true},
                          {"DATUMIG", 9000929, "Dátumig", true},
                          {"BRUTTO", 9000914, "Brutto", true},
                          {"ECS_SZAZ_SZ", 9000984, "Leírási kulcs", true},
                          {"ECS_SZAZ_T", 9000985, "Adótv", true}});
        grid->SetDataSource(source.get());
        keres = button(this, "bb_keres", 9000138, "Keres");
        lista = button(this, "bt_lista", 9000027, "Lista");
        torl = button(this, "torl", 1005046, "Feltétel törlés");
        megsem = button(this, "bt_megsem", 9000067, "Mégsem");
        auto *filters = new QGridLayout;
        const struct
        {
            int text;
            const char *caption;
            QWidget *a, *b;
        } rows[] = {{9000892, "Értékvált. dátuma", dattol, datig},   {9000028, "Azonosító", aztol, azig},
                    {9000895, "Brutto értékig", bertektol, bertekig}, {9000896, "Netto értékig", nertektol, nertekig},
                    {9000893, "Csoport", csoport, nullptr},           {9000894, "Telep", telep, nullptr},
                    {9000305, "Költséghely", koltseghely, nullptr},   {9000903, "Mozgás", mozg, nullptr},
                    {9000897, "Gyáriszám", gyszam, nullptr}};
        int r = 0;
        for (const auto &row : rows) {
            const int column = r < 4 ? 0 : 3;
            const int line = r < 4 ? r : r - 4;
            filters->addWidget(new QLabel(tr9(row.text, row.caption), this), line, column);
            filters->addWidget(row.a, line, column + 1);
            if (row.b)
                filters->addWidget(row.b, line, column + 2);
            ++r;
        }
        auto *buttons = new QHBoxLayout;
        for (QPushButton *b : {keres, lista, torl})
            buttons->addWidget(b);
        buttons->addStretch();
        buttons->addWidget(megsem);
        auto *l = new QVBoxLayout(this);
        l->addLayout(filters);
        l->addWidget(grid, 1);
        l->addLayout(buttons);
        resize(1200, 620);
        connect(keres, &QPushButton::clicked, this, [this] { search(); });
        connect(lista, &QPushButton::clicked, this, [this] {
            ShowGridExportPrint(this, grid, tr9(9002269, "Tárgyieszköz"),
                                tr9(9002270, "Értékcsökkenés lista") + QLatin1Char('\n') + description +
                                    QStringLiteral("\n "),
                                true, true);
        });
        connect(torl, &QPushButton::clicked, this, [this] { clearFilters(); });
        connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
        clearFilters();
    }
    ~Thaviecs() override { grid->SetDataSource(nullptr); }

    void clearFilters()
    {
        for (QComboBox *b : {csoport, telep, koltseghely, mozg})
            b->setCurrentIndex(0);
        for (QLineEdit *e : {aztol, azig, gyszam, bertektol, bertekig, nertektol, nertekig})
            e->clear();
        const QVariant today = qiro::ClockNow().date();
        setDay(dattol, today);
        setDay(datig, today);
    }

    void search()
    {
        tforg->Close();
        description.clear();
        QString where;
        QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), RegisterLanguageId()},
                                               {QStringLiteral("ptorl"), 1}};
        // Each filled filter adds its part to the print's subtitle.
        const auto part = [this](int id, const char *text, const QString &value) {
            const QString t = tr9(id, text);
            description += (t.contains(QLatin1String("%s")) ? QString(t).replace(QStringLiteral("%s"), value)
                                                            : t + u' ' + value) +
                           u' ';
        };
        const struct
        {
            QComboBox *box;
            const char *column, *param;
            int text;
            const char *caption;
        } boxes[] = {{csoport, "te.csoport", "pcsop", 9200416, "csoport:"},
                     {mozg, "tf.mozgaskod", "pmozg", 9200417, "mozgás:"},
                     {telep, "te.telep", "ptelep", 9200420, "telep:"},
                     {koltseghely, "te.koltseghely", "pktg", 9860066, "költséghely:"}};
        for (const auto &b : boxes)
            if (keyOf(b.box).isValid()) {
                where += QStringLiteral(" and %1 = :%2").arg(QLatin1String(b.column), QLatin1String(b.param));
                params.append({QString::fromLatin1(b.param), keyOf(b.box)});
                part(b.text, b.caption, b.box->currentText());
            }
        const struct
        {
            TZDateEdit *edit;
            const char *op, *param;
            int text;
            const char *caption;
        } dates[] = {{dattol, ">=", "pdattol", 9200078, "%s dátumtol"}, {datig, "<=", "pdatig", 9200079, "%s dátumig"}};
        for (const auto &d : dates)
            if (DeskDay(d.edit).isValid()) {
                where += QStringLiteral(" and tf.datumig %1 :%2").arg(QLatin1String(d.op), QLatin1String(d.param));
                params.append({QString::fromLatin1(d.param), dayParam(d.edit)});
                part(d.text, d.caption, DeskDay(d.edit).toString(QStringLiteral("yyyy.MM.dd.")));
            }
        identifierCondition(aztol->text(), azig->text(), where, params);
        if (!aztol->text().trimmed().isEmpty())
            part(9200422, "%s azonosítótól", aztol->text().trimmed());
        if (!azig->text().trimmed().isEmpty())
            part(9200423, "%s azonosítóig", azig->text().trimmed());
        if (!gyszam->text().trimmed().isEmpty()) {
            where += QStringLiteral(" and te.gyari_szam like :pgysz || '%'");
            params.append({QStringLiteral("pgysz"), gyszam->text().trimmed()});
            part(9200424, "%s gyári szám", gyszam->text().trimmed());
        }
        const struct
        {
            QLineEdit *edit;
            const char *condition, *param;
            int text;
            const char *caption;
        } amounts[] = {{bertektol, "te.brutto >=", "pbtol", 9200425, "%s bruttó értéktől"},
                       {bertekig, "te.brutto <=", "pbig", 9200426, "%s bruttó értékig"},
                       {nertektol, "te.netto >=", "pntol", 9200427, "%s nettó értéktől"},
                       {nertekig, "te.netto <=", "pnig", 9200428, "%s nettó értékig"}};
        for (const auto &a : amounts) {
            const QString typed = a.edit->text().trimmed();
            if (typed.isEmpty())
                continue;
            bool ok = false;
            QString(typed).replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                AppMessageDlg(tr9(9860065, "Az érték nem szám!"), mtWarning, mbOK);
                a.edit->setFocus();
                return;
            }
            where += QStringLiteral(" and %1 :%2").arg(QLatin1String(a.condition), QLatin1String(a.param));
            params.append({QString::fromLatin1(a.param), amountOf(a.edit).ToDouble()});
            part(a.text, a.caption, typed);
        }
        if (openRows(QStringLiteral("targyi_forg"), false, where, params))
            grid->setFocus();
    }

    // The signed rows of the movement table (targyi_forg, or the trial table) by the
    // conditions; the gross as of today, or as the row keeps it.
    bool openRows(const QString &table, bool storedValues, const QString &where,
                  const QList<QPair<QString, QVariant>> &params)
    {
        const QString value = signedValueSql();
        const QString depreciation = signedDepreciationSql(false);
        const QString taxDepreciation = signedDepreciationSql(true);
        tforg->SetSql({QStringLiteral("select te.azonosito AZONOSITO, te.megnevezes MEGNEVEZES, nvl(p.description, "
                                      "tm.megnev) MEGNEVEZES_2, ") +
                           value + QStringLiteral(" ERTEK, ") + depreciation + QStringLiteral(" ERTEKCSOKK, ") +
                           taxDepreciation + QStringLiteral(" TERTEKCSOKK, tf.datumtol DATUMTOL, tf.datumig DATUMIG, ") +
                           (storedValues ? QStringLiteral("tf.brutto") : QStringLiteral("te_brutto(tf.id, sysdate)")) +
                           QStringLiteral(" BRUTTO, tf.ecs_szaz_sz ECS_SZAZ_SZ, tf.ecs_szaz_t ECS_SZAZ_T, tf.netto NETTO, "
                                          "tf.tnetto TNETTO, tf.halmertekcsokk HALMERTEKCSOKK, tf.thalmertekcsokk "
                                          "THALMERTEKCSOKK, tf.id ID, tf.targyi_id TARGYI_ID from ") +
                           table +
                           QStringLiteral(
                               " tf join targyi_eszk te on te.id = tf.targyi_id left join targyi_eszk_csop tcs on "
                               "tcs.id = te.csoport join targyi_mozg tm on tm.id = tf.mozgaskod left join params_name "
                               "p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = tm.id where "
                               "te.torolve <> :ptorl and (") +
                           value + QStringLiteral(" <> 0 or ") + depreciation + QStringLiteral(" <> 0 or ") +
                           taxDepreciation + QStringLiteral(" <> 0)") + where,
                       QStringLiteral("order by te.azonosito, tf.datumtol")});
        for (const auto &p : params)
            SetRegisterParam(*tforg, p.first, p.second);
        try {
            tforg->Open();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return false;
        }
        formatAmounts(*tforg, {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK", "BRUTTO", "ECS_SZAZ_SZ", "ECS_SZAZ_T"});
        return true;
    }

    // The identifier bounds on the head "te" (the condition names it "e").
    static void identifierCondition(const QString &from, const QString &to, QString &where,
                                    QList<QPair<QString, QVariant>> &params)
    {
        TAssetCondition ids =
            AssetIdentifierCondition(from, to, KMGlobals().localityVersion == QLatin1String("HU"));
        where += ids.sql.replace(QStringLiteral(" e."), QStringLiteral(" te.")).replace(QStringLiteral("(e."),
                                                                                       QStringLiteral("(te."));
        params += ids.params;
    }

    // The depreciation rows a run wrote up to the day (a trial run's from its own table;
    // after a real run only the rows changed within the last day), by the run's bounds.
    void listAfterRun(QChar mode, const QDate &day, const QString &from, const QString &to)
    {
        const bool trialRun = mode == u'P';
        const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd."));
        description = trialRun ? tr9(9200415, "Próba számolás") + u' ' + dayText + u' ' : dayText + u' ';
        aztol->setText(from);
        azig->setText(to);
        setDay(datig, day);
        setDay(dattol, day);
        const qint64 kind = KMGetSysParamInt(QStringLiteral("targyi_ecs"));
        selectKey(mozg, kind);
        tforg->Close();
        QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), RegisterLanguageId()},
                                               {QStringLiteral("ptorl"), 1},
                                               {QStringLiteral("pmozg"), kind},
                                               {QStringLiteral("pdat"), QDateTime(day, QTime(0, 0))}};
        QString where = QStringLiteral(" and tf.mozgaskod = :pmozg and te.uzhely_dat <= :pdat and tf.datumig <= :pdat");
        if (!trialRun) {
            where += QStringLiteral(" and tf.ut_mod_dat > :precent");
            params.append({QStringLiteral("precent"), KMGetServerDate().addDays(-1)});
        }
        description += tr9(9200417, "mozgás:") + u' ' + mozg->currentText() + u' ';
        identifierCondition(from, to, where, params);
        if (!from.trimmed().isEmpty())
            description += tr9(9200422, "%s azonosítótól").replace(QStringLiteral("%s"), from.trimmed()) + u' ';
        if (!to.trimmed().isEmpty())
            description += tr9(9200423, "%s azonosítóig").replace(QStringLiteral("%s"), to.trimmed()) + u' ';
        openRows(trialRun ? QStringLiteral("targyi_forg_p") : QStringLiteral("targyi_forg"), true, where, params);
    }

    std::unique_ptr<TZRpcClientDBQuery> tforg;
    std::unique_ptr<TDataSource> source;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QComboBox *csoport = nullptr, *telep = nullptr, *koltseghely = nullptr, *mozg = nullptr;
    QLineEdit *aztol = nullptr, *azig = nullptr, *gyszam = nullptr, *bertektol = nullptr, *bertekig = nullptr,
              *nertektol = nullptr, *nertekig = nullptr;
    TZDBGrid *grid = nullptr;
    QPushButton *keres = nullptr, *lista = nullptr, *torl = nullptr, *megsem = nullptr;
    QString description;
};

} // namespace

void OpenMonthlyDepreciationList()
{
    Thaviecs window(QApplication::activeWindow());
    window.ShowModal();
}

void ShowMonthlyDepreciationList(QWidget *owner, QChar mode, const QDate &day, const QString &from,
                                 const QString &to, int group)
{
    Thaviecs window(owner);
    if (group > 0)
        selectKey(window.csoport, group);
    window.listAfterRun(mode, day, from, to);
    window.ShowModal();
}
