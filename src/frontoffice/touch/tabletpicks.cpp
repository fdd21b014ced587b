#include "frontoffice/touch/tabletpicks.h"
#include "base/numbertext.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "framework/amounts.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

TZButton *tpButton(QWidget *parent, const QString &name, const QString &caption, int width = 360, int height = 60)
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(width, height);
    b->setAutoDefault(false);
    b->setCheckable(true);
    TTouchDialog::StyleTouchButton(b, 19);
    return b;
}

QString tpValue(TDataSet *ds, int row, const char *field)
{
    const TField *f = ds ? ds->FindField(QLatin1String(field)) : nullptr;
    return f ? ds->ValueAt(row, f).toString() : QString();
}

void tpSetValue(TDataSet *ds, int row, const char *field, const QVariant &value)
{
    TField *f = ds->FindField(QLatin1String(field));
    if (!f)
        return;
    ds->First();
    ds->MoveBy(row);
    ds->Edit();
    f->SetValue(value);
    ds->Post();
}

QTableWidget *tpGrid(QWidget *parent, const QStringList &captions)
{
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    grid->setFont(font);
    grid->setStyleSheet(QStringLiteral("color: %1; background: white;").arg(ChecklistTextColor().name()));
    return grid;
}

const QString kTick = QStringLiteral("✔");

} // namespace

// --- Initial customer request.

TChecklist_tablet_ford_initreq_frm::TChecklist_tablet_ford_initreq_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("Checklist_tablet_ford_initreq_frm"))
{
    setWindowTitle(QStringLiteral("Initial Customer Request"));
    l_r_header->setText(QStringLiteral("Initial Customer Request"));
    auto *layout = new QVBoxLayout(p_data);
    cb_regular = tpButton(p_data, QStringLiteral("cb_regular"), QStringLiteral("5xxxx  Regular Maintenance"));
    cb_maintenance59 = tpButton(p_data, QStringLiteral("cb_maintenance59"), QStringLiteral("59 karbantarás"));
    cb_maintenance59->setEnabled(false);
    cb_other = tpButton(p_data, QStringLiteral("cb_other"), QStringLiteral("Egyéb szerviz igény (Egyéb FCJ)"));
    l_request = new QLabel(QStringLiteral("Ügyfél egyéb panasza/igénye"), p_data);
    e_request = new QPlainTextEdit(p_data);
    e_request->setObjectName(QStringLiteral("e_request"));
    e_request->viewport()->installEventFilter(this);
    for (TZButton *b : {cb_regular, cb_maintenance59, cb_other}) {
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { OptionClick(b); });
    }
    layout->addWidget(l_request);
    layout->addWidget(e_request, 1);
    resize(640, 520);
}

void TChecklist_tablet_ford_initreq_frm::OptionClick(TZButton *option)
{
    if (!option->isChecked())
        return;
    for (TZButton *b : {cb_regular, cb_maintenance59, cb_other})
        if (b != option)
            b->setChecked(false);
}

void TChecklist_tablet_ford_initreq_frm::e_requestClick()
{
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    if (!dm || !dm->virtual_keyboard_form)
        return;
    QString text = e_request->toPlainText();
    if (dm->virtual_keyboard_form->EditText(l_request->text(), text, false))
        e_request->setPlainText(text);
}

bool TChecklist_tablet_ford_initreq_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_request->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
        if (dm && dm->virtual_keyboard_form && dm->UseVirtualKeyboard) {
            e_requestClick();
            return true;
        }
    }
    return TTouchDialog::eventFilter(watched, event);
}

bool EditInitialCustomerRequest(bool optionsVisible, bool &regularMaintenance, bool &maintenance59,
                                bool &otherService, QString &requestText)
{
    TChecklist_tablet_ford_initreq_frm dialog(QApplication::activeWindow());
    dialog.cb_regular->setVisible(optionsVisible);
    dialog.cb_maintenance59->setVisible(optionsVisible);
    dialog.e_request->setPlainText(requestText);
    dialog.ApplyFrame();
    dialog.exec();
    if (!dialog.done)
        return false;
    regularMaintenance = dialog.cb_regular->isChecked();
    maintenance59 = dialog.cb_maintenance59->isChecked();
    otherService = dialog.cb_other->isChecked();
    requestText = dialog.e_request->toPlainText();
    return true;
}

