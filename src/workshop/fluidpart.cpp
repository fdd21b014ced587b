/*
 * Turns a fluid line of a job into a concrete part line: it lists the articles linked to the fluid
 * whose code starts the line's description and writes the chosen one back to the line. The job
 * line is the current row of the caller's dataset, which is read again at each step, so that row
 * must stay current while the form is in use. ReadCandidates fills a list and a table that share
 * row numbers, and WriteChoice uses the table's current row to pick from the list. ChooseFluidPart
 * drives both and may finish without showing the dialog.
 */
#include "workshop/fluidpart.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/fluids.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// Reads from the dataset's current row. A missing dataset, an empty one or an unknown field all
// give an invalid QVariant, which callers turn into 0 or an empty text, so they need no checks of
// their own.
QVariant fpLine(const TDataSet *items, const char *field)
{
    if (!items || !items->Active() || items->IsEmpty())
        return QVariant();
    const TField *f = items->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

// Ids of 0 or below mean "none" and go to the procedure as an invalid QVariant instead of a
// number: 7 stays 7, 0 becomes no value.
QVariant fpOptional(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// The fluid's code: the line's description up to its first blank.
QString fpFluidCode(const QString &description)
{
    // Trimming comes first, since a leading blank would otherwise give an empty code. " AB12
    // engine oil" gives "AB12", and a text without a blank is taken whole.
    const QString text = description.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace

Tworkitem_fluid_frm::Tworkitem_fluid_frm(TDataSet *items, int payerId, int vehicleAgeCategory, const QString &carGuid,
                                         QWidget *owner)
    : TZForm(owner), m_items(items), m_payerId(payerId), m_vehicleAgeCategory(vehicleAgeCategory), m_carGuid(carGuid)
{
    SetName(QStringLiteral("witem_fluid"));
    setWindowTitle(GetLangText(1004533, QStringLiteral("Choose part to fluid!")));
    l_fluid = new QLabel(this);
    l_fluid->setObjectName(QStringLiteral("l_fluid"));
    l_quantity = new QLabel(this);
    l_quantity->setObjectName(QStringLiteral("l_quantity"));
    tv = new QTableWidget(0, 8, this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHorizontalHeaderLabels({QStringLiteral("Cikkszám"), QStringLiteral("Megnevezés"), QStringLiteral("Pr."),
                                   QStringLiteral("Egység"), QStringLiteral("Stock"), QStringLiteral("Menny."),
                                   QStringLiteral("Ár"), QStringLiteral("Br. ár")});
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tv->verticalHeader()->hide();
    b_fluid = WsButton(this, "b_fluid", 0, QStringLiteral("Folyadék szerkesztés"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("A menüben szereplő folyadék:"), this));
    head->addWidget(l_fluid, 1);
    head->addWidget(l_quantity);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_fluid);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(tv, 1);
    main->addLayout(buttons);
    resize(720, 320);

    l_fluid->setText(fpLine(items, "DESCRIPTION").toString().trimmed());
    l_quantity->setText(qiro::FixedNumberText(fpLine(items, "QUANTITY").toDouble(), 2) + u' ' +
                        fpLine(items, "unitname").toString());
    // A double click goes through the Ok button, so both ways run the same write and the same
    // closing rule.
    connect(tv, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_ok->isEnabled())
            b_ok->click();
    });
    // The dialog closes only after a successful write. When WriteChoice returns false it stays
    // open and another article can be tried.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (WriteChoice())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_fluid, &QPushButton::clicked, this, [this] {
        const int row = tv->currentRow();
        // With no current row the id stays 0 and the button does nothing, so an empty list offers
        // no fluid to edit.
        const int fluid = row < 0 ? 0 : m_candidates.at(row).value(QStringLiteral("FLUID_ID")).toInt();
        if (fluid > 0) {
            ChooseFluid(fluid, false, true, false);
            // The list is read again because the fluid's articles may have changed. This also
            // moves the selection back to the line's own article or the first row.
            ReadCandidates();
        }
    });
    // Reading in the constructor lets ChooseFluidPart count the candidates and write one before
    // the form is ever shown.
    ReadCandidates();
    FinishCreate();
}

