/*
 * A criteria dialog gathers choosers, date intervals and customer statuses for a statistic of
 * marketing actions and prints it as a banded report. Each chooser edit holds a visible text and a
 * key, where key 0 means nothing chosen; typing resets the key and LookupClick sets both. Criteria
 * turns the controls into a plain structure, from which BuildActionStatisticReport makes the
 * query. The rows then become bands, grouped by action category with a sum line under each group.
 * The list button builds and prints, and the opener at the end checks the right and the data
 * module before showing the dialog.
 */
#include "vehiclesales/parameters/ncaractionstatistic.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/marketing/actioncategories.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

QString asText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The cast cuts off fractions of a report unit, so positions come out whole and never rounded up.
int mm(double value)
{
    return int(qiro::report::MmToUnits(value));
}

// An edit without a key, or with one that is no number, gives 0.
int keyOf(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

} // namespace

Tncar_list_action_statistic_frm::Tncar_list_action_statistic_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_list_action_statistic_frm"));
    setWindowTitle(asText(2102537, "Marketing akció kimutatás"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Builds one chooser row. The edit is passed as a reference to the form's pointer, so the call
    // fills the member, and row moves on, so the order of the calls below is the order on screen.
    const auto lookup = [&](TZComboEdit *&edit, const char *name, const char *caption) {
        auto *label = new QLabel(asText(0, caption), this);
        edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        // The handlers outlive this constructor, so they capture a copy of the pointer.
        TZComboEdit *e = edit;
        connect(e, &TZComboEdit::OnButtonClick, this, [this, e] { LookupClick(e); });
        // Typing clears the key; leaving text without a key asks the chooser.
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(0); });
        // Fires on Enter and when the focus leaves. A blank edit simply sets no criterion, and a
        // text with a key has already been chosen.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty() || keyOf(e) > 0)
                return;
            // With the box ticked the motor type is searched by part of its name, so free text is
            // a valid entry and must not open the chooser.
            if (e == ceNcarMotorType && cbMotorTypePart->isChecked())
                return;
            LookupClick(e);
        });
    };
    lookup(ceActionCategory, "ceActionCategory", "Marketing akció kategória");
    lookup(ceAction, "ceAction", "Marketing akció");
    lookup(ceActionSource, "ceActionSource", "Média / Marketing akció forrás");
    lookup(ceNcarBrand, "ceNcarBrand", "Márka");
    lookup(ceNcarModel, "ceNcarModel", "Modell");
    lookup(ceNcarModelYear, "ceNcarModelYear", "Modellév");
    lookup(ceNcarType, "ceNcarType", "Felszereltség");
    lookup(ceNcarDesign, "ceNcarDesign", "Kivitel");
    lookup(ceNcarMotorType, "ceNcarMotorType", "Motortípus");
    cbMotorTypePart = new QCheckBox(asText(0, "Résznév szerint"), this);
    cbMotorTypePart->setObjectName(QStringLiteral("cbMotorTypePart"));
    // The lookup call has already moved row on, so row - 1 puts the box beside the motor type.
    grid->addWidget(cbMotorTypePart, row - 1, 2);
    // Builds one interval row. The name yields the object names: "Begin" gives deBeginFrom,
    // deBeginTo and btnBeginInterval.
    const auto dates = [&](QLabel *&label, TZDateEdit *&from, TZDateEdit *&to, QPushButton *&button, const char *name,
                           int id, const char *caption) {
        label = new QLabel(asText(id, caption), this);
        from = new TZDateEdit(this);
        from->setObjectName(QStringLiteral("de%1From").arg(QLatin1String(name)));
        to = new TZDateEdit(this);
        to->setObjectName(QStringLiteral("de%1To").arg(QLatin1String(name)));
        button = new QPushButton(QStringLiteral("&---"), this);
        button->setObjectName(QStringLiteral("btn%1Interval").arg(QLatin1String(name)));
        // Otherwise the dialog could take this button as its default, and Enter in an edit would
        // open the interval chooser.
        button->setAutoDefault(false);
        label->setBuddy(from);
        auto *line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("-"), this));
        line->addWidget(to);
        line->addWidget(button);
        line->addStretch();
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row, 1, 1, 2);
        ++row;
    };
    dates(lbBegin, deBeginFrom, deBeginTo, btnBeginInterval, "Begin", 2102005, "Akció kezdete");
    dates(lbEnd, deEndFrom, deEndTo, btnEndInterval, "End", 2102006, "Akció vége");
    auto *lbStatus = new QLabel(asText(0, "Vevői statusz"), this);
    cmbCustomerStatus = new TZCheckListBox(this);
    cmbCustomerStatus->setObjectName(QStringLiteral("cmbCustomerStatus"));
    cmbCustomerStatus->setMaximumHeight(120);
    lbStatus->setBuddy(cmbCustomerStatus);
    grid->addWidget(lbStatus, row, 0, Qt::AlignTop);
    grid->addWidget(cmbCustomerStatus, row, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnList = new QPushButton(asText(0, "Lista"), this);
    btnList->setObjectName(QStringLiteral("btnList"));
    btnList->setAutoDefault(false);
    btnClose = new QPushButton(asText(0, "Kilép"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnList);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    // Each interval passes its own preset variable, so the two do not affect each other.
    connect(btnBeginInterval, &QPushButton::clicked, this,
            [this] { ShowDateIntervalDialog(lbBegin->text(), deBeginFrom, deBeginTo, m_beginPreset); });
    connect(btnEndInterval, &QPushButton::clicked, this,
            [this] { ShowDateIntervalDialog(lbEnd->text(), deEndFrom, deEndTo, m_endPreset); });
    connect(btnList, &QPushButton::clicked, this, [this] { btnListClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

Tncar_list_action_statistic_frm::~Tncar_list_action_statistic_frm() = default;

void Tncar_list_action_statistic_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The statuses are loaded at the first showing; later ones keep the list and its ticks. A list
    // that came back empty is queried again. Until then Criteria finds no statuses.
    if (cmbCustomerStatus->count() == 0) {
        // Without a pre-contract stage status 2 is not offered.
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool noPreContract = dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"));
        const QList<QVariantMap> statuses = RegisterQueryRows(
            QStringLiteral("select id, paramsname('NCAR_CUSTOMER_STATUS', NULL, id) name from ncar_customer_status "
                           "order by id"));
        for (const QVariantMap &s : statuses) {
            const int id = s.value(QStringLiteral("ID")).toInt();
            if (noPreContract && id == 2)
                continue;
            // The id is stored with the item because the row number does not give it: of the ids
            // 1, 2 and 3 with 2 left out, row 1 holds id 3.
            cmbCustomerStatus->AddItem(s.value(QStringLiteral("NAME")).toString())->setData(Qt::UserRole, id);
        }
    }
    ceActionCategory->setFocus();
}

// Serves the button and the leave handler alike, and picks the chooser by comparing the edit's
// pointer. The name goes in as the text so far and comes back as the chosen one; a new edit needs
// its own branch, since without one nothing is ever chosen.
void Tncar_list_action_statistic_frm::LookupClick(TZComboEdit *edit)
{
    QString name = edit->text();
    const int current = keyOf(edit);
    int chosen = 0;
    if (edit == ceActionCategory) {
        chosen = ChooseActionCategory(current, name, false, false);
    } else if (edit == ceAction) {
        TMarketingActionChoice request;
        request.owner = this;
        request.actionId = current;
        request.description = name;
        // The category on the form goes along with its key and its name, also when none is chosen.
        request.categoryId = keyOf(ceActionCategory);
        request.categoryName = ceActionCategory->text();
        chosen = TVehicleSalesServices::ChooseMarketingAction(request);
        // This chooser returns the name inside the request, so it is copied to where the common
        // ending expects it.
        name = request.description;
    } else if (edit == ceActionSource) {
        // The statistics changes the sources it reports on; it adds none.
        chosen = TVehicleSalesServices::ChooseActionSource(this, current, name, false);
    } else if (edit == ceNcarBrand) {
        chosen = SearchBrand(current, name, false, false, false, true, false, QString(), false);
    } else if (edit == ceNcarModel) {
        // The choosers below the brand receive their parent criteria as visible text, not as keys.
        chosen = LookupNcarModel(current, name, false, false, false, true, false, false, ceNcarBrand->text());
    } else if (edit == ceNcarModelYear) {
        chosen = LookupNcarModelYear(current, name, false, false, true, false, ceNcarModel->text());
    } else if (edit == ceNcarType) {
        chosen = LookupNcarType(current, name, false, false, true, false, false, ceNcarBrand->text(),
                                ceNcarModel->text(), ceNcarModelYear->text());
    } else if (edit == ceNcarDesign) {
        // Unlike the type and the motor type, the design is looked up without the brand.
        chosen = LookupNcarDesign(current, name, false, false, true, false, false, ceNcarModel->text(),
                                  ceNcarModelYear->text());
    } else if (edit == ceNcarMotorType) {
        chosen = LookupNcarMotorType(current, name, false, false, true, false, false, ceNcarBrand->text(),
                                     ceNcarModel->text(), ceNcarModelYear->text());
    }
    // A result of 0 or less, or the key already held, leaves both text and key untouched.
    if (chosen <= 0 || chosen == current)
        return;
    // setText does not emit textEdited, so the handler that clears the key on typing is not
    // triggered; text and key change together.
    edit->setText(name);
    edit->SetCustomValue(chosen);
}

// Reads the controls without changing or checking them, so the report can call it on a const form.
qiro::vhcactionstat::TActionStatCriteria Tncar_list_action_statistic_frm::Criteria() const
{
    qiro::vhcactionstat::TActionStatCriteria c;
    c.actionId = keyOf(ceAction);
    c.categoryId = keyOf(ceActionCategory);
    c.sourceId = keyOf(ceActionSource);
    c.brandId = keyOf(ceNcarBrand);
    c.modelId = keyOf(ceNcarModel);
    c.modelYearId = keyOf(ceNcarModelYear);
    c.typeId = keyOf(ceNcarType);
    c.designId = keyOf(ceNcarDesign);
    c.motorTypeId = keyOf(ceNcarMotorType);
    // The text is passed whether or not the part-name box is ticked. After typing a name part the
    // key is 0, so the text alone carries the criterion.
    c.motorTypeText = ceNcarMotorType->text();
    // Only ticked statuses are added, so with no tick the list stays empty.
    for (int i = 0; i < cmbCustomerStatus->count(); ++i)
        if (cmbCustomerStatus->item(i)->checkState() == Qt::Checked)
            c.customerStatuses << cmbCustomerStatus->item(i)->data(Qt::UserRole).toInt();
    // The four dates are independent, so an interval may have just one end; the report header
    // tests each with isValid.
    c.beginFrom = qiro::ToOptionalQDate(deBeginFrom->Date());
    c.beginTo = qiro::ToOptionalQDate(deBeginTo->Date());
    c.endFrom = qiro::ToOptionalQDate(deEndFrom->Date());
    c.endTo = qiro::ToOptionalQDate(deEndTo->Date());
    return c;
}

// Returns true only when the report has been filled. Without the right, after a failed query or
// with no rows it returns false, and the report has not been touched by then.
bool BuildActionStatisticReport(const Tncar_list_action_statistic_frm &w, qiro::report::TZBandReport &report)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // This right is separate from the one that opens the dialog; lacking it gives no message.
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_report_view")))
        return false;
    const qiro::vhcactionstat::TActionStatCriteria c = w.Criteria();
    const auto q = qiro::vhcactionstat::ActionStatisticQuery(c);
    QList<QVariantMap> rows;
    try {
        rows = RegisterQueryRows(q.sql, q.params);
    } catch (const std::exception &e) {
        // The error display wants a widget it may change, while the form arrives as const, hence
        // the cast.
        ShowRegisterError(const_cast<Tncar_list_action_statistic_frm *>(&w), e);
        return false;
    }
    if (rows.isEmpty()) {
        AppMessageDlg(asText(2102520, "Nincs megjeleníthető adat !"), mtInformation, mbOK);
        return false;
    }

    // The date line and the criteria line of the header.
    const auto day = [](const QDate &d) { return d.isValid() ? qiro::ShortDateText(d) : QString(); };
    // Two dates a and b give "a - b", only a start gives "a", and only an end gives " - b".
    const auto interval = [&](const QDate &from, const QDate &to) {
        QString s = day(from);
        if (to.isValid())
            s += QStringLiteral(" - ") + day(to);
        return s;
    };
    // Each interval appears in this line only if at least one of its ends is set.
    QString dateLine;
    if (c.beginFrom.isValid() || c.beginTo.isValid())
        dateLine += QStringLiteral(" ") + asText(2102005, "Akció kezdete") + QStringLiteral(": ") +
                    interval(c.beginFrom, c.beginTo);
    if (c.endFrom.isValid() || c.endTo.isValid())
        dateLine += QStringLiteral(" ") + asText(2102006, "Akció vége") + QStringLiteral(": ") +
                    interval(c.endFrom, c.endTo);
    QString criteria;
    // Appends one criterion and skips blank values, so the header lists only what was filled in. A
    // brand X adds "  Márka: X;".
    const auto part = [&](int id, const char *label, const QString &value) {
        if (!value.trimmed().isEmpty())
            criteria += QStringLiteral("  %1 %2;").arg(asText(id, label), value.trimmed());
    };
    // The ticks are read again from the list because Criteria keeps only the ids, while the header
    // needs the names.
    QStringList ticked;
    for (int i = 0; i < w.cmbCustomerStatus->count(); ++i)
        if (w.cmbCustomerStatus->item(i)->checkState() == Qt::Checked)
            ticked << w.cmbCustomerStatus->item(i)->text();
    // With the built-in word two ticked statuses A and B read "(A vagy B)".
    if (!ticked.isEmpty())
        part(2102583, "Vevoi státusz:",
             QStringLiteral("(%1)").arg(ticked.join(QStringLiteral(" %1 ").arg(asText(0, "vagy")))));
    // These lines show the text of the edits, not the keys.
    part(2102560, "Marketing akció:", w.ceAction->text());
    part(2102561, "Marketing akció kategória:", w.ceActionCategory->text());
    part(2102562, "Marketing akció forrás:", w.ceActionSource->text());
    part(2102563, "Márka:", w.ceNcarBrand->text());
    part(2102564, "Modell:", w.ceNcarModel->text());
    part(2102565, "Felszereltség:", w.ceNcarType->text());
    part(2102566, "Kivitel:", w.ceNcarDesign->text());
    part(2102567, "Modellév:", w.ceNcarModelYear->text());
    part(2102568, "Motortípus:", w.ceNcarMotorType->text());
    // Removes the leading spaces and then the last semicolon: "  Márka: X;  Modell: Y;" becomes
    // "Márka: X;  Modell: Y".
    criteria = criteria.trimmed();
    if (criteria.endsWith(u';'))
        criteria.chop(1);
    QStringList site;
    dm->FillReportSiteHeader(site);

    // Set before the printable width is read, since the columns are laid out for the wide page.
    report.Landscape = true;
    const int width = int(report.PrintableRect().width());
    const int line = mm(4.5);
    // Column positions of the detail line, in millimetres.
    const int cols[] = {0, 55, 95, 130, 175, 215, 235, 255, 272};
    const auto x = [cols](int i) { return mm(cols[i]); };
    // A column ends one millimetre before the next one starts: column 5 runs from 215 to 235 mm
    // and is 19 mm wide. The last one, index 8, has no successor and uses the rest of the page.
    const auto colWidth = [x, width](int i) { return (i + 1 < 9 ? x(i + 1) : width) - x(i) - mm(1); };
    const QString printed = qiro::ShortDateText(qiro::ClockNow().date());
    // Captures by value, because the report calls this while printing, when this function has
    // returned and its locals are gone. The captured position helpers carry their own copy of the
    // columns.
    report.PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, width, mm(7)), QStringLiteral("Marketing akció kimutatás"), 12, true, 2);
        band.elements << TextElement(QRect(0, 0, mm(70), line), QStringLiteral("Nyomtatás dátuma: ") + printed);
        // Pages are counted from 0, so the printed number is one higher.
        band.elements << TextElement(QRect(width - mm(40), 0, mm(40), line),
                                     QStringLiteral("Lapszám: %1").arg(page + 1), 8, false, 1);
        // y moves down with every line, so the header grows with the number of site lines and the
        // band height is taken from it at the end.
        int y = mm(8);
        for (const QString &s : site) {
            band.elements << TextElement(QRect(0, y, width, line), s);
            y += line;
        }
        band.elements << TextElement(QRect(0, y, width, line), criteria);
        y += line;
        band.elements << TextElement(QRect(0, y, width, line), dateLine);
        y += line + mm(1);
        const char *titles[] = {"Marketing akció kat.", "Marketing akció", "Vevői státusz", "Akció forrás",
                                "Partner", "Eng. %", "Eng. érték", "Száll. Eng. %", "Száll. Eng. érték"};
        // The percentages and amounts start at index 5; the detail cells switch their last
        // argument at the same column.
        for (int i = 0; i < 9; ++i)
            band.elements << TextElement(QRect(x(i), y, colWidth(i), line), QString::fromUtf8(titles[i]), 8, true,
                                         i >= 5 ? 1 : 0);
        y += line;
        TBandElement rule;
        rule.kind = TBandElement::Line;
        rule.rect = QRect(0, y, width, 1);
        band.elements << rule;
        band.height = y + mm(1);
    };

    QList<TBand> bands;
    QString group;
    // Tells the first row apart from a group whose category is empty; comparing with the empty
    // starting text alone would leave such a group without a heading.
    bool open = false;
    double sumCustomer = 0, sumSupplier = 0;
    // Reads the running sums by reference, so it has to be called before they are reset for the
    // next group.
    const auto footer = [&] {
        TBand b;
        b.height = line + mm(1);
        b.elements << TextElement(QRect(x(0), 0, mm(90), line), QStringLiteral("Összesen"), 8, true);
        // The sums stand in columns 6 and 8, under the customer and supplier amounts they add up.
        b.elements << TextElement(QRect(x(6), 0, colWidth(6), line), qiro::vhcactionstat::ActionStatAmount(sumCustomer),
                                  8, true, 1);
        b.elements << TextElement(QRect(x(8), 0, colWidth(8), line), qiro::vhcactionstat::ActionStatAmount(sumSupplier),
                                  8, true, 1);
        bands << b;
    };
    for (const QVariantMap &r : std::as_const(rows)) {
        const auto v = [&](const char *f) { return r.value(QLatin1String(f)); };
        const QString category = v("ACTION_CATEGORY_DESC").toString();
        // A new group starts whenever the category differs from the previous row, so each category
        // forms one group only if the rows arrive sorted by it. Rows A, A, B give heading A, two
        // details, sum A, heading B, one detail and, after the loop, sum B.
        if (!open || category != group) {
            if (open)
                footer();
            group = category;
            open = true;
            sumCustomer = sumSupplier = 0;
            TBand b;
            b.height = line + mm(1);
            b.elements << TextElement(QRect(0, 0, width, line), category, 9, true);
            bands << b;
        }
        // The raw value is kept beside the number because an empty status also converts to 0; the
        // text function receives the raw one.
        const QVariant status = v("CUSTOMER_STATUS");
        const int statusId = status.toInt();
        // The texts of statuses 0 to 9 have consecutive ids, so status 3 uses 1008105. A number
        // outside that range passes an empty text.
        const QString statusText = qiro::vhcactionstat::ActionStatCustomerStatus(
            status, statusId >= 0 && statusId <= 9 ? GetLangText(1008102 + statusId, QString::number(statusId))
                                                   : QString());
        const auto supplier = qiro::vhcactionstat::ActionStatSupplierDiscount(v("SUP_DISCOUNT_PRICE"),
                                                                            v("SUP_DISCOUNT_RATE"));
        const double discount = v("DISCOUNT_PRICE_ACTION_BR").toDouble();
        // An empty discount converts to 0 and leaves the sum unchanged.
        sumCustomer += discount;
        // Adds the database value, not the formatted text shown in the row.
        sumSupplier += v("SUP_DISCOUNT_PRICE").toDouble();
        TBand b;
        // One line for the cells and one for the car's data below them.
        b.height = 2 * line;
        // Cell 0 stays empty, since the category is printed as the group's heading; the order has
        // to match the titles in the page header.
        const QString cells[] = {QString(),
                                 v("ACTION_DESC").toString(),
                                 statusText,
                                 v("ACTION_SOURCE_DESC").toString(),
                                 v("CUS_NAME").toString(),
                                 qiro::vhcactionstat::ActionStatRate(v("DISCOUNT_PERCENTAGE_ACTION").toDouble()),
                                 qiro::vhcactionstat::ActionStatAmount(discount),
                                 supplier.rate,
                                 supplier.amount};
        // The action's description also takes the free space of column 0, so it runs from the left
        // edge to just before column 2, about 94 mm instead of 39.
        for (int i = 1; i < 9; ++i)
            b.elements << TextElement(QRect(x(i == 1 ? 0 : i), 0, i == 1 ? x(2) - mm(1) : colWidth(i), line), cells[i],
                                      8, false, i >= 5 ? 1 : 0);
        // The captions of the order numbers and the VIN are printed even when their values are
        // empty.
        const QString carData =
            QStringList{v("NCAR_MODEL_DESC").toString(), v("NCAR_TYPE_DESC").toString(),
                        v("NCAR_DESIGN_DESC").toString(), v("NCAR_MOTORTYPE_DESC").toString(),
                        asText(1006027, "Own Order no:"), v("OWN_ORDER_NUMBER").toString(),
                        asText(1006028, "Gyári rend. szám:"), v("FACTORY_ORDER_NUMBER").toString(),
                        asText(1006021, "VIN:"), v("VIN").toString()}
                .join(u' ');
        b.elements << TextElement(QRect(mm(5), line, width - mm(5), line), carData, 7);
        bands << b;
    }
    // The loop writes a sum line only when another group begins, so the last group gets its own
    // here.
    if (open)
        footer();
    qiro::report::SetReportBands(report, bands);
    return true;
}

// The report is a local object and lives until the print call returns. If building it returns
// false, nothing is printed and the dialog stays open for other criteria.
void Tncar_list_action_statistic_frm::btnListClick()
{
    qiro::report::TZBandReport report;
    if (BuildActionStatisticReport(*this, report))
        PrintQuickReport(this, &report, true);
}

// Without the data module, the vehicle-sales module or the right, it returns silently and no
// window appears. This right only opens the dialog; the list checks its own.
void ShowMarketingActionStatistic()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The choosers of the criteria work on the vehicle-sales data module.
    if (!dm || !EnsureDmVHC() || !dm->CheckRight(QStringLiteral("func_car_discount_stat")))
        return;
    Tncar_list_action_statistic_frm form(QApplication::activeWindow());
    form.exec();
}
