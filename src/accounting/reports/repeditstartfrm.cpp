/*
 * Runs the modal dialog that collects a report's run values and turns the ticked dimension rows
 * into a filter text. The constructor lays out the period, the site and the zero-row box, then
 * buildDimensions queries the report's run dimensions and fills dims and hasDateDimension; only
 * after that can the breakdown box be shown or hidden. FilterText, Breakdown and ListOfColumn
 * later read those two members instead of querying again. EditReportRunParams is the way in: it
 * loads the caller's values into the widgets, runs the dialog and copies the results back only
 * after OK.
 */
#include "accounting/reports/repeditstartfrm.h"

#include "accounting/common/accountingservices.h"

#include "accounting/core/kmdimensionsql.h"
#include "accounting/core/repdefinition.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

TFrm_bmlist_param::TFrm_bmlist_param(const QString &reportId, QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_report(reportId.trimmed())
{
    SetName(QStringLiteral("Frm_bmlist_param"));
    setWindowTitle(QStringLiteral("Riport paramétereinek beállítása"));
    auto *outer = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    tmeDatumtol = new QDateEdit(this);
    tmeDatumtol->setObjectName(QStringLiteral("tmeDatumtol"));
    tmeDatumig = new QDateEdit(this);
    tmeDatumig->setObjectName(QStringLiteral("tmeDatumig"));
    for (QDateEdit *d : {tmeDatumtol, tmeDatumig}) {
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
        d->setCalendarPopup(true);
    }
    period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    period->addWidget(tmeDatumtol);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(tmeDatumig);
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    btnPeriod->setAutoDefault(false);
    period->addWidget(btnPeriod);
    // The picker works on local copies of the two dates, so the edits change only when it returns
    // true. The site argument is a throwaway here: telepbox keeps its own choice.
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] {
        QDate from = tmeDatumtol->date(), to = tmeDatumig->date();
        QString site;
        if (KMSelectPeriod(this, GetLangText(9200096, QStringLiteral("Dátum megadás")), from, to, false, site, 0)) {
            tmeDatumtol->setDate(from);
            tmeDatumig->setDate(to);
        }
    });
    period->addWidget(new QLabel(QStringLiteral("&Telep"), this));
    telepbox = new QComboBox(this);
    telepbox->setObjectName(QStringLiteral("telepbox"));
    // The blank first row carries an empty key and stands for no chosen site. It must stay at
    // index 0, because EditReportRunParams falls back to that index when the caller's site is not
    // in the list. Without the data module or the lookup it is the only row.
    telepbox->addItem(QString(), QString());
    if (TKMDataModule *km = TKMDataModule::Ensure())
        if (TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely")))
            for (sites->First(); !sites->Eof(); sites->Next())
                telepbox->addItem(RepFieldText(sites, "TELEPHELY").trimmed() + QStringLiteral(" ") +
                                      RepFieldText(sites, "NEV"),
                                  RepFieldText(sites, "TELEPHELY").trimmed());
    period->addWidget(telepbox);
    period->addStretch(1);
    outer->addLayout(period);
    chkNullas = new QCheckBox(QStringLiteral("Nullás sorok is láthatóak"), this);
    chkNullas->setObjectName(QStringLiteral("chkNullas"));
    outer->addWidget(chkNullas);
    outer->addWidget(new QLabel(QStringLiteral("Valasszon ki egy értéket, ha nem akarja  az összeset listázni!"), this));
    // The exception goes on after the message, so the constructor does not finish and
    // EditReportRunParams never reaches exec; the caller's values are then untouched.
    try {
        buildDimensions(outer);
    } catch (...) {
        AppMessageDlgByID(9001716, mtError, mbOK, QStringLiteral("Hiba a dimenziók felépítésekor!"));
        throw;
    }
    pnlBontas = new QGroupBox(this);
    pnlBontas->setObjectName(QStringLiteral("pnlBontas"));
    auto *grid = new QGridLayout(pnlBontas);
    // The order of these texts is the order of the breakdown codes: index 0 is code 1 (day) and
    // index 4 is code 5 (year). SetBreakdown and Breakdown both count on it.
    const char *options[] = {"Napi bontásban", "Heti bontásban", "Havi bontásban", "Negyedéves bontásban",
                             "Éves bontásban"};
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(options[i]), pnlBontas);
        r->setObjectName(QStringLiteral("rbBontas%1").arg(i + 1));
        rbBontas << r;
        // Three buttons to a row: i = 4 lands in row 1, column 1. Row 2 stays free for the
        // cumulative box, which spans the three columns.
        grid->addWidget(r, i / 3, i % 3);
    }
    chkGongyolt = new QCheckBox(QStringLiteral("Időszakonként göngyölt értékek"), pnlBontas);
    chkGongyolt->setObjectName(QStringLiteral("chkGongyolt"));
    grid->addWidget(chkGongyolt, 2, 0, 1, 3);
    // The flag is set by buildDimensions, so this line has to come after it. A hidden box still
    // keeps the check states SetBreakdown gives it.
    pnlBontas->setVisible(hasDateDimension);
    outer->addWidget(pnlBontas);
    RepOkCancelRow(this, outer, btnOk, btnMegsem);
    btnOk->setText(QStringLiteral("OK"));
    btnMegsem->setText(QStringLiteral("Mégsem"));
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Makes one grid row and one TDimRecord for each run dimension of the report, in the order of
// their names. Without a data module it returns before adding anything, which leaves dims empty
// and the breakdown box hidden.
void TFrm_bmlist_param::buildDimensions(QVBoxLayout *layout)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    if (!km)
        return;
    // A dimension appears only when the report's cycle rows name it and its fo_tipus is 2. The
    // rtrim on both sides lets a blank-padded head_id match the trimmed id held in m_report.
    auto q = KMMakeQuery(km->Session(),
                         {QStringLiteral("select dimenzio_id, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, "
                                         "oszlop_nev2, where_oszlop from dimenzio_leiro where fo_tipus = 2 and "
                                         "dimenzio_id in (select dim_id from k_bm98_fej_ciklus where rtrim(head_id) = "
                                         "rtrim(:phead_id)) order by megnevezes")});
    qiro::Param *p = q->ParamByName(QStringLiteral("phead_id"));
    p->dataType = ftString;
    p->value = m_report;
    q->Open();
    auto *box = new QWidget(this);
    auto *rows = new QGridLayout(box);
    int line = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        TDimRecord r;
        r.dimensionId = RepFieldText(q.get(), "DIMENZIO_ID").toInt();
        // Only the first letter counts, in upper case, so "date" becomes 'D'; an empty type is
        // taken as 'C' and gets a list.
        const QString kind = RepFieldText(q.get(), "ID_TIPUS").left(1).toUpper();
        r.kind = kind.isEmpty() ? QChar(u'C') : kind.at(0);
        r.whereColumn = RepFieldText(q.get(), "WHERE_OSZLOP").trimmed();
        rows->addWidget(new QLabel(RepFieldText(q.get(), "MEGNEVEZES") + QStringLiteral(": "), box), line, 0,
                        Qt::AlignTop);
        // A date dimension gets a label but no list, so r.list stays null and later code must test
        // it. Its record still goes into dims.
        if (r.kind == u'D') {
            hasDateDimension = true;
        } else {
            const QString table = RepFieldText(q.get(), "TABLANEV").trimmed();
            const QString idColumn = RepFieldText(q.get(), "ID_OSZLOP").trimmed();
            QString name1 = RepFieldText(q.get(), "OSZLOP_NEV1").trimmed();
            QString name2 = RepFieldText(q.get(), "OSZLOP_NEV2").trimmed();
            // PARAMS_NAME is not read as a column but replaced by a function call: table T,
            // language 1 and id column ID give paramsname('T', 1, ID). The names go into the
            // statement text unbound, so call this only after the plain-name test below.
            auto shown = [&](const QString &column) {
                return column.compare(u"PARAMS_NAME", Qt::CaseInsensitive) == 0
                           ? QStringLiteral("paramsname('%1', %2, %3)").arg(table).arg(TKMDataModule::CurrentLangId()).arg(idColumn)
                           : column;
            };
            // The list belongs to box through Qt's parent chain; the record holds a plain pointer
            // that is valid while the dialog lives.
            r.list = new QListWidget(box);
            r.list->setObjectName(QStringLiteral("dim%1").arg(r.dimensionId));
            r.list->setMaximumHeight(90);
            rows->addWidget(r.list, line, 1);
            // Partners and titles have their pickers beside the list.
            const bool partners = table.compare(u"konyvelesi_cimek", Qt::CaseInsensitive) == 0;
            if (partners || table.compare(u"k_jogcimek", Qt::CaseInsensitive) == 0) {
                auto *pick = new QPushButton(QStringLiteral("---"), box);
                pick->setObjectName(QStringLiteral("pick%1").arg(r.dimensionId));
                pick->setFixedWidth(23);
                pick->setAutoDefault(false);
                rows->addWidget(pick, line, 2, Qt::AlignTop);
                // The flag is captured by value, and PickValue finds its list at click time
                // through ListOfColumn, so the handler needs none of this loop's locals.
                connect(pick, &QPushButton::clicked, this, [this, partners] { PickValue(partners); });
            }
            // Names from the server's descriptor reach the statement only as plain names.
            const bool plain = KMIsPlainSqlName(table) && KMIsPlainSqlName(idColumn) &&
                               (name1.isEmpty() || KMIsPlainSqlName(name1)) &&
                               (name2.isEmpty() || KMIsPlainSqlName(name2));
            // When a name fails the test no query runs: the list stays on the form but empty, and
            // the dimension contributes no keys.
            if (plain) {
                // Two tables are read whole, fokonyvi_karton leaves out its deleted rows, and
                // every other table is narrowed to status 'E'. A table without a status column
                // therefore needs its own case here, or its query fails.
                const QString where = table.compare(u"fokonyvi_karton", Qt::CaseInsensitive) == 0
                                          ? QStringLiteral(" where fkv_torolt = 'N'")
                                      : table.compare(u"konyvelesi_cimek", Qt::CaseInsensitive) == 0 ||
                                              table.compare(u"t_gk_karton", Qt::CaseInsensitive) == 0
                                          ? QString()
                                          : QStringLiteral(" where status = 'E'");
                // The second name wins over the first, and the id column itself is shown when both
                // are empty. "order by 2" in the query sorts by this shown text, not by the key.
                const QString display = name2.isEmpty() ? shown(name1) : shown(name2);
                auto values = KMMakeQuery(km->Session(),
                                          {QStringLiteral("select to_char(%1) k, %2 n from %3%4 order by 2")
                                               .arg(idColumn, display.isEmpty() ? idColumn : display, table, where)});
                values->Open();
                for (values->First(); !values->Eof(); values->Next()) {
                    auto *item = new QListWidgetItem(RepFieldText(values.get(), "N"), r.list);
                    // The key is stored trimmed because PickValue looks for an exact match with
                    // the picker's id, and FilterText passes it on as it stands.
                    item->setData(Qt::UserRole, RepFieldText(values.get(), "K").trimmed());
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    // Setting a check state is what makes the list draw a tick box for the row.
                    item->setCheckState(Qt::Unchecked);
                }
            }
        }
        dims.append(r);
        ++line;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(box);
    // The height grows by 39 for each dimension up to 300: two give 118, six give 274, and from
    // seven on the area scrolls instead of growing.
    scroll->setMinimumHeight(qMin(300, 40 + 39 * line));
    layout->addWidget(scroll);
}