void Tworkitem_fluid_frm::ReadCandidates()
{
    // The code is matched without regard to case, and a fluid without linked articles gives no
    // rows. AQ is worked out by the database from the line's unit and quantity for each article.
    // Gross is the net price plus tax to 2 decimals: 1000 at 27 percent gives 1270, and without a
    // tax code it equals the net price. The result is read by upper-case keys although the aliases
    // are in lower case.
    m_candidates = WsRows(
        QStringLiteral("select a.art_id, a.art_number, trim(a.art_name) art_name, fa.priority, a.unit_id, "
                       "paramsname('ART_UNIT', :langid, a.unit_id) unitname, freestore(a.art_id) stock, "
                       "artunit_quantity(a.art_id, :unit, :quantity) aq, coalesce(sellprice_n(a.art_id, null), 0) "
                       "price, round(coalesce(sellprice_n(a.art_id, null), 0) * (1 + coalesce(t.tax_value, 0) / 100), "
                       "2) gross, a.tax_id, a.ksh_id, a.artgroup_id, f.fluid_id from fluids f join fluid_article fa on "
                       "fa.fluid_id = f.fluid_id join article a on a.art_id = fa.art_id left join taxcode t on "
                       "t.tax_id = a.tax_id where upper(f.code) = upper(:code) order by a.art_id desc"),
        {{QStringLiteral("langid"), WsLangId()},
         {QStringLiteral("unit"), fpLine(m_items, "art_unit_id")},
         {QStringLiteral("quantity"), fpLine(m_items, "QUANTITY").toDouble()},
         {QStringLiteral("code"), fpFluidCode(fpLine(m_items, "DESCRIPTION").toString())}});
    tv->setRowCount(0);
    const int current = fpLine(m_items, "art_id").toInt();
    // The preselected row is the first one, which has the highest article id because of the sort
    // order; -1 stands for an empty list.
    int at = m_candidates.isEmpty() ? -1 : 0;
    for (const QVariantMap &c : m_candidates) {
        const int row = tv->rowCount();
        // Rows are added in list order and must stay so: WriteChoice and the fluid button use the
        // table row as index into m_candidates. Sorting the table alone would pick the wrong
        // article.
        tv->insertRow(row);
        const QStringList cells{c.value(QStringLiteral("ART_NUMBER")).toString(),
                                c.value(QStringLiteral("ART_NAME")).toString(),
                                c.value(QStringLiteral("PRIORITY")).toString(),
                                c.value(QStringLiteral("UNITNAME")).toString(),
                                qiro::FixedNumberText(c.value(QStringLiteral("STOCK")).toDouble(), 2),
                                qiro::FixedNumberText(c.value(QStringLiteral("AQ")).toDouble(), 2),
                                qiro::FixedNumberText(c.value(QStringLiteral("PRICE")).toDouble(), 2),
                                qiro::FixedNumberText(c.value(QStringLiteral("GROSS")).toDouble(), 2)};
        for (int column = 0; column < cells.size(); ++column)
            tv->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        // The article already on the line wins over the default row. The check for a positive id
        // keeps a line without an article from matching anything.
        if (current > 0 && c.value(QStringLiteral("ART_ID")).toInt() == current)
            at = row;
    }
    if (at >= 0)
        tv->setCurrentCell(at, 0);
    b_ok->setEnabled(!m_candidates.isEmpty());
}

