/*
 * Shows the differences found between two states of an order and asks whether to accept them.
 * ShowConfigChanges creates the window, Load fills the table and counts the entries per category,
 * and the check boxes of the four panels start applyFilter, which hides rows in the grid and
 * leaves the model alone. The panels' codes tie this together: they are compared with an entry's
 * category_code both for counting and for filtering. Nothing is stored here; the caller gets a yes
 * or no.
 */
#include "interfaces/mercedes_go/goconfigchanges.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// The model's columns, in the order in which Load adds the cells; a change here needs the same
// change there and in the header labels.
enum TColumn
{
    cKey,
    cOperation,
    cValue,
    cCategory,
    cCategoryCode,
    cRecordNo
};

} // namespace

TncarConfigChanges::TncarConfigChanges(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncarConfigChanges"));
    setWindowTitle(GetLangText(4300425, QStringLiteral("Konfiguráció módosulások")));
    auto *layout = new QVBoxLayout(this);
    struct TPanelText
    {
        const char *code;
        int id;
        const char *text;
        const char *colour;
    };
    const TPanelText texts[] = {
        {"vehicle", 4300475, "Jármű adatok változás: %d db", "#ff0000"},
        {"orderdetails", 4300477, "Rendelés adatok változás: %d db", "#ff8040"},
        {"options", 4300476, "Opcók változás: %d db", "#ffff00"},
        {"technicaldata", 0, "Technikai adatok változás: %d db", "#00ffff"},
    };
    auto *top = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        TCategoryPanel &p = panels[i];
        p.code = texts[i].code;
        p.panel = new QWidget(this);
        p.panel->setObjectName(QStringLiteral("pnl_") + QLatin1String(p.code));
        p.panel->setAutoFillBackground(true);
        // The selector with the object name limits the colour to the panel itself; a plain
        // background rule would also colour the label and the check box on it.
        p.panel->setStyleSheet(QStringLiteral("QWidget#pnl_%1 { background: %2; }")
                                   .arg(QLatin1String(p.code), QLatin1String(texts[i].colour)));
        auto *row = new QVBoxLayout(p.panel);
        p.text = new QLabel(p.panel);
        // The text with its %d is kept as a property, because the count is not known until Load:
        // with 3 entries "Opcók változás: %d db" is shown as "Opcók változás: 3 db".
        p.text->setProperty("qiroFormat", GetLangText(texts[i].id, QString::fromUtf8(texts[i].text)));
        p.visible = new QCheckBox(GetLangText(4300479, QStringLiteral("Látható")), p.panel);
        p.visible->setObjectName(QStringLiteral("chk_") + QLatin1String(p.code));
        p.visible->setChecked(true);
        row->addWidget(p.text);
        row->addWidget(p.visible);
        top->addWidget(p.panel);
        // The signal comes from clicks, not from setChecked, so the filter does not run while the
        // window is being built.
        connect(p.visible, &QCheckBox::clicked, this, [this] { applyFilter(); });
    }
    layout->addLayout(top);
    rows = new QStandardItemModel(0, 6, this);
    rows->setHorizontalHeaderLabels({GetLangText(4300418, QStringLiteral("Kulcs")),
                                     GetLangText(4300420, QStringLiteral("Művelet")),
                                     GetLangText(4300419, QStringLiteral("Érték")),
                                     GetLangText(4300421, QStringLiteral("Kategória")), QStringLiteral("category_code"),
                                     GetLangText(4300422, QStringLiteral("Sorszám"))});
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdChanges"));
    grid->setModel(rows);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hidden from the user but needed in the model, as applyFilter reads the category of a row
    // from it.
    grid->setColumnHidden(cCategoryCode, true);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    auto *bottom = new QHBoxLayout;
    auto *form = new QFormLayout;
    eFactoryOrderNumber = new QLineEdit(this);
    eFactoryOrderNumber->setObjectName(QStringLiteral("eFactoryOrderNumber"));
    eFactoryOrderNumber->setReadOnly(true);
    eDealerOrderNumber = new QLineEdit(this);
    eDealerOrderNumber->setObjectName(QStringLiteral("eDealerOrderNumber"));
    eDealerOrderNumber->setReadOnly(true);
    form->addRow(GetLangText(4300351, QStringLiteral("Gyári rendelési szám")), eFactoryOrderNumber);
    form->addRow(GetLangText(4300361, QStringLiteral("Dealer Order NO.")), eDealerOrderNumber);
    bottom->addLayout(form);
    bottom->addStretch(1);
    btnAccept = new QPushButton(GetLangText(4300423, QStringLiteral("Módosulások elfogadása")), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnReject = new QPushButton(GetLangText(4300424, QStringLiteral("Módosulások elvetése")), this);
    btnReject->setObjectName(QStringLiteral("btnReject"));
    // Enter rejects unless another button has the focus; Esc rejects.
    btnReject->setDefault(true);
    bottom->addWidget(btnAccept);
    bottom->addWidget(btnReject);
    layout->addLayout(bottom);
    connect(btnAccept, &QPushButton::clicked, this, [this] { acceptClick(); });
    connect(btnReject, &QPushButton::clicked, this, [this] { reject(); });
    resize(820, 520);
    FinishCreate();
}