// --- Denial reason.

TChecklist_tablet_ford_denial_rsns_frm::TChecklist_tablet_ford_denial_rsns_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("Checklist_tablet_ford_denial_rsns_frm"))
{
    setWindowTitle(QStringLiteral("Denial reson"));
    l_r_header->setText(QStringLiteral("Denial reason"));
    auto *layout = new QVBoxLayout(p_data);
    const QStringList designed{QStringLiteral("Total invoice value too high"), QStringLiteral("This repair is too expensive"),
                               QStringLiteral("I dont need this repair done"), QStringLiteral("I will have it repaired elsewhere"),
                               QStringLiteral("Prefer not to say"), QStringLiteral("Other reasons")};
    for (int k = 0; k < 6; ++k) {
        TZButton *b = tpButton(p_data, QStringLiteral("btn_reason%1").arg(k + 1), designed.at(k), 480);
        b->hide();
        reasonButtons << b;
        reasonIds << 0;
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { ReasonClick(b); });
    }
    layout->addStretch(1);
    resize(560, 560);
}

void TChecklist_tablet_ford_denial_rsns_frm::FillReasons(TDataSet *reasons)
{
    for (TZButton *b : reasonButtons)
        b->hide();
    if (!reasons || !reasons->Active())
        return;
    for (int k = 0; k < reasons->RecordCount() && k < 6; ++k) {
        reasonButtons.at(k)->setText(tpValue(reasons, k, "DESCRIPTION"));
        reasonIds[k] = tpValue(reasons, k, "ID").toInt();
        reasonButtons.at(k)->show();
    }
}

void TChecklist_tablet_ford_denial_rsns_frm::ReasonClick(TZButton *button)
{
    if (button->isChecked())
        for (TZButton *b : reasonButtons)
            if (b != button)
                b->setChecked(false);
    bool any = false;
    for (TZButton *b : reasonButtons)
        any = any || b->isChecked();
    b_done->setVisible(any);
}

int ChooseDenialReason(QString &reasonText)
{
    TChecklist_tablet_ford_denial_rsns_frm dialog(QApplication::activeWindow());
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    dialog.FillReasons(dm ? dm->mem_denial_reasons.get() : nullptr);
    dialog.ApplyFrame();
    dialog.exec();
    reasonText.clear();
    if (!dialog.done)
        return 0;
    for (int k = 0; k < 6; ++k)
        if (dialog.reasonButtons.at(k)->isChecked() && !dialog.reasonButtons.at(k)->isHidden()) {
            reasonText = dialog.reasonButtons.at(k)->text();
            return dialog.reasonIds.at(k);
        }
    return 0;
}

// --- Body damage.

TChecklist_tablet_ford_bodychk_frm::TChecklist_tablet_ford_bodychk_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("Checklist_tablet_ford_bodychk_frm"))
{
    setWindowTitle(QStringLiteral("Sérülés"));
    l_r_header->setText(QStringLiteral("Sérülés"));
    auto *layout = new QVBoxLayout(p_data);
    const QStringList captions{QStringLiteral("o = dents"),         QStringLiteral("# = paint damages"),
                               QStringLiteral("x = grille/mouldings"), QStringLiteral("/ = mirrors"),
                               QStringLiteral("z = glass"),          QStringLiteral("o = lamps"),
                               QStringLiteral("c = corrosion ")};
    const char *names[7] = {"btn_dents", "btn_paint", "btn_grille", "btn_mirrors", "btn_glass", "btn_lamps", "btn_corrosion"};
    for (int i = 0; i < 7; ++i) {
        TZButton *b = tpButton(p_data, QLatin1String(names[i]), captions.at(i));
        markButtons << b;
        layout->addWidget(b);
    }
    resize(440, 560);
}