// Case is ignored, records without a list are skipped, and the first match wins if two dimensions
// share a column.
QListWidget *TFrm_bmlist_param::ListOfColumn(const QString &whereColumn) const
{
    for (const TDimRecord &r : dims) {
        if (r.list && r.whereColumn.compare(whereColumn, Qt::CaseInsensitive) == 0)
            return r.list;
    }
    return nullptr;
}

void TFrm_bmlist_param::PickValue(bool partner)
{
    QListWidget *list = ListOfColumn(partner ? QStringLiteral("DIM9_KNYVCIM_ID") : QStringLiteral("DIM12_K_JOGC_ID"));
    if (!list)
        return;
    // The highlighted row, ticked or not, is the picker's starting value. With no current row the
    // text is empty, which toInt turns into partner id 0.
    const QString current = list->currentItem() ? list->currentItem()->data(Qt::UserRole).toString() : QString();
    QString chosen;
    if (partner) {
        AccountingPartnerRecord record;
        record.knyvcim_id = current.toInt();
        record.name = list->currentItem() ? list->currentItem()->text() : QString();
        // A false return or id 0 leaves the ticks as they were; the title branch does the same
        // with a blank id.
        if (!TAccountingServices::SelectAccountingPartner(this, record) || record.knyvcim_id == 0)
            return;
        chosen = QString::number(record.knyvcim_id);
    } else {
        TAccountingTitleChoice choice;
        choice.owner = this;
        choice.title.k_jogc_id = current;
        if (!TAccountingServices::SelectAccountingTitle(choice) || choice.title.k_jogc_id.trimmed().isEmpty())
            return;
        chosen = choice.title.k_jogc_id.trimmed();
    }
    // The chosen value is ticked and shown.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // Ticks made earlier stay, so repeated picks collect several values. A chosen value that
        // is not in the list changes nothing.
        if (item->data(Qt::UserRole).toString() == chosen) {
            item->setCheckState(Qt::Checked);
            list->setCurrentItem(item);
            list->scrollToItem(item);
        }
    }
}