// Answers false when the comparison holds an empty list, that is, nothing to decide. Rows are
// appended and the panel counts raised, not reset, so a window is to be loaded once.
bool TncarConfigChanges::Load(const QString &dealerOrderNumber, const QVariant &comparison)
{
    const QVariant list = JsonReadVar(comparison, QStringLiteral("normalized_diff_list"));
    const QVariant base = JsonReadVar(JsonReadVar(comparison, QStringLiteral("obj_old")), QStringLiteral("base_data"));
    m_dealerOrderNumber = dealerOrderNumber;
    // Keeps a missing list apart from an empty one: without a list the window still opens, with no
    // rows and no panels.
    const bool counted = qiro::holdsDocument(list);
    if (counted && JsonCount(list) == 0)
        return false;
    eDealerOrderNumber->setText(dealerOrderNumber);
    eFactoryOrderNumber->setText(JsonReadStr(base, QStringLiteral("factory_order_number")));
    for (int i = 0; counted && i < JsonCount(list); ++i) {
        QVariant entry;
        JsonGetItem(list, i, entry);
        QList<QStandardItem *> row;
        // These names follow the first five columns of the enum. Each value is cut to 255
        // characters.
        for (const char *name : {"key", "operation", "value", "category", "category_code"})
            row << new QStandardItem(JsonReadStr(entry, QLatin1String(name)).left(255));
        auto *number = new QStandardItem;
        // Stored as a number, not as text, and counted from 1: the entry at index 0 gets 1.
        number->setData(i + 1, Qt::DisplayRole);
        row << number;
        rows->appendRow(row);
        // An entry whose code matches none of the panels is added to the table but counted
        // nowhere, and applyFilter keeps it hidden.
        for (TCategoryPanel &p : panels)
            if (JsonReadStr(entry, QStringLiteral("category_code")) == QLatin1String(p.code))
                ++p.count;
    }
    for (TCategoryPanel &p : panels) {
        p.text->setText(FormatB(p.text->property("qiroFormat").toString(), {p.count}));
        // A category without entries loses its panel and with it the check box, which would have
        // no rows to switch.
        p.panel->setVisible(p.count > 0);
    }
    // Has to follow the filling, because the filter works on the rows present at that moment.
    applyFilter();
    if (rows->rowCount() > 0)
        grid->selectRow(0);
    btnAccept->setFocus();
    return true;
}

void TncarConfigChanges::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The window opens on the accept button.
    btnAccept->setFocus();
}

// A row is shown when a checked panel has its code: with "options" unchecked, the rows of that
// code disappear and the others stay. Each run decides for all rows anew, so checking the box
// brings them back.
void TncarConfigChanges::applyFilter()
{
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString code = rows->item(r, cCategoryCode)->text();
        bool shown = false;
        for (const TCategoryPanel &p : panels)
            shown = shown || (p.visible->isChecked() && code == QLatin1String(p.code));
        grid->setRowHidden(r, !shown);
    }
}

void TncarConfigChanges::acceptClick()
{
    // Any answer but Yes leaves the window open, so the user can still look through the changes or
    // reject them.
    if (AppMessageDlg(FormatB(GetLangText(4300426, QStringLiteral("Valóban végrehajtsuk a rendelés adatok "
                                                                  "frissítését a(z) %s jármű kartonon?")),
                              {m_dealerOrderNumber}),
                      mtConfirmation, mbYes | mbNo) == mrYes)
        accept();
}

// True means that the caller may go on: either the changes were accepted, or the list was empty
// and no window was shown. Rejecting gives false. The pointer frees the window on both ways out.
bool ShowConfigChanges(const QString &dealerOrderNumber, const QVariant &comparison)
{
    auto window = std::make_unique<TncarConfigChanges>(QApplication::activeWindow());
    if (!window->Load(dealerOrderNumber, comparison))
        return true;
    return window->exec() == QDialog::Accepted;
}