void TChecklist_tablet_ford_bodychk_frm::SetMarks(const QString &marks)
{
    for (TZButton *b : markButtons)
        b->setChecked(!b->text().isEmpty() && marks.contains(b->text().at(0)));
}

QString TChecklist_tablet_ford_bodychk_frm::Marks() const
{
    QString marks;
    for (TZButton *b : markButtons)
        if (b->isChecked() && !b->text().isEmpty())
            marks += b->text().at(0);
    return marks;
}

bool EditBodyDamage(QString &marks)
{
    TChecklist_tablet_ford_bodychk_frm dialog(QApplication::activeWindow());
    dialog.SetMarks(marks);
    dialog.ApplyFrame();
    dialog.exec();
    if (!dialog.done)
        return false;
    marks = dialog.Marks();
    return true;
}

// --- Value chooser.

TTouchTickRows::TTouchTickRows(QTableWidget *grid, std::function<bool(int)> ticked,
                               std::function<void(int, bool)> setTicked, QObject *parent)
    : QObject(parent), m_grid(grid), m_ticked(std::move(ticked)), m_setTicked(std::move(setTicked))
{
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row == previous || row < 0 || !m_userActed)
            return;
        if (previous >= 0 && previous < m_grid->rowCount())
            m_setTicked(previous, false);
        m_setTicked(row, true);
        m_focusJustMoved = QApplication::mouseButtons() != Qt::NoButton;
        if (OnMoved)
            OnMoved(row);
        if (OnChanged)
            OnChanged();
    });
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The tap that moved the focus has ticked its row already.
        if (std::exchange(m_focusJustMoved, false))
            return;
        m_setTicked(row, !m_ticked(row));
        if (OnChanged)
            OnChanged();
    });
}

bool TTouchTickRows::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_grid && event->type() == QEvent::KeyPress) ||
        (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress))
        m_userActed = true;
    return QObject::eventFilter(watched, event);
}

Tchecklist_tablet_choose_value_frm::Tchecklist_tablet_choose_value_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_choose_value_frm"))
{
    auto *layout = new QVBoxLayout(p_data);
    grid = tpGrid(p_data, {QString(), GetLangText(1000055, QStringLiteral("Kód")),
                           GetLangText(1000053, QStringLiteral("Megnevezés"))});
    grid->setColumnWidth(0, 40);
    grid->installEventFilter(this);
    layout->addWidget(grid);
    b_delete = new TZButton(GetLangText(1526006, QStringLiteral("Delete")), p_bottom);
    b_delete->setObjectName(QStringLiteral("b_delete"));
    b_delete->setFixedSize(200, 50);
    b_delete->setAutoDefault(false);
    StyleTouchButton(b_delete, 24);
    bottomLayout->insertWidget(0, b_delete);
    b_done->setAutoDefault(false);
    connect(b_delete, &QPushButton::clicked, this, [this] { ClearTicks(); });
    m_ticks = new TTouchTickRows(
        grid, [this](int row) { return Ticked(row); },
        [this](int row, bool on) {
            setTick(row, on);
            showRow(row);
        },
        this);
    m_ticks->OnMoved = [this](int row) { rememberedRow = row; };
    resize(640, 600);
}

void Tchecklist_tablet_choose_value_frm::showRow(int row)
{
    const auto item = [this, row](int column, const QString &text) {
        auto *cell = grid->item(row, column);
        if (!cell) {
            cell = new QTableWidgetItem;
            grid->setItem(row, column, cell);
        }
        cell->setText(text);
    };
    item(0, Ticked(row) ? kTick : QString());
    item(1, tpValue(m_values, row, "code"));
    item(2, tpValue(m_values, row, "description"));
}

void Tchecklist_tablet_choose_value_frm::Setup(TDataSet *values, int currentId, bool showCode)
{
    m_values = values;
    const QSignalBlocker block(grid);
    const int rows = values && values->Active() ? values->RecordCount() : 0;
    grid->setRowCount(rows);
    grid->setColumnHidden(1, !showCode);
    int current = -1;
    for (int r = 0; r < rows; ++r) {
        const bool mine = tpValue(values, r, "id").toInt() == currentId;
        setTick(r, mine);
        if (mine && current < 0)
            current = r;
    }
    for (int r = 0; r < rows; ++r)
        showRow(r);
    if (current >= 0) {
        grid->setCurrentCell(current, 2);
        rememberedRow = current;
    }
}