bool Tworkitem_fluid_frm::WriteChoice()
{
    // Works without a visible dialog, because ReadCandidates has already set the current row. An
    // empty list leaves no current row and ends here with nothing written.
    const int row = tv->currentRow();
    if (row < 0 || row >= m_candidates.size())
        return false;
    const QVariantMap c = m_candidates.at(row);
    const int article = c.value(QStringLiteral("ART_ID")).toInt();
    int discountId = 0;
    double discount = 0, fixedPrice = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a payer the lookup is skipped, so the discount stays 0 and its id is sent as no
    // value.
    if (m_payerId > 0 && dm)
        dm->GetItemDiscountValue(c.value(QStringLiteral("ARTGROUP_ID")).toInt(), article, m_payerId, 0, 0, discountId,
                                 nullptr, false, true, false, false, false, discount, fixedPrice, false,
                                 m_vehicleAgeCategory, m_carGuid, 0, false);
    // The id is fetched before the list is reloaded, as it is needed afterwards to find the same
    // line again.
    const int item = fpLine(m_items, "WITEM_ID").toInt();
    try {
        // The quantity sent is AQ, not the line's old quantity, together with the article's own
        // unit and the net price. The article's name replaces the description, while the work
        // state is carried over from the line.
        WsProc(QStringLiteral("UPDATE_JOBITEM"),
               {{QStringLiteral("pWITEM_ID"), item},
                {QStringLiteral("pWITYPE_ID"), 1},
                {QStringLiteral("pDISCOUNT_ID"), fpOptional(discountId)},
                {QStringLiteral("pART_ID"), article},
                {QStringLiteral("pCAT_ID"), QVariant()},
                {QStringLiteral("pSKILL_ID"), QVariant()},
                {QStringLiteral("pART_UNIT_ID"), fpOptional(c.value(QStringLiteral("UNIT_ID")).toInt())},
                {QStringLiteral("pTAX_ID"), fpOptional(c.value(QStringLiteral("TAX_ID")).toInt())},
                {QStringLiteral("pKSH_ID"), fpOptional(c.value(QStringLiteral("KSH_ID")).toInt())},
                {QStringLiteral("pWKSTAT_ID"), fpLine(m_items, "WKSTAT_ID")},
                {QStringLiteral("pQUANTITY"), c.value(QStringLiteral("AQ")).toDouble()},
                {QStringLiteral("pPRICE"), c.value(QStringLiteral("PRICE")).toDouble()},
                {QStringLiteral("pDISCOUNT"), discount},
                {QStringLiteral("pDESCRIPTION"), c.value(QStringLiteral("ART_NAME")).toString().trimmed()},
                {QStringLiteral("PLABOUR_CODE"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        // A failed update is reported here and leaves the caller's list as it was.
        WsShowError(this, e);
        return false;
    }
    // The caller's list shows the line as the part line it became.
    if (article != fpLine(m_items, "art_id").toInt())
        if (auto *rows = dynamic_cast<TZRpcClientDBQuery *>(m_items)) {
            // A job id set by the caller takes precedence over the one on the line. Reloading
            // replaces the rows, so the cursor is then put back on the line just written.
            const int job = jobId > 0 ? jobId : fpLine(m_items, "JOB_ID").toInt();
            rows->LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"), {job, 0}));
            rows->Locate(QStringLiteral("WITEM_ID"), item, {});
        }
    return true;
}

bool ChooseFluidPart(TDataSet *items, int jobId, int payerId, const QString &carGuid, int vehicleAgeCategory)
{
    // The form reads everything from the current line, so without one there is nothing to choose
    // and the result is false.
    if (!items || !items->Active() || items->IsEmpty())
        return false;
    Tworkitem_fluid_frm form(items, payerId, vehicleAgeCategory, carGuid, QApplication::activeWindow());
    // Must be set before WriteChoice runs, which uses it for the reload.
    form.jobId = jobId;
    // A single article that fits is taken without asking.
    if (form.Candidates().size() == 1)
        return form.WriteChoice();
    // Reached with no candidate or with several. With none the table is empty and Ok is disabled,
    // so the user can only cancel, which returns false.
    return form.ShowModal() == QDialog::Accepted;
}