// Codes 11 to 15 are codes 1 to 5 with cumulative values: 13 ticks the cumulative box and selects
// the third button, month. Code 0 matches no button, so a new dialog then opens with none
// selected.
void TFrm_bmlist_param::SetBreakdown(int code)
{
    chkGongyolt->setChecked(code >= 11 && code <= 15);
    const int option = code > 10 ? code - 10 : code;
    for (int i = 0; i < rbBontas.size(); ++i)
        rbBontas.at(i)->setChecked(option == i + 1);
}

int TFrm_bmlist_param::Breakdown() const
{
    int option = 0;
    for (int i = 0; i < rbBontas.size(); ++i)
        if (rbBontas.at(i)->isChecked())
            option = i + 1;
    // The option is 0 when no button is selected. The date flag goes along because the buttons may
    // hold a state from SetBreakdown even while their box is hidden.
    return RepBreakdownCode(option, chkGongyolt->isChecked(), hasDateDimension);
}

// Keys go into the filter and shown names into the description, which starts with one blank even
// when nothing is ticked: ticking A and B in one dimension gives " A, B". Every dimension yields
// an entry, with an empty key list if it has no ticks, and RepFilterText decides what becomes of
// it.
QString TFrm_bmlist_param::FilterText(QString &description) const
{
    QList<TRepFilterEntry> entries;
    description = QStringLiteral(" ");
    for (const TDimRecord &r : dims) {
        TRepFilterEntry e;
        e.dimensionId = r.dimensionId;
        e.kind = r.kind;
        if (r.list) {
            QStringList names;
            for (int i = 0; i < r.list->count(); ++i)
                if (r.list->item(i)->checkState() == Qt::Checked) {
                    e.keys << r.list->item(i)->data(Qt::UserRole).toString();
                    names << r.list->item(i)->text();
                }
            description += names.join(QStringLiteral(", "));
        }
        entries.append(e);
    }
    return RepFilterText(entries);
}

// The filter text and its description are outputs only: earlier ticks are not restored, and each
// run starts with all values unticked.
bool EditReportRunParams(QDate &from, QDate &to, QString &site, int &breakdown, QString &filterText,
                         QString &filterDescription, bool &zeroRows, const QString &reportId)
{
    TFrm_bmlist_param dialog(reportId, QApplication::activeWindow());
    // findData gives -1 for an unknown site, and qMax turns that into the blank row.
    dialog.telepbox->setCurrentIndex(qMax(0, dialog.telepbox->findData(site)));
    dialog.tmeDatumtol->setDate(from);
    dialog.tmeDatumig->setDate(to);
    dialog.chkNullas->setChecked(zeroRows);
    dialog.SetBreakdown(breakdown);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    from = dialog.tmeDatumtol->date();
    to = dialog.tmeDatumig->date();
    site = dialog.telepbox->currentData().toString();
    zeroRows = dialog.chkNullas->isChecked();
    filterText = dialog.FilterText(filterDescription);
    breakdown = dialog.Breakdown();
    return true;
}