bool Tchecklist_tablet_choose_value_frm::Ticked(int row) const
{
    return tpValue(m_values, row, "chk_box").compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

void Tchecklist_tablet_choose_value_frm::setTick(int row, bool on)
{
    if (m_values && row >= 0 && row < m_values->RecordCount() && Ticked(row) != on)
        tpSetValue(m_values, row, "chk_box", on ? QStringLiteral("y") : QStringLiteral("n"));
}

void Tchecklist_tablet_choose_value_frm::ClearTicks()
{
    if (!m_values)
        return;
    for (int r = 0; r < m_values->RecordCount(); ++r) {
        setTick(r, false);
        showRow(r);
    }
}

bool Tchecklist_tablet_choose_value_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            b_doneClick();
            return true;
        }
    }
    return TTouchDialog::eventFilter(watched, event);
}

bool ChooseTabletValue(const QString &caption, int currentId, TDataSet *values, bool showCode, int &id, QString &code,
                       QString &description, QWidget *owner)
{
    Tchecklist_tablet_choose_value_frm dialog(owner ? owner : QApplication::activeWindow());
    dialog.l_r_header->setText(caption);
    dialog.Setup(values, currentId, showCode);
    dialog.ApplyFrame(true);
    dialog.exec();
    if (!dialog.done)
        return false;
    const int row = dialog.rememberedRow >= 0 ? dialog.rememberedRow : dialog.grid->currentRow();
    if (row >= 0 && dialog.Ticked(row)) {
        id = tpValue(values, row, "id").toInt();
        code = tpValue(values, row, "code");
        description = tpValue(values, row, "description");
    } else {
        id = 0;
        code.clear();
        description.clear();
    }
    return true;
}

bool ChooseTabletValueFor(TTabletValueChoice &request)
{
    return ChooseTabletValue(request.caption, request.currentId, request.values, request.showCode, request.id,
                             request.code, request.description, request.owner);
}

// --- Tyre stock.

Tchecklist_tablet_ford_tyres_search_frm::Tchecklist_tablet_ford_tyres_search_frm(QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_ford_tyres_search_frm")),
      tyres(std::make_unique<TZRpcClientDBDataset>())
{
    setWindowTitle(QStringLiteral("Gumi készlet"));
    l_r_header->setText(QStringLiteral("Gumi készlet"));
    auto *layout = new QVBoxLayout(p_data);
    auto *filters = new QGridLayout;
    const auto box = [&](const char *name, int labelId, const char *label, int column) {
        filters->addWidget(new QLabel(GetLangText(labelId, QString::fromUtf8(label)), p_data), 0, column);
        TZButton *b = tpButton(p_data, QLatin1String(name), QString(), 180, 50);
        b->setCheckable(false);
        filters->addWidget(b, 1, column);
        return b;
    };
    e_brand = box("e_brand", 2002933, "Márka", 0);
    e_size = box("e_size", 1014040, "Méret", 1);
    e_type = box("e_type", 1002058, "Típus", 2);
    b_search = tpButton(p_data, QStringLiteral("b_search"), GetLangText(2050012, QStringLiteral("Keresés")), 140, 50);
    b_search->setCheckable(false);
    filters->addWidget(b_search, 1, 3);
    layout->addLayout(filters);
    grid = tpGrid(p_data, {QString(), QStringLiteral("Cikkszám"), QStringLiteral("Megnevezés"), QStringLiteral("Készlet"),
                           QStringLiteral("Eng.ár")});
    grid->setColumnWidth(0, 40);
    layout->addWidget(grid, 1);
    b_done->setAutoDefault(false);
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    const auto filterOf = [](int which) -> TDataSet * {
        Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
        if (!dm)
            return nullptr;
        return which == 0 ? dm->mem_tyres_brand.get() : which == 1 ? dm->mem_tyres_size.get() : dm->mem_tyres_type.get();
    };
    connect(e_brand, &QPushButton::clicked, this, [this, filterOf] { ChooseFilter(e_brand, filterOf(0), brandId); });
    connect(e_size, &QPushButton::clicked, this, [this, filterOf] { ChooseFilter(e_size, filterOf(1), sizeId); });
    connect(e_type, &QPushButton::clicked, this, [this, filterOf] { ChooseFilter(e_type, filterOf(2), typeId); });
    m_ticks = new TTouchTickRows(
        grid, [this](int row) { return grid->item(row, 0) && !grid->item(row, 0)->text().isEmpty(); },
        [this](int row, bool on) {
            if (QTableWidgetItem *tick = grid->item(row, 0))
                tick->setText(on ? kTick : QString());
        },
        this);
    m_ticks->OnChanged = [this] { UpdateDone(); };
    resize(900, 600);
}

Tchecklist_tablet_ford_tyres_search_frm::~Tchecklist_tablet_ford_tyres_search_frm() = default;

void Tchecklist_tablet_ford_tyres_search_frm::Search()
{
    const QVariant reply = qiro::masterdata::RegisterCall(QStringLiteral("EvhcInterfaceGUI.tabletTyresSearch"),
                                                          {customerId, brandId, sizeId, typeId});
    tyres->LoadJsonResult(qiro::frontoffice::ChecklistReplyMember(reply, "tyres"));
    // The price in the home currency's format.
    const int decimals = Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal : 0;
    const QSignalBlocker block(grid);
    grid->setRowCount(tyres->RecordCount());
    for (int r = 0; r < tyres->RecordCount(); ++r) {
        const auto cell = [&](int column, const QString &text) { grid->setItem(r, column, new QTableWidgetItem(text)); };
        cell(0, tpValue(tyres.get(), r, "chk_box") == QLatin1String("y") ? kTick : QString());
        cell(1, tpValue(tyres.get(), r, "art_number"));
        cell(2, tpValue(tyres.get(), r, "art_name"));
        cell(3, qiro::AmountText(tpValue(tyres.get(), r, "freestore").toDouble(), 0));
        cell(4, FormatMoneyValue(decimals, tpValue(tyres.get(), r, "brutto_disc").toDouble()));
    }
    // An empty result hides Done for good.
    if (tyres->RecordCount() == 0) {
        m_doneHidden = true;
        b_done->hide();
    }
}

void Tchecklist_tablet_ford_tyres_search_frm::UpdateDone()
{
    if (m_doneHidden)
        return;
    const int row = grid->currentRow();
    b_done->setVisible(row >= 0 && grid->item(row, 0) && !grid->item(row, 0)->text().isEmpty());
}

void Tchecklist_tablet_ford_tyres_search_frm::ChooseFilter(TZButton *box, TDataSet *values, int &id)
{
    int chosen = id;
    QString code, description;
    const QString caption = box == e_brand ? GetLangText(2002933, QStringLiteral("Márka"))
                            : box == e_size ? GetLangText(1014040, QStringLiteral("Méret"))
                                            : GetLangText(1002058, QStringLiteral("Típus"));
    if (!ChooseTabletValue(caption, id, values, false, chosen, code, description, this))
        return;
    id = chosen;
    box->setText(description);
    Search();
}

bool ShowTyreStock(int customerId, int tyreBrandId, int tyreSizeId, int tyreTypeId, const QString &tyreBrand,
                   const QString &tyreSize, const QString &tyreType)
{
    Q_UNUSED(tyreBrandId)
    Q_UNUSED(tyreTypeId)
    Q_UNUSED(tyreBrand)
    Q_UNUSED(tyreType)
    Tchecklist_tablet_ford_tyres_search_frm dialog(QApplication::activeWindow());
    dialog.customerId = customerId;
    dialog.sizeId = tyreSizeId;
    dialog.e_size->setText(tyreSize);
    dialog.Search();
    dialog.ApplyFrame(true);
    dialog.exec();
    return dialog.done;
}
